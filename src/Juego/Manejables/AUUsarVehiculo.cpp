/*
 * Walks a unit to a vehicle, puts it in the cabin and passes orders on as pilot messages until it
 * gets off. Monta starts the walk, Run takes over when the movement ends, Embarca enters the
 * cabin, and Baja begins the exit that Run then waits for. Driving orders need both the driver's
 * seat and a vehicle, and go out through Piloto. Keyboard control is a flag laid over the state,
 * so whatever ends the ride has to end it while the vehicle pointer is still set. Suit changes are
 * handled in any state.
 */
#include "Juego/Manejables/AUUsarVehiculo.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/PanelCara.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/InfoTraje.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoMontar = 0;
constexpr uint32_t kFlagTeclado = 0x20, kFlagVolante = 0x40, kFlagSaliendo = 0x4000;
constexpr int32_t kSalidaVehiculoAgachado = 0, kSalidaVehiculoAndando = 1, kSalidaVehiculoNadando = 2;

// A vehicle that is still dying already counts as dead; a null pointer does not.
bool VehiculoMuerto(const CBicho* b) { return b && (b->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)); }

}  // namespace

// Sends no messages, so it cannot stand in for Para during a ride: the pilot would not be told
// that key control had ended.
void AUUsarVehiculo::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_bControlTeclado = m_bChocoConVehiculo = m_bSalioAlAgua = m_bTecladoAlMontar = 0;
  m_pVehiculo = m_pTraje = nullptr;
}

int32_t AUUsarVehiculo::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

void AUUsarVehiculo::Limpia() {
  if (m_bInicializado) m_pVehiculo = nullptr;
  CAcUsuario::Limpia();
}

bool AUUsarVehiculo::Conductor() const {
  return m_pBicho->m_pUsoHabitaculo && m_pBicho->m_pUsoHabitaculo->m_bConduciendo;
}

void AUUsarVehiculo::Piloto(int32_t iMensaje, intptr_t iParam) {
  if (m_pVehiculo) m_pVehiculo->RecibeMensaje(iMensaje, iParam);
}

// ---- Orders ----

