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
#include "Base/MatematicaDet.h"
#include "GuionMuestra.h"
#include "EditorMisiones/DialogoDeslizadorAltura.h"
#include "EditorMisiones/DialogoElemento.h"
#include "EditorMisiones/DialogoEscala.h"
#include "EditorMisiones/DialogosBancoCables.h"
#include "EditorMisiones/DialogosDetectoresParedes.h"
#include "EditorMisiones/DialogosTransfers.h"
#include "EditorMisiones/DialogosZonasFlotantes.h"
#include "EditorMisiones/ListaSeccion.h"
#include "EditorMisiones/DialogosCorrientes.h"
#include "EditorMisiones/DialogosChuminadas.h"
#include "EditorMisiones/DialogosFachadas.h"
#include "EditorMisiones/DialogosRailes.h"
#include "EditorMisiones/DialogosRiosContornos.h"
#include "EditorMisiones/DialogosFarolas.h"
#include "EditorMisiones/DialogosIntendencia.h"
#include "EditorMisiones/DialogosMision.h"
#include "EditorMisiones/DialogosMochila.h"
#include "EditorMisiones/DialogosMarco.h"
#include "EditorMisiones/DialogosMision.h"
#include "EditorMisiones/DialogosRutas.h"
#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/HerramientaColisiones.h"
#include "EditorMisiones/ListDialogs.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/WinEdit_Macro/MacroInstanceDialog.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/RenderEscena.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/DescParedGolpeable.h"
#include "Juego/Intendencia/Int_Reglas.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/CurvaHermite.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Comportamientos/EscalaRuta.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Unidades/Modelo3DMundo.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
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
using namespace guion_muestra;

namespace {

constexpr const char* kMision = "DATA\\MISIONES\\MUESTRA\\MUESTRA.MIS";
// Length of the checksum runs. The tick step adds one checksum per poll and holds once there are
// exactly this many, so the run with dialogs and the run without them give vectors of equal length
// that can be compared tick by tick.
constexpr int kTicks = 200;

// CTRL+E in the game's window, as the developer presses it.
void PulsaCtrlE() { Pulsa({platform::vk::CONTROL}, 'E'); }

// The handle is asked for at each use instead of being kept, because scripts close and reopen the
// editor and a kept handle would belong to the closed one. It is 0 while there is no editor, so a
// step that presses a control through it first waits for g_pMissionEditor to be set.
uintptr_t Editor() { return g_pMissionEditor ? g_pMissionEditor->GetHandle() : 0; }
// Equals g_pMissionEditor when no child dialog is open over the editor; the scripts use that to
// see that a child has closed. Without an editor it gives null, so a comparison with
// g_pMissionEditor alone also holds when both are null: steps that must tell the two apart check
// the pointer as well.
CEditorDlg* Activo() { return g_pMissionEditor ? g_pMissionEditor->GetActiveDialog() : nullptr; }

// The element list's entries, a line each.
std::string Lineas() {
  // The entries come back in the list's own order, one line each with its line end, so two calls
  // can be compared as whole strings to show that nothing was added, removed or moved. Without an
  // editor the loop does not start and the result is empty.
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
  // The values are the control ids of the template that RegistraPlantillaMarca registers; both use
  // these names, so a control added to one has to be added to the other. The two pick ids differ
  // so that OnCommand can tell the plain pick from the one that keeps the height.
  enum : int32_t { ID_POS = 10, ID_ESC = 11, ID_PICK = 12, ID_PICK_ALTURA = 13 };
  // The name given here is the one RegistraPlantillaMarca registers its controls under, so the two
  // strings must stay the same, and the cases that open this dialog register the template first.
  DlgMarca() : CEditorDlg("IDD_PRUEBA_MARCA", nullptr, nullptr) {}
  // Both "?" buttons go through one path: the pressed id decides bMantiene, which goes to the
  // toggle and is remembered for the click that ends the pick. Example: ID_PICK_ALTURA sets it to
  // true, ID_PICK sets it back to false. Other ids change nothing, and the result is 1 for them
  // too.
  int32_t OnCommand(int32_t, int32_t iId, intptr_t) override {
    if (iId == ID_PICK || iId == ID_PICK_ALTURA) {
      bMantiene = iId == ID_PICK_ALTURA;
      TogglePickPosition(ID_POS, ID_ESC, iId, false, bMantiene);
    }
    return 1;
  }
  // Ends a pick in a fixed order: the clicked point is written into the two edits while the pick
  // is still active, and after that the toggle switches it off. The toggle gets the id and flag of
  // the button that began the pick, rebuilt from bMantiene; with the other button's id it would
  // not mirror the call made in OnCommand.
  void OnLeftDown() override {
    // A left press over the view while no pick runs must leave the two edits as they are.
    if (!IsPickActive()) return;
    MousePosToControls(ID_POS, ID_ESC, false, bMantiene);
    TogglePickPosition(ID_POS, ID_ESC, bMantiene ? ID_PICK_ALTURA : ID_PICK, false, bMantiene);
    // Both buttons are released whichever one began the pick, so a later Check with 1 is a real
    // change of state again and starts a new pick.
    Check(ID_PICK, 0);
    Check(ID_PICK_ALTURA, 0);
  }
  // The mark is drawn from what the two edits hold at that moment, not from a stored point.
  // Setting the text by hand therefore moves the mark as a pick would.
  int32_t DrawOverlay() override {
    DrawControlMarker(ID_POS, ID_ESC);
    return 0;
  }
  // An empty result is what the scripts take as "nothing picked yet", so the step after a click
  // can wait for this text to appear.
  std::string Texto(int32_t id) {
    char sz[80];
    GetText(id, sz, sizeof sz);
    return sz;
  }
  // Carries the choice of button from OnCommand to OnLeftDown, which run in different frames: the
  // press that starts the pick and the click that ends it must pass the same flag.
  bool bMantiene = false;
};

// Gives DlgMarca its controls without a resource: two edits, two "?" buttons and Cancel. The "?"
// are check controls drawn as push buttons, so they stay down during a pick and can be worked with
// Check.
void RegistraPlantillaMarca() {
  using T = TControlPlantilla::Tipo;
  // Rectangles are x, y, width and height inside the dialog: the second "?" ends at 196 + 26 = 222
  // of 240 across, and Cancel ends at 60 + 22 = 82 of 90 down. A control added below or to the
  // right needs the dialog's size raised.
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

// Base of the cases below. A case hands Ejecuta a list of steps, each a name, a condition and an
// action: the condition is polled as the program runs until it holds, then the action runs and the
// next step begins. A condition that ticks the world or moves the pointer does so once per poll.
// Results are kept in locals of the case and checked when Ejecuta has returned.
class EditorMuestra : public CasoMuestra {
 protected:
  // The mission starts as the program starts it unless a case holds it; the editor goes with the
  // program.
  void Ejecuta(std::vector<TPaso> pasos) {
    // The steps are moved in because a case builds its list for one run. Their lambdas refer to
    // locals of the case by reference, which is sound because the run has ended before this call
    // returns.
    CasoMuestra::Ejecuta(std::move(pasos), false);
    // Checked after every run, and some cases make several: an editor left over from one run would
    // make the next CTRL+E show the old window instead of creating one, and the steps would work
    // on a stale document.
    EXPECT_EQ(g_pMissionEditor, nullptr) << "the editor goes with the program";
  }

  // Built from dir, which belongs to the base class and so exists before this member is
  // initialised. It points into the scratch copy, so saves in a case do not touch the sample
  // itself.
  const fs::path mision = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.MIS";
  // The backup that a save makes before it writes the mission. Its presence on disk is how the
  // cases tell that a save took place, and its absence that none did.
  const fs::path copia = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.bak";
  // Takes the place of the user at message boxes: messages holds the texts shown, Asked and Shown
  // search questions and notices, and Answer sets the reply before the press that raises the
  // question. It is a member, so texts gather over a whole case unless the case clears them.
  test_support::ScriptedBoxes cajas;
};

}  // namespace

// Two saves separated by closing and reopening the editor. The second one starts from the file the
// first one wrote, so equal bytes show that writing and reading the layout are stable, not merely
// that an open document writes itself twice alike.
TEST_F(EditorMuestra, CtrlEOpensTheEditorOnceAndGuardarWritesTheMissionAfterItsBackupStableWhenSavedAgain) {
  // With the pack present the mission would be read from it instead of from the file the case
  // saves and reads back. Removing a file that is already gone is no error for fs::remove, so the
  // line can stand at the head of a case whatever the fixture has done before.
  fs::remove(dir / "DATA.PCK");
  const std::string original = test_support::ReadText(mision);
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(original.c_str());
  ASSERT_TRUE(arbol);
  // The expected text is made from the sample itself by reading and writing its tree, so it
  // follows any change of the sample. Comparing the first save with it shows that opening and
  // saving in the editor adds nothing beyond the layout.
  const std::string disposicion = WriteEditorTree(*arbol);
  test_support::LogCapture log;
  std::string primera, segunda, estado;
  size_t creados = 0;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; }, PulsaCtrlE},
      {"a second CTRL+E", [] { return true; },
       [&] {
         // Counted here, one step after the second CTRL+E, because the editor is created again
         // later in the script: read at the end the count would be 2 and would no longer say what
         // the second press did.
         creados = log.count("INF: [Editor] Creado el editor de misiones");
         // Taken before "Guardar" is pressed, so that the description shows the freshly opened
         // editor and its first page.
         estado = dlg::Describe();
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
       }},
      {"saved",
       [&] { return fs::exists(copia); },
       [&] {
         // The saved text is kept now, since the second save will overwrite the file. It serves
         // twice afterwards: as the expected bytes of the second save and of the backup that the
         // second save makes.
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
  // Limited to the editor's own lines: the log of a run holds other errors, such as the one about
  // the missing pack, so a count of every "ERR:" would not be zero.
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
  // front() on an empty vector would be undefined, but the streamed part of a gtest check is
  // evaluated only when the check fails, and this one fails only if there is at least one message.
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  // The first save changes the layout of a file written by hand, the second keeps every byte.
  EXPECT_EQ(test_support::ReadText(copia), primera) << "the backup of the second save is the first";
  // Where the original text is expected to change is the layout; comparing with disposicion
  // instead of the original allows exactly that change and no other.
  EXPECT_EQ(primera, disposicion) << "the editor's layout of the sample";
  EXPECT_EQ(segunda, primera) << "byte for byte";
  // What the drawing layer shows: the editor's window and its first page's controls.
  test_support::ExpectGolden(estado, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/editor_muestra.txt");
}

// The editor stays open beside the menus; there "Probar cambios" has no mission to start again:
// it writes nothing, says why, and starts nothing.
TEST_F(EditorMuestra, ProbarCambiosBesideTheMainMenuWritesNothingAndSaysWhy) {
  fs::remove(dir / "DATA.PCK");
  const std::string original = test_support::ReadText(mision);
  test_support::LogCapture log;
  // Baselines taken in the main menu just before the press. Starting the sample has already logged
  // one start and at least one error, so the checks afterwards compare with these counts instead
  // of with 1 and 0.
  size_t arranques = 0, errores = 0;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor",
       [] { return g_pMissionEditor != nullptr; },
       [] { g_pGestorAplicacion->VuelveAlMenuPrincipal(); }},
      {"the main menu",
       [] { return g_pGestorAplicacion->GetEstado() == ESTADO_MENUS_PRINCIPAL && !g_pJuego; },
       [&] {
         // Both counts are read in the same action as the press that follows, so nothing logged
         // between the start of the program and the menu can be taken for an effect of the button.
         arranques = log.count("INF: Mision arrancada con exito");
         errores = log.count("ERR:");  // the pack's absence is one
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"pressed", [] { return true; }, [] {}},
  });
  // A comparison with the hand-written text is a strict one: even a save without edits would
  // rewrite the file in the editor's layout, so equal bytes mean that no save ran at all.
  EXPECT_EQ(test_support::ReadText(mision), original) << "the mission file's bytes unchanged";
  EXPECT_FALSE(fs::exists(copia)) << "no backup either";
  // The notice is compared in the single-byte encoding the editor uses, where \xF3 is the accented
  // o. The escape ends at the "n" because that is no hexadecimal digit; before a letter from a to
  // f the literal would have to be split.
  EXPECT_TRUE(cajas.Shown("No hay ninguna misi\xF3n en marcha que reiniciar: no se ha guardado nada"))
      << (cajas.messages.empty() ? "" : cajas.messages.front());
  EXPECT_EQ(log.count("INF: Mision arrancada con exito"), arranques) << "no mission started";
  EXPECT_EQ(log.count("ERR:"), errores) << log.text;
}

// The pack is put back and the loose file removed, so loading succeeds through the pack while
// there is no file on disk to write over. Both buttons that save are pressed, and each must refuse
// with its own message and leave the disk as it was.
TEST_F(EditorMuestra, AMissionThatOnlyThePackHoldsLoadsWarnedAndRefusesEverySave) {
  // The pack back (the fixture's copy opened on the yard without it); it keeps the mission.
  CopiaEntera(fs::path(VELTA_RUN_DIR) / "DATA.PCK", dir / "DATA.PCK");
  // Done after the pack has been copied in: from here the pack is the only place the mission can
  // come from.
  fs::remove(mision);
  bool bSoloLectura = false;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         // Both halves matter. A mission that failed to load could also be reported as read-only,
         // so the root must be there as well to show that the pack's copy was really opened.
         bSoloLectura = g_pMissionEditor->IsReadOnly() && g_pMissionEditor->GetRoot() != nullptr;
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
  });
  EXPECT_TRUE(bSoloLectura) << "loaded through the pack, write-protected";
  EXPECT_TRUE(cajas.Shown("El fichero MUESTRA.MIS est\xE1 protegido contra escritura. No podr\xE1 guardar los cambios"));
  // Counts the refusals rather than looking for one, because the two presses must each be refused:
  // "Guardar" and "Probar cambios" reach the save by different buttons. The comparison adds 1 for
  // a matching message and 0 for another.
  size_t refusals = 0;
  for (const std::string& m : cajas.messages) refusals += m.find("Archivo protegido contra escritura...") != std::string::npos;
  EXPECT_EQ(refusals, 2u);
  // A save that ignored the protection would have created the file anew, since it was removed at
  // the start of the case.
  EXPECT_FALSE(fs::exists(mision));
  EXPECT_FALSE(fs::exists(copia));
}

