// The bank of positions and the cables: their list dialogs, their entry dialogs and templates.
#include "EditorMisiones/DialogosBancoCables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

// Edits two lists of the mission in the game view, each with one dialog for the list and one for a
// single entry. The list dialogs fill their box from the children of a list handle and open the
// entry dialog by child index; confirming an entry makes the list reload. An entry dialog loads
// its block into controls, lets clicks, drags and keys change them, and writes the block back when
// saved. In both entry dialogs a choice between two kinds of anchor decides which keys are
// written, and the keys of the other kind are deleted.
constexpr int32_t kTipoVentana = 1, kTipoPuerta = 2, kTipoPoste = 54;

// The block handle of a list entry, with its dialog opened below the list's dialog.
template <class TDialogo>
void AbreEntrada(CEditorDlg& padre, EditorNodeHandle* pLista, int32_t iIndice, const char* szSufijo = nullptr) {
  EditorDocument* doc = padre.GetDocument();
  EditorNode* pNodo = pLista && iIndice >= 0 ? pLista->GetChild(iIndice) : nullptr;
  // An index of -1, a null entry or a dialog without a document opens nothing.
  if (!pNodo || !doc) return;
  EditorBlockHandle* h = doc->OpenBlockHandle(pNodo);
  if (!h) return;
  auto* d = new TDialogo(h, doc);
  // The parent is set before Open, and nothing here deletes the dialog afterwards.
  d->SetParentDlg(&padre);
  CEditorDlg::Open(d, szSufijo);
}

// Each entry's text key into the list box, or the placeholder when it has none; row 0 selected.
void RellenaLista(CEditorDlg& d, int32_t iLista, EditorNodeHandle* h, const char* szClave, const char* szSinNombre) {
  d.ListReset(iLista);
  char sz[CEditorDlg::TAM_TEXTO];
  for (int32_t i = 0; h && i < h->GetCount(); ++i) {
    // A null child still gets its line, so row i stands for child i, the index that OpenPosition
    // and OpenCable take.
    const EditorNode* b = h->GetChild(i);
    const char* t = b ? b->GetKeyText(szClave, sz, sizeof(sz)) : nullptr;
    d.ListAdd(iLista, t ? t : szSinNombre);
  }
  d.ListSetCurSel(iLista, 0);
}

}  // namespace

// --- The bank of positions ----------------------------------------------------------------------

PositionBankDialog::PositionBankDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_BANCOPOSICIONES", pHandle, pDocumento) {}

void PositionBankDialog::LoadFromNode() { RellenaLista(*this, ID_LISTA, m_pHandle, "NOMBRE", "<Sin_Nombre>"); }

void PositionBankDialog::OpenPosition(int32_t iIndice) { AbreEntrada<PositionDialog>(*this, m_pHandle, iIndice); }

int32_t PositionBankDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  // The list, '-' and '?' are handled by the shared helper, which calls back with the index to
  // open; only '+' is left for the switch.
  if (ListOfChildrenCommand(iCodigo, iId, {ID_LISTA, ID_MENOS, ID_EDITA}, [this](int32_t i) { OpenPosition(i); })) return 1;
  switch (iId) {
    case ID_MAS: {
      if (!m_pHandle) break;
      EditorBlockNode vacio;
      // The empty entry goes to the end: with three entries already there the count becomes 4 and
      // index 3 is opened.
      m_pHandle->AppendNode(&vacio);
      // Shown in the list once its dialog is confirmed.
      if (m_pHandle->GetCount() > 0) OpenPosition(m_pHandle->GetCount() - 1);
      break;
    }
    default: return 0;
  }
  return 1;
}

PositionDialog::PositionDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_BANCOPOSICION", pHandle, pDocumento) {}

void PositionDialog::InitControls() {
  // Whole degrees of one turn; 360 is left out because it is the same direction as 0.
  SetSliderRange(ID_ANGULO, 0, 359);
  FillPostureCombo(ID_ESTADO);
}

