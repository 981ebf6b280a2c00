/*
 * Converts text between UTF-8 and Windows-1252 by way of code points. The two encodings' shared
 * ranges map directly, and bytes 0x80 to 0x9F go through one table, read by index one way and
 * searched the other.
 */
#include "Platform/Cp1252.h"

#include <array>

namespace platform {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int cp1252_from_code_point(uint32_t cp) {
  // Code points 0x80 to 0x9F are control characters, not these bytes' characters, so they go on to
  // the search and yield -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (size_t i = 0; i < kCp1252High.size(); ++i)
    if (kCp1252High[i] != 0 && kCp1252High[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

uint32_t code_point_from_cp1252(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  uint32_t cp = kCp1252High[byte - 0x80];
  return cp ? cp : 0xFFFD;
}

// Three bytes suffice, as the largest value passed in is 0xFFFD. The euro sign, 0x20AC, becomes E2
// 82 AC.
void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// The output gets no terminating zero; callers use the returned count.
int utf8_to_cp1252(const char* utf8, unsigned char* out, int capacity) {
  int n = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p && n < capacity) {
    uint32_t cp;
    int extra;
    if (*p < 0x80) { cp = *p; extra = 0; }
    else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
    else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
    else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
    else { ++p; continue; }  // stray continuation byte
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      // The offending byte is not consumed, so it is read again as a new start. The terminating
      // zero fails this test too, which keeps a cut-off sequence from running past the end.
      if ((*p & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (*p & 0x3F);
    }
    if (!ok) continue;
    int byte = cp1252_from_code_point(cp);
    if (byte >= 0) out[n++] = static_cast<unsigned char>(byte);
  }
  return n;
}

std::string cp1252_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) append_utf8(out, code_point_from_cp1252(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace platform
