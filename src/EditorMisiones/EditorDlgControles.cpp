// CEditorDlg's transfers between a control and a key of the edited node, and its plain control
// operations. A key is a block key, or a macro parameter when the handle is a macro handle: read
// at level 0, written as a single value. The block-only transfers do nothing on a macro instance.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Base/Texto.h"
#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorNodos_local.h"
#include "EditorMisiones/EditorPalabras_local.h"

namespace {

// Moves values between dialog controls and the keys of the node behind m_pHandle, in both
// directions. Reads go through KeyValue or KeyText, which pick parameter or block access by
// IsMacro, or directly to the block in the block-only transfers. The simple writers end in
// StoreText, where an empty text removes the key; positions, pairs and lists are built as a
// temporary EditorListNode and handed to the handle. Nearly all of it shares m_szTextBuffer as
// scratch space, so a text left there lasts only until the next call that fills it.
constexpr int32_t kNivelLectura = 0, kNivelEscritura = -1;

int32_t Trunca(float f) { return editor_nodos::TruncaEntero(f); }

// A list of values holding the words.
std::unique_ptr<EditorListNode> ListaDePalabras(const std::vector<std::string>& palabras) {
  // Each word becomes its own value node and the order of the vector is kept, so {"10", "20", "5"}
  // gives a list of three children. An empty vector gives an empty list, not null.
  auto p = std::make_unique<EditorListNode>();
  for (const std::string& w : palabras) p->Append(std::make_unique<EditorValueNode>(w));
  return p;
}

}  // namespace

// --- Reading and writing keys -----------------------------------------------------------------

EditorNode* CEditorDlg::KeyValue(const char* szClave) {
  // A null result covers three cases alike: no handle, no key name, or whatever null the lookup
  // itself returns. Callers test the node, not the handle.
  if (!m_pHandle || !szClave) return nullptr;
  return m_pHandle->IsMacro() ? m_pHandle->GetParam(szClave, kNivelLectura) : m_pHandle->GetByKey(szClave);
}

// The text is delivered in m_szTextBuffer, and the returned pointer serves callers as a found or
// not found flag. The buffer is emptied first so that an early return does not leave the text of
// an earlier transfer in it.
const char* CEditorDlg::KeyText(const char* szClave) {
  m_szTextBuffer[0] = '\0';
  if (!m_pHandle || !szClave) return nullptr;
  if (m_pHandle->IsMacro()) return m_pHandle->GetParamText(szClave, m_szTextBuffer, TAM_TEXTO, kNivelLectura);
  EditorNode* pNodo = m_pHandle->GetNode();
  return pNodo ? pNodo->GetKeyText(szClave, m_szTextBuffer, TAM_TEXTO) : nullptr;
}

void CEditorDlg::DeleteKey(const char* szClave) {
  if (!m_pHandle) return;
  if (m_pHandle->IsMacro()) m_pHandle->DeleteParam(szClave);
  else m_pHandle->DeleteKey(szClave);
}

void CEditorDlg::StoreText(const char* szClave, const char* szTexto) {
  if (!m_pHandle) return;
  // Empty and null texts mean "no key", so clearing an edit control and storing it removes the key
  // instead of leaving one with an empty value. A text such as "0" is not empty and is stored.
  if (!szTexto || !szTexto[0]) return DeleteKey(szClave);
  if (m_pHandle->IsMacro()) m_pHandle->SetParamText(szClave, szTexto, kNivelEscritura);
  else m_pHandle->ReplaceText(szClave, szTexto);
}

// --- Transfers --------------------------------------------------------------------------------

void CEditorDlg::NodeToText(int32_t iControl, const char* szClave) {
  const char* sz = KeyText(szClave);
  // A key that cannot be read blanks the control, so text from a previously shown node does not
  // remain.
  SetText(iControl, sz ? m_szTextBuffer : "");
}

void CEditorDlg::TextToNode(int32_t iControl, const char* szClave, bool bBlancosASubrayados) {
  GetText(iControl, m_szTextBuffer, TAM_TEXTO);
  // With the flag set, "Base Norte" is stored as "Base_Norte", a single word. Only an empty
  // control deletes the key here: a control holding two blanks becomes "__" and is stored.
  if (m_szTextBuffer[0] && bBlancosASubrayados) ReplaceBlanks(m_szTextBuffer, '_');
  StoreText(szClave, m_szTextBuffer);
}

