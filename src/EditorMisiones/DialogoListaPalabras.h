#pragma once
// A list of words ("IDD_LISTAELEMS", such as the mission logic's flags): words typed and added,
// rows deleted; OK writes the rows back in order as the list's elements.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"

class WordListDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_NUEVO = 1129, ID_MAS = 1128, ID_LISTA = 1126, ID_MENOS = 1127 };
  // With bUnico a word already listed (exactly) is not added again.
  WordListDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento, bool bUnico);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;

 private:
  bool m_bUnico;
};

void RegistraPlantillaListaPalabras();
