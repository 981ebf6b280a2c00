// The route dialogs: the world through EntornoRutasMundo, the marks through the dialog's drawing.
#include "EditorMisiones/DialogosRutas.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Base/SistemaWnd.h"
#include "Desarrollo/PantallaAVisor.h"
#include "EditorMisiones/DialogosMarco.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EntornoRutasMundo.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/Mundo/Sector.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"

namespace {

// Links the dialogs to the route model: pointer and key state go in as a CursorRutas, drawing
// comes out through a LienzoRutas, and EdicionRutas decides what each event does. The route list
// works on the RUTAS node and opens a route editor on one of its children; a right click there can
// open a dialog for a waypoint, a segment or a transfer. The waypoint and segment dialogs change
// the editor's waypoints in place, through references, and report their creation and destruction
// to it. Waypoints reach the node only when the route editor saves, whereas adding or deleting a
// route is committed at once.
constexpr const char* kTiposRuta[] = {"PINGPONG", "LOOP", "JUMP", "EXIT", "STOPPED"};
// The chosen text is turned into an action through ModeloRuta::ActionId, so each entry must be
// spelled as that function knows it; a negative result adds no order.
constexpr const char* kOrdenes[] = {"ESPERAR",      "LEVANTARSE", "AGACHARSE", "ENCORVARSE",       "ENCARARSE",
                                    "ARRODILLARSE", "BUCEAR",     "EMERGER",   "ENLAZAR_CON_RUTA", "LANZAR_TRIGGER"};

// Adapter that lets the route model draw without knowing about dialogs. It keeps a reference, so
// it must not outlive the dialog it draws through.
class LienzoRutasDialogo final : public LienzoRutas {
 public:
  explicit LienzoRutasDialogo(CEditorDlg& d) : m_Dlg(d) {}
  void Cuadrado(const TVector3& p, int32_t iTam, uint16_t uColor) override { m_Dlg.DrawSquare(p, iTam, uColor); }
  void Linea(const TVector3& a, const TVector3& b, uint16_t uColor) override { m_Dlg.DrawLine(a, b, uColor); }
  void LineaPunteada(const TVector3& a, const TVector3& b, uint16_t uColor) override { m_Dlg.DrawDottedLine(a, b, uColor); }
  void Estrella(const TVector3& c, int32_t n, float r1, float r2, uint16_t uColor, float fAngulo) override {
    m_Dlg.DrawStar(c, n, r1, r2, uColor, fAngulo);
  }
  void FlechaAngulo(const TVector3& p, float fGrados) override { m_Dlg.DrawAngleArrow(p, fGrados); }
  void Texto(const TVector3& p, uint16_t uColor, const char* sz) override { m_Dlg.DrawText(p, uColor, sz); }
  void TextoVisor(const TPunto2F& p, uint16_t uColor, const char* sz) override { m_Dlg.DrawTextScreen(p, uColor, sz); }
  void LineaVisor(const TPunto2F& a, const TPunto2F& b, uint16_t uColor) override { m_Dlg.DrawLineScreen(a, b, uColor); }
  void Flecha(const TVector3& a, const TVector3& b, uint16_t uColor) override { m_Dlg.DrawArrowMark(a, b, uColor); }
  void CuadradoVisor(const TPunto2F& p, int32_t iTam, uint16_t uColor) override { m_Dlg.DrawSquareScreen(p, iTam, uColor); }
  void CuadradosVisor(std::span<const TPunto2F> p, std::span<const uint16_t> c, int32_t iTam) override {
    m_Dlg.DrawSquaresScreen(p, c, iTam);
  }

 private:
  CEditorDlg& m_Dlg;
};

// Each static text gets an id of its own (3000 on): controls that share an id share one slot.
void RegistraRuta(const char* szNombre, TPlantillaDialogo d) {
  int32_t iEstatico = 3000;
  for (TControlPlantilla& c : d.controles)
    if (c.iId == -1) c.iId = iEstatico++;
  // The first registration of a name stays; later calls build a template and discard it.
  if (!BuscaPlantillaDialogo(szNombre)) RegistraPlantillaDialogo(szNombre, std::move(d));
}

// The buffer starts zeroed, so a control that yields no text gives an empty string.
std::string TextoControlRuta(CDialogoBase& d, int32_t iId) {
  char sz[CEditorDlg::TAM_TEXTO] = {};
  d.GetText(iId, sz, sizeof sz);
  return sz;
}

// Returns an empty string when nothing is selected, which callers treat as no choice. Reading the
// text instead of the index is needed for the combos with EST_ORDENADA, whose positions do not
// follow the order of insertion.
std::string TextoComboRuta(CDialogoBase& d, int32_t iId) {
  const int i = d.ComboGetCurSel(iId);
  char sz[CEditorDlg::TAM_TEXTO] = {};
  if (i >= 0) d.ComboGetText(iId, i, sz, sizeof sz);
  return sz;
}

}  // namespace

