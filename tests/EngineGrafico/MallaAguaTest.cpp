// Water meshes of the mesh-view store: loading, repeatable animation, painting in pieces, drift.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "AguaPrueba.h"
#include "DatosPrueba.h"
#include "EngineGrafico/Agua.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/MallaAgua.h"
#include "EngineGrafico/MallaAgua_local.h"
#include "Utils/Argumentos.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

struct Agua {
  RaizPrueba raiz;
  CapturaLog log;
  GMA gma;
  GEMallaAgua* malla = nullptr;
  Agua() {
    ReiniciaAleatorioEfectos();
    raiz.escribe("A.GMA", AlmacenAgua());
    EXPECT_EQ(gma.Carga("A.GMA"), 0) << log.text;
    EXPECT_EQ(gma.CargaVista(0, nullptr), 0) << log.text;
    if (gma.GetNumMallas(0) == 1) malla = gma.GetMallas(0);
  }
  // Row y painted from column c in pieces of the given lengths (then skipped to 24 pixels).
  std::vector<uint16_t> fila(int32_t y, std::vector<int32_t> trozos) {
    std::vector<uint16_t> out(24, 0xDEAD);
    uint16_t* d = out.data();
    int32_t c = 0;
    for (int32_t t : trozos) {
      int32_t n = t;
      malla->PintaTramo(y, c, n, d);
      c += t - n;
      if (n > 0) GEMallaAgua::SaltaTramo(n, d);
    }
    return out;
  }
};

TEST(MallaAgua, LoadsAnimatesTheSameTwiceAndPaintsItsSpans) {
  Agua a;
  ASSERT_NE(a.malla, nullptr);
  EXPECT_EQ(a.malla->m_uNumTriangulos, 1u);
  EXPECT_EQ(a.malla->m_iNumFilas, 20);
  a.malla->SeleccionaPaleta(0);
  a.malla->Avanza();
  a.malla->AnimaRegion(0, 0, 20, 20);
  const std::vector<uint16_t> primera = a.fila(5, {24});
  // 15 pixels of water on row 5, then the rest left to the caller.
  for (int i = 0; i < 15; ++i) EXPECT_NE(primera[size_t(i)], 0xDEAD) << i;
  for (int i = 15; i < 24; ++i) EXPECT_EQ(primera[size_t(i)], 0xDEAD) << i;
  Agua b;
  b.malla->SeleccionaPaleta(0);
  b.malla->Avanza();
  b.malla->AnimaRegion(0, 0, 20, 20);
  EXPECT_EQ(b.fila(5, {24}), primera);
  // In pieces (the cached entry picks up where the last piece stopped): the same pixels.
  EXPECT_EQ(b.fila(5, {7, 17}), primera);
  EXPECT_EQ(b.fila(5, {1, 1, 22}), primera);
  // Rows outside the mesh paint nothing.
  EXPECT_EQ(b.fila(20, {24}), std::vector<uint16_t>(24, 0xDEAD));
  EXPECT_EQ(b.fila(-1, {24}), std::vector<uint16_t>(24, 0xDEAD));
  // Phases advance only when the region is animated again after an update.
  const float u = b.malla->GetVertices()[0].u;
  b.malla->AnimaRegion(0, 0, 20, 20);
  EXPECT_EQ(b.malla->GetVertices()[0].u, u);
}

TEST(MallaAgua, DriftFollowsTheCounter) {
  CArgumentos args;
  args.Add("AvanceAgua", "");
  CArgumentos* anterior = g_pArgumentos;
  g_pArgumentos = &args;
  Agua a;
  g_pArgumentos = anterior;
  ASSERT_NE(a.malla, nullptr);
  a.malla->Avanza();
  EXPECT_EQ(a.malla->m_fDesplazaU, 4661.0f);
  EXPECT_EQ(a.malla->m_fDesplazaV, 0.0f);
}

