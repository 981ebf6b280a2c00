// The developer hot-key table: exact modifiers, every matching row firing in table order,
// auto-repeat only for the rows that repeat, the print-screen key on its release, developer mode
// from ESPECIAL only (and the key-sequence matcher), the test grid texture's steps and trace, the
// listing's two orders and its scroll limits, and the key names.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppWindow/EventoInput.h"
#include "Desarrollo/TeclasDesarrollo.h"
#include "Desarrollo/Trazas.h"
#include "Desarrollo/TrazasGlobales.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "EngineGrafico/TexturaDepuracion.h"
#include "GestionAplicacion/EntornoGestor.h"
#include "GestionAplicacion/EstadoTeclas.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "Juego/Mision/DesarrolloMision.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosEditor.h"
#include "Juego/Percepcion/ReconocedorSecuencia.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

// The codes match the spellings checked in NameModifiersAndKeysAndStayTerminated: 0x2C is
// SNAPSHOT, 0xBD is "-" and 0x70 is F1.
constexpr int32_t kSnapshot = 0x2C, kSpace = 0x20, kMenos = 0xBD, kF1 = 0x70;

// Both counts sit at namespace scope because the lambdas installed in SetUp capture nothing. SetUp
// zeroes them for each test.
int g_iEditorAbierto = 0, g_iCapturas = 0;

// The key code travels in `a` and the auto-repeat flag in `b`, as 0 or 1. Pulsa fixes the type to
// a key-down, so releases are built by calling this directly.
TEventoInput Tecla(int32_t iTipo, int32_t iTecla, uint32_t uModificadores, bool bRepetida = false) {
  TEventoInput e;
  e.iTipo = iTipo;
  e.a = iTecla;
  e.b = bRepetida ? 1 : 0;
  e.uModificadores = uModificadores;
  return e;
}
TEventoInput Pulsa(int32_t iTecla, uint32_t uModificadores, bool bRepetida = false) {
  return Tecla(EVI_KEYDOWN, iTecla, uModificadores, bRepetida);
}

class TeclasFixture : public ::testing::Test {
 protected:
  // The service tables, trace flags and sequence matcher are process-wide, so every test puts them
  // in a known state before it sends a key.
  void SetUp() override {
    g_iEditorAbierto = g_iCapturas = 0;
    ReiniciaSecuenciaDesarrollo();
    ReiniciaFlagsTrazas();
    g_ServiciosEditor.fnAbreOMuestra = [] { ++g_iEditorAbierto; };
    g_ServiciosTeclasDesarrollo.fnPideCaptura = [] { ++g_iCapturas; };
    // This slot gets the real function, while the two above only count calls. That is why the
    // trace tests can read the resulting bits back with FlagsTrazaGlobal.
    g_ServiciosDesarrolloMision.fnConmutaBitTrazaGlobal = ConmutaBitTrazaGlobal;
  }
  void TearDown() override {
    g_ServiciosEditor = {};
    g_ServiciosTeclasDesarrollo = {};
    g_ServiciosDesarrolloMision = {};
    ReiniciaFlagsTrazas();
    // The accessor returns a reference, so assigning through it rewinds the listing that other
    // tests also scroll.
    PrimeraTeclaListada() = 0;
  }
  // Developer mode on as the program sets it: ESPECIAL in the preferences when the manager starts.
  void ActivaDesarrollo() {
    // The preference has to be set before Init, which is where the manager takes developer mode
    // from it. Setting it afterwards would leave the keys of this test dead.
    entorno.prefs.m_bEspecial = true;
    ASSERT_EQ(g.Init(), 0);
    g.Ritmo().m_bLimiteFrames = false;
  }

  // `g` refers into `entorno`, so `entorno` has to be declared first. `juego` comes last and is
  // therefore destroyed while the manager still exists.
  EntornoGestor entorno;
  GestorAplicacion& g = entorno.g;
  CJuego juego;
};

