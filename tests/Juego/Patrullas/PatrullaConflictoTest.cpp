// A patrol's conflict: whether it shoots or arrests (each of the five rules), the aim, the arrest
// after 101 ticks and the fire at once, the targets shared among the soldiers, the soldiers'
// costs for a target, and the fire through the door an enemy went through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PatrullaPrueba.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Componentes.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace patrulla_prueba;
using E = EventoSentidos;
using O = TOrdenPatrulla;
using P = CPatrullero;

constexpr uint32_t kAliado = percepcion_prueba::V_ALIADO;

struct PatrullaConflicto : ::testing::Test {
  MundoPatrullas m;
  CBicho* carcel = m.Unidad("CARCEL", NEUTRAL, 900, 900);

  // A patrol that may arrest, of the sergeant and n - 1 soldiers in one column, at home.
  EntePatrulla* Patrulla(uint32_t n, const char* szToken = "P", bool bDetiene = true) {
    EntePatrulla* p =
        m.Patrulla(szToken, int32_t(n - 1), 1, std::string(kEnCasa) + (bDetiene ? " .DETIENE 1 .CARCEL CARCEL" : ""));
    for (int i = 0; i < 2; ++i) m.Tick();
    return p;
  }
  // Squad members that may be arrested, 150 ahead of the patrol, each seen by every soldier.
  std::vector<CBicho*> Enemigos(EntePatrulla* p, uint32_t n, const char* szPrefijo = "E") {
    std::vector<CBicho*> v;
    for (uint32_t i = 0; i < n; ++i) {
      CBicho* e = m.Unidad((szPrefijo + std::to_string(i)).c_str(), ALIADO, 650, 470.0f + 20.0f * float(i), kAliado);
      e->m_bDetenible = 1;
      v.push_back(e);
      Ve(p, e);
    }
    return v;
  }
  static void Ve(EntePatrulla* p, CBicho* e) {
    for (uint32_t i = 0; i < p->GetCantBichos(); ++i)
      if (p->GetPatrullero(i)) MundoPatrullas::VistaDe(p->GetMiembro(i))->Ve(e);
  }
  // The soldier on the target with an order of that kind; NINGUNA: a long wait, on nothing.
  static void s_Ordena(P* s, int32_t eTipo, const TTarget& t) {
    if (eTipo == O::NINGUNA)
      s->Orden(O(O::ESPERA, O::TTiempo{1000}));
    else
      s->Orden(O(eTipo, t));
  }
  static void Objetivos(EntePatrulla* p, const std::vector<CBicho*>& v) {
    std::vector<TTarget>& t = p->GetSentidos().m_aTargets;
    t.clear();
    for (CBicho* e : v) {
      TTarget x;
      x.SetBichoEnPos(e, e->m_Pos);
      t.push_back(x);
    }
  }
};

