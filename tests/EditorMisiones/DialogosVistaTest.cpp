// The small dialogs worked over the game view, on a small mission and a world of a few units seen
// from straight above (world x and y are the view's pixels): a facade edge's element, the
// invasion map's node and edge, a rail route's path node and the fence behaviour. What each
// accepts, what it refuses, what Cancel puts back and what reaches the mission.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "DialogoPrueba.h"
#include "EditorMisiones/DialogosComportamientos.h"
#include "EditorMisiones/DialogosFachadas.h"
#include "EditorMisiones/DialogosRailes.h"
#include "EditorMisiones/DialogosRiosContornos.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/MapaInvasionEditor.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

namespace VELTA_UNICO {

using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;

namespace {

constexpr int32_t W = 128, H = 96;
constexpr uint16_t kRojo = 0xF800, kAmarillo = 0xFFE0, kVerde = 0x07E0, kAzul = 0x001F, kBlanco = 0xFFFF;
constexpr int32_t kInfoAlambrada = 32;

constexpr const char* kMision =
    "[ .MUNDO [ .MAPA_INVASION [ "
    ".NODOS ( [ .ID 0 .POS ( 10 10 0 ) .ESC PATIO ] [ .TOKEN N1 .ID 1 .POS ( 60 10 0 ) .ESC PATIO ] ) "
    ".ARISTAS ( [ .NODO_A 0 .NODO_B 1 .ID 0 .ALAMBRADA_IDA valla_b .TOKENSESPERA ( W1 W2 ) ] ) ] "
    ".BICHOS ( [ .TOKEN VALLA .COMPORTAMIENTO ( ComporValla [ .POSINI ( 10 40 0 ) .POSFIN ( 90 40 0 ) .ESC PATIO "
    ".ALTURA 20 .HOLGURADERECHA 8 .HOLGURAIZQUIERDA 5 ] ) ] ) "
    ".CONTORNOS ( [ .VISTA 1 .RECT ( ( 1 2 ) ( 3 4 ) ) ] ) ] ]";

// A unit of the test world: its token, scenario, point and special kind.
struct Unidad {
  const char* szToken;
  int32_t iEscenario;
  TVector3 vPos;
  int32_t iTipo = 0;
};

class DialogosVista : public DialogoEditor {
 protected:
  static void SetUpTestSuite() {
    DialogoEditor::SetUpTestSuite();
    RegistraPlantillasComportamientos();
  }
  void SetUp() override {
    DialogoEditor::SetUp();
    dir.write("DATA/MISIONES/M01/M01.mis", kMision);
    MissionEditor::OpenOrShow();
    ASSERT_NE(g_pMissionEditor, nullptr);
    g_pMissionEditor->LoadMission("M01", "M01");
    cajas.messages.clear();
    ctx.Init(&sup.s);
    vista.m_Camara.Init(0, 0xC0000000u, {0, 0, 0});
    suelo.m_uFlags = SECTOR_PLANO;
  }
  void TearDown() override {
    if (g_pMissionEditor) g_pMissionEditor->ForceEnd();
    sistema.Run();
    sistema.Run();
    mundo.m_lBichos.m_Lista.Vacia();
    DialogoEditor::TearDown();
  }
  // The world's unit list, in the order given.
  void Pueblo(const std::vector<Unidad>& unidades) {
    for (const Unidad& u : unidades) {
      auto& b = *bichos.emplace_back(std::make_unique<CBicho>());
      b.SetToken(u.szToken);
      b.m_iEscenario = u.iEscenario;
      b.m_Pos.vPos = u.vPos;
      b.m_eTipoInfoEspecial = u.iTipo;
      mundo.m_lBichos.m_Lista.Anade(&b);
    }
  }
  // The overlay onto the surface; the first drawing also gives the dialogs their view.
  void Dibuja(CEditorDlg& d) {
    sup.llena(0);
    d.DrawEntry(ctx, &vista, 1, 0);
  }
  // The pointer over the floor point (x, y), with a sector under it or none.
  void Mueve(CEditorDlg& d, float x, float y, float z = 0, bool bSector = true) {
    Dibuja(d);
    TEventoInput ev;
    ev.iTipo = EVI_MOUSEMOVE;
    ev.a = int32_t(x), ev.b = int32_t(y);
    TInfoPickVisor pick;
    pick.fCamaraX = x, pick.fCamaraY = y;
    pick.vMundo = {x, y, z};
    pick.pSector = bSector ? &suelo : nullptr;
    TEventoVisor e;
    e.pEvento = &ev;
    e.pPick = &pick;
    d.OnGameMouse(e, 0);
  }
  void Pulsa(CEditorDlg& d) {
    TEventoInput ev;
    ev.iTipo = EVI_LBUTTONDOWN;
    TEventoVisor e;
    e.pEvento = &ev;
    d.OnGameMouse(e, 0);
    ev.iTipo = EVI_LBUTTONUP;
    d.OnGameMouse(e, 0);
  }
  std::string Texto(CEditorDlg& d, int32_t id) {
    char sz[CEditorDlg::TAM_TEXTO] = {};
    d.GetText(id, sz, sizeof sz);
    return sz;
  }
  std::string Combo(CEditorDlg& d, int32_t id) {
    std::string s;
    char sz[CEditorDlg::TAM_TEXTO];
    for (int i = 0; i < d.ComboGetCount(id); ++i) {
      d.ComboGetText(id, i, sz, sizeof sz);
      s += std::string(sz) + (i == d.ComboGetCurSel(id) ? "*" : "") + "|";
    }
    return s;
  }
  bool Abierto(const char* szTitulo) { return dlg::Find(szTitulo).has_value(); }
  void Acepta(CEditorDlg& d) {
    dlg::Press(d.GetHandle(), IDOK);
    sistema.Run();
  }
  void Cancela(CEditorDlg& d) {
    dlg::Press(d.GetHandle(), IDCANCEL);
    sistema.Run();
  }
  EditorNode* Mundo(const char* szClave) { return g_pMissionEditor->GetRoot()->GetByKey("MUNDO")->GetByKey(szClave); }
  // The fence behaviour's parameter block, as the element editor opens it.
  FenceDialog* Valla() {
    EditorNode* p = Mundo("BICHOS")->GetChild(0)->GetByKey("COMPORTAMIENTO")->GetChild(1);
    EditorDocument* doc = &g_pMissionEditor->GetEditorDocument();
    auto* d = new FenceDialog(doc->OpenBlockHandle(p), doc);
    d->SetParentDlg(g_pMissionEditor);
    CEditorDlg::Open(d, nullptr);
    return d;
  }
  // The mission's block under MUNDO on one line.
  std::string Plano(const char* szClave) {
    std::string plano;
    for (char c : WriteEditorTree(*g_pMissionEditor->GetRoot()->GetByKey("MUNDO")->GetByKey(szClave))) {
      const bool bBlanco = c == ' ' || c == '\r' || c == '\n';
      if (!bBlanco) plano += c;
      else if (!plano.empty() && plano.back() != ' ') plano += ' ';
    }
    return plano;
  }
  int Cuenta(uint16_t c) {
    int n = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) n += sup.at(x, y) == c;
    return n;
  }
  // A dialog below the editor's window, opened as its opener opens it.
  template <class TDialogo>
  TDialogo& Abre(TDialogo* d) {
    d->SetParentDlg(g_pMissionEditor);
    CEditorDlg::Open(d, nullptr);
    return *d;
  }
  // A child of the dialog, opened as its opener opens it.
  template <class TDialogo, class... TArgs>
  TDialogo* Hijo(CEditorDlg& padre, TArgs&... args) {
    auto* d = new TDialogo(args...);
    d->SetParentDlg(&padre);
    CEditorDlg::Open(d, nullptr);
    return d;
  }
  // The mission's section dialog behind the editor's button.
  template <class TDialogo>
  TDialogo* Seccion(int32_t iPestana, int32_t iBoton) {
    dlg::Tab(g_pMissionEditor->GetHandle(), MissionEditor::ID_PESTANAS, iPestana);
    dlg::Press(g_pMissionEditor->GetHandle(), iBoton);
    return dynamic_cast<TDialogo*>(g_pMissionEditor->GetActiveDialog());
  }

  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  std::vector<std::unique_ptr<CBicho>> bichos;
  CSector suelo;
  prueba::SuperficiePrueba sup{W, H};
  GEContextoGrafico ctx;
  GERenderEscena vista;
};

}  // namespace

