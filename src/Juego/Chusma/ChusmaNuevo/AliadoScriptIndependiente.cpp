// The scripted ally on its own: idle, posted, fighting what its senses report, turning to noises,
// the missionary's and the wounded's roles, the executioner and the prisoner who, once freed,
// frees others. Working fields live in the saved members: m_auTrabajo holds the post's logical
// state [0], the post timer [1], the fight timer [2], the noise timer [3], the state and sub-state
// [4] [5], the post's angle [6], the writhing or healing timer [7] and the prisoner timer [8];
// m_Target15 is the held target, m_Target18 the prisoner to free (m_u15 its going-to-free flag),
// m_Pos15a the noise position, m_au15[0] the reaction word and m_p32 the scolder or the victim.
// The window post keeps its window in m_ap13[0], the spot it watches in m_Pos13 and its counter in
// m_auTrabajo[9].
#include <array>

#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Ventana.h"

namespace {

// RANGO_APUNTA goes with FijaEnTarget on the held target, RANGO_MIRA with looks at a fixed point.
constexpr int32_t RANGO_APUNTA = 146, RANGO_MIRA = 73;
// TICKS_POST paces the post after a shot. TICKS_ESPERA is both the wait with the weapon out in a
// fight and the search after a noise.
constexpr uint32_t TICKS_POST = 25, TICKS_ESPERA = 50;
constexpr float VELOCIDAD_LIBERAR = 2.5f;
constexpr int32_t MOVILIDAD_FIJA = 7, FLAGS_FIJOS = 43;
// The first is counted upwards under cover, the second downwards while aiming, both in
// m_auTrabajo[9].
constexpr int32_t TICKS_A_CUBIERTO = 25, TICKS_ANTES_DE_VOLVER = 50;
// Angles use the whole 32-bit range, so half a turn is the top bit and unsigned addition wraps by
// itself: 0xC0000000 plus this gives 0x40000000.
constexpr uint32_t MEDIA_VUELTA = 0x80000000u;

// The kind tag is tested before the cast because m_pInfoEspecial is shared by several kinds of
// special info. Null comes back for a null unit and for one that is not a window.
const TInfoVentana* InfoVentana(const CBicho* v) {
  return v && v->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<const TInfoVentana*>(v->m_pInfoEspecial)
                                                               : nullptr;
}

// What a window post watches: the far side the window opens onto, else the window itself.
TDescriptorPos SitioDeVentana(const CBicho* v) {
  // Without a window the result is the origin with a null sector, so the sector tells whether the
  // place is real.
  if (!v) return {{0.0f, 0.0f, 0.0f}, nullptr};
  // The far side counts only with both the flag and a sector; with either missing the window's own
  // place is used.
  if (const TInfoVentana* i = InfoVentana(v); i && i->m_bTieneDestino && i->m_pSectorDestino)
    return {i->m_vDestino, i->m_pSectorDestino};
  return v->m_Pos;
}

// The global sequences the roles play, looked up once (a missing name is reported that once).
enum TSecuenciaRol : int32_t {
  // The values index kNombres and the table of ids, so a new role needs its name at the same place
  // in kNombres and must stay before NUM_SR.
  SR_MORIBUNDO, SR_SIENDO_CURADO, SR_PEDIR_PERDON, SR_LIBERAR, SR_ESTAR_ATADO, SR_SER_LIBERADO, NUM_SR
};

int32_t Secuencia(TSecuenciaRol e) {
  // The lambda runs on the first call only and its result is kept for the rest of the run, so the
  // global sequences have to be loaded before any role first asks for one.
  static const auto ids = [] {
    static constexpr const char* kNombres[NUM_SR] = {"MORIBUNDO", "SIENDO_CURADO", "MISIONERO_PEDIR_PERDON",
                                                          "LIBERAR",   "ESTAR_ATADO",   "SER_LIBERADO"};
    std::array<int32_t, NUM_SR> a{};
    for (int32_t i = 0; i < NUM_SR; ++i) a[size_t(i)] = FindGlobalSequence(kNombres[i], true);
    return a;
  }();
  return ids[size_t(e)];
}

// Null while there is no game, so callers test the result.
ISupraInterfaz* Interfaz() { return g_pJuego ? g_pJuego->GetSupraInterfaz() : nullptr; }

}  // namespace

// ---- Entering states ----

void CAliadoScript::SetSubIndep(uint32_t uSub) {
  // The step being left is undone first, while m_auTrabajo[5] still names it. Whatever a new step
  // needs must therefore be ordered after this call, or the undoing could cancel it.
  ResetSubEstadoIndependiente(m_auTrabajo[5]);
  m_auTrabajo[5] = uSub;
  // Only the plain post has entry actions here. The other states give their orders themselves
  // right after calling SetSubIndep.
  if (GetEstadoIndep() != STI_APOSTADO) return;
  switch (uSub) {
    case SSTI_APO_CAMBIA_POSTURA: m_GestorMovimiento.CambiarPostura(int32_t(m_auTrabajo[0]), nullptr); break;
    case SSTI_APO_ESPERA: m_Vigilador.SetCabezaLibre(); break;
    // The head is released before the body turns back to the angle Apostate stored in
    // m_auTrabajo[6].
    case SSTI_APO_GIRA_POS_INICIAL:
      m_Vigilador.SetCabezaLibre();
      m_GestorMovimiento.Girar(m_auTrabajo[6], 0);
      break;
    case SSTI_APO_DISPARA_DESENFUNDA:
      m_Vigilador.FijaEnTarget(&m_Target15, RANGO_APUNTA);
      // The weapon is chosen before drawing, so the one drawn is the one that suits this target.
      SeleccionaArmaPara(m_Target15.GetBicho());
      m_Disparador.DesenfundaSiHaceFalta();
      break;
    // Both steps holster and start the same 25-tick count. They differ in how RunApostado leaves
    // them: the first may go straight back to firing, the second returns to the post's angle.
    case SSTI_APO_DISPARA_ESPERA_ENFUNDADO:
    case SSTI_APO_PAUSA_DESPUES_DISPARO_GIRO:
      m_auTrabajo[1] = TICKS_POST;
      m_Disparador.EnfundaSiHaceFalta();
      break;
    case SSTI_APO_GIRA_HACIA_POS:
      m_Vigilador.SetCabezaLibre();
      m_GestorMovimiento.GirarHaciaPos(m_Pos15a.vPos, 0);
      break;
    default: break;
  }
}

void CAliadoScript::PonteQuieto() {
  EntraIndep(STI_HACIENDO_NADA, SSTI_NULO);
  SetSinAccion(true);
}

