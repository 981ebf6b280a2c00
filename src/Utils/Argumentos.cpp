/*
 * Cuts a command line into switches, stores them in order and hands out their arguments word by
 * word. ParseCommandLine feeds Add, which normalises the name to the upper case that FindSwitch
 * compares with.
 */
#include "Utils/Argumentos.h"

#include <algorithm>
#include <cstring>
#include <string_view>

CArgumentos* g_pArgumentos = nullptr;

namespace {

bool es_blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// ASCII only, so the locale cannot change which names match.
char mayuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view recorta(std::string_view s) {
  while (!s.empty() && es_blanco(s.front())) s.remove_prefix(1);
  while (!s.empty() && es_blanco(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

void CArgumentos::Add(const char* szNombre, const char* szArgumentos) {
  TSwitch s;
  s.m_szNombre = std::string(szNombre ? szNombre : "").substr(0, LONG_MAX_TEXTO);
  std::transform(s.m_szNombre.begin(), s.m_szNombre.end(), s.m_szNombre.begin(), mayuscula);
  // Trimmed before the cut, so leading blanks do not use up the 255 characters.
  s.m_szArgumentos = std::string(recorta(szArgumentos ? szArgumentos : "")).substr(0, LONG_MAX_TEXTO);
  m_Switches.push_back(std::move(s));
}

// The pointer leads into the vector: a later Add or Libera can invalidate it.
const TSwitch* CArgumentos::FindSwitch(const char* szNombre) const {
  std::string buscado(szNombre ? szNombre : "");
  std::transform(buscado.begin(), buscado.end(), buscado.begin(), mayuscula);
  for (const TSwitch& s : m_Switches)
    if (s.m_szNombre == buscado) return &s;
  return nullptr;
}

int32_t CArgumentos::GetSwitchArgs(const char* szNombre, int32_t* pNumLeidos,
                                   std::initializer_list<TBufferArgumento> buffers) const {
  if (pNumLeidos) *pNumLeidos = 0;
  const TSwitch* s = FindSwitch(szNombre);
  if (!s) return 1;
  std::string_view resto = s->m_szArgumentos;
  int32_t leidos = 0;
  for (const TBufferArgumento& b : buffers) {
    // A skipped buffer uses up no word; the next one gets it.
    if (!b.pBuffer || b.iTamano <= 0 || resto.empty()) continue;
    size_t fin = 0;
    while (fin < resto.size() && !es_blanco(resto[fin])) ++fin;
    // Leaves room for the NUL: a buffer of 4 takes "win" from "window", and the rest of that word
    // is dropped below.
    size_t copia = std::min(fin, static_cast<size_t>(b.iTamano - 1));
    std::memcpy(b.pBuffer, resto.data(), copia);
    b.pBuffer[copia] = '\0';
    ++leidos;
    resto.remove_prefix(fin);
    while (!resto.empty() && es_blanco(resto.front())) resto.remove_prefix(1);
  }
  if (pNumLeidos) *pNumLeidos = leidos;
  return 0;
}

void CArgumentos::Libera() { m_Switches.clear(); }

void ParseCommandLine(CArgumentos& args, const char* szLinea) {
  std::string nombre, argumentos;
  bool en_nombre = false;
  auto termina = [&] {
    // Text before the first switch has no name and is dropped here: "x -Res 800 600" adds only RES
    // with "800 600".
    if (!nombre.empty()) args.Add(nombre.c_str(), argumentos.c_str());
    nombre.clear();
    argumentos.clear();
  };
  for (const char* p = szLinea ? szLinea : ""; *p; ++p) {
    char c = *p;
    if (en_nombre) {
      // The character that ends a name is consumed, so "-a-5" gives switch A with argument "5".
      if (c == '-' || c == ' ' || c == '\t')
        en_nombre = false;
      else
        nombre += c;
    } else if (c == '-') {
      termina();
      en_nombre = true;
    } else {
      argumentos += c;
    }
  }
  // The last switch has no "-" after it to close it.
  termina();
}
