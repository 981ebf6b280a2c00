// The rail-system list and the rail node-graph editor over the game view.
#include "EditorMisiones/DialogosRailes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Base/MatematicaDet.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/VistaEditor.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/CaminoRutas.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/RailPathFinder.h"

namespace {

// Each dialog constructor below runs the whole registration again, so a name that already has a
// template is skipped. The first registration under a name stays in force.
void RegistraPlantillaRailes(const char* szNombre, TPlantillaDialogo d) {
  if (!BuscaPlantillaDialogo(szNombre)) RegistraPlantillaDialogo(szNombre, std::move(d));
}

// Wraps one word as a value node, ready to be handed to EditorBlockNode::Append.
std::unique_ptr<EditorNode> PalabraRail(const char* sz) { return std::make_unique<EditorValueNode>(sz); }

}  // namespace

// The constructors call this through the comma operator in their base initialiser: the left
// operand is finished before the template name reaches CEditorDlg, so the template exists by then.
// Labels and group boxes take negative ids, which no OnCommand here tests for.
void RegistraPlantillasRailes() {
  using T = TControlPlantilla::Tipo;
  // Accented letters are single bytes written as hex escapes. An escape runs on through all
  // following hex digits, so it may stand directly before the l of "les" but not before a letter
  // from a to f.
  RegistraPlantillaRailes("IDD_RAILSYSTEM",
           {"Sistema de ra\xEDles", 300, 250,
            {{-1, T::texto, "Elija un escenario y pulse '+'. Seleccione en la lista y pulse '-' para borrar, doble click o '?' para editar.", {8, 8, 284, 40}},
             {RailSystemDialog::ID_ESCENARIOS, T::combo, "", {8, 52, 200, 24}},
             {RailSystemDialog::ID_MAS, T::boton, "+", {216, 52, 30, 24}},
             {RailSystemDialog::ID_LISTA, T::lista, "", {8, 84, 200, 110}},
             {RailSystemDialog::ID_EDITA, T::boton, "?", {216, 84, 30, 24}},
             {RailSystemDialog::ID_MENOS, T::boton, "-", {216, 114, 30, 24}},
             {IDOK, T::boton, "OK", {152, 214, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {224, 214, 60, 24}}}});
  // AbreGrafo opens this template through RailGraphDialog; CreaDialogoRailes does not know its
  // name.
  RegistraPlantillaRailes("IDD_NODOS",
           {"Edici\xF3n de nodos de un escenario", 320, 250,
            {{RailGraphDialog::ID_ESCENARIO, T::edicion, "", {8, 8, 200, 22}, EST_SOLO_LECTURA | EST_MAYUSCULAS},
             {-2, T::texto,
              "Click: crea un nodo (sobre una arista, lo inserta en ella). CTRL + click: une el nodo seleccionado con el "
              "pulsado. Arrastre nodos y controles de curva; SUPR borra. Bot\xF3n derecho sobre una arista: cambia su "
              "sentido; sobre un nodo: elige su arista de referencia.",
              {8, 36, 304, 110}},
             {-3, T::grupo, "Ver...", {8, 150, 200, 60}},
             {RailGraphDialog::ID_CONTROLES, T::check, "Controles de curva", {16, 164, 180, 20}},
             {RailGraphDialog::ID_IDS, T::check, "IDs de aristas y nodos", {16, 186, 180, 20}},
             {IDOK, T::boton, "OK", {172, 218, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {244, 218, 60, 24}}}});
  // Its control ids belong to RailRoutesDialog and differ from those of the similar rail-system
  // list, except for the scenario combo, which is 1188 in both.
  RegistraPlantillaRailes("IDD_RUTASRAILES",
           {"Rutas de  ra\xEDles", 300, 250,
            {{-4, T::texto, "Elija el escenario del sistema de ra\xEDles y pulse '+'. Doble click o '?' para editar, seleccione y pulse '-' para borrar.", {8, 8, 284, 40}},
             {RailRoutesDialog::ID_ESCENARIOS, T::combo, "", {8, 52, 200, 24}},
             {RailRoutesDialog::ID_MAS, T::boton, "+", {216, 52, 30, 24}},
             {RailRoutesDialog::ID_LISTA, T::lista, "", {8, 84, 200, 110}},
             {RailRoutesDialog::ID_EDITA, T::boton, "?", {216, 84, 30, 24}},
             {RailRoutesDialog::ID_MENOS, T::boton, "-", {216, 114, 30, 24}},
             {IDOK, T::boton, "OK", {152, 214, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {224, 214, 60, 24}}}});
  // The help text is cut in two after \xF1 because the next letters, "ad", are hex digits and
  // would otherwise be read as part of the escape. Keep the two literals apart when editing it.
  RegistraPlantillaRailes("IDD_RUTARAILES",
           {"Ruta de ra\xEDles", 320, 250,
            {{-5, T::texto, "Teclee un nombre para esta ruta", {8, 8, 200, 18}},
             {RailRouteDialog::ID_NOMBRE, T::edicion, "", {8, 28, 200, 22}, EST_MAYUSCULAS},
             {-6, T::texto, "Escenario para esta ruta", {8, 56, 200, 18}},
             {RailRouteDialog::ID_ESCENARIO, T::edicion, "", {8, 76, 200, 22}, EST_SOLO_LECTURA | EST_MAYUSCULAS},
             {RailRouteDialog::ID_SENTIDO, T::check, "Sentido inicial por defecto", {8, 106, 240, 20}},
             {-7, T::texto,
              "Pulse sobre los ra\xEDles para a\xF1" "adir nodos a la ruta; CTRL + click marca dos nodos seguidos para "
              "insertar entre ellos; SUPR borra; bot\xF3n derecho: propiedades del nodo.",
              {8, 132, 304, 70}},
             {IDOK, T::boton, "OK", {172, 218, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {244, 218, 60, 24}}}});
  // The wait box takes EST_NUMERO, and the range of the angle bar is not part of the template:
  // RailNodeDialog::InitControls sets it to 0 to 359.
  RegistraPlantillaRailes("IDD_PROPRAILNODE",
           {"Propiedades de nodo de ra\xEDles", 260, 150,
            {{-8, T::texto, "Tiempo de espera", {8, 8, 120, 18}},
             {RailNodeDialog::ID_ESPERA, T::edicion, "", {136, 8, 100, 22}, EST_NUMERO},
             {-9, T::texto, "\xC1ngulo", {8, 40, 120, 18}},
             {RailNodeDialog::ID_ANGULO, T::barra, "", {8, 60, 240, 24}},
             {IDOK, T::boton, "OK", {112, 116, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {184, 116, 60, 24}}}});
  RegistraPlantillaRailes("IDD_SPLINEPATH",
           {"Spline path", 300, 160,
            {{-10, T::texto,
              "Pulse sobre el mapa para crear puntos; una dos puntos seleccionando el origen y pulsando el destino con "
              "CTRL. Edite la curva arrastrando los puntos de control rojos. Puntos y aristas se borran con SUPR.",
              {8, 8, 284, 100}},
             {IDOK, T::boton, "OK", {152, 124, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {224, 124, 60, 24}}}});
}

// Names are compared exactly, case included. The graph, single-route and node dialogs give null
// here, as they are opened by their parent dialogs with a handle or node that only the parent can
// supply.
CEditorDlg* CreaDialogoRailes(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  // strcmp must not be given a null pointer, so a missing name is answered first.
  if (!szPlantilla) return nullptr;
  if (std::strcmp(szPlantilla, "IDD_RAILSYSTEM") == 0) return new RailSystemDialog(pHandle, pDocumento);
  if (std::strcmp(szPlantilla, "IDD_RUTASRAILES") == 0) return new RailRoutesDialog(pHandle, pDocumento);
  if (std::strcmp(szPlantilla, "IDD_SPLINEPATH") == 0) return new SplinePathDialog(pHandle, pDocumento);
  return nullptr;
}

// --- The rail-system list -------------------------------------------------------------------

RailSystemDialog::RailSystemDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasRailes(), "IDD_RAILSYSTEM"), pHandle, pDocumento) {}

// LoadFromNode relies on the combo being full already, since it takes the listed scenarios out of
// it.
void RailSystemDialog::InitControls() { FillScenarioCombo(ID_ESCENARIOS); }

// Line i of the list stands for entry i of the handle. AbreGrafo and the delete button use the
// line number directly as the index, so every entry must add exactly one line, in order.
void RailSystemDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  char sz[TAM_TEXTO];
  // The handle is tested in the loop condition, so a dialog without one simply shows an empty
  // list.
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* e = m_pHandle->GetChild(i);
    const char* t = e ? e->GetKeyText("ESCENARIO", sz, sizeof sz) : nullptr;
    // A graph without its scenario still takes its line, so that lines and entries stay paired.
    ListAdd(ID_LISTA, t ? t : "<Sin_Escenario>");
  }
  ListSetCurSel(ID_LISTA, 0);
  // Scenarios that already have a graph leave the combo, so that '+' offers the others. This has
  // to follow the loop that fills the list.
  RemoveListItemsFromCombo(ID_ESCENARIOS, ID_LISTA);
  ComboSetCurSel(ID_ESCENARIOS, 0);
}

// Opens the graph editor on entry i through a block handle of its own. A negative index, as when
// no line is selected, an absent entry or a missing document opens nothing.
void RailSystemDialog::AbreGrafo(int32_t i) {
  EditorNode* e = m_pHandle && i >= 0 ? m_pHandle->GetChild(i) : nullptr;
  EditorNodeHandle* h = e && m_pDocument ? m_pDocument->OpenBlockHandle(e) : nullptr;
  if (!h) return;
  auto* d = new RailGraphDialog(h, m_pDocument);
  // The parent is set before Open, so the child already knows its parent when it is shown.
  d->SetParentDlg(this);
  Open(d, nullptr);
}

// Returns 1 for the controls handled here, even when the action was not possible, and 0 for any
// other id.
int32_t RailSystemDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  switch (iId) {
    case ID_ESCENARIOS:
      // Choosing a scenario moves the game view to its origin. Other combo notifications are
      // ignored.
      if (iCodigo == CBN_SELCHANGE && g_pMissionEditor) {
        const int i = ComboGetCurSel(ID_ESCENARIOS);
        if (i >= 0 && ComboGetText(ID_ESCENARIOS, i, m_szTextBuffer, TAM_TEXTO) >= 0)
          g_pMissionEditor->GoToPositionText(m_szTextBuffer, "0 0 0");
      }
      return 1;
    case ID_MAS: {
      const int i = ComboGetCurSel(ID_ESCENARIOS);
      // The scenario's name is copied to the buffer before MoveComboItemToList takes the item out
      // of the combo.
      if (i < 0 || !m_pHandle || ComboGetText(ID_ESCENARIOS, i, m_szTextBuffer, TAM_TEXTO) < 0) return 1;
      // A new graph starts with its scenario and two empty lists. SaveToNode of the graph editor
      // later replaces those same two keys, NODOS and ARISTAS.
      EditorBlockNode b;
      b.Append("ESCENARIO", PalabraRail(m_szTextBuffer));
      b.Append("NODOS", std::make_unique<EditorListNode>());
      b.Append("ARISTAS", std::make_unique<EditorListNode>());
      m_pHandle->AppendNode(&b);
      MoveComboItemToList(ID_ESCENARIOS, ID_LISTA);
      // The entry was appended, so its index is the count less one: with three graphs before, the
      // count is now 4 and entry 3 is opened.
      AbreGrafo(m_pHandle->GetCount() - 1);
      return 1;
    }
    case ID_LISTA:
      if (iCodigo == LBN_DBLCLK) AbreGrafo(ListGetCurSel(ID_LISTA));
      return 1;
    case ID_EDITA: AbreGrafo(ListGetCurSel(ID_LISTA)); return 1;
    case ID_MENOS: {
      // The selection is read once, before anything changes, because the same number addresses
      // both the list line and the handle's entry.
      const int i = ListGetCurSel(ID_LISTA);
      if (i < 0 || !m_pHandle) return 1;
      m_pHandle->DeleteAt(i);
      // The scenario goes back to the combo and can be given a new graph.
      MoveListItemToCombo(ID_LISTA, ID_ESCENARIOS);
      return 1;
    }
    default: return 0;
  }
}

// --- The node-graph editor ------------------------------------------------------------------

RailGraphDialog::RailGraphDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasRailes(), "IDD_NODOS"), pHandle, pDocumento) {
  // Ticks the box to agree with m_bControles, which starts true; OnCommand only copies the state
  // when the box is used.
  Check(ID_CONTROLES, 1);
}

