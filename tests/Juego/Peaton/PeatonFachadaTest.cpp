// The pedestrian motor on facades, round the house corner of CasaFachadas.h: getting on, moves
// round a window, over a fence at the top, the base over water, drops and deaths, the pad on a
// facade and on a cable, changes stopped halfway.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Base/MatematicaDet.h"
#include "../Unidades/StreamMemoria.h"
#include "CasaFachadas.h"
#include "EntornoPeaton.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Unidades/Ventana.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;

// Drives a unit's motor over the facades of a small house and checks where its orders leave it. A
// test builds a fresh Casa, places a unit on the ground or already on a face, gives orders and
// ticks the world until an order ends or a tick limit runs out, reading the motor's internal
// state, its order status and the unit's position. Being attached shows in three places that must
// agree: the motor's facade, the unit's facade and the facade's own list of units.
uint32_t Grados(double g) { return det::angle_from_degrees(g); }

// The three axes are checked separately and without stopping the test, so one failure shows them
// all. Callers widen the tolerance to 2 where a move may end short of its point.
void ExpectCerca(const TVector3& p, float x, float y, float z, const char* sz, float tol = 0.01f) {
  EXPECT_NEAR(p.x, x, tol) << sz;
  EXPECT_NEAR(p.y, y, tol) << sz;
  EXPECT_NEAR(p.z, z, tol) << sz;
}

// Getting on has two stages: the unit is put at the base and turns to the wall, then a timed stage
// lifts it from 0 to 12.74. Position, angle, activity, both states and all three facade links are
// checked after the second.
TEST(PeatonFachada, GettingOnFromTheBaseFacesTheWallThenRisesOntoTheFace) {
  struct Caso {
    const char* szCaso;
    bool bAnimado;
    int iTicksPegarse;  // the timed getting-on: the sequence's 20 frames, one tick without it
  };
  for (const Caso& c : {Caso{"with the sequence", true, 20}, Caso{"without it", false, 1}}) {
    Casa casa;
    Peaton& p = casa.e.Nuevo("TREPADOR", {30, 100, 0}, Grados(180), c.bAnimado);
    MotorPeaton& m = *p.m;
    m.PegateAFachada(casa.f2);
    // Placed 12 in front of the base point nearest it, then it turns to the wall.
    ExpectCerca(p.b.m_Pos.vPos, 36, 100, 0, c.szCaso);
    EXPECT_EQ(m.m_eEstadoInterno, STIN_PEGANDOSE_A_FACHADA_ENCARA) << c.szCaso;
    EXPECT_EQ(m.m_bPuedeApartarse, 0) << c.szCaso;
    // The limit keeps a turn that never ends from hanging the test; the state check after the loop
    // then reports it.
    int iTicks = 0;
    while (m.m_eEstadoInterno == STIN_PEGANDOSE_A_FACHADA_ENCARA && iTicks < 100) casa.e.Tick(), ++iTicks;
    EXPECT_EQ(m.m_eEstadoInterno, STIN_PEGANDOSE_A_FACHADA) << c.szCaso;
    EXPECT_EQ(p.b.m_eEstadoFisico, FST_PEGANDOSE_A_FACHADA) << c.szCaso;
    EXPECT_EQ(m.m_pFachada, casa.f2) << c.szCaso;
    const int n = casa.e.TicksHasta(m, 100);
    EXPECT_EQ(n, c.iTicksPegarse) << c.szCaso;
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO) << c.szCaso;
    EXPECT_EQ(m.m_eEstadoInterno, STIN_QUIETO_FACHADA) << c.szCaso;
    EXPECT_EQ(p.b.m_eEstadoFisico, FST_ENFACHADA) << c.szCaso;
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_FACHADA) << c.szCaso;
    ExpectCerca(p.b.m_Pos.vPos, 36, 100, 12.74f, c.szCaso);
    EXPECT_EQ(p.b.m_aAngulo, casa.f2->GetAnguloDentro()) << c.szCaso;
    EXPECT_EQ(p.b.m_pFachada, casa.f2) << c.szCaso;
    ASSERT_EQ(casa.f2->GetBichosAsociados().size(), 1u) << c.szCaso;
    EXPECT_EQ(casa.f2->GetBichosAsociados()[0], &p.b) << c.szCaso;
  }
}

