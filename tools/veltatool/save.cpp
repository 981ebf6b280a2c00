// veltatool save: saved games, read and written from their layout apart from the game's code.
//
//   save dump FILE           the full form: the container, the header's fields and where the
//                            sections start (their tags and offsets); the short form (any file
//                            that is not "SAVT"): the CRC check, the names, the viewer state and
//                            each unit record
//   save header VARIANT OUT  a full-form file of the sample mission with its header and empty
//                            sections (path byte 0, world, interface and viewers absent, music
//                            words 0), for the tests and the fuzz seeds
// VARIANT: valida          as above
//          parada          running byte 0 and nothing else
//          n_pasado        the container's length is larger than the payload
//          n_cero          the container's length is 0 (an empty payload)
//          cuenta_enorme   the sprite-library count is 0x7FFFFFFF
//          nombre_sin_fin  the mission name fills its 260 bytes without a terminator
//          briefing_enorme the briefing's length is 0xFFFFFFF0
//          cortada         the payload stops inside the viewer records of the header
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Utils/Crc32.h"
#include "Utils/Deflate.h"
#include "veltatool/Command.h"

namespace {

constexpr size_t kNombre = 260, kRuta = 256, kToken = 32;

struct Escritor {
  std::vector<uint8_t> b;
  void u8(uint32_t v) { b.push_back(uint8_t(v)); }
  void u32(uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(v >> (8 * k)));
  }
  void f32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    u32(u);
  }
  void nombre(const std::string& s, size_t n = kNombre) {
    for (size_t k = 0; k < n; ++k) b.push_back(k < s.size() ? uint8_t(s[k]) : 0);
  }
};

// Header fields 2 to 28 of the sample mission (no notebook, libraries, briefing or tutorial).
void Cabecera(Escritor& w, const std::string& variante) {
  w.u8(1);  // viewer pointer
  for (int v = 0; v < 2; ++v) {
    w.u32(uint32_t(v)), w.f32(320), w.f32(240), w.f32(0), w.u32(uint32_t(-1)), w.f32(3.4e38f), w.f32(3.4e38f);
  }
  w.nombre("");
  for (int k = 0; k < 5; ++k) w.u32(0);
  w.u8(1);
  w.u32(variante == "cuenta_enorme" ? 0x7FFFFFFFu : 0);
  if (variante == "briefing_enorme") {
    w.u32(1), w.u32(0xFFFFFFF0u);
  } else {
    w.u32(0);
  }
  w.u32(0);  // tutorial
  w.u8(0);
  w.nombre("MUESTRA.STR");
  w.nombre(variante == "nombre_sin_fin" ? std::string(kNombre, 'M') : "MUESTRA");
  w.nombre("MUESTRA");
  w.u8(1), w.u32(0), w.u32(25), w.u8(0), w.u8(0), w.u8(0);
  for (int k = 0; k < 6; ++k) w.u32(0);
  w.u32(1);  // difficulty
}

int Header(const std::string& variante, const char* szSalida) {
  static const char* const kVariantes[] = {"valida",          "parada",        "n_pasado", "n_cero", "cuenta_enorme",
                                           "nombre_sin_fin", "briefing_enorme", "cortada"};
  bool conocida = false;
  for (const char* v : kVariantes) conocida = conocida || variante == v;
  if (!conocida) {
    std::fprintf(stderr, "veltatool save header: unknown variant %s\n", variante.c_str());
    return 2;
  }
  Escritor p;
  p.u8(variante == "parada" ? 0 : 1);
  if (variante != "parada") {
    Cabecera(p, variante);
    p.u8(0);                  // path-finding state
    p.u8(0), p.u8(0), p.u8(0);  // world, interface and viewers absent
    p.u32(0), p.u32(0), p.u32(0);
  }
  if (variante == "cortada") p.b.resize(40);
  Escritor f;
  f.b = {'S', 'A', 'V', 'T'};
  f.u32(variante == "n_cero" ? 0 : variante == "n_pasado" ? uint32_t(p.b.size() + 100) : uint32_t(p.b.size()));
  f.b.insert(f.b.end(), p.b.begin(), p.b.end());
  std::ofstream out(szSalida, std::ios::binary);
  out.write(reinterpret_cast<const char*>(f.b.data()), std::streamsize(f.b.size()));
  return out ? 0 : 1;
}

