/*
 * Reads, writes and seeks share one cursor, pos, over the public vector data, so a test can
 * preload bytes, inspect what was written or move the cursor itself. A read near the end comes
 * back short, while a write is taken whole or not at all.
 */
#pragma once
// A CStream over a byte vector, for the tests and fuzz targets of the saved-game code. It can
// refuse writes beyond a limit, like a full disk.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Base/Stream.h"

namespace test_support {

class MemoryStream : public CStream {
 public:
  MemoryStream() { m_bAbierto = true; }
  explicit MemoryStream(std::vector<uint8_t> bytes) : data(std::move(bytes)) { m_bAbierto = true; }

  std::vector<uint8_t> data;
  size_t pos = 0;
  size_t write_limit = std::numeric_limits<size_t>::max();

  int32_t Lee(void* p, int32_t n) override {
    if (n <= 0 || pos >= data.size()) return 0;
    const size_t k = std::min(static_cast<size_t>(n), data.size() - pos);
    std::memcpy(p, data.data() + pos, k);
    pos += k;
    return static_cast<int32_t>(k);
  }
  int32_t Escribe(const void* p, int32_t n) override {
    if (n <= 0) return 0;
    // The limit bounds the end offset: with write_limit 9, 3 bytes at pos 8 would end at 11, so
    // nothing is stored and pos stays.
    if (pos + static_cast<size_t>(n) > write_limit) return 0;
    if (pos + n > data.size()) data.resize(pos + n);
    std::memcpy(data.data() + pos, p, static_cast<size_t>(n));
    pos += n;
    return n;
  }
  bool FinDeFichero() override { return pos >= data.size(); }
  int32_t Posiciona(int32_t off, int32_t origen) override {
    int64_t base = origen == POS_ACTUAL ? static_cast<int64_t>(pos) : origen == POS_FINAL ? static_cast<int64_t>(data.size()) : 0;
    // Clamping to the data keeps a seek from leaving a gap.
    pos = static_cast<size_t>(std::clamp<int64_t>(base + off, 0, static_cast<int64_t>(data.size())));
    return 0;
  }
  int32_t DamePosicion() override { return static_cast<int32_t>(pos); }
  int32_t DameTamano() override { return static_cast<int32_t>(data.size()); }
};

}  // namespace test_support
