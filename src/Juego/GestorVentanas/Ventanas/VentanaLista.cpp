/*
 * Keeps rows in a linked list and shows a window of them, described by the first visible index and
 * the number of whole rows that fit. Navigation moves that index and the selection; Draw turns
 * them into pixels and FilaEnY turns a mouse position back into a row. While m_pFilaEditada is
 * set, navigation, insertion, single deletion and mouse handling return early, so the edited row
 * stays selected and alive until Edita ends the edit or the list is emptied by force or closed.
 * Each row owns its editor, and the list only forwards keys to it.
 */
#include "Juego/GestorVentanas/Ventanas/VentanaLista.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "AppWindow/EventoInput.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"

namespace {
constexpr int32_t kSangria = 4;
constexpr size_t kTamFormato = 5000;

// The caller owns the copy and frees it with delete[]. Null comes back for a null text or when
// memory runs out.
char* Copia(const char* sz) {
  if (!sz) return nullptr;
  const size_t n = std::strlen(sz) + 1;
  char* p = new (std::nothrow) char[n];
  if (p) std::memcpy(p, sz, n);
  return p;
}
}  // namespace

// --- rows ----------------------------------------------------------------------------------

FilaLista::~FilaLista() {
  if (m_bIniciada) CreaEditor(false);
  delete m_pEditor;
}

void FilaLista::Draw(GEContextoGrafico&, int32_t, int32_t, bool, bool) {}

int32_t FilaLista::Init() {
  Cierra();
  m_bIniciada = 1;
  return 0;
}

void FilaLista::Cierra() {
  CreaEditor(false);
  m_bIniciada = 0;
}

// The old editor goes first, so a row has at most one. If the new one cannot be allocated the
// pointer stays null, and Tecla then answers 2.
void FilaLista::CreaEditor(bool bCrear) {
  delete m_pEditor;
  m_pEditor = nullptr;
  if (!bCrear) return;
  m_pEditor = new (std::nothrow) EditorLinea();
  if (m_pEditor) m_pEditor->Init(this);
}

void FilaLista::DrawCursor(const GEFuente* pFuente, GEContextoGrafico& ctx, int32_t x, int32_t y) {
  if (m_pEditor) m_pEditor->DrawCursor(pFuente, ctx, x, y);
}

int32_t FilaLista::Tecla(const TEventoInput& e) { return m_pEditor ? m_pEditor->Tecla(GetFuente(), e) : 2; }

int32_t FilaListaTexto::Init(const GEFuente* pFuente, const char* szTexto, int32_t iLongMax) {
  // Needed to free an earlier text: the Cierra that FilaLista::Init calls is the base's own, which
  // knows only the editor.
  Cierra();
  FilaLista::Init();
  m_pFuente = pFuente;
  m_szTexto = Copia(szTexto);
  m_nLongMax = iLongMax;
  return 0;
}

void FilaListaTexto::Cierra() {
  delete[] m_szTexto;
  m_szTexto = nullptr;
  FilaLista::Cierra();
}

void FilaListaTexto::SetTexto(const char* szTexto) {
  delete[] m_szTexto;
  m_szTexto = Copia(szTexto);
}

void FilaListaTexto::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool) {
  if (!m_pFuente) return;
  char sz[kTamFormato];
  // snprintf cuts a text too long for the buffer instead of writing past it, and a null text is
  // drawn as empty.
  std::snprintf(sz, sizeof(sz), bSeleccionada ? "\t900%s" : "\t500%s", m_szTexto ? m_szTexto : "");
  ctx.DibujaTexto(m_pFuente, x, y + m_pFuente->GetAscenso(), 0, sz, 1);
}

bool FilaListaTexto::AceptaPulsacion(int32_t y) {
  if (!m_pFuente) return false;
  const int32_t alto = m_pFuente->GetAltoLinea();
  // With a line height of 20 and a tallest glyph of 14, y from 7 to 19 is accepted.
  return alto - m_pFuente->GetAltoMaximo(m_szTexto) < y && y < alto;
}

// --- the list ------------------------------------------------------------------------------

int32_t VentanaLista::Init(int32_t iAltoFila, const TRect* pRect) {
  Cierra();
  // Checked after closing, so a refused Init has already deleted the rows. A positive height is
  // needed because SetRect and FilaEnY divide by it.
  if (iAltoFila <= 0) return 1;
  Ventana::Init(0, nullptr, pRect);
  m_pFilaEditada = nullptr;
  m_bRaton = 0;
  m_nSeleccionada = -1;
  m_nPrimera = -1;
  m_nAltoFila = iAltoFila;
  // Stays 0 until SetRect is called; until then Draw shows no row and FilaEnY finds none.
  m_nFilasVisibles = 0;
  return 0;
}

