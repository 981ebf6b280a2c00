// The patrol follower over the route-set stand-in: waypoint orders, route types, failed moves
// turning back, the debug panel and the follower inside the GMOV record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Patrullaje.h"
#include "PathToolPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// The path tool made last. The creating service is a plain function that cannot capture the
// fixture, so it hands the tool over through this global. The movement manager destroys the tool
// through the matching service; the tests just borrow it.
PathToolPrueba* g_pUltima = nullptr;

// Waypoints differ in x alone, so the tests can read the order of the walk as a list of whole
// numbers.
std::string Punto(int x) {
  return "( IR_A_PUNTO [ .XYZ ( " + std::to_string(x) + " 0 0 ) .VEL 2 .MODO ANDANDO ] )";
}

// A behaviour node with one route of the given type and waypoints.
std::string Nodo(const std::string& tipo, const std::string& escalas) {
  // The default route is given as "ronda" and the route is named "RONDA", so the lookup has to
  // bridge the case. The name lengths matter as well: OTRA has the four letters a route code needs
  // and RONDA has five. OTRA's waypoint, 99, would stand out if the wrong route were walked.
  return "[ .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO ronda .RUTAS ( [ .NOMBRE RONDA .TIPO " + tipo +
         " .ESCALAS ( " + escalas + " ) ] [ .NOMBRE OTRA .TIPO LOOP .ESCALAS ( " + Punto(99) + " ) ] ) ] ] ]";
}

struct PatrullajePrueba : ::testing::Test {
  void SetUp() override {
    // The services are global, so the earlier set is saved before it is changed and put back in
    // TearDown.
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(g_pUltima = new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    bicho.SetToken("SOLDADO1");
    bicho.m_pMotor = &motor;
  }
  void TearDown() override {
    // The manager is taken down while the test's services are still in place, since its path tool
    // has to be destroyed by the function that matches its creation.
    g.Termina();
    g.Libera();
    // The motor is declared after the unit and so destroyed before it; the pointer is cleared so
    // the unit doesn't outlive its motor while pointing at it.
    bicho.m_pMotor = nullptr;
    g_ServiciosMovimiento = anterior;
  }
  // Init and SetBicho come before the route is prepared, and SiguePatrullaje gives the first order
  // at once: a test that begins with a walk already has one destination before its first Llega.
  // The tool is taken from the global here, before another manager can replace it there.
  void Arranca(const std::string& texto) {
    mundo_prueba::Documento doc(texto);
    ASSERT_EQ(g.Init(doc.Raiz()), 0);
    ASSERT_EQ(g.SetBicho(&bicho), 0);
    pt = g_pUltima;
    ASSERT_TRUE(g.TienePatrullaje());
    ASSERT_EQ(g.PreparaRutaPorDefecto(), 0);
    ASSERT_EQ(g.SiguePatrullaje(), 0);
  }
  // Completes the current go-to order and runs one tick.
  void Llega() {
    // The result is queued before the tick, so the Run that follows finds the order done and moves
    // on to the next waypoint within that same tick.
    pt->estados.push_back(PathTool::CUMPLIDO);
    g.Run();
  }
  int32_t Estado() const { return g.GetPatrullaje()->m_eEstado; }
  std::vector<int> Destinos() const {
    std::vector<int> v;
    for (const TVector3& p : pt->pedidos) v.push_back(int(p.x));
    return v;
  }

  mundo_prueba::EntornoMundo entorno;
  TServiciosMovimiento anterior;
  CBicho bicho;
  MotorOrdenes motor;
  GestorMovimiento g;
  PathToolPrueba* pt = nullptr;
};

TEST_F(PatrullajePrueba, PingPongVisitsEachEndOncePerPass) {
  Arranca(Nodo("PINGPONG", Punto(0) + Punto(1) + Punto(2) + Punto(3)));
  EXPECT_EQ(Estado(), Patrullaje::ST_YENDO_A_PUNTO);
  EXPECT_EQ(g.GetPatrullaje()->GetEstado(), Patrullaje::STE_EJECUTANDO);
  // The order given at the start and eight arrivals make nine destinations. After 3 comes 2 and
  // after 0 comes 1: the ends are not visited twice in a row.
  for (int i = 0; i < 8; ++i) Llega();
  EXPECT_EQ(Destinos(), (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2}));
  EXPECT_FLOAT_EQ(pt->velocidades[0], 2.0f);
}

