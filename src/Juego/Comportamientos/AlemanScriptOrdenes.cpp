// The soldier's script: each soldier-order line of the follower becomes a script state (or runs
// at once), the state runs a step each tick and asks for the next line when done; going to a
// position and hooking to a predefined one are two of those states.
#include <cstdio>

#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// Immediate lines one call may run before the script is taken for a loop and ended.
constexpr int32_t kMaxLineasInmediatas = 256;
// Script lines walk at this speed and use the next one when their run parameter is set.
constexpr float kVelocidadAndar = 3.0f;
constexpr float kVelocidadCorrer = 5.5f;
constexpr int32_t kMovilidadScript = 7;
constexpr int32_t kFlagsCaminoScript = 43;
constexpr int32_t kFlagsCaminoIrAPos = 107;
constexpr uint32_t kFaPercepcionInvasion = 1u << 5;
constexpr uint32_t kVisSoldado = 1u << 0;
// The cursor actions a soldier in a script state allows; MascaraCursorScript grants them all
// together or not at all.
constexpr uint32_t kMascaraScript = FL_CUR_DISPARABLE | FL_CUR_ACUCHILLABLE | FL_CUR_DISTRAIBLE;
// SeFantasma gives him this trace type and NoSeasFantasma puts the one below back.
constexpr int32_t kTrazaIndefinido = 0;
constexpr int32_t kTrazaAleman = 3;
constexpr int32_t kArmaPistola = 2;
constexpr int32_t kArmaRifleFranco = 8;

// The result is only ORed into the cursor flags, so a 0 adds nothing but does not take away bits
// that are already set.
uint32_t MascaraCursorScript(int32_t eScript) {
  return eScript == STS_NULO || eScript == STS_FANTASMEANDO ? 0u : kMascaraScript;
}

// A body without a logical-state manager counts as EL_NORMAL, so callers need no null test.
int32_t EstadoLogico(const CBicho& b) { return b.m_pGEL ? b.m_pGEL->GetEstado() : EL_NORMAL; }

// The posture to walk back in: crouched from the low states, standing from the others.
int32_t PosturaDeVuelta(int32_t eLogico) {
  // For example, EL_TUMBADO gives EL_AGACHADO, and EL_PARAPETADO_LATERAL falls to the default,
  // EL_NORMAL. EL_BUSCANDO_EN_VENTANA is the exception and is kept as it is.
  switch (eLogico) {
    case EL_ARRODILLADO:
    case EL_TUMBADO:
    case EL_VENTANA_ABAJO:
    case EL_AGACHADO:
    case EL_PARAPETADO_ABAJO: return EL_AGACHADO;
    case EL_BUSCANDO_EN_VENTANA: return eLogico;
    default: return EL_NORMAL;
  }
}

}  // namespace

// ---- Entering and leaving ----

void CAlemanScript::LimpiaScript() {
  // Puts the members that hold a line's parameters back to their resting values. The pointers are
  // only dropped, not deleted.
  m_bReejecutarLinea = 0;
  m_ePendienteScript = 0;
  m_iTicksEspera = 0;
  m_bEsperaInfinita = 0;
  m_pRuta = nullptr;
  m_uEstadoLogicoPedido = 0;
  m_angEncarar = 0;
  m_iContadorFantasma = 0;
  m_iFramesAnimacion = 0;
  m_bPararAnimacionAlFinal = 0;
  m_pszAnimacion = nullptr;
  m_uFlagsListasGuardados = 0;
  m_bComportamientoHuida = m_bComportamientoInvasion = 0;
  m_bFrancoConRifle = 0;
  m_PosIrA = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_iEstadoLogicoIrA = 0;
  m_bCorrerIrA = 0;
  m_pPosEnganchar = nullptr;
  m_bIrAEnganchar = m_bCorrerEnganchar = m_bContinuarEnganchar = 0;
  m_iEstadoLogicoEnganchar = 0;
  m_PosDisparo = m_PosVentana = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_pBichoDisparo = m_pVentana = m_pVentanaOcupada = nullptr;
  m_uEstadoLogicoVentana = 0;
  m_bVigilarSiempre = 0;
  m_iTicksVigilar = m_iTicksSubestado = m_iDisparosFogueo = 0;
  m_iTicksVigia = 0;
  m_bVigiaInfinito = 0;
  m_pTorturado = nullptr;
  m_iContadorTortura = m_iBofetada = 0;
  m_pAlambrada = nullptr;
  m_bYendoACortar = 0;
  m_iFramesCorte = 0;
}