// Common exit of the finished states: an ally in script mode goes on with its next line, any other
// becomes idle.
void CAliadoScript::Continua() {
  if (m_uModo == MOD_SCRIPT)
    SiguienteLineaScript();
  else
    PonteQuieto();
}

// Keeps m_iNumAtacantes of the units in step with who is held. Going from A to B takes one from A
// and adds one to B; naming A again leaves its count alone and only refreshes the stored target.
void CAliadoScript::SujetaTarget(const TTarget& target) {
  if (m_Target15.GetBicho() == target.GetBicho() && !m_Target15.EstaVacio()) {
    m_Target15 = target;
    return;
  }
  // The old unit must be released before m_Target15 is overwritten, since SueltaTarget finds it
  // there.
  SueltaTarget();
  m_Target15 = target;
  if (CBicho* b = m_Target15.GetBicho()) ++b->m_iNumAtacantes;
  m_Sentidos.SetAtaqueActual(m_Target15.GetBicho());
}

// Counterpart of SujetaTarget. With nothing held no count changes, so the ticks can call it
// unconditionally at their start.
void CAliadoScript::SueltaTarget() {
  if (CBicho* b = m_Target15.GetBicho()) {
    // A count below zero is a bookkeeping fault elsewhere: logged, and read as none from then on.
    if (--b->m_iNumAtacantes < 0) {
      GLOG("%s : llamada a QuitaAtacante()( numero de atacantes negativo! )\n", b->m_szToken);
      b->m_iNumAtacantes = 0;
    }
  }
  m_Target15.Limpia();
  m_Sentidos.SetAtaqueActual(nullptr);
}

// Turns this tick's sense report into one reaction word, kept in m_au15[0] and returned. It also
// leaves the data the word needs: REA_DISPARA means m_Target15 is now held, REA_GIRA means
// m_Pos15a has the noise position.
uint32_t CAliadoScript::Reaccion(bool bPrisionero) {
  // While still a prisoner the senses are not consulted, so the only possible answers are being
  // freed or nothing.
  if (bPrisionero && (m_uFlags & FL_ES_PRISIONERO)) {
    const bool bLibera = (m_uFlags & FL_LIBERANDO) != 0;
    // The flag is consumed here, so one freeing yields REA_LIBERANDO in a single tick.
    m_uFlags &= ~FL_LIBERANDO;
    return m_au15[0] = bLibera ? REA_LIBERANDO : REA_NADA;
  }
  m_au15[0] = REA_NADA;
  if (!m_Sentidos.Encontrado()) return m_au15[0];
  const int32_t k = m_Sentidos.GetTipo();
  const bool bAtaque = (m_uFlags & FL_MODO_ATAQUE) != 0;
  // The range test relies on the order of the enum: any kind placed between RES_VISTO and
  // RES_CHOQUE becomes something to shoot at.
  if (bAtaque && k >= C_SentidosChusma::RES_VISTO && k <= C_SentidosChusma::RES_CHOQUE) {
    SujetaTarget(m_Sentidos.GetTarget());
    m_au15[0] = REA_DISPARA;
  } else if (bAtaque && (k == C_SentidosChusma::RES_SONIDO || k == C_SentidosChusma::RES_TANQUE_OIDO)) {
    m_Pos15a = m_Sentidos.GetPos();
    // Noticing a prisoner does not need attack mode, unlike the two reactions above.
    m_au15[0] = REA_GIRA;
  } else if (bPrisionero && k == C_SentidosChusma::RES_PRISIONERO) {
    m_au15[0] = REA_PRISIONERO;
  }
  return m_au15[0];
}

// Posts the ally where it stands with the given logical state. RunApostado then takes it through
// the posture change, the turn to the starting angle and the wait.
void CAliadoScript::Apostate(int32_t iEstadoLogico) {
  EntraIndep(STI_APOSTADO, SSTI_NULO);
  SetSinAccion(true);
  // Both values must be stored before SetSubIndep at the end, whose first step reads the logical
  // state from [0]; the later turn back reads the angle from [6].
  m_auTrabajo[0] = uint32_t(iEstadoLogico);
  m_auTrabajo[6] = m_pBicho->m_aAngulo;
  m_GestorMovimiento.Para();
  if (!(m_pBicho->m_uFlagsChusma & ROL_MISIONERO)) m_Vigilador.ControlaVista();
  PonParapetoPostura();
  // Undone by ResetEstadoIndependiente, which turns listening on again when the post is left.
  m_Sentidos.SetEscucha(false);
  SetSubIndep(SSTI_APO_CAMBIA_POSTURA);
}

// Starts a fight by facing the target; drawing and firing follow in RunDisparando. The argument
// may be m_Target15 itself, as several ticks pass it: SujetaTarget then sees the same unit and
// does not count this attacker twice.
void CAliadoScript::AtacaBicho(const TTarget& target) {
  EntraIndep(STI_DISPARANDO, SSTI_NULO);
  SujetaTarget(target);
  SetSinAccion(false);
  SetSubIndep(SSTI_DIS_ENCARANDO);
  m_GestorMovimiento.Para();
  m_Vigilador.FijaEnTarget(&m_Target15, RANGO_APUNTA);
}

void CAliadoScript::GiraHaciaSonido(const TDescriptorPos& pos) {
  EntraIndep(STI_GIRA_HACIA_SONIDO, SSTI_NULO);
  SetSinAccion(false);
  m_Pos15a = pos;
  SetSubIndep(SSTI_GHS_ESPERA_FIN_GIRO);
  m_Vigilador.SetCabezaLibre();
  // Ordered after SetSubIndep because leaving an earlier SSTI_GHS_ESPERA_FIN_GIRO stops a running
  // movement, which would stop this turn too.
  m_GestorMovimiento.GirarHaciaPos(pos.vPos, 0);
}

// The missionary stands still, is taken out of the selection and looks at the scolder. A null
// scolder is accepted and only skips the look.
void CAliadoScript::EsperaRegano(CBicho* pReganador) {
  EntraIndep(STI_MISIONERO_ESPERANDO_A_QUE_ME_REGANEN, SSTI_NULO);
  SetSinAccion(true);
  m_GestorMovimiento.Para();
  m_pBicho->m_uFlagsBicho |= FL_BICHO_IGNORABLE;
  m_p32 = pReganador;
  if (pReganador) m_Vigilador.FijaEnPunto(pReganador->m_Pos, RANGO_MIRA);
  if (Motor* m = m_pBicho->m_pMotor) m->SetApartable(false);
  // Changed before the flags and classes are worked out again below. EstaEnPuntoDeConfinamiento
  // clears it in the same order.
  m_uFlags |= FL_CURSOR_OCULTO;
  if (ISupraInterfaz* i = Interfaz()) i->QuitaDeSeleccion(m_pBicho);
  SetFlagsSegunTipoChusma(m_uTipoChusma);
  AplicaClases();
}

