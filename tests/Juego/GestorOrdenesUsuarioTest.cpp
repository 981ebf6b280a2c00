// The user-order manager: single play hands the order to the unit during the call and checks its
// packed form; a missing unit or order are refused and the unit hears nothing; a network game
// packs the frame's orders into one message that every machine executes in the same order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Base/BufferBytes.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Manejables/OrdenesPorVerbo.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Manejables/MundoOrdenes.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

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
  EXPECT_EQ(gestor.DaOrden(&bicho, &orden), 1) << "a network game without the packing service";
  EXPECT_EQ(gestor.GetNumPendientes(), 0);
  EXPECT_TRUE(bicho.mensajes.empty());
}

// ---- With the order forms: the packing self-test and the network road.

using namespace ordenes_prueba;

// One machine: its own world (the same tokens on every machine) and its own manager.
struct Maquina {
  MundoOrdenes mundo;
  GestorOrdenesUsuario gestor;
  const std::vector<std::string>& Oidas() const { return mundo.oidas; }
};

class RegistroDebug final : public IInfoDebugRed {
 public:
  void AnadeInfoDebug(const char* sz) override { texto += sz; }
  std::string texto;
};

class GestorOrdenesEmpaquetadas : public GestorOrdenes {
 protected:
  void SetUp() override {
    GestorOrdenes::SetUp();
    g_ServiciosMision.pFormasOrden = &FormasOrden();
  }
  void TearDown() override {
    g_ServiciosMision.pFormasOrden = nullptr;
    GestorOrdenes::TearDown();
  }
  // The driver's side: a count, then the drained orders.
  static std::vector<uint8_t> Mensaje(GestorOrdenesUsuario& g) {
    CBufferBytes m;
    m.Set(4 + static_cast<uint32_t>(g.GetTotalPendiente()), nullptr, CBufferBytes::MODO_NUEVO);
    const int32_t n = g.GetNumPendientes();
    m.Escribe(&n, 4);
    EXPECT_EQ(g.VuelcaOrdenesEnMensaje(m), n);
    EXPECT_EQ(g.GetNumPendientes(), 0);
    EXPECT_EQ(g.GetTotalPendiente(), 0);
    EXPECT_EQ(m.GetPosicion(), m.GetTam());
    return std::vector<uint8_t>(m.GetDatos(), m.GetDatos() + m.GetUsado());
  }
  // The driver's side on a machine: every order the header counts, in message order.
  static int32_t Ejecuta(Maquina& maquina, const std::vector<uint8_t>& datos, RegistroDebug* pDebug) {
    MundoPublicado publicado(maquina.mundo);
    CBufferBytes m;
    m.Set(static_cast<uint32_t>(datos.size()), datos.data(), CBufferBytes::MODO_PRESTADO);
    int32_t n = 0;
    m.Lee(&n, 4);
    int32_t iEntregadas = 0;
    for (int32_t i = 0; i < n && i < 64; ++i) iEntregadas += maquina.gestor.EjecutaOrdenDeRed(m, pDebug) ? 1 : 0;
    return iEntregadas;
  }
};

TEST_F(GestorOrdenesEmpaquetadas, SinglePlayChecksThePackedFormAfterDelivering) {
  Maquina a;
  MundoPublicado publicado(a.mundo);
  ASSERT_EQ(a.gestor.Init(), 0);
  auto* aliado = a.mundo.Bicho(0);
  {
    test_support::LogCapture log;
    for (int32_t v = 0; v < NUM_VERBOS; ++v) {
      const TOrdenUsuario o = OrdenLlena(a.mundo, v);
      ASSERT_EQ(a.gestor.DaOrden(aliado, &o), 0);
    }
    EXPECT_EQ(aliado->oidas.size(), size_t(NUM_VERBOS));
    EXPECT_FALSE(log.contains("LA ORDEN")) << log.text;
  }
  // A sub-kind the packed byte cannot carry is delivered whole, then reported.
  TOrdenUsuario o = OrdenLlena(a.mundo, V_VETE_A_PUNTO);
  o.iSubtipo = 300;
  test_support::LogCapture log;
  ASSERT_EQ(a.gestor.DaOrden(aliado, &o), 0);
  EXPECT_EQ(aliado->oidas.back(), "ALIADO:18/300");
  EXPECT_TRUE(log.contains("LA ORDEN: V_VETE_A_PUNTO tiene alg\xFAn problema para ser usada en juego en red\n")) << log.text;
  EXPECT_FALSE(log.contains("concretamente el bicho")) << log.text;
}

