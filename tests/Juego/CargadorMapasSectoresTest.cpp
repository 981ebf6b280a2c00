// The sector-map loader against the committed two-sector fixture, its refusals of bad files, and
// the map set's lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Poligono2D.h"
#include "PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// Offsets in the two-sector fixture (see dos_sectores.hex).
constexpr size_t OFF_VERSION = 4, OFF_ZONAS = 8, OFF_S2 = 88, OFF_PUNTOS = 92, OFF_LADOS = 140,
                 OFF_SECTORES = 300, TAM_SECTOR = 88, OFF_HASH = 476;

// Stores v with its lowest byte first, as the fixture holds its numbers, whatever the host's byte
// order. Nothing checks the range: off + 3 must lie inside b.
void Pon32(std::vector<uint8_t>& b, size_t off, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[off + size_t(i)] = uint8_t(v >> (8 * i));
}

// Decodes the file afresh on each call, so a test can damage its copy without touching another's.
std::vector<uint8_t> Fixture2() { return LeeHex(Fixture("dos_sectores.hex")); }

TEST(CargadorMapasSectores, DecodesTheTwoSectorFixture) {
  const std::vector<uint8_t> bytes = Fixture2();
  // The size confirms the offsets above: 6 points of 8 bytes run from 92 to 140, 8 sides of 20 to
  // 300, 2 sectors of 88 to 476, and the hash takes the last 92.
  ASSERT_EQ(bytes.size(), 568u);
  auto mapas = CargaBytes(bytes);
  ASSERT_TRUE(mapas);
  const CMapaSectores& m = *mapas->GetMapa(0);
  EXPECT_STREQ(m.m_szNombre, "DOS");
  EXPECT_STREQ(m.m_szFichero, "prueba.sec");
  ASSERT_EQ(m.m_nZonas, 1u);
  EXPECT_STREQ(m.m_pZonas[0].m_szNombre, "NORTE");
  EXPECT_EQ(m.m_nPuntos, 6u);
  EXPECT_EQ(m.m_nLados, 8u);
  EXPECT_EQ(m.m_nSectores1, 2u);
  EXPECT_EQ(m.m_nSectores2, 0u);
  EXPECT_EQ(m.m_uPasada, 1u);
  EXPECT_EQ(m.m_uPasadaLados, 1u);
  EXPECT_EQ(m.m_fXMin, 0.0f);
  EXPECT_EQ(m.m_fXMax, 200.0f);
  EXPECT_EQ(m.m_fYMax, 100.0f);
  EXPECT_EQ(m.m_fZMin, 10.0f);
  EXPECT_EQ(m.m_fZMax, 20.0f);

  const CSector& a = m.m_pSectores1[0];
  const CSector& b = m.m_pSectores1[1];
  EXPECT_EQ(a.m_uFlags, SECTOR_TRANSITABLE | SECTOR_PLANO);
  EXPECT_EQ(a.m_fC, 10.0f);
  EXPECT_EQ(a.m_uZonas[0], 1u);
  EXPECT_EQ(b.m_uTipo, NIEVE);
  EXPECT_EQ(b.m_uMaterial, 3);
  EXPECT_EQ(b.m_fA, 0.1f);
  EXPECT_EQ(b.m_vCentro.x, 150.0f);
  // B rises 0.1 per unit of x, from 10 at x = 100 to 20 at x = 200, so its centre at 150 is at 15.
  // 0.1 has no exact binary form, hence the tolerant comparison for computed heights; the stored
  // slope itself is compared exactly.
  EXPECT_FLOAT_EQ(b.m_vCentro.z, 15.0f);
  EXPECT_EQ(b.m_nIndice, 1u);
  // Side 1 of A and side 3 of B are twins over the shared points; A's side 2 is climbable.
  EXPECT_EQ(a.m_pLados[1].m_pVecino, &b);
  EXPECT_EQ(a.m_pLados[1].m_pGemelo, &b.m_pLados[3]);
  EXPECT_EQ(b.m_pLados[3].m_pGemelo, &a.m_pLados[1]);
  // Twins run along the shared edge in opposite directions: where one ends the other begins. This
  // compares pointers, so the point must be the same object and not a copy with equal coordinates.
  EXPECT_EQ(a.m_pLados[1].m_pPunto2, b.m_pLados[3].m_pPunto1);
  // A is flat at 10 and B is also at 10 where they meet at x = 100, so there is no step between
  // them.
  EXPECT_EQ(a.m_pLados[1].m_fSalto, 0.0f);
  EXPECT_EQ(a.m_pLados[0].m_fSalto, SIN_SALTO);
  EXPECT_EQ(a.m_pLados[2].m_uFlags, LADO_ESCALABLE);
  EXPECT_EQ(b.m_pLados[0].m_fAltura1, 10.0f);
  EXPECT_FLOAT_EQ(b.m_pLados[0].m_fAltura2, 20.0f);
  EXPECT_EQ(a.m_pLados[3].m_nGrupo, -1);
  // "HAS2": the cells share one block, sorted by height (B above A where both are listed).
  const CRejillaSectores& h = m.m_HashSectores;
  EXPECT_FALSE(h.SonPropias());
  ASSERT_EQ(h.GetColumnas(), 4);
  ASSERT_EQ(h.GetFilas(), 2);
  ASSERT_EQ(h.Celda(1, 0)->n, 2);
  // B's centre is at 15 and A's at 10, so B comes first although its index is the higher one.
  EXPECT_EQ(h.Celda(1, 0)->pSectores[0], &b);
  EXPECT_EQ(h.Celda(0, 1)->n, 1);
  EXPECT_EQ(m.GetSector2D(50, 50), &a);
  EXPECT_EQ(m.GetSector2D(150, 50), &b);
}