// Two picks at one pixel of the view: the plain one gives the floor point, the second starts from
// a text whose height was set to 3 and must give 3 back. Between them the frame on screen is read
// to find the mark round the projected point and the editor's drawing beside the game's picture.
TEST_F(EditorMuestra, APointPickedOverTheYardIsMarkedThereWithTheEditorBesideTheGameView) {
  // Comes before the first DlgMarca is made, since the dialog takes its controls from this
  // registration by name.
  RegistraPlantillaMarca();
  // The case uses the dialog only while the program runs; what it needs afterwards is copied into
  // the strings, because the dialog is gone with the editor by the time Ejecuta returns.
  DlgMarca* marca = nullptr;
  std::string posicion, escenario, mantenida, rejilla;
  std::chrono::steady_clock::time_point pausa;
  int32_t anchoVentana = 0;
  bool bBandaDibujada = false;
  // The pointer over the middle of the view, then (the next step, as a hand does) the click.
  const auto centro = [] {
    // The view's rectangle is read anew at each call and its offset added, so the result is in
    // window pixels. Example: a view at x = 0 of width 640 gives 320. Reading it anew matters
    // because the window changes its width when the editor opens.
    TRect r;
    Visor()->GetRectRecorte(r);
    return std::pair<int, int>{r.x + r.ancho / 2, r.y + r.alto / 2};
  };
  // Returns an action instead of moving at once, so it can stand directly in a step. The inner
  // lambda copies centro and dx: it runs long after this call has ended, when references to them
  // would be dangling.
  const auto mueve = [centro](int dx) {
    return [centro, dx] { platform::inject::motion(*VentanaJuego(), centro().first + dx, centro().second); };
  };
  const auto clic = [centro](int dx) {
    return [centro, dx] { test_support::ClickGameView(*VentanaJuego(), centro().first + dx, centro().second); };
  };
  const auto aparta = [] { platform::inject::motion(*VentanaJuego(), 8, 8); };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         // The dialog is opened first and its button checked afterwards, since the check goes
         // through the handle, which belongs to the open dialog. The next step waits for
         // IsPickActive to see that the press reached OnCommand.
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
         // Reads back what was presented, as 16-bit pixels row after row over the whole client
         // width. That width includes the strip beside the game's picture, so offsets into the
         // buffer use anchoVentana and not the width of the view.
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         anchoVentana = VentanaJuego()->client_width();
         std::vector<uint16_t> px;
         const int alto = VentanaJuego()->client_height();
         if (!d->read_screen(uint32_t(anchoVentana), uint32_t(alto), px)) return;
         // The mark: an 8 x 8 red square round the point's projection, in the viewer's pixels.
         float v[3] = {0, 0, 0};
         // The picked text is three numbers separated by blanks, and projecting them again gives
         // the pixel where the mark must be. v starts at zero, so a text that cannot be parsed
         // gives the origin instead of unset values.
         std::sscanf(posicion.c_str(), "%g %g %g", &v[0], &v[1], &v[2]);
         VentanaVisorMundo* visor = Visor();
         TRect r;
         visor->GetRectRecorte(r);
         const TPunto2F p = visor->GetRender()->MundoAVisor({v[0], v[1], v[2]});
         // The projection is relative to the view, the pixels read are relative to the window, so
         // the corner of the view's rectangle is added on both axes.
         const int cx = int(p.x) + r.x, cy = int(p.y) + r.y;
         // A 12 by 12 window round the mark: 2 pixels more than the 8 by 8 square on each side, so
         // the text shows the square's edges and that the red ends there. A red pixel becomes "R",
         // anything else ".".
         for (int y = cy - 6; y < cy + 6; ++y) {
           for (int x = cx - 6; x < cx + 6; ++x)
             rejilla += px[size_t(y) * size_t(anchoVentana) + size_t(x)] == CEditorDlg::ROJO ? 'R' : '.';
           rejilla += '\n';
         }
         // Appended after the letters: the pixels of the mark's own 8 by 8 area, from 4 left and
         // above its centre. The golden thus holds both the outline's shape and the colours inside
         // it.
         rejilla += test_support::FrameGrid(px, anchoVentana, alto, cx - 4, cy - 4, 8, 8);
         // Beside the frame the dialogs' strip holds the editor's drawing.
         for (int x = 660; x < anchoVentana && !bBandaDibujada; ++x) bBandaDibujada = px[size_t(60) * size_t(anchoVentana) + size_t(x)] != px[size_t(60) * size_t(anchoVentana) + 660];
         // The same pick with the height kept: a point 3 above the floor stays 3 above it.
         marca->SetText(DlgMarca::ID_POS, (posicion.substr(0, posicion.rfind(' ')) + " 3").c_str());
         // Checked after the edited text is in place, because this pick takes the height to keep
         // from the position edit. With a picked text of "x y 0" the edit now holds "x y 3", so a
         // result ending in 0 would betray a lost height.
         dlg::Check(marca->GetHandle(), DlgMarca::ID_PICK_ALTURA, 1);
       }},
      // The same spot once a double click's time has passed.
      {"picking with the height kept", [&] { return marca->IsPickActive(); },
       [&] {
         mueve(0)();
         // The clock starts once the pointer is back over the spot; steady_clock cannot be set
         // back, so the wait in the next step is not upset by a change of the system time.
         pausa = std::chrono::steady_clock::now();
       }},
      {"over the yard again",
       [&] { return std::chrono::steady_clock::now() - pausa > std::chrono::milliseconds(platform::double_click_time_ms() + 100); },
       clic(0)},
      {"picked again", [&] { return !marca->IsPickActive(); }, [&] { mantenida = marca->Texto(DlgMarca::ID_POS); }},
  });
  EXPECT_EQ(escenario, "PATIO");
  // Two blanks make three numbers: the position has its height, not just x and y.
  EXPECT_EQ(std::count(posicion.begin(), posicion.end(), ' '), 2) << posicion;
  // The game's picture is 640 wide, so a wider client area can only come from the space added for
  // the editor.
  EXPECT_GT(anchoVentana, 640) << "the window widened for the editor beside the game view";
  EXPECT_TRUE(bBandaDibujada);
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/marca_patio.txt");
  // Takes what follows the last blank, the height: "210 190 3" gives "3". The x and y may differ a
  // little from the first pick, since the same pixel is seen at another height.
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
         // The list as it stands before the new unit. It is compared later with the list after
         // Cancel and also with the golden, so one snapshot serves as baseline and as result.
         lista = Lineas();
         dlg::Press(Editor(), MissionEditor::ID_NUEVO_BICHO);
       }},
      {"a new unit's dialog", [] { return Activo() && Activo() != g_pMissionEditor; },
       [&] {
         // Read while the new unit's dialog is still open, when its provisional entry is in the
         // list. The text is cut from "<BICHO" up to its line end, and nuevo stays empty if there
         // is no such entry.
         const std::string l = Lineas();
         const size_t p = l.find("<BICHO");
         if (p != std::string::npos) nuevo = l.substr(p, l.find('\n', p) - p);
         dlg::Press(Activo()->GetHandle(), IDCANCEL);
       }},
      {"cancelled", [] { return Activo() == g_pMissionEditor; },
       [&] {
         // Whole-string equality covers order too: an entry put back in another place would fail
         // as much as one left behind.
         EXPECT_EQ(Lineas(), lista) << "the cancelled unit went";
         dlg::Press(Editor(), IDCANCEL);
       }},
  });
  test_support::ExpectGolden(lista, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/elementos_muestra.txt");
  EXPECT_EQ(lista.substr(0, lista.find('\n')), "PUERTA_FUERA");
  EXPECT_NE(lista.find("ALAMBRADA_CASA"), std::string::npos);
  // substr(0, 6) of an empty string is an empty string and does not throw, so a missing entry
  // shows as a plain failure with the list printed.
  EXPECT_EQ(nuevo.substr(0, 6), "<BICHO") << lista;
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// "OKINV" on the sample: No changes nothing; Yes saves the mission and writes its mirrored copy
// and the mirrored group scripts beside it, and the editor closes.
TEST_F(EditorMuestra, CtrlEOkinvWritesTheMirroredMissionAndGroupScripts) {
  fs::remove(dir / "DATA.PCK");
  // The mirrored copy lies beside the mission under the same name with "_Inv" added; the group
  // scripts' copy follows the same pattern.
  const fs::path inv = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA_Inv.MIS";
  bool bTrasNo = true;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         // The reply has to be set before the press, because the question is raised and answered
         // while the press is being handled.
         cajas.Answer(false);
         dlg::Press(Editor(), MissionEditor::ID_OKINV);
         // Evaluated between the two presses, the only moment at which the effect of No can be
         // seen: neither the mirrored file nor a backup exists and the editor is still open. After
         // Yes all three are different.
         bTrasNo = !fs::exists(inv) && !fs::exists(copia) && g_pMissionEditor != nullptr;
         cajas.Answer(true);
         dlg::Press(Editor(), MissionEditor::ID_OKINV);
       }},
      {"mirrored", [] { return g_pMissionEditor == nullptr; }, [] {}},
  });
  EXPECT_TRUE(bTrasNo) << "No leaves the disk alone";
  EXPECT_TRUE(cajas.Asked("Se guardar\xE1 MUESTRA.MIS de forma normal y, adem\xE1s, se crear\xE1n MUESTRA_INV.MIS"));
  const std::string invertida = test_support::ReadText(inv);
  // The 18 characters are the opening bracket, a carriage return and line feed, two blanks,
  // ".INVERTIDO 1" and a carriage return: 1 + 2 + 2 + 12 + 1. The key must therefore be the first
  // in the file, with the value 1 and nothing after it on its line.
  EXPECT_EQ(invertida.substr(0, 18), "[\r\n  .INVERTIDO 1\r") << invertida.substr(0, 40);
  EXPECT_TRUE(fs::exists(dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA_Inv.GSC"));
  // The backup belongs to an ordinary save of the mission, so its presence shows that the
  // unmirrored file was written as well.
  EXPECT_TRUE(fs::exists(copia)) << "saved normally first";
}

// The sections' and the settings' dialogs open over the game from pages 1 to 3 and close again.
TEST_F(EditorMuestra, CtrlEOpensEverySettingsDialogAndASectionOverTheGame) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  std::vector<std::string> titulos;
  // A button is visible on one of the tab pages only, so the page has to be chosen before the
  // press; the pair keeps the two together.
  struct TBoton {
    int32_t iPagina, iBoton;
  };
  // The order here is the order of the titles expected at the end. A new entry needs its title
  // added at the same place there.
  const std::vector<TBoton> botones = {{1, 1052}, {1, 1061}, {3, 1065}, {2, 1077}, {1, 1067}};
  std::vector<TPaso> pasos = {{"the yard", YardaLista, PulsaCtrlE}};
  // Adds two steps per button: one that opens the dialog from the editor and one that notes its
  // title and cancels it. The first waits until the editor is the active dialog again, so a dialog
  // that failed to close stops the script instead of being taken for the next one.
  for (const TBoton& b : botones) {
    // b is copied into the action, which runs after the loop has ended; titulos is captured by
    // reference because it outlives the run and collects the results.
    pasos.push_back({"the editor", [] { return Activo() == g_pMissionEditor && g_pMissionEditor->EsVisible(); },
                     [b] {
                       dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, b.iPagina);
                       dlg::Press(Editor(), b.iBoton);
                     }});
    pasos.push_back({"its dialog", [] { return Activo() && Activo() != g_pMissionEditor; },
                     [&titulos] {
                       // The title is stored before Cancel is pressed, as the dialog may no longer
                       // exist afterwards.
                       titulos.push_back(Activo()->Titulo());
                       dlg::Press(Activo()->GetHandle(), IDCANCEL);
                     }});
  }
  Ejecuta(std::move(pasos));
  // Compares the whole vector, so a dialog opened by the wrong button, a missing one and a changed
  // order all fail, and the message prints both lists.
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
         // The row is looked up by its exact text instead of by a fixed index, so macros added to
         // the list do not disturb the case. The -1 starts the search at the first row.
         const int i = Activo()->ListFindExact(ListaMacrosDlg::ID_LISTA, -1, "PISTOLA");
         dlg::Select(Activo()->GetHandle(), ListaMacrosDlg::ID_LISTA, i);
         dlg::Press(Activo()->GetHandle(), ListaMacrosDlg::ID_OK);
       }},
      {"the pistol's dialog", [] { return dynamic_cast<MacroInstanceDialog*>(Activo()) != nullptr; },
       [&] {
         // Describes the dialogs before anything is typed, so the default position and scenario
         // can be checked against the view.
         dialogo = dlg::Describe();
         auto* d = dynamic_cast<MacroInstanceDialog*>(Activo());
         char sz[64] = {};
         // The view's centre is read from the dialog at the same moment as the position it
         // proposed; the two texts can be compared as strings because both are formatted by the
         // editor.
         d->GetViewCentreText(sz, sizeof sz);
         centro = sz;
         // A position parameter takes three neighbouring ids: the position's edit at uMain - 2,
         // the scenario's at uMain - 1 and the pick button at uMain itself. Parameter 1 is the
         // position, parameter 0 the token that is typed below.
         d->GetText(d->Params()[1]->Current().uMain - 2, sz, sizeof sz);
         sitio = sz;
         dlg::Type(d->GetHandle(), d->Params()[0]->Current().uMain, "PISTOLA_EDITOR");
         dlg::Press(d->GetHandle(), IDOK);
       }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         // The file can be read straight after the press, since the save is done by the time Press
         // returns; no waiting step is needed between the two.
         guardada = test_support::ReadText(mision);
         // The world held while the restarted mission's picture gets ready.
         RetieneMundo();
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted with the pistol",
       [] { return g_pMundo && g_pMundo->GetBicho("PISTOLA_EDITOR", false) != nullptr && YardaLista(); }, [] {}},
      {"drawn",
       [] { return true; },
       [&] {
         // Runs one step after the restarted world was found ready, so that a frame with the
         // pistol in it has been presented before the pixels are read.
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = VentanaJuego()->client_width(), alto = VentanaJuego()->client_height();
         std::vector<uint16_t> px;
         if (!d->read_screen(uint32_t(ancho), uint32_t(alto), px)) return;
         TRect r;
         Visor()->GetRectRecorte(r);
         float v[3] = {0, 0, 0};
         std::sscanf(sitio.c_str(), "%g %g %g", &v[0], &v[1], &v[2]);
         const TPunto2F p = Visor()->GetRender()->MundoAVisor({v[0], v[1], v[2]});
         // Crops 64 by 48 pixels with the pistol's projected point in the middle, hence 32 to the
         // left and 24 up. A small crop keeps the golden from depending on the rest of the yard.
         rejilla = test_support::FrameGrid(px, ancho, alto, int(p.x) + r.x - 32, int(p.y) + r.y - 24, 64, 48);
       }},
  });
  EXPECT_NE(dialogo.find("\"  Token\""), std::string::npos) << dialogo;
  EXPECT_NE(dialogo.find("\"  PosMundo\""), std::string::npos) << dialogo;
  // The new instance proposes the point at the middle of the view and the case does not change it,
  // so the same text must stand in the edit as the view gave.
  EXPECT_EQ(sitio, centro) << "at the view's centre:\n" << dialogo;
  EXPECT_EQ(std::count(sitio.begin(), sitio.end(), ' '), 2) << sitio;
  EXPECT_NE(dialogo.find("\"PATIO\""), std::string::npos) << dialogo;
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  // The whole saved mission is compared, so anything that the placing of one pistol changed
  // elsewhere in the file shows here too.
  test_support::ExpectGolden(guardada, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/muestra_pistola.mis");
  EXPECT_NE(guardada.find("Token PISTOLA_EDITOR"), std::string::npos);
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/pistola_patio.txt");
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// A mission file's text split at two of MUNDO's lists: the lists (from their key's line to the
// line that closes them) and the rest.
static std::pair<std::string, std::string> SeparaListas(const std::string& texto, const std::vector<std::string>& claves) {
  // Works line by line with one piece of state: cierre is empty outside the named lists, and
  // inside one it holds the text that its closing line starts with. Each line, with its line end,
  // goes to exactly one of the two results, so nothing of the text is lost.
  std::string listas, resto, cierre;
  size_t i = 0;
  while (i < texto.size()) {
    // The last line may lack its line end: find then gives npos and the minimum picks the last
    // character. For "a\nb" the first round takes "a\n" and goes on at 2, the second takes "b" and
    // goes on at 3, which ends the loop.
    const size_t fin = std::min(texto.find('\n', i), texto.size() - 1);
    const std::string linea = texto.substr(i, fin + 1 - i);
    i = fin + 1;
    const size_t sangria = linea.find_first_not_of(' ');
    // Looked for only outside a list. The compared piece is the dot, the key and the carriage
    // return, hence the size plus 2: a longer key that begins with the same letters does not
    // match, nor does a key with its value on the same line. The closing text is a bracket at the
    // same indentation as the key.
    if (cierre.empty() && sangria != std::string::npos)
      for (const std::string& c : claves)
        if (linea.compare(sangria, c.size() + 2, "." + c + "\r") == 0) cierre = std::string(sangria, ' ') + ")";
    (cierre.empty() ? resto : listas) += linea;
    // Checked after the line has been added, so the closing line still belongs to the list. Lists
    // nested inside are indented further and have a blank where the bracket is expected, so they
    // do not end the outer one.
    if (!cierre.empty() && linea.rfind(cierre, 0) == 0) cierre.clear();
  }
  return {listas, resto};
}

// The pointer onto a world point of the view, and a click there.
static std::pair<int, int> PixelDe(const TVector3& p) {
  // Truncates the projected coordinates, while the helpers further down that aim at corners and
  // nodes round them; the two can differ by a pixel for the same point. It depends on the view's
  // current position, so it is called again after each move of the view.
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
  // sinEditar and editada are saves of the same open document before and after the edits, which
  // makes them comparable line by line.
  std::string sinEditar, editada, rejilla, posicion, escenario;
  // Points on the floor of two scenarios: the first is clicked while the yard is shown, the second
  // once the cable's dialog has brought up the house. Projecting one while the other scenario is
  // shown would give a meaningless pixel.
  const TVector3 vPatio{200, 200, 0}, vCasa{160, 40, 0};
  int32_t iAltura = 0;
  size_t nNodos = 0;
  int iNodos = 0;
  bool bPosicion = false;
  // A full key stroke, down and up. Without the release the next stroke of the same key could
  // count as a repeat.
  const auto tecla = [](int32_t k) {
    platform::inject::key(*VentanaJuego(), k, true);
    platform::inject::key(*VentanaJuego(), k, false);
  };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         // Saves once before any edit, so the baseline is already in the editor's layout. Compared
         // with the hand-written file, nearly every line would differ and the edited lists could
         // not be told apart.
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         sinEditar = test_support::ReadText(mision);
         dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
         dlg::Press(Editor(), 8);
       }},
      {"the bank", [] { return dynamic_cast<PositionBankDialog*>(Activo()) != nullptr; },
       [&] { dlg::Press(Activo()->GetHandle(), PositionBankDialog::ID_MAS); }},
      {"a new position", [] { return dynamic_cast<PositionDialog*>(Activo()) != nullptr; },
       [&] {
         // The name is typed with a blank, while the game is later asked for "BAJO_PUENTE": on the
         // way through the editor and the file the blank has become an underscore.
         dlg::Type(Activo()->GetHandle(), PositionDialog::ID_NOMBRE, "BAJO PUENTE");
         dlg::Scroll(Activo()->GetHandle(), PositionDialog::ID_ANGULO, 45, true);
         // The move and the click stand in separate steps, so that a frame passes between them and
         // the program has taken in the new pointer position when the button goes down.
         platform::inject::motion(*VentanaJuego(), PixelDe(vPatio).first, PixelDe(vPatio).second);
       }},
      {"over the yard's point", [] { return true; },
       [&] { test_support::ClickGameView(*VentanaJuego(), PixelDe(vPatio).first, PixelDe(vPatio).second); }},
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
         // Looked up by name, since the row of a cable depends on the others in the list.
         const int i = Activo()->ListFindExact(CablesDialog::ID_LISTA, -1, "CABLE_CASA");
         dlg::Select(Activo()->GetHandle(), CablesDialog::ID_LISTA, i);
         dlg::Press(Activo()->GetHandle(), CablesDialog::ID_EDITA);
       }},
      {"the house's cable", [] { return dynamic_cast<CableDialog*>(Activo()) != nullptr && YardaLista(); },
       [&] { platform::inject::motion(*VentanaJuego(), PixelDe(vCasa).first, PixelDe(vCasa).second); }},
      {"over the house's lawn", [] { return true; },
       [&] { test_support::ClickGameView(*VentanaJuego(), PixelDe(vCasa).first, PixelDe(vCasa).second); }},
      {"a fourth node", [] { return dynamic_cast<CableDialog*>(Activo())->Nodes().size() == 4; },
       [&] { platform::inject::motion(*VentanaJuego(), PixelDe(vCasa).first + 1, PixelDe(vCasa).second); }},
      {"hovered", [] { return dynamic_cast<CableDialog*>(Activo())->HoveredNode() == 3; },
       [&] {
         // The strokes go to the node under the pointer, which is why the step before waits until
         // the fourth node, index 3, is the hovered one. Each raises it by 2: from 50 to 60 after
         // five.
         for (int k = 0; k < 5; ++k) tecla('A');
       }},
      {"raised", [] { return true; },
       [&] {
         auto* d = dynamic_cast<CableDialog*>(Activo());
         iAltura = d->Nodes().back().iAltura;
         platform::inject::motion(*VentanaJuego(), 8, 8);  // the pointer off the overlay
       }},
      {"drawn", [] { return true; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = VentanaJuego()->client_width(), alto = VentanaJuego()->client_height();
         std::vector<uint16_t> px;
         if (d->read_screen(uint32_t(ancho), uint32_t(alto), px)) {
           // Aims at 30 above the floor, halfway up to the node's height of 60, so the crop of 64
           // by 48 shows the middle of what is drawn there.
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
         // Kept before the restart, so that both the file comparison and the restarted game refer
         // to the same save.
         editada = test_support::ReadText(mision);
         RetieneMundo();
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted", [] { return g_pMundo && g_pMundo->GetCable("CABLE_CASA") && YardaLista(); },
       [&] {
         // Counted in the restarted world's own cable, so it proves that the saved list is read by
         // the game, not merely written by the editor.
         iNodos = static_cast<CCable*>(g_pMundo->GetCable("CABLE_CASA"))->GetNumNodos();
         bPosicion = g_pMundo->m_pBancoPosiciones && g_pMundo->m_pBancoPosiciones->BuscaLista("BAJO_PUENTE");
       }},
  });
  nNodos = size_t(iNodos);
  EXPECT_EQ(escenario, "PATIO");
  // The first 8 characters are "200 200 ": both numbers and the blank after each, so a value such
  // as 2001 would not pass. The height that follows is left to the printed text.
  EXPECT_EQ(posicion.substr(0, 8), "200 200 ") << posicion;
  EXPECT_EQ(iAltura, 60) << "the current height 50 of the last node read, raised by 2 five times";
  EXPECT_EQ(nNodos, 4u);
  EXPECT_TRUE(bPosicion);
  // Both saves are split in the same way. The remainders must be equal, which confines the edits
  // to the two lists, and the lists must differ, which guards against a split that found nothing.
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
  // Replaces the first place where the text occurs and asserts that there is one. An ASSERT inside
  // a lambda leaves the lambda only: the case goes on with the text unchanged and fails again at
  // the checks further down.
  const auto sustituye = [&](const std::string& de, const std::string& a) {
    const size_t i = texto.find(de);
    ASSERT_NE(i, std::string::npos) << de;
    texto.replace(i, de.size(), a);
  };
  sustituye("[ .ID 2 .ESC CASA", "[ .ID 2 .FACHADAPEQUENIA 1 .ESC CASA");
  sustituye("[ .ID 1 .ESC CASA", "[ .ID 1 # the house's front\r\n .ESC CASA");
  // The stream is a temporary, so the file is closed and complete at the end of this statement,
  // before the program opens it. Binary mode keeps the carriage returns in the text as they are.
  std::ofstream(mision, std::ios::binary) << texto;
  // The tree of the mission as the program will load it, including the two insertions. Its
  // untouched facades are needed at the end to compare everything outside that section.
  const std::unique_ptr<EditorNode> original = ReadEditorTree(texto.c_str());
  ASSERT_TRUE(original);
  test_support::LogCapture log;
  FacadesDialog* fachadas = nullptr;
  std::string rejilla, guardada;
  TVector3 baseDer{0, 0, 0}, baseJuego{0, 0, 0};
  uint32_t uFlagsJuego = 0;
  // Counts the action that saves and restarts, so a script that stopped before it is seen as such
  // and not only through its missing results.
  int iPaso = 0;
  const TVector3 desde{90, 58, 0};
  // The window pixel of a world point of CASA's view.
  const auto pixel = [](const TVector3& p) {
    // Rounds to the nearest pixel, since the corner has to be hit within a small distance. The
    // world point must belong to the scenario on show at the time of the call.
    TRect r;
    Visor()->GetRectRecorte(r);
    const TPunto2F s = Visor()->GetRender()->MundoAVisor(p);
    return std::pair<int, int>{int(std::lround(s.x)) + r.x, int(std::lround(s.y)) + r.y};
  };
  const auto mueve = [&](const TVector3& p) {
    const auto [x, y] = pixel(p);
    platform::inject::motion(*VentanaJuego(), x, y);
  };
  // The pixel near (100 58 0) whose floor point lies in [100, 101) x [58, 59): the corner lands
  // where the game's truncation reads (100 58 0).
  const auto sobreDestino = [&] {
    TRect r;
    Visor()->GetRectRecorte(r);
    const GERenderEscena* v = Visor()->GetRender();
    const TParametrosVista pv = v->GetParametrosVista();
    const TPunto2F s = v->MundoAVisor({100.5f, 58.5f, 0});
    // Tries the 7 by 7 pixels round the projected target: d = 0 is the offset (-3, -3), 24 is (0,
    // 0) and 48 is (3, 3). Projection and rounding do not lead back to exactly the same world
    // point, so each candidate is projected back to the floor and the first one inside the wanted
    // unit square is taken.
    for (int d = 0; d < 49; ++d) {
      const int px = int(std::lround(s.x)) + d % 7 - 3, py = int(std::lround(s.y)) + d / 7 - 3;
      // The camera works in coordinates of its whole picture: a viewer pixel is divided by the
      // zoom and moved by the view's offset before it is turned into a world point at height 0.
      const TVector3 w = v->GetRegistroVisor().pCamara->PantallaAMundo({float(px) / pv.zoom + pv.x, float(py) / pv.zoom + pv.y}, 0);
      if (w.x >= 100 && w.x < 101 && w.y >= 58 && w.y < 59) return std::pair<int, int>{px + r.x, py + r.y};
    }
    return std::pair<int, int>{int(std::lround(s.x)) + r.x, int(std::lround(s.y)) + r.y};
  };
  const auto boton = [&](int b, bool bAbajo, const TVector3& p) {
    const auto [x, y] = pixel(p);
    platform::inject::button(*VentanaJuego(), b, bAbajo, x, y);
  };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; }, [] { Visor()->VeAEscenario(1); }},
      {"in CASA", [] { return Visor()->GetEscenario() == 1 && YardaLista(); },
       [] {
         // The view is centred on the facade before its editor opens, so that the corner, the
         // target and the facade's inside all lie within the view when they are projected.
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
         // The drag is made of separate moves, one per step, because the program handles the
         // pointer frame by frame: press, a first move, the move to the target, and the release at
         // that same pixel.
         const auto [x, y] = sobreDestino();
         platform::inject::motion(*VentanaJuego(), x, y);
       }},
      {"moved", [] { return true; },
       [&] {
         const auto [x, y] = sobreDestino();
         platform::inject::button(*VentanaJuego(), 0, false, x, y);
       }},
      {"released", [] { return true; },
       [&] {
         // Read from the editor's model right after the release, in order to compare it later with
         // what the game read from the file.
         baseDer = fachadas->Edicion().Modelo().Fachadas()[0]->vBaseDer;
         mueve({55, 58, 25});  // inside facade 1, off its rectangles
       }},
      {"over the facade", [&] { return fachadas->Edicion().GetActual() == fachadas->Edicion().Modelo().Fachadas()[0].get(); },
       [&] {
         // A right press and release over the facade opens its flags. The step before waited until
         // facade 1 was the current one, so the dialog that opens belongs to it and not to its
         // neighbour.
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
         const int ancho = VentanaJuego()->client_width(), alto = VentanaJuego()->client_height();
         std::vector<uint16_t> px;
         // A failed read ends the action before OK is pressed, so the script does not go on to
         // save with an empty crop.
         if (!d->read_screen(uint32_t(ancho), uint32_t(alto), px)) return;
         const auto [x, y] = pixel({100, 58, 0});
         rejilla = test_support::FrameGrid(px, ancho, alto, x - 32, y - 24, 64, 48);
         dlg::Press(fachadas->GetHandle(), IDOK);
       }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         guardada = test_support::ReadText(mision);
         RetieneMundo();
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
         ++iPaso;
       }},
      {"restarted",
       [] {
         // The world is asked again at each poll: it is missing for a while during the restart,
         // and before that the old one still answers with its corner at x = 90. Starting der at 90
         // makes both "no facade" and "old facade" read as not ready, until the moved corner
         // appears.
         const auto* f = g_pMundo ? dynamic_cast<const Fachada*>(g_pMundo->GetFachada(1)) : nullptr;
         TVector3 izq, der{90, 0, 0};
         if (f) f->GetPuntosBase(&izq, &der);
         return der.x != 90 && YardaLista();
       },
       [&] {
         const auto* f = dynamic_cast<const Fachada*>(g_pMundo->GetFachada(1));
         if (!f) return;
         TVector3 izq;
         // Reads base and flags from the game's own facade, not from the editor's tree, so the
         // values have gone through the saved file and the game's reader.
         f->GetPuntosBase(&izq, &baseJuego);
         uFlagsJuego = f->GetFlags();
       }},
  });
  EXPECT_EQ(iPaso, 1);
  // The release lands on the pixel nearest the target: within a unit of (100 58 0), at its height.
  EXPECT_NEAR(baseDer.x, 100.0f, 1.5f);
  EXPECT_NEAR(baseDer.y, 58.0f, 1.5f);
  // Exact, unlike x and y: the corner is dragged along the floor and its height must not pick up
  // anything from the projection.
  EXPECT_EQ(baseDer.z, 0.0f);
  EXPECT_NEAR(baseJuego.x, baseDer.x, 1e-3f) << "the game reads the moved corner as saved";
  EXPECT_NEAR(baseJuego.y, baseDer.y, 1e-3f);
  EXPECT_EQ(baseJuego.z, 0.0f);
  // Compares the whole set of flags: the one set in the dialog is added to the one the facade had,
  // and nothing else may appear or be lost.
  EXPECT_EQ(uFlagsJuego, uint32_t(Fachada::ESCALABLE | Fachada::CRAMPEABLE));
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(guardada.c_str());
  ASSERT_TRUE(arbol);
  EditorNode* pMundo = arbol->GetByKey("MUNDO");
  ASSERT_TRUE(pMundo && pMundo->GetByKey("FACHADAS"));
  const std::string seccion = WriteEditorTree(*pMundo->GetByKey("FACHADAS"));
  // If the key were missing, find would give npos, the largest value, and this comparison would
  // pass; the check that follows rules that out.
  EXPECT_GT(seccion.find(".FACHADAPEQUENIA 1"), seccion.find(".ID 2")) << "kept on facade 2:\n" << seccion;
  EXPECT_NE(seccion.find(".FACHADAPEQUENIA 1"), std::string::npos);
  test_support::ExpectGolden(seccion, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/fachadas_casa.txt");
  // Everything else as a save of the unedited copy writes it.
  auto* pMundoOriginal = static_cast<EditorBlockNode*>(original->GetByKey("MUNDO"));
  // In both trees the facades are replaced with copies of the original section, which leaves a
  // comparison of everything else in the mission. Clone is needed because each tree holds its
  // values itself and the section goes into two of them.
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
  // over the cable list, drawing in the game view; 3: the facade editor drawing and picking over it;
  // 4: the route editor on CASA_IDA; 5: a pass-through door's preview model.
  bool bPrevia = false;
  // Runs the whole program once in the given mode and returns the checksum after each tick. Mode 0
  // is the baseline; the other modes differ only in what is opened before the first tick, so a
  // differing checksum can be put down to those dialogs.
  auto corre = [&](int iModo) {
    std::vector<uint64_t> sumas;
    // Set inside the lambda because the hook is taken down at its end: each run must start with
    // the world held, or ticks of its own would come between the counted ones.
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
             // Hands the dialog's command to the editor directly, as choosing the macro in its
             // list would. The name travels as a pointer in the last argument; a string literal
             // lasts as long as the program, so it is still valid whenever it is read.
             g_pMissionEditor->OnCommand(0, CEditorDlg::CMD_MACRO_ELEGIDA, reinterpret_cast<intptr_t>("PISTOLA"));
           } else if (iModo == 2) {
             dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
             dlg::Press(Editor(), 1077);
             dlg::Select(Activo()->GetHandle(), CablesDialog::ID_LISTA, 1);
             dlg::Press(Activo()->GetHandle(), CablesDialog::ID_EDITA);
           } else if (iModo == 3) {
             dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
             dlg::Press(Editor(), 1079);
             // Puts the pointer over the view, because the facade editor looks for what lies under
             // it as well as drawing: both kinds of work should go on during the ticks.
             platform::inject::motion(*VentanaJuego(), 200, 200);
           } else if (iModo == 4) {
             // The route editor on the house's route, drawing and picking over the view.
             dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 1);
             dlg::Press(Editor(), 1052);
             dlg::Press(Activo()->GetHandle(), MissionLogicDialog::ID_RUTAS);
             dlg::DoubleClick(Activo()->GetHandle(), RouteListDialog::ID_LISTA, 2);
             platform::inject::motion(*VentanaJuego(), 200, 200);
           } else if (iModo == 5) {
             // A pass-through door's preview model shown in the yard, on the front door's block.
             EditorNode* b = g_pMissionEditor->GetRoot()->GetByKey("MUNDO")->GetByKey("BICHOS")->GetChild(0);
             EditorNode* c = b ? b->GetByKey("COMPORTAMIENTO") : nullptr;
             EditorDocument& doc = g_pMissionEditor->GetEditorDocument();
             // The dialog is built on a handle to the existing behaviour block, so its preview
             // starts from real data. The parent is set before Open so that closing leads back to
             // the editor.
             auto* d = new PassThroughDialog(doc.OpenBlockHandle(c ? c->GetChild(1) : nullptr), &doc);
             d->SetParentDlg(g_pMissionEditor);
             CEditorDlg::Open(d, nullptr);
             dlg::Select(d->GetHandle(), PassThroughDialog::ID_ABI, 0);
             // Noted during the run, because an empty preview would leave the checksums equal
             // without having tested anything.
             bPrevia = d->Modelo(0).EstaListo();
           }
         }},
        {"the ticks",
         [&] {
           // The tick is made inside the condition, so one tick happens per poll and the program
           // goes through a frame between two of them, with the dialogs drawing and picking. Run
           // in one loop, the ticks would leave the dialogs no turn.
           g_pJuego->TickMundo();
           sumas.push_back(SumaMundo(*g_pMundo));
           // False until there are kTicks checksums, which keeps the script at this step; the
           // empty action then lets the run end.
           return sumas.size() == size_t(kTicks);
         },
         [] {}},
    });
    // The hold is undone here and not left to the fixture, because the lambda is called several
    // times within one case. The saved callback is put back if there is one and then cleared, so
    // it cannot be restored a second time later.
    CJuego::s_pfnArranquePrueba = nullptr;
    if (g_fnAvanzaAntes) g_ServiciosMision.fnPuedeAvanzarMundo = g_fnAvanzaAntes;
    g_fnAvanzaAntes = nullptr;
    return sumas;
  };
  const std::vector<uint64_t> sin = corre(0);
  // Asserted before any indexing: a run cut short would otherwise be read past its end, and a
  // baseline that stopped early would make the comparison meaningless.
  ASSERT_EQ(sin.size(), size_t(kTicks));
  for (int iModo : {1, 2, 3, 4, 5}) {
    // Adds the mode to the message of any failure inside the loop, as the tick's number alone
    // would not tell which dialogs were open.
    SCOPED_TRACE(iModo);
    const std::vector<uint64_t> con = corre(iModo);
    ASSERT_EQ(con.size(), size_t(kTicks));
    // ASSERT stops at the first tick that differs. That is the one worth knowing: a world that has
    // drifted once usually goes on differing, and the rest would only bury it.
    for (int t = 0; t < kTicks; ++t) ASSERT_EQ(con[size_t(t)], sin[size_t(t)]) << "tick " << t;
  }
  EXPECT_TRUE(bPrevia) << "the preview model was on screen";
}

