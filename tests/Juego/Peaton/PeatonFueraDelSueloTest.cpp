// The pedestrian motor off the flat ground: pausing and placing, diving, jumping and plunging into
// water, sinking, dying and reviving, and climbing ladders and walls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Base/MatematicaDet.h"
#include "EntornoPeaton.h"
#include "EngineGrafico/RecursosFX.h"
#include "Juego/Peaton/EfectoSpriteTemporal.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Support/SumaMundo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Ventana.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;
using M = MotorPeaton;

// Puts units into water and onto walls, ladders, windows, corners and drainpipes and checks how
// their orders end. A test builds a map from a text of sectors, creates the unit, gives an order
// or writes the motor's state by hand, and ticks the world with a limit, so that an order that
// never ends fails a check instead of hanging. The saved-game tests at the end swap a freshly
// loaded motor into the same unit; for that, the table that translates references has to be
// installed before the save and stay until after the load.
uint32_t Grados(double g) { return det::angle_from_degrees(g); }
// One degree as a 32-bit angle whose full turn is 2^32: 4294967296 / 360 = 11930464.7, cut to a
// whole number. The tests use it as the limit for already facing the right way.
constexpr uint32_t kGrado = 11930464;

std::string Suelo() { return prueba::Cuadrado(0, 0, 200, 0); }

// Deep water (floor 0) beside a bottom that rises with x (z = 0.5 x - 150 over 200..300).
std::string Agua() {
  // SUELO gives the plane z = 0.5 x + 0 y - 150, so the bottom is at -50 at x 200, where it lies
  // 50 below its flat neighbour, at -25 at x 250 and at 0 at x 300.
  return "SECTOR\n TIPO SUBMARINO\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 200 0\n V 200 200\n V 0 200\nFIN\n"
         "SECTOR\n TIPO SUBMARINO\n FLAGS TRANSITABLE\n SUELO 0.5 0 -150\n V 200 0\n V 300 0\n V 300 200\n V 200 200\nFIN\n";
}

// A yard at 0 (y 0..100) below a terrace at 45 (y 100..200); the side between them is a climbable
// wall seen from the yard.
std::string Muro(const std::string& flagsTerraza = "TRANSITABLE") {
  // ESCALABLE stands on the vertex where the side begins, so it marks the side from (100, 100) to
  // (0, 100), the one shared with the terrace. The parameter changes the terrace only, which lets
  // a test take away its walkable flag.
  return "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V 100 100 ESCALABLE\n V 0 100\nFIN\n"
         "SECTOR\n FLAGS " +
         flagsTerraza + "\n ALTURA 45\n V 0 100\n V 100 100\n V 100 200\n V 0 200\nFIN\n";
}

// Turns a unit into a diver without an order. Activity, 3D mode, PFSECT value, physical state and
// internal state are set together, so that none of them still says walking; the height is left to
// the caller.
void Bucea(Peaton& p) {
  M& m = *p.m;
  m.m_eActividad = ACTIVIDAD_3DFREE;
  m.m_eModo3D = M3D_BUCEANDO;
  m.SetPFSECT(PFSECT_BUCEANDO);
  p.b.m_eEstadoFisico = FST_BUCEANDO;
  m.SetEstadoInterno(STIN_KEYCONTROLLED_3DFREE);
}

// ---- Pause, resumption and placing ----

TEST(PeatonPausa, APausedWalkGoesOnWhereItStoppedAndAnUninterruptibleOneIsNotPaused) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  m.GotoVel({150, 50, 0}, 2.0f, 0);
  // Five ticks bring the unit into its walk, so the pause has to keep a state from the middle of
  // an order.
  for (int i = 0; i < 5; ++i) e.Tick();
  const int32_t eAntes = m.m_eEstadoInterno;
  const float x = p.b.m_Pos.vPos.x;
  m.Pausa();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PAUSADO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL) << "the activity stays";
  for (int i = 0; i < 5; ++i) e.Tick();
  EXPECT_EQ(p.b.m_Pos.vPos.x, x);
  // A paused order is still a running one: the pause replaces the internal state but does not
  // close the order.
  EXPECT_EQ(m.GetEstadoOrden(), Motor::EJECUTANDO);
  m.ReanudaOrdenAnterior();
  EXPECT_EQ(m.m_eEstadoInterno, eAntes);
  // The history entry that is current after resuming is already closed as done, although the walk
  // itself still has to arrive.
  EXPECT_EQ(m.m_Historial[m.m_iActualHistorial].eEstado, Motor::H_CUMPLIDA);
  EXPECT_LT(e.TicksHasta(m, 200), 200);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 150.0f, 2.0f);
  // Resuming with nothing paused and pausing a fall change nothing.
  const int32_t iHist = m.m_iSiguienteHistorial;
  m.ReanudaOrdenAnterior();
  p.b.m_Pos.vPos.z = 20;
  m.PasaACayendo();
  m.Pausa();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_CAYENDO);
  // The counter was read before both calls, so this proves that neither the empty resume nor the
  // refused pause opened a history entry.
  EXPECT_EQ(m.m_iSiguienteHistorial, iHist);
}

// At 3.0 above the floor the unit is set down to 0 and the order is done; at 3.5 it keeps its
// height and starts falling at -1. A null sector fails the order, and a spot where another walker
// stands is accepted.
TEST(PeatonPausa, ATransferLandsOrFallsAndTheDestinationIsChecked) {
  struct Caso {
    float z;
    int32_t eEstado;
    Motor::TEstadoOrden eOrden;
    float zUnidad;
  } casos[] = {
      {3.0f, STIN_PUNTOALCANZADO, Motor::CUMPLIDO, 0.0f},
      {3.5f, STIN_CAYENDO, Motor::EJECUTANDO, 3.5f},
  };
  for (const Caso& c : casos) {
    EntornoPeaton e(Suelo());
    Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
    CSector* s = e.mapa->GetSector2D(100, 100);
    ASSERT_TRUE(p.m->Transfer(s, {100, 100, c.z}, Grados(90), true, 0)) << c.z;
    EXPECT_EQ(p.m->m_eEstadoInterno, c.eEstado) << c.z;
    EXPECT_EQ(p.m->GetEstadoOrden(), c.eOrden) << c.z;
    EXPECT_EQ(p.b.m_Pos.vPos.z, c.zUnidad) << c.z;
    EXPECT_EQ(p.b.m_aAngulo, Grados(90));
    if (c.eEstado == STIN_CAYENDO) { EXPECT_EQ(p.m->m_fVelZ, -1.0f); }
  }
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  e.Nuevo("V", {150, 150, 0}, 0);
  EXPECT_FALSE(p.m->Transfer(nullptr, {100, 100, 0}, 0, true, 0));
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO);
  EXPECT_TRUE(p.m->Transfer(e.mapa->GetSector2D(150, 150), {150, 150, 0}, 0, false, 0)) << "walkers never block";
}

TEST(PeatonPausa, KeyControlOfADiver) {
  EntornoPeaton e(prueba::Cuadrado(0, 0, 200, 0, "TRANSITABLE"));
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  p.b.m_Pos.vPos.z = 20;
  Bucea(p);
  EXPECT_TRUE(m.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 0.0f, 0));
  EXPECT_FALSE(m.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 0.0f, 0)) << "already on";
  // Twelve presses would give 12 * 0.2 = 2.4; the limit holds the speed at 2.
  for (int i = 0; i < 12; ++i) m.TeclaArriba();
  EXPECT_FLOAT_EQ(m.m_fVelZ, 2.0f) << "0.2 a press, at most 2";
  m.TeclaIzquierda();
  // The step is read as a signed number: positive turns left, negative turns right.
  EXPECT_GT(int32_t(m.m_iPasoGiro), 0);
  m.TeclaDerecha();
  EXPECT_LT(int32_t(m.m_iPasoGiro), 0);
  p.b.m_uFlagsBicho |= FL_SE_HUNDE;
  m.TeclaAdelante();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_HUNDIENDO);
  // Stored as a positive number although the unit goes down with it: in the sinking test the
  // height falls by the same 1.3.
  EXPECT_FLOAT_EQ(m.m_fVelZ, 1.3f);
  EXPECT_TRUE(m.TerminaControlPorTeclado());
  EXPECT_FALSE(m.TerminaControlPorTeclado());
}

// ---- Diving ----

TEST(PeatonBuceo, GoTo3DOrders) {
  EntornoPeaton e(Agua());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  p.b.m_Pos.vPos.z = 20;
  m.Goto3D({60, 50, 20}, 1.0f, 0);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "not diving";
  Bucea(p);
  // 1 across, 1 along and 0.5 up is a distance of 1.5, under 2.
  m.Goto3D({51, 51, 20.5f}, 1.0f, 0);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO) << "within 2 at once";
  m.Goto3D({60, 50, 20}, 0.0f, 0);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "speed 0";
  // The diver is set up afresh after the failed order, so that the next one starts from a known
  // state.
  Bucea(p);
  // Straight up: the speed each tick, no horizontal step, arrival the tick it passes the point.
  m.Goto3D({50, 50, 30}, 2.0f, 0);
  ASSERT_EQ(m.m_eEstadoInterno, STIN_GOTO3D);
  e.Tick();
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, 22.0f) << "full speed on the first tick";
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.x, 50.0f);
  EXPECT_LT(e.TicksHasta(m, 50), 50);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_KEYCONTROLLED_3DFREE);
  EXPECT_EQ(m.m_ab3D[2], 1) << "the stop sequence comes next";
  // Arrival counts within 2 of the point at 30, so the final height may be as low as 28.
  EXPECT_GE(p.b.m_Pos.vPos.z, 28.0f);
}

