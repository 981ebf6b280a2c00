// The actions dialog and its template.
#include "EditorMisiones/DialogoAcciones.h"

#include <memory>
#include <utility>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"

// Hands the template name and the handle to CEditorDlg; the handle may be null, so LoadFromNode
// and both list commands test it before they use it.
ActionsDialog::ActionsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_ACCIONES", pHandle, pDocumento) {}

void ActionsDialog::InitControls() { FillActionCombo(ID_CLASES); }

// Rebuilds the list from the handle, so that row i stands for child i. An action without a
// readable class still gets an empty row: skipping it would shift the later rows, and ID_MENOS
// deletes by row number.
void ActionsDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  char sz[TAM_TEXTO];
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* a = m_pHandle->GetChild(i);
    // An action keeps its class name as child 0 and its parameter block as child 1.
    const EditorNode* c = a ? a->GetChild(0) : nullptr;
    const char* t = c ? c->GetText(sz, sizeof(sz)) : nullptr;
    ListAdd(ID_LISTA, t ? t : "");
  }
  ListSetCurSel(ID_LISTA, 0);
}

int32_t ActionsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_MAS: {
      const int32_t i = ComboGetCurSel(ID_CLASES);
      char sz[TAM_TEXTO] = {};
      // A negative index means that no class is chosen. The break still leads to the return of 1,
      // as the command belongs to this dialog even when it changes nothing.
      if (i < 0 || !m_pHandle) break;
      ComboGetText(ID_CLASES, i, sz, sizeof(sz));
      if (ListFind(ID_LISTA, -1, sz) >= 0) break;  // each class once
      EditorListNode accion;
      accion.Append(std::make_unique<EditorValueNode>(sz));
      accion.Append(std::make_unique<EditorBlockNode>());
      m_pHandle->AppendNode(&accion);
      LoadFromNode();
      break;
    }
    case ID_MENOS: {
      // Deletes the selected action, as the dialog's help says.
      const int32_t i = ListGetCurSel(ID_LISTA);
      if (i < 0 || !m_pHandle) break;
      m_pHandle->DeleteAt(i);
      // The rows after the deleted one move up, so the remembered number could name another
      // action.
      m_iFila = -1;
      LoadFromNode();
      break;
    }
    case ID_LISTA:
      if (iCodigo == LBN_SELCHANGE) m_iFila = ListGetCurSel(ID_LISTA);
      // Neither action class has a parameter dialog: a double click, as "?", changes nothing.
      break;
    case ID_VER: break;
    default: return 0;
  }
  return 1;
}

void RegistraPlantillaAcciones() {
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = "_";
  p.iAncho = 300;
  p.iAlto = 280;
  // The rectangles are x, y, width and height: the combo ends at 8 + 240 = 248, before the buttons
  // at 254. The help text has id -1, which OnCommand does not handle.
  p.controles = {{ActionsDialog::ID_CLASES, T::combo, "", {8, 8, 240, 22}},
                 {ActionsDialog::ID_MAS, T::boton, "+", {254, 8, 36, 22}},
                 {ActionsDialog::ID_LISTA, T::lista, "", {8, 36, 240, 160}},
                 {ActionsDialog::ID_MENOS, T::boton, "-", {254, 36, 36, 22}},
                 {ActionsDialog::ID_VER, T::boton, "?", {254, 64, 36, 22}},
                 {-1, T::texto, "Editar una acci\xF3n haciendo doble click en la lista; o seleccionando una y pulsando '?'. "
                                "Borrar con '-'",
                  {8, 202, 282, 36}},
                 {IDOK, T::boton, "OK", {158, 246, 60, 24}, EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", {230, 246, 60, 24}}};
  RegistraPlantillaDialogo("IDD_ACCIONES", std::move(p));
}
