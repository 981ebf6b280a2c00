// Climbable walls and fence jumps on generated maps: the jump points against hand-computed ones,
// the MuroEscalable objects and their tokens in map, sector and side order.
#include <gtest/gtest.h>

#include "Base/ArrayDin.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "MundoPrueba.h"
#include "PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// A (0..100) and B (110..200) either side of a fence strip F (100..110), all 100 deep; B's floor
// at the given height.
std::unique_ptr<CMapasSectores> MapaValla(float zB) {
  // The fence strip stays at height 0 whatever zB is, so only the far floor changes between cases.
  // The sides at x = 100 and x = 110 use identical corner coordinates in both neighbours.
  return prueba::CargaTexto("SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V 100 100\n V 0 100\nFIN\n"
                            "SECTOR\n FLAGS TRANSITABLE SECTOR_VALLA\n ALTURA 0\n V 100 0\n V 110 0\n V 110 100\n"
                            " V 100 100\nFIN\n"
                            "SECTOR\n FLAGS TRANSITABLE\n ALTURA " +
                            std::to_string(zB) + "\n V 110 0\n V 200 0\n V 200 100\n V 110 100\nFIN\n");
}

// A fence along the middle of the strip, x = 105 from y = 0 to 100, open in both directions. The
// record is a member, so the pointer to it is good for as long as the object lives; the sector
// belongs to the maps, which must outlive it.
struct Valla : prueba::BichoPrueba {
  TInfoValla info = [] {
    TInfoValla v;
    v.posIni = {105, 0, 0}, v.posFin = {105, 100, 0};
    v.bHaciaDerecha = v.bHaciaIzquierda = 1;
    return v;
  }();
  explicit Valla(CMapasSectores& mapas) {
    m_eTipoInfoEspecial = INFO_ESPECIAL_VALLA;
    m_pInfoEspecial = &info;
    m_Pos.vPos = {105, 50, 0};
    m_Pos.pSector = mapas.GetMapa(0)->GetSector2D(105, 50);
  }
};

TEST(VallasMundo, JumpPointsMatchTheHandComputedOnes) {
  struct Caso {
    float zB;
    int32_t iLado;
    TVector3 despegue, aterrizaje;
    // The last two fields are x positions well inside A (50) or B (150), used to look up the
    // sector each point should be in.
    float xSectorDespegue, xSectorAterrizaje;
  } casos[] = {
      // Flat ground: the search ends at once, 38.3671 below the take-off floor.
      {0, 0, {127.14f, 50, 0}, {84.44f, 50, -38.3671f}, 150, 50},
      {0, 1, {82.86f, 50, 0}, {125.56f, 50, -38.3671f}, 50, 150},
      // A drop of 60: two shrinking steps, the second down to the floor.
      {-60, 1, {82.86f, 50, 0}, {128.48795f, 50, -60}, 50, 150},
  };
  for (const Caso& c : casos) {
    auto mapas = MapaValla(c.zB);
    ASSERT_TRUE(mapas);
    Valla valla(*mapas);
    CMundo w;
    TVector3 t, l;
    CSector *e = nullptr, *s = nullptr;
    ASSERT_TRUE(w.CalculaSaltoValla(&valla, &t, &e, &l, &s, c.iLado)) << c.iLado;
    EXPECT_NEAR(t.x, c.despegue.x, 1e-3);
    EXPECT_NEAR(t.y, c.despegue.y, 1e-3);
    EXPECT_NEAR(t.z, c.despegue.z, 1e-3);
    EXPECT_NEAR(l.x, c.aterrizaje.x, 1e-3) << c.zB;
    EXPECT_NEAR(l.y, c.aterrizaje.y, 1e-3);
    EXPECT_NEAR(l.z, c.aterrizaje.z, 1e-3) << c.zB;
    EXPECT_EQ(e, mapas->GetMapa(0)->GetSector2D(c.xSectorDespegue, 50));
    EXPECT_EQ(s, mapas->GetMapa(0)->GetSector2D(c.xSectorAterrizaje, 50));
  }
}

