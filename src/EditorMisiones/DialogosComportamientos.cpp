// The behaviour dialogs and their templates.
#include "EditorMisiones/DialogosComportamientos.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EditorMisiones/DialogosElementos_local.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorPalabras_local.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace de = dialogos_elementos;
using de::Alto;
using de::Mas;
using de::Punto;
using de::Texto;

namespace {



// The sub-block's dialog below the opener, the sub-block made empty first when missing.
void AbreSubbloque(CEditorDlg& d, const char* szClave, const char* szPlantilla) {
  de::AbreBloque(d, de::Subbloque(d.GetNodeHandle(), szClave), szPlantilla);
}

// The text of a key of a sub-block of the bound node into the control.
void SubclaveATexto(CEditorDlg& d, const EditorNode* pBloque, const char* szClave, int32_t iControl) {
  // A null block or a key without text clears the control, so no earlier value is left in it. t
  // only tells whether a text was found; what is shown comes from sz.
  char sz[CEditorDlg::TAM_TEXTO] = {};
  const char* t = pBloque ? pBloque->GetKeyText(szClave, sz, sizeof sz) : nullptr;
  d.SetText(iControl, t ? sz : "");
}

// The control's text under the key of a free block handle, nothing for an empty text.
void TextoASubclave(CEditorDlg& d, EditorBlockHandle& h, int32_t iControl, const char* szClave) {
  // The handles passed in by SaveToNode start out empty, so skipping an empty text means the key
  // is absent from the rebuilt block: clearing an edit and saving drops its key.
  char sz[CEditorDlg::TAM_TEXTO] = {};
  d.GetText(iControl, sz, sizeof sz);
  if (sz[0]) h.ReplaceText(szClave, sz);
}

}  // namespace

// --- The fence -------------------------------------------------------------------------------------

FenceDialog::FenceDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CVALLA", pHandle, pDocumento) {}

// The slider limits the fence heights this dialog can store to 0 to 300. The combo gets its rows
// here so that NodeToCombo in LoadFromNode has something to select from.
void FenceDialog::InitControls() {
  SetSliderRange(ID_ALTURA, 0, 300);
  FillAbiCombo(ID_ABI);
}

// The two ends live only in the read-only edits filled here: OnLeftDown, DrawOverlay and
// SaveToNode read them back from the controls, and no member holds a copy.
void FenceDialog::LoadFromNode() {
  NodeToPosition(ID_INICIO, "POSINI");
  NodeToPosition(ID_FIN, "POSFIN");
  NodeToText(ID_ESC, "ESC");
  NodeToSlider(ID_ALTURA, "ALTURA");
  NodeToText(ID_HOLGURA_D, "HOLGURADERECHA");
  NodeToText(ID_HOLGURA_I, "HOLGURAIZQUIERDA");
  NodeToCheck(ID_HACIA_D, "HACIADERECHA");
  NodeToCheck(ID_HACIA_I, "HACIAIZQUIERDA");
  NodeToCombo(ID_ABI, "ABI");
  // The animation is shown but cannot be changed: the combo is disabled and SaveToNode has no line
  // for ABI, so the stored key stays as it was.
  EnableControl(ID_ABI, false);
  // The view moves to the start of the fence. This has to follow the loads above, because both the
  // scenario and the point are read from the controls; without a scenario the view stays where it
  // is.
  char sz[TAM_ESCENARIO] = {};
  GetText(ID_ESC, sz, sizeof sz);
  if (sz[0] && g_pMissionEditor) g_pMissionEditor->GoToPosition(sz, Punto(*this, ID_INICIO));
}

void FenceDialog::SaveToNode() {
  TripleToNode(ID_INICIO, "POSINI");
  TripleToNode(ID_FIN, "POSFIN");
  TextToNode(ID_ESC, "ESC", false);
  SliderToNode(ID_ALTURA, "ALTURA");
  TextToNode(ID_HOLGURA_D, "HOLGURADERECHA", false);
  TextToNode(ID_HOLGURA_I, "HOLGURAIZQUIERDA", false);
  CheckToNode(ID_HACIA_D, "HACIADERECHA");
  CheckToNode(ID_HACIA_I, "HACIAIZQUIERDA");
}

