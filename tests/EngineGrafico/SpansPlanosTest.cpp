/*
 * Tests the flat-colour span routines and the preparation of texture steps, all of which exchange
 * their data through the global g_EstadoSpan. A test fills the fields a routine reads, calls it
 * without arguments and checks the pixels, depths or derived fields. Since the state outlives each
 * test, a field that matters has to be set before every call. The random test rebuilds the
 * expected result from a copy of the buffers taken before drawing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "EngineGrafico/EstadoSpan.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

// Each flat group and mode against the model, on both alignments and random runs.
TEST(SpansPlanos, CadaGrupoCoincideConElModelo) {
  std::mt19937 rng(99);
  const int grupos[] = {4, 5, 6, 7, 8, 9, 30, 31, 32, 33};
  for (int grupo : grupos) {
    for (int modo = 1; modo <= 5; ++modo) {
      const FuncSpan f = SpanPoligono(grupo, modo);
      ASSERT_NE(f, nullptr) << grupo << " " << modo;
      for (int prueba = 0; prueba < 80; ++prueba) {
        Tramo r, antes;
        for (auto& p : r.pix) p = uint16_t(rng());
        for (auto& z : r.z16) z = uint16_t(rng() % 2000);
        for (auto& z : r.z32) z = rng() % 2000 | (rng() << 16);
        for (auto& m : r.masc) m = uint8_t(rng() % 3);
        antes = r;
        const uint32_t alin = rng() & 1;
        // Counts run from -3 to 36; zero and negative ones must leave all the buffers untouched.
        const int32_t n = int32_t(rng() % 40) - 3;
        const uint16_t color = uint16_t(rng());
        const int32_t z0 = int32_t(rng() % 2000), dz = int32_t(rng() % 41) - 20;
        GEEstadoSpan& e = g_EstadoSpan;
        // Repeats the colour in both halves of the word, 0x1234 becoming 0x12341234, because spans
        // may write two pixels at a time.
        e.m_uColor = color * 0x10001u;
        e.m_pDestino = r.pix + 2 + alin;
        e.m_pZ = r.z16 + 2 + alin;
        e.m_pZ32 = r.z32 + 2 + alin;
        e.m_nPixeles = n;
        const bool masc = grupo == 8 || grupo == 9;
        if (masc) {
          // The masked groups reuse the depth fields as a 16.16 position in the mask, stepping
          // between half an entry and just under one and a half.
          e.m_iZ = int32_t(rng() % 0x10000);
          e.m_iDZ = 0x8000 + int32_t(rng() % 0x10000);
          e.m_pMascara = r.masc;
        } else {
          // From group 30 on, the low half is the depth and the high half a tag. Both move in one
          // 32-bit addition, so a borrow reaches the tag: 0x00050001 - 2 gives 0x0004FFFF. The
          // model adds the same way.
          e.m_iZ = z0 | (grupo >= 30 ? int32_t(rng() << 16) : 0);
          e.m_iDZ = dz;
        }
        // Must stay twice m_iDZ; changing one step without the other breaks their agreement.
        e.m_iDZ2 = 2 * e.m_iDZ;
        const int32_t iz0 = e.m_iZ, idz = e.m_iDZ;
        f();
        const std::string donde = "grupo " + std::to_string(grupo) + " modo " + std::to_string(modo) + " n " + std::to_string(n);
        for (int i = 0; i < 48; ++i) {
          const int k = i - 2 - int(alin);
          uint16_t pix = antes.pix[i], z16 = antes.z16[i];
          uint32_t z32 = antes.z32[i];
          if (k >= 0 && k < n) {
            const int32_t z = iz0 + k * idz;
            const bool par = grupo <= 7;
            bool pasa = true;
            if (grupo == 5 || grupo == 7) pasa = z < int32_t(z16);
            // Group 8 draws where the mask is 0, group 9 where it is not.
            if (masc) pasa = (r.masc[z >> 16] == 0) == (grupo == 8);
            if (grupo >= 30) pasa = (uint32_t(z) & 0xFFFF) < (z32 & 0xFFFF);
            if (pasa) {
              if (grupo == 7) z16 = uint16_t(z);
              if (grupo == 30) z32 = uint32_t(z);
              if (grupo == 33) z32 = (z32 & 0xFFFF) | (uint32_t(z) & 0xFFFF0000u);
              // Group 31 resets the depth word to 0xFFFF and leaves the colour alone; the else
              // belongs to this test, so the other groups all draw. Group 33 replaces the tag but
              // keeps the stored depth, and 32 writes no depth.
              if (grupo == 31) z32 = 0xFFFF;
              else pix = RefModo(modo, pix, color, par);
            }
          }
          ASSERT_EQ(r.pix[i], pix) << donde << " i=" << i;
          ASSERT_EQ(r.z16[i], z16) << donde << " i=" << i;
          ASSERT_EQ(r.z32[i], z32) << donde << " i=" << i;
        }
      }
    }
  }
}

TEST(SpansPlanos, SeleccionSoloParaModosUnoACinco) {
  for (uint32_t modo : {0u, 6u, 7u, 15u, 16u}) EXPECT_EQ(SpanPoligono(4, modo), nullptr) << modo;
  EXPECT_EQ(SpanPoligono(34, 1), nullptr);
  EXPECT_EQ(SpanPoligono(0, 1), nullptr);
  EXPECT_EQ(SpanPoligono(4, 3), SpanPoligono(4, 4));
  EXPECT_EQ(SpanPoligono(6, 2), SpanPoligono(4, 2));
  // The mode is taken from its low four bits: 0x11 acts as 1, and 16 above is refused like 0.
  EXPECT_EQ(SpanPoligono(4, 0x11), SpanPoligono(4, 1));
}

// Pixels on a 4-byte boundary are written in pairs from the whole colour word, its low half going
// to the first. A caller that fills just the low half gets 0 in the second.
TEST(SpansPlanos, ColorSoloEnLaMitadBajaPintaNegroCadaSegundoPixel) {
  alignas(4) uint16_t pix[4] = {1, 1, 1, 1};
  g_EstadoSpan.m_uColor = 0xFFFF;
  g_EstadoSpan.m_pDestino = pix;
  g_EstadoSpan.m_nPixeles = 4;
  SpanPoligono(4, 1)();
  EXPECT_EQ(pix[0], 0xFFFF);
  EXPECT_EQ(pix[1], 0);
  EXPECT_EQ(pix[3], 0);
}

// Adding 0x001F to 0x0001 overflows the lowest field. Group 4 clamps it to 0x001F, while group 8
// also keeps the carry in the next field, giving 0x003F.
TEST(SpansPlanos, FormasDeLaSumaSaturada) {
  alignas(4) uint16_t pix[2] = {0x0001, 0x0001};
  uint8_t masc[1] = {0};
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_uColor = 0x001F001F;
  e.m_pDestino = pix, e.m_nPixeles = 1;
  SpanPoligono(4, 5)();
  EXPECT_EQ(pix[0], 0x001F);
  e.m_pDestino = pix + 1, e.m_nPixeles = 1, e.m_pMascara = masc, e.m_iZ = 0, e.m_iDZ = 0x10000;
  SpanPoligono(8, 5)();
  EXPECT_EQ(pix[1], 0x003F);
}

TEST(EstadoSpan, PreparacionLinealYEmpaquetada) {
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_uMascaraU = 64, e.m_uMascaraV = 32;
  e.m_iDU = 0x18000, e.m_iDV = -0x8000, e.m_iDUDY = 0x4000, e.m_iDVDY = -0x20000;
  PreparaSpanLineal(2);
  // The linear preparation turns sizes into masks in place, so the sizes have to be stored again
  // before another call. The packed one below leaves m_uMascaraU at 64.
  EXPECT_EQ(e.m_uMascaraU, 63u);
  EXPECT_EQ(e.m_uMascaraV, 31u << 16);
  EXPECT_EQ(e.m_iDU2, 0x30000);
  EXPECT_EQ(e.m_iDV2, -0x10000);
  // The filter offsets are half of the steps: 0x18000 gives 0xC000.
  EXPECT_EQ(e.m_iFiltroUX, 0xC000);
  EXPECT_EQ(e.m_iFiltroVX, -0x4000);
  EXPECT_EQ(e.m_iFiltroUY, 0x2000);
  EXPECT_EQ(e.m_iFiltroVY, -0x10000);
  e.m_iFiltroUX = 7;
  PreparaSpanLineal(0);  // filter fields left as they are
  EXPECT_EQ(e.m_iFiltroUX, 7);

  // Packed coordinates: one addition and one mask step u and v; (u + v) >> 15 is the offset.
  e.m_uMascaraU = 64, e.m_uMascaraV = 4;
  e.m_iDU = 0x14000, e.m_iDV = 0x0C000;
  PreparaSpanEmpaquetado(0);
  EXPECT_EQ(e.m_uMascaraU, 64u);
  int32_t u = 3 << 16, v = 1 << 16;
  uint32_t pu = EmpaquetaU(u, e.m_uMascaraUEmp), pv = EmpaquetaV(v, e.m_uMascaraVEmp);
  for (int i = 0; i < 300; ++i) {
    const uint32_t col = (uint32_t(u) >> 16) & 63, row = (uint32_t(v) >> 16) & 7;  // 4 rows wrap at 8
    // Texels lie in columns of eight rows, with 2048 per band of eight rows. The start, column 3
    // and row 1, is at 3 * 8 + 1 = 25.
    ASSERT_EQ((pu + pv) >> 15, ((row >> 3) << 11) + (col << 3) + (row & 7)) << i;
    u += e.m_iDU, v += e.m_iDV;
    pu = (pu + e.m_uDUEmp) & e.m_uMascaraUEmp;
    pv = (pv + e.m_uDVEmp) & e.m_uMascaraVEmp;
  }
  // The backward filter offsets step back one x offset with wrap-around.
  e.m_uMascaraU = 64, e.m_uMascaraV = 64;
  e.m_iDU = 0x10000, e.m_iDV = 0x20000, e.m_iDUDY = 0, e.m_iDVDY = 0x10000;
  PreparaSpanEmpaquetado(1);
  const uint32_t pu0 = EmpaquetaU(5 << 16, e.m_uMascaraUEmp), pv0 = EmpaquetaV(9 << 16, e.m_uMascaraVEmp);
  // One x step back goes from column 5 to 4 and from row 9 to 7, so the offset is 4 * 8 + 7 = 39.
  // Going back is done by adding the size minus the step: 64 - 1 = 63 columns forward.
  const uint32_t atrasU = (pu0 + e.m_aFiltroEmp[4]) & e.m_uMascaraUEmp;
  const uint32_t atrasV = (pv0 + e.m_aFiltroEmp[5]) & e.m_uMascaraVEmp;
  EXPECT_EQ((atrasU + atrasV) >> 15, ((7u >> 3) << 11) + (4u << 3) + (7u & 7));
  EXPECT_EQ(e.m_iFiltroUX, (64 << 16) - 0x10000);
}

TEST(EstadoSpan, CoordenadaFueraDeLaTexturaDaLaVuelta) {
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_uMascaraU = 64, e.m_uMascaraV = 64;
  e.m_iDU = e.m_iDV = 0;
  PreparaSpanEmpaquetado(0);
  const uint32_t pu = EmpaquetaU(70 << 16, e.m_uMascaraUEmp);
  // The column starts at bit 18 of the packed u, and 70 wraps to 70 - 64 = 6.
  EXPECT_EQ(pu >> 18, 6u);
}

}  // namespace VELTA_UNICO
