// User orders on the network road in the real program on a copy of the sample: two machines in one
// process. The first machine's manager packs the three orders given in one frame, the frame's
// message carries them with a header that counts them, and each machine executes the message on a
// world of its own: the running one, and the one a save of it gives back. Both hear the same
// orders in the same order, and their world checksums stay equal tick by tick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/BufferBytes.h"
#include "CopiaMuestra.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Main/Programa.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

constexpr int kTicks = 200;

// What one machine saw of the message it executed.
struct TMaquina {
  int32_t iEntregadas = 0;
  std::string debug;             // the driver's per-tick debug record
  std::vector<uint64_t> sumas;   // the world after each tick
  TVector3 vComando{0, 0, 0};  // where COMANDO stood at the end
};

struct TRed {
  std::vector<std::string> fallos;
  int32_t iCabecera = -1;
  std::vector<uint8_t> mensaje;
  TMaquina maquinas[2];
} g_Red;

void Falla(const std::string& s) { g_Red.fallos.push_back(s); }

class RegistroDebug final : public IInfoDebugRed {
 public:
  void AnadeInfoDebug(const char* sz) override { texto += sz; }
  std::string texto;
};

bool g_bRed = false;

// A go-to order to a point of a scenario's sector map (index 0 the yard, 1 the house).
TOrdenUsuario IrA(int32_t iMapa, float x, float y, int32_t iSubtipo) {
  TOrdenUsuario o;
  o.eVerbo = V_VETE_A_PUNTO;
  o.iSubtipo = iSubtipo;
  o.u.pos.vPos = TVector3{x, y, 0};
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(iMapa);
  o.u.pos.pSector = pMapa ? pMapa->GetSector2D(x, y) : nullptr;
  if (!o.u.pos.pSector) Falla("no sector under (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  return o;
}

// The first machine's frame: three orders for COMANDO on the lawn, east, then west, then a run
// north-east; each replaces the one before, so only their order brings him to the last point. The driver's side: the header
// counts the pending orders, then the manager drains them.
std::vector<uint8_t> MensajeDelFrame() {
  bool (*antes)() = g_ServiciosMision.fnPartidaRed;
  g_ServiciosMision.fnPartidaRed = [] { return g_bRed; };
  g_bRed = true;
  GestorOrdenesUsuario red;
  const int32_t iInit = red.Init();
  g_ServiciosMision.fnPartidaRed = antes;
  if (iInit != 0 || !red.EsPartidaRed()) return Falla("no network-road manager"), std::vector<uint8_t>{};
  IBicho* pComando = g_pMundo->GetBicho("COMANDO", false);
  if (!pComando) return Falla("no COMANDO"), std::vector<uint8_t>{};
  const TOrdenUsuario anda = IrA(1, 150, 20, 0), vuelve = IrA(1, 20, 20, 0), corre = IrA(1, 170, 40, 1);
  for (auto [pBicho, pOrden] : {std::pair{pComando, &anda}, {pComando, &vuelve}, {pComando, &corre}})
    if (red.DaOrden(pBicho, pOrden) != 0) Falla(std::string("an order for ") + pBicho->m_szToken + " was refused");
  CBufferBytes m;
  m.Set(4 + static_cast<uint32_t>(red.GetTotalPendiente()), nullptr, CBufferBytes::MODO_NUEVO);
  const int32_t n = red.GetNumPendientes();
  m.Escribe(&n, 4);
  if (red.VuelcaOrdenesEnMensaje(m) != n) Falla("the frame's orders do not fit their message");
  return std::vector<uint8_t>(m.GetDatos(), m.GetDatos() + m.GetUsado());
}

TVector3 Posicion(const char* szToken) {
  const IBicho* p = g_pMundo ? g_pMundo->GetBicho(szToken, false) : nullptr;
  return p ? p->m_Pos.vPos : TVector3{-1, -1, -1};
}

// One machine: every order the header counts, in message order, through the mission's own
// manager; then the world's ticks.
void Ejecuta(CJuego& juego, const std::vector<uint8_t>& datos, TMaquina& maquina) {
  GestorOrdenesUsuario* pGestor = juego.GetGestorOrdenesUsuario();
  if (!pGestor || !g_pMundo) return Falla("no running mission");
  CBufferBytes m;
  m.Set(static_cast<uint32_t>(datos.size()), datos.data(), CBufferBytes::MODO_PRESTADO);
  int32_t n = 0;
  m.Lee(&n, 4);
  RegistroDebug debug;
  for (int32_t i = 0; i < n && i < 64; ++i) maquina.iEntregadas += pGestor->EjecutaOrdenDeRed(m, &debug) ? 1 : 0;
  maquina.debug = debug.texto;
  for (int t = 0; t < kTicks; ++t) {
    juego.TickMundo();
    maquina.sumas.push_back(SumaMundo(*g_pMundo));
  }
  maquina.vComando = Posicion("COMANDO");
}

int32_t ArranqueReal(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  if (juego.ArrancaMision("MUESTRA", "MUESTRA") != 0) {
    Falla("the sample does not start");
    return 1;
  }
  for (int t = 0; t < 10; ++t) juego.TickMundo();
  if (juego.GrabaPartida("OUTPUT\\RED.SAV") != 0) return Falla("save"), 1;
  g_Red.mensaje = MensajeDelFrame();
  if (g_Red.mensaje.size() >= 4) std::memcpy(&g_Red.iCabecera, g_Red.mensaje.data(), 4);
  Ejecuta(juego, g_Red.mensaje, g_Red.maquinas[0]);
  // The second machine's world: the first one's as it stood before the message.
  if (juego.CargaPartida("OUTPUT\\RED.SAV") != 0) return Falla("load"), 1;
  Ejecuta(juego, g_Red.mensaje, g_Red.maquinas[1]);
  return juego.EnMarcha() ? 0 : 1;
}

float Distancia2D(const TVector3& a, float x, float y) { return std::hypot(a.x - x, a.y - y); }

class OrdenesRedMuestra : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(scratch.path);
    setenv("VELTA_QUIT_AFTER_FRAMES", "2", 1);
    g_Red = TRed{};
    CJuego::s_pfnArranquePrueba = ArranqueReal;
  }
  void TearDown() override {
    CJuego::s_pfnArranquePrueba = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  fs::path antes;
};

TEST_F(OrdenesRedMuestra, TwoWorldsRunOneFramesOrdersAlikeForTwoHundredTicks) {
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
  for (const std::string& f : g_Red.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(g_Red.iCabecera, 3);
  const std::string esperado = "-----ORDEN: V_VETE_A_PUNTO -----\n-----ORDEN: V_VETE_A_PUNTO -----\n"
                               "-----ORDEN: V_VETE_A_PUNTO -----\n";
  for (const TMaquina& m : g_Red.maquinas) {
    EXPECT_EQ(m.iEntregadas, 3);
    EXPECT_EQ(m.debug, esperado);
    ASSERT_EQ(m.sumas.size(), size_t(kTicks));
    EXPECT_LT(Distancia2D(m.vComando, 170, 40), 8.0f) << "COMANDO went where his last order sent him: "
                                                       << m.vComando.x << " " << m.vComando.y;
  }
  for (int t = 0; t < kTicks; ++t)
    ASSERT_EQ(g_Red.maquinas[0].sumas[size_t(t)], g_Red.maquinas[1].sumas[size_t(t)]) << "the worlds part at tick " << t;
  EXPECT_EQ(log.count("INF: V_VETE_A_PUNTO\n"), 9u) << "the sender's three as given, then three on each machine";
  EXPECT_FALSE(log.contains("-red-")) << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
