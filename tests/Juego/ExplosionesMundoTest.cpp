// Explosions in the world: growth and end, hits behind a wall that stops explosions, the author,
// one hit per unit per explosion, lamps and detectors, the grenade's radius by difficulty.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Base/Msb/NivelDificultad.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "MundoPrueba.h"
#include "PruebaSectores.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/ZonasAlarma.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// Test unit that records each impact message it gets. The copied message still holds only the
// pointer pImpacto, so iOrigen is read during the call and kept apart in tiposExplosion. Other
// messages are ignored.
struct Blanco : IBicho {
  std::vector<TMensajeImpacto> impactos;
  std::vector<int32_t> tiposExplosion;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje != MSG_ERES_IMPACTADO) return 0;
    const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
    impactos.push_back(*m);
    tiposExplosion.push_back(m->pImpacto->iOrigen);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_EQ(m->pImpacto->iTipo, 8);
    return 0;
  }
  void DebugInfo(DebugTraceList*) override {}
};

// Counts explosion warnings, so a test can tell in how many ticks an explosion reached out.
struct Detectora : IDetectorExplosion {
  int nAvisos = 0;
  int32_t Lee(const CMsb*) override { return 0; }
  void Libera() override {}
  void AvisaExplosion(const CExplosion*) override { ++nAvisos; }
};

// Lamp that counts as fallen from its first recorded impact on. Its position is fixed at (50, 20,
// 0), and the test must initialise the cylinder c before adding it to the world.
struct FarolaExplosion : IFarola {
  Cilindro c;
  std::vector<TImpactoFarola> impactos;
  int32_t Lee(const CMsb*) override { return 0; }
  void Libera() override {}
  uint8_t EstaCaida() const override { return impactos.empty() ? 0 : 1; }
  int32_t GetEscenario() const override { return 0; }
  TVector3 GetPosicion() const override { return {50, 20, 0}; }
  const Cilindro* GetCilindro() const override { return &c; }
  void Impacta(const TImpactoFarola& i) override { impactos.push_back(i); }
};

// Kind 1: from 0 to 300 in steps of 100 over 3 ticks; kind 4 (grenade): duration 10.
constexpr TFilaExplosion kTabla[] = {
    {0, 0, 0, 0, 0}, {0.0f, 300.0f, 5, 100.0f, 3}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0.0f, 60.0f, 5, 20.0f, 10}};

// Member order matters here: members are destroyed in reverse, so the world goes while the table
// override and the environment still stand, but after volumen has already gone.
struct Explosiones : ::testing::Test {
  mundo_prueba::EntornoMundo entorno;
  test_support::ScopedValue<std::span<const TFilaExplosion>> tabla{g_TablaExplosiones, std::span(kTabla)};
  CMundo w;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &w};
  Cilindro volumen;
  CSector* pInicio = nullptr;

  void SetUp() override {
    // Three squares in a row; the middle one stops explosions.
    w.m_pMapasSectores =
        CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0, "TRANSITABLE OCLUSOREXPLOS") + Cuadrado(200, 0, 100, 0))
            .release();
    // A fatal failure in SetUp skips the test body, so no test runs without the map it reads.
    ASSERT_TRUE(w.m_pMapasSectores);
    volumen.Init(20, 5);
    pInicio = w.GetMapaSectores(0)->GetSector2D(10, 50);
  }
  // The units borrow the fixture's volumen, which is destroyed before w. Their pointers are
  // cleared here so that units still in the world don't refer to it any more.
  void TearDown() override {
    for (auto* n = w.m_lBichos.m_Lista.Primero(); n; n = w.m_lBichos.m_Lista.Siguiente(n))
      n->m_Elemento->m_pVolColision = nullptr;
    // The difficulty is global and some tests change it, so it is put back for the next test.
    SetNivelDificultad(NORMAL);
  }
  // Puts a new unit into the world at p, standing in the sector under that point, and into the
  // collision list. After MeteBicho the tests leave the unit to the world and don't delete it.
  Blanco* Nuevo(TVector3 p) {
    auto* b = new Blanco;
    b->m_Pos = {p, w.GetMapaSectores(0)->GetSector2D(p.x, p.y)};
    b->m_iEscenario = 0;
    b->m_pVolColision = &volumen;
    EXPECT_EQ(w.MeteBicho(b), 0);
    EXPECT_EQ(w.MeteBichoEnListas(b, FL_LISTA_CHOC), 0);
    // List changes are deferred, so without this call the unit would not yet be in the collision
    // list when the explosion ticks.
    w.AplicaListasDiferidas();
    return b;
  }
};

