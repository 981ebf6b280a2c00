// The wired free-spot searches beside a unit, on the sample house's sector map (CASA: a lawn
// round a house whose walls are gaps between the lawn's sectors and the floor's).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Main/Cableado.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

class PosJuntoMuestra : public ::testing::Test {
 protected:
  void SetUp() override {
    DesconectaServicios();
    ConectaServicios();
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    test_support::LogCapture log;
    CCargadorMapasSectores c;
    if (c.Prepara(1) == 0 && c.LeeFichero("DATA\\MISIONES\\MUESTRA\\CASA.SEC", 0) == 0) {
      mapas.reset(c.GetMapas());
      c.PreparaMapas();
    }
    c.Libera();
    ASSERT_TRUE(mapas) << log.text;
    mapa = mapas->GetMapa(0);
    junto.m_pVolColision = &cuerpo;
    colocado.m_pVolColision = &caja;
    cuerpo.Init(50.0f, 10.0f);
    caja.Init(6.0f, 4.0f);
  }
  void TearDown() override {
    junto.m_pVolColision = colocado.m_pVolColision = nullptr;
    g_pGestorFicheros = anterior;
    DesconectaServicios();
  }
  // The unit beside which the spot is sought, at a point of the lawn with a facing in degrees.
  void Pon(float x, float y, double dGrados) {
    junto.m_Pos = {{x, y, 0}, mapa->GetSector2D(x, y)};
    junto.m_aAngulo = det::angle_from_degrees(dGrados);
  }
  // The candidate on the circle of that radius at that many degrees from the facing.
  TVector3 EnCirculo(float fRadio, double dGrados) const {
    float c = 0, s = 0;
    det::cos_sin_float(junto.m_aAngulo + det::angle_from_degrees(dGrados), c, s);
    return {junto.m_Pos.vPos.x + fRadio * c, junto.m_Pos.vPos.y + fRadio * s, 0};
  }
  static constexpr float kRadio = 10.0f + 4.0f + 0.5f;  // both radii and the half unit

  CGestorFicheros ficheros;
  CGestorFicheros* anterior = g_pGestorFicheros;
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* mapa = nullptr;
  Cilindro cuerpo, caja;
  CBicho junto, colocado;
};

TEST_F(PosJuntoMuestra, OnOpenLawnEveryDryKindTakesThePointStraightAhead) {
  Pon(60, 30, 0);
  const struct {
    int32_t iTipo;
    bool bHallado;
  } casos[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.iTipo);
    TVector3 v{-1, -1, -1};
    CSector* s = nullptr;
    ASSERT_EQ(BuscaPosJuntoABicho(&colocado, &junto, &v, &s, k.iTipo), k.bHallado)
        << "kind 0 wants water; kind 6 is no kind";
    if (!k.bHallado) continue;
    EXPECT_FLOAT_EQ(v.x, 60.0f + kRadio);
    EXPECT_FLOAT_EQ(v.y, 30.0f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
    EXPECT_EQ(s, mapa->GetSector2D(60, 30));
  }
}

// Facing the front wall from just before it: the points towards the wall lie beyond it or put
// the volume on it, so the search turns away from the facing, +10 degrees before -10, and takes
// the first point whose volume stays on the lawn (at +70, as -70 comes after it).
TEST_F(PosJuntoMuestra, FacingAWallTheSearchTurnsAwayPlusSideFirst) {
  Pon(70, 48, 90);
  TVector3 v{};
  CSector* s = nullptr;
  ASSERT_TRUE(BuscaPosJuntoABicho(&colocado, &junto, &v, &s, 4));
  const TVector3 esperado = EnCirculo(kRadio, 70);
  EXPECT_FLOAT_EQ(v.x, esperado.x);
  EXPECT_FLOAT_EQ(v.y, esperado.y);
  EXPECT_EQ(s, mapa->GetSector2D(70, 30));
  // A placed unit without a volume stands off by the other's radius and needs only its point on
  // the lawn: +20 is the first then.
  colocado.m_pVolColision = nullptr;
  ASSERT_TRUE(BuscaPosJuntoABicho(&colocado, &junto, &v, &s, 4));
  const TVector3 sinVolumen = EnCirculo(10.5f, 20);
  EXPECT_FLOAT_EQ(v.x, sinVolumen.x);
  EXPECT_FLOAT_EQ(v.y, sinVolumen.y);
}

TEST_F(PosJuntoMuestra, AUnitOffTheMapFindsNothing) {
  Pon(60, 30, 0);
  junto.m_Pos.pSector = nullptr;
  TVector3 v{};
  CSector* s = nullptr;
  for (int32_t iTipo = 0; iTipo < NUM_APROXIMACIONES; ++iTipo) EXPECT_FALSE(BuscaPosJuntoABicho(&colocado, &junto, &v, &s, iTipo));
}

}  // namespace

}  // namespace VELTA_UNICO
