/*
 * Checks the random generator against recorded sequences, its saved form byte by byte, and the
 * ANG_ constants of Angulos.h. draw() pulls numbers, saved() writes a generator's state to bytes,
 * and reader() wraps such bytes as a file and loads them back as a stream. The load tests chain
 * the three: seed, draw, save, read into a second generator, then compare what both draw next.
 * grabacarga serves both directions, with 1 to write and 0 to read.
 */
#include "Utils/Aleatorio.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Utils/Angulos.h"
#include "Utils/MemoryStream.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

std::vector<int32_t> draw(CAleatorio& r, int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextRandom());
  return out;
}

// Each name must give a fixed seed and fixed first draws; a change in either would alter the
// sequence that a given name yields.
TEST(AleatorioTest, GoldenSequences) {
  struct Case {
    const char* name;
    uint32_t seed;
    std::vector<int32_t> first;
  };
  const Case cases[] = {
      {"", 0x12345678u, {13289, 23359, 19469, 24737}},
      {nullptr, 0x12345678u, {13289, 23359, 19469, 24737}},
      {"M1", 0x701A6349u, {23569, 13382, 18246, 11164}},
      {"Soldado", 0x6C7B4A17u, {22695, 8762, 10153, 2967}},
      {"\xE1\xF1", 0x7015CE89u, {26204, 10927, 2097, 20589}},  // 8-bit characters count as negative
  };
  for (const Case& c : cases) {
    CAleatorio r;
    EXPECT_EQ(r.SeedFromString(c.name), 0);
    EXPECT_TRUE(r.m_bInicializado);
    EXPECT_EQ(r.m_uSemilla, c.seed) << (c.name ? c.name : "null");
    EXPECT_EQ(draw(r, 4), c.first) << (c.name ? c.name : "null");
  }
  // A generator that was never seeded still draws, and its sequence is fixed too.
  CAleatorio zero;
  EXPECT_EQ(draw(zero, 3), (std::vector<int32_t>{38, 7719, 21238}));
  EXPECT_EQ(CAleatorio::GetMaxRandom(), 0x7FFF);
  zero.Reset();
  EXPECT_FALSE(zero.m_bInicializado);
}

std::vector<uint8_t> saved(CAleatorio& r) {
  CStreamEscrituraMemoria w(16, 16);
  EXPECT_EQ(r.grabacarga(1, &w), 0);
  return std::vector<uint8_t>(w.DameDatos(), w.DameDatos() + w.DameTamano());
}

// Through the file envelope, as a saved game is read.
std::unique_ptr<CStreamLecturaMemoria> reader(const std::vector<uint8_t>& bytes) {
  // The envelope is the four letters, the payload size in four bytes with the lowest first, then
  // the payload. Nine bytes of state give the size bytes 9, 0, 0, 0.
  std::vector<uint8_t> fichero = {'S', 'A', 'V', 'T'};
  for (int i = 0; i < 4; ++i) fichero.push_back(static_cast<uint8_t>(bytes.size() >> (8 * i)));
  fichero.insert(fichero.end(), bytes.begin(), bytes.end());
  // The file stream ends with this function, so later reads depend on r holding the bytes itself.
  test_support::MemoryStream m(fichero);
  auto r = std::make_unique<CStreamLecturaMemoria>();
  EXPECT_EQ(r->CargaDeFichero(&m), 0);
  return r;
}

TEST(AleatorioTest, SavesFlagSeedAndSecondWord) {
  CAleatorio nuevo;
  EXPECT_EQ(saved(nuevo), (std::vector<uint8_t>{0})) << "not initialised: the flag alone";
  CAleatorio r;
  r.SeedFromString("M1");  // seed 0x701A6349
  // Flag, seed and second word take 1 + 4 + 4 bytes, lowest byte first: 0x701A6349 is saved as 49
  // 63 1A 70.
  EXPECT_EQ(saved(r), (std::vector<uint8_t>{1, 0x49, 0x63, 0x1A, 0x70, 0, 0, 0, 0}));
  r.m_uSegundaPalabra = 0xA1B2C3D4u;
  EXPECT_EQ(saved(r), (std::vector<uint8_t>{1, 0x49, 0x63, 0x1A, 0x70, 0xD4, 0xC3, 0xB2, 0xA1}));
}

TEST(AleatorioTest, ALoadedGeneratorContinuesTheSameSequence) {
  CAleatorio r;
  r.SeedFromString("Soldado");
  // Five draws move the generator off its starting seed, so the saved state has to carry the
  // current position and not the seed that the name gave.
  draw(r, 5);
  r.m_uSegundaPalabra = 7;
  auto stream = reader(saved(r));
  CAleatorio cargado;
  cargado.PreLoad();
  EXPECT_EQ(cargado.grabacarga(0, stream.get()), 0);
  EXPECT_FALSE(stream->HayError());
  EXPECT_TRUE(cargado.m_bInicializado);
  EXPECT_EQ(cargado.m_uSegundaPalabra, 7u);
  EXPECT_EQ(draw(cargado, 6), draw(r, 6));

  // A flag of 0 clears the generator's flag and leaves its words.
  auto vacio = reader({0});
  EXPECT_EQ(cargado.grabacarga(0, vacio.get()), 0);
  EXPECT_FALSE(cargado.m_bInicializado);
  EXPECT_EQ(cargado.m_uSegundaPalabra, 7u);
}

TEST(AleatorioTest, ATruncatedStateIsRefusedAndLeavesTheGeneratorAlone) {
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 0x49, 0x63},
                                           std::vector<uint8_t>{1, 0x49, 0x63, 0x1A, 0x70, 0, 0}}) {
    auto stream = reader(bytes);
    CAleatorio r;
    r.SeedFromString("M1");
    // With the flag dropped beforehand, a load that accepted the leading 1 of a cut state would
    // show up as m_bInicializado set.
    r.Reset();
    EXPECT_EQ(r.grabacarga(0, stream.get()), 1) << bytes.size();
    EXPECT_TRUE(stream->HayError());
    EXPECT_FALSE(r.m_bInicializado);
    EXPECT_EQ(r.m_uSemilla, 0x701A6349u);
  }
}

TEST(AngulosTest, ConstantsAreTruncatedFractionsOfTheTurn) {
  const std::pair<uint32_t, uint32_t> cases[] = {{ANG_10, 10}, {ANG_20, 20}, {ANG_30, 30}, {ANG_45, 45},
                                                 {ANG_60, 60}, {ANG_90, 90}, {ANG_120, 120}, {ANG_135, 135},
                                                 {ANG_180, 180}, {ANG_225, 225}, {ANG_270, 270},
                                                 {ANG_315, 315}, {ANG_0, 0}};
  // A full turn is 2^32, so 90 degrees is 0x40000000 and 10 degrees is 119304647.1, cut to
  // 119304647. The shift needs 64 bits, as degrees << 32 does not fit in 32.
  for (auto [value, degrees] : cases)
    EXPECT_EQ(value, static_cast<uint32_t>((uint64_t{degrees} << 32) / 360)) << degrees;
}

}  // namespace

}  // namespace VELTA_UNICO
