// The street lamp's saved record, over the seeds make_registros.py writes from its layout: a
// sound lamp loads and is written back byte for byte; broken ones are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Animacion/Farola.h"
#include "Juego/Mundo/Mundo.h"

namespace VELTA_UNICO {

namespace {

// The seed without its leading record selector.
std::vector<uint8_t> Semilla(const std::string& nombre) {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registros_servicios/" + nombre + ".bin",
                   std::ios::binary);
  std::vector<uint8_t> d{std::istreambuf_iterator<char>(in), {}};
  if (!d.empty()) d.erase(d.begin());
  return d;
}

int32_t Carga(Farola& f, const std::vector<uint8_t>& d) {
  StreamMemoria s;
  s.datos = d;
  return f.grabacarga(0, &s);
}

TEST(FarolaGraba, SeLeeYSeReescribeIgual) {
  ASSERT_EQ(g_pMundo, nullptr);  // no world: only a lamp outside any scenario is taken
  for (const char* szNombre : {"farola", "farola_caida"}) {
    const std::vector<uint8_t> bytes = Semilla(szNombre);
    ASSERT_FALSE(bytes.empty()) << szNombre;
    Farola f;
    ASSERT_EQ(Carga(f, bytes), 0) << szNombre;
    EXPECT_EQ(f.GetPosicion().x, 175.0f);
    EXPECT_EQ(f.EstaCaida(), std::string(szNombre) == "farola_caida");
    ASSERT_NE(f.GetCilindro(), nullptr);
    StreamMemoria salida;
    ASSERT_EQ(f.grabacarga(1, &salida), 0);
    EXPECT_EQ(salida.datos, bytes) << szNombre;
  }
}

TEST(FarolaGraba, RegistrosRotosSeRechazan) {
  for (const char* szNombre : {"farola_caida_3", "farola_escenario_9", "farola_nombre_sin_fin",
                               "farola_puntos_enormes", "farola_cortada"}) {
    const std::vector<uint8_t> bytes = Semilla(szNombre);
    ASSERT_FALSE(bytes.empty()) << szNombre;
    Farola f;
    EXPECT_EQ(Carga(f, bytes), 1) << szNombre;
    EXPECT_EQ(f.GetCilindro(), nullptr) << szNombre;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
