// The editor's dialog base: OK and Cancel on a document node with a chain of child dialogs, the
// polled DEL key, position picking, titles and pictures, and a template that cannot be made; the
// controls driven by id through the drawing layer (the editor harness).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArbolPrueba.h"
#include "DialogoPrueba.h"
#include "AppWindow/EventoInput.h"
#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/PlantillasEditor.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/Mundo/Sector.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Support/ArnesEditor.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

using namespace arbol_prueba;
namespace dlg = test_support::dialogs;

using namespace dialogo_prueba;

TEST_F(DialogoEditor, OkCommitsClosesTheHandleAndTellsTheParentAndCancelAsksOnlyAfterAChildCommitted) {
  Carga();
  DlgPrueba* padre = Abre(Nodo({"A"}));
  EXPECT_TRUE(padre->EsVisible());
  EXPECT_EQ(dlg::Describe().find("dialog \"Editor\""), 0u);
  // The child edits the parent's copy of B, as the dialogs open their children.
  DlgPrueba* hijo = Abre(padre->GetNodeHandle()->GetByKey("B"), padre);
  EXPECT_FALSE(padre->EsVisible()) << "a dialog is hidden while its child is shown";
  EXPECT_EQ(doc.GetOpenCount(), 2);
  // The child's text goes into its node on OK.
  dlg::Type(hijo->GetHandle(), ID_TEXTO, "tres");
  dlg::Press(hijo->GetHandle(), IDOK);
  EXPECT_EQ(hijo->validados, 1);
  // The parent hears two calls in this order: first the child's result, then its closing.
  EXPECT_EQ(padre->llamadas, "ok closed ");
  EXPECT_TRUE(padre->EsVisible()) << "shown again";
  EXPECT_EQ(doc.GetOpenCount(), 1);
  EXPECT_TRUE(Nodo({"A"})->m_bModificado) << "the child's commit marks the parent's node";
  EXPECT_EQ(WriteEditorTree(*padre->GetNodeHandle()->GetByKey("B")), "[ .NOMBRE tres ]");
  EXPECT_EQ(WriteEditorTree(*Nodo({"A", "B"})), "[ .NOMBRE dos ]") << "not in the tree before the parent's OK";
  // Cancel on the parent asks first; No keeps it open.
  dlg::Press(padre->GetHandle(), IDCANCEL);
  ASSERT_EQ(cajas.questions.size(), 1u);
  EXPECT_TRUE(cajas.Asked("Atenci\xF3n|Se han producido cambios, \xBF" "Desecharlos?"));
  EXPECT_TRUE(padre->EsVisible());
  EXPECT_EQ(doc.GetOpenCount(), 1);
  cajas.Answer(true);
  dlg::Press(padre->GetHandle(), IDCANCEL);
  EXPECT_FALSE(padre->EsVisible());
  // Only the second Cancel, answered with Yes, closes the handle; the child's text then goes with
  // the parent's copy.
  EXPECT_EQ(doc.GetOpenCount(), 0);
  EXPECT_EQ(WriteEditorTree(*Nodo({"A", "B"})), "[ .NOMBRE dos ]") << "discarded with the parent's copy";
  // The root's mark that something below it is open must go with the last handle.
  EXPECT_FALSE(doc.GetRoot()->m_bContieneAbierto);
}

TEST_F(DialogoEditor, TheParentsOkTakesWhatItsChildCommittedIntoTheTree) {
  Carga();
  DlgPrueba* padre = Abre(Nodo({"A"}));
  DlgPrueba* hijo = Abre(padre->GetNodeHandle()->GetByKey("B"), padre);
  dlg::Type(hijo->GetHandle(), ID_TEXTO, "tres");
  dlg::Press(hijo->GetHandle(), IDOK);
  // The second of two commits: the child's OK took "tres" into the parent's copy, and this one
  // takes that copy, B included, into the tree.
  dlg::Press(padre->GetHandle(), IDOK);
  EXPECT_EQ(WriteEditorTree(*Nodo({"A", "B"})), "[ .NOMBRE tres ]");
  EXPECT_TRUE(doc.GetRoot()->m_bModificado) << "unsaved";
  EXPECT_EQ(doc.GetOpenCount(), 0);
}

