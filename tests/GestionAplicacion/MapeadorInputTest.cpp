/*
 * Loads key mappings written as text, feeds single input events to the mapper and checks which
 * commands come out. A command reaches the game in two ways: as a message, when Traduce turns a
 * press into one, or as a held state, when JVKeyActiva looks at the key and button snapshots.
 * Sostiene fills the key snapshot before Tecla or JVKeyActiva reads it, and a mapping has to be
 * loaded before either means anything. The last tests cover the real data file and the on-screen
 * trace.
 */
#include "GestionAplicacion/MapeadorInput.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Support/CapturaLog.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/SuperficiePrueba.h"

namespace VELTA_UNICO {

namespace {

// Windows virtual-key codes; for letters the code is the upper-case character itself.
constexpr int32_t VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_F10 = 0x79, VK_ESCAPE = 0x1B;
constexpr int32_t VK_A = 'A', VK_S = 'S', VK_LEFT = 0x25;

using test_support::LogCapture;

// A complete mapping: every command on a joystick row (at most 3 per row), with the given
// commands bound as asked instead, and extra entries appended.
std::string Mapeo(const std::map<std::string, std::vector<std::string>>& propios, const std::string& extra = "",
                  const std::string& sinCargar = "") {
  GestorJVKeys::Init();
  std::string t = "[ .MAPEADO_JVKEYS (\n";
  for (JVKey k = 0; k < CANT_JVKEYS; ++k) {
    const std::string nombre = GestorJVKeys::GetInfo(k)->pszNombre;
    if (nombre == sinCargar) continue;
    auto it = propios.find(nombre);
    // The search is by exact spelling, so a test must write its command names as the table does.
    if (it == propios.end()) {
      // Spreads 162 commands over 32 buttons: command 35 gets JOY_BOTON_3, and no button gets more
      // than six, well below the limit of twenty commands per event.
      t += "(" + nombre + " (JOY_BOTON_" + std::to_string(k % 32) + "))\n";
      continue;
    }
    // Each string becomes its own row, so two strings give the command two alternative
    // combinations; an empty vector leaves it unbound.
    for (const auto& comb : it->second) t += "(" + nombre + " (" + comb + "))\n";
  }
  return t + extra + ") ]";
}

class MapeadorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GestorJVKeys::Init();  // the command names, which cases read before they build a mapping
    msb.Init();
    g_pGestorMsb = &msb;
  }
  void TearDown() override {
    // The mapper is released while g_pGestorMsb still points at the manager.
    mapeador.Libera();
    g_pGestorMsb = nullptr;
  }
  // Feeds a key down (with the given keys held in the snapshot) and returns the commands.
  std::vector<JVKey> Pulsa(const TEventoInput& e) {
    TEventoInput m;
    std::vector<JVKey> out;
    if (!mapeador.Traduce(e, m)) return out;
    EXPECT_EQ(m.iTipo, EVI_MENSAJE_JVKEYS);
    // A message is not a list of commands, so each id is asked for in turn; the result therefore
    // comes out in ascending order.
    for (JVKey k = 0; k < CANT_JVKEYS; ++k)
      if (mapeador.MensajeTieneJVKey(k, m)) out.push_back(k);
    return out;
  }
  std::vector<JVKey> Tecla(int32_t vk, int32_t repeticion = 0) {
    return Pulsa(TEventoInput{EVI_KEYDOWN, vk, repeticion, 0, 0, 0});
  }
  void Sostiene(std::initializer_list<int32_t> vks) {
    // Clears first, so each call replaces the snapshot and an empty list means that nothing is
    // held.
    mapeador.GetTeclas().Limpia();
    for (int32_t vk : vks) mapeador.GetTeclas().SetTecla(vk, true);
  }

  CGestorMsb msb;
  MapeadorInput mapeador;
};

