// Reads an untrusted message through CBufferBytes as network code does: a script of reads
// (fixed sizes, strings into small buffers, pointers) driven by the input's first bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Base/BufferBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t pasos = data[0] % 16;
  if (size < 1 + pasos) return 0;
  CBufferBytes buf;
  buf.Set(static_cast<uint32_t>(size - 1 - pasos), data + 1 + pasos, CBufferBytes::MODO_COPIA);
  uint8_t destino[64];
  for (size_t i = 0; i < pasos; ++i) {
    const uint8_t op = data[1 + i];
    const uint32_t n = op & 0x3F;
    switch (op >> 6) {
      case 0: buf.Lee(destino, n); break;
      case 1: buf.Lee(destino, 0, false, sizeof destino); break;
      case 2:
        if (const uint8_t* p = buf.LeePuntero(n & 1 ? 0 : n)) {
          volatile uint8_t sink = n ? p[(n & 1 ? 0 : n - 1)] : 0;
          (void)sink;
        }
        break;
      default: buf.Escribe(destino, n); break;
    }
  }
  return 0;
}
