// veltatool gma: build a scenario's mesh-view store (.GMA: the water meshes of each camera view,
// their texture pages and palettes) from a text source. Written from the file layout, apart from
// the game's reader: this command orders each triangle's vertices, derives its stored geometry
// and rasterises the mesh into the per-row spans the painters walk.
// Source ('#' comments):
//   views N                           the view count (first line)
//   page PATTERN R0 G0 B0 R1 G1 B1    a texture page and its palette, a ramp of 256 colours from
//                                     the first colour to the second; patterns: index ((x + y)
//                                     & 255), waves (ripples), flat:N (every texel N)
//   mesh VIEW NAME PAGE               a mesh of a view (name at most 8 characters), then lines:
//     vertex X Y U V [SPEEDU SPEEDV]  picture column and row, texels, phase speeds (degrees/step)
//     triangle A B C                  vertex indices, any order
//     set FIELD VALUE                 writes a header field as given (vertices, triangles, spans,
//                                     rows, first, page) and spantri VALUE the first span's
//                                     triangle offset: broken files for the fuzz seeds
//   end
//   pages N                           writes N as the page count (the pages written stay)
//   viewcount N                       writes N as the view count (the views written stay)
//   truncate BYTES                    cuts the file
// A pixel (c, r) belongs to a triangle when the triangle's edges at row r (evaluated at the
// integer row, as the painters evaluate them) enclose c: left x <= c < right x.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

struct Vertex {
  float x = 0, y = 0, u = 0, v = 0, su = 0, sv = 0;
};
struct Mesh {
  uint32_t view = 0, page = 0;
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::array<uint32_t, 3>> triangles;
  std::vector<std::pair<std::string, uint32_t>> overrides;
};
struct Page {
  std::vector<uint8_t> texels;
  std::vector<uint16_t> palette;
};
struct Source {
  uint32_t views = 0;
  std::vector<Page> pages;
  std::vector<Mesh> meshes;
  std::optional<uint32_t> page_count, view_count, truncate;
};

uint32_t value(const SourceLine& l, const std::string& t) {
  try {
    return uint32_t(std::stoll(t, nullptr, 0));
  } catch (const std::exception&) {
    throw std::runtime_error("line " + std::to_string(l.number) + ": '" + t + "' is not a number");
  }
}
float real(const SourceLine& l, const std::string& t) {
  try {
    return std::stof(t);
  } catch (const std::exception&) {
    throw std::runtime_error("line " + std::to_string(l.number) + ": '" + t + "' is not a number");
  }
}

// A triangle wave of the given period, 0..period/2.
int tri(int t, int period) {
  const int m = ((t % period) + period) % period;
  return m < period / 2 ? m : period - m;
}

uint8_t texel(const std::string& pattern, int x, int y, const SourceLine& l) {
  if (pattern == "index") return uint8_t(x + y);
  if (pattern == "waves") return uint8_t(std::min(255, tri(x + 2 * tri(y, 24), 64) * 4 + tri(y + tri(x, 40), 32) * 4));
  if (pattern.rfind("flat:", 0) == 0) return uint8_t(value(l, pattern.substr(5)));
  throw std::runtime_error("line " + std::to_string(l.number) + ": unknown page pattern " + pattern);
}

Page make_page(const SourceLine& l) {
  const auto& t = l.tokens;
  if (t.size() != 8) throw std::runtime_error("line " + std::to_string(l.number) + ": page PATTERN R0 G0 B0 R1 G1 B1");
  Page p;
  p.texels.resize(65536);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) p.texels[size_t(y * 256 + x)] = texel(t[1], x, y, l);
  int c0[3], c1[3];
  for (int k = 0; k < 3; ++k) c0[k] = int(value(l, t[size_t(2 + k)])), c1[k] = int(value(l, t[size_t(5 + k)]));
  for (int i = 0; i < 256; ++i) {
    int c[3];
    for (int k = 0; k < 3; ++k) c[k] = std::clamp(c0[k] + (c1[k] - c0[k]) * i / 255, 0, 255);
    p.palette.push_back(uint16_t((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | (c[2] >> 3)));
  }
  return p;
}

void parse_mesh(const std::vector<SourceLine>& lines, size_t& at, Mesh& m) {
  static const char* const kFields[] = {"vertices", "triangles", "spans", "rows", "first", "page", "spantri"};
  for (; at < lines.size(); ++at) {
    const SourceLine& l = lines[at];
    const auto& t = l.tokens;
    const std::string where = "line " + std::to_string(l.number) + ": ";
    if (t[0] == "end") {
      ++at;
      return;
    }
    if (t[0] == "vertex" && (t.size() == 5 || t.size() == 7)) {
      Vertex v{real(l, t[1]), real(l, t[2]), real(l, t[3]), real(l, t[4])};
      if (t.size() == 7) v.su = real(l, t[5]), v.sv = real(l, t[6]);
      m.vertices.push_back(v);
    } else if (t[0] == "triangle" && t.size() == 4) {
      std::array<uint32_t, 3> tr{};
      for (size_t k = 0; k < 3; ++k) {
        tr[k] = value(l, t[k + 1]);
        if (tr[k] >= m.vertices.size()) throw std::runtime_error(where + "vertex " + t[k + 1] + " not declared before");
      }
      m.triangles.push_back(tr);
    } else if (t[0] == "set" && t.size() == 3 && std::find(std::begin(kFields), std::end(kFields), t[1]) != std::end(kFields)) {
      m.overrides.emplace_back(t[1], value(l, t[2]));
    } else {
      throw std::runtime_error(where + "expected vertex, triangle, set or end");
    }
  }
  throw std::runtime_error("mesh " + m.name + " without 'end'");
}