// The two "?" buttons exclude each other: pressing one clears the other's flag and its pressed
// state. The flags must follow the buttons, because OnLeftDown takes the end to fill from the
// buttons but the height to copy from the flags. Pressing start and then end leaves m_bPickInicio
// false and m_bPickFin true; pressing end once more leaves both false.
int32_t FenceDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId == ID_PICK_INICIO) {
    m_bPickInicio = !m_bPickInicio;
    m_bPickFin = false;
    Check(ID_PICK_FIN, 0);
  } else if (iId == ID_PICK_FIN) {
    m_bPickFin = !m_bPickFin;
    m_bPickInicio = false;
    Check(ID_PICK_INICIO, 0);
  } else {
    return 0;
  }
  return 1;
}

// A press counts only over a sector and while one of the two buttons is down. Both ends share one
// scenario edit, so ESC follows the last end picked.
void FenceDialog::OnLeftDown() {
  if (!GetSectorUnderCursor()) return;
  if (IsChecked(ID_PICK_INICIO)) MousePosToControls(ID_INICIO, ID_ESC, false, false);
  else if (IsChecked(ID_PICK_FIN)) MousePosToControls(ID_FIN, ID_ESC, false, false);
  else return;
  // With one end still empty there is no second height to compare, so the first pick finishes
  // here.
  if (!HasText(ID_INICIO) || !HasText(ID_FIN)) return;
  float s[3], e[3];
  ReadVector(ID_INICIO, s);
  ReadVector(ID_FIN, e);
  // Height differences under 6 are kept: ends at 100 and 104 stay as they are. With the start at
  // 100 and the end at 110, picking the start rewrites the end with height 100, while picking the
  // end rewrites the start with 110.
  if (std::fabs(s[2] - e[2]) < 6.0f) return;
  // The other end takes the height of the end just picked.
  if (m_bPickInicio) {
    e[2] = s[2];
    WriteVectorInt(ID_FIN, e);
  } else if (m_bPickFin) {
    s[2] = e[2];
    WriteVectorInt(ID_INICIO, s);
  }
}

// Works from the controls and not from the node, so picks, clearances and slider moves that are
// not saved yet are already in the drawing.
int32_t FenceDialog::DrawOverlay() {
  char szEsc[TAM_ESCENARIO] = {};
  GetText(ID_ESC, szEsc, sizeof szEsc);
  if (!szEsc[0]) return 0;
  const bool bS = HasText(ID_INICIO), bE = HasText(ID_FIN);
  // Exactly one end is set: there is no line to draw yet, so that end gets a marker instead.
  if (bS != bE) {
    DrawElementMarker(Punto(*this, bS ? ID_INICIO : ID_FIN), szEsc, ROJO);
    return 0;
  }
  // Here both ends are set or neither is, so testing one of them is enough.
  if (!bS) return 0;
  const TVector3 s = Punto(*this, ID_INICIO), e = Punto(*this, ID_FIN);
  DrawLine(s, e, AMARILLO);
  // n is the unit vector across the fence: its direction turned by a right angle in the ground
  // plane, with the height left out. For dx = 30 and dy = 40, l is 50 and n is (-0.8, 0.6, 0).
  const float dx = e.x - s.x, dy = e.y - s.y, l = std::sqrt(dx * dx + dy * dy);
  // Ends on one point: no direction, the outlines lie on the line.
  const TVector3 n = l > 0 ? TVector3{-dy / l, dx / l, 0} : TVector3{0, 0, 0};
  // The right clearance is laid along n and the left one against it. For a fence from (0, 0) to
  // (100, 0), n is (0, 1): a right clearance of 20 puts the blue edge at y = 20, and a left one of
  // 10 puts the green edge at y = -10.
  const float r = GetControlFloat(ID_HOLGURA_D), i = GetControlFloat(ID_HOLGURA_I);
  const float h = static_cast<float>(GetSliderPos(ID_ALTURA));
  // The first pass draws the outline at the height of the ends, the second at the fence's height
  // above them. Each colour forms its own rectangle on its side of the line. With a height of 0
  // both passes fall on the same place.
  for (float z : {0.0f, h}) {
    const TVector3 S = Alto(s, z), E = Alto(e, z);
    DrawLine(S, Mas(S, n, -i), VERDE);
    DrawLine(Mas(E, n, -i), E, VERDE);
    DrawLine(E, Mas(E, n, r), AZUL);
    DrawLine(Mas(S, n, r), S, AZUL);
    DrawLine(Mas(S, n, -i), Mas(E, n, -i), VERDE);
    DrawLine(Mas(E, n, r), Mas(S, n, r), AZUL);
  }
  // The four uprights join the lower and upper outlines at the outer corners, which turns the two
  // rectangles into boxes.
  DrawLine(Mas(s, n, r), Alto(Mas(s, n, r), h), AZUL);
  DrawLine(Mas(e, n, r), Alto(Mas(e, n, r), h), AZUL);
  DrawLine(Mas(s, n, -i), Alto(Mas(s, n, -i), h), VERDE);
  DrawLine(Mas(e, n, -i), Alto(Mas(e, n, -i), h), VERDE);
  return 0;
}

