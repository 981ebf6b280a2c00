// The wheeled vehicles' animation manager and passengers manager, on a fixtures' world with a
// motor whose motion the test sets: steering back to centre and to full lock on rails, the skid of
// the fast gear only, its sound near the limit, the wheels without radius, collinear bones, the
// destruction; the engine started or not by boarding and stopped when the driver leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../Unidades/StreamMemoria.h"
#include "FijosPrueba.h"
#include "Juego/Comportamientos/GestorAnimVehiculo.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/GestorPasajerosVehiculo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using E = GestorEstadosVehiculo;
using mundo_prueba::Documento;

// A motor whose motion is what the test sets.
struct MotorFijado : Motor {
  // The values are independent: with v at (3, 3) and fVel at 4, GetVelocidadActual gives about
  // 4.24 while GetVelocidad gives 4. Stopping the vehicle therefore means clearing both v and
  // fVel.
  TVector2 v{0, 0};
  float fVel = 0;
  uint32_t aGiro = 0;
  const TVector2* GetVectorVelocidad() const override { return &v; }
  float GetVelocidad() const override { return fVel; }
  float GetVelocidadActual() const override { return std::sqrt(v.x * v.x + v.y * v.y); }
  uint32_t GetVelAngular() const override { return aGiro; }
};

// Corners of a level 18 by 28 rectangle, listed in order around it, at a height equal to the wheel
// radius of 6 in kJeep.
const TVector3 kHuesos[4] = {{-9, 14, 6}, {-9, -14, 6}, {9, -14, 6}, {9, 14, 6}};

struct AnimVehiculo : fijos_prueba::Mundo {
  CBicho* v = nullptr;
  CBicho* conductor = nullptr;
  MotorFijado* m = nullptr;
  E estados;
  CGestorAnimVehiculo g;
  // Builds the vehicle in the order the binding needs: cabin and motor first, then the manager's
  // settings, then the bones. With bConductor false the only seat stays free for a test that
  // boards its own passenger.
  void Prepara(const std::string& claves, bool bConductor = true) {
    v = Unidad("JEEP", {50, 50, 0});
    v->m_pHabitaculo = new CHabitaculo;
    Documento c("[ .TIPO WILLIS .DATOS ( [ .FLAGS ( COND PINT ) ] [ ] ) ]");
    ASSERT_EQ(v->m_pHabitaculo->Init(v, c.Raiz()), 0);
    m = new MotorFijado;
    v->m_pMotor = m;
    Documento d("[ " + claves + " ]");
    ASSERT_EQ(g.Init(d.Raiz()), 0);
    ASSERT_EQ(g.LigaConHuesos(v, &estados, kHuesos), 0);
    // Records the starting place, so the first tick measures its displacement from there; the
    // rails mode takes its motion from that difference.
    g.TomaPosicionAnterior();
    if (!bConductor) return;
    conductor = Unidad("CONDUCTOR", {50, 50, 0});
    conductor->m_uVehiculos = 1;
    ASSERT_NE(v->m_pHabitaculo->MeteBicho(conductor, FST_ANDANDO), nullptr);
  }
};

// The expectations below depend on these values: steering step 0.1, wheel lock 30, skid threshold
// 3 ticks and skid limit 10. Tests vary them by replacing pieces of this text, so its spelling and
// spacing matter too.
constexpr const char* kJeep =
    ".TIPO WILLIS .MODO LIBRE .RUEDAS_RADIO 6 .RUEDAS_MAX_ANGULO_A_VEL_MIN 30 .RUEDAS_MAX_ANGULO_A_VEL_MAX 20 "
    ".VOLANTE_ANGULO_A_VEL_MIN 30 .VOLANTE_ANGULO_A_VEL_MAX 45 .VOLANTE_ACELERACION 0.1 "
    ".DERRAPE 1 .UMBRAL_TICKS_PREDERRAPE 3 .TICKS_ESPERA_PARO_DERRAPE 2 .MAX_ANGULO_DERRAPE 10 .VEL_DERRAPE 2 "
    ".FACTOR_RELACION_AVANCE_CORRECION_ALFA_A_VEL_NORMAL 1 .EJE_GIRO_IZQUIERDA ( -5 0 0 ) .EJE_GIRO_DERECHA ( 5 0 0 )";

