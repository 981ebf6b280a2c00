/*
 * Stores sector pointers in one heap block and walks them by index under a lock counter. An
 * iterator raises the counter in Inicia and lowers it in Para; while it is above zero, Anade and
 * Vacia refuse to work.
 */
#include "Juego/Mundo/ArraySectores.h"

#include <algorithm>
#include <new>

namespace {
constexpr uint32_t PASO_CRECIMIENTO = 4;
}

int32_t CArraySectores::Reserva(uint32_t nCapacidad) {
  m_pElementos.reset();
  m_bReservado = 0;
  m_nCapacidad = m_nNum = 0;
  m_nBloqueo = 0;
  if (nCapacidad == 0) return 0;
  m_pElementos.reset(new (std::nothrow) CSector*[nCapacidad]);
  if (!m_pElementos) return 1;
  m_bReservado = 1;
  m_nCapacidad = nCapacidad;
  return 0;
}

bool CArraySectores::Anade(CSector* pSector) {
  if (m_nBloqueo > 0) return false;
  if (m_nNum == m_nCapacidad) {
    const uint32_t nNueva = m_nCapacidad + PASO_CRECIMIENTO;
    // The unsigned sum wraps near the 32-bit maximum and comes out smaller, so growth is refused.
    if (nNueva < m_nCapacidad) return false;
    std::unique_ptr<CSector*[]> pNuevos(new (std::nothrow) CSector*[nNueva]);
    if (!pNuevos) return false;
    std::copy_n(m_pElementos.get(), m_nNum, pNuevos.get());
    m_pElementos = std::move(pNuevos);
    m_nCapacidad = nNueva;
    m_bReservado = 1;
  }
  m_pElementos[m_nNum++] = pSector;
  return true;
}

bool CArraySectores::Vacia() {
  if (m_nBloqueo > 0) return false;
  m_nNum = 0;
  return true;
}

void IteradorArraySectores::Inicia(CArraySectores& array, bool bAdelante) {
  Para();
  m_pArray = &array;
  ++array.m_nBloqueo;
  m_bActivo = 1;
  m_iDireccion = bAdelante ? 1 : -1;
  // Backwards over 3 sectors the walk starts at index 2; over none it starts at -1, which Situa
  // answers with null.
  m_iIndice = bAdelante ? 0 : static_cast<int32_t>(array.m_nNum) - 1;
  Situa();
}

void IteradorArraySectores::Para() {
  // A Reserva during the walk has already zeroed the counter, which must not go negative.
  if (m_bActivo && m_pArray && m_pArray->m_nBloqueo > 0) --m_pArray->m_nBloqueo;
  m_bActivo = 0;
  m_pArray = nullptr;
  m_pActual = nullptr;
}

CSector* IteradorArraySectores::Siguiente() {
  if (!m_bActivo) return nullptr;
  m_iIndice += m_iDireccion;
  Situa();
  return m_pActual;
}

// The element at the index, read through the array (a Reserva in between empties it).
void IteradorArraySectores::Situa() {
  const bool bDentro = m_iIndice >= 0 && static_cast<uint32_t>(m_iIndice) < m_pArray->m_nNum;
  m_pActual = bDentro ? m_pArray->m_pElementos[static_cast<uint32_t>(m_iIndice)] : nullptr;
}
