// Magnifier lenses: sizes, clipping at a corner, the dark and red fringes, the binocular pair, the
// lens visual and a golden of the cursor lens.
#include "EngineGrafico/Lupa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Lupa_local.h"
#include "EngineGrafico/ServiciosEfectos.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

uint16_t Patron(int x, int y) {
  static const uint16_t c[4] = {0xF800, 0x07E0, 0x001F, 0xFFE0};
  return (y % 6 == 0) ? 0xFFFF : c[(x / 3) % 4];
}

struct Lienzo {
  SuperficiePrueba sup;
  GEContextoGrafico ctx;
  Lienzo(int w, int h) : sup(uint32_t(w), uint32_t(h)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) sup.at(x, y) = Patron(x, y);
    ctx.Init(&sup.s);
  }
};

TEST(Lupa, SizesAreLimitedAndMadeOdd) {
  GELupa l;
  ASSERT_EQ(l.Crea(300), 0);
  EXPECT_EQ(l.GetTam(), 255u);
  ASSERT_EQ(l.Crea(100), 0);
  EXPECT_EQ(l.GetTam(), 101u);
  EXPECT_EQ(l.GetMapa()->m_iHotX, 50);
  ASSERT_EQ(l.Crea(99), 0);
  l.CalculaMapaEsferico(1.2f, 0.8f);
  const auto* m = reinterpret_cast<const uint16_t*>(l.GetMapa()->m_pPixeles);
  EXPECT_EQ(m[0], 0);                  // outside the circle
  EXPECT_EQ(m[49 * 99 + 49], 49 * 99 + 49);  // the centre shows itself
}

TEST(Lupa, ACornerLensNeitherReadsNorWritesWhatIsCutOff) {
  Lienzo a(40, 30);
  GELupa l;
  ASSERT_EQ(l.Crea(99), 0);
  l.CalculaMapaEsferico(1.2f, 0.8f);
  l.Dibuja(&a.ctx, 0, 0, false);
  // The clipped square is the context's top-left 40 x 30 corner of the lens's bottom-right quarter;
  // its row 0 and column 0 are never written.
  for (int x = 0; x < 40; ++x) EXPECT_EQ(a.sup.at(x, 0), Patron(x, 0));
  for (int y = 0; y < 30; ++y) EXPECT_EQ(a.sup.at(0, y), Patron(0, y));
  int cambiados = 0;
  for (int y = 1; y < 30; ++y)
    for (int x = 1; x < 40; ++x) cambiados += a.sup.at(x, y) != Patron(x, y);
  EXPECT_GT(cambiados, 100);
}

TEST(Lupa, TheRimAveragesInBlackOrRed) {
  SuperficiePrueba blanco(120, 120);
  blanco.llena(0xFFFF);
  GEContextoGrafico ctx;
  ctx.Init(&blanco.s);
  GELupa l;
  ASSERT_EQ(l.Crea(99), 0);
  l.CalculaMapaEsferico(1.2f, 0.8f);
  l.Dibuja(&ctx, 60, 60, false);
  EXPECT_EQ(blanco.at(60, 60), 0xFFFF);
  EXPECT_EQ(blanco.at(60, 60 - 49), 0xFFFF);  // row 0 of the square is never written
  EXPECT_NE(blanco.at(60, 60 - 48), 0xFFFF);  // the top of the rim averages in black
  blanco.llena(0xFFFF);
  l.Dibuja(&ctx, 60, 60, true);
  // Red: each channel loses its lowest bit and is halved, red gets 7 more.
  EXPECT_EQ(blanco.at(60, 60), uint16_t(22 << 11 | 31 << 5 | 15));
}

