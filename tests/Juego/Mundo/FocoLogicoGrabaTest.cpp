// The focus's saved record: written and read back byte for byte, and refused with a log line for
// flags out of range, a scenario below -1, a name without its zero and any cut.
#include <gtest/gtest.h>

#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

std::vector<uint8_t> GrabaFoco(FocoLogico& f) {
  StreamMemoria s;
  EXPECT_EQ(f.GrabaCarga(1, &s), 0);
  return s.datos;
}

std::vector<uint8_t> FocoEncendido() {
  FocoLogico f;
  f.Init("FOCO_TORRE", 0);
  f.SetPosiciones(2, {100, 50, 300}, {160, 90, 0}, 35.0f);
  f.Enciende(1);
  f.CalculaElipses();
  return GrabaFoco(f);
}

constexpr size_t OFF_ENCENDIDO = 1, OFF_ESCENARIO = 4, OFF_CON_GRAFICO = 8, OFF_NOMBRE = 88;

TEST(FocoLogicoGraba, SeLeeYSeReescribeIgual) {
  const std::vector<uint8_t> bytes = FocoEncendido();
  ASSERT_EQ(bytes.size(), 124u);  // 120 bytes of fields and the drawn light's word
  FocoLogico g;
  StreamMemoria s;
  s.datos = bytes;
  ASSERT_EQ(g.GrabaCarga(0, &s), 0);
  EXPECT_EQ(s.DameRestantes(), 0u);
  EXPECT_STREQ(g.m_szNombre, "FOCO_TORRE");
  EXPECT_EQ(g.m_iEscenario, 2);
  EXPECT_EQ(g.m_bEncendido, 1);
  EXPECT_TRUE(g.EnElipseInterior({160, 90, 0}));
  EXPECT_EQ(GrabaFoco(g), bytes);
}

TEST(FocoLogicoGraba, CamposRotosSeRechazanConUnaLinea) {
  struct Caso {
    const char* szNombre;
    size_t uOffset;
    uint8_t uValor;
  };
  const Caso casos[] = {
      {"encendido 7", OFF_ENCENDIDO, 7},
      {"con grafico 2", OFF_CON_GRAFICO, 2},
      {"escenario -2", OFF_ESCENARIO, 0xFE},  // low byte of -1 turned to -2
      {"nombre sin cero", OFF_NOMBRE + 31, 'X'},
  };
  const std::vector<uint8_t> bytes = FocoEncendido();
  for (const Caso& c : casos) {
    std::vector<uint8_t> roto = bytes;
    if (c.uOffset == OFF_ESCENARIO) {
      roto[OFF_ESCENARIO] = 0xFE, roto[OFF_ESCENARIO + 1] = roto[OFF_ESCENARIO + 2] = roto[OFF_ESCENARIO + 3] = 0xFF;
    } else if (c.uOffset >= OFF_NOMBRE) {
      for (size_t i = OFF_NOMBRE; i < OFF_NOMBRE + 32; ++i) roto[i] = 'X';
    } else {
      roto[c.uOffset] = c.uValor;
    }
    test_support::LogCapture log;
    FocoLogico g;
    StreamMemoria s;
    s.datos = roto;
    EXPECT_EQ(g.GrabaCarga(0, &s), 1) << c.szNombre;
    EXPECT_EQ(g.m_bInicializado, 0) << c.szNombre;
    EXPECT_TRUE(log.contains("ERR: Foco logico guardado")) << c.szNombre;
  }
  for (size_t n = 0; n < bytes.size(); ++n) {
    FocoLogico g;
    StreamMemoria s;
    s.datos.assign(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
    EXPECT_EQ(g.GrabaCarga(0, &s), 1) << n;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
