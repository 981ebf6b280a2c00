// A patrol soldier carrying out the orders his patrol gives, in a patrol that waits at home: each
// kind's state, walk and end, the kick, the scolding and the pick-up, an unknown kind, the same
// order given again, orders held while wounded or on a ladder, the formation's pace and the ghost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PatrullaPrueba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Impacto.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace patrulla_prueba;
using O = TOrdenPatrulla;
using P = CPatrullero;

constexpr float kPropia = P::VELOCIDAD_PROPIA;

// What a unit is told, with the kind and the source of each hit, read while the record lives.
struct ComporBuzon : percepcion_prueba::ComporRespondon {
  std::vector<std::pair<int32_t, IBicho*>> golpes;
  void RecibeMensaje(int32_t i, intptr_t p) override {
    if (i == MSG_ERES_IMPACTADO) {
      const auto* msg = reinterpret_cast<const TMensajeImpacto*>(p);
      golpes.push_back({msg->pImpacto->iTipo, msg->pOrigen});
    }
    ComporRespondon::RecibeMensaje(i, p);
  }
};

// A patrol of the sergeant alone, at home, and the unit its orders name (60 east of him) with a
// behaviour that keeps what it is told.
struct PatrulleroOrdenes : SargentoSolo {
  CBicho* u = m.Unidad("OBJETIVO", ALIADO, 560, 500);
  ComporBuzon* buzon = new ComporBuzon;
  TTarget t;

  void SetUp() override {
    u->m_pComportamiento = buzon;
    t.SetBichoEnPos(u, u->m_Pos);
    for (int i = 0; i < 2; ++i) m.Tick();
    ASSERT_EQ(p->GetEstado(), EP_EN_CASA);
    ASSERT_EQ(s->GetEstado(), P::EsperandoOrdenes);
  }
  // From a fresh start (nothing pending, no walk asked), the order; then ticks with every walk
  // ending, until it is done or failed: the ticks it took, or -1 after n.
  int32_t Da(const O& o, int32_t n = 12) {
    s->Orden(O(O::DEJA_LO_QUE_HACES));
    m.Tick();
    pt->pedidos.clear();
    pt->velocidades.clear();
    buzon->mensajes.clear();
    s->Orden(o);
    if (s->HaTerminado()) return 0;
    for (int32_t k = 1; k <= n; ++k) {
      m.Llegan();
      m.Tick();
      if (s->HaTerminado()) return k;
    }
    return -1;
  }
};