void CAliadoScript::SiendoReganado(CBicho* pReganador) {
  EntraIndep(STI_MISIONERO_SIENDO_REGANADO, SSTI_NULO);
  SetSinAccion(true);
  m_p32 = pReganador;
  if (pReganador) m_Vigilador.FijaEnPunto(pReganador->m_Pos, RANGO_MIRA);
  // ResetEstadoIndependiente clears this mark for the waiting state, so each of the missionary's
  // states sets it again after entering.
  m_pBicho->m_uFlagsBicho |= FL_BICHO_IGNORABLE;
  m_Reproductor.Lanza(Secuencia(SR_PEDIR_PERDON));
}

// Sends the missionary to the confinement point and passes the order on to the children.
// RunIndependiente watches the walk and calls EstaEnPuntoDeConfinamiento at its end.
void CAliadoScript::VeAPuntoDeConfinamiento() {
  EntraIndep(STI_MISIONERO_YENDO_A_PUNTO_DE_CONFINAMIENTO, SSTI_NULO);
  SetSinAccion(false);
  m_Vigilador.SetCabezaLibre();
  // A null sector means no confinement point was given, and then no walk is ordered.
  if (m_PosConfinamiento.pSector)
    m_GestorMovimiento.IrAPunto(m_PosConfinamiento, GetVelocidad(false), 0, 0, 1, GetTipoPaso(), GetFlagsMovimiento());
  m_pBicho->m_uFlagsBicho |= FL_BICHO_IGNORABLE;
  if (Motor* m = m_pBicho->m_pMotor) m->SetApartable(true);
  if (!g_pMundo) return;
  const auto& l = g_pMundo->m_lBichos.m_Lista;
  // Only units tagged as children are told, and only if the first byte of their special info is
  // not zero. The tag is tested before that byte is read, since other kinds keep other data there.
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (IBicho* b = n->m_Elemento; b && b->m_eTipoInfoEspecial == INFO_ESPECIAL_NINO && b->m_pInfoEspecial &&
                                   *static_cast<const uint8_t*>(b->m_pInfoEspecial))
      b->RecibeMensaje(MSG_VE_A_PUNTO_DE_CONFINAMIENTO, 0);
}

void CAliadoScript::EstaEnPuntoDeConfinamiento() {
  EntraIndep(STI_MISIONERO_ESTANDO_EN_PUNTO_DE_CONFINAMIENTO, SSTI_NULO);
  SetSinAccion(true);
  m_pBicho->m_uFlagsBicho |= FL_BICHO_IGNORABLE;
  if (Motor* m = m_pBicho->m_pMotor) m->SetApartable(true);
  m_uFlags &= ~FL_CURSOR_OCULTO;
  SetFlagsSegunTipoChusma(m_uTipoChusma);
  AplicaClases();
}

void CAliadoScript::Retuercete() {
  EntraIndep(STI_DUVE_RETORCIENDOSE_DE_DOLOR, SSTI_NULO);
  SetSinAccion(true);
  // Zero makes RunDuve start the writhing sequence on its first tick, unless something is still
  // playing.
  m_auTrabajo[7] = 0;
  m_Vigilador.Reset();
}

void CAliadoScript::SiendoCurado() {
  EntraIndep(STI_DUVE_SIENDO_CURADO, SSTI_NULO);
  SetSinAccion(false);
  // Here -1 means that the healing sequence has not started yet, which RunDuve tells apart from 0,
  // its end.
  m_auTrabajo[7] = uint32_t(-1);
  m_Vigilador.Reset();
}

// Executioner's entry: it faces the victim's place, and RunMataABicho draws and fires. The victim
// is kept in m_p32 so that the shot goes to where it stands by then.
void CAliadoScript::MataABicho(CBicho* pVictima) {
  EntraIndep(STI_MATANDO_A_BICHO, SSTI_NULO);
  SetSinAccion(false);
  m_p32 = pVictima;
  m_Vigilador.Reset();
  m_pBicho->m_uFlagsBicho |= FL_BICHO_A_CUBIERTO;
  SetSubIndep(SSTI_MAB_ENCARANDO);
  // Has to follow the watcher's Reset above, or the order to look would be lost.
  if (pVictima) m_Vigilador.FijaEnPunto(pVictima->m_Pos, RANGO_MIRA);
  if (Motor* m = m_pBicho->m_pMotor) m->SetApartable(false);
}

// Ties the ally up: tied walk, looped into the prisoner state, and out of the collision list.
// RunPrisionero brings it back to the ordinary walk when it is freed.
void CAliadoScript::Aprisionate() {
  SetSinAccion(false);
  EntraIndep(STI_PRISIONERO, SSTI_PRI_INACTIVO);
  // The tied walk kind (4); a pedestrian motor keeps the kind it had.
  if (Motor* m = m_pBicho ? m_pBicho->m_pMotor : nullptr) m->SetTipoAndar(4);
  m_Reproductor.Lanza(Secuencia(SR_ESTAR_ATADO));
  if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, FL_LISTA_CHOC);
}

// ---- Leaving states ----

void CAliadoScript::ResetEstadoIndependiente(uint32_t uEstado) {
  switch (uEstado) {
    case STI_APOSTADO:
    case STI_APOSTADO_VENTANA:
      // Only the plain post publishes a sight value, so the window post has none to clear.
      if (uEstado == STI_APOSTADO) PonValorVista(false);
      m_Vigilador.SetCabezaLibre();
      m_GestorMovimiento.Para();
      // Gives the attacker count back; a post left without this would keep its target counted as
      // attacked.
      SueltaTarget();
      QuitaParapeto();
      m_Sentidos.SetEscucha(true);
      break;
    case STI_DISPARANDO:
      SueltaTarget();
      m_Vigilador.SetCabezaLibre();
      m_GestorMovimiento.Para();
      break;
    case STI_MISIONERO_ESPERANDO_A_QUE_ME_REGANEN:
    case STI_MISIONERO_YENDO_A_PUNTO_DE_CONFINAMIENTO:
    case STI_MISIONERO_ESTANDO_EN_PUNTO_DE_CONFINAMIENTO:
      m_pBicho->m_uFlagsBicho &= ~FL_BICHO_IGNORABLE;
      break;
    case STI_MISIONERO_SIENDO_REGANADO:
      m_pBicho->m_uFlagsBicho &= ~FL_BICHO_IGNORABLE;
      m_Reproductor.Para();
      break;
    case STI_DUVE_RETORCIENDOSE_DE_DOLOR:
    case STI_DUVE_SIENDO_CURADO:
      // Entering these two states reset the watcher, so sight control is taken up again here.
      m_Vigilador.ControlaVista();
      m_Reproductor.Para();
      break;
    case STI_MATANDO_A_BICHO: m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO; break;
    case STI_GIRA_HACIA_SONIDO: m_Target17.Limpia(); break;
    default: break;
  }
}

