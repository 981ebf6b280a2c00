// The shot support: the profile rows the rules give, the range table, the range edges, and what a
// shot does at a unit, a position or with an explosion, with the sounds it makes.
#include <gtest/gtest.h>

#include "ArmasPrueba.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/Sector.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace armas_prueba;

// Dereferences without a check, so it takes only kinds inside the table. The tests for kinds
// outside it call GetPerfilDisparo directly.
const TDescriptorDisparo& P(int32_t t) { return *GetPerfilDisparo(t); }

TEST(PerfilesDisparo, RowsFollowTheirStemAndSuffixes) {
  // The eight flags sit side by side and any two would swap without a compile error, so keep new
  // rows in this order. The grenade row's closing 2, 120 reads as line method 2 and minimum
  // distance 120.
  struct Fila {
    int32_t iTipo, iClase, iFila;
    bool bBala, bCamino, bExplosion, bRangoTest, bRangoDisparo, bSinTests, bVentana, bArco;
    int32_t iMetodo;
    float fMinima;
  };
  // The rows are picked to show what each part of a name changes. A plain DE_OTRO_ESCENARIO sets
  // the window flag, while adding A_DISTANCIA clears it, clears both range flags and sets
  // bSinTests. The ANONIMO grenade differs from the ALIADO one in having no range flags and a
  // minimum distance of 0 where the other has 120.
  const Fila filas[] = {
      {ALIADO_DISPARA_PISTOLA_BICHO, 1, 1, true, true, false, true, true, false, false, false, 1, 0},
      {ALIADO_DISPARA_PISTOLA_POS, 1, 1, true, false, false, true, true, false, false, false, 1, 0},
      {ALIADO_DISPARA_METRALLETA_POS, 2, 6, true, true, false, true, true, false, false, false, 1, 0},
      {ALIADO_DISPARA_BAZOOKA_BICHO, 3, 8, true, true, true, true, false, false, false, false, 1, 0},
      {ALIADO_DISPARA_GRANADA_POS, 6, 8, true, true, true, true, true, false, false, false, 2, 120},
      {ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY, 4, 4, true, true, false, true, true, false, false, true, 1, 0},
      {ALIADO_DISPARA_ARPON_DUMMY, 0, 0, false, false, false, true, true, false, false, false, 1, 0},
      {ALIADO_DISPARA_ARPON_BICHO_DE_OTRO_ESCENARIO, 0, 0, false, true, false, true, true, false, true, false, 1, 0},
      {ALIADO_DISPARA_TANQUE_POS, 8, 7, false, true, false, false, false, false, false, false, 1, 0},
      {ALIADO_DISPARA_CANION_ESTATICO_POS_NO_SND_LOG, 9, 7, false, true, false, false, false, false, false, false, 1, 0},
      {ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO_A_DISTANCIA, 4, 4, true, true, false, false, false, true,
       false, false, 0, 0},
      {ALIADO_DISPARA_GRANADA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA, 6, 8, true, false, true, false, false, true, false,
       false, 2, 0},
      {ALIADOSCRIPT_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO, 5, 5, true, true, false, false, false, false, true, false, 0,
       0},
      {ANONIMO_DISPARA_GRANADA_POS, 6, 8, true, true, true, false, false, false, false, false, 2, 0},
      {ALIADO_LANZA_TABACO_POS_DE_OTRO_ESCENARIO, 7, 0, false, false, false, true, true, false, true, false, 2, 0},
  };
  for (const Fila& f : filas) {
    const TDescriptorDisparo& d = P(f.iTipo);
    SCOPED_TRACE(GetNombreTipoDisparo(f.iTipo));
    EXPECT_EQ(d.iTipo, f.iTipo);
    EXPECT_EQ(d.iClaseArma, f.iClase);
    EXPECT_EQ(d.iFilaImpacto, f.iFila);
    // The descriptor keeps its flags as ints, so they are reduced to true or false before the
    // comparison.
    EXPECT_EQ(d.bBala != 0, f.bBala);
    EXPECT_EQ(d.bImpactaEnCamino != 0, f.bCamino);
    EXPECT_EQ(d.bExplosion != 0, f.bExplosion);
    EXPECT_EQ(d.bRangoTest != 0, f.bRangoTest);
    EXPECT_EQ(d.bRangoDisparo != 0, f.bRangoDisparo);
    EXPECT_EQ(d.bSinTests != 0, f.bSinTests);
    EXPECT_EQ(d.bPorVentana != 0, f.bVentana);
    EXPECT_EQ(d.bTestArco != 0, f.bArco);
    EXPECT_EQ(d.iMetodoLinea, f.iMetodo);
    EXPECT_EQ(d.fDistanciaMinima, f.fMinima);
    EXPECT_EQ(d.bCantidad, 0);
    EXPECT_EQ(d.iCantidad, -1);
    EXPECT_EQ(d.iCategoriaSonido, 1);
  }
  EXPECT_EQ(P(ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY).fArco, 110.0f);
  // The factor is the reach gained per unit of height, so a target 100 higher costs a rifle 70
  // units. RangeByHeightShrinksForHigherTargets works this through.
  EXPECT_EQ(P(ALIADO_DISPARA_RIFLE_BICHO).fFactorAltura, -0.7f);
  EXPECT_EQ(P(ALIADO_DISPARA_BAZOOKA_POS).iTipoExplosion, 7);
  EXPECT_EQ(P(ALIADO_DISPARA_BAZOOKA_POS).iTipoEfecto, 3);
  EXPECT_EQ(P(ALIADO_DISPARA_GRANADA_POS).iTipoExplosion, 4);
  EXPECT_EQ(P(ALIADO_DISPARA_GRANADA_POS).iTipoEfecto, 2);
  EXPECT_EQ(P(ALIADO_DISPARA_PISTOLA_FOGUEO_POS).bFogueo, 1);
  EXPECT_EQ(P(ALIADO_DISPARA_CANION_ESTATICO_POS_NO_SND_LOG).bEmiteSonidoLogico, 0);
  EXPECT_EQ(P(ALIADO_DISPARA_CANION_ESTATICO_POS).uSonidoLogico, Fli("CANI"));
  EXPECT_EQ(P(ALIADO_DISPARA_PISTOLA_BICHO).uSonido, Fli("PIST"));
  EXPECT_EQ(P(ALIADO_DISPARA_BAZOOKA_BICHO).uSonidoImpacto, Fli("EXB2"));
  // NUM_TIPOS_DISPARO is one past the last kind. Both ends must give null, not a neighbouring row.
  EXPECT_EQ(GetPerfilDisparo(NUM_TIPOS_DISPARO), nullptr);
  EXPECT_EQ(GetPerfilDisparo(-1), nullptr);
}