void CEditorDlg::NodeToCheck(int32_t iControl, const char* szClave) {
  if (!m_pHandle) return;
  const bool bHay = m_pHandle->IsMacro() ? m_pHandle->HasParam(szClave) : m_pHandle->HasKey(szClave);
  // An absent key leaves the check as it was, so any default set beforehand survives. A key that
  // is present but yields no node unchecks the control with 0.
  if (!bHay) return;
  const EditorNode* p = KeyValue(szClave);
  Check(iControl, p ? p->GetInt() : 0);
}

void CEditorDlg::CheckToNode(int32_t iControl, const char* szClave) {
  const TControlDialogo* c = GetItem(iControl);
  // Both states are written out: unchecked stores "0" and does not delete the key, because
  // StoreText deletes only for empty text. A control that GetItem does not find also counts as
  // unchecked.
  StoreText(szClave, c && c->iCheck != 0 ? "1" : "0");
}

void CEditorDlg::NodeToCombo(int32_t iControl, const char* szClave) {
  if (!KeyText(szClave)) return;
  // The whole entry must match. When the key is missing or its text is not among the entries, the
  // current selection stays.
  const int i = ComboFindExact(iControl, -1, m_szTextBuffer);
  if (i >= 0) ComboSetCurSel(iControl, i);
}

void CEditorDlg::ComboToNode(int32_t iControl, const char* szClave) {
  const int i = ComboGetCurSel(iControl);
  // No selection means no change to the key, unlike TextToNode, where an empty control deletes it.
  if (i < 0) return;
  ComboGetText(iControl, i, m_szTextBuffer, TAM_TEXTO);
  StoreText(szClave, m_szTextBuffer);
}

void CEditorDlg::NodeToComboFixed(const char* szClave, int32_t iControl) {
  if (!m_pHandle || m_pHandle->IsMacro()) return;
  const EditorNode* pLista = m_pHandle->GetByKey(szClave);
  // Only the first child of the key's list is looked up; any further children are ignored here.
  const EditorNode* p0 = pLista ? pLista->GetChild(0) : nullptr;
  if (!p0 || !p0->GetText(m_szTextBuffer, TAM_TEXTO)) return;
  const int i = ComboFind(iControl, -1, m_szTextBuffer);
  if (i < 0) return;
  ComboSetCurSel(iControl, i);
  // The combo is locked only after its value has been found and selected. Each earlier return
  // leaves it in the state it had, so a value the combo does not offer does not lock it on a wrong
  // entry.
  EnableControl(iControl, false);
}

void CEditorDlg::NodeToSlider(int32_t iControl, const char* szClave) {
  const EditorNode* p = KeyValue(szClave);
  // A missing key moves the slider to 0, where NodeToCheck and NodeToCombo would leave their
  // control alone.
  SetPosBarra(iControl, p ? p->GetInt() : 0);
}

void CEditorDlg::SliderToNode(int32_t iControl, const char* szClave) {
  // The number always gives a non-empty text, so position 0 is stored as "0" and this path never
  // deletes the key.
  std::snprintf(m_szTextBuffer, TAM_TEXTO, "%d", GetPosBarra(iControl));
  StoreText(szClave, m_szTextBuffer);
}

void CEditorDlg::NodeToPosition(int32_t iControl, const char* szClave) {
  const EditorNode* p = KeyValue(szClave);
  // Only a list can hold a position. For a single value or a missing key the control keeps its
  // text.
  if (!p || p->GetType() != EditorNode::TIPO_LISTA) return;
  float v[3];
  p->GetVector3(v);
  // x and y are shown as whole numbers while z keeps its fraction through %g, which prints six
  // significant digits: a height of 12.5 shows as "12.5" and 1234.567 as "1234.57". Saving the
  // shown text back therefore stores these shortened values.
  std::snprintf(m_szTextBuffer, TAM_TEXTO, "%d %d %g", Trunca(v[0]), Trunca(v[1]), static_cast<double>(v[2]));
  SetText(iControl, m_szTextBuffer);
}