// The house's route CASA_IDA in the route editor, as a developer works it: the mission logic's
// route bank opened, the route picked, a waypoint inserted on its first segment at (80 40 0) of
// CASA's lawn, faced to 359.7 degrees in its properties, OK down to the editor, saved; the
// restarted game walks the new waypoint in its route bank.
TEST_F(EditorMuestra, CtrlEInsertsAWaypointIntoCasaIdaFacesItAndTheRestartedGameReadsIt) {
  fs::remove(dir / "DATA.PCK");
  const std::string texto = test_support::ReadText(mision);
  test_support::LogCapture log;
  // ruta and nueva point into a dialog and its model, which exist while the route editor is open.
  // The script uses them only in that time; afterwards nueva is no more than a sign that the
  // waypoint was inserted.
  RouteEditorDialog* ruta = nullptr;
  EditorWaypoint* nueva = nullptr;
  std::string rejilla, guardada;
  bool bSeleccionadaAlDibujar = false;
  int32_t iEscalasJuego = 0;
  TVector3 vJuego{0, 0, 0};
  const auto pixel = [](const TVector3& p) {
    TRect r;
    Visor()->GetRectRecorte(r);
    const TPunto2F s = Visor()->GetRender()->MundoAVisor(p);
    return std::pair<int, int>{int(std::lround(s.x)) + r.x, int(std::lround(s.y)) + r.y};
  };
  // The pixel near (80.5 40.5 0) whose floor point lies in [80, 81) x [40, 41).
  const auto sobreDestino = [] {
    TRect r;
    Visor()->GetRectRecorte(r);
    const GERenderEscena* v = Visor()->GetRender();
    const TParametrosVista pv = v->GetParametrosVista();
    // Aims at the middle of the unit square so that small errors of rounding stay within it, then
    // searches the pixels round the projection for one whose floor point really lies there. The
    // game is later expected to read exactly (80 40), which holds only if truncation gives those
    // numbers.
    const TPunto2F s = v->MundoAVisor({80.5f, 40.5f, 0});
    for (int d = 0; d < 49; ++d) {
      const int px = int(std::lround(s.x)) + d % 7 - 3, py = int(std::lround(s.y)) + d / 7 - 3;
      const TVector3 w = v->GetRegistroVisor().pCamara->PantallaAMundo({float(px) / pv.zoom + pv.x, float(py) / pv.zoom + pv.y}, 0);
      if (w.x >= 80 && w.x < 81 && w.y >= 40 && w.y < 41) return std::pair<int, int>{px + r.x, py + r.y};
    }
    return std::pair<int, int>{int(std::lround(s.x)) + r.x, int(std::lround(s.y)) + r.y};
  };
  const auto mueve = [&](const TVector3& p) {
    const auto [x, y] = pixel(p);
    platform::inject::motion(*VentanaJuego(), x, y);
  };
  // Compares the beginning of the title: rfind with position 0 can match at the start only. Titles
  // that carry a name after the fixed text are recognised as well.
  const auto titulo = [](const char* sz) { return Activo() && Activo()->Titulo().rfind(sz, 0) == 0; };
  // The world held from the start: the lawn's visitor stays out of the frame's crop.
  CJuego::s_pfnArranquePrueba = ArrancaRetenido;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; }, [] { Visor()->VeAEscenario(1); }},
      {"in CASA", [] { return Visor()->GetEscenario() == 1 && YardaLista(); },
       [] {
         Visor()->Centra({80, 40, 0});
         dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 1);
         dlg::Press(Editor(), 1052);
       }},
      {"the mission logic", [] { return dynamic_cast<MissionLogicDialog*>(Activo()) != nullptr; },
       [] { dlg::Press(Activo()->GetHandle(), MissionLogicDialog::ID_RUTAS); }},
      {"the route bank", [&] { return titulo("Lista de rutas"); },
       [] { dlg::DoubleClick(Activo()->GetHandle(), RouteListDialog::ID_LISTA, 2); }},
      {"CASA_IDA", [&] { return (ruta = dynamic_cast<RouteEditorDialog*>(Activo())) != nullptr; },
       [&] {
         // The pointer is moved a step before the press, so that the route editor has found the
         // segment under it; its first waypoint being set is what the next condition waits for.
         const auto [x, y] = sobreDestino();
         platform::inject::motion(*VentanaJuego(), x, y);
       }},
      {"over the first segment", [&] { return ruta->Edicion().GetTramoA() != nullptr; },
       [&] {
         const auto [x, y] = sobreDestino();
         // Pressed and released at the same pixel: a click on a segment inserts a waypoint there,
         // whereas a move in between would be a drag.
         platform::inject::button(*VentanaJuego(), 0, true, x, y);
         platform::inject::button(*VentanaJuego(), 0, false, x, y);
       }},
      {"inserted", [&] { return ruta->Edicion().Modelo().Escalas().size() == 4; },
       [&] {
         // The new waypoint goes between the two ends of the segment, so it is the second, index
         // 1, of the four.
         nueva = ruta->Edicion().Modelo().Escalas()[1].get();
         // The pointer leaves the waypoint and comes back, so that the hover found next is for the
         // new waypoint and not a remainder of the segment's.
         mueve({60, 90, 0});
       }},
      {"off it", [] { return true; }, [&] { mueve(nueva->vPos); }},
      {"over the new waypoint", [&] { return ruta->Edicion().GetHover() == nueva; },
       [&] {
         const auto [x, y] = pixel(nueva->vPos);
         platform::inject::button(*VentanaJuego(), 2, true, x, y);
         platform::inject::button(*VentanaJuego(), 2, false, x, y);
       }},
      {"its properties", [&] { return titulo("Propiedades de la escala"); },
       [&] {
         const uintptr_t h = Activo()->GetHandle();
         // The order matters: the kind of order is chosen first, the button then adds one of that
         // kind, and the angle bar acts on the order just added.
         dlg::Select(h, VertexDialog::ID_ORDEN, Activo()->ComboFindExact(VertexDialog::ID_ORDEN, -1, "ENCARARSE"));
         dlg::Press(h, VertexDialog::ID_ANADE);
         dlg::Scroll(h, VertexDialog::ID_ANGULO, 359, true);
         // The track bar gives whole degrees; the model keeps what a loaded file may hold.
         if (!nueva->ordenes.empty()) nueva->ordenes.back().fAngulo = 359.7f;
         dlg::Press(h, IDOK);
       }},
      {"back in the route editor", [&] { return Activo() == ruta; }, [&] { mueve({60, 90, 0}); }},
      // The pointer beside the waypoint, within its pick distance: selected, its square uncovered.
      {"off it again", [] { return true; },
       [&] {
         const auto [x, y] = pixel(nueva->vPos);
         platform::inject::motion(*VentanaJuego(), x + 8, y + 5);
       }},
      {"selected", [&] { return ruta->Edicion().GetHover() == nueva; }, [] {}},
      {"drawn", [] { return true; },
       [&] {
         // Taken in the same action as the pixels, so it tells whether the waypoint was selected
         // in the frame that is compared, not in an earlier one.
         bSeleccionadaAlDibujar = ruta->Edicion().GetHover() == nueva;
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = VentanaJuego()->client_width(), alto = VentanaJuego()->client_height();
         std::vector<uint16_t> px;
         if (d->read_screen(uint32_t(ancho), uint32_t(alto), px)) {
           const auto [x, y] = pixel(nueva->vPos);
           rejilla = test_support::FrameGrid(px, ancho, alto, x - 32, y - 24, 64, 48);
         }
         // From here three dialogs are closed one after the other with OK, route editor, route
         // bank and mission logic, each passing its changes on to the one below. Cancel at any
         // level would lose the new waypoint.
         dlg::Press(ruta->GetHandle(), IDOK);
       }},
      {"the route bank again", [&] { return titulo("Lista de rutas"); }, [] { dlg::Press(Activo()->GetHandle(), IDOK); }},
      {"the mission logic again", [] { return dynamic_cast<MissionLogicDialog*>(Activo()) != nullptr; },
       [] { dlg::Press(Activo()->GetHandle(), IDOK); }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         guardada = test_support::ReadText(mision);
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted",
       [] {
         // Waits for the route with more than three waypoints: the old world's route has three, so
         // it does not satisfy the condition while the restart is under way. World and mission
         // logic may both be missing in between and are checked first.
         CRuta* r = g_pMundo && g_pMundo->m_pIntendencia ? g_pMundo->m_pIntendencia->BuscaRuta("CASA_IDA") : nullptr;
         return r && r->NumEscalas() > 3 && YardaLista();
       },
       [&] {
         CRuta* r = g_pMundo->m_pIntendencia->BuscaRuta("CASA_IDA");
         iEscalasJuego = r->NumEscalas();
         const CEscalaRuta* e = r->GetEscala(1, 1);
         // The position is copied only if the waypoint exists and its action is a walk to a point.
         // Otherwise vJuego stays at the origin and the checks for 80 and 40 fail.
         if (const auto* a = e ? dynamic_cast<const CAccionEscalaIrAPunto*>(e->m_pAccion.get()) : nullptr) vJuego = a->m_vPos;
       }},
  });
  // Only the pointer's value is looked at; what it pointed to went with the dialog.
  ASSERT_NE(nueva, nullptr);
  EXPECT_TRUE(bSeleccionadaAlDibujar);
  EXPECT_GE(iEscalasJuego, 4) << "the inserted waypoint and its facing";
  // Exact equality is possible because the clicked pixel was chosen so that its floor point
  // truncates to whole numbers.
  EXPECT_EQ(vJuego.x, 80.0f);
  EXPECT_EQ(vJuego.y, 40.0f);
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(guardada.c_str());
  ASSERT_TRUE(arbol);
  auto* pIntendencia = static_cast<EditorBlockNode*>(arbol->GetByKey("MUNDO")->GetByKey("INTENDENCIA"));
  ASSERT_TRUE(pIntendencia && pIntendencia->GetByKey("BANCORUTAS"));
  test_support::ExpectGolden(WriteEditorTree(*pIntendencia->GetByKey("BANCORUTAS")),
                             fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/bancorutas_casa.txt");
  // Everything else as a save of the unedited copy writes it.
  std::unique_ptr<EditorNode> sinEditar = ReadEditorTree(texto.c_str());
  auto* pSinEditar = static_cast<EditorBlockNode*>(sinEditar->GetByKey("MUNDO")->GetByKey("INTENDENCIA"));
  // The edited route bank is copied into the tree of the unedited mission, the reverse of putting
  // the original back. The effect is the same: both trees now agree on that section, and any other
  // difference is an unwanted change.
  pSinEditar->FindEntry("BANCORUTAS")->m_pValor = pIntendencia->FindEntry("BANCORUTAS")->m_pValor->Clone();
  EXPECT_EQ(WriteEditorTree(*arbol), WriteEditorTree(*sinEditar));
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/ruta_casa_escala.txt");
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// The collision-map test tool over the yard: CTRL+L+I+M with the editor open, a polygon clicked in
// the view, "Origen", then RIGHT held for 30 polls: the rectangle has run right at the ramp's speed.
TEST_F(EditorMuestra, CtrlLimOpensTheCollisionToolAndRightHeldDrivesItsRectangle) {
  CollisionToolDialog* h = nullptr;
  uint32_t iElevaciones = 0;
  bool bAlFrente = false;
  std::string rejilla;
  int iPolls = 0;
  float fVx = 0, fX = 0;
  // Corners in pixels of the view, clicked in this order to make a rectangle 350 wide and 240
  // high. They lie inside a view of 640 by 480, clear of its edges.
  const int kEsquinas[4][2] = {{150, 120}, {500, 120}, {500, 360}, {150, 360}};
  // The four keys go down together and are released in a later step, once the tool has opened: the
  // shortcut asks for them to be held at the same time, so strokes one after the other would not
  // do.
  const auto teclas = [](bool b) {
    for (int k : {int(platform::vk::CONTROL), int('L'), int('I'), int('M')}) platform::inject::key(*VentanaJuego(), k, b);
  };
  // The pointer over a corner, then (the next step, as a hand does) the press and release.
  const auto punto = [&](int i) {
    TRect r;
    Visor()->GetRectRecorte(r);
    return std::pair<int, int>{r.x + kEsquinas[i][0], r.y + kEsquinas[i][1]};
  };
  // i is copied because the returned action runs after this call has ended; the other names are
  // locals of the case, which live through the run and may be captured by reference.
  const auto mueve = [&](int i) {
    return [&, i] { platform::inject::motion(*VentanaJuego(), punto(i).first, punto(i).second); };
  };
  const auto clic = [&](int i) {
    return [&, i] {
      platform::inject::button(*VentanaJuego(), 0, true, punto(i).first, punto(i).second);
      platform::inject::button(*VentanaJuego(), 0, false, punto(i).first, punto(i).second);
    };
  };
  CJuego::s_pfnArranquePrueba = ArrancaRetenido;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; }, [&] { teclas(true); }},
      {"the tool", [&] { return (h = dynamic_cast<CollisionToolDialog*>(Activo())) != nullptr; },
       [&] {
         // The keys are released before the polygon is clicked, so that none of them is still held
         // when the tool starts to read the keyboard for the rectangle.
         teclas(false);
         mueve(0)();
       }},
      {"over corner 0", [] { return true; }, clic(0)},
      {"corner 0", [&] { return h->Prueba().vertices.size() == 1; }, mueve(1)},
      {"over corner 1", [] { return true; }, clic(1)},
      {"corner 1", [&] { return h->Prueba().vertices.size() == 2; }, mueve(2)},
      {"over corner 2", [] { return true; }, clic(2)},
      {"corner 2", [&] { return h->Prueba().vertices.size() == 3; }, mueve(3)},
      {"over corner 3", [] { return true; }, clic(3)},
      {"the polygon", [&] { return h->Prueba().vertices.size() == 4; },
       [&] {
         // Counts taken on both sides of the press on "Origen"; a greater count means that the
         // press brought the tool to the top. The number itself depends on what happened before
         // and is not compared.
         iElevaciones = h->GetElevaciones();
         dlg::Press(h->GetHandle(), CollisionToolDialog::ID_ORIGEN);
         bAlFrente = h->GetElevaciones() > iElevaciones;
         platform::inject::motion(*VentanaJuego(), 8, 8);
         // Goes down here and stays down until the polls have been counted, so the tool sees the
         // key held at each of them.
         platform::inject::key(*VentanaJuego(), platform::vk::RIGHT, true);
       }},
      {"30 polls", [&] { return ++iPolls >= 30; },
       [&] {
         platform::inject::key(*VentanaJuego(), platform::vk::RIGHT, false);
         // Speed and position are copied in the same action in which the key is released, before
         // the rectangle has time to slow down by itself.
         fVx = h->Prueba().vVelocidad.x;
         fX = h->Prueba().vPos.x;
       }},
      {"drawn", [] { return true; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = VentanaJuego()->client_width(), alto = VentanaJuego()->client_height();
         std::vector<uint16_t> px;
         TRect r;
         Visor()->GetRectRecorte(r);
         const auto& p = h->Prueba();
         if (d->read_screen(uint32_t(ancho), uint32_t(alto), px))
           rejilla = test_support::FrameGrid(px, ancho, alto, r.x + int(p.vPos.x) + 68, r.y + int(p.vPos.y) - 8, 64, 48);
         dlg::Press(h->GetHandle(), IDOK);
       }},
      {"closed", [] { return !g_bColisionToolOpen; }, [] {}},
  });
  // 25 polls of the ramp and 5 at full speed would take it 90 pixels right: the polygon's right
  // edge stops it at 400.
  EXPECT_NEAR(fX, 400.0f, 1.0f) << "the corners are the clicked floor points projected back";
  EXPECT_TRUE(bAlFrente) << "a button brings the tool to the top";
  // Free running would have ended at full speed, 5 pixels a poll. A lower value here, together
  // with the position, shows that the edge stopped the rectangle and that it was not merely late.
  EXPECT_LT(fVx, 5.0f);
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/colisiones_derecha.txt");
}