void CAliadoScript::ResetSubEstadoIndependiente(uint32_t uSub) {
  // Removes the mark that keeps other freers away from this prisoner and forgets it, so that
  // somebody else may take it on.
  auto desmarca = [this] {
    if (CBicho* p = m_Target18.GetBicho()) p->m_uFlagsBicho &= ~FL_PRISIONERO_VA_A_SER_LIBERADO;
    m_Target18.Limpia();
  };
  switch (uSub) {
    // Leaving either firing step makes the shooter forget its target, so a shot must be ordered
    // after the change of step, never before it.
    case SSTI_DIS_DISPARANDO:
    case SSTI_DIS_ESPERANDO_DESENFUNDADO: m_Disparador.OlvidaTarget(); break;
    case SSTI_GHS_ESPERA_FIN_GIRO:
      // Only a turn still running is stopped; a finished or failed one keeps its status.
      if (m_GestorMovimiento.GetEstado() == GestorMovimiento::EJECUTANDO) m_GestorMovimiento.Para();
      break;
    case SSTI_GHS_BUSCA:
    case SSTI_PRI_BUSCA_AMIGOS: m_Vigilador.SetCabezaLibre(); break;
    case SSTI_PRI_VE_A_LIBERAR_PRISIONERO:
      m_Vigilador.SetCabezaLibre();
      // m_u15 tells an interrupted walk from an arrival. At 1 the prisoner is unmarked and
      // forgotten; at 0, set on arrival by RunPrisionero, mark and target pass on to the freeing
      // step.
      if (m_u15) desmarca();
      m_u15 = 0;
      break;
    case SSTI_PRI_ESPERA_ANTES_DE_LIBERAR:
      desmarca();
      m_Vigilador.SetCabezaLibre();
      m_Reproductor.Para();
      break;
    default: break;
  }
}

// ---- The tick ----

void CAliadoScript::RunIndependiente() {
  switch (GetEstadoIndep()) {
    case STI_HACIENDO_NADA: {
      // An idle ally outside attack mode ignores every report.
      if (!m_Sentidos.Encontrado() || !(m_uFlags & FL_MODO_ATAQUE)) return;
      const int32_t k = m_Sentidos.GetTipo();
      if (k == C_SentidosChusma::RES_SONIDO || k == C_SentidosChusma::RES_TANQUE_OIDO)
        GiraHaciaSonido(m_Sentidos.GetPos());
      else if (k >= C_SentidosChusma::RES_VISTO && k <= C_SentidosChusma::RES_CHOQUE)
        AtacaBicho(m_Sentidos.GetTarget());
      return;
    }
    case STI_APOSTADO: return RunApostado();
    case STI_APOSTADO_VENTANA: return RunApostadoVentana();
    case STI_DISPARANDO: return RunDisparando();
    case STI_GIRA_HACIA_SONIDO: return RunGiraHaciaSonido();
    case STI_PRISIONERO: return RunPrisionero();
    case STI_MATANDO_A_BICHO: return RunMataABicho();
    case STI_DUVE_RETORCIENDOSE_DE_DOLOR:
    case STI_DUVE_SIENDO_CURADO: return RunDuve();
    case STI_MISIONERO_YENDO_A_PUNTO_DE_CONFINAMIENTO: {
      const int32_t e = m_GestorMovimiento.GetEstado();
      if (e == GestorMovimiento::FALLADO) GLOG("WAR: EL Misionero fall\xF3 al ir a punto de confinamiento\n");
      // A failed walk is logged and then counts as an arrival, so the missionary does not remain
      // in the walking state.
      if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) EstaEnPuntoDeConfinamiento();
      return;
    }
    default: return;
  }
}

