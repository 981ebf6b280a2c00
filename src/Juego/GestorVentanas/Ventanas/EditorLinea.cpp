// The one-line editor of a list row.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "AppWindow/EventoInput.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "Juego/GestorVentanas/Ventanas/VentanaLista.h"

// Shared by all editors and counted in draws, not in time: the cursor shows for 4 draws and is off
// for the next 4.
int32_t EditorLinea::s_nParpadeo = 0;
bool EditorLinea::s_bParpadeo = false;

namespace {
constexpr int32_t kDrawsParpadeo = 4;
enum : int32_t {
  TECLA_BORRAR_ATRAS = 8,
  TECLA_ENTER = 13,
  TECLA_ESCAPE = 27,
  TECLA_FIN = 0x23,
  TECLA_INICIO = 0x24,
  TECLA_IZQUIERDA = 0x25,
  TECLA_DERECHA = 0x27,
  TECLA_INSERTAR = 0x2D,
  TECLA_SUPRIMIR = 0x2E,
};

// Apart from the space, only codes from '0' to 'z' with a glyph of positive advance pass: '-'
// (0x2D) is refused, ':' (0x3A) is accepted if the font has it.
bool Aceptable(const GEFuente* pFuente, uint8_t c) {
  if (c == ' ') return true;
  if (c < 0x30 || c > 0x7A || !pFuente) return false;
  const TGlifo* g = pFuente->GetGlifo(c);
  return g && g->iAncho + pFuente->GetEspaciado() > 0;
}
}  // namespace

void EditorLinea::Libera() {
  delete[] m_szOriginal;
  delete[] m_szTexto;
  m_szOriginal = m_szTexto = nullptr;
  m_bIniciado = 0;
}

void EditorLinea::Init(FilaLista* pFila) {
  Libera();
  m_pFila = pFila;
  const char* szTexto = pFila && pFila->GetTexto() ? pFila->GetTexto() : "";
  const int32_t largo = int32_t(std::min<size_t>(std::strlen(szTexto), INT32_MAX - 1));
  m_nLongMax = pFila ? std::max(pFila->GetLongMax(), 0) : 0;
  m_nAnchoMax = pFila ? pFila->GetAnchoMax() : -1;
  // A text longer than the row's limit raises the limit: limit 8 and a text of 12 give 12, and
  // buffers of 13. Both buffers must have the same size, because Escape copies one whole over the
  // other.
  if (largo > m_nLongMax) m_nLongMax = largo;
  m_szOriginal = new (std::nothrow) char[size_t(m_nLongMax) + 1]();
  m_szTexto = new (std::nothrow) char[size_t(m_nLongMax) + 1]();
  if (!m_szOriginal || !m_szTexto) {
    Libera();
    m_nLongMax = 0;
    return;
  }
  std::memcpy(m_szOriginal, szTexto, size_t(largo));
  std::memcpy(m_szTexto, szTexto, size_t(largo));
  m_nCursor = std::min(m_nLongMax, largo);
  // The first accepted character will replace the whole text, unless a key such as an arrow, Home
  // or End clears this first.
  m_bReemplazar = 1;
  m_bInsertar = 0;
  m_bIniciado = 1;
}

int32_t EditorLinea::Ancho(const GEFuente* pFuente) const {
  return pFuente && m_szTexto ? pFuente->GetAnchoTexto(m_szTexto) : 0;
}

void EditorLinea::DrawCursor(const GEFuente* pFuente, GEContextoGrafico& ctx, int32_t x, int32_t y) {
  if (!pFuente || !m_szTexto) return;
  const int32_t yBase = y + pFuente->GetAscenso();
  const std::string texto = std::string("\t008") + m_szTexto;
  ctx.DibujaTexto(pFuente, x, yBase, 0, texto.c_str(), 1);
  if (++s_nParpadeo >= kDrawsParpadeo) {
    s_nParpadeo = 0;
    s_bParpadeo = !s_bParpadeo;
  }
  if (!s_bParpadeo) return;
  // The cursor stands after the measured width of the text before it, so that part is measured
  // alone.
  const std::string antes(m_szTexto, size_t(std::min<size_t>(size_t(m_nCursor), std::strlen(m_szTexto))));
  TRectTexto caja;
  pFuente->Medida(x, yBase, antes.c_str(), caja);
  ctx.DibujaTexto(pFuente, caja.x + caja.ancho, yBase, 0, "_", 1);
}