// Sets the state, then what he perceives, then his head. AtiendeTodos has to come before
// AplicaFlagsReactividad: the other way round it would open again what the line has closed.
void CAlemanScript::EntraEnEstadoScript(int32_t eScript, int32_t eSubScript) {
  m_Estados.eGlobal = STG_SCRIPT;
  m_Estados.eScript = eScript;
  m_Estados.eSubScript = eSubScript;
  m_pPercepcion->AtiendeTodos();
  // The line's reactivity holds for the state it enters (the entry above attends everything).
  if (m_pSigueScript && m_pSigueScript->TieneScript()) AplicaFlagsReactividad();
  if (m_bEscanear)
    m_pVigilador->EscaneaPorDefecto();
  else
    m_pVigilador->SetCabezaLibre();
  m_pBicho->m_uFlagsCursor |= MascaraCursorScript(eScript);
}

void CAlemanScript::SetSubEstadoScript(int32_t eSubScript) { m_Estados.eSubScript = eSubScript; }

// The way into most script states. A 1 from CambiaEstadoGlobal means that the weapon must be put
// away first, so the state is noted as pending and entered later. Only its number is passed on,
// which is why callers must store the line's parameters in members before they call.
void CAlemanScript::OrdenScript(int32_t eScript, int32_t iModo) {
  if (CambiaEstadoGlobal(iModo) == 1) {
    m_ePendienteGlobal = STG_SCRIPT;
    m_ePendienteScript = eScript;
    EnfundaYEntraEnPendiente();
    return;
  }
  ArrancaEstadoScript(eScript);
}

// The entry of each script state, from the members that hold its line's parameters.
void CAlemanScript::ArrancaEstadoScript(int32_t eScript) {
  // Comes first because it sets the head by m_bEscanear; some cases below, such as hooking to a
  // position, then choose another way of looking.
  EntraEnEstadoScript(eScript, 0);
  GestorMovimiento& g = *m_pGestorMovimiento;
  switch (eScript) {
    case STS_ESPERANDO: g.Para(); break;
    case STS_ENCARANDO: g.Girar(m_angEncarar, 0); break;
    case STS_CAMBIANDO_ESTADO_LOGICO: g.CambiarPostura(int32_t(m_uEstadoLogicoPedido), nullptr); break;
    case STS_SIGUIENDO_RUTA:
      // Without a new route he goes on with the one the movement manager already has.
      if (m_pRuta) g.SetRuta(m_pRuta);
      g.SiguePatrullaje();
      break;
    case STS_ASOMANDOSE:
      if (!m_pBicho->m_pGEL || !m_pBicho->m_pGEL->EnVentana())
        GLOG("ERR: Al bicho %s se le ha mandado asomarse cunado no est\xE1 apostado en ventana.\n",
             m_pBicho->m_szToken);
      // A weapon already out is not drawn again; RunScript then goes on as soon as it finds the
      // trigger manager idle.
      if (!m_pDisparador->EstaDesenfundada()) m_pDisparador->Desenfunda();
      break;
    case STS_DEJANDO_DE_ASOMARSE:
      m_pDisparador->Enfunda();
      m_pVigilador->SetCabezaLibre();
      break;
    // One is enough for a single tick: the first RunScript brings it to 0 and asks for the next
    // line.
    case STS_FANTASMEANDO: m_iContadorFantasma = 1; break;
    case STS_LANZANDO_ANIMACION: {
      const int32_t iSecuencia = FindGlobalSequence(m_pszAnimacion ? m_pszAnimacion : "", false);
      // The number of frames becomes the count that RunScript lowers by one each tick.
      m_iFramesAnimacion = m_pBicho->Anim_GetNumFrames(iSecuencia);
      m_pReproductor->Lanza(iSecuencia);
      break;
    }
    case STS_TORTURADOR:
      m_pVigilador->SetCabezaLibre();
      g.Para();
      if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
      break;
    case STS_YENDO_A_POSICION:
      g.IrAPunto(m_PosIrA, m_bCorrerIrA ? kVelocidadCorrer : kVelocidadAndar, m_bCorrerIrA, m_iEstadoLogicoIrA, 0,
                 kMovilidadScript, kFlagsCaminoIrAPos);
      break;
    case STS_ENGANCHANDO_A_POSICION:
      m_pVigilador->EscaneaPorDefecto();
      g.Para();
      // Either he goes to the position and hooks there, with the speed and posture of the line, or
      // he hooks where he stands.
      if (m_bIrAEnganchar)
        g.EngancharPosicion(m_pPosEnganchar, m_bCorrerEnganchar ? kVelocidadCorrer : kVelocidadAndar,
                            m_bCorrerEnganchar, m_iEstadoLogicoEnganchar, kMovilidadScript, kFlagsCaminoScript);
      else
        g.EngancharPos(m_pPosEnganchar);
      break;
    case STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT:
      // A loaded record may leave this state pending without a follower: nothing to go back to.
      if (!m_pSigueScript) {
        EstadoPorDefecto();
        break;
      }
      // Goes back to the position and angle the follower recorded. The posture is worked out here,
      // at entry, so it fits the one he has after any holstering.
      g.IrYGirar(m_pSigueScript->PosRecontinua(), m_pSigueScript->AnguloRecontinua(), kVelocidadAndar, 0,
                 PosturaDeVuelta(EstadoLogico(*m_pBicho)), 0, kMovilidadScript, kFlagsCaminoScript);
      break;
    default: ArrancaOrdenLarga(eScript); break;
  }
}

