// The free spots beside a unit on maps written by veltatool's sector-map writer: the candidates'
// order from the facing, the kinds' ground tests, the craft's preference for water by the shore,
// other units of the world's list in the way, and the re-check of a place.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Base/MatematicaDet.h"
#include "Interfaz/PosicionLibre.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/MundoPrueba.h"
#include "Juego/PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

constexpr float kRadio = 10.0f + 4.0f + 0.5f;

class PosicionLibre : public ::testing::Test {
 protected:
  void Carga(const std::string& texto) {
    mapas = prueba::CargaTexto(texto);
    ASSERT_TRUE(mapas);
    mapa = mapas->GetMapa(0);
  }
  void SetUp() override {
    junto.m_pVolColision = &cuerpo;
    colocado.m_pVolColision = &caja;
    cuerpo.Init(50.0f, 10.0f);
    caja.Init(6.0f, 1.0f);
    chico.Init(6.0f, 1.0f);
  }
  void TearDown() override {
    junto.m_pVolColision = colocado.m_pVolColision = nullptr;
    for (CBicho* b : otros) b->m_pVolColision = nullptr;
  }
  void Pon(float x, float y, double dGrados) {
    junto.m_Pos = {{x, y, mapa->GetSector2D(x, y)->GetAltura(x, y)}, mapa->GetSector2D(x, y)};
    junto.m_aAngulo = det::angle_from_degrees(dGrados);
  }
  TVector3 EnCirculo(double dGrados) const {
    float c = 0, s = 0;
    det::cos_sin_float(junto.m_aAngulo + det::angle_from_degrees(dGrados), c, s);
    return {junto.m_Pos.vPos.x + kRadio * c, junto.m_Pos.vPos.y + kRadio * s, 0};
  }
  // A small unit of the world's list (the world owns it) standing at the point: in the way of the
  // placed one there, not 10 degrees further round the circle.
  CBicho& Estorbo(const TVector3& v) {
    otros.push_back(new CBicho());
    CBicho& b = *otros.back();
    b.m_pVolColision = &chico;
    b.m_Pos = {v, mapa->GetSector2D(v.x, v.y)};
    b.m_eTipoColision = COLISION_PEATON;
    m.mundo.m_lBichos.m_Lista.Anade(&b);
    return b;
  }
  template <int32_t iTipo>
  bool Busca(TVector3& v, CSector*& s) {
    return BuscaPosLibreCircular<iTipo>(&colocado, &junto, kRadio, 0u, &v, &s);
  }

  mundo_prueba::EntornoMundo entorno;
  std::unique_ptr<CMapasSectores> mapas;
  mundo_prueba::MundoPublicado m;
  CMapaSectores* mapa = nullptr;
  Cilindro cuerpo, caja, chico;
  CBicho junto, colocado;
  std::vector<CBicho*> otros;
};

// Open ground, facing east: the dry kinds take the point straight ahead; the water kind none.
TEST_F(PosicionLibre, OnOpenGroundTheDryKindsTakeThePointStraightAhead) {
  Carga(prueba::Cuadrado(0, 0, 200, 0));
  Pon(100, 100, 0);
  const TVector3 delante = EnCirculo(0);
  TVector3 v{};
  CSector* s = nullptr;
  ASSERT_TRUE(Busca<1>(v, s));
  EXPECT_NEAR(v.x, delante.x, 1e-3f);
  EXPECT_NEAR(v.y, delante.y, 1e-3f);
  ASSERT_TRUE(Busca<3>(v, s));
  EXPECT_NEAR(v.x, delante.x, 1e-3f);
  ASSERT_TRUE(Busca<4>(v, s));
  EXPECT_NEAR(v.x, delante.x, 1e-3f);
  EXPECT_FALSE(Busca<0>(v, s)) << "no water";
  EXPECT_TRUE(PosicionLibreJuntoABicho(&junto, &colocado, v, s, 0, 4));
  EXPECT_FALSE(PosicionLibreJuntoABicho(&junto, &colocado, v, s, 0, 6)) << "kind 6";
  EXPECT_FALSE(PosicionLibreJuntoABicho(&junto, &colocado, {v.x, v.y, v.z + 26}, s, 0, 4)) << "above 25";
}

