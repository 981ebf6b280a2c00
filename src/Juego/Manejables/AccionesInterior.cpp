/*
 * Walks a unit up to a vehicle, seat or hatch, asks it for admission and acts on the reply. The
 * base class owns the cycle and the state number, and the four derived actions supply target,
 * messages and state numbers through virtual hooks. An order reaches AceptaOrdenEnCurso, which
 * calls Empieza; Run watches the walk and calls Pide; RecibeMensaje catches the reply and calls
 * AlResponder. Entering and leaving end there, while the two seats stay active and pass later
 * orders on to the seat. Para ends an action, and its steps must keep their order, because the
 * hooks need the target before it is cleared.
 */
#include "Juego/Manejables/AccionesInterior.h"

#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AUUsarVehiculo.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/PanelCara.h"
#include "Juego/Mundo/InfoInteriorVehiculo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoInterior = 2;
// Raised in the panel's state word while the vehicle has accepted the request but not yet replied.
constexpr uint32_t kFlagEsperandoInterior = 0x4000;

// Null counts as not dead here, so callers test the pointer themselves.
bool InteriorMuerto(const CBicho* b) { return b && (b->m_uFlagsBicho & FL_BICHO_MUERTO); }

// Tolerates an index outside the table or an empty slot, so a trace can be written for an
// unexpected state number.
const char* Nombre(const char* const* aszNombres, int32_t n, int32_t i) {
  return i >= 0 && i < n && aszNombres[i] ? aszNombres[i] : "DESCONOCIDO";
}

// The vehicle whose interior is the unit's scenario; null when the unit is not inside one.
CBicho* VehiculoExterior(const CBicho* pBicho) {
  if (!g_pMundo || !pBicho) return nullptr;
  CBicho* pVehiculo = nullptr;
  CIteradorContenedor<IBicho*> it;
  // Stops at the first match; the unit itself is skipped.
  for (it.Comienza(g_pMundo->m_lBichos); !it.AlFinal() && !pVehiculo; it.Siguiente()) {
    auto* b = static_cast<CBicho*>(it.Actual());
    // The info type is tested before the cast, because the record has this layout only for
    // vehicles with an interior. The match is by scenario number: a unit in scenario 7 is inside
    // the vehicle whose iEscenario is 7.
    if (b != pBicho && b->m_eTipoInfoEspecial == INFO_ESPECIAL_INTERIOR_VEHICULO && b->m_pInfoEspecial &&
        static_cast<const TInfoInteriorVehiculo*>(b->m_pInfoEspecial)->iEscenario == pBicho->m_iEscenario)
      pVehiculo = b;
  }
  it.Termina();
  return pVehiculo;
}

}  // namespace

// ---- The family's common steps ----

void CAcInteriorVehiculo::LimpiaCampos() {
  // Resets fields without telling the target anything, so a seated unit must pass through AlParar
  // first. It relies on 0 being the idle state of each derived action.
  m_uEstado = 0;
  Objetivo() = nullptr;
  LimpiaPropios();
}

// The fields are reset before the base class reads its node, so the action begins idle with no
// target.
int32_t CAcInteriorVehiculo::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

int32_t CAcInteriorVehiculo::Liga(CBicho* pBicho, CComporUsuario* pUsuario) { return CAcUsuario::Liga(pBicho, pUsuario); }

// Starts or redirects the walk. A null target, a target in another scenario when the action
// demands the same one, or a refused walk stops the action and gives false.
bool CAcInteriorVehiculo::Empieza(CBicho* pObjetivo, bool bCorrer) {
  if (!pObjetivo || (MismoEscenario() && pObjetivo->m_iEscenario != m_pBicho->m_iEscenario)) {
    Para(PARA_FIN);
    return false;
  }
  // Set before the walk is requested; if that is refused, Para clears it again.
  Objetivo() = pObjetivo;
  if (m_pUsuario->VeABicho(pObjetivo, kManejoInterior, bCorrer) != 0) {
    Para(PARA_FIN);
    return false;
  }
  m_pUsuario->SetActuando(true);
  // The walking state is entered only once the walk has been accepted, so a refused first order
  // leaves no movement for Para to stop.
  m_uEstado = EstadoAndando();
  return true;
}

