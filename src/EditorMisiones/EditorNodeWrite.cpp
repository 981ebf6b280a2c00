// Writing the tree back as MSB text: each container on one line when it fits (and holds no line
// comment or comment of several lines), else one item per line with two more blanks of indent;
// lines end with CR LF; every comment goes back where it was read. The one-line lengths of
// Measure are the numbers the layout test compares, not exact widths.
#include <algorithm>
#include <string>
#include <string_view>

#include "Base/Msb/NombreMsb.h"
#include "Base/Stream.h"
#include "EditorMisiones/EditorEscritura_local.h"
#include "EditorMisiones/EditorNodes.h"

namespace editor_escritura {

namespace {
// Only the opening quote takes the indent; the text and closing quote follow it directly. The text
// goes out as it stands, with nothing escaped.
template <class S>
[[gnu::always_inline]] inline void EscribePalabraEn(S& stream, int32_t iIndent, const std::string& texto,
                                                    bool bComillas) {
  if (!bComillas) return EscribeSangrado(stream, iIndent, texto);
  EscribeSangrado(stream, iIndent, "\"");
  Escribe(stream, texto);
  Escribe(stream, "\"");
}
template <class S>
void EscribePalabraEn(S& stream, int32_t iIndent, const std::string& texto) {
  EscribePalabraEn(stream, iIndent, texto, EditorValueNode::NeedsQuotes(texto));
}
}  // namespace

void EscribePalabra(CStream& stream, int32_t iIndent, const std::string& texto, bool bComillas) {
  SegunFlujo(stream, [&](auto& s) { EscribePalabraEn(s, iIndent, texto, bComillas); });
}

void EscribePalabra(CStream& stream, int32_t iIndent, const std::string& texto) {
  EscribePalabra(stream, iIndent, texto, EditorValueNode::NeedsQuotes(texto));
}

// Counts the two quotes that EscribePalabra would add: abc gives 3, while a text of three
// characters with a blank inside gives 5.
int32_t LongitudPalabra(const std::string& texto) {
  const size_t n = texto.size() + (EditorValueNode::NeedsQuotes(texto) ? 2 : 0);
  return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX));
}

// Only a CR LF pair counts as a line break here, so a comment broken by bare line feeds is still
// written in one piece, as is one that begins with '#'.
bool ComentarioDeVariasLineas(const std::string& texto) {
  return !texto.empty() && texto[0] != '#' && texto.find("\r\n") != std::string::npos;
}

std::string CuerpoComentario(const std::string& texto) {
  size_t inicio = texto.size() >= 2 ? 2 : texto.size();
  size_t fin = texto.size() >= 4 && texto.compare(texto.size() - 2, 2, "*/") == 0 ? texto.size() - 2 : texto.size();
  auto blanco = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  while (inicio < fin && blanco(texto[inicio])) ++inicio;
  while (fin > inicio && blanco(texto[fin - 1])) --fin;
  return texto.substr(inicio, fin - inicio);
}

int64_t LongitudComentario(const std::string& texto) {
  return ComentarioDeVariasLineas(texto) ? int64_t(CuerpoComentario(texto).size()) + 8 : int64_t(texto.size());
}

// One comment in either form; over several lines it is written as "/*", its trimmed body at the
// indent and "*/" (an empty body has no line of its own).
void EscribeComentario(const EditorComment& c, CStream& stream, bool bMultilinea, int32_t iIndent,
                       bool* pInicioLinea) {
  if (!bMultilinea) {
    Escribe(stream, " ");
    Escribe(stream, c.m_Texto);
    return;
  }
  // A null pInicioLinea means the caller is already at the start of a line. Otherwise the flag
  // tells whether it is, and it is left true because both paths below finish their line.
  const bool bTrasPalabra = pInicioLinea && !*pInicioLinea;
  if (pInicioLinea) *pInicioLinea = true;
  if (!ComentarioDeVariasLineas(c.m_Texto)) {
    // The indent's blanks part it from a word before it.
    EscribeSangrado(stream, iIndent, c.m_Texto);
    FinLinea(stream);
    return;
  }
  if (bTrasPalabra) FinLinea(stream);
  stream.EscribeLinea("/*");
  // Only the body's first line gets the indent, and later lines keep their own blanks. Trimming
  // this output again yields the same body, so repeated saves do not make the comment grow.
  const std::string cuerpo = CuerpoComentario(c.m_Texto);
  if (!cuerpo.empty()) {
    EscribeSangrado(stream, iIndent, cuerpo);
    FinLinea(stream);
  }
  stream.EscribeLinea("*/");
}

