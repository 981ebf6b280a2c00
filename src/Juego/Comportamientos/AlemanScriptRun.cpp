// The soldier's tick: its global state, the start, hit and death steps, the lamp, the history and
// the protocol that leaves one global state and enters another.
#include "Base/Log.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/LinternaAleman.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// The unit's trace kind of a German soldier.
constexpr int32_t TIPO_TRAZA_ALEMAN = 3;
// The reach of the lamp's light.
constexpr float RADIO_LINTERNA = 25.0f;

}  // namespace

void CAlemanScript::Run() {
  if (!m_bActivo || !m_pBicho) return;
  CalculaInfo();
  RevisaArmas();
  if (m_iTicksNervioso != 0 && --m_iTicksNervioso == 0) m_iNervioso = 0;
  if (!(m_uFlags & FA_FANTASMA)) {
    MarcaMovimientoYDisparo();
    m_pPercepcion->Run();
    if (m_pPercepcion->m_bAlarma || m_bComportamientoInvasion) m_iNervioso = 1;
    if (m_uFlags & FA_GOLPEADO)
      RunGolpeado();
    else
      RunEstadoGlobal();
    if (m_Config.bTengoLinterna) MueveLinterna();
    if (!(m_uFlags & FA_SIN_SUBOBJETOS)) RunSubobjetos();
    if (m_bIcono && !m_bIconoFijo) {
      if (m_iTicksIcono <= 0) {
        m_bIcono = 0;
        m_pBicho->Anim_PonIconoCabeza(0);
      }
      --m_iTicksIcono;
    }
  }
  AnotaHistorial();
}

// What those aiming at him see this tick: whether he moves and whether he fires.
void CAlemanScript::MarcaMovimientoYDisparo() {
  uint32_t& f = m_pBicho->m_uFlagsTarget;
  uint32_t u = f & ~(FL_TARGET_ALEMAN_MOVIENDOSE | FL_TARGET_ALEMAN_DISPARANDO);
  if (m_pBicho->m_pMotor && m_pBicho->m_pMotor->EstaEnMarcha()) u |= FL_TARGET_ALEMAN_MOVIENDOSE;
  if (aleman::DisparadorOcupado(*m_pDisparador)) u |= FL_TARGET_ALEMAN_DISPARANDO;
  // Written only when it changes: most ticks it does not, and the unit's line then stays clean.
  if (u != f) f = u;
}

// What those aiming at him see of his rank and weapon: an officer, a rifle.
void CAlemanScript::MarcaRangoYArma() {
  uint32_t& f = m_pBicho->m_uFlagsTarget;
  f &= ~(FL_TARGET_ALEMAN_OFICIAL | FL_TARGET_ALEMAN_CON_FUSIL);
  if (m_pBicho->m_eRango == 3) f |= FL_TARGET_ALEMAN_OFICIAL;
  if (m_pDisparador && m_pDisparador->GetTipoArma() == aleman::ARMA_FUSIL) f |= FL_TARGET_ALEMAN_CON_FUSIL;
}

void CAlemanScript::RunEstadoGlobal() {
  switch (m_Estados.eGlobal) {
    case STG_INICIO: RunInicio(); break;
    case STG_INDEPENDIENTE: RunIndep(); break;
    case STG_ENFUNDAR:
      if (m_pDisparador->GetEstado() == GestorDisparador::ST_CUMP_ENFUNDA) EntraEnPendiente();
      break;
    case STG_PATRULLANDO: RunPatrulla(); break;
    case STG_SCRIPT: RunScript(); break;
    case STG_INVASION: RunInvasion(); break;
    default:
      if (m_Estados.eGlobal >= STG_ATONTADO && m_Estados.eGlobal <= STG_EN_TRAMPA_FOSO) RunEspecial();
      break;  // dead and out of play do nothing
  }
}

void CAlemanScript::RunSubobjetos() {
  m_pVigilador->Run();
  m_pMuerte->Run();
  // An idle player has nothing to do this tick: asked here, without its call.
  if (m_pReproductor->GetEstado() == CReproductorSecuencia::REPRODUCIENDO) m_pReproductor->Run();
  if (m_Estados.eGlobal == STG_MUERTO && aleman::DisparadorOcupado(*m_pDisparador)) m_pDisparador->EnfundaYa();
  if (!(m_uFlags & FA_GOLPEADO)) m_pDisparador->Run();
  m_pGestorMovimiento->Run();
}