// The map sections' dialogs over the running sample: each list and each of its entries opened and
// accepted unchanged leaves the saved file as the unedited save; the height slider over the yard
// spans 400 below and above the floor and reports the height it was opened at; a floating zone
// drawn by three clicks and a right click over the yard is in the restarted game's sector map.
TEST_F(EditorMuestra, CtrlEMapSectionsAcceptedUnchangedSaveTheSameFileAndAZoneDrawnOverTheYardReachesTheGame) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  CJuego::s_pfnArranquePrueba = ArrancaRetenido;
  std::string sinEditar, aceptada, rejilla;
  int32_t iMinimo = 0, iMaximo = 0, iAltura = 0, iSuelo = 0;
  bool bZona = false, bSectorEnZona = false;
  size_t nVertices = 0;
  // A triangle round the point (200 200) that is examined later: at y = 200 its sides are at x =
  // 185 and x = 215, so the point lies 15 units inside on either hand and small errors of the
  // clicks do not put it outside.
  const TVector3 aVertices[] = {{170, 170, 0}, {200, 230, 0}, {230, 170, 0}};
  // A section's "?" on whichever page shows it.
  const auto abre = [](int32_t iBoton) {
    // Turns the pages from 1 to 3 until the button is visible and stops there, so callers need not
    // know which page holds which section. The dialog returned is whichever is active after the
    // press.
    for (int p = 1; p <= 3 && !g_pMissionEditor->IsControlVisible(iBoton); ++p) dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, p);
    dlg::Press(Editor(), iBoton);
    return Activo();
  };
  std::vector<TPaso> pasos = {
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         // Taken before any section is opened and already in the editor's layout, so it can be
         // compared byte by byte with the save made after every section has been accepted.
         sinEditar = test_support::ReadText(mision);
         // Zones, detectors and walls: every entry too; then transfers and automatic transfers.
         for (int32_t iBoton : {1080, 1073, 1078, 1069, 1070}) {
           CEditorDlg* l = abre(iBoton);
           // The section lists share one dialog class and are walked entry by entry through the
           // ids in their description. The transfer dialogs are of another class, so the cast
           // gives null and they are merely accepted.
           if (auto* s = dynamic_cast<SectionListDialog*>(l)) {
             for (int i = 0; i < l->ListGetCount(s->Tipo().iLista); ++i) {
               dlg::Select(l->GetHandle(), s->Tipo().iLista, i);
               dlg::Press(l->GetHandle(), s->Tipo().iEdita);
               // Activo() is asked again because the press before has opened the entry's dialog.
               // After this OK the list is the active one again, as the next round and the OK
               // after the loop both need.
               dlg::Press(Activo()->GetHandle(), IDOK);
             }
           }
           dlg::Press(Activo()->GetHandle(), IDOK);
         }
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         aceptada = test_support::ReadText(mision);
         // The slider 30 above the floor under the bridge's point.
         const CSector* s = g_pMundo->GetMapaSectoresPorNombre("PATIO")->GetSector(200, 200, 0);
         // The sector's own height at the point, so the limits are checked against the floor
         // wherever it lies. The odd number stands for "no sector" and is far from any height of
         // the sample.
         iSuelo = s ? int32_t(s->GetAltura(200, 200)) : -9999;
         // Opened 30 above the floor, so that its starting height differs from the floor and from
         // both ends of the range. It is closed with Cancel once its values are read, leaving the
         // editor active for the zone.
         auto* d = new HeightSliderDialog(nullptr, {200, 200, float(iSuelo) + 30}, "PATIO");
         iMinimo = d->GetMinimum(), iMaximo = d->GetMaximum(), iAltura = d->Height();
         d->Termina(IDCANCEL);
         abre(1080);
         dlg::Press(Activo()->GetHandle(), kListaZonasFlotantes.iMas);
         // The zone is named before it is drawn, since the restarted game's map is later searched
         // by this name.
         dlg::Type(Activo()->GetHandle(), FloatingZoneDialog::ID_NOMBRE, "NUEVA");
       }},
  };
  // Adds two steps for each vertex, a move and then a click, so that the dialog has seen the
  // pointer at the place before the press. v is copied into both actions, which run after the
  // loop.
  for (const TVector3& v : aVertices) {
    pasos.push_back({"over a vertex", [] { return true; }, [&, v] { platform::inject::motion(*VentanaJuego(), PixelDe(v).first, PixelDe(v).second); }});
    pasos.push_back({"a vertex", [] { return true; },
                     [&, v] { test_support::ClickGameView(*VentanaJuego(), PixelDe(v).first, PixelDe(v).second); }});
  }
  // Kept as a second list because the vertex steps, made by the loop, must come between the
  // opening and the closing; it is appended to them below.
  const std::vector<TPaso> fin = {
      {"closed", [] { return true; },
       [&] {
         // The right click is what closes the polygon: until then the dialog's list of polygons is
         // empty, and the next step waits for it to be filled.
         const auto [x, y] = PixelDe(aVertices[0]);
         platform::inject::button(*VentanaJuego(), 2, true, x, y);
         platform::inject::button(*VentanaJuego(), 2, false, x, y);
       }},
      {"the zone", [] { return dynamic_cast<FloatingZoneDialog*>(Activo()) && !dynamic_cast<FloatingZoneDialog*>(Activo())->Polygons().empty(); },
       [&] { platform::inject::motion(*VentanaJuego(), 8, 8); }},  // the pointer off the polygon: drawn unpicked
      {"drawn", [] { return true; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = VentanaJuego()->client_width(), alto = VentanaJuego()->client_height();
         std::vector<uint16_t> px;
         if (d->read_screen(uint32_t(ancho), uint32_t(alto), px)) {
           const auto [x, y] = PixelDe({200, 200, 0});
           rejilla = test_support::FrameGrid(px, ancho, alto, x - 32, y - 24, 64, 48);
         }
         nVertices = dynamic_cast<FloatingZoneDialog*>(Activo())->Polygons()[0].size();
         // Two OKs in a row: the first accepts the zone and returns to the list, the second
         // accepts the list. Activo() gives a different dialog for each.
         dlg::Press(Activo()->GetHandle(), IDOK);
         dlg::Press(Activo()->GetHandle(), IDOK);
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         RetieneMundo();
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted", [] { return g_pMundo && g_pMundo->GetMapaSectoresPorNombre("PATIO") && YardaLista(); },
       [&] {
         CMapaSectores* m = g_pMundo->GetMapaSectoresPorNombre("PATIO");
         const int32_t k = m->BuscaZona("NUEVA");
         // A negative index means that the zone is unknown. It is tested first in the expression
         // below, so the conversion to unsigned is made only for a valid index.
         bZona = k >= 0;
         const CSector* s = m->GetSector(200, 200, 0);
         bSectorEnZona = k >= 0 && s && s->EnZona(uint32_t(k));
       }},
  };
  pasos.insert(pasos.end(), fin.begin(), fin.end());
  Ejecuta(std::move(pasos));
  EXPECT_EQ(aceptada, sinEditar) << "accepted unchanged, every section stays as it was";
  // The range is 400 to either side of the floor, not of the height it was opened at: with a floor
  // at 0 and an opening at 30, it runs from -400 to 400 and not from -370 to 430.
  EXPECT_EQ(iMinimo, iSuelo - 400);
  EXPECT_EQ(iMaximo, iSuelo + 400);
  EXPECT_EQ(iAltura, iSuelo + 30) << "it reports the height it was opened at";
  EXPECT_EQ(nVertices, 3u);
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/zona_patio.txt");
  EXPECT_TRUE(bZona);
  EXPECT_TRUE(bSectorEnZona);
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// 200 ticks with the map section dialogs drawing over the game view (the yard's floating zone with
// its polygon, then the automatic transfers with their sectors and texts, then the height slider
// over the zone list) give the world checksums of the run without the editor.
TEST_F(EditorMuestra, TwoHundredTicksWithTheMapSectionDialogsOpenGiveTheWorldChecksumOfTheRunWithoutIt) {
  // Mode 0 has no editor, 1 opens the yard's zone with its polygon, 2 the automatic transfers and
  // 3 the height slider over the zone list. All four runs start with the world held and tick it in
  // the same way.
  const auto corre = [&](int iModo) {
    std::vector<uint64_t> sumas;
    CJuego::s_pfnArranquePrueba = ArrancaRetenido;
    Ejecuta({
        {"the yard", YardaLista,
         [iModo] {
           if (iModo) PulsaCtrlE();
         }},
        {"the editor", [iModo] { return !iModo || g_pMissionEditor != nullptr; },
         [iModo] {
           if (!iModo) return;
           // Looks for the page of the button that the mode needs: the automatic transfers' for
           // mode 2, the floating zones' for the other two.
           for (int p = 1; p <= 3 && !g_pMissionEditor->IsControlVisible(iModo == 2 ? 1070 : 1080); ++p)
             dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, p);
           dlg::Press(Editor(), iModo == 2 ? 1070 : 1080);
           if (iModo == 1) {
             // The zone is found by name, so it is the one with a polygon in the yard whatever its
             // place in the list.
             const int i = Activo()->ListFindExact(kListaZonasFlotantes.iLista, -1, "PUERTA_PATIO");
             dlg::Select(Activo()->GetHandle(), kListaZonasFlotantes.iLista, i);
             dlg::Press(Activo()->GetHandle(), kListaZonasFlotantes.iEdita);
           } else if (iModo == 3) {
             // The slider is opened beside the list that is already active, so both dialogs are
             // present during the ticks.
             HeightSliderDialog::OpenBeside(*Activo(), kListaZonasFlotantes.iLista, 0, kListaZonasFlotantes.iMas);
           }
           platform::inject::motion(*VentanaJuego(), 200, 200);
         }},
        {"the ticks",
         [&] {
           // One tick and one checksum per poll, with a whole frame of the program between them in
           // which the dialogs draw.
           g_pJuego->TickMundo();
           sumas.push_back(SumaMundo(*g_pMundo));
           return sumas.size() == size_t(kTicks);
         },
         [] {}},
    });
    // Hook and callback are put back after each of the four runs, so that one run's hold cannot
    // reach into the next.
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

// The house's hittable wall: its left base picked by "?" and a click in the house, truncated; the
// outline turns red while the left base shows right of the right one; saved, the restarted game's
// wall stands on the new base.
TEST_F(EditorMuestra, CtrlEMovesTheHousesHittableWallByAClickAndTheRestartedGameHasIt) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  CJuego::s_pfnArranquePrueba = ArrancaRetenido;
  // Fractions on purpose: the point picked has to be written in whole numbers, which a target that
  // is already whole would not show.
  const TVector3 vBase{180.6f, 100.4f, 0};
  std::string base, escrita;
  uint16_t uColor = 0;
  TVector3 vIzq{0, 0, 0}, vDer{0, 0, 0};
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         for (int p = 1; p <= 3 && !g_pMissionEditor->IsControlVisible(1078); ++p) dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, p);
         dlg::Press(Editor(), 1078);
         dlg::Select(Activo()->GetHandle(), kListaParedes.iLista, 0);
         dlg::Press(Activo()->GetHandle(), kListaParedes.iEdita);
         // Starts the pick of the left base only. The right base keeps its place, and it is this
         // that turns the wall round and its outline red.
         dlg::Check(Activo()->GetHandle(), HittableWallDialog::ID_PICK_IZ, 1);
       }},
      {"the house", [] { return dynamic_cast<HittableWallDialog*>(Activo()) && YardaLista(); },
       [&] { platform::inject::motion(*VentanaJuego(), PixelDe(vBase).first, PixelDe(vBase).second); }},
      {"over the house", [] { return true; },
       [&] { test_support::ClickGameView(*VentanaJuego(), PixelDe(vBase).first, PixelDe(vBase).second); }},
      {"placed", [] { return true; },
       [&] {
         auto* d = dynamic_cast<HittableWallDialog*>(Activo());
         char sz[64] = {};
         d->GetText(HittableWallDialog::ID_BASE_IZ, sz, sizeof sz);
         base = sz;
         // Read before OK, as the colour belongs to the open dialog and is worked out from the two
         // bases as they now stand.
         uColor = d->OutlineColour();
         dlg::Press(d->GetHandle(), IDOK);
         dlg::Press(Activo()->GetHandle(), IDOK);
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         escrita = test_support::ReadText(mision);
         RetieneMundo();
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted", [] { return g_pMundo && g_pMundo->GetParedGolpeable("PARED_ESTE") && YardaLista(); },
       [&] {
         auto* p = dynamic_cast<DescParedGolpeable*>(g_pMundo->GetParedGolpeable("PARED_ESTE"));
         if (p) p->GetPuntosBase(&vIzq, &vDer);
       }},
  });
  // The clicked pixel's world point, within a unit of the aimed one, as whole numbers.
  int x = 0, y = 0, z = 0;
  // Reading with %d three times also checks the form of the text: in "180.6 100.4 0" the first
  // number would stop at the point and the second could not be read, so fewer than 3 would be
  // found.
  ASSERT_EQ(std::sscanf(base.c_str(), "%d %d %d", &x, &y, &z), 3) << base;
  EXPECT_NEAR(x, 180, 1);
  EXPECT_NEAR(y, 100, 1);
  EXPECT_EQ(uColor, CEditorDlg::ROJO) << "the left base right of the right one (150 140): seen from behind";
  // The text of the edit must appear in the file as it is, which ties the saved key to what the
  // dialog showed without repeating the numbers here.
  EXPECT_NE(escrita.find(".BASEIZ ( " + base + " )"), std::string::npos) << base;
  // Compared with the numbers read from the dialog, not with the aimed point: the click may be off
  // by a unit, but the game must have exactly what was saved.
  EXPECT_FLOAT_EQ(vIzq.x, float(x));
  EXPECT_FLOAT_EQ(vIzq.y, float(y));
  EXPECT_FLOAT_EQ(vDer.y, 140) << "the right base as it was";
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// An automatic transfer made over the yard: created by a double click, refused by OK while it has
// no destination, edited by a double click on its origin, given a destination by a double click
// and an angle by a drag toward -y, its editing ended by a right click; the restarted game sends
// whoever enters its origin sector there.
TEST_F(EditorMuestra, CtrlEMakesAnAutomaticTransferInTheGameViewAndTheRestartedGameHasIt) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  CJuego::s_pfnArranquePrueba = ArrancaRetenido;
  // The drag goes from the destination to a point straight above it in -y: the difference is (0,
  // -50), which is the direction of -90 degrees that is checked at the end.
  const TVector3 vOrigen{300, 150, 0}, vDestino{250, 300, 0}, vHacia{250, 250, 0};
  // Null whenever another dialog is active. After the refused OK this tells that the transfers'
  // dialog has stayed open.
  const auto transfers = [] { return dynamic_cast<AutoTransfersDialog*>(Activo()); };
  const auto mueve = [](const TVector3& v) { platform::inject::motion(*VentanaJuego(), PixelDe(v).first, PixelDe(v).second); };
  bool bRechazado = false, bEncontrado = false;
  // Starting values outside the range of any angle, so a step that did not run cannot be taken for
  // a result.
  int32_t iAngulo = 9999, iAnguloJuego = 9999;
  std::string escrita;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         for (int p = 1; p <= 3 && !g_pMissionEditor->IsControlVisible(1070); ++p) dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, p);
         dlg::Press(Editor(), 1070);
       }},
      {"the transfers", [&] { return transfers() && YardaLista(); }, [&] { mueve(vOrigen); }},
      {"over the origin", [] { return true; },
       [&] {
         // The double click is given to the dialog directly, at the place where the pointer was
         // put a step earlier. It makes a transfer with an origin and no destination yet.
         transfers()->OnLeftDouble();
         dlg::Press(Activo()->GetHandle(), IDOK);
         // Two things show the refusal: the dialog is still the active one, and the notice about
         // the red transfers was shown.
         bRechazado = transfers() && cajas.Shown("Autotransfers en rojo no han sido editados a\xFA" "n");
         mueve(vOrigen);
       }},
      {"back over the origin", [] { return true; },
       [&] {
         transfers()->OnLeftDouble();  // edits it
         mueve(vDestino);
       }},
      {"over the destination", [&] { return transfers()->EditedTransfer() == 1; },
       [&] {
         // The double click sets the destination; the press after it begins the drag that gives
         // the angle. The button stays down over the next step, so the move is seen as part of the
         // drag.
         transfers()->OnLeftDouble();
         const auto [x, y] = PixelDe(vDestino);
         platform::inject::button(*VentanaJuego(), 0, true, x, y);
         mueve(vHacia);
       }},
      {"dragged", [] { return true; },
       [&] {
         const auto [x, y] = PixelDe(vHacia);
         platform::inject::button(*VentanaJuego(), 0, false, x, y);
       }},
      {"released", [] { return true; },
       [&] {
         AutoTransfersDialog* d = transfers();
         iAngulo = d->Transfers()[1].iAngulo;
         // The right press ends the editing of the transfer. It comes before OK, so that the
         // dialog is accepted with nothing left half edited.
         d->OnRightDown();
         dlg::Press(d->GetHandle(), IDOK);
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         escrita = test_support::ReadText(mision);
         RetieneMundo();
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted", [] { return g_pMundo && g_pMundo->m_pAutoTransfers && YardaLista(); },
       [&] {
         auto* a = dynamic_cast<CAutoTransfers*>(g_pMundo->m_pAutoTransfers);
         // The game is asked by sector, as it is when someone walks there: the transfer has to be
         // found from the sector that contains the origin, not by its place in a list.
         const CSector* s = g_pMundo->GetMapaSectoresPorNombre("PATIO")->GetSector(vOrigen.x, vOrigen.y, vOrigen.z);
         const TAutoTransfer* t = a && s ? a->BuscaDeSector(s) : nullptr;
         bEncontrado = t && t->pDestino && t->iEscDest == g_pMundo->GetIndiceEscenario("PATIO");
         if (t) iAnguloJuego = int32_t(std::lround(det::degrees_from_angle(uint32_t(t->aAngDest))));
       }},
  });
  EXPECT_TRUE(bRechazado) << "OK refused while the new transfer has no destination";
  // Two degrees are allowed because both ends of the drag are whole pixels, so the direction is
  // not exactly vertical in the world.
  EXPECT_NEAR(iAngulo, -90, 2) << "dragged toward -y";
  EXPECT_NE(escrita.find(".ANGDEST " + std::to_string(iAngulo)), std::string::npos);
  EXPECT_TRUE(bEncontrado);
  // Both angles are brought into 0 to 359 before the comparison: -90 gives 270, and 270 gives 630
  // % 360, which is 270 again. The file may say one and the game the other for the same direction.
  EXPECT_EQ((iAnguloJuego + 360) % 360, (iAngulo + 360) % 360);
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}