void CEditorDlg::TripleToNode(int32_t iControl, const char* szClave) {
  if (!m_pHandle) return;
  GetText(iControl, m_szTextBuffer, TAM_TEXTO);
  // Clearing the control deletes the key, while one or two words leave it untouched, so a
  // half-typed position does not destroy the stored one.
  if (!m_szTextBuffer[0]) return DeleteKey(szClave);
  const std::vector<std::string> w = editor_palabras::Palabras(m_szTextBuffer, 3);
  if (w.size() < 3) return;  // fewer words than a position has: the key stays as it was
  const auto pLista = ListaDePalabras(w);
  // pLista keeps ownership: get() only lends the pointer, and the list is destroyed when this
  // method returns.
  if (m_pHandle->IsMacro()) m_pHandle->SetParam(szClave, pLista.get(), kNivelEscritura);
  else m_pHandle->ReplaceNode(szClave, pLista.get());
}

void CEditorDlg::NodeToPosition2(int32_t iControl, const char* szClave) {
  if (!m_pHandle || m_pHandle->IsMacro()) return;
  const EditorNode* p = m_pHandle->GetByKey(szClave);
  if (!p) return;
  float v[2];
  p->GetVector2(v);
  std::snprintf(m_szTextBuffer, TAM_TEXTO, "%d %d", Trunca(v[0]), Trunca(v[1]));
  SetText(iControl, m_szTextBuffer);
}

void CEditorDlg::PairToNode(int32_t iControl, const char* szClave) {
  if (!m_pHandle || m_pHandle->IsMacro()) return;
  GetText(iControl, m_szTextBuffer, TAM_TEXTO);
  const std::vector<std::string> w = editor_palabras::Palabras(m_szTextBuffer, 2);
  // An empty control also ends here, so unlike TripleToNode this transfer cannot delete the key.
  if (w.size() < 2) return;  // two words or nothing: half a pair is not stored
  const auto pLista = ListaDePalabras(w);
  m_pHandle->ReplaceNode(szClave, pLista.get());
}

void CEditorDlg::NodeToList(int32_t iLista, const char* szClave) {
  if (!m_pHandle || m_pHandle->IsMacro()) return;
  const EditorNode* p = m_pHandle->GetByKey(szClave);
  if (!p) return;
  for (int32_t i = 0; i < p->GetCount(); ++i) {
    const EditorNode* h = p->GetChild(i);
    // Entries are added to what the list already holds, since nothing is cleared here; filling it
    // again for another node needs the list emptied beforehand. Children that give no text are
    // skipped.
    if (h && h->GetText(m_szTextBuffer, TAM_TEXTO)) ListAdd(iLista, m_szTextBuffer);
  }
  ListSetCurSel(iLista, 0);
}

void CEditorDlg::ListToNode(int32_t iLista, const char* szClave) {
  if (!m_pHandle || m_pHandle->IsMacro()) return;
  const int n = ListGetCount(iLista);
  // An empty list box leaves the key as it was; it neither deletes the key nor stores an empty
  // list.
  if (n <= 0) return;
  std::vector<std::string> textos;
  for (int i = 0; i < n; ++i) {
    ListGetText(iLista, i, m_szTextBuffer, TAM_TEXTO);
    // The text is copied into the vector because the next turn of the loop overwrites
    // m_szTextBuffer.
    textos.emplace_back(m_szTextBuffer);
  }
  const auto pLista = ListaDePalabras(textos);
  m_pHandle->ReplaceNode(szClave, pLista.get());
}

void CEditorDlg::CodeToNode(int32_t iControl, const char* szClave) {
  if (!m_pHandle || m_pHandle->IsMacro()) return;
  GetText(iControl, m_szTextBuffer, TAM_TEXTO);
  // Cuts the code to four characters at most: "ABCDEF" is stored as "ABCD", while "AB" already
  // ends earlier and is unaffected. An empty text goes to ReplaceText too, without the deletion
  // that StoreText would do.
  m_szTextBuffer[4] = '\0';
  m_pHandle->ReplaceText(szClave, m_szTextBuffer);
}