TEST(Lupa, BinocularsAreTwoLensesTheRightOneMirrored) {
  SuperficiePrueba s1(200, 100), s2(200, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) s1.at(x, y) = s2.at(x, y) = uint16_t(y * 300);
  GEContextoGrafico c1, c2;
  c1.Init(&s1.s), c2.Init(&s2.s);
  GELupa l;
  ASSERT_EQ(l.Crea(75), 0);
  l.CalculaMapaAsimetrico(0.9f, 1.1f, 0.8f);
  l.DibujaPrismaticos(&c1, 100, 50);
  l.DibujaDirecto(&c2, 100 - 37, 50, false, false);
  // Rows are uniform, so the right lens mirrors the left one around the seam (the grab of its
  // column 0 sees the left lens's last column, which the map never reaches).
  int distintos = 0;
  for (int y = 14; y < 87; ++y)
    for (int j = 2; j < 74; ++j) distintos += s1.at(100 - 74 + j, y) != s1.at(100 + 75 - j, y);
  EXPECT_EQ(distintos, 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(s1.at(x, y), s2.at(x, y));  // the left lens is the plain one
}

// The direct draw averages whole rows at a time; the output draw filters pixel by pixel. Over
// noise, every pixel the direct draw writes (past the first row and column, inside the lens) is
// the output draw's, the red and mirrored kinds too, whole or cut by the context's edges; the
// rest is left as it was. Mirrored, the direct draw reads the capture through a mirrored map,
// unless the map names the last pixel of the first row ("esquina": an entry set so).
TEST(Lupa, TheDirectDrawIsThePixelFilterOfTheOutputDraw) {
  struct Caso {
    int x, y;
    bool rojo, espejo, esquina = false;
  } casos[] = {{60, 50, false, false}, {60, 50, true, false}, {60, 50, false, true},
               {10, 8, false, false},  {112, 95, true, false}, {60, 50, true, true},
               {60, 50, false, true, true}, {61, 50, true, true, true}};
  for (const bool esferica : {true, false}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " rojo " << c.rojo << " espejo " << c.espejo
                                        << " esquina " << c.esquina << " esferica " << esferica);
      SuperficiePrueba s(120, 100);
      uint32_t semilla = 12345;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) s.at(x, y) = uint16_t((semilla = semilla * 1103515245u + 12345u) >> 16);
      std::vector<uint16_t> antes;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) antes.push_back(s.at(x, y));
      GEContextoGrafico ctx;
      ctx.Init(&s.s);
      GELupa l;
      ASSERT_EQ(l.Crea(esferica ? 99 : 75), 0);
      if (esferica)
        l.CalculaMapaEsferico(1.2f, 0.8f);
      else
        l.CalculaMapaAsimetrico(0.9f, 1.1f, 0.8f);
      {
        const GEBitmap& m = *l.GetMapa();
        const int w = int(l.GetTam());
        // The lenses' own maps never name that pixel: their mirrored draws take the mirrored map.
        const auto* e = reinterpret_cast<const uint16_t*>(m.m_pPixeles);
        ASSERT_EQ(std::count(e, e + w * w, uint16_t(w - 1)), 0);
        auto* centro = reinterpret_cast<uint16_t*>(m.m_pPixeles + m.m_pFilas[w / 2]) + w / 2;
        if (c.esquina) centro[0] = centro[1] = uint16_t(w - 1);
      }
      l.DibujaSalida(&ctx, c.x, c.y, c.rojo, c.espejo);
      l.DibujaDirecto(&ctx, c.x, c.y, c.rojo, c.espejo);
      const GEBitmap& salida = *l.GetSalida();
      const GEBitmap& mapa = *l.GetMapa();
      const auto fila = [](const GEBitmap& b, int r) {
        return reinterpret_cast<const uint16_t*>(b.m_pPixeles + b.m_pFilas[r]);
      };
      const int w = int(l.GetTam()), m = w / 2;
      const int x0 = std::max(c.x - m, 0), y0 = std::max(c.y - m, 0);
      const int x1 = std::min(c.x - m + w, 120), y1 = std::min(c.y - m + w, 100);
      const int sx = x0 - (c.x - m), sy = y0 - (c.y - m), n = x1 - x0;
      int escritos = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
          const bool dentro = x > x0 && x < x1 && y > y0 && y < y1;
          // The map column that writes surface column x (mirrored: counted from the right).
          const int j = c.espejo ? n - (x - x0) : x - x0;
          const bool escrito = dentro && fila(mapa, sy + y - y0)[sx + j] != 0;
          const uint16_t esperado = escrito ? fila(salida, sy + y - y0)[sx + x - x0] : antes[size_t(y * 120 + x)];
          escritos += escrito;
          ASSERT_EQ(s.at(x, y), esperado) << x << "," << y;
        }
      EXPECT_GT(escritos, 1000);
    }
  }
}

