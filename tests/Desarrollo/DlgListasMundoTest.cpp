// The developer lists of the world and the debug-information windows they open: the unit list's
// filter by world lists, "Debug" opening one more window per press, the entity list, the
// mission-logic and network windows by token, a window outliving its object, "OnLine" and the
// resize rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "Base/DebugTraceList.h"
#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "Desarrollo/DialogosDesarrollo.h"
#include "Desarrollo/DlgDebugInfo.h"
#include "Desarrollo/DlgListasMundo.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Platform/Dialogs.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// An entity whose panel counts the times it was asked.
class EnteContado final : public Ente {
 public:
  // snprintf cuts a token too long for the field and still terminates it.
  explicit EnteContado(const char* szToken) { std::snprintf(m_szToken, sizeof m_szToken, "%s", szToken); }
  void DebugInfo(DebugTraceList* pTraza) override {
    ++iPedidas;
    // The body holds a bare line feed on purpose: the entity test checks how the window shows it.
    pTraza->AddEntry("ENTE: ", m_szToken, "linea 1\nlinea 2");
    // The count is part of the text, so the rows on show tell which refresh wrote them.
    pTraza->AddEntry("VECES: ", std::to_string(iPedidas).c_str(), "");
  }
  int iPedidas = 0;
};

// Returns the rows in display order, so a single comparison covers count, content and order.
std::vector<std::string> Lineas(CDialogoBase& d, int32_t iId) {
  std::vector<std::string> v;
  char sz[128];
  for (int32_t i = 0; i < d.ListGetCount(iId); ++i) {
    d.ListGetText(iId, i, sz, sizeof sz);
    v.emplace_back(sz);
  }
  return v;
}

// Packs wParam as Windows does for WM_COMMAND: the control id in the low word, the notification
// code in the high word. The cast to uint16_t keeps a negative code from spreading its sign into
// the bits above. The call goes through the static procedure, so the dialog's own dispatch is
// exercised too.
void Pulsa(CDialogoBase& d, int32_t iId, int32_t iCodigo = BN_CLICKED) {
  CDialogoBase::ProcedimientoEstatico(&d, WM_COMMAND, uint64_t(iId) | (uint64_t(uint16_t(iCodigo)) << 16), 0);
}

class ListasMundo : public ::testing::Test {
 protected:
  // Fills the world before any dialog opens. The masks are chosen so that filters can be told
  // apart: ZETA has 0xA, ALFA 0x2 and BETA 0x48, so bit 0x2 is shared by two units, bit 0x8 by
  // another two, and bit 0x1 belongs to none.
  void SetUp() override {
    // Units in the all-units list and in the lists their masks name.
    for (const auto& [szToken, uListas, iEscenario] : {std::tuple{"ZETA", uint8_t(0x2 | 0x8), 1},
                                                      std::tuple{"ALFA", uint8_t(0x2), 0},
                                                      std::tuple{"BETA", uint8_t(0x8 | 0x40), 2}}) {
      auto* b = new CBicho();
      b->SetToken(szToken);
      // This is the number the unit list shows in brackets, as in "ZETA(1)".
      b->m_iEscenario = iEscenario;
      w.MeteBicho(b);
      w.MeteBichoEnListas(b, uListas);
    }
    // Applies the list's pending changes, so that the dialogs opened later find all three units.
    w.m_lBichos.AplicaPendientes();
    // B goes in before A, so a list that sorted its entities would be noticed.
    for (const char* sz : {"PATRULLA_B", "PATRULLA_A"}) w.MeteEnte(new EnteContado(sz));
  }
  CDlgListaBichos* AbreListaBichos() {
    EXPECT_TRUE(AbreOEnfocaDialogoDesarrollo(CDlgListaBichos::TOKEN));
    return dynamic_cast<CDlgListaBichos*>(sistema.FindVentana(CDlgListaBichos::TOKEN));
  }

