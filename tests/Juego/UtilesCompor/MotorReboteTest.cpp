// Thrown debris on a flat floor beside a high ledge and the map's outer wall: gravity, floor
// contacts keeping 0.8 of the horizontal speed and 0.65 of the vertical one reversed, rest once
// slow, a ledge side mirrors the flight, an outer wall fails it, and the saved velocity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorRebote.h"

namespace VELTA_UNICO {

namespace {

struct Rebote : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  CBicho pieza;
  MotorRebote motor;
  void SetUp() override {
    // Two squares of side 100 meet at x = 100, with floors at 0 and 500. The step is far above any
    // flight here, so it acts as a wall, while x = 0 has no sector beyond it.
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 500));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
  }
  // Lanza starts the order; the velocity is set after it and before the first Run.
  void Lanza(float x, float z, TVector3 v) {
    pieza.m_Pos = {{x, 50, z}, m->GetSector2D(x, 50)};
    ASSERT_EQ(motor.Lanza(&pieza), 0);
    EXPECT_EQ(motor.GetEstadoOrden(), Motor::EJECUTANDO);
    motor.SetVelocidad(v.x, v.y, v.z);
  }
};

TEST_F(Rebote, BouncesOnTheFloorUntilItRests) {
  Lanza(10, 20, {2, 0, 0});
  motor.Run();
  EXPECT_FLOAT_EQ(pieza.m_Pos.vPos.x, 12.0f);
  EXPECT_FLOAT_EQ(pieza.m_Pos.vPos.z, 17.0f) << "gravity 3 a tick";
  EXPECT_TRUE(pieza.m_uFlagsBicho & FL_BICHO_MOVIDO);
  motor.Run();  // 17 - 6 = 11
  motor.Run();  // 11 - 9 = 2
  motor.Run();  // the floor: v = (1.6, 0, 7.8), the target 1.3 of its depth back up
  // On the fourth tick the fall is at -12 and aims from 2 to -10, 10 below the floor. Raised by 13
  // the piece ends at 3, and 12 * 0.65 gives 7.8 upwards.
  EXPECT_FLOAT_EQ(motor.m_vVelocidad.x, 1.6f);
  EXPECT_FLOAT_EQ(motor.m_vVelocidad.z, -12.0f * -0.65f);
  EXPECT_NEAR(pieza.m_Pos.vPos.z, 0.3f * 10.0f, 1e-4f);
  int n = 0;
  float x = pieza.m_Pos.vPos.x;
  for (; n < 100 && motor.GetEstadoOrden() == Motor::EJECUTANDO; ++n) {
    // Kept before each Run, so after the loop x is the position before the tick in which the piece
    // came to rest.
    x = pieza.m_Pos.vPos.x;
    motor.Run();
  }
  EXPECT_LT(n, 100);
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(pieza.m_Pos.vPos.x, x) << "it does not move in the tick it rests";
  const float v = std::sqrt(motor.m_vVelocidad.x * motor.m_vVelocidad.x + motor.m_vVelocidad.z * motor.m_vVelocidad.z);
  EXPECT_LE(v, 1.2f);
  motor.Run();
  EXPECT_EQ(pieza.m_Pos.vPos.x, x) << "at rest";
}

TEST_F(Rebote, ALedgeMirrorsTheFlightAndAnOuterWallFailsIt) {
  Lanza(95, 10, {10, 0, 2});
  motor.Run();
  EXPECT_NEAR(motor.m_vVelocidad.x, -7.0f, 1e-4f) << "0.7 of the speed, back from the ledge";
  EXPECT_NEAR(pieza.m_Pos.vPos.x, 95.0f, 1e-3f) << "the target 105 mirrored across x = 100";
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::EJECUTANDO);

  MotorRebote fuera;
  pieza.m_Pos = {{3, 50, 10}, m->GetSector2D(3, 50)};
  ASSERT_EQ(fuera.Lanza(&pieza), 0);
  // The target is x = -7, outside the map, with no sector to bounce back from.
  fuera.SetVelocidad(-10, 0, 0);
  fuera.Run();
  EXPECT_EQ(fuera.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_FLOAT_EQ(pieza.m_Pos.vPos.x, 3.0f) << "left where it was";
}

TEST_F(Rebote, ConfiguredMotorRestsAndTheVelocitySaves) {
  MotorRebote conf;
  pieza.m_Pos = {{10, 50, 10}, m->GetSector2D(10, 50)};
  std::strcpy(pieza.m_szToken, "PIEZA");
  // A null text is accepted here. Init alone does not start the flight, so the velocity below is
  // kept but not applied.
  ASSERT_EQ(conf.Init(nullptr, &pieza), 0);
  conf.SetVelocidad(1, 2, 3);
  conf.Run();
  EXPECT_EQ(pieza.m_Pos.vPos.z, 10.0f) << "configured: status 0, it waits";
  TablaBichos tabla;
  // Saving and loading work against this published table, so the unit gets its token and its entry
  // first.
  tabla.Anota(&pieza);
  ScopedMundoGrabacarga publica(tabla);
  StreamMemoria s;
  ASSERT_EQ(conf.grabacarga(true, &s), 0);
  MotorRebote otro;
  ASSERT_EQ(otro.grabacarga(false, &s), 0);
  EXPECT_EQ(otro.m_vVelocidad.y, 2.0f);
  EXPECT_EQ(s.DameRestantes(), 0u);
  StreamMemoria corto;
  corto.datos.assign(s.datos.begin(), s.datos.end() - 2);
  // otro has just loaded a whole record; a failed load must still leave it uninitialised.
  EXPECT_EQ(otro.grabacarga(false, &corto), 1);
  EXPECT_FALSE(otro.m_bInicializado);
}

}  // namespace

}  // namespace VELTA_UNICO
