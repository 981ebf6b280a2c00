// A German script soldier invading along a small invasion map built by hand: every kind of step
// starts a walk or the wait after a failure, a hidden invader waits for the start, two cutters
// share one fence, a full set of waiting places is asked again next tick, a failed move waits
// without taking its edge, and the cut lasts its sequence's frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Animacion/EntornoAni.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Juego/Unidades/SeguidorInvasion.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

std::vector<PathToolPrueba*> g_PathsInvasion;

// A barbed-wire fence that counts the cuts it is given.
struct AlambradaContada : ComporAlambrada {
  int32_t nCortes = 0;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje != MSG_ACTUASOBRE) return ComporAlambrada::RecibeMensaje(iMensaje, iParam);
    ++nCortes;
    m_Info.bRota = 1;
  }
};

constexpr int32_t kEspera = 5;  // TIEMPO_ESPERA_GMOV_FALLADO_INV

// An invader at A (100, 100); the map's nodes A, B (200, 100) and C (300, 100), its edges made by
// each test; the fence between A and B with its cutting place and two waiting places.
struct AlemanInvasion : ::testing::Test {
  void SetUp() override {
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = [] {
      g_PathsInvasion.push_back(new PathToolPrueba);
      return static_cast<PathTool*>(g_PathsInvasion.back());
    };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    g_PathsInvasion.clear();
    entorno.Parametros("[ .DATOS_POR_NOMBRE ( (TIEMPO_ESPERA_GMOV_FALLADO_INV INT 5) ) ]");
    publicado.mundo.m_pMapaInvasion = &mapa;
    a->Pos = {{100, 100, 0}, &sector};
    b->Pos = {{200, 100, 0}, &sector};
    c->Pos = {{300, 100, 0}, &sector};
    puerta.SetToken("PUERTA");
    puerta.m_Pos = {{170, 100, 0}, &sector};
    valla.SetToken("ALAMBRADA");
    valla.m_Pos = {{150, 100, 0}, &sector};
    valla.m_pComportamiento = &alambrada;
    valla.m_eTipoInfoEspecial = INFO_ESPECIAL_ALAMBRADA;
    valla.m_pInfoEspecial = &alambrada.m_Info;
    alambrada.m_Info.PosicionCortarParaAleman = {{140, 100, 0}, &sector};
    for (int i = 0; i < 2; ++i) {
      espera[i].SetNombre(i == 0 ? "ESPERA0" : "ESPERA1");
      espera[i].m_Pos = {{130, 120.0f + 10.0f * float(i), 0}, &sector};
      alambrada.m_Info.posEspera.push_back(&espera[i]);
    }
    alambrada.m_Info.nEspera = 2;
    plaza.SetNombre("PLAZA");
    plaza.m_Pos = {{150, 140, 0}, &sector};
  }
  void TearDown() override {
    for (Invasor* s : {&uno, &dos}) s->Para();
    valla.m_pComportamiento = nullptr;
    valla.m_pInfoEspecial = nullptr;
    publicado.mundo.m_pMapaInvasion = nullptr;
    g_ServiciosMovimiento = anterior;
  }

