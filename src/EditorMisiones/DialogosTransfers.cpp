// The brother transfers' and the automatic transfers' dialogs and templates.
#include "EditorMisiones/DialogosTransfers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/SistemaWnd.h"
#include "Base/Texto.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

// Gives an empty string for a negative row as well as for an empty cell, so a caller can test both
// cases with empty().
std::string TextoFila(CEditorDlg& d, int32_t iLista, int32_t i) {
  char sz[CEditorDlg::TAM_TEXTO] = {};
  if (i >= 0) d.ListGetText(iLista, i, sz, sizeof(sz));
  return sz;
}

bool EsTransfer(const IBicho* b) {
  return b && (b->m_eTipoInfoEspecial == BrotherTransfersDialog::kTipoVentana ||
               b->m_eTipoInfoEspecial == BrotherTransfersDialog::kTipoPuerta);
}

// The rows, to tell whether anything changed since loading.
std::string Filas(CEditorDlg& d) {
  // One line per row, "left right"; an unpaired row leaves its right half empty, so making,
  // undoing or reordering a pair changes the text.
  std::string s;
  for (int32_t i = 0; i < d.ListGetCount(BrotherTransfersDialog::ID_IZQUIERDA); ++i)
    s += TextoFila(d, BrotherTransfersDialog::ID_IZQUIERDA, i) + ' ' + TextoFila(d, BrotherTransfersDialog::ID_DERECHA, i) + '\n';
  return s;
}

}  // namespace

// --- Brother transfers --------------------------------------------------------------------------

BrotherTransfersDialog::BrotherTransfersDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_TRANSFERS", pHandle, pDocumento) {}

// The two lists work as one table: row i on the left belongs with row i on the right, and an empty
// right cell means a transfer without a brother. Rows are added and removed in both lists together
// to keep this true.
void BrotherTransfersDialog::AddRow(const char* szIzquierda, const char* szDerecha) {
  ListAdd(ID_IZQUIERDA, szIzquierda);
  ListAdd(ID_DERECHA, szDerecha);
}

// A negative row is ignored, so the -1 of a failed search can be passed straight in.
void BrotherTransfersDialog::RemoveRow(int32_t iFila) {
  if (iFila < 0) return;
  ListDelete(ID_IZQUIERDA, iFila);
  ListDelete(ID_DERECHA, iFila);
}

void BrotherTransfersDialog::SelectRow(int32_t iFila) {
  ListSetCurSel(ID_IZQUIERDA, iFila);
  ListSetCurSel(ID_DERECHA, iFila);
}

// Starts with an unpaired row for each known transfer. This has to be done before LoadFromNode,
// which takes these rows out again as it joins them into pairs.
void BrotherTransfersDialog::InitControls() {
  if (!g_pMissionEditor) return;
  EditorStringList& transfers = g_pMissionEditor->TransferTokens();
  for (int32_t i = 0; i < transfers.GetCount(); ++i) AddRow(transfers.GetAt(i), "");
}

void BrotherTransfersDialog::LoadFromNode() {
  char a[TAM_TEXTO], b[TAM_TEXTO];
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* par = m_pHandle->GetChild(i);
    const EditorNode* pa = par ? par->GetChild(0) : nullptr;
    const EditorNode* pb = par ? par->GetChild(1) : nullptr;
    if (!pa || !pb || !pa->GetText(a, sizeof(a)) || !pb->GetText(b, sizeof(b))) continue;
    // Both names are searched on the left, where the unpaired rows have their token. With a at row
    // 2 and b at row 5, row 5 goes first and then row 2, and the pair is added at the end.
    const int32_t ia = ListFindExact(ID_IZQUIERDA, -1, a), ib = ListFindExact(ID_IZQUIERDA, -1, b);
    // The one further down first, so that the other keeps its index.
    RemoveRow(std::max(ia, ib));
    // Equal indices mean the same row twice or neither found; a second removal would then take out
    // a row that belongs to another transfer.
    if (ia != ib) RemoveRow(std::min(ia, ib));
    // The pair gets its row even when the editor does not know one of its tokens, so it is written
    // back on saving.
    AddRow(a, b);
  }
  SelectRow(0);
  // Taken after the pairs are in place, as SaveToNode compares against it to decide whether to
  // write.
  m_sCargado = Filas(*this);
}

