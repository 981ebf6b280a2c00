// The view area of a unit's sight: band areas against the Shapely oracle, what walls, steps and
// unpainted sectors do to it, and the display that follows the chosen unit.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/AreaVista.h"
#include "Juego/Percepcion/IndicadorVista.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Unidades/Bicho.h"

namespace VELTA_UNICO {

namespace {

struct TBandas {
  double cerca = 0, lejos = 0, foco = 0;
};

std::map<std::string, TBandas> Oraculo() {
  std::map<std::string, TBandas> m;
  std::ifstream f(std::string(VELTA_FIXTURE_DIR) + "/percepcion/oraculo_area_vista.txt");
  for (std::string linea; std::getline(f, linea);) {
    std::istringstream s(linea);
    std::string tag, caso;
    TBandas b;
    if (s >> tag >> caso >> b.cerca >> b.lejos >> b.foco && tag == "AREA") m[caso] = b;
  }
  return m;
}

struct TSuelo {
  bool bMuro = false;
  // Squares of the eye's column (x -300..100) other than the eye's: their height and flags.
  float fAlturaEscalon = 0;
  const char* szFlagsDelante = "TRANSITABLE";  // the square ahead of the eye (100..500 x -300..100)
};

// Ground from -1500 to 1700 each way in 400-wide squares; the eye's square is -300..100 both
// ways. The square 500..900 x -300..100 may be a wall; the squares east of x = 100 may stand
// lower by a step.
std::string Suelo(const TSuelo& o) {
  std::string s;
  for (int x = -1500; x < 1700; x += 400)
    for (int y = -1500; y < 1700; y += 400) {
      std::string flags = "TRANSITABLE";
      if (o.bMuro && x == 500 && y == -300) flags = "OCLUSOR";
      if (x == 100 && y == -300) flags = o.szFlagsDelante;
      s += prueba::Cuadrado(float(x), float(y), 400, x >= 100 ? -o.fAlturaEscalon : 0, flags);
    }
  return s;
}

struct Vigia {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* mapa = nullptr;
  CBicho b;
  VistaTriangular* v = new VistaTriangular();