// Ties the fixtures together: the text source must build to exactly the bytes of the hex file, and
// the dump of those bytes must equal the expected text. The whole log is compared, so one extra
// line printed by the tool fails the test.
TEST(CargadorMapasSectores, ToolWritesTheFixtureAndDumpsItsDecodedValues) {
  DirTemporal d;
  ASSERT_TRUE(d.herramienta("sectormap build '" + Fixture("dos_sectores.txt") + "' dos_sectores.sec")) << d.log();
  EXPECT_EQ(LeeBytes(d.ruta("dos_sectores.sec")), Fixture2());
  ASSERT_TRUE(d.herramienta("sectormap dump dos_sectores.sec")) << d.log();
  EXPECT_EQ(d.log(), DirTemporal::lee_texto(Fixture("dos_sectores.esperado")));
}

// The rows take both sides of the limit: 12.97 is 0.03 from 13 and snaps, 12.9 is 0.1 away and
// stays, and -3.02 snaps to -3, so negatives round to the nearest too. The last row has the same
// 12.97 with a slope of 0.001, which is enough to keep it as written.
TEST(CargadorMapasSectores, FlatFloorsSnapToWholeUnitsWithin005) {
  struct Caso {
    const char* suelo;
    float c;
  } casos[] = {{"0 0 12.97", 13.0f}, {"0 0 12.9", 12.9f}, {"0 0 -3.02", -3.0f}, {"0 0 7.5", 7.5f},
               {"0.001 0 12.97", 12.97f}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.suelo);
    auto m = CargaTexto(std::string("SECTOR\n FLAGS TRANSITABLE\n SUELO ") + k.suelo +
                        "\n V 0 0\n V 10 0\n V 10 10\n V 0 10\nFIN\n");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetMapa(0)->m_pSectores1[0].m_fC, k.c);
  }
}

