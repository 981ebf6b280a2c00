// Reaching water other than by walking: the head-first jump from a spot (TirateAgua), the plunge
// from the edge that comes up swimming further on (Zambullete), a fall that ends in water
// (EntraEnAgua), and sinking for a swimmer or diver marked to sink.
#include <algorithm>
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Animacion/TablaPosturas.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

using peaton::GRADO;

namespace {

// The jump and the plunge both run on a countdown in m_iTicksEstado: the order places the unit and
// fixes a per-tick step in m_vDireccion, then the tick method builds a candidate in m_ptActual and
// commits it with AplicaCandidato. The jump ends by passing to the falling state, while the plunge
// may first turn the unit and ends in EmergeZambullida. EntraEnAgua settles a landed unit on the
// surface or moves it into the diving scenario. Sinking has no countdown and runs until SeHunde
// turns false.
constexpr float kDistanciaZambullida = 50.0f, kPasoLadera = 0.5f;

}  // namespace

// ---- The head-first jump ----

void MotorPeaton::TirateAgua(const TVector3& vPos, CSector* pSector, int32_t iAngulo) {
  if (!m_pBicho || !Prologo("TirateAgua\t\t\t\t\t\t")) return;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !pSector) return FallaOrden();
  CBicho& b = *m_pBicho;
  const uint32_t a = uint32_t(iAngulo);
  ColocaEn(vPos, pSector);
  b.m_aAngulo = a;
  m_ptActual.vPos = vPos;
  m_ptActual.pSector = pSector;
  m_ptActual.aAngulo = a;
  m_aiSaltoAgua[0] = SEC_TIRAR_CABEZA_T1;
  m_aiSaltoAgua[1] = SEC_TIRAR_CABEZA_T2;
  int32_t aGen = 0;
  float d = 0, dz = 0;
  b.Anim_GetPosRelGen(SEC_TIRAR_CABEZA_T2, aGen, d, dz);
  const uint32_t N = peaton::TicksDeFrames(b.Anim_GetNumFrames(SEC_TIRAR_CABEZA_T1));
  float c = 0, s = 0;
  det::cos_sin_float(a, c, s);
  const float n = float(std::max(1u, N));
  // The clip's horizontal travel d is split over the N ticks of the first clip, so the full run
  // ends at the entry point.
  m_vDireccion = {c * d / n, s * d / n};
  m_fZ0Salto = vPos.z;
  // A jump whose entry lies over 40 above the start keeps a level apex.
  m_fBSalto = 80.0f * (1.0f + std::sqrt(std::max(0.0f, (40.0f - dz) * 0.025f)));
  // Height follows z0 + B*t + A*t*t, and this A makes t = 1 land on z0 + dz. For dz up to 40 the
  // top is 40 above the start: dz = 0 gives B = 160, A = -160 and the top at t = 0.5; dz = -120
  // gives B = 240, A = -360 and the top at t = 1/3.
  m_fASalto = dz - m_fBSalto;
  m_bPuedesBucear = 0;
  SetEstadoInterno(STIN_SALTANDO_AGUA);
  m_eModoIninterrumpible = MI_SALTANDO_AL_VACIO;
  b.m_eEstadoFisico = FST_SALTANDO;
  PonSecuenciaLibre(SEC_TIRAR_CABEZA_T1, 0);
  m_iTicksEstado = N;
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::TickSaltandoAgua() {
  CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  const uint32_t N = std::max(1u, peaton::TicksDeFrames(b.Anim_GetNumFrames(m_aiSaltoAgua[0])));
  m_ptActual.vVel = m_vDireccion;
  m_ptActual.vPos = {p.x + m_vDireccion.x, p.y + m_vDireccion.y, p.z};
  CSector* s = b.m_Pos.pSector;
  m_ptActual.pSector = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, m_ptActual.vPos.x, m_ptActual.vPos.y, p.z, s)
                                       : nullptr;
  // With no sector at the new point the unit stays at its old x and y, but its height still
  // follows the arc.
  if (!m_ptActual.pSector) {
    m_ptActual.vPos.x = p.x, m_ptActual.vPos.y = p.y;
    m_ptActual.pSector = s;
  }
  // The countdown is read before it drops: with N = 20 the first tick gives t = 0.05 and the last,
  // at 1, gives t = 1.
  const float t = float(int64_t(N) - int64_t(m_iTicksEstado) + 1) / float(N);
  m_ptActual.vPos.z = m_fZ0Salto + m_fBSalto * t + m_fASalto * t * t;
  // Taken before the floor test below, so the fall inherits the speed of the arc and not the jump
  // up to the floor.
  m_fVelZ = m_ptActual.vPos.z - p.z;
  const bool bFin = m_iTicksEstado <= 1;
  if (m_iTicksEstado > 0) --m_iTicksEstado;
  CSector* c = m_ptActual.pSector;
  bool bCae = bFin;
  if (!bFin && c && c->EsTransitable()) {
    const float F = c->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
    if (F > m_ptActual.vPos.z) m_ptActual.vPos.z = F, bCae = true;
  }
  if (bCae) {
    // The second clip belongs to a completed arc; a jump cut short by the floor goes into the fall
    // without it.
    if (bFin && !m_bPalmando) m_peticion.SetSecLibre(m_aiSaltoAgua[1]);
    PasaACayendoAgua();
  }
  AplicaCandidato();
  m_vVelocidad = m_ptActual.vVel;
}

