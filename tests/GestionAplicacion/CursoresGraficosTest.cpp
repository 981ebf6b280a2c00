/*
 * Checks the built-in cursor table, then the manager that fills its steps with graphics and
 * animates them. Carga resolves each step's name to a graphic, Avanza counts frames and moves
 * between steps, and GetGrafico gives the current picture or a fallback. The step graphics are
 * reached through GetCursorGrafico, outside the manager, so tests compare what the manager hands
 * out with the table's own pointers. Most tests load the sample data, and one builds a small
 * library with the project's tool. The last test covers the separate intendencia library when its
 * files are absent.
 */
#include "GestionAplicacion/CursoresGraficos.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <string>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "Juego/Mision/Preferencias.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

using test_support::LogCapture;

// The scoped globals are declared after the objects they point at, so they are put back before
// ficheros and prefs are destroyed.
class CursoresFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
    // Puts every animation at its first step. Loading does not do this, as
    // ASecondLoadKeepsTheAnimationState shows.
    for (int i = 0; i < CANT_CURSORES_GRAFICOS; ++i) gestor.Reinicia(i);
  }
  void TearDown() override {
    // Runs before any member is destroyed, so the library is released while the file system and
    // the globals are still in place.
    gestor.Libera();
  }
  // Neither index is checked: GetCursorGrafico gives null past the table, and the step must lie
  // within Pasos. The result is null for a step whose graphic was not loaded.
  static GEGrafico* Paso(int cursor, int paso) { return GetCursorGrafico(cursor)->Pasos[static_cast<size_t>(paso)].pGrafico; }
  static const char* Nombre(int cursor, int paso) {
    return GetCursorGrafico(cursor)->Pasos[static_cast<size_t>(paso)].pszNombre;
  }

  CGestorFicheros ficheros;
  GestorCursoresGraficos gestor;
  Preferencias prefs;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
};

TEST(CursoresTabla, StepsAndEffectsAsBuiltIn) {
  EXPECT_EQ(GetCursorGrafico(CANT_CURSORES_GRAFICOS), nullptr);
  struct Caso {
    int cursor;
    size_t pasos;  // without the closing step
    const char* primero;
    const char* ultimo;
    int frames;
  };
  const Caso casos[] = {{0, 1, "Flecha", "Flecha", 3},        {6, 5, "Cuchillo1", "Cuchillo5", 2},
                        {13, 10, "Coger1", "Coger0", 1},      {19, 6, "Vista0", "Vista1", 3},
                        {55, 10, "Puerta1", "Puerta2", 2},    {59, 16, "CondVA0", "CondVA4", 2},
                        {60, 17, "VehicT1", "VehicT0", 1},    {164, 7, "Robar0", "Robar6", 2}};
  for (const auto& c : casos) {
    const TCursorGrafico* t = GetCursorGrafico(c.cursor);
    // Each list ends with a nameless closing step. Cursor 6 has five named steps and a size of 6,
    // so its last picture is Pasos[4] and back() has a null name.
    ASSERT_EQ(t->Pasos.size(), c.pasos + 1) << c.cursor;
    EXPECT_STREQ(t->Pasos.front().pszNombre, c.primero) << c.cursor;
    EXPECT_STREQ(t->Pasos[c.pasos - 1].pszNombre, c.ultimo) << c.cursor;
    EXPECT_EQ(t->Pasos.front().iFrames, c.frames) << c.cursor;
    EXPECT_EQ(t->Pasos.back().pszNombre, nullptr) << c.cursor;
  }
  int sustituibles = 0;
  for (int i = 0; i < CANT_CURSORES_GRAFICOS; ++i) sustituibles += GetCursorGrafico(i)->bSustituible;
  EXPECT_EQ(sustituibles, 36);
  EXPECT_TRUE(GetCursorGrafico(97)->bSustituible);
  EXPECT_FALSE(GetCursorGrafico(67 - 1)->bSustituible);
  const std::tuple<int, int, const char*> efectos[] = {{20, 1, "PtoMira"}, {21, 2, "PtoMira"},
                                                       {25, 1, "CONTORNOLUPA"}, {26, 2, "CONTORNOLUPA"}};
  for (auto [n, tipo, grafico] : efectos) {
    EXPECT_EQ(GetCursorGrafico(n)->iTipoEfecto, tipo);
    EXPECT_STREQ(GetCursorGrafico(n)->pszEfecto, grafico);
    EXPECT_TRUE(GetCursorGrafico(n)->bMostrarMarca);
    // Only the closing step: an effect cursor has nothing to animate and shows its effect graphic
    // instead.
    EXPECT_EQ(GetCursorGrafico(n)->Pasos.size(), 1u);
  }
  EXPECT_EQ(GetCursorGrafico(22)->iTipoEfecto, 0);
  EXPECT_FALSE(GetCursorGrafico(22)->bMostrarMarca);
}