// --- A facade edge's element -------------------------------------------------------------------

// The kind list is sorted with CANALON first; a kind the list lacks leaves the first entry shown
// and the element's kind as it was until a choice is made. OK wants a unit token unless the kind
// is SALIDA, and says so; Cancel puts back the kind and the unit found at opening.
TEST_F(DialogosVista, TheEdgeElementWantsAUnitUnlessItIsAnExitAndCancelPutsBackItsKindAndUnit) {
  FacadesDialog& fachadas = Abre(new FacadesDialog(nullptr, nullptr));
  struct Caso {
    const char* szTipo;
    const char* szElemento;
    const char* szElige;  // the kind chosen in the list, or none
    bool bAceptado;
  } const casos[] = {
      {"SALIDA", "", nullptr, true},
      {"CANALON", "", nullptr, false},
      {"VALLA", "", nullptr, false},
      {"VALLA", "PUERTA", nullptr, true},
      {"VALLA", "", "SALIDA", true},
      {"OTRA", "", nullptr, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.szTipo) + " " + c.szElemento);
    EditorFacadeElement e;
    e.tipo = c.szTipo;
    e.elemento = c.szElemento;
    cajas.messages.clear();
    auto* d = Hijo<FacadeEdgeDialog>(fachadas, e, fachadas);
    const std::string esperado = std::string("CANALON") + (e.tipo == "CANALON" || e.tipo == "OTRA" ? "*" : "") + "|SALIDA" +
                                 (e.tipo == "SALIDA" ? "*" : "") + "|VALLA" + (e.tipo == "VALLA" ? "*" : "") + "|";
    EXPECT_EQ(Combo(*d, FacadeEdgeDialog::ID_TIPO), esperado);
    EXPECT_EQ(e.tipo, c.szTipo) << "shown, not changed";
    EXPECT_EQ(Texto(*d, FacadeEdgeDialog::ID_ELEMENTO), c.szElemento);
    if (c.szElige) {
      dlg::Select(d->GetHandle(), FacadeEdgeDialog::ID_TIPO, d->ComboFindExact(FacadeEdgeDialog::ID_TIPO, -1, c.szElige));
      EXPECT_EQ(e.tipo, c.szElige) << "a choice is the element's kind at once";
    }
    Acepta(*d);
    EXPECT_EQ(!Abierto("Propiedades Arista"), c.bAceptado);
    if (c.bAceptado) {
      EXPECT_TRUE(cajas.messages.empty());
      continue;
    }
    EXPECT_EQ(cajas.messages, std::vector<std::string>{"Error|Debe especificar un token de bicho"});
    dlg::Select(d->GetHandle(), FacadeEdgeDialog::ID_TIPO, d->ComboFindExact(FacadeEdgeDialog::ID_TIPO, -1, "SALIDA"));
    EXPECT_EQ(e.tipo, "SALIDA");
    Cancela(*d);
    EXPECT_FALSE(Abierto("Propiedades Arista"));
    EXPECT_EQ(e.tipo, c.szTipo) << "Cancel restores the kind";
    EXPECT_EQ(e.elemento, c.szElemento);
  }
}

