// The facade editor's dialogs: the game view and the world seen through EntornoFachadas, the
// marks drawn through the dialog's drawing operations.
#include "EditorMisiones/DialogosFachadas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Base/SistemaWnd.h"
#include "Desarrollo/PantallaAVisor.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/VistaEditor.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Platform/Events.h"

namespace {

// Lets facades be edited in the game view. The mouse and key handlers pass the cursor to the
// editing object, which works on its own model; the button handlers then give the action it
// returns to one dispatcher, which opens a child dialog or shows a message. Loading fills the
// model from the node's entries, and saving replaces those entries with what the model gives back.
// The two child dialogs have no node: they change a facade or an element of the model by reference
// as the user works, and on cancel write back the values copied at construction.
constexpr int32_t kInfoVentana = 1, kInfoPuerta = 2;

// A null pointer and a unit that is not a CBicho both give null, since dynamic_cast yields null in
// either case.
ZonaSeleccion* ZonaDe(IBicho* b) {
  const CBicho* u = dynamic_cast<CBicho*>(b);
  return u ? u->m_pZonaSeleccion : nullptr;
}

// Both lookups test g_pMundo when they are called, not when the resolver is built. Without a world
// a name gives -1 and an index gives null, as do a null name and a negative index.
ResolutorEscenarios Escenarios() {
  return {[](const char* sz) { return g_pMundo && sz ? g_pMundo->GetIndiceEscenario(sz) : -1; },
          [](int32_t i) -> const char* { return g_pMundo && i >= 0 ? g_pMundo->GetNombreEscenario(i) : nullptr; }};
}

// A template already registered under the name is kept, so repeated registration does nothing and
// callers need not check first.
void Registra(const char* szNombre, TPlantillaDialogo d) {
  if (!BuscaPlantillaDialogo(szNombre)) RegistraPlantillaDialogo(szNombre, std::move(d));
}

}  // namespace

// Each dialog constructor calls this inside a comma expression, so the templates exist before
// CEditorDlg receives the template name.
void RegistraPlantillasFachadas() {
  using T = TControlPlantilla::Tipo;
  Registra("IDD_FACHADAS",
           {"Editor de fachadas", 300, 120,
            {{-1, T::texto, "Para crear y editar fachadas, siga las instrucciones que aparecen en la ventana de juego.", {8, 8, 284, 40}},
             {FacadesDialog::ID_ASOCIACIONES, T::check, "Mostrar asociaciones", {8, 54, 200, 20}},
             {IDOK, T::boton, "OK", {152, 86, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {224, 86, 60, 24}}}});
  Registra("IDD_FLAGS_FACHADA",
           {"Caracter\xEDsticas de la fachada", 280, 150,
            {{FacadeFlagsDialog::ID_CRAMPEABLE, T::check, "Crampeable", {8, 8, 260, 20}},
             {FacadeFlagsDialog::ID_ESCALABLE, T::check, "Escalable", {8, 32, 260, 20}},
             {FacadeFlagsDialog::ID_BASE_INACCESIBLE, T::check, "La base es inaccesible", {8, 56, 260, 20}},
             {FacadeFlagsDialog::ID_CRECE, T::check, "La zona de selecci\xF3n puede crecer", {8, 80, 260, 20}},
             {IDOK, T::boton, "OK", {132, 116, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {204, 116, 60, 24}}}});
  // ID_ELEMENTO is read-only: its text comes from the stored element or from a click on a unit in
  // the game view.
  Registra("IDD_ARISTAFACHADA",
           {"Propiedades Arista Fachada", 300, 190,
            {{-1, T::texto, "Seleccione el tipo de arista", {8, 8, 284, 20}},
             {FacadeEdgeDialog::ID_TIPO, T::combo, "", {8, 30, 200, 24}, EST_ORDENADA},
             {-1, T::texto,
              "Haga click sobre un bicho para asociarlo a la arista. La detecci\xF3n NO se hace con la zona de "
              "selecci\xF3n, sino sobre el bicho.",
              {8, 60, 284, 54}},
             {FacadeEdgeDialog::ID_ELEMENTO, T::edicion, "", {8, 118, 200, 24}, EST_SOLO_LECTURA},
             {IDOK, T::boton, "OK", {152, 156, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {224, 156, 60, 24}}}});
}

// --- The facade editor ------------------------------------------------------------------------

FacadesDialog::FacadesDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasFachadas(), "IDD_FACHADAS"), pHandle, pDocumento) {}

// Without a handle the model is still loaded, from an empty list of entries.
void FacadesDialog::LoadFromNode() {
  std::vector<const EditorNode*> entradas;
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) entradas.push_back(m_pHandle->GetChild(i));
  m_Edicion.Modelo().Carga(entradas, Escenarios());
}

