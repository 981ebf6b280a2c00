// The DEFLATE codec and CRC-32 against zlib (level 6, raw streams) on the same data.
// Targets: compressed size within 1% of zlib's, compression at least 0.8x zlib's speed,
// decompression and CRC-32 at least as fast as zlib's.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "Base/Stream.h"
#include "Platform/DebugOutput.h"
#include "Utils/Compresor.h"
#include "Utils/Crc32.h"
#include "Utils/Deflate.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The codec logs each file's CRC; the timing loops would drown the report in them.
const bool g_silencio = [] {
  // Runs while the namespace's constants are initialised, before any benchmark starts; the bool
  // only gives the lambda's result somewhere to go.
  platform::set_debug_output_sink([](std::string_view) {});
  return true;
}();

uint32_t next_random(uint32_t& s) {
  // The state advances in place and wraps modulo 2^32, so a fixed seed gives the same bytes on
  // every run. The low 8 bits are dropped, leaving 24: from 42 the state becomes 1083814273 and
  // the result is 4233649.
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}

// A saved game's mix: little-endian records, tokens and some text.
const Bytes& saved_game_mix() {
  // Built once, on the first call. The benchmarks make that call before their timing loops, so
  // generation is not measured, and the returned reference stays valid afterwards.
  static const Bytes data = [] {
    static const char* words[] = {"SOLDADO_ALEMAN", "CABO_RUIZ", "SECTOR", "ruta_patrulla", "foco",
                                  "cable_alarma",   "Fachada",   "pos",    "ENTE_PUERTA",   "camion"};
    Bytes b;
    uint32_t seed = 42, id = 0;
    // Whole records are appended until the size reaches 1 MiB, so the buffer can end some bytes
    // past it. The first record has r = 4233649: word 9, "camion", and no text, since r % 5 is 4.
    // That makes 24 bytes of fields, 4 of length and 7 of name, 35 in all.
    while (b.size() < (1u << 20)) {
      const uint32_t r = next_random(seed);
      const uint32_t fields[6] = {id++, r % 64, 0xFFFFFFFFu, r % 3, 0x3F800000u + (r % 4096), (r >> 4) % 500};
      const auto* p = reinterpret_cast<const uint8_t*>(fields);
      b.insert(b.end(), p, p + sizeof fields);
      // The modulus must match the number of entries in words; a larger one would index past the
      // array.
      const char* w = words[r % 10];
      const uint32_t len = static_cast<uint32_t>(std::char_traits<char>::length(w)) + 1;
      b.insert(b.end(), reinterpret_cast<const uint8_t*>(&len), reinterpret_cast<const uint8_t*>(&len) + 4);
      // len counts the terminating zero, so the zero is copied with the name.
      b.insert(b.end(), w, w + len);
      if (r % 5 == 0) {
        const std::string t = "x=" + std::to_string(r % 10000) + " y=" + std::to_string((r >> 10) % 10000);
        b.insert(b.end(), t.begin(), t.end());
      }
    }
    return b;
  }();
  return data;
}

// Incompressible bytes: dynamic blocks must not cost much more than zlib's stored ones.
const Bytes& incompressible() {
  static const Bytes data = [] {
    Bytes b(1u << 20);
    uint32_t seed = 9;
    // The cast keeps the low byte of the 24-bit result, one generator step for each byte.
    for (auto& c : b) c = static_cast<uint8_t>(next_random(seed));
    return b;
  }();
  return data;
}

// English-like prose from a small vocabulary: long matches at short distances.
const Bytes& prose() {
  static const Bytes data = [] {
    static const char* words[] = {"the ", "squad ", "moves ", "north ", "under ", "cover ", "of ",
                                  "night", ", ", ". ", "and ", "waits ", "for ", "orders ", "\n"};
    Bytes b;
    uint32_t seed = 5;
    while (b.size() < (1u << 20)) {
      // 15 is the length of words and has to change with it.
      const char* w = words[next_random(seed) % 15];
      // Unlike the saved-game tokens, these are copied without their terminating zero, so the
      // result is plain running text.
      b.insert(b.end(), w, w + std::char_traits<char>::length(w));
    }
    return b;
  }();
  return data;
}

// Maps a benchmark's argument to its data; 0 and any value not listed give the saved-game mix.
const Bytes& sample(int which = 0) {
  switch (which) {
    case 1: return prose();
    case 2: return incompressible();
    default: return saved_game_mix();
  }
}

