// What happens to a German script soldier: stunned (by a blow or a push), fallen over a cable
// trap, tied and gagged, fleeing without uniform or weapon, fleeing from a vehicle's path,
// changing weapon and fallen into a pit trap. Each is a global state of its own, entered from a
// message (or, for the weapon change, from the shooting reactions) and ended by fleeing, by
// leaving the world or through VuelveAEstadoBase. Their cursor bits are ORed in and stay.
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// While one of these flags is set, RecibeMensajeEspecial ignores blows, pushes and run-over
// warnings, so a soldier already down does not start again from another state.
constexpr uint32_t FA_INMOVILIZADO_ESP = FA_ATADO | FA_ATONTADO | FA_ATONTADO_EMPUJON;
// The body of a soldier lying stunned or tied (the motor's posture row).
constexpr int32_t POSTURA_TENDIDO_ESP = 4;
constexpr int32_t ICONO_ATONTADO_ESP = 24;
constexpr int32_t TICKS_ICONO_DESPIERTO_ESP = 20;
constexpr int32_t TICKS_MIRAR_ALREDEDOR_ESP = 100;
constexpr int32_t TICKS_TRAMPA_CABLE_ESP = 200;
constexpr int32_t TICKS_FOSO_ESP = 15;
constexpr float VELOCIDAD_HUIDA_ESP = 5.5f;
constexpr int32_t MOVILIDAD_HUIDA_ESP = 7;
constexpr int32_t CAMINO_HUIDA_ESP = 107;
constexpr int32_t CAMINO_DIRECTO_ESP = 43;

int32_t SecuenciaEsp(const char* szNombre) { return FindGlobalSequence(szNombre, false); }

// A unit without m_pGEL counts as EL_NORMAL, so CaidaPorPosturaEsp gives it 0, the standing fall.
int32_t EstadoLogicoEsp(const CBicho& b) { return b.m_pGEL ? b.m_pGEL->GetEstado() : EL_NORMAL; }

// The first phase (stun) or step (cable trap) by the posture the soldier falls from: 1 kneeling,
// 2 lying or crouched, else 0.
int32_t CaidaPorPosturaEsp(const CBicho& b) {
  switch (EstadoLogicoEsp(b)) {
    case EL_ARRODILLADO:
    case EL_VENTANA_ABAJO:
    case EL_PARAPETADO_ABAJO: return 1;
    case EL_TUMBADO:
    case EL_AGACHADO: return 2;
    default: return 0;
  }
}

// The two calls are a pair: what lays the body down with true must later be undone with false, or
// the motor keeps the lying parameters once he is up. SaleDeEspecial repeats the undo for states
// cut short.
void TendidoEsp(CBicho& b, bool bTendido) {
  if (!b.m_pMotor) return;
  if (bTendido)
    b.m_pMotor->AplicaParamsPostura(POSTURA_TENDIDO_ESP);
  else
    b.m_pMotor->RestauraParamsPostura();
}

}  // namespace

// ---- Messages ----

bool CAlemanScript::RecibeMensajeEspecial(int32_t iMensaje, intptr_t iParam) {
  // Read once before any message acts. The tying message cannot use it, because a stunned soldier
  // carries one of these flags and would be refused.
  const bool bQuieto = (m_uFlags & FA_INMOVILIZADO_ESP) != 0 || m_pBicho->EstaMuerto();
  switch (iMensaje) {
    case MSG_ERES_ATONTADO:
      if (!bQuieto) EntraAtontado();
      return true;
    case MSG_TE_EMPUJO:
      if (!bQuieto) {
        m_pDisparador->m_bDebeHacerEfectoDeDisparoFogueo = 0;
        // Set before EntraAtontado so that phase 3 of RunAtontado picks the push time instead of
        // the blow time.
        m_uFlags |= FA_ATONTADO_EMPUJON;
        EntraAtontado();
      }
      return true;
    case MSG_ERES_ATADO_Y_AMORDAZADO:
      // Tying is taken only from the stunned state. The message still counts as handled when it is
      // refused, as do the others here; false is left for messages that are not in this switch.
      if (m_Estados.eGlobal == STG_ATONTADO && !m_pBicho->EstaMuerto()) EntraAtado();
      return true;
    case MSG_DEJAS_DE_ESTAR_ATONTADO:
      // The comrade who wakes him is noted first, then DespiertaAtontado leaves the wake-up mark
      // that fits the current state.
      AnotaAvisado(reinterpret_cast<CBicho*>(iParam));
      DespiertaAtontado();
      return true;
    case MSG_TE_QUITO_UNIFORME: QuitaUniforme(); return true;
    case MSG_TE_QUITO_BICHO: QuitaBicho(reinterpret_cast<CBicho*>(iParam)); return true;
    case MSG_NO_DISPARES_QUE_VOY_A_EMPUJARTE:
    case MSG_PUEDES_DISPARAR_QUE_NO_VOY_A_EMPUJARTE:
      m_pDisparador->m_bDebeHacerEfectoDeDisparoFogueo = iMensaje == MSG_NO_DISPARES_QUE_VOY_A_EMPUJARTE ? 1 : 0;
      return true;
    case MSG_DIME_DONDE_TE_DESPELOTARON:
      if (auto* r = reinterpret_cast<TDondeDesnudo*>(iParam)) DimeDondeTeDespelotaron(*r);
      return true;
    case MSG_ESTAS_EN_ZONA_DE_ATROPELLO:
      if (!bQuieto && iParam) HuyeDeZonaDeAtropello(*reinterpret_cast<const TPuntoEscape*>(iParam));
      return true;
    case MSG_TE_ME_CAES_DENTRO:
    case MSG_TE_ME_CAES_DENTRO_Y_MUERES:
      // Both messages share one entry; the second argument alone decides whether he comes out of
      // the pit again.
      EntraTrampaFoso(reinterpret_cast<CBicho*>(iParam), iMensaje == MSG_TE_ME_CAES_DENTRO_Y_MUERES);
      return true;
    case MSG_TE_COJO_PARA_LLEVARTE:
    case MSG_TE_COJO_PARA_ARRASTRARTE:
    case MSG_DEJO_DE_LLEVARTE:
    case MSG_DEJO_DE_ARRASTRARTE: Llevado(iMensaje, reinterpret_cast<CBicho*>(iParam)); return true;
    case MSG_TROPIEZAS_CONMIGO:
      if (!aleman::DisparadorOcupado(*m_pDisparador) && m_Estados.eGlobal != STG_CAE_TRAMPA_CABLE &&
          !m_pBicho->EstaMuerto())
        EntraTrampaCable();
      return true;
    default: return false;
  }
}

