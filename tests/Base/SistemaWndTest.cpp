// The window-system manager: dialog life cycle, message offers, lookups and the control model.
#include "Base/SistemaWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Memoria.h"
#include "Platform/DebugOutput.h"
#include "Platform/Dialogs.h"
#include "Platform/Events.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// The fixture holds these and the dialog only refers to them, so they can still be read after the
// system has deleted the dialog; destruidos depends on that.
struct Contadores {
  int aplica = 0, terminados = 0, destruidos = 0, runs = 0, teclas = 0;
};

// Counts the virtual calls the base class makes. The result of Valida is fixed at construction: 0
// makes OK fail, and the default 1 lets it through.
class DialogoPrueba : public CDialogoBase {
 public:
  DialogoPrueba(Contadores& c, int valida = 1) : m_c(c), m_iValida(valida) {}
  ~DialogoPrueba() override { ++m_c.destruidos; }
  void Run() override { ++m_c.runs; }
  void AlTerminar() override { ++m_c.terminados; }
  int Valida() override { return m_iValida; }
  void Aplica() override { ++m_c.aplica; }
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t) override {
    // The low 16 bits of wParam carry the control's identifier; the notification code has already
    // been split off into iCodigo.
    ultimoComando = static_cast<int32_t>(wParam & 0xFFFF);
    ultimoCodigo = iCodigo;
    return 1;
  }
  // -1 means no command has arrived yet, which the fixed-size test relies on.
  int32_t ultimoComando = -1, ultimoCodigo = -1;
  int AlMensaje(uint32_t uMensaje, uint64_t, int64_t) override {
    if (uMensaje == platform::wm::KEYUP) ++m_c.teclas;
    return 0;
  }

 private:
  Contadores& m_c;
  int m_iValida;
};

// Gives each test a new window system, reached both through sistema and through the global. Tests
// create dialogs with new and do not delete them: an ended dialog is deleted by the system's next
// Run, so its pointer must not be used after that.
class SistemaWndFixture : public ::testing::Test {
 protected:
  // Registered once for the whole suite. Tests depend on the 300 by 200 size and on the order of
  // the five controls, since the drawing layer's list is indexed by position: the list box 10 is
  // at index 1.
  static void SetUpTestSuite() {
    TPlantillaDialogo p;
    p.szTitulo = "Prueba";
    p.iAncho = 300;
    p.iAlto = 200;
    p.controles = {{IDOK, TControlPlantilla::Tipo::boton, "OK"}, {10, TControlPlantilla::Tipo::lista, ""}, {11, TControlPlantilla::Tipo::check, ""},
                   {12, TControlPlantilla::Tipo::check, ""}, {13, TControlPlantilla::Tipo::texto, "hola"}};
    RegistraPlantillaDialogo("IDD_PRUEBA", p);
  }
  void SetUp() override {
    // The base services stay up between tests, so they are started only if no earlier test has
    // done it.
    if (!BaseIniciada()) InicializaBase();
    sistema = new CSistemaWnd();
    g_pSistemaWnd = sistema;
  }
  void TearDown() override {
    // The fixture's counters are still alive here, so a dialog destroyed by this delete can still
    // count itself, and the global is cleared only afterwards.
    delete sistema;
    g_pSistemaWnd = nullptr;
  }
  // Makes a visible dialog without a parent. The check is an EXPECT because gtest's ASSERT macros
  // return without a value and cannot be used in a function that returns one.
  DialogoPrueba* Nuevo(int valida = 1) {
    auto* d = new DialogoPrueba(c, valida);
    EXPECT_EQ(d->Crea("IDD_PRUEBA", nullptr, true), 0);
    return d;
  }
  Contadores c;
  CSistemaWnd* sistema = nullptr;
};

TEST_F(SistemaWndFixture, OkWithAFailedValidationKeepsTheDialogOpen) {
  DialogoPrueba* d = Nuevo(0);
  // Valida answers 0, so OK stops before Aplica and AlTerminar, and the Run that follows still
  // reaches the dialog as an open one.
  d->DialogProc(WM_COMMAND, IDOK, 0);
  sistema->Run();
  EXPECT_EQ(c.aplica, 0);
  EXPECT_EQ(c.terminados, 0);
  EXPECT_EQ(sistema->NumAbiertos(), 1);
  EXPECT_EQ(c.runs, 1);
}

