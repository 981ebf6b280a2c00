#pragma once
// Test support: saved records written field by field from their tables, little-endian.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct Bytes {
  std::vector<uint8_t> d;
  Bytes& u8(uint8_t v) {
    d.push_back(v);
    return *this;
  }
  Bytes& u32(uint32_t v) {
    for (int k = 0; k < 4; ++k) d.push_back(uint8_t(v >> (8 * k)));
    return *this;
  }
  Bytes& i32(int32_t v) { return u32(uint32_t(v)); }
  Bytes& f32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u32(u);
  }
  // A string with its length (counting its end) first.
  Bytes& str(const std::string& s) {
    u32(uint32_t(s.size() + 1));
    d.insert(d.end(), s.begin(), s.end());
    return u8(0);
  }
  // A string behind a presence word, absent when empty.
  Bytes& texto(const std::string& s) { return s.empty() ? u32(0) : u32(1).str(s); }
  // A text in a field of n bytes, zero-filled.
  Bytes& nombre(const std::string& s, size_t n) {
    std::string t = s;
    t.resize(n, '\0');
    d.insert(d.end(), t.begin(), t.end());
    return *this;
  }
  Bytes& nombre16(const std::string& s) { return nombre(s, 16); }
  Bytes& add(const std::vector<uint8_t>& o) {
    d.insert(d.end(), o.begin(), o.end());
    return *this;
  }
};