TEST_F(MapeadorFixture, EventNamesResolveByDevicePrefix) {
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({}).c_str()), 0);
  EXPECT_EQ(mapeador.BuscaEvento("key_control"), 19);
  EXPECT_EQ(mapeador.BuscaEvento("MOU_BLEFT"), EVI_BLEFT);
  EXPECT_EQ(mapeador.BuscaEvento("JOY_POV_0_UP"), 107);
  EXPECT_EQ(mapeador.BuscaEvento("JOY_SLIDER_1_DOWN"), 134);
  EXPECT_EQ(mapeador.BuscaEvento("KEY_Z"), 57);
  EXPECT_EQ(mapeador.BuscaEvento("KEY_9"), 67);
  // BLEFT exists as a mouse event, but the prefix picks the device to search, so it is not found
  // among the keys.
  EXPECT_EQ(mapeador.BuscaEvento("KEY_BLEFT"), EVI_DESCONOCIDO);
  LogCapture log;
  // A bare prefix leaves no name to look up; the failed check is logged and the result is still
  // the unknown event.
  EXPECT_EQ(mapeador.BuscaEvento("KEY_"), EVI_DESCONOCIDO);
  EXPECT_NE(log.text.find("strlen(pszNombre)>TAM_PREFIJO_TIPO_EVENTO_INPUT"), std::string::npos);
  // Joystick codes follow their rows without gaps from 0x10000, which is what lets a press find
  // its row by subtraction.
  for (int32_t i = EVI_PRIMER_JOYSTICK; i < CANT_EVENTOS_INPUT_RECONOCIDOS; ++i)
    EXPECT_EQ(mapeador.GetInfoEvento(i).iCodigo, 0x10000 + i - EVI_PRIMER_JOYSTICK);
}

TEST_F(MapeadorFixture, AChordFiresOnlyWhenItsHeldKeysAreHeld) {
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({{"QUICK_SAVE", {"KEY_CONTROL KEY_S"}}}).c_str()), 0);
  Sostiene({VK_CONTROL});
  // The pressed key arrives as the event and Control comes from the snapshot; both are needed.
  EXPECT_EQ(Tecla(VK_S), std::vector<JVKey>{JV::QUICK_SAVE});
  Sostiene({});
  EXPECT_TRUE(Tecla(VK_S).empty());
  Sostiene({});  // S is not polled: Control pressed while S is held triggers nothing
  EXPECT_TRUE(Tecla(VK_CONTROL).empty()) << "CONTROL is only direct: never a message";
}

TEST_F(MapeadorFixture, ALongerChordNegatesTheShorterOne) {
  // Both combinations end in A, so with Control held the shorter one must stay silent, or one
  // press would give both 35 and 42.
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({{"BOTON_SALIR", {"KEY_A"}}, {"BOTON_MANO", {"KEY_CONTROL KEY_A"}}}).c_str()), 0);
  Sostiene({});
  EXPECT_EQ(Tecla(VK_A), std::vector<JVKey>{35});
  Sostiene({VK_CONTROL});
  EXPECT_EQ(Tecla(VK_A), std::vector<JVKey>{42});
}

TEST_F(MapeadorFixture, RepeatsAndNonPressEventsNeverBecomeMessages) {
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({{"BOTON_SALIR", {"KEY_A"}}, {"OJO", {"MOU_BLEFT"}}}).c_str()), 0);
  EXPECT_TRUE(Tecla(VK_A, 1).empty());
  // The same key with a repeat count of zero does translate, so the empty result above is due to
  // the repeat and not to the binding.
  EXPECT_FALSE(Tecla(VK_A).empty());
  for (int32_t tipo : {EVI_KEYUP, EVI_CHAR, EVI_MOUSEMOVE, EVI_LBUTTONUP, EVI_MBUTTONDOWN, EVI_JOYUP})
    EXPECT_TRUE(Pulsa(TEventoInput{tipo, VK_A, 0, 0, 0, 0}).empty()) << tipo;
  // The second field is not zero here either, but it counts as a repeat only for keys.
  EXPECT_EQ(Pulsa(TEventoInput{EVI_LBUTTONDOWN, 10, 10, 0, 0, 0}), std::vector<JVKey>{28});
}

TEST_F(MapeadorFixture, WheelStepsPickUpOrDown) {
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({{"ZOOM_IN", {"JOY_BOTON_1"}},
                                       {"BOTON_SALIR", {"MOU_RUP"}},
                                       {"BOTON_MANO", {"MOU_RDOWN"}}})
                                    .c_str()),
            0);
  // From 120 upwards the wheel counts as up and anything less as down, even 119 and 0. A double
  // step of 240 still gives a single command.
  const std::pair<int32_t, JVKey> casos[] = {{120, 35}, {240, 35}, {119, 42}, {0, 42}, {-120, 42}};
  for (auto [c, k] : casos) EXPECT_EQ(Pulsa(TEventoInput{EVI_MOUSEWHEEL, 0, 0, c, 0, 0}), std::vector<JVKey>{k}) << c;
}

