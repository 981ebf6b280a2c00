/*
 * Three actions move a unit between land, the water surface and the depths: swimming, diving with
 * its keys and underwater doors, and plunging from a board. Each turns an order into a movement or
 * motor request and keeps a state. Its Run polls the movement manager, or the motor where a mode
 * change takes time, and finishes through Para, which forgets the target and frees the unit.
 * Surface and depth are separate scenarios, so AUBucear looks for a sector in the other one before
 * it dives or surfaces.
 */
#include "Juego/Manejables/AccionesAgua.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Msb/Msb.h"
#include "Base/Log.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/PanelCara.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr uint32_t kGiroBuceoPorTick = 0x2222222u;  // 3 degrees
constexpr int32_t kBitTirarseDeCabeza = 78;
constexpr int32_t kManejoTrampolin = 2;
constexpr int32_t kSalidaAndando = 1, kSalidaBuceando = 2, kSalidaAgachado = 3;

// Names are looked up by state number; a null entry or a number outside the table prints
// DESCONOCIDO, so gaps in the numbering need no special case.
void EstadoAgua(DebugTraceList* pTraza, const char* szTitulo, const char* const* aNombres, int32_t n, int32_t iEstado,
                const std::string& sExtra = {}) {
  if (!pTraza) return;
  std::string s = "Estado: ";
  s += iEstado >= 0 && iEstado < n && aNombres[iEstado] ? aNombres[iEstado] : "DESCONOCIDO";
  s += "\n" + sExtra;
  pTraza->AddEntry("AcUsuario: ", szTitulo, s.c_str());
}

bool Lleva(const CBicho* pBicho, int32_t iTipo) {
  return pBicho->m_pContenedor && pBicho->m_pContenedor->BuscaPorTipo(iTipo) != nullptr;
}

// Keys under water: the slow and fast diving speeds, 3 degrees of turn a tick.
void EmpiezaTeclasBuceo(CBicho* pBicho) {
  // Shared by AUBucear and the board dive, so both give the motor the same limits.
  if (!pBicho->m_pMotor) return;
  pBicho->m_pMotor->EmpiezaControlPorTeclado(GetVelocidadAliado(pBicho, VEL_BUCEAR),
                                             GetVelocidadAliado(pBicho, VEL_BUCEAR_RAPIDO), kGiroBuceoPorTick);
}

// Null when there is no world or when the entry is not a CEscenario; callers test the result
// before using it.
CEscenario* Escenario(int32_t i) { return g_pMundo ? dynamic_cast<CEscenario*>(g_pMundo->GetEscenario(i)) : nullptr; }

}  // namespace

// The dive point is where the unit would climb out at the water point, facing the water.
bool BuscaPuntoZambullida(const TDescriptorPos& agua, const CBicho* pBicho, TDescriptorPos& orilla, uint32_t& aAngulo) {
  CSector* s = nullptr;
  TVector3 p{0, 0, 0};
  uint32_t a = 0;
  // On failure neither output is written, so the caller must not use them. A search that succeeds
  // without giving a sector counts as a failure.
  if (!agua.pSector || !BuscaSalidaDelAgua(agua.vPos, agua.pSector, pBicho, &s, &p, &a) || !s) return false;
  orilla = {p, s};
  // The way out faces back toward the water point already: the dive goes that way.
  aAngulo = a;
  return true;
}

// ---- Swimming ----

void AUNadar::LimpiaPosiciones() {
  // A null sector marks a position as unset, which is what Run tests before it acts on one.
  m_PosDestino = m_PosOrilla = m_PosZambullida = {{0, 0, 0}, nullptr};
  m_uAnguloZambullida = 0;
}

int32_t AUNadar::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  LimpiaPosiciones();
  // Falls back to 0 when the node or the key is absent; RellenaInfo then does not ask for
  // FL_DE_BUZO.
  m_bSoloDeBuzo = pNodo && pNodo->GetBoolDef("SOLO_DE_BUZO", false) ? 1 : 0;
  return CAcUsuario::Init(pNodo);
}

