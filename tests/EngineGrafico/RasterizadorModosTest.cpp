// Every flat, masked, textured and light-spot polygon kind in every draw mode against a per-pixel
// model: the reference coverage, the mask rule of the kind and the mode's operation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Paleta.h"
#include "PoligonoPrueba.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// Random polygons reach 6 pixels past this canvas on each side, so clipping is exercised along
// with the draw kinds.
constexpr int W = 48, H = 40;

// Weight l runs from 0 (keeps d) to 32 (gives p), with one truncating division per channel. For
// a=16, b=4, l=8 the result is (32 + 384) / 32 = 13.
uint16_t RefLuz(uint16_t d, uint16_t p, int l) {
  return PorCanal(d, p, [l](int a, int b, int) { return (b * l + a * (32 - l)) / 32; });
}

// One draw on a random surface, with the expected coverage and the pixels from before it. The
// context is set up on this object's own surface, so use a Caso in place and draw once per Caso:
// antes is not refreshed.
struct Caso {
  Poligono p;
  int minX, minY;
  std::vector<uint8_t> cob;
  std::vector<uint16_t> antes;
  SuperficiePrueba s{W, H};
  GEContextoGrafico c;

  // The generator can return an empty polygon, so it is asked again until it yields one.
  explicit Caso(std::mt19937& rng) {
    while (p.empty()) p = PoligonoConvexo(rng, -6, -6, W + 6, H + 6, 3 + int(rng() % 10));
    // The box corner is taken before clipping and may be negative. The light tests align the
    // background to this corner, not to the first visible pixel.
    minX = minY = INT32_MAX;
    for (auto& q : p) minX = std::min(minX, int(std::floor(q.x))), minY = std::min(minY, int(std::floor(q.y)));
    cob = Cobertura(p, W, H);
    c.Init(&s.s);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) s.at(x, y) = uint16_t(rng()), antes.push_back(s.at(x, y));
  }
  uint32_t n() const { return uint32_t(p.size()); }
  int primeraFila() const { return std::max(minY, 0); }
  // First covered column of row y, or -1.
  int inicioFila(int y) const {
    // A convex polygon covers one run per row, so the first covered column is the run's start,
    // already clipped to column 0.
    for (int x = 0; x < W; ++x)
      if (cob[y * W + x]) return x;
    return -1;
  }
  // Checks every pixel against ref(x, y, before) for covered pixels, unchanged elsewhere.
  void Comprueba(const std::function<uint16_t(int, int, uint16_t)>& ref, const std::string& que) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint16_t a = antes[y * W + x];
        const uint16_t esperado = cob[y * W + x] ? ref(x, y, a) : a;
        // A failed ASSERT leaves only this function: one pixel is reported per case and the
        // calling test goes on.
        ASSERT_EQ(s.at(x, y), esperado) << que << " pixel " << x << "," << y;
      }
  }
};

// The mask code of pixel (x, y) in a scaled polygon (row by drawn scanline, column from the run
// start), or -1 for a row the mask leaves empty.
int CodigoEscalado(const Caso& k, const MascaraPrueba& m, TVector2 off, float escala, int x, int y) {
  // Mask distance per screen pixel in 16.16 units: scale 2 gives 32768, so two pixels share a mask
  // column.
  const double paso = double(65536.0f / escala);
  // Stepping uses the truncated integer while starting positions use the full value; at scale 0.3
  // that is 218453 against about 218453.33. Using one for both could shift a row or column.
  const int32_t p = int32_t(paso);
  // With offset 4, scale 2 and first drawn row 10, the start is 6 * 32768 = 196608, which is mask
  // row 3. Rows 10 and 11 read mask row 3 and row 12 reads row 4.
  const int64_t fila0 = int64_t((double(k.primeraFila()) - off.y) * paso);
  const int32_t fila = int32_t((fila0 + int64_t(y - k.primeraFila()) * p) >> 16);
  if (m.vacia(fila)) return -1;
  const int xs = k.inicioFila(y);
  // The column is sampled at x + 1, hence the added 1.0, while the row above has no such shift.
  const int64_t pos = int64_t((double(xs) + 1.0 - off.x) * paso);
  // Only the fraction is stepped here and the whole part is added below. This holds for negative
  // positions too: -16384 splits into whole part -1 and fraction 49152.
  const int32_t idx = int32_t(((pos & 0xFFFF) + int64_t(x - xs) * p) >> 16);
  return m.codigo(fila, int32_t(pos >> 16) + idx);
}

}  // namespace

