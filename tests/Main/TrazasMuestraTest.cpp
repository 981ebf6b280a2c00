// The trace families over the running sample, as a developer uses them: `velta -Warp MUESTRA` with
// ESPECIAL on, on a copy of the sample without DATA.PCK, the world held so that frames compare.
// Hot keys switch on one trace of each family: SOLDADO1's volume and token show in PATIO with the
// compass over the yard, the frame rate and the panel of what lies under the mouse (the yard's
// ground at his feet);
// CASA's facades show their outlines and points, and ALEMAN_PUESTO's torch its lit area in
// CUARTEL. Each trace also draws the sample's units at their places on a 64 x 48 surface, checked
// pixel by pixel; and a rolling replay with every trace on keeps the world's checksums of the
// replay with none. The walkers' collision circles, the view-cone display's pieces while COMANDO
// keeps watch, the slow sounds' table and COMANDO's line of sight with the viewer's file name are
// read from the presented frame.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "Base/MatematicaDet.h"
#include "Base/SistemaWnd.h"
#include "Desarrollo/DlgDeveloper.h"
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
#include "EngineSonido/SEEstadisticasStatic.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SEGestorStatic.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Percepcion/AreaVista.h"
#include "Juego/Percepcion/IndicadorVista.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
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
namespace dlg = test_support::dialogs;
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
// a world point, with the projection that drew it.
struct TFotoTraza {
  Foto px;
  TProyeccionTraza proy{nullptr, TParametrosVista{0, 0, 1}};
  uint16_t at(const TPixelTraza& p) const {
    return p.x >= 0 && p.y >= 0 && p.x < 64 && p.y < 48 ? px[size_t(p.y * 64 + p.x)] : 0;
  }
  int Cuenta(uint16_t c) const { return int(std::count(px.begin(), px.end(), c)); }
};
TFotoTraza FotoTraza(int32_t iIndice, const TVector3& centro, uint32_t uFlags = 0) {
  VentanaVisorMundo* v = Visor();
  prueba::SuperficiePrueba sup{64, 48};
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  const GECamara* cam = v->GetProyeccion();
  const float z = v->GetZoom();
  const TPunto2F c = cam->MundoAPantalla(centro);
  TFotoTraza f{{}, TProyeccionTraza(cam, TParametrosVista{c.x - 32 / z, c.y - 24 / z, z})};
  const TPasoTraza paso(f.proy, v->GetEscenario(), uFlags);
  const bool bDibujada = DibujaTrazaUnidades(iIndice, ctx, paso) || DibujaTrazaVisor(iIndice, ctx, paso, centro) ||
                         DibujaTrazaPercepcion(iIndice, ctx, paso) || DibujaTrazaFachadas(iIndice, ctx, paso) ||
                         DibujaTrazaNavegacion(iIndice, ctx, paso);
  EXPECT_TRUE(bDibujada) << iIndice;
  f.px.resize(64 * 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) f.px[size_t(y * 64 + x)] = sup.at(x, y);
  return f;
}

// The same as rows of 4-digit pixels; only pixels the trace set are shown.
std::string RejillaTraza(int32_t iIndice, const TVector3& centro, uint32_t uFlags = 0) {
  return test_support::FrameGrid(FotoTraza(iIndice, centro, uFlags).px, 64, 48, 0, 0, 64, 48);
}

// A text as the traces print it at a viewer pixel, drawn apart: how many of its pixels the frame
// lacks (0 when the frame shows it whole), or -1 when it draws nothing.
int FaltaTexto(const Foto& f, int32_t x, int32_t y, uint16_t uColor, const std::string& texto) {
  prueba::SuperficiePrueba sup{kAncho, kAlto};
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  const TRect& r = Visor()->GetRectDibujo();
  GEContextoGrafico::Printf(&ctx, r.x + x, r.y + y, uColor, 0, "%s", texto.c_str());
  int nDibujados = 0, nFaltan = 0;
  for (int py = 0; py < kAlto; ++py)
    for (int px = 0; px < kAncho; ++px) {
      const uint16_t c = sup.at(px, py);
      if (!c) continue;
      ++nDibujados;
      nFaltan += f[size_t(py * kAncho + px)] != c;
    }
  return nDibujados ? nFaltan : -1;
}