// Three kinds of refusal: a null facade only writes a history line and leaves the order status
// alone, a facade without ground at its foot fails and logs, and orders that need a facade fail
// for a unit standing on the ground.
TEST(PeatonFachada, RefusedGettingOnIsLoggedOrIgnored) {
  Casa casa;
  Peaton& p = casa.e.Nuevo("TREPADOR", {30, 100, 0}, 0, false);
  MotorPeaton& m = *p.m;
  m.PegateAFachada(nullptr);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::SIN_HACER_NADA);  // nothing more happens
  EXPECT_STREQ(m.m_Historial[m.m_iActualHistorial].szTexto, "PegateAFachada: Fachada o pos NULL\n");
  // A facade whose foot has no sector under it.
  Fachada* lejos = casa.Lee(
      "[ .ID 9 .ESC CASA .BASE [ .BASEIZQ ( 500 500 0 ) .BASEDER ( 540 500 0 ) ] .LADOIZQ [ .ALTURAREAL 60 ] "
      ".LADODER [ .ALTURAREAL 60 ] .RECTANGULOS ( ) ]");
  test_support::LogCapture log;
  m.PegateAFachada(lejos);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_TRUE(log.contains("ERR: Sctor no encontrado al pegar el bicho a la base de la fachada. Pos (")) << log.text;
  // Orders on a facade from the ground fail.
  for (auto orden : {+[](MotorPeaton& x) { x.EscalaHaciaArriba(); }, +[](MotorPeaton& x) { x.GotoFachada({0, 0, 0}); },
                     +[](MotorPeaton& x) { x.SalDeFachadaPorArriba(); }}) {
    orden(m);
    EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  }
  // A result of 1 means refused; an accepted release returns 0, as in the drop from the top.
  EXPECT_EQ(m.DespegateDeFachada(), 1);
}

TEST(PeatonFachada, AGoToWithinTwoIsDoneAtOnceAndAMoveGoesRoundTheWindow) {
  Casa casa;
  Peaton& p = casa.Trepador({54, 30, 0}, Grados(90), casa.f1);
  MotorPeaton& m = *p.m;
  ExpectCerca(p.b.m_Pos.vPos, 54, 46, 12.74f, "on F1");
  // 1 across and 0.76 up is a distance of about 1.26, under 2, so the order is done without moving
  // the unit.
  m.GotoFachada({55, 46, 13.5f});
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  ExpectCerca(p.b.m_Pos.vPos, 54, 46, 12.74f, "not moved");
  // Up and right across the window (u 12..32, v 30..50): round it through partial points, the
  // advance code recomputed at each, never inside it.
  m.GotoFachada({86, 46, 40});
  ASSERT_EQ(m.GetEstadoOrden(), Motor::EJECUTANDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_AVANZANDO_FACHADA);
  // Measured from the corner at x 48, the move runs from u 6, v 12.74 to u 38, v 40. A straight
  // line would reach v 30 at about u 26, inside the window's 12 to 32, so at least two partial
  // targets are needed.
  std::vector<TVector3> parciales{m.m_vDestinoParcial};
  std::vector<int32_t> codigos{m.m_peticion.iAvance};
  const FachadaMap& mapa = *casa.f1->GetMapa();
  for (int i = 0; i < 200 && m.GetEstadoOrden() == Motor::EJECUTANDO; ++i) {
    casa.e.Tick();
    float u = 0, v = 0;
    mapa.DistanciaABase(p.b.m_Pos.vPos, u, v);
    EXPECT_EQ(mapa.RectanguloEnPunto({u, v}), nullptr) << u << " " << v;
    // Units on this face keep y at 46, so x and z are enough to notice a new partial target.
    if (m.m_vDestinoParcial.x != parciales.back().x || m.m_vDestinoParcial.z != parciales.back().z) {
      parciales.push_back(m.m_vDestinoParcial);
      codigos.push_back(m.m_peticion.iAvance);
    }
  }
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_FACHADA_PUNTO_ALCANZADO);
  EXPECT_GE(parciales.size(), 2u);
  EXPECT_NE(codigos.front(), 0);
  ExpectCerca(p.b.m_Pos.vPos, 86, 46, 40, "arrived", 2.0f);
  casa.e.Tick();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_QUIETO_FACHADA);
  EXPECT_EQ(m.m_peticion.iQuietoAplicado, 28);
}

