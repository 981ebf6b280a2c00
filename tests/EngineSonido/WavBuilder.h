#pragma once
// Builds RIFF WAV bytes chunk by chunk for the tests (written from the file layout, apart from
// the reader), damaged ones included.
#include <cstdint>
#include <string>
#include <vector>

namespace sonido_test {

struct WavBuilder {
  std::string bytes = std::string("RIFF\0\0\0\0WAVE", 12);

  void u16(uint16_t v) { bytes += {static_cast<char>(v), static_cast<char>(v >> 8)}; }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
  }
  // `size` is the declared chunk size; with `fill` the bytes past 16 follow as zeros.
  WavBuilder& fmt(uint32_t rate, uint16_t bits, uint16_t channels, uint32_t size = 16, bool fill = true,
                  uint16_t tag = 1) {
    bytes += "fmt ";
    u32(size);
    u16(tag);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    if (fill) bytes.append(size > 16 ? size - 16 : 0, '\0');
    return *this;
  }
  WavBuilder& chunk(const char* id, const std::string& payload, bool pad = true) {
    bytes += std::string(id, 4);
    u32(static_cast<uint32_t>(payload.size()));
    bytes += payload;
    if (pad && payload.size() % 2) bytes += '\0';
    return *this;
  }
  // Header claiming `declared` bytes followed by `actual` bytes of a ramp.
  WavBuilder& data(uint32_t actual, uint32_t declared) {
    bytes += "data";
    u32(declared);
    for (uint32_t i = 0; i < actual; ++i) bytes += static_cast<char>(i * 13 + 1);
    if (actual % 2) bytes += '\0';
    return *this;
  }
  WavBuilder& data(uint32_t n) { return data(n, n); }
  WavBuilder& smpl(uint32_t loops, uint32_t start, uint32_t end) {
    std::string p;
    auto put = [&p](uint32_t v) {
      for (int i = 0; i < 4; ++i) p += static_cast<char>(v >> (8 * i));
    };
    for (int i = 0; i < 7; ++i) put(0);
    put(loops);
    put(0);
    for (uint32_t l = 0; l < loops; ++l) {
      put(0), put(0), put(start), put(end), put(0), put(0);
    }
    return chunk("smpl", p);
  }
};

}  // namespace sonido_test
