/*
 * Carves fixed-size blocks out of large arenas and recycles them through a list threaded through
 * the released blocks themselves. Init creates the first arena; Alloc then prefers a recycled
 * block, else cuts the next piece of the current arena, opening another once that one is used up.
 * Libera drops the arenas in one go, even if blocks are still held. InicializaBase and LiberaBase
 * take one shared instance through this cycle, with a started flag that makes repeated calls
 * harmless.
 */
#include "Base/Memoria.h"

#include <cstdio>
#include <limits>
#include <new>

#include "Base/Lista.h"
#include "Base/Log.h"
#include "Platform/DebugOutput.h"

FSMA g_FSMANodos;

namespace {
bool g_bBaseIniciada = false;
constexpr int32_t ALINEACION_BLOQUE = alignof(void*);

// Each thread has its own instance, so its address tells threads apart (cheaply, and without
// bringing <thread> into the header).
thread_local char t_cMarcaHilo;
const void* MarcaHiloActual() { return &t_cMarcaHilo; }
}  // namespace

void FSMA::AsignaHilo() { m_pHilo = MarcaHiloActual(); }

bool FSMA::EnSuHilo() const { return !m_pHilo || m_pHilo == MarcaHiloActual(); }

int FSMA::Init(int32_t iTamBloque, int32_t iBloquesPorArena) {
  Libera();
  m_iNuevasArenas = 0;
  m_iUsadosUltimaArena = 0;
  if (iTamBloque <= 0 || iBloquesPorArena <= 0) {
    GLOG("ERR: FSMA::Init con tama\xF1o %d y %d bloques\n", iTamBloque, iBloquesPorArena);
    return 1;
  }
  // The free list keeps its link inside released blocks: each must hold an aligned pointer.
  int64_t tam = (static_cast<int64_t>(iTamBloque) + ALINEACION_BLOQUE - 1) / ALINEACION_BLOQUE * ALINEACION_BLOQUE;
  // Computed in 64 bits, where two 32-bit sizes cannot overflow, and narrowed only after the limit
  // check. With 8-byte pointers, 20-byte blocks round up to 24, so 2000 of them need 48000 bytes.
  const int64_t bytesArena = tam * iBloquesPorArena;
  if (bytesArena > std::numeric_limits<int32_t>::max()) {
    GLOG("ERR: FSMA::Init arena demasiado grande (%d x %d)\n", iTamBloque, iBloquesPorArena);
    return 1;
  }
  m_iTamBloque = static_cast<int32_t>(tam);
  m_iBloquesPorArena = iBloquesPorArena;
  m_iBytesArena = static_cast<int32_t>(bytesArena);
  m_pLibres = nullptr;
  if (!CreaArena()) return 1;
  m_bInicializado = true;
  return 0;
}

// Links the arena in only once both allocations have succeeded, so a failure leaves the arena list
// untouched.
bool FSMA::CreaArena() {
  auto* pArena = new (std::nothrow) TArena{nullptr, nullptr};
  if (!pArena) return false;
  pArena->pMemoria = static_cast<uint8_t*>(::operator new(static_cast<size_t>(m_iBytesArena), std::nothrow));
  if (!pArena->pMemoria) {
    delete pArena;
    return false;
  }
  pArena->pSiguiente = m_pArenas;
  m_pArenas = pArena;
  m_pArenaActual = pArena;
  m_pSiguienteLibre = pArena->pMemoria;
  return true;
}

void* FSMA::Alloc() {
  if (!m_bInicializado) {
    ASSERTGLOG(m_bInicializado, "FSMA sin inicializar");
    return nullptr;
  }
  if (!EnSuHilo()) {
    ASSERTGLOG(EnSuHilo(), "FSMA de bloques de %d usado desde otro hilo", m_iTamBloque);
    return nullptr;
  }
  if (m_pLibres) {
    TBloqueLibre* pBloque = m_pLibres;
    m_pLibres = pBloque->pSiguiente;
    return pBloque;
  }
  // A null current arena means the last one was filled, since Init already made the first; that
  // first arena is therefore not counted here.
  if (!m_pArenaActual) {
    ++m_iNuevasArenas;
    m_iUsadosUltimaArena = 0;
    if (!CreaArena()) {
      GLOG("ERR: Pool lleno!\n");
      return nullptr;
    }
  }
  uint8_t* pResultado = m_pSiguienteLibre;
  ++m_iUsadosUltimaArena;
  m_pSiguienteLibre += m_iTamBloque;
  const uint8_t* pFin = m_pArenaActual->pMemoria + m_iBytesArena;
  // Retires the arena as soon as no whole block is left: with 24-byte blocks in 72 bytes, the
  // third carve leaves 0 and the next one needs a new arena.
  if (pFin - m_pSiguienteLibre < m_iTamBloque) {
    m_pArenaActual = nullptr;
    m_pSiguienteLibre = nullptr;
  }
  return pResultado;
}

void FSMA::Free(void* pBloque) {
  if (!pBloque || !m_bInicializado) return;
  if (!EnSuHilo()) {
    ASSERTGLOG(EnSuHilo(), "FSMA de bloques de %d usado desde otro hilo", m_iTamBloque);
    return;
  }
  auto* pLibre = static_cast<TBloqueLibre*>(pBloque);
  // The link overwrites the start of the block, so what the caller stored there is lost.
  pLibre->pSiguiente = m_pLibres;
  m_pLibres = pLibre;
}

void FSMA::Libera() {
  if (!m_bInicializado) return;
  while (m_pArenas) {
    TArena* pSiguiente = m_pArenas->pSiguiente;
    ::operator delete(m_pArenas->pMemoria);
    delete m_pArenas;
    m_pArenas = pSiguiente;
  }
  m_pLibres = nullptr;
  m_pArenaActual = nullptr;
  m_pSiguienteLibre = nullptr;
  m_bInicializado = false;
}

void FSMA::Estadisticas() const {
  char texto[512];
  std::snprintf(texto, sizeof texto,
                "\n-------ESTADISTICAS DEL FSMA de tama\xF1o: %d---------\n"
                "  - Veces Creada Nueva Arena: %d\n"
                "  - MiniBlocks Usados de la \xFAltima arena: %d (total: %d)\n\n",
                m_iTamBloque, m_iNuevasArenas, m_iUsadosUltimaArena, m_iBloquesPorArena);
  platform::debug_output(texto);
}

int InicializaBase() {
  if (g_bBaseIniciada) return 0;
  g_bBaseIniciada = true;
  g_FSMANodos.Init(TAM_NODO_LISTA, BLOQUES_POR_ARENA_NODOS);
  g_FSMANodos.AsignaHilo();
  return 0;
}

void LiberaBase() {
  if (!g_bBaseIniciada) return;
  g_FSMANodos.Libera();
  // Libera leaves the block size and the counters alone, so they can still be printed once the
  // memory is gone.
  g_FSMANodos.Estadisticas();
  g_bBaseIniciada = false;
}

bool BaseIniciada() { return g_bBaseIniciada; }
