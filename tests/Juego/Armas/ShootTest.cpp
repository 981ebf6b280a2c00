// The shot objects: aimed shots that miss become misses, the German pistol's amount, the silent
// harpoon, the burst's sweep, the rocket's flight time and their saved records; and the shot
// timing's phases by weapon kind.
#include <gtest/gtest.h>

#include "ArmasPrueba.h"
#include "Juego/Armas/Shoot.h"
#include "Juego/Armas/TiemposDisparador.h"

namespace VELTA_UNICO {

namespace {

using namespace armas_prueba;

// The framework builds a new fixture for each test, so the recorded sounds and the world's
// explosions start empty every time.
struct Shoots : ::testing::Test, MundoArmas {};

TEST_F(Shoots, AnAimOutsideTheVolumeMissesWithItsNoises) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  Unidad* b = Nueva("ALEMAN", ALEMAN, {200, 100, 0});
  std::unique_ptr<CShoot> s = CreaShoot(4);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->Init(a), 0);
  // The unit stands at x 200. An aim at 240 falls outside its collision volume, and the one at 205
  // further down falls inside.
  const TDescriptorPos fuera{{240, 100, 0}, Sector(240, 100)};
  s->DisparaABicho(b, &fuera);
  EXPECT_TRUE(b->impactos.empty());
  EXPECT_EQ(grabadora.sonidos, std::vector<std::string>{"PIST@100"});
  // The impact noise comes from the aimed point, x 240, and not from the unit that was missed.
  EXPECT_EQ(grabadora.logicos, (std::vector<std::string>{"DISP@100", "PING@240"}));
  const TDescriptorPos dentro{{205, 100, 0}, Sector(205, 100)};
  s->DisparaABicho(b, &dentro);
  // A null aim skips the volume test and hits the unit directly, so this call and the one before
  // it make the two impacts.
  s->DisparaABicho(b, nullptr);
  ASSERT_EQ(b->impactos.size(), 2u);
  EXPECT_EQ(b->impactos[0].iCantidad, 34);
  delete b->m_pVolColision;
  // Cleared so that nothing reaches the freed volume. The aim at 205 that hit a moment ago now
  // misses.
  b->m_pVolColision = nullptr;
  s->DisparaABicho(b, &dentro);
  EXPECT_EQ(b->impactos.size(), 2u) << "without a volume an aimed shot always misses";
}

TEST_F(Shoots, AGermanPistolHitsWith51AndTheHarpoonIsSilent) {
  Unidad* a = Nueva("ALEMAN", ALEMAN, {100, 100, 0});
  Unidad* b = Nueva("ALIADO", ALIADO, {200, 100, 0});
  std::unique_ptr<CShoot> pistola = CreaShoot(2), arpon = CreaShoot(11);
  pistola->Init(a);
  arpon->Init(a);
  pistola->DisparaABicho(b, nullptr);
  EXPECT_EQ(grabadora.sonidos, std::vector<std::string>{"PIS2@100"});
  // Emptied so that the silence checked below is the harpoon's alone and the pistol's sound does
  // not count.
  grabadora = {};
  arpon->DisparaABicho(b, nullptr);
  ASSERT_EQ(b->impactos.size(), 2u);
  // The allied pistol of the test above hits with 34, so the amount depends on the kind of shot
  // object.
  EXPECT_EQ(b->impactos[0].iCantidad, 51);
  EXPECT_EQ(b->impactos[1].iTipo, 0);
  EXPECT_TRUE(grabadora.sonidos.empty() && grabadora.logicos.empty());
  // The kinds start at 1 and the highest used here is 14. A number on either side gives a null
  // pointer, not a default weapon.
  EXPECT_EQ(CreaShoot(0), nullptr);
  EXPECT_EQ(CreaShoot(15), nullptr);
}

