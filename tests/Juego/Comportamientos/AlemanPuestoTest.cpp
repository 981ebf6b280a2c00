// What the German script soldier's reactions share and his post: a predefined post hooked again
// whenever the post check fails, the turn-only byte kept while he holsters, the icons the
// reactions' exits remove, the head a sub-state leaves alone, the spotlight told to stop following,
// who may leave his post, the sequence an interrupted script order left playing, the
// perception's queue once a reaction ends, and the heads the tick at his post takes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../MundoPrueba.h"
#include "../UtilesCompor/MundoMotorPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "SigueScriptPrueba.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

constexpr uint32_t kTresGrados = CAlemanScript::GIRO_EN_PUESTO;

// A follower over a list of lines, holding a script once launched; every line reads the same
// parameters.
class SigueLineas final : public SigueScriptPrueba {
 public:
  bool AlFinal() const override { return i >= lineas.size(); }
  void SiguienteOrden(CEstadoScript*) override { ++i; }
  void ActualizaPosMiembro() override { posRecontinua = pMiembro->m_Pos; }
  uint32_t FlagsReactividad() const override { return uFlags; }
  int32_t GetTipoLineaActual() const override { return lineas[i]; }
  int32_t LeeParamNumero(int32_t) override { return iNumero; }
  bool LeeParamBool(int32_t) override { return bBool; }
  const char* LeeParamCadena(int32_t) override { return szCadena; }

  std::vector<int32_t> lineas;
  // Every line's parameters.
  int32_t iNumero = 0;
  bool bBool = false;
  const char* szCadena = nullptr;
  size_t i = 0;
  uint32_t uFlags = REACTIVO_VER_ENEMIGOS | REACTIVO_OIR_SONIDOS | ATENDER_CADAVERES;
};

// A behaviour that keeps the messages its unit gets.
struct Oyente : CComportamiento {
  std::vector<std::pair<int32_t, intptr_t>> mensajes;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override { mensajes.emplace_back(iMensaje, iParam); }
};

SigueLineas* g_pSigue = nullptr;
PathToolPrueba* g_pPath = nullptr;

// A soldier on a world that holds a position bank with the post "PUESTO" (at 100, 100 facing
// north) and a spotlight unit "FOCO"; his unit stands where no scenario is, as the post does.
struct AlemanPuesto : ::testing::Test {
  void SetUp() override {
    anterior = g_ServiciosMovimiento;
    anteriorUnidades = g_ServiciosUnidades;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(g_pPath = new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return g_pSigue = new SigueLineas; };
    bicho.SetToken("ALEMAN1");
    bicho.m_pMotor = &motor;
    bicho.m_Pos = {{100, 100, 0}, nullptr};
    bicho.m_aAngulo = 0x40000000u;
    bicho.m_iEscenario = -1;
    auto* pPuesto = new CPosPredef;
    ASSERT_EQ(pPuesto->Init(nullptr), 0);
    pPuesto->SetNombre("PUESTO");
    pPuesto->m_Pos = {{100, 100, 0}, nullptr};
    pPuesto->m_aAngulo = 0x40000000;
    puesto = pPuesto;
    banco.m_lPosiciones.Anade(pPuesto);
    mundo.m_pBancoPosiciones = &banco;
    entorno.m_ParametrosGlobales.m_bUniformeVirtual = 1;  // no uniform made in this world
    foco.SetToken("FOCO");
    foco.m_pComportamiento = &oyente;
  }
  void TearDown() override {
    if (aleman) {
      aleman->Desliga();
      aleman.reset();
    }
    mundo.m_pBancoPosiciones = nullptr;
    mundo.m_lBichos.m_Lista.Vacia();
    foco.m_pComportamiento = nullptr;
    bicho.m_pMotor = nullptr;
    g_ServiciosMovimiento = anterior;
    g_ServiciosUnidades = anteriorUnidades;
  }
  void Arranca(const std::string& texto) {
    mundo_prueba::Documento doc(texto);
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    pt = g_pPath;
    sigue = g_pSigue;
  }
  // Started with these keys, the soldier reaches his post: every order of the motor is done at once.
  void EnPuesto(const std::string& texto = "[ ]") {
    Arranca(texto);
    for (int i = 0; i < 10 && Estados().ePatrulla != STP_EN_PUNTO_PATRULLA; ++i) {
      motor.m_eEstadoOrden = Motor::CUMPLIDO;
      aleman->Run();
    }
    ASSERT_EQ(Estados().eGlobal, STG_PATRULLANDO);
    ASSERT_EQ(Estados().ePatrulla, STP_EN_PUNTO_PATRULLA);
  }
  TEstadosAleman& Estados() const { return const_cast<TEstadosAleman&>(aleman->Estados()); }
  void Fin() {
    aleman->Desliga();
    aleman.reset();
    bicho.m_Pos.vPos = {100, 100, 0};
    bicho.m_aAngulo = 0x40000000u;
    bicho.m_pPosPredef = nullptr;
    puesto->m_iEstadoLogico = 0;
    puesto->m_pOcupante = nullptr;
    puesto->m_szOcupante[0] = '\0';
    puesto->m_bReservada = 0;
  }

