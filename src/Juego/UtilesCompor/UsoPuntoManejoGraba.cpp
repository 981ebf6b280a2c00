// The handling-point user's record inside the movement manager's "GMOV".
#include "Base/Log.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Juego/UtilesCompor/UsoPuntoManejo.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t CUsoPuntoManejo::grabacarga(bool bGraba, CStreamGrabacarga* pStream, PathTool* pPathToolGestor) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) Reset();
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  if (!m_bInicializado) return 0;
  bool bOk = GrabaCargaBicho(bGraba, &m_pBicho, pStream) == 0 && GrabaCargaBicho(bGraba, &m_pObjetivo, pStream) == 0;
  uint8_t byReservado = 0;
  uint8_t abyReservado[2] = {0, 0};
  c.Byte(m_bTieneDescriptor);
  c.Byte(m_bPuntoCalculado);
  c.Byte(m_bRecalculando);
  c.Byte(byReservado);
  c.F32(m_vObjetivo.x);
  c.F32(m_vObjetivo.y);
  c.F32(m_vObjetivo.z);
  c.U32(m_aObjetivo);
  c.I32(m_iMovilidadCalculo);
  c.I32(m_iContadorAsientos);
  c.U32(m_aPunto);
  c.I32(m_eEstado);
  // The path tool is always the manager's; its pool index is written as 0 (none: -1).
  int32_t iPathTool = m_pPathTool ? 0 : -1;
  c.I32(iPathTool);
  c.I32(m_iUso);
  c.F32(m_fVelocidad);
  c.I32(m_iMovilidad);
  c.Byte(m_bCorrer);
  c.Byte(m_bFrenando);
  c.Bytes(abyReservado, 2);
  c.I32(m_iFlagsCamino);
  c.F32(m_fSeparacion);
  c.Byte(m_bLlegada);
  c.Byte(m_bGirarAlLlegar);
  c.Bytes(abyReservado, 2);
  c.U32(m_aLlegada);
  c.Byte(m_bGirando);
  bOk = bOk && c.Bien() && GrabaCargaSector(bGraba, &m_pSectorObjetivo, pStream) == 0;
  if (bOk && !bGraba) {
    // A usage kind indexes the point table; the others only steer branches, but a value no
    // program writes marks the record as damaged.
    if (m_iUso < 0 || m_iUso >= NUM_USOS || m_eEstado < EJECUTANDO || m_eEstado > CUMPLIDO || iPathTool < -1) {
      GLOG("ERR: CUsoPuntoManejo: uso %d o estado %d fuera de rango\n", m_iUso, m_eEstado);
      bOk = false;
    }
    m_pPathTool = iPathTool >= 0 ? pPathToolGestor : nullptr;
  }
  if (!bOk && !bGraba) Reset();
  return bOk ? 0 : 1;
}