void PositionDialog::LoadFromNode() {
  NodeToText(ID_NOMBRE, "NOMBRE");
  // TRANSFER is tested first, so an entry that held both keys would load by transfer and lose POS
  // at the next save.
  if (m_pHandle && m_pHandle->HasKey("TRANSFER")) {
    NodeToText(ID_TRANSFER, "TRANSFER");
    m_bPorTransfer = true;
  } else if (const EditorNode* pPos = m_pHandle ? m_pHandle->GetByKey("POS") : nullptr) {
    float v[3] = {0, 0, 0};
    pPos->GetKeyVector3("XYZ", v);
    WriteVectorInt(ID_POS, v);
    char sz[TAM_ESCENARIO] = {};
    const char* szEsc = pPos->GetKeyText("ESC", sz, sizeof(sz));
    SetText(ID_ESC, szEsc ? szEsc : "");
    // The view moves to the stored point only when the entry names a scenario.
    if (szEsc && g_pMissionEditor) g_pMissionEditor->GoToPosition(szEsc, {v[0], v[1], v[2]});
  }
  NodeToSlider(ID_ANGULO, "ANGULO");
  NodeToCombo(ID_ESTADO, "ESTADO_LOGICO");
}

// The captions are switched together with their fields, so one group is live and the other greyed
// at a time.
void PositionDialog::EnableMode() {
  for (int32_t id : {ID_TRANSFER, ID_POR_TRANSFER}) EnableControl(id, m_bPorTransfer);
  for (int32_t id : {ID_POS, ID_ESC, ID_POR_POSICION}) EnableControl(id, !m_bPorTransfer);
}

int32_t PositionDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (iId != ID_ESTADO || iCodigo != CBN_SELCHANGE) return 0;
  // The posture alone decides the mode. The combo row is passed as the posture id, so the rows
  // have to stay in id order.
  m_bPorTransfer = GestorEstadosLogicos::EsEstadoVentanaPorId(ComboGetCurSel(ID_ESTADO));
  EnableMode();
  return 1;
}

void PositionDialog::SaveToNode() {
  if (!m_pHandle) return;
  TextToNode(ID_NOMBRE, "NOMBRE", true);
  if (m_bPorTransfer) {
    // The other mode's key is removed because LoadFromNode tells the mode from which key is
    // present; a leftover TRANSFER would override the point just saved.
    m_pHandle->DeleteKey("POS");
    TextToNode(ID_TRANSFER, "TRANSFER", false);
  } else {
    m_pHandle->DeleteKey("TRANSFER");
    EditorBlockHandle pos;
    // This handle is attached to no node: the POS block is built apart, committed, and only then
    // put into the entry in place of the old one.
    pos.Attach(nullptr, nullptr);
    float v[3];
    ReadVector(ID_POS, v);
    pos.SetVectorInt("XYZ", v);
    char sz[TAM_ESCENARIO] = {};
    GetText(ID_ESC, sz, 50);
    pos.ReplaceText("ESC", sz);
    pos.Commit();
    m_pHandle->ReplaceChild("POS", pos);
  }
  SliderToNode(ID_ANGULO, "ANGULO");
  ComboToNode(ID_ESTADO, "ESTADO_LOGICO");
}

