// veltatool mision check: whether the mission editor writes a mission or group-script file back to
// the same bytes, and when it does not, whether only the layout changed or values were lost. The
// file is read by the editor's document and by the game's reader, written to memory only.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Msb/GestorMsb.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "Platform/DebugOutput.h"
#include "veltatool/Command.h"
#include "veltatool/game_reader.h"
#include "veltatool/msb_local.h"

namespace veltatool {
namespace {

// Checks one file by a round trip in memory: the bytes go through the editor's tree and back to
// text, and the result is compared with what was read. Comprueba runs the stages in order: cheap
// tests on the raw bytes, the editor's read, the game's read, then the comparison. While a reader
// works, a RegistroLectura holds the process's debug output sink, so a refusal can be reported
// with the reader's own words. If the bytes differ, the written text is read again by both readers
// to tell a change of layout from a change of values.
constexpr const char* kUso =
    "usage: veltatool mision check FILE\n"
    "  Reads a mission (.MIS) or group-script (.GSC) file as the mission editor does, writes it to\n"
    "  memory and compares the bytes. Run it from the install folder, where DATA\\MACROS lies.\n"
    "  Exit 0: written back to the same bytes. Exit 1: they differ; the first differing line is\n"
    "  printed, then whether the written form writes again to the same bytes and whether the\n"
    "  game's reader gets the same values from both (a word cut to 255 characters is a loss).\n"
    "  Exit 2: a reader refuses the file (missing, empty, binary, truncated, unbalanced, nested\n"
    "  too deep); one line names the file, the reason and the line when known. The file is never\n"
    "  written.\n";

// The log lines a read writes (the ERR lines name what a reader refused, and where).
struct RegistroLectura {
  // Only lines that start with "ERR" are kept, in order of arrival; other log lines are dropped
  // while the recorder lives.
  std::vector<std::string> errores;
  RegistroLectura() {
    platform::set_debug_output_sink([this](std::string_view s) {
      if (s.starts_with("ERR")) errores.emplace_back(s);
    });
  }
  // Clears the sink instead of restoring an earlier one, so two recorders must not overlap: the
  // first to die would silence the other.
  ~RegistroLectura() { platform::set_debug_output_sink({}); }
  // The sink's lambda holds this object's address, so a copy would not be the one that receives
  // the lines.
  RegistroLectura(const RegistroLectura&) = delete;
  RegistroLectura& operator=(const RegistroLectura&) = delete;
};

// Prints the single refusal line and returns exit code 2, so callers can return its result
// directly. A line number of 0 means unknown and is left out.
int Rechaza(const std::string& fichero, const std::string& motivo, int32_t iLinea) {
  if (iLinea > 0) std::fprintf(stderr, "veltatool mision: %s: %s (line %d)\n", fichero.c_str(), motivo.c_str(), iLinea);
  else std::fprintf(stderr, "veltatool mision: %s: %s\n", fichero.c_str(), motivo.c_str());
  return 2;
}

// A reader's first ERR line as the reason ("ERR: [Editor] what Line: n Pos: p").
int RechazaPorRegistro(const std::string& fichero, const RegistroLectura& r, const char* szLector) {
  // A reader can fail without logging an error; the reason then names only the reader.
  if (r.errores.empty()) return Rechaza(fichero, std::string(szLector) + " refuses it", 0);
  std::string motivo = r.errores.front();
  while (!motivo.empty() && (motivo.back() == '\n' || motivo.back() == '\r')) motivo.pop_back();
  // The order matters: "ERR: " goes before "ERR:" so that its space is removed too and "[Editor] "
  // is then found at the start.
  for (const char* szPrefijo : {"ERR: ", "ERR:", "[Editor] "})
    if (motivo.starts_with(szPrefijo)) motivo.erase(0, std::strlen(szPrefijo));
  int32_t iLinea = 0;
  if (const size_t p = motivo.find(" Line: "); p != std::string::npos) {
    iLinea = std::atoi(motivo.c_str() + p + 7);
    motivo.erase(p);
  }
  return Rechaza(fichero, std::string(szLector) + ": " + motivo, iLinea);
}

int32_t LineaDe(const std::string& t, size_t iByte) {
  return 1 + static_cast<int32_t>(std::count(t.begin(), t.begin() + std::ptrdiff_t(iByte), '\n'));
}

// The text's lines, line ends left out.
std::vector<std::string> Lineas(const std::string& t) {
  std::vector<std::string> v;
  size_t i = 0;
  // The p > i test keeps an empty line from looking at the character before its own start.
  for (size_t p; (p = t.find('\n', i)) != std::string::npos; i = p + 1)
    v.push_back(t.substr(i, p - i - (p > i && t[p - 1] == '\r' ? 1 : 0)));
  // The rest after the last line feed is always added, so "a\n" gives "a" and an empty line, and
  // an empty text gives one empty line.
  v.push_back(t.substr(i));
  return v;
}

void PrimeraDiferencia(const std::string& fichero, const std::string& leido, const std::string& escrito) {
  const std::vector<std::string> a = Lineas(leido), b = Lineas(escrito);
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Same lines but for their ends: the first line whose end differs.
  if (i == a.size() && i == b.size()) {
    for (i = 0; i < a.size() && i < b.size(); ++i)
      if (leido.find(a[i] + "\r\n") != escrito.find(b[i] + "\r\n")) break;
  }
  auto texto = [](const std::vector<std::string>& v, size_t k) { return k < v.size() ? v[k] : std::string("(end of file)"); };
  std::printf("%s: line %zu differs\n  read:    %s\n  written: %s\n", fichero.c_str(), i + 1, texto(a, i).c_str(),
              texto(b, i).c_str());
}

// The game's reader's values of a text in canonical form; false when it refuses the text.
bool Valores(CGestorMsb& gestor, const std::string& texto, std::string& valores) {
  CFicheroMsb* d = gestor.LoadMemoria(texto.data(), texto.size());
  if (!d) return false;
  // The values are copied out as text before Close, because the root belongs to the document.
  valores = msb_canonical_text(d->GetRaiz());
  gestor.Close(d);
  return true;
}

int Comprueba(const std::string& fichero) {
  std::ifstream in(fichero, std::ios::binary);
  if (!in) return Rechaza(fichero, "cannot be read", 0);
  const std::string leido(std::istreambuf_iterator<char>(in), {});
  if (leido.empty()) return Rechaza(fichero, "empty", 0);
  // Binary forms are turned away before any reader starts, so the message can name the real cause.
  if (leido.compare(0, 4, "BSMB") == 0) return Rechaza(fichero, "binary MSB: the editor reads text only", 0);
  if (const size_t p = leido.find('\0'); p != std::string::npos)
    return Rechaza(fichero, "binary: a NUL byte", LineaDe(leido, p));
  GameFiles ficheros({fichero}, ".");
  if (!ficheros.ok()) return Rechaza(fichero, "the base layer did not start", 0);
  CGestorMsb gestor;
  gestor.Init();
  EditorDocument doc;
  std::string escrito, valoresLeidos;
  {
    // Each recorder has its own block, so the first has released the sink before the next one
    // takes it.
    RegistroLectura r;
    if (!doc.Load(ficheros.name(0)) || !doc.GetRoot()) return RechazaPorRegistro(fichero, r, "the editor");
    escrito = WriteEditorTree(*doc.GetRoot());
  }
  {
    RegistroLectura r;
    if (!Valores(gestor, leido, valoresLeidos)) return RechazaPorRegistro(fichero, r, "the game");
  }
  const TPerdidasLectura& perdidas = doc.GetLoadLosses();
  // Equal bytes alone do not give exit 0: a word cut during the load counts as a loss as well.
  if (escrito == leido && perdidas.nCortados == 0) {
    std::printf("%s: written back to the same bytes\n", fichero.c_str());
    return 0;
  }
  PrimeraDiferencia(fichero, leido, escrito);
  RegistroLectura r;  // the second reads' lines are reported below, not logged
  // Tests whether the written form is stable. A null tree, when the editor's reader refuses its
  // own output, gets the same message as a tree that writes other bytes.
  std::unique_ptr<EditorNode> otra = ReadEditorTree(escrito.c_str());
  if (otra) InstallOrderListWriters(otra.get());
  if (otra && WriteEditorTree(*otra) == escrito) std::printf("%s: the written form writes again to the same bytes\n", fichero.c_str());
  else std::printf("%s: the written form does not write again to the same bytes\n", fichero.c_str());
  std::string valoresEscritos;
  // The order decides the verdict: cut words are reported first, then a refusal by the game's
  // reader, and only when both texts were read are their values compared.
  if (perdidas.nCortados > 0)
    std::printf("%s: values lost: %d words cut to 255 characters, the first at line %d\n", fichero.c_str(),
                perdidas.nCortados, perdidas.iLineaPrimerCorte);
  else if (!Valores(gestor, escrito, valoresEscritos))
    std::printf("%s: values lost: the game's reader refuses the written form\n", fichero.c_str());
  else if (valoresEscritos != valoresLeidos)
    std::printf("%s: values differ\n", fichero.c_str());
  else
    std::printf("%s: same values\n", fichero.c_str());
  // Reached even when the values are the same, since exit 0 is kept for identical bytes.
  return 1;
}

int mision_command(std::span<char*> args) {
  if (args.size() == 1 && (!std::strcmp(args[0], "--help") || !std::strcmp(args[0], "-h"))) {
    std::fputs(kUso, stdout);
    return 0;
  }
  // Wrong usage prints the same help as --help, but to stderr and with exit code 2.
  if (args.size() != 2 || std::strcmp(args[0], "check") != 0) {
    std::fputs(kUso, stderr);
    return 2;
  }
  return Comprueba(args[1]);
}

Registro registro("mision", "mision check FILE (the editor writes it back to the same bytes?)", mision_command);

}  // namespace
}  // namespace veltatool