// Stores pointers into the caller's list, which must stay alive and unchanged while the cursor is
// in use. The stable sort keeps comments of equal position in list order, which after a read is
// their order in the text.
void CursorComentarios::Ordena(const EditorCommentList& comentarios) {
  m_Orden.reserve(comentarios.size());
  for (const EditorComment& c : comentarios) m_Orden.push_back(&c);
  std::stable_sort(m_Orden.begin(), m_Orden.end(),
                   [](const EditorComment* a, const EditorComment* b) { return a->m_iPosicion < b->m_iPosicion; });
}

void CursorComentarios::EscribeEn(int32_t iPosicion, CStream& stream, bool bMultilinea, int32_t iIndent,
                                  bool* pInicioLinea) {
  while (m_i < m_Orden.size() && m_Orden[m_i]->m_iPosicion < iPosicion) ++m_i;
  // m_i only moves forward, so callers must ask for positions in ascending order; comments below
  // the position asked for are passed over without being written.
  for (; m_i < m_Orden.size() && m_Orden[m_i]->m_iPosicion == iPosicion; ++m_i)
    EscribeComentario(*m_Orden[m_i], stream, bMultilinea, iIndent, pInicioLinea);
}

// After the last item: its comments and any whose place lies past the end (an edit removed the
// items they stood before), so that a saved file keeps them and reads back to the same layout.
void CursorComentarios::EscribeDesde(int32_t iPosicion, CStream& stream, bool bMultilinea, int32_t iIndent,
                                     bool* pInicioLinea) {
  while (m_i < m_Orden.size() && m_Orden[m_i]->m_iPosicion < iPosicion) ++m_i;
  // There is no upper bound: after three items, a call with position 3 writes comments stored at 3
  // and at 7 alike.
  for (; m_i < m_Orden.size(); ++m_i) EscribeComentario(*m_Orden[m_i], stream, bMultilinea, iIndent, pInicioLinea);
}

}  // namespace editor_escritura

using namespace editor_escritura;

namespace {

// NeedsMultiLine, with the common case of a container without comments decided here.
bool MultiLinea(const EditorCommentList& comentarios, int32_t iIndent, int32_t iLongitud) {
  // Added in 64 bits because a saturated length plus the indent would overflow 32. A sum equal to
  // COLUMNA_MAXIMA still fits on one line.
  if (comentarios.empty()) return int64_t{iIndent} + iLongitud > EditorNode::COLUMNA_MAXIMA;
  return EditorNode::NeedsMultiLine(comentarios, iIndent, iLongitud);
}

int32_t Satura(int64_t n) { return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)); }

int64_t LongitudComentarios(const EditorCommentList& comentarios) {
  int64_t n = 0;
  for (const EditorComment& c : comentarios) n += LongitudComentario(c.m_Texto);
  return n;
}

// Measuring the value also stores its length inside it, which the block and macro writers read
// later through GetLength.
int32_t MideValor(const EditorEntry& e) { return e.m_pValor ? e.m_pValor->Measure() : 0; }

void EscribeValorEntrada(CStream& stream, const EditorEntry& e, int32_t iIndent) {
  if (e.m_pValor) e.m_pValor->WriteNode(stream, iIndent);
}

// Each child is written with an indent of 1, which serves as the separating blank: children a and
// b give "( a b )", and an empty list gives "( )".
template <class S>
void ListaEnUnaLinea(S& stream, int32_t iIndent, const EditorCommentList& comentarios, const EditorNodeList& hijos) {
  EscribeSangrado(stream, iIndent, "(");
  CursorComentarios c(comentarios);
  int32_t i = 0;
  for (const auto& h : hijos) {
    // The index matches what Parse stored: a comment's position is the number of items read before
    // it, so position 0 comes ahead of the first child.
    c.Escribe(i++, stream, false, 0);
    h->WriteNode(stream, 1);
  }
  c.EscribeResto(i, stream, false, 0);
  Escribe(stream, " )");
}