uint16_t Pixel565(int r, int g, int b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); }

int CuentaColor(const std::string& recorte, uint16_t c) {
  char sz[8];
  std::snprintf(sz, sizeof sz, "%04x", c);
  int n = 0;
  for (size_t p = recorte.find(sz); p != std::string::npos; p = recorte.find(sz, p + 1)) ++n;
  return n;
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

// ---- The traces of the walkers' circles, the view-cone pieces, the slow sounds and the sight ----

CBicho* Unidad(const char* szToken) {
  return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, false)) : nullptr;
}

CDlgDeveloper* Panel() {
  return g_pSistemaWnd ? dynamic_cast<CDlgDeveloper*>(g_pSistemaWnd->FindVentana(CDlgDeveloper::TOKEN)) : nullptr;
}

bool Listada(int32_t iTraza) {
  VentanaVisorMundo* v = Visor();
  if (!v) return false;
  for (const TTrazaVisor& t : v->CopiaTrazas())
    if (t.iId == iTraza) return true;
  return false;
}

// Gives a squad member an order as the player's interface does.
bool Ordena(const char* szToken, TVerbo eVerbo) {
  CBicho* b = Unidad(szToken);
  GestorOrdenesUsuario* o = g_pJuego ? g_pJuego->GetGestorOrdenesUsuario() : nullptr;
  TOrdenUsuario orden;
  orden.eVerbo = eVerbo;
  return b && o && o->DaOrden(b, &orden) == 0;
}

const TVector3 kComando{60, 30, 0}, kVisitante{134, 44, 0};

// The circle of a walker's motor, 20 segments about the point its distance ahead of him, with a
// cross at the centre: the centre and the vertices at 0, 90, 180 and 270 degrees are drawn.
int PuntosCirculo(const TFotoTraza& f, const CBicho& b, uint16_t uColor) {
  float d = 0, r = 0;
  if (!b.m_pMotor || !b.m_pMotor->GetCirculoColision(d, r)) return -1;
  const TVector2 h = det::heading_vector(b.m_aAngulo);
  const TVector3 c{b.m_Pos.vPos.x + d * h.x, b.m_Pos.vPos.y + d * h.y, b.m_Pos.vPos.z};
  int n = f.at(f.proy.Pixel(c)) == uColor;
  for (int k = 0; k < 20; k += 5) {
    const TVector2 u = det::heading_vector(uint32_t((uint64_t(k) << 32) / 20));
    n += f.at(f.proy.Pixel({c.x + r * u.x, c.y + r * u.y, c.z})) == uColor;
  }
  return n;
}

