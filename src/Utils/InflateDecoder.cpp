/*
 * Decodes a DEFLATE stream pulled from the caller's source, a round at a time, through a sliding
 * window. read() hands out pending window bytes and, when none are left, runs decodifica(), or
 * almacenado_directo() for large stored blocks. Within a round, cabecera() reads a block header
 * and prepares a stored copy or the two Huffman tables, then copia_almacenado() or simbolos()
 * produces bytes until the block ends or the round is full. These steps share the bit buffer,
 * input buffer and window in State. A round is released only if it ends without error.
 */
#include <algorithm>
#include <optional>
#include <array>
#include <vector>

#include "Utils/Deflate.h"
#include "Utils/Crc32.h"
#include "Utils/Deflate_local.h"

namespace velta {
namespace {

using namespace deflate_detail;

constexpr size_t HISTORIA = VENTANA;
constexpr size_t TANDA = 32768;                // decoded per round
constexpr size_t LIMITE = HISTORIA + TANDA;    // a round stops once the output reaches this
// A match may start at LIMITE - 1 and add up to MAX_MATCH bytes, and copia_match may write up to 7
// bytes more; the slack past LIMITE takes both.
constexpr size_t TAM_SALIDA = LIMITE + MAX_MATCH + 64;
constexpr size_t TAM_ENTRADA = 32768;
// Stored data from this size up skips the window: straight from the input to the caller.
constexpr size_t DIRECTO_MIN = 4096;
constexpr int RAIZ_LIT = 10;
constexpr int RAIZ_DIST = 8;
// Code-length codes have 3-bit lengths, at most 7, so this root covers them whole and
// lee_longitudes needs no sub-table step.
constexpr int RAIZ_LONGCOD = 7;
// Room for the root table and every sub-table a valid code can need (well above the maxima).
constexpr size_t CAP_LIT = 2048;
constexpr size_t CAP_DIST = 1024;
constexpr size_t CAP_LONGCOD = 128;

// A table entry: bits 0-4 bits to drop, 5-8 extra bits, 9-11 kind, 12-15 sub-table bits,
// 16-31 value (literal, base, or the sub-table's start).
enum Tipo : uint32_t { LITERAL = 0, BASE = 1, FIN = 2, SUBTABLA = 3, INVALIDO = 4 };

// Example: length symbol 257 means base 3 without extra bits, so entrada(BASE, 3, 0, 0) = 0x30200;
// a 7-bit code for it makes the finished entry 0x30207.
constexpr uint32_t entrada(Tipo t, uint32_t valor, uint32_t extra, uint32_t bits) {
  return bits | (extra << 5) | (uint32_t{t} << 9) | (valor << 16);
}
constexpr uint32_t bits_de(uint32_t e) { return e & 31; }
constexpr uint32_t extra_de(uint32_t e) { return (e >> 5) & 15; }
constexpr uint32_t tipo_de(uint32_t e) { return (e >> 9) & 7; }
constexpr uint32_t subbits_de(uint32_t e) { return (e >> 12) & 15; }
constexpr uint32_t valor_de(uint32_t e) { return e >> 16; }
constexpr uint32_t ENTRADA_INVALIDA = entrada(INVALIDO, 0, 0, 0);

// The meaning of each symbol, without its length.
struct Significados {
  std::array<uint32_t, NUM_LITLEN> lit{};
  std::array<uint32_t, 32> dist{};
  std::array<uint32_t, NUM_LONGCOD> longcod{};
  constexpr Significados() {
    for (uint32_t s = 0; s < 256; ++s) lit[s] = entrada(LITERAL, s, 0, 0);
    lit[FIN_BLOQUE] = entrada(FIN, 0, 0, 0);
    for (int c = 0; c < 29; ++c) lit[257 + c] = entrada(BASE, BASE_LONGITUD[c], EXTRA_LONGITUD[c], 0);
    // The fixed code gives these symbols codes, but the format assigns them no meaning; they are
    // marked so that simbolos() rejects them if they turn up.
    lit[286] = lit[287] = ENTRADA_INVALIDA;
    for (int c = 0; c < NUM_DIST; ++c) dist[c] = entrada(BASE, BASE_DISTANCIA[c], EXTRA_DISTANCIA[c], 0);
    dist[30] = dist[31] = ENTRADA_INVALIDA;
    for (uint32_t s = 0; s < NUM_LONGCOD; ++s) longcod[s] = entrada(LITERAL, s, 0, 0);
  }
};
constexpr Significados SIGNIFICADOS;

enum class Arbol { Completo, SobreSuscrito, Incompleto };

// Builds a decoding table for canonical code `lengths`. An incomplete code is accepted only
// when `permite_unico` and it is empty or a single one-bit code (unused patterns stay invalid).
Arbol construye_tabla(const uint8_t* lengths, int n, const uint32_t* significado, int raiz,
                      uint32_t* tabla, size_t capacidad, bool permite_unico) {
  std::array<int, MAX_BITS + 1> cuenta{};
  for (int s = 0; s < n; ++s) ++cuenta[lengths[s]];
  cuenta[0] = 0;
  // `hueco` counts the codes still free at each length. Lengths 1, 2, 2 give 1, then 0: complete.
  // Lengths 1, 1, 1 give 2 - 3 = -1: more codes than bit patterns.
  int hueco = 1, max_len = 0, total = 0;
  for (int l = 1; l <= MAX_BITS; ++l) {
    hueco = (hueco << 1) - cuenta[l];
    if (hueco < 0) return Arbol::SobreSuscrito;
    if (cuenta[l]) max_len = l;
    total += cuenta[l];
  }
  if (hueco > 0 && !(permite_unico && (total == 0 || (total == 1 && cuenta[1] == 1))))
    return Arbol::Incompleto;

  std::array<uint32_t, MAX_BITS + 2> siguiente{};
  // First canonical code of each length. For lengths 1, 2, 2 the starts are 0 and (0 + 1) << 1 =
  // 2, so the codes are 0, 10 and 11.
  for (int l = 1; l <= MAX_BITS; ++l) siguiente[l + 1] = (siguiente[l] + cuenta[l]) << 1;
  std::array<uint16_t, NUM_LITLEN> ordenados;
  std::array<int, MAX_BITS + 2> desde{};
  for (int l = 1; l <= MAX_BITS; ++l) desde[l + 1] = desde[l] + cuenta[l];
  for (int s = 0; s < n; ++s)
    if (lengths[s]) ordenados[desde[lengths[s]]++] = static_cast<uint16_t>(s);

  const uint32_t tam_raiz = 1u << raiz;
  std::fill(tabla, tabla + tam_raiz, ENTRADA_INVALIDA);
  size_t libre = tam_raiz;
  uint32_t prefijo_actual = ~0u, inicio_sub = 0, bits_sub = 0;
  std::array<int, MAX_BITS + 1> quedan = cuenta;
  for (int i = 0; i < total; ++i) {
    const int s = ordenados[i];
    const int l = lengths[s];
    const uint32_t codigo = siguiente[l]++;
    const uint32_t r = invierte_bits(codigo, l);
    --quedan[l];
    // The entry carries the full code length even in a sub-table, so the reader drops root and
    // sub-table bits in one go.
    const uint32_t e = significado[s] | static_cast<uint32_t>(l);
    if (l <= raiz) {
      // Further stream bits sit above the code, so each index whose low `l` bits equal `r` gets
      // the entry. With l = 2 and r = 1 those are 1, 5, 9 and so on.
      for (uint32_t k = r; k < tam_raiz; k += 1u << l) tabla[k] = e;
      continue;
    }
    // In canonical order the codes that share their first `raiz` bits come one after another, so
    // one open sub-table at a time is enough.
    const uint32_t prefijo = r & (tam_raiz - 1);
    if (prefijo != prefijo_actual) {
      // The sub-table grows until it holds every remaining code of this prefix.
      int sb = l - raiz;
      int resto = 1 << sb;
      // `quedan[l]` no longer counts the current code, hence the + 1. With a root of 8 and one
      // 9-bit and two 10-bit codes left, `resto` is 2 - 1 = 1, then 2 - 2 = 0, giving 2 sub-table
      // bits.
      resto -= quedan[l] + 1;
      while (sb + raiz < max_len && resto > 0) {
        ++sb;
        resto = (resto << 1) - quedan[sb + raiz];
      }
      if (libre + (size_t{1} << sb) > capacidad) return Arbol::SobreSuscrito;
      prefijo_actual = prefijo;
      inicio_sub = static_cast<uint32_t>(libre);
      bits_sub = static_cast<uint32_t>(sb);
      libre += size_t{1} << sb;
      tabla[prefijo] = entrada(SUBTABLA, inicio_sub, 0, 0) | (bits_sub << 12);
    }
    for (uint32_t k = r >> raiz; k < (1u << bits_sub); k += 1u << (l - raiz)) tabla[inicio_sub + k] = e;
  }
  return Arbol::Completo;
}

}  // namespace

struct InflateDecoder::State {
  enum class Fase { Cabecera, Almacenado, Huffman, Hecho, Error };

