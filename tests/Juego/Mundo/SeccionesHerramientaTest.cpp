// The tiny world sections veltatool writes from the section's layout: each loads into the world it
// describes, the game's writer gives the same bytes back, and the tool's bytes match the golden
// hex dumps kept per record kind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "GrabaCargaMundoPrueba.h"
#include "Support/ScratchDir.h"

using namespace mundo_prueba;
using namespace grabacarga_prueba;

namespace {

std::vector<uint8_t> Herramienta(const std::string& variante) {
  test_support::ScratchDir dir;
  const std::string cmd = "'" VELTA_TOOL "' mund " + variante + " '" + (dir / "out").string() + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  const std::string s = dir.read("out");
  return {s.begin(), s.end()};
}

// Sixteen bytes a line, lower-case hex separated by spaces.
std::string Hex(const std::vector<uint8_t>& d) {
  std::string s;
  char sz[4];
  for (size_t i = 0; i < d.size(); ++i) {
    std::snprintf(sz, sizeof sz, "%02x", d[i]);
    s += sz;
    s += (i % 16 == 15 || i + 1 == d.size()) ? "\n" : " ";
  }
  return s;
}

std::string Dorado(const std::string& nombre) {
  return LeeTexto(std::string(VELTA_FIXTURE_DIR) + "/mund/" + nombre + ".hex");
}

struct UnidadesReales {
  test_support::ScopedValue<IBicho* (*)()> crea{g_ServiciosMundo.fnCreaBicho, [] { return static_cast<IBicho*>(new CBicho); }};
};

TEST(SeccionesHerramienta, CadaVarianteCoincideConSuVolcadoDorado) {
  for (const char* v : {"sin_iniciar", "vacio", "un_bicho", "bicho"}) {
    const std::vector<uint8_t> bytes = Herramienta(v);
    ASSERT_FALSE(bytes.empty()) << v;
    EXPECT_EQ(Hex(bytes), Dorado(v)) << v;
  }
}

TEST(SeccionesHerramienta, SeCarganYElJuegoLasReescribeIgual) {
  EntornoMundo entorno;
  UnidadesReales reales;
  for (const char* v : {"sin_iniciar", "vacio", "un_bicho"}) {
    const std::vector<uint8_t> bytes = Herramienta(v);
    MundoPublicado m;
    MundoActual referencias;
    ScopedMundoGrabacarga publicado{referencias};
    StreamMemoria s;
    s.datos = bytes;
    ASSERT_EQ(m.mundo.GrabaCarga(false, &s), 0) << v;
    EXPECT_EQ(s.DameRestantes(), 0u) << v;
    EXPECT_EQ(Graba(m.mundo), bytes) << v;
    if (std::string(v) == "un_bicho") {
      auto* p = dynamic_cast<CBicho*>(m.mundo.GetBicho("SOLDADO"));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->m_iVida, 100);
      EXPECT_EQ(p->m_eRango, 1);
      EXPECT_TRUE(m.mundo.m_lBichosEjec.m_Lista.Busca(p));
      EXPECT_FALSE(m.mundo.m_lBichosSele.m_Lista.Busca(p));
    }
  }
}

// The unit record alone: the game reads the tool's record and writes the same bytes back.
TEST(SeccionesHerramienta, ElRegistroBichoSeLeeYSeReescribeIgual) {
  const std::vector<uint8_t> bytes = Herramienta("bicho");
  TablaBichos tabla;
  ScopedMundoGrabacarga publicado{tabla};
  CBicho b;
  StreamMemoria s;
  s.datos = bytes;
  ASSERT_EQ(b.GrabaCargaMundo(false, &s), 0);
  EXPECT_STREQ(b.m_szToken, "SOLDADO");
  EXPECT_EQ(b.m_aAngulo, 0x4000u);
  StreamMemoria salida;
  ASSERT_EQ(b.GrabaCargaMundo(true, &salida), 0);
  EXPECT_EQ(salida.datos, bytes);
}

}  // namespace
