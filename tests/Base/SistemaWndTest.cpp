// The window-system manager: dialog life cycle, message offers, lookups and the control model.
#include "Base/SistemaWnd.h"

#include <gtest/gtest.h>

#include <string>

#include "Base/Memoria.h"
#include "Platform/DebugOutput.h"
#include "Platform/Dialogs.h"
#include "Platform/Events.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

struct Contadores {
  int aplica = 0, terminados = 0, destruidos = 0, runs = 0, teclas = 0;
};

class DialogoPrueba : public CDialogoBase {
 public:
  DialogoPrueba(Contadores& c, int valida = 1) : m_c(c), m_iValida(valida) {}
  ~DialogoPrueba() override { ++m_c.destruidos; }
  void Run() override { ++m_c.runs; }
  void AlTerminar() override { ++m_c.terminados; }
  int Valida() override { return m_iValida; }
  void Aplica() override { ++m_c.aplica; }
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t) override {
    ultimoComando = static_cast<int32_t>(wParam & 0xFFFF);
    ultimoCodigo = iCodigo;
    return 1;
  }
  int32_t ultimoComando = -1, ultimoCodigo = -1;
  int AlMensaje(uint32_t uMensaje, uint64_t, int64_t) override {
    if (uMensaje == platform::wm::KEYUP) ++m_c.teclas;
    return 0;
  }

 private:
  Contadores& m_c;
  int m_iValida;
};

class SistemaWndFixture : public ::testing::Test {
 protected:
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
    if (!BaseIniciada()) InicializaBase();
    sistema = new CSistemaWnd();
    g_pSistemaWnd = sistema;
  }
  void TearDown() override {
    delete sistema;
    g_pSistemaWnd = nullptr;
  }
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
  EXPECT_EQ(c.teclas, 1);
}

TEST_F(SistemaWndFixture, FindIgnoresCaseAndGivesTheLastMatch) {
  DialogoPrueba* a = Nuevo();
  DialogoPrueba* b = Nuevo();
  a->SetNombre("Variables");
  b->SetNombre("VARIABLES");
  EXPECT_EQ(sistema->FindVentana("variables"), b);
  EXPECT_EQ(sistema->FindVentana("otro"), nullptr);
}

TEST_F(SistemaWndFixture, ADialogWithoutParentIsCentredOnTheDesktop) {
  sistema->SetEscritorio(1024, 768);
  DialogoPrueba* d = Nuevo();
  EXPECT_EQ(d->GetX(), 362);
  EXPECT_EQ(d->GetY(), 284);
  sistema->SetEscritorio(200, 100);
  DialogoPrueba* e = Nuevo();
  EXPECT_EQ(e->GetX(), 0);
  EXPECT_EQ(e->GetY(), 0);
}

TEST_F(SistemaWndFixture, MoreThanTwentyDialogsAreAllOffered) {
  for (int i = 0; i < 30; ++i) Nuevo();
  platform::Message m{platform::wm::KEYDOWN, 65, 0};
  sistema->PreTranslate(m);
  EXPECT_EQ(sistema->TablaHandles().size(), 30u);
}

TEST_F(SistemaWndFixture, AFailedCreationStaysListedWithoutAWindowUntilEnded) {
  auto* d = new DialogoPrueba(c);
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
  EXPECT_EQ(std::string(o.GetNombre()), std::string(31, 'N'));
  EXPECT_NE(log.text.find("ERR: Token Excede del tama"), std::string::npos);
}

TEST_F(SistemaWndFixture, ControlModelAnswersAsTheListBoxDoes) {
  DialogoPrueba* d = Nuevo();
  EXPECT_EQ(d->ListAdd(10, "beta"), 0);
  EXPECT_EQ(d->ListAdd(10, "alfa"), 1);
  EXPECT_EQ(d->ListInsert(10, 0, "gamma"), 0);
  EXPECT_EQ(d->ListGetCount(10), 3);
  EXPECT_EQ(d->ListFindExact(10, -1, "ALFA"), 2);
  EXPECT_EQ(d->ListFind(10, -1, "be"), 1);
  EXPECT_EQ(d->ListFind(10, 1, "be"), 1);  // wraps round to the start
  EXPECT_EQ(d->ListGetCurSel(10), -1);
  d->ListSetCurSel(10, 2);
  EXPECT_EQ(d->ListDelete(10, 0), 2);
  EXPECT_EQ(d->ListGetCurSel(10), 1);  // the selection follows its item
  char buf[4];
  EXPECT_EQ(d->ListGetText(10, 1, buf, sizeof(buf)), 4);
  EXPECT_STREQ(buf, "alf");
  EXPECT_EQ(d->ListGetText(10, 7, buf, sizeof(buf)), -1);
  EXPECT_EQ(d->ListGetCount(99), -1);
  d->CheckRadio(12, 11, 12);
  EXPECT_FALSE(d->IsChecked(11));
  EXPECT_TRUE(d->IsChecked(12));
  char texto[16];
  d->GetText(13, texto, sizeof(texto));
  EXPECT_STREQ(texto, "hola");
  int32_t* estado = d->CongelaLista(10);
  ASSERT_NE(estado, nullptr);
  d->DescongelaLista(10, estado);
}

TEST_F(SistemaWndFixture, TheDrawingLayerSeesVisibleDialogsAndItsActionsBecomeMessages) {
  DialogoPrueba* d = Nuevo();
  DialogoPrueba* oculto = new DialogoPrueba(c);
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
  EXPECT_TRUE(platform::dialogs::collect().empty());
  platform::dialogs::report(a);  // an ended dialog takes no more actions
  EXPECT_EQ(c.terminados, 1);
}

}  // namespace

}  // namespace VELTA_UNICO