  State(Source s, std::optional<uint32_t> c) : source(std::move(s)), crc_esperado(c) {
    entrada_buf.resize(TAM_ENTRADA);
    salida.resize(TAM_SALIDA);
  }

  Source source;
  std::vector<uint8_t> entrada_buf;
  size_t pos_ent = 0, fin_ent = 0;
  bool fuente_agotada = false;
  uint64_t bits = 0;  // above num_bits: zero, or the next input bytes
  uint32_t num_bits = 0;
  uint32_t ceros_anadidos = 0;  // zero bytes fed past the end of the input

  std::vector<uint8_t> salida;
  // Pending output runs from pos_lect to pos_sal; the bytes before pos_lect stay as history for
  // matches. `total + pos_sal` counts the bytes decoded so far, and sliding the window must keep
  // that sum.
  size_t pos_sal = 0, pos_lect = 0;
  uint64_t total = 0;  // bytes produced before the current contents of `salida`

  Fase fase = Fase::Cabecera;
  bool ultimo = false;
  uint32_t resto_almacenado = 0;
  const char* motivo = "";
  std::optional<uint32_t> crc_esperado;
  uint32_t crc = 0;  // of every byte produced

  std::array<uint32_t, CAP_LIT> tabla_lit;
  std::array<uint32_t, CAP_DIST> tabla_dist;

