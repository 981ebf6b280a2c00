// The pedestrian motor's frame, state machine, animation request, poses, posture changes, pad and
// placing: definition defaults, post-initialisation, the step aside, the order status and history,
// what reaches the animator, and the postures' bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "../Unidades/StreamMemoria.h"
#include "EntornoPeaton.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Animacion/TablaPosturas.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Peaton/EfectoSpriteTemporal.h"
#include "Juego/Peaton/PeticionAnimacion.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;
using M = MotorPeaton;

// Angles are unsigned 32-bit numbers in which a full turn is 2^32, so 90 degrees is 0x40000000 and
// sums wrap by themselves. Fractions are cut off: 15 degrees is 178956970, not 178956970.67.
uint32_t Grados(double g) { return det::angle_from_degrees(g); }

// The square starts at the origin with side 200, so walkers placed around (50, 50) have room to
// move several units a tick without meeting an edge.
std::string Suelo() { return prueba::Cuadrado(0, 0, 200, 0); }

// ---- The frame ----

TEST(MotorPeatonInit, DefinitionKeysAndTheirDefaults) {
  EntornoPeaton e(Suelo());
  struct Caso {
    const char* szDefinicion;
    uint32_t aVelAngular, aAcel;
    float fVelMax, fAcel;
    bool bAgachado, bAlambradas;
  } casos[] = {
      {"[ ]", 178956970u, 59652323u, 5.0f, 0.1f, false, false},
      {"[ .VELANGULARMAX 30 .ACELANGULAR 2 .VELMAX 7 .ACEL 0.5 .COMIENZAAGACHADO 1 .ATRAVIESAALAMBRADAS 1 ]",
       Grados(30), Grados(2), 7.0f, 0.5f, true, true},
      {"[ .COMIENZAAGACHADO 2 .ATRAVIESAALAMBRADAS 2 ]", 178956970u, 59652323u, 5.0f, 0.1f, false, false},
  };
  // The document and the unit are declared before the motor, so both outlive the motor that was
  // initialised with them.
  for (const Caso& c : casos) {
    mundo_prueba::Documento d(c.szDefinicion);
    CBicho b;
    MotorPeaton m;
    ASSERT_EQ(m.Init(const_cast<CMsb*>(d.Raiz()), &b), 0) << c.szDefinicion;
    // The defaults are 15 degrees (178956970) and 5 degrees (59652323), each 2^32 / 360 times the
    // degrees with the fraction dropped. The second case gives its keys in plain degrees and they
    // must come out converted.
    EXPECT_EQ(m.m_iVelAngularMax, c.aVelAngular) << c.szDefinicion;
    EXPECT_EQ(m.m_iAcelAngular, c.aAcel);
    EXPECT_FLOAT_EQ(m.m_fVelMax, c.fVelMax);
    EXPECT_FLOAT_EQ(m.m_fAcel, c.fAcel);
    // The third case sets both switches to 2 and expects both off, while 1 turns them on; a plain
    // test for non-zero would break it.
    EXPECT_EQ(m.m_bComienzaAgachado != 0, c.bAgachado);
    EXPECT_EQ((m.m_uFlags & Motor::FL_ATRAVIESA_ALAMBRADAS) != 0, c.bAlambradas);
    EXPECT_EQ(m.m_eEstadoInterno, STIN_SIN_HACER_NADA);
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_NINGUNA) << "the pose comes at post-initialisation";
    EXPECT_FLOAT_EQ(m.m_fAlturaEscalon, 10.0f);
    // The turn step is 15 degrees in all three cases, even where VELANGULARMAX is 30, so it does
    // not follow the definition's turning speed.
    EXPECT_EQ(m.m_iPasoGiro, Grados(15));
    EXPECT_EQ(m.m_iTramoPaso, -1);
  }
  CBicho* nulo = nullptr;
  MotorPeaton m;
  // A missing definition is accepted, as the walkers of the test environment show by passing null
  // for it, but a missing unit is an error and leaves the motor uninitialised.
  EXPECT_EQ(m.Init(nullptr, nulo), 1) << "no unit";
  EXPECT_FALSE(m.m_bInicializado);
}

