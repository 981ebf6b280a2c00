// veltatool abi: writes a 3D animation file (".ABI") from a text source in any of its versions
// "1010" to "1050": header, model materials, skeleton (objects with their vertices, polygons and
// bone ranges; bones), tracks (raw frames up to "1040", keys in "1050") and sequences with their
// bone assignments. Written from the file layout, apart from the game's reader; it writes what the
// source says without judging it, so that tests can make refused files too.
//
// usage: abi SOURCE.TXT OUT.ABI [VERSION]   (VERSION replaces the source's)
//        abi dump FILE                       (abi_dump.cpp: the file through the game's loader)
// Source lines ('#' starts a comment; names are single words):
//   version 1040                     four characters; unknown ones are laid out as "1050"
//   magic HEX                        header word instead of "LDMB"
//   count tracks|sequences|materials|objects|bones N   counts written instead of the real ones
//   truncate N                       keep only the first N bytes of the file
//   material W H [name NAME] ...     see material_text.h (the name is written from "1030" on)
//   object NAME                      starts an object (its name is written from "1030" on)
//     vertex X Y Z
//     polygon MAT I U V  I U V ...   corners in file order (the reader reverses them: list them
//                                    clockwise seen from the front); U, V in texture units
//     box BONE MAT X0 Y0 Z0 X1 Y1 Z1 eight vertices and six outward faces, moved by BONE (its range
//                                    must be empty or end at the object's last vertex)
//     range BONE FIRST END           the vertices [FIRST, END) move with BONE
//     vcount N | pcount N            counts written instead of the real ones
//   bone NAME PARENT X Y Z           PARENT: a bone name, a number or -1
//   track [NAME]                     starts a track
//     frame T X Y Z QX QY QZ QW [flags F] [extra E]   a raw frame ("1050": a key of each kind)
//     frame T X Y Z rot x|y|z DEG [flags F] [extra E] the rotation of DEG degrees about an axis
//     fcount N                       frame (or key) count written instead of the real one
//   sequence NAME FRAMES [flags F] [kept A B C]        frame count as the game sees it (older
//                                    versions store it minus 1)
//     assign BONE TRACK|none         BONE and TRACK by name or number
//     kcount N                       assignment count written instead of the real one
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/dumps.h"
#include "veltatool/material_text.h"