// No line end follows the closing bracket; whoever wrote the list ends that line, as the loop here
// does for its children.
template <class S>
void ListaEnVariasLineas(S& stream, int32_t iIndent, const EditorCommentList& comentarios,
                         const EditorNodeList& hijos) {
  EscribeSangrado(stream, iIndent, "(");
  FinLinea(stream);
  const int32_t n = iIndent + 2;
  CursorComentarios c(comentarios);
  int32_t i = 0;
  for (const auto& h : hijos) {
    c.Escribe(i++, stream, true, n);
    h->WriteNode(stream, n);
    FinLinea(stream);
  }
  c.EscribeResto(i, stream, true, n);
  EscribeSangrado(stream, iIndent, ")");
}

}  // namespace

// --- Value ---

bool EditorValueNode::NeedsQuotes(const std::string& texto) { return !NombreMsbValido(texto.c_str()); }

// Works the answer out on first use and keeps it. Code that changes m_Texto must set m_iComillas
// back to -1, or the word is written with the quoting of its old text.
bool EditorValueNode::Comillas() const {
  if (m_iComillas < 0) m_iComillas = NeedsQuotes(m_Texto) ? 1 : 0;
  return m_iComillas != 0;
}

int32_t EditorValueNode::Measure() {
  const size_t n = m_Texto.size() + (Comillas() ? 2 : 0);
  return m_iLongitud = static_cast<int32_t>(std::min<size_t>(n, INT32_MAX));
}

void EditorValueNode::Write(CStream& stream, int32_t iIndent) {
  const bool bComillas = Comillas();
  SegunFlujo(stream, [&](auto& s) { EscribePalabraEn(s, iIndent, m_Texto, bComillas); });
}

// --- List ---

int32_t EditorListNode::Measure() {
  // For children a and b without comments this gives 4 + 2 + 2 = 8, against the 7 characters
  // written. The sum runs in 64 bits and is capped only at the end.
  int64_t n = 4 + LongitudComentarios(Comentarios());
  for (const auto& h : m_lHijos) n += int64_t(h->Measure()) + 1;
  return m_iLongitud = Satura(n);
}

void EditorListNode::WriteOneLine(CStream& stream, int32_t iIndent, const EditorCommentList& comentarios,
                                  const EditorNodeList& hijos) {
  SegunFlujo(stream, [&](auto& s) { ListaEnUnaLinea(s, iIndent, comentarios, hijos); });
}

void EditorListNode::WriteMultiLine(CStream& stream, int32_t iIndent, const EditorCommentList& comentarios,
                                    const EditorNodeList& hijos) {
  SegunFlujo(stream, [&](auto& s) { ListaEnVariasLineas(s, iIndent, comentarios, hijos); });
}

// The choice rests on the length stored by the last Measure, and nothing is measured here. After
// an edit the tree must be measured again, or the layout follows the old length.
void EditorListNode::Write(CStream& stream, int32_t iIndent) {
  if (MultiLinea(Comentarios(), iIndent, m_iLongitud)) WriteMultiLine(stream, iIndent, Comentarios(), m_lHijos);
  else WriteOneLine(stream, iIndent, Comentarios(), m_lHijos);
}

// --- Block ---

int32_t EditorBlockNode::Measure() {
  int64_t n = 4 + LongitudComentarios(Comentarios());
  // The 3 stands beside the dot, the blank before the value and the blank after it. A single entry
  // KEY with value 5 measures 4 + 3 + 1 + 3 = 11, and "[ .KEY 5 ]" has 10 characters.
  for (const EditorEntry& e : m_lEntradas) n += int64_t(e.m_Clave.size()) + MideValor(e) + 3;
  return m_iLongitud = Satura(n);
}