// Seen from x = 10, the near unit is 50 away and is reached at radius 100. The far one is 195
// away, within the radius of 200 in the second tick, but the middle square lies between them. The
// author is only 5 away and is still spared.
TEST_F(Explosiones, GrowHitOnceAndEndInTheTickTheirCountIsSpent) {
  Blanco* cerca = Nuevo({60, 50, 0});
  Blanco* tras = Nuevo({205, 50, 0});
  Blanco* autor = Nuevo({15, 50, 0});
  auto* d = new Detectora;
  ASSERT_TRUE(w.m_lDetectoresExplosion.Anade(d));
  ASSERT_EQ(w.CreaExplosion({10, 50, 0}, pInicio, 1, autor), 0);
  // This pointer may be read only while the explosion is listed; the third tick takes it out of
  // the list.
  CExplosion* e = w.m_lExplosiones.Primero()->m_Elemento;
  w.ActualizaExplosiones();
  EXPECT_EQ(e->m_fRadio, 100.0f);
  EXPECT_EQ(cerca->impactos.size(), 1u);
  EXPECT_EQ(cerca->impactos[0].pOrigen, autor);
  EXPECT_EQ(cerca->tiposExplosion[0], 1);
  w.ActualizaExplosiones();  // radius 200: the far unit is in reach but behind the wall
  EXPECT_EQ(e->m_fRadio, 200.0f);
  EXPECT_EQ(cerca->impactos.size(), 1u) << "hit once per explosion";
  EXPECT_TRUE(tras->impactos.empty());
  EXPECT_TRUE(autor->impactos.empty());
  EXPECT_EQ(d->nAvisos, 2);
  w.ActualizaExplosiones();  // the third tick ends it without hitting
  EXPECT_EQ(w.m_lExplosiones.Num(), 0);
  // The tick that ends the explosion doesn't warn the detectors either, so the count stays at 2.
  EXPECT_EQ(d->nAvisos, 2);
  w.DestruyeDetectores();
}

// The first explosion would reach both the unit, 20 away, and the lamp, 50 away, in its first
// tick. Only the null sector keeps them from being hit.
TEST_F(Explosiones, LampsFallOnceAndAnExplosionWithoutSectorHitsNothing) {
  auto* f = new FarolaExplosion;
  f->c.Init(50, 3);
  ASSERT_TRUE(w.m_lFarolas.Anade(f));
  Blanco* b = Nuevo({30, 50, 0});
  ASSERT_EQ(w.CreaExplosion({10, 50, 0}, nullptr, 1, nullptr), 0);
  w.ActualizaExplosiones();
  EXPECT_TRUE(b->impactos.empty());
  EXPECT_TRUE(f->impactos.empty());
  // The first explosion has used one of its three ticks, so it is removed to let the second act
  // alone.
  w.DestruyeExplosiones();
  ASSERT_EQ(w.CreaExplosion({10, 20, 0}, pInicio, 1, nullptr), 0);
  w.ActualizaExplosiones();
  w.ActualizaExplosiones();
  // Two ticks have run with the lamp in reach, but it counts as fallen after the first, so one
  // impact is recorded.
  ASSERT_EQ(f->impactos.size(), 1u);
  EXPECT_EQ(f->impactos[0].iTipo, 8);
  EXPECT_EQ(f->impactos[0].iTipoExplosion, 1);
  EXPECT_EQ(f->impactos[0].iValor, 2);
  // The lamp at (50, 20) lies straight along +x from the centre at (10, 20), which gives angle 0.
  EXPECT_EQ(f->impactos[0].aAngulo, 0u);
  EXPECT_EQ(f->impactos[0].fVelocidad, 100.0f);
  // The list is emptied before the delete so that the world keeps no pointer to the lamp.
  w.m_lFarolas.Vacia();
  delete f;
}