int32_t AUNadar::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  // Binding starts clean, so no state or position from an earlier binding is carried over;
  // m_bSoloDeBuzo, set by Init, stays.
  m_uEstado = INACTIVA;
  LimpiaPosiciones();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUNadar::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_NULO:
      return true;
    case V_NADA_A_PUNTO:
      NadaA(*pOrden);
      return true;
    case V_SAL_DEL_AGUA_EN_PUNTO:
      SalDelAgua(*pOrden);
      return true;
    case V_PARA_NADAR:
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return true;
    case V_DEJA_DE_IR:
      // Only the walk to the dive point can be called off this way; in any other state the order
      // is accepted and ignored.
      if (m_uEstado != YENDO_A_SUMERGIRSE) return true;
      if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() != EL_NORMAL) {
        Para(PARA_FIN);
      } else {
        m_pUsuario->FrenaMovimiento();
        m_uEstado = FRENANDO;
      }
      return true;
    default:
      return false;
  }
}

void AUNadar::NadaA(const TOrdenUsuario& orden) {
  const TDescriptorPos& pos = orden.u.pos;
  // When Inmovil is true or the target has no sector, the order is dropped without a sound and
  // whatever was under way goes on.
  if (Inmovil() || !pos.pSector) return;
  const bool bCorrer = orden.iSubtipo == 1;
  const auto niega = [&] {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
  };
  // A swimming unit goes straight to the point. Any other must first walk to the shore: the search
  // gives the place and the facing, which Run hands to the motor on arrival.
  if (m_pBicho->m_eEstadoFisico == FST_NADANDO) {
    if (m_pUsuario->IrAPunto(pos, bCorrer) != 0) return niega();
    m_pUsuario->SetActuando(true);
    m_uEstado = NADANDO_A_PUNTO;
    TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
    return;
  }
  m_PosDestino = pos;
  if (!BuscaPuntoZambullida(pos, m_pBicho, m_PosZambullida, m_uAnguloZambullida)) return niega();
  if (m_pUsuario->IrAPunto(m_PosZambullida, bCorrer) != 0) return niega();
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_pUsuario->SetActuando(true);
  m_uEstado = YENDO_A_SUMERGIRSE;
}