int32_t PositionDialog::DrawOverlay() {
  const float fAngulo = static_cast<float>(GetSliderPos(ID_ANGULO));
  if (m_bPorTransfer) {
    char sz[TAM_TEXTO] = {};
    GetText(ID_TRANSFER, sz, sizeof(sz));
    // The unit is looked up by token on each draw, so the arrow stands where the unit is now. An
    // empty box, no world or an unknown token draws nothing.
    IBicho* b = sz[0] && g_pMundo ? g_pMundo->GetBicho(sz) : nullptr;
    if (!b) return 0;
    DrawText(b->m_Pos.vPos, 0x07E0, sz);
    DrawAngleArrow(b->m_Pos.vPos, fAngulo);
    return 0;
  }
  char szEsc[TAM_ESCENARIO] = {};
  GetText(ID_ESC, szEsc, sizeof(szEsc));
  // The point's coordinates mean something only in their own scenario, so nothing is drawn while
  // the view shows another. The comparison is case-sensitive.
  if (!g_pMissionEditor || std::strcmp(szEsc, g_pMissionEditor->GetCurrentScenario()) != 0) return 0;
  float v[3];
  ReadVector(ID_POS, v);
  DrawSquare({v[0], v[1], v[2]}, 7, ROJO);
  DrawAngleArrow({v[0], v[1], v[2]}, fAngulo);
  return 0;
}

void PositionDialog::OnLeftDown() {
  if (!GetSectorUnderCursor()) return;
  if (!m_bPorTransfer) {
    // One click fills both the point and the scenario box, which keeps the two in step.
    MousePosToControls(ID_POS, ID_ESC, false, false);
    return;
  }
  IBicho* b = GetUnitUnderCursor();
  // Only a window or a door can be the transfer; a click on another unit, or on none, leaves the
  // box as it was.
  if (b && (b->m_eTipoInfoEspecial == kTipoVentana || b->m_eTipoInfoEspecial == kTipoPuerta))
    SetText(ID_TRANSFER, b->m_szToken);
}

// --- The cables ----------------------------------------------------------------------------------

CablesDialog::CablesDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CABLES", pHandle, pDocumento) {}

// A block without TOKEN shows an empty line, so that lines and entries keep their positions.
void CablesDialog::LoadFromNode() { RellenaLista(*this, ID_LISTA, m_pHandle, "TOKEN", ""); }

void CablesDialog::OpenCable(int32_t iIndice) { AbreEntrada<CableDialog>(*this, m_pHandle, iIndice); }

int32_t CablesDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (ListOfChildrenCommand(iCodigo, iId, {ID_LISTA, ID_MENOS, ID_EDITA}, [this](int32_t i) { OpenCable(i); })) return 1;
  switch (iId) {
    case ID_MAS: {
      if (!m_pHandle) break;
      // A new cable starts with a placeholder token, so its line is not blank, and with the
      // scenario in view, or an empty one when there is no mission editor.
      EditorBlockNode b;
      b.Append("TOKEN", std::make_unique<EditorValueNode>("<Cable_sin_token>"));
      b.Append("ESC", std::make_unique<EditorValueNode>(g_pMissionEditor ? g_pMissionEditor->GetCurrentScenario() : ""));
      m_pHandle->AppendNode(&b);
      // Reloaded before the entry's dialog opens, so the new cable is already listed while it is
      // being edited.
      LoadFromNode();
      OpenCable(m_pHandle->GetCount() - 1);
      break;
    }
    default: return 0;
  }
  return 1;
}

CableDialog::CableDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CABLE", pHandle, pDocumento) {}

// LoadEnd picks lines out of these combos, so they have to be filled before the node is loaded.
void CableDialog::InitControls() {
  SetSliderRange(ID_ELASTICIDAD, 0, 10);
  for (const TExtremo* e : {&kInicio, &kFin}) {
    FillUnitCombo(e->iComboTransfer, kTipoVentana);
    FillUnitCombo(e->iComboPoste, kTipoPoste);
    FillCableCombo(e->iComboCable);
    ComboDelete(e->iComboCable, 0);  // no "<sin_cable>": an end is either anchored or left loose
    ComboSetCurSel(e->iComboCable, 0);
  }
}

