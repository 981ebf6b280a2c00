#pragma once
// The window-system manager and the dialog framework of the developer tools and the editor.
//
// A dialog is a retained model of controls addressed by id, built from a template registered by
// name (the stand-in for the program's dialog resources) and drawn each frame over the game view
// by the platform's immediate-mode layer. CSistemaWnd keeps every dialog: it sees each window
// message first so that a focused dialog takes its keys, runs the open dialogs once per frame and
// deletes the ended ones at that safe point, never while one of their handlers runs.
// Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Base/Lista.h"

namespace platform {
struct Message;
namespace dialogs {
struct DialogView;
struct Action;
}  // namespace dialogs
}  // namespace platform

constexpr int32_t IDOK = 1;
constexpr int32_t IDCANCEL = 2;

// Window messages the dialogs handle (Windows' numbers).
enum : uint32_t {
  WM_INITDIALOG = 0x0110,
  WM_COMMAND = 0x0111,
  WM_NOTIFY = 0x004E,
  WM_PAINT = 0x000F,
  WM_SETCURSOR = 0x0020,
  WM_GETDLGCODE = 0x0087,
  WM_KEYDOWN_DLG = 0x0100,
  WM_CHAR_DLG = 0x0102,
  WM_HSCROLL = 0x0114,
  WM_VSCROLL = 0x0115,
  WM_SIZE = 0x0005,           // a resizable dialog's new client size: lParam width | height << 16
  WM_GETMINMAXINFO = 0x0024,  // lParam: the TMinMaxInfo the dialog fills
};
// What WM_GETMINMAXINFO's lParam points at, reduced to the smallest client size a resizable
// dialog lets the user drag it to.
struct TMinMaxInfo {
  int32_t iMinAncho = 0, iMinAlto = 0;
};

// Notification codes of the controls (Windows' numbers): in the high word of WM_COMMAND's wParam,
// or WM_NOTIFY's code (its lParam here).
enum : int32_t {
  BN_CLICKED = 0,
  LBN_SELCHANGE = 1,
  LBN_DBLCLK = 2,
  CBN_SELCHANGE = 1,
  EN_CHANGE = 0x0300,
  TCN_SELCHANGE = -551,
  // A vertical track bar's WM_NOTIFY codes: the thumb moved, the drag ended, the bar lost the
  // keyboard focus.
  TRBN_THUMBPOSCHANGING = -1502,
  NM_RELEASEDCAPTURE = -16,
  NM_KILLFOCUS = -8,
};
// The low word of WM_HSCROLL's wParam from a track bar (its lParam is the bar's id here); the high
// word holds the low 16 bits of the position, which GetPosBarra reads whole.
enum : uint32_t { TB_THUMBTRACK = 5, TB_ENDTRACK = 8 };

// A control's rectangle in its dialog's client area, in pixels; a width of 0 leaves the control to
// the flowing layout (one below the other).
struct TRectControl {
  int32_t x = 0, y = 0, ancho = 0, alto = 0;
};

// Style bits of a control (the WS_, ES_, LBS_ and BS_ styles the dialogs use).
enum : uint32_t {
  EST_OCULTO = 1u << 0,          // not WS_VISIBLE
  EST_DESACTIVADO = 1u << 1,     // WS_DISABLED
  EST_SOLO_LECTURA = 1u << 2,    // ES_READONLY
  EST_MAYUSCULAS = 1u << 3,      // ES_UPPERCASE
  EST_NUMERO = 1u << 4,          // ES_NUMBER
  EST_MULTISELECCION = 1u << 5,  // LBS_EXTENDEDSEL
  EST_ORDENADA = 1u << 6,        // LBS_SORT, CBS_SORT
  EST_PULSADOR = 1u << 7,        // BS_PUSHLIKE
  EST_POR_DEFECTO = 1u << 8,     // BS_DEFPUSHBUTTON
  EST_LINEA = 1u << 9,           // an etched line (SS_ETCHEDHORZ)
  EST_MULTILINEA = 1u << 10,     // ES_MULTILINE: the edit shows every line of its text
  EST_VERTICAL = 1u << 11,       // TBS_VERT: a track bar standing upright, its minimum at the top
};

