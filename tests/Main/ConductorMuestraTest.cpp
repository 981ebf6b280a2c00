// The yard of the sample as a player plays it, headless: the standing smoke by the west wall
// changes frame to frame where it stands; CONDUCTOR chosen by his key boards the jeep and, the
// selected driver, drives it by keys once seated: the up arrow drives it and the left one steers
// it, and an order gets him out; in another run he swims to the pond's north strip, where L (his
// panel's key) dives into the water under the pond and M brings him up into the pond again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AccionAliado.h"
#include "BarraMuestra.h"
#include "CopiaMuestra.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/Comportamientos/ComporCamion.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Manejables/AUUsarVehiculo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/Keys.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
using namespace barra_muestra;

namespace {

// The smoke of the mission's data, in the yard.
const TVector3 kHumo{20, 250, 0};
// A point of the pond's north strip, its dive zone.
constexpr float kBuceoX = 50, kBuceoY = 470;

enum TFase { F_ELIGE, F_HUMO, F_MONTA, F_ADELANTE, F_GIRO, F_PARA, F_BAJA, F_NADA, F_BUCEA, F_EMERGE, F_HECHO };

// One run drives the jeep, the other (bBuceo) dives.

struct TPatioVisto {
  bool bBuceo = false;
  TFase eFase = F_ELIGE;
  int iFrames = 0;
  int32_t iResultado = -1;
  std::string fallo;
  bool bSeleccionado = false;
  int iHumoCambia = 0;  // pixels round the smoke that change between two frames 3 apart
  bool bAbordo = false, bTeclasAlSentarse = false, bFuera = false;
  float fAvance = 0;       // how far the up arrow drove the jeep
  int iGiro = 0;           // how far the left arrow turned it (in 256ths of a turn)
  TVector3 vJeep{0, 0, 0};
  uint32_t aJeep = 0;
  int32_t iEscenarioFondo = -2;  // FONDO_ESTANQUE's index
  int32_t iFisicoNadando = -1, iEscenarioBuceo = -1, iFisicoBuceo = -1, iEscenarioFin = -1, iFisicoFin = -1;
};
TPatioVisto g_Patio;

CBicho* Pieza(const char* sz) { return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, false)) : nullptr; }
VentanaVisorMundo* Visor() {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}
CComporWillis* Jeep() {
  CBicho* j = Pieza("JEEP");
  return j ? dynamic_cast<CComporWillis*>(j->m_pComportamiento) : nullptr;
}
AUUsarVehiculo* Montar(CBicho* b) {
  auto* c = b ? dynamic_cast<CComporUsuario*>(b->m_pComportamiento) : nullptr;
  return c ? static_cast<AUUsarVehiculo*>(c->BuscaAUPorTipo(AUUsarVehiculo::TIPO)) : nullptr;
}

// A world point on the screen through the active viewer.
bool EnPantalla(const TVector3& v, TPunto2F& p) {
  VentanaVisorMundo* w = Visor();
  GERenderEscena* r = w ? w->GetRender() : nullptr;
  if (!r) return false;
  TRect rv;
  w->GetRectRecorte(rv);
  const TPunto2F s = r->MundoAVisor(v);
  p = {s.x + float(rv.x), s.y + float(rv.y)};
  return true;
}

int DistintosEn(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, TPunto2F c, int iRadio) {
  if (a.size() != b.size() || a.empty()) return 0;
  int n = 0;
  for (int y = int(c.y) - iRadio; y <= int(c.y) + iRadio; ++y)
    for (int x = int(c.x) - iRadio; x <= int(c.x) + iRadio; ++x)
      if (x >= 0 && y >= 0 && x < kAncho && y < kAlto && a[size_t(y * kAncho + x)] != b[size_t(y * kAncho + x)]) ++n;
  return n;
}

void Ordena(CBicho* b, TOrdenUsuario o) {
  if (g_pJuego && b) g_pJuego->DaOrden(b, &o);
}

