// The developer tools over the running sample, as a developer uses them: `velta -Warp MUESTRA`
// with ESPECIAL on, on a copy of the sample without DATA.PCK (which would shadow what is written),
// the world held so that frames compare. Hot keys toggle the first viewer's traces; the sector
// outlines show over the yard; ALT+V's dialog moves a variable and "Save" writes DATA\VAR.DAT;
// ALT+A shows the scenarios' thumbnails and a click on CASA's moves the viewer there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "Base/SistemaWnd.h"
#include "GuionMuestra.h"
#include "Desarrollo/DlgDeveloper.h"
#include "Desarrollo/TrazasSectores.h"
#include "Desarrollo/DlgVariables.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/AtajoEscenarios/AtajoEscenarios.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Support/ArnesEditor.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
namespace dlg = test_support::dialogs;
namespace vk = platform::vk;
using namespace guion_muestra;

namespace {

constexpr int kAncho = 640, kAlto = 480;
using Trazas = std::vector<TTrazaVisor>;

Trazas TrazasVisor() {
  VentanaVisorMundo* v = Visor();
  return v ? v->CopiaTrazas() : Trazas{};
}

CAtajoEscenarios* Atajo() { return g_pJuego ? dynamic_cast<CAtajoEscenarios*>(g_pJuego->GetAtajoEscenarios()) : nullptr; }

class DesarrolloMuestra : public CasoMuestra {
 protected:
  // Without DATA.PCK, which would shadow what the tools write.
  void SetUp() override {
    CasoMuestra::SetUp();
    std::filesystem::remove(dir / "DATA.PCK");
  }

  test_support::ScriptedBoxes cajas;
};

}  // namespace

