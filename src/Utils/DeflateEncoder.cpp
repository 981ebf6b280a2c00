/*
 * Turns a byte stream into dynamic-Huffman DEFLATE blocks. write lends its input to comprime,
 * which copies it into a sliding window, finds earlier copies through hash chains and records
 * literals and matches while counting their frequencies. When a block is full, emite_bloque builds
 * codes from those counts and writes the tables and symbols through a 64-bit accumulator into a
 * buffer that goes to the sink in pieces. State carries all of this between calls. A sink failure
 * only sets a flag, and finish must run to bring out the held-back tail.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "Utils/Deflate.h"
#include "Utils/Deflate_local.h"
#include "Utils/HuffmanLongitudes.h"

namespace velta {
namespace {

using namespace deflate_detail;

constexpr int W = VENTANA;
constexpr int WMASK = W - 1;
constexpr int HASH_BITS = 15;
constexpr uint32_t HASH_MASK = (1u << HASH_BITS) - 1;
// Three shifts of 5 fill the 15 bits, so the rolling hash depends on the last three bytes alone.
constexpr int HASH_SHIFT = 5;
constexpr int MIN_LOOKAHEAD = MAX_MATCH + MIN_MATCH + 1;
constexpr int MAX_DIST = W - MIN_LOOKAHEAD;
constexpr int TOO_FAR = 4096;           // a 3-byte match farther back costs more than literals
constexpr int TAM_BUFFER_SIMBOLOS = 32768;
constexpr int TAM_PIEZA = 16384;        // output handed to the sink in pieces of this size
constexpr int HOLGURA = MAX_MATCH + 16; // lets match comparison read past the data

// Level 6.
constexpr int GOOD_LENGTH = 8;
constexpr int MAX_LAZY = 16;
constexpr int NICE_LENGTH = 128;
constexpr int MAX_CHAIN = 128;

struct TablasCodigo {
  std::array<uint8_t, 256> codigo_longitud{};  // (length - 3) -> length code index
  std::array<uint8_t, 512> codigo_distancia{}; // see codigo_dist()
  constexpr TablasCodigo() {
    for (int c = 0; c < 28; ++c)
      for (int k = 0; k < (1 << EXTRA_LONGITUD[c]); ++k)
        codigo_longitud[BASE_LONGITUD[c] - MIN_MATCH + k] = static_cast<uint8_t>(c);
    // Must follow the loop, which gives this slot to code 27: length 258 has its own code, 28,
    // without extra bits.
    codigo_longitud[255] = 28;
    for (int c = 0; c < NUM_DIST; ++c)
      for (int k = 0; k < (1 << EXTRA_DISTANCIA[c]); ++k) {
        const int d = BASE_DISTANCIA[c] - 1 + k;
        // From d = 256 on, each code spans a multiple of 128 distances, so d >> 7 is enough:
        // distance 300 gives d = 299, 299 >> 7 = 2 and slot 258, which holds code 16.
        if (d < 256)
          codigo_distancia[d] = static_cast<uint8_t>(c);
        else
          codigo_distancia[256 + (d >> 7)] = static_cast<uint8_t>(c);
      }
  }
};
constexpr TablasCodigo TABLAS_CODIGO;

// Distance code of (distance - 1).
inline int codigo_dist(uint32_t d) {
  return d < 256 ? TABLAS_CODIGO.codigo_distancia[d] : TABLAS_CODIGO.codigo_distancia[256 + (d >> 7)];
}

}  // namespace

struct DeflateEncoder::State {
  explicit State(Sink s) : sink(std::move(s)) {
    ventana.assign(2 * W + HOLGURA, 0);
    prev.assign(W, 0);
    head.assign(size_t{1} << HASH_BITS, 0);
    simbolos.resize(TAM_BUFFER_SIMBOLOS);
    salida.resize(TAM_PIEZA + 4096);
    inicia_bloque();
  }

  Sink sink;
  bool fallo_sink = false;
  bool terminado = false;

  // LZ77 state.
  std::vector<uint8_t> ventana;
  // head has the newest position for a hash, and prev, indexed by position modulo W, the one
  // before it. 0 means none, so window position 0 is not used as a match.
  std::vector<uint16_t> prev, head;
  uint32_t ins_h = 0;
  bool hash_iniciado = false;
  int64_t block_start = 0;  // negative once the block began before a slide of the window
  uint32_t strstart = 0, lookahead = 0, match_start = 0, prev_match = 0;
  uint32_t match_length = MIN_MATCH - 1, prev_length = MIN_MATCH - 1;
  bool match_available = false;
  const uint8_t* entrada = nullptr;
  size_t entrada_resto = 0;

  // The current block's symbols: literal (distance 0) or (distance << 8 | length - 3).
  std::vector<uint32_t> simbolos;
  uint32_t num_simbolos = 0, num_matches = 0;
  std::array<uint32_t, NUM_LITLEN> freq_l{};
  std::array<uint32_t, NUM_DIST> freq_d{};

  // Bit output.
  std::vector<uint8_t> salida;
  size_t pos_salida = 0;
  uint64_t bits = 0;
  uint32_t num_bits = 0;

  void inicia_bloque() {
    freq_l.fill(0);
    freq_d.fill(0);
    // Each block ends with one end marker, so it needs a code even when there are no symbols.
    freq_l[FIN_BLOQUE] = 1;
    num_simbolos = num_matches = 0;
  }

  // ---- bits out ----
  void entrega_pieza() {
    // After a failure the sink is not called again, but the buffer is still drained so that
    // pos_salida stays in bounds.
    if (!fallo_sink && !sink(salida.data(), TAM_PIEZA)) fallo_sink = true;
    std::memmove(salida.data(), salida.data() + TAM_PIEZA, pos_salida - TAM_PIEZA);
    pos_salida -= TAM_PIEZA;
  }
  void vacia_bits() {
    // Stores 8 bytes but advances over the complete ones only: with num_bits = 35, pos_salida
    // grows by 4 and 3 bits stay.
    escribe64(salida.data() + pos_salida, bits);
    pos_salida += num_bits >> 3;
    bits >>= (num_bits & ~7u);
    num_bits &= 7;
    if (pos_salida >= TAM_PIEZA) entrega_pieza();
  }
  // At most 32 bits at a time.
  void pon(uint64_t valor, uint32_t n) {
    // Fewer than 32 bits are pending here, so 32 more fit in the accumulator.
    bits |= valor << num_bits;
    num_bits += n;
    if (num_bits >= 32) vacia_bits();
  }
  void termina_salida() {
    vacia_bits();
    if (num_bits) {
      salida[pos_salida++] = static_cast<uint8_t>(bits);
      bits = 0;
      num_bits = 0;
    }
    if (pos_salida >= TAM_PIEZA) entrega_pieza();
    if (pos_salida && !fallo_sink && !sink(salida.data(), pos_salida)) fallo_sink = true;
    pos_salida = 0;
  }

  // ---- LZ77 ----
  void actualiza_hash(uint8_t c) { ins_h = ((ins_h << HASH_SHIFT) ^ c) & HASH_MASK; }
  // Expects consecutive positions: ins_h already covers the first two bytes at str, and only the
  // third is added. Returns the hash's previous position.
  uint32_t inserta(uint32_t str) {
    actualiza_hash(ventana[str + MIN_MATCH - 1]);
    const uint32_t cabeza = head[ins_h];
    prev[str & WMASK] = static_cast<uint16_t>(cabeza);
    head[ins_h] = static_cast<uint16_t>(str);
    return cabeza;
  }

  // Drops the older half and rebases the stored positions: 40000 becomes 7232, while 100 has left
  // the window and becomes 0, the end of a chain.
  void desliza() {
    std::memcpy(ventana.data(), ventana.data() + W, W);
    match_start -= W;
    strstart -= W;
    block_start -= W;
    for (auto& h : head) h = static_cast<uint16_t>(h >= W ? h - W : 0);
    for (auto& p : prev) p = static_cast<uint16_t>(p >= W ? p - W : 0);
  }

  void llena_ventana() {
    do {
      if (strstart >= W + MAX_DIST) desliza();
      if (entrada_resto == 0) break;
      // After the check above strstart is below 65274, and lookahead is below 262, so at least 2
      // bytes are free and the loop advances.
      const size_t hueco = 2 * W - lookahead - strstart;
      const size_t n = std::min(hueco, entrada_resto);
      std::memcpy(ventana.data() + strstart + lookahead, entrada, n);
      entrada += n;
      entrada_resto -= n;
      lookahead += static_cast<uint32_t>(n);
      if (!hash_iniciado && lookahead >= MIN_MATCH) {
        ins_h = ventana[strstart];
        actualiza_hash(ventana[strstart + 1]);
        hash_iniciado = true;
      }
    } while (lookahead < MIN_LOOKAHEAD && entrada_resto != 0);
  }

  uint32_t longitud_comun(const uint8_t* a, const uint8_t* b) const {
    uint32_t len = 0;
    while (len < MAX_MATCH) {
      const uint64_t x = lee64(a + len) ^ lee64(b + len);
      if (x) {
        // On a little-endian host the lowest set bit marks the first differing byte: bit 26 gives
        // 26 >> 3 = 3 more equal bytes.
        len += static_cast<uint32_t>(__builtin_ctzll(x) >> 3);
        break;
      }
      len += 8;
    }
    return std::min<uint32_t>(len, MAX_MATCH);
  }

  // Walks the hash chain for a match longer than prev_length. If there is none, match_start stays
  // as it was and the result does not exceed prev_length, so comprime keeps the earlier match.
  uint32_t busca_match(uint32_t cur_match) {
    uint32_t cadena = MAX_CHAIN;
    const uint8_t* scan = ventana.data() + strstart;
    uint32_t best_len = prev_length;
    uint32_t nice = std::min<uint32_t>(NICE_LENGTH, lookahead);
    const uint32_t limite = strstart > static_cast<uint32_t>(MAX_DIST) ? strstart - MAX_DIST : 0;
    if (prev_length >= static_cast<uint32_t>(GOOD_LENGTH)) cadena >>= 2;
    uint16_t fin_scan;
    std::memcpy(&fin_scan, scan + best_len - 1, 2);
    const uint16_t ini_scan = static_cast<uint16_t>(scan[0] | (scan[1] << 8));
    do {
      const uint8_t* match = ventana.data() + cur_match;
      uint16_t fin_match;
      std::memcpy(&fin_match, match + best_len - 1, 2);
      // A longer match must also agree at offset best_len, so this cheap test comes before the
      // full comparison. The continue still runs the loop condition, which moves along the chain.
      if (fin_match != fin_scan || static_cast<uint16_t>(match[0] | (match[1] << 8)) != ini_scan)
        continue;
      const uint32_t len = longitud_comun(scan, match);
      if (len > best_len) {
        match_start = cur_match;
        best_len = len;
        if (len >= nice) break;
        std::memcpy(&fin_scan, scan + best_len - 1, 2);
      }
    } while ((cur_match = prev[cur_match & WMASK]) > limite && --cadena != 0);
    // The comparison can run past the valid data, so the length is cut to what is really there.
    return std::min(best_len, lookahead);
  }

  // ---- symbols ----
  bool bloque_lleno() {
    if ((num_simbolos & 0xFFF) == 0) {
      // A block of few, far matches is cut early so the next one gets codes of its own.
      uint64_t bits_estimados = uint64_t{num_simbolos} * 8;
      for (int c = 0; c < NUM_DIST; ++c) bits_estimados += uint64_t{freq_d[c]} * (5 + EXTRA_DISTANCIA[c]);
      const int64_t entrada_bloque = static_cast<int64_t>(strstart) - block_start;
      // For 4096 symbols with 1000 matches of 9 extra distance bits, the estimate is 32768 + 14000
      // bits, or 5846 bytes, so the block is cut once it covers 11694 input bytes.
      if (num_matches < num_simbolos / 2 && static_cast<int64_t>(bits_estimados >> 3) < entrada_bloque / 2)
        return true;
    }
    return num_simbolos == TAM_BUFFER_SIMBOLOS - 1;
  }
  bool literal(uint8_t c) {
    simbolos[num_simbolos++] = c;
    ++freq_l[c];
    return bloque_lleno();
  }
  bool copia(uint32_t distancia, uint32_t lc) {
    // Length 10 at distance 300 is stored as 300 << 8 | 7. A distance is at least 1, so a match
    // cannot look like a literal.
    simbolos[num_simbolos++] = (distancia << 8) | lc;
    ++num_matches;
    ++freq_l[TABLAS_CODIGO.codigo_longitud[lc] + FIN_BLOQUE + 1];
    ++freq_d[codigo_dist(distancia - 1)];
    return bloque_lleno();
  }

  // ---- blocks ----
  struct Arbol {
    std::array<uint8_t, NUM_LITLEN> longitud{};
    std::array<uint16_t, NUM_LITLEN> codigo{};
  };

  // Run-length form of a list of code lengths: (symbol << 8 | repeat extra) per entry.
  static void codifica_longitudes(const uint8_t* l, int n, std::vector<uint16_t>& ops) {
    // Eight lengths of 5 become 5, symbol 16 with extra 3 (six repeats), and 5. A run of 150 zeros
    // becomes symbol 18 twice, with extras 127 and 1.
    for (int i = 0; i < n;) {
      int run = 1;
      while (i + run < n && l[i + run] == l[i]) ++run;
      const int v = l[i];
      i += run;
      if (v == 0) {
        while (run >= 11) {
          const int k = std::min(run, 138);
          ops.push_back(static_cast<uint16_t>((18 << 8) | (k - 11)));
          run -= k;
        }
        if (run >= 3) {
          ops.push_back(static_cast<uint16_t>((17 << 8) | (run - 3)));
          run = 0;
        }
      } else {
        ops.push_back(static_cast<uint16_t>(v << 8));
        --run;
        while (run >= 3) {
          const int k = std::min(run, 6);
          ops.push_back(static_cast<uint16_t>((16 << 8) | (k - 3)));
          run -= k;
        }
      }
      while (run-- > 0) ops.push_back(static_cast<uint16_t>(v << 8));
    }
  }

  void emite_bloque(bool ultimo) {
    Arbol lit, dist, lon;
    calcula_longitudes(freq_l, MAX_BITS, lit.longitud);
    calcula_codigos(lit.longitud, lit.codigo);
    calcula_longitudes(freq_d, MAX_BITS, std::span(dist.longitud).first(NUM_DIST));
    calcula_codigos(std::span(dist.longitud).first(NUM_DIST), std::span(dist.codigo).first(NUM_DIST));

    // Trailing symbols without a code are not sent. The minimum counts 257, 1 and 4 are the
    // offsets subtracted in the header fields below.
    int hlit = NUM_LITLEN_USADOS;
    while (hlit > FIN_BLOQUE + 1 && lit.longitud[hlit - 1] == 0) --hlit;
    int hdist = NUM_DIST;
    while (hdist > 1 && dist.longitud[hdist - 1] == 0) --hdist;

    std::vector<uint16_t> ops;
    ops.reserve(NUM_LITLEN + NUM_DIST);
    codifica_longitudes(lit.longitud.data(), hlit, ops);
    codifica_longitudes(dist.longitud.data(), hdist, ops);
    std::array<uint32_t, NUM_LONGCOD> freq_c{};
    for (uint16_t op : ops) ++freq_c[op >> 8];
    calcula_longitudes(freq_c, MAX_BITS_LONGCOD, std::span(lon.longitud).first(NUM_LONGCOD));
    calcula_codigos(std::span(lon.longitud).first(NUM_LONGCOD), std::span(lon.codigo).first(NUM_LONGCOD));
    int hclen = NUM_LONGCOD;
    while (hclen > 4 && lon.longitud[ORDEN_LONGCOD[hclen - 1]] == 0) --hclen;

    pon((ultimo ? 1u : 0u) | (2u << 1), 3);
    pon(static_cast<uint32_t>(hlit - 257), 5);
    pon(static_cast<uint32_t>(hdist - 1), 5);
    pon(static_cast<uint32_t>(hclen - 4), 4);
    for (int i = 0; i < hclen; ++i) pon(lon.longitud[ORDEN_LONGCOD[i]], 3);
    static constexpr uint8_t EXTRA_REPETICION[3] = {2, 3, 7};
    for (uint16_t op : ops) {
      const int s = op >> 8;
      pon(lon.codigo[s], lon.longitud[s]);
      if (s >= 16) pon(op & 0xFF, EXTRA_REPETICION[s - 16]);
    }
    emite_simbolos(lit, dist);
    pon(lit.codigo[FIN_BLOQUE], lit.longitud[FIN_BLOQUE]);
    inicia_bloque();
  }

  void emite_simbolos(const Arbol& lit, const Arbol& dist) {
    for (uint32_t i = 0; i < num_simbolos; ++i) {
      const uint32_t s = simbolos[i];
      const uint32_t d = s >> 8, lc = s & 0xFF;
      if (d == 0) {
        pon(lit.codigo[lc], lit.longitud[lc]);
        continue;
      }
      const int cl = TABLAS_CODIGO.codigo_longitud[lc];
      const int sl = cl + FIN_BLOQUE + 1;
      // The extra bits go above the code, in one call. Length 20 at distance 300 has bases 19 and
      // 257, so the extras are 1 and 43.
      pon(lit.codigo[sl] | (uint64_t{lc + MIN_MATCH - BASE_LONGITUD[cl]} << lit.longitud[sl]),
          lit.longitud[sl] + EXTRA_LONGITUD[cl]);
      const int cd = codigo_dist(d - 1);
      pon(dist.codigo[cd] | (uint64_t{d - BASE_DISTANCIA[cd]} << dist.longitud[cd]),
          dist.longitud[cd] + EXTRA_DISTANCIA[cd]);
    }
  }

  void cierra_bloque(bool ultimo) {
    emite_bloque(ultimo);
    block_start = strstart;
  }

  // Lazy evaluation: a match is taken only when the next position does not start a longer one.
  void comprime(bool final) {
    for (;;) {
      if (lookahead < static_cast<uint32_t>(MIN_LOOKAHEAD)) {
        llena_ventana();
        // Waits for more input rather than decide on a short lookahead, which would make the
        // output depend on how the caller split the data.
        if (lookahead < static_cast<uint32_t>(MIN_LOOKAHEAD) && !final) return;
        if (lookahead == 0) break;
      }
      uint32_t hash_head = 0;
      if (lookahead >= static_cast<uint32_t>(MIN_MATCH)) hash_head = inserta(strstart);
      prev_length = match_length;
      prev_match = match_start;
      match_length = MIN_MATCH - 1;
      // A previous match of 16 or more is taken without looking for a better one.
      if (hash_head != 0 && prev_length < static_cast<uint32_t>(MAX_LAZY) &&
          strstart - hash_head <= static_cast<uint32_t>(MAX_DIST)) {
        match_length = busca_match(hash_head);
        if (match_length == MIN_MATCH && strstart - match_start > static_cast<uint32_t>(TOO_FAR))
          match_length = MIN_MATCH - 1;
      }
      if (prev_length >= static_cast<uint32_t>(MIN_MATCH) && match_length <= prev_length) {
        const uint32_t max_insert = strstart + lookahead - MIN_MATCH;
        // The match began at strstart - 1. For length 5 at position 100, strstart is 101 and both
        // positions are already hashed; the loop adds 102 to 104, and the last increment leaves
        // strstart at 105.
        const bool lleno = copia(strstart - 1 - prev_match, prev_length - MIN_MATCH);
        lookahead -= prev_length - 1;
        for (uint32_t k = prev_length - 2; k > 0; --k)
          if (++strstart <= max_insert) inserta(strstart);
        match_available = false;
        match_length = MIN_MATCH - 1;
        ++strstart;
        if (lleno) cierra_bloque(false);
      } else if (match_available) {
        // The byte before goes out as a literal because no match of at least 3 there was as good
        // as the one here. With 3 at position 100 and 6 at 101, byte 100 is a literal and the
        // longer match waits for the check at 102.
        if (literal(ventana[strstart - 1])) cierra_bloque(false);
        ++strstart;
        --lookahead;
      } else {
        match_available = true;
        ++strstart;
        --lookahead;
      }
    }
    if (match_available) {
      literal(ventana[strstart - 1]);
      match_available = false;
    }
    // Runs for empty input too, giving a final block with just the end marker.
    cierra_bloque(true);
    termina_salida();
  }
};

DeflateEncoder::DeflateEncoder(Sink sink) : m_pState(std::make_unique<State>(std::move(sink))) {}
DeflateEncoder::~DeflateEncoder() = default;

void DeflateEncoder::write(const void* data, size_t n) {
  State& s = *m_pState;
  if (s.terminado || n == 0) return;
  s.entrada = static_cast<const uint8_t*>(data);
  s.entrada_resto = n;
  while (s.entrada_resto) s.comprime(false);
  // The input now lies in the window, so the caller's buffer is no longer needed.
  s.entrada = nullptr;
}

bool DeflateEncoder::finish() {
  State& s = *m_pState;
  if (!s.terminado) {
    // Makes later writes do nothing and a second finish just repeat the result.
    s.terminado = true;
    s.comprime(true);
  }
  return !s.fallo_sink;
}

}  // namespace velta