void FacadesDialog::SaveToNode() {
  if (!m_pHandle) return;
  // Deletes from the front until the list is empty. A non-zero result ends the loop, because a
  // deletion that leaves the count unchanged would repeat forever.
  while (m_pHandle->GetCount() > 0)
    if (m_pHandle->DeleteAt(0) != 0) break;
  // Appending follows the deletion so that facades already in the node are not stored twice.
  for (const auto& b : m_Edicion.Modelo().Guarda(Escenarios())) m_pHandle->AppendNode(b.get());
}

// Hands the scenario in view to the editing on each call. As the handlers call this while building
// their arguments, the scenario is set before the editing sees the event.
CursorFachadas FacadesDialog::Cursor() {
  m_Edicion.SetEscenarioVista(GetViewScenario());
  return CursorDe(*this);
}

void FacadesDialog::Atiende(EdicionFachadas::Accion a) {
  switch (a) {
    case EdicionFachadas::Accion::abreFlags:
      // The child keeps a reference to the current facade, so that facade must stay in place in
      // the model while the dialog is open.
      if (EditorFacade* f = m_Edicion.GetActual()) {
        auto* d = new FacadeFlagsDialog(*f, *this);
        d->SetParentDlg(this);
        Open(d, nullptr);
      }
      break;
    case EdicionFachadas::Accion::abreArista:
      // Takes the element under the cursor, not the current facade, and the child holds it by
      // reference under the same rule.
      if (EditorFacadeElement* e = m_Edicion.ElementoHover()) {
        auto* d = new FacadeEdgeDialog(*e, *this);
        d->SetParentDlg(this);
        Open(d, nullptr);
      }
      break;
    case EdicionFachadas::Accion::mensajeUnion:
      ShowMessage("No puede unir fachadas cuyos v\xE9rtices no est\xE9n sobre un sector", "ERROR", MB_OK);
      break;
    case EdicionFachadas::Accion::mensajeBaseIgual:
      ShowMessage("El punto derecho de la base no puede coincidir con el izquierdo", "ERROR", MB_OK);
      break;
    default: break;
  }
}

void FacadesDialog::OnLeftDown() {
  EntornoVista e;
  Atiende(m_Edicion.OnLeftDown(Cursor(), e));
}

void FacadesDialog::OnRightDown() {
  EntornoVista e;
  Atiende(m_Edicion.OnRightDown(Cursor(), e));
}

void FacadesDialog::OnLeftUp() {
  EntornoVista e;
  Atiende(m_Edicion.OnLeftUp(Cursor(), e));
}

void FacadesDialog::OnLeftDouble() {
  // Picking units needs the cursor in screen coordinates, so the raw screen position is passed
  // here and not Cursor().
  if (EditorFacadeRectangle* r = m_Edicion.RectanguloHover())
    ToggleAssociation(*r, m_iCursorScreenX, m_iCursorScreenY);
}

void FacadesDialog::OnMouseMove() {
  EntornoVista e;
  m_Edicion.OnMouseMove(Cursor(), e);
}

// Unlike the button handlers, this passes nothing to Atiende, so a key opens no child dialog by
// this route.
void FacadesDialog::OnKeyDown(int32_t iTecla) {
  EntornoVista e;
  m_Edicion.OnKeyDown(iTecla, Cursor(), e);
}

