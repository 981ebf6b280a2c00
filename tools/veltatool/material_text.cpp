/*
 * Turns the words of a material line into a palette and a grid of one-byte texels. parse_material
 * reads the size first, because the grid is allocated from it, then takes the options in order. A
 * word that is not an option goes to texels, which draws it as a pattern or rejects the line.
 * Later words overwrite earlier ones, so a color must follow the ramp it amends.
 */
#include "veltatool/material_text.h"

#include <algorithm>
#include <cmath>

namespace veltatool {

namespace {

// Texel index of column x, row y for a pattern.
bool texels(TextMaterial& m, std::istringstream& in, const std::string& kind) {
  uint32_t a = 0, b = 255, size = 4, seed = 1;
  if (kind == "fill") in >> a;
  else if (kind == "checker") in >> a >> b >> size;
  else if (kind == "bricks" || kind == "planks" || kind == "tiles") in >> a >> b;
  else if (kind == "noise") in >> seed >> a >> b;
  else if (kind != "grad") return false;
  if (!in || size == 0) return false;
  m.texels.assign(size_t(m.w) * m.h, 0);
  uint32_t state = seed;
  for (uint32_t y = 0; y < m.h; ++y)
    for (uint32_t x = 0; x < m.w; ++x) {
      // Steps once per texel in row order, so a given seed and size repeat the same noise.
      state = state * 1103515245u + 12345u;
      const uint32_t r = (state >> 16) & 0xFF;
      uint32_t v = a;
      if (kind == "checker") v = ((x / size) + (y / size)) % 2 ? b : a;
      else if (kind == "bricks") {
        // Odd courses shift by half a brick: the upright joint falls at x = 7 in row 0 and x = 3
        // in row 4.
        const uint32_t row = y / 4, shift = row % 2 ? 4 : 0;
        v = (y % 4 == 3 || (x + shift) % 8 == 7) ? b : a + (r % 24);
      } else if (kind == "planks") v = (x % 8 == 7) ? b : a + ((x / 8 * 37 + y) % 16);
      else if (kind == "tiles") v = (y % 4 == 3) ? b : a + ((x + (y / 4) * 3) % 6) * 4;
      else if (kind == "noise") v = a + r * (b - a + 1) / 256;
      else if (kind == "grad") v = m.w > 1 ? x * 255 / (m.w - 1) : 0;
      m.texels[size_t(y) * m.w + x] = uint8_t(std::min<uint32_t>(v, 255));
    }
  return true;
}

}  // namespace

bool parse_material(std::istringstream& in, TextMaterial& m) {
  if (!(in >> m.w >> m.h)) return false;
  for (std::string t; in >> t;) {
    if (t == "skip") in >> m.skip;
    else if (t == "name") in >> m.name;
    else if (t == "ramp") {
      double c[6];
      for (double& v : c) in >> v;
      for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 3; ++k) m.palette[i * 3 + k] = uint8_t(std::lround(c[k] + (c[k + 3] - c[k]) * i / 255.0));
    } else if (t == "color") {
      uint32_t i, r, g, b;
      in >> i >> r >> g >> b;
      if (i < 256) m.palette[i * 3] = uint8_t(r), m.palette[i * 3 + 1] = uint8_t(g), m.palette[i * 3 + 2] = uint8_t(b);
    } else if (!texels(m, in, t)) {
      return false;
    }
    // A missing or malformed number fails the line here, while running out of words just ends the
    // loop.
    if (!in) return false;
  }
  if (m.texels.empty()) m.texels.assign(size_t(m.w) * m.h, 0);
  return true;
}

}  // namespace veltatool