TEST(MotorPeatonInit, PostInitTakesThePoseTheCapabilitiesAndCrouchesWhenAsked) {
  EntornoPeaton e(Suelo());
  // Nuevo initialises the motor without a definition, lists the unit and only then calls PostInit,
  // so what is read below is the defaults as post-initialisation changed them.
  Peaton& p = e.Nuevo("ANIMADO", {50, 50, 0}, 0, true);
  const M& m = *p.m;
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(m.m_eModoHorizontal, MH_ANDANDO);
  EXPECT_EQ(m.m_ePFSect, PFSECT_ANDANDO);
  EXPECT_TRUE(m.m_uCapacidades & 32) << "the start-walking turns";
  EXPECT_TRUE(m.m_uCapacidades & 64) << "the turns on the spot";
  EXPECT_TRUE(m.m_uCapacidades & 512) << "CORRER_FRENADA";
  EXPECT_FALSE(m.m_uCapacidades & 1) << "no stairs";
  // 7 x 2^32 / 360 is 83513252.98, cut to 83513252. It replaces the 15 degrees that Init leaves,
  // and the acceleration below drops from 5 degrees to 1 in the same way.
  EXPECT_EQ(m.m_iVelAngularMax, 83513252u) << "7 degrees with the start-walking turns";
  EXPECT_EQ(m.m_iAcelAngular, 11930464u);
  float fRadioDibujo = 0;  // the drawing cylinder's radius (this test's animator draws nothing: 0)
  p.b.Anim_GetRadioCilindro(&fRadioDibujo);
  EXPECT_FLOAT_EQ(m.m_fRadioVisual, fRadioDibujo);
  EXPECT_FLOAT_EQ(m.m_fAlturaVolumen, 50.0f);
  // Without an animator nothing is had; a unit set to start crouched is crouched.
  Peaton& q = e.Nuevo("SIN", {80, 50, 0}, 0);
  // With no animator there are no sequences to look up, so no capability bit is set and the
  // turning speed stays at Init's 15 degrees.
  EXPECT_EQ(q.m->m_uCapacidades, 0u);
  EXPECT_EQ(q.m->m_iVelAngularMax, Grados(15));
  // This unit is built by hand because Nuevo passes no definition and so could not ask for a
  // crouched start. Its position, sector and collision cylinder are filled in before PostInit
  // runs.
  CBicho b;
  b.SetToken("AGACHADO");
  b.m_Pos = {{20, 20, 0}, e.mapa->GetSector2D(20, 20)};
  auto* v = new Cilindro();
  v->Init(50.0f, 12.0f);
  b.m_pVolColision = v;
  mundo_prueba::Documento d("[ .COMIENZAAGACHADO 1 ]");
  MotorPeaton m2;
  ASSERT_EQ(m2.Init(const_cast<CMsb*>(d.Raiz()), &b), 0);
  m2.PostInit();
  // The posture is already in force when PostInit returns, with no tick run: a crouched start
  // plays no transition.
  EXPECT_EQ(b.m_eEstadoFisico, FST_AGACHADO);
  EXPECT_EQ(m2.m_eModoHorizontal, MH_AGACHADO);
  // These are not the 18 and -6 that an animated walker gets from SetModoAgachado in the posture
  // tests; a change to either pair has to be checked against both.
  EXPECT_FLOAT_EQ(m2.m_fMargenEsquiva, 15.0f);
  EXPECT_FLOAT_EQ(m2.m_fDesplEsquiva, -2.0f);
}

TEST(MotorPeatonInit, AWalkerWithoutTheRadius12CylinderIsLogged) {
  EntornoPeaton e(Suelo());
  // The capture starts before the first walker is made, so the line's absence for BIEN is tested
  // as well as its presence for FINO.
  test_support::LogCapture log;
  e.Nuevo("BIEN", {50, 50, 0}, 0);
  EXPECT_EQ(log.text.find("AL LORO"), std::string::npos);
  // The walker has radius 8, yet the line names 12: the number printed is the radius required, not
  // the one found.
  e.Nuevo("FINO", {80, 50, 0}, 0, false, 8.0f);
  EXPECT_NE(log.text.find("ERR: AL LORO!. Peaton sin volumen de colision cilindrico de radio 12.000000\n"),
            std::string::npos);
}

// The ambient sound's countdown starts at a phase of the unit's place and token.
TEST(MotorPeatonInit, TheAmbientSoundsOfTwoUnitsFallOnDifferentTicks) {
  EntornoPeaton e(Suelo());
  Peaton& a = e.Nuevo("A1", {10, 20, 0}, 0);
  // Both units carry the same token, so the one unit of difference in x is all that separates
  // their phases.
  Peaton& b = e.Nuevo("A1", {11, 20, 0}, 0);
  // h = floor(3x + 13y + 0.5) + c n (n - 1) / 2 with c = 'A' and n = 2, modulo 76.
  EXPECT_EQ(a.m->m_iTicksSonido, (30 + 260 + 65) % 76);
  // The sums are 355 and 358, which modulo 76 leave 51 and 54, so the two sounds start three ticks
  // apart. The token adds 65 x 2 x 1 / 2 = 65 to both.
  EXPECT_EQ(b.m->m_iTicksSonido, (33 + 260 + 65) % 76);
}

// ---- State machine ----