TEST(PerfilesDisparo, RangeTableByClassTargetAndDifficulty) {
  // The same class and target lose reach as the difficulty rises, here from 413 to 276.
  EXPECT_EQ(GetRangoDisparo(5, 0, FACIL), 413.0f);
  EXPECT_EQ(GetRangoDisparo(5, 0, DIFICIL), 276.0f);
  EXPECT_EQ(GetRangoDisparo(5, 1, NORMAL), 41.4f);
  EXPECT_EQ(GetRangoDisparo(1, 4, NORMAL), 25.0f);
  EXPECT_EQ(GetRangoDisparo(6, 3, FACIL), 510.0f);
  EXPECT_EQ(GetRangoDisparo(9, 7, DIFICIL), 1200.0f);
  EXPECT_EQ(GetRangoDisparo(1, 8, NORMAL), 0.0f) << "target class 8 is 0";
  // Classes run from 0 to 13 and difficulties from 0 to 2. One past either end gives a range of 0,
  // not an entry from elsewhere in the table.
  EXPECT_EQ(GetRangoDisparo(14, 0, NORMAL), 0.0f);
  EXPECT_EQ(GetRangoDisparo(1, 0, 3), 0.0f);
}

struct ApoyoDisparos : ::testing::Test, MundoArmas {
  // The difficulty is global and outlives the fixture, so a test that sets DIFICIL would otherwise
  // change the ranges seen by the tests after it.
  void TearDown() override { SetNivelDificultad(NORMAL); }
  // Works on a copy of the profile row, so the ends can be filled in and a sector cleared without
  // touching the shared table. The sectors come from the x and y of each end.
  TDescriptorDisparo Descriptor(int32_t t, TVector3 a, TVector3 b) {
    TDescriptorDisparo d = P(t);
    d.vTirador = a;
    d.vBlanco = b;
    d.pSectorTirador = Sector(a.x, a.y);
    d.pSectorBlanco = Sector(b.x, b.y);
    return d;
  }
};