Bytes ours_deflate(const Bytes& in) {
  Bytes out;
  // Room for output as large as the input, so out does not reallocate during the timing unless the
  // data expands.
  out.reserve(in.size());
  velta::DeflateEncoder enc([&](const uint8_t* d, size_t n) {
    out.insert(out.end(), d, d + n);
    return true;
  });
  // The whole input goes in with one call, and finish() comes before out is returned because the
  // sink fills out by reference.
  enc.write(in.data(), in.size());
  enc.finish();
  return out;
}

Bytes zlib_deflate(const Bytes& in, int level = 6) {
  z_stream z{};
  // Negative window bits ask zlib for a raw stream with a 32 KB window and no header or checksum,
  // the same form zlib_inflate expects.
  deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size for these settings, so the single Z_FINISH call below
  // has room to complete. It must follow deflateInit2, whose settings it reads.
  Bytes out(deflateBound(&z, in.size()));
  z.next_in = const_cast<uint8_t*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // Cuts the worst-case buffer down to the bytes produced; total_out is read before the stream is
  // released.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

void BM_Compress_Ours(benchmark::State& st) {
  const Bytes& in = sample(static_cast<int>(st.range(0)));
  size_t size = 0;
  for (auto _ : st) size = ours_deflate(in).size();
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * in.size()));
  // Worked out after the loop, so zlib's run is not timed. A value of 1.01 means our output is 1%
  // larger.
  st.counters["size_vs_zlib"] = static_cast<double>(size) / static_cast<double>(zlib_deflate(in).size());
}
// Argument: 0 saved-game mix, 1 prose, 2 incompressible.
BENCHMARK(BM_Compress_Ours)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Compress_Zlib6(benchmark::State& st) {
  const Bytes& in = sample(static_cast<int>(st.range(0)));
  for (auto _ : st) benchmark::DoNotOptimize(zlib_deflate(in));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * in.size()));
}
BENCHMARK(BM_Compress_Zlib6)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Argument 3: the saved-game mix in zlib's stored blocks (level 0).
Bytes packed_for(int which) {
  return which == 3 ? zlib_deflate(sample(0), 0) : zlib_deflate(sample(which));
}

void BM_Decompress_Ours(benchmark::State& st) {
  const int which = static_cast<int>(st.range(0));
  // Argument 3 changes only how the data is packed; the expected output is still the saved-game
  // mix, which sets the size of out.
  const Bytes& in = sample(which == 3 ? 0 : which);
  const Bytes packed = packed_for(which);
  Bytes out(in.size());
  for (auto _ : st) {
    // Each iteration uses a new decoder and starts again at the first packed byte. pos is declared
    // before dec because the callback holds it by reference.
    size_t pos = 0;
    velta::InflateDecoder dec([&](uint8_t* d, size_t n) {
      // Hands over at most what remains, then 0 once packed is used up.
      const size_t k = std::min(n, packed.size() - pos);
      std::memcpy(d, packed.data() + pos, k);
      pos += k;
      return k;
    });
    benchmark::DoNotOptimize(dec.read(out.data(), out.size()));
  }
  // Counts decompressed bytes, not packed ones, so the rates compare directly with zlib's whatever
  // the compression ratio.
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * in.size()));
}
// Argument: 0 saved-game mix, 1 prose, 2 incompressible (zlib falls back to stored blocks),
// 3 saved-game mix stored (level 0).
BENCHMARK(BM_Decompress_Ours)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// zlib's raw inflate of `packed` into `out` (sized to the whole output); inflate's result.
int zlib_inflate(const Bytes& packed, Bytes& out) {
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = const_cast<uint8_t*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // With all the input present and out large enough, one Z_FINISH call does the whole job and
  // returns Z_STREAM_END.
  const int r = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  return r;
}

void BM_Decompress_Zlib(benchmark::State& st) {
  const int which = static_cast<int>(st.range(0));
  const Bytes& in = sample(which == 3 ? 0 : which);
  const Bytes packed = packed_for(which);
  Bytes out(in.size());
  for (auto _ : st) {
    benchmark::DoNotOptimize(zlib_inflate(packed, out));
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * in.size()));
}
BENCHMARK(BM_Decompress_Zlib)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_Crc32_Ours(benchmark::State& st) {
  const Bytes& in = sample();
  for (auto _ : st) benchmark::DoNotOptimize(velta::crc32(in.data(), in.size()));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * in.size()));
}
BENCHMARK(BM_Crc32_Ours);

void BM_Crc32_Zlib(benchmark::State& st) {
  const Bytes& in = sample();
  // The leading :: picks zlib's function rather than velta::crc32; 0 is the starting value of a
  // new checksum.
  for (auto _ : st) benchmark::DoNotOptimize(::crc32(0, in.data(), static_cast<uInt>(in.size())));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * in.size()));
}
BENCHMARK(BM_Crc32_Zlib);

