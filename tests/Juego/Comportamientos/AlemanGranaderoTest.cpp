// German grenadiers: the throw at a group in the open (walk to a place or throw at once, the
// grenade queued when the throwing sequence ends, the grenade count) and the throw into a window.
// Each case runs on the scripted path tool and motor of the heard-reaction tests.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "AlemanOidoPrueba.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"

namespace VELTA_UNICO {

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

// A unit that keeps the messages it receives.
struct BichoOyente : CBicho {
  std::vector<int32_t> mensajes;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t) override { return mensajes.push_back(iMensaje), 0; }
};

// A window seen from outside (FUERA, 80 ahead of the soldier) and its sister inside (DENTRO, 10
// beyond it), where a grenade thrown in lands; a second pair far off, and an enemy inside.
struct AlemanGranaderoVentana : AlemanGranadero {
  void SetUp() override {
    AlemanGranadero::SetUp();
    Pareja(fuera, infoFuera, "FUERA", 180.0f, dentro, infoDentro, "DENTRO", 190.0f);
    Pareja(lejos, infoLejos, "LEJOS", 400.0f, lejosDentro, infoLejosDentro, "LEJOS_DENTRO", 410.0f);
    enemigo.SetToken("ENEMIGO");
    enemigo.m_Pos = {{100, 200, 0}, &sector};
    mundo.bichos.push_back(&enemigo);
  }
  void TearDown() override {
    publicado.mundo.m_lBichos.m_Lista.Vacia();
    AlemanGranadero::TearDown();
  }
  void Pareja(BichoOyente& a, TInfoVentana& ia, const char* sza, float ya, BichoOyente& b, TInfoVentana& ib,
              const char* szb, float yb) {
    for (auto [p, i, sz, y, h] : {std::tuple{&a, &ia, sza, ya, &b}, std::tuple{&b, &ib, szb, yb, &a}}) {
      p->SetToken(sz);
      p->m_Pos = {{100, y, 0}, &sector};
      p->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
      p->m_pInfoEspecial = i;
      i->m_pHermana = h;
      publicado.mundo.m_lBichos.m_Lista.Anade(p);
      mundo.bichos.push_back(p);
    }
  }
  void Granadero(int32_t iGranadas) {
    AlemanGranadero::Granadero(iGranadas);
    const_cast<TConfigAleman&>(aleman->Config()).tiempos.fDistanciaLanzamientoVentana = 150.0f;
    bicho.m_Pos.pSector = &sector;
    for (BichoOyente* p : {&fuera, &dentro, &lejos, &lejosDentro}) p->mensajes.clear();
  }
  void Evento(int32_t iId, CBicho* pBicho, const TDescriptorPos& pos) {
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = iId;
    if (pBicho) ev.m_Target.SetBicho(pBicho);
    ev.m_Pos = pos;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
  }
  BichoOyente fuera, dentro, lejos, lejosDentro;
  TInfoVentana infoFuera, infoDentro, infoLejos, infoLejosDentro;
  CBicho enemigo;
};

