// The props, lamps and shadow-colour dialogs and their templates.
#include "EditorMisiones/DialogosFarolas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "EditorMisiones/DialogosChuminadas.h"
#include "EditorMisiones/EditorAbre_local.h"
#include "EditorMisiones/MissionEditor.h"

namespace {

// Edits three parts of the world's data: props, street lamps and the shadow colour. The two list
// dialogs show one line per child node and use the line number as the child index; adding appends
// a node, rebuilds the list and opens the new entry. The lamp dialog moves its node's values into
// controls and back, and keeps the points of a light cone that is rebuilt on loading, on slider
// movement and on picking a position, while drawing just reads them. The shadow dialog keeps its
// colour as three plain list entries.
struct TTipoChuminada {
  int32_t iTipo;
  const char* szNombre;
};
// The name is both the combo text and the value stored in an entry, while the number just selects
// the dialog in EditEntry. A new type therefore needs a row here and a case there.
constexpr TTipoChuminada kTipos[] = {{1, "ANIM_SIMPLE"}, {2, "ANIM_2D"}};

// Returns 0 for a null or unknown name; no row of the table uses that number.
int32_t TipoDe(const char* sz) {
  for (const TTipoChuminada& t : kTipos)
    if (sz && std::strcmp(t.szNombre, sz) == 0) return t.iTipo;
  return 0;
}

// Degrees as 32-bit binary angle units (2^31 per half turn), computed in 64 bits and wrapped.
uint32_t UnidadesDeGrados(int64_t iGrados) {
  // Multiplying before dividing keeps the precision: 90 degrees give 2^30. The final cast drops
  // whole turns, so 360 gives 2^32, which wraps to 0, and -90 gives 3221225472, the same as 270.
  return static_cast<uint32_t>(static_cast<uint64_t>(iGrados * (int64_t{1} << 31) / 180));
}

// The point lies 100 units from p in the x-y plane and keeps p's height. The lamp's radius plays
// no part in it.
TVector3 EnAngulo(const TVector3& p, int64_t iGrados) {
  float c = 0, s = 0;
  det::cos_sin_float(UnidadesDeGrados(iGrados), c, s);
  return {p.x + 100.0f * c, p.y + 100.0f * s, p.z};
}

}  // namespace

// --- Props --------------------------------------------------------------------------------------

PropsDialog::PropsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CHUMINADAS", pHandle, pDocumento) {}

void PropsDialog::InitControls() {
  ComboReset(ID_TIPOS);
  for (const TTipoChuminada& t : kTipos) ComboAdd(ID_TIPOS, t.szNombre);
  ComboSetCurSel(ID_TIPOS, 0);
}

void PropsDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  char sz[TAM_TEXTO];
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* e = m_pHandle->GetChild(i);
    // An entry is a list with the type name first and the parameter block second. An entry without
    // a readable name still gets a line, an empty one, so that line i remains entry i.
    const char* t = e && e->GetChild(0) ? e->GetChild(0)->GetText(sz, sizeof(sz)) : nullptr;
    ListAdd(ID_LISTA, t ? t : "");
  }
  ListSetCurSel(ID_LISTA, 0);
}

// The type is read from the list line and the parameters from the node, so the list must be up to
// date with the node when this runs. A name outside the table opens nothing.
void PropsDialog::EditEntry(int32_t iIndice) {
  if (!m_pHandle || iIndice < 0 || iIndice >= m_pHandle->GetCount()) return;
  char sz[TAM_TEXTO] = {};
  ListGetText(ID_LISTA, iIndice, sz, sizeof(sz));
  EditorNode* pParametros = m_pHandle->GetChild(iIndice)->GetChild(1);
  switch (TipoDe(sz)) {
    case 1: editor_abre::AbreBloque<AnimSimplePropDialog>(*this, pParametros); break;
    case 2: editor_abre::AbreBloque<Anim2DPropDialog>(*this, pParametros); break;
    default: break;
  }
}