TEST_F(ApoyoDisparos, RangeBoundsAreInclusive) {
  // The grenade has a minimum distance of 120, so 119 is too near and exactly 120 is allowed.
  const TDescriptorDisparo granada119 = Descriptor(ALIADO_DISPARA_GRANADA_POS, {100, 100, 0}, {219, 100, 0});
  const TDescriptorDisparo granada120 = Descriptor(ALIADO_DISPARA_GRANADA_POS, {100, 100, 0}, {220, 100, 0});
  EXPECT_FALSE(CompruebaRango(granada119, 0));
  EXPECT_TRUE(CompruebaRango(granada120, 0));
  SetNivelDificultad(NORMAL);
  // The pistol at a position reaches 200 on normal difficulty: from x 100, a target at 300 is on
  // the edge and passes, and one at 301 does not.
  EXPECT_TRUE(CompruebaRango(Descriptor(ALIADO_DISPARA_PISTOLA_POS, {100, 100, 0}, {300, 100, 0}), 0)) << "d = r";
  EXPECT_FALSE(CompruebaRango(Descriptor(ALIADO_DISPARA_PISTOLA_POS, {100, 100, 0}, {301, 100, 0}), 0));
  TDescriptorDisparo sinSector = Descriptor(ALIADO_DISPARA_PISTOLA_POS, {100, 100, 0}, {150, 100, 0});
  // At 50 units the distance is well within reach, so only the missing sector can make this check
  // fail.
  sinSector.pSectorBlanco = nullptr;
  EXPECT_FALSE(CompruebaRango(sinSector, 0));
}

TEST_F(ApoyoDisparos, RangeByHeightShrinksForHigherTargets) {
  SetNivelDificultad(DIFICIL);  // rifle 276
  // On level ground the height takes nothing off, and a distance of exactly 276 still passes.
  EXPECT_TRUE(CompruebaRangoPorAltura(Descriptor(ALIADO_DISPARA_RIFLE_POS, {10, 10, 0}, {286, 10, 0}), 0));
  // 100 higher: 276 - 70 = 206 of reach, the distance sqrt(200^2 + 100^2) = 223.6.
  EXPECT_FALSE(CompruebaRangoPorAltura(Descriptor(ALIADO_DISPARA_RIFLE_POS, {10, 10, 0}, {210, 10, 100}), 0));
  // The same height from 180 away: the distance is sqrt(180^2 + 100^2) = 205.9, just inside the
  // 206 of reach.
  EXPECT_TRUE(CompruebaRangoPorAltura(Descriptor(ALIADO_DISPARA_RIFLE_POS, {10, 10, 0}, {190, 10, 100}), 0));
}