// Copies the target into members before OrdenScript, since the entry may have to wait until the
// weapon is away. The result is 0 in each case.
int32_t CAlemanScript::YendoAPosicion_Entra(const TDescriptorPos& pos, int32_t iEstadoLogico, uint8_t bCorrer) {
  m_PosIrA = pos;
  m_iEstadoLogicoIrA = iEstadoLogico;
  m_bCorrerIrA = bCorrer ? 1 : 0;
  OrdenScript(STS_YENDO_A_POSICION, SALE_ENFUNDANDO);
  return 0;
}

// bIr chooses between walking there and hooking on the spot. bContinuar decides what follows the
// hook: 1 moves on to the next line, 0 runs the current line again, as RecontinuaScript needs
// after an interruption.
int32_t CAlemanScript::EnganchandoAPosicion_Entra(CPosPredef* pPos, uint8_t bIr, int32_t iEstadoLogico,
                                                  uint8_t bCorrer, uint8_t bContinuar) {
  m_pPosEnganchar = pPos;
  m_szPosEnganche[0] = '\0';
  // The name is kept beside the pointer, cut to the size of the buffer, and is empty when there is
  // no position.
  if (pPos) std::snprintf(m_szPosEnganche, sizeof m_szPosEnganche, "%s", pPos->m_szNombre);
  m_bIrAEnganchar = bIr ? 1 : 0;
  m_iEstadoLogicoEnganchar = iEstadoLogico;
  m_bCorrerEnganchar = bCorrer ? 1 : 0;
  m_bContinuarEnganchar = bContinuar ? 1 : 0;
  OrdenScript(STS_ENGANCHANDO_A_POSICION, SALE_ENFUNDANDO);
  return 0;
}

// ---- The follower's lines ----

void CAlemanScript::SiguienteOrdenScript() {
  // A state that goes on as it is entered (a target out of his scenario, say) lets the running
  // line loop advance: a script of such lines would otherwise recurse without bound.
  if (m_iProfundidadLineas > 0) {
    // Only leaves a note: EjecutaOrdenScript, further up the call stack, reads it after the line
    // returns and advances by itself.
    m_bSiguienteEnLinea = 1;
    return;
  }
  if (m_pSigueScript) m_pSigueScript->SiguienteOrden(m_pEstadoScript.get());
  EjecutaOrdenScript();
}

