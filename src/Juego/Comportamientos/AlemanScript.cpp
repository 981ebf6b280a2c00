// The soldier's construction, configuration and binding to its unit.
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/AlemanScriptGraba_local.h"
#include "Juego/Comportamientos/Uniforme.h"

#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Armas/AniIdentif.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/SeguidorInvasion.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/Aleatorio.h"
#include "Utils/ParametrosGlobales.h"

namespace {

// The unit's dummy flag that marks a scripted soldier's dummy.
constexpr uint32_t FL_DUMMY_ALEMAN_SCRIPT = 0x1;
// The soldier's shouts, loaded before the first one is heard.
constexpr const char* kVoces[] = {"ALAR", "AL01", "AL02", "AL03", "AL04", "AL05",
                                  "AL06", "AL07", "AL08", "AL09", "AL10"};

// Packs four characters into one word, the first in the highest byte: "AL01" becomes 0x414C3031.
// The uint8_t casts stop a negative char from spreading its sign over the higher bytes. The text
// must have at least four characters.
uint32_t CodigoFli(const char* sz) {
  return uint32_t(uint8_t(sz[0])) << 24 | uint32_t(uint8_t(sz[1])) << 16 | uint32_t(uint8_t(sz[2])) << 8 | uint8_t(sz[3]);
}

}  // namespace

// The reserve is made here and not with the other sub-objects because Limpia dereferences it
// before CreaSubobjetos runs. Desactiva leaves it alone for the same reason.
CAlemanScript::CAlemanScript() : m_pReserva(std::make_unique<TReservaAleman>()) {}

CAlemanScript::~CAlemanScript() { Desactiva(); }

// Returns the fields to their starting values between dropping the old sub-objects and making the
// new ones. A new field that must not survive a second Init needs its line here as well as its
// initialiser.
void CAlemanScript::Limpia() {
  m_Info = {};
  m_Estados = {};
  m_Config = {};
  m_uFlags = 0;
  m_bEscanear = 1;
  m_iArmaInicial = 0;
  m_iNervioso = m_iTicksNervioso = 0;
  m_PosInicial = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_uAnguloInicial = 0;
  m_iEscenarioInicial = 0;
  m_pPosPredefInicial = nullptr;
  m_bVolviendoAndando = 0;
  m_ePendienteGlobal = STG_NULO;
  m_ePendientePatrulla = 0;
  m_bPendienteSoloGirar = 0;
  m_pOrigenGolpe = nullptr;
  m_PosOrigenGolpe = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_DummyGolpe.Limpia();
  m_PosMuerte = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_bLinternaEncendida = 0;
  m_fFaseLinterna = 0.0f;
  m_vFuenteLinterna = m_vObjetivoLinterna = {0.0f, 0.0f, 0.0f};
  m_pFocoLinterna = nullptr;
  m_bIcono = m_bIconoFijo = 0;
  m_iTicksIcono = 0;
  m_pAcechador = nullptr;
  m_pBichoMata = nullptr;
  m_PosMata = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_bSigueScriptMata = m_bMataSinBicho = 0;
  m_TargetDistraccion.Vacia();
  m_iCuentaDistraccion = 0;
  m_PosPeticion = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_iPeticionDistraccion = 0;
  m_TargetDisparando.Limpia();
  m_Intuida = PosTargetIntuida();
  m_iTicksSinVer = m_iCuentaApuntando = m_iEsperaFallado = 0;
  m_bEsperaPostura = m_bEsperaDesenfunda = 0;
  m_pPista = m_pTransferSeguido = nullptr;
  m_iLadoPista = m_iPuntoPista = m_iZonaPerdida = m_iPuntoZona = 0;
  m_pNotificadoTeTomoDeTarget = m_pNotificadoTeEstoyApuntando = m_pNotificadoTeEstoyDisparando = nullptr;
  m_TargetFacil.Limpia();
  m_iEsperaFacil = m_iCalmaFacil = 0;
  m_abyVistaFacil[0] = 129;
  m_abyVistaFacil[1] = m_abyVistaFacil[2] = 0;
  m_ePendienteIndep = 0;
  m_Oido = TReaccionesOido();
  m_Grupo = TGranadero();
  m_Ventana = TGranadero();
  m_Arma = TArmaEstatica();
  m_Vigia = TVigia();
  m_Franco = TFrancoGotoPos();
  m_Dormilon = TDormilon();
  m_IrPuntos = TIrPuntos();
  m_Hab = m_HabVacio = TCabinaAtendida();
  m_TargetHab = TTarget();
  m_bEsperaEnfundarHab = 0;
  m_Rodeo = TRodeoVehiculo();
  m_Civiles = TReaccionesCiviles();
  m_Tabaco = TTabacoAtendido();
  m_Perro = TPerroAtendido();
  m_Senuelo = TSenueloAtendido();
  m_Cadaver = TCadaver();
  m_Victima = TVictima();
  m_Atontado = TAtontado();
  m_Target.Limpia();
  m_iTicksSubestadoIndep = m_iTicksApunte = m_iHistTarget = 0;
  m_bSegundoDisparo = m_bMarca = 0;
  for (TVector3& v : m_PosTargetHist) v = {0.0f, 0.0f, 0.0f};
  m_fFaseMarca = 0.0f;
  m_vMarca = {0.0f, 0.0f, 0.0f};
  m_iEscenarioMarca = -1;
  // The marker's entity is taken away through its own method, because it is a thing in a scene and
  // not just a value to overwrite.
  QuitaEntidadMarca();
  m_Historial.Vacia();
  m_szPosEnganche[0] = '\0';
  m_pReserva->Vacia();
  LimpiaScript();
  m_Esp = TEspecialesAleman();
  LimpiaDesnudo();
  m_pAlambradaInvasion = nullptr;
  m_iEsperaInvasion = m_iPendienteInvasion = 0;
  m_bReintentaInvasion = 0;
}