TEST(MotorPeatonEstados, TheTableGivesActivityFailureStatePropertiesAndTicks) {
  struct Caso {
    int32_t e, iActividad, iFalla;
    uint32_t uProps;
    int32_t bTick;
  } casos[] = {
      {STIN_SIN_HACER_NADA, ACTIVIDAD_NINGUNA, STIN_FALLADO, 0, 0},
      {STIN_MUERTO, ACTIVIDAD_FUNERARIA, STIN_FALLADO, 2, 0},
      {STIN_GOTOVEL, ACTIVIDAD_HORIZONTAL, STIN_FALLADO, 16, 1},
      {STIN_ENCARANDO_GOTOVEL, ACTIVIDAD_HORIZONTAL, STIN_FALLADO, 4, 1},
      {STIN_GIRANDO_EN_CABLE, ACTIVIDAD_PASANDO_CABLE, STIN_PASANDO_CABLE_DETENIDO, 9, 1},
      {STIN_CAYENDO, ACTIVIDAD_ININTERRUMPIBLE, STIN_FALLADO, 11, 1},
      {STIN_TREPANDO_POSTE_APOSTADO, ACTIVIDAD_TREPANDO_POSTE, STIN_FALLADO, 8, 1},
      {STIN_CONTROLPAD_FRENANDO, ACTIVIDAD_HORIZONTAL, STIN_FALLADO, 2, 1},
      {STIN_NUMESTADOS, ACTIVIDAD_NINGUNA, STIN_NUMESTADOS, 0, 0},
  };
  // The last case reads the closing row, which has no activity, no properties and no tick, and
  // names itself as its own failure state.
  for (const Caso& c : casos) {
    const TFilaEstadoPeaton& f = FilaEstado(c.e);
    EXPECT_EQ(f.iActividad, c.iActividad) << c.e;
    EXPECT_EQ(f.iEstadoSiFalla, c.iFalla) << c.e;
    EXPECT_EQ(f.uPropiedades, c.uProps) << c.e;
    EXPECT_EQ(f.bTieneTick, c.bTick) << c.e;
  }
  // Addresses are compared, not contents: an index below or above the table must give the closing
  // row itself, so callers can use the result without checking the state first.
  EXPECT_EQ(&FilaEstado(-1), &FilaEstado(STIN_NUMESTADOS));
  EXPECT_EQ(&FilaEstado(500), &FilaEstado(STIN_NUMESTADOS));
  EXPECT_STREQ(NombreEstadoInterno(STIN_MUERTO), "\"STIN_MUERTO\"");
  EXPECT_STREQ(NombreEstadoInterno(STIN_NUMESTADOS), "\"STIN_NUMESTADOS\"");
  EXPECT_STREQ(NombreEstadoInterno(144), "DESCONOCIDO");
  EXPECT_STREQ(LineaActividad(ACTIVIDAD_FACHADA), "TIPO DE ACTIVIDAD DESCONOCIDA\n");
  EXPECT_STREQ(LineaModo(ACTIVIDAD_FUNERARIA, 0, 0, 0, 0, 0), "");
  EXPECT_STREQ(LineaModo(ACTIVIDAD_ESTATICA, 0, 0, 0, 9, 0), "MODO_ESTATICO DE MOTOR DESCONOCIDO\n");
}

TEST(MotorPeatonEstados, ARowWithActivity17KeepsTheActivityAndTheDeadPanelHasNoModeLine) {
  EntornoPeaton e(Suelo());
  M& m = *e.Nuevo("U", {50, 50, 0}, 0).m;
  m.m_eModoHorizontal = MH_NADANDO;
  m.SetEstadoInterno(STIN_PUNTOALCANZADO);
  // PostInit had set the horizontal activity. The arrival row carries 17, which means no activity
  // of its own, so entering the state leaves the earlier one standing.
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_TRUE(m.m_uFlags & Motor::FL_ACTIVO);
  EXPECT_FALSE(m.TengoIniciativaMovimiento()) << "arrival still ticks, but holds no order";
  m.SetEstadoInterno(STIN_CAYENDO);
  EXPECT_FALSE(m.MotorAceptaOrdenes());
  EXPECT_TRUE(m.EstaSuspendido());
  m.SetEstadoInterno(STIN_MUERTO);
  EXPECT_TRUE(m.MotorAceptaOrdenes()) << "dying takes orders (and ignores them)";
  // The active flag follows the row's tick column: arrival kept it, while the dead state, whose
  // column is 0, clears it.
  EXPECT_FALSE(m.m_uFlags & Motor::FL_ACTIVO);
  const std::string s = m.TextoDebugPeaton();
  // Searching backwards from position 0 can only match at the start, so this checks that the text
  // begins with the state's line.
  EXPECT_EQ(s.rfind("EstadoInterno: \"STIN_MUERTO\"\n", 0), 0u);
  // The activity line and the PFSECT line are matched as one piece, so a mode line slipped between
  // them would fail the test.
  EXPECT_NE(s.find("ACTIVIDAD_FUNERARIA\nPFSECT: ANDANDO\n"), std::string::npos);
  DebugTraceList traza;
  traza.Init();
  ASSERT_TRUE(m.DebugInfo(&traza));
  ASSERT_EQ(traza.GetNumEntradas(), 2);
  EXPECT_STREQ(traza.GetTitulo(1), "MOTOR: Peaton ");
}

// While dying the orders change nothing; a failure falls back to the state's failure state.
TEST(MotorPeatonEstados, DyingIgnoresOrdersAndAFailureIsReportedThroughTheStatus) {
  EntornoPeaton e(Suelo());
  M& m = *e.Nuevo("U", {50, 50, 0}, 0).m;
  // The order is refused inside the call itself: no tick runs before the status, the state and the
  // history entry are checked.
  m.GotoVel({50, 50, 0}, 0.0f, 0);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "speed not above 0";
  EXPECT_EQ(m.m_eEstadoInterno, STIN_FALLADO);
  EXPECT_EQ(m.m_Historial[m.m_iActualHistorial].eEstado, Motor::H_FALLADA);
  m.m_bPalmando = 1;
  // The next free history slot is noted so that the checks below can tell an ignored order from
  // one that was recorded and then failed.
  const int32_t iAntes = m.m_iSiguienteHistorial;
  m.GotoVel({90, 50, 0}, 2.0f, 0);
  m.Para();
  m.Gira(Grados(90), 0);
  // The posture change reports false, but the motor's status stays what the earlier failure left:
  // being ignored is not a new failure.
  EXPECT_TRUE(m.SetModoAgachado() == false);
  EXPECT_EQ(m.m_iSiguienteHistorial, iAntes);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_FALLADO);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  // A deferred failure waits in a state that defers it.
  m.m_bPalmando = 0;
  m.SetEstadoInterno(STIN_GIRANDO_EN_CABLE);
  // Turning on a cable cannot be cut short, so the failure only raises the pending flag. The same
  // call in STIN_GIRANDO, below, goes to the failed state at once.
  m.FallaOrdenODifiere();
  EXPECT_EQ(m.m_bFalloPendiente, 1);
  m.SetEstadoInterno(STIN_GIRANDO);
  m.FallaOrdenODifiere();
  EXPECT_EQ(m.m_eEstadoInterno, STIN_FALLADO);
}

