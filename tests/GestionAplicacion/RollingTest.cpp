// The recorder's text for the cases of frames, held sets and events; the player's reading of it;
// the demo files' refusals; the recorder's quick save.
#include "RollingFixture.h"

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "GestionAplicacion/EstadoTeclas.h"

namespace VELTA_UNICO {

namespace {

// Init runs before SetBits, so the mask given here is what the returned state holds.
EstadoTeclas Teclas(uint32_t bits) {
  EstadoTeclas t;
  t.Init();
  t.SetBits(bits);
  return t;
}

TEstadoBotones Botones(uint32_t bits) { return TEstadoBotones{true, bits}; }

TEventoInput Ev(int32_t tipo, int32_t a, int32_t b, uint32_t m = 0) { return TEventoInput{tipo, a, b, 0, m, 0}; }

// Read as bytes because the recorder ends its lines with CR LF. A missing golden file gives an
// empty string, so it shows up as a text mismatch and not as an open error.
std::string Golden(const char* nombre) {
  std::ifstream f((std::string(VELTA_FIXTURE_DIR) + "/rolling/") + nombre, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Drives the recorder mostly by direct calls, one Frame with the held sets followed by that
// frame's events, without the manager's dispatch in between.
class Grabacion : public RollingFixture {
 protected:
  // The arguments 2 and 1 come back as the last header line, "2 1", which Cuerpo expects. A failed
  // ASSERT here leaves this helper but does not end the calling test.
  void Inicia() { ASSERT_EQ(grabadorReal.Inicia("MISIONES\\M1", "M1", "OUTPUT\\G.ROL", 2, 1, false), 0); }
  // Stops the recorder before reading, so frames still being counted reach the file, then checks
  // the header and returns what follows it. The std::min keeps substr from throwing when the file
  // is shorter than the header.
  std::string Cuerpo() {
    grabadorReal.Para();
    const std::string t = Lee("OUTPUT/G.ROL");
    const std::string cab = "MISIONES\\M1\r\nM1\r\n640 480\r\n0 1 0 0 0\r\n2 1\r\n";
    EXPECT_EQ(t.substr(0, cab.size()), cab);
    return t.substr(std::min(t.size(), cab.size()));
  }
  // Has to run before Inicia: Cuerpo expects the switch line "0 1 0 0 0", while the fixture starts
  // with all five at zero.
  void SetUpGrabacion() { cheats[1] = 1; }
};

// Frame shapes: a quiet frame then a key press with the same held set is one WAIT of 2; set
// changes flush with the frame-start form; frame numbers every tenth frame; marks, buttons,
// motion and window notices; types that are not recorded; the end flushes what is pending.
TEST_F(Grabacion, FrameShapesAsGoldenText) {
  SetUpGrabacion();
  Inicia();
  grabadorReal.Frame(Teclas(0), Botones(0));  // 1: an event, nothing pending after it
  grabadorReal.Evento(Ev(EVI_KEYDOWN, 65, 0x1201, 1));
  grabadorReal.Evento(Ev(EVI_MOUSEMOVE, -3, 700));
  grabadorReal.Frame(Teclas(0), Botones(0));  // 2: quiet
  grabadorReal.Frame(Teclas(0), Botones(0));  // 3: a key press -> WAIT 2 0
  grabadorReal.Evento(Ev(EVI_KEYUP, 65, 1));
  grabadorReal.Frame(Teclas(4), Botones(1));  // 4: set change, button change, quiet
  grabadorReal.Frame(Teclas(4), Botones(1));  // 5
  grabadorReal.Frame(Teclas(6), Botones(1));  // 6: set change flushes WAIT 2 4
  grabadorReal.PideMarca();
  grabadorReal.Frame(Teclas(0), Botones(0));  // 7: flushes STKB 6, mark, buttons
  grabadorReal.Movimiento(5, -2, 120);
  grabadorReal.Evento(Ev(EVI_MBUTTONDOWN, 1, 2));  // not recorded
  grabadorReal.Evento(Ev(EVI_LBUTTONDBLCLK, 10, 11));
  grabadorReal.Frame(Teclas(0), Botones(0));  // 8
  grabadorReal.CaptureChanged();
  grabadorReal.MouseOut();
  grabadorReal.Frame(Teclas(0), Botones(0));  // 9
  grabadorReal.Frame(Teclas(0), Botones(0));  // 10: frame number
  grabadorReal.Frame(Teclas(0), Botones(0));  // 11
  EXPECT_EQ(Cuerpo(), Golden("formas.rol"));
}

// A directory already occupies the demo's path, so the open fails. The callback hands the
// recorder's 1 back to the manager, which then stays in its normal mode; r starts at -1, so the
// value 1 also proves that the callback ran.
TEST_F(Grabacion, AFileThatCannotBeCreatedDoesNotStartTheRecording) {
  std::filesystem::create_directories(raiz / "OUTPUT" / "DIR.ROL");
  int32_t r = -1;
  gestor.IniciaGrabacion([&](RollingRecorder&) {
    r = grabadorReal.Inicia("M", "M", "OUTPUT\\DIR.ROL", 0, 0, false);
    return r;
  });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(gestor.GetModo(), MODO_NORMAL);
  EXPECT_FALSE(grabadorReal.Grabando());
}

// Follows one demo through save, further recording and reload. The save happens with a run of
// frames still uncounted in the file, and the reload must drop whatever was recorded after the
// save.
TEST_F(Grabacion, QuickSaveWritesPendingFramesCopiesTheDemoAndWritesTheState) {
  Inicia();
  grabadorReal.Frame(Teclas(2), Botones(0));
  grabadorReal.Frame(Teclas(2), Botones(0));
  grabadorReal.Frame(Teclas(2), Botones(0));
  g_ServiciosRolling.fnGetPosicionPuntero = [](int32_t& x, int32_t& y) {
    x = 123;
    y = -4;
  };
  // Changed after the recording began, to show that the state file takes the size in force at the
  // save (800 600) and not the 640 480 of the demo's own header.
  ancho = 800;
  alto = 600;
  ASSERT_EQ(grabadorReal.GuardaEstado("QLOAD.ROL", "ROLSTAT.DAT", 0, 3), 0);
  EXPECT_EQ(Lee("OUTPUT/ROLSTAT.DAT"),
            "OUTPUT\\G.ROL\r\n123 -4\r\n3\r\n0\r\nMISIONES\\M1\r\nM1\r\n800 600\r\n0 0 0 0 0\r\n3 0\r\n");
  const std::string copia = Lee("OUTPUT/QLOAD.ROL");
  // Three frames with the same held set 2 are pending as one run; the save has to write them as
  // "WAIT 3 2" before copying, or the copy would lack them.
  EXPECT_TRUE(copia.ends_with("WAIT 3 2 \r\n"));
  // The recording goes on in the same file after the save...
  grabadorReal.Frame(Teclas(0), Botones(0));
  grabadorReal.Evento(Ev(EVI_KEYDOWN, 66, 0));
  grabadorReal.Para();
  EXPECT_TRUE(Lee("OUTPUT/G.ROL").ends_with("WAIT 3 2 \r\nSTKB 0\r\nKYDN 66 0 0\r\n"));
  // ...and a quick load puts the copy back and appends to it.
  ASSERT_EQ(grabadorReal.Reanuda("QLOAD.ROL", "ROLSTAT.DAT"), 0);
  EXPECT_TRUE(grabadorReal.Grabando());
  // The count comes from the third line of the state file, not from the frame recorded after the
  // save.
  EXPECT_EQ(grabadorReal.GetFrames(), 3);
  EXPECT_EQ(ancho, 800);
  grabadorReal.Frame(Teclas(0), Botones(0));
  grabadorReal.Evento(Ev(EVI_KEYDOWN, 67, 0));
  grabadorReal.Para();
  // The key 66 line is gone because the copy replaced the longer file. Compared with the text
  // before the reload, "SMOB 0" is new: after resuming, the button state is written again even
  // though it is still 0.
  EXPECT_TRUE(Lee("OUTPUT/G.ROL").ends_with("WAIT 3 2 \r\nSMOB 0\r\nSTKB 0\r\nKYDN 67 0 0\r\n"));
}

// The paths cover a parent directory, another folder, a climb out after a good prefix, an absolute
// path and a folder with no file name. QLOAD.ROL itself is well formed, so the refusal comes from
// the state file.
TEST_F(Grabacion, AStateFileNamingADemoOutsideOutputIsRefused) {
  const char* rutas[] = {"..\\FUERA.ROL", "DATA\\G.ROL", "OUTPUT\\..\\..\\G.ROL", "/tmp/G.ROL", "OUTPUT\\"};
  Escribe("OUTPUT/QLOAD.ROL", Cabecera());
  for (const char* ruta : rutas) {
    Escribe("OUTPUT/ROLSTAT.DAT", std::string(ruta) + "\r\n0 0\r\n5\r\n0\r\n" + Cabecera());
    EXPECT_EQ(grabadorReal.Reanuda("QLOAD.ROL", "ROLSTAT.DAT"), 1) << ruta;
    EXPECT_FALSE(grabadorReal.Grabando()) << ruta;
  }
  // Ends after the pointer line, so the frame count and the whole header are absent.
  Escribe("OUTPUT/ROLSTAT.DAT", "OUTPUT\\G.ROL\r\n0 0\r\n");
  EXPECT_EQ(grabadorReal.Reanuda("QLOAD.ROL", "ROLSTAT.DAT"), 1) << "cut short";
}

// ---- Player ----

class Reproduccion : public RollingFixture {
 protected:
  // Puts the standard header before the given body and starts the player directly; 0 means
  // started. The return value lets a test use it as the callback of IniciaReproduccion as well.
  int32_t Inicia(const std::string& cuerpo, const char* nombre = "P.ROL") {
    Escribe(std::string("OUTPUT/") + nombre, Cabecera() + cuerpo);
    return player.Inicia(nombre, "", false, false);
  }
  // The key-down codes delivered in each of n frames.
  std::vector<std::vector<int32_t>> Frames(int n) {
    std::vector<std::vector<int32_t>> r;
    for (int i = 0; i < n; ++i) {
      // Cleared before every step, so each entry holds that frame's events alone. The loop below
      // takes field a of any event whatever its type, so scripts used with this helper should
      // carry key-down events if the numbers are to be key codes.
      host.eventos.clear();
      player.Frame();
      r.emplace_back();
      for (const auto& e : host.eventos) r.back().push_back(e.a);
    }
    return r;
  }
  using F = std::vector<std::vector<int32_t>>;
};

TEST_F(Reproduccion, WaitCountsAndTheFrameAfterAWaitLine) {
  ASSERT_EQ(Inicia("STKB 0\r\nKYDN 1 0 0\r\nWAIT 2 0\r\nKYDN 2 0 0\r\nWAIT 1 0\r\nKYDN 3 0 0\r\n"
                   "WAIT 3 0\r\nKYDN 4 0 0\r\n"),
            0);
  // WAIT n spans n frames and the events after it fall in the last of them. Key 1 is frame 1; WAIT
  // 2 covers frames 2 and 3, with key 2 in frame 3; WAIT 1 is frame 4 with key 3; WAIT 3 covers 5
  // to 7, with key 4 in frame 7.
  EXPECT_EQ(Frames(8), (F{{1}, {}, {2}, {3}, {}, {}, {4}, {}}));
  EXPECT_TRUE(player.Terminado()) << "the file ended without an empty line";
}

TEST_F(Reproduccion, ButtonsMarksAndMotionStayInTheirFrame) {
  ASSERT_EQ(Inicia("SMOB 1\r\nSTKB 0\r\nGEMO 4 5 0\r\nKYDN 1 0 0\r\nMAUS MARCA_PARA_EL_USUARIO---------------\r\n"
                   "SMOB 0\r\nSTKB 8\r\nKYDN 2 0 0\r\n\r\nKYDN 9 0 0\r\n"),
            0);
  // The held state is that of the frame about to be delivered: SMOB 1 is visible before the first
  // step, and after that step the values are already 0 and 8, which belong to the frame of key 2.
  EXPECT_EQ(player.BotonesFrame(), 1u);
  EXPECT_EQ(Frames(1), (F{{1}}));
  int32_t dx, dy, dz;
  raton.GetMovimiento(dx, dy, dz);
  EXPECT_EQ(dx, 4);
  EXPECT_EQ(dy, 5);
  EXPECT_EQ(player.BotonesFrame(), 0u);
  EXPECT_EQ(player.TeclasFrame(), 8u);
  // Key 9 stands after the empty line and is never delivered.
  EXPECT_EQ(Frames(3), (F{{2}, {}, {}})) << "the empty line ends the playback";
  EXPECT_TRUE(player.Terminado());
}

// Here esperas is the wait count minus one: "WAIT 12 6" gives 11 empty frames and then the key in
// the twelfth, with keys 6 held from the start. Number and button lines may come first without
// hiding the held set.
TEST_F(Reproduccion, OnlyAHeldSetLineGivesTheFirstHeldKeys) {
  struct Caso {
    const char* cuerpo;
    uint32_t teclas;
    int esperas;
  } casos[] = {
      {"#### 10\r\nWAIT 12 6\r\nKYDN 1 0 0\r\n", 6, 11},
      {"STKB 4 \r\nKYDN 1 0 0\r\n", 4, 0},
      {"SMOB 2\r\nWAIT 3 2\r\nKYDN 1 0 0\r\n", 2, 2},
      {"KYDN 1 0 0\r\n", 0, 0},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(Inicia(c.cuerpo), 0) << c.cuerpo;
    EXPECT_EQ(player.TeclasFrame(), c.teclas) << c.cuerpo;
    const F frames = Frames(c.esperas + 1);
    for (int i = 0; i < c.esperas; ++i) EXPECT_TRUE(frames[size_t(i)].empty()) << c.cuerpo << " frame " << i;
    // The case without a held set is checked for its zero mask alone, not for the frame in which
    // its key arrives.
    if (c.teclas) {
      EXPECT_EQ(frames.back(), std::vector<int32_t>{1}) << c.cuerpo;
    }
  }
}

TEST_F(Reproduccion, EventLinesBecomeRecordsAndWindowNotices) {
  // Static because the service is a plain function pointer and its lambda cannot capture; cleared
  // below because it outlives a single run of the test.
  static std::vector<std::pair<int32_t, int32_t>> cursor;
  cursor.clear();
  g_ServiciosRolling.fnSetPosicionCursor = [](int32_t x, int32_t y) { cursor.emplace_back(x, y); };
  ASSERT_EQ(Inicia("STKB 0\r\nKYDN 65 1 3\r\nCHAR 231 0 0\r\nMMOV -5 70 0\r\nB1DC 7 8 2\r\nCHAN\r\nMOUT\r\n"
                   "BOT2 1 2 0\r\nB2RE 1 2 0\r\nB1RE 3 4 0\r\nKYUP 65 1 0\r\nBOT1 1 1 0\r\nB2DC 1 1 0\r\nSTKB 0\r\n"),
            0);
  player.Frame();
  // One step delivers all twelve lines, up to the STKB that opens the next frame. The two zeros
  // are CHAN and MOUT: window notices carry type 0 and are told apart by iClase, checked below at
  // indexes 4 and 5.
  const std::vector<int32_t> esperados = {EVI_KEYDOWN, EVI_CHAR, EVI_MOUSEMOVE, EVI_LBUTTONDBLCLK, 0, 0,
                                          EVI_RBUTTONDOWN, EVI_RBUTTONUP, EVI_LBUTTONUP, EVI_KEYUP,
                                          EVI_LBUTTONDOWN, EVI_RBUTTONDBLCLK};
  EXPECT_EQ(tipos(), esperados);
  EXPECT_EQ(host.eventos[0].b, 1);
  EXPECT_EQ(host.eventos[0].uModificadores, 3u);
  EXPECT_EQ(host.eventos[4].iClase, TEI_CAPTURE_CHANGED);
  EXPECT_EQ(host.eventos[5].iClase, TEI_MOUSE_OUT);
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(cursor[0], std::make_pair(-5, 70)) << "pointer events move the sprite";
}

// A refused header must be rejected before its settings are applied, and an accepted one must be
// undone when playback stops.
TEST_F(Reproduccion, RefusedFilesStartNothingAndChangeNothing) {
  const std::string nombreLargo(5000, 'N');
  struct Caso {
    const char* que;
    std::string texto;
  } casos[] = {
      {"video mode 0", "M\r\nM\r\n0 480\r\n0 0 0 0 0\r\n0 0\r\nSTKB 0\r\n"},
      {"video mode too large", "M\r\nM\r\n640 999999\r\n0 0 0 0 0\r\n0 0\r\nSTKB 0\r\n"},
      {"short header", "M\r\nM\r\n640 480\r\n"},
      {"switch line short", "M\r\nM\r\n640 480\r\n0 0\r\n0 0\r\n"},
  };
  for (const Caso& c : casos) {
    Escribe("OUTPUT/MAL.ROL", c.texto);
    // A width that no header in the table contains, so any setting applied before the refusal
    // would show.
    ancho = 1;
    EXPECT_EQ(player.Inicia("MAL.ROL", "", false, false), 1) << c.que;
    EXPECT_EQ(ancho, 1) << c.que;
  }
  EXPECT_EQ(player.Inicia("NOEXISTE.ROL", "", false, false), 1);
  // Over-long names are cut to their fields.
  ancho = 640;
  Escribe("OUTPUT/LARGO.ROL", nombreLargo + "\r\n" + nombreLargo + "\r\n800 600\r\n1 0 1 0 1\r\n2 0\r\nSTKB 0\r\n");
  ASSERT_EQ(player.Inicia("LARGO.ROL", "", false, false), 0);
  // Of the 5000 characters, 259 are kept.
  EXPECT_EQ(std::string(player.GetCabecera().szCarpetaMision), nombreLargo.substr(0, 259));
  EXPECT_EQ(ancho, 800) << "the demo's settings are applied";
  EXPECT_EQ(cheats[2], 1);
  player.Para();
  EXPECT_EQ(ancho, 640) << "and restored at the end";
  EXPECT_EQ(cheats[2], 0);
  // Without the rolling library nothing starts and nothing changes.
  std::filesystem::remove(raiz / "DATA" / "BRIEFING" / "Rolling.grl");
  // The helper writes a well-formed demo, so the removed library is what makes the start fail.
  EXPECT_EQ(Inicia("STKB 0\r\n"), 1);
  EXPECT_EQ(ancho, 640);
}

// D.CSA is found from the name D.ROL. Its fourth record has no VUELTAPROG, which ends the reading,
// so the fifth is not loaded although it is complete, and three things remain.
TEST_F(Reproduccion, ThingsComeFromTheCompanionFileUnderOutputAtTheirTicks) {
  static std::vector<std::string> sonidos;
  sonidos.clear();
  g_ServiciosRolling.fnPlayWav = [](const char* n) { sonidos.push_back(n); };
  Escribe("OUTPUT/D.CSA",
          "( [ .VUELTAPROG 2 .TIPO wave .NOMBRE \"uno.wav\" ] [ .VUELTAPROG 3 .TIPO Deact_Teclas ]"
          " [ .VUELTAPROG 5 .TIPO BITMAP .NOMBRE Demo .X 4 .Y 5 .TIEMPO 2 ] [ .TIPO WAVE ] [ .VUELTAPROG 9 .TIPO WAVE ] )");
  ASSERT_EQ(Inicia("WAIT 20 0\r\n", "D.ROL"), 0);
  ASSERT_EQ(player.GetCosas().size(), 3u) << "reading stops at the record without VUELTAPROG";
  EXPECT_EQ(player.GetCosas()[1].iTipo, PlayRolling::COSA_DEACT_TECLAS);
  ticks = 0;
  player.Frame();
  EXPECT_TRUE(sonidos.empty());
  EXPECT_TRUE(player.OverlayActivo());
  // Both the sound for tick 2 and the Deact_Teclas for tick 3 are now due. The first step plays
  // the sound and the second handles the other, which turns the overlay off.
  ticks = 3;
  player.Frame();
  EXPECT_EQ(sonidos, std::vector<std::string>{"uno.wav"}) << "one thing per step";
  player.Frame();
  EXPECT_FALSE(player.OverlayActivo());
}

// "GRAF Demo 2 1 2" reads as picture, x, y and number of showings.
TEST_F(Reproduccion, APictureLineShowsItsPictureForItsFrames) {
  ASSERT_EQ(Inicia("STKB 0\r\nGRAF Demo 2 1 2\r\nGRAF NoExiste 0 0 5\r\n"), 0);
  player.Frame();
  prueba::SuperficiePrueba sup(16, 8);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  // The player is not stepped inside this loop, so it is the draws that use up the two showings:
  // draws 0 and 1 paint and draw 2 does not. The surface is wiped each time so that old pixels
  // cannot pass for a new draw.
  for (int vez = 0; vez < 3; ++vez) {
    sup.llena(0);
    player.DibujaOverlay(ctx);
    EXPECT_EQ(sup.at(2, 1) != 0, vez < 2) << "top-left corner at (2, 1), shown twice; draw " << vez;
    EXPECT_EQ(sup.at(1, 1), 0) << vez;
  }
  player.Frame();  // a missing picture is reported and nothing is drawn for it
  sup.llena(0);
  player.DibujaOverlay(ctx);
  EXPECT_EQ(sup.at(0, 0), 0);
}

TEST_F(Reproduccion, DuringPlaybackLiveCommandsAndJoystickRecordsAreDropped) {
  ASSERT_EQ(gestor.IniciaReproduccion([&](RollingPlayer&) { return Inicia("STKB 0\r\nKYDN 1 0 0\r\nWAIT 5 0\r\n"); }),
            0);
  gestor.JoyButtonDown(0x10000);
  // Taken after the button press, so the difference of 2 counts one clearing for each of the two
  // dispatches that follow.
  const int antes = host.limpiezas;
  gestor.Reparte();
  gestor.Reparte();
  EXPECT_EQ(host.limpiezas, antes + 2);
  gestor.ParaReproduccion();
  // Drops what the demo itself delivered, leaving the list to show what the first dispatch after
  // playback brings.
  host.eventos.clear();
  gestor.Reparte();
  EXPECT_TRUE(host.eventos.empty()) << "the joystick record queued during playback is gone";
}

// The script waits 100 frames, so the end seen here cannot be the demo running out. After Escape
// (key 27) ten dispatches still leave the manager in playback; the eleventh returns it to normal,
// and the host counts a single end.
TEST_F(Reproduccion, EscapeStopsThePlaybackElevenFramesLater) {
  ASSERT_EQ(gestor.IniciaReproduccion([&](RollingPlayer&) { return Inicia("WAIT 100 0\r\n"); }), 0);
  gestor.KeyDown(27, 0);
  for (int i = 0; i < 10; ++i) gestor.Reparte();
  EXPECT_EQ(gestor.GetModo(), MODO_REPRODUCIENDO);
  gestor.Reparte();
  EXPECT_EQ(gestor.GetModo(), MODO_NORMAL);
  EXPECT_EQ(host.fines, 1);
}

}  // namespace

}  // namespace VELTA_UNICO