void AUNadar::SalDelAgua(const TOrdenUsuario& orden) {
  m_PosOrilla = orden.u.pos;
  if (Inmovil() || !m_PosOrilla.pSector) return;
  CSector* s = nullptr;
  TVector3 p{0, 0, 0};
  // The ordered shore point may not fit the unit, so the walk goes to the valid position found
  // from it. Failure of the search or of the movement request ends in the same refusal.
  if (!BuscaPosicionValida(m_PosOrilla.vPos, m_PosOrilla.pSector, m_pBicho, &s, &p) || !s ||
      m_pUsuario->IrAPunto({p, s}, orden.iSubtipo == 1) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_pUsuario->SetActuando(true);
  m_uEstado = YENDO_A_ORILLA;
}

void AUNadar::Run() {
  LimpiaMarcaImpacto();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  Motor* m = m_pBicho->m_pMotor;
  // Without a motor the status reads as FALLADO, so the states that wait for the motor end instead
  // of waiting for ever.
  const int32_t em = m ? m->GetEstadoOrden() : Motor::FALLADO;
  switch (m_uEstado) {
    case YENDO_A_SUMERGIRSE:
      if (e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      if (!m_PosDestino.pSector || !m) return Para(PARA_FIN);
      // Uses the position and angle saved by NadaA when the order came; a Para before this point
      // would have erased them.
      m->Zambullete(m_PosZambullida.vPos, m_PosZambullida.pSector, m_uAnguloZambullida);
      m_pUsuario->SetActuando(true);
      m_uEstado = ZAMBULLENDOSE;
      return;
    case NADANDO_A_PUNTO:
      if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    case YENDO_A_ORILLA:
      if (e == GestorMovimiento::FALLADO || (e == GestorMovimiento::CUMPLIDO && (!m_PosOrilla.pSector || !m)))
        return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      // The posture on land follows the unit's preference flag. From here the motor does the work,
      // so the next state watches em and not e.
      if (m_pBicho->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO)
        m->SetModoAgachado();
      else
        m->SetModoAndar();
      m_pUsuario->SetActuando(true);
      m_uEstado = SALIENDO_DEL_AGUA;
      return;
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    case SALIENDO_DEL_AGUA:
      // A motor that gives up leaves the unit where it is: nothing is left to wait for.
      if (em == Motor::CUMPLIDO || em == Motor::FALLADO) Para(PARA_FIN);
      return;
    case ZAMBULLENDOSE:
      if (em == Motor::CUMPLIDO || em == Motor::FALLADO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUNadar::Para(int32_t /*iModo*/) {
  m_uEstado = INACTIVA;
  LimpiaPosiciones();
  if (!m_pUsuario) return;
  m_pUsuario->ParaMovimiento();
  m_pUsuario->SetActuando(false);
}

void AUNadar::RellenaInfo(TInfoAliado* pInfo) {
  // Swimming is offered only to a unit with a container that holds nothing of type 6 or 7 and,
  // when m_bSoloDeBuzo is set, only while FL_DE_BUZO is on.
  if (!m_pBicho->m_pContenedor || Lleva(m_pBicho, 6) || Lleva(m_pBicho, 7)) return;
  if (m_bSoloDeBuzo && !(m_pUsuario->m_uFlagsUsuario & FL_DE_BUZO)) return;
  pInfo->m_uCapacidades |= CAP_NADAR;
}

void AUNadar::DebugInfo(DebugTraceList* pTraza) {
  static const char* const kNombres[] = {"INACTIVA",        "YENDO_A_SUMERGIRSE", "NADANDO_A_PUNTO", "YENDO_A_ORILLA",
                                         nullptr,           "FRENANDO",           "SALIENDO_DEL_AGUA",
                                         "ZAMBULLENDOSE"};
  EstadoAgua(pTraza, "AU_NADAR", kNombres, 8, m_uEstado);
}

int32_t AUNadar::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVA, LimpiaPosiciones();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  TDescriptorPos* apPos[] = {&m_PosDestino, &m_PosOrilla, &m_PosZambullida};
  for (TDescriptorPos* pos : apPos) c.Vector(pos->vPos);
  bool bBien = c.Bien();
  // The stream holds the three vectors first and the three sectors after them, so changing the
  // order of the array changes the saved form. Once one sector fails, the later ones are not
  // tried.
  for (TDescriptorPos* pos : apPos) bBien = bBien && GrabaCargaSector(bGraba, &pos->pSector, p) == 0;
  c.U32(m_uAnguloZambullida);
  c.Byte(m_bSoloDeBuzo);
  // State 4 has no name in the table above and is refused like a number beyond ZAMBULLENDOSE.
  const bool bEstado = m_uEstado >= INACTIVA && m_uEstado <= ZAMBULLENDOSE && m_uEstado != 4;
  if (!bBien || !c.Bien() || !bEstado) {
    m_uEstado = INACTIVA;
    LimpiaPosiciones();
    return 1;
  }
  return 0;
}

// ---- Diving ----

void AUBucear::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_PosOrilla = {{0, 0, 0}, nullptr};
  // -1 stands for no scenario, the same value that the world lookups below give when they find
  // none.
  m_iEscenarioBuceo = m_iEscenarioSalida = -1;
  m_bTeclaPendiente = 0;
  m_pTransfer = nullptr;
}

int32_t AUBucear::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

int32_t AUBucear::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaCampos();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUBucear::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_HUNDE_TE) return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  // The message only records the request; the dive itself happens in the next Run, through the
  // same SumergeteAhora that the order calls.
  m_uEstado = SUMERGIENDOSE;
  return true;
}

bool AUBucear::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_SUMERGETE:
      SumergeteAhora();
      return true;
    case V_EMERGE:
      Emerge();
      return true;
    case V_BUCEA_A_PUNTO:
      // Only a unit already under water can take this order; otherwise, or if the movement is
      // refused, the action ends without a sound.
      if (m_pBicho->m_eEstadoFisico != FST_BUCEANDO || m_pUsuario->IrAPunto(pOrden->u.pos, pOrden->iSubtipo == 1) != 0)
        return Para(PARA_FIN), true;
      m_pUsuario->SetActuando(true);
      m_uEstado = BUCEANDO_A_PUNTO;
      return true;
    case V_EMERGE_A_ORILLA_EN_PUNTO:
      return true;
    case V_PARA_BUCEAR:
      Para(PARA_FIN);
      return true;
    case V_BUCEA_SEGUN_TECLADO:
      TeclasBuceo(*pOrden);
      return true;
    case V_USA_TRANSFER_SUMERGIDO:
      UsaTransferSumergido(*pOrden);
      return true;
    default:
      return false;
  }
}