// The pictures buttons may show instead of their text (BS_ICON), by their resource numbers.
enum : int32_t {
  ICONO_NINGUNO = 0,
  ICONO_MAS = 257,
  ICONO_MENOS = 258,
  ICONO_PREGUNTA = 259,
  ICONO_OK = 260,
  ICONO_CANCEL = 261,
  ICONO_SUBIR = 308,
  ICONO_BAJAR = 309,
  ICONO_OK_INVERTIDO = 330,
};

// One control of a dialog template.
struct TControlPlantilla {
  enum class Tipo;
  TControlPlantilla() = default;
  TControlPlantilla(int32_t id, Tipo t, std::string texto, TRectControl r = {}, uint32_t estilo = 0)
      : iId(id), tipo(t), szTexto(std::move(texto)), rect(r), uEstilo(estilo) {}

  int32_t iId = 0;
  enum class Tipo {
    texto,
    boton,
    check,
    radio,
    lista,
    combo,
    edicion,   // "Edit"
    barra,     // "msctls_trackbar32", horizontal
    pestanas,  // "SysTabControl32"
    grupo,     // a group box
    muestra,   // a colour swatch
  } tipo = Tipo::texto;
  std::string szTexto;
  TRectControl rect;
  uint32_t uEstilo = 0;
};

struct TPlantillaDialogo {
  std::string szTitulo;
  int32_t iAncho = 0, iAlto = 0;  // the client area, in pixels
  std::vector<TControlPlantilla> controles;
  bool bRedimensionable = false;  // WS_THICKFRAME: the user may drag its edges
};

// The program's dialog templates, by name (case-sensitive, as resource names are).
void RegistraPlantillaDialogo(const std::string& nombre, TPlantillaDialogo plantilla);
const TPlantillaDialogo* BuscaPlantillaDialogo(const std::string& nombre);

// The live state of one control.
struct TControlDialogo {
  TControlPlantilla::Tipo tipo = TControlPlantilla::Tipo::texto;
  std::string szTexto;
  int32_t iCheck = 0;
  std::vector<std::string> items;
  std::vector<bool> seleccion;
  int32_t iCurSel = -1;
  int32_t iTopIndex = 0;
  bool bRedibuja = true;
  TRectControl rect;
  uint32_t uEstilo = 0;
  bool bVisible = true;
  bool bActivo = true;
  int32_t iMin = 0, iMax = 100, iPos = 0;  // track bars
  uint16_t uColor = 0;                     // swatches (RGB565)
  int32_t iIcono = ICONO_NINGUNO;          // buttons
  int32_t iAncla = -1;                     // multi-select lists: where a Shift range starts
};

class CObjetoWnd {
 public:
  static constexpr int32_t TAM_NOMBRE = 32;

  CObjetoWnd();
  virtual void Run() {}
  virtual ~CObjetoWnd() = default;

  // Stores the name; 32 characters or more are logged and cut to 31.
  void SetNombre(const char* szNombre);
  const char* GetNombre() const { return m_szNombre; }
  bool EstaCreado() const { return m_bCreado; }
  // The window handle (0: none).
  uintptr_t GetHandle() const { return m_hWnd; }

 protected:
  bool m_bCreado = false;
  uintptr_t m_hWnd = 0;
  char m_szNombre[TAM_NOMBRE] = {};
};