namespace {

// The nodes and edges of the yard's rail graph in the running game.
std::pair<size_t, size_t> GrafoPatio() {
  // Gives a pair of zeros while the world, its graphs or the yard's graph are missing, so it can
  // be polled at any time during a restart.
  CGrafoRuta* g = g_pMundo && g_pMundo->m_pGrafosRutas ? g_pMundo->m_pGrafosRutas->BuscaGrafo(g_pMundo->GetIndiceEscenario("PATIO")) : nullptr;
  return g ? std::pair<size_t, size_t>{g->m_Nodos.size(), g->m_Aristas.size()} : std::pair<size_t, size_t>{0, 0};
}

// The window pixel of a world point of the shown view.
std::pair<int, int> PixelVista(const TVector3& p) {
  // Like PixelDe but rounded to the nearest pixel, for targets as small as a graph's node. It
  // holds for the view as it stands, so callers ask again after centring.
  TRect r;
  Visor()->GetRectRecorte(r);
  const TPunto2F s = Visor()->GetRender()->MundoAVisor(p);
  return {int(std::lround(s.x)) + r.x, int(std::lround(s.y)) + r.y};
}

// A window pixel near (x, y, 0) whose floor point lies in [x, x + 1) x [y, y + 1).
std::pair<int, int> PixelSobre(float x, float y) {
  TRect r;
  Visor()->GetRectRecorte(r);
  const GERenderEscena* v = Visor()->GetRender();
  const TParametrosVista pv = v->GetParametrosVista();
  const TPunto2F s = v->MundoAVisor({x + 0.5f, y + 0.5f, 0});
  // Runs through the offsets from -3 to 3 on both axes, row by row, and takes the first pixel
  // whose floor point falls into the wanted unit square. If none does, the rounded projection is
  // returned and the caller lands near the target.
  for (int d = 0; d < 49; ++d) {
    const int px = int(std::lround(s.x)) + d % 7 - 3, py = int(std::lround(s.y)) + d / 7 - 3;
    const TVector3 w = v->GetRegistroVisor().pCamara->PantallaAMundo({float(px) / pv.zoom + pv.x, float(py) / pv.zoom + pv.y}, 0);
    if (w.x >= x && w.x < x + 1 && w.y >= y && w.y < y + 1) return {px + r.x, py + r.y};
  }
  return {int(std::lround(s.x)) + r.x, int(std::lround(s.y)) + r.y};
}

// Takes the pair that the two functions above return, so that a move can be written as one
// expression in a step.
void MueveA(std::pair<int, int> p) { platform::inject::motion(*VentanaJuego(), p.first, p.second); }
void BotonEn(bool bAbajo, std::pair<int, int> p) { platform::inject::button(*VentanaJuego(), 0, bAbajo, p.first, p.second); }

}  // namespace

