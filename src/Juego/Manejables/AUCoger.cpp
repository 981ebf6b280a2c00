/*
 * Carries out one pick-up as a state machine: an order names the object, Run moves the state on,
 * and Toma puts the object into the inventory. The usual path is walk, turn, grab; a ladder that
 * must roll up adds a wait for its message. m_bCogido records that the object has changed hands,
 * so it is not taken twice and no longer has to pass ObjetoValido. Run ends a pick-up through
 * Para, which may itself complete the taking, so the state is cleared only after that.
 */
#include "Juego/Manejables/AUCoger.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoCoger = 6;
constexpr float kAnguloEncarado = 2.0f;
constexpr int32_t kTipoEscalaEnrollable = 70;
constexpr int32_t kTipoMochila = 82;
constexpr int32_t kTipoCajaGranadas = 63;
constexpr uint8_t kListasSele = 1, kListasSeleChoc = 9;

// A rope ladder lying unrolled is rolled up before it is taken; a rolled one is taken as it is.
bool EscalaDesenrollada(const CBicho* o) {
  // A null object or one of another type gives false without the ladder data being looked up.
  const TInfoEscala* i = o && o->m_eTipoInfoEspecial == kTipoEscalaEnrollable ? InfoEscalaDe(o) : nullptr;
  return i && i->bDesenrollada;
}

// The unit an explosive taken off a trap names: the trap (or bomb) it hangs in, told to let the
// explosive go. A grenade's record is only that unit.
IBicho* UnidadDeExplosivo(const CBicho* o) {
  // A grenade's m_pInfoEspecial points to a cell holding the unit's pointer, hence the double
  // indirection. A missing record gives null, and Toma then sends no message.
  if (o->m_eTipoInfoEspecial == INFO_ESPECIAL_GRANADA)
    return o->m_pInfoEspecial ? *static_cast<CBicho* const*>(o->m_pInfoEspecial) : nullptr;
  const TInfoExplosivo* i = InfoExplosivoDe(o);
  return i ? i->pAsociado : nullptr;
}

}  // namespace

// m_uClasesCogibles is left alone: it is set up by Init and must outlast the single pick-up, since
// Para calls this too.
void AUCoger::LimpiaEstado() {
  m_uEstado = INACTIVA;
  m_iFramesRestantes = 0;
  m_bSecuenciaLanzada = m_bEscalaEnrollada = m_bCogido = 0;
  m_pObjeto = nullptr;
}

int32_t AUCoger::Init(const CMsb* pNodo) {
  LimpiaEstado();
  m_uClasesCogibles = 0;
  const int32_t r = CAcUsuario::Init(pNodo);
  // The classes are granted only when the base Init succeeds; after a failure the mask stays 0 and
  // RellenaInfo adds no class.
  if (r == 0) m_uClasesCogibles |= CLASES_COGIBLES;
  return r;
}

int32_t AUCoger::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  LimpiaEstado();
  return CAcUsuario::Liga(pBicho, pUsuario);
}

// The order of the tests matters. A taken object passes even with a null pointer, which Toma
// leaves after merging a clip. A backpack, or an object already inside this unit, passes before
// the tests for death and room. Anything else must be neither dead nor dying, lie in no container
// and fit in the inventory.
bool AUCoger::ObjetoValido() const {
  const CBicho* o = m_pObjeto;
  if (m_bCogido) return true;
  if (!o) return false;
  if (o->m_eTipoInfoEspecial == kTipoMochila || o->m_pContenidoEn == m_pBicho) return true;
  return !(o->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) && !o->m_pContenidoEn &&
         m_pBicho->CabeEnInventario(o);
}

bool AUCoger::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  if (pOrden->eVerbo == V_COGE_BICHO) {
    Coge(*pOrden);
    return true;
  }
  if (pOrden->eVerbo == V_DEJA_DE_IR) {
    // Only the walk can be called off: in the other states the order counts as handled but changes
    // nothing.
    if (m_uEstado != YENDO_A_COGER) return true;
    // Outside the normal logical state the action ends at once; otherwise the unit brakes and Run
    // waits in FRENANDO for the movement to finish.
    if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) {
      Para(PARA_FIN);
      return true;
    }
    m_pUsuario->FrenaMovimiento();
    m_uEstado = FRENANDO;
    return true;
  }
  return false;
}

