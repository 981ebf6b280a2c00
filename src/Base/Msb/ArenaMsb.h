#pragma once
// The memory of one text document's nodes: a bump allocator that frees everything at once.
//
// A parsed tree is thousands of small nodes and texts that live and die together with their
// document; carving them from a few large blocks saves a malloc and a free per node, and the
// document drops its tree without walking it. Single-threaded, like the parse that fills it.
#include <cstddef>
#include <cstdint>

class CArenaMsb {
 public:
  CArenaMsb() = default;
  ~CArenaMsb() { Libera(); }
  CArenaMsb(const CArenaMsb&) = delete;
  CArenaMsb& operator=(const CArenaMsb&) = delete;

  // n bytes (never null, even for 0) aligned to `alineacion`, a power of two no larger than
  // max_align_t's; valid until Libera. Throws std::bad_alloc, as new does, when memory runs out.
  void* Reserva(size_t n, size_t alineacion = alignof(std::max_align_t)) {
    uintptr_t p = (m_uLibre + (alineacion - 1)) & ~uintptr_t(alineacion - 1);
    if (p > m_uFin || n > m_uFin - p || m_uFin == 0) return ReservaEnBloqueNuevo(n);
    m_uLibre = p + n;
    return reinterpret_cast<void*>(p);
  }
  template <typename T>
  T* ReservaArray(size_t n) {
    return static_cast<T*>(Reserva(n * sizeof(T), alignof(T)));
  }
  // A NUL-terminated copy of the n bytes at pTexto.
  char* CopiaTexto(const char* pTexto, size_t n);
  // Everything handed out becomes invalid; the blocks go back to the system or, up to a few
  // megabytes shared by all documents, wait for the next document.
  void Libera();

  struct TBloque;

 private:
  void* ReservaEnBloqueNuevo(size_t n);

  TBloque* m_pBloques = nullptr;
  uintptr_t m_uLibre = 0;  // next free byte of the current block
  uintptr_t m_uFin = 0;    // end of the current block (0: no block yet)
  size_t m_TamSiguiente = 0;
};
