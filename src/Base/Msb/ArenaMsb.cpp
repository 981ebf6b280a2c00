#include "Base/Msb/ArenaMsb.h"

#include <cstring>
#include <mutex>
#include <new>

namespace {
// Blocks double from the first size up to the last, so small documents stay small and large ones
// take few blocks; a request larger than a quarter of a block gets a block of its own.
constexpr size_t TAM_PRIMER_BLOQUE = size_t(16) << 10;
constexpr size_t TAM_MAXIMO_BLOQUE = size_t(1) << 20;
// Freed blocks wait for the next document, up to this many bytes: loading documents one after
// another then reuses memory instead of having the system hand out (and clear) fresh pages.
constexpr size_t TAM_MAXIMO_RESERVA = size_t(8) << 20;
}  // namespace

struct CArenaMsb::TBloque {
  TBloque* pSiguiente;
  size_t tam;  // usable bytes after the header
};

namespace {
constexpr size_t CABECERA = (sizeof(CArenaMsb::TBloque) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);

// Shared by every thread that parses; never destroyed, so documents freed at exit still find it.
struct TReserva {
  std::mutex mutex;
  CArenaMsb::TBloque* pBloques = nullptr;
  size_t bytes = 0;
};
TReserva& Reserva() {
  static TReserva& reserva = *new TReserva;
  return reserva;
}

// A reserved block of at least `tam` bytes, or null.
CArenaMsb::TBloque* TomaDeReserva(size_t tam) {
  TReserva& r = Reserva();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (CArenaMsb::TBloque** pp = &r.pBloques; *pp; pp = &(*pp)->pSiguiente) {
    if ((*pp)->tam < tam) continue;
    CArenaMsb::TBloque* p = *pp;
    *pp = p->pSiguiente;
    r.bytes -= p->tam;
    return p;
  }
  return nullptr;
}

// True when the reserve kept the block.
bool DejaEnReserva(CArenaMsb::TBloque* p) {
  if (p->tam > TAM_MAXIMO_BLOQUE) return false;
  TReserva& r = Reserva();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (r.bytes + p->tam > TAM_MAXIMO_RESERVA) return false;
  p->pSiguiente = r.pBloques;
  r.pBloques = p;
  r.bytes += p->tam;
  return true;
}
}  // namespace

void* CArenaMsb::ReservaEnBloqueNuevo(size_t n) {
  if (n == 0) n = 1;
  if (m_TamSiguiente == 0) m_TamSiguiente = TAM_PRIMER_BLOQUE;
  const bool bPropio = n > m_TamSiguiente / 4;
  TBloque* pBloque = bPropio ? nullptr : TomaDeReserva(m_TamSiguiente);
  if (!pBloque) {
    const size_t tam = bPropio ? n : m_TamSiguiente;
    if (tam > SIZE_MAX - CABECERA) throw std::bad_alloc();
    pBloque = new (::operator new(CABECERA + tam)) TBloque{nullptr, tam};
  }
  pBloque->pSiguiente = m_pBloques;
  m_pBloques = pBloque;
  const uintptr_t uDatos = reinterpret_cast<uintptr_t>(pBloque) + CABECERA;
  if (bPropio) return reinterpret_cast<void*>(uDatos);  // the current block keeps its free room
  m_uLibre = uDatos + n;
  m_uFin = uDatos + pBloque->tam;
  while (m_TamSiguiente < TAM_MAXIMO_BLOQUE && m_TamSiguiente <= pBloque->tam) m_TamSiguiente *= 2;
  return reinterpret_cast<void*>(uDatos);
}

char* CArenaMsb::CopiaTexto(const char* pTexto, size_t n) {
  char* p = static_cast<char*>(Reserva(n + 1, 1));
  if (n) std::memcpy(p, pTexto, n);
  p[n] = '\0';
  return p;
}

void CArenaMsb::Libera() {
  while (m_pBloques) {
    TBloque* pSiguiente = m_pBloques->pSiguiente;
    if (!DejaEnReserva(m_pBloques)) ::operator delete(static_cast<void*>(m_pBloques));
    m_pBloques = pSiguiente;
  }
  m_uLibre = m_uFin = 0;
  m_TamSiguiente = 0;
}
