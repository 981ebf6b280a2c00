// Interludes frame by frame: the tick script's steps run in the frame after their tick, the end
// comes with the last step, steps out of order never end, broken files are refused, and the
// characters are drawn into the window where POS_BASE and ANGULO put them, in the pose of the
// moment. The characters are the sample's box figure and a one-box model written here; the
// library a one-graphic fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

namespace VELTA_UNICO {

namespace {

// A red bar 12 long, 4 deep and 6 high lying from its bone along +x, so that a turn shows in the
// frame; "Gira" turns it a quarter about the vertical over ten frames.
constexpr const char* kBarra = R"(
version 1040
material 4 4 name Rojo color 0 200 0 0 fill 0
bone Base -1 0 0 0
object Barra
box Base 0   0 -2 0   12 2 6
track T0
frame 0  0 0 0 rot z 0
frame 10 0 0 0 rot z 90
sequence Gira 11
assign Base T0
)";

// Bounds of the pixels that differ from `fondo` inside the rectangle, or nothing when none do.
struct Caja {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool vacia() const { return x1 < 0; }
  int ancho() const { return x1 - x0 + 1; }
};
Caja Pintados(prueba::SuperficiePrueba& sup, uint16_t fondo, const TRect& r) {
  Caja c;
  for (int y = r.y; y < r.y + r.alto; ++y)
    for (int x = r.x; x < r.x + r.ancho; ++x)
      if (sup.at(uint32_t(x), uint32_t(y)) != fondo)
        c.x0 = std::min(c.x0, x), c.y0 = std::min(c.y0, y), c.x1 = std::max(c.x1, x), c.y1 = std::max(c.y1, y);
  return c;
}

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

// The window at (100, 50), 60 x 40, black; the game's frame 0x1234 around it.
class InterludioDibujo : public InterludioFixture {
 protected:
  void SetUp() override {
    InterludioFixture::SetUp();
    dir.write("DATA/ANIMS/ABI/barra.txt", kBarra);
    const std::string cmd =
        "cd '" + (dir / "DATA/ANIMS/ABI").string() + "' && '" + VELTA_TOOL + "' abi barra.txt BARRA.ABI > abi.log 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << dir.read("DATA/ANIMS/ABI/abi.log");
    ctx.Init(&sup.s);
  }
  // The bar at that placement and turn, after the interlude's first frame (the pose of frame 0).
  void Arranca(float x, float y, int angulo) {
    Escribe(Paso(0, "BARRA", "Gira"),
            "[ .TOKEN BARRA .ABI BARRA.ABI .POS_BASE ( " + std::to_string(x) + " " + std::to_string(y) +
                " ) .ANGULO " + std::to_string(angulo) + " ]",
            ".ANCHO 60 .ALTO 40");
    ASSERT_EQ(interludio.Arranca("I.INT", TVectorI2{100, 50}, false), 0);
    interludio.Run();
  }
  // Draws over the game's frame; the bar's bounds inside the window.
  Caja Dibuja() {
    sup.llena(kJuego);
    interludio.Draw(ctx);
    return Pintados(sup, 0, kVentana);
  }
  // Pixels outside the window that are no longer the game's.
  int FueraTocados() {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const bool dentro = x >= kVentana.x && x < kVentana.x + kVentana.ancho && y >= kVentana.y &&
                            y < kVentana.y + kVentana.alto;
        n += !dentro && sup.at(uint32_t(x), uint32_t(y)) != kJuego;
      }
    return n;
  }
  static constexpr uint16_t kJuego = 0x1234;
  static constexpr TRect kVentana{100, 50, 60, 40};
  prueba::SuperficiePrueba sup{640, 480};
  GEContextoGrafico ctx;
};

// POS_BASE is the model's origin in the window (the view from the side: height goes up the
// frame) and ANGULO turns it about the vertical; the window clips it.
TEST_F(InterludioDibujo, TheCharacterIsDrawnWherePosBaseAndAnguloPutIt) {
  struct Caso {
    float x, y;
    int angulo;
    int x0, x1;  // expected columns in the frame, one pixel either way
    int y0, y1;  // expected rows
  } casos[] = {
      {20, 30, 0, 120, 131, 74, 79},   // the bar lies to the right of its origin
      {30, 35, 0, 130, 141, 79, 84},   // moved by (10, 5)
      {30, 30, 180, 118, 129, 74, 79}, // turned half round: to the left
      {30, 30, 90, 128, 131, 74, 79},  // turned a quarter: end on, four wide
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "POS_BASE " << c.x << " " << c.y << " ANGULO " << c.angulo);
    Arranca(c.x, c.y, c.angulo);
    const Caja caja = Dibuja();
    ASSERT_FALSE(caja.vacia());
    EXPECT_NEAR(caja.x0, c.x0, 1);
    EXPECT_NEAR(caja.x1, c.x1, 1);
    EXPECT_NEAR(caja.y0, c.y0, 1);
    EXPECT_NEAR(caja.y1, c.y1, 1);
    EXPECT_EQ(FueraTocados(), 0);
  }
  // Half out over the window's right edge: the rest is cut off, nothing leaks onto the game.
  Arranca(54, 20, 0);
  const Caja caja = Dibuja();
  EXPECT_EQ(caja.x1, kVentana.x + kVentana.ancho - 1);
  EXPECT_EQ(FueraTocados(), 0);
}

// The frame shows the pose of the moment, not the first one drawn.
TEST_F(InterludioDibujo, TheDrawnPoseFollowsTheAnimation) {
  Arranca(30, 30, 0);
  const int antes = Dibuja().ancho();
  for (int f = 0; f < 10; ++f) interludio.Run();
  const int despues = Dibuja().ancho();
  EXPECT_GE(antes, 11);
  EXPECT_LE(despues, 6) << "a quarter turned: end on";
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

}  // namespace VELTA_UNICO