// The transfer wins if its key is present; otherwise the cable box is ticked, even with no cable
// key. An end holding only POSTE_INICIO therefore loads with transfer off, cable on with nothing
// selected, and pole on.
void CableDialog::LoadEnd(const TExtremo& e) {
  const bool bTransfer = m_pHandle && m_pHandle->HasKey(e.szTransfer);
  Check(e.iCheckTransfer, bTransfer ? 1 : 0);
  Check(e.iCheckCable, bTransfer ? 0 : 1);
  if (bTransfer) {
    NodeToCombo(e.iComboTransfer, e.szTransfer);
  } else {
    // A loose end stays loose: with no cable named the combo shows none, and nothing is saved.
    ComboSetCurSel(e.iComboCable, -1);
    NodeToCombo(e.iComboCable, e.szCable);
  }
  // The pole is independent of the transfer and cable pair and can go with either.
  const bool bPoste = m_pHandle && m_pHandle->HasKey(e.szPoste);
  Check(e.iCheckPoste, bPoste ? 1 : 0);
  if (bPoste) NodeToCombo(e.iComboPoste, e.szPoste);
  // Comes last because it reads the boxes set above.
  EnableEnd(e);
}

// Only copies each box's state to its combo; unticking the partner box is done by OnCommand before
// it calls this.
void CableDialog::EnableEnd(const TExtremo& e) {
  EnableControl(e.iComboTransfer, IsChecked(e.iCheckTransfer));
  EnableControl(e.iComboCable, IsChecked(e.iCheckCable));
  EnableControl(e.iComboPoste, IsChecked(e.iCheckPoste));
}

void CableDialog::LoadFromNode() {
  NodeToText(ID_ESC, "ESC");
  NodeToText(ID_TOKEN, "TOKEN");
  // Cleared first so that a second load does not add the nodes twice. Without a NODOS key the
  // cable simply has no nodes.
  m_Nodos.clear();
  const EditorNode* pNodos = m_pHandle ? m_pHandle->GetByKey("NODOS") : nullptr;
  for (int32_t i = 0; pNodos && i < pNodos->GetCount(); ++i) {
    const EditorNode* n = pNodos->GetChild(i);
    if (!n) continue;
    float v[3] = {0, 0, 0};
    n->GetKeyVector3("POS", v);
    m_Nodos.push_back({{v[0], v[1], v[2]}, n->GetKeyInt("ALTURA")});
    // The last node's height becomes the one offered to new nodes: after heights 40 and 60 it is
    // 60.
    m_iAltura = m_Nodos.back().iAltura;
    // The view goes to the first node only. The scenario is read from its box, so ESC has to be
    // loaded before this loop.
    if (m_Nodos.size() == 1 && g_pMissionEditor) {
      GetText(ID_ESC, m_szTextBuffer, TAM_TEXTO);
      g_pMissionEditor->GoToPosition(m_szTextBuffer, m_Nodos.front().vSuelo);
    }
  }
  NodeToSlider(ID_ELASTICIDAD, "ELASTICIDAD");
  LoadEnd(kInicio);
  LoadEnd(kFin);
  NodeToCheck(ID_ELECTRIFICABLE, "ELECTRIFICABLE");
  // The starting state is read only for a cable that can be electrified; otherwise its box stays
  // disabled.
  if (IsChecked(ID_ELECTRIFICABLE)) NodeToCheck(ID_ELECTRIFICADO, "ELECTRIFICADO");
  EnableControl(ID_ELECTRIFICADO, IsChecked(ID_ELECTRIFICABLE));
}

void CableDialog::SaveEnd(const TExtremo& e) {
  // Writing one anchor deletes the other's key. LoadEnd looks at the transfer key first, so a
  // stale one would hide the cable at the next load.
  if (IsChecked(e.iCheckTransfer)) {
    ComboToNode(e.iComboTransfer, e.szTransfer);
    DeleteKey(e.szCable);
  } else if (IsChecked(e.iCheckCable)) {
    ComboToNode(e.iComboCable, e.szCable);
    DeleteKey(e.szTransfer);
  }
  if (IsChecked(e.iCheckPoste)) ComboToNode(e.iComboPoste, e.szPoste);
  else DeleteKey(e.szPoste);
}

