#pragma once
// CEditorDlg: the base of every mission-editor dialog (the editor window, its pickers, and every
// element, map and rule dialog built on it). On the modeless dialog base it adds:
//  - binding to one node of the editor's document through a node handle, with an OK that
//    validates, writes the controls into the node and commits, and a Cancel that drops;
//  - a chain of child dialogs: the opener is hidden while its child is shown and is told how the
//    child closed (OnChildOK or OnChildCancel, then OnChildClosed);
//  - registration with the editor window, which hands the game view's mouse, keys and drawing to
//    the dialog on top of its stack of shown dialogs;
//  - the polled DEL key, Enter and Escape;
//  - the game-view state its drawing (EditorDlgDibujo.cpp), its control transfers and its list
//    fillers (EditorDlgControles.cpp, EditorDlgRellenos.cpp) work with.
// Everything runs on the main thread: Run from the window-system manager, the dialog procedure
// from the message pump, the game view's events and drawing from the editor window's hooks.
#include <cstdint>
#include <span>

#include "Base/SistemaWnd.h"
#include "Base/Vectores.h"
#include "EngineGrafico/Camara.h"

class CSector;
class EditorDocument;
class EditorNode;
class EditorNodeHandle;
class GEContextoGrafico;
class GERenderEscena;
class IBicho;
struct TEventoInput;
struct TEventoVisor;

class CEditorDlg : public CDialogoBase {
 public:
  static constexpr int32_t TAM_TEXTO = 500;
  static constexpr int32_t TAM_ESCENARIO = 60;
  // Frames during which DEL is not polled after it acted or after a message box.
  static constexpr int32_t FRAMES_PAUSA_DEL = 20;
  static constexpr int32_t TECLA_SUPR = 46, TECLA_ENTER = 13, TECLA_ESCAPE = 27;
  // The choices the pickers hand their owner's OnCommand (with the line index as the code and the
  // chosen text, a const char*, as the data).
  enum : int32_t { CMD_BICHO_ELEGIDO = 1999, CMD_MACRO_ELEGIDA = 2000, CMD_ALIADO_ELEGIDO = 2001 };
  // Message-box kinds and answers (Windows' numbers).
  enum : int32_t { MB_OK = 0, MB_YESNO = 4 };
  enum : int32_t { ID_SI = 6, ID_NO = 7 };
  // RGB565 colours of the marks.
  static constexpr uint16_t ROJO = 0xF800, AMARILLO = 0xFFE0, BLANCO = 0xFFFF;

