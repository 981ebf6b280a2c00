/*
 * Drives input records through their whole path: the gestor methods queue a record, and Reparte
 * hands the queued ones to the host and counts the frame. The tests move the clock ahora by hand,
 * so double-click timing does not depend on real time. Playback and recording change that path,
 * the first by swallowing the window's keys and the second by also writing what passes through.
 * The remaining tests cover the set of held keys and the labels under which the profiler times
 * each record.
 */
#include "InputFixture.h"
#include "Utils/Profiler.h"

namespace VELTA_UNICO {

namespace {

// One pair of presses: the second comes ms later and is shifted by (dx, dy), and segundo is the
// event type expected for it.
struct CasoDobleClick {
  const char* nombre;
  int32_t ms, dx, dy;
  int32_t segundo;
};

TEST_F(InputFixture, DoubleClickNeedsTimeAndDistance) {
  // Both limits are inclusive: 500 ms still pairs and 501 does not. Distance is taken per axis and
  // without sign: (5, 5) pairs although it is about 7.07 away in a straight line, while (6, 0),
  // which is nearer, does not.
  const CasoDobleClick casos[] = {
      {"300 ms, (5, 5)", 300, 5, 5, EVI_LBUTTONDBLCLK},
      {"300 ms, (6, 0)", 300, 6, 0, EVI_LBUTTONDOWN},
      {"300 ms, (-5, -5)", 300, -5, -5, EVI_LBUTTONDBLCLK},
      {"500 ms exactly", 500, 0, 0, EVI_LBUTTONDBLCLK},
      {"501 ms", 501, 0, 0, EVI_LBUTTONDOWN},
  };
  for (const auto& c : casos) {
    host.eventos.clear();
    // Without this the first press could pair with the last press of the previous case and arrive
    // as a double click.
    gestor.OlvidaPulsaciones();
    gestor.LButtonDown(100, 100);
    ahora += static_cast<uint64_t>(c.ms);
    gestor.LButtonDown(100 + c.dx, 100 + c.dy);
    gestor.Reparte();
    ASSERT_EQ(host.eventos.size(), 2u) << c.nombre;
    EXPECT_EQ(host.eventos[0].iTipo, EVI_LBUTTONDOWN) << c.nombre;
    EXPECT_EQ(host.eventos[1].iTipo, c.segundo) << c.nombre;
    ahora += 10000;
  }
}

TEST_F(InputFixture, ThreeQuickPressesGiveTwoDoubleClicksAndButtonsKeepTheirOwnLastPress) {
  gestor.LButtonDown(10, 10);
  gestor.RButtonDown(10, 10);
  ahora += 100;
  gestor.LButtonDown(10, 10);
  ahora += 100;
  // A press that gave a double click still counts as the last press, so the third pairs with the
  // second. The right button's second press, 200 ms after its first, pairs too despite the left
  // presses in between, and the lone middle press stays single.
  gestor.LButtonDown(10, 10);
  gestor.MButtonDown(10, 10);
  gestor.RButtonDown(10, 10);
  gestor.Reparte();
  EXPECT_EQ(tipos(), (std::vector<int32_t>{EVI_LBUTTONDOWN, EVI_RBUTTONDOWN, EVI_LBUTTONDBLCLK, EVI_LBUTTONDBLCLK,
                                           EVI_MBUTTONDOWN, EVI_RBUTTONDBLCLK}));
}

TEST_F(InputFixture, ForgettingPressesMakesTheNextPressSingle) {
  gestor.LButtonDown(10, 10);
  gestor.OlvidaPulsaciones();
  gestor.LButtonDown(10, 10);
  gestor.Reparte();
  EXPECT_EQ(tipos(), (std::vector<int32_t>{EVI_LBUTTONDOWN, EVI_LBUTTONDOWN}));
}

TEST_F(InputFixture, WheelDeltaIsCutTowardZeroToWholeSteps) {
  const int32_t deltas[] = {-240, 60, 119, -119, 250};
  // Each delta is divided by the step of 120, cut and multiplied back: 250 gives 2 steps, so 240.
  // Rounding down would turn -119 into -120; cutting toward zero gives 0.
  const int32_t esperados[] = {-240, 0, 0, 0, 240};
  for (int32_t d : deltas) gestor.MouseWheel(5, 6, d, 120);
  gestor.Reparte();
  ASSERT_EQ(host.eventos.size(), 5u) << "a step of 0 is still queued";
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(host.eventos[i].iTipo, EVI_MOUSEWHEEL);
    EXPECT_EQ(host.eventos[i].c, esperados[i]) << deltas[i];
  }
}

TEST_F(InputFixture, PointerCoordinatesAreSixteenBitSigned) {
  gestor.MouseMove(-3, 70000);
  gestor.Reparte();
  ASSERT_EQ(host.eventos.size(), 1u);
  EXPECT_EQ(host.eventos[0].a, -3);
  // Only the low 16 bits survive: 70000 - 65536 = 4464.
  EXPECT_EQ(host.eventos[0].b, static_cast<int16_t>(70000 & 0xFFFF));
}

TEST_F(InputFixture, IdleCounterGrowsPerFrameAndEveryRecordButJoystickResetsIt) {
  gestor.Reparte();
  gestor.Reparte();
  EXPECT_EQ(gestor.GetFramesInactivo(), 2);
  gestor.JoyButtonDown(0x10000);
  gestor.Reparte();
  EXPECT_EQ(gestor.GetFramesInactivo(), 3) << "joystick records leave the counter alone";
  using Op = std::function<void()>;
  const Op ops[] = {[&] { gestor.KeyDown(65, 0); },   [&] { gestor.Char('a', 0); },
                    [&] { gestor.MouseMove(1, 1); },  [&] { gestor.RButtonUp(1, 1); },
                    [&] { gestor.MouseWheel(0, 0, 120, 120); }, [&] { gestor.CaptureChanged(); },
                    [&] { gestor.MouseOut(); },       [&] { gestor.LButtonDblClk(1, 1); }};
  for (const auto& op : ops) {
    // Raises the count before the operation, so that a missing reset shows. From the second round
    // on it goes from 1 to 2, and without a reset the final dispatch would give 3 instead of 1.
    gestor.Reparte();
    op();
    gestor.Reparte();
    EXPECT_EQ(gestor.GetFramesInactivo(), 1);
  }
}

TEST_F(InputFixture, AnEventInjectedDuringDispatchWaitsForTheNextFrame) {
  int recibidos = 0;
  host.alRecibir = [&](const TEventoInput& e) {
    ++recibidos;
    // The type check ends the chain: the injected KEYUP comes back through this same handler and
    // must not inject another record.
    if (e.iTipo == EVI_KEYDOWN) gestor.KeyUp(e.a, 1);
  };
  gestor.KeyDown(65, 0);
  gestor.Reparte();
  EXPECT_EQ(recibidos, 1);
  EXPECT_EQ(cola.GetEntrada().GetCantidad(), 1);
  gestor.Reparte();
  EXPECT_EQ(recibidos, 2);
  EXPECT_EQ(host.eventos[1].iTipo, EVI_KEYUP);
  EXPECT_EQ(host.limpiezas, 2) << "each dispatch first empties the frame's command table";
}

TEST_F(InputFixture, RecordsAreDroppedWhileInputIsRefusedButNoticesAreNot) {
  host.acepta = false;
  gestor.KeyDown(65, 0);
  gestor.MouseOut();
  gestor.CaptureChanged();
  // Accepting again before the dispatch shows that the key was dropped when it arrived; a check
  // made at dispatch would have let it through.
  host.acepta = true;
  gestor.Reparte();
  ASSERT_EQ(host.eventos.size(), 2u);
  EXPECT_EQ(host.eventos[0].iClase, TEI_MOUSE_OUT);
  EXPECT_EQ(host.eventos[1].iClase, TEI_CAPTURE_CHANGED);
}

TEST_F(InputFixture, KeyAndCharacterRecordsCarryTheRepeatByte) {
  gestor.KeyDown(65, 1);
  gestor.KeyUp(65, 1);
  gestor.Char(0xF1, 0);
  gestor.Reparte();
  ASSERT_EQ(host.eventos.size(), 3u);
  EXPECT_EQ(host.eventos[0].b, 1);
  // The code arrives as 241, not sign-extended to a negative number.
  EXPECT_EQ(host.eventos[2].a, 0xF1);
  EXPECT_EQ(host.eventos[2].b, 0);
}

TEST_F(InputFixture, TheQueueGrowsPastItsFirstCapacityInOrder) {
  for (int i = 0; i < 123; ++i) gestor.KeyDown(i, 0);
  EXPECT_EQ(cola.GetEntrada().GetCapacidad(), 126);
  gestor.Reparte();
  ASSERT_EQ(host.eventos.size(), 123u);
  for (int i = 0; i < 123; ++i) EXPECT_EQ(host.eventos[static_cast<size_t>(i)].a, i);
}

TEST_F(InputFixture, PlaybackTakesTheWindowsKeysForItselfAndEscapeStopsIt) {
  // The callback prepares the player, and its result decides the mode: 0 enters playback, and any
  // other value, such as the 1 in the failed start below, is returned with the mode unchanged.
  ASSERT_EQ(gestor.IniciaReproduccion([](RollingPlayer&) { return 0; }), 0);
  EXPECT_EQ(gestor.GetModo(), MODO_REPRODUCIENDO);
  reproductor.teclas = 0x6;
  gestor.KeyDown(65, 0);
  gestor.LButtonDown(1, 1);
  gestor.MouseMove(1, 1);
  gestor.KeyDown(27, 0);
  gestor.Reparte();
  EXPECT_TRUE(host.eventos.empty());
  EXPECT_TRUE(cola.GetEntrada().GetCantidad() == 0);
  EXPECT_TRUE(reproductor.pedido);
  EXPECT_EQ(gestor.GetTeclas().GetBits(), 0x6u) << "held keys come from the player";
  // The dispatch above was the first after Escape, so these nine make ten and playback goes on;
  // the eleventh stops it.
  for (int i = 0; i < 9; ++i) gestor.Reparte();
  EXPECT_EQ(gestor.GetModo(), MODO_REPRODUCIENDO) << "it stops only after more than 10 frames";
  gestor.Reparte();
  EXPECT_EQ(gestor.GetModo(), MODO_NORMAL);
  EXPECT_TRUE(reproductor.parado);
  EXPECT_EQ(host.fines, 1);
}

TEST_F(InputFixture, PlaybackKeysOfTheDeveloperMode) {
  gestor.IniciaReproduccion([](RollingPlayer&) { return 0; });
  gestor.KeyDown(39, 0);  // Right: fast, but only in developer mode
  EXPECT_FALSE(gestor.GetReproduccionRapida());
  host.desarrollo = true;
  // Playback keys act as they arrive, so no Reparte is needed before the checks.
  gestor.KeyDown(39, 0);
  EXPECT_TRUE(gestor.GetReproduccionRapida());
  gestor.KeyDown(36, 0);
  EXPECT_TRUE(reproductor.capturas);
  gestor.KeyDown(35, 0);
  EXPECT_FALSE(reproductor.capturas);
  gestor.KeyDown(37, 0);
  EXPECT_FALSE(gestor.GetReproduccionRapida());
}

TEST_F(InputFixture, AFailedPlaybackStartLeavesTheModeAlone) {
  EXPECT_EQ(gestor.IniciaReproduccion([](RollingPlayer&) { return 1; }), 1);
  EXPECT_EQ(gestor.GetModo(), MODO_NORMAL);
}

TEST_F(InputFixture, RecordingWritesHeldSetsAndEventsAndEscapeEndsItAfterQueueingTheKey) {
  gestor.IniciaGrabacion([](RollingRecorder&) { return 0; });
  EXPECT_EQ(gestor.GetModo(), MODO_GRABANDO);
  gestor.KeyDown(65, 0);
  gestor.Reparte();
  gestor.KeyDown(27, 0);
  EXPECT_EQ(gestor.GetModo(), MODO_NORMAL);
  gestor.Reparte();
  // There is one frame line and one event line, both from the first dispatch. Escape closes the
  // recording as it arrives, so neither that key nor the second dispatch is written.
  EXPECT_EQ(grabador.lineas, (std::vector<std::string>{"FRAME 0 0", "EV 257", "PARA"}));
  ASSERT_EQ(host.eventos.size(), 2u);
  EXPECT_EQ(host.eventos[1].a, 27) << "the Escape key event itself is still delivered";
  EXPECT_EQ(gestor.GetFramesInactivo(), 1);
}

TEST(EstadoTeclasTest, RowsOwnBitsOneToEighteen) {
  EstadoTeclas t;
  EXPECT_EQ(t.Init(), 0);
  EXPECT_EQ(EstadoTeclas::GetCantidad(), 18);
  EXPECT_EQ(EstadoTeclas::GetTecla(0), 0x26);
  EXPECT_EQ(EstadoTeclas::GetTecla(17), 0x09);
  EXPECT_EQ(EstadoTeclas::GetTecla(18), 0);
  t.SetTecla(0x26, true);
  t.SetTecla(0x09, true);
  t.SetTecla(0x41, true);  // not polled: ignored
  // Row n owns bit n + 1, so bit 0 stays unused: row 0 (0x26) gives 2 and row 17 (0x09) gives
  // 262144.
  EXPECT_EQ(t.GetBits(), (1u << 1) | (1u << 18));
  EXPECT_TRUE(t.TeclaPulsada(0x09));
  EXPECT_FALSE(t.TeclaPulsada(0x41));
  EstadoTeclas u;
  u.Init();
  // Copies the bits rather than sharing them, so releasing the key in t afterwards leaves it held
  // in u.
  u.Copia(t);
  t.SetTecla(0x26, false);
  EXPECT_TRUE(u.TeclaPulsada(0x26));
  EXPECT_FALSE(t.TeclaPulsada(0x26));
  u.Limpia();
  EXPECT_EQ(u.GetBits(), 0u);
}

}  // namespace

