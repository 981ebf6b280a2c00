#pragma once
// One 48-byte pack listing entry, for the benchmarks that build packs by hand.
#include <cstdint>
#include <string>

inline void put_entry(std::string& out, const std::string& name, uint32_t type, uint32_t size, uint32_t offset) {
  std::string field = name;
  field.resize(36, '\0');
  out += field;
  for (uint32_t v : {type, size, offset})
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
}
