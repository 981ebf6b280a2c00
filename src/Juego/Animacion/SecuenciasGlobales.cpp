#include "Juego/Animacion/SecuenciasGlobales.h"

#include <cstring>
#include <string>
#include <vector>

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
char Mayuscula(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// Mayuscula on each of eight bytes at once.
uint64_t MayusculasEnPalabra(uint64_t w) {
  constexpr uint64_t k7F = 0x7F7F7F7F7F7F7F7Full, k80 = 0x8080808080808080ull, k01 = 0x0101010101010101ull;
  const uint64_t siete = w & k7F;
  const uint64_t desdeA = siete + k01 * (0x80 - 'a');      // top bit: low seven bits >= 'a'
  const uint64_t trasZ = siete + k01 * (0x80 - 'z' - 1);   // top bit: low seven bits > 'z'
  const uint64_t minuscula = desdeA & ~trasZ & ~w & k80;  // and the byte itself below 0x80
  return w ^ (minuscula >> 2);
}

std::string Clave(const char* sz) {
  std::string s(sz);
  for (char& c : s) c = Mayuscula(c);
  return s;
}

// Hash of n bytes followed by zeros up to the next multiple of 8.
uint64_t Hash(const char* p, size_t n) {
  uint64_t h = n * 0x9E3779B97F4A7C15ull;
  for (size_t i = 0; i < n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  return h;
}

// Folded names by open addressing; the first of equal names keeps its id, as a walk in order would
// find.
struct IndiceNombres {
  static constexpr size_t NUM_HUECOS = 2048;  // a power of two, over three times the names
  static_assert(NUM_HUECOS >= 3 * size_t(NUM_SECUENCIAS_GLOBALES));
  std::vector<std::string> claves;  // folded, padded with zeros to whole words
  std::vector<size_t> longitudes;   // before the padding
  std::vector<int16_t> huecos = std::vector<int16_t>(NUM_HUECOS, -1);

  IndiceNombres() {
    claves.reserve(size_t(NUM_SECUENCIAS_GLOBALES));
    longitudes.reserve(size_t(NUM_SECUENCIAS_GLOBALES));
    for (int32_t i = 0; i < NUM_SECUENCIAS_GLOBALES; ++i) {
      std::string c = Clave(kNombres[i]);
      const size_t n = c.size();
      c.resize((n + 7) / 8 * 8, '\0');
      claves.push_back(std::move(c));
      longitudes.push_back(n);
      if (Busca(claves.back().data(), n) >= 0) continue;
      size_t h = Hash(claves.back().data(), n) & (NUM_HUECOS - 1);
      while (huecos[h] >= 0) h = (h + 1) & (NUM_HUECOS - 1);
      huecos[h] = int16_t(i);
    }
  }
  // p: n folded bytes, then zeros up to a whole word.
  int32_t Busca(const char* p, size_t n) const {
    for (size_t h = Hash(p, n) & (NUM_HUECOS - 1);; h = (h + 1) & (NUM_HUECOS - 1)) {
      const int32_t i = huecos[h];
      if (i < 0) return -1;
      if (longitudes[size_t(i)] == n && !std::memcmp(claves[size_t(i)].data(), p, n)) return i;
    }
  }
};

const IndiceNombres& Indice() {
  static const IndiceNombres indice;
  return indice;
}

}  // namespace

int32_t FindGlobalSequence(const char* szNombre, bool bReporta) {
  if (szNombre) {
    // Names read from files fit the buffer; a longer one is folded on the heap.
    const size_t n = std::strlen(szNombre);
    int32_t iId;
    if (n < 64) {
      uint64_t aPalabras[8] = {};
      std::memcpy(aPalabras, szNombre, n);
      for (size_t i = 0; i < (n + 7) / 8; ++i) aPalabras[i] = MayusculasEnPalabra(aPalabras[i]);
      iId = Indice().Busca(reinterpret_cast<const char*>(aPalabras), n);
    } else {
      std::string sLarga = Clave(szNombre);
      const size_t nLarga = sLarga.size();
      sLarga.resize((nLarga + 7) / 8 * 8, '\0');
      iId = Indice().Busca(sLarga.data(), nLarga);
    }
    if (iId >= 0) return iId;
  }
  if (bReporta) AnotaErrorAnimacion(ERRANIM_SEC_GLOBAL_DESCONOCIDA, "", "", szNombre ? szNombre : "", 0);
  return -1;
}

const char* GetGlobalSequenceName(int32_t iId) {
  return static_cast<uint32_t>(iId) < static_cast<uint32_t>(NUM_SECUENCIAS_GLOBALES) ? kNombres[iId] : nullptr;
}
