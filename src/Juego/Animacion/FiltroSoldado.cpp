/*
 * Bends the soldier's skeleton by switching bones on in a controller the filter owns and writing
 * angles into their slots. The aim, single lean, suspension and pivot settings are also kept as
 * fields of the filter, with m_uMascara marking which ones apply. The two segment angles and the
 * carrier reference go to the controller alone. A load reads the fields, builds a fresh controller
 * and replays the marked settings on it. The lean, suspension and segment setters share bones, so
 * each one first switches off those it does not use.
 */
#include "Juego/Animacion/FiltroSoldado.h"

#include "EngineGrafico/ControladorHuesos.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// A full turn is 2^32 units, so the int32_t range covers -pi up to just under pi: 1073741824 gives
// pi/2. The product is taken in double because a float cannot hold every 32-bit integer.
constexpr double kRadianesPorUnidad = 3.141592653589793 / 2147483648.0;

float RadianesSoldado(int32_t a) { return float(double(a) * kRadianesPorUnidad); }

}  // namespace

void CFiltroAnimadorSoldado::NuevoControlador() {
  // Slots and bone bits go with the old controller, so a caller that wants to keep settings must
  // apply them again.
  delete m_pControlador;
  m_pControlador = new GEControladorCuerpo();
  m_pControlador->InitLimites();
}

int32_t CFiltroAnimadorSoldado::Init(FicheroAni* pAni) {
  Libera();
  m_bMiradaBloqueada = false;
  m_vPunto = TVector3{0, 0, 0};
  m_aAngulo = 0;
  m_fInclinacion = 0;
  m_bApuntando = false;
  FiltroAnimador::Init(pAni);
  NuevoControlador();
  return m_bInicializado ? 0 : 1;
}

bool CFiltroAnimadorSoldado::Libera() {
  // Tells the caller whether there was anything to free. A second call finds the flag down and
  // does nothing, so the destructor can follow an explicit Libera.
  const bool b = m_bInicializado;
  if (m_bInicializado) {
    delete m_pControlador;
    m_pControlador = nullptr;
    m_bInicializado = false;
  }
  return b;
}

GEControladorHuesos* CFiltroAnimadorSoldado::GetControladorHuesos() { return m_pControlador; }

// Bone b is bit b of the controller's mask (bone 5 is 0x20), so b must stay below 32.
void CFiltroAnimadorSoldado::Hueso(uint32_t b, bool bOn) {
  if (!m_pControlador) return;
  if (bOn)
    m_pControlador->m_uMascara |= 1u << b;
  else
    m_pControlador->m_uMascara &= ~(1u << b);
}

void CFiltroAnimadorSoldado::SetMiradaBloqueada(bool b) {
  m_bMiradaBloqueada = b;
  // The flag is already up here, and the call takes the release branch, which drops a current aim.
  if (b) MiraPunto(false, nullptr);
}

void CFiltroAnimadorSoldado::MiraPunto(bool bOn, const TVector3* pPunto) {
  // While the gaze is locked, a request to aim also falls to the release branch. A null point
  // keeps the one stored before.
  if (!m_bMiradaBloqueada && bOn) {
    if (!m_bApuntando) Hueso(HUESO_APUNTA, true), m_bApuntando = true;
    if (pPunto) m_vPunto = *pPunto;
    m_uMascara |= PUNTO;
  } else if (m_bApuntando) {
    Hueso(HUESO_APUNTA, false);
    m_bApuntando = false;
    m_vPunto = TVector3{0, 0, 0};
    m_uMascara &= ~PUNTO;
  }
}

void CFiltroAnimadorSoldado::MiraAngulo(bool bOn, int32_t aAngulo) {
  if (!m_bMiradaBloqueada && bOn) {
    if (!m_bApuntando) Hueso(HUESO_APUNTA, true), m_bApuntando = true;
    // The controller's turn bone is the aim bone.
    if (m_pControlador) m_pControlador->SetGiro(aAngulo);
    m_uMascara |= ANGULO;
    m_aAngulo = aAngulo;
  } else if (m_bApuntando) {
    // m_bApuntando is shared with MiraPunto, so the bone is switched off once, whichever call
    // switched it on.
    Hueso(HUESO_APUNTA, false);
    m_bApuntando = false;
    m_uMascara &= ~ANGULO;
    m_aAngulo = 0;
  }
}

void CFiltroAnimadorSoldado::AplicaInclinacion(float x) {
  // All three bones go off first, so that no earlier lean stays active. With x at 0 the root stays
  // off too.
  Hueso(HUESO_RAIZ, false);
  Hueso(HUESO_TRAMO1, false);
  Hueso(HUESO_TRAMO2, false);
  if (x == 0 || !m_pControlador) return;
  Hueso(HUESO_RAIZ, true);
  GEControladorCuerpo::TSlot& s = *m_pControlador->GetSlotHueso(HUESO_RAIZ);
  s.fAnguloY = x;
  s.uFlags |= GEControladorCuerpo::USA_Y | GEControladorCuerpo::RELATIVO;
}

void CFiltroAnimadorSoldado::SetInclinacion(float fRadianes) {
  m_uMascara = (m_uMascara & ~TRAMOS) | INCLINACION;
  AplicaInclinacion(fRadianes);
  m_fInclinacion = fRadianes;
}

void CFiltroAnimadorSoldado::AplicaSuspension(float a, float b) {
  Hueso(HUESO_RAIZ, false);
  Hueso(HUESO_TRAMO1, false);
  Hueso(HUESO_TRAMO2, false);
  if ((a == 0 && b == 0) || !m_pControlador) return;
  Hueso(HUESO_RAIZ, true);
  GEControladorCuerpo::TSlot& s = *m_pControlador->GetSlotHueso(HUESO_RAIZ);
  // The arguments cross over: a turns about Y and b about X. One of them being non-zero is enough
  // to switch the root on.
  s.fAnguloX = b;
  s.fAnguloY = a;
  s.uFlags |= GEControladorCuerpo::USA_Y | GEControladorCuerpo::USA_X | GEControladorCuerpo::APUNTA;
}