TEST_F(DialogoEditor, CancelOnADialogWhoseChildrenWereOnlyCancelledClosesWithoutAsking) {
  Carga();
  DlgPrueba* padre = Abre(Nodo({"A"}));
  DlgPrueba* hijo = Abre(padre->GetNodeHandle()->GetByKey("B"), padre);
  dlg::Press(hijo->GetHandle(), IDCANCEL);
  // The parent is told of a Cancel too, but this alone does not count as a change, so its own
  // Cancel has nothing to ask about.
  EXPECT_EQ(padre->llamadas, "cancel closed ");
  dlg::Press(padre->GetHandle(), IDCANCEL);
  EXPECT_TRUE(cajas.questions.empty());
  EXPECT_EQ(doc.GetOpenCount(), 0);
}

TEST_F(DialogoEditor, OkOrCancelWithAChildStillOpenBelowShowsTheMessageAndNeitherValidatesNorSaves) {
  Carga();
  DlgPrueba* padre = Abre(Nodo({"A"}));
  DlgPrueba* hijo = Abre(padre->GetNodeHandle()->GetByKey("B"), padre);
  for (int32_t id : {IDOK, IDCANCEL}) {
    // Cleared on each turn, or the message shown for OK would also satisfy the check for Cancel.
    cajas.messages.clear();
    // The parent is hidden while its child is open, so the command goes straight to its procedure
    // instead of through a button.
    padre->ProcedimientoEstatico(padre->GetUserData(), WM_COMMAND, uint64_t(id), 0);
    EXPECT_TRUE(cajas.Shown("Atenci\xF3n|Cierre antes todas las ventanas hijas")) << id;
  }
  EXPECT_EQ(padre->validados, 0);
  EXPECT_EQ(padre->guardados, 0);
  EXPECT_EQ(doc.GetOpenCount(), 2);
  EXPECT_EQ(CEditorDlg::GetDelCountdown(), CEditorDlg::FRAMES_PAUSA_DEL) << "DEL rests after a box";
  // Closed from the child upwards, the only order the message above lets through.
  dlg::Press(hijo->GetHandle(), IDCANCEL);
  dlg::Press(padre->GetHandle(), IDCANCEL);
  EXPECT_EQ(doc.GetOpenCount(), 0);
}

TEST_F(DialogoEditor, AFailedValidationKeepsTheDialogOpenWithTheNodeUntouched) {
  Carga();
  DlgPrueba* d = Abre(Nodo({"A"}));
  // Makes the dialog refuse its own contents: OK must stop before saving, so the typed text stays
  // in the control and the handle stays open.
  d->valida = false;
  dlg::Type(d->GetHandle(), ID_TEXTO, "cambiado");
  dlg::Press(d->GetHandle(), IDOK);
  EXPECT_EQ(d->guardados, 0);
  EXPECT_TRUE(d->EsVisible());
  EXPECT_EQ(doc.GetOpenCount(), 1);
  d->valida = true;
  // The same dialog with the text still in it: a refused OK does not spoil the next one.
  dlg::Press(d->GetHandle(), IDOK);
  EXPECT_EQ(WriteEditorTree(*Nodo({"A", "NOMBRE"})), "cambiado");
}

TEST_F(DialogoEditor, AMissingTemplateLeavesTheDialogWithoutWindowItsHandleClosedAndOpenEndsIt) {
  Carga();
  test_support::LogCapture log;
  // The handle is opened before the constructor can find out that the template is missing. The
  // dialog has then taken it over and must close it itself, or the node would stay open in the
  // document.
  auto* d = new DlgPrueba(doc.OpenBlockHandle(Nodo({"A"})), &doc, "IDD_NO_EXISTE");
  EXPECT_TRUE(log.contains("ERR: [Editor] No existe la plantilla de di\xE1logo IDD_NO_EXISTE"));
  EXPECT_EQ(doc.GetOpenCount(), 0) << "the handle opened for it is closed";
  EXPECT_EQ(d->GetNodeHandle(), nullptr);
  CEditorDlg::Open(d, nullptr);
  // Open does not delete the dialog at once: it is put among the closed ones, so the pointer is
  // not cut off in the middle of the call.
  EXPECT_EQ(sistema.NumCerrados(), 1) << "it goes at the end of the frame";
}