TEST(PeatonBuceo, KeyControlStaysAboveTheFloorAndDecays) {
  EntornoPeaton e(Agua());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  p.b.m_Pos.vPos.z = 4;
  Bucea(p);
  ASSERT_TRUE(m.EmpiezaControlPorTeclado(Grados(3), 2.0f, 4.0f, 0.0f, 0));
  // At the 0.2 a press measured for rising, ten presses would add up to 0.2 + 0.4 + ... + 2.0 =
  // 11, far more than the 3 between the start at 4 and the limit at 1, so the limit has to act.
  for (int i = 0; i < 10; ++i) {
    m.TeclaAbajo();
    e.Tick();
    EXPECT_GE(p.b.m_Pos.vPos.z, 1.0f) << "never nearer than 1 to the floor";
  }
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, 1.0f);
  m.m_fVelZ = 1.0f;
  e.Tick();
  EXPECT_FLOAT_EQ(m.m_fVelZ, 0.7f) << "no vertical key: the vertical speed dies away";
  // Cleared so that the following ticks show the horizontal movement alone.
  m.m_fVelZ = 0;
  for (int i = 0; i < 20; ++i) {
    m.TeclaAdelante();
    e.Tick();
  }
  // 0.03 more a tick: a fifth of the acceleration (0.1 x 1.5) beside four fifths of inertia.
  EXPECT_NEAR(m.GetVelocidadActual(), 0.6f, 1e-3f);
  // The speeds are 0.03, 0.06 and so on to 0.6, so the way covered is 0.03 * (1 + 2 + ... + 20) =
  // 0.03 * 210 = 6.3 from the start at 50.
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 56.3f, 1e-2f) << "glides along its facing";
  EXPECT_NEAR(p.b.m_Pos.vPos.y, 50.0f, 1e-3f);
  const float v = m.GetVelocidadActual();
  e.Tick();
  // A fifth of the new step plus four fifths of the old speed: 0.2 * 0.7 + 0.8 = 0.94.
  EXPECT_NEAR(m.GetVelocidadActual(), 0.94f * v, 0.02f * v) << "0.7 of the step blended with inertia";
}

// ---- Water ----

TEST(PeatonAgua, SinkingStopsOnAFlatBottomAndSlidesDownASlope) {
  struct Caso {
    float x;
    bool bLadera;
  } casos[] = {{50, false}, {250, true}};
  // Both cases start at height 30: one over the flat bottom at 0, the other at x 250, where the
  // slope lies at -25.
  for (const Caso& c : casos) {
    EntornoPeaton e(Agua());
    Peaton& p = e.Nuevo("U", {c.x, 50, 0}, 0);
    M& m = *p.m;
    p.b.m_Pos.vPos.z = 30;
    Bucea(p);
    p.b.m_uFlagsBicho |= FL_SE_HUNDE;
    // With the sinking flag set the go-to is not carried out; the motor starts to sink instead.
    m.Goto3D({c.x, 60, 30}, 1.0f, 0);
    ASSERT_EQ(m.m_eEstadoInterno, STIN_HUNDIENDO);
    e.Tick();
    EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, 30.0f - 1.3f);
    // At 1.3 a tick, 60 ticks cover 78. That is enough for the 30 down to the flat bottom and the
    // 55 down to the slope, where the remaining ticks go into sliding.
    for (int i = 0; i < 60; ++i) e.Tick();
    // The floor is read at the present place and not at the start, because on the slope x has
    // changed by now.
    const float F = p.b.m_Pos.pSector->GetAltura(p.b.m_Pos.vPos.x, p.b.m_Pos.vPos.y);
    EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, F) << c.x;
    const float x = p.b.m_Pos.vPos.x;
    e.Tick();
    if (c.bLadera)
      EXPECT_NEAR(p.b.m_Pos.vPos.x - x, -0.5f, 1e-3f) << "down the slope";
    else
      EXPECT_EQ(p.b.m_Pos.vPos.x, x);
    // Sinking hangs on the flag: once it is cleared, one tick brings the unit back to the ordinary
    // diving state.
    p.b.m_uFlagsBicho &= ~FL_SE_HUNDE;
    e.Tick();
    EXPECT_EQ(m.m_eEstadoInterno, STIN_KEYCONTROLLED_3DFREE);
    EXPECT_EQ(m.m_bHundiendose, 0);
  }
}

// The state is given 60 ticks, but the order ends on the 31st: the unit covers its 50 forward in
// the first 30 and surfaces on the next.
TEST(PeatonAgua, ACrouchedDiveLasts60TicksAndMovesInTheFirst30) {
  EntornoPeaton e("SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 300 0\n V 300 200\n V 0 200\nFIN\n");
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  m.m_eModoHorizontal = MH_AGACHADO;
  m.Zambullete({50, 50, 0}, p.b.m_Pos.pSector, 0);
  ASSERT_EQ(m.m_eEstadoInterno, STIN_ZAMBULLENDOSE);
  EXPECT_EQ(m.m_iTicksEstado, 60u);
  int n = 0;
  for (; m.GetEstadoOrden() == Motor::EJECUTANDO && n < 100; ++n) e.Tick();
  EXPECT_EQ(n, 31) << "30 ticks of forward movement, then it surfaces";
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 100.0f, 1e-3f);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_NADANDO);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  // Turning first when the dive's direction is more than a degree off.
  m.m_eModoHorizontal = MH_NADANDO;
  m.m_eActividad = ACTIVIDAD_HORIZONTAL;
  // The unit faces 0 and this dive points to 90, so a turn comes first. Mode and activity were set
  // back to swimming by hand beforehand.
  m.Zambullete(p.b.m_Pos.vPos, p.b.m_Pos.pSector, Grados(90));
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ENCARANDO_ZAMBULLIRSE);
}

// The bottom lies at -200 and the unit starts at 0, so the jump ends in deep water, with the order
// done and the unit swimming.
TEST(PeatonAgua, AHeadFirstJumpRisesFortyAboveItsStart) {
  EntornoPeaton e("SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA -200\n V 0 0\n V 300 0\n V 300 200\n V 0 200\nFIN\n");
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  m.m_fVelZ = 0;
  p.b.m_Pos.vPos.z = 0;
  m.TirateAgua({50, 50, 0}, p.b.m_Pos.pSector, 0);
  ASSERT_EQ(m.m_eEstadoInterno, STIN_SALTANDO_AGUA);
  EXPECT_EQ(m.m_eModoIninterrumpible, MI_SALTANDO_AL_VACIO);
  // No figure: entry height change 0, so z(t) = 80(1 + sqrt(1)) t - 160 t^2, apex 10 ... the
  // apex of b t + a t^2 with a = -b lies at t = 1/2: b/4 = 40.
  EXPECT_FLOAT_EQ(m.m_fBSalto + m.m_fASalto, 0.0f);
  // b is 80 * 2 = 160, and a quarter of it is the 40 of the test's name.
  EXPECT_FLOAT_EQ(m.m_fBSalto / 4.0f, 40.0f);
  EXPECT_EQ(m.m_bPuedesBucear, 0);
  int n = 0;
  for (; m.GetEstadoOrden() == Motor::EJECUTANDO && n < 200; ++n) e.Tick();
  EXPECT_LT(n, 200);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_NADANDO);
  EXPECT_EQ(m.m_eModoHorizontal, MH_NADANDO);
}

