/*
 * Fills each picker's list in its constructor, then answers a click by copying the chosen line
 * into a buffer and calling the owner. For the three pickers that answer through OnCommand, the
 * buffer is a local of the handler, so the owner must use or copy the text before its OnCommand
 * returns. A null owner is tolerated: the choice is then dropped.
 */
#include "EditorMisiones/ListDialogs.h"

#include <cstdio>
#include <cstring>

#include "Base/GestorFicheros.h"
#include "Base/Texto.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/MissionEditor.h"
#include "Platform/Events.h"
#include "Platform/System.h"

namespace {
// The squad-member types, in the order offered.
constexpr const char* kOrdenAliados[] = {"COMANDO", "FRANCOTIRADOR", "LANCHERO", "ESPIA",
                                         "CONDUCTOR", "ARTIFICIERO", "TAMSIRA", "RATERO"};
}  // namespace

// --- SelectAllyDlg ----------------------------------------------------------------------------

SelectAllyDlg::SelectAllyDlg(CEditorDlg* pDueno) : m_pDueno(pDueno) {
  Crea("IDD_SELECTALLY", nullptr, true);
  if (g_pMissionEditor)
    for (const char* sz : kOrdenAliados)
      if (!g_pMissionEditor->ElementTokens().Contains(sz)) ComboAdd(ID_COMBO, sz);
  ComboSetCurSel(ID_COMBO, 0);
  // Termina runs inside the constructor here, so the caller can receive an object whose dialog has
  // already ended.
  if (ComboGetCount(ID_COMBO) <= 0) {
    platform::message_box("Atenci\xF3n", "La misi\xF3n actual tiene todos los aliados posibles");
    Termina(IDCANCEL);
  }
}

int SelectAllyDlg::AlComando(int32_t, uint64_t wParam, int64_t) {
  // The low 16 bits of wParam carry the control's id.
  if ((wParam & 0xFFFF) != ID_OK) return 0;
  Termina(IDOK);
  // The combo is read after Termina, so Termina must leave the controls readable until this
  // handler returns.
  const int i = ComboGetCurSel(ID_COMBO);
  if (i < 0 || !m_pDueno) return 1;
  char sz[140];
  ComboGetText(ID_COMBO, i, sz, sizeof(sz));
  m_pDueno->OnCommand(0, CEditorDlg::CMD_ALIADO_ELEGIDO, reinterpret_cast<intptr_t>(sz));
  return 1;
}

// --- ListaBichosDlg ---------------------------------------------------------------------------

ListaBichosDlg::ListaBichosDlg(CEditorDlg* pDueno) : CEditorDlg("IDD_LISTABICHOS", nullptr, nullptr), m_pDueno(pDueno) {
  EditorNode* pRaiz = g_pMissionEditor ? g_pMissionEditor->GetRoot() : nullptr;
  EditorNode* pMundo = pRaiz ? pRaiz->GetByKey("MUNDO") : nullptr;
  EditorNode* pBichos = pMundo ? pMundo->GetByKey("BICHOS") : nullptr;
  // With no editor, no MUNDO or no BICHOS block the list simply stays empty, and Envia then finds
  // no selection.
  if (pBichos) FillElementList(ID_LISTA, pBichos, true);
  ListSetCurSel(ID_LISTA, 0);
}

bool ListaBichosDlg::Envia() {
  const int i = ListGetCurSel(ID_LISTA);
  if (i < 0) return false;
  char sz[100];
  ListGetText(ID_LISTA, i, sz, sizeof(sz));
  // The index sent as the code counts nested lines too. The text goes without its indentation: a
  // line of two blanks and X arrives as X.
  if (m_pDueno) m_pDueno->OnCommand(i, CMD_BICHO_ELEGIDO, reinterpret_cast<intptr_t>(SkipBlanks(sz)));
  return true;
}

int32_t ListaBichosDlg::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (iId != ID_LISTA || iCodigo != LBN_DBLCLK) return 0;
  Envia();
  Termina(IDOK);
  return 1;
}

// Envia's result is ignored: closing with nothing selected sends nothing.
void ListaBichosDlg::OnClosing() { Envia(); }

// --- ListaMacrosDlg ---------------------------------------------------------------------------

