// Patrol routes: reading (types, waypoint kinds, the unrolled way back of a PINGPONG route),
// positions moving along them, transfers found by name or through the sibling of the other end,
// and the saved records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Puerta.h"
#include "Support/CapturaLog.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/ServiciosGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using mundo_prueba::Documento;

// Only x varies, so a point can be recognised in a list by that one number.
std::string Punto(int x) { return "( IR_A_PUNTO [ .XYZ ( " + std::to_string(x) + " 0 0 ) ] )"; }
// Either name may be one that no unit has; the transfer is still read, and the tests use that to
// reach the fallbacks.
std::string Transfer(const char* ida, const char* vuelta) {
  return std::string("( IR_A_TRANSFER [ .IDA ") + ida + " .VUELTA " + vuelta + " ] )";
}

struct Rutas : ::testing::Test {
  mundo_prueba::EntornoMundo entorno;

  // Reads one route of the type and waypoints; the result of Init.
  int32_t Lee(const std::string& tipo, const std::string& escalas) {
    // The route is always called R, the name the expected log lines quote.
    std::string texto = "[ .NOMBRE R .TIPO " + tipo;
    // With no waypoints the key is left out altogether, instead of being written with an empty
    // list.
    if (!escalas.empty()) texto += " .ESCALAS ( " + escalas + " )";
    // The document is gone when this returns, so the tests look at the route after its source text
    // has been destroyed. The same route is read again and again, so each Init must also replace
    // what the one before left.
    Documento doc(texto + " ]");
    return ruta.Init(doc.Raiz());
  }
  // Kinds along the list, with the x of each point (kinds other than a point give -1).
  std::vector<std::pair<int32_t, int>> Lista() const {
    std::vector<std::pair<int32_t, int>> v;
    for (const CEscalaRuta& e : ruta.escalas) {
      // The cast gives null for any action that is not a point, and that is what selects the -1.
      const auto* p = dynamic_cast<const CAccionEscalaIrAPunto*>(e.m_pAccion.get());
      v.emplace_back(e.Verbo(), p ? int(p->m_vPos.x) : -1);
    }
    return v;
  }

  // Declared after the world environment, so the route is destroyed before it.
  CRuta ruta;
};

constexpr int32_t P = VE_IR_A_PUNTO;

TEST_F(Rutas, PingPongIsStoredAsALoopWithItsWayBack) {
  const std::string espera = "( ESPERAR [ .TIEMPO 3 ] )", cara = "( ENCARARSE [ .ANGULO 90 ] )";
  const std::string agacha = "( AGACHARSE )";
  // Each expected list is the way out followed by the points between the two ends in reverse, each
  // with the actions that follow it. In the first case the way back is 2, then 1 with its
  // ENCARARSE. Point 3 is not repeated, and point 0 with its wait comes round again when the loop
  // wraps. With fewer than three points there is nothing between the ends and the list stays as
  // read.
  struct Caso {
    std::string escalas;
    std::vector<std::pair<int32_t, int>> lista;
  } casos[] = {
      {Punto(0) + espera + Punto(1) + cara + Punto(2) + Punto(3) + agacha,
       {{P, 0}, {VE_ESPERAR, -1}, {P, 1}, {VE_ENCARARSE, -1}, {P, 2}, {P, 3}, {VE_AGACHARSE, -1}, {P, 2}, {P, 1},
        {VE_ENCARARSE, -1}}},
      {Punto(0) + Punto(1), {{P, 0}, {P, 1}}},
      {espera + Punto(5) + agacha, {{VE_ESPERAR, -1}, {P, 5}, {VE_AGACHARSE, -1}}},
      {espera + agacha, {{VE_ESPERAR, -1}, {VE_AGACHARSE, -1}}},
      {agacha + Punto(0) + Punto(1) + Punto(2) + espera, {{VE_AGACHARSE, -1}, {P, 0}, {P, 1}, {P, 2}, {VE_ESPERAR, -1}, {P, 1}}},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(Lee("PINGPONG", c.escalas), 0) << c.escalas;
    EXPECT_EQ(ruta.eTipo, CRuta::LOOP) << c.escalas;
    EXPECT_EQ(Lista(), c.lista) << c.escalas;
  }
}