void CableDialog::SaveToNode() {
  if (!m_pHandle) return;
  TextToNode(ID_TOKEN, "TOKEN", false);
  TextToNode(ID_ESC, "ESC", false);
  SliderToNode(ID_ELASTICIDAD, "ELASTICIDAD");
  // The node list is rebuilt whole from m_Nodos, so added, moved and deleted nodes need no
  // tracking. The order of the vector is the order along the cable.
  EditorListHandle nodos;
  nodos.Attach(nullptr, nullptr);
  for (const TNodo& n : m_Nodos) {
    EditorBlockHandle b;
    b.Attach(nullptr, nullptr);
    // POS holds the ground point, and the height goes in its own key; the two are added together
    // only for drawing.
    const float v[3] = {n.vSuelo.x, n.vSuelo.y, n.vSuelo.z};
    b.SetVectorInt("POS", v);
    char sz[16];
    // Sixteen bytes are enough for any 32-bit integer: the longest, -2147483648, takes 11
    // characters and the terminator.
    std::snprintf(sz, sizeof(sz), "%d", n.iAltura);
    b.SetText("ALTURA", sz);
    b.Commit();
    nodos.AppendCopy(b);
  }
  nodos.Commit();
  m_pHandle->ReplaceChild("NODOS", nodos);
  SaveEnd(kInicio);
  SaveEnd(kFin);
  CheckToNode(ID_ELECTRIFICABLE, "ELECTRIFICABLE");
  if (IsChecked(ID_ELECTRIFICABLE)) CheckToNode(ID_ELECTRIFICADO, "ELECTRIFICADO");
}

int32_t CableDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  for (const TExtremo* e : {&kInicio, &kFin}) {
    if (iId == e->iCheckTransfer || iId == e->iCheckCable) {
      const int32_t iOtro = iId == e->iCheckTransfer ? e->iCheckCable : e->iCheckTransfer;
      // Ticking a box unticks its partner, but unticking one does not tick the other, so both can
      // be off.
      if (IsChecked(iId)) Check(iOtro, 0);
      EnableEnd(*e);
      return 1;
    }
    if (iId == e->iCheckPoste) {
      EnableEnd(*e);
      return 1;
    }
  }
  if (iId != ID_ELECTRIFICABLE) return 0;
  EnableControl(ID_ELECTRIFICADO, IsChecked(ID_ELECTRIFICABLE));
  return 1;
}

void CableDialog::OnMouseMove() {
  Muestra(true);
  GERenderEscena* pVista = GetCurrentView();
  if (!pVista) return;
  if (IsLeftButtonDown()) {
    // While the button is down the hovered index is not searched again, so a fast drag keeps its
    // node even when the cursor gets ahead of it. The bounds check matters because LoadFromNode
    // refills the nodes without resetting the index.
    if (m_iSobre >= 0 && m_iSobre < static_cast<int32_t>(m_Nodos.size())) m_Nodos[size_t(m_iSobre)].vSuelo = GetCursorPoint();
    return;
  }
  // Both ends projected through the same view, so the distance is in the viewer's pixels.
  const TPunto2F c = pVista->MundoAVisor(GetCursorPoint());
  m_iSobre = -1;
  for (size_t i = 0; i < m_Nodos.size(); ++i) {
    const TPunto2F p = pVista->MundoAVisor(m_Nodos[i].vSuelo);
    // The limit itself is outside: with the cursor at (100, 100), a node at (103, 104) is 5 away
    // and is hovered, one at (106, 108) is exactly 10 away and is not. Where marks overlap, the
    // lowest index wins.
    if (std::hypot(p.x - c.x, p.y - c.y) < kRadioNodo) {
      m_iSobre = static_cast<int32_t>(i);
      break;
    }
  }
}

