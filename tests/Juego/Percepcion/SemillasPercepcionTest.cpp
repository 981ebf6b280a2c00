// The perceptions' fuzz seeds, written apart from the game's writer: the whole ones load and save
// back to the same bytes, the broken ones are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Reads one seed whole from the fuzz corpus under the source tree. A file that can't be opened
// gives an empty vector, which is reported by name here; the caller still gets the vector and goes
// on to load it.
std::vector<uint8_t> Semilla(const std::string& sCarpeta, const char* szNombre) {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/" + sCarpeta + "/" + szNombre + ".bin",
                   std::ios::binary);
  std::vector<uint8_t> d(std::istreambuf_iterator<char>(in), {});
  EXPECT_FALSE(d.empty()) << szNombre;
  return d;
}

struct Caso {
  const char* szNombre;
  // 0 for a seed that must load, 1 for one that must be refused.
  int32_t iResultado;
};

// Loads the seed into a fresh object; a whole one must save back to the same bytes.
template <class T>
void Comprueba(const char* szCarpeta, const Caso& c) {
  // All five units are entered in the table before the load, since a seed can name a unit only by
  // its token and the services look it up there.
  CBicho a, b, m, soldado, puerta;
  a.SetToken("A"), b.SetToken("B"), m.SetToken("M"), soldado.SetToken("SOLDADO"), puerta.SetToken("PUERTA");
  TablaBichos tabla;
  for (CBicho* p : {&a, &b, &m, &soldado, &puerta}) tabla.Anota(p);
  ScopedMundoGrabacarga servicios(tabla);
  test_support::LogCapture log;
  StreamMemoria s;
  s.datos = Semilla(szCarpeta, c.szNombre);
  T x;
  ASSERT_EQ(x.grabacarga(false, &s), c.iResultado) << c.szNombre;
  // A refused load must also leave the object marked as not initialised. There is nothing to save
  // back then, so the check ends here.
  if (c.iResultado != 0) {
    EXPECT_EQ(x.m_bInicializado, 0) << c.szNombre;
    return;
  }
  // The load must use up the seed exactly. Bytes left over would mean that reader and seed
  // disagree on the length, even with a result of 0.
  EXPECT_EQ(s.cursor, s.datos.size()) << c.szNombre;
  StreamMemoria otra;
  ASSERT_EQ(x.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos) << c.szNombre;
}

TEST(SemillasPercepcionTest, PatrolSensesSeeds) {
  const Caso casos[] = {{"entero", 0},           {"sin_iniciar", 0},    {"sin_pisada", 0},       {"eventos_cero", 0},
                        {"no_valido", 0},        {"eventos_menos_uno", 1}, {"eventos_2_31", 1}, {"targets_enormes", 1},
                        {"bichos_menos_uno", 1}, {"tipo_39", 1},        {"tipo_41", 1},          {"cortado", 1},
                        {"cortado_final", 1}};
  // Each seed gets its own object, units and services inside Comprueba, so a refused one can't
  // affect the next.
  for (const Caso& c : casos) Comprueba<Sentidos>("sentidos_patrulla", c);
}

TEST(SemillasPercepcionTest, SoldierPerceptionSeeds) {
  const Caso casos[] = {
      {"entero", 0},           {"sin_iniciar", 0},      {"cola_cero", 0},         {"reacciones_fuera", 0},
      {"etiqueta_mala", 1},    {"etiqueta_final_mala", 1}, {"id_42", 1},          {"cola_menos_uno", 1},
      {"cola_2_31", 1},        {"sitio_menor", 1},      {"crecimiento_cero", 1},  {"lista_menos_uno", 1},
      {"diferidos_enormes", 1}, {"reacciones_menos_uno", 1}, {"cortado", 1},      {"cortado_reservado", 1},
      {"cortado_final", 1}};
  for (const Caso& c : casos) Comprueba<CPercepcion>("percepcion", c);
}

}  // namespace

}  // namespace VELTA_UNICO