bool AUUsarVehiculo::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  const bool bConductor = Conductor() && m_pVehiculo;
  switch (pOrden->eVerbo) {
    case V_DEJA_DE_IR:
      if (m_uEstado != YENDO_A_MONTAR) return true;
      // Braking is used only in the normal logical state; in any other the walk is dropped at
      // once. A unit with no m_pGEL takes the braking path.
      if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() != EL_NORMAL) return Para(PARA_FIN), true;
      m_uEstado = FRENANDO;
      m_pUsuario->FrenaMovimiento();
      return true;
    case V_MONTA_VEHICULO:
      Monta(*pOrden);
      return true;
    case V_CONDUCE_A_PUNTO: {
      // Orders that do not fit the present state are still reported as handled, so a true result
      // does not mean that the vehicle got a message.
      if (!bConductor || m_uEstado != A_BORDO) return true;
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      // A vehicle reads the speed kind; the run flag is the seats'.
      TDestinoPiloto d;
      d.vDestino = pOrden->u.pos.vPos;
      d.iTipoVelocidad = pOrden->iSubtipo == 1 ? TDestinoPiloto::VEL_RAPIDA : TDestinoPiloto::VEL_NORMAL;
      // d lives on the stack and only its address is sent, so a receiver must read it during the
      // call and not keep the pointer. The same goes for the key array further down.
      Piloto(MSG_PILOTO_GOTO, reinterpret_cast<intptr_t>(&d));
      return true;
    }
    case V_DEJA_DE_CONDUCIR:
      if (!bConductor || m_uEstado != A_BORDO) return true;
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Piloto(MSG_PILOTO_PARA, 0);
      return true;
    case V_SAL_DE_VEHICULO:
      if (m_uEstado == A_BORDO && m_pVehiculo) Baja();
      return true;
    case V_EMPIEZA_CONTROL_POR_TECLADO:
      if (bConductor && !m_bControlTeclado) EmpiezaTeclado(false);
      return true;
    case V_TERMINA_CONTROL_POR_TECLADO:
      if (bConductor && m_bControlTeclado) TerminaTeclado(false);
      return true;
    case V_VEHICULO_DISPARA_BICHO:
      if (bConductor && pOrden->u.pBicho) Piloto(MSG_PILOTO_DISPARA_BICHO, reinterpret_cast<intptr_t>(pOrden->u.pBicho));
      return true;
    case V_VEHICULO_DISPARA_POSICION: {
      if (!bConductor || !pOrden->u.pos.pSector) return true;
      TDescriptorPos pos = pOrden->u.pos;
      Piloto(MSG_PILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&pos));
      return true;
    }
    case V_CONDUCE_SEGUN_TECLADO: {
      // Keys count only between the start and the end of keyboard control; a key order arriving
      // outside it is dropped.
      if (!bConductor || !m_bControlTeclado) return true;
      uint8_t aTeclas[7];
      TeclasPiloto(pOrden->u.aBytes, aTeclas);
      Piloto(MSG_PILOTO_INFO_CONTROL, reinterpret_cast<intptr_t>(aTeclas));
      return true;
    }
    case V_PONTE_TRAJENIEVE: PonteTraje(TInfoTraje::NIEVE, 0); return true;
    case V_PONTE_TRAJE_BUZO: PonteTraje(TInfoTraje::BUZO, 0); return true;
    case V_PONTE_VESTIDOTAMSIRA: PonteTraje(TInfoTraje::VESTIDO_TAMSIRA, 0); return true;
    case V_USA_DISFRAZ_SOLDADO:
    case V_USA_DISFRAZ_PATRULLERO: PonteTraje(TInfoTraje::UNIFORME, 1); return true;
    case V_USA_DISFRAZ_CABO: PonteTraje(TInfoTraje::UNIFORME, 2); return true;
    case V_USA_DISFRAZ_OFICIAL: PonteTraje(TInfoTraje::UNIFORME, 3); return true;
    case V_QUITAR_TRAJE:
      if (m_pUsuario->GetTraje()) m_pUsuario->CambiaTraje(nullptr);
      return true;
    default:
      return false;
  }
}

void AUUsarVehiculo::TeclasPiloto(const uint8_t* k, uint8_t (&aTeclas)[7]) {
  // Order bytes 10, 11, 12, 13, 14, 15, 16, 17 become 11, 10, 12, 13, 0, 14, 17: the first two
  // swap, slot 4 is fixed at zero, and bytes 5 and 6 are not passed on.
  const uint8_t aOrden[7] = {k[1], k[0], k[2], k[3], 0, k[4], k[7]};
  for (int32_t i = 0; i < 7; ++i) aTeclas[i] = aOrden[i];
}

void AUUsarVehiculo::Monta(const TOrdenUsuario& orden) {
  auto* pVehiculo = static_cast<CBicho*>(orden.u.bichoValor.pBicho);
  if (!pVehiculo || !pVehiculo->m_pHabitaculo || !m_pBicho->m_pUsoHabitaculo || m_uEstado == A_BORDO) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    return Para(PARA_FIN);
  }
  // Set before the walk starts, because RecibeMensaje compares each collision against this
  // pointer.
  m_pVehiculo = pVehiculo;
  // Carried by the order, so that every peer starts driving by keys alike.
  m_bTecladoAlMontar = orden.u.bichoValor.iValor != 0 ? 1 : 0;
  if (m_pUsuario->VeABicho(pVehiculo, kManejoMontar, orden.iSubtipo == 1) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    return Para(PARA_FIN);
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_uEstado = YENDO_A_MONTAR;
}

// The driving itself follows the order on every peer; only the panel's mark is local: an order
// marks the member's panel, current or not, a start or stop of the action's own only the current.
void AUUsarVehiculo::EmpiezaTeclado(bool bPanelActual) {
  (bPanelActual ? MarcaConduccionTecladoSiActual : MarcaConduccionTeclado)(m_pBicho, true);
  Piloto(MSG_PILOTO_BEG_CONTROL, 0);
  m_bControlTeclado = 1;
}

