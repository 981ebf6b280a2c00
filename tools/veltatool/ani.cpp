// veltatool ani: writes an animation definition (.ANI, MSB text) from a line-per-sequence source,
// or a synthetic one for the benchmark. Written from the file's keys, apart from the game's reader.
//   veltatool ani SOURCE OUT.ANI
//   veltatool ani --sinteticas N ABI_SEQUENCE OUT.ANI   N sequences (the first N vocabulary
//                                                       names), each playing ABI_SEQUENCE
//   veltatool ani dump FILE                             (ani_dump.cpp: through the game's loader)
// Source ('#' comments; values with blanks in double quotes):
//   KEY VALUE...                 a key of the representation, written as ".KEY VALUE..." (FIGRAF,
//                                FILTRO, BAJO_DETALLE, GEOMETRIA, NODOCABEZA, ...); VALUE may be an
//                                MSB list "( a b )"
//   root KEY VALUE...            a key of the root record (SPRITE2D, FACTOR_CORPULENCIA)
//   norep                        writes no REPRESENTACIONES; dosreps writes the representation twice
//   sec NAME ITEM...             one sequence record (.SEC NAME); items:
//     FLAG                         a word without '=': ".FLAG 1" (CICLICA, AVANCE_MANUAL, ...)
//     KEY=VALUE                    ".KEY VALUE" verbatim (USAR=Andar, EMPIEZA=FIN, ANGGEN=90)
//     marca=NAME:FRAME             a time mark
//     sonido=FLI:MARK:LOGICAL[:VOL] a sound at a time mark
//     pasos=F1,F2,...              footstep frames
//     portick=TICK:+NODE:-NODE...  a node event (+ switched on, - switched off)
//     transicion=SEC:TICKS[:s]     a particular transition (s: synchronised)
//     anclajes=A,B,S;A,B,S;...     foot anchors, one triple per frame
//     posrelgen=DEG,DIST,HEIGHT    displacement
//   raw TEXT                     text appended verbatim inside the last sequence record
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Juego/Animacion/ListaSecuencias.h"
#include "veltatool/Command.h"
#include "veltatool/dumps.h"