void VentanaLista::BorraFilas() {
  while (CLista<FilaLista*>::Nodo* n = m_lFilas.Primero()) {
    FilaLista* f = n->m_Elemento;
    // Unlinked before it is deleted, so the list does not hold a dangling pointer. An editor still
    // open dies with its row.
    m_lFilas.Borra(n);
    delete f;
  }
  m_pFilaEditada = nullptr;
}

void VentanaLista::Cierra() {
  BorraFilas();
  m_nSeleccionada = -1;
  Ventana::Cierra();
}

void VentanaLista::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  // Only whole rows count: a height of 100 with rows of 30 gives 3.
  m_nFilasVisibles = m_nAltoFila > 0 ? r.alto / m_nAltoFila : 0;
}

bool VentanaLista::MeteFila(FilaLista* pFila) {
  // Anade comes last, so a refused row has not been linked and ownership has not passed.
  if (!pFila || m_pFilaEditada || !m_lFilas.Anade(pFila)) return false;
  if (m_nSeleccionada == -1) m_nSeleccionada = 0;
  if (m_nPrimera == -1) m_nPrimera = 0;
  return true;
}

void VentanaLista::Vacia(bool bForzar) {
  if (m_pFilaEditada && !bForzar) return;
  BorraFilas();
  m_nSeleccionada = -1;
}

void VentanaLista::BorraSeleccionada() {
  if (m_pFilaEditada) return;
  FilaLista* f = GetSeleccionada();
  if (!f) return;
  m_lFilas.BorraElemento(f);
  delete f;
  // The index is kept, so the next row becomes selected. Deleting the last of 3 rows moves the
  // selection from 2 to 1, and deleting the only row leaves -1.
  if (m_nSeleccionada >= m_lFilas.Num()) m_nSeleccionada = m_lFilas.Num() - 1;
}

FilaLista* VentanaLista::GetFila(int32_t i) const {
  if (i < 0) return nullptr;
  for (auto* n = m_lFilas.Primero(); n; n = m_lFilas.Siguiente(n))
    if (i-- == 0) return n->m_Elemento;
  return nullptr;
}

FilaLista* VentanaLista::GetSeleccionada() const { return GetFila(m_nSeleccionada); }

// Scrolls just enough to show the selection. With first row 2 and 5 visible, selecting 7 makes 3
// the first, showing 3 to 7. The final check covers a selection of -1 in an empty list.
void VentanaLista::MantenVisible() {
  if (m_nSeleccionada < m_nPrimera) m_nPrimera = m_nSeleccionada;
  if (m_nSeleccionada >= m_nPrimera + m_nFilasVisibles) m_nPrimera = m_nSeleccionada - m_nFilasVisibles + 1;
  if (m_nPrimera < 0) m_nPrimera = 0;
}

void VentanaLista::Sube() {
  if (m_pFilaEditada) return;
  if (m_nSeleccionada > 0) --m_nSeleccionada;
  MantenVisible();
}

void VentanaLista::Baja() {
  if (m_pFilaEditada) return;
  if (m_nSeleccionada + 1 < m_lFilas.Num()) ++m_nSeleccionada;
  MantenVisible();
}

void VentanaLista::PaginaArriba() {
  if (m_pFilaEditada) return;
  m_nSeleccionada = std::max(m_nPrimera - m_nFilasVisibles, 0);
  m_nPrimera = m_nSeleccionada;
}

void VentanaLista::PaginaAbajo() {
  if (m_pFilaEditada) return;
  const int32_t n = m_lFilas.Num();
  m_nPrimera += m_nFilasVisibles;
  if (m_nPrimera >= n && m_nPrimera > 0) m_nPrimera = n - 1;
  // Keeps the last page full: with 12 rows, 5 visible and the first at 5, paging gives 10, which
  // is pulled back to 7 and selected. Fewer rows than fit give a negative index, raised to 0
  // below.
  if (m_nPrimera + m_nFilasVisibles >= n) m_nPrimera = n - m_nFilasVisibles;
  if (m_nPrimera < 0) m_nPrimera = 0;
  m_nSeleccionada = m_nPrimera;
}

