#include "Juego/Scripts/PoolScript.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VELTA_POOL_SCRIPT_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define VELTA_POOL_SCRIPT_HEAP 1
#endif
#endif

namespace {

constexpr std::size_t kGrano = 16, kClases = 16, kBloque = 64 * 1024;
static_assert(kGrano % alignof(std::max_align_t) == 0, "every size class keeps the heap's alignment");

struct TLibre {
  TLibre* pSiguiente;
};

// Trivially destructible: its blocks stay for the life of the process, so that an object freed
// late (at exit, or on another thread) still returns to valid storage.
struct TPool {
  TLibre* apLibres[kClases];
  char* pCursor;
  char* pFin;
};
thread_local TPool t_Pool{};

std::size_t Clase(std::size_t uTam) { return (uTam + kGrano - 1) / kGrano - 1; }

bool DelPool(std::size_t uTam) {
#ifdef VELTA_POOL_SCRIPT_HEAP
  (void)uTam;
  return false;
#else
  return uTam > 0 && uTam <= kGrano * kClases;
#endif
}

}  // namespace

void* pool_script::Pide(std::size_t uTam) {
  if (!DelPool(uTam)) return ::operator new(uTam);
  TPool& p = t_Pool;
  const std::size_t c = Clase(uTam);
  if (TLibre* l = p.apLibres[c]) {
    p.apLibres[c] = l->pSiguiente;
    return l;
  }
  const std::size_t uTrozo = (c + 1) * kGrano;
  if (std::size_t(p.pFin - p.pCursor) < uTrozo) {
    // The rest of the old block is left unused: it is less than one object.
    p.pCursor = static_cast<char*>(::operator new(kBloque));
    p.pFin = p.pCursor + kBloque;
  }
  void* r = p.pCursor;
  p.pCursor += uTrozo;
  return r;
}

void pool_script::Devuelve(void* p, std::size_t uTam) noexcept {
  if (!p) return;
  if (!DelPool(uTam)) return ::operator delete(p);
  TLibre* l = static_cast<TLibre*>(p);
  l->pSiguiente = t_Pool.apLibres[Clase(uTam)];
  t_Pool.apLibres[Clase(uTam)] = l;
}