// ---- The tick and the cleanup ----

void CAlemanScript::RunEspecial() {
  // One handler runs per tick. If it changes the global state, the new state gets its first run on
  // the next tick.
  switch (m_Estados.eGlobal) {
    case STG_ATONTADO: RunAtontado(); break;
    case STG_CAE_TRAMPA_CABLE: RunTrampaCable(); break;
    case STG_ATADO_Y_AMORDAZADO: RunAtado(); break;
    case STG_HUYENDO_SIN_ROPA_O_SIN_ARMA: RunHuyendo(); break;
    case STG_EMPUJADO: RunEmpujado(); break;
    case STG_HUYENDO_DE_ZONA_DE_ATROPELLO: RunHuyendoDeZona(); break;
    case STG_CAMBIANDO_ARMA: RunCambiandoArma(); break;
    case STG_EN_TRAMPA_FOSO: RunTrampaFoso(); break;
    default: break;
  }
}

// Undoes what the state being left had set, even if it is cut off halfway. Some phases clear the
// same bits on their own way out; clearing them twice does no harm.
void CAlemanScript::SaleDeEspecial(uint32_t uModo) {
  // Bit 2 of the mode marks an interruption after which the state goes on. Stunned and tied then
  // keep their flags, phase and countdown, and their entry code resumes from them; the other
  // states clean up whatever the mode.
  const bool bPropia = !(uModo & 2);
  switch (m_Estados.eGlobal) {
    case STG_ATONTADO:
      if (!bPropia) return;
      // Without this reset the next stun would begin as already woken: phase 3 would cut its time
      // to 1 and DespiertaAtontado would return at once.
      m_Esp.bDespiertaAntes = 0;
      m_pReproductor->Para();
      m_pVigilador->ControlaVista();
      m_pBicho->m_uFlagsVisibilidad[0] &= ~FV_ATONTADO;
      TendidoEsp(*m_pBicho, false);
      m_uFlags &= ~(FA_ATONTADO | FA_ATONTADO_EMPUJON);
      return;
    case STG_CAE_TRAMPA_CABLE:
      m_pReproductor->Para();
      m_pVigilador->ControlaVista();
      TendidoEsp(*m_pBicho, false);
      m_pBicho->m_uFlagsVisibilidad[1] &= ~FV2_CAIDO_EN_TRAMPA_CABLE;
      return;
    case STG_ATADO_Y_AMORDAZADO:
      if (!bPropia) return;
      m_pReproductor->Para();
      m_pVigilador->ControlaVista();
      m_pBicho->m_uFlagsVisibilidad[0] &= ~FV_ATADO_Y_AMORDAZADO;
      m_pBicho->m_uFlagsCogible &= ~FC_CADAVER;
      TendidoEsp(*m_pBicho, false);
      m_uFlags &= ~FA_ATADO;
      return;
    case STG_EMPUJADO:
      m_pReproductor->Para();
      m_pDisparador->m_bDebeHacerEfectoDeDisparoFogueo = 0;
      m_pVigilador->ControlaVista();
      return;
    case STG_EN_TRAMPA_FOSO: m_pVigilador->ControlaVista(); return;
    default: return;
  }
}