namespace {

struct Corner {
  uint32_t index;
  double u, v;
};
struct Polygon {
  uint32_t material = 0;
  std::vector<Corner> corners;
};
struct Object {
  std::string name;
  std::vector<float> vertices;
  std::vector<Polygon> polygons;
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> ranges;
  std::optional<uint32_t> vcount, pcount;
};
struct Bone {
  std::string name;
  std::string parent;
  float x, y, z;
};
struct Frame {
  float t = 0;
  uint32_t flags = 2;
  float p[3] = {};
  float q[4] = {0, 0, 0, 1};
  uint32_t extra = 0;
};
struct Track {
  std::string name;
  std::vector<Frame> frames;
  std::optional<uint32_t> count;
};
struct Assign {
  std::string bone, track;
};
struct Sequence {
  std::string name;
  uint32_t frames = 0, flags = 0;
  uint32_t kept[3] = {};
  std::vector<Assign> assigns;
  std::optional<uint32_t> count;
};
struct Source {
  std::string version = "1040";
  std::optional<uint32_t> magic;
  std::optional<size_t> truncate;
  std::map<std::string, uint32_t> counts;
  std::vector<veltatool::TextMaterial> materials;
  std::vector<Object> objects;
  std::vector<Bone> bones;
  std::vector<Track> tracks;
  std::vector<Sequence> sequences;
};

// What each version stores (the writer's own table).
struct Layout {
  bool material_names, object_names, compact, bone_names, bone_word, raw_frames, frames_minus_one;
};
Layout layout_of(const std::string& v) {
  if (v == "1010") return {false, false, false, false, false, true, true};
  if (v == "1020") return {false, false, false, true, false, true, true};
  if (v == "1030") return {true, true, false, true, false, true, true};
  if (v == "1040") return {true, true, false, true, true, true, true};
  return {true, true, true, true, true, false, false};
}

void put8(std::string& b, uint32_t v) { b += static_cast<char>(v & 0xFF); }
void put16(std::string& b, uint32_t v) {
  put8(b, v);
  put8(b, v >> 8);
}
void put32(std::string& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void putf(std::string& b, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  put32(b, u);
}
void putname(std::string& b, const std::string& s) {
  char n[32] = {};
  std::memcpy(n, s.data(), std::min<size_t>(s.size(), 32));
  b.append(n, 32);
}
// Truncated toward zero, low 16 bits.
uint32_t fixed(double v, double scale) { return uint32_t(int64_t(std::trunc(v * scale))) & 0xFFFF; }

// The box's faces, counter-clockwise seen from outside (written reversed).
constexpr int kBoxFaces[6][4] = {{4, 5, 6, 7}, {0, 3, 2, 1}, {0, 1, 5, 4}, {2, 3, 7, 6}, {3, 0, 4, 7}, {1, 2, 6, 5}};
constexpr double kBoxUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

bool box(Object& o, std::istringstream& in, const std::map<std::string, uint32_t>& bone_index) {
  std::string bone_name;
  uint32_t mat;
  float c[6];
  if (!(in >> bone_name >> mat >> c[0] >> c[1] >> c[2] >> c[3] >> c[4] >> c[5])) return false;
  uint32_t bone;
  if (const auto it = bone_index.find(bone_name); it != bone_index.end()) bone = it->second;
  else if (std::isdigit(static_cast<unsigned char>(bone_name[0]))) bone = uint32_t(std::stoul(bone_name));
  else return false;
  const uint32_t first = uint32_t(o.vertices.size() / 3);
  auto& r = o.ranges[bone];
  if (r.first != r.second && r.second != first) return false;
  if (r.first == r.second) r.first = first;
  r.second = first + 8;
  for (int k = 0; k < 8; ++k) {
    const float x = (k == 1 || k == 2 || k == 5 || k == 6) ? c[3] : c[0];
    const float y = (k == 2 || k == 3 || k == 6 || k == 7) ? c[4] : c[1];
    const float z = k >= 4 ? c[5] : c[2];
    o.vertices.insert(o.vertices.end(), {x, y, z});
  }
  for (const auto& f : kBoxFaces) {
    Polygon p;
    p.material = mat;
    for (int i = 3; i >= 0; --i) p.corners.push_back(Corner{first + uint32_t(f[i]), kBoxUV[i][0], kBoxUV[i][1]});
    o.polygons.push_back(std::move(p));
  }
  return true;
}

bool frame(Track& t, std::istringstream& in) {
  Frame f;
  if (!(in >> f.t >> f.p[0] >> f.p[1] >> f.p[2])) return false;
  std::string tok;
  if (!(in >> tok)) return false;
  if (tok == "rot") {
    std::string axis;
    double deg;
    if (!(in >> axis >> deg) || (axis != "x" && axis != "y" && axis != "z")) return false;
    const double h = deg * M_PI / 360.0;
    f.q[0] = f.q[1] = f.q[2] = 0;
    f.q[axis[0] - 'x'] = float(std::sin(h));
    f.q[3] = float(std::cos(h));
  } else {
    f.q[0] = std::stof(tok);
    if (!(in >> f.q[1] >> f.q[2] >> f.q[3])) return false;
  }
  for (std::string k; in >> k;) {
    if (k == "flags") in >> f.flags;
    else if (k == "extra") in >> f.extra;
    else return false;
    if (!in) return false;
  }
  t.frames.push_back(f);
  return true;
}

bool parse(std::istream& text, Source& s) {
  int line_no = 0;
  std::map<std::string, uint32_t> bone_index;
  for (std::string line; std::getline(text, line);) {
    ++line_no;
    line = line.substr(0, line.find('#'));
    std::istringstream in(line);
    std::string kw;
    if (!(in >> kw)) continue;
    bool ok = true;
    Object* o = s.objects.empty() ? nullptr : &s.objects.back();
    Track* t = s.tracks.empty() ? nullptr : &s.tracks.back();
    Sequence* q = s.sequences.empty() ? nullptr : &s.sequences.back();
    uint32_t n;
    if (kw == "version") {
      ok = bool(in >> s.version) && s.version.size() == 4;
    } else if (kw == "magic") {
      std::string h;
      ok = bool(in >> h);
      if (ok) s.magic = uint32_t(std::stoul(h, nullptr, 16));
    } else if (kw == "count") {
      std::string what;
      ok = bool(in >> what >> n);
      s.counts[what] = n;
    } else if (kw == "truncate") {
      ok = bool(in >> n);
      s.truncate = n;
    } else if (kw == "material") {
      veltatool::TextMaterial m;
      ok = veltatool::parse_material(in, m);
      s.materials.push_back(std::move(m));
    } else if (kw == "object") {
      Object obj;
      in >> obj.name;
      s.objects.push_back(std::move(obj));
    } else if (kw == "vertex" && o) {
      float x, y, z;
      ok = bool(in >> x >> y >> z);
      o->vertices.insert(o->vertices.end(), {x, y, z});
    } else if (kw == "polygon" && o) {
      Polygon p;
      ok = bool(in >> p.material);
      for (std::string tok; ok && in >> tok;) {
        Corner c{uint32_t(std::stoul(tok)), 0, 0};
        ok = bool(in >> c.u >> c.v);
        p.corners.push_back(c);
      }
      o->polygons.push_back(std::move(p));
    } else if (kw == "box" && o) {
      ok = box(*o, in, bone_index);
    } else if (kw == "range" && o) {
      uint32_t bone, a, b;
      ok = bool(in >> bone >> a >> b);
      o->ranges[bone] = {a, b};
    } else if (kw == "vcount" && o) {
      ok = bool(in >> n);
      o->vcount = n;
    } else if (kw == "pcount" && o) {
      ok = bool(in >> n);
      o->pcount = n;
    } else if (kw == "bone") {
      Bone b;
      ok = bool(in >> b.name >> b.parent >> b.x >> b.y >> b.z);
      bone_index[b.name] = uint32_t(s.bones.size());
      s.bones.push_back(b);
    } else if (kw == "track") {
      Track tr;
      in >> tr.name;
      s.tracks.push_back(std::move(tr));
    } else if (kw == "frame" && t) {
      ok = frame(*t, in);
    } else if (kw == "fcount" && t) {
      ok = bool(in >> n);
      t->count = n;
    } else if (kw == "sequence") {
      Sequence sq;
      ok = bool(in >> sq.name >> sq.frames);
      for (std::string k; ok && in >> k;) {
        if (k == "flags") ok = bool(in >> sq.flags);
        else if (k == "kept") ok = bool(in >> sq.kept[0] >> sq.kept[1] >> sq.kept[2]);
        else ok = false;
      }
      s.sequences.push_back(std::move(sq));
    } else if (kw == "assign" && q) {
      Assign a;
      ok = bool(in >> a.bone >> a.track);
      q->assigns.push_back(a);
    } else if (kw == "kcount" && q) {
      ok = bool(in >> n);
      q->count = n;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "veltatool abi: line %d: cannot read \"%s\"\n", line_no, line.c_str());
      return false;
    }
  }
  return true;
}

uint32_t count(const Source& s, const char* what, size_t real) {
  const auto it = s.counts.find(what);
  return it != s.counts.end() ? it->second : uint32_t(real);
}

// A bone or track named by a word: its index among `names`, a number, or -1 / none.
std::optional<uint32_t> lookup(const std::string& w, const std::vector<std::string>& names) {
  if (w == "none" || w == "-1") return 0xFFFFFFFFu;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == w && !w.empty()) return uint32_t(i);
  if (!w.empty() && std::isdigit(static_cast<unsigned char>(w[0]))) return uint32_t(std::stoul(w));
  return std::nullopt;
}

