#pragma once
// Recognises a fixed text typed one character at a time (the developer hot keys' switch).
#include <cstdint>

class CSecuenciaTeclas {
 public:
  static constexpr int32_t MAX_TEXTO = 51;

  // Copies at most 51 characters of the text and starts matching from its beginning.
  CSecuenciaTeclas& SetTexto(const char* szTexto);
  // True when this character completes the text. A wrong character restarts the match, at its
  // first character when it is that one; a zero never matches.
  bool Avanza(char c);

  char m_szTexto[MAX_TEXTO + 1] = {};
  int32_t m_iPosicion = 0;
};