void CAlemanScript::RunInicio() {
  // A soldier, and what he notices: squad members, bodies, doors, footprints, spies, girls,
  // cabins, crowds, children, missionaries, trails, the stunned, tobacco, sharks, the bound,
  // angry walruses, hiding places, the trapped and the stripped; the dog, unless he ignores it;
  // windows worth a grenade for a grenadier.
  m_pBicho->m_uFlagsVisibilidad[0] |= 1u << 0;
  if (Vista* v = m_pBicho->m_pVista) {
    constexpr uint32_t kVe0 = 1u << 1 | 1u << 2 | 1u << 6 | 1u << 7 | 1u << 8 | 1u << 9 | 1u << 11 | 1u << 12 |
                              1u << 14 | 1u << 15 | 1u << 17 | 1u << 18 | 1u << 19 | 1u << 20 | 1u << 21 |
                              1u << 24 | 1u << 26 | 1u << 27 | 1u << 29;
    v->m_auPuedeVer[0] |= kVe0 | (m_Config.bNoMirarAlPerro ? 1u << 0 : 1u << 22);
    v->m_auPuedeVer[1] |= 1u << 0 | 1u << 1 | 1u << 5 | ((m_pBicho->m_uFlagsBicho & FL_GRANADERO_ALEMAN) ? 1u << 4 : 0u);
  }
  m_pVigilador->SetCabezaLibre();
  m_pDisparador->SetTiempoPredisparoLargo();
  m_pBicho->m_iTipoTraza = TIPO_TRAZA_ALEMAN;
  IPosicionPredefinida* pLista = nullptr;
  if (m_Config.szPosPredefInicial[0] && g_pMundo && g_pMundo->m_pBancoPosiciones)
    pLista = g_pMundo->m_pBancoPosiciones->BuscaLista(m_Config.szPosPredefInicial);
  if (auto* pPos = dynamic_cast<CPosPredef*>(pLista)) {
    m_pPosPredefInicial = pPos;
    m_pGestorMovimiento->EngancharASaco(pPos);
  }
  // A sniper starts with his pistol and his normal view, a diver with his special one, a gunner or
  // operator seated in his weapon with the weapon. A sleeper seated in nothing has no bed and is an
  // ordinary soldier; the cabin he sits in is his bed, where his default state sleeps.
  if (m_Config.eRol == SOY_UN_DORMILON && !Sentado()) m_Config.eRol = ROL_NINGUNO;
  if (m_Config.eRol == SOY_UN_DORMILON) m_Dormilon.pCama = m_pBicho->m_pHabitaculoDentro;
  if (m_Config.eRol == SOY_FRANCOTIRADOR) {
    m_pDisparador->SeleccionaArma(TTipoArmaDisparador(aleman::ARMA_PISTOLA));
    m_bFrancoConRifle = 0;
    CambiaVista(0);
  }
  // A sniper takes up his rifle by a line of his script (PONTE_EN_MODO_ESPECIAL MODO_FRANCOTIRADOR).
  if (m_Config.bSoyBuzo) CambiaVista(3);
  BuscaTorturado();
  TomaArmaInicial();
  if (m_Config.bTieneInvasion && !(g_pMundo && g_pMundo->m_pMapaInvasion)) {
    GLOG("ERR: %s no ha encontrado el mapa de invasi\xF3n. \n", m_pBicho->m_szToken);
    FueraDeJuego();
  } else {
    // An invader waits hidden for the start of the invasion.
    if (m_Config.bTieneInvasion) {
      IniciaSeguidorInvasion(m_Config.szNodoInicial);
      SuscribeAEvento(EVENTO_INVASION);
      EntraEnInvasion(1);
    } else if (m_Config.eRol == SOY_VIGIA)
      EntraVigia(-1);  // the lookout watches through his binoculars without end
    else if (!m_Arma.pArma || m_Estados.eGlobal == STG_INICIO)
      EstadoPorDefecto();  // a gunner or operator seated in his weapon has taken it already
  }
  MarcaRangoYArma();
  for (int32_t iCodigo : m_Config.eventosRuta) SuscribeAEvento(uint32_t(iCodigo));
  AsociaFoco();
}