// Picked up or put down: a body is the death manager's; a stunned or tied soldier hangs from his
// carrier meanwhile.
void CAlemanScript::Llevado(int32_t iMensaje, CBicho* pPortador) {
  // The carrier travels on as the message parameter, and none of the carrying fields below are
  // touched for a dead soldier.
  if (m_pBicho->EstaMuerto()) return m_pMuerte->RecibeMensaje(iMensaje, reinterpret_cast<intptr_t>(pPortador));
  if (iMensaje == MSG_TE_COJO_PARA_LLEVARTE || iMensaje == MSG_TE_COJO_PARA_ARRASTRARTE) {
    m_pBicho->Anim_EnganchaA(pPortador);
    m_Esp.bLlevado = 1;
    m_Esp.pPortador = pPortador;
    m_pBicho->DejaDeFlashear();
    // While this flag is set, phase 3 of the stun and step 2 of the tying do not launch their
    // lying sequences over the carried pose. Their countdowns are still set, so time keeps running
    // while he is carried.
    m_uFlags |= FA_LLEVADO;
    return;
  }
  m_pBicho->Anim_Desengancha();
  m_pReproductor->Lanza(SecuenciaEsp("ESTAR_ATADO"));
  m_Esp.bLlevado = 0;
  m_Esp.pPortador = nullptr;
  // A null sector and zero coordinates stand for no position; both death positions are emptied
  // with it.
  const TDescriptorPos vacia = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_pBicho->m_PosMuerte = m_pBicho->m_PosVentanaMuerte = vacia;
  m_pBicho->m_iAuxMuerte = 0;
  m_pBicho->m_pBichoAux7 = nullptr;
  DesnudoSoltado();
  m_pBicho->DejaDeFlashear();
  m_uFlags &= ~FA_LLEVADO;
}

// Losing either the uniform or the weapon is enough. The stunned and tied states ask this when
// they end, to choose between Huye and VuelveAEstadoBase.
bool CAlemanScript::DebeHuir() const { return (m_pBicho->m_uFlagsBicho & (FL_DESNUDO | FL_DESARMADO)) != 0; }

// ---- Stunned ----

void CAlemanScript::EntraAtontado() {
  // Stunned again (back from a hit, say): the stun goes on where it was.
  const bool bYa = (m_uFlags & FA_ATONTADO) != 0;
  if (aleman::DisparadorOcupado(*m_pDisparador)) m_pDisparador->EnfundaYa();
  // Mode 2 keeps the running stun intact in SaleDeEspecial, mode 0 clears whatever state came
  // before. Only FA_ATONTADO tells a repeat, since a push has already set FA_ATONTADO_EMPUJON by
  // now.
  SaleDeEstadoGlobal(bYa ? 2u : 0u);
  CambiaEstadoGlobal(SALE_ATADO);
  m_Estados.eGlobal = STG_ATONTADO;
  // Phase and countdown are left alone here: a stun in phase 4 with 120 ticks to go carries on
  // from 120. Only the pose and the sequence, which the interruption may have changed, are put
  // back.
  if (bYa) {
    TendidoEsp(*m_pBicho, true);
    m_pReproductor->Lanza(SecuenciaEsp("ESTAR_ATONTADO"));
    return;
  }
  m_pBicho->m_uFlagsCursor |= MascaraCursorEstadoGlobal(STG_ATONTADO);
  m_pDisparador->EnfundaYa();
  m_pVigilador->Reset();
  // The posture is read before he is taken out of a window. EL_VENTANA_ABAJO gives phase 1, the
  // kneeling fall, and below he is set down kneeling to match it.
  const int32_t iFase = CaidaPorPosturaEsp(*m_pBicho);
  if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->EnVentana())
    m_pGestorMovimiento->CambiarPosASaco(EstadoLogicoEsp(*m_pBicho) == EL_VENTANA_ABAJO ? EL_ARRODILLADO : EL_NORMAL,
                                         nullptr);
  m_pBicho->m_uFlagsVisibilidad[0] |= FV_ATONTADO;
  aleman::Apartable(*m_pBicho, false);
  m_Esp.iFaseAtontado = iFase;
  // A countdown of 0 lets the fall phase act on the first run.
  m_Esp.iCuentaAtontado = 0;
  m_uFlags |= FA_ATONTADO;
}

