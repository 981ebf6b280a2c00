// veltatool des: build a scenario's decal and destruction file (.DES) from a text source and a
// graphic library made by `veltatool grl build`, embedded whole after the header.
// Source:
//   views C                       the stage's view count (first line)
//   decal GRAPHIC X Y Z [E1 E2]   a decal: library graphic index, world point, two extra values
//   list VIEW DECAL...            the decals a view shows
//   destruction NAME              then "VIEW off|on|masksoff|maskson VALUE..." lines, "end"
//   active DESTRUCTION...         destructions active from the start
//   hidden VIEW MASK...           masks hidden in a view's base state (mask item indices)
// Values are written as given (negative ones as their 32-bit pattern), so broken files can be made.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

// One decal line of the source. build writes it as a 32-byte record: these six 4-byte values, then
// two zero words.
struct Decal {
  uint32_t graphic = 0;
  float pos[3] = {};
  int32_t extra[2] = {};
};
using Lists = std::vector<std::vector<uint32_t>>;  // per view
// kinds is indexed by kind, then by view, while the file goes view by view. The kind order is also
// the file's order, so it must agree with the map in parse_destruction.
struct Destruction {
  std::string name;
  std::vector<Lists> kinds = std::vector<Lists>(4);  // off, on, masks off, masks on
};
// What parse collects and build writes. views is set first, because it sizes lists and hidden and
// bounds each view number.
struct Source {
  uint32_t views = 0;
  std::vector<Decal> decals;
  Lists lists, hidden;
  std::vector<Destruction> destructions;
  std::vector<uint32_t> active;
};

// Base 0 takes decimal, 0x hexadecimal and leading-zero octal, so 010 is 8. The 64-bit result is
// reduced to 32 bits: -1 becomes 4294967295. Text that is no number throws, and des reports it.
uint32_t value(const std::string& t) { return uint32_t(std::stoll(t, nullptr, 0)); }

std::vector<uint32_t> values(const std::vector<std::string>& t, size_t from) {
  std::vector<uint32_t> v;
  for (size_t i = from; i < t.size(); ++i) v.push_back(value(t[i]));
  return v;
}

uint32_t view_of(const Source& s, const std::string& t, const std::string& where) {
  const uint32_t v = value(t);
  // The result indexes the per-view vectors, so this check guards them. A view of -1 has become
  // 4294967295 by now and is refused too.
  if (v >= s.views) throw std::runtime_error(where + "view " + t + " past the view count");
  return v;
}

// On entry, at is the line after the destruction header; on return it is the line after end, where
// parse goes on. Each line must hold at least one token.
void parse_destruction(const std::vector<SourceLine>& lines, size_t& at, Source& s, Destruction& d) {
  static const std::map<std::string, int> kinds = {{"off", 0}, {"on", 1}, {"masksoff", 2}, {"maskson", 3}};
  // Every kind gets a list for every view, so build can index views the source never mentions and
  // write them as empty.
  for (auto& k : d.kinds) k.resize(s.views);
  for (; at < lines.size(); ++at) {
    const auto& t = lines[at].tokens;
    if (t[0] == "end") {
      ++at;
      return;
    }
    const std::string where = "line " + std::to_string(lines[at].number) + ": ";
    if (t.size() < 2 || !kinds.count(t[1])) throw std::runtime_error(where + "expected 'VIEW off|on|masksoff|maskson ...'");
    auto& l = d.kinds[size_t(kinds.at(t[1]))][view_of(s, t[0], where)];
    const auto v = values(t, 2);
    // Lines for the same view and kind add up: "0 off 1 2" followed by "0 off 3" gives 1, 2, 3.
    l.insert(l.end(), v.begin(), v.end());
  }
  throw std::runtime_error("destruction " + d.name + " without 'end'");
}

