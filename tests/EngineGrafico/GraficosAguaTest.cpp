// The two water graphics of a view: the water layer's routines per draw mode (and their zoomed
// forms at 1:1), the view picture's runs, modes and averages, against the mesh's own painter.
#include <gtest/gtest.h>

#include <vector>

#include "AguaPrueba.h"
#include "DatosPrueba.h"
#include "EngineGrafico/Agua.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/MallaAgua.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

constexpr uint16_t kFondo = 0x5AB3;  // the destination before drawing (odd low bits in each channel)

uint16_t MediaMascara(uint16_t c, uint16_t d) { return uint16_t(((c & 0xF7DE) + (d & 0xF7DE)) >> 1); }
uint16_t MediaExacta(uint16_t c, uint16_t d) {
  return uint16_t((((c & 0xF81F) + (d & 0xF81F)) >> 1 & 0xF81F) | (((c & 0x07E0) + (d & 0x07E0)) >> 1 & 0x07E0));
}

// The test store's one mesh (row r covers columns 0 .. 19 - r), its page selected and animated.
struct Malla {
  RaizPrueba raiz;
  GMA gma;
  Malla() {
    ReiniciaAleatorioEfectos();
    raiz.escribe("A.GMA", AlmacenAgua());
    EXPECT_EQ(gma.Carga("A.GMA"), 0);
    EXPECT_EQ(gma.CargaVista(0, nullptr), 0);
    GEMallaAgua& m = *gma.GetMallas(0);
    m.SeleccionaPaleta(0);
    m.Avanza();
    m.AnimaRegion(0, 0, 24, 20);
  }
  // The water of row r from column 0 as the mesh paints it (uncovered pixels stay 0).
  std::vector<uint16_t> Agua(int32_t r) {
    std::vector<uint16_t> w(24, 0);
    int32_t n = 24;
    uint16_t* d = w.data();
    gma.GetMallas(0)->PintaTramo(r, 0, n, d);
    return w;
  }
};

// Water layer rows of 24 pixels: kind 1 (opaque) 6, kind 2 (blended) 6, kind 0 6, kind 7 6.
TEST(MascaraAgua, ModeTableAndItsZoomedForms) {
  Malla m;
  GEMascaraAgua capa;
  ASSERT_EQ(capa.Init(24, 4, 4 * 8), 0);
  for (uint32_t f = 0; f < 4; ++f) {
    capa.GetOffsetsFilas()[f] = f * 8;
    const uint8_t runs[8] = {1, 6, 2, 6, 0, 6, 7, 6};
    std::copy(runs, runs + 8, capa.GetFilas() + f * 8);
  }
  // Rows but no meshes: no routine.
  EXPECT_FALSE(capa.GetFuncionSpan(1, 32, false, false));
  ASSERT_EQ(capa.SetMallas(1, m.gma.GetMallas(0)), 0);
  enum { Igual, Opaca, Mezcla };
  struct Caso {
    uint32_t modo;
    int tipo1, tipo2;
  };
  const Caso casos[] = {{1, Opaca, Mezcla}, {2, Igual, Opaca}, {3, Mezcla, Mezcla},
                        {4, Mezcla, Mezcla}, {5, Opaca, Igual}, {0x21, Opaca, Mezcla}};
  for (const Caso& c : casos)
    for (bool escalado : {false, true})
      for (uint32_t r = 0; r < 4; ++r) {
        const SpanGrafico sp = capa.GetFuncionSpan(c.modo, 32, escalado, false);
        ASSERT_TRUE(sp) << c.modo;
        std::vector<uint16_t> d(24, kFondo);
        if (escalado) sp(&capa, r, d.data(), 24, 0u, 0x10000u, nullptr, nullptr);
        else sp(&capa, r, d.data(), 24, 0u, nullptr, nullptr);
        const std::vector<uint16_t> w = m.Agua(int32_t(r));
        for (int32_t x = 0; x < 24; ++x) {
          const int tipo = x < 6 ? c.tipo1 : x < 12 ? c.tipo2 : Igual;
          const bool cubierto = x < 20 - int32_t(r);
          const uint16_t esperado = tipo == Igual || !cubierto ? kFondo
                                    : tipo == Opaca           ? w[size_t(x)]
                                                              : MediaMascara(w[size_t(x)], kFondo);
          ASSERT_EQ(d[size_t(x)], esperado) << "mode " << c.modo << " zoomed " << escalado << " row " << r << " x " << x;
        }
      }
  for (uint32_t modo : {0u, 6u, 7u, 15u, 0x30u}) {
    EXPECT_FALSE(capa.GetFuncionSpan(modo, 32, false, false)) << modo;
    EXPECT_FALSE(capa.GetFuncionSpan(modo, 32, true, false)) << modo;
  }
}

