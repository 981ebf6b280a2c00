#pragma once
// Storage for the many small objects a script's lines are read into (parameters, value holders,
// values, blocks, conditions): a reader makes tens of them a line and frees them all together, which
// the general heap serves slowly. Sizes up to 256 bytes come from per-thread free lists carved out
// of 64 KiB blocks that are kept for reuse; larger ones, and every one in the sanitized builds (so
// that the checkers still see each object), go to the heap.
#include <cstddef>

namespace pool_script {
void* Pide(std::size_t uTam);
void Devuelve(void* p, std::size_t uTam) noexcept;
}  // namespace pool_script

// A base that gives a class (and its derived classes, with a virtual destructor) pool storage.
struct CConPoolScript {
  static void* operator new(std::size_t uTam) { return pool_script::Pide(uTam); }
  static void operator delete(void* p, std::size_t uTam) noexcept { pool_script::Devuelve(p, uTam); }
};