// Registers the four templates together, so whichever dialog is built first makes the others
// available too. The combos and lists are empty here and are filled by each dialog.
void RegistraPlantillasRutas() {
  using T = TControlPlantilla::Tipo;
  RegistraRuta("IDD_ROUTE_EDITOR",
           {"Editor de rutas", 320, 230,
            {{-1, T::texto, "Nombre", {8, 8, 80, 20}},
             {RouteEditorDialog::ID_NOMBRE, T::edicion, "", {96, 8, 216, 22}, EST_MAYUSCULAS},
             {-1, T::texto, "Velocidad", {8, 36, 80, 20}},
             {RouteEditorDialog::ID_VEL, T::edicion, "", {96, 36, 80, 22}},
             {-1, T::texto, "Tipo", {8, 64, 80, 20}},
             {RouteEditorDialog::ID_TIPO, T::combo, "", {96, 64, 140, 24}},
             {RouteEditorDialog::ID_REVERSE, T::check, "Reverse", {244, 64, 70, 20}},
             {-1, T::texto,
              "Hacer click con el bot\xF3n izquierdo sobre la ventana de juego para crear las escalas de la patrulla. "
              "Puede editar v\xE9rtices y tramos haciendo click sobre ellos con el boton derecho.",
              {8, 96, 304, 90}},
             {IDOK, T::boton, "OK", {172, 196, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {244, 196, 60, 24}}}});
  // The list has no EST_ORDENADA while the combo does. This matters: a row of the list is used
  // directly as the child index in RUTAS, but a combo entry has to be found by its text.
  RegistraRuta("IDD_ROUTELIST",
               {"Lista de rutas...", 320, 344,
                {{-1, T::texto, "Para crear una ruta nueva, introducir un nombre y pulsar '+'", {8, 8, 304, 36}},
                 {RouteListDialog::ID_NUEVA, T::edicion, "", {8, 46, 240, 22}, EST_MAYUSCULAS},
                 {RouteListDialog::ID_ANADE, T::boton, "+", {256, 46, 26, 22}},
                 {-1, T::texto,
                  "Para editar una ruta existente, hacer doble click en la lista. Para borrar, seleccionar y pulsar '-'",
                  {8, 76, 304, 54}},
                 {RouteListDialog::ID_LISTA, T::lista, "", {8, 132, 240, 100}},
                 {RouteListDialog::ID_QUITA, T::boton, "-", {256, 132, 26, 22}},
                 {-1, T::texto, "Seleccione en el combo cu\xE1l va a ser la ruta por defecto", {8, 240, 304, 36}},
                 {RouteListDialog::ID_DEFECTO, T::combo, "", {8, 278, 240, 24}, EST_ORDENADA},
                 {IDOK, T::boton, "OK", {172, 312, 60, 24}},
                 {IDCANCEL, T::boton, "Cancel", {244, 312, 60, 24}}}});
  RegistraRuta("IDD_VERTEX",
           {"Propiedades de la escala", 320, 360,
            {{-1, T::texto, "Modo de llegar hasta aqu\xED", {8, 8, 304, 20}},
             {VertexDialog::ID_MODO, T::combo, "", {8, 30, 160, 24}},
             {-1, T::texto, "Para a\xF1" "adir \xF3rdenes especiales, seleccione una del combo box y pulse el bot\xF3n '+'",
              {8, 60, 304, 36}},
             {VertexDialog::ID_ORDEN, T::combo, "", {8, 98, 180, 24}, EST_ORDENADA},
             {VertexDialog::ID_ANADE, T::boton, "+", {196, 98, 26, 22}},
             {-1, T::texto, "\xD3rdenes especiales a partir de este punto", {8, 128, 304, 20}},
             {VertexDialog::ID_ORDENES, T::lista, "", {8, 150, 180, 100}},
             {VertexDialog::ID_QUITA, T::boton, "-", {196, 150, 26, 22}},
             {VertexDialog::ID_INFO, T::boton, "?", {196, 176, 26, 22}},
             {VertexDialog::ID_SUBE, T::boton, "Up", {230, 150, 40, 22}},
             {VertexDialog::ID_BAJA, T::boton, "Dwn", {230, 176, 40, 22}},
             {-1, T::texto, "Espera", {8, 258, 80, 20}},
             {VertexDialog::ID_ESPERA, T::edicion, "", {96, 258, 80, 22}, EST_NUMERO},
             {-1, T::texto, "Enlazar con", {8, 284, 80, 20}},
             {VertexDialog::ID_ENLAZA, T::edicion, "", {96, 284, 120, 22}, EST_MAYUSCULAS},
             {-1, T::texto, "Lanzar Trigger", {180, 258, 80, 20}},
             {VertexDialog::ID_TRIGGER, T::edicion, "", {260, 258, 52, 22}, EST_MAYUSCULAS},
             {-1, T::texto, "\xC1ngulo", {8, 310, 60, 20}},
             {VertexDialog::ID_ANGULO, T::barra, "", {70, 310, 150, 22}},
             {IDOK, T::boton, "OK", {228, 300, 40, 24}},
             {IDCANCEL, T::boton, "Cancel", {272, 300, 44, 24}, EST_POR_DEFECTO}}});
  // There is no Cancel button, as the slider writes the speed into the waypoint while it moves.
  RegistraRuta("IDD_SEGMENTPROP",
           {"Propiedades del tramo", 300, 110,
            {{-1, T::texto, "Velocidad que alcanzar\xE1n los patrulleros en este tramo", {8, 8, 284, 20}},
             {SegmentDialog::ID_VELOCIDAD, T::barra, "", {8, 34, 284, 24}},
             {IDOK, T::boton, "Close", {224, 76, 60, 24}, EST_POR_DEFECTO}}});
}

// Hands the caller a dialog made with new.
CEditorDlg* CreaListaRutas(EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  return new RouteListDialog(pHandle, pDocumento);
}

// --- The route editor -------------------------------------------------------------------------

RouteEditorDialog::RouteEditorDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento, bool bMostrarInicio)
    : CEditorDlg((RegistraPlantillasRutas(), "IDD_ROUTE_EDITOR"), pHandle, pDocumento) {
  m_Edicion.SetMostrarInicio(bMostrarInicio);
  // The name can be null, and a std::string must not be built from a null pointer. The model then
  // starts with empty first and last scenarios.
  const char* sz = GetViewScenarioName();
  m_Edicion.Modelo().escenarioPrimero = m_Edicion.Modelo().escenarioUltimo = sz ? sz : "";
  if (g_pMissionEditor) m_Edicion.SetReferencia(g_pMissionEditor->ReferencePosition());
}