// Copies the two boxes into the flags that DrawOverlay reads on its next call. It returns 0 for
// these ids too.
int32_t RailGraphDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t /*lDato*/) {
  if (iId == ID_CONTROLES) m_bControles = IsChecked(ID_CONTROLES);
  else if (iId == ID_IDS) m_bIds = IsChecked(ID_IDS);
  return 0;
}

void RailGraphDialog::LoadFromNode() {
  NodeToText(ID_ESCENARIO, "ESCENARIO");
  // The name is read back from the control that NodeToText has just filled, so the order of these
  // two lines matters. Drawing and all mouse and key handlers find their map through
  // m_szEscenario.
  GetText(ID_ESCENARIO, m_szEscenario, sizeof m_szEscenario);
  if (!m_pHandle || !m_pHandle->GetNode()) return;
  m_Railes.Carga(*m_pHandle->GetNode());
  const auto& nodos = m_Railes.Grafo().Nodos();
  // The view goes to the first node. An empty graph must be excluded, since front() on an empty
  // container is undefined.
  if (!nodos.empty() && g_pMissionEditor) g_pMissionEditor->GoToPosition(m_szEscenario, nodos.front()->vPos);
}

// Writes the edited graph back by replacing both lists whole. ESCENARIO is left alone, as its box
// is read-only. The locals hold the lists until the function returns; the handle is passed bare
// pointers.
void RailGraphDialog::SaveToNode() {
  if (!m_pHandle) return;
  const auto nodos = m_Railes.GuardaNodos();
  const auto aristas = m_Railes.GuardaAristas();
  m_pHandle->ReplaceNode("NODOS", nodos.get());
  m_pHandle->ReplaceNode("ARISTAS", aristas.get());
}

