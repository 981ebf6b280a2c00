// Finding sectors: by point through the hash (against the Shapely oracle, in the three file forms),
// by walking, by neighbours, the visit passes, and picking through a camera.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineGrafico/Camara.h"
#include "Juego/Mundo/TraceLine.h"
#include "PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// One expected answer: a point and the index of the sector that holds it, with -1 when the point
// lies outside the map.
struct PuntoOraculo {
  float x, y;
  int sector;
};

// Skips empty lines and those starting with '#', then takes three blank-separated values per line.
// A fixture that cannot be opened gives an empty vector, which the caller's count of 10000 turns
// into a failure.
std::vector<PuntoOraculo> LeePuntos() {
  std::ifstream in(Fixture("oraculo_puntos.txt"));
  std::vector<PuntoOraculo> v;
  for (std::string linea; std::getline(in, linea);) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream s(linea);
    PuntoOraculo p;
    s >> p.x >> p.y >> p.sector;
    v.push_back(p);
  }
  return v;
}

TEST(LocalizacionSectores, HashLookupsAgreeWithTheOracleInEveryFileForm) {
  const std::string texto = DirTemporal::lee_texto(Fixture("oraculo_rejilla.txt"));
  const std::vector<PuntoOraculo> puntos = LeePuntos();
  ASSERT_EQ(puntos.size(), 10000u);
  // The same text is loaded in three forms, so a disagreement between them points to the stored
  // hash and not to the geometry.
  std::unique_ptr<CMapasSectores> formas[3] = {CargaTexto(texto, "NINGUNO"), CargaTexto(texto, "HASH"),
                                               CargaTexto(texto, "HAS2")};
  for (auto& f : formas) ASSERT_TRUE(f);
  int nFuera = 0;
  for (const PuntoOraculo& p : puntos) {
    for (int k = 0; k < 3; ++k) {
      const CMapaSectores& m = *formas[k]->GetMapa(0);
      const CSector* s = m.GetSector2D(p.x, p.y);
      // A null sector becomes -1 so that it compares directly with the oracle's mark for an
      // outside point.
      const int n = s ? int(s->m_nIndice) : -1;
      ASSERT_EQ(n, p.sector) << "form " << k << " at " << p.x << "," << p.y;
      if (!s) {
        // Counted once per form, so one outside point adds three. Without a sector there is no
        // floor height, and the checks below are skipped.
        ++nFuera;
        continue;
      }
      // The height is taken from the floor at the point itself. A little above it (0.05) the 3D
      // lookup must find the same sector, while 0.2 below it must find none.
      const float z = s->GetAltura(p.x, p.y);
      EXPECT_EQ(m.GetSector(p.x, p.y, z + 0.05f), s);
      EXPECT_EQ(m.GetSector(p.x, p.y, z - 0.2f), nullptr);
      EXPECT_EQ(m.GetSector2DSinDobles(p.x, p.y), s);
    }
  }
  // Proves that the oracle contains outside points; without them the null answer would go
  // untested.
  EXPECT_GT(nFuera, 0);
}