TEST_F(CursoresFixture, AnimationsStepAndLoop) {
  ASSERT_EQ(gestor.Carga(false), 0);
  std::string recorrido;
  // Each round writes what Avanza returned, then the number of the step now shown. Cursor 6 holds
  // each of its five steps for 2 frames, so every second call changes step, the tenth call wraps
  // to step 1 and the eleventh stays there.
  for (int i = 0; i < 11; ++i) {
    recorrido += gestor.Avanza(6) ? "T" : "f";
    GEGrafico* g = gestor.GetGrafico(6);
    for (int p = 0; p < 5; ++p)
      if (g == Paso(6, p)) recorrido += std::to_string(p + 1);
  }
  EXPECT_EQ(recorrido, "f1T2f2T3f3T4f4T5f5T1f1");
  // Nine calls are three full rounds of the step's 3 frames, so the wrap onto itself is covered
  // and must not count as a change.
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(gestor.Avanza(0)) << "a one-step animation never changes";
  EXPECT_EQ(Paso(13, 9), Paso(12, 0)) << "cursor 13 ends on cursor 12's Coger0";
  EXPECT_NE(gestor.GetGraficoEfecto(20), nullptr);
  EXPECT_EQ(gestor.GetGraficoEfecto(22), nullptr);
}

// A graphic's size and pixels as a text, drawn on a surface of its size.
std::string Pixeles(const GEGrafico* g) {
  if (!g || g->m_uAncho == 0 || g->m_uAlto == 0) return {};
  prueba::SuperficiePrueba sup(g->m_uAncho, g->m_uAlto);
  // A fixed background makes the pixels that the drawing leaves alone read the same for every
  // graphic.
  sup.llena(0x0821);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  ctx.DibujaGrafico(g->m_iHotX, g->m_iHotY, g, 0, nullptr, 1, 32, nullptr, 0);
  // The size goes first because equal runs of pixels could come from different shapes, such as 2x3
  // and 3x2.
  std::string s = std::to_string(g->m_uAncho) + "x" + std::to_string(g->m_uAlto) + ":";
  for (uint32_t y = 0; y < g->m_uAlto; ++y)
    for (uint32_t x = 0; x < g->m_uAncho; ++x) s += std::to_string(sup.at(int(x), int(y))) + ",";
  return s;
}

// The sample's cursors: the player tells them apart, since two cursors whose pictures bear
// different names (the frame number aside) never show the same pixels; the frames of one cursor
// differ in the arrow's colour.
TEST_F(CursoresFixture, TheSampleGivesEveryCursorAPictureOfItsOwn) {
  ASSERT_EQ(gestor.Carga(false), 0);
  std::map<std::string, std::string> vistos;  // the pixels and the name that shows them
  int distintos = 0;
  // Stops one short of the end to leave out the closing step, whose null name could not be made
  // into a string.
  for (int i = 0; i < CANT_CURSORES_GRAFICOS; ++i)
    for (size_t p = 0; p + 1 < GetCursorGrafico(i)->Pasos.size(); ++p) {
      const GEGrafico* g = Paso(i, int(p));
      if (!g) continue;
      std::string nombre = Nombre(i, int(p));
      while (!nombre.empty() && std::isdigit(static_cast<unsigned char>(nombre.back()))) nombre.pop_back();
      // emplace keeps the name that first showed these pixels. A later cursor with the same pixels
      // must bear that same name once the digits are cut, as Cuchillo1 and Cuchillo5 both become
      // Cuchillo.
      const auto [it, nuevo] = vistos.emplace(Pixeles(g), nombre);
      distintos += nuevo;
      EXPECT_EQ(it->second, nombre) << "cursor " << i << " shows the picture of another";
    }
  // Steps without a graphic are skipped above, so this floor keeps the test from passing on a
  // library that loaded almost nothing.
  EXPECT_GT(distintos, 150);
  // The plain arrow carries no tag; the door's cursor does (its picture is wider).
  EXPECT_LT(Paso(0, 0)->m_uAncho, Paso(55, 0)->m_uAncho);
}

TEST_F(CursoresFixture, EffectCursorsHaveNoGraphicAndOutOfRangeFallsBackQuietlyOnlyForThem) {
  ASSERT_EQ(gestor.Carga(false), 0);
  {
    LogCapture log;
    // A null result is the normal answer for an effect cursor, so nothing may be logged.
    EXPECT_EQ(gestor.GetGrafico(20), nullptr);
    EXPECT_EQ(log.text, "");
    EXPECT_FALSE(gestor.Avanza(20));
  }
  // 164 is still a valid cursor, so 165 is the first past the table and -1 the last before it.
  // Both show cursor 67 and log the error, and Avanza has nothing to move.
  for (int n : {165, -1}) {
    LogCapture log;
    EXPECT_EQ(gestor.GetGrafico(n), Paso(67, 0)) << n;
    EXPECT_NE(log.text.find("ERR: Grafico no encontrado \n"), std::string::npos) << n;
    EXPECT_FALSE(gestor.Avanza(n));
  }
}

