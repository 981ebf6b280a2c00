// The manager's orders toward units (through the handling-point user), the relative turns from a
// window or a cabin, the transfer queue and the obsolete orders.
#include <gtest/gtest.h>

#include "../../Support/CapturaLog.h"
#include "../PruebaSectores.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "PathToolPrueba.h"

namespace {

PathToolPrueba* g_pUltima = nullptr;
PathTool* CreaPrueba() { return g_pUltima = new PathToolPrueba; }
void DestruyePrueba(PathTool* p) { delete p; }

struct Ordenes : ::testing::Test {
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 40, 0));
    ASSERT_TRUE(mapas);
    kSector = mapas->GetMapa(0)->GetSector2D(20, 20);
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = CreaPrueba;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePrueba;
    cilYo.Init(1.8f, 0.3f);
    cilObj.Init(2, 1);
    bicho.SetToken("SOLDADO");
    bicho.m_pMotor = &motor;
    bicho.m_pVolColision = &cilYo;
    bicho.m_Pos = {{5, 20, 0}, kSector};
    bicho.m_fRadioExtraManejo = 0.5f;
    objetivo.SetToken("CAJA");
    objetivo.m_pVolColision = &cilObj;
    objetivo.m_Pos = {{15, 20, 0}, kSector};
    ASSERT_EQ(g.Init(nullptr), 0);
    ASSERT_EQ(g.SetBicho(&bicho), 0);
    pt = g_pUltima;
  }
  void TearDown() override {
    g.Termina();
    g.Libera();
    bicho.m_pMotor = nullptr;
    bicho.m_pVolColision = objetivo.m_pVolColision = nullptr;
    g_ServiciosMovimiento = anterior;
  }
  const char* Primitiva() const { return GestorMovimiento::Primitivas()[g.IndicePrimitivaActual()].szNombre; }

  std::unique_ptr<CMapasSectores> mapas;
  CSector* kSector = nullptr;
  TServiciosMovimiento anterior;
  CBicho bicho, objetivo;
  Cilindro cilYo, cilObj;
  MotorOrdenes motor;
  GestorMovimiento g;
  PathToolPrueba* pt = nullptr;
};

TEST_F(Ordenes, VeABichoWalksToTheTargetAndEndsWithinReach) {
  ASSERT_EQ(g.VeABicho(&objetivo, 2.0f, 1, 0, 0, 7, 43), 0);
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::IR_A_BICHO);
  EXPECT_STREQ(Primitiva(), "EsperaPuntoManejo");
  ASSERT_EQ(pt->pedidos.size(), 1u);
  EXPECT_EQ(pt->pedidos[0].x, 15.0f) << "no descriptor: the target's own position";
  EXPECT_EQ(g.m_bLlegada, 1);
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::EJECUTANDO);
  bicho.m_Pos.vPos.x = 14.4f;  // its outline within 0.5 of the target's centre
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
}

TEST_F(Ordenes, VeABichoFailsAtOnceWithoutAPoint) {
  EXPECT_EQ(g.VeABicho(&objetivo, 2.0f, 0, 0, 1, 7, 43), 1) << "kind 1 needs a descriptor";
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::FALLADO);
  EXPECT_EQ(g.VeABicho(nullptr, 2.0f, 0, 0, 0, 7, 43), 1);
}

TEST_F(Ordenes, StoppingAWalkToAUnitStopsTheUser) {
  ASSERT_EQ(g.VeABicho(&objetivo, 2.0f, 0, 0, 0, 7, 43), 0);
  g.Para();
  EXPECT_EQ(g.GetEstado(), GestorMovimiento::CUMPLIDO);
  EXPECT_EQ(g.m_UsoPuntoManejo.GetEstado(), CUsoPuntoManejo::CUMPLIDO);
  EXPECT_NE(pt->traza.find("Para;"), std::string::npos);
}

TEST_F(Ordenes, PassingTransfersGoesToEachInTurn) {
  CBicho puerta;
  puerta.SetToken("PUERTA");
  puerta.m_Pos = {{25, 20, 0}, kSector};
  ASSERT_EQ(g.PasarPorTransfer(&objetivo, 2.0f, 0, 0, 1, 7, 43), 0);
  EXPECT_EQ(g.AnadeTransfer(&puerta), 0);
  EXPECT_STREQ(Primitiva(), "EsperaLlegaATr");
  EXPECT_NEAR(pt->pedidos.back().x, 13.99f, 1e-4f) << "kind 2: the approach point toward the owner";
  EXPECT_EQ(bicho.m_pTransferAUsar, &objetivo);
  EXPECT_EQ(g.m_Transfers.size(), 1u);
}

TEST_F(Ordenes, RelativeTurnsFromAWindowOrACabin) {
  bicho.m_aAngulo = 1000;
  g.GirarDesdeHabitaculo(500, 1);
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::GIRAR_DESDE_HABITACULO);
  EXPECT_EQ(g.m_aAngulo, 1500u);
  g.GirarDesdeVentana(700, 0);
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::GIRAR_DESDE_VENTANA);
  EXPECT_EQ(g.m_aAngulo, 1700u);
  EXPECT_NE(motor.traza.find("Gira(1700,0)"), std::string::npos);
}

TEST_F(Ordenes, ObsoleteOrdersLogTheirReplacement) {
  test_support::LogCapture log;
  EXPECT_EQ(g.SigueABicho(&objetivo, 2.0f, 0, 0, 0, 7, 43), 0);
  EXPECT_TRUE(log.contains("ERR: GestorMovimiento: SigueABicho() esta obsoleta, usad VeABicho()\n"));
  EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::IR_A_BICHO);
  g.VeAPosRelativaABichoSegunSecuencia(99, &objetivo, 2.0f, 0, 0, 7, 43);
  EXPECT_TRUE(log.contains("ERR: GestorMovimiento: VeAPosRelativaABichoSegunSecuencia() esta obsoleta. Usad VeABicho()\n"));
  EXPECT_EQ(g.m_iTipoManejo, 5);
  EXPECT_EQ(g.SigueRutaPropia(), 1) << "no routes";
  EXPECT_TRUE(log.contains("ERR: GestorMovimiento: SOLDADO: SigueRutaPropia() esta obsoleta\n"));
}

}  // namespace
