/*
 * Poses the body and wheel bones of two vehicle models from settings pushed in from outside. Init
 * finds the bones by name and builds a controller that knows their keys; the setters then store
 * each value twice, as received in the filter and ready for use in the controller. Controla tells
 * whether a bone has anything to apply, and Calcula turns the values into a local rotation and
 * offset before handing the pose to the base class. On a load, grabacarga rebuilds the controller
 * from the filter's copies.
 */
#include "Juego/Animacion/FiltroRuedas.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "Juego/Animacion/FiltrosModelo_local.h"
#include "Utils/CampoGrabacarga.h"

using filtros_modelo::Es;
using filtros_modelo::Radianes;

// ---- controller ----

int32_t GEControladorRuedas::RuedaDe(uint32_t b) const {
  for (int32_t i = 0; i < kNumRuedas; ++i)
    if (Es(b, m_aClavesRuedas[i])) return i;
  // -1 means the bone is not a wheel: Controla then declines it and Calcula passes the pose on
  // unchanged.
  return -1;
}

// A bone counts as controlled only while some setting that moves it is nonzero, so at rest even
// the body and the wheels answer false.
bool GEControladorRuedas::Controla(uint32_t b) const {
  if (Es(b, m_iClaveCuerpo))
    return m_fLongitudinal != 0 || m_fTransversal != 0 || m_fElevacion != 0 || m_fAnguloPivote != 0;
  const int32_t i = RuedaDe(b);
  if (i < 0) return false;
  const TRueda& r = m_aRuedas[i];
  return r.fGiro != 0 || r.fAltura != 0 || m_fAnguloPivote != 0 || (i >= 2 && m_fDireccion != 0);
}

// Builds in r the rotation the bone must end up with and in z its height. The position stored in
// the pose is an offset from the registered one, and the parent's world rotation is cancelled by
// its conjugate; without a parent, r is already the local rotation.
int32_t GEControladorRuedas::Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                                     const GEHueso& registro) {
  GEQuaternion r;
  float z;
  if (Es(b, m_iClaveCuerpo)) {
    r = GEQuaternion::Producto(Ry(m_fLongitudinal), Rx(m_fTransversal));
    z = m_fElevacion;
  } else {
    const int32_t i = RuedaDe(b);
    if (i < 0) return GEControladorHuesos::Calcula(b, pose, padre, registroPadre, registro);
    r = Ry(-m_aRuedas[i].fGiro);
    if (i >= 2) r = GEQuaternion::Producto(r, Rz(-m_fDireccion));
    z = m_aRuedas[i].fAltura;
  }
  if (m_bPivote && m_fAnguloPivote != 0) {
    // The rotation turns by +P and the offset about the pivot by −P: kept as the vehicles were
    // drawn, pinned by the pose test.
    r = GEQuaternion::Producto(r, Rz(m_fAnguloPivote));
    float s, c;
    SenCos(m_fAnguloPivote, s, c);
    // Example: with the pivot at the origin, the bone registered at (2, 0), s = 1 and c = 0, dx is
    // 2 and dy is 0; the bone goes to (0, -2) and the stored offset is (-2, -2).
    const float dx = registro.x - m_vPivote[0], dy = registro.y - m_vPivote[1];
    const float x = m_vPivote[0] + dx * c + dy * s;
    const float y = m_vPivote[1] - dx * s + dy * c;
    pose.m_vLocal[0] = x - registro.x;
    pose.m_vLocal[1] = y - registro.y;
  }
  pose.m_vLocal[2] = z;
  // The bone's model-space rotation is exactly r whatever its parent does.
  pose.m_qLocal = padre ? GEQuaternion::Producto(r, Conjugado(padre->m_qMundo)) : r;
  return GEControladorHuesos::Calcula(b, pose, padre, registroPadre, registro);
}

// ---- filter ----

namespace {
// Both tables must follow the order of the bone key enum, because Init stores the key found for
// entry k in m_aClaves[k].
constexpr const char* kHuesosWillis[CFiltroAnimadorWillis::NUM_CLAVES] = {"CARROCERIA", "RuedaFL", "RuedaFR", "RuedaBL",
                                                                          "RuedaBR"};
constexpr const char* kHuesosL3000[CFiltroAnimadorWillis::NUM_CLAVES] = {
    "LP_Mercedes_l3000", "Rueda_Delantera_Izda", "Rueda_Delantera_Dcha", "Rueda_Trasera_Izda", "Rueda_Trasera_Dcha"};
}  // namespace

const char* const* CFiltroAnimadorWillis::NombresHuesos() const { return kHuesosWillis; }
const char* const* CFiltroAnimadorL3000::NombresHuesos() const { return kHuesosL3000; }

