// The real program on a copy of the sample data, started on its main menu ("-PruebasMaltesk"),
// walked by injected keys and clicks: a new profile named and chosen, the campaign list, the
// difficulty, the sample mission; then the in-game menu saves into slot 1, loads it back and
// abandons to the main menu. The log names every page entered, in order; the loaded world is the
// one that was saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "CopiaMuestra.h"
#include "AppWindow/AppWindow.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mision/Perfiles.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/Events.h"
#include "Platform/Window.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

struct Paso {
  const char* szQue;
  std::function<bool()> fnListo;
  std::function<void(platform::Window&)> fnHaz;
};

struct Guion {
  std::vector<Paso> pasos;
  size_t i = 0;
  int32_t iEspera = 0;
  std::vector<std::string> arranques;  // the missions the mission root started
  std::string sFallo;
  // The world's checksum when the slot was written, and the loaded world's before its first tick.
  uint64_t uSumaGrabada = 0, uSumaCargada = 0;
  bool bEsperaCarga = false;
  bool bGancho = false;
  bool (*fnAvanzaAntes)() = nullptr;
};
Guion* g_pGuion = nullptr;

bool EnJuego();

// The world's step gate, asked once a frame before the world ticks: the first ask after the load
// was chosen sees the loaded world as it was read.
bool AvanzaMundo() {
  Guion& g = *g_pGuion;
  // Asked while the file is read (the menu still shown) it is not yet the loaded world.
  if (g.bEsperaCarga && g_pMundo && EnJuego()) {
    g.uSumaCargada = SumaMundo(*g_pMundo);
    g.bEsperaCarga = false;
  }
  return g.fnAvanzaAntes ? g.fnAvanzaAntes() : true;
}

PaginaMenu* PaginaMostrada() {
  if (!g_pGestorAplicacion) return nullptr;
  auto* m = dynamic_cast<PantallaMenus*>(g_pGestorAplicacion->GetPantalla(g_pGestorAplicacion->GetEstado()));
  return m ? m->GetPagina() : nullptr;
}

bool Mostrada(const char* szClase) {
  const PaginaMenu* p = PaginaMostrada();
  return p && std::string(p->GetClase()) == szClase;
}

void Tecla(platform::Window& w, int vk) {
  platform::inject::key(w, vk, true);
  platform::inject::key(w, vk, false);
}

// One step per frame (after it was drawn) once its condition holds; a step that waits 200 frames
// fails the run.
void PorFrame(int32_t) {
  Guion& g = *g_pGuion;
  platform::Window* w = g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr;
  if (!w || !g.sFallo.empty()) return;
  if (g.i >= g.pasos.size()) {
    platform::inject::window_event(*w, platform::inject::WindowEvent::close);
    return;
  }
  Paso& p = g.pasos[g.i];
  // A request of the application manager still pending is carried out first.
  const bool bPendiente = g_pGestorAplicacion && g_pGestorAplicacion->GetComandoPendiente();
  if (bPendiente || !p.fnListo()) {
    if (++g.iEspera > 200) {
      g.sFallo = std::string("waited too long before: ") + p.szQue;
      platform::inject::window_event(*w, platform::inject::WindowEvent::close);
    }
    return;
  }
  g.iEspera = 0;
  p.fnHaz(*w);
  ++g.i;
}

int32_t ArranqueContado(CJuego& juego) {
  const std::string carpeta = g_pGestorPartidas->Carpeta(), nombre = g_pGestorPartidas->Nombre();
  g_pGuion->arranques.push_back(nombre);
  // The program has wired its services by now: the world's step gate is watched from here on.
  if (!g_pGuion->bGancho) {
    g_pGuion->bGancho = true;
    g_pGuion->fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
    g_ServiciosMision.fnPuedeAvanzarMundo = AvanzaMundo;
  }
  // Only the first start is counted: the hook stands for loads too, and the load later in the
  // script must read its file.
  CJuego::s_pfnArranquePrueba = nullptr;
  return juego.ArrancaMision(carpeta.c_str(), nombre.c_str());
}

class PaginasEnMarcha : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    setenv("VELTA_QUIT_AFTER_FRAMES", "3000", 1);
    g_pGuion = &guion;
    g_pfnTrasFrame = PorFrame;
  }
  void TearDown() override {
    if (guion.bGancho) g_ServiciosMision.fnPuedeAvanzarMundo = guion.fnAvanzaAntes;
    g_pfnTrasFrame = nullptr;
    CJuego::s_pfnArranquePrueba = nullptr;
    g_pGuion = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
  Guion guion;
};

