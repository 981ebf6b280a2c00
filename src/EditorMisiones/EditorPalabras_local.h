#pragma once
// The words of a control's or a caller's text, as "%s" reads them: what the editor reads three
// coordinates or two words from, whole (no word is cut, however long).
#include <cstddef>
#include <string>
#include <vector>

namespace editor_palabras {

inline bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// At most `n` words of the text (a null text has none).
inline std::vector<std::string> Palabras(const char* szTexto, size_t n) {
  std::vector<std::string> v;
  for (const char* p = szTexto; p && *p && v.size() < n;) {
    while (Blanco(*p)) ++p;
    const char* q = p;
    while (*q && !Blanco(*q)) ++q;
    if (q > p) v.emplace_back(p, q);
    p = q;
  }
  return v;
}

}  // namespace editor_palabras