TEST_F(Shoots, ABurstSweeps45DegreesAtSixtyUnits) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  CShootMetralleta m;
  m.Init(a);
  m.DisparaAPos({160, 100, 0});
  EXPECT_EQ(m.m_bRafaga, 1);
  // Angles are binary, with a full turn equal to 2^32. Seven bullets have six gaps between them,
  // so 45 degrees make a step of 7.5.
  EXPECT_NEAR(double(m.m_aPaso) * 6.0 * 360.0 / 4294967296.0, 45.0, 1e-3);
  const TVector3 primero = m.PuntoRafaga();
  // The sweep is centred on the target's direction, so the first bullet leaves 22.5 degrees to one
  // side. With 60 units along x that is about (155.4, 77.0).
  EXPECT_NEAR(primero.x, 100.0f + 60.0f * std::cos(22.5f * 3.14159265f / 180.0f), 1e-3f);
  EXPECT_NEAR(primero.y, 100.0f - 60.0f * std::sin(22.5f * 3.14159265f / 180.0f), 1e-3f);
  for (int t = 0; t < 7; ++t) m.Run();
  EXPECT_EQ(m.m_iDisparadas, 7);
  EXPECT_EQ(m.m_bRafaga, 1);
  m.Run();
  EXPECT_EQ(m.m_bRafaga, 0) << "ends on the run after its seventh bullet";
}

TEST_F(Shoots, ARocketImpactsAfterItsFlightAndSavesMidFlight) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  Unidad* b = Nueva("ALEMAN", ALEMAN, {400, 100, 0});
  Unidad* cerca = Nueva("CERCA", ALEMAN, {120, 100, 0});
  EnMundo(a);
  EnMundo(b);
  EnMundo(cerca);
  CShootBazooka z;
  z.Init(a);
  z.DisparaABicho(b, nullptr);
  // The flight of 300 units takes 10 ticks. The unit 20 away, used at the end, gets 0.
  EXPECT_EQ(z.m_uTicksRestantes, 10u);
  for (int t = 1; t <= 5; ++t) z.Run();
  StreamMemoria s;
  ASSERT_EQ(z.grabacarga(true, &s), 0);
  CShootBazooka c;
  // A second stream holding the same bytes, so that reading starts at the beginning.
  StreamMemoria r;
  r.datos = s.datos;
  ASSERT_EQ(c.grabacarga(false, &r), 0);
  StreamMemoria s2;
  ASSERT_EQ(c.grabacarga(true, &s2), 0);
  // Saving the loaded rocket again must give the same bytes, which shows that no saved field was
  // lost or altered on the way.
  EXPECT_EQ(s2.datos, s.datos);
  // Only the copy runs on from here. The first rocket stays at its fifth tick, so the explosion
  // counted below can come only from the loaded state.
  for (int t = 6; t <= 10; ++t) c.Run();
  EXPECT_EQ(w.m_lExplosiones.Num(), 0);
  c.Run();  // the eleventh
  EXPECT_EQ(w.m_lExplosiones.Num(), 1);
  EXPECT_EQ(grabadora.sonidos.back(), "DTNK@100");
  CShootBazooka corto;
  corto.Init(a);
  corto.DisparaABicho(cerca, nullptr);
  corto.Run();
  EXPECT_EQ(w.m_lExplosiones.Num(), 2) << "0 ticks of flight: on the first run";
  r.datos.resize(r.datos.size() - 3);
  // The earlier load left the cursor at the end. Without the rewind the load would fail for that
  // reason and not for the three missing bytes.
  r.cursor = 0;
  CShootBazooka mal;
  EXPECT_EQ(mal.grabacarga(false, &r), 1);
  EXPECT_EQ(mal.m_bActivo, 0);
}

// The grenadier's grenade: its flight of a tenth of the distance, what it ignores, the last throw
// winning, the scenario test by the indices stored at the throw, a target gone before the burst,
// and its saved form.
struct GranadaGranadero : Shoots {
  Unidad* granadero = nullptr;
  void SetUp() override {
    granadero = Nueva("GRANADERO", ALEMAN, {100, 100, 0});
    EnMundo(granadero);
  }
  // Every target shares the thrower's y, so its distance is simply x - 100.
  Unidad* Blanco(const char* szToken, float x) {
    Unidad* u = Nueva(szToken, ALIADO, {x, 100, 0});
    EnMundo(u);
    return u;
  }
  int32_t Explosiones() const { return w.m_lExplosiones.Num(); }
  // The x of the last explosion in the list, or -1 when there is none, a value no target here has.
  float UltimaX() const { return w.m_lExplosiones.Ultimo() ? w.m_lExplosiones.Ultimo()->m_Elemento->m_vPos.x : -1; }
  static std::vector<uint8_t> Graba(CShoot& g) {
    StreamMemoria s;
    EXPECT_EQ(g.grabacarga(true, &s), 0);
    return s.datos;
  }
};