namespace {
// Builds the view afresh for each event from the scenario's name, so no map pointer is kept
// between events. Without a world the view is built on a null map.
EntornoVista EntornoDe(const char* szEscenario) {
  return EntornoVista(g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEscenario) : nullptr);
}
}  // namespace

int32_t RailGraphDialog::DrawOverlay() {
  LienzoDialogo l(*this);
  m_Railes.Dibuja(EntornoDe(m_szEscenario), l, m_bControles, m_bIds);
  return 0;
}

// Left presses, releases and moves go straight to the inner graph, while right presses, keys and
// drawing go through m_Railes itself.
void RailGraphDialog::OnLeftDown() { m_Railes.Grafo().OnLeftDown(CursorDe(*this), EntornoDe(m_szEscenario)); }
void RailGraphDialog::OnRightDown() { m_Railes.OnRightDown(CursorDe(*this), EntornoDe(m_szEscenario)); }
void RailGraphDialog::OnLeftUp() { m_Railes.Grafo().OnLeftUp(); }
// Every move over the game view brings the dialog to the top first.
void RailGraphDialog::OnMouseMove() {
  Muestra(true);
  m_Railes.Grafo().OnMouseMove(CursorDe(*this), EntornoDe(m_szEscenario));
}
void RailGraphDialog::OnKeyDown(int32_t iTecla) { m_Railes.OnKeyDown(iTecla, CursorDe(*this), EntornoDe(m_szEscenario)); }

