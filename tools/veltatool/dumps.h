#pragma once
// The reading commands of the formats whose writer commands share their name (abi, ani, mbi,
// stage, grl): each reads the file through the game's loader (game_reader.h) and prints what it
// decoded, or refuses with the loader's message (exit 1). Arguments after the subcommand.
#include <span>

namespace veltatool {

int abi_dump(std::span<char*> args);
int ani_dump(std::span<char*> args);
int mbi_dump(std::span<char*> args);
int stage_dump(std::span<char*> args);
// grl list and grl render (grl_read.cpp).
int grl_list(std::span<char*> args);
int grl_render(std::span<char*> args);

}  // namespace veltatool