TEST_F(ApoyoDisparos, ALiveShotAtAUnitHitsDirectlyAndLaunchesNoBullet) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  Unidad* b = Nueva("ALEMAN", ALEMAN, {200, 100, 0});
  EXPECT_TRUE(PuedeDispararABicho(ALIADO_DISPARA_PISTOLA_BICHO, a, b, 0));
  // The last argument asks the shot to repeat the checks itself. The calls on the distant unit
  // below show both settings.
  DisparaABicho(ALIADO_DISPARA_PISTOLA_BICHO, a, b, 0, true);
  ASSERT_EQ(b->impactos.size(), 1u);
  // The impact kind is the profile's iFilaImpacto, which is 1 for the pistol.
  EXPECT_EQ(b->impactos[0].iTipo, 1);
  EXPECT_EQ(b->impactos[0].iCantidad, 34);
  EXPECT_EQ(b->impactos[0].pOrigen, a);
  EXPECT_EQ(w.m_lBalas.Num(), 0);
  EXPECT_EQ(grabadora.sonidos, std::vector<std::string>{"PIST@100"});
  // Each entry is a code and the x where it sounded. The shot is heard at the shooter, x 100, and
  // then the impact at the target, x 200.
  EXPECT_EQ(grabadora.logicos, (std::vector<std::string>{"DISP@100", "PING@200"}));
  // Out of range (250 on normal difficulty): neither the test nor a checked shot passes.
  Unidad* lejos = Nueva("LEJOS", ALEMAN, {400, 100, 0});
  EXPECT_FALSE(PuedeDispararABicho(ALIADO_DISPARA_PISTOLA_BICHO, a, lejos, 0));
  DisparaABicho(ALIADO_DISPARA_PISTOLA_BICHO, a, lejos, 0, true);
  EXPECT_TRUE(lejos->impactos.empty());
  // Without the checks, the same shot at 300 units lands although the reach is 250.
  DisparaABicho(ALIADO_DISPARA_PISTOLA_BICHO, a, lejos, 0, false);
  EXPECT_EQ(lejos->impactos.size(), 1u) << "unchecked";
  // A null shooter is refused with an answer of false.
  EXPECT_FALSE(PuedeDispararABicho(ALIADO_DISPARA_PISTOLA_BICHO, nullptr, b, 0));
}

TEST_F(ApoyoDisparos, ABazookaShotExplodesAndNeverHitsDirectly) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  Unidad* b = Nueva("ALEMAN", ALEMAN, {300, 100, 0});
  // The pistol test hits a unit that was never put in the world, because the shot is given its
  // target. The blast is applied later by the world's own step, so here the target is added to the
  // world.
  EnMundo(b);
  DisparaABicho(ALIADO_DISPARA_BAZOOKA_BICHO, a, b, 0, true);
  // Firing only queues the explosion. The target takes nothing until ActualizaExplosiones runs
  // below.
  EXPECT_TRUE(b->impactos.empty());
  ASSERT_EQ(w.m_lExplosiones.Num(), 1);
  const CExplosion* e = w.m_lExplosiones.Primero()->m_Elemento;
  EXPECT_EQ(e->m_iTipo, 7);
  EXPECT_EQ(e->m_vPos.x, 300.0f);
  // The explosion keeps the shooter as its author, although the impact it makes later reports the
  // explosion kind as its source.
  EXPECT_EQ(e->m_pAutor, a);
  EXPECT_EQ(grabadora.sonidos, std::vector<std::string>{"EXB2@300"});
  EXPECT_EQ(grabadora.logicos, std::vector<std::string>{"EXPL@300"}) << "the shot's own logical code is 0";
  // The world's step hits the target with the explosion row, its kind as the source.
  w.ActualizaExplosiones();
  ASSERT_EQ(b->impactos.size(), 1u);
  // Row 8 is the impact row of the bazooka's profile, while 7 is its explosion kind. The two
  // numbers are easy to mix up.
  EXPECT_EQ(b->impactos[0].iTipo, 8);
  EXPECT_EQ(b->impactos[0].iOrigen, 7);
}

TEST_F(ApoyoDisparos, ABlankAtAPositionSoundsButHitsNothing) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  Unidad* b = Nueva("ALEMAN", ALEMAN, {150, 100, 0});
  // The position is exactly where the unit stands, so the empty impact list shows that the blank
  // does no harm, not that it missed.
  DisparaAPos(ALIADO_DISPARA_RIFLE_MIRILLA_FOGUEO_POS, a, {150, 100, 0}, 0, 0, true);
  EXPECT_TRUE(b->impactos.empty());
  EXPECT_EQ(grabadora.sonidos, std::vector<std::string>{"DRFS@100"});
  EXPECT_TRUE(grabadora.logicos.empty()) << "the sniper rifle has no logical sounds";
  // Cleared so that the lists below hold the second shot's sounds alone.
  grabadora = {};
  DisparaAPos(ALIADO_DISPARA_PISTOLA_FOGUEO_POS, a, {150, 100, 0}, 0, 0, true);
  EXPECT_EQ(grabadora.sonidos, std::vector<std::string>{"PIST@100"}) << "no impact sound";
  // The blank still makes its logical sound at both ends, the shooter's 100 and the target's 150.
  EXPECT_EQ(grabadora.logicos, (std::vector<std::string>{"FOGU@100", "FOGU@150"}));
}