TEST(LocalizacionSectores, BoxBoundsAreHalfOpen) {
  // Two squares share the side x = 100, so the map's box runs from 0 to 200 in x and from 0 to 100
  // in y.
  auto m = CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0));
  const CMapaSectores& mapa = *m->GetMapa(0);
  // x = 200 and y = 100 are the box's maxima, which the half-open bounds leave out.
  EXPECT_EQ(mapa.GetSector2D(200.0f, 50.0f), nullptr);
  EXPECT_EQ(mapa.GetSector2D(50.0f, 100.0f), nullptr);
  // x = min is looked up; the quadrant rule leaves left and bottom sides out, takes right and top.
  EXPECT_EQ(mapa.GetSector2D(0.0f, 50.0f), nullptr);
  // y = 0 is a bottom side and finds nothing; moving up by 0.01 enters the second square.
  EXPECT_EQ(mapa.GetSector2D(199.99f, 0.0f), nullptr);
  EXPECT_EQ(mapa.GetSector2D(199.99f, 0.01f), &mapa.m_pSectores1[1]);
  // The shared side is the right side of the first square and the left side of the second, so the
  // point belongs to the first alone.
  EXPECT_EQ(mapa.GetSector2D(100.0f, 50.0f), &mapa.m_pSectores1[0]);
  // The diamond's leftmost corner lies on the box's minimum x and is found. The null at x = 0
  // above therefore comes from the side rule, not from the box test.
  auto rombo = CargaTexto("SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 50\n V 50 0\n V 100 50\n V 50 100\nFIN\n");
  EXPECT_EQ(rombo->GetMapa(0)->GetSector2D(0.0f, 50.0f), rombo->GetMapa(0)->m_pSectores1);
  EXPECT_EQ(mapa.GetSector(-0.01f, 50.0f, 10.0f), nullptr);
  TVector2 vMin, vMax;
  mapa.GetLimitesHash(&vMin, &vMax);
  EXPECT_EQ(vMin.x, 0.0f);
  // Cells are 64 units wide, so 4 columns end at 256. In y the same sum gives (101 >> 6) + 1 = 2
  // rows, which end at 128.
  EXPECT_EQ(vMax.x, 256.0f);  // columns ((int)(201) >> 6) + 1 = 4
  EXPECT_EQ(vMax.y, 128.0f);
}

// A row of ten 50-unit squares, the fourth not walkable.
std::unique_ptr<CMapasSectores> Fila() {
  std::string t;
  // Square i covers x from 50i to 50i + 50, so the expected index is x / 50 rounded down: x = 260
  // gives 5.
  for (int i = 0; i < 10; ++i) t += Cuadrado(float(i) * 50, 0, 50, 0, i == 3 ? "OCLUSOR" : "TRANSITABLE");
  return CargaTexto(t);
}

TEST(LocalizacionSectores, WalkingToAPoint) {
  auto m = Fila();
  CMapaSectores& mapa = *m->GetMapa(0);
  CSector* s = mapa.m_pSectores1;
  EXPECT_EQ(BuscaSectorRecorriendo({10, 10}, {20, 30}, &s[0]), &s[0]);
  // The walk from square 0 to square 5 crosses the fourth one, so a sector that is not walkable
  // does not stop it.
  EXPECT_EQ(BuscaSectorRecorriendo({10, 10}, {260, 30}, &s[0]), &s[5]);
  EXPECT_EQ(BuscaSectorRecorriendo({10, 10}, {110, 10}, &s[0]), &s[2]);
  EXPECT_EQ(BuscaSectorRecorriendo({10, 10}, {10, 90}, &s[0]), nullptr);   // leaves the map
  EXPECT_EQ(BuscaSectorRecorriendo({10, 10}, {10, 90}, nullptr), nullptr);
  EXPECT_EQ(mapa.BuscaSectorDesde2D({10, 10}, 480, 20, &s[0]), &s[9]);
  EXPECT_EQ(mapa.BuscaSectorDesde({10, 10, 0}, 480, 20, 0, &s[0]), &s[9]);
  // The target is two squares away from the starting one; the next call shows that a point inside
  // the starting square gives that square back.
  EXPECT_EQ(mapa.GetSectorCerca(&s[7], 480, 20), &s[9]);
  EXPECT_EQ(mapa.GetSectorCerca(&s[7], 370, 20), &s[7]);
  EXPECT_EQ(mapa.GetSectorCerca(&s[0], 10, 90), nullptr);
  TVector3 p;
  // The start lies in the square that is not walkable, 150 to 200. The next one begins at x = 200,
  // and the point returned is 0.2 inside it.
  EXPECT_EQ(BuscaSectorTransitableEnDireccion({160, 25}, {1, 0}, &s[3], &p), &s[4]);
  EXPECT_NEAR(p.x, 200.2f, 1e-3f);
  EXPECT_EQ(BuscaSectorTransitableEnDireccion({160, 25}, {0, 1}, &s[3], &p), nullptr);
  // A start that is already walkable is its own answer.
  EXPECT_EQ(BuscaSectorTransitableEnDireccion({60, 25}, {1, 0}, &s[1], &p), &s[1]);
  s[8].m_uFlags |= SECTOR_FUERA_DE_MUNDO;
  EXPECT_EQ(mapa.BuscaSectorFueraMundo(420, 10), &s[8]);
  EXPECT_EQ(mapa.BuscaSectorFueraMundo(10, 10), nullptr);
}