int32_t PropsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  // The shared helper sees the command first, and just what it declines reaches the switch below.
  if (ListOfChildrenCommand(iCodigo, iId, {ID_LISTA, ID_MENOS, ID_EDITA}, [this](int32_t i) { EditEntry(i); })) return 1;
  switch (iId) {
    case ID_MAS: {
      const int32_t k = ComboGetCurSel(ID_TIPOS);
      if (k < 0 || !m_pHandle) break;
      char sz[TAM_TEXTO] = {};
      ComboGetText(ID_TIPOS, k, sz, sizeof(sz));
      // Name first, then an empty block for the parameters: the order that LoadFromNode and
      // EditEntry expect.
      EditorListNode entrada;
      entrada.Append(std::make_unique<EditorValueNode>(sz));
      entrada.Append(std::make_unique<EditorBlockNode>());
      m_pHandle->AppendNode(&entrada);
      // The list must be rebuilt before EditEntry, which takes the new entry's type from its line.
      LoadFromNode();
      EditEntry(m_pHandle->GetCount() - 1);
      break;
    }
    default: return 0;
  }
  return 1;
}

// --- Lamps --------------------------------------------------------------------------------------

LampsDialog::LampsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_FAROLAS", pHandle, pDocumento) {}

void LampsDialog::LoadFromNode() {
  ListReset(ID_LISTA);
  char sz[TAM_TEXTO];
  // A line per lamp, named or not, so that "-" and "?" act on the lamp of the line.
  for (int32_t i = 0; m_pHandle && i < m_pHandle->GetCount(); ++i) {
    const EditorNode* b = m_pHandle->GetChild(i);
    const char* t = b ? b->GetKeyText("TOKEN", sz, sizeof(sz)) : nullptr;
    ListAdd(ID_LISTA, t ? t : SIN_NOMBRE);
  }
  ListSetCurSel(ID_LISTA, 0);
}

void LampsDialog::OpenLamp(int32_t iIndice) {
  if (m_pHandle && iIndice >= 0) editor_abre::AbreBloque<LampDialog>(*this, m_pHandle->GetChild(iIndice));
}

int32_t LampsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  // Selecting a line moves the game view to that lamp. This is tested before the shared helper,
  // which also receives ID_LISTA.
  if (iId == ID_LISTA && iCodigo == LBN_SELCHANGE) {
    ShowLamp(ListGetCurSel(ID_LISTA));
    return 1;
  }
  if (ListOfChildrenCommand(iCodigo, iId, {ID_LISTA, ID_MENOS, ID_EDITA}, [this](int32_t i) { OpenLamp(i); })) return 1;
  if (iId != ID_MAS) return 0;
  if (!m_pHandle) return 1;
  EditorBlockNode nueva;
  // The placeholder is stored as a real TOKEN value, so the lamp dialog opens with it in the token
  // field.
  nueva.Append("TOKEN", std::make_unique<EditorValueNode>(SIN_NOMBRE));
  m_pHandle->AppendNode(&nueva);
  LoadFromNode();
  // The new lamp was appended at the end, so its index is the count minus one.
  OpenLamp(m_pHandle->GetCount() - 1);
  return 1;
}

void LampsDialog::ShowLamp(int32_t iIndice) {
  const EditorNode* b = m_pHandle && iIndice >= 0 ? m_pHandle->GetChild(iIndice) : nullptr;
  const EditorNode* pPos = b ? b->GetByKey("POSMUNDO") : nullptr;
  char sz[TAM_ESCENARIO] = {};
  // The view moves when POSMUNDO holds both a scenario name and coordinates and the editor exists;
  // otherwise it stays where it is.
  if (pPos && pPos->GetKeyText("ESC", sz, sizeof(sz)) && pPos->GetByKey("XYZ") && g_pMissionEditor) {
    float v[3] = {0, 0, 0};
    pPos->GetByKey("XYZ")->GetVector3(v);
    g_pMissionEditor->GoToPosition(sz, {v[0], v[1], v[2]});
  }
}

// The arc is walked backwards from its end, so the line closes at the start. A start of 90 and a
// width of 2 give the points at 90 degrees, p, 92, 91 and 90, which is 3 + 2 = 5. A width of 0 or
// less gives just the first three.
std::vector<TVector3> LampCone(const TVector3& p, int32_t iInicio, int32_t iAbertura) {
  std::vector<TVector3> cono;
  cono.reserve(static_cast<size_t>(3 + std::max(iAbertura, 0)));
  cono.push_back(EnAngulo(p, iInicio));
  cono.push_back(p);
  // The sum is made in 64 bits so that it cannot overflow. Going past a full turn is fine, as the
  // unit conversion wraps: 350 + 20 = 370 lands at 10 degrees.
  cono.push_back(EnAngulo(p, int64_t{iInicio} + iAbertura));
  for (int32_t k = 1; k <= iAbertura; ++k) cono.push_back(EnAngulo(p, int64_t{iInicio} + iAbertura - k));
  return cono;
}