TEST_F(DialogoEditor, TheTitleTakesItsSuffixAndButtonsTheirPictures) {
  // Without node or document the dialog still gets its title, pictures and controls; only the
  // commit has nothing to work on.
  auto* d = new DlgPrueba(nullptr, nullptr);
  CEditorDlg::Open(d, "X");
  EXPECT_EQ(d->Titulo(), "Editor (X)");
  EXPECT_EQ(d->GetItem(IDOK)->iIcono, ICONO_OK);
  EXPECT_EQ(d->GetItem(IDCANCEL)->iIcono, ICONO_CANCEL);
  EXPECT_EQ(d->GetItem(ID_PICK1)->iIcono, ICONO_PREGUNTA) << "a \"?\" check button";
  EXPECT_EQ(d->GetItem(20)->iIcono, ICONO_MAS);
  EXPECT_EQ(d->GetItem(21)->iIcono, ICONO_SUBIR);
  const auto v = dlg::Find("Editor (X)");
  ASSERT_TRUE(v);
  // The picture is also read back from the window layer, to show that it reaches the button shown
  // and not just the dialog's own record.
  EXPECT_EQ(dlg::Control(*v, IDOK)->icon, platform::dialogs::Icon::ok);
  dlg::Press(d->GetHandle(), IDCANCEL);
  EXPECT_FALSE(d->EsVisible()) << "a dialog without a node closes at once";
}

// Two "?" buttons: the second takes picking over, the same one again turns it off.
TEST_F(DialogoEditor, PickingMovesFromOneButtonToAnotherAndOffAgain) {
  auto* d = new DlgPrueba(nullptr, nullptr);
  CEditorDlg::Open(d, nullptr);
  // Sets the button's state by hand, as a click on it would, before the call that the click leads
  // to.
  d->Check(ID_PICK1, 1);
  d->TogglePickPosition(ID_POS, ID_ESC, ID_PICK1, false, false);
  EXPECT_TRUE(d->IsPickActive());
  EXPECT_FALSE(d->TieneFoco()) << "the game window takes the keys for the click";
  d->Check(ID_PICK2, 1);
  d->TogglePickPosition(ID_POS, ID_ESC, ID_PICK2, false, false);
  EXPECT_TRUE(d->IsPickActive());
  // The first button is released by the dialog, since the user only pressed the second one.
  EXPECT_FALSE(d->IsChecked(ID_PICK1));
  // The same button again, and so off: what decides is whether the button is the one already
  // picking.
  d->TogglePickPosition(ID_POS, ID_ESC, ID_PICK2, false, false);
  EXPECT_FALSE(d->IsPickActive());
}