  struct Invasor {
    CBicho bicho;
    MotorOrdenes motor;
    std::unique_ptr<CAlemanScript> aleman;
    PathToolPrueba* pt = nullptr;
    void Para() {
      if (aleman) aleman->Desliga();
      aleman.reset();
      bicho.m_pMotor = nullptr;
      bicho.m_pPosPredef = nullptr;
    }
    // Waits hidden at A for the invasion's start.
    void Arranca(const char* szToken, CSector* pSector) {
      bicho.SetToken(szToken);
      bicho.m_pMotor = &motor;
      bicho.m_Pos = {{100, 100, 0}, pSector};
      mundo_prueba::Documento doc("[ .INVASION [ .NODO_INICIAL A ] ]");
      aleman = std::make_unique<CAlemanScript>();
      ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
      ASSERT_EQ(aleman->Liga(&bicho), 0);
      pt = g_PathsInvasion.back();
      aleman->Run();
    }
    void Comienza() { aleman->RecibeMensaje(MSG_TRIGGER, intptr_t(CAlemanScript::EVENTO_INVASION)); }
    // A tick in which any turn the motor was given has ended.
    void Tick() {
      motor.m_eEstadoOrden = Motor::CUMPLIDO;
      aleman->Run();
    }
    // The walk under way ends done (at the point asked for) or failed.
    void AcabaPaseo(bool bFalla) {
      if (!bFalla && !pt->pedidos.empty()) bicho.m_Pos.vPos = pt->pedidos.back();
      pt->estados.push_back(bFalla ? PathTool::FALLADO : PathTool::CUMPLIDO);
    }
    // Ticks (a few at most) until the movement manager has seen the walk's end.
    void TicksHasta(const std::function<bool()>& fn) {
      for (int t = 0; t < 4 && !fn(); ++t) Tick();
    }
    const TEstadosAleman& Estados() const { return aleman->Estados(); }
    int32_t Sub() const { return Estados().eSubInvasion; }
  };

  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::MundoPublicado publicado;
  TServiciosMovimiento anterior;
  CSector sector;
  MI_Mapa mapa;
  MI_Nodo* a = mapa.AnadeNodo("A", 1);
  MI_Nodo* b = mapa.AnadeNodo("B", 2);
  MI_Nodo* c = mapa.AnadeNodo("C", 3);
  CBicho valla;
  CBicho puerta;  // a transfer, at (170, 100)
  AlambradaContada alambrada;
  CPosPredef espera[2];
  CPosPredef plaza;
  Invasor uno, dos;
};

// The invasion's own error lines (the test's units lack a uniform and a weapon, which is logged too).
size_t ErroresInvasion(const test_support::LogCapture& log) {
  return log.count("ha fallado en invasion") + log.count("Tipo orden NULA") + log.count("callejon sin salida");
}

bool Pidio(const PathToolPrueba& pt, float x, float y) {
  return !pt.pedidos.empty() && pt.pedidos.back().x == x && pt.pedidos.back().y == y;
}

