// Fuzzes macro loading and expansion: the input is a macro file "F", a NUL, and a text using it.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Macros.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)quiet;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\0');
  const std::string macro = input.substr(0, cut);
  const std::string text = cut == std::string::npos ? "MACRO F ENDMACRO" : input.substr(cut + 1);
  auto pMacro = std::make_unique<CMacroMsb>();
  if (pMacro->CargaTexto("F", macro.c_str(), "F.MAC") != 0) return 0;
  CCacheMacros cache;
  cache.Abre();
  cache.Anade(std::move(pMacro));
  CFicheroMsbTexto doc;
  doc.Carga(text.c_str(), cache);
  return 0;
}