// The unit under the pointer is the first of the world's list in the view's scenario that lies
// within 30 pixels, not the nearest; its token is drawn at the pointer and a click binds it.
// Cancel drops the binding.
TEST_F(DialogosVista, TheEdgeElementTakesTheFirstUnitOfTheListWithinThirtyPixelsOfThePointer) {
  FacadesDialog& fachadas = Abre(new FacadesDialog(nullptr, nullptr));
  EditorFacadeElement e;
  e.tipo = "CANALON";
  e.elemento = "VIEJO";
  auto* d = Hijo<FacadeEdgeDialog>(fachadas, e, fachadas);
  const int32_t iVisto = d->GetViewScenario();
  Pueblo({{"OTRO_ESC", iVisto + 1, {64, 40, 0}},
          {"LEJOS", iVisto, {64, 70, 0}},   // 20 pixels from (64, 50)
          {"CERCA", iVisto, {64, 60, 0}}});  // 10 pixels
  struct Caso {
    float x, y;
    const char* szBicho;
  } const casos[] = {
      {64, 50, "LEJOS"},    // both within reach: the first of the list
      {64, 41, "LEJOS"},    // 29 away, though CERCA is nearer
      {64, 39, "CERCA"},    // LEJOS 31 away; the other scenario's unit, 1 away, is not it
      {64, 30, nullptr},    // CERCA exactly 30 away
      {64, 100.5f, nullptr},
      {93.5f, 70, "LEJOS"},
  };
  for (const Caso& c : casos) {
    Mueve(*d, c.x, c.y);
    const IBicho* b = d->UnitUnderCursor();
    EXPECT_STREQ(b ? b->m_szToken : "(none)", c.szBicho ? c.szBicho : "(none)") << c.x << " " << c.y;
  }
  Mueve(*d, 64, 100.5f);
  Dibuja(*d);
  const int sinTexto = Cuenta(kBlanco);
  Pulsa(*d);
  EXPECT_EQ(e.elemento, "VIEJO") << "a click over no unit binds nothing";
  Mueve(*d, 64, 35);
  Dibuja(*d);
  EXPECT_GT(Cuenta(kBlanco), sinTexto) << "the token in white at the pointer";
  Pulsa(*d);
  EXPECT_EQ(e.elemento, "CERCA");
  EXPECT_EQ(Texto(*d, FacadeEdgeDialog::ID_ELEMENTO), "CERCA");
  Cancela(*d);
  EXPECT_EQ(e.elemento, "VIEJO");
  EXPECT_EQ(e.tipo, "CANALON");
}

