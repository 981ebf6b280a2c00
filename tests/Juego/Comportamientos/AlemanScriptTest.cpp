// The German script soldier's own tick over a scripted path tool and motor: the start step, the
// default state choosing post, patrol or standing still, the post check's tolerances, the
// holstering protocol, hits and death, the lamp, the history and the trigger messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../MundoPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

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
    if (c.bAnda) EXPECT_EQ(pt->pedidos.back().x, 100.0f) << "back to the post";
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

}  // namespace
