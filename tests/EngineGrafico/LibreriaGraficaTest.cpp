// GRL libraries: round trips from text grids through veltatool, a hand-written file, and files
// that must be refused whole.
#include "EngineGrafico/LibreriaGrafica.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Paleta.h"

namespace VELTA_UNICO {

namespace {

using prueba::RaizPrueba;

// In the grids a dot is a transparent pixel, a number is a palette index and ~n is a translucent
// pixel of index n. The two numbers after the palette name become the hot spot, while width and
// height follow from the grid itself, so Soldado comes out 5 by 3.
const char* kFuente = R"(# two palettes, three graphics
palette Tierra
0 0 0
255 128 8
10 20 30
end
palette Cielo
1 2 3
4 5 6
end
graphic Soldado Tierra 2 3
. 1 2 ~1 .
1 . . . 2
~2 ~2 ~2 ~2 ~2
end
graphic Sombra Cielo 0 0 nopal
~1 ~1
end
graphic Cielo_Azul Cielo -1 -2
0 1 . . 1
end
)";

// Colour index per pixel as DecodificaFila gives it (0 for transparent).
std::vector<uint8_t> Fila(const GEGrafico& g, uint32_t fila) {
  // The buffer takes the whole row, one byte per pixel. Translucency is lost here: ~1 and 1 both
  // read as 1, so tests that care about it ask EsTransparente.
  std::vector<uint8_t> v(g.m_uAncho);
  g.DecodificaFila(v.data(), fila, 0, g.m_uAncho);
  return v;
}

TEST(LibreriaGrafica, RoundTripFromGrids) {
  RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("grl build", kFuente, "LIB.GRL"));
  GELibreriaGrafica lib;
  // Built as LIB.GRL and opened as lib.grl, so the file lookup has to ignore case, as the name
  // lookups below do.
  ASSERT_EQ(lib.Carga("lib.grl"), 0);
  ASSERT_EQ(lib.GetNumGraficos(), 3u);
  ASSERT_EQ(lib.GetNumPaletas(), 2u);
  GEGrafico* s = lib.GetGrafico("SOLDADO");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(lib.GetIndice("soldado"), 0);
  EXPECT_EQ(s->m_uAncho, 5u);
  EXPECT_EQ(s->m_uAlto, 3u);
  EXPECT_EQ(s->m_iHotX, 2);
  EXPECT_EQ(s->m_iHotY, 3);
  // Pointer equality, not equal colours: the graphic must refer to the palette object the library
  // itself holds.
  EXPECT_EQ(s->m_pPaleta, lib.GetPaleta("tierra"));
  EXPECT_EQ(Fila(*s, 0), (std::vector<uint8_t>{0, 1, 2, 1, 0}));
  EXPECT_EQ(Fila(*s, 1), (std::vector<uint8_t>{1, 0, 0, 0, 2}));
  EXPECT_EQ(Fila(*s, 2), (std::vector<uint8_t>{2, 2, 2, 2, 2}));
  EXPECT_TRUE(s->EsTransparente(0, 0));
  EXPECT_FALSE(s->EsTransparente(3, 0));  // translucent is not transparent
  // Column 5 is one past the last column of a graphic 5 wide; outside pixels count as transparent.
  EXPECT_TRUE(s->EsTransparente(5, 0));
  // The no-palette bit leaves the pointer null even with a valid index.
  EXPECT_EQ(lib.GetGrafico("sombra")->m_pPaleta, nullptr);
  EXPECT_EQ(lib.GetGraficoIndice(2)->m_iHotY, -2);
  EXPECT_EQ(lib.GetIndice("nadie"), -1);
  EXPECT_EQ(lib.GetGrafico("nadie"), nullptr);
  EXPECT_EQ(lib.GetIndicePaleta("CIELO"), 1);
  GEPaleta* tierra = lib.GetPaleta("Tierra");
  ASSERT_EQ(tierra->GetNumColores(), 3u);
  // Triplets lie flat as red, green, blue, so entries 3 to 5 are colour 1, here 255 128 8.
  EXPECT_EQ(tierra->GetTripletes()[3], 255);
  EXPECT_EQ(tierra->GetTripletes()[5], 8);
  lib.CalculaPaletas(g_FormatoPixel565);
  // Colour 1 in 565: 255 >> 3 = 31, 128 >> 2 = 32 and 8 >> 3 = 1, which pack to 0xF800 + 0x0400 +
  // 0x0001 = 0xFC01.
  EXPECT_EQ(tierra->GetFila(0)[1], 0xFC01);
}