// --- The invasion map's node and edge ------------------------------------------------------------

// The node's token is stored as typed, in upper case, and Cancel keeps it; the map's OK writes it.
TEST_F(DialogosVista, TheInvasionNodesTokenIsStoredAsTypedKeptByCancelAndWrittenByTheMapsOk) {
  auto* m = Seccion<InvasionMapDialog>(2, 1076);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->Edicion().Nodos().size(), 2u);
  EditorInvasionNode& n1 = *m->Edicion().Nodos()[1];
  auto* d = Hijo<InvasionNodeDialog>(*m, n1, *m);
  EXPECT_EQ(Texto(*d, InvasionNodeDialog::ID_TOKEN), "N1");
  dlg::Type(d->GetHandle(), InvasionNodeDialog::ID_TOKEN, "PUERTA SUR");
  EXPECT_EQ(n1.token, "PUERTA SUR") << "at once";
  Cancela(*d);
  EXPECT_EQ(n1.token, "PUERTA SUR") << "Cancel does not undo the token";
  EditorInvasionNode& n0 = *m->Edicion().Nodos()[0];
  d = Hijo<InvasionNodeDialog>(*m, n0, *m);
  EXPECT_EQ(Texto(*d, InvasionNodeDialog::ID_TOKEN), "");
  dlg::Type(d->GetHandle(), InvasionNodeDialog::ID_TOKEN, "INICIO");
  Acepta(*d);
  EXPECT_EQ(g_pMissionEditor->GetActiveDialog(), m) << "back in the map";
  Acepta(*m);
  // A node's token keeps its blank (only the edge's are turned): written quoted, read back whole.
  EXPECT_NE(Plano("MAPA_INVASION").find("( [ .TOKEN INICIO .ID 0 .POS ( 10 10 0 ) .ESC PATIO ] "
                                         "[ .TOKEN \"PUERTA SUR\" .ID 1 .POS ( 60 10 0 ) .ESC PATIO ] )"),
            std::string::npos)
      << Plano("MAPA_INVASION");
}