// Each kind the soldier carries out: the state it enters, the walk it asks for (and its speed)
// and the tick on which it is done (0 at once, -1 not within 12 ticks here: it waits for what it
// watches, or for the next order).
TEST_F(PatrulleroOrdenes, EachKindEntersItsStateAndEnds) {
  struct Caso {
    O orden;
    int32_t eEstado;     // right after the order
    float fVelocidad;    // of the walk asked for; 0 for none
    int32_t iFin;
    const char* szLog;   // a line it logs, or null
  };
  const TDescriptorPos junto = m.Pos(530, 500), lejos = m.Pos(530, 560);
  const Caso casos[] = {
      {O(O::NINGUNA), P::EsperandoOrdenes, 0, 0, nullptr},
      {O(O::HAZTE_INVISIBLE), P::HaciendoseInvisible, 0, 1, nullptr},
      {O(O::HAZTE_VISIBLE), P::HaciendoseVisible, 0, 1, nullptr},
      {O(O::DISTRAETE, t), P::Distraido, 0, -1, nullptr},
      {O(O::VE_A_PUNTO, junto, kPropia, true, 0), P::YendoAPunto, 6.5f, 1, nullptr},
      {O(O::VE_A_PUNTO, junto, kPropia, false, 0), P::YendoAPunto, 3.5f, 1, nullptr},
      {O(O::VE_A_PUNTO, junto, 2.25f, false, 0), P::YendoAPunto, 2.25f, 1, nullptr},
      {O(O::VE_A_TARGET, t, kPropia, true, 0), P::YendoATarget, 6.5f, 1, nullptr},
      {O(O::PASA_POR_TRANSFER, static_cast<CBicho*>(nullptr), kPropia, true, 0), P::PasandoPorTransfer, 0, 0,
       "ERR: P_S trata de pasar por un transfer nulo!\n"},
      {O(O::VE_A_PUNTO_Y_ENCARA, junto, 0x40000000u, kPropia, false, 0), P::YendoAPuntoParaEncarar, 3.5f, 2, nullptr},
      {O(O::ENFUNDA), P::Enfundando, 0, 1, nullptr},
      {O(O::ENCARA_ANGULO, 0x40000000u), P::EncarandoAngulo, 0, 1, nullptr},
      {O(O::ENCARA_POSICION, lejos), P::EncarandoPosicion, 0, 1, nullptr},
      {O(O::ATIENDE_CADAVER), P::ComprobandoCadaver, 0, 2, nullptr},
      {O(O::DISPARA_FOGUEO, lejos), P::DisparandoFogueo, 0, 1, nullptr},
      {O(O::CAMBIA_POSTURA, O::TPostura{5}), P::CambiandoPostura, 0, 1, nullptr},
      {O(O::DEJA_LO_QUE_HACES), P::EsperandoOrdenes, 0, 0, nullptr},
      {O(O::APUNTA_QUIETO, t), P::ApuntandoQuieto, 0, -1, nullptr},
      {O(O::APUNTA_CON_RETARDO, t, 2u), P::ApuntandoEmparrado, 0, -1, nullptr},
      {O(O::DETEN, t), P::DeteniendoYendo, 3.5f, 1, nullptr},
      {O(O::ESPERA, O::TTiempo{3}), P::Esperando, 0, 4, nullptr},
      {O(O::BUSCA), P::Buscando, 0, 1, nullptr},
      {O(O::PATEA, u), P::Pateando, 0, 1, nullptr},
      {O(O::ECHA_BULLA, t), P::EchandoBulla, 0, 1, nullptr},
      {O(O::SAL_DE_HABITACULO), P::Saliendo, 6.5f, 1, nullptr},
      {O(O::COGE, u), P::Cogiendo, 0, 1, nullptr},
      {O(O::ESCANEA), P::EsperandoOrdenes, 0, -1, "ERR: Orden desconocida en Manda()\n"},
      {O(O::DEJA_DE_ESCANEAR), P::EsperandoOrdenes, 0, -1, "ERR: Orden desconocida en Manda()\n"},
      {O(O::ENTRA_EN_CARCEL, u), P::EsperandoOrdenes, 0, -1, "ERR: Orden desconocida en Manda()\n"},
      {O(O::DEJAS_DE_ESTAR_DETENIDO), P::EsperandoOrdenes, 0, -1, "ERR: Orden desconocida en Manda()\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(TOrdenPatrulla::NombreTipo(c.orden.Tipo));
    test_support::LogCapture log;
    s->Orden(O(O::DEJA_LO_QUE_HACES));
    m.Tick();
    pt->pedidos.clear();
    pt->velocidades.clear();
    s->Orden(c.orden);
    EXPECT_EQ(s->GetEstado(), c.eEstado) << P::NombreEstado(s->GetEstado());
    if (c.fVelocidad > 0) {
      ASSERT_EQ(pt->velocidades.size(), 1u);
      EXPECT_FLOAT_EQ(pt->velocidades.back(), c.fVelocidad);
    } else {
      EXPECT_TRUE(pt->pedidos.empty());
    }
    int32_t iFin = s->HaTerminado() ? 0 : -1;
    for (int32_t k = 1; k <= 12 && iFin < 0; ++k) {
      m.Llegan();
      m.Tick();
      if (s->HaTerminado()) iFin = k;
    }
    EXPECT_EQ(iFin, c.iFin);
    EXPECT_FALSE(s->GetFlags() & P::FL_FALLADO);
    if (c.szLog) {
      EXPECT_EQ(log.count(c.szLog), 1u) << log.text;
    }
  }
}

// What the orders do to their units and to the soldier himself.
TEST_F(PatrulleroOrdenes, TheOrdersActOnTheirUnitsAndOnTheSoldier) {
  MotorOrdenes* motor = MundoPatrullas::MotorDe(b);
  // Seen no more, then seen as a patrol soldier again.
  Da(O(O::HAZTE_INVISIBLE));
  EXPECT_EQ(b->m_uFlagsVisibilidad[0], 0u);
  EXPECT_EQ(b->m_uFlagsVisibilidad[1], 0u);
  Da(O(O::HAZTE_VISIBLE));
  EXPECT_EQ(b->m_uFlagsVisibilidad[0], 1u << 3) << "PATRULLERO";
  // Facing an angle he may not be pushed aside; the motor is told to turn.
  motor->traza.clear();
  s->Orden(O(O::ENCARA_ANGULO, 0x40000000u));
  EXPECT_FALSE(motor->apartable);
  EXPECT_NE(motor->traza.find("Gira(1073741824,1);"), std::string::npos) << motor->traza;
  // The kick lands at once (no time marks here) as a deadly hit (kind 10), from the soldier.
  Da(O(O::PATEA, u));
  ASSERT_EQ(buzon->golpes.size(), 1u);
  EXPECT_EQ(buzon->golpes[0].first, TImpacto::TIPO_MORTAL);
  EXPECT_EQ(buzon->golpes[0].second, static_cast<IBicho*>(b));
  // The scolding tells the unit at once, and sends it to its confinement once it is over.
  Da(O(O::ECHA_BULLA, t));
  ASSERT_EQ(buzon->mensajes.size(), 2u);
  EXPECT_EQ(buzon->mensajes[0].first, MSG_TE_ESTOY_REGANANDO);
  EXPECT_EQ(buzon->mensajes[0].second, reinterpret_cast<intptr_t>(b));
  EXPECT_EQ(buzon->mensajes[1].first, MSG_VE_A_PUNTO_DE_CONFINAMIENTO);
  // What does not fit in the soldier's inventory (he has no grid) is not taken.
  Da(O(O::COGE, u));
  EXPECT_EQ(u->m_pContenidoEn, nullptr);
  // An unknown kind leaves him as he was, in the state and the order he had.
  Da(O(O::ESPERA, O::TTiempo{50}), 2);
  test_support::LogCapture log;
  s->Orden(O(O::ESCANEA));
  EXPECT_EQ(s->GetEstado(), P::Esperando);
  EXPECT_EQ(s->GetOrden().Tipo, O::ESCANEA) << "kept as the order";
}

// ESPERA given again in the same tick is the order he carries out: its count goes on. A tick
// later the stored count has gone down, so the same order is a new one and starts again; once
// done, it starts again too.
TEST_F(PatrulleroOrdenes, AWaitGivenAgainRestartsOnlyOnALaterTickOrOnceDone) {
  const O espera(O::ESPERA, O::TTiempo{3});
  s->Orden(espera);
  s->Orden(espera);
  int32_t nTicks = 0;
  while (!s->HaTerminado() && nTicks < 10) {
    m.Tick();
    ++nTicks;
    if (nTicks == 2) s->Orden(espera);  // the stored count is 1 now: a different order
  }
  EXPECT_EQ(nTicks, 2 + 4) << "restarted on its second tick";
  s->Orden(espera);
  EXPECT_FALSE(s->HaTerminado()) << "a done order is taken again";
  EXPECT_EQ(s->GetOrden().Tiempo, 3u);
}

// An aim at the unit already aimed at changes nothing; one at that unit moved within the same map
// only replaces the stored order; one at another unit starts the aim again.
TEST_F(PatrulleroOrdenes, AnAimAtTheSameUnitGoesOnAndAtAnotherStartsAgain) {
  CBicho* otro = m.Unidad("OTRO", ALIADO, 500, 560);
  TTarget t2;
  t2.SetBichoEnPos(otro, otro->m_Pos);
  s->Orden(O(O::APUNTA, t));
  ASSERT_EQ(s->GetEstado(), P::ApuntandoEncarando);
  m.Tick();
  m.Tick();
  const int32_t eAntes = s->GetEstado();
  ASSERT_NE(eAntes, P::ApuntandoEncarando) << "the aim has gone on";
  ASSERT_EQ(s->GetTargetContado(), u);
  s->Orden(O(O::APUNTA, t));
  EXPECT_EQ(s->GetEstado(), eAntes) << "the same order: nothing changes";
  EXPECT_FALSE(s->GetFlags() & P::FL_TARGET_HA_CAMBIADO);
  EXPECT_TRUE(s->GetFlags() & P::FL_TARGET_RECIEN_ASIGNADO);
  TTarget movido = t;
  u->m_Pos = m.Pos(580, 510);
  movido.SetBichoEnPos(u, u->m_Pos);
  s->Orden(O(O::APUNTA, movido));
  EXPECT_EQ(s->GetEstado(), eAntes) << "moved within the map: the aim goes on";
  EXPECT_EQ(s->GetOrden().Target.GetDescriptorPos().vPos.x, 580.0f) << "with the stored order replaced";
  m.Tick();
  s->Orden(O(O::APUNTA, t2));
  EXPECT_TRUE(s->GetFlags() & P::FL_TARGET_HA_CAMBIADO);
  EXPECT_EQ(s->GetEstado(), P::ApuntandoEncarando) << "another unit: the aim starts again";
  EXPECT_EQ(s->GetTargetContado(), otro);
}

// While the wound plays, or while he is on a ladder, an order is kept but not carried out; the
// wound's end carries it out, and off the ladder the next order does.
TEST_F(PatrulleroOrdenes, OrdersWaitWhileWoundedOrOnALadder) {
  // On a ladder.
  b->m_eEstadoFisico = FST_ESCALANDO;
  s->Orden(O(O::VE_A_PUNTO, m.Pos(530, 500), kPropia, false, 0));
  EXPECT_EQ(s->GetOrden().Tipo, O::VE_A_PUNTO);
  EXPECT_EQ(s->GetEstado(), P::EsperandoOrdenes) << "kept, not carried out";
  EXPECT_TRUE(pt->pedidos.empty());
  m.Tick();
  b->m_eEstadoFisico = FST_ANDANDO;
  m.Tick();
  EXPECT_TRUE(pt->pedidos.empty()) << "off the ladder the order still waits";
  s->Orden(O(O::VE_A_PUNTO, m.Pos(540, 500), kPropia, false, 0));
  EXPECT_EQ(s->GetEstado(), P::YendoAPunto) << "the next order is carried out";
  // Wounded by a pistol shot.
  Da(O(O::DEJA_LO_QUE_HACES));
  TImpacto impacto;
  impacto.InitDeTabla(TImpacto::TIPO_PISTOLA);
  TMensajeImpacto msg{u, nullptr, &impacto, 560, 500, 0, u->m_Pos.pSector, 0};
  b->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&msg));
  ASSERT_TRUE(s->GetFlags() & P::FL_HERIDO);
  pt->pedidos.clear();
  s->Orden(O(O::VE_A_PUNTO, m.Pos(530, 500), kPropia, false, 0));
  EXPECT_TRUE(pt->pedidos.empty()) << "kept while the wound plays";
  EXPECT_GT(m.Hasta([&] { return !(s->GetFlags() & P::FL_HERIDO); }, 200, false), 0);
  EXPECT_EQ(s->GetEstado(), P::YendoAPunto) << "carried out when the wound ends";
  EXPECT_EQ(pt->pedidos.size(), 1u);
}

