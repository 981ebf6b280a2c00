#pragma once
// Helpers the node classes' sources share.
#include <cmath>
#include <cstdint>

namespace editor_nodos {

// A float truncated toward zero into the 32-bit range (NaN gives 0).
inline int32_t TruncaEntero(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483647.0f) return INT32_MAX;
  if (f <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(f);
}

}  // namespace editor_nodos