TEST_F(Rutas, WalkingAnUnrolledPingPongGoesThereAndBack) {
  ASSERT_EQ(Lee("PINGPONG", Punto(0) + Punto(1) + Punto(2) + Punto(3)), 0);
  std::vector<int> xs;
  // An index of -1 with direction 1 is the position before the first waypoint, so the first
  // advance lands on 0.
  int32_t i = -1, s = 1;
  // The four points are stored as six entries: 0, 1, 2, 3, 2, 1. Nine advances go through all of
  // them and three beyond the wrap, which shows that point 0 is not visited twice in a row.
  for (int k = 0; k < 9; ++k) {
    ASSERT_EQ(ruta.AvanzaEscala(i, s), 0);
    xs.push_back(int(dynamic_cast<const CAccionEscalaIrAPunto&>(*ruta.GetEscala(i, s)->m_pAccion).m_vPos.x));
  }
  EXPECT_EQ(xs, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2}));
}

TEST_F(Rutas, ReadingFaultsAreLoggedAndOnlySomeFailTheRoute) {
  // Each case pairs the text read with the result, the type kept and one line that must be logged.
  // An unknown type is logged and becomes LOOP. A waypoint that cannot be read is dropped, and the
  // route fails only if none is left: SALTAR followed by a point passes, SALTAR alone does not.
  struct Caso {
    const char* tipo;
    std::string escalas;
    int32_t resultado;
    int32_t tipoLeido;
    const char* linea;
  } casos[] = {
      {"loop", Punto(0), 0, CRuta::LOOP, "ERR: tipo: loop de la ruta: R es incorrecto\n"},
      {"LOOP", "( SALTAR [ ] ) " + Punto(1), 0, CRuta::LOOP, "ERR: Se ha creado una escala nula por error de datos.\n"},
      {"LOOP", "( SALTAR [ ] )", 1, CRuta::LOOP, "ERR: Se ha creado una escala nula por error de datos.\n"},
      {"LOOP", "( ESPERAR )", 1, CRuta::LOOP, "ERR: Se ha creado una escala nula por error de datos.\n"},
      {"LOOP", "( IR_A_PUNTO [ .MODO VOLANDO ] )", 0, CRuta::LOOP,
       "ERR: Modo VOLANDO de no reconocido en una escala, se utilizar\xE1 ANDANDO.\n"},
      {"TOTAL_STOPPED", "", 1, CRuta::TOTAL_STOPPED, "ERR: La Ruta R se ha creado sin escalas. \n"},
      {"TOTAL_STOPPED", Punto(0), 0, CRuta::TOTAL_STOPPED, "ERR: Una ruta TOTAL_STOPPED no puede tener escalas. ruta: R\n"},
      {"EXIT", "", 1, CRuta::EXIT, "ERR: Hay una ruta que no tiene escalas. ruta: R\n"},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    EXPECT_EQ(Lee(c.tipo, c.escalas), c.resultado) << c.tipo << " " << c.escalas;
    EXPECT_EQ(ruta.m_bInicializado, c.resultado == 0);
    // The type is compared only for routes that were read; after a failure only the flag and the
    // empty list are checked.
    if (c.resultado == 0) { EXPECT_EQ(ruta.eTipo, c.tipoLeido) << c.escalas; }
    if (c.resultado != 0) { EXPECT_TRUE(ruta.escalas.empty()) << "a failed route keeps no waypoints"; }
    EXPECT_TRUE(log.contains(c.linea)) << log.text;
  }
  // A fresh capture, so that the absence of the second line is judged on this read alone.
  test_support::LogCapture log;
  ASSERT_EQ(Lee("TOTAL_STOPPED", ""), 1);
  EXPECT_FALSE(log.contains("no tiene escalas. ruta")) << "only the empty-route line for TOTAL_STOPPED";
}

TEST_F(Rutas, FacingAnglesAreBinaryAngles) {
  // The full circle is 2^32, so a quarter turn is 2^30 and 270 degrees is 3 * 2^30. An angle of
  // -90 wraps to that same value in unsigned arithmetic.
  struct Caso {
    const char* grados;
    uint32_t angulo;
  } casos[] = {{"90", 1u << 30}, {"270", 3u << 30}, {"-90", uint32_t(-(int64_t(1) << 30))}, {"0", 0}};
  for (const Caso& c : casos) {
    ASSERT_EQ(Lee("LOOP", std::string("( ENCARARSE [ .ANGULO ") + c.grados + " ] )"), 0);
    EXPECT_EQ(dynamic_cast<const CAccionEscalaEncararse&>(*ruta.escalas[0].m_pAccion).m_aAngulo, c.angulo) << c.grados;
  }
}

