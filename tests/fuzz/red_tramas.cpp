// The frames the machines of a session exchange: whatever decodes encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Platform/RedTramas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform::net::frames;
  Frame f;
  std::string why;
  if (!decode(std::span<const uint8_t>(data, size), f, &why)) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  const std::vector<uint8_t> again = encode(f);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
  return 0;
}