// The splashes of a unit entering water and of a diver leaving a boat play twenty graphics of the
// FX library each, from "JumpSplash01" and "BuzoSplash01".
TEST(PeatonAgua, TheSplashHasItsTwentyGraphicsInTheFxLibrary) {
  test_ani::EntornoAni ani;
  // The library file of the run directory is copied into the test's own tree, where the loader
  // then looks for it.
  ani.dir.write("DATA/FX/FX.GRL", test_ani::LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/FX/FX.GRL"));
  ASSERT_EQ(g_RecursosFX.Carga("DATA\\FX\\FX.GRL"), 0);
  // The library is a global object, so a destructor frees it: a failed ASSERT returns from the
  // test early and would skip a plain call at the end.
  struct Libera {
    ~Libera() { g_RecursosFX.Libera(); }
  } libera;
  for (const char* szNombre : {"JumpSplash", "BuzoSplash"}) {
    SCOPED_TRACE(szNombre);
    const int32_t i = g_RecursosFX.GetLibreria().GetIndice((std::string(szNombre) + "01").c_str());
    ASSERT_GE(i, 0);
    // The graphics have to lie in a row: with 01 at index i, 20 belongs at i + 19.
    EXPECT_EQ(g_RecursosFX.GetLibreria().GetIndice((std::string(szNombre) + "20").c_str()), i + 19);
    EXPECT_GE(g_RecursosFX.GetLibreria().GetNumGraficos(), uint32_t(i) + EfectoSpriteTemporal::NUM_FRAMES);
  }
}

// ---- Dying ----

TEST(PeatonMuerte, TheDeathFitsTheActivity) {
  struct Caso {
    const char* szNombre;
    int32_t eActividad, eModo;
    int32_t eEstado;
    Motor::TEstadoOrden eOrden;
  } casos[] = {
      {"walking", ACTIVIDAD_HORIZONTAL, MH_ANDANDO, STIN_MURIENDO, Motor::EJECUTANDO},
      {"on a drainpipe", ACTIVIDAD_PASANDO_CANALON, 0, STIN_MUERTO, Motor::CUMPLIDO},
      {"changing mode", ACTIVIDAD_CAMBIANDO_MODO, 0, STIN_MUERTO, Motor::CUMPLIDO},
      {"under water", ACTIVIDAD_3DFREE, 0, STIN_MUERTO, Motor::CUMPLIDO},
      {"swimming", ACTIVIDAD_HORIZONTAL, MH_NADANDO, STIN_MURIENDO_EN_AGUA, Motor::EJECUTANDO},
  };
  for (const Caso& c : casos) {
    EntornoPeaton e(Suelo());
    Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
    M& m = *p.m;
    // Activity and mode are written straight into the motor, so each case dies from the situation
    // it names without playing its way there.
    m.m_eActividad = c.eActividad;
    m.m_eModoHorizontal = c.eModo;
    m.Muerete();
    EXPECT_EQ(m.m_eEstadoInterno, c.eEstado) << c.szNombre;
    EXPECT_EQ(m.GetEstadoOrden(), c.eOrden) << c.szNombre;
    EXPECT_EQ(m.m_bPalmando, 1) << c.szNombre;
    EXPECT_TRUE(m.m_uFlags & Motor::FL_MUERTO) << c.szNombre;
    // Read after the first death; if the second one opened an order, the counter would move.
    const int32_t iHist = m.m_iSiguienteHistorial;
    m.Muerete();
    EXPECT_EQ(m.m_iSiguienteHistorial, iHist) << "a second death opens nothing";
  }
}

TEST(PeatonMuerte, ABodyDropsToTheFloorAndRevives) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  m.Resucita();
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "not dying";
  p.b.m_Pos.vPos.z = 10;
  m.m_eEstadoInterno = STIN_SIN_HACER_NADA;
  m.Muerete();
  EXPECT_EQ(m.m_bHaTerminadoDePalmar, 1);
  EXPECT_EQ(m.EmpujaCadaver(&p.b, 5.0f), 0) << "a body still dying is not pushed";
  int n = 0;
  for (; m.m_eEstadoInterno == STIN_MURIENDO && n < 20; ++n) e.Tick();
  // The drops are 3, then 6, then 9: from 10 to 7, to 1, and the third would go below 0 and is
  // held at the floor. The first tick still shows 10, which makes four ticks.
  EXPECT_EQ(n, 4) << "10, 7, 1, then the floor";
  EXPECT_EQ(m.m_eEstadoInterno, STIN_MUERTO);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
  m.GotoVel({90, 50, 0}, 2.0f, 0);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_MUERTO) << "orders are ignored";
  // Reviving clears both the dying flag and the dead flag. The same go-to is given before and
  // after to show that orders are taken again only from here on.
  m.Resucita();
  EXPECT_EQ(m.m_bPalmando, 0);
  EXPECT_FALSE(m.m_uFlags & Motor::FL_MUERTO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL) << "set up again from the physical state";
  m.GotoVel({90, 50, 0}, 2.0f, 0);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::EJECUTANDO) << "orders count again";
}

// The floor is 50 below the unit, yet the body is dead after one tick and keeps its height of 0
// instead of dropping to -50.
TEST(PeatonMuerte, ASwimmerInDeepWaterWithoutAnUnderwaterScenarioStaysWhereItIs) {
  EntornoPeaton e("SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA -50\n V 0 0\n V 300 0\n V 300 200\n V 0 200\nFIN\n");
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  p.b.m_Pos.vPos.z = 0;
  m.m_eModoHorizontal = MH_NADANDO;
  m.Muerete();
  ASSERT_EQ(m.m_eEstadoInterno, STIN_MURIENDO_EN_AGUA);
  e.Tick();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_MUERTO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
}

// The variant of a thrown unit hangs on its position and token only.
TEST(PeatonMuerte, TheBlastVariantHangsOnPositionAndToken) {
  std::vector<int32_t> vistos;
  // Two separate worlds with the same token and place must choose the same variant, so nothing
  // carried over from the first run may count.
  for (int i = 0; i < 2; ++i) {
    EntornoPeaton e(Suelo());
    Peaton& p = e.Nuevo("SOLDADO", {57, 31, 0}, 0);
    M& m = *p.m;
    m.m_iNumExplosiones = 3;
    m.EmpiezaVuelo();
    EXPECT_EQ(m.m_eEstadoInterno, STIN_VOLANDO_POR_LOS_AIRES);
    // Read right after the start, since the variant is already chosen when the flight begins.
    vistos.push_back(m.m_iSecMuerte);
    int n = 0;
    for (; m.m_eEstadoInterno != STIN_MUERTO && n < 50; ++n) e.Tick();
    EXPECT_LT(n, 50) << "flies, slides out and lies dead";
  }
  EXPECT_EQ(vistos[0], vistos[1]);
  // h = round(19*0 + 13*31 + 3*57) = 574; + 'S' * 7 * 6 / 2 = 83 * 21 = 1743: 2317 % 4 = 1.
  EXPECT_EQ(vistos[0], SEC_EXPLOSION_1);
}

// ---- Ladders and walls ----

// A ladder unit in the world's list while it lives (the world deletes the units left in it).
struct Escalera {
  // The world must outlive this object, because the destructor takes the ladder out of the world's
  // list. Declaring the world first, as the tests do, gives that order of destruction.
  EntornoPeaton& e;
  CBicho b;
  TInfoEscala info{};
  ~Escalera() { e.Quita(b); }
  Escalera(EntornoPeaton& e, CSector* pBajo, CSector* pAlto) : e(e) {
    b.SetToken("ESCALERA");
    b.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
    b.m_pInfoEspecial = &info;
    info.Altura = 45;
    // The low point is 12 in front of the wall at y 100 and the high one 10 beyond it, so a full
    // climb goes 22 forward and 45 up.
    info.PuntoBajo = {50, 88, 0};
    info.PuntoAlto = {50, 110, 45};
    info.pSecBajo = pBajo;
    info.pSecAlto = pAlto;
    // The wall is the side of the lower sector whose neighbour is the upper one; the way down uses
    // its twin on the other side. Without a common side both stay null, which the test that climbs
    // up and down rules out before it starts.
    for (uint32_t i = 0; i < pBajo->m_nLados; ++i)
      if (pBajo->m_pLados[i].m_pVecino == pAlto) info.pParedSubida = &pBajo->m_pLados[i];
    info.pParedBajada = info.pParedSubida ? info.pParedSubida->m_pGemelo : nullptr;
    e.w.mundo.m_lBichos.m_Lista.Anade(&b);
  }
};

// Returns the first climbable side of the sector under (50, 50), which is the yard of Muro, or
// null if it has none.
CLadoSector* LadoMuro(EntornoPeaton& e) {
  CSector* s = e.mapa->GetSector2D(50, 50);
  for (uint32_t i = 0; i < s->m_nLados; ++i)
    if (s->m_pLados[i].EsEscalable()) return &s->m_pLados[i];
  return nullptr;
}

TEST(PeatonEscala, AWallIsClimbedToTheTerraceAndLeftBeyondItsEdge) {
  EntornoPeaton e(Muro());
  Peaton& p = e.Nuevo("U", {50, 60, 0}, Grados(90));
  M& m = *p.m;
  CLadoSector* l = LadoMuro(e);
  ASSERT_NE(l, nullptr);
  m.EscalaPared(l);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_INCORPORANDOSE_ESCALAR) << "facing already: on at once";
  EXPECT_EQ(p.b.m_Pos.vPos.y, 88.0f) << "12 in front of the wall";
  e.Tick();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ESCALANDO) << "no wall sequences: one tick to get on";
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_ESCALANDO);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_ESCALANDO_MURO);
  std::vector<float> z;
  // The height is noted after each tick, including the one that ends the climb, so the last entry
  // is the height at the top. The limit of 40 is ample: at 2 a tick, 45 takes 23 ticks, the last
  // one cut from 46 to 45.
  while (m.m_eEstadoInterno == STIN_ESCALANDO && z.size() < 40) {
    e.Tick();
    z.push_back(p.b.m_Pos.vPos.z);
  }
  ASSERT_FALSE(z.empty());
  EXPECT_FLOAT_EQ(z[0], 2.0f);
  EXPECT_FLOAT_EQ(z.back(), 45.0f) << "set to the top exactly";
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ENCARAMANDOSE_ESCALAR);
  EXPECT_LT(e.TicksHasta(m, 10), 10);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  // The climbing line is at 88, so 88 + 22 = 110, which is 10 inside the terrace.
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.y, 110.0f) << "22 beyond the climbing line";
  EXPECT_EQ(p.b.m_Pos.vPos.z, 45.0f);
  EXPECT_EQ(p.b.m_Pos.pSector, e.mapa->GetSector2D(50, 150));
}

