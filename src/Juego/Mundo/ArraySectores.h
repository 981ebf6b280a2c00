#pragma once
// A growable array of sector pointers, as the floods fill it, and its iterator. While an iterator
// holds the array (its lock count above 0) the array refuses changes, so a walk never sees the
// items move under it.
#include <cstdint>
#include <memory>

class CSector;

class CArraySectores {
 public:
  CArraySectores() = default;
  // With room for that many sectors (none when the memory cannot be had).
  explicit CArraySectores(uint32_t nCapacidad) { Reserva(nCapacidad); }
  CArraySectores(const CArraySectores&) = delete;
  CArraySectores& operator=(const CArraySectores&) = delete;

  // Frees any previous items and makes room for that many; count and lock cleared. Non-zero when
  // the memory cannot be had (the array is then empty, without room).
  int32_t Reserva(uint32_t nCapacidad);
  // Appends, growing by 4 entries when full; false while locked or when the memory cannot be had.
  bool Anade(CSector* pSector);
  // Empties the array, keeping its room; false while locked.
  bool Vacia();

  uint32_t Num() const { return m_nNum; }
  uint32_t Capacidad() const { return m_nCapacidad; }
  bool Bloqueado() const { return m_nBloqueo > 0; }
  // 0 <= i < Num().
  CSector* operator[](uint32_t i) const { return m_pElementos[i]; }
  CSector* const* begin() const { return m_pElementos.get(); }
  CSector* const* end() const { return m_pElementos.get() + m_nNum; }

 private:
  friend class IteradorArraySectores;

  uint8_t m_bReservado = 0;
  uint32_t m_nCapacidad = 0;
  std::unique_ptr<CSector*[]> m_pElementos;
  uint32_t m_nNum = 0;
  int32_t m_nBloqueo = 0;
};

// Walks an array forwards or backwards, holding its lock from Inicia until Para (or its end).
class IteradorArraySectores {
 public:
  IteradorArraySectores() = default;
  explicit IteradorArraySectores(CArraySectores& array, bool bAdelante = true) { Inicia(array, bAdelante); }
  ~IteradorArraySectores() { Para(); }
  IteradorArraySectores(const IteradorArraySectores&) = delete;
  IteradorArraySectores& operator=(const IteradorArraySectores&) = delete;

  // Releases any array it held, locks this one and points at its first element (its last going
  // backwards).
  void Inicia(CArraySectores& array, bool bAdelante = true);
  // Releases the array.
  void Para();
  // The current element; null past the end or when not walking.
  CSector* Actual() const { return m_pActual; }
  // Moves on and answers the new current element.
  CSector* Siguiente();

 private:
  void Situa();

  uint8_t m_bActivo = 0;
  int32_t m_iIndice = 0;
  CArraySectores* m_pArray = nullptr;
  CSector* m_pActual = nullptr;
  int32_t m_iDireccion = 1;
};
