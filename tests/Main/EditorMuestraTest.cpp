// The mission editor over the running sample, as a developer uses it: `velta -Warp MUESTRA` with
// ESPECIAL on, CTRL+E pressed in the game's window, the editor's controls pressed by id. On a
// copy of the sample without DATA.PCK (which is read before the disk) "Guardar" backs the mission
// up and writes it; a mission that exists only in the pack is write-protected. A point picked over
// the yard is marked there, beside the editor. The world ticks alike with the editor open.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "CopiaMuestra.h"
#include "EditorMisiones/DialogoElemento.h"
#include "EditorMisiones/DialogoEscala.h"
#include "EditorMisiones/DialogosBancoCables.h"
#include "EditorMisiones/DialogosFachadas.h"
#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/ListDialogs.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/WinEdit_Macro/MacroInstanceDialog.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Support/ArnesEditor.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;
namespace dlg = test_support::dialogs;

namespace {

constexpr const char* kMision = "DATA\\MISIONES\\MUESTRA\\MUESTRA.MIS";
constexpr int kTicks = 200;

// A step of a scripted run: done once its condition holds, two frames after the step before it.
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
TGuion g_Guion;

void TrasFrame(int32_t) {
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

platform::Window* Ventana() { return g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr; }

// CTRL+E in the game's window, as the developer presses it.
void PulsaCtrlE() {
  platform::Window* w = Ventana();
  if (!w) return;
  platform::inject::key(*w, platform::vk::CONTROL, true);
  platform::inject::key(*w, 'E', true);
  platform::inject::key(*w, 'E', false);
  platform::inject::key(*w, platform::vk::CONTROL, false);
}

VentanaVisorMundo* Visor() {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}

// The mission runs and its first viewer shows the yard's picture.
// The world held from the mission's start: how many frames the yard's picture takes to be ready
// depends on the machine, and the world must not tick through them.
bool (*g_fnAvanzaAntes)() = nullptr;
bool MundoRetenido() { return false; }
int32_t ArrancaRetenido(CJuego& juego) {
  g_fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
  g_ServiciosMision.fnPuedeAvanzarMundo = MundoRetenido;
  CJuego::s_pfnArranquePrueba = nullptr;
  return juego.ArrancaMision("MUESTRA", "MUESTRA");
}

bool YardaLista() {
  VentanaVisorMundo* v = Visor();
  return v && v->GetRender() && v->GetRender()->FondoListo();
}

uintptr_t Editor() { return g_pMissionEditor ? g_pMissionEditor->GetHandle() : 0; }
CEditorDlg* Activo() { return g_pMissionEditor ? g_pMissionEditor->GetActiveDialog() : nullptr; }

// The element list's entries, a line each.
std::string Lineas() {
  std::string s;
  for (int i = 0; g_pMissionEditor && i < g_pMissionEditor->ListGetCount(MissionEditor::ID_LISTA); ++i) {
    char sz[128];
    g_pMissionEditor->ListGetText(MissionEditor::ID_LISTA, i, sz, sizeof sz);
    s += std::string(sz) + "\n";
  }
  return s;
}

// The picker of the yard's test: a position and a scenario picked in the game view by its "?"
// button, its mark drawn over the view.
class DlgMarca final : public CEditorDlg {
 public:
  enum : int32_t { ID_POS = 10, ID_ESC = 11, ID_PICK = 12, ID_PICK_ALTURA = 13 };
  DlgMarca() : CEditorDlg("IDD_PRUEBA_MARCA", nullptr, nullptr) {}
  int32_t OnCommand(int32_t, int32_t iId, intptr_t) override {
    if (iId == ID_PICK || iId == ID_PICK_ALTURA) {
      bMantiene = iId == ID_PICK_ALTURA;
      TogglePickPosition(ID_POS, ID_ESC, iId, false, bMantiene);
    }
    return 1;
  }
  void OnLeftDown() override {
    if (!IsPickActive()) return;
    MousePosToControls(ID_POS, ID_ESC, false, bMantiene);
    TogglePickPosition(ID_POS, ID_ESC, bMantiene ? ID_PICK_ALTURA : ID_PICK, false, bMantiene);
    Check(ID_PICK, 0);
    Check(ID_PICK_ALTURA, 0);
  }
  int32_t DrawOverlay() override {
    DrawControlMarker(ID_POS, ID_ESC);
    return 0;
  }
  std::string Texto(int32_t id) {
    char sz[80];
    GetText(id, sz, sizeof sz);
    return sz;
  }
  bool bMantiene = false;
};

void RegistraPlantillaMarca() {
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = "Marca";
  p.iAncho = 240;
  p.iAlto = 90;
  p.controles = {{DlgMarca::ID_POS, T::edicion, "", {8, 8, 150, 20}},
                 {DlgMarca::ID_ESC, T::edicion, "", {8, 34, 150, 20}},
                 {DlgMarca::ID_PICK, T::check, "?", {166, 8, 26, 20}, EST_PULSADOR},
                 {DlgMarca::ID_PICK_ALTURA, T::check, "?", {196, 8, 26, 20}, EST_PULSADOR},
                 {IDCANCEL, T::boton, "Cancel", {166, 60, 60, 22}}};
  RegistraPlantillaDialogo("IDD_PRUEBA_MARCA", p);
}

class EditorMuestra : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    std::ofstream(dir / "OUTPUT" / "VELTA.CFG") << "[ .TIPOCPU 3 .ESPECIAL 1 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] ]\r\n";
    setenv("VELTA_QUIT_AFTER_FRAMES", "6000", 1);
    g_Guion = TGuion{};
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    CJuego::s_pfnArranquePrueba = nullptr;
    if (g_fnAvanzaAntes) g_ServiciosMision.fnPuedeAvanzarMundo = g_fnAvanzaAntes;
    g_fnAvanzaAntes = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    platform::reset_input_state();
    fs::current_path(antes);
  }
  void Ejecuta(std::vector<TPaso> pasos) {
    g_Guion = TGuion{};
    g_Guion.pasos = std::move(pasos);
    ReiniciaAleatorioEfectos();
    g_pfnTrasFrame = TrasFrame;
    EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
    g_pfnTrasFrame = nullptr;
    EXPECT_EQ(g_Guion.fallo, "");
    EXPECT_EQ(g_Guion.i, g_Guion.pasos.size()) << "every step ran";
    EXPECT_EQ(g_pMissionEditor, nullptr) << "the editor goes with the program";
  }

  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
  const fs::path mision = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.MIS";
  const fs::path copia = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.bak";
  test_support::ScriptedBoxes cajas;
};

}  // namespace

