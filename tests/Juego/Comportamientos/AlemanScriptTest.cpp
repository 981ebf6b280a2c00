// The German script soldier's own tick over a scripted path tool and motor: the start step, the
// default state choosing post, patrol or standing still, the post check's tolerances, the
// holstering protocol, hits and death, the lamp, the history and the trigger messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "SemillaAlesPrueba.h"
#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/MundoMotorPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "Base/DebugTraceList.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/SubEstadosDisparo.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

PathToolPrueba* g_pUltimaAleman = nullptr;

constexpr uint32_t kTresGrados = CAlemanScript::GIRO_EN_PUESTO;

struct AlemanScriptPrueba : ::testing::Test {
  void SetUp() override {
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(g_pUltimaAleman = new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    bicho.SetToken("ALEMAN1");
    bicho.m_pMotor = &motor;
    bicho.m_Pos = {{100, 100, 0}, nullptr};
    bicho.m_aAngulo = 0x40000000u;
  }
  void TearDown() override {
    if (aleman) {
      aleman->Desliga();
      aleman.reset();
    }
    bicho.m_pMotor = nullptr;
    g_ServiciosMovimiento = anterior;
  }
  void Arranca(const std::string& texto = "[ ]") {
    mundo_prueba::Documento doc(texto);
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    pt = g_pUltimaAleman;
  }
  // The turn the motor was given finishes, and the soldier runs a tick.
  void TerminaGiro() {
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    aleman->Run();
  }
  // Starts a soldier and brings it to its post.
  void EnPuesto() {
    Arranca();
    aleman->Run();
    ASSERT_EQ(Estados().ePatrulla, STP_VOLVIENDO_A_ORIGEN);
    TerminaGiro();
    TerminaGiro();
    ASSERT_EQ(Estados().eGlobal, STG_PATRULLANDO);
    ASSERT_EQ(Estados().ePatrulla, STP_EN_PUNTO_PATRULLA);
  }
  const TEstadosAleman& Estados() const { return aleman->Estados(); }

  mundo_prueba::EntornoMundo entorno;
  TServiciosMovimiento anterior;
  CBicho bicho;
  MotorOrdenes motor;
  std::unique_ptr<CAlemanScript> aleman;
  PathToolPrueba* pt = nullptr;
};

TEST_F(AlemanScriptPrueba, InitStartsInTheStartStateAndPublishesItsStatus) {
  test_support::LogCapture log;
  Arranca("[ .QUEDARSE_EN_EL_SITIO 0 ]");
  EXPECT_EQ(Estados().eGlobal, STG_INICIO);
  EXPECT_EQ(bicho.m_eTipoInfoEspecial, INFO_ESPECIAL_ALEMAN_SCRIPT);
  EXPECT_EQ(bicho.m_pInfoEspecial, &aleman->Info());
  EXPECT_EQ(aleman->Info().m_uFlagsInfo & 1u, 1u) << "may leave its post";
  EXPECT_NE(log.text.find("ERR: ALESCRIPT ALEMAN1 NO TIENE ARMA.\n"), std::string::npos);
}

// The default state: a soldier without routes goes back to its post (already there, it only
// turns), one that may not return to its route stands still, one with routes patrols.
TEST_F(AlemanScriptPrueba, TheDefaultStateChoosesPostStillOrPatrol) {
  struct Caso {
    const char* szNodo;
    int32_t ePatrulla;
  };
  const std::string ruta =
      "[ .PUEDE_VOLVER_A_RUTA 1 .GESTOR_MOVIMIENTO [ .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO ronda .RUTAS ( "
      "[ .NOMBRE RONDA .TIPO LOOP .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 140 100 0 ) .VEL 2 .MODO ANDANDO ] ) "
      "( IR_A_PUNTO [ .XYZ ( 100 100 0 ) .VEL 2 .MODO ANDANDO ] ) ) ] ) ] ] ] ]";
  const Caso casos[] = {{"[ ]", STP_VOLVIENDO_A_ORIGEN},
                        {"[ .PUEDE_VOLVER_A_RUTA 0 ]", STP_QUIETO_EN_SITIO},
                        {ruta.c_str(), STP_EN_PATRULLAJE}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNodo);
    Arranca(c.szNodo);
    aleman->Run();
    EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
    EXPECT_EQ(Estados().ePatrulla, c.ePatrulla);
    EXPECT_EQ(bicho.m_uFlagsCursor & 0xE, 0xEu) << "shootable, stabbable, distractible";
    if (c.ePatrulla == STP_EN_PATRULLAJE) {
      ASSERT_FALSE(pt->pedidos.empty());
      EXPECT_EQ(pt->pedidos.front().x, 140.0f);
    }
    aleman->Desliga();
    aleman.reset();
  }
}

// Pushed 4 units away the soldier stays; 6 units away it walks back. Turned by exactly three
// degrees it turns back; by one binary unit less it stays.
TEST_F(AlemanScriptPrueba, ThePostCheckKeepsFiveUnitsAndThreeDegrees) {
  struct Caso {
    float dx;
    uint32_t aGiro;
    int32_t ePatrulla;
    bool bAnda;
  };
  const Caso casos[] = {{4, 0, STP_EN_PUNTO_PATRULLA, false},
                        {6, 0, STP_VOLVIENDO_A_ORIGEN, true},
                        {0, kTresGrados, STP_VOLVIENDO_A_ORIGEN, false},
                        {0, 0u - kTresGrados, STP_VOLVIENDO_A_ORIGEN, false},
                        {0, kTresGrados - 1, STP_EN_PUNTO_PATRULLA, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.aGiro);
    bicho.m_Pos.vPos = {100, 100, 0};
    bicho.m_aAngulo = 0x40000000u;
    EnPuesto();
    pt->pedidos.clear();
    bicho.m_Pos.vPos.x += c.dx;
    bicho.m_aAngulo += c.aGiro;
    aleman->Run();
    EXPECT_EQ(Estados().ePatrulla, c.ePatrulla);
    EXPECT_EQ(!pt->pedidos.empty(), c.bAnda);
    if (c.bAnda) { EXPECT_EQ(pt->pedidos.back().x, 100.0f) << "back to the post"; }
    aleman->Desliga();
    aleman.reset();
  }
}

// Walking back: the walk ends, the soldier turns to its post angle, then stands at its post; a
// failed walk leaves it standing still where it is.
TEST_F(AlemanScriptPrueba, WalkingBackEndsAtThePostOrStandsStillWhenItFails) {
  for (bool bFalla : {false, true}) {
    SCOPED_TRACE(bFalla);
    bicho.m_Pos.vPos = {100, 100, 0};
    EnPuesto();
    bicho.m_Pos.vPos.x = 120;
    aleman->Run();
    ASSERT_EQ(Estados().ePatrulla, STP_VOLVIENDO_A_ORIGEN);
    pt->estados.push_back(bFalla ? PathTool::FALLADO : PathTool::CUMPLIDO);
    aleman->Run();  // the manager sees the path's end
    aleman->Run();
    if (bFalla) {
      EXPECT_EQ(Estados().ePatrulla, STP_QUIETO_EN_SITIO);
    } else {
      bicho.m_Pos.vPos.x = 100;
      motor.traza.clear();
      TerminaGiro();
      TerminaGiro();
      EXPECT_EQ(Estados().ePatrulla, STP_EN_PUNTO_PATRULLA);
    }
    aleman->Desliga();
    aleman.reset();
  }
}

TEST_F(AlemanScriptPrueba, AGhostWritesOneHistoryEntryAndNeverStarts) {
  Arranca("[ .EMPIEZA_FANTASMA 1 ]");
  for (int i = 0; i < 5; ++i) aleman->Run();
  EXPECT_EQ(Estados().eGlobal, STG_INICIO);
  const CHistorialAleman& h = aleman->Historial();
  EXPECT_EQ(h.m_iEscribe, 1);
  EXPECT_EQ(h.m_Entradas[0].eGlobal, STG_INICIO);
  EXPECT_STREQ(h.m_Entradas[0].szTexto, "STG_INICIO:   \n");
  EXPECT_EQ(h.m_Entradas[1].iTick, -1);
}