  void falla(const char* m) {
    fase = Fase::Error;
    // Whatever went wrong, bits from past the end mean the real fault is a cut-short stream.
    motivo = sin_sobrelectura() ? m : "compressed data ends too soon";
    pos_sal = pos_lect;  // what this round produced is not handed out
  }

  // ---- input ----
  bool recarga_entrada() {
    if (fuente_agotada) return false;
    const size_t n = source(entrada_buf.data(), TAM_ENTRADA);
    // A count above the buffer size cannot be valid and is treated as the end of the data. The
    // flag keeps the source from being called again once it has ended.
    if (n == 0 || n > TAM_ENTRADA) {
      fuente_agotada = true;
      return false;
    }
    pos_ent = 0;
    fin_ent = n;
    return true;
  }

  // Brings the bit buffer to at least 56 bits. Past the end of the input it feeds zero bytes;
  // once more of them than the buffer holds were needed, the data was cut short.
  bool recarga() {
    if (num_bits >= 56) return true;
    if (fin_ent - pos_ent >= 8) {
      bits |= lee64(entrada_buf.data() + pos_ent) << num_bits;
      // Takes only the whole bytes that fit. With num_bits = 10, (63 - 10) >> 3 = 6 bytes are
      // consumed and 10 | 56 = 58 = 10 + 48. Bits loaded above that belong to the next bytes,
      // which the next load ORs in again unchanged.
      pos_ent += (63 - num_bits) >> 3;
      num_bits |= 56;
      return true;
    }
    while (num_bits <= 56) {
      if (pos_ent == fin_ent && !recarga_entrada()) {
        if (++ceros_anadidos > 8) {
          falla("compressed data ends too soon");
          return false;
        }
      } else {
        bits |= uint64_t{entrada_buf[pos_ent++]} << num_bits;
      }
      num_bits += 8;
    }
    return true;
  }
  uint32_t toma(uint32_t n) {
    const uint32_t v = static_cast<uint32_t>(bits & ((uint64_t{1} << n) - 1));
    bits >>= n;
    num_bits -= n;
    return v;
  }
  bool lee_bits(uint32_t n, uint32_t& v) {
    if (num_bits < n && !recarga()) return false;
    v = toma(n);
    return true;
  }
  // Bits taken from the zero bytes fed past the end mean the data was truncated.
  bool sin_sobrelectura() const { return uint64_t{ceros_anadidos} * 8 <= num_bits; }