TEST_F(SistemaWndFixture, OkAppliesEndsAndIsDeletedAtTheNextRun) {
  DialogoPrueba* d = Nuevo();
  d->DialogProc(WM_COMMAND, IDOK, 0);
  EXPECT_EQ(c.aplica, 1);
  EXPECT_EQ(c.terminados, 1);
  // Ending only marks the dialog as closed. The object lives until the next Run, which is why d
  // can still be read on the following lines.
  EXPECT_EQ(c.destruidos, 0);
  EXPECT_EQ(d->GetUserData(), nullptr);  // later messages find no object
  EXPECT_EQ(CDialogoBase::ProcedimientoEstatico(d->GetUserData(), WM_COMMAND, IDOK, 0), 0);
  sistema->Run();
  EXPECT_EQ(c.destruidos, 1);
  EXPECT_EQ(sistema->NumAbiertos(), 0);
  EXPECT_EQ(sistema->NumCerrados(), 0);
}

TEST_F(SistemaWndFixture, ACancelledDialogIsStillOfferedMessagesUntilTheNextRun) {
  DialogoPrueba* d = Nuevo();
  d->SetFoco(true);
  d->DialogProc(WM_COMMAND, IDCANCEL, 0);
  platform::Message m{platform::wm::KEYDOWN, 65, 0};
  sistema->PreTranslate(m);
  ASSERT_EQ(sistema->TablaHandles().size(), 2u);  // in the closed list and still in the open one
  EXPECT_EQ(sistema->TablaHandles()[0], d->GetHandle());
  sistema->Run();
  EXPECT_EQ(c.destruidos, 1);
  // Run has removed the dialog from both lists, so nobody is left to take the same key.
  EXPECT_FALSE(sistema->PreTranslate(m));
}

TEST_F(SistemaWndFixture, AFocusedDialogTakesKeysOnly) {
  DialogoPrueba* d = Nuevo();
  platform::Message tecla{platform::wm::KEYUP, 65, 0};
  platform::Message raton{platform::wm::MOUSEMOVE, 0, 0};
  EXPECT_FALSE(sistema->PreTranslate(tecla));
  d->SetFoco(true);
  EXPECT_TRUE(sistema->PreTranslate(tecla));
  EXPECT_FALSE(sistema->PreTranslate(raton));
  // The count comes from the one KEYUP sent with the focus; the one offered before SetFoco never
  // reached AlMensaje.
  EXPECT_EQ(c.teclas, 1);
}

TEST_F(SistemaWndFixture, FindIgnoresCaseAndGivesTheLastMatch) {
  DialogoPrueba* a = Nuevo();
  DialogoPrueba* b = Nuevo();
  a->SetNombre("Variables");
  b->SetNombre("VARIABLES");
  // Both names match once case is ignored, and b wins because it was created later.
  EXPECT_EQ(sistema->FindVentana("variables"), b);
  EXPECT_EQ(sistema->FindVentana("otro"), nullptr);
}

TEST_F(SistemaWndFixture, ADialogWithoutParentIsCentredOnTheDesktop) {
  sistema->SetEscritorio(1024, 768);
  DialogoPrueba* d = Nuevo();
  // Half of the free space on each side: (1024 - 300) / 2 = 362 across and (768 - 200) / 2 = 284
  // down.
  EXPECT_EQ(d->GetX(), 362);
  EXPECT_EQ(d->GetY(), 284);
  sistema->SetEscritorio(200, 100);
  DialogoPrueba* e = Nuevo();
  // The desktop is smaller than the dialog, so centring would give (200 - 300) / 2 = -50; the
  // position is held at 0 to keep the top left corner on screen.
  EXPECT_EQ(e->GetX(), 0);
  EXPECT_EQ(e->GetY(), 0);
}

TEST_F(SistemaWndFixture, MoreThanTwentyDialogsAreAllOffered) {
  // None of the thirty has the focus, so no dialog takes the key and the offer goes through all of
  // them.
  for (int i = 0; i < 30; ++i) Nuevo();
  platform::Message m{platform::wm::KEYDOWN, 65, 0};
  sistema->PreTranslate(m);
  EXPECT_EQ(sistema->TablaHandles().size(), 30u);
}

