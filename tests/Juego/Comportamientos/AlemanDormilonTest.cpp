// A German script soldier that sleeps in its bed: blind, hearing only; a sound wakes it, it gets
// up, walks to the sound with its sight on and looks round. And one that visits a list of points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Percepcion/PercepcionPrueba.h"
#include "AlemanOidoPrueba.h"
#include "Juego/Comportamientos/ReaccionesSenuelos.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"

namespace VELTA_UNICO {

namespace {

// A sleeper with a sight; "in bed" is the unit sitting in the bed unit from the start.
struct AlemanDormilon : AlemanOido {
  void SetUp() override {
    AlemanOido::SetUp();
    cama.SetToken("CAMA");
    mundo.bichos.push_back(&cama);
    vista.Init(nullptr, &bicho);
    bicho.m_pVista = &vista;
  }
  void TearDown() override {
    Para();
    bicho.m_pVista = nullptr;
    bicho.m_pHabitaculoDentro = nullptr;
    AlemanOido::TearDown();
  }
  void Duerme(bool bEnCama) {
    Para();
    bicho.m_pHabitaculoDentro = bEnCama ? &cama : nullptr;
    mundo_prueba::Documento doc("[ .SOY_UN_DORMILON 1 ]");
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    pt = g_pUltimaOido;
    for (int i = 0; i < 3; ++i) Tick();
  }
  // A new head event of the perception, left for the soldier's next tick.
  void Suena(int32_t iId, const TDescriptorPos& pos) {
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = iId;
    ev.m_Pos = pos;
    ev.m_Reaccion.uPalabra = uint32_t(iId);
    ev.m_Reaccion.Pos = pos;
    ev.m_Reaccion.pBicho = &emisor;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
  }
  int32_t Sub() const { return Estados().eSubIndep; }
  bool Durmiendo() const {
    return Estados().eGlobal == STG_INDEPENDIENTE && Estados().eIndep == STI_ALEMAN_DORMILON_DURMIENDO;
  }

  CBicho cama;
  percepcion_prueba::VistaFija vista;
};

TEST_F(AlemanDormilon, InHisBedHeSleepsBlindAndAShotWakesHimWithHisSightOn) {
  Duerme(true);
  ASSERT_TRUE(Durmiendo());
  EXPECT_EQ(Sub(), SSTI_ADD_DURMIENDO) << "already in bed: no walk";
  EXPECT_EQ(aleman->Dormilon().pCama, &cama);
  EXPECT_FALSE(vista.EstaActiva());
  // What he would see, or a sound that is not one of the waking ones, leaves him asleep; the
  // sighting waits in his perception.
  Suena(EV_VEB_ALIADO, alli);
  Tick();
  EXPECT_EQ(Sub(), SSTI_ADD_DURMIENDO);
  ASSERT_NE(aleman->Percepcion()->Cabeza(), nullptr);
  EXPECT_EQ(aleman->Percepcion()->Cabeza()->m_iId, EV_VEB_ALIADO);
  Suena(EV_OIR_DISPARO, alli);
  Tick();
  EXPECT_EQ(Sub(), SSTI_ADD_DESPERTANDO);
  EXPECT_EQ(aleman->Dormilon().posSonido.vPos.y, alli.vPos.y);
  EXPECT_FALSE(vista.EstaActiva()) << "still getting out of bed";
  bicho.m_pHabitaculoDentro = nullptr;  // out of the bed
  Tick();
  EXPECT_EQ(Sub(), SSTI_ADD_YENDO_ORIGEN_SONIDO);
  EXPECT_TRUE(vista.EstaActiva()) << "awake, sight on";
  // At the sound he looks round 100 ticks, then takes up his base state: back to his bed.
  aleman->Percepcion()->m_aCola.clear();
  AcabaPaseo(false);
  EXPECT_EQ(Sub(), SSTI_ADD_MIRANDO_ALREDEDOR);
  EXPECT_GT(Hasta([&] { return Sub() == SSTI_ADD_IR_A_LA_CAMA; }, 120), 90);
  EXPECT_TRUE(Durmiendo());
}

// A decoy wakes him as a sound does, and the walk to it becomes his decoy reaction, which notes
// where it was; back in bed, a decoy heard again within 5 of that spot, or any once he ignores
// decoys, leaves him asleep; one further off wakes him.
TEST_F(AlemanDormilon, ADecoyHeHasDismissedLeavesHimAsleep) {
  Duerme(true);
  Suena(EV_OIR_SENUELO, alli);
  Tick();
  ASSERT_EQ(Sub(), SSTI_ADD_DESPERTANDO) << "the first decoy wakes him";
  bicho.m_pHabitaculoDentro = nullptr;
  Tick();
  ASSERT_EQ(Sub(), SSTI_ADD_YENDO_ORIGEN_SONIDO);
  // The decoy, still his perception's current event, is taken by his reaction on the way: the
  // decoy reaction notes the spot.
  Suena(EV_OIR_SENUELO, alli);
  Tick();
  EXPECT_EQ(aleman->SenueloAtendido().iVeces, 1);
  EXPECT_EQ(aleman->SenueloAtendido().posUltimo.vPos.y, alli.vPos.y);
  struct Caso {
    const char* szCaso;
    TVector3 vDesvio;  // from the decoy spot he noted
    bool bIgnora;      // he ignores decoys
    bool bDespierta;
  };
  const Caso casos[] = {
      {"the same spot", {0, 0, 0}, false, false},
      {"5 away", {3, 4, 0}, false, false},
      {"just beyond 5", {3, 4.1f, 0}, false, true},
      {"far off, ignoring decoys", {200, 0, 0}, true, false},
  };
  auto& memoria = const_cast<TSenueloAtendido&>(aleman->SenueloAtendido());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szCaso);
    memoria.posUltimo = alli;
    memoria.bIgnorar = c.bIgnora ? 1 : 0;
    bicho.m_pHabitaculoDentro = &cama;
    aleman->Percepcion()->m_aCola.clear();
    aleman->EstadoPorDefecto();
    ASSERT_EQ(Sub(), SSTI_ADD_DURMIENDO);
    TDescriptorPos pos = alli;
    pos.vPos = {alli.vPos.x + c.vDesvio.x, alli.vPos.y + c.vDesvio.y, alli.vPos.z};
    Suena(EV_OIR_SENUELO, pos);
    Tick();
    Tick();
    EXPECT_EQ(Sub(), c.bDespierta ? SSTI_ADD_DESPERTANDO : SSTI_ADD_DURMIENDO);
    EXPECT_FALSE(vista.EstaActiva());
  }
}