// Runs lines until one has to wait. A line that returns true, or that asked for the next while it
// was entered, moves the follower on; otherwise its state goes on in RunScript. For instance,
// TL_SE_FANTASMA followed by TL_ESPERAR_TIEMPO takes two passes: the first advances, the second
// enters the wait and returns.
void CAlemanScript::EjecutaOrdenScript() {
  // Counts the nesting and undoes it in the destructor, so each return below restores the depth
  // that SiguienteOrdenScript tests.
  struct Profundidad {
    int32_t& i;
    explicit Profundidad(int32_t& r) : i(r) { ++i; }
    ~Profundidad() { --i; }
  } profundidad(m_iProfundidadLineas);
  for (int32_t i = 0; i < kMaxLineasInmediatas; ++i) {
    // Cleared for each line, so a note left by the one before cannot push this one on.
    m_bReejecutarLinea = 0;
    m_bSiguienteEnLinea = 0;
    // The script ends when there is no follower, no script or no line left. FinScript is called
    // only if there is a script to close; he takes up his default state either way.
    if (!m_pSigueScript || !m_pSigueScript->TieneScript() || m_pSigueScript->AlFinal()) {
      if (m_pSigueScript && m_pSigueScript->TieneScript()) m_pSigueScript->FinScript(m_pEstadoScript.get());
      EstadoPorDefecto();
      return;
    }
    // Done before the line runs, so lines that finish at once have their reactivity applied too.
    AplicaFlagsReactividad();
    const bool bInmediata = EjecutaLineaScript();
    const bool bSigue = bInmediata || m_bSiguienteEnLinea;
    m_bSiguienteEnLinea = 0;
    // The follower is tested again because the line just run may have changed the soldier's state.
    if (!bSigue || !m_pSigueScript) return;
    m_pSigueScript->SiguienteOrden(m_pEstadoScript.get());
  }
  GLOG("WAR: %s ha ejecutado %d ordenes de script seguidas sin esperar; se termina su script.\n",
       m_pBicho->m_szToken, kMaxLineasInmediatas);
  m_pSigueScript->FinScript(m_pEstadoScript.get());
  EstadoPorDefecto();
}

// Turns the line's flags into what he attends to and whether he may leave his spot. It uses the
// follower without a null test, so callers must be sure there is one.
void CAlemanScript::AplicaFlagsReactividad() {
  const uint32_t u = m_pSigueScript->FlagsReactividad();
  CPercepcion& p = *m_pPercepcion;
  const uint8_t bVer = (u & REACTIVO_VER_ENEMIGOS) ? 1 : 0;
  // One flag switches all five events of seeing an enemy together; a line cannot close just one of
  // them.
  for (int32_t iId : {EV_VEB_ALIADO, EV_VED_ALIADO, EV_VEB_HAB_ALIADO, EV_VEB_ALIADO_ESPERA, EV_VED_ALIADO_ESPERA})
    p.m_abyAtiende[iId] = bVer;
  p.m_bOidoActivo = (u & REACTIVO_OIR_SONIDOS) ? 1 : 0;
  const uint8_t bCadaveres = (u & ATENDER_CADAVERES) ? 1 : 0;
  p.m_abyAtiende[EV_VEB_CADAVER_RECIENTE] = p.m_abyAtiende[EV_VEB_CADAVER_ANTIGUO] = bCadaveres;
  // The sense is reversed: the script grants leave to move, the member flag forbids it, so a line
  // without SALIR_DEL_SITIO pins him.
  if (u & SALIR_DEL_SITIO)
    m_uFlags &= ~FA_QUIETO_EN_SCRIPT;
  else
    m_uFlags |= FA_QUIETO_EN_SCRIPT;
}

// A wait of 3 is lowered on three ticks and the fourth asks for the next line; 0 goes on at the
// first. A -1 has no end, whether it comes from TL_ESPERAR_INFINITO or as the number of a timed
// wait.
bool CAlemanScript::LineaEspera(int32_t iTicks) {
  m_iTicksEspera = iTicks;
  m_bEsperaInfinita = iTicks == -1 ? 1 : 0;
  OrdenScript(STS_ESPERANDO, SALE_ENFUNDA_INDEP);
  return false;
}

bool CAlemanScript::LineaPostura(int32_t iEstadoLogico) {
  m_pGestorMovimiento->Para();
  // Already in the posture, there is no change whose end could be awaited, so the line counts as
  // done at once.
  if (EstadoLogico(*m_pBicho) == iEstadoLogico) {
    GLOG("ERR: En el script de %s, no hacia falta cambio de postura. \n", m_pBicho->m_szToken);
    return true;
  }
  m_uEstadoLogicoPedido = uint32_t(iEstadoLogico);
  OrdenScript(STS_CAMBIANDO_ESTADO_LOGICO, SALE_ENFUNDANDO);
  return false;
}

