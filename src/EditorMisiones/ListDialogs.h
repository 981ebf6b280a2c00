#pragma once
// The editor's four pickers: each lets the user choose one name and hands it back to the dialog
// that opened it (its owner), which stays visible meanwhile. They edit no node: their Cancel just
// closes. The squad-member, element and macro pickers answer through their owner's OnCommand with
// CMD_ALIADO_ELEGIDO, CMD_BICHO_ELEGIDO or CMD_MACRO_ELEGIDA, the line's index as the code and the
// chosen text as the data; the mission picker loads the chosen mission into the editor window.
#include <cstdint>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorDlg.h"

class MissionEditor;

// A squad-member type not yet among the mission's element tokens ("IDD_SELECTALLY"): shown at once,
// centred, and on no stack; with every type already used it says so and ends.
class SelectAllyDlg : public CDialogoBase {
 public:
  enum : int32_t { ID_OK = 1061, ID_COMBO = 1053 };
  explicit SelectAllyDlg(CEditorDlg* pDueno);
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;

 private:
  CEditorDlg* m_pDueno;
};

// An element of the mission ("IDD_LISTABICHOS"), top-level ones sorted, nested ones indented below
// their container: a double click, or Ok, sends the line without its indentation.
class ListaBichosDlg : public CEditorDlg {
 public:
  enum : int32_t { ID_LISTA = 1052 };
  explicit ListaBichosDlg(CEditorDlg* pDueno);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void OnClosing() override;

 private:
  // The selected line to the owner; false with none selected.
  bool Envia();
  CEditorDlg* m_pDueno;
};

// A macro file, named without its extension ("IDD_LISTAMACROS").
class ListaMacrosDlg : public CEditorDlg {
 public:
  enum : int32_t { ID_OK = 1061, ID_LISTA = 1057 };
  explicit ListaMacrosDlg(CEditorDlg* pDueno);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;

 private:
  CEditorDlg* m_pDueno;
};

// A mission file of a folder of "DATA\MISIONES" ("IDD_LOADNEWMISSION"): only a double click on a
// mission loads it.
class LoadMissionDlg : public CEditorDlg {
 public:
  enum : int32_t { ID_CARPETAS = 1048, ID_MISIONES = 1049 };
  explicit LoadMissionDlg(MissionEditor* pDueno);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  const char* GetFolder() const { return m_szCarpeta; }

 private:
  // The missions of the folder into their list, the folder remembered.
  void FillMissions(const char* szCarpeta);
  MissionEditor* m_pDueno;
  char m_szCarpeta[256] = {};
};
