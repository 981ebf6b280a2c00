// veltatool stage SOURCE OUT: writes the stage file of a pre-drawn scenario (versions 0, 1, 2)
// from a text source, with its scenery volumes, camera records, water-mask rows and masks.
// Written from the file layout, apart from the game's reader: the masks come from 0/1/2 grids
// through this command's own encoders (old run-length; delta cells and spans). `stage dump`
// (stage_dump.cpp) reads a stage file, and its .DES, through the game's loaders.
//
// Source:
//   version 0|1|2
//   special 0|1                       version 2: the special-last-view byte (default 1)
//   encoding cell|span|best           delta masks of version 2 (default best; 0 and 1 are old)
//   volume cylinder X Y Z RADIUS HEIGHT
//   volume prism X Y Z A B C D X1 Y1 X2 Y2 ...   top plane and base polygon
//   view OFFX OFFY ROTATION INCLINATION           degrees; the views in view order
//     water WIDTH                      rows of hex bytes follow, up to "end"; a line "*N BYTES..."
//                                      is N equal rows
//     mask VOLUME X Y                  rows follow, up to "end": words of digits 0/1/2 or "N*D"
//                                      (N times digit D); a line "*N WORDS..." is N equal rows
//     mask VOLUME auto                 the volume's silhouette in this view: 2 where a pixel's
//                                      centre is inside, 1 where only a corner is
//   end                                closes the view
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/dumps.h"
#include "veltatool/proyeccion.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

using Filas = std::vector<std::vector<uint8_t>>;

// One mask of a view. x and y place its top-left pixel in the view, volumen indexes
// Escena::volumenes, and filas holds pixel values 0 to 2. The rows share one width, which Lee
// checks for typed masks and Silueta gives by construction; Escribe and the encoders take the
// width from row 0, so a mask must have a row.
struct Mascara {
  uint32_t volumen = 0;
  int32_t x = 0, y = 0;
  Filas filas;
};

// Camera settings with the water rows and masks that belong to them. Water rows may differ in
// length, because Escribe stores a byte count for each one.
struct Vista {
  float ox = 0, oy = 0, rot = 0, inc = 0;
  bool agua = false;
  uint32_t anchoAgua = 0;
  std::vector<std::vector<uint8_t>> filasAgua;
  std::vector<Mascara> mascaras;
};

// A cylinder uses radio and alto; a prism uses plano and puntos. plano holds a, b, c, d of the top
// plane a x + b y + c z + d = 0, and puntos is a flat list of x, y pairs. Both are relative to the
// volume's own x, y, z.
struct Volumen {
  bool cilindro = true;
  float x = 0, y = 0, z = 0;
  float radio = 0, alto = 0;
  float plano[4] = {0, 0, 1, 0};
  std::vector<float> puntos;
};

struct Escena {
  uint32_t version = 2;
  uint8_t especial = 1;
  std::string codificacion = "best";
  std::vector<Volumen> volumenes;
  std::vector<Vista> vistas;
};

// Ends the parse by exception. stage catches it, prints the message after the source name and
// returns 1.
[[noreturn]] void fallo(const SourceLine& l, const std::string& que) {
  throw std::runtime_error("line " + std::to_string(l.number) + ": " + que);
}

// The token must be consumed to its end, so "1.5x" is refused instead of being read as 1.5.
float real(const SourceLine& l, const std::string& t) {
  char* fin = nullptr;
  const float v = std::strtof(t.c_str(), &fin);
  if (!fin || *fin) fallo(l, "bad number '" + t + "'");
  return v;
}

long entero(const SourceLine& l, const std::string& t, int base = 10) {
  char* fin = nullptr;
  const long v = std::strtol(t.c_str(), &fin, base);
  if (!fin || *fin) fallo(l, "bad number '" + t + "'");
  return v;
}

// Declared ahead because Lee draws automatic masks while it is still parsing.
Mascara Silueta(const Volumen& vol, const Vista& v);

