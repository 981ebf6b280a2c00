// The application manager's state machine, deferred commands and the mends of its requests.
#include "GestionAplicacion/GestorAplicacion.h"

#include <gtest/gtest.h>

#include "EntornoGestor.h"

#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Lupa.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Utils/ParametrosGlobales.h"

namespace VELTA_UNICO {

namespace {

using test_support::LogCapture;

// A command that records its run and may make a request of its own while it runs.
struct Registro {
  // Names are appended in the order the commands run, so a command that was replaced or is still
  // pending shows up as a missing entry.
  std::vector<std::string> ejecutados;
};

class ComandoPrueba : public ComandoDiferido {
 public:
  ComandoPrueba(Registro& r, std::string nombre, bool bPideOtro = false)
      : m_r(r), m_nombre(std::move(nombre)), m_bPideOtro(bPideOtro) {}
  void Ejecuta(GestorAplicacion& g) override {
    m_r.ejecutados.push_back(m_nombre);
    // The request is made from inside Ejecuta, while the manager is still busy with this command.
    // The new command takes the default bPideOtro of false, so "a" leads to "a+siguiente" and the
    // chain ends there.
    if (m_bPideOtro) g.PideComando(std::make_unique<ComandoPrueba>(m_r, m_nombre + "+siguiente"));
  }
  // The pointer belongs to m_nombre and is valid only while the command exists, so a test must
  // read it before the Run that carries the command out.
  const char* Nombre() const override { return m_nombre.c_str(); }

