/*
 * Moves the unit to a point or in a pad direction, and ends the action when the movement is over.
 * Orders set the state, and Run watches the movement manager until it reports success or failure,
 * then calls Para. Pad movement has no goal: it drives the motor directly and lasts only while
 * fresh orders keep arriving.
 */
#include "Juego/Manejables/AUGoTo.h"

#include "Base/DebugTraceList.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/GrabaCarga.h"

int32_t AUGoTo::Init(const CMsb* pNodo) {
  m_iEstado = INACTIVA;
  m_bPad = 0;
  return CAcUsuario::Init(pNodo);
}

int32_t AUGoTo::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  m_iEstado = INACTIVA;
  m_bPad = 0;
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUGoTo::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_VETE_A_PUNTO: VeAPunto(*pOrden); return true;
    case V_DEJA_DE_IR: DejaDeIr(); return true;
    case V_AVANZA_SEGUN_PAD: AvanzaSegunPad(*pOrden); return true;
    default: return false;
  }
}

void AUGoTo::VeAPunto(const TOrdenUsuario& orden) {
  m_pUsuario->SetActuando(true);
  TVector3 v = orden.u.pos.vPos;
  CSector* pSector = orden.u.pos.pSector;
  bool bBien = pSector != nullptr;
  // When the unit cannot stand in the requested sector, a valid position is searched for and
  // replaces both point and sector. A null sector skips the search and is refused.
  if (bBien && !SectorValidoParaBicho(pSector, m_pBicho))
    bBien = BuscaPosicionValida(orden.u.pos.vPos, orden.u.pos.pSector, m_pBicho, &pSector, &v);
  if (bBien) bBien = m_pUsuario->VeAPunto(v, pSector, orden.iSubtipo == 1) == 0;
  if (bBien) {
    m_iEstado = YENDO;
    TocaSonidoESA(m_pBicho, ESA_MOVIMIENTO);
    return;
  }
  if (EstaActiva()) Para(PARA_FIN);
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
}

void AUGoTo::DejaDeIr() {
  // Only a walk to a point can be braked; in other states the order has no effect.
  if (m_iEstado != YENDO) return;
  // A unit whose logical state is not normal stops at once instead of braking.
  if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() != EL_NORMAL) {
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->FrenaMovimiento();
  m_iEstado = FRENANDO;
}

void AUGoTo::AvanzaSegunPad(const TOrdenUsuario& orden) {
  // Drops a walk or a braking under way before the motor is driven directly; a repeated pad order
  // needs no such stop.
  if (m_iEstado == YENDO || m_iEstado == FRENANDO) m_pUsuario->ParaMovimiento();
  m_pUsuario->SetActuando(true);
  const bool bCorrer = orden.iSubtipo == 1;
  uint32_t aDireccion = 0;
  static_assert(sizeof aDireccion <= sizeof orden.u.aBytes);
  // Joins the bytes lowest first, whatever the machine's byte order: 0x78, 0x56, 0x34, 0x12 give
  // 0x12345678.
  for (int i = 0; i < 4; ++i) aDireccion |= uint32_t(orden.u.aBytes[i]) << (8 * i);
  if (m_pBicho->m_pMotor)
    m_pBicho->m_pMotor->AvanzaSegunPad(aDireccion, m_pUsuario->GetVelocidad(bCorrer), bCorrer);
  m_bPad = 1;
  m_iEstado = PAD;
}

void AUGoTo::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case YENDO:
      // The transfer must come before Para, while the action is still active.
      if (e == GestorMovimiento::CUMPLIDO) Llega();
      if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    case PAD:
      // Each pad order sets m_bPad and the next Run clears it. A second Run with no order in
      // between finds it 0 and stops the unit.
      if (m_bPad)
        m_bPad = 0;
      else
        Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// At the goal: a unit standing in an auto-transfer sector goes on through it.
void AUGoTo::Llega() {
  CSector* pSector = m_pBicho->m_Pos.pSector;
  if (!pSector || !pSector->EsAutoTransfer()) return;
  // Saved before Autotransfer, which may move the unit; the view adjustment needs the old
  // position.
  const TVector3 vAntes = m_pBicho->m_Pos.vPos;
  if (m_pBicho->m_pUltimoPaso) *m_pBicho->m_pUltimoPaso = TUltimoPaso{nullptr, pSector};
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Autotransfer();
  MueveVisorAPosSiSeleccionado(m_pBicho, vAntes);
}

void AUGoTo::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  m_iEstado = INACTIVA;
  m_bPad = 0;
}

void AUGoTo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static constexpr const char* kEstados[] = {"INACTIVA", "YENDO", "FRENANDO"};
  std::string s = "Estado: ";
  s += m_iEstado >= 0 && m_iEstado < 3 ? kEstados[m_iEstado] : "DESCONOCIDO";
  s += "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_GOTO", s.c_str());
}

int32_t AUGoTo::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // Loading starts from idle, so an early failure leaves no movement state behind.
  if (!bGraba) m_iEstado = INACTIVA, m_bPad = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_iEstado, 4) || GrabaCargaCampo(p, bGraba, &m_bPad, 1)) return 1;
  // A state outside 0 to PAD is rejected, since Run would ignore it and the action would never end
  // by itself.
  if (m_iEstado < INACTIVA || m_iEstado > PAD) {
    m_iEstado = INACTIVA;
    return 1;
  }
  return 0;
}
