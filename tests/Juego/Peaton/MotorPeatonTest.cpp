// The pedestrian motor's posture changes (played through the human animator with the posture
// class's transition sequence), its animation requests and its pad handlers while walking, and
// the one-shot sprite effect.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../Animacion/EntornoAni.h"
#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/AnimadorHumano.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Animacion/TablaPosturas.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/EfectoSpriteTemporal.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/PeticionAnimacion.h"
#include "Juego/Unidades/Bicho.h"

namespace {

using M = MotorPeaton;

// Standing, crouched and walking on the box figure; the crouch and standing up are 16-frame
// fire-and-forget transitions; the run's braking slide is a 20-frame one.
const char* kSecuencias =
    "[ .SEC QUIETO_DE_PIE .USAR Parado .CICLICA 1 ]"
    "[ .SEC QUIETO_EN_TIERRA .USAR Parado .CICLICA 1 ]"
    "[ .SEC ANDAR .USAR Andar .CICLICA 1 ]"
    "[ .SEC CORRER .USAR Andar .CICLICA 1 ]"
    "[ .SEC CORRER_FRENADA .USAR Parado .PONERYOLVIDAR 1 ]"
    "[ .SEC DE_PIE_A_EN_TIERRA .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC EN_TIERRA_A_DE_PIE .USAR Andar .PONERYOLVIDAR 1 ]";

struct Peaton : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  test_ani::EntornoAni entorno;
  AnimadorHumano animador;
  CBicho yo;
  M motor;
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    entorno.Escribe("HUMANO.ANI", "", kSecuencias);
    ASSERT_EQ(animador.InitAni(0, "HUMANO.ANI", 5, 20, false), 0);
    yo.m_Pos = {{50, 50, 0}, m->GetSector2D(50, 50)};
    auto* pVol = new Cilindro();
    pVol->Init(40.0f, 8.0f);
    yo.m_pVolColision = pVol;
    yo.m_pAnimador = &animador;
    ASSERT_EQ(motor.Init(nullptr, &yo), 0);
    yo.m_pMotor = &motor;
    Tick();
  }
  void TearDown() override {
    yo.m_pMotor = nullptr;
    yo.m_pAnimador = nullptr;
  }
  // One world tick: the motor, then the animator where the unit now is.
  void Tick() {
    motor.Run();
    const TVector3& v = yo.m_Pos.vPos;
    animador.Actualiza(yo.m_Pos.pSector, int32_t(yo.m_aAngulo), v.x, v.y, v.z, "YO", false);
  }
  int TicksHastaCumplir(int iMax) {
    int n = 0;
    for (; motor.GetEstadoOrden() == Motor::EJECUTANDO && n < iMax; ++n) Tick();
    return n;
  }
};

TEST_F(Peaton, ACrouchPlaysItsTransitionThenTakesTheCrouchedPoseAndItsSizes) {
  EXPECT_EQ(animador.GetSecuencia(), SEC_QUIETO_DE_PIE);
  ASSERT_TRUE(motor.SetModoAgachado());
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::EJECUTANDO) << "the transition is played first";
  EXPECT_EQ(yo.m_eEstadoFisico, FST_ANDANDO);
  Tick();
  EXPECT_EQ(animador.GetSecuencia(), SEC_DE_PIE_A_EN_TIERRA);
  const int n = TicksHastaCumplir(100);
  EXPECT_GE(n, 14);
  EXPECT_LE(n, 17) << "about the 16 frames of the transition";
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(yo.m_eEstadoFisico, FST_AGACHADO);
  Tick();
  EXPECT_EQ(animador.GetSecuencia(), SEC_QUIETO_EN_TIERRA);
  // Crouched keeps the unit's sizes; the body is the crouched one.
  EXPECT_FLOAT_EQ(yo.m_pVolColision->m_fAltura, 40.0f);
  EXPECT_FLOAT_EQ(motor.m_fRadioCuerpo, 18.0f);
  EXPECT_FLOAT_EQ(motor.m_fDesplCentroCuerpo, -6.0f);

  ASSERT_TRUE(motor.SetModoAndar());
  Tick();
  EXPECT_EQ(animador.GetSecuencia(), SEC_EN_TIERRA_A_DE_PIE);
  TicksHastaCumplir(100);
  EXPECT_EQ(yo.m_eEstadoFisico, FST_ANDANDO);
  EXPECT_FLOAT_EQ(yo.m_pVolColision->m_fAltura, 50.0f) << "standing applies the standing height";
  EXPECT_FLOAT_EQ(motor.m_fRadioCuerpo, 12.0f);
  Tick();
  EXPECT_EQ(animador.GetSecuencia(), SEC_QUIETO_DE_PIE);
}