void CAlemanScript::Desactiva() {
  // The flag makes a second call harmless, which matters because Init and the destructor both call
  // this whatever went before.
  if (!m_bActivo) return;
  if (m_pPercepcion) m_pPercepcion->Vacia();
  // The watcher and the death manager hold a plain pointer to the movement manager, so they are
  // destroyed before it.
  m_pVigilador.reset();
  m_pDisparador.reset();
  m_pMuerte.reset();
  m_pReproductor.reset();
  m_pPercepcion.reset();
  m_pGestorMovimiento.reset();
  m_pAleatorio.reset();
  m_pSigueScript.reset();
  m_pEstadoScript.reset();
  m_pInvasion.reset();
  m_pDatosInvasion.reset();
  m_bActivo = 0;
}

void CAlemanScript::CreaSubobjetos(const CMsb* pMsb) {
  // Gives the configuration block with that tag, or null when there is no configuration at all;
  // the sub-objects' Init calls receive that null.
  auto hijo = [pMsb](const char* szTag) { return pMsb ? pMsb->GetTagged(szTag) : nullptr; };
  m_pVigilador = std::make_unique<Vigilador>();
  m_pVigilador->Init(hijo("VIGILADOR"));
  m_pDisparador = std::make_unique<GestorDisparador>();
  m_pDisparador->Init(hijo("DISPARADOR"));
  m_pMuerte = std::make_unique<CMuerte>();
  m_pMuerte->Init(hijo("MUERTE"));
  m_pReproductor = std::make_unique<CReproductorSecuencia>();
  m_pReproductor->Init();
  m_pPercepcion = std::make_unique<CPercepcion>();
  m_pPercepcion->Init();
  m_pGestorMovimiento = std::make_unique<GestorMovimiento>();
  m_pGestorMovimiento->Init(hijo("GESTOR_MOVIMIENTO"));
  m_pAleatorio = std::make_unique<CAleatorio>();
  // The follower comes from a service that may not be installed. It is then null, which is why the
  // code here tests m_pSigueScript before each use.
  if (g_ServiciosUnidades.fnCreaSigueScript) m_pSigueScript.reset(g_ServiciosUnidades.fnCreaSigueScript());
  m_pEstadoScript = std::make_unique<CEstadoScript>();
  m_pInvasion = std::make_unique<CSeguidorInvasion>();
  m_pDatosInvasion = std::make_unique<TOperacionInvasion>();
}

