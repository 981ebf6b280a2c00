// The sound-ring painter on a synthetic ONDAS.GRL, and goldens of the polygon, marker and ring
// visuals.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "DatosPrueba.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/PintorOndas.h"
#include "EngineGrafico/ServiciosEfectos.h"
#include "EngineGrafico/VisualesMarca.h"
#include "Support/GlobalScope.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// 19 frames "ONDA_%02dD" of w x h (frame 5 of w5 x h when w5 is given); frame k has strength
// `fuerza(k, x, y)` (a palette index).
template <class F>
std::string Ondas(int w0, int h, F fuerza, int w5 = -1) {
  std::string s = "palette Ondas\n";
  for (int i = 0; i < 256; ++i) s += std::to_string(i) + " 0 0\n";
  s += "end\n";
  for (int k = 0; k < 19; ++k) {
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "ONDA_%02dD", k);
    s += std::string("graphic ") + nombre + " Ondas 0 0\n";
    const int w = k == 5 && w5 > 0 ? w5 : w0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int d = fuerza(k, x, y);
        s += (d ? std::to_string(d) : std::string(".")) + (x + 1 < w ? " " : "\n");
      }
    }
    s += "end\n";
  }
  return s;
}

// A ring band: strength where the distance from the centre (7, 7), counted as 14 - x - y, is near
// the frame's radius k/3; strengths small enough for an 8 x 8 quarter (at most 2 pixels away).
int Banda(int k, int x, int y) {
  const int r = 14 - (x + y) - k / 3;
  return r >= 0 && r < 4 ? 8 + 4 * r : 0;
}

struct Pintor {
  RaizPrueba raiz;
  GELibreriaGrafica lib;
  SoundWavePainter p;
  template <class F>
  Pintor(int w, int h, F f) {
    EXPECT_TRUE(raiz.construye("grl build", Ondas(w, h, f), "ONDAS.GRL"));
    EXPECT_EQ(lib.Carga("ONDAS.GRL"), 0);
    EXPECT_EQ(p.Load(&lib), 0);
    p.BuildMaps();
  }
};

TEST(PintorOndas, MapsPointAwayFromTheCentreAndClampToTheQuarter) {
  Pintor t(64, 64, [](int k, int x, int y) { return k == 0 && x == 0 && y == 0 ? 255 : (k == 0 && x == 63 && y == 0 ? 8 : 0); });
  ASSERT_TRUE(t.p.IsLoaded());
  EXPECT_EQ(t.p.GetAncho(), 64u);
  // (0, 0) at strength 255: dx = floor(-63 / 512 * 255) = -32, clamped to u = 0 (and v = 0).
  EXPECT_EQ(t.p.GetMapa(0, 0), 0);
  // (63, 0) at strength 8: dx = 0, dy = floor(8 * -63 / 512) = -1, clamped to row 0.
  EXPECT_EQ(t.p.GetMapa(0, 63), 63);
  EXPECT_EQ(t.p.GetMapa(0, 1), 0);  // no strength, no ring
  // The quadrant tables: top-right mirrors the column, bottom-left the row; entry 0 reads pixel 0.
  EXPECT_EQ(t.p.GetCuadrante(1, 0), 0);
  EXPECT_EQ(t.p.GetCuadrante(1, 1), 128 - 2);
  EXPECT_EQ(t.p.GetCuadrante(2, 64 + 1), (128 - 1 - 1) * 128 + 1);
}