// Changes without a transition (no sequence in the table, no class, the animation lacks it, or
// the instant order) complete at once.
TEST_F(Peaton, ChangesWithoutATransitionCompleteAtOnce) {
  struct Caso {
    int32_t eDesde, eHacia;
    bool bInstantaneo;
  };
  const Caso kCasos[] = {
      {FST_ANDANDO, FST_NADANDO, false},     // standing to swimming: no sequence
      {FST_ESCALANDO, FST_ANDANDO, false},   // no class
      {FST_ANDANDO, FST_ARRODILLADO, false}, // DE_PIE_A_ARROD: not in this animation
      {FST_ANDANDO, FST_AGACHADO, true},     // the instant order
  };
  for (const Caso& c : kCasos) {
    yo.m_eEstadoFisico = TEstadoFisico(c.eDesde);
    if (c.bInstantaneo)
      motor.SetModoEstadoFisicoInstantaneo(uint32_t(c.eHacia), 0);
    else
      motor.SetModoEstadoFisico(uint32_t(c.eHacia), nullptr);
    EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO) << c.eDesde << " -> " << c.eHacia;
    EXPECT_EQ(yo.m_eEstadoFisico, c.eHacia);
  }
}

TEST_F(Peaton, AWalkRequestsTheWalkAndStoppingRequestsTheStandingPose) {
  motor.GotoVel({70, 50, 0}, 50.0f, 0);  // 2 a tick
  Tick();
  EXPECT_EQ(animador.GetSecuencia(), SEC_ANDAR);
  EXPECT_EQ(animador.GetModoAvance(), 1);
  TicksHastaCumplir(20);
  Tick();
  EXPECT_EQ(animador.GetModoAvance(), 0);
  EXPECT_EQ(animador.GetSecuencia(), SEC_QUIETO_DE_PIE);
}

TEST_F(Peaton, ThePadTurnsTheUnitSnapsWithin18DegreesAndAcceleratesAlongItsHeading) {
  const uint32_t a90 = det::angle_from_degrees(90);
  motor.AvanzaSegunPad(a90, 3.0f, false);
  EXPECT_EQ(motor.m_eEstadoInterno, M::STIN_CONTROLPAD_AVANZANDO);
  std::vector<uint32_t> angulos;
  for (int i = 0; i < 7; ++i) {
    motor.AvanzaSegunPad(a90, 3.0f, false);
    Tick();
    angulos.push_back(yo.m_aAngulo);
  }
  // 18 degrees a tick (binary 18 degrees are truncated: five steps end 4 units short of 90,
  // farther than 18 after four), then within 18: the heading snaps to 90.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(angulos[size_t(i)], M::GIRO_PAD_PRIMERO * uint32_t(i + 1)) << i;
  EXPECT_EQ(angulos[5], a90);
  EXPECT_EQ(angulos[6], a90);
  EXPECT_EQ(motor.m_aPasoGiro, M::GIRO_PAD) << "16 degrees after the first snap";
  // The speed grows 0.8 a tick along the heading up to the held 3.
  EXPECT_NEAR(motor.GetVelocidadActual(), 3.0f, 1e-4f);
  EXPECT_GT(yo.m_Pos.vPos.y, 55.0f);
  EXPECT_EQ(animador.GetModoAvance(), 1);
}

TEST_F(Peaton, LettingGoStopsAWalkAtOnceAndARunAfterASlide) {
  for (bool bCorrer : {false, true}) {
    yo.m_Pos = {{20, 50, 0}, m->GetSector2D(20, 50)};
    for (int i = 0; i < 10; ++i) {
      motor.AvanzaSegunPad(0, 6.0f, bCorrer);
      Tick();
    }
    EXPECT_EQ(animador.GetModoAvance(), bCorrer ? M::AVANCE_CORRER : M::AVANCE_ANDAR);
    Tick();  // let go
    ASSERT_EQ(motor.m_eEstadoInterno, M::STIN_CONTROLPAD_FRENANDO) << bCorrer;
    if (!bCorrer) {
      const float x = yo.m_Pos.vPos.x;
      Tick();
      EXPECT_EQ(motor.m_eEstadoInterno, M::STIN_SIN_HACER_NADA);
      EXPECT_FLOAT_EQ(yo.m_Pos.vPos.x, x) << "a walk stops at once";
      continue;
    }
    EXPECT_FLOAT_EQ(motor.m_vVelocidad.x, M::VEL_FRENADA);
    EXPECT_EQ(motor.m_iDeslizamiento, M::TICKS_FRENADA);
    std::vector<float> xs = {yo.m_Pos.vPos.x};
    for (int i = 0; i < 3; ++i) {
      Tick();
      xs.push_back(yo.m_Pos.vPos.x);
    }
    EXPECT_EQ(animador.GetSecuencia(), SEC_CORRER_FRENADA);
    EXPECT_NEAR(xs[1] - xs[0], 5.27f, 1e-4f);
    EXPECT_NEAR(xs[2] - xs[1], 5.27f - 0.16f, 1e-4f);
    EXPECT_NEAR(xs[3] - xs[2], 5.27f - 0.32f, 1e-4f);
  }
}