void AUBucear::SumergeteAhora() {
  Motor* m = m_pBicho->m_pMotor;
  m_iEscenarioBuceo = g_pMundo ? g_pMundo->GetEscenarioDestinoBuceo(m_pBicho->m_Pos.pSector) : -1;
  if (m_iEscenarioBuceo == -1) {
    GLOG("ERR: Un aliado no encuentra escenario para bucear desde el escenario donde nada\n");
    return Para(PARA_FIN);
  }
  TVector3 v = m_pBicho->m_Pos.vPos;
  const CEscenario* e = Escenario(m_iEscenarioBuceo);
  const CSector* s = m_pBicho->m_Pos.pSector;
  // The dive starts at the surface height of the target scenario, not at the unit's own height. If
  // the scenario cannot be resolved, v keeps the unit's z.
  if (e) v.z = e->GetZSuperficie(s ? s->GetAltura(v.x, v.y) : 0.0f, s != nullptr);
  // Tested before the motor's mode changes, so a refused dive leaves the unit swimming.
  if (!m || !m->GetSectorBuceo(v, m_iEscenarioBuceo)) {
    GLOG("El motor no deja a un aliado bucear\n");
    return Para(PARA_FIN);
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_pUsuario->SetActuando(false);
  m_iEscenarioSalida = m_pBicho->m_iEscenario;
  const TVector3 vAntes = m_pBicho->m_Pos.vPos;
  m->SetModoBucear(v, {0, 0, 0}, m_iEscenarioBuceo);
  MueveVisorAPosSiSeleccionado(m_pBicho, vAntes);
  MarcaBuceo(m_pBicho, true);
  m_pUsuario->RellenaOxigeno();
  // Para below stops the movement and clears this action's fields but makes no call to end the
  // motor's key control; Emerge does that, and so does leaving the water through a door.
  EmpiezaTeclasBuceo(m_pBicho);
  Para(PARA_FIN);
}

void AUBucear::Emerge() {
  Motor* m = m_pBicho->m_pMotor;
  m_iEscenarioSalida = g_pMundo ? g_pMundo->GetEscenarioSalidaBuceo(m_pBicho->m_iEscenario) : -1;
  if (m_iEscenarioSalida == -1) {
    GLOG("ERR: Un aliado no encuentra escenario para nadar desde el escenario de buceo\n");
    return;
  }
  const TVector3 v = m_pBicho->m_Pos.vPos;
  if (!m || !m->GetSectorNado(v, m_iEscenarioSalida)) return;
  const TPosicionMotor pos{v, nullptr};
  m->SetModoNadar(&pos, m_iEscenarioSalida);
  MueveVisorAPosSiSeleccionado(m_pBicho, v);
  MarcaBuceo(m_pBicho, false);
  // Undoes EmpiezaTeclasBuceo, which would otherwise leave the motor under the diving keys at the
  // surface.
  m->TerminaControlPorTeclado();
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
}

// The keys held this tick, as the face panel fills the order's first bytes: right, left, up,
// down, fast, surface, sink.
uint8_t AUBucear::MascaraTeclas(const TOrdenUsuario& orden) {
  const uint8_t* k = orden.u.aBytes;
  static constexpr struct {
    int32_t iByte;
    uint8_t byBit;
  } kTeclas[] = {{2, 0x1}, {3, 0x2}, {1, 0x4}, {0, 0x8}, {5, 0x10}, {6, 0x20}, {4, 0x40}};
  uint8_t byMascara = 0;
  // Each nonzero byte sets its own bit: bytes 1 and 2 held give 0x4 | 0x1 = 0x5, and byte 4 alone
  // gives 0x40, which TeclasBuceo ignores.
  for (const auto& t : kTeclas)
    if (k[t.iByte]) byMascara |= t.byBit;
  return byMascara;
}

void AUBucear::TeclasBuceo(const TOrdenUsuario& orden) {
  const uint8_t byMascara = MascaraTeclas(orden);
  // With no key, or only bit 0x40, m_bTeclaPendiente is not set, so steering under way ends at the
  // next Run that finds the flag clear. Together with another key, as in 0x41, the bit goes
  // through to the motor.
  if (byMascara == 0 || byMascara == 0x40) return;
  m_pUsuario->SetActuando(true);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->AplicaTeclasControl(byMascara);
  m_uEstado = BUCEANDO_POR_TECLADO;
  m_bTeclaPendiente = 1;
}

void AUBucear::UsaTransferSumergido(const TOrdenUsuario& orden) {
  auto* t = static_cast<CBicho*>(orden.u.pBicho);
  if (!t) return;
  m_pTransfer = t;
  const auto* r = t->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA ? static_cast<const TInfoPuerta*>(t->m_pInfoEspecial)
                                                                   : nullptr;
  // The door is checked here and again in UsaTransfer, because it may become blocked while the
  // unit swims toward it.
  if (!r || r->EstaBloqueada() || m_pUsuario->IrAPunto(t->m_Pos, false) != 0) return Para(PARA_FIN);
  m_pUsuario->SetActuando(true);
  m_uEstado = YENDO_A_TRANSFERIRSE;
}

void AUBucear::CompruebaAutotransfer() {
  CSector* s = m_pBicho->m_Pos.pSector;
  if (!s || !s->EsAutoTransfer() || !m_pBicho->m_pMotor) return;
  const TVector3 vAntes = m_pBicho->m_Pos.vPos;
  // The sector and the position are read before Autotransfer, since afterwards m_Pos may already
  // lie beyond the passage.
  SetUltimoSectorPasado(m_pBicho, s);
  m_pBicho->m_pMotor->Autotransfer();
  MueveVisorAPosSiSeleccionado(m_pBicho, vAntes);
}

void AUBucear::UsaTransfer() {
  const auto* r = m_pTransfer && m_pTransfer->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA
                      ? static_cast<const TInfoPuerta*>(m_pTransfer->m_pInfoEspecial)
                      : nullptr;
  Motor* m = m_pBicho->m_pMotor;
  // A missing record, a blocked door and a missing motor are treated alike: nothing moves, and Run
  // then ends the action.
  if (!r || r->EstaBloqueada() || !m) {
    GLOG("ERR: Un Transfer no tiene InfoEspecial\n");
    return;
  }
  switch (r->m_iModoAlEntrar) {
    case kSalidaAndando:
    case kSalidaAgachado:
      if (r->m_iModoAlEntrar == kSalidaAndando)
        m->SetModoAndar(r->m_vDestino, r->m_iEscenarioDestino);
      else
        m->SetModoAgachado(r->m_vDestino, r->m_iEscenarioDestino);
      // Both of these exits leave the water, so the dive mark and the key control are removed just
      // as in Emerge.
      MarcaBuceo(m_pBicho, false);
      m->TerminaControlPorTeclado();
      MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pTransfer);
      return;
    case kSalidaBuceando:
      // Passing from water to water keeps the dive mark and the keys; the destination only has to
      // accept a diving unit before the mode is set.
      if (!m->GetSectorBuceo(r->m_vDestino, r->m_iEscenarioDestino)) {
        GLOG("ERR: No es posible bucear al pasar el transfer\n");
        return;
      }
      m->SetModoBucear(r->m_vDestino, {0, 0, 0}, r->m_iEscenarioDestino);
      MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pTransfer);
      return;
    default:
      return;
  }
}