// A phase machine on one countdown. A phase waits for 0, acts, sets the countdown for what it
// started and names the next phase; the decrement at the end belongs to the same tick. A sequence
// of 30 frames set on tick t leaves 29 after that tick, reaches 0 on t+29, and the next phase acts
// on t+30. Phases 0 to 2 are the falls, 3 lies down, 4 gets up, 5 chooses between fleeing and
// looking around, 6 and 7 look around.
void CAlemanScript::RunAtontado() {
  TEspecialesAleman& e = m_Esp;
  switch (e.iFaseAtontado) {
    case 0:
    case 1:
    case 2: {
      if (e.iCuentaAtontado != 0) break;
      static constexpr const char* kCaidas[] = {"CAER_ATONTADO", "CAER_ATONTADO_ARROD", "CAER_ATONTADO_TUMB"};
      const int32_t iSecuencia = SecuenciaEsp(kCaidas[e.iFaseAtontado]);
      m_pReproductor->Lanza(iSecuencia);
      e.iCuentaAtontado = m_pReproductor->GetNumFrames(iSecuencia);
      e.iFaseAtontado = 3;
      break;
    }
    case 3: {
      if (e.iCuentaAtontado != 0) break;
      // The body takes the lying parameters only now, when the fall sequence has run out.
      TendidoEsp(*m_pBicho, true);
      const int32_t iSecuencia = SecuenciaEsp("ESTAR_ATONTADO");
      if (!(m_uFlags & FA_LLEVADO)) m_pReproductor->Lanza(iSecuencia);
      // A time of -1 stuns without end: only a comrade's wake-up ends it.
      const TTiemposAleman& t = m_Config.tiempos;
      const int32_t iTiempo = (m_uFlags & FA_ATONTADO_EMPUJON) ? t.iTiempoEmpujado : t.iTiempoAtontado;
      // With 40 frames and a configured time of 300 he lies for 340 ticks. The value -1 is never 0
      // and the final decrement skips it, so phase 4 waits until DespiertaAtontado sets the
      // countdown to 0.
      e.iCuentaAtontado = iTiempo == -1 ? -1 : m_pReproductor->GetNumFrames(iSecuencia) + iTiempo;
      PonIcono(ICONO_ATONTADO_ESP, e.iCuentaAtontado);
      // Woken while still falling: the 1 drops to 0 at the end of this tick and he gets up on the
      // next one, even if the configured time was endless.
      if (e.bDespiertaAntes) e.iCuentaAtontado = 1;
      e.iFaseAtontado = 4;
      break;
    }
    case 4: {
      if (e.iCuentaAtontado != 0) break;
      TendidoEsp(*m_pBicho, false);
      const int32_t iSecuencia = SecuenciaEsp("DESPERTAR_DE_ATONTADO");
      m_pReproductor->Lanza(iSecuencia);
      e.iCuentaAtontado = m_pReproductor->GetNumFrames(iSecuencia);
      m_pBicho->m_uFlagsVisibilidad[0] &= ~FV_ATONTADO;
      TocaSonido(SECodigo("AL03"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, "AL02", 0.8f);
      // Cleared as he starts to get up, not when he is up, so a new blow or push is accepted again
      // from here on.
      m_uFlags &= ~(FA_ATONTADO | FA_ATONTADO_EMPUJON);
      e.iFaseAtontado = 5;
      break;
    }
    case 5:
      if (e.iCuentaAtontado != 0) break;
      // A soldier who must flee goes straight from getting up, without the alert icon or the look
      // around.
      if (DebeHuir()) return Huye();
      PonIcono(ICONO_ATENCION, TICKS_ICONO_DESPIERTO_ESP);
      m_pVigilador->ControlaVista();
      m_pReproductor->Para();
      aleman::Apartable(*m_pBicho, true);
      e.iCuentaAtontado = 0;
      e.iFaseAtontado = 6;
      break;
    case 6:
      // Events are heeded only from this phase on; in the earlier ones he is down or still getting
      // up.
      if (ReaccionaAEvento(true)) return;
      if (e.iCuentaAtontado != 0) break;
      e.iCuentaAtontado = TICKS_MIRAR_ALREDEDOR_ESP;
      m_pVigilador->MiraAlrededor();
      e.iFaseAtontado = 7;
      break;
    case 7:
      if (ReaccionaAEvento(true)) return;
      if (e.iCuentaAtontado != 0) break;
      // Asked a second time because the flags may have changed during the look around.
      if (DebeHuir())
        Huye();
      else
        VuelveAEstadoBase();
      return;
    default: break;
  }
  // Only positive values count down, which is what keeps -1 as a stun without end.
  if (e.iCuentaAtontado > 0) --e.iCuentaAtontado;
}

// Changes no state itself: it leaves a mark, and the Run method of the current state acts on it in
// its next tick or when its step allows.
void CAlemanScript::DespiertaAtontado() {
  switch (m_Estados.eGlobal) {
    case STG_ATONTADO:
      // A second wake-up must not remove icons or reset the countdown again.
      if (m_Esp.bDespiertaAntes) return;
      m_Esp.bDespiertaAntes = 1;
      m_pBicho->m_uFlagsVisibilidad[0] &= ~FV_ATONTADO;
      QuitaIcono();
      // In phase 4 the wait ends at once. In the falls the countdown belongs to the sequence and
      // is left to finish; phase 3 then reads bDespiertaAntes.
      if (m_Esp.iFaseAtontado == 4) m_Esp.iCuentaAtontado = 0;
      m_uFlags &= ~(FA_ATONTADO | FA_ATONTADO_EMPUJON);
      return;
    // RunTrampaCable looks at this bit only in step 3, so help that comes during the fall is
    // remembered and ends the lying after one tick.
    case STG_CAE_TRAMPA_CABLE: m_Esp.iFlagsCable |= 1; return;
    case STG_ATADO_Y_AMORDAZADO: m_Esp.iFlagsAtado |= TEspecialesAleman::ATADO_LIBERADO; return;
    default: return;
  }
}

// ---- Cable trap ----

void CAlemanScript::EntraTrampaCable() {
  SaleDeEstadoGlobal(0);
  CambiaEstadoGlobal(SALE_SIN_ENFUNDAR);
  m_Estados.eGlobal = STG_CAE_TRAMPA_CABLE;
  m_Esp.iFlagsCable = 0;
  m_pDisparador->SetCumplido();
  m_pVigilador->SetCabezaLibre();
  m_pVigilador->Reset();
  // Postures 0, 1 and 2 become steps 1, 2 and 3: standing and kneeling soldiers play a fall, one
  // who is already low goes straight to lying.
  PasoTrampaCable(CaidaPorPosturaEsp(*m_pBicho) + 1);
}

// Enters a step and sets its countdown; RunTrampaCable decides when to move on. Steps 1 and 2 are
// falls, 3 lies still, 4 gets up, and 5 falls into the default that ends the state.
void CAlemanScript::PasoTrampaCable(int32_t iPaso) {
  TEspecialesAleman& e = m_Esp;
  e.iPasoCable = iPaso;
  switch (iPaso) {
    case 1:
    case 2: {
      const int32_t iSecuencia = SecuenciaEsp(iPaso == 1 ? "CAER_ATONTADO" : "CAER_ATONTADO_ARROD");
      m_pReproductor->Lanza(iSecuencia);
      e.iCuentaCable = m_pReproductor->GetNumFrames(iSecuencia);
      return;
    }
    case 3:
      TendidoEsp(*m_pBicho, true);
      m_pBicho->m_uFlagsVisibilidad[1] |= FV2_CAIDO_EN_TRAMPA_CABLE;
      m_pReproductor->Lanza(SecuenciaEsp("ESTAR_ATONTADO"));
      e.iCuentaCable = TICKS_TRAMPA_CABLE_ESP;
      return;
    case 4: {
      // The mark of the fallen goes as he begins to get up. SaleDeEspecial clears it too, for a
      // state that ends during step 3.
      m_pBicho->m_uFlagsVisibilidad[1] &= ~FV2_CAIDO_EN_TRAMPA_CABLE;
      TendidoEsp(*m_pBicho, false);
      const int32_t iSecuencia = SecuenciaEsp("DESPERTAR_DE_ATONTADO");
      m_pReproductor->Lanza(iSecuencia);
      e.iCuentaCable = m_pReproductor->GetNumFrames(iSecuencia);
      return;
    }
    default: VuelveAEstadoBase(); return;
  }
}

void CAlemanScript::RunTrampaCable() {
  TEspecialesAleman& e = m_Esp;
  if (e.iCuentaCable > 0) --e.iCuentaCable;
  // Step 3 is the only one that can be cut short. Otherwise a fall leads to 3 and getting up leads
  // to 5: a standing soldier goes 1, 3, 4, 5, and a kneeling one 2, 3, 4, 5.
  if (e.iPasoCable == 3 && (e.iCuentaCable == 0 || (e.iFlagsCable & 1)))
    PasoTrampaCable(4);
  else if (e.iCuentaCable == 0)
    PasoTrampaCable(e.iPasoCable == 4 ? 5 : 3);
}

// ---- Tied and gagged ----

void CAlemanScript::EntraAtado() {
  // Mode 0 lacks the bit that would make SaleDeEspecial keep the stun, so from here on FA_ATADO
  // alone marks him as held.
  SaleDeEstadoGlobal(0);
  CambiaEstadoGlobal(SALE_ATADO);
  m_Estados.eGlobal = STG_ATADO_Y_AMORDAZADO;
  PasoAtado(1);
}

// Enters a step of the tying; RunAtado moves between them. 1 is being tied, 2 lying tied, 3 being
// freed, 4 looking around, and any other number ends the state.
void CAlemanScript::PasoAtado(int32_t iPaso) {
  TEspecialesAleman& e = m_Esp;
  e.iPasoAtado = iPaso;
  switch (iPaso) {
    case 1: {
      // FA_ATADO outlives an interruption, so finding it set on entry means he was tied before,
      // and the tying sequence must not play again.
      if (m_uFlags & FA_ATADO) {  // back from a hit or a reaction: on from where it was
        if (e.iFlagsAtado & TEspecialesAleman::ATADO_LIBERANDO) {
          PasoAtado(3);
        } else if (e.iFlagsAtado & TEspecialesAleman::ATADO_LIBRE_YA) {
          PasoAtado(4);
        } else {
          PasoAtado(2);
          e.iFlagsAtado = 0;
        }
        return;
      }
      m_pBicho->m_uFlagsCursor |= MascaraCursorEstadoGlobal(STG_ATADO_Y_AMORDAZADO);
      m_pVigilador->Reset();
      aleman::Apartable(*m_pBicho, false);
      m_pBicho->m_uFlagsVisibilidad[0] |= FV_ATADO_Y_AMORDAZADO;
      m_pBicho->m_uFlagsCogible |= FC_CADAVER;
      const int32_t iSecuencia = SecuenciaEsp("SER_ATADO");
      m_pReproductor->Lanza(iSecuencia);
      e.iCuentaAtado = m_pReproductor->GetNumFrames(iSecuencia);
      TendidoEsp(*m_pBicho, true);
      // Assigned rather than ORed in, so no release bits of an earlier tying survive into this
      // one.
      e.iFlagsAtado = TEspecialesAleman::ATADO_PRIMERA_VEZ;
      m_uFlags |= FA_ATADO;
      return;
    }
    case 2: {
      const int32_t iSecuencia = SecuenciaEsp("ESTAR_ATADO");
      // A carried soldier gets no sequence and no sound here, but the countdown below is still
      // set, so RunAtado can go on to the release.
      if (!(m_uFlags & FA_LLEVADO)) {
        if (e.iFlagsAtado & TEspecialesAleman::ATADO_PRIMERA_VEZ) {
          TocaSonido(SECodigo("AL09"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, "AL09", 0.75f);
          e.iFlagsAtado &= ~TEspecialesAleman::ATADO_PRIMERA_VEZ;
        }
        m_pReproductor->Lanza(iSecuencia);
      }
      e.iCuentaAtado = m_pReproductor->GetNumFrames(iSecuencia);
      return;
    }
    case 3: {
      const int32_t iSecuencia = SecuenciaEsp("SER_LIBERADO");
      m_pReproductor->Lanza(iSecuencia);
      e.iCuentaAtado = m_pReproductor->GetNumFrames(iSecuencia);
      // Remembers that the release has begun: if he is interrupted now, step 1 sends him back to
      // step 3 instead of leaving him tied.
      e.iFlagsAtado |= TEspecialesAleman::ATADO_LIBERANDO;
      return;
    }
    case 4:
      m_pReproductor->Para();
      if (DebeHuir()) return Huye();
      PonIcono(ICONO_ATENCION, TICKS_ICONO_DESPIERTO_ESP);
      m_pVigilador->ControlaVista();
      aleman::Apartable(*m_pBicho, true);
      e.iCuentaAtado = TICKS_MIRAR_ALREDEDOR_ESP;
      m_pVigilador->MiraAlrededor();
      return;
    default:
      // Both marks go before the state is left; with FA_ATADO still set, the next tying would skip
      // its own sequence and setup.
      e.iFlagsAtado = 0;
      m_uFlags &= ~FA_ATADO;
      if (DebeHuir())
        Huye();
      else
        VuelveAEstadoBase();
      return;
  }
}

void CAlemanScript::RunAtado() {
  TEspecialesAleman& e = m_Esp;
  if (e.iCuentaAtado > 0) --e.iCuentaAtado;
  switch (e.iPasoAtado) {
    case 1:
      if (e.iCuentaAtado == 0) PasoAtado(2);
      return;
    case 2:
      // Nobody frees him: he lies tied with the countdown at 0.
      if (e.iCuentaAtado == 0 && (e.iFlagsAtado & TEspecialesAleman::ATADO_LIBERADO)) {
        m_pBicho->m_uFlagsVisibilidad[0] &= ~FV_ATADO_Y_AMORDAZADO;
        PasoAtado(3);
      }
      return;
    case 3:
      // Step 5 flees at once; step 4 first looks around for 100 ticks, heeding events.
      if (e.iCuentaAtado == 0) PasoAtado(DebeHuir() ? 5 : 4);
      return;
    case 4:
      if (ReaccionaAEvento(true)) return;
      if (e.iCuentaAtado == 0) PasoAtado(5);
      return;
    default: return;
  }
}

// ---- Fleeing ----

void CAlemanScript::Huye() {
  SaleDeEstadoGlobal(0);
  CambiaEstadoGlobal(SALE_SIN_ENFUNDAR);
  m_pBicho->m_uFlagsCursor |= MascaraCursorEstadoGlobal(STG_HUYENDO_SIN_ROPA_O_SIN_ARMA);
  m_Estados.eGlobal = STG_HUYENDO_SIN_ROPA_O_SIN_ARMA;
  m_pVigilador->Reset();
  // Without a world or its exit points the count is 0 and the loop below is skipped.
  const int32_t n = g_pMundo && g_pMundo->m_pExitPoints ? g_pMundo->m_iNumExitPoints : 0;
  // The exits are tried in list order and the first one accepted is taken, which need not be the
  // nearest.
  for (int32_t i = 0; i < n; ++i)
    if (m_pGestorMovimiento->IrAPunto(g_pMundo->m_pExitPoints[i], VELOCIDAD_HUIDA_ESP, 1, 0, 0, MOVILIDAD_HUIDA_ESP,
                                      CAMINO_HUIDA_ESP) == 0)
      return;
  // No exit was accepted: he is sent to the spot where he stands, which gives RunHuyendo a
  // movement to wait for.
  const TDescriptorPos aqui = m_pBicho->m_Pos;
  m_pGestorMovimiento->IrAPunto(aqui, VELOCIDAD_HUIDA_ESP, 1, 0, 0, MOVILIDAD_HUIDA_ESP, CAMINO_DIRECTO_ESP);
}

// Once there (or stuck) the soldier leaves the world: out of every list, hidden.
void CAlemanScript::RunHuyendo() {
  if (!aleman::MovimientoAcabado(*m_pGestorMovimiento)) return;
  // A soldier who is in no list any more is not taken out a second time.
  if (m_pBicho->m_uFlagsListas && g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, uint8_t(m_pBicho->m_uFlagsListas));
  m_pBicho->SetVisible(false);
  m_pVigilador->Reset();
}

void CAlemanScript::HuyeDeZonaDeAtropello(const TPuntoEscape& zona) {
  if (aleman::DisparadorOcupado(*m_pDisparador)) m_pDisparador->EnfundaYa();
  if (m_pBicho->EstaMuerto()) return;
  const TVector3& v = m_pBicho->m_Pos.vPos;
  // The escape point comes without a sector, so it is looked up by walking from his own sector
  // towards it. If none is found the warning is dropped and he keeps his present state.
  CSector* pSector = BuscaSectorRecorriendo({v.x, v.y}, {zona.vPos.x, zona.vPos.y}, m_pBicho->m_Pos.pSector);
  if (!pSector) return;
  const TDescriptorPos destino = {zona.vPos, pSector};
  // A further warning during the flight only gives a new destination; leaving and entering the
  // state again would repeat the cleanup for nothing.
  if (m_Estados.eGlobal != STG_HUYENDO_DE_ZONA_DE_ATROPELLO) {
    SaleDeEstadoGlobal(0);
    CambiaEstadoGlobal(SALE_SIN_ENFUNDAR);
    m_pBicho->m_uFlagsCursor |= MascaraCursorEstadoGlobal(STG_HUYENDO_DE_ZONA_DE_ATROPELLO);
    m_Estados.eGlobal = STG_HUYENDO_DE_ZONA_DE_ATROPELLO;
    m_pDisparador->SetCumplido();
    m_pVigilador->SetCabezaLibre();
  }
  m_pGestorMovimiento->IrAPunto(destino, VELOCIDAD_HUIDA_ESP, 1, 0, 0, MOVILIDAD_HUIDA_ESP, CAMINO_DIRECTO_ESP);
}

void CAlemanScript::RunHuyendoDeZona() {
  // A walk that has ended in any way returns him to his base state; arriving is not required.
  if (aleman::MovimientoAcabado(*m_pGestorMovimiento)) VuelveAEstadoBase();
}

// ---- Weapon change ----

void CAlemanScript::EntraCambiandoArma() {
  SaleDeEstadoGlobal(0);
  CambiaEstadoGlobal(SALE_SIN_ENFUNDAR);
  m_pBicho->m_uFlagsCursor |= MascaraCursorEstadoGlobal(STG_CAMBIANDO_ARMA);
  m_Estados.eGlobal = STG_CAMBIANDO_ARMA;
  m_Esp.bEnfundarAntes = m_Esp.bEnfundando = 0;
  // With no weapon drawn there is nothing to put away, and the first run selects the new one
  // directly.
  if (!m_pDisparador->EstaDesenfundada()) return;
  const uint32_t e = m_pDisparador->GetEstado();
  // A draw in progress is not interrupted: bEnfundarAntes makes RunCambiandoArma wait for
  // ST_CUMP_DESENFUNDA and holster then. A holstering already under way is just awaited.
  if (e == GestorDisparador::ST_EJEC_DESENFUNDA) {
    m_Esp.bEnfundarAntes = 1;
  } else if (e == GestorDisparador::ST_EJEC_ENFUNDA) {
    m_Esp.bEnfundando = 1;
  } else {
    m_pDisparador->Enfunda();
    m_Esp.bEnfundando = 1;
  }
}

void CAlemanScript::RunCambiandoArma() {
  if (m_Esp.bEnfundarAntes && m_pDisparador->GetEstado() == GestorDisparador::ST_CUMP_DESENFUNDA) {
    m_pDisparador->Enfunda();
    m_Esp.bEnfundando = 1;
  }
  // Until the weapon is away (this shooter clears its drawn byte as the holster starts).
  if (m_pDisparador->EstaDesenfundada() || m_pDisparador->GetEstado() == GestorDisparador::ST_EJEC_ENFUNDA) return;
  // The pistol; a soldier without one takes the best weapon he still has.
  if (m_pDisparador->TieneArmaUsable(TTipoArmaDisparador(aleman::ARMA_PISTOLA)))
    m_pDisparador->SeleccionaArma(TTipoArmaDisparador(aleman::ARMA_PISTOLA));
  else
    m_pDisparador->SeleccionaMejorArma();
  VuelveAEstadoBase();
}

// ---- Pit trap ----

void CAlemanScript::EntraTrampaFoso(CBicho* pFoso, bool bMuere) {
  // A repeated message must not restart the fall, because the phase and countdown would go back to
  // the beginning.
  if (m_Estados.eGlobal == STG_EN_TRAMPA_FOSO || m_Estados.eGlobal == STG_MUERTO || m_pBicho->EstaMuerto()) return;
  m_Esp.pFoso = pFoso;
  SaleDeEstadoGlobal(0);
  CambiaEstadoGlobal(SALE_SIN_ENFUNDAR);
  m_Estados.eGlobal = STG_EN_TRAMPA_FOSO;
  m_pGestorMovimiento->Para();
  m_pDisparador->EnfundaYa();
  m_pVigilador->SetCabezaLibre();
  m_pVigilador->Reset();
  m_Esp.iCuentaFoso = TICKS_FOSO_ESP;
  m_Esp.iFaseFoso = 1;
  // For a deadly pit both bits are set: one says he does not come out, the other that his removal
  // from the run list is still pending.
  m_Esp.uFlagsFoso = bMuere ? TEspecialesAleman::FOSO_MUERE | TEspecialesAleman::FOSO_SALE_DE_EJEC : 0u;
}

void CAlemanScript::RunTrampaFoso() {
  TEspecialesAleman& e = m_Esp;
  if (e.iCuentaFoso > 0) --e.iCuentaFoso;
  // Each phase acts once, when its countdown has reached 0: 15 ticks until he is hidden, the
  // configured time in the pit, then 15 more after coming out.
  if (e.iCuentaFoso != 0) return;
  switch (e.iFaseFoso) {
    case 1: {
      // Hidden in the pit: out of the world's lists but still run.
      m_pBicho->SetVisible(false);
      // The full set of lists is stored before any is left, so phase 2 can put him back in exactly
      // those.
      e.uListasFoso = m_pBicho->m_uFlagsListas;
      // FL_LISTA_EJEC is masked out because this countdown needs him to keep running; outside that
      // list he would never reach phase 2.
      const uint8_t uSaca = uint8_t(e.uListasFoso & ~uint32_t(FL_LISTA_EJEC));
      if (uSaca && g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, uSaca);
      e.iCuentaFoso = m_Config.tiempos.iTiempoEnTrampaFoso;
      e.iFaseFoso = 2;
      return;
    }
    case 2:
      if (e.uFlagsFoso & TEspecialesAleman::FOSO_MUERE) {
        if (e.uFlagsFoso & TEspecialesAleman::FOSO_SALE_DE_EJEC) {
          // Only now, with the wait over, does he leave the run list as well. He stays hidden,
          // since SetVisible(true) belongs to the branch that comes out.
          e.uFlagsFoso &= ~TEspecialesAleman::FOSO_SALE_DE_EJEC;
          if ((m_pBicho->m_uFlagsListas & FL_LISTA_EJEC) && g_pMundo)
            g_pMundo->SacaBichoDeListas(m_pBicho, uint8_t(FL_LISTA_EJEC));
        }
        VuelveAEstadoBase();
        return;
      }
      if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, uint8_t(e.uListasFoso));
      m_pBicho->SetVisible(true);
      e.iCuentaFoso = TICKS_FOSO_ESP;
      e.iFaseFoso = 3;
      return;
    case 3:
      // The pit hears of it only after the last 15 ticks, not when he reappears. The pointer is
      // then dropped so that it is not used after the state has ended.
      if (e.pFoso) e.pFoso->RecibeMensaje(MSG_SALGO_DEL_FOSO, 0);
      e.pFoso = nullptr;
      VuelveAEstadoBase();
      return;
    default: return;
  }
}

// ---- Pushed ----

void CAlemanScript::RunEmpujado() {
  // Decrements before testing, so a count of 1 or less ends the state on this very tick, and the
  // reset below keeps it from staying negative.
  if (--m_Esp.iCuentaEmpujado <= 0) {
    m_Esp.iCuentaEmpujado = 0;
    VuelveAEstadoBase();
  }
}