// ---- dump ----

struct Lector {
  const std::vector<uint8_t>& b;
  size_t i;
  bool bien = true;
  bool hay(size_t n) {
    if (b.size() - i < n) bien = false;
    return bien;
  }
  uint32_t u32() {
    if (!hay(4)) return 0;
    const uint32_t v = uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 | uint32_t(b[i + 3]) << 24;
    i += 4;
    return v;
  }
  uint8_t u8() { return hay(1) ? b[i++] : 0; }
  float f32() {
    const uint32_t u = u32();
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  std::string nombre(size_t n) {
    if (!hay(n)) return "";
    std::string s(reinterpret_cast<const char*>(&b[i]), strnlen(reinterpret_cast<const char*>(&b[i]), n));
    i += n;
    return s;
  }
};

void DumpInfoVisor(Lector& r, const char* szQue) {
  const int32_t esc = int32_t(r.u32());
  const float x = r.f32(), y = r.f32(), z = r.f32();
  const int32_t cam = int32_t(r.u32());
  const float inc = r.f32(), ang = r.f32();
  std::printf("%s: scenario %d xyz %g %g %g camera %d inclination %g angle %g\n", szQue, esc, double(x), double(y),
              double(z), cam, double(inc), double(ang));
}

void DumpOpcional(Lector& r, const char* szQue) {
  const uint32_t presente = r.u32();
  if (!presente) return (void)std::printf("%s: none\n", szQue);
  const uint32_t l = r.u32();
  if (!r.hay(l)) return (void)std::printf("%s: length %u past the end\n", szQue, l);
  std::printf("%s: \"%s\" (length %u)\n", szQue, r.nombre(l).c_str(), l);
}

int DumpCompleta(const std::vector<uint8_t>& f) {
  Lector c{f, 4};
  const uint32_t n = c.u32();
  std::printf("SAVT payload %u bytes (file %zu)\n", n, f.size());
  if (f.size() < 8 || n > f.size() - 8) return std::printf("payload past the end of the file\n"), 1;
  const std::vector<uint8_t> p(f.begin() + 8, f.begin() + 8 + n);
  Lector r{p, 0};
  const uint8_t en_marcha = r.u8();
  std::printf("running %u\n", en_marcha);
  if (!en_marcha) return 0;
  std::printf("viewer pointer %u\n", r.u8());
  DumpInfoVisor(r, "VISORES");
  DumpInfoVisor(r, "VISOR_POR_DEFECTO");
  std::printf("notebook \"%s\"", r.nombre(kNombre).c_str());
  for (int k = 0; k < 5; ++k) std::printf(" %d", int32_t(r.u32()));
  std::printf("\nsprite libraries: initialised %u", r.u8());
  const uint32_t libs = r.u32();
  std::printf(", %u\n", libs);
  if (uint64_t{libs} * kRuta > p.size() - r.i) return std::printf("library count past the end\n"), 1;
  for (uint32_t k = 0; k < libs; ++k) std::printf("  %s\n", r.nombre(kRuta).c_str());
  DumpOpcional(r, "briefing");
  DumpOpcional(r, "tutorial");
  std::printf("menu open %u\n", r.u8());
  std::printf("text table \"%s\"\n", r.nombre(kNombre).c_str());
  std::printf("mission \"%s\"\n", r.nombre(kNombre).c_str());
  std::printf("folder \"%s\"\n", r.nombre(kNombre).c_str());
  std::printf("viewer free %u\n", r.u8());
  // One read per statement: the order of a call's arguments is unspecified.
  const uint32_t ticks = r.u32();
  const int32_t rate = int32_t(r.u32());
  std::printf("ticks %u rate %d\n", ticks, rate);
  const uint8_t traza = r.u8();
  const uint8_t captura = r.u8();
  const uint8_t rect = r.u8();
  std::printf("trace-3 %u capture %u rect valid %u rect", traza, captura, rect);
  for (int k = 0; k < 4; ++k) std::printf(" %d", int32_t(r.u32()));
  std::printf(" point");
  for (int k = 0; k < 2; ++k) std::printf(" %d", int32_t(r.u32()));
  std::printf("\ndifficulty %d\n", int32_t(r.u32()));
  if (!r.bien) return std::printf("header cut\n"), 1;
  std::printf("@%zu path-finding %u\n", r.i, r.u8());
  // The sections' bodies belong to their owners: only their present bytes and tags are shown.
  const size_t iSecciones = r.i;
  for (const char* tag : {"MUND", "SUPR", "GVVI"}) {
    for (size_t k = iSecciones; k + 4 <= p.size(); ++k)
      if (std::memcmp(&p[k], tag, 4) == 0) {
        std::printf("@%zu %s\n", k, tag);
        break;
      }
  }
  if (p.size() >= iSecciones + 12) {
    Lector m{p, p.size() - 12};
    const uint32_t a = m.u32(), b = m.u32(), c2 = m.u32();
    std::printf("@%zu music %u %u %u\n", p.size() - 12, a, b, c2);
  }
  return 0;
}

int DumpSencilla(const std::vector<uint8_t>& f) {
  if (f.size() < 4) return std::printf("short file of %zu bytes\n", f.size()), 1;
  const uint32_t crc = uint32_t(f[0]) | uint32_t(f[1]) << 8 | uint32_t(f[2]) << 16 | uint32_t(f[3]) << 24;
  size_t cursor = 4;
  velta::InflateDecoder d([&](uint8_t* out, size_t n) {
    const size_t k = std::min(n, f.size() - cursor);
    std::memcpy(out, f.data() + cursor, k);
    cursor += k;
    return k;
  });
  std::vector<uint8_t> p;
  uint8_t trozo[16384];
  for (size_t n; (n = d.read(trozo, sizeof trozo)) > 0;) p.insert(p.end(), trozo, trozo + n);
  if (d.status() != velta::InflateDecoder::Progress::Done) return std::printf("damaged: %s\n", d.error()), 1;
  const uint32_t real = velta::crc32(p.data(), p.size());
  std::printf("short form: %zu plain bytes, crc %08x %s\n", p.size(), crc, crc == real ? "ok" : "MISMATCH");
  Lector r{p, 0};
  const uint8_t lead = r.u8();
  std::printf("lead %u\n", lead);
  std::printf("mission \"%s\"\n", r.nombre(kNombre).c_str());
  std::printf("folder \"%s\"\n", r.nombre(kNombre).c_str());
  const uint8_t nv = r.u8();
  std::printf("viewer state %u bytes\n", nv);
  if (!r.hay(nv)) return std::printf("viewer state cut\n"), 1;
  r.i += nv;
  while (r.bien && r.i < p.size()) {
    const uint8_t m = r.u8();
    if (m == 0) return std::printf("end\n"), crc == real ? 0 : 1;
    if (!r.hay(kToken + m)) break;
    const std::string token = r.nombre(kToken);
    std::printf("unit %s %u bytes", token.c_str(), m);
    if (m == 20) {
      const float x = r.f32(), y = r.f32(), z = r.f32();
      const uint32_t a = r.u32();
      const int32_t e = int32_t(r.u32());
      std::printf(": xyz %g %g %g angle %08x scenario %d", double(x), double(y), double(z), a, e);
    } else {
      r.i += m;
    }
    std::printf("\n");
  }
  std::printf("records cut before the end byte\n");
  return 1;
}

int save_cmd(std::span<char*> args) {
  if (args.size() == 2 && std::string(args[0]) == "dump") {
    std::ifstream in(args[1], std::ios::binary);
    if (!in) return std::fprintf(stderr, "veltatool save: cannot read %s\n", args[1]), 1;
    const std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), {});
    return f.size() >= 4 && std::memcmp(f.data(), "SAVT", 4) == 0 ? DumpCompleta(f) : DumpSencilla(f);
  }
  if (args.size() == 3 && std::string(args[0]) == "header") return Header(args[1], args[2]);
  std::fprintf(stderr, "usage: veltatool save dump FILE | save header VARIANT OUT\n");
  return 2;
}

veltatool::Registro registro("save", "save dump FILE | save header VARIANT OUT (saved games)", save_cmd);

}  // namespace