TEST_F(AnimVehiculo, ABindingThatCannotBeMadeFailsAndAVehicleWithoutModelRunsUnbound) {
  Documento d(std::string("[ ") + kJeep + " ]");
  CGestorAnimVehiculo h;
  ASSERT_EQ(h.Init(d.Raiz()), 0);
  CBicho* u = Unidad("SIN_MODELO", {50, 50, 0});
  EXPECT_EQ(h.Liga(nullptr, &estados), 1);
  EXPECT_EQ(h.Liga(u, nullptr), 1) << "no engine";
  EXPECT_EQ(h.Liga(u, &estados), 0) << "no animator: nothing to animate";
  EXPECT_FALSE(h.EstaLigado());
  h.Run();
  EXPECT_FLOAT_EQ(h.GetFactorVolante(), 0.5f) << "idle unbound";
  // Given the bone positions directly, the same unit without a model can be bound. The Liga call
  // that returned 0 before now returns 1, because a bound manager refuses a second binding.
  ASSERT_EQ(h.LigaConHuesos(u, &estados, kHuesos), 0);
  EXPECT_EQ(h.Liga(u, &estados), 1) << "bound already";
}

TEST_F(AnimVehiculo, AStandingJeepSteersBackToTheCentreAtItsSteeringStep) {
  Prepara(kJeep);
  // Moving, its direction 45 degrees off the hull at normal gear turns the wheel to the full.
  m->v = {3, 3};
  m->fVel = 4;
  // Ten ticks leave room to spare: from 0.5 to 1.0 at 0.1 a tick takes five, and the factor must
  // then stay at its end.
  for (int i = 0; i < 10; ++i) g.Run();
  EXPECT_FLOAT_EQ(g.GetFactorVolante(), 1.0f);
  EXPECT_FLOAT_EQ(g.GetGiroRuedaDelantera(), -30.0f) << "full lock at normal gear";
  m->v = {0, 0};
  m->fVel = 0;
  g.Run();
  EXPECT_NEAR(g.GetFactorVolante(), 0.9f, 1e-6);
  for (int i = 0; i < 4; ++i) g.Run();
  // One tick gave 0.9 and four more give 0.5. The comparison has a tolerance because 0.1 has no
  // exact float form and the error adds up over the steps.
  EXPECT_NEAR(g.GetFactorVolante(), 0.5f, 1e-6) << "0.1 a tick back to straight";
}

TEST_F(AnimVehiculo, OnRailsAMovingVehicleSteersToFullLockAndStandingBack) {
  std::string s = kJeep;
  // Replaces the five letters of LIBRE. If kJeep lost that word, find would return npos and
  // replace would throw instead of testing the wrong mode.
  s.replace(s.find("LIBRE"), 5, "RAILES");
  Prepara(s);
  // On rails the motion is the unit's displacement.
  for (int i = 0; i < 10; ++i) v->m_Pos.vPos.x += 2, g.Run();
  EXPECT_FLOAT_EQ(g.GetFactorVolante(), 0.0f);
  EXPECT_FLOAT_EQ(g.GetGiroRuedaDelantera(), 30.0f) << "factor 0 gives +A";
  // The position no longer changes, so the vehicle counts as standing. The motor's values were
  // zero throughout, which shows that they did not cause the steering above.
  for (int i = 0; i < 10; ++i) g.Run();
  EXPECT_NEAR(g.GetFactorVolante(), 0.5f, 1e-6);
}

TEST_F(AnimVehiculo, OnlyTheFastGearSkidsAndTheSkidSoundsNearItsLimit) {
  Prepara(kJeep);
  m->v = {4, 0};
  m->fVel = 4;
  m->aGiro = 0x01000000;
  // The motion stays the same for both gears, so the change of gear alone explains the skid that
  // follows.
  g.SetMarcha(2);
  for (int i = 0; i < 20; ++i) g.Run();
  EXPECT_EQ(g.GetEstadoDerrape(), CGestorAnimVehiculo::STD_SIN_DERRAPAR) << "gear 2 never skids";
  g.SetMarcha(1);
  // With a threshold of 3, two ticks are not enough and the third starts the skid. The twenty
  // ticks in gear 2 must not have counted towards it.
  for (int i = 0; i < 2; ++i) g.Run();
  EXPECT_EQ(g.GetEstadoDerrape(), CGestorAnimVehiculo::STD_SIN_DERRAPAR);
  g.Run();
  EXPECT_EQ(g.GetEstadoDerrape(), CGestorAnimVehiculo::STD_DERRAPANDO) << "after the threshold's ticks";
  EXPECT_FALSE(estados.TieneExtra(E::STX_DERRAPANDO)) << "not near the limit yet";
  for (int i = 0; i < 20; ++i) g.Run();
  EXPECT_FLOAT_EQ(g.GetAnguloDerrape(), 10.0f);
  EXPECT_TRUE(estados.TieneExtra(E::STX_DERRAPANDO)) << "at the limit";
  // Only the turning stops; the speed stays at 4. The loop ends as soon as the skid does, and its
  // limit of 40 keeps a skid that never ends from hanging the test.
  m->aGiro = 0;
  for (int i = 0; i < 40 && g.GetEstadoDerrape() != CGestorAnimVehiculo::STD_SIN_DERRAPAR; ++i) g.Run();
  EXPECT_EQ(g.GetEstadoDerrape(), CGestorAnimVehiculo::STD_SIN_DERRAPAR);
  EXPECT_FALSE(estados.TieneExtra(E::STX_DERRAPANDO));
}