void parse(const std::vector<SourceLine>& lines, Source& s) {
  if (lines.empty() || lines[0].tokens[0] != "views" || lines[0].tokens.size() != 2)
    throw std::runtime_error("the first line must be 'views N'");
  s.views = value(lines[0], lines[0].tokens[1]);
  for (size_t at = 1; at < lines.size();) {
    const SourceLine& l = lines[at++];
    const auto& t = l.tokens;
    const std::string where = "line " + std::to_string(l.number) + ": ";
    if (t[0] == "page") {
      s.pages.push_back(make_page(l));
    } else if (t[0] == "mesh" && t.size() == 4) {
      Mesh m;
      m.view = value(l, t[1]);
      if (m.view >= s.views) throw std::runtime_error(where + "view " + t[1] + " past the view count");
      if (t[2].size() > 8) throw std::runtime_error(where + "a mesh name has at most 8 characters");
      m.name = t[2];
      m.page = value(l, t[3]);
      parse_mesh(lines, at, m);
      s.meshes.push_back(std::move(m));
    } else if (t[0] == "pages" && t.size() == 2) {
      s.page_count = value(l, t[1]);
    } else if (t[0] == "viewcount" && t.size() == 2) {
      s.view_count = value(l, t[1]);
    } else if (t[0] == "truncate" && t.size() == 2) {
      s.truncate = value(l, t[1]);
    } else {
      throw std::runtime_error(where + "expected page, mesh, pages, viewcount or truncate");
    }
  }
}

// ---- Triangle set-up and rasterisation ----

// Stored vertex order: v0 the top vertex (the leftmost of equal tops), v0-v2 the left edge from
// the top, continued by v2-v1 (two-part flag) when the middle vertex lies left of the long edge.
struct Ordered {
  std::array<uint32_t, 3> v{};  // v0, v1, v2
  bool two_part = false;
};

Ordered order(const std::vector<Vertex>& vs, const std::array<uint32_t, 3>& t) {
  std::array<uint32_t, 3> s = t;
  std::sort(s.begin(), s.end(), [&](uint32_t a, uint32_t b) {
    return vs[a].y != vs[b].y ? vs[a].y < vs[b].y : vs[a].x < vs[b].x;
  });
  const Vertex &a = vs[s[0]], &m = vs[s[1]], &b = vs[s[2]];
  Ordered o;
  o.v[0] = s[0];
  if (m.y == b.y) {  // flat bottom: the left one of the two ends the left edge
    o.v[2] = m.x <= b.x ? s[1] : s[2];
    o.v[1] = m.x <= b.x ? s[2] : s[1];
    return o;
  }
  // Middle vertex left of the long edge a-b: the left edge bends at it.
  const float cross = (b.x - a.x) * (m.y - a.y) - (b.y - a.y) * (m.x - a.x);
  if (cross > 0 && m.y > a.y) {
    o.v[2] = s[1], o.v[1] = s[2], o.two_part = true;
  } else {
    o.v[2] = s[2], o.v[1] = s[1];
  }
  return o;
}

// x of the edge p-q at row y (p.y != q.y).
float edge_x(const Vertex& p, const Vertex& q, float y) { return p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y); }

struct Span {
  int32_t row = 0, first = 0, end = 0;
  uint32_t triangle = 0;
};

// The pixels of one triangle, row by row: rows ceil(top) .. ceil(bottom) - 1, columns
// ceil(left x) .. ceil(right x) - 1.
void rasterise(const std::vector<Vertex>& vs, const std::array<uint32_t, 3>& t, uint32_t index, std::vector<Span>& out) {
  std::array<const Vertex*, 3> p{&vs[t[0]], &vs[t[1]], &vs[t[2]]};
  std::sort(p.begin(), p.end(), [](const Vertex* a, const Vertex* b) { return a->y < b->y; });
  const Vertex &a = *p[0], &m = *p[1], &b = *p[2];
  if (b.y == a.y) return;
  for (int32_t r = int32_t(std::ceil(a.y)); float(r) < b.y; ++r) {
    const float y = float(r);
    const float xl = edge_x(a, b, y);
    const float xm = y < m.y ? edge_x(a, m, y) : (b.y == m.y ? m.x : edge_x(m, b, y));
    const int32_t c0 = int32_t(std::ceil(std::min(xl, xm))), c1 = int32_t(std::ceil(std::max(xl, xm)));
    if (c1 > c0) out.push_back({r, c0, c1, index});
  }
}