// One order takes the unit up to 33 below the fence, over it and onto the roof. Comparing the
// whole list of states proves that nothing came between the climb and the fence stage.
TEST(PeatonFachada, UpBelowAFenceClimbsToTheTopAndGoesOverItWithoutAnotherOrder) {
  Casa casa;
  Peaton& p = casa.Trepador({54, 30, 0}, Grados(90), casa.f1, false);
  MotorPeaton& m = *p.m;
  m.EscalaHaciaArriba();
  EXPECT_EQ(m.m_iTipoObjetivoFachada, Fachada::ELEM_VALLA);
  EXPECT_EQ(m.m_pObjetivoFachada, &casa.valla);
  ExpectCerca(m.m_vDestino, 54, 46, 60 - 33, "below the fence by 33");
  std::vector<float> alturas;
  const std::vector<int32_t> estados = casa.Estados(m);
  const std::vector<int32_t> esperados = {STIN_ESCALANDO_FACHADA_HACIA_ARRIBA, STIN_ESCALANDO_VALLA_DESDE_FACHADA,
                                          STIN_PUNTOALCANZADO};
  EXPECT_EQ(estados, esperados);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  // Without the fence-climb sequence it rose 33 at once and landed 39.68 ahead on the roof.
  ExpectCerca(p.b.m_Pos.vPos, 54, 46 + 39.68f, 60, "on the roof", 0.05f);
  // Leaving over the top must undo what getting on set: both facade pointers, the facade's list,
  // the activity and the flag that lets the unit step aside.
  EXPECT_EQ(m.m_pFachada, nullptr);
  EXPECT_EQ(p.b.m_pFachada, nullptr);
  EXPECT_TRUE(casa.f1->GetBichosAsociados().empty());
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(m.m_bPuedeApartarse, 1);
}

// There is no ground to step onto here, so the climb down ends with the unit still attached. The
// release returns 1 and fails the order, while facade and activity stay as they were.
TEST(PeatonFachada, OverWaterTheClimbDownStopsAtTheBaseAndLettingGoIsRefused) {
  Casa casa;
  Peaton& p = casa.Trepador({95, 30, 0}, Grados(90), casa.f3, false);
  MotorPeaton& m = *p.m;
  m.GotoFachada({150, 46, 30});
  casa.Estados(m);
  ASSERT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  m.EscalaHaciaAbajo();
  const std::vector<int32_t> estados = casa.Estados(m);
  EXPECT_EQ(estados.back(), STIN_FACHADA_PUNTO_ALCANZADO);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_pFachada, casa.f3);
  ExpectCerca(p.b.m_Pos.vPos, 150, 46, 12.74f, "at the base", 2.0f);
  EXPECT_EQ(m.DespegateDeFachada(), 1);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_EQ(m.m_pFachada, casa.f3);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_FACHADA);
}

TEST(PeatonFachada, ADropFromHighFallsThreeFasterEachTickAndLandsOnItsFeet) {
  Casa casa;
  Peaton& p = casa.Trepador({30, 100, 0}, 0, casa.f2);
  MotorPeaton& m = *p.m;
  m.EscalaHaciaArriba();
  casa.Estados(m);
  ASSERT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_NEAR(p.b.m_Pos.vPos.z, 60.0f, 2.0f);
  ASSERT_EQ(m.DespegateDeFachada(), 0);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_CAYENDO_DE_FACHADA);
  EXPECT_EQ(m.m_pFachada, nullptr);
  EXPECT_TRUE(casa.f2->GetBichosAsociados().empty());
  std::vector<float> velocidades;
  // Both start at -1 for not seen. If neither event came, the comparison below would be 0 against
  // -1 and fail, so the pair needs no separate check.
  int iTickPedido = -1, iTickAterriza = -1;
  for (int i = 0; i < 200 && m.GetEstadoOrden() == Motor::EJECUTANDO; ++i) {
    const float z = p.b.m_Pos.vPos.z;
    // Height and phase are read before the tick, because the tick may change the phase: a drop
    // counts as free fall only if the unit was already in phase 2 when the tick began.
    const int32_t iFase = m.m_iFaseCaida;
    casa.e.Tick();
    if (iFase == 2) velocidades.push_back(p.b.m_Pos.vPos.z - z);
    if (m.m_bAterrizajeCaidaPedido && iTickPedido < 0) iTickPedido = i;
    if (m.m_iFaseCaida == 3 && iTickAterriza < 0) iTickAterriza = i;
  }
  ASSERT_GE(velocidades.size(), 3u);
  EXPECT_FLOAT_EQ(velocidades[0], -3.0f);
  EXPECT_FLOAT_EQ(velocidades[1], -6.0f);
  EXPECT_FLOAT_EQ(velocidades[2], -9.0f);
  EXPECT_EQ(iTickPedido + 1, iTickAterriza);  // the landing sequence a tick before the landing
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, 0.0f);
}