TEST_F(SistemaWndFixture, AFailedCreationStaysListedWithoutAWindowUntilEnded) {
  auto* d = new DialogoPrueba(c);
  // An unknown template name gives 1 and no window. The object still counts as open, but Run
  // passes over it, so it needs Termina to be deleted.
  EXPECT_EQ(d->Crea("NO_EXISTE", nullptr, true), 1);
  EXPECT_FALSE(d->EstaCreado());
  EXPECT_EQ(d->GetHandle(), 0u);
  sistema->Run();
  EXPECT_EQ(c.runs, 0);
  EXPECT_EQ(sistema->NumAbiertos(), 1);
  d->Termina(0);
  d->Termina(0);  // ended twice: deleted once
  sistema->Run();
  EXPECT_EQ(c.destruidos, 1);
  EXPECT_EQ(sistema->NumAbiertos(), 0);
}

TEST_F(SistemaWndFixture, LongNamesAreLoggedAndCut) {
  test_support::LogCapture log;
  CObjetoWnd o;
  EXPECT_STREQ(o.GetNombre(), "DESCONOCIDO");
  const std::string largo(40, 'N');
  o.SetNombre(largo.c_str());
  // Of the 40 characters 31 are kept, and the cut is reported in the log as well as made.
  EXPECT_EQ(std::string(o.GetNombre()), std::string(31, 'N'));
  EXPECT_NE(log.text.find("ERR: Token Excede del tama"), std::string::npos);
}

TEST_F(SistemaWndFixture, ControlModelAnswersAsTheListBoxDoes) {
  DialogoPrueba* d = Nuevo();
  EXPECT_EQ(d->ListAdd(10, "beta"), 0);
  EXPECT_EQ(d->ListAdd(10, "alfa"), 1);
  // The list now reads gamma, beta, alfa; the indexes below refer to this order.
  EXPECT_EQ(d->ListInsert(10, 0, "gamma"), 0);
  EXPECT_EQ(d->ListGetCount(10), 3);
  // The search begins after the given index, so -1 starts at the first item. The exact search
  // ignores case too: ALFA finds alfa at 2.
  EXPECT_EQ(d->ListFindExact(10, -1, "ALFA"), 2);
  EXPECT_EQ(d->ListFind(10, -1, "be"), 1);
  EXPECT_EQ(d->ListFind(10, 1, "be"), 1);  // wraps round to the start
  EXPECT_EQ(d->ListGetCurSel(10), -1);
  d->ListSetCurSel(10, 2);
  // Deleting returns how many items remain. With gamma gone, alfa moves from 2 to 1 and stays
  // selected.
  EXPECT_EQ(d->ListDelete(10, 0), 2);
  EXPECT_EQ(d->ListGetCurSel(10), 1);  // the selection follows its item
  char buf[4];
  // The result is the full length of the text, 4, even though the buffer only takes three
  // characters and the terminator. Do not use it as the number of characters copied.
  EXPECT_EQ(d->ListGetText(10, 1, buf, sizeof(buf)), 4);
  EXPECT_STREQ(buf, "alf");
  EXPECT_EQ(d->ListGetText(10, 7, buf, sizeof(buf)), -1);
  // No control 99 exists in the template, and -1 tells that apart from an empty list, which would
  // count 0.
  EXPECT_EQ(d->ListGetCount(99), -1);
  d->CheckRadio(12, 11, 12);
  EXPECT_FALSE(d->IsChecked(11));
  EXPECT_TRUE(d->IsChecked(12));
  char texto[16];
  d->GetText(13, texto, sizeof(texto));
  EXPECT_STREQ(texto, "hola");
  // The state returned by the freeze is what the release takes back, so the caller has to keep it
  // in between.
  int32_t* estado = d->CongelaLista(10);
  ASSERT_NE(estado, nullptr);
  d->DescongelaLista(10, estado);
}