// The compressed saved-game file in memory, as CCompresor and CDescompresor see a file.
class MemoryFile : public CStream {
 public:
  Bytes data;
  size_t pos = 0;
  // There is no opening step, so the inherited flag is set here.
  MemoryFile() { m_bAbierto = true; }
  int32_t Lee(void* p, int32_t n) override {
    // Reads short at the end of the data and returns 0 there. The subtraction is unsigned, so pos
    // must not exceed data.size().
    const size_t k = std::min(static_cast<size_t>(n), data.size() - pos);
    std::memcpy(p, data.data() + pos, k);
    pos += k;
    return static_cast<int32_t>(k);
  }
  int32_t Escribe(const void* p, int32_t n) override {
    // Overwrites in place and grows only past the end: with 10 bytes held and pos at 8, writing 4
    // resizes to 12.
    if (pos + n > data.size()) data.resize(pos + n);
    std::memcpy(data.data() + pos, p, static_cast<size_t>(n));
    pos += n;
    return n;
  }
  bool FinDeFichero() override { return pos == data.size(); }
  int32_t Posiciona(int32_t off, int32_t origen) override {
    // POS_ACTUAL moves relative to pos; any other origin is taken as an offset from the start.
    pos = static_cast<size_t>(origen == POS_ACTUAL ? static_cast<int32_t>(pos) + off : off);
    return 0;
  }
  int32_t DamePosicion() override { return static_cast<int32_t>(pos); }
  int32_t DameTamano() override { return static_cast<int32_t>(data.size()); }
};

// The whole file path: fields written in small pieces, CRC included, against zlib + crc32.
void BM_SavedGameWrite_Ours(benchmark::State& st) {
  const Bytes& in = sample();
  for (auto _ : st) {
    MemoryFile f;
    f.data.reserve(in.size() / 2);
    CCompresor c;
    c.Abre(&f);
    // Pieces of 64 bytes, the last one shorter when the size is not a multiple of 64: for
    // 1,048,600 bytes it is 24.
    for (size_t i = 0; i < in.size(); i += 64) c.Escribe(in.data() + i, static_cast<int32_t>(std::min<size_t>(64, in.size() - i)));
    // Closing is part of the timed work and comes before f.data is looked at.
    c.Cierra();
    benchmark::DoNotOptimize(f.data.data());
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * in.size()));
}
BENCHMARK(BM_SavedGameWrite_Ours)->Unit(benchmark::kMillisecond);

void BM_SavedGameWrite_Zlib6(benchmark::State& st) {
  const Bytes& in = sample();
  for (auto _ : st) {
    // zlib's side makes two passes over the whole buffer, checksum then compression, with no
    // splitting into small pieces.
    benchmark::DoNotOptimize(::crc32(0, in.data(), static_cast<uInt>(in.size())));
    benchmark::DoNotOptimize(zlib_deflate(in));
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * in.size()));
}
BENCHMARK(BM_SavedGameWrite_Zlib6)->Unit(benchmark::kMillisecond);

void BM_SavedGameRead_Ours(benchmark::State& st) {
  const Bytes& in = sample();
  MemoryFile f;
  {
    // Untimed preparation: the file is written once, and the scope ends the compressor before any
    // reader opens f.
    CCompresor c;
    c.Abre(&f);
    c.Escribe(in.data(), static_cast<int32_t>(in.size()));
    c.Cierra();
  }
  Bytes out(in.size());
  for (auto _ : st) {
    // All iterations share f, so each one has to rewind it before opening a new reader.
    f.pos = 0;
    CDescompresor d;
    d.Abre(&f);
    for (size_t i = 0; i < in.size(); i += 64) d.Lee(out.data() + i, static_cast<int32_t>(std::min<size_t>(64, in.size() - i)));
    benchmark::DoNotOptimize(d.Termina());
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * in.size()));
}
BENCHMARK(BM_SavedGameRead_Ours)->Unit(benchmark::kMillisecond);

void BM_SavedGameRead_Zlib(benchmark::State& st) {
  const Bytes& in = sample();
  const Bytes packed = zlib_deflate(in);
  Bytes out(in.size());
  for (auto _ : st) {
    benchmark::DoNotOptimize(zlib_inflate(packed, out));
    // The checksum covers the decompressed bytes, so it must follow the inflate.
    benchmark::DoNotOptimize(::crc32(0, out.data(), static_cast<uInt>(out.size())));
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * in.size()));
}
BENCHMARK(BM_SavedGameRead_Zlib)->Unit(benchmark::kMillisecond);

}  // namespace