// The cursor's point goes into the controls only over a sector; heights are rounded up, and a
// sloped floor adds 0.1.
TEST_F(DialogoEditor, APickWritesTheCursorsPointOnlyOverASector) {
  auto* d = new DlgPrueba(nullptr, nullptr);
  CEditorDlg::Open(d, nullptr);
  // The 0 stands for no scenario control, so only the position is written.
  d->TogglePickPosition(ID_POS, 0, ID_PICK1, false, false);
  GERenderEscena vista;
  GEContextoGrafico ctx;
  // Moves are ignored until the dialog has been drawn once, so without this call the rest would
  // test nothing.
  d->DrawEntry(ctx, &vista, 0, 0);  // a first drawing call: the view is known
  TInfoPickVisor pick;
  pick.vMundo = {12.7f, -3.2f, 4.2f};
  TEventoInput mueve{EVI_MOUSEMOVE, 5, 6, 0, 0, 0};
  TEventoInput pulsa{EVI_LBUTTONDOWN, 5, 6, 0, 0, 0};
  // The move sets the cursor's point and the press writes it into the controls, so each try needs
  // both, in this order.
  d->OnGameMouse(TEventoVisor{&mueve, 0, &pick}, 1);
  d->OnGameMouse(TEventoVisor{&pulsa, 0, &pick}, 1);
  EXPECT_FALSE(d->HasText(ID_POS)) << "no sector under the cursor";
  CSector plano;
  // A flat floor: x and y lose their decimals towards zero and the height goes up to the next
  // whole number, so (12.7, -3.2, 4.2) is written as "12 -3 5".
  plano.m_uFlags = SECTOR_PLANO;
  pick.pSector = &plano;
  d->OnGameMouse(TEventoVisor{&mueve, 0, &pick}, 1);
  d->OnGameMouse(TEventoVisor{&pulsa, 0, &pick}, 1);
  EXPECT_TRUE(d->IsLeftButtonDown());
  char sz[64];
  d->GetText(ID_POS, sz, sizeof sz);
  EXPECT_STREQ(sz, "12 -3 5");
  // Without the flat flag the sector counts as sloped: 4.2 goes up to 5 and then to 5.1.
  CSector inclinado;
  pick.pSector = &inclinado;
  d->OnGameMouse(TEventoVisor{&mueve, 0, &pick}, 1);
  EXPECT_FLOAT_EQ(d->GetCursorPoint().z, 5.1f);
}

TEST_F(DialogoEditor, MouseMovesBeforeTheFirstDrawingCallLeaveTheCursorAlone) {
  auto* d = new DlgPrueba(nullptr, nullptr);
  CEditorDlg::Open(d, nullptr);
  TInfoPickVisor pick;
  pick.vMundo = {1, 2, 3};
  TEventoInput mueve{EVI_MOUSEMOVE, 5, 6, 0, 0, 0};
  d->OnGameMouse(TEventoVisor{&mueve, 0, &pick}, 1);
  // The pick has x = 1, so 0 shows that the point was not taken.
  EXPECT_EQ(d->GetCursorPoint().x, 0.0f);
}

TEST_F(DialogoEditor, GameKeysReachTheKeyHandlersByTheirLowByte) {
  struct Teclas : DlgPrueba {
    using DlgPrueba::DlgPrueba;
    void OnKeyDown(int32_t k) override { s += "d" + std::to_string(k); }
    void OnKeyUp(int32_t k) override { s += "u" + std::to_string(k); }
    std::string s;
  };
  auto* d = new Teclas(nullptr, nullptr);
  // 0x12E is 302, and its low byte 0x2E is 46: the same key as in the release below, with an extra
  // bit above it. The character event reaches neither handler.
  d->OnGameKey(TEventoInput{EVI_KEYDOWN, 0x12E, 0, 0, 0, 0});
  d->OnGameKey(TEventoInput{EVI_KEYUP, 46, 0, 0, 0, 0});
  d->OnGameKey(TEventoInput{EVI_CHAR, 'a', 0, 0, 0, 0});
  EXPECT_EQ(d->s, "d46u46");
  d->Termina(IDCANCEL);
}