// The loop does not stop at the first hit: each door or window whose selection zone is under the
// cursor is toggled on its own. With tokens {A} and both A and B under the cursor, A is removed
// and B added, leaving {B}. Without a world or a view camera nothing changes.
void FacadesDialog::ToggleAssociation(EditorFacadeRectangle& r, int32_t x, int32_t y) {
  const GERenderEscena* v = GetCurrentView();
  const GECamara* c = v ? v->GetRegistroVisor().pCamara : nullptr;
  if (!g_pMundo || !c) return;
  const TVectorI2 punto{x, y};
  for (auto* n = g_pMundo->m_lBichosSele.m_Lista.Primero(); n; n = g_pMundo->m_lBichosSele.m_Lista.Siguiente(n)) {
    IBicho* b = n->m_Elemento;
    if (!b || (b->m_eTipoInfoEspecial != kInfoVentana && b->m_eTipoInfoEspecial != kInfoPuerta)) continue;
    ZonaSeleccion* z = ZonaDe(b);
    if (!z || !z->PickPunto(*c, punto)) continue;
    const auto it = std::find(r.tokens.begin(), r.tokens.end(), b->m_szToken);
    if (it != r.tokens.end()) r.tokens.erase(it);
    else r.tokens.emplace_back(b->m_szToken);
  }
}

void FacadesDialog::DibujaEn(LienzoFachadas& l) {
  // Set here as well, because drawing does not go through Cursor(). The associations check box is
  // this dialog's own, even when a child supplies the canvas.
  m_Edicion.SetEscenarioVista(GetViewScenario());
  EntornoVista e;
  m_Edicion.Dibuja(e, l, IsChecked(ID_ASOCIACIONES));
}

int32_t FacadesDialog::DrawOverlay() {
  LienzoDialogo l(*this);
  DibujaEn(l);
  return 0;
}

// --- The facade flags -------------------------------------------------------------------------

FacadeFlagsDialog::FacadeFlagsDialog(EditorFacade& fachada, FacadesDialog& padre)
    : CEditorDlg((RegistraPlantillasFachadas(), "IDD_FLAGS_FACHADA"), nullptr, nullptr),
      m_Fachada(fachada),
      m_Padre(padre),
      m_uFlagsIniciales(fachada.uFlags),
      m_bCreceInicial(fachada.bCrece) {}

void FacadeFlagsDialog::LoadFromNode() {
  Check(ID_CRAMPEABLE, (m_Fachada.uFlags & EditorFacade::CRAMPEABLE) ? 1 : 0);
  Check(ID_ESCALABLE, (m_Fachada.uFlags & EditorFacade::ESCALABLE) ? 1 : 0);
  Check(ID_BASE_INACCESIBLE, (m_Fachada.uFlags & EditorFacade::BASE_INACCESIBLE) ? 1 : 0);
  Check(ID_CRECE, m_Fachada.bCrece ? 1 : 0);
}

// A click changes the facade at once, without waiting for OK. ID_CRECE has its own bool and
// returns early; the other three share uFlags, where just the clicked bit changes: with CRAMPEABLE
// and ESCALABLE set, unchecking ESCALABLE leaves CRAMPEABLE.
int32_t FacadeFlagsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  if (iCodigo != BN_CLICKED) return 0;
  uint32_t uBit = 0;
  switch (iId) {
    case ID_CRAMPEABLE: uBit = EditorFacade::CRAMPEABLE; break;
    case ID_ESCALABLE: uBit = EditorFacade::ESCALABLE; break;
    case ID_BASE_INACCESIBLE: uBit = EditorFacade::BASE_INACCESIBLE; break;
    case ID_CRECE: m_Fachada.bCrece = IsChecked(ID_CRECE); return 1;
    default: return 0;
  }
  if (IsChecked(iId)) m_Fachada.uFlags |= uBit;
  else m_Fachada.uFlags &= ~uBit;
  return 1;
}

// The clicks have already altered the facade, so cancelling must write back both the flag word and
// the separate bool.
bool FacadeFlagsDialog::OnCancel() {
  m_Fachada.uFlags = m_uFlagsIniciales;
  m_Fachada.bCrece = m_bCreceInicial;
  return true;
}

int32_t FacadeFlagsDialog::DrawOverlay() {
  LienzoDialogo l(*this);
  m_Padre.DibujaEn(l);
  return 0;
}

// --- An edge's element ------------------------------------------------------------------------