// Parses the source in one pass. The nested blocks share the index i: an inner loop leaves it on
// its own "end" line and the enclosing loop's ++i steps past it. Volumes must come before the
// masks that name them, since the index is checked at once. Each source line needs at least one
// token, as tokens[0] is read without a test.
Escena Lee(const std::vector<SourceLine>& ls) {
  Escena e;
  for (size_t i = 0; i < ls.size(); ++i) {
    const SourceLine& l = ls[i];
    const auto& t = l.tokens;
    if (t[0] == "version" && t.size() == 2) {
      // A negative number wraps to a large unsigned value, so the test below refuses it too.
      e.version = uint32_t(entero(l, t[1]));
      if (e.version > 2) fallo(l, "versions are 0, 1 and 2");
    } else if (t[0] == "special" && t.size() == 2) {
      e.especial = uint8_t(entero(l, t[1]));
    } else if (t[0] == "encoding" && t.size() == 2) {
      e.codificacion = t[1];
      if (t[1] != "cell" && t[1] != "span" && t[1] != "best") fallo(l, "unknown encoding");
    } else if (t[0] == "volume" && t.size() == 7 && t[1] == "cylinder") {
      Volumen v;
      v.x = real(l, t[2]), v.y = real(l, t[3]), v.z = real(l, t[4]), v.radio = real(l, t[5]), v.alto = real(l, t[6]);
      e.volumenes.push_back(v);
    } else if (t[0] == "volume" && t.size() >= 9 && t[1] == "prism" && (t.size() - 9) % 2 == 0) {
      Volumen v;
      v.cilindro = false;
      v.x = real(l, t[2]), v.y = real(l, t[3]), v.z = real(l, t[4]);
      // Tokens 5 to 8 are the plane and the rest are base points. The even-count test in the
      // condition above ensures that those come in whole x, y pairs.
      for (int k = 0; k < 4; ++k) v.plano[k] = real(l, t[size_t(5 + k)]);
      for (size_t k = 9; k < t.size(); ++k) v.puntos.push_back(real(l, t[k]));
      e.volumenes.push_back(v);
    } else if (t[0] == "view" && t.size() == 5) {
      Vista v;
      v.ox = real(l, t[1]), v.oy = real(l, t[2]), v.rot = real(l, t[3]), v.inc = real(l, t[4]);
      for (++i; i < ls.size() && ls[i].tokens[0] != "end"; ++i) {
        const SourceLine& m = ls[i];
        if (m.tokens[0] == "water" && m.tokens.size() == 2) {
          v.agua = true;
          v.anchoAgua = uint32_t(entero(m, m.tokens[1]));
          for (++i; i < ls.size() && ls[i].tokens[0] != "end"; ++i) {
            const auto& tk = ls[i].tokens;
            // A first token such as "*3" repeats the rest of the line: "*3 FF 00" adds three rows
            // of two bytes. The byte loop then starts at token 1 to leave the count out.
            const bool repetida = tk[0][0] == '*';
            const long veces = repetida ? entero(ls[i], tk[0].substr(1)) : 1;
            std::vector<uint8_t> fila;
            for (size_t b = repetida ? 1 : 0; b < tk.size(); ++b) fila.push_back(uint8_t(entero(ls[i], tk[b], 16)));
            for (long k = 0; k < veces; ++k) v.filasAgua.push_back(fila);
          }
        } else if (m.tokens[0] == "mask" && m.tokens.size() == 3 && m.tokens[2] == "auto") {
          const uint32_t vol = uint32_t(entero(m, m.tokens[1]));
          if (vol >= e.volumenes.size()) fallo(m, "mask of a volume not declared before it");
          // The camera values of v were set from the "view" line, so the silhouette can be drawn
          // before the view is complete. Silueta does not know the volume's index, hence the
          // assignment after it.
          Mascara k = Silueta(e.volumenes[vol], v);
          k.volumen = vol;
          if (k.filas.empty()) fallo(m, "the volume does not show in this view");
          v.mascaras.push_back(k);
          // An automatic mask has no rows and no "end" of its own; the next "end" closes the view.
          continue;
        } else if (m.tokens[0] == "mask" && m.tokens.size() == 4) {
          Mascara k;
          k.volumen = uint32_t(entero(m, m.tokens[1]));
          k.x = int32_t(entero(m, m.tokens[2])), k.y = int32_t(entero(m, m.tokens[3]));
          if (k.volumen >= e.volumenes.size()) fallo(m, "mask of a volume not declared before it");
          for (++i; i < ls.size() && ls[i].tokens[0] != "end"; ++i) {
            const SourceLine& f = ls[i];
            size_t primero = 0, veces = 1;
            if (f.tokens[0][0] == '*') veces = size_t(entero(f, f.tokens[0].substr(1))), primero = 1;
            std::vector<uint8_t> fila;
            for (size_t w = primero; w < f.tokens.size(); ++w) {
              const std::string& t = f.tokens[w];
              const size_t estrella = t.find('*');
              size_t n = 1;
              std::string digitos = t;
              // "12*2" gives twelve pixels of value 2. The digits after the star repeat as a
              // group, so "3*01" gives 010101.
              if (estrella != std::string::npos) n = size_t(entero(f, t.substr(0, estrella))), digitos = t.substr(estrella + 1);
              for (size_t r = 0; r < n; ++r)
                for (char c : digitos) {
                  if (c < '0' || c > '2') fallo(f, "mask digits are 0, 1 and 2");
                  fila.push_back(uint8_t(c - '0'));
                }
            }
            // The widths are compared before the row is added, and row 0 sets the width for the
            // whole mask.
            if (!k.filas.empty() && fila.size() != k.filas[0].size()) fallo(f, "mask rows differ in width");
            for (size_t r = 0; r < veces; ++r) k.filas.push_back(fila);
          }
          if (k.filas.empty() || k.filas[0].empty()) fallo(m, "empty mask");
          v.mascaras.push_back(k);
        } else {
          fallo(m, "expected water, mask or end");
        }
        // The inner loops stop either on "end" or past the last line; the second case means that
        // the block was never closed.
        if (i == ls.size()) fallo(m, "block without end");
      }
      if (i == ls.size()) fallo(l, "view without end");
      e.vistas.push_back(v);
    } else {
      fallo(l, "unknown line");
    }
  }
  return e;
}