TEST_F(EditorMuestra, CtrlEOpensTheEditorOnceAndGuardarWritesTheMissionAfterItsBackupStableWhenSavedAgain) {
  fs::remove(dir / "DATA.PCK");
  const std::string original = test_support::ReadText(mision);
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(original.c_str());
  ASSERT_TRUE(arbol);
  const std::string disposicion = WriteEditorTree(*arbol);
  test_support::LogCapture log;
  std::string primera, segunda, estado;
  size_t creados = 0;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; }, PulsaCtrlE},
      {"a second CTRL+E", [] { return true; },
       [&] {
         creados = log.count("INF: [Editor] Creado el editor de misiones");
         estado = dlg::Describe();
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
       }},
      {"saved",
       [&] { return fs::exists(copia); },
       [&] {
         primera = test_support::ReadText(mision);
         dlg::Press(Editor(), IDCANCEL);
       }},
      {"closed", [] { return g_pMissionEditor == nullptr; }, PulsaCtrlE},
      {"opened on the saved file", [] { return g_pMissionEditor != nullptr; },
       [&] { dlg::Press(Editor(), MissionEditor::ID_GUARDAR); }},
      {"saved again", [] { return true; }, [&] { segunda = test_support::ReadText(mision); }},
  });
  EXPECT_EQ(creados, 1u) << "the second CTRL+E only shows the window";
  EXPECT_EQ(log.count("INF: [Editor] Creado el editor de misiones"), 2u) << "once more after it closed";
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  // The first save changes the layout of a file written by hand, the second keeps every byte.
  EXPECT_EQ(test_support::ReadText(copia), primera) << "the backup of the second save is the first";
  EXPECT_EQ(primera, disposicion) << "the editor's layout of the sample";
  EXPECT_EQ(segunda, primera) << "byte for byte";
  // What the drawing layer shows: the editor's window and its first page's controls.
  test_support::ExpectGolden(estado, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/editor_muestra.txt");
}

TEST_F(EditorMuestra, AMissionThatOnlyThePackHoldsLoadsWarnedAndRefusesEverySave) {
  fs::remove(mision);  // the pack keeps it
  bool bSoloLectura = false;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         bSoloLectura = g_pMissionEditor->IsReadOnly() && g_pMissionEditor->GetRoot() != nullptr;
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
  });
  EXPECT_TRUE(bSoloLectura) << "loaded through the pack, write-protected";
  EXPECT_TRUE(cajas.Shown("El fichero MUESTRA.MIS est\xE1 protegido contra escritura. No podr\xE1 guardar los cambios"));
  size_t refusals = 0;
  for (const std::string& m : cajas.messages) refusals += m.find("Archivo protegido contra escritura...") != std::string::npos;
  EXPECT_EQ(refusals, 2u);
  EXPECT_FALSE(fs::exists(mision));
  EXPECT_FALSE(fs::exists(copia));
}

TEST_F(EditorMuestra, APointPickedOverTheYardIsMarkedThereWithTheEditorBesideTheGameView) {
  RegistraPlantillaMarca();
  DlgMarca* marca = nullptr;
  std::string posicion, escenario, mantenida, rejilla;
  std::chrono::steady_clock::time_point pausa;
  int32_t anchoVentana = 0;
  bool bBandaDibujada = false;
  // The pointer over the middle of the view, then (the next step, as a hand does) the click.
  const auto centro = [] {
    TRect r;
    Visor()->GetRectRecorte(r);
    return std::pair<int, int>{r.x + r.ancho / 2, r.y + r.alto / 2};
  };
  const auto mueve = [centro](int dx) {
    return [centro, dx] { platform::inject::motion(*Ventana(), centro().first + dx, centro().second); };
  };
  const auto clic = [centro](int dx) {
    return [centro, dx] { test_support::ClickGameView(*Ventana(), centro().first + dx, centro().second); };
  };
  const auto aparta = [] { platform::inject::motion(*Ventana(), 8, 8); };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         marca = new DlgMarca();
         CEditorDlg::Open(marca, nullptr);
         dlg::Check(marca->GetHandle(), DlgMarca::ID_PICK, 1);
       }},
      {"picking", [&] { return marca->IsPickActive(); }, mueve(0)},
      {"over the yard", [] { return true; }, clic(0)},
      {"picked", [&] { return !marca->Texto(DlgMarca::ID_POS).empty(); },
       [&] {
         posicion = marca->Texto(DlgMarca::ID_POS);
         escenario = marca->Texto(DlgMarca::ID_ESC);
         aparta();  // the game's pointer off the mark
       }},
      {"marked",
       [] { return true; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         anchoVentana = Ventana()->client_width();
         std::vector<uint16_t> px;
         const int alto = Ventana()->client_height();
         if (!d->read_screen(uint32_t(anchoVentana), uint32_t(alto), px)) return;
         // The mark: an 8 x 8 red square round the point's projection, in the viewer's pixels.
         float v[3] = {0, 0, 0};
         std::sscanf(posicion.c_str(), "%g %g %g", &v[0], &v[1], &v[2]);
         VentanaVisorMundo* visor = Visor();
         TRect r;
         visor->GetRectRecorte(r);
         const TPunto2F p = visor->GetRender()->MundoAVisor({v[0], v[1], v[2]});
         const int cx = int(p.x) + r.x, cy = int(p.y) + r.y;
         for (int y = cy - 6; y < cy + 6; ++y) {
           for (int x = cx - 6; x < cx + 6; ++x)
             rejilla += px[size_t(y) * size_t(anchoVentana) + size_t(x)] == CEditorDlg::ROJO ? 'R' : '.';
           rejilla += '\n';
         }
         rejilla += test_support::FrameGrid(px, anchoVentana, alto, cx - 4, cy - 4, 8, 8);
         // Beside the frame the dialogs' strip holds the editor's drawing.
         for (int x = 660; x < anchoVentana && !bBandaDibujada; ++x) bBandaDibujada = px[size_t(60) * size_t(anchoVentana) + size_t(x)] != px[size_t(60) * size_t(anchoVentana) + 660];
         // The same pick with the height kept: a point 3 above the floor stays 3 above it.
         marca->SetText(DlgMarca::ID_POS, (posicion.substr(0, posicion.rfind(' ')) + " 3").c_str());
         dlg::Check(marca->GetHandle(), DlgMarca::ID_PICK_ALTURA, 1);
       }},
      // The same spot once a double click's time has passed.
      {"picking with the height kept", [&] { return marca->IsPickActive(); },
       [&] {
         mueve(0)();
         pausa = std::chrono::steady_clock::now();
       }},
      {"over the yard again",
       [&] { return std::chrono::steady_clock::now() - pausa > std::chrono::milliseconds(platform::double_click_time_ms() + 100); },
       clic(0)},
      {"picked again", [&] { return !marca->IsPickActive(); }, [&] { mantenida = marca->Texto(DlgMarca::ID_POS); }},
  });
  EXPECT_EQ(escenario, "PATIO");
  EXPECT_EQ(std::count(posicion.begin(), posicion.end(), ' '), 2) << posicion;
  EXPECT_GT(anchoVentana, 640) << "the window widened for the editor beside the game view";
  EXPECT_TRUE(bBandaDibujada);
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/marca_patio.txt");
  EXPECT_EQ(mantenida.substr(mantenida.rfind(' ') + 1), "3") << posicion << " then " << mantenida
                                                                << ": 3 above the floor it was picked on";
}