// Moves to the next phase once bListo holds, or fails after iMaximo frames.
bool Espera(TPatioVisto& g, bool bListo, int iMaximo, const char* szQue, TFase eSiguiente) {
  if (!bListo) {
    if (g.iFrames > iMaximo) g.fallo = std::string("waited too long for ") + szQue;
    return false;
  }
  g.eFase = eSiguiente, g.iFrames = 0;
  return true;
}

std::vector<uint16_t> g_FotoHumo;

void TrasFrame(int32_t) {
  TPatioVisto& g = g_Patio;
  if (g.iResultado != 0 || g.eFase == F_HECHO || !g.fallo.empty()) return TerminaSinFoco();
  CBicho *b = Pieza("CONDUCTOR"), *jeep = Pieza("JEEP");
  CComporWillis* w = Jeep();
  AUUsarVehiculo* a = Montar(b);
  CMapaSectores* mapa = g_pMundo ? g_pMundo->GetMapaSectores(0) : nullptr;
  if (!b || !jeep || !w || !a || !mapa) {
    g.fallo = "no CONDUCTOR with his vehicle action, no jeep or no yard";
    return TerminaSinFoco();
  }
  ++g.iFrames;
  auto* supra = dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz());
  switch (g.eFase) {
    case F_ELIGE:
      if (g.iFrames == 3) Pulsa('5');
      g.bSeleccionado = supra && supra->GetActual() && supra->GetActual()->GetBicho() == b;
      Espera(g, g.bSeleccionado && Visor()->GetEscenario() == 0, 60, "CONDUCTOR chosen by his key", F_HUMO);
      return;
    case F_HUMO: {
      if (g.iFrames == 1 && g_pJuego->GetGVentanasVisor()) g_pJuego->GetGVentanasVisor()->SetVistaActivo(kHumo, 0, 0.0f, 45.0f);
      TPunto2F p;
      if (g.iFrames == 20) g_FotoHumo = Foto();
      if (g.iFrames == 23 && EnPantalla(kHumo, p)) g.iHumoCambia = DistintosEn(g_FotoHumo, Foto(), p, 24);
      if (g.iFrames == 23 && g.bBuceo) {
        TOrdenUsuario o{};
        o.eVerbo = V_NADA_A_PUNTO;
        o.u.pos = TDescriptorPos{{kBuceoX, kBuceoY, 0}, mapa->GetSector2D(kBuceoX, kBuceoY)};
        Ordena(b, o);
        g.eFase = F_NADA, g.iFrames = 0;
      } else if (g.iFrames == 23) {
        TOrdenUsuario o{};
        o.eVerbo = V_MONTA_VEHICULO;
        o.u.bichoValor.pBicho = jeep;
        o.u.bichoValor.iValor = 1;
        Ordena(b, o);
        g.eFase = F_MONTA, g.iFrames = 0;
      }
      return;
    }
    case F_MONTA:
      g.bAbordo = a->m_uEstado == AUUsarVehiculo::A_BORDO;
      g.bTeclasAlSentarse = w->ControlTeclas();
      if (Espera(g, g.bAbordo && g.iFrames > 5, 900, "CONDUCTOR on board", F_ADELANTE)) {
        g.vJeep = jeep->m_Pos.vPos;
        Tecla(platform::vk::UP, true);
      }
      return;
    case F_ADELANTE:
      if (g.iFrames < 30) return;
      g.fAvance = std::hypot(jeep->m_Pos.vPos.x - g.vJeep.x, jeep->m_Pos.vPos.y - g.vJeep.y);
      g.aJeep = jeep->m_aAngulo;
      Tecla(platform::vk::LEFT, true);
      g.eFase = F_GIRO, g.iFrames = 0;
      return;
    case F_GIRO:
      if (g.iFrames < 20) return;
      Tecla(platform::vk::LEFT, false), Tecla(platform::vk::UP, false);
      g.iGiro = std::abs(int(int8_t(uint8_t((jeep->m_aAngulo >> 24) - (g.aJeep >> 24)))));
      g.eFase = F_PARA, g.iFrames = 0;
      return;
    case F_PARA:
      // A driver's panel offers only the view inside or outside: the order gets him out.
      if (g.iFrames == 30) {
        TOrdenUsuario o{};
        o.eVerbo = V_SAL_DE_VEHICULO;
        Ordena(b, o);
        g.eFase = F_BAJA, g.iFrames = 0;
      }
      return;
    case F_BAJA:
      Espera(g, a->m_uEstado == AUUsarVehiculo::INACTIVA && !b->m_pHabitaculoDentro, 600, "CONDUCTOR out of the jeep", F_HECHO);
      g.bFuera = g.eFase == F_HECHO;
      return;
    case F_NADA:
      g.iFisicoNadando = b->m_eEstadoFisico;
      if (Espera(g, g.iFrames > 5 && !AliadoActuando(b) && b->m_eEstadoFisico == FST_NADANDO, 1500,
                 "CONDUCTOR swimming in the dive zone", F_BUCEA))
        Pulsa('L');
      return;
    case F_BUCEA:
      g.iEscenarioBuceo = b->m_iEscenario, g.iFisicoBuceo = b->m_eEstadoFisico;
      g.iEscenarioFondo = g_pMundo->GetIndiceEscenario("FONDO_ESTANQUE");
      if (Espera(g, b->m_eEstadoFisico == FST_BUCEANDO && g.iFrames > 10, 300, "the dive", F_EMERGE)) Pulsa('M');
      return;
    case F_EMERGE:
      g.iEscenarioFin = b->m_iEscenario, g.iFisicoFin = b->m_eEstadoFisico;
      Espera(g, b->m_eEstadoFisico == FST_NADANDO && b->m_iEscenario == 0 && g.iFrames > 10, 300, "surfacing", F_HECHO);
      return;
    case F_HECHO: return;
  }
}