  // The world's and the dialogs' lists take their nodes from the base layer's pool.
  struct ConBase {
    // Members are built in declaration order, so this one has to stay above the world and the
    // window system, whose lists need the pool. The check skips the start-up when an earlier test
    // has already done it.
    ConBase() {
      if (!BaseIniciada()) InicializaBase();
    }
  } base;
  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::MundoPublicado m;
  CMundo& w = m.mundo;
  CSistemaWnd sistema;
  test_support::ScopedGlobal<CSistemaWnd> conSistema{g_pSistemaWnd, &sistema};
};

// Each case clears all six boxes, ticks its own and then presses just the first one. Check only
// sets the box; the click makes the dialog work out its filter again, and it must read every box,
// not only the pressed one, to reach a value such as 0xA.
TEST_F(ListasMundo, UnitListFiltersByEveryCheckedWorldList) {
  CDlgListaBichos* d = AbreListaBichos();
  ASSERT_NE(d, nullptr);
  using D = CDlgListaBichos;
  // The units were added as ZETA, ALFA, BETA, so this order comes from the dialog.
  EXPECT_EQ(Lineas(*d, D::ID_LISTA), (std::vector<std::string>{"ALFA(0)", "BETA(2)", "ZETA(1)"})) << "sorted";
  char sz[32];
  d->GetText(D::ID_TOTAL, sz, sizeof sz);
  EXPECT_STREQ(sz, "Total   3");
  struct Caso {
    std::vector<int32_t> casillas;
    uint32_t uFiltro;
    std::vector<std::string> lineas;
  };
  // A unit is listed when its mask holds all the filter's bits. With 0xA, ZETA (0xA) stays, while
  // ALFA (0x2) and BETA (0x48) each lack one of the two and drop out.
  const Caso casos[] = {
      {{D::ID_VISIBLES}, 0x2, {"ALFA(0)", "ZETA(1)"}},
      {{D::ID_VISIBLES, D::ID_CHOCABLES}, 0xA, {"ZETA(1)"}},
      {{D::ID_CHOCABLES, D::ID_EJECUTABLES}, 0x48, {"BETA(2)"}},
      {{D::ID_SELECCIONABLES}, 0x1, {}},
  };
  for (const Caso& c : casos) {
    // Without this the boxes of the previous case would remain in the next filter.
    for (int32_t iId : {D::ID_VISIBLES, D::ID_CHOCABLES, D::ID_SELECCIONABLES, D::ID_OCLUSORES, D::ID_ESQUIVABLES,
                        D::ID_EJECUTABLES})
      d->Check(iId, 0);
    for (int32_t iId : c.casillas) d->Check(iId, 1);
    Pulsa(*d, c.casillas.front());
    EXPECT_EQ(d->GetFiltro(), c.uFiltro);
    EXPECT_EQ(Lineas(*d, D::ID_LISTA), c.lineas) << c.uFiltro;
    d->GetText(D::ID_TOTAL, sz, sizeof sz);
    // The count is right-aligned in three columns: for 2 rows the padding is two spaces, giving
    // "Total   2".
    EXPECT_EQ(std::string(sz), "Total " + std::string(3 - std::to_string(c.lineas.size()).size(), ' ') +
                                   std::to_string(c.lineas.size()));
  }
}