// The caller owns the canvas, which refers to the dialog and is valid only as long as that dialog
// is.
std::unique_ptr<LienzoRutas> LienzoDe(CEditorDlg& d) { return std::make_unique<LienzoRutasDialogo>(d); }

// Takes a snapshot of the pointer, buttons, modifier keys and scenario, so the model never queries
// the dialog itself. The keys are read at the moment of the call.
CursorRutas CursorRutasDe(CEditorDlg& d) {
  CursorRutas c;
  c.vMundo = d.GetCursorPoint();
  c.vCamara = d.GetCursorView();
  // With a current view the camera point is converted to viewer coordinates; without one the two
  // points are taken as equal.
  if (const GERenderEscena* v = CEditorDlg::GetCurrentView()) PantallaAVisor(v->GetParametrosVista(), c.vVisor, c.vCamara);
  else c.vVisor = c.vCamara;
  // Tells the model whether there is a sector under the pointer at all, separately from the
  // details in c.sector.
  c.bSector = d.GetSectorUnderCursor() != nullptr;
  c.sector = InfoDeSector(d.GetSectorUnderCursor(), c.vMundo);
  c.bIzquierdo = d.IsLeftButtonDown();
  c.bCtrl = platform::key_held(platform::vk::CONTROL);
  c.bShift = platform::key_held(platform::vk::SHIFT);
  c.iEscenarioVista = d.GetViewScenario();
  const char* sz = d.GetViewScenarioName();
  c.escenarioVista = sz ? sz : "";
  return c;
}

// Same snapshot, but with the scenario being drawn in place of the one in view, since the drawing
// code uses it to decide what belongs in the picture.
CursorRutas CursorDibujo(CEditorDlg& d) {
  CursorRutas c = CursorRutasDe(d);
  c.iEscenarioVista = d.GetDrawnScenario();
  const char* sz = EntornoRutasMundo(d).NombreEscenario(c.iEscenarioVista);
  c.escenarioVista = sz ? sz : "";
  return c;
}

// Takes the target dialog as a parameter so that the waypoint and segment dialogs can show the
// whole route through their own drawing functions. Without the mission editor nothing is drawn.
void RouteEditorDialog::DibujaEn(CEditorDlg& d) {
  if (!g_pMissionEditor) return;
  LienzoRutasDialogo l(d);
  EntornoRutasMundo e(d);
  m_Edicion.Dibuja(CursorDibujo(d), e, l);
}

void RouteEditorDialog::Run() {
  CEditorDlg::Run();
  EntornoRutasMundo e(*this);
  // The model is polled after the base class has run and is told whether a child dialog is open.
  m_Edicion.Poll(CursorRutasDe(*this), e, m_pHijo != nullptr);
}

// LoadFromNode selects the type by comparing texts, so the combo has to be filled before the node
// is loaded.
void RouteEditorDialog::InitControls() {
  ComboReset(ID_TIPO);
  for (const char* sz : kTiposRuta) ComboAdd(ID_TIPO, sz);
}

void RouteEditorDialog::LoadFromNode() {
  NodeToText(ID_NOMBRE, "NOMBRE");
  NodeToText(ID_VEL, "VEL");
  // KeyText leaves the value in m_szTextBuffer, which the loop compares against. The entries are
  // therefore read into a separate local buffer, so as not to overwrite it. An unknown type
  // matches nothing and leaves the selection alone.
  if (KeyText("TIPO")) {
    for (int i = 0; i < ComboGetCount(ID_TIPO); ++i) {
      char sz[32] = {};
      ComboGetText(ID_TIPO, i, sz, sizeof sz);
      if (std::strcmp(sz, m_szTextBuffer) == 0) ComboSetCurSel(ID_TIPO, i);
    }
  }
  EntornoRutasMundo e(*this);
  m_Edicion.Modelo().Carga(m_pHandle ? m_pHandle->GetByKey("ESCALAS") : nullptr, e);
}

