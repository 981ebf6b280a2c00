// The steam vent on a small world: its cycle and what a toggle does in each phase, the sector it
// closes to route planning, the units it hurts, and its saved body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporVapor.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Sector.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Keeps the impacts it takes.
struct Escaldado final : CComportamiento {
  // Both lists grow together, one entry for each impact, so their sizes count the hits and the
  // same index gives a hit's kind and source.
  std::vector<int32_t> tipos;
  std::vector<IBicho*> origenes;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje != MSG_ERES_IMPACTADO) return;
    const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
    tipos.push_back(m->pImpacto->iTipo);
    origenes.push_back(m->pOrigen);
  }
};

struct Vapor : fijos_prueba::Mundo {
  ComporVapor c;
  CBicho* v = nullptr;

  // The hold time is set once the base world exists and before a test calls Vent, so that the vent
  // takes its 60 ticks from here.
  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    entorno.Parametros("[ .DATOS_POR_NOMBRE ( (TICKS_SALIENDO_VAPOR INT 60) ) ]");
  }
  CBicho* Vent(TVector3 p = {50, 50, 0}) {
    v = Unidad("VAPOR", p);
    Mete(v);
    Prepara(c, v, "");
    return v;
  }
  bool EnChoques() const { return (v->m_uFlagsListas & FL_LISTA_CHOC) != 0; }
  // Ticks until the state changes.
  int32_t Hasta(int32_t iEstado, int32_t iMax = 1000) {
    // Returns how many ticks it ran, 0 if the state was already reached. The cap makes a state
    // that never comes end as a wrong count instead of an endless loop.
    int32_t n = 0;
    while (c.m_iEstado != iEstado && n < iMax) c.Run(), ++n;
    return n;
  }
  void Choca(IBicho* pOtro) {
    IBicho* p = pOtro;
    c.RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&p));
  }
};

TEST_F(Vapor, EitherSwitchingMessageStartsACycleOfGrowthHoldAndDecline) {
  Vent();
  EXPECT_EQ(v->m_eTipoInfoEspecial, INFO_ESPECIAL_VAPOR);
  EXPECT_EQ(v->m_pInfoEspecial, nullptr);
  EXPECT_EQ(v->m_bVisible, 0);
  EXPECT_EQ(c.m_iEstado, ComporVapor::INACTIVA);
  EXPECT_EQ(c.m_iTiempoMantiene, 60);
  c.Run();
  EXPECT_EQ(c.m_iEstado, ComporVapor::INACTIVA) << "quiet until told";
  // The message only leaves a request; the state changes in the next Run. The same holds for the
  // toggles in the other tests.
  c.RecibeMensaje(MSG_APAGATE, 0);
  c.Run();
  EXPECT_EQ(c.m_iEstado, ComporVapor::VAPOR_CRECE) << "switching off a quiet vent starts it too";
  EXPECT_EQ(v->m_bVisible, 1);
  EXPECT_TRUE(EnChoques());
  EXPECT_EQ(Hasta(ComporVapor::VAPOR_MANTIENE), 5) << "5 ticks without a sprite animator";
  // The whole cycle takes 5 + 60 + 5 = 70 ticks, and the vent stays visible and in the collision
  // list until the last of them.
  EXPECT_EQ(Hasta(ComporVapor::VAPOR_DECRECE), 60);
  EXPECT_EQ(Hasta(ComporVapor::INACTIVA), 5);
  EXPECT_EQ(v->m_bVisible, 0);
  EXPECT_FALSE(EnChoques());
  EXPECT_EQ(c.m_uFlags, 0u);
}

TEST_F(Vapor, AToggleEndsTheHoldEarlyMakesItOneTickWhileGrowingAndIsLostWhileShrinking) {
  Vent();
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  c.Run();
  c.Run();
  // The vent does not turn round while growing: it finishes its growth, and the stored request
  // then cuts the 60 steady ticks to one.
  c.RecibeMensaje(MSG_ENCIENDETE, 0);  // while growing
  Hasta(ComporVapor::VAPOR_MANTIENE);
  c.Run();
  EXPECT_EQ(c.m_iEstado, ComporVapor::VAPOR_DECRECE) << "the steady phase lasts one tick";
  c.RecibeMensaje(MSG_APAGATE, 0);  // while shrinking
  Hasta(ComporVapor::INACTIVA);
  // Further ticks are needed to tell a lost request from a late one: a stored toggle would start a
  // new cycle within them.
  for (int32_t t = 0; t < 20; ++t) c.Run();
  EXPECT_EQ(c.m_iEstado, ComporVapor::INACTIVA) << "lost";
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  Hasta(ComporVapor::VAPOR_MANTIENE);
  for (int32_t t = 0; t < 10; ++t) c.Run();
  c.RecibeMensaje(MSG_APAGATE, 0);
  c.Run();
  EXPECT_EQ(c.m_iEstado, ComporVapor::VAPOR_DECRECE) << "a steady jet ends early";
}