class CDialogoBase : public CObjetoWnd {
 public:
  ~CDialogoBase() override;
  virtual void AlTerminar() {}
  virtual int AlCancelar() { return 1; }
  virtual int AlAceptar();
  virtual int AlNotificar(uintptr_t /*hEmisor*/, int32_t /*iIdEmisor*/, int32_t /*iCodigo*/) { return 0; }
  virtual int AlNotificarCabecera(const void* /*pCabecera*/) { return 0; }
  virtual int AlComando(int32_t /*iCodigo*/, uint64_t /*wParam*/, int64_t /*lParam*/) { return 0; }
  virtual int AlMensaje(uint32_t /*uMensaje*/, uint64_t /*wParam*/, int64_t /*lParam*/) { return 0; }
  virtual void AlPintar(void* /*hdc*/) {}
  virtual void Refresca() {}
  virtual void Aplica() {}
  virtual int Valida() { return 1; }
  virtual int DialogProc(uint32_t uMensaje, uint64_t wParam, int64_t lParam);
  // Every message of the hooked dialog (SetEnganchado), before its own handling.
  virtual void AlMensajeEnganchado(uint32_t /*uMensaje*/, uint64_t /*wParam*/, int64_t /*lParam*/) {}

  // The one dialog whose messages are offered to AlMensajeEnganchado (the editor's message
  // hook); null for none.
  static void SetEnganchado(CDialogoBase* pDialogo) { s_pEnganchado = pDialogo; }
  static CDialogoBase* GetEnganchado() { return s_pEnganchado; }

  // 0 on success, 1 when the template does not exist. The dialog joins the open list either way.
  int Crea(const char* szPlantilla, const CDialogoBase* pPadre, bool bMuestra);
  int Termina(int iResultado);
  bool DestruyeVentana();
  void Muestra(bool bMuestra);
  bool EsVisible() const { return m_bVisible; }
  // Grows each time the dialog is shown: the drawing layer raises it over the others then.
  uint32_t GetElevaciones() const { return m_uElevaciones; }
  int32_t GetX() const { return m_iX; }
  int32_t GetY() const { return m_iY; }
  // WS_EX_TOPMOST: drawn over every other dialog, whichever has the focus.
  void SetEncima(bool bEncima) { m_bEncima = bEncima; }
  bool EsEncima() const { return m_bEncima; }
  // Places the dialog's client area at (dx, dy) from the top left of another dialog's control.
  void ColocaJuntoAControl(CDialogoBase& otro, int32_t iControl, int32_t dx, int32_t dy);

  // The dialog procedure through the window's stored object (none after the dialog ended).
  static int ProcedimientoEstatico(CDialogoBase* pUserData, uint32_t uMensaje, uint64_t wParam, int64_t lParam);
  CDialogoBase* GetUserData() const { return m_pUserData; }

  // Whether the dialog takes a message (the stand-in for IsDialogMessage): keyboard messages while
  // it has the focus; the platform layer gives the focus to the dialog the player clicks.
  bool TomaMensaje(const platform::Message& mensaje);
  void SetFoco(bool bFoco) { m_bFoco = bFoco; }
  bool TieneFoco() const { return m_bFoco; }
  // The control the user last worked (the focused child window), 0 for none.
  int32_t GetControlFoco() const { return m_iControlFoco; }
  void SetControlFoco(int32_t iId) { m_iControlFoco = iId; }

  // The window: its title, its place in the window's client area and its client size.
  void SetTitulo(const char* szTitulo) { m_szTitulo = szTitulo ? szTitulo : ""; }
  void SetPosicion(int32_t x, int32_t y) { m_iX = x, m_iY = y; }
  void SetTamano(int32_t iAncho, int32_t iAlto) { m_iAncho = iAncho, m_iAlto = iAlto; }
  int32_t GetAncho() const { return m_iAncho; }
  int32_t GetAlto() const { return m_iAlto; }
  // A resizable dialog takes the size the user drags it to, never below the minimum its
  // WM_GETMINMAXINFO gave when it was made, and hears WM_SIZE so that its layout follows.
  bool EsRedimensionable() const { return m_bRedimensionable; }
  int32_t GetMinAncho() const { return m_iMinAncho; }
  int32_t GetMinAlto() const { return m_iMinAlto; }
  void Redimensiona(int32_t iAncho, int32_t iAlto);