// The scenario's own unit list is hit too: units outside the CHOC list, once for a unit in both,
// never the author or a unit of another scenario.
TEST_F(Explosiones, TheScenarioListIsHitOnceBesideTheCollisionList) {
  w.m_pGestorEscenarios = new mundo_prueba::GestorEscenariosFalso();
  // One list, for scenario 0; the count set next must match the size of this array.
  w.m_pListasEscenario = new CLista<IBicho*>[1];
  w.m_uNumListasEscenario = 1;
  struct Caso {
    const char* szNombre;
    bool bChoc, bLista, bAutor;
    int32_t iEscenario;
    size_t uImpactos;
  };
  const Caso casos[] = {
      {"in both lists", true, true, false, 0, 1},
      {"only in the scenario list", false, true, false, 0, 1},
      {"listed under another scenario", false, true, false, 1, 0},
      {"the author", false, true, true, 0, 0},
      {"in neither", false, false, false, 0, 0},
  };
  // Owns the units that never enter the world. They die at the end of the test, before the
  // fixture's world does.
  std::vector<std::unique_ptr<Blanco>> sueltos;
  std::vector<Blanco*> blancos;
  IBicho* pAutor = nullptr;
  for (const Caso& c : casos) {
    Blanco* b = nullptr;
    if (c.bChoc) {
      b = Nuevo({60, 50, 0});
    } else {
      b = sueltos.emplace_back(std::make_unique<Blanco>()).get();
      b->m_Pos = {{60, 50, 0}, pInicio};
      b->m_pVolColision = &volumen;
    }
    // Overrides the 0 set by Nuevo, so the third row stands in list 0 while belonging to scenario
    // 1.
    b->m_iEscenario = c.iEscenario;
    if (c.bLista) {
      ASSERT_TRUE(w.m_pListasEscenario[0].Anade(b));
    }
    if (c.bAutor) pAutor = b;
    blancos.push_back(b);
  }
  ASSERT_EQ(w.CreaExplosion({10, 50, 0}, pInicio, 1, pAutor), 0);
  w.ActualizaExplosiones();
  // The second tick would show a repeated hit on a unit found in both lists.
  w.ActualizaExplosiones();
  for (size_t i = 0; i < std::size(casos); ++i) {
    EXPECT_EQ(blancos[i]->impactos.size(), casos[i].uImpactos) << casos[i].szNombre;
    // TearDown reaches only units in the world's own list, so the loose ones are detached from the
    // shared volume here.
    blancos[i]->m_pVolColision = nullptr;
  }
  w.m_pListasEscenario[0].Vacia();
  // The explosion still has a tick left and its author is one of the loose units, so it is removed
  // before they are destroyed.
  w.DestruyeExplosiones();
}

// An explosion whose scenario has no list is reported by the scenario lookup; without a scenario
// manager there is nothing to look up.
TEST_F(Explosiones, AScenarioWithoutListIsReported) {
  const char* szLinea = "indice de escenario inexistente";
  for (const bool bGestor : {false, true}) {
    if (bGestor) w.m_pGestorEscenarios = new mundo_prueba::GestorEscenariosFalso();
    // A new capture for each round keeps the lines of one round out of the other's check.
    test_support::LogCapture log;
    ASSERT_EQ(w.CreaExplosion({10, 50, 0}, pInicio, 1, nullptr), 0);
    w.ActualizaExplosiones();
    EXPECT_EQ(log.contains(szLinea), bGestor) << log.text;
    w.DestruyeExplosiones();
  }
}