void CEditorDlg::NodeToPlace(int32_t iEscenario, int32_t iPosicion, const char* szClave) {
  if (!m_pHandle || m_pHandle->IsMacro()) return;
  const EditorNode* pLugar = m_pHandle->GetByKey(szClave);
  if (!pLugar) return;
  const char* sz = pLugar->GetKeyText("ESC", m_szTextBuffer, TAM_TEXTO);
  // The scenario is shown before the buffer is used again for the coordinates below. Without ESC
  // the control is blanked, but without XYZ the position control keeps its text.
  SetText(iEscenario, sz ? m_szTextBuffer : "");
  const EditorNode* pXyz = pLugar->GetByKey("XYZ");
  if (!pXyz) return;
  std::string texto;
  for (int32_t i = 0; i < 3; ++i) {
    const EditorNode* h = pXyz->GetChild(i);
    // The separator is added even when a child is missing or gives no text.
    if (i) texto += ' ';
    if (h && h->GetText(m_szTextBuffer, TAM_TEXTO)) texto += m_szTextBuffer;
  }
  SetText(iPosicion, texto.c_str());
}

void CEditorDlg::PlaceToNode(int32_t iEscenario, int32_t iPosicion, const char* szClave) {
  if (!m_pHandle || m_pHandle->IsMacro()) return;
  EditorBlockHandle lugar;
  // The place is built in a separate handle attached to no node, then put under the key as a
  // whole. Commit comes after both fields are set and before ReplaceChild receives it.
  lugar.Attach(nullptr, nullptr);
  GetText(iEscenario, m_szTextBuffer, TAM_TEXTO);
  // Empty controls add no field, so the new place holds just what the dialog shows.
  if (m_szTextBuffer[0]) lugar.SetText("ESC", m_szTextBuffer);
  GetText(iPosicion, m_szTextBuffer, TAM_TEXTO);
  if (m_szTextBuffer[0]) lugar.ReplaceTriple("XYZ", m_szTextBuffer);
  lugar.Commit();
  m_pHandle->ReplaceChild(szClave, lugar);
}

// --- Plain operations -------------------------------------------------------------------------

void CEditorDlg::ReadVector(int32_t iControl, float afVector[3]) {
  // Zeroing first gives the components that sscanf does not reach a defined value: "100 200" reads
  // as 100, 200, 0, and an empty control as the origin.
  afVector[0] = afVector[1] = afVector[2] = 0;
  GetText(iControl, m_szTextBuffer, TAM_TEXTO);
  if (m_szTextBuffer[0]) std::sscanf(m_szTextBuffer, "%g %g %g", &afVector[0], &afVector[1], &afVector[2]);
}

void CEditorDlg::ReadVector2(int32_t iControl, float afVector[2]) {
  afVector[0] = afVector[1] = 0;
  GetText(iControl, m_szTextBuffer, TAM_TEXTO);
  if (m_szTextBuffer[0]) std::sscanf(m_szTextBuffer, "%g %g", &afVector[0], &afVector[1]);
}

void CEditorDlg::WriteVectorInt(int32_t iControl, const float afVector[3]) {
  std::snprintf(m_szTextBuffer, TAM_TEXTO, "%d %d %d", Trunca(afVector[0]), Trunca(afVector[1]), Trunca(afVector[2]));
  SetText(iControl, m_szTextBuffer);
}

void CEditorDlg::WriteVector2Int(int32_t iControl, const float afVector[2]) {
  std::snprintf(m_szTextBuffer, TAM_TEXTO, "%d %d", Trunca(afVector[0]), Trunca(afVector[1]));
  SetText(iControl, m_szTextBuffer);
}

int32_t CEditorDlg::GetControlInt(int32_t iControl) {
  GetText(iControl, m_szTextBuffer, TAM_TEXTO);
  // Parsing stops at the first character that is not part of the number, so "12abc" gives 12 and
  // "abc" gives 0. A result of 0 does not tell an empty control from a written zero; HasText does.
  return m_szTextBuffer[0] ? static_cast<int32_t>(std::strtol(m_szTextBuffer, nullptr, 10)) : 0;
}

