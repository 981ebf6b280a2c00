// Target sharing among allied groups: allies that report nothing are sent to the least served,
// then nearest, target another ally reported; unreported targets go at the next tick; reserved
// units are kept for one order kind; nothing keeps a pointer to a unit that leaves.
#include <gtest/gtest.h>

#include "../PruebaSectores.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/RepartoObjetivos.h"

namespace VELTA_UNICO {

namespace {

constexpr uint32_t kGrupo = 7;

struct Reparto : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 1000, 0));
  CSector* s = mapas->GetMapa(0)->GetSectorPorIndice(0);
  RepartoObjetivos r;
  CBicho aliado[3], enemigo[2];
  TSolicitudReparto sol[3];

  void SetUp() override {
    r.Init();
    for (int i = 0; i < 3; ++i) {
      Coloca(aliado[i], 100, 100 + 10 * i);
      sol[i].m_pBicho = &aliado[i];
      sol[i].m_iTipo = 12;
      sol[i].m_fAlcance = 500;
      ASSERT_TRUE(r.MeteSolicitud(kGrupo, &sol[i]));
    }
    Coloca(enemigo[0], 200, 100);  // the nearer to allies 0 and 1
    Coloca(enemigo[1], 400, 100);
  }
  void TearDown() override { r.Libera(); }
  void Coloca(CBicho& b, float x, float y) { b.m_Pos = {{x, y, 0}, s}; }
  static TTarget Objetivo(CBicho& b) {
    TTarget t;
    t.SetBicho(&b);
    return t;
  }
  // Ally 2 reports both enemies during the units' run.
  void Tick() {
    r.FaseUno();
    r.Reporta(kGrupo, Objetivo(enemigo[0]), &sol[2]);
    r.Reporta(kGrupo, Objetivo(enemigo[1]), &sol[2]);
    r.FaseDos();
  }
};

TEST_F(Reparto, SilentAlliesShareTheReportedTargetsNearestFirst) {
  Tick();
  EXPECT_EQ(sol[0].m_Objetivo.m_pBicho, &enemigo[0]) << "the nearer one";
  EXPECT_EQ(sol[1].m_Objetivo.m_pBicho, &enemigo[1]) << "the one nobody is sent to yet";
  EXPECT_TRUE(sol[0].m_uFlags & TSolicitudReparto::FL_ENVIADA);
  EXPECT_TRUE(sol[2].m_Objetivo.EstaVacio()) << "the reporter is sent nowhere";
  // Next tick the same: those sent stay where they are.
  Tick();
  EXPECT_EQ(sol[0].m_Objetivo.m_pBicho, &enemigo[0]);
  EXPECT_EQ(sol[1].m_Objetivo.m_pBicho, &enemigo[1]);
}

TEST_F(Reparto, AnUnreportedTargetGoesAtTheNextTickAndFreesItsAllies) {
  Tick();
  r.FaseUno();
  r.Reporta(kGrupo, Objetivo(enemigo[0]), &sol[2]);  // enemy 1 not reported this time
  r.FaseDos();
  r.FaseUno();  // the start of the next tick drops enemy 1
  ASSERT_EQ(r.m_aGrupos.size(), 1u);
  EXPECT_EQ(r.m_aGrupos[0]->m_aObjetivos.size(), 1u);
  EXPECT_TRUE(sol[1].m_Objetivo.EstaVacio());
  EXPECT_FALSE(sol[1].m_uFlags & TSolicitudReparto::FL_ENVIADA);
  EXPECT_EQ(sol[0].m_Objetivo.m_pBicho, &enemigo[0]);
}

TEST_F(Reparto, AnAllyThatReportsIsNoLongerSent) {
  Tick();
  ASSERT_EQ(sol[0].m_Objetivo.m_pBicho, &enemigo[0]);
  r.FaseUno();
  r.Reporta(kGrupo, Objetivo(enemigo[1]), &sol[0]);
  EXPECT_TRUE(sol[0].m_Objetivo.EstaVacio());
  EXPECT_FALSE(sol[0].m_uFlags & TSolicitudReparto::FL_ENVIADA);
  r.FaseDos();
  EXPECT_TRUE(sol[0].m_Objetivo.EstaVacio()) << "it reported this tick";
}