// Loads one text in three forms: without a table, so that the loader builds it, with a list owned
// by each cell, and with one block shared by the cells. The floors are at 0 and 50 with the higher
// one in the second group, so both ordering rules put the same sector first.
TEST(CargadorMapasSectores, HashFormsAndTheBuiltOrder) {
  const std::string texto = Cuadrado(0, 0, 100, 0) +
                            "SECTOR\n FLAGS TRANSITABLE DOBLE\n ALTURA 50\n V 10 10\n V 90 10\n V 90 90\n V 10 90\nFIN\n";
  auto construida = CargaTexto(texto, "NINGUNO");
  auto propia = CargaTexto(texto, "HASH");
  auto compartida = CargaTexto(texto, "HAS2");
  ASSERT_TRUE(construida && propia && compartida);
  const CMapaSectores& m = *construida->GetMapa(0);
  EXPECT_TRUE(m.m_HashSectores.SonPropias());
  EXPECT_TRUE(propia->GetMapa(0)->m_HashSectores.SonPropias());
  EXPECT_FALSE(compartida->GetMapa(0)->m_HashSectores.SonPropias());
  // Built: the second group first in every cell; stored: highest first (the same here).
  for (auto* mapa : {construida.get(), propia.get(), compartida.get()}) {
    const CMapaSectores& mm = *mapa->GetMapa(0);
    const auto* c = mm.m_HashSectores.Celda(0, 0);
    ASSERT_EQ(c->n, 2);
    EXPECT_EQ(c->pSectores[0], mm.m_pSectores2);
    EXPECT_EQ(mm.m_pSectores2[0].m_uFlags & SECTOR_DOBLE, SECTOR_DOBLE);
    // Two numberings meet here. The index in the group starts again at 0 for the second group,
    // while the map's index runs on from the first: with one sector in the first group, index 1 is
    // the second group's first.
    EXPECT_EQ(mm.IndiceEnGrupo(mm.m_pSectores2), 0u);
    EXPECT_EQ(mm.GetSectorPorIndice(1), mm.m_pSectores2);
  }
}

TEST(CargadorMapasSectores, StoredCellsSortByHeightBuiltCellsKeepInsertionOrder) {
  // Two stacked sectors, the DOBLE one lower than the first-group one above it.
  const std::string texto =
      Cuadrado(0, 0, 60, 40) + "SECTOR\n FLAGS TRANSITABLE DOBLE\n ALTURA 10\n V 1 1\n V 59 1\n V 59 59\n V 1 59\nFIN\n";
  // The heights are chosen so that the two rules disagree: built cells put the second group first
  // and give 10, stored cells put the highest first and give 40.
  auto construida = CargaTexto(texto, "NINGUNO");
  auto guardada = CargaTexto(texto, "HASH");
  ASSERT_TRUE(construida && guardada);
  EXPECT_EQ(construida->GetMapa(0)->m_HashSectores.Celda(0, 0)->pSectores[0]->m_fC, 10.0f);
  EXPECT_EQ(guardada->GetMapa(0)->m_HashSectores.Celda(0, 0)->pSectores[0]->m_fC, 40.0f);
  // Just above the lower floor: the lower sector only when the upper floor is more than 0.1 above.
  const CMapaSectores& m = *guardada->GetMapa(0);
  // At 10.5 the upper floor is 29.5 above, so the lower one answers; at 39.95 it is 0.05 above,
  // within the margin, and wins. At 9 even the lower floor is a whole unit above, so there is no
  // sector.
  EXPECT_EQ(m.GetSector(30, 30, 10.5f)->m_fC, 10.0f);
  EXPECT_EQ(m.GetSector(30, 30, 39.95f)->m_fC, 40.0f);
  EXPECT_EQ(m.GetSector(30, 30, 40.0f)->m_fC, 40.0f);
  EXPECT_EQ(m.GetSector(30, 30, 9.0f), nullptr);
}

