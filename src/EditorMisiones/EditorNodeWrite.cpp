// Writing the tree back as MSB text: each container on one line when it fits (and holds no line
// comment or comment of several lines), else one item per line with two more blanks of indent;
// lines end with CR LF; every comment goes back where it was read. The one-line lengths of
// Measure are the numbers the layout test compares, not exact widths.
#include <algorithm>
#include <string>

#include "Base/Msb/NombreMsb.h"
#include "Base/Stream.h"
#include "EditorMisiones/EditorEscritura_local.h"
#include "EditorMisiones/EditorNodes.h"

namespace editor_escritura {

void Escribe(CStream& stream, std::string_view texto) {
  if (!texto.empty()) stream.Escribe(texto.data(), static_cast<int32_t>(texto.size()));
}

void EscribeSangrado(CStream& stream, int32_t iIndent, std::string_view texto) {
  thread_local std::string linea;
  linea.assign(size_t(std::max(iIndent, 0)), ' ');
  linea.append(texto);
  Escribe(stream, linea);
}

void FinLinea(CStream& stream) { Escribe(stream, "\r\n"); }

void EscribePalabra(CStream& stream, int32_t iIndent, const std::string& texto) {
  if (!EditorValueNode::NeedsQuotes(texto)) return EscribeSangrado(stream, iIndent, texto);
  thread_local std::string citado;
  citado.assign(1, '"');
  citado.append(texto);
  citado.push_back('"');
  EscribeSangrado(stream, iIndent, citado);
}

int32_t LongitudPalabra(const std::string& texto) {
  const size_t n = texto.size() + (EditorValueNode::NeedsQuotes(texto) ? 2 : 0);
  return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX));
}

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

}  // namespace editor_escritura

using namespace editor_escritura;

namespace {

int32_t Satura(int64_t n) { return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)); }

int64_t LongitudComentarios(const ListaComentariosEditor& comentarios) {
  int64_t n = 0;
  for (auto* c = comentarios.Primero(); c; c = comentarios.Siguiente(c)) n += LongitudComentario(c->m_Elemento->m_Texto);
  return n;
}

int32_t MideValor(const EditorEntry& e) { return e.m_pValor ? e.m_pValor->Measure() : 0; }

void EscribeValorEntrada(CStream& stream, const EditorEntry& e, int32_t iIndent) {
  if (e.m_pValor) e.m_pValor->WriteNode(stream, iIndent);
}

}  // namespace

// --- Value ---

bool EditorValueNode::NeedsQuotes(const std::string& texto) { return !NombreMsbValido(texto.c_str()); }

int32_t EditorValueNode::Measure() { return m_iLongitud = LongitudPalabra(m_Texto); }

void EditorValueNode::Write(CStream& stream, int32_t iIndent) { EscribePalabra(stream, iIndent, m_Texto); }

// --- List ---

int32_t EditorListNode::Measure() {
  int64_t n = 4 + LongitudComentarios(m_lComentarios);
  for (auto* h = m_lHijos.Primero(); h; h = m_lHijos.Siguiente(h)) n += int64_t(h->m_Elemento->Measure()) + 1;
  return m_iLongitud = Satura(n);
}

void EditorListNode::WriteOneLine(CStream& stream, int32_t iIndent, const ListaComentariosEditor& comentarios,
                                  const CLista<EditorNode*>& hijos) {
  EscribeSangrado(stream, iIndent, "(");
  int32_t i = 0;
  for (auto* h = hijos.Primero(); h; h = hijos.Siguiente(h), ++i) {
    WriteCommentList(comentarios, i, stream, false, 0);
    h->m_Elemento->WriteNode(stream, 1);
  }
  WriteCommentList(comentarios, i, stream, false, 0);
  Escribe(stream, " )");
}

void EditorListNode::WriteMultiLine(CStream& stream, int32_t iIndent, const ListaComentariosEditor& comentarios,
                                    const CLista<EditorNode*>& hijos) {
  EscribeSangrado(stream, iIndent, "(");
  FinLinea(stream);
  const int32_t n = iIndent + 2;
  int32_t i = 0;
  for (auto* h = hijos.Primero(); h; h = hijos.Siguiente(h), ++i) {
    WriteCommentList(comentarios, i, stream, true, n);
    h->m_Elemento->WriteNode(stream, n);
    FinLinea(stream);
  }
  WriteCommentList(comentarios, i, stream, true, n);
  EscribeSangrado(stream, iIndent, ")");
}

