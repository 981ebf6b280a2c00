// Fuzz target: the pack loader on arbitrary bytes, then a lookup and a full read of every entry it
// accepted.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Pack.h"
#include "Platform/DebugOutput.h"

namespace {

// Each entry is read by offset and size, then looked up by a path joined with backslashes: root
// "R", subdirectory "A" and file "B" give "R\A\B". Results are ignored, so only a crash or a
// sanitizer report counts as a failure. A directory at depth 80 still has its files read but is
// not descended into.
void read_tree(CPack& pack, const CDirPack& dir, const std::string& prefix, int depth) {
  std::vector<char> buffer;
  for (const auto& f : dir.m_Ficheros) {
    // The extra byte gives an entry of size 0 a real buffer too.
    buffer.resize(static_cast<size_t>(f.m_iTamano) + 1);
    pack.LeeEn(f.m_iOffset, buffer.data(), f.m_iTamano);
    pack.Busca(prefix + "\\" + f.m_szNombre);
  }
  if (depth < 80)
    for (const auto& sub : dir.m_Subdirectorios) read_tree(pack, *sub, prefix + "\\" + sub->m_szNombre, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static's address is usable inside its own initialiser because the string itself is not
  // read.
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("velta_fuzz_pack_" + std::to_string(reinterpret_cast<uintptr_t>(&path)))).string();
  static bool quiet = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)quiet;
  if (size > (1u << 20)) return 0;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  // Closing flushes the buffered bytes, which must happen before Abre opens the file by path.
  std::fclose(f);
  CPack pack;
  if (pack.Abre(path.c_str()) == 0) read_tree(pack, pack.Raiz(), pack.Raiz().m_szNombre, 0);
  return 0;
}