// --- The rail routes of a vehicle -----------------------------------------------------------

RailRoutesDialog::RailRoutesDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasRailes(), "IDD_RUTASRAILES"), pHandle, pDocumento) {}

// On false, with nothing selected or the text not readable, the caller must not use the buffer.
// Every caller here returns at once in that case.
bool RailRoutesDialog::EscenarioElegido(char* sz, int32_t iTam) {
  const int i = ComboGetCurSel(ID_ESCENARIOS);
  return i >= 0 && ComboGetText(ID_ESCENARIOS, i, sz, iTam) >= 0;
}

int32_t RailRoutesDialog::RutaDeLinea(int32_t iLinea) {
  char szEsc[TAM_ESCENARIO], sz[TAM_TEXTO];
  EditorNode* pRutas = m_pHandle ? m_pHandle->GetByKey("RUTAS") : nullptr;
  if (iLinea < 0 || !pRutas || !EscenarioElegido(szEsc, sizeof szEsc)) return -1;
  for (int32_t i = 0, n = 0; i < pRutas->GetCount(); ++i) {
    const char* t = pRutas->GetChild(i)->GetKeyText("ESCENARIO", sz, sizeof sz);
    // The && order matters: n++ runs only for a route of the chosen scenario, so routes of other
    // scenarios do not use up a line number.
    if (t && std::strcmp(t, szEsc) == 0 && n++ == iLinea) return i;
  }
  return -1;
}