// Sends the request and enters the waiting state, or stops if the target refuses. It runs at the
// end of the walk, or after standing up when the unit arrived crouched.
void CAcInteriorVehiculo::Pide() {
  CBicho* pObjetivo = Objetivo();
  if (!pObjetivo) return Para(PARA_FIN);
  // The record lives on the stack: the target has to write iResultado before RecibeMensaje returns
  // and must not keep the pointer.
  TPeticionInterior peticion;
  peticion.pBicho = m_pBicho;
  pObjetivo->RecibeMensaje(MensajePeticion(), reinterpret_cast<intptr_t>(&peticion));
  if (peticion.iResultado != 0) return Para(PARA_FIN);
  // Set after the request has returned, so the reply has to arrive as a later message;
  // RecibeMensaje acts on it only in this state.
  m_uEstado = EstadoEspera();
}

void CAcInteriorVehiculo::Run() {
  CAcUsuario::Run();
  // Read once for the whole tick, after the base class has run.
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  if (m_uEstado == EstadoAndando()) {
    if (!Objetivo() || e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
    // Neither failed nor finished: the walk goes on and is looked at again next tick.
    if (e != GestorMovimiento::CUMPLIDO) return;
    // A crouched unit stands up before asking. The return matters: e still holds the CUMPLIDO of
    // the walk, and falling through would take it for the end of standing up and send the request
    // in the same tick.
    if (m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
      m_pUsuario->CambiaPostura(EL_NORMAL);
      m_uEstado = LEVANTANDOSE;
      return;
    }
    return Pide();
  }
  // A target that is gone or dead sends no reply.
  if (m_uEstado == EstadoEspera() && (!Objetivo() || InteriorMuerto(Objetivo()))) return Para(PARA_FIN);
  // A target that died meanwhile is not asked; the action waits to be stopped.
  if (m_uEstado == LEVANTANDOSE && e == GestorMovimiento::CUMPLIDO && Objetivo() && !InteriorMuerto(Objetivo())) Pide();
}

// Acts on the reply only while waiting for it. A late reply, for instance after a stop, changes
// nothing but is still reported as handled. The base class sees the message in both cases.
bool CAcInteriorVehiculo::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // Worked out before AlResponder, which may stop the action and change the state.
  const bool bRespuesta = iMensaje == MensajeRespuesta() && m_uEstado == EstadoEspera();
  if (bRespuesta) AlResponder();
  return CAcUsuario::RecibeMensaje(iMensaje, iParam) || iMensaje == MensajeRespuesta();
}

// Stops the action the same way whatever the mode. The order is fixed: AlParar reads the state,
// the target and the seated mark, all of which LimpiaCampos then wipes.
void CAcInteriorVehiculo::Para(int32_t /*iModo*/) {
  if (!m_pUsuario) return;
  // Only a walk in progress is halted; in the other states the movement is left alone.
  if (m_uEstado == EstadoAndando()) m_pUsuario->ParaMovimiento();
  AlParar();
  LimpiaCampos();
  // Undoes the SetActuando(true) of Empieza.
  m_pUsuario->SetActuando(false);
}

void CAcInteriorVehiculo::InteriorExterior() {
  // Stays the unit itself when the viewer already shows its scenario or when no vehicle is found
  // around it.
  CBicho* pVer = m_pBicho;
  if (!EsEscenarioDelVisorBicho(m_pBicho))
    if (CBicho* pFuera = VehiculoExterior(m_pBicho)) pVer = pFuera;
  CentraVisorEnBicho(pVer, -1);
}

void CAcInteriorVehiculo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[160];
  std::snprintf(sz, sizeof sz, "%s: %s %s", "Estado", NombreEstado(m_uEstado), "");
  std::string s = sz;
  CBicho* pObjetivo = Objetivo();
  // Some actions name their target only while active; the others name it whenever they have one.
  if (pObjetivo && (!ObjetivoSoloActiva() || m_uEstado != 0)) {
    // The format comes from the derived class and must hold exactly one %s, as the token is the
    // sole argument.
    std::snprintf(sz, sizeof sz, FormatoObjetivo(), pObjetivo->m_szToken);
    s += sz;
  }
  pTraza->AddEntry("AcUsuario: ", Titulo(), s.c_str());
}