TEST_F(PatrullajePrueba, JumpSkipsTheFirstWaypointAfterWrapping) {
  Arranca(Nodo("JUMP", Punto(0) + Punto(1) + Punto(2)));
  Llega();
  Llega();
  Llega();  // past the end: the jump gives no order this tick
  EXPECT_EQ(Destinos(), (std::vector<int>{0, 1, 2}));
  // The tick after the wrap goes to index 1, so waypoint 0 is walked to just once, at the start.
  g.Run();
  EXPECT_EQ(Destinos(), (std::vector<int>{0, 1, 2, 1}));
}

TEST_F(PatrullajePrueba, LoopOfGoWaitFaceGo) {
  Arranca(Nodo("LOOP", Punto(5) + "( ESPERAR [ .TIEMPO 2 ] ) ( ENCARARSE [ .ANGULO 90 ] ) " + Punto(7)));
  Llega();
  EXPECT_EQ(Estado(), Patrullaje::ST_ESPERANDO);
  g.Run();  // the order's tick counted the first of the two
  EXPECT_EQ(Estado(), Patrullaje::ST_ESPERANDO);
  g.Run();
  EXPECT_EQ(Estado(), Patrullaje::ST_ENCARANDO);
  // A full turn is 2^32 units, so 90 degrees is 2^32 / 4 = 1073741824.
  EXPECT_NE(motor.traza.find("Gira(1073741824,1);"), std::string::npos) << motor.traza;
  g.Run();
  EXPECT_EQ(Estado(), Patrullaje::ST_ENCARANDO) << "the turn is still running";
  motor.m_eEstadoOrden = Motor::CUMPLIDO;
  g.Run();
  EXPECT_EQ(Estado(), Patrullaje::ST_YENDO_A_PUNTO);
  Llega();
  EXPECT_EQ(Destinos(), (std::vector<int>{5, 7, 5}));
  EXPECT_NE(g.GetPatrullaje()->TextoDebug().find("Estado: ST_YENDO_A_PUNTO ( 5.000 0.000 0.000 ) \n"
                                                 "Estado Ejecucion: STE_EJECUTANDO  \nNombre Ruta: RONDA"),
            std::string::npos)
      << g.GetPatrullaje()->TextoDebug();
}

TEST_F(PatrullajePrueba, AFailedMoveTurnsBackAlongTheRoute) {
  Arranca(Nodo("LOOP", Punto(0) + Punto(1) + Punto(2) + Punto(3)));
  Llega();
  Llega();
  // The walk to 2 fails: one step back along the old direction, then on the other way.
  pt->estados.push_back(PathTool::FALLADO);
  // The failed target was waypoint 2. One step back gives 1 and one more in the reversed direction
  // gives 0, so 0 is the next destination.
  g.Run();
  EXPECT_EQ(Destinos(), (std::vector<int>{0, 1, 2, 0}));
  Llega();
  EXPECT_EQ(Destinos(), (std::vector<int>{0, 1, 2, 0, 1})) << "a backward walk past the start turns forwards";
}