// ---- Silhouettes: the volume's outline through the view's camera. ----
Mascara Silueta(const Volumen& vol, const Vista& v) {
  // Projects the volume's bottom and top corners, takes their outline and samples it pixel by
  // pixel. With fewer than three outline points the mask comes back without rows, which Lee
  // reports as a volume that does not show.
  Mascara m;
  const CamaraVista cam{v.rot, v.inc, v.ox, v.oy};
  std::vector<Punto> esquinas;
  // Adds the bottom and top points above one base position; techo is the height over vol.z.
  auto base = [&](double bx, double by, double techo) {
    esquinas.push_back(cam.proyecta(vol.x + bx, vol.y + by, vol.z));
    esquinas.push_back(cam.proyecta(vol.x + bx, vol.y + by, vol.z + techo));
  };
  if (vol.cilindro) {
    // The circle is approximated by 32 points, one every 11.25 degrees.
    for (int k = 0; k < 32; ++k) base(vol.radio * std::cos(k * M_PI / 16), vol.radio * std::sin(k * M_PI / 16), vol.alto);
  } else {
    for (size_t k = 0; k + 1 < vol.puntos.size(); k += 2) {
      const double px = vol.puntos[k], py = vol.puntos[k + 1];
      // Solves the top plane for z at this corner: plane 0 0 1 -100 gives -(0 + 0 - 100) / 1 =
      // 100. The third coefficient is the divisor, so it must not be zero.
      base(px, py, -(vol.plano[0] * px + vol.plano[1] * py + vol.plano[3]) / vol.plano[2]);
    }
  }
  const std::vector<Punto> h = envolvente(esquinas);
  if (h.size() < 3) return m;
  double x0 = h[0].x, x1 = h[0].x, y0 = h[0].y, y1 = h[0].y;
  for (const Punto& p : h) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  // The box grows outward to whole pixels: an outline from 10.3 to 14.2 starts at column 10 and is
  // 15 - 10 = 5 wide. Rounding inward would lose the partly covered border pixels.
  m.x = int32_t(std::floor(x0)), m.y = int32_t(std::floor(y0));
  const int w = int(std::ceil(x1)) - m.x, alto = int(std::ceil(y1)) - m.y;
  for (int y = 0; y < alto; ++y) {
    std::vector<uint8_t> fila;
    for (int x = 0; x < w; ++x) {
      const double px = m.x + x, py = m.y + y;
      uint8_t val = dentro(h, px + 0.5, py + 0.5) ? 2 : 0;
      // The bits of c pick the four corners: (0,0), (1,0), (0,1), (1,1). The loop stops at the
      // first one inside, and a centre hit skips it, so 2 wins over 1.
      if (!val)
        for (int c = 0; c < 4 && !val; ++c) val = dentro(h, px + (c & 1), py + (c >> 1)) ? 1 : 0;
      fila.push_back(val);
    }
    m.filas.push_back(fila);
  }
  return m;
}