// The first step of each kind, taken as the invasion starts: each starts a walk (to the step's
// node, to the chosen place, to the cutting place or to a waiting place) or, at a dead end, the
// wait, with its error line once.
TEST_F(AlemanInvasion, EveryKindOfStepStartsAWalkOrTheWait) {
  struct Caso {
    const char* szCaso;
    int32_t eTipo;         // the edge A - B
    const char* szValla;   // the fence's state: "" none on the edge, "entera", "rota", "cortandose"
    bool bSoloVuelta;      // the edge only leads back to A: a dead end
    int32_t eSub;
    TVector3 vPedido;      // where the walk goes (x < 0: not looked at)
    const char* szError;
  };
  const Caso casos[] = {
      {"a walk", ARISTA_NORMAL, "", false, SSTV_INV_YENDO_A_PUNTO, {200, 100, 0}, nullptr},
      // The walk through it goes by the transfer's handling point: not looked at here.
      {"a transfer", ARISTA_TRANSFER, "", false, SSTV_INV_YENDO_A_TRANSFER, {-1, -1, 0}, nullptr},
      {"a place", ARISTA_POSICIONES, "", false, SSTV_INV_YENDO_A_PUNTO, {150, 140, 0}, nullptr},
      {"a route: to its end node", ARISTA_RUTA, "", false, SSTV_INV_YENDO_A_PUNTO, {200, 100, 0}, nullptr},
      {"a fence cut already", ARISTA_ALAMBRADA, "rota", false, SSTV_INV_YENDO_A_PUNTO, {200, 100, 0}, nullptr},
      {"a fence edge without a fence", ARISTA_ALAMBRADA, "", false, SSTV_INV_YENDO_A_PUNTO, {200, 100, 0}, nullptr},
      {"a whole fence", ARISTA_ALAMBRADA, "entera", false, SSTV_INV_CORTANDO_ALAMBRADA, {140, 100, 0}, nullptr},
      {"a fence being cut", ARISTA_ALAMBRADA, "cortandose", false, SSTV_INV_ENGANCHANDO_A_ALAMBRADA, {130, 130, 0},
       nullptr},
      {"a dead end", ARISTA_NORMAL, "", true, SSTV_INV_ESPERANDO_GMOV_FALLADO, {0, 0, 0},
       "ERR: Tipo orden NULA devuelto por CInvasion en CAlemanScript::EjecutaSiguienteOperacion().\n"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szCaso);
    MI_Mapa m;
    MI_Nodo* pa = m.AnadeNodo("A", 1);
    MI_Nodo* pb = m.AnadeNodo("B", 2);
    pa->Pos = a->Pos;
    pb->Pos = b->Pos;
    MI_Arista* e = m.AnadeArista(1, pa, pb, 0, k.eTipo);
    if (k.bSoloVuelta) e->uFlags = MI_Arista::FL_VUELTA;
    if (k.eTipo == ARISTA_POSICIONES) e->aPosiciones = {&plaza};
    if (k.eTipo == ARISTA_TRANSFER) e->pBicho = &puerta;
    if (k.eTipo == ARISTA_RUTA) std::snprintf(e->szRuta, sizeof e->szRuta, "%s", "RONDA");
    const std::string v = k.szValla;
    if (!v.empty()) {
      e->pBicho = &valla;
      e->uFlags |= MI_Arista::FL_ALAMBRADA_IDA;
      alambrada.m_Info.bRota = v == "rota";
      alambrada.m_Info.bVoyACortarte = v == "cortandose";
    }
    publicado.mundo.m_pMapaInvasion = &m;
    test_support::LogCapture log;
    uno.Arranca("INVASOR", &sector);
    ASSERT_EQ(uno.Estados().eInvasion, STV_ESPERANDO_COMIENZO);
    uno.Comienza();
    EXPECT_EQ(uno.Estados().eInvasion, STV_INVADIENDO);
    EXPECT_EQ(uno.Sub(), k.eSub) << NombreEstadoAleman(TMaquinaAleman::SSTV, uno.Sub());
    if (k.eSub == SSTV_INV_ESPERANDO_GMOV_FALLADO) {
      EXPECT_TRUE(uno.pt->pedidos.empty()) << "no walk";
      EXPECT_EQ(uno.aleman->EsperaInvasion(), kEspera);
    } else if (k.vPedido.x >= 0) {
      EXPECT_TRUE(Pidio(*uno.pt, k.vPedido.x, k.vPedido.y))
          << (uno.pt->pedidos.empty() ? -1.0f : uno.pt->pedidos.back().x);
    }
    if (k.szError) {
      EXPECT_EQ(log.count(k.szError), 1u) << log.text;
      // Its lines come once a wait, not every tick.
      for (int t = 0; t < kEspera; ++t) uno.Tick();
      EXPECT_EQ(log.count(k.szError), 1u) << log.text;
      uno.Tick();
      EXPECT_EQ(log.count(k.szError), 2u) << log.text;
      EXPECT_EQ(uno.Sub(), SSTV_INV_ESPERANDO_GMOV_FALLADO);
    } else {
      EXPECT_EQ(ErroresInvasion(log), 0u) << log.text;
    }
    uno.Para();
    alambrada.m_Info.bRota = alambrada.m_Info.bVoyACortarte = 0;
    espera[0].m_pOcupante = espera[1].m_pOcupante = plaza.m_pOcupante = nullptr;
    publicado.mundo.m_pMapaInvasion = &mapa;
  }
}