// Stored cells, both forms, of 1 to 40 sectors over one spot, on floors that repeat (flat, sloped,
// and one whose centre height is not a number): each cell holds its sectors once, and but for
// the one without a height, highest centre first and equal centres in file (index) order.
TEST(CargadorMapasSectores, StoredCellsHoldEachSectorOnceHighestFirstEqualsInFileOrder) {
  // The standard fixes this generator's sequence for a given seed, and % is used because the
  // library's distributions may differ between platforms. The sectors are thus the same
  // everywhere, which the expected minimum of 33 in a cell relies on.
  std::mt19937 rng(133);
  // The heights 10 and 20 are each listed twice to make ties likely; ties are what test the file
  // order.
  const char* suelos[] = {"0 0 10", "0 0 20", "0 0 10", "0.1 0 5", "0 -0.1 30", "0 0 20", "0.05 0.05 0"};
  std::string texto = Cuadrado(0, 0, 200, 0);
  for (int i = 0; i < 40; ++i) {
    // Corners start at 0 to 59 and sides measure 20 to 139, so the furthest edge is 198 and each
    // square stays within the 200-unit base.
    const int x0 = int(rng() % 60), y0 = int(rng() % 60), lado = 20 + int(rng() % 120);
    std::ostringstream s;
    // Sector 17 gets slopes of 3e38 and -3e38. Times a centre coordinate of 10 or more, both
    // overflow a float, to plus and minus infinity, whose sum is NaN. This branch draws no random
    // number, so moving the 17 changes the sectors that follow.
    s << "SECTOR\n FLAGS TRANSITABLE DOBLE\n SUELO " << (i == 17 ? "3e38 -3e38 0" : suelos[rng() % 7]) << "\n V " << x0
      << ' ' << y0 << "\n V " << x0 + lado << ' ' << y0 << "\n V " << x0 + lado << ' ' << y0 + lado << "\n V " << x0 << ' '
      << y0 + lado << "\nFIN\n";
    texto += s.str();
  }
  // And a grid of 40-unit squares on three floors: cells of two to nine, with equal heights.
  std::string rejilla;
  // i * 7 % 3 equals i % 3, and a row has 6 squares, so squares in the same column share a floor:
  // i = 1 and i = 7 are both at 10. Neighbours across rows therefore tie in height, while
  // neighbours along a row differ.
  for (int i = 0; i < 36; ++i) rejilla += Cuadrado(40.0f * float(i % 6), 40.0f * float(i / 6), 40, float(10 * (i * 7 % 3)));
  const struct {
    const std::string& texto;
    const char* forma;
    int nMinimoMaximo;  // the largest cell at least
  } casos[] = {{texto, "HASH", 33}, {texto, "HAS2", 33}, {rejilla, "HASH", 4}, {rejilla, "HAS2", 4}};
  for (const auto& caso : casos) {
    // The label compares addresses, which works because the struct holds a reference to the
    // string. With a copy in its place each case would be labelled as the grid.
    SCOPED_TRACE(std::string(caso.forma) + (&caso.texto == &texto ? " overlapping" : " grid"));
    auto m = CargaTexto(caso.texto, caso.forma);
    ASSERT_TRUE(m);
    const CMapaSectores& mapa = *m->GetMapa(0);
    const CRejillaSectores& hash = mapa.m_HashSectores;
    int nMaximo = 0;
    for (int32_t f = 0; f < hash.GetFilas(); ++f)
      for (int32_t c = 0; c < hash.GetColumnas(); ++c) {
        const auto* celda = hash.Celda(c, f);
        // The expected list starts as a copy of the cell's own contents, so what is checked is
        // order and repetition, not which sectors belong in the cell.
        std::vector<const CSector*> guardados(celda->pSectores, celda->pSectores + celda->n), esperados = guardados;
        nMaximo = std::max(nMaximo, celda->n);
        // Must come before the sorts, which read through these pointers. The range starts at the
        // first group and spans both, since the second group follows it in the same array.
        for (const CSector* s : guardados)
          ASSERT_TRUE(s >= mapa.m_pSectores1 && s < mapa.m_pSectores1 + mapa.GetNumSectores()) << "cell " << c << "," << f;
        // Sorting by index does two jobs: it brings repeated sectors together, as adjacent_find
        // needs, and it sets the file order that the stable sort below keeps among equal heights.
        std::sort(esperados.begin(), esperados.end(), [](const CSector* a, const CSector* b) { return a->m_nIndice < b->m_nIndice; });
        EXPECT_EQ(std::adjacent_find(esperados.begin(), esperados.end()), esperados.end()) << "cell " << c << "," << f;
        // NaN compares false with everything, which breaks the ordering that stable_sort requires.
        // Cells with that sector are checked for range and repeats but not for order.
        if (std::any_of(esperados.begin(), esperados.end(), [](const CSector* s) { return std::isnan(s->m_vCentro.z); })) continue;
        std::stable_sort(esperados.begin(), esperados.end(), [](const CSector* a, const CSector* b) { return a->m_vCentro.z > b->m_vCentro.z; });
        EXPECT_EQ(guardados, esperados) << "cell " << c << "," << f;
      }
    // Keeps the loops above from passing on empty or nearly empty cells, where any order is right.
    EXPECT_GE(nMaximo, caso.nMinimoMaximo);
  }
}