// The edge is split by a press at the middle of its curve and the new node dragged 20 units in -y.
// The graph's size is then compared in the running game before the edit and after the restart, and
// the rest of the file with the unedited mission.
TEST_F(EditorMuestra, CtrlESplitsAnEdgeOfTheYardsRailGraphDragsTheNewNodeSouthAndTheRestartedGameHasOneNodeAndEdgeMore) {
  fs::remove(dir / "DATA.PCK");
  const std::string texto = test_support::ReadText(mision);
  test_support::LogCapture log;
  RailSystemDialog* sistema = nullptr;
  RailGraphDialog* grafo = nullptr;
  std::pair<size_t, size_t> antes, despues;
  std::string rejilla, guardada;
  TVector3 medio{0, 0, 0}, nuevo{0, 0, 0};
  std::pair<int, int> destino, junto;
  uint32_t uElevaciones = 0;
  bool bElevado = false;
  // The return type is written out so that a reference is returned; deduced, it would be a copy of
  // the graph, and the steps would look at a state that no longer changes. grafo must be set
  // before it is called.
  const auto modelo = [&]() -> GrafoCurvas& { return grafo->Edicion().Grafo(); };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         // Read from the running world before anything is edited: the sample's own 4 nodes and 3
         // edges.
         antes = GrafoPatio();
         dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
         dlg::Press(Editor(), 1068);
       }},
      {"the rail system", [&] { return (sistema = dynamic_cast<RailSystemDialog*>(Activo())) != nullptr; },
       [&] {
         dlg::Select(sistema->GetHandle(), RailSystemDialog::ID_LISTA, 0);
         dlg::Press(sistema->GetHandle(), RailSystemDialog::ID_EDITA);
       }},
      {"the yard's rail graph", [&] { return (grafo = dynamic_cast<RailGraphDialog*>(Activo())) != nullptr; },
       [&] { Visor()->Centra({280, 430, 0}); }},
      {"centred", [] { return Visor()->GetEscenario() == g_pMundo->GetIndiceEscenario("PATIO") && YardaLista(); },
       [&] {
         // The pointer has to be on the curve itself, and the middle between the two nodes may lie
         // beside it. So the edge's curve is built with the editor's own function and evaluated at
         // its middle parameter, 0.5.
         CCurvaHermite c;
         GrafoCurvas::Curva(*modelo().Arista(2), GrafoCurvas::DENSIDAD, c);
         TVector2 p;
         c.EvaluaEn(0.5f, &p, nullptr);
         medio = {p.x, p.y, 0};
         // The count just before the pointer moves over the yard; the step that follows compares
         // with it to see that the move alone brought the dialog to the top.
         uElevaciones = grafo->GetElevaciones();
         MueveA(PixelVista(medio));
       }},
      {"over edge 2", [&] { return modelo().m_pAristaHover && modelo().m_pAristaHover->iId == 2; },
       [&] {
         bElevado = grafo->GetElevaciones() > uElevaciones;
         BotonEn(true, PixelVista(medio));
       }},
      {"pressed", [] { return true; }, [&] { BotonEn(false, PixelVista(medio)); }},
      {"split", [&] { return modelo().Nodos().size() == 5; },
       [&] {
         // Pressed 7 pixels off the split's press, so that the two presses are no double click.
         nuevo = modelo().Nodo(5)->vPos;
         junto = PixelVista(nuevo);
         // Still within reach of the node, which the next condition confirms by waiting for it to
         // be hovered.
         junto.first += 7;
         MueveA(junto);
       }},
      {"over the new node", [&] { return modelo().m_pNodoHover == modelo().Nodo(5); }, [&] { BotonEn(true, junto); }},
      {"pressed on it", [] { return true; }, [&] { MueveA(PixelVista({nuevo.x, nuevo.y - 10, 0})); }},
      {"moving", [] { return true; },
       [&] {
         // The target is a whole unit square 20 below the node's truncated y: from y = 431.6, for
         // instance, it is the square from 411 to 412. A pixel inside it makes the node's new
         // position independent of small errors of the projection.
         destino = PixelSobre(std::trunc(nuevo.x), std::trunc(nuevo.y) - 20);
         MueveA(destino);
       }},
      {"moved", [] { return true; }, [&] { BotonEn(false, destino); }},
      {"released", [] { return true; }, [&] { MueveA(PixelVista({250, 340, 0})); }},
      {"drawn", [&] { return !modelo().m_pNodoHover; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = VentanaJuego()->client_width(), alto = VentanaJuego()->client_height();
         std::vector<uint16_t> px;
         if (!d->read_screen(uint32_t(ancho), uint32_t(alto), px)) return;
         TRect r;
         Visor()->GetRectRecorte(r);
         const auto [x, y] = PixelVista(modelo().Nodo(5)->vPos);
         rejilla = test_support::FrameGrid(px, ancho, alto, x - 32, y - 24, 64, 48);
         dlg::Press(grafo->GetHandle(), IDOK);
       }},
      {"the rail system again", [&] { return Activo() == sistema; }, [&] { dlg::Press(sistema->GetHandle(), IDOK); }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         guardada = test_support::ReadText(mision);
         RetieneMundo();
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted", [&] { return GrafoPatio().first != antes.first && YardaLista(); }, [&] { despues = GrafoPatio(); }},
  });
  // The starting size is checked as well, since "one more" would say little if the sample's graph
  // had not been read at all.
  EXPECT_EQ(antes, (std::pair<size_t, size_t>{4, 3}));
  EXPECT_EQ(despues, (std::pair<size_t, size_t>{5, 4})) << "one node and one edge more";
  EXPECT_TRUE(bElevado) << "the pointer's move over the yard brings the graph's editor to the top";
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(guardada.c_str());
  ASSERT_TRUE(arbol);
  EditorNode* pMundo = arbol->GetByKey("MUNDO");
  ASSERT_TRUE(pMundo && pMundo->GetByKey("RAILES_NUEVOS"));
  test_support::ExpectGolden(WriteEditorTree(*pMundo->GetByKey("RAILES_NUEVOS")),
                             fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/railes_patio.txt");
  // Everything else as a save of the unedited copy writes it.
  const std::unique_ptr<EditorNode> original = ReadEditorTree(texto.c_str());
  std::unique_ptr<EditorNode> sinEditar = ReadEditorTree(texto.c_str());
  const EditorNode* pRailes = original->GetByKey("MUNDO")->GetByKey("RAILES_NUEVOS");
  // The original rail section is put into both trees, a clone for each, so that what is left to
  // compare is the rest of the mission.
  static_cast<EditorBlockNode*>(pMundo)->FindEntry("RAILES_NUEVOS")->m_pValor = pRailes->Clone();
  static_cast<EditorBlockNode*>(sinEditar->GetByKey("MUNDO"))->FindEntry("RAILES_NUEVOS")->m_pValor = pRailes->Clone();
  EXPECT_EQ(WriteEditorTree(*arbol), WriteEditorTree(*sinEditar));
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/railes_nodo.txt");
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// The yard's scenario block in the editor's document.
EditorNode* EscenarioPatio() {
  // Gives a block of the live document, not a copy: dialogs opened on it change what a later save
  // writes. The yard is the first of the scenarios. It can be used only while the editor is open.
  EditorNode* e = g_pMissionEditor->GetRoot()->GetByKey("MUNDO")->GetByKey("ESCENARIOS");
  return e ? e->GetChild(0) : nullptr;
}

// The segment is checked both in the reopened dialog and in the saved text, along with the current
// of the zone PUENTE, whose direction comes from a point clicked in the yard. The pond's own line
// must stay as it was, and the new one comes after it.
TEST_F(EditorMuestra, CtrlELaysACurrentSegmentByTwoPressesOnThePondAndAZoneCurrentOnTheBridgeBothSavedAndReadBack) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  CurrentsDialog* corrientes = nullptr;
  ZonePointCurrentDialog* punto = nullptr;
  std::string guardada;
  size_t nReleidos = 0;
  float fVelReleida = 0, fVelZona = 0;
  // B short of the pond's north end: the view stops at the yard's edge, and the faces panel covers
  // the view's top-left corner.
  const TVector3 a{110, 360, 0}, b{110, 390, 0}, fuga{200, 200, 0};
  // A press and a release over the view, a frame after the move that put the cursor there.
  const auto pulsa = [](const TVector3& p) {
    BotonEn(true, PixelVista(p));
    BotonEn(false, PixelVista(p));
  };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         // The dialog is opened by its own function on the yard's block, so no button of the
         // editor is involved. The pointer returned is replaced when the dialog is opened again
         // after the save.
         corrientes = AbreCorrientes(g_pMissionEditor, g_pMissionEditor->GetEditorDocument(), *EscenarioPatio(),
                                     g_pMundo->GetIndiceEscenario("PATIO"));
         Visor()->Centra({110, 330, 0});
       }},
      {"the currents", [&] { return corrientes && Activo() == corrientes && YardaLista(); }, [&] { MueveA(PixelVista(a)); }},
      {"over A", [] { return true; }, [&] { pulsa(a); }},
      {"one press", [&] { return corrientes->Edicion().Pendiente(); }, [&] { MueveA(PixelVista(b)); }},
      {"over B", [] { return true; }, [&] { pulsa(b); }},
      {"two presses",
       [&] { return corrientes->Edicion().Segmentos().size() == 2; },
       [&] {
         // Row 1 of the zones and the second kind of current are chosen before the button is
         // pressed, because the button opens the dialog that fits the chosen kind.
         dlg::Select(corrientes->GetHandle(), CurrentsDialog::ID_ZONAS, 1);
         dlg::Select(corrientes->GetHandle(), CurrentsDialog::ID_TIPO, 1);
         dlg::Press(corrientes->GetHandle(), CurrentsDialog::ID_EDITA);
       }},
      {"the bridge's current", [&] { return (punto = dynamic_cast<ZonePointCurrentDialog*>(Activo())) != nullptr; },
       [&] { MueveA(PixelVista(fuga)); }},
      {"over the vanishing point", [] { return true; }, [&] { pulsa(fuga); }},
      {"its point", [] { return true; },
       [&] {
         dlg::Type(punto->GetHandle(), ZonePointCurrentDialog::ID_VELOCIDAD, "2");
         dlg::Press(punto->GetHandle(), IDOK);
       }},
      {"back to the currents", [&] { return Activo() == corrientes; }, [&] { dlg::Press(corrientes->GetHandle(), IDOK); }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         guardada = test_support::ReadText(mision);
         // Opened again on the same document, from which the first dialog had been accepted: what
         // is read now went into the mission's tree and came back out of it.
         corrientes = AbreCorrientes(g_pMissionEditor, g_pMissionEditor->GetEditorDocument(), *EscenarioPatio(), 0);
       }},
      {"opened again", [&] { return corrientes && Activo() == corrientes; },
       [&] {
         nReleidos = corrientes->Edicion().Segmentos().size();
         // The index is used only if both segments are there; otherwise the speed keeps its 0 and
         // the check for 1 fails.
         if (nReleidos == 2) fVelReleida = corrientes->Edicion().Segmentos()[1].fVel;
         if (ZonaCorriente* z = corrientes->Edicion().Registro("PUENTE")) fVelZona = z->fVel;
         dlg::Press(corrientes->GetHandle(), IDCANCEL);
       }},
  });
  EXPECT_EQ(nReleidos, 2u);
  // No speed was given to the new segment, so this is the value it starts with, whereas the zone's
  // 2 was typed.
  EXPECT_EQ(fVelReleida, 1.0f);
  EXPECT_EQ(fVelZona, 2.0f);
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(guardada.c_str());
  ASSERT_TRUE(arbol);
  EditorNode* c = arbol->GetByKey("MUNDO")->GetByKey("ESCENARIOS")->GetChild(0)->GetByKey("CORRIENTES");
  ASSERT_TRUE(c);
  const EditorNode* l = c->GetByKey("LINEAS");
  ASSERT_TRUE(l && l->GetCount() == 2);
  float p0[3] = {0, 0, 0};
  // Child 1 is the new segment, after the pond's line. p0 starts at zero, so a missing key is seen
  // as a distance from the expected point.
  l->GetChild(1)->GetKeyVector3("P0", p0);
  EXPECT_NEAR(p0[0], a.x, 2.0f);
  EXPECT_NEAR(p0[1], a.y, 2.0f);
  EXPECT_EQ(l->GetChild(1)->GetKeyInt("VEL"), 1);
  EXPECT_EQ(l->GetChild(0)->GetKeyInt("VEL"), 2) << "the pond's line as it was";
  const std::string zonas = WriteEditorTree(*c->GetByKey("ZONAS"));
  EXPECT_NE(zonas.find(".ZONA PUENTE"), std::string::npos) << zonas;
  EXPECT_NE(zonas.find("DESDE_PUNTO"), std::string::npos) << zonas;
  EXPECT_NE(zonas.find(".VEL 2"), std::string::npos) << zonas;
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// The yard's contours over the running sample: view 0 chosen, a rectangle, "Editar puntos" brings
// the dialog to the top; two presses over the yard give the rectangle's corners in the picture's
// coordinates, a right press ends it; view 2's polygon is kept. For view 2 the question comes
// first, and No keeps its points and raises nothing.
TEST_F(EditorMuestra, EditarPuntosRaisesTheContoursDialogAndTwoPressesOverTheYardMakeViewZerosRectangle) {
  test_support::LogCapture log;
  ContoursDialog* contornos = nullptr;
  uint32_t uAntes = 0, uTrasEditar = 0, uTrasNo = 0;
  bool bEditando = false;
  size_t nPuntosVista2 = 0;
  std::string texto;
  const TVector3 a{110, 330, 0}, b{200, 200, 0};
  std::pair<float, float> esperadoA, esperadoB;
  // The camera picture's point of a window pixel, as the viewer's pick takes it.
  const auto imagen = [](std::pair<int, int> px) {
    // Undoes the view: the pixel is made relative to the viewer, divided by the zoom and moved by
    // the view's offset. With zoom 1 and an offset of 100, a pixel 50 to the right of the view's
    // edge is at 150 in the picture.
    TRect r;
    Visor()->GetRectRecorte(r);
    const TParametrosVista pv = Visor()->GetRender()->GetParametrosVista();
    return std::pair<float, float>{float(px.first - r.x) / pv.zoom + pv.x, float(px.second - r.y) / pv.zoom + pv.y};
  };
  const auto pulsa = [](const TVector3& p) {
    BotonEn(true, PixelVista(p));
    BotonEn(false, PixelVista(p));
  };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [&] {
         EditorDocument& doc = g_pMissionEditor->GetEditorDocument();
         // The dialog is built on a handle to the yard's list of contours in the open document, so
         // its OK changes the tree, from which the result is read without saving to disk.
         contornos = new ContoursDialog(doc.OpenListHandle(EscenarioPatio()->GetByKey("CONTORNOS"), false), &doc);
         contornos->SetParentDlg(g_pMissionEditor);
         CEditorDlg::Open(contornos, nullptr);
         Visor()->Centra({150, 270, 0});
       }},
      {"the contours", [&] { return Activo() == contornos && YardaLista(); },
       [&] {
         const uintptr_t h = contornos->GetHandle();
         // The buttons of the views have consecutive ids from ID_VISTA0, so adding 2 gives view
         // 2's. It already has points, which is why editing it asks first.
         dlg::Press(h, ContoursDialog::ID_VISTA0 + 2);
         cajas.Answer(false);
         uAntes = contornos->GetElevaciones();
         dlg::Press(h, ContoursDialog::ID_EDITAR);
         // Compared with the count before the press: after No it must be the same. View 0 is
         // chosen only after this, and its edit must raise the dialog exactly once.
         uTrasNo = contornos->GetElevaciones();
         nPuntosVista2 = contornos->Edicion().vistas[2].puntos.size();
         dlg::Press(h, ContoursDialog::ID_VISTA0);
         dlg::Press(h, EdicionContornos::ID_RECTANGULAR);
         dlg::Press(h, ContoursDialog::ID_EDITAR);
         uTrasEditar = contornos->GetElevaciones();
         bEditando = contornos->Edicion().bEditando;
         // Centred again after the edit has begun, since the points are taken in the coordinates
         // of the view being edited; the next step waits until the camera of view 0 is the current
         // one.
         Visor()->Centra({150, 270, 0});
       }},
      {"view 0", [] { return Visor()->GetCamaraActual() == 0 && YardaLista(); }, [&] { MueveA(PixelVista(a)); }},
      {"over A", [] { return true; },
       [&] {
         // The expected point is computed before the press and from the same pixel that is
         // pressed, while the view is where the press will find it.
         esperadoA = imagen(PixelVista(a));
         pulsa(a);
       }},
      {"one corner", [&] { return contornos->Edicion().vistas[0].puntos.size() == 1; }, [&] { MueveA(PixelVista(b)); }},
      {"over B", [] { return true; },
       [&] {
         esperadoB = imagen(PixelVista(b));
         pulsa(b);
       }},
      {"two corners", [&] { return contornos->Edicion().vistas[0].puntos.size() == 2; },
       [&] {
         // The right press ends the editing without adding a corner: the rectangle must still have
         // its two points afterwards.
         const auto [x, y] = PixelVista(b);
         platform::inject::button(*VentanaJuego(), 2, true, x, y);
         platform::inject::button(*VentanaJuego(), 2, false, x, y);
       }},
      {"ended", [&] { return !contornos->Edicion().bEditando; }, [&] { dlg::Press(contornos->GetHandle(), IDOK); }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] { texto = WriteEditorTree(*EscenarioPatio()->GetByKey("CONTORNOS")); }},
  });
  EXPECT_EQ(uTrasNo, uAntes) << "No to the question: not raised";
  EXPECT_EQ(nPuntosVista2, 5u) << "and view 2's points kept";
  EXPECT_TRUE(cajas.Asked("Perder")) << testing::PrintToString(cajas.questions);
  // Exactly one more than before: the dialog is raised for view 0 and was not raised by the
  // refused edit of view 2.
  EXPECT_EQ(uTrasEditar, uAntes + 1) << "editing view 0: raised";
  EXPECT_TRUE(bEditando);
  std::unique_ptr<EditorNode> lista = ReadEditorTree(texto.c_str());
  ASSERT_TRUE(lista && lista->GetCount() == 2) << texto;
  EXPECT_EQ(lista->GetChild(0)->GetKeyInt("VISTA"), 0) << texto;
  const EditorNode* rect = lista->GetChild(0)->GetByKey("RECT");
  ASSERT_TRUE(rect && rect->GetCount() == 2) << texto;
  // Reads a corner as the two whole numbers the file holds. The picture's point may have a
  // fraction, hence the tolerance of 1 in the comparisons below.
  const auto esquina = [&](int i) {
    const EditorNode* p = rect->GetChild(i);
    return std::pair<int, int>{std::atoi(p->GetChild(0)->GetText(nullptr, 0)), std::atoi(p->GetChild(1)->GetText(nullptr, 0))};
  };
  EXPECT_NEAR(esquina(0).first, esperadoA.first, 1.0f) << texto;
  EXPECT_NEAR(esquina(0).second, esperadoA.second, 1.0f) << texto;
  EXPECT_NEAR(esquina(1).first, esperadoB.first, 1.0f) << texto;
  EXPECT_NEAR(esquina(1).second, esperadoB.second, 1.0f) << texto;
  // The polygon is written over several lines; runs of blanks and line ends become one blank, so
  // the expected text can stand on one line and does not depend on the indentation.
  std::string plano;
  for (char c : WriteEditorTree(*lista->GetChild(1))) {
    if (c != ' ' && c != '\r' && c != '\n') plano += c;
    else if (!plano.empty() && plano.back() != ' ') plano += ' ';
  }
  EXPECT_EQ(plano, "[ .VISTA 2 .POLY ( ( 0 0 ) ( 512 0 ) ( 512 384 ) ( 96 384 ) ( 0 288 ) ) ]") << "view 2's as it was";
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// 200 ticks of the held world, one a frame, with the yard's rail graph open in its editor, drawn
// and picked over: every tick's world checksum is the one of the run without the editor.
TEST_F(EditorMuestra, TwoHundredTicksWithTheRailGraphEditorOpenGiveTheWorldChecksumOfTheRunWithoutIt) {
  const auto corre = [&](bool bEditor) {
    std::vector<uint64_t> sumas;
    CJuego::s_pfnArranquePrueba = ArrancaRetenido;
    Ejecuta({
        {"the yard", YardaLista,
         [&] {
           if (bEditor) PulsaCtrlE();
         }},
        {"the editor", [&] { return !bEditor || g_pMissionEditor != nullptr; },
         [&] {
           if (!bEditor) return;
           dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
           dlg::Press(Editor(), 1068);
           dlg::Press(Activo()->GetHandle(), RailSystemDialog::ID_EDITA);
           // The pointer lies over the view during the ticks, so that the graph's editor looks for
           // nodes and edges under it as well as drawing them.
           platform::inject::motion(*VentanaJuego(), 200, 200);
         }},
        {"the ticks",
         [&] {
           // With the editor, no tick is made until the graph's dialog is the active one.
           // Otherwise the first ticks might run without it and prove nothing about it.
           if (bEditor && !dynamic_cast<RailGraphDialog*>(Activo())) return false;
           g_pJuego->TickMundo();
           sumas.push_back(SumaMundo(*g_pMundo));
           return sumas.size() == size_t(kTicks);
         },
         [] {}},
    });
    // Undone after each of the two runs, so that the second begins in the same state as the first.
    CJuego::s_pfnArranquePrueba = nullptr;
    if (g_fnAvanzaAntes) g_ServiciosMision.fnPuedeAvanzarMundo = g_fnAvanzaAntes;
    g_fnAvanzaAntes = nullptr;
    return sumas;
  };
  const std::vector<uint64_t> sin = corre(false);
  const std::vector<uint64_t> con = corre(true);
  ASSERT_EQ(sin.size(), size_t(kTicks));
  ASSERT_EQ(con.size(), size_t(kTicks));
  for (int t = 0; t < kTicks; ++t) ASSERT_EQ(con[size_t(t)], sin[size_t(t)]) << "tick " << t;
}

// The yard's rail graph and currents accepted without a change: the game reads the same graph
// again, and a second round of open, OK and save writes the first one's bytes.
TEST_F(EditorMuestra, CtrlEOkOnTheRailGraphAndTheCurrentsUnchangedKeepsWhatTheGameReadsAndASecondSaveGivesTheSameBytes) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  std::vector<std::string> guardadas;
  std::vector<float> antes, despues;
  // Lays the graph out as one row of numbers: identifiers and positions of the nodes, then the
  // ends, tangents and flag of the edges. Two graphs are the same if the rows are equal, number by
  // number, in the order in which the game holds them.
  const auto grafo = [] {
    std::vector<float> v;
    CGrafoRuta* g = g_pMundo->m_pGrafosRutas->BuscaGrafo(g_pMundo->GetIndiceEscenario("PATIO"));
    for (const TNodoRuta& n : g->m_Nodos) v.insert(v.end(), {float(n.iId), n.vPos.x, n.vPos.y, n.vPos.z});
    for (const TAristaRuta& a : g->m_Aristas) v.insert(v.end(), {float(a.iId), float(a.iNodo0), float(a.iNodo1), a.vR1.x, a.vR1.y, a.vR4.x, a.vR4.y, float(a.bManiobras)});
    return v;
  };
  std::vector<TPaso> pasos = {{"the yard", YardaLista, [&] {
                                 // Read before CTRL+E is pressed, so it is what the game made of
                                 // the untouched file.
                                 antes = grafo();
                                 PulsaCtrlE();
                               }}};
  for (int k = 0; k < 2; ++k) {
    // The second half is needed: before the editor exists both sides of the comparison are null
    // and would be equal. With it the step waits for a real editor.
    pasos.push_back({"the editor", [] { return Activo() == g_pMissionEditor && g_pMissionEditor; },
                     [] {
                       dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
                       // Opens the rail system and at once its graph, with no row chosen by hand;
                       // the step that follows waits for the graph's dialog, so a press without
                       // effect would be noticed.
                       dlg::Press(Editor(), 1068);
                       dlg::Press(Activo()->GetHandle(), RailSystemDialog::ID_EDITA);
                     }});
    pasos.push_back({"the rail graph", [] { return dynamic_cast<RailGraphDialog*>(Activo()) != nullptr; },
                     [] { dlg::Press(Activo()->GetHandle(), IDOK); }});
    pasos.push_back({"the rail system", [] { return dynamic_cast<RailSystemDialog*>(Activo()) != nullptr; },
                     [] { dlg::Press(Activo()->GetHandle(), IDOK); }});
    pasos.push_back({"the editor again", [] { return Activo() == g_pMissionEditor; },
                     [] { AbreCorrientes(g_pMissionEditor, g_pMissionEditor->GetEditorDocument(), *EscenarioPatio(), 0); }});
    pasos.push_back({"the currents", [] { return dynamic_cast<CurrentsDialog*>(Activo()) != nullptr; },
                     [] { dlg::Press(Activo()->GetHandle(), IDOK); }});
    pasos.push_back({"accepted", [] { return Activo() == g_pMissionEditor; },
                     [&] {
                       dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
                       // One text per round. The first save brings the hand-written file into the
                       // editor's layout, so the comparison is made between the two saves and not
                       // with the original.
                       guardadas.push_back(test_support::ReadText(mision));
                     }});
  }
  pasos.push_back({"saved twice", [] { return true; },
                   [&] {
                     RetieneMundo();
                     dlg::Press(Editor(), MissionEditor::ID_PROBAR);
                   }});
  pasos.push_back({"restarted", [] { return g_pMundo && g_pMundo->m_pGrafosRutas && YardaLista(); }, [&] { despues = grafo(); }});
  Ejecuta(std::move(pasos));
  ASSERT_EQ(guardadas.size(), 2u);
  EXPECT_EQ(guardadas[0], guardadas[1]) << "open, OK and save again gives the same bytes";
  // The numbers are compared exactly, without a tolerance: writing positions and tangents as text
  // and reading them back must lose nothing.
  EXPECT_EQ(despues, antes) << "the game reads the graph it read before";
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(guardadas[0].c_str());
  ASSERT_TRUE(arbol);
  // Line ends are dropped and runs of blanks shortened to one, so the currents can be searched for
  // as a single line. The indentation of the following line supplies the blank between two words.
  std::string c;
  for (char ch : WriteEditorTree(*arbol->GetByKey("MUNDO")->GetByKey("ESCENARIOS")->GetChild(0)->GetByKey("CORRIENTES")))
    if (ch != '\r' && ch != '\n' && (ch != ' ' || (!c.empty() && c.back() != ' '))) c += ch;
  EXPECT_NE(c.find(".LINEAS ( [ .P0 ( 60.000000 330.000000 0.000000 ) .P1 ( 60.000000 470.000000 0.000000 ) .VEL 2 ] )"),
            std::string::npos)
      << c;
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

namespace {

// A written section on one line, each run of blanks and line ends as one blank.
std::string Plano(EditorNode* p) {
  std::string plano;
  // A missing section gives an empty string here, so a search in the result fails with a readable
  // message instead of reading through a null pointer.
  for (char c : p ? WriteEditorTree(*p) : std::string()) {
    const bool bBlanco = c == ' ' || c == '\r' || c == '\n';
    // A blank is added only after a character that is not one, so the result has no leading blank
    // and no two in a row: "[\r\n  .VEL 2" becomes "[ .VEL 2".
    if (!bBlanco) plano += c;
    else if (!plano.empty() && plano.back() != ' ') plano += ' ';
  }
  return plano;
}

// The mission logic of the running game.
CIntendencia* Intendencia() { return g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr; }

}  // namespace

