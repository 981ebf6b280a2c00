// The key-sequence matcher: matches at the last character only, restarts on a wrong one, backs
// off to the first character at most, and never matches a zero.
#include <gtest/gtest.h>

#include <string>

#include "Juego/Percepcion/SecuenciaTeclas.h"

namespace VELTA_UNICO {

namespace {

// The answers to feeding each character of `entrada`, as a string of 0 and 1.
std::string Respuestas(const char* szTexto, const std::string& entrada) {
  CSecuenciaTeclas s;
  s.SetTexto(szTexto);
  std::string r;
  for (char c : entrada) r += s.Avanza(c) ? '1' : '0';
  return r;
}

TEST(SecuenciaTeclas, AnswersCharacterByCharacter) {
  struct Caso {
    const char* szTexto;
    std::string entrada, esperado;
  };
  const Caso casos[] = {
      {"", "abc", "111"},                    // an empty text matches every character
      {"velta", "velta", "00001"},           // true at the last character only
      {"velta", "veltav", "000010"},         // after a match a new one starts
      {"velta", "velvelta", "00000001"},     // a wrong character that starts the text restarts at 1
      {"velta", "vexvelta", "00000001"},     // one that does not restarts at 0
      {"aab", "aaab", "0000"},               // no back-off beyond the first character
      {"aab", "aab", "001"},
      {"ab", std::string("a\0b", 3), "000"}, // a zero never matches
  };
  for (const Caso& c : casos) EXPECT_EQ(Respuestas(c.szTexto, c.entrada), c.esperado) << c.szTexto << " / " << c.entrada;
}

TEST(SecuenciaTeclas, TextsAreCutTo51Characters) {
  const std::string largo(60, 'x');
  CSecuenciaTeclas s;
  s.SetTexto(largo.c_str());
  EXPECT_EQ(std::string(s.m_szTexto), std::string(51, 'x'));
  EXPECT_EQ(Respuestas(largo.c_str(), std::string(51, 'x')), std::string(50, '0') + "1");
  s.SetTexto(nullptr);
  EXPECT_EQ(s.m_szTexto[0], '\0');
}

}  // namespace

}  // namespace VELTA_UNICO