bool CAlemanScript::LineaAnimacion() {
  const char* szNombre = m_pSigueScript->LeeParamCadena(0);
  const bool bMantener = m_pSigueScript->LeeParamBool(1);
  // An animation that cannot be found is logged and its line passed over, so the script does not
  // stop on it.
  if (!szNombre || FindGlobalSequence(szNombre, false) < 0) {
    GLOG("ERR: En orden de script lanzar animacion no se encuentra  %s en el bicho %s.\n", szNombre ? szNombre : "",
         m_pBicho->m_szToken);
    return true;
  }
  // Only the pointer is kept, so the follower's text must still be there when a pending entry
  // reads it after holstering.
  m_pszAnimacion = szNombre;
  // The parameter says whether to hold the animation, the member whether to stop it at the end,
  // hence the inversion.
  m_bPararAnimacionAlFinal = bMantener ? 0 : 1;
  OrdenScript(STS_LANZANDO_ANIMACION, SALE_ENFUNDANDO);
  return false;
}

// The sniper takes his rifle when he has one that fires, else goes back to his pistol.
void CAlemanScript::CambiaArmaFranco() {
  // Weapon, flag and view change together. Without a usable rifle nothing happens unless the flag
  // shows that he had taken it before.
  if (m_pDisparador->TieneArmaUsable(TTipoArmaDisparador(kArmaRifleFranco))) {
    m_pDisparador->SeleccionaArma(TTipoArmaDisparador(kArmaRifleFranco));
    m_bFrancoConRifle = 1;
    CambiaVista(2);
  } else if (m_bFrancoConRifle) {
    m_pDisparador->SeleccionaArma(TTipoArmaDisparador(kArmaPistola));
    m_bFrancoConRifle = 0;
    CambiaVista(0);
  }
}

// Puts a sniper back on his pistol without looking at the flag; other roles are left alone. The
// invasion and flight lines call it before they change his behaviour.
void CAlemanScript::FrancoAPistola() {
  if (m_Config.eRol != SOY_FRANCOTIRADOR) return;
  m_pDisparador->SeleccionaArma(TTipoArmaDisparador(kArmaPistola));
  m_bFrancoConRifle = 0;
  CambiaVista(0);
}

// The second parameter depends on the mode: for 1 it is the wait after the weapon change, where -1
// waits without end; for 0 it goes to the lookout state; for 2 it is not used.
bool CAlemanScript::LineaModoEspecial() {
  const int32_t iModo = m_pSigueScript->LeeParamModoEspecial(0);
  const int32_t iValor = m_pSigueScript->LeeParamNumero(1);
  switch (iModo) {
    case 1:
      CambiaArmaFranco();
      return LineaEspera(iValor);
    case 2: OrdenScript(STS_TORTURADOR, SALE_ENFUNDA_INDEP); return false;
    case 0: EntraVigia(iValor); return false;
    default: return true;  // no state and nothing to wait for: the script goes on
  }
}

void CAlemanScript::SeFantasma() {
  // Copied before he leaves the lists, because NoSeasFantasma puts him back by this copy.
  m_uFlagsListasGuardados = m_pBicho->m_uFlagsListas;
  if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, uint8_t(m_uFlagsListasGuardados));
  m_pBicho->m_iTipoTraza = kTrazaIndefinido;
  m_pBicho->m_uFlagsBicho |= FL_INUTILIZADO;
  if (m_pBicho->m_pVista) m_pBicho->m_pVista->Activa(false);
  if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(false);
  m_uFlags |= FA_FANTASMA;
}

// Mirrors SeFantasma step by step. The test on the flag keeps a soldier who is no ghost from being
// entered in the lists again.
void CAlemanScript::NoSeasFantasma() {
  if (!(m_uFlags & FA_FANTASMA)) return;
  if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, uint8_t(m_uFlagsListasGuardados));
  m_pBicho->m_iTipoTraza = kTrazaAleman;
  m_pBicho->m_uFlagsBicho &= ~FL_INUTILIZADO;
  if (m_pBicho->m_pVista) m_pBicho->m_pVista->Activa(true);
  if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(true);
  m_uFlags &= ~FA_FANTASMA;
}