// Death detaches the unit at once and starts its fall. The dead flag is set from that moment, but
// the resting dead state comes only after the body has reached the ground.
TEST(PeatonFachada, AUnitThatDiesOnAFacadeFallsAndLiesDeadOnTheGround) {
  Casa casa;
  Peaton& p = casa.Trepador({30, 100, 0}, 0, casa.f2);
  MotorPeaton& m = *p.m;
  m.EscalaHaciaArriba();
  casa.Estados(m);
  m.Muerete();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_MURIENDO_EN_FACHADA);
  EXPECT_TRUE(m.m_uFlags & Motor::FL_MUERTO);
  EXPECT_EQ(m.m_pFachada, nullptr);
  EXPECT_EQ(m.m_peticion.iSecLibre, SEC_FACHADA_CAERSE_HERIDO_T1);
  casa.Estados(m);
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, 0.0f);
  EXPECT_TRUE(m.m_uFlags & Motor::FL_MUERTO);
  // It lies dead like any other body: it never steps aside.
  EXPECT_EQ(m.m_eEstadoInterno, STIN_MUERTO);
  EXPECT_EQ(m.m_bPuedeApartarse, 0);
}

// A pad order lasts a single tick: the first tick moves the unit 0.81, and the second, with no new
// push, leaves it in place and puts it at rest.
TEST(PeatonFachada, OnePadTickIsOneStepThenTheUnitRests) {
  Casa casa;
  Peaton& p = casa.Trepador({70, 30, 0}, Grados(90), casa.f1, false);
  MotorPeaton& m = *p.m;
  struct Caso {
    bool bVertical, bPositivo;
    float dx, dz;
    int32_t iAvance;
  };
  const Caso casos[] = {{true, true, 0, 0.81f, 46}, {true, false, 0, -0.81f, 47}, {false, true, 0.81f, 0, 48},
                        {false, false, -0.81f, 0, 49}};
  // Height 20 leaves room for a step down and stays below the window, which starts at 30 in this
  // column.
  m.GotoFachada({70, 46, 20});
  casa.Estados(m);
  for (const Caso& c : casos) {
    const TVector3 antes = p.b.m_Pos.vPos;
    m.AvanzaEnFachadaSegunPad(c.bVertical, c.bPositivo);
    EXPECT_EQ(m.m_eEstadoInterno, STIN_CONTROLPAD_AVANZANDO_FACHADA);
    EXPECT_EQ(m.m_peticion.iAvance, c.iAvance);
    casa.e.Tick();
    ExpectCerca(p.b.m_Pos.vPos, antes.x + c.dx, antes.y, antes.z + c.dz, "one step", 1e-4f);
    casa.e.Tick();
    EXPECT_EQ(m.m_eEstadoInterno, STIN_QUIETO_FACHADA);
    ExpectCerca(p.b.m_Pos.vPos, antes.x + c.dx, antes.y, antes.z + c.dz, "at rest", 1e-4f);
  }
}