// Saves or loads through one path and gives 0 on success, 1 on failure. The fields keep the same
// order in both directions: state, target, then the derived class's own.
int32_t CAcInteriorVehiculo::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  // An action that was not initialised has nothing of its own in the stream.
  if (!m_bInicializado) return 0;
  // The two helpers give non-zero on failure but GrabaCargaPropios gives true on success, hence
  // its negation. The chain stops at the first failure.
  const bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaBicho(bGraba, &Objetivo(), p) ||
                    !GrabaCargaPropios(bGraba, p);
  // The state is checked on loading only. The driver's seat, for example, takes 0 to 3 and 5 but
  // rejects 4, and a rejected block leaves the action idle.
  if (bMal || (!bGraba && !EstadoValido(m_uEstado))) {
    LimpiaCampos();
    return 1;
  }
  return 0;
}

// ---- Interior ----

int32_t AUUsarInteriorVehiculo::MensajePeticion() const { return MSG_QUIERO_ENTRAR; }
int32_t AUUsarInteriorVehiculo::MensajeRespuesta() const { return MSG_YA_HAS_ENTRADO; }

// The table follows the enum's values, and the count passed below has to grow with it.
const char* AUUsarInteriorVehiculo::NombreEstado(int32_t i) const {
  static const char* const k[] = {"ST_INACTIVA", "ST_ENTRANDO_EN_VEHICULO", "ST_YENDO_A_MONTAR", "ST_LEVANTANDOSE",
                                  "ST_FRENANDO"};
  return Nombre(k, 5, i);
}

bool AUUsarInteriorVehiculo::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_MONTA_INTERIOR_VEHICULO:
      // While the vehicle is handling the request a repeated order is accepted but ignored, so the
      // unit does not start walking again.
      if (pOrden->u.pBicho && m_uEstado != ST_ENTRANDO_EN_VEHICULO)
        Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
      return true;
    case V_DEJA_DE_IR:
      // Only a walk can be called off; in other states the order is swallowed.
      if (m_uEstado != ST_YENDO_A_MONTAR) return true;
      // A unit that is not in its normal posture stops dead. An upright one brakes first, and Run
      // ends the action when the braking is done.
      if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) return Para(PARA_FIN), true;
      m_uEstado = ST_FRENANDO;
      m_pUsuario->FrenaMovimiento();
      return true;
    default:
      return false;
  }
}