// A walker is on the move in every state but resting, dead, arrived, paused and failed (a lift's
// cursors read it).
TEST(MotorPeatonEstados, AWalkerIsMovingInAnyStateButRestDeathArrivalPauseAndFailure) {
  EntornoPeaton e(Suelo());
  M& m = *e.Nuevo("U", {50, 50, 0}, 0).m;
  const std::pair<int32_t, bool> casos[] = {{STIN_SIN_HACER_NADA, false}, {STIN_MUERTO, false},
                                            {STIN_PUNTOALCANZADO, false}, {STIN_PAUSADO, false},
                                            {STIN_FALLADO, false}, {STIN_GIRANDO, true},
                                            {STIN_ANDANDO_DE_LADO, true}, {STIN_APARTANDOSE, true}};
  for (const auto& [eEstado, bEnMarcha] : casos) {
    // The state is written straight into the field, without SetEstadoInterno, so nothing else
    // about the walker changes between cases and the answer can only come from the state.
    m.m_eEstadoInterno = eEstado;
    EXPECT_EQ(m.EstaEnMarcha(), bEnMarcha) << eEstado;
  }
  // The last case left the walker stepping aside; it is put back to rest before the environment
  // takes it out of the world.
  m.m_eEstadoInterno = STIN_SIN_HACER_NADA;
}

// A resting unit that another unit touches (waits for it) steps aside in the same tick, 1.6 a
// tick, and is back at rest three ticks after nobody waits; not when it may not be pushed aside.
TEST(MotorPeatonEstados, AUnitThatOthersWaitForStepsAsideAndComesBackToRest) {
  // Each pass builds its own world, so the unit that may be pushed starts from the same place and
  // state as the one that may not.
  for (bool bApartable : {true, false}) {
    EntornoPeaton e(Suelo());
    Peaton& quieto = e.Nuevo("QUIETO", {50, 50, 0}, 0);
    Peaton& otro = e.Nuevo("OTRO", {40, 50, 0}, 0);
    quieto.m->SetApartable(bApartable);
    // The contact is handed over directly, and only this unit's motor is run, not e.Tick(). The
    // other unit therefore stays where it is, and the contact is given just once.
    quieto.m->AnadeContacto(&otro.b);
    quieto.m->Run();
    if (!bApartable) {
      EXPECT_EQ(quieto.m->m_eEstadoInterno, STIN_SIN_HACER_NADA);
      EXPECT_FLOAT_EQ(quieto.b.m_Pos.vPos.x, 50.0f);
      continue;
    }
    EXPECT_EQ(quieto.m->m_eEstadoInterno, STIN_APARTANDOSE);
    // The other unit stands at x 40, so the way out is towards +x, turned 10 degrees: 1.6 x
    // cos(10) is about 1.576 along x. The cosine is the same for either side, so the test does not
    // fix the sign.
    EXPECT_NEAR(quieto.b.m_Pos.vPos.x - 50.0f, 1.6f * std::cos(det::radians_from_angle(Grados(-10))), 1e-4f);
    // Nobody waits any more from here on. The unit keeps stepping aside for two further ticks, and
    // the third, run after this loop, brings it to rest.
    for (int i = 0; i < 2; ++i) {
      quieto.m->Run();
      EXPECT_EQ(quieto.m->m_eEstadoInterno, STIN_APARTANDOSE) << i;
    }
    quieto.m->Run();
    EXPECT_EQ(quieto.m->m_eEstadoInterno, STIN_SIN_HACER_NADA);
  }
}

// ---- The animation request ----

// What a request passed on, in order.
struct AnimadorGrabador : Animador {
  std::vector<std::string> llamadas;
  // A first float other than -1 adds a suffix that no expected list contains, so a sequence
  // started with any other value fails the comparison.
  void SetSecLibre(int32_t i, float f, float) override {
    llamadas.push_back("libre " + std::to_string(i) + (f == -1.0f ? "" : " inicio?"));
  }
  void QuitaSecLibre() override { llamadas.push_back("quita libre"); }
  // Only the turn code is recorded; the angle that comes with it is left out, so these tests do
  // not check it here.
  void SetModoGiro(int32_t i, uint32_t) override { llamadas.push_back("giro " + std::to_string(i)); }
  uint8_t SetModoAvance(int32_t i) override {
    llamadas.push_back("avance " + std::to_string(i));
    return 0;
  }
  void SetModoQuieto(int32_t i) override { llamadas.push_back("quieto " + std::to_string(i)); }
};