// --- Gunner, selector, patrol member ------------------------------------------------------------------

GunnerDialog::GunnerDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CMETRALLERO", pHandle, pDocumento) {}

// The rows come from the mission being edited, BICHOS under MUNDO of the editor's root, while the
// double click in OnCommand looks the chosen name up in the live world. The two can differ, so
// that lookup has to cope with a name it does not find.
void GunnerDialog::InitControls() {
  if (!g_pMissionEditor) return;
  EditorNode* pRaiz = g_pMissionEditor->GetRoot();
  EditorNode* pMundo = pRaiz ? pRaiz->GetByKey("MUNDO") : nullptr;
  FillElementList(ID_BICHOS, pMundo ? pMundo->GetByKey("BICHOS") : nullptr, false);
  ListSetCurSel(ID_BICHOS, 0);
}

// Three buttons open sub-blocks, and the list serves to choose the nest. Only a double click on a
// row acts; other notifications of the list return 0. The chosen name goes into the read-only edit
// and reaches NIDO when the dialog saves.
int32_t GunnerDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_MUERTE: AbreSubbloque(*this, "MUERTE", "IDD_MUERTE"); return 1;
    case ID_VIGILADOR: AbreSubbloque(*this, "VIGILADOR", "IDD_VIGILADOR"); return 1;
    case ID_DISPARADOR: AbreSubbloque(*this, "DISPARADOR", "IDD_DISPARADOR"); return 1;
    case ID_BICHOS: {
      const int i = ListGetCurSel(ID_BICHOS);
      if (iCodigo != LBN_DBLCLK || i < 0) return 0;
      char sz[TAM_TEXTO] = {};
      ListGetText(ID_BICHOS, i, sz, sizeof sz);
      // Leading blanks of the row must not become part of the name, neither in NIDO nor in the
      // lookup below. t points into sz, so sz has to live as long as t is used.
      const char* t = SkipBlanks(sz);
      SetText(ID_NIDO, t);
      // The name has been taken by now even if the world has no such element or it stands in no
      // sector; in those cases only the view stays put. The sector is needed because the
      // scenario's name is found through its index.
      IBicho* b = g_pMundo ? g_pMundo->GetBicho(t) : nullptr;
      if (b && b->m_Pos.pSector && g_pMissionEditor)
        g_pMissionEditor->GoToPosition(g_pMundo->GetNombreEscenario(b->m_Pos.pSector->GetIndiceEscenario()), b->m_Pos.vPos);
      return 1;
    }
    default: return 0;
  }
}

SelectorDialog::SelectorDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CSELEC", pHandle, pDocumento) {}

// This dialog loads and saves no key of its own: what there is to edit lies in PATRULLAJE, behind
// the one button.
int32_t SelectorDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId != ID_PATRULLAJE) return 0;
  AbreSubbloque(*this, "PATRULLAJE", "IDD_ENTEPATRULLA");
  return 1;
}

PatrolMemberDialog::PatrolMemberDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CPATRULLERO", pHandle, pDocumento) {}

// The buttons use the same keys and templates as the gunner's, so a change to one of those
// sub-dialogs shows in both behaviours.
int32_t PatrolMemberDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_DISPARADOR: AbreSubbloque(*this, "DISPARADOR", "IDD_DISPARADOR"); return 1;
    case ID_VIGILADOR: AbreSubbloque(*this, "VIGILADOR", "IDD_VIGILADOR"); return 1;
    case ID_MUERTE: AbreSubbloque(*this, "MUERTE", "IDD_MUERTE"); return 1;
    default: return 0;
  }
}

// --- Tank and truck ----------------------------------------------------------------------------------

