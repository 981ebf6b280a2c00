#pragma once
// The msb command's parts: canonical text of any node tree, and the text-to-binary writer.
#include <span>
#include <string>

#include "Base/GestorFicheros.h"

class CMsb;

namespace veltatool {
// While it lives, the game's file system serves the current directory as the install directory,
// so that macros are found in DATA\MACROS\ below it.
class MsbFileSystem {
 public:
  MsbFileSystem();
  ~MsbFileSystem();

 private:
  CGestorFicheros files_;
};

// The node tree in canonical text form: single-line, values quoted only where needed, numbers of
// binary documents in their shortest exact form, per-difficulty choices resolved at the current level.
std::string msb_canonical_text(const CMsb* node);
int msb_binary(std::span<char*> args);
}  // namespace veltatool
