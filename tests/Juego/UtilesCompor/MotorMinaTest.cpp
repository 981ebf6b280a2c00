// The sea mine in a pool of water beside dry land: its speed eases toward the ordered one by a
// tenth a tick, it arrives within 2 units or once past its goal, land fails the order, and the
// saved body runs on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorMina.h"

namespace VELTA_UNICO {

namespace {

// A square of water from (x0, 0) to (x0 + lado, lado) with its floor at -10, as map text for the
// sector loader.
std::string Agua(float x0, float lado) {
  std::ostringstream s;
  s << "SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA -10\n V " << x0 << " 0\n V " << x0 + lado << " 0\n V "
    << x0 + lado << ' ' << lado << "\n V " << x0 << ' ' << lado << "\nFIN\n";
  return s.str();
}

// The pool covers x from 0 to 100 and the land the next 100, sharing the edge at x = 100. Members
// are destroyed in reverse order, so the motor goes before its unit and the unit before the map
// its sector belongs to.
struct Mina : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  CBicho yo;
  MotorMina motor;
  void SetUp() override {
    mapas = prueba::CargaTexto(Agua(0, 100) + prueba::Cuadrado(100, 0, 100, 0));
    ASSERT_TRUE(mapas);
    m = mapas->GetMapa(0);
    std::strcpy(yo.m_szToken, "MINA");
    yo.m_Pos = {{20, 50, -5}, m->GetSector2D(20, 50)};
    ASSERT_EQ(motor.Init(nullptr, &yo), 0);
    motor.PostInit();
  }
};

TEST_F(Mina, EasesTowardItsSpeedAndArrives) {
  EXPECT_EQ(motor.m_iTipoMotor, 7);
  EXPECT_EQ(yo.m_eEstadoFisico, FST_NADANDO);
  // The goal is about 1.41 units away, inside the arrival radius, so Goto completes the order
  // without a single Run.
  motor.Goto({21, 51, -5}, 5.0f);
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO) << "within 2 at once";
  motor.Goto({80, 50, -5}, 5.0f);
  EXPECT_EQ(motor.m_iEstado, MotorMina::MOVIENDOSE);
  // Each tick keeps nine tenths of the speed and adds a tenth of the ordered one, giving 1 - 0.9^n
  // of it after n ticks: 0.5, 0.95 and 1.355 for an order of 5.
  const float kFracciones[] = {0.1f, 0.19f, 0.271f};
  float x = 20.0f;
  for (float f : kFracciones) {
    motor.Run();
    EXPECT_NEAR(yo.m_Pos.vPos.x - x, 5.0f * f, 1e-4f);
    x = yo.m_Pos.vPos.x;
  }
  EXPECT_NEAR(motor.GetVelocidadActual(), 5.0f * 0.271f, 1e-4f);
  int n = 0;
  for (; n < 200 && motor.GetEstadoOrden() == Motor::EJECUTANDO; ++n) motor.Run();
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
  // The tolerance is one full step, because a mine near speed 5 can jump over the 2-unit radius
  // and arrive by passing the goal.
  EXPECT_LT(std::fabs(yo.m_Pos.vPos.x - 80.0f), 5.0f);
  EXPECT_EQ(motor.GetVelocidadActual(), 0.0f);
  DebugTraceList l;
  EXPECT_TRUE(motor.DebugInfo(&l));
}

TEST_F(Mina, PassingItsGoalArrivesAndLandFails) {
  // Fast from the start: the step passes the goal by more than 2 units and still arrives.
  motor.Goto({30, 50, -5}, 5.0f);
  // The next step is 0.9 * 14 + 0.1 * 5 = 13.1, from 20 to 33.1. That is 3.1 past the goal, so the
  // radius alone would miss it.
  motor.m_vVelocidad = {14.0f, 0.0f};
  motor.Run();
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_GT(yo.m_Pos.vPos.x, 32.0f);

  motor.Goto({150, 50, 60}, 40.0f);  // over the shore: a floor cut would stop it at the water's edge
  for (int i = 0; i < 40 && motor.GetEstadoOrden() == Motor::EJECUTANDO; ++i) motor.Run();
  EXPECT_EQ(motor.GetEstadoOrden(), Motor::FALLADO) << "dry land";
  EXPECT_EQ(motor.m_iEstado, MotorMina::ESTADO_FALLADO);
  EXPECT_LT(yo.m_Pos.vPos.x, 100.0f);
  // Transfer applies the same ground rule as moving: the land sector is refused, the water one
  // accepted.
  EXPECT_FALSE(motor.Transfer(m->GetSector2D(150, 50), {150, 50, 0}, 0, true, 0));
  EXPECT_TRUE(motor.Transfer(m->GetSector2D(60, 50), {60, 50, -5}, 0, true, 0));
  // Death is final: a later Goto must not bring the motor back to moving.
  motor.Muerete();
  motor.Goto({10, 50, -5}, 5.0f);
  EXPECT_EQ(motor.m_iEstado, MotorMina::MUERTO);
}