TEST_F(GestorOrdenesEmpaquetadas, TheOrdersOfAFrameArriveInOrderOnEveryMachine) {
  g_bRed = true;
  Maquina a, b;
  ASSERT_EQ(a.gestor.Init(), 0);
  ASSERT_EQ(b.gestor.Init(), 0);
  {
    MundoPublicado publicado(a.mundo);
    TOrdenUsuario ir = OrdenLlena(a.mundo, V_VETE_A_PUNTO);
    const TOrdenUsuario agacha = OrdenLlena(a.mundo, V_AGACHATE);
    const TOrdenUsuario acuchilla = OrdenLlena(a.mundo, V_ACUCHILLA);
    test_support::LogCapture log;
    EXPECT_EQ(a.gestor.DaOrden(a.mundo.Bicho(0), &ir), 0);
    ir.u.pos.vPos.x = 99.0f;  // the order was the caller's: the packed copy keeps what was given
    EXPECT_EQ(a.gestor.DaOrden(a.mundo.Bicho(2), &agacha), 0);
    EXPECT_EQ(a.gestor.DaOrden(a.mundo.Bicho(0), &acuchilla), 0);
    EXPECT_TRUE(a.Oidas().empty()) << "nothing is delivered before the driver's tick";
    EXPECT_EQ(log.count("INF: "), 3u);
  }
  EXPECT_EQ(a.gestor.GetNumPendientes(), 3);
  const std::vector<uint8_t> mensaje = Mensaje(a.gestor);
  int32_t iCabecera = 0;
  std::memcpy(&iCabecera, mensaje.data(), 4);
  EXPECT_EQ(iCabecera, 3);
  RegistroDebug debugA, debugB;
  EXPECT_EQ(Ejecuta(a, mensaje, &debugA), 3);
  EXPECT_EQ(Ejecuta(b, mensaje, &debugB), 3);
  const std::vector<std::string> esperadas{"ALIADO:18/1", "OTRO:21/1", "ALIADO:17/1"};
  EXPECT_EQ(a.Oidas(), esperadas);
  EXPECT_EQ(b.Oidas(), esperadas);
  EXPECT_EQ(debugA.texto, "-----ORDEN: V_VETE_A_PUNTO -----\n-----ORDEN: V_AGACHATE -----\n-----ORDEN: V_ACUCHILLA -----\n");
  EXPECT_EQ(debugB.texto, debugA.texto);
  // An empty frame sends a message that delivers nothing.
  EXPECT_EQ(Ejecuta(b, Mensaje(a.gestor), nullptr), 0);
}