TEST_F(MapeadorFixture, JoystickPressesUseTheirRowAndOutOfRangeCodesNone) {
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({{"BOTON_SALIR", {"JOY_POV_1_LEFT"}}}).c_str()), 0);
  // 0x10020 skips the 32 buttons, 4 skips the first hat and 3 picks LEFT on the second.
  EXPECT_EQ(Pulsa(TEventoInput{EVI_JOYDOWN, 0x10020 + 4 + 3, 0, 0, 0, 0}), std::vector<JVKey>{35});
  EXPECT_TRUE(Pulsa(TEventoInput{EVI_JOYDOWN, 0x1003C, 0, 0, 0, 0}).empty());
  EXPECT_TRUE(Pulsa(TEventoInput{EVI_JOYDOWN, 5, 0, 0, 0, 0}).empty());
  // Subtracting 0x10000 from INT32_MIN does not fit in 32 bits, so the range has to be tested
  // without that overflow.
  EXPECT_TRUE(Pulsa(TEventoInput{EVI_JOYDOWN, INT32_MIN, 0, 0, 0, 0}).empty());
}

TEST_F(MapeadorFixture, DirectCommandsNeedAHoldableCombination) {
  LogCapture log;
  // ZOOM_IN is a direct command, asked for as a held state, and F1 can only arrive as a message,
  // so the whole mapping is refused.
  EXPECT_NE(mapeador.CargaTexto(Mapeo({{"ZOOM_IN", {"KEY_F1"}}}).c_str()), 0);
  EXPECT_NE(log.text.find("la JVKey: ZOOM_IN tiene que tener alguna combinacion"), std::string::npos);
  EXPECT_NE(log.text.find("pero tiene el F1 que no lo es"), std::string::npos);
  EXPECT_FALSE(mapeador.EstaCargado());

  // Both keys are accepted by the loader, and both are set below, yet only command 2, ZOOM_IN,
  // becomes active.
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({{"ZOOM_IN", {"KEY_F10"}}, {"ZOOM_OUT", {"KEY_ESC"}}}).c_str()), 0);
  Sostiene({VK_F10, VK_ESCAPE});
  EXPECT_TRUE(mapeador.JVKeyActiva(2));
  EXPECT_FALSE(mapeador.JVKeyActiva(3)) << "Escape is not one of the polled keys";
}

TEST_F(MapeadorFixture, HeldQueriesHonourNegatedEvents) {
  ASSERT_EQ(mapeador.CargaTexto(
                Mapeo({{"SCROLL_LEFT", {"KEY_LEFT"}}, {"CAMARA_LEFT", {"KEY_ALT KEY_LEFT"}}, {"ZOOM_IN", {"MOU_BRIGHT"}}})
                    .c_str()),
            0);
  // Command 7 is LEFT alone and 9 is ALT with LEFT. Adding ALT must switch 7 off as well as 9 on,
  // as with messages.
  Sostiene({VK_LEFT});
  EXPECT_TRUE(mapeador.JVKeyActiva(7));
  EXPECT_FALSE(mapeador.JVKeyActiva(9));
  Sostiene({VK_LEFT, VK_MENU});
  EXPECT_FALSE(mapeador.JVKeyActiva(7));
  EXPECT_TRUE(mapeador.JVKeyActiva(9));
  // The value 4 sets bit 2, the one that MOU_BRIGHT and BotonPulsado(2) read. Button 40 lies
  // beyond the 32 bits and reads as not pressed.
  mapeador.GetBotones().uBits = 4;
  EXPECT_TRUE(mapeador.JVKeyActiva(2));
  EXPECT_TRUE(mapeador.BotonPulsado(2));
  EXPECT_FALSE(mapeador.BotonPulsado(40));
}

