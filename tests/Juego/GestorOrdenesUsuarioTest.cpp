// The user-order manager: single play hands the order to the unit during the call; a network
// game, a missing unit or order are refused and the unit hears nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Unidades/OrdenUsuario.h"

namespace {

bool g_bRed = false;

// Records each message and, for a user order, the verb it read during the call.
class BichoOyente : public IBicho {
 public:
  BichoOyente() { std::snprintf(m_szToken, sizeof(m_szToken), "%s", "ALIADO1"); }
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back(iMensaje);
    if (iMensaje == MSG_ORDEN_USUARIO) verbos.push_back(reinterpret_cast<const TOrdenUsuario*>(iParam)->eVerbo);
    return 0;
  }
  void DebugInfo(DebugTraceList*) override {}
  std::vector<int32_t> mensajes;
  std::vector<int32_t> verbos;
};

class GestorOrdenes : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = g_ServiciosMision.fnPartidaRed;
    g_ServiciosMision.fnPartidaRed = [] { return g_bRed; };
    g_bRed = false;
  }
  void TearDown() override { g_ServiciosMision.fnPartidaRed = antes; }
  bool (*antes)() = nullptr;
  GestorOrdenesUsuario gestor;
  BichoOyente bicho;
};

TEST_F(GestorOrdenes, InitReadsTheNetworkFlagForTheMission) {
  EXPECT_FALSE(gestor.EstaIniciado());
  ASSERT_EQ(gestor.Init(), 0);
  EXPECT_TRUE(gestor.EstaIniciado());
  EXPECT_FALSE(gestor.EsPartidaRed());
  EXPECT_EQ(gestor.GetCapacidadPaquete(), 102);
  EXPECT_EQ(gestor.GetNumPendientes(), 0);
  EXPECT_EQ(gestor.GetTotalPendiente(), 0);
  // The flag is copied at Init: a later change does not reach this mission.
  g_bRed = true;
  EXPECT_FALSE(gestor.EsPartidaRed());
  ASSERT_EQ(gestor.Init(), 0);
  EXPECT_TRUE(gestor.EsPartidaRed());
  gestor.Libera();
  EXPECT_FALSE(gestor.EstaIniciado());
  // Without the service (a tool without the application) the game is a single-player one.
  g_ServiciosMision.fnPartidaRed = nullptr;
  ASSERT_EQ(gestor.Init(), 0);
  EXPECT_FALSE(gestor.EsPartidaRed());
}

TEST_F(GestorOrdenes, SinglePlayDeliversTheOrderDuringTheCall) {
  ASSERT_EQ(gestor.Init(), 0);
  {
    // The caller's temporary: the unit reads it while it handles the message.
    TOrdenUsuario orden;
    orden.eVerbo = V_AGACHATE;
    EXPECT_EQ(gestor.DaOrden(&bicho, &orden), 0);
  }
  TOrdenUsuario otra;
  otra.eVerbo = V_VETE_A_PUNTO;
  EXPECT_EQ(gestor.DaOrden(&bicho, &otra), 0);
  EXPECT_EQ(bicho.mensajes, (std::vector<int32_t>{MSG_ORDEN_USUARIO, MSG_ORDEN_USUARIO}));
  EXPECT_EQ(bicho.verbos, (std::vector<int32_t>{V_AGACHATE, V_VETE_A_PUNTO}));
}

TEST_F(GestorOrdenes, RefusedOrdersReachNoUnit) {
  TOrdenUsuario orden;
  orden.eVerbo = V_LEVANTATE;
  ASSERT_EQ(gestor.Init(), 0);
  EXPECT_EQ(gestor.DaOrden(nullptr, &orden), 1);
  EXPECT_EQ(gestor.DaOrden(&bicho, nullptr), 1);
  g_bRed = true;
  ASSERT_EQ(gestor.Init(), 0);
  EXPECT_EQ(gestor.DaOrden(&bicho, &orden), 1) << "a network game has no network form of an order yet";
  EXPECT_EQ(gestor.GetNumPendientes(), 0);
  EXPECT_TRUE(bicho.mensajes.empty());
}

}  // namespace
