// The handling-point user: points by usage kind and descriptor, arrival, a moving target, the
// turn on arrival, failures, the panel and the record.
#include <gtest/gtest.h>

#include <cmath>

#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/UtilesCompor/UsoPuntoManejo.h"
#include "PathToolPrueba.h"

namespace VELTA_UNICO {

namespace {

struct MotorGiro final : Motor {
  void Gira(uint32_t a) override {
    giros.push_back(a);
    m_eEstadoOrden = estado;
  }
  std::vector<uint32_t> giros;
  int32_t estado = EJECUTANDO;
};

struct PuntoManejo : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas;
  CBicho yo, objetivo;
  Cilindro cilYo, cilObj;
  MotorGiro motor;
  PathToolPrueba pt;
  CUsoPuntoManejo u;
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 20, 0));
    ASSERT_TRUE(mapas);
    CMapaSectores* m = mapas->GetMapa(0);
    cilYo.Init(1.8f, 0.3f);
    cilObj.Init(2, 1);
    yo.SetToken("SOLDADO");
    yo.m_Pos = {{4, 10, 0}, m->GetSector2D(4, 10)};
    yo.m_pVolColision = &cilYo;
    yo.m_pMotor = &motor;
    yo.m_fRadioExtraManejo = 0.5f;
    objetivo.SetToken("CAJA");
    objetivo.m_Pos = {{10, 10, 0}, m->GetSector2D(10, 10)};
    objetivo.m_pVolColision = &cilObj;
    ASSERT_EQ(u.SetBicho(&yo), 0);
    u.SetPathTool(&pt);
  }
  void TearDown() override {
    yo.m_pVolColision = objetivo.m_pVolColision = nullptr;
    yo.m_pMotor = nullptr;
    delete objetivo.m_pPuntoManejo;
    objetivo.m_pPuntoManejo = nullptr;
  }
  int32_t Ve(int32_t iUso, uint8_t bGirar = 0) { return u.Ve(&objetivo, iUso, 2.0f, 0, 0, 0.0f, 1, 43, bGirar); }
  void Descriptor(int32_t iTipo, float fGrados = 0) {
    objetivo.m_pPuntoManejo = new CPuntoManejo();
    objetivo.m_pPuntoManejo->m_iTipo = iTipo;
    objetivo.m_pPuntoManejo->m_aAngulo = det::angle_from_degrees(fGrados);
  }
};

TEST_F(PuntoManejo, PointsByUsageAndDescriptor) {
  struct Caso {
    const char* nombre;
    int32_t iDescriptor;  // 0: none
    int32_t iUso;
    bool bPunto;
    float x, y;
  };
  // Approach: the target's outline toward the owner pushed out by 0.01; the solid point: the
  // two radii apart, toward the owner.
  const Caso casos[] = {
      {"own position", 0, 0, true, 10, 10},
      {"approach with line test", 0, 2, true, 8.99f, 10},
      {"approach without line test", CPuntoManejo::APROXIMACION_A_PELO, 0, true, 8.99f, 10},
      {"solid point", CPuntoManejo::SOLIDO_SIMPLE, 0, true, 8.7f, 10},
      {"no usage 1 without descriptor", 0, 1, false, 0, 0},
      {"lift not offered", CPuntoManejo::ASCENSOR, 0, false, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    delete objetivo.m_pPuntoManejo;
    objetivo.m_pPuntoManejo = nullptr;
    if (c.iDescriptor) Descriptor(c.iDescriptor);
    pt.pedidos.clear();
    ASSERT_EQ(Ve(c.iUso), c.bPunto ? 0 : 1);
    if (!c.bPunto) {
      EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::FALLADO);
      EXPECT_TRUE(pt.pedidos.empty());
      continue;
    }
    ASSERT_EQ(pt.pedidos.size(), 1u);
    EXPECT_NEAR(pt.pedidos[0].x, c.x, 1e-4f);
    EXPECT_NEAR(pt.pedidos[0].y, c.y, 1e-4f);
    EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::EJECUTANDO);
  }
}