// The edge's fence lists hold "< sin alambrada >" first and the world's wire fences; the fence read
// is found whatever its case. Token blanks become '_', the two ways and the fences are stored at
// once and kept by Cancel; the wait tokens are stored by OK only.
TEST_F(DialogosVista, TheInvasionEdgesFlagsAndFencesAreStoredAtOnceAndItsWaitTokensByOkOnly) {
  Pueblo({{"VALLA_B", 0, {0, 0, 0}, kInfoAlambrada}, {"PUERTA", 0, {0, 0, 0}, 2}, {"VALLA_A", 0, {0, 0, 0}, kInfoAlambrada}});
  auto* m = Seccion<InvasionMapDialog>(2, 1076);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->Edicion().Aristas().size(), 1u);
  EditorInvasionEdge& a = *m->Edicion().Aristas()[0];
  using D = InvasionEdgeDialog;
  auto* d = Hijo<D>(*m, a, *m);
  const uintptr_t h = d->GetHandle();
  EXPECT_EQ(Combo(*d, D::ID_ALAMBRADA_IDA), "< sin alambrada >|VALLA_A|VALLA_B*|");
  EXPECT_EQ(Combo(*d, D::ID_ALAMBRADA_VUELTA), "< sin alambrada >*|VALLA_A|VALLA_B|");
  EXPECT_TRUE(d->IsChecked(D::ID_IDA));
  EXPECT_TRUE(d->IsChecked(D::ID_VUELTA));
  ASSERT_EQ(d->ListGetCount(D::ID_ESPERAS), 2);
  // Each change is the edge's at once.
  dlg::Type(h, D::ID_TOKEN, "PASO DEL RIO");
  EXPECT_EQ(a.token, "PASO_DEL_RIO");
  dlg::Check(h, D::ID_IDA, 0);
  EXPECT_FALSE(a.bIda);
  dlg::Select(h, D::ID_ALAMBRADA_VUELTA, d->ComboFindExact(D::ID_ALAMBRADA_VUELTA, -1, "VALLA_A"));
  EXPECT_EQ(a.alambradaVuelta, "VALLA_A");
  dlg::Select(h, D::ID_ALAMBRADA_IDA, 0);
  EXPECT_EQ(a.alambradaIda, "") << "entry 0 is no fence";
  // "+" adds a non-empty wait token with its blanks turned, "-" takes the selected one.
  const struct {
    int32_t iBoton;
    const char* szNueva;
    int32_t iSeleccion;
    std::vector<std::string> lista;
  } pasos[] = {
      {D::ID_ANADE, "", -1, {"W1", "W2"}},
      {D::ID_ANADE, "TORRE ALTA", -1, {"W1", "W2", "TORRE_ALTA"}},
      {D::ID_QUITA, "", 0, {"W2", "TORRE_ALTA"}},
      {D::ID_QUITA, "", 1, {"W2"}},
  };
  for (const auto& p : pasos) {
    if (p.szNueva[0]) dlg::Type(h, D::ID_NUEVA, p.szNueva);
    if (p.iSeleccion >= 0) dlg::Select(h, D::ID_ESPERAS, p.iSeleccion);
    dlg::Press(h, p.iBoton);
    std::vector<std::string> lista;
    char sz[64];
    for (int i = 0; i < d->ListGetCount(D::ID_ESPERAS); ++i) lista.emplace_back((d->ListGetText(D::ID_ESPERAS, i, sz, sizeof sz), sz));
    EXPECT_EQ(lista, p.lista) << p.szNueva;
    EXPECT_EQ(Texto(*d, D::ID_NUEVA), "") << "the new token's box is emptied";
  }
  EXPECT_EQ(a.tokensEspera, (std::vector<std::string>{"W1", "W2"})) << "not before OK";
  Cancela(*d);
  EXPECT_EQ(a.tokensEspera, (std::vector<std::string>{"W1", "W2"})) << "Cancel undoes only the wait tokens";
  EXPECT_EQ(a.token, "PASO_DEL_RIO");
  EXPECT_FALSE(a.bIda);
  d = Hijo<D>(*m, a, *m);
  EXPECT_FALSE(d->IsChecked(D::ID_IDA));
  EXPECT_EQ(Combo(*d, D::ID_ALAMBRADA_VUELTA), "< sin alambrada >|VALLA_A*|VALLA_B|");
  EXPECT_EQ(Combo(*d, D::ID_ALAMBRADA_IDA), "< sin alambrada >*|VALLA_A|VALLA_B|");
  dlg::Type(d->GetHandle(), D::ID_NUEVA, "FIN");
  dlg::Press(d->GetHandle(), D::ID_ANADE);
  Acepta(*d);
  EXPECT_EQ(a.tokensEspera, (std::vector<std::string>{"W1", "W2", "FIN"}));
  Acepta(*m);
  EXPECT_NE(Plano("MAPA_INVASION").find("( [ .TOKEN PASO_DEL_RIO .NODO_A 0 .NODO_B 1 .ID 0 .ALAMBRADA_VUELTA VALLA_A "
                                         ".IDA 0 .TOKENSESPERA ( W1 W2 FIN ) ] )"),
            std::string::npos)
      << Plano("MAPA_INVASION");
}