void RouteEditorDialog::SaveToNode() {
  if (!m_pHandle) return;
  // The old waypoints are removed first, and the list built from the model is put in their place
  // at the end.
  m_pHandle->DeleteKey("ESCALAS");
  std::string nombre = TextoControlRuta(*this, ID_NOMBRE);
  // Works in place on the string's own characters, so the length stays the same: "RUTA NORTE"
  // becomes "RUTA_NORTE".
  ReplaceBlanks(nombre.data(), '_');
  m_pHandle->ReplaceText("NOMBRE", nombre.c_str());
  m_pHandle->ReplaceText("VEL", TextoControlRuta(*this, ID_VEL).c_str());
  // With no type selected the key is left as it was, so a value the combo does not offer survives
  // a save.
  if (ComboGetCurSel(ID_TIPO) >= 0) m_pHandle->ReplaceText("TIPO", TextoComboRuta(*this, ID_TIPO).c_str());
  EntornoRutasMundo e(*this);
  // The unique_ptr keeps ownership; ReplaceNode below gets only a raw pointer, so the list must
  // stay alive until that call is over.
  const std::unique_ptr<EditorListNode> escalas = m_Edicion.Modelo().Guarda(e);
  m_pHandle->ReplaceNode("ESCALAS", escalas.get());
}

// A route needs at least one waypoint. RouteListDialog removes routes without ESCALAS when it
// loads, except the one named DEFAULT.
bool RouteEditorDialog::Validate() {
  if (!m_Edicion.Modelo().Escalas().empty()) return true;
  ShowMessage("\xA1\xA1\xA1La ruta no tiene escalas!!!", "Error", MB_OK);
  return false;
}

// Neither button closes the editor while a child dialog is open, because the child may hold a
// reference to a waypoint in this dialog's model.
bool RouteEditorDialog::OnOK() { return m_pHijo ? false : CEditorDlg::OnOK(); }
bool RouteEditorDialog::OnCancel() { return m_pHijo ? false : CEditorDlg::OnCancel(); }

int32_t RouteEditorDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t /*lDato*/) {
  if (iId == ID_REVERSE) {
    EntornoRutasMundo e(*this);
    // The direction changes as soon as the box is clicked. It belongs to the editing session and
    // is not written by SaveToNode.
    m_Edicion.SetAtras(IsChecked(ID_REVERSE), e);
  }
  return 0;
}

int32_t RouteEditorDialog::DrawOverlay() {
  DibujaEn(*this);
  return 0;
}

void RouteEditorDialog::OnLeftDown() {
  if (!g_pMissionEditor) return;
  EntornoRutasMundo e(*this);
  m_Edicion.OnLeftDown(CursorRutasDe(*this), e);
}

void RouteEditorDialog::OnLeftUp() {
  EntornoRutasMundo e(*this);
  m_Edicion.OnLeftUp(e);
}

void RouteEditorDialog::OnLeftDouble() {
  EntornoRutasMundo e(*this);
  m_Edicion.OnLeftDouble(e);
}

void RouteEditorDialog::OnMouseMove() {
  Muestra(true);
  EntornoRutasMundo e(*this);
  m_Edicion.OnMouseMove(CursorRutasDe(*this), e);
}

void RouteEditorDialog::OnKeyDown(int32_t iTecla) {
  EntornoRutasMundo e(*this);
  m_Edicion.OnKeyDown(iTecla, e);
}

void RouteEditorDialog::OnRightDown() {
  // Only one child at a time: a second right click is ignored until the first dialog has gone.
  if (m_pHijo) return;
  EditorWaypoint* w = nullptr;
  CEditorDlg* d = nullptr;
  // The model chooses the dialog and sets w to the waypoint concerned. Each action either creates
  // a dialog or returns, so d is not null after the switch; a new action must do the same.
  switch (m_Edicion.OnRightDown(w)) {
    case EdicionRutas::Accion::abreTransfer: d = new DoorTransferDialog(*w, this); break;
    case EdicionRutas::Accion::abreVertice: d = new VertexDialog(*w, *this); break;
    case EdicionRutas::Accion::abreTramo: d = new SegmentDialog(*w, *this); break;
    case EdicionRutas::Accion::ninguna: return;
  }
  d->SetParentDlg(this);
  Open(d, nullptr);
}

// --- The route list ---------------------------------------------------------------------------

RouteListDialog::RouteListDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasRutas(), "IDD_ROUTELIST"), pHandle, pDocumento) {}

// Looked up afresh on each call instead of being cached. Null means there is no handle or no RUTAS
// key, and callers have to test for it.
EditorNode* RouteListDialog::Rutas() const { return m_pHandle ? m_pHandle->GetByKey("RUTAS") : nullptr; }

void RouteListDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  ComboReset(ID_DEFECTO);
  EditorNode* pRutas = Rutas();
  char sz[TAM_TEXTO];
  // The step is at the end of the body because a deletion moves the next route into the same
  // index: if child 0 is removed, the former child 1 is examined as 0. Where the handle cannot be
  // opened the route is listed like the others, so the loop still advances.
  for (int32_t i = 0; pRutas && i < pRutas->GetCount();) {
    const EditorNode* r = pRutas->GetChild(i);
    const char* szNombre = r ? r->GetKeyText("NOMBRE", sz, sizeof sz) : nullptr;
    // A route left without waypoints goes, unless it is the default one.
    if (r && !r->HasKey("ESCALAS") && !(szNombre && std::strcmp(szNombre, "DEFAULT") == 0) && m_pDocument) {
      if (EditorListHandle* h = m_pDocument->OpenListHandle(pRutas, true)) {
        h->DeleteAt(i);
        m_pDocument->CloseHandle(h);
        continue;
      }
    }
    // A child without a name is added as an empty row, not skipped, so that row numbers keep
    // matching child indices.
    ListAdd(ID_LISTA, szNombre ? szNombre : "");
    ComboAdd(ID_DEFECTO, szNombre ? szNombre : "");
    ++i;
  }
  ListSetCurSel(ID_LISTA, 0);
  // Selects the first entry as a starting point; the stored default is applied afterwards and
  // would be lost if the two were swapped.
  ComboSetCurSel(ID_DEFECTO, 0);
  NodeToCombo(ID_DEFECTO, "RUTA_POR_DEFECTO");
}

// With no selection the key is removed, so no old route name remains as the default.
void RouteListDialog::SaveToNode() {
  if (ComboGetCurSel(ID_DEFECTO) < 0) DeleteKey("RUTA_POR_DEFECTO");
  else ComboToNode(ID_DEFECTO, "RUTA_POR_DEFECTO");
}

// The default route must be in the list and have waypoints. Its text is looked up in the list
// because the combo's own index follows a different order; the row found is then the child index
// in RUTAS.
bool RouteListDialog::Validate() {
  const std::string defecto = TextoComboRuta(*this, ID_DEFECTO);
  const int i = defecto.empty() ? -1 : ListFindExact(ID_LISTA, -1, defecto.c_str());
  const EditorNode* pRutas = Rutas();
  const EditorNode* r = i >= 0 && pRutas ? pRutas->GetChild(i) : nullptr;
  if (r && r->HasKey("ESCALAS")) return true;
  ShowMessage("La ruta por defecto no tiene escalas, o simplemente, no hay rutas", "Error", MB_OK);
  return false;
}

int32_t RouteListDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  switch (iId) {
    case ID_ANADE: AddRoute(); return 1;
    case ID_QUITA: DeleteRoute(); return 1;
    case ID_LISTA:
      // Other notifications from the list are reported as handled but do nothing.
      if (iCodigo == LBN_DBLCLK) EditRoute();
      return 1;
    default: return 0;
  }
}

void RouteListDialog::AddRoute() {
  std::string nombre = TextoControlRuta(*this, ID_NUEVA);
  ReplaceBlanks(nombre.data(), '_');
  // An empty field creates the route named DEFAULT, the one that LoadFromNode keeps even without
  // waypoints.
  if (nombre.empty()) nombre = "DEFAULT";
  EditorNode* pRutas = Rutas();
  // A name already found in the list is refused without a message, and the text stays in the field
  // to be corrected.
  if (!pRutas || !m_pDocument || ListFind(ID_LISTA, -1, nombre.c_str()) >= 0) return;
  // The new block gets a type, a speed and a name but no ESCALAS. If the editor opened below is
  // cancelled, the route stays without waypoints, and the next LoadFromNode of the list removes it
  // unless it is DEFAULT.
  EditorBlockNode bloque;
  bloque.Append("TIPO", std::make_unique<EditorValueNode>("PINGPONG"));
  bloque.Append("VEL", std::make_unique<EditorValueNode>("2.5"));
  bloque.Append("NOMBRE", std::make_unique<EditorValueNode>(nombre));
  EditorListHandle* h = m_pDocument->OpenListHandle(pRutas, false);
  if (!h) return;
  h->AppendNode(&bloque);
  h->Commit();
  m_pDocument->CloseHandle(h);
  // The row is added at the end, as the node was, so both have the same index. Selecting it is
  // necessary because EditRoute opens the selected row.
  ListSetCurSel(ID_LISTA, ListAdd(ID_LISTA, nombre.c_str()));
  SetText(ID_NUEVA, "");
  EditRoute();
}

void RouteListDialog::DeleteRoute() {
  const int i = ListGetCurSel(ID_LISTA);
  EditorNode* pRutas = Rutas();
  if (i < 0 || !pRutas || !m_pDocument) return;
  char sz[TAM_TEXTO] = {};
  // The name is read before the row disappears, as it is needed further down to find the combo
  // entry.
  ListGetText(ID_LISTA, i, sz, sizeof sz);
  ListDelete(ID_LISTA, i);
  ListSetCurSel(ID_LISTA, 0);
  if (EditorListHandle* h = m_pDocument->OpenListHandle(pRutas, false)) {
    // Uses the row index taken before the list changed, which is the route's index among the
    // children.
    h->DeleteAt(i);
    h->Commit();
    m_pDocument->CloseHandle(h);
  }
  // The combo has its own order, so the entry is found by name. Stopping at the first match
  // removes a single entry even if two routes share the name, and avoids going on with indices
  // that have shifted.
  for (int k = 0; k < ComboGetCount(ID_DEFECTO); ++k) {
    char c[TAM_TEXTO] = {};
    ComboGetText(ID_DEFECTO, k, c, sizeof c);
    if (std::strcmp(c, sz) != 0) continue;
    ComboDelete(ID_DEFECTO, k);
    break;
  }
  ComboSetCurSel(ID_DEFECTO, 0);
}