// Smallest save service the mine needs: one map numbered 0 and one unit found by its token.
// Entities, sides and facades answer with null, an empty name or -1.
class MundoMina final : public IMundoGrabacarga {
 public:
  CMapaSectores* mapa = nullptr;
  CBicho* pBicho = nullptr;
  CBicho* GetBicho(const char* sz, bool) override {
    return pBicho && std::strcmp(pBicho->m_szToken, sz) == 0 ? pBicho : nullptr;
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return true; }
  // Sectors are saved by their position in the map, which GetSector turns back into a pointer; -1
  // means the sector is not on this map.
  int32_t NumeroSector(const CSector* s) override {
    for (uint32_t i = 0; i < mapa->GetNumSectores(); ++i)
      if (mapa->GetSectorPorIndice(i) == s) return int32_t(i);
    return -1;
  }
  int32_t IndiceMapaDeSector(const CSector* s) override { return NumeroSector(s) >= 0 ? 0 : -1; }
  CSector* GetSector(int32_t iMapa, int32_t n) override {
    return iMapa == 0 && n >= 0 && uint32_t(n) < mapa->GetNumSectores() ? mapa->GetSectorPorIndice(uint32_t(n))
                                                                         : nullptr;
  }
  CSector* SectorDeLado(const CLadoSector*) override { return nullptr; }
  int32_t IndiceLado(const CLadoSector*) override { return -1; }
  CLadoSector* GetLado(CSector*, int32_t) override { return nullptr; }
  Fachada* GetFachada(int32_t) override { return nullptr; }
  int32_t IdFachada(const Fachada*) override { return -1; }
};

TEST_F(Mina, SavedMidWayRunsOnLikeTheUninterruptedMotor) {
  MundoMina mundo;
  // The map must be set before anything is saved, since the sector lookup goes through it
  // unchecked.
  mundo.mapa = m;
  ScopedMundoGrabacarga publica(mundo);
  CBicho otro;
  // Same token as the fixture's unit: the owner's name is part of the record, and the two records
  // are compared byte for byte at the end.
  std::strcpy(otro.m_szToken, "MINA");
  otro.m_Pos = yo.m_Pos;
  MotorMina ma;
  ASSERT_EQ(ma.Init(nullptr, &otro), 0);
  ma.PostInit();
  ma.Goto({90, 80, -8}, 5.0f);
  motor.Goto({90, 80, -8}, 5.0f);
  // Twelve ticks without a break, against 5 before the save and 7 after the load.
  for (int i = 0; i < 12; ++i) ma.Run();
  for (int i = 0; i < 5; ++i) motor.Run();
  StreamMemoria s;
  ASSERT_EQ(motor.grabacarga(true, &s), 0);
  CBicho copia;
  std::strcpy(copia.m_szToken, "MINA");
  // The copy stands where the unit was at the moment of saving, and it must be registered in the
  // service before the load looks up the owner.
  copia.m_Pos = yo.m_Pos;
  mundo.pBicho = &copia;
  MotorMina mc;
  ASSERT_EQ(mc.grabacarga(false, &s), 0);
  // The load has to consume exactly what the save wrote, or whatever follows in a larger stream
  // would be read out of place.
  EXPECT_EQ(s.DameRestantes(), 0u);
  // A function pointer means nothing in a stored record, so the load has to set the ground rule
  // again.
  EXPECT_EQ(mc.m_fnSectorValido, &MotorMina::SectorValido);
  EXPECT_EQ(mc.m_fAlturaBajada, 0.9f);
  for (int i = 0; i < 7; ++i) mc.Run();
  StreamMemoria fa, fc;
  ma.grabacarga(true, &fa);
  mc.grabacarga(true, &fc);
  EXPECT_EQ(fa.datos, fc.datos);
  EXPECT_EQ(copia.m_Pos.vPos.x, otro.m_Pos.vPos.x);

  StreamMemoria t;
  t.datos = fc.datos;
  // Counted from the end: two motion records of 40 bytes, and before them 36 bytes that begin with
  // the state.
  const size_t kEstado = t.datos.size() - 2 * 40 - 36;
  const int32_t cinco = 5;
  std::memcpy(&t.datos[kEstado], &cinco, 4);
  prueba::CapturaLog log;
  MotorMina mal;
  EXPECT_EQ(mal.grabacarga(false, &t), 1);
  EXPECT_TRUE(log.contains("MotorMina: estado 5"));
  EXPECT_FALSE(mal.m_bInicializado);
}

}  // namespace

}  // namespace VELTA_UNICO
