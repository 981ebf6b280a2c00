// The rail-system list and the rail node-graph editor over the game view.
#include "EditorMisiones/DialogosRailes.h"

#include <cstring>
#include <memory>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/VistaEditor.h"
#include "Juego/Mundo/Mundo.h"

namespace {

void RegistraPlantillaRailes(const char* szNombre, TPlantillaDialogo d) {
  if (!BuscaPlantillaDialogo(szNombre)) RegistraPlantillaDialogo(szNombre, std::move(d));
}

std::unique_ptr<EditorNode> PalabraRail(const char* sz) { return std::make_unique<EditorValueNode>(sz); }

}  // namespace

void RegistraPlantillasRailes() {
  using T = TControlPlantilla::Tipo;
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
  RegistraPlantillaRailes("IDD_NODOS",
           {"Edici\xF3n de nodos de un escenario", 320, 250,
            {{RailGraphDialog::ID_ESCENARIO, T::edicion, "", {8, 8, 200, 22}, EST_SOLO_LECTURA | EST_MAYUSCULAS},
             {-1, T::texto,
              "Click: crea un nodo (sobre una arista, lo inserta en ella). CTRL + click: une el nodo seleccionado con el "
              "pulsado. Arrastre nodos y controles de curva; SUPR borra. Bot\xF3n derecho sobre una arista: cambia su "
              "sentido; sobre un nodo: elige su arista de referencia.",
              {8, 36, 304, 110}},
             {-1, T::grupo, "Ver...", {8, 150, 200, 60}},
             {RailGraphDialog::ID_CONTROLES, T::check, "Controles de curva", {16, 164, 180, 20}},
             {RailGraphDialog::ID_IDS, T::check, "IDs de aristas y nodos", {16, 186, 180, 20}},
             {IDOK, T::boton, "OK", {172, 218, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {244, 218, 60, 24}}}});
}

// --- The rail-system list -------------------------------------------------------------------

RailSystemDialog::RailSystemDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasRailes(), "IDD_RAILSYSTEM"), pHandle, pDocumento) {}

void RailSystemDialog::InitControls() { FillScenarioCombo(ID_ESCENARIOS); }

void RailSystemDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  char sz[TAM_TEXTO];
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* e = m_pHandle->GetChild(i);
    const char* t = e ? e->GetKeyText("ESCENARIO", sz, sizeof sz) : nullptr;
    // A graph without its scenario still takes its line, so that lines and entries stay paired.
    ListAdd(ID_LISTA, t ? t : "<Sin_Escenario>");
  }
  ListSetCurSel(ID_LISTA, 0);
  RemoveListItemsFromCombo(ID_ESCENARIOS, ID_LISTA);
}

void RailSystemDialog::AbreGrafo(int32_t i) {
  EditorNode* e = m_pHandle && i >= 0 ? m_pHandle->GetChild(i) : nullptr;
  EditorNodeHandle* h = e && m_pDocument ? m_pDocument->OpenBlockHandle(e) : nullptr;
  if (!h) return;
  auto* d = new RailGraphDialog(h, m_pDocument);
  d->SetParentDlg(this);
  Open(d, nullptr);
}

int32_t RailSystemDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  switch (iId) {
    case ID_ESCENARIOS:
      if (iCodigo == CBN_SELCHANGE && g_pMissionEditor) {
        const int i = ComboGetCurSel(ID_ESCENARIOS);
        if (i >= 0 && ComboGetText(ID_ESCENARIOS, i, m_szTextBuffer, TAM_TEXTO) >= 0)
          g_pMissionEditor->GoToPositionText(m_szTextBuffer, "0 0 0");
      }
      return 1;
    case ID_MAS: {
      const int i = ComboGetCurSel(ID_ESCENARIOS);
      if (i < 0 || !m_pHandle || ComboGetText(ID_ESCENARIOS, i, m_szTextBuffer, TAM_TEXTO) < 0) return 1;
      EditorBlockNode b;
      b.Append("ESCENARIO", PalabraRail(m_szTextBuffer));
      b.Append("NODOS", std::make_unique<EditorListNode>());
      b.Append("ARISTAS", std::make_unique<EditorListNode>());
      m_pHandle->AppendNode(&b);
      MoveComboItemToList(ID_ESCENARIOS, ID_LISTA);
      AbreGrafo(m_pHandle->GetCount() - 1);
      return 1;
    }
    case ID_LISTA:
      if (iCodigo == LBN_DBLCLK) AbreGrafo(ListGetCurSel(ID_LISTA));
      return 1;
    case ID_EDITA: AbreGrafo(ListGetCurSel(ID_LISTA)); return 1;
    case ID_MENOS: {
      const int i = ListGetCurSel(ID_LISTA);
      if (i < 0 || !m_pHandle) return 1;
      m_pHandle->DeleteAt(i);
      MoveListItemToCombo(ID_LISTA, ID_ESCENARIOS);
      return 1;
    }
    default: return 0;
  }
}

// --- The node-graph editor ------------------------------------------------------------------

RailGraphDialog::RailGraphDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasRailes(), "IDD_NODOS"), pHandle, pDocumento) {
  Check(ID_CONTROLES, 1);
}

int32_t RailGraphDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t /*lDato*/) {
  if (iId == ID_CONTROLES) m_bControles = IsChecked(ID_CONTROLES);
  else if (iId == ID_IDS) m_bIds = IsChecked(ID_IDS);
  return 0;
}

void RailGraphDialog::LoadFromNode() {
  NodeToText(ID_ESCENARIO, "ESCENARIO");
  GetText(ID_ESCENARIO, m_szEscenario, sizeof m_szEscenario);
  if (!m_pHandle || !m_pHandle->GetNode()) return;
  m_Railes.Carga(*m_pHandle->GetNode());
  const auto& nodos = m_Railes.Grafo().Nodos();
  if (!nodos.empty() && g_pMissionEditor) g_pMissionEditor->GoToPosition(m_szEscenario, nodos.front()->vPos);
}

void RailGraphDialog::SaveToNode() {
  if (!m_pHandle) return;
  const auto nodos = m_Railes.GuardaNodos();
  const auto aristas = m_Railes.GuardaAristas();
  m_pHandle->ReplaceNode("NODOS", nodos.get());
  m_pHandle->ReplaceNode("ARISTAS", aristas.get());
}

namespace {
EntornoVista EntornoDe(const char* szEscenario) {
  return EntornoVista(g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEscenario) : nullptr);
}
}  // namespace

int32_t RailGraphDialog::DrawOverlay() {
  LienzoDialogo l(*this);
  m_Railes.Dibuja(EntornoDe(m_szEscenario), l, m_bControles, m_bIds);
  return 0;
}

void RailGraphDialog::OnLeftDown() { m_Railes.Grafo().OnLeftDown(CursorDe(*this), EntornoDe(m_szEscenario)); }
void RailGraphDialog::OnRightDown() { m_Railes.OnRightDown(CursorDe(*this), EntornoDe(m_szEscenario)); }
void RailGraphDialog::OnLeftUp() { m_Railes.Grafo().OnLeftUp(); }
void RailGraphDialog::OnMouseMove() { m_Railes.Grafo().OnMouseMove(CursorDe(*this), EntornoDe(m_szEscenario)); }
void RailGraphDialog::OnKeyDown(int32_t iTecla) { m_Railes.OnKeyDown(iTecla, CursorDe(*this), EntornoDe(m_szEscenario)); }
