// The mission editor's reader and writer: a text that reads into the editor's tree is written, read
// again and written again to the same bytes; the mirror then runs over the tree read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "Platform/DebugOutput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool callado = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)callado;
  const std::string texto(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<EditorNode> raiz = ReadEditorTree(texto.c_str());
  if (!raiz) return 0;
  const std::string una = WriteEditorTree(*raiz);
  std::unique_ptr<EditorNode> otra = ReadEditorTree(una.c_str());
  if (!otra || WriteEditorTree(*otra) != una) std::abort();
  raiz->Mirror();
  (void)WriteEditorTree(*raiz);
  return 0;
}