TEST(MallaAgua, BrokenStoresAreRefused) {
  CapturaLog log;
  RaizPrueba raiz;
  const std::vector<uint8_t> bien = AlmacenAgua();
  auto carga = [&](std::vector<uint8_t> b) {
    raiz.escribe("B.GMA", b);
    GMA g;
    const int32_t r = g.Carga("B.GMA");
    return r != 0 ? -1 : g.CargaVista(0, nullptr);
  };
  EXPECT_EQ(carga(bien), 0);
  auto cambia = [&](size_t at, uint32_t v) {
    auto b = bien;
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
    return b;
  };
  EXPECT_EQ(carga(cambia(4, 2)), -1);                     // G x 65536 past the end
  EXPECT_EQ(carga(cambia(4, 0x10000)), -1);               // G x 65536 overflows 32 bits
  EXPECT_EQ(carga(cambia(0, 0x40000000)), -1);            // views past the end
  EXPECT_EQ(carga(cambia(8, 0x7FFFFFF0)), 1);             // view offset past the end
  const size_t malla = 8 + 4 + 65536 + 1024 + 4;
  EXPECT_EQ(carga(cambia(malla + 8, 0)), 1);              // no vertices
  EXPECT_EQ(carga(cambia(malla + 36 + 3 * 40, 41)), 1);   // a vertex reference off the records
  EXPECT_EQ(carga(cambia(malla + 36 + 3 * 40 + 80 + 20 * 8, 3)), 1);   // a span past T triangles
  EXPECT_EQ(carga(std::vector<uint8_t>(bien.begin(), bien.end() - 1)), 1);  // short mesh
}

}  // namespace

// Every row painter of this processor writes what the portable one writes and leaves u, v where
// it does: gradients small enough for the windowed steps (forward and back, crossing row and
// column 255), windows that would pass column 255, steps of 7 texels and more, runs of 0 to 100
// pixels from odd addresses; nothing past the run is touched.
TEST(MallaAgua, EveryRowPainterMatchesThePortableOne) {
  std::mt19937 rng(21);
  std::vector<uint16_t> colores(PALABRAS_COLORES_AGUA);
  for (uint32_t i = 0; i < 65536; ++i) colores[i] = uint16_t(rng());
  SeparaBytesAgua(colores.data());
  const auto variantes = VariantesColoresAgua();
  ASSERT_EQ(std::string(variantes.back().szNombre), "portable");
  const uint32_t gradientes[] = {0,          0x6000,     0xFFFFA000, 0x10000,     0xFFFF0000, 0x1F000,
                                 0x70000,    0x70001,    0xFFF90000, 0xFFF8FFFF,  0x123456,   0x80000000,
                                 // around the gradients whose steps always stay in one window
                                 0x7C00,     0x7E00,     0x8000,     0xFFFF8400,  0x410,      0x411,
                                 0x842,      0x843,      0xFFFFF7BE, 0xFFFFFBF0,
                                 // around 32 pixels within 16 columns
                                 0x7BDE,     0x7BDF,     0x7C1F,     0xFFFF8421};
  for (int prueba = 0; prueba < 2000; ++prueba) {
    const uint32_t du = gradientes[rng() % std::size(gradientes)] + (prueba % 3 == 0 ? rng() % 0x800 : 0);
    const uint32_t dv = gradientes[rng() % std::size(gradientes)] + (prueba % 5 == 0 ? rng() % 0x800 : 0);
    // Near column and row 255 half of the time.
    const uint32_t u0 = prueba % 2 ? uint32_t(rng()) : (0xF0u + rng() % 16) << 16 | (rng() & 0xFFFF);
    const uint32_t v0 = prueba % 2 ? uint32_t(rng()) : (0xFEu + rng() % 2) << 16 | (rng() & 0xFFFF);
    const int32_t k = int32_t(rng() % (prueba % 4 ? 101 : 401));
    std::vector<uint16_t> ref(size_t(k) + 4, 0x1234);
    uint32_t ur = u0, vr = v0;
    variantes.back().pfColores(colores.data(), ur, vr, du, dv, ref.data() + 1, k);
    for (const auto& var : variantes) {
      std::vector<uint16_t> out(ref.size(), 0x1234);
      uint32_t u = u0, v = v0;
      var.pfColores(colores.data(), u, v, du, dv, out.data() + 1, k);
      ASSERT_EQ(out, ref) << var.szNombre << " prueba " << prueba;
      ASSERT_EQ(u, ur) << var.szNombre << " prueba " << prueba;
      ASSERT_EQ(v, vr) << var.szNombre << " prueba " << prueba;
    }
  }
}

}  // namespace VELTA_UNICO