  // ---- blocks ----
  bool cabecera() {
    if (ultimo) {
      if (!sin_sobrelectura()) {
        falla("compressed data ends too soon");
        return false;
      }
      fase = Fase::Hecho;
      return false;
    }
    uint32_t h;
    if (!lee_bits(3, h)) return false;
    // Bit 0 marks the last block and bits 1 and 2 give the type: h = 5 is a last block with
    // dynamic tables.
    ultimo = h & 1;
    switch (h >> 1) {
      case 0: return inicia_almacenado();
      case 1: return tablas_fijas();
      case 2: return tablas_dinamicas();
      default: falla("invalid block type"); return false;
    }
  }

  bool inicia_almacenado() {
    // Stored data starts at a byte boundary. Input enters the buffer in whole bytes, so num_bits &
    // 7 is what remains of the current byte: with 29 bits, 5 go and 24 stay.
    toma(num_bits & 7);
    uint32_t len, nlen;
    if (!lee_bits(16, len) || !lee_bits(16, nlen)) return false;
    if (len != (~nlen & 0xFFFF)) {
      falla("invalid stored block lengths");
      return false;
    }
    resto_almacenado = len;
    fase = Fase::Almacenado;
    return true;
  }

  bool copia_almacenado() {
    while (resto_almacenado && pos_sal < LIMITE) {
      if (num_bits >= 8) {
        // The zero bytes fed at the end sit last in the buffer; with 16 bits left and
        // ceros_anadidos = 2, no real data remains.
        if (num_bits / 8 <= ceros_anadidos) {
          falla("compressed data ends too soon");
          return false;
        }
        salida[pos_sal++] = static_cast<uint8_t>(toma(8));
        --resto_almacenado;
        // Above num_bits the buffer may hold a copy of the bytes at pos_ent. The memcpy below
        // moves pos_ent past them, and left in place they would be ORed into later input.
        if (num_bits == 0) bits = 0;
        continue;
      }
      if (pos_ent == fin_ent && !recarga_entrada()) {
        falla("compressed data ends too soon");
        return false;
      }
      const size_t n = std::min({size_t{resto_almacenado}, LIMITE - pos_sal, fin_ent - pos_ent});
      std::memcpy(salida.data() + pos_sal, entrada_buf.data() + pos_ent, n);
      pos_sal += n;
      pos_ent += n;
      resto_almacenado -= static_cast<uint32_t>(n);
    }
    if (resto_almacenado == 0) fase = Fase::Cabecera;
    return true;
  }

  // Brings input into `dst` for a stored block: the bit buffer's whole bytes, then the input
  // buffer, and large remainders straight from the source. False when the data ends first.
  bool copia_entrada(uint8_t* dst, size_t n) {
    size_t k = 0;
    while (k < n) {
      if (num_bits >= 8) {
        if (num_bits / 8 <= ceros_anadidos) return false;
        dst[k++] = static_cast<uint8_t>(toma(8));
        if (num_bits == 0) bits = 0;
      } else if (pos_ent < fin_ent) {
        const size_t m = std::min(n - k, fin_ent - pos_ent);
        std::memcpy(dst + k, entrada_buf.data() + pos_ent, m);
        pos_ent += m;
        k += m;
      } else if (n - k >= DIRECTO_MIN && !fuente_agotada) {
        const size_t m = source(dst + k, n - k);
        if (m == 0 || m > n - k) fuente_agotada = true;
        else k += m;
      } else if (!recarga_entrada()) {
        return false;
      }
    }
    return true;
  }