TEST_F(GranadaGranadero, TheFlightIsATenthOfTheDistanceAndBurstsOnTheStepAfter) {
  struct Caso {
    float fDistancia;
    uint32_t uTicks;
  } casos[] = {{5, 0}, {10, 1}, {95, 9}, {300, 30}};
  // Counts the explosions over all the cases, because they stay in the world's list. It also keeps
  // the target names apart: it grows by two a case, giving B0, B2, B4 and B6.
  int32_t n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fDistancia);
    Unidad* b = Blanco(("B" + std::to_string(n)).c_str(), 100 + c.fDistancia);
    for (int32_t iTipo : {13, 14}) {
      std::unique_ptr<CShoot> s = CreaShoot(iTipo);
      // Kinds 13 and 14 must both be this class, and its flight fields can be read only through
      // it.
      auto* g = dynamic_cast<CShootGranadaGranadero*>(s.get());
      ASSERT_NE(g, nullptr);
      g->Init(granadero);
      g->DisparaABicho(b, nullptr);
      EXPECT_EQ(g->m_uTicksRestantes, c.uTicks);
      EXPECT_EQ(g->m_bEnVuelo, 1);
      // The division drops the remainder: 95 units give 9 ticks. Nine runs pass without a burst
      // and the tenth makes it.
      for (uint32_t t = 0; t < c.uTicks; ++t) g->Run();
      EXPECT_EQ(Explosiones(), n) << "not before its step";
      g->Run();
      EXPECT_EQ(Explosiones(), ++n) << "kind " << iTipo;
      EXPECT_EQ(UltimaX(), 100 + c.fDistancia);
      EXPECT_EQ(g->m_bEnVuelo, 0);
      g->Run();
      EXPECT_EQ(Explosiones(), n) << "one burst a throw";
    }
  }
}

TEST_F(GranadaGranadero, OnlyUnitsAreTargetsAndTheLastThrowWins) {
  Unidad* lejos = Blanco("LEJOS", 300);
  Unidad* cerca = Blanco("CERCA", 150);
  CShootGranadaGranadero g;
  g.Init(granadero);
  g.DisparaABicho(lejos, nullptr);
  g.Run();
  // The throw covers 200 units, 20 ticks, and one has run, so 19 are left. The orders below must
  // not change that.
  const uint32_t uQuedan = g.m_uTicksRestantes;
  const TDescriptorPos pos{{150, 100, 0}, Sector(150, 100)};
  g.DisparaAPos({150, 100, 0});
  g.DisparaAPosDirecto2(pos);
  g.DisparaADummy(nullptr, &pos);
  g.DisparaFogueo();
  EXPECT_EQ(g.m_bEnVuelo, 1);
  EXPECT_EQ(g.m_uTicksRestantes, uQuedan) << "orders it does not handle leave the throw as it was";
  EXPECT_EQ(g.m_Objetivo.pBicho, lejos);
  g.DisparaABichoDeOtroEscenario(cerca, nullptr);
  // The new throw covers 50 units and replaces the countdown, not adds to it.
  EXPECT_EQ(g.m_uTicksRestantes, 5u);
  // Forty runs outlast both flights, 20 and 5 ticks, so the first grenade would have shown up here
  // had it survived.
  for (int t = 0; t < 40; ++t) g.Run();
  EXPECT_EQ(Explosiones(), 1) << "the first grenade never bursts";
  EXPECT_EQ(UltimaX(), 150.0f);
  // Idle, nothing is pending and nothing bursts.
  CShootGranadaGranadero quieta;
  quieta.Init(granadero);
  quieta.DisparaAPos({150, 100, 0});
  EXPECT_EQ(quieta.m_bEnVuelo, 0);
}

