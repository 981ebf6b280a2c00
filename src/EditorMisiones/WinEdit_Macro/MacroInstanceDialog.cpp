// MacroInstanceDialog's frame: the header read into rows, the layout, the level controls, the
// load, save and check flow, the commands, picking and the drawing; each kind's own part is in
// TiposMacro.cpp.
#include "EditorMisiones/WinEdit_Macro/MacroInstanceDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Base/LeeFicheroEntero.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/WinEdit_Macro/CabeceraMacro.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

constexpr const char* kAtencion = "Atenci\xF3n";
constexpr int32_t kAnchoEtiquetas = 200, kAltoFila = 20;
// The unrecognised kinds' and the missing parameters' messages are bounded, as their boxes are.
constexpr size_t kMensajeMaximo = 2000;
// Indexed by set number, in the same order as auLevelRadios. The literals are split because "c" is
// a hexadecimal digit and would otherwise be read as part of the escape before it.
constexpr const char* kNombresNivel[] = {"normal", "f\xE1" "cil", "dif\xED" "cil"};

}  // namespace

MacroInstanceDialog::MacroInstanceDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg(PLANTILLA, pHandle, pDocumento) {
  const char* sz = g_pMundo ? g_pMundo->GetNombreEscenario(0) : nullptr;
  CopiaCortada(m_szViewScenario, sizeof(m_szViewScenario), sz ? sz : "");
}

// A slider still open would outlive the dialog it was opened from, so it is cancelled here as well
// as in OnClosing.
MacroInstanceDialog::~MacroInstanceDialog() { CloseSlider(); }

std::string MacroInstanceDialog::ControlText(int32_t iId) {
  // m_szTextBuffer is shared with the messages and the title, so its previous content is lost; the
  // caller gets a copy of its own.
  GetText(iId, m_szTextBuffer, TAM_TEXTO);
  return m_szTextBuffer;
}

// --- Building the rows ------------------------------------------------------------------------

uint16_t MacroInstanceDialog::CreateControl(TControlPlantilla::Tipo tipo, int32_t iAncho, int32_t iAlto,
                                            uint32_t uEstilo, const char* szTexto) {
  // The id is used up even if the control can't be created, but then the layout position and
  // extents stay as they were. Otherwise the next control goes 4 to the right: at x 10 with width
  // 80, the right extent is at least 90 and the next x is 94.
  const uint16_t id = m_uSiguiente++;
  if (!CreaControl(id, tipo, szTexto ? szTexto : "", {m_x, m_y, iAncho, iAlto}, uEstilo)) return id;
  m_iDerecha = std::max(m_iDerecha, m_x + iAncho);
  m_iAbajo = std::max(m_iAbajo, m_y + iAlto);
  m_x += iAncho + 4;
  return id;
}

void MacroInstanceDialog::Label(const MacroParam& p) {
  char sz[300];
  std::snprintf(sz, sizeof(sz), "%s %s", p.bMandatory ? " " : "*", p.szName);
  // A label width of 0 means that none has been set, and kAnchoEtiquetas applies.
  CreateControl(TControlPlantilla::Tipo::texto, m_iAnchoEtiquetas ? m_iAnchoEtiquetas : kAnchoEtiquetas, kAltoFila, 0, sz);
}