// ---- Old run-length masks: h row offsets, then runs whose values cycle 0, 1, 2, 1. ----
std::vector<uint8_t> MascaraAntigua(const Filas& g) {
  // Row offsets count from the first run byte, not from the start of the table, because the table
  // is put in front at the end.
  std::vector<uint8_t> offs, runs;
  for (const auto& fila : g) {
    put_u32(offs, uint32_t(runs.size()));
    int fase = 0;
    // Phases 0, 1, 2, 3 stand for values 0, 1, 2, 1.
    auto valor = [](int f) { return f == 2 ? 2 : f & 1; };
    for (size_t x = 0; x < fila.size();) {
      // Zero-length runs step over phases whose value is not wanted: the row 2 2 0 becomes 0 0 2 0
      // 1. The loop ends because pixels are 0, 1 or 2 and each of these occurs in the cycle.
      while (valor(fase) != fila[x]) {
        runs.push_back(0);
        fase = (fase + 1) % 4;
      }
      size_t n = 1;
      while (x + n < fila.size() && fila[x + n] == fila[x] && n < 255) ++n;
      // A run fits one byte, so 300 zeros are stored as 255, three empty runs to get back to phase
      // 0, then 45.
      runs.push_back(uint8_t(n));
      x += n;
      fase = (fase + 1) % 4;
    }
  }
  offs.insert(offs.end(), runs.begin(), runs.end());
  return offs;
}

// ---- Delta blocks. ----
uint8_t Px(const Filas& g, size_t y, size_t x) { return x < g[y].size() ? g[y][x] : 0; }