void AUBucear::Run() {
  LimpiaMarcaImpacto();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case SUMERGIENDOSE:
      SumergeteAhora();
      return;
    case BUCEANDO_A_PUNTO:
      // The passage is checked on arrival, not along the way.
      if (e == GestorMovimiento::CUMPLIDO) CompruebaAutotransfer();
      if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    case BUCEANDO_POR_TECLADO:
      // The key order must come every tick: a tick without it ends the steering.
      if (m_bTeclaPendiente) {
        m_bTeclaPendiente = 0;
        return;
      }
      // Key steering checks the sector once, when the keys are let go, so a unit can cross a
      // passage sector with keys held and stay on this side.
      CompruebaAutotransfer();
      Para(PARA_FIN);
      return;
    case YENDO_A_TRANSFERIRSE:
      if (!m_pTransfer || e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      UsaTransfer();
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUBucear::Para(int32_t /*iModo*/) {
  LimpiaCampos();
  if (!m_pUsuario) return;
  m_pUsuario->ParaMovimiento();
  m_pUsuario->SetActuando(false);
}

void AUBucear::RellenaInfo(TInfoAliado* pInfo) {
  pInfo->m_uCapacidades |= CAP_BUCEAR;
  Motor* m = m_pBicho->m_pMotor;
  if (!m || !g_pMundo) return;
  const TVector3 v = m_pBicho->m_Pos.vPos;
  // Makes the same lookups and sector tests as SumergeteAhora and Emerge, so the panel offers a
  // dive or a surfacing only where the motor has a sector for it. The two scenario fields are
  // overwritten here, but both methods look them up again.
  if (m_pBicho->m_eEstadoFisico == FST_NADANDO) {
    m_iEscenarioBuceo = g_pMundo->GetEscenarioDestinoBuceo(m_pBicho->m_Pos.pSector);
    const CEscenario* e = m_iEscenarioBuceo != -1 ? Escenario(m_iEscenarioBuceo) : nullptr;
    const CSector* s = m_pBicho->m_Pos.pSector;
    TVector3 w = v;
    if (e) w.z = e->GetZSuperficie(s ? s->GetAltura(v.x, v.y) : 0.0f, s != nullptr);
    if (e && m->GetSectorBuceo(w, m_iEscenarioBuceo)) pInfo->m_uCapacidades |= CAP_PUEDE_SUMERGIRSE;
  } else if (m_pBicho->m_eEstadoFisico == FST_BUCEANDO) {
    m_iEscenarioSalida = g_pMundo->GetEscenarioSalidaBuceo(m_pBicho->m_iEscenario);
    if (m_iEscenarioSalida != -1 && m->GetSectorNado(v, m_iEscenarioSalida)) pInfo->m_uCapacidades |= CAP_PUEDE_EMERGER;
  }
}

void AUBucear::DebugInfo(DebugTraceList* pTraza) {
  static const char* const kNombres[] = {"INACTIVA",         "DESCONOCIDO",          "BUCEANDO_A_PUNTO",
                                         "BUCEANDO_A_ORILLA", "BUCEANDO_POR_TECLADO", "YENDO_A_TRANSFERIRSE"};
  EstadoAgua(pTraza, "AU_BUCEAR", kNombres, 6, m_uEstado);
}

int32_t AUBucear::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  c.Vector(m_PosOrilla.vPos);
  if (!c.Bien() || GrabaCargaSector(bGraba, &m_PosOrilla.pSector, p) != 0) return LimpiaCampos(), 1;
  c.I32(m_iEscenarioBuceo);
  c.I32(m_iEscenarioSalida);
  c.Byte(m_bTeclaPendiente);
  // A failed read or a state outside the range empties the fields, so a bad load leaves an idle
  // action.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pTransfer, p) != 0 || m_uEstado < INACTIVA ||
      m_uEstado > YENDO_A_TRANSFERIRSE)
    return LimpiaCampos(), 1;
  return 0;
}