// --- A rail route's path node --------------------------------------------------------------------

// The waiting time is shown as a whole number and stored at each change of a non-empty text; the
// angle is shown truncated and stored at each move of its bar. Neither is written: they live with
// the route dialog, so OK and Cancel leave them alike.
TEST_F(DialogosVista, ARailPathNodesWaitAndAngleAreStoredAtEachChangeAndCancelKeepsThem) {
  RailRouteDialog& ruta = Abre(new RailRouteDialog(nullptr, nullptr));
  struct Caso {
    int32_t iEspera;
    float fAngulo;
    const char* szMuestra;
    int32_t iBarra;
    const char* szEscribe;  // typed into the wait, or none
    int32_t iEsperaFinal;
    int32_t iMueve;  // the bar moved to, or -1
    float fAnguloFinal;
    bool bAcepta;
  } const casos[] = {
      {0, 0, "0", 0, "25", 25, 90, 90, true},
      {7, 359.7f, "7", 359, "", 7, -1, 359.7f, true},   // an emptied box keeps the wait
      {3, 45.9f, "3", 45, "012", 12, 359, 359, false},  // Cancel keeps what was stored
      {-4, 10, "-4", 10, nullptr, -4, 0, 0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szMuestra);
    CNodoRecorrido n;
    n.iEspera = c.iEspera;
    n.fAngulo = c.fAngulo;
    auto* d = Hijo<RailNodeDialog>(ruta, n, ruta);
    EXPECT_EQ(Texto(*d, RailNodeDialog::ID_ESPERA), c.szMuestra);
    EXPECT_EQ(d->GetSliderPos(RailNodeDialog::ID_ANGULO), c.iBarra);
    if (c.szEscribe) dlg::Type(d->GetHandle(), RailNodeDialog::ID_ESPERA, c.szEscribe);
    if (c.iMueve >= 0) dlg::Scroll(d->GetHandle(), RailNodeDialog::ID_ANGULO, c.iMueve);
    EXPECT_EQ(n.iEspera, c.iEsperaFinal);
    EXPECT_EQ(n.fAngulo, c.fAnguloFinal);
    if (c.bAcepta) Acepta(*d);
    else Cancela(*d);
    EXPECT_FALSE(Abierto("Propiedades de nodo"));
    EXPECT_EQ(n.iEspera, c.iEsperaFinal);
    EXPECT_EQ(n.fAngulo, c.fAnguloFinal);
  }
}

// --- The fence behaviour --------------------------------------------------------------------------