TEST(PintorOndas, LoadRefusals) {
  test_support::LogCapture log;
  SoundWavePainter p;
  EXPECT_EQ(p.Load(nullptr), 1);
  EXPECT_TRUE(log.contains("ERR: No se ha encontrado ONDAS.GRL para el pintado de sonidos\n"));
  {
    test_support::ScopedValue<TServiciosEfectos> guarda{g_ServiciosEfectos, TServiciosEfectos{}};
    EXPECT_EQ(p.Load(), 1);  // no animation libraries yet
  }
  EXPECT_FALSE(p.IsLoaded());
  p.BuildMaps();
  RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("grl build", Ondas(8, 8, Banda, 9), "A.GRL"));  // frame 5 is wider
  GELibreriaGrafica lib;
  ASSERT_EQ(lib.Carga("A.GRL"), 0);
  EXPECT_EQ(p.Load(&lib), 1);
  ASSERT_TRUE(raiz.construye("grl build", Ondas(200, 100, [](int, int, int) { return 0; }), "B.GRL"));
  GELibreriaGrafica grande;
  ASSERT_EQ(grande.Carga("B.GRL"), 0);
  EXPECT_EQ(p.Load(&grande), 1);  // 4 * 200 * 100 does not fit 16-bit indices
}

TEST(PintorOndas, PaintClampsTheFrameAndLeavesNoStrengthTransparent) {
  Pintor t(8, 8, Banda);
  SuperficiePrueba sup(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) sup.at(x, y) = uint16_t(0x1000 + x * 40 + y);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  t.p.Paint(&ctx, 20, 20, 18, 1.0f);
  const GEBitmap* b = t.p.Output();
  const std::vector<uint8_t> r18(b->m_pPixeles, b->m_pPixeles + 16 * 16 * 2);
  t.p.Paint(&ctx, 20, 20, 25, 1.0f);
  EXPECT_EQ(std::memcmp(r18.data(), b->m_pPixeles, r18.size()), 0);
  const auto* px = reinterpret_cast<const uint16_t*>(b->m_pPixeles);
  // (0, 0) of the quarter has no strength in frame 18: 0 in all four corners.
  for (int i : {0, 15, 15 * 16, 16 * 16 - 1}) EXPECT_EQ(px[i], 0);
  int anillo = 0;
  for (int i = 0; i < 256; ++i) anillo += px[i] != 0;
  EXPECT_GT(anillo, 40);
}

char Letra(uint16_t p, std::map<uint16_t, char>& vistos) {
  const auto it = vistos.find(p);
  if (it != vistos.end()) return it->second;
  static const char* letras = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const char c = vistos.size() < 62 ? letras[vistos.size()] : '?';
  vistos[p] = c;
  return c;
}

std::string Golden(const std::string& nombre, const std::string& actual) {
  const std::string ruta = std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/efectos/" + nombre;
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(ruta) << actual;
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Lienzo {
  SuperficiePrueba sup{48, 40};
  GEContextoGrafico ctx;
  Lienzo() {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 48; ++x) sup.at(x, y) = ((x / 4 + y / 4) & 1) ? 0x4208 : 0x8410;
    ctx.Init(&sup.s);
  }
  std::string Rejilla() {
    std::map<uint16_t, char> vistos;
    std::string s;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 48; ++x) s += Letra(sup.at(x, y), vistos);
      s += '\n';
    }
    return s;
  }
};

// The visual protocol for one view: prepare, finish the preparation, draw.
void Dibuja(GEVisual& v, Lienzo& l, const TVector3& pos, float zoom, float ox = -8, float oy = -30) {
  GECamara cam;
  cam.Init(0, 0x30000000u, TVector3{0, 0, 0});
  const TRegistroVisor visor{0, 0x30000000u, &cam};
  const TRegistroEscala esc{0, 1, 1};
  const TParametrosVista vista{ox, oy, zoom};
  ASSERT_TRUE(v.Prepara(0, visor, pos, 0, esc));
  v.PreparaDibujo(&l.ctx, 0, visor, vista, 0, false);
  v.Dibuja(&l.ctx, 0, visor, vista, nullptr);
}

