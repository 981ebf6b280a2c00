// The crowd senses' choice: the order of the steps, the tie rule between seen enemies, the current
// target's one attacker fewer, the exclusions, dummies only without a unit, hits and bumps, heard
// enemies, tanks and prisoners; and the section round trip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Unidades/StreamMemoria.h"
#include "Juego/Chusma/ChusmaNuevo/SentidosChusma.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Support/CapturaLog.h"
#include "SentidosChusmaPrueba.h"

namespace VELTA_UNICO {

namespace {

using sentidos_prueba::Escena;
using S = C_SentidosChusma;

// Escena's constructor calls Reinicia, and gtest builds a new fixture for each test, so every test
// starts with an allied owner at x 100 who sees and hears nothing.
struct Sentidos : ::testing::Test, Escena {};

// A later enemy replaces the chosen one only when it has fewer attackers and is also nearer. With
// the owner at 100, x 300 is 200 away and x 120 is 20 away. In the last case -3 reads as 0, so the
// counts tie at 0 and the first enemy stays although the second is nearer.
TEST_F(Sentidos, SeenEnemiesFollowTheAttackerCountThenTheDistanceAndTheFirstWinsTies) {
  // Each case: the enemies in sight-list order as (x, attackers, visibility flags); the index
  // the choice must give (-1: none).
  const struct Caso {
    const char* szQue;
    std::vector<std::tuple<float, int32_t, uint32_t>> enemigos;
    int32_t iElegido;
  } casos[] = {
      {"equal counts: the first stays even when the second is nearer", {{300, 0, 0}, {120, 0, 0}}, 0},
      {"a lower count that is also nearer replaces", {{300, 1, 0}, {120, 0, 0}}, 1},
      {"a lower count farther away does not", {{120, 1, 0}, {300, 0, 0}}, 0},
      {"tied up and stunned never count", {{120, 0, S::FV_ATADO_Y_AMORDAZADO}, {130, 0, S::FV_ATONTADO}}, -1},
      {"a negative count reads as none", {{300, 0, 0}, {120, -3, 0}}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    // Empties the sight list, so that iElegido indexes this case's enemies alone.
    Reinicia();
    for (auto [x, n, v] : c.enemigos) {
      CBicho* b = Unidad("ENEMIGO", ALEMAN, x);
      b->m_iNumAtacantes = n;
      b->m_uFlagsVisibilidad[0] = v;
      vista.bichos.push_back(b);
    }
    // Must exist before Elige runs, because a negative attacker count writes to the log.
    test_support::LogCapture log;
    s.Elige();
    if (c.iElegido < 0) {
      EXPECT_FALSE(s.Encontrado());
      continue;
    }
    ASSERT_TRUE(s.Encontrado());
    EXPECT_EQ(s.GetTipo(), S::RES_VISTO);
    EXPECT_EQ(s.GetTarget().GetBicho(), vista.bichos[size_t(c.iElegido)]);
  }
}

// While a is the current target it counts 1 - 1 = 0 attackers against b's 1. Listed after b it
// still loses, being 200 away against 20; listed first it stays, since b is nearer but has the
// higher count.
TEST_F(Sentidos, TheCurrentAttackTargetCountsOneAttackerFewerSoTheAllyKeepsIt) {
  CBicho* a = Unidad("A", ALEMAN, 300);
  CBicho* b = Unidad("B", ALEMAN, 120);
  a->m_iNumAtacantes = b->m_iNumAtacantes = 1;
  vista.bichos = {b, a};
  s.SetAtaqueActual(a);
  s.Elige();
  EXPECT_EQ(s.GetTarget().GetBicho(), b) << "b comes first and a is farther: the count alone cannot swap them";
  vista.bichos = {a, b};
  s.Elige();
  EXPECT_EQ(s.GetTarget().GetBicho(), a);
  s.SetAtaqueActual(nullptr);
  vista.bichos = {b, a};
  s.Elige();
  EXPECT_EQ(s.GetTarget().GetBicho(), b);
}

TEST_F(Sentidos, ANegativeAttackerCountIsLogged) {
  CBicho* a = Unidad("NEGATIVO", ALEMAN, 300);
  a->m_iNumAtacantes = -1;
  vista.bichos = {a};
  test_support::LogCapture log;
  s.Elige();
  EXPECT_EQ(s.GetTarget().GetBicho(), a);
  EXPECT_TRUE(log.contains("NEGATIVO tiene -1 atacantes")) << log.text;
}

// Each of the three fails for a different reason: own side, dead, covered. SetIncluyeCubiertos
// lifts only the last, so the dead one stays out although it is nearer.
TEST_F(Sentidos, EnemiesAreOfAnotherSideAliveAndUncoveredUnlessCoveredOnesCount) {
  CBicho* amigo = Unidad("AMIGO", ALIADO, 100);
  CBicho* muerto = Unidad("MUERTO", ALEMAN, 110);
  muerto->m_uFlagsBicho |= FL_BICHO_MUERTO;
  CBicho* cubierto = Unidad("CUBIERTO", ALEMAN, 120);
  cubierto->m_uFlagsBicho |= FL_BICHO_A_CUBIERTO;
  vista.bichos = {amigo, muerto, cubierto};
  s.Elige();
  EXPECT_FALSE(s.Encontrado());
  s.SetIncluyeCubiertos(true);
  s.Elige();
  EXPECT_EQ(s.GetTarget().GetBicho(), cubierto);
}

TEST_F(Sentidos, ADummyIsTakenOnlyWhenNoUnitQualifies) {
  CBicho* lejos = Unidad("LEJOS", ALEMAN, 400);
  CBicho* dueno = Unidad("DUENO", ALEMAN, 500);
  CDummy& d = Dummy(dueno, 110);
  // The dummy is 10 from the owner and the unit 300, so distance plays no part between the two
  // kinds. The dummy's own unit is never put in the sight list.
  vista.dummies = {&d};
  vista.bichos = {lejos};
  s.Elige();
  EXPECT_EQ(s.GetTarget().GetBicho(), lejos);
  vista.bichos.clear();
  s.Elige();
  ASSERT_TRUE(s.Encontrado());
  EXPECT_EQ(s.GetTipo(), S::RES_VISTO);
  EXPECT_TRUE(s.GetTarget().GetBicho() == nullptr || s.GetTarget().GetBicho() == dueno);
  // Tells the dummy's place, 110, from its unit's, 500.
  EXPECT_FLOAT_EQ(s.GetPos().vPos.x, 110.0f);
}

TEST_F(Sentidos, HitsAndBumpsAreNewsForOneTickAfterSight) {
  CBicho* tirador = Unidad("TIRADOR", ALEMAN, 700);
  // The hit lands at 650 while the shooter stands at 700; the result must carry the point of the
  // hit.
  s.AnotaImpacto({{650, 100, 0}, nullptr}, tirador);
  s.Elige();
  ASSERT_TRUE(s.Encontrado());
  EXPECT_EQ(s.GetTipo(), S::RES_SONIDO);
  EXPECT_FLOAT_EQ(s.GetPos().vPos.x, 650.0f);
  // The first Elige used the hit up, so a second one with no new hit finds nothing.
  s.Elige();
  EXPECT_FALSE(s.Encontrado());
  // An allied crowd member bumps only into German soldiers (kinds 31 and 8).
  CBicho* paisano = Unidad("PAISANO", ALEMAN, 150);
  s.EvaluaBichoVisto(paisano);
  s.Elige();
  EXPECT_FALSE(s.Encontrado());
  paisano->m_eTipoInfoEspecial = 31;
  s.EvaluaBichoVisto(paisano);
  s.Elige();
  EXPECT_TRUE(s.Encontrado());
  EXPECT_EQ(s.GetTipo(), S::RES_CHOQUE);
  EXPECT_EQ(s.GetTarget().GetBicho(), paisano);
}

TEST_F(Sentidos, ANeutralOwnerLogsEveryBumpAndNeverRecordsOne) {
  yo->m_eBando = NEUTRAL;
  CBicho* otro = Unidad("OTRO", ALEMAN, 150);
  otro->m_eTipoInfoEspecial = 31;
  test_support::LogCapture log;
  s.EvaluaBichoVisto(otro);
  s.EvaluaBichoVisto(otro);
  // Two bumps give two lines: the message is repeated on each call, not held back after the first.
  EXPECT_EQ(log.count("ERR: C_SentidosChusma -> YO : BANDO !( ALEMAN || ALIADO)\n"), 2u) << log.text;
  s.Elige();
  EXPECT_FALSE(s.Encontrado());
}

TEST_F(Sentidos, TheNearestHeardEnemyIsTurnedToWhileListeningAndTheNearestFreePrisonerLast) {
  CBicho* lejos = Unidad("LEJOS", ALEMAN, 600);
  CBicho* cerca = Unidad("CERCA", ALEMAN, 300);
  CBicho* amigo = Unidad("AMIGO", ALIADO, 150);
  EventoSonido& e1 = Oye(lejos, 600, 1);
  Oye(amigo, 150, 1);
  Oye(cerca, 300, 2);  // not an enemy's noise
  EventoSonido& e2 = Oye(cerca, 320, 1);
  s.Elige();
  ASSERT_TRUE(s.Encontrado());
  EXPECT_EQ(s.GetTipo(), S::RES_SONIDO);
  EXPECT_EQ(s.GetTarget().GetBicho(), cerca);
  // The unit stands at 300 and its type 1 noise came from 320. Getting 320 shows that the position
  // is the noise's and that the nearer type 2 event at 300 was passed over.
  EXPECT_FLOAT_EQ(s.GetPos().vPos.x, e2.m_vPos.x);
  // The noises are still in the hearing list; with listening off they no longer win, and the
  // choice gets as far as the prisoners.
  s.SetEscucha(false);
  CBicho* preso = Unidad("PRESO", ALIADO, 500);
  CBicho* marcado = Unidad("MARCADO", ALIADO, 200);
  preso->m_uFlagsVisibilidad[0] = marcado->m_uFlagsVisibilidad[0] = S::FV_ALIADO_CHUSMA_PRISIONERO;
  // This prisoner is both nearer and first in the list, so only the flag can make the choice fall
  // on the other one.
  marcado->m_uFlagsBicho |= FL_PRISIONERO_VA_A_SER_LIBERADO;
  vista.bichos = {marcado, preso};
  s.Elige();
  ASSERT_TRUE(s.Encontrado());
  EXPECT_EQ(s.GetTipo(), S::RES_PRISIONERO);
  EXPECT_EQ(s.GetTarget().GetBicho(), preso);
  (void)e1;
}

TEST_F(Sentidos, WithABazookaTheLeastAttackedSeenTankComesBeforeNoises) {
  // Both tanks are on the owner's side, so they never qualify as ordinary enemies; the visibility
  // flag alone makes them targets.
  CBicho* t1 = Unidad("T1", ALIADO, 300);
  CBicho* t2 = Unidad("T2", ALIADO, 400);
  t1->m_uFlagsVisibilidad[0] = t2->m_uFlagsVisibilidad[0] = S::FV_TANKE_ALEMAN;
  t1->m_iNumAtacantes = 2;
  vista.bichos = {t1, t2};
  Oye(Unidad("RUIDO", ALEMAN, 200), 200, 1);
  s.Elige();
  EXPECT_EQ(s.GetTipo(), S::RES_SONIDO) << "without a bazooka a tank is nobody";
  s.SetAntiTanque(true);
  s.Elige();
  EXPECT_EQ(s.GetTipo(), S::RES_TANQUE_VISTO);
  // For tanks the lower count is enough: t2 has 0 attackers against 2 and wins although it is
  // farther and listed later, unlike the rule for seen enemies.
  EXPECT_EQ(s.GetTarget().GetBicho(), t2);
  vista.bichos.clear();
  // This local hides the scene's hearing by name inside the test; Oye still adds to the member.
  CBicho* oido = Unidad("TANQUE", ALEMAN, 900);
  oido->m_uFlagsVisibilidad[0] = S::FV_TANKE_ALEMAN;
  Oye(oido, 900, 3);
  s.Elige();
  // The noise at 200 is still heard, so a tank's noise at 900 wins by its kind and not by
  // distance.
  EXPECT_EQ(s.GetTipo(), S::RES_TANQUE_OIDO);
  EXPECT_EQ(s.GetTarget().GetBicho(), oido);
}

TEST_F(Sentidos, TheSectionRoundTripsByteForByte) {
  CBicho* a = Unidad("A", ALEMAN, 300);
  vista.bichos = {a};
  s.SetAtaqueActual(a);
  s.SetIncluyeCubiertos(true);
  s.Elige();
  StreamMemoria uno;
  ASSERT_EQ(s.grabacarga(true, &uno), 0);
  // Gets neither Init nor an owner, so what it returns below comes from the loaded bytes.
  C_SentidosChusma otro;
  StreamMemoria lee;
  lee.datos = uno.datos;
  ASSERT_EQ(otro.grabacarga(false, &lee), 0);
  // The load must consume exactly what was written, or whatever follows this section in a stream
  // would be read from the wrong place.
  EXPECT_EQ(lee.cursor, uno.datos.size());
  EXPECT_EQ(otro.GetAtaqueActual(), a);
  EXPECT_EQ(otro.GetTarget().GetBicho(), a);
  StreamMemoria dos;
  ASSERT_EQ(otro.grabacarga(true, &dos), 0);
  EXPECT_EQ(dos.datos, uno.datos);
  // One byte short: the load must report failure. The cursor goes back to 0 so that reading starts
  // at the section's beginning.
  lee.datos.assign(uno.datos.begin(), uno.datos.end() - 1);
  lee.cursor = 0;
  EXPECT_NE(otro.grabacarga(false, &lee), 0);
}

}  // namespace

}  // namespace VELTA_UNICO