// A follower of a formation of 3 rows keeps his place walking when the point is 40 along his
// path: his pace max(40 - 50, 2) / 4 = 0.5 is not above 0.5, so the order is done at once. At
// 250 the pace is 50, cut to 1.18 times the walking speed.
TEST(PatrulleroFormacion, AFollowerWhoseFormationPaceIsLowIsDoneAtOnce) {
  MundoPatrullas m;
  EntePatrulla* p = m.Patrulla("P", 3, 1, kEnCasa);
  ASSERT_EQ(p->NumFilas(), 3u);
  for (int i = 0; i < 2; ++i) m.Tick();
  CBicho* b = p->GetMiembro(3);
  P* s = p->GetPatrullero(3);
  PathToolPrueba* pt = MundoPatrullas::Path(b);
  pt->longitud = 40.0f;
  pt->pedidos.clear();
  s->Orden(O(O::VE_A_PUNTO_EN_FORMACION, m.Pos(500, 400), 0.0f, false, 0));
  EXPECT_EQ(s->GetEstado(), P::YendoAPuntoEnFormacion);
  EXPECT_TRUE(s->HaTerminado());
  EXPECT_TRUE(pt->pedidos.empty());
  pt->longitud = 250.0f;
  s->Orden(O(O::VE_A_PUNTO_EN_FORMACION, m.Pos(500, 390), 0.0f, false, 0));
  ASSERT_EQ(pt->velocidades.size(), 1u);
  EXPECT_FLOAT_EQ(pt->velocidades.back(), 1.18f * 3.5f);
}

