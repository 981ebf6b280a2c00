#pragma once
// Memory for the editor tree: its nodes and their small lists of children and entries.
//
// A mission's tree holds some hundred thousand small nodes that a read, a copy or a close makes
// or frees all together. Blocks up to BYTES_MAXIMOS come from free lists by size class (last
// freed, first reused) carved from arenas that are never given back; larger ones, and every block
// in builds under AddressSanitizer (which must see each node's own allocation), go to the heap.
// The free lists are per thread; a block may be freed on another thread than the one that took it.
//
// A large copy may instead take its blocks from a run (Tramo): arenas carved in order, so that no
// free list is walked and the copy lies in memory in the order it was made and will be walked.
#include <cstddef>
#include <new>

namespace editor_bloques {

inline constexpr size_t BYTES_MAXIMOS = 512;
// The blocks' alignment and size step: the tree's nodes and lists hold pointers, strings and
// counts, and no more than this is wasted on each.
inline constexpr size_t ALINEACION = alignof(void*);

// A block of at least `bytes` bytes, aligned to ALINEACION; throws std::bad_alloc.
void* Toma(size_t bytes);
// Gives back a block that Toma handed out for the same `bytes` (null is ignored).
void Devuelve(void* pBloque, size_t bytes) noexcept;
// The free lists themselves, whichever way Toma goes in this build (for the tests).
void* TomaDeLasListas(size_t bytes);
void DevuelveALasListas(void* pBloque, size_t bytes) noexcept;

struct TArena;

// A run of arenas that Toma takes from, in order, on a thread where a Uso of it is in force. Its
// blocks go back through Devuelve like any other but never onto a free list; the run's arenas are
// used again (by any run or list) only when Libera finds every block taken from it back, each
// freed on the thread that took it. Otherwise they stay with the blocks still out.
class Tramo {
 public:
  Tramo() = default;
  ~Tramo() { Libera(); }
  Tramo(const Tramo&) = delete;
  Tramo& operator=(const Tramo&) = delete;

  // While one lives, Toma on this thread takes from the run; the run in force before comes back after.
  class Uso {
   public:
    explicit Uso(Tramo& tramo);
    ~Uso();
    Uso(const Uso&) = delete;
    Uso& operator=(const Uso&) = delete;

   private:
    Tramo* m_pAnterior;
  };

  // A block of the run (what Toma answers under a Uso; in every build, for the tests).
  void* Toma(size_t bytes);
  // Ends the run (see above); the next block taken starts a new one.
  void Libera() noexcept;

 private:
  void Crece();

  TArena* m_pPrimera = nullptr;  // holds the run's count of blocks out
  TArena* m_pUltima = nullptr;
  char* m_pCursor = nullptr;
  char* m_pFin = nullptr;
};

// The allocator of the tree's lists: stateless, so lists move between nodes as std::vector does.
template <class T>
struct Asignador {
  static_assert(alignof(T) <= ALINEACION);
  using value_type = T;
  Asignador() = default;
  template <class U>
  Asignador(const Asignador<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(Toma(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { Devuelve(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Asignador<U>&) const noexcept {
    return true;
  }
};

}  // namespace editor_bloques