TEST_F(PatrullajePrueba, StopAndTakeUpTheRouteAgain) {
  Arranca(Nodo("LOOP", Punto(0) + Punto(1)));
  // The stop comes while the walk to 0 is still under way. It leaves the follower paused with its
  // place in the route, but takes the manager out of patrol mode.
  g.Para();
  EXPECT_EQ(Estado(), Patrullaje::ST_PAUSA);
  EXPECT_EQ(g.GetPatrullaje()->GetEstado(), Patrullaje::STE_PAUSADO);
  EXPECT_FALSE(g.m_uFlags & GestorMovimiento::F_PATRULLAJE);
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::SECPARAR);
  g.Run();
  EXPECT_EQ(Destinos(), (std::vector<int>{0}));
  g.Reanuda();  // not in patrol mode: an ordinary resume
  // Taking the route up again goes on to waypoint 1; the interrupted walk to 0 is not ordered a
  // second time.
  g.SiguePatrullaje();
  EXPECT_EQ(Destinos(), (std::vector<int>{0, 1}));
}

TEST_F(PatrullajePrueba, RoutesByCodeAndRoutesWithoutActions) {
  Arranca(Nodo("LOOP", Punto(0)));
  test_support::LogCapture log;
  // A code that no route has returns 1 and also stops the follower, so the old route is not simply
  // carried on. The tick below then runs with a stopped follower.
  EXPECT_EQ(g.SetRutaPorNombre(CRecPatrulla::Clave("NADA")), 1);
  EXPECT_TRUE(log.contains("Ruta NADA no encontrada para SOLDADO1.\n")) << log.text;
  EXPECT_EQ(Estado(), Patrullaje::ST_NO_FUNCIONA);
  g.Run();
  EXPECT_EQ(g.SetRutaPorNombre(CRecPatrulla::Clave("RONDA")), 1) << "five characters: the route has no code";
  EXPECT_EQ(g.SetRutaPorNombre(CRecPatrulla::Clave("OTRA")), 0);
  EXPECT_STREQ(g.GetPatrullaje()->m_pRecPatrulla->NombreRuta(), "OTRA");
  // 1 does not always mean that the route is missing: choosing the current route again returns it
  // too.
  EXPECT_EQ(g.SetRutaPorNombre(CRecPatrulla::Clave("OTRA")), 1) << "already the current route";

  // A route whose waypoints are all empty cannot be read: the follower has nothing to do.
  GestorMovimiento h;
  // Neither action is known, so both waypoints come out empty. Init still returns 0; the refusal
  // shows in TienePatrullaje and in the follower's state.
  mundo_prueba::Documento doc(Nodo("LOOP", "( BAILAR ) ( CANTAR )"));
  ASSERT_EQ(h.Init(doc.Raiz()), 0);
  EXPECT_FALSE(h.TienePatrullaje());
  EXPECT_EQ(h.GetPatrullaje()->m_eEstado, Patrullaje::ST_NO_FUNCIONA);
  EXPECT_EQ(h.GetPatrullaje()->GetEstado(), Patrullaje::STE_FALLADO);
  // The manager is used again below, so what it holds is released before the second Init.
  h.Libera();

  // NO_EXISTE: no follower at all.
  mundo_prueba::Documento sin("[ .PATRULLAJE [ .NO_EXISTE 1 ] ]");
  ASSERT_EQ(h.Init(sin.Raiz()), 0);
  EXPECT_EQ(h.GetPatrullaje(), nullptr);
  EXPECT_EQ(h.SiguePatrullaje(), 1);
}