// Trace 41 from the developer panel's box: each walker's collision circle in (224, 192, 92), on
// his motor's avoidance disc. SOLDADO1 in the yard has one, the jeep none; in the house COMANDO
// and the visitor have theirs, the sentry (no motor) none; once COMANDO is down on the ground
// (crouched: his orders have no lying down) his circle takes that posture's disc.
TEST_F(TrazasMuestra, TheWalkersCollisionCirclesShowOnTheirMotorsDiscs) {
  constexpr int32_t kCaja = 1256, kTraza = TRAZA_CHOQUE_PEATONES;
  const uint16_t uCirculo = Pixel565(224, 192, 92);
  Foto conTrazas;
  std::map<std::string, std::string> recortes, rejillas;
  std::map<std::string, int> puntos;
  std::pair<float, float> antes{0, 0}, agachado{0, 0};
  auto disco = [](const char* szToken) {
    std::pair<float, float> p{0, 0};
    if (CBicho* b = Unidad(szToken); b && b->m_pMotor) b->m_pMotor->GetCirculoColision(p.first, p.second);
    return p;
  };
  // The box lists the trace; the panel then closes, not to cover the view, and the trace is
  // taken off the viewer's list by its hot-key path.
  auto caja = [] {
    const uintptr_t h = Panel()->GetHandle();
    dlg::Check(h, kCaja, 1);
    dlg::Close(h);
  };
  auto quita = [] { Visor()->ConmutaTraza(kTraza); };
  Ejecuta({
      {"the yard", [] { return FondoListo(kPatio); }, [] { Pulsa({vk::CONTROL}, 'T'); }},
      {"the panel", [] { return Panel() != nullptr; }, [&] { caja(); }},
      {"the yard's circles", [] { return Listada(kTraza) && FondoListo(kPatio); },
       [&] {
         conTrazas = LeeFoto();
         rejillas["soldado_41.txt"] = RejillaTraza(kTraza, kSoldado);
         puntos["soldado"] = PuntosCirculo(FotoTraza(kTraza, kSoldado), *Unidad("SOLDADO1"), uCirculo);
         puntos["jeep"] = FotoTraza(kTraza, kJeep).Cuenta(uCirculo);
         quita();
       }},
      {"the yard without them", [] { return !Listada(kTraza); },
       [&] {
         const Foto f = Trazado(conTrazas, LeeFoto());
         recortes["frame_soldado_41.txt"] = Recorte(f, kSoldado);
         recortes["frame_jeep_41.txt"] = Recorte(f, kJeep);
         Visor()->VeAEscenario(kCasa);
       }},
      {"the house", [] { return FondoListo(kCasa); },
       [&] {
         Visor()->Centra({90, 60, 0});
         Pulsa({vk::CONTROL}, 'T');
       }},
      {"the panel again", [] { return Panel() != nullptr && Panel()->EsVisible(); }, [&] { caja(); }},
      {"the house's circles", [] { return Listada(kTraza) && FondoListo(kCasa); },
       [&] {
         conTrazas = LeeFoto();
         rejillas["comando_41.txt"] = RejillaTraza(kTraza, kComando);
         puntos["comando"] = PuntosCirculo(FotoTraza(kTraza, kComando), *Unidad("COMANDO"), uCirculo);
         puntos["visitante"] = PuntosCirculo(FotoTraza(kTraza, kVisitante), *Unidad("VISITANTE"), uCirculo);
         puntos["centinela"] = FotoTraza(kTraza, kCentinela).Cuenta(uCirculo);
         antes = disco("COMANDO");
         quita();
       }},
      {"the house without them", [] { return !Listada(kTraza); },
       [&] {
         const Foto f = Trazado(conTrazas, LeeFoto());
         recortes["frame_comando_41.txt"] = Recorte(f, kComando);
         recortes["frame_centinela_41.txt"] = Recorte(f, kCentinela);
         EXPECT_TRUE(Ordena("COMANDO", V_AGACHATE));
         g_bMundoSuelto = true;
       }},
      {"COMANDO down on the ground",
       [] {
         const CBicho* b = Unidad("COMANDO");
         return b && b->m_eEstadoFisico == FST_AGACHADO;
       },
       [&] {
         g_bMundoSuelto = false;
         agachado = disco("COMANDO");
         const CBicho& b = *Unidad("COMANDO");
         rejillas["comando_41_agachado.txt"] = RejillaTraza(kTraza, b.m_Pos.vPos);
         puntos["agachado"] = PuntosCirculo(FotoTraza(kTraza, b.m_Pos.vPos), b, uCirculo);
       }},
  });
  EXPECT_EQ(puntos["soldado"], 5) << "SOLDADO1's centre and circle";
  EXPECT_EQ(puntos["jeep"], 0) << "the jeep's motor has no circle";
  EXPECT_EQ(puntos["comando"], 5);
  EXPECT_EQ(puntos["visitante"], 5);
  EXPECT_EQ(puntos["centinela"], 0) << "the sentry has no motor";
  EXPECT_EQ(puntos["agachado"], 5) << "the disc of his posture on the ground";
  EXPECT_EQ(antes, (std::pair(0.0f, 12.0f))) << "standing";
  EXPECT_NE(agachado, antes) << "down on the ground, another disc";
  EXPECT_GT(CuentaColor(recortes["frame_soldado_41.txt"], uCirculo), 20) << "presented";
  EXPECT_GT(CuentaColor(recortes["frame_comando_41.txt"], uCirculo), 20);
  EXPECT_EQ(CuentaColor(recortes["frame_jeep_41.txt"], uCirculo), 0);
  EXPECT_EQ(CuentaColor(recortes["frame_centinela_41.txt"], uCirculo), 0);
  for (const auto& [nombre, r] : recortes) {
    SCOPED_TRACE(nombre);
    test_support::ExpectGolden(r, Golden(nombre));
  }
  for (const auto& [nombre, r] : rejillas) {
    SCOPED_TRACE(nombre);
    test_support::ExpectGolden(r, Golden(nombre));
  }
}