TEST_F(PuntoManejo, ArrivesWithinReachAndFollowsAMovingTarget) {
  ASSERT_EQ(Ve(0), 0);
  pt.estado = PathTool::EJECUTANDO;
  u.Run();
  EXPECT_EQ(pt.pedidos.size(), 1u) << "nothing changed: no new request";
  // The target moves every tick: the straight request goes out again each time.
  for (int i = 1; i <= 3; ++i) {
    objetivo.m_Pos.vPos.x = 10.0f + float(i);
    u.Run();
    ASSERT_EQ(pt.pedidos.size(), size_t(1 + i));
    EXPECT_EQ(pt.pedidos.back().x, 10.0f + float(i));
    EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::EJECUTANDO);
  }
  // Within reach (0.5 from the owner's outline to the target's centre): done, path tool stopped.
  yo.m_Pos.vPos.x = 12.4f;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::CUMPLIDO);
  EXPECT_NE(pt.traza.find("Para;"), std::string::npos);
}

TEST_F(PuntoManejo, AWalkEndingOutOfReachOfAStillTargetFails) {
  ASSERT_EQ(Ve(0), 0);
  pt.estado = PathTool::CUMPLIDO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::FALLADO);
  // A failed walk fails too.
  ASSERT_EQ(Ve(2), 0);
  pt.estado = PathTool::FALLADO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::FALLADO);
  pt.rechaza = true;
  EXPECT_EQ(Ve(0), 1) << "a refused path";
}

TEST_F(PuntoManejo, TurnsToThePointAngleOnArrival) {
  // Kind 3: the target's own position with the descriptor's angle; arrival is the path tool's.
  Descriptor(CPuntoManejo::SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO, 90);
  objetivo.m_aAngulo = det::angle_from_degrees(30);
  ASSERT_EQ(Ve(0, 1), 0);
  EXPECT_TRUE(motor.giros.empty());
  pt.estado = PathTool::CUMPLIDO;
  u.Run();
  ASSERT_EQ(motor.giros.size(), 1u);
  EXPECT_EQ(motor.giros[0], det::angle_from_degrees(30) + det::angle_from_degrees(90));
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::EJECUTANDO);
  EXPECT_EQ(u.m_bGirando, 1);
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::EJECUTANDO);
  motor.m_eEstadoOrden = Motor::CUMPLIDO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::CUMPLIDO);
  // A turn the motor fails at once fails the user.
  motor.estado = Motor::FALLADO;
  ASSERT_EQ(Ve(0, 1), 0);
  pt.estado = PathTool::CUMPLIDO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::FALLADO);
}

TEST_F(PuntoManejo, BrakeStopPanelAndRecord) {
  ASSERT_EQ(Ve(2), 0);
  u.Frena();
  EXPECT_EQ(u.m_bFrenando, 1);
  pt.estado = PathTool::CUMPLIDO;
  u.Run();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::CUMPLIDO) << "a braked walk that ended is done";

  DebugTraceList traza;
  traza.Init();
  ASSERT_TRUE(u.DebugInfo(&traza));
  EXPECT_STREQ(traza.GetTitulo(0), "CUsoPuntoManejo: ");
  EXPECT_STREQ(traza.GetBody(0), "Estado del modo sencillo: CUMPLIDO");

  TablaBichos tabla;
  tabla.Anota(&yo);
  tabla.Anota(&objetivo);
  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria s;
  ASSERT_EQ(u.grabacarga(true, &s, &pt), 0);
  CUsoPuntoManejo v;
  ASSERT_EQ(v.grabacarga(false, &s, &pt), 0);
  EXPECT_EQ(v.m_pObjetivo, &objetivo);
  EXPECT_EQ(v.m_pPathTool, &pt);
  EXPECT_EQ(v.m_iUso, 2);
  StreamMemoria t;
  ASSERT_EQ(v.grabacarga(true, &t, &pt), 0);
  EXPECT_EQ(t.datos, s.datos);
  // A usage kind outside the table is refused.
  u.m_iUso = 12;
  StreamMemoria roto;
  ASSERT_EQ(u.grabacarga(true, &roto, &pt), 0);
  CUsoPuntoManejo w;
  EXPECT_EQ(w.grabacarga(false, &roto, &pt), 1);
  EXPECT_EQ(w.m_bInicializado, 0);
  StreamMemoria corto;
  corto.datos.assign(s.datos.begin(), s.datos.end() - 3);
  EXPECT_EQ(w.grabacarga(false, &corto, &pt), 1);
  u.Para();
  EXPECT_EQ(u.GetEstado(), CUsoPuntoManejo::CUMPLIDO);
}

}  // namespace

}  // namespace VELTA_UNICO
