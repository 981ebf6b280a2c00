#pragma once
// The manual and objectives book of the running mission: the manual's pages read from
// "DATA\INTERFAZ\MANUAL.TXT" with pictures from GRL libraries, followed by the page "OBJETIVOS",
// built anew from the mission's player information each time it is shown (the objectives with
// their achieved marks, the clues found so far). The book is laid out on a background centred on
// the screen and is paged with its four buttons, the arrow keys and its text links. One book per
// mission (g_pManual), shown by the application's manual screens. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Rect.h"

class CIntInfoJug;
class CManual;
class CResourceLibrary;
class GEContextoGrafico;
class GEFuente;
class GEGrafico;
class GestorVentanas;
class VentanaBoton;
struct TEventoInput;

// One element of a page: a picture or a text. Positions are relative to the background's corner.
class ElementoManual {
 public:
  virtual ~ElementoManual() = default;
  // From the element's opening line (and, for texts, the lines that follow); false when the
  // line is not well formed (the element is then dropped).
  virtual bool Parsea(const std::vector<std::string>& campos) = 0;
  virtual void Dibuja(GEContextoGrafico& ctx, const CManual& manual) const = 0;
  virtual void Activa(CManual& manual) = 0;
  virtual void Desactiva() = 0;
  // A left press on a line of the layout; true when the element acted on it.
  virtual bool ClickLinea(int32_t iLinea, CManual& manual) = 0;
};

// A picture: its graphic by name, from the page's own library (the file of its line, under
// "DATA\INTERFAZ\") or else from the book's library; one not found in either is not drawn.
class ElementoManualGfx : public ElementoManual {
 public:
  ElementoManualGfx() = default;
  ElementoManualGfx(std::string sGrafico, int32_t x, int32_t y) : m_sGrafico(std::move(sGrafico)), m_x(x), m_y(y) {}
  bool Parsea(const std::vector<std::string>& campos) override;
  void Dibuja(GEContextoGrafico& ctx, const CManual& manual) const override;
  void Activa(CManual& manual) override;
  void Desactiva() override { m_pGrafico = nullptr; }
  bool ClickLinea(int32_t, CManual&) override { return false; }

  const std::string& GetNombreGrafico() const { return m_sGrafico; }
  const GEGrafico* GetGrafico() const { return m_pGrafico; }
  int32_t GetX() const { return m_x; }
  int32_t GetY() const { return m_y; }

 private:
  std::string m_sSegundo;  // the line's second field ("----": none); kept, never used
  std::string m_sGrafico;
  std::string m_sFichero;  // the GRL file under DATA\INTERFAZ\ (empty: the book's library only)
  int32_t m_x = 0, m_y = 0;
  const GEGrafico* m_pGrafico = nullptr;
};

// A text laid out word by word on the lines of the page's layout from its first line on; a
// linked text takes the reader to the page of that title when its first line is clicked.
class ElementoManualTexto : public ElementoManual {
 public:
  ElementoManualTexto() = default;
  ElementoManualTexto(std::string sTexto, int32_t iPrimeraLinea, bool bCentrado, int32_t iDesplazamiento = 0)
      : m_sTexto(std::move(sTexto)), m_iPrimeraLinea(iPrimeraLinea), m_bCentrado(bCentrado),
        m_iDesplazamiento(iDesplazamiento) {}
  // The opening line's fields: TEXTFMT, the link ("----" none), the first line, the centred flag.
  bool Parsea(const std::vector<std::string>& campos) override;
  void Dibuja(GEContextoGrafico& ctx, const CManual& manual) const override;
  void Activa(CManual&) override {}
  void Desactiva() override {}
  bool ClickLinea(int32_t iLinea, CManual& manual) override;

  void SetTexto(std::string s) { m_sTexto = std::move(s); }
  const std::string& GetTexto() const { return m_sTexto; }
  const std::string& GetEnlace() const { return m_sEnlace; }
  bool TieneEnlace() const { return m_bEnlace; }
  int32_t GetPrimeraLinea() const { return m_iPrimeraLinea; }
  // The text cut into the lines it takes (first line first), as it is drawn in `anchoLinea`
  // pixels less the element's offset with the font.
  std::vector<std::string> Lineas(const GEFuente* pFuente, int32_t iAnchoLinea) const;

 private:
  std::string m_sTexto;
  std::string m_sEnlace;
  bool m_bEnlace = false;
  int32_t m_iPrimeraLinea = 0;
  bool m_bCentrado = false;
  int32_t m_iDesplazamiento = 0;  // the objectives page's horizontal offset
};

class PaginaManual {
 public:
  explicit PaginaManual(std::string sTitulo) : m_sTitulo(std::move(sTitulo)) {}
  virtual ~PaginaManual() = default;
  virtual void Activa(CManual& manual);
  virtual void Desactiva();

  const std::string& GetTitulo() const { return m_sTitulo; }
  bool TieneGraficos() const { return m_bGraficos; }
  void SetGraficos() { m_bGraficos = true; }
  std::vector<std::unique_ptr<ElementoManual>>& Elementos() { return m_Elementos; }
  const std::vector<std::unique_ptr<ElementoManual>>& Elementos() const { return m_Elementos; }