// A place, a route and an open fence each end as a walk does: there, the edge is taken and the
// next step (to C) is asked for. A place the follower chose but which is taken meanwhile, or a
// hook the movement refuses, waits instead.
TEST_F(AlemanInvasion, PlacesRoutesAndOpenFencesLeadOnToTheNextStep) {
  for (int32_t eTipo : {ARISTA_POSICIONES, ARISTA_RUTA, ARISTA_ALAMBRADA}) {
    SCOPED_TRACE(eTipo);
    MI_Mapa m;
    MI_Nodo* pa = m.AnadeNodo("A", 1);
    MI_Nodo* pb = m.AnadeNodo("B", 2);
    MI_Nodo* pc = m.AnadeNodo("C", 3);
    pa->Pos = a->Pos, pb->Pos = b->Pos, pc->Pos = c->Pos;
    MI_Arista* e = m.AnadeArista(1, pa, pb, 0, eTipo);
    MI_Arista* bc = m.AnadeArista(2, pb, pc, 0);
    if (eTipo == ARISTA_POSICIONES) e->aPosiciones = {&plaza};
    if (eTipo == ARISTA_ALAMBRADA) {
      e->pBicho = &valla;
      alambrada.m_Info.bRota = 1;
    }
    publicado.mundo.m_pMapaInvasion = &m;
    test_support::LogCapture log;
    uno.Arranca("INVASOR", &sector);
    uno.Comienza();
    ASSERT_EQ(uno.Sub(), SSTV_INV_YENDO_A_PUNTO);
    if (eTipo == ARISTA_POSICIONES) {
      EXPECT_EQ(plaza.GetOcupante(), &uno.bicho) << "the place is his";
    }
    uno.AcabaPaseo(false);
    for (int t = 0; t < 6 && !Pidio(*uno.pt, 300, 100); ++t) uno.Tick();
    EXPECT_TRUE(Pidio(*uno.pt, 300, 100)) << "on to C";
    EXPECT_EQ(uno.Sub(), SSTV_INV_YENDO_A_PUNTO);
    EXPECT_EQ(uno.aleman->Invasion()->GetArista(), e) << "the edge taken";
    EXPECT_EQ(uno.aleman->Invasion()->GetAristaSiguiente(), bc);
    EXPECT_EQ(ErroresInvasion(log), 0u) << log.text;
    uno.Para();
    plaza.m_pOcupante = nullptr;
    alambrada.m_Info.bRota = 0;
    publicado.mundo.m_pMapaInvasion = &mapa;
  }
  // The place goes to somebody else while a reaction keeps him from it (his step is then resumed
  // as it was), or the hook is refused at once.
  for (const bool bTomada : {true, false}) {
    SCOPED_TRACE(bTomada ? "taken meanwhile" : "refused");
    MI_Arista* e = mapa.AnadeArista(bTomada ? 10 : 11, a, b, 0, ARISTA_POSICIONES);
    e->aPosiciones = {&plaza};
    test_support::LogCapture log;
    uno.Arranca("INVASOR", &sector);
    uno.pt->rechaza = !bTomada;
    uno.Comienza();
    CBicho otro;
    if (bTomada) {
      ASSERT_EQ(uno.Sub(), SSTV_INV_YENDO_A_PUNTO);
      plaza.m_pOcupante = &otro;
      uno.aleman->EntraEnInvasion(2);
    }
    EXPECT_EQ(uno.Sub(), SSTV_INV_ESPERANDO_GMOV_FALLADO);
    EXPECT_EQ(log.count("ERR: INVASOR ha fallado en invasion al ir a la posicion PLAZA.\n"), 1u) << log.text;
    uno.Para();
    plaza.m_pOcupante = nullptr;
    e->uFlags = 0;  // closed for the next case
  }
}

// Started hidden, the invader is out of the world's lists and out of play, and does nothing a
// tick until the invasion's start puts him back where he was.
TEST_F(AlemanInvasion, AHiddenInvaderDoesNothingUntilTheStart) {
  mapa.AnadeArista(1, a, b, 0);
  constexpr uint16_t kListas = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_EJEC;
  uno.bicho.m_uFlagsListas2 |= FL_LISTAS2_EN_MUNDO;
  uno.bicho.m_uFlagsListas = kListas;
  uno.Arranca("INVASOR", &sector);
  EXPECT_EQ(uno.Estados().eGlobal, STG_INVASION);
  EXPECT_EQ(uno.Estados().eInvasion, STV_ESPERANDO_COMIENZO);
  EXPECT_EQ(uno.Sub(), SSTV_NULO);
  EXPECT_TRUE(uno.bicho.m_uFlagsBicho & FL_INUTILIZADO);
  EXPECT_TRUE(uno.aleman->Flags() & FA_FANTASMA);
  publicado.mundo.AplicaListasDiferidas();
  EXPECT_EQ(uno.bicho.m_uFlagsListas, 0u);
  EXPECT_EQ(uno.aleman->FlagsListasGuardados(), kListas);
  for (int t = 0; t < 20; ++t) uno.Tick();
  EXPECT_TRUE(uno.pt->pedidos.empty());
  EXPECT_EQ(uno.Estados().eInvasion, STV_ESPERANDO_COMIENZO);
  uno.Comienza();
  publicado.mundo.AplicaListasDiferidas();
  EXPECT_FALSE(uno.bicho.m_uFlagsBicho & FL_INUTILIZADO);
  EXPECT_EQ(uno.bicho.m_uFlagsListas, kListas) << "back in the lists he was in";
  EXPECT_TRUE(Pidio(*uno.pt, 200, 100));
  uno.bicho.m_uFlagsListas2 = 0;
}

