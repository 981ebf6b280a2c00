// The briefing player frame by frame: when each line kind starts and ends, what the background
// processes call on the viewers, sounds and mission logic, and the load errors of broken files.
// The mission's side is a recording environment; the files are MSB text in a scratch install.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "GestionAplicacion/Briefing/Briefing.h"
#include "GestionAplicacion/Briefing/LineasBriefing.h"
#include "EntornoGestor.h"
#include "GestionAplicacion/Pantallas.h"
#include "EntornoBriefingFalso.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

// b is declared last, so it is destroyed first, while falso is still the installed environment and
// entorno still holds the globals. Keep that order when adding members.
class BriefingFixture : public ::testing::Test {
 protected:
  // Points the file system at the scratch folder in place of the install root that EntornoGestor
  // gave it, so a briefing name resolves to what Escribe wrote.
  void SetUp() override { entorno.ficheros.Init(dir.root().c_str()); }
  void Escribe(const std::string& nombre, const std::string& texto) { dir.write("DATA/BRIEFING/" + nombre, texto); }
  // Loads the lines as the LINEAS of a briefing file.
  int32_t Carga(const std::string& lineas, const std::string& resto = "") {
    // The same B.BRF is overwritten on each call, so one test can load several texts into the same
    // player. Keys that belong beside LINEAS, such as EVENTO_AL_FINALIZAR, go in through resto.
    Escribe("B.BRF", "[ " + resto + " .LINEAS ( " + lineas + " ) ]");
    return b.LoadBriefing("B.BRF");
  }
  // Per line: the first frame after which it had started, and the first after which it was done.
  struct Vida {
    // Frames count from 1, so 0 means that it has not happened.
    int inicio = 0, fin = 0;
  };
  // Runs at most n frames and stamps falso.frame before each Run, so recorded calls and lifetimes
  // share one numbering. The numbering restarts at 1 on every call, while the player goes on from
  // its current line.
  std::vector<Vida> Vidas(int n) {
    std::vector<Vida> v(size_t(b.GetNumLineas()));
    for (int f = 1; f <= n; ++f) {
      falso.frame = f;
      const bool bFin = b.Run();
      for (size_t i = 0; i < v.size(); ++i) {
        // Sampled after Run, so this needs m_bArrancada to stay set once a line has ended. A line
        // that starts and ends within one Run, such as DRAWJUEGO_ON in frame 7 of the first test,
        // would otherwise keep inicio at 0.
        if (!v[i].inicio && b.m_ppLineas[i]->m_bArrancada) v[i].inicio = f;
        // A line is done once the current index has passed it. bFin closes the started lines in
        // the frame that ends the briefing, and the check on inicio keeps a line that never
        // started from getting an end.
        if (!v[i].fin && (b.GetLineaActual() > int32_t(i) || bFin) && v[i].inicio) v[i].fin = f;
      }
      if (bFin) break;
    }
    return v;
  }

  EntornoGestor entorno;
  test_support::ScratchDir dir;
  EntornoBriefingFalso falso;
  CBriefing b;
};