void CableDialog::OnLeftDown() {
  CSector* s = GetSectorUnderCursor();
  // A press over a hovered node adds nothing; it begins a drag, which OnMouseMove carries out.
  if (!s || m_iSobre >= 0 || !g_pMundo) return;
  const char* szEscenario = g_pMundo->GetNombreEscenario(s->GetIndiceEscenario());
  if (!szEscenario) return;
  // The first node fixes the cable's scenario, replacing whatever the box held.
  if (m_Nodos.empty()) SetText(ID_ESC, szEscenario);
  char sz[TAM_ESCENARIO] = {};
  GetText(ID_ESC, sz, sizeof(sz));
  // Nodes go only into the cable's own scenario.
  if (std::strcmp(sz, szEscenario) != 0) return;
  // m_iAltura starts at -1, which gives 0 here. After a node of height 40 the next starts at 40
  // too, and a negative height is raised to 0.
  m_Nodos.push_back({GetCursorPoint(), std::max(m_iAltura, 0)});
}

void CableDialog::OnKeyDown(int32_t iTecla) {
  if (m_iSobre < 0 || m_iSobre >= static_cast<int32_t>(m_Nodos.size())) return;
  TNodo& n = m_Nodos[size_t(m_iSobre)];
  switch (iTecla) {
    case TECLA_SUPR:
      m_Nodos.erase(m_Nodos.begin() + m_iSobre);
      // The following nodes have moved down one place, so keeping the index would let a second DEL
      // remove the neighbour.
      m_iSobre = -1;
      // Returns instead of breaking because n no longer refers to the erased node, and the code
      // after the switch reads it.
      return;
    // Steps of two: 40 becomes 42 with 'A' and 38 with 'Z'. There is no lower limit, so a height
    // can go below zero.
    case 'A': n.iAltura += kPasoAltura; break;
    case 'Z': n.iAltura -= kPasoAltura; break;
    default: return;
  }
  // The height just set is also the one the next new node gets.
  m_iAltura = n.iAltura;
}

int32_t CableDialog::DrawOverlay() {
  char szEsc[TAM_ESCENARIO] = {};
  GetText(ID_ESC, szEsc, sizeof(szEsc));
  for (size_t i = 0; i < m_Nodos.size(); ++i) {
    const TVector3& p = m_Nodos[i].vSuelo;
    // The raised point: ground at z 10 with height 40 is drawn at 50. A dotted line ties it to its
    // mark on the ground.
    const TVector3 r{p.x, p.y, p.z + static_cast<float>(m_Nodos[i].iAltura)};
    DrawDottedLine(r, p, BLANCO);
    DrawElementMarker(p, szEsc, static_cast<int32_t>(i) == m_iSobre ? ROJO : VERDE);
    // Each node is joined to the one before it at their raised heights, so the first draws no
    // segment and four nodes give three.
    if (i > 0) {
      const TVector3& q = m_Nodos[i - 1].vSuelo;
      DrawLine(r, {q.x, q.y, q.z + static_cast<float>(m_Nodos[i - 1].iAltura)}, AMARILLO);
    }
  }
  // With a single node both labels would fall on the same point.
  if (m_Nodos.size() >= 2) {
    DrawText(m_Nodos.front().vSuelo, BLANCO, "Primer nodo");
    DrawText(m_Nodos.back().vSuelo, BLANCO, "Ultimo nodo");
  }
  return 0;
}

// --- Templates -----------------------------------------------------------------------------------