// DEL is polled: held in the dialog that has the focus it acts on the first frame and then once
// every 21 frames; never with the focus elsewhere, nor for 20 frames after a message box.
TEST_F(DialogoEditor, HeldDelActsOnceEveryTwentyOneFramesOnlyInTheFocusedDialog) {
  // DEL is read from the platform's key state and not from messages, so a real window is needed to
  // receive the injected key.
  auto ventana = platform::Window::create(platform::WindowDesc{"teclas", 64, 48, false});
  ASSERT_TRUE(ventana) << platform::Window::last_error();
  platform::set_window_proc(*ventana, [](const platform::Message&) -> int64_t { return 0; });
  platform::pump_messages(*ventana);
  auto* d = new DlgPrueba(nullptr, nullptr);
  CEditorDlg::Open(d, nullptr);
  while (CEditorDlg::GetDelCountdown() > 0) sistema.Run();  // the pause an earlier box left
  platform::inject::key(*ventana, platform::vk::DELETE_, true);
  platform::pump_messages(*ventana);
  // If the key did not register as held, the frames below would give an empty list for the wrong
  // reason, so the test stops here.
  ASSERT_TRUE(platform::key_held(platform::vk::DELETE_));
  std::vector<int> frames;
  for (int f = 1; f <= 50; ++f) {
    const size_t antes = d->teclas.size();
    // The number of keys is compared before and after each frame, which gives the frame itself: 1,
    // then 1 + 21 = 22 and 22 + 21 = 43. The next would be 64, beyond the 50 run.
    sistema.Run();
    if (d->teclas.size() != antes) frames.push_back(f);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 22, 43}));
  EXPECT_EQ(d->teclas.front(), CEditorDlg::TECLA_SUPR);
  // The focus elsewhere: nothing.
  sistema.QuitaFoco();
  d->teclas.clear();
  // 30 frames are more than one whole interval of 21, so a key that still acted would show up.
  for (int f = 0; f < 30; ++f) sistema.Run();
  EXPECT_TRUE(d->teclas.empty());
  // Focused again after a message box: 20 frames of rest first.
  sistema.DaFoco(d);
  // The box starts the pause of 20 frames: nothing on frames 1 to 20, and the held key acts on 21.
  d->ShowMessage("x", "y", CEditorDlg::MB_OK);
  int primero = 0;
  for (int f = 1; f <= 30 && !primero; ++f) {
    sistema.Run();
    if (!d->teclas.empty()) primero = f;
  }
  EXPECT_EQ(primero, 21);
  // The key is released and the input state reset, so that no later test finds DEL still held.
  platform::inject::key(*ventana, platform::vk::DELETE_, false);
  platform::pump_messages(*ventana);
  platform::set_window_proc(*ventana, {});
  platform::reset_input_state();
}

TEST_F(DialogoEditor, EnterPostsOkAndEscapeCancelUnlessHandled) {
  struct Teclado : CEditorDlg {
    Teclado() : CEditorDlg("IDD_PRUEBA_EDITOR", nullptr, nullptr) {}
    // Both handlers only count and return false, and the dialog remains in use until its Termina
    // below.
    bool OnOK() override {
      ++oks;
      return false;
    }
    bool OnCancel() override {
      ++cancels;
      return false;
    }
    int oks = 0, cancels = 0;
  };
  auto* d = new Teclado();
  d->OnKeyPress(CEditorDlg::TECLA_ENTER, false);
  d->OnKeyPress(CEditorDlg::TECLA_ESCAPE, false);
  // The true says that the key was already handled, so Enter must not count again: oks stays at 1.
  d->OnKeyPress(CEditorDlg::TECLA_ENTER, true);
  EXPECT_EQ(d->oks, 1);
  EXPECT_EQ(d->cancels, 1);
  d->Termina(IDCANCEL);
}

TEST_F(DialogoEditor, TheMessageHookHearsTheHookedDialogsMessagesOnly) {
  struct Oyente : CEditorDlg {
    Oyente() : CEditorDlg("IDD_PRUEBA_EDITOR", nullptr, nullptr) {}
    void OnHookedMessage(uint32_t m, uint64_t, int64_t) override { oidos.push_back(m); }
    std::vector<uint32_t> oidos;
  };
  auto* a = new Oyente();
  auto* b = new Oyente();
  a->HookMessages(true);
  // The hook belongs to the first dialog that asked, so this request does not take it from a, and
  // b hears nothing even of its own messages.
  b->HookMessages(true);  // one at a time
  a->ProcedimientoEstatico(a->GetUserData(), WM_PAINT, 0, 0);
  b->ProcedimientoEstatico(b->GetUserData(), WM_PAINT, 0, 0);
  EXPECT_EQ(a->oidos, std::vector<uint32_t>{WM_PAINT});
  EXPECT_TRUE(b->oidos.empty());
  // Once the hook is released the same message no longer arrives, so the count stays at 1.
  a->HookMessages(false);
  a->ProcedimientoEstatico(a->GetUserData(), WM_PAINT, 0, 0);
  EXPECT_EQ(a->oidos.size(), 1u);
  a->Termina(IDCANCEL);
  b->Termina(IDCANCEL);
}

}  // namespace VELTA_UNICO