void RouteListDialog::EditRoute() {
  const int i = ListGetCurSel(ID_LISTA);
  EditorNode* pRutas = Rutas();
  EditorNode* r = i >= 0 && pRutas ? pRutas->GetChild(i) : nullptr;
  if (!r || !m_pDocument) return;
  EditorBlockHandle* h = m_pDocument->OpenBlockHandle(r);
  if (!h) return;
  // The last argument is true only for the first route in the list, which makes the editor show
  // the start.
  auto* d = new RouteEditorDialog(h, m_pDocument, i == 0);
  d->SetParentDlg(this);
  Open(d, nullptr);
}

// --- A waypoint's properties ------------------------------------------------------------------

VertexDialog::VertexDialog(EditorWaypoint& w, RouteEditorDialog& padre)
    : CEditorDlg((RegistraPlantillasRutas(), "IDD_VERTEX"), nullptr, nullptr), m_Escala(w), m_Padre(padre) {
  // This dialog has no node handle or document; its data is the waypoint referred to by m_Escala.
  // Registering with the parent tells it that such a reference exists.
  padre.ChildMade(this);
}

// Pairs with ChildMade in the constructor, so the parent does not keep a pointer to a destroyed
// dialog.
VertexDialog::~VertexDialog() { m_Padre.ChildGone(this); }

void VertexDialog::InitControls() {
  ComboReset(ID_MODO);
  for (int32_t i = 0; i < 4; ++i) ComboAdd(ID_MODO, ModeloRuta::GaitName(i));
  // GaitName can return null for a mode it does not know; an empty text is then searched for
  // instead.
  ComboSetCurSel(ID_MODO, ComboFindExact(ID_MODO, -1, ModeloRuta::GaitName(m_Escala.iModo) ? ModeloRuta::GaitName(m_Escala.iModo) : ""));
  ComboReset(ID_ORDEN);
  for (const char* sz : kOrdenes) ComboAdd(ID_ORDEN, sz);
  ComboSetCurSel(ID_ORDEN, 0);
  // The value controls start disabled, and RefreshOrderControls enables the one that suits the
  // selected order.
  for (int32_t id : {ID_ANGULO, ID_ESPERA, ID_ENLAZA, ID_TRIGGER}) EnableControl(id, false);
  SetSliderRange(ID_ANGULO, 0, 359);
}

// Rebuilds the list so that row i is ordenes[i], which Seleccionada and OnCommand rely on. It must
// be called after every change to the vector.
void VertexDialog::Rellena(int32_t iSeleccion) {
  ListReset(ID_ORDENES);
  for (const EditorWaypointOrder& o : m_Escala.ordenes) {
    const char* sz = ModeloRuta::ActionName(o.iAccion);
    std::string t = sz ? sz : "";
    // An order kept as a raw node has no usable action number, so its row shows the text of the
    // node's first child.
    if (o.pCrudo && o.pCrudo->GetChild(0)) {
      const char* c = o.pCrudo->GetChild(0)->GetText(nullptr, 0);
      t = c ? c : "";
    }
    ListAdd(ID_ORDENES, t.c_str());
  }
  ListSetCurSel(ID_ORDENES, iSeleccion);
  RefreshOrderControls();
}

void VertexDialog::LoadFromNode() { Rellena(0); }

// Gives the order that may be edited, or null if the waypoint is gone, nothing is selected or the
// order is a raw node. The pointer goes into the vector, so it is valid only until ordenes grows,
// shrinks or is reordered.
EditorWaypointOrder* VertexDialog::Seleccionada() {
  const int i = ListGetCurSel(ID_ORDENES);
  if (!Vivo() || i < 0 || size_t(i) >= m_Escala.ordenes.size()) return nullptr;
  EditorWaypointOrder* o = &m_Escala.ordenes[size_t(i)];
  return o->pCrudo ? nullptr : o;
}

void VertexDialog::RefreshOrderControls() {
  EditorWaypointOrder* o = Seleccionada();
  if (!o) return;
  // Everything is cleared and disabled first, so that values of the previously selected order do
  // not linger; the switch then fills only the control this action uses.
  SetSliderPos(ID_ANGULO, 0);
  for (int32_t id : {ID_ESPERA, ID_ENLAZA, ID_TRIGGER}) SetText(id, "");
  for (int32_t id : {ID_ANGULO, ID_ESPERA, ID_ENLAZA, ID_TRIGGER}) EnableControl(id, false);
  char sz[32];
  switch (o->iAccion) {
    case ModeloRuta::ESPERAR:
      EnableControl(ID_ESPERA, true);
      std::snprintf(sz, sizeof sz, "%d", o->iTiempo);
      SetText(ID_ESPERA, sz);
      break;
    case ModeloRuta::ENCARARSE:
      EnableControl(ID_ANGULO, true);
      // Converting a float outside the int range is undefined, hence the limits. A NaN fails both
      // comparisons and also gives 0, while 90.7 becomes 90.
      SetSliderPos(ID_ANGULO, o->fAngulo > -2147483648.0f && o->fAngulo < 2147483647.0f ? static_cast<int32_t>(o->fAngulo) : 0);
      break;
    case ModeloRuta::ENLAZAR_CON_RUTA:
      EnableControl(ID_ENLAZA, true);
      SetText(ID_ENLAZA, o->ruta.c_str());
      break;
    case ModeloRuta::LANZAR_TRIGGER:
      EnableControl(ID_TRIGGER, true);
      SetText(ID_TRIGGER, o->trigger.c_str());
      break;
    default: break;
  }
}

