// The developers' water test textures: every page of a loaded store whose picture is an 8-bit
// 256 x 256 BMP takes its pixels; other depths, sizes and missing files leave the page, and a
// store not loaded takes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/Agua.h"
#include "Main/TexturasAguaPrueba.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

void U32(std::string& s, uint32_t u) {
  for (int k = 0; k < 4; ++k) s += char(u >> (8 * k));
}
void U16(std::string& s, uint16_t u) { s += char(u), s += char(u >> 8); }

// A store without views and with `paginas` pages, every texel `valor`.
std::string Almacen(uint32_t paginas, uint8_t valor) {
  std::string s;
  U32(s, 0), U32(s, paginas);
  s.append(size_t(paginas) * GMA::TAM_PAGINA, char(valor));
  for (uint32_t p = 0; p < paginas * 256; ++p) U16(s, 0x1234), U16(s, 0);
  return s;
}

// An uncompressed BMP of w x h at 8 bits (a grey palette; pixel (x, y) = x + y) or 24 bits.
std::string Bmp(int32_t w, int32_t h, int32_t bits) {
  const uint32_t uPaleta = bits == 8 ? 1024 : 0;
  const uint32_t uFila = (uint32_t(w) * uint32_t(bits / 8) + 3) & ~3u;
  std::string s = "BM";
  U32(s, 54 + uPaleta + uFila * uint32_t(h)), U32(s, 0), U32(s, 54 + uPaleta);
  U32(s, 40), U32(s, uint32_t(w)), U32(s, uint32_t(h)), U16(s, 1), U16(s, uint16_t(bits));
  U32(s, 0), U32(s, uFila * uint32_t(h)), U32(s, 2835), U32(s, 2835), U32(s, bits == 8 ? 256 : 0), U32(s, 0);
  for (uint32_t i = 0; i < uPaleta / 4; ++i) s += char(i), s += char(i), s += char(i), s += char(0);
  for (int32_t y = h - 1; y >= 0; --y) {
    std::string fila;
    for (int32_t x = 0; x < w; ++x)
      for (int32_t k = 0; k < bits / 8; ++k) fila += char(x + y);
    fila.resize(uFila, '\0');
    s += fila;
  }
  return s;
}

TEST(TexturasAguaPrueba, OnlyEightBitPagesOfTheStoresSizeReplaceTheirPage) {
  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  ficheros.Init(dir.root().c_str());
  test_support::ScopedGlobal<CGestorFicheros> conFicheros(g_pGestorFicheros, &ficheros);
  dir.write("A.GMA", Almacen(4, 7));
  const std::string carpeta = "Data/Temporales/TexturaPruebas/";
  dir.write(carpeta + "Agua_00.BMP", Bmp(256, 256, 8));
  dir.write(carpeta + "Agua_01.BMP", Bmp(256, 256, 24));
  dir.write(carpeta + "Agua_02.BMP", Bmp(128, 256, 8));
  // Page 3 has no picture.

  GMA sinCargar;
  EXPECT_EQ(CargaTexturasAguaPrueba(&sinCargar), 0);
  EXPECT_EQ(CargaTexturasAguaPrueba(nullptr), 0);

  GMA agua;
  ASSERT_EQ(agua.Carga("A.GMA"), 0);
  ASSERT_EQ(agua.GetNumPaginas(), 4u);
  EXPECT_EQ(CargaTexturasAguaPrueba(&agua), 1);
  const uint8_t* p0 = agua.GetPagina(0);
  EXPECT_EQ(p0[0], 0);
  EXPECT_EQ(p0[5], 5);
  EXPECT_EQ(p0[3 * 256 + 5], 8) << "top-down rows";
  for (uint32_t p : {1u, 2u, 3u}) EXPECT_EQ(agua.GetPagina(p)[100], 7) << "page " << p << " kept";
  EXPECT_EQ(agua.GetPaleta(0)->GetNumColores(), 256u) << "the page's palette stays";
}

}  // namespace

}  // namespace VELTA_UNICO