TEST_F(Peaton, APadStepIntoAWallSlidesAlongIt) {
  yo.m_Pos = {{50, 98, 0}, m->GetSector2D(50, 98)};
  const uint32_t a45 = det::angle_from_degrees(45);
  yo.SetPosicion(yo.m_Pos.vPos, yo.m_Pos.pSector, a45);
  for (int i = 0; i < 8; ++i) {
    motor.AvanzaSegunPad(a45, 4.0f, false);
    Tick();
  }
  EXPECT_EQ(motor.m_eEstadoInterno, M::STIN_CONTROLPAD_AVANZANDO);
  EXPECT_LT(yo.m_Pos.vPos.y, 100.0f) << "kept inside";
  EXPECT_GT(yo.m_Pos.vPos.y, 99.0f);
  EXPECT_GT(yo.m_Pos.vPos.x, 60.0f) << "moved on along the wall";
}

TEST_F(Peaton, ARecordOfThePedestrianMotorRoundTrips) {
  motor.AvanzaSegunPad(det::angle_from_degrees(30), 3.0f, true);
  Tick();
  StreamMemoria s;
  ASSERT_EQ(motor.grabacarga(true, &s), 0);
  M otro;
  otro.Init(nullptr, &yo);
  ASSERT_EQ(otro.grabacarga(false, &s), 0);
  EXPECT_EQ(otro.m_eEstadoInterno, M::STIN_CONTROLPAD_AVANZANDO);
  EXPECT_EQ(otro.m_aPad, det::angle_from_degrees(30));
  EXPECT_TRUE(otro.m_bCorrerPad);
  StreamMemoria t;
  ASSERT_EQ(otro.grabacarga(true, &t), 0);
  EXPECT_EQ(s.datos, t.datos);
  // A cut record fails cleanly.
  StreamMemoria corto;
  corto.datos.assign(s.datos.begin(), s.datos.end() - 3);
  M tercero;
  tercero.Init(nullptr, &yo);
  EXPECT_NE(tercero.grabacarga(false, &corto), 0);
}

// What the request object passed on, in order.
struct AnimadorGrabador : Animador {
  std::vector<std::string> llamadas;
  void SetSecLibre(int32_t i, float, float) override { llamadas.push_back("libre " + std::to_string(i)); }
  void QuitaSecLibre() override { llamadas.push_back("quita libre"); }
  void SetModoGiro(int32_t i, uint32_t) override { llamadas.push_back("giro " + std::to_string(i)); }
  uint8_t SetModoAvance(int32_t i) override {
    llamadas.push_back("avance " + std::to_string(i));
    return 0;
  }
  void SetModoQuieto(int32_t i) override { llamadas.push_back("quieto " + std::to_string(i)); }
};

// The request object sends each code once, zeroes on request, a new sequence before the rest.
TEST(PeticionAnimacion, IssuesEachCodeOnceAndClearsItsOneTickFlags) {
  using V = std::vector<std::string>;
  PeticionAnimacion p;
  EXPECT_EQ(p.Vincula(nullptr), 1);
  CBicho b;
  AnimadorGrabador a;
  b.m_pAnimador = &a;
  EXPECT_EQ(p.Vincula(&b), 0);
  EXPECT_EQ(p.m_iSecuencia, -1);
  p.SetAvance(1);
  p.SetPostura(5);
  p.PonSecuencia(SEC_ANDAR);
  p.CancelaGiro();
  p.Emite();
  EXPECT_EQ(a.llamadas, (V{"giro 0", "libre " + std::to_string(SEC_ANDAR), "avance 1", "quieto 5"}));
  a.llamadas.clear();
  p.Emite();
  EXPECT_TRUE(a.llamadas.empty()) << "nothing new";
  p.SetAvance(0);
  p.CancelaSecuencia();
  p.Emite();
  EXPECT_EQ(a.llamadas, (V{"avance 0", "quita libre"}));
  a.llamadas.clear();
  p.SetAvance(22);
  p.SetPostura(0);
  p.Emite();
  EXPECT_EQ(a.llamadas, (V{"avance 22", "quieto 0"}));
  EXPECT_EQ(p.Limpia(), 0);
  EXPECT_EQ(p.m_pBicho, &b) << "the bound unit stays";
  EXPECT_EQ(p.m_iPostura, 0);
  b.m_pAnimador = nullptr;
}