namespace {

using T = TControlPlantilla::Tipo;
// Template units to pixels, horizontal and vertical. The multiplication comes first because the
// division truncates: Rb(4, 4, 140, 140) gives 6, 6, 210, 227, the last from 1820 / 8 = 227.5.
constexpr int32_t Hb(int32_t x) { return x * 3 / 2; }
constexpr int32_t Vb(int32_t y) { return y * 13 / 8; }
constexpr TRectControl Rb(int32_t x, int32_t y, int32_t w, int32_t h) { return {Hb(x), Vb(y), Hb(w), Vb(h)}; }

TPlantillaDialogo PlantillaBanco(const char* szTitulo, int32_t w, int32_t h, std::vector<TControlPlantilla> c) {
  TPlantillaDialogo p;
  p.szTitulo = szTitulo;
  p.iAncho = Hb(w);
  p.iAlto = Vb(h);
  p.controles = std::move(c);
  return p;
}

// One end's group of the cable dialog, at its top.
std::vector<TControlPlantilla> GrupoExtremo(const CableDialog::TExtremo& e, int32_t id, const char* szTitulo, int32_t y) {
  // The rows are offset from y and the frame is 62 high, so the group placed at 128 ends at 190,
  // just above the next one at 194.
  return {{id, T::grupo, szTitulo, Rb(4, y, 222, 62)},
          {e.iCheckTransfer, T::check, "Transfer", Rb(10, y + 12, 50, 12)},
          {e.iComboTransfer, T::combo, "", Rb(64, y + 12, 156, 14)},
          {e.iCheckCable, T::check, "Cable", Rb(10, y + 28, 50, 12)},
          {e.iComboCable, T::combo, "", Rb(64, y + 28, 156, 14)},
          {e.iCheckPoste, T::check, "Poste", Rb(10, y + 44, 50, 12)},
          {e.iComboPoste, T::combo, "", Rb(64, y + 44, 156, 14)}};
}

TPlantillaDialogo PlantillaCable() {
  std::vector<TControlPlantilla> c = {
      {-1, T::grupo, "Propiedades del cable", Rb(4, 4, 222, 120)},
      {-2, T::texto, "Token del cable", Rb(10, 16, 60, 10)},
      {CableDialog::ID_TOKEN, T::edicion, "", Rb(74, 14, 146, 12), EST_MAYUSCULAS},
      {-3, T::texto, "Escenario", Rb(10, 32, 60, 10)},
      {CableDialog::ID_ESC, T::edicion, "", Rb(74, 30, 146, 12), EST_MAYUSCULAS | EST_SOLO_LECTURA},
      {-4, T::texto, "Elasticidad del cable", Rb(10, 48, 80, 10)},
      {CableDialog::ID_ELASTICIDAD, T::barra, "", Rb(90, 46, 130, 14)},
      {CableDialog::ID_ELECTRIFICABLE, T::check, "Es electrificable", Rb(10, 66, 96, 12)},
      {CableDialog::ID_ELECTRIFICADO, T::check, "Comienza electrificado", Rb(110, 66, 110, 12)},
      {-5, T::texto,
       "Pinchar en la vista para crear nodos. 'A' y 'Z' cambian la altura del nodo bajo el rat\xF3n, 'DEL' lo borra; "
       "los nodos se pueden arrastrar.",
       Rb(10, 82, 210, 38)}};
  // The groups' frames take -6 and -7, continuing the negative ids of the captions above.
  for (auto&& v : {GrupoExtremo(CableDialog::kInicio, -6, "Nodo de inicio", 128),
                   GrupoExtremo(CableDialog::kFin, -7, "Nodo final", 194)})
    c.insert(c.end(), v.begin(), v.end());
  c.push_back({IDOK, T::boton, "OK", Rb(122, 262, 50, 14), EST_POR_DEFECTO});
  c.push_back({IDCANCEL, T::boton, "Cancel", Rb(176, 262, 50, 14)});
  return PlantillaBanco("Editor de Cable", 230, 280, std::move(c));
}

// A list dialog's template: the list, "+", "?" and "-" beside it, a help line, OK and Cancel.
TPlantillaDialogo PlantillaListaEntradas(const char* szTitulo, int32_t iLista, int32_t iMas, int32_t iEdita,
                                         int32_t iMenos, const char* szAyuda) {
  // The ids come as parameters because the two list dialogs number their buttons differently: 1104
  // is '-' in the bank but '?' in the cables, and 1105 the reverse.
  return PlantillaBanco(szTitulo, 180, 200,
                        {{iLista, T::lista, "", Rb(4, 4, 140, 140)},
                         {iMas, T::boton, "+", Rb(150, 4, 26, 14)},
                         {iEdita, T::boton, "?", Rb(150, 22, 26, 14)},
                         {iMenos, T::boton, "-", Rb(150, 40, 26, 14)},
                         {-1, T::texto, szAyuda, Rb(4, 148, 172, 28)},
                         {IDOK, T::boton, "OK", Rb(72, 180, 50, 14), EST_POR_DEFECTO},
                         {IDCANCEL, T::boton, "Cancel", Rb(126, 180, 50, 14)}});
}

}  // namespace