  // Keeps the last 32 KiB of `n` bytes just handed out as the window's history.
  void guarda_historia(const uint8_t* p, size_t n) {
    if (n >= HISTORIA) {
      // `total + pos_sal` grows by exactly `n`: the old pos_sal joins `total` together with the
      // bytes that are not kept.
      total += pos_sal + n - HISTORIA;
      std::memcpy(salida.data(), p + n - HISTORIA, HISTORIA);
      pos_sal = HISTORIA;
    } else {
      if (pos_sal + n > LIMITE) {
        std::memmove(salida.data(), salida.data() + pos_sal - HISTORIA, HISTORIA);
        total += pos_sal - HISTORIA;
        pos_sal = HISTORIA;
      }
      std::memcpy(salida.data() + pos_sal, p, n);
      pos_sal += n;
    }
    pos_lect = pos_sal;
  }

  // One round of consecutive stored blocks decoded straight into `dst` (nothing pending in the
  // window). Like any round, it is withheld when the data is bad or ends short, or the final
  // CRC does not match.
  size_t almacenado_directo(uint8_t* dst, size_t n) {
    size_t k = 0;
    while (fase == Fase::Almacenado && k < n) {
      const size_t m = std::min(n - k, size_t{resto_almacenado});
      if (!copia_entrada(dst + k, m)) {
        falla("compressed data ends too soon");
        return 0;
      }
      k += m;
      resto_almacenado -= static_cast<uint32_t>(m);
      if (resto_almacenado == 0) {
        fase = Fase::Cabecera;
        // The next header is read at once, so that a following stored block continues into `dst`
        // and the end of the stream is recognised in this round, before the CRC comparison.
        cabecera();
      }
    }
    crc = crc32_update(crc, dst, k);
    if (fase == Fase::Hecho && crc_esperado && *crc_esperado != crc) falla("CRC mismatch");
    if (fase == Fase::Error) return 0;
    // Needed although nothing is pending: a later Huffman block may refer back to these bytes.
    guarda_historia(dst, k);
    return k;
  }
  bool directo_posible(size_t n) const {
    return fase == Fase::Almacenado && std::min(n, size_t{resto_almacenado}) >= DIRECTO_MIN;
  }

  bool tablas_fijas() {
    std::array<uint8_t, NUM_LITLEN + 32> l;
    std::fill(l.begin(), l.begin() + 144, uint8_t{8});
    std::fill(l.begin() + 144, l.begin() + 256, uint8_t{9});
    std::fill(l.begin() + 256, l.begin() + 280, uint8_t{7});
    std::fill(l.begin() + 280, l.begin() + NUM_LITLEN, uint8_t{8});
    std::fill(l.begin() + NUM_LITLEN, l.end(), uint8_t{5});
    // The results are not checked because these lengths form complete codes: 24 of 7 bits, 152 of
    // 8 and 112 of 9 fill the literal code, and 32 of 5 bits fill the distance code.
    construye_tabla(l.data(), NUM_LITLEN, SIGNIFICADOS.lit.data(), RAIZ_LIT, tabla_lit.data(), CAP_LIT, false);
    construye_tabla(l.data() + NUM_LITLEN, 32, SIGNIFICADOS.dist.data(), RAIZ_DIST, tabla_dist.data(),
                    CAP_DIST, false);
    fase = Fase::Huffman;
    return true;
  }

  bool lee_longitudes(const uint32_t* tabla, uint8_t* l, uint32_t n) {
    for (uint32_t i = 0; i < n;) {
      if (!recarga()) return false;
      const uint32_t e = tabla[bits & ((1u << RAIZ_LONGCOD) - 1)];
      if (tipo_de(e) == INVALIDO) {
        falla("invalid code-length code");
        return false;
      }
      toma(bits_de(e));
      const uint32_t s = valor_de(e);
      if (s < 16) {
        l[i++] = static_cast<uint8_t>(s);
        continue;
      }
      uint8_t v = 0;
      uint32_t rep;
      if (s == 16) {
        if (i == 0) {
          falla("repeat with no previous length");
          return false;
        }
        v = l[i - 1];
        rep = 3 + toma(2);
      } else if (s == 17) {
        rep = 3 + toma(3);
      } else {
        rep = 11 + toma(7);
      }
      // Literal and distance lengths are one sequence, so a repeat may cross from one to the other
      // but not pass the end of both.
      if (rep > n - i) {
        falla("too many code lengths");
        return false;
      }
      std::fill(l + i, l + i + rep, v);
      i += rep;
    }
    return true;
  }