void EditorListNode::Write(CStream& stream, int32_t iIndent) {
  if (NeedsMultiLine(m_lComentarios, iIndent, m_iLongitud)) WriteMultiLine(stream, iIndent, m_lComentarios, m_lHijos);
  else WriteOneLine(stream, iIndent, m_lComentarios, m_lHijos);
}

// --- Block ---

int32_t EditorBlockNode::Measure() {
  int64_t n = 4 + LongitudComentarios(m_lComentarios);
  for (auto* e = m_lEntradas.Primero(); e; e = m_lEntradas.Siguiente(e))
    n += int64_t(e->m_Elemento->m_Clave.size()) + MideValor(*e->m_Elemento) + 3;
  return m_iLongitud = Satura(n);
}

void EditorBlockNode::Write(CStream& stream, int32_t iIndent) {
  int32_t i = 0;
  if (!NeedsMultiLine(m_lComentarios, iIndent, m_iLongitud)) {
    EscribeSangrado(stream, iIndent, "[ ");
    for (auto* e = m_lEntradas.Primero(); e; e = m_lEntradas.Siguiente(e), ++i) {
      WriteComments(i, stream, false, 0);
      Escribe(stream, ".");
      Escribe(stream, e->m_Elemento->m_Clave);
      EscribeValorEntrada(stream, *e->m_Elemento, 1);
      Escribe(stream, " ");
    }
    WriteComments(i, stream, false, 0);
    Escribe(stream, "]");
    return;
  }
  EscribeSangrado(stream, iIndent, "[");
  FinLinea(stream);
  const int32_t n = iIndent + 2;
  for (auto* e = m_lEntradas.Primero(); e; e = m_lEntradas.Siguiente(e), ++i) {
    const EditorEntry& entrada = *e->m_Elemento;
    WriteComments(i, stream, true, n);
    const std::string tag = "." + entrada.m_Clave;
    const EditorNode* v = entrada.m_pValor.get();
    if (v && NeedsMultiLine(v->GetComments(), n, v->GetLength())) {
      // The value starts on the next line, at the key's column.
      EscribeSangrado(stream, n, tag);
      FinLinea(stream);
      EscribeValorEntrada(stream, entrada, n);
    } else {
      EscribeSangrado(stream, n, tag);
      EscribeValorEntrada(stream, entrada, 1);
    }
    FinLinea(stream);
  }
  WriteComments(i, stream, true, n);
  EscribeSangrado(stream, iIndent, "]");
}

// --- Macro ---

int32_t EditorMacroNode::Measure() {
  int64_t n = int64_t(LongitudPalabra(m_Nombre)) + 14;
  for (auto* p = m_lParametros.Primero(); p; p = m_lParametros.Siguiente(p))
    n += int64_t(LongitudPalabra(p->m_Elemento->m_Clave)) + MideValor(*p->m_Elemento);
  return m_iLongitud = Satura(n);
}

void EditorMacroNode::Write(CStream& stream, int32_t iIndent) {
  EscribeSangrado(stream, iIndent, "MACRO ");
  EscribePalabra(stream, 0, m_Nombre);
  int32_t i = 0;
  if (!NeedsMultiLine(m_lComentarios, iIndent, m_iLongitud)) {
    Escribe(stream, " ");
    for (auto* p = m_lParametros.Primero(); p; p = m_lParametros.Siguiente(p), ++i) {
      WriteComments(i, stream, false, 0);
      EscribePalabra(stream, 0, p->m_Elemento->m_Clave);
      EscribeValorEntrada(stream, *p->m_Elemento, 1);
      Escribe(stream, " ");
    }
    WriteComments(i, stream, false, 0);
    Escribe(stream, " ENDMACRO");
    return;
  }
  FinLinea(stream);
  const int32_t n = iIndent + 2;
  for (auto* p = m_lParametros.Primero(); p; p = m_lParametros.Siguiente(p), ++i) {
    const EditorEntry& parametro = *p->m_Elemento;
    WriteComments(i, stream, true, n);
    EscribePalabra(stream, n, parametro.m_Clave);
    if (!parametro.m_pValor || parametro.m_pValor->GetLength() < COLUMNA_MAXIMA) {
      EscribeValorEntrada(stream, parametro, 1);
    } else {
      // A long value goes under its name after a bare line feed, as the macro files have it.
      Escribe(stream, "\n");
      EscribeValorEntrada(stream, parametro, n);
    }
    FinLinea(stream);
  }
  WriteComments(i, stream, true, n);
  EscribeSangrado(stream, iIndent, "ENDMACRO");
}