// True means that OnCommand should append the order. False means either that it is refused or that
// the work is already done here, as with a dive in the middle of a route.
bool VertexDialog::CheckNewOrder(int32_t iAccion) {
  EdicionRutas& r = m_Padre.Edicion();
  EntornoRutasMundo e(*this);
  const int32_t iEsc = e.IndiceEscenario(m_Escala.escenario.c_str());
  InfoSectorRuta s;
  const bool bSector = e.Sector(iEsc, m_Escala.vPos, s);
  if (iAccion == ModeloRuta::BUCEAR) {
    if (r.GetAtras()) {
      ShowMessage("No se puede insertar una orden 'BUCEAR' cuando se edita hacia atr\xE1s", "Atenci\xF3n", MB_OK);
      return false;
    }
    // These refusals are silent: the waypoint is already submarine, it already has a dive order,
    // or there is no water at its position.
    if (m_Escala.bSubmarino || ModeloRuta::HasOrder(m_Escala, ModeloRuta::BUCEAR) || !bSector || !s.bAgua) return false;
    int32_t iAbajo = -1;
    if (!r.GetDiveScenario(m_Escala, e, iAbajo)) {
      ShowMessage("No hay un escenario submarino debajo", "Atenci\xF3n", MB_OK);
      return false;
    }
    InfoSectorRuta abajo;
    // Without a map for the scenario below, or without walkable ground at that point, the order is
    // accepted but no underwater stretch is started.
    if (!e.TieneMapa(iAbajo) || !(e.Sector(iAbajo, m_Escala.vPos, abajo) && abajo.bTransitable)) return true;
    // At the end of the route the waypoint is marked and editing switches to water mode from its
    // position. Elsewhere the route continues after it, so InsertDive has to fit the dive in.
    if (r.IsRouteEnd(&m_Escala)) {
      m_Escala.bBucea = true;
      r.SetWaterMode(true, iEsc, m_Escala.vPos, e);
      return true;
    }
    r.InsertDive(m_Escala, e);
    Rellena(static_cast<int32_t>(m_Escala.ordenes.size()) - 1);
    return false;  // InsertDive gave the waypoint its one order
  }
  if (iAccion == ModeloRuta::EMERGER) {
    if (r.GetAtras()) {
      ShowMessage("No se puede insertar una orden 'EMERGER' cuando se edita hacia atr\xE1s", "Atenci\xF3n", MB_OK);
      return false;
    }
    // Surfacing is accepted only at the end of the route, from a submarine waypoint on a submarine
    // sector, and once per waypoint.
    if (!m_Escala.bSubmarino || ModeloRuta::HasOrder(m_Escala, ModeloRuta::EMERGER) || !bSector || !s.bSubmarino ||
        !r.IsRouteEnd(&m_Escala))
      return false;
    m_Escala.bEmerge = true;
    r.SetWaterMode(false, iEsc, m_Escala.vPos, e);
  }
  return true;
}