// ---- Landing in water ----

void MotorPeaton::EntraEnAgua(bool bPuedeBucear) {
  CBicho& b = *m_pBicho;
  EfectoSalpicadura(b.m_Pos.vPos, b.m_Pos.pSector);
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  m_eModoHorizontal = MH_NADANDO;
  m_bPuedeApartarse = 1;
  b.m_eEstadoFisico = FST_NADANDO;
  ParaSecuenciaLibre();
  SetPFSECT(PFSECT_NADANDO);
  // The swimming state is already set, so a failed lookup of the diving scenario or of a valid
  // sector in it simply falls through to the surface case.
  if (bPuedeBucear && g_pMundo) {
    const int32_t e = g_pMundo->GetEscenarioDestinoBuceo(b.m_Pos.pSector);
    if (e >= 0 && GetSectorValido(b.m_Pos.vPos, e)) {
      // Uses twice the falling speed, so m_fVelZ must still hold it here; it is zeroed only on the
      // surface path.
      SetModoBucear(b.m_Pos.vPos, {0, 0, 2.0f * m_fVelZ}, e);
      return;
    }
  }
  SetEstadoInterno(STIN_PUNTOALCANZADO);
  m_fVelZ = 0;
  PonPoseQuieto();
  CumpleOrden();
}

// ---- The plunge from the edge ----

void MotorPeaton::Zambullete(const TVector3& vPos, CSector* pSector, uint32_t aAngulo) {
  if (!m_pBicho || !Prologo("Zambullete\t\t\t\t\t\t")) return;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !pSector) return FallaOrden();
  CBicho& b = *m_pBicho;
  ColocaEn(vPos, pSector);
  m_ptActual.vPos = vPos;
  m_ptActual.pSector = pSector;
  m_ptActual.aAngulo = aAngulo;
  m_iAnguloDeseado = aAngulo;
  float c = 0, s = 0;
  det::cos_sin_float(aAngulo, c, s);
  // The surfacing point is fixed now from the ordered angle, so a turn that stops up to one GRADO
  // short does not shift it.
  m_vDestino.x = vPos.x + kDistanciaZambullida * c;
  m_vDestino.y = vPos.y + kDistanciaZambullida * s;
  m_eEstadoOrden = EJECUTANDO;
  if (peaton::AbsDif(aAngulo, b.m_aAngulo) > GRADO) {
    PasaAEncarando(STIN_ENCARANDO_ZAMBULLIRSE);
    PonPoseGiro(aAngulo);
    return;
  }
  b.m_aAngulo = aAngulo;
  EmpiezaZambullida();
}

