#include "Base/BloquesReservados.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define VELTA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTA_ASAN 1
#endif
#endif
#ifdef VELTA_ASAN
#include <sanitizer/asan_interface.h>
// A kept block stays poisoned, so that a use after delete is still caught.
#define VELTA_ENVENENA(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELTA_DESENVENENA(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELTA_ENVENENA(p, n) ((void)(p), (void)(n))
#define VELTA_DESENVENENA(p, n) ((void)(p), (void)(n))
#endif

namespace bloques_reservados {

namespace {

constexpr size_t kPaso = 16;
constexpr size_t kTallas = kTamMaximo / kPaso;

struct TLibre {
  TLibre* pSiguiente;
};

// Set when the thread's lists are gone: objects destroyed later (statics at exit) go straight
// to the heap.
thread_local bool t_bCerradas = false;
// The blocks kept per list. Plain data, never destroyed, so that it still reads true (zero) after
// the lists are gone.
thread_local size_t t_anGuardados[kTallas] = {};

struct TListas {
  TLibre* apPrimero[kTallas] = {};
  ~TListas() {
    t_bCerradas = true;
    for (size_t t = 0; t < kTallas; ++t) {
      while (TLibre* p = apPrimero[t]) {
        VELTA_DESENVENENA(p, (t + 1) * kPaso);
        apPrimero[t] = p->pSiguiente;
        ::operator delete(p);
      }
      t_anGuardados[t] = 0;
    }
  }
};

thread_local TListas t_Listas;

// The list of blocks of n bytes (1..kTamMaximo).
size_t Talla(size_t n) { return (n - 1) / kPaso; }

}  // namespace

void* Toma(size_t n) noexcept {
  if (n == 0 || n > kTamMaximo || t_bCerradas) return ::operator new(n, std::nothrow);
  const size_t t = Talla(n);
  TListas& l = t_Listas;
  TLibre* p = l.apPrimero[t];
  if (!p) return ::operator new((t + 1) * kPaso, std::nothrow);
  VELTA_DESENVENENA(p, (t + 1) * kPaso);
  l.apPrimero[t] = p->pSiguiente;
  --t_anGuardados[t];
  return p;
}

void Devuelve(void* p, size_t n) noexcept {
  if (!p) return;
  if (n == 0 || n > kTamMaximo || t_bCerradas) {
    ::operator delete(p);
    return;
  }
  const size_t t = Talla(n);
  TListas& l = t_Listas;
  if (t_anGuardados[t] >= kMaxPorTalla) {
    ::operator delete(p);
    return;
  }
  TLibre* b = static_cast<TLibre*>(p);
  b->pSiguiente = l.apPrimero[t];
  l.apPrimero[t] = b;
  ++t_anGuardados[t];
  VELTA_ENVENENA(b, (t + 1) * kPaso);
}

size_t Guardados(size_t n) noexcept { return n == 0 || n > kTamMaximo ? 0 : t_anGuardados[Talla(n)]; }

}  // namespace bloques_reservados