  bool tablas_dinamicas() {
    uint32_t hlit, hdist, hclen;
    if (!lee_bits(5, hlit) || !lee_bits(5, hdist) || !lee_bits(4, hclen)) return false;
    hlit += 257;
    hdist += 1;
    hclen += 4;
    if (hlit > NUM_LITLEN_USADOS || hdist > NUM_DIST) {
      falla("too many length or distance symbols");
      return false;
    }
    std::array<uint8_t, NUM_LONGCOD> lc{};
    for (uint32_t i = 0; i < hclen; ++i) {
      uint32_t v;
      if (!lee_bits(3, v)) return false;
      lc[ORDEN_LONGCOD[i]] = static_cast<uint8_t>(v);
    }
    std::array<uint32_t, CAP_LONGCOD> tabla_lc;
    if (construye_tabla(lc.data(), NUM_LONGCOD, SIGNIFICADOS.longcod.data(), RAIZ_LONGCOD, tabla_lc.data(),
                        CAP_LONGCOD, false) != Arbol::Completo) {
      falla("invalid code-length tree");
      return false;
    }
    std::array<uint8_t, NUM_LITLEN_USADOS + NUM_DIST> l{};
    if (!lee_longitudes(tabla_lc.data(), l.data(), hlit + hdist)) return false;
    if (l[FIN_BLOQUE] == 0) {
      falla("no end-of-block code");
      return false;
    }
    switch (construye_tabla(l.data(), static_cast<int>(hlit), SIGNIFICADOS.lit.data(), RAIZ_LIT,
                            tabla_lit.data(), CAP_LIT, true)) {
      case Arbol::Completo: break;
      case Arbol::SobreSuscrito: falla("over-subscribed literal tree"); return false;
      case Arbol::Incompleto: falla("incomplete literal tree"); return false;
    }
    // Accepting an empty tree lets a block of literals alone do without distance codes; a match in
    // it would then hit an invalid entry.
    switch (construye_tabla(l.data() + hlit, static_cast<int>(hdist), SIGNIFICADOS.dist.data(), RAIZ_DIST,
                            tabla_dist.data(), CAP_DIST, true)) {
      case Arbol::Completo: break;
      case Arbol::SobreSuscrito: falla("over-subscribed distance tree"); return false;
      case Arbol::Incompleto: falla("incomplete distance tree"); return false;
    }
    fase = Fase::Huffman;
    return true;
  }

  static void copia_match(uint8_t* dst, uint32_t dist, uint32_t len) {
    const uint8_t* src = dst - dist;
    // From 8 bytes back, each 8-byte load reads finished output. The last store may pass `len`,
    // and later output overwrites the surplus.
    if (dist >= 8) {
      for (uint32_t i = 0; i < len; i += 8) escribe64(dst + i, lee64(src + i));
    } else if (dist == 1) {
      std::memset(dst, src[0], len);
    } else {
      // The source overlaps the destination, so bytes must be repeated one by one: dist 2 after
      // "ab" with len 5 gives "ababa".
      for (uint32_t i = 0; i < len; ++i) dst[i] = src[i];
    }
  }