// The element page on the sample, as a developer works it: its list, a unit added and cancelled.
TEST_F(EditorMuestra, CtrlEListsTheSampleAndANewUnitCancelledLeavesNoTrace) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  std::string lista, nuevo;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         lista = Lineas();
         dlg::Press(Editor(), MissionEditor::ID_NUEVO_BICHO);
       }},
      {"a new unit's dialog", [] { return Activo() && Activo() != g_pMissionEditor; },
       [&] {
         const std::string l = Lineas();
         const size_t p = l.find("<BICHO");
         if (p != std::string::npos) nuevo = l.substr(p, l.find('\n', p) - p);
         dlg::Press(Activo()->GetHandle(), IDCANCEL);
       }},
      {"cancelled", [] { return Activo() == g_pMissionEditor; },
       [&] {
         EXPECT_EQ(Lineas(), lista) << "the cancelled unit went";
         dlg::Press(Editor(), IDCANCEL);
       }},
  });
  test_support::ExpectGolden(lista, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/elementos_muestra.txt");
  EXPECT_EQ(lista.substr(0, lista.find('\n')), "PUERTA_FUERA");
  EXPECT_NE(lista.find("ALAMBRADA_CASA"), std::string::npos);
  EXPECT_EQ(nuevo.substr(0, 6), "<BICHO") << lista;
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// "OKINV" on the sample: No changes nothing; Yes saves the mission and writes its mirrored copy
// and the mirrored group scripts beside it, and the editor closes.
TEST_F(EditorMuestra, CtrlEOkinvWritesTheMirroredMissionAndGroupScripts) {
  fs::remove(dir / "DATA.PCK");
  const fs::path inv = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA_Inv.MIS";
  bool bTrasNo = true;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         cajas.Answer(false);
         dlg::Press(Editor(), MissionEditor::ID_OKINV);
         bTrasNo = !fs::exists(inv) && !fs::exists(copia) && g_pMissionEditor != nullptr;
         cajas.Answer(true);
         dlg::Press(Editor(), MissionEditor::ID_OKINV);
       }},
      {"mirrored", [] { return g_pMissionEditor == nullptr; }, [] {}},
  });
  EXPECT_TRUE(bTrasNo) << "No leaves the disk alone";
  EXPECT_TRUE(cajas.Asked("Se guardar\xE1 MUESTRA.MIS de forma normal y, adem\xE1s, se crear\xE1n MUESTRA_INV.MIS"));
  const std::string invertida = test_support::ReadText(inv);
  EXPECT_EQ(invertida.substr(0, 18), "[\r\n  .INVERTIDO 1\r") << invertida.substr(0, 40);
  EXPECT_TRUE(fs::exists(dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA_Inv.GSC"));
  EXPECT_TRUE(fs::exists(copia)) << "saved normally first";
}

// The sections' and the settings' dialogs open over the game from pages 1 to 3 and close again.
TEST_F(EditorMuestra, CtrlEOpensEverySettingsDialogAndASectionOverTheGame) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  std::vector<std::string> titulos;
  struct TBoton {
    int32_t iPagina, iBoton;
  };
  const std::vector<TBoton> botones = {{1, 1052}, {1, 1061}, {3, 1065}, {2, 1077}, {1, 1067}};
  std::vector<TPaso> pasos = {{"the yard", YardaLista, PulsaCtrlE}};
  for (const TBoton& b : botones) {
    pasos.push_back({"the editor", [] { return Activo() == g_pMissionEditor && g_pMissionEditor->EsVisible(); },
                     [b] {
                       dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, b.iPagina);
                       dlg::Press(Editor(), b.iBoton);
                     }});
    pasos.push_back({"its dialog", [] { return Activo() && Activo() != g_pMissionEditor; },
                     [&titulos] {
                       titulos.push_back(Activo()->Titulo());
                       dlg::Press(Activo()->GetHandle(), IDCANCEL);
                     }});
  }
  Ejecuta(std::move(pasos));
  EXPECT_EQ(titulos, (std::vector<std::string>{"Intendencia", "Interfaz", "Sonidos Ambientales", "Cables de la misi\xF3n",
                                               "Visores..."}));
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// A pistol placed by "Nueva macro" in the middle of the yard and named in its dialog, saved,
// and there in the game restarted by "Probar cambios".
TEST_F(EditorMuestra, CtrlEPlacesAPistolByNuevaMacroAndTheRestartedGameHoldsIt) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  std::string dialogo, guardada, rejilla, centro, sitio;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] { dlg::Press(Editor(), MissionEditor::ID_NUEVA_MACRO); }},
      {"the macro list", [] { return Activo() && Activo()->Titulo() == "Macros"; },
       [&] {
         const int i = Activo()->ListFindExact(ListaMacrosDlg::ID_LISTA, -1, "PISTOLA");
         dlg::Select(Activo()->GetHandle(), ListaMacrosDlg::ID_LISTA, i);
         dlg::Press(Activo()->GetHandle(), ListaMacrosDlg::ID_OK);
       }},
      {"the pistol's dialog", [] { return dynamic_cast<MacroInstanceDialog*>(Activo()) != nullptr; },
       [&] {
         dialogo = dlg::Describe();
         auto* d = dynamic_cast<MacroInstanceDialog*>(Activo());
         char sz[64] = {};
         d->GetViewCentreText(sz, sizeof sz);
         centro = sz;
         d->GetText(d->Params()[1]->Current().uMain - 2, sz, sizeof sz);
         sitio = sz;
         dlg::Type(d->GetHandle(), d->Params()[0]->Current().uMain, "PISTOLA_EDITOR");
         dlg::Press(d->GetHandle(), IDOK);
       }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         guardada = test_support::ReadText(mision);
         // The world held while the restarted mission's picture gets ready.
         g_fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
         g_ServiciosMision.fnPuedeAvanzarMundo = MundoRetenido;
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted with the pistol",
       [] { return g_pMundo && g_pMundo->GetBicho("PISTOLA_EDITOR", false) != nullptr && YardaLista(); }, [] {}},
      {"drawn",
       [] { return true; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = Ventana()->client_width(), alto = Ventana()->client_height();
         std::vector<uint16_t> px;
         if (!d->read_screen(uint32_t(ancho), uint32_t(alto), px)) return;
         TRect r;
         Visor()->GetRectRecorte(r);
         float v[3] = {0, 0, 0};
         std::sscanf(sitio.c_str(), "%g %g %g", &v[0], &v[1], &v[2]);
         const TPunto2F p = Visor()->GetRender()->MundoAVisor({v[0], v[1], v[2]});
         rejilla = test_support::FrameGrid(px, ancho, alto, int(p.x) + r.x - 32, int(p.y) + r.y - 24, 64, 48);
       }},
  });
  EXPECT_NE(dialogo.find("\"  Token\""), std::string::npos) << dialogo;
  EXPECT_NE(dialogo.find("\"  PosMundo\""), std::string::npos) << dialogo;
  EXPECT_EQ(sitio, centro) << "at the view's centre:\n" << dialogo;
  EXPECT_EQ(std::count(sitio.begin(), sitio.end(), ' '), 2) << sitio;
  EXPECT_NE(dialogo.find("\"PATIO\""), std::string::npos) << dialogo;
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  test_support::ExpectGolden(guardada, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/muestra_pistola.mis");
  EXPECT_NE(guardada.find("Token PISTOLA_EDITOR"), std::string::npos);
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/pistola_patio.txt");
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// A mission file's text split at two of MUNDO's lists: the lists (from their key's line to the
// line that closes them) and the rest.
static std::pair<std::string, std::string> SeparaListas(const std::string& texto, const std::vector<std::string>& claves) {
  std::string listas, resto, cierre;
  size_t i = 0;
  while (i < texto.size()) {
    const size_t fin = std::min(texto.find('\n', i), texto.size() - 1);
    const std::string linea = texto.substr(i, fin + 1 - i);
    i = fin + 1;
    const size_t sangria = linea.find_first_not_of(' ');
    if (cierre.empty() && sangria != std::string::npos)
      for (const std::string& c : claves)
        if (linea.compare(sangria, c.size() + 2, "." + c + "\r") == 0) cierre = std::string(sangria, ' ') + ")";
    (cierre.empty() ? resto : listas) += linea;
    if (!cierre.empty() && linea.rfind(cierre, 0) == 0) cierre.clear();
  }
  return {listas, resto};
}

// The pointer onto a world point of the view, and a click there.
static std::pair<int, int> PixelDe(const TVector3& p) {
  TRect r;
  Visor()->GetRectRecorte(r);
  const TPunto2F s = Visor()->GetRender()->MundoAVisor(p);
  return {int(s.x) + r.x, int(s.y) + r.y};
}

// Page 2's bank of positions gains a point clicked over the yard, CABLE_CASA a fourth node clicked
// in the house and raised with 'A' five times; saved, only those two lists change, and the
// restarted game holds both.
TEST_F(EditorMuestra, CtrlEAddsABankPositionAndACableNodeByClicksAndTheRestartedGameHoldsThem) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  CJuego::s_pfnArranquePrueba = ArrancaRetenido;
  std::string sinEditar, editada, rejilla, posicion, escenario;
  const TVector3 vPatio{200, 200, 0}, vCasa{160, 40, 0};
  int32_t iAltura = 0;
  size_t nNodos = 0;
  int iNodos = 0;
  bool bPosicion = false;
  const auto tecla = [](int32_t k) {
    platform::inject::key(*Ventana(), k, true);
    platform::inject::key(*Ventana(), k, false);
  };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         sinEditar = test_support::ReadText(mision);
         dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
         dlg::Press(Editor(), 8);
       }},
      {"the bank", [] { return dynamic_cast<PositionBankDialog*>(Activo()) != nullptr; },
       [&] { dlg::Press(Activo()->GetHandle(), PositionBankDialog::ID_MAS); }},
      {"a new position", [] { return dynamic_cast<PositionDialog*>(Activo()) != nullptr; },
       [&] {
         dlg::Type(Activo()->GetHandle(), PositionDialog::ID_NOMBRE, "BAJO PUENTE");
         dlg::Scroll(Activo()->GetHandle(), PositionDialog::ID_ANGULO, 45, true);
         platform::inject::motion(*Ventana(), PixelDe(vPatio).first, PixelDe(vPatio).second);
       }},
      {"over the yard's point", [] { return true; },
       [&] { test_support::ClickGameView(*Ventana(), PixelDe(vPatio).first, PixelDe(vPatio).second); }},
      {"placed", [] { return Activo()->HasText(PositionDialog::ID_POS); },
       [&] {
         char sz[80];
         Activo()->GetText(PositionDialog::ID_POS, sz, sizeof sz);
         posicion = sz;
         Activo()->GetText(PositionDialog::ID_ESC, sz, sizeof sz);
         escenario = sz;
         dlg::Press(Activo()->GetHandle(), IDOK);
       }},
      {"listed", [] { return dynamic_cast<PositionBankDialog*>(Activo()) != nullptr; },
       [&] { dlg::Press(Activo()->GetHandle(), IDOK); }},
      {"the cables", [] { return Activo() == g_pMissionEditor; }, [] { dlg::Press(Editor(), 1077); }},
      {"the cable list", [] { return dynamic_cast<CablesDialog*>(Activo()) != nullptr; },
       [&] {
         const int i = Activo()->ListFindExact(CablesDialog::ID_LISTA, -1, "CABLE_CASA");
         dlg::Select(Activo()->GetHandle(), CablesDialog::ID_LISTA, i);
         dlg::Press(Activo()->GetHandle(), CablesDialog::ID_EDITA);
       }},
      {"the house's cable", [] { return dynamic_cast<CableDialog*>(Activo()) != nullptr && YardaLista(); },
       [&] { platform::inject::motion(*Ventana(), PixelDe(vCasa).first, PixelDe(vCasa).second); }},
      {"over the house's lawn", [] { return true; },
       [&] { test_support::ClickGameView(*Ventana(), PixelDe(vCasa).first, PixelDe(vCasa).second); }},
      {"a fourth node", [] { return dynamic_cast<CableDialog*>(Activo())->Nodes().size() == 4; },
       [&] { platform::inject::motion(*Ventana(), PixelDe(vCasa).first + 1, PixelDe(vCasa).second); }},
      {"hovered", [] { return dynamic_cast<CableDialog*>(Activo())->HoveredNode() == 3; },
       [&] {
         for (int k = 0; k < 5; ++k) tecla('A');
       }},
      {"raised", [] { return true; },
       [&] {
         auto* d = dynamic_cast<CableDialog*>(Activo());
         iAltura = d->Nodes().back().iAltura;
         platform::inject::motion(*Ventana(), 8, 8);  // the pointer off the overlay
       }},
      {"drawn", [] { return true; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = Ventana()->client_width(), alto = Ventana()->client_height();
         std::vector<uint16_t> px;
         if (d->read_screen(uint32_t(ancho), uint32_t(alto), px)) {
           const auto [x, y] = PixelDe({vCasa.x, vCasa.y, vCasa.z + 30});
           rejilla = test_support::FrameGrid(px, ancho, alto, x - 32, y - 24, 64, 48);
         }
         dlg::Press(Activo()->GetHandle(), IDOK);
       }},
      {"the cable list again", [] { return dynamic_cast<CablesDialog*>(Activo()) != nullptr; },
       [&] { dlg::Press(Activo()->GetHandle(), IDOK); }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         editada = test_support::ReadText(mision);
         g_ServiciosMision.fnPuedeAvanzarMundo = MundoRetenido;
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted", [] { return g_pMundo && g_pMundo->GetCable("CABLE_CASA") && YardaLista(); },
       [&] {
         iNodos = static_cast<CCable*>(g_pMundo->GetCable("CABLE_CASA"))->GetNumNodos();
         bPosicion = g_pMundo->m_pBancoPosiciones && g_pMundo->m_pBancoPosiciones->BuscaLista("BAJO_PUENTE");
       }},
  });
  nNodos = size_t(iNodos);
  EXPECT_EQ(escenario, "PATIO");
  EXPECT_EQ(posicion.substr(0, 8), "200 200 ") << posicion;
  EXPECT_EQ(iAltura, 60) << "the current height 50 of the last node read, raised by 2 five times";
  EXPECT_EQ(nNodos, 4u);
  EXPECT_TRUE(bPosicion);
  const auto [listasAntes, restoAntes] = SeparaListas(sinEditar, {"CABLES", "BANCOPOSICIONES"});
  const auto [listas, resto] = SeparaListas(editada, {"CABLES", "BANCOPOSICIONES"});
  EXPECT_EQ(resto, restoAntes) << "only the two lists changed";
  EXPECT_NE(listas, listasAntes);
  test_support::ExpectGolden(listas, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/banco_cables_editados.txt");
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/cable_casa.txt");
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// The house's facades edited with the mouse over CASA: facade 1's right base corner dragged from
// (90 58 0) to (100 58 0), a flag set in its flags dialog, OK and save; the game restarted by
// "Probar cambios" climbs the new facade.
TEST_F(EditorMuestra, CtrlEDragsAFacadeCornerOverTheHouseSetsAFlagAndTheRestartedGameHasTheNewFacade) {
  fs::remove(dir / "DATA.PCK");
  // The scratch copy only: a key the editor does not show on facade 2, a comment inside facade 1.
  std::string texto = test_support::ReadText(mision);
  const auto sustituye = [&](const std::string& de, const std::string& a) {
    const size_t i = texto.find(de);
    ASSERT_NE(i, std::string::npos) << de;
    texto.replace(i, de.size(), a);
  };
  sustituye("[ .ID 2 .ESC CASA", "[ .ID 2 .FACHADAPEQUENIA 1 .ESC CASA");
  sustituye("[ .ID 1 .ESC CASA", "[ .ID 1 # the house's front\r\n .ESC CASA");
  std::ofstream(mision, std::ios::binary) << texto;
  const std::unique_ptr<EditorNode> original = ReadEditorTree(texto.c_str());
  ASSERT_TRUE(original);
  test_support::LogCapture log;
  FacadesDialog* fachadas = nullptr;
  std::string rejilla, guardada;
  TVector3 baseDer{0, 0, 0}, baseJuego{0, 0, 0};
  uint32_t uFlagsJuego = 0;
  int iPaso = 0;
  const TVector3 desde{90, 58, 0};
  // The window pixel of a world point of CASA's view.
  const auto pixel = [](const TVector3& p) {
    TRect r;
    Visor()->GetRectRecorte(r);
    const TPunto2F s = Visor()->GetRender()->MundoAVisor(p);
    return std::pair<int, int>{int(std::lround(s.x)) + r.x, int(std::lround(s.y)) + r.y};
  };
  const auto mueve = [&](const TVector3& p) {
    const auto [x, y] = pixel(p);
    platform::inject::motion(*Ventana(), x, y);
  };
  // The pixel near (100 58 0) whose floor point lies in [100, 101) x [58, 59): the corner lands
  // where the game's truncation reads (100 58 0).
  const auto sobreDestino = [&] {
    TRect r;
    Visor()->GetRectRecorte(r);
    const GERenderEscena* v = Visor()->GetRender();
    const TParametrosVista pv = v->GetParametrosVista();
    const TPunto2F s = v->MundoAVisor({100.5f, 58.5f, 0});
    for (int d = 0; d < 49; ++d) {
      const int px = int(std::lround(s.x)) + d % 7 - 3, py = int(std::lround(s.y)) + d / 7 - 3;
      const TVector3 w = v->GetRegistroVisor().pCamara->PantallaAMundo({float(px) / pv.zoom + pv.x, float(py) / pv.zoom + pv.y}, 0);
      if (w.x >= 100 && w.x < 101 && w.y >= 58 && w.y < 59) return std::pair<int, int>{px + r.x, py + r.y};
    }
    return std::pair<int, int>{int(std::lround(s.x)) + r.x, int(std::lround(s.y)) + r.y};
  };
  const auto boton = [&](int b, bool bAbajo, const TVector3& p) {
    const auto [x, y] = pixel(p);
    platform::inject::button(*Ventana(), b, bAbajo, x, y);
  };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; }, [] { Visor()->VeAEscenario(1); }},
      {"in CASA", [] { return Visor()->GetEscenario() == 1 && YardaLista(); },
       [] {
         Visor()->Centra({70, 58, 20});
         dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
         dlg::Press(Editor(), 1079);
       }},
      {"the facade editor", [&] { return (fachadas = dynamic_cast<FacadesDialog*>(Activo())) != nullptr; },
       [&] { mueve(desde); }},
      {"over the corner", [&] { return fachadas->Edicion().GetVerticeHover() == 1; },
       [&] { boton(0, true, desde); }},
      {"pressed", [] { return true; }, [&] { mueve({95, 58, 0}); }},
      {"moving", [] { return true; },
       [&] {
         const auto [x, y] = sobreDestino();
         platform::inject::motion(*Ventana(), x, y);
       }},
      {"moved", [] { return true; },
       [&] {
         const auto [x, y] = sobreDestino();
         platform::inject::button(*Ventana(), 0, false, x, y);
       }},
      {"released", [] { return true; },
       [&] {
         baseDer = fachadas->Edicion().Modelo().Fachadas()[0]->vBaseDer;
         mueve({55, 58, 25});  // inside facade 1, off its rectangles
       }},
      {"over the facade", [&] { return fachadas->Edicion().GetActual() == fachadas->Edicion().Modelo().Fachadas()[0].get(); },
       [&] {
         boton(2, true, {55, 58, 25});
         boton(2, false, {55, 58, 25});
       }},
      {"its flags", [] { return Activo() && Activo()->Titulo() == "Caracter\xEDsticas de la fachada"; },
       [&] {
         dlg::Check(Activo()->GetHandle(), FacadeFlagsDialog::ID_CRAMPEABLE, 1);
         dlg::Press(Activo()->GetHandle(), IDOK);
       }},
      {"back in the facade editor", [&] { return Activo() == fachadas; }, [&] { mueve({200, 200, 0}); }},
      {"drawn", [] { return true; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = Ventana()->client_width(), alto = Ventana()->client_height();
         std::vector<uint16_t> px;
         if (!d->read_screen(uint32_t(ancho), uint32_t(alto), px)) return;
         const auto [x, y] = pixel({100, 58, 0});
         rejilla = test_support::FrameGrid(px, ancho, alto, x - 32, y - 24, 64, 48);
         dlg::Press(fachadas->GetHandle(), IDOK);
       }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         guardada = test_support::ReadText(mision);
         g_fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
         g_ServiciosMision.fnPuedeAvanzarMundo = MundoRetenido;
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
         ++iPaso;
       }},
      {"restarted",
       [] {
         const auto* f = g_pMundo ? dynamic_cast<const Fachada*>(g_pMundo->GetFachada(1)) : nullptr;
         TVector3 izq, der{90, 0, 0};
         if (f) f->GetPuntosBase(&izq, &der);
         return der.x != 90 && YardaLista();
       },
       [&] {
         const auto* f = dynamic_cast<const Fachada*>(g_pMundo->GetFachada(1));
         if (!f) return;
         TVector3 izq;
         f->GetPuntosBase(&izq, &baseJuego);
         uFlagsJuego = f->GetFlags();
       }},
  });
  EXPECT_EQ(iPaso, 1);
  // The release lands on the pixel nearest the target: within a unit of (100 58 0), at its height.
  EXPECT_NEAR(baseDer.x, 100.0f, 1.5f);
  EXPECT_NEAR(baseDer.y, 58.0f, 1.5f);
  EXPECT_EQ(baseDer.z, 0.0f);
  EXPECT_NEAR(baseJuego.x, baseDer.x, 1e-3f) << "the game reads the moved corner as saved";
  EXPECT_NEAR(baseJuego.y, baseDer.y, 1e-3f);
  EXPECT_EQ(baseJuego.z, 0.0f);
  EXPECT_EQ(uFlagsJuego, uint32_t(Fachada::ESCALABLE | Fachada::CRAMPEABLE));
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(guardada.c_str());
  ASSERT_TRUE(arbol);
  EditorNode* pMundo = arbol->GetByKey("MUNDO");
  ASSERT_TRUE(pMundo && pMundo->GetByKey("FACHADAS"));
  const std::string seccion = WriteEditorTree(*pMundo->GetByKey("FACHADAS"));
  EXPECT_GT(seccion.find(".FACHADAPEQUENIA 1"), seccion.find(".ID 2")) << "kept on facade 2:\n" << seccion;
  EXPECT_NE(seccion.find(".FACHADAPEQUENIA 1"), std::string::npos);
  test_support::ExpectGolden(seccion, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/fachadas_casa.txt");
  // Everything else as a save of the unedited copy writes it.
  auto* pMundoOriginal = static_cast<EditorBlockNode*>(original->GetByKey("MUNDO"));
  auto* pMundoGuardado = static_cast<EditorBlockNode*>(pMundo);
  pMundoGuardado->FindEntry("FACHADAS")->m_pValor = pMundoOriginal->FindEntry("FACHADAS")->m_pValor->Clone();
  std::unique_ptr<EditorNode> sinEditar = ReadEditorTree(texto.c_str());
  auto* pSinEditar = static_cast<EditorBlockNode*>(sinEditar->GetByKey("MUNDO"));
  pSinEditar->FindEntry("FACHADAS")->m_pValor = pMundoOriginal->FindEntry("FACHADAS")->m_pValor->Clone();
  EXPECT_EQ(WriteEditorTree(*arbol), WriteEditorTree(*sinEditar));
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/fachadas_esquina.txt");
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// 200 ticks of the held world, one a frame: with the editor and a dialog of it open, every tick's
// world checksum is the one of the run without them.
TEST_F(EditorMuestra, TwoHundredTicksWithTheEditorOpenGiveTheWorldChecksumOfTheRunWithoutIt) {
  RegistraPlantillaMarca();
  // 0: no editor; 1: the picker and a new macro instance's dialog; 2: the house's cable's dialog
  // over the cable list, drawing in the game view; 3: the facade editor drawing and picking over it.
  auto corre = [&](int iModo) {
    std::vector<uint64_t> sumas;
    CJuego::s_pfnArranquePrueba = ArrancaRetenido;
    Ejecuta({
        {"the yard", YardaLista,
         [&, iModo] {
           if (iModo) PulsaCtrlE();
         }},
        {"the editor", [&, iModo] { return !iModo || g_pMissionEditor != nullptr; },
         [&, iModo] {
           if (iModo == 1) {
             CEditorDlg::Open(new DlgMarca(), nullptr);
             // And a new macro instance's dialog over it, the element list's filters worked.
             dlg::Press(Editor(), MissionEditor::ID_ALIADOS);
             dlg::Press(Editor(), MissionEditor::ID_PATRULLA);
             g_pMissionEditor->OnCommand(0, CEditorDlg::CMD_MACRO_ELEGIDA, reinterpret_cast<intptr_t>("PISTOLA"));
           } else if (iModo == 2) {
             dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
             dlg::Press(Editor(), 1077);
             dlg::Select(Activo()->GetHandle(), CablesDialog::ID_LISTA, 1);
             dlg::Press(Activo()->GetHandle(), CablesDialog::ID_EDITA);
           } else if (iModo == 3) {
             dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
             dlg::Press(Editor(), 1079);
             platform::inject::motion(*Ventana(), 200, 200);
           }
         }},
        {"the ticks",
         [&] {
           g_pJuego->TickMundo();
           sumas.push_back(SumaMundo(*g_pMundo));
           return sumas.size() == size_t(kTicks);
         },
         [] {}},
    });
    CJuego::s_pfnArranquePrueba = nullptr;
    if (g_fnAvanzaAntes) g_ServiciosMision.fnPuedeAvanzarMundo = g_fnAvanzaAntes;
    g_fnAvanzaAntes = nullptr;
    return sumas;
  };
  const std::vector<uint64_t> sin = corre(0);
  ASSERT_EQ(sin.size(), size_t(kTicks));
  for (int iModo : {1, 2, 3}) {
    SCOPED_TRACE(iModo);
    const std::vector<uint64_t> con = corre(iModo);
    ASSERT_EQ(con.size(), size_t(kTicks));
    for (int t = 0; t < kTicks; ++t) ASSERT_EQ(con[size_t(t)], sin[size_t(t)]) << "tick " << t;
  }
}


namespace {

// The block of the element in a saved mission's text: from the line of its TOKEN to the line
// before the next element's (or the list's end).
std::string BloqueDe(const std::string& texto, const std::string& token) {
  const size_t t = texto.find(".TOKEN " + token + "\r");
  if (t == std::string::npos) return {};
  const size_t inicio = texto.rfind('\n', texto.rfind('[', t)) + 1;
  const size_t sangria = texto.find('[', inicio) - inicio;
  const std::string cierre = "\n" + std::string(sangria, ' ') + "]";
  const size_t fin = texto.find(cierre, t);
  return fin == std::string::npos ? std::string() : texto.substr(inicio, fin + cierre.size() - inicio);
}

// The point projects into the viewer with room for a 64 by 48 crop round it.
bool EnVista(const TVector3& p) {
  TRect r;
  Visor()->GetRectRecorte(r);
  const TPunto2F s = Visor()->GetRender()->MundoAVisor(p);
  return s.x > 32 && s.x < float(r.ancho - 32) && s.y > 24 && s.y < float(r.alto - 24);
}

bool VisorListo() {
  VentanaVisorMundo* v = Visor();
  return v && v->GetRender() && v->GetRender()->FondoListo();
}

}  // namespace

// The element editor over the sample: a click on SOLDADO1 walking RONDA in the yard opens his
// element; a sight chosen and cancelled leaves no key; angle 45 and a triangular sight (its dialog
// opened and confirmed) are saved into his block, and the restarted game builds him so. Then,
// over the barracks' editor room, ESCALA_EDITOR's ladder is drawn where its two points' line
// crosses the side its floors share.
TEST_F(EditorMuestra, CtrlEClickOnSoldado1EditsHisAngleAndSightAndTheLadderIsDrawnOverTheSharedSide) {
  fs::remove(dir / "DATA.PCK");
  // The scratch copy only: the game view picks units by their selection zone, which the sample's
  // SOLDADO1 lacks.
  {
    std::string texto = test_support::ReadText(mision);
    const std::string de = ".TOKEN SOLDADO1 .POS [ .ESC PATIO .XYZ ( 60 80 0 ) ]";
    const size_t i = texto.find(de);
    ASSERT_NE(i, std::string::npos);
    texto.insert(i + de.size(), " .ZONASELECCION ( Cilindro [ .RADIO 12 .ALTURA 50 ] )");
    std::ofstream(mision, std::ios::binary) << texto;
  }
  test_support::LogCapture log;
  std::string titulo, bloque, rejilla, tituloEscala;
  bool bVistaAbierta = false, bSinZona = false, bComboLibre = false;
  uint32_t uAngulo = 0;
  std::string vista;
  TVector3 vSoldado{0, 0, 0};
  int iAltura = 0;
  std::pair<int, int> punto{0, 0};
  const auto elemento = [] { return dynamic_cast<ElementDialog*>(Activo()); };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_EDITAR);
       }},
      // The pointer follows him up his figure until the editor finds him under it, as a hand does.
      {"over SOLDADO1",
       [&] {
         IBicho* b = g_pMissionEditor->GetUnitUnderCursor();
         if (b && std::string(b->m_szToken) == "SOLDADO1") return true;
         vSoldado = g_pMundo->GetBicho("SOLDADO1")->m_Pos.vPos;
         iAltura = (iAltura + 4) % 80;
         punto = PixelDe({vSoldado.x, vSoldado.y, vSoldado.z + float(iAltura)});
         platform::inject::motion(*Ventana(), punto.first, punto.second);
         return false;
       },
       [&] { test_support::ClickGameView(*Ventana(), punto.first, punto.second); }},
      {"his element", [&] { return elemento() != nullptr; },
       [&] {
         titulo = Activo()->Titulo();
         const uintptr_t h = Activo()->GetHandle();
         dlg::Scroll(h, ElementDialog::ID_ANGULO, 45, true);
         dlg::Select(h, ElementDialog::ID_VISTA, Activo()->ComboFindExact(ElementDialog::ID_VISTA, -1, "VistaTriangular"));
       }},
      // Chosen and cancelled first: the sight goes again.
      {"the sight's dialog", [] { return Activo() && Activo()->Titulo() == "Vista Triangular"; },
       [&] { dlg::Press(Activo()->GetHandle(), IDCANCEL); }},
      {"the sight cancelled", [&] { return elemento() != nullptr; },
       [&] {
         bSinZona = !Activo()->GetNodeHandle()->HasKey("VISTA");
         bComboLibre = Activo()->IsControlEnabled(ElementDialog::ID_VISTA) &&
                       Activo()->ComboGetCurSel(ElementDialog::ID_VISTA) == 0;
         const uintptr_t h = Activo()->GetHandle();
         dlg::Select(h, ElementDialog::ID_VISTA, Activo()->ComboFindExact(ElementDialog::ID_VISTA, -1, "VistaTriangular"));
       }},
      {"the sight's dialog again", [] { return Activo() && Activo()->Titulo() == "Vista Triangular"; },
       [&] {
         bVistaAbierta = true;
         dlg::Type(Activo()->GetHandle(), 1030, "300");
         dlg::Type(Activo()->GetHandle(), 1031, "60");
         dlg::Press(Activo()->GetHandle(), IDOK);
       }},
      {"back in his element", [&] { return elemento() != nullptr; },
       [&] { dlg::Press(Activo()->GetHandle(), IDOK); }},
      {"saved", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         bloque = BloqueDe(test_support::ReadText(mision), "SOLDADO1");
         // The world held while the restarted mission's picture gets ready.
         g_fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
         g_ServiciosMision.fnPuedeAvanzarMundo = MundoRetenido;
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted", [] { return g_pMundo && g_pMundo->GetBicho("SOLDADO1", false) && YardaLista(); },
       [&] {
         auto* b = static_cast<CBicho*>(g_pMundo->GetBicho("SOLDADO1"));
         uAngulo = b->m_aAngulo;
         if (b->m_pVista) vista = g_RegistroVistas.GetNombreDeObjeto(*b->m_pVista) ? g_RegistroVistas.GetNombreDeObjeto(*b->m_pVista) : "";
         // The barracks are a 3D scenario: the developer frees the camera (the developer dialog's
         // "Libre") so that the dialogs centre the view on the points they show.
         Visor()->m_bCamaraLibre = 1;
         const float q[3] = {10100, 150, 20};
         Visor()->SetVista(g_pMundo->GetIndiceEscenario("CUARTEL"), q, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
       }},
      {"the editor's room", [] { return VisorListo() && EnVista({10100, 150, 20}); },
       [&] {
         EditorNode* e = g_pMissionEditor->FindUnit("ESCALA_EDITOR", nullptr, nullptr);
         g_pMissionEditor->OpenElementDialog(e, "ESCALA_EDITOR");
       }},
      {"the ladder's element", [&] { return elemento() != nullptr; },
       [&] { dlg::Press(Activo()->GetHandle(), ElementDialog::ID_VER_COMPOR); }},
      {"the ladder's dialog", [] { return dynamic_cast<LadderDialog*>(Activo()) != nullptr && VisorListo(); },
       [&] {
         tituloEscala = Activo()->Titulo();
         platform::inject::motion(*Ventana(), 8, 8);  // the pointer off the drawing
       }},
      {"over the ladder", [] { return VisorListo() && EnVista({10100, 150, 20}); }, [] {}},
      {"drawn", [] { return true; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = Ventana()->client_width(), alto = Ventana()->client_height();
         std::vector<uint16_t> px;
         if (!d->read_screen(uint32_t(ancho), uint32_t(alto), px)) return;
         const auto [x, y] = PixelDe({10100, 150, 20});
         rejilla = test_support::FrameGrid(px, ancho, alto, x - 32, y - 24, 64, 48);
         dlg::Press(Activo()->GetHandle(), IDCANCEL);
       }},
      {"the ladder's element again", [&] { return elemento() != nullptr; },
       [&] { dlg::Press(Activo()->GetHandle(), IDCANCEL); }},
  });
  EXPECT_EQ(titulo, "Editor de bicho (SOLDADO1)");
  EXPECT_TRUE(bVistaAbierta);
  EXPECT_TRUE(bSinZona) << "the cancelled sight left no key";
  EXPECT_TRUE(bComboLibre) << "its combo back on its first entry, enabled";
  test_support::ExpectGolden(bloque, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/soldado1_editado.txt");
  EXPECT_EQ(uAngulo, 0x20000000u) << "45 degrees";
  EXPECT_EQ(vista, "VistaTriangular");
  EXPECT_EQ(tituloEscala, "Escala");
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/escala_editor.txt");
  EXPECT_NE(rejilla.find("ffe0"), std::string::npos) << "the ladder's yellow line";
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// 200 ticks of the held world, one a frame, twice with the ladder's element and its dialog open
// over the yard (the pointer moving over the view every tick, so that its diagnostic looks for
// COMANDO's valid and water-exit positions): every tick's world checksum is the run's without them.
TEST_F(EditorMuestra, TwoHundredTicksWithTheElementEditorAndTheLadderDiagnosticOpenKeepTheWorldChecksum) {
  auto corre = [&](bool bEditor) {
    std::vector<uint64_t> sumas;
    CJuego::s_pfnArranquePrueba = ArrancaRetenido;
    int iPaso = 0;
    Ejecuta({
        {"the yard", YardaLista,
         [&, bEditor] {
           if (bEditor) PulsaCtrlE();
         }},
        {"the editor", [&, bEditor] { return !bEditor || g_pMissionEditor != nullptr; },
         [&, bEditor] {
           if (!bEditor) return;
           g_pMissionEditor->OpenElementDialog(g_pMissionEditor->FindUnit("ESCALA_EDITOR", nullptr, nullptr), "ESCALA_EDITOR");
           dlg::Press(Activo()->GetHandle(), ElementDialog::ID_VER_COMPOR);
         }},
        {"the ticks",
         [&, bEditor] {
           if (bEditor) platform::inject::motion(*Ventana(), 100 + (iPaso * 7) % 400, 100 + (iPaso * 3) % 250);
           ++iPaso;
           g_pJuego->TickMundo();
           sumas.push_back(SumaMundo(*g_pMundo));
           return sumas.size() == size_t(kTicks);
         },
         [] {}},
    });
    CJuego::s_pfnArranquePrueba = nullptr;
    if (g_fnAvanzaAntes) g_ServiciosMision.fnPuedeAvanzarMundo = g_fnAvanzaAntes;
    g_fnAvanzaAntes = nullptr;
    return sumas;
  };
  const std::vector<uint64_t> sin = corre(false);
  ASSERT_EQ(sin.size(), size_t(kTicks));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::vector<uint64_t> con = corre(true);
    ASSERT_EQ(con.size(), size_t(kTicks));
    for (int t = 0; t < kTicks; ++t) ASSERT_EQ(con[size_t(t)], sin[size_t(t)]) << "tick " << t;
  }
}

}  // namespace VELTA_UNICO