// The spot ahead taken by a unit: the next tried is the facing + 10, then - 10.
TEST_F(PosicionLibre, WithTheSpotAheadTakenTheSearchTurnsTenDegreesEachWay) {
  Carga(prueba::Cuadrado(0, 0, 200, 0));
  Pon(100, 100, 0);
  const TVector3 delante = EnCirculo(0);
  Estorbo({delante.x + 0.5f, delante.y, delante.z});
  TVector3 v{};
  CSector* s = nullptr;
  ASSERT_TRUE(Busca<4>(v, s));
  const TVector3 mas = EnCirculo(10), menos = EnCirculo(-10);
  const bool bMas = std::abs(v.x - mas.x) < 1e-3f && std::abs(v.y - mas.y) < 1e-3f;
  const bool bMenos = std::abs(v.x - menos.x) < 1e-3f && std::abs(v.y - menos.y) < 1e-3f;
  EXPECT_TRUE(bMas || bMenos) << v.x << " " << v.y;
  if (bMenos) {
    EXPECT_FALSE(PosicionLibreJuntoABicho(&junto, &colocado, mas, mapa->GetSector2D(mas.x, mas.y), 0, 4))
        << "+10 tried first";
  }
  EXPECT_FALSE(PosicionLibreJuntoABicho(&junto, &colocado, EnCirculo(0), s, 0, 4)) << "taken";
  // A unit of a higher category (one that yields) does not stand in the way.
  otros.back()->m_eTipoColision = COLISION_ATRAVESABLE;
  EXPECT_TRUE(PosicionLibreJuntoABicho(&junto, &colocado, EnCirculo(0), s, 0, 4));
}

// Kind 0 keeps within 25 of the unit's height: water 30 below is refused.
TEST_F(PosicionLibre, TheWaterKindRefusesACandidateThirtyBelow) {
  Carga(prueba::Cuadrado(0, 0, 100, 0, "TRANSITABLE\n TIPO AGUA") + prueba::Cuadrado(100, 0, 100, -30, "TRANSITABLE\n TIPO AGUA"));
  Pon(95, 50, 0);
  TVector3 v{};
  CSector* s = nullptr;
  ASSERT_TRUE(Busca<0>(v, s)) << "turning round to the water at the unit's height";
  EXPECT_LT(v.x, 100.0f) << "not on the water 30 below";
  EXPECT_GT(std::abs(v.y - 50.0f), 10.0f) << "far round from the facing";
}

// Kind 5 (a craft): a water spot touching the unit's shore sector beats a dry one found earlier.
TEST_F(PosicionLibre, ACraftPrefersWaterByTheShoreOverDryGround) {
  Carga(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0, "TRANSITABLE\n TIPO ORILLA") +
        prueba::Cuadrado(200, 0, 100, 0, "TRANSITABLE\n TIPO AGUA"));
  Pon(190, 50, 180);  // on the shore, facing the dry land
  TVector3 v{};
  CSector* s = nullptr;
  ASSERT_TRUE(Busca<5>(v, s));
  EXPECT_NEAR(v.x, 200.0f, 1.5f) << "astride the shore's edge with the open water";
  ASSERT_NE(s, nullptr);
}

// The preferring kinds go on round the circle past a valid candidate: 3 for land or snow, 2 for
// an aquatic sector (the shore is one); 4 keeps the first.
TEST_F(PosicionLibre, LandAndWaterPreferencesLookPastTheFirstValidSpot) {
  Carga(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0, "TRANSITABLE\n TIPO ORILLA") +
        prueba::Cuadrado(200, 0, 100, 0, "TRANSITABLE\n TIPO AGUA"));
  struct Caso {
    float x;
    double dFrente;
    int32_t iTipo;
    bool bMenor;
    float fLimite;
  } casos[] = {
      {105, 0, 4, false, 115},   // the shore straight ahead
      {105, 0, 3, true, 100},    // round to the land behind
      {95, 180, 2, false, 100},   // round from the land ahead to the shore behind
  };
  for (const Caso& c : casos) {
    Pon(c.x, 50, c.dFrente);
    TVector3 v{};
    CSector* s = nullptr;
    const bool bHallado = c.iTipo == 4 ? Busca<4>(v, s) : c.iTipo == 3 ? Busca<3>(v, s) : Busca<2>(v, s);
    ASSERT_TRUE(bHallado) << c.iTipo;
    if (c.bMenor)
      EXPECT_LT(v.x, c.fLimite) << c.iTipo;
    else
      EXPECT_GT(v.x, c.fLimite) << c.iTipo;
  }
}

// Far from the map the unit finds nothing.
TEST_F(PosicionLibre, AUnitWithoutSectorFindsNothing) {
  Carga(prueba::Cuadrado(0, 0, 100, 0));
  junto.m_Pos = {{500, 500, 0}, nullptr};
  TVector3 v{};
  CSector* s = nullptr;
  EXPECT_FALSE(Busca<1>(v, s));
  EXPECT_FALSE(Busca<5>(v, s));
  EXPECT_EQ(AnguloCandidatoPosLibre(0, 35), det::angle_from_degrees(180.0)) << "the last candidate";
}

}  // namespace

}  // namespace VELTA_UNICO