TEST_F(Reparto, AcceptanceByKindRangeScenarioAndReservedUnits) {
  struct Caso {
    int32_t iTipo;
    float fAlcance;
    uint32_t uFlagsEnemigo;
    bool bEnviado;
  } casos[] = {
      {12, 500, 0, true},     {13, 500, 0, true},  {61, 500, 0, true},  {15, 500, 0, false},  // kinds
      {12, 100, 0, false},                                                                      // exactly at range
      {12, 100.5f, 0, true},  {12, 500, RepartoObjetivos::FL_BICHO_RESERVADO, false},
      {37, 500, RepartoObjetivos::FL_BICHO_RESERVADO, true},
  };
  for (const Caso& k : casos) {
    r.Libera();
    r.Init();
    TSolicitudReparto pide, informa;
    pide.m_pBicho = &aliado[0];
    pide.m_iTipo = k.iTipo;
    pide.m_fAlcance = k.fAlcance;
    informa.m_pBicho = &aliado[1];
    r.MeteSolicitud(kGrupo, &pide);
    r.MeteSolicitud(kGrupo, &informa);
    enemigo[0].m_uFlagsBicho = k.uFlagsEnemigo;
    r.FaseUno();
    r.Reporta(kGrupo, Objetivo(enemigo[0]), &informa);
    r.FaseDos();
    EXPECT_EQ(!pide.m_Objetivo.EstaVacio(), k.bEnviado) << k.iTipo << " " << k.fAlcance;
    r.Libera();
    EXPECT_EQ(pide.m_uFlags, 0u);
  }
  // A target without sector is refused.
  r.Init();
  r.MeteSolicitud(kGrupo, &sol[0]);
  r.MeteSolicitud(kGrupo, &sol[1]);
  enemigo[0].m_Pos.pSector = nullptr;
  r.FaseUno();
  r.Reporta(kGrupo, Objetivo(enemigo[0]), &sol[1]);
  r.FaseDos();
  EXPECT_TRUE(sol[0].m_Objetivo.EstaVacio());
}

TEST_F(Reparto, GroupsAndRequestsAreKeptOnce) {
  EXPECT_FALSE(r.CreaGrupo(kGrupo));
  EXPECT_TRUE(r.CreaGrupo(kGrupo + 1));
  EXPECT_TRUE(r.ExisteGrupo(kGrupo + 1));
  r.MeteSolicitud(kGrupo, &sol[0]);
  EXPECT_EQ(r.m_aGrupos[0]->m_aSolicitudes.size(), 3u);
  EXPECT_FALSE(r.Reporta(kGrupo + 9, Objetivo(enemigo[0]), &sol[0])) << "no such group";
  // A dummy is a target of its own, distinct from its owner.
  CDummy d;
  d.m_pBicho = &enemigo[1];
  d.m_Pos = {{300, 100, 0}, s};
  TTarget td;
  td.SetDummy(&d);
  r.Reporta(kGrupo, td, &sol[2]);
  r.Reporta(kGrupo, Objetivo(enemigo[1]), &sol[2]);
  r.Reporta(kGrupo, td, &sol[2]);
  EXPECT_EQ(r.m_aGrupos[0]->m_aObjetivos.size(), 2u);
  r.QuitaBicho(&enemigo[1]);  // the dummy's owner goes: both targets go
  EXPECT_TRUE(r.m_aGrupos[0]->m_aObjetivos.empty());
}

TEST_F(Reparto, ALeavingAllyOrTargetLeavesNoPointerBehind) {
  Tick();
  // The reporter leaves: the targets it alone reported stay until the next tick, without it.
  r.SacaSolicitud(kGrupo, &sol[2]);
  for (auto& o : r.m_aGrupos[0]->m_aObjetivos)
    for (TSolicitudReparto* p : o->m_aReportan) EXPECT_NE(p, &sol[2]);
  // The target unit leaves the world: its sent ally is freed and marked as having lost it.
  r.QuitaBicho(&enemigo[0]);
  EXPECT_TRUE(sol[0].m_Objetivo.EstaVacio());
  EXPECT_TRUE(sol[0].m_uFlags & TSolicitudReparto::FL_PERDIDA);
  // An ally leaves the world: its request is out of the group.
  r.QuitaBicho(&aliado[1]);
  EXPECT_EQ(r.m_aGrupos[0]->m_aSolicitudes.size(), 1u);
  for (auto& o : r.m_aGrupos[0]->m_aObjetivos)
    for (TSolicitudReparto* p : o->m_aEnviadas) EXPECT_NE(p, &sol[1]);
}

}  // namespace

}  // namespace VELTA_UNICO