// Two invaders at one fence: the first walks to its cutting place and cuts; the second hooks to
// the last free waiting place; when the first stops before the fence is cut (his walk failed),
// the second becomes the cutter.
TEST_F(AlemanInvasion, TwoCuttersAtOneFence) {
  MI_Arista* e = mapa.AnadeArista(1, a, b, 0, ARISTA_ALAMBRADA);
  e->pBicho = &valla;
  e->uFlags |= MI_Arista::FL_ALAMBRADA_IDA;
  test_support::LogCapture log;
  uno.Arranca("UNO", &sector);
  uno.Comienza();
  ASSERT_EQ(uno.Sub(), SSTV_INV_CORTANDO_ALAMBRADA);
  EXPECT_TRUE(uno.aleman->YendoACortar());
  EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 1);
  dos.Arranca("DOS", &sector);
  dos.Comienza();
  ASSERT_EQ(dos.Sub(), SSTV_INV_ENGANCHANDO_A_ALAMBRADA);
  EXPECT_TRUE(Pidio(*dos.pt, 130, 130)) << "the last free waiting place first";
  dos.Tick();
  EXPECT_EQ(dos.Sub(), SSTV_INV_ENGANCHANDO_A_ALAMBRADA) << "waits while the other cuts";
  uno.AcabaPaseo(true);
  uno.TicksHasta([&] { return uno.Sub() != SSTV_INV_CORTANDO_ALAMBRADA; });
  ASSERT_EQ(uno.Sub(), SSTV_INV_ESPERANDO_GMOV_FALLADO);
  EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 0) << "the first told the fence he stopped";
  EXPECT_EQ(log.count("ERR: UNO ha fallado en invasion al ir a cortar alambrada (200.000, 100.000, 0.000 / "), 1u)
      << log.text;
  dos.Tick();
  EXPECT_EQ(dos.Sub(), SSTV_INV_CORTANDO_ALAMBRADA);
  EXPECT_TRUE(dos.aleman->YendoACortar());
  EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 1);
  EXPECT_TRUE(Pidio(*dos.pt, 140, 100));
}

// Every waiting place is taken: the INF line, and the step asked for again on the next tick.
TEST_F(AlemanInvasion, WithEveryWaitingPlaceTakenHeAsksAgainNextTick) {
  MI_Arista* e = mapa.AnadeArista(1, a, b, 0, ARISTA_ALAMBRADA);
  e->pBicho = &valla;
  e->uFlags |= MI_Arista::FL_ALAMBRADA_IDA;
  alambrada.m_Info.nEspera = 0;  // the follower lets him through; the places are looked at here
  alambrada.m_Info.bVoyACortarte = 1;
  CBicho otro;
  espera[0].m_pOcupante = espera[1].m_pOcupante = &otro;
  const char* szInf = "INF: INVASOR ha fallado en invasion al ir a enganchar la alambrada ALAMBRADA por no haber "
                      "posici\xF3n libre.\n";
  test_support::LogCapture log;
  uno.Arranca("INVASOR", &sector);
  uno.Comienza();
  EXPECT_EQ(uno.Sub(), SSTV_INV_ENGANCHANDO_A_ALAMBRADA);
  EXPECT_EQ(log.count(szInf), 1u) << log.text;
  EXPECT_TRUE(uno.pt->pedidos.empty());
  uno.Tick();
  EXPECT_EQ(log.count(szInf), 2u) << "asked again on the next tick";
  espera[0].m_pOcupante = nullptr;
  uno.Tick();
  EXPECT_EQ(log.count(szInf), 2u);
  EXPECT_TRUE(Pidio(*uno.pt, 130, 120)) << "the one freed";
  espera[1].m_pOcupante = nullptr;
}