TEST_F(Explosiones, GrenadeReachAndDurationFollowTheDifficulty) {
  entorno.Parametros(
      "[ .DATOS_POR_NOMBRE ( (RADIO_GRANADA_MODO_FACIL FLOAT 50.0) (RADIO_GRANADA_MODO_NORMAL FLOAT 75.0)"
      " (RADIO_GRANADA_MODO_DIFICIL FLOAT 100.0) ) ]");
  // The duration of 10 in the grenade's row is scaled by the radius over the hard radius: 50/100
  // gives 5, 75/100 gives 7.5, cut to 7, and 100/100 leaves 10. The radius itself replaces the
  // row's 60.
  struct Caso {
    uint32_t uNivel;
    float fRadio;
    uint32_t uDuracion;
  } casos[] = {{FACIL, 50.0f, 5}, {NORMAL, 75.0f, 7}, {DIFICIL, 100.0f, 10}};
  for (const Caso& c : casos) {
    SetNivelDificultad(c.uNivel);
    ASSERT_EQ(w.CreaExplosion({10, 50, 0}, pInicio, 4, nullptr), 0);
    // No tick runs in this loop, so the explosions pile up and the newest is the last in the list.
    const CExplosion* e = w.m_lExplosiones.Ultimo()->m_Elemento;
    EXPECT_EQ(e->m_fRadioMaximo, c.fRadio) << c.uNivel;
    EXPECT_EQ(e->m_uDuracion, c.uDuracion) << c.uNivel;
  }
  // Another kind keeps its row.
  ASSERT_EQ(w.CreaExplosion({10, 50, 0}, pInicio, 1, nullptr), 0);
  EXPECT_EQ(w.m_lExplosiones.Ultimo()->m_Elemento->m_uDuracion, 3u);
}

// Only the easy radius is defined, so there is no hard radius to divide by. The easy radius of 50
// still applies, but the duration stays at the row's 10.
TEST_F(Explosiones, AZeroHardRadiusKeepsTheDuration) {
  entorno.Parametros("[ .DATOS_POR_NOMBRE ( (RADIO_GRANADA_MODO_FACIL FLOAT 50.0) ) ]");
  SetNivelDificultad(FACIL);
  ASSERT_EQ(w.CreaExplosion({10, 50, 0}, pInicio, 4, nullptr), 0);
  EXPECT_EQ(w.m_lExplosiones.Ultimo()->m_Elemento->m_uDuracion, 10u);
  EXPECT_EQ(w.m_lExplosiones.Ultimo()->m_Elemento->m_fRadioMaximo, 50.0f);
}

}  // namespace

// ---- Alarm zones and zones holding units ----