void CFiltroAnimadorSoldado::SetSuspensionCuerpo(float a, float b) {
  m_uMascara = (m_uMascara & ~(TRAMOS | INCLINACION)) | SUSPENSION;
  AplicaSuspension(a, b);
  m_fSuspensionA = a;
  m_fSuspensionB = b;
}

void CFiltroAnimadorSoldado::SetInclinacionTramos(float a, float b) {
  m_uMascara = (m_uMascara & ~INCLINACION) | TRAMOS;
  Hueso(HUESO_RAIZ, false);
  Hueso(HUESO_TRAMO1, true);
  Hueso(HUESO_TRAMO2, true);
  if (m_pControlador) {
    GEControladorCuerpo::TSlot& s1 = *m_pControlador->GetSlotHueso(HUESO_TRAMO1);
    GEControladorCuerpo::TSlot& s3 = *m_pControlador->GetSlotHueso(HUESO_TRAMO2);
    s1.fAnguloY = a;
    // The second segment gets only what is left after the first: a = 0.1 and b = 0.3 write 0.1 and
    // 0.2, which add up to b.
    s3.fAnguloY = b - a;
    s1.uFlags |= GEControladorCuerpo::USA_Y | GEControladorCuerpo::RELATIVO;
    s3.uFlags |= GEControladorCuerpo::USA_Y | GEControladorCuerpo::RELATIVO;
  }
  m_fInclinacion = 0;
}

void CFiltroAnimadorSoldado::AplicaPivote() {
  if (!m_pControlador) return;
  GEControladorCuerpo::TSlot& s = *m_pControlador->GetSlotHueso(HUESO_RAIZ);
  s.bGiroPivote = true;
  // The controller turns about a point of the ground plane.
  s.fCentroX = m_vPivote.x;
  s.fCentroY = m_vPivote.y;
}

void CFiltroAnimadorSoldado::SetPivoteCuerpo(const TVector3* pPivote) {
  if (!pPivote) return;
  m_vPivote = *pPivote;
  AplicaPivote();
  m_uMascara |= PIVOTE;
}

void CFiltroAnimadorSoldado::SetAnguloPivoteCuerpo(int32_t aAngulo) {
  m_aAnguloPivote = aAngulo;
  if (!m_pControlador) return;
  GEControladorCuerpo::TSlot& s = *m_pControlador->GetSlotHueso(HUESO_RAIZ);
  // The angle reaches the slot only once AplicaPivote has raised bGiroPivote, so the pivot must be
  // set before its angle.
  if (s.bGiroPivote) s.fAnguloZ = RadianesSoldado(aAngulo);
}

void CFiltroAnimadorSoldado::QuitaPivoteCuerpo() {
  if (m_pControlador) m_pControlador->GetSlotHueso(HUESO_RAIZ)->bGiroPivote = false;
  m_uMascara &= ~PIVOTE;
}

void CFiltroAnimadorSoldado::SetReferenciaPortador(const void* pReferencia) {
  // Only the pointer is kept, so the object must be a TReferencia and outlive its use, until
  // QuitaReferenciaPortador or a new controller.
  if (m_pControlador) m_pControlador->m_pReferencia = static_cast<const GEControladorCuerpo::TReferencia*>(pReferencia);
}

void CFiltroAnimadorSoldado::QuitaReferenciaPortador() {
  if (m_pControlador) m_pControlador->m_pReferencia = nullptr;
}

int32_t CFiltroAnimadorSoldado::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    Libera();
    m_vPunto = TVector3{0, 0, 0};
    m_bApuntando = false;
    m_aAngulo = 0;
    m_fInclinacion = 0;
    m_bMiradaBloqueada = false;
  }
  CCampoGrabacarga c(bGraba, pStream);
  // The flag is read into a local, so a load that fails halfway leaves the filter uninitialised.
  // An uninitialised filter saves nothing but this flag.
  bool bIni = m_bInicializado;
  c.Booleano(bIni);
  if (!c.Bien()) return 1;
  if (!bIni) return 0;
  uint8_t aRelleno[3] = {};
  c.U32(m_uMascara);
  c.Booleano(m_bMiradaBloqueada);
  c.Bytes(aRelleno, 3);
  c.Vector(m_vPunto);
  c.I32(m_aAngulo);
  c.F32(m_fInclinacion);
  c.F32(m_fSuspensionA), c.F32(m_fSuspensionB);
  c.Booleano(m_bApuntando);
  c.Bytes(aRelleno, 3);
  c.Vector(m_vPivote);
  c.I32(m_aAnguloPivote);
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  // Rebuild the controller from the kept settings (the two-segment lean and the carrier
  // reference are sent again by their owners).
  m_bInicializado = true;
  NuevoControlador();
  if (m_bApuntando) Hueso(HUESO_APUNTA, true);
  if (m_uMascara & ANGULO) m_pControlador->SetGiro(m_aAngulo);
  if (m_uMascara & INCLINACION) AplicaInclinacion(m_fInclinacion);
  if (m_uMascara & SUSPENSION) AplicaSuspension(m_fSuspensionA, m_fSuspensionB);
  if (m_uMascara & PIVOTE) {
    // The pivot goes first, because SetAnguloPivoteCuerpo skips a slot whose bGiroPivote is still
    // down.
    AplicaPivote();
    SetAnguloPivoteCuerpo(m_aAnguloPivote);
  }
  return 0;
}
