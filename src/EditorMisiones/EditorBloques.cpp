#include "EditorMisiones/EditorBloques.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define EDITOR_BLOQUES_DEL_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EDITOR_BLOQUES_DEL_HEAP 1
#endif
#endif

namespace editor_bloques {

namespace {

constexpr size_t kClases = BYTES_MAXIMOS / ALINEACION;
constexpr size_t kBytesArena = 64 * 1024;

size_t Clase(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / ALINEACION; }

// A free block holds the link to the next free one of its class.
struct TLibre {
  TLibre* pSiguiente;
};

// Every arena starts with the link to the one made before it: they all stay reachable from
// s_pArenas for as long as the program runs, whichever thread made them.
struct TArena {
  TArena* pAnterior;
};
constexpr size_t kCabeceraArena = (sizeof(TArena) + ALINEACION - 1) / ALINEACION * ALINEACION;

std::mutex s_Arenas;
TArena* s_pArenas = nullptr;

// Each thread's free lists and the rest of its current arena: plain pointers, so nothing is
// destroyed when a thread ends (what it held stays in the arenas), and a block handed out on one
// thread may be freed on another.
thread_local TLibre* t_apLibres[kClases] = {};
thread_local char* t_pCursor = nullptr;
thread_local char* t_pFin = nullptr;

void Anota(void* pBloque, size_t c) {
  auto* l = static_cast<TLibre*>(pBloque);
  l->pSiguiente = t_apLibres[c];
  t_apLibres[c] = l;
}

void NuevaArena() {
  auto* a = static_cast<TArena*>(std::malloc(kBytesArena));
  if (!a) throw std::bad_alloc();
  {
    std::lock_guard<std::mutex> cierre(s_Arenas);
    a->pAnterior = s_pArenas;
    s_pArenas = a;
  }
  t_pCursor = reinterpret_cast<char*>(a) + kCabeceraArena;
  t_pFin = reinterpret_cast<char*>(a) + kBytesArena;
}

void* Corta(size_t tam) {
  if (size_t(t_pFin - t_pCursor) < tam) {
    // The arena's rest (shorter than this block, a whole number of steps) joins its class.
    if (const size_t resto = size_t(t_pFin - t_pCursor); resto >= ALINEACION) Anota(t_pCursor, Clase(resto));
    NuevaArena();
  }
  void* p = t_pCursor;
  t_pCursor += tam;
  return p;
}

}  // namespace

void* TomaDeLasListas(size_t bytes) {
  if (bytes > BYTES_MAXIMOS) return ::operator new(bytes);
  const size_t c = Clase(bytes);
  if (TLibre* l = t_apLibres[c]) {
    t_apLibres[c] = l->pSiguiente;
    return l;
  }
  return Corta((c + 1) * ALINEACION);
}

void DevuelveALasListas(void* pBloque, size_t bytes) noexcept {
  if (!pBloque) return;
  if (bytes > BYTES_MAXIMOS) return ::operator delete(pBloque);
  Anota(pBloque, Clase(bytes));
}

#ifdef EDITOR_BLOQUES_DEL_HEAP
void* Toma(size_t bytes) { return ::operator new(bytes); }
void Devuelve(void* pBloque, size_t) noexcept { ::operator delete(pBloque); }
#else
void* Toma(size_t bytes) { return TomaDeLasListas(bytes); }
void Devuelve(void* pBloque, size_t bytes) noexcept { DevuelveALasListas(pBloque, bytes); }
#endif

}  // namespace editor_bloques