void MacroInstanceDialog::ReadHeader(const char* szRuta) {
  if (!szRuta || !szRuta[0]) return;
  int32_t iTam = 0;
  std::unique_ptr<char[]> pTexto = LeeFicheroEntero(szRuta, &iTam);
  if (!pTexto) {
    GLOG("WAR: [Editor] No existe la macro %s: el di\xE1logo no tiene par\xE1metros\n", szRuta);
    return;
  }
  const uint16_t uNota = CreateControl(TControlPlantilla::Tipo::texto, m_iAnchoEtiquetas ? m_iAnchoEtiquetas : kAnchoEtiquetas,
                                       kAltoFila, 0, "Par\xE1metros con '*' son opcionales");
  m_x = m_iMargen;
  m_y += GetRectControl(uNota).alto + 5;
  std::string desconocidos;
  int32_t nDesconocidos = 0;
  // A negative size is taken as an empty text, since the conversion to size_t would make it huge.
  for (const TLineaCabecera& l : LeeCabeceraMacro(std::string_view(pTexto.get(), static_cast<size_t>(std::max(iTam, 0))))) {
    switch (l.tipo) {
      case TLineaCabecera::Tipo::separador_x:
        // The column's final width is not known yet, so the line is created with no size and
        // remembered. The next vertical separator sizes it, or InitControls if there is none.
        m_SeparadoresX.push_back(CreateControl(TControlPlantilla::Tipo::grupo, 0, 0, 0));
        m_x = m_iMargen;
        m_y += 5 + 16;
        break;
      case TLineaCabecera::Tipo::separador_y: {
        // The finished column's lines must be sized before m_iMargen moves to the new column.
        // Clearing the list leaves InitControls with the last column's lines.
        for (uint16_t id : m_SeparadoresX) SetTamanoControl(id, m_iDerecha - m_iMargen, 16);
        m_SeparadoresX.clear();
        m_x = m_iDerecha + 7;
        m_y = 0;
        m_SeparadoresY.push_back(CreateControl(TControlPlantilla::Tipo::grupo, 0, 0, 0));
        m_y = 10;
        // CreateControl has already raised m_iDerecha to the separator's x. From a right edge of
        // 300, the separator stands at 307 and the new column starts at 327.
        m_iDerecha += 20;
        m_iMargen = m_x = m_iDerecha;
        // Without a number the new column keeps the label width in force, whereas ANCHO_ETIQUETAS
        // with 0 goes back to the default.
        if (l.iNumero != 0) m_iAnchoEtiquetas = l.iNumero;
        break;
      }
      case TLineaCabecera::Tipo::ancho_etiquetas: m_iAnchoEtiquetas = l.iNumero; break;
      case TLineaCabecera::Tipo::parametro:
        if (AddParam(l.tipoDato.c_str(), l.nombre.c_str(), l.texto.c_str(), l.bObligatorio, l.bPorNivel)) break;
        // The count goes on after the list has reached its limit, so the message gives the full
        // number even if it does not name them all.
        ++nDesconocidos;
        if (desconocidos.size() < kMensajeMaximo) desconocidos += "\t" + l.tipoDato + " " + l.nombre + "\n";
        break;
    }
  }
  if (nDesconocidos == 0) return;
  const bool bVarios = nDesconocidos > 1;
  std::snprintf(m_szTextBuffer, TAM_TEXTO,
                "Alguien se ha inventado, o ya no se soporta%s %d tipo%s de dato%s:\n\n%s\nLos strings de los tipos "
                "est\xE1n definidos en WinEdit_Macro, en CtrlName[].",
                bVarios ? "n" : "", nDesconocidos, bVarios ? "s" : "", bVarios ? "s" : "", desconocidos.c_str());
  ShowMessage(m_szTextBuffer, kAtencion, MB_OK);
}

