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

// A block of a list whose size is whole cache lines starts a line, so that an object of one
// line's size (a network message) is read in one.
constexpr size_t kLinea = 64;
bool EnLineas(size_t t) { return ((t + 1) * kPaso) % kLinea == 0; }
void* NuevoBloque(size_t t) {
  const size_t n = (t + 1) * kPaso;
  return EnLineas(t) ? ::operator new(n, std::align_val_t(kLinea), std::nothrow) : ::operator new(n, std::nothrow);
}
void BorraBloque(void* p, size_t t) {
  if (EnLineas(t))
    ::operator delete(p, std::align_val_t(kLinea));
  else
    ::operator delete(p);
}

// Set when the thread's lists are gone: objects destroyed later (statics at exit) go straight
// to the heap.
thread_local bool t_bCerradas = false;
// The blocks kept per list. Plain data, never destroyed, so that it still reads true (zero) after
// the lists are gone.
thread_local size_t t_anGuardados[kTallas] = {};

// Each list is an array of the kept blocks' addresses, outside the blocks: a kept block stays
// poisoned whole, and a leak checker does not follow pointers stored in poisoned memory, so a
// chain threaded through the blocks would show every block past the first as leaked.
struct TListas {
  void** apBloques[kTallas] = {};
  size_t anCapacidad[kTallas] = {};
  ~TListas() {
    t_bCerradas = true;
    for (size_t t = 0; t < kTallas; ++t) {
      for (size_t i = 0; i < t_anGuardados[t]; ++i) {
        VELTA_DESENVENENA(apBloques[t][i], (t + 1) * kPaso);
        BorraBloque(apBloques[t][i], t);
      }
      t_anGuardados[t] = 0;
      ::operator delete[](apBloques[t]);
      apBloques[t] = nullptr;
    }
  }
  // Room for one more block in list t; false when the heap has none.
  bool Cabe(size_t t) {
    if (t_anGuardados[t] < anCapacidad[t]) return true;
    const size_t nueva = anCapacidad[t] == 0 ? 64 : anCapacidad[t] * 2;
    void** p = new (std::nothrow) void*[nueva];
    if (!p) return false;
    for (size_t i = 0; i < t_anGuardados[t]; ++i) p[i] = apBloques[t][i];
    ::operator delete[](apBloques[t]);
    apBloques[t] = p;
    anCapacidad[t] = nueva;
    return true;
  }
};

thread_local TListas t_Listas;

// The list of blocks of n bytes (1..kTamMaximo).
size_t Talla(size_t n) { return (n - 1) / kPaso; }

}  // namespace

// A block of a list's size is made and freed by NuevoBloque and BorraBloque, kept or not (after
// the lists are gone too), so that each is freed as it was made.
void* Toma(size_t n) noexcept {
  if (n == 0 || n > kTamMaximo) return ::operator new(n, std::nothrow);
  const size_t t = Talla(n);
  if (t_bCerradas || t_anGuardados[t] == 0) return NuevoBloque(t);
  void* p = t_Listas.apBloques[t][--t_anGuardados[t]];
  VELTA_DESENVENENA(p, (t + 1) * kPaso);
  return p;
}

void Devuelve(void* p, size_t n) noexcept {
  if (!p) return;
  if (n == 0 || n > kTamMaximo) {
    ::operator delete(p);
    return;
  }
  const size_t t = Talla(n);
  TListas& l = t_Listas;
  if (t_bCerradas || t_anGuardados[t] >= kMaxPorTalla || !l.Cabe(t)) {
    BorraBloque(p, t);
    return;
  }
  l.apBloques[t][t_anGuardados[t]++] = p;
  VELTA_ENVENENA(p, (t + 1) * kPaso);
}

size_t Guardados(size_t n) noexcept { return n == 0 || n > kTamMaximo ? 0 : t_anGuardados[Talla(n)]; }

}  // namespace bloques_reservados
