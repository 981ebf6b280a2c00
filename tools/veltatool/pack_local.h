#pragma once
// The pack command's parts: the writer lives apart from the listing and extraction, which use the
// game's own reader.
#include <span>

namespace veltatool {
int pack_create(std::span<char*> args);
}