// The table is checked as data, without sending any key. A modifier mask of at most 7 means that
// no bit above the lowest three is used.
TEST(TablaTeclas, HoldsItsRowsWithOneRowAlwaysOnAndNoActionlessRow) {
  int iSiempre = -1, nSiempre = 0;
  for (int i = 0; i < CANT_TECLAS_DESARROLLO; ++i) {
    const TTeclaDesarrollo& t = g_aTeclasDesarrollo[i];
    EXPECT_NE(t.m_pfnAccion, nullptr) << i;
    EXPECT_NE(t.m_pszDescripcion, nullptr) << i;
    EXPECT_EQ(t.m_iParam2, -1) << i;
    EXPECT_LE(t.m_uModificadores, 7u) << i;
    // Keeps the index of the last always-on row. Together with a count of exactly 1, that makes it
    // the only one. Indices start at 0, so 104 is row 105.
    if (t.m_bSiempre) iSiempre = i, ++nSiempre;
  }
  EXPECT_EQ(nSiempre, 1);
  EXPECT_EQ(iSiempre, 104) << "row 105: the mission-logic event EVU1";
  EXPECT_STREQ(g_aTeclasDesarrollo[0].m_pszDescripcion, "Editor de misiones");
  EXPECT_STREQ(g_aTeclasDesarrollo[127].m_pszDescripcion, "Textura Rejilla");
}

// Developer mode comes from ESPECIAL alone: no key release turns it on (the configured sequence is
// empty, and an empty sequence spells nothing). Without it only row 105 fires.
TEST_F(TeclasFixture, DeveloperModeComesOnlyFromEspecialAndWithoutItOnlyRow105Fires) {
  struct TFila {
    const char* szQue;
    TEventoInput e;
  };
  const TFila filas[] = {{"CTRL+E", Pulsa('E', MOD_CONTROL)},
                         {"CTRL+T", Pulsa('T', MOD_CONTROL)},
                         {"ALT+F1", Pulsa(kF1, MOD_ALT)},
                         {"CTRL+I", Pulsa('I', MOD_CONTROL)}};
  // Sent in both passes with all three modifiers. The '2' key with the same modifiers is its
  // control: it differs only in the key and must follow developer mode.
  const TEventoInput fila105 = Pulsa('1', MOD_ALT | MOD_CONTROL | MOD_SHIFT);
  for (const bool bEspecial : {false, true}) {
    SCOPED_TRACE(bEspecial ? "ESPECIAL 1" : "ESPECIAL 0");
    entorno.prefs.m_bEspecial = bEspecial;
    ASSERT_EQ(g.Init(), 0);
    // Drops any progress the matcher kept from the previous pass, so that the releases below start
    // from the same state both times.
    ReiniciaSecuenciaDesarrollo();
    // Releases of Q, of SHIFT and of a key whose low byte is zero.
    for (const int32_t iTecla : {int32_t('Q'), int32_t(0x10), int32_t(0x100)})
      EXPECT_FALSE(DespachaTeclasDesarrollo(juego, Tecla(EVI_KEYUP, iTecla, 0))) << iTecla;
    // Read after the releases, so it shows that they neither switch the mode on in the first pass
    // nor off in the second.
    EXPECT_EQ(g.ModoDesarrollo(), bEspecial);
    // Both passes share the counter. Of the four keys in `filas` only CTRL+E reaches the editor
    // stub, hence 1 and not 4.
    g_iEditorAbierto = 0;
    for (const TFila& f : filas) EXPECT_EQ(DespachaTeclasDesarrollo(juego, f.e), bEspecial) << f.szQue;
    EXPECT_EQ(g_iEditorAbierto, bEspecial ? 1 : 0);
    EXPECT_TRUE(DespachaTeclasDesarrollo(juego, fila105)) << "row 105 fires with or without developer mode";
    EXPECT_EQ(DespachaTeclasDesarrollo(juego, Pulsa('2', MOD_ALT | MOD_CONTROL | MOD_SHIFT)), bEspecial)
        << "its neighbour fires in developer mode only";
    // Closes the Init of this pass, so the second pass starts the manager again with the other
    // preference.
    g.Fin();
  }
}

