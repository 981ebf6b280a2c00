// The text-id picker and its template.
#include "EditorMisiones/DialogoTips.h"

#include <utility>

#include "Base/SistemaWnd.h"

// Two list boxes are filled from the text table and kept on the same row, so the id can be read
// from the id list whichever one the user clicked. A selection change moves the other list. OK or
// a double click sends the id to the owner and then ends the dialog; with no row selected it stays
// open.
TipsDialog::TipsDialog(CEditorDlg* pDueno, const char* szActual) : CEditorDlg("IDD_TIPS", nullptr, nullptr), m_pDueno(pDueno) {
  ListReset(ID_IDS);
  ListReset(ID_TEXTOS);
  FillTextIdLists(ID_IDS, ID_TEXTOS);
  const bool bActual = szActual && szActual[0];
  const int32_t i = bActual ? ListFind(ID_IDS, -1, szActual) : 0;
  ListSetCurSel(ID_IDS, i);
  ListSetCurSel(ID_TEXTOS, i);
}

int32_t TipsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (iId != ID_OK && iId != ID_IDS && iId != ID_TEXTOS) return 0;
  if ((iId == ID_IDS || iId == ID_TEXTOS) && iCodigo == LBN_SELCHANGE) {
    const int32_t i = ListGetCurSel(iId);
    ListSetCurSel(iId == ID_IDS ? ID_TEXTOS : ID_IDS, i);
    return 1;
  }
  // OK passes whatever its code is; from the lists only a double click gets further.
  if (iId != ID_OK && iCodigo != LBN_DBLCLK) return 1;
  const int32_t i = ListGetCurSel(ID_IDS);
  if (i < 0) return 1;
  char sz[16] = {};
  ListGetText(ID_IDS, i, sz, sizeof(sz));
  // The data is a pointer to this local buffer, so the owner has to copy the text before it
  // returns.
  if (m_pDueno) m_pDueno->OnCommand(0, CMD_TIP_ELEGIDO, reinterpret_cast<intptr_t>(sz));
  Termina(IDOK);
  return 1;
}

void RegistraPlantillaTips() {
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = "Tips";
  p.iAncho = 420;
  p.iAlto = 300;
  p.controles = {{TipsDialog::ID_IDS, T::lista, "", {8, 8, 60, 250}},
                 {TipsDialog::ID_TEXTOS, T::lista, "", {72, 8, 340, 250}},
                 {TipsDialog::ID_OK, T::boton, "OK", {280, 266, 60, 24}, EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", {352, 266, 60, 24}}};
  RegistraPlantillaDialogo("IDD_TIPS", std::move(p));
}