// A window seen is attacked at once: the grenade (200.0, fuse 10) goes in to the sister's place,
// the window inside is released; a unit that is no window gets no grenade, though the throw
// counts. With the last grenade the soldier goes back, and the exit takes his mark off.
TEST_F(AlemanGranaderoVentana, AWindowSeenGetsItsGrenadeInside) {
  struct Caso {
    const char* szQue;
    CBicho* pVisto;
    int32_t iGranadas;
    bool bGranada;
  };
  const Caso casos[] = {
      {"a window, grenades left", &fuera, 2, true},
      {"a window, the last grenade", &fuera, 1, true},
      {"no window", &enemigo, 2, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    Granadero(c.iGranadas);
    Evento(EV_VEB_VENTANA_GRANADERO, c.pVisto, c.pVisto->m_Pos);
    bicho.m_uFlagsCursor = 0;
    ASSERT_TRUE(aleman->ReaccionaAEvento(false));
    ASSERT_EQ(Estados().eIndep, STI_GRANADERO_ATACA_ENEMIGO_VENTANA);
    EXPECT_EQ(Estados().eSubIndep, SSTI_GAV_LANZANDO);
    EXPECT_EQ(bicho.m_uFlagsCursor & 0xEu, 0x6u) << "shootable and stabbable only";
    Tick();
    ASSERT_EQ(Granadas(), c.bGranada ? 1u : 0u);
    if (c.bGranada) {
      const TGranadaPendiente* g = cola.Granadas().Primero()->m_Elemento;
      EXPECT_EQ(g->Pos.vPos.y, 190.0f) << "inside";
      EXPECT_EQ(g->iEspoleta, 10);
      EXPECT_EQ(g->fValor, 200.0f);
      EXPECT_EQ(g->pLanzador, &bicho);
      EXPECT_EQ(dentro.mensajes, std::vector<int32_t>{MSG_VENTANA_DEJAS_DE_SER_INTERESANTE_PARA_GRANADERO});
      EXPECT_TRUE(lejos.mensajes.empty() && lejosDentro.mensajes.empty()) << "too far";
    }
    EXPECT_EQ(aleman->Config().iNumGranadas, c.iGranadas - 1);
    if (c.iGranadas == 1) {
      EXPECT_TRUE(EnBase());
      EXPECT_FALSE(bicho.m_uFlagsBicho & FL_GRANADERO_ALEMAN) << "cleared by the exit";
    } else {
      EXPECT_EQ(Estados().eSubIndep, SSTI_GAV_ESPERA_TRAS_LANZAR);
      EXPECT_TRUE(bicho.m_uFlagsBicho & FL_GRANADERO_ALEMAN);
    }
    cola.Libera();
    cola.Init();
  }
}

// After a throw: a new window sighting within the 40-tick wait throws again; an enemy seen looking
// through the same window does too; with none the soldier finishes the job: it sets off for the
// window's inside, or for the nearest window still marked for grenadiers.
TEST_F(AlemanGranaderoVentana, AfterAThrowItThrowsAgainOrFinishesTheJob) {
  enum { NADA, VENTANA, ENEMIGO_MIRANDO, MARCADA };
  struct Caso {
    const char* szQue;
    int32_t eQue;
    int32_t eSub;
    float fDestinoY;
  };
  const Caso casos[] = {
      {"a window seen again", VENTANA, SSTI_GAV_LANZANDO, 0.0f},
      {"an enemy looks through it", ENEMIGO_MIRANDO, SSTI_GAV_LANZANDO, 0.0f},
      {"nothing: to its inside", NADA, SSTI_GAV_YENDO, 190.0f},
      {"nothing: to the marked one", MARCADA, SSTI_GAV_YENDO, 410.0f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    Granadero(3);
    lejosDentro.m_uFlagsVisibilidad[1] = c.eQue == MARCADA ? FV2_INTERESANTE_GRANADERO : 0u;
    Evento(EV_VEB_VENTANA_GRANADERO, &fuera, fuera.m_Pos);
    ASSERT_TRUE(aleman->ReaccionaAEvento(false));
    Tick();
    ASSERT_EQ(Estados().eSubIndep, SSTI_GAV_ESPERA_TRAS_LANZAR);
    enemigo.m_pVentanaMirada = &dentro;
    if (c.eQue == VENTANA) Evento(EV_VEB_VENTANA_GRANADERO, &fuera, fuera.m_Pos);
    if (c.eQue == ENEMIGO_MIRANDO) Evento(EV_VED_ALIADO, &enemigo, enemigo.m_Pos);
    EXPECT_EQ(Hasta([&] { return Estados().eSubIndep != SSTI_GAV_ESPERA_TRAS_LANZAR; }), 40);
    EXPECT_EQ(Estados().eSubIndep, c.eSub);
    if (c.eSub == SSTI_GAV_YENDO) {
      EXPECT_TRUE(aleman->Ventana().target.EstaVacio());
      ASSERT_FALSE(pt->pedidos.empty());
      EXPECT_EQ(pt->pedidos.back().y, c.fDestinoY);
    }
    enemigo.m_pVentanaMirada = nullptr;
    cola.Libera();
    cola.Init();
  }
}

// Sent to a place, the grenadier walks there; an enemy seen looking through a window, within the
// throwing distance, has the grenade thrown in at him; one farther off does not; a walk that ends
// without a target turns into a look round of 100 ticks.
TEST_F(AlemanGranaderoVentana, SentToAPlaceItThrowsAtAnEnemyAtAWindowWithinReach) {
  for (bool bCerca : {true, false}) {
    SCOPED_TRACE(bCerca ? "within reach" : "too far");
    Granadero(2);
    const TDescriptorPos destino = {{300, 100, 0}, &sector};
    Evento(EV_GRANADA_A_VENTANA, nullptr, destino);
    ASSERT_TRUE(aleman->ReaccionaAEvento(false));
    ASSERT_EQ(Estados().eIndep, STI_GRANADERO_ATACA_ENEMIGO_VENTANA);
    ASSERT_EQ(Estados().eSubIndep, SSTI_GAV_YENDO);
    ASSERT_FALSE(pt->pedidos.empty());
    EXPECT_EQ(pt->pedidos.back().x, 300.0f);
    BichoOyente& mirada = bCerca ? dentro : lejosDentro;
    enemigo.m_pVentanaMirada = &mirada;
    Evento(EV_VED_ALIADO, &enemigo, enemigo.m_Pos);
    Tick();
    enemigo.m_pVentanaMirada = nullptr;
    if (bCerca) {
      ASSERT_EQ(Estados().eSubIndep, SSTI_GAV_LANZANDO);
      EXPECT_EQ(aleman->Ventana().target.GetBicho(), &fuera);
      Tick();
      ASSERT_EQ(Granadas(), 1u);
      EXPECT_EQ(cola.Granadas().Primero()->m_Elemento->Pos.vPos.y, 190.0f);
      cola.Libera();
      cola.Init();
      continue;
    }
    EXPECT_EQ(Estados().eSubIndep, SSTI_GAV_YENDO);
    AcabaPaseo(false);
    EXPECT_EQ(Estados().eSubIndep, SSTI_GAV_MIRANDO_ALREDEDOR);
    EXPECT_EQ(Hasta([&] { return EnBase(); }), 100);
    EXPECT_EQ(Granadas(), 0u);
  }
}

// Saved while throwing at a window and while waiting after it, the record keeps the target and the
// counter, and loads back byte for byte.
TEST_F(AlemanGranaderoVentana, ASaveWhileAttackingAWindowGoesOnAlike) {
  Granadero(3);
  Evento(EV_VEB_VENTANA_GRANADERO, &fuera, fuera.m_Pos);
  ASSERT_TRUE(aleman->ReaccionaAEvento(false));
  for (int32_t eSub : {SSTI_GAV_LANZANDO, SSTI_GAV_ESPERA_TRAS_LANZAR}) {
    SCOPED_TRACE(eSub);
    if (eSub == SSTI_GAV_ESPERA_TRAS_LANZAR) Tick(), Tick();
    ASSERT_EQ(Estados().eSubIndep, eSub);
    const std::vector<uint8_t> datos = Graba(*aleman);
    CAlemanScript cargado;
    StreamMemoria s;
    s.datos = datos;
    ASSERT_EQ(cargado.grabacarga(false, &s), 0);
    EXPECT_EQ(Graba(cargado), datos);
    EXPECT_EQ(cargado.Ventana().target.GetBicho(), &fuera);
    EXPECT_EQ(cargado.Ventana().iCuenta, aleman->Ventana().iCuenta);
    cargado.Desliga();
  }
}

// Which grenadier reaction each event starts, by whether the soldier is a grenadier with grenades
// left and whether his shooter is busy: a sighting throws at once, a request walks there first.
TEST_F(AlemanGranaderoVentana, EachGrenadierEventEntersItsReaction) {
  struct Caso {
    int32_t iId;
    bool bGranadero;
    int32_t iGranadas;
    bool bOcupado;
    int32_t eSti, eSub;  // STI_NULO: none taken
  };
  const Caso casos[] = {
      {EV_VEB_GRUPO_ALIADOS, true, 2, false, STI_GRANADERO_ATACA_GRUPO, SSTI_GAG_LANZANDO},
      {EV_VEB_GRUPO_ALIADOS, false, 2, false, STI_NULO, 0},
      {EV_VEB_GRUPO_ALIADOS, true, 0, false, STI_NULO, 0},
      {EV_VEB_GRUPO_ALIADOS, true, 2, true, STI_NULO, 0},
      {EV_GRANADA_A_GRUPO, true, 2, false, STI_GRANADERO_ATACA_GRUPO, SSTI_GAG_YENDO},
      {EV_VEB_VENTANA_GRANADERO, true, 2, false, STI_GRANADERO_ATACA_ENEMIGO_VENTANA, SSTI_GAV_LANZANDO},
      {EV_VEB_VENTANA_GRANADERO, true, 2, true, STI_NULO, 0},
      {EV_GRANADA_A_VENTANA, true, 2, false, STI_GRANADERO_ATACA_ENEMIGO_VENTANA, SSTI_GAV_YENDO},
      {EV_GRANADA_A_VENTANA, false, 2, false, STI_NULO, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << NombreEventoPercepcion(c.iId) << " grenadier " << c.bGranadero << " grenades "
                                    << c.iGranadas << " busy " << c.bOcupado);
    Granadero(c.iGranadas);
    if (!c.bGranadero) bicho.m_uFlagsBicho &= ~FL_GRANADERO_ALEMAN;
    if (c.bOcupado) aleman->Disparador()->m_uEstado = GestorDisparador::ST_EJECUTANDO;
    const bool bPeticion = c.iId == EV_GRANADA_A_GRUPO || c.iId == EV_GRANADA_A_VENTANA;
    Evento(c.iId, bPeticion ? nullptr : c.iId == EV_VEB_GRUPO_ALIADOS ? static_cast<CBicho*>(&grupo) : &fuera,
           {{300, 100, 0}, &sector});
    EXPECT_EQ(aleman->ReaccionaAEvento(false), c.eSti != STI_NULO);
    if (c.eSti == STI_NULO) {
      EXPECT_TRUE(EnBase());
      continue;
    }
    EXPECT_EQ(Estados().eIndep, c.eSti);
    EXPECT_EQ(Estados().eSubIndep, c.eSub);
  }
}

// An enemy's dummy seen (kind 4): a ready grenadier whose enemy looks through a window throws in
// at once through the window's outer side; otherwise the German grenadier nearest to the soldier,
// alive, is sent to the dummy's place and the soldier (who may leave his post) shoots as at any
// enemy; a busy shooter does nothing of it.
TEST_F(AlemanGranaderoVentana, AnEnemySeenAtAWindowIsForTheGrenadiers) {
  BichoOyente cerca, lejano;
  for (auto [p, sz, x] : {std::tuple{&cerca, "CERCA", 160.0f}, std::tuple{&lejano, "LEJANO", 400.0f}}) {
    p->SetToken(sz);
    p->m_eBando = ALEMAN;
    p->m_Pos = {{x, 100, 0}, &sector};
    publicado.mundo.m_lBichos.m_Lista.Anade(p);
  }
  enum Quien { NADIE, CERCA, LEJANO };
  struct Caso {
    const char* szQue;
    bool bGranadero, bEnVentana, bOcupado, bCercaMuerto, bGranaderosFuera;
    int32_t eSti, eSub;  // STI_NULO: none taken
    Quien eAvisado;
  };
  const Caso casos[] = {
      {"ready, enemy at a window", true, true, false, false, false, STI_GRANADERO_ATACA_ENEMIGO_VENTANA, SSTI_GAV_LANZANDO, NADIE},
      {"ready, enemy in the open", true, false, false, false, false, STI_DISPARANDO, -1, CERCA},
      {"no grenadier, enemy at a window", false, true, false, false, false, STI_DISPARANDO, -1, CERCA},
      {"the nearer grenadier dead", false, true, false, true, false, STI_DISPARANDO, -1, LEJANO},
      {"no grenadier anywhere", false, true, false, false, true, STI_DISPARANDO, -1, NADIE},
      {"busy", true, true, true, false, false, STI_NULO, 0, NADIE},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    Granadero(2);
    if (!c.bGranadero) bicho.m_uFlagsBicho &= ~FL_GRANADERO_ALEMAN;
    if (c.bOcupado) aleman->Disparador()->m_uEstado = GestorDisparador::ST_EJECUTANDO;
    for (BichoOyente* p : {&cerca, &lejano}) {
      p->mensajes.clear();
      p->m_uFlagsBicho = c.bGranaderosFuera ? 0u : FL_GRANADERO_ALEMAN;
    }
    if (c.bCercaMuerto) cerca.m_uFlagsBicho |= FL_BICHO_MUERTO;
    enemigo.m_pVentanaMirada = c.bEnVentana ? &dentro : nullptr;
    Evento(EV_VED_ALIADO, &enemigo, enemigo.m_Pos);
    EXPECT_EQ(aleman->ReaccionaAEvento(false), c.eSti != STI_NULO);
    enemigo.m_pVentanaMirada = nullptr;
    if (c.eSti == STI_NULO) {
      EXPECT_TRUE(EnBase());
    } else {
      EXPECT_EQ(Estados().eIndep, c.eSti);
      if (c.eSub >= 0) { EXPECT_EQ(Estados().eSubIndep, c.eSub); }
    }
    if (c.eSti == STI_GRANADERO_ATACA_ENEMIGO_VENTANA) { EXPECT_EQ(aleman->Ventana().target.GetBicho(), &fuera); }
    const std::vector<int32_t> aviso = {MSG_GRANADERO_ATACA_ENEMIGO_EN_VENTANA};
    EXPECT_EQ(cerca.mensajes, c.eAvisado == CERCA ? aviso : std::vector<int32_t>{});
    EXPECT_EQ(lejano.mensajes, c.eAvisado == LEJANO ? aviso : std::vector<int32_t>{});
  }
}

}  // namespace

}  // namespace VELTA_UNICO