bool MacroInstanceDialog::AddParam(const char* szTipo, const char* szNombre, const char* szTexto, bool bObligatorio,
                                   bool bPorNivel) {
  const int32_t iKind = BuscaTipoMacro(szTipo ? szTipo : "");
  if (iKind < 0 || !szNombre) return false;
  // The header decides: values stored per level for a parameter now declared single are merged
  // before any control loads them.
  if (!bPorNivel && m_pHandle && m_pHandle->IsPerLevel(szNombre)) m_pHandle->MakeSingle(szNombre);
  // m_PerLevel and the sets keep plain pointers to this object. It lives on the heap, so they stay
  // valid when pp is moved into m_Params at the end.
  auto pp = std::make_unique<MacroParam>();
  MacroParam& p = *pp;
  p.iKind = iKind;
  CopiaCortada(p.szName, sizeof(p.szName), szNombre);
  CopiaCortada(p.szText, sizeof(p.szText), szTexto ? szTexto : "");
  p.bMandatory = bObligatorio;
  p.bPerLevel = bPorNivel;
  const int32_t nSets = bPorNivel ? 3 : 1;
  for (int32_t i = 0; i < nSets; ++i) {
    p.apSets[static_cast<size_t>(i)] = std::make_unique<MacroParamSet>();
    MacroParamSet& s = *p.apSets[static_cast<size_t>(i)];
    s.pParam = &p;
    // The three sets start at the same margin and m_y does not change between them, so they lie on
    // top of one another and all but the first are hidden.
    m_x = m_iMargen;
    // ShowSet walks the ids from uFirst up to, but not including, uEnd. Whatever belongs to the
    // set must therefore be created between these two marks, and nothing else.
    s.uFirst = m_uSiguiente;
    CreateKind(p, s);
    // A kind that created no controls gets no box for its header text either.
    if (p.szText[0] && s.uFirst != m_uSiguiente)
      SetText(CreateControl(TControlPlantilla::Tipo::edicion, 80, kAltoFila, EST_SOLO_LECTURA), p.szText);
    s.uEnd = m_uSiguiente;
    m_iFinFila = std::max(m_iFinFila, m_x);
    if (i > 0) ShowSet(s, false);
  }
  if (bPorNivel) {
    // Created after the last set is closed, so that hiding a set leaves the level controls
    // visible.
    p.uLevelBox = CreateControl(TControlPlantilla::Tipo::check, 20, kAltoFila, 0);
    const uint16_t uF = CreateControl(TControlPlantilla::Tipo::radio, 35, kAltoFila, 0, "F");
    const uint16_t uN = CreateControl(TControlPlantilla::Tipo::radio, 35, kAltoFila, 0, "N");
    const uint16_t uD = CreateControl(TControlPlantilla::Tipo::radio, 35, kAltoFila, 0, "D");
    // The index is the set number: normal, easy, hard. On screen the order is F, N, D, so position
    // and index differ.
    p.auLevelRadios = {uN, uF, uD};
    m_PerLevel.push_back(&p);
    CheckRadio(uN, uF, uD);
    if (m_pHandle && m_pHandle->IsPerLevel(szNombre)) {
      Check(p.uLevelBox, 1);
    } else if (m_pHandle && m_pHandle->HasParam(szNombre)) {
      // A value stored once is spread to the levels while the box stays clear, so that the three
      // sets can be loaded. SaveToNode makes it single again if the box is still clear then.
      m_pHandle->MakePerLevel(szNombre);
    }
    ApplyLevelBox(p);
  }
  m_x = m_iMargen;
  // The row's height is that of its main control; a kind without one does not move the next row
  // down.
  if (GetItem(p.Current().uMain)) m_y += GetRectControl(p.Current().uMain).alto + 5;
  m_Params.push_back(std::move(pp));
  return true;
}

void MacroInstanceDialog::ShowSet(const MacroParamSet& s, bool bMuestra) {
  // The counter is wider than the 16-bit ids, so it can pass the last one without wrapping.
  for (int32_t id = s.uFirst; id < s.uEnd; ++id) ShowControl(id, bMuestra);
}

void MacroInstanceDialog::ApplyLevelBox(MacroParam& p) {
  const bool bMarcada = IsChecked(p.uLevelBox);
  // Clearing the box returns to set 0, the one SaveToNode writes for a single value. The other
  // sets are just hidden here, so ticking the box again before saving finds their controls as they
  // were.
  if (!bMarcada) {
    ShowSet(p.Current(), false);
    p.iCurrentSet = 0;
    ShowSet(p.Current(), true);
    CheckRadio(p.auLevelRadios[0], p.auLevelRadios[1], p.auLevelRadios[2]);
  }
  for (uint16_t id : p.auLevelRadios) EnableControl(id, bMarcada);
}

void MacroInstanceDialog::SelectSet(MacroParam& p, int32_t iSet) {
  // The radios are set even when the set does not change, which keeps them in step with a click on
  // the current one.
  for (uint16_t id : p.auLevelRadios) Check(id, id == p.auLevelRadios[static_cast<size_t>(iSet)] ? 1 : 0);
  if (iSet == p.iCurrentSet) return;
  ShowSet(p.Current(), false);
  p.iCurrentSet = iSet;
  ShowSet(p.Current(), true);
}

