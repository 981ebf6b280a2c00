// veltatool msb: dump an MSB file (text or binary) in canonical text form, or convert text to binary.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Msb/BufferTexto.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Macros.h"
#include "Base/Msb/MsbBin.h"
#include "Base/Msb/MsbTexto.h"
#include "Base/Msb/NivelDificultad.h"
#include "Base/Msb/Tokenizador.h"
#include "veltatool/Command.h"
#include "veltatool/msb_local.h"

namespace veltatool {
namespace {

// Loads an MSB file through the game's manager and prints its node tree as one canonical text,
// whether the source was text or binary. msb_dump reads the bytes, sets up the file system and the
// manager, and passes the root to msb_canonical_text; append_node then walks the tree, calling
// itself for children. Binary nodes are written out here kind by kind, while text nodes write
// themselves. A text that fails to load is parsed a second time just to find the place of the
// error.
void append_node(CBufferTexto& out, const CMsb* node);

// A record node's value is its index in the document. Each entry gives the offset of its tag's
// text and the index of its child node, which is written right after the tag.
void append_binary_record(CBufferTexto& out, const CMsbTagsBin& record) {
  const CFicheroMsbBin& doc = *record.GetDocumento();
  out.Anade("[ ");
  for (uint32_t i = 0, n = doc.GetNumTags(record.GetValor()); i < n; ++i) {
    const TEntradaMsbBin* e = doc.GetEntrada(record.GetValor(), i);
    out.Anade('.');
    out.Anade(doc.GetTextoTag(e->uOffsetTag));
    out.Anade(' ');
    append_node(out, doc.GetNodo(e->uNodo));
  }
  out.Anade("] ");
}

void append_node(CBufferTexto& out, const CMsb* node) {
  // A missing node is written as an empty value, so a tag or a list position keeps its place.
  if (!node) return msb_detail::AppendValor(out, "");
  if (auto* r = dynamic_cast<const CMsbTagsBin*>(node)) return append_binary_record(out, *r);
  if (dynamic_cast<const CMsbListaBin*>(node)) {
    out.Anade("( ");
    for (int32_t i = 0; i < node->GetNumIndexed(); ++i) append_node(out, node->GetIndexed(i));
    return out.Anade(") ");
  }
  // Only the element for the current difficulty is written, so the same file can give different
  // text at another level.
  if (auto* d = dynamic_cast<const CMsbDificultadBin*>(node))
    return append_node(out, d->GetDocumento()->GetElementoLista(d->GetValor(), GetNivelDificultad()));
  if (dynamic_cast<const CMsbNumeroBin*>(node)) {
    char text[64];
    // Nine significant digits are enough to tell any two floats apart: 5 prints as 5, and 0.1 as
    // 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", double(node->GetFloat()));
    return msb_detail::AppendValor(out, text);
  }
  // Tested after the more specific binary kinds above, so that only plain values are written as
  // strings here.
  if (dynamic_cast<const CMsbBin*>(node)) return msb_detail::AppendValor(out, node->GetStringPtr());
  node->AppendText(out);  // the text form writes itself
}

}  // namespace

MsbFileSystem::MsbFileSystem() {
  // The backslash is added because current_path gives the folder without one.
  files_.Init((std::filesystem::current_path().string() + "\\").c_str());
  g_pGestorFicheros = &files_;
}

// Sets the global to null and does not restore an earlier value, so keep only one of these alive
// at a time.
MsbFileSystem::~MsbFileSystem() { g_pGestorFicheros = nullptr; }

std::string msb_canonical_text(const CMsb* node) {
  CBufferTexto out;
  out.Reset();
  append_node(out, node);
  return out.GetTexto();
}

namespace {

bool read_file(const char* path, std::string& bytes) {
  // Binary mode keeps line ends and binary documents byte for byte. An empty file still counts as
  // read.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// Parses the text again to tell where it failed (the manager only logs it).
void report_text_error(const char* path, const std::string& bytes) {
  CTokenizadorMsb t;
  t.Init(bytes.c_str(), false);
  TErrorParser error;
  CCacheMacros cache;
  cache.Abre();
  // The parsed value is not needed, only what the parse leaves in error.
  delete CGestorMsb::ParseValor(t, error, &cache);
  std::string message = error.m_szMensaje;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  std::fprintf(stderr, "veltatool msb: %s:%d:%d: %s\n", path, error.m_iLinea, error.m_iPos, message.c_str());
}

int msb_dump(std::span<char*> args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: veltatool msb dump FILE\n");
    return 2;
  }
  std::string bytes;
  if (!read_file(args[0], bytes)) {
    std::fprintf(stderr, "veltatool msb: cannot read %s\n", args[0]);
    return 1;
  }
  // Declared before the manager, so it is destroyed after it and the global file system is there
  // for the manager's whole life.
  MsbFileSystem fs;
  CGestorMsb gestor;
  gestor.Init();
  CFicheroMsb* doc = gestor.LoadMemoria(bytes.data(), bytes.size());
  if (!doc) {
    // The signature decides the message: a line and position are only worked out for text.
    if (bytes.compare(0, 4, "BSMB") == 0) std::fprintf(stderr, "veltatool msb: %s: bad binary MSB\n", args[0]);
    else report_text_error(args[0], bytes);
    return 1;
  }
  std::printf("%s\n", msb_canonical_text(doc->GetRaiz()).c_str());
  gestor.Close(doc);
  return 0;
}

int msb_command(std::span<char*> args) {
  if (!args.empty() && !std::strcmp(args[0], "dump")) return msb_dump(args.subspan(1));
  if (!args.empty() && !std::strcmp(args[0], "binary")) return msb_binary(args.subspan(1));
  std::fprintf(stderr, "usage: veltatool msb dump FILE | veltatool msb binary IN OUT\n");
  return 2;
}

Registro registro("msb", "msb dump FILE | msb binary IN.MSB OUT.MSB (text to binary form)", msb_command);

}  // namespace
}  // namespace veltatool
