// Short saved games from arbitrary bytes: decoded behind their CRC (damaged data and a CRC that
// does not match give nothing), then the records walked as a load applies them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "Base/Memoria.h"
#include "Juego/Mision/GrabaCargaSencilla.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool bIniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    return true;
  }();
  (void)bIniciado;
  // The bytes both as a compressed file and as plain data.
  const std::vector<uint8_t> plano = GrabaCargaSencilla::Descomprime(std::span<const uint8_t>(data, size));
  if (plano.size() > GrabaCargaSencilla::TAM_MAXIMO) __builtin_trap();
  for (std::span<const uint8_t> d : {std::span<const uint8_t>(plano), std::span<const uint8_t>(data, size)}) {
    if (d.size() < 1 + 2 * GrabaCargaSencilla::TAM_NOMBRE) continue;
    GrabaCargaSencilla::RecorreEstados(
        d, 1 + 2 * GrabaCargaSencilla::TAM_NOMBRE, nullptr, [](void*, std::span<const uint8_t>) {},
        [](void*, const char* szToken, const int32_t*) {
          if (std::strlen(szToken) >= GrabaCargaSencilla::TAM_TOKEN) __builtin_trap();
        });
  }
  return 0;
}
