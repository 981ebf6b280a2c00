// veltatool deflate / inflate: the compressed-file form of the short saved game (CRC-32 of the
// data, then raw DEFLATE), through the game's own compressor and decompressor. inflate refuses
// (exit 1) corrupt or truncated data and a CRC that does not match.
#include <cstdio>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Stream.h"
#include "Utils/Compresor.h"
#include "veltatool/Command.h"

namespace veltatool {
namespace {

// Closes the stream on every path out.
struct StreamGuard {
  CStream* s;
  ~StreamGuard() { CGestorFicheros::Close(s); }
};

int deflate_cmd(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: veltatool deflate IN OUT\n");
    return 2;
  }
  StreamGuard in{CGestorFicheros::OpenDisk(args[0], CStream::MODO_LECTURA, true)};
  if (!in.s) return 1;
  StreamGuard out{CGestorFicheros::OpenDisk(args[1], CStream::MODO_ESCRITURA, true)};
  if (!out.s) return 1;
  CCompresor c;
  if (c.Abre(out.s) != 0) return 1;
  std::vector<char> buf(65536);
  for (int32_t n; (n = in.s->Lee(buf.data(), static_cast<int32_t>(buf.size()))) > 0;) c.Escribe(buf.data(), n);
  if (c.Cierra() != 0) {
    std::fprintf(stderr, "veltatool deflate: could not write %s\n", args[1]);
    return 1;
  }
  return 0;
}

int inflate_cmd(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: veltatool inflate IN OUT\n");
    return 2;
  }
  StreamGuard in{CGestorFicheros::OpenDisk(args[0], CStream::MODO_LECTURA, true)};
  if (!in.s) return 1;
  CDescompresor d;
  if (d.Abre(in.s) != 0) return 1;
  // Everything is decoded and checked before OUT is created: bad data leaves no output file.
  std::vector<char> data, buf(65536);
  for (int32_t n; (n = d.Lee(buf.data(), static_cast<int32_t>(buf.size()))) > 0;) {
    data.insert(data.end(), buf.begin(), buf.begin() + n);
    if (n < static_cast<int32_t>(buf.size())) break;
  }
  // The short read at the end of the data is how the end is found here; only damage fails.
  if (d.Termina() != 0) {
    std::fprintf(stderr, "veltatool inflate: %s is not valid compressed data (reason above)\n", args[0]);
    return 1;
  }
  StreamGuard out{CGestorFicheros::OpenDisk(args[1], CStream::MODO_ESCRITURA, true)};
  if (!out.s) return 1;
  if (!data.empty() && out.s->Escribe(data.data(), static_cast<int32_t>(data.size())) != static_cast<int32_t>(data.size())) {
    std::fprintf(stderr, "veltatool inflate: could not write %s\n", args[1]);
    return 1;
  }
  return 0;
}

const Registro deflate_reg("deflate", "deflate IN OUT   compress a file as a short saved game", deflate_cmd);
const Registro inflate_reg("inflate", "inflate IN OUT   expand a short saved game (exit 1 on bad data)", inflate_cmd);

}  // namespace
}  // namespace veltatool
