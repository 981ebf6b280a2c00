// The trail behaviour: its points read from mission data, the squad members' crossings that make
// it seeable for 75 ticks, the sides they come from, its panel and its saved form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Percepcion/ComporPista.h"
#include "SentidosPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace sentidos_prueba;

constexpr uint32_t kHaciaDelante = 0xC0000000u;  // a heading on the front side of a track along +x
// Lies half the 32-bit range from kHaciaDelante (0xC0000000 - 0x40000000 = 0x80000000), so it is
// the opposite heading. Crossings with it come out as side 1, those with the other as side 0.
constexpr uint32_t kHaciaDetras = 0x40000000u;

// Members are destroyed in reverse order: pista goes while its unit and the world still exist, and
// publicado goes before msb, the object whose address it puts in the global.
struct ComporPista : ::testing::Test {
  Mundo3 m;
  CGestorMsb msb;
  test_support::ScopedGlobal<CGestorMsb> publicado{g_pGestorMsb, &msb};
  CBicho& unidad = m.Unidad("PISTA", 0, 0, 0);
  CBicho& comando = m.Unidad("COMANDO", 0, 0, 0);
  CPista pista;

  void SetUp() override {
    msb.Init();
    unidad.m_uFlagsListas2 |= FL_LISTAS2_EN_MUNDO;
    // The side decides whether a crossing counts: the crossings test below shows that a German and
    // a unit with no side set leave no entry.
    comando.m_eBando = ALIADO;
  }
  // Wraps the text in brackets as the root node and closes the document between Init and Liga, so
  // the points must already be out of it by then. A failed ASSERT here leaves this helper, not the
  // calling test.
  void Lee(const char* szTexto) {
    const std::string texto = std::string("[ ") + szTexto + " ]";
    CFicheroMsb* pDoc = msb.LoadText(texto.c_str());
    ASSERT_TRUE(pDoc && pDoc->EsValido());
    ASSERT_EQ(pista.Init(pDoc->GetRaiz()), 0);
    msb.Close(pDoc);
    ASSERT_EQ(pista.Liga(&unidad), 0);
  }
  // The first front point names no scenario, which is the old format, and the second names CASA.
  // With bDetras false the rear side has no points at all.
  void LeeComun(bool bDetras = true) {
    Lee(bDetras ? ".PUNTO_INICIAL [ .ESC PATIO .XYZ ( 100 0 0 ) ] .PUNTO_FINAL [ .ESC PATIO .XYZ ( 0 0 0 ) ]"
                  " .PUNTOS_DELANTE ( ( 10 20 0 ) ( 30 40 0 CASA ) ) .PUNTOS_DETRAS ( ( -10 -20 0 PATIO ) )"
                : ".PUNTO_INICIAL [ .ESC PATIO .XYZ ( 100 0 0 ) ] .PUNTO_FINAL [ .ESC PATIO .XYZ ( 0 0 0 ) ]"
                  " .PUNTOS_DELANTE ( ( 10 20 0 ) )");
  }
  // Fakes one dynamic collision. The side follows from the heading set here, and the TChoque lives
  // on this stack frame, so its address is good for the duration of the call alone.
  void Cruza(CBicho& b, uint32_t aRumbo) {
    b.m_aAngulo = aRumbo;
    TChoque choque;
    choque.m_pBicho = &b;
    pista.RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque));
  }
  bool Visible() const { return (unidad.m_uFlagsListas & FL_LISTA_VISI) != 0; }
  const TBichoReciente* Reciente(const CBicho& b) const { return pista.GetInfo().BuscaReciente(&b); }
};

TEST_F(ComporPista, ReadsItsPointsAndPublishesItsRecord) {
  prueba::CapturaLog log;
  LeeComun();
  pista.PostInit();
  const TInfoPista& info = pista.GetInfo();
  EXPECT_EQ(info.m_vInicial.x, 100.0f);
  ASSERT_EQ(info.GetNumPuntos(0), 2u);
  ASSERT_EQ(info.GetNumPuntos(1), 1u);
  EXPECT_EQ(info.GetPunto(0, 1)->pSector, m.Sector(1, 30, 40));
  EXPECT_EQ(info.GetPunto(0, 0)->pSector, m.Sector(0, 10, 20)) << "an old-style point takes the unit's scenario";
  EXPECT_EQ(info.GetPunto(0, 2), nullptr);
  EXPECT_NE(log.text.find("[PISTA:CPista] Punto de inspecci\xF3n [DELANTE:0] con formato antiguo"), std::string::npos);
  EXPECT_EQ(unidad.m_eTipoInfoEspecial, INFO_ESPECIAL_PISTA);
  EXPECT_EQ(unidad.m_pInfoEspecial, &info);
  EXPECT_TRUE(unidad.m_uFlagsVisibilidad[0] & CPista::TV_PISTA);
  pista.Desliga();
  EXPECT_FALSE(unidad.m_uFlagsVisibilidad[0] & CPista::TV_PISTA);
  EXPECT_EQ(unidad.m_eTipoInfoEspecial, 0);
}

