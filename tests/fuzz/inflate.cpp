// The short saved game's reader on arbitrary bytes: a compressed file (CRC, raw DEFLATE) read
// in pieces whose sizes the input's first byte chooses, then the end check. It must never
// crash, hang or read out of bounds, and whatever it accepts must match its own CRC.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Utils/Compresor.h"
#include "Utils/Crc32.h"
#include "Utils/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const int32_t kReads[] = {1, 7, 32, 255, 520, 4096, 65536};
  const int32_t piece = kReads[data[0] % 7];
  test_support::MemoryStream file(std::vector<uint8_t>(data + 1, data + size));
  CDescompresor d;
  if (d.Abre(&file) != 0) return 0;
  std::vector<uint8_t> out, buf(static_cast<size_t>(piece));
  for (int32_t n; (n = d.Lee(buf.data(), piece)) > 0 && out.size() < (64u << 20);) {
    out.insert(out.end(), buf.begin(), buf.begin() + n);
    if (n < piece) break;
  }
  if (d.Termina() == 0 && out.size() < (64u << 20)) {
    const uint32_t stored = uint32_t{data[1]} | (uint32_t{data[2]} << 8) | (uint32_t{data[3]} << 16) |
                            (uint32_t{data[4]} << 24);
    if (velta::crc32(out.data(), out.size()) != stored) __builtin_trap();
  }
  return 0;
}
