#pragma once
// MacroInstanceDialog ("IDD_MACRO"): edits one macro instance of the mission through a dialog
// built at run time from its macro file's parameter header: a row of controls per parameter,
// chosen by the parameter's kind (TiposMacro.cpp), laid out in columns, filled from the instance,
// checked for its mandatory values and written back. A per-difficulty ("-D") parameter has three
// sets of controls on one row, one per level, and a level box with three radios. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "EditorMisiones/EditorDlg.h"

class EditorMacroHandle;
class IBicho;
struct MacroParam;

// The 49 kind names of a macro header, compared exactly, in the kind numbers' order.
extern const std::array<const char*, 49> CtrlName;
// The kind's number, -1 for a name that is not a kind.
int32_t BuscaTipoMacro(std::string_view nombre);

struct MacroParamSet {
  MacroParam* pParam = nullptr;
  uint16_t uMain = 0;   // the control whose commands identify the parameter
  uint16_t uFirst = 0;  // the ids made for this set: uFirst up to, not including, uEnd
  uint16_t uEnd = 0;
};

struct MacroParam {
  int32_t iKind = 0;
  char szName[256] = {};
  char szText[256] = {};  // the header text; empty when none
  bool bMandatory = true;
  bool bTouched = false;
  int32_t iCurrentSet = 0;
  std::array<std::unique_ptr<MacroParamSet>, 3> apSets;
  uint16_t uLevelBox = 0;
  std::array<uint16_t, 3> auLevelRadios{};  // the radios of sets 0, 1 and 2: "N", "F", "D"
  bool bPerLevel = false;
  int32_t NumSets() const { return apSets[1] ? 3 : 1; }
  MacroParamSet& Current() const { return *apSets[static_cast<size_t>(iCurrentSet)]; }
};

struct MacroExtraButton {
  uint16_t uMain = 0, uButton = 0;
  int32_t iRole = 0;  // 0 the height button "Z", 1 the edit toggle "W", 2 a patrol radio
};

class MacroInstanceDialog : public CEditorDlg {
 public:
  static constexpr const char* PLANTILLA = "IDD_MACRO";
  static constexpr int32_t ID_PRIMERO = 100;
  // The child dialogs' commands.
  enum : int32_t { CMD_TIP = 301, CMD_ALTURA = 302, CMD_SLIDER_CERRADO = 303, CMD_CIERRA_SLIDER = 304 };

  MacroInstanceDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  ~MacroInstanceDialog() override;

  void Run() override;
  bool OnOK() override;
  int32_t OnNotifyRecord(const void*) override { return 0; }
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;
  void InitControls() override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnClosing() override;
  void OnLeftDown() override;

  // Reads the header of the file (an install-relative name) and creates the rows.
  void ReadHeader(const char* szRuta);
  // False for a kind name that is not a kind.
  bool AddParam(const char* szTipo, const char* szNombre, const char* szTexto, bool bObligatorio, bool bPorNivel);
  // One control at the insertion point; its id (used up even when it cannot be made).
  uint16_t CreateControl(TControlPlantilla::Tipo tipo, int32_t iAncho, int32_t iAlto, uint32_t uEstilo,
                         const char* szTexto = "");
  // The missing mandatory parameters appended to the list; true when none is missing.
  bool CheckMandatory(std::string& lista);

  const std::vector<std::unique_ptr<MacroParam>>& Params() const { return m_Params; }

 private:
  // --- Per kind (TiposMacro.cpp) ---
  void CreateKind(MacroParam& p, MacroParamSet& s);
  void FillKind(MacroParam& p, MacroParamSet& s);
  void LoadKind(MacroParam& p, MacroParamSet& s, int32_t iNivel);
  void SaveKind(MacroParam& p, MacroParamSet& s, int32_t iNivel);
  void MainAction(MacroParam& p, MacroParamSet& s, int32_t iNivel, int32_t iCodigo);
  void ExtraAction(MacroParam& p, MacroParamSet& s, const MacroExtraButton& b);
  bool MandatoryKind(MacroParam& p, MacroParamSet& s, int32_t iNivel);
  void DrawKind(MacroParam& p, MacroParamSet& s);
  // The yellow line from a position to the floor of the scenario's map below or above it.
  void DrawFloorLine(const TVector3& v, int32_t iEscenario);
  const IBicho* OtherDoorUnderCursor();
  // The value's dialog opened on the parameter's node at the level (made when absent).
  void OpenNested(MacroParam& p, int32_t iNivel, bool bLista, const char* szPlantilla);
  // Loading a world position: its edits, and the view moved to the first one.
  void LoadWorldPosition(MacroParam& p, MacroParamSet& s, int32_t iNivel);

  // --- The frame ---
  void Label(const MacroParam& p);
  void Row(MacroParam& p);
  void ApplyLevelBox(MacroParam& p);
  void SelectSet(MacroParam& p, int32_t iSet);
  void ShowSet(const MacroParamSet& s, bool bMuestra);
  int32_t Level(const MacroParam& p, int32_t iSet) const { return p.bPerLevel ? iSet : -1; }
  // The height slider of a position row: opened beside its "Z" button, its height into the row's
  // position edit, closed (sent Cancel and forgotten).
  void OpenSlider(MacroParam& p, MacroParamSet& s, uint16_t uBoton);
  void ApplySliderHeight(int32_t iAltura);
  void CloseSlider();
  std::string ControlText(int32_t iId);

  std::vector<std::unique_ptr<MacroParam>> m_Params;
  std::vector<MacroParam*> m_PerLevel;
  std::vector<MacroExtraButton> m_Extras;
  std::vector<uint16_t> m_SeparadoresX, m_SeparadoresY;
  int32_t m_x = 10, m_y = 10, m_iMargen = 10, m_iDerecha = 0, m_iAbajo = 0, m_iFinFila = 0, m_iAnchoEtiquetas = 0;
  uint16_t m_uSiguiente = ID_PRIMERO;
  MacroParam* m_pCurrent = nullptr;
  MacroParam* m_pSliderParam = nullptr;
  CEditorDlg* m_pSlider = nullptr;
  // The parameter whose slider lost the focus this frame: the click on its "Z" that took the focus
  // closes the slider and does not open it again.
  MacroParam* m_pSliderSinFoco = nullptr;
  uint16_t m_uTipEdit = 0;
  bool m_bPositionsKnown = false, m_bViewMoved = false;
  char m_szViewScenario[60] = {};
  char m_szLoadedToken[60] = {};
  MacroParam* m_pLastPosition = nullptr;
  MacroParam* m_pLastWorldPosition = nullptr;
  std::vector<std::pair<MacroParam*, MacroParam*>> m_AngleAnchors;      // angle, its position
  std::vector<std::pair<MacroParam*, MacroParam*>> m_PositionScenarios;  // position, its world position
  MacroParam* m_pPreviewAngle = nullptr;
  MacroParam* m_pCircleCentre = nullptr;
  TVector3 m_vPreview{0, 0, -9999.0f};
  int32_t m_iPreviewScenario = -1;
};