// Returns true when the line is finished and the next may run in the same call, false when it has
// entered a state that will ask for the next one itself. A new line type has to keep to this, or
// the script either stalls or runs past its own state.
bool CAlemanScript::EjecutaLineaScript() {
  CSigueScript& s = *m_pSigueScript;
  const int32_t iTipo = s.GetTipoLineaActual();
  switch (iTipo) {
    case TL_ESPERAR_TIEMPO: return LineaEspera(s.LeeParamNumero(0));
    case TL_ESPERAR_INFINITO: return LineaEspera(-1);
    case TL_IRAPOS:
    case TL_IRAPOSP:
    case TL_ENGANCHA_POSICION: {
      TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
      bool bPos = false;
      CPosPredef* pPredef = nullptr;
      // A plain position gives coordinates only; the other two types may name a predefined
      // position, which is then hooked to instead of merely walked to.
      if (iTipo == TL_IRAPOS)
        s.LeeParamPos(0, pos);
      else
        pPredef = s.LeeParamPosPredef(0, pos, bPos);
      if (iTipo == TL_ENGANCHA_POSICION) {
        // Hooking needs a predefined position: without one the line is logged and passed over.
        if (!pPredef) {
          GLOG("ERR: %s no ha podido engancharse correctamente a una Posicion.\n", m_pBicho->m_szToken);
          return true;
        }
        EnganchandoAPosicion_Entra(pPredef, 0, 0, 0, 1);
        return false;
      }
      const int32_t iEstado = s.LeeParamEstadoLogico(1);
      const uint8_t bCorrer = s.LeeParamBool(2) ? 1 : 0;
      if (pPredef)
        EnganchandoAPosicion_Entra(pPredef, 1, iEstado, bCorrer, 1);
      else
        YendoAPosicion_Entra(pos, iEstado, bCorrer);
      return false;
    }
    case TL_SET_ANGULO:
      m_angEncarar = s.LeeParamAngulo(0);
      OrdenScript(STS_ENCARANDO, SALE_ENFUNDANDO);
      return false;
    case TL_PARAPETARSE_ABAJO: return LineaPostura(EL_PARAPETADO_ABAJO);
    case TL_SET_ESTADO_LOGICO: {
      const int32_t e = s.LeeParamEstadoLogico(0);
      // Window postures are refused here, as they need more than a change of posture; the lateral
      // and low ones have lines of their own, handled by LineaVentana.
      if (e == EL_VENTANA_ABAJO || e == EL_VENTANA_LATERAL || e == EL_VIGILANDO_VENTANA) {
        GLOG("No se debe utilizar TL_SET_ESTADO_LOGICO para los estados logicos de ventana. Usado en %s \n",
             m_pBicho->m_szToken);
        return true;
      }
      return LineaPostura(e);
    }
    case TL_PARAPETARSE_LATERAL: return LineaPostura(EL_PARAPETADO_LATERAL);
    case TL_USA_RUTA: {
      const char* szRuta = s.LeeParamCadena(0);
      IIntendencia* pInt = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
      CRuta* pRuta = pInt && szRuta ? pInt->BuscaRuta(szRuta) : nullptr;
      // An unknown route is only logged. m_pRuta keeps its value and he still enters the patrol
      // state.
      if (pRuta)
        m_pRuta = pRuta;
      else
        GLOG("ERR: %s: la orden USA_RUTA nombra la ruta %s, que no existe.\n", m_pBicho->m_szToken,
             szRuta ? szRuta : "");
      OrdenScript(STS_SIGUIENDO_RUTA, SALE_ENFUNDANDO);
      return false;
    }
    case TL_SE_FANTASMA: SeFantasma(); return true;
    case TL_NOSEAS_FANTASMA: NoSeasFantasma(); return true;
    case TL_ASOMA_POR_TRANSFER: OrdenScript(STS_ASOMANDOSE, SALE_SIN_ENFUNDAR); return false;
    case TL_DEJA_DE_ASOMARTE: OrdenScript(STS_DEJANDO_DE_ASOMARSE, SALE_ENFUNDANDO); return false;
    case TL_PON_ANIMSECUENCIA: return LineaAnimacion();
    case TL_TELEPORT: {
      TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
      // Moves him only when the position was read and has a sector, as the sector gives the
      // scenario. He keeps the angle he had.
      if (s.LeeParamPos(0, pos) && pos.pSector)
        m_pBicho->Teleporta(pos.vPos, m_pBicho->m_aAngulo, pos.pSector->GetIndiceEscenario(), pos.pSector);
      return true;
    }
    case TL_SET_INVISIBLE:
      // Hiding clears the interest flag along with the soldier flag; showing him again sets only
      // the soldier flag.
      if (s.LeeParamBool(0))
        m_pBicho->m_uFlagsVisibilidad[0] &= ~(kVisSoldado | VIS_ALEMAN_INTERES);
      else
        m_pBicho->m_uFlagsVisibilidad[0] |= kVisSoldado;
      return true;
    case TL_PONTE_A_ESCANEAR:
      // The member outlives this line: each script state entered later reads it to set the head.
      m_bEscanear = 1;
      m_pVigilador->EscaneaPorDefecto();
      return true;
    case TL_DEJA_DE_ESCANEAR:
      m_bEscanear = 0;
      m_pVigilador->SetCabezaLibre();
      return true;
    case TL_PONTE_EN_MODO_ESPECIAL: return LineaModoEspecial();
    case TL_SET_PERCEPCION_INVASION:
      FrancoAPistola();
      m_bComportamientoInvasion = 1;
      m_uFlags |= kFaPercepcionInvasion;
      m_pVigilador->ControlaVista();
      return true;
    case TL_SET_MODO_HUIDA:
      FrancoAPistola();
      m_bComportamientoHuida = 1;
      m_pGestorMovimiento->Para();
      m_pVigilador->Reset();
      return true;
    case TL_DISPARA_POS: return LineaDisparaPos();
    case TL_DISPARA_MATA: return LineaDisparaMata();
    case TL_SET_EL_VENTANA_LATERAL: return LineaVentana(EL_VENTANA_LATERAL);
    case TL_SET_EL_VENTANA_ABAJO: return LineaVentana(EL_VENTANA_ABAJO);
    case TL_VIGILA_ZONAPOSACT: return LineaVigilaZona();
    case TL_CORTA_ALAMBRADA: return LineaCortaAlambrada();
    case TL_SEGUIR_MAPA_INVASION:
      IniciaSeguidorInvasion(m_pSigueScript->LeeParamCadena(1));
      // The invasion takes over as the global state, so the line loop must stop here.
      EntraEnInvasion(3);
      return false;
    // A script whose launch found no order line stands at its end: the next line ends it.
    case TL_FIN: return true;
    default:
      GLOG("ERR: Un Aleman script ha recibido una orden que no tiene contemplada. Bicho: %s  Orden: %s\n",
           m_pBicho->m_szToken, NombreLineaScript(iTipo));
      // An unknown order becomes a wait of one, so the script goes on at the second tick instead
      // of stopping.
      return LineaEspera(1);
  }
}