void parse(const std::vector<SourceLine>& lines, Source& s) {
  if (lines.empty() || lines[0].tokens[0] != "views" || lines[0].tokens.size() != 2)
    throw std::runtime_error("the first line must be 'views C'");
  s.views = value(lines[0].tokens[1]);
  s.lists.resize(s.views), s.hidden.resize(s.views);
  for (size_t at = 1; at < lines.size();) {
    const auto& t = lines[at].tokens;
    const std::string where = "line " + std::to_string(lines[at].number) + ": ";
    // Advanced before the branches, so that parse_destruction starts on the line after the header;
    // t and where still describe the current one.
    ++at;
    // The two extra values come together or not at all; a decal line of six tokens falls through
    // to the error below.
    if (t[0] == "decal" && (t.size() == 5 || t.size() == 7)) {
      Decal d;
      d.graphic = value(t[1]);
      for (int i = 0; i < 3; ++i) d.pos[i] = std::stof(t[size_t(2 + i)]);
      if (t.size() == 7) d.extra[0] = int32_t(value(t[5])), d.extra[1] = int32_t(value(t[6]));
      s.decals.push_back(d);
    } else if (t[0] == "list" && t.size() >= 2) {
      auto& l = s.lists[view_of(s, t[1], where)];
      const auto v = values(t, 2);
      l.insert(l.end(), v.begin(), v.end());
    } else if (t[0] == "hidden" && t.size() >= 2) {
      auto& l = s.hidden[view_of(s, t[1], where)];
      const auto v = values(t, 2);
      l.insert(l.end(), v.begin(), v.end());
    } else if (t[0] == "active") {
      const auto v = values(t, 1);
      s.active.insert(s.active.end(), v.begin(), v.end());
    } else if (t[0] == "destruction" && t.size() == 2) {
      // The limit is the width of the name field that build writes.
      if (t[1].size() > 32) throw std::runtime_error(where + "a name has at most 32 characters");
      s.destructions.push_back({t[1]});
      parse_destruction(lines, at, s, s.destructions.back());
    } else {
      throw std::runtime_error(where + "expected decal, list, destruction, active or hidden");
    }
  }
}

// The count comes first, so an empty list still takes four bytes and a list of two takes twelve.
void put_list(std::vector<uint8_t>& out, const std::vector<uint32_t>& l) {
  put_u32(out, uint32_t(l.size()));
  for (uint32_t v : l) put_u32(out, v);
}

// Copies the bit pattern of the float; a plain conversion to uint32_t would drop the fraction.
void put_f32(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  put_u32(out, v);
}

// The sections go into body first, because the header holds their offsets and each offset is known
// only once the sections before it are written. Offsets count from the start of the file.
std::vector<uint8_t> build(const Source& s, const std::vector<uint8_t>& grl) {
  std::vector<uint8_t> body;  // everything after the library
  // The header is 40 bytes: 8 of signature and eight 4-byte words. With a library of 1000 bytes
  // the decals start at 1040, and after two of them the destructions start at 1104.
  const uint32_t base = 40 + uint32_t(grl.size());
  const uint32_t off_decals = base;
  for (const Decal& d : s.decals) {
    put_u32(body, d.graphic);
    for (float f : d.pos) put_f32(body, f);
    put_u32(body, uint32_t(d.extra[0])), put_u32(body, uint32_t(d.extra[1]));
    put_u32(body, 0), put_u32(body, 0);
  }
  const uint32_t off_destructions = base + uint32_t(body.size());
  for (const Destruction& d : s.destructions) {
    put_name(body, d.name, 32);
    // Four lists per view, empty ones included: with 3 views a destruction has 12 lists after its
    // name.
    for (uint32_t v = 0; v < s.views; ++v)
      for (const Lists& k : d.kinds) put_list(body, k[v]);
  }
  const uint32_t off_lists = base + uint32_t(body.size());
  for (const auto& l : s.lists) put_list(body, l);
  const uint32_t off_active = base + uint32_t(body.size());
  put_list(body, s.active);
  const uint32_t off_hidden = base + uint32_t(body.size());
  for (const auto& l : s.hidden) put_list(body, l);

  std::vector<uint8_t> out = {'F', 'D', 'E', 'S', '0', '1', '0', '0'};
  // Five offsets, then three counts. Adding a word here also means raising the 40 in base, or
  // every offset would be wrong.
  for (uint32_t v : {off_decals, off_destructions, off_lists, off_active, off_hidden, s.views,
                     uint32_t(s.decals.size()), uint32_t(s.destructions.size())})
    put_u32(out, v);
  out.insert(out.end(), grl.begin(), grl.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

int des(std::span<char*> args) {
  if (args.size() != 4 || std::strcmp(args[0], "build") != 0) {
    std::fprintf(stderr, "usage: veltatool des build SOURCE LIBRARY.GRL OUT.DES\n");
    return 2;
  }
  std::vector<SourceLine> lines;
  if (!read_source(args[1], lines)) return 1;
  std::ifstream in(args[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "veltatool des: cannot read %s\n", args[2]);
    return 1;
  }
  // istreambuf_iterator reads raw bytes; istream_iterator would skip those that look like white
  // space.
  const std::vector<uint8_t> grl{std::istreambuf_iterator<char>(in), {}};
  Source s;
  // Catches the parser's own errors and those stoll and stof throw. OUT is written only after a
  // full parse, so a bad source leaves an existing file as it was.
  try {
    parse(lines, s);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veltatool des: %s: %s\n", args[1], e.what());
    return 1;
  }
  return write_file(args[3], build(s, grl)) ? 0 : 1;
}

Registro registro("des", "des build SOURCE LIBRARY.GRL OUT.DES (decals and map destructions of a scenario)", des);

}  // namespace
}  // namespace veltatool