void AUCoger::Coge(const TOrdenUsuario& orden) {
  auto* pObjeto = static_cast<CBicho*>(orden.u.pBicho);
  // Repeating the order for the object being grabbed is ignored, so the animation does not start
  // again. An order for a different object goes on and replaces the target.
  if (!pObjeto || (pObjeto == m_pObjeto && m_uEstado == COGIENDO_BICHO)) return;
  if (m_bSecuenciaLanzada) m_pUsuario->ParaSecuencia(), m_bSecuenciaLanzada = 0;
  m_pUsuario->SetActuando(true);
  m_pObjeto = pObjeto;
  // Must be cleared before ObjetoValido, which accepts any object while this flag is set.
  m_bCogido = 0;
  if (!ObjetoValido()) {
    Para(PARA_FIN);
    return;
  }
  // With m_pVentanaMirada set, both the walk and the turn are skipped.
  if (m_pBicho->m_pVentanaMirada) {
    EmpiezaACoger();
    return;
  }
  // Zero means the walk has started; any other result ends the action with a refusal sound.
  if (m_pUsuario->VeABicho(pObjeto, kManejoCoger, orden.iSubtipo == 1) == 0) {
    m_uEstado = YENDO_A_COGER;
    TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  } else {
    Para(PARA_FIN);
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
  }
}

// Facing the object: an unrolled rope ladder is rolled up first, anything else is grabbed.
void AUCoger::EmpiezaACoger() {
  // The ladder's answer only sets m_bEscalaEnrollada in RecibeMensaje, and a later Run starts the
  // grab. So it does no harm if the answer arrives before the state is set here.
  if (EscalaDesenrollada(m_pObjeto)) {
    m_pObjeto->RecibeMensaje(MSG_ENROLLATE, reinterpret_cast<intptr_t>(m_pBicho));
    m_uEstado = ESPERANDO_ESCALA;
    return;
  }
  Agarra();
}

void AUCoger::Encara() {
  // A unit already facing the object skips the turn and starts in this same call.
  if (EstaEnAnguloDeVision(m_pBicho, m_pObjeto, kAnguloEncarado)) {
    EmpiezaACoger();
    return;
  }
  m_pUsuario->GiraHaciaPos(m_pObjeto->m_Pos.vPos);
  m_uEstado = ENCARANDO_A_BICHO;
}

// Returns -1 when there is no sequence for the posture, which Agarra treats as a pick-up without
// animation. Diving is tested first and overrides the logical state. The names are looked up once,
// on the first call.
int32_t AUCoger::Secuencia() const {
  static const int32_t kCoger = FindGlobalSequence("COGER", false);
  static const int32_t kZodiak = FindGlobalSequence("COGER_ZODIAK", false);
  static const int32_t kTierra = FindGlobalSequence("COGER_EN_TIERRA", false);
  static const int32_t kBuceando = FindGlobalSequence("COGER_BUCEANDO", false);
  if (m_pBicho->m_eEstadoFisico == FST_BUCEANDO) return kBuceando;
  const bool bZodiak = (m_pObjeto->m_uFlagsCogible & FC_ZODIAK) != 0;
  switch (EstadoLogicoDe(m_pBicho)) {
    case EL_NORMAL: return bZodiak ? kZodiak : kCoger;
    case EL_AGACHADO: return bZodiak ? -1 : kTierra;
    default: return -1;
  }
}

void AUCoger::Agarra() {
  m_pObjeto->RecibeMensaje(MSG_TE_ESTOY_COGIENDO, reinterpret_cast<intptr_t>(m_pBicho));
  const int32_t iSecuencia = Secuencia();
  // One frame stands for no animation. A crouching unit taking a FC_ZODIAK object gets sequence
  // -1, so the count stays 1 and the object is taken in this call. A sequence of 20 frames sets 20
  // and goes on in COGIENDO_BICHO.
  m_iFramesRestantes = 1;
  if (iSecuencia >= 0 && m_pBicho->Anim_TieneSecuencia(iSecuencia)) {
    m_iFramesRestantes = m_pUsuario->GetNumFrames(iSecuencia);
    m_pUsuario->LanzaSecuencia(iSecuencia);
  }
  if (m_iFramesRestantes <= 1) {
    Toma();
    Para(PARA_FIN);
    return;
  }
  m_bSecuenciaLanzada = 1;
  m_uEstado = COGIENDO_BICHO;
}