// A mirrored lens drawn whole reads its capture through a mirrored map, unreversed; a later draw
// cut by the context's edges reads what the cut leaves of the buffer as the reversed capture left
// it. One lens is kept on the reversing path by a map entry that no written pixel reads (the
// last pixel of the first row, outside the round lens); over a run of whole and cut draws of
// every kind both surfaces stay alike.
TEST(Lupa, MirroredDrawsLeaveTheBufferAsTheReversedCaptureDid) {
  struct Lado {
    SuperficiePrueba s{200, 160};
    GEContextoGrafico ctx;
    GELupa l;
  } lados[2];
  for (int k = 0; k < 2; ++k) {
    Lado& lado = lados[k];
    uint32_t semilla = 777;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 200; ++x) lado.s.at(x, y) = uint16_t((semilla = semilla * 1103515245u + 12345u) >> 16);
    lado.ctx.Init(&lado.s.s);
    ASSERT_EQ(lado.l.Crea(99), 0);
    lado.l.CalculaMapaEsferico(1.2f, 0.8f);
    const GEBitmap& m = *lado.l.GetMapa();
    auto* fila0 = reinterpret_cast<uint16_t*>(m.m_pPixeles + m.m_pFilas[0]);
    auto* fila1 = reinterpret_cast<uint16_t*>(m.m_pPixeles + m.m_pFilas[1]);
    ASSERT_EQ(fila0[98], 0);
    ASSERT_EQ(fila1[98], 0);
    if (k == 1) fila0[98] = 98;
  }
  struct Paso {
    int x, y;
    bool rojo, espejo, salida;
  } pasos[] = {{100, 80, false, true, false}, {20, 15, false, false, false}, {100, 80, true, true, false},
               {180, 150, false, true, false}, {100, 80, false, true, false}, {30, 140, true, false, false},
               {100, 80, false, true, false}, {20, 15, false, true, true},  {100, 80, false, false, false},
               {100, 80, false, true, false}, {190, 20, false, true, false}};
  for (const Paso& p : pasos) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << " espejo " << p.espejo << " salida " << p.salida);
    for (Lado& lado : lados) {
      if (p.salida) lado.l.DibujaSalida(&lado.ctx, p.x, p.y, p.rojo, p.espejo);
      else lado.l.DibujaDirecto(&lado.ctx, p.x, p.y, p.rojo, p.espejo);
    }
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 200; ++x) ASSERT_EQ(lados[0].s.at(x, y), lados[1].s.at(x, y)) << x << "," << y;
    if (p.salida) {
      const GEBitmap& a = *lados[0].l.GetSalida();
      const GEBitmap& b = *lados[1].l.GetSalida();
      ASSERT_TRUE(std::equal(a.m_pPixeles, a.m_pPixeles + 99 * 99 * 2, b.m_pPixeles));
    }
  }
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

TEST(Lupa, CursorLensMatchesItsGolden) {
  // The whole lens and its dark rim, with a margin of the untouched pattern around it.
  Lienzo a(107, 107);
  GELupa l;
  ASSERT_EQ(l.Crea(99), 0);
  l.CalculaMapaEsferico(1.2f, 0.8f);
  l.Dibuja(&a.ctx, 53, 53, false);
  std::map<uint16_t, char> vistos;
  std::string s;
  for (int y = 0; y < 107; ++y) {
    for (int x = 0; x < 107; ++x) s += Letra(a.sup.at(x, y), vistos);
    s += '\n';
  }
  EXPECT_EQ(s, Golden("lupa_cursor.txt", s));
}