// A message smaller than what is pending takes the oldest orders that fit and says how many; the
// rest wait, in order, for the next. An order too big for a message with nothing in it is refused
// with a line and the next one is tried.
TEST_F(GestorOrdenesEmpaquetadas, AMessageTooSmallForThePendingOrdersCarriesTheRestToTheNext) {
  g_bRed = true;
  Maquina a, b;
  ASSERT_EQ(a.gestor.Init(), 0);
  ASSERT_EQ(b.gestor.Init(), 0);
  std::vector<int32_t> tamanos;
  {
    MundoPublicado publicado(a.mundo);
    for (int32_t v : {V_VETE_A_PUNTO, V_AGACHATE, V_ACUCHILLA}) {
      const TOrdenUsuario o = OrdenLlena(a.mundo, v);
      const int32_t antes = a.gestor.GetTotalPendiente();
      ASSERT_EQ(a.gestor.DaOrden(a.mundo.Bicho(0), &o), 0);
      tamanos.push_back(a.gestor.GetTotalPendiente() - antes);
    }
  }
  // A count, then the orders that fit in uSitio bytes.
  auto Vuelca = [&](uint32_t uSitio, int32_t& iEscritas) {
    CBufferBytes m;
    m.Set(4 + uSitio, nullptr, CBufferBytes::MODO_NUEVO);
    m.Escribe(&iEscritas, 4);
    iEscritas = a.gestor.VuelcaOrdenesEnMensaje(m);
    std::memcpy(const_cast<uint8_t*>(m.GetDatos()), &iEscritas, 4);
    return std::vector<uint8_t>(m.GetDatos(), m.GetDatos() + m.GetPosicion());
  };
  int32_t n1 = 0, n2 = 0;
  const auto primero = Vuelca(uint32_t(tamanos[0] + tamanos[1] + tamanos[2] - 1), n1);
  EXPECT_EQ(n1, 2);
  EXPECT_EQ(primero.size(), size_t(4 + tamanos[0] + tamanos[1]));
  EXPECT_EQ(a.gestor.GetNumPendientes(), 1);
  EXPECT_EQ(a.gestor.GetTotalPendiente(), tamanos[2]);
  const auto segundo = Vuelca(uint32_t(tamanos[2]), n2);
  EXPECT_EQ(n2, 1);
  EXPECT_EQ(a.gestor.GetNumPendientes(), 0);
  EXPECT_EQ(a.gestor.GetTotalPendiente(), 0);
  EXPECT_EQ(Ejecuta(b, primero, nullptr), 2);
  EXPECT_EQ(Ejecuta(b, segundo, nullptr), 1);
  EXPECT_EQ(b.Oidas(), (std::vector<std::string>{"ALIADO:18/1", "ALIADO:21/1", "ALIADO:17/1"}));

  // Too big for an empty message: refused, and the smaller order behind it goes.
  {
    MundoPublicado publicado(a.mundo);
    for (int32_t v : {V_VETE_A_PUNTO, V_AGACHATE}) {
      const TOrdenUsuario o = OrdenLlena(a.mundo, v);
      ASSERT_EQ(a.gestor.DaOrden(a.mundo.Bicho(0), &o), 0);
    }
  }
  ASSERT_GT(tamanos[0], tamanos[1]);
  test_support::LogCapture log;
  int32_t n3 = 0;
  const auto tercero = Vuelca(uint32_t(tamanos[1]), n3);
  EXPECT_EQ(n3, 1);
  EXPECT_EQ(log.count("ERR: "), 1u) << log.text;
  EXPECT_TRUE(log.contains("ERR: -red- una orden de " + std::to_string(tamanos[0]) + " bytes no cabe en un mensaje de " +
                           std::to_string(tamanos[1]) + ": descartada\n"))
      << log.text;
  EXPECT_EQ(a.gestor.GetNumPendientes(), 0);
  EXPECT_EQ(Ejecuta(b, tercero, nullptr), 1);
  EXPECT_EQ(b.Oidas().back(), "ALIADO:21/1");
}

TEST_F(GestorOrdenesEmpaquetadas, GarbageMessagesDeliverNothing) {
  g_bRed = true;
  Maquina a;
  ASSERT_EQ(a.gestor.Init(), 0);
  std::vector<uint8_t> entera;
  {
    MundoPublicado publicado(a.mundo);
    const TOrdenUsuario o = OrdenLlena(a.mundo, V_PEGATE_A_PARED);
    ASSERT_EQ(a.gestor.DaOrden(a.mundo.Bicho(0), &o), 0);
    entera = Mensaje(a.gestor);
  }
  const std::vector<std::vector<uint8_t>> basura = {
      {3, 0, 0, 0},
      {1, 0, 0, 0, 'A', 'L', 'I', 'A', 'D', 'O'},
      {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
      std::vector<uint8_t>(entera.begin(), entera.end() - 1),
  };
  test_support::LogCapture log;
  for (const auto& m : basura) EXPECT_EQ(Ejecuta(a, m, nullptr), 0);
  EXPECT_TRUE(a.Oidas().empty());
  EXPECT_EQ(log.text, "") << "the network driver reports them, a line a second";
  EXPECT_EQ(Ejecuta(a, entera, nullptr), 1);
}

TEST_F(GestorOrdenesEmpaquetadas, LongNamesAreGivenRoom) {
  g_bRed = true;
  Maquina a;
  MundoPublicado publicado(a.mundo);
  ASSERT_EQ(a.gestor.Init(), 0);
  for (auto& p : a.mundo.bichos) {
    const std::string largo = std::string(p->m_szToken) + std::string(31 - std::strlen(p->m_szToken), 'X');
    p->SetToken(largo.c_str());
  }
  const TOrdenUsuario o = OrdenLlena(a.mundo, V_PASA_OBJETO);
  ASSERT_EQ(a.gestor.DaOrden(a.mundo.Bicho(0), &o), 0);
  EXPECT_GT(a.gestor.GetTotalPendiente(), GestorOrdenesUsuario::CAPACIDAD_PAQUETE);
  EXPECT_EQ(Ejecuta(a, Mensaje(a.gestor), nullptr), 1);
  EXPECT_EQ(a.mundo.Bicho(0)->oidas.size(), 1u);
}

}  // namespace

}  // namespace VELTA_UNICO