// Selects the top row of the last page, unlike SeleccionaUltima, which selects the last row
// itself.
void VentanaLista::VeAlFinal() {
  if (m_pFilaEditada) return;
  m_nPrimera = std::max(m_lFilas.Num() - m_nFilasVisibles, 0);
  m_nSeleccionada = m_nPrimera;
}

void VentanaLista::SeleccionaUltima() {
  if (m_pFilaEditada || m_lFilas.Num() == 0) return;
  m_nSeleccionada = m_lFilas.Num() - 1;
  MantenVisible();
}

void VentanaLista::Edita(bool bEditar) {
  if (m_pFilaEditada) m_pFilaEditada->CreaEditor(false);
  m_pFilaEditada = nullptr;
  if (!bEditar) return;
  m_pFilaEditada = GetSeleccionada();
  if (m_pFilaEditada) m_pFilaEditada->CreaEditor(true);
}

int32_t VentanaLista::TeclaEdicion(const TEventoInput& e) {
  // An edited row may lack an editor if its allocation failed; answering 2 lets the caller end the
  // edit as a cancelled one.
  if (!m_pFilaEditada || !m_pFilaEditada->GetEditor()) return 2;
  return m_pFilaEditada->Tecla(e);
}

void VentanaLista::RatonSale() {
  m_bRaton = 0;
  Ventana::RatonSale();
}

int32_t VentanaLista::FilaEnY(int32_t y, int32_t& yDentro) const {
  const int64_t dy = int64_t{y} - m_rRect.y;
  if (dy < 0 || m_nAltoFila <= 0 || m_nPrimera < 0) return -1;
  // With the list at y 100, rows of 20 and first row 4, y 147 is 47 down: visible row 2, so index
  // 6 and yDentro 7. The strip below the last whole row belongs to no row, and yDentro is left
  // untouched when -1 is returned.
  const int64_t r = dy / m_nAltoFila;
  if (r >= m_nFilasVisibles || m_nPrimera + r >= m_lFilas.Num()) return -1;
  yDentro = int32_t(dy % m_nAltoFila);
  return m_nPrimera + int32_t(r);
}

void VentanaLista::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (m_pFilaEditada) return;
  int32_t yDentro = 0;
  if (e.iTipo == EVI_LBUTTONDOWN) {
    const int32_t i = FilaEnY(e.b, yDentro);
    // GetFila cannot return null here, because FilaEnY has checked the index against the number of
    // rows.
    if (i >= 0 && GetFila(i)->AceptaPulsacion(yDentro)) m_nSeleccionada = i;
  }
  Ventana::EventoRaton(iOrigen, e);
  if (e.iTipo == EVI_LBUTTONDBLCLK) {
    const int32_t i = FilaEnY(e.b, yDentro);
    if (i >= 0 && GetFila(i)->AceptaPulsacion(yDentro)) {
      // Selected before the parent is told, so that GetSeleccionada already gives it the clicked
      // row.
      m_nSeleccionada = i;
      if (m_pPadre) m_pPadre->EventoHijo(this, 3, 0);
    }
  }
  if (e.iTipo == EVI_RBUTTONDOWN && m_pPadre) m_pPadre->EventoHijo(this, 4, 0);
}

void VentanaLista::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  GEContextoGrafico sub;
  int32_t d[2];
  PreparaContexto(sub, ctx, d);
  if (m_nPrimera < 0) return;
  int32_t i = 0, s = 0;
  for (auto* n = m_lFilas.Primero(); n; n = m_lFilas.Siguiente(n), ++i) {
    // Rows above the first visible one are passed without advancing s, so the first drawn row
    // lands at the top.
    if (i < m_nPrimera) continue;
    if (i >= m_nPrimera + m_nFilasVisibles) break;
    FilaLista* f = n->m_Elemento;
    f->Draw(sub, d[0] + kSangria, d[1] + s, i == m_nSeleccionada, f == m_pFilaEditada);
    if (f == m_pFilaEditada) f->DrawCursor(f->GetFuente(), sub, d[0] + kSangria, d[1] + s);
    // Uses ctx with the window's own rectangle, whereas the row and its cursor go through the
    // sub-context with the offset d.
    if (i == m_nSeleccionada) DrawResaltado(ctx, m_rRect.x + kSangria, m_rRect.y + s, m_rRect.ancho, m_nAltoFila);
    s += m_nAltoFila;
  }
}