// Each tick drops the held target and lets Reaccion take it again from the senses, so it is held
// only while it is being reported. The manager statuses are read once, before this tick's orders.
void CAliadoScript::RunApostado() {
  uint32_t& uTimer = m_auTrabajo[1];
  // Set to 25 during one tick, the count reaches zero on the twenty-fifth tick after it.
  if (int32_t(uTimer) > 0) --uTimer;
  SueltaTarget();
  const uint32_t r = Reaccion(false);
  const int32_t eMov = m_GestorMovimiento.GetEstado();
  const bool bMovFin = eMov == GestorMovimiento::CUMPLIDO || eMov == GestorMovimiento::FALLADO;
  const uint32_t eDisp = m_Disparador.GetEstado();
  switch (GetSubEstadoIndep()) {
    case SSTI_APO_CAMBIA_POSTURA:
      if (!bMovFin) return;
      // Published only once the posture change has ended, because PonValorVista reads the logical
      // state of that moment.
      PonValorVista(true);
      SetSubIndep(SSTI_APO_GIRA_POS_INICIAL);
      return;
    case SSTI_APO_ESPERA:
      if (r == REA_DISPARA) SetSubIndep(SSTI_APO_DISPARA_DESENFUNDA);
      else if (r == REA_GIRA) SetSubIndep(SSTI_APO_GIRA_HACIA_POS);
      return;
    case SSTI_APO_GIRA_POS_INICIAL: {
      // Until the unit is marked as posted, reports do not interrupt the turn; its end puts the
      // parapet in place and only then does the wait begin.
      const bool bApostado = (m_pBicho->m_uFlagsBicho & FL_APOSTADO) != 0;
      if (bApostado && r == REA_DISPARA) {
        m_GestorMovimiento.Para();
        SetSubIndep(SSTI_APO_DISPARA_DESENFUNDA);
      } else if (bApostado && r == REA_GIRA) {
        m_GestorMovimiento.Para();
        SetSubIndep(SSTI_APO_GIRA_HACIA_POS);
      } else if (bMovFin) {
        if (!bApostado) PonParapetoPostura();
        SetSubIndep(SSTI_APO_ESPERA);
      }
      return;
    }
    case SSTI_APO_DISPARA_DESENFUNDA:
      if (r == REA_DISPARA) {
        // A draw under way must end before a shot can be ordered.
        if (eDisp == GestorDisparador::ST_EJEC_DESENFUNDA) return;
        m_Vigilador.FijaEnTarget(&m_Target15, RANGO_APUNTA);
        // A refused shot leaves the step unchanged, so it is tried again on the next tick while
        // the target is reported.
        if (m_Disparador.DisparaATarget(m_Target15)) SetSubIndep(SSTI_APO_ESPERA_FIN_DISPARO);
      } else if (r == REA_GIRA) {
        SetSubIndep(SSTI_APO_GIRA_HACIA_POS);
      } else if (eDisp != GestorDisparador::ST_EJEC_DESENFUNDA) {
        SetSubIndep(SSTI_APO_PAUSA_DESPUES_DISPARO_GIRO);
      }
      return;
    case SSTI_APO_ESPERA_FIN_DISPARO:
      // A failed shot ends this step as a completed one does.
      if (eDisp == GestorDisparador::ST_CUMPLIDO || eDisp == GestorDisparador::ST_FALLADO)
        SetSubIndep(SSTI_APO_DISPARA_ESPERA_ENFUNDADO);
      return;
    case SSTI_APO_DISPARA_ESPERA_ENFUNDADO:
      if (r == REA_DISPARA) m_Vigilador.FijaEnTarget(&m_Target15, RANGO_APUNTA);
      if (r == REA_GIRA) return SetSubIndep(SSTI_APO_GIRA_HACIA_POS);
      // Both the 25 ticks and the holstering must be over before the next choice. A target still
      // reported then starts a new draw, otherwise the pause follows.
      if (uTimer == 0 && eDisp != GestorDisparador::ST_EJEC_ENFUNDA)
        SetSubIndep(r == REA_DISPARA ? SSTI_APO_DISPARA_DESENFUNDA : SSTI_APO_PAUSA_DESPUES_DISPARO_GIRO);
      return;
    case SSTI_APO_GIRA_HACIA_POS:
      // The timer may still hold the rest of the wait after a shot. With 10 ticks left, a target
      // seen during the turn is taken after those 10 or through SSTI_APO_ESPERA when the turn
      // ends, whichever comes first.
      if (r == REA_DISPARA && uTimer == 0) {
        m_GestorMovimiento.Para();
        SetSubIndep(SSTI_APO_DISPARA_DESENFUNDA);
      } else if (bMovFin) {
        SetSubIndep(SSTI_APO_ESPERA);
      }
      return;
    case SSTI_APO_PAUSA_DESPUES_DISPARO_GIRO:
      // This comes on top of the decrement at the head of the method, so the 25 ticks set for the
      // pause are used up on the thirteenth.
      if (int32_t(uTimer) > 0) --uTimer;
      if (r == REA_DISPARA) SetSubIndep(SSTI_APO_DISPARA_DESENFUNDA);
      else if (r == REA_GIRA) SetSubIndep(SSTI_APO_GIRA_HACIA_POS);
      else if (uTimer == 0) SetSubIndep(SSTI_APO_GIRA_POS_INICIAL);
      return;
    default: return;
  }
}

// Fires at the held target when the watcher sees it now, else waits with the weapon out.
void CAliadoScript::DisparaSiLoVe(uint32_t uSiguiente) {
  // Callers must already be in SSTI_DIS_DISPARANDO: a shot leaves the step as it is, and
  // RunDisparando follows the shooter from there.
  if (!m_Target15.EstaVacio() && m_Vigilador.VeoTargetAhora(&m_Target15)) {
    m_Disparador.DisparaATarget(m_Target15);
    return;
  }
  SetSubIndep(uSiguiente);
  m_auTrabajo[2] = TICKS_ESPERA;
}

// Runs a fight: face, draw, fire, wait with the weapon out, holster. The target is dropped and
// taken again each tick, so an empty m_Target15 further down means the senses report nobody now.
void CAliadoScript::RunDisparando() {
  SueltaTarget();
  const bool bAtaque = (m_uFlags & FL_MODO_ATAQUE) != 0;
  if (m_Sentidos.Encontrado()) {
    const int32_t k = m_Sentidos.GetTipo();
    // In attack mode a mere noise ends the fight and turns the ally towards it.
    if (bAtaque && (k == C_SentidosChusma::RES_SONIDO || k == C_SentidosChusma::RES_TANQUE_OIDO))
      return GiraHaciaSonido(m_Sentidos.GetPos());
    // A report of a prisoner does not disturb the fight.
    if (k != C_SentidosChusma::RES_PRISIONERO) {
      if (bAtaque) {
        SujetaTarget(m_Sentidos.GetTarget());
        const uint32_t s = GetSubEstadoIndep();
        // A target reported while waiting or holstering sends the ally back to facing, and the
        // switch below handles that step in this same tick.
        if (s == SSTI_DIS_ESPERANDO_DESENFUNDADO || s == SSTI_DIS_ENFUNDANDO) SetSubIndep(SSTI_DIS_ENCARANDO);
      } else if (m_Disparador.GetEstado() != GestorDisparador::ST_EJEC_ENFUNDA &&
                 GetSubEstadoIndep() != SSTI_DIS_ENFUNDANDO) {
        // With attack mode off, a report makes the ally put its weapon away. The two tests before
        // it keep the order from being repeated each tick.
        SetSubIndep(SSTI_DIS_ENFUNDANDO);
        m_Disparador.Enfunda();
      }
    }
  }
  // Read after the possible holster order above, so the switch judges the shooter as it stands
  // after that order.
  const uint32_t eDisp = m_Disparador.GetEstado();
  switch (GetSubEstadoIndep()) {
    case SSTI_DIS_ENCARANDO: {
      const int32_t v = m_Vigilador.GetEstado();
      // A watcher state of 0 keeps waiting, 1 and 2 go on to fire, and anything else gives the
      // fight up.
      if (v == 0) return;
      if (v != 1 && v != 2) return Continua();
      if (m_Target15.EstaVacio()) {
        SetSubIndep(SSTI_DIS_ESPERANDO_DESENFUNDADO);
        m_auTrabajo[2] = TICKS_ESPERA;
        return;
      }
      SetSubIndep(SSTI_DIS_DISPARANDO);
      SeleccionaArmaPara(m_Target15.GetBicho());
      // True means a draw has begun, and the shot follows when ST_CUMP_DESENFUNDA arrives. False
      // means the weapon is already out, so the shot is tried at once.
      if (!m_Disparador.DesenfundaSiHaceFalta()) DisparaSiLoVe(SSTI_DIS_ESPERANDO_DESENFUNDADO);
      return;
    }
    case SSTI_DIS_DISPARANDO:
      if (eDisp == GestorDisparador::ST_EJECUTANDO || eDisp == GestorDisparador::ST_EJEC_DESENFUNDA) return;
      if (eDisp == GestorDisparador::ST_CUMP_DESENFUNDA) return DisparaSiLoVe(SSTI_DIS_ESPERANDO_DESENFUNDADO);
      if (eDisp == GestorDisparador::ST_CUMPLIDO || eDisp == GestorDisparador::ST_FALLADO) {
        SetSubIndep(SSTI_DIS_ESPERANDO_DESENFUNDADO);
        m_auTrabajo[2] = TICKS_ESPERA;
        return;
      }
      return Continua();
    case SSTI_DIS_ESPERANDO_DESENFUNDADO:
      if (int32_t(m_auTrabajo[2]) > 0) --m_auTrabajo[2];
      if (!m_Target15.EstaVacio()) {
        SetSubIndep(SSTI_DIS_DISPARANDO);
        return DisparaSiLoVe(SSTI_DIS_ESPERANDO_DESENFUNDADO);
      }
      // With 50 set on entering, the holster order comes on the fiftieth tick without a target.
      if (m_auTrabajo[2] == 0) {
        SetSubIndep(SSTI_DIS_ENFUNDANDO);
        m_Disparador.Enfunda();
      }
      return;
    case SSTI_DIS_ENFUNDANDO:
      if (eDisp != GestorDisparador::ST_EJEC_ENFUNDA) Continua();
      return;
    default: return;
  }
}

