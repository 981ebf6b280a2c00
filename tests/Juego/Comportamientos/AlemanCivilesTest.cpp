// A German script soldier and the civilians he talks to: a child telling where an enemy is, a
// child seen wandering about, the missionary. Each is sent to its confinement point in the end,
// also when another reaction breaks in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Percepcion/PercepcionPrueba.h"
#include "AlemanSueloPrueba.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/MensajesBicho.h"

namespace VELTA_UNICO {

namespace {

// The soldier at (100, 100) faces north; a civilian ahead at (100, 160) or beside him at (160, 100).
struct AlemanCiviles : AlemanEnSuelo {
  void SetUp() override {
    AlemanEnSuelo::SetUp();
    civil.m_pVolColision = &cuerpo;  // reached side by side
    bicho.m_fRadioExtraManejo = 30.0f;
    civil.SetToken("CIVIL");
    civil.m_Pos = {{100, 160, 0}, suelo};
    civil.m_pComportamiento = &buzon;
    enemigo.SetToken("ENEMIGO");
    enemigo.m_Pos = {{300, 300, 0}, suelo};
    mundo.bichos.push_back(&civil);
    mundo.bichos.push_back(&enemigo);
  }
  void TearDown() override {
    Para();
    civil.m_pComportamiento = nullptr;
    civil.m_pVolColision = nullptr;
    AlemanEnSuelo::TearDown();
  }
  void Soldado(const std::string& datos = "[ ]") { EnSuelo(datos); }
  bool Reacciona(int32_t eSti) {
    CAlemanScript::TParamReaccion param;
    param.pBicho = &civil;
    return aleman->Reacciona(eSti, param);
  }
  // The child tells of the enemy.
  bool Chivatazo() {
    EventoPercepcion ev;
    ev.m_iId = EV_VEB_CHIVATAZO;
    ev.m_Target.SetBicho(&enemigo);
    ev.m_pAsociado = &civil;
    CAlemanScript::TParamReaccion param;
    param.pBicho = &enemigo;
    param.pTarget = &ev.m_Target;
    param.pEvento = &ev;
    return aleman->Reacciona(STI_ATENDIENDO_NINO, param);
  }
  std::vector<int32_t> Mensajes() const {
    std::vector<int32_t> v;
    for (const auto& m : buzon.mensajes) v.push_back(m.first);
    return v;
  }
  // The walk under way reaches the point it asked for, or fails.
  void Llega(bool bFalla) {
    if (!bFalla && !pt->pedidos.empty()) bicho.m_Pos.vPos = pt->pedidos.back();
    AcabaPaseo(bFalla);
  }
  int32_t Sub() const { return Estados().eSubIndep; }
  bool En(int32_t eSti) const { return Estados().eGlobal == STG_INDEPENDIENTE && Estados().eIndep == eSti; }

