#include "Juego/Animacion/SecuenciasGlobales.h"

#include <string>
#include <unordered_map>

#include "Juego/Animacion/ErroresAnimacion.h"

namespace {

#define VELTA_NOMBRE_SEC(n) #n,
constexpr const char* kNombres[] = {VELTA_SECUENCIAS_GLOBALES(VELTA_NOMBRE_SEC)};
#undef VELTA_NOMBRE_SEC
static_assert(sizeof kNombres / sizeof kNombres[0] == NUM_SECUENCIAS_GLOBALES);

#define VELTA_ID_SEC(n) ID_##n,
enum : int32_t { VELTA_SECUENCIAS_GLOBALES(VELTA_ID_SEC) };
#undef VELTA_ID_SEC

}  // namespace

#define VELTA_DEFINE_SEC(n) extern const int32_t SEC_##n = ID_##n;
VELTA_SECUENCIAS_GLOBALES(VELTA_DEFINE_SEC)
#undef VELTA_DEFINE_SEC

namespace {

// ASCII letters folded to capitals, as the names compare.
std::string Clave(const char* sz) {
  std::string s(sz);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

// Folded name → id; the first of equal names keeps it, as a walk in order would find.
const std::unordered_map<std::string, int32_t>& IndiceNombres() {
  static const std::unordered_map<std::string, int32_t> m = [] {
    std::unordered_map<std::string, int32_t> r;
    r.reserve(size_t(NUM_SECUENCIAS_GLOBALES));
    for (int32_t i = 0; i < NUM_SECUENCIAS_GLOBALES; ++i) r.emplace(Clave(kNombres[i]), i);
    return r;
  }();
  return m;
}

}  // namespace

int32_t FindGlobalSequence(const char* szNombre, bool bReporta) {
  if (szNombre) {
    const auto& m = IndiceNombres();
    if (const auto it = m.find(Clave(szNombre)); it != m.end()) return it->second;
  }
  if (bReporta) AnotaErrorAnimacion(ERRANIM_SEC_GLOBAL_DESCONOCIDA, "", "", szNombre ? szNombre : "", 0);
  return -1;
}

const char* GetGlobalSequenceName(int32_t iId) {
  return static_cast<uint32_t>(iId) < static_cast<uint32_t>(NUM_SECUENCIAS_GLOBALES) ? kNombres[iId] : nullptr;
}
