// veltatool msb binary IN OUT: writes the binary form of a text MSB file. The writer follows the
// file layout on its own; only the text is read through the game's parser.
//
// Conversion rule: a value whose whole text is a plain decimal number (optional sign, digits,
// optionally a point and digits) of magnitude at most 2^24 becomes a number node ("N"), so that
// integers stay exact in a float; every other value becomes a string node ("C"). Records become
// "T" nodes and lists "I" nodes; the text form has no per-difficulty nodes ("M").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/MsbTexto.h"
#include "veltatool/msb_local.h"

namespace veltatool {
namespace {

bool is_plain_number(const char* s) {
  const char* p = s;
  if (*p == '+' || *p == '-') ++p;
  if (!(*p >= '0' && *p <= '9')) return false;
  while (*p >= '0' && *p <= '9') ++p;
  if (*p == '.') {
    ++p;
    if (!(*p >= '0' && *p <= '9')) return false;
    while (*p >= '0' && *p <= '9') ++p;
  }
  return *p == '\0' && std::abs(std::strtod(s, nullptr)) <= 16777216.0;
}

struct BinaryWriter {
  struct Pair {
    uint32_t a, b;
  };
  std::vector<Pair> nodes, records, entries, lists;
  std::vector<uint32_t> elements;
  std::string tags, strings;
  std::map<std::string, uint32_t> tag_offsets, string_offsets;

  static uint32_t intern(std::string& text, std::map<std::string, uint32_t>& offsets, const std::string& s) {
    auto it = offsets.find(s);
    if (it != offsets.end()) return it->second;
    uint32_t offset = static_cast<uint32_t>(text.size());
    text += s;
    text += '\0';
    offsets.emplace(s, offset);
    return offset;
  }

  uint32_t add(const CMsb* node) {
    uint32_t index = static_cast<uint32_t>(nodes.size());
    nodes.push_back({0, 0});
    if (auto* list = dynamic_cast<const CMsbListaTexto*>(node)) {
      uint32_t count = static_cast<uint32_t>(list->GetNumIndexed()), first = static_cast<uint32_t>(elements.size());
      uint32_t list_index = static_cast<uint32_t>(lists.size());
      lists.push_back({count, first});
      elements.resize(first + count);
      for (uint32_t i = 0; i < count; ++i) {
        uint32_t child = add(list->GetIndexed(static_cast<int32_t>(i)));
        elements[first + i] = child;
      }
      nodes[index] = {'I', list_index};
    } else if (auto* record = dynamic_cast<const CMsbTagsTexto*>(node)) {
      const auto& e = record->GetEntradas();
      uint32_t count = static_cast<uint32_t>(e.size()), first = static_cast<uint32_t>(entries.size());
      uint32_t record_index = static_cast<uint32_t>(records.size());
      records.push_back({count, first});
      entries.resize(first + count);
      for (uint32_t i = 0; i < count; ++i) {
        uint32_t tag = intern(tags, tag_offsets, e[i].tag);
        uint32_t child = add(e[i].pHijo);
        entries[first + i] = {tag, child};
      }
      nodes[index] = {'T', record_index};
    } else {
      const char* text = node->GetStringPtr() ? node->GetStringPtr() : "";
      if (is_plain_number(text)) {
        float f = static_cast<float>(std::strtod(text, nullptr));
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        nodes[index] = {'N', bits};
      } else {
        nodes[index] = {'C', intern(strings, string_offsets, text)};
      }
    }
    return index;
  }

  std::string image() const {
    std::string out = "BSMB";
    auto u32 = [&out](uint32_t v) {
      for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto pairs = [&](const std::vector<Pair>& table) {
      u32(static_cast<uint32_t>(table.size()));
      for (const Pair& p : table) {
        u32(p.a);
        u32(p.b);
      }
    };
    pairs(nodes);
    pairs(records);
    pairs(entries);
    pairs(lists);
    u32(static_cast<uint32_t>(elements.size()));
    for (uint32_t e : elements) u32(e);
    u32(static_cast<uint32_t>(tags.size()));
    u32(static_cast<uint32_t>(strings.size()));
    return out + tags + strings;
  }
};

}  // namespace

int msb_binary(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: veltatool msb binary IN.MSB OUT.MSB\n");
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "veltatool msb: cannot read %s\n", args[0]);
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), {});
  MsbFileSystem fs;
  CGestorMsb gestor;
  gestor.Init();
  CFicheroMsb* doc = gestor.LoadText(text.c_str());
  if (!doc || !dynamic_cast<const CMsbTexto*>(doc->GetRaiz())) {
    std::fprintf(stderr, "veltatool msb: %s is not a text MSB document (reason above)\n", args[0]);
    gestor.Close(doc);
    return 1;
  }
  BinaryWriter writer;
  writer.add(doc->GetRaiz());
  gestor.Close(doc);
  std::ofstream out(args[1], std::ios::binary);
  std::string image = writer.image();
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  if (!out) {
    std::fprintf(stderr, "veltatool msb: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}

}  // namespace veltatool
