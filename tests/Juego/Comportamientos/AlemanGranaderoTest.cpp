// German grenadiers: the throw at a group in the open (walk to a place or throw at once, the
// grenade queued when the throwing sequence ends, the grenade count) and the throw into a window.
// Each case runs on the scripted path tool and motor of the heard-reaction tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlemanOidoPrueba.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"

namespace {

// A grenadier against a group in the open: the world's grenade queue receives its grenades.
struct AlemanGranadero : AlemanOido {
  void SetUp() override {
    AlemanOido::SetUp();
    cola.Init();
    publicado.mundo.m_pLanzadorGranadas = &cola;
    grupo.SetToken("GRUPO");
    grupo.m_Pos = {{100, 180, 0}, &sector};
    mundo.bichos.push_back(&grupo);
  }
  void TearDown() override {
    publicado.mundo.m_pLanzadorGranadas = nullptr;
    cola.Libera();
    AlemanOido::TearDown();
  }
  void Granadero(int32_t iGranadas) {
    EnPuesto(("[ .NUM_GRANADAS " + std::to_string(iGranadas) + " ]").c_str());
    const_cast<TConfigAleman&>(aleman->Config()).tiempos.fDistanciaLanzamientoGrupo = 150.0f;
    // Without a weapon of its own the soldier is not marked at binding.
    bicho.m_uFlagsBicho |= FL_GRANADERO_ALEMAN;
  }
  // The perception's head is a new sighting of the group; the soldier takes it or not.
  void VeGrupo() {
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = EV_VEB_GRUPO_ALIADOS;
    ev.m_Target.SetBicho(&grupo);
    ev.m_Pos = grupo.m_Pos;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
  }
  size_t Granadas() const { return size_t(cola.Granadas().Num()); }