// An aim or a fire at a unit out of sight: he turns to it, walks to where it is, looks round there
// and, not finding it, is done.
TEST_F(PatrulleroOrdenes, AnAimOrAFireAtAnUnseenUnitSeeksItAndEnds) {
  for (const bool bDispara : {false, true}) {
    SCOPED_TRACE(bDispara ? "fire" : "aim");
    s->Orden(O(O::DEJA_LO_QUE_HACES));
    m.Tick();
    s->Orden(O(bDispara ? O::DISPARA : O::APUNTA, t));
    std::vector<int32_t> estados{s->GetEstado()};
    for (int32_t k = 0; k < 200 && !s->HaTerminado(); ++k) {
      m.Llegan();
      m.Tick();
      if (estados.back() != s->GetEstado()) estados.push_back(s->GetEstado());
    }
    EXPECT_TRUE(s->HaTerminado());
    const std::vector<int32_t> esperados =
        bDispara ? std::vector<int32_t>{P::DisparandoEncarando, P::DisparandoEncarandoParaIr, P::DisparandoYendo,
                                        P::DisparandoMirandoAlrededor}
                 : std::vector<int32_t>{P::ApuntandoEncarando, P::ApuntandoEncarandoParaIr, P::ApuntandoYendo,
                                        P::ApuntandoMirandoAlrededor};
    EXPECT_EQ(estados, esperados);
  }
}