// Must filter by the same test and in the same order as RutaDeLinea, or a line would open or
// delete another route. The list is cleared before the early return, so without a chosen scenario
// it stays empty.
void RailRoutesDialog::RellenaRutas() {
  ListReset(ID_LISTA);
  char szEsc[TAM_ESCENARIO], sz[TAM_TEXTO];
  EditorNode* pRutas = m_pHandle ? m_pHandle->GetByKey("RUTAS") : nullptr;
  if (!pRutas || !EscenarioElegido(szEsc, sizeof szEsc)) return;
  for (int32_t i = 0; i < pRutas->GetCount(); ++i) {
    const EditorNode* r = pRutas->GetChild(i);
    const char* t = r->GetKeyText("ESCENARIO", sz, sizeof sz);
    // The scenario is compared before sz is used again for the name, which overwrites it.
    if (!t || std::strcmp(t, szEsc) != 0) continue;
    // A route without a name keeps its line, so that lines and routes stay paired.
    const char* n = r->GetKeyText("NOMBRE", sz, sizeof sz);
    ListAdd(ID_LISTA, n ? n : "<Sin_Nombre>");
  }
  ListSetCurSel(ID_LISTA, 0);
}

// Takes an index in RUTAS, not a list line: callers convert lines with RutaDeLinea first. Its -1
// for no route opens nothing.
void RailRoutesDialog::AbreRuta(int32_t iRuta) {
  EditorNode* pRutas = m_pHandle ? m_pHandle->GetByKey("RUTAS") : nullptr;
  EditorNode* r = pRutas && iRuta >= 0 ? pRutas->GetChild(iRuta) : nullptr;
  EditorNodeHandle* h = r && m_pDocument ? m_pDocument->OpenBlockHandle(r) : nullptr;
  if (!h) return;
  auto* d = new RailRouteDialog(h, m_pDocument);
  d->SetParentDlg(this);
  Open(d, nullptr);
}

int32_t RailRoutesDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  switch (iId) {
    case ID_ESCENARIOS:
      // The lines depend on the chosen scenario, so a new choice fills the list again.
      if (iCodigo == CBN_SELCHANGE) RellenaRutas();
      return 1;
    case ID_MAS: {
      char szEsc[TAM_ESCENARIO];
      EditorNode* pRutas = m_pHandle ? m_pHandle->GetByKey("RUTAS") : nullptr;
      if (!pRutas || !m_pDocument || !EscenarioElegido(szEsc, sizeof szEsc)) return 1;
      // A route is laid over its scenario's rail graph, so without one the user is told and no
      // route is added.
      if (!g_pMissionEditor || !g_pMissionEditor->FindRailSystem(szEsc)) {
        ShowMessage("No hay rutas definidas en ese escenario", "Atenci\xF3n", MB_OK);
        return 1;
      }
      // The route is added through a short-lived list handle, committed and closed at once, so
      // that RUTAS already holds it when AbreRuta looks it up below.
      if (EditorListHandle* h = m_pDocument->OpenListHandle(pRutas, false)) {
        EditorBlockNode b;
        b.Append("NOMBRE", PalabraRail("<Sin_Nombre>"));
        b.Append("ESCENARIO", PalabraRail(szEsc));
        h->AppendNode(&b);
        h->Commit();
        m_pDocument->CloseHandle(h);
      }
      // The new route is the last in RUTAS. No line is added here; OnChildOK fills the list again
      // from RUTAS.
      AbreRuta(pRutas->GetCount() - 1);
      return 1;
    }
    case ID_LISTA:
      if (iCodigo == LBN_DBLCLK) AbreRuta(RutaDeLinea(ListGetCurSel(ID_LISTA)));
      return 1;
    case ID_EDITA: AbreRuta(RutaDeLinea(ListGetCurSel(ID_LISTA))); return 1;
    case ID_MENOS: {
      const int32_t iLinea = ListGetCurSel(ID_LISTA), iRuta = RutaDeLinea(iLinea);
      EditorNode* pRutas = m_pHandle ? m_pHandle->GetByKey("RUTAS") : nullptr;
      if (iRuta < 0 || !pRutas || !m_pDocument) return 1;
      if (EditorListHandle* h = m_pDocument->OpenListHandle(pRutas, false)) {
        h->DeleteAt(iRuta);
        h->Commit();
        m_pDocument->CloseHandle(h);
      }
      // Removing just this line keeps the rest paired, since the routes after it move down by one
      // in both places.
      ListDelete(ID_LISTA, iLinea);
      ListSetCurSel(ID_LISTA, 0);
      return 1;
    }
    default: return 0;
  }
}