TEST_F(SistemaWndFixture, TheDrawingLayerSeesVisibleDialogsAndItsActionsBecomeMessages) {
  DialogoPrueba* d = Nuevo();
  DialogoPrueba* oculto = new DialogoPrueba(c);
  // Created with the visible flag off: it is open, yet collect must leave it out, so one view is
  // expected and not two.
  oculto->Crea("IDD_PRUEBA", nullptr, false);
  d->ListAdd(10, "uno");
  d->ListAdd(10, "dos");
  auto vistas = platform::dialogs::collect();
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_EQ(vistas[0].handle, d->GetHandle());
  EXPECT_EQ(vistas[0].title, "Prueba");
  ASSERT_EQ(vistas[0].controls.size(), 5u);
  EXPECT_EQ(vistas[0].controls[1].items, (std::vector<std::string>{"uno", "dos"}));

  platform::dialogs::Action a;
  a.handle = d->GetHandle();
  a.control = 10;
  a.kind = platform::dialogs::ActionKind::select;
  a.value = 1;
  platform::dialogs::report(a);
  // The selection is changed before the command is sent, so a handler that asks for the current
  // item gets the new one.
  EXPECT_EQ(d->ListGetCurSel(10), 1);
  EXPECT_EQ(d->ultimoComando, 10);
  EXPECT_EQ(d->ultimoCodigo, 1);  // LBN_SELCHANGE

  a.control = 11;
  a.kind = platform::dialogs::ActionKind::check;
  platform::dialogs::report(a);
  EXPECT_TRUE(d->IsChecked(11));

  a.control = IDOK;
  a.kind = platform::dialogs::ActionKind::command;
  platform::dialogs::report(a);
  EXPECT_EQ(c.aplica, 1);
  EXPECT_EQ(c.terminados, 1);
  // An ended dialog disappears from the drawing layer at once, although the object itself waits
  // for the next Run.
  EXPECT_TRUE(platform::dialogs::collect().empty());
  platform::dialogs::report(a);  // an ended dialog takes no more actions
  EXPECT_EQ(c.terminados, 1);
}

