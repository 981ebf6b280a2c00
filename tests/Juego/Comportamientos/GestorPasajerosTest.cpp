// The carriers' passengers manager: boarding at once before the first tick, with the entry
// sequence afterwards, leaving while boarding or at once, the seated riding on the carrier and
// playing their seat's sequence, on from where it was when they are seated again after a load.
#include <gtest/gtest.h>

#include "../Animacion/EntornoAni.h"
#include "../MundoPrueba.h"
#include "Juego/Animacion/AnimadorHumano.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/GestorPasajeros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Habitaculo.h"

namespace VELTA_UNICO {

namespace {

using mundo_prueba::Documento;

struct Pasajeros : ::testing::Test {
  mundo_prueba::EntornoMundo entorno;
  CBicho portador, uno, dos;
  CHabitaculo h;
  CGestorPasajeros g;
  void SetUp() override {
    portador.SetToken("SILLA");
    uno.SetToken("UNO");
    dos.SetToken("DOS");
    portador.m_bInicializado = 1;
    // A chair keeps seat 0 for a driver: the first passenger gets seat 1, the painted one.
    Documento d("[ .TIPO SILLA .DATOS ( [ ] [ .FLAGS ( PINT ) ] ) ]");
    ASSERT_EQ(h.Init(&portador, d.Raiz()), 0);
    portador.m_pHabitaculo = &h;
    portador.m_Pos.vPos = {10, 20, 30};
    portador.m_aAngulo = 0x40000000u;
    Documento n("[ ]");
    ASSERT_EQ(g.Init(n.Raiz()), 0);
    ASSERT_EQ(g.Liga(&portador), 0);
  }
  void TearDown() override { portador.m_pHabitaculo = nullptr; }
  TPasajeroHabitaculo* Sienta(CBicho& b) { return h.MeteBicho(&b, FST_ANDANDO); }
};

TEST_F(Pasajeros, InitAndLigaRefuseWhatTheyNeed) {
  CGestorPasajeros otro;
  EXPECT_EQ(otro.Init(nullptr), 1);
  CBicho sinCabina;
  sinCabina.m_bInicializado = 1;
  EXPECT_EQ(otro.Liga(&sinCabina), 1);
  EXPECT_EQ(otro.Liga(nullptr), 1);
}

TEST_F(Pasajeros, BeforeTheFirstTickABoardingIsInstantAfterwardsItPlaysItsSequence) {
  TPasajeroHabitaculo* p = Sienta(uno);
  ASSERT_NE(p, nullptr);
  TMensajePasajeroEntrado aviso{p, FST_ANDANDO, 1};
  EXPECT_EQ(g.PasajeroEntra(&aviso), 0);
  EXPECT_TRUE(g.NadieEnTransito()) << "seated at once before the first tick";
  EXPECT_EQ(uno.m_Pos.vPos.x, 10.0f) << "on the carrier";
  EXPECT_TRUE(uno.m_bVisible) << "the seat paints its occupant";
  g.Run();
  // The other seat has an entry sequence for walking units: a one-frame one without animator.
  TPasajeroHabitaculo* q = Sienta(dos);
  ASSERT_NE(q, nullptr);
  q->pAsiento->aEntrada[FST_ANDANDO] = {1, 0};
  TMensajePasajeroEntrado avisoDos{q, FST_ANDANDO, 1};
  EXPECT_EQ(g.PasajeroEntra(&avisoDos), 0);
  EXPECT_EQ(q->uEstado, 1) << "in transit";
  EXPECT_EQ(g.Entrando().size(), 1u);
  EXPECT_EQ(g.PasajeroEntra(&avisoDos), 1) << "already boarding";
  portador.m_Pos.vPos = {50, 60, 0};
  g.Run();
  EXPECT_TRUE(g.NadieEnTransito());
  EXPECT_EQ(q->uEstado, 0);
  EXPECT_FALSE(dos.m_bVisible) << "the plain seat hides its occupant";
  EXPECT_EQ(uno.m_Pos.vPos.x, 50.0f) << "the seated follow the carrier once nobody is in transit";
}

TEST_F(Pasajeros, LeavingWhileBoardingDropsTheRecordAndAnInstantExitStandsTheUnitUp) {
  g.Run();
  TPasajeroHabitaculo* q = Sienta(dos);
  ASSERT_NE(q, nullptr);
  q->pAsiento->aEntrada[FST_ANDANDO] = {1, 0};
  TMensajePasajeroEntrado aviso{q, FST_ANDANDO, 1};
  ASSERT_EQ(g.PasajeroEntra(&aviso), 0);
  TMensajePasajeroSalido sale{&dos, 1, 0, q->iAsiento, 0, -1, {0, 0, 0}, 0};
  g.PasajeroSale(&sale);
  EXPECT_TRUE(g.NadieEnTransito());
  // The cabin has taken the unit off its list already; the manager frees the seat.
  EXPECT_FALSE(h.GetAsiento(q->iAsiento)->bUsado) << "its seat is free";
  TPasajeroHabitaculo* p = Sienta(uno);
  ASSERT_NE(p, nullptr);
  TMensajePasajeroEntrado avisoUno{p, FST_ANDANDO, 0};
  ASSERT_EQ(g.PasajeroEntra(&avisoUno), 0);
  uno.SetVisible(false);
  TMensajePasajeroSalido ya{&uno, 0, 0, p->iAsiento, 0, -1, {0, 0, 0}, 0};
  g.PasajeroSale(&ya);
  EXPECT_TRUE(uno.m_bVisible);
  EXPECT_FALSE(h.GetAsiento(p->iAsiento)->bUsado);
}

// The painted seat plays its inside sequence on its occupant from the start; seated again as a
// load seats him (his animator restored, already playing it), he plays on from his frame; seated
// while playing another sequence, the seat's starts again.
TEST_F(Pasajeros, TheSeatsSequencePlaysOnFromItsFrameWhenTheOccupantIsSeatedAgain) {
  test_ani::EntornoAni ani;
  ani.Escribe("SENTADO.ANI", "",
              "[ .SEC QUIETO_DE_PIE .USAR Parado .CICLICA 1 ] [ .SEC DURMIENDO_CAMA .USAR Parado .CICLICA 1 ]");
  auto* a = new AnimadorHumano();
  ASSERT_EQ(a->InitAni(0, "SENTADO.ANI", 5, 20, false), 0);
  uno.m_pAnimador = a;  // the unit owns it
  TPasajeroHabitaculo* p = Sienta(uno);
  ASSERT_NE(p, nullptr);
  p->pAsiento->iAnimDentro = SEC_DURMIENDO_CAMA;
  TMensajePasajeroEntrado aviso{p, FST_ANDANDO, 0};
  ASSERT_EQ(g.PasajeroEntra(&aviso), 0);
  EXPECT_EQ(a->GetSecuencia(), SEC_DURMIENDO_CAMA);
  EXPECT_EQ(a->GetFrame(), 0.0f);
  a->SetFrame(9.0f);
  ASSERT_EQ(g.PasajeroEntra(&aviso), 0);
  EXPECT_EQ(a->GetSecuencia(), SEC_DURMIENDO_CAMA);
  EXPECT_EQ(a->GetFrame(), 9.0f) << "seated again, on from his frame";
  a->PonSecuencia(SEC_QUIETO_DE_PIE, false, false, 0, false, -1.0f, true);
  a->SetFrame(5.0f);
  ASSERT_EQ(g.PasajeroEntra(&aviso), 0);
  EXPECT_EQ(a->GetSecuencia(), SEC_DURMIENDO_CAMA);
  EXPECT_EQ(a->GetFrame(), 0.0f) << "from another sequence, the seat's from its start";
}

}  // namespace

}  // namespace VELTA_UNICO