void BrotherTransfersDialog::SaveToNode() {
  // With the rows as they were loaded the node is not touched, so entries that LoadFromNode
  // skipped stay in it.
  if (!m_pHandle || Filas(*this) == m_sCargado) return;
  for (int32_t n = m_pHandle->GetCount(); n > 0; --n) m_pHandle->DeleteAt(0);
  for (int32_t i = 0; i < ListGetCount(ID_IZQUIERDA); ++i) {
    const std::string b = TextoFila(*this, ID_DERECHA, i);
    // A row without a brother is not a correspondence and is left out of the node.
    if (b.empty()) continue;
    // Each pair becomes a list of its own with two texts, left then right, the order in which
    // LoadFromNode reads children 0 and 1. It is built on a handle attached to no node and
    // committed before it is appended.
    EditorListHandle par;
    par.Attach(nullptr, nullptr);
    par.AppendText(TextoFila(*this, ID_IZQUIERDA, i).c_str());
    par.AppendText(b.c_str());
    par.Commit();
    m_pHandle->AppendCopy(par);
  }
}

// Returns 1 for the commands of its own three controls and 0 for the rest.
int32_t BrotherTransfersDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (iId == ID_DESHACER) {
    const int32_t i = ListGetCurSel(ID_IZQUIERDA);
    const std::string b = TextoFila(*this, ID_DERECHA, i);
    if (i < 0 || b.empty()) return 1;
    // The cell is replaced by an empty one at the same index, so the rows below keep their
    // partners. Undoing "A, B" leaves "A" without a brother and adds "B" as a new last row, which
    // is then selected.
    ListDelete(ID_DERECHA, i);
    ListInsert(ID_DERECHA, i, "");
    AddRow(b.c_str(), "");
    SelectRow(ListGetCount(ID_IZQUIERDA) - 1);
    return 1;
  }
  if (iId != ID_IZQUIERDA && iId != ID_DERECHA) return 0;
  const int32_t i = ListGetCurSel(iId);
  const std::string t = TextoFila(*this, iId, i);
  // The selection is copied to the other list, which lets the other methods read the current row
  // from the left list whichever side was clicked.
  if (iCodigo == LBN_SELCHANGE) {
    SelectRow(i);
    if (g_pMissionEditor && !t.empty()) {
      const int32_t k = g_pMissionEditor->ListFindExact(MissionEditor::ID_LISTA, -1, t.c_str());
      if (k >= 0) g_pMissionEditor->ListSetCurSel(MissionEditor::ID_LISTA, k);
    }
  } else if (iCodigo == LBN_DBLCLK && g_pMundo && g_pMissionEditor && !t.empty()) {
    // A double click moves the game view to the transfer, provided the world has it and its
    // scenario has a name.
    if (IBicho* b = g_pMundo->GetBicho(t.c_str()); b && g_pMundo->GetNombreEscenario(b->m_iEscenario))
      g_pMissionEditor->GoToPosition(g_pMundo->GetNombreEscenario(b->m_iEscenario), b->m_Pos.vPos);
  }
  return 1;
}

// Makes the given transfer the brother of the selected row. The left list must have a selection;
// otherwise nothing happens.
void BrotherTransfersDialog::ChooseBrother(const char* szToken) {
  const int32_t i = ListGetCurSel(ID_IZQUIERDA);
  if (i < 0 || !szToken) return;
  char sz[32];
  if (std::strlen(szToken) >= sizeof(sz)) GLOG("ERR: Token Excede del tama\xF1o %s \n", szToken);
  CopiaCortada(sz, sizeof(sz), szToken);
  // A transfer cannot be its own brother.
  if (TextoFila(*this, ID_IZQUIERDA, i) == sz) return;
  // A token already in the right column belongs to another row's pair and is refused. One that
  // heads a pair on the left is accepted, and that pair is broken up below.
  if (ListFindExact(ID_DERECHA, -1, sz) >= 0) {
    ShowMessage("El transfer elegido ya est\xE1 asociado", "Atenci\xF3n", MB_OK);
    return;
  }
  ListDelete(ID_DERECHA, i);
  ListInsert(ID_DERECHA, i, sz);
  // The chosen transfer's own row goes; a brother it had keeps a row of its own.
  const int32_t k = ListFindExact(ID_IZQUIERDA, -1, sz);
  int32_t iSeleccion = i;
  if (k >= 0 && k != i) {
    const std::string suyo = TextoFila(*this, ID_DERECHA, k);
    RemoveRow(k);
    // Removing a row above the selected one moves it up: with i = 4 and k = 1 the pair is now in
    // row 3.
    if (k < i) --iSeleccion;
    if (!suyo.empty()) AddRow(suyo.c_str(), "");
  }
  SelectRow(iSeleccion);
}

