/*
 * Reads advance a cursor through the vector while writes append at its end, so the two do not
 * disturb each other.
 */
#pragma once
// A save/load stream over a byte vector for the saved-record fuzz targets.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Utils/StreamGrabacarga.h"

class StreamBytes final : public CStreamGrabacarga {
 public:
  int32_t Lee(void* p, int32_t n) override {
    // The sign is tested before the cast to size_t. A refused read copies nothing and leaves the
    // cursor in place.
    if (n < 0 || cursor + size_t(n) > datos.size()) {
      MarcaError();
      return 1;
    }
    std::memcpy(p, datos.data() + cursor, size_t(n));
    cursor += size_t(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    const auto* b = static_cast<const uint8_t*>(p);
    datos.insert(datos.end(), b, b + n);
    return 0;
  }
  size_t DameRestantes() const override { return datos.size() - cursor; }
  std::vector<uint8_t> datos;
  size_t cursor = 0;
};