TEST(PeticionAnimacion, EachLayerOncePerTickInItsOrderAndCodesNotSentTwice) {
  using V = std::vector<std::string>;
  PeticionAnimacion p;
  // Without a unit the result depends on what went before: an unbound request reports 1, while one
  // already bound keeps its unit and reports 0.
  EXPECT_EQ(p.Inicializa(nullptr), 1);
  CBicho b;
  AnimadorGrabador a;
  b.m_pAnimador = &a;
  EXPECT_EQ(p.Inicializa(&b), 0);
  EXPECT_EQ(p.Inicializa(nullptr), 0) << "still bound";
  // The steps share one request and run in order, so each one's expected calls depend on what the
  // earlier ones sent. The second SetAvance(1) is silent only because the first went out; moving
  // or removing a step can change the results after it.
  struct Paso {
    void (*fn)(PeticionAnimacion&);
    V esperado;
  } pasos[] = {
      // Requesting the same advance on two ticks sends it once.
      {[](PeticionAnimacion& r) { r.SetAvance(1); }, {"avance 1"}},
      {[](PeticionAnimacion& r) { r.SetAvance(1); }, {}},
      // A start then a stop in one tick: the stop; a stop then a start: the start.
      {[](PeticionAnimacion& r) { r.SetSecLibre(SEC_ANDAR), r.ParaSecLibre(); }, {"quita libre"}},
      {[](PeticionAnimacion& r) { r.ParaSecLibre(), r.SetSecLibre(SEC_ANDAR); }, {"libre " + std::to_string(SEC_ANDAR)}},
      // A still 0 is sent even when the layer holds 0.
      {[](PeticionAnimacion& r) { r.SetQuieto(0); }, {"quieto 0"}},
      {[](PeticionAnimacion& r) { r.SetQuieto(0); }, {"quieto 0"}},
      // The turn's clear goes first, before the free sequence of the same tick.
      {[](PeticionAnimacion& r) { r.SetSecLibre(SEC_CORRER), r.SetGiro(0, 0), r.SetAvance(22), r.SetQuieto(5); },
       {"giro 0", "libre " + std::to_string(SEC_CORRER), "avance 22", "quieto 5"}},
      // A turn code is sent every time; a free sequence -1 never reaches the animator.
      {[](PeticionAnimacion& r) { r.SetGiro(5, 7); }, {"giro 5"}},
      {[](PeticionAnimacion& r) { r.SetGiro(5, 7), r.SetSecLibre(-1); }, {"giro 5"}},
  };
  for (const Paso& s : pasos) {
    a.llamadas.clear();
    s.fn(p);
    // Aplica followed by Limpia stands for one tick. Limpia drops the tick's wishes but not the
    // memory of the advance last sent, or the repeated advance 1 would go out again.
    p.Aplica();
    p.Limpia();
    EXPECT_EQ(a.llamadas, s.esperado) << (s.esperado.empty() ? "" : s.esperado.front());
  }
  // A dummy that mirrors the unit's animation gets the same calls; one that does not, none.
  CDummy d;
  AnimadorGrabador ad;
  d.m_pAnimador = &ad;
  b.m_pDummy = &d;
  d.m_uFlags = CDummy::FL_DUMMY_ACTIVO;
  // The request last sent advance 22, so 3 is a new code and is not held back as a repeat.
  p.SetAvance(3);
  p.Aplica();
  EXPECT_EQ(ad.llamadas, (V{"avance 3"}));
  d.m_uFlags = 0;
  ad.llamadas.clear();
  // A different code is asked for on purpose: had it been 3 again, the silence could come from the
  // repeat rule and not from the dummy's cleared flag.
  p.SetAvance(4);
  p.Aplica();
  EXPECT_TRUE(ad.llamadas.empty());
  // The recorders are local objects and go before the units that point to them, so the pointers
  // are cleared first and no unit is destroyed while holding a dead animator.
  d.m_pAnimador = nullptr;
  b.m_pAnimador = nullptr;
  b.m_pDummy = nullptr;
}

TEST(PeticionAnimacion, TheSavedRequestIs41BytesBetweenItsFlagAndItsUnit) {
  CBicho b;
  b.SetToken("DUENO");
  // The unit is saved as a reference and found again on loading, so it has to be noted in the
  // table, and the table put in force, before anything is written.
  TablaBichos t;
  t.Anota(&b);
  ScopedMundoGrabacarga g(t);
  PeticionAnimacion p;
  p.Inicializa(&b);
  p.SetAvance(22);
  p.SetGiro(5, 0x12345678u);
  StreamMemoria s;
  ASSERT_EQ(p.GrabaCarga(true, &s), 0);
  // That makes 52 bytes: the flag, the 41 of the request and 10 that identify the unit.
  ASSERT_EQ(s.datos.size(), 1u + 41u + 4u + 6u);
  EXPECT_EQ(s.datos[0], 1);
  // Offsets count from the byte after the flag: the advance code lies 4 bytes into the request and
  // the turn's angle 12 bytes in. Moving a field would make earlier saves unreadable.
  EXPECT_EQ(LeeU32(s.datos, 1 + 4), 22u);
  EXPECT_EQ(LeeU32(s.datos, 1 + 12), 0x12345678u);
  PeticionAnimacion q;
  ASSERT_EQ(q.GrabaCarga(false, &s), 0);
  // The loaded request points to the very unit that was saved, not to a copy.
  EXPECT_EQ(q.pBicho, &b);
  EXPECT_EQ(q.iAvance, 22);
  PeticionAnimacion sinUnidad;
  StreamMemoria v;
  ASSERT_EQ(sinUnidad.GrabaCarga(true, &v), 0);
  // With no unit only the zero flag is written, so a loader must not expect the request's bytes
  // after it.
  EXPECT_EQ(v.datos, std::vector<uint8_t>{0});
}