// Clicks on anything that is not a window or door transfer are ignored.
void BrotherTransfersDialog::OnLeftDown() {
  IBicho* b = GetUnitUnderCursor();
  if (EsTransfer(b)) ChooseBrother(b->m_szToken);
}

int32_t BrotherTransfersDialog::DrawOverlay() {
  if (!g_pMundo) return 0;
  const int32_t iVista = GetViewScenario();
  const char* szVista = GetViewScenarioName();
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n)) {
    const IBicho* b = n->m_Elemento;
    // Units of other scenarios are skipped, since their positions mean nothing in the one being
    // viewed.
    if (!EsTransfer(b) || b->m_iEscenario != iVista) continue;
    DrawElementMarker(b->m_Pos.vPos, szVista, ROJO);
    DrawText(b->m_Pos.vPos, AMARILLO, b->m_szToken);
  }
  return 0;
}

// --- Automatic transfers ------------------------------------------------------------------------

namespace {

constexpr const char* kOrigenCercano =
    "\xA1\xA1\xA1Posici\xF3n ORIGEN sin sector de un AutoTransfer!!!. Puede ser debido a un cambio en el mapa de "
    "sectores. Se ha encontrado un sector cercano.(mirar el log)";
// The literal is split after \xED because a hexadecimal escape takes in every hex digit that
// follows, and the "d" of "do" is one.
constexpr const char* kOrigenPerdido =
    "\xA1\xA1\xA1Posici\xF3n ORIGEN sin sector de un AutoTransfer!!!. Puede ser debido a un cambio en el mapa de "
    "sectores. El autotransfer ser\xE1 destru\xED" "do. (mirar el log)";
constexpr const char* kDestinoPerdido =
    "\xA1\xA1\xA1Posici\xF3n DESTINO sin sector de un AutoTransfer!!!. Puede ser debido a un cambio en el mapa de "
    "sectores. Deber\xE1 volver a editar el destino. (mirar el log)";

// Never returns null: an unknown or negative index gives "", so the result can go directly into a
// %s or a key.
const char* NombreEscenario(int32_t i) {
  const char* sz = g_pMundo && i >= 0 ? g_pMundo->GetNombreEscenario(i) : nullptr;
  return sz ? sz : "";
}

// Null when there is no world, the index is negative or the scenario has no sector map; the
// callers treat these alike.
CMapaSectores* Mapa(int32_t i) { return g_pMundo && i >= 0 ? g_pMundo->GetMapaSectores(i) : nullptr; }

int32_t TruncaOrigen(float f) { return det::to_int32(f); }

}  // namespace

AutoTransfersDialog::AutoTransfersDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_AUTOTRANSFER", pHandle, pDocumento) {}

// Direction in whole degrees on the ground plane, 0 along +X and 90 along +Y; the heights are not
// used.
int32_t AutoTransfersDialog::AngleTowards(const TVector3& desde, const TVector3& hacia) {
  const uint32_t a = det::angle_from_atan2(double(hacia.y) - double(desde.y), double(hacia.x) - double(desde.x));
  // The binary angle read signed (2^31 a half turn), in 64 bits so that -180 stays -180.
  const int64_t iBinario = static_cast<int32_t>(a);
  // For example 0x40000000 gives 90 and 0xC0000000 gives -90. The division cuts towards zero, so
  // results go from -180 to 179.
  return static_cast<int32_t>(iBinario * 180 / (int64_t(1) << 31));
}

