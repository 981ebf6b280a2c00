// The in-game music over a recording sound player: the scenario table from MUSICA and the
// scenarios' music names, the initialisation errors, and the state steps (re-arm, follow the
// viewer's scenario, force, stop, switch) with the streams they start and stop.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/ServiciosSonido.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/GestorMusicaJuego.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

// A stream over a byte vector: writes append, reads take from the front.
struct StreamBytes : CStreamGrabacarga {
  std::vector<uint8_t> bytes;
  size_t cursor = 0;
  // Either the whole request is copied or nothing is: a short stream marks the error, returns 1
  // and leaves the cursor where it was. The subtraction cannot wrap, because the vector never
  // shrinks and the cursor advances only after this check.
  int32_t Lee(void* p, int32_t n) override {
    if (bytes.size() - cursor < size_t(n)) return MarcaError(), 1;
    std::memcpy(p, bytes.data() + cursor, size_t(n));
    cursor += size_t(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    bytes.insert(bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    return 0;
  }
  size_t DameRestantes() const override { return bytes.size() - cursor; }
};

std::vector<std::string> g_Registro;
// Last stream number handed out. It is incremented before use, so the first stream is 1 and 0
// stays free to mean a start that failed.
uint32_t g_uSiguiente = 0;

// Fixture that swaps the global managers and mission services for its own and puts the old ones
// back on destruction. Tests declare it first, so the music managers built on its scenarios are
// destroyed before it.
struct Entorno {
  Entorno() {
    ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
    msb.Init();
    g_Registro.clear();
    g_uSiguiente = 0;
    // Starts from a default table, not from the installed one, so only the two recording functions
    // are set here.
    TServiciosMision s;
    s.fnTocaWav = [](const char* f, float) {
      g_Registro.push_back(std::string("toca ") + f);
      return ++g_uSiguiente;
    };
    s.fnParaWav = [](uint32_t id) { g_Registro.push_back("para " + std::to_string(id)); };
    servicios.emplace(g_ServiciosMision, s);
  }
  // The body runs before any member is destroyed, so the documents are closed while their manager
  // still exists.
  ~Entorno() {
    for (CFicheroMsb* d : docs) msb.Close(d);
  }
  // The returned root belongs to the document, which stays open in docs until the fixture ends.
  // Text that does not load gives null.
  const CMsb* Doc(const std::string& texto) {
    CFicheroMsb* d = msb.LoadText(texto.c_str());
    if (!d) return nullptr;
    docs.push_back(d);
    return d->GetRaiz();
  }
  // PATIO plays "invasion"; CASA and HUERTO have no music of their own.
  void Escenarios() {
    // ASSERT_EQ needs a function returning void, and on failure it leaves only this helper, not
    // the calling test. The scenario indices used below follow the list: PATIO 0, CASA 1, HUERTO
    // 2.
    ASSERT_EQ(escenarios.Init(Doc("( [ .NOMBRE PATIO .TIPO 2D .FICHERO PATIO.ESC .MUSICA invasion ]"
                                  "  [ .NOMBRE CASA .TIPO 3D .FICHERO CASA.MBI ]"
                                  "  [ .NOMBRE HUERTO .TIPO 3D .FICHERO CASA.MBI ] )"),
                              nullptr, "DATA\\MISIONES\\MUESTRA\\", 0),
              0);
  }
  CGestorFicheros ficheros;
  CGestorMsb msb;
  Preferencias prefs;
  GestorEscenarios escenarios;
  std::vector<CFicheroMsb*> docs;
  // Optional because the replacement table is only filled in the constructor body; emplace
  // installs it then, and destruction restores the previous one.
  std::optional<test_support::ScopedValue<TServiciosMision>> servicios;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
};

// CALMA is music 0 and INVASION music 1. The default is written in lower case on purpose for the
// tests: names must match whatever their case.
constexpr const char* kMusica = "[ .MUSICAS ( ( M_CALMA.WAV CALMA ) ( M_INV.WAV INVASION ) ) .MUSICA_POR_DEFECTO calma ]";

TEST(GestorMusicaJuego, BuildsTheScenarioTableAndRefusesBadRecords) {
  Entorno e;
  e.Escenarios();
  GestorMusicaJuego m;
  ASSERT_EQ(m.Init(e.Doc(kMusica), &e.escenarios), 0);
  EXPECT_EQ(m.GetEstado(), GestorMusicaJuego::ESTADO_PARADO);
  // PATIO asks for "invasion", music 1; the two scenarios without a name fall back to the default,
  // music 0.
  EXPECT_EQ(m.GetTablaEscenarios(), (std::vector<int32_t>{1, 0, 0}));
  EXPECT_TRUE(g_Registro.empty()) << "nothing plays before the re-arm";

  struct Caso {
    const char* szMusica;
    const char* szLog;
  };
  // In order: no default given, a default absent from an empty list, an entry with three values,
  // and a valid list lacking the music PATIO names. The accented letters are single-byte escapes,
  // so the log must hold those same bytes.
  const Caso casos[] = {
      {"[ .MUSICAS ( ( A.WAV CALMA ) ) ]", "tiene que haber una musica por defecto"},
      {"[ .MUSICAS ( ) .MUSICA_POR_DEFECTO CALMA ]", "no se ha encontrado la m\xFAsica por defecto"},
      {"[ .MUSICAS ( ( A.WAV CALMA X ) ( B.WAV INVASION ) ) .MUSICA_POR_DEFECTO CALMA ]",
       "una musica debe tener 2 par\xE1metros"},
      {"[ .MUSICAS ( ( A.WAV CALMA ) ) .MUSICA_POR_DEFECTO CALMA ]", "el escenario: PATIO tiene la m\xFAsica: invasion"},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    GestorMusicaJuego f;
    EXPECT_EQ(f.Init(e.Doc(c.szMusica), &e.escenarios), 1) << c.szMusica;
    EXPECT_EQ(f.GetEstado(), GestorMusicaJuego::ESTADO_SIN_INICIAR);
    EXPECT_TRUE(log.contains(c.szLog)) << c.szMusica << "\n" << log.text;
  }
  // Without MUSICA: one music "DEFECTO"; PATIO names another, so the table fails.
  test_support::LogCapture log;
  GestorMusicaJuego d;
  EXPECT_EQ(d.Init(nullptr, &e.escenarios), 1);
  ASSERT_EQ(d.GetMusicas().size(), 1u);
  EXPECT_STREQ(d.GetMusicas()[0].szFichero, "M_DEFECTO.WAV");
  EXPECT_TRUE(log.contains("WAR: el gestor de m\xFAsica de juego se ha inicializado sin datos"));
  EXPECT_EQ(d.Init(e.Doc(kMusica), nullptr), 1);
  EXPECT_TRUE(log.contains("NO HAY GESTOR DE ESCENARIOS"));
}

TEST(GestorMusicaJuego, FollowsTheViewerForcesStopsAndSwitches) {
  Entorno e;
  e.Escenarios();
  GestorMusicaJuego m;
  ASSERT_EQ(m.Init(e.Doc(kMusica), &e.escenarios), 0);
  m.Run(0);
  EXPECT_TRUE(g_Registro.empty()) << "stopped until re-armed";
  m.Rearma();
  m.Run(0);
  m.Run(1);
  m.Run(2);  // same music as CASA: the stream goes on
  m.Run(-1);
  m.Run(7);  // outside the table
  // Stream 1 is stopped before stream 2 starts. The indices -1 and 7 change nothing, so stream 2
  // is still playing here.
  EXPECT_EQ(g_Registro, (std::vector<std::string>{"toca M_INV.WAV", "para 1", "toca M_CALMA.WAV"}));
  g_Registro.clear();
  m.TocaMusica("invasion");
  EXPECT_EQ(m.GetEstado(), GestorMusicaJuego::ESTADO_FORZADO);
  m.Run(1);
  m.Rearma();
  EXPECT_EQ(m.GetMusicaActual(), 1) << "a forced music survives scenario changes and re-arms";
  // Switching off stops stream 3; switching on starts the same forced music again as stream 4,
  // since the choice is kept meanwhile.
  m.AplicaInterruptor(false);
  m.AplicaInterruptor(true);
  m.Para();
  EXPECT_EQ(m.GetEstado(), GestorMusicaJuego::ESTADO_PARADO);
  m.Rearma();
  m.Run(1);
  // Clearing the record does not reset the stream numbers, so the first stop is still that of
  // stream 2.
  EXPECT_EQ(g_Registro, (std::vector<std::string>{"para 2", "toca M_INV.WAV", "para 3", "toca M_INV.WAV", "para 4",
                                                  "toca M_CALMA.WAV"}));
  {
    test_support::LogCapture log;
    m.TocaMusica("NADA");
    EXPECT_TRUE(log.contains("ERR: se ha intentado tocar la m\xFAsica: NADA"));
    // An unknown name still leaves the manager forced, so Run would not follow scenarios until a
    // stop and a re-arm.
    EXPECT_EQ(m.GetEstado(), GestorMusicaJuego::ESTADO_FORZADO);
  }
  // With the music off it is followed but never played.
  e.prefs.m_bMusicaJuego = false;
  // The stop must come first, because a re-arm alone does not end the forced state.
  m.Para();
  m.Rearma();
  g_Registro.clear();
  m.Run(0);
  EXPECT_EQ(m.GetMusicaActual(), 1);
  EXPECT_TRUE(g_Registro.empty());
}

// While the processor check runs (and the frame it ends) the step plays nothing and logs
// nothing; once it is over the scenario's music starts.
TEST(GestorMusicaJuego, TheProcessorCheckPlaysNoMusic) {
  Entorno e;
  e.Escenarios();
  // Static so that the lambda, which captures nothing, can read the value the test changes.
  static int32_t s_iModo = 1;
  TServiciosSonido sonido = g_ServiciosSonido;
  sonido.fnEstadoChequeoProcesador = [] { return s_iModo; };
  test_support::ScopedValue<TServiciosSonido> conSonido(g_ServiciosSonido, sonido);
  GestorMusicaJuego m;
  ASSERT_EQ(m.Init(e.Doc(kMusica), &e.escenarios), 0);
  m.Rearma();
  test_support::LogCapture log;
  for (int32_t modo : {1, 2}) {
    s_iModo = modo;
    m.Run(0);
    m.Run(0);
  }
  EXPECT_TRUE(g_Registro.empty());
  EXPECT_FALSE(log.contains("ERR:")) << log.text;
  s_iModo = 3;
  // The scenario is the same as in the silent steps, so those must not count it as already
  // handled, or nothing would start now.
  m.Run(0);
  EXPECT_EQ(g_Registro, (std::vector<std::string>{"toca M_INV.WAV"}));
}

TEST(GestorMusicaJuego, SavesThreeWordsAndMendsThemOnLoad) {
  Entorno e;
  e.Escenarios();
  GestorMusicaJuego m;
  ASSERT_EQ(m.Init(e.Doc(kMusica), &e.escenarios), 0);
  m.Rearma();
  m.Run(0);
  StreamBytes s;
  ASSERT_EQ(m.grabacarga(true, s), 0);
  ASSERT_EQ(s.bytes.size(), 12u);
  // The low byte of the first word; the state is the third word, at bytes 8 to 11.
  EXPECT_EQ(s.bytes[0], 1u);
  EXPECT_EQ(s.bytes[8], 1u);
  s.bytes[8] = 9;  // a state outside 0..3
  GestorMusicaJuego l;
  ASSERT_EQ(l.Init(e.Doc(kMusica), &e.escenarios), 0);
  // Reading starts at the front because writing never moves the cursor. The bad state does not
  // make the load fail: it becomes stopped, and the music number is kept.
  ASSERT_EQ(l.grabacarga(false, s), 0);
  EXPECT_EQ(l.GetMusicaActual(), 1);
  EXPECT_EQ(l.GetStream(), 0u);
  EXPECT_EQ(l.GetEstado(), GestorMusicaJuego::ESTADO_PARADO);
}

// Without a sound device every start fails: the viewer's music is tried once per scenario change
// (one ERR line each), not once a frame.
TEST(GestorMusicaJuego, AMusicThatCannotStartIsNotRetriedEveryFrame) {
  Entorno e;
  e.Escenarios();
  // Copies the fixture's table, so stops are still recorded and only the start is replaced.
  TServiciosMision sinSonido = g_ServiciosMision;
  sinSonido.fnTocaWav = [](const char* f, float) {
    g_Registro.push_back(std::string("toca ") + f);
    return 0u;
  };
  test_support::ScopedValue<TServiciosMision> sinDispositivo(g_ServiciosMision, sinSonido);
  GestorMusicaJuego m;
  ASSERT_EQ(m.Init(e.Doc(kMusica), &e.escenarios), 0);
  m.Rearma();
  test_support::LogCapture log;
  for (int frame = 0; frame < 50; ++frame) m.Run(0);
  m.Run(1);
  m.Run(1);
  m.Run(0);
  // Fifty frames in PATIO give one attempt, and each change of scenario one more. No "para" lines
  // appear, as there is no stream to stop.
  EXPECT_EQ(g_Registro, (std::vector<std::string>{"toca M_INV.WAV", "toca M_CALMA.WAV", "toca M_INV.WAV"}));
  EXPECT_EQ(log.count("ERR: se ha intentado tocar la m\xFAsica n\xFAmero"), 3u);
  m.Para();
  m.Rearma();
  m.Run(0);
  EXPECT_EQ(g_Registro.size(), 4u) << "a re-armed player tries again";
}

}  // namespace

}  // namespace VELTA_UNICO