// First the limit for facing: one degree off still counts, one angle unit more makes the unit turn
// first. Then orders that do not fit: they fail, but a unit already on the wall stays there at its
// height until it is told to let go.
TEST(PeatonEscala, FacingWithinADegreeAndTheOrdersThatDoNotApply) {
  struct Caso {
    uint32_t aAngulo;
    int32_t eEstado;
  } casos[] = {
      {Grados(90) + kGrado, STIN_INCORPORANDOSE_ESCALAR},
      {Grados(90) + kGrado + 1, STIN_ENCARANDO_ESCALAR},
  };
  for (const Caso& c : casos) {
    EntornoPeaton e(Muro());
    Peaton& p = e.Nuevo("U", {50, 60, 0}, c.aAngulo);
    p.m->EscalaPared(LadoMuro(e));
    EXPECT_EQ(p.m->m_eEstadoInterno, c.eEstado);
  }
  EntornoPeaton e(Muro());
  Peaton& p = e.Nuevo("U", {50, 60, 0}, Grados(90));
  M& m = *p.m;
  m.EscalaPared(nullptr);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  m.DejaDeEscalar();
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "not climbing";
  m.EscalaPared(LadoMuro(e));
  // One tick gets the unit onto the wall and the next one climbs, so the orders below meet a unit
  // that has left the ground.
  e.Tick();
  e.Tick();
  const float z = p.b.m_Pos.vPos.z;
  m.Sube();
  EXPECT_EQ(m.m_bSubiendo, 1) << "already going up: nothing changes";
  m.SubeParaAsomarte();
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "a wall has nothing to peek into";
  EXPECT_EQ(m.m_eEstadoInterno, STIN_FALLADO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_ESCALANDO) << "stopped on the wall";
  EXPECT_EQ(p.b.m_Pos.vPos.z, z);
  m.DejaDeEscalar();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_CAYENDO);
  EXPECT_LT(e.TicksHasta(m, 40), 40);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
}

// The terrace has no TRANSITABLE flag here, and the motor marks the climb as one that leaves over
// a fence. The unit still ends 22 beyond the climbing line, at the height of the terrace.
TEST(PeatonEscala, AWallToppedByAFenceIsLeftAtTheTopExitPoint) {
  EntornoPeaton e(Muro("0x0"));
  Peaton& p = e.Nuevo("U", {50, 60, 0}, Grados(90));
  M& m = *p.m;
  m.EscalaPared(LadoMuro(e));
  EXPECT_EQ(m.m_bSalidaPorValla, 1);
  EXPECT_LT(e.TicksHasta(m, 60), 60);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.y, 110.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 45.0f);
}

// The ladder counts the units going up, going down and standing on it. A climb has to give back
// what it counted by the time the unit is off the ladder.
TEST(PeatonEscala, ALadderUpAndDownKeepsItsCountsAtZero) {
  EntornoPeaton e(Muro());
  CSector* pBajo = e.mapa->GetSector2D(50, 50);
  CSector* pAlto = e.mapa->GetSector2D(50, 150);
  Escalera esc(e, pBajo, pAlto);
  ASSERT_NE(esc.info.pParedSubida, nullptr);
  Peaton& p = e.Nuevo("U", {50, 60, 0}, 0);
  M& m = *p.m;
  // With 1 as the second argument the unit goes on climbing once it is on the ladder; with 0 it
  // stops there, as the next test shows. From the top this makes no difference.
  m.EscalaEscala(&esc.info, 1);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ENCARANDO_ESCALAR);
  EXPECT_LT(e.TicksHasta(m, 100), 100);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 45.0f);
  EXPECT_EQ(p.b.m_Pos.pSector, pAlto);
  EXPECT_EQ(esc.info.nSubiendo, 0);
  EXPECT_EQ(m.GetEscala(), nullptr) << "off the ladder";
  // Down again: from above the unit always climbs to the bottom.
  m.EscalaEscala(&esc.info, 0);
  EXPECT_EQ(m.m_bSubiendo, 0);
  int n = 0;
  for (; m.GetEstadoOrden() == Motor::EJECUTANDO && n < 200; ++n) {
    e.Tick();
    // Checked only in the climbing state, as the facing, getting on and getting off around it are
    // not what this count is tested for.
    if (m.m_eEstadoInterno == STIN_ESCALANDO) { EXPECT_EQ(esc.info.nBajando, 1); }
  }
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
  EXPECT_EQ(p.b.m_Pos.pSector, pBajo);
  EXPECT_EQ(esc.info.nBajando, 0);
  EXPECT_EQ(esc.info.nParados, 0);
}

// The unit moves between the ladder's counts: standing after getting on, rising after Sube,
// standing again after Para. Dying there takes it down to the ground before the order is done.
TEST(PeatonEscala, StoppedOnTheLadderThenDyingThere) {
  EntornoPeaton e(Muro());
  Escalera esc(e, e.mapa->GetSector2D(50, 50), e.mapa->GetSector2D(50, 150));
  Peaton& p = e.Nuevo("U", {50, 60, 0}, Grados(90));
  M& m = *p.m;
  m.EscalaEscala(&esc.info, 0);
  EXPECT_LT(e.TicksHasta(m, 20), 20);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ESCALANDO_DETENIDO);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(esc.info.nParados, 1);
  m.Sube();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ESCALANDO);
  EXPECT_EQ(esc.info.nParados, 0);
  EXPECT_EQ(esc.info.nSubiendo, 1);
  for (int i = 0; i < 5; ++i) e.Tick();
  m.Para();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ESCALANDO_DETENIDO) << "interrupted: stopped on the ladder";
  EXPECT_EQ(esc.info.nSubiendo, 0);
  EXPECT_EQ(esc.info.nParados, 1);
  m.Muerete();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ESCALANDO_MURIENDO);
  int n = 0;
  for (; m.m_eEstadoInterno != STIN_MUERTO && n < 40; ++n) e.Tick();
  EXPECT_LT(n, 40);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
}

// ---- Window ladders ----

// A ladder hung from a window 95 above the yard (the window 50 below that, at 45); the window's
// sister leads inside onto the terrace, at the height given.
struct EscaleraVentana {
  // Only the ladder goes into the world's list and has to be taken out again. The windows are
  // reached through pointers, from the ladder to its window and from there to the sister.
  EntornoPeaton& e;
  CBicho escala, ventana, hermana;
  TInfoEscala info{};
  TInfoVentana iv, ih;
  ~EscaleraVentana() { e.Quita(escala); }
  EscaleraVentana(EntornoPeaton& e, float zDentro) : e(e) {
    escala.SetToken("ESCALA_VENTANA");
    ventana.SetToken("VENTANA");
    hermana.SetToken("HERMANA");
    escala.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
    escala.m_pInfoEspecial = &info;
    escala.m_aAngulo = Grados(270);
    info.bDesdeVentana = 1;
    // The climb ends 50 below this, at 95 - 50 = 45, the height of both windows.
    info.Altura = 95;
    info.PuntoBajo = {50, 88, 0};
    info.pSecBajo = e.mapa->GetSector2D(50, 50);
    info.pVentana = &ventana;
    ventana.m_Pos = {{50, 100, 45}, e.mapa->GetSector2D(50, 50)};
    hermana.m_Pos = {{50, 110, 45}, e.mapa->GetSector2D(50, 150)};
    for (auto [b, i] : {std::pair{&ventana, &iv}, std::pair{&hermana, &ih}}) {
      b->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
      b->m_pInfoEspecial = i;
    }
    iv.m_pHermana = &hermana;
    ih.m_pHermana = &ventana;
    // The way in ends at the destination held by the sister, not by the window the ladder hangs
    // from. Its height against the terrace at 45 decides whether the unit stands or falls.
    ih.m_vDestino = {50, 130, zDentro};
    ih.m_pSectorDestino = e.mapa->GetSector2D(50, 150);
    ih.m_iAnguloDestino = int32_t(Grados(90));
    e.w.mundo.m_lBichos.m_Lista.Anade(&escala);
  }
};