  mundo_prueba::EntornoMundo entorno;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &mundo};
  CBancoPosiciones banco;
  CPosPredef* puesto = nullptr;
  TServiciosMovimiento anterior;
  TServiciosUnidades anteriorUnidades;
  CBicho bicho;
  CBicho foco;
  CSector sector;  // in no map: scenario -1, the soldier's
  Oyente oyente;
  MotorOrdenes motor;
  std::unique_ptr<CAlemanScript> aleman;
  PathToolPrueba* pt = nullptr;
  SigueLineas* sigue = nullptr;
};

// With a predefined post the soldier hooks to it again whenever the check fails: moved away,
// turned by three degrees (only his facing is off), or in another posture than the post asks for.
// Four units away he stays.
TEST_F(AlemanPuesto, APredefinedPostIsHookedAgainWheneverTheCheckFails) {
  struct Caso {
    const char* szQue;
    float dx;
    uint32_t aGiro;
    int32_t iEstadoLogico;
    bool bVuelve;
  };
  const Caso casos[] = {{"4 units away", 4, 0, 0, false},
                        {"6 units away", 6, 0, 0, true},
                        {"turned 3 degrees", 0, kTresGrados, 0, true},
                        {"turned one unit less", 0, kTresGrados - 1, 0, false},
                        {"another posture", 0, 0, 5, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    EnPuesto("[ .POS_PREDEF_INICIAL PUESTO ]");
    ASSERT_EQ(aleman->PosPredefInicial(), puesto);
    bicho.m_Pos.vPos.x += c.dx;
    bicho.m_aAngulo += c.aGiro;
    puesto->m_iEstadoLogico = c.iEstadoLogico;
    pt->pedidos.clear();
    aleman->Run();
    if (c.bVuelve) {
      EXPECT_EQ(Estados().ePatrulla, STP_VOLVIENDO_A_ORIGEN);
      const int32_t eSec = aleman->Gestor()->m_iSecuencia;
      EXPECT_TRUE(eSec == GestorMovimiento::IR_Y_ENGANCHAR_POS || eSec == GestorMovimiento::ENGANCHAR_POS)
          << GestorMovimiento::NombreSecuencia(eSec) << ": hooked, never just turned";
    } else {
      EXPECT_EQ(Estados().ePatrulla, STP_EN_PUNTO_PATRULLA);
    }
    Fin();
  }
}

// Going back while the weapon is out waits for the holster, keeping the turn-only byte: turned
// away he only turns once holstered, wherever he then stands; moved away he walks back.
TEST_F(AlemanPuesto, AWalkBackWaitingForTheHolsterKeepsItsTurnOnlyByte) {
  for (bool bSoloGira : {true, false}) {
    SCOPED_TRACE(bSoloGira);
    EnPuesto();
    aleman->Disparador()->m_bDesenfundada = 1;
    if (bSoloGira)
      bicho.m_aAngulo += kTresGrados;
    else
      bicho.m_Pos.vPos.x += 6;
    aleman->Run();
    ASSERT_EQ(Estados().eGlobal, STG_ENFUNDAR);
    bicho.m_Pos.vPos.x = 120;  // pushed meanwhile
    pt->pedidos.clear();
    aleman->Disparador()->m_bDesenfundada = 0;
    aleman->Disparador()->m_uEstado = GestorDisparador::ST_CUMP_ENFUNDA;
    aleman->Run();
    ASSERT_EQ(Estados().eGlobal, STG_PATRULLANDO);
    EXPECT_EQ(Estados().ePatrulla, STP_VOLVIENDO_A_ORIGEN);
    EXPECT_EQ(pt->pedidos.empty(), bSoloGira) << "a walk back only when not turn-only";
    Fin();
  }
}

// Leaving a reaction while an icon with a time limit shows removes it only for the states whose
// exit turns the icon off.
TEST_F(AlemanPuesto, OnlyTheReactionsMarkedIconOffRemoveTheIconOnLeaving) {
  struct Caso {
    int32_t eSti;
    bool bQuita;
  };
  const Caso casos[] = {{STI_ATENDIENDO_CADAVER, true},   {STI_ATENDIENDO_ENEMIGO_AGACHADO, true},
                        {STI_ATENDIENDO_PISADAS, true},   {STI_DISTRAIDO, false},
                        {STI_ATENDIENDO_VICTIMA, false},  {STI_ATENDIENDO_ALEMAN_ATONTADO, false},
                        {STI_ATENDIENDO_ENCARANDO_SONIDO, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.eSti);
    EnPuesto();
    Estados().eGlobal = STG_INDEPENDIENTE;
    Estados().eIndep = c.eSti;
    Estados().eSubIndep = 0;
    bicho.m_uFlagsCursor |= MascaraCursorEstadoIndep(c.eSti);
    aleman->PonIcono(ICONO_ATENCION, 50);
    EXPECT_EQ(aleman->CambiaEstadoGlobal(CAlemanScript::SALE_SIN_ENFUNDAR), 0);
    EXPECT_EQ(aleman->HayIcono(), !c.bQuita);
    Fin();
  }
}

// The sub-state switch sets the head by its row: mode 3 keeps whatever the watcher was doing,
// mode 1 scans, mode 2 frees it.
TEST_F(AlemanPuesto, AHeadModeThreeSubStateKeepsTheWatcherAsItWas) {
  EnPuesto();
  TDescriptorPos alli = {{100, 160, 0}, nullptr};
  const_cast<Vigilador*>(aleman->Vigila())->FijaEnPunto(alli, 73);
  const int32_t eFijando = aleman->Vigila()->GetEstadoEjecucion();
  ASSERT_NE(eFijando, Vigilador::ESCANEANDO);
  Estados().eGlobal = STG_INDEPENDIENTE;
  Estados().eIndep = STI_ATENDIENDO_CADAVER;
  aleman->EntraSubEstadoIndep(30);  // SSTI_ATC_MIRANDO_ALREDEDOR, head mode 3
  EXPECT_EQ(Estados().eSubIndep, 30);
  EXPECT_EQ(aleman->Vigila()->GetEstadoEjecucion(), eFijando);
  aleman->EntraSubEstadoIndep(28);  // head mode 1
  EXPECT_EQ(aleman->Vigila()->GetEstadoEjecucion(), Vigilador::ESCANEANDO);
  aleman->EntraSubEstadoIndep(29);  // head mode 2
  EXPECT_NE(aleman->Vigila()->GetEstadoEjecucion(), Vigilador::ESCANEANDO);
  Estados().eIndep = STI_NULO;
  Fin();
}

// Leaving the shooting in place or the sniper's shooting tells the soldier's spotlight to stop
// following the target; without a spotlight nobody is told.
TEST_F(AlemanPuesto, LeavingTheShootingInPlaceStopsTheSpotlightFollowing) {
  mundo.m_lBichos.m_Lista.Anade(&foco);
  for (int32_t eSti : {STI_DISPARANDO_QUIETO, STI_DISPARANDO_FRANCOTIRADOR, STI_DISTRAIDO}) {
    for (bool bFoco : {true, false}) {
      SCOPED_TRACE(testing::Message() << eSti << " " << bFoco);
      oyente.mensajes.clear();
      // Not run: the start step would drop a spotlight the world has no light for.
      Arranca(bFoco ? "[ .TOKEN_FOCO_ASOCIADO FOCO ]" : "[ ]");
      Estados().eGlobal = STG_INDEPENDIENTE;
      Estados().eIndep = eSti;
      aleman->CambiaEstadoGlobal(CAlemanScript::SALE_SIN_ENFUNDAR);
      const bool bAvisa = bFoco && eSti != STI_DISTRAIDO;
      ASSERT_EQ(oyente.mensajes.size(), bAvisa ? 1u : 0u);
      if (bAvisa) { EXPECT_EQ(oyente.mensajes[0], std::make_pair(int32_t(MSG_DEJA_DE_SEGUIR), intptr_t(0))); }
      Fin();
    }
  }
}

// Who may leave his post: while a script runs, its flags decide; without one, his own; fleeing,
// always.
TEST_F(AlemanPuesto, TheRunningScriptsFlagsOrTheFleeModeDecideWhetherHeMayLeave) {
  struct Caso {
    const char* szQue;
    const char* szClaves;
    bool bScript;
    uint32_t uFlagsScript;
    bool bHuye;
    bool bPuede;
  };
  const Caso casos[] = {
      {"own flags: may leave", "[ ]", false, 0, false, true},
      {"own flags: stays", "[ .QUEDARSE_EN_EL_SITIO 1 ]", false, 0, false, false},
      {"the script keeps him", "[ ]", true, 0, false, false},
      {"the script lets him go", "[ .QUEDARSE_EN_EL_SITIO 1 ]", true, SALIR_DEL_SITIO, false, true},
      {"fleeing", "[ .QUEDARSE_EN_EL_SITIO 1 ]", true, 0, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    EnPuesto(c.szClaves);
    ASSERT_NE(sigue, nullptr);
    sigue->uFlags = c.uFlagsScript;
    if (c.bScript) {
      sigue->lineas = {c.bHuye ? TL_SET_MODO_HUIDA : TL_ESPERAR_INFINITO, TL_ESPERAR_INFINITO};
      sigue->bTiene = true;
      aleman->RecibeMensaje(MSG_EJECUTA_SCRIPT, 0);
      ASSERT_EQ(Estados().eGlobal, STG_SCRIPT);
    }
    EXPECT_EQ(aleman->PuedeSalirDelSitio(), c.bPuede);
    Fin();
  }
}

// A script order interrupted by a reaction stops the sequence it left playing: an animation that
// was not to be kept, the torturer's slap; a kept animation and a plain wait leave the player
// alone.
TEST_F(AlemanPuesto, AnInterruptedScriptOrderStopsTheSequenceItLeftPlaying) {
  struct Caso {
    const char* szQue;
    int32_t iLinea;
    int32_t iNumero;
    bool bMantener;
    int32_t eScript;
    bool bPara;
  };
  const Caso casos[] = {
      {"an animation", TL_PON_ANIMSECUENCIA, 0, false, STS_LANZANDO_ANIMACION, true},
      {"a kept animation", TL_PON_ANIMSECUENCIA, 0, true, STS_LANZANDO_ANIMACION, false},
      {"the torturer", TL_PONTE_EN_MODO_ESPECIAL, 2, false, STS_TORTURADOR, true},
      {"a wait", TL_ESPERAR_INFINITO, 0, false, STS_ESPERANDO, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    EnPuesto();
    sigue->lineas = {c.iLinea, TL_ESPERAR_INFINITO};
    sigue->iNumero = c.iNumero;
    sigue->bBool = c.bMantener;
    sigue->szCadena = "MIRAR_MUERTO";
    sigue->bTiene = true;
    aleman->RecibeMensaje(MSG_EJECUTA_SCRIPT, 0);
    ASSERT_EQ(Estados().eGlobal, STG_SCRIPT);
    ASSERT_EQ(Estados().eScript, c.eScript);
    const int32_t eAntes = aleman->Reproductor()->GetEstado();
    ASSERT_NE(eAntes, CReproductorSecuencia::PARADA);
    foco.m_Pos = {{130, 100, 0}, &sector};  // in his scenario
    TTarget target;
    target.SetBicho(&foco);
    aleman->Disparando_Entra(target);  // a reaction takes over
    foco.m_Pos = {{0, 0, 0}, nullptr};
    ASSERT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
    EXPECT_EQ(aleman->Reproductor()->GetEstado(), c.bPara ? int32_t(CReproductorSecuencia::PARADA) : eAntes);
    Fin();
  }
}

// Back from a reaction the event it answered leaves the perception's queue; the next one queued is
// looked at on the following tick. A lone event leaves nothing to look at.
TEST_F(AlemanPuesto, BackFromAReactionTheNextQueuedEventIsLookedAt) {
  for (bool bOtro : {true, false}) {
    SCOPED_TRACE(bOtro);
    EnPuesto();
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion atendido, siguiente;
    atendido.m_iId = EV_OIR_EXPLOSION;
    atendido.m_Pos = {{100, 300, 0}, &sector};
    siguiente.m_iId = EV_OIR_DISPARO;
    siguiente.m_Pos = {{130, 100, 0}, &sector};
    p.m_aCola = {atendido};
    if (bOtro) p.m_aCola.push_back(siguiente);
    p.m_bCabezaNueva = 0;  // the first was taken by the reaction now ending
    aleman->VuelveAEstadoBase();
    ASSERT_EQ(p.m_aCola.size(), bOtro ? 1u : 0u);
    EXPECT_EQ(p.m_bCabezaNueva, bOtro ? 1 : 0);
    if (bOtro) {
      EXPECT_EQ(p.Cabeza()->m_iId, EV_OIR_DISPARO);
      aleman->Run();
      EXPECT_EQ(p.m_bCabezaNueva, 0) << "taken";
      EXPECT_EQ(Estados().eGlobal, STG_INDEPENDIENTE) << "a shot heard is attended";
    }
    p.m_aCola.clear();
    Fin();
  }
}

// At his post the tick takes the perception's head when it is new or left pending by the last
// reaction, and only then: a head already taken, or flags over an empty queue, leave him there.
TEST_F(AlemanPuesto, AtHisPostTheTickTakesAHeadNewOrLeftPending) {
  struct Caso {
    const char* szQue;
    bool bCola;
    uint8_t bNueva, bPendiente;
    bool bReacciona;
  };
  const Caso casos[] = {
      {"a new head", true, 1, 0, true},
      {"a head left pending", true, 0, 1, true},
      {"a head already taken", true, 0, 0, false},
      {"flags over an empty queue", false, 1, 1, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    EnPuesto();
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion disparo;
    disparo.m_iId = EV_OIR_DISPARO;
    disparo.m_Pos = {{130, 100, 0}, &sector};
    p.m_aCola.clear();
    if (c.bCola) p.m_aCola.push_back(disparo);
    p.m_bCabezaNueva = c.bNueva;
    p.m_bMasPendientes = c.bPendiente;
    aleman->Run();
    if (c.bReacciona) {
      EXPECT_EQ(Estados().eGlobal, STG_INDEPENDIENTE) << "a shot heard is attended";
      EXPECT_EQ(p.m_bCabezaNueva, 0) << "taken";
      EXPECT_EQ(p.m_bMasPendientes, 0) << "taken";
    } else {
      EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
      EXPECT_EQ(Estados().ePatrulla, STP_EN_PUNTO_PATRULLA);
    }
    p.m_aCola.clear();
    Fin();
  }
}

}  // namespace

}  // namespace VELTA_UNICO