// The key-sequence matcher: a sequence completes at its last character in order, a wrong character
// starts it over (at its second character when it is the first), a zero character matches
// nothing, and the empty sequence is never complete.
TEST(ReconocedorSecuencia, CompletesOnlyAWholeSequenceInOrder) {
  struct TCaso {
    const char* szSecuencia;
    // A std::string and not a C string, because two cases feed a zero character, which would
    // otherwise end the text early.
    std::string teclas;
    std::string completa;  // '1' where the character fed completes the sequence
  };
  // In "AAB" the second A is wrong where B is due, but it counts as a new first character, so the
  // B completes: 001. In "A\0B" the zero drops the progress and the B then stands alone: 000.
  // After a completion the matcher starts afresh, so "ABAB" completes twice.
  const TCaso casos[] = {
      {"", "QA", "00"},
      {"", std::string(1, '\0'), "0"},
      {"AB", "AB", "01"},
      {"AB", "BAB", "001"},
      {"AB", "AAB", "001"},
      {"AB", std::string("A\0B", 3), "000"},
      {"AB", "ABAB", "0101"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string("\"") + c.szSecuencia + "\" fed " + std::to_string(c.teclas.size()) + " characters");
    CReconocedorSecuencia r;
    r.Carga(c.szSecuencia);
    std::string completa;
    // Adds one digit per character fed, so a mismatch shows at which character the matcher went
    // wrong.
    for (const char t : c.teclas) completa += r.Pulsa(t) ? '1' : '0';
    EXPECT_EQ(completa, c.completa);
  }
}

TEST_F(TeclasFixture, ModifiersMustMatchExactly) {
  ActivaDesarrollo();
  struct TCaso {
    uint32_t uModificadores;
    bool bDispara;
  };
  for (const TCaso c : {TCaso{MOD_CONTROL | MOD_SHIFT, false}, TCaso{MOD_CONTROL | MOD_ALT, false}, TCaso{0, false},
                        TCaso{MOD_CONTROL, true}}) {
    g_iEditorAbierto = 0;
    // The return value tells whether any row fired. The false cases therefore also show that no
    // other row takes E with those modifiers, not just that the editor stayed closed.
    EXPECT_EQ(DespachaTeclasDesarrollo(juego, Pulsa('E', c.uModificadores)), c.bDispara) << c.uModificadores;
    EXPECT_EQ(g_iEditorAbierto, c.bDispara ? 1 : 0) << c.uModificadores;
  }
}

TEST_F(TeclasFixture, AutoRepeatFiresOnlyTheRowsThatRepeat) {
  ActivaDesarrollo();
  // CTRL+O switches step mode. It has to be on first, since switching it on later would clear the
  // steps counted below.
  EXPECT_TRUE(DespachaTeclasDesarrollo(juego, Pulsa('O', MOD_CONTROL)));
  ASSERT_TRUE(g.GetModoPaso());
  // One fresh key-down and two auto-repeats. Nothing here runs a frame, so the pending steps
  // simply add up to 3.
  for (bool bRepetida : {false, true, true}) DespachaTeclasDesarrollo(juego, Pulsa(kSpace, MOD_CONTROL, bRepetida));
  EXPECT_EQ(g.GetPasosRestantes(), 3) << "one pending step per auto-repeated key-down";
  for (bool bRepetida : {false, true, true}) DespachaTeclasDesarrollo(juego, Pulsa('E', MOD_CONTROL, bRepetida));
  EXPECT_EQ(g_iEditorAbierto, 1) << "holding CTRL+E opens the editor once";

  DespachaTeclasDesarrollo(juego, Pulsa('O', MOD_CONTROL));
  EXPECT_FALSE(g.GetModoPaso());
  EXPECT_EQ(g.GetPasosRestantes(), 3) << "switching step mode off keeps the steps";
  DespachaTeclasDesarrollo(juego, Pulsa('O', MOD_CONTROL));
  EXPECT_EQ(g.GetPasosRestantes(), 0) << "switching it on clears them";
}

// Windows delivers only the release of this key to a window, so its rows listen for the key-up and
// ignore a key-down.
TEST_F(TeclasFixture, ThePrintScreenKeyFiresBothRowsOnItsRelease) {
  ActivaDesarrollo();
  EXPECT_FALSE(DespachaTeclasDesarrollo(juego, Pulsa(kSnapshot, 0)));
  EXPECT_EQ(g_iCapturas, 0);
  EXPECT_TRUE(DespachaTeclasDesarrollo(juego, Tecla(EVI_KEYUP, kSnapshot, 0)));
  EXPECT_EQ(g_iCapturas, 2) << "rows 73 and 75 both ask; the main loop takes one picture";
}