TEST_F(PatrullajePrueba, GmovCarriesTheFollowerByteForByte) {
  TablaBichos tabla;
  tabla.Anota(&bicho);
  // The record names the unit, so the table that knows it must be in force both for the save and
  // for the loads below.
  ScopedMundoGrabacarga servicio(tabla);
  // The route starts with a wait, so the record is saved with the follower in the middle of an
  // action, and it mixes several kinds of waypoint so that each of their forms passes through the
  // stream.
  Arranca(Nodo("PINGPONG", "( ESPERAR [ .TIEMPO 9 ] ) ( ENCARARSE [ .ANGULO 45 ] ) ( LANZAR_TRIGGER [ .TRIGGER ABCD ] ) "
                           "( ENLAZAR_CON_RUTA [ .RUTA OTRA ] ) ( AGACHARSE )"));
  EXPECT_EQ(Estado(), Patrullaje::ST_ESPERANDO);
  StreamMemoria s;
  ASSERT_EQ(g.grabacarga(&s, true), 0);
  GestorMovimiento h;
  ASSERT_EQ(h.grabacarga(&s, false), 0);
  ASSERT_NE(h.GetPatrullaje(), nullptr);
  EXPECT_EQ(h.GetPatrullaje()->m_eEstado, Patrullaje::ST_ESPERANDO);
  // The pointer back to the manager has to be set anew on loading; the saved one belonged to g.
  EXPECT_EQ(h.GetPatrullaje()->m_pGestor, &h);
  EXPECT_STREQ(h.GetPatrullaje()->m_pRecPatrulla->NombreRuta(), "RONDA");
  StreamMemoria t;
  ASSERT_EQ(h.grabacarga(&t, true), 0);
  EXPECT_EQ(t.datos, s.datos);

  // The follower's state past 13 and a cut record are refused.
  for (size_t n : {size_t(10), size_t(40), s.datos.size() / 2, s.datos.size() - 5}) {
    // The cuts fall near the start, in the middle and five bytes before the end. Wherever the
    // record breaks off, the load returns 1 and leaves no follower behind, not even a partly read
    // one.
    StreamMemoria roto;
    roto.datos.assign(s.datos.begin(), s.datos.begin() + long(n));
    GestorMovimiento k;
    EXPECT_EQ(k.grabacarga(&roto, false), 1) << n;
    EXPECT_EQ(k.GetPatrullaje(), nullptr) << n;
  }
}

// A mission route bank of one route, for the bank-route tests.
struct BancoRutasPrueba final : IRutasGrabacarga {
  // The name must match exactly; any other name gives null, as a bank without that route would.
  // The route stays owned by the bank, so the bank has to outlive whoever walks it.
  CRuta* BuscaRuta(const char* sz) override { return std::strcmp(sz, ruta.szNombre) == 0 ? &ruta : nullptr; }
  const char* NombreRuta(const CRuta* p) override { return p ? p->szNombre : nullptr; }
  CRuta ruta;
};