// A dialog the user may resize: its minimum asked once when it is made, each size it is dragged
// to delivered as WM_SIZE, never below the minimum.
class DialogoRedimensionable : public CDialogoBase {
 public:
  int AlMensaje(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override {
    // The message carries the address of a TMinMaxInfo in lParam, and the dialog answers by
    // filling it in. Creation uses the answer, so it has to be ready by then.
    if (uMensaje == WM_GETMINMAXINFO) {
      ++preguntas;
      auto* info = reinterpret_cast<TMinMaxInfo*>(static_cast<intptr_t>(lParam));
      info->iMinAncho = 250, info->iMinAlto = 120;
    }
    // lParam packs the width in its low 16 bits and the height in the next 16: 250 by 300 arrives
    // as 300 * 65536 + 250.
    if (uMensaje == WM_SIZE) tamanos.push_back({int32_t(wParam), int32_t(lParam & 0xFFFF), int32_t(lParam >> 16 & 0xFFFF)});
    return 0;
  }
  int preguntas = 0;
  std::vector<std::vector<int32_t>> tamanos;  // wParam, width, height
};

TEST_F(SistemaWndFixture, AResizableDialogTakesTheDraggedSizeAboveItsMinimumAndHearsIt) {
  TPlantillaDialogo p;
  p.szTitulo = "Redimensionable";
  p.iAncho = 200, p.iAlto = 300;  // narrower than its minimum
  p.bRedimensionable = true;
  RegistraPlantillaDialogo("IDD_REDIMENSIONABLE", p);
  auto* d = new DialogoRedimensionable();
  ASSERT_EQ(d->Crea("IDD_REDIMENSIONABLE", nullptr, true), 0);
  EXPECT_EQ(d->preguntas, 1);
  EXPECT_EQ(d->GetAncho(), 250) << "made at least as large as its minimum";
  EXPECT_EQ(d->GetAlto(), 300);
  ASSERT_EQ(d->tamanos.size(), 1u);
  // Creation also sends WM_SIZE, once, with the size already raised to the minimum and not with
  // the template's 200.
  EXPECT_EQ(d->tamanos[0], (std::vector<int32_t>{0, 250, 300}));

  const auto vistas = platform::dialogs::collect();
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_TRUE(vistas[0].resizable);
  EXPECT_EQ(vistas[0].min_width, 250);
  EXPECT_EQ(vistas[0].min_height, 120);

  struct Caso {
    int32_t ancho, alto, esperado_ancho, esperado_alto;
  };
  // A size above the minimum, one below it on both sides, one just over in width and just under in
  // height, and one too wide for 16 bits. 70000 must stop at 65535; simply cutting it to 16 bits
  // would leave 4464.
  const Caso casos[] = {{640, 480, 640, 480}, {100, 50, 250, 120}, {251, 119, 251, 120}, {70000, 400, 0xFFFF, 400}};
  for (const Caso& k : casos) {
    // Emptied for each case so that the count below proves one WM_SIZE per drag.
    d->tamanos.clear();
    platform::dialogs::Action a;
    a.handle = d->GetHandle();
    a.kind = platform::dialogs::ActionKind::size;
    a.width = k.ancho, a.height = k.alto;
    platform::dialogs::report(a);
    EXPECT_EQ(d->GetAncho(), k.esperado_ancho) << k.ancho << "x" << k.alto;
    EXPECT_EQ(d->GetAlto(), k.esperado_alto) << k.ancho << "x" << k.alto;
    ASSERT_EQ(d->tamanos.size(), 1u);
    EXPECT_EQ(d->tamanos[0], (std::vector<int32_t>{0, k.esperado_ancho, k.esperado_alto}));
    EXPECT_EQ(platform::dialogs::collect()[0].width, k.esperado_ancho) << "drawn at the size it took";
  }
}

TEST_F(SistemaWndFixture, AFixedSizeDialogIgnoresSizeActions) {
  DialogoPrueba* d = Nuevo();
  EXPECT_FALSE(platform::dialogs::collect()[0].resizable);
  platform::dialogs::Action a;
  a.handle = d->GetHandle();
  a.kind = platform::dialogs::ActionKind::size;
  a.width = 500, a.height = 400;
  // The template did not ask for a resizable dialog, so the action is dropped and the 300 by 200
  // stays.
  platform::dialogs::report(a);
  EXPECT_EQ(d->GetAncho(), 300);
  EXPECT_EQ(d->GetAlto(), 200);
  EXPECT_EQ(d->ultimoComando, -1) << "no command either";
}

// The editors' controls: edits, track bars, tabs, multi-select and sorted lists, run-time
// controls; each of the drawing layer's actions becomes the message its Windows control sends.
class DialogoControles : public CDialogoBase {
 public:
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t) override {
    // The handlers write to one shared vector, so the final comparison checks the order between
    // different kinds of message as well as their contents.
    mensajes.push_back("COMMAND " + std::to_string(wParam & 0xFFFF) + " " + std::to_string(iCodigo));
    return 1;
  }
  int AlNotificar(uintptr_t, int32_t iId, int32_t iCodigo) override {
    mensajes.push_back("NOTIFY " + std::to_string(iId) + " " + std::to_string(iCodigo));
    return 0;
  }
  int AlMensaje(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override {
    // The low word is the scroll code and the high word is the position, of which only 16 bits
    // fit. lParam shows the control's identifier in this test.
    if (uMensaje == WM_HSCROLL)
      mensajes.push_back("HSCROLL " + std::to_string(wParam & 0xFFFF) + " " + std::to_string(wParam >> 16) + " " +
                         std::to_string(lParam));
    return 0;
  }
  int AlCancelar() override {
    mensajes.push_back("CANCEL");
    return 0;
  }
  std::vector<std::string> mensajes;
};

TEST_F(SistemaWndFixture, TheEditorsControlKindsAnswerTheDrawingLayersActionsWithTheirMessages) {
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = "Controles";
  p.iAncho = 200;
  p.iAlto = 100;
  // The braces hold x, y, width and height. Identifiers 20 to 28 take positions 0 to 8, which the
  // checks on the collected controls use as indexes.
  p.controles = {{20, T::edicion, "", {1, 2, 30, 10}, EST_MAYUSCULAS},
                 {21, T::edicion, "fijo", {}, EST_SOLO_LECTURA},
                 {22, T::barra, ""},
                 {23, T::pestanas, ""},
                 {24, T::lista, "", {}, EST_MULTISELECCION},
                 {25, T::lista, "", {}, EST_ORDENADA},
                 {26, T::boton, "oculto", {}, EST_OCULTO},
                 {27, T::boton, "apagado", {}, EST_DESACTIVADO},
                 {28, T::grupo, "Grupo", {0, 0, 50, 50}}};
  RegistraPlantillaDialogo("IDD_CONTROLES", p);
  auto* d = new DialogoControles();
  ASSERT_EQ(d->Crea("IDD_CONTROLES", nullptr, true), 0);
  using platform::dialogs::Action;
  using platform::dialogs::ActionKind;
  // Builds an action as the drawing layer would report it. Modifier 1 stands for Shift and 2 for
  // Ctrl in the list clicks below.
  const auto accion = [&](int32_t id, ActionKind k, int32_t v = 0, int32_t mods = 0, std::string t = {}) {
    Action a;
    a.handle = d->GetHandle();
    a.control = id;
    a.kind = k;
    a.value = v;
    a.modifiers = mods;
    a.text = std::move(t);
    platform::dialogs::report(a);
  };
  accion(20, ActionKind::text, 0, 0, "HOLA");
  accion(21, ActionKind::text, 0, 0, "otro");
  char sz[16];
  d->GetText(20, sz, sizeof sz);
  EXPECT_STREQ(sz, "HOLA");
  d->GetText(21, sz, sizeof sz);
  EXPECT_STREQ(sz, "fijo") << "a read-only edit takes no typing";
  d->SetRangoBarra(22, -100000, 100000);
  // The message can carry only 70000 - 65536 = 4464, while the control keeps the full position; a
  // handler should ask GetPosBarra.
  accion(22, ActionKind::scroll, 70000);
  // Held at the range's end, 100000, which travels as 34464. The modifier 1 turns the code from 5
  // (SB_THUMBTRACK) into 8 (SB_ENDSCROLL).
  accion(22, ActionKind::scroll, 999999, 1);
  EXPECT_EQ(d->GetPosBarra(22), 100000) << "32 bits, kept in the range";
  d->TabInsert(23, -1, "uno");
  d->TabInsert(23, -1, "dos");
  EXPECT_EQ(d->TabGetCurSel(23), 0) << "the first tab is the page shown";
  accion(23, ActionKind::tab, 1);
  EXPECT_EQ(d->TabGetCurSel(23), 1);
  for (const char* s : {"a", "b", "c", "d"}) d->ListAdd(24, s);
  accion(24, ActionKind::select, 1);
  // Ctrl adds item 3 without dropping item 1 and moves the anchor to 3, so the Shift click on 0
  // that follows covers 0 to 3.
  accion(24, ActionKind::select, 3, 2);  // Ctrl
  EXPECT_EQ(d->ListGetSelItems(24), (std::vector<int32_t>{1, 3}));
  accion(24, ActionKind::select, 0, 1);  // Shift: from the anchor
  EXPECT_EQ(d->ListGetSelItems(24), (std::vector<int32_t>{0, 1, 2, 3}));
  // A plain click drops the other marks and leaves item 2 alone.
  accion(24, ActionKind::select, 2);
  EXPECT_EQ(d->ListGetSelCount(24), 1);
  EXPECT_EQ(d->ListGetSel(24, 2), 1);
  // The double click also moves the mark to item 1 and gives the list the focus, but it sends only
  // code 2 (LBN_DBLCLK), without a selection change before it.
  accion(24, ActionKind::double_click, 1);
  EXPECT_EQ(d->GetControlFoco(), 24);
  for (const char* s : {"beta", "Alfa", "gamma", "alfa2"}) d->ListAdd(25, s);
  char t[8];
  d->ListGetText(25, 0, t, sizeof t);
  EXPECT_STREQ(t, "Alfa") << "a sorted list ignores letter case";
  d->ListGetText(25, 1, t, sizeof t);
  EXPECT_STREQ(t, "alfa2");
  // One button is hidden and the other disabled, so neither press leaves a message; 26 answers
  // only after it has been shown.
  accion(26, ActionKind::command);
  accion(27, ActionKind::command);
  d->ShowControl(26, true);
  d->EnableControl(27, true);
  accion(26, ActionKind::command);
  accion(0, ActionKind::close);
  // One entry for each accepted action. Typing in the read-only edit and pressing the unavailable
  // buttons leave none, and neither do the program's own calls such as ListAdd or TabInsert. 768
  // is EN_CHANGE and -551 is TCN_SELCHANGE.
  EXPECT_EQ(d->mensajes, (std::vector<std::string>{"COMMAND 20 768", "HSCROLL 5 4464 22", "HSCROLL 8 34464 22",
                                                   "NOTIFY 23 -551", "COMMAND 24 1", "COMMAND 24 1", "COMMAND 24 1",
                                                   "COMMAND 24 1", "COMMAND 24 2", "COMMAND 26 0", "CANCEL"}));
  // What the drawing layer is given: places, styles, state.
  const auto vistas = platform::dialogs::collect();
  ASSERT_EQ(vistas.size(), 1u);
  // This name hides the fixture's counters for the rest of the test.
  const auto& c = vistas[0].controls;
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[0].x, 1);
  EXPECT_EQ(c[0].width, 30);
  EXPECT_TRUE(c[0].upper_case);
  EXPECT_TRUE(c[1].read_only);
  EXPECT_EQ(c[2].range_max, 100000);
  EXPECT_EQ(c[3].items.size(), 2u);
  EXPECT_TRUE(c[4].multi);
  EXPECT_EQ(c[4].marked, (std::vector<uint8_t>{0, 1, 0, 0})) << "the double click chose item 1";
  EXPECT_EQ(vistas[0].width, 200);
  // Run-time controls, moved and resized; the window itself.
  d->CreaControl(40, T::muestra, "", {5, 6, 7, 8});
  d->SetColor(40, 0x07E0);
  d->MueveControl(40, 50, 60);
  EXPECT_EQ(d->GetRectControl(40).x, 50);
  // Moving changes only the place; the width given at creation remains.
  EXPECT_EQ(d->GetRectControl(40).ancho, 7);
  // A control made at run time goes to the end of the order, after those of the template.
  EXPECT_EQ(d->OrdenControles().back(), 40);
  d->DestruyeControl(40);
  EXPECT_EQ(d->GetItem(40), nullptr);
  const uint32_t e = d->GetElevaciones();
  d->Muestra(true);
  EXPECT_EQ(d->GetElevaciones(), e + 1) << "raised when shown";
  d->Termina(IDCANCEL);
}

