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

#include <map>
#include <memory>
#include <string>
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
    ID_SUBIR = 1063,
    ID_BAJAR = 1064,
    ID_BORRAR = 1048,
    ID_METER = 1047,
    ID_SACAR = 1049,
    ID_EDITAR = 1059,
    ID_NUEVO_BICHO = 1044,
    ID_NUEVA_MACRO = 1045,
    ID_NUEVO_ALIADO = 1060,
    ID_NUEVO_ENTE = 1051,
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
  // Every registered and shown dialog told that the world goes (a dialog may hear it twice).
  void ReleaseWorldObjects() {
    for (CEditorDlg* d : std::vector<CEditorDlg*>(m_Registrados)) d->OnWorldGoing();
    for (CEditorDlg* d : std::vector<CEditorDlg*>(m_Mostrados)) d->OnWorldGoing();
  }

  // --- Services for the other dialogs ---
  void GoToPosition(const char* szEscenario, const TVector3& p);
  void GoToPositionText(const char* szEscenario, const char* szPosicion);
  void GoToPositionFromControls(int32_t iPosicion, int32_t iEscenario);
  void SetInstancePreview(bool bActiva, const char* szToken, const TVector3& p, int32_t iEscenario, float fAngulo);
  void GetInstancePreview(TInstancePreview& salida);
  // The position of the element whose routes are being edited (z -9999: none), drawn by the route
  // editor on the first route of the list.
  TVector3& ReferencePosition() { return m_vReferencia; }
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

  // --- The element page (MissionEditorElementos.cpp) ---
  // The list refilled for the filter, the selection and scroll position kept (or at the end).
  void RefreshElementList(bool bAlFinal);
  // The tokens of the top-level elements, and of those whose behaviour is ComporTransfer.
  void RebuildTokenLists();
  void ListPatrolEntities();
  // The filter of the list (the base's FillElementList asks it of every element).
  bool AcceptElement(EditorNode* pElemento) override;
  // Whether the element's behaviour class is the name (a macro instance's from its macro file).
  bool HasBehaviour(const char* szNombre, EditorNode* pElemento);
  void ShowEntryInView(int32_t iEntrada);
  void ShowListEntry(const char* szTexto);
  // Depth first through "MUNDO"/"BICHOS": the first element bearing the token, the list holding
  // it and its index there (either out pointer may be null).
  EditorNode* FindUnit(const char* szToken, EditorNode** ppLista, int32_t* piIndice);
  EditorNode* FindInTree(const char* szToken, EditorNode* pLista, EditorNode** ppLista, int32_t* piIndice);
  // The entity of "MUNDO"/"ENTES" whose block bears the token.
  EditorNode* FindEntity(const char* szToken, EditorNode** ppLista, int32_t* piIndice);
  void OpenElementDialog(EditorNode* pElemento, const char* szTitulo);
  void OpenPatrolDialog(EditorNode* pBloque);
  void OpenMacroDialog(EditorNode* pElemento, const char* szTitulo);
  void DeleteSelected();
  void Undelete();
  void ClearUndo();
  void AskDeleteBackpack(const char* szToken);
  void MoveElement(int32_t iDesde, int32_t iHasta);
  void TakeOutOfContainer(int32_t iEntrada);
  bool PutInto(const EditorNode& elemento, EditorNode* pDestino);
  void RemoveItem(EditorNode* pLista, int32_t iIndice);
  bool CanNest();
  int32_t GetEntryIndent(int32_t iEntrada);
  void OnLeftDown() override;
  int32_t DrawOverlay() override;
  void OnKeyPress(int32_t iTecla, bool bManejada) override;
  int32_t GetFilter() const { return m_iFilter; }
  int32_t GetSelectedIndex() const { return m_iSelectedIndex; }

  // --- New elements (MissionEditorNuevos.cpp) ---
  void CreateUnit();
  void CreateMacroInstance(const char* szMacro);
  EditorNode* CreateAlly(const char* szTipo);
  void CreatePatrolEntity();
  void EnsureBackpack(const char* szToken);
  void QueueAlly(const char* szTipo);
  void OnChildOK() override;
  void OnChildCancel() override;
  // An element or entity was just created and its first dialog is open.
  bool IsCreatingElement() const { return m_bNewUnit || m_bNewEntity; }
  float GetViewInclination() const { return m_fInclinacion; }

  // --- Section openers and the mirror (MissionEditorSecciones.cpp) ---
  // The section's dialog on the key of the top level or of "MUNDO", the section made first when
  // absent.
  void OpenSection(const char* szClave, bool bEnMundo, bool bLista, const char* szPlantilla);
  // A page button's section; false for a button that opens none.
  bool OpenSectionByButton(int32_t iBoton);
  // "OKINV": the normal save, then mirrored copies of the group scripts and the mission.
  void MirrorMission();
  bool MirrorFile(const char* szRuta);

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
  void ElementPageCommand(int32_t iCodigo, int32_t iId, intptr_t lDato);
  void SetFilter(int32_t iFiltro);
  // "Subir" (-1) and "Bajar" (+1).
  void MoveSelected(int32_t iSentido);
  // Entry i's container entry (the nearest one above it with fewer blanks); -1 for a top-level one.
  int32_t ContainerEntry(int32_t iEntrada);
  std::string EntryText(int32_t iEntrada);
  // The current entry's element: by its token, as a unit or (with "Patrulla") an entity block.
  void OpenCurrentEntry();
  void PutSelectedInto(const char* szToken);
  // A copy of the element appended to the list through a handle; to the end of "BICHOS".
  void AppendTo(EditorNode* pLista, const EditorNode& elemento);
  void PutBack(const EditorNode& elemento);
  // A token of the prefix that no entry of the list has.
  std::string NewToken(const char* szPrefijo);
  // The position block of the view's centre.
  std::unique_ptr<EditorNode> ViewCentreBlock();

  struct TUndo {
    std::unique_ptr<EditorNode> pCopia;
    std::string contenedor;  // the container entry's text, blanks included; empty at the top
  };
  std::vector<TUndo> m_Undo;
  // The sides of the macros read during one refresh (each file read once; a refresh reads anew).
  std::map<std::string, std::string> m_BandosMacro;
  bool m_bUndoEntities = false;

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
  TVector3 m_vReferencia{0, 0, -9999.0f};
};