void MotorPeaton::TickEncarandoZambullirse() {
  PasoDeGiro(m_iPasoGiro);
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  AplicaAngulo();
  // Tested after AplicaAngulo, so the plunge starts in the same tick that brings the facing within
  // one GRADO.
  if (peaton::AbsDif(m_iAnguloDeseado, m_pBicho->m_aAngulo) <= GRADO) {
    QuitaPoseGiro();
    EmpiezaZambullida();
  }
}

void MotorPeaton::EmpiezaZambullida() {
  CBicho& b = *m_pBicho;
  SetEstadoInterno(STIN_ZAMBULLENDOSE);
  m_eModoIninterrumpible = MI_CAYENDO;
  b.m_eEstadoFisico = FST_CAYENDO;
  AplicaParams(m_fAlturaVolumen, m_fAlturaVolumen, false);
  m_peticion.SetAvance(0);
  m_vVelocidad = {0, 0};
  m_bZambullida = m_eModoHorizontal == MH_AGACHADO ? 1 : 0;
  if (m_bZambullida) {
    m_peticion.SetQuieto(8);
    m_iTicksEstado = 60;
    // The countdown never reaches -1, so this variant makes no splash and never lowers the order
    // position.
    m_iTickMitad = -1;
    if (!m_bPalmando) m_peticion.SetSecLibre(SEC_NADAR_A_QUIETO_NADAR);
  } else if (b.Anim_TieneSecuencia(SEC_DE_CABEZA)) {
    m_iTicksEstado = std::max(2u, peaton::TicksDeFrames(b.Anim_GetNumFrames(SEC_DE_CABEZA)));
    if (!m_bPalmando) m_peticion.SetSecLibre(SEC_DE_CABEZA);
    const int32_t iMarca =
        b.Anim_TieneMarcasTiempo(SEC_DE_CABEZA) ? std::max(0, b.Anim_GetMarcaTiempo(SEC_DE_CABEZA, nullptr)) : 0;
    // Turns the clip's time mark into a countdown value: 40 ticks with a mark at 15 give 25, the
    // value at which the splash comes.
    m_iTickMitad = int32_t(m_iTicksEstado) - iMarca;
  } else {
    m_iTicksEstado = 2;
    m_iTickMitad = 1;
  }
  // An even count splits into equal halves, the first for moving and the second for staying under.
  // With 40 ticks the step is 50 / 20 = 2.5, taken at countdown values 39 down to 20, which adds
  // up to 50.
  if (m_iTicksEstado & 1) ++m_iTicksEstado;
  m_iTicksFrenada = int32_t(m_iTicksEstado / 2);
  float c = 0, s = 0;
  det::cos_sin_float(b.m_aAngulo, c, s);
  const float H = float(std::max(1, m_iTicksFrenada));
  m_vDireccion = {c * kDistanciaZambullida / H, s * kDistanciaZambullida / H};
}

void MotorPeaton::TickZambullendose() {
  CBicho& b = *m_pBicho;
  if (m_iTicksEstado <= 1) {
    m_iTicksEstado = 0;
    return EmergeZambullida();
  }
  --m_iTicksEstado;
  if (int64_t(m_iTicksEstado) == int64_t(m_iTickMitad)) EfectoSalpicadura(b.m_Pos.vPos, b.m_Pos.pSector);
  // In the second half the unit no longer advances; the m_bZambullida variant surfaces at once
  // instead of waiting out the countdown.
  if (int64_t(m_iTicksEstado) < int64_t(m_iTicksFrenada)) {
    if (m_bZambullida) {
      m_iTicksEstado = 0;
      EmergeZambullida();
    }
    return;
  }
  if (!b.m_Pos.pSector) return;
  const TVector3& p = b.m_Pos.vPos;
  const TVector3 objetivo{p.x + m_vDireccion.x, p.y + m_vDireccion.y, p.z};
  CSector* s = nullptr;
  TVector3 v = objetivo;
  TrazaLineaTransitable(p, objetivo, b.m_Pos.pSector, 2.0f, 2.0f, &s, &v);
  // A step that would not end in a water sector is skipped, but the countdown goes on.
  if (!s || !s->EsAcuatico()) return;
  v.z = s->GetAltura(v.x, v.y);
  if (int64_t(m_iTicksEstado) <= int64_t(m_iTickMitad)) b.Anim_FijaPosicionOrden({v.x, v.y, v.z - 50.0f});
  m_ptActual.vPos = v;
  m_ptActual.pSector = s;
  m_ptActual.vVel = m_vDireccion;
  AplicaCandidato();
}

