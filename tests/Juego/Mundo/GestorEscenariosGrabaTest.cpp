// The scenario manager's saved record: empty and small managers round-trip byte for byte,
// and broken records fail naming the record and leave no manager behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Support/CapturaLog.h"

namespace {

struct Bytes {
  std::vector<uint8_t> d;
  Bytes& u8(uint8_t v) { d.push_back(v); return *this; }
  Bytes& u32(uint32_t v) {
    for (int k = 0; k < 4; ++k) d.push_back(uint8_t(v >> (8 * k)));
    return *this;
  }
  Bytes& str(const std::string& s) {
    u32(uint32_t(s.size() + 1));
    d.insert(d.end(), s.begin(), s.end());
    return u8(0);
  }
  Bytes& nombre16(const std::string& s) {
    std::string t = s;
    t.resize(16, '\0');
    d.insert(d.end(), t.begin(), t.end());
    return *this;
  }
};

int32_t Lee(GestorEscenarios& g, const std::vector<uint8_t>& bytes) {
  StreamMemoria s;
  s.datos = bytes;
  return g.GrabaCarga(false, &s);
}

std::vector<uint8_t> Graba(GestorEscenarios& g, int32_t* pRes = nullptr) {
  StreamMemoria s;
  const int32_t r = g.GrabaCarga(true, &s);
  if (pRes) *pRes = r;
  return s.datos;
}

// A manager of n uninitialised scenarios with the given container names.
std::vector<uint8_t> Gestor(uint32_t uModo, const std::vector<std::string>& contenedores) {
  Bytes b;
  b.u8(1).u32(uint32_t(contenedores.size())).u32(uModo).u32(1).str("DATA\\MISIONES\\MUESTRA\\").u32(1);
  for (const auto& c : contenedores) b.nombre16(c);
  b.u32(contenedores.empty() ? 0 : 1);
  for (size_t i = 0; i < contenedores.size(); ++i) b.u8(0);
  return b.d;
}

TEST(GestorEscenariosGraba, UninitialisedManagerIsOneZeroByte) {
  GestorEscenarios g;
  EXPECT_EQ(Graba(g), std::vector<uint8_t>{0});
  EXPECT_EQ(Lee(g, {0}), 0);
  EXPECT_FALSE(g.EstaIniciado());
}

TEST(GestorEscenariosGraba, RoundTripsByteForByte) {
  const std::vector<std::vector<uint8_t>> casos = {
      Gestor(0, {}),                // 0 scenarios: table presence 1, records presence 0
      Gestor(2, {"PATIO", ""}),     // a container name and an empty one
      Gestor(3, {"A", "B", "ABCDEFGHIJKLMNO"}),
  };
  for (const auto& bytes : casos) {
    GestorEscenarios g;
    ASSERT_EQ(Lee(g, bytes), 0);
    EXPECT_TRUE(g.EstaIniciado());
    EXPECT_EQ(g.GetModoVisual(), int32_t(bytes[5]));
    EXPECT_EQ(Graba(g), bytes);
  }
}

TEST(GestorEscenariosGraba, BrokenRecordsFailNamingTheRecordAndReleaseTheManager) {
  struct Caso {
    const char* nombre;
    std::vector<uint8_t> bytes;
    const char* registro;
  };
  std::vector<uint8_t> corta = Gestor(0, {"PATIO", "CASA"});
  corta.resize(corta.size() - 20);
  const std::vector<Caso> casos = {
      {"empty stream", {}, "gestor de escenarios"},
      {"count past the bytes left", Bytes{}.u8(1).u32(100000).u32(0).d, "gestor de escenarios"},
      {"unknown light mode", Bytes{}.u8(1).u32(0).u32(7).d, "gestor de escenarios"},
      {"folder cut short", Bytes{}.u8(1).u32(0).u32(0).u32(1).u32(50).u8('A').d, "carpeta"},
      {"container table cut short", corta, "contenedores"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    test_support::LogCapture log;
    GestorEscenarios g;
    EXPECT_EQ(Lee(g, c.bytes), 1);
    EXPECT_FALSE(g.EstaIniciado());
    EXPECT_EQ(g.GetNumEscenarios(), 0);
    EXPECT_TRUE(log.contains("ERR: Seccion MUND: falla")) << log.text;
    EXPECT_TRUE(log.contains(c.registro)) << log.text;
  }
}

}  // namespace