void MacroInstanceDialog::InitControls() {
  char szRuta[300];
  const char* szMacro = m_pHandle ? m_pHandle->GetMacroName() : nullptr;
  std::snprintf(szRuta, sizeof(szRuta), "%s\\%s.mac", "DATA\\MACROS\\", szMacro ? szMacro : "");
  // The rows come first: all positions and sizes below depend on the extents that creating them
  // leaves behind.
  ReadHeader(szMacro && szMacro[0] ? szRuta : "");
  // The level column just right of the longest row.
  for (MacroParam* p : m_PerLevel) {
    // Taken from the box before it moves and applied to its radios too, so the group keeps its
    // spacing. With the longest row ending at 400 and the box at 350, dx is 54 and the box goes to
    // 404.
    const int32_t dx = m_iFinFila + 4 - GetRectControl(p->uLevelBox).x;
    MueveControl(p->uLevelBox, GetRectControl(p->uLevelBox).x + dx, GetRectControl(p->uLevelBox).y);
    for (uint16_t id : p->auLevelRadios) {
      const TRectControl r = GetRectControl(id);
      MueveControl(id, r.x + dx, r.y);
    }
  }
  if (!m_PerLevel.empty()) {
    // The level groups have been lined up, so the first one's D radio, the rightmost, gives the
    // dialog's right edge. The extent measured while building still reflects the old positions.
    const TRectControl r = GetRectControl(m_PerLevel.front()->auLevelRadios[2]);
    m_iDerecha = r.x + r.ancho;
  }
  // Read before the button moves; its width places Cancel 5 to the right of OK, and its height
  // goes into the dialog's.
  const TRectControl ok = GetRectControl(IDOK);
  MueveControl(IDOK, 10, m_iAbajo + 5);
  MueveControl(IDCANCEL, ok.ancho + 15, m_iAbajo + 5);
  SetTamano(m_iDerecha + 10, m_iAbajo + ok.alto + 30);
  std::snprintf(m_szTextBuffer, TAM_TEXTO, "Macro: %s", szMacro ? szMacro : "");
  SetTitulo(m_szTextBuffer);
  // Hidden sets are filled too, because SelectSet merely shows them and would otherwise reveal
  // unfilled controls.
  for (auto& p : m_Params)
    for (int32_t i = 0; i < p->NumSets(); ++i) FillKind(*p, *p->apSets[static_cast<size_t>(i)]);
  for (uint16_t id : m_SeparadoresX) SetTamanoControl(id, m_iDerecha - m_iMargen, 16);
  // The vertical lines run the full height, which is known once all the rows exist.
  for (uint16_t id : m_SeparadoresY) SetTamanoControl(id, 7, m_iAbajo);
}

// --- Loading, saving and checking ---------------------------------------------------------------

void MacroInstanceDialog::LoadFromNode() {
  for (auto& p : m_Params)
    for (int32_t i = 0; i < p->NumSets(); ++i) LoadKind(*p, *p->apSets[static_cast<size_t>(i)], Level(*p, i));
  float fAngulo = 0;
  // Read after the rows are loaded, so that the preview starts from the angle the slider shows.
  // Without such a row the angle is 0.
  if (m_pPreviewAngle) fAngulo = static_cast<float>(GetSliderPos(m_pPreviewAngle->Current().uMain));
  if (g_pMissionEditor) g_pMissionEditor->SetInstancePreview(true, m_szLoadedToken, m_vPreview, m_iPreviewScenario, fAngulo);
}

void MacroInstanceDialog::SaveToNode() {
  for (auto& p : m_Params) {
    // This has to come before the saving loop: the cleared bPerLevel limits it to set 0, and the
    // handle must already be single when that value is written.
    if (p->bPerLevel && !IsChecked(p->uLevelBox)) {
      if (m_pHandle) m_pHandle->MakeSingle(p->szName);
      p->bPerLevel = false;
    }
    for (int32_t i = 0; i < (p->bPerLevel ? 3 : 1); ++i) SaveKind(*p, *p->apSets[static_cast<size_t>(i)], Level(*p, i));
  }
  if (g_pMissionEditor) g_pMissionEditor->SetInstancePreview(false, nullptr, {0, 0, 0}, -1, 0);
}

bool MacroInstanceDialog::CheckMandatory(std::string& lista) {
  bool bCompleto = true;
  for (auto& p : m_Params) {
    // A parameter with header text counts as filled, since that text is its default.
    if (!p->bMandatory || p->szText[0]) continue;
    // The box is asked as well as bPerLevel, because this check runs before SaveToNode has brought
    // the two into line.
    const int32_t nSets = p->bPerLevel && IsChecked(p->uLevelBox) ? 3 : 1;
    for (int32_t i = 0; i < nSets; ++i) {
      if (MandatoryKind(*p, *p->apSets[static_cast<size_t>(i)], Level(*p, i))) continue;
      bCompleto = false;
      char sz[320];
      // A parameter with a single value is reported under "normal", the name at index 0.
      std::snprintf(sz, sizeof(sz), "\t%s, dificultad %s.\n", p->szName, kNombresNivel[i]);
      // A line that would pass the limit is left out whole, but bCompleto is already false, so the
      // check fails all the same.
      if (lista.size() + std::strlen(sz) < kMensajeMaximo) lista += sz;
    }
  }
  return bCompleto;
}