  bool simbolos() {
    constexpr uint64_t MASK_LIT = (1u << RAIZ_LIT) - 1;
    constexpr uint64_t MASK_DIST = (1u << RAIZ_DIST) - 1;
    uint8_t* const out = salida.data();
    while (pos_sal < LIMITE) {
      // One refill covers a whole match: 15 + 5 bits for the length and 15 + 13 for the distance
      // make 48, under the 56 that recarga() guarantees.
      if (!recarga()) return false;
      uint32_t e = tabla_lit[bits & MASK_LIT];
      if (tipo_de(e) == SUBTABLA)
        e = tabla_lit[valor_de(e) + ((bits >> RAIZ_LIT) & ((1u << subbits_de(e)) - 1))];
      const uint32_t t = tipo_de(e);
      if (t == LITERAL) {
        out[pos_sal++] = static_cast<uint8_t>(valor_de(e));
        toma(bits_de(e));
        continue;
      }
      if (t != BASE) {
        if (t == FIN) {
          toma(bits_de(e));
          fase = Fase::Cabecera;
          return true;
        }
        falla("invalid literal/length code");
        return false;
      }
      toma(bits_de(e));
      const uint32_t len = valor_de(e) + toma(extra_de(e));
      uint32_t d = tabla_dist[bits & MASK_DIST];
      if (tipo_de(d) == SUBTABLA)
        d = tabla_dist[valor_de(d) + ((bits >> RAIZ_DIST) & ((1u << subbits_de(d)) - 1))];
      if (tipo_de(d) != BASE) {
        falla("invalid distance code");
        return false;
      }
      toma(bits_de(d));
      const uint32_t dist = valor_de(d) + toma(extra_de(d));
      // pos_sal is how much output the window holds, so a distance may not reach back before the
      // start of the stream.
      if (dist > pos_sal) {
        falla("distance too far back");
        return false;
      }
      copia_match(out + pos_sal, dist, len);
      pos_sal += len;
    }
    return true;
  }

  // Makes room (keeping 32 KiB of history) and decodes up to one round of output.
  void decodifica() {
    // read() calls this only with nothing pending, so sliding the window cannot lose unread bytes.
    if (pos_sal > HISTORIA) {
      std::memmove(salida.data(), salida.data() + pos_sal - HISTORIA, HISTORIA);
      total += pos_sal - HISTORIA;
      pos_sal = pos_lect = HISTORIA;
    }
    const size_t inicio = pos_sal;
    bool sigue = true;
    while (sigue && pos_sal < LIMITE) {
      switch (fase) {
        // A large stored block waits for the next read, which may take it straight.
        case Fase::Cabecera: sigue = cabecera() && !directo_posible(DIRECTO_MIN); break;
        case Fase::Almacenado: sigue = copia_almacenado(); break;
        case Fase::Huffman: sigue = simbolos(); break;
        case Fase::Hecho:
        case Fase::Error: sigue = false; break;
      }
    }
    if (fase == Fase::Error) return;
    crc = crc32_update(crc, salida.data() + inicio, pos_sal - inicio);
    // The checksum can be compared only at the end of the stream, so a mismatch withholds the last
    // round; earlier rounds have already been handed out.
    if (fase == Fase::Hecho && crc_esperado && *crc_esperado != crc) falla("CRC mismatch");
  }
};

InflateDecoder::InflateDecoder(Source source, std::optional<uint32_t> expected_crc)
    : m_pState(std::make_unique<State>(std::move(source), expected_crc)) {}
InflateDecoder::~InflateDecoder() = default;

// Returns fewer than `n` bytes only at the end of the data or on an error; status() tells the two
// apart.
size_t InflateDecoder::read(void* out, size_t n) {
  State& s = *m_pState;
  auto* dst = static_cast<uint8_t*>(out);
  size_t hecho = 0;
  while (hecho < n) {
    if (s.pos_lect == s.pos_sal) {
      if (s.fase == State::Fase::Hecho || s.fase == State::Fase::Error) break;
      if (s.directo_posible(n - hecho)) {
        hecho += s.almacenado_directo(dst + hecho, n - hecho);
        continue;
      }
      s.decodifica();
      continue;
    }
    const size_t k = std::min(n - hecho, s.pos_sal - s.pos_lect);
    std::memcpy(dst + hecho, s.salida.data() + s.pos_lect, k);
    s.pos_lect += k;
    hecho += k;
  }
  return hecho;
}

// Done can be reported while decoded bytes still wait in the window, so a caller must go on until
// read() falls short.
InflateDecoder::Progress InflateDecoder::status() const {
  switch (m_pState->fase) {
    case State::Fase::Hecho: return Progress::Done;
    case State::Fase::Error: return Progress::Error;
    default: return Progress::Running;
  }
}

const char* InflateDecoder::error() const { return m_pState->motivo; }

uint32_t InflateDecoder::crc() const { return m_pState->crc; }

// Counts bytes still waiting to be read as well; after a failure the withheld round is left out,
// since falla() pulls pos_sal back.
uint64_t InflateDecoder::total_out() const { return m_pState->total + m_pState->pos_sal; }

}  // namespace velta
