// Received network orders, one after another, in the small world of the order tests (units
// ALIADO, OBJETIVO, OTRO, VEHICULO, VALLA; two maps of three sectors of four sides; facades 0 and
// 1; the cable CABLE_NORTE; OBJETIVO's dummy). An order that is read packs again to the very bytes
// it was read from, and those unpack to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "Base/BufferBytes.h"
#include "Juego/Manejables/MundoOrdenes.h"
#include "Juego/Manejables/OrdenesPorVerbo.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ordenes_prueba::MundoOrdenes* pMundo = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    auto* p = new ordenes_prueba::MundoOrdenes;
    g_ServiciosGrabacarga.pMundo = p;
    return p;
  }();
  (void)pMundo;
  CBufferBytes b;
  b.Set(static_cast<uint32_t>(size), data, CBufferBytes::MODO_PRESTADO);
  for (int32_t i = 0; i < 16 && b.GetPosicion() < size; ++i) {
    const uint32_t uInicio = b.GetPosicion();
    IBicho* pBicho = nullptr;
    TOrdenUsuario orden;
    if (!DesempaquetaOrden(b, pBicho, orden)) {
      if (pBicho) __builtin_trap();
      if (b.HayError()) break;
      continue;
    }
    if (!pBicho) __builtin_trap();
    std::vector<uint8_t> otra;
    EmpaquetaOrden(pBicho, orden, otra);
    if (otra.size() != b.GetPosicion() - uInicio || std::memcmp(otra.data(), data + uInicio, otra.size()) != 0)
      __builtin_trap();
    CBufferBytes c;
    c.Set(static_cast<uint32_t>(otra.size()), otra.data(), CBufferBytes::MODO_PRESTADO);
    IBicho* pOtro = nullptr;
    TOrdenUsuario segunda;
    if (!DesempaquetaOrden(c, pOtro, segunda) || pOtro != pBicho || !ordenes_prueba::MismosCampos(orden, segunda))
      __builtin_trap();
  }
  return 0;
}