VehicleBehaviourDialog::VehicleBehaviourDialog(bool bTanque, EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg(bTanque ? "IDD_CTANQUE" : "IDD_CCAMION", pHandle, pDocumento), m_bTanque(bTanque) {
  // Only the tank's template has this slider; the truck's has no turret controls.
  if (bTanque) SetSliderRange(ID_ANGULO, 0, 359);
}

void VehicleBehaviourDialog::InitControls() {}

// Speeds come from VEL and the turret from TORRETA. A missing block leaves its controls untouched,
// whereas a missing key inside a block clears its edit.
void VehicleBehaviourDialog::LoadFromNode() {
  if (!m_pHandle) return;
  if (const EditorNode* vel = m_pHandle->GetByKey("VEL")) {
    SubclaveATexto(*this, vel, "NORMAL", ID_NORMAL);
    SubclaveATexto(*this, vel, "RAPIDA", ID_RAPIDA);
  }
  // For the truck t is null at once, so the return below also keeps it away from turret controls
  // its template lacks. A tank without TORRETA leaves the same way.
  const EditorNode* t = m_bTanque ? m_pHandle->GetByKey("TORRETA") : nullptr;
  if (!t) return;
  SubclaveATexto(*this, t, "VELGIRO", ID_VELGIRO);
  SetSliderPos(ID_ANGULO, t->GetKeyInt("ANGULO"));
  char sz[TAM_TEXTO] = {};
  t->GetKeyListText("XYZ", sz, sizeof sz);
  SetText(ID_POS, sz);
  SubclaveATexto(*this, t, "UMBRAL_DISPARO", ID_UMBRAL);
}

// Both blocks are built from nothing and replace the old ones, so a key of VEL or TORRETA that has
// no control here does not survive a save. Each handle is filled and committed before ReplaceChild
// receives it.
void VehicleBehaviourDialog::SaveToNode() {
  if (!m_pHandle) return;
  EditorBlockHandle vel;
  vel.Attach(nullptr, nullptr);
  TextoASubclave(*this, vel, ID_NORMAL, "NORMAL");
  TextoASubclave(*this, vel, ID_RAPIDA, "RAPIDA");
  vel.Commit();
  m_pHandle->ReplaceChild("VEL", vel);
  // Beyond VEL a truck's node is left alone, so a TORRETA it may carry stays.
  if (!m_bTanque) return;
  EditorBlockHandle t;
  t.Attach(nullptr, nullptr);
  TextoASubclave(*this, t, ID_VELGIRO, "VELGIRO");
  TextoASubclave(*this, t, ID_UMBRAL, "UMBRAL_DISPARO");
  // One buffer serves twice: ANGULO has to be stored before GetText overwrites the number with the
  // position. Unlike the edits, which leave no key when empty, the angle is written even when it
  // is 0.
  char sz[TAM_TEXTO];
  std::snprintf(sz, sizeof sz, "%d", GetSliderPos(ID_ANGULO));
  t.ReplaceText("ANGULO", sz);
  GetText(ID_POS, sz, sizeof sz);
  // An empty result from TresPalabras leaves XYZ out of the new TORRETA, and the old position goes
  // with the replaced block.
  if (const std::string xyz = de::TresPalabras(sz); !xyz.empty()) t.ReplaceTriple("XYZ", xyz.c_str());
  t.Commit();
  m_pHandle->ReplaceChild("TORRETA", t);
}

// The button's own state is the pick mode here, with no flag to keep in step. The tank's template
// has no scenario edit, hence the 0 in its place.
void VehicleBehaviourDialog::OnLeftDown() {
  if (m_bTanque && GetSectorUnderCursor() && IsChecked(ID_PICK)) MousePosToControls(ID_POS, 0, false, false);
}

// The test for the truck must come first, since its template has no position edit to ask. The
// arrow follows the slider, not the stored angle.
int32_t VehicleBehaviourDialog::DrawOverlay() {
  if (!m_bTanque || !HasText(ID_POS)) return 0;
  const TVector3 p = Punto(*this, ID_POS);
  DrawSquare(p, 10, ROJO);
  DrawAngleArrow(p, static_cast<float>(GetSliderPos(ID_ANGULO)));
  return 0;
}

// --- The bomb -------------------------------------------------------------------------------------------

BombDialog::BombDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CBOMBA", pHandle, pDocumento) {}

namespace {
struct TCampoBomba {
  int32_t iId;
  const char* szClave;
};
// LoadFromNode and SaveToNode both walk this table, so a row added here is loaded and saved with
// no further code, though its control must also go into the template. RETARDO stays out because it
// depends on a check box.
constexpr TCampoBomba kBomba[] = {{BombDialog::ID_RADIOINI, "RADIOINI"},
                                  {BombDialog::ID_RADIOFIN, "RADIOFIN"},
                                  {BombDialog::ID_ALTURA, "ALTURA"},
                                  {BombDialog::ID_VELEXPANSION, "VELEXPANSION"},
                                  {BombDialog::ID_DURACION, "DURACION"}};
}  // namespace

// The delay has no flag of its own in the node: the presence of RETARDO is the flag. A stored
// delay of 0 therefore still ticks the box and enables the time.
void BombDialog::LoadFromNode() {
  const bool bRetardo = m_pHandle && m_pHandle->HasKey("RETARDO");
  Check(ID_RETARDO, bRetardo ? 1 : 0);
  EnableControl(ID_TIEMPO, bRetardo);
  NodeToText(ID_TIEMPO, "RETARDO");
  for (const TCampoBomba& c : kBomba) NodeToText(c.iId, c.szClave);
  NodeToCheck(ID_EFECTO, "TIENE_EFECTO");
  NodeToCheck(ID_ACTIVABLE, "ACTIVABLE");
}

void BombDialog::SaveToNode() {
  for (const TCampoBomba& c : kBomba) TextToNode(c.iId, c.szClave, false);
  CheckToNode(ID_EFECTO, "TIENE_EFECTO");
  // Unticking the box removes the key even if a time is still in the disabled edit; if the key
  // stayed, the next load would tick the box again.
  if (IsChecked(ID_RETARDO)) TextToNode(ID_TIEMPO, "RETARDO", false);
  else if (m_pHandle) m_pHandle->DeleteKey("RETARDO");
  CheckToNode(ID_ACTIVABLE, "ACTIVABLE");
}

// Only the edit's enabled state changes here. The time typed stays in it, so ticking the box again
// brings it back, and the node is not touched until SaveToNode.
int32_t BombDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId != ID_RETARDO) return 0;
  EnableControl(ID_TIEMPO, IsChecked(ID_RETARDO));
  return 1;
}