namespace {

TEST(ColaEventosInputTest, ProfilerLabels) {
  struct Caso {
    TEventoInput e;
    const char* etiqueta;
  };
  // A key without repeat keeps the space after its code. The wheel label shows a and b but not the
  // delta in c. The last two rows have type 0 and are told apart by their class alone.
  const Caso casos[] = {
      {{EVI_KEYDOWN, 65, 1, 0, 0, 0}, "KEYDOWN 65 REP"},
      {{EVI_KEYUP, 65, 0, 0, 0, 0}, "KEYUP 65 "},
      {{EVI_MOUSEMOVE, -3, 20, 0, 0, 0}, "MOUSEMOVE -3 20"},
      {{EVI_LBUTTONDBLCLK, 1, 2, 0, 0, 0}, "LEFTDOUBLECLICK 1 2"},
      {{EVI_MOUSEWHEEL, 1, 2, 120, 0, 0}, "DESCONOCIDO 1 2"},
      {{EVI_JOYDOWN, 65536, 0, 0, 0, 0}, "DESCONOCIDO 65536 "},
      {{0, 0, 0, 0, 0, TEI_MOUSE_OUT}, "MOUSE OUT"},
      {{0, 0, 0, 0, 0, TEI_CAPTURE_CHANGED}, "CAPTURE CHANGED"},
  };
  for (const auto& c : casos) {
    char t[64];
    ColaEventosInput::Etiqueta(c.e, t, sizeof(t));
    EXPECT_STREQ(t, c.etiqueta);
  }
}

TEST_F(InputFixture, EachDispatchedRecordIsTimedUnderTheGivenSection) {
  ASSERT_EQ(g_Profiler.Init(), 0);
  CSeccionPerfil* raiz = g_Profiler.NewRoot("REPARTE INPUT", true);
  ASSERT_NE(raiz, nullptr);
  cola.SetSeccionPerfil(raiz);
  gestor.KeyDown(65, 0);
  gestor.MouseMove(3, 4);
  gestor.Reparte();
  ASSERT_EQ(raiz->m_Hijos.size(), 2u);
  EXPECT_STREQ(raiz->m_Hijos[0]->m_szNombre, "KEYDOWN 65 ");
  EXPECT_STREQ(raiz->m_Hijos[1]->m_szNombre, "MOUSEMOVE 3 4");
  // The section is detached before the profiler frees its sections; otherwise the queue would keep
  // a pointer to a released one.
  cola.SetSeccionPerfil(nullptr);
  g_Profiler.Libera();
}

}  // namespace

}  // namespace VELTA_UNICO