std::vector<uint8_t> BloqueCeldas(const Filas& g, size_t y0, size_t filas) {
  // Cells are 8 pixels wide. A width that is a multiple of 8 gets one extra empty cell with code
  // 0: width 16 makes 3 cells.
  const size_t w = g[0].size(), celdas = (w >> 3) + 1;
  // Two bits per cell, stored from position 1, so the lowest two bits of the first byte stay 0.
  // The size allows for that shift: 4 cells use positions 1 to 4 and need 2 bytes.
  std::vector<uint8_t> tabla((celdas >> 2) + 1, 0), datos;
  for (size_t c = 0; c < celdas; ++c) {
    const size_t x0 = c * 8, x1 = std::min(w, x0 + 8);
    int code = 0;
    bool uniforme = true;
    if (x0 < x1) {
      code = Px(g, y0, x0);
      for (size_t y = y0; y < y0 + filas; ++y)
        for (size_t x = x0; x < x1; ++x) uniforme = uniforme && Px(g, y, x) == code;
    }
    if (!uniforme) {
      // Codes 0 to 2 are the value of a uniform cell, which leaves 3 free to mean that pixels
      // follow.
      code = 3;
      // Two bytes per row, four pixels per byte, lowest bits first: row 1, pixel 5 goes to byte 3,
      // bits 2 and 3. A short block or narrow cell still takes 16 bytes, with the absent pixels 0.
      uint8_t mix[16] = {0};
      for (size_t r = 0; r < filas; ++r)
        for (size_t k = 0; k < x1 - x0; ++k) mix[2 * r + k / 4] |= uint8_t(Px(g, y0 + r, x0 + k) << (2 * (k % 4)));
      datos.insert(datos.end(), mix, mix + 16);
    }
    tabla[(c + 1) / 4] |= uint8_t(code << (2 * ((c + 1) % 4)));
  }
  tabla.insert(tabla.end(), datos.begin(), datos.end());
  return tabla;
}

// A stretch of non-zero pixels in one row, from ini up to but not including fin. izq and der tell
// whether its first and last pixels are 1 instead of 2; di and df are the steps of the two ends
// towards the next row.
struct Span {
  int ini, fin;
  bool izq, der;
  int di = 0, df = 0;
};

// Splits a row into spans: 0 1 2 2 1 0 gives ini 1, fin 5 with both edges soft. A seventh span
// returns false, and the block then falls back to cells.
bool Spans(const std::vector<uint8_t>& fila, std::vector<Span>& out) {
  out.clear();
  size_t x = 0;
  while (x < fila.size()) {
    if (!fila[x]) {
      ++x;
      continue;
    }
    Span s{int(x), 0, false, false};
    // A span has at most one soft pixel at each end, so 2 1 2 splits into two touching spans, and
    // a lone 1 counts as a left edge.
    if (fila[x] == 1) s.izq = true, ++x;
    while (x < fila.size() && fila[x] == 2) ++x;
    if (x < fila.size() && fila[x] == 1) s.der = true, ++x;
    s.fin = int(x);
    out.push_back(s);
    if (out.size() > 6) return false;
  }
  return true;
}

bool Largo(std::vector<uint8_t>& out, const Span& s) {
  // The steps get 4 bits each, stored plus 7, so -7 to 8 becomes 0 to 15; the ends get 10 bits
  // each. Anything beyond would spill into the neighbouring fields.
  if (s.di < -7 || s.di > 8 || s.df < -7 || s.df > 8 || s.ini > 1023 || s.fin > 1023) return false;
  // Bit 0 is set here and clear in the one-byte form that BloqueSpans writes, so the two forms
  // differ in their lowest bit.
  const uint32_t v = 1u | (s.der ? 4u : 0u) | (s.izq ? 8u : 0u) | uint32_t(s.df + 7) << 4 | uint32_t(s.di + 7) << 8 |
                     uint32_t(s.fin) << 12 | uint32_t(s.ini) << 22;
  put_u32(out, v);
  return true;
}

