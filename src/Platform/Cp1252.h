#pragma once
// The game's texts are Windows-1252 bytes; the host speaks UTF-8. These convert at the edge.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 text to Windows-1252 bytes; characters without a Windows-1252 byte are dropped.
// Writes at most `capacity` bytes to `out` and returns how many.
int utf8_to_cp1252(const char* utf8, unsigned char* out, int capacity);

// Windows-1252 bytes to UTF-8; the five bytes the code page leaves undefined become U+FFFD.
std::string cp1252_to_utf8(std::string_view bytes);

}  // namespace platform
