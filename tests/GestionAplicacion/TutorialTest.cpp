// The tutorial script under the tutorial screen, frame by frame: one order per frame, the waits
// and when the next order runs, control given and taken back, the elements it draws, and the
// load errors of broken scripts. The mission's side is a recording environment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "EntornoBriefingFalso.h"
#include "EntornoGestor.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/Tutorial/ScriptTutorial.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

// Each test writes a T.TUT script into a scratch directory, loads it through the tutorial screen
// and then steps the screen by hand with numbered frames. The recording environment stamps each
// call with the frame current when it was made, so a test checks when an order ran as well as what
// it asked for. SetUp must come first because it points the file manager at the scratch directory
// and supplies the one known unit, COMANDO. Results are read from the recorder, from the script's
// element list and end flag, and from the command the screen leaves pending on the manager.
class TutorialFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    entorno.ficheros.Init(dir.root().c_str());
    // The briefing named by the default argument of Escribe, so scripts loaded through Carga have
    // one on disk.
    dir.write("DATA/BRIEFING/TB.BRF", "[ .LINEAS ( ( WAIT [ .TIMER 1000 ] ) ) ]");
    // The unit stands at x = 149 in scenario 1 and is alive. The wait tests start from this state
    // and change one field at a time.
    falso.unidades.push_back({"COMANDO", {{149, 100, 0}, falso.Sector(1), 1, false}});
  }
  // An empty second argument leaves the .BRIEFING tag out, which is how the missing-briefing error
  // is provoked.
  void Escribe(const std::string& ordenes, const std::string& briefing = ".BRIEFING TB.BRF") {
    // Each "$" starts an order. Words before the first one belong to no order, so "ignorado" or
    // "uno dos" load without error and run nothing.
    dir.write("DATA/BRIEFING/T.TUT", "[ .ORDENES ( " + ordenes + " ) " + briefing + " ]");
  }
  // Loads T.TUT into the screen.
  int32_t Carga(const std::string& ordenes) {
    Escribe(ordenes);
    // The screen is initialised on the first load only. Later loads in the same test reuse it, as
    // the table of broken scripts does.
    if (!pantalla.GetScript()) pantalla.Init();
    return pantalla.CargaTutorial("T.TUT");
  }
  void Frame(int f) {
    // The frame number is set before Run so that calls recorded inside Run carry it. Calls made
    // while loading, before the first Frame, are recorded as frame 0.
    falso.frame = f;
    pantalla.Run();
  }
  // Dereferences without a check, so it is valid only once Carga has initialised the screen.
  ScriptTutorial& S() { return *pantalla.GetScript(); }

  // Members are destroyed in reverse order of declaration, so the screen goes before the recorder,
  // the scratch directory and the manager.
  EntornoGestor entorno;
  test_support::ScratchDir dir;
  EntornoBriefingFalso falso;
  PantallaTutorial pantalla;
};

