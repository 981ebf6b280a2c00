/*
 * Steers a light's aim along a curve through key points and lets a target pull it away. Init
 * builds the curve, Liga makes the light, and Run then executes one step of the current state per
 * tick. Messages change only the switches and m_Target; the step functions notice a new or emptied
 * target on the next tick and change state themselves. A lost target leads through a wait and a
 * straight return to m_vUltimoPunto, where the path resumes at the parameter it had reached.
 */
#include "Juego/Comportamientos/ComporBombillaMovil.h"

#include <cmath>
#include <cstdio>

#include "Base/Distancias.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporBombilla.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Must equal what grabacarga moves per key, six four-byte floats, because the check on a loaded
// key count relies on it.
constexpr size_t kBytesClave = 24;

}  // namespace

// ---- The path ----

void CCaminoLuz::Construye(const std::vector<TVector2>& puntos) {
  // Five points give a spacing of 1/2 and parameters -0.5, 0, 0.5, 1 and 1.5. Keys 1 and 3 get
  // tension 1, which makes their tangents zero, so the aim slows into both ends of the path; the
  // others get 1 - 1/4 = 0.75.
  const size_t n = puntos.size();
  m_Claves.assign(n, TClaveCamino{});
  const float s = n >= 4 ? 1.0f / float(n - 3) : 0.0f;
  for (size_t i = 0; i < n; ++i) {
    TClaveCamino& k = m_Claves[i];
    // The index is made signed before subtracting, since key 0 needs -1 and an unsigned 0 - 1
    // would wrap.
    k.t = n >= 4 ? float(int64_t(i) - 1) * s : 1.0f + float(i);
    k.x = puntos[i].x;
    k.y = puntos[i].y;
    // A lone key has no neighbours to share the tension with.
    k.fTension = (i == 1 || i + 2 == n || n == 1) ? 1.0f : 1.0f - 1.0f / float(n - 1);
  }
}

void CCaminoLuz::Tangentes(size_t i, TVector2& vEntrada, TVector2& vSalida) const {
  // Needs at least three keys, or n - 2 and the neighbour indices leave the array; Evalua returns
  // earlier for fewer. The clamp gives an end key the tangent of its inner neighbour.
  const size_t n = m_Claves.size();
  i = i < 1 ? 1 : (i > n - 2 ? n - 2 : i);
  const TClaveCamino &a = m_Claves[i - 1], &k = m_Claves[i], &b = m_Claves[i + 1];
  const float T = k.fTension, C = k.fContinuidad, B = k.fSesgo;
  const float fAtrasX = (k.x - a.x) / (k.t - a.t), fAtrasY = (k.y - a.y) / (k.t - a.t);
  const float fDelanteX = (b.x - k.x) / (b.t - k.t), fDelanteY = (b.y - k.y) / (b.t - k.t);
  const float m = (1.0f - T) / 2.0f;
  // Construye leaves continuity and bias at 0, so all four weights are 1 and both tangents are
  // equal. With tension 0.75 the factor m is 0.125, and slopes of 2 and 4 give 0.75.
  const float fEntDelante = (1.0f - B) * (1.0f + C), fEntAtras = (1.0f - C) * (1.0f + B);
  const float fSalDelante = (1.0f - B) * (1.0f - C), fSalAtras = (1.0f + C) * (1.0f + B);
  vEntrada = {m * (fEntDelante * fDelanteX + fEntAtras * fAtrasX), m * (fEntDelante * fDelanteY + fEntAtras * fAtrasY)};
  vSalida = {m * (fSalDelante * fDelanteX + fSalAtras * fAtrasX), m * (fSalDelante * fDelanteY + fSalAtras * fAtrasY)};
}

