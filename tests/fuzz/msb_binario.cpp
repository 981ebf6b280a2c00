// Fuzzes the binary MSB loader and walks what it accepts through the node queries.
#include <cstdint>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/MsbBin.h"
#include "Platform/DebugOutput.h"

namespace {
// The budget is passed by reference, so the whole recursion shares one count of visits and a wide
// or deep document costs at most 10000 of them. The depth limit of 300 bounds the stack
// separately.
void Walk(const CMsb* node, int depth, int& budget) {
  if (!node || depth > 300 || --budget < 0) return;
  char buf[64];
  node->GetString(buf, sizeof buf);
  (void)node->GetInt();
  (void)node->GetBool();
  (void)node->GetTagged("A");
  for (int32_t i = 0, n = node->GetNumIndexed(); i < n && budget > 0; ++i) Walk(node->GetIndexed(i), depth + 1, budget);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)quiet;
  // The input holds only what follows these four bytes, so a seed taken from a complete image must
  // leave them out.
  std::string image = "BSMB";
  image.append(reinterpret_cast<const char*>(data), size);
  CFicheroMsbBin doc;
  doc.Carga(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  if (!doc.EsValido()) return 0;
  int budget = 10000;
  Walk(doc.GetRaiz(), 0, budget);
  // Print takes no budget, so the node count limits its cost.
  if (doc.GetNumNodos() < 2000) doc.GetRaiz()->Print(0, false);
  return 0;
}