// --- The transfer ------------------------------------------------------------------------------------------

namespace {
// Both arrays and both groups of controls share one index: action i has the box ID_PASAR + i and
// the button ID_PROP_PASAR + i. For i = 2 these are APUNTAR, "Apuntar", 1296 and 1300, so a
// reordering must be made in both arrays alike.
constexpr const char* kAccionesTransfer[] = {"PASAR", "MIRAR", "APUNTAR", "SALTAR"};
constexpr const char* kNombresAcciones[] = {"Pasar", "Mirar", "Apuntar", "Saltar"};
}  // namespace

TransferDialog::TransferDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CTRANSFER", pHandle, pDocumento) {}

void TransferDialog::InitControls() { SetSliderRange(ID_ANGULO, 0, 359); }

void TransferDialog::EnableButtons() {
  for (int32_t i = 0; i < 4; ++i) EnableControl(ID_PROP_PASAR + i, IsChecked(ID_PASAR + i));
}

// An action's box is ticked when its key exists, whatever the block holds. Without POS the
// position and scenario edits are left as they are.
void TransferDialog::LoadFromNode() {
  if (!m_pHandle) return;
  for (int32_t i = 0; i < 4; ++i) Check(ID_PASAR + i, m_pHandle->HasKey(kAccionesTransfer[i]) ? 1 : 0);
  if (const EditorNode* pos = m_pHandle->GetByKey("POS")) {
    const EditorNode* xyz = pos->GetByKey("XYZ");
    std::string t;
    char sz[TAM_TEXTO];
    // Joins the list's words for the edit with a space before the second and the third, so 120, 45
    // and 0 give "120 45 0". A null XYZ stops the loop before its first turn, and the edit is
    // cleared.
    for (int32_t i = 0; xyz && i < 3; ++i) {
      const EditorNode* w = xyz->GetChild(i);
      if (i) t += ' ';
      if (w && w->GetText(sz, sizeof sz)) t += sz;
    }
    SetText(ID_POS, t.c_str());
    const char* e = pos->GetKeyText("ESC", sz, sizeof sz);
    SetText(ID_ESC, e ? sz : "");
  }
  NodeToSlider(ID_ANGULO, "ANGULO");
  // Has to come after the boxes are set, because the buttons take their state from them.
  EnableButtons();
}

