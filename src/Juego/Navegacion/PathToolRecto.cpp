// STAND-IN(subsystem 15): see PathToolRecto.h.
#include "Juego/Navegacion/PathToolRecto.h"

#include <cmath>

#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"

// Init is not called here, so a new tool starts PARADO with its initialised mark at 0, and
// grabacarga would save it as that single byte.
PathTool* PathToolRecto::Crea() { return new PathToolRecto; }

void PathToolRecto::Destruye(PathTool* p) { delete p; }

int32_t PathToolRecto::Init() {
  m_eEstado = PARADO;
  m_bInicializado = 1;
  return 0;
}

int32_t PathToolRecto::SetBicho(CBicho* pBicho) {
  m_pBicho = pBicho;
  return pBicho ? 0 : 1;
}

// Gives the whole move to the motor as one straight order and returns at once; Actualiza finds out
// later how it ended. Without a unit, a motor or a sector the status becomes FALLADO and no order
// is given.
int32_t PathToolRecto::Mueve(CSector* pSector, const TVector3& vPos, float fVel, int32_t /*iMovilidad*/,
                             uint8_t bCorrer, int32_t /*iFlags*/, float /*fSeparacion*/, uint8_t /*bLlegada*/) {
  Motor* m = m_pBicho ? m_pBicho->m_pMotor : nullptr;
  if (!m || !pSector) {
    m_eEstado = FALLADO;
    return 1;
  }
  m->GotoVel(vPos, fVel, bCorrer ? 1 : 0);  // bit 0 of the go-to flags: run
  m_eEstado = EJECUTANDO;
  return 0;
}

void PathToolRecto::Actualiza() {
  // A finished order keeps its CUMPLIDO or FALLADO here, whatever the motor does next.
  if (m_eEstado != EJECUTANDO) return;
  Motor* m = m_pBicho ? m_pBicho->m_pMotor : nullptr;
  const int32_t e = m ? m->GetEstadoOrden() : Motor::FALLADO;
  if (e == Motor::CUMPLIDO) m_eEstado = CUMPLIDO;
  // A motor that is gone or idle counts as a failure; other motor states leave the order running.
  if (e == Motor::FALLADO || e == Motor::SIN_HACER_NADA) m_eEstado = FALLADO;
}

void PathToolRecto::Para() {
  if (m_eEstado != EJECUTANDO) return;
  if (Motor* m = m_pBicho ? m_pBicho->m_pMotor : nullptr) m->Para();
  m_eEstado = PARADO;
}

void PathToolRecto::Frena() {
  // The status is left alone, so Actualiza goes on following the order.
  if (Motor* m = m_pBicho ? m_pBicho->m_pMotor : nullptr) m->Frena();
}

float PathToolRecto::LongitudCamino(CSector* pSector, const TVector3& vPos, int32_t /*iMovilidad*/,
                                    int32_t /*iFlags*/, float /*fSeparacion*/) {
  if (!pSector || !m_pBicho) return SIN_CAMINO;
  const TVector3& a = m_pBicho->m_Pos.vPos;
  const float dx = vPos.x - a.x, dy = vPos.y - a.y, dz = vPos.z - a.z;
  // From (0, 0, 0) to (3, 4, 0) this gives 5.
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int32_t PathToolRecto::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  if (!m_bInicializado) return 0;
  c.I32(m_eEstado);
  if (!c.Bien()) return 1;
  if (!bGraba && (m_eEstado < PARADO || m_eEstado > RUTA_ALTERADA)) {
    GLOG("ERR: PathTool: estado %d fuera de 0..4\n", m_eEstado);
    // With the mark cleared, the refused state would not be saved again.
    m_bInicializado = 0;
    return 1;
  }
  return 0;
}