  // Controls made at run time (CreateWindow on the dialog): the id's previous control, if any,
  // is replaced. Drawn after the template's, in the order made.
  TControlDialogo* CreaControl(int32_t iId, TControlPlantilla::Tipo tipo, const char* szTexto, const TRectControl& r,
                               uint32_t uEstilo = 0);
  void DestruyeControl(int32_t iId);
  // Show and enable by id (nothing for an unknown id).
  void ShowControl(int32_t iId, bool bMuestra);
  void EnableControl(int32_t iId, bool bActiva);
  bool IsControlVisible(int32_t iId);
  bool IsControlEnabled(int32_t iId);
  // Moves a control to (x, y) of the client area, its size kept; resizes it.
  void MueveControl(int32_t iId, int32_t x, int32_t y);
  void SetTamanoControl(int32_t iId, int32_t iAncho, int32_t iAlto);
  TRectControl GetRectControl(int32_t iId);
  void SetSoloLectura(int32_t iId, bool bSoloLectura);
  bool IsSoloLectura(int32_t iId);
  void SetIcono(int32_t iId, int32_t iIcono);
  void SetColor(int32_t iId, uint16_t uColor);
  // Track bars: a 32-bit range and position (the position kept inside the range).
  void SetRangoBarra(int32_t iId, int32_t iMin, int32_t iMax);
  void SetPosBarra(int32_t iId, int32_t iPos);
  int32_t GetPosBarra(int32_t iId);
  // Tab controls: their items and the page shown (TCM_INSERTITEM, TCM_GETCURSEL, TCM_SETCURSEL).
  // The first tab inserted is the page shown.
  int TabInsert(int32_t iId, int32_t iIndice, const char* szTexto);
  int TabGetCurSel(int32_t iId) { return ListGetCurSel(iId); }
  int TabSetCurSel(int32_t iId, int32_t iIndice) { return ListSetCurSel(iId, iIndice); }
  // Multi-select lists (LB_GETSELCOUNT, LB_GETSELITEMS).
  int ListGetSelCount(int32_t iId);
  std::vector<int32_t> ListGetSelItems(int32_t iId);

  // Control wrappers: each answers as its Windows call would (0 / -1 / false for an unknown id).
  TControlDialogo* GetItem(int32_t iId);
  void Check(int32_t iId, int32_t iEstado);
  void CheckRadio(int32_t iMarcado, int32_t iPrimero, int32_t iUltimo);
  bool IsChecked(int32_t iId);
  void SetText(int32_t iId, const char* szTexto);
  int GetText(int32_t iId, char* pBuffer, int32_t iTam);
  void ListReset(int32_t iId);
  int ListInsert(int32_t iId, int32_t iIndice, const char* szTexto);
  int ListAdd(int32_t iId, const char* szTexto);
  int ListDelete(int32_t iId, int32_t iIndice);
  int ListGetText(int32_t iId, int32_t iIndice, char* pBuffer, int32_t iTam);
  int ListFind(int32_t iId, int32_t iInicio, const char* szTexto);
  int ListFindExact(int32_t iId, int32_t iInicio, const char* szTexto);
  int ListGetCount(int32_t iId);
  int ListGetCurSel(int32_t iId);
  int ListSetCurSel(int32_t iId, int32_t iIndice);
  int ListGetSel(int32_t iId, int32_t iIndice);
  int ListSetSel(int32_t iId, int32_t iIndice, bool bSelecciona);
  int ListGetCurSelOrWarn(int32_t iId);
  void ComboReset(int32_t iId) { ListReset(iId); }
  int ComboAdd(int32_t iId, const char* szTexto) { return ListAdd(iId, szTexto); }
  int ComboDelete(int32_t iId, int32_t iIndice) { return ListDelete(iId, iIndice); }
  int ComboGetCurSel(int32_t iId) { return ListGetCurSel(iId); }
  int ComboSetCurSel(int32_t iId, int32_t iIndice) { return ListSetCurSel(iId, iIndice); }
  int ComboGetText(int32_t iId, int32_t iIndice, char* pBuffer, int32_t iTam) { return ListGetText(iId, iIndice, pBuffer, iTam); }
  int ComboGetCount(int32_t iId) { return ListGetCount(iId); }
  int ComboFind(int32_t iId, int32_t iInicio, const char* szTexto) { return ListFind(iId, iInicio, szTexto); }
  int ComboFindExact(int32_t iId, int32_t iInicio, const char* szTexto) { return ListFindExact(iId, iInicio, szTexto); }
  // The saved top index; restore with DescongelaLista.
  int32_t* CongelaLista(int32_t iId);
  void DescongelaLista(int32_t iId, int32_t* pEstado);