bool abi_file(const Source& s, std::string& b) {
  const Layout l = layout_of(s.version);
  std::vector<std::string> bone_names, track_names;
  for (const Bone& x : s.bones) bone_names.push_back(x.name);
  for (const Track& x : s.tracks) track_names.push_back(x.name);

  put32(b, s.magic.value_or(0x424D444Cu));
  b.append(s.version.data(), 4);
  put32(b, count(s, "tracks", s.tracks.size()));
  put32(b, count(s, "sequences", s.sequences.size()));

  put32(b, count(s, "materials", s.materials.size()));
  for (const veltatool::TextMaterial& m : s.materials) {
    put32(b, m.skip);
    for (uint32_t i = 0; i < m.skip; ++i) put32(b, 0x5A5A0000u + i);
    if (m.skip) continue;
    put32(b, m.w);
    put32(b, m.h);
    if (l.material_names) putname(b, m.name);
    b.append(reinterpret_cast<const char*>(m.palette), 768);
    b.append(reinterpret_cast<const char*>(m.texels.data()), m.texels.size());
  }

  const uint32_t M = count(s, "bones", s.bones.size());
  put32(b, count(s, "objects", s.objects.size()));
  put32(b, M);
  for (const Object& o : s.objects) {
    put32(b, o.vcount.value_or(uint32_t(o.vertices.size() / 3)));
    put32(b, o.pcount.value_or(uint32_t(o.polygons.size())));
    if (l.object_names) putname(b, o.name);
    for (float f : o.vertices) putf(b, f);
    for (const Polygon& p : o.polygons) {
      const uint32_t n = uint32_t(p.corners.size());
      if (l.compact) put8(b, n), put8(b, p.material);
      else put32(b, n), put32(b, p.material);
      for (const Corner& c : p.corners) {
        if (l.compact) {
          put16(b, c.index);
          put16(b, fixed(c.u, 4096.0));
          put16(b, fixed(c.v, 4096.0));
        } else {
          put32(b, c.index);
          putf(b, float(c.u));
          putf(b, float(c.v));
        }
      }
    }
    for (uint32_t k = 0; k < s.bones.size(); ++k) {
      const auto it = o.ranges.find(k);
      put32(b, it != o.ranges.end() ? it->second.first : 0);
      put32(b, it != o.ranges.end() ? it->second.second : 0);
    }
  }
  for (const Bone& x : s.bones) {
    const auto parent = lookup(x.parent, bone_names);
    if (!parent) {
      std::fprintf(stderr, "veltatool abi: no bone %s\n", x.parent.c_str());
      return false;
    }
    put32(b, *parent);
    putf(b, x.x), putf(b, x.y), putf(b, x.z);
    if (l.bone_names) putname(b, x.name);
    if (l.bone_word) put32(b, 0);
  }

  for (const Track& t : s.tracks) {
    const uint32_t n = t.count.value_or(uint32_t(t.frames.size()));
    if (l.raw_frames) {
      put32(b, n);
      for (const Frame& f : t.frames) {
        putf(b, f.t);
        put32(b, f.flags);
        for (float v : f.p) putf(b, v);
        for (float v : f.q) putf(b, v);
        if (f.flags & 4) {
          put32(b, f.extra);
          for (uint32_t i = 0; i < f.extra * 3; ++i) putf(b, 0.0f);
        }
      }
    } else {
      put32(b, n);
      for (const Frame& f : t.frames) {
        put8(b, uint32_t(int64_t(std::trunc(f.t))) & 0xFF);
        for (float v : f.p) put16(b, fixed(v, 256.0));
      }
      put32(b, n);
      for (const Frame& f : t.frames) {
        put8(b, uint32_t(int64_t(std::trunc(f.t))) & 0xFF);
        for (float v : f.q) put16(b, fixed(v, 32767.0));
      }
    }
  }

  for (const Sequence& q : s.sequences) {
    putname(b, q.name);
    put32(b, l.frames_minus_one ? q.frames - 1 : q.frames);
    put32(b, 0);
    put32(b, 0);
    put32(b, q.flags);
    for (uint32_t k : q.kept) put32(b, k);
    put32(b, q.count.value_or(uint32_t(q.assigns.size())));
    for (const Assign& a : q.assigns) {
      const auto bone = lookup(a.bone, bone_names), track = lookup(a.track, track_names);
      if (!bone || !track) {
        std::fprintf(stderr, "veltatool abi: cannot assign %s %s\n", a.bone.c_str(), a.track.c_str());
        return false;
      }
      put32(b, *bone);
      put32(b, *track);
    }
  }
  if (s.truncate && *s.truncate < b.size()) b.resize(*s.truncate);
  return true;
}

int run(std::span<char*> args) {
  if (!args.empty() && std::strcmp(args[0], "dump") == 0) return veltatool::abi_dump(args.subspan(1));
  if (args.size() != 2 && args.size() != 3) {
    std::fprintf(stderr, "veltatool abi: bad arguments\n");
    return 2;
  }
  std::ifstream in(args[0]);
  Source s;
  if (!in) {
    std::fprintf(stderr, "veltatool abi: cannot read %s\n", args[0]);
    return 1;
  }
  if (!parse(in, s)) return 1;
  if (args.size() == 3) {
    s.version = args[2];
    if (s.version.size() != 4) {
      std::fprintf(stderr, "veltatool abi: a version has four characters\n");
      return 2;
    }
  }
  std::string bytes;
  if (!abi_file(s, bytes)) return 1;
  std::ofstream out(args[1], std::ios::binary);
  out << bytes;
  if (!out) {
    std::fprintf(stderr, "veltatool abi: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}

veltatool::Registro registro("abi",
                             "abi SOURCE.TXT OUT.ABI [VERSION] | abi dump FILE   3D animation file (versions 1010 "
                             "to 1050)",
                             run);

}  // namespace