TEST_F(ListasMundo, SecondOpenFocusesTheListAndEachDebugOpensOneMoreWindow) {
  CDlgListaBichos* d = AbreListaBichos();
  ASSERT_NE(d, nullptr);
  // Written in lower case to show that tokens are matched without regard to case.
  ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo("listabichos"));
  EXPECT_EQ(sistema.NumAbiertos(), 1) << "the open list is focused, not doubled";
  EXPECT_TRUE(d->TieneFoco());

  d->ListSetCurSel(CDlgListaBichos::ID_LISTA, 2);  // ZETA
  Pulsa(*d, CDlgListaBichos::ID_DEBUG);
  // A double click on the row does the same as the button, so with the list itself three windows
  // are open, two of them on the same unit.
  Pulsa(*d, CDlgListaBichos::ID_LISTA, LBN_DBLCLK);
  EXPECT_EQ(sistema.NumAbiertos(), 3);
  // Windows opened from a list share this token, whatever object they show; the caption tells them
  // apart.
  auto* v = dynamic_cast<CDlgDebugInfo*>(sistema.FindVentana("DESCONOCIDO"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Titulo(), "ZETA");
  ASSERT_GT(v->GetLista().GetNumEntradas(), 0);
  EXPECT_STREQ(v->GetLista().GetTitulo(0), "BICHO: ");
  char sz[128];
  v->ListGetText(CDlgDebugInfo::ID_LISTA, 0, sz, sizeof sz);
  EXPECT_EQ(std::string(sz), std::string("BICHO: ") + v->GetLista().GetTexto(0)) << "title and text, no separator";
  EXPECT_TRUE(v->IsChecked(CDlgDebugInfo::ID_ONLINE));
  EXPECT_EQ(v->GetX() + v->GetAncho(), sistema.AnchoEscritorio()) << "beside the game, at its right edge";

  // An index of -1 clears the selection.
  d->ListSetCurSel(CDlgListaBichos::ID_LISTA, -1);
  Pulsa(*d, CDlgListaBichos::ID_DEBUG);
  EXPECT_EQ(sistema.NumAbiertos(), 3) << "no selection opens nothing";
}

TEST_F(ListasMundo, EntityListOpensTheEntityAtTheSelectedPlace) {
  ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo(CDlgListaEntes::TOKEN));
  auto* d = dynamic_cast<CDlgListaEntes*>(sistema.FindVentana(CDlgListaEntes::TOKEN));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Lineas(*d, CDlgListaEntes::ID_LISTA), (std::vector<std::string>{"PATRULLA_B", "PATRULLA_A"}))
      << "list order, not sorted";
  d->ListSetCurSel(CDlgListaEntes::ID_LISTA, 1);
  Pulsa(*d, CDlgListaEntes::ID_DEBUG);
  auto* v = dynamic_cast<CDlgDebugInfo*>(sistema.FindVentana("DESCONOCIDO"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Titulo(), "PATRULLA_A");
  // The body is filled by a double click on a title, so the row is selected first and then
  // clicked.
  v->ListSetCurSel(CDlgDebugInfo::ID_LISTA, 0);
  Pulsa(*v, CDlgDebugInfo::ID_LISTA, LBN_DBLCLK);
  char sz[64];
  v->GetText(CDlgDebugInfo::ID_CUERPO, sz, sizeof sz);
  EXPECT_STREQ(sz, "linea 1\r\nlinea 2") << "line feeds shown as Windows line ends";
}

// The entity's counter traces each refresh: 1 after Crea, 2 after a Run with OnLine set, still 2
// after a Run without it, and 3 after the button. Only then is the entity deleted, so "VECES: 3"
// must be the text that survives.
TEST_F(ListasMundo, AWindowOutlivesItsObjectMarkedOldOnceWithItsLastLines) {
  auto* pEnte = new EnteContado("SUELTO");
  auto* v = new CDlgDebugInfo();
  ASSERT_TRUE(v->Crea("SUELTO", pEnte));
  EXPECT_EQ(pEnte->iPedidas, 1);
  v->Run();
  EXPECT_EQ(pEnte->iPedidas, 2) << "OnLine refreshes every frame";
  v->Check(CDlgDebugInfo::ID_ONLINE, 0);
  v->Run();
  EXPECT_EQ(pEnte->iPedidas, 2) << "without OnLine only Actualiza refreshes";
  Pulsa(*v, CDlgDebugInfo::ID_ACTUALIZA);
  EXPECT_EQ(pEnte->iPedidas, 3);
  // OnLine is set again before the delete, so the next Run would ask the entity for its lines if
  // the window had not noticed that it is gone.
  v->Check(CDlgDebugInfo::ID_ONLINE, 1);
  delete pEnte;
  v->Run();
  // The second Run would repeat the mark in the caption if it were added on every frame.
  v->Run();
  EXPECT_TRUE(v->EsVieja());
  EXPECT_EQ(v->Titulo(), " !! VIEJA !! SUELTO") << "rewritten once";
  char sz[64];
  v->ListGetText(CDlgDebugInfo::ID_LISTA, 1, sz, sizeof sz);
  EXPECT_STREQ(sz, "VECES: 3") << "the last lines stay";
  Pulsa(*v, CDlgDebugInfo::ID_ACTUALIZA);
  EXPECT_EQ(v->ListGetCount(CDlgDebugInfo::ID_LISTA), 0) << "a refresh on nothing empties it";
}