TEST(RasterizadorModos, Planos) {
  std::mt19937 rng(21);
  for (int i = 0; i < 30; ++i)
    for (int modo = 1; modo <= 5; ++modo) {
      const uint16_t color = uint16_t(rng());
      const std::string que = "modo " + std::to_string(modo) + " caso " + std::to_string(i);
      {
        Caso k(rng);
        k.c.PoligonoRelleno(k.n(), k.p.data(), color, modo);
        // The last argument of RefModo is true where no mask code selects the pixel, and false
        // where one does.
        k.Comprueba([&](int, int, uint16_t d) { return RefModo(modo, d, color, true); }, "plano " + que);
      }
      for (bool solo : {false, true}) {
        Caso k(rng);
        MascaraPrueba m;
        m.Activa();
        const TVector2 off{float(int(rng() % 40) - 20) / 3, float(int(rng() % 40) - 20) / 3};
        k.c.PoligonoColor(k.n(), k.p.data(), off, 1.0f, color, &m, solo, modo, 0);
        // Offsets are thirds from -20/3 to 19/3, so floor matters: -1/3 must become -1, where a
        // cast would give 0.
        const int ox = int(std::floor(off.x)), oy = int(std::floor(off.y));
        k.Comprueba(
            [&](int x, int y, uint16_t d) -> uint16_t {
              // An empty mask row draws the whole run as if unmasked, or nothing when solo is set.
              if (m.vacia(y - oy)) return solo ? d : RefModo(modo, d, color, true);
              const bool cero = m.codigo(y - oy, x - ox) == 0;
              // Without solo the pixels of code 0 are drawn; with solo, those of any other code.
              return cero != solo ? RefModo(modo, d, color, false) : d;
            },
            "mascara solo " + std::to_string(solo) + " " + que);
      }
      for (bool solo : {false, true}) {
        Caso k(rng);
        MascaraPrueba m;
        m.Activa();
        const TVector2 off{float(int(rng() % 40) - 20) / 3, float(int(rng() % 40) - 20) / 3};
        // Steps of 1/40 from 0.31 go from 0.985 to 1.01, which is how 1 is skipped.
        const float escala = 0.3f + float(rng() % 100) / 40 + 0.01f;  // never 1: that is the unscaled kind
        k.c.PoligonoColor(k.n(), k.p.data(), off, escala, color, &m, solo, modo, 0);
        k.Comprueba(
            [&](int x, int y, uint16_t d) -> uint16_t {
              const int codigo = CodigoEscalado(k, m, off, escala, x, y);
              if (codigo < 0) return solo ? d : RefModo(modo, d, color, true);
              return (codigo == 0) != solo ? RefModo(modo, d, color, false) : d;
            },
            "mascara escalada solo " + std::to_string(solo) + " escala " + std::to_string(escala) + " " + que);
      }
    }
}