int32_t Arranque(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Patio.iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  CJuego::s_pfnArranquePrueba = Arranque;
  DaFoco();
  return g_Patio.iResultado;
}

class PatioJugado : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(scratch.path);
    setenv("VELTA_QUIT_AFTER_FRAMES", "6000", 1);
    g_Patio = TPatioVisto{};
    CJuego::s_pfnArranquePrueba = Arranque;
    g_pfnTrasFrame = TrasFrame;
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    CJuego::s_pfnArranquePrueba = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  fs::path antes;
};

TEST_F(PatioJugado, TheSmokeMovesAndConductorDrivesTheJeepByKeysAndDivesInThePond) {
  const auto corre = [](bool bBuceo) {
    g_Patio = TPatioVisto{};
    g_Patio.bBuceo = bBuceo;
    test_support::LogCapture log;
    EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
    EXPECT_EQ(g_Patio.iResultado, 0);
    EXPECT_EQ(g_Patio.fallo, "");
    EXPECT_FALSE(log.contains("ERR")) << log.text;
    return g_Patio;
  };
  const TPatioVisto g = corre(false);
  EXPECT_TRUE(g.bSeleccionado) << "key 5";
  EXPECT_GT(g.iHumoCambia, 20) << "the smoke changes frame to frame where it stands";
  EXPECT_TRUE(g.bAbordo);
  EXPECT_TRUE(g.bTeclasAlSentarse) << "the selected driver drives by keys once seated";
  EXPECT_GT(g.fAvance, 10.0f) << "the up arrow drives the jeep";
  EXPECT_GT(g.iGiro, 4) << "the left arrow steers it";
  EXPECT_TRUE(g.bFuera);
  const TPatioVisto d = corre(true);
  EXPECT_EQ(d.iFisicoNadando, FST_NADANDO);
  EXPECT_EQ(d.iFisicoBuceo, FST_BUCEANDO) << "L dives";
  EXPECT_GT(d.iEscenarioFondo, 0);
  EXPECT_EQ(d.iEscenarioBuceo, d.iEscenarioFondo) << "into the water under the pond";
  EXPECT_EQ(d.iEscenarioFin, 0) << "M brings him up into the yard's pond";
  EXPECT_EQ(d.iFisicoFin, FST_NADANDO);
}

}  // namespace

}  // namespace VELTA_UNICO