TEST_F(MapeadorFixture, ShiftAltIsLeftToTheDeveloperKeysOnlyWithEspecial) {
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({{"BOTON_SALIR", {"KEY_A"}}}).c_str()), 0);
  Sostiene({VK_SHIFT, VK_MENU});
  // Held keys that no longer chord uses do not block a plain binding.
  EXPECT_FALSE(Tecla(VK_A).empty());
  mapeador.SetEspecial(true);
  EXPECT_TRUE(Tecla(VK_A).empty());
  // Turned off again so that the next empty result can only come from the console interface.
  mapeador.SetEspecial(false);
  mapeador.SetInterfazConsolas(true);
  EXPECT_TRUE(Tecla(VK_A).empty()) << "the console interface translates nothing";
}

// A mapping that must fail to load, with a piece of the log line expected for it; nombre only
// labels the case in test output.
struct CasoFichero {
  const char* nombre;
  std::string texto;
  const char* mensaje;
};

TEST_F(MapeadorFixture, FaultyFilesAreReportedAndRefused) {
  const CasoFichero casos[] = {
      {"missing command", Mapeo({}, "", "AYUDA"),
       "La JVKEY:AYUDA no tiene ninguna combinaci\xF3n de eventos (probablemente no est\xE1 en el fichero de configuraci\xF3n)"},
      {"unknown command", Mapeo({}, "(NO_EXISTE (KEY_A))"), "No se ha encontrado la JVKey: NO_EXISTE"},
      {"unknown event", Mapeo({}, "(AYUDA (KEY_NADA))"), "evento desconocido: KEY_NADA en la JVKey: AYUDA"},
      {"no events", Mapeo({}, "(AYUDA ())"), "cantidad de eventos 0  para la JVKey: AYUDA"},
      {"four events", Mapeo({}, "(AYUDA (KEY_A KEY_B KEY_C KEY_D))"), "Hay demasiados eventos para la JVKey: AYUDA"},
      {"three items", Mapeo({}, "(AYUDA (KEY_A) x)"), "no tiene una cantidad de parametros correcta (2)"},
      {"no list", "[ .OTRA 1 ]", "no hay MAPEADO_JVKEYS en el fichero de configuraci\xF3n de input"},
      {"not MSB", "[ ( ", "no se ha podido cargar el fichero de configuracion de input"},
  };
  // All cases go through the same mapper, so a refused load must also leave it fit for the next
  // one.
  for (const auto& c : casos) {
    LogCapture log;
    EXPECT_NE(mapeador.CargaTexto(c.texto.c_str()), 0) << c.nombre;
    EXPECT_NE(log.text.find(c.mensaje), std::string::npos) << c.nombre << "\n" << log.text.substr(0, 2000);
    EXPECT_FALSE(mapeador.EstaCargado()) << c.nombre;
  }
}

TEST_F(MapeadorFixture, AnEventTakesAtMostTwentyCommands) {
  std::string extra;
  // Ids 35 to 55 are 21 commands on one key, one more than an event can take.
  for (JVKey k = 35; k < 56; ++k) extra += std::string("(") + GestorJVKeys::GetInfo(k)->pszNombre + " (KEY_B))\n";
  LogCapture log;
  EXPECT_NE(mapeador.CargaTexto(Mapeo({}, extra).c_str()), 0);
  EXPECT_NE(log.text.find("demasiadas jvkeys para el evento: B"), std::string::npos);
}

TEST_F(MapeadorFixture, ThePerFrameTableGrowsAndEmptiesEachFrame) {
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({{"BOTON_SALIR", {"KEY_A"}}}).c_str()), 0);
  LogCapture log;
  std::vector<TEventoInput> mensajes;
  // The table is not emptied between presses, so 25 messages pile up as if in one frame and force
  // it to grow.
  for (int i = 0; i < 25; ++i) {
    TEventoInput m;
    ASSERT_TRUE(mapeador.Traduce(TEventoInput{EVI_KEYDOWN, VK_A, 0, 0, 0, 0}, m));
    mensajes.push_back(m);
  }
  EXPECT_NE(log.text.find("WAR: Se ha ampliado la tabla temporal de MapeadorInput"), std::string::npos);
  // Messages made before the table grew must still find their commands.
  for (const auto& m : mensajes) EXPECT_TRUE(mapeador.MensajeTieneJVKey(35, m));
  // The message carries its index in the table, so the twenty-fifth holds 24.
  EXPECT_EQ(mensajes[24].a, 24);
  mapeador.LimpiaTablaTemporal();
  EXPECT_FALSE(mapeador.MensajeTieneJVKey(35, mensajes[3])) << "a message lives only in its frame";
  // The trace keeps its own lines, which emptying the table does not touch.
  EXPECT_EQ(mapeador.GetLineaTraza(0), std::string("BOTON_SALIR"));
}