TEST_F(Rutas, PositionsAdvanceByRouteType) {
  // The results tell the caller what happened at the end of three waypoints: 0 is a plain step,
  // LOOP's wrap included; 1 is JUMP going back to index 0; 2 is EXIT and 3 is STOPPED, both with
  // the index at 3, one past the last. A STOPPED route gives the same answer however often it is
  // asked.
  struct Caso {
    const char* tipo;
    std::vector<std::pair<int32_t, int32_t>> pasos;  // {result, index} of each advance from {-1, +1}
  } casos[] = {
      {"LOOP", {{0, 0}, {0, 1}, {0, 2}, {0, 0}}},
      {"JUMP", {{0, 0}, {0, 1}, {0, 2}, {1, 0}}},
      {"EXIT", {{0, 0}, {0, 1}, {0, 2}, {2, 3}}},
      {"STOPPED", {{0, 0}, {0, 1}, {0, 2}, {3, 3}, {3, 3}}},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(Lee(c.tipo, Punto(0) + Punto(1) + Punto(2)), 0);
    int32_t i = -1, s = 1;
    for (const auto& [resultado, indice] : c.pasos) {
      EXPECT_EQ(ruta.AvanzaEscala(i, s), resultado) << c.tipo;
      EXPECT_EQ(i, indice) << c.tipo;
    }
  }
  // The route is still the STOPPED one from the last case. Stepping back from index 0 flips the
  // direction and lands on 1 instead of leaving the list.
  int32_t i = 0, s = -1;
  EXPECT_EQ(ruta.AvanzaEscala(i, s), 0);
  EXPECT_EQ(i, 1) << "a backward walk turns at the start";
  EXPECT_EQ(s, 1);
}

TEST_F(Rutas, ReversingStepsBackAndClamps) {
  ASSERT_EQ(Lee("LOOP", Punto(0) + Punto(1) + Punto(2) + Punto(3) + Punto(4)), 0);
  // The direction flips first, then the index moves one step in the new direction and is held
  // within 0 to 4. From {2, 1} that gives 1; from {5, 1}, past the end, it gives 4; from {-1, 1}
  // it would give -2 and is held at 0.
  struct Caso {
    int32_t i, s, iFin, sFin;
  } casos[] = {{2, 1, 1, -1}, {0, -1, 1, 1}, {5, 1, 4, -1}, {-1, 1, 0, -1}};
  for (const Caso& c : casos) {
    int32_t i = c.i, s = c.s;
    ruta.InvierteSentido(i, s);
    EXPECT_EQ(i, c.iFin) << c.i << "," << c.s;
    EXPECT_EQ(s, c.sFin) << c.i << "," << c.s;
  }
}

TEST_F(Rutas, WaypointsOutsideTheRouteAreRefused) {
  ASSERT_EQ(Lee("LOOP", Punto(0) + Punto(1)), 0);
  test_support::LogCapture log;
  // A position not yet advanced has index -1, an ordinary state, so it gives null without a log
  // line.
  EXPECT_EQ(ruta.GetEscala(-1, 1), nullptr);
  EXPECT_TRUE(log.text.empty()) << "before the first waypoint is silent";
  // The index equal to the count is already outside; this call and the next log one line each,
  // which makes the two counted below.
  EXPECT_EQ(ruta.GetEscala(2, 1), nullptr);
  EXPECT_EQ(ruta.GetEscala(1000, 1), nullptr);
  EXPECT_EQ(log.count("ERR: Se ha intentado pedir a una ruta un n\xFAmero de escala mayor que la cantidad de escalas que "
                      "tiene.\n"),
            2u);
  // The last valid index, to show that the limit is not one too low.
  ASSERT_NE(ruta.GetEscala(1, 1), nullptr);
}