// The result tells the caller what to do: 0 goes on editing, 1 accepts the text, 2 cancels.
int32_t EditorLinea::TeclaAbajo(int32_t iTecla) {
  char* t = m_szTexto;
  const int32_t largo = int32_t(std::strlen(t));
  switch (iTecla) {
    case TECLA_BORRAR_ATRAS:
      if (m_nCursor > 0) {
        --m_nCursor;
        // The count takes in the terminator: in "abcd" with the cursor at 2, it drops to 1 and the
        // 3 bytes "cd" and zero move left, giving "acd".
        if (m_nCursor < largo) std::memmove(t + m_nCursor, t + m_nCursor + 1, size_t(largo - m_nCursor));
        m_bReemplazar = 0;
      }
      return 0;
    case TECLA_ENTER:
      // A text that is empty or all spaces is not accepted, and editing goes on.
      for (const char* p = t; *p; ++p)
        if (*p != ' ') return 1;
      return 0;
    case TECLA_ESCAPE:
      std::memcpy(t, m_szOriginal, size_t(m_nLongMax) + 1);
      return 2;
    case TECLA_FIN: {
      // End skips trailing spaces: in "ab" followed by two spaces the cursor goes to 2.
      int32_t fin = largo;
      while (fin > 0 && t[fin - 1] == ' ') --fin;
      m_nCursor = fin;
      m_bReemplazar = 0;
      return 0;
    }
    case TECLA_INICIO:
      m_nCursor = 0;
      m_bReemplazar = 0;
      return 0;
    case TECLA_IZQUIERDA:
      if (m_nCursor > 0) --m_nCursor;
      m_bReemplazar = 0;
      return 0;
    case TECLA_DERECHA:
      if (m_nCursor < m_nLongMax && m_nCursor < largo) ++m_nCursor;
      m_bReemplazar = 0;
      return 0;
    case TECLA_INSERTAR:
      m_bInsertar = !m_bInsertar;
      m_bReemplazar = 0;
      return 0;
    case TECLA_SUPRIMIR:
      if (m_nCursor < largo) std::memmove(t + m_nCursor, t + m_nCursor + 1, size_t(largo - m_nCursor));
      return 0;
    default:
      return 0;
  }
}

void EditorLinea::Caracter(const GEFuente* pFuente, uint8_t c) {
  const bool bAceptable = Aceptable(pFuente, c);
  if (m_bReemplazar) {
    // A refused character must not wipe the text, so the flag waits for an accepted one.
    if (!bAceptable) return;
    m_szTexto[0] = 0;
    m_nCursor = 0;
    m_bReemplazar = 0;
  }
  if (!bAceptable || m_nCursor >= m_nLongMax) return;
  char* t = m_szTexto;
  const int32_t largo = int32_t(std::strlen(t));
  const bool bConLimite = m_nAnchoMax != -1;
  if (m_bInsertar && (!bConLimite || uint32_t(Ancho(pFuente)) <= uint32_t(m_nAnchoMax))) {
    // The characters from the cursor move one place right; the last drops at the limit.
    const int32_t nuevoLargo = std::min(largo + 1, m_nLongMax);
    // Runs from the end so that nothing is overwritten before it is copied. "abc" with the cursor
    // at 1 becomes "abbc", and the new character then replaces the first b; with a limit of 3 the
    // c drops.
    for (int32_t i = nuevoLargo - 1; i > m_nCursor; --i) t[i] = t[i - 1];
    t[nuevoLargo] = 0;
  }
  const bool bAlFinal = m_nCursor >= int32_t(std::strlen(t));
  t[m_nCursor] = char(c);
  // Past the old end the terminator was overwritten and needs a new one. The cursor is below
  // m_nLongMax here, so it fits the buffer.
  if (bAlFinal) t[m_nCursor + 1] = 0;
  if (bConLimite && uint32_t(Ancho(pFuente)) > uint32_t(m_nAnchoMax)) {
    if (!m_bInsertar) t[m_nCursor] = 0;
    return;
  }
  ++m_nCursor;
}

int32_t EditorLinea::Tecla(const GEFuente* pFuente, const TEventoInput& e) {
  // Without buffers, as after a failed Init, each event reports a cancel.
  if (!m_szTexto) return 2;
  int32_t r = 0;
  if (e.iTipo == EVI_KEYDOWN) r = TeclaAbajo(e.a);
  if (e.iTipo == EVI_CHAR) Caracter(pFuente, uint8_t(e.a));
  // The row gets the text only on acceptance, so a cancel has nothing to undo in it.
  if (r == 1 && m_pFila) m_pFila->SetTexto(m_szTexto);
  return r;
}
