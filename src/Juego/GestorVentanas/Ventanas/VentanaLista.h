#pragma once
// A scrolling list of rows drawn inside a window, one of which can be edited in place with a
// one-line text editor. The list tells its parent EventoHijo (this, 3, 0) on a left double click
// on a row that accepts it (the row is then selected) and (this, 4, 0) on a right press. Row
// indices count from the head of the list, 0 first.
#include <cstdint>

#include "Base/Lista.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"

class EditorLinea;
class GEFuente;

// A row of a list; the base shows nothing.
class FilaLista {
 public:
  FilaLista() = default;
  virtual ~FilaLista();
  FilaLista(const FilaLista&) = delete;
  FilaLista& operator=(const FilaLista&) = delete;

  virtual void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada);
  virtual const char* GetTexto() { return nullptr; }
  // The most characters of the text; the most pixels (-1: no limit).
  virtual int32_t GetLongMax() { return 0; }
  virtual int32_t GetAnchoMax() { return -1; }
  virtual void SetTexto(const char*) {}
  virtual const GEFuente* GetFuente() { return nullptr; }
  // y is within the row.
  virtual bool AceptaPulsacion(int32_t /*y*/) { return true; }

  int32_t Init();
  void Cierra();
  // Deletes the editor; with true, a new one starts on this row.
  void CreaEditor(bool bCrear);
  void DrawCursor(const GEFuente* pFuente, GEContextoGrafico& ctx, int32_t x, int32_t y);
  // 2 without an editor, else the editor's answer (0 going on, 1 accepted, 2 cancelled).
  int32_t Tecla(const TEventoInput& e);
  EditorLinea* GetEditor() const { return m_pEditor; }

  uint8_t m_bIniciada = 0;

 protected:
  EditorLinea* m_pEditor = nullptr;
};

// A row showing one text (owned copy) in a font.
class FilaListaTexto : public FilaLista {
 public:
  ~FilaListaTexto() override { FilaListaTexto::Cierra(); }
  int32_t Init(const GEFuente* pFuente, const char* szTexto, int32_t iLongMax);
  virtual void Cierra();

  void Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) override;
  const char* GetTexto() override { return m_szTexto; }
  int32_t GetLongMax() override { return m_nLongMax; }
  int32_t GetAnchoMax() override { return -1; }
  void SetTexto(const char* szTexto) override;
  const GEFuente* GetFuente() override { return m_pFuente; }
  // The click lies on the glyphs: line height - tallest glyph < y < line height.
  bool AceptaPulsacion(int32_t y) override;

  char* m_szTexto = nullptr;
  const GEFuente* m_pFuente = nullptr;
  int32_t m_nLongMax = 0;
};

// Turns keyboard events into changes of its row's text.
class EditorLinea {
 public:
  // The shared cursor blink: the flag flips every 4 cursor draws.
  static int32_t s_nParpadeo;
  static bool s_bParpadeo;

  EditorLinea() = default;
  virtual ~EditorLinea() { Libera(); }
  EditorLinea(const EditorLinea&) = delete;
  EditorLinea& operator=(const EditorLinea&) = delete;

  // Starts on the row's text: the cursor after it, the next character replaces it all.
  void Init(FilaLista* pFila);
  void DrawCursor(const GEFuente* pFuente, GEContextoGrafico& ctx, int32_t x, int32_t y);
  // 0 going on, 1 accepted (the row then has the buffer), 2 cancelled (the buffer back as it was).
  int32_t Tecla(const GEFuente* pFuente, const TEventoInput& e);
  const char* GetTexto() const { return m_szTexto ? m_szTexto : ""; }
  int32_t GetCursor() const { return m_nCursor; }

  uint8_t m_bIniciado = 0;
  FilaLista* m_pFila = nullptr;
  char* m_szOriginal = nullptr;
  char* m_szTexto = nullptr;
  uint8_t m_bReemplazar = 0;
  uint8_t m_bInsertar = 0;
  int32_t m_nLongMax = 0;
  int32_t m_nAnchoMax = -1;
  int32_t m_nCursor = 0;

 private:
  void Libera();
  int32_t TeclaAbajo(int32_t iTecla);
  void Caracter(const GEFuente* pFuente, uint8_t c);
  int32_t Ancho(const GEFuente* pFuente) const;
};

class VentanaLista : public Ventana {
 public:
  ~VentanaLista() override { VentanaLista::Cierra(); }
  // 1 for a row height of 0 or less.
  int32_t Init(int32_t iAltoFila, const TRect* pRect);
  // The list owns a row it accepts; false (the row stays the caller's) while a row is edited,
  // while the list is walked or without a node.
  bool MeteFila(FilaLista* pFila);
  // Deletes every row unless one is edited and the empty is not forced (forcing ends the edit).
  void Vacia(bool bForzar);
  void BorraSeleccionada();
  FilaLista* GetSeleccionada() const;
  FilaLista* GetFila(int32_t i) const;
  int32_t NumFilas() const { return m_lFilas.Num(); }
  // Navigation (nothing while a row is edited).
  void Sube();
  void Baja();
  void PaginaArriba();
  void PaginaAbajo();
  void VeAlFinal();
  void SeleccionaUltima();
  // Ends any edit; with true the selected row is edited with a new editor.
  void Edita(bool bEditar);
  // 2 when no row is edited; else the editor's answer. The caller ends the edit after 1 or 2.
  int32_t TeclaEdicion(const TEventoInput& e);

  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void RatonEntra() override { m_bRaton = 1; }
  void RatonSale() override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void SetRect(const TRect& r) override;

  uint8_t m_bRaton = 0;
  CLista<FilaLista*> m_lFilas;
  FilaLista* m_pFilaEditada = nullptr;
  int32_t m_nSeleccionada = -1;
  int32_t m_nPrimera = -1;
  int32_t m_nAltoFila = 0;
  int32_t m_nFilasVisibles = 0;

 private:
  void MantenVisible();
  void BorraFilas();
  // The row index under a frame y (-1 when none) and y within that row.
  int32_t FilaEnY(int32_t y, int32_t& yDentro) const;
};