void TransferDialog::SaveToNode() {
  if (!m_pHandle) return;
  // An unticked action loses its key with all that it holds. Ticked ones are not written here,
  // since their content is edited through their own sub-block.
  for (int32_t i = 0; i < 4; ++i)
    if (!IsChecked(ID_PASAR + i)) m_pHandle->DeleteKey(kAccionesTransfer[i]);
  char sz[TAM_TEXTO] = {};
  GetText(ID_POS, sz, sizeof sz);
  // The words present, whatever their length; missing ones "0".
  std::vector<std::string> w = editor_palabras::Palabras(sz, 3);
  while (w.size() < 3) w.emplace_back("0");
  // The list has its three words by now: "120 45" is stored as 120, 45, 0, and an empty edit as 0,
  // 0, 0.
  EditorListHandle xyz;
  xyz.Attach(nullptr, nullptr);
  for (const std::string& p : w) xyz.AppendText(p.c_str());
  xyz.Commit();
  // POS is assembled from the inside out: the list is committed before the block takes it, and the
  // block before it replaces the old one. Other keys of the old POS are lost.
  EditorBlockHandle pos;
  pos.Attach(nullptr, nullptr);
  pos.SetChild("XYZ", xyz);
  GetText(ID_ESC, sz, sizeof sz);
  pos.SetText("ESC", sz);
  pos.Commit();
  m_pHandle->ReplaceChild("POS", pos);
  SliderToNode(ID_ANGULO, "ANGULO");
}

// The range test covers the ids 1294 to 1297, and ID_PROP_PASAR follows at 1298, so a fifth action
// would make the two groups overlap. The pick mode is held by the base class, which OnLeftDown
// asks through IsPickActive.
int32_t TransferDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId == ID_PICK) TogglePickPosition(ID_POS, ID_ESC, ID_PICK, false, false);
  else if (iId >= ID_PASAR && iId < ID_PASAR + 4) EnableButtons();
  else if (iId == ID_PROP_PASAR) AbreSubbloque(*this, "PASAR", "IDD_CTPASAR");
  else return 0;
  return 1;
}

void TransferDialog::OnLeftDown() {
  if (IsPickActive() && GetSectorUnderCursor()) MousePosToControls(ID_POS, ID_ESC, false, false);
}

int32_t TransferDialog::DrawOverlay() {
  const TVector3 p = Punto(*this, ID_POS);
  DrawSquare(p, 5, ROJO);
  DrawAngleArrow(p, static_cast<float>(GetSliderPos(ID_ANGULO)));
  return 0;
}

// --- Factory and templates ---------------------------------------------------------------------------

CEditorDlg* CreaDialogoComportamiento(const char* szPlantilla, EditorNodeHandle* h, EditorDocument* d) {
  // szPlantilla must not be null, because a std::string is built from it. The result is a new
  // object, or null for a name not listed, among them sub-block templates opened from here such as
  // IDD_MUERTE and IDD_CTPASAR.
  const std::string p = szPlantilla;
  if (p == "IDD_CVALLA") return new FenceDialog(h, d);
  if (p == "IDD_CMETRALLERO") return new GunnerDialog(h, d);
  if (p == "IDD_CSELEC") return new SelectorDialog(h, d);
  if (p == "IDD_CPATRULLERO") return new PatrolMemberDialog(h, d);
  // Tank and truck share one class; the flag selects the template and whether TORRETA is handled
  // at all.
  if (p == "IDD_CTANQUE") return new VehicleBehaviourDialog(true, h, d);
  if (p == "IDD_CCAMION") return new VehicleBehaviourDialog(false, h, d);
  if (p == "IDD_CBOMBA") return new BombDialog(h, d);
  if (p == "IDD_CTRANSFER") return new TransferDialog(h, d);
  return nullptr;
}