// Rebuilds the list from the node and ties each position to a sector of the present map. An origin
// that no longer fits is moved or dropped, with a message; a lost destination is reported and left
// for the user to set again.
void AutoTransfersDialog::LoadFromNode() {
  m_Transfers.clear();
  m_iEditado = -1;
  m_bCambiado = false;
  char sz[TAM_TEXTO];
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* e = m_pHandle->GetChild(i);
    if (!e) continue;
    TTransferAutomatico t;
    float v[3] = {0, 0, 0};
    e->GetKeyVector3("POS", v);
    t.vOrigen = {v[0], v[1], v[2]};
    e->GetKeyVector3("POSDEST", v);
    t.vDestino = {v[0], v[1], v[2]};
    // The length of this text decides the format: "7" or "12" is read as an index, anything longer
    // as a scenario name.
    const char* szEsc = e->GetKeyText("ESC", sz, sizeof(sz));
    // Older files give both scenarios by index.
    if (szEsc && std::strlen(szEsc) <= 2) {
      t.iEscOrigen = e->GetKeyInt("ESC");
      t.iEscDestino = e->HasKey("ESCDEST") ? e->GetKeyInt("ESCDEST") : -1;
    } else if (g_pMundo) {
      // The origin must be resolved before ESCDEST is read, because both texts use the buffer sz.
      t.iEscOrigen = szEsc ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
      const char* szDest = e->GetKeyText("ESCDEST", sz, sizeof(sz));
      t.iEscDestino = szDest ? g_pMundo->GetIndiceEscenario(szDest) : -1;
    }
    t.iAngulo = e->GetKeyInt("ANGDEST");
    // Logs the values t holds at the moment of the call, so it is called before the origin is
    // moved and the log shows the position as it was in the node.
    const auto informa = [&](const char* szMensaje) {
      GLOG("ERR: error del autotransfer en pos: %d %d %d escen.ori: %s escen.des: %s\n", TruncaOrigen(t.vOrigen.x),
           TruncaOrigen(t.vOrigen.y), TruncaOrigen(t.vOrigen.z), NombreEscenario(t.iEscOrigen), NombreEscenario(t.iEscDestino));
      ShowMessage(szMensaje, "Error", MB_OK);
    };
    if (CMapaSectores* pMapa = Mapa(t.iEscOrigen)) {
      t.pOrigen = pMapa->GetSector(t.vOrigen.x, t.vOrigen.y, t.vOrigen.z);
      if (!t.pOrigen) {
        // Second try without the height, for a point whose ground has been raised or lowered.
        t.pOrigen = pMapa->GetSector2D(t.vOrigen.x, t.vOrigen.y);
        informa(t.pOrigen ? kOrigenCercano : kOrigenPerdido);
        if (!t.pOrigen) {
          // The dropped entry counts as a change, so accepting the dialog writes the list without
          // it.
          m_bCambiado = true;
          continue;
        }
        // The old point lies in no sector, so the origin moves to the centre of the one found.
        t.vOrigen = t.pOrigen->m_vCentro;
        m_bCambiado = true;
      }
    } else {
      // Without a sector map the origin cannot be checked, so a copy of the whole entry is kept
      // and SaveToNode writes it back as it was.
      t.pSinMapa = e->Clone();
    }
    if (CMapaSectores* pMapa = Mapa(t.iEscDestino)) {
      t.pDestino = pMapa->GetSector(t.vDestino.x, t.vDestino.y, t.vDestino.z);
      if (!t.pDestino) informa(kDestinoPerdido);
    }
    // Complete means both ends have a sector. An entry lacking its destination is drawn in red and
    // stops Validate.
    t.bEditado = t.pOrigen && t.pDestino;
    m_Transfers.push_back(std::move(t));
    // The view goes to the first transfer kept; t has been moved from by now, so the stored one is
    // used.
    if (m_Transfers.size() == 1 && m_Transfers[0].pOrigen) ShowOrigin(m_Transfers[0]);
  }
}