TEST_F(AlemanScriptPrueba, TheHistoryNamesEachNewPatrolState) {
  EnPuesto();
  const CHistorialAleman& h = aleman->Historial();
  ASSERT_EQ(h.m_iEscribe, 2);
  EXPECT_STREQ(h.m_Entradas[0].szTexto, "STP_VOLVIENDO_A_ORIGEN:   \n");
  EXPECT_STREQ(h.m_Entradas[1].szTexto, "STP_EN_PUNTO_PATRULLA:   \n");
}

// The lamp sways from the first tick: its target lies ahead of the unit and moves every tick.
TEST_F(AlemanScriptPrueba, TheLampsTargetMovesEveryTick) {
  Arranca("[ .TENGO_LINTERNA 1 ]");
  aleman->Run();
  EXPECT_FLOAT_EQ(aleman->FaseLinterna(), 0.1f);
  const TVector3 v1 = aleman->ObjetivoLinterna();
  aleman->Run();
  const TVector3 v2 = aleman->ObjetivoLinterna();
  EXPECT_TRUE(v1.x != v2.x || v1.y != v2.y);
  EXPECT_GT(v1.y, 100.0f) << "facing +y, the beam lands ahead";
}

TEST_F(AlemanScriptPrueba, TriggersResumeTheRouteOrAreLoggedWhenUnknown) {
  test_support::LogCapture log;
  Arranca("[ .EVENTOS_RUTA ( EVR1 ) ]");
  aleman->Run();
  aleman->RecibeMensaje(MSG_TRIGGER, intptr_t(0x45565231));  // EVR1
  aleman->RecibeMensaje(MSG_TRIGGER, intptr_t(0x45565531));  // EVU1: the invasion's, not a route's
  EXPECT_EQ(log.text.find("no conoce"), std::string::npos);
  aleman->RecibeMensaje(MSG_TRIGGER, intptr_t(0x58595A57));
  EXPECT_NE(log.text.find("ERR: El bicho ALEMAN1 no conoce el evento XYZW.\n"), std::string::npos);
}

TEST_F(AlemanScriptPrueba, AKillReplyIsYesOnlyAtThePostOrInAScript) {
  Arranca();
  int32_t respuesta[2] = {0, 7};
  aleman->RecibeMensaje(MSG_PUEDES_MATAR_AL_BICHO, reinterpret_cast<intptr_t>(respuesta));
  EXPECT_EQ(respuesta[1], 0) << "still starting";
  aleman->Run();
  aleman->RecibeMensaje(MSG_PUEDES_MATAR_AL_BICHO, reinterpret_cast<intptr_t>(respuesta));
  EXPECT_EQ(respuesta[1], 1);
}

// A deadly hit: the hit step waits for the death manager's order, then the soldier is dead, a
// corpse and examinable; a dead soldier ignores further hits.
TEST_F(AlemanScriptPrueba, ADeadlyHitEndsInTheDeadState) {
  bicho.m_iVidaInicial = bicho.m_iVida = 10;
  Arranca();
  aleman->Run();
  TImpacto impacto;
  impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
  TMensajeImpacto m{nullptr, nullptr, &impacto, 90, 100, 0, nullptr, 0};
  aleman->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_TRUE(aleman->Flags() & FA_GOLPEADO);
  EXPECT_EQ(aleman->Nervioso(), 1);
  for (int i = 0; i < 400 && Estados().eGlobal != STG_MUERTO; ++i) aleman->Run();
  EXPECT_EQ(Estados().eGlobal, STG_MUERTO);
  EXPECT_FALSE(aleman->Flags() & FA_GOLPEADO);
  EXPECT_TRUE(bicho.m_uFlagsCogible & FC_CADAVER);
  EXPECT_EQ(bicho.m_uFlagsCursor, FL_CUR_EXAMINABLE);
}

// The saved record over a world that finds the unit by token.
struct AlemanGrabado : AlemanScriptPrueba {
  void SetUp() override {
    AlemanScriptPrueba::SetUp();
    anteriorGraba = g_ServiciosGrabacarga;
    g_ServiciosGrabacarga.pMundo = &mundo;
    mundo.bichos = {&bicho};
  }
  void TearDown() override {
    AlemanScriptPrueba::TearDown();
    g_ServiciosGrabacarga = anteriorGraba;
  }
  static std::vector<uint8_t> Graba(CAlemanScript& a) {
    StreamMemoria s;
    EXPECT_EQ(a.grabacarga(true, &s), 0);
    return s.datos;
  }
  static int32_t Carga(CAlemanScript& a, const std::vector<uint8_t>& datos, size_t* pRestantes = nullptr) {
    StreamMemoria s;
    s.datos = datos;
    const int32_t r = a.grabacarga(false, &s);
    if (pRestantes) *pRestantes = s.DameRestantes();
    return r;
  }

  TServiciosGrabacarga anteriorGraba;
  prueba::MundoMotor mundo;
};

// Saved at its post and loaded into a fresh behaviour, the record reads whole, writes back byte
// for byte, and five more ticks of both give the same record.
TEST_F(AlemanGrabado, ARecordAtThePostRoundTripsAndPlayGoesOn) {
  EnPuesto();
  for (int i = 0; i < 3; ++i) aleman->Run();
  const std::vector<uint8_t> datos = Graba(*aleman);
  CAlemanScript cargado;
  size_t uRestantes = 1;
  ASSERT_EQ(Carga(cargado, datos, &uRestantes), 0);
  EXPECT_EQ(uRestantes, 0u);
  EXPECT_EQ(cargado.GetBicho(), &bicho);
  EXPECT_EQ(Graba(cargado), datos) << "saved again byte for byte";
  EXPECT_EQ(cargado.Estados().ePatrulla, STP_EN_PUNTO_PATRULLA);
  for (int i = 0; i < 5; ++i) aleman->Run();
  for (int i = 0; i < 5; ++i) cargado.Run();
  EXPECT_EQ(Graba(cargado), Graba(*aleman));
  cargado.Desliga();
}

// Cut at every byte (so at the start of every field and inside each), the record is refused.
TEST_F(AlemanGrabado, ARecordCutAnywhereIsRefused) {
  Arranca("[ .EVENTOS_RUTA ( EVR1 EVR2 ) .TENGO_LINTERNA 1 .SOY_VIGIA 1 ]");
  aleman->Run();
  const std::vector<uint8_t> datos = Graba(*aleman);
  test_support::LogCapture log;
  for (size_t n = 0; n < datos.size(); ++n) {
    CAlemanScript cargado;
    EXPECT_EQ(Carga(cargado, std::vector<uint8_t>(datos.begin(), datos.begin() + long(n))), 1) << n;
    EXPECT_FALSE(cargado.EstaActivo()) << n;
  }
  CAlemanScript entero;
  ASSERT_EQ(Carga(entero, datos), 0);
  EXPECT_EQ(entero.Config().eventosRuta.size(), 2u);
  EXPECT_EQ(entero.Config().eRol, SOY_VIGIA);
  entero.Desliga();
}

