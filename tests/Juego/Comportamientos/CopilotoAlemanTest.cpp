// The German co-pilot: the lean-out rhythm shared by every co-pilot, sightings faced and fired
// at, other events dropped, the ghost start, hits, and the saved record with the shared counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/ComporConductorAleman.h"
#include "Juego/Comportamientos/ComporCopilotoAleman.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Percepcion/Percepcion.h"
#include "RailesPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using CC = ComporCopilotoAleman;

struct Copiloto {
  CBicho b;
  CC* pCompor = nullptr;  // owned by the unit
  prueba::VistaGuion* pVista = nullptr;
};

struct CopilotoAleman : prueba::MundoRailes {
  // Held by pointer because the world keeps the address of each unit; the units must not move when
  // this vector grows.
  std::vector<std::unique_ptr<Copiloto>> copilotos;
  CBicho vehiculo2;
  prueba::VehiculoRailPrueba* pVehiculo2 = nullptr;

  void SetUp() override {
    PreparaRailes();
    pVehiculo2 = new prueba::VehiculoRailPrueba;
    vehiculo2.m_pComportamiento = pVehiculo2;
  }
  void TearDown() override {
    // The behaviours are deleted before the base fixture goes, and the cleared pointers keep the
    // units from referring to them afterwards.
    for (auto& c : copilotos) {
      delete c->b.m_pComportamiento;
      c->b.m_pComportamiento = nullptr;
    }
    prueba::MundoRailes::TearDown();
  }
  // Builds a co-pilot seated in the given vehicle and registers it with the world. The reference
  // stays valid after further calls, since only the pointer moves inside the vector.
  Copiloto& Crea(CBicho& enVehiculo, const std::string& extra = "") {
    auto c = std::make_unique<Copiloto>();
    std::snprintf(c->b.m_szToken, sizeof c->b.m_szToken, "COPILOTO%zu", copilotos.size());
    mundo.bichos.push_back(&c->b);
    c->b.m_iVida = 100;
    c->b.m_Pos = {{200, 100, 0}, Sector(200, 100)};
    c->pVista = new prueba::VistaGuion;
    c->b.m_pVista = c->pVista;
    EXPECT_EQ(c->pVista->Init(nullptr, &c->b), 0);
    c->b.m_pHabitaculoDentro = &enVehiculo;
    auto n = prueba::MsbRutas("[ " + extra + " .DISPARADOR [ ] .GESTOR_MOVIMIENTO [ ] ]");
    c->pCompor = new CC;
    EXPECT_EQ(c->pCompor->Init(n.get()), 0);
    EXPECT_EQ(c->pCompor->Liga(&c->b), 0);
    c->b.m_pComportamiento = c->pCompor;
    copilotos.push_back(std::move(c));
    return *copilotos.back();
  }
  // Runs the co-pilots alone, in the order they were created; the vehicles only collect messages.
  // The shared counter test depends on that order.
  void Tick() {
    for (auto& c : copilotos) c->pCompor->Run();
  }
  // Puts an event at the head of the perception queue and marks the head as new, so the next Run
  // finds it without a real sense having fired. With a null unit the target is left unset.
  void Evento(Copiloto& c, int32_t iId, CBicho* pBicho) {
    EventoPercepcion e;
    e.m_iId = iId;
    if (pBicho) e.m_Target.SetBicho(pBicho);
    CPercepcion& p = *c.pCompor->GetPercepcion();
    p.m_aCola.insert(p.m_aCola.begin(), e);
    p.m_bCabezaNueva = 1;
  }
};

TEST_F(CopilotoAleman, TwoCoPilotsShareTheLeanOutCounterAndOnlyTheOneThatReachesAStepTellsItsVehicle) {
  Copiloto& a = Crea(vehiculo);
  Crea(vehiculo2);
  Tick();
  EXPECT_EQ(a.pCompor->m_eEstado, CC::ST_VIGILANDO);
  // The first tick only brings both into the watching state and counts nothing.
  EXPECT_EQ(w.m_iContadorAsomaCopilotos, 0) << "the first tick starts them";
  for (int i = 0; i < 25; ++i) Tick();
  // Two co-pilots add 2 a tick, so 25 ticks make 50. On the last of them the first co-pilot brings
  // it to 49 and the second to 50, so only the second one's vehicle is told to lean out.
  EXPECT_EQ(w.m_iContadorAsomaCopilotos, 50);
  EXPECT_TRUE(pVehiculo->De(MSG_COPILOTO_ASOMA).empty());
  EXPECT_EQ(pVehiculo2->De(MSG_COPILOTO_ASOMA).size(), 1u) << "the second one's increment made it 50";
  for (int i = 0; i < 25; ++i) Tick();
  EXPECT_EQ(pVehiculo2->De(MSG_COPILOTO_ESCONDE).size(), 1u);
  // After 25 more ticks the count would be 100; at that step the order to hide goes out and the
  // counter starts again from 0.
  EXPECT_EQ(w.m_iContadorAsomaCopilotos, 0);
}