// Never fails: a sub-object's own failure leaves it as it is.
int32_t CAlemanScript::Init(const CMsb* pMsb) {
  // A repeated Init starts by dropping the earlier sub-objects. Limpia must come before the
  // configuration is read, since it empties both m_Config and m_uFlags.
  Desactiva();
  Limpia();
  CComportamiento::Init(pMsb);
  m_Config.Lee(pMsb);
  // The flags are copied into a word of their own, so the soldier's current flags can change while
  // the configuration keeps the original ones.
  m_uFlags = m_Config.uFlags;
  CreaSubobjetos(pMsb);
  m_Estados.eGlobal = STG_INICIO;
  // Set once the sub-objects exist, because Desactiva releases them only while this flag is on.
  m_bActivo = 1;
  return 0;
}

// Gives the unit its weapon as named by the configured animation. In virtual mode no weapon object
// is created: only its object kind is looked up and passed to the shooter. Otherwise a real one is
// made and the kind passed on stays 0.
void CAlemanScript::LigaArma() {
  const bool bVirtual = g_pParametrosGlobales && g_pParametrosGlobales->m_bArmaVirtual;
  int32_t iTipoObjeto = 0;
  bool bTieneArma = false;
  if (bVirtual) {
    iTipoObjeto = AniIdentif_GetTipoObjetoArmaDeAni(m_pBicho, m_Config.szAnimacion);
    bTieneArma = AniIdentif_GetTipoArma(m_Config.szAnimacion) != 0;
  } else {
    AniIdentif_CreaArmaDeAni(m_pBicho, m_Config.szAnimacion, &bTieneArma);
    if (!bTieneArma) GLOG("ERR: ALESCRIPT %s NO TIENE ARMA.\n", m_pBicho->m_szToken);
  }
  // The shooter is bound even when no weapon was found, so an unarmed soldier still has a working
  // one.
  m_pDisparador->Liga(m_pBicho, m_Config.szAnimacion, iTipoObjeto);
  if (!bTieneArma) return;
  // Read after the binding, because the shooter is what knows the weapon kind.
  m_iArmaInicial = m_pDisparador->GetTipoArma();
  // A virtual weapon carries no grenades either.
  if (m_Config.iNumGranadas != 0 && !bVirtual) {
    m_pBicho->m_uFlagsBicho |= FL_GRANADERO_ALEMAN;
    AniIdentif_CreaArma(m_pBicho, aleman::ARMA_GRANADA, nullptr);
  }
}

// The uniform of the soldier's figure, made from its macro and put into his container, unless he
// already carries one; the names pasted into the text must pass the name check.
void CAlemanScript::LigaUniforme() {
  // A uniform already in the container ends the method before the rank is touched, so such a
  // soldier keeps the rank he had.
  if (m_pBicho->m_pContenedor && m_pBicho->m_pContenedor->ContieneTipo(INFO_ESPECIAL_TRAJE)) return;
  // Set ahead of the virtual-uniform exit, so a soldier who gets no uniform object still has his
  // rank.
  m_pBicho->m_eRango = 1;
  if (g_pParametrosGlobales && g_pParametrosGlobales->m_bUniformeVirtual) return;
  char szMacro[64];
  if (!AniIdentif_GetStringUniforme(szMacro, sizeof szMacro, m_Config.szAnimacion)) {
    GLOG("ERR: ALESCRIPT : %s AniIdentif_GetStringUniforme NO ENCUENTRA UNIFORME VALIDO!!! \n", m_pBicho->m_szToken);
    // An animation without a uniform falls back to the plain soldier's macro, so he is still given
    // something to wear.
    std::snprintf(szMacro, sizeof szMacro, "UNIFORMESOLDADO");
  }
  if (!CreaUniforme(m_pBicho, szMacro, "U_"))
    GLOG("ERR: Error al crear el uniforme del *AlemanScript* %s \n", m_pBicho->m_szToken);
}