// --- One rail route -------------------------------------------------------------------------

namespace {

// The game view over the route's scenario, and the running mission's rail path finder.
class EntornoRutaJuego final : public EntornoRuta {
 public:
  // Members are initialised in the order of their declaration, and each one here uses the one
  // before: index, then map, then view. Changing the declaration order would read a member not yet
  // set. An index of -1 gives a null map.
  explicit EntornoRutaJuego(const char* szEscenario)
      : m_iEscenario(g_pMundo && szEscenario ? g_pMundo->GetIndiceEscenario(szEscenario) : -1),
        m_pMapa(g_pMundo && m_iEscenario >= 0 ? g_pMundo->GetMapaSectores(m_iEscenario) : nullptr),
        m_Vista(m_pMapa) {}
  // The geometry queries from here to AlturaSector are passed unchanged to the view; only
  // BuscaCamino adds work of its own.
  TPunto2F AVisor(const TVector3& p) const override { return m_Vista.AVisor(p); }
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return m_Vista.PantallaAMundo(s, z); }
  bool Suelo(int32_t i, const TVector3& p, float& h) const override { return m_Vista.Suelo(i, p, h); }
  const CSector* Sector2D(float x, float y) const override { return m_Vista.Sector2D(x, y); }
  const CSector* Sector2DDesde(const TVector2& d, float x, float y, const CSector* s) const override {
    return m_Vista.Sector2DDesde(d, x, y, s);
  }
  float AlturaSector(const CSector* s, float x, float y) const override { return m_Vista.AlturaSector(s, x, y); }
  // Asks the game's path finder for a way between two points on edges, given by edge id and
  // position, and returns the edges travelled.
  bool BuscaCamino(int32_t iAristaA, float tA, bool bSentido, const TVector3& pA, int32_t iAristaB, float tB,
                   const TVector3& pB, std::vector<int32_t>& aristas) const override {
    // Cleared first, so that every failing return leaves an empty list and not the edges of an
    // earlier search.
    aristas.clear();
    // The graph comes from the running world, not from the editor's model, because the path finder
    // works on the game's own edges. The edge ids are what links the two.
    CGrafoRuta* g = g_pMundo && g_pMundo->m_pGrafosRutas ? g_pMundo->m_pGrafosRutas->BuscaGrafo(m_iEscenario) : nullptr;
    TAristaRuta* a = g ? g->BuscaArista(iAristaA) : nullptr;
    TAristaRuta* b = g ? g->BuscaArista(iAristaB) : nullptr;
    // A graph or an edge the running mission lacks (added since it started) fails the pair.
    if (!a || !b || !a->pNodo0 || !a->pNodo1) return false;
    CSector* sa = m_pMapa ? m_pMapa->GetSector2D(pA.x, pA.y) : nullptr;
    CSector* sb = m_pMapa ? m_pMapa->GetSector2D(pB.x, pB.y) : nullptr;
    CaminoRutas camino;
    // A result of 0 means that a path was found; anything else fails the pair.
    if (RailPathFinder::BuscaCamino(a, tA, bSentido ? 1 : 0, pA, sa, b, tB, pB, sb, &camino, 0) != 0) return false;
    aristas = camino.m_Aristas;
    return true;
  }

 private:
  int32_t m_iEscenario;
  CMapaSectores* m_pMapa;
  EntornoVista m_Vista;
};

}  // namespace

RailRouteDialog::RailRouteDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasRailes(), "IDD_RUTARAILES"), pHandle, pDocumento) {}

// The rail graph has to be loaded here, before LoadFromNode lays the saved path over it.
void RailRouteDialog::InitControls() {
  const EditorNode* n = m_pHandle ? m_pHandle->GetNode() : nullptr;
  const char* t = n ? n->GetKeyText("ESCENARIO", m_szEscenario, sizeof m_szEscenario) : nullptr;
  // Without a scenario in the node the buffer is set to an empty string, so that the calls that
  // take it always get a terminated name.
  if (!t) m_szEscenario[0] = 0;
  m_Ruta.CargaGrafo(g_pMissionEditor ? g_pMissionEditor->FindRailSystem(m_szEscenario) : nullptr);
}

