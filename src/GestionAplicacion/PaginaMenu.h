#pragma once
// The front end's pages: full-screen windows whose children are the page's controls. A menu
// screen (the host) owns its pages for the program's life and shows one at a time as the root of
// its window manager; a page asks the host for another page, a background or a mission start.
// Layout points are in a 640x480 design space, offset by the page's origin on a larger display.
#include <cstdint>
#include <string>

#include "Base/Lista.h"
#include "EngineGrafico/Rect.h"
#include "Juego/GestorVentanas/Ventanas/VentanaLista.h"

class GEFuente;
class GEGrafico;
class PantallaMenus;
class PantallaMensajeIntendencia;
class VentanaBoton;
struct TEventoInput;

// Virtual keys and events the pages answer.
namespace paginas {
inline constexpr int32_t VK_ENTER = 0x0D, VK_ESC = 0x1B, VK_REPAG = 0x21, VK_AVPAG = 0x22, VK_IZQUIERDA = 0x25,
                         VK_ARRIBA = 0x26, VK_DERECHA = 0x27, VK_ABAJO = 0x28;
// Children's reports to the page (EventoHijo codes).
inline constexpr int32_t AVISO_PULSADO = 1, AVISO_DERECHO = 2, AVISO_DOBLE_CLICK = 3, AVISO_CAMBIO = 5;
// Host kinds.
inline constexpr int32_t HOST_PRINCIPAL = 0, HOST_JUEGO = 1, HOST_JUEGO_RED = 2;
// Resting and lit colours of the menus' text buttons.
inline constexpr int32_t COLOR_TEXTO = 0xD634, COLOR_TEXTO_LUZ = 0xFFFF;
// The display size the pages lay out for (640x480 when it cannot be read).
void TamDisplay(int32_t& iAncho, int32_t& iAlto);
// The origin of the 640x480 design space on a display of that size.
void OrigenDiseno(int32_t iAncho, int32_t iAlto, int32_t& x, int32_t& y);
// A key-down event without modifiers.
bool TeclaLimpia(const TEventoInput& e);
// The global text of a four-character id, or the id itself without the text table.
const char* Texto(const char* szId);
// The list rows' font (Font_12_Color), may be null.
const GEFuente* FuenteListas();
}  // namespace paginas

class PaginaMenu : public Ventana {
 public:
  ~PaginaMenu() override;
  // Window init with the title as its name, then host and kind; the origin and the remembered
  // focus cleared. Non-zero when the window could not start.
  int32_t Init(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect);
  // Built once by the host: Init, then the page's controls.
  virtual int32_t Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect);
  // Empties the focus order and closes the window (children deleted).
  void Cierra() override;
  // The page is being shown: load, lay out, fill. The page is being replaced: release.
  virtual void Entra() {}
  virtual void Sale() {}
  // Called by the host on the page it shows (input state cleared, origin computed, Entra) and on
  // the one it replaces (input state cleared, Sale).
  void Activa() override;
  void Desactiva() override;

  void AnadeFoco(Ventana* pControl);
  // Up or Down: one entry along the focus order, wrapping.
  void MueveFoco(int32_t iTecla);
  void FocoInicial();
  // Keyboard focus to a child (null clears it); the cursor hides while a child has it.
  void SetFoco(Ventana* pControl) { SetHijoActivo(pControl); }

  PantallaMenus* GetHost() const { return m_pHost; }
  int32_t GetTipoHost() const { return m_iTipoHost; }
  int32_t GetOrigenX() const { return m_iOrigenX; }
  int32_t GetOrigenY() const { return m_iOrigenY; }
  Ventana* GetFocoRecordado() const { return m_pFocoRecordado; }
  // The title code the host gave ("" when none).
  const char* GetCodigo() const { return m_szCodigo.c_str(); }
  void SetCodigo(const char* szCodigo) { m_szCodigo = szCodigo ? szCodigo : ""; }
  // The page's class name, for the log.
  const char* GetClase() const { return m_szClase; }
  void SetClase(const char* szClase) { m_szClase = szClase ? szClase : ""; }

 protected:
  // A graphic button child at no position yet, added to the page.
  VentanaBoton* CreaBoton(bool bTranslucido = false);
  // A list child of the rows' font height over that design rectangle (placed by Coloca).
  VentanaLista* CreaLista();
  void BorraLista(VentanaLista*& pLista);
  // Places a control's top-left corner at a design point plus the origin; a list also gets its size.
  void Coloca(VentanaBoton* pBoton, int32_t x, int32_t y);
  void Coloca(VentanaLista* pLista, int32_t x, int32_t y, int32_t ancho, int32_t alto);
  // The whole display as the page's rectangle, then the page's own layout.
  void ColocaPagina();
  // The graphic of the host's library by name (null without one).
  GEGrafico* Grafico(const char* szNombre) const;
  // Up/Down/PgUp/PgDn on a list (true when the key was one of them).
  static bool TeclaLista(VentanaLista* pLista, int32_t iTecla);

  PantallaMenus* m_pHost = nullptr;
  int32_t m_iTipoHost = 0;
  CLista<Ventana*> m_lFoco;
  Ventana* m_pFocoRecordado = nullptr;
  int32_t m_iOrigenX = 0, m_iOrigenY = 0;

 private:
  std::string m_szCodigo;
  const char* m_szClase = "";
};