// The span form of a block; false when it cannot hold the block.
bool BloqueSpans(const Filas& g, size_t y0, size_t filas, std::vector<uint8_t>& out) {
  if (g[0].size() >= 1024) return false;
  std::vector<std::vector<Span>> s(filas);
  for (size_t r = 0; r < filas; ++r)
    if (!Spans(g[y0 + r], s[r])) return false;
  // Spans are paired by position, and just when both rows have the same number. Otherwise the
  // steps stay 0 and the next row is written in full.
  for (size_t r = 0; r + 1 < filas; ++r)
    if (s[r].size() == s[r + 1].size())
      for (size_t k = 0; k < s[r].size(); ++k) s[r][k].di = s[r + 1][k].ini - s[r][k].ini, s[r][k].df = s[r + 1][k].fin - s[r][k].fin;
  // The last row sends no change of deltas: it keeps those of the row above.
  if (filas > 1 && s[filas - 1].size() == s[filas - 2].size())
    for (size_t k = 0; k < s[filas - 1].size(); ++k) s[filas - 1][k].di = s[filas - 2][k].di, s[filas - 1][k].df = s[filas - 2][k].df;
  // Byte 0 has one bit per row that carries a record. Row 0 is written in full, so bit 0 ends up
  // set.
  out.assign(1, 0);
  for (size_t r = 0; r < filas; ++r) {
    std::vector<uint8_t> reg;
    if (r == 0 || s[r].size() != s[r - 1].size()) {
      // A full record starts with an odd byte, 2 * count + 1, and has a long form per span. The
      // change records below keep bit 0 of their header clear. A row without spans is the single
      // byte 1.
      reg.push_back(uint8_t(s[r].size() * 2 + 1));
      for (const Span& x : s[r])
        if (!Largo(reg, x)) return false;
    } else {
      uint8_t cab = 0;
      std::vector<uint8_t> cuerpo;
      for (size_t k = 0; k < s[r].size(); ++k) {
        const Span &a = s[r - 1][k], &b = s[r][k];
        // The row above plus its steps already gives this row's ends, so what is sent is the
        // change of step. One span with straight vertical sides takes 6 bytes for the whole block:
        // the row bits, the header 3 and one long form.
        const int ci = b.di - a.di, cf = b.df - a.df;
        if (std::abs(ci) > 1 || std::abs(cf) > 1 || std::abs(a.di) >= 8 || std::abs(a.df) >= 8) {
          if (!Largo(cuerpo, b)) return false;
        } else if (ci || cf || a.izq != b.izq || a.der != b.der) {
          // Each change is stored plus 1 in two bits: ci = 1, cf = 0 and a soft left edge give
          // 0x80 + 0x10 + 0x08 = 0x98.
          cuerpo.push_back(uint8_t((b.der ? 4 : 0) | (b.izq ? 8 : 0) | (cf + 1) << 4 | (ci + 1) << 6));
        } else {
          continue;
        }
        cab |= uint8_t(1 << (k + 1));
      }
      // Nothing changed, so the row adds no bytes and its bit in out[0] stays clear.
      if (!cab) continue;
      reg.push_back(cab);
      reg.insert(reg.end(), cuerpo.begin(), cuerpo.end());
    }
    out[0] |= uint8_t(1 << r);
    out.insert(out.end(), reg.begin(), reg.end());
  }
  return true;
}

std::vector<uint8_t> MascaraDelta(const Filas& g, const std::string& modo) {
  const size_t h = g.size();
  std::vector<uint8_t> tabla, datos;
  // The table has h / 8 + 1 offsets, counted from the end of the table. With h = 16 the third
  // entry has no block and points to the end of the data; with h = 20 the third block has 4 rows.
  for (size_t b = 0; b <= h / 8; ++b) {
    put_u32(tabla, uint32_t(datos.size()));
    if (b * 8 >= h) continue;
    const size_t filas = std::min<size_t>(8, h - b * 8);
    std::vector<uint8_t> celdas = BloqueCeldas(g, b * 8, filas), spans;
    const bool conSpans = modo != "cell" && BloqueSpans(g, b * 8, filas, spans);
    // "span" takes spans wherever they can hold the block, "best" when they are no longer than the
    // cells. Both forms can be mixed in one mask, since bit 0 of a block's first byte is 0 for
    // cells and 1 for spans.
    const bool usaSpans = conSpans && (modo == "span" || spans.size() <= celdas.size());
    const std::vector<uint8_t>& elegido = usaSpans ? spans : celdas;
    datos.insert(datos.end(), elegido.begin(), elegido.end());
  }
  tabla.insert(tabla.end(), datos.begin(), datos.end());
  return tabla;
}

void PutF(std::vector<uint8_t>& o, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  put_u32(o, v);
}