// One key press changes both the mission's trace list and its profiling state, and a second press
// must undo both.
TEST_F(TeclasFixture, GlobalTraceKeysToggleTheMissionListAndTheProfiler) {
  ActivaDesarrollo();
  DespachaTeclasDesarrollo(juego, Pulsa(kMenos, MOD_SHIFT));
  EXPECT_TRUE(juego.TieneOpcion(3));
  EXPECT_EQ(juego.GetProfiling(), 1);
  DespachaTeclasDesarrollo(juego, Pulsa(kMenos, MOD_SHIFT));
  EXPECT_FALSE(juego.TieneOpcion(3));
  EXPECT_EQ(juego.GetProfiling(), 0);

  // A trace listed twice keeps its bit when the option bits flip (once per entry).
  DespachaTeclasDesarrollo(juego, Pulsa(kF1, MOD_ALT));
  juego.AnadeOpcion(0, 0);
  juego.AnadeOpcion(0, 0);
  // ALT+1 flips bit 0 once for each listed entry. The key help is listed once and ends at 1, while
  // trace 0 is listed twice and goes 0, 1, 0.
  DespachaTeclasDesarrollo(juego, Pulsa('1', MOD_ALT));
  EXPECT_EQ(FlagsTrazaGlobal(TRAZA_AYUDA_TECLAS), 1u);
  EXPECT_EQ(FlagsTrazaGlobal(0), 0u);
  // ALT+6 flips bit 5, worth 32, and leaves the bit set before: 1 | 32.
  DespachaTeclasDesarrollo(juego, Pulsa('6', MOD_ALT));
  EXPECT_EQ(FlagsTrazaGlobal(TRAZA_AYUDA_TECLAS), 1u | 32u);
}

TEST_F(TeclasFixture, TheSwitchKeysFlipTheManagersSwitches) {
  ActivaDesarrollo();
  struct TCaso {
    int32_t iTecla, iSwitch;
  };
  for (const TCaso c : {TCaso{'I', 1}, TCaso{'K', 2}, TCaso{'V', 3}, TCaso{'A', 4}, TCaso{'C', 5}}) {
    // Compared with the value read just before the key, so the check does not depend on how each
    // switch starts.
    const bool bAntes = g.GetCheat(c.iSwitch);
    DespachaTeclasDesarrollo(juego, Pulsa(c.iTecla, MOD_CONTROL));
    EXPECT_NE(g.GetCheat(c.iSwitch), bAntes) << c.iSwitch;
  }
  const bool bLimite = g.Ritmo().m_bLimiteFrames;
  DespachaTeclasDesarrollo(juego, Pulsa('F', MOD_CONTROL));
  EXPECT_NE(g.Ritmo().m_bLimiteFrames, bLimite);
}