TEST(RasterizadorModos, Texturados) {
  std::mt19937 rng(22);
  GEPaleta pal;
  pal.Crea(256, 1);
  pal.SetTransformacion(nullptr);
  const uint16_t color = 0x5A5A;
  // Only entry 77 is given the expected colour; the others are random, so a wrong index is very
  // likely to show.
  for (int i = 0; i < 256; ++i) pal.SetPixel(0, uint32_t(i), uint16_t(i == 77 ? color : rng()));
  std::vector<uint8_t> texels(256 * 256, 77);  // one colour, so only coverage, masks and modes show
  for (int i = 0; i < 12; ++i)
    for (int modo = 1; modo <= 5; ++modo)
      for (bool filtro : {false, true}) {
        const std::string que = "modo " + std::to_string(modo) + " filtro " + std::to_string(filtro) + " caso " +
                                std::to_string(i);
        std::vector<TVector3> t;
        for (bool emp : {false, true}) {
          Caso k(rng);
          // All corners share one texture coordinate, so the gradients are zero and the whole
          // polygon reads one spot.
          t = std::vector<TVector3>(k.n(), TVector3{float(rng() % 5000000), float(rng() % 5000000), 1});
          GEMaterial mat;
          mat.Init(256, 256, texels.data(), &pal);
          // The flag can be set on the same bytes because a texture of equal texels reads alike in
          // either layout.
          if (emp) mat.m_uFlags = GEMaterial::FLAG_EMPAQUETADO;
          k.c.PoligonoTextura(k.n(), k.p.data(), t.data(), &mat, {0, 0}, 1.0f, nullptr, filtro, false, modo, 0);
          // Filtered drawing passes false here even without a mask, unlike the plain kind.
          k.Comprueba([&](int, int, uint16_t d) { return RefModo(modo, d, color, !filtro); },
                      "texturado emp " + std::to_string(emp) + " " + que);
        }
        for (int escalado = 0; escalado < 2; ++escalado)
          for (bool solo : {false, true}) {
            Caso k(rng);
            t = std::vector<TVector3>(k.n(), TVector3{float(rng() % 5000000), float(rng() % 5000000), 1});
            GEMaterial mat;
            mat.Init(256, 256, texels.data(), &pal);
            MascaraPrueba m;
            m.Activa();
            const TVector2 off{float(int(rng() % 40) - 20) / 3, float(int(rng() % 40) - 20) / 3};
            const float escala = escalado ? 0.31f + float(rng() % 100) / 40 : 1.0f;
            k.c.PoligonoTextura(k.n(), k.p.data(), t.data(), &mat, off, escala, &m, filtro, solo, modo, 0);
            const int ox = int(std::floor(off.x)), oy = int(std::floor(off.y));
            k.Comprueba(
                [&](int x, int y, uint16_t d) -> uint16_t {
                  const int codigo = escalado ? CodigoEscalado(k, m, off, escala, x, y)
                                              : m.vacia(y - oy) ? -1 : m.codigo(y - oy, x - ox);
                  if (codigo < 0) return solo ? d : RefModo(modo, d, color, !filtro);
                  // The textured kinds split the codes differently from the flat ones: without
                  // solo everything but code 2 is drawn, with solo only code 2.
                  return (codigo != 2) != solo ? RefModo(modo, d, color, false) : d;
                },
                "texturado mascara escala " + std::to_string(escala) + " solo " + std::to_string(solo) + " " +
                    que);
          }
      }
}