TEST_F(DesarrolloMuestra, HotKeysTracesVariablesAndTheShortcutWindowOverTheYard) {
  Trazas trazas3, trazas1, cargadas;
  Foto sinTraza, conTraza, conAtajo;
  std::string varDat;
  int32_t iEscenarioFinal = -1;
  bool bAtajoCerrado = false;
  uint16_t uColorPatio = 0, uColorCasa = 0;
  Ejecuta({
      {"the yard", YardaLista, [&] { sinTraza = LeeFoto(); }},
      {"sector traces 0 and 2, then ALT+C's two rows", [] { return true; },
       [] {
         Pulsa({vk::SHIFT}, vk::F1 + 6);    // SHIFT+F7: trace 0
         Pulsa({vk::CONTROL}, vk::F1 + 6);  // CTRL+F7: trace 2
         Pulsa({vk::MENU}, 'C');            // ALT+C: traces 37 and 34
       }},
      {"four traces", [] { return TrazasVisor().size() == 4; },
       [&] {
         trazas3 = TrazasVisor();
         Pulsa({vk::MENU}, 'C');
         Pulsa({vk::CONTROL}, vk::F1 + 6);
       }},
      {"only the outlines", [] { return TrazasVisor().size() == 1; }, [&] { trazas1 = TrazasVisor(); }},
      {"the outlines drawn", [] { return true; },
       [&] {
         conTraza = LeeFoto();
         Pulsa({vk::MENU}, 'V');
       }},
      {"the variables dialog",
       [] { return g_pSistemaWnd && g_pSistemaWnd->FindVentana(CDlgVariables::TOKEN) != nullptr; },
       [&] {
         auto* d = dynamic_cast<CDlgVariables*>(g_pSistemaWnd->FindVentana(CDlgVariables::TOKEN));
         const uintptr_t h = d->GetHandle();
         dlg::Scroll(h, int32_t(d->GetFilas()[0].uIdControl), 275);
         dlg::Scroll(h, int32_t(d->GetFilas()[1].uIdControl), 7);
         dlg::Check(h, int32_t(d->GetFilas()[2].uIdControl), 1);
         dlg::Press(h, int32_t(d->GetIdGrabar()));
         varDat = test_support::ReadText(fs::path("DATA") / "VAR.DAT");
         dlg::Close(h);
       }},
      {"the dialog closed, the game's window as it was",
       [] { return !g_pSistemaWnd->FindVentana(CDlgVariables::TOKEN) && !LeeFoto().empty(); },
       [] { Pulsa({vk::MENU}, 'A'); }},
      {"the shortcut window", [] { return Atajo() && Atajo()->Mostrada(); },
       [&] {
         conAtajo = LeeFoto();
         const CAtajoEscenarios& a = *Atajo();
         uColorPatio = a.GetEscenario(0)->Icono.aPaleta[a.GetEscenario(0)->Icono.pixeles[size_t(60) * 256 + 60]];
         uColorCasa = a.GetEscenario(1)->Icono.aPaleta[a.GetEscenario(1)->Icono.pixeles[size_t(60) * 256 + 60]];
         test_support::ClickGameView(*VentanaJuego(), a.m_iAnchoCelda + 30, 30);  // CASA's thumbnail
       }},
      {"in CASA", [] { return Visor() && Visor()->GetEscenario() == 1; },
       [&] {
         iEscenarioFinal = Visor()->GetEscenario();
         bAtajoCerrado = Atajo() && !Atajo()->Mostrada();
       }},
  });
  EXPECT_EQ(trazas3, (Trazas{{0, 0}, {2, 0}, {37, 0}, {34, 0}})) << "ALT+C fires rows 84 and 89, in that order";
  EXPECT_EQ(trazas1, (Trazas{{0, 0}})) << "toggled twice, a trace goes";

  ASSERT_EQ(sinTraza.size(), conTraza.size());
  ASSERT_FALSE(conTraza.empty());
  EXPECT_NE(sinTraza, conTraza) << "the outlines show over the yard";
  test_support::ExpectGolden(test_support::FrameGrid(conTraza, kAncho, kAlto, 180, 90, 48, 36),
                             fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/desarrollo/sectores_patio.txt");

  const std::string raya = "#" + std::string(93, '-') + "\r\n";
  EXPECT_EQ(varDat.substr(0, raya.size()), raya) << varDat;
  char l[4][160];
  std::snprintf(l[0], sizeof l[0], "%-11s%-46s%12.2f%12.2f%12.2f\r\n", "float", "VELOCIDAD_PRUEBA", 2.75, 0.0, 4.0);
  std::snprintf(l[1], sizeof l[1], "%-11s%-46s%12d%12d%12d\r\n", "int", "VIDAS_PRUEBA", 7, 0, 9);
  std::snprintf(l[2], sizeof l[2], "%-11s%-46s%12s\r\n", "bool", "TRAZA_PRUEBA", "true");
  std::snprintf(l[3], sizeof l[3], "%-11s%-54s%s\r\n", "cadena", "TEXTO_PRUEBA", "hola mundo");
  EXPECT_EQ(varDat, raya + "# Tipos: int float bool cadena \r\n" + raya +
                        "# TIPO     NOMBRE                                               VALOR         MIN         MAX\r\n" +
                        raya + l[0] + l[1] + l[2] + l[3])
      << "the sample's variables as the dialog left them";

  ASSERT_FALSE(conAtajo.empty());
  EXPECT_NE(uColorPatio, uColorCasa) << "each scenario has its own thumbnail";
  // The thumbnails at zoom-out 2: PATIO's cell first, CASA's beside it, drawn as the icons hold them.
  EXPECT_EQ(conAtajo[size_t(30) * kAncho + 30], uColorPatio);
  EXPECT_EQ(conAtajo[size_t(30) * kAncho + 152 + 30], uColorCasa);
  EXPECT_EQ(iEscenarioFinal, 1);
  EXPECT_TRUE(bAtajoCerrado) << "the click closes the window";
}

// The developer panel beside the game: a box follows its trace's hot key within one frame; ticking
// it then lists the trace a second time, and clearing it removes both entries.
TEST_F(DesarrolloMuestra, ThePanelsBoxFollowsTheHotKeyInOneFrame) {
  constexpr int32_t kCajaZonasSeleccion = 1024, kTraza = 7;
  auto panel = [] {
    return g_pSistemaWnd ? dynamic_cast<CDlgDeveloper*>(g_pSistemaWnd->FindVentana(CDlgDeveloper::TOKEN)) : nullptr;
  };
  auto cuenta = [] {
    int n = 0;
    for (const TTrazaVisor& t : TrazasVisor()) n += t.iId == kTraza;
    return n;
  };
  bool bAntes = true, bDespues = false;
  int nMarcada = 0, nLimpia = -1, iFramesListada = 0;
  Ejecuta({
      {"the yard", YardaLista, [] { Pulsa({vk::CONTROL}, 'T'); }},
      {"the panel", [&] { return panel() != nullptr; },
       [&] {
         bAntes = panel()->IsChecked(kCajaZonasSeleccion);
         g_pSistemaWnd->QuitaFoco();  // back to the game's window, as a click on it does
         Pulsa({vk::SHIFT}, vk::F1 + 8);  // SHIFT+F9: trace 7
       }},
      // Seen on the frame after the one that listed the trace.
      {"one frame later",
       [&] {
         if (cuenta() != 1 || iFramesListada++ < 1) return false;
         bDespues = panel()->IsChecked(kCajaZonasSeleccion);
         return true;
       },
       [&] {
         dlg::Check(panel()->GetHandle(), kCajaZonasSeleccion, 1);
         nMarcada = cuenta();
         dlg::Check(panel()->GetHandle(), kCajaZonasSeleccion, 0);
         nLimpia = cuenta();
       }},
  });
  EXPECT_FALSE(bAntes);
  EXPECT_TRUE(bDespues) << "checked by the next frame's refresh";
  EXPECT_EQ(nMarcada, 2) << "a box ticked over a listed trace adds a second entry";
  EXPECT_EQ(nLimpia, 0) << "clearing it removes both";
}

// The selectable Germans no player commands.
std::vector<const IBicho*> AlemanesSeleccionables() {
  std::vector<const IBicho*> r;
  if (g_pMundo)
    for (auto* e = g_pMundo->m_lBichosSele.m_Lista.Primero(); e; e = g_pMundo->m_lBichosSele.m_Lista.Siguiente(e)) {
      const IBicho* b = e->m_Elemento;
      if (b && b->m_eBando == ALEMAN && !(b->m_uFlagsCursor & FL_CUR_MANEJABLE)) r.push_back(b);
    }
  return r;
}

int Vivos(const std::vector<const IBicho*>& bichos) {
  return int(std::count_if(bichos.begin(), bichos.end(), [](const IBicho* b) { return !(b->m_uFlagsBicho & FL_BICHO_MUERTO); }));
}

CSupraInterfaz* Interfaz() { return g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr; }

// The interface's developer keys over the yard: CTRL+P outlines the terminal's controls, SHIFT+T
// hides the terminal, ALT+SHIFT+A kills the Germans, ALT+U takes the viewer back to the scenario
// it showed before.
TEST_F(DesarrolloMuestra, TheInterfacesKeysTheKillAllKeyAndTheLastScenarioKey) {
  Foto antes, conContornos, sinTerminal;
  bool bContornos = false, bTerminalOculto = false;
  std::vector<const IBicho*> alemanes;
  int nVivosAntes = -1, nVisiblesDespues = -1;
  int32_t iTrasSiguiente = -1, iTrasUltimo = -1;
  Ejecuta({
      {"the yard", YardaLista,
       [&] {
         antes = LeeFoto();
         alemanes = AlemanesSeleccionables();
         nVivosAntes = Vivos(alemanes);
         Pulsa({vk::CONTROL}, 'P');
       }},
      {"the outlines", [] { return Interfaz() && Interfaz()->GetContornos(); },
       [&] {
         bContornos = true;
         conContornos = LeeFoto();
         Pulsa({vk::CONTROL}, 'P');
         Pulsa({vk::SHIFT}, 'T');
       }},
      {"the terminal hidden", [] { return !Interfaz()->GetContornos() && !Interfaz()->GetDibujaTerminal(); },
       [&] {
         bTerminalOculto = true;
         sinTerminal = LeeFoto();
         Pulsa({vk::SHIFT}, 'T');
         Pulsa({vk::MENU, vk::SHIFT}, 'A');
       }},
      {"the Germans dead", [&] { return Vivos(alemanes) == 0; },
       [&] {
         nVisiblesDespues = int(std::count_if(alemanes.begin(), alemanes.end(), [](const IBicho* b) {
           return (b->m_uFlagsListas & FL_LISTA_SELE) != 0;
         }));
         Pulsa({}, vk::NEXT);
       }},
      {"the next scenario", [] { return Visor() && Visor()->GetEscenario() != 0; },
       [&] {
         iTrasSiguiente = Visor()->GetEscenario();
         Pulsa({vk::MENU}, 'U');
       }},
      {"back in the yard", [] { return Visor() && Visor()->GetEscenario() == 0; },
       [&] { iTrasUltimo = Visor()->GetEscenario(); }},
  });
  EXPECT_TRUE(bContornos);
  EXPECT_TRUE(bTerminalOculto);
  ASSERT_FALSE(antes.empty());
  EXPECT_NE(conContornos, antes) << "the outlines show over the terminal";
  EXPECT_NE(sinTerminal, antes) << "the terminal is not drawn";
  EXPECT_GT(alemanes.size(), 0u);
  EXPECT_EQ(nVivosAntes, int(alemanes.size()));
  EXPECT_EQ(nVisiblesDespues, 0) << "leaving the selectable list";
  EXPECT_EQ(iTrasSiguiente, 1);
  EXPECT_EQ(iTrasUltimo, 0);
}

// A world point well inside the active viewer's picture.
bool EnVista(const TVector3& p) {
  TRect r;
  Visor()->GetRectRecorte(r);
  const TPunto2F s = Visor()->GetRender()->MundoAVisor(p);
  return s.x > 32 && s.x < float(r.ancho - 32) && s.y > 24 && s.y < float(r.alto - 24);
}

// Centring in the barracks, a 3D scenario, follows the point asked for: the view is held inside
// the extent of what the scenario draws, not pinned at its corner.
TEST_F(DesarrolloMuestra, CentringInTheBarracksBringsEachPointIntoView) {
  constexpr int32_t kCuartel = 2;
  const TVector3 kPuesto{100, 170, 0}, kSala{10100, 150, 20};
  TRect limite;
  bool bPuesto = false, bSala = false;
  TParametrosVista enPuesto{}, enSala{};
  auto listo = [] {
    VentanaVisorMundo* v = Visor();
    return v && v->GetEscenario() == kCuartel && v->GetRender() && v->GetRender()->FondoListo();
  };
  Ejecuta({
      {"the yard", YardaLista, [] { Visor()->VeAEscenario(kCuartel); }},
      {"the barracks", listo, [&] { Visor()->Centra(kPuesto); }},
      {"at the post", listo,
       [&] {
         bPuesto = EnVista(kPuesto);
         enPuesto = Visor()->GetRender()->GetParametrosVista();
         limite = Visor()->GetRender()->GetRectLimite();
         Visor()->Centra(kSala);
       }},
      {"in the far room", listo,
       [&] {
         bSala = EnVista(kSala);
         enSala = Visor()->GetRender()->GetParametrosVista();
       }},
  });
  EXPECT_GT(limite.ancho, 0);
  EXPECT_GT(limite.alto, 0);
  EXPECT_TRUE(bPuesto);
  EXPECT_TRUE(bSala);
  EXPECT_GT(enSala.x - enPuesto.x, 1000.0f) << "the view moved across the barracks";
}

// The sector traces' cache over the yard: built once for the mission; a sector whose floor is set
// marks its record and its neighbours' (only those), which the next trace of the scenario
// computes again with the new height.
TEST_F(DesarrolloMuestra, AHeightChangeRecomputesOnlyThatSectorAndItsNeighbours) {
  std::vector<const CSector*> marcados, esperados;
  size_t nRegistros = 0;
  bool bLimpioAntes = false, bLimpioDespues = false;
  float fAlturaRegistro = 0, fNueva = 0;
  CSector* pSector = nullptr;
  auto cache = [] { return GetCacheTrazas(0); };
  auto registros = [&](const std::function<void(const TDatosTrazaSector&)>& fn) {
    for (const auto* g : {&cache()->grupo1, &cache()->grupo2})
      for (const TDatosTrazaSector& d : *g) fn(d);
  };
  Ejecuta({
      {"the yard", YardaLista, [] { Pulsa({vk::SHIFT}, vk::F1 + 6); }},
      {"the cache", [&] { return cache() != nullptr && !cache()->grupo1.empty(); },
       [&] {
         bLimpioAntes = true;
         registros([&](const TDatosTrazaSector& d) {
           ++nRegistros;
           bLimpioAntes = bLimpioAntes && !d.bCambiado;
         });
         pSector = cache()->grupo1.front().pSector;
         esperados.push_back(pSector);
         for (uint32_t i = 0; i < pSector->m_nLados; ++i)
           if (CSector* v = pSector->m_pLados[i].m_pVecino) esperados.push_back(v);
         fNueva = pSector->GetAltura(0, 0) + 5.0f;
         pSector->SetAlturaPlana(fNueva);
         registros([&](const TDatosTrazaSector& d) {
           if (d.bCambiado) marcados.push_back(d.pSector);
         });
       }},
      {"drawn again", [] { return true; },
       [&] {
         bLimpioDespues = true;
         registros([&](const TDatosTrazaSector& d) { bLimpioDespues = bLimpioDespues && !d.bCambiado; });
         fAlturaRegistro = cache()->grupo1.front().anillos.front().p0.z;
       }},
  });
  EXPECT_GT(nRegistros, 0u);
  EXPECT_TRUE(bLimpioAntes);
  std::sort(marcados.begin(), marcados.end());
  std::sort(esperados.begin(), esperados.end());
  esperados.erase(std::unique(esperados.begin(), esperados.end()), esperados.end());
  EXPECT_EQ(marcados, esperados) << "the sector and its neighbours, nothing else";
  EXPECT_TRUE(bLimpioDespues) << "the next trace computed them again";
  EXPECT_FLOAT_EQ(fAlturaRegistro, fNueva);
}

}  // namespace VELTA_UNICO