// ---- The tick ----

void CAlemanScript::RunScript() {
  const int32_t eScript = m_Estados.eScript;
  // These two states ask for events with true instead of false, so they have their own step and
  // must branch off before the general call below.
  if (eScript == STS_YENDO_A_POSICION) return YendoAPosicion_Run();
  if (eScript == STS_ENGANCHANDO_A_POSICION) return EnganchandoAPosicion_Run();
  // The longer orders run their own step and answer true when the tick is used up.
  if (RunOrdenLarga()) return;
  if (ReaccionaAEvento(false)) return;
  const int32_t eMov = m_pGestorMovimiento->GetEstado();
  const uint32_t eDisp = m_pDisparador->GetEstado();
  // A failed movement counts as finished, so a blocked way or posture cannot hold the script up.
  const bool bMovHecho = eMov == GestorMovimiento::CUMPLIDO || eMov == GestorMovimiento::FALLADO;
  switch (eScript) {
    case STS_ESPERANDO:
      // The count is not touched in an endless wait; only an event or a message takes him out of
      // it.
      if (m_bEsperaInfinita) break;
      if (m_iTicksEspera < 1) return SiguienteOrdenScript();
      --m_iTicksEspera;
      break;
    case STS_ASOMANDOSE:
      if (eDisp == GestorDisparador::ST_SIN_HACER_NADA || eDisp == GestorDisparador::ST_CUMP_DESENFUNDA)
        SiguienteOrdenScript();
      break;
    case STS_DEJANDO_DE_ASOMARSE:
      if (eDisp == GestorDisparador::ST_CUMP_ENFUNDA) SiguienteOrdenScript();
      break;
    case STS_SIGUIENDO_RUTA:
    case STS_ENCARANDO:
      if (bMovHecho) SiguienteOrdenScript();
      break;
    case STS_CAMBIANDO_ESTADO_LOGICO:
      if (eMov == GestorMovimiento::FALLADO) GLOG("ERR: %s ha fallado en un cambio de postura.\n", m_pBicho->m_szToken);
      if (bMovHecho) SiguienteOrdenScript();
      break;
    case STS_FANTASMEANDO:
      if (--m_iContadorFantasma <= 0) SiguienteOrdenScript();
      break;
    case STS_LANZANDO_ANIMACION:
      // When the frames have run out the animation is stopped, unless the line asked to hold it,
      // and the next line is called.
      if (m_iFramesAnimacion < 1) {
        if (m_bPararAnimacionAlFinal) m_pReproductor->Para();
        m_bPararAnimacionAlFinal = 0;
        return SiguienteOrdenScript();
      }
      --m_iFramesAnimacion;
      break;
    case STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT:
      if (!bMovHecho) break;
      // The calming time starts only if he is nervous and no count is running, so one under way is
      // not set back.
      if (m_iNervioso == 1 && m_iTicksNervioso == 0) m_iTicksNervioso = m_Config.tiempos.iTiempoParaLaCalma;
      // Runs the current line again and does not advance: it is the line that was interrupted.
      EjecutaOrdenScript();
      break;
    case STS_TORTURADOR: RunTorturador(); break;
    default: break;
  }
}