// ---- Diving from a board ----

int32_t AUTirarseDeCabeza::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_pTrampolin = nullptr;
  m_iTicksChapuzon = 0;
  return CAcUsuario::Init(pNodo);
}

int32_t AUTirarseDeCabeza::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  m_uEstado = INACTIVA;
  m_pTrampolin = nullptr;
  return CAcUsuario::Liga(pBicho, pUsuario);
}

bool AUTirarseDeCabeza::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  if (pOrden->eVerbo == V_DEJA_DE_IR) {
    if (m_uEstado != YENDO) return true;
    if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() != EL_NORMAL) {
      Para(PARA_FIN);
    } else {
      m_pUsuario->FrenaMovimiento();
      m_uEstado = FRENANDO;
    }
    return true;
  }
  if (pOrden->eVerbo != V_USA_TRAMPOLIN) return false;
  auto* t = static_cast<CBicho*>(pOrden->u.pBicho);
  if (!t) return true;
  // The acting flag and the board are set before the walk is requested; if it is refused, Para
  // undoes both.
  m_pUsuario->SetActuando(true);
  m_pTrampolin = t;
  if (m_pUsuario->VeABicho(t, kManejoTrampolin, pOrden->iSubtipo == 1) != 0) return Para(PARA_FIN), true;
  m_uEstado = YENDO;
  return true;
}