TEST(Lupa, TheLensVisualShowsTheManagersLensAndRefusesOtherKinds) {
  GELupa l;
  ASSERT_EQ(l.Crea(9), 0);
  l.CalculaMapaEsferico(1.2f, 0.8f);
  static GELupa* s_pLupa;
  s_pLupa = &l;
  test_support::ScopedValue<TServiciosEfectos> guarda{g_ServiciosEfectos, TServiciosEfectos{}};
  g_ServiciosEfectos.fnLupa = [](int32_t i) { return i == 0 ? s_pLupa : nullptr; };
  GECamara cam;
  const TRegistroVisor visor{0, 0, &cam};
  const TRegistroEscala esc{0, 1, 1};
  GEVisualGraficoLupa v;
  ASSERT_EQ(v.Init(0), 0);
  EXPECT_EQ(v.GetTipo(), GEVisualGraficoLupa::TIPO);
  ASSERT_TRUE(v.Prepara(0, visor, {20, -10, 0}, 0, esc));
  TRectVista r;
  ASSERT_TRUE(v.GetRect(r, 0));
  EXPECT_EQ(r.x, 16);  // the hot spot of a 9-pixel lens is 4
  EXPECT_EQ(r.w, 9);   // whatever the zoom
  Lienzo a(40, 30);
  v.Dibuja(&a.ctx, 0, visor, TParametrosVista{0, 0, 1}, nullptr);
  EXPECT_NE(a.sup.at(16, 6), Patron(16, 6));  // the lens's rim, drawn from its output
  GEVisualGraficoLupa otra;
  ASSERT_EQ(otra.Init(1), 0);
  test_support::LogCapture log;
  EXPECT_FALSE(otra.Prepara(0, visor, {0, 0, 0}, 0, esc));
  EXPECT_TRUE(log.contains("SE HA INTENTADO CREAR UN VISUALGRAFICOLUPA CON UN TIPO DE LUPA DESCONOCIDO"));
}

}  // namespace

// Every write-back variant against the portable one: random buffers, lens-like maps and random
// ones (a fifth of the entries 0, the last buffer pixel named often), widths 1..255 and a few
// heights, plain, red and mirrored, written at odd and even surface addresses with the pixels
// around left alone.
TEST(Lupa, EveryWriteBackVariantGivesThePortableBits) {
  const auto variantes = VariantesLupa();
  ASSERT_EQ(std::string(variantes.back().szNombre), "portable");
  std::mt19937 rng(33);
  constexpr int32_t kTam = 255;
  std::vector<uint16_t> buffer(size_t(kTam) * kTam), mapa(size_t(kTam) * kTam + 1);
  for (int32_t ancho = 1; ancho <= kTam; ancho += ancho < 40 ? 1 : 7) {
    const int32_t alto = int32_t(1 + rng() % 40);
    const int32_t lado = int32_t(std::max(ancho, alto));
    for (auto& p : buffer) p = uint16_t(rng());
    // Odd widths get a lens-like map: each entry near its own place (a row or two and a few
    // columns off, clamped), so that runs of neighbouring pixels are read.
    const bool suave = ancho % 2 == 1;
    for (size_t i = 0; i < mapa.size(); ++i) {
      const uint32_t r = rng();
      if (suave) {
        const int32_t y = int32_t(i) / lado + int32_t(r % 3) - 1, x = int32_t(i) % lado + int32_t((r >> 4) % 9) - 4;
        const int32_t e = std::clamp(y, 0, lado - 1) * lado + std::clamp(x, 0, lado - 1);
        mapa[i] = r % 11 == 0 ? 0 : uint16_t(e);
      } else {
        mapa[i] = r % 5 == 0 ? 0 : (r % 7 == 0 ? uint16_t(lado * lado - 1) : uint16_t((r >> 8) % uint32_t(lado * lado)));
      }
    }
    for (int modo = 0; modo < 3; ++modo) {
      const int32_t paso = ancho + 3 + modo;  // surface pixels per row
      std::vector<uint16_t> inicial(size_t(paso) * size_t(alto + 2));
      for (auto& p : inicial) p = uint16_t(rng());
      const auto dibuja = [&](const TVarianteLupa& v) {
        std::vector<uint16_t> sup = inicial;
        const TFilasLupa f{buffer.data(), mapa.data() + 1, ptrdiff_t(lado), ancho, alto, sup.data() + paso + (modo & 1),
                           ptrdiff_t(paso) * 2, modo == 1, modo == 2};
        v.pfFilas(f);
        return sup;
      };
      const std::vector<uint16_t> ref = dibuja(variantes.back());
      for (const auto& v : variantes)
        ASSERT_EQ(dibuja(v), ref) << v.szNombre << " ancho " << ancho << " alto " << alto << " modo " << modo;
    }
  }
}

}  // namespace VELTA_UNICO