ListaMacrosDlg::ListaMacrosDlg(CEditorDlg* pDueno) : CEditorDlg("IDD_LISTAMACROS", nullptr, nullptr), m_pDueno(pDueno) {
  FillMacroList(ID_LISTA);
}

int32_t ListaMacrosDlg::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (iId != ID_OK && !(iId == ID_LISTA && iCodigo == LBN_DBLCLK)) return 0;
  const int i = ListGetCurSel(ID_LISTA);
  // With no line selected the command counts as handled and the picker stays open.
  if (i < 0) return 1;
  char sz[60];
  ListGetText(ID_LISTA, i, sz, sizeof(sz));
  Termina(IDOK);
  if (m_pDueno) m_pDueno->OnCommand(i, CMD_MACRO_ELEGIDA, reinterpret_cast<intptr_t>(sz));
  return 1;
}

// Losing the activation to itself ends the picker (as its owner takes the focus back).
int32_t ListaMacrosDlg::OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  if (uMensaje != platform::wm::ACTIVATE) return 0;
  // The low word of wParam tells whether the window is being deactivated, and lParam is the handle
  // of the other window involved.
  if (m_pDueno && (wParam & 0xFFFF) == platform::wm::WA_INACTIVE && static_cast<uintptr_t>(lParam) == GetHandle())
    Termina(IDCANCEL);
  return 1;
}

// --- LoadMissionDlg ---------------------------------------------------------------------------

LoadMissionDlg::LoadMissionDlg(MissionEditor* pDueno) : CEditorDlg("IDD_LOADNEWMISSION", nullptr, nullptr), m_pDueno(pDueno) {
  FillFileNames("DATA\\MISIONES\\", "*.*", ID_CARPETAS, false, true, FILE_ATTRIBUTE_DIRECTORY);
  // The listing's own two entries, the folder and its parent.
  for (int k = 0; k < 2; ++k) {
    char sz[8] = {};
    ListGetText(ID_CARPETAS, 0, sz, sizeof(sz));
    if (std::strcmp(sz, ".") == 0 || std::strcmp(sz, "..") == 0) ListDelete(ID_CARPETAS, 0);
  }
  // Nothing stays selected, and the mission list stays unfilled, unless the owner's current folder
  // is found below.
  ListSetCurSel(ID_CARPETAS, -1);
  const char* szCarpeta = pDueno ? pDueno->GetMissionDirectory() : "";
  const int i = ListFindExact(ID_CARPETAS, -1, szCarpeta);
  if (i >= 0) {
    ListSetCurSel(ID_CARPETAS, i);
    char sz[256];
    ListGetText(ID_CARPETAS, i, sz, sizeof(sz));
    FillMissions(sz);
  }
  const int m = ListFindExact(ID_MISIONES, -1, pDueno ? pDueno->GetMissionName() : "");
  ListSetCurSel(ID_MISIONES, m);
}

// Lists the folder's missions and remembers the folder in the same step, so that m_szCarpeta
// matches the mission list when a double click passes both to LoadMissionFile. A folder M1 gives
// the path DATA\MISIONES\M1\.
void LoadMissionDlg::FillMissions(const char* szCarpeta) {
  char szRuta[300];
  std::snprintf(szRuta, sizeof(szRuta), "%s%s\\", "DATA\\MISIONES\\", szCarpeta);
  FillFileNames(szRuta, "*.mis", ID_MISIONES, false, false, 0);
  CopiaCortada(m_szCarpeta, sizeof(m_szCarpeta), szCarpeta);
}

int32_t LoadMissionDlg::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (iId == ID_CARPETAS && iCodigo == LBN_SELCHANGE) {
    const int i = ListGetCurSel(ID_CARPETAS);
    if (i < 0) return 1;
    char sz[256];
    ListGetText(ID_CARPETAS, i, sz, sizeof(sz));
    FillMissions(sz);
    return 1;
  }
  if (iId == ID_MISIONES && iCodigo == LBN_DBLCLK) {
    const int i = ListGetCurSel(ID_MISIONES);
    if (i < 0) return 1;
    ListGetText(ID_MISIONES, i, m_szTextBuffer, TAM_TEXTO);
    if (m_pDueno) m_pDueno->LoadMissionFile(m_szTextBuffer, m_szCarpeta);
    Termina(IDOK);
    return 1;
  }
  return 0;
}