// CTRL+NUMPAD9 steps the test grid texture through squares of 1, 2, 4, 8 and 16 texels and then
// off; while it is on, the grid's trace is listed and prints the square size at the bottom right.
TEST_F(TeclasFixture, TheGridKeyStepsTheTestTextureAndListsItsTraceWhileOn) {
  ActivaDesarrollo();
  // The grid texture has to be initialised before the key steps it. LiberaTexturaDepuracion at the
  // end is its counterpart.
  InitTexturaDepuracion();
  constexpr int32_t kNumpad9 = 0x69;
  for (int32_t iTam : {1, 2, 4, 8, 16}) {
    EXPECT_TRUE(DespachaTeclasDesarrollo(juego, Pulsa(kNumpad9, MOD_CONTROL)));
    EXPECT_EQ(GetTamCuadroDepuracion(), iTam);
    EXPECT_TRUE(juego.TieneOpcion(TRAZA_TEXTURA_REJILLA)) << iTam;
  }
  // The comparisons are between pointers, not texel values. With the grid off, the very pointer
  // passed in must come back.
  const uint8_t propios[4] = {7, 7, 7, 7};
  EXPECT_NE(GetTexturaDepuracion(nullptr, propios), propios) << "the checkerboard replaces the texels";

  // At 640 x 480 the text position (W - 200, H - 20) is (440, 460), the corner used in the pixel
  // count below.
  prueba::SuperficiePrueba sup(640, 480);
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  EXPECT_TRUE(DibujaTrazaGlobalFamilia(TRAZA_TEXTURA_REJILLA, ctx));
  // The text colour (92, 128, 160) packed as 5-6-5: 11 << 11 | 32 << 5 | 20 = 0x5C14.
  constexpr uint16_t kColor = (92 >> 3) << 11 | (128 >> 2) << 5 | 160 >> 3;
  int enSuSitio = 0, fuera = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (sup.at(x, y) == kColor) (x >= 440 && y >= 460 ? enSuSitio : fuera)++;
  EXPECT_GT(enSuSitio, 40) << "\"Bloque Rejilla: 16 Texels\" at (W - 200, H - 20)";
  EXPECT_EQ(fuera, 0);

  // The sixth press, after 1, 2, 4, 8 and 16, reaches the off step.
  DespachaTeclasDesarrollo(juego, Pulsa(kNumpad9, MOD_CONTROL));
  EXPECT_EQ(GetModoTexturaDepuracion(), 0);
  EXPECT_FALSE(juego.TieneOpcion(TRAZA_TEXTURA_REJILLA)) << "every entry goes with the grid";
  EXPECT_EQ(GetTexturaDepuracion(nullptr, propios), propios);
  DespachaTeclasDesarrollo(juego, Pulsa(kNumpad9, MOD_CONTROL));
  EXPECT_EQ(GetTamCuadroDepuracion(), 1) << "and from 1 again";
  LiberaTexturaDepuracion();
}

// ALT+CTRL+R marks the recording being made, once per press, and does nothing without one.
TEST_F(TeclasFixture, TheRollingMarkKeyMarksARecordingInProgress) {
  const TEventoInput marca = Pulsa('R', MOD_ALT | MOD_CONTROL);
  ActivaDesarrollo();
  // The row still counts as fired when there is nothing to mark, so the dispatcher returns true
  // here and for the idle recorder.
  EXPECT_TRUE(DespachaTeclasDesarrollo(juego, marca)) << "no recorder at all";
  test_support::ScratchDir dir;
  const std::filesystem::path fichero = dir.path / "G.ROL";
  GrabadorRolling grabador;
  // Declared after `grabador`, so it is destroyed first and the global does not outlive the
  // recorder it points to.
  test_support::ScopedGlobal<GrabadorRolling> publicado{g_pGrabadorRolling, &grabador};
  EXPECT_TRUE(DespachaTeclasDesarrollo(juego, marca)) << "a recorder that is not recording";
  ASSERT_EQ(grabador.Inicia("M", "M", fichero.string().c_str(), 0, 0, false), 0);
  EstadoTeclas teclas;
  teclas.Init();
  // One frame is recorded before the mark and three after it, so a mark that repeated on later
  // frames would show up as a second line.
  grabador.Frame(teclas, TEstadoBotones{true, 0});
  DespachaTeclasDesarrollo(juego, marca);
  for (int i = 0; i < 3; ++i) grabador.Frame(teclas, TEstadoBotones{true, 0});
  // Recording is stopped before the file is read back. The binary mode below keeps the "\r\n" that
  // the expected line ends with.
  grabador.Para();
  std::ifstream f(fichero, std::ios::binary);
  std::stringstream texto;
  texto << f.rdbuf();
  const std::string t = texto.str(), linea = "MAUS MARCA_PARA_EL_USUARIO---------------\r\n";
  const size_t p = t.find(linea);
  ASSERT_NE(p, std::string::npos) << t;
  EXPECT_EQ(t.find(linea, p + 1), std::string::npos) << "one mark for one press";
}