// The names registered here have to match the ones the dialogs' constructors pass to CEditorDlg.
void RegistraPlantillasBancoCables() {
  RegistraPlantillaDialogo("IDD_BANCOPOSICIONES",
                           PlantillaListaEntradas("Lista de posiciones", PositionBankDialog::ID_LISTA, PositionBankDialog::ID_MAS,
                                                  PositionBankDialog::ID_EDITA, PositionBankDialog::ID_MENOS,
                                                  "'+' crea una posici\xF3n; seleccionar y '-' la borra; seleccionar y '?' "
                                                  "o doble click la edita."));
  // The two mode captions have real ids instead of negative ones because EnableMode enables and
  // disables them.
  RegistraPlantillaDialogo(
      "IDD_BANCOPOSICION",
      PlantillaBanco("Posici\xF3n del Banco de Posiciones", 200, 150,
                     {{-1, T::texto, "Nombre", Rb(6, 6, 50, 10)},
                      {PositionDialog::ID_NOMBRE, T::edicion, "", Rb(60, 4, 134, 12)},
                      {-2, T::texto, "Estado l\xF3gico", Rb(6, 22, 50, 10)},
                      {PositionDialog::ID_ESTADO, T::combo, "", Rb(60, 20, 134, 14)},
                      {PositionDialog::ID_POR_POSICION, T::texto, "Por posici\xF3n", Rb(6, 40, 50, 10)},
                      {PositionDialog::ID_POS, T::edicion, "", Rb(60, 38, 134, 12)},
                      {-3, T::texto, "Escenario", Rb(6, 56, 50, 10)},
                      {PositionDialog::ID_ESC, T::edicion, "", Rb(60, 54, 134, 12)},
                      {PositionDialog::ID_POR_TRANSFER, T::texto, "Por transfer", Rb(6, 72, 50, 10)},
                      {PositionDialog::ID_TRANSFER, T::edicion, "", Rb(60, 70, 134, 12)},
                      {-4, T::texto, "\xC1ngulo", Rb(6, 90, 50, 10)},
                      {PositionDialog::ID_ANGULO, T::barra, "", Rb(60, 88, 134, 14)},
                      {-5, T::texto, "Pinchar en la vista para situar la posici\xF3n o elegir el transfer.", Rb(6, 106, 188, 18)},
                      {IDOK, T::boton, "OK", Rb(90, 130, 50, 14), EST_POR_DEFECTO},
                      {IDCANCEL, T::boton, "Cancel", Rb(144, 130, 50, 14)}}));
  RegistraPlantillaDialogo("IDD_CABLES",
                           PlantillaListaEntradas("Cables de la misi\xF3n", CablesDialog::ID_LISTA, CablesDialog::ID_MAS,
                                                  CablesDialog::ID_EDITA, CablesDialog::ID_MENOS,
                                                  "'+' crea un cable; seleccionar y '-' lo borra; seleccionar y '?' o "
                                                  "doble click lo edita."));
  RegistraPlantillaDialogo("IDD_CABLE", PlantillaCable());
}