TEST(EfectoSpriteTemporal, RefusesMissingPartsAndRunsOnce) {
  EfectoSpriteTemporal e;
  CBicho b;
  TVector3 v{1, 2, 3};
  int iSector = 0;
  auto* pSector = reinterpret_cast<CSector*>(&iSector);
  EXPECT_NE(e.Init(nullptr, &v, pSector, nullptr, 30, 0, 20, 5, 1.0f), 0);
  EXPECT_NE(e.Init(&b, nullptr, pSector, nullptr, 30, 0, 20, 5, 1.0f), 0);
  EXPECT_NE(e.Init(&b, &v, nullptr, nullptr, 30, 0, 20, 5, 1.0f), 0);
  EXPECT_NE(e.Init(&b, &v, pSector, nullptr, 30, 0, 20, 5, 1.0f), 0) << "no world scene, no sprite";
  EXPECT_FALSE(e.m_bInicializado);
  EXPECT_TRUE(e.HaTerminado());
  // Activated without a sprite, it finishes on its first run.
  e.Activa();
  EXPECT_FALSE(e.HaTerminado());
  e.Run();
  EXPECT_TRUE(e.HaTerminado());
  EXPECT_EQ(e.m_bActivo, 0);
}

// Teleport: placed at once, standing still, with its history entry; a null sector or (checked) a
// sector the unit may not stand in is refused and nothing moves.
TEST_F(Peaton, ATeleportPlacesTheUnitAtOnceAndACheckedOneRefusesGroundItMayNotUse) {
  CSector* s = m->GetSector2D(20, 30);
  motor.GotoVel({90, 90, 0}, 40.0f, 0);
  Tick();
  ASSERT_TRUE(motor.Teleport(s, {20, 30, 0}, 0x40000000u, true));
  EXPECT_EQ(yo.m_Pos.vPos.x, 20.0f);
  EXPECT_EQ(yo.m_Pos.vPos.y, 30.0f);
  EXPECT_EQ(yo.m_Pos.pSector, s);
  EXPECT_EQ(yo.m_aAngulo, 0x40000000u);
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
  const auto& h = motor.m_Historial[motor.m_iActualHistorial];
  EXPECT_STREQ(h.szTexto, "Teleport:\tx=20.0 y=30.0 z= 0.0, Esc.0\t\t");
  EXPECT_EQ(h.eEstado, Motor::H_CUMPLIDA);
  Tick();
  EXPECT_EQ(yo.m_Pos.vPos.x, 20.0f) << "the walk was dropped";

  EXPECT_FALSE(motor.Teleport(nullptr, {60, 60, 0}, 0, false));
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::FALLADO);
  struct Caso {
    uint32_t uSector, uMotor, uBicho;
    bool bPasa;
  } casos[] = {
      {0, 0, 0, false},                                                   // not walkable
      {SECTOR_TRANSITABLE | SECTOR_SOLO_CANIJOS, 0, 0, false},            // small units only
      {SECTOR_TRANSITABLE | SECTOR_SOLO_CANIJOS, 0, FL_BICHO_CANIJO, true},
      {SECTOR_ALAMBRADA | SECTOR_TRANSITABLE, 0, 0, false},               // wire fence
      {SECTOR_ALAMBRADA, Motor::FL_ATRAVIESA_ALAMBRADAS, 0, true},
  };
  const uint32_t uAntes = s->m_uFlags;
  for (const Caso& c : casos) {
    s->m_uFlags = c.uSector;
    motor.m_uFlags = (motor.m_uFlags & ~Motor::FL_ATRAVIESA_ALAMBRADAS) | c.uMotor;
    yo.m_uFlagsBicho = (yo.m_uFlagsBicho & ~FL_BICHO_CANIJO) | c.uBicho;
    yo.m_Pos.vPos = {50, 50, 0};
    EXPECT_EQ(motor.Teleport(s, {20, 30, 0}, 0, true), c.bPasa) << c.uSector << " " << c.uMotor;
    EXPECT_EQ(yo.m_Pos.vPos.x, c.bPasa ? 20.0f : 50.0f);
    EXPECT_TRUE(motor.Teleport(s, {20, 30, 0}, 0, false)) << "unchecked, any sector";
  }
  s->m_uFlags = uAntes;
}

}  // namespace