bool MacroInstanceDialog::OnOK() {
  std::string faltan;
  if (!CheckMandatory(faltan)) {
    std::snprintf(m_szTextBuffer, TAM_TEXTO, "Se ha dejado los siguientes campos obligatorios sin rellenar:\n\n%s",
                  faltan.c_str());
    ShowMessage(m_szTextBuffer, kAtencion, MB_OK);
    // Returning before the base class's OnOK means that nothing is accepted while a mandatory
    // field is empty.
    return false;
  }
  return CEditorDlg::OnOK();
}

void MacroInstanceDialog::OnClosing() {
  if (g_pMissionEditor) g_pMissionEditor->SetInstancePreview(false, nullptr, {0, 0, 0}, -1, 0);
  CloseSlider();
}

void MacroInstanceDialog::CloseSlider() {
  m_pSliderParam = nullptr;
  // m_pSlider is emptied before the cancel is sent, so a call back into this dialog while the
  // slider closes finds nothing to close a second time.
  if (CEditorDlg* d = std::exchange(m_pSlider, nullptr)) ProcedimientoEstatico(d->GetUserData(), WM_COMMAND, IDCANCEL, 0);
}

// --- Commands ---------------------------------------------------------------------------------

int32_t MacroInstanceDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) {
  for (MacroParam* p : m_PerLevel) {
    if (iId == p->uLevelBox) {
      ApplyLevelBox(*p);
      return 1;
    }
    for (int32_t i = 0; i < 3; ++i)
      if (iId == p->auLevelRadios[static_cast<size_t>(i)]) {
        SelectSet(*p, i);
        return 1;
      }
  }
  switch (iId) {
    case CMD_TIP:
      if (m_uTipEdit) SetText(m_uTipEdit, lDato ? reinterpret_cast<const char*>(lDato) : "");
      // The target is good for one answer; a later CMD_TIP without a new target changes no text.
      m_uTipEdit = 0;
      return 1;
    case CMD_ALTURA: ApplySliderHeight(static_cast<int32_t>(lDato)); return 1;
    case CMD_SLIDER_CERRADO:
      // The slider has closed by itself, so its pointers are dropped without sending it a cancel.
      m_pSlider = nullptr;
      m_pSliderParam = nullptr;
      return 1;
    case CMD_CIERRA_SLIDER:
      // Must be noted before CloseSlider, which clears m_pSliderParam. The note lasts until the
      // next Run.
      m_pSliderSinFoco = m_pSliderParam;
      CloseSlider();
      return 1;
    default: break;
  }
  for (auto& p : m_Params) {
    // Only the shown set's main control is matched; the ids of hidden sets fall through.
    if (p->Current().uMain != iId) continue;
    m_pCurrent = p.get();
    // Using another row's main control releases the pick button that was down, so that a later
    // click in the view does not fill the earlier row.
    if (m_bPickActive && m_iPickButton != iId) Check(m_iPickButton, 0);
    MainAction(*p, p->Current(), Level(*p, p->iCurrentSet), iCodigo);
    return 1;
  }
  for (const MacroExtraButton& b : m_Extras) {
    if (b.uButton != iId) continue;
    // The button knows its main control, not its parameter, so the owner is found through the set
    // shown now.
    for (auto& p : m_Params)
      if (p->Current().uMain == b.uMain) ExtraAction(*p, p->Current(), b);
    return 1;
  }
  return 1;
}

int32_t MacroInstanceDialog::OnMessage(uint32_t uMensaje, uint64_t /*wParam*/, int64_t lParam) {
  if (uMensaje == WM_HSCROLL && m_pPreviewAngle && lParam == m_pPreviewAngle->Current().uMain && g_pMissionEditor) {
    TInstancePreview v;
    // Position and scenario are read back from the editor and passed on unchanged, so that moving
    // the slider turns the preview without displacing it.
    g_pMissionEditor->GetInstancePreview(v);
    g_pMissionEditor->SetInstancePreview(true, m_szLoadedToken, v.vPos, v.iEscenario,
                                         static_cast<float>(GetSliderPos(m_pPreviewAngle->Current().uMain)));
  }
  return 0;
}

