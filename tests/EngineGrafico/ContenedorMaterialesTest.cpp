// The material container: page packing, the two texel layouts and the look-ups.
#include <gtest/gtest.h>

#include <cstring>

#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/Paleta.h"

namespace VELTA_UNICO {

namespace {

// Page index and offset of a material's first texel.
struct Lugar {
  int pagina = -1;
  uint32_t offset = 0;
};
// Finds the page by testing the texel pointer against each page's address range. The offset is row
// * 256 + column while the page is plain. A pointer in no page gives the default, page -1.
Lugar Ubica(const GEContenedorMateriales& c, int m) {
  const uint8_t* t = c.GetMaterial(uint32_t(m))->m_pTexels;
  for (uint32_t p = 0; p < c.GetNumPaginas(); ++p) {
    const uint8_t* b = c.GetPagina(p);
    if (t >= b && t < b + GEContenedorMateriales::kTamPagina) return {int(p), uint32_t(t - b)};
  }
  return {};
}

TEST(ContenedorMateriales, EmpaquetaComoSeEspera) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<uint32_t, uint32_t>> tamanos;
    std::vector<Lugar> esperados;
  };
  // Offsets show where each piece lands. Two 128 x 256 halves sit at columns 0 and 128 and fill
  // page 0, so the third opens page 1. After a 64 x 32 piece the strip to its right is only 32
  // rows high, so a 64 x 64 piece starts at row 32: 32 * 256 = 8192.
  const Caso casos[] = {
      {"pagina llena", {{256, 256}, {8, 8}}, {{0, 0}, {1, 0}}},
      {"dos mitades y una tercera", {{128, 256}, {128, 256}, {128, 128}}, {{0, 0}, {0, 128}, {1, 0}}},
      {"la franja derecha es baja", {{64, 32}, {64, 64}}, {{0, 0}, {0, 8192}}},
      {"alturas redondeadas a 8", {{16, 4}, {16, 4}}, {{0, 0}, {0, 16}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    GEContenedorMateriales cont;
    ASSERT_EQ(cont.Reserva(8), 0);
    for (size_t i = 0; i < c.tamanos.size(); ++i) {
      const int m = cont.AnadeMaterial(c.tamanos[i].first, c.tamanos[i].second, false);
      ASSERT_EQ(m, int(i));
      const Lugar l = Ubica(cont, m);
      EXPECT_EQ(l.pagina, c.esperados[i].pagina) << i;
      EXPECT_EQ(l.offset, c.esperados[i].offset) << i;
    }
  }
}

TEST(ContenedorMateriales, RechazaTamanosYLlenos) {
  GEContenedorMateriales c;
  EXPECT_EQ(c.AnadeMaterial(8, 8, false), -1);  // unreserved
  ASSERT_EQ(c.Reserva(2), 0);
  // 96 and 3 are not powers of two, 0 is empty and 512 is wider than a 256-texel row. A refused
  // size uses up no index, so the next accepted material is still number 0.
  for (uint32_t w : {96u, 0u, 512u, 3u}) EXPECT_EQ(c.AnadeMaterial(w, 8, false), -1) << w;
  EXPECT_EQ(c.AnadeMaterial(8, 96, false), -1);
  EXPECT_EQ(c.GetNumMateriales(), 0u);
  EXPECT_EQ(c.AnadeMaterial(8, 8, true), 0);
  ASSERT_NE(c.GetMaterial(0)->m_pPaleta, nullptr);
  EXPECT_EQ(c.GetMaterial(0)->m_pPaleta->GetNumColores(), 256u);
  EXPECT_EQ(c.AnadeMaterial(1, 1, false), 1);
  EXPECT_EQ(c.GetMaterial(1)->m_pPaleta, nullptr);
  EXPECT_EQ(c.AnadeMaterial(1, 1, false), -1);  // full
  // Materials are added only while the pages are plain.
  GEContenedorMateriales t;
  ASSERT_EQ(t.Reserva(4), 0);
  // Switching an empty container still changes its state, which is enough for the next add to be
  // refused.
  t.CambiaDisposicion();
  EXPECT_EQ(t.AnadeMaterial(8, 8, false), -1);
}

TEST(ContenedorMateriales, CambiaDisposicionIdaYVuelta) {
  GEContenedorMateriales c;
  ASSERT_EQ(c.Reserva(8), 0);
  ASSERT_EQ(c.AnadeMaterial(256, 16, false), 0);
  ASSERT_EQ(c.AnadeMaterial(32, 8, false), 1);
  ASSERT_EQ(c.AnadeMaterial(4, 4, false), 2);
  uint8_t* pagina = const_cast<uint8_t*>(c.GetPagina(0));
  // In a byte, 256 * 7 wraps to 0, so i * 7 alone would repeat on each row. Adding the row number
  // i >> 8 makes rows differ, so a texel moved to the wrong row is noticed.
  for (uint32_t i = 0; i < GEContenedorMateriales::kTamPagina; ++i) pagina[i] = uint8_t(i * 7 + (i >> 8));
  std::vector<uint8_t> antes(pagina, pagina + GEContenedorMateriales::kTamPagina);
  const GEMaterial m0 = *c.GetMaterial(0);
  uint8_t texel21 = m0.Texel(m0.m_pTexels, 2, 1);
  const Lugar l1 = Ubica(c, 1), l2 = Ubica(c, 2);

  // The texels are rearranged in place: pagina, taken before the switch, is read again afterwards
  // and shows the new order.
  c.CambiaDisposicion();
  EXPECT_TRUE(c.EsTeselado());
  const GEMaterial& t0 = *c.GetMaterial(0);
  EXPECT_TRUE(t0.EsEmpaquetado());
  EXPECT_EQ(pagina[0x0011], antes[0x0102]);  // (2, 1): plain 0x0102, tiled 0x0011
  EXPECT_EQ(t0.Texel(t0.m_pTexels, 2, 1), texel21);
  // Every material still sees its own texels.
  for (int m : {1, 2}) {
    const GEMaterial& g = *c.GetMaterial(uint32_t(m));
    const Lugar l = m == 1 ? l1 : l2;
    // The expected value comes from the saved plain copy, using the offset noted before the switch
    // and a stride of 256. Texel has to reach the same byte through the tiled address.
    for (uint32_t y = 0; y < g.m_uAlto; ++y)
      for (uint32_t x = 0; x < g.m_uAncho; ++x)
        ASSERT_EQ(g.Texel(g.m_pTexels, x, y), antes[l.offset + y * 256 + x]) << m << " " << x << "," << y;
  }
  c.CambiaDisposicion();
  EXPECT_FALSE(c.EsTeselado());
  // A second switch undoes the first byte for byte, and the material pointers return to their
  // earlier offsets.
  EXPECT_EQ(std::memcmp(pagina, antes.data(), antes.size()), 0);
  EXPECT_EQ(Ubica(c, 1).offset, l1.offset);
  EXPECT_EQ(Ubica(c, 2).offset, l2.offset);
  EXPECT_FALSE(c.GetMaterial(1)->EsEmpaquetado());
}

TEST(ContenedorMateriales, PunteroTeseladoDe0x0102) {
  // A material whose texels start at plain offset 0x0102 (row 1, column 2): the packer keeps
  // rows on the 8-row grid, so the pointer is moved there by hand.
  GEContenedorMateriales c;
  ASSERT_EQ(c.Reserva(2), 0);
  ASSERT_EQ(c.AnadeMaterial(2, 8, false), 0);
  ASSERT_EQ(c.AnadeMaterial(2, 8, false), 1);
  GEMaterial& m = *c.GetMaterial(1);
  // The second 2-wide material sits beside the first in the same strip, hence offset 2.
  ASSERT_EQ(Ubica(c, 1).offset, 2u);
  m.m_pTexels += 256;  // (2, 1)
  // The switch translates m_pTexels along with the page bytes, so a pointer at row 1, column 2
  // goes from 0x0102 to 0x0011 and back.
  c.CambiaDisposicion();
  EXPECT_EQ(Ubica(c, 1).offset, 0x0011u);
  c.CambiaDisposicion();
  EXPECT_EQ(Ubica(c, 1).offset, 0x0102u);
}

// Writes texels with the plain stride of 256, so it must run before CambiaDisposicion. It also
// needs a material created with a palette, since it writes 768 palette bytes. The checksum is
// computed last, once both are filled.
void Rellena(GEMaterial& m, uint8_t semilla) {
  for (uint32_t y = 0; y < m.m_uAlto; ++y)
    for (uint32_t x = 0; x < m.m_uAncho; ++x) m.m_pTexels[y * 256 + x] = uint8_t(x * 3 + y * 5 + semilla);
  for (int i = 0; i < 768; ++i) m.m_pPaleta->GetTripletes()[i] = uint8_t(i * 11 + semilla);
  m.CalculaSuma();
}

TEST(ContenedorMateriales, BuscaIdenticoYPorNombre) {
  GEContenedorMateriales c;
  ASSERT_EQ(c.Reserva(4), 0);
  ASSERT_EQ(c.AnadeMaterial(16, 16, true), 0);
  ASSERT_EQ(c.AnadeMaterial(16, 16, true), 1);
  ASSERT_EQ(c.AnadeMaterial(16, 16, true), 2);
  Rellena(*c.GetMaterial(0), 1);
  Rellena(*c.GetMaterial(1), 1);
  Rellena(*c.GetMaterial(2), 1);
  // Material 1's palette differs from the others in one byte, with the same checksum.
  c.GetMaterial(1)->m_pPaleta->GetTripletes()[10] += 1;
  // With seed 1, palette bytes 10 and 11 hold 111 and 122. They become 112 and 121, so their sum
  // stays 233 and the checksum cannot tell the palettes apart. BuscaIdentico therefore has to
  // compare contents as well.
  c.GetMaterial(1)->m_pPaleta->GetTripletes()[11] -= 1;
  c.GetMaterial(1)->CalculaSuma();
  EXPECT_EQ(c.GetMaterial(1)->m_uSuma, c.GetMaterial(0)->m_uSuma);
  // The search returns the lowest matching index: material 2 finds its twin 0 before it reaches
  // itself.
  EXPECT_EQ(c.BuscaIdentico(*c.GetMaterial(2)), 0);
  EXPECT_EQ(c.BuscaIdentico(*c.GetMaterial(1)), 1);  // only itself
  // The checksum is the same in either layout.
  const uint32_t suma = c.GetMaterial(0)->m_uSuma;
  c.CambiaDisposicion();
  c.GetMaterial(0)->CalculaSuma();
  EXPECT_EQ(c.GetMaterial(0)->m_uSuma, suma);
  EXPECT_EQ(c.BuscaIdentico(*c.GetMaterial(2)), 0);

  std::strcpy(c.GetMaterial(1)->m_szNombre, "Ladrillo");
  // Names match without regard to case but over their whole length, so a prefix is not enough.
  EXPECT_EQ(c.BuscaMaterial("LADRILLO"), 1);
  EXPECT_EQ(c.BuscaMaterial("Ladrill"), -1);
  EXPECT_EQ(c.BuscaMaterial(""), 0);  // background materials have empty names
  // Vacia drops the materials and the reservation too, so Reserva has to run again before anything
  // can be added.
  c.Vacia();
  EXPECT_EQ(c.BuscaMaterial(""), -1);
  EXPECT_FALSE(c.EstaReservado());
}

}  // namespace

}  // namespace VELTA_UNICO
