/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 both ways, including the five byte
 * values that the code page leaves undefined.
 */
#include "Platform/Cp1252.h"

#include <gtest/gtest.h>

namespace VELTA_UNICO {

TEST(Cp1252, LogBytesBecomeUtf8) {
  EXPECT_EQ(platform::cp1252_to_utf8("tama\xF1o \x80 \x81 ok"), "tamaño € \xEF\xBF\xBD ok");
}

TEST(Cp1252, RoundTripOfEveryDefinedByte) {
  // Zero is left out because the way back reads a C string, which a zero byte would end at once.
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = platform::cp1252_to_utf8(one);
    unsigned char back[4] = {};
    const int n = platform::utf8_to_cp1252(utf8.c_str(), back, 4);
    const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    if (undefined) {
      EXPECT_EQ(n, 0) << b;
    } else {
      ASSERT_EQ(n, 1) << b;
      EXPECT_EQ(back[0], b);
    }
  }
}

}  // namespace VELTA_UNICO