void RailRouteDialog::LoadFromNode() {
  NodeToText(ID_NOMBRE, "NOMBRE");
  NodeToText(ID_ESCENARIO, "ESCENARIO");
  const EntornoRutaJuego e(m_szEscenario);
  m_Ruta.CargaRecorrido(m_pHandle ? m_pHandle->GetByKey("NODOS_RECORRIDO") : nullptr, e);
  if (!m_Ruta.Recorrido().empty() && g_pMissionEditor) g_pMissionEditor->GoToPosition(m_szEscenario, m_Ruta.Recorrido().front()->vPos);
  NodeToCheck(ID_SENTIDO, "ES_SENTIDO_INICIAL_DEFECTO");
  // Validation comes last, since it needs both the loaded path and the state of the direction box
  // set on the line before.
  m_Ruta.Valida(IsChecked(ID_SENTIDO), e);
}

// Stores the name, the direction and the whole path. The scenario is shown read-only and is not
// written back.
void RailRouteDialog::SaveToNode() {
  if (!m_pHandle) return;
  TextToNode(ID_NOMBRE, "NOMBRE", true);
  CheckToNode(ID_SENTIDO, "ES_SENTIDO_INICIAL_DEFECTO");
  const auto lista = m_Ruta.GuardaRecorrido();
  m_pHandle->ReplaceNode("NODOS_RECORRIDO", lista.get());
}

// The direction box validates the route again, and the editor's window comes to the top.
int32_t RailRouteDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t /*lDato*/) {
  if (iId != ID_SENTIDO) return 0;
  // The box's new state is passed on, because a path may be valid in one starting direction and
  // not in the other.
  m_Ruta.Valida(IsChecked(ID_SENTIDO), EntornoRutaJuego(m_szEscenario));
  if (g_pMissionEditor) g_pMissionEditor->Muestra(true);
  return 0;
}

int32_t RailRouteDialog::DrawOverlay() {
  // Advances once per call, including the calls RailNodeDialog::DrawOverlay forwards here. It runs
  // from 0 to 20 and then returns to 0, and the flag passed below is true from 0 to 9.
  s_iParpadeo = s_iParpadeo >= 20 ? 0 : s_iParpadeo + 1;
  LienzoDialogo l(*this);
  m_Ruta.Dibuja(EntornoRutaJuego(m_szEscenario), l, IsChecked(ID_SENTIDO), s_iParpadeo < 10);
  return 0;
}

// The direction goes along with presses and keys, which can change the path, but not with plain
// moves.
void RailRouteDialog::OnLeftDown() { m_Ruta.OnLeftDown(CursorDe(*this), EntornoRutaJuego(m_szEscenario), IsChecked(ID_SENTIDO)); }
void RailRouteDialog::OnMouseMove() { m_Ruta.OnMouseMove(CursorDe(*this), EntornoRutaJuego(m_szEscenario)); }
void RailRouteDialog::OnKeyDown(int32_t iTecla) { m_Ruta.OnKeyDown(iTecla, EntornoRutaJuego(m_szEscenario), IsChecked(ID_SENTIDO)); }

void RailRouteDialog::OnRightDown() {
  // m_pHover is null when there is no node to open, and it is dereferenced below.
  if (!m_Ruta.m_pHover) return;
  // The child keeps references to the node and to this dialog, so both must outlive it.
  auto* d = new RailNodeDialog(*m_Ruta.m_pHover, *this);
  d->SetParentDlg(this);
  Open(d, nullptr);
}

// Handle and document are null because the dialog edits the path node directly: each change of a
// control is written to it at once, and no SaveToNode step follows.
RailNodeDialog::RailNodeDialog(CNodoRecorrido& nodo, RailRouteDialog& padre)
    : CEditorDlg((RegistraPlantillasRailes(), "IDD_PROPRAILNODE"), nullptr, nullptr), m_Nodo(nodo), m_Padre(padre) {}

