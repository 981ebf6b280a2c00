// The world and the crowd parameter tables: its initialisation reads the sample's crowd file (or
// the one PARAMETRICA_CHUSMA names) without failing when that file is missing or refused, its
// release frees the tables, and its saved section carries them and the global vision groups
// between the smell trails and the grenade launcher.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GrabaCargaMundoPrueba.h"
#include "Juego/Armas/ParametricaChusma.h"
#include "Juego/Mundo/Mundo.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

using namespace mundo_prueba;
using namespace grabacarga_prueba;

namespace {

// The world reads and frees the program's tables as the game's wiring has it.
struct ConTablasChusma {
  test_support::ScopedValue<int32_t (*)(const CMsb*)> lee{g_ServiciosMundo.fnLeeParametrosChusma, CargaParametricaChusma};
  test_support::ScopedValue<void (*)()> libera{g_ServiciosMundo.fnLiberaParametrosChusma, LiberaParametricaChusma};
  ConTablasChusma() { LiberaParametricaChusma(); }
  ~ConTablasChusma() { LiberaParametricaChusma(); }
};

constexpr const char* kNoEncuentro = "ERR: ERROR EN CMUNDO::INIT NO ENCUENTRO EL FICHERO: ";
constexpr const char* kCargando = "ERR: ERROR EN CMUNDO::INIT CARGANDO PARAMETROS CHUSMA DESDE EL FICHERO: ";

size_t Busca(const std::vector<uint8_t>& d, const char* sz, size_t desde = 0) {
  for (size_t i = desde; i + std::strlen(sz) <= d.size(); ++i)
    if (std::memcmp(d.data() + i, sz, std::strlen(sz)) == 0) return i;
  return std::string::npos;
}

TEST(MundoParametricaChusma, ElInitLeeElFicheroDeLaMuestraYLaLiberacionLoSuelta) {
  EntornoMundo entorno;
  ConTablasChusma tablas;
  test_support::LogCapture log;
  {
    MundoCargable a;
    ASSERT_TRUE(a.Inicia());
    EXPECT_FALSE(log.contains("ERROR EN CMUNDO::INIT")) << log.text;
    ASSERT_TRUE(ParametricaChusmaValida());
    const TTipoChusma* c = BuscaTipoChusma("MILICIANO");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->pVista, nullptr);
    EXPECT_NE(c->pArma, nullptr);
    EXPECT_EQ(BuscaTipoChusma("ALDEANO")->pArma, nullptr);
    // A second world started without releasing the first finds the tables loaded: logged, not failed.
    MundoCargable b;
    EXPECT_TRUE(b.Inicia());
    EXPECT_TRUE(log.contains(std::string(kCargando) + "DATA\\PARAMETRICA\\CHUSMA.DAT\n")) << log.text;
    b.m.mundo.Libera();
    EXPECT_FALSE(ParametricaChusmaValida());
  }
  EXPECT_EQ(GetNumTiposChusma(), 0);
}

TEST(MundoParametricaChusma, UnFicheroQueNoEstaSeAvisaYElMundoSigue) {
  EntornoMundo entorno;
  ConTablasChusma tablas;
  std::string texto = Fixture("MUNDO_PRUEBA.MSB");
  const size_t i = texto.find("\n[");
  ASSERT_NE(i, std::string::npos);
  texto.insert(i + 2, " .PARAMETRICA_CHUSMA NO_ESTA.DAT ");
  MundoPublicado m;
  Documento doc{texto};
  test_support::LogCapture log;
  ASSERT_EQ(m.mundo.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0);
  EXPECT_TRUE(log.contains(std::string(kNoEncuentro) + "DATA\\PARAMETRICA\\NO_ESTA.DAT\n")) << log.text;
  EXPECT_FALSE(ParametricaChusmaValida());
  EXPECT_EQ(BuscaTipoChusma("MILICIANO"), nullptr);
}

TEST(MundoParametricaChusma, LaSeccionLasGuardaTrasLosRastrosYVuelvenIguales) {
  EntornoMundo entorno;
  ConTablasChusma tablas;
  std::vector<uint8_t> bytes;
  {
    MundoCargable a;
    ASSERT_TRUE(a.Inicia());
    ASSERT_TRUE(ParametricaChusmaValida());
    bytes = Graba(a.m.mundo);
  }
  EXPECT_FALSE(ParametricaChusmaValida()) << "the world's release frees them";
  // Item 35 near the end: "PRCH", loaded and valid, then "VCHC".
  const size_t iPrch = Busca(bytes, "PRCH");
  ASSERT_NE(iPrch, std::string::npos);
  EXPECT_EQ(bytes[iPrch + 4], 1);
  EXPECT_EQ(bytes[iPrch + 5], 1);
  EXPECT_NE(Busca(bytes, "MILICIANO", iPrch), std::string::npos);
  const size_t iVchc = Busca(bytes, "VCHC", iPrch);
  ASSERT_NE(iVchc, std::string::npos);
  EXPECT_EQ(Busca(bytes, "VCHC", iVchc + 4), iVchc + 9) << "no groups";
  {
    MundoCargable b;
    ASSERT_EQ(b.Carga(bytes), 0);
    ASSERT_TRUE(ParametricaChusmaValida());
    EXPECT_NE(BuscaTipoChusma("MILICIANO")->pArma, nullptr);
    EXPECT_EQ(Graba(b.m.mundo), bytes);
  }
  // A block cut inside the tables fails the world's load and leaves no tables.
  const CasoRoto casos[] = {
      {"tablas con cuenta enorme", [iPrch](std::vector<uint8_t>& d) { PonU32(d, iPrch + 6, 0x7FFFFFFF); },
       "falla tablas de tipos (PRCH)"},
      {"grupos sin su etiqueta", [iVchc](std::vector<uint8_t>& d) { d[iVchc + 9] = 'X'; }, "falla vista global (VCHC)"},
  };
  CompruebaCargasRotas(bytes, casos);
  EXPECT_FALSE(ParametricaChusmaValida());
}

}  // namespace

}  // namespace VELTA_UNICO