void CAlemanScript::SuscribeAEvento(uint32_t uCodigo) {
  if (g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->SuscribeAEvento(int32_t(uCodigo), m_pBicho);
}

// The searchlight the soldier works: its unit and the world's light of the same name.
void CAlemanScript::AsociaFoco() {
  if (!m_Config.bTieneFoco) return;
  FocoLogico* pFoco = g_pMundo ? g_pMundo->GetFoco(m_Config.szTokenFoco) : nullptr;
  if (!pFoco || !g_pMundo->GetBicho(m_Config.szTokenFoco, false)) {
    m_Config.bTieneFoco = 0;
    return;
  }
  m_pBicho->m_pFoco = pFoco;
  m_pBicho->m_uFlagsBicho |= FL_ASOCIADO_A_FOCO;
}

// Out of play for good: no state, out of the world's lists (kept to come back), hidden, skipped
// by the tick.
void CAlemanScript::FueraDeJuego() {
  SaleDeEstadoGlobal(0);
  m_Estados.eGlobal = STG_INUTIL;
  m_uFlagsListasGuardados = m_pBicho->m_uFlagsListas;
  if (g_pMundo && m_uFlagsListasGuardados) g_pMundo->SacaBichoDeListas(m_pBicho, uint8_t(m_uFlagsListasGuardados));
  m_pBicho->SetVisible(false);
  m_pBicho->m_uFlagsBicho |= FL_INUTILIZADO;
  m_uFlags |= FA_FANTASMA;
  m_pBicho->m_iModoComportamiento = MODO_COMPORTAMIENTO_FUERA_DE_JUEGO;
}

// The death manager's hit order runs instead of the state; once it ends the soldier is dead or
// takes up its state again, and the one who hit him is put before his senses so that the next
// tick answers him.
void CAlemanScript::RunGolpeado() {
  if (m_pMuerte->ConsultaEstadoOrden() == CMuerte::ST_EJECUTANDO) {
    if (m_pSonidoContinuo) MueveSonidoLogico(m_pSonidoContinuo, m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector);
    return;
  }
  if (m_pSonidoContinuo) BorraSonidoLogico(m_pSonidoContinuo);
  m_pSonidoContinuo = nullptr;
  m_bSonidoContinuo = 0;
  m_uFlags &= ~FA_GOLPEADO;
  if (m_pMuerte->GetSalud() == SALUD_MUERTO) {
    EntraEnMuerto();
    return;
  }
  m_pVigilador->Reanuda();
  m_uFlags &= ~FA_GOLPE_TIRADO;
  TTarget origen;
  if (m_pOrigenGolpe)
    origen.SetBichoEnPos(m_pOrigenGolpe, m_PosOrigenGolpe);
  else
    origen = m_DummyGolpe;
  m_pOrigenGolpe = nullptr;
  m_PosOrigenGolpe = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_DummyGolpe.Limpia();
  VuelveAEstadoBase();
  const CBicho* pTirador = origen.GetBicho();
  if (pTirador && !pTirador->EstaMuerto()) m_pPercepcion->VeAliado(origen);
}

void CAlemanScript::EntraEnMuerto() {
  CambiaEstadoGlobal(SALE_SIN_ENFUNDAR);
  m_Estados.eGlobal = STG_MUERTO;
  m_pVigilador->Reset();
  m_pBicho->m_uFlagsCogible |= FC_CADAVER;
  m_PosMuerte = m_pBicho->m_Pos;
  if (m_pSigueScript && m_pSigueScript->TieneScript()) m_pSigueScript->FinScript(m_pEstadoScript.get());
  if (m_pEstadoScript) m_pEstadoScript->m_bSigue = 0;
  m_pBicho->m_uFlagsCursor = FL_CUR_EXAMINABLE;
  if (m_bComportamientoInvasion && m_pBicho->m_iEscenario != 0) AnunciaVentanasParaGranadero(m_PosMuerte);
}

// The lamp lights the world through a light of the soldier's token, made on the first tick (or
// found again after a load) and aimed along the beam every tick.
void CAlemanScript::MueveLinterna() {
  if (!m_pFocoLinterna && g_pMundo) {
    m_pFocoLinterna = g_pMundo->GetFoco(m_pBicho->m_szToken);
    if (!m_pFocoLinterna) {
      TDatosFoco datos;
      datos.szNombre = m_pBicho->m_szToken;
      datos.vPos = datos.vTarget = m_pBicho->m_Pos.vPos;
      datos.fRadio = RADIO_LINTERNA;
      m_pFocoLinterna = g_pMundo->CreaFoco(datos, m_pBicho->m_iEscenario);
      if (m_pFocoLinterna) m_pFocoLinterna->Enciende(1);
    }
  }
  m_bLinternaEncendida = 1;
  const THazLinterna haz = AvanzaHazLinterna(m_fFaseLinterna, m_pBicho->m_Pos.vPos, m_pBicho->m_aAngulo);
  m_vFuenteLinterna = haz.vFuente;
  m_vObjetivoLinterna = haz.vObjetivo;
  // It goes with the soldier into another scenario.
  if (m_pFocoLinterna) m_pFocoLinterna->SetPosiciones(m_pBicho->m_iEscenario, haz.vFuente, haz.vObjetivo, RADIO_LINTERNA);
}

void CAlemanScript::AnotaHistorial() {
  if (m_Historial.Cambia(m_Estados))
    m_Historial.Anota(m_Estados, g_pJuego ? static_cast<int32_t>(g_pJuego->GetTicks()) : 0);
}

// ---- Protocol ----

void CAlemanScript::SaleDeEstadoGlobal(uint32_t uModo) {
  // An interrupted script line runs again from where the soldier stood.
  if (m_Estados.eGlobal == STG_SCRIPT && !(uModo & 1) && m_pSigueScript && m_pSigueScript->TieneScript() &&
      !m_bReejecutarLinea) {
    m_bReejecutarLinea = 1;
    m_pSigueScript->ActualizaPosMiembro();
  }
  m_pPercepcion->AtiendeTodos();
  SaleDeEspecial(uModo);
}

int32_t CAlemanScript::CambiaEstadoGlobal(int32_t iModo) {
  const int32_t eSaliendo = m_Estados.eGlobal;
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  if (eSaliendo == STG_INDEPENDIENTE) SalDeEstadoIndep(iModo);
  if (eSaliendo == STG_SCRIPT) {
    if (m_Estados.eScript != STS_NULO && m_Estados.eScript != STS_FANTASMEANDO)
      m_pBicho->m_uFlagsCursor &= ~(FL_CUR_DISPARABLE | FL_CUR_ACUCHILLABLE | FL_CUR_DISTRAIBLE);
    if (m_Estados.eScript == STS_TORTURADOR && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
    SaleDeSecuenciaScript();
    SaleDeOrdenLarga();
  }
  if (eSaliendo == STG_INVASION) SalDeInvasion();
  if (eSaliendo == STG_ATONTADO || eSaliendo == STG_ATADO_Y_AMORDAZADO) m_pReproductor->Para();
  if (eSaliendo == STG_PATRULLANDO) {
    m_pGestorMovimiento->Para();
    if (m_Estados.ePatrulla == STP_EN_PUNTO_PATRULLA || m_Estados.ePatrulla == STP_QUIETO_EN_SITIO)
      m_pBicho->DejaDeFlashear();
  }
  if (!m_pDisparador->EstaDesenfundada()) return 0;
  if (iModo == SALE_ENFUNDANDO) return 1;
  return iModo == SALE_ENFUNDA_INDEP && eSaliendo == STG_INDEPENDIENTE ? 1 : 0;
}

void CAlemanScript::EnfundaYEntraEnPendiente() {
  m_Estados.eGlobal = STG_ENFUNDAR;
  m_pDisparador->Enfunda();
}

void CAlemanScript::EntraEnPendiente() {
  if (m_ePendienteGlobal == STG_PATRULLANDO)
    EntraEnPatrulla(m_ePendientePatrulla, m_bPendienteSoloGirar != 0);
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_DISTRAIDO)
    EntraDistraido(m_TargetDistraccion.GetBicho());
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_YENDO_A_SONIDO)
    YendoASonido_Entra(m_Oido.sonido);
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_DISPARO)
    AtiendeDisparo_Entra(m_Oido.posDisparo);
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_GRANADERO_ATACA_GRUPO &&
           m_Grupo.target.EstaVacio())
    GranaderoGrupo_EntraPos(m_Grupo.pos);
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_GRANADERO_ATACA_GRUPO)
    GranaderoGrupo_EntraTarget(TTarget(m_Grupo.target));
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_GRANADERO_ATACA_ENEMIGO_VENTANA &&
           m_Ventana.target.EstaVacio())
    GranaderoVentana_EntraPos(m_Ventana.pos);
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_GRANADERO_ATACA_ENEMIGO_VENTANA)
    GranaderoVentana_EntraTarget(TTarget(m_Ventana.target));
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_CONDUCTOR_ARMA_ESTATICA)
    ConductorArmaEstatica_Entra();
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ARTILLERO_VOLVIENDO_A_CANON)
    ArtilleroVolviendo_Entra();
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ARTILLERO_ESTANDO_EN_CANON)
    ArtilleroEnCanon_Entra();
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_ENEMIGO_AGACHADO)
    EnemigoAgachado_Entra(m_Agachado.pBicho, m_Agachado.pos, m_Agachado.pLlamada);
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_PISADAS)
    Pisadas_Entra(TPisadaEvento(m_Pisada));
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_VICTIMA)
    Victima_Entra(m_Victima.pBicho, m_Victima.pos);
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_ALEMAN_ATONTADO)
    Atontado_Entra(m_Atontado.pBicho, m_Atontado.pos);
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ALEMAN_DORMILON_DURMIENDO)
    Dormilon_Entra();
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_HAB)
    AtendiendoHab_Entra(TCabinaAtendida(m_Hab));
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_HAB_VACIO)
    AtendiendoHabVacio_Entra(TCabinaAtendida(m_HabVacio));
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_NINO)
    AtendiendoNino_Entra(m_Civiles.pChivato, TCivilAtendido(m_Civiles.chivatazo));
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_NINO_VISTO)
    NinoVisto_Entra(TCivilAtendido(m_Civiles.nino));
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_MISIONERO)
    Misionero_Entra(TCivilAtendido(m_Civiles.misionero));
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ATENDIENDO_SENUELO)
    Senuelo_Entra(TInfoReaccion(m_Senuelo.sonido));
  else if (m_ePendienteGlobal == STG_INDEPENDIENTE && m_ePendienteIndep == STI_ALEMAN_IR_PUNTOS)
    IrPuntos_Entra();
  else if (m_ePendienteGlobal == STG_SCRIPT)
    ArrancaEstadoScript(m_ePendienteScript);
  else if (m_ePendienteGlobal == STG_INVASION)
    EntraEnInvasion(m_iPendienteInvasion);
  else
    m_Estados.eGlobal = STG_NULO;  // nothing else can be pending yet
  m_ePendienteGlobal = STG_NULO;
}