  const std::map<int32_t, TControlDialogo>& Controles() const { return m_Controles; }
  // The ids in drawing order: the template's, then those made at run time.
  const std::vector<int32_t>& OrdenControles() const { return m_Orden; }
  const std::string& Titulo() const { return m_szTitulo; }

 private:
  int Buscar(int32_t iId, int32_t iInicio, const char* szTexto, bool bExacto);
  void FinDialogo();

  static inline CDialogoBase* s_pEnganchado = nullptr;
  std::map<int32_t, TControlDialogo> m_Controles;
  std::vector<int32_t> m_Orden;
  int32_t m_iControlFoco = 0;
  std::string m_szTitulo;
  CDialogoBase* m_pUserData = nullptr;  // GWL_USERDATA
  bool m_bVisible = false;
  uint32_t m_uElevaciones = 0;
  bool m_bFoco = false;
  bool m_bEncima = false;
  int32_t m_iX = 0, m_iY = 0, m_iAncho = 0, m_iAlto = 0;
  bool m_bRedimensionable = false;
  int32_t m_iMinAncho = 0, m_iMinAlto = 0;
};

class CSistemaWnd {
 public:
  CSistemaWnd();
  ~CSistemaWnd();
  CSistemaWnd(const CSistemaWnd&) = delete;
  CSistemaWnd& operator=(const CSistemaWnd&) = delete;

  CDialogoBase* FindVentana(const char* szNombre);
  void Run();
  bool PreTranslate(const platform::Message& mensaje);

  void Abre(CDialogoBase* pDialogo);
  void Cierra(CDialogoBase* pDialogo);
  // The keyboard focus to one dialog (the others lose it), or back to the game's window.
  void DaFoco(CDialogoBase* pDialogo);
  void QuitaFoco();
  int32_t NumAbiertos() const { return m_Abiertos.Num(); }
  int32_t NumCerrados() const { return m_Cerrados.Num(); }
  // The size the desktop has for centring dialogs without a parent.
  void SetEscritorio(int32_t iAncho, int32_t iAlto) { m_iAnchoEscritorio = iAncho; m_iAltoEscritorio = iAlto; }
  int32_t AnchoEscritorio() const { return m_iAnchoEscritorio; }
  int32_t AltoEscritorio() const { return m_iAltoEscritorio; }
  // The handle table of the last offer (it grows past 20 dialogs instead of overflowing).
  const std::vector<uintptr_t>& TablaHandles() const { return m_Handles; }

  // The drawing layer's side: what to draw this frame, and what the player did.
  void Describe(std::vector<platform::dialogs::DialogView>& vistas) const;
  void Accion(const platform::dialogs::Action& accion);

 private:
  // The action as the dialog's own window messages.
  void Entrega(CDialogoBase& dialogo, const platform::dialogs::Action& accion);
  CLista<CDialogoBase*> m_Cerrados;
  CLista<CDialogoBase*> m_Abiertos;
  std::vector<uintptr_t> m_Handles;
  int32_t m_iAnchoEscritorio = 1024, m_iAltoEscritorio = 768;
};

extern CSistemaWnd* g_pSistemaWnd;