TEST(PeatonFachada, SidewaysByThePadOntoAFacadeInLineAtOnceOrRoundACornerOverTheChange) {
  Casa casa;
  // Right along F1 onto F3, in line: over at once, 12 in front of the shared side.
  Peaton& p = casa.Trepador({84, 30, 0}, Grados(90), casa.f1, false);
  MotorPeaton& m = *p.m;
  // The limit is generous: from 84 to 90 is 6, or 8 steps of 0.81. The push is repeated before
  // each tick because one push gives one step.
  for (int i = 0; i < 40 && m.m_pFachada == casa.f1; ++i) {
    m.AvanzaEnFachadaSegunPad(false, true);
    casa.e.Tick();
  }
  EXPECT_EQ(m.m_pFachada, casa.f3);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_FACHADA_PUNTO_ALCANZADO);
  ExpectCerca(p.b.m_Pos.vPos, 90, 46, 12.74f, "on F3");
  // Left along F1 round the corner onto F2: the change runs over its sequence (16 frames) and
  // ends at the connection point facing F2.
  Peaton& q = casa.Trepador({56, 30, 0}, Grados(90), casa.f1);
  MotorPeaton& n = *q.m;
  int iCambio = 0;
  for (int i = 0; i < 60 && n.m_pFachada == casa.f1; ++i) {
    // No push is given while the change runs, so the ticks counted are those of the change playing
    // out by itself.
    if (n.m_eEstadoInterno != STIN_CAMBIANDO_DE_FACHADA) n.AvanzaEnFachadaSegunPad(false, false);
    casa.e.Tick();
    if (n.m_eEstadoInterno == STIN_CAMBIANDO_DE_FACHADA) ++iCambio;
  }
  EXPECT_EQ(iCambio, 16);
  EXPECT_EQ(n.m_pFachada, casa.f2);
  EXPECT_EQ(q.b.m_aAngulo, casa.f2->GetAnguloDentro());
  EXPECT_NEAR(q.b.m_Pos.vPos.x, 36.0f, 0.01f);
  EXPECT_EQ(q.b.m_eEstadoFisico, FST_ENFACHADA);
}

// A stop in the middle of a corner change must not leave the unit between two facades. Early on it
// is put back at the start on F2, later it is set down at the far position on F1; either way the
// order counts as done.
TEST(PeatonFachada, AChangeStoppedHalfwayGoesBackOrOnByTheFramesLeft) {
  struct Caso {
    int iTicks;
    bool bVuelve;
  };
  // The change between these faces took 16 ticks the other way round, so 4 and 12 lie on either
  // side of the middle.
  for (const Caso& c : {Caso{4, true}, Caso{12, false}}) {
    Casa casa;
    Peaton& p = casa.Trepador({30, 100, 0}, 0, casa.f2);
    MotorPeaton& m = *p.m;
    // The corner's two positions as the facade path lays them out: past F2's end, and on F1.
    const TVector3 antes{36, 46, 12.74f}, despues{60, 46, 12.74f};
    m.GotoBuscadorFachada(antes, casa.f1, &despues);
    for (int i = 0; i < 200 && m.m_eEstadoInterno != STIN_CAMBIANDO_DE_FACHADA; ++i) casa.e.Tick();
    ASSERT_EQ(m.m_eEstadoInterno, STIN_CAMBIANDO_DE_FACHADA);
    ExpectCerca(p.b.m_Pos.vPos, 36, 46, 12.74f, "at the corner's first position");
    const TVector3 inicio = p.b.m_Pos.vPos;
    for (int i = 0; i < c.iTicks; ++i) {
      casa.e.Tick();
      // Round the corner (48 58), 12 * sqrt(2) away, outside the house.
      const TVector3& v = p.b.m_Pos.vPos;
      // Both ends satisfy this: (36, 46) and (60, 46) are each 12 across and 12 out from the
      // corner. A straight slide between them would pass (48, 46), only 12 away, and fail.
      EXPECT_NEAR(std::hypot(v.x - 48.0f, v.y - 58.0f), 16.97f, 0.05f);
      EXPECT_LE(v.y, 58.0f);
    }
    m.Para();
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
    if (c.bVuelve) {
      EXPECT_EQ(m.m_pFachada, casa.f2) << c.iTicks;
      ExpectCerca(p.b.m_Pos.vPos, inicio.x, inicio.y, inicio.z, "back");
    } else {
      EXPECT_EQ(m.m_pFachada, casa.f1) << c.iTicks;
      ExpectCerca(p.b.m_Pos.vPos, 60, 46, 12.74f, "over");
    }
    EXPECT_EQ(p.b.m_eEstadoFisico, FST_ENFACHADA);
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_FACHADA);
  }
}