// A picture row of 100 transparent pixels then 50 picture pixels (indices 0..49), a second row of
// 10 water pixels then 5 picture pixels with water blended over them.
struct Imagen {
  GEBitmapAgua g;
  std::vector<uint16_t> paleta = std::vector<uint16_t>(256);
  Imagen() {
    std::vector<uint8_t> fila0 = {129, 100, 0, 1, 50, 0};
    for (uint8_t i = 0; i < 50; ++i) fila0.push_back(i);
    const std::vector<uint8_t> fila1 = {130, 10, 0, 2, 5, 0, 1, 2, 3, 4, 5};
    EXPECT_EQ(g.Init(150, 2, uint32_t(fila0.size() + fila1.size())), 0);
    g.GetOffsetsFilas()[0] = 0, g.GetOffsetsFilas()[1] = uint32_t(fila0.size());
    std::copy(fila0.begin(), fila0.end(), g.GetFilas());
    std::copy(fila1.begin(), fila1.end(), g.GetFilas() + fila0.size());
    for (uint32_t i = 0; i < 256; ++i) paleta[i] = uint16_t(0x1000 + i * 0x0843);
  }
  std::vector<uint16_t> Dibuja(uint32_t modo, bool escalado, uint32_t fila, uint32_t col, int32_t n) {
    std::vector<uint16_t> d(size_t(n), kFondo);
    const SpanGrafico sp = g.GetFuncionSpan(modo, 32, escalado, false);
    EXPECT_TRUE(sp) << modo;
    if (!sp) return d;
    if (escalado) sp(&g, fila, d.data(), n, col << 16, 0x10000u, paleta.data(), nullptr);
    else sp(&g, fila, d.data(), n, col, paleta.data(), nullptr);
    return d;
  }
};

TEST(BitmapAgua, RunsFromAColumnModesAndTheirAverages) {
  Imagen im;
  // From column 120 for 20 pixels: the 21st to 40th indices of the picture run.
  const std::vector<uint16_t> d = im.Dibuja(1, false, 0, 120, 20);
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(d[size_t(i)], im.paleta[size_t(20 + i)]) << i;
  // Averages: mode 3 exact and mode 4 masked unzoomed; zoomed the other way round.
  struct Caso {
    uint32_t modo;
    bool escalado, exacta;
  };
  int32_t distintas = 0;
  for (const Caso& c : {Caso{3, false, true}, Caso{4, false, false}, Caso{3, true, false}, Caso{4, true, true},
                        Caso{1, true, false}}) {
    const std::vector<uint16_t> m = im.Dibuja(c.modo, c.escalado, 0, 90, 40);
    for (int32_t i = 0; i < 40; ++i) {
      if (i < 10) {
        ASSERT_EQ(m[size_t(i)], kFondo) << i;  // transparent
        continue;
      }
      const uint16_t p = im.paleta[size_t(i - 10)];
      const uint16_t esperado = c.modo == 1 ? p : c.exacta ? MediaExacta(p, kFondo) : MediaMascara(p, kFondo);
      ASSERT_EQ(m[size_t(i)], esperado) << "mode " << c.modo << " zoomed " << c.escalado << " at " << i;
      distintas += MediaExacta(p, kFondo) != MediaMascara(p, kFondo);
    }
  }
  EXPECT_GT(distintas, 0);  // the two averages were told apart
  for (uint32_t modo : {0u, 2u, 5u, 6u, 15u}) EXPECT_FALSE(im.g.GetFuncionSpan(modo, 32, false, false)) << modo;
}

TEST(BitmapAgua, WaterRunsPaintTheMeshesOpaqueAndBlended) {
  Malla m;
  Imagen im;
  // Without meshes the water runs leave the destination; the picture pixels are drawn.
  std::vector<uint16_t> d = im.Dibuja(1, false, 1, 0, 15);
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(d[size_t(i)], kFondo) << i;
  for (int32_t i = 10; i < 15; ++i) EXPECT_EQ(d[size_t(i)], im.paleta[size_t(i - 9)]) << i;
  ASSERT_EQ(im.g.SetMallas(1, m.gma.GetMallas(0)), 0);
  const std::vector<uint16_t> w = m.Agua(1);
  for (bool escalado : {false, true}) {
    d = im.Dibuja(1, escalado, 1, 0, 15);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(d[size_t(i)], w[size_t(i)]) << i;
    for (int32_t i = 10; i < 15; ++i)
      EXPECT_EQ(d[size_t(i)], MediaMascara(w[size_t(i)], im.paleta[size_t(i - 9)])) << "zoomed " << escalado << " " << i;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