// The object into the inventory, by its kind; false when it is no longer valid (nothing taken).
bool AUCoger::Toma() {
  if (!ObjetoValido()) return false;
  CBicho* o = m_pObjeto;
  // Set before anything moves, so a later Para does not take the object a second time.
  m_bCogido = 1;
  o->MuestraObjetoEspecial(false);
  switch (o->m_eTipoInfoEspecial) {
    case kTipoCajaGranadas:
    case kTipoMochila: {
      const bool bMochila = o->m_eTipoInfoEspecial == kTipoMochila;
      // A unit that already holds a backpack takes nothing from this one, yet the pick-up counts
      // as done.
      if (bMochila && m_pBicho->ContieneTipo(kTipoMochila)) return true;
      m_pBicho->AseguraInventario();
      o->TransfiereTodoA(m_pBicho);
      // The container leaves the world only once it is empty; if some contents did not pass over,
      // it stays visible and listed.
      if (o->CuentaContenido() == 0) {
        o->SetVisible(false);
        if (g_pMundo) g_pMundo->SacaBichoDeListas(o, bMochila ? kListasSeleChoc : kListasSele);
      }
      return true;
    }
    case INFO_ESPECIAL_BOMBA_ACTIVACION:
      // An activation bomb is also registered with the behaviour, then unhooked like the other
      // explosives.
      m_pUsuario->AnadeObjetoTipo7(o);
      [[fallthrough]];
    case INFO_ESPECIAL_BOMBA_RETARDO:
    case INFO_ESPECIAL_MINA:
    case INFO_ESPECIAL_MINA_CONTRA_CARRO:
      // The trap lets go only of the explosive that asks: a mine keeps naming its old trap.
      if (IBicho* t = UnidadDeExplosivo(o)) t->RecibeMensaje(MSG_TE_QUITO_BOMBA, reinterpret_cast<intptr_t>(o));
      break;
    case INFO_ESPECIAL_GRANADA:
      if (IBicho* t = UnidadDeExplosivo(o)) t->RecibeMensaje(MSG_TE_QUITO_BOMBA, reinterpret_cast<intptr_t>(o));
      m_pUsuario->SetSenuelo(o);
      break;
    case INFO_ESPECIAL_SENUELO:
      m_pUsuario->SetSenuelo(o);
      break;
    default:
      break;
  }
  m_pBicho->MeteEnContenedor(o);
  if (o->m_eTipoInfoEspecial == 17) {
    m_pUsuario->JuntaCargador(o);
    // A clip merged into another leaves the world: the action holds it no longer.
    if (o->m_pContenidoEn != m_pBicho) m_pObjeto = nullptr;
  }
  // Objects of these two types prompt the unit's action of type 51, if it has one, to recharge.
  if (o->m_eTipoInfoEspecial == 50 || o->m_eTipoInfoEspecial == 83)
    if (CAcUsuario* pJeringuilla = m_pUsuario->BuscaAUPorTipo(51)) pJeringuilla->RecibeMensaje(MSG_RECARGA_JERINGUILLA, 0);
  if (o->m_eTipoInfoEspecial == 98) o->RecibeMensaje(MSG_ENTRADA_EN_CONTENEDOR, 0);
  return true;
}