// Drops the controller even when the filter was not initialised, a case in which Libera leaves it
// alone. m_uMascara is not touched here.
void CFiltroAnimadorWillis::Reinicia() {
  for (int32_t& k : m_aClaves) k = -1;
  m_pControlador.reset();
  m_vPivote = TVector3{0, 0, 0};
  m_aAnguloPivote = m_aLongitudinal = m_aTransversal = m_aDireccion = m_aGiroTodas = 0;
  for (int32_t i = 0; i < 4; ++i) m_aGiros[i] = 0, m_aAlturas[i] = 0;
  m_fElevacion = 0;
}

// The new controller has every setting at zero and receives only bone keys, so a caller with
// settings to keep must copy them in afterwards, as grabacarga does. Through kMapaRuedas, wheel 0
// takes m_aClaves[3] and wheel 3 takes m_aClaves[1].
void CFiltroAnimadorWillis::NuevoControlador() {
  m_pControlador = std::make_unique<GEControladorRuedas>();
  m_pControlador->m_iClaveCuerpo = m_aClaves[CUERPO];
  for (int32_t i = 0; i < GEControladorRuedas::kNumRuedas; ++i)
    m_pControlador->m_aClavesRuedas[i] = m_aClaves[kMapaRuedas[i].iClave];
}

// Libera clears m_bInicializado, so a result of 0 depends on the base Init setting it again.
// Values given to the setters before this call are lost, since Reinicia zeroes them.
int32_t CFiltroAnimadorWillis::Init(FicheroAni* pAni) {
  Libera();
  Reinicia();
  FiltroAnimador::Init(pAni);
  const char* const* aNombres = NombresHuesos();
  for (int32_t k = 0; k < NUM_CLAVES; ++k) m_aClaves[k] = filtros_modelo::BuscaHueso(pAni, aNombres[k]);
  NuevoControlador();
  return m_bInicializado ? 0 : 1;
}

// The truck differs only in its bone names, which the inherited Init obtains through the virtual
// NombresHuesos.
int32_t CFiltroAnimadorL3000::Init(FicheroAni* pAni) {
  Libera();
  return CFiltroAnimadorWillis::Init(pAni);
}

bool CFiltroAnimadorWillis::Libera() {
  const bool b = m_bInicializado;
  if (m_bInicializado) m_pControlador.reset();
  m_bInicializado = false;
  return b;
}

void CFiltroAnimadorWillis::SetSuspension(int32_t aLongitudinal, int32_t aTransversal) {
  if (m_pControlador) {
    m_pControlador->m_fLongitudinal = Radianes(aLongitudinal);
    m_pControlador->m_fTransversal = Radianes(aTransversal);
  }
  m_uMascara |= SUSPENSION;
  m_aLongitudinal = aLongitudinal, m_aTransversal = aTransversal;
}

void CFiltroAnimadorWillis::SetElevacion(float fAltura) {
  if (m_pControlador) m_pControlador->m_fElevacion = fAltura;
  m_uMascara |= ELEVACION;
  m_fElevacion = fAltura;
}

void CFiltroAnimadorWillis::SetDireccion(int32_t aAngulo) {
  if (m_pControlador) m_pControlador->m_fDireccion = Radianes(aAngulo);
  m_uMascara |= DIRECCION;
  m_aDireccion = aAngulo;
}

void CFiltroAnimadorWillis::SetGiroTodasRuedas(int32_t aAngulo) {
  if (m_pControlador)
    for (GEControladorRuedas::TRueda& r : m_pControlador->m_aRuedas) r.fGiro = Radianes(aAngulo);
  m_uMascara |= GIRO_TODAS;
  m_aGiroTodas = aAngulo;
}

// The arguments and the controller count wheels in different orders: with (10, 20, 30, 40),
// controller wheels 0 to 3 receive 40, 30, 10 and 20.
void CFiltroAnimadorWillis::SetGiroRuedas(int32_t aFR, int32_t aFL, int32_t aBR, int32_t aBL) {
  const int32_t a[4] = {aFR, aFL, aBR, aBL};
  for (int32_t i = 0; i < GEControladorRuedas::kNumRuedas; ++i) {
    const int32_t iArg = kMapaRuedas[i].iArgumento;
    if (m_pControlador) m_pControlador->m_aRuedas[i].fGiro = Radianes(a[iArg]);
  }
  for (int32_t i = 0; i < 4; ++i) m_aGiros[i] = a[i];
  m_uMascara |= GIRO_CADA;
}

