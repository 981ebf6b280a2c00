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
};

// One control of a dialog template.
struct TControlPlantilla {
  int32_t iId = 0;
  enum class Tipo { texto, boton, check, radio, lista, combo } tipo = Tipo::texto;
  std::string szTexto;
};

struct TPlantillaDialogo {
  std::string szTitulo;
  int32_t iAncho = 0, iAlto = 0;
  std::vector<TControlPlantilla> controles;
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

  // 0 on success, 1 when the template does not exist. The dialog joins the open list either way.
  int Crea(const char* szPlantilla, const CDialogoBase* pPadre, bool bMuestra);
  int Termina(int iResultado);
  bool DestruyeVentana();
  void Muestra(bool bMuestra);
  bool EsVisible() const { return m_bVisible; }
  int32_t GetX() const { return m_iX; }
  int32_t GetY() const { return m_iY; }

  // The dialog procedure through the window's stored object (none after the dialog ended).
  static int ProcedimientoEstatico(CDialogoBase* pUserData, uint32_t uMensaje, uint64_t wParam, int64_t lParam);
  CDialogoBase* GetUserData() const { return m_pUserData; }

  // Whether the dialog takes a message (the stand-in for IsDialogMessage): keyboard messages while
  // it has the focus; the platform layer gives the focus to the dialog the player clicks.
  bool TomaMensaje(const platform::Message& mensaje);
  void SetFoco(bool bFoco) { m_bFoco = bFoco; }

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
  const std::string& Titulo() const { return m_szTitulo; }

 private:
  int Buscar(int32_t iId, int32_t iInicio, const char* szTexto, bool bExacto);
  void FinDialogo();

  std::map<int32_t, TControlDialogo> m_Controles;
  std::string m_szTitulo;
  CDialogoBase* m_pUserData = nullptr;  // GWL_USERDATA
  bool m_bVisible = false;
  bool m_bFoco = false;
  int32_t m_iX = 0, m_iY = 0, m_iAncho = 0, m_iAlto = 0;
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
  CLista<CDialogoBase*> m_Cerrados;
  CLista<CDialogoBase*> m_Abiertos;
  std::vector<uintptr_t> m_Handles;
  int32_t m_iAnchoEscritorio = 1024, m_iAltoEscritorio = 768;
};

extern CSistemaWnd* g_pSistemaWnd;