namespace veltatool {
namespace {

#define VELTA_NOMBRE(n) #n,
constexpr const char* kVocabulario[] = {VELTA_SECUENCIAS_GLOBALES(VELTA_NOMBRE)};
#undef VELTA_NOMBRE
constexpr size_t kNumVocabulario = sizeof kVocabulario / sizeof kVocabulario[0];

// Splits on blanks, keeping "quoted text" (quotes kept) together.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    size_t j = i;
    if (line[i] == '"') {
      j = line.find('"', i + 1);
      j = j == std::string::npos ? line.size() : j + 1;
    } else {
      while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    }
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

std::vector<std::string> split_on(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A node name, quoted when it holds a blank.
std::string word(const std::string& s) { return s.find(' ') != std::string::npos ? "\"" + s + "\"" : s; }

struct Sequence {
  std::string head;  // ".SEC NAME" and plain keys
  std::vector<std::string> marks, sounds, steps, events, transitions, anchors, raw;
};

bool sequence_item(const std::string& item, Sequence& s, std::string& error) {
  const size_t eq = item.find('=');
  if (eq == std::string::npos) {
    s.head += " ." + upper(item) + " 1";
    return true;
  }
  const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
  if (key == "marca") {
    const auto p = split_on(value, ':');
    if (p.size() != 2) return error = "marca=NAME:FRAME", false;
    s.marks.push_back("[ .NOMBRE " + p[0] + " .POS " + p[1] + " ]");
  } else if (key == "sonido") {
    const auto p = split_on(value, ':');
    if (p.size() < 3) return error = "sonido=FLI:MARK:LOGICAL[:VOL]", false;
    s.sounds.push_back("[ .FLI " + p[0] + " .MARCA " + p[1] + " .LOGICO " + p[2] +
                       (p.size() > 3 ? " .VOL " + p[3] : "") + " ]");
  } else if (key == "pasos") {
    for (const auto& f : split_on(value, ',')) s.steps.push_back("[ .POS " + f + " ]");
  } else if (key == "portick") {
    const auto p = split_on(value, ':');
    std::string on, off;
    for (size_t i = 1; i < p.size(); ++i) {
      if (p[i].size() < 2) return error = "portick node without name", false;
      (p[i][0] == '+' ? on : off) += " " + word(p[i].substr(1));
    }
    std::string ev = "[ .TICK " + p[0];
    if (!on.empty()) ev += " .ENCIENDE (" + on + " )";
    if (!off.empty()) ev += " .APAGA (" + off + " )";
    s.events.push_back(ev + " ]");
  } else if (key == "transicion") {
    const auto p = split_on(value, ':');
    if (p.size() < 2) return error = "transicion=SEC:TICKS[:s]", false;
    s.transitions.push_back("[ .SEC " + p[0] + " .TICKS " + p[1] + (p.size() > 2 ? " .SINCRONIZADA 1" : "") + " ]");
  } else if (key == "anclajes") {
    for (const auto& t : split_on(value, ';')) {
      std::string triple;
      for (const auto& v : split_on(t, ',')) triple += " " + v;
      s.anchors.push_back("(" + triple + " )");
    }
  } else if (key == "posrelgen") {
    std::string list;
    for (const auto& v : split_on(value, ',')) list += " " + v;
    s.head += " .POSRELGEN (" + list + " )";
  } else {
    s.head += " ." + upper(key) + " " + value;
  }
  return true;
}

std::string list_of(const std::vector<std::string>& items) {
  std::string out = "(";
  for (const auto& i : items) out += " " + i;
  return out + " )";
}

std::string write_sequence(const Sequence& s) {
  std::string out = "        [" + s.head;
  if (!s.marks.empty()) out += " .MARCAS_TIEMPO " + list_of(s.marks);
  if (!s.sounds.empty()) out += " .SONIDOS " + list_of(s.sounds);
  if (!s.steps.empty()) out += " .MARCAS_TIEMPO_PASOS " + list_of(s.steps);
  if (!s.events.empty()) out += " .PORTICK " + list_of(s.events);
  if (!s.transitions.empty()) out += " .TRANSICIONES [ .APARTICULARES " + list_of(s.transitions) + " ]";
  if (!s.anchors.empty()) out += " .ANCLAJES [ .LISTAANCLAJES " + list_of(s.anchors) + " ]";
  for (const auto& r : s.raw) out += " " + r;
  return out + " ]\n";
}

struct Ani {
  std::vector<std::string> root, rep;
  std::vector<Sequence> seqs;
  bool no_rep = false, two_reps = false;
};

std::string write_ani(const Ani& a) {
  std::string out = "# Animation definition written by veltatool ani.\n[\n";
  for (const auto& r : a.root) out += "  " + r + "\n";
  if (!a.no_rep) {
    std::string rep = "    [\n";
    for (const auto& r : a.rep) rep += "      " + r + "\n";
    rep += "      .LISTADELISTASDESECUENCIAS\n      (\n        [ .SECUENCIAS\n        (\n";
    for (const auto& s : a.seqs) rep += write_sequence(s);
    rep += "        ) ]\n      )\n    ]\n";
    out += "  .REPRESENTACIONES\n  (\n" + rep + (a.two_reps ? rep : "") + "  )\n";
  }
  return out + "]\n";
}

bool parse(const char* path, Ani& a) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "veltatool ani: cannot read %s\n", path);
    return false;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    bool en_comillas = false;  // a '#' outside double quotes starts a comment
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') en_comillas = !en_comillas;
      if (line[i] == '#' && !en_comillas) {
        line.resize(i);
        break;
      }
    }
    const auto w = split(line);
    if (w.empty()) continue;
    std::string error;
    auto rest = [&w](size_t from) {
      std::string r;
      for (size_t i = from; i < w.size(); ++i) r += (r.empty() ? "" : " ") + w[i];
      return r;
    };
    if (w[0] == "sec") {
      if (w.size() < 2) error = "sec NAME";
      Sequence s;
      if (w.size() >= 2) s.head = " .SEC " + w[1];
      for (size_t i = 2; i < w.size() && error.empty(); ++i) sequence_item(w[i], s, error);
      a.seqs.push_back(s);
    } else if (w[0] == "raw") {
      if (a.seqs.empty()) error = "raw before any sec";
      else a.seqs.back().raw.push_back(rest(1));
    } else if (w[0] == "root") {
      if (w.size() < 3) error = "root KEY VALUE";
      else a.root.push_back("." + w[1] + " " + rest(2));
    } else if (w[0] == "norep") {
      a.no_rep = true;
    } else if (w[0] == "dosreps") {
      a.two_reps = true;
    } else if (w.size() >= 2) {
      a.rep.push_back("." + w[0] + " " + rest(1));
    } else {
      error = "KEY VALUE";
    }
    if (!error.empty()) {
      std::fprintf(stderr, "veltatool ani: %s:%d: %s\n", path, n, error.c_str());
      return false;
    }
  }
  return true;
}

bool write_text(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) std::fprintf(stderr, "veltatool ani: cannot write %s\n", path);
  return bool(out);
}

int ani(std::span<char*> args) {
  if (!args.empty() && std::strcmp(args[0], "dump") == 0) return ani_dump(args.subspan(1));
  if (args.size() == 4 && std::strcmp(args[0], "--sinteticas") == 0) {
    const long n = std::strtol(args[1], nullptr, 10);
    if (n < 0 || size_t(n) > kNumVocabulario) {
      std::fprintf(stderr, "veltatool ani: --sinteticas takes 0 to %zu\n", kNumVocabulario);
      return 2;
    }
    Ani a;
    a.rep = {".FIGRAF COMANDO.ABI", ".FILTRO NINGUNO", ".BAJO_DETALLE 0"};
    for (long i = 0; i < n; ++i) {
      Sequence s;
      s.head = std::string(" .SEC ") + kVocabulario[i] + " .USAR " + args[2] + (i % 2 ? " .CICLICA 1" : "");
      s.marks = {"[ .NOMBRE M1 .POS 1 ]", "[ .NOMBRE M2 .POS 3 ]"};
      s.steps = {"[ .POS 1 ]", "[ .POS 3 ]"};
      s.transitions = {"[ .SEC QUIETO .TICKS 4 ]"};
      a.seqs.push_back(s);
    }
    return write_text(args[3], write_ani(a)) ? 0 : 1;
  }
  if (args.size() != 2) {
    std::fprintf(stderr,
                 "usage: veltatool ani SOURCE OUT.ANI | ani --sinteticas N ABI_SEQUENCE OUT.ANI | ani dump FILE\n");
    return 2;
  }
  Ani a;
  if (!parse(args[0], a)) return 1;
  return write_text(args[1], write_ani(a)) ? 0 : 1;
}

Registro registro("ani",
                  "ani SOURCE OUT.ANI | ani --sinteticas N ABI_SEQ OUT.ANI | ani dump FILE (animation "
                  "definition)",
                  ani);

}  // namespace
}  // namespace veltatool