// A failed walk waits TIEMPO_ESPERA_GMOV_FALLADO_INV ticks without taking its edge, then the same
// step is proposed again and walked.
TEST_F(AlemanInvasion, AFailedMoveWaitsWithoutTakingTheEdge) {
  MI_Arista* e = mapa.AnadeArista(1, a, b, 0);
  mapa.AnadeArista(2, b, c, 0);
  test_support::LogCapture log;
  uno.Arranca("INVASOR", &sector);
  const MI_Arista* pAntes = uno.aleman->Invasion()->GetArista();
  uno.Comienza();
  ASSERT_TRUE(Pidio(*uno.pt, 200, 100));
  uno.AcabaPaseo(true);
  uno.TicksHasta([&] { return uno.Sub() != SSTV_INV_YENDO_A_PUNTO; });
  ASSERT_EQ(uno.Sub(), SSTV_INV_ESPERANDO_GMOV_FALLADO);
  EXPECT_EQ(log.count("ERR: INVASOR ha fallado en invasion al ir a (200.000, 100.000, 0.000 / 0) \n"), 1u) << log.text;
  EXPECT_EQ(uno.aleman->Invasion()->GetArista(), pAntes) << "the failed edge is not taken";
  uno.pt->pedidos.clear();
  for (int t = 0; t < kEspera; ++t) uno.Tick();
  EXPECT_EQ(uno.Sub(), SSTV_INV_ESPERANDO_GMOV_FALLADO);
  EXPECT_TRUE(uno.pt->pedidos.empty());
  uno.Tick();
  EXPECT_EQ(uno.Sub(), SSTV_INV_YENDO_A_PUNTO);
  EXPECT_TRUE(Pidio(*uno.pt, 200, 100)) << "the same step again";
  EXPECT_EQ(uno.aleman->Invasion()->GetAristaSiguiente(), e);
}

// The cut lasts as many ticks as the cutting sequence has frames (20), and the fence is cut once,
// at the sequence's time mark; then the invader walks on through it.
TEST_F(AlemanInvasion, TheCutLastsTheSequencesFramesWithOneCutAtItsMark) {
  MI_Arista* e = mapa.AnadeArista(1, a, b, 0, ARISTA_ALAMBRADA);
  e->pBicho = &valla;
  e->uFlags |= MI_Arista::FL_ALAMBRADA_IDA;
  test_ani::EntornoAni ani;
  auto* pAnimador = new Animador();
  pAnimador->m_pFicheroAni =
      ani.Carga("", "[ .SEC ALEMAN_CORTAR_ALAMBRADA .USAR Parado .MARCAS_TIEMPO ( [ .NOMBRE CORTE .POS 4 ] ) ]");
  ASSERT_NE(pAnimador->m_pFicheroAni, nullptr);
  uno.bicho.m_pAnimador = pAnimador;
  uno.Arranca("INVASOR", &sector);
  uno.Comienza();
  ASSERT_TRUE(uno.aleman->YendoACortar());
  uno.AcabaPaseo(false);
  uno.TicksHasta([&] { return !uno.aleman->YendoACortar(); });
  ASSERT_FALSE(uno.aleman->YendoACortar()) << "at the fence: the cut starts";
  EXPECT_EQ(uno.aleman->FramesCorte(), 20);
  int32_t nTicks = 0;
  while (uno.Sub() == SSTV_INV_CORTANDO_ALAMBRADA && nTicks < 40) {
    uno.Tick();
    ++nTicks;
  }
  EXPECT_EQ(nTicks, 20) << "the sequence's frames";
  EXPECT_EQ(alambrada.nCortes, 1) << "one cut, at the time mark";
  EXPECT_EQ(uno.Sub(), SSTV_INV_YENDO_A_PUNTO);
  EXPECT_TRUE(Pidio(*uno.pt, 200, 100)) << "on through the cut fence";
  EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 0);
  uno.Para();
  uno.bicho.m_pAnimador = nullptr;
  delete pAnimador;
}

}  // namespace

}  // namespace VELTA_UNICO