TVector2 CCaminoLuz::Evalua(float p) const {
  const size_t n = m_Claves.size();
  if (n == 0) return {0, 0};
  if (n == 1) return {m_Claves[0].x, m_Claves[0].y};
  // Finds the first key beyond p, stopping at the last one. With five keys, p = 0.75 falls between
  // keys 2 and 3 at u = 0.5, while p = 1 takes the segment from key 3 at u = 0 and so gives key 3
  // exactly.
  size_t i = 1;
  while (i < n - 1 && !(m_Claves[i].t > p)) ++i;
  const TClaveCamino &a = m_Claves[i - 1], &b = m_Claves[i];
  const float u = (p - a.t) / (b.t - a.t);
  if (n == 2) return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
  TVector2 vIgnorada, t0, t1;
  // A segment uses the outgoing tangent of its first key and the incoming one of its second; the
  // other half of each answer is dropped.
  Tangentes(i - 1, vIgnorada, t0);
  Tangentes(i, t1, vIgnorada);
  const float u2 = u * u, u3 = u2 * u;
  auto hermite = [&](float p0, float p1, float m0, float m1) {
    return p0 + m0 * u + (3.0f * (p1 - p0) - 2.0f * m0 - m1) * u2 + (2.0f * (p0 - p1) + m0 + m1) * u3;
  };
  return {hermite(a.x, b.x, t0.x, t1.x), hermite(a.y, b.y, t0.y, t1.y)};
}

// ---- The searchlight ----

ComporBombillaMovil::~ComporBombillaMovil() { luces::SueltaLuz(m_pFoco); }

// Forgets the light without releasing it, which is why Init calls Desactiva first.
void ComporBombillaMovil::Resetea() {
  m_iEstado = m_iEspera = 0;
  m_vUltimoPunto = {0, 0, 0};
  m_bPingPong = 1;
  m_bEncendida = 1;
  m_bRompible = m_bRota = 0;
  m_fRadioLuz = 64.0f;
  m_fDeltaT = m_fParametro = 0.0f;
  m_pFoco = nullptr;
  m_Camino.m_Claves.clear();
  m_Target.Limpia();
}

int32_t ComporBombillaMovil::Init(const CMsb* pMsb) {
  Desactiva();
  Resetea();
  if (!pMsb) return 1;
  m_fRadioLuz = pMsb->GetFloatDef("RADIO_LUZ", 64.0f);
  m_bPingPong = pMsb->GetBoolDef("PINGPONG", true) ? 1 : 0;
  if (!pMsb->GetTagged("DELTAT")) {
    GLOG("WAR: No Encontrado Tag: %s\n", "DELTAT");
    GLOG("ERR: No Encontrado Tag: %s\n", "DELTAT");
    return 1;
  }
  m_fDeltaT = pMsb->GetFloatDef("DELTAT", 0.0f);
  // Written as a negation so that a NaN is refused too. With a step of 1.5 and ping-pong, every
  // sum from 0 would leave the range and the aim would never advance.
  if (!(m_fDeltaT < 1.0f)) {
    GLOG("ERR: ComporBombillaMovil: DELTAT %g no es menor que 1\n", double(m_fDeltaT));
    return 1;
  }
  const CMsb* pClaves = pMsb->GetTagged("KEYS");
  if (!pClaves) {
    GLOG("ERR: No Encontrado Tag: %s\n", "KEYS");
    return 1;
  }
  std::vector<TVector2> puntos;
  for (int32_t i = 0; i < pClaves->GetNumIndexed(); ++i) {
    TVector2 v{0, 0};
    // A missing entry still adds a key, at (0, 0), so the number of keys matches the list.
    if (const CMsb* p = pClaves->GetIndexed(i)) p->ToVector2(v);
    puntos.push_back(v);
  }
  m_Camino.Construye(puntos);
  m_bRompible = pMsb->GetBoolDef("ROMPIBLE", false) ? 1 : 0;
  return CComportamiento::Init(pMsb);
}

int32_t ComporBombillaMovil::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !pBicho) return 1;
  const TVector2 v = m_Camino.Evalua(0.0f);
  // Releasing first keeps a second Liga from losing track of the earlier light.
  luces::SueltaLuz(m_pFoco);
  m_pFoco = luces::CreaLuz(pBicho, true, {v.x, v.y, 0.0f}, m_fRadioLuz);
  if (!m_pFoco) {
    GLOG("ERR: ComporBombillaMovil: no se pudo crear la luz de %s\n", pBicho->m_szToken);
    return 1;
  }
  // Set only once the light exists; until then the state is 0, for which Run does nothing.
  m_iEstado = SIGUE_CAMINO;
  return 0;
}

void ComporBombillaMovil::Desactiva() {
  // Only the base call depends on m_bActivo. The light is released regardless, so a unit that
  // never became active keeps none.
  if (m_bActivo) CComportamiento::Desactiva();
  luces::SueltaLuz(m_pFoco);
}