// The pages of the end-of-mission screen: a nameless window that knows its screen only.
class PaginaVentana : public PaginaMenu {
 public:
  int32_t Init(PantallaMensajeIntendencia* pPantalla);
  void Cierra() override { Ventana::Cierra(); }
  PantallaMensajeIntendencia* GetPantalla() const { return m_pPantalla; }

 protected:
  PantallaMensajeIntendencia* m_pPantalla = nullptr;
};

// --- list rows ------------------------------------------------------------------------------
// Rows draw their texts at (x, y + the font's top offset) after a colour escape: "\t999" when
// selected (draw mode 17), "\t666" otherwise (mode 1); nothing while edited.

class FilaMenu : public FilaLista {
 public:
  explicit FilaMenu(const GEFuente* pFuente) : m_pFuenteFila(pFuente) { Init(); }
  bool AceptaPulsacion(int32_t) override { return true; }

 protected:
  void DibujaTexto(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, const char* szTexto) const;
  const GEFuente* m_pFuenteFila;
};

// A save slot; the save page's rows are editable (the name), the load page's are not.
class FilaPartida : public FilaMenu {
 public:
  static constexpr int32_t LONG_MAXIMA = 256, ANCHO_MAXIMO = 245;
  // A slot without name shows the "UNUS" text.
  FilaPartida(const GEFuente* pFuente, bool bEditable, const char* szNombre, bool bUsada, int32_t iSlot,
              const char* szFecha, const char* szHora);
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  const char* GetTexto() override;
  int32_t GetLongMax() override { return m_bEditable ? LONG_MAXIMA : 0; }
  int32_t GetAnchoMax() override { return m_bEditable ? ANCHO_MAXIMO : -1; }
  void SetTexto(const char* szTexto) override;
  const GEFuente* GetFuente() override { return m_bEditable ? m_pFuenteFila : nullptr; }

  bool m_bEditable;
  std::string m_sNombre;
  bool m_bUsada;
  int32_t m_iSlot;
  std::string m_sFecha, m_sHora;
};

class FilaPerfil : public FilaMenu {
 public:
  FilaPerfil(const GEFuente* pFuente, const char* szNombre, int32_t iId)
      : FilaMenu(pFuente), m_sNombre(szNombre ? szNombre : ""), m_iId(iId) {}
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  const char* GetTexto() override { return m_sNombre.c_str(); }
  int32_t GetLongMax() override { return FilaPartida::LONG_MAXIMA; }
  int32_t GetAnchoMax() override { return FilaPartida::ANCHO_MAXIMO; }
  void SetTexto(const char* szTexto) override { m_sNombre = szTexto ? szTexto : ""; }
  const GEFuente* GetFuente() override { return m_pFuenteFila; }

  std::string m_sNombre;
  int32_t m_iId;
};

// Rows that only show a text: a mission of the campaign (its title, else its folder), a mission
// file of the developer list, a tutorial.
class FilaMision : public FilaMenu {
 public:
  FilaMision(const GEFuente* pFuente, const char* szTitulo, const char* szCarpeta, const char* szNombre);
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  bool m_bTitulo;
  std::string m_sTitulo, m_sCarpeta, m_sNombre;
};

class FilaMisionDesarrollo : public FilaMenu {
 public:
  FilaMisionDesarrollo(const GEFuente* pFuente, const char* szCarpeta, const char* szNombre)
      : FilaMenu(pFuente), m_sCarpeta(szCarpeta ? szCarpeta : ""), m_sNombre(szNombre ? szNombre : "") {}
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  // " name" when folder and name are equal ignoring case, else " folder\ name".
  std::string Texto() const;
  std::string m_sCarpeta, m_sNombre;
};

class FilaTutorial : public FilaMenu {
 public:
  FilaTutorial(const GEFuente* pFuente, const char* szTitulo, const char* szDemo, int32_t iIndice);
  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  bool m_bTitulo;
  std::string m_sTitulo, m_sDemo;
  int32_t m_iIndice;
};
