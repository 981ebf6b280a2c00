#pragma once
// Sample inputs and zlib/own codec helpers shared by the DEFLATE tests.
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Utils/Deflate.h"

namespace deflate_test {

using Bytes = std::vector<uint8_t>;

// Deterministic generator (no dependency on the library's own random numbers).
inline uint32_t next_random(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}

inline Bytes random_bytes(size_t n, uint32_t seed = 1) {
  Bytes b(n);
  for (auto& c : b) c = static_cast<uint8_t>(next_random(seed));
  return b;
}

// Words from a small vocabulary with numbers: compresses roughly like saved-game text and tokens.
inline Bytes text_like(size_t n, uint32_t seed = 7) {
  static const char* words[] = {"soldado", "Bicho", "SECTOR", "ruta", "foco",   "cable", " ",
                                "\n",      "ENTE_", "x=",     "0.5",  "token", "mapa",  "[",
                                "]",       "pos",   "(",      ")",    "Fachada", "SAVT"};
  Bytes b;
  b.reserve(n + 16);
  while (b.size() < n) {
    const uint32_t r = next_random(seed);
    const char* w = words[r % 20];
    b.insert(b.end(), w, w + std::char_traits<char>::length(w));
    if (r % 7 == 0) {
      const std::string num = std::to_string(r % 1000);
      b.insert(b.end(), num.begin(), num.end());
    }
  }
  b.resize(n);
  return b;
}

// Little-endian records with small fields and repeated structure, like a saved world.
inline Bytes record_like(size_t n, uint32_t seed = 11) {
  Bytes b;
  b.reserve(n + 64);
  uint32_t id = 0;
  while (b.size() < n) {
    const uint32_t r = next_random(seed);
    const uint32_t fields[8] = {id++, r % 64, 0xFFFFFFFFu, r % 3, 0x3F800000u, (r >> 4) % 500, 0, 32};
    const auto* p = reinterpret_cast<const uint8_t*>(fields);
    b.insert(b.end(), p, p + sizeof fields);
    const char* tok = (r & 1) ? "SOLDADO_ALEMAN" : "CABO_RUIZ";
    b.insert(b.end(), tok, tok + std::char_traits<char>::length(tok));
  }
  b.resize(n);
  return b;
}

inline Bytes our_deflate(const Bytes& in, size_t piece = 1 << 30) {
  Bytes out;
  velta::DeflateEncoder enc([&](const uint8_t* d, size_t n) {
    out.insert(out.end(), d, d + n);
    return true;
  });
  for (size_t i = 0; i < in.size(); i += piece) enc.write(in.data() + i, std::min(piece, in.size() - i));
  enc.finish();
  return out;
}

struct Inflated {
  Bytes data;
  velta::InflateDecoder::Progress status;
  std::string error;
};

// Feeds the input in pieces of `feed` bytes and reads the output in pieces of `read` bytes.
inline Inflated our_inflate(const Bytes& in, size_t read = 65536, size_t feed = 1 << 30,
                            std::optional<uint32_t> crc = std::nullopt) {
  size_t pos = 0;
  velta::InflateDecoder dec(
      [&](uint8_t* d, size_t n) {
        const size_t k = std::min({n, feed, in.size() - pos});
        std::copy(in.begin() + pos, in.begin() + pos + k, d);
        pos += k;
        return k;
      },
      crc);
  Inflated r;
  Bytes buf(read);
  for (;;) {
    const size_t got = dec.read(buf.data(), read);
    r.data.insert(r.data.end(), buf.begin(), buf.begin() + got);
    if (got < read) break;
  }
  r.status = dec.status();
  r.error = dec.error();
  return r;
}

inline Bytes zlib_deflate(const Bytes& in, int level, int strategy = Z_DEFAULT_STRATEGY) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy);
  Bytes out(deflateBound(&z, in.size()) + 64);
  z.next_in = const_cast<Bytes::value_type*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// zlib's raw inflate; nullopt when zlib refuses the data or it does not end.
inline std::optional<Bytes> zlib_inflate(const Bytes& in, size_t expected_size) {
  z_stream z{};
  inflateInit2(&z, -15);
  Bytes out(expected_size + 1);
  z.next_in = const_cast<Bytes::value_type*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace deflate_test