void ComporBombillaMovil::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (luces::Conmuta(iMensaje, m_pFoco, m_bEncendida, m_bRota, m_bRompible)) return;
  if (iMensaje == MSG_DEJA_DE_SEGUIR) {
    m_Target.Reset();
  } else if (iMensaje == MSG_SIGUE_A_TARGETVISTO && iParam) {
    // The parameter carries the address of a TTarget, so a sender must pass nothing else with this
    // message. An empty target counts as an order to stop following.
    const auto* pTarget = reinterpret_cast<const TTarget*>(iParam);
    if (pTarget->EstaVacio())
      m_Target.Reset();
    else
      m_Target.CopiaDe(*pTarget);
  }
}

TVector3 ComporBombillaMovil::PosTarget() {
  // A unit comes first, then a dummy, then the fixed position. Callers check first that the target
  // is not empty.
  if (m_Target.m_pBicho) return m_Target.m_pBicho->m_Pos.vPos;
  return m_Target.m_pDummy ? m_Target.m_pDummy->m_Pos.vPos : m_Target.GetDescriptorPos().vPos;
}

float ComporBombillaMovil::AcercaMira(const TVector3& vPunto, float d) {
  const TVector3 a = m_pFoco->m_vTarget;
  const float fDist = std::sqrt(Distancia2(vPunto, a));
  // With the aim 10 away and d = 3, k is 0.3 and the answer is still 10, the distance before the
  // move. A distance of zero takes this first branch, so it never reaches the division.
  if (!(fDist > d)) {
    m_pFoco->SetTarget(vPunto);
  } else {
    const float k = d / fDist;
    m_pFoco->SetTarget({a.x + k * (vPunto.x - a.x), a.y + k * (vPunto.y - a.y), a.z + k * (vPunto.z - a.z)});
  }
  return fDist;
}

void ComporBombillaMovil::HaciaElTarget() {
  m_iEstado = m_pFoco->EstaIluminado(m_Target.m_pBicho, m_Target.m_pDummy) ? SIGUE_TARGET : VA_AL_TARGET;
}

void ComporBombillaMovil::SigueCamino() {
  const TVector2 v = m_Camino.Evalua(m_fParametro);
  // The point is remembered even without a floor, because Vuelve brings the aim back to it.
  m_vUltimoPunto.x = v.x;
  m_vUltimoPunto.y = v.y;
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(m_pBicho->m_iEscenario) : nullptr;
  if (CSector* pSector = pMapa ? pMapa->GetSector2D(v.x, v.y) : nullptr) {
    // Without a floor under the point the aim and the last height stay.
    m_vUltimoPunto.z = pSector->GetAltura(v.x, v.y);
    m_pFoco->SetTarget(m_vUltimoPunto);
  }
  const float fAnterior = m_fParametro;
  m_fParametro += m_fDeltaT;
  // With a step of 0.3 the parameter goes 0, 0.3, 0.6, 0.9 and then 1.2. Ping-pong restores 0.9
  // and reverses the step, so that point is held for two ticks; otherwise it wraps to 0.2.
  if (m_fParametro < 0.0f || m_fParametro > 1.0f) {
    if (m_bPingPong) {
      m_fDeltaT = -m_fDeltaT;
      m_fParametro = fAnterior;
    } else {
      m_fParametro -= 1.0f;
    }
  }
  if (!m_Target.EstaVacio()) HaciaElTarget();
}

void ComporBombillaMovil::VaAlTarget() {
  if (m_Target.EstaVacio()) {
    m_iEspera = TICKS_ESPERA;
    m_iEstado = ESPERA;
    return;
  }
  const TVector3 p = PosTarget();
  // Closes in by 8 per tick and holds still within that distance. Lighting the target, not
  // reaching it, is what starts the following.
  if (Distancia2(p, m_pFoco->m_vTarget) > PASO_IR * PASO_IR) AcercaMira(p, PASO_IR);
  if (m_pFoco->EstaIluminado(m_Target.m_pBicho, m_Target.m_pDummy)) m_iEstado = SIGUE_TARGET;
}