// Trace 30 (CTRL+Q) while COMANDO keeps watch on the lawn: the view-cone display's pieces
// outlined in white and filled by kind, and its four counts; with the viewer in the yard the
// display is the house's and nothing is drawn.
TEST_F(TrazasMuestra, TheViewConePiecesShowWhileComandoKeepsWatch) {
  constexpr int32_t kTraza = TRAZA_QUESITOS_VISTA;
  Foto conTrazas;
  std::string recorte;
  struct Cuentas {
    int32_t nCachos = 0, nSombras = 0, nEscalones = 0, nProyecciones = 0;
  } cuentas;
  std::map<std::string, int> faltan;
  int nPatio = -1;
  auto area = []() -> const CAreaVista* {
    const auto* i = g_pMundo ? dynamic_cast<const CIndicadorVista*>(g_pMundo->m_pVistaMostrada) : nullptr;
    return i && i->GetBicho() == Unidad("COMANDO") ? &i->GetArea() : nullptr;
  };
  Ejecuta({
      {"the yard", [] { return FondoListo(kPatio); }, [] { Visor()->VeAEscenario(kCasa); }},
      {"the house", [] { return FondoListo(kCasa); },
       [] {
         Visor()->Centra(kComando);
         EXPECT_TRUE(Ordena("COMANDO", V_SET_AP_DEPIE));
         g_bMundoSuelto = true;
       }},
      {"COMANDO's watch computed",
       [&] {
         const CAreaVista* a = area();
         if (!a || !a->EstaCalculada()) return false;
         for (int32_t i = 0; i < a->GetPoligonos().Num(); ++i)
           if (a->GetPoligonos()[i].nVertices > 2) return true;
         return false;
       },
       [] {
         g_bMundoSuelto = false;
         Pulsa({vk::CONTROL}, 'Q');
       }},
      {"the pieces drawn", [] { return Listada(kTraza); },
       [&] {
         conTrazas = LeeFoto();
         const CAreaVista& a = *area();
         for (int32_t i = 0; i < a.GetPoligonos().Num(); ++i) cuentas.nCachos += a.GetPoligonos()[i].nVertices > 2;
         cuentas.nSombras = a.NumSombras(), cuentas.nEscalones = a.NumSombrasEscalon();
         cuentas.nProyecciones = a.GetVisitados().Num();
         const auto texto = [](const char* sz, int32_t n) { return std::string(sz) + " " + std::to_string(n); };
         faltan["Cachos"] = FaltaTexto(conTrazas, 200, 80, Pixel565(255, 0, 0), texto("Cachos", cuentas.nCachos));
         faltan["OclusoresSec"] =
             FaltaTexto(conTrazas, 200, 100, Pixel565(0, 255, 0), texto("OclusoresSec", cuentas.nSombras));
         faltan["OclusoresPared"] =
             FaltaTexto(conTrazas, 200, 120, Pixel565(0, 0, 255), texto("OclusoresPared", cuentas.nEscalones));
         faltan["Proyecciones"] =
             FaltaTexto(conTrazas, 200, 140, Pixel565(0, 255, 255), texto("Proyecciones", cuentas.nProyecciones));
         Pulsa({vk::CONTROL}, 'Q');
       }},
      {"the house without them", [] { return !Listada(kTraza); },
       [&] {
         recorte = Recorte(Trazado(conTrazas, LeeFoto()), kComando);
         Visor()->VeAEscenario(kPatio);
       }},
      {"the yard", [] { return FondoListo(kPatio); }, [] { Pulsa({vk::CONTROL}, 'Q'); }},
      {"the trace listed over the yard", [] { return Listada(kTraza) && FondoListo(kPatio); },
       [&] {
         conTrazas = LeeFoto();
         Pulsa({vk::CONTROL}, 'Q');
       }},
      {"the yard without it", [] { return !Listada(kTraza); },
       [&] {
         const Foto f = Trazado(conTrazas, LeeFoto());
         nPatio = int(std::count_if(f.begin(), f.end(), [](uint16_t c) { return c != 0; }));
       }},
  });
  EXPECT_GT(cuentas.nCachos, 0);
  EXPECT_GT(cuentas.nProyecciones, 0);
  for (const auto& [nombre, n] : faltan) EXPECT_EQ(n, 0) << nombre << " with its count";
  EXPECT_GT(CuentaColor(recorte, 0xFFFF), 5) << "the pieces' white outlines";
  test_support::ExpectGolden(recorte, Golden("frame_quesitos_30.txt"));
  EXPECT_EQ(nPatio, 0) << "the display is the house's";
}