void AUUsarVehiculo::TerminaTeclado(bool bPanelActual) {
  (bPanelActual ? MarcaConduccionTecladoSiActual : MarcaConduccionTeclado)(m_pBicho, false);
  // Cleared before the message goes out, so a Para reached from inside the pilot's handler would
  // not end the control a second time.
  m_bControlTeclado = 0;
  Piloto(MSG_PILOTO_END_CONTROL, 0);
}

void AUUsarVehiculo::Embarca() {
  // Entering comes first, so that Conductor below is asked about the seat this call has given the
  // unit.
  if (!m_pBicho->m_pUsoHabitaculo || !m_pBicho->m_pUsoHabitaculo->Entra(m_pVehiculo)) return Para(PARA_FIN);
  // Key control at boarding needs three things: the driver's seat, a cabin whose flags include
  // 0x400, and the request carried by the boarding order.
  if (Conductor() && m_pVehiculo->m_pHabitaculo && (m_pVehiculo->m_pHabitaculo->GetFlags() & FLAG_HABITACULO_TECLADO) &&
      m_bTecladoAlMontar)
    EmpiezaTeclado(true);
  m_pUsuario->ParaMovimiento();
  m_uEstado = A_BORDO;
}

// Callers must have tested m_pVehiculo. The ground is judged from the vehicle's sector, and water
// wins over posture: over water a unit that prefers crouching still takes exit 2, on land it takes
// exit 0, and any other unit on land takes exit 1.
void AUUsarVehiculo::Baja() {
  if (Conductor()) Piloto(MSG_PILOTO_PARA, 0);
  const CSector* s = m_pVehiculo->m_Pos.pSector;
  const bool bAgua = s && s->EsAgua();
  const int32_t iSalida = bAgua ? kSalidaVehiculoNadando
                                : (m_pBicho->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO) ? kSalidaVehiculoAgachado : kSalidaVehiculoAndando;
  // A refused exit leaves the unit in A_BORDO with its key control intact, so the order can be
  // given again, though a driver's vehicle has already been sent the stop message.
  if (!m_pBicho->m_pUsoHabitaculo || !m_pBicho->m_pUsoHabitaculo->Salir(iSalida)) {
    GLOG("ERR: El bicho %s no pudo salir del veh\xED" "culo %s\n", m_pBicho->m_szToken, m_pVehiculo->m_szToken);
    return;
  }
  if (m_bControlTeclado) TerminaTeclado(true);
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
  m_uEstado = SALIENDO;
  // The motor is switched to swimming only when Run sees the unit outside; this flag carries the
  // need for it over the ticks in between.
  if (bAgua) m_bSalioAlAgua = 1;
}

void AUUsarVehiculo::PonteTraje(int32_t eTipo, int32_t eRango) {
  CContenedor* c = m_pBicho->m_pContenedor;
  if (!c) return;
  // Takes the first carried suit that matches both type and rank. With no match the present suit
  // stays on, since it is removed only once a match is found.
  for (auto* n = c->GetLista().Primero(); n; n = c->GetLista().Siguiente(n)) {
    CBicho* o = n->m_Elemento ? n->m_Elemento->pBicho : nullptr;
    const auto* t = o && o->m_eTipoInfoEspecial == INFO_ESPECIAL_TRAJE ? static_cast<const TInfoTraje*>(o->m_pInfoEspecial)
                                                                        : nullptr;
    if (!t || t->eTipo != eTipo || t->eRango != eRango) continue;
    m_pTraje = o;
    if (m_pUsuario->GetTraje()) m_pUsuario->CambiaTraje(nullptr);
    m_pUsuario->CambiaTraje(o);
    return;
  }
}