TEST(PeatonEscalaVentana, ClimbedUpAndLeftThroughTheWindowOntoTheFloorInside) {
  EntornoPeaton e(Muro());
  EscaleraVentana esc(e, 45.0f);
  Peaton& p = e.Nuevo("U", {50, 60, 0}, Grados(90));
  // Given by hand so that the last door passed can be recorded; the check with
  // GetUltimaPuertaPasada relies on it.
  p.b.m_pUltimoPaso = new TUltimoPaso();
  M& m = *p.m;
  m.EscalaEscala(&esc.info, 1);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_INCORPORANDOSE_ESCALAR) << "facing the ladder already: on at once";
  EXPECT_EQ(m.m_bSubiendo, 1);
  // A window ladder has no wall side, unlike a ladder set between two neighbouring sectors.
  EXPECT_EQ(m.m_pLadoPared, nullptr);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 88.0f);
  std::vector<float> z;
  int n = 0;
  for (; m.m_eEstadoInterno != STIN_COLANDOSE_VENTANA_DESDE_ESCALA && n < 60; ++n) {
    e.Tick();
    if (m.m_eEstadoInterno == STIN_ESCALANDO) {
      EXPECT_EQ(p.b.m_eEstadoFisico, FST_ESCALANDO);
      EXPECT_EQ(esc.info.nSubiendo, 1);
      z.push_back(p.b.m_Pos.vPos.z);
    }
  }
  ASSERT_EQ(m.m_eEstadoInterno, STIN_COLANDOSE_VENTANA_DESDE_ESCALA);
  ASSERT_FALSE(z.empty());
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, 45.0f) << "up to 50 below the upper floor, exactly";
  // The activity becomes the facade one at this point, and the way in goes on with the same second
  // stage as a squeeze from a facade.
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_FACHADA);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_SALTANDO_TRANSFER);
  EXPECT_EQ(m.m_pVentana, &esc.ventana);
  EXPECT_EQ(esc.info.nSubiendo, 0);
  EXPECT_EQ(m.GetEscala(), nullptr) << "no longer climbing";
  for (n = 0; m.m_eEstadoInterno == STIN_COLANDOSE_VENTANA_DESDE_ESCALA && n < 10; ++n) e.Tick();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_COLANDOSE_VENTANA_DESDE_FACHADA_T2);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 130.0f) << "inside, at the sister's destination";
  EXPECT_EQ(p.b.m_Pos.pSector, esc.ih.m_pSectorDestino);
  EXPECT_EQ(p.b.m_aAngulo, Grados(90));
  EXPECT_EQ(GetUltimaPuertaPasada(&p.b), &esc.ventana);
  EXPECT_LT(e.TicksHasta(m, 10), 10);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_ANDANDO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 45.0f);
  EXPECT_EQ(esc.info.nSubiendo + esc.info.nBajando + esc.info.nParados, 0);
}

TEST(PeatonEscalaVentana, InsideAboveTheFloorTheUnitFallsAndLands) {
  EntornoPeaton e(Muro());
  EscaleraVentana esc(e, 80.0f);
  Peaton& p = e.Nuevo("U", {50, 60, 0}, Grados(90));
  M& m = *p.m;
  m.EscalaEscala(&esc.info, 1);
  // The fall is a passing state, so it is remembered as soon as one tick shows it.
  bool bCae = false;
  for (int n = 0; m.GetEstadoOrden() == Motor::EJECUTANDO && n < 120; ++n) {
    e.Tick();
    bCae = bCae || m.m_eEstadoInterno == STIN_CAYENDO;
  }
  EXPECT_TRUE(bCae) << "35 above the floor inside";
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 45.0f);
  EXPECT_EQ(p.b.m_Pos.pSector, esc.ih.m_pSectorDestino);
}

// Stopped on the way up (an order without going on), then down again to the yard; and the window
// ladders that lead nowhere are refused where the unit stands.
TEST(PeatonEscalaVentana, StoppedThenDownAndTheLaddersThatLeadNowhere) {
  EntornoPeaton e(Muro());
  EscaleraVentana esc(e, 45.0f);
  Peaton& p = e.Nuevo("U", {50, 60, 0}, Grados(90));
  M& m = *p.m;
  m.EscalaEscala(&esc.info, 0);
  EXPECT_LT(e.TicksHasta(m, 20), 20);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ESCALANDO_DETENIDO);
  EXPECT_EQ(esc.info.nParados, 1);
  m.Sube();
  for (int i = 0; i < 5; ++i) e.Tick();
  // The unit is turned round in the middle of the climb, so its place in the counts has to move
  // from going up to going down and be given back at the foot.
  m.Baja();
  EXPECT_LT(e.TicksHasta(m, 60), 60);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(esc.info.nSubiendo + esc.info.nBajando + esc.info.nParados, 0);

  // Each entry breaks one link of the chain between foot and floor: no window, a window pointer to
  // a unit that is no window, no sister, a sister without a destination sector, no sector at the
  // foot.
  const std::function<void(EscaleraVentana&)> rotas[] = {
      [](EscaleraVentana& x) { x.info.pVentana = nullptr; },
      [](EscaleraVentana& x) { x.info.pVentana = &x.escala; },
      [](EscaleraVentana& x) { x.iv.m_pHermana = nullptr; },
      [](EscaleraVentana& x) { x.ih.m_pSectorDestino = nullptr; },
      [](EscaleraVentana& x) { x.info.pSecBajo = nullptr; },
  };
  for (const auto& rompe : rotas) {
    EntornoPeaton e2(Muro());
    EscaleraVentana x(e2, 45.0f);
    rompe(x);
    Peaton& q = e2.Nuevo("U", {50, 60, 0}, Grados(90));
    q.m->EscalaEscala(&x.info, 1);
    EXPECT_EQ(q.m->GetEstadoOrden(), Motor::FALLADO);
    // Still at 60 and not at 88: the links are checked before the unit is placed at the foot of
    // the ladder.
    EXPECT_EQ(q.b.m_Pos.vPos.y, 60.0f);
    EXPECT_EQ(q.m->m_eActividad, ACTIVIDAD_HORIZONTAL);
  }
}

// From inside through the window onto the ladder hung below it: stopped there at the window's
// height, then down to the yard. A window without a ladder or without its jump point is refused.
TEST(PeatonEscalaVentana, OutOfTheWindowOntoItsLadderThenDown) {
  // prepara takes away or spoils one part of a complete set-up, so a refusal has a single cause;
  // the first case leaves it whole and shows that it works.
  struct Caso {
    std::function<void(EscaleraVentana&)> prepara;
    int32_t eEstado;
  } casos[] = {
      {[](EscaleraVentana&) {}, STIN_SALTANDO_VENTANA_PRE_ESCALA},
      {[](EscaleraVentana& x) { x.ih.m_pEscala = nullptr; }, STIN_FALLADO},
      {[](EscaleraVentana& x) { x.ih.m_pEscala = &x.ventana; }, STIN_FALLADO},
      {[](EscaleraVentana& x) { x.ih.m_bTieneEmpiezaSalto = 0; }, STIN_FALLADO},
  };
  for (const Caso& c : casos) {
    EntornoPeaton e(Muro());
    EscaleraVentana esc(e, 45.0f);
    // On the way out the data sit on the sister, the window on the inside: the ladder hung
    // outside, the mark that a jump point exists, and the place and angle on the ladder below the
    // frame.
    esc.ih.m_pEscala = &esc.escala;
    esc.ih.m_bTieneEmpiezaSalto = 1;
    esc.ih.m_EscalaMarco = {{50, 88, 45}, e.mapa->GetSector2D(50, 50)};
    esc.ih.m_iAnguloEscala = int32_t(Grados(90));
    c.prepara(esc);
    Peaton& p = e.Nuevo("U", {50, 150, 45}, Grados(270));
    p.b.m_pUltimoPaso = new TUltimoPaso();
    M& m = *p.m;
    // The unit stands on the terrace, so it is given the inside window; the jump comes out at that
    // window's sister, at y 100.
    m.SaltaPorTransferHastaEscala(&esc.hermana);
    EXPECT_EQ(m.m_eEstadoInterno, c.eEstado);
    if (c.eEstado == STIN_FALLADO) {
      EXPECT_EQ(p.b.m_Pos.vPos.y, 150.0f) << "refused where it stands";
      continue;
    }
    EXPECT_EQ(p.b.m_Pos.vPos.y, 100.0f) << "at the sister window in the same call";
    EXPECT_EQ(p.b.m_eEstadoFisico, FST_SALTANDO_TRANSFER);
    e.Tick();
    EXPECT_EQ(m.m_eEstadoInterno, STIN_SALTANDO_VENTANA_ESCALA);
    EXPECT_EQ(p.b.m_Pos.vPos.y, 88.0f) << "below the frame, on the ladder's line";
    EXPECT_EQ(p.b.m_eEstadoFisico, FST_ESCALANDO);
    EXPECT_EQ(GetUltimaPuertaPasada(&p.b), &esc.hermana);
    EXPECT_LT(e.TicksHasta(m, 10), 10);
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
    EXPECT_EQ(m.m_eEstadoInterno, STIN_ESCALANDO_DETENIDO);
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_ESCALANDO);
    EXPECT_EQ(m.m_bPuedeApartarse, 0) << "hanging on the ladder";
    EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, 45.0f);
    EXPECT_EQ(m.GetEscala(), &esc.info);
    EXPECT_EQ(esc.info.nParados, 1);
    m.Baja();
    EXPECT_LT(e.TicksHasta(m, 60), 60);
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
    EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
    EXPECT_EQ(p.b.m_Pos.pSector, e.mapa->GetSector2D(50, 50));
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
    EXPECT_EQ(esc.info.nSubiendo + esc.info.nBajando + esc.info.nParados, 0);
  }
}