// Shoot or arrest: a patrol that may not arrest, or is nervous, shoots; one that may shoots
// unless its soldiers outnumber the targets and prisoners; and it shoots at a target that acts on
// its own initiative, may not be arrested, is under fire or is a vehicle.
TEST_F(PatrullaConflicto, ShootOrArrestByTheFiveRules) {
  EntePatrulla* p = Patrulla(4);
  EntePatrulla* libre = Patrulla(4, "Q", false);
  std::vector<CBicho*> e;
  for (uint32_t i = 0; i < 4; ++i) {
    e.push_back(m.Unidad(("T" + std::to_string(i)).c_str(), ALIADO, 650, 470.0f + 20.0f * float(i)));
    e.back()->m_bDetenible = 1;
  }
  CEncuesta encuesta;
  struct Caso {
    const char* szCaso;
    uint32_t nTargets;
    bool bDispara;
    void (*prepara)(CBicho*, CEncuesta&);
  };
  const Caso casos[] = {
      {"4 soldiers, 1 target", 1, false, nullptr},
      {"4 soldiers, 3 targets", 3, false, nullptr},
      {"4 soldiers, 4 targets", 4, true, nullptr},
      {"on its own initiative", 1, true, [](CBicho* b, CEncuesta&) { b->m_bIniciativaPropia = 1; }},
      {"may not be arrested", 1, true, [](CBicho* b, CEncuesta&) { b->m_bDetenible = 0; }},
      {"under fire", 1, true,
       [](CBicho* b, CEncuesta& c) {
         c.IncDisparan(nullptr);
         b->m_pEncuesta = &c;
       }},
      {"a vehicle", 1, true, [](CBicho* b, CEncuesta&) { b->m_eTipoInfoEspecial = INFO_ESPECIAL_VEHICULO; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szCaso);
    Objetivos(p, {e.begin(), e.begin() + c.nTargets});
    if (c.prepara) c.prepara(e[0], encuesta);
    EXPECT_EQ(p->DebeDisparar(), c.bDispara);
    Objetivos(libre, {e.begin(), e.begin() + c.nTargets});
    EXPECT_TRUE(libre->DebeDisparar()) << "a patrol that may not arrest";
    e[0]->m_bIniciativaPropia = 0;
    e[0]->m_bDetenible = 1;
    e[0]->m_pEncuesta = nullptr;
    e[0]->m_eTipoInfoEspecial = 0;
  }
  // A prisoner counts with the targets: 3 targets and 1 prisoner are not outnumbered by 4 soldiers.
  CBicho* preso = m.Unidad("PRESO", ALIADO, 520, 520);
  ASSERT_TRUE(p->AnadeDetenido(preso));
  Objetivos(p, {e.begin(), e.begin() + 3});
  EXPECT_TRUE(p->DebeDisparar());
  Objetivos(p, {e.begin(), e.begin() + 2});
  EXPECT_FALSE(p->DebeDisparar());
  p->NotificaTarget(p->GetSentidos().m_aTargets[0]);
  EXPECT_TRUE(p->DebeDisparar()) << "nervous";
}

// Four soldiers facing one squad member aim at him for 101 ticks and then go to arrest him; facing
// four, or three with a prisoner, they open fire at once.
TEST_F(PatrullaConflicto, FourSoldiersArrestOneAndShootAtFour) {
  struct Caso {
    const char* szCaso;
    uint32_t nEnemigos;
    bool bPreso;
    int32_t eEstado;  // the tick after the aim began
  };
  int32_t k = 0;
  for (const Caso& c : {Caso{"one", 1, false, EP_CONFLICTO_APUNTANDO}, Caso{"four", 4, false, EP_CONFLICTO_DISPARANDO},
                        Caso{"three and a prisoner", 3, true, EP_CONFLICTO_DISPARANDO}}) {
    SCOPED_TRACE(c.szCaso);
    const std::string sToken = "C" + std::to_string(k++);
    EntePatrulla* p = Patrulla(4, sToken.c_str());
    if (c.bPreso) {
      ASSERT_TRUE(p->AnadeDetenido(m.Unidad((sToken + "_PRESO").c_str(), ALIADO, 450, 500)));
    }
    Enemigos(p, c.nEnemigos, (sToken + "_E").c_str());
    m.Tick();
    ASSERT_EQ(p->GetEstado(), EP_CONFLICTO_APUNTANDO);
    EXPECT_EQ(p->GetContador(), 100);
    m.Tick();
    EXPECT_EQ(p->GetEstado(), c.eEstado);
    if (c.eEstado == EP_CONFLICTO_DISPARANDO) {
      EXPECT_TRUE(p->GetNerviosos());
      continue;
    }
    int32_t t = 1;
    while (p->GetEstado() == EP_CONFLICTO_APUNTANDO && t < 200) {
      m.Tick();
      ++t;
    }
    EXPECT_EQ(t, 101) << "the arrest is tried on the 101st tick";
    EXPECT_EQ(p->GetEstado(), EP_CONFLICTO_DETENIENDO);
    m.Tick();
    int32_t nDeten = 0;
    for (uint32_t i = 0; i < p->GetCantBichos(); ++i)
      if (const P* s = p->GetPatrullero(i)) nDeten += s->GetOrden().Tipo == O::DETEN;
    EXPECT_EQ(nDeten, 1) << "one soldier goes to arrest him";
    EXPECT_FALSE(p->GetNerviosos());
  }
}

// One target and three soldiers: the aim is given three times, so each soldier aims at it, with a
// delay drawn from the patrol's generator (0 to 8 ticks).
TEST_F(PatrullaConflicto, ThreeSoldiersAllAimAtOneTarget) {
  EntePatrulla* p = Patrulla(3);
  CBicho* e = Enemigos(p, 1)[0];
  m.Tick();
  ASSERT_EQ(p->GetEstado(), EP_CONFLICTO_APUNTANDO);
  for (uint32_t i = 0; i < 3; ++i) {
    const TOrdenPatrulla& o = p->GetPatrullero(i)->GetOrden();
    EXPECT_EQ(o.Tipo, O::APUNTA_CON_RETARDO) << i;
    EXPECT_EQ(o.Target.GetBicho(), e) << i;
    EXPECT_LE(o.Tiempo, 8u) << i;
  }
}

// The soldier chosen for a target: the lowest cost from the last member, where being on it
// already (19000000 off for an arrest, 10000000 for an aim), having finished (4000000) and seeing
// it (2000000) come off the squared distance, less 3000000 in the target's scenario and plus
// 3000000 in another.
TEST_F(PatrullaConflicto, TheSoldiersCostForATarget) {
  EntePatrulla* p = Patrulla(3);
  CBicho* e = m.Unidad("T", ALIADO, 1000, 1000);
  e->m_bDetenible = 1;
  TTarget t;
  t.SetBichoEnPos(e, e->m_Pos);
  P* a = p->GetPatrullero(1);
  P* b = p->GetPatrullero(2);
  CBicho* ua = p->GetMiembro(1);
  CBicho* ub = p->GetMiembro(2);
  p->GetMiembro(0)->m_iEscenario = 7;  // the sergeant out of the way, in another scenario
  s_Ordena(p->GetPatrullero(0), O::NINGUNA, t);
  // b at a squared distance of 2000000 from the target, a farther by about the gap.
  auto coloca = [&](CBicho* x, float fDistancia2) {
    x->m_Pos = m.Pos(1000.0f - std::sqrt(fDistancia2), 1000.0f);
    x->m_iEscenario = 0;
  };
  struct Caso {
    const char* szCaso;
    int32_t eA, eB;  // their orders at the target (NINGUNA: not on it)
    float fGanaA;    // b's squared distance above a's at which a just wins
  };
  const Caso casos[] = {
      {"arresting beats aiming by 9000000", O::DETEN, O::APUNTA, 9000000.0f},
      {"arresting beats nothing by 19000000", O::DETEN, O::NINGUNA, 19000000.0f},
      {"aiming beats nothing by 10000000", O::APUNTA, O::NINGUNA, 10000000.0f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szCaso);
    for (const float fMargen : {-50000.0f, 50000.0f}) {
      s_Ordena(a, c.eA, t);
      s_Ordena(b, c.eB, t);
      coloca(ua, 2000000.0f + c.fGanaA - fMargen);
      coloca(ub, 2000000.0f);
      EXPECT_EQ(p->MejorPatrulleroParaTarget(t), fMargen > 0 ? a : b) << fMargen;
    }
  }
  // Same bonuses: one in another scenario costs 3000000; one in the target's scenario beats it
  // below a squared distance of 6000000.
  s_Ordena(a, O::NINGUNA, t);
  s_Ordena(b, O::NINGUNA, t);
  ub->m_iEscenario = 3;
  coloca(ua, 5990000.0f);
  EXPECT_EQ(p->MejorPatrulleroParaTarget(t), a);
  coloca(ua, 6010000.0f);
  EXPECT_EQ(p->MejorPatrulleroParaTarget(t), b);
}

// A target standing on an automatic transfer's sector is fired at through it: the soldier who
// keeps firing gets the transfer's far side as its position.
TEST_F(PatrullaConflicto, TheFireFollowsAnEnemyThroughAnAutomaticTransfer) {
  EntePatrulla* p = Patrulla(2, "P", false);
  CBicho* e = m.Unidad("HUIDO", ALIADO, 1200, 500, kAliado);
  CSector* pSector = e->m_Pos.pSector;
  CAutoTransfers transfers;
  auto* pAuto = new TAutoTransfer;  // freed with the list
  pAuto->pOrigen = pSector;
  pAuto->pDestino = pSector;
  pAuto->vPosDest = {1300, 600, 0};
  transfers.m_lTransfers.Anade(pAuto);
  m.w.m_pAutoTransfers = &transfers;
  Ve(p, e);
  m.Tick();
  m.Tick();
  ASSERT_EQ(p->GetEstado(), EP_CONFLICTO_DISPARANDO);
  pSector->m_uFlags |= SECTOR_AUTOTRANSFER;
  bool bPorTransfer = false;
  for (int32_t t = 0; t < 4 && !bPorTransfer; ++t) {
    m.Tick();
    for (uint32_t i = 0; i < p->GetCantBichos(); ++i) {
      const TTarget& x = p->GetPatrullero(i)->GetOrden().Target;
      bPorTransfer |= x.GetBicho() == e && x.GetDescriptorPos().vPos.x == 1300.0f && x.GetDescriptorPos().vPos.y == 600.0f;
    }
  }
  EXPECT_TRUE(bPorTransfer) << "a soldier fires at the transfer's far side";
  pSector->m_uFlags &= ~SECTOR_AUTOTRANSFER;
  m.w.m_pAutoTransfers = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