TEST_F(ApoyoDisparos, WindowShotsNeedAWindowAndDistanceShotsNeedOnlyTheirEnds) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  Unidad* b = Nueva("ALEMAN", ALEMAN, {150, 100, 0});
  // The target is only 50 away, so it is the lack of a window that refuses the shot, not the
  // range.
  EXPECT_FALSE(PuedeDispararABichoDeOtroEscenario(ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO, a, b, 0));
  // Skipping the checks does not get round the window: the unit is still not hit.
  DisparaABichoDeOtroEscenario(ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO, a, b, 0, false);
  EXPECT_TRUE(b->impactos.empty());
  IApoyoDisparo& apoyo = GetApoyoDisparo();
  EXPECT_TRUE(apoyo.PuedeDispararABichoADistancia(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA, a,
                                                   b, 0));
  // The point is about 566 away, sqrt(400^2 + 400^2), and no window joins the two ends. These
  // kinds have bSinTests set, so a sector at each end is enough.
  EXPECT_TRUE(PuedeDispararAPosADistancia(ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA, a,
                                          {500, 500, 0}, 0, 0));
  EXPECT_FALSE(PuedeDispararAPosADistancia(ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA, a,
                                           {5000, 500, 0}, 0, 0))
      << "no sector there";
}

TEST_F(ApoyoDisparos, ThrownObjectsLineAndMissingEnds) {
  TVector3 a{100, 100, 0}, b{300, 100, 0};
  EXPECT_TRUE(HayLineaDeFuego(&a, &b, Sector(100, 100), Sector(300, 100)));
  // A missing sector or a missing point means no line, even between two points that see each other
  // in the call above.
  EXPECT_FALSE(HayLineaDeFuego(&a, &b, nullptr, Sector(300, 100)));
  EXPECT_FALSE(HayLineaDeFuego(nullptr, &b, Sector(100, 100), Sector(300, 100)));
}

TEST_F(ApoyoDisparos, ATargetWithoutSectorMakesNoExplosionAndLogs) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  test_support::LogCapture log;
  // Unchecked on purpose: the range check also refuses a target without a sector, and the shot
  // would then end before the code tested here.
  DisparaAPos(ALIADO_DISPARA_BAZOOKA_POS, a, {5000, 100, 0}, 0, 0, false);
  EXPECT_EQ(log.count(std::string("ERR: Disparo '") + GetNombreTipoDisparo(ALIADO_DISPARA_BAZOOKA_POS) +
                      "' de 'ALIADO' sin sector de destino: no hay explosion\n"),
            1u)
      << log.text;
  EXPECT_EQ(w.m_lExplosiones.Num(), 0);
  EXPECT_EQ(w.m_lEfectosEscena.Num(), 0) << "no effects";
  EXPECT_EQ(w.m_lChuminadas.Num(), 0) << "no smoke";
}

TEST_F(ApoyoDisparos, BulletsBySideAndTheShooterlessOne) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  Unidad* n = Nueva("NEUTRO", NEUTRAL, {100, 100, 0});
  // The caller owns the bullet CreaBala returns, so the smart pointers take it at once.
  std::unique_ptr<CBala> ba(CreaBala(a)), bn(CreaBala(n));
  ASSERT_TRUE(ba && bn);
  EXPECT_EQ(ba->GetBando(), 0);
  EXPECT_EQ(bn->GetBando(), 2);
  // With no shooter there is no side to give the bullet, and none is made.
  EXPECT_EQ(CreaBala(nullptr), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