// On the scratch copy: a new rule by "+" and OK, an interlude event whose camera is the game
// view's (CASA turned three quarters of a turn), PAJ1's volume bar at 5; saved, the game
// restarted by "Probar cambios" reads two rules and the interlude's angles back.
TEST_F(EditorMuestra, CtrlEAddsARuleAnInterludeEventTakenFromTheViewAndPaj1sVolumeAndTheRestartedGameReadsThem) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  std::string guardada, angulo, inclinacion, escenario;
  size_t nReglas = 0, nEventos = 0;
  TEventoInterludio evento;
  // Presses a control of whichever dialog is active at that moment. The steps wait for the right
  // title first, so the same id, such as IDOK, reaches the dialog that is meant.
  const auto pulsa = [](int32_t id) { dlg::Press(Activo()->GetHandle(), id); };
  // Returns a condition for a step, comparing the whole title. The text is a literal and is
  // captured as a pointer, which stays valid after this call.
  const auto titulo = [](const char* sz) { return [sz] { return Activo() && Activo()->Titulo() == sz; }; };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [] {
         dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 1);
         dlg::Press(Editor(), 1052);
       }},
      {"the mission logic", titulo("Intendencia"), [&] { pulsa(3); }},
      {"the rules", titulo("Reglas de la intendencia"), [&] { pulsa(5); }},
      {"a new rule", titulo("Regla de Intendencia"), [&] { pulsa(IDOK); }},
      {"the rules again", titulo("Reglas de la intendencia"), [&] { pulsa(IDOK); }},
      {"the mission logic again", titulo("Intendencia"),
       [&] {
         // The house, seen turned three quarters of a turn.
         Visor()->VeAEscenario(1);
         const float pos[3] = {70, 58, 0};
         // Turns the view to 270 degrees before the event's dialog is opened, since a new event
         // takes its camera from the view. The event is expected to say -90, the same direction as
         // 270 - 360.
         Visor()->SetVista(1, pos, 0, 40.0f, 270.0f, Visor()->GetZoom(), nullptr, true);
         pulsa(1120);
       }},
      {"the interlude events", titulo("Eventos Asociados a un Interludio"), [&] { pulsa(1103); }},
      {"a new interlude event", titulo("Evento Interludio"), [] {}},
      {"following the view", [] { return Activo()->HasText(InterludeEventDialog::ID_ESCENARIO); },
       [&] {
         // Read only when the scenario's edit has text: the dialog follows the view while it is
         // open, so its edits may still be empty in the frame in which it appears.
         char sz[64];
         Activo()->GetText(InterludeEventDialog::ID_ANGULO, sz, sizeof sz);
         angulo = sz;
         Activo()->GetText(InterludeEventDialog::ID_INCLINACION, sz, sizeof sz);
         inclinacion = sz;
         Activo()->GetText(InterludeEventDialog::ID_ESCENARIO, sz, sizeof sz);
         escenario = sz;
         dlg::Type(Activo()->GetHandle(), InterludeEventDialog::ID_EVENTO, "INT1");
         pulsa(IDOK);
       }},
      {"the interlude events again", titulo("Eventos Asociados a un Interludio"), [&] { pulsa(IDOK); }},
      {"the mission logic once more", titulo("Intendencia"), [&] { pulsa(IDOK); }},
      {"the sounds", [] { return Activo() == g_pMissionEditor; },
       [] {
         dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 3);
         dlg::Press(Editor(), 1065);
       }},
      {"the ambient sounds", titulo("Sonidos Ambientales"),
       [&] {
         dlg::Select(Activo()->GetHandle(), AmbientSoundsDialog::ID_LISTA, 1);
         pulsa(AmbientSoundsDialog::ID_EDITA);
       }},
      {"PAJ1", titulo("Sonido Ambiental"),
       [&] {
         // The bar runs in hundredths: 5 is written to the file as 0.05, which is what the saved
         // section is searched for.
         dlg::Scroll(Activo()->GetHandle(), AmbientSoundDialog::ID_VOLUMEN, 5, true);
         pulsa(IDOK);
       }},
      {"the ambient sounds again", titulo("Sonidos Ambientales"), [&] { pulsa(IDOK); }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         guardada = test_support::ReadText(mision);
         RetieneMundo();
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted", [] { return Intendencia() && Intendencia()->m_pReglas && YardaLista(); },
       [&] {
         // Sizes and the first event are copied out while the restarted world exists. The event is
         // read only if there is one; without it the copy keeps its initial values.
         nReglas = Intendencia()->m_pReglas->m_Reglas.size();
         nEventos = Intendencia()->m_EventosInterludio.size();
         if (nEventos) evento = Intendencia()->m_EventosInterludio[0];
       }},
  });
  EXPECT_EQ(angulo, "-90");
  EXPECT_EQ(escenario, "CASA");
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(guardada.c_str());
  ASSERT_TRUE(arbol);
  EditorNode* pLogica = arbol->GetByKey("MUNDO")->GetByKey("INTENDENCIA");
  const std::string reglas = Plano(pLogica->GetByKey("REGLAS"));
  // A rule accepted as it was proposed is written with its name and its condition for running, and
  // nothing between or after them: the closing bracket is part of the text searched for.
  EXPECT_NE(reglas.find("[ .NOMBRE <REGLA_SIN_NOMBRE> .CUANDOEJECUTAR CADAVEZQUESECUMPLA ]"), std::string::npos) << reglas;
  // Searches from the new rule onwards, so a key of the same name in an earlier rule does not
  // count. That the new rule is there at all has been checked just before.
  EXPECT_EQ(reglas.find("TIPOANDOR", reglas.find("<REGLA_SIN_NOMBRE>")), std::string::npos) << reglas;
  const std::string eventos = Plano(pLogica->GetByKey("EVENTOS_INTERLUDIO"));
  EXPECT_NE(eventos.find(".ANGULO_CAMARA -90"), std::string::npos) << eventos;
  EXPECT_NE(eventos.find(".ANGULO_INCLINACION " + inclinacion), std::string::npos) << eventos;
  const std::string sonidos = Plano(arbol->GetByKey("MUNDO")->GetByKey("SONIDOSAMBIENTE"));
  EXPECT_NE(sonidos.find(".FLISONIDO PAJ1"), std::string::npos);
  EXPECT_NE(sonidos.find(".VOL 0.05"), std::string::npos) << sonidos;
  EXPECT_EQ(nReglas, 3u) << "COMANDO_EN_CASA, COMANDO_EN_SALON and the new rule";
  ASSERT_EQ(nEventos, 1u);
  EXPECT_EQ(evento.fAngulo, -90.0f);
  // The text shown in the dialog is turned into a number in the same way as any written value, so
  // it can be compared with the game's without a tolerance.
  EXPECT_EQ(evento.fInclinacion, std::strtof(inclinacion.c_str(), nullptr));
  EXPECT_EQ(evento.iEscenario, 1);
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// The first lamp of the yard turned to start at 350 degrees, 20 wide: its 23-point cone is drawn
// over PATIO while its dialog is open, and the saved lamp holds the two angles.
TEST_F(EditorMuestra, CtrlEDrawsTheFirstLampsTwentyDegreeConeOverTheYardAndSavesItsAngles) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  std::string rejilla, guardada;
  size_t nPuntos = 0;
  LampDialog* farola = nullptr;
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; },
       [] {
         dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 2);
         dlg::Press(Editor(), 1072);
       }},
      {"the lamps", [] { return dynamic_cast<LampsDialog*>(Activo()) != nullptr; },
       [] {
         dlg::Select(Activo()->GetHandle(), LampsDialog::ID_LISTA, 0);
         dlg::Press(Activo()->GetHandle(), LampsDialog::ID_EDITA);
       }},
      {"the first lamp", [&] { return (farola = dynamic_cast<LampDialog*>(Activo())) != nullptr && YardaLista(); },
       [&] {
         // From 350 degrees and 20 wide, the cone crosses zero and ends at 10; its middle points
         // along +x. A cone whose angles were cut off at 360 would show a different shape.
         dlg::Scroll(farola->GetHandle(), LampDialog::ID_INICIO, 350, true);
         dlg::Scroll(farola->GetHandle(), LampDialog::ID_ABERTURA, 20, true);
         // The points are counted straight after the two bars have been moved, which shows that
         // the cone follows the bars without OK having been pressed.
         nPuntos = farola->Cone().size();
         platform::inject::motion(*VentanaJuego(), 8, 8);  // the pointer off the overlay
       }},
      {"drawn", [] { return true; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = VentanaJuego()->client_width(), alto = VentanaJuego()->client_height();
         std::vector<uint16_t> px;
         if (d->read_screen(uint32_t(ancho), uint32_t(alto), px)) {
           // The lamp is at (175 30), so 50 further along +x is on the cone's middle line.
           const auto [x, y] = PixelDe({225, 30, 0});  // the middle of the slice, half its radius east
           rejilla = test_support::FrameGrid(px, ancho, alto, x - 32, y - 24, 64, 48);
         }
         dlg::Press(farola->GetHandle(), IDOK);
       }},
      {"the lamps again", [] { return dynamic_cast<LampsDialog*>(Activo()) != nullptr; },
       [] { dlg::Press(Activo()->GetHandle(), IDOK); }},
      {"accepted", [] { return Activo() == g_pMissionEditor; },
       [&] {
         dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
         guardada = test_support::ReadText(mision);
         // The editor is closed without another save; the checks that follow work on the text read
         // before.
         dlg::Press(Editor(), IDCANCEL);
       }},
  });
  EXPECT_EQ(nPuntos, 23u);
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(guardada.c_str());
  ASSERT_TRUE(arbol);
  const std::string farolas = Plano(arbol->GetByKey("MUNDO")->GetByKey("FAROLAS"));
  // The complete block is expected, so the keys the lamp had must keep their order and their
  // values, with the two angles after them.
  EXPECT_NE(farolas.find("[ .POSMUNDO [ .XYZ ( 175 30 0 ) .ESC PATIO ] .RADIO 6 .ALTURA 120 .ABI FAROLA.ABI .INIT_ANG 350 "
                         ".OFFSET_ANG 20 ]"),
            std::string::npos)
      << farolas;
  // The second lamp's keys stand in a different order from the first one's. It must be kept, which
  // shows that lamps that were not opened are not rewritten in an order of the editor's own.
  EXPECT_NE(farolas.find("[ .POSMUNDO [ .ESC PATIO .XYZ ( 175 130 0 ) ] .ALTURA 120 .RADIO 6 .ABI FAROLA.ABI .INIT_ANG 270 .OFFSET_ANG 180 ]"),
            std::string::npos)
      << "the second lamp untouched: " << farolas;
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/farola_cono.txt");
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// 200 ticks of the held world with the yard's animated prop open in its dialog, its preview built
// at a random start frame: every tick's world checksum is the one of the run without the editor.
TEST_F(EditorMuestra, TwoHundredTicksWithAPropsPreviewOpenGiveTheWorldChecksumOfTheRunWithoutIt) {
  bool bPrevia = false;
  int32_t iFrame = -1, nFrames = 0;
  // The same script with and without the editor. When the editor is wanted, the prop's dialog is
  // opened and its preview loaded before the first tick.
  auto corre = [&](bool bEditor) {
    std::vector<uint64_t> sumas;
    CJuego::s_pfnArranquePrueba = ArrancaRetenido;
    Ejecuta({
        {"the yard", YardaLista,
         [&] {
           if (bEditor) PulsaCtrlE();
         }},
        {"the editor", [&] { return !bEditor || g_pMissionEditor != nullptr; },
         [&] {
           if (!bEditor) return;
           dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, 3);
           dlg::Press(Editor(), 1071);
           dlg::Select(Activo()->GetHandle(), PropsDialog::ID_LISTA, 1);
           dlg::Press(Activo()->GetHandle(), PropsDialog::ID_EDITA);
           auto* d = dynamic_cast<AnimatedPropDialog*>(Activo());
           // Without the expected dialog the action ends here; bPrevia stays false and the check
           // after the runs says so, as equal checksums would not.
           if (!d) return;
           // The sample's prop names no scenario: the yard's, then its file chosen again.
           d->SetText(AnimatedPropDialog::ID_ESCENARIO, "PATIO");
           dlg::Select(d->GetHandle(), AnimatedPropDialog::ID_FICHERO,
                       d->ComboFindExact(AnimatedPropDialog::ID_FICHERO, -1, "COMANDO.ABI"));
           bPrevia = d->PreviewLoaded();
           nFrames = d->PreviewFrames();
           // The frame at which the preview starts is chosen at random, so the case looks at its
           // range and not at its value. It must not come from the world's own random numbers, or
           // the checksums would part.
           iFrame = d->GetSliderPos(AnimatedPropDialog::ID_FRAME);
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
  const std::vector<uint64_t> sin = corre(false);
  const std::vector<uint64_t> con = corre(true);
  EXPECT_TRUE(bPrevia);
  EXPECT_GT(nFrames, 0);
  // iFrame starts at -1, so a dialog that was not reached fails here as well as a slider out of
  // range.
  EXPECT_GE(iFrame, 0);
  EXPECT_LT(iFrame, nFrames) << "a frame of the sequence, never frame n";
  ASSERT_EQ(sin.size(), size_t(kTicks));
  ASSERT_EQ(con.size(), size_t(kTicks));
  for (int t = 0; t < kTicks; ++t) ASSERT_EQ(con[size_t(t)], sin[size_t(t)]) << "tick " << t;
}

// The sample's scenarios, lamps, props, ambient sounds and rule opened and accepted unchanged,
// then saved: a second round of the same gives the same bytes, and so does a save of the file
// loaded again.
TEST_F(EditorMuestra, CtrlEAcceptsTheSectionDialogsUnchangedTwiceAndSavesTheSameBytesEachTime) {
  fs::remove(dir / "DATA.PCK");
  test_support::LogCapture log;
  std::vector<std::string> guardadas;
  // These small functions return conditions and actions, so that the long list of steps below can
  // be read as a table: a title to wait for and what is done then.
  const auto titulo = [](const char* sz) { return [sz] { return Activo() && Activo()->Titulo() == sz; }; };
  const auto pulsa = [](int32_t id) { return [id] { dlg::Press(Activo()->GetHandle(), id); }; };
  // Chooses a row and presses the button that edits it. The three numbers are captured by copy,
  // because the action runs long after the call that made it.
  const auto fila = [](int32_t iLista, int32_t i, int32_t iEdita) {
    return [=] {
      dlg::Select(Activo()->GetHandle(), iLista, i);
      dlg::Press(Activo()->GetHandle(), iEdita);
    };
  };
  // Chooses the page before the press, since the section's button is on that page only.
  const auto seccion = [](int32_t iPagina, int32_t iBoton) {
    return [=] {
      dlg::Tab(Editor(), MissionEditor::ID_PESTANAS, iPagina);
      dlg::Press(Editor(), iBoton);
    };
  };
  const auto enEditor = [] { return Activo() == g_pMissionEditor; };
  std::vector<TPaso> pasos = {{"the yard", YardaLista, PulsaCtrlE}, {"the editor", [] { return g_pMissionEditor != nullptr; }, [] {}}};
  // Both rounds use the same steps. What the first round may still change, such as a key put into
  // the editor's form, must have settled by the second.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    const std::vector<TPaso> ronda = {
        {"the editor", enEditor, seccion(1, 1188)},
        {"the scenarios", titulo("Editor de escenarios"), fila(1188, 0, 1105)},
        {"PATIO", titulo("Editor de Escenario"), pulsa(IDOK)},
        {"the scenarios again", titulo("Editor de escenarios"), fila(1188, 1, 1105)},
        {"CASA", titulo("Editor de Escenario"), pulsa(IDOK)},
        {"the scenarios once more", titulo("Editor de escenarios"), pulsa(IDOK)},
        {"the editor", enEditor, seccion(2, 1072)},
        {"the lamps", titulo("Lista de Farolas"), fila(1246, 0, 1105)},
        {"the first lamp", titulo("Editor de Farola"), pulsa(IDOK)},
        {"the lamps again", titulo("Lista de Farolas"), fila(1246, 1, 1105)},
        {"the second lamp", titulo("Editor de Farola"), pulsa(IDOK)},
        {"the lamps once more", titulo("Lista de Farolas"), pulsa(IDOK)},
        {"the editor", enEditor, seccion(3, 1071)},
        {"the props", titulo("Chuminadas del Mundo"), fila(1357, 1, 1105)},
        {"the animated prop", [] { return dynamic_cast<AnimatedPropDialog*>(Activo()) != nullptr; }, pulsa(IDOK)},
        {"the props again", titulo("Chuminadas del Mundo"), pulsa(IDOK)},
        {"the editor", enEditor, seccion(3, 1065)},
        {"the sounds", titulo("Sonidos Ambientales"), fila(1135, 0, 1140)},
        {"RIOS", titulo("Sonido Ambiental"), pulsa(IDOK)},
        {"the sounds again", titulo("Sonidos Ambientales"), fila(1135, 1, 1140)},
        {"PAJ1", titulo("Sonido Ambiental"), pulsa(IDOK)},
        {"the sounds once more", titulo("Sonidos Ambientales"), pulsa(IDOK)},
        {"the editor", enEditor, seccion(1, 1052)},
        {"the mission logic", titulo("Intendencia"), pulsa(3)},
        {"the rules", titulo("Reglas de la intendencia"), fila(1083, 0, 4)},
        {"COMANDO_EN_CASA", titulo("Regla de Intendencia"), pulsa(IDOK)},
        {"the rules again", titulo("Reglas de la intendencia"), pulsa(IDOK)},
        {"the mission logic again", titulo("Intendencia"), pulsa(IDOK)},
        {"saved", enEditor,
         [&] {
           // Saved at the end of the round and read at once, so each entry of guardadas belongs to
           // one round.
           dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
           guardadas.push_back(test_support::ReadText(mision));
         }},
    };
    pasos.insert(pasos.end(), ronda.begin(), ronda.end());
  }
  // The editor is closed and opened again so that the third save starts from the file and not from
  // the document in memory; the first two do not test the reading.
  pasos.push_back({"closed", enEditor, [] { dlg::Press(Editor(), IDCANCEL); }});
  pasos.push_back({"gone", [] { return g_pMissionEditor == nullptr; }, PulsaCtrlE});
  pasos.push_back({"opened on the saved file", [] { return g_pMissionEditor != nullptr; },
                   [&] {
                     dlg::Press(Editor(), MissionEditor::ID_GUARDAR);
                     guardadas.push_back(test_support::ReadText(mision));
                   }});
  Ejecuta(std::move(pasos));
  // Three texts: one per round and one after loading the file again. Asserted because they are
  // indexed below.
  ASSERT_EQ(guardadas.size(), 3u);
  EXPECT_EQ(guardadas[1], guardadas[0]) << "a second round changes no byte";
  EXPECT_EQ(guardadas[2], guardadas[1]) << "saved, loaded and saved again";
  std::unique_ptr<EditorNode> arbol = ReadEditorTree(guardadas[0].c_str());
  ASSERT_TRUE(arbol);
  const std::string escenarios = Plano(arbol->GetByKey("MUNDO")->GetByKey("ESCENARIOS"));
  // The blank after the name is part of the text, so a name with something added to it would not
  // be found.
  EXPECT_NE(escenarios.find(".FICHERO PATIO.ESC "), std::string::npos) << "the yard's picture file kept: " << escenarios;
  EXPECT_NE(escenarios.find(".FICHERO CASA.MBI "), std::string::npos) << escenarios;
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}


namespace {

// The block of the element in a saved mission's text: from the line of its TOKEN to the line
// before the next element's (or the list's end).
std::string BloqueDe(const std::string& texto, const std::string& token) {
  // The carriage return closes the token, so that SOLDADO1 is not found inside a longer name such
  // as SOLDADO10. The text must therefore be one saved by the editor, with one key per line.
  const size_t t = texto.find(".TOKEN " + token + "\r");
  if (t == std::string::npos) return {};
  // Goes back to the bracket that opens the element and from there to the start of its line. If no
  // line end comes before it, rfind gives npos and adding 1 gives 0, the start of the text.
  const size_t inicio = texto.rfind('\n', texto.rfind('[', t)) + 1;
  const size_t sangria = texto.find('[', inicio) - inicio;
  // The element ends at a closing bracket with the same indentation as its opening one; brackets
  // of the blocks inside it are further in and do not match, because the line end is part of the
  // text searched for.
  const std::string cierre = "\n" + std::string(sangria, ' ') + "]";
  const size_t fin = texto.find(cierre, t);
  // The length runs from the first character of the element's line to its closing bracket, which
  // is included. Without a closing bracket the result is empty.
  return fin == std::string::npos ? std::string() : texto.substr(inicio, fin + cierre.size() - inicio);
}

// The point projects into the viewer with room for a 64 by 48 crop round it.
bool EnVista(const TVector3& p) {
  TRect r;
  Visor()->GetRectRecorte(r);
  const TPunto2F s = Visor()->GetRender()->MundoAVisor(p);
  // The margins are half of the crop, 32 across and 24 down, so a crop centred on the point stays
  // inside the viewer. It is used as a condition while the view is still moving to another
  // scenario.
  return s.x > 32 && s.x < float(r.ancho - 32) && s.y > 24 && s.y < float(r.alto - 24);
}

bool VisorListo() {
  // Can be polled while the view or its renderer does not exist yet: each is tested before the
  // next is used, and the result is false until the background has been loaded.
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
    // Stops the case if the sample's text has changed, since without the zone the pointer would
    // never find him and the script would wait in vain.
    ASSERT_NE(i, std::string::npos);
    // Inserted right behind his position, inside his own block, where it is one more key of the
    // element.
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
         // Puts the editor into the state in which a click on a unit in the view opens its
         // element.
         dlg::Press(Editor(), MissionEditor::ID_EDITAR);
       }},
      // The pointer follows him up his figure until the editor finds him under it, as a hand does.
      {"over SOLDADO1",
       [&] {
         // The condition does the searching itself. It first asks what is under the pointer placed
         // by the poll before; if that is he, it holds without moving the pointer again, so the
         // click falls on the very pixel at which he was found.
         IBicho* b = g_pMissionEditor->GetUnitUnderCursor();
         if (b && std::string(b->m_szToken) == "SOLDADO1") return true;
         vSoldado = g_pMundo->GetBicho("SOLDADO1")->m_Pos.vPos;
         // Climbs his figure 4 units a poll: 4, 8 and so on to 76, then 0 again. His position is
         // read anew at each poll, because he is walking while he is looked for.
         iAltura = (iAltura + 4) % 80;
         punto = PixelDe({vSoldado.x, vSoldado.y, vSoldado.z + float(iAltura)});
         platform::inject::motion(*VentanaJuego(), punto.first, punto.second);
         return false;
       },
       [&] { test_support::ClickGameView(*VentanaJuego(), punto.first, punto.second); }},
      {"his element", [&] { return elemento() != nullptr; },
       [&] {
         titulo = Activo()->Titulo();
         const uintptr_t h = Activo()->GetHandle();
         dlg::Scroll(h, ElementDialog::ID_ANGULO, 45, true);
         // Choosing a sight in the combo opens the dialog of that sight at once, so the next step
         // waits for its title.
         dlg::Select(h, ElementDialog::ID_VISTA, Activo()->ComboFindExact(ElementDialog::ID_VISTA, -1, "VistaTriangular"));
       }},
      // Chosen and cancelled first: the sight goes again.
      {"the sight's dialog", [] { return Activo() && Activo()->Titulo() == "Vista Triangular"; },
       [&] { dlg::Press(Activo()->GetHandle(), IDCANCEL); }},
      {"the sight cancelled", [&] { return elemento() != nullptr; },
       [&] {
         // Looked at in the element's own block while its dialog is open, before the sight is
         // chosen a second time and the key is written for good.
         bSinZona = !Activo()->GetNodeHandle()->HasKey("VISTA");
         bComboLibre = Activo()->IsControlEnabled(ElementDialog::ID_VISTA) &&
                       Activo()->ComboGetCurSel(ElementDialog::ID_VISTA) == 0;
         const uintptr_t h = Activo()->GetHandle();
         dlg::Select(h, ElementDialog::ID_VISTA, Activo()->ComboFindExact(ElementDialog::ID_VISTA, -1, "VistaTriangular"));
       }},
      {"the sight's dialog again", [] { return Activo() && Activo()->Titulo() == "Vista Triangular"; },
       [&] {
         // The sight's dialog comes up again after the cancelled one: the first choice must not
         // have left the combo unable to open it.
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
         RetieneMundo();
         dlg::Press(Editor(), MissionEditor::ID_PROBAR);
       }},
      {"restarted", [] { return g_pMundo && g_pMundo->GetBicho("SOLDADO1", false) && YardaLista(); },
       [&] {
         auto* b = static_cast<CBicho*>(g_pMundo->GetBicho("SOLDADO1"));
         // Angle and sight are taken from the unit that the restarted game built, so they have
         // gone through the saved file.
         uAngulo = b->m_aAngulo;
         // The registry gives a name for the sight object, or null if it does not know it; null
         // must not be assigned to a string, so it becomes an empty one.
         if (b->m_pVista) vista = g_RegistroVistas.GetNombreDeObjeto(*b->m_pVista) ? g_RegistroVistas.GetNombreDeObjeto(*b->m_pVista) : "";
         const float q[3] = {10100, 150, 20};
         Visor()->SetVista(g_pMundo->GetIndiceEscenario("CUARTEL"), q, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
       }},
      {"the editor's room", [] { return VisorListo() && EnVista({10100, 150, 20}); },
       [&] {
         // The ladder is found by its token and opened directly, since it need not be visible or
         // have a selection zone to be edited.
         EditorNode* e = g_pMissionEditor->FindUnit("ESCALA_EDITOR", nullptr, nullptr);
         g_pMissionEditor->OpenElementDialog(e, "ESCALA_EDITOR");
       }},
      {"the ladder's element", [&] { return elemento() != nullptr; },
       [&] { dlg::Press(Activo()->GetHandle(), ElementDialog::ID_VER_COMPOR); }},
      {"the ladder's dialog", [] { return dynamic_cast<LadderDialog*>(Activo()) != nullptr && VisorListo(); },
       [&] {
         tituloEscala = Activo()->Titulo();
         platform::inject::motion(*VentanaJuego(), 8, 8);  // the pointer off the drawing
       }},
      {"over the ladder", [] { return VisorListo() && EnVista({10100, 150, 20}); }, [] {}},
      {"drawn", [] { return true; },
       [&] {
         platform::DisplayBackend* d = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = VentanaJuego()->client_width(), alto = VentanaJuego()->client_height();
         std::vector<uint16_t> px;
         if (!d->read_screen(uint32_t(ancho), uint32_t(alto), px)) return;
         // Projected again at the moment of drawing, because opening the ladder's dialog may have
         // moved the view since the step that last checked it.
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
  // Angles are fractions of a full turn of 2^32: 45 degrees are an eighth, and 0x100000000 / 8 is
  // 0x20000000.
  EXPECT_EQ(uAngulo, 0x20000000u) << "45 degrees";
  EXPECT_EQ(vista, "VistaTriangular");
  EXPECT_EQ(tituloEscala, "Escala");
  test_support::ExpectGolden(rejilla, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/escala_editor.txt");
  // The grid writes pixels as 16-bit hexadecimal numbers with 5 bits of red, 6 of green and 5 of
  // blue. Full red and full green without blue are 0xF800 + 0x07E0 = 0xFFE0, yellow.
  EXPECT_NE(rejilla.find("ffe0"), std::string::npos) << "the ladder's yellow line";
  EXPECT_TRUE(cajas.messages.empty()) << cajas.messages.front();
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// A new instance of a door-like macro (a transfer destination and a mandatory map destruction)
// over the sample: the yard's map destructions are listed; OK without them is refused; in the
// barracks' editor room a destination clicked in the sector of PUERTA_EDITOR_2 is refused with its
// message and writes nothing, one clicked on the free floor is taken; a height position in the air
// is drawn with its yellow line down to the floor; with a destruction ticked the instance passes.
TEST_F(EditorMuestra, ANewMacrosDoorDestinationInAnotherDoorsSectorIsRefusedAndItsMapDestructionIsChosen) {
  fs::remove(dir / "DATA.PCK");
  // Writes a macro into the scratch copy only: above the dashes a type and a name for each
  // parameter, below them the block in which $name is replaced by its value. It must exist before
  // the editor lists the macros.
  std::ofstream(dir / "DATA" / "MACROS" / "PUERTA_PRUEBA.MAC", std::ios::binary)
      << "TOKEN token\r\nPOSMUNDO PosMundo\r\nPOSMUNDOTRANSFER posdest\r\nPOSMUNDOCONZ alto\r\n"
         "DESTRUCCIONESMAPA destruccion\r\n---\r\n"
         "[ .TOKEN $token .POS $PosMundo .BANDO NEUTRAL .D ( $posdest $alto $destruccion ) ]\r\n";
  test_support::LogCapture log;
  const TVector3 vPuerta{9940, 150, 0}, vSuelo{10220, 100, 0};
  const auto dialogo = [] { return dynamic_cast<MacroInstanceDialog*>(Activo()); };
  // Finds the main id of a parameter by its name, so that the case does not depend on the order in
  // which the dialog lays them out. It gives 0 for an unknown name, which is no parameter's
  // control.
  const auto principal = [](MacroInstanceDialog* d, const char* szNombre) -> uint16_t {
    for (const auto& p : d->Params())
      if (std::string(p->szName) == szNombre) return p->Current().uMain;
    return 0;
  };
  const auto texto = [](CEditorDlg* d, int32_t id) {
    char sz[80] = {};
    d->GetText(id, sz, sizeof sz);
    return std::string(sz);
  };
  std::string destrucciones, faltan, tras, destino, linea;
  bool bRechazado = false, bAceptado = false;
  const auto mueve = [](const TVector3& v) { platform::inject::motion(*VentanaJuego(), PixelDe(v).first, PixelDe(v).second); };
  const auto clic = [](const TVector3& v) { test_support::ClickGameView(*VentanaJuego(), PixelDe(v).first, PixelDe(v).second); };
  Ejecuta({
      {"the yard", YardaLista, PulsaCtrlE},
      {"the editor", [] { return g_pMissionEditor != nullptr; }, [&] { dlg::Press(Editor(), MissionEditor::ID_NUEVA_MACRO); }},
      {"the macro list", [] { return Activo() && Activo()->Titulo() == "Macros"; },
       [&] {
         const int i = Activo()->ListFindExact(ListaMacrosDlg::ID_LISTA, -1, "PUERTA_PRUEBA");
         dlg::Select(Activo()->GetHandle(), ListaMacrosDlg::ID_LISTA, i);
         dlg::Press(Activo()->GetHandle(), ListaMacrosDlg::ID_OK);
       }},
      {"the instance", [&] { return dialogo() != nullptr; },
       [&] {
         MacroInstanceDialog* d = dialogo();
         const uint16_t m = principal(d, "destruccion");
         // The destructions are in the combo next to the parameter's check box, at its id plus 1.
         // They are joined with a blank after each, the last one included, as the expected text
         // shows.
         for (int i = 0; i < d->ComboGetCount(m + 1); ++i) {
           char sz[64] = {};
           d->ComboGetText(m + 1, i, sz, sizeof sz);
           destrucciones += std::string(sz) + " ";
         }
         // Cleared before the press, so that the first message afterwards is the answer to this OK
         // and not something shown earlier.
         cajas.messages.clear();
         dlg::Press(d->GetHandle(), IDOK);
         faltan = cajas.messages.empty() ? "" : cajas.messages.front();
         cajas.messages.clear();
         // The view is moved to the barracks while the instance's dialog stays open; the next step
         // waits until both points can be clicked there.
         const float q[3] = {vPuerta.x, vPuerta.y, vPuerta.z};
         Visor()->SetVista(g_pMundo->GetIndiceEscenario("CUARTEL"), q, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
       }},
      {"the editor's room", [&] { return VisorListo() && EnVista(vPuerta) && EnVista(vSuelo); },
       [&] {
         MacroInstanceDialog* d = dialogo();
         // Starts the pick of the destination. The refused click must leave it running, since the
         // second click follows without the button being pressed again.
         dlg::Check(d->GetHandle(), principal(d, "posdest"), 1);
         mueve(vPuerta);
       }},
      {"over the other door", [] { return true; }, [&] { clic(vPuerta); }},
      {"clicked over the other door", [&] { return cajas.Shown("ERROR|Ya existe una puerta asociada a este sector"); },
       [&] {
         MacroInstanceDialog* d = dialogo();
         bRechazado = true;
         // The position's edit, two ids below the main one: it has to be still empty after the
         // refusal.
         tras = texto(d, principal(d, "posdest") - 2);
         // Cleared again, so that a refusal of the second click would not be hidden behind the
         // first one's message.
         cajas.messages.clear();
         mueve(vSuelo);
       }},
      {"over the floor", [] { return true; }, [&] { clic(vSuelo); }},
      {"clicked on the floor", [&] { return !texto(dialogo(), principal(dialogo(), "posdest") - 2).empty(); },
       [&] {
         MacroInstanceDialog* d = dialogo();
         const uint16_t m = principal(d, "posdest"), a = principal(d, "alto");
         destino = texto(d, m - 2) + " " + texto(d, m - 1);
         // A point in the air over the room's floor, drawn with its line down to the floor.
         // (its edits take picks only: set as a pick sets them)
         d->SetText(a - 2, "10180 100 90");
         // The scenario goes in after the position, and with both edits filled the point can be
         // drawn; no pick is involved.
         d->SetText(a - 1, "CUARTEL");
         platform::inject::motion(*VentanaJuego(), 8, 8);
       }},
      {"the point in the air", [] { return VisorListo(); }, [] {}},
      {"drawn", [] { return true; },
       [&] {
         platform::DisplayBackend* pantalla = g_pAppWindow->GetDisplay().GetDispositivo();
         const int ancho = VentanaJuego()->client_width(), alto = VentanaJuego()->client_height();
         std::vector<uint16_t> px;
         if (!pantalla->read_screen(uint32_t(ancho), uint32_t(alto), px)) return;
         const auto [x, y] = PixelDe({10180, 100, 90});
         // A narrow, tall crop: 8 pixels to either side of the point and 100 down from just above
         // it, so it follows the line from the point in the air towards the floor.
         linea = test_support::FrameGrid(px, ancho, alto, x - 8, y - 4, 16, 100);
         MacroInstanceDialog* d = dialogo();
         const uint16_t k = principal(d, "destruccion");
         dlg::Check(d->GetHandle(), k, 1);
         // Entry 1 of the sorted list is PUENTE. With the box ticked and an entry chosen, the
         // parameter missing from the first OK is present.
         dlg::Select(d->GetHandle(), k + 1, 1);
         dlg::Press(d->GetHandle(), IDOK);
       }},
      {"accepted", [] { return true; }, [&] { bAceptado = Activo() == g_pMissionEditor; }},
  });
  EXPECT_EQ(destrucciones, "PORTON PUENTE VALLA ") << "the yard's map destructions, sorted";
  EXPECT_NE(faltan.find("destruccion"), std::string::npos) << faltan;
  EXPECT_TRUE(bRechazado) << (cajas.messages.empty() ? "" : cajas.messages.front());
  EXPECT_EQ(tras, "") << "the refused click writes nothing";
  EXPECT_NE(destino.find(" CUARTEL"), std::string::npos) << destino;
  float fX = 0;
  EXPECT_EQ(std::sscanf(destino.c_str(), "%f", &fX), 1) << destino;
  // A wide tolerance: it is enough that the point lies on the free floor near the aim and far from
  // the door, which is 280 units away.
  EXPECT_NEAR(fX, vSuelo.x, 30.0f) << "the floor's point under the pointer: " << destino;
  // Below the red square of the point in the air, its yellow line down to the floor (dimmed where
  // it is drawn over the room's wall, yellow over the floor it reaches).
  test_support::ExpectGolden(linea, fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/linea_suelo_cuartel.txt");
  EXPECT_GE(std::count(linea.begin(), linea.end(), '\n'), 1);
  // Counts yellow pixels by their text in the grid, moving on one character after each find. Eight
  // of them are asked for, so that a single stray one does not pass for the line.
  size_t nAmarillos = 0;
  for (size_t i = linea.find("ffe0"); i != std::string::npos; i = linea.find("ffe0", i + 1)) ++nAmarillos;
  EXPECT_GE(nAmarillos, 8u) << linea;
  EXPECT_TRUE(bAceptado) << testing::PrintToString(cajas.messages);
  EXPECT_EQ(log.count("ERR: [Editor]"), 0u) << log.text;
}

// 200 ticks of the held world, one a frame, twice with the ladder's element and its dialog open
// over the yard (the pointer moving over the view every tick, so that its diagnostic looks for
// COMANDO's valid and water-exit positions): every tick's world checksum is the run's without them.
TEST_F(EditorMuestra, TwoHundredTicksWithTheElementEditorAndTheLadderDiagnosticOpenKeepTheWorldChecksum) {
  // The run with the editor has the ladder's dialog open and the pointer moving; the run without
  // it ticks the same held world with neither.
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
           // The element's dialog is opened first and the ladder's own from it, so both are open
           // during the ticks.
           g_pMissionEditor->OpenElementDialog(g_pMissionEditor->FindUnit("ESCALA_EDITOR", nullptr, nullptr), "ESCALA_EDITOR");
           dlg::Press(Activo()->GetHandle(), ElementDialog::ID_VER_COMPOR);
         }},
        {"the ticks",
         [&, bEditor] {
           // Moves the pointer before each tick on a fixed path inside the view: x from 100 to
           // 499, y from 100 to 349. At step 60 it is at 100 + 420 % 400 = 120 and 100 + 180 =
           // 280. A new place each time makes the diagnostic search again instead of keeping its
           // last answer.
           if (bEditor) platform::inject::motion(*VentanaJuego(), 100 + (iPaso * 7) % 400, 100 + (iPaso * 3) % 250);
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
  // The run with the editor is made twice against one baseline, so that something left behind by
  // the first opening of the dialogs would show in the second.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::vector<uint64_t> con = corre(true);
    ASSERT_EQ(con.size(), size_t(kTicks));
    for (int t = 0; t < kTicks; ++t) ASSERT_EQ(con[size_t(t)], sin[size_t(t)]) << "tick " << t;
  }
}

}  // namespace VELTA_UNICO