TEST_F(CursoresFixture, NoVioletasSubstitutesCursor67ButRestartsTheOneAsked) {
  ASSERT_EQ(gestor.Carga(false), 0);
  prefs.m_bNoVioletas = true;
  // Cursor 97 is marked bSustituible, so the preference makes it show cursor 67. The preference is
  // consulted on each call, and clearing it below brings 97 back without a reload.
  EXPECT_EQ(gestor.GetGrafico(97), Paso(67, 0));
  gestor.Avanza(97);
  EXPECT_TRUE(gestor.Avanza(97)) << "cursor 67's animation advances";
  EXPECT_EQ(gestor.GetGrafico(97), Paso(67, 1));
  // Avanza and GetGrafico follow the substitution but Reinicia does not: it resets 97's own
  // animation, and 67 stays on its second step.
  gestor.Reinicia(97);
  EXPECT_EQ(gestor.GetGrafico(97), Paso(67, 1)) << "restarting 97 leaves 67 alone";
  prefs.m_bNoVioletas = false;
  EXPECT_STREQ(Nombre(97, 0), "RomperCuello");
  EXPECT_EQ(gestor.GetGrafico(97), Paso(97, 0));
  // An index far outside the table must be ignored, and getting past this call is the whole check.
  gestor.Reinicia(500);
}

TEST_F(CursoresFixture, MissingGraphicsCutTheAnimationAndFallBack) {
  namespace fs = std::filesystem;
  const test_support::ScratchDir scratch;
  const fs::path& raiz = scratch.path;
  fs::create_directories(raiz / "DATA" / "INTERFAZ");
  const fs::path fuente = raiz / "cursores.txt";
  {
    // The inner scope closes the stream, so the text is completely on disk before the tool reads
    // it.
    std::ofstream f(fuente);
    f << "palette P\n0 0 0\n9 9 9\nend\n";
    for (const char* n : {"Cuchillo1", "Cuchillo2", "Sensi1", "Sensi2"}) f << "graphic " << n << " P 0 0\n1 .\nend\n";
  }
  const std::string orden = std::string(VELTA_TOOL) + " grl build " + fuente.string() + " " +
                            (raiz / "DATA" / "INTERFAZ" / "CURSORES.GRL").string();
  ASSERT_EQ(std::system(orden.c_str()), 0);
  ficheros.Init((raiz.string() + "/").c_str());
  ASSERT_EQ(gestor.Carga(false), 0);
  std::string recorrido;
  for (int i = 0; i < 6; ++i) recorrido += gestor.Avanza(6) ? "T" : "f";
  // Only two of the five knife steps exist. At 2 frames each, the changes fall on calls 2, 4 and 6
  // and lead to the second step, the first, and the second again.
  EXPECT_EQ(recorrido, "fTfTfT") << "Cuchillo3 is missing: back to the first step";
  EXPECT_EQ(gestor.GetGrafico(6), Paso(6, 1));
  LogCapture log;
  EXPECT_EQ(gestor.GetGrafico(3), Paso(67, 0)) << "Pistola is missing";
  EXPECT_NE(log.text.find("Grafico no encontrado"), std::string::npos);
  // The other library is not in this folder. A failed load still drops the one loaded before, so
  // the table's pointers must be cleared too.
  EXPECT_NE(gestor.Carga(true), 0) << "no console cursor library";
  EXPECT_EQ(Paso(6, 0), nullptr) << "nothing is left pointing into a freed library";
}

TEST_F(CursoresFixture, ASecondLoadKeepsTheAnimationState) {
  ASSERT_EQ(gestor.Carga(false), 0);
  gestor.Avanza(6);
  gestor.Avanza(6);
  ASSERT_EQ(gestor.GetGrafico(6), Paso(6, 1));
  ASSERT_EQ(gestor.Carga(false), 0);
  // Paso is asked again here because the reload may have put new graphics in the table. What has
  // to survive is the position in the animation, not the pointer.
  EXPECT_EQ(gestor.GetGrafico(6), Paso(6, 1));
}

}  // namespace

namespace {

TEST(GestorGraficosIntendenciaTest, ALibraryThatCannotBeLoadedIsNotHanded) {
  CGestorFicheros ficheros;
  ficheros.Init("/nonexistent/");
  test_support::ScopedGlobal conFicheros(g_pGestorFicheros, &ficheros);
  GestorGraficosIntendencia intendencia;
  // The root does not exist, so the load fails, and the getter must then give null instead of a
  // half-built library.
  EXPECT_NE(intendencia.Carga(), 0);
  EXPECT_EQ(intendencia.GetLibreria(), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