LampDialog::LampDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_FAROLA", pHandle, pDocumento) {}

void LampDialog::InitControls() {
  FillAbiCombo(ID_ABI);
  // Both sliders count whole degrees up to 359, so start plus width reaches at most 718, which the
  // angle conversion wraps.
  SetSliderMax(ID_INICIO, 359);
  SetSliderMax(ID_ABERTURA, 359);
}

void LampDialog::LoadFromNode() {
  NodeToText(ID_TOKEN, "TOKEN");
  // Without POSMUNDO the position and scenario fields are left alone. With the block but no XYZ
  // the position shown is 0, 0, 0.
  if (const EditorNode* pPos = m_pHandle ? m_pHandle->GetByKey("POSMUNDO") : nullptr) {
    float v[3] = {0, 0, 0};
    if (const EditorNode* pXyz = pPos->GetByKey("XYZ")) pXyz->GetVector3(v);
    WriteVectorInt(ID_POSICION, v);
    char sz[TAM_ESCENARIO] = {};
    const char* t = pPos->GetKeyText("ESC", sz, sizeof(sz));
    SetText(ID_ESCENARIO, t ? t : "");
  }
  // KeyText leaves the value it finds in m_szTextBuffer, so the text is used at once, before the
  // next KeyText call. A lamp without these keys starts with radio 10 and altura 80.
  SetText(ID_RADIO, KeyText("RADIO") ? m_szTextBuffer : "10");
  SetText(ID_ALTURA, KeyText("ALTURA") ? m_szTextBuffer : "80");
  if (KeyText("ABI")) NodeToCombo(ID_ABI, "ABI");
  else ComboSetCurSel(ID_ABI, ComboFindExact(ID_ABI, -1, "FAROLA.ABI"));
  NodeToSlider(ID_INICIO, "INIT_ANG");
  NodeToSlider(ID_ABERTURA, "OFFSET_ANG");
  // Comes last, because the cone is computed from the position and slider controls filled above.
  BuildCone();
}

void LampDialog::SaveToNode() {
  if (!m_pHandle) return;
  TextToNode(ID_TOKEN, "TOKEN", false);
  float v[3];
  ReadVector(ID_POSICION, v);
  EditorBlockHandle pos;
  // The position block is built on its own, attached to no node, and takes the place of POSMUNDO
  // after Commit.
  pos.Attach(nullptr, nullptr);
  pos.SetVectorInt("XYZ", v);
  char sz[TAM_ESCENARIO] = {};
  GetText(ID_ESCENARIO, sz, sizeof(sz));
  // With no scenario name the ESC key is left out, and ShowLamp then does not move the view for
  // this lamp.
  if (sz[0]) pos.SetText("ESC", sz);
  pos.Commit();
  m_pHandle->ReplaceChild("POSMUNDO", pos);
  TextToNode(ID_RADIO, "RADIO", false);
  TextToNode(ID_ALTURA, "ALTURA", false);
  ComboToNode(ID_ABI, "ABI");
  SliderToNode(ID_INICIO, "INIT_ANG");
  SliderToNode(ID_ABERTURA, "OFFSET_ANG");
}

// Reads the controls and not the node, so the cone follows changes that are not saved yet. It has
// to run again after a change to the position or to either slider, because DrawOverlay uses the
// stored points.
void LampDialog::BuildCone() {
  float v[3];
  ReadVector(ID_POSICION, v);
  const int32_t w = GetSliderPos(ID_ABERTURA);
  m_Cono = LampCone({v[0], v[1], v[2]}, GetSliderPos(ID_INICIO), w);
  GLOG("INF: [Editor] diferencia: %d\n", w);
}

int32_t LampDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId != ID_PICK) return 0;
  TogglePickPosition(ID_POSICION, ID_ESCENARIO, ID_PICK, false, false);
  BringGameWindowToTop();
  return 1;
}