// Handles the braking state, which the base cycle does not know, and leaves the rest to it.
void AUUsarInteriorVehiculo::Run() {
  if (m_uEstado == ST_FRENANDO) {
    CAcUsuario::Run();
    if (m_pUsuario->GetEstadoMovimiento() == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
    return;
  }
  CAcInteriorVehiculo::Run();
}

// The unit is now inside, so the action has finished its work.
void AUUsarInteriorVehiculo::AlResponder() {
  CentraVisorSiSeleccionado(m_pBicho);
  Para(PARA_FIN);
}

void AUUsarInteriorVehiculo::RellenaInfo(TInfoAliado* pInfo) {
  PonBitOrden(pInfo, 64 + 3);  // FU_MONTA
  if (m_uEstado == ST_ENTRANDO_EN_VEHICULO) pInfo->m_uEstado |= kFlagEsperandoInterior;
}

// ---- Driver seat ----

int32_t AUUsarAsientoConductor::MensajePeticion() const { return MSG_ME_QUIERO_SENTAR; }
int32_t AUUsarAsientoConductor::MensajeRespuesta() const { return MSG_YA_ESTAS_SENTADO; }

// Slot 4 has no value in the enum; it keeps ST_CONDUCIENDO at index 5.
const char* AUUsarAsientoConductor::NombreEstado(int32_t i) const {
  static const char* const k[] = {"ST_INACTIVO", "ST_YENDO_HASTA_ASIENTO", "ST_SENTANDOSE",
                                  "ST_LEVANTANDOSE_PARA_SENTARSE", "ST_FRENANDO", "ST_CONDUCIENDO"};
  return Nombre(k, 6, i);
}

// Passes a message on to the seat, and drops it when there is none.
void AUUsarAsientoConductor::Piloto(int32_t iMensaje, intptr_t iParam) {
  if (m_pAsiento) m_pAsiento->RecibeMensaje(iMensaje, iParam);
}

// The driving itself follows the order on every peer; only the panel's mark is local: an order
// marks the member's panel, current or not, a start or stop of the action's own only the current.
void AUUsarAsientoConductor::EmpiezaTeclado(bool bPanelActual) {
  (bPanelActual ? MarcaConduccionTecladoSiActual : MarcaConduccionTeclado)(m_pBicho, true);
  Piloto(MSG_PILOTO_BEG_CONTROL, 0);
  m_bControlTeclado = 1;
}

void AUUsarAsientoConductor::TerminaTeclado(bool bPanelActual) {
  (bPanelActual ? MarcaConduccionTecladoSiActual : MarcaConduccionTeclado)(m_pBicho, false);
  m_bControlTeclado = 0;
  Piloto(MSG_PILOTO_END_CONTROL, 0);
}

bool AUUsarAsientoConductor::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  // Driving orders need both the mark and the state; without them they are accepted and have no
  // effect.
  const bool bSentado = m_bSentado && m_uEstado == ST_CONDUCIENDO;
  switch (pOrden->eVerbo) {
    case V_SIENTATE_EN_CONDUCTOR: {
      // The order works as a toggle: given to a unit already seated, it makes it leave the seat.
      if (m_bSentado) return Para(PARA_FIN), true;
      // Carried by the order, so that every peer starts driving by keys alike.
      const uint8_t bTeclado = pOrden->u.bichoValor.iValor != 0 ? 1 : 0;
      if (Empieza(static_cast<CBicho*>(pOrden->u.bichoValor.pBicho), pOrden->iSubtipo == 1))
        m_bTecladoAlSentar = bTeclado;
      return true;
    }
    case V_CONDUCE_A_PUNTO: {
      if (!bSentado) return true;
      // The seat reads the run flag; the speed kind is the vehicles'.
      TDestinoPiloto d;
      // A local record handed over by address, valid only during the call.
      d.vDestino = pOrden->u.pos.vPos;
      d.bCorriendo = pOrden->iSubtipo == 1 ? 1 : 0;
      Piloto(MSG_PILOTO_GOTO, reinterpret_cast<intptr_t>(&d));
      return true;
    }
    case V_DEJA_DE_CONDUCIR:
      if (!bSentado) return true;
      // Sent before Para, which tells the seat it is being left and then forgets it.
      Piloto(MSG_PILOTO_PARA, 0);
      Para(PARA_FIN);
      return true;
    case V_EMPIEZA_CONTROL_POR_TECLADO:
      if (bSentado && !m_bControlTeclado) EmpiezaTeclado(false);
      return true;
    case V_TERMINA_CONTROL_POR_TECLADO:
      if (bSentado && m_bControlTeclado) TerminaTeclado(false);
      return true;
    case V_CONDUCE_SEGUN_TECLADO: {
      if (!bSentado || !m_bControlTeclado) return true;
      uint8_t aTeclas[7];
      AUUsarVehiculo::TeclasPiloto(pOrden->u.aBytes, aTeclas);
      Piloto(MSG_PILOTO_INFO_CONTROL, reinterpret_cast<intptr_t>(aTeclas));
      return true;
    }
    case V_INTERIOR_EXTERIOR_VEHICULO:
      InteriorExterior();
      return true;
    default:
      return false;
  }
}

// The action stays active from here on, until Para. The state is set first, and keyboard control
// starts only if the sitting order asked for it.
void AUUsarAsientoConductor::AlResponder() {
  m_uEstado = ST_CONDUCIENDO;
  m_bSentado = 1;
  if (!m_bTecladoAlSentar) return;
  EmpiezaTeclado(true);
  CentraVisorSiSeleccionado(m_pBicho);
}

// Does nothing for a unit that never got to sit, so the seat is told it is free only if it was
// taken. The seat pointer is still set here, which TerminaTeclado needs for its own message.
void AUUsarAsientoConductor::AlParar() {
  if (m_uEstado != ST_CONDUCIENDO || !m_bSentado) return;
  Piloto(MSG_DEJO_EL_ASIENTO, 0);
  m_bSentado = 0;
  if (m_bControlTeclado) TerminaTeclado(true);
}

void AUUsarAsientoConductor::RellenaInfo(TInfoAliado* pInfo) {
  // The seat is not offered while the unit is taking it or already in it.
  if (m_uEstado == ST_SENTANDOSE || m_uEstado == ST_CONDUCIENDO)
    QuitaBitOrden(pInfo, BIT_ASIENTO);
  else
    PonBitOrden(pInfo, BIT_ASIENTO);
}

bool AUUsarAsientoConductor::GrabaCargaPropios(bool bGraba, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  c.Byte(m_bControlTeclado), c.Byte(m_bSentado);
  return c.Bien();
}

// ---- Gunner seat ----