void RailNodeDialog::LoadFromNode() {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", m_Nodo.iEspera);
  SetText(ID_ESPERA, sz);
  // The slider works in whole degrees, so the angle is converted for display only. The node keeps
  // its own value until the slider is moved.
  SetSliderPos(ID_ANGULO, det::to_int32(m_Nodo.fAngulo));
}

int32_t RailNodeDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  if (iId != ID_ESPERA || iCodigo != EN_CHANGE) return 0;
  char sz[32] = {};
  GetText(ID_ESPERA, sz, sizeof sz);
  // An empty box leaves the wait as it was. Clearing a 15 in order to type 20 keeps 15, then gives
  // 2, then 20.
  if (sz[0]) m_Nodo.iEspera = std::atoi(sz);
  return 1;
}

int32_t RailNodeDialog::OnMessage(uint32_t uMensaje, uint64_t /*wParam*/, int64_t lParam) {
  // lParam is compared with the control's id here, so it identifies the slider directly. The node
  // takes the slider's position as its new angle.
  if (uMensaje == WM_HSCROLL && lParam == ID_ANGULO) m_Nodo.fAngulo = float(GetSliderPos(ID_ANGULO));
  return 0;
}

// --- A spline path --------------------------------------------------------------------------

SplinePathDialog::SplinePathDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasRailes(), "IDD_SPLINEPATH"), pHandle, pDocumento) {}

namespace {
// As EntornoDe, but by scenario index. A path without a scenario has a negative index and gets a
// view on a null map.
EntornoVista EntornoIndice(int32_t i) { return EntornoVista(g_pMundo && i >= 0 ? g_pMundo->GetMapaSectores(i) : nullptr); }
}  // namespace

void SplinePathDialog::LoadFromNode() {
  if (!m_pHandle || !m_pHandle->GetNode()) return;
  // The path holds its scenario as an index while the node stores a name, so the caller supplies
  // the translation. Without a world it answers -1.
  m_Camino.Carga(*m_pHandle->GetNode(), [](const char* sz) { return g_pMundo ? g_pMundo->GetIndiceEscenario(sz) : -1; });
  const auto& nodos = m_Camino.Grafo().Nodos();
  // The view moves only when the scenario is known and there is a first node to go to.
  if (m_Camino.Escenario() >= 0 && !nodos.empty() && g_pMissionEditor && g_pMundo)
    g_pMissionEditor->GoToPosition(g_pMundo->GetNombreEscenario(m_Camino.Escenario()), nodos.front()->vPos);
}

// A path that has no scenario yet, or no world to name it, writes nothing, so the node keeps its
// earlier value. The index is turned back into the name that LoadFromNode reads.
void SplinePathDialog::SaveToNode() {
  const char* szEsc = g_pMundo && m_Camino.Escenario() >= 0 ? g_pMundo->GetNombreEscenario(m_Camino.Escenario()) : nullptr;
  if (!m_pHandle || !szEsc) return;
  m_pHandle->ReplaceText("ESCENARIO", szEsc);
  const auto nodos = m_Camino.Grafo().GuardaNodos();
  const auto aristas = m_Camino.GuardaAristas();
  m_pHandle->ReplaceNode("NODOS", nodos.get());
  m_pHandle->ReplaceNode("ARISTAS", aristas.get());
}

int32_t SplinePathDialog::DrawOverlay() {
  LienzoDialogo l(*this);
  // The path's own scenario gives the map, and the one now in view is passed separately, as the
  // two can differ.
  m_Camino.Dibuja(EntornoIndice(m_Camino.Escenario()), l, GetViewScenario());
  return 0;
}

void SplinePathDialog::OnLeftDown() {
  const CursorFachadas c = CursorDe(*this);
  // The first press chooses the scenario, whose map the press is then handled over.
  m_Camino.OnLeftDown(c, EntornoIndice(m_Camino.Escenario() >= 0 ? m_Camino.Escenario() : c.iEscenarioSector));
}
void SplinePathDialog::OnMouseMove() {
  // As in the graph editor, the dialog is brought to the top before the move is handled.
  Muestra(true);
  m_Camino.OnMouseMove(CursorDe(*this), EntornoIndice(m_Camino.Escenario()));
}
void SplinePathDialog::OnKeyDown(int32_t iTecla) { m_Camino.OnKeyDown(iTecla, CursorDe(*this), EntornoIndice(m_Camino.Escenario())); }
