#include <gtest/gtest.h>

#include "Juego/Intendencia/CondEvento.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/ReglasBase.h"
#include "Juego/UtilesCompor/MotoresVehiculo.h"

namespace {

// Records what reaches the two motor slots under test.
template <class Base>
struct MotorGrabador : Base {
  using Base::SetVelocidadGiro;
  bool Transfer(CSector* s, const TVector3& d, uint32_t a, bool b, int32_t i) override {
    iLlamadas++;
    pSector = s;
    vDestino = d;
    aAngulo = a;
    bArg = b;
    iUltimo = i;
    return true;
  }
  void SetVelocidadGiro(uint32_t a) override { aGiro = a; }
  int iLlamadas = 0;
  CSector* pSector = nullptr;
  TVector3 vDestino = {0, 0, 0};
  uint32_t aAngulo = 0, aGiro = 0;
  bool bArg = false;
  int32_t iUltimo = -1;
};

}  // namespace

TEST(DefectosMotor, BaseAnswersAndNamedReplacements) {
  Motor base;
  const TVector3 d = {1.0f, 2.0f, 3.0f};
  EXPECT_EQ(base.GetEstadoOrden(), Motor::SIN_HACER_NADA);
  EXPECT_EQ(base.DespegateDeFachada(), 1);
  EXPECT_FALSE(base.Transfer(nullptr, d, 5, true, 7));
  EXPECT_FALSE(base.Teleport(nullptr, d, 5, true));

  MotorGrabador<MotorOrugas> orugas;
  EXPECT_TRUE(orugas.Teleport(reinterpret_cast<CSector*>(0x10), d, 0x1234, true));
  EXPECT_EQ(orugas.iLlamadas, 1);
  EXPECT_EQ(orugas.pSector, reinterpret_cast<CSector*>(0x10));
  EXPECT_EQ(orugas.vDestino.y, 2.0f);
  EXPECT_EQ(orugas.aAngulo, 0x1234u);
  EXPECT_TRUE(orugas.bArg);
  EXPECT_EQ(orugas.iUltimo, 0);

  MotorGrabador<MotorPuntos> puntos;
  EXPECT_FALSE(puntos.Teleport(nullptr, d, 1, false));
  EXPECT_EQ(puntos.iLlamadas, 0);

  // Degrees to a binary angle through 64 bits.
  const struct {
    float fGrados;
    uint32_t aEsperado;
  } casos[] = {{90.0f, 0x40000000u}, {180.0f, 0x80000000u}, {-90.0f, 0xC0000000u}, {0.0f, 0u}, {360.0f, 0u}};
  for (const auto& c : casos) {
    orugas.SetVelocidadGiro(c.fGrados);
    EXPECT_EQ(orugas.aGiro, c.aEsperado) << c.fGrados;
  }
}

TEST(DefectosVista, TriangularKindIgnoresFourAndAbove) {
  VistaTriangular v;
  v.SetTipo(3);
  EXPECT_EQ(v.GetTipo(), 3u);
  v.SetTipo(4);
  EXPECT_EQ(v.GetTipo(), 3u);
  Vista base;
  base.SetTipo(2);
  EXPECT_EQ(base.GetTipo(), 0u);
}

TEST(DefectosReglas, ConditionsListenOnlyWhenTheyAreEventConditions) {
  CCondicionIntendencia base;
  EXPECT_FALSE(base.EscuchaEventos());
  EXPECT_EQ(base.ResuelveReferencias(), 0);
  EXPECT_EQ(base.ResuelveReferenciasPostCarga(), 0);
  EXPECT_EQ(base.InitPropio(nullptr), 0);
  CondEvento ev;
  ev.m_iEvento = 7;
  EXPECT_TRUE(ev.EscuchaEventos());
  ev.EventoRecibido(6, 0);
  EXPECT_EQ(ev.m_bEventoLlegado, 0);
  ev.EventoRecibido(7, 0);
  EXPECT_EQ(ev.m_bEventoLlegado, 1);

  COperacionIntendencia op;
  EXPECT_EQ(op.m_bValido, 0);
  EXPECT_EQ(op.Init(nullptr), 0);
  EXPECT_EQ(op.m_bValido, 1);
  EXPECT_EQ(op.Ejecuta(), 0);
  op.Libera();
  EXPECT_EQ(op.m_bValido, 0);
}

TEST(DefectosAccionesUsuario, BaseAnswers) {
  CAcUsuario a;
  EXPECT_TRUE(a.EsInterrumpible());
  EXPECT_FALSE(a.EsInterrumpibleCorriendo());
  EXPECT_FALSE(a.SobreviveTeletransporte());
  EXPECT_EQ(a.GetTipo(), 0);
  EXPECT_EQ(a.PostCarga(), 0);
  EXPECT_EQ(a.PostInit(), 0);
}
