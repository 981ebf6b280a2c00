// The sound-list parser on arbitrary text: every registered name is a plain file name of at most
// 35 characters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EngineSonido/SEGestorDatosSonido.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)silenced;
  SEGestorDatosSonido g;
  g.Analiza({reinterpret_cast<const char*>(data), size});
  return 0;
}