TEST(VallasMundo, CrossingRecordsGoToTheTakeOffSectors) {
  auto mapas = MapaValla(0);
  ASSERT_TRUE(mapas);
  CMundo w;
  Valla valla(*mapas);
  CSector* a = mapas->GetMapa(0)->GetSector2D(50, 50);
  CSector* b = mapas->GetMapa(0)->GetSector2D(150, 50);
  // Leaves only the rightward crossing, so B, where the other one would start, must not even get a
  // list.
  valla.info.bHaciaIzquierda = 0;
  EXPECT_EQ(w.CreaAccesoValla(&valla), 0);
  ASSERT_TRUE(a->m_pTransfers);
  ASSERT_EQ(a->m_pTransfers->Num(), 1);  // side value 1 starts in A
  EXPECT_EQ((*a->m_pTransfers)[0].pSectorAterrizaje, b);
  EXPECT_EQ((*a->m_pTransfers)[0].pValla, &valla);
  EXPECT_EQ(b->m_pTransfers, nullptr);
  valla.info.bHaciaDerecha = 0;
  // Success with nothing to do. The record made by the first call stays, so the count is still 1.
  EXPECT_EQ(w.CreaAccesoValla(&valla), 0);  // both flags clear: nothing more
  EXPECT_EQ(a->m_pTransfers->Num(), 1);
  prueba::BichoPrueba otro;
  // This unit was never given a fence record, and the call reports that with 1.
  EXPECT_EQ(w.CreaAccesoValla(&otro), 1);
}

TEST(VallasMundo, AFarSideThatIsNotWalkableGetsNoJump) {
  // Same outline and heights as the flat case, where side 1 lands at x = 125.56. Only the third
  // sector's flags differ, so they alone decide the refusal.
  auto mapas = prueba::CargaTexto(
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V 100 100\n V 0 100\nFIN\n"
      "SECTOR\n FLAGS TRANSITABLE SECTOR_VALLA\n ALTURA 0\n V 100 0\n V 110 0\n V 110 100\n V 100 100\nFIN\n"
      "SECTOR\n FLAGS SECTOR_VALLA\n ALTURA 0\n V 110 0\n V 200 0\n V 200 100\n V 110 100\nFIN\n");
  ASSERT_TRUE(mapas);
  Valla valla(*mapas);
  CMundo w;
  TVector3 t, l;
  CSector *e = nullptr, *s = nullptr;
  EXPECT_FALSE(w.CalculaSaltoValla(&valla, &t, &e, &l, &s, 1));
}

TEST(VallasMundo, ClimbableSidePairsBecomeWallsWithTokensInOrder) {
  std::vector<std::string> lineas;
  EntornoMundo entorno(&lineas);
  // ESCALABLE on a corner marks the side that starts there. The second and third sectors mark
  // their sides at x = 100 and x = 200, each shared with a neighbour 45 lower.
  const std::string mapa =
      prueba::Cuadrado(0, 0, 100, 0) +
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 45\n V 100 0\n V 200 0\n V 200 100\n V 100 100 ESCALABLE\nFIN\n" +
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 90\n V 200 0\n V 300 0\n V 300 100\n V 200 100 ESCALABLE\nFIN\n" +
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 100\n V 100 100 ESCALABLE\n V 100 200\n V 0 200\nFIN\n";
  auto mapas = prueba::CargaTexto(mapa);
  ASSERT_TRUE(mapas);
  CMundo w;
  w.m_pMapasSectores = mapas.get();
  CRegistroTokens tokens;
  ASSERT_EQ(tokens.Init(), 0);
  w.m_pGeneradorTokens = &tokens;
  ASSERT_EQ(w.CreaMurosEscalables(), 0);
  std::vector<std::string> muros;
  for (auto* n = w.m_lObjetosMundo.Primero(); n; n = w.m_lObjetosMundo.Siguiente(n)) {
    muros.push_back(n->m_Elemento->m_szToken);
    // The cast is unchecked and relies on the test environment creating every wall as a MuroFalso.
    EXPECT_EQ(static_cast<MuroFalso*>(n->m_Elemento)->iEscenario, 0);
  }
  // The fourth sector's climbable side has no neighbour across it (the map's edge is not shared).
  EXPECT_EQ(muros, (std::vector<std::string>{"MUROESCALABLE00000", "MUROESCALABLE00001"}));
  // The objects are deleted first and the list emptied after, since the walk still needs its
  // nodes. The next run then starts from an empty list.
  for (auto* n = w.m_lObjetosMundo.Primero(); n; n = w.m_lObjetosMundo.Siguiente(n)) delete n->m_Elemento;
  w.m_lObjetosMundo.Vacia();
  // With wall creation made to fail, the call still returns 0, but no object may be listed or left
  // alive.
  Estado::s_Fallos.insert("muro");
  ASSERT_EQ(w.CreaMurosEscalables(), 0);
  EXPECT_EQ(w.m_lObjetosMundo.Num(), 0);
  EXPECT_EQ(Estado::s_iVivos, 0);
  tokens.Vacia();
  // tokens is destroyed before w and mapas is owned by the test, so the world gives up both
  // borrowed pointers first.
  w.m_pGeneradorTokens = nullptr;
  w.m_pMapasSectores = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