// ---- Poses ----

TEST(MotorPeatonPoses, StillAndAdvanceCodesByModeStyleAndCarrying) {
  EntornoPeaton e(Suelo());
  M& m = *e.Nuevo("U", {50, 50, 0}, 0).m;
  struct Caso {
    int32_t eModo, iEstilo, iCarga;
    bool bCorre;
    int32_t iQuieto, iAvance;
  } casos[] = {
      {MH_ANDANDO, 0, 0, false, 1, 1},   {MH_ANDANDO, 2, 0, false, 3, 4},   {MH_ANDANDO, 3, 0, true, 4, 25},
      {MH_AGACHADO, 0, 0, false, 5, 30}, {MH_ENCORVADO, 0, 0, false, 14, 43}, {MH_LLEVANDO_ALGO, 0, 4, false, 26, 19},
      {MH_NADANDO, 0, 0, true, 0, 40},
  };
  // Mode, style, load and running are set by hand and the request is emptied before each pose, so
  // the code read is the one that call has just put there. Aplica is not called, so nothing goes
  // to an animator.
  for (const Caso& c : casos) {
    m.m_eModoHorizontal = c.eModo;
    m.m_iEstilo = c.iEstilo;
    m.m_iCarga = c.iCarga;
    m.m_bCorriendo = c.bCorre;
    m.m_peticion.Limpia();
    m.PonPoseQuieto();
    // The still code of a swimmer is not checked; the 0 in its row only fills the column.
    if (c.eModo != MH_NADANDO) {
      EXPECT_EQ(m.m_peticion.iQuieto, c.iQuieto) << c.eModo << " " << c.iEstilo;
    }
    m.m_peticion.Limpia();
    m.PonPoseAvance();
    EXPECT_EQ(m.m_peticion.iAvance, c.iAvance) << c.eModo << " " << c.iEstilo;
  }
}

// ---- Postures ----

TEST(MotorPeatonModos, CrouchingPlaysItsTransitionAndAppliesTheCrouchedBodyAtOnce) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0, true);
  M& m = *p.m;
  e.Tick();
  ASSERT_TRUE(m.SetModoAgachado());
  EXPECT_EQ(m.GetEstadoOrden(), Motor::EJECUTANDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_CAMBIANDO_MODO);
  EXPECT_EQ(m.m_ePFSect, PFSECT_AGACHADO);
  // The height falls from 50 to 10 while the state is still STIN_CAMBIANDO_MODO, so a crouching
  // walker is low for collisions before the animation has shown it.
  EXPECT_FLOAT_EQ(p.b.m_pVolColision->m_fAltura, 10.0f) << "applied as the change begins";
  EXPECT_FLOAT_EQ(m.m_fMargenEsquiva, 18.0f);
  EXPECT_FLOAT_EQ(m.m_fDesplEsquiva, -6.0f);
  // The change lasts as many ticks as its sequence has frames; the count is taken when the order
  // is given.
  const uint32_t n = m.m_iTicksEstado;
  EXPECT_EQ(n, uint32_t(p.b.Anim_GetNumFrames(SEC_DE_PIE_A_EN_TIERRA)));
  e.Tick();
  EXPECT_EQ(p.a->GetSecuencia(), SEC_DE_PIE_A_EN_TIERRA);
  // One tick has already gone by, so one fewer is left: the 16 frames of Andar give 15 here.
  EXPECT_EQ(e.TicksHasta(m, 100), int(n) - 1);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_AGACHADO);
  EXPECT_EQ(m.m_eModoHorizontal, MH_AGACHADO);
  // Standing up: the avoidance disc at once, the height when the sequence ends.
  ASSERT_TRUE(m.SetModoAndar());
  EXPECT_FLOAT_EQ(m.m_fMargenEsquiva, 12.0f);
  // The collision body stays low all through the rise and grows back to 50 only once the sequence
  // is over, the reverse of crouching.
  EXPECT_FLOAT_EQ(p.b.m_pVolColision->m_fAltura, 10.0f);
  e.TicksHasta(m, 100);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_SIN_HACER_NADA);
  EXPECT_EQ(m.m_ePFSect, PFSECT_ANDANDO);
  EXPECT_FLOAT_EQ(p.b.m_pVolColision->m_fAltura, 50.0f);
  EXPECT_EQ(m.m_eModoHorizontal, MH_ANDANDO);
}