void RegistraPlantillasComportamientos() {
  using de::Control;
  using de::Etiqueta;
  using T = de::Tipo;
  using F = FenceDialog;
  // Accented letters are written as single-byte hex escapes. Such an escape takes in every hex
  // digit that follows, so a letter from a to f right after one would need the literal to be
  // split.
  de::Registra("IDD_CVALLA", "Comportamiento Valla", 340, 300,
               {Etiqueta("Pulsar '?' para editar las posiciones inicial y final de la valla.", 10, 8, 320),
                Etiqueta("Posici\xF3n inicial", 10, 34, 100),
                Control(F::ID_INICIO, T::edicion, "", 114, 32, 160, 20, EST_SOLO_LECTURA),
                Control(F::ID_PICK_INICIO, T::check, "?", 280, 32, 26, 20, EST_PULSADOR),
                Etiqueta("Posici\xF3n final", 10, 60, 100),
                Control(F::ID_FIN, T::edicion, "", 114, 58, 160, 20, EST_SOLO_LECTURA),
                Control(F::ID_PICK_FIN, T::check, "?", 280, 58, 26, 20, EST_PULSADOR),
                Etiqueta("Escenario", 10, 86, 100),
                Control(F::ID_ESC, T::edicion, "", 114, 84, 160, 20, EST_SOLO_LECTURA),
                Etiqueta("Altura de la valla", 10, 112, 100), Control(F::ID_ALTURA, T::barra, "", 114, 108, 200, 24),
                Etiqueta("Holgura derecha", 10, 140, 100),
                Control(F::ID_HOLGURA_D, T::edicion, "", 114, 138, 60, 20, EST_NUMERO),
                Etiqueta("Holgura izquierda", 10, 166, 100),
                Control(F::ID_HOLGURA_I, T::edicion, "", 114, 164, 60, 20, EST_NUMERO),
                Control(F::ID_HACIA_D, T::check, "Hacia la derecha", 10, 190, 150, 20),
                Control(F::ID_HACIA_I, T::check, "Hacia la izquierda", 170, 190, 150, 20),
                Etiqueta("Animaci\xF3n de la valla", 10, 218, 120),
                Control(F::ID_ABI, T::combo, "", 134, 216, 180, 22, EST_DESACTIVADO)});
  using G = GunnerDialog;
  de::Registra("IDD_CMETRALLERO", "Metrallero", 340, 300,
               {Control(G::ID_MUERTE, T::boton, "Muerte...", 10, 8, 100, 24),
                Control(G::ID_VIGILADOR, T::boton, "Vigilador...", 116, 8, 100, 24),
                Control(G::ID_DISPARADOR, T::boton, "Disparador...", 222, 8, 100, 24),
                Etiqueta("Seleccione el nido al que pertenece este metrallero haciendo doble click en la lista de "
                         "bichos de la misi\xF3n.",
                         10, 38, 320, 32),
                Control(G::ID_BICHOS, T::lista, "", 10, 74, 320, 140),
                Control(G::ID_NIDO, T::edicion, "", 10, 220, 200, 20, EST_SOLO_LECTURA)});
  de::Registra("IDD_CSELEC", "Comportamiento Select", 260, 100,
               {Etiqueta("Pulsar '?' para editar el patrullaje", 10, 12, 200),
                Control(SelectorDialog::ID_PATRULLAJE, T::boton, "?", 214, 8, 30, 24)});
  using P = PatrolMemberDialog;
  de::Registra("IDD_CPATRULLERO", "Patrullero", 340, 120,
               {Etiqueta("Propiedades del patrullero", 10, 8, 200),
                Control(P::ID_DISPARADOR, T::boton, "Disparador...", 10, 30, 100, 24),
                Control(P::ID_VIGILADOR, T::boton, "Vigilador...", 116, 30, 100, 24),
                Control(P::ID_MUERTE, T::boton, "Muerte...", 222, 30, 100, 24),
                Control(P::ID_DIRIGE, T::check, "Es director de una patrulla", 10, 60, 250, 20)});
  using V = VehicleBehaviourDialog;
  // The speed group is common to both vehicles and is copied into each list. The frames carry
  // negative ids, apart from the ids the dialog's code addresses.
  const std::vector<TControlPlantilla> vel = {
      Control(-1, T::grupo, "Velocidad", 6, 6, 328, 72), Etiqueta("Velocidad normal", 14, 26, 120),
      Control(V::ID_NORMAL, T::edicion, "", 140, 24, 60, 20, EST_NUMERO), Etiqueta("Velocidad r\xE1pida", 14, 50, 120),
      Control(V::ID_RAPIDA, T::edicion, "", 140, 48, 60, 20, EST_NUMERO)};
  std::vector<TControlPlantilla> tanque = vel;
  for (const TControlPlantilla& t :
       {Control(-2, T::grupo, "Torreta", 6, 84, 328, 130), Etiqueta("Vel. giro", 14, 104, 120),
        Control(V::ID_VELGIRO, T::edicion, "", 140, 102, 60, 20, EST_NUMERO), Etiqueta("\xC1ngulo", 14, 130, 120),
        Control(V::ID_ANGULO, T::barra, "", 140, 126, 180, 24), Etiqueta("Pos. torreta", 14, 158, 120),
        Control(V::ID_POS, T::edicion, "", 140, 156, 150, 20, EST_SOLO_LECTURA),
        Control(V::ID_PICK, T::check, "?", 296, 156, 26, 20, EST_PULSADOR), Etiqueta("Umbral disp.", 14, 184, 120),
        Control(V::ID_UMBRAL, T::edicion, "", 140, 182, 60, 20, EST_NUMERO)})
    tanque.push_back(t);
  de::Registra("IDD_CTANQUE", "Comportamiento Tanque", 340, 260, tanque);
  std::vector<TControlPlantilla> camion = vel;
  // The controls are matched by id so that the frame and the labels keep their style. Only the
  // truck's copy changes, and the tank's edits stay digits-only.
  for (TControlPlantilla& c : camion)
    if (c.iId == V::ID_NORMAL || c.iId == V::ID_RAPIDA) c.uEstilo = 0;  // the truck's speeds take any text
  de::Registra("IDD_CCAMION", "C. Cami\xF3n", 340, 124, camion);
  using B = BombDialog;
  std::vector<TControlPlantilla> bomba;
  const std::pair<int32_t, const char*> campos[] = {{B::ID_RADIOINI, "Radio inicial"},
                                                     {B::ID_RADIOFIN, "Radio final"},
                                                     {B::ID_ALTURA, "Altura"},
                                                     {B::ID_VELEXPANSION, "Vel. Expansi\xF3n"},
                                                     {B::ID_DURACION, "Duraci\xF3n"}};
  // y runs down the form: five rows of 26 starting at 10 leave it at 140, where the delay goes.
  // The two boxes below land at 166 and 192 and the height becomes 260, so another field moves
  // everything after it.
  int32_t y = 10;
  for (const auto& [id, szTexto] : campos) {
    bomba.push_back(Etiqueta(szTexto, 10, y + 2, 120));
    bomba.push_back(Control(id, T::edicion, "", 140, y, 80, 20, EST_NUMERO));
    y += 26;
  }
  bomba.push_back(Control(B::ID_RETARDO, T::check, "De retardo", 10, y, 120, 20));
  bomba.push_back(Etiqueta("Tiempo", 140, y + 2, 50));
  bomba.push_back(Control(B::ID_TIEMPO, T::edicion, "", 190, y, 60, 20, EST_NUMERO | EST_DESACTIVADO));
  bomba.push_back(Control(B::ID_ACTIVABLE, T::check, "Activable", 10, y + 26, 120, 20));
  bomba.push_back(Control(B::ID_EFECTO, T::check, "Tiene efectos especiales", 10, y + 52, 220, 20));
  de::Registra("IDD_CBOMBA", "Comportamiento bomba", 280, y + 120, std::move(bomba));
  using X = TransferDialog;
  std::vector<TControlPlantilla> tr = {
      Etiqueta("Rellene los datos generales del transfer", 10, 8, 320),
      Etiqueta("Posici\xF3n y escenario al cual conduce el transfer", 10, 30, 320),
      Control(X::ID_POS, T::edicion, "", 10, 50, 150, 20, EST_SOLO_LECTURA),
      Control(X::ID_ESC, T::edicion, "", 166, 50, 120, 20, EST_SOLO_LECTURA),
      Control(X::ID_PICK, T::check, "?", 292, 50, 26, 20, EST_PULSADOR),
      Etiqueta("\xC1ngulo de destino", 10, 80, 120),
      Control(X::ID_ANGULO, T::barra, "", 134, 76, 190, 24),
      Etiqueta("Marque las propiedades del transfer y edite sus propiedades", 10, 108, 320)};
  for (int32_t i = 0; i < 4; ++i) {
    tr.push_back(Control(X::ID_PASAR + i, T::check, "", 10, 132 + 26 * i, 20, 20));
    // The texts are static so that the pointers given to Control stay valid beyond the loop turn
    // and up to the registration after it; a local string would be gone by then.
    static std::string s_Textos[4];
    s_Textos[i] = std::string("Propiedades de \"") + kNombresAcciones[i] + "\"";
    tr.push_back(Control(X::ID_PROP_PASAR + i, T::boton, s_Textos[i].c_str(), 36, 130 + 26 * i, 200, 24));
  }
  de::Registra("IDD_CTRANSFER", "Comportamiento Transfer", 340, 280, std::move(tr));
}
