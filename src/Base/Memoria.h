#pragma once
// Fixed-size block allocator and the shared list-node pool.
//
// FSMA hands out blocks of one size carved from arenas of `bloques por arena` blocks; released
// blocks go to a free list (last released, first reused). Memory goes back to the system only in
// Libera (or when the allocator is destroyed at exit). Not thread-safe: an allocator bound to a
// thread (AsignaHilo) refuses calls from any other one.
#include <cstdint>

class FSMA {
 public:
  FSMA() = default;
  ~FSMA() { Libera(); }
  FSMA(const FSMA&) = delete;
  FSMA& operator=(const FSMA&) = delete;

  // Releases any arenas held and allocates the first one. 0 on success, 1 on failure (bad sizes
  // or no memory; the allocator is then not initialised). The block size is rounded up to hold
  // and align the free-list link.
  int Init(int32_t iTamBloque, int32_t iBloquesPorArena);
  // A block, or null when memory is exhausted or the allocator is not initialised. Not cleared.
  void* Alloc();
  // Gives a block back; null is ignored, and so is anything once the allocator is released.
  void Free(void* pBloque);
  // Frees every arena at once (every block handed out becomes invalid).
  void Libera();
  // Writes the statistics to the debugger output.
  void Estadisticas() const;
  // From now on only the calling thread may Alloc and Free: another thread's call fails an
  // assertion and does nothing (Alloc answers null, Free keeps nothing).
  void AsignaHilo();
  // True when no thread is bound, or the caller is the bound one.
  bool EnSuHilo() const;

  bool EstaInicializado() const { return m_bInicializado; }
  int32_t GetTamBloque() const { return m_iTamBloque; }
  int32_t GetBloquesPorArena() const { return m_iBloquesPorArena; }
  int32_t GetNuevasArenas() const { return m_iNuevasArenas; }
  int32_t GetUsadosUltimaArena() const { return m_iUsadosUltimaArena; }

 private:
  struct TArena {
    uint8_t* pMemoria;
    TArena* pSiguiente;
  };
  struct TBloqueLibre {
    TBloqueLibre* pSiguiente;
  };

  bool CreaArena();

  bool m_bInicializado = false;
  int32_t m_iBytesArena = 0;
  int32_t m_iTamBloque = 0;
  int32_t m_iBloquesPorArena = 0;
  TArena* m_pArenas = nullptr;
  TBloqueLibre* m_pLibres = nullptr;
  TArena* m_pArenaActual = nullptr;
  uint8_t* m_pSiguienteLibre = nullptr;
  int32_t m_iNuevasArenas = 0;
  int32_t m_iUsadosUltimaArena = 0;
  const void* m_pHilo = nullptr;  // the bound thread's marker (see Memoria.cpp), null for none
};

constexpr int32_t BLOQUES_POR_ARENA_NODOS = 2000;

// The pool of every CLista node (block size: one list node). Usable between InicializaBase and
// LiberaBase only; tests that use lists call InicializaBase first. MAIN THREAD ONLY: bound to the
// thread that called InicializaBase; a list with pool nodes must never be touched by the loading
// thread (lists it builds take heap nodes).
extern FSMA g_FSMANodos;

// Starts the base (the node pool, bound to the calling thread). Always 0. A second call while
// started changes nothing, so that nodes in use are never pulled from under their lists.
int InicializaBase();
// Releases the pool and prints its statistics, once per start.
void LiberaBase();
bool BaseIniciada();