// ---- Corners and walls ----

TEST(PeatonEsquina, PostedPeekingAndHidingComeBackToThePostedPlace) {
  // Facing 270 turns its back to the wall at y 100, so the unit is posted without having to turn.
  EntornoPeaton e(Muro());
  Peaton& p = e.Nuevo("U", {50, 60, 0}, Grados(270));
  M& m = *p.m;
  m.ApostateEnEsquina(nullptr, 1, 0, 0, 0, 0);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  m.ApostateEnEsquina(LadoMuro(e), 1, 0, 0, 0, 0);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_APOSTADO_ESQUINA) << "its back already to the wall";
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_ESQUINA);
  EXPECT_NEAR(p.b.m_Pos.vPos.y, 99.9f, 1e-4f) << "0.1 off the wall";
  // Kept to be compared without tolerance after the peek: coming back must not shift the place at
  // all.
  const TVector3 apostado = p.b.m_Pos.vPos;
  m.EscondeteEsquina();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_APOSTADO_ESQUINA) << "not peeking: nothing";
  m.AsomateEsquina();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ASOMANDOSE_ESQUINA);
  EXPECT_LT(e.TicksHasta(m, 20), 20);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ASOMADO_ESQUINA);
  const int32_t iHist = m.m_iSiguienteHistorial;
  m.AsomateEsquina();
  EXPECT_EQ(m.m_iSiguienteHistorial, iHist) << "peeking already: ignored";
  m.EscondeteEsquina();
  EXPECT_LT(e.TicksHasta(m, 20), 20);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_APOSTADO_ESQUINA);
  EXPECT_EQ(p.b.m_Pos.vPos.x, apostado.x);
  EXPECT_EQ(p.b.m_Pos.vPos.y, apostado.y);
  m.DesapostateDeEsquina();
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  m.DesapostateDeEsquina();
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "not at a corner";
}

TEST(PeatonEsquina, PressedToAWallAfterTurningItsBackAndOffAgain) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  CSector* s = p.b.m_Pos.pSector;
  // The side along y 0 is found by its two end points. It is then tried without and with the solid
  // flag, so the first refusal can only come from the flag.
  CLadoSector* l = nullptr;
  for (uint32_t i = 0; i < s->m_nLados && !l; ++i)
    if (s->m_pLados[i].m_pPunto1->y == 0 && s->m_pLados[i].m_pPunto2->y == 0) l = &s->m_pLados[i];
  ASSERT_NE(l, nullptr);
  m.PegatePared(l);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "not a solid side";
  l->m_uFlags |= LADO_SOLIDA;  // the world marks its solid walls; the bare map has none
  m.DespegatePared();
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL) << "not against a wall: nothing";
  m.PegatePared(l);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ESPALDANDO_PEGADO_PARED);
  // 0.1 off the wall at y 0, the same distance as at a corner. The unit is placed first and turns
  // its back afterwards.
  EXPECT_NEAR(p.b.m_Pos.vPos.y, 0.1f, 1e-4f);
  EXPECT_LT(e.TicksHasta(m, 20), 20);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PEGADO_PARED_DETENIDO);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_PEGADO_PARED);
  EXPECT_LE(peaton::AbsDif(p.b.m_aAngulo, Grados(90)), kGrado) << "facing away from the wall, within a degree";
  m.DespegatePared();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_SIN_HACER_NADA);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_ANDANDO);
}

// ---- Window jumps ----

// A window in the yard and its sister on the terrace; the jump lands beyond the sister.
struct Ventanas {
  // Neither window enters the world's list; the jumps find them through the pointer passed in and
  // the sister pointers.
  CBicho w, h;
  TInfoVentana iw, ih;
  Ventanas(EntornoPeaton& e, float zSalto) {
    w.SetToken("VENTANA");
    h.SetToken("HERMANA");
    w.m_Pos = {{50, 60, 20}, e.mapa->GetSector2D(50, 60)};
    w.m_aAngulo = Grados(90);
    h.m_Pos = {{50, 140, 65}, e.mapa->GetSector2D(50, 140)};
    h.m_aAngulo = Grados(270);
    for (auto [b, i] : {std::pair{&w, &iw}, std::pair{&h, &ih}}) {
      b->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
      b->m_pInfoEspecial = i;
    }
    iw.m_pHermana = &h;
    ih.m_pHermana = &w;
    // The landing spot is held by the window the jump starts from. Against the terrace at 45, a
    // height of 47 is 2 above and lands, while 60 is 15 above and falls.
    iw.m_vSalto = {50, 150, zSalto};
    iw.m_pSectorSalto = e.mapa->GetSector2D(50, 150);
  }
};

TEST(PeatonVentana, AJumpCrossesAtOnceAndLandsOrFalls) {
  struct Caso {
    float zSalto;
    int iTicks;
    int32_t eEstado;
  } casos[] = {{47.0f, 3, STIN_PUNTOALCANZADO}, {60.0f, 3, STIN_CAYENDO}};
  for (const Caso& c : casos) {
    EntornoPeaton e(Muro());
    Ventanas v(e, c.zSalto);
    Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
    p.b.m_pUltimoPaso = new TUltimoPaso();
    M& m = *p.m;
    m.SaltaTransfer(&v.w);
    EXPECT_EQ(m.m_eEstadoInterno, STIN_SALTANDO_VENTANA);
    EXPECT_EQ(GetUltimaPuertaPasada(&p.b), nullptr);
    EXPECT_EQ(p.b.m_Pos.vPos.y, 140.0f) << "at the sister window in the same call";
    EXPECT_EQ(p.b.m_aAngulo, Grados(90));
    EXPECT_EQ(p.b.m_eEstadoFisico, FST_SALTANDO_TRANSFER);
    e.Tick();
    EXPECT_EQ(p.b.m_Pos.vPos.y, 150.0f) << "one tick later at the landing spot";
    EXPECT_EQ(GetUltimaPuertaPasada(&p.b), &v.w) << "the window passed";
    // Starts at 1 because one of the case's ticks has already been run.
    for (int i = 1; i < c.iTicks; ++i) e.Tick();
    EXPECT_EQ(m.m_eEstadoInterno, c.eEstado) << c.zSalto;
    EXPECT_LT(e.TicksHasta(m, 40), 40);
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
    EXPECT_EQ(p.b.m_Pos.vPos.z, 45.0f);
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  }
}

// Refused are a window without the squeeze flag, a unit that is no window, and a jump by a unit
// that is not walking. In between, the same window lets the unit through once its flag is set.
TEST(PeatonVentana, SqueezingThroughNeedsAWindowThatAllowsItAndAWalkingUnit) {
  EntornoPeaton e(Muro());
  Ventanas v(e, 45.0f);
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  m.CuelatePorVentana(&v.w);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "not a window to squeeze through";
  m.SaltaTransfer(&p.b);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "not a window";
  v.iw.m_bColarse = 1;
  m.CuelatePorVentana(&v.w);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_COLANDOSE_VENTANA);
  EXPECT_LT(e.TicksHasta(m, 20), 20);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 60.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f) << "the window's floor: not on a facade";
  m.m_eActividad = ACTIVIDAD_3DFREE;
  m.SaltaTransfer(&v.w);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "not walking";
  // The jump from a cable's window only opens its history entry.
  const int32_t eEstado = m.m_eEstadoInterno;
  m.SaltaTransferDesdeCable(reinterpret_cast<intptr_t>(&v.w));
  EXPECT_STREQ(m.m_Historial[m.m_iActualHistorial].szTexto, "SaltaTransferDesdeCable:\t\t\t\t");
  // This is still the failure of the jump before: the call neither closes an order nor changes the
  // order status.
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_EQ(m.m_eEstadoInterno, eEstado);
}

// ---- Drainpipes and the safe fall ----