  // Creates the window from the template, hidden. With a handle the dialog edits its node and is
  // registered with the editor window; without one (the pickers) it edits nothing. A template that
  // cannot be made leaves the dialog without a window: a handle given to it is dropped and closed
  // at once (logged), so that the document's stack stays right.
  CEditorDlg(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  ~CEditorDlg() override;

  // Shows a constructed dialog (null ignored): hides its parent, fills its controls from the node,
  // gives its buttons their pictures, makes it the editor window's active dialog, appends the
  // suffix to its title as "%s (%s)", places it beside the game view and shows it.
  static void Open(CEditorDlg* pDialogo, const char* szSufijoTitulo);
  // Shows a constructed picker over the dialog that made it, which stays shown: the picker takes
  // the focus, becomes the editor window's active dialog and is kept over the other dialogs.
  static void OpenOver(CEditorDlg* pDialogo);
  // Leaves the editor window's lists and stops position picking; every destructor runs it.
  void DetachFromEditor();
  // Ends the dialog at once, its edit dropped and its handle closed, nothing asked (the editor
  // window's end closes every dialog this way before the document goes).
  void ForceEnd();
  // The editor window's drawing call, from each world viewer after its scene and traces: stores
  // the viewer's context, renderer, camera number and scenario, then DrawOverlay.
  int32_t DrawEntry(GEContextoGrafico& ctx, GERenderEscena* pVista, int32_t iCamara, int32_t iEscenario);
  // The editor window's mouse call, from a world viewer after it handled the event.
  void OnGameMouse(const TEventoVisor& e, int32_t iCamara);
  // Key presses go to OnKeyDown, releases to OnKeyUp (the key's low byte).
  void OnGameKey(const TEventoInput& e);

  void SetParentDlg(CEditorDlg* pPadre) { m_pParentDlg = pPadre; }
  CEditorDlg* GetParentDlg() const { return m_pParentDlg; }
  EditorNodeHandle* GetNodeHandle() const { return m_pHandle; }
  EditorDocument* GetDocument() const { return m_pDocument; }
  bool IsMessageBoxOpen() const { return m_bMessageBoxOpen; }
  int32_t GetFrameCounter() const { return m_iFrameCounter; }
  static GERenderEscena* GetCurrentView() { return s_pCurrentView; }
  static int32_t GetDelCountdown() { return s_iDelCountdown; }

  // --- The dialog's own virtual operations ---
  void Run() override;
  virtual void OnClose();
  virtual bool OnCancel();
  virtual bool OnOK();
  virtual int32_t OnNotify(uintptr_t hVentana, int32_t iId, int32_t iCodigo);
  virtual int32_t OnNotifyRecord(const void* pRegistro);
  // A control's command (its notification code and id), or a picker's answer (lDato its text).
  virtual int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato);
  // CTRL+E in a dialog gives the keyboard back to the game.
  virtual int32_t OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam);
  virtual void OnPaint(void* hdc);
  virtual bool Validate() { return true; }
  virtual void InitControls() {}
  virtual void LoadFromNode() {}
  virtual void SaveToNode() {}
  virtual int32_t DrawOverlay() { return 0; }
  virtual void OnChildOK() {}
  virtual void OnChildCancel() {}
  virtual void OnChildClosed() {}
  virtual void OnViewClick() {}
  virtual void OnClosing() {}
  virtual void OnLeftDown() { OnViewClick(); }
  virtual void OnRightDown() {}
  virtual void OnLeftUp() {}
  virtual void OnRightUp() {}
  virtual void OnRightDouble() {}
  virtual void OnLeftDouble() {}
  virtual void OnMouseMove() {}
  virtual void OnWheel(int32_t /*iMuescas*/) {}
  virtual void OnKeyDown(int32_t /*iTecla*/) {}
  virtual void OnKeyUp(int32_t /*iTecla*/) {}
  // Enter posts OK and Escape Cancel unless handled.
  virtual void OnKeyPress(int32_t iTecla, bool bManejada);
  virtual void OnHookedMessage(uint32_t /*uMensaje*/, uint64_t /*wParam*/, int64_t /*lParam*/) {}
  virtual bool AcceptElement(EditorNode* /*pElemento*/) { return true; }
  // The world is about to go: what the dialog built in its scenes (a preview) is released.
  virtual void OnWorldGoing() {}

  // --- Picking positions in the game view ---
  // The cursor's world point into a position control ("%d %d %g" with bFloat, else "%d %d %d")
  // and its sector's scenario into the scenario control; with bMantieneAltura a control already
  // holding a point keeps that point's height above the floor. Nothing over no sector.
  void MousePosToControls(int32_t iPosicion, int32_t iEscenario, bool bFloat, bool bMantieneAltura);
  // Switches picking for a "?" check button; a second button takes it over from the first.
  void TogglePickPosition(int32_t iPosicion, int32_t iEscenario, int32_t iBoton, bool bFloat, bool bMantieneAltura);
  bool IsPickActive() const { return m_bPickActive; }
  // Hooks the dialog's messages to OnHookedMessage (one dialog at a time).
  void HookMessages(bool bActiva);

  // --- Transfers between controls and the edited node (EditorDlgControles.cpp) ---
  // A key is a block key, or a macro parameter when the handle is a macro handle (read at level
  // 0, written as a single value). Control texts go through the 500-character text buffer.
  void NodeToText(int32_t iControl, const char* szClave);
  void TextToNode(int32_t iControl, const char* szClave, bool bBlancosASubrayados);
  void NodeToCheck(int32_t iControl, const char* szClave);
  void CheckToNode(int32_t iControl, const char* szClave);
  void NodeToCombo(int32_t iControl, const char* szClave);
  void ComboToNode(int32_t iControl, const char* szClave);
  void NodeToComboFixed(const char* szClave, int32_t iControl);
  void NodeToSlider(int32_t iControl, const char* szClave);
  void SliderToNode(int32_t iControl, const char* szClave);
  void NodeToPosition(int32_t iControl, const char* szClave);
  void TripleToNode(int32_t iControl, const char* szClave);
  void NodeToPosition2(int32_t iControl, const char* szClave);
  void PairToNode(int32_t iControl, const char* szClave);
  void NodeToList(int32_t iLista, const char* szClave);
  void ListToNode(int32_t iLista, const char* szClave);
  void CodeToNode(int32_t iControl, const char* szClave);
  void NodeToPlace(int32_t iEscenario, int32_t iPosicion, const char* szClave);
  void PlaceToNode(int32_t iEscenario, int32_t iPosicion, const char* szClave);

  // --- Plain control operations ---
  void ReadVector(int32_t iControl, float afVector[3]);
  void ReadVector2(int32_t iControl, float afVector[2]);
  void WriteVectorInt(int32_t iControl, const float afVector[3]);
  void WriteVector2Int(int32_t iControl, const float afVector[2]);
  int32_t GetControlInt(int32_t iControl);
  float GetControlFloat(int32_t iControl);
  bool HasText(int32_t iControl);
  void ToggleReadOnly(int32_t iControl);
  void SetSliderRange(int32_t iControl, int32_t iMin, int32_t iMax) { SetRangoBarra(iControl, iMin, iMax); }
  void SetSliderMax(int32_t iControl, int32_t iMax) { SetRangoBarra(iControl, 0, iMax); }
  void SetSliderPos(int32_t iControl, int32_t iPos) { SetPosBarra(iControl, iPos); }
  int32_t GetSliderPos(int32_t iControl) { return GetPosBarra(iControl); }
  bool ListContains(const char* szTexto, int32_t iLista);
  void MoveComboItemToList(int32_t iCombo, int32_t iLista);
  void MoveListItemToCombo(int32_t iLista, int32_t iCombo);
  void RemoveListItemsFromCombo(int32_t iCombo, int32_t iLista);
  static void ReplaceBlanks(char* szTexto, char c);
  static const char* SkipBlanks(const char* szTexto);
  // The next word into the buffer (cut to fit); the blank that ended it, or null when it ended
  // the text (or the text was null: the word is then empty).
  static const char* NextWord(const char* szTexto, char* pPalabra, int32_t iTam);
  // A box owned by the dialog (MB_OK or MB_YESNO): IDOK, ID_SI or ID_NO. DEL rests afterwards.
  int32_t ShowMessage(const char* szTexto, const char* szTitulo, int32_t iTipo);
  bool ConfirmDelete(const char* szNombre);

  // --- Fillers of lists and combo boxes (EditorDlgRellenos.cpp) ---
  void FillBehaviourCombo(int32_t iCombo);
  void FillMotorCombo(int32_t iCombo);
  void FillViewCombo(int32_t iCombo);
  void FillSelectionZoneCombo(int32_t iCombo);
  void FillCollisionVolumeCombo(int32_t iCombo);
  void FillAnimatorCombo(int32_t iCombo);
  void FillActionCombo(int32_t iCombo);
  void FillUserActionCombo(int32_t iCombo);
  void FillPostureCombo(int32_t iCombo);
  void FillShotProfileCombo(int32_t iCombo);
  void FillScenarioCombo(int32_t iCombo);
  void FillCableCombo(int32_t iCombo);
  void FillUnitCombo(int32_t iCombo, int32_t iTipo);
  void FillZoneCombo(int32_t iCombo, int32_t iEscenario);
  // The names of the scenario's map destructions, entry 0 selected; untouched when it has none.
  void FillMapDestructionCombo(int32_t iCombo, int32_t iEscenario);
  void FillFacadeCombo(int32_t iCombo);
  void FillSoundCombo(int32_t iCombo);
  void FillTextIdLists(int32_t iListaIds, int32_t iListaTextos);
  void FillInterfaceMacroCombo(int32_t iCombo);
  void FillMacroList(int32_t iLista);
  void FillAnimCombo(int32_t iCombo);
  void FillAnim2Combo(int32_t iCombo);
  void FillAbiCombo(int32_t iCombo);
  // The elements of a BICHOS list and, indented two blanks a level, those nested in them; with
  // bOrdenada the top-level ones in byte order (each followed by its own).
  void FillElementList(int32_t iLista, EditorNode* pLista, bool bOrdenada);
  // The names of the files of a folder under the install folder that match the pattern, upper
  // case, without extension unless kept; only entries with an attribute of the mask (0: any).
  void FillFileNames(const char* szCarpeta, const char* szPatron, int32_t iControl, bool bCombo,
                     bool bConExtension, uint32_t uMascara);

  // --- Drawing over the game view (EditorDlgDibujo.cpp), only inside DrawOverlay ---
  // World points project through the viewer's renderer; picture points ("Cam") are the camera
  // picture's, before the view's scroll and zoom; screen points are the viewer's pixels.
  void DrawSquare(const TVector3& p, int32_t iTam, uint16_t uColor);
  void DrawSquareScreen(const TPunto2F& p, int32_t iTam, uint16_t uColor);
  // Many squares of one size under one lock of the surface, in order.
  void DrawSquaresScreen(std::span<const TPunto2F> puntos, std::span<const uint16_t> colores, int32_t iTam);
  void DrawSquareCam(const TPunto2F& p, int32_t iTam, uint16_t uColor);
  void DrawLine(const TVector3& a, const TVector3& b, uint16_t uColor);
  void DrawLineScreen(const TPunto2F& a, const TPunto2F& b, uint16_t uColor);
  void DrawLineCam(const TPunto2F& a, const TPunto2F& b, uint16_t uColor);
  void DrawDottedLine(const TVector3& a, const TVector3& b, uint16_t uColor);
  void DrawDottedLineScreen(const TPunto2F& a, const TPunto2F& b, uint16_t uColor);
  void DrawArrowMark(const TVector3& a, const TVector3& b, uint16_t uColor);
  void DrawAngleArrow(const TVector3& p, float fGrados);
  void DrawCircle(const TVector3& c, float fRadio, float fAltura, uint16_t uColor);
  void DrawEllipse(const TVector3& p, float fRadio, float fAltura, uint16_t uColor, uint32_t uModo);
  void DrawStar(const TVector3& c, int32_t n, float fRadio1, float fRadio2, uint16_t uColor, float fAnguloInicial);
  void DrawPointList(std::span<const TVector3> puntos, uint16_t uColor, bool bMarcas);
  void DrawPolygonCam(std::span<const TPunto2F> puntos, uint16_t uColor, uint32_t uModo);
  void DrawPolygonCamReversed(std::span<const TPunto2F> puntos, uint16_t uColor);
  void DrawPolygonScreen(std::span<const TPunto2F> puntos, uint16_t uColor, uint32_t uModo);
  void DrawSectorArea(const CSector* pSector, uint16_t uColor);
  void DrawText(const TVector3& p, uint16_t uColor, const char* szTexto);
  void DrawTextScreen(const TPunto2F& p, uint16_t uColor, const char* szTexto);
  void DrawTextCam(const TPunto2F& p, uint16_t uColor, const char* szTexto);
  void DrawElementMarker(const TVector3& p, const char* szEscenario, uint16_t uColor);
  void DrawControlMarker(int32_t iPosicion, int32_t iEscenario);

  // --- The game view ---
  const char* GetViewScenarioName();
  int32_t GetViewScenario();
  void CentreViewOn(const TVector3& p);
  bool ShowControlPosition(int32_t iPosicion, int32_t iEscenario);
  void GetViewCentreText(char* pTexto, int32_t iTam);
  void BringGameWindowToTop();

  // What the last game-view mouse move left (read by the dialogs).
  IBicho* GetUnitUnderCursor() const { return m_pUnitUnderCursor; }
  CSector* GetSectorUnderCursor() const { return m_pSectorUnderCursor; }
  const TVector3& GetCursorPoint() const { return m_vCursorPoint; }
  const TPunto2F& GetCursorView() const { return m_vCursorView; }
  bool IsLeftButtonDown() const { return m_bLeftButtonDown; }
  // Inside DrawOverlay: the scenario of the viewer being drawn.
  int32_t GetDrawnScenario() const { return m_iScenarioShown; }

 protected:
  // The window system's hooks, turned into the dialog's own operations.
  void AlTerminar() override { OnClose(); }
  int AlCancelar() override { return OnCancel() ? 1 : 0; }
  int AlAceptar() override { return OnOK() ? 1 : 0; }
  int AlNotificar(uintptr_t hEmisor, int32_t iIdEmisor, int32_t iCodigo) override;
  int AlNotificarCabecera(const void* pCabecera) override { return OnNotifyRecord(pCabecera); }
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;
  int AlMensaje(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override { return OnMessage(uMensaje, wParam, lParam); }
  void AlPintar(void* hdc) override { OnPaint(hdc); }
  void AlMensajeEnganchado(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override {
    OnHookedMessage(uMensaje, wParam, lParam);
  }

  // A child dialog is open below the dialog's node: the message, and the dialog stays.
  bool ChildOpenGuard();
  // The key's text (level 0 of a macro parameter) into the text buffer; null when absent.
  const char* KeyText(const char* szClave);
  // The key's value node; null when absent.
  EditorNode* KeyValue(const char* szClave);
  // Stores a text under the key (empty: deletes it), as a block key or a single macro parameter.
  void StoreText(const char* szClave, const char* szTexto);
  void DeleteKey(const char* szClave);
  // The stored view's projection of a world point and of a picture point.
  bool Proyecta(const TVector3& p, TPunto2F& salida) const;
  bool ProyectaCam(const TPunto2F& p, TPunto2F& salida) const;
  // Element under the cursor in the main viewer's scenario: the first unit whose selection zone
  // holds the cursor.
  IBicho* ElementUnderCursor(const TEventoVisor& e) const;

  // --- A list of the handle's children, a line each, with "-" and "?" beside it ---
  // What "-" leaves in the list: the list filled again from the node (LoadFromNode); or the line
  // taken out and the first line selected; or the line taken out and the line now in its place
  // (the last one when it was the last) selected.
  enum class TrasQuitar { Rellena, PrimeraLinea, MismaLinea };
  struct TListaHijos {
    int32_t iLista, iMenos, iEdita;
    TrasQuitar eTrasQuitar = TrasQuitar::Rellena;
  };
  // The commands such lists share (only their "+" differs): "-" deletes the selected child; "?"
  // and a double click on the list open the selected line through abre(iLinea); the list's other
  // notifications are taken, doing nothing. False for any other command.
  template <class FnAbre>
  bool ListOfChildrenCommand(int32_t iCodigo, int32_t iId, const TListaHijos& lista, FnAbre&& abre) {
    if (iId == lista.iMenos) {
      DeleteSelectedChild(lista);
    } else if (iId == lista.iEdita || (iId == lista.iLista && iCodigo == LBN_DBLCLK)) {
      abre(ListGetCurSel(lista.iLista));
    } else {
      return iId == lista.iLista;
    }
    return true;
  }
  void DeleteSelectedChild(const TListaHijos& lista);

  CEditorDlg* m_pParentDlg = nullptr;
  EditorNodeHandle* m_pHandle = nullptr;
  EditorDocument* m_pDocument = nullptr;
  IBicho* m_pUnitUnderCursor = nullptr;
  CSector* m_pSectorUnderCursor = nullptr;
  TVector3 m_vCursorPoint{0, 0, 0};
  TPunto2F m_vCursorView{0, 0};  // the cursor in the camera picture's coordinates
  int32_t m_iCursorScreenX = 0, m_iCursorScreenY = 0;
  bool m_bLeftButtonDown = false;
  GEContextoGrafico* m_pContext = nullptr;
  int32_t m_iCameraNumber = 0;
  int32_t m_iScenarioShown = 0;
  int32_t m_iFrameCounter = 0;
  char m_szTextBuffer[TAM_TEXTO] = {};
  bool m_bPickActive = false;
  bool m_bPickFloat = false;
  int32_t m_iPickPosition = 0, m_iPickScenario = 0, m_iPickButton = 0;
  bool m_bPickKeepHeight = false;
  char m_szPickedScenario[TAM_ESCENARIO] = {};
  bool m_bMessageBoxOpen = false;

 private:
  // Shared by every dialog: the renderer of the viewer being drawn (cleared by each construction),
  // the DEL pause, and the dialog whose messages are hooked.
  static inline GERenderEscena* s_pCurrentView = nullptr;
  static inline int32_t s_iDelCountdown = 0;
  bool m_bOnEditorStack = false;  // pushed on the editor window's stack by Open
};