// A history index outside 0..14 and a global state outside its table refuse the record, naming it.
TEST_F(AlemanGrabado, AnIndexOrStateOutsideItsTableIsRefused) {
  struct Caso {
    const char* szQue;
    void (*fnEstropea)(CAlemanScript&);
    const char* szLinea;
  };
  const Caso casos[] = {
      {"history", [](CAlemanScript& a) { const_cast<CHistorialAleman&>(a.Historial()).m_iEscribe = 15; },
       "indice de historial 15"},
      {"state", [](CAlemanScript& a) { const_cast<TEstadosAleman&>(a.Estados()).eGlobal = 17; }, "estado STG 17"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    Arranca();
    aleman->Run();
    c.fnEstropea(*aleman);
    const std::vector<uint8_t> datos = Graba(*aleman);
    test_support::LogCapture log;
    CAlemanScript cargado;
    EXPECT_EQ(Carga(cargado, datos), 1);
    EXPECT_TRUE(log.contains(c.szLinea)) << log.text;
    aleman->Desliga();
    aleman.reset();
  }
}

TEST_F(AlemanGrabado, AnInactiveBehaviourTakesOneByte) {
  CAlemanScript a;
  EXPECT_EQ(Graba(a), std::vector<uint8_t>{0});
}

// The fuzz seeds written by tools/fixtures/make_registros.py: the whole ones load and save back to
// the same bytes; every broken one is refused.
TEST_F(AlemanGrabado, TheSeedsOfTheRecordWriterLoadOrAreRefused) {
  // The tokens the seeds name.
  CBicho otros[4];
  const char* const kTokens[] = {"SOLDADO", "A", "M", "PUERTA"};
  for (int i = 0; i < 4; ++i) {
    otros[i].SetToken(kTokens[i]);
    mundo.bichos.push_back(&otros[i]);
  }
  struct Caso {
    const char* szSemilla;
    int32_t iResultado;
  };
  const Caso casos[] = {{"entero", 0},         {"con_eventos", 0},        {"con_vistas", 0},
                        {"sin_iniciar", 0},    {"etiqueta_mala", 1},      {"etiqueta_final_mala", 1},
                        {"historial_15", 1},   {"estado_17", 1},          {"stp_4", 1},
                        {"eventos_enormes", 1}, {"eventos_sin_lista", 1}, {"presencia_2", 1},
                        {"con_invasion", 1},   {"con_script", 1},         {"sin_muerte", 1},
                        {"gmov_escala_13", 1}, {"sent_cola_enorme", 1},   {"subobjetos_cortados", 1},
                        {"cortado_1", 1},      {"cortado_400", 1},        {"cortado_2000", 1}};
  test_support::LogCapture log;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    const std::vector<uint8_t> datos = LeeSemillaAles(c.szSemilla);
    ASSERT_FALSE(datos.empty());
    CAlemanScript a;
    size_t uRestantes = 0;
    EXPECT_EQ(Carga(a, datos, &uRestantes), c.iResultado);
    if (c.iResultado == 0) {
      EXPECT_EQ(uRestantes, 0u);
      const std::vector<uint8_t> otra = Graba(a);
      const auto par = std::mismatch(otra.begin(), otra.end(), datos.begin(), datos.end());
      EXPECT_TRUE(par.first == otra.end() && par.second == datos.end())
          << "saved back differs at byte " << (par.first - otra.begin()) << " of " << datos.size();
    }
    a.Desliga();
  }
}

TEST_F(AlemanScriptPrueba, OutOfRoutineOnlyWhileReactingHolsteringOrPutOutOfAction) {
  Arranca();
  for (int32_t e = STG_NULO; e <= STG_EN_TRAMPA_FOSO; ++e) {
    const_cast<TEstadosAleman&>(aleman->Estados()).eGlobal = e;
    const bool bFuera = e == STG_INDEPENDIENTE || e == STG_ENFUNDAR || (e >= STG_ATONTADO && e <= STG_CAMBIANDO_ARMA);
    EXPECT_EQ(aleman->EstaFueraDeRutina(), bFuera) << e;
  }
}

// A unit that keeps the messages it is sent.
struct BichoOyente : CBicho {
  std::vector<int32_t> mensajes;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t) override { return mensajes.push_back(iMensaje), 0; }
};

// Reactions aimed at units in a scenario of their own: a sector outside any map is in scenario -1,
// the soldier's too.
struct AlemanReacciona : AlemanScriptPrueba {
  void SetUp() override {
    AlemanScriptPrueba::SetUp();
    otro.SetToken("OTRO");
    otro.m_Pos = {{130, 100, 0}, &sector};
    bicho.m_iEscenario = -1;
  }
  void Envia(int32_t iMensaje, intptr_t iParam) { aleman->RecibeMensaje(iMensaje, iParam); }
  CSector sector;
  BichoOyente otro;
};

// Distracted at its post: it turns to the distracter for 15 ticks, each new distraction starts
// them again, a place to look at is taken once, and then it goes back to its post.
TEST_F(AlemanReacciona, ADistractionLastsFifteenTicksAfterTheLastOne) {
  EnPuesto();
  Envia(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(&otro));
  ASSERT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
  EXPECT_EQ(Estados().eIndep, STI_DISTRAIDO);
  EXPECT_EQ(aleman->CuentaDistraccion(), 15);
  EXPECT_EQ(bicho.m_uFlagsCursor & 0xE, 0xEu) << "still distractible, shootable, stabbable";
  TDescriptorPos alli = {{100, 150, 0}, &sector};
  Envia(MSG_MIRA_HACIA_ALLI, reinterpret_cast<intptr_t>(&alli));
  EXPECT_EQ(aleman->PeticionDistraccion(), 1);
  for (int i = 0; i < 10; ++i) aleman->Run();
  EXPECT_EQ(aleman->PeticionDistraccion(), 0) << "looked once";
  EXPECT_EQ(aleman->CuentaDistraccion(), 5);
  Envia(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(&otro));
  EXPECT_EQ(aleman->CuentaDistraccion(), 15);
  for (int i = 0; i < 15; ++i) aleman->Run();
  EXPECT_EQ(Estados().eIndep, STI_DISTRAIDO);
  aleman->Run();
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
  EXPECT_EQ(Estados().ePatrulla, STP_VOLVIENDO_A_ORIGEN);
  EXPECT_TRUE(otro.mensajes.empty());
}

// Who may not distract: a soldier that is not distractible, or one whose distracter stands in
// another scenario (it looks and goes back at once); a dead one answers no.
TEST_F(AlemanReacciona, ADistractionIsRefusedOrEndsAtOnce) {
  EnPuesto();
  bicho.m_uFlagsCursor &= ~FL_CUR_DISTRAIBLE;
  Envia(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(&otro));
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
  EXPECT_EQ(otro.mensajes, std::vector<int32_t>{MSG_NO_ME_DISTRAIGAS});
  bicho.m_uFlagsCursor |= FL_CUR_DISTRAIBLE;
  bicho.m_iEscenario = 0;
  Envia(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(&otro));
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO) << "the distracter is elsewhere";
  bicho.m_iEscenario = -1;
  Envia(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(&otro));
  ASSERT_EQ(Estados().eIndep, STI_DISTRAIDO);
  Envia(MSG_DEJO_DE_DISTRAERTE, 0);
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO) << "left alone";
}

// A distracter the soldier sees as a player's unit is an enemy seen on the next tick: the soldier
// shoots at it; any other distracter just distracts.
TEST_F(AlemanReacciona, APlayersUnitDistractingIsAnEnemySeen) {
  for (bool bAliado : {false, true}) {
    SCOPED_TRACE(bAliado);
    EnPuesto();
    otro.m_uFlagsVisibilidad[0] = bAliado ? 1u << 1 : 0u;  // the sight class of a player's unit
    Envia(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(&otro));
    ASSERT_EQ(Estados().eIndep, STI_DISTRAIDO);
    aleman->Run();
    ASSERT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
    if (bAliado) {
      EXPECT_TRUE(Estados().eIndep == STI_DISPARANDO || Estados().eIndep == STI_DISPARANDO_QUIETO)
          << Estados().eIndep;
      EXPECT_EQ(aleman->TargetDisparando().GetBicho(), &otro);
    } else {
      EXPECT_EQ(Estados().eIndep, STI_DISTRAIDO);
      EXPECT_EQ(aleman->CuentaDistraccion(), 14);
    }
  }
  otro.m_uFlagsVisibilidad[0] = 0;
}