void EditorBlockNode::Write(CStream& flujo, int32_t iIndent) {
  SegunFlujo(flujo, [&](auto& stream) {
    CursorComentarios c(Comentarios());
    int32_t i = 0;
    if (!MultiLinea(Comentarios(), iIndent, m_iLongitud)) {
      EscribeSangrado(stream, iIndent, "[ ");
      for (const EditorEntry& e : m_lEntradas) {
        c.Escribe(i++, stream, false, 0);
        Escribe(stream, ".");
        Escribe(stream, e.m_Clave);
        EscribeValorEntrada(stream, e, 1);
        Escribe(stream, " ");
      }
      c.EscribeResto(i, stream, false, 0);
      Escribe(stream, "]");
      return;
    }
    EscribeSangrado(stream, iIndent, "[");
    FinLinea(stream);
    const int32_t n = iIndent + 2;
    for (const EditorEntry& entrada : m_lEntradas) {
      c.Escribe(i++, stream, true, n);
      const EditorNode* v = entrada.m_pValor.get();
      EscribeSangrado(stream, n, ".");
      Escribe(stream, entrada.m_Clave);
      // Asks the question the value will ask itself, but at indent n and without counting the
      // key's width. A value that fits at n also fits at the indent of 1 used below, so it does
      // not break in the middle of the key's line.
      if (v && MultiLinea(ComentariosDe(*v), n, v->GetLength())) {
        // The value starts on the next line, at the key's column.
        FinLinea(stream);
        EscribeValorEntrada(stream, entrada, n);
      } else {
        EscribeValorEntrada(stream, entrada, 1);
      }
      FinLinea(stream);
    }
    c.EscribeResto(i, stream, true, n);
    EscribeSangrado(stream, iIndent, "]");
  });
}

// --- Macro ---

int32_t EditorMacroNode::Measure() {
  // Unlike lists and blocks, a macro adds neither its comments nor separators between parameters:
  // name m with parameter p of value 5 measures 1 + 14 + 1 + 1 = 17.
  int64_t n = int64_t(LongitudPalabra(m_Nombre)) + 14;
  for (const EditorEntry& p : m_lParametros) n += int64_t(LongitudPalabra(p.m_Clave)) + MideValor(p);
  return m_iLongitud = Satura(n);
}

void EditorMacroNode::Write(CStream& flujo, int32_t iIndent) {
  SegunFlujo(flujo, [&](auto& stream) {
    EscribeSangrado(stream, iIndent, "MACRO ");
    EscribePalabraEn(stream, 0, m_Nombre);
    CursorComentarios c(Comentarios());
    int32_t i = 0;
    if (!MultiLinea(Comentarios(), iIndent, m_iLongitud)) {
      Escribe(stream, " ");
      for (const EditorEntry& p : m_lParametros) {
        c.Escribe(i++, stream, false, 0);
        EscribePalabraEn(stream, 0, p.m_Clave);
        EscribeValorEntrada(stream, p, 1);
        Escribe(stream, " ");
      }
      c.EscribeResto(i, stream, false, 0);
      // Every parameter has already left a blank behind it, so two blanks stand before ENDMACRO;
      // without parameters the blank after the name does the same.
      Escribe(stream, " ENDMACRO");
      return;
    }
    FinLinea(stream);
    const int32_t n = iIndent + 2;
    for (const EditorEntry& parametro : m_lParametros) {
      c.Escribe(i++, stream, true, n);
      EscribePalabraEn(stream, n, parametro.m_Clave);
      // Looks at the value's length alone, not at the indent or its comments. The longest value
      // kept here, COLUMNA_MAXIMA - 1, reaches exactly COLUMNA_MAXIMA with its one blank, which
      // without comments still counts as one line.
      if (!parametro.m_pValor || parametro.m_pValor->GetLength() < COLUMNA_MAXIMA) {
        EscribeValorEntrada(stream, parametro, 1);
      } else {
        // A long value goes under its name, after a bare line feed (not CR LF).
        Escribe(stream, "\n");
        EscribeValorEntrada(stream, parametro, n);
      }
      FinLinea(stream);
    }
    c.EscribeResto(i, stream, true, n);
    EscribeSangrado(stream, iIndent, "ENDMACRO");
  });
}