// The TIMER rule: a plain line with TIMER t ends in frame ceil((t + 1) / 2); WAIT counts once per
// frame; TIMER 0 chains into the next line in the same frame.
TEST_F(BriefingFixture, EachLineKindStartsAndEndsInItsFrame) {
  ASSERT_EQ(Carga("( RUNJUEGO_ON [ .TIMER 10 ] )"           // 0
                  "( DRAWJUEGO_ON )"                        // 1
                  "( WAIT [ .TIMER 3 ] )"                   // 2
                  "( RUNJUEGO_OFF [ .TIMER 1 ] )"           // 3
                  "( SETZOOM [ .ZOOM 2 ] )"                 // 4
                  "( WAIT [ .TIMER 0 ] )"                   // 5
                  "( STARTGIRACAMARA [ .INC_GIRO 2 .TICKS 3 ] )"  // 6
                  "( WAITGIRACAMARA )"                      // 7
                  "( SETCAMARA [ .CAMARA 2 .TIMER 1 ] )"    // 8
                  "( SETPOS [ .POS ( 1 2 3 ) ] )"           // 9
                  "( SETFORMATOESCRITORIO_TRES_1 )"         // 10
                  "( LANZAEVENTOINTENDENCIA [ .EVENTO HOLA ] )"),  // 11
            0);
  const std::vector<Vida> v = Vidas(40);
  struct Fila {
    int inicio, fin;
  } esperado[] = {{1, 6}, {7, 7}, {7, 9}, {10, 10}, {11, 11}, {11, 11}, {11, 11}, {11, 14},
                  {14, 14}, {15, 15}, {15, 15}, {15, 15}};
  ASSERT_EQ(v.size(), std::size(esperado));
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(v[i].inicio, esperado[i].inicio) << "line " << i;
    EXPECT_EQ(v[i].fin, esperado[i].fin) << "line " << i;
  }
  EXPECT_EQ(falso.Frames("Gira(0,23860929,0)"), (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(falso.Frames("SetZoom(0,2)"), (std::vector<int>{11}));
  EXPECT_EQ(falso.Frames("SetCamara(0,2)"), (std::vector<int>{14}));
  EXPECT_EQ(falso.Frames("PonEnPos(0,1,2,3)"), (std::vector<int>{15}));
  EXPECT_EQ(falso.Frames("SetFormato(4,0,0,0,0)"), (std::vector<int>{15}));
  // The event name is packed with its first character in the highest byte: H 48, O 4F, L 4C, A 41.
  EXPECT_EQ(falso.Frames("LanzaEvento(484F4C41)"), (std::vector<int>{15}));
  EXPECT_TRUE(b.Run()) << "finished stays finished";
}

TEST_F(BriefingFixture, TheFlagsFollowTheirLines) {
  // TIMER 1 gives each line a frame of its own. With TIMER 0 the four would chain in frame 1 and
  // only the last state could be sampled.
  ASSERT_EQ(Carga("( RUNJUEGO_ON [ .TIMER 1 ] ) ( DRAWJUEGO_ON [ .TIMER 1 ] ) ( RUNJUEGO_OFF [ .TIMER 1 ] )"
                  "( DRAWJUEGO_OFF [ .TIMER 1 ] )"),
            0);
  std::vector<std::pair<bool, bool>> flags;
  for (int f = 1; f <= 4; ++f) {
    b.Run();
    flags.emplace_back(b.m_bRunJuego, b.m_bDrawJuego);
  }
  const std::vector<std::pair<bool, bool>> esperado = {{true, false}, {true, true}, {false, true}, {false, false}};
  EXPECT_EQ(flags, esperado);
}

// Sounds and videos last their header's length, whether they play or not; a second process of a
// kind stops the first; the music goes on after the last line until the player is released.
TEST_F(BriefingFixture, SoundsAndVideosLastTheirHeadersLength) {
  falso.framesWav["VOZ.WAV"] = 4;
  // Video lengths are looked up by the path that the player builds, sound lengths by the bare name
  // from the briefing line, so the two maps need different keys.
  falso.framesVideo["DATA\\VIDEO\\V.AVI"] = 3;
  falso.framesWav["A.WAV"] = falso.framesWav["B.WAV"] = 10;
  ASSERT_EQ(Carga("( STARTWAVE [ .FILE VOZ.WAV ] ) ( WAITWAVE )"        // frames 1..5
                  "( STARTVIDEO [ .FILE V.AVI .POS ( 10 20 ) .TAM ( 30 40 ) ] ) ( WAITVIDEO )"  // 5..8
                  "( STARTWAVE1 [ .FILE A.WAV ] ) ( STARTWAVE1 [ .FILE B.WAV ] )"
                  "( STARTWAVEM [ .FILE M.WAV ] ) ( WAIT [ .TIMER 2 ] )"),
            0);
  // Traced: VOZ.WAV fills frames 1 to 4, and WAITWAVE sees it gone in 5. The video starts in that
  // same frame, fills 5 to 7, and WAITVIDEO ends in 8. The remaining starts chain there, and the
  // WAIT of 2 covers 8 and 9.
  const std::vector<Vida> v = Vidas(40);
  EXPECT_EQ(v[1].fin, 5) << "WAITWAVE: the 4-frame clip ends in the background pass of frame 4";
  EXPECT_EQ(v[3].inicio, 5);
  EXPECT_EQ(v[3].fin, 8);
  EXPECT_EQ(falso.Frames("PlayWav(VOZ.WAV)"), (std::vector<int>{1}));
  EXPECT_EQ(falso.Frames("PlayVideo(DATA\\VIDEO\\V.AVI,10,20,30,40,8)"), (std::vector<int>{5}));
  EXPECT_EQ(falso.Frames("PausaVideo"), (std::vector<int>{7})) << "stopped as it leaves the list";
  EXPECT_EQ(falso.Frames("StopWav(1)"), (std::vector<int>{4})) << "the clip's time is up";
  // Sounds and videos draw their ids from one counter: VOZ.WAV 1, V.AVI 2, A.WAV 3, B.WAV 4, M.WAV
  // 5. StopWav(3) is therefore A.WAV, stopped only after B.WAV has begun.
  EXPECT_EQ(falso.EnFrame(8), (std::vector<std::string>{"PlayWav(A.WAV)", "PlayWav(B.WAV)", "StopWav(3)",
                                                        "PlayWavLoop(M.WAV)"}));
  EXPECT_EQ(v[7].fin, 9);
  EXPECT_TRUE(b.EstaEnFondo(CBriefing::TIPO_WAVEM));
  // B.WAV started in frame 8 with 10 frames to last, so it is still in the background in frame 9
  // and is paused along with the music.
  b.Pausa(true);
  b.Pausa(false);
  EXPECT_EQ(falso.Frames("PausaWav(4,0,1)").size(), 1u);
  EXPECT_EQ(falso.Frames("PausaWav(5,1,1)").size(), 1u);
  EXPECT_EQ(falso.Frames("PausaWav(5,1,0)").size(), 1u);
  b.Libera();
  EXPECT_EQ(falso.Frames("StopWav(5)"), (std::vector<int>{9})) << "the music stops with the player";
}

TEST_F(BriefingFixture, CameraProcessesMoveTheirViewerUntilTheTravelEnds) {
  // Viewers 0 and 1 exist. The digit after GOTO picks the viewer, and a line without one uses
  // viewer 0.
  falso.numVisores = 2;
  falso.unidades.push_back({"COMANDO", {{5, 6, 7}, nullptr, 0, false}});
  // Every viewer reports a travel under way, which holds WAITGOTO1 until the test clears the flag.
  falso.enViaje = true;
  ASSERT_EQ(Carga("( STARTGOTO1 [ .POS ( 1 2 3 ) .VELOCIDAD RAPIDO ] ) ( WAITGOTO1 )"
                  "( STARTGOTO [ .BICHO COMANDO .VELOCIDAD lento ] )"
                  "( STARTGOTO4 [ .POS ( 1 2 3 ) ] ) ( WAITGOTO4 )"
                  "( STARTSIGUEBICHO [ .BICHO COMANDO ] )"
                  "( SETESCENARIO [ .ESCENARIO CASA .BICHO COMANDO .GIRAR 1 .TIMER 20 ] )"),
            0);
  falso.frame = 1;
  EXPECT_FALSE(b.Run());
  // The frame stamp stays at 1 for this second Run. ViajaAPunto is still expected just once there,
  // so the travel is ordered at the start and not repeated each frame.
  EXPECT_FALSE(b.Run());
  EXPECT_EQ(b.GetLineaActual(), 1) << "the travel goes on";
  // The background pass of frame 3 drops the finished travel, and WAITGOTO1 notices in frame 4.
  // That is why the next STARTGOTO reaches viewer 0 in frame 4.
  falso.enViaje = false;
  falso.frame = 3;
  b.Run();
  falso.frame = 4;
  b.Run();
  EXPECT_EQ(falso.Frames("ViajaAPunto(1,1,2,3,80)"), (std::vector<int>{1}));
  EXPECT_EQ(falso.Frames("ViajaAPunto(0,5,6,7,20)"), (std::vector<int>{4}));
  EXPECT_TRUE(falso.Frames("ViajaAPunto(4").empty()) << "viewer 4 does not exist: nothing moves";
  // The unit's position raised by 17; without ANGULO the turn starts at the viewer's own angle.
  for (int f = 5; f <= 20; ++f) falso.frame = f, b.Run();
  // STARTSIGUEBICHO gives no VELOCIDAD and gets 40, between the 80 of RAPIDO and the 20 of lento.
  EXPECT_EQ(falso.Frames("SigueBicho(0,COMANDO,40)"), (std::vector<int>{5}));
  // The text stops before the angle so that it matches every turn. It holds viewer 0, scenario 1
  // for CASA, the unit at (5, 6, 7 + 17), no camera as -1, and the largest float as %g prints it.
  // TIMER 20 keeps the line current for ceil(21 / 2) = 11 frames, 5 to 15, and the later frames up
  // to 20 add no call.
  const std::vector<int> vistas = falso.Frames("SetVista(0,1,5,6,24,-1,3.40282e+38,");
  EXPECT_EQ(vistas.size(), 12u) << "start, then one turn per frame for the eleven frames it stays current";
  // 30 is what AnguloVisor of the fake answers. Finding 30 and 40 once each shows that the angle
  // moves on instead of repeating.
  EXPECT_EQ(falso.Frames("SetVista(0,1,5,6,24,-1,3.40282e+38,30,1)").size(), 1u);
  EXPECT_EQ(falso.Frames("SetVista(0,1,5,6,24,-1,3.40282e+38,40,1)").size(), 1u);
}

TEST_F(BriefingFixture, PicturesReplaceEachOtherAndStopBmpStopsThem) {
  // The leading STOPBMP has no picture to stop and simply chains on. Both STARTBMP lines run in
  // frame 1, so DOS has to push UNO out within that frame. The last WAIT keeps the briefing
  // unfinished when the list is checked after the third Run.
  ASSERT_EQ(Carga("( STOPBMP ) ( STARTBMP [ .LIB NADA .BMP UNO ] ) ( STARTBMP [ .LIB NADA .BMP DOS ] )"
                  "( WAIT [ .TIMER 2 ] ) ( STOPBMP ) ( WAIT [ .TIMER 2 ] )"),
            0);
  falso.frame = 1;
  b.Run();
  ASSERT_EQ(b.GetFondo().size(), 1u) << "one picture at a time";
  // The assertion on the size above guards this index. The cast is unchecked and relies on the
  // entry being a picture line.
  EXPECT_EQ(static_cast<LineaBriefingBmp*>(b.GetFondo()[0])->m_iTipo, CBriefing::TIPO_BMP);
  b.Run();
  b.Run();
  EXPECT_TRUE(b.GetFondo().empty());
}

TEST_F(BriefingFixture, TextMessagesAreRememberedBeforeTheirLineIsReached) {
  ASSERT_EQ(Carga("( WAIT [ .TIMER 2 ] ) ( WAITMENSAJETEXTO [ .MENSAJE Listo ] ) ( WAITMENSAJETEXTO [ .MENSAJE Otro ] )"
                  "( WAITMENSAJETEXTO ) ( RUNJUEGO_ON )"),
            0);
  // Sent before the first Run. The case differs from the file's Listo, as otro differs from Otro
  // below, so the match ignores case.
  b.NotificaMensaje("LISTO");
  const std::vector<Vida> v = Vidas(5);
  EXPECT_EQ(v[1].inicio, 3);
  EXPECT_EQ(v[1].fin, 3) << "told before it was current";
  EXPECT_EQ(v[2].fin, 0) << "still waiting";
  b.NotificaMensaje("otro");
  // Only drives the player on. Its frame numbers start again at 1, so the lifetimes in w are not
  // comparable with those in v.
  const std::vector<Vida> w = Vidas(2);
  EXPECT_EQ(b.GetLineaActual(), 5) << "a line without MENSAJE completes at once";
  EXPECT_TRUE(b.m_bRunJuego);
  (void)w;
}

TEST_F(BriefingFixture, TheEndEventIsPackedFromItsFourCharacters) {
  // Only the first four characters count: F 46, I 49, N 4E, B 42, and the rest of FINBRIEF is
  // dropped.
  ASSERT_EQ(Carga("( WAIT )", ".EVENTO_AL_FINALIZAR FINBRIEF"), 0);
  EXPECT_TRUE(b.m_bHayEventoAlFinalizar);
  EXPECT_EQ(b.m_uEventoAlFinalizar, 0x46494E42u);
  ASSERT_EQ(Carga("( WAIT )", ".EVENTO_AL_FINALIZAR \"\""), 0);
  EXPECT_TRUE(b.m_bHayEventoAlFinalizar);
  EXPECT_EQ(b.m_uEventoAlFinalizar, 0u);
}

// A line with a TIMER 0 START as its last line ends the briefing in its frame; the process goes
// on through RunFondo, which the player's Run no longer does.
TEST_F(BriefingFixture, AFinishedBriefingKeepsItsProcessesForRunFondo) {
  ASSERT_EQ(Carga("( STARTGIRACAMARA [ .INC_GIRO 1 .TICKS 3 ] )"), 0);
  falso.frame = 1;
  EXPECT_TRUE(b.Run());
  // The Run that finishes the lines does no background pass, so the turn has not begun yet. Each
  // RunFondo below makes one of the three TICKS, and the third also takes the process off the
  // list.
  EXPECT_TRUE(falso.Frames("Gira").empty());
  b.RunFondo();
  b.RunFondo();
  b.RunFondo();
  EXPECT_EQ(falso.Frames("Gira").size(), 3u);
  EXPECT_TRUE(b.GetFondo().empty());
}

TEST_F(BriefingFixture, BrokenFilesLogTheirErrors) {
  struct Caso {
    const char* lineas;
    int32_t resultado;
    // Parts of messages that must appear. Accented letters are written as single-byte escapes, and
    // the literal is split after \xED because the d and e that follow are hex digits and would
    // join the escape.
    std::vector<std::string> log;
  } casos[] = {
      {"( NOEXISTE )", 1, {"ERR: Se produjo en error el la linea 0 del fichero DATA\\BRIEFING\\B.BRF", "ERR: Se produjo en error al cargar el briefing"}},
      {"( WAIT ) ( startgoto )", 1, {"ERR: Se produjo en error el la linea 1 del fichero"}},
      {"( startinterludio [ .FILE I .POSVENTANA ( 1 2 ) ] )", 0, {}},
      {"WAIT", 1, {"ERR: Se produjo en error el la linea 0"}},
      {"", 0, {"ERR: Se produjo en error al cargar el briefing"}},
      {"( STARTWAVE )", 0, {"No he encontrado el parametro FILE"}},
      {"( SETFORMATOESCRITORIO_LIBRE [ .RECTVENTANA ( 1 2 3 ) ] )", 0, {"pMsb && pMsb->GetNumIndexed()==4"}},
      {"( WAITWAVE [ .TIMER 5 ] )", 0, {"TipoStart==CBriefing::SOLO_TIMER || m_iTimer==0"}},
      {"( STARTGOTO [ .BICHO X .POS ( 1 2 3 ) ] )", 0, {"UN STARTGOTO NO PUEDE TENER BICHO Y POS AL MISMO TIEMPO"}},
      {"( SETESCENARIO [ .BICHO X .POS ( 1 2 3 ) ] )", 0, {"UN SETESCENARIO NO PUEDE TENER BICHO Y POS AL MISMO TIEMPO"}},
      {"( STARTVIDEO [ .FILE V .TAM ( 1 2 ) ] )", 0, {"no se puede definir el tama\xF1o de un video que va a pantalla completa"}},
      {"( STARTVIDEO [ .FILE V .POS ( 1 2 3 ) ] )", 0, {"ERR:par\xE1metro de posici\xF3n de un v\xED" "deo incorrecto en el briefing"}},
      {"( WAITMENSAJETEXTO )", 0, {"STRING NO ENCONTRADO EN UN MSB, con Key:MENSAJE"}},
      {"( LANZAEVENTOINTENDENCIA )", 0, {"STRING NO ENCONTRADO EN UN MSB, con Key:EVENTO"}},
  };
  for (const Caso& c : casos) {
    // A fresh capture for each case, so that a message from an earlier one cannot satisfy this
    // one.
    test_support::LogCapture log;
    EXPECT_EQ(Carga(c.lineas), c.resultado) << c.lineas;
    // The same player is loaded again for every case, so m_bInit must follow the latest load both
    // ways, from loaded to refused and back.
    EXPECT_EQ(b.m_bInit, c.resultado == 0) << c.lineas;
    for (const std::string& l : c.log) EXPECT_TRUE(log.contains(l)) << c.lineas << " lacks " << l << "\n" << log.text;
  }
  test_support::LogCapture log;
  EXPECT_EQ(b.LoadBriefing("NOHAY.BRF"), 1);
  EXPECT_TRUE(log.contains("o no existe el fichero de briefing, o se ha leido mal: NOHAY.BRF"));
  EXPECT_TRUE(b.Run()) << "nothing loaded counts as finished";
}

// The screen raises the end event once the player ends, then asks for its follow-up.
TEST_F(BriefingFixture, TheBriefingScreenRaisesTheEndEventAndGoesOn) {
  // The screen loads the file into a player of its own, so the b of the fixture takes no part
  // here. The WAIT of 2 ends in frame 2, which is where the event is expected.
  Escribe("B.BRF", "[ .EVENTO_AL_FINALIZAR FINB .LINEAS ( ( WAIT [ .TIMER 2 ] ) ) ]");
  PantallaBriefing p;
  ASSERT_EQ(p.Init(), 0);
  ASSERT_EQ(p.CargaBriefing("B.BRF", ESTADO_JUEGO), 0);
  falso.frame = 1;
  p.Run();
  EXPECT_TRUE(falso.llamadas.empty());
  falso.frame = 2;
  p.Run();
  EXPECT_EQ(falso.llamadas, (std::vector<std::string>{"2: LanzaEvento(46494E42)"}));
  // The finished screen may be run again, and the event must not be repeated.
  p.Run();
  EXPECT_EQ(falso.llamadas.size(), 1u) << "raised once";
}

}  // namespace

}  // namespace VELTA_UNICO