// Looking out of a window the soldier faces only a target in the scenario of his dummy beyond it
// (a dead one ends the reaction); one in his own scenario is searched for instead.
TEST_F(AlemanReacciona, ThroughAWindowOnlyWhatIsBeyondItIsFaced) {
  CMapasSectores mapas;
  ASSERT_EQ(mapas.Init(2, nullptr), 0);
  for (int32_t i : {0, 1}) mapas.GetMapa(i)->m_pConjunto = &mapas;
  CSector alla;
  alla.m_pMapa = mapas.GetMapa(1);
  CBicho ventana;
  CDummy dummy;
  dummy.m_Pos = {{100, 200, 0}, &alla};
  struct Caso {
    const char* szNombre;
    CSector* pSector;
    bool bMuerto;
    bool bEncara;  // else searched for; a dead one beyond ends the reaction
  };
  const Caso casos[] = {
      {"beyond the window", &alla, false, true},
      {"dead beyond the window", &alla, true, false},
      {"on his own side", &sector, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    EnPuesto();
    bicho.m_pVentanaMirada = &ventana;
    bicho.m_pDummy = &dummy;
    otro.m_Pos = {{130, 250, 0}, c.pSector};
    otro.m_uFlagsBicho = c.bMuerto ? FL_BICHO_MUERTO : 0u;
    TTarget target;
    target.SetBicho(&otro);
    aleman->Disparando_Entra(target);
    const int32_t eSub = Estados().eSubIndep;
    if (c.bMuerto) {
      EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
    } else if (c.bEncara) {
      ASSERT_EQ(Estados().eIndep, STI_DISPARANDO);
      EXPECT_TRUE(eSub == SSTI_DIS_ENCARANDO || eSub == SSTI_DIS_DISPARANDO || eSub == SSTI_DIS_APUNTANDO_FIJO) << eSub;
    } else {
      ASSERT_EQ(Estados().eIndep, STI_DISPARANDO);
      EXPECT_TRUE(eSub == SSTI_DIS_BUSCANDO || eSub == SSTI_DIS_BUSCANDOFALLADO_ENCARANDO) << eSub;
    }
    bicho.m_pVentanaMirada = nullptr;
    bicho.m_pDummy = nullptr;
  }
  otro.m_uFlagsBicho = 0;
  otro.m_Pos = {{130, 100, 0}, &sector};
}

// The kill order faces its target with a free head and attends nothing lower than its row; a
// target in another scenario ends the order at once.
TEST_F(AlemanReacciona, AKillOrderFacesItsTargetOrEndsAtOnceElsewhere) {
  EnPuesto();
  Envia(MSG_MATA_AL_BICHO, reinterpret_cast<intptr_t>(&otro));
  ASSERT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
  EXPECT_EQ(Estados().eIndep, STI_DISPARANDO_MATA);
  EXPECT_EQ(Estados().eSubIndep, SSTI_DIM_ENCARANDO);
  EXPECT_EQ(bicho.m_uFlagsCursor & FL_CUR_DISTRAIBLE, FL_CUR_DISTRAIBLE) << "the patrol's bits stay until it leaves";
  EXPECT_EQ(aleman->Percepcion()->m_iPrioridadMinima, PrioridadEventoPercepcion(EV_NULO));
  otro.m_Pos.pSector = nullptr;
  aleman->Desliga();
  aleman.reset();
  EnPuesto();
  Envia(MSG_MATA_AL_BICHO, reinterpret_cast<intptr_t>(&otro));
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
  EXPECT_TRUE(otro.mensajes.empty()) << "no shot, no hit";
}

// The sub-state table: one row per sub-state, head modes 1 to 3, rows outside it refused; the
// reactions' cursor bits.
TEST(SubEstadosIndep, RowsAndMasksFollowTheTables) {
  for (int32_t e = 0; e < NUM_SUBESTADOS_INDEP; ++e) {
    const TFilaSubEstadoIndep* f = FilaSubEstadoIndep(e);
    ASSERT_NE(f, nullptr) << e;
    EXPECT_GE(f->iCabeza, 1);
    EXPECT_LE(f->iCabeza, 3);
  }
  EXPECT_EQ(FilaSubEstadoIndep(-1), nullptr);
  EXPECT_EQ(FilaSubEstadoIndep(NUM_SUBESTADOS_INDEP), nullptr);
  struct Caso {
    int32_t eSub, iCabeza, iEvento, iPrimerIgnorado;
  };
  const Caso casos[] = {{3, 2, EV_VEB_PISADA, EV_VEB_CHIVATAZO},
                        {30, 3, EV_VEB_CADAVER_ANTIGUO, EV_VEB_CADAVER_ANTIGUO},
                        {57, 2, EV_OIR_GOLPE, 0},
                        {89, 2, EV_VEB_ALIADO, EV_VEB_ALIADO},
                        {106, 3, EV_VED_ALIADO_ESPERA, 0},
                        {107, 3, EV_NULO, 0}};
  for (const Caso& c : casos) {
    const TFilaSubEstadoIndep* f = FilaSubEstadoIndep(c.eSub);
    EXPECT_EQ(f->iCabeza, c.iCabeza) << c.eSub;
    EXPECT_EQ(f->iEventoAtendido, c.iEvento) << c.eSub;
    EXPECT_EQ(f->pIgnorados[0], c.iPrimerIgnorado) << c.eSub;
  }
  EXPECT_EQ(MascaraCursorEstadoIndep(STI_NULO), 0u);
  EXPECT_EQ(MascaraCursorEstadoIndep(STI_DISPARANDO_MATA), 6u);
  EXPECT_EQ(MascaraCursorEstadoIndep(STI_DISTRAIDO), 14u);
  EXPECT_EQ(MascaraCursorEstadoIndep(STI_CONDUCTOR_ARMA_ESTATICA), 6u);
  EXPECT_EQ(MascaraCursorEstadoIndep(NUM_ESTADOS_INDEP), 0u);
}

// A perceived event is taken once; while its reaction is not built the soldier keeps its post and
// the event is not offered again. What is heard has its reactions (AlemanOidoTest).
TEST_F(AlemanReacciona, AnEventIsTakenOnceAndTheSoldierKeepsItsPost) {
  EnPuesto();
  // An enemy seen is shot at, or stared at in easy mode (AlemanDisparandoTest.cpp).
  const std::vector<int32_t> kEnemigoVisto = {EV_VEB_ALIADO, EV_VED_ALIADO, EV_COL_ALIADO, EV_VEB_HAB_ALIADO,
                                              EV_VEB_TIBURON, EV_VEB_MORSA_AGRESIVA, EV_VEB_ALEMAN_DISP,
                                              EV_VEB_ALEMAN_HERIDO, EV_VEB_ALEMAN_APUN, EV_VEB_ALIADO_ESPERA,
                                              EV_VED_ALIADO_ESPERA};
  for (int32_t iId = 0; iId < NUM_EVENTOS_PERCEPCION + 2; ++iId) {
    if (std::find(kEnemigoVisto.begin(), kEnemigoVisto.end(), iId) != kEnemigoVisto.end()) continue;
    if (iId == EV_OIR_DISPARO || iId == EV_OIR_EXPLOSION || iId == EV_OIR_MOVIMIENTO_PERSONA ||
        iId == EV_OIR_CAER_CUERPO || iId == EV_OIR_ALARMA || iId == EV_OIR_GOLPE)
      continue;
    if (iId == EV_VEB_PISADA) continue;  // footprints are followed (AlemanPisadasTest.cpp)
    // Civilians and lures are attended to (AlemanCivilesTest.cpp, AlemanSenuelosTest.cpp).
    if (iId == EV_VEB_CHIVATAZO || iId == EV_VEB_MISIONERO || iId == EV_VEB_NINO || iId == EV_VEB_PERRO ||
        iId == EV_VEB_TABACO || iId == EV_OIR_SENUELO)
      continue;
    // A body or a stunned comrade is attended to (AlemanCadaverTest.cpp).
    if (iId == EV_VEB_CADAVER_RECIENTE || iId == EV_VEB_CADAVER_ANTIGUO || iId == EV_VEB_CADAVER_RECIENTE_VISTO ||
        iId == EV_VEB_CADAVER_ANTIGUO_VISTO || iId == EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO)
      continue;
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = iId < NUM_EVENTOS_PERCEPCION ? iId : 0;
    ev.m_Target.SetBicho(&otro);
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
    EXPECT_FALSE(aleman->ReaccionaAEvento(true)) << iId;
    EXPECT_EQ(p.m_bCabezaNueva, 0) << iId;
    EXPECT_FALSE(aleman->ReaccionaAEvento(true)) << iId;
    EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO) << iId;
  }
}

