#pragma once
// Heap blocks for the small objects made and destroyed by the thousand: a unit's components (a
// load destroys the mission's units and makes as many again, and the general heap then splits and
// merges its free space at every one). A freed block of up to kTamMaximo bytes is kept in a list
// of its size (16-byte steps, at most kMaxPorTalla blocks each) and handed out again before the
// heap is asked; larger blocks, and blocks past the limit, go to the heap as usual. A block whose
// size is whole cache lines starts a line.
//
// A family opts in by deriving its base from ConBloquesReservados; its destructor must be
// virtual, so that delete hands over the size of the object's own class. Ownership is unchanged:
// whoever owned the object deletes it as before. The lists are per thread (a block freed on
// another thread joins that thread's lists) and are freed when their thread ends.
#include <cstddef>
#include <new>

namespace bloques_reservados {

constexpr size_t kTamMaximo = 512;
constexpr size_t kMaxPorTalla = 4096;

// A block of at least n bytes, aligned for any object; null when the heap has none.
void* Toma(size_t n) noexcept;
// Gives back a block Toma made for n bytes (the same n); null is ignored.
void Devuelve(void* p, size_t n) noexcept;
// The blocks of n bytes kept by the calling thread (tests).
size_t Guardados(size_t n) noexcept;

}  // namespace bloques_reservados

class ConBloquesReservados {
 public:
  static void* operator new(size_t n) {
    if (void* p = bloques_reservados::Toma(n)) return p;
    throw std::bad_alloc();
  }
  static void* operator new(size_t n, const std::nothrow_t&) noexcept { return bloques_reservados::Toma(n); }
  static void* operator new(size_t, void* p) noexcept { return p; }
  // The blocks keep the heap's 16-byte alignment: an over-aligned class does not compile here.
  static void* operator new(size_t, std::align_val_t) = delete;
  static void operator delete(void* p, size_t n) noexcept { bloques_reservados::Devuelve(p, n); }
  // The pair of a nothrow new whose constructor threw: without the size, the block goes back to
  // the heap (every block came from it).
  static void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
  static void operator delete(void*, void*) noexcept {}

 protected:
  ConBloquesReservados() = default;
  ~ConBloquesReservados() = default;
};