TEST_F(CopilotoAleman, ASightingIsFacedAndOtherEventsAreDropped) {
  Copiloto& a = Crea(vehiculo);
  Tick();
  // A sound is not something he reacts to here, but it must still leave the queue, or it would
  // stay at the head in front of later events.
  Evento(a, EV_OIR_EXPLOSION, nullptr);
  Tick();
  EXPECT_EQ(a.pCompor->m_eEstado, CC::ST_VIGILANDO);
  EXPECT_FALSE(HayEventoPercepcion(*a.pCompor->GetPercepcion())) << "consumed";
  CBicho blanco;
  blanco.m_Pos = {{260, 160, 0}, Sector(260, 160)};
  Evento(a, EV_VEB_ALIADO, &blanco);
  Tick();
  EXPECT_EQ(a.pCompor->m_eEstado, CC::ST_DISPARANDO);
  EXPECT_EQ(a.pCompor->m_eSubEstado, CC::SST_DIS_ENCARANDO);
  EXPECT_EQ(a.pCompor->m_Target.GetBicho(), &blanco);
  // It does not see him when the turn ends: a look round, then watching again.
  int n = 0;
  // The target was named only by the event and never put into the sight, so he finds nobody and
  // has to return to watching within 400 ticks.
  for (; n < 400 && a.pCompor->m_eEstado != CC::ST_VIGILANDO; ++n) Tick();
  EXPECT_EQ(a.pCompor->m_eEstado, CC::ST_VIGILANDO);
}

TEST_F(CopilotoAleman, AGhostLeavesItsVehicleInTheWorldWithItsSensesOffUntilItsEvent) {
  Copiloto& a = Crea(vehiculo, ".EMPIEZA_FANTASMA 1 .EVENTO_REACCION ALTO");
  Tick();
  EXPECT_EQ(a.pCompor->m_eEstado, CC::ST_FANTASMA);
  EXPECT_EQ(a.pVista->m_bApagar, 1);
  // The trigger code holds the event's four letters. This one spells ALT1 and differs from ALTO,
  // 0x414C544F, in the last byte alone, so a partial match would wake him too early.
  a.b.RecibeMensaje(MSG_TRIGGER, 0x414C5431);
  EXPECT_EQ(a.pCompor->m_eEstado, CC::ST_FANTASMA);
  a.b.RecibeMensaje(MSG_TRIGGER, 0x414C544F);
  // The change comes with the message itself, with no Tick in between.
  EXPECT_EQ(a.pCompor->m_eEstado, CC::ST_VIGILANDO);
  EXPECT_EQ(vehiculo.m_eColorLibreta, LIBRETA_ALEMAN);
  EXPECT_TRUE(vehiculo.m_uFlagsCursor & FL_CUR_DISPARABLE);

  TImpacto imp;
  imp.iModo = 1;
  TMensajeImpacto m{nullptr, nullptr, &imp, 0, 0, 0, nullptr, 0};
  a.b.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_EQ(a.pCompor->m_eEstado, CC::ST_VIGILANDO) << "mode 1 does nothing";
  // The message holds a pointer to the impact, so changing the mode here is enough to send a
  // different hit.
  imp.iModo = 3;
  a.b.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_EQ(a.pCompor->m_eEstado, CC::ST_MUERTO);
  EXPECT_TRUE(a.b.m_uFlagsBicho & FL_BICHO_MUERTO);
  // His death also takes back the mark that he had put on the vehicle when he woke.
  EXPECT_FALSE(vehiculo.m_uFlagsCursor & FL_CUR_DISPARABLE);
}

TEST_F(CopilotoAleman, TheRecordRoundTripsAndCarriesTheSharedCounter) {
  Copiloto& a = Crea(vehiculo);
  // The first tick starts him and the other 30 each count one, so the record should hold 30.
  for (int i = 0; i < 31; ++i) Tick();
  StreamMemoria s;
  ASSERT_EQ(a.pCompor->grabacarga(true, &s), 0);
  // Overwrites the live counter, so that finding 30 after the load proves it came from the record.
  w.m_iContadorAsomaCopilotos = 7;
  // This co-pilot was never initialised or bound, so its state comes from the record alone.
  CC q;
  ASSERT_EQ(q.grabacarga(false, &s), 0);
  EXPECT_EQ(s.cursor, s.datos.size());
  EXPECT_EQ(w.m_iContadorAsomaCopilotos, 30) << "the last one read wins";
  EXPECT_EQ(q.m_eEstado, CC::ST_VIGILANDO);
  StreamMemoria s2;
  ASSERT_EQ(q.grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos);
  // Cuts at 1, 62, 123 bytes and so on. A refused load must leave no watcher behind.
  for (size_t k = 1; k < s.datos.size(); k += 61) {
    StreamMemoria e;
    e.datos.assign(s.datos.begin(), s.datos.begin() + std::ptrdiff_t(k));
    CC r;
    test_support::LogCapture log;
    EXPECT_EQ(r.grabacarga(false, &e), 1) << k;
    EXPECT_EQ(r.GetVigilador(), nullptr);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
