#pragma once
// The writer's pieces: every byte goes out through CStream::Escribe or CStream::EscribeLinea (or,
// for a text stream, the same bytes through EditorTextStream::Anade).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Stream.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTextStream.h"

namespace editor_escritura {

// Inline, so that the many pieces of a known length cost a few stores each; a text stream takes
// them straight into its buffer.
[[gnu::always_inline]] inline void Escribe(CStream& stream, std::string_view texto) {
  if (EditorTextStream* t = EditorTextStream::De(stream)) return t->Anade(texto.data(), texto.size());
  if (!texto.empty()) stream.Escribe(texto.data(), static_cast<int32_t>(texto.size()));
}
// `iIndent` blanks.
inline void EscribeBlancos(CStream& stream, int32_t iIndent) {
  static constexpr char kBlancos[] = "                                                                ";
  constexpr int32_t kTrozo = int32_t(sizeof kBlancos) - 1;
  for (int32_t n = iIndent; n > 0; n -= kTrozo)
    Escribe(stream, std::string_view(kBlancos, size_t(n < kTrozo ? n : kTrozo)));
}
// `iIndent` blanks and the text.
[[gnu::always_inline]] inline void EscribeSangrado(CStream& stream, int32_t iIndent, std::string_view texto) {
  if (EditorTextStream* t = EditorTextStream::De(stream))
    return t->AnadeSangrado(iIndent > 0 ? size_t(iIndent) : 0, texto.data(), texto.size());
  EscribeBlancos(stream, iIndent);
  Escribe(stream, texto);
}
// CR LF.
[[gnu::always_inline]] inline void FinLinea(CStream& stream) { Escribe(stream, "\r\n"); }
// The same pieces into a stream known to be a text stream: no test of its type for each.
[[gnu::always_inline]] inline void Escribe(EditorTextStream& t, std::string_view texto) {
  t.Anade(texto.data(), texto.size());
}
[[gnu::always_inline]] inline void EscribeSangrado(EditorTextStream& t, int32_t iIndent, std::string_view texto) {
  t.AnadeSangrado(iIndent > 0 ? size_t(iIndent) : 0, texto.data(), texto.size());
}
[[gnu::always_inline]] inline void FinLinea(EditorTextStream& t) { t.Anade("\r\n", 2); }
// Calls f with the stream as a text stream when it is one, else as it is: a node's pieces then go
// through one test of the stream's type.
template <class F>
[[gnu::always_inline]] inline void SegunFlujo(CStream& stream, F&& f) {
  if (EditorTextStream* t = EditorTextStream::De(stream)) f(*t);
  else f(stream);
}

// A name or value as it must be written: bare when it reads back as the same one word, else
// between double quotes.
void EscribePalabra(CStream& stream, int32_t iIndent, const std::string& texto);
// The same when it is known whether it needs the quotes.
void EscribePalabra(CStream& stream, int32_t iIndent, const std::string& texto, bool bComillas);
// Its length as written (quotes included).
int32_t LongitudPalabra(const std::string& texto);

// A block comment holding CR LF: written over lines of its own as "/*", its body, "*/".
bool ComentarioDeVariasLineas(const std::string& texto);
// Its body: between "/*" and the last "*/", without the blanks, CRs and LFs at either end (line
// ends inside it stay as read).
std::string CuerpoComentario(const std::string& texto);
// What a comment counts in the one-line lengths: its text; for one over several lines, its body
// and the 8 bytes of "/*" and "*/" with their line ends. The body is what a rewrite keeps (the
// indent it is written with changes the text), so that a text written once lays out the same way
// when it is read and written again.
int64_t LongitudComentario(const std::string& texto);

// One comment in the one-line form (a blank and its text) or the multi-line form (its own lines at
// the indent). Given where the output stands (pInicioLinea: at a line start or not), a comment of
// several lines that would begin after a word gets a line end first, so that its "/*" is not read
// as the end of that word; every multi-line form leaves the output at a line start.
void EscribeComentario(const EditorComment& c, CStream& stream, bool bMultilinea, int32_t iIndent,
                       bool* pInicioLinea = nullptr);

// A container's comments written position by position as its items go out (positions asked in
// increasing order): each comment is looked at once, in list order among those of one position,
// as a scan of the whole list for each position would write them.
// Most containers hold none: their cursor costs a test at each position.
class CursorComentarios {
 public:
  explicit CursorComentarios(const EditorCommentList& comentarios) {
    if (!comentarios.empty()) Ordena(comentarios);
  }
  void Escribe(int32_t iPosicion, CStream& stream, bool bMultilinea, int32_t iIndent, bool* pInicioLinea = nullptr) {
    if (m_i < m_Orden.size()) EscribeEn(iPosicion, stream, bMultilinea, iIndent, pInicioLinea);
  }
  void EscribeResto(int32_t iPosicion, CStream& stream, bool bMultilinea, int32_t iIndent,
                    bool* pInicioLinea = nullptr) {
    if (m_i < m_Orden.size()) EscribeDesde(iPosicion, stream, bMultilinea, iIndent, pInicioLinea);
  }

 private:
  void Ordena(const EditorCommentList& comentarios);
  void EscribeEn(int32_t iPosicion, CStream& stream, bool bMultilinea, int32_t iIndent, bool* pInicioLinea);
  void EscribeDesde(int32_t iPosicion, CStream& stream, bool bMultilinea, int32_t iIndent, bool* pInicioLinea);

  std::vector<const EditorComment*> m_Orden;
  size_t m_i = 0;
};

}  // namespace editor_escritura
