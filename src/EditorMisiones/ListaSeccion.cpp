// The list dialog of a section of blocks and its template.
#include "EditorMisiones/ListaSeccion.h"

#include <memory>
#include <utility>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"

// m_Tipo is a reference, so the description passed in must outlive the dialog; a temporary would
// leave it dangling.
SectionListDialog::SectionListDialog(const TTipo& tipo, EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg(tipo.szPlantilla, pHandle, pDocumento), m_Tipo(tipo) {}

void SectionListDialog::LoadFromNode() {
  ListReset(m_Tipo.iLista);
  char sz[TAM_TEXTO];
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* b = m_pHandle->GetChild(i);
    const char* t = b ? b->GetKeyText(m_Tipo.szClaveNombre, sz, sizeof(sz)) : nullptr;
    ListAdd(m_Tipo.iLista, t ? t : "");
  }
  ListSetCurSel(m_Tipo.iLista, 0);
}

// Opens the entry at a line's index, which is also its child index. A negative index, or a missing
// node, document, handle or dialog, ends it quietly.
void SectionListDialog::OpenEntry(int32_t iIndice) {
  EditorNode* pNodo = m_pHandle && iIndice >= 0 ? m_pHandle->GetChild(iIndice) : nullptr;
  if (!pNodo || !m_pDocument) return;
  EditorBlockHandle* h = m_pDocument->OpenBlockHandle(pNodo);
  if (!h) return;
  CEditorDlg* d = m_Tipo.fnCreaEntrada(h, m_pDocument);
  if (!d) return;
  d->SetParentDlg(this);
  Open(d, nullptr);
}

int32_t SectionListDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  const TListaHijos lista{m_Tipo.iLista, m_Tipo.iMenos, m_Tipo.iEdita};
  // The shared helper takes the delete and open commands, calling OpenEntry back with the index;
  // only "+" is left for the code below.
  if (ListOfChildrenCommand(iCodigo, iId, lista, [this](int32_t i) { OpenEntry(i); })) return 1;
  if (iId != m_Tipo.iMas) return 0;
  if (!m_pHandle) return 1;
  EditorBlockNode b;
  b.Append(m_Tipo.szClaveNombre, std::make_unique<EditorValueNode>(m_Tipo.szNombreNuevo));
  // The block is a local that dies on return, so the handle must not keep its address.
  m_pHandle->AppendNode(&b);
  // The lines are refilled first so that the new entry has its own. With three entries before, the
  // new one is opened at index 3.
  LoadFromNode();
  OpenEntry(m_pHandle->GetCount() - 1);
  return 1;
}

void RegistraPlantillaListaSeccion(const SectionListDialog::TTipo& tipo, const char* szTitulo, const char* szAyuda) {
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = szTitulo;
  p.iAncho = 270;
  p.iAlto = 330;
  // The buttons, the help text and Cancel all end at x = 264 (225 + 39, 6 + 258, 202 + 62), which
  // leaves a margin of 6 in the width of 270.
  p.controles = {{tipo.iLista, T::lista, "", {6, 6, 210, 228}},
                 {tipo.iMas, T::boton, "+", {225, 6, 39, 22}},
                 {tipo.iEdita, T::boton, "?", {225, 34, 39, 22}},
                 {tipo.iMenos, T::boton, "-", {225, 62, 39, 22}},
                 {-1, T::texto, szAyuda, {6, 240, 258, 52}},
                 {IDOK, T::boton, "OK", {132, 298, 62, 24}, EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", {202, 298, 62, 24}}};
  RegistraPlantillaDialogo(tipo.szPlantilla, std::move(p));
}