// Distracted, looking at a place: the record keeps the distracter, the ticks left and the request,
// writes back byte for byte, and both go on alike.
TEST_F(AlemanGrabado, ADistractedSoldierRoundTrips) {
  CSector sector;
  BichoOyente otro;
  otro.SetToken("OTRO");
  otro.m_Pos = {{130, 100, 0}, &sector};
  bicho.m_iEscenario = -1;
  mundo.bichos.push_back(&otro);
  EnPuesto();
  aleman->RecibeMensaje(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(&otro));
  aleman->Run();
  TDescriptorPos alli = {{100, 150, 0}, nullptr};
  aleman->RecibeMensaje(MSG_TE_MANDO_A_PUNTO, reinterpret_cast<intptr_t>(&alli));
  const std::vector<uint8_t> datos = Graba(*aleman);
  CAlemanScript cargado;
  ASSERT_EQ(Carga(cargado, datos), 0);
  EXPECT_EQ(Graba(cargado), datos);
  EXPECT_EQ(cargado.Estados().eIndep, STI_DISTRAIDO);
  EXPECT_EQ(cargado.CuentaDistraccion(), 14);
  EXPECT_EQ(cargado.PeticionDistraccion(), 2);
  for (int i = 0; i < 5; ++i) aleman->Run(), cargado.Run();
  EXPECT_EQ(Graba(cargado), Graba(*aleman));
  cargado.Desliga();
}

// An invader in a world without invasion map is put out of play, hidden, with one ERR line.
TEST_F(AlemanScriptPrueba, AnInvaderWithoutInvasionMapIsPutOutOfPlay) {
  test_support::LogCapture log;
  Arranca("[ .INVASION [ .NODO_INICIAL N1 ] ]");
  aleman->Run();
  EXPECT_EQ(Estados().eGlobal, STG_INUTIL);
  EXPECT_TRUE(aleman->Flags() & FA_FANTASMA);
  EXPECT_TRUE(bicho.m_uFlagsBicho & FL_INUTILIZADO);
  EXPECT_EQ(bicho.m_bVisible, 0);
  EXPECT_NE(log.text.find("ERR: ALEMAN1 no ha encontrado el mapa de invasi\xF3n. \n"), std::string::npos);
  for (int i = 0; i < 3; ++i) aleman->Run();
  EXPECT_EQ(Estados().eGlobal, STG_INUTIL);
}

// The panel: the soldier's entry with its states, flags and role, its sub-objects' entries, and
// the history newest first.
TEST_F(AlemanScriptPrueba, ThePanelShowsStatesFlagsAndTheHistoryNewestFirst) {
  Arranca("[ .SOY_TORTURADOR 1 .QUEDARSE_EN_EL_SITIO 1 ]");
  aleman->Run();
  TerminaGiro();
  TerminaGiro();
  ASSERT_EQ(Estados().ePatrulla, STP_EN_PUNTO_PATRULLA);
  DebugTraceList traza;
  traza.Init();
  aleman->DebugInfo(&traza);
  ASSERT_GE(traza.GetNumEntradas(), 3);
  EXPECT_STREQ(traza.GetTitulo(0), "COMPORTAMIENTO: ");
  EXPECT_STREQ(traza.GetTexto(0), "Aleman Script");
  const std::string cuerpo = traza.GetBody(0);
  for (const char* sz : {"Estado Global: STG_PATRULLANDO \n", "Estado Patrullando: STP_EN_PUNTO_PATRULLA \n",
                         "Quedarse en el Sitio: S\xED\n", "Puede volver a ruta: S\xED\n", "Soy Torturador\n",
                         "Est\xE1 Nervioso: false\n", "No tiene script asignado.\n"})
    EXPECT_NE(cuerpo.find(sz), std::string::npos) << sz << "\n" << cuerpo;
  const int32_t n = traza.GetNumEntradas();
  EXPECT_STREQ(traza.GetTitulo(n - 1), "HISTORIAL ESTADOS: ");
  const std::string historial = traza.GetBody(n - 1);
  const size_t iPunto = historial.find("STP_EN_PUNTO_PATRULLA"), iVolviendo = historial.find("STP_VOLVIENDO_A_ORIGEN");
  ASSERT_NE(iPunto, std::string::npos) << historial;
  ASSERT_NE(iVolviendo, std::string::npos) << historial;
  EXPECT_LT(iPunto, iVolviendo) << "newest first";
}