void AutoTransfersDialog::ShowOrigin(const TTransferAutomatico& t) {
  if (g_pMissionEditor && t.iEscOrigen >= 0) g_pMissionEditor->GoToPosition(NombreEscenario(t.iEscOrigen), t.vOrigen);
}

void AutoTransfersDialog::SaveToNode() {
  // Accepted unchanged, the list stays as it was read.
  if (!m_pHandle || !m_bCambiado) return;
  for (int32_t n = m_pHandle->GetCount(); n > 0; --n) m_pHandle->DeleteAt(0);
  for (const TTransferAutomatico& t : m_Transfers) {
    // Kept entries go back in their place in the list, so the order does not change.
    if (t.pSinMapa) {
      m_pHandle->AppendNode(t.pSinMapa.get());
      continue;
    }
    EditorBlockHandle b;
    b.Attach(nullptr, nullptr);
    const float o[3] = {t.vOrigen.x, t.vOrigen.y, t.vOrigen.z}, d[3] = {t.vDestino.x, t.vDestino.y, t.vDestino.z};
    b.SetVectorInt("POS", o);
    // Scenarios are written by name, also those that were read by index.
    b.SetText("ESC", NombreEscenario(t.iEscOrigen));
    b.SetVectorInt("POSDEST", d);
    b.SetText("ESCDEST", NombreEscenario(t.iEscDestino));
    b.SetText("ANGDEST", std::to_string(t.iAngulo).c_str());
    b.Commit();
    m_pHandle->AppendCopy(b);
  }
}

bool AutoTransfersDialog::Validate() {
  for (const TTransferAutomatico& t : m_Transfers) {
    // Entries kept from a scenario without a sector map have no sectors to complete and do not
    // hold up OK.
    if (t.bEditado || t.pSinMapa) continue;
    ShowOrigin(t);
    if (t.pOrigen) CentreViewOn(t.vOrigen);
    ShowMessage("Autotransfers en rojo no han sido editados a\xFAn", "Warning", MB_OK);
    return false;
  }
  return true;
}

// Index of the first transfer starting in the sector, or -1. A null sector must not be searched
// for, as it would match the entries without a sector map, whose origin is null.
int32_t AutoTransfersDialog::TransferAtOrigin(const CSector* pSector) const {
  for (size_t i = 0; pSector && i < m_Transfers.size(); ++i)
    if (m_Transfers[i].pOrigen == pSector) return static_cast<int32_t>(i);
  return -1;
}

// A double click means one of three things: with a transfer open it sets the destination, on an
// existing origin it opens that transfer, and on any other sector it creates a new one.
void AutoTransfersDialog::OnLeftDouble() {
  CSector* s = GetSectorUnderCursor();
  if (!s) return;
  const int32_t iEnOrigen = TransferAtOrigin(s);
  if (m_iEditado >= 0) {
    // A destination that is itself the origin of a transfer is allowed, but needs a yes first.
    if (iEnOrigen >= 0 &&
        ShowMessage("El sector de destino pertenece ya a un autotransfer. \xBF" "Desea asignarlo de todas formas?",
                    "Atenci\xF3n", MB_YESNO) != ID_SI)
      return;
    TTransferAutomatico& t = m_Transfers[size_t(m_iEditado)];
    t.iEscDestino = s->GetIndiceEscenario();
    t.vDestino = GetCursorPoint();
    t.bEditado = true;
    CMapaSectores* pMapa = Mapa(t.iEscDestino);
    t.pDestino = pMapa ? pMapa->GetSector(t.vDestino.x, t.vDestino.y, t.vDestino.z) : nullptr;
    m_bCambiado = true;
    return;
  }
  if (iEnOrigen >= 0) {
    m_iEditado = iEnOrigen;
    const TTransferAutomatico& t = m_Transfers[size_t(m_iEditado)];
    // A transfer that already has a destination scenario shows it at once, ready for turning the
    // angle.
    if (t.iEscDestino >= 0 && g_pMissionEditor) g_pMissionEditor->GoToPosition(NombreEscenario(t.iEscDestino), t.vDestino);
    return;
  }
  // The new transfer is not opened: a further double click on its sector starts the editing that
  // gives it a destination.
  TTransferAutomatico t;
  t.vOrigen = t.vDestino = GetCursorPoint();
  t.iEscOrigen = s->GetIndiceEscenario();
  t.pOrigen = s;
  m_Transfers.push_back(std::move(t));
  m_bCambiado = true;
}