TEST(LibreriaGrafica, LongRunsAndNamesOf32Characters) {
  RaizPrueba raiz;
  std::string fila;
  // The opaque run of 260 pixels is longer than a byte can count, and the 40 translucent ones
  // after it share its index, so the decoded row must be 300 ones with no seam.
  for (int i = 0; i < 300; ++i) fila += i < 260 ? "1 " : "~1 ";
  const std::string a32(32, 'A');
  const std::string src = "palette P\n0 0 0\n9 9 9\nend\ngraphic " + a32 + "X P 0 0\n" + fila + "\nend\ngraphic " + a32 +
                          "Y P 0 0\n. 1\nend\n";
  ASSERT_TRUE(raiz.construye("grl build", src, "l.grl"));
  GELibreriaGrafica lib;
  ASSERT_EQ(lib.Carga("l.grl"), 0);
  const GEGrafico* g = lib.GetGraficoIndice(0);
  ASSERT_EQ(g->m_uAncho, 300u);
  EXPECT_EQ(Fila(*g, 0), std::vector<uint8_t>(300, 1));
  // Names that agree in their first 32 characters are one name: the first record wins.
  EXPECT_EQ(lib.GetIndice((a32 + "Z").c_str()), 0);
  EXPECT_EQ(lib.GetIndice(a32.c_str()), 0);
}

TEST(LibreriaGrafica, HandWrittenFile) {
  RaizPrueba raiz;
  raiz.escribe("punto.grl", prueba::LeeHex(std::string(VELTA_FIXTURE_DIR) + "/grl/punto.grl.hex"));
  GELibreriaGrafica lib;
  ASSERT_EQ(lib.Carga("PUNTO.GRL"), 0);
  const GEGrafico* g = lib.GetGrafico("punto");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->m_iHotX, 1);
  EXPECT_EQ(g->m_iHotY, -1);
  EXPECT_EQ(Fila(*g, 0), (std::vector<uint8_t>{0, 1, 0}));  // transparent, then two opaque (1, 0)
  EXPECT_EQ(Fila(*g, 1), (std::vector<uint8_t>{1, 1, 1}));
  EXPECT_TRUE(g->EsTransparente(0, 0));
  EXPECT_FALSE(g->EsTransparente(2, 0));
  EXPECT_EQ(lib.GetPaleta("BASE")->GetTripletes()[3], 0xF0);
}

TEST(LibreriaGrafica, EmptyLibraryLoads) {
  RaizPrueba raiz;
  // 24 bytes are just the header, with both counts zero and no records after it.
  raiz.escribe("vacia.grl", std::vector<uint8_t>(24, 0));
  GELibreriaGrafica lib;
  EXPECT_EQ(lib.Carga("vacia.grl"), 0);
  EXPECT_EQ(lib.GetNumGraficos(), 0u);
  EXPECT_EQ(lib.GetGrafico("x"), nullptr);
}

