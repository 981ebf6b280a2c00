// Fuzzes the MSB text grammar; a document that loads must write itself back to text that loads
// into the same text again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Base/Msb/BufferTexto.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Platform/DebugOutput.h"

namespace {
std::string Texto(const CFicheroMsbTexto& doc) {
  CBufferTexto b;
  b.Reset();
  doc.GetRaiz()->AppendText(b);
  return b.GetTexto();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CFicheroMsbTexto doc;
  doc.Carga(text.c_str());
  if (!doc.EsValido()) return 0;
  const std::string once = Texto(doc);
  CFicheroMsbTexto again;
  again.Carga(once.c_str());
  if (!again.EsValido() || Texto(again) != once) std::abort();
  return 0;
}
