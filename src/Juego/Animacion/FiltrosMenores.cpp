/*
 * Drives small models by overriding the local pose of a few bones. Each filter looks up its bone
 * keys by name in Init and then builds a controller holding those keys, and the controller answers
 * which bones it moves and writes their pose. Setters write a value twice, into the live
 * controller and into the filter's own copy, with a mask bit to mark it as set. Saving writes the
 * copies, the keys and the mask, and loading rebuilds a controller from them, so the order of the
 * fields in grabacarga is the saved format.
 */
#include "Juego/Animacion/FiltrosMenores.h"

#include "EngineGrafico/EstadoModelo3D.h"
#include "Juego/Animacion/FiltrosModelo_local.h"
#include "Utils/CampoGrabacarga.h"

using filtros_modelo::Es;

// ---- controllers ----

bool GEControladorPatrullera::Controla(uint32_t b) const {
  // One non-zero value is enough: 0, 0 and an elevation of 0.5 still claim the hull.
  if (Es(b, m_iClaveCasco)) return m_fLongitudinal != 0 || m_fTransversal != 0 || m_fElevacion != 0;
  if (Es(b, m_iClaveTorreta)) return m_fTorreta != 0;
  return false;
}

int32_t GEControladorPatrullera::Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre,
                                         const GEHueso* registroPadre, const GEHueso& registro) {
  if (Es(b, m_iClaveCasco)) {
    // The rotation is replaced outright, while only z of the position is, so x and y keep what the
    // caller passed in.
    pose.m_qLocal = GEQuaternion::Producto(Ry(m_fLongitudinal), Rx(m_fTransversal));
    pose.m_vLocal[2] = m_fElevacion;
  } else if (Es(b, m_iClaveTorreta)) {
    // The angle is negated: a turret value of 0.5 turns the bone by -0.5 radians about Z.
    pose.m_qLocal = Rz(-m_fTorreta);
  }
  // The base runs last and for unmatched bones too, so it works from the local pose already
  // changed here.
  return GEControladorHuesos::Calcula(b, pose, padre, registroPadre, registro);
}

bool GEControladorHuesoUnico::Controla(uint32_t b) const { return Es(b, m_iClave) && m_fAngulo != 0; }

int32_t GEControladorHuesoUnico::Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre,
                                         const GEHueso* registroPadre, const GEHueso& registro) {
  if (Es(b, m_iClave)) pose.m_qLocal = Ry(m_fAngulo);
  return GEControladorHuesos::Calcula(b, pose, padre, registroPadre, registro);
}

// ---- patrol boat ----

void CFiltroAnimadorPatrullera::Reinicia() {
  // Key -1 matches no bone, so a part whose bone is missing simply stays unmoved.
  for (int32_t& k : m_aClaves) k = -1;
  m_pControlador.reset();
  m_aLongitudinal = m_aTransversal = 0;
  m_fElevacion = m_fTorreta = 0;
}

void CFiltroAnimadorPatrullera::NuevoControlador() {
  m_pControlador = std::make_unique<GEControladorPatrullera>();
  m_pControlador->m_iClaveCasco = m_aClaves[CASCO];
  m_pControlador->m_iClaveTorreta = m_aClaves[TORRETA_K];
  m_pControlador->m_iClaveFogonazo1 = m_aClaves[FOGONAZO1];
  m_pControlador->m_iClaveFogonazo2 = m_aClaves[FOGONAZO2];
}

int32_t CFiltroAnimadorPatrullera::Init(FicheroAni* pAni) {
  Libera();
  Reinicia();
  FiltroAnimador::Init(pAni);
  // The order must follow the enum of keys, because k indexes both arrays.
  static constexpr const char* kNombres[NUM_CLAVES] = {"Fogonazo1", "Fogonazo2", "Torreta", "Casco"};
  for (int32_t k = 0; k < NUM_CLAVES; ++k) m_aClaves[k] = filtros_modelo::BuscaHueso(pAni, kNombres[k]);
  NuevoControlador();
  return m_bInicializado ? 0 : 1;
}

void CFiltroAnimadorPatrullera::SetGiroTorreta(float f) {
  if (m_pControlador) m_pControlador->m_fTorreta = f;
  m_fTorreta = f;
  m_uMascara |= TORRETA;
}

int32_t CFiltroAnimadorPatrullera::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // A load clears the old state before reading, so a record of an uninitialised filter leaves this
  // one empty.
  if (!bGraba) {
    Libera();
    Reinicia();
  }
  CCampoGrabacarga c(bGraba, pStream);
  bool bIni = m_bInicializado;
  c.Booleano(bIni);
  if (!c.Bien()) return 1;
  // An uninitialised filter is saved as this flag alone, and reading stops at the same point.
  if (!bIni) return 0;
  c.U32(m_uMascara);
  c.I32(m_aLongitudinal), c.I32(m_aTransversal);
  c.F32(m_fElevacion), c.F32(m_fTorreta);
  for (int32_t& k : m_aClaves) c.I32(k);
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  m_bInicializado = true;
  // A new controller has its keys but zero values, so the loaded ones are pushed into it
  // afterwards.
  NuevoControlador();
  AplicaSuspension();
  if (m_uMascara & TORRETA) m_pControlador->m_fTorreta = m_fTorreta;
  return 0;
}

// ---- shark and spotlight ----

void CFiltroAnimadorHuesoUnico::NuevoControlador() {
  m_pControlador = std::make_unique<GEControladorHuesoUnico>();
  m_pControlador->m_iClave = m_iClave;
}

int32_t CFiltroAnimadorHuesoUnico::Init(FicheroAni* pAni) {
  Libera();
  m_pControlador.reset();
  m_fAngulo = 0;
  m_iClave = -1;
  FiltroAnimador::Init(pAni);
  m_iClave = filtros_modelo::BuscaHueso(pAni, m_szHueso);
  NuevoControlador();
  return m_bInicializado ? 0 : 1;
}

bool CFiltroAnimadorHuesoUnico::Libera() {
  const bool b = m_bInicializado;
  // A filter that never became initialised keeps its controller here, which is why Init and the
  // load also reset it themselves.
  if (m_bInicializado) m_pControlador.reset();
  m_bInicializado = false;
  return b;
}

void CFiltroAnimadorHuesoUnico::SetAngulo(float f) {
  if (m_pControlador) m_pControlador->m_fAngulo = f;
  m_fAngulo = f;
  m_uMascara |= ANGULO;
}

int32_t CFiltroAnimadorHuesoUnico::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    Libera();
    m_pControlador.reset();
    m_fAngulo = 0;
    m_iClave = -1;
  }
  CCampoGrabacarga c(bGraba, pStream);
  bool bIni = m_bInicializado;
  c.Booleano(bIni);
  if (!c.Bien()) return 1;
  if (!bIni) return 0;
  c.U32(m_uMascara);
  c.F32(m_fAngulo);
  c.I32(m_iClave);
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  m_bInicializado = true;
  NuevoControlador();
  if (m_uMascara & ANGULO) m_pControlador->m_fAngulo = m_fAngulo;
  return 0;
}