// A soldier with a script follower writes it and its script state present; loaded, the follower
// is the units' follower again with every saved field, his unit as its member, and writes the same
// bytes. Eleven call frames, a script or variables this game cannot have, an unknown resume place
// or a follower cut short refuse the record, naming what failed.
TEST_F(AlemanGrabado, TheScriptFollowerAndItsStateRoundTripOrAreRefusedByName) {
  const TServiciosUnidades anteriorUnidades = g_ServiciosUnidades;
  g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
  CBicho otros[2];  // the soldier and the unit his perception names
  otros[0].SetToken("SOLDADO");
  otros[1].SetToken("A");
  mundo.bichos.push_back(&otros[0]);
  mundo.bichos.push_back(&otros[1]);
  struct Caso {
    const char* szSemilla;
    int32_t iResultado;
    const char* szLog;
  };
  const Caso casos[] = {
      {"seguidor", 0, nullptr},
      {"seguidor_marcos_10", 0, nullptr},
      {"seguidor_marcos_11", 1, "ERR: SigueScript: 11 marcos en la pila del seguidor de script; caben 10\n"},
      {"seguidor_script", 1, "ERR: SigueScript: el seguidor de script nombra el script 2 del grupo GRUPO, que no existe\n"},
      {"seguidor_estado_script", 1,
       "ERR: SigueScript: el estado de script (script actual) nombra el script 0 del grupo GRUPO, que no existe\n"},
      {"seguidor_variables", 1, "ERR: conjunto de variables de script: 1 variables guardadas y el fichero declara 0\n"},
      {"seguidor_pos_desconocida", 1, "ERR: SigueScript: no hay posicion predefinida NINGUNA\n"},
      {"seguidor_cortado", 1, "no se ha podido cargar el seguidor de script"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    test_support::LogCapture log;
    const std::vector<uint8_t> datos = LeeSemillaAles(c.szSemilla);
    ASSERT_FALSE(datos.empty());
    CAlemanScript a;
    size_t uRestantes = 0;
    ASSERT_EQ(Carga(a, datos, &uRestantes), c.iResultado);
    if (c.szLog) { EXPECT_NE(log.text.find(c.szLog), std::string::npos) << log.text; }
    if (c.iResultado == 0) {
      EXPECT_EQ(uRestantes, 0u);
      const auto* pSigue = dynamic_cast<const CSigueScriptMiembro*>(a.SigueScript());
      ASSERT_NE(pSigue, nullptr);
      const TSigueScriptGrabado& g = pSigue->Campos();
      EXPECT_EQ(g.uFlagsReactividad, 0x5u);
      EXPECT_EQ(pSigue->AnguloRecontinua(), 0x40000000u);
      EXPECT_EQ(pSigue->PosRecontinua().vPos.x, 100.0f);
      EXPECT_EQ(g.iLinea, 3);
      EXPECT_EQ(g.iLinRecont, 2);
      EXPECT_STREQ(pSigue->Miembro().m_szNombre, "SOLDADO");
      EXPECT_EQ(pSigue->Miembro().m_iTipo, RefMiembro::BICHO);
      if (g.iProfundidad == 10) { EXPECT_EQ(g.aMarcos[9].iLinea, 9); }
      ASSERT_NE(a.EstadoScript(), nullptr);
      EXPECT_EQ(a.EstadoScript()->m_bSigue, 1);
      EXPECT_EQ(a.EstadoScript()->m_eActitud, -1);
      const std::vector<uint8_t> otra = Graba(a);
      const auto par = std::mismatch(otra.begin(), otra.end(), datos.begin(), datos.end());
      EXPECT_TRUE(par.first == otra.end() && par.second == datos.end())
          << "saved back differs at byte " << (par.first - otra.begin()) << " of " << datos.size();
    }
    a.Desliga();
  }
  // A soldier given the follower at his start writes it present, with him as its member.
  Arranca();
  const std::vector<uint8_t> datos = Graba(*aleman);
  EXPECT_NE(std::string(datos.begin(), datos.end()).find(std::string("ALEMAN1") + std::string(25, '\0')),
            std::string::npos)
      << "the member's 32-byte name";
  CAlemanScript cargado;
  ASSERT_EQ(Carga(cargado, datos), 0);
  ASSERT_NE(cargado.SigueScript(), nullptr);
  EXPECT_EQ(Graba(cargado), datos);
  cargado.Desliga();
  g_ServiciosUnidades = anteriorUnidades;
}

// A record without a follower that holsters before walking back to its script (pending script
// state 16) takes the default state once holstered instead of asking a follower it has not got.
TEST_F(AlemanGrabado, APendingWalkBackWithoutAFollowerTakesTheDefaultState) {
  CBicho otros[2];
  otros[0].SetToken("SOLDADO");
  otros[1].SetToken("A");
  mundo.bichos.push_back(&otros[0]);
  mundo.bichos.push_back(&otros[1]);
  std::vector<uint8_t> datos = LeeSemillaAles("entero");
  ASSERT_FALSE(datos.empty());
  // STG at 29; pending STG and STS at 1635 and 1643 in this seed.
  const auto pon = [&](size_t i, int32_t v) {
    for (int k = 0; k < 4; ++k) datos[i + size_t(k)] = uint8_t(uint32_t(v) >> (8 * k));
  };
  ASSERT_EQ(LeeU32(datos, 29), uint32_t(STG_PATRULLANDO));
  ASSERT_EQ(LeeU32(datos, 1635), 0u);
  pon(29, STG_ENFUNDAR);
  pon(1635, STG_SCRIPT);
  pon(1643, STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT);
  CAlemanScript a;
  ASSERT_EQ(Carga(a, datos), 0);
  ASSERT_EQ(a.SigueScript(), nullptr);
  a.Disparador()->m_uEstado = GestorDisparador::ST_CUMP_ENFUNDA;
  a.Run();
  EXPECT_NE(a.Estados().eGlobal, STG_ENFUNDAR);
  EXPECT_FALSE(a.Estados().eGlobal == STG_SCRIPT &&
               a.Estados().eScript == STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT);
  for (int t = 0; t < 5; ++t) a.Run();
  a.Desliga();
}

// An INVASION node without its start node is logged once, when the keys are read.
TEST_F(AlemanScriptPrueba, AnInvasionWithoutStartNodeIsLoggedOnce) {
  test_support::LogCapture log;
  Arranca("[ .INVASION [ ] ]");
  EXPECT_EQ(log.count("Hay un bicho con par\xE1metro de Invasion pero sin nodo inicial configurado.\n"), 1u) << log.text;
}

// Put out of play, the soldier also leaves the world's lists; the lists he was in are kept for his
// coming back.
TEST_F(AlemanScriptPrueba, AnInvaderPutOutOfPlayLeavesTheWorldsLists) {
  Arranca("[ .INVASION [ .NODO_INICIAL N1 ] ]");
  mundo_prueba::MundoPublicado publicado;
  constexpr uint16_t kListas = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC;
  bicho.m_uFlagsListas2 |= FL_LISTAS2_EN_MUNDO;
  bicho.m_uFlagsListas = kListas;
  test_support::LogCapture log;
  aleman->Run();
  EXPECT_EQ(Estados().eGlobal, STG_INUTIL);
  EXPECT_EQ(bicho.m_uFlagsListas, 0u);
  EXPECT_EQ(aleman->FlagsListasGuardados(), kListas);
  EXPECT_EQ(log.count("ERR: "), 1u) << "only the missing map: " << log.text;
  bicho.m_uFlagsListas2 = 0;
}

// A hit that does not kill: once the death manager's order ends, the one who fired is put before
// the soldier's senses as a seen enemy, to be answered on the next tick; a dead shooter is not.
TEST_F(AlemanScriptPrueba, AHitThatDoesNotKillPutsTheShooterBeforeTheSenses) {
  for (const bool bMuerto : {false, true}) {
    bicho.m_iVidaInicial = bicho.m_iVida = 1000;
    Arranca();
    aleman->Run();
    CBicho aliado;
    aliado.SetToken("ALIADO1");
    aliado.m_uFlagsVisibilidad[0] = 1u << 1;  // ALIADO
    aliado.m_Pos = {{300, 100, 0}, nullptr};
    if (bMuerto) aliado.m_uFlagsBicho |= FL_BICHO_MUERTO;
    TImpacto impacto;
    impacto.InitDeTabla(TImpacto::TIPO_PISTOLA);
    TMensajeImpacto m{&aliado, nullptr, &impacto, 300, 100, 0, nullptr, 0};
    aleman->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
    ASSERT_TRUE(aleman->Flags() & FA_GOLPEADO);
    for (int i = 0; i < 400 && (aleman->Flags() & FA_GOLPEADO); ++i) aleman->Run();
    ASSERT_FALSE(aleman->Flags() & FA_GOLPEADO);
    ASSERT_NE(Estados().eGlobal, STG_MUERTO);
    const std::vector<EventoPercepcion>& d = aleman->Percepcion()->m_aDiferidos;
    if (bMuerto) {
      EXPECT_TRUE(d.empty());
    } else {
      ASSERT_EQ(d.size(), 1u);
      EXPECT_EQ(d[0].m_iId, EV_VEB_ALIADO);
      EXPECT_EQ(d[0].m_Target.GetBicho(), &aliado);
    }
    aleman->Desliga();
    aleman.reset();
  }
}

// The lamp lights the world: a light named by the soldier's token, lit on the first tick, aimed
// along the beam every tick and moved with him into another scenario; a soldier made again (as a
// load does) takes the same light up rather than a second one.
TEST_F(AlemanScriptPrueba, TheLampsLightIsTheSoldiersOwnAndFollowsTheBeam) {
  entorno.m_ParametrosGlobales.m_bUniformeVirtual = 1;  // no uniform unit enters this world
  mundo_prueba::MundoPublicado publicado;
  Arranca("[ .TENGO_LINTERNA 1 ]");
  aleman->Run();
  ASSERT_EQ(publicado.mundo.m_lFocos.Num(), 1);
  FocoLogico* pFoco = publicado.mundo.GetFoco("ALEMAN1");
  ASSERT_NE(pFoco, nullptr);
  EXPECT_EQ(aleman->FocoLinterna(), pFoco);
  EXPECT_EQ(pFoco->m_bEncendido, 1);
  EXPECT_FLOAT_EQ(pFoco->m_fRadio, 25.0f);
  EXPECT_EQ(pFoco->m_iEscenario, 0);
  EXPECT_FLOAT_EQ(pFoco->m_vPos.z, 40.0f);
  EXPECT_FLOAT_EQ(pFoco->m_vTarget.x, aleman->ObjetivoLinterna().x);
  EXPECT_FLOAT_EQ(pFoco->m_vTarget.y, aleman->ObjetivoLinterna().y);
  bicho.m_iEscenario = 2;
  aleman->Run();
  EXPECT_EQ(pFoco->m_iEscenario, 2);
  EXPECT_FLOAT_EQ(pFoco->m_vTarget.y, aleman->ObjetivoLinterna().y);
  aleman->Desliga();
  Arranca("[ .TENGO_LINTERNA 1 ]");
  aleman->Run();
  EXPECT_EQ(publicado.mundo.m_lFocos.Num(), 1);
  EXPECT_EQ(aleman->FocoLinterna(), pFoco);
  aleman->Desliga();
  aleman.reset();
  publicado.mundo.DestruyeFocos();
}

// A sleeper seated in nothing has no bed: he starts as a soldier without role; one in his bed
// keeps his role.
TEST_F(AlemanScriptPrueba, ASleeperWithoutBedStartsWithoutRole) {
  CBicho cama;
  for (CBicho* pCama : {static_cast<CBicho*>(nullptr), &cama}) {
    bicho.m_pHabitaculoDentro = pCama;
    Arranca("[ .SOY_UN_DORMILON 1 ]");
    EXPECT_EQ(aleman->Config().eRol, SOY_UN_DORMILON);
    aleman->Run();
    EXPECT_EQ(aleman->Config().eRol, pCama ? SOY_UN_DORMILON : ROL_NINGUNO);
    aleman->Desliga();
    aleman.reset();
  }
  bicho.m_pHabitaculoDentro = nullptr;
}

// The start step: the unit becomes a soldier with the German trace, and his sight takes in what a
// soldier notices (numbers of the 64 sight kinds): the dog unless he ignores it (then soldiers),
// windows worth a grenade only for a grenadier.
TEST_F(AlemanScriptPrueba, TheStartStepMakesHimNoticeWhatASoldierNotices) {
  auto bits = [](std::initializer_list<int> l) {
    uint64_t u = 0;
    for (int b : l) u |= uint64_t(1) << b;
    return u;
  };
  const uint64_t kComunes = bits({1, 2, 6, 7, 8, 9, 11, 12, 14, 15, 17, 18, 19, 20, 21, 24, 26, 27, 29, 32, 33, 37});
  const struct Caso {
    const char* szClaves;
    bool bGranadero;
    uint64_t uVe;
  } casos[] = {
      {"[ ]", false, kComunes | bits({22})},
      {"[ .NO_MIRAR_AL_PERRO 1 ]", false, kComunes | bits({0})},
      {"[ ]", true, kComunes | bits({22, 36})},
  };
  for (const Caso& c : casos) {
    Vista vista;
    bicho.m_pVista = &vista;
    bicho.m_uFlagsVisibilidad[0] = bicho.m_uFlagsVisibilidad[1] = 0;
    bicho.m_uFlagsBicho = c.bGranadero ? FL_GRANADERO_ALEMAN : 0;
    Arranca(c.szClaves);
    aleman->Run();
    EXPECT_EQ(vista.m_auPuedeVer[0] | uint64_t(vista.m_auPuedeVer[1]) << 32, c.uVe) << c.szClaves << c.bGranadero;
    EXPECT_EQ(bicho.m_uFlagsVisibilidad[0] & 1u, 1u) << "a SOLDADO";
    EXPECT_EQ(bicho.m_iTipoTraza, 3);
    aleman->Desliga();
    aleman.reset();
    bicho.m_pVista = nullptr;
  }
  bicho.m_uFlagsBicho = 0;
}

// The panel of soldiers loaded in the states the seeds hold: each state's detail, the sniper's
// countdown, and the perception's text inside the soldier's own entry (not an entry of its own).
TEST_F(AlemanGrabado, ThePanelShowsEachStatesDetailAndThePerceptionInItsBody) {
  CBicho otros[2];
  otros[0].SetToken("SOLDADO");
  otros[1].SetToken("A");
  mundo.bichos.push_back(&otros[0]);
  mundo.bichos.push_back(&otros[1]);
  struct Caso {
    const char* szSemilla;
    const char* szLinea;
  };
  const Caso casos[] = {
      {"quieto_diq_mirando_fijo", "SubEstado Indep.: SSTI_DIQ_MIRANDO_FIJO (A)\n"},
      {"oido_ays_yendo", "SubEstado Indep.: SSTI_AYS_YENDO_HASTA_SONIDO (A)\n"},
      {"combate_div_encarando", "SubEstado Indep.: SSTI_DIV_ENCARANDO (A)\n"},
      {"oido_aes_encarando", "SubEstado Indep.: SSTI_AES_ENCARANDO (100.000 160.000 0.000 / 0 )\n"},
      {"oido_atd_yendo", "SubEstado Indep.: SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO \n"},
      {"script_vigia", "Estado Script: STS_VIGIA_MIRANDO_POR_PRISMATICOS (0)\nSubEstado Script: SSTS_NULO \n"},
      {"script_disparando_encarando", "Estado Script: STS_DISPARANDO_POS (0.000 0.000 0.000 / 0 )\n"},
      {"script_torturador", "Estado Script: STS_TORTURADOR \n"},
      {"quieto_dif_apuntando", "Soy Francotirador. Tiempo para PRIMER disparo con RIFLE_FRANCO: 60\n"},
      {"quieto_dif_segundo_disparo", "Soy Francotirador. Tiempo para SEGUNDO disparo con RIFLE_FRANCO: 110\n"},
      {"entero",
       "Puede salir del sitio en Script: n/a\nEst\xE1 Nervioso: false\nEn Comportamiento Invasi\xF3n: false\n"
       "En Comportamiento Huida: false\nNotificaciones:\nNotificado_TeTomoDeTarget \nNotificado_TeEstoyApuntando \n"
       "Notificado_TeEstoyDisparando \nFlagsTarget:\n----------- SCRIPT ------------\nNo tiene script asignado.\n"
       "---------- SENTIDOS -----------\nEvento: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    const std::vector<uint8_t> datos = LeeSemillaAles(c.szSemilla);
    ASSERT_FALSE(datos.empty());
    CAlemanScript a;
    ASSERT_EQ(Carga(a, datos), 0);
    const std::string cuerpo = a.TextoPanel();
    EXPECT_NE(cuerpo.find(c.szLinea), std::string::npos) << cuerpo;
    EXPECT_NE(cuerpo.find("Hace caso a vista: "), std::string::npos) << "the perception's text";
    DebugTraceList traza;
    traza.Init();
    a.DebugInfo(&traza);
    for (int32_t i = 0; i < traza.GetNumEntradas(); ++i) EXPECT_STRNE(traza.GetTitulo(i), "Percepcion") << i;
    a.Desliga();
  }
}

// Shooting at a unit: its token and the ticks since the target was refreshed; the notices name
// their units; the target-flag lines come highest bit first.
TEST_F(AlemanScriptPrueba, ThePanelNamesTheTargetTheNoticesAndTheTargetFlags) {
  EnPuesto();
  CBicho otro;
  otro.SetToken("OTRO");
  auto& e = const_cast<TEstadosAleman&>(aleman->Estados());
  e.eGlobal = STG_INDEPENDIENTE;
  e.eIndep = STI_DISPARANDO;
  e.eSubIndep = SSTI_DIS_ENCARANDO;
  const_cast<TTarget&>(aleman->TargetDisparando()).SetBicho(&otro);
  aleman->TomaDeTarget(&otro);
  aleman->NotificaApuntando();
  const std::string cuerpo = aleman->TextoPanel();
  EXPECT_NE(cuerpo.find("SubEstado Indep.: SSTI_DIS_ENCARANDO (OTRO)\nTicks desde \xFAltimo Actualiza: 0\n"),
            std::string::npos)
      << cuerpo;
  EXPECT_NE(cuerpo.find("Notificaciones:\nNotificado_TeTomoDeTarget OTRO\nNotificado_TeEstoyApuntando OTRO\n"
                        "Notificado_TeEstoyDisparando \n"),
            std::string::npos)
      << cuerpo;
  aleman->DejaDeTomarDeTarget();
  aleman->DejaDeApuntar();
  const_cast<TTarget&>(aleman->TargetDisparando()).SetBicho(nullptr);
  EXPECT_EQ(CAlemanScript::TextoFlagsTarget(0xFu),
            "FlagsTarget:\n   FL_TARGET_ALEMAN_DISPARANDO\n   FL_TARGET_ALEMAN_CON_FUSIL\n"
            "   FL_TARGET_ALEMAN_MOVIENDOSE\n   FL_TARGET_ALEMAN_OFICIAL\n");
  EXPECT_EQ(CAlemanScript::TextoFlagsTarget(0x5u),
            "FlagsTarget:\n   FL_TARGET_ALEMAN_CON_FUSIL\n   FL_TARGET_ALEMAN_OFICIAL\n");
  EXPECT_EQ(CAlemanScript::TextoFlagsTarget(0u), "FlagsTarget:\n");
}

// Records at their limits: texts that fill their fields without an end are cut to fit (logged)
// and save back ended; a token without its end reads as the token it holds; counts of 0x7FFFFFFF,
// an endless token and cuts inside SENT, GMOV, the history or the closing tag are refused.
TEST_F(AlemanGrabado, RecordsAtTheirLimitsAreCutToFitOrRefused) {
  CBicho otros[2];
  otros[0].SetToken("SOLDADO");
  otros[1].SetToken("A");
  mundo.bichos.push_back(&otros[0]);
  mundo.bichos.push_back(&otros[1]);
  {
    test_support::LogCapture log;
    CAlemanScript a;
    const std::vector<uint8_t> datos = LeeSemillaAles("texto_sin_fin");
    ASSERT_FALSE(datos.empty());
    ASSERT_EQ(Carga(a, datos), 0);
    EXPECT_STREQ(a.Config().szAnimacion, "ANIMACION_SIN_FIN_XXXXXXXXXXXXX");
    EXPECT_EQ(std::string(a.Historial().m_Entradas[0].szTexto), std::string(199, 'H'));
    EXPECT_TRUE(log.contains("ERR: AlemanScript: texto de 32 bytes sin terminar en el registro ALES: ANIMACION_SIN"));
    EXPECT_TRUE(log.contains("ERR: AlemanScript: texto de 200 bytes sin terminar en el registro ALES: HHH"));
    const std::vector<uint8_t> una = Graba(a);
    EXPECT_NE(una, datos);
    CAlemanScript b;
    ASSERT_EQ(Carga(b, una), 0);
    EXPECT_EQ(Graba(b), una) << "once ended, the texts save back byte for byte";
    a.Desliga();
    b.Desliga();
  }
  {
    CAlemanScript a;
    ASSERT_EQ(Carga(a, LeeSemillaAles("token_sin_fin")), 0);
    EXPECT_EQ(a.GetBicho(), &otros[0]);
    EXPECT_EQ(Graba(a), LeeSemillaAles("entero"));
    a.Desliga();
  }
  test_support::LogCapture log;
  for (const char* sz : {"token_enorme", "puntos_hab_enormes", "posiciones_invasion_enormes", "cortado_sent",
                         "cortado_gmov", "cortado_historial", "cortado_etiqueta_final", "vista_sola"}) {
    SCOPED_TRACE(sz);
    const std::vector<uint8_t> datos = LeeSemillaAles(sz);
    ASSERT_FALSE(datos.empty());
    CAlemanScript a;
    EXPECT_EQ(Carga(a, datos), 1);
    EXPECT_FALSE(a.EstaActivo());
  }
  EXPECT_TRUE(log.contains("2147483647 elementos no caben en el registro ALES")) << log.text;
}

// The two special views go together: a record with one present and the other absent is refused,
// naming them; with both they load and save back whole.
TEST_F(AlemanGrabado, TheSpecialViewsComeTogetherOrTheRecordIsRefused) {
  CBicho otros[2];
  otros[0].SetToken("SOLDADO");
  otros[1].SetToken("A");
  mundo.bichos.push_back(&otros[0]);
  mundo.bichos.push_back(&otros[1]);
  const std::vector<uint8_t> con = LeeSemillaAles("con_vistas");
  ASSERT_FALSE(con.empty());
  // After the block: m_szAnimacion, the pit trap's 20 bytes and empty unit, the closing tag.
  const size_t iFin = con.size() - (32 + 20 + 5 + 4);
  const size_t iSegunda = iFin - 44 - 4, iPrimera = iSegunda - 44 - 4;
  ASSERT_EQ(LeeU32(con, iPrimera), 1u);
  ASSERT_EQ(LeeU32(con, iSegunda), 1u);
  {
    CAlemanScript a;
    ASSERT_EQ(Carga(a, con), 0);
    EXPECT_EQ(a.Config().bVistaEspecial, 1);
    EXPECT_EQ(Graba(a), con);
    a.Desliga();
  }
  struct Caso {
    size_t iPresencia;
    const char* szLinea;
  };
  for (const Caso& c : {Caso{iPrimera, "la vista especial propia sin la del vigilador"},
                        Caso{iSegunda, "la vista especial del vigilador sin la propia"}}) {
    SCOPED_TRACE(c.szLinea);
    std::vector<uint8_t> datos = con;
    datos.erase(datos.begin() + long(c.iPresencia + 4), datos.begin() + long(c.iPresencia + 4 + 44));
    for (size_t k = 0; k < 4; ++k) datos[c.iPresencia + k] = 0;
    test_support::LogCapture log;
    CAlemanScript a;
    EXPECT_EQ(Carga(a, datos), 1);
    EXPECT_TRUE(log.contains(c.szLinea)) << log.text;
  }
}

// The tobacco's unit and the dog's target (its unit and its dummy's owner) are found again by their
// tokens, and the soldier saves back the same bytes.
TEST_F(AlemanGrabado, TheTobaccoAndTheDogKeptInTheRecordAreFoundByToken) {
  for (const char* szSemilla : {"reserva_con_unidad", "reserva_con_objetivo"}) {
    SCOPED_TRACE(szSemilla);
    CBicho otros[2];
    otros[0].SetToken("SOLDADO");
    otros[1].SetToken("A");
    auto tabaco = std::make_unique<CBicho>(), perro = std::make_unique<CBicho>();
    tabaco->SetToken("TABACO");
    perro->SetToken("PERRO");
    mundo.bichos = {&otros[0], &otros[1], tabaco.get(), perro.get()};
    // The target's dummy is found in the world by its owner.
    mundo_prueba::MundoPublicado publicado;
    CDummy dummy;
    dummy.m_pBicho = perro.get();
    publicado.mundo.m_lBichos.Encola(OP_METER, perro.get());
    publicado.mundo.m_lDummies.Encola(OP_METER, &dummy);
    const std::vector<uint8_t> datos = LeeSemillaAles(szSemilla);
    ASSERT_FALSE(datos.empty());
    CAlemanScript s;
    ASSERT_EQ(Carga(s, datos), 0);
    EXPECT_EQ(Graba(s), datos);
    mundo.bichos.resize(2);
    s.Desliga();
    publicado.mundo.m_lBichos.VaciaPendientes();
    publicado.mundo.m_lDummies.VaciaPendientes();
  }
}

// The unit carries its behaviour's mode (post, reaction) and what those aiming at the soldier see
// (an officer, walking); after a load the state and the rank give them back.
TEST_F(AlemanReacciona, TheUnitCarriesTheModeAndTheTargetFlags) {
  Arranca();
  bicho.m_eRango = 3;
  motor.enMarcha = true;
  aleman->Run();
  EXPECT_EQ(bicho.m_iModoComportamiento, MODO_COMPORTAMIENTO_PUESTO);
  EXPECT_EQ(bicho.m_uFlagsTarget, FL_TARGET_ALEMAN_OFICIAL | FL_TARGET_ALEMAN_MOVIENDOSE);
  motor.enMarcha = false;
  aleman->Run();
  EXPECT_EQ(bicho.m_uFlagsTarget, FL_TARGET_ALEMAN_OFICIAL);
  EXPECT_NE(aleman->TextoPanel().find("FlagsTarget:\n   FL_TARGET_ALEMAN_OFICIAL\n-"), std::string::npos);
  Envia(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(&otro));
  ASSERT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
  EXPECT_EQ(bicho.m_iModoComportamiento, MODO_COMPORTAMIENTO_REACCION);
  bicho.m_iModoComportamiento = 0;
  bicho.m_uFlagsTarget = 0;
  aleman->PostCarga();
  EXPECT_EQ(bicho.m_iModoComportamiento, MODO_COMPORTAMIENTO_REACCION);
  EXPECT_EQ(bicho.m_uFlagsTarget, FL_TARGET_ALEMAN_OFICIAL);
}

}  // namespace

}  // namespace VELTA_UNICO