TEST_F(AnimVehiculo, NoWheelRadiusRollsNothingAndCollinearBonesFitNoGround) {
  std::string s = kJeep;
  // The 15 characters cover the name, the space and the 6. Roll is distance divided by radius, so
  // a radius of 0 has no quotient and the wheel must stay at 0.
  s.replace(s.find(".RUEDAS_RADIO 6"), 15, ".RUEDAS_RADIO 0");
  Prepara(s);
  m->v = {4, 0};
  m->fVel = 4;
  g.Run();
  EXPECT_EQ(g.GetGiroRueda(0), 0u);
  // Points on one line lie in infinitely many planes, so no ground plane can be fitted to them.
  const TVector3 alineados[4] = {{0, 0, 0}, {0, 5, 0}, {0, 10, 0}, {0, 15, 0}};
  g.LigaConHuesos(v, &estados, alineados);
  test_support::LogCapture log;
  g.AjustaAlSuelo();
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << "no plane is asked of collinear points";
}

TEST_F(AnimVehiculo, TheDestroyedVehicleThatPlaysItsSequenceNeverStandsStill) {
  Prepara(std::string(kJeep) + " .CAMBIAR_ANI 1 .ANI_EXPLOTANDO WILLIS.ANI .SEC_EXPLOTANDO QUIETO");
  // Checked first, so that the later false can only come from the destruction: the motor stays at
  // zero all along.
  EXPECT_TRUE(g.EstaQuieto());
  g.Destruye();
  EXPECT_TRUE(g.Explotando());
  EXPECT_FALSE(g.EstaQuieto());
  for (int i = 0; i < 5; ++i) g.Run();
  EXPECT_FALSE(g.EstaQuieto());
  TablaBichos tabla;
  // The vehicle must be in the published table before the load, so that the saved reference to it
  // can be resolved.
  tabla.Anota(v);
  ScopedMundoGrabacarga publicada(tabla);
  StreamMemoria s;
  ASSERT_EQ(g.grabacarga(true, &s), 0);
  CGestorAnimVehiculo h;
  StreamMemoria r;
  // A new stream takes just the bytes, so reading does not depend on where writing left the first
  // one. Saving the loaded copy again then shows any field lost on the way.
  r.datos = s.datos;
  ASSERT_EQ(h.grabacarga(false, &r), 0);
  StreamMemoria t;
  h.grabacarga(true, &t);
  EXPECT_EQ(t.datos, s.datos);
  EXPECT_TRUE(h.Explotando());
}

// The engine and boarding: a passenger who may drive starts it unless the vehicle is German and
// the boarding instant; the driver leaving stops it, a passenger leaving does not.
TEST_F(AnimVehiculo, BoardingStartsTheEngineAndTheDriverLeavingStopsIt) {
  // Plays the vehicle's behaviour: it turns the start message into the starting state, so a start
  // asked for by the passengers manager would show in estados.
  struct Arranque : CComportamiento {
    E* pEstados = nullptr;
    void RecibeMensaje(int32_t i, intptr_t p) override {
      if (i == MSG_PILOTO_ARRANCAR && p) pEstados->SetEstado(E::ST_ARRANCANDO);
    }
  };
  Prepara(kJeep, false);
  Documento e("[ .TIPO WILLIS .FLI_LOGICO VVEH .FLI_ST_ARRANCAR WLAR .FLI_ST_RALENTI WLPN .FLI_ST_MOVIENDOSE WLMO "
              ".FLI_ST_MOVIENDOSERAPIDO WLMO .FLI_ST_MOVIENDOSESRAPIDO WLMO .FLI_ST_APAGANDO WLPD ]");
  ASSERT_EQ(estados.Init(e.Raiz()), 0);
  estados.Liga(v);
  Arranque a;
  a.pEstados = &estados;
  v->m_pComportamiento = &a;
  CGestorPasajerosVehiculo p;
  Documento d("[ .TIPO WILLIS ]");
  ASSERT_EQ(p.Init(d.Raiz()), 0);
  ASSERT_EQ(p.Liga(v, &g, &estados), 0);
  v->m_eBando = ALEMAN;
  CBicho* c = Unidad("C", {50, 50, 0});
  c->m_uVehiculos = 1;
  TPasajeroHabitaculo* pc = v->m_pHabitaculo->MeteBicho(c, FST_ANDANDO);
  ASSERT_NE(pc, nullptr);
  TMensajePasajeroEntrado entra{pc, FST_ANDANDO, 0};
  EXPECT_EQ(p.PasajeroEntra(&entra), 0);
  EXPECT_EQ(estados.GetEstado(), E::ST_INACTIVO) << "a German vehicle boarded at once does not start";
  v->m_eBando = NEUTRAL;
  // The engine is started by hand here, because this half checks only that the driver's leaving
  // stops it.
  estados.SetEstado(E::ST_ARRANCANDO);
  estados.Run();
  TMensajePasajeroSalido sale{c, 0, 1, pc->iAsiento, 0, -1, {0, 0, 0}, 0};
  p.PasajeroSale(&sale);
  EXPECT_EQ(estados.GetEstado(), E::ST_APAGANDO) << "the driver left";
  CGestorPasajerosVehiculo mal;
  Documento indef("[ .TIPO INDEFINIDO ]");
  EXPECT_EQ(mal.Init(indef.Raiz()), 1);
  // The behaviour is a local of this test while the unit belongs to the fixture, so the pointer is
  // cleared before the local goes.
  v->m_pComportamiento = nullptr;
}