// Each damaged copy of a good library must be refused whole and logged.
TEST(LibreriaGrafica, DamagedFilesAreRefused) {
  RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("grl build", kFuente, "ok.grl"));
  const std::vector<uint8_t> ok = raiz.lee("ok.grl");
  // A 24-byte header is followed by three 64-byte graphic records and then by 44-byte palette
  // records. Adding or removing a graphic or palette in kFuente moves these offsets.
  const size_t g0 = 24, p0 = 24 + 3 * 64;
  // Returns a copy with four bytes at the given position replaced by v, low byte first; the good
  // image stays intact and the size does not change.
  auto con = [&](size_t at, uint32_t v) {
    std::vector<uint8_t> d = ok;
    for (int i = 0; i < 4; ++i) d[at + size_t(i)] = uint8_t(v >> (8 * i));
    return d;
  };
  struct Caso {
    const char* que;
    std::vector<uint8_t> datos;
  };
  // The first count is chosen to wrap: 0x08000000 records of 64 bytes make 2^33, which is 0 in 32
  // bits, so a size check done in 32 bits would let it through. Widths 6 and 4 bracket the true 5.
  std::vector<Caso> casos = {
      {"graphic count overflowing 32 bits", con(8, 0x08000000)},
      {"palette count past the file", con(12, 0x00100000)},
      {"graphic offset past the end", con(g0 + 32, 0x7FFFFFF0)},
      {"palette index out of range", con(g0 + 40, 7)},
      {"kind other than run-length", con(g0 + 44, 1)},
      {"width wider than its runs", con(g0 + 48, 6)},
      {"width narrower than its runs", con(g0 + 48, 4)},
      {"height taller than its rows", con(g0 + 52, 50)},
      {"palette colours past the end", con(p0 + 40, 100000)},
      {"truncated data", std::vector<uint8_t>(ok.begin(), ok.end() - 3)},
      {"truncated header", std::vector<uint8_t>(ok.begin(), ok.begin() + 20)},
  };
  // A row offset outside the run data: the first row table entry of the first graphic.
  const size_t datos = p0 + 2 * 44;
  // Graphic offsets count from the end of the palette records. Reading two bytes is enough while
  // the first graphic's offset stays below 65536.
  const uint32_t off = ok[g0 + 32] | (ok[g0 + 33] << 8);
  casos.push_back({"row offset outside the runs", con(datos + off + 4, 0x1000)});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    raiz.escribe("mal.grl", c.datos);
    prueba::CapturaLog log;
    GELibreriaGrafica lib;
    EXPECT_EQ(lib.Carga("mal.grl"), 1);
    EXPECT_EQ(lib.GetNumGraficos(), 0u);
    EXPECT_EQ(lib.GetNumPaletas(), 0u);
    // Only copies of full size must log the GRL error; for the truncated ones the return value and
    // the empty library are enough.
    if (c.datos.size() == ok.size()) {
      EXPECT_NE(log.text.find("ERR: GRL"), std::string::npos);
    }
  }
}

TEST(LibreriaGrafica, ReloadReleasesAndJpegFailureLeavesEmpty) {
  RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("grl build", kFuente, "a.grl"));
  ASSERT_TRUE(raiz.construye("grl build", "palette P\n1 1 1\nend\ngraphic Uno P 0 0\n0\nend\n", "b.grl"));
  GELibreriaGrafica lib;
  ASSERT_EQ(lib.Carga("a.grl"), 0);
  // Loading over a full library replaces its contents, with no release call in between.
  ASSERT_EQ(lib.Carga("b.grl"), 0);
  EXPECT_EQ(lib.GetNumGraficos(), 1u);
  EXPECT_EQ(lib.GetGrafico("soldado"), nullptr);
  raiz.escribe("roto.jpg", std::string("not a jpeg at all"));
  prueba::CapturaLog log;
  // The failed load also drops what b.grl had left, so the caller gets an empty library and not
  // the old one.
  EXPECT_EQ(lib.CargaJPEG("roto.jpg", "Fondo"), 1);
  EXPECT_EQ(lib.GetNumGraficos(), 0u);
  EXPECT_EQ(lib.GetNumPaletas(), 0u);
}

TEST(LibreriaGrafica, JpegPictureBecomesOneBitmap) {
  RaizPrueba raiz;
  std::filesystem::copy_file(std::string(VELTA_FIXTURE_DIR) + "/pictures/jpeg_17x9_444.jpg", raiz.ruta("f.jpg"));
  GELibreriaGrafica lib;
  ASSERT_EQ(lib.CargaJPEG("F.JPG", "un nombre de mas de treinta y un caracteres"), 0);
  ASSERT_EQ(lib.GetNumGraficos(), 1u);
  // A picture's name is cut to 31 characters, unlike the 32 that count in a GRL file, and the
  // lookup below needs the cut form.
  EXPECT_EQ(std::strlen(lib.GetInfoGrafico(0)->szNombre), 31u);
  const GEGrafico* g = lib.GetGrafico("un nombre de mas de treinta y u");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->m_uTipo, 0x10u);
  EXPECT_EQ(g->m_uAncho, 17u);
  EXPECT_EQ(g->m_uAlto, 9u);
  int32_t w, h;
  auto px = LeeJPEG("f.jpg", &w, &h);
  // Two bytes per pixel and no padding between rows, even at the odd width of 17: 306 bytes in one
  // block.
  EXPECT_EQ(std::memcmp(g->m_pPixeles, px.get(), 17 * 9 * 2), 0);
}

}  // namespace

}  // namespace VELTA_UNICO