TEST_F(ListasMundo, AUnitDestroyedByTheWorldLeavesItsWindowOld) {
  CDlgListaBichos* d = AbreListaBichos();
  ASSERT_NE(d, nullptr);
  d->ListSetCurSel(CDlgListaBichos::ID_LISTA, 0);  // ALFA
  Pulsa(*d, CDlgListaBichos::ID_DEBUG);
  auto* v = dynamic_cast<CDlgDebugInfo*>(sistema.FindVentana("DESCONOCIDO"));
  ASSERT_NE(v, nullptr);
  // The unit leaves the world first and is destroyed by the next call; the window may only find
  // out after that, when the window system runs its dialogs.
  w.SacaBicho(w.GetBicho("ALFA"));
  w.BorraBichosPendientes();
  w.m_lBichos.AplicaPendientes();
  sistema.Run();
  EXPECT_TRUE(v->EsVieja());
  EXPECT_EQ(v->Titulo(), " !! VIEJA !! ALFA");
}

TEST_F(ListasMundo, MissionLogicAndNetworkWindowsOpenByTokenOnce) {
  // Neither exists here: the windows open on nothing and say so in their captions.
  for (const char* sz : {CDlgDebugInfoIntendencia::TOKEN, CDlgDebugInfoGARed::TOKEN}) {
    ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo(sz)) << sz;
    ASSERT_TRUE(AbreOEnfocaDialogoDesarrollo(sz)) << sz;
  }
  // Four requests leave two windows, one per token.
  EXPECT_EQ(sistema.NumAbiertos(), 2);
  CDialogoBase* i = sistema.FindVentana(CDlgDebugInfoIntendencia::TOKEN);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->Titulo(), "INTENDENCIA");
  // The caption is plain until the first Run, which finds no object and marks the window old.
  sistema.Run();
  EXPECT_EQ(i->Titulo(), " !! VIEJA !! INTENDENCIA");
  EXPECT_EQ(sistema.FindVentana("debuginfogared")->Titulo(), " !! VIEJA !! GARed");
  // The list's "Intendencia" focuses the open one.
  CDlgListaBichos* d = AbreListaBichos();
  ASSERT_NE(d, nullptr);
  Pulsa(*d, CDlgListaBichos::ID_INTENDENCIA);
  // The two windows plus the unit list; a second mission-logic window would make four.
  EXPECT_EQ(sistema.NumAbiertos(), 3);
  EXPECT_TRUE(i->TieneFoco());
}