// The two pick boxes exclude each other; a press over a sector writes the pointer's point as whole
// numbers into the ticked end, and when the two ends then differ in height by 6 or more the other
// end takes the height of the end just picked. OK writes both ends.
TEST_F(DialogosVista, TheFencesPickBoxesExcludeEachOtherAndAPickedEndLevelsTheOtherFromSixUp) {
  FenceDialog* d = Valla();
  const uintptr_t h = d->GetHandle();
  using F = FenceDialog;
  EXPECT_EQ(Texto(*d, F::ID_INICIO), "10 40 0");
  EXPECT_EQ(Texto(*d, F::ID_ESC), "PATIO");
  struct Caso {
    int32_t iCaja;  // the box clicked first, or 0
    float x, y, z;
    bool bSector;
    const char* szInicio;
    const char* szFin;
  } const casos[] = {
      {0, 30, 30, 9, true, "10 40 0", "90 40 0"},                // no box ticked: nothing
      {F::ID_PICK_INICIO, 20.7f, 30.2f, 4.5f, true, "20 30 5", "90 40 0"},  // 5 apart: kept
      {F::ID_PICK_INICIO, 20, 30, 0, false, "20 30 5", "90 40 0"},          // no sector: nothing
      {F::ID_PICK_INICIO, 20, 30, 6, true, "20 30 6", "90 40 6"},           // 6 apart: levelled
      {F::ID_PICK_FIN, 70, 45, 31, true, "20 30 31", "70 45 31"},
      {F::ID_PICK_FIN, 72, 45, 26, true, "20 30 31", "72 45 26"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szInicio + std::string(" / ") + c.szFin);
    if (c.iCaja) dlg::Check(h, c.iCaja, 1);
    if (c.iCaja) {
      const int32_t iOtra = c.iCaja == F::ID_PICK_INICIO ? F::ID_PICK_FIN : F::ID_PICK_INICIO;
      EXPECT_TRUE(d->IsChecked(c.iCaja));
      EXPECT_FALSE(d->IsChecked(iOtra)) << "ticking one box unticks the other";
    }
    Mueve(*d, c.x, c.y, c.z, c.bSector);
    Pulsa(*d);
    EXPECT_EQ(Texto(*d, F::ID_INICIO), c.szInicio);
    EXPECT_EQ(Texto(*d, F::ID_FIN), c.szFin);
    if (c.iCaja) dlg::Check(h, c.iCaja, 0);
  }
  // The test world's floor belongs to no scenario: the picks leave the scenario empty, and an empty
  // scenario is not written.
  EXPECT_EQ(Texto(*d, F::ID_ESC), "");
  Acepta(*d);
  EXPECT_NE(Plano("BICHOS").find("ComporValla [ .POSINI ( 20 30 31 ) .POSFIN ( 72 45 26 ) .ALTURA 20 "
                                  ".HOLGURADERECHA 8 .HOLGURAIZQUIERDA 5 .HACIADERECHA 0 .HACIAIZQUIERDA 0 ]"),
            std::string::npos)
      << Plano("BICHOS");
}

// The overlay: the line between the ends in yellow, the left clearance's outline in green and the
// right one's in blue (seen from above, the raised outline falls on the floor's); with one end
// only, a red mark on it while its scenario is shown; nothing without a scenario.
TEST_F(DialogosVista, TheFencesOverlayOutlinesBothClearancesAndMarksALoneEndInItsScenarioOnly) {
  FenceDialog* d = Valla();
  using F = FenceDialog;
  g_pMissionEditor->SetViewScenario("CASA");
  Dibuja(*d);
  EXPECT_EQ(sup.at(50, 40), kAmarillo) << "S to E, whatever the scenario shown";
  EXPECT_EQ(sup.at(50, 35), kVerde) << "5 to the left";
  EXPECT_EQ(sup.at(50, 48), kAzul) << "8 to the right";
  EXPECT_EQ(sup.at(10, 37), kVerde) << "S to S - l n";
  EXPECT_EQ(sup.at(90, 44), kAzul) << "E to E + r n";
  EXPECT_EQ(sup.at(50, 42), 0);
  EXPECT_EQ(Cuenta(kRojo), 0);
  dlg::Type(d->GetHandle(), F::ID_HOLGURA_I, "12");
  Dibuja(*d);
  EXPECT_EQ(sup.at(50, 28), kVerde) << "the clearance as it is typed";
  d->SetText(F::ID_FIN, "");
  Dibuja(*d);
  EXPECT_EQ(Cuenta(kAmarillo) + Cuenta(kVerde) + Cuenta(kAzul) + Cuenta(kRojo), 0) << "one end, CASA shown";
  g_pMissionEditor->SetViewScenario("PATIO");
  Dibuja(*d);
  EXPECT_EQ(Cuenta(kRojo), 64) << "an 8-pixel mark";
  EXPECT_EQ(sup.at(10, 40), kRojo);
  d->SetText(F::ID_FIN, "90 40 0");
  d->SetText(F::ID_ESC, "");
  Dibuja(*d);
  EXPECT_EQ(Cuenta(kAmarillo) + Cuenta(kVerde) + Cuenta(kAzul) + Cuenta(kRojo), 0) << "no scenario";
  Cancela(*d);
}

