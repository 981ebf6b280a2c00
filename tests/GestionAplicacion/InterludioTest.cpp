// Interludes frame by frame: the tick script's steps run in the frame after their tick, the end
// comes with the last step, steps out of order never end, and broken files are refused. The
// character is the sample's box figure; the library a one-graphic fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "EntornoBriefingFalso.h"
#include "EntornoGestor.h"
#include "GestionAplicacion/Briefing/Interludio.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace {

std::string Bytes(const std::string& hex) {
  std::ifstream in(hex);
  std::string bytes;
  for (std::string linea; std::getline(in, linea);) {
    std::istringstream s(linea.substr(0, linea.find('#')));
    for (std::string t; s >> t;) bytes.push_back(char(std::stoul(t, nullptr, 16)));
  }
  return bytes;
}

class InterludioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    entorno.ficheros.Init(dir.root().c_str());
    dir.write("DATA/INTERLUDIOS/PUNTO.GRL", Bytes(std::string(VELTA_FIXTURE_DIR) + "/grl/punto.grl.hex"));
    std::ifstream abi(std::string(VELTA_RUN_DIR) + "/DATA/ANIMS/ABI/COMANDO.ABI", std::ios::binary);
    dir.write("DATA/ANIMS/ABI/COMANDO.ABI", std::string(std::istreambuf_iterator<char>(abi), {}));
    cache.Init("DATA\\ANIMS\\TABLAS\\", "DATA\\ANIMS\\ABI\\");
    falso.cache = &cache;
  }
  void TearDown() override {
    interludio.Libera();
    cache.Libera();
  }
  // An interlude with that window, characters and script.
  void Escribe(const std::string& script, const std::string& personajes = kPersonajes,
               const std::string& ventana = ".ANCHO 40 .ALTO 30 .BITMAP_FONDO Punto") {
    dir.write("DATA/INTERLUDIOS/I.INT", "[ .GRL_LIB PUNTO.GRL .VENTANA [ " + ventana + " ] .ELEMENTOS [ .PERSONAJES ( " +
                                            personajes + " ) ] .SCRIPT ( " + script + " ) ]");
  }
  static std::string Paso(int tick, const std::string& quien, const std::string& secuencia, bool loop = false) {
    return "( " + std::to_string(tick) + " LanzaSecuencia [ .PERSONAJE " + quien + " .SECUENCIA " + secuencia +
           (loop ? " .LOOP 1" : "") + " ] ) ";
  }
  static constexpr const char* kPersonajes =
      "[ .TOKEN UNO .ABI COMANDO.ABI .POS_BASE ( 5 6 ) .ANGULO 90 ] [ .TOKEN DOS .ABI COMANDO.ABI .ANGULO 0 ]";

  EntornoGestor entorno;
  test_support::ScratchDir dir;
  EntornoBriefingFalso falso;
  GEAnimCache cache;
  CInterludio interludio;
};

TEST_F(InterludioFixture, StepsRunInTheFrameAfterTheirTickAndTheLastEndsIt) {
  Escribe(Paso(0, "UNO", "Parado", true) + Paso(10, "DOS", "Andar") + Paso(10, "UNO", "Andar") +
          Paso(25, "DOS", "Parado"));
  ASSERT_EQ(interludio.Arranca("I.INT", TVectorI2{100, 50}, false), 0);
  ASSERT_EQ(interludio.m_listaPersonajes.size(), 2u);
  EXPECT_EQ(interludio.m_listaPersonajes[0]->m_uAngulo, 0x40000000u);
  EXPECT_EQ(interludio.m_listaPersonajes[0]->m_vPosBase.y, 6.0f);
  std::vector<std::pair<int, std::string>> pasos;
  int fin = 0;
  for (int f = 1; f <= 40 && !fin; ++f) {
    test_support::LogCapture log;
    if (interludio.Run()) fin = f;
    const std::string prefijo = "INF: Interludio I.INT: ";
    for (size_t p = log.text.find(prefijo); p != std::string::npos; p = log.text.find(prefijo, p + 1))
      pasos.emplace_back(f, log.text.substr(p + prefijo.size(), log.text.find('\n', p) - p - prefijo.size()));
  }
  const std::vector<std::pair<int, std::string>> esperado = {
      {1, "UNO empieza Parado"}, {11, "DOS empieza Andar"}, {11, "UNO empieza Andar"}, {26, "DOS empieza Parado"}};
  EXPECT_EQ(pasos, esperado);
  EXPECT_EQ(fin, 26);
  EXPECT_FALSE(interludio.m_listaPersonajes[1]->m_bLoop);
}

