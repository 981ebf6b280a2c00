#pragma once
// The texture materials of the geometry sources (mbi, abi): one line after the keyword
// "material":  W H [name NAME] [skip K] [ramp R G B R G B] [color I R G B] TEXELS
//   TEXELS: fill V | checker A B SIZE | bricks BRICK MORTAR | planks A B | tiles A B | noise SEED A B
//           | grad (index = column × 255 / (W − 1))
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace veltatool {

struct TextMaterial {
  uint32_t w = 1, h = 1, skip = 0;
  std::string name;
  uint8_t palette[768] = {};
  std::vector<uint8_t> texels;  // h rows of w
};

// Reads the rest of a material line; false when it cannot.
bool parse_material(std::istringstream& in, TextMaterial& m);

}  // namespace veltatool