// Goes through turning, 50 ticks of scanning and an ending that holsters. A target seen in any of
// the three starts a fight.
void CAliadoScript::RunGiraHaciaSonido() {
  const uint32_t r = (m_uFlags & FL_MODO_ATAQUE) ? Reaccion(false) : uint32_t(REA_NADA);
  if (int32_t(m_auTrabajo[3]) > 0) --m_auTrabajo[3];
  const int32_t eMov = m_GestorMovimiento.GetEstado();
  switch (GetSubEstadoIndep()) {
    case SSTI_GHS_ESPERA_FIN_GIRO:
      if (r == REA_DISPARA) return AtacaBicho(m_Target15);
      if (eMov == GestorMovimiento::EJECUTANDO) return;
      SetSubIndep(SSTI_GHS_BUSCA);
      m_auTrabajo[3] = TICKS_ESPERA;
      // Follows SetSubIndep, and leaving SSTI_GHS_BUSCA by SetSubIndep frees the head from this
      // scan.
      m_Vigilador.EscaneaPorDefecto();
      return;
    case SSTI_GHS_BUSCA:
      if (r == REA_DISPARA) return AtacaBicho(m_Target15);
      if (m_auTrabajo[3] != 0) return;
      SetSubIndep(SSTI_GHS_FIN);
      m_Vigilador.SetCabezaLibre();
      m_Disparador.EnfundaSiHaceFalta();
      return;
    case SSTI_GHS_FIN:
      if (r == REA_DISPARA) return AtacaBicho(m_Target15);
      // Only a noise reported during this last step starts another turn; one heard earlier merely
      // overwrites m_Pos15a.
      if (r == REA_GIRA) {
        SetSubIndep(SSTI_GHS_ESPERA_FIN_GIRO);
        m_Vigilador.SetCabezaLibre();
        m_GestorMovimiento.GirarHaciaPos(m_Pos15a.vPos, 0);
        return;
      }
      if (m_Disparador.GetEstado() == GestorDisparador::ST_EJEC_ENFUNDA) return;
      return Continua();
    default:
      GLOG("ERR: CHUSMA %s -> SubEstado erroneo en STI_GIRANDO_HACIA_SONIDO\n", m_pBicho->m_szToken);
      return;
  }
}

void CAliadoScript::RunMataABicho() {
  // Read anew each tick, so a victim that moves is shot at where it stands when the weapon is
  // ready.
  const TDescriptorPos pos = m_p32 ? m_p32->m_Pos : m_pBicho->m_Pos;
  switch (GetSubEstadoIndep()) {
    case SSTI_MAB_ENCARANDO: {
      const int32_t v = m_Vigilador.GetEstado();
      // Any other watcher state keeps waiting here, whereas RunDisparando gives up on some of
      // them.
      if (v != 1 && v != 2) return;
      SetSubIndep(SSTI_MAB_DISPARANDO);
      if (!m_Disparador.DesenfundaSiHaceFalta()) m_Disparador.DisparaAPosicionDirecta(pos);
      if (Motor* m = m_pBicho->m_pMotor) m->SetApartable(false);
      return;
    }
    case SSTI_MAB_DISPARANDO:
      // No exit of its own: after the shot the ally stays here until told otherwise.
      if (m_Disparador.GetEstado() == GestorDisparador::ST_CUMP_DESENFUNDA) m_Disparador.DisparaAPosicionDirecta(pos);
      return;
    default: return;
  }
}

void CAliadoScript::RunDuve() {
  // Signed view of the saved unsigned word, needed for the -1 that SiendoCurado stores.
  int32_t& iTimer = reinterpret_cast<int32_t&>(m_auTrabajo[7]);
  const bool bReproduce = m_Reproductor.GetEstado() == 1;
  if (GetEstadoIndep() == STI_DUVE_RETORCIENDOSE_DE_DOLOR) {
    if (iTimer > 0) --iTimer;
    if (iTimer > 0 || bReproduce) return;
    const int32_t s = Secuencia(SR_MORIBUNDO);
    m_Reproductor.Lanza(s);
    // The count starts together with the sequence, so it covers its frames plus 0 to 200 ticks of
    // rest. With 40 frames and a remainder of 130 the next writhing comes after 170 ticks.
    iTimer = m_Reproductor.GetNumFrames(s) + int32_t(m_Aleatorio.NextRandom() % 201);
    return;
  }
  if (iTimer == -1) {
    if (bReproduce) return;
    const int32_t s = Secuencia(SR_SIENDO_CURADO);
    m_Reproductor.Lanza(s);
    iTimer = m_Reproductor.GetNumFrames(s);
    return;
  }
  if (iTimer > 0) --iTimer;
  if (iTimer != 0) return;
  IIntendencia* pInt = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
  // An event number of zero means there is none to launch. With or without it the ally then
  // continues.
  if (m_uEventoCuracion && pInt) pInt->LanzaEvento(int32_t(m_uEventoCuracion));
  Continua();
}