TEST_F(ListasMundo, OnlyAWindowTallerThan250PixelsIsLaidOutAgain) {
  auto* v = new CDlgDebugInfo();
  ASSERT_TRUE(v->Crea("NADA", nullptr));
  const TRectControl cuerpo = v->GetRectControl(CDlgDebugInfo::ID_CUERPO);
  const TRectControl ok = v->GetRectControl(CDlgDebugInfo::ID_OK);
  // WM_SIZE carries the width in the low word of lParam and the height in the high word. A height
  // of 250 leaves the layout alone, and 251 is the first that changes it.
  CDialogoBase::ProcedimientoEstatico(v, WM_SIZE, 0, 600 | (250 << 16));
  EXPECT_EQ(v->GetRectControl(CDlgDebugInfo::ID_CUERPO).alto, cuerpo.alto);
  EXPECT_EQ(v->GetRectControl(CDlgDebugInfo::ID_OK).y, ok.y);
  CDialogoBase::ProcedimientoEstatico(v, WM_SIZE, 0, 600 | (251 << 16));
  const TRectControl nuevo = v->GetRectControl(CDlgDebugInfo::ID_CUERPO);
  EXPECT_EQ(nuevo.ancho, 600 - 2 * cuerpo.x);
  // The 40 pixels left under the body make room for the button, whose lower edge stays 8 pixels
  // above the window's.
  EXPECT_EQ(nuevo.alto, 251 - cuerpo.y - 40);
  EXPECT_EQ(v->GetRectControl(CDlgDebugInfo::ID_LISTA).alto, cuerpo.y - 10 - v->GetRectControl(CDlgDebugInfo::ID_LISTA).y);
  EXPECT_EQ(v->GetRectControl(CDlgDebugInfo::ID_OK).y, 251 - ok.alto - 8);
  EXPECT_EQ(v->GetRectControl(CDlgDebugInfo::ID_OK).x, ok.x);
  TMinMaxInfo info;
  // For this message lParam is a pointer to a structure that the dialog fills in, so info must
  // outlive the call.
  CDialogoBase::ProcedimientoEstatico(v, WM_GETMINMAXINFO, 0, int64_t(reinterpret_cast<intptr_t>(&info)));
  EXPECT_EQ(info.iMinAncho, 500);
  EXPECT_EQ(info.iMinAlto, 350);
}

TEST_F(ListasMundo, ADebugWindowDraggedLargerLaysItsControlsOutAgain) {
  auto* v = new CDlgDebugInfo();
  ASSERT_TRUE(v->Crea("NADA", nullptr));
  EXPECT_EQ(v->GetAncho(), 500) << "made at its minimum width";
  const TRectControl cuerpo = v->GetRectControl(CDlgDebugInfo::ID_CUERPO);
  EXPECT_EQ(cuerpo.ancho, 500 - 2 * cuerpo.x) << "and laid out for it";
  std::vector<platform::dialogs::DialogView> vistas = platform::dialogs::collect();
  // Exactly one view is expected, which is what makes index 0 this window below.
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_TRUE(vistas[0].resizable);
  EXPECT_EQ(vistas[0].min_width, 500);
  EXPECT_EQ(vistas[0].min_height, 350);
  platform::dialogs::Action a;
  a.handle = v->GetHandle();
  // Takes the route of a user's drag: the platform reports the new size and the window lays itself
  // out, with no message sent by the test.
  a.kind = platform::dialogs::ActionKind::size;
  a.width = 720, a.height = 600;
  platform::dialogs::report(a);
  EXPECT_EQ(v->GetRectControl(CDlgDebugInfo::ID_CUERPO).ancho, 720 - 2 * cuerpo.x);
  EXPECT_EQ(v->GetRectControl(CDlgDebugInfo::ID_CUERPO).alto, 600 - cuerpo.y - 40);
  EXPECT_EQ(v->GetRectControl(CDlgDebugInfo::ID_OK).y, 600 - v->GetRectControl(CDlgDebugInfo::ID_OK).alto - 8);
  vistas = platform::dialogs::collect();
  EXPECT_EQ(vistas[0].width, 720);
  EXPECT_EQ(vistas[0].height, 600);
  a.width = 100, a.height = 100;  // below the minimum: held at it
  platform::dialogs::report(a);
  EXPECT_EQ(v->GetAncho(), 500);
  EXPECT_EQ(v->GetAlto(), 350);
  // The layout follows the size actually held, 350, not the 100 that was asked for.
  EXPECT_EQ(v->GetRectControl(CDlgDebugInfo::ID_OK).y, 350 - v->GetRectControl(CDlgDebugInfo::ID_OK).alto - 8);
}

}  // namespace

}  // namespace VELTA_UNICO
