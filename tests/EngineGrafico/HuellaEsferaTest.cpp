// The depth footprint of a model's bounding sphere: the model pixels above its centre row and
// behind the sphere's front surface are emptied, column by column, against a reference model
// written here; radius 1 and a footprint reaching past the buffer's sides and bottom.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/VisualModelo3D_local.h"

namespace VELTA_UNICO {

namespace {

constexpr uint32_t kVacio = 0x0000FFFFu;

// The depth words a reference footprint leaves: the same rule, written out plainly (with the
// engine's cosine, so that a truncation near an integer cannot tell them apart).
std::vector<uint32_t> Referencia(std::vector<uint32_t> z, int W, int H, int cx, int cy, int r, double J, int64_t D0,
                                 int64_t q) {
  const double delta = r > 1 ? (M_PI / 2) / (r - 1) : M_PI / 2;
  for (int i = 0; i <= r; ++i) {
    int64_t F = D0 - int64_t(J * r * det::cos(i * delta));
    if (F < 0) continue;
    for (int y = cy - 1; y >= 1; --y) {
      for (int x : {cx - i, cx + i}) {
        if (y < H && x >= 0 && x < W && int64_t(z[size_t(y * W + x)] & 0xFFFF) > F) z[size_t(y * W + x)] = kVacio;
        if (i == 0) break;
      }
      if (F > q) F -= q;
    }
  }
  return z;
}

struct Caso {
  const char* nombre;
  int W, H;
  float cx, cy, cz;  // the projected centre, before the buffer's origin
  int r;
  float m5, m8;  // the camera's: row step |J m5 / m8|
};

TEST(HuellaEsfera, EmptiesThePixelsBehindTheSphereAsTheReference) {
  const Caso casos[] = {
      {"centred", 16, 16, 8, 10, 30000, 4, 0.25f, 1.0f},
      {"radius 1", 12, 12, 5, 8, 20000, 1, 0.0f, 1.0f},
      {"wider than the buffer", 8, 10, 3, 9, 40000, 6, 0.5f, 1.0f},
      {"centre below the buffer", 10, 8, 5, 12, 50000, 3, 0.125f, 1.0f},
      {"flat camera", 10, 10, 5, 6, 10000, 2, 1.0f, 0.0f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    GEBufferModelo3D b;
    ASSERT_EQ(b.Crea(uint32_t(c.W), uint32_t(c.H), true), 0);
    b.m_iOrigenX = 0, b.m_iOrigenY = 0;
    // Every pixel drawn, its depth rising across the buffer, with a shade above the depth bits.
    std::vector<uint32_t> antes(size_t(c.W * c.H));
    for (int y = 0; y < c.H; ++y)
      for (int x = 0; x < c.W; ++x) {
        const uint32_t d = uint32_t((x * 7919 + y * 104729) % 65536);
        b.FilaZ(uint32_t(y))[x] = antes[size_t(y * c.W + x)] = d | 0x00800000u;
      }
    TVolumenProyectado v;
    v.bEsfera = true;
    v.vCentro = TVector3{c.cx, c.cy, c.cz};
    v.iRadio = c.r;
    // Depths 0 to 65500: J = 1.
    TLimitesModelo l;
    l.Une(TVector3{0, 0, 0}, TVector3{0, 0, 65500});
    TCamaraGeometria cam{};
    cam.m[5] = c.m5, cam.m[8] = c.m8;
    EscribeHuella(b, v, l, cam, false);
    const int64_t q = c.m8 != 0 ? int64_t(std::fabs(c.m5 / c.m8)) : INT32_MAX;
    const std::vector<uint32_t> esperado =
        Referencia(antes, c.W, c.H, int(c.cx), int(c.cy), c.r, 1.0, int64_t(c.cz), q);
    int vaciados = 0;
    for (int y = 0; y < c.H; ++y)
      for (int x = 0; x < c.W; ++x) {
        ASSERT_EQ(b.FilaZ(uint32_t(y))[x], esperado[size_t(y * c.W + x)]) << x << "," << y;
        vaciados += esperado[size_t(y * c.W + x)] == kVacio;
      }
    EXPECT_GT(vaciados, 0) << "the case empties something";
    // Colours are left alone: the empty word alone hides a pixel.
    EXPECT_EQ(b.FilaColor(0)[0], 0);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