// One way to spoil a good file. The lambdas below capture nothing, which is what lets them convert
// to this plain function pointer.
struct Rechazo {
  const char* nombre;
  void (*estropea)(std::vector<uint8_t>&);
};

// Each row changes one 32-bit field, so the refusal has a single cause. Limits are hit at the
// first bad value: with 6 points, 8 sides and 2 sectors, indices 6, 8 and 2 are just past the end,
// and side counts 5 + 4 make 9. The huge counts probe overflow: 0x20000000 points of 8 bytes, or
// 0x40000000 indices of 4, come to 2^32 bytes, which is 0 in 32 bits. 0x7FC00000 and 0xFFC00000
// are NaN, and 0x7F800000 is infinity.
const Rechazo RECHAZOS[] = {
    {"version 2", [](std::vector<uint8_t>& b) { Pon32(b, OFF_VERSION, 2); }},
    {"129 zones", [](std::vector<uint8_t>& b) { Pon32(b, OFF_ZONAS, 129); }},
    {"huge zone count", [](std::vector<uint8_t>& b) { Pon32(b, OFF_ZONAS, 0xFFFFFFFF); }},
    {"S2 > S", [](std::vector<uint8_t>& b) { Pon32(b, OFF_S2, 3); }},
    {"S2 = S", [](std::vector<uint8_t>& b) { Pon32(b, OFF_S2, 2); }},
    {"huge point count", [](std::vector<uint8_t>& b) { Pon32(b, OFF_S2 - 12, 0x20000000); }},
    {"NaN point", [](std::vector<uint8_t>& b) { Pon32(b, OFF_PUNTOS, 0x7FC00000); }},
    {"point index past P", [](std::vector<uint8_t>& b) { Pon32(b, OFF_LADOS, 6); }},
    {"neighbour past S", [](std::vector<uint8_t>& b) { Pon32(b, OFF_LADOS + 20 + 12, 2); }},
    {"neighbour -2", [](std::vector<uint8_t>& b) { Pon32(b, OFF_LADOS + 20 + 12, 0xFFFFFFFE); }},
    {"side count 2", [](std::vector<uint8_t>& b) { Pon32(b, OFF_SECTORES, 2); }},
    {"side count 0", [](std::vector<uint8_t>& b) { Pon32(b, OFF_SECTORES, 0); }},
    {"sum of side counts past L", [](std::vector<uint8_t>& b) { Pon32(b, OFF_SECTORES + TAM_SECTOR, 5); }},
    {"side number past L", [](std::vector<uint8_t>& b) { Pon32(b, OFF_SECTORES + 72, 8); }},
    {"infinite floor", [](std::vector<uint8_t>& b) { Pon32(b, OFF_SECTORES + 20, 0x7F800000); }},
    {"NaN box", [](std::vector<uint8_t>& b) { Pon32(b, OFF_SECTORES + 60, 0xFFC00000); }},
    {"unknown hash tag", [](std::vector<uint8_t>& b) { Pon32(b, OFF_HASH, 0x48415358); }},
    {"columns 5", [](std::vector<uint8_t>& b) { Pon32(b, OFF_HASH + 12, 5); }},
    {"rows 0", [](std::vector<uint8_t>& b) { Pon32(b, OFF_HASH + 16, 0); }},
    {"R too small", [](std::vector<uint8_t>& b) { Pon32(b, OFF_HASH + 4, 9); }},
    {"cell sector past S", [](std::vector<uint8_t>& b) { Pon32(b, OFF_HASH + 24, 2); }},
    {"cell count past the file", [](std::vector<uint8_t>& b) { Pon32(b, OFF_HASH + 20, 0x40000000); }},
};