TEST(PeatonCanalon, LettingGoDrops40FirstAndIsRefusedOverGroundItMayNotUse) {
  // Only the first case may let go: the second is not on a drainpipe, and the others are over
  // ground with a flag that refuses it. A refusal leaves the height as it was.
  struct Caso {
    const char* szFlags;
    int32_t eActividad;
    bool bSuelta;
  } casos[] = {
      {"TRANSITABLE", ACTIVIDAD_PASANDO_CANALON, true},
      {"TRANSITABLE", ACTIVIDAD_HORIZONTAL, false},
      {"TRANSITABLE ALAMBRADA", ACTIVIDAD_PASANDO_CANALON, false},
      {"TRANSITABLE SOLO_CANIJOS", ACTIVIDAD_PASANDO_CANALON, false},
  };
  for (const Caso& c : casos) {
    EntornoPeaton e(prueba::Cuadrado(0, 0, 200, 0, c.szFlags));
    Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
    M& m = *p.m;
    p.b.m_Pos.vPos.z = 30;
    m.m_eActividad = c.eActividad;
    m.SetEstadoInterno(c.eActividad == ACTIVIDAD_PASANDO_CANALON ? STIN_PASANDO_CANALON_DETENIDO
                                                                : STIN_SIN_HACER_NADA);
    m.SueltaCanalon();
    if (!c.bSuelta) {
      EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << c.szFlags << " " << c.eActividad;
      EXPECT_EQ(p.b.m_Pos.vPos.z, 30.0f);
      continue;
    }
    EXPECT_EQ(m.m_eEstadoInterno, STIN_CAYENDO);
    // 30 - 40 = -10, below the floor; the next tick brings the unit up to 0 and into its landing.
    EXPECT_EQ(p.b.m_Pos.vPos.z, -10.0f) << "40 straight down first";
    e.Tick();
    EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f) << "below 40 above the floor: down at once";
    EXPECT_EQ(m.m_eEstadoInterno, STIN_INCORPORANDOSE_CAIDA);
  }
}

TEST(PeatonCanalon, TheSafeFallLandsOnItsPointWithTheLandingAskedOnceTheTickBefore) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  // The fall is set up without an order: height, landing point, speeds, cleared landing request,
  // state and order status are all written by hand.
  p.b.m_Pos.vPos.z = 60;
  m.m_posSueltaCable = {{80, 50, 0}, e.mapa->GetSector2D(80, 50)};
  m.m_ptActual.vVel = {3, 0};
  m.m_fVelZ = -1;
  m.m_bCaida = 0;
  m.SetEstadoInterno(STIN_CAYENDO_SAFE);
  m.m_eEstadoOrden = Motor::EJECUTANDO;
  std::vector<float> z;
  int iAviso = -1;
  for (int i = 0; m.m_eEstadoInterno == STIN_CAYENDO_SAFE && i < 20; ++i) {
    e.Tick();
    z.push_back(p.b.m_Pos.vPos.z);
    if (m.m_bCaida && iAviso < 0) iAviso = i;
  }
  // The first drop is 1 and each later one 3 more: 1, 4, 7, 10, 13, 16. The next would be 19 from
  // a height of 9, so the unit is put on the floor at 0.
  EXPECT_EQ(z, (std::vector<float>{59, 55, 48, 38, 25, 9, 0}));
  // Index 5 is the tick that ends at height 9, the last one above the floor.
  EXPECT_EQ(iAviso, 5) << "asked one tick before the landing";
  // Seven ticks at 3 would only reach 71, so the 80 comes from the landing point and not from the
  // speed.
  EXPECT_EQ(p.b.m_Pos.vPos.x, 80.0f) << "exactly on the landing point";
  EXPECT_EQ(m.m_eEstadoInterno, STIN_INCORPORANDOSE_CAIDA);
  EXPECT_LT(e.TicksHasta(m, 20), 20);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
}

// ---- Saved mid-state ----

// The saved-game services over the test's one map and its walkers.
class TablaMapa final : public IMundoGrabacarga {
 public:
  explicit TablaMapa(EntornoPeaton& e) : m_e(e) {}
  // Walkers are searched first, then the extra units of the case. The first match wins and null
  // means there is none, so tokens must be unique within a test.
  CBicho* GetBicho(const char* sz, bool) override {
    for (auto& p : m_e.peatones)
      if (std::strcmp(p->b.m_szToken, sz) == 0) return &p->b;
    for (CBicho* p : otros)
      if (std::strcmp(p->m_szToken, sz) == 0) return p;
    return nullptr;
  }
  std::vector<CBicho*> otros;  // the ladders and windows a case uses
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return true; }
  // A sector's number is its distance from the start of the first block. GetSector undoes this and
  // accepts numbers up to both counts added together, so the two blocks are taken to lie one
  // behind the other in memory.
  int32_t NumeroSector(const CSector* s) override { return s ? int32_t(s - m_e.mapa->m_pSectores1) : -1; }
  int32_t IndiceMapaDeSector(const CSector* s) override { return s ? 0 : -1; }
  CSector* GetSector(int32_t iMapa, int32_t n) override {
    const int32_t nTotal = int32_t(m_e.mapa->m_nSectores1 + m_e.mapa->m_nSectores2);
    return iMapa == 0 && n >= 0 && n < nTotal ? &m_e.mapa->m_pSectores1[n] : nullptr;
  }
  CSector* SectorDeLado(const CLadoSector* l) override { return l ? l->m_pSector : nullptr; }
  // Again a distance, here from the first side of the sector the side belongs to. GetLado turns it
  // back and gives null for a missing sector or a number out of range.
  int32_t IndiceLado(const CLadoSector* l) override { return l ? int32_t(l - l->m_pSector->m_pLados) : -1; }
  CLadoSector* GetLado(CSector* s, int32_t i) override {
    return s && i >= 0 && uint32_t(i) < s->m_nLados ? &s->m_pLados[i] : nullptr;
  }

 private:
  EntornoPeaton& m_e;
};

void SigueComoSinGuardar(EntornoPeaton& e, Peaton& p, const std::string& nombre);

// orden brings the unit into the action to be saved, and iAntes is how many ticks it then plays
// before the save.
struct CasoGuardado {
  const char* szNombre;
  std::string mapa;
  TVector3 v;
  uint32_t aAngulo;
  std::function<void(EntornoPeaton&, Peaton&)> orden;
  int iAntes;
};

// Saved mid-state and loaded into a fresh motor on the same unit: the following ticks give the
// unbroken run's world checksums.
TEST(PeatonGrabaFamilias, SavedMidClimbMidDiveAndMidPlungePlayOnAsTheUnbrokenRun) {
  // All three saves fall in the middle of something: the climb gets on in one tick and at 2 a tick
  // rises 14 of 45 in the next seven, the dive starts about 79 from its target, and the plunge is
  // 10 ticks into its 30 of movement.
  const CasoGuardado casos[] = {
      {"mid-climb", Muro(), {50, 60, 0}, Grados(90),
       [](EntornoPeaton& e, Peaton& p) { p.m->EscalaPared(LadoMuro(e)); }, 8},
      {"mid-dive", Agua(), {50, 50, 0}, 0,
       [](EntornoPeaton&, Peaton& p) {
         p.b.m_Pos.vPos.z = 20;
         Bucea(p);
         p.m->Goto3D({120, 80, 40}, 2.0f, 0);
       },
       6},
      {"mid-plunge",
       "SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 300 0\n V 300 200\n V 0 200\nFIN\n",
       {50, 50, 0}, 0,
       [](EntornoPeaton&, Peaton& p) {
         p.m->m_eModoHorizontal = MH_AGACHADO;
         p.m->Zambullete({50, 50, 0}, p.b.m_Pos.pSector, 0);
       },
       10},
  };
  for (const CasoGuardado& c : casos) {
    EntornoPeaton e(c.mapa);
    Peaton& p = e.Nuevo("U", c.v, c.aAngulo);
    // The table is installed for the whole case, because it turns the record's references into
    // names on saving and back into pointers on loading.
    TablaMapa t(e);
    ScopedMundoGrabacarga g(t);
    c.orden(e, p);
    for (int i = 0; i < c.iAntes; ++i) e.Tick();
    SigueComoSinGuardar(e, p, c.szNombre);
  }
}

// Saves the motor, runs 40 ticks, puts the unit back, loads the record into a fresh motor and
// checks that the next 40 ticks give the same world checksums.
void SigueComoSinGuardar(EntornoPeaton& e, Peaton& p, const std::string& nombre) {
  const int32_t eEstado = p.m->m_eEstadoInterno;
  StreamMemoria s;
  ASSERT_EQ(p.m->grabacarga(true, &s), 0) << nombre;
  // These fields are the unit's own and loading the motor is not relied on to bring them back, so
  // they are noted at the save and restored before the new motor runs.
  const TDescriptorPos pos = p.b.m_Pos;
  const uint32_t a = p.b.m_aAngulo;
  const uint32_t uFlags = p.b.m_uFlagsBicho;
  const TEstadoFisico eFisico = p.b.m_eEstadoFisico;
  std::vector<uint64_t> sumas;
  for (int i = 0; i < 40; ++i) {
    e.Tick();
    sumas.push_back(SumaMundo(e.w.mundo));
  }
  p.b.m_Pos = pos;
  p.b.m_aAngulo = a;
  p.b.m_uFlagsBicho = uFlags;
  p.b.m_eEstadoFisico = eFisico;
  auto* n = new MotorPeaton();
  ASSERT_EQ(n->grabacarga(false, &s), 0) << nombre;
  EXPECT_EQ(n->m_eEstadoInterno, eEstado) << nombre;
  // The old motor goes only after the new one has loaded. Then both holders of the pointer are
  // changed, or the next tick would use a deleted motor.
  delete p.m;
  p.m = n;
  p.b.m_pMotor = n;
  for (int i = 0; i < 40; ++i) {
    e.Tick();
    // Stops at the first tick that differs, so the message names the moment the two runs parted.
    ASSERT_EQ(SumaMundo(e.w.mundo), sumas[size_t(i)]) << nombre << " tick " << i;
  }
}

