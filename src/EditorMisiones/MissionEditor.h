#pragma once
// MissionEditor: the mission editor's main window, at most one (g_pMissionEditor), over the
// running game. It owns the document of the mission file being edited, shows it in four tab pages,
// saves it with a backup copy, restarts the mission to test the changes, and routes the game
// view's mouse, keys and drawing to the active dialog: the top of its stack of shown dialogs, whose
// bottom is the editor itself. CTRL+E creates it; it lives until the user closes it, across
// mission restarts, joined to the running mission only by the hooks below. Main thread only.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorStringList.h"

#include <vector>

class MissionEditor;
extern MissionEditor* g_pMissionEditor;
// True while the collision-map test tool is open.
extern bool g_bColisionToolOpen;

// What GetInstancePreview hands out.
struct TInstancePreview {
  TVector3 vPos{0, 0, 0};
  int32_t iEscenario = -1;
  float fAngulo = 0;
  EditorNode* pElemento = nullptr;
};

class MissionEditor : public CEditorDlg {
 public:
  // Controls of the window (the template "IDD_MAIN_EDITOR").
  enum : int32_t {
    ID_PESTANAS = 1456,
    ID_GUARDAR = 1050,
    ID_CARGAR = 3,
    ID_PROBAR = 1058,
    ID_OKINV = 4,
    ID_LISTA = 1003,
    ID_DESBORRAR = 1062,
    ID_TODOS = 1057,
    ID_ALIADOS = 1053,
    ID_ALEMANES = 1054,
    ID_NEUTRALES = 1055,
    ID_PATRULLA = 1066,
    ID_ESTE_ESCENARIO = 1132,
    ID_ORDENAR = 1134,
  };
  static constexpr const char* PLANTILLA = "IDD_MAIN_EDITOR";

  MissionEditor();
  ~MissionEditor() override;

  // Right after construction: opens the window and loads the mission the game runs.
  void Start();
  // CTRL+E while the editor exists: the active dialog shown and raised.
  void ShowActiveDialog();
  // CTRL+E: the editor created (and started), or its active dialog shown.
  static void OpenOrShow();

  // --- Loading and saving ---
  // Loads "DATA\MISIONES\<directory>\<name>.mis" (after asking to save changes); a mission other
  // than the running one is started in the game. True when a document root exists afterwards.
  bool LoadMission(const char* szNombre, const char* szDirectorio);
  // The mission picker's load: true on failure.
  bool LoadMissionFile(const char* szFichero, const char* szCarpeta);
  // Copies the file (an install-relative name) over "<name less its last three characters>bak";
  // false for an empty name or when the copy fails (logged).
  static bool BackupFile(const char* szRuta);
  // "Guardar": the backup, then the save; false (after its box) when the file is write-protected
  // or either step fails.
  bool SaveDocument();

  // --- The running game's hooks (each does nothing without an editor) ---
  void GameRun();
  void OnGameKey(const TEventoInput& e);
  void OnGameMouse(const TEventoVisor& e, int32_t iCamara);
  void OnGameDraw(GEContextoGrafico& ctx, GERenderEscena* pVista, int32_t iCamara, int32_t iEscenario);
  // A viewer shows a scenario: its name, camera number and angles (binary).
  void SetViewScenario(const char* szNombre);
  void SetViewCamera(int32_t iCamara, uint32_t uRotacion, uint32_t uInclinacion);

  // --- The dialogs' bookkeeping ---
  void RegisterDialog(CEditorDlg* pDialogo);
  void UnregisterDialog(CEditorDlg* pDialogo);
  void PushActiveDialog(CEditorDlg* pDialogo);
  // Removes the top of the stack, whatever the argument; the new top becomes active.
  void PopActiveDialog(CEditorDlg* pDialogo);
  CEditorDlg* GetActiveDialog() const { return m_pActive; }
  int32_t GetShownCount() const { return static_cast<int32_t>(m_Mostrados.size()); }
  int32_t GetRegisteredCount() const { return static_cast<int32_t>(m_Registrados.size()); }

  // --- Services for the other dialogs ---
  void GoToPosition(const char* szEscenario, const TVector3& p);
  void GoToPositionText(const char* szEscenario, const char* szPosicion);
  void GoToPositionFromControls(int32_t iPosicion, int32_t iEscenario);
  void SetInstancePreview(bool bActiva, const char* szToken, const TVector3& p, int32_t iEscenario, float fAngulo);
  void GetInstancePreview(TInstancePreview& salida);
  bool TokenInUse(const char* szToken);
  void FillFlagCombo(CDialogoBase* pDialogo, int32_t iCombo);
  EditorNode* FindRailSystem(const char* szEscenario);
  const char* GetMissionDirectory() const;
  const char* GetMissionName() const;
  const char* GetCurrentScenario() const { return m_szCurrentScenario; }
  float GetViewRotation() const { return m_fRotacion; }
  EditorNode* GetRoot() const { return m_Document.GetRoot(); }
  EditorDocument& GetEditorDocument() { return m_Document; }
  bool IsReadOnly() const { return m_bReadOnly; }

  EditorStringList& ElementTokens() { return m_ElementTokens; }
  EditorStringList& TransferTokens() { return m_TransferTokens; }
  EditorStringList& FlagNames() { return m_FlagNames; }
  EditorStringList& QueuedAllies() { return m_QueuedAllies; }

  // The element page's list: the elements of "MUNDO"/"BICHOS" as the base lists them, with the
  // selection kept. The filters and the page's commands come with the element page.
  void RefreshElementList(bool bAlFinal);
  // The tokens of the top-level elements, and of those whose behaviour is ComporTransfer.
  void RebuildTokenLists();

  // --- The window's own operations ---
  bool OnOK() override;
  bool OnCancel() override;
  int32_t OnNotify(uintptr_t hVentana, int32_t iId, int32_t iCodigo) override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void InitControls() override;
  // The window ends: every dialog shown above it, or registered with it, ends first.
  void OnClose() override;

 private:
  void CloseDialogsAbove();
  // The tab page shown: its controls visible, the other pages' hidden.
  void ShowPage(int32_t iPagina);
  // The buttons of pages 1 to 3 laid out as pairs of a label and a "?" button.
  void PlacePages();
  // Whether changes may go (asked before a load: saved on Yes); false when the save failed.
  bool OfferToSave();

  EditorDocument m_Document;
  char m_szResolvedPath[256] = {};
  bool m_bReadOnly = true;
  CEditorDlg* m_pActive = nullptr;
  std::vector<CEditorDlg*> m_Mostrados;   // the stack of shown dialogs, top last
  std::vector<CEditorDlg*> m_Registrados;
  EditorStringList m_ElementTokens;
  EditorStringList m_TransferTokens;
  EditorStringList m_FlagNames;
  EditorStringList m_QueuedAllies;
  int32_t m_iFilter = ID_TODOS;
  bool m_bThisScenarioOnly = false, m_bSort = false;
  int32_t m_iSelectedIndex = 0, m_iTargetIndex = -1, m_iListCount = 0;
  bool m_bPickMode = false;
  bool m_bNewUnit = false, m_bNewEntity = false;
  char m_szLastNewToken[60] = {};
  char m_szCurrentScenario[60] = {};
  int32_t m_iCamera = -1;
  float m_fRotacion = 0, m_fInclinacion = 0;  // degrees
  bool m_bPreview = false;
  char m_szPreviewToken[60] = {};
  TVector3 m_vPreview{0, 0, -9999.0f};
  int32_t m_iPreviewScenario = -1;
  float m_fPreviewAngle = 0;
};