TEST(CargadorMapasSectores, BadFilesAreRefusedWithAnErrorLine) {
  for (const Rechazo& r : RECHAZOS) {
    SCOPED_TRACE(r.nombre);
    std::vector<uint8_t> b = Fixture2();
    r.estropea(b);
    std::string log;
    EXPECT_FALSE(CargaBytes(b, &log));
    EXPECT_NE(log.find("ERR: Mapa de sectores prueba.sec"), std::string::npos) << log;
  }
}

// "HAS2"'s reference total R is the size of the shared block: cells that use less of it load
// alike, whatever R says; using more than R is refused (above).
TEST(CargadorMapasSectores, ASharedBlockLargerThanTheCellsUseLoads) {
  // The fixture's cells list 10 sectors: 92 bytes of hash, less 20 of header and 8 counts of 4,
  // leave 40 bytes of indices. So 9 is refused in the table above, 11 is the smallest surplus, and
  // the last value is the largest the field can hold.
  for (const uint32_t r : {11u, 1000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(r);
    std::vector<uint8_t> b = Fixture2();
    Pon32(b, OFF_HASH + 4, r);
    std::string log;
    auto mapas = CargaBytes(b, &log);
    ASSERT_TRUE(mapas) << log;
    EXPECT_EQ(log.find("ERR:"), std::string::npos) << log;
    const CMapaSectores& m = *mapas->GetMapa(0);
    EXPECT_FALSE(m.m_HashSectores.SonPropias());
    ASSERT_EQ(m.m_HashSectores.Celda(1, 0)->n, 2);
    EXPECT_EQ(m.m_HashSectores.Celda(1, 0)->pSectores[0], &m.m_pSectores1[1]);
    EXPECT_EQ(m.GetSector2D(150, 50), &m.m_pSectores1[1]);
  }
}

TEST(CargadorMapasSectores, EveryCutOfTheFileIsRefused) {
  const std::vector<uint8_t> entero = Fixture2();
  // A step of 3 against 4-byte fields makes the cuts fall at each position within a field, and the
  // last one, at 567, lacks a single byte. The start, 0, is the empty file.
  for (size_t n = 0; n < entero.size(); n += 3) {
    const std::vector<uint8_t> b(entero.begin(), entero.begin() + std::ptrdiff_t(n));
    std::string log;
    EXPECT_FALSE(CargaBytes(b, &log)) << n;
    EXPECT_NE(log.find("fichero corto"), std::string::npos) << n << log;
  }
}

// Follows the loader's state across calls: Prepara sets how many scenarios are due, each index is
// read once, and GetMapas gives the set when none is missing. An error sticks until the next
// Prepara.
TEST(CargadorMapasSectores, AFailureDiscardsEveryMapAndEveryScenarioNeedsOne) {
  const std::vector<uint8_t> bien = Fixture2();
  std::vector<uint8_t> mal = bien;
  Pon32(mal, OFF_VERSION, 7);
  CapturaLog log;
  {
    CCargadorMapasSectores c;
    ASSERT_EQ(c.Prepara(3), 0);
    EXPECT_EQ(c.LeeMemoria(bien.data(), bien.size(), "a", 0), 0);
    EXPECT_EQ(c.LeeMemoria(bien.data(), bien.size(), "b", 1), 0);
    EXPECT_EQ(c.GetMapas(), nullptr);  // the third scenario has no map yet
    EXPECT_EQ(c.LeeMemoria(bien.data(), bien.size(), "c", 1), 1);  // map 1 already read
    EXPECT_EQ(c.GetMapas(), nullptr);
    // Index 2 is the one still due, so the refusal comes from the earlier failure and not from the
    // arguments.
    EXPECT_EQ(c.LeeMemoria(bien.data(), bien.size(), "d", 2), 1);  // refused after a failure
  }
  {
    CCargadorMapasSectores c;
    ASSERT_EQ(c.Prepara(2), 0);
    EXPECT_EQ(c.LeeMemoria(bien.data(), bien.size(), "a", 0), 0);
    EXPECT_EQ(c.LeeMemoria(mal.data(), mal.size(), "b", 1), 1);
    // Map 0 was read correctly, yet it is not handed out: the set is given whole or not at all.
    EXPECT_EQ(c.GetMapas(), nullptr);
    EXPECT_EQ(c.LeeMemoria(bien.data(), bien.size(), "a", 5), 1);
  }
  CCargadorMapasSectores c;
  EXPECT_EQ(c.Prepara(0), 1);
  EXPECT_EQ(c.LeeMemoria(bien.data(), bien.size(), "a", 0), 1);
  // The same loader has just refused a count of 0 and a read; a valid Prepara makes it usable
  // again.
  ASSERT_EQ(c.Prepara(2), 0);
  EXPECT_EQ(c.LeeMemoria(bien.data(), bien.size(), "a", 0), 0);
  EXPECT_EQ(c.LeeMemoria(bien.data(), bien.size(), "b", 1), 0);
  // The caller owns the set from here on. Libera on the loader must leave it alone, as the reads
  // below show.
  std::unique_ptr<CMapasSectores> mapas(c.GetMapas());
  ASSERT_TRUE(mapas);
  c.Libera();
  EXPECT_EQ(mapas->m_nMapas, 2u);
  EXPECT_EQ(mapas->GetMapa(1)->m_pConjunto, mapas.get());
}

TEST(CargadorMapasSectores, ReadsThroughTheFileSystemAndLogsAMissingFile) {
  DirTemporal d;
  CGestorFicheros ficheros;
  ficheros.Init((d.dir.string() + "\\").c_str());
  CGestorFicheros* anterior = g_pGestorFicheros;
  g_pGestorFicheros = &ficheros;
  const std::vector<uint8_t> b = Fixture2();
  fs::create_directories(d.dir / "MISIONES");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loader opens it. Binary mode keeps bytes equal to a newline from being translated.
  std::ofstream(d.ruta("MISIONES/DOS.SEC"), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  CapturaLog log;
  {
    CCargadorMapasSectores c;
    ASSERT_EQ(c.Prepara(1), 0);
    // The file on disk is MISIONES/DOS.SEC: the request differs in case and separator and must
    // still find it. The map keeps the name as requested, and the log lines below quote it in that
    // form.
    EXPECT_EQ(c.LeeFichero("Misiones\\dos.sec", 0, true, false), 0);
    std::unique_ptr<CMapasSectores> mapas(c.GetMapas());
    ASSERT_TRUE(mapas);
    EXPECT_STREQ(mapas->GetMapa(0)->m_szFichero, "Misiones\\dos.sec");
    EXPECT_EQ(mapas->GetMapa(0)->m_bParedesFinMundo, 1);
  }
  CCargadorMapasSectores c;
  ASSERT_EQ(c.Prepara(1), 0);
  EXPECT_EQ(c.LeeFichero("MISIONES\\NADA.SEC", 0), 1);
  EXPECT_TRUE(log.contains("ERR: Mapa de sectores MISIONES\\NADA.SEC: no se puede abrir el fichero"));
  EXPECT_TRUE(log.contains("INF: Chequeando paredes gemelas del mapa Misiones\\dos.sec"));
  EXPECT_TRUE(log.contains("INF: ******** TABLA HASH SECTORES:Misiones\\dos.sec (DOS)********"));
  EXPECT_TRUE(log.contains("INF: Maximo de Punteros Llenos por celda : 2"));
  g_pGestorFicheros = anterior;
}

TEST(MapasSectores, IndicesNamesZonesAndFlagNames) {
  auto mapas = CargaBytes(Fixture2());
  ASSERT_TRUE(mapas);
  // The fixture's set has one map, so a second set of three gives indices to tell apart.
  CMapasSectores conjunto;
  ASSERT_EQ(conjunto.Init(3, nullptr), 0);
  EXPECT_EQ(conjunto.GetIndice(&conjunto.m_pMapas[2]), 2);
  // One past the last map is the nearest address that must not count as a map of the set.
  EXPECT_EQ(conjunto.GetIndice(&conjunto.m_pMapas[0] + 3), -1);
  EXPECT_EQ(conjunto.GetIndice(&conjunto.m_pMapas[0] - 1), -1);
  const CMapaSectores& m = *mapas->GetMapa(0);
  EXPECT_EQ(mapas->BuscaPorNombre("DOS"), &m);
  EXPECT_EQ(mapas->BuscaPorNombre("dos"), nullptr);
  EXPECT_EQ(m.BuscaZona("NORTE"), 0);
  EXPECT_EQ(m.BuscaZona("Norte"), -1);
  EXPECT_EQ(m.IndiceDeZona(m.m_pZonas), 0);
  EXPECT_EQ(m.IndiceDeZona(m.m_pZonas + 1), -1);
  EXPECT_EQ(m.m_pSectores1[1].GetIndiceEscenario(), 0);
  EXPECT_EQ(m.BuscaSectorPorNombre("X"), nullptr);
  CapturaLog log;
  int32_t iError = -1;
  // Flag names ignore case, unlike the map and zone names above. iError starts at -1, so reading 0
  // proves that the call wrote it.
  EXPECT_EQ(CSector::FlagPorNombre("transitable", true, &iError), SECTOR_TRANSITABLE);
  EXPECT_EQ(iError, 0);
  EXPECT_EQ(CSector::FlagPorNombre("OclusorExplos", true), SECTOR_OCLUSOREXPLOS);
  // PLANO is a real flag, set on the fixture's first sector, but it cannot be asked for by name.
  // The result 0 alone could pass for an empty set of flags; iError tells the two apart.
  EXPECT_EQ(CSector::FlagPorNombre("PLANO", true, &iError), 0u);
  EXPECT_EQ(iError, 1);
  EXPECT_TRUE(log.contains("ERR: el flag de sector: PLANO no existe o no est\xE1 contemplado en la tabla de Sector\n"));
}

TEST(MapasSectores, ZonesGrowUpTo128) {
  auto mapas = CargaBytes(Fixture2());
  CMapaSectores& m = *mapas->GetMapa(0);
  EXPECT_EQ(m.AnadeZona("SIN SITIO"), -1);
  // The argument is how many places to add, not the new total: 1 + 2 gives room for ESTE and
  // OESTE, and MAS is refused. Existing zones keep their index, which matters because sectors
  // refer to zones by index.
  ASSERT_TRUE(m.AmpliaZonas(2));
  EXPECT_EQ(m.AnadeZona("ESTE"), 1);
  EXPECT_EQ(m.AnadeZona("OESTE"), 2);
  EXPECT_EQ(m.AnadeZona("MAS"), -1);
  EXPECT_STREQ(m.m_pZonas[0].m_szNombre, "NORTE");
  m.MarcaZonaEnTodos("OESTE");
  // An unknown name must be harmless: no zone is created and no sector is marked.
  m.MarcaZonaEnTodos("NINGUNA");
  EXPECT_TRUE(m.m_pSectores1[0].EnZona(2) && m.m_pSectores1[1].EnZona(2));
  EXPECT_FALSE(m.m_pSectores1[1].EnZona(1));
  CPoligono2DAristas p;
  p.SetNumPuntos(3);
  p.SetPunto(0, 150, 10);
  p.SetPunto(1, 170, 40);
  p.SetPunto(2, 190, 10);
  // The edges are derived from the points, so this comes after the last SetPunto. The triangle
  // lies wholly inside the second sector but stops at y = 40, short of its middle at (150, 50), so
  // a sector is marked without its centre being covered.
  p.CalculaAristas();
  m.MarcaZonaEnPoligono("ESTE", p);
  EXPECT_FALSE(m.m_pSectores1[0].EnZona(1));
  EXPECT_TRUE(m.m_pSectores1[1].EnZona(1));
  // Three places exist by now: 3 + 126 = 129 passes the limit and is refused, while 3 + 125 = 128
  // just fits. The second call also shows that the refused one added nothing.
  EXPECT_FALSE(m.AmpliaZonas(126));
  EXPECT_TRUE(m.AmpliaZonas(125));
}

}  // namespace

}  // namespace VELTA_UNICO