// --- Raised to the top ---------------------------------------------------------------------------

// "Editar puntos" brings the contours' dialog to the top once it may edit: a view is chosen, its
// kind is not the picture's default and, when the view has points, the developer agrees to lose
// them.
TEST_F(DialogosVista, EditarPuntosRaisesTheContoursDialogOnlyWhenItStartsEditing) {
  EditorDocument* doc = &g_pMissionEditor->GetEditorDocument();
  auto* d = new ContoursDialog(doc->OpenListHandle(Mundo("CONTORNOS"), false), doc);
  d->SetParentDlg(g_pMissionEditor);
  CEditorDlg::Open(d, nullptr);
  const uintptr_t h = d->GetHandle();
  struct Caso {
    int32_t iVista;  // the view button pressed first, or -1
    int32_t iTipo;   // the kind button pressed then, or -1
    int32_t iRespuesta;  // the answer to the question, -1 when none is to be asked
    bool bEleva;
  } const casos[] = {
      {-1, -1, -1, false},                                           // no view chosen
      {0, -1, -1, false},                                            // view 0 keeps the picture
      {0, EdicionContornos::ID_RECTANGULAR, -1, true},               // no points: nothing asked
      {1, -1, 0, false},                                             // view 1's points kept
      {1, -1, 1, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iVista);
    if (c.iVista >= 0) dlg::Press(h, ContoursDialog::ID_VISTA0 + c.iVista);
    if (c.iTipo >= 0) dlg::Press(h, c.iTipo);
    cajas.questions.clear();
    if (c.iRespuesta >= 0) cajas.Answer(c.iRespuesta == 1);
    const uint32_t uAntes = d->GetElevaciones();
    dlg::Press(h, ContoursDialog::ID_EDITAR);
    EXPECT_EQ(d->GetElevaciones(), uAntes + (c.bEleva ? 1u : 0u));
    EXPECT_EQ(cajas.questions.size(), c.iRespuesta >= 0 ? 1u : 0u);
    EXPECT_EQ(d->Edicion().bEditando, c.bEleva);
    d->Edicion().Termina();
  }
  EXPECT_TRUE(d->Edicion().vistas[1].puntos.empty()) << "agreed: view 1's points are gone";
  Cancela(*d);
}

// The direction box of a rail route validates it again and brings the editor's main window to the
// top; every pointer move over the view brings the rail graph's editor to the top.
TEST_F(DialogosVista, TheRailRoutesDirectionBoxRaisesTheEditorAndAPointerMoveRaisesTheRailGraph) {
  const auto abre = [](CEditorDlg* d) {
    d->SetParentDlg(g_pMissionEditor);
    CEditorDlg::Open(d, nullptr);
    return d;
  };
  CEditorDlg* r = abre(new RailRouteDialog(nullptr, nullptr));
  const uint32_t uEditor = g_pMissionEditor->GetElevaciones();
  dlg::Check(r->GetHandle(), RailRouteDialog::ID_SENTIDO, 1);
  dlg::Check(r->GetHandle(), RailRouteDialog::ID_SENTIDO, 0);
  EXPECT_EQ(g_pMissionEditor->GetElevaciones(), uEditor + 2) << "each click of the box";
  Cancela(*r);
  CEditorDlg* g = abre(new RailGraphDialog(nullptr, nullptr));
  const uint32_t uGrafo = g->GetElevaciones();
  Mueve(*g, 10, 10);
  Mueve(*g, 20, 10, 0, false);
  EXPECT_EQ(g->GetElevaciones(), uGrafo + 2) << "each move, over a sector or not";
  Cancela(*g);
}

}  // namespace VELTA_UNICO