// Expects m_pBicho to be set and the sub-objects to exist; only the follower is tested, being the
// optional one.
void CAlemanScript::LigaSubobjetos() {
  if (m_pSigueScript) m_pSigueScript->SetMiembro(m_pBicho);
  m_pPercepcion->Liga(m_pBicho);
  m_pGestorMovimiento->SetBicho(m_pBicho);
  m_pVigilador->SetBicho(m_pBicho);
  // The watcher and the death manager share the soldier's single movement manager, so an order
  // from either acts on the same movement.
  m_pVigilador->SetGestorMovimiento(m_pGestorMovimiento.get());
  m_pMuerte->SetBicho(m_pBicho);
  m_pMuerte->SetGestorMovimiento(m_pGestorMovimiento.get());
  if (m_pBicho->m_pDummy) m_pBicho->m_pDummy->m_uFlags |= FL_DUMMY_ALEMAN_SCRIPT;
  m_pReproductor->SetBicho(m_pBicho);
  // The movement manager keeps the address of the shooter's interface. Replacing the shooter means
  // making this call again.
  m_pGestorMovimiento->SetDisparador(&m_pDisparador->Interfaz());
}

int32_t CAlemanScript::Liga(CBicho* pBicho) {
  // CreaSubobjetos makes all the sub-objects together, so a missing shooter shows that Init has
  // not run. The base binding comes last in the test and is not attempted for a null unit.
  if (!pBicho || !m_pDisparador || CComportamiento::Liga(pBicho) != 0) return 1;
  LigaArma();
  LigaUniforme();
  LigaSubobjetos();
  for (const char* szVoz : kVoces) PrecargaSonido(CodigoFli(szVoz));
  // Place, angle and scenario at the moment of binding become the post he later returns to.
  m_PosInicial = pBicho->m_Pos;
  m_uAnguloInicial = pBicho->m_aAngulo;
  m_iEscenarioInicial = pBicho->m_iEscenario;
  // The seed comes from the unit's name and not from a clock, so the same soldier starts from the
  // same seed each time.
  m_pAleatorio->SeedFromString(pBicho->m_szToken);
  PublicaInfo();
  if (m_Config.eRol == SOY_FRANCOTIRADOR) pBicho->m_uFlagsBicho |= FL_FRANCOTIRADOR_ALEMAN;
  // Comes after LigaArma because the published weapon kind is read from the shooter.
  CalculaInfo();
  return 0;
}

// Every sub-object is tested, so this also works on a behaviour that was never initialised or is
// already deactivated.
void CAlemanScript::Desliga() {
  QuitaEntidadMarca();
  if (m_pMuerte) m_pMuerte->Resetea();
  if (m_pVigilador) m_pVigilador->Reset();
  if (m_pGestorMovimiento) m_pGestorMovimiento->Termina();
  if (m_pPercepcion) m_pPercepcion->Desliga();
  if (m_pReproductor) m_pReproductor->QuitaBicho();
  if (m_pDisparador) m_pDisparador->Desliga();
  if (m_pSigueScript) m_pSigueScript->QuitaMiembro();
  // m_Info lives inside this object, so a unit still pointing at it would be left with a dangling
  // pointer. If something else has published its own record on the unit meanwhile, that one stays.
  if (m_pBicho && m_pBicho->m_pInfoEspecial == &m_Info) {
    m_pBicho->m_pInfoEspecial = nullptr;
    m_pBicho->m_eTipoInfoEspecial = 0;
  }
  // The base goes last because the steps above still need m_pBicho.
  CComportamiento::Desliga();
}

void CAlemanScript::PostCarga() {
  // The unit holds the address of m_Info, which is valid only in the running program, so it is set
  // again after a load.
  PublicaInfo();
  if (m_pSigueScript) m_pSigueScript->PostCarga();
  if (!m_pBicho) return;
  // The unit's mode and target flags are not saved: the loaded state and equipment give them back.
  switch (m_Estados.eGlobal) {
    case STG_SCRIPT: m_pBicho->m_iModoComportamiento = MODO_COMPORTAMIENTO_SCRIPT; break;
    case STG_INDEPENDIENTE: m_pBicho->m_iModoComportamiento = MODO_COMPORTAMIENTO_REACCION; break;
    case STG_INVASION: m_pBicho->m_iModoComportamiento = MODO_COMPORTAMIENTO_INVASION; break;
    case STG_INUTIL: m_pBicho->m_iModoComportamiento = MODO_COMPORTAMIENTO_FUERA_DE_JUEGO; break;
    case STG_PATRULLANDO: m_pBicho->m_iModoComportamiento = MODO_COMPORTAMIENTO_PUESTO; break;
    // States not listed leave the unit's mode as they find it.
    default: break;
  }
  // A soldier saved before his start state ran is not marked here.
  if (m_Estados.eGlobal != STG_INICIO) MarcaRangoYArma();
}

