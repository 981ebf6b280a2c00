// Every cursor of the table saves its initialised byte and its fields, loads them back and saves
// the same bytes again; the bodies are those the fixture writer puts in the fuzz seeds
// (tools/fixtures/make_registros.py), and a body cut short is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/CursoresLogicos.h"
#include "fuzz/StreamBytes.h"

namespace VELTA_UNICO {

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Guarda(CursorLogicoSimple& c) {
  StreamBytes s;
  EXPECT_EQ(c.grabacarga(true, &s), 0);
  return s.datos;
}

int32_t Carga(CursorLogicoSimple& c, const std::vector<uint8_t>& datos) {
  StreamBytes s;
  s.datos = datos;
  return c.grabacarga(false, &s);
}

struct Grabacarga : ::testing::Test {
  void SetUp() override { ASSERT_EQ(CreaCursoresLogicosSimples(), 0); }
  void TearDown() override { LiberaCursoresLogicosSimples(); }
};

TEST_F(Grabacarga, EveryCursorSavesLoadsAndSavesTheSameBytes) {
  // The bytes after the initialised one, by id (0: the byte alone).
  const std::pair<int32_t, size_t> campos[] = {{2, 21}, {5, 20}, {9, 25}, {11, 17}, {14, 16}, {17, 21}, {18, 21},
                                               {20, 16}, {21, 1},  {23, 20}, {24, 20}, {27, 8},  {28, 20}, {30, 4},
                                               {34, 4},  {35, 4},  {36, 12}, {39, 16}, {48, 4},  {49, 4},  {50, 4},
                                               {51, 4},  {52, 4},  {53, 4},  {75, 4}};
  int32_t nCursores = 0;
  for (int32_t iId = 0; iId < NUM_CURSORES_SIMPLES; ++iId) {
    CursorLogicoSimple* c = BuscaCursorLogicoSimple(iId);
    if (!c) continue;
    ++nCursores;
    SCOPED_TRACE(iId);
    size_t nCampos = 0;
    for (const auto& [i, n] : campos)
      if (i == iId) nCampos = n;
    const std::vector<uint8_t> a = Guarda(*c);
    ASSERT_EQ(a.size(), 1 + nCampos);
    EXPECT_EQ(a[0], 1) << "initialised";
    c->Desactiva();
    EXPECT_EQ(Guarda(*c), std::vector<uint8_t>{0}) << "an uninitialised cursor saves its byte alone";
    ASSERT_EQ(Carga(*c, a), 0);
    EXPECT_EQ(Guarda(*c), a);
    if (nCampos > 0) { EXPECT_EQ(Carga(*c, std::vector<uint8_t>(a.begin(), a.end() - 1)), 1) << "cut short"; }
    // The fixture writer's seed holds the same body after the id byte.
    const fs::path semilla = fs::path(VELTA_FIXTURE_DIR) / ".." / "fuzz" / "corpus" / "cursores" /
                             ("cursor_" + std::to_string(iId) + ".bin");
    std::ifstream in(semilla, std::ios::binary);
    const std::vector<uint8_t> s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(s.empty()) << semilla;
    EXPECT_EQ(s[0], iId);
    EXPECT_EQ(std::vector<uint8_t>(s.begin() + 1, s.end()), a) << semilla;
  }
  EXPECT_EQ(nCursores, NUM_CURSORES_SIMPLES - 5) << "every id but 0, 22, 31, 32 and 33";
}

}  // namespace

}  // namespace VELTA_UNICO
