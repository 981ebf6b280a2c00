#pragma once
// Scripted runs of the real program over a copy of the sample: `velta -Warp MUESTRA` headless, a
// list of steps run from the program's after-frame hook (each once its condition holds, two
// frames after the step before it; a step that waits more than 3000 frames fails the run), keys
// and the first viewer reached as the developer reaches them, the frame read back, and the world
// held from the mission's start unless a step lets it run (how many frames the yard's picture
// takes depends on the machine, and held frames compare).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "CopiaMuestra.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Window.h"
#include "Support/ScratchDir.h"

namespace guion_muestra {

constexpr int kAnchoMuestra = 640, kAltoMuestra = 480;
using Foto = std::vector<uint16_t>;

struct TPaso {
  const char* szQue;
  std::function<bool()> fnListo;
  std::function<void()> fnHaz;
};

struct TGuion {
  std::vector<TPaso> pasos;
  size_t i = 0;
  int iEspera = 0;
  int iFramesPaso = 0;
  std::string fallo;
};
inline TGuion g_Guion;

inline void TrasFrame(int32_t) {
  TGuion& g = g_Guion;
  if (g.i >= g.pasos.size()) return PideFinPrograma();
  if (g.iEspera > 0) {
    --g.iEspera;
    return;
  }
  TPaso& p = g.pasos[g.i];
  if (!p.fnListo()) {
    if (++g.iFramesPaso > 3000) {
      g.fallo = std::string("step waited too long: ") + p.szQue;
      PideFinPrograma();
    }
    return;
  }
  if (p.fnHaz) p.fnHaz();
  ++g.i;
  g.iFramesPaso = 0;
  g.iEspera = 2;
}

inline platform::Window* VentanaJuego() { return g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr; }

// A key with its modifiers held, as the developer presses it in the game's window.
inline void Pulsa(std::initializer_list<int> modificadores, int iTecla) {
  platform::Window* w = VentanaJuego();
  if (!w) return;
  for (int m : modificadores) platform::inject::key(*w, m, true);
  platform::inject::key(*w, iTecla, true);
  platform::inject::key(*w, iTecla, false);
  for (int m : modificadores) platform::inject::key(*w, m, false);
}

inline VentanaVisorMundo* Visor() {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}

// The frame on screen (empty when it cannot be read).
inline Foto LeeFoto() {
  Foto f;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!d || !d->read_screen(kAnchoMuestra, kAltoMuestra, f) || f.size() != size_t(kAnchoMuestra * kAltoMuestra))
    f.clear();
  return f;
}

// The world's gate while a run holds it: shut unless a step sets g_bMundoSuelto.
inline bool g_bMundoSuelto = false;
inline bool (*g_fnAvanzaAntes)() = nullptr;
inline bool MundoSuelto() { return g_bMundoSuelto; }
// The gate kept aside once (the program's own comes back at tear-down), then held.
inline void RetieneMundo() {
  if (!g_fnAvanzaAntes) g_fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
  g_ServiciosMision.fnPuedeAvanzarMundo = MundoSuelto;
}
inline int32_t ArrancaRetenido(CJuego& juego) {
  RetieneMundo();
  CJuego::s_pfnArranquePrueba = nullptr;
  return juego.ArrancaMision("MUESTRA", "MUESTRA");
}

// The mission runs and its first viewer shows its picture.
inline bool YardaLista() {
  VentanaVisorMundo* v = Visor();
  return v && v->GetRender() && v->GetRender()->FondoListo();
}

// A run on a scratch copy of the sample with ESPECIAL on (developer mode) and the frame limit
// given; the process goes back to its folder and every hook is given back at tear-down.
class CasoMuestra : public ::testing::Test {
 protected:
  explicit CasoMuestra(const char* szFramesMaximos = "6000") : m_szFramesMaximos(szFramesMaximos) {}
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    // The scripted steps start from the yard.
    AbreEnElPatio(dir);
    std::ofstream(dir / "OUTPUT" / "VELTA.CFG") << "[ .TIPOCPU 3 .ESPECIAL 1 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] ]\r\n";
    setenv("VELTA_QUIT_AFTER_FRAMES", m_szFramesMaximos, 1);
    g_Guion = TGuion{};
    g_bMundoSuelto = false;
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    CJuego::s_pfnArranquePrueba = nullptr;
    if (g_fnAvanzaAntes) g_ServiciosMision.fnPuedeAvanzarMundo = g_fnAvanzaAntes;
    g_fnAvanzaAntes = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    platform::reset_input_state();
    std::filesystem::current_path(antes);
  }
  // Runs the program through the steps; bRetenido holds the world from the mission's start.
  void Ejecuta(std::vector<TPaso> pasos, bool bRetenido = true) {
    g_Guion = TGuion{};
    g_Guion.pasos = std::move(pasos);
    ReiniciaAleatorioEfectos();
    if (bRetenido) CJuego::s_pfnArranquePrueba = ArrancaRetenido;
    g_pfnTrasFrame = TrasFrame;
    EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
    g_pfnTrasFrame = nullptr;
    EXPECT_EQ(g_Guion.fallo, "");
    EXPECT_EQ(g_Guion.i, g_Guion.pasos.size()) << "every step ran";
  }

  test_support::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path;
  std::filesystem::path antes;

 private:
  const char* m_szFramesMaximos;
};

}  // namespace guion_muestra