int32_t VertexDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  // Nothing may touch m_Escala once its waypoint is gone, so commands are swallowed here.
  if (!Vivo()) return 1;
  EditorWaypointOrder* o = Seleccionada();
  const int i = ListGetCurSel(ID_ORDENES);
  switch (iId) {
    case ID_ORDENES:
      if (iCodigo == LBN_SELCHANGE) RefreshOrderControls();
      return 1;
    case ID_ESPERA:
    case ID_ENLAZA:
    case ID_TRIGGER: {
      const std::string t = TextoControlRuta(*this, iId);
      // An empty field leaves the stored value alone, so the clearing done in RefreshOrderControls
      // cannot wipe an order's data. For the wait, "12" gives 12 and text that does not start with
      // a number gives 0.
      if (!o || t.empty()) return 1;
      if (iId == ID_ESPERA) o->iTiempo = std::atoi(t.c_str());
      else (iId == ID_ENLAZA ? o->ruta : o->trigger) = t;
      return 1;
    }
    case ID_ANADE: {
      const int32_t iAccion = ModeloRuta::ActionId(TextoComboRuta(*this, ID_ORDEN).c_str());
      if (iAccion < 0 || !CheckNewOrder(iAccion)) return 1;
      EditorWaypointOrder n;
      n.iAccion = iAccion;
      m_Escala.ordenes.push_back(n);
      // Selects the order just added: with two orders before, the size is now 3 and row 2 is
      // chosen.
      Rellena(static_cast<int32_t>(m_Escala.ordenes.size()) - 1);
      return 1;
    }
    case ID_QUITA: {
      // Works from the row and not from o, so raw orders can be deleted as well. They get action
      // -1 and skip the confirmation.
      if (i < 0 || size_t(i) >= m_Escala.ordenes.size()) return 1;
      const int32_t iAccion = m_Escala.ordenes[size_t(i)].pCrudo ? -1 : m_Escala.ordenes[size_t(i)].iAccion;
      if (iAccion == ModeloRuta::BUCEAR || iAccion == ModeloRuta::EMERGER) {
        EntornoRutasMundo e(*this);
        if (!e.Confirma("Borrar\xE1 la ruta submarina asociada... \xBF" "Est\xE1 seguro?")) return 1;
        // The associated underwater route is requested for deletion before the order is erased;
        // the flag says whether the order was the dive or the surfacing. Answering no leaves both
        // untouched.
        m_Padre.Edicion().PideBorrado(&m_Escala, iAccion == ModeloRuta::BUCEAR);
      }
      m_Escala.ordenes.erase(m_Escala.ordenes.begin() + i);
      Rellena(0);
      return 1;
    }
    case ID_SUBE:
    case ID_BAJA: {
      const int j = iId == ID_SUBE ? i - 1 : i + 1;
      // i is tested on its own because, with nothing selected, moving down gives i = -1 and j = 0,
      // and j alone would pass.
      if (i < 0 || j < 0 || size_t(j) >= m_Escala.ordenes.size()) return 1;
      std::swap(m_Escala.ordenes[size_t(i)], m_Escala.ordenes[size_t(j)]);
      // The selection follows the moved order, so repeated presses keep moving the same one.
      Rellena(j);
      return 1;
    }
    default: return 0;
  }
}

int32_t VertexDialog::OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  // For this message lParam carries the control's id. Scrolls from other controls and other
  // messages go to the base class.
  if (uMensaje != WM_HSCROLL || lParam != ID_ANGULO) return CEditorDlg::OnMessage(uMensaje, wParam, lParam);
  if (EditorWaypointOrder* o = Seleccionada()) o->fAngulo = static_cast<float>(GetSliderPos(ID_ANGULO));
  return 1;
}

// Only the gait waits for this call. Changes to the orders were written into the waypoint as they
// were made, so cancelling does not bring the old ones back.
void VertexDialog::SaveToNode() {
  if (!Vivo()) return;
  const int32_t iModo = ModeloRuta::GaitId(TextoComboRuta(*this, ID_MODO).c_str());
  if (iModo >= 0) m_Escala.iModo = iModo;
}

int32_t VertexDialog::DrawOverlay() {
  m_Padre.DibujaEn(*this);
  // Drawn after the route so that the waypoint being edited stands out. The route can still be
  // drawn when that waypoint is gone, but its position can no longer be read.
  if (Vivo()) DrawSquare(m_Escala.vPos, 10, EdicionRutas::VERDE_CLARO);
  return 0;
}

// --- A segment's speed ------------------------------------------------------------------------

SegmentDialog::SegmentDialog(EditorWaypoint& w, RouteEditorDialog& padre)
    : CEditorDlg((RegistraPlantillasRutas(), "IDD_SEGMENTPROP"), nullptr, nullptr), m_Escala(w), m_Padre(padre) {
  // As with the waypoint dialog, the parent must know that a child refers to one of its waypoints.
  padre.ChildMade(this);
}

SegmentDialog::~SegmentDialog() { m_Padre.ChildGone(this); }

void SegmentDialog::LoadFromNode() {
  // The slider counts tenths, so 0 to 100 stands for speeds from 0.0 to 10.0. The range is set
  // before the position, which is interpreted within it.
  SetSliderRange(ID_VELOCIDAD, 0, 100);
  const float f = m_Escala.fVelocidad * 10.0f;
  // Zero, negative, NaN and values of 1000 or more go to 0, which also keeps the cast to an
  // integer defined.
  SetSliderPos(ID_VELOCIDAD, f > 0 && f < 1000.0f ? static_cast<int32_t>(f) : 0);
  // The speed is read back from the slider, so the waypoint matches what is shown even if the user
  // moves nothing: 2.57 gives 25.7, the slider takes 25, and the speed becomes 2.5.
  m_Escala.fVelocidad = static_cast<float>(GetSliderPos(ID_VELOCIDAD)) * 0.1f;
}

int32_t SegmentDialog::OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  if (uMensaje != WM_HSCROLL || lParam != ID_VELOCIDAD) return CEditorDlg::OnMessage(uMensaje, wParam, lParam);
  const uint32_t uCodigo = static_cast<uint32_t>(wParam & 0xFFFF);
  // The low 16 bits hold the scroll code, and only codes 2 to 5 store the position. The message
  // counts as handled in either case.
  if (uCodigo >= 2 && uCodigo <= 5) m_Escala.fVelocidad = static_cast<float>(GetSliderPos(ID_VELOCIDAD)) * 0.1f;
  return 1;
}

int32_t SegmentDialog::DrawOverlay() {
  // The route is drawn by the parent through this dialog, so it stays visible while the speed is
  // adjusted.
  m_Padre.DibujaEn(*this);
  return 0;
}