TEST(MotorPeatonModos, ChangesWithoutASequenceAreDoneAtOnce) {
  EntornoPeaton e(Suelo());
  M& m = *e.Nuevo("U", {50, 50, 0}, 0).m;
  ASSERT_TRUE(m.SetModoLlevandoAlgo(2));
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO) << "standing to carrying has no sequence";
  EXPECT_EQ(m.m_eModoHorizontal, MH_LLEVANDO_ALGO);
  ASSERT_TRUE(m.SetModoAndar());
  // This path gives no order to wait for: the walker is in the crouched mode as soon as the call
  // returns.
  EXPECT_TRUE(m.SetModoEstadoFisicoInstantaneo(FST_AGACHADO, 0));
  EXPECT_EQ(m.m_eModoHorizontal, MH_AGACHADO);
  // A swimmer's change on dry ground is refused, with its line.
  test_support::LogCapture log;
  // Asking is enough to write the line, even though nothing has been ordered. The posture appears
  // in it as its number, 6 for FST_BUCEANDO.
  EXPECT_FALSE(m.PuedeAdoptarEstadoFisico(FST_BUCEANDO));
  EXPECT_NE(log.text.find("INF: MODOESTADOFISICO Erroneo. Bicho U -- Sector 0 -- a EstadoFisico 6\n"), std::string::npos);
  EXPECT_FALSE(m.SetModoNadar());
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
}

// Who may take which posture where: the ground rules by physical state.
TEST(MotorPeatonModos, TheGroundRules) {
  // Four squares of side 100 lie in a row along x, so x 50, 150, 250 and 350 fall in the plain,
  // wire, crouch-only and small-units-only sectors.
  EntornoPeaton e(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0, "TRANSITABLE ALAMBRADA") +
                  prueba::Cuadrado(200, 0, 100, 0, "TRANSITABLE SOLOAGACHADO") +
                  prueba::Cuadrado(300, 0, 100, 0, "TRANSITABLE SOLO_CANIJOS"));
  M& m = *e.Nuevo("U", {50, 50, 0}, 0).m;
  struct Caso {
    float x;
    int32_t e;
    bool bAlambradas, bCanijo, bPuede;
  } casos[] = {
      {50, FST_AGACHADO, false, false, true},   {150, FST_AGACHADO, false, false, false},
      {150, FST_AGACHADO, true, false, true},   {150, FST_ANDANDO, true, false, false},
      {250, FST_ANDANDO, false, false, false},  {250, FST_AGACHADO, false, false, true},
      {350, FST_ANDANDO, false, false, false},  {350, FST_ANDANDO, false, true, true},
  };
  for (const Caso& c : casos) {
    // One walker serves all the cases, so the flag is cleared as well as set and no case inherits
    // it from the one before. Only this bit is touched, while the unit's own flags are replaced
    // whole.
    m.m_uFlags = c.bAlambradas ? m.m_uFlags | Motor::FL_ATRAVIESA_ALAMBRADAS : m.m_uFlags & ~Motor::FL_ATRAVIESA_ALAMBRADAS;
    m.m_pBicho->m_uFlagsBicho = c.bCanijo ? FL_BICHO_CANIJO : 0;
    // The sector is passed in, so the walker is judged against ground it is not standing on and
    // never has to move from (50, 50).
    EXPECT_EQ(m.PuedeAdoptarEstadoFisicoEn(TEstadoFisico(c.e), 0, e.mapa->GetSector2D(c.x, 50)), c.bPuede)
        << c.x << " " << c.e;
  }
}

// ---- Pad ----

TEST(MotorPeatonPad, ThePadTurns18ThenSnapsAndAcceleratesAlongItsHeading) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0, true);
  M& m = *p.m;
  const uint32_t a90 = Grados(90);
  std::vector<uint32_t> angulos;
  for (int i = 0; i < 8; ++i) {
    // The pad order has to be given again before every tick; the next test shows that one tick
    // without it starts the braking.
    m.AvanzaSegunPad(a90, 3.0f, false);
    EXPECT_EQ(m.m_eEstadoInterno, STIN_CONTROLPAD_AVANZANDO);
    e.Tick();
    angulos.push_back(p.b.m_aAngulo);
  }
  // 18 binary degrees are truncated: five steps end 4 units short of 90 (farther than 18 after
  // four), then within 18 the heading snaps.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(angulos[size_t(i)], 0x0CCCCCCCu * uint32_t(i + 1)) << i;
  EXPECT_EQ(angulos[5], a90) << "within 18 degrees it snaps";
  EXPECT_EQ(m.m_iPasoGiro, 0x0B60B60Bu) << "16 degrees after the first snap";
  // Within these eight ticks the speed has climbed to the 3 asked for and stays there.
  EXPECT_NEAR(m.GetVelocidadActual(), 3.0f, 1e-4f);
  EXPECT_GT(p.b.m_Pos.vPos.y, 55.0f);
}

