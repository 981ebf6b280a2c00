// A patrol saved inside a world section (the seeds of tests/fuzz/corpus/seccion_mund, written
// apart from the game's writer): the whole one loads as the world's entity with its member and
// saves back byte for byte; the broken ones are refused naming what is wrong and leave nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Mundo/GrabaCargaMundoPrueba.h"
#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;
using namespace grabacarga_prueba;
namespace fs = std::filesystem;

std::vector<uint8_t> Semilla(const std::string& nombre) {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/seccion_mund/" + nombre + ".bin",
                   std::ios::binary);
  std::vector<uint8_t> d(std::istreambuf_iterator<char>(in), {});
  EXPECT_FALSE(d.empty()) << nombre;
  return d;
}

// The world's environment with real units and the real patrol among the entity classes.
struct ConPatrullas {
  EntornoMundo entorno;
  test_support::ScopedValue<IBicho* (*)()> crea{g_ServiciosMundo.fnCreaBicho,
                                                [] { return static_cast<IBicho*>(new CBicho); }};
  TEntradaRegistro<Ente> filas[2] = {g_FilasEntesFalsos[0],
                                     {"EntePatrulla", [] { return static_cast<Ente*>(new EntePatrulla); }}};
  ConPatrullas() { g_RegistroEntes.SetFilas(filas); }
};

TEST(SeccionPatrulla, AWholePatrolLoadsAsTheWorldsEntityAndSavesBack) {
  ConPatrullas c;
  const std::vector<uint8_t> bytes = Semilla("patrulla");
  MundoPublicado m;
  MundoActual referencias;
  ScopedMundoGrabacarga publicado{referencias};
  StreamMemoria s;
  s.datos = bytes;
  test_support::LogCapture log;
  ASSERT_EQ(m.mundo.GrabaCarga(false, &s), 0) << log.text;
  EXPECT_EQ(s.DameRestantes(), 0u);
  auto* p = dynamic_cast<EntePatrulla*>(m.mundo.GetEnte("PATRULLA", false));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetEstado(), EP_PATRULLANDO_TRIGGER);
  EXPECT_EQ(p->GetCapacidad(), 9u);
  ASSERT_EQ(p->GetCantBichos(), 1u);
  EXPECT_EQ(p->GetMiembro(0), m.mundo.GetBicho("SOLDADO")) << "its member is the world's unit";
  EXPECT_EQ(p->GetDetenido(0), p->GetMiembro(0)) << "a unit without a patrol soldier's behaviour is held as a prisoner";
  EXPECT_EQ(Graba(m.mundo), bytes);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The patrol's two tags are read and not compared: other words there load the same patrol.
TEST(SeccionPatrulla, ThePatrolsTagsAreReadNotCompared) {
  ConPatrullas c;
  MundoPublicado m;
  MundoActual referencias;
  ScopedMundoGrabacarga publicado{referencias};
  StreamMemoria s;
  s.datos = Semilla("patrulla_etiquetas_cambiadas");
  test_support::LogCapture log;
  ASSERT_EQ(m.mundo.GrabaCarga(false, &s), 0) << log.text;
  auto* p = dynamic_cast<EntePatrulla*>(m.mundo.GetEnte("PATRULLA", false));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetCantBichos(), 1u);
  EXPECT_EQ(Graba(m.mundo), Semilla("patrulla")) << "saved with its own tags";
}

TEST(SeccionPatrulla, BrokenPatrolsAreRefusedNamingWhatIsWrong) {
  const struct {
    const char* szSemilla;
    const char* szLinea;
  } casos[] = {
      {"patrulla_clase_desconocida", "clase de ente desconocida 'EntePatrullera' (PATRULLA)"},
      {"patrulla_sin_registro", "registros de entes (no casan con los nombres)"},
      {"patrulla_nombres_de_mas", "nombres de entes (mas que la tabla de carga)"},
      {"patrulla_estado_74", "EntePatrulla PATRULLA: registro guardado invalido (estado)"},
      {"patrulla_columnas_17", "EntePatrulla PATRULLA: registro guardado invalido (columnas)"},
      {"patrulla_capacidad_514", "EntePatrulla PATRULLA: registro guardado invalido (capacidad)"},
      {"patrulla_miembros_sobre_capacidad", "registro guardado invalido (miembros por encima de la capacidad)"},
      {"patrulla_eventos_7fffffff", "EntePatrulla PATRULLA: registro guardado invalido (eventos de ruta)"},
      {"patrulla_sin_miembros", "EntePatrulla PATRULLA: registro guardado invalido (miembros sin lista)"},
      // Without a tag the fields after it are read one word off.
      {"patrulla_sin_etiqueta", "EntePatrulla PATRULLA: no se ha podido cargar"},
      {"patrulla_sin_etiqueta_final", "la carga del mundo ha fallado"},
  };
  std::vector<std::pair<std::string, std::string>> semillas;
  for (const auto& k : casos) semillas.emplace_back(k.szSemilla, k.szLinea);
  // A cut record reads on into the rest of the section, which then fails somewhere.
  std::vector<std::string> cortadas;
  for (const auto& f : fs::directory_iterator(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/seccion_mund"))
    if (f.path().stem().string().rfind("patrulla_cortada_", 0) == 0) cortadas.push_back(f.path().stem().string());
  std::sort(cortadas.begin(), cortadas.end());
  EXPECT_GE(cortadas.size(), 6u);
  for (const std::string& n : cortadas) semillas.emplace_back(n, "la carga del mundo ha fallado");
  ConPatrullas c;
  const int iVivos = Estado::s_iVivos;
  for (const auto& [sSemilla, sLinea] : semillas) {
    SCOPED_TRACE(sSemilla);
    test_support::LogCapture log;
    {
      MundoPublicado m;
      MundoActual referencias;
      ScopedMundoGrabacarga publicado{referencias};
      StreamMemoria s;
      s.datos = Semilla(sSemilla);
      EXPECT_NE(m.mundo.GrabaCarga(false, &s), 0);
      EXPECT_EQ(m.mundo.m_bInicializado, 0);
    }
    EXPECT_TRUE(log.contains(sLinea)) << log.text;
    EXPECT_EQ(Estado::s_iVivos, iVivos);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