TEST(VisualesMarca, PolygonQuadrilateralMarkerAndRingMatchTheirGoldens) {
  std::string s;
  {
    Lienzo l;
    const TVector3 tri[3] = {{0, 0, 0}, {20, 0, 0}, {10, 15, 0}};
    GEVisualPoligono p;
    ASSERT_EQ(p.Init(tri, 3, 0xF800, 1), 0);
    Dibuja(p, l, {2, 2, 0}, 1.0f);
    const float q[12] = {0, 0, 0, 0, 12, 0, 12, 12, 0, 12, 0, 0};  // either winding is drawn
    GEVisualCuadrilatero c;
    ASSERT_EQ(c.Init(q, 0x07E0, 3), 0);
    Dibuja(c, l, {14, -14, 0}, 1.0f);
    s += "polygon (red) and quadrilateral (green, blended)\n" + l.Rejilla();
  }
  {
    Lienzo l;
    RaizPrueba raiz;
    ASSERT_TRUE(raiz.construye("grl build", "palette P\n0 0 0\n255 255 0\nend\ngraphic M P 2 4\n. 1 1 1 .\n1 1 1 1 1\n. 1 1 1 .\n. . 1 . .\n. . 1 . .\nend\n", "M.GRL"));
    GELibreriaGrafica lib;
    ASSERT_EQ(lib.Carga("M.GRL"), 0);
    lib.CalculaPaletas(g_FormatoPixel565);
    GEVisualMarca m;
    ASSERT_EQ(m.Init(lib.GetGrafico("M")), 0);
    Dibuja(m, l, {10, -10, 0}, 1.0f);
    Dibuja(m, l, {30, -10, 0}, 2.0f);  // the same pixel size at zoom 2
    s += "marker at zoom 1 and 2\n" + l.Rejilla();
  }
  {
    Lienzo l;
    Pintor t(8, 8, Banda);
    static SoundWavePainter* s_pPintor;
    s_pPintor = &t.p;
    test_support::ScopedValue<TServiciosEfectos> guarda{g_ServiciosEfectos, TServiciosEfectos{}};
    g_ServiciosEfectos.fnPintorOndas = [] { return s_pPintor; };
    GEVisualOnda o;
    ASSERT_EQ(o.Init(12), 0);
    EXPECT_EQ(o.GetAncho(), 24);
    o.m_iFrame = 4;
    Dibuja(o, l, {16, -20, 0}, 1.0f, -8, -2);  // centred in the canvas
    s += "ring of radius 12, frame 4\n" + l.Rejilla();
    EXPECT_EQ(o.Init(0), 1);
  }
  EXPECT_EQ(s, Golden("visuales_marca.txt", s));
}

TEST(VisualesMarca, DegeneratePolygonsAndZoomJumps) {
  Lienzo l;
  const std::string antes = l.Rejilla();
  const TVector3 linea[3] = {{0, 0, 0}, {0.2f, 0, 0}, {0.4f, 0, 0}};  // one screen point
  GEVisualPoligono p;
  ASSERT_EQ(p.Init(linea, 3, 0xF800, 1), 0);
  Dibuja(p, l, {2, 2, 0}, 1.0f);
  EXPECT_EQ(l.Rejilla(), antes);
  Pintor t(8, 8, Banda);
  static SoundWavePainter* s_pPintor;
  s_pPintor = &t.p;
  test_support::ScopedValue<TServiciosEfectos> guarda{g_ServiciosEfectos, TServiciosEfectos{}};
  g_ServiciosEfectos.fnPintorOndas = [] { return s_pPintor; };
  GEVisualOnda o;
  ASSERT_EQ(o.Init(12), 0);
  Dibuja(o, l, {16, -20, 0}, 2.0f, 4, 8);  // 2 x 1.5 jumps from the last scale 1.5: skipped
  EXPECT_EQ(l.Rejilla(), antes);
  Dibuja(o, l, {16, -20, 0}, 2.0f, 4, 8);
  EXPECT_NE(l.Rejilla(), antes);
}

}  // namespace

}  // namespace VELTA_UNICO