 protected:
  std::string m_sTitulo;
  std::vector<std::unique_ptr<ElementoManual>> m_Elementos;
  bool m_bGraficos = false;
};

// The objectives page: its elements are made from the mission's player information when it is
// activated and deleted when it is deactivated.
class PaginaObjetivos : public PaginaManual {
 public:
  PaginaObjetivos() : PaginaManual(TITULO) {}
  // Built from the running world's player information.
  void Activa(CManual& manual) override;
  void Desactiva() override;
  // The elements of these infos (null: the titles alone), activated.
  void Llena(CManual& manual, const CIntInfoJug* pInfo);
  static constexpr const char* TITULO = "OBJETIVOS";
};

class CManual {
 public:
  static constexpr const char* FICHERO_GRL = "DATA\\INTERFAZ\\MANUAL.GRL";
  static constexpr const char* FICHERO_TXT = "DATA\\INTERFAZ\\MANUAL.TXT";
  static constexpr const char* CARPETA_GRL = "DATA\\INTERFAZ\\";
  // A line's text is this wide; its hit box spans this many pixels above its y.
  static constexpr int32_t ANCHO_LINEA = 140, ALTO_CAJA_LINEA = 13;
  // The four buttons' ids (their window names' order).
  enum : int32_t { BOTON_ANTERIOR = 0, BOTON_SIGUIENTE, BOTON_MISION, BOTON_MENU_PRINCIPAL, NUM_BOTONES };

  CManual();
  ~CManual();
  CManual(const CManual&) = delete;
  CManual& operator=(const CManual&) = delete;

  // The window manager, the buttons, the libraries (MANUAL.GRL: the background, the buttons'
  // graphics), the pages of MANUAL.TXT and the objectives page. 0; 1 only when the book's own
  // objects cannot be made (everything is then released). A missing library or text is no failure.
  int32_t Init();
  bool EstaInicializado() const { return m_bCargado; }
  void Fin();

  // Shown: laid out, the page library prepared, the current page activated.
  void Entra();
  // Hidden: the current page deactivated, the page library's pictures released.
  void Sale();
  void Run();
  void Draw(GEContextoGrafico& ctx);
  void Evento(const TEventoInput& e);
  // The mouse capture was lost, or the pointer left the window: no line is hovered.
  void SoltarRaton();
  void RatonFuera();
  // The screen's size changed: laid out again.
  void CambiaTamPantalla();

  void MuestraPagina(int32_t iPagina);
  // The first page of that exact title; the first page when none has it or there is no title.
  void IrAPagina(const char* szTitulo);

  // What the pages and their elements read.
  bool EstaActivo() const { return m_bActivo; }
  int32_t GetNumPaginas() const { return int32_t(m_Paginas.size()); }
  int32_t GetPaginaActual() const { return m_iPagina; }
  const PaginaManual* GetPagina(int32_t i) const;
  int32_t GetLineaRaton() const { return m_iLineaRaton; }
  int32_t GetNumLineas() const { return m_iNumLineas; }
  // Where line i of the current layout lies, relative to the background's corner; false past it.
  bool PosLinea(int32_t iLinea, int32_t& x, int32_t& y) const;
  TPunto GetOrigen() const { return m_Origen; }
  const GEGrafico* GetFondo() const { return m_pFondo; }
  const GEFuente* GetFuente() const;
  // A graphic of the page library, else of the book's library.
  const GEGrafico* BuscaGrafico(const char* szNombre) const;
  // The page library gets that file (under DATA\INTERFAZ\).
  void CargaGraficosPagina(const std::string& sFichero);
  const VentanaBoton* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_apBotones[size_t(i)] : nullptr; }
  // The root's report of a pressed button.
  void BotonPulsado(int32_t iBoton);

  // The text of a manual file's element lines up to "ENDTEXTFMT": the quoted passages, "#key"
  // references replaced by the key the input mapping gives their event (or the event's name).
  static std::string TextoDeLineas(const std::vector<std::string>& lineas);

 private:
  void LeePaginas();
  void Coloca();
  void Deja();

  std::unique_ptr<CResourceLibrary> m_pLibreriaBase;
  std::unique_ptr<CResourceLibrary> m_pLibreriaPagina;
  const GEGrafico* m_pFondo = nullptr;
  TPunto m_Origen{0, 0};
  std::vector<std::unique_ptr<PaginaManual>> m_Paginas;
  int32_t m_iPagina = 0;
  const int32_t (*m_pLineas)[2] = nullptr;
  int32_t m_iNumLineas = 0;
  std::unique_ptr<GestorVentanas> m_pGestor;
  VentanaBoton* m_apBotones[NUM_BOTONES] = {};
  bool m_bActivo = false;
  int32_t m_iLineaRaton = -1;
  bool m_bCargado = false;
};

extern CManual* g_pManual;