// The unit gets a pointer and not a copy, so later changes by CalculaInfo show without publishing
// again.
void CAlemanScript::PublicaInfo() {
  if (!m_pBicho) return;
  m_pBicho->m_eTipoInfoEspecial = INFO_ESPECIAL_ALEMAN_SCRIPT;
  m_pBicho->m_pInfoEspecial = &m_Info;
}

// The order of the tests is the rule: fleeing wins over everything, then a sniper with a usable
// rifle stays put, and only then do the flags count. A sniper whose rifle cannot be used is
// treated like any other soldier.
bool CAlemanScript::PuedeSalirDelSitio() {
  // Fleeing he goes anywhere; otherwise the running script's flags decide, or his own without one.
  if (m_bComportamientoHuida) return true;
  const bool bFrancoConRifle = m_Config.eRol == SOY_FRANCOTIRADOR && m_pDisparador &&
                               m_pDisparador->TieneArmaUsable(aleman::ARMA_RIFLE_FRANCO);
  if (bFrancoConRifle) return false;
  // PuedeSalirSegunFlags applies one mask to two different flag words, so the build must stop if
  // the bit ever moves in one of them.
  static_assert(uint32_t(FA_PUEDE_SALIR) == uint32_t(SALIR_DEL_SITIO), "the same bit in both words");
  return PuedeSalirSegunFlags();
}

// The may-leave bit of the running script's flags, or of the soldier's own while none runs.
bool CAlemanScript::PuedeSalirSegunFlags() const {
  // The script's word replaces the soldier's own instead of adding to it: with the bit set in
  // m_uFlags but clear in the script, he may not leave while the script runs.
  const bool bScript = m_pSigueScript && m_pSigueScript->TieneScript();
  return ((bScript ? m_pSigueScript->FlagsReactividad() : m_uFlags) & SALIR_DEL_SITIO) != 0;
}

// Builds the published record from zero on each call, so a bit whose reason has gone does not
// linger. An armed soldier who may leave his post gets 1 | 2 = 3; an armed one who may not gets 2.
void CAlemanScript::CalculaInfo() {
  m_Info.m_uFlagsInfo = 0;
  m_Info.m_iArmaInfo = m_pDisparador ? m_pDisparador->GetTipoArma() : 0;
  // A sniper is published with his rifle whenever it can be used, even while another weapon is the
  // selected one.
  if (m_Config.eRol == SOY_FRANCOTIRADOR && m_pDisparador && m_pDisparador->TieneArmaUsable(aleman::ARMA_RIFLE_FRANCO))
    m_Info.m_iArmaInfo = aleman::ARMA_RIFLE_FRANCO;
  // Unlike the post rule, a sniper with his rifle is not excepted here.
  if (m_bComportamientoHuida || PuedeSalirSegunFlags()) m_Info.m_uFlagsInfo |= 1u;
  // Tested after the sniper's rule, which can still change the weapon kind.
  if (m_Info.m_iArmaInfo != 0) m_Info.m_uFlagsInfo |= 2u;
}

bool CAlemanScript::EstaFueraDeRutina() const {
  const int32_t e = m_Estados.eGlobal;
  // The range test depends on the order of the state list: a state added between STG_ATONTADO and
  // STG_CAMBIANDO_ARMA counts as out of routine without any change here.
  return e == STG_INDEPENDIENTE || e == STG_ENFUNDAR || (e >= STG_ATONTADO && e <= STG_CAMBIANDO_ARMA);
}