// The scenarios compared are the ones stored at the throw: a target stored in the thrower's
// scenario bursts there even after it moved, and one stored elsewhere goes the other scenario's
// way (which this one-scenario world cannot fire).
TEST_F(GranadaGranadero, TheScenarioTestUsesTheIndicesStoredAtTheThrow) {
  Unidad* b = Blanco("BLANCO", 150);
  CShootGranadaGranadero g;
  g.Init(granadero);
  g.DisparaABicho(b, nullptr);
  // Changed after the throw, so the stored index still says the thrower's scenario and the grenade
  // bursts.
  b->m_iEscenario = 1;
  // A throw of 50 units needs five runs of flight and a sixth for the burst.
  for (int t = 0; t < 6; ++t) g.Run();
  EXPECT_EQ(Explosiones(), 1);
  g.DisparaABicho(b, nullptr);
  EXPECT_EQ(g.m_Objetivo.iEscenario, 1);
  EXPECT_EQ(g.m_Tirador.vPos.x, 100.0f) << "the throw leaves from the thrower";
  // Moving the unit back does not help, because the index 1 stored at the throw is the one
  // compared. The flight ends and the count stays at 1.
  b->m_iEscenario = 0;
  for (int t = 0; t < 6; ++t) g.Run();
  EXPECT_EQ(g.m_bEnVuelo, 0);
  EXPECT_EQ(Explosiones(), 1);
}

TEST_F(GranadaGranadero, ATargetGoneBeforeTheBurstEndsTheThrow) {
  Unidad* b = Blanco("BLANCO", 200);
  CShootGranadaGranadero g;
  g.Init(granadero);
  g.DisparaABicho(b, nullptr);
  g.Run();
  // Taking the unit out only marks it for deletion; the next call frees it. After that b dangles
  // and must not be used.
  ASSERT_EQ(w.SacaBicho(b), 0);
  w.BorraBichosPendientes();  // the world deletes it
  // Saved while it is gone: the target is no one, and the record still loads.
  const std::vector<uint8_t> datos = Graba(g);
  CShootGranadaGranadero c;
  StreamMemoria r;
  r.datos = datos;
  ASSERT_EQ(c.grabacarga(false, &r), 0);
  EXPECT_EQ(c.m_Objetivo.pBicho, nullptr);
  EXPECT_EQ(Graba(c), datos);
  // Nine of the ten ticks are left, so twelve runs take both grenades past their burst step. Each
  // ends its throw and neither explodes.
  for (int t = 0; t < 12; ++t) g.Run(), c.Run();
  EXPECT_EQ(g.m_bEnVuelo, 0);
  EXPECT_EQ(c.m_bEnVuelo, 0);
  EXPECT_EQ(Explosiones(), 0);
}

TEST_F(GranadaGranadero, APendingThrowIsSavedAndResumesWhereItWas) {
  CShootGranadaGranadero libre;
  EXPECT_EQ(Graba(libre), std::vector<uint8_t>{0}) << "unbound: the single byte 0";
  Unidad* b = Blanco("BLANCO", 200);
  CShootGranadaGranadero g;
  g.Init(granadero);
  g.DisparaABicho(b, nullptr);
  for (int t = 0; t < 4; ++t) g.Run();
  const std::vector<uint8_t> datos = Graba(g);
  // Pending flag and countdown close the record.
  ASSERT_GE(datos.size(), 5u);
  // The last five bytes are the flag and a four-byte countdown with its low byte first. A throw of
  // 200 - 100 units starts at 10 ticks, and after four runs that byte holds 6.
  EXPECT_EQ(datos[datos.size() - 5], 1);
  EXPECT_EQ(datos[datos.size() - 4], 6);
  CShootGranadaGranadero c;
  StreamMemoria r;
  r.datos = datos;
  ASSERT_EQ(c.grabacarga(false, &r), 0);
  // The load must use up exactly the bytes the save wrote, or whatever follows in a shared stream
  // would be read from the wrong place.
  EXPECT_EQ(r.DameRestantes(), 0u);
  EXPECT_EQ(Graba(c), datos);
  // The six ticks left pass without a burst, and the run after them makes it, just as for a throw
  // that was never saved.
  for (int t = 0; t < 6; ++t) c.Run();
  EXPECT_EQ(Explosiones(), 0);
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
  // Every cut of the record is refused and leaves the object unbound and idle.
  for (size_t n = 1; n < datos.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(datos.begin(), datos.begin() + long(n));
    CShootGranadaGranadero m;
    EXPECT_EQ(m.grabacarga(false, &corto), 1) << n;
    EXPECT_EQ(m.m_bActivo, 0) << n;
    EXPECT_EQ(m.m_bEnVuelo, 0) << n;
  }
}