void CFiltroAnimadorWillis::SetAlturaRuedas(bool bFR, bool bFL, bool bBR, bool bBL, float fFR, float fFL, float fBR,
                                            float fBL) {
  const bool b[4] = {bFR, bFL, bBR, bBL};
  const float f[4] = {fFR, fFL, fBR, fBL};
  for (int32_t i = 0; i < GEControladorRuedas::kNumRuedas; ++i) {
    const int32_t iArg = kMapaRuedas[i].iArgumento;
    if (!b[iArg]) continue;
    if (m_pControlador) m_pControlador->m_aRuedas[i].fAltura = f[iArg];
    m_aAlturas[iArg] = f[iArg];
    // For back left iArg is 3, and 0x20 << 3 gives 0x100, ALTURA_BL; the height bits must stay
    // consecutive and in argument order.
    m_uMascara |= ALTURA_FR << iArg;
  }
}

void CFiltroAnimadorWillis::SetPivote(const TVector3* pPivote) {
  if (!pPivote) return;
  if (m_pControlador) {
    m_pControlador->m_vPivote[0] = pPivote->x;
    m_pControlador->m_vPivote[1] = pPivote->y;
    m_pControlador->m_vPivote[2] = pPivote->z;
    m_pControlador->m_bPivote = 1;
  }
  m_vPivote = *pPivote;
  m_uMascara |= PIVOTE;
}

void CFiltroAnimadorWillis::SetAnguloPivote(int32_t aAngulo) {
  if (m_pControlador) m_pControlador->m_fAnguloPivote = Radianes(aAngulo);
  m_aAnguloPivote = aAngulo;
}

// Point and angle stay stored, so a later SetPivote turns the vehicle by the last angle again.
void CFiltroAnimadorWillis::QuitaPivote() {
  if (m_pControlador) m_pControlador->m_bPivote = 0;
  m_uMascara &= ~PIVOTE;
}

// The same sequence of fields serves saving and loading, so its order is the data format. An
// uninitialised filter is stored as the flag alone, and loading that leaves the filter empty and
// returns 0.
int32_t CFiltroAnimadorWillis::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    Libera();
    Reinicia();
  }
  CCampoGrabacarga c(bGraba, pStream);
  bool bIni = m_bInicializado;
  c.Booleano(bIni);
  if (!c.Bien()) return 1;
  if (!bIni) return 0;
  c.U32(m_uMascara);
  c.F32(m_vPivote.x), c.F32(m_vPivote.y), c.F32(m_vPivote.z);
  c.I32(m_aAnguloPivote);
  c.I32(m_aLongitudinal), c.I32(m_aTransversal);
  c.I32(m_aDireccion);
  c.I32(m_aGiroTodas);
  for (int32_t& a : m_aGiros) c.I32(a);
  c.F32(m_fElevacion);
  for (float& f : m_aAlturas) c.F32(f);
  for (int32_t& k : m_aClaves) c.I32(k);
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  // Set only after all fields have been read: a load that fails earlier returns 1 with no
  // controller and the filter still uninitialised.
  m_bInicializado = true;
  NuevoControlador();
  GEControladorRuedas& k = *m_pControlador;
  if (m_uMascara & SUSPENSION) k.m_fLongitudinal = Radianes(m_aLongitudinal), k.m_fTransversal = Radianes(m_aTransversal);
  if (m_uMascara & PIVOTE) {
    k.m_vPivote[0] = m_vPivote.x, k.m_vPivote[1] = m_vPivote.y, k.m_vPivote[2] = m_vPivote.z;
    k.m_bPivote = 1;
    k.m_fAnguloPivote = Radianes(m_aAnguloPivote);
  }
  if (m_uMascara & DIRECCION) k.m_fDireccion = Radianes(m_aDireccion);
  for (int32_t i = 0; i < GEControladorRuedas::kNumRuedas; ++i) {
    const int32_t iArg = kMapaRuedas[i].iArgumento;
    if (m_uMascara & GIRO_TODAS) k.m_aRuedas[i].fGiro = Radianes(m_aGiroTodas);
    if (m_uMascara & GIRO_CADA) k.m_aRuedas[i].fGiro = Radianes(m_aGiros[iArg]);
    if (m_uMascara & (ALTURA_FR << iArg)) k.m_aRuedas[i].fAltura = m_aAlturas[iArg];
  }
  if (m_uMascara & ELEVACION) k.m_fElevacion = m_fElevacion;
  return 0;
}

bool CFiltroAnimadorWillis::DebugInfo(DebugTraceList* pTraza) {
  if (!FiltroAnimador::DebugInfo(pTraza)) return false;
  char sz[160];
  std::snprintf(sz, sizeof sz, "Suspension (Long/Trans)       %f, %f\nElevaci\xF3n de la suspension:   %f\n",
                filtros_modelo::Grados(m_aLongitudinal), filtros_modelo::Grados(m_aTransversal), double(m_fElevacion));
  pTraza->AddEntry("CFiltroAnimadorWillis: ", "GENERAL", sz);
  return true;
}