FacadeEdgeDialog::FacadeEdgeDialog(EditorFacadeElement& elemento, FacadesDialog& padre)
    : CEditorDlg((RegistraPlantillasFachadas(), "IDD_ARISTAFACHADA"), nullptr, nullptr),
      m_Elemento(elemento),
      m_Padre(padre),
      m_TipoInicial(elemento.tipo),
      m_ElementoInicial(elemento.elemento) {}

void FacadeEdgeDialog::InitControls() {
  ComboReset(ID_TIPO);
  for (const char* sz : {"VALLA", "CANALON", "SALIDA"}) ComboAdd(ID_TIPO, sz);
  ComboSetCurSel(ID_TIPO, 0);
}

void FacadeEdgeDialog::LoadFromNode() {
  // Searches by text, so the position of an entry in the combo does not matter. A type that is not
  // found leaves the initial selection.
  const int i = ComboFindExact(ID_TIPO, -1, m_Elemento.tipo.c_str());
  if (i >= 0) ComboSetCurSel(ID_TIPO, i);
  if (!m_Elemento.elemento.empty()) SetText(ID_ELEMENTO, m_Elemento.elemento.c_str());
}

int32_t FacadeEdgeDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  if (iId != ID_TIPO || iCodigo != CBN_SELCHANGE) return 0;
  char sz[EditorFacadeElement::TAM_TIPO] = {};
  const int i = ComboGetCurSel(ID_TIPO);
  // No selection or a failed read keeps the previous type.
  if (i >= 0 && ComboGetText(ID_TIPO, i, sz, sizeof(sz)) >= 0) m_Elemento.tipo = sz;
  return 1;
}

bool FacadeEdgeDialog::Validate() {
  // SALIDA is the one type accepted without a unit token; VALLA with an empty field shows the
  // message and fails.
  if (m_Elemento.tipo == "SALIDA" || HasText(ID_ELEMENTO)) return true;
  ShowMessage("Debe especificar un token de bicho", "Error", MB_OK);
  return false;
}

bool FacadeEdgeDialog::OnCancel() {
  m_Elemento.tipo = m_TipoInicial;
  m_Elemento.elemento = m_ElementoInicial;
  return true;
}

// Cursor and unit positions are both brought to viewer coordinates before they are compared.
// Without a world or a view the result is null.
IBicho* FacadeEdgeDialog::UnitUnderCursor() const {
  const GERenderEscena* v = GetCurrentView();
  if (!g_pMundo || !v) return nullptr;
  TPunto2F cursor;
  PantallaAVisor(v->GetParametrosVista(), cursor, m_vCursorView);
  // GetViewScenario is not const, hence the cast in this const method.
  const int32_t iEscenario = const_cast<FacadeEdgeDialog*>(this)->GetViewScenario();
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n)) {
    IBicho* b = n->m_Elemento;
    if (!b || b->m_iEscenario != iEscenario) continue;
    const TPunto2F p = v->MundoAVisor(b->m_Pos.vPos);
    // The limit is strict: offsets of 18 and 24 give exactly 30 and miss, while 17 and 24 give
    // about 29.4 and hit.
    if (std::hypot(p.x - cursor.x, p.y - cursor.y) < 30.0f) return b;
  }
  return nullptr;
}

int32_t FacadeEdgeDialog::DrawOverlay() {
  LienzoDialogo l(*this);
  m_Padre.DibujaEn(l);
  // Shows the token of the unit a click would take, since OnLeftDown uses the same search.
  if (IBicho* b = UnitUnderCursor()) DrawText(m_vCursorPoint, BLANCO, b->m_szToken);
  return 0;
}

void FacadeEdgeDialog::OnLeftDown() {
  IBicho* b = UnitUnderCursor();
  if (!b) return;
  SetText(ID_ELEMENTO, b->m_szToken);
  // Copies at most TAM_ELEMENTO - 1 characters, leaving room for a terminator in a field of that
  // size. The element changes at once; OnCancel restores it.
  m_Elemento.elemento.assign(b->m_szToken, strnlen(b->m_szToken, EditorFacadeElement::TAM_ELEMENTO - 1));
}