void MacroInstanceDialog::Run() {
  m_pSliderSinFoco = nullptr;
  // The view's angles into the rows that follow them.
  for (auto& p : m_Params) {
    const char* szKind = CtrlName[static_cast<size_t>(p->iKind)];
    const bool bRotacion = std::strcmp(szKind, "ANG_ESCENARIO") == 0;
    if ((!bRotacion && std::strcmp(szKind, "INC_ESCENARIO") != 0) || !g_pMissionEditor) continue;
    const uint16_t uMain = p->Current().uMain;
    // The check box is addressed as the id after the main control, so these two kinds must create
    // it immediately after that control.
    if (!IsChecked(uMain + 1)) continue;
    char sz[16];
    const float f = bRotacion ? g_pMissionEditor->GetViewRotation() : g_pMissionEditor->GetViewInclination();
    // The clamp keeps the conversion to an integer in range and the text within sz. The fraction
    // is dropped: 45.9 is written as 45.
    std::snprintf(sz, sizeof(sz), "%d", static_cast<int32_t>(std::clamp(f, -1.0e6f, 1.0e6f)));
    // The text is compared first, so an angle that has not changed leaves the control untouched.
    if (ControlText(uMain) != sz) SetText(uMain, sz);
  }
}

// --- The game view ----------------------------------------------------------------------------

// The door another element has put in the sector at the clicked point: a door's destination may
// not be another door's sector.
const IBicho* MacroInstanceDialog::OtherDoorUnderCursor() {
  const CSector* s = GetSectorUnderCursor();
  // The sector under the cursor serves to name the scenario; the sector to test is then looked up
  // again from the cursor's point, height included.
  const CMapaSectores* m = s && g_pMundo ? g_pMundo->GetMapaSectores(s->GetIndiceEscenario()) : nullptr;
  const TVector3& p = GetCursorPoint();
  const CSector* pEnPunto = m ? m->GetSector(p.x, p.y, p.z) : nullptr;
  const IBicho* pPuerta = pEnPunto ? pEnPunto->m_pTransfer : nullptr;
  if (!pPuerta || pPuerta->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA) return nullptr;
  // The door being edited does not count, so its destination may be placed again in a sector it
  // already holds.
  return std::strcmp(pPuerta->m_szToken, m_szLoadedToken) != 0 ? pPuerta : nullptr;
}

void MacroInstanceDialog::OnLeftDown() {
  // m_pCurrent is the row whose main control was used last; until one has been used, clicks in the
  // view do nothing here.
  if (!GetSectorUnderCursor() || !m_pCurrent) return;
  const std::string_view kind = CtrlName[static_cast<size_t>(m_pCurrent->iKind)];
  if (kind == "POSMUNDOTRANSFER" && OtherDoorUnderCursor()) {
    ShowMessage("Ya existe una puerta asociada a este sector", "ERROR", MB_OK);
    // Leaves before the preview or any control has changed, so a refused click keeps the earlier
    // position.
    return;
  }
  if (kind == "POSMUNDO" || kind == "POSMUNDOCONZ" || kind == "POSMUNDOTRANSFER") {
    m_bPositionsKnown = true;
    m_vPreview = GetCursorPoint();
    if (g_pMissionEditor) {
      TInstancePreview v;
      g_pMissionEditor->GetInstancePreview(v);
      // Just the position is new; the scenario and the angle are the ones the preview already had.
      g_pMissionEditor->SetInstancePreview(true, m_szLoadedToken, m_vPreview, v.iEscenario, v.fAngulo);
    }
  } else if (kind == "ESCENARIO" && g_pMundo) {
    const char* sz = GetViewScenarioName();
    SetText(m_pCurrent->Current().uMain, sz ? sz : "");
  }
  // Comes after the row's own handling and needs the pick button still pressed, as OnCommand may
  // have released it.
  if (m_bPickActive && IsChecked(m_iPickButton))
    MousePosToControls(m_iPickPosition, m_iPickScenario, m_bPickFloat, m_bPickKeepHeight);
}

int32_t MacroInstanceDialog::DrawOverlay() {
  // One set per parameter is drawn, the one shown, so the view matches the level chosen in the
  // dialog.
  for (auto& p : m_Params) DrawKind(*p, p->Current());
  return 0;
}
