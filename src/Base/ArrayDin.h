#pragma once
// CArrayDin: growable array of elements stored by value. When full, adding n elements grows the
// storage to count + max(growth step, n). Elements are constructed in place when added, moved
// (never copied bytewise) when the storage grows, and destroyed in index order by Libera.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

template <class T>
class CArrayDin {
 public:
  CArrayDin() = default;
  ~CArrayDin() { Libera(); }
  CArrayDin(const CArrayDin&) = delete;
  CArrayDin& operator=(const CArrayDin&) = delete;
  // Takes the other's storage; the other is left not initialised.
  CArrayDin(CArrayDin&& otro) noexcept { Toma(otro); }
  CArrayDin& operator=(CArrayDin&& otro) noexcept {
    if (this != &otro) {
      Libera();
      Toma(otro);
    }
    return *this;
  }

  // Releases any previous contents and reserves `iCapacidad` elements (none for 0). False when the
  // memory cannot be had or the capacity is negative; the array then stays not initialised.
  bool Init(int32_t iCapacidad, int32_t iPasoCrecimiento) {
    Libera();
    if (iCapacidad < 0) return false;
    if (iCapacidad > 0) {
      m_pElementos = Reserva(iCapacidad);
      if (!m_pElementos) return false;
    }
    m_iCapacidad = iCapacidad;
    m_iPasoCrecimiento = iPasoCrecimiento > 0 ? iPasoCrecimiento : 1;
    m_iNum = 0;
    m_bInicializado = true;
    return true;
  }

  // Adds n value-initialised elements at the end; the index of the first, or -1 for n <= 0 or
  // when memory is exhausted (the array is then unchanged).
  int32_t Anade(int32_t n = 1) {
    if (n <= 0 || n > std::numeric_limits<int32_t>::max() - m_iNum) return -1;
    if (m_iCapacidad - m_iNum < n && !Crece(n)) return -1;
    const int32_t iPrimero = m_iNum;
    for (int32_t i = 0; i < n; ++i) new (m_pElementos + iPrimero + i) T();
    m_iNum += n;
    return iPrimero;
  }

  // Removes element i, moving the later ones down by one (their order kept); an index outside
  // the elements does nothing.
  void Borra(int32_t i) {
    if (i < 0 || i >= m_iNum) return;
    for (int32_t k = i; k + 1 < m_iNum; ++k) m_pElementos[k] = std::move(m_pElementos[k + 1]);
    m_pElementos[--m_iNum].~T();
  }

  // Reallocates the storage to exactly the elements in use (none for 0). False when the memory
  // cannot be had; the array is then unchanged.
  bool Compacta() {
    if (m_iCapacidad == m_iNum) return true;
    T* pNuevos = m_iNum > 0 ? Reserva(m_iNum) : nullptr;
    if (m_iNum > 0 && !pNuevos) return false;
    for (int32_t i = 0; i < m_iNum; ++i) {
      new (pNuevos + i) T(std::move(m_pElementos[i]));
      m_pElementos[i].~T();
    }
    Suelta(m_pElementos);
    m_pElementos = pNuevos;
    m_iCapacidad = m_iNum;
    return true;
  }

  // Destroys the elements in use (index order), frees the storage, not initialised.
  void Libera() {
    if (!m_bInicializado) return;
    for (int32_t i = 0; i < m_iNum; ++i) m_pElementos[i].~T();
    Suelta(m_pElementos);
    m_pElementos = nullptr;
    m_iCapacidad = m_iNum = m_iPasoCrecimiento = 0;
    m_bInicializado = false;
  }

  // 0 <= i < Num().
  T& operator[](int32_t i) { return m_pElementos[i]; }
  const T& operator[](int32_t i) const { return m_pElementos[i]; }

  int32_t Num() const { return m_iNum; }
  int32_t Capacidad() const { return m_iCapacidad; }
  int32_t PasoCrecimiento() const { return m_iPasoCrecimiento; }
  bool EstaInicializado() const { return m_bInicializado; }
  T* Datos() { return m_pElementos; }
  const T* Datos() const { return m_pElementos; }

 private:
  static T* Reserva(int32_t n) {
    if (static_cast<size_t>(n) > std::numeric_limits<size_t>::max() / sizeof(T)) return nullptr;
    return static_cast<T*>(::operator new(sizeof(T) * static_cast<size_t>(n), std::align_val_t(alignof(T)), std::nothrow));
  }
  static void Suelta(T* p) {
    if (p) ::operator delete(p, std::align_val_t(alignof(T)));
  }

  bool Crece(int32_t n) {
    const int32_t iPaso = m_iPasoCrecimiento > 0 ? m_iPasoCrecimiento : 1;
    const int32_t iExtra = iPaso > n ? iPaso : n;
    if (iExtra > std::numeric_limits<int32_t>::max() - m_iNum) return false;
    const int32_t iNueva = m_iNum + iExtra;
    T* pNuevos = Reserva(iNueva);
    if (!pNuevos) return false;
    for (int32_t i = 0; i < m_iNum; ++i) {
      new (pNuevos + i) T(std::move(m_pElementos[i]));
      m_pElementos[i].~T();
    }
    Suelta(m_pElementos);
    m_pElementos = pNuevos;
    m_iCapacidad = iNueva;
    if (!m_bInicializado) {  // an array never given Init grows with step 1
      m_iPasoCrecimiento = iPaso;
      m_bInicializado = true;
    }
    return true;
  }

  void Toma(CArrayDin& otro) {
    m_bInicializado = std::exchange(otro.m_bInicializado, false);
    m_iPasoCrecimiento = std::exchange(otro.m_iPasoCrecimiento, 0);
    m_iCapacidad = std::exchange(otro.m_iCapacidad, 0);
    m_iNum = std::exchange(otro.m_iNum, 0);
    m_pElementos = std::exchange(otro.m_pElementos, nullptr);
  }

  bool m_bInicializado = false;
  int32_t m_iPasoCrecimiento = 0;
  int32_t m_iCapacidad = 0;
  int32_t m_iNum = 0;
  T* m_pElementos = nullptr;
};