TEST_F(InterludioFixture, StepsOutOfOrderNeverEnd) {
  Escribe(Paso(10, "UNO", "Andar") + Paso(5, "DOS", "Andar"));
  ASSERT_EQ(interludio.Arranca("I.INT", TVectorI2{0, 0}, false), 0);
  for (int f = 1; f <= 60; ++f) EXPECT_FALSE(interludio.Run()) << f;
  EXPECT_EQ(interludio.m_script.m_listaPendientes.size(), 1u);
}

TEST_F(InterludioFixture, TheWindowDrawsItsBackgroundAndTheFillBlacksOutTheRest) {
  Escribe(Paso(0, "UNO", "Parado"), kPersonajes, ".ANCHO 40 .ALTO 30");
  ASSERT_EQ(interludio.Arranca("I.INT", TVectorI2{100, 50}, true), 0);
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  sup.llena(0x1234);
  interludio.Draw(ctx);
  EXPECT_EQ(sup.at(10, 10), 0) << "filled outside";
  EXPECT_EQ(sup.at(120, 60), 0) << "no background: a black window";
  ASSERT_EQ(interludio.Arranca("I.INT", TVectorI2{100, 50}, false), 0);
  sup.llena(0x1234);
  interludio.Draw(ctx);
  EXPECT_EQ(sup.at(10, 10), 0x1234) << "the game stays visible around the window";
}

TEST_F(InterludioFixture, BrokenFilesAreRefused) {
  const std::string uno = Paso(0, "UNO", "Parado");
  struct Caso {
    std::string script, personajes, ventana, log;
  } casos[] = {
      {uno, kPersonajes, ".ANCHO 0 .ALTO 30", "VENTANA sin ANCHO o ALTO"},
      {uno, kPersonajes, ".ANCHO 4 .ALTO 3 .BITMAP_FONDO Falta", "BITMAP_FONDO no esta en la libreria"},
      {uno, "", ".ANCHO 4 .ALTO 3", "no hay PERSONAJES"},
      {Paso(0, "TRES", "Parado"), kPersonajes, ".ANCHO 4 .ALTO 3", "un paso sin PERSONAJE conocido o sin SECUENCIA"},
      {"( 0 lanzasecuencia [ .PERSONAJE UNO .SECUENCIA A ] )", kPersonajes, ".ANCHO 4 .ALTO 3",
       "un paso con una accion desconocida"},
      {uno, "[ .TOKEN UNO .ABI NOHAY.ABI .ANGULO 0 ]", ".ANCHO 4 .ALTO 3",
       "ERR: Interludio I.INT: no se pudo crear la animaci\xF3n NOHAY.ABI del personaje UNO\n"},
  };
  for (const Caso& c : casos) {
    Escribe(c.script, c.personajes, c.ventana);
    test_support::LogCapture log;
    EXPECT_EQ(interludio.Arranca("I.INT", TVectorI2{0, 0}, false), 1) << c.log;
    EXPECT_TRUE(log.contains(c.log)) << log.text;
    EXPECT_FALSE(interludio.m_bInit);
    EXPECT_TRUE(interludio.m_listaPersonajes.empty());
    EXPECT_TRUE(interludio.Run()) << "nothing loaded has nothing left";
  }
  EXPECT_EQ(interludio.Arranca("NOHAY.INT", TVectorI2{0, 0}, false), 1);
}

}  // namespace