TEST_F(PatrullajePrueba, BankRouteIsWalkedAndFoundAgainInTheBankAfterALoad) {
  BancoRutasPrueba banco;
  mundo_prueba::Documento nodoRuta("[ .NOMBRE BANCO .TIPO LOOP .ESCALAS ( " + Punto(7) + Punto(8) + " ) ]");
  ASSERT_EQ(banco.ruta.Init(nodoRuta.Raiz()), 0);
  Arranca(Nodo("LOOP", Punto(0)));
  test_support::LogCapture log;
  // The call still works and returns 0, but logs on use that it is obsolete.
  EXPECT_EQ(g.SigueRutaConcreta(&banco.ruta), 0);
  EXPECT_TRUE(log.contains("ERR: GestorMovimiento: SOLDADO1: SigueRutaConcreta() esta obsoleta\n"));
  EXPECT_TRUE(g.m_uFlags & GestorMovimiento::F_PATRULLAJE);
  EXPECT_EQ(Estado(), Patrullaje::ST_YENDO_A_PUNTO);
  EXPECT_EQ(pt->pedidos.back().x, 7.0f) << "the bank route's first waypoint";
  Llega();
  EXPECT_EQ(pt->pedidos.back().x, 8.0f);

  // The saved set marks the route as a bank route; the load finds it in the bank by name.
  TablaBichos tabla;
  tabla.Anota(&bicho);
  ScopedMundoGrabacarga servicio(tabla);
  IRutasGrabacarga* pAntes = g_ServiciosGrabacarga.pRutas;
  // The bank is a local while the service is global, so the former bank is put back after the
  // second save.
  g_ServiciosGrabacarga.pRutas = &banco;
  StreamMemoria s;
  ASSERT_EQ(g.grabacarga(&s, true), 0);
  GestorMovimiento h;
  ASSERT_EQ(h.grabacarga(&s, false), 0);
  StreamMemoria t;
  ASSERT_EQ(h.grabacarga(&t, true), 0);
  g_ServiciosGrabacarga.pRutas = pAntes;
  EXPECT_EQ(t.datos, s.datos);
  auto* pRec = static_cast<CRecPatrulla*>(h.GetPatrullaje()->m_pRecPatrulla.get());
  // The same address shows that the load took the route from the bank by name and did not build a
  // copy of its own.
  EXPECT_EQ(pRec->m_Pos.pRuta, &banco.ruta);
  EXPECT_EQ(pRec->m_bRutaBanco, 1);

  // The default route clears the mark, and so does a route of the set handed over; a route without
  // actions (or none) stops the follower.
  auto* pPropio = static_cast<CRecPatrulla*>(g.GetPatrullaje()->m_pRecPatrulla.get());
  EXPECT_EQ(g.PreparaRutaPorDefecto(), 0);
  EXPECT_EQ(pPropio->m_bRutaBanco, 0);
  // The bank route is chosen again first, so that the mark checked two lines below must have been
  // cleared by the set's own route and is not left over from the default one.
  EXPECT_EQ(g.SetRuta(&banco.ruta), 0);
  EXPECT_EQ(g.SetRuta(&pPropio->m_Rutas[1]), 0);
  EXPECT_EQ(pPropio->m_bRutaBanco, 0);
  EXPECT_STREQ(pPropio->NombreRuta(), "OTRA");
  EXPECT_EQ(g.SetRuta(nullptr), 1);
  EXPECT_EQ(Estado(), Patrullaje::ST_NO_FUNCIONA);
  CRuta vacia;
  EXPECT_EQ(g.SigueRutaConcreta(&vacia), 1);
  EXPECT_FALSE(g.m_uFlags & GestorMovimiento::F_PATRULLAJE);
  // Never initialised, so it has no follower to hand a route to, and both calls return 1.
  GestorMovimiento sinPatrulla;
  EXPECT_EQ(sinPatrulla.SetRuta(&banco.ruta), 1);
  EXPECT_EQ(sinPatrulla.SigueRutaConcreta(&banco.ruta), 1);
}

TEST_F(PatrullajePrueba, RouteRecordRoundTripsAndRefusesACutOne) {
  mundo_prueba::Documento nodoRuta("[ .NOMBRE ABCD .TIPO JUMP .VEL 3 .ESCALAS ( " + Punto(4) +
                                   " ( ESPERAR [ .TIEMPO 5 ] ) ) ]");
  CRuta r;
  ASSERT_EQ(r.Init(nodoRuta.Raiz()), 0);
  // ABCD has four letters and therefore a code; a five-letter name such as RONDA has none.
  EXPECT_TRUE(r.bTieneClave);
  StreamMemoria s;
  ASSERT_EQ(r.grabacarga(true, &s), 0);
  CRuta q;
  ASSERT_EQ(q.grabacarga(false, &s), 0);
  EXPECT_STREQ(q.szNombre, "ABCD");
  EXPECT_EQ(q.escalas.size(), 2u);
  StreamMemoria t;
  ASSERT_EQ(q.grabacarga(true, &t), 0);
  EXPECT_EQ(t.datos, s.datos);
  StreamMemoria roto;
  // Three bytes short, the cut falls at the end of the record, after much of the route has been
  // read. The waypoints read so far must be dropped with the failure.
  roto.datos.assign(s.datos.begin(), s.datos.end() - 3);
  CRuta k;
  EXPECT_EQ(k.grabacarga(false, &roto), 1);
  EXPECT_TRUE(k.escalas.empty());
}

}  // namespace

}  // namespace VELTA_UNICO