// The surfacing point's height is the water surface there.
void MotorPeaton::EmergeZambullida() {
  CBicho& b = *m_pBicho;
  const TVector3& p = b.m_Pos.vPos;
  CSector* s = nullptr;
  TVector3 v{m_vDestino.x, m_vDestino.y, p.z};
  // Starts equal to the target so that it holds a usable point even when the trace is not run.
  TVector3 parada = v;
  const bool bLlega = b.m_Pos.pSector && TrazaLineaTransitable(p, v, b.m_Pos.pSector, 2.0f, 2.0f, &s, &parada);
  if (!s) s = b.m_Pos.pSector;
  if (!bLlega) v = parada;
  // The height is first raised to the floor and then capped at the surface, so the surface wins if
  // the two conflict. At z = 10 with floor 12 and surface 30 the result is 12.
  if (s) v.z = std::min(peaton::ZSuperficie(s, v.x, v.y), std::max(v.z, s->GetAltura(v.x, v.y)));
  m_ptActual.vPos = v;
  m_ptActual.pSector = s;
  // p refers to the live position, so the difference has to be taken before AplicaCandidato moves
  // the unit.
  m_ptActual.vVel = {v.x - p.x, v.y - p.y};
  b.Anim_QuitaPosicionOrden();
  AplicaCandidato();
  if (s) EntraNadando(v, s);
  const TDatosPostura& d = GetDatosPostura(FST_NADANDO);
  if (b.m_pVolColision) b.m_pVolColision->m_fAltura = d.fAlturaColision;
  b.Anim_SetAltura(d.fAlturaVisual);
  b.SetZonaCharco(30);
}

// ---- Sinking ----

// The 0.5 step of a body over a sloping bottom: down the floor's gradient, -(a, b)/|(a, b)|.
void MotorPeaton::TickHundiendo() {
  CBicho& b = *m_pBicho;
  if (!SeHunde()) {
    SetEstadoInterno(STIN_KEYCONTROLLED_3DFREE);
    PonPoseAvance3D();
    m_ab3D[1] = 0;
    m_bHundiendose = 0;
    return;
  }
  const TVector3& p = b.m_Pos.vPos;
  CSector* s = b.m_Pos.pSector;
  // m_fVelZ is subtracted here, so a positive value means down, the reverse of the jump and the
  // diving steps.
  m_ptActual.vPos = {m_ptActual.vPos.x, m_ptActual.vPos.y, p.z - m_fVelZ};
  if (!m_ptActual.pSector) m_ptActual.pSector = s;
  m_ptActual.vVel = {0, 0};
  if (s) {
    const float F = s->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
    if (F > m_ptActual.vPos.z) {
      const float n = std::sqrt(s->m_fA * s->m_fA + s->m_fB * s->m_fB);
      // The test on n also keeps the division below from running on a zero gradient.
      if (s->EsPlano() || !(n > 0.0f)) {
        m_ptActual.vPos.z = F;
      } else {
        // With a = 0.3 and b = 0.4, n is 0.5 and the step is (-0.3, -0.4), which is 0.5 long
        // whatever the steepness.
        const float x = p.x - kPasoLadera * s->m_fA / n, y = p.y - kPasoLadera * s->m_fB / n;
        CSector* t = s->m_pMapa ? s->m_pMapa->GetSector2D(x, y) : nullptr;
        if (!t) t = s;
        m_ptActual.vPos = {x, y, t->GetAltura(x, y)};
        m_ptActual.pSector = t;
        m_ptActual.vVel = {x - p.x, y - p.y};
      }
    }
  }
  AplicaCandidato();
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  m_bHundiendose = 1;
}