TEST(ListadoTeclas, OrdersByDescriptionOrByModifiersAndKey) {
  // Both order functions give row indices into the table, not rows, so each lookup goes through
  // g_aTeclasDesarrollo.
  const int32_t* porNombre = OrdenTeclasPorNombre();
  EXPECT_STREQ(g_aTeclasDesarrollo[porNombre[0]].m_pszDescripcion, "A Cubierto");
  for (int i = 0; i + 1 < CANT_TECLAS_DESARROLLO; ++i)
    EXPECT_LE(strcasecmp(g_aTeclasDesarrollo[porNombre[i]].m_pszDescripcion,
                         g_aTeclasDesarrollo[porNombre[i + 1]].m_pszDescripcion),
              0)
        << i;
  const int32_t* porTecla = OrdenTeclasPorTecla();
  // Rows without modifiers sort first, then by key code: 0x21, 0x22, 0x2C twice and 0x77.
  const char* const kPrimeras[] = {"PGUP", "PGDOWN", "SNAPSHOT", "SNAPSHOT", "F8"};
  for (int i = 0; i < 5; ++i) {
    char sz[32];
    NombreTeclaDesarrollo(g_aTeclasDesarrollo[porTecla[i]], sz, sizeof sz);
    EXPECT_STREQ(sz, kPrimeras[i]) << i;
  }
  EXPECT_LT(porTecla[2], porTecla[3]) << "equal rows keep the table's order";
}

TEST(ListadoTeclas, ScrollingStopsAtBothEnds) {
  PrimeraTeclaListada() = 0;
  // Negative notches move forward through the list. One notch is 480 / 20 - 2 = 22 rows, so the
  // 100 notches below run past either end and have to be clamped.
  DesplazaAyudaTeclas(-1);
  EXPECT_EQ(PrimeraTeclaListada(), 480 / 20 - 2) << "one page of lines less one per notch";
  DesplazaAyudaTeclas(-100);
  EXPECT_EQ(PrimeraTeclaListada(), CANT_TECLAS_DESARROLLO - 1);
  DesplazaAyudaTeclas(100);
  EXPECT_EQ(PrimeraTeclaListada(), 0);
}

TEST(NombresTeclas, NameModifiersAndKeysAndStayTerminated) {
  struct TCaso {
    uint32_t uModificadores;
    int32_t iTecla;
    const char* szNombre;
  };
  // The prefixes come out as ALT, CTRL, SHIFT. F9 and F10 cover the step to two digits, and 0x01
  // shows the fallback for a key without a name.
  const TCaso casos[] = {{MOD_ALT | MOD_CONTROL | MOD_SHIFT, '0', "ALT+CTRL+SHIFT+0"},
                         {MOD_CONTROL, 0x70, "CTRL+F1"},
                         {0, 0x78, "F9"},
                         {0, 0x79, "F10"},
                         {MOD_CONTROL, 0x69, "CTRL+NUMPAD9"},
                         {MOD_SHIFT, 0xDC, "SHIFT+\\"},
                         {MOD_CONTROL, 0xBD, "CTRL+-"},
                         {0, 0x2C, "SNAPSHOT"},
                         {0, 0x91, "SCROLLLOC"},
                         {0, 0x01, "<DESCONOCIDA>"},
                         {0, 0x61, "NUMPAD1"},
                         {0, 0x60, "NUMPAD0"}};
  for (const TCaso& c : casos) {
    const TTeclaDesarrollo t{c.uModificadores, c.iTecla, "", nullptr, -1, -1, 0, 0};
    char sz[32];
    NombreTeclaDesarrollo(t, sz, sizeof sz);
    EXPECT_STREQ(sz, c.szNombre) << c.iTecla;
  }
  // "ALT+" takes 4 of the 8 bytes. "CTRL+" would make 9 characters and is dropped whole, not cut,
  // and the 8 characters of "SNAPSHOT" do not fit either.
  const TTeclaDesarrollo t{MOD_ALT | MOD_CONTROL, 0x2C, "", nullptr, -1, -1, 0, 0};
  char sz[8];
  // Filled with 'x' so that the terminator can only come from the function, not from memory that
  // happened to be zero.
  std::memset(sz, 'x', sizeof sz);
  NombreTeclaDesarrollo(t, sz, sizeof sz);
  EXPECT_STREQ(sz, "ALT+") << "what does not fit is left out";
}

}  // namespace

}  // namespace VELTA_UNICO