// Dragging with the left button turns the arrival angle from the destination towards the cursor; a
// cursor straight along +Y from it gives 90.
void AutoTransfersDialog::OnMouseMove() {
  if (m_iEditado < 0 || !IsLeftButtonDown()) return;
  TTransferAutomatico& t = m_Transfers[size_t(m_iEditado)];
  t.iAngulo = AngleTowards(t.vDestino, GetCursorPoint());
  m_bCambiado = true;
}

void AutoTransfersDialog::OnRightDown() {
  if (m_iEditado < 0) return;
  // The view returns to the origin before the index is cleared, since the index is what finds it.
  ShowOrigin(m_Transfers[size_t(m_iEditado)]);
  m_iEditado = -1;
}

void AutoTransfersDialog::OnKeyDown(int32_t iTecla) {
  // Nothing can be deleted while a transfer is open, which keeps m_iEditado pointing at the same
  // element.
  if (iTecla != TECLA_SUPR || m_iEditado >= 0) return;
  CSector* s = GetSectorUnderCursor();
  const int32_t iVista = GetViewScenario();
  // Over no sector, a view of a scenario without a sector map offers the transfers kept from it.
  const bool bSinMapa = !s && iVista >= 0 && !Mapa(iVista);
  if (!s && !bSinMapa) return;
  if (ShowMessage("\xBFSeguro que desea borrar este AutoTransfer?", "Atenci\xF3n", MB_YESNO) != ID_SI) return;
  // Goes backwards so that erasing an element does not shift those still to be looked at.
  for (size_t i = m_Transfers.size(); i-- > 0;) {
    const TTransferAutomatico& t = m_Transfers[i];
    // Over a sector the transfer starting there goes, and the loop ends with it. Without one, all
    // the entries kept from the viewed scenario go together, as they have no sector to tell them
    // apart by.
    const bool bBorra = s ? t.pOrigen == s : t.pSinMapa && t.iEscOrigen == iVista;
    if (!bBorra) continue;
    m_Transfers.erase(m_Transfers.begin() + static_cast<ptrdiff_t>(i));
    m_bCambiado = true;
    if (s) break;
  }
}

namespace {
// Draws nothing for a null sector and stops at the first side lacking an end point. The height is
// asked of the sector at each end, so the outline follows sloping ground.
void ContornoSector(CEditorDlg& d, const CSector* s, uint16_t uColor) {
  for (uint32_t i = 0; s && s->m_pLados && i < s->m_nLados; ++i) {
    const CLadoSector& l = s->m_pLados[i];
    if (!l.m_pPunto1 || !l.m_pPunto2) return;
    d.DrawLine({l.m_pPunto1->x, l.m_pPunto1->y, s->GetAltura(l.m_pPunto1->x, l.m_pPunto1->y)},
               {l.m_pPunto2->x, l.m_pPunto2->y, s->GetAltura(l.m_pPunto2->x, l.m_pPunto2->y)}, uColor);
  }
}
}  // namespace

