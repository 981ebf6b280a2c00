// The trace families over the running sample, as a developer uses them: `velta -Warp MUESTRA` with
// ESPECIAL on, on a copy of the sample without DATA.PCK, the world held so that frames compare.
// Hot keys switch on one trace of each family: SOLDADO1's volume and token show in PATIO with the
// compass over the yard, the frame rate and the panel of what lies under the mouse (the yard's
// ground at his feet);
// CASA's facades show their outlines and points, and ALEMAN_PUESTO's torch its lit area in
// CUARTEL. Each trace also draws the sample's units at their places on a 64 x 48 surface, checked
// pixel by pixel; and a rolling replay with every trace on keeps the world's checksums of the
// replay with none.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "GuionMuestra.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/Trazas.h"
#include "Desarrollo/TrazasFachadas.h"
#include "Desarrollo/TrazasGlobales.h"
#include "Desarrollo/TrazasNavegacion.h"
#include "Desarrollo/TrazasPercepcion.h"
#include "Desarrollo/TrazasUnidades.h"
#include "Desarrollo/TrazasVisor.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Support/ArnesEditor.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
namespace vk = platform::vk;
using namespace guion_muestra;

namespace {

constexpr int kAncho = 640, kAlto = 480;
constexpr int32_t kPatio = 0, kCasa = 1, kCuartel = 2;

bool FondoListo(int32_t iEscenario) {
  VentanaVisorMundo* v = Visor();
  return v && v->GetEscenario() == iEscenario && v->GetRender() && v->GetRender()->FondoListo();
}

// The viewer's pixel of a world point.
TPixelTraza PixelPantalla(const TVector3& p) {
  VentanaVisorMundo* v = Visor();
  const TPixelTraza q = TProyeccionTraza(*v).Pixel(p);
  return {q.x + v->GetRectDibujo().x, q.y + v->GetRectDibujo().y};
}

// What the traces drew: the pixels of the frame with traces that differ from the same frame
// without them (the scene's own pixels read 0, so that the crops hold only the traces).
Foto Trazado(const Foto& con, const Foto& sin) {
  Foto f(con.size(), 0);
  for (size_t i = 0; i < con.size() && i < sin.size(); ++i)
    if (con[i] != sin[i]) f[i] = con[i];
  return f;
}

// A crop of the frame (48 x 36 pixels) about a world point.
std::string Recorte(const Foto& f, const TVector3& p) {
  const TPixelTraza c = PixelPantalla(p);
  return test_support::FrameGrid(f, kAncho, kAlto, c.x - 24, c.y - 18, 48, 36);
}

std::string Golden(const std::string& nombre) {
  return (fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/trazas" / nombre).string();
}

// One trace drawn through the active viewer's camera at its zoom on a 64 x 48 surface centred on
// a world point, as rows of 4-digit pixels; only pixels the trace set are shown.
std::string RejillaTraza(int32_t iIndice, const TVector3& centro, uint32_t uFlags = 0) {
  VentanaVisorMundo* v = Visor();
  prueba::SuperficiePrueba sup{64, 48};
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  const GECamara* cam = v->GetProyeccion();
  const float z = v->GetZoom();
  const TPunto2F c = cam->MundoAPantalla(centro);
  const TPasoTraza paso(TProyeccionTraza(cam, TParametrosVista{c.x - 32 / z, c.y - 24 / z, z}), v->GetEscenario(),
                        uFlags);
  const bool bDibujada = DibujaTrazaUnidades(iIndice, ctx, paso) || DibujaTrazaVisor(iIndice, ctx, paso, centro) ||
                         DibujaTrazaPercepcion(iIndice, ctx, paso) || DibujaTrazaFachadas(iIndice, ctx, paso) ||
                         DibujaTrazaNavegacion(iIndice, ctx, paso);
  EXPECT_TRUE(bDibujada) << iIndice;
  Foto f(64 * 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) f[size_t(y * 64 + x)] = sup.at(x, y);
  return test_support::FrameGrid(f, 64, 48, 0, 0, 64, 48);
}

std::string ListaTrazas() {
  std::ostringstream s;
  s << "visor:";
  if (VentanaVisorMundo* v = Visor())
    for (const TTrazaVisor& t : v->CopiaTrazas()) s << ' ' << t.iId;
  s << "\nglobales:";
  if (g_pJuego) g_pJuego->GetOpciones().Recorre([&](const TOpcionDesarrollo& o) { s << ' ' << o.iOpcion; });
  s << '\n';
  return s.str();
}

// The torch of the German at his post: the light of his token (made by his script's first tick).
const FocoLogico* Antorcha() {
  const FocoLogico* r = nullptr;
  if (g_pMundo)
    CadaElemento(g_pMundo->m_lFocos, [&](FocoLogico* f) {
      if (f && std::string(f->m_szNombre) == "ALEMAN_PUESTO") r = f;
    });
  return r;
}

class TrazasMuestra : public CasoMuestra {
 protected:
  TrazasMuestra() : CasoMuestra("8000") {}
  // Without DATA.PCK; no trace option flag left over from another case.
  void SetUp() override {
    CasoMuestra::SetUp();
    fs::remove(dir / "DATA.PCK");
    ReiniciaFlagsTrazas();
  }
  void TearDown() override {
    CasoMuestra::TearDown();
    ReiniciaFlagsTrazas();
  }
};

const TVector3 kSoldado{60, 80, 0}, kJeep{260, 60, 0}, kFachada1{69, 58, 0}, kFachada2{48, 100, 0},
    kAntorcha{100, 170, 0}, kColgador{260, 100, 0}, kCentinela{120, 100, 0};

}  // namespace

TEST_F(TrazasMuestra, OneTraceOfEachFamilyShowsOverTheSamplesScenarios) {
  std::string lista, panel;
  std::map<std::string, std::string> rejillas, recortes;
  int32_t iAlto = 0;
  Foto conTrazas;
  TVector3 centro{0, 0, 0};
  // The frame with traces against the same frame once they are off, cropped about the points.
  auto recorta = [&](std::initializer_list<std::pair<const char*, TVector3>> puntos) {
    const Foto f = Trazado(conTrazas, LeeFoto());
    for (const auto& [nombre, p] : puntos) recortes[nombre] = Recorte(f, p);
    return f;
  };
  Ejecuta({
      {"the yard", [] { return FondoListo(kPatio); },
       [] {
         Pulsa({vk::SHIFT}, vk::F1 + 7);       // SHIFT+F8: units by trace kind
         Pulsa({vk::SHIFT}, '0');              // SHIFT+0: tokens
         Pulsa({vk::MENU}, 'C');               // ALT+C: cables and the compass
         Pulsa({vk::CONTROL}, vk::OEM_MINUS);  // CTRL+-: frame rate
         Pulsa({}, vk::F1 + 7);                // F8: the cursor pick panel
       }},
      {"the mouse at SOLDADO1's feet", [] { return Visor()->CopiaTrazas().size() == 4; },
       [] {
         const TPixelTraza p = PixelPantalla({kSoldado.x, kSoldado.y, kSoldado.z + 8});
         platform::inject::motion(*VentanaJuego(), p.x, p.y);
       }},
      {"the pick under the mouse", [] { return GetPickCursorTrazas().pSector != nullptr; }, nullptr},
      {"the yard's traces drawn", [] { return true; },
       [&] {
         conTrazas = LeeFoto();
         lista = ListaTrazas();
         Visor()->GetPosCentro(centro, true, nullptr);
         panel = TextoPanelCursor(GetPickCursorTrazas());
         // (The colliding and occluding lists and the selection zones take the units at the first
         // tick, which the held world has not run: the replay below draws them.)
         for (int32_t i : std::initializer_list<int32_t>{TRAZA_LISTA_BICHOS, TRAZA_SELECCIONABLES, TRAZA_VISIBLES,
                                                         TRAZA_TOKEN_BICHOS})
           rejillas["soldado_" + std::to_string(i) + ".txt"] = RejillaTraza(i, kSoldado);
         for (int32_t i : std::initializer_list<int32_t>{TRAZA_LISTA_BICHOS, TRAZA_AVISO_ATROPELLO})
           rejillas["jeep_" + std::to_string(i) + ".txt"] = RejillaTraza(i, kJeep);
         rejillas["coordenadas_patio.txt"] = RejillaTraza(TRAZA_COORDENADAS, kSoldado);
         rejillas["colgador_9.txt"] = RejillaTraza(TRAZA_LISTA_BICHOS, kColgador);
         rejillas["cable_37.txt"] = RejillaTraza(TRAZA_CABLES, kColgador);
         rejillas["hash_bichos_23.txt"] = RejillaTraza(TRAZA_HASH_BICHOS, kSoldado);
         rejillas["hash_grid_28.txt"] = RejillaTraza(TRAZA_HASH_GRID, kSoldado);
         Pulsa({vk::SHIFT}, vk::F1 + 7);
         Pulsa({vk::SHIFT}, '0');
         Pulsa({vk::MENU}, 'C');
         Pulsa({vk::CONTROL}, vk::OEM_MINUS);
         Pulsa({}, vk::F1 + 7);
       }},
      {"the yard without traces", [] { return Visor()->CopiaTrazas().empty(); },
       [&] {
         // SOLDADO1's volume and token, the compass at the viewer's centre, the panel (its first
         // lines), the frame rate's label and the version line.
         const Foto patio = recorta({{"frame_soldado.txt", kSoldado}, {"frame_brujula.txt", centro}});
         recortes["frame_panel.txt"] = test_support::FrameGrid(patio, kAncho, kAlto, 10, 5, 200, 48);
         int32_t w = 0;
         TamPantallaTrazas(w, iAlto);
         recortes["frame_fps.txt"] = test_support::FrameGrid(patio, kAncho, kAlto, 10, iAlto - 35, 40, 31);
         Visor()->VeAEscenario(kCasa);
       }},
      {"the house", [] { return FondoListo(kCasa); },
       [] {
         Visor()->Centra(kFachada1);
         Pulsa({vk::SHIFT}, 'F');  // SHIFT+F: facades
       }},
      {"the facades drawn", [] { return Visor()->CopiaTrazas().size() == 1 && FondoListo(kCasa); },
       [&] {
         conTrazas = LeeFoto();
         rejillas["fachada_1.txt"] = RejillaTraza(TRAZA_FACHADAS, kFachada1);
         rejillas["fachada_2.txt"] = RejillaTraza(TRAZA_FACHADAS, kFachada2);
         rejillas["centinela_15.txt"] = RejillaTraza(TRAZA_VISTAS, kCentinela);
         Pulsa({vk::SHIFT}, 'F');
       }},
      {"the house without traces", [] { return Visor()->CopiaTrazas().empty(); },
       [&] {
         recorta({{"frame_fachada_1.txt", kFachada1}, {"frame_fachada_2.txt", kFachada2}});
         Visor()->VeAEscenario(kCuartel);
         // The German at his post lights his torch once his script runs.
         g_bMundoSuelto = true;
       }},
      {"the barracks with the torch lit", [] { return FondoListo(kCuartel) && Antorcha() != nullptr; },
       [] {
         g_bMundoSuelto = false;
         Visor()->Centra(kAntorcha);
         Pulsa({vk::CONTROL, vk::SHIFT}, 'F');  // CTRL+SHIFT+F: lights
       }},
      {"the light drawn", [] { return Visor()->CopiaTrazas().size() == 1 && FondoListo(kCuartel); },
       [&] {
         conTrazas = LeeFoto();
         centro = Antorcha()->m_vPos;
         rejillas["foco_cuartel.txt"] = RejillaTraza(TRAZA_FOCOS, centro);
         Pulsa({vk::CONTROL, vk::SHIFT}, 'F');
       }},
      {"the barracks without traces", [] { return Visor()->CopiaTrazas().empty(); },
       [&] {
         recorta({{"frame_foco.txt", centro}});
       }},
  });
  test_support::ExpectGolden(lista, Golden("lista_trazas.txt"));
  // The yard's ground under the soldier's feet: no interface cursor takes a unit before one is
  // selected.
  test_support::ExpectGolden(panel, Golden("panel_cursor.txt"));
  EXPECT_EQ(iAlto, kAlto);
  for (const auto& [nombre, recorte] : recortes) {
    SCOPED_TRACE(nombre);
    test_support::ExpectGolden(recorte, Golden(nombre));
  }
  for (const auto& [nombre, rejilla] : rejillas) {
    SCOPED_TRACE(nombre);
    EXPECT_NE(rejilla.find_first_not_of("0 \n"), std::string::npos) << "the trace drew something";
    test_support::ExpectGolden(rejilla, Golden(nombre));
  }
}

// What the replay records: the world's checksum after each tick, and whether the traces are on.
struct TReplay {
  bool bTodas = false, bPuestas = false;
  uint32_t uUltimoTick = 0;
  std::map<uint32_t, uint64_t> sumas;
};
TReplay g_Replay;

void TrasFrameReplay(int32_t) {
  if (!g_pJuego || !g_pMundo) return;
  TReplay& r = g_Replay;
  if (r.bTodas && !r.bPuestas && Visor()) {
    for (int32_t i = 0; i < NUM_TRAZAS_MUNDO; ++i) Visor()->AnadeTraza(i, 0);
    for (int32_t i = 0; i < NUM_TRAZAS_GLOBALES; ++i) g_pJuego->AnadeOpcion(i, 0);
    // Every option bit too, so that each trace takes its fullest path.
    for (uint32_t& u : g_aFlagsTrazasMundo) u = ~0u;
    r.bPuestas = true;
  }
  const uint32_t t = g_pJuego->GetTicks();
  if (t != r.uUltimoTick) r.sumas[t] = SumaMundo(*g_pMundo);
  r.uUltimoTick = t;
}

// The same demo replayed with no trace and then with every world and global trace on (every
// option bit set): the world's checksum after each tick is the same.
TEST_F(TrazasMuestra, AReplayWithEveryTraceOnKeepsTheWorldsChecksums) {
  std::ofstream(dir / "OUTPUT" / "MUESTRA.ROL", std::ios::binary)
      << "MUESTRA\r\nMUESTRA\r\n640 480\r\n0 0 0 0 0\r\n0 0\r\nSTKB 0\r\nWAIT 4 0\r\nWAIT 12 16\r\n"
         "WAIT 12 144\r\nWAIT 8 512\r\nWAIT 6 0\r\n";
  setenv("VELTA_QUIT_AFTER_FRAMES", "90", 1);
  std::map<uint32_t, uint64_t> sumas[2];
  for (int i = 0; i < 2; ++i) {
    g_Replay = TReplay{};
    g_Replay.bTodas = i == 1;
    ReiniciaFlagsTrazas();
    ReiniciaAleatorioEfectos();
    g_pfnTrasFrame = TrasFrameReplay;
    EXPECT_EQ(WinMain("-NOCONSOLE -Rolling MUESTRA.ROL"), 0);
    g_pfnTrasFrame = nullptr;
    sumas[i] = g_Replay.sumas;
    if (i == 1) EXPECT_TRUE(g_Replay.bPuestas) << "the traces were switched on";
  }
  ReiniciaFlagsTrazas();
  size_t nComunes = 0;
  for (const auto& [t, suma] : sumas[1]) {
    const auto it = sumas[0].find(t);
    if (it == sumas[0].end()) continue;
    ++nComunes;
    EXPECT_EQ(suma, it->second) << "tick " << t;
  }
  EXPECT_GT(nComunes, 20u) << "ticks compared";
}

}  // namespace VELTA_UNICO