TEST(PeatonFachada, SqueezingInThroughAWindowFallsWhenTheFloorInsideIsLow) {
  struct Caso {
    float zDentro;
    int32_t eFinal;
  };
  // The roof of this house lies at 60, so 61 is 1 above it and lands, while 70 is 10 above it and
  // falls.
  for (const Caso& c : {Caso{61.0f, STIN_PUNTOALCANZADO}, Caso{70.0f, STIN_CAYENDO}}) {
    Casa casa;
    Peaton& p = casa.Trepador({70, 30, 0}, Grados(90), casa.f1, false);
    MotorPeaton& m = *p.m;
    CBicho ventana;
    ventana.SetToken("VENTANA_F");
    TInfoVentana info{};
    info.m_bColarse = 1;
    info.m_vDestino = {70, 80, c.zDentro};
    info.m_pSectorDestino = casa.e.w.mundo.GetMapaSectores(0)->GetSector2D(70, 80);
    info.m_iAnguloDestino = int32_t(Grados(90));
    ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
    ventana.m_pInfoEspecial = &info;
    ventana.m_Pos = {{70, 46, 40}, casa.e.w.mundo.GetMapaSectores(0)->GetSector2D(70, 46)};
    ventana.m_aAngulo = Grados(270);
    m.CuelatePorVentanaDesdeFachada(&ventana);
    EXPECT_EQ(m.m_eEstadoInterno, STIN_COLANDOSE_VENTANA_DESDE_FACHADA);
    for (int i = 0; i < 10 && m.m_eEstadoInterno == STIN_COLANDOSE_VENTANA_DESDE_FACHADA; ++i) casa.e.Tick();
    EXPECT_EQ(m.m_eEstadoInterno, STIN_COLANDOSE_VENTANA_DESDE_FACHADA_T2);
    EXPECT_EQ(m.m_pFachada, nullptr);
    for (int i = 0; i < 10 && m.m_eEstadoInterno == STIN_COLANDOSE_VENTANA_DESDE_FACHADA_T2; ++i) casa.e.Tick();
    EXPECT_EQ(m.m_eEstadoInterno, c.eFinal) << c.zDentro;
  }
}

// Three things are proved: the record loads, a second save gives the same bytes, and the new motor
// repeats the next 30 ticks of the old one.
TEST(PeatonFachada, AClimberSavedMidMoveSavesBackTheSameBytesAndPlaysOnAsTheUnbrokenOne) {
  Casa casa;
  Peaton& p = casa.Trepador({54, 30, 0}, Grados(90), casa.f1);
  TablaBichos t;
  t.Anota(&p.b);
  t.fachadas = {casa.f1, casa.f2, casa.f3};
  ScopedMundoGrabacarga g(t);
  p.m->GotoFachada({86, 46, 40});
  for (int i = 0; i < 5; ++i) casa.e.Tick();
  StreamMemoria s;
  ASSERT_EQ(p.m->grabacarga(true, &s), 0);
  const std::vector<uint8_t> d = s.datos;
  // Position and angle are the unit's own and not the motor's, so they are noted here and put back
  // by hand before the new motor takes over.
  const TDescriptorPos pos = p.b.m_Pos;
  const uint32_t a = p.b.m_aAngulo;
  std::vector<TVector3> seguido;
  for (int i = 0; i < 30; ++i) {
    casa.e.Tick();
    seguido.push_back(p.b.m_Pos.vPos);
  }
  p.b.m_Pos = pos;
  p.b.m_aAngulo = a;
  auto* n = new MotorPeaton();
  ASSERT_EQ(n->grabacarga(false, &s), 0);
  EXPECT_EQ(n->m_pFachada, casa.f1);
  EXPECT_EQ(n->m_eEstadoInterno, STIN_AVANZANDO_FACHADA);
  StreamMemoria otra;
  ASSERT_EQ(n->grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, d);
  n->m_ptActual.pSector = pos.pSector;
  // The test's holder and the unit both point at the motor, so both pointers are replaced once the
  // old one is deleted.
  delete p.m;
  p.m = n;
  p.b.m_pMotor = n;
  for (int i = 0; i < 30; ++i) {
    casa.e.Tick();
    EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.x, seguido[size_t(i)].x) << i;
    EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, seguido[size_t(i)].z) << i;
  }
}

