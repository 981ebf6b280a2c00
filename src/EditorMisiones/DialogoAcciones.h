#pragma once
// A unit's list of actions ("IDD_ACCIONES"): each action a ( class [ parameters ] ) list; "+"
// adds the chosen class once with empty parameters, "-" deletes the selected action. Every change
// goes into the list's copy at once; OK commits it.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"

class ActionsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_CLASES = 1075, ID_MAS = 1092, ID_LISTA = 1085, ID_MENOS = 1093, ID_VER = 1094 };
  ActionsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  void LoadFromNode() override;
  int32_t GetRememberedRow() const { return m_iFila; }

 private:
  int32_t m_iFila = -1;  // the row last selected by the user
};

void RegistraPlantillaAcciones();
