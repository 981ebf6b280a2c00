// Two runs of 500 ticks of a world whose sector door, sliding door, portable ladder and hiding
// place move on a timetable of commands give the same world checksum every tick.
#include <gtest/gtest.h>

#include <vector>

#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporEscala.h"
#include "Juego/Comportamientos/ComporEscondite.h"
#include "Juego/Comportamientos/ComporPuertaCorrediza.h"
#include "Juego/Comportamientos/ComporPuertaSector.h"
#include "Juego/GestorVentanas/MensajesBicho.h"

namespace VELTA_UNICO {

namespace {

// Plays one scripted simulation and returns the checksum taken at the end of each of its 500
// ticks. The test builds two such objects one after the other and compares their lists entry by
// entry. Deriving from the fixture outside TEST_F means that Corre calls SetUp and TearDown
// itself, so each run has its own world. A tick sends at most one command, runs the four
// behaviours in a fixed order, applies the world's deferred changes and then takes the sum.
struct Ejecucion : fijos_prueba::Mundo {
  // The base class declares TestBody pure virtual, so an object made by hand needs this empty
  // body.
  void TestBody() override {}

  std::vector<uint64_t> Corre() {
    SetUp();
    std::vector<uint64_t> sumas;
    ComporPuertaSector puerta;
    ComporPuertaCorrediza corrediza;
    ComporEscala escala;
    ComporEscondite escondite;
    CBicho* p = Unidad("PUERTA", {402, 50, 0});
    CBicho* c = Unidad("CORREDIZA", {50, 50, 0});
    CBicho* e = Unidad("ESCALA", {150, 50, 60});
    CBicho* h = Unidad("ESCONDITE", {450, 50, 0});
    CBicho* actor = Unidad("ACTOR", {470, 50, 0});
    Prepara(puerta, p, ".ALTO 60 .BASE_P0 ( 402 40 0 ) .BASE_P1 ( 402 60 0 ) .DOBLE 1");
    Prepara(corrediza, c, ".PUNTO_A ( 20 50 0 ) .PUNTO_B ( 80 50 0 ) .VEL_REC 7 .PUNTO_ESCAPE ( 150 50 60 )");
    Prepara(escala, e, ".PORTATIL 1");
    Prepara(escondite, h, ".CUANTOS_CABEN 2");
    for (CBicho* b : {p, c, e, h, actor}) Mete(b);
    for (CComportamiento* b : std::initializer_list<CComportamiento*>{&puerta, &corrediza, &escala, &escondite})
      b->PostInit();
    CLadoSector* pBorde = S(1)->GetLadoHacia(S(0));
    pBorde->m_uFlags |= LADO_ESCALA_DESPLEGABLE;
    TReposicionEscala rep{pBorde, {100, 50, 60}};
    escala.RecibeMensaje(MSG_REPOSICIONAESCALA, reinterpret_cast<intptr_t>(&rep));
    const intptr_t iActor = reinterpret_cast<intptr_t>(static_cast<IBicho*>(actor));
    for (int t = 0; t < 500; ++t) {
      // The timetable repeats ten times: the sector door opens at ticks 3, 53, 103 and so on.
      switch (t % 50) {
        case 3: puerta.RecibeMensaje(MSG_ABRE_PUERTASECTOR, 0); break;
        case 9: corrediza.RecibeMensaje(MSG_ENCIENDETE, 0); break;
        case 20: puerta.RecibeMensaje(MSG_CIERRA_PUERTASECTOR, 0); break;
        case 21: escala.RecibeMensaje(MSG_DESENROLLATE, iActor); break;
        case 24: corrediza.RecibeMensaje(MSG_APAGATE, 0); break;
        case 30: escondite.Mete(actor); break;
        case 35: escala.RecibeMensaje(MSG_ENROLLATE, iActor); break;
        // The angle grows with the tick, 40000 at tick 40 and 90000 at tick 90, so successive
        // cycles differ.
        case 40: escondite.Saca(actor, {{470, 50, 0}, S(4)}, uint32_t(t) * 1000u); break;
        default: break;
      }
      for (CComportamiento* b : std::initializer_list<CComportamiento*>{&puerta, &corrediza, &escala, &escondite})
        b->Run();
      w.AplicaCambiosSectorPuerta();
      w.AplicaListasDiferidas();
      sumas.push_back(mundo_prueba::SumaMundo(w));
    }
    // The units still point at the behaviours, which are locals of Corre, so they are unhooked
    // before it returns.
    TearDown();
    return sumas;
  }
};

TEST(FijosDeterminismo, TwoRunsOfFiveHundredTicksGiveTheSameChecksums) {
  std::vector<uint64_t> a, b;
  {
    // The inner scope destroys the first world before the second one is published in the same
    // global.
    Ejecucion e;
    a = e.Corre();
  }
  {
    Ejecucion e;
    b = e.Corre();
  }
  ASSERT_EQ(a.size(), 500u);
  for (size_t t = 0; t < a.size(); ++t) ASSERT_EQ(a[t], b[t]) << "tick " << t;
  // The fixtures did move: the checksum is not constant.
  EXPECT_NE(a.front(), a[30]);
}

}  // namespace

}  // namespace VELTA_UNICO