int32_t LampDialog::OnMessage(uint32_t uMensaje, uint64_t, int64_t lParam) {
  // The slider is recognised by its control id in lParam. Radius and height need no such handling,
  // as DrawOverlay reads them afresh.
  if (uMensaje == WM_HSCROLL && (lParam == ID_INICIO || lParam == ID_ABERTURA)) BuildCone();
  return 0;
}

void LampDialog::OnLeftDown() {
  // A click sets the position just while the pick button is down and the cursor is over a sector.
  if (!GetSectorUnderCursor() || !IsChecked(ID_PICK)) return;
  MousePosToControls(ID_POSICION, ID_ESCENARIO, false, false);
  BuildCone();
}

int32_t LampDialog::DrawOverlay() {
  float v[3];
  ReadVector(ID_POSICION, v);
  const TVector3 p{v[0], v[1], v[2]};
  char sz[TAM_ESCENARIO] = {};
  GetText(ID_ESCENARIO, sz, sizeof(sz));
  DrawElementMarker(p, sz, ROJO);
  // The marker call above receives the scenario name, but the ellipse and the cone do not, so they
  // are drawn only when the lamp's scenario is the one in view.
  if (!sz[0] || std::strcmp(sz, GetViewScenarioName()) != 0) return 0;
  DrawEllipse(p, static_cast<float>(GetControlInt(ID_RADIO)), static_cast<float>(GetControlInt(ID_ALTURA)), AMARILLO, 1);
  DrawPointList(m_Cono, AMARILLO, false);
  return 0;
}

// --- Shadows ------------------------------------------------------------------------------------

ShadowsDialog::ShadowsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_SOMBRAS", pHandle, pDocumento) {}

void ShadowsDialog::LoadFromNode() {
  // Only a whole colour is shown: a list of one or two numbers leaves the fields empty.
  if (!m_pHandle || m_pHandle->GetCount() < 3) return;
  char sz[TAM_TEXTO];
  const int32_t ids[3] = {ID_R, ID_G, ID_B};
  for (int32_t i = 0; i < 3; ++i) {
    const char* t = m_pHandle->GetChild(i) ? m_pHandle->GetChild(i)->GetText(sz, sizeof(sz)) : nullptr;
    SetText(ids[i], t ? t : "");
  }
}

void ShadowsDialog::SaveToNode() {
  if (!m_pHandle) return;
  while (m_pHandle->GetCount() > 0) m_pHandle->DeleteAt(0);
  // The old colour is already deleted here, so one empty field is enough to leave the list empty.
  // A colour is thus stored with all three numbers or not at all, which matches what LoadFromNode
  // accepts.
  if (!HasText(ID_R) || !HasText(ID_G) || !HasText(ID_B)) return;
  char sz[TAM_TEXTO];
  for (int32_t id : {ID_R, ID_G, ID_B}) {
    GetText(id, sz, sizeof(sz));
    m_pHandle->AppendText(sz);
  }
}

// --- Templates ----------------------------------------------------------------------------------