  mundo_prueba::MundoPublicado publicado;
  CGranadasPendientes cola;
  CBicho grupo;
};

// Seeing a group it throws at once: the throw ends, a grenade of value 100.0 with fuse 10 lies at
// the group; with one grenade the soldier returns to its base state a grenadier no more; with two
// it waits 15 ticks and walks on.
TEST_F(AlemanGranadero, AGroupSeenGetsAGrenadeUntilNoneAreLeft) {
  for (int32_t iGranadas : {1, 2}) {
    SCOPED_TRACE(iGranadas);
    Granadero(iGranadas);
    VeGrupo();
    bicho.m_uFlagsCursor = 0;  // the post's bits stay on entering; the state's own row is checked
    ASSERT_TRUE(aleman->ReaccionaAEvento(false));
    ASSERT_EQ(Estados().eIndep, STI_GRANADERO_ATACA_GRUPO);
    EXPECT_EQ(Estados().eSubIndep, SSTI_GAG_LANZANDO);
    EXPECT_EQ(bicho.m_uFlagsCursor & 0xEu, 0x6u) << "shootable and stabbable only";
    Tick();  // a sequence without frames ends at once
    ASSERT_EQ(Granadas(), 1u);
    const TGranadaPendiente* g = cola.Granadas().Primero()->m_Elemento;
    EXPECT_EQ(g->Pos.vPos.y, 180.0f);
    EXPECT_EQ(g->iEspoleta, 10);
    EXPECT_EQ(g->fValor, 100.0f);
    EXPECT_EQ(g->pLanzador, &bicho);
    EXPECT_EQ(aleman->Config().iNumGranadas, iGranadas - 1);
    if (iGranadas == 1) {
      EXPECT_TRUE(EnBase());
      EXPECT_FALSE(bicho.m_uFlagsBicho & FL_GRANADERO_ALEMAN);
    } else {
      EXPECT_EQ(Estados().eSubIndep, SSTI_GAG_ESPERA_TRAS_LANZAR);
      EXPECT_EQ(Hasta([&] { return Estados().eSubIndep != SSTI_GAG_ESPERA_TRAS_LANZAR; }), 15);
      EXPECT_EQ(Estados().eSubIndep, SSTI_GAG_YENDO) << "no new sighting: it walks on";
      EXPECT_TRUE(bicho.m_uFlagsBicho & FL_GRANADERO_ALEMAN);
    }
    cola.Libera();
    cola.Init();
  }
}

// Sent to a place it walks there; a group within the throwing distance on the way is attacked, one
// farther is not; reaching the place it looks round 100 ticks and goes back.
TEST_F(AlemanGranadero, SentToAPlaceItThrowsAtAGroupWithinReach) {
  for (float fY : {180.0f, 400.0f}) {
    SCOPED_TRACE(fY);
    Granadero(2);
    grupo.m_Pos.vPos.y = fY;
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = EV_GRANADA_A_GRUPO;
    ev.m_Pos = {{100, 500, 0}, &sector};
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
    ASSERT_TRUE(aleman->ReaccionaAEvento(false));
    ASSERT_EQ(Estados().eSubIndep, SSTI_GAG_YENDO);
    ASSERT_FALSE(pt->pedidos.empty());
    EXPECT_EQ(pt->pedidos.back().y, 500.0f);
    VeGrupo();
    Tick();
    if (fY == 180.0f) {
      EXPECT_EQ(Estados().eSubIndep, SSTI_GAG_LANZANDO);
      continue;
    }
    EXPECT_EQ(Estados().eSubIndep, SSTI_GAG_YENDO) << "too far to throw";
    AcabaPaseo(false);
    EXPECT_EQ(Estados().eSubIndep, SSTI_GAG_MIRANDO_ALREDEDOR);
    EXPECT_EQ(Hasta([&] { return EnBase(); }), 100);
    EXPECT_EQ(Granadas(), 0u);
  }
}

// Saved while throwing and while waiting, the record keeps the target, the place and the counter.
TEST_F(AlemanGranadero, ASaveWhileThrowingGoesOnAlike) {
  Granadero(3);
  VeGrupo();
  ASSERT_TRUE(aleman->ReaccionaAEvento(false));
  for (int32_t eSub : {SSTI_GAG_LANZANDO, SSTI_GAG_ESPERA_TRAS_LANZAR}) {
    SCOPED_TRACE(eSub);
    if (eSub == SSTI_GAG_ESPERA_TRAS_LANZAR) Tick(), Tick();
    ASSERT_EQ(Estados().eSubIndep, eSub);
    const std::vector<uint8_t> datos = Graba(*aleman);
    CAlemanScript cargado;
    StreamMemoria s;
    s.datos = datos;
    ASSERT_EQ(cargado.grabacarga(false, &s), 0);
    EXPECT_EQ(Graba(cargado), datos);
    EXPECT_EQ(cargado.Grupo().target.GetBicho(), &grupo);
    EXPECT_EQ(cargado.Grupo().iCuenta, aleman->Grupo().iCuenta);
    cargado.Desliga();
  }
}

// The throwing sequence follows the posture: crouched "LANZA_GRANADA_EN_TIERRA", else
// "LANZA_GRANADA"; its frame count is the throw's counter and the shout starts the throw.
TEST_F(AlemanGranadero, TheThrowingSequenceFollowsThePosture) {
  static std::vector<std::string> pedidas;
  const TServiciosComponentes anteriores = g_ServiciosComponentes;
  g_ServiciosComponentes.fnBuscaSecuencia = [](const char* sz, bool) {
    pedidas.emplace_back(sz);
    return std::string(sz) == "LANZA_GRANADA" ? 7 : 8;
  };
  struct Caso {
    TEstadoFisico eFisico;
    const char* szSecuencia;
    int32_t iSecuencia;
  };
  for (const Caso& c : {Caso{FST_ANDANDO, "LANZA_GRANADA", 7}, Caso{FST_AGACHADO, "LANZA_GRANADA_EN_TIERRA", 8}}) {
    SCOPED_TRACE(c.szSecuencia);
    Granadero(1);
    pedidas.clear();
    bicho.m_eEstadoFisico = c.eFisico;
    VeGrupo();
    ASSERT_TRUE(aleman->ReaccionaAEvento(false));
    EXPECT_EQ(pedidas, std::vector<std::string>{c.szSecuencia});
    EXPECT_EQ(aleman->Reproductor()->GetSecuencia(), c.iSecuencia);
  }
  bicho.m_eEstadoFisico = FST_ANDANDO;
  g_ServiciosComponentes = anteriores;
}

// A soldier with his weapon out holsters first and then throws at the group he saw; one sent to
// a place walks there once holstered.
TEST_F(AlemanGranadero, AfterHolsteringTheGrenadierTakesUpWhatHeWasGiven) {
  for (bool bSitio : {false, true}) {
    SCOPED_TRACE(bSitio ? "sent to a place" : "a group seen");
    Granadero(2);
    aleman->Disparador()->m_bDesenfundada = 1;
    if (bSitio) {
      CPercepcion& p = *aleman->Percepcion();
      EventoPercepcion ev;
      ev.m_iId = EV_GRANADA_A_GRUPO;
      ev.m_Pos = {{100, 500, 0}, &sector};
      p.m_aCola.assign(1, ev);
      p.m_bCabezaNueva = 1;
    } else {
      VeGrupo();
    }
    ASSERT_TRUE(aleman->ReaccionaAEvento(false));
    ASSERT_EQ(Estados().eGlobal, STG_ENFUNDAR);
    aleman->Disparador()->m_uEstado = GestorDisparador::ST_CUMP_ENFUNDA;
    aleman->Percepcion()->m_bCabezaNueva = 0;
    Tick();
    ASSERT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
    ASSERT_EQ(Estados().eIndep, STI_GRANADERO_ATACA_GRUPO);
    if (bSitio) {
      EXPECT_EQ(Estados().eSubIndep, SSTI_GAG_YENDO);
      EXPECT_EQ(aleman->Grupo().pos.vPos.y, 500.0f);
      EXPECT_TRUE(aleman->Grupo().target.EstaVacio());
    } else {
      EXPECT_EQ(Estados().eSubIndep, SSTI_GAG_LANZANDO);
      EXPECT_EQ(aleman->Grupo().target.GetBicho(), &grupo);
      Tick();
      EXPECT_EQ(Granadas(), 1u);
    }
  }
}

// While waiting after a throw, a new sighting makes him throw again at it; while throwing, a
// sighting of another unit goes to the reactions, which start the attack on that one.
TEST_F(AlemanGranadero, ANewSightingMeansAnotherThrow) {
  Granadero(3);
  VeGrupo();
  ASSERT_TRUE(aleman->ReaccionaAEvento(false));
  Tick();
  ASSERT_EQ(Estados().eSubIndep, SSTI_GAG_ESPERA_TRAS_LANZAR);
  grupo.m_Pos.vPos.y = 220.0f;
  VeGrupo();
  EXPECT_EQ(Hasta([&] { return Estados().eSubIndep != SSTI_GAG_ESPERA_TRAS_LANZAR; }), 15);
  EXPECT_EQ(Estados().eSubIndep, SSTI_GAG_LANZANDO) << "throw again";
  EXPECT_EQ(aleman->Grupo().pos.vPos.y, 220.0f);
  Tick();
  ASSERT_EQ(Granadas(), 2u);
  EXPECT_EQ(cola.Granadas().Ultimo()->m_Elemento->Pos.vPos.y, 220.0f);
  EXPECT_EQ(aleman->Config().iNumGranadas, 1);

  CBicho otro;
  otro.SetToken("OTRO");
  otro.m_Pos = {{140, 140, 0}, &sector};
  mundo.bichos.push_back(&otro);
  Granadero(3);
  VeGrupo();
  ASSERT_TRUE(aleman->ReaccionaAEvento(false));
  CPercepcion& p = *aleman->Percepcion();
  EventoPercepcion ev;
  ev.m_iId = EV_VEB_GRUPO_ALIADOS;
  ev.m_Target.SetBicho(&otro);
  ev.m_Pos = otro.m_Pos;
  p.m_aCola.assign(1, ev);
  p.m_bCabezaNueva = 1;
  Tick();
  EXPECT_EQ(Estados().eIndep, STI_GRANADERO_ATACA_GRUPO);
  EXPECT_EQ(aleman->Grupo().target.GetBicho(), &otro) << "the reactions took the other unit";
  mundo.bichos.pop_back();
}

}  // namespace