// Takes the ally from tied, through being freed, to looking for other prisoners and freeing them
// one after another. From the search onwards a target comes first, then a noise, then the
// prisoner.
void CAliadoScript::RunPrisionero() {
  const uint32_t r = Reaccion(true);
  int32_t& iTimer = reinterpret_cast<int32_t&>(m_auTrabajo[8]);
  if (iTimer > 0) --iTimer;
  switch (GetSubEstadoIndep()) {
    case SSTI_PRI_INACTIVO:
      if (r != REA_LIBERANDO) return;
      SetSubIndep(SSTI_PRI_LIBERADO);
      {
        const int32_t s = Secuencia(SR_SER_LIBERADO);
        m_Reproductor.Lanza(s);
        iTimer = m_Reproductor.GetNumFrames(s);
      }
      if (Motor* m = m_pBicho ? m_pBicho->m_pMotor : nullptr) m->SetTipoAndar(0);
      return;
    case SSTI_PRI_LIBERADO:
      if (iTimer > 0) return;
      LiberaPrisionero();
      // Once this flag is gone, Reaccion(true) consults the senses, so targets, noises and other
      // prisoners count from the next tick.
      m_uFlags &= ~FL_ES_PRISIONERO;
      m_Reproductor.Para();
      SetSubIndep(SSTI_PRI_BUSCA_AMIGOS);
      m_Vigilador.MiraAlrededor();
      return;
    case SSTI_PRI_BUSCA_AMIGOS:
      if (r == REA_DISPARA) {
        m_GestorMovimiento.Para();
        return AtacaBicho(m_Target15);
      }
      if (r == REA_GIRA) return GiraHaciaSonido(m_Pos15a);
      if (r == REA_PRISIONERO) {
        CBicho* p = m_Sentidos.GetTarget().GetBicho();
        // A prisoner that is gone or already marked by another freer is left alone and the search
        // goes on.
        if (!p || (p->m_uFlagsBicho & FL_PRISIONERO_VA_A_SER_LIBERADO)) return;
        SetSubIndep(SSTI_PRI_VE_A_LIBERAR_PRISIONERO);
        // Set together with m_Target18 and the prisoner's mark, so that leaving the walk early
        // undoes all three.
        m_u15 = 1;
        m_Vigilador.AproximaAPunto(p->m_Pos, RANGO_MIRA);
        m_Target18.SetBicho(p);
        p->m_uFlagsBicho |= FL_PRISIONERO_VA_A_SER_LIBERADO;
        const int32_t e = m_pBicho->m_pGEL ? m_pBicho->m_pGEL->GetEstado() : EL_NORMAL;
        m_GestorMovimiento.IrAPunto(p->m_Pos, VELOCIDAD_LIBERAR, 0, e, 1, MOVILIDAD_FIJA, FLAGS_FIJOS);
        return;
      }
      // With nothing reported and the look around over, the freed ally settles down as idle.
      if (m_Vigilador.GetEstado() != 0) PonteQuieto();
      return;
    case SSTI_PRI_VE_A_LIBERAR_PRISIONERO: {
      if (r == REA_DISPARA) return AtacaBicho(m_Target15);
      if (r == REA_GIRA) return GiraHaciaSonido(m_Pos15a);
      CBicho* p = m_Target18.GetBicho();
      if (!p) return Continua();
      if (!m_pBicho->EstaEnRadioManejo(p)) return;
      // Must be cleared before SetSubIndep, otherwise leaving the walk would unmark and forget the
      // prisoner just reached.
      m_u15 = 0;
      SetSubIndep(SSTI_PRI_ESPERA_ANTES_DE_LIBERAR);
      m_GestorMovimiento.Para();
      const int32_t s = Secuencia(SR_LIBERAR);
      m_Reproductor.Lanza(s);
      if (m_pBicho->EstaEnRadioManejo(p)) {
        // The freer goes along as a pointer inside the message's integer argument.
        p->RecibeMensaje(MSG_TE_LIBERO, reinterpret_cast<intptr_t>(m_pBicho));
        iTimer = m_Reproductor.GetNumFrames(s);
      } else {
        m_u15 = 1;
        iTimer = 1;
      }
      return;
    }
    case SSTI_PRI_ESPERA_ANTES_DE_LIBERAR:
      if (r == REA_DISPARA) return AtacaBicho(m_Target15);
      if (r == REA_GIRA) return GiraHaciaSonido(m_Pos15a);
      // Leaving this step unmarks the prisoner, frees the head and stops the sequence, and the
      // search for the next one begins.
      if (iTimer <= 0) SetSubIndep(SSTI_PRI_BUSCA_AMIGOS);
      return;
    default: return;
  }
}

// ---- The window post ----

void CAliadoScript::ApostateEnVentanaIndep(CBicho* pVentana, bool bCorrer) {
  EntraIndep(STI_APOSTADO_VENTANA, SSTI_NULO);
  SetSinAccion(true);
  m_ap13[0] = pVentana;
  m_Pos13 = SitioDeVentana(pVentana);
  m_pBicho->m_uFlagsBicho |= FL_APOSTADO;
  m_Sentidos.SetEscucha(false);
  m_GestorMovimiento.Para();
  if (!(m_pBicho->m_uFlagsChusma & ROL_MISIONERO)) m_Vigilador.ControlaVista();
  SetSubVentana(SSTI_APV_YENDO_A_VENTANA);
  // Without a window the post is given up at once and the ally becomes idle.
  if (!pVentana) return PonteQuieto();
  m_GestorMovimiento.IrAPunto(pVentana->m_Pos, GetVelocidad(bCorrer), bCorrer ? 1 : 0, 0, 1, MOVILIDAD_FIJA,
                              FLAGS_FIJOS);
}

void CAliadoScript::VigilaDesdeVentana(const TDescriptorPos& pos) {
  // Stored first because entering the cover step may turn the ally towards m_Pos13.
  m_Pos13 = pos;
  SetSubVentana(SSTI_APV_ESPERANDO_A_CUBIERTO);
  PonParapetoVentana(m_ap13[0]);
  m_Sentidos.SetEscucha(false);
}