TEST(LocalizacionSectores, PassesWrapAndMoveTogether) {
  auto m = Fila();
  CMapasSectores conjunto;
  ASSERT_EQ(conjunto.Init(2, nullptr), 0);
  CMapaSectores& mapa = *m->GetMapa(0);
  // Two steps before the counter wraps, so that both the last value and the wrap are seen.
  mapa.m_uPasada = 0xFFFFFFFEu;
  NuevaPasadaSectores(&mapa);
  EXPECT_EQ(mapa.m_uPasada, 0xFFFFFFFFu);
  mapa.m_pSectores1[2].MarcaVisitado();
  mapa.m_pSectores1[2].m_pLados[0].MarcaVisitado();
  EXPECT_TRUE(mapa.m_pSectores1[2].Visitado());
  NuevaPasadaSectores(&mapa);
  // The wrap goes to 1 and not to 0, because 0 is the value of a cleared mark; a pass numbered 0
  // would make cleared sectors look visited.
  EXPECT_EQ(mapa.m_uPasada, 1u);
  for (uint32_t i = 0; i < mapa.GetNumSectores(); ++i) {
    // Marks must be cleared on the wrap. Otherwise an old stamp could equal a later pass with the
    // same number, and its sector would be skipped as visited.
    EXPECT_EQ(mapa.m_pSectores1[i].m_uMarcaPasada, 0u);
    EXPECT_FALSE(mapa.m_pSectores1[i].Visitado());
  }
  EXPECT_EQ(mapa.m_pSectores1[2].m_pLados[0].m_uMarcaPasada, 0u);
  mapa.m_uPasadaLados = 0xFFFFFFFFu;
  mapa.m_pSectores1[1].m_pLados[1].MarcaVisitado();
  mapa.NuevaPasadaLados();
  EXPECT_EQ(mapa.m_uPasadaLados, 1u);
  EXPECT_FALSE(mapa.m_pSectores1[1].m_pLados[1].Visitado());
  // The second pair stamps sides against the sector pass: a new side pass leaves it, a new sector
  // pass clears it, and it wraps with the sectors.
  CLadoSector& lado = mapa.m_pSectores1[0].m_pLados[0];
  lado.MarcaVisitadoSectores();
  EXPECT_TRUE(lado.VisitadoSectores());
  mapa.NuevaPasadaLados();
  EXPECT_TRUE(lado.VisitadoSectores()) << "the side pass does not move it";
  NuevaPasadaSectores(&mapa);
  EXPECT_FALSE(lado.VisitadoSectores());
  mapa.m_uPasada = 0xFFFFFFFFu;
  lado.MarcaVisitadoSectores();
  NuevaPasadaSectores(&mapa);
  EXPECT_EQ(lado.m_uMarcaPasada, 0u) << "cleared on the wrap";
  EXPECT_FALSE(lado.VisitadoSectores());
  // The other maps of a set move with it.
  const uint32_t antes = conjunto.m_pMapas[1].m_uPasada;
  // The pass is started through map 0 alone, yet map 1 must advance by one as well.
  NuevaPasadaSectores(&conjunto.m_pMapas[0]);
  EXPECT_EQ(conjunto.m_pMapas[1].m_uPasada, antes + 1);
}

// Ground of three squares (0..300 x 0..100, floor 0) and a second-group bridge over the middle.
std::unique_ptr<CMapasSectores> Puente() {
  // The bridge covers x 60 to 240 and y 40 to 60 at height 30. (150, 50) therefore has two floors,
  // and (280, 20) only the ground.
  return CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0) + Cuadrado(200, 0, 100, 0) +
                    "SECTOR\n FLAGS TRANSITABLE DOBLE\n ALTURA 30\n V 60 40\n V 240 40\n V 240 60\n V 60 60\nFIN\n");
}