TEST_F(AlemanDormilon, OutOfBedHeWalksToItFirstAndWakingThereTurnsTheSightOn) {
  Duerme(true);
  bicho.m_pHabitaculoDentro = nullptr;
  // A fresh soldier whose bed is known but who stands beside it walks there.
  aleman->Percepcion()->m_aCola.clear();
  aleman->EstadoPorDefecto();
  ASSERT_TRUE(Durmiendo());
  EXPECT_EQ(Sub(), SSTI_ADD_IR_A_LA_CAMA);
  EXPECT_TRUE(vista.EstaActiva());
  // The walk fails and the bed is not taken (no cabin use here): he lies down where he is, and a
  // noise wakes him outside any cabin, straight into the walk to it, sight on.
  AcabaPaseo(true);
  EXPECT_EQ(Sub(), SSTI_ADD_DURMIENDO);
  EXPECT_FALSE(vista.EstaActiva());
  Suena(EV_OIR_GOLPE, alli);
  Tick();
  EXPECT_EQ(Sub(), SSTI_ADD_YENDO_ORIGEN_SONIDO);
  EXPECT_TRUE(vista.EstaActiva());
}

TEST_F(AlemanDormilon, ASoldierWithoutABedIsAnOrdinarySoldier) {
  Duerme(false);
  EXPECT_FALSE(Durmiendo());
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
}

TEST_F(AlemanDormilon, TheSleepersFieldsRoundTrip) {
  Duerme(true);
  Suena(EV_OIR_DISPARO, alli);
  Tick();
  ASSERT_EQ(Sub(), SSTI_ADD_DESPERTANDO);
  const std::vector<uint8_t> d = Graba(*aleman);
  CAlemanScript cargado;
  RecargaAles(d, cargado);
  EXPECT_EQ(cargado.Dormilon().pCama, &cama);
  EXPECT_EQ(cargado.Dormilon().posSonido.vPos.y, alli.vPos.y);
  EXPECT_EQ(Graba(cargado), d);
  cargado.Desliga();
}

// Points visited in order, looking round at each; a point refused at once is dropped.
TEST_F(AlemanDormilon, TheVisitsWalkToEachPointAndLookRound) {
  EnPuesto();
  aleman->AnadePuntoVisita({{120, 100, 0}, &sector});
  aleman->AnadePuntoVisita({{140, 100, 0}, &sector});
  CAlemanScript::TParamReaccion param;
  ASSERT_TRUE(aleman->Reacciona(STI_ALEMAN_IR_PUNTOS, param));
  EXPECT_EQ(Sub(), SSTI_AIP_YENDO_A_PUNTO);
  AcabaPaseo(false);
  EXPECT_EQ(Sub(), SSTI_AIP_MIRANDO_ALREDEDOR);
  EXPECT_EQ(aleman->IrPuntos().lPuntos.size(), 1u);
  EXPECT_GT(Hasta([&] { return Sub() == SSTI_AIP_YENDO_A_PUNTO; }, 120), 90);
  AcabaPaseo(false);
  EXPECT_TRUE(aleman->IrPuntos().lPuntos.empty());
  EXPECT_GT(Hasta([&] { return EnBase(); }, 120), 90);
  // An empty list is no visit.
  EXPECT_FALSE(aleman->Reacciona(STI_ALEMAN_IR_PUNTOS, param));
  // A list whose every point is refused at once ends on entry, the list emptied.
  aleman->AnadePuntoVisita({{120, 100, 0}, &sector});
  aleman->AnadePuntoVisita({{140, 100, 0}, &sector});
  pt->rechaza = true;
  const size_t nPedidos = pt->pedidos.size();
  aleman->Reacciona(STI_ALEMAN_IR_PUNTOS, param);
  EXPECT_EQ(pt->pedidos.size(), nPedidos + 2) << "both points were asked for";
  EXPECT_TRUE(aleman->IrPuntos().lPuntos.empty());
  EXPECT_TRUE(EnBase());
}

}  // namespace

}  // namespace VELTA_UNICO