// Entering a window sub-state does its first step.
void CAliadoScript::SetSubVentana(uint32_t uSub) {
  SetSubIndep(uSub);
  CBicho* v = m_ap13[0];
  switch (uSub) {
    case SSTI_APV_GIRANDO_HACIA_VENTANA:
      // The unit ends up facing opposite to the window's own angle; the sum wraps past the full
      // circle.
      if (v) m_GestorMovimiento.Girar(v->m_aAngulo + MEDIA_VUELTA, 0);
      return;
    case SSTI_APV_CAMBIANDO_A_VENTANA_ABAJO:
      if (v) {
        uint32_t a = v->m_aAngulo + MEDIA_VUELTA;
        // Puts the unit exactly on the window, with its scenario and sector, before the posture
        // change. This also makes up for a walk that ended short of it.
        m_pBicho->Teleporta(v->m_Pos.vPos, a, v->m_iEscenario, v->m_Pos.pSector);
      }
      PonParapetoVentana(v);
      if (Motor* m = m_pBicho->m_pMotor) m->SetApartable(false);
      m_GestorMovimiento.CambiarPostura(EL_VENTANA_ABAJO, v);
      return;
    case SSTI_APV_DESENFUNDANDO: m_Disparador.Desenfunda(); return;
    case SSTI_APV_ESPERANDO_A_CUBIERTO:
      m_auTrabajo[9] = 0;
      m_Vigilador.SetCabezaLibre();
      // Behind a dummy the unit's own body does not lean out: it turns to the spot instead.
      if (m_pBicho->m_pDummy) m_GestorMovimiento.GirarHaciaPos(m_Pos13.vPos, 0);
      return;
    default: return;
  }
}

// Leans out at the held target and fires when it is in sight; otherwise back under cover (from
// low down) or a pause aiming before turning back to the window.
void CAliadoScript::DescubreEnVentana() {
  SeleccionaArmaPara(m_Target15.GetBicho());
  // This step has no work of its own and is passed through within the call; the same goes for
  // SSTI_APV_DE_DESCUBIERTO_A_CUBIERTO.
  SetSubVentana(SSTI_APV_DE_CUBIERTO_A_DESCUBIERTO);
  SetSubVentana(SSTI_APV_ESPERANDO_A_DESCUBIERTO);
  if (m_Vigilador.VeoTargetAhora(&m_Target15)) {
    m_Disparador.DisparaATarget(m_Target15);
    // The ally stays in SSTI_APV_ESPERANDO_A_DESCUBIERTO, where the tick waits for the shot to
    // end.
    return;
  }
  const bool bAbajo = m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() == EL_VENTANA_ABAJO;
  if (bAbajo) {
    SetSubVentana(SSTI_APV_DE_DESCUBIERTO_A_CUBIERTO);
    SetSubVentana(SSTI_APV_ESPERANDO_A_CUBIERTO);
    return;
  }
  m_Vigilador.FijaEnTarget(&m_Target15, RANGO_APUNTA);
  SetSubVentana(SSTI_APV_ESPERAR_ANTES_DE_VOLVER_A_VENTANA);
  m_auTrabajo[9] = TICKS_ANTES_DE_VOLVER;
}

void CAliadoScript::RunApostadoVentana() {
  SueltaTarget();
  // The range reaches RES_TANQUE_OIDO, so a tank that is only heard becomes a target here, while
  // Reaccion would answer it with a turn.
  if (m_Sentidos.Encontrado() && (m_uFlags & FL_MODO_ATAQUE) && m_Sentidos.GetTipo() >= C_SentidosChusma::RES_VISTO &&
      m_Sentidos.GetTipo() <= C_SentidosChusma::RES_TANQUE_OIDO)
    SujetaTarget(m_Sentidos.GetTarget());
  const bool bConTarget = !m_Target15.EstaVacio();
  const int32_t eMov = m_GestorMovimiento.GetEstado();
  const bool bMovFin = eMov == GestorMovimiento::CUMPLIDO || eMov == GestorMovimiento::FALLADO;
  const uint32_t eDisp = m_Disparador.GetEstado();
  int32_t& iCuenta = reinterpret_cast<int32_t&>(m_auTrabajo[9]);
  switch (GetSubEstadoIndep()) {
    case SSTI_APV_YENDO_A_VENTANA:
      // A window that becomes blocked during the walk cancels the post.
      if (const TInfoVentana* i = InfoVentana(m_ap13[0]); i && i->EstaBloqueada()) {
        m_GestorMovimiento.Para();
        return PonteQuieto();
      }
      // A failed walk goes on like a finished one.
      if (bMovFin) SetSubVentana(SSTI_APV_GIRANDO_HACIA_VENTANA);
      return;
    case SSTI_APV_GIRANDO_HACIA_VENTANA:
      if (bMovFin) SetSubVentana(SSTI_APV_CAMBIANDO_A_VENTANA_ABAJO);
      return;
    case SSTI_APV_CAMBIANDO_A_VENTANA_ABAJO:
      if (bMovFin) SetSubVentana(SSTI_APV_DESENFUNDANDO);
      return;
    case SSTI_APV_DESENFUNDANDO:
      if (eDisp == GestorDisparador::ST_CUMP_DESENFUNDA) SetSubVentana(SSTI_APV_ESPERANDO_A_CUBIERTO);
      return;
    case SSTI_APV_ESPERANDO_A_CUBIERTO:
      if (bConTarget && m_Vigilador.GetEstado() != 0) {
        m_GestorMovimiento.Para();
        m_Vigilador.FijaEnTarget(&m_Target15, RANGO_APUNTA);
      }
      // From 0 the count reaches 25 on the twenty-fifth tick, which is when the ally may lean out.
      if (++iCuenta < TICKS_A_CUBIERTO) return;
      // Entering the same step again sets the count back to zero and frees the head.
      if (!bConTarget) return SetSubVentana(SSTI_APV_ESPERANDO_A_CUBIERTO);
      m_GestorMovimiento.Para();
      return DescubreEnVentana();
    case SSTI_APV_ESPERANDO_A_DESCUBIERTO:
      if (eDisp != GestorDisparador::ST_CUMPLIDO && eDisp != GestorDisparador::ST_FALLADO) return;
      if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() == EL_VENTANA_ABAJO) {
        SetSubVentana(SSTI_APV_DE_DESCUBIERTO_A_CUBIERTO);
        return SetSubVentana(SSTI_APV_ESPERANDO_A_CUBIERTO);
      }
      SetSubVentana(SSTI_APV_ESPERAR_ANTES_DE_VOLVER_A_VENTANA);
      // The same counter now runs downwards, from 50.
      iCuenta = TICKS_ANTES_DE_VOLVER;
      return;
    case SSTI_APV_GIRANDO:
      if (bMovFin) SetSubVentana(SSTI_APV_ESPERANDO_A_CUBIERTO);
      return;
    case SSTI_APV_ESPERAR_ANTES_DE_VOLVER_A_VENTANA:
      if (iCuenta > 0) {
        --iCuenta;
        // A target during the pause is answered at once, without going back under cover first.
        if (!bConTarget) return;
        m_Vigilador.FijaEnTarget(&m_Target15, RANGO_APUNTA);
        return DescubreEnVentana();
      }
      // Starts the approach again from the turn, so the ally is placed, lowered and armed anew.
      return SetSubVentana(SSTI_APV_GIRANDO_HACIA_VENTANA);
    default: return;
  }
}