// Packs four characters with the first in the highest byte; the array of 5 counts the terminator.
// "E001" gives 0x45303031, the number seen in the recorded LanzaEvento(45303031). The cast to
// uint8_t keeps a character above 0x7F from spreading its sign over the other bytes.
constexpr uint32_t Codigo(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

TEST_F(TutorialFixture, OrdersRunOnePerFrameAndWaitsEndWhereTheySay) {
  // The lower-case lanzar_evento shows that order names match in either case. Frame by frame: E001
  // in 1, the wait of 50 starts in 2, E002 in 52, the wait of 0 in 53, E003 in 54, the wait of 1
  // in 55, E004 in 56, and the event wait in 57.
  ASSERT_EQ(Carga("ignorado $ lanzar_evento E001 $ ESPERAR_TIEMPO 50 $ LANZAR_EVENTO E002 $ ESPERAR_TIEMPO 0"
                  " $ LANZAR_EVENTO E003 $ ESPERAR_TIEMPO 1 $ LANZAR_EVENTO E004 $ ESPERAR_EVENTO GO01"
                  " $ LANZAR_EVENTO E005 $ SI_CONTROLA $ SELECCIONAR_VISOR $ NO_CONTROLA $ SET_FLAG_INTENDENCIA F1"
                  " $ NOTIFICA_BRIEFING hola $ SET_ZOOM_VISOR 2.5 $ SET_FORMATO_VISORES 3 $ SET_NEXT_CAMARA_VISOR"
                  " $ SET_PREV_CAMARA_VISOR $ DESENGANCHA_VISOR $ GLOG fin"),
            0);
  EXPECT_STREQ(S().GetBriefing(), "TB.BRF");
  std::vector<bool> control;
  // From frame 61 on no order waits, so the remaining ones take one frame each and GLOG, the last,
  // falls in 72. Running to 80 leaves room for the script to finish.
  for (int f = 1; f <= 80; ++f) {
    // If this early event were remembered, the wait that starts in frame 57 would end at once and
    // E005 would come before frame 61.
    if (f == 50) pantalla.NotificaEvento(Codigo("GO01"));  // before its order: ignored
    Frame(f);
    // Sent after frame 60 has run, so the waiting order sees it in frame 61, and the next order
    // runs in that same frame.
    if (f == 60) pantalla.NotificaEvento(Codigo("GO01"));
    // Sampled after Run, so control[f - 1] is what the player had at the end of frame f.
    control.push_back(pantalla.GetControlJugador());
  }
  EXPECT_EQ(falso.Frames("LanzaEvento(45303031)"), (std::vector<int>{1}));
  EXPECT_EQ(falso.Frames("LanzaEvento(45303032)"), (std::vector<int>{52})) << "ESPERAR_TIEMPO 50 in frame 2";
  EXPECT_EQ(falso.Frames("LanzaEvento(45303033)"), (std::vector<int>{54})) << "ESPERAR_TIEMPO 0 waits one frame";
  EXPECT_EQ(falso.Frames("LanzaEvento(45303034)"), (std::vector<int>{56})) << "as does ESPERAR_TIEMPO 1";
  EXPECT_EQ(falso.Frames("LanzaEvento(45303035)"), (std::vector<int>{61})) << "the event of frame 60";
  // The screen reads the switch at the start of each frame.
  EXPECT_FALSE(control[62 - 1]) << "SI_CONTROLA runs in frame 62";
  EXPECT_TRUE(control[63 - 1]);
  EXPECT_TRUE(control[64 - 1]) << "NO_CONTROLA runs in frame 64";
  EXPECT_FALSE(control[65 - 1]);
  EXPECT_EQ(falso.Frames("SeleccionaPrimerVisor()"), (std::vector<int>{63}));
  EXPECT_EQ(falso.Frames("SetFlagIntendencia(F1)"), (std::vector<int>{65}));
  EXPECT_EQ(falso.Frames("NotificaMensaje(hola)"), (std::vector<int>{66}));
  EXPECT_EQ(falso.Frames("SetZoomVisor(2.5)"), (std::vector<int>{67}));
  // The order gives one number; the other four arguments reach the viewers as 0.
  EXPECT_EQ(falso.Frames("SetFormato(3,0,0,0,0)"), (std::vector<int>{68}));
  EXPECT_EQ(falso.Frames("CambiaCamaraVisor(1)"), (std::vector<int>{69}));
  EXPECT_EQ(falso.Frames("CambiaCamaraVisor(0)"), (std::vector<int>{70}));
  EXPECT_EQ(falso.Frames("Desenganchar()"), (std::vector<int>{71}));
  EXPECT_TRUE(S().m_bTerminado);
  EXPECT_NE(entorno.g.GetComandoPendiente(), nullptr) << "the screen asks for the game";
}

TEST_F(TutorialFixture, UnitWaitsLookAtTheUnitsScenarioSectorAndDeath) {
  // PATIO is scenario 0 here while the unit starts in 1. Its distance, 149 - 100 = 49, is near
  // enough, so the scenario alone holds the first wait back.
  ASSERT_EQ(Carga("$ ESPERAR_BICHO_CERCA_POS COMANDO ( 100 100 0 PATIO ) $ LANZAR_EVENTO E001"
                  " $ ESPERAR_BICHO_EN_SECTOR COMANDO ( 0 0 0 CASA ) $ LANZAR_EVENTO E002"
                  " $ ESPERAR_BICHO_MUERTO COMANDO $ LANZAR_EVENTO E003 $ ESPERAR_BICHO_MUERTO NADIE"),
            0);
  // A name no unit has is reported while loading, hence frame 0, and it does not make the load
  // fail.
  EXPECT_EQ(falso.Frames("BichoDesconocido(NADIE)"), (std::vector<int>{0}));
  // A reference into the recorder's vector: adding another unit while it is in use could leave it
  // dangling.
  auto& u = falso.unidades[0].estado;
  for (int f = 1; f <= 3; ++f) Frame(f);
  EXPECT_TRUE(falso.Frames("LanzaEvento").empty()) << "49 away, but in another scenario";
  u.iEscenario = 0;
  // When a wait is met, the following order runs in the same frame, so E001 comes in 4 and not in
  // 5. The sector wait then takes frame 5 and E002 frame 6.
  Frame(4);
  EXPECT_EQ(falso.Frames("LanzaEvento(45303031)"), (std::vector<int>{4}));
  for (int f = 5; f <= 7; ++f) Frame(f);
  EXPECT_EQ(falso.Frames("LanzaEvento(45303032)"), (std::vector<int>{6})) << "already in CASA's sector";
  Frame(8);
  u.bMuerto = true;
  Frame(9);
  EXPECT_EQ(falso.Frames("LanzaEvento(45303033)"), (std::vector<int>{9}));
  for (int f = 10; f <= 20; ++f) Frame(f);
  EXPECT_FALSE(S().m_bTerminado) << "a unit that is not there never dies";
}

TEST_F(TutorialFixture, ElementsAreAddedRemovedAndDrawn) {
  falso.framesWav["V.WAV"] = 3;
  falso.framesWav["C.WAV"] = 1;
  // Frames 1 to 4 add two texts and a mark and then remove one text, leaving the second text at
  // index 0 and the mark at index 1.
  ASSERT_EQ(Carga("$ PON_TEXTO T1 TXT1 $ PON_TEXTO t1 XXXX $ PON_MARCA_GRAFICA M1 ( 50 60 0 PATIO )"
                  " $ QUITA_TEXTO T1 $ LANZAR_WAV W1 V.WAV $ ESPERAR_FIN_WAV W1 $ LANZAR_WAV_LOOP W2 L.WAV"
                  " $ LANZAR_WAV W3 C.WAV $ ESPERAR_TIEMPO 3 $ FINALIZAR_WAV W2 $ FINALIZAR_WAV W3"
                  " $ QUITA_MARCA_GRAFICA M1 $ ESPERAR_TIEMPO 10"),
            0);
  for (int f = 1; f <= 4; ++f) Frame(f);
  ASSERT_EQ(S().GetNumElementos(), 2);
  // The cast is right only because the removal has moved the second text to index 0; the mark is
  // another kind of element.
  EXPECT_EQ(static_cast<const TextoTutorial*>(S().GetElemento(0))->m_pszTexto, "CADENA DESCONOCIDA")
      << "the first text went; the second shows the text for unknown ids";
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  sup.llena(0);
  pantalla.Draw(ctx);
  // The strokes begin 16 pixels above the mark's point and 16 to either side: 50 - 16 = 34, 50 +
  // 16 = 66, 60 - 16 = 44. Both the point itself and those ends are painted, while (50, 50)
  // between them keeps the cleared value.
  EXPECT_EQ(sup.at(34, 44), 0xF800) << "the mark's first stroke";
  EXPECT_EQ(sup.at(66, 44), 0xF800) << "the second";
  EXPECT_EQ(sup.at(50, 60), 0xF800);
  EXPECT_EQ(sup.at(50, 50), 0);
  Frame(5);  // W1 plays for 3 frames: the wait ends in frame 8
  for (int f = 6; f <= 8; ++f) Frame(f);
  EXPECT_EQ(falso.Frames("PlayWavLoop(L.WAV)"), (std::vector<int>{8}));
  // W3 starts in frame 9 and lasts one frame. The wait of 3 starts in 10 and ends in 13, where W2
  // is stopped; ending W3 in 14 records no stop, and the mark goes in 15.
  for (int f = 9; f <= 16; ++f) Frame(f);
  EXPECT_EQ(falso.Frames("StopWav"), (std::vector<int>{13})) << "the looping W2 stops; W3 has ended";
  EXPECT_EQ(S().GetNumElementos(), 1) << "the second text stays";
}

TEST_F(TutorialFixture, AScriptWithoutOrdersIsFinishedAtOnce) {
  // Loading succeeds with an empty order list, and the first Run both ends the script and asks for
  // the game.
  ASSERT_EQ(Carga("uno dos"), 0);
  Frame(1);
  EXPECT_TRUE(S().m_bTerminado);
  EXPECT_NE(entorno.g.GetComandoPendiente(), nullptr);
}

TEST_F(TutorialFixture, BrokenScriptsLogTheirErrors) {
  struct Caso {
    std::string ordenes;
    // The expected text is matched byte for byte, with accents as single Windows-1252 bytes. The
    // line number counts orders from 0, so in "$ GLOG x $ ESPERAR_TIEMPO" the faulty order is 1.
    // Coordinates are logged without decimals: -5.5 appears as -5.
    std::string log;
  } casos[] = {
      {"$ NO_EXISTE", "ERR: No se ha encontrado el tipo:NO_EXISTE de una l\xEDnea del script tutorial.  L\xEDnea: 0\n"},
      {"$ GLOG x $ ESPERAR_TIEMPO", "ERR: falta par\xE1metro en ESPERAR_TIEMPO del script tutorial. L\xEDnea:1\n"},
      {"$ ESPERAR_EVENTO", "ERR: falta par\xE1metro en ESPERAR_EVENTO del script tutorial. L\xEDnea:0\n"},
      {"$ ESPERAR_BICHO_EN_SECTOR COMANDO",
       "ERR: falta par\xE1metro en ESPERAR_BICHO_EN_SECTOR del script tutorial. L\xEDnea:0\n"},
      {"$ ESPERAR_BICHO_MUERTO", "ERR: falta par\xE1metro en ESPERAR_BICHO_MUERTO del script tutorial.   L\xEDnea:0\n"},
      {"$ PON_MARCA_GRAFICA M", "ERR: falta par\xE1metro en una ACTIVAR_MARCA_GRAFICA del script de tutorial.  L\xEDnea:0\n"},
      {"$ QUITA_TEXTO", "ERR: falta par\xE1metro en una DESACTIVAR_TEXTO del script de tutorial.  L\xEDnea:0\n"},
      {"$ LANZAR_WAV W", "ERR: falta par\xE1metro en una LANZAR_WAV del script de tutorial.  L\xEDnea:0\n"},
      {"$ SET_FORMATO_VISORES", "ERR: falta par\xE1metro en SET_FORMATO_VISORES del script tutorial.  L\xEDnea:0\n"},
      {"$ VISOR_VE_A_POS ( 1 2 3 )",
       "ERR: insuficientes par\xE1metros en una posici\xF3n en la orden: VISOR_VE_A_POS del scrip tutorial.   L\xEDnea: 0\n"},
      {"$ VISOR_VE_A_POS ( )", "ERR: no hay posici\xF3n en la orden: VISOR_VE_A_POS del script tutorial. L\xEDnea: 0\n"},
      {"$ PON_MARCA_GRAFICA M ( 1 2 3 LUNA )",
       "ERR: no se ha encontrado el escenario: LUNA, en una posici\xF3n en la orden: ACTIVAR MARCA GRAFICA del script "
       "tutorial. L\xEDnea: 0\n"},
      {"$ ESPERAR_BICHO_CERCA_POS COMANDO ( -5.5 2 3 PATIO )",
       "ERR: No se ha encontrado el sector en la posici\xF3n: (-5,2,3  ESC: PATIO ) en la orden: "
       "ESPERAR_BICHO_CERCA_POS del script tutorial. L\xEDnea: 0\n"},
  };
  for (const Caso& c : casos) {
    // A fresh capture for each case, so a message left by an earlier script cannot satisfy a later
    // check.
    test_support::LogCapture log;
    EXPECT_EQ(Carga(c.ordenes), 1) << c.ordenes;
    EXPECT_TRUE(log.contains(c.log)) << c.ordenes << "\n" << log.text;
    // The general failure line accompanies the specific one in each case.
    EXPECT_TRUE(log.contains("ERR: Init_Lineas->Init devolvio un RET_FAIL\n")) << c.ordenes;
    EXPECT_FALSE(S().IsOk());
  }
  test_support::LogCapture log;
  Escribe("$ GLOG x", "");
  EXPECT_EQ(pantalla.CargaTutorial("T.TUT"), 1);
  EXPECT_TRUE(log.contains("ERR: el script de tutorial no tiene briefing\n"));
  // The opposite case: a briefing but no .ORDENES tag.
  dir.write("DATA/BRIEFING/T.TUT", "[ .BRIEFING TB.BRF ]");
  EXPECT_EQ(pantalla.CargaTutorial("T.TUT"), 1);
  EXPECT_TRUE(log.contains("ERR: No Encontrado Tag: ORDENES\n"));
  EXPECT_EQ(pantalla.CargaTutorial("NOHAY.TUT"), 1);
  EXPECT_TRUE(log.contains("No se ha podido generar el msb del tutorial: DATA\\BRIEFING\\NOHAY.TUT"));
}

// Orders with neither a unit nor a position do nothing and do not wait.
TEST_F(TutorialFixture, ViewerOrdersWithoutTheirUnitDoNothing) {
  // Travel is reported as under way from the start. The four orders naming NADIE still pass in
  // frames 1 to 4, which shows that they do not wait on it; only the order for COMANDO, in frame
  // 5, does.
  falso.enViaje = true;
  ASSERT_EQ(Carga("$ VISOR_VE_A_POS NADIE $ VISOR_PON_EN_POS NADIE $ ENGANCHA_VISOR_EN_BICHO NADIE"
                  " $ PON_MARCA_GRAFICA M NADIE $ VISOR_VE_A_POS COMANDO $ LANZAR_EVENTO E001"),
            0);
  for (int f = 1; f <= 8; ++f) Frame(f);
  EXPECT_EQ(S().GetNumElementos(), 0);
  EXPECT_EQ(falso.Frames("VeAPosMundo(149,100,0)"), (std::vector<int>{5}));
  EXPECT_TRUE(falso.Frames("LanzaEvento").empty()) << "the travel is still on";
  falso.enViaje = false;
  Frame(9);
  EXPECT_EQ(falso.Frames("LanzaEvento(45303031)"), (std::vector<int>{9}));
}

}  // namespace

}  // namespace VELTA_UNICO
