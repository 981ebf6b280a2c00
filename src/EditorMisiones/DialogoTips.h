#pragma once
// The text-id picker ("IDD_TIPS"): the ids of the global text table beside their texts, row for
// row; OK or a double click hands the chosen id to its owner's OnCommand as CMD_TIP_ELEGIDO (the
// id text as the data) and ends. It edits no node.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"

class TipsDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_IDS = 1160, ID_TEXTOS = 1161, ID_OK = 1144 };
  static constexpr int32_t CMD_TIP_ELEGIDO = 301;
  // The row whose id begins with the current id (case ignored) is selected; none when no row
  // does; row 0 with an empty current id.
  TipsDialog(CEditorDlg* pDueno, const char* szActual);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;

 private:
  CEditorDlg* m_pDueno;
};

void RegistraPlantillaTips();
