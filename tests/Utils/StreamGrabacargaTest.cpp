#include "Utils/StreamGrabacarga.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Support/CapturaLog.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"
#include "Utils/MemoryStream.h"

namespace VELTA_UNICO {

using test_support::MemoryStream;
using Bytes = std::vector<uint8_t>;

namespace {

using test_support::LogCapture;

Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(StreamEscrituraMemoria, GrowsByTheStepOrByWholeStepsBeyondTheBlock) {
  struct Case {
    int32_t initial, step, first, block;
    size_t capacity;
  } cases[] = {
      {0x100000, 0x80000, 0x100000, 0x90000, 0x200000},  // 0x90000 > step: 0x80000 * (1 + 1)
      {0, 0x80000, 0, 0x90000, 0x100000},
      {16, 8, 10, 8, 24},                                 // n = step: one step
      {16, 8, 10, 7, 24},
      {16, 8, 16, 17, 16 + 24},                           // 8 * (17 / 8 + 1)
      {16, 8, 0, 16, 16},                                 // fits exactly
  };
  for (const Case& c : cases) {
    CStreamEscrituraMemoria s(c.initial, c.step);
    const Bytes first(static_cast<size_t>(c.first), 0xAA), block(static_cast<size_t>(c.block), 0x55);
    ASSERT_EQ(s.Escribe(first.data(), c.first), 0);
    ASSERT_EQ(s.Escribe(block.data(), c.block), 0);
    EXPECT_EQ(s.DameCapacidad(), c.capacity) << c.initial << " " << c.step << " " << c.block;
    ASSERT_EQ(s.DameTamano(), static_cast<size_t>(c.first + c.block));
    EXPECT_EQ(s.DameDatos()[0], c.first ? 0xAA : 0x55);
    EXPECT_EQ(s.DameDatos()[s.DameTamano() - 1], 0x55);
    EXPECT_FALSE(s.HayError());
  }
}

// A writer takes the block a larger writer gave back: its capacity still follows its own steps,
// nothing is reallocated while the block holds the bytes, and only its own bytes are read back.
TEST(StreamEscrituraMemoria, ANewWriterReusesTheLastBlockWithItsOwnSteps) {
  const uint8_t* pBloque = nullptr;
  {
    CStreamEscrituraMemoria grande(0x100000, 0x80000);
    const Bytes b(0x300000, 0x11);
    ASSERT_EQ(grande.Escribe(b.data(), int32_t(b.size())), 0);
    pBloque = grande.DameDatos();
  }
  CStreamEscrituraMemoria s(0x100000, 0x80000);
  EXPECT_EQ(s.DameDatos(), pBloque);
  EXPECT_EQ(s.DameCapacidad(), 0x100000u);
  const Bytes b(0x140000, 0x22);
  ASSERT_EQ(s.Escribe(b.data(), 0x100000), 0);
  ASSERT_EQ(s.Escribe(b.data() + 0x100000, 0x40000), 0);
  EXPECT_EQ(s.DameCapacidad(), 0x180000u) << "one step past the first 0x100000";
  EXPECT_EQ(s.DameDatos(), pBloque) << "the block in hand held the bytes";
  EXPECT_EQ(Bytes(s.DameDatos(), s.DameDatos() + s.DameTamano()), b);
  // Past the block (0x480000 bytes): a new one, with the bytes so far copied.
  const Bytes c(0x400000, 0x33);
  ASSERT_EQ(s.Escribe(c.data(), int32_t(c.size())), 0);
  EXPECT_EQ(s.DameCapacidad(), 0x180000u + 0x80000u * 9);
  EXPECT_NE(s.DameDatos(), pBloque);
  EXPECT_EQ(s.DameDatos()[0], 0x22);
  EXPECT_EQ(s.DameDatos()[b.size() - 1], 0x22);
  EXPECT_EQ(s.DameDatos()[b.size()], 0x33);
  EXPECT_EQ(s.DameDatos()[s.DameTamano() - 1], 0x33);
}

// Every write size up to past the short-copy limit lands byte for byte after the previous one.
TEST(StreamEscrituraMemoria, WritesOfEverySizeLandInOrder) {
  CStreamEscrituraMemoria s(8, 8);
  Bytes esperado;
  for (int32_t n = 0; n <= 70; ++n) {
    Bytes b(static_cast<size_t>(n));
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(n * 7 + int32_t(i));
    ASSERT_EQ(s.Escribe(b.data(), n), 0) << n;
    esperado.insert(esperado.end(), b.begin(), b.end());
  }
  EXPECT_EQ(Bytes(s.DameDatos(), s.DameDatos() + s.DameTamano()), esperado);
}

TEST(StreamEscrituraMemoria, AStepOfZeroIsRefused) {
  LogCapture log;
  CStreamEscrituraMemoria s(16, 0);
  EXPECT_NE(log.text.find("ERR: "), std::string::npos);
  const uint8_t b[4] = {1, 2, 3, 4};
  EXPECT_EQ(s.Escribe(b, 4), 1);
  EXPECT_EQ(GrabaCargaCampo(&s, 1, const_cast<uint8_t*>(b), 4), 1);
  EXPECT_TRUE(s.HayError());
  MemoryStream file;
  EXPECT_EQ(s.GrabaEnFichero(&file), 1);
  EXPECT_TRUE(file.data.empty()) << "an incomplete saved game is not written";
}

TEST(StreamEscrituraMemoria, EnvelopeIsMagicSizeAndBytes) {
  CStreamEscrituraMemoria s(4, 4);
  ASSERT_EQ(s.Escribe("xyz", 3), 0);
  MemoryStream file;
  ASSERT_EQ(s.GrabaEnFichero(&file), 0);
  EXPECT_EQ(file.data, bytes(std::string("SAVT\x03\x00\x00\x00xyz", 11)));
  EXPECT_EQ(s.GrabaEnFichero(nullptr), 1);
  MemoryStream full;
  full.write_limit = 9;
  LogCapture log;
  EXPECT_EQ(s.GrabaEnFichero(&full), 1);
}

TEST(StreamLecturaMemoria, LoadsAnEnvelopeAndStopsAtItsEnd) {
  MemoryStream file(bytes(std::string("SAVT\x03\x00\x00\x00xyzTRAILING", 19)));
  CStreamLecturaMemoria s;
  ASSERT_EQ(s.CargaDeFichero(&file), 0);
  EXPECT_EQ(s.DameTamano(), 3u);
  char buf[5] = {'-', '-', '-', '-', '-'};
  EXPECT_EQ(s.Lee(buf, 2), 0);
  EXPECT_FALSE(s.HayError());
  // Past the end: what is left is copied, the rest of the buffer kept, and the error raised.
  EXPECT_EQ(s.Lee(buf, 4), 1);
  EXPECT_EQ(std::string(buf, 5), "zy---");
  EXPECT_TRUE(s.HayError());
  EXPECT_EQ(s.Lee(buf, 1), 1);
}

TEST(StreamLecturaMemoria, RefusesBadEnvelopes) {
  struct Case {
    const char* name;
    std::string file;
    int32_t result;
    size_t size;
  } cases[] = {
      {"another magic", std::string("SAVX\x01\x00\x00\x00z", 9), 1, 0},
      {"size past the file", std::string("SAVT\x05\x00\x00\x00xyz", 11), 1, 0},
      {"huge size", std::string("SAVT\xFF\xFF\xFF\xFFxyz", 11), 1, 0},
      {"cut header", std::string("SAVT\x01\x00", 6), 1, 0},
      {"empty file", std::string(), 1, 0},
      {"size zero", std::string("SAVT\x00\x00\x00\x00", 8), 0, 0},
  };
  LogCapture log;
  for (const Case& c : cases) {
    MemoryStream file(bytes(c.file));
    CStreamLecturaMemoria s;
    EXPECT_EQ(s.CargaDeFichero(&file), c.result) << c.name;
    EXPECT_EQ(s.DameTamano(), c.size) << c.name;
    uint8_t b;
    EXPECT_EQ(s.Lee(&b, 1), 1) << c.name;
  }
  CStreamLecturaMemoria s;
  EXPECT_EQ(s.CargaDeFichero(nullptr), 1);
}

// The field primitives copy in place while the bytes fit the memory streams' window and go
// through Lee/Escribe otherwise: fields of fixed and variable sizes written across every growth
// of a small writer come back in order from the reader, whose window ends at the saved bytes.
TEST(StreamGrabacarga, FieldsAcrossTheWindowsEdgesComeBackInOrder) {
  CStreamEscrituraMemoria w(5, 7);
  CCampoGrabacarga cw(true, &w);
  Bytes esperado;
  for (uint32_t i = 0; i < 40; ++i) {
    uint32_t u = 0x01020304u * (i + 1);
    uint8_t by = uint8_t(i);
    cw.U32(u);
    cw.Byte(by);
    Bytes v(i % 13, uint8_t(0xA0 + i));
    ASSERT_EQ(GrabaCargaCampo(&w, 1, v.data(), int32_t(v.size())), 0) << i;
    for (int k = 0; k < 4; ++k) esperado.push_back(uint8_t(u >> (8 * k)));
    esperado.push_back(by);
    esperado.insert(esperado.end(), v.begin(), v.end());
  }
  ASSERT_TRUE(cw.Bien());
  ASSERT_EQ(Bytes(w.DameDatos(), w.DameDatos() + w.DameTamano()), esperado);
  MemoryStream file;
  ASSERT_EQ(w.GrabaEnFichero(&file), 0);

  MemoryStream leido(file.data);
  CStreamLecturaMemoria r;
  ASSERT_EQ(r.CargaDeFichero(&leido), 0);
  CCampoGrabacarga cr(false, &r);
  for (uint32_t i = 0; i < 40; ++i) {
    uint32_t u = 0;
    uint8_t by = 0xFF;
    cr.U32(u);
    cr.Byte(by);
    EXPECT_EQ(u, 0x01020304u * (i + 1));
    EXPECT_EQ(by, uint8_t(i));
    Bytes v(i % 13, 0);
    ASSERT_EQ(GrabaCargaCampo(&r, 0, v.data(), int32_t(v.size())), 0) << i;
    EXPECT_EQ(v, Bytes(i % 13, uint8_t(0xA0 + i))) << i;
  }
  EXPECT_TRUE(cr.Bien());
  EXPECT_EQ(r.DameRestantes(), 0u);
  EXPECT_FALSE(r.HayError());
}

// A presence word: 1 or 0 written; read, only 0 and 1 are taken, and any other word or a short
// stream refuses the record with an ERR line naming the record and the part.
TEST(StreamGrabacarga, APresenceWordIsZeroOrOneAndAnythingElseRefusesTheRecord) {
  CStreamEscrituraMemoria w(16, 16);
  CCampoGrabacarga cw(true, &w);
  for (bool b : {true, false}) ASSERT_TRUE(cw.Presencia(b, "REG", "la parte"));
  EXPECT_EQ(Bytes(w.DameDatos(), w.DameDatos() + w.DameTamano()), bytes(std::string("\x01\0\0\0\0\0\0\0", 8)));
  struct Caso {
    std::string palabra;
    bool bAcepta, bHay;
    const char* szLog;
  } casos[] = {
      {std::string("\0\0\0\0", 4), true, false, nullptr},
      {std::string("\x01\0\0\0", 4), true, true, nullptr},
      {std::string("\x02\0\0\0", 4), false, false, "ERR: REG: palabra de presencia 2 de la parte"},
      {std::string("\xff\xff\xff\x7f", 4), false, false, "ERR: REG: palabra de presencia 2147483647 de la parte"},
      {std::string("\x01\0", 2), false, false, "ERR: REG: falta la palabra de presencia de la parte"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.palabra.size());
    MemoryStream file(bytes(std::string("SAVT", 4) + char(k.palabra.size()) + std::string(3, '\0') + k.palabra));
    CStreamLecturaMemoria r;
    ASSERT_EQ(r.CargaDeFichero(&file), 0);
    CCampoGrabacarga c(false, &r);
    LogCapture log;
    bool bHay = !k.bHay;
    EXPECT_EQ(c.Presencia(bHay, "REG", "la parte"), k.bAcepta);
    EXPECT_EQ(c.Bien(), k.bAcepta);
    if (k.bAcepta) { EXPECT_EQ(bHay, k.bHay); }
    if (k.szLog) { EXPECT_TRUE(log.contains(k.szLog)) << log.text; }
    else EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  }
}

// A field read running off the end: what is left is copied, the rest of the field kept, the
// error raised; every later field fails, and so do fields of a negative size or into nothing.
TEST(StreamGrabacarga, AFieldRunningOffTheEndFailsAndStaysFailed) {
  for (int32_t quedan = 0; quedan < 4; ++quedan) {
    std::string cuerpo = std::string("\x11\x22\x33", size_t(quedan));
    MemoryStream file(bytes(std::string("SAVT", 4) + char(quedan) + std::string(3, '\0') + cuerpo));
    CStreamLecturaMemoria r;
    ASSERT_EQ(r.CargaDeFichero(&file), 0);
    uint8_t b[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(GrabaCargaCampo(&r, 0, b, 4), 1) << quedan;
    EXPECT_EQ(Bytes(b, b + 4), bytes(cuerpo + std::string(size_t(4 - quedan), '\xEE'))) << quedan;
    EXPECT_TRUE(r.HayError());
    EXPECT_EQ(r.DameRestantes(), 0u);
    uint8_t c = 0x5A;
    EXPECT_EQ(GrabaCargaCampo(&r, 0, &c, 1), 1);
    EXPECT_EQ(c, 0x5A);
  }
  MemoryStream file(bytes(std::string("SAVT\x04\x00\x00\x00", 8) + "abcd"));
  CStreamLecturaMemoria r;
  ASSERT_EQ(r.CargaDeFichero(&file), 0);
  uint8_t b[4] = {};
  EXPECT_EQ(GrabaCargaCampo(&r, 0, b, -1), 1);
  EXPECT_TRUE(r.HayError());
  EXPECT_EQ(r.LeeCampo(nullptr, 2), 1);
  EXPECT_EQ(r.DameRestantes(), 4u) << "nothing was taken";
  EXPECT_EQ(GrabaCargaCampo(&r, 0, b, 0), 0);
  EXPECT_EQ(GrabaCargaCampo(&r, 0, b, 4), 0);
  EXPECT_EQ(Bytes(b, b + 4), bytes("abcd"));
}

// Stretches taken whole from the window: a writer's room (bytes written there land in order with
// the fields around them), a reader's unread bytes; a stretch longer than the window gives none and
// moves nothing. A reader can look at its next bytes without taking them; a writer has none to show.
TEST(StreamGrabacarga, StretchesAreTakenWholeFromTheWindowOrNotAtAll) {
  CStreamEscrituraMemoria w(6, 4);
  EXPECT_EQ(w.MiraVentana(1), nullptr);
  uint8_t* d = w.TomaVentana(4);
  ASSERT_NE(d, nullptr);
  std::memcpy(d, "abcd", 4);
  EXPECT_EQ(w.TomaVentana(3), nullptr) << "two bytes of room left";
  EXPECT_EQ(w.TomaVentana(-1), nullptr);
  EXPECT_EQ(w.DameTamano(), 4u);
  ASSERT_EQ(GrabaCargaCampo(&w, 1, const_cast<char*>("efg"), 3), 0);  // grows the buffer
  d = w.TomaVentana(2);
  ASSERT_NE(d, nullptr);
  std::memcpy(d, "hi", 2);
  ASSERT_EQ(Bytes(w.DameDatos(), w.DameDatos() + w.DameTamano()), bytes("abcdefghi"));

  MemoryStream file(bytes(std::string("SAVT\x05\x00\x00\x00", 8) + "vwxyz"));
  CStreamLecturaMemoria r;
  ASSERT_EQ(r.CargaDeFichero(&file), 0);
  const uint8_t* m = r.MiraVentana(5);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m), 5), "vwxyz");
  EXPECT_EQ(r.MiraVentana(6), nullptr);
  EXPECT_EQ(r.DameRestantes(), 5u) << "looking takes nothing";
  const uint8_t* t = r.TomaVentana(2);
  ASSERT_EQ(t, m);
  EXPECT_EQ(r.TomaVentana(4), nullptr);
  EXPECT_EQ(r.DameRestantes(), 3u);
  EXPECT_EQ(r.MiraVentana(3), m + 2);
  uint8_t c[3] = {};
  EXPECT_EQ(GrabaCargaCampo(&r, 0, c, 3), 0);
  EXPECT_EQ(Bytes(c, c + 3), bytes("xyz"));
  EXPECT_EQ(r.TomaVentana(1), nullptr);
  EXPECT_NE(r.TomaVentana(0), nullptr);
  EXPECT_FALSE(r.HayError()) << "a stretch refused is no error";
}

}  // namespace

}  // namespace VELTA_UNICO