TEST_F(SistemaWndFixture, OnlyTheHookedDialogsMessagesGoToItsHook) {
  struct Enganchado : DialogoPrueba {
    using DialogoPrueba::DialogoPrueba;
    void AlMensajeEnganchado(uint32_t m, uint64_t, int64_t) override { oidos.push_back(m); }
    std::vector<uint32_t> oidos;
  };
  auto* a = new Enganchado(c);
  a->Crea("IDD_PRUEBA", nullptr, true);
  CDialogoBase::SetEnganchado(a);
  // The hook is set for the class and not for one object, so the message goes in through the
  // static procedure, the way the window system would deliver it.
  CDialogoBase::ProcedimientoEstatico(a, WM_PAINT, 0, 0);
  EXPECT_EQ(a->oidos, std::vector<uint32_t>{WM_PAINT});
  a->Termina(IDCANCEL);
  sistema->Run();
  // Run has deleted the dialog, so a hook left in place would point at freed memory.
  EXPECT_EQ(CDialogoBase::GetEnganchado(), nullptr) << "its end unhooks it";
}

TEST_F(SistemaWndFixture, TheFocusGoesToOneDialogAndBackToTheGame) {
  DialogoPrueba* a = Nuevo();
  DialogoPrueba* b = Nuevo();
  sistema->DaFoco(a);
  EXPECT_TRUE(a->TieneFoco());
  EXPECT_FALSE(b->TieneFoco());
  platform::dialogs::Action f;
  f.kind = platform::dialogs::ActionKind::focus;
  f.handle = b->GetHandle();
  platform::dialogs::report(f);
  EXPECT_TRUE(b->TieneFoco());
  EXPECT_FALSE(a->TieneFoco());
  // Handle 0 names no dialog, so the report takes the focus from whichever one had it.
  f.handle = 0;  // the player clicked the game
  platform::dialogs::report(f);
  EXPECT_FALSE(b->TieneFoco());
  sistema->DaFoco(b);
  sistema->QuitaFoco();
  EXPECT_FALSE(b->TieneFoco());
}

}  // namespace

}  // namespace VELTA_UNICO
