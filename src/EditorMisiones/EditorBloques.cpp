#include "EditorMisiones/EditorBloques.h"

#include <atomic>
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

// An arena's header. Arenas are aligned to their size, so a block finds its arena's header from
// its own address; the header sits at one of 32 line offsets (by the arena's address) so that the
// headers of many arenas do not all fall into one cache set.
struct TArena {
  TArena* pAnterior;   // every arena stays reachable from s_pArenas
  TArena* pSiguiente;  // the next arena of its run, or of the spare ones
  TArena* pTramo;      // the first arena of the run it serves; null for the free lists'
  size_t iVivos;       // in a run's first arena: its blocks not back yet
  const void* pHilo;   // in a run's first arena: the thread that takes and counts them
};

namespace {

constexpr size_t kClases = BYTES_MAXIMOS / ALINEACION;
constexpr size_t kBytesArena = 64 * 1024;
constexpr size_t kPasoCabecera = 64;
constexpr size_t kCabecera = (sizeof(TArena) + ALINEACION - 1) / ALINEACION * ALINEACION;

size_t Clase(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / ALINEACION; }
size_t Tamano(size_t bytes) { return (Clase(bytes) + 1) * ALINEACION; }

// A free block holds the link to the next free one of its class.
struct TLibre {
  TLibre* pSiguiente;
};

std::mutex s_Arenas;
TArena* s_pArenas = nullptr;
// Runs that may have blocks out: while none has, a freed block goes to its list unasked.
std::atomic<size_t> s_iTramosVivos{0};

// Each thread's free lists, the rest of its current arena, its spare arenas and its run in force:
// plain pointers, so nothing is destroyed when a thread ends (what it held stays in the arenas),
// and a block handed out on one thread may be freed on another.
thread_local TLibre* t_apLibres[kClases] = {};
thread_local char* t_pCursor = nullptr;
thread_local char* t_pFin = nullptr;
thread_local TArena* t_pSobrantes = nullptr;
thread_local Tramo* t_pTramo = nullptr;
// Its address tells the threads apart.
thread_local char t_cHilo = 0;

char* BaseDe(const void* p) {
  return reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(kBytesArena - 1));
}
TArena* CabeceraDe(char* pBase) {
  return reinterpret_cast<TArena*>(pBase + (reinterpret_cast<uintptr_t>(pBase) / kBytesArena % 32) * kPasoCabecera);
}
char* InicioDe(TArena* a) { return reinterpret_cast<char*>(a) + kCabecera; }
char* FinDe(TArena* a) { return BaseDe(a) + kBytesArena; }

void Anota(void* pBloque, size_t c) {
  auto* l = static_cast<TLibre*>(pBloque);
  l->pSiguiente = t_apLibres[c];
  t_apLibres[c] = l;
}

// A spare arena of this thread, or a new one.
TArena* Arena() {
  TArena* a = t_pSobrantes;
  if (a) {
    t_pSobrantes = a->pSiguiente;
  } else {
    auto* pBase = static_cast<char*>(std::aligned_alloc(kBytesArena, kBytesArena));
    if (!pBase) throw std::bad_alloc();
    a = CabeceraDe(pBase);
    std::lock_guard<std::mutex> cierre(s_Arenas);
    a->pAnterior = s_pArenas;
    s_pArenas = a;
  }
  a->pSiguiente = nullptr;
  a->pTramo = nullptr;
  a->iVivos = 0;
  a->pHilo = nullptr;
  return a;
}

void* Corta(size_t tam) {
  if (size_t(t_pFin - t_pCursor) < tam) {
    // The arena's rest (shorter than this block, a whole number of steps) joins its class.
    if (const size_t resto = size_t(t_pFin - t_pCursor); resto >= ALINEACION) Anota(t_pCursor, Clase(resto));
    TArena* a = Arena();
    t_pCursor = InicioDe(a);
    t_pFin = FinDe(a);
  }
  void* p = t_pCursor;
  t_pCursor += tam;
  return p;
}

}  // namespace

void* TomaDeLasListas(size_t bytes) {
  if (bytes > BYTES_MAXIMOS) return ::operator new(bytes);
  if (Tramo* t = t_pTramo) return t->Toma(bytes);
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
  if (s_iTramosVivos.load(std::memory_order_relaxed) != 0) {
    if (TArena* t = CabeceraDe(BaseDe(pBloque))->pTramo) {
      if (t->pHilo == &t_cHilo) --t->iVivos;
      return;
    }
  }
  Anota(pBloque, Clase(bytes));
}

// --- Tramo ---

Tramo::Uso::Uso(Tramo& tramo) : m_pAnterior(t_pTramo) { t_pTramo = &tramo; }

Tramo::Uso::~Uso() { t_pTramo = m_pAnterior; }

void* Tramo::Toma(size_t bytes) {
  if (bytes > BYTES_MAXIMOS) return ::operator new(bytes);
  const size_t tam = Tamano(bytes);
  if (size_t(m_pFin - m_pCursor) < tam) Crece();
  void* p = m_pCursor;
  m_pCursor += tam;
  ++m_pPrimera->iVivos;
  return p;
}

void Tramo::Crece() {
  TArena* a = Arena();
  if (m_pPrimera) {
    m_pUltima->pSiguiente = a;
  } else {
    m_pPrimera = a;
    a->pHilo = &t_cHilo;
    s_iTramosVivos.fetch_add(1, std::memory_order_relaxed);
  }
  a->pTramo = m_pPrimera;
  m_pUltima = a;
  m_pCursor = InicioDe(a);
  m_pFin = FinDe(a);
}

void Tramo::Libera() noexcept {
  if (!m_pPrimera) return;
  if (m_pPrimera->pHilo == &t_cHilo && m_pPrimera->iVivos == 0) {
    m_pUltima->pSiguiente = t_pSobrantes;
    t_pSobrantes = m_pPrimera;
    s_iTramosVivos.fetch_sub(1, std::memory_order_relaxed);
  }
  m_pPrimera = m_pUltima = nullptr;
  m_pCursor = m_pFin = nullptr;
}

#ifdef EDITOR_BLOQUES_DEL_HEAP
void* Toma(size_t bytes) { return ::operator new(bytes); }
void Devuelve(void* pBloque, size_t) noexcept { ::operator delete(pBloque); }
#else
void* Toma(size_t bytes) { return TomaDeLasListas(bytes); }
void Devuelve(void* pBloque, size_t bytes) noexcept { DevuelveALasListas(pBloque, bytes); }
#endif

}  // namespace editor_bloques