void CAlemanScript::EstadoPorDefecto() {
  SaleDeEstadoGlobal(0);
  m_pBicho->m_iModoComportamiento = MODO_COMPORTAMIENTO_PUESTO;
  if (m_iNervioso && m_iTicksNervioso == 0) m_iTicksNervioso = m_Config.tiempos.iTiempoParaLaCalma;
  if (m_Arma.pArma && m_Config.eRol == SOY_ARTILLERO) {
    PrologoReaccion();
    return Sentado() ? ArtilleroEnCanon_Entra() : ArtilleroVolviendo_Entra();
  }
  if (m_Arma.pArma && m_Config.eRol == SOY_CONDUCTOR_ARMA_ESTATICA) {
    PrologoReaccion();
    ConductorArmaEstatica_Entra();
    return;
  }
  if (m_Config.eRol == SOY_UN_DORMILON && m_Dormilon.pCama) {
    PrologoReaccion();
    Dormilon_Entra();
    return;
  }
  if (!(m_uFlags & FA_PUEDE_VOLVER_A_RUTA))
    EntraQuietoEnSitio();
  else if (!m_pGestorMovimiento->TienePatrullaje())
    VuelveAOrigen(false);
  else
    EntraEnPatrullaje();
}

void CAlemanScript::VuelveAEstadoBase() {
  m_pVigilador->SetCabezaLibre();
  m_pDisparador->OlvidaTarget();
  // Still tied or stunned (back from a hit, say): that state goes on first, its own data kept.
  if (m_uFlags & FA_ATADO) {
    SaleDeEstadoGlobal(2);
    CambiaEstadoGlobal(SALE_ATADO);
    m_Estados.eGlobal = STG_ATADO_Y_AMORDAZADO;
    PasoAtado(1);
    return;
  }
  if (m_uFlags & FA_ATONTADO) {
    EntraAtontado();
    return;
  }
  // The event the reaction was about is done with: the next one in the queue gets looked at (an
  // event not yet taken stays, and so does the queue while a hit is being taken).
  CPercepcion& p = *m_pPercepcion;
  if (!(m_uFlags & FA_GOLPEADO) && !p.m_bCabezaNueva && p.Cabeza()) {
    p.QuitaCabeza();
    if (p.Cabeza()) p.m_bCabezaNueva = 1;
  }
  if (m_bComportamientoHuida) {
    FrancoAPistola();
    m_pGestorMovimiento->Para();
    m_pVigilador->Reset();
  }
  // An invader goes back to the step he was on.
  if (m_uFlags & FA_INVASION)
    EntraEnInvasion(2);
  else if (m_pSigueScript && m_pSigueScript->TieneScript())
    IniciaScript();
  else
    EstadoPorDefecto();
}