float CEditorDlg::GetControlFloat(int32_t iControl) {
  GetText(iControl, m_szTextBuffer, TAM_TEXTO);
  return m_szTextBuffer[0] ? std::strtof(m_szTextBuffer, nullptr) : 0.0f;
}

bool CEditorDlg::HasText(int32_t iControl) {
  GetText(iControl, m_szTextBuffer, TAM_TEXTO);
  return m_szTextBuffer[0] != '\0';
}

void CEditorDlg::ToggleReadOnly(int32_t iControl) { SetSoloLectura(iControl, !IsSoloLectura(iControl)); }

// The comparison is exact and case-sensitive. Each entry is read into m_szTextBuffer, so szTexto
// must not point to that buffer, or every entry would be compared with itself.
bool CEditorDlg::ListContains(const char* szTexto, int32_t iLista) {
  if (!szTexto) return false;
  const int n = ListGetCount(iLista);
  for (int i = 0; i < n; ++i) {
    ListGetText(iLista, i, m_szTextBuffer, TAM_TEXTO);
    if (std::strcmp(m_szTextBuffer, szTexto) == 0) return true;
  }
  return false;
}

void CEditorDlg::MoveComboItemToList(int32_t iCombo, int32_t iLista) {
  const int i = ComboGetCurSel(iCombo);
  if (i < 0) return;
  ComboGetText(iCombo, i, m_szTextBuffer, TAM_TEXTO);
  // Keeps a copy of its own, so the text added to the list does not depend on the shared buffer
  // surviving the delete and selection calls.
  const std::string texto = m_szTextBuffer;
  ComboDelete(iCombo, i);
  ComboSetCurSel(iCombo, 0);
  ListAdd(iLista, texto.c_str());
}

void CEditorDlg::MoveListItemToCombo(int32_t iLista, int32_t iCombo) {
  const int i = ListGetCurSel(iLista);
  if (i < 0) return;
  ListGetText(iLista, i, m_szTextBuffer, TAM_TEXTO);
  const std::string texto = m_szTextBuffer;
  ListDelete(iLista, i);
  ListSetCurSel(iLista, 0);
  ComboAdd(iCombo, texto.c_str());
}

void CEditorDlg::RemoveListItemsFromCombo(int32_t iCombo, int32_t iLista) {
  const int n = ListGetCount(iLista);
  for (int i = 0; i < n; ++i) {
    ListGetText(iLista, i, m_szTextBuffer, TAM_TEXTO);
    // The search restarts from the beginning after each deletion, because indices shift, and goes
    // on until no match is left. Duplicates of an entry therefore all leave the combo.
    for (int k; (k = ComboFindExact(iCombo, -1, m_szTextBuffer)) >= 0;) ComboDelete(iCombo, k);
  }
}

void CEditorDlg::ReplaceBlanks(char* szTexto, char c) {
  for (char* p = szTexto; p && *p; ++p)
    if (*p == ' ') *p = c;
}

const char* CEditorDlg::SkipBlanks(const char* szTexto) {
  while (szTexto && *szTexto == ' ') ++szTexto;
  // Only the space character is skipped, not tabs or line ends. Null comes back as null, and a
  // text of nothing but blanks comes back as a pointer to its terminator.
  return szTexto;
}

// Copies the next word and returns where to go on, or null once the text is used up. From "uno
// dos" the first call gives "uno" and returns " dos"; the second gives "dos" and returns null.
// After a trailing blank one more call gives an empty word.
const char* CEditorDlg::NextWord(const char* szTexto, char* pPalabra, int32_t iTam) {
  if (pPalabra && iTam > 0) pPalabra[0] = '\0';
  if (!szTexto) return nullptr;
  const char* p = SkipBlanks(szTexto);
  const char* q = p;
  while (*q && *q != ' ') ++q;
  if (pPalabra && iTam > 0) {
    // A word too long for pPalabra is cut, leaving room for the terminator: with iTam 3, "uno"
    // becomes "un". The returned pointer still passes the whole word, so the rest is not read as
    // another one.
    const size_t n = std::min(static_cast<size_t>(q - p), static_cast<size_t>(iTam - 1));
    std::memcpy(pPalabra, p, n);
    pPalabra[n] = '\0';
  }
  return *q ? q : nullptr;
}
