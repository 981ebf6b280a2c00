// The rail motor's saved body after the motor's common part, between two "LIAR" tags: states, the
// rail positions (edges as references), the poses, the slide and order block, the search figures.
#include "Base/Log.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Unidades/GrabaPoseMotor.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// One call serves both directions: u starts as the tag, so saving writes it and passes the
// comparison, while loading replaces it with the stream's word and fails on any other value.
bool EtiquetaRailes(CCampoGrabacarga& c) {
  uint32_t u = MotorRailes::ETIQUETA;
  c.U32(u);
  if (!c.Bien() || u == MotorRailes::ETIQUETA) return c.Bien();
  GLOG("ERR: MotorRailes: etiqueta 0x%08X en lugar de LIAR\n", u);
  return false;
}

bool EstadoValidoRailes(int32_t i) { return i >= 0 && i < MotorRailes::NUM_ESTADOS; }

}  // namespace

// Returns 0 on success, the opposite sense of the bool helpers. The edge reference goes first and
// the order is the stream's format.
int32_t MotorRailes::GrabaCargaPosicionRail(bool bGraba, TPosicionRail& pos, CStreamGrabacarga* pStream) {
  if (GrabaCargaAristaRef(bGraba, &pos.pArista, pStream) != 0) return 1;
  CCampoGrabacarga c(bGraba, pStream);
  c.F32(pos.fParam);
  c.Byte(pos.bSentido);
  return c.Bien() ? 0 : 1;
}

bool MotorRailes::CargaValida() const {
  if (EstadoValidoRailes(m_iEstado) && EstadoValidoRailes(m_iEstadoPendiente) && EstadoValidoRailes(m_iEstadoPausado)) return true;
  GLOG("ERR: MotorRailes: estados %d/%d/%d fuera de rango\n", m_iEstado, m_iEstadoPendiente, m_iEstadoPausado);
  return false;
}

int32_t MotorRailes::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Limpia();
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  // An uninitialised motor has no body: its record ends with the common part and still counts as
  // success.
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  bool bOk = EtiquetaRailes(c);
  c.I32(m_iEstado);
  c.I32(m_iEstadoPendiente);
  c.I32(m_iEstadoPausado);
  // Short-circuiting stops at the first failure, so loaded states outside 0 to 7 are refused
  // before any position or pose is read.
  bOk = bOk && c.Bien() && (bGraba || CargaValida()) && GrabaCargaPosicionRail(bGraba, m_PosRail, pStream) == 0 &&
        GrabaCargaPosicionRail(bGraba, m_PosRailGuardada, pStream) == 0 &&
        GrabaCargaPoseMotor(bGraba, &m_Pose, pStream) == 0 && GrabaCargaPoseMotor(bGraba, &m_PoseAnterior, pStream) == 0;
  uint8_t abyRelleno[3] = {0, 0, 0};
  for (float* p : {&m_vDeceleracion.x, &m_vDeceleracion.y, &m_fCambioDeslizamiento, &m_fVelDeslizamiento, &m_fVelocidad})
    c.F32(*p);
  c.Byte(m_bAdelante);
  c.Bytes(abyRelleno, 3);
  c.U32(m_aVelAngularMax);
  c.F32(m_fParamDestino);
  c.I32(m_iIdAristaSig);
  c.Byte(m_bSentidoSig);
  c.Byte(m_bSigDesdeNodo0);
  c.I32(m_iIdNodoObjetivo);
  c.Byte(m_bFinOrden);
  c.Byte(m_bMovido);
  c.Bytes(abyRelleno, 2);
  c.F32(m_fVarT);
  c.F32(m_fMediaVarT);
  bOk = bOk && c.Bien();
  // m_Pose must be loaded by now, because its sector tells which scenario's graph to search. An id
  // of -1 means there is no next edge.
  if (bOk && !bGraba && m_iIdAristaSig != -1) {
    // The next edge is found again by id in the graph of the unit's scenario.
    IGrafosRutas* pGrafos = g_pMundo ? g_pMundo->m_pGrafosRutas : nullptr;
    CGrafoRuta* pGrafo =
        pGrafos && m_Pose.pSector ? pGrafos->BuscaGrafo(m_Pose.pSector->GetIndiceEscenario()) : nullptr;
    m_pAristaSig = pGrafo ? pGrafo->BuscaArista(m_iIdAristaSig) : nullptr;
    if (!m_pAristaSig) {
      GLOG("ERR: MotorRailes: no existe la arista siguiente %d\n", m_iIdAristaSig);
      bOk = false;
    }
  }
  // Matching the closing tag shows that the body was read at its full length.
  bOk = bOk && EtiquetaRailes(c);
  if (!bOk) {
    Termina();
    return 1;
  }
  return 0;
}