// Trace 39 (CTRL+X): the static sounds' timing table, made on first use, draws its rows of the
// plays after it; CTRL+2 shows the second break-down's columns.
TEST_F(TrazasMuestra, TheSlowSoundsTableShowsThePlaysAndCtrl2ChangesItsColumns) {
  constexpr int32_t kTraza = TRAZA_SONIDOS_TARDONES;
  Foto modo0, modo1, sin;
  int iModo = -1, nRegistros = 0, nTocados = 0;
  bool bAntes = true;
  // What the table draws of itself, drawn apart at the viewer's corner: how many of its pixels
  // the frame lacks, right of the squad's face and above the bar (the interface is drawn over
  // the viewer).
  auto faltanTabla = [](const Foto& f) {
    prueba::SuperficiePrueba sup{kAncho, kAlto};
    sup.llena(0);
    GEContextoGrafico ctx;
    ctx.Init(&sup.s);
    g_pGestorStatic->Estadisticas()->Dibuja(&ctx);
    const TRect& r = Visor()->GetRectDibujo();
    int nFaltan = 0;
    for (int y = 0; y + r.y < 420; ++y)
      for (int x = 80; x + r.x < kAncho; ++x)
        if (const uint16_t c = sup.at(x, y)) nFaltan += f[size_t((y + r.y) * kAncho + x + r.x)] != c;
    return nFaltan;
  };
  Ejecuta({
      {"the yard", [] { return FondoListo(kPatio) && g_pGestorStatic; },
       [&] {
         bAntes = g_pGestorStatic->Estadisticas() != nullptr;
         Pulsa({vk::CONTROL}, 'X');
       }},
      {"the table made", [] { return Listada(kTraza) && g_pGestorStatic->Estadisticas(); },
       [&] {
         for (int i = 0; i < 3; ++i)
           nTocados += g_pGestorStatic->Play(SECodigo("ALAR"), SE_CAT_NO_MANEJADOS, 0, 0.0f, 1.0f, "prueba", 1.0f, 0) != 0;
       }},
      {"its rows drawn", [] { return true; },
       [&] {
         modo0 = LeeFoto();
         nRegistros = g_pGestorStatic->Estadisticas()->CantHistorial();
         EXPECT_EQ(faltanTabla(modo0), 0) << "the table of the plays";
         platform::inject::key(*VentanaJuego(), vk::CONTROL, true);
         platform::inject::key(*VentanaJuego(), '2', true);
       }},
      {"CTRL+2 held", [] { return g_pGestorStatic->Estadisticas()->m_iModo == 1; },
       [&] {
         platform::inject::key(*VentanaJuego(), '2', false);
         platform::inject::key(*VentanaJuego(), vk::CONTROL, false);
       }},
      {"the second break-down", [] { return true; },
       [&] {
         modo1 = LeeFoto();
         iModo = g_pGestorStatic->Estadisticas()->m_iModo;
         EXPECT_EQ(faltanTabla(modo1), 0) << "mode 1's columns";
         Pulsa({vk::CONTROL}, 'X');
       }},
      {"without it", [] { return !Listada(kTraza); }, [&] { sin = LeeFoto(); }},
  });
  EXPECT_FALSE(bAntes) << "made on first use";
  EXPECT_GT(nTocados, 0);
  EXPECT_EQ(nRegistros, nTocados) << "a record per play";
  EXPECT_EQ(iModo, 1) << "kept once the keys are up";
  // The headers' rows (28 to 60) change with the mode; the rows of the plays from 76.
  const TRect r{0, 0, kAncho, kAlto};
  const auto filas = [&](const Foto& a, const Foto& b, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = r.x; x < 400; ++x) n += a[size_t(y * kAncho + x)] != b[size_t(y * kAncho + x)];
    return n;
  };
  EXPECT_GT(filas(modo0, modo1, 28, 60), 50) << "the columns' names";
  EXPECT_GT(filas(modo0, sin, 76, 76 + 16 * nTocados), 50) << "the plays' rows";
}