namespace {

TEST(ZonasAlarma, LiveForTheirTicksAndMatchByKeyAndDistance) {
  mundo_prueba::EntornoMundo entorno;
  entorno.Parametros("[ .DATOS_POR_NOMBRE ( (TICKS_DURACION_ZONA_ALARMA INT 3) ) ]");
  CGestorZonasAlarma g;
  EXPECT_FALSE(g.AnadeZona({0, 0, 0}, 1, 400.0f)) << "not initialised";
  ASSERT_EQ(g.Init(), 0);
  // A second Init is refused with 1.
  EXPECT_EQ(g.Init(), 1);
  EXPECT_EQ(g.m_uTicksDuracion, 3u);
  ASSERT_TRUE(g.AnadeZona({0, 0, 0}, 1, 400.0f));
  // 240 and 320 are the legs of a right triangle with hypotenuse 400, so the distance equals the
  // radius and the limit counts as inside.
  EXPECT_TRUE(g.EstaEnZona({0, 240, 320}, 1)) << "exactly at the radius";
  EXPECT_FALSE(g.EstaEnZona({0, 240, 320.1f}, 1));
  EXPECT_FALSE(g.EstaEnZona({0, 0, 0}, 2)) << "another key";
  ASSERT_TRUE(g.AnadeZona({1000, 0, 0}, 2, 10.0f));
  EXPECT_TRUE(g.EstaEnZona({1005, 0, 0}, 2));
  // With a duration of 3, zones outlive three runs and go in the fourth.
  for (int i = 0; i < 3; ++i) g.Run();
  EXPECT_EQ(g.m_lZonas.Num(), 2);
  g.Run();
  EXPECT_EQ(g.m_lZonas.Num(), 0);
  g.Fin();
  EXPECT_FALSE(g.EstaEnZona({0, 0, 0}, 1));
}

TEST(ZonasAlarma, AMissingDurationGivesZeroWithAWarning) {
  mundo_prueba::EntornoMundo entorno;
  entorno.Parametros("[ .DATOS_POR_NOMBRE ( (OTRA INT 3) ) ]");
  test_support::LogCapture log;
  CGestorZonasAlarma g;
  // A missing duration doesn't make Init fail; a zone added afterwards goes in its first Run.
  ASSERT_EQ(g.Init(), 0);
  EXPECT_EQ(g.m_uTicksDuracion, 0u);
  EXPECT_TRUE(log.contains("WAR: No Encontrado Tag: TICKS_DURACION_ZONA_ALARMA\n"));
  g.AnadeZona({0, 0, 0}, 1, 1.0f);
  g.Run();
  EXPECT_EQ(g.m_lZonas.Num(), 0);
}

TEST_F(Explosiones, ZonesHoldingAlliesAndGermans) {
  CMapaSectores& m = *w.GetMapaSectores(0);
  // Zones 3 and 40 on the first square, zone 5 on the third; the map lists 41 zones.
  CZonaSectores zonas[41];
  // The map's own array is kept aside because the replacement lives on the stack. It must be put
  // back before the test returns; the checks in between are all non-fatal, so the lines that do it
  // are reached even when one fails.
  CZonaSectores* pZonasMapa = m.m_pZonas;
  const uint32_t nZonasMapa = m.m_nZonas;
  m.m_pZonas = zonas;
  m.m_nZonas = 41;
  CSector* s0 = m.GetSector2D(50, 50);
  CSector* s2 = m.GetSector2D(250, 50);
  s0->m_uZonas[0] |= 1u << 3;
  // Zone n is bit n % 32 of word n / 32, so zone 40 is bit 8 of word 1.
  s0->m_uZonas[1] |= 1u << 8;
  s2->m_uZonas[0] |= 1u << 5;
  // A bit that is neither the ally's (1) nor the German's (2), to show that the pass leaves it
  // alone.
  zonas[5].m_uPresencia = 0x10;
  Blanco* aliado = Nuevo({50, 50, 0});
  aliado->m_eBando = ALIADO;
  Blanco* neutral = Nuevo({250, 50, 0});
  neutral->m_eBando = NEUTRAL;
  w.RevisaZonasConBichos();
  EXPECT_EQ(zonas[3].m_uPresencia, 1u);
  EXPECT_EQ(zonas[40].m_uPresencia, 1u);
  EXPECT_EQ(zonas[5].m_uPresencia, 0x10u) << "a neutral unit marks nothing; other bits kept";
  EXPECT_EQ(m.m_uZonasConAlemanes[0], 0u);
  // A dead ally marks nothing; its active dummy still does, by its owner's side.
  aliado->m_uFlagsBicho |= FL_BICHO_MUERTO;
  CDummy d;
  d.m_pBicho = aliado;
  d.m_Pos = {{250, 50, 0}, s2};
  w.m_lDummiesActivos.m_Lista.Anade(&d);
  w.RevisaZonasConBichos();
  // Each pass works the side bits out afresh, so the mark from the first pass is gone.
  EXPECT_EQ(zonas[3].m_uPresencia, 0u);
  EXPECT_EQ(zonas[5].m_uPresencia, 0x11u);
  // The dummy is a local variable and must leave the list before it goes out of scope. Without it
  // the next pass drops the ally bit from zone 5, and the German unit turns 0x10 into 0x12.
  w.m_lDummiesActivos.m_Lista.Vacia();
  neutral->m_eBando = ALEMAN;
  w.RevisaZonasConBichos();
  EXPECT_EQ(zonas[5].m_uPresencia, 0x12u);
  m.m_pZonas = pZonasMapa;
  m.m_nZonas = nZonasMapa;
}

}  // namespace

}  // namespace VELTA_UNICO