void AUTirarseDeCabeza::TirateAlAgua() {
  // The board gives both the place and the heading of the jump. Without a motor the state still
  // changes, and Run ends the action at its next tick because em reads FALLADO.
  if (m_pBicho->m_pMotor)
    m_pBicho->m_pMotor->TirateAgua(m_pTrampolin->m_Pos.vPos, m_pTrampolin->m_Pos.pSector,
                                   int32_t(m_pTrampolin->m_aAngulo));
  m_uEstado = TIRANDOSE;
}

// The board faces where the unit dives: it turns first when the wrapped difference between its
// facing and the board's is 5 degrees or more. The board waits while it has no record.
void AUTirarseDeCabeza::Salta() {
  // Returning leaves the state as it is, so Run tries again on the next tick while the movement
  // still reports CUMPLIDO.
  if (!m_pTrampolin->m_pInfoEspecial) return;
  // The subtraction wraps, so facings on either side of zero compare correctly: board 0x01000000
  // and unit 0xFF000000 differ by 0x02000000, about 2.8 degrees, and the unit jumps without
  // turning.
  const int32_t iDiferencia = int32_t(m_pTrampolin->m_aAngulo - m_pBicho->m_aAngulo);
  constexpr int32_t kCincoGrados = int32_t(0x38E38E4);  // 5 / 360 of a turn
  if (iDiferencia >= kCincoGrados || iDiferencia <= -kCincoGrados) {
    m_pUsuario->Gira(m_pTrampolin->m_aAngulo);
    m_uEstado = GIRANDO;
    return;
  }
  TirateAlAgua();
}