TEST_F(ComporPista, PointsThatCannotBePlacedAreDroppedAndNoPointsIsReported) {
  prueba::CapturaLog log;
  // The first point names a scenario that is not found and the second has just two coordinates;
  // both are skipped while Init still returns 0, as Lee asserts.
  Lee(".PUNTOS_DELANTE ( ( 1 2 0 NINGUNO ) ( 1 2 ) )");
  EXPECT_EQ(pista.GetInfo().GetNumPuntos(0), 0u);
  EXPECT_NE(log.text.find("ERR: No encontrado sector para un punto de una pista\n"), std::string::npos);
  EXPECT_NE(log.text.find("ERR: \xA1\xA1\xA1Una pista no tiene ning\xFAn punto de inspecci\xF3n!!!\r\n"), std::string::npos);
  Cruza(comando, kHaciaDelante);
  EXPECT_FALSE(Visible()) << "a trail without points never becomes fresh";
}

TEST_F(ComporPista, SquadCrossingsMakeItSeeableForSeventyFiveTicks) {
  LeeComun();
  CBicho& aleman = m.Unidad("ALEMAN", 0, 0, 0);
  aleman.m_eBando = ALEMAN;
  CBicho& civil = m.Unidad("CIVIL", 0, 0, 0);
  Cruza(aleman, kHaciaDelante);
  Cruza(civil, kHaciaDelante);
  EXPECT_FALSE(Visible());
  EXPECT_EQ(pista.GetInfo().m_lBichosRecientes.Num(), 0);

  Cruza(comando, kHaciaDelante);
  ASSERT_NE(Reciente(comando), nullptr);
  EXPECT_EQ(Reciente(comando)->iLado, 0);
  EXPECT_TRUE(Visible());
  for (int t = 0; t < 40; ++t) pista.Run();
  EXPECT_EQ(Reciente(comando)->iEdad, 40);
  Cruza(comando, kHaciaDetras);  // again, now from the other side: age and side start over
  EXPECT_EQ(Reciente(comando)->iEdad, 0);
  EXPECT_EQ(Reciente(comando)->iLado, 1);
  // Age 75 is still kept and shown; the entry goes on the run that would take it to 76.
  for (int t = 0; t < 75; ++t) pista.Run();
  EXPECT_EQ(Reciente(comando)->iEdad, 75);
  EXPECT_TRUE(Visible());
  pista.Run();  // the 76th run after the crossing
  EXPECT_EQ(Reciente(comando), nullptr);
  EXPECT_FALSE(Visible());
}

TEST_F(ComporPista, ASideWithoutPointsRecordsNothingAndDropsAnEntry) {
  LeeComun(false);
  Cruza(comando, kHaciaDetras);
  EXPECT_EQ(Reciente(comando), nullptr);
  EXPECT_FALSE(Visible());
  Cruza(comando, kHaciaDelante);
  EXPECT_NE(Reciente(comando), nullptr);
  Cruza(comando, kHaciaDetras);
  EXPECT_EQ(Reciente(comando), nullptr);
  EXPECT_FALSE(Visible());
}

TEST_F(ComporPista, PanelListsTheRecentUnits) {
  LeeComun();
  Cruza(comando, kHaciaDelante);
  pista.Run();
  DebugTraceList traza;
  traza.Init();
  pista.DebugInfo(&traza);
  ASSERT_EQ(traza.GetNumEntradas(), 1);
  EXPECT_STREQ(traza.GetTitulo(0), "PISTA: ");
  EXPECT_STREQ(traza.GetBody(0), "Bichos recientes\nCOMANDO\tTiempo: 1\n");
}

TEST_F(ComporPista, SavedFormRoundTripsAndRefusesBrokenRecords) {
  LeeComun();
  pista.PostInit();
  Cruza(comando, kHaciaDelante);
  pista.Run();
  const Bytes b = Graba(pista);
  CPista otra;
  ASSERT_EQ(Carga(otra, b), 0);
  EXPECT_EQ(otra.GetInfo().GetNumPuntos(0), 2u);
  EXPECT_EQ(otra.GetInfo().GetPunto(1, 0)->pSector, m.Sector(0, -10, -20));
  ASSERT_NE(otra.GetInfo().BuscaReciente(&comando), nullptr);
  EXPECT_EQ(otra.GetInfo().BuscaReciente(&comando)->iEdad, 1);
  EXPECT_EQ(unidad.m_pInfoEspecial, &otra.GetInfo());
  EXPECT_EQ(Graba(otra), b);
  // Tries each proper prefix of the record from one byte up. A refused load must leave the object
  // inactive, with no points from the part already read.
  for (size_t n = 1; n < b.size(); ++n) {
    CPista rota;
    EXPECT_NE(Carga(rota, Bytes(b.begin(), b.begin() + long(n))), 0) << n;
    EXPECT_FALSE(rota.EstaActivo());
    EXPECT_EQ(rota.GetInfo().GetNumPuntos(0) + rota.GetInfo().GetNumPuntos(1), 0u);
  }
  // The recent count sits after the active byte, the unit's name and the 24-byte block.
  const size_t iCuenta = 1 + 4 + 6 + 24;
  // The offset is 1 + 4 + 6 + 24 = 35, the 4 being the length word and the 6 PISTA with its NUL.
  // Read as signed numbers the two counts are -2147483648 and -1.
  for (uint32_t uCuenta : {0x80000000u, 0xFFFFFFFFu}) {
    Bytes roto = b;
    std::memcpy(&roto[iCuenta], &uCuenta, 4);
    CPista rota;
    EXPECT_NE(Carga(rota, roto), 0);
  }
  // Loading otra pointed the unit at otra's record, which dies with this test body, while pista's
  // record lives as long as the fixture.
  unidad.m_pInfoEspecial = const_cast<TInfoPista*>(&pista.GetInfo());
}

}  // namespace

}  // namespace VELTA_UNICO
