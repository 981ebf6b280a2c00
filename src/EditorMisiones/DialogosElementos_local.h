#pragma once
// What the element dialogs share: opening a child dialog on a node of the edited block, the
// sub-blocks made empty on first use, position texts, and the layout of their templates.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Base/SistemaWnd.h"
#include "Base/Vectores.h"

class CEditorDlg;
class EditorNode;
class EditorNodeHandle;

namespace dialogos_elementos {

// The template's dialog (by its name, whichever dialog answers it) on a block or list handle of
// the node, opened with the opener as parent; null when nothing opened.
CEditorDlg* AbreBloque(CEditorDlg& padre, EditorNode* pNodo, const char* szPlantilla, const char* szSufijo = nullptr);
CEditorDlg* AbreLista(CEditorDlg& padre, EditorNode* pNodo, const char* szPlantilla);
// The key's value in the handle's copy, an empty block (or list) stored under it first when it has
// none; null when the handle cannot give it.
EditorNode* Subbloque(EditorNodeHandle* pHandle, const char* szClave, bool bLista = false);
// The first three words of a position text, missing ones as "0" (empty text: empty result).
std::string TresPalabras(const char* szTexto);
// The text as three numbers ("%g %g %g"), missing ones 0.
void LeeTres(const char* szTexto, float afVector[3]);
// A control's point read that way, and its text (cut to the size).
TVector3 Punto(CEditorDlg& d, int32_t iControl);
std::string Texto(CEditorDlg& d, int32_t iControl, int32_t iTam = 60);
inline TVector3 Mas(const TVector3& a, const TVector3& n, float k) { return {a.x + n.x * k, a.y + n.y * k, a.z + n.z * k}; }
inline TVector3 Alto(const TVector3& a, float h) { return {a.x, a.y, a.z + h}; }

// --- Templates: pixel rectangles, a label column and a control column ---
using Tipo = TControlPlantilla::Tipo;
inline TControlPlantilla Control(int32_t id, Tipo t, const char* szTexto, int32_t x, int32_t y, int32_t w, int32_t h,
                                 uint32_t uEstilo = 0) {
  return TControlPlantilla(id, t, szTexto ? szTexto : "", TRectControl{x, y, w, h}, uEstilo);
}
inline TControlPlantilla Etiqueta(const char* szTexto, int32_t x, int32_t y, int32_t w, int32_t h = 18) {
  static int32_t s_iSiguiente = -100;  // statics take ids of their own below every control's
  return Control(--s_iSiguiente, Tipo::texto, szTexto, x, y, w, h);
}
// OK and Cancel at the bottom right of a dialog of that size; the template registered once.
void Registra(const char* szPlantilla, const char* szTitulo, int32_t iAncho, int32_t iAlto,
              std::vector<TControlPlantilla> controles);

}  // namespace dialogos_elementos