// Trace 15 while COMANDO keeps watch on the lawn facing the visitor: his line of sight to the
// visitor, the band over the floor walked sector by sector, in the allies' green (the sentry, who
// has no behaviour, is given nothing to see); trace 35 (SHIFT+I) prints the scenario's file,
// CASA.MBI.
TEST_F(TrazasMuestra, ComandosLineOfSightAndTheViewersFile) {
  const TVector3 kVigia{134, 10, 0};
  int nFalta = -1;
  std::string rejilla;
  const CBicho* pVisto = nullptr;  // while the program runs
  std::string sVisto;
  float h = 0;
  TVector3 ojo{0, 0, 0}, blanco{0, 0, 0};
  uint16_t uBanda = 0;
  Ejecuta({
      {"the yard", [] { return FondoListo(kPatio); }, [] { Visor()->VeAEscenario(kCasa); }},
      {"the house", [] { return FondoListo(kCasa); },
       [&] {
         Visor()->Centra(kVigia);
         CBicho* b = Unidad("COMANDO");
         CMapaSectores* m = g_pMundo->GetMapaSectores(kCasa);
         CSector* s = m ? m->GetSector2D(kVigia.x, kVigia.y) : nullptr;
         EXPECT_TRUE(s && b && b->m_pMotor && b->m_pMotor->Teleport(s, kVigia, det::angle_from_degrees(90.0), false));
         EXPECT_TRUE(Ordena("COMANDO", V_SET_AP_DEPIE));
         g_bMundoSuelto = true;
       }},
      {"COMANDO sees someone",
       [&] {
         const CBicho* c = Unidad("COMANDO");
         const Vista* v = c ? c->m_pVista : nullptr;
         if (!v || !v->EstaActiva() || v->GetNumBichosVistos() == 0) return false;
         pVisto = dynamic_cast<const CBicho*>(v->GetBichoVisto(0));
         return pVisto != nullptr;
       },
       [&] {
         g_bMundoSuelto = false;
         TOjoVista o;
         Unidad("COMANDO")->m_pVista->GetOjo(o);
         ojo = o.vPos;
         blanco = pVisto->m_Pos.vPos;
         sVisto = pVisto->m_szToken;
         h = pVisto->m_pVolColision ? pVisto->m_pVolColision->m_fAltura : 20.0f;
         // Halfway along, the band covers the height between the rays to his foot and his head:
         // the grid is centred there.
         const float zPie = (ojo.z + blanco.z) / 2, zCabeza = (ojo.z + blanco.z + h) / 2;
         const TVector3 medio{(ojo.x + blanco.x) / 2, (ojo.y + blanco.y) / 2, (zPie + zCabeza) / 2};
         const TFotoTraza foto = FotoTraza(TRAZA_VISTAS, medio, 1);
         rejilla = test_support::FrameGrid(foto.px, 64, 48, 0, 0, 64, 48);
         uBanda = foto.at(foto.proy.Pixel(medio));
         Pulsa({vk::SHIFT}, 'I');
       }},
      {"the viewer's information", [] { return Listada(TRAZA_INFO_VISOR); },
       [&] {
         nFalta = FaltaTexto(LeeFoto(), 10, 145, Pixel565(255, 0, 0),
                             "\t090Nombre Escenario: \t990CASA  \t090Nombre file:\t990 CASA.MBI  \t090Num:\t990 1");
       }},
  });
  EXPECT_EQ(sVisto, "VISITANTE");
  EXPECT_EQ(nFalta, 0) << "the file's name, CASA.MBI";
  EXPECT_TRUE(uBanda != 0 && (uBanda >> 11) == 0 && (uBanda & 31) == 0) << "green inside the band: " << uBanda;
  test_support::ExpectGolden(rejilla, Golden("comando_15_visitante.txt"));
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
    if (i == 1) {
      EXPECT_TRUE(g_Replay.bPuestas) << "the traces were switched on";
    }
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
