#pragma once
// A key-sequence matcher: fed one character at a time, it tells when the characters fed last
// spell its sequence. A wrong character restarts the match, at its second character when it is
// the sequence's first. An empty sequence is never complete.
#include <cstdint>
#include <string>

class CReconocedorSecuencia {
 public:
  // Copies the sequence; the match starts over.
  void Carga(const char* szSecuencia);
  // Whether the sequence is complete with this character (a zero character starts over).
  bool Pulsa(char c);
  size_t GetPosicion() const { return m_uPosicion; }

 private:
  std::string m_sSecuencia;
  size_t m_uPosicion = 0;
};