int32_t AUUsarAsientoArtillero::MensajePeticion() const { return MSG_ME_QUIERO_SENTAR; }
int32_t AUUsarAsientoArtillero::MensajeRespuesta() const { return MSG_YA_ESTAS_SENTADO; }

const char* AUUsarAsientoArtillero::NombreEstado(int32_t i) const {
  static const char* const k[] = {"ST_INACTIVO", "ST_YENDO_HASTA_ASIENTO", "ST_SENTANDOSE",
                                  "ST_LEVANTANDOSE_PARA_SENTARSE", "ST_FRENANDO", "ST_PREPARADO"};
  return Nombre(k, 6, i);
}

bool AUUsarAsientoArtillero::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_SIENTATE_EN_ARTILLERO:
      if (m_bSentado) return Para(PARA_FIN), true;
      Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
      return true;
    case V_VEHICULO_DISPARA_BICHO:
      if (m_uEstado == ST_PREPARADO && m_pAsiento && pOrden->u.pBicho)
        m_pAsiento->RecibeMensaje(MSG_PILOTO_DISPARA_BICHO, reinterpret_cast<intptr_t>(pOrden->u.pBicho));
      return true;
    case V_VEHICULO_DISPARA_POSICION: {
      if (m_uEstado != ST_PREPARADO || !m_pAsiento) return true;
      // Copied because the order is const and the message carries a plain address; the copy lasts
      // for the call.
      TDescriptorPos pos = pOrden->u.pos;
      m_pAsiento->RecibeMensaje(MSG_PILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&pos));
      return true;
    }
    case V_SAL_DE_ASIENTO_ARTILLERO:
      // Works in any state, so it also calls off a walk towards the seat.
      Para(PARA_FIN);
      return true;
    case V_INTERIOR_EXTERIOR_VEHICULO:
      InteriorExterior();
      return true;
    default:
      return false;
  }
}

void AUUsarAsientoArtillero::AlResponder() {
  m_uEstado = ST_PREPARADO;
  m_bSentado = 1;
  CentraVisorSiSeleccionado(m_pBicho);
}

// Tells the seat it is free, but only if the unit had really sat down.
void AUUsarAsientoArtillero::AlParar() {
  if (m_uEstado != ST_PREPARADO || !m_bSentado) return;
  if (m_pAsiento) m_pAsiento->RecibeMensaje(MSG_DEJO_EL_ASIENTO, 0);
  m_bSentado = 0;
}

void AUUsarAsientoArtillero::RellenaInfo(TInfoAliado* pInfo) {
  if (m_uEstado == ST_SENTANDOSE || m_uEstado == ST_PREPARADO)
    QuitaBitOrden(pInfo, BIT_ASIENTO);
  else
    PonBitOrden(pInfo, BIT_ASIENTO);
}

bool AUUsarAsientoArtillero::GrabaCargaPropios(bool bGraba, CStreamGrabacarga* p) {
  // The helper gives 0 on success and this hook gives true, hence the comparison.
  return GrabaCargaCampo(p, bGraba, &m_bSentado, 1) == 0;
}

// ---- Hatch ----

int32_t AUUsarEscotilla::MensajePeticion() const { return MSG_QUIERO_SALIR_POR_ESCOTILLA; }
int32_t AUUsarEscotilla::MensajeRespuesta() const { return MSG_YA_HAS_SALIDO_POR_ESCOTILLA; }

const char* AUUsarEscotilla::NombreEstado(int32_t i) const {
  static const char* const k[] = {"ST_INACTIVO", "ST_YENDO_HASTA_ESCOTILLA", "ST_SALIENDO",
                                  "ST_LEVANTANDOSE_PARA_SALIR", "ST_FRENANDO"};
  return Nombre(k, 5, i);
}

bool AUUsarEscotilla::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  // Any verb other than leaving by the hatch is refused, so this action takes no orders for
  // stopping midway.
  if (!pOrden || pOrden->eVerbo != V_SAL_POR_ESCOTILLA) return false;
  Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
  return true;
}

// No farewell message is needed: the hatch keeps no occupant on this side, and the default AlParar
// is empty.
void AUUsarEscotilla::AlResponder() { Para(PARA_FIN); }

void AUUsarEscotilla::RellenaInfo(TInfoAliado* pInfo) {
  if (m_uEstado == ST_SALIENDO)
    QuitaBitOrden(pInfo, BIT_ESCOTILLA);
  else
    PonBitOrden(pInfo, BIT_ESCOTILLA);
}