 private:
  // The manager owns the command once it is requested, so results are kept outside it. The
  // Registro must outlive every command that can still run.
  Registro& m_r;
  std::string m_nombre;
  bool m_bPideOtro;
};

class GestorFixture : public ::testing::Test {
 protected:
  // The sample data gives the input mapping, the fonts and the cursor library.
  void TearDown() override {
    // The environment is shut down before the input dispatcher is deleted. Deleting a null pointer
    // does nothing, so tests without a dispatcher need no branch, and clearing the global keeps
    // the next test from seeing a dangling pointer.
    entorno.Termina();
    delete g_pGestorDispositivosInput;
    g_pGestorDispositivosInput = nullptr;
  }
  void Init() {
    // A failed ASSERT leaves only this helper, not the test that called it: the line below is
    // skipped and the test body goes on.
    ASSERT_EQ(g.Init(), 0);
    g.Ritmo().m_bLimiteFrames = false;
  }
  // Must stay the first member: members are initialised in declaration order, and the references
  // below bind to parts of entorno.
  EntornoGestor entorno;
  CGestorFicheros& ficheros = entorno.ficheros;
  Preferencias& prefs = entorno.prefs;
  GestorAplicacion& g = entorno.g;
};

TEST_F(GestorFixture, InitEntersTheMainMenuWhenTheProcessorClassIsKnown) {
  Init();
  EXPECT_EQ(g.GetEstado(), ESTADO_MENUS_PRINCIPAL);
  EXPECT_EQ(g.GetEstadoAnterior(), ESTADO_NINGUNO);
  EXPECT_EQ(g.GetComandoPendiente(), nullptr);
  for (int32_t e = 1; e < NUM_ESTADOS; ++e) EXPECT_NE(g.GetPantalla(e), nullptr) << e;
}

TEST_F(GestorFixture, InitFailsWithoutTheInputMappingAndReleasesEverything) {
  CGestorFicheros vacio;
  vacio.Init("/nonexistent/");
  g_pGestorFicheros = &vacio;
  LogCapture log;
  EXPECT_EQ(g.Init(), 1);
  EXPECT_FALSE(g.EstaInicializado());
  EXPECT_EQ(g.GetPantalla(ESTADO_MENUS_PRINCIPAL), nullptr);
  EXPECT_EQ(g_pFuente14, nullptr);
  // vacio dies with the test body and TearDown runs after that, so the global must point at the
  // fixture's manager again. The checks above are EXPECT rather than ASSERT, so a failed one
  // cannot skip this line.
  g_pGestorFicheros = &ficheros;
}

TEST_F(GestorFixture, FontsAreMadeByInitAndWithoutADisplayThereIsNoCursorSprite) {
  Init();
  EXPECT_NE(g_pFuente14, nullptr);
  EXPECT_NE(g_pFuente26Bis, g_pFuente26);
  EXPECT_NE(g_pFuente19Color, nullptr);
  EXPECT_FALSE(g.TieneSpriteCursor());
  g.SetPosicionCursor(10, 20);  // skipped silently without a sprite
  g.Fin();
  EXPECT_EQ(g_pFuente14, nullptr);
}

TEST_F(GestorFixture, TheTwoLensesLiveFromInitToFin) {
  EXPECT_EQ(g.GetLupa(0), nullptr);
  Init();
  ASSERT_NE(g.GetLupa(0), nullptr);
  ASSERT_NE(g.GetLupa(1), nullptr);
  EXPECT_EQ(g.GetLupa(0)->GetTam(), 99u);
  EXPECT_EQ(g.GetLupa(1)->GetTam(), 75u);
  // Only 0 and 1 are valid indexes; one past the end and a negative one both give null.
  EXPECT_EQ(g.GetLupa(2), nullptr);
  EXPECT_EQ(g.GetLupa(-1), nullptr);
  g.Fin();
  EXPECT_EQ(g.GetLupa(0), nullptr);
}

TEST_F(GestorFixture, ACheckWhoseMissionCannotStartEndsInsteadOfTimingTheMenu) {
  // Has to be set before Init, which picks its path from it: with 0 it queues the check command
  // and enters no state, leaving the main menu to the first Run.
  prefs.m_iTipoCPU = 0;
  Init();
  EXPECT_EQ(g.GetEstado(), ESTADO_NINGUNO);
  ASSERT_NE(g.GetComandoPendiente(), nullptr);
  EXPECT_STREQ(g.GetComandoPendiente()->Nombre(), "ComandoCheckCPU");
  LogCapture log;
  g.Run();
  EXPECT_EQ(g.GetEstado(), ESTADO_MENUS_PRINCIPAL);
  EXPECT_EQ(g.Ritmo().ModoCheck(), RitmoFrames::CHECK_MEDIDO);
  EXPECT_FALSE(g.Ritmo().CheckEnCurso());
  EXPECT_NE(log.text.find("Check CPU"), std::string::npos);
}

TEST_F(GestorFixture, OnlyTheLastRequestOfAFrameIsCarriedOut) {
  Init();
  Registro r;
  g.PideComando(std::make_unique<ComandoPrueba>(r, "primero"));
  // There is one pending slot, not a queue: this request replaces "primero", which is dropped
  // without running.
  g.PideComando(std::make_unique<ComandoPrueba>(r, "segundo"));
  g.Run();
  EXPECT_EQ(r.ejecutados, std::vector<std::string>{"segundo"});
  EXPECT_EQ(g.GetComandoPendiente(), nullptr);
}

TEST_F(GestorFixture, ARequestMadeWhileACommandRunsWaitsForTheNextFrame) {
  Init();
  Registro r;
  g.PideComando(std::make_unique<ComandoPrueba>(r, "a", true));
  g.Run();
  ASSERT_EQ(r.ejecutados, std::vector<std::string>{"a"});
  ASSERT_NE(g.GetComandoPendiente(), nullptr);
  EXPECT_STREQ(g.GetComandoPendiente()->Nombre(), "a+siguiente");
  g.Run();
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
  // the one-element list above needs none.
  EXPECT_EQ(r.ejecutados, (std::vector<std::string>{"a", "a+siguiente"}));
}

TEST_F(GestorFixture, StateRequestsChangeAtTheNextRunAndRememberThePreviousState) {
  Init();
  g.PideEstado(ESTADO_PRUEBA);
  EXPECT_EQ(g.GetEstado(), ESTADO_MENUS_PRINCIPAL);
  g.Run();
  EXPECT_EQ(g.GetEstado(), ESTADO_PRUEBA);
  EXPECT_EQ(g.GetEstadoAnterior(), ESTADO_MENUS_PRINCIPAL);
}

TEST_F(GestorFixture, PictureRequestHandsTheNameOverAtOnce) {
  Init();
  g.PideImagen("DATA\\MENUS\\FOTO.JPG");
  auto* p = static_cast<PantallaImagen*>(g.GetPantalla(ESTADO_IMAGEN));
  // No Run has happened yet, so the screen got the name from the request itself while the state is
  // still the old one.
  EXPECT_STREQ(p->GetFichero(), "DATA\\MENUS\\FOTO.JPG");
  EXPECT_EQ(g.GetEstado(), ESTADO_MENUS_PRINCIPAL);
  g.PideImagen(nullptr);
  EXPECT_EQ(p->GetFichero(), nullptr);
}

TEST_F(GestorFixture, NullTextArgumentsStayNull) {
  ComandoReproduceRolling c(nullptr, nullptr, false, false, false, false);
  EXPECT_EQ(c.Fichero(), nullptr);
  EXPECT_EQ(c.Prefijo(), nullptr);
  ComandoReproduceRolling d("demo.rol", "", false, false, false, false);
  EXPECT_STREQ(d.Fichero(), "demo.rol");
  EXPECT_STREQ(d.Prefijo(), "");
}

TEST_F(GestorFixture, AFailedMissionStartOrLoadReturnsToTheMainMenu) {
  Init();
  LogCapture log;
  g.PideArrancarMision("M1", "M1");
  g.Run();
  EXPECT_EQ(g.GetEstado(), ESTADO_MENUS_PRINCIPAL);
  EXPECT_EQ(g_pJuego, nullptr);
  EXPECT_TRUE(g.AceptaInput());
  // Unlike the mission start, the load is called directly and its outcome is checked without a
  // Run. In both cases input must be accepted again after the failure.
  g.CargaPartida("P.SAV");
  EXPECT_EQ(g_pJuego, nullptr);
  EXPECT_TRUE(g.AceptaInput());
}

TEST_F(GestorFixture, SavingReportsItsRealResult) {
  Init();
  LogCapture log;
  EXPECT_FALSE(g.GrabaPartida("P.SAV"));  // no mission
  CJuego juego;
  g_pJuego = &juego;
  EXPECT_FALSE(g.GrabaPartida("P.SAV"));  // the mission could not write it
  // Cleared before juego goes out of scope, so that TearDown does not find a pointer to a dead
  // object.
  g_pJuego = nullptr;
  EXPECT_TRUE(g.AceptaInput());
}

TEST_F(GestorFixture, AttractDemosStartOnlyFromTheMainMenuWithAPositiveTimer) {
  prefs.m_RollingDemos.push_back({"DEMO1.ROL", false, true});
  g_pGestorDispositivosInput = new GestorDispositivosInput();
  struct Caso {
    int32_t estado, timer;
    bool lanza;
  } casos[] = {{ESTADO_MENUS_PRINCIPAL, 3, true}, {ESTADO_MENUS_PRINCIPAL, 0, false}, {ESTADO_PRUEBA, 3, false}};
  CParametrosGlobales params;
  test_support::ScopedGlobal conParams(g_pParametrosGlobales, &params);
  for (const Caso& c : casos) {
    params.m_iTimerLanzarRollingDemo = c.timer;
    Init();
    g.CambiaEstado(c.estado);
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
      // Dispatching without input is what makes the idle count grow, one per pass, so it has to
      // accompany each Run. Five passes are enough for a timer of 3 to start the demo, while a
      // timer of 0 must not start it at all.
      g_pGestorDispositivosInput->Reparte();
      g.Run();
    }
    EXPECT_EQ(log.text.find("DEMO1.ROL") != std::string::npos, c.lanza) << c.estado << " " << c.timer;
    g.Fin();
  }
}

TEST_F(GestorFixture, CheatSwitchesFlipAndStartFromTheParameters) {
  CParametrosGlobales params;
  // Set before Init, which copies the parameters into the switches; this one appears as cheat 4.
  params.m_bACubierto = true;
  test_support::ScopedGlobal conParams(g_pParametrosGlobales, &params);
  Init();
  EXPECT_TRUE(g.GetCheat(4));
  EXPECT_FALSE(g.GetCheat(1));
  g.SwitchCheat(1);
  g.SwitchCheat(4);  // not switchable this way
  EXPECT_TRUE(g.GetCheat(1));
  EXPECT_TRUE(g.GetCheat(4));
}

}  // namespace

}  // namespace VELTA_UNICO