// Overwrites a 32-bit little-endian field reserved earlier; its four bytes must already exist in
// o.
void Parchea(std::vector<uint8_t>& o, size_t en, uint32_t v) {
  for (int i = 0; i < 4; ++i) o[en + size_t(i)] = uint8_t(v >> (8 * i));
}

// Builds the file front to back: header, view records, item tables, mask data, water masks, volume
// records, shapes. Offsets known later are written as 0 and patched, so the field positions used
// here must follow any change of layout.
std::vector<uint8_t> Escribe(const Escena& e) {
  const uint32_t n = uint32_t(e.vistas.size());
  const bool agua = e.version >= 1;
  std::vector<uint8_t> o;
  put_u32(o, e.version);
  for (int i = 0; i < 24; ++i) o.push_back(uint8_t(0xA0 + i));
  if (e.version == 2) o.push_back(e.especial);
  put_u32(o, n);
  put_u32(o, uint32_t(e.volumenes.size()));
  for (int i = 0; i < 4; ++i) put_u32(o, 0);
  // These are positions of header fields, taken before the five zero words are added. The word
  // between pMascaras and pFormas is not patched and stays 0.
  const size_t pVolumenes = o.size(), pItems = pVolumenes + 4, pMascaras = pItems + 4, pFormas = pMascaras + 8;
  for (int i = 0; i < 5; ++i) put_u32(o, 0);
  // Stored order: view order in version 2; the last view first in versions 0 and 1.
  std::vector<uint32_t> orden;
  // Three views in version 0 are stored as 2, 0, 1. The test for n == 0 keeps n - 1 from wrapping
  // below.
  if (e.version == 2 || n == 0) {
    for (uint32_t i = 0; i < n; ++i) orden.push_back(i);
  } else {
    orden.push_back(n - 1);
    for (uint32_t i = 0; i + 1 < n; ++i) orden.push_back(i);
  }
  // Indexed by view number, not by stored position, as are the item positions further down.
  std::vector<size_t> registro(n);
  for (uint32_t k = 0; k < n; ++k) {
    const Vista& v = e.vistas[orden[k]];
    registro[orden[k]] = o.size();
    PutF(o, v.ox), PutF(o, v.oy), PutF(o, v.rot), PutF(o, v.inc);
    put_u32(o, uint32_t(v.mascaras.size()));
    put_u32(o, 0);  // item table, patched
    put_u32(o, 0x11);
    if (agua) put_u32(o, 0);  // water mask, patched
    put_u32(o, 0), put_u32(o, 0);  // mask data offset and size, patched
    put_u32(o, 0x22), put_u32(o, 0x33);
  }
  // The water field sits at byte 28 of a view record when present and pushes the mask offset and
  // size from 28 and 32 to 32 and 36.
  const size_t desp = agua ? 4 : 0;
  // Item tables.
  const uint32_t baseItems = uint32_t(o.size());
  Parchea(o, pItems, baseItems);
  std::vector<std::vector<size_t>> items(n);
  for (uint32_t k = 0; k < n; ++k) {
    const Vista& v = e.vistas[orden[k]];
    // Item table offsets count from baseItems, the start of the first table.
    Parchea(o, registro[orden[k]] + 20, uint32_t(o.size()) - baseItems);
    for (const Mascara& m : v.mascaras) {
      items[orden[k]].push_back(o.size());
      put_u32(o, m.volumen);
      put_u32(o, 0x44);
      put_u32(o, uint32_t(m.x)), put_u32(o, uint32_t(m.y));
      put_u32(o, uint32_t(m.filas[0].size())), put_u32(o, uint32_t(m.filas.size()));
      put_u32(o, 0), put_u32(o, 0);  // record offset and size, patched
    }
  }
  // Mask data, view by view: 16 bytes of record head, then the body.
  const uint32_t baseMascaras = uint32_t(o.size());
  Parchea(o, pMascaras, baseMascaras);
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t vi = orden[k];
    const Vista& v = e.vistas[vi];
    const size_t inicio = o.size();
    // A view's mask data is located from baseMascaras, while each item's record offset counts from
    // this view's own start.
    Parchea(o, registro[vi] + 28 + desp, uint32_t(inicio) - baseMascaras);
    for (size_t j = 0; j < v.mascaras.size(); ++j) {
      const bool vieja = e.version < 2;
      const std::vector<uint8_t> cuerpo =
          vieja ? MascaraAntigua(v.mascaras[j].filas) : MascaraDelta(v.mascaras[j].filas, e.codificacion);
      // Must run before the record is added, because o.size() is its start here. The size patched
      // next includes the 16 head bytes.
      Parchea(o, items[vi][j] + 24, uint32_t(o.size() - inicio));
      Parchea(o, items[vi][j] + 28, uint32_t(16 + cuerpo.size()));
      for (int b = 0; b < 16; ++b) o.push_back(uint8_t(0x55));
      o.insert(o.end(), cuerpo.begin(), cuerpo.end());
    }
    Parchea(o, registro[vi] + 32 + desp, uint32_t(o.size() - inicio));
  }
  // Water masks.
  for (uint32_t vi = 0; vi < n && agua; ++vi) {
    const Vista& v = e.vistas[vi];
    // A view without water keeps 0 in its field.
    if (!v.agua) continue;
    // Unlike the mask offsets, this one counts from the start of the file.
    Parchea(o, registro[vi] + 28, uint32_t(o.size()));
    put_u32(o, v.anchoAgua);
    put_u32(o, uint32_t(v.filasAgua.size()));
    for (const auto& f : v.filasAgua) put_u32(o, uint32_t(f.size()));
    for (const auto& f : v.filasAgua) o.insert(o.end(), f.begin(), f.end());
  }
  // Volume records, then the shapes to the end of the file.
  Parchea(o, pVolumenes, uint32_t(o.size()));
  // Shapes collect in their own buffer so that the volume records stay contiguous. Each record
  // holds an offset into it: a cylinder takes 8 bytes, so a prism after one starts at 8.
  std::vector<uint8_t> formas;
  for (const Volumen& v : e.volumenes) {
    put_u32(o, 0x66);
    // Cylinders store 0 here, prisms their number of base points, which is half the length of
    // puntos.
    put_u32(o, v.cilindro ? 0 : uint32_t(v.puntos.size() / 2));
    PutF(o, v.x), PutF(o, v.y), PutF(o, v.z);
    put_u32(o, uint32_t(formas.size()));
    put_u32(o, 0x77);
    if (v.cilindro) {
      PutF(formas, v.radio), PutF(formas, v.alto);
    } else {
      put_u32(formas, 0x88);
      for (float p : v.plano) PutF(formas, p);
      for (float p : v.puntos) PutF(formas, p);
    }
  }
  Parchea(o, pFormas, uint32_t(o.size()));
  o.insert(o.end(), formas.begin(), formas.end());
  return o;
}

int stage(std::span<char*> args) {
  // Tested before the argument count, because dump takes its own arguments.
  if (!args.empty() && std::strcmp(args[0], "dump") == 0) return stage_dump(args.subspan(1));
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: veltatool stage SOURCE OUT | stage dump FILE [--des FILE.DES]\n");
    return 2;
  }
  std::vector<SourceLine> lineas;
  if (!read_source(args[0], lineas)) return 1;
  try {
    // The whole file is built in memory before write_file is called, so an error in the source
    // leaves OUT untouched.
    const Escena e = Lee(lineas);
    return write_file(args[1], Escribe(e)) ? 0 : 1;
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "veltatool stage: %s: %s\n", args[0], ex.what());
    return 1;
  }
}

Registro registro("stage",
                  "stage SOURCE OUT | stage dump FILE [--des FILE.DES] (stage file of a pre-drawn scenario, "
                  "versions 0 to 2)",
                  stage);

}  // namespace
}  // namespace veltatool