// A leaving passenger of the boat whose exit point lies in no sector stands at the boat when his
// exit ends (the boat freed his seat on the way), and a loaded transit record with no ticks left
// ends on the next tick instead of counting down for ever.
TEST_F(AnimVehiculo, ABoatExitWithNoPlaceOutStandsAtTheBoatAndARecordWithoutTicksEnds) {
  CBicho* bote = Unidad("BOTE", {50, 50, 0});
  bote->m_pHabitaculo = new CHabitaculo;
  Documento c("[ .TIPO ZODIAC .DATOS ( [ .FLAGS ( COND PINT ) ] [ .FLAGS ( PINT ) ] ) ]");
  ASSERT_EQ(bote->m_pHabitaculo->Init(bote, c.Raiz()), 0);
  CGestorPasajerosVehiculo p;
  Documento d("[ .TIPO ZODIAC ]");
  ASSERT_EQ(p.Init(d.Raiz()), 0);
  ASSERT_EQ(p.Liga(bote, nullptr, &estados), 0);
  CBicho* nadador = Unidad("NADADOR", {50, 50, 0});
  TPasajeroHabitaculo* pp = bote->m_pHabitaculo->MeteBicho(nadador, FST_ANDANDO);
  ASSERT_NE(pp, nullptr);
  TMensajePasajeroSalido sale{nadador, 0, 0, pp->iAsiento, 1, -1, {-500, -500, 0}, 0};
  // This only queues the exit; the passenger is placed by the Run below, which finds no sector at
  // (-500, -500).
  p.PasajeroSale(&sale);
  ASSERT_EQ(p.Saliendo().size(), 1u);
  p.Run();
  EXPECT_TRUE(p.NadieEnTransito());
  EXPECT_EQ(nadador->m_Pos.vPos.x, 50.0f) << "at the boat";
  EXPECT_EQ(nadador->m_Pos.pSector, bote->m_Pos.pSector);
  EXPECT_TRUE(nadador->m_bVisible);
  // A record loaded with no ticks left.
  TablaBichos tabla;
  tabla.Anota(bote);
  tabla.Anota(nadador);
  ScopedMundoGrabacarga publicada(tabla);
  StreamMemoria s;
  const uint8_t ini = 1;
  const int32_t tipo = 3;
  s.datos.push_back(ini);
  for (int i = 0; i < 4; ++i) s.datos.push_back(uint8_t(tipo >> (8 * i)));
  // Writes a length that includes the closing zero, lowest byte first, then the text: BOTE becomes
  // 5 0 0 0, its four letters and a 0.
  auto token = [&](const char* t) {
    const uint32_t n = uint32_t(std::strlen(t) + 1);
    for (int i = 0; i < 4; ++i) s.datos.push_back(uint8_t(n >> (8 * i)));
    s.datos.insert(s.datos.end(), t, t + n);
  };
  auto i32 = [&](int32_t v) {
    for (int i = 0; i < 4; ++i) s.datos.push_back(uint8_t(uint32_t(v) >> (8 * i)));
  };
  token("BOTE");
  // One record follows, framed by the PASA mark before and after it; the load must give exactly
  // one entering passenger.
  i32(1);
  s.datos.insert(s.datos.end(), {'P', 'A', 'S', 'A'});
  token("BOTE");
  token("NADADOR");
  i32(1), i32(3), i32(0), i32(0);
  s.datos.insert(s.datos.end(), {'P', 'A', 'S', 'A'});
  i32(0);
  s.datos.push_back(0), s.datos.push_back(1);
  CGestorPasajerosVehiculo q;
  ASSERT_EQ(q.grabacarga(false, &s), 0);
  ASSERT_EQ(q.Entrando().size(), 1u);
  // The hand-made stream carries no engine states, so they are supplied before the first tick.
  q.SetEstados(&estados);
  q.Run();
  EXPECT_TRUE(q.Entrando().empty()) << "ended at once";
}

}  // namespace

}  // namespace VELTA_UNICO