// A walk after a unit given way to a walk to a point: once there the soldier stays, and no walk
// back towards the unit is asked for.
TEST_F(PatrulleroOrdenes, AWalkAfterAUnitCutShortLeavesTheSoldierWhereTheNextWalkEnds) {
  CBicho* lejos = m.Unidad("LEJOS", ALIADO, 900, 500);
  TTarget tLejos;
  tLejos.SetBichoEnPos(lejos, lejos->m_Pos);
  s->Orden(O(O::VE_A_TARGET, tLejos, kPropia, false, 0));
  ASSERT_EQ(s->GetEstado(), P::YendoATarget);
  m.Tick();
  pt->pedidos.clear();
  s->Orden(O(O::VE_A_PUNTO, m.Pos(480, 470), kPropia, false, 0));
  ASSERT_EQ(pt->pedidos.size(), 1u);
  for (int32_t k = 0; k < 6; ++k) {
    m.Llegan();
    m.Tick();
  }
  EXPECT_TRUE(s->HaTerminado());
  EXPECT_EQ(pt->pedidos.size(), 1u) << "asked no walk after the one to the point";
  EXPECT_FLOAT_EQ(b->m_Pos.vPos.y, 470.0f);
}

// Made a ghost, the soldier leaves his lists, is out of sight and hearing; back from it he is in
// exactly the lists he was in.
TEST_F(PatrulleroOrdenes, AGhostReturnsToExactlyItsLists) {
  const uint16_t uListas = b->m_uFlagsListas;
  ASSERT_NE(uListas, 0u);
  ASSERT_TRUE(b->m_pOido);
  Da(O(O::SE_FANTASMA));
  EXPECT_EQ(s->GetEstado(), P::Fantasma);
  EXPECT_EQ(s->GetListasGuardadas(), uListas);
  EXPECT_EQ(b->m_uFlagsListas, 0u);
  s->Orden(O(O::DEJA_DE_SER_FANTASMA));
  m.w.AplicaListasDiferidas();
  EXPECT_EQ(s->GetEstado(), P::DejandoDeSerFantasma);
  EXPECT_EQ(b->m_uFlagsListas, uListas);
  EXPECT_TRUE(MundoPatrullas::VistaDe(b)->EstaActiva());
  EXPECT_TRUE(b->m_pOido->EstaActivo());
  // Told to come back when he is no ghost, he is simply done.
  EXPECT_EQ(Da(O(O::DEJA_DE_SER_FANTASMA)), 0);
  EXPECT_EQ(b->m_uFlagsListas, uListas);
}

}  // namespace

}  // namespace VELTA_UNICO