TEST_F(Rutas, TransfersAreFoundByNameOrThroughTheOtherEndsSibling) {
  mundo_prueba::MundoPublicado m;
  Documento mundo("[ .ESCENARIOS ( [ .NOMBRE PATIO .SECTORES PATIO.SEC ] ) ]");
  ASSERT_EQ(m.mundo.Init(mundo.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0);
  auto* fuera = new CBicho;
  auto* dentro = new CBicho;
  fuera->SetToken("PUERTA_A");
  dentro->SetToken("PUERTA_B");
  TInfoPuerta infoDentro;
  // The link goes one way only: the inner door knows the outer one, while the outer unit has no
  // door data at all.
  infoDentro.m_pHermana = fuera;
  dentro->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  dentro->m_pInfoEspecial = &infoDentro;
  // The units were made with new and are handed to the world here; the test does not delete them.
  m.mundo.MeteBicho(fuera);
  m.mundo.MeteBicho(dentro);

  // Both named; forwards takes IDA, backwards VUELTA. Reversed (the way back), the names swap.
  ASSERT_EQ(Lee("LOOP", Transfer("PUERTA_A", "PUERTA_B")), 0);
  ASSERT_NE(ruta.GetEscala(0, 1), nullptr);
  EXPECT_EQ(dynamic_cast<CAccionEscalaIrATransfer&>(*ruta.escalas[0].m_pAccion).m_pActual, fuera);
  // Asking for the waypoint is what picks the door: the call stores the chosen unit in the action
  // according to the direction, so the result is read from the action afterwards.
  ruta.GetEscala(0, -1);
  EXPECT_EQ(dynamic_cast<CAccionEscalaIrATransfer&>(*ruta.escalas[0].m_pAccion).m_pActual, dentro);

  // Only the inner end named: the outer end is its sibling.
  ASSERT_EQ(Lee("LOOP", Transfer("NADIE", "PUERTA_B")), 0);
  // NADIE is not in the world, so the forward end is worked out from PUERTA_B, whose sibling is
  // the outer door.
  ruta.GetEscala(0, 1);
  EXPECT_EQ(dynamic_cast<CAccionEscalaIrATransfer&>(*ruta.escalas[0].m_pAccion).m_pActual, fuera);

  test_support::LogCapture log;
  ASSERT_EQ(Lee("LOOP", Transfer("NADIE", "TAMPOCO") + Punto(0)), 0);
  EXPECT_FALSE(log.contains("transfer de ida")) << "reading resolves silently";
  // Asking for the waypoint reports the missing doors, with both names in the line.
  ruta.GetEscala(0, 1);
  EXPECT_TRUE(log.contains("ERR: Ruta con transfer de ida:NADIE o vuelta:TAMPOCO nulo\n")) << log.text;

  // The way back of a PINGPONG route passes the door the other way.
  ASSERT_EQ(Lee("PINGPONG", Punto(0) + Transfer("PUERTA_A", "PUERTA_B") + Punto(2)), 0);
  // Three waypoints and the transfer again on the way back make four; the two end points are not
  // repeated.
  ASSERT_EQ(ruta.NumEscalas(), 4);
  const auto& vuelta = dynamic_cast<const CAccionEscalaIrATransfer&>(*ruta.escalas[3].m_pAccion);
  EXPECT_STREQ(vuelta.m_szPrimero, "PUERTA_B");
  EXPECT_STREQ(vuelta.m_szSegundo, "PUERTA_A");
  // The names were swapped when the route was unrolled, so the walk stays in direction 1 and still
  // gets the inner door.
  ruta.GetEscala(3, 1);
  EXPECT_EQ(vuelta.m_pActual, dentro);
  // infoDentro is a local declared after the world, so it is destroyed first. The unit must let go
  // of it before that.
  dentro->m_pInfoEspecial = nullptr;
  dentro->m_eTipoInfoEspecial = 0;
}

TEST_F(Rutas, SetSelectionsMoveAPositionKeptByItsOwner) {
  // Two routes share the name OTRA on purpose: the searches by name and by code have to choose
  // between them.
  Documento doc("[ .RUTA_POR_DEFECTO otra .RUTAS ( [ .NOMBRE RONDA .TIPO LOOP .ESCALAS ( " + Punto(0) +
                " ) ] [ .NOMBRE OTRA .TIPO LOOP .ESCALAS ( " + Punto(1) + " ) ] [ .NOMBRE OTRA .TIPO LOOP .ESCALAS ( " +
                Punto(2) + " ) ] ) ]");
  CRecPatrulla rec;
  ASSERT_EQ(rec.Init(doc.Raiz()), 0);
  EXPECT_EQ(rec.m_Pos.pRuta, &rec.m_Rutas[1]) << "the default is found ignoring case";
  // A copy for the owner to keep. The calls below change only this copy, as the check on the set's
  // own position confirms.
  TPosRuta pos = rec.GetPosRutaPorDefecto();
  EXPECT_EQ(pos.pRuta, &rec.m_Rutas[1]);
  EXPECT_EQ(rec.AvanzaEscala(pos), 0);
  EXPECT_EQ(pos.iEscala, 0);
  // A result of 1 covers both no change and no such route. Choosing the current route again does
  // not restart it: the index stays at 0.
  EXPECT_EQ(rec.SeleccionaRutaPorNombre("OTRA", pos), 1) << "already its route";
  EXPECT_EQ(pos.iEscala, 0);
  EXPECT_EQ(rec.SeleccionaRutaPorNombre("RONDA", pos), 0);
  EXPECT_EQ(pos.pRuta, &rec.m_Rutas[0]);
  // A real change of route goes back to before the first waypoint.
  EXPECT_EQ(pos.iEscala, -1);
  EXPECT_EQ(rec.SeleccionaRutaPorNombre("ronda", pos), 1) << "names are compared exactly";
  pos = rec.GetPosRutaPorDefecto();
  // Both OTRA routes have the same code and the position is on the first, so the search passes
  // over the current route and takes index 2.
  EXPECT_EQ(rec.SeleccionaRutaPorClave(CRecPatrulla::Clave("OTRA"), pos), 0);
  EXPECT_EQ(pos.pRuta, &rec.m_Rutas[2]) << "the second route of the code when the first is current";
  EXPECT_EQ(rec.m_Pos.pRuta, &rec.m_Rutas[1]) << "the set's own position never moved";
  rec.Libera();
  // A second release must find nothing left to do.
  rec.Libera();
  EXPECT_EQ(rec.m_Pos.pRuta, nullptr);
}

TEST_F(Rutas, EveryActionKindRoundTripsAndACutRecordLeavesNothing) {
  // One waypoint of each of eight kinds. There is a single point, so the PINGPONG adds no way back
  // and the record holds these eight.
  const std::string escalas = Punto(4) + "( ESPERAR [ .TIEMPO 5 ] ) ( ENCARARSE [ .ANGULO 45 ] ) " +
                              Transfer("A", "B") + " ( LANZAR_TRIGGER [ .TRIGGER EVT1 ] ) ( ENLAZAR_CON_RUTA [ .RUTA X ] ) " +
                              "( AGACHARSE ) ( BUCEAR )";
  ASSERT_EQ(Lee("PINGPONG", escalas), 0);
  StreamMemoria s;
  ASSERT_EQ(ruta.grabacarga(true, &s), 0);
  CRuta q;
  ASSERT_EQ(q.grabacarga(false, &s), 0);
  EXPECT_EQ(q.NumEscalas(), ruta.NumEscalas());
  EXPECT_EQ(q.eTipo, CRuta::LOOP) << "an unrolled PINGPONG is saved as the LOOP it became";
  StreamMemoria t;
  ASSERT_EQ(q.grabacarga(true, &t), 0);
  // Comparing the two records covers every saved field without listing them one by one.
  EXPECT_EQ(t.datos, s.datos);
  // Starts at 0, so an empty record is among those refused.
  for (size_t corte = 0; corte < s.datos.size(); corte += 7) {
    StreamMemoria roto;
    roto.datos.assign(s.datos.begin(), s.datos.begin() + std::ptrdiff_t(corte));
    CRuta k;
    EXPECT_EQ(k.grabacarga(false, &roto), 1) << corte;
    EXPECT_TRUE(k.escalas.empty()) << corte;
  }
}

TEST_F(Rutas, ASetDefaultsToItsFirstRouteAndAFailedSetHoldsNothing) {
  const std::string ronda = "[ .NOMBRE RONDA .TIPO LOOP .ESCALAS ( " + Punto(0) + " ) ]";
  const std::string otra = "[ .NOMBRE OTRA .TIPO LOOP .ESCALAS ( " + Punto(1) + " ) ]";
  CRecPatrulla rec;
  Documento sinDefecto("[ .RUTA_POR_DEFECTO NINGUNA .RUTAS ( " + ronda + otra + " ) ]");
  ASSERT_EQ(rec.Init(sinDefecto.Raiz()), 0);
  EXPECT_TRUE(rec.m_bInicializado);
  EXPECT_EQ(rec.m_iPorDefecto, 0) << "no route of that name: the first";
  EXPECT_EQ(rec.m_Pos.pRuta, &rec.m_Rutas[0]);
  EXPECT_EQ(rec.m_Pos.iEscala, -1);

  // A route that fails (no waypoints) fails the set: no routes, no default, the position on none.
  test_support::LogCapture log;
  // The bad route stands between two good ones. RONDA has already been read when it fails, and it
  // must go as well.
  Documento rota("[ .RUTA_POR_DEFECTO OTRA .RUTAS ( " + ronda + " [ .NOMBRE VACIA .TIPO LOOP ] " + otra + " ) ]");
  EXPECT_EQ(rec.Init(rota.Raiz()), 1);
  EXPECT_FALSE(rec.m_bInicializado);
  EXPECT_TRUE(rec.m_Rutas.empty());
  EXPECT_EQ(rec.m_iPorDefecto, -1);
  EXPECT_EQ(rec.m_Pos.pRuta, nullptr);
  EXPECT_TRUE(log.contains("ERR: La Ruta VACIA se ha creado sin escalas. \n")) << log.text;

  Documento sinRutas("[ .RUTA_POR_DEFECTO OTRA ]");
  EXPECT_EQ(rec.Init(sinRutas.Raiz()), 1);
  EXPECT_TRUE(log.contains("ERR: un RECPATRULLA no tiene RUTAS o tiene 0.\n")) << log.text;
  // A good read after the failures shows that the set can be used again. It also fills the set, so
  // the null read that follows has something to clear.
  ASSERT_EQ(rec.Init(sinDefecto.Raiz()), 0);
  EXPECT_EQ(rec.Init(nullptr), 1);
  EXPECT_FALSE(rec.m_bInicializado);
  EXPECT_EQ(rec.m_Pos.pRuta, nullptr);
  EXPECT_EQ(rec.m_Pos.iEscala, -1);
  EXPECT_EQ(rec.m_Pos.iSentido, 1);
}

// What was never read is saved as its flag alone and loads back unread; a read set keeps its
// routes, its default (by name, the last match ignoring case) and its bank mark.
TEST_F(Rutas, UnreadRoutesAndSetsAreSavedAsTheirFlagAlone) {
  CRuta nunca;
  StreamMemoria s;
  ASSERT_EQ(nunca.grabacarga(true, &s), 0);
  // One byte, the flag at 0, is the whole record.
  EXPECT_EQ(s.datos, std::vector<uint8_t>{0});
  ASSERT_EQ(Lee("LOOP", Punto(0)), 0);
  // The route has just been read with a point, so the load must also wipe what it already held.
  ASSERT_EQ(ruta.grabacarga(false, &s), 0);
  EXPECT_FALSE(ruta.m_bInicializado) << "an unread route does not come back as read";
  EXPECT_TRUE(ruta.escalas.empty());
  EXPECT_EQ(s.DameRestantes(), 0u);

  CRecPatrulla vacio;
  Documento sinRutas("[ ]");
  // A set whose read failed counts as never read, and is saved the same way.
  ASSERT_EQ(vacio.Init(sinRutas.Raiz()), 1);
  StreamMemoria t;
  ASSERT_EQ(vacio.grabacarga(true, &t), 0);
  EXPECT_EQ(t.datos, std::vector<uint8_t>{0});
  CRecPatrulla leido;
  // Both names match the default when case is ignored, which tells the two searches apart: reading
  // stops at the first and a load keeps the last.
  Documento doc("[ .RUTA_POR_DEFECTO otra .RUTAS ( [ .NOMBRE OTRA .TIPO LOOP .ESCALAS ( " + Punto(0) +
                " ) ] [ .NOMBRE Otra .TIPO JUMP .ESCALAS ( " + Punto(1) + Punto(2) + " ) ] ) ]");
  ASSERT_EQ(leido.Init(doc.Raiz()), 0);
  ASSERT_EQ(leido.grabacarga(false, &t), 0);
  EXPECT_FALSE(leido.m_bInicializado);
  EXPECT_TRUE(leido.m_Rutas.empty());
  EXPECT_EQ(leido.m_Pos.pRuta, nullptr);

  ASSERT_EQ(leido.Init(doc.Raiz()), 0);
  EXPECT_EQ(leido.m_iPorDefecto, 0) << "reading takes the first match";
  CRuta banco;
  // Gives the position a route that is not one of the set's own, which turns the bank mark on; the
  // mark must survive the save.
  leido.SetRuta(&banco, leido.m_Pos);
  StreamMemoria u;
  ASSERT_EQ(leido.grabacarga(true, &u), 0);
  CRecPatrulla cargado;
  ASSERT_EQ(cargado.grabacarga(false, &u), 0);
  EXPECT_EQ(u.DameRestantes(), 0u);
  EXPECT_TRUE(cargado.m_bInicializado);
  ASSERT_EQ(cargado.m_Rutas.size(), 2u);
  EXPECT_EQ(cargado.m_Rutas[1].NumEscalas(), 2);
  EXPECT_EQ(cargado.m_Rutas[1].eTipo, CRuta::JUMP);
  EXPECT_EQ(cargado.m_iPorDefecto, 1) << "a load takes the last match";
  EXPECT_EQ(cargado.m_bRutaBanco, 1);
  StreamMemoria v;
  ASSERT_EQ(cargado.grabacarga(true, &v), 0);
  ASSERT_EQ(v.datos.size(), u.datos.size());
  // The default's name fills the last 32 bytes. It was saved as OTRA, the load settled on the
  // second route, and the next save therefore writes Otra. The rest of the record must match.
  EXPECT_TRUE(std::equal(v.datos.begin(), v.datos.end() - 32, u.datos.begin())) << "all but the default's name";
  EXPECT_STREQ(reinterpret_cast<const char*>(&u.datos[u.datos.size() - 32]), "OTRA");
  EXPECT_STREQ(reinterpret_cast<const char*>(&v.datos[v.datos.size() - 32]), "Otra");

  // The default route's name alone, as the owners save it.
  StreamMemoria w;
  ASSERT_EQ(cargado.GrabaCargaRutaPorDefecto(true, &w), 0);
  ASSERT_EQ(w.datos.size(), 32u);
  EXPECT_STREQ(reinterpret_cast<const char*>(w.datos.data()), "Otra");
  // Cleared by hand, so that the index found below can only come from the name in the stream.
  cargado.m_iPorDefecto = -1;
  ASSERT_EQ(cargado.GrabaCargaRutaPorDefecto(false, &w), 0);
  EXPECT_EQ(cargado.m_iPorDefecto, 1);
  StreamMemoria nada;
  nada.datos.assign(32, 0);
  ASSERT_EQ(cargado.GrabaCargaRutaPorDefecto(false, &nada), 0);
  EXPECT_EQ(cargado.m_iPorDefecto, -1) << "an empty name is no default";

  for (size_t corte = 1; corte < u.datos.size(); corte += 5) {
    StreamMemoria roto;
    roto.datos.assign(u.datos.begin(), u.datos.begin() + std::ptrdiff_t(corte));
    CRecPatrulla k;
    EXPECT_EQ(k.grabacarga(false, &roto), 1) << corte;
    EXPECT_FALSE(k.m_bInicializado) << corte;
    EXPECT_TRUE(k.m_Rutas.empty()) << corte;
  }
}

// The route of a position an owner keeps is saved by name: found again among the set's routes
// (the last of that name, ignoring case), in the mission's bank while the set's bank mark is on,
// and nowhere when nothing matches.
TEST_F(Rutas, AnOwnersPositionFindsItsRouteAgainByName) {
  // Stands in for the mission's bank with a single route. It compares names exactly and returns
  // null for any other.
  struct Banco final : IRutasGrabacarga {
    CRuta* BuscaRuta(const char* sz) override { return std::string(sz) == "BANCO" ? &ruta : nullptr; }
    const char* NombreRuta(const CRuta* p) override { return p ? p->szNombre : nullptr; }
    CRuta ruta;
  } banco;
  std::snprintf(banco.ruta.szNombre, sizeof banco.ruta.szNombre, "BANCO");
  // The service is a global, so the previous one is kept and put back at the end of the test;
  // banco does not outlive it.
  IRutasGrabacarga* pAntes = g_ServiciosGrabacarga.pRutas;
  g_ServiciosGrabacarga.pRutas = &banco;
  Documento doc("[ .RUTAS ( [ .NOMBRE RONDA .TIPO LOOP .ESCALAS ( " + Punto(0) + " ) ] [ .NOMBRE Ronda .TIPO LOOP " +
                ".ESCALAS ( " + Punto(1) + " ) ] [ .NOMBRE OTRA .TIPO LOOP .ESCALAS ( " + Punto(2) + " ) ] ) ]");
  CRecPatrulla rec;
  ASSERT_EQ(rec.Init(doc.Raiz()), 0);
  // Each case gives the route saved, the set's bank mark and the route the load must find. Saving
  // the first RONDA brings back the second, as the name is all that is kept and the last match
  // wins. With the mark on only the bank is searched, so OTRA, which is a route of the set, is not
  // found.
  struct Caso {
    const char* szQue;
    CRuta* pGuardada;
    bool bBanco;
    CRuta* pCargada;
  } casos[] = {
      {"own route", &rec.m_Rutas[2], false, &rec.m_Rutas[2]},
      {"same name twice", &rec.m_Rutas[0], false, &rec.m_Rutas[1]},
      {"no route", nullptr, false, nullptr},
      {"bank route", &banco.ruta, true, &banco.ruta},
      {"bank mark, own name", &rec.m_Rutas[2], true, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    rec.m_bRutaBanco = c.bBanco ? 1 : 0;
    TPosRuta pos{c.pGuardada, 0, 1};
    StreamMemoria s;
    ASSERT_EQ(rec.GrabaCargaRuta(true, &s, pos.pRuta), 0);
    ASSERT_EQ(s.datos.size(), 32u);
    // Starts from a route that no case expects, so a load that left the pointer alone would be
    // noticed, even where the answer is null.
    pos.pRuta = &rec.m_Rutas[0];
    ASSERT_EQ(rec.GrabaCargaRuta(false, &s, pos.pRuta), 0);
    EXPECT_EQ(pos.pRuta, c.pCargada);
  }
  StreamMemoria corto;
  // One byte short of the 32 that a name takes.
  corto.datos.assign(31, 'A');
  CRuta* p = nullptr;
  EXPECT_EQ(rec.GrabaCargaRuta(false, &corto, p), 1);
  StreamMemoria sinFin;
  sinFin.datos.assign(32, 'A');
  EXPECT_EQ(rec.GrabaCargaRuta(false, &sinFin, p), 1) << "an unterminated name";
  g_ServiciosGrabacarga.pRutas = pAntes;
}

// A bank holding a route never read (its flag alone, one byte) loads and saves to the same bytes.
TEST_F(Rutas, ABankWithAnUnreadRouteLoadsBackWhole) {
  CBancoRutas banco;
  // Set by hand, as the bank is filled here without reading any mission data.
  banco.m_bInicializado = 1;
  // Both routes start as never read. The second is replaced below, so the one-byte record comes
  // first and a complete one follows it.
  banco.m_Rutas.resize(2);
  ASSERT_EQ(Lee("LOOP", Punto(0)), 0);
  banco.m_Rutas[1] = std::move(ruta);
  StreamMemoria s;
  CCampoGrabacarga g(true, &s);
  ASSERT_TRUE(banco.GrabaCarga(g, true, &s));
  CBancoRutas cargado;
  CCampoGrabacarga l(false, &s);
  ASSERT_TRUE(cargado.GrabaCarga(l, false, &s));
  // Nothing may be left over: had the unread route taken more or less than its one byte, the
  // second would have been read from the wrong place.
  EXPECT_EQ(s.DameRestantes(), 0u);
  ASSERT_EQ(cargado.m_Rutas.size(), 2u);
  EXPECT_FALSE(cargado.m_Rutas[0].m_bInicializado);
  EXPECT_TRUE(cargado.m_Rutas[1].m_bInicializado);
  StreamMemoria t;
  CCampoGrabacarga g2(true, &t);
  ASSERT_TRUE(cargado.GrabaCarga(g2, true, &t));
  EXPECT_EQ(t.datos, s.datos);
}

}  // namespace

}  // namespace VELTA_UNICO