void ComporBombillaMovil::SigueTarget() {
  if (m_Target.EstaVacio()) {
    m_iEspera = TICKS_ESPERA;
    m_iEstado = ESPERA;
    return;
  }
  const TVector3 p = PosTarget();
  // A target 70 away still draws the aim 3 closer but is then dropped, being over 64; the next
  // tick finds it empty and starts the wait.
  if (Distancia2(p, m_pFoco->m_vTarget) > PASO_SEGUIR * PASO_SEGUIR && AcercaMira(p, PASO_SEGUIR) > DISTANCIA_PERDIDO)
    m_Target.Reset();
}

void ComporBombillaMovil::Espera() {
  if (!m_Target.EstaVacio())
    HaciaElTarget();
  else if (m_iEspera == 0)
    m_iEstado = VUELVE;
}

void ComporBombillaMovil::Vuelve() {
  if (!m_Target.EstaVacio()) {
    HaciaElTarget();
    return;
  }
  AcercaMira(m_vUltimoPunto, PASO_SEGUIR);
  const TVector3 a = m_pFoco->m_vTarget;
  // Exact equality can be met because AcercaMira hands over the point itself once it is within 3.
  if (a.x == m_vUltimoPunto.x && a.y == m_vUltimoPunto.y && a.z == m_vUltimoPunto.z) m_iEstado = SIGUE_CAMINO;
}

// Also while off or broken: the dark aim goes on moving.
void ComporBombillaMovil::Run() {
  if (!m_bActivo || !m_pFoco || !m_pBicho) return;
  if (m_iEspera > 0) --m_iEspera;
  switch (m_iEstado) {
    case SIGUE_CAMINO: SigueCamino(); break;
    case VA_AL_TARGET: VaAlTarget(); break;
    case SIGUE_TARGET: SigueTarget(); break;
    case ESPERA: Espera(); break;
    case VUELVE: Vuelve(); break;
    default: break;
  }
}

void ComporBombillaMovil::DebugInfo(DebugTraceList* pTraza) {
  luces::DebugInfo(pTraza, "ComporBombillaMovil: ", m_pFoco);
}

int32_t ComporBombillaMovil::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporBombillaMovil", {}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { Resetea(); },
      [&](bool g) {
        uint8_t img[36] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              // These offsets are the saved layout, shared by writing and reading; a changed field
              // must keep the 36 bytes in step.
              b.I32(0, m_iEstado);
              b.I32(4, m_iEspera);
              b.F32(8, m_vUltimoPunto.x);
              b.F32(12, m_vUltimoPunto.y);
              b.F32(16, m_vUltimoPunto.z);
              b.Byte(20, m_bPingPong);
              b.Byte(21, m_bEncendida);
              b.Byte(22, m_bRompible);
              b.Byte(23, m_bRota);
              b.F32(24, m_fRadioLuz);
              b.F32(28, m_fDeltaT);
              b.F32(32, m_fParametro);
            }) != 0)
          return 1;
        if (m_iEstado < 0 || m_iEstado > VUELVE) {
          GLOG("ERR: ComporBombillaMovil: estado %d fuera de 0..5\n", m_iEstado);
          return 1;
        }
        if (GrabaCargaFoco(g, &m_pFoco, p) != 0) return 1;
        CCampoGrabacarga c(g, p);
        uint32_t n = uint32_t(m_Camino.m_Claves.size());
        uint32_t uPresentes = n ? 1u : 0u;
        c.U32(n);
        c.U32(uPresentes);
        if (!c.Bien()) return 1;
        if (!g) {
          // The count is checked before the keys are allocated, so a damaged one cannot ask for
          // huge memory. The product is taken in 64 bits: 200,000,000 keys make 4,800,000,000
          // bytes, which would wrap in 32.
          if ((n != 0) != (uPresentes != 0) || uint64_t(n) * kBytesClave > c.Restantes()) {
            GLOG("ERR: ComporBombillaMovil: %u claves (presencia %u) y solo quedan %zu bytes\n", n, uPresentes,
                 c.Restantes());
            return 1;
          }
          m_Camino.m_Claves.assign(n, TClaveCamino{});
        }
        for (TClaveCamino& k : m_Camino.m_Claves) {
          c.F32(k.t);
          c.F32(k.x);
          c.F32(k.y);
          c.F32(k.fTension);
          c.F32(k.fContinuidad);
          c.F32(k.fSesgo);
        }
        if (!c.Bien()) return 1;
        return m_Target.grabacarga(g, p);
      });
}