int32_t AutoTransfersDialog::DrawOverlay() {
  const int32_t iVista = g_pMundo && g_pMissionEditor ? g_pMundo->GetIndiceEscenario(g_pMissionEditor->GetCurrentScenario()) : -1;
  // Skips null sectors and those of other scenarios, so callers can pass either end of a transfer
  // unchecked.
  const auto contorno = [&](const CSector* s, uint16_t c) {
    if (s && s->GetIndiceEscenario() == iVista) ContornoSector(*this, s, c);
  };
  const TTransferAutomatico* pEditado = m_iEditado >= 0 ? &m_Transfers[size_t(m_iEditado)] : nullptr;
  if (pEditado) {
    // While one transfer is open the others are not drawn. Its origin is yellow once complete and
    // until then blinks between two reds.
    contorno(pEditado->pOrigen, pEditado->bEditado ? AMARILLO : s_iParpadeo < kMitadParpadeo ? ROJO : ROJO_OSCURO);
    if (pEditado->pDestino) {
      contorno(pEditado->pDestino, AZUL);
      DrawSquare(pEditado->vDestino, 4, AMARILLO);
      DrawAngleArrow(pEditado->vDestino, static_cast<float>(pEditado->iAngulo));
    }
  } else {
    for (const TTransferAutomatico& t : m_Transfers) contorno(t.pOrigen, t.bEditado ? AMARILLO : ROJO);
  }
  CSector* s = GetSectorUnderCursor();
  // The sector under the cursor is outlined in white, except during a drag, and not over the open
  // transfer's destination, which keeps its blue.
  if (!IsLeftButtonDown() && s && (!pEditado || s != pEditado->pDestino)) contorno(s, BLANCO);
  // Advances once per drawing, so the blink runs from 0 to kParpadeo - 1 at the pace of the
  // overlay.
  if (++s_iParpadeo >= kParpadeo) s_iParpadeo = 0;
  const char* szArriba;
  const char* szAbajo;
  const char* szNota = nullptr;
  if (pEditado) {
    szArriba = pEditado->pDestino ? "Editar angulo de destino pulsando boton izqdo. sobre el mapa y arrastrandolo"
                                  : "Indique el sector de destino haciendo doble click en el mapa";
    szAbajo = "Para terminar la edicion, pulse el boton derecho del raton";
  } else {
    // With no sector under the cursor the search gives -1 and the hint for creating one is shown.
    szArriba = TransferAtOrigin(s) >= 0 ? "Haga doble click sobre este autotransfer para editar sus caracteristicas"
                                        : "Haga doble click en el mapa para crear un Auto Transfer en este sector";
    szAbajo = "Para borrar un autotransfer, seleccionelo y pulse 'SUPR'";
    szNota = "(Sectores en rojo indican autotransfers aun sin editar)";
  }
  DrawTextScreen({10, 10}, AMARILLO, szArriba);
  DrawTextScreen({130, 400}, ROJO, szAbajo);
  if (szNota) DrawTextScreen({130, 415}, ROJO, szNota);
  return 0;
}

// --- Templates -----------------------------------------------------------------------------------

void RegistraPlantillasTransfers() {
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = "Correspondencia entre Transfers";
  p.iAncho = 400;
  p.iAlto = 380;
  // The two lists share top and height so that the halves of a pair stand side by side. The
  // negative ids belong to fixed texts, which OnCommand does not handle.
  p.controles = {
      {-1, T::texto,
       "  Cada transfer de la lista de la izquierda se corresponde con otro en la lista de la derecha. Para establecer "
       "una correspondencia, seleccionar en la lista de la derecha un transfer y hacer click en el mundo sobre el "
       "transfer de destino.",
       {8, 8, 384, 66}},
      {-2, T::texto, "  Para deshacer una correspondencia, seleccionar el transfer en cualquier lista y pulsar \"Deshacer\"",
       {8, 76, 384, 36}},
      {BrotherTransfersDialog::ID_IZQUIERDA, T::lista, "", {8, 116, 186, 214}},
      {BrotherTransfersDialog::ID_DERECHA, T::lista, "", {206, 116, 186, 214}},
      {BrotherTransfersDialog::ID_DESHACER, T::boton, "Deshacer", {8, 344, 90, 26}},
      {IDOK, T::boton, "OK", {260, 344, 62, 26}, EST_POR_DEFECTO},
      {IDCANCEL, T::boton, "Cancel", {330, 344, 62, 26}}};
  // The name must be the one the dialog's constructor passes to CEditorDlg.
  RegistraPlantillaDialogo("IDD_TRANSFERS", std::move(p));
  TPlantillaDialogo a;
  a.szTitulo = "Auto Transfers";
  a.iAncho = 240;
  a.iAlto = 80;
  a.controles = {{-1, T::texto, "Siga las instrucciones que aparecen en pantalla.", {8, 8, 224, 34}},
                 {IDOK, T::boton, "OK", {100, 48, 62, 24}, EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", {170, 48, 62, 24}}};
  RegistraPlantillaDialogo("IDD_AUTOTRANSFER", std::move(a));
}