std::string Lee(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool EnJuego() { return g_pGestorAplicacion && g_pGestorAplicacion->GetEstado() == ESTADO_JUEGO && g_pJuego; }

TEST_F(PaginasEnMarcha, KeysWalkFromTheMainMenuIntoTheSampleMissionAndItsMenuSavesLoadsAndAbandons) {
  int32_t iPerfil = -1;
  std::string sSlot;
  auto Pulsa = [](int vk) { return [vk](platform::Window& w) { Tecla(w, vk); }; };
  auto En = [](const char* szClase) { return [szClase] { return Mostrada(szClase); }; };
  auto Mueve = [](int x, int y) { return [x, y](platform::Window& w) { platform::inject::motion(w, x, y); }; };
  guion.pasos = {
      {"single player", En("PaginaMenuPrincipal"), Pulsa(paginas::VK_ENTER)},
      // The new-profile button at (481, 139): the mouse moves there, then presses.
      {"to the new button", En("PaginaJugadores"), Mueve(490, 145)},
      {"onto it", [] { return true; }, Mueve(491, 146)},
      {"new profile",
       [] { return true; },
       [](platform::Window& w) {
         platform::inject::button(w, 0, true, 491, 146);
         platform::inject::button(w, 0, false, 491, 146);
       }},
      {"its name",
       [] {
         auto* p = dynamic_cast<PaginaJugadores*>(PaginaMostrada());
         return p && p->GetLista() && p->GetLista()->m_pFilaEditada;
       },
       [](platform::Window& w) { platform::inject::text(w, "Ana"); }},
      {"renamed", [] { return true; }, Pulsa(paginas::VK_ENTER)},
      {"accepted",
       [&] {
         auto* p = dynamic_cast<PaginaJugadores*>(PaginaMostrada());
         if (!p || !p->GetLista() || p->GetLista()->m_pFilaEditada) return false;
         auto* f = static_cast<FilaPerfil*>(p->GetLista()->GetSeleccionada());
         if (!f || f->m_sNombre != "Ana") return false;
         iPerfil = f->m_iId;
         return true;
       },
       Pulsa(paginas::VK_ENTER)},
      {"the campaign shows MUESTRA",
       [] {
         auto* p = dynamic_cast<PaginaMisiones*>(PaginaMostrada());
         auto* f = p && p->GetLista() ? static_cast<FilaMision*>(p->GetLista()->GetSeleccionada()) : nullptr;
         return f && f->m_sNombre == "MUESTRA";
       },
       Pulsa(paginas::VK_ENTER)},
      {"the difficulty", En("PaginaDificultad"), Pulsa(paginas::VK_ENTER)},
      // Escape reaches the in-game interface, which asks for the menu.
      {"the mission runs", EnJuego, Pulsa(paginas::VK_ESC)},
      {"in-game menu", En("PaginaInGame"), Pulsa(paginas::VK_ABAJO)},
      {"quick load", [] { return true; }, Pulsa(paginas::VK_ABAJO)},
      {"quick save", [] { return true; }, Pulsa(paginas::VK_ABAJO)},
      {"restart", [] { return true; }, Pulsa(paginas::VK_ABAJO)},
      {"load", [] { return true; }, Pulsa(paginas::VK_ABAJO)},
      {"save", [] { return true; }, Pulsa(paginas::VK_ENTER)},
      {"slot 1", En("PaginaGrabarPartida"), Pulsa(paginas::VK_ABAJO)},
      {"its name", [] { return true; }, Pulsa(paginas::VK_ENTER)},
      {"typed", [] { return true; }, [](platform::Window& w) { platform::inject::text(w, "Uno"); }},
      {"saved", [] { return true; }, Pulsa(paginas::VK_ENTER)},
      {"written",
       [&] {
         CPerfil* p = g_pPerfiles ? g_pPerfiles->GetPerfil(iPerfil) : nullptr;
         const TPartidaGuardada* s = p ? p->GetPartida(1) : nullptr;
         if (!s || s->sNombre != "Uno" || !g_pMundo) return false;
         // The menu holds the world still: this is the world the slot holds.
         guion.uSumaGrabada = SumaMundo(*g_pMundo);
         return true;
       },
       Pulsa(paginas::VK_ESC)},
      {"back on save", En("PaginaInGame"), Pulsa(paginas::VK_ARRIBA)},
      {"load page", [] { return true; }, Pulsa(paginas::VK_ENTER)},
      {"slot 1 again", En("PaginaCargarPartida"), Pulsa(paginas::VK_ABAJO)},
      {"loaded",
       [] { return true; },
       [&](platform::Window& w) {
         guion.bEsperaCarga = true;
         Tecla(w, paginas::VK_ENTER);
       }},
      {"the loaded game runs", [&] { return EnJuego() && !guion.bEsperaCarga; }, Pulsa(paginas::VK_ESC)},
      {"from load", En("PaginaInGame"), Pulsa(paginas::VK_ARRIBA)},
      {"restart", [] { return true; }, Pulsa(paginas::VK_ARRIBA)},
      {"quick save", [] { return true; }, Pulsa(paginas::VK_ARRIBA)},
      {"quick load", [] { return true; }, Pulsa(paginas::VK_ARRIBA)},
      {"exit", [] { return true; }, Pulsa(paginas::VK_ENTER)},
      {"the main menu again", En("PaginaMenuPrincipal"), [](platform::Window&) {}},
  };
  CJuego::s_pfnArranquePrueba = ArranqueContado;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -PruebasMaltesk"), 0);
  ASSERT_EQ(guion.sFallo, "") << log.text.substr(log.text.size() > 6000 ? log.text.size() - 6000 : 0);
  ASSERT_EQ(guion.i, guion.pasos.size());
  ASSERT_FALSE(guion.arranques.empty());
  EXPECT_EQ(guion.arranques[0], "MUESTRA") << "the mission root ran the sample mission";

  // The pages entered, in order (the start shows the main menu, "-PruebasMaltesk" enters it again).
  std::vector<std::string> paginas;
  const std::string marca = "INF: Pagina de menu: ";
  for (size_t p = log.text.find(marca); p != std::string::npos; p = log.text.find(marca, p + 1))
    paginas.push_back(log.text.substr(p + marca.size(), log.text.find('\n', p) - p - marca.size()));
  const std::vector<std::string> esperadas = {
      "PaginaMenuPrincipal", "PaginaMenuPrincipal", "PaginaJugadores",     "PaginaMisiones",     "PaginaDificultad",
      "PaginaInGame",        "PaginaGrabarPartida", "PaginaInGame",       "PaginaCargarPartida",
      "PaginaInGame",        "PaginaMenuPrincipal"};
  EXPECT_EQ(paginas, esperadas);
  EXPECT_NE(log.text.find("MUESTRA"), std::string::npos);

  // The loaded world is the saved one.
  EXPECT_NE(guion.uSumaGrabada, 0u);
  EXPECT_EQ(guion.uSumaCargada, guion.uSumaGrabada) << "the world's checksum at the save and after the load";

  // The slot's file is a saved game of the sample mission, as veltatool reads it; the profile on
  // disk names the slot.
  char sz[64];
  std::snprintf(sz, sizeof sz, "P%04d%03d.SAV", iPerfil, 1);
  const fs::path sav = dir / "OUTPUT" / sz;
  ASSERT_TRUE(fs::exists(sav)) << sav;
  const std::string orden = std::string(VELTA_TOOL) + " save dump " + sav.string() + " > " + (dir / "dump.txt").string();
  EXPECT_EQ(std::system(orden.c_str()), 0);
  const std::string dump = Lee(dir / "dump.txt");
  EXPECT_NE(dump.find("mission \"MUESTRA\"\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("folder \"MUESTRA\"\n"), std::string::npos) << dump;
  const std::string perfiles = Lee(dir / "OUTPUT" / "PERFILES.DAT");
  const size_t p = perfiles.find(".ID " + std::to_string(iPerfil) + "\r\n");
  ASSERT_NE(p, std::string::npos) << perfiles;
  const size_t partidas = perfiles.find(".PARTIDAS", p);
  ASSERT_NE(partidas, std::string::npos) << perfiles;
  // Slot 0 is free, slot 1 is the one written.
  const size_t s0 = perfiles.find("[ .NAME ", partidas), s1 = perfiles.find("[ .NAME ", s0 + 1);
  ASSERT_NE(s1, std::string::npos) << perfiles;
  EXPECT_EQ(perfiles.substr(s0, 11), "[ .NAME \"\" ");
  EXPECT_EQ(perfiles.substr(s1, 14), "[ .NAME \"Uno\" ");
}

}  // namespace

}  // namespace VELTA_UNICO