struct Tiempos : ::testing::Test {
  mundo_prueba::EntornoMundo entorno;
  void SetUp() override {
    // The values all differ, so a result shows which parameter was read: 2, 4 and 6 for the
    // pistol's three times, 20 and 25 for the two reloads. The rifle's -3 is there for the
    // negative case.
    entorno.Parametros(
        "[ .TICKS_ARMAMENTO [ .PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_CORTO 2 "
        ".PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_MEDIO 4 .PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_LARGO 6 "
        ".RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_CORTO -3 .PISTOLA_NUM_TICKS_RECARGANDO 20 "
        ".RIFLE_NUM_TICKS_RECARGANDO 25 ] ]");
  }
};

TEST_F(Tiempos, APistolShotRunsItsPhasesAndReloads) {
  TiemposDisparador t;
  t.Init();
  t.Empieza(2);
  EXPECT_EQ(t.m_uEstado, TiemposDisparador::ST_PREDISPARO);
  // The 4 is the pistol's medium time, which is the one in force after Init.
  EXPECT_EQ(t.m_uTemporizadorPredisparo, 4u);
  int n = 0;
  while (t.m_uEstado != TiemposDisparador::ST_DISPARANDO) {
    t.Run();
    ++n;
  }
  EXPECT_EQ(n, 5) << "a timer of n lasts n + 1 ticks";
  for (int i = 0; i < 5; ++i) t.Run();
  EXPECT_EQ(t.m_uEstado, TiemposDisparador::ST_PREPARADO);
  // The reload starts its count as the shooter becomes ready again, so being ready does not mean
  // that the reload is over.
  EXPECT_EQ(t.m_uTemporizadorRecargando, 20u);
}

TEST_F(Tiempos, ReloadPendingMeansAimingFirstAndFixedRows) {
  TiemposDisparador t;
  t.m_uTemporizadorRecargando = 30;
  t.m_uTiempoPredisparo = TiemposDisparador::TM_MEDIO;
  t.Empieza(1);  // P = 20
  EXPECT_EQ(t.m_uEstado, TiemposDisparador::ST_APUNTANDO);
  // Aiming fills the part of the reload that the pre-shot time does not cover: 30 - 20 = 10.
  EXPECT_EQ(t.m_uTemporizadorApuntando, 10u);
  // This kind ignores the chosen time and takes 35 ticks for all four values.
  for (uint32_t m : {0u, 1u, 2u, 3u}) EXPECT_EQ(TiemposDisparador::TicksPredisparo(10, m), 35u);
  // Kind 7 reads the rifle's -3. Held at 0, it does not wrap round to a huge unsigned count.
  EXPECT_EQ(TiemposDisparador::TicksPredisparo(7, TiemposDisparador::TM_CORTO), 0u) << "a negative value counts 0";
  EXPECT_EQ(TiemposDisparador::TicksPredisparo(8, TiemposDisparador::TM_LARGO), 0u);
  TiemposDisparador f;
  f.m_uTiempoPredisparo = TiemposDisparador::TM_LARGO;
  f.Empieza(8);
  EXPECT_EQ(f.m_uEstado, TiemposDisparador::ST_DISPARANDO) << "sniper rifles fire at once";
  EXPECT_EQ(TiemposDisparador::TicksRecarga(7), 25u);
  EXPECT_EQ(TiemposDisparador::GetTicksPredisparo(TiemposDisparador::TM_CORTO), 5u);
}

TEST_F(Tiempos, SavedRecordRoundTripsAndRefusesBadStates) {
  TiemposDisparador t;
  t.Init();
  // A pending reload makes the shot start by aiming, which gives the aiming timer something to
  // save and compare.
  t.m_uTemporizadorRecargando = 30;
  t.Empieza(2);
  StreamMemoria s;
  ASSERT_EQ(t.grabacarga(true, &s), 0);
  // One leading byte and then seven four-byte fields, 29 bytes in all. The state is the first of
  // the seven, so its low byte is at index 1.
  EXPECT_EQ(s.datos.size(), 1u + 7 * 4);
  TiemposDisparador c;
  StreamMemoria r;
  r.datos = s.datos;
  ASSERT_EQ(c.grabacarga(false, &r), 0);
  EXPECT_EQ(c.m_uTemporizadorApuntando, t.m_uTemporizadorApuntando);
  // The value 4 is no valid state, so the load must fail although the record has its full length.
  r.datos[1] = 4;  // state
  r.cursor = 0;
  EXPECT_EQ(c.grabacarga(false, &r), 1);
  EXPECT_EQ(c.m_bOk, 0u);
}

}  // namespace

}  // namespace VELTA_UNICO