TEST(MotorPeatonPad, LettingGoStopsAWalkAtOnceAndARunAfterA25TickSlide) {
  // Both passes ask for speed 6 over ten ticks and differ only in the running flag, so the flag
  // alone decides between stopping and sliding.
  for (bool bCorrer : {false, true}) {
    EntornoPeaton e(Suelo());
    Peaton& p = e.Nuevo("U", {20, 50, 0}, 0, true);
    M& m = *p.m;
    for (int i = 0; i < 10; ++i) {
      m.AvanzaSegunPad(0, 6.0f, bCorrer);
      e.Tick();
    }
    e.Tick();  // let go
    ASSERT_EQ(m.m_eEstadoInterno, STIN_CONTROLPAD_FRENANDO) << bCorrer;
    if (!bCorrer) {
      // The position is taken after the tick that entered braking; the next tick must end the
      // state without moving the unit.
      const float x = p.b.m_Pos.vPos.x;
      e.Tick();
      EXPECT_EQ(m.m_eEstadoInterno, STIN_SIN_HACER_NADA);
      EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.x, x) << "a walk stops at once";
      continue;
    }
    // The slide starts at 5.27, not at the 6 asked for, and keeps to the heading, here along x.
    EXPECT_FLOAT_EQ(m.m_vVelocidad.x, 5.27f);
    EXPECT_EQ(m.m_iTicksFrenada, 25);
    std::vector<float> xs = {p.b.m_Pos.vPos.x};
    for (int i = 0; i < 3; ++i) {
      e.Tick();
      xs.push_back(p.b.m_Pos.vPos.x);
    }
    EXPECT_EQ(p.a->GetSecuencia(), SEC_CORRER_FRENADA);
    EXPECT_NEAR(xs[1] - xs[0], 5.27f, 1e-4f);
    // Each tick of the slide takes 0.16 off the speed, so the steps go 5.27, then 5.11.
    EXPECT_NEAR(xs[2] - xs[1], 5.27f - 0.16f, 1e-4f);
  }
}

TEST(MotorPeatonPad, APadStepIntoAWallSlidesAlongIt) {
  EntornoPeaton e(prueba::Cuadrado(0, 0, 100, 0));
  // The walker starts 2 units from the edge at y 100 and is pushed diagonally into it, so almost
  // from the start only the part of each step along x can be carried out.
  Peaton& p = e.Nuevo("U", {50, 98, 0}, Grados(45));
  for (int i = 0; i < 8; ++i) {
    p.m->AvanzaSegunPad(Grados(45), 4.0f, false);
    e.Tick();
  }
  EXPECT_EQ(p.m->m_eEstadoInterno, STIN_CONTROLPAD_AVANZANDO);
  EXPECT_LT(p.b.m_Pos.vPos.y, 100.0f) << "kept inside";
  // Eight free steps of 4 at 45 degrees would gain about 22.6 in x at most, so passing 60 shows
  // that the wall did not hold the walker.
  EXPECT_GT(p.b.m_Pos.vPos.x, 60.0f) << "moved on along the wall";
}

// ---- Placing ----

TEST(MotorPeatonTeleport, PlacedAtOnceAndACheckedOneRefusesGroundItMayNotUse) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  M& m = *p.m;
  CSector* s = e.mapa->GetSector2D(20, 30);
  // A walk to the far corner is under way when the unit is placed, so the test also shows that
  // placing ends the current order rather than letting it carry on from the new point.
  m.GotoVel({190, 190, 0}, 2.0f, 0);
  e.Tick();
  ASSERT_TRUE(m.Teleport(s, {20, 30, 0}, 0x40000000u, true));
  EXPECT_EQ(p.b.m_Pos.vPos.x, 20.0f);
  EXPECT_EQ(p.b.m_aAngulo, 0x40000000u);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_SIN_HACER_NADA);
  e.Tick();
  EXPECT_EQ(p.b.m_Pos.vPos.x, 20.0f) << "the walk was dropped";
  // A missing sector is refused even with the check off; the check only covers whether the ground
  // may be used.
  EXPECT_FALSE(m.Teleport(nullptr, {60, 60, 0}, 0, false));
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  const uint32_t uAntes = s->m_uFlags;
  // The sector is reserved for small units, which this one is not. The two calls below differ only
  // in their last argument, so the refusal can come only from the check.
  s->m_uFlags = SECTOR_TRANSITABLE | SECTOR_SOLO_CANIJOS;
  EXPECT_FALSE(m.Teleport(s, {20, 30, 0}, 0, true));
  EXPECT_TRUE(m.Teleport(s, {20, 30, 0}, 0, false)) << "unchecked";
  // The sector belongs to the map and not to the test, so its flags are put back.
  s->m_uFlags = uAntes;
}

TEST(EfectoSpriteTemporal, RefusesMissingPartsAndRunsOnce) {
  EfectoSpriteTemporal e;
  CBicho b;
  TVector3 v{1, 2, 3};
  // The effect needs a non-null sector pointer, and the address of a plain int serves as one. It
  // must not be read through, so this holds only while Init gives up before looking into the
  // sector.
  int iSector = 0;
  auto* pSector = reinterpret_cast<CSector*>(&iSector);
  EXPECT_NE(e.Init(nullptr, &v, pSector, nullptr, 30, 0, 20, 5, 1.0f), 0);
  EXPECT_NE(e.Init(&b, nullptr, pSector, nullptr, 30, 0, 20, 5, 1.0f), 0);
  EXPECT_NE(e.Init(&b, &v, nullptr, nullptr, 30, 0, 20, 5, 1.0f), 0);
  EXPECT_NE(e.Init(&b, &v, pSector, nullptr, 30, 0, 20, 5, 1.0f), 0) << "no world scene, no sprite";
  EXPECT_FALSE(e.m_bInicializado);
  // An effect that was never activated already counts as finished, so whoever waits for it is not
  // held up when Init fails.
  EXPECT_TRUE(e.HaTerminado());
  e.Activa();
  EXPECT_FALSE(e.HaTerminado());
  // A single Run ends the activation, even though Init failed and there is no sprite to show.
  e.Run();
  EXPECT_TRUE(e.HaTerminado());
}

}  // namespace

}  // namespace VELTA_UNICO