bool AUUsarVehiculo::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_COLISION_DINAMICA) return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  // The collision detector's record names the unit touched first.
  const auto* pChoque = reinterpret_cast<const TChoque*>(iParam);
  // Recomputed at every collision, so touching something else after the vehicle clears it.
  m_bChocoConVehiculo = m_pVehiculo && pChoque && pChoque->m_pBicho == m_pVehiculo ? 1 : 0;
  return true;
}

// ---- Per tick ----

void AUUsarVehiculo::Run() {
  LimpiaMarcaImpacto();
  if (m_pVehiculo && VehiculoMuerto(m_pVehiculo)) return Para(PARA_FIN);
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_MONTAR:
      if (!m_pVehiculo) return Para(PARA_FIN);
      // A walk that fails after touching the vehicle counts as an arrival, since the unit then
      // already stands against it.
      if (e == GestorMovimiento::CUMPLIDO || (e == GestorMovimiento::FALLADO && m_bChocoConVehiculo)) {
        if (m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
          m_pUsuario->CambiaPostura(EL_NORMAL);
          m_uEstado = LEVANTANDOSE;
        } else {
          Embarca();
        }
      } else if (e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case LEVANTANDOSE:
      if (e == GestorMovimiento::CUMPLIDO && m_pVehiculo && !VehiculoMuerto(m_pVehiculo)) Embarca();
      return;
    case SALIENDO:
      // The cabin use still holds the unit while m_iDentro is 1, so the exit is not over.
      if (m_pBicho->m_pUsoHabitaculo && m_pBicho->m_pUsoHabitaculo->m_iDentro == 1) return;
      if (m_bSalioAlAgua) {
        m_bSalioAlAgua = 0;
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetModoNadar();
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

void AUUsarVehiculo::Para(int32_t /*iModo*/) {
  if (!m_pUsuario) return;
  if (m_uEstado == YENDO_A_MONTAR) m_pUsuario->ParaMovimiento();
  // Must run before m_pVehiculo is cleared: Piloto would drop the end message on a null vehicle.
  if (m_bControlTeclado) TerminaTeclado(true);
  m_uEstado = INACTIVA;
  m_pVehiculo = nullptr;
  m_pUsuario->SetActuando(false);
  m_bChocoConVehiculo = 0;
}

// ---- Interface, panel and saved form ----

void AUUsarVehiculo::RellenaInfo(TInfoAliado* pInfo) {
  // The four low bits of m_uVehiculos map to order bits 64 to 67: a value of 5 sets 64 and 66.
  for (int32_t i = 0; i < 4; ++i)
    if (m_pBicho->m_uVehiculos & (1u << i)) PonBitOrden(pInfo, 64 + i);
  if (m_uEstado == A_BORDO) pInfo->m_uEstado |= m_bControlTeclado ? kFlagTeclado : kFlagVolante;
  if (m_uEstado == SALIENDO) pInfo->m_uEstado |= kFlagSaliendo;
}

void AUUsarVehiculo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static const char* const kNombres[] = {"INACTIVA", "YENDO_A_MONTAR", "A_BORDO", "DESCONOCIDO",
                                         "LEVANTANDOSE_PARA_USAR_VEHICULO", "DESCONOCIDO", "FRENANDO"};
  std::string s = "Estado: ";
  s += m_uEstado >= 0 && m_uEstado <= FRENANDO ? kNombres[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  if (m_uEstado != INACTIVA && m_pVehiculo) s += std::string("Vehiculo: ") + m_pVehiculo->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_USAR_VEHICULO", s.c_str());
}

int32_t AUUsarVehiculo::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  for (uint8_t* b : {&m_bControlTeclado, &m_bChocoConVehiculo, &m_bSalioAlAgua}) c.Byte(*b);
  // State 3 is a gap in the enum, so a loaded 3 is refused like a value out of range. Each of
  // these failures empties the fields.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pVehiculo, p) != 0 || GrabaCargaBicho(bGraba, &m_pTraje, p) != 0 ||
      m_uEstado < INACTIVA || m_uEstado > FRENANDO || m_uEstado == 3)
    return LimpiaCampos(), 1;
  return 0;
}
