#include "Utils/HuffmanLongitudes.h"

#include <algorithm>
#include <array>

#include "Utils/Deflate_local.h"

namespace velta::deflate_detail {
namespace {

constexpr int MAX_SIMBOLOS = NUM_LITLEN;

// Minimum-redundancy lengths in place (Moffat and Katajainen): `a` holds the frequencies sorted
// ascending and receives the code length of each.
void longitudes_en_sitio(uint32_t* a, int n) {
  if (n == 1) {
    a[0] = 1;
    return;
  }
  a[0] += a[1];
  int raiz = 0, hoja = 2;
  for (int sig = 1; sig < n - 1; ++sig) {
    if (hoja >= n || a[raiz] < a[hoja]) {
      a[sig] = a[raiz];
      a[raiz++] = static_cast<uint32_t>(sig);
    } else {
      a[sig] = a[hoja++];
    }
    if (hoja >= n || (raiz < sig && a[raiz] < a[hoja])) {
      a[sig] += a[raiz];
      a[raiz++] = static_cast<uint32_t>(sig);
    } else {
      a[sig] += a[hoja++];
    }
  }
  a[n - 2] = 0;
  for (int sig = n - 3; sig >= 0; --sig) a[sig] = a[a[sig]] + 1;
  int disponibles = 1, usados = 0, prof = 0, sig = n - 1;
  raiz = n - 2;
  while (disponibles > 0) {
    while (raiz >= 0 && static_cast<int>(a[raiz]) == prof) {
      ++usados;
      --raiz;
    }
    while (disponibles > usados) {
      a[sig--] = static_cast<uint32_t>(prof);
      --disponibles;
    }
    disponibles = 2 * usados;
    ++prof;
    usados = 0;
  }
}

// Moves the codes longer than `max_bits` up to it and lengthens shorter ones until the code
// fits again (Kraft sum exactly one).
void limita(std::array<int, MAX_BITS + 2>& cuenta, int max_longitud_vista, int max_bits) {
  for (int l = max_bits + 1; l <= max_longitud_vista; ++l) {
    cuenta[max_bits] += cuenta[l];
    cuenta[l] = 0;
  }
  uint32_t total = 0;
  for (int l = 1; l <= max_bits; ++l) total += static_cast<uint32_t>(cuenta[l]) << (max_bits - l);
  while (total > (1u << max_bits)) {
    --cuenta[max_bits];
    for (int l = max_bits - 1; l > 0; --l) {
      if (cuenta[l]) {
        --cuenta[l];
        cuenta[l + 1] += 2;
        break;
      }
    }
    --total;
  }
}

}  // namespace

void calcula_longitudes(std::span<const uint32_t> freq, int max_bits, std::span<uint8_t> lengths) {
  const int n = static_cast<int>(freq.size());
  std::fill(lengths.begin(), lengths.end(), uint8_t{0});
  // Sorted by frequency, ties by symbol, so the result never depends on the sort's whims.
  std::array<uint64_t, MAX_SIMBOLOS> clave;
  int usados = 0;
  for (int s = 0; s < n; ++s)
    if (freq[s]) clave[usados++] = (static_cast<uint64_t>(freq[s]) << 16) | static_cast<uint64_t>(s);
  if (usados < 2) {
    const int unico = usados ? static_cast<int>(clave[0] & 0xFFFF) : 0;
    lengths[unico] = 1;
    lengths[unico == 0 ? 1 : 0] = 1;
    return;
  }
  std::sort(clave.begin(), clave.begin() + usados);
  std::array<uint32_t, MAX_SIMBOLOS> a;
  for (int i = 0; i < usados; ++i) a[i] = static_cast<uint32_t>(clave[i] >> 16);
  longitudes_en_sitio(a.data(), usados);

  int maxima = 0;
  for (int i = 0; i < usados; ++i) maxima = std::max(maxima, static_cast<int>(a[i]));
  std::array<int, MAX_BITS + 2> cuenta{};
  if (maxima > max_bits) {
    // Longer than 16 cannot be kept in `cuenta`; lengths there count only as "too long".
    for (int i = 0; i < usados; ++i) ++cuenta[std::min(static_cast<int>(a[i]), MAX_BITS + 1)];
    limita(cuenta, MAX_BITS + 1, max_bits);
    // The least frequent symbols (first in `clave`) take the longest codes.
    int i = 0;
    for (int l = max_bits; l > 0; --l)
      for (int k = 0; k < cuenta[l]; ++k) a[i++] = static_cast<uint32_t>(l);
  }
  for (int i = 0; i < usados; ++i) lengths[clave[i] & 0xFFFF] = static_cast<uint8_t>(a[i]);
}

void calcula_codigos(std::span<const uint8_t> lengths, std::span<uint16_t> codes) {
  std::array<uint32_t, MAX_BITS + 1> cuenta{};
  for (uint8_t l : lengths) ++cuenta[l];
  cuenta[0] = 0;
  std::array<uint32_t, MAX_BITS + 2> siguiente{};
  uint32_t codigo = 0;
  for (int l = 1; l <= MAX_BITS; ++l) {
    codigo = (codigo + cuenta[l - 1]) << 1;
    siguiente[l] = codigo;
  }
  for (size_t s = 0; s < lengths.size(); ++s) {
    const int l = lengths[s];
    codes[s] = l ? static_cast<uint16_t>(invierte_bits(siguiente[l]++, l)) : 0;
  }
}

}  // namespace velta::deflate_detail