// Goes on with the script whether he arrived or not; a failure is only logged.
void CAlemanScript::YendoAPosicion_Run() {
  if (ReaccionaAEvento(true)) return;
  const int32_t eMov = m_pGestorMovimiento->GetEstado();
  if (eMov != GestorMovimiento::CUMPLIDO && eMov != GestorMovimiento::FALLADO) return;
  if (eMov == GestorMovimiento::FALLADO)
    GLOG("ERR: El bicho %s ha fallado en YendoAPosicion por script \n", m_pBicho->m_szToken);
  SiguienteOrdenScript();
}

void CAlemanScript::EnganchandoAPosicion_Run() {
  if (ReaccionaAEvento(true)) return;
  const int32_t eMov = m_pGestorMovimiento->GetEstado();
  if (eMov != GestorMovimiento::CUMPLIDO && eMov != GestorMovimiento::FALLADO) return;
  if (eMov == GestorMovimiento::FALLADO)
    GLOG("ERR: %s no ha podido engancharse correctamente a una Posicion.\n", m_pBicho->m_szToken);
  // A sniper chooses his weapon once the hooking is over, also after a failure.
  if (m_Config.eRol == SOY_FRANCOTIRADOR) CambiaArmaFranco();
  if (m_iNervioso == 1 && m_iTicksNervioso == 0) m_iTicksNervioso = m_Config.tiempos.iTiempoParaLaCalma;
  // Advances the follower first if the entry asked for it, then runs whatever line is current: the
  // next one after a script order, the same one after a resumption.
  if (m_bContinuarEnganchar && m_pSigueScript) m_pSigueScript->SiguienteOrden(m_pEstadoScript.get());
  EjecutaOrdenScript();
}

// ---- Starting and resuming ----

void CAlemanScript::IniciaScript() {
  // Leaves the old global state first and only then looks for a script; without one he takes up
  // his default state.
  SaleDeEstadoGlobal(1);
  if (!m_pSigueScript || !m_pSigueScript->TieneScript()) return EstadoPorDefecto();
  m_pBicho->m_iModoComportamiento = MODO_COMPORTAMIENTO_SCRIPT;
  m_pBicho->m_uFlagsBicho |= FL_BICHO_A_CUBIERTO;
  // The flag marks a line that was cut short. He then returns to where it ran before it is
  // executed again; otherwise the current line runs at once.
  if (!m_bReejecutarLinea) return EjecutaOrdenScript();
  RecontinuaScript();
}

// Back to where the interrupted line ran: hook there again, or walk back and face the old way.
void CAlemanScript::RecontinuaScript() {
  m_pSigueScript->Recontinua();
  const int32_t ePostura = PosturaDeVuelta(EstadoLogico(*m_pBicho));
  if (CPosPredef* pPos = m_pSigueScript->PosPredefRecontinua()) {
    // Run is 1 and continue is 0: he hurries back, and after the hook the interrupted line is run,
    // not the one after it.
    EnganchandoAPosicion_Entra(pPos, 1, ePostura, 1, 0);
    return;
  }
  OrdenScript(STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT, SALE_ENFUNDANDO);
}