void put_f32(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  put_u32(out, v);
}

std::vector<uint8_t> build_mesh(const Mesh& m) {
  const uint32_t nv = uint32_t(m.vertices.size()), nt = uint32_t(m.triangles.size());
  std::vector<Span> spans;
  for (uint32_t i = 0; i < nt; ++i) rasterise(m.vertices, m.triangles[i], i, spans);
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.row != b.row ? a.row < b.row : a.first < b.first;
  });
  const int32_t first = spans.empty() ? 0 : spans.front().row;
  const int32_t rows = spans.empty() ? 0 : spans.back().row - first + 1;
  uint32_t fields[7] = {nv, nt, uint32_t(spans.size()), uint32_t(rows), uint32_t(first), m.page, 0};
  bool spantri = false;
  static const char* const kFields[] = {"vertices", "triangles", "spans", "rows", "first", "page", "spantri"};
  for (const auto& [name, v] : m.overrides) {
    const size_t k = size_t(std::find(std::begin(kFields), std::end(kFields), name) - std::begin(kFields));
    fields[k] = v;
    spantri = spantri || k == 6;
  }
  std::vector<uint8_t> out;
  put_name(out, m.name, 8);
  put_u32(out, fields[0]), put_u32(out, fields[1]), put_u32(out, fields[2]);
  put_u32(out, 0);
  put_u32(out, fields[3]), put_u32(out, fields[4]), put_u32(out, fields[5]);
  for (const Vertex& v : m.vertices) {
    for (float f : {v.x, v.y, v.u, v.v, v.su, v.sv, 0.f, 0.f}) put_f32(out, f);
    put_u32(out, 0), put_u32(out, 0);
  }
  for (const auto& t : m.triangles) {
    const Ordered o = order(m.vertices, t);
    const Vertex &v0 = m.vertices[o.v[0]], &v1 = m.vertices[o.v[1]], &v2 = m.vertices[o.v[2]];
    for (uint32_t k : o.v) put_u32(out, k * 40);
    out.resize(out.size() + 32);  // gradients and left-edge values, computed on loading
    for (float f : {v2.x - v0.x, v2.y - v0.y, v1.x - v0.x, v1.y - v0.y}) put_f32(out, f);
    put_u32(out, 0);
    put_f32(out, v1.y - v2.y);
    put_u32(out, o.two_part ? 1 : 0);
    put_u32(out, 0);
    put_u32(out, uint32_t(-1));
  }
  size_t at = 0;
  for (int32_t r = first; r < first + rows; ++r) {
    uint32_t n = 0;
    while (at + n < spans.size() && spans[at + n].row == r) ++n;
    put_u32(out, 0), put_u32(out, n);
    at += n;
  }
  for (size_t i = 0; i < spans.size(); ++i) {
    const uint32_t tri_offset = nv * 40 + spans[i].triangle * 80;
    put_u32(out, i == 0 && spantri ? fields[6] : tri_offset);
    put_u32(out, uint32_t(spans[i].first)), put_u32(out, uint32_t(spans[i].end));
  }
  return out;
}

std::vector<uint8_t> build(const Source& s) {
  std::vector<std::vector<uint8_t>> views(s.views);
  std::vector<uint32_t> counts(s.views);
  for (const Mesh& m : s.meshes) {
    const auto b = build_mesh(m);
    views[m.view].insert(views[m.view].end(), b.begin(), b.end());
    ++counts[m.view];
  }
  std::vector<uint8_t> out;
  put_u32(out, s.view_count.value_or(s.views));
  put_u32(out, s.page_count.value_or(uint32_t(s.pages.size())));
  uint32_t at = 8 + 4 * s.views + uint32_t(s.pages.size()) * (65536 + 1024);
  for (uint32_t v = 0; v < s.views; ++v) {
    put_u32(out, at);
    at += 4 + uint32_t(views[v].size());
  }
  for (const Page& p : s.pages) out.insert(out.end(), p.texels.begin(), p.texels.end());
  for (const Page& p : s.pages)
    for (uint16_t c : p.palette) put_u32(out, c);
  for (uint32_t v = 0; v < s.views; ++v) {
    put_u32(out, counts[v]);
    out.insert(out.end(), views[v].begin(), views[v].end());
  }
  if (s.truncate && *s.truncate < out.size()) out.resize(*s.truncate);
  return out;
}

int gma(std::span<char*> args) {
  if (args.size() != 3 || std::strcmp(args[0], "build") != 0) {
    std::fprintf(stderr, "usage: veltatool gma build SOURCE OUT.GMA\n");
    return 2;
  }
  std::vector<SourceLine> lines;
  if (!read_source(args[1], lines)) return 1;
  Source s;
  try {
    parse(lines, s);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veltatool gma: %s: %s\n", args[1], e.what());
    return 1;
  }
  return write_file(args[2], build(s)) ? 0 : 1;
}

Registro registro("gma", "gma build SOURCE OUT.GMA (water meshes, texture pages and palettes of a scenario)", gma);

}  // namespace
}  // namespace veltatool