TEST_F(MapeadorFixture, ShortcutText) {
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({{"QUICK_SAVE", {"KEY_CONTROL KEY_S", "KEY_F9"}}}).c_str()), 0);
  char t[32];
  mapeador.GetTextoJVKey(JV::QUICK_SAVE, t, sizeof(t), false);
  // The first combination is the one shown, without its KEY_ prefixes; F9 does not appear.
  EXPECT_STREQ(t, "CONTROL S");
  mapeador.GetTextoJVKey(JV::QUICK_SAVE, t, sizeof(t), true);
  EXPECT_STREQ(t, "'CONTROL S'");
  // The size includes the terminator, so five bytes hold four characters.
  mapeador.GetTextoJVKey(JV::QUICK_SAVE, t, 5, false);
  EXPECT_STREQ(t, "CONT");
  // Without a command the text is empty, even when quotes are asked for.
  mapeador.GetTextoJVKey(JVK_NINGUNA, t, sizeof(t), true);
  EXPECT_STREQ(t, "");
}

TEST_F(MapeadorFixture, TheSampleDataFileLoadsThroughTheFileSystem) {
  CGestorFicheros ficheros;
  ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
  CGestorFicheros* antes = g_pGestorFicheros;
  g_pGestorFicheros = &ficheros;
  // EXPECT and not ASSERT: an early return here would leave the global pointing at the local
  // ficheros after it is gone.
  EXPECT_EQ(mapeador.Carga(), 0);
  g_pGestorFicheros = antes;
  Sostiene({VK_CONTROL});
  EXPECT_EQ(Tecla(VK_S), std::vector<JVKey>{JV::QUICK_SAVE});
  for (JVKey k = 0; k < CANT_JVKEYS; ++k) {
    EXPECT_FALSE(mapeador.GetCombinaciones(k).Comb.empty()) << k;
    if (!GestorJVKeys::GetInfo(k)->bDirecta) continue;
    for (const auto& c : mapeador.GetCombinaciones(k).Comb)
      for (int32_t j = 0; j < c.uCantEv; ++j)
        EXPECT_FALSE(mapeador.GetInfoEvento(c.aEventos[j]).bSoloMensaje)
            << GestorJVKeys::GetInfo(k)->pszNombre << " is held, so all its events must be holdable";
  }
}

}  // namespace

namespace {

TEST_F(MapeadorFixture, TheTraceShowsHeldDirectCommandsAndRecentMessages) {
  ASSERT_EQ(mapeador.CargaTexto(Mapeo({{"BOTON_SALIR", {"KEY_A"}}, {"ZOOM_IN", {"KEY_ADD"}}}).c_str()), 0);
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  // True when any pixel in the rectangle is no longer black; the upper bounds are excluded.
  auto tinta = [&](int y0, int y1, int x0, int x1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (sup.at(x, y) != 0) return true;
    return false;
  };
  // 0x6B is the key that KEY_ADD names.
  Sostiene({0x6B});
  // Called for the trace line it leaves; the returned commands are not needed.
  Tecla(VK_A);
  sup.llena(0);
  mapeador.DrawTrazas(&ctx);
  EXPECT_TRUE(tinta(0, 16, 220, 420)) << "ZOOM_IN is held";
  EXPECT_TRUE(tinta(400, 416, 20, 200)) << "BOTON_SALIR was just made";
  // With the draw above this makes 50, after which the message line has expired.
  for (int i = 0; i < 49; ++i) mapeador.DrawTrazas(&ctx);
  EXPECT_EQ(mapeador.GetCantLineasTraza(), 0);
  LogCapture log;
  mapeador.BorraTrazas();
  EXPECT_EQ(log.text, "caca\n");
}

}  // namespace

}  // namespace VELTA_UNICO
