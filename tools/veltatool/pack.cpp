// veltatool pack: create a pack from a directory, list it, extract one entry. Listing and
// extraction read through the game's pack loader, so a pack it refuses is refused here too.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Base/Pack.h"
#include "veltatool/Command.h"
#include "veltatool/pack_local.h"

namespace veltatool {
namespace {

void list_dir(const CDirPack& dir, const std::string& prefix) {
  for (const auto& f : dir.m_Ficheros)
    std::printf("%s\\%s %d %d\n", prefix.c_str(), f.m_szNombre.c_str(), f.m_iTamano, f.m_iOffset);
  for (const auto& sub : dir.m_Subdirectorios) list_dir(*sub, prefix + "\\" + sub->m_szNombre);
}

// Abre gives 0 on success; any other value ends the subcommand with exit code 1, while wrong
// arguments give 2.
bool open_pack(CPack& pack, const char* path) {
  if (pack.Abre(path) == 0) return true;
  std::fprintf(stderr, "veltatool pack: refused %s (reason above)\n", path);
  return false;
}

int pack_list(std::span<char*> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: veltatool pack list FILE.PCK\n");
    return 2;
  }
  CPack pack;
  if (!open_pack(pack, args[0])) return 1;
  list_dir(pack.Raiz(), pack.Raiz().m_szNombre);
  return 0;
}

int pack_extract(std::span<char*> args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: veltatool pack extract FILE.PCK NAME OUT\n");
    return 2;
  }
  CPack pack;
  if (!open_pack(pack, args[0])) return 1;
  std::string name = args[1];
  // Only a-z and the slash are changed, so the name follows the upper case and backslashes of a
  // listing: data/a.bmp is looked up as DATA\A.BMP. Other bytes, accented letters included, pass
  // unchanged.
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '/') c = '\\';
  }
  const CEntradaPack* e = pack.Busca(name);
  if (!e) {
    std::fprintf(stderr, "veltatool pack: %s not in %s\n", name.c_str(), args[0]);
    return 1;
  }
  std::vector<char> bytes(static_cast<size_t>(e->m_iTamano));
  // The whole entry is in memory before the output is opened, so a short read leaves an existing
  // OUT file untouched.
  if (pack.LeeEn(e->m_iOffset, bytes.data(), e->m_iTamano) != e->m_iTamano) {
    std::fprintf(stderr, "veltatool pack: short read of %s\n", name.c_str());
    return 1;
  }
  FILE* out = std::fopen(args[2], "wb");
  bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose stands before the && so that it runs even after a failed write. Its result counts too,
  // because buffered bytes may reach the disk only here and a full disk can show up this late.
  if (out) ok = std::fclose(out) == 0 && ok;
  if (!ok) std::fprintf(stderr, "veltatool pack: cannot write %s\n", args[2]);
  return ok ? 0 : 1;
}

int pack_command(std::span<char*> args) {
  struct Sub {
    const char* name;
    CommandFn fn;
  };
  static const Sub subs[] = {{"create", pack_create}, {"list", pack_list}, {"extract", pack_extract}};
  // subspan(1) drops the subcommand's name, so each handler counts only its own arguments: "list
  // A.PCK" reaches pack_list with size 1. An empty or unknown subcommand falls through to the
  // usage text.
  if (!args.empty())
    for (const Sub& s : subs)
      if (!std::strcmp(args[0], s.name)) return s.fn(args.subspan(1));
  std::fprintf(stderr, "usage: veltatool pack create OUT.PCK DIR | list FILE.PCK | extract FILE.PCK NAME OUT\n");
  return 2;
}

const Registro registro("pack", "pack create OUT.PCK DIR | list FILE.PCK | extract FILE.PCK NAME OUT", pack_command);

}  // namespace
}  // namespace veltatool