void RegistraPlantillasFarolas() {
  using T = TControlPlantilla::Tipo;
  using editor_abre::Ru;
  // The control numbers must equal the ids in PropsDialog. The literal is split after \xF1 because
  // a hex escape takes in all hex digits that follow, and the "ad" of the next piece would become
  // part of it.
  editor_abre::Registra(
      "IDD_CHUMINADAS", "Chuminadas del Mundo", 170, 200,
      {{-1, T::texto, "Seleccionar una chuminada y a\xF1" "adirla a la lista de chuminadas con el bot\xF3n '+'", Ru(7, 4, 156, 20)},
       {1356, T::combo, "", Ru(7, 26, 130, 60)},
       {1103, T::boton, "+", Ru(141, 26, 22, 14)},
       {-2, T::texto,
        "Editar una chuminada haciendo doble click en la lista; o seleccionando una y pulsando '?'. Borrar con '-'",
        Ru(7, 44, 156, 28)},
       {1357, T::lista, "", Ru(7, 74, 130, 100)},
       {1104, T::boton, "-", Ru(141, 74, 22, 14)},
       {1105, T::boton, "?", Ru(141, 92, 22, 14)},
       {IDOK, T::boton, "OK", Ru(7, 180, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(113, 180, 50, 14)}});
  // The numbers 1103 to 1105 also serve in the props template; each dialog looks up its own
  // controls, so they need to be unique just within one template.
  editor_abre::Registra(
      "IDD_FAROLAS", "Lista de Farolas", 170, 190,
      {{-1, T::texto,
        "Para crear una farola nueva, pulse '+', para borrar o editar, selecci\xF3nela en la lista y pulse '-' o '?' "
        "respectivamente.",
        Ru(7, 4, 156, 36)},
       {1103, T::boton, "+", Ru(7, 42, 22, 14)},
       {1104, T::boton, "-", Ru(33, 42, 22, 14)},
       {1105, T::boton, "?", Ru(59, 42, 22, 14)},
       {1246, T::lista, "", Ru(7, 60, 156, 104)},
       {IDOK, T::boton, "OK", Ru(7, 170, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(113, 170, 50, 14)}});
  // Position and scenario are read-only, so they come from the node or from a pick in the game
  // view. Control 1016 is a check box, whose state OnLeftDown tests to know whether picking is on.
  editor_abre::Registra(
      "IDD_FAROLA", "Editor de Farola", 200, 260,
      {{-1, T::texto, "Introducir un token para esta farola", Ru(7, 4, 186, 10)},
       {1005, T::edicion, "", Ru(7, 16, 186, 12), EST_MAYUSCULAS},
       {-2, T::texto, "Pulse el bot\xF3n '?' para especificar. la posici\xF3n de la farola", Ru(7, 32, 186, 18)},
       {-3, T::texto, "Coordenadas", Ru(7, 54, 56, 10)},
       {1006, T::edicion, "", Ru(64, 52, 102, 12), EST_SOLO_LECTURA},
       {1016, T::check, "?", Ru(171, 52, 22, 12), EST_PULSADOR},
       {-4, T::texto, "Escenario", Ru(7, 70, 56, 10)},
       {1007, T::edicion, "", Ru(64, 68, 102, 12), EST_SOLO_LECTURA},
       {-5, T::texto, "Especifique altura y radio del volumen de render", Ru(7, 86, 186, 18)},
       {-6, T::texto, "Radio", Ru(7, 108, 30, 10)},
       {1030, T::edicion, "", Ru(40, 106, 50, 12), EST_NUMERO},
       {-7, T::texto, "Altura", Ru(100, 108, 30, 10)},
       {1031, T::edicion, "", Ru(133, 106, 50, 12), EST_NUMERO},
       {-8, T::texto, "Seleccione la animaci\xF3n de la farola", Ru(7, 124, 186, 10)},
       {1251, T::combo, "", Ru(7, 136, 186, 80)},
       {-9, T::texto, "\xC1ngulo de abertura", Ru(7, 156, 186, 10)},
       {1560, T::barra, "", Ru(7, 168, 186, 16)},
       {-10, T::texto, "Offset \xE1ngulo", Ru(7, 188, 186, 10)},
       {1561, T::barra, "", Ru(7, 200, 186, 16)},
       {IDOK, T::boton, "OK", Ru(7, 238, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(143, 238, 50, 14)}});
  // The three edit fields must keep the numbers of ID_R, ID_G and ID_B, through which the colour
  // is loaded and saved in that order.
  editor_abre::Registra("IDD_SOMBRAS", "Sombras...", 150, 90,
                        {{-1, T::texto, "Definir el RGB de las sombras", Ru(7, 4, 136, 10)},
                         {-2, T::texto, "R", Ru(7, 22, 10, 10)},
                         {1333, T::edicion, "", Ru(18, 20, 28, 12), EST_NUMERO},
                         {-3, T::texto, "G", Ru(52, 22, 10, 10)},
                         {1334, T::edicion, "", Ru(63, 20, 28, 12), EST_NUMERO},
                         {-4, T::texto, "B", Ru(97, 22, 10, 10)},
                         {1335, T::edicion, "", Ru(108, 20, 28, 12), EST_NUMERO},
                         {IDOK, T::boton, "OK", Ru(7, 68, 50, 14), EST_POR_DEFECTO},
                         {IDCANCEL, T::boton, "Cancel", Ru(93, 68, 50, 14)}});
}