TEST(RasterizadorModos, Luces) {
  std::mt19937 rng(23);
  std::vector<uint8_t> pesos(256 * 256);
  for (int i = 0; i < 40; ++i) {
    // Both ends, 0 and 32, are included.
    const int peso = int(rng() % 33);
    std::fill(pesos.begin(), pesos.end(), uint8_t(peso));
    GEMaterial mat;
    mat.Init(256, 256, pesos.data(), nullptr);  // weights: no palette needed
    const TVector2 fondo{float(int(rng() % 400)) / 3, float(int(rng() % 400)) / 3};
    const std::string que = "peso " + std::to_string(peso) + " caso " + std::to_string(i);
    {
      Caso k(rng);
      PintorPrueba pintor;
      const std::vector<TVector3> t(k.n(), TVector3{0, 0, 1});
      k.c.PoligonoLuz(k.n(), k.p.data(), t.data(), &mat, &pintor, fondo, 0);
      // The box corner shows background pixel floor(fondo). With fondo.x = 40.33 and minX = -3, bx
      // is 43, so screen column 0 reads background column 43.
      const int bx = int(std::floor(fondo.x)) - k.minX, by = int(std::floor(fondo.y)) - k.minY;
      k.Comprueba([&](int x, int y, uint16_t d) { return RefLuz(d, PixelFondo(x + bx, y + by), peso); },
                  "luz " + que);
    }
    {
      Caso k(rng);
      PintorPrueba pintor;
      MascaraPrueba m;
      m.Activa();
      const std::vector<TVector3> t(k.n(), TVector3{0, 0, 1});
      k.c.PoligonoLuzMascara(k.n(), k.p.data(), t.data(), &mat, &pintor, fondo, 0, &m);
      const int bx = int(std::floor(fondo.x)) - k.minX, by = int(std::floor(fondo.y)) - k.minY;
      k.Comprueba(
          [&](int x, int y, uint16_t d) -> uint16_t {
            // Mask positions count from the background position (the box's corner); an empty
            // row is not drawn at all.
            if (m.vacia(y - k.minY) || m.codigo(y - k.minY, x - k.minX) != 0) return d;
            return RefLuz(d, PixelFondo(x + bx, y + by), peso);
          },
          "luz mascara " + que);
    }
    {
      Caso k(rng);
      PintorPrueba pintor;
      const std::vector<TVector3> t(k.n(), TVector3{0, 0, 1});
      const float zoom = 0.5f + float(rng() % 8) / 4;
      const TVector2 origen{float(int(rng() % 20)) - 10, float(int(rng() % 20)) - 10};
      k.c.PoligonoLuzEscala(k.n(), k.p.data(), t.data(), &mat, &pintor, fondo, origen, zoom);
      // The expected background is one constant, so this checks coverage and weight, not which
      // background pixel is read.
      k.Comprueba([&](int, int, uint16_t d) { return RefLuz(d, 0x7BEF, peso); }, "luz escala " + que);
      // The painter gets the truncated 16.16 inverse of the zoom, such as 87381 for 0.75. The
      // value stays 0 if the painter was never called, as when the polygon covers no pixel.
      EXPECT_EQ(pintor.escala, pintor.llamadas ? uint32_t(65536.0 / zoom) : 0u);
      // With a mask of visible codes only, the masked kind draws the same.
      Caso k2(rng);
      // k2 takes over k's shape but keeps its own surface and saved pixels. The point count must
      // match t, which was sized for k.
      k2.p = k.p, k2.cob = k.cob, k2.minX = k.minX, k2.minY = k.minY;
      MascaraPrueba visible;
      visible.codigo = [](int, int) { return 0; };
      visible.vacia = [](int) { return false; };
      visible.Activa();
      k2.c.PoligonoLuzEscalaMascara(k2.n(), k2.p.data(), t.data(), &mat, &pintor, fondo, origen, zoom, &visible);
      k2.Comprueba([&](int, int, uint16_t d) { return RefLuz(d, 0x7BEF, peso); }, "luz escala mascara " + que);
    }
  }
}

// Pairs of a light-spot run share the weight of their first pixel; a pixel alone takes its own.
TEST(RasterizadorModos, LuzPorParesDePixeles) {
  std::vector<uint8_t> pesos(256 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) pesos[y * 256 + x] = uint8_t(x % 33);
  GEMaterial mat;
  mat.Init(256, 256, pesos.data(), nullptr);
  SuperficiePrueba s(W, H);
  s.llena(0);
  GEContextoGrafico c;
  c.Init(&s.s);
  PintorPrueba pintor;
  // Columns 4..13 of row 5 (an odd first pixel when the row starts 4-byte aligned); u at pixel x
  // is column x + 1.
  const Poligono p{{5, 5}, {5, 6}, {15, 6}, {15, 5}};
  // u grows 10 texels over 10 pixels, one weight step per column, so sharing within a pair becomes
  // visible.
  const std::vector<TVector3> t = {{0, 0, 1}, {0, 0, 1}, {10 * 65536.0f, 0, 1}, {10 * 65536.0f, 0, 1}};
  const TVector2 fondo{0, 0};
  c.PoligonoLuz(4, p.data(), t.data(), &mat, &pintor, fondo, 0);
  for (int x = 4; x < 14; ++x) {
    const int primero = (x % 2 == 0) ? x : x - 1;  // the pair's first pixel (row starts aligned)
    // The weight is u at the pair's first pixel: columns 6 and 7 both get 6 - 5 + 1 = 2, and
    // column 4 gets 0.
    const int l = (primero - 5 + 1) < 0 ? 0 : (primero - 5 + 1);
    const uint16_t esperado = RefLuz(0, PixelFondo(x - 5, 0), l);
    EXPECT_EQ(s.at(x, 5), esperado) << x;
  }
}

}  // namespace VELTA_UNICO