void AUCoger::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_COGER:
      // Checked on each pass, because the object may die or end up in another container during the
      // walk.
      if (!ObjetoValido() || e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        m_pUsuario->ParaMovimiento();
        // The object's class bits must share at least one bit with those the unit can take; this
        // is tested on arrival, not when the order is given.
        if (!(m_pObjeto->m_uFlagsCogible & m_pUsuario->GetInfo().m_uClasesObjeto)) {
          Para(PARA_FIN);
          return;
        }
        // Holds from arrival until Para sets it back to true.
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
        Encara();
      }
      return;
    case ENCARANDO_A_BICHO:
      // Any result but a turn still running goes on to the pick-up, so a failed turn does not
      // cancel it.
      if (e != GestorMovimiento::EJECUTANDO) EmpiezaACoger();
      return;
    case ESPERANDO_ESCALA:
      if (m_bEscalaEnrollada) Agarra();
      return;
    case COGIENDO_BICHO: {
      if (!ObjetoValido()) {
        Para(PARA_FIN);
        return;
      }
      const int32_t iSecuencia = Secuencia();
      // The object is taken at the time mark, but the count goes on so that the animation can
      // finish. With 20 frames, twenty calls bring the count to 0 and the next one ends the
      // action. If the mark never came, the object is taken at that point.
      if (!m_bCogido && m_pUsuario->EnMarcaTiempo(iSecuencia)) {
        if (!Toma()) return Para(PARA_FIN);
        --m_iFramesRestantes;
      } else if (m_iFramesRestantes < 1) {
        if (!m_bCogido) Toma();
        Para(PARA_FIN);
      } else {
        --m_iFramesRestantes;
      }
      return;
    }
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

bool AUCoger::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_FIN_OPERACION_ESCALA_DESPLEGABLE) m_bEscalaEnrollada = 1;
  return CAcUsuario::RecibeMensaje(iMensaje, iParam);
}

// However it stops, a pick-up under way (grabbing, or waiting for the ladder) still puts the
// object into the pack: the animation jumps to its end and a ladder stops rolling up.
void AUCoger::Para(int32_t /*iModo*/) {
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->ParaSecuencia();
  }
  m_bSecuenciaLanzada = 0;
  // Needs the state and the object, so it must run before LimpiaEstado. The m_bCogido test keeps
  // an object taken at the mark from being taken again.
  if (m_pUsuario && !m_bCogido && (m_uEstado == COGIENDO_BICHO || m_uEstado == ESPERANDO_ESCALA) && ObjetoValido()) {
    m_pUsuario->SaltaSecuenciaAlFinal(SecuenciaAlFinal());
    if (m_pObjeto->m_eTipoInfoEspecial == kTipoEscalaEnrollable)
      m_pObjeto->RecibeMensaje(MSG_NO_TERMINES_DE_ENROLLARTE, reinterpret_cast<intptr_t>(m_pBicho));
    Toma();
  }
  LimpiaEstado();
  if (m_pUsuario) m_pUsuario->SetActuando(false);
}

// The sequence a cut pick-up jumps to the end of.
int32_t AUCoger::SecuenciaAlFinal() const {
  if (m_pBicho->m_eEstadoFisico == FST_BUCEANDO) return SEC_COGER_BUCEANDO;
  return EstadoLogicoDe(m_pBicho) == EL_NORMAL ? SEC_COGER : SEC_COGER_EN_TIERRA;
}

void AUCoger::RellenaInfo(TInfoAliado* pInfo) {
  pInfo->m_uFlags2 |= 0x8;
  // Merged with OR, so classes already in the record are kept.
  pInfo->m_uClasesObjeto |= m_uClasesCogibles;
}

void AUCoger::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static constexpr const char* kEstados[] = {"INACTIVA", "YENDO_A_COGER", "COGIENDO_BICHO", "FRENANDO",
                                             "ENCARANDO_A_BICHO"};
  std::string s = "Estado: ";
  s += m_uEstado >= 0 && m_uEstado < 5 ? kEstados[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  if (m_uEstado == YENDO_A_COGER && m_pObjeto) s += std::string("Bicho a coger: ") + m_pObjeto->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_COGER", s.c_str());
}

int32_t AUCoger::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // Loading starts from an idle action, so a failure in the base data leaves no stale target.
  if (!bGraba) LimpiaEstado(), m_uClasesCogibles = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  c.I32(m_iFramesRestantes);
  c.Byte(m_bSecuenciaLanzada);
  c.Byte(m_bEscalaEnrollada);
  c.Byte(m_bCogido);
  // Padding that keeps its place in the stream: zeros when saving, read and dropped when loading.
  uint8_t aReservado[3] = {};
  c.Bytes(aReservado, 3);
  c.U32(m_uClasesCogibles);
  // The state must lie between 0 and ESPERANDO_ESCALA, which is 5; a loaded 6 clears the action
  // and reports failure.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pObjeto, p) != 0 || m_uEstado < INACTIVA || m_uEstado > ESPERANDO_ESCALA) {
    LimpiaEstado();
    return 1;
  }
  return 0;
}
