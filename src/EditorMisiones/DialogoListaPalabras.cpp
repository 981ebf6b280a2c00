// The word list dialog and its template.
#include "EditorMisiones/DialogoListaPalabras.h"

#include <utility>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"

// Edits a list of words using the list box as the working copy: loading fills it from the node's
// elements, the + and - buttons change only its rows, and saving replaces the node's elements with
// them. The node therefore stays as it was until SaveToNode runs.
WordListDialog::WordListDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento, bool bUnico)
    : CEditorDlg("IDD_LISTAELEMS", pHandle, pDocumento), m_bUnico(bUnico) {}

void WordListDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  char sz[TAM_TEXTO];
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* p = m_pHandle->GetChild(i);
    const char* t = p ? p->GetText(sz, sizeof(sz)) : nullptr;
    // An element without text still gets a row, so row numbers match element numbers; a null
    // handle gives an empty list.
    ListAdd(ID_LISTA, t ? t : "");
  }
  ListSetCurSel(ID_LISTA, 0);
}

int32_t WordListDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_MAS: {
      // Not the dialog's text buffer: the lookup below fills that one.
      char sz[TAM_TEXTO] = {};
      GetText(ID_NUEVO, sz, TAM_TEXTO);
      // A refused word stays in the edit box, since that is cleared only after a row is added.
      if (!sz[0] || (m_bUnico && ListContains(sz, ID_LISTA))) break;
      ListAdd(ID_LISTA, sz);
      SetText(ID_NUEVO, "");
      break;
    }
    case ID_MENOS: {
      const int32_t i = ListGetCurSel(ID_LISTA);
      if (i < 0) break;
      ListDelete(ID_LISTA, i);
      // Selects the first row again, so repeated presses go on deleting from the top.
      ListSetCurSel(ID_LISTA, 0);
      break;
    }
    default: return 0;
  }
  return 1;
}

void WordListDialog::SaveToNode() {
  if (!m_pHandle) return;
  // Each deletion moves the rest down, so deleting index 0 as many times as there were elements
  // empties the list.
  for (int32_t n = m_pHandle->GetCount(); n > 0; --n) m_pHandle->DeleteAt(0);
  for (int32_t i = 0; i < ListGetCount(ID_LISTA); ++i) {
    ListGetText(ID_LISTA, i, m_szTextBuffer, TAM_TEXTO);
    m_pHandle->AppendText(m_szTextBuffer);
  }
}

void RegistraPlantillaListaPalabras() {
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = "Lista de elementos";
  p.iAncho = 260;
  p.iAlto = 260;
  p.controles = {{WordListDialog::ID_NUEVO, T::edicion, "", {8, 8, 200, 22}},
                 {WordListDialog::ID_MAS, T::boton, "+", {214, 8, 36, 22}},
                 {WordListDialog::ID_LISTA, T::lista, "", {8, 36, 200, 180}},
                 {WordListDialog::ID_MENOS, T::boton, "-", {214, 36, 36, 22}},
                 {IDOK, T::boton, "OK", {118, 226, 60, 24}, EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", {190, 226, 60, 24}}};
  // The name must match the one the constructor passes to CEditorDlg.
  RegistraPlantillaDialogo("IDD_LISTAELEMS", std::move(p));
}