TEST(Picking, CameraRoundTrip) {
  for (uint32_t rot : {0u, 0x30000000u, 0x90000000u}) {
    // Angles split a full turn into 2^32 parts: 0x40000000 is 90 degrees, 0x20000000 is 45 and
    // 0x15555555 is 30.
    for (uint32_t inc : {0x15555555u, 0x20000000u, 0x40000000u}) {
      GECamara c;
      c.Init(rot, inc, {12, -7, 0});
      const TVector3 p{123.5f, -40.25f, 17.0f};
      // A screen point has lost one dimension, so the height must be handed back to recover the
      // world point.
      const TVector3 q = c.PantallaAMundo(c.MundoAPantalla(p), p.z);
      EXPECT_NEAR(q.x, p.x, 1e-3f);
      EXPECT_NEAR(q.y, p.y, 1e-3f);
      EXPECT_EQ(q.z, p.z);
    }
  }
}

TEST(Picking, TheBridgeWinsOverTheGroundUnderIt) {
  auto m = Puente();
  CMapaSectores& mapa = *m->GetMapa(0);
  const CSector* pPuente = mapa.m_pSectores2;
  for (uint32_t rot : {0u, 0x40000000u, 0xB0000000u}) {
    for (uint32_t inc : {0x20000000u, 0x2AAAAAAAu, 0x40000000u}) {
      GECamara c;
      c.Init(rot, inc, {0, 0, 0});
      SCOPED_TRACE(std::to_string(rot) + " " + std::to_string(inc));
      CSector* s = nullptr;
      CLadoSector* l = nullptr;
      TVector3 p;
      float h = 0;
      ASSERT_TRUE(mapa.PickSector(c.MundoAPantalla({150, 50, 30}), c, &s, &p, &l, &h));
      EXPECT_EQ(s, pPuente);
      EXPECT_NEAR(p.x, 150, 0.3f);
      EXPECT_NEAR(p.y, 50, 0.3f);
      EXPECT_EQ(p.z, 30.0f);
      // With no side picked, the side stays null and the height reads -10000.
      EXPECT_EQ(l, nullptr);
      EXPECT_EQ(h, -10000.0f);
      // Ground away from the bridge.
      ASSERT_TRUE(mapa.PickSector(c.MundoAPantalla({280, 20, 0}), c, &s, &p));
      EXPECT_EQ(s, &mapa.m_pSectores1[2]);
      EXPECT_NEAR(p.x, 280, 0.3f);
      EXPECT_EQ(p.z, 0.0f);
    }
  }
}

TEST(Picking, OutsideTheMap) {
  auto m = Puente();
  CMapaSectores& mapa = *m->GetMapa(0);
  GECamara c;
  c.Init(0, 0x40000000u, {0, 0, 0});  // from straight above: screen (x, -y)
  // Starts non-null so that the check below proves a failed pick resets it.
  CSector* s = &mapa.m_pSectores1[0];
  TVector3 p;
  // Seen from above, this screen point is world (1000, 1000), far outside the 300 by 100 map.
  EXPECT_FALSE(mapa.PickSector({1000, -1000}, c, &s, &p));
  EXPECT_EQ(s, nullptr);
  c.Init(0, 0x2AAAAAAAu, {0, 0, 0});
  // A ray that misses every floor but crosses the box gives a point and no sector.
  TVector3 q;
  EXPECT_TRUE(mapa.CortaRayoConCaja({150, 50, 30}, {150, 20, 0}, &q));
  // 30 is the bridge's height, the highest floor of the map.
  EXPECT_EQ(q.z, 30.0f);
  EXPECT_FALSE(mapa.CortaRayoConCaja({500, 50, 30}, {500, 20, 0}, &q));
}

}  // namespace

}  // namespace VELTA_UNICO