TEST_F(Vapor, ASteadyJetClosesItsWalkableSectorOnItsFiftiethTickUntilTheVentIsQuiet) {
  Vent();
  CSector* s = v->m_Pos.pSector;
  ASSERT_TRUE(s && s->EsTransitable());
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  Hasta(ComporVapor::VAPOR_MANTIENE);
  // Runs TICKS_CIERRE - 1 steady ticks, 49 of them, so the next single Run is the one that closes
  // the sector.
  for (int32_t t = 1; t < ComporVapor::TICKS_CIERRE; ++t) c.Run();
  EXPECT_FALSE(s->EsExcluidoBusqueda());
  c.Run();
  EXPECT_TRUE(s->EsExcluidoBusqueda()) << "closed on the 50th steady tick";
  Hasta(ComporVapor::INACTIVA);
  EXPECT_FALSE(s->EsExcluidoBusqueda());
  // Not walkable: never.
  s->m_uFlags &= ~SECTOR_TRANSITABLE;
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  Hasta(ComporVapor::VAPOR_DECRECE);
  EXPECT_FALSE(s->EsExcluidoBusqueda());
  // The vent notes in this flag that it closed the sector itself, and it must stay clear when
  // there was nothing to close.
  EXPECT_EQ(c.m_uFlags & ComporVapor::FV_SECTOR, 0u);
  s->m_uFlags |= SECTOR_TRANSITABLE;
}

TEST_F(Vapor, AUnitInTheSteamIsHurtOnceForEveryTickOfContact) {
  Vent();
  Escaldado e;
  CBicho* u = Unidad("SOLDADO", {52, 50, 0});
  Mete(u);
  u->m_pComportamiento = &e;
  Choca(u);
  c.Run();
  EXPECT_TRUE(e.tipos.empty()) << "a quiet vent takes no collisions";
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  c.Run();
  for (int32_t t = 0; t < 3; ++t) {
    Choca(u);
    Choca(u);
    c.Run();
  }
  // One more tick without contact adds no hit, since the list of victims is emptied each time it
  // is dealt with. The total stays at 3 ticks x 2 reports = 6.
  c.Run();
  EXPECT_EQ(e.tipos, (std::vector<int32_t>(6, ComporVapor::IMPACTO_VAPOR))) << "each report of the tick";
  EXPECT_EQ(e.origenes, (std::vector<IBicho*>(6, v)));
  EXPECT_TRUE(c.m_Victimas.empty());
}

TEST_F(Vapor, ItsSavedBodyHoldsItsCountersAndVictimsAndRefusesCountsPastTheBytes) {
  TablaBichos tabla;
  ScopedMundoGrabacarga servicios{tabla};
  Vent();
  CBicho* u = Unidad("SOLDADO", {52, 50, 0});
  Mete(u);
  // The victims are saved as references to units, so the vent and the soldier must be in the table
  // for the load to find the same unit again.
  tabla.Anota(v);
  tabla.Anota(u);
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  c.Run();
  c.Run();
  // The contact comes after the last Run, so the victim is still waiting in the list when the body
  // is saved.
  Choca(u);
  StreamMemoria s;
  ASSERT_EQ(c.grabacarga(true, &s), 0);
  // The size adds up to 47 bytes: 11 come before the counters, which fill 11 to 30, the victim
  // count stands at 31, and its single 12-byte reference follows at 35.
  ASSERT_EQ(s.datos.size(), 1u + (4 + 6) + 20 + 4 + (4 + 8));
  EXPECT_EQ(LeeU32(s.datos, 11), uint32_t(ComporVapor::VAPOR_CRECE));
  // The first Run starts the growth with 5 ticks and the second uses one of them.
  EXPECT_EQ(LeeU32(s.datos, 11 + 4), 4u) << "4 of its 5 growing ticks left";
  EXPECT_EQ(LeeU32(s.datos, 11 + 12), 60u);
  EXPECT_EQ(LeeU32(s.datos, 11 + 16), ComporVapor::FV_FUERA);
  ComporVapor d;
  v->m_pComportamiento = &d;
  StreamMemoria e;
  e.datos = s.datos;
  ASSERT_EQ(d.grabacarga(false, &e), 0);
  EXPECT_EQ(d.m_Victimas, (std::vector<CBicho*>{u}));
  StreamMemoria f;
  ASSERT_EQ(d.grabacarga(true, &f), 0);
  EXPECT_EQ(f.datos, s.datos);
  StreamMemoria g;
  g.datos = s.datos;
  // Changes the highest byte of the victim count, which turns 1 into 0x10000001, far more than the
  // bytes that follow could hold. The load must fail before it trusts such a count.
  g.datos[31 + 3] = 0x10;
  test_support::LogCapture log;
  ComporVapor h;
  EXPECT_EQ(h.grabacarga(false, &g), 1);
  EXPECT_NE(log.text.find("victimas"), std::string::npos);
  // d is a local of this test, so the unit gets back the fixture's behaviour before d goes out of
  // scope.
  v->m_pComportamiento = &c;
}

}  // namespace

}  // namespace VELTA_UNICO