  explicit Vigia(const TSuelo& o = {}) : mapas(prueba::CargaTexto(Suelo(o))), mapa(&mapas->m_pMapas[0]) {
    b.SetToken("VIGIA");
    b.m_Pos = {{0, 0, 0}, mapa->GetSector(0, 0, 0)};
    b.m_pVista = v;
    EXPECT_EQ(v->Init(nullptr, &b), 0);
    v->CalculaRangos();  // as its first look does
  }
  void Noche(bool bNoche, bool bFijo) {
    v->m_bNocturna = bNoche ? 1 : 0;
    v->m_bRangoFijo = bFijo ? 1 : 0;
    v->CalculaRangos();
  }
};

struct AreaLigada {
  CAreaVista area;
  explicit AreaLigada(Vigia& u) { EXPECT_EQ(area.Liga(u.v), 0); }
  TBandas Bandas() {
    area.Calcula();
    return {area.AreaClase(2), area.AreaClase(1), area.AreaClase(0)};
  }
  // Whether a painted polygon covers the plan point.
  bool Pinta(float x, float y) const {
    const auto& p = area.GetPoligonos();
    for (int32_t i = 0; i < p.Num(); ++i) {
      if (p[i].EsVacio()) continue;
      bool bDentro = false;
      for (uint32_t k = 0, j = p[i].nVertices - 1; k < p[i].nVertices; j = k++) {
        const TVector3 &a = p[i].av[k], &c = p[i].av[j];
        if ((a.y > y) != (c.y > y) && x < (c.x - a.x) * (y - a.y) / (c.y - a.y) + a.x) bDentro = !bDentro;
      }
      if (bDentro) return true;
    }
    return false;
  }
};

void EsperaCerca(double fObtenida, double fOraculo, const std::string& que) {
  EXPECT_NEAR(fObtenida, fOraculo, fOraculo * 0.01 + 1.0) << que;
}

TEST(AreaVista, BandsByDayAndNightFixedOrNotWithAndWithoutAWallMatchTheOracle) {
  const auto oraculo = Oraculo();
  ASSERT_EQ(oraculo.size(), 8u);
  for (bool bMuro : {false, true})
    for (bool bNoche : {false, true})
      for (bool bFijo : {false, true}) {
        const std::string caso = std::string(bNoche ? "noche" : "dia") + (bFijo ? "_fijo" : "") + (bMuro ? "_muro" : "");
        Vigia u(TSuelo{bMuro});
        u.Noche(bNoche, bFijo);
        AreaLigada a(u);
        const TBandas b = a.Bandas(), o = oraculo.at(caso);
        EsperaCerca(b.cerca, o.cerca, caso + " near");
        EsperaCerca(b.lejos, o.lejos, caso + " far");
        EsperaCerca(b.foco, o.foco, caso + " lit-only");
      }
}

TEST(AreaVista, TheWallHidesTheGroundBehindItAndIsNotPainted) {
  Vigia u(TSuelo{true});
  AreaLigada a(u);
  a.Bandas();
  EXPECT_TRUE(a.Pinta(400, 0));    // in front of the wall
  EXPECT_FALSE(a.Pinta(600, 0));   // the wall itself
  EXPECT_FALSE(a.Pinta(650, 60));  // behind it, between the rays
  EXPECT_TRUE(a.Pinta(600, 200));  // beside the rays
}

TEST(AreaVista, AStepOverTenHidesTheLowGroundBehindItAndOneOfTenHidesNothing) {
  Vigia llano;
  AreaLigada aLlano(llano);
  const TBandas bLlano = aLlano.Bandas();

  Vigia bajo(TSuelo{false, 10});
  AreaLigada aBajo(bajo);
  const TBandas bBajo = aBajo.Bandas();
  EsperaCerca(bBajo.cerca + bBajo.lejos, bLlano.cerca + bLlano.lejos, "a step of 10");

  Vigia alto(TSuelo{false, 200});
  AreaLigada aAlto(alto);
  const TBandas bAlto = aAlto.Bandas();
  EXPECT_TRUE(aAlto.Pinta(50, 0));    // on the eye's side of the edge
  EXPECT_FALSE(aAlto.Pinta(300, 0));  // 200 below, past the edge at x = 100
  EXPECT_LT(bAlto.cerca + bAlto.lejos, (bLlano.cerca + bLlano.lejos) * 0.5);
}

TEST(AreaVista, AnUnpaintedSectorIsWalkedThroughButNotPainted) {
  Vigia u(TSuelo{false, 0, "TRANSITABLE NOVISTAS"});
  AreaLigada a(u);
  a.Bandas();
  EXPECT_FALSE(a.Pinta(300, 0));
  EXPECT_TRUE(a.Pinta(600, 0));
}

TEST(AreaVista, AnEyeInAnOccluderOrWithoutRangeSeesNothingAndOnlyASightOfKindOneBinds) {
  Vigia u;
  u.b.m_Pos.pSector->m_uFlags |= SECTOR_OCLUSOR;
  AreaLigada a(u);
  EXPECT_EQ(a.Bandas().cerca, 0.0);
  EXPECT_EQ(a.area.GetPoligonos().Num(), 0);

  Vigia ciego;
  ciego.v->SetRangoMaximo(0);
  AreaLigada aCiego(ciego);
  EXPECT_EQ(aCiego.Bandas().cerca, 0.0);

  CAreaVista otra;
  u.v->m_iTipo = 2;
  EXPECT_NE(otra.Liga(u.v), 0);
  EXPECT_FALSE(otra.EstaLigada());
}

TEST(AreaVista, AWideSightUsesTheBoxRoundTheEye) {
  Vigia u;
  u.v->SetAmplitud(det::angle_from_degrees(200.0));
  AreaLigada a(u);
  const TBandas b = a.Bandas();
  EXPECT_GT(b.cerca, 0.0);
  EXPECT_TRUE(a.Pinta(-100, 300));  // beside and a little behind the eye
  EXPECT_FALSE(a.Pinta(0, -750));   // outside the box
}

TEST(IndicadorVista, FollowsTheUnitWhileItsSightIsOnAndForgetsAUnitThatGoes) {
  CIndicadorVista ind;
  ASSERT_EQ(ind.Init(), 0);
  auto u = std::make_unique<Vigia>();
  ind.SetBicho(&u->b);
  EXPECT_EQ(ind.GetBicho(), &u->b);
  EXPECT_TRUE(ind.GetArea().EstaLigada());
  EXPECT_EQ(ind.GetIndiceEscenario(), u->b.GetEscenarioMirado());

  u->v->m_uFlags &= ~Vista::FL_VISTA_ACTIVA;
  ind.Actualiza();
  EXPECT_EQ(ind.GetBicho(), nullptr);
  EXPECT_FALSE(ind.GetArea().EstaLigada());
  EXPECT_EQ(ind.GetIndiceEscenario(), -1);

  u->v->m_uFlags |= Vista::FL_VISTA_ACTIVA;
  ind.SetBicho(&u->b);
  ASSERT_EQ(ind.GetBicho(), &u->b);
  u.reset();
  EXPECT_EQ(ind.GetBicho(), nullptr);
  ind.Actualiza();
  EXPECT_FALSE(ind.GetArea().EstaLigada());
}

TEST(IndicadorVista, AUnitWithoutAnActiveSightIsNotShown) {
  CIndicadorVista ind;
  Vigia u;
  u.b.m_uFlagsBicho |= FL_BICHO_MUERTO;
  ind.SetBicho(&u.b);
  EXPECT_EQ(ind.GetBicho(), nullptr);
  CBicho sinVista;
  ind.SetBicho(&sinVista);
  EXPECT_EQ(ind.GetBicho(), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