  CBicho civil, enemigo;
  percepcion_prueba::ComporRespondon buzon;
};

using Lista = std::vector<int32_t>;

// A child ahead is heard 15 ticks at once; one beside him is turned to first. Then the child is
// sent away and the enemy it told of is gone after.
TEST_F(AlemanCiviles, ATellingChildIsHeardThenSentAwayAndTheEnemyGoneAfter) {
  for (const bool bDelante : {true, false}) {
    civil.m_Pos.vPos = bDelante ? TVector3{100, 160, 0} : TVector3{160, 100, 0};
    buzon.mensajes.clear();
    Soldado();
    ASSERT_TRUE(Chivatazo());
    ASSERT_TRUE(En(STI_ATENDIENDO_NINO));
    if (bDelante) {
      ASSERT_EQ(Sub(), SSTI_ANI_ESCUCHANDO_CHIVATAZO_DE_NINO) << "no turn";
      EXPECT_EQ(Hasta([&] { return !En(STI_ATENDIENDO_NINO); }, 30), 16) << "15 ticks of listening";
    } else {
      EXPECT_EQ(Sub(), SSTI_ANI_ENCARANDO);
      EXPECT_FALSE(motor.apartable) << "not pushed aside while turning";
      Hasta([&] { return !En(STI_ATENDIENDO_NINO); }, 40);
    }
    EXPECT_TRUE(En(STI_DISPARANDO));
    EXPECT_EQ(Mensajes(), Lista{MSG_VE_A_PUNTO_DE_CONFINAMIENTO});
    EXPECT_TRUE(aleman->Civiles().bNinoAvisado);
  }
}

// A child seen is told to stand still, walked up to and scolded where the walk ended (reached or
// not), and sent to its confinement point.
TEST_F(AlemanCiviles, AChildSeenIsScoldedWhereTheWalkEndsAndSentAway) {
  for (const bool bFalla : {false, true}) {
    buzon.mensajes.clear();
    Soldado();
    ASSERT_TRUE(Reacciona(STI_ATENDIENDO_NINO_VISTO));
    EXPECT_EQ(Sub(), SSTI_ANV_YENDO_HASTA_NINO);
    Llega(bFalla);
    // The talk (no animation here) ends at once.
    Hasta([&] { return EnBase(); }, 5);
    EXPECT_TRUE(EnBase());
    EXPECT_EQ(Mensajes(), (Lista{MSG_ESTATE_QUIETO, MSG_TE_ESTOY_REGANANDO, MSG_VE_A_PUNTO_DE_CONFINAMIENTO}))
        << (bFalla ? "walk failed" : "walk done");
  }
}

// Another reaction breaking into the walk to the child still sends the child away, once.
TEST_F(AlemanCiviles, AReactionBreakingInStillSendsTheChildAway) {
  Soldado();
  ASSERT_TRUE(Reacciona(STI_ATENDIENDO_NINO_VISTO));
  ASSERT_EQ(Sub(), SSTI_ANV_YENDO_HASTA_NINO);
  CAlemanScript::TParamReaccion param;
  param.pBicho = &enemigo;
  ASSERT_TRUE(aleman->Reacciona(STI_DISPARANDO, param));
  EXPECT_EQ(Mensajes(), (Lista{MSG_ESTATE_QUIETO, MSG_VE_A_PUNTO_DE_CONFINAMIENTO}));
}

// The missionary: told to stand still and look; a soldier at his post talks to him from where he
// stands when he is within 300; one who may leave walks up to him, and a walk that fails sends him
// away without a talk.
TEST_F(AlemanCiviles, TheMissionaryIsTalkedToFromThePostOrWalkedUpTo) {
  const struct {
    const char* szDatos;
    TVector3 pos;
    bool bFalla;
    bool bAnda;
    Lista esperados;
  } kCasos[] = {
      {"[ .QUEDARSE_EN_EL_SITIO 1 ]", {100, 250, 0}, false, false,
       {MSG_ESTATE_QUIETO_Y_MIRAME, MSG_TE_ESTOY_REGANANDO, MSG_VE_A_PUNTO_DE_CONFINAMIENTO}},
      {"[ ]", {100, 250, 0}, true, true, {MSG_ESTATE_QUIETO_Y_MIRAME, MSG_VE_A_PUNTO_DE_CONFINAMIENTO}},
  };
  for (const auto& k : kCasos) {
    SCOPED_TRACE(k.szDatos);
    civil.m_Pos.vPos = k.pos;
    buzon.mensajes.clear();
    Soldado(k.szDatos);
    const size_t nPedidos = pt->pedidos.size();
    ASSERT_TRUE(Reacciona(STI_ATENDIENDO_MISIONERO));
    EXPECT_EQ(aleman->Civiles().bAcercandose != 0, k.bAnda);
    EXPECT_EQ(pt->pedidos.size() > nPedidos, k.bAnda);
    if (k.bAnda) pt->estados.push_back(k.bFalla ? PathTool::FALLADO : PathTool::CUMPLIDO);
    Hasta([&] { return EnBase(); }, 20);
    EXPECT_TRUE(EnBase());
    EXPECT_EQ(Mensajes(), k.esperados);
    EXPECT_EQ(buzon.mensajes[0].second, reinterpret_cast<intptr_t>(&bicho)) << "look at me";
  }
}

// A soldier who may leave walks up to the missionary, turns to him once he reaches him and talks;
// one who has him at hand and faces him talks at once, without a walk. Neither sends him away
// before the talk.
TEST_F(AlemanCiviles, TheMissionaryReachedOrAtHandIsTurnedToAndTalkedTo) {
  const struct {
    const char* szCaso;
    TVector3 pos;
    bool bAnda;
    int32_t eSubTrasEntrar;
  } kCasos[] = {
      {"walked up to", {100, 250, 0}, true, SSTI_ATM_YENDO_HASTA_MISIONERO},
      {"at hand ahead", {100, 125, 0}, false, SSTI_ATM_ECHANDO_CHARLA},
  };
  // He sees the missionary: the turn to him holds.
  percepcion_prueba::VistaFija vista;
  vista.Init(nullptr, &bicho);
  bicho.m_pVista = &vista;
  for (const auto& k : kCasos) {
    SCOPED_TRACE(k.szCaso);
    civil.m_Pos.vPos = k.pos;
    vista.Olvida();
    vista.Ve(&civil);
    buzon.mensajes.clear();
    Soldado();
    pt->llevaAlPunto = true;
    const size_t nPedidos = pt->pedidos.size();
    ASSERT_TRUE(Reacciona(STI_ATENDIENDO_MISIONERO));
    EXPECT_EQ(Sub(), k.eSubTrasEntrar);
    EXPECT_EQ(aleman->Civiles().bAcercandose != 0, k.bAnda);
    EXPECT_EQ(pt->pedidos.size() > nPedidos, k.bAnda);
    if (k.bAnda) pt->estados.push_back(PathTool::CUMPLIDO);
    bool bCharla = Sub() == SSTI_ATM_ECHANDO_CHARLA;
    Hasta([&] {
      bCharla |= En(STI_ATENDIENDO_MISIONERO) && Sub() == SSTI_ATM_ECHANDO_CHARLA;
      return EnBase();
    }, 40);
    EXPECT_TRUE(EnBase());
    EXPECT_TRUE(bCharla) << "the talk";
    EXPECT_EQ(Mensajes(), (Lista{MSG_ESTATE_QUIETO_Y_MIRAME, MSG_TE_ESTOY_REGANANDO, MSG_VE_A_PUNTO_DE_CONFINAMIENTO}));
    EXPECT_TRUE(aleman->Civiles().bMisioneroAvisado);
  }
  Para();
  bicho.m_pVista = nullptr;
}

// The civilians' record goes with the soldier's: saved mid-talk it loads and saves back alike.
TEST_F(AlemanCiviles, TheCiviliansRecordRoundTrips) {
  civil.m_Pos.vPos = {160, 100, 0};
  Soldado();
  ASSERT_TRUE(Chivatazo());
  ASSERT_EQ(Sub(), SSTI_ANI_ENCARANDO);
  const std::vector<uint8_t> d = Graba(*aleman);
  CAlemanScript cargado;
  RecargaAles(d, cargado);
  EXPECT_EQ(cargado.Civiles().pChivato, &civil);
  EXPECT_EQ(cargado.Civiles().chivatazo.pBicho, &enemigo);
  EXPECT_EQ(Graba(cargado), d);
  cargado.Desliga();
}

}  // namespace

}  // namespace VELTA_UNICO