void AUTirarseDeCabeza::Run() {
  LimpiaMarcaImpacto();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  Motor* m = m_pBicho->m_pMotor;
  switch (m_uEstado) {
    case YENDO:
      if (e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      if (m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
        m_pUsuario->CambiaPostura(EL_NORMAL);
        m_uEstado = LEVANTANDOSE;
      } else {
        Salta();
      }
      return;
    case LEVANTANDOSE:
      if (!m_pTrampolin) return Para(PARA_FIN);
      if (e == GestorMovimiento::CUMPLIDO) Salta();
      return;
    case GIRANDO:
      if (e == GestorMovimiento::CUMPLIDO && m_pTrampolin->m_pInfoEspecial) TirateAlAgua();
      return;
    case TIRANDOSE: {
      const int32_t em = m ? m->GetEstadoOrden() : Motor::FALLADO;
      // A finished motor order is not enough: the unit must also be under water for the wait to
      // begin.
      if (em == Motor::CUMPLIDO && m_pBicho->m_eEstadoFisico == FST_BUCEANDO) {
        m_iTicksChapuzon = TICKS_CHAPUZON;
        m_uEstado = ESPERANDO_CHAPUZON;
      } else if (em == Motor::FALLADO || em == Motor::CUMPLIDO) {
        // The motor ended without a dive: nothing will change the unit from here.
        Para(PARA_FIN);
      }
      return;
    }
    case ESPERANDO_CHAPUZON:
      // Counts down before testing: a count of 3 returns on two ticks and goes on at the third.
      if (--m_iTicksChapuzon > 0) return;
      // Tested again because the unit may have left the water during the wait; the mark and the
      // keys are then not set.
      if (m_pBicho->m_eEstadoFisico == FST_BUCEANDO) {
        EmpiezaTeclasBuceo(m_pBicho);
        MarcaBuceo(m_pBicho, true);
        CentraVisorSiSeleccionado(m_pBicho);
      }
      Para(PARA_FIN);
      return;
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUTirarseDeCabeza::Para(int32_t iModo) {
  m_uEstado = INACTIVA;
  m_pTrampolin = nullptr;
  if (!m_pUsuario) return;
  m_pUsuario->ParaMovimiento();
  // On a hit the running sequence is left to the impact handling, which follows Para in
  // CAcUsuario::RecibeMensaje.
  if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
  m_pUsuario->SetActuando(false);
}

void AUTirarseDeCabeza::RellenaInfo(TInfoAliado* pInfo) { PonBitOrden(pInfo, kBitTirarseDeCabeza); }

void AUTirarseDeCabeza::DebugInfo(DebugTraceList* pTraza) {
  static const char* const kNombres[] = {"INACTIVA",    "YENDO_A_TIRARSE_DE_CABEZA", "LEVANTANDOSE_PARA_TIRARSE_DE_CABEZA",
                                         "GIRANDO_PARA_TIRARSE", "TIRANDOSE", "ESPERANDO_CHAPUZON", "DESCONOCIDO"};
  std::string sExtra;
  if (m_uEstado == YENDO && m_pTrampolin) sExtra = std::string("Trampolin: ") + m_pTrampolin->m_szToken + "\n";
  if (m_uEstado == ESPERANDO_CHAPUZON) sExtra = "TiempoChapuzon: " + std::to_string(m_iTicksChapuzon) + "\n";
  EstadoAgua(pTraza, "AU_TIRARSE_DE_CABEZA", kNombres, 7, m_uEstado, sExtra);
}

int32_t AUTirarseDeCabeza::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVA, m_pTrampolin = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pTrampolin, p) != 0) return m_uEstado = INACTIVA, 1;
  c.I32(m_iTicksChapuzon);
  if (!c.Bien() || m_uEstado < INACTIVA || m_uEstado > FRENANDO) {
    m_uEstado = INACTIVA;
    m_pTrampolin = nullptr;
    return 1;
  }
  return 0;
}