// Saved while getting on, climbing, squeezing in at the top of a window ladder and inside.
TEST(PeatonGrabaFamilias, SavedOnAWindowLadderPlaysOnAsTheUnbrokenRun) {
  // iVez is how many sightings of the state to let pass: 0 saves on the first tick that shows it,
  // 5 on the sixth, when the climb is well under way.
  const struct {
    int32_t eEstado;
    int iVez;
  } casos[] = {{STIN_INCORPORANDOSE_ESCALAR, 0},
               {STIN_ESCALANDO, 5},
               {STIN_COLANDOSE_VENTANA_DESDE_ESCALA, 0},
               {STIN_COLANDOSE_VENTANA_DESDE_FACHADA_T2, 0}};
  for (const auto& c : casos) {
    EntornoPeaton e(Muro());
    // 60 inside is 15 above the terrace, so even the last stage saved still has a fall ahead of
    // it.
    EscaleraVentana esc(e, 60.0f);
    Peaton& p = e.Nuevo("U", {50, 60, 0}, Grados(90));
    TablaMapa t(e);
    t.otros = {&esc.escala, &esc.ventana, &esc.hermana};
    ScopedMundoGrabacarga g(t);
    p.m->EscalaEscala(&esc.info, 1);
    int iVez = 0;
    // The counter moves only when the state matches, because the right side of && is not evaluated
    // otherwise.
    for (int n = 0; n < 80 && !(p.m->m_eEstadoInterno == c.eEstado && iVez++ == c.iVez); ++n) e.Tick();
    ASSERT_EQ(p.m->m_eEstadoInterno, c.eEstado);
    SigueComoSinGuardar(e, p, "window ladder " + std::to_string(c.eEstado));
  }
}

// Saved in an off-the-ground state with its ladder, window and pole naming units of the wrong
// kind (or none) and its cable unknown: loaded onto a walker, it saves again to the same bytes and
// runs without a fault. The saved blast of the seeds' common part is dropped after the load, or
// it would throw every walker before its state runs. The references stay as saved (nothing in
// the record clears them) and the motor reads each only through its record kind, so a unit of the
// wrong kind is as good as none: both loads come to the same end. In 30 ticks, by family: the
// dying ones lie dead; an order that needs what is missing fails (a ladder, window, pole, cable
// or drainpipe to reach, peek from or jump to); the run-outs that need nothing reach the floor
// (getting off a ladder, letting go of a pole, landing, surfacing); and the rest states, whose
// tick does nothing, wait where they are for an order (on a ladder or pole, hanging from a
// cable or drainpipe, diving, paused); facing and grabbing a pole end stopped on it, as their
// ticks test nothing.
TEST(PeatonGrabaFamilias, StatesLoadedWithWrongOrMissingReferencesRunSafely) {
  constexpr int32_t MUERTO = STIN_MUERTO, FALLA = STIN_FALLADO, QUIETO = STIN_SIN_HACER_NADA;
  // States are plain numbers here because they also name the seed files. A pair with the same
  // number twice is a state that waits; the others are followed to the state they end in.
  const struct {
    int32_t eEstado, eFinal;
  } kCasos[] = {
      // Dying: on the ground, thrown, in the water, on a ladder, a pole or a cable.
      {2, MUERTO}, {4, MUERTO}, {5, MUERTO}, {6, MUERTO}, {7, MUERTO}, {8, MUERTO}, {9, MUERTO}, {10, MUERTO},
      {11, MUERTO}, {12, MUERTO}, {13, MUERTO}, {14, MUERTO}, {15, MUERTO},
      // Diving and sinking, then drifting.
      {22, 22}, {23, 22}, {24, 24}, {25, 22},
      // Ladders and walls: facing and peeking fail, the stop waits, the run-outs reach the floor.
      {40, FALLA}, {41, QUIETO}, {42, FALLA}, {43, 43}, {44, QUIETO}, {45, QUIETO}, {46, QUIETO}, {47, QUIETO},
      {48, QUIETO}, {51, QUIETO}, {53, QUIETO}, {54, QUIETO},
      // The water jump and the plunge, a pause.
      {98, QUIETO}, {99, QUIETO}, {100, QUIETO}, {112, 112},
      // Poles, cables and drainpipes.
      {58, 63}, {59, 63}, {61, QUIETO}, {62, QUIETO}, {63, 63}, {64, 64}, {71, FALLA}, {72, FALLA}, {73, FALLA},
      {74, FALLA}, {75, FALLA}, {76, FALLA}, {77, FALLA}, {78, 78}, {79, 79}, {80, QUIETO}, {81, QUIETO},
      {82, 63}, {83, FALLA}, {85, 85}, {106, QUIETO},
      // Fence-top ladders, ladder accesses, window jumps, the wall walk.
      {49, FALLA}, {50, QUIETO}, {52, QUIETO}, {55, FALLA}, {88, FALLA}, {89, FALLA}, {90, FALLA}, {91, FALLA},
      {96, FALLA}, {97, FALLA}, {103, FALLA},
      // Squeezing in from a window ladder, out of a window onto a ladder.
      {56, FALLA}, {57, QUIETO}, {94, FALLA}, {95, FALLA}};
  for (const auto& c : kCasos) {
    std::vector<int32_t> fines;  // final state, activity and order status of each load
    // 0 picks the record whose ladder reference names nobody, 2 the one where it names the walker
    // itself, a unit that is no ladder.
    for (int k : {0, 2}) {
      EntornoPeaton e(Muro());
      Peaton& p = e.Nuevo("SOLDADO", {50, 60, 0}, 0);
      CBicho valla;
      valla.SetToken("VALLA");
      TablaBichos t;
      t.Anota(&p.b);
      t.Anota(&valla);
      ScopedMundoGrabacarga g(t);
      const std::string nombre = "fuera_" + std::to_string(c.eEstado) + "_" + std::to_string(k);
      std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_motor_peaton/" + nombre + ".bin",
                       std::ios::binary);
      ASSERT_TRUE(in) << nombre;
      const std::vector<uint8_t> semilla{std::istreambuf_iterator<char>(in), {}};
      StreamMemoria s;
      // The first byte of a seed is not part of the motor's record and is left out.
      s.datos.assign(semilla.begin() + 1, semilla.end());
      auto* n = new MotorPeaton();
      ASSERT_EQ(n->grabacarga(false, &s), 0) << nombre;
      ASSERT_EQ(n->m_pBicho, &p.b) << nombre;
      ASSERT_EQ(n->m_eEstadoInterno, c.eEstado) << nombre;
      // The current sector is taken from the unit, so the motor ticks on the ground the unit
      // stands on.
      n->m_ptActual.pSector = p.b.m_Pos.pSector;
      delete p.m;
      p.m = n;
      p.b.m_pMotor = n;
      // Saved again, that loads to the same bytes once more.
      StreamMemoria otra, tercera;
      ASSERT_EQ(n->grabacarga(true, &otra), 0) << nombre;
      MotorPeaton copia;
      ASSERT_EQ(copia.grabacarga(false, &otra), 0) << nombre;
      ASSERT_EQ(copia.grabacarga(true, &tercera), 0) << nombre;
      otra.cursor = 0;
      EXPECT_EQ(tercera.datos, otra.datos) << nombre;
      n->m_Impactos.clear();
      for (int i = 0; i < 30; ++i) e.Tick();
      EXPECT_GE(n->m_eEstadoInterno, 0) << nombre;
      EXPECT_LT(n->m_eEstadoInterno, int32_t(STIN_NUMESTADOS)) << nombre;
      EXPECT_EQ(n->m_pEscala, k ? &p.b : nullptr) << nombre << ": the ladder reference stays as saved";
      EXPECT_EQ(n->m_eEstadoInterno, c.eFinal) << nombre;
      // A state that ends anywhere but in failure must also report its order as done, the waiting
      // ones included.
      EXPECT_EQ(n->GetEstadoOrden(), c.eFinal == FALLA ? Motor::FALLADO : Motor::CUMPLIDO) << nombre;
      if (c.eFinal == QUIETO) { EXPECT_EQ(n->m_eActividad, ACTIVIDAD_HORIZONTAL) << nombre; }
      fines.insert(fines.end(), {n->m_eEstadoInterno, n->m_eActividad, n->GetEstadoOrden()});
    }
    // fines holds three values for each of the two loads, so its first half is compared with its
    // second.
    EXPECT_EQ(std::vector<int32_t>(fines.begin(), fines.begin() + 3), std::vector<int32_t>(fines.begin() + 3, fines.end()))
        << "state " << c.eEstado << ": a unit of the wrong kind acts as none";
  }
}

}  // namespace

}  // namespace VELTA_UNICO