// ---- The pad on a cable ----

TEST(PeatonCablePad, PushingBackAlongTheCableTurnsTheUnitRoundFirstAndItStopsAtTheEnd) {
  Casa casa;
  mundo_prueba::Documento d(
      "[ .ESC CASA .TOKEN CABLE_T .NODOS ( [ .POS ( 10 20 0 ) .ALTURA 80 ] [ .POS ( 40 20 0 ) .ALTURA 80 ] ) ]");
  auto* c = new CCable();
  ASSERT_EQ(c->Init(d.Raiz()), 0);
  casa.e.w.mundo.m_lCables.Anade(c);
  c->PostInit();
  Peaton& p = casa.e.Nuevo("COLGADO", {20, 20, 0}, 0, false);
  MotorPeaton& m = *p.m;
  m.PasaCable(c);
  casa.e.TicksHasta(m, 60);
  ASSERT_EQ(m.m_eActividad, ACTIVIDAD_PASANDO_CABLE);
  // Along the cable (towards its last point): a step of 2 a tick.
  const float x0 = p.b.m_Pos.vPos.x;
  // The push need not lie exactly along the cable: 10 degrees off still counts as forward, and 170
  // later as back.
  m.AvanzaSegunPad(Grados(10), 2.0f, false);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_CONTROLPAD_AVANZANDO_CABLE);
  casa.e.Tick();
  EXPECT_NEAR(p.b.m_Pos.vPos.x, x0 + 2.0f, 1e-3f);
  // Back along it: first a turn of 10 degrees a tick, then the steps the other way.
  m.AvanzaSegunPad(Grados(170), 2.0f, false);
  casa.e.Tick();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_CONTROLPAD_GIRANDO_EN_CABLE);
  EXPECT_NEAR(p.b.m_Pos.vPos.x, x0 + 2.0f, 1e-3f);
  int iGiro = 0;
  for (; iGiro < 40 && m.m_eEstadoInterno == STIN_CONTROLPAD_GIRANDO_EN_CABLE; ++iGiro) casa.e.Tick();
  // 18 steps of 10 degrees fall two binary units short of the half turn: the 19th snaps onto it.
  EXPECT_EQ(iGiro, 19);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CABLE_DETENIDO);
  EXPECT_EQ(p.b.m_aAngulo, Grados(180));
  // Held towards the first point to the end: it stops there, no cable being linked.
  for (int i = 0; i < 40; ++i) {
    // 40 pushes of 2 would cover 80 on a cable 30 long, so the pushing goes on well after the end
    // is reached.
    m.AvanzaSegunPad(Grados(180), 2.0f, false);
    casa.e.Tick();
  }
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CABLE_DETENIDO);
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 10.0f, 1e-3f);
  // Pushed along it again and let go: one step, then it rests on the cable.
  m.AvanzaSegunPad(Grados(180), 2.0f, false);
  casa.e.Tick();
  // The unit faces 180 at the first point, so a push towards 0 only starts the turn and x stays at
  // 10.
  m.AvanzaSegunPad(Grados(0), 2.0f, false);
  casa.e.Tick();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_CONTROLPAD_GIRANDO_EN_CABLE);
  for (int i = 0; i < 40 && m.m_eEstadoInterno == STIN_CONTROLPAD_GIRANDO_EN_CABLE; ++i) casa.e.Tick();
  // The turn used up the earlier push; this new one gives the step, 10 + 2 = 12.
  m.AvanzaSegunPad(Grados(0), 2.0f, false);
  casa.e.Tick();
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 12.0f, 1e-3f);
  casa.e.Tick();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CABLE_DETENIDO);
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 12.0f, 1e-3f);
}

}  // namespace

}  // namespace VELTA_UNICO
