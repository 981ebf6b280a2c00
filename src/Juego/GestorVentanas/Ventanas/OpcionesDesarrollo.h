#pragma once
// The developer traces' lists. Option pairs {option, value}: the mission root's global trace list
// ({trace, data}).
// Adding and removing are refused while the list is being walked, as for every list a walk holds.
#include <cstdint>
#include <vector>

// One entry of a world viewer's trace list: the trace and its data word.
struct TTrazaVisor {
  int32_t iId = 0;
  int32_t iParametro = 0;
  bool operator==(const TTrazaVisor&) const = default;
};

struct TOpcionDesarrollo {
  int32_t iOpcion = 0;
  int32_t iValor = 0;
  bool operator==(const TOpcionDesarrollo&) const = default;
};

class ListaOpcionesDesarrollo {
 public:
  // False (nothing added) while a walk holds the list.
  bool Anade(int32_t iOpcion, int32_t iValor) {
    if (m_iRecorridos > 0) return false;
    m_Opciones.push_back({iOpcion, iValor});
    return true;
  }
  // Calls fn(pair) for each pair in order; the list cannot grow meanwhile.
  template <class Fn>
  void Recorre(Fn&& fn) const {
    ++m_iRecorridos;
    for (const TOpcionDesarrollo& o : m_Opciones) fn(o);
    --m_iRecorridos;
  }
  // Removes every pair of the option; false (nothing removed) while a walk holds the list.
  bool Quita(int32_t iOpcion) {
    if (m_iRecorridos > 0) return false;
    std::erase_if(m_Opciones, [iOpcion](const TOpcionDesarrollo& o) { return o.iOpcion == iOpcion; });
    return true;
  }
  bool Contiene(int32_t iOpcion) const {
    for (const TOpcionDesarrollo& o : m_Opciones)
      if (o.iOpcion == iOpcion) return true;
    return false;
  }
  int32_t Cuenta() const { return static_cast<int32_t>(m_Opciones.size()); }
  bool Contiene(int32_t iOpcion, int32_t iValor) const {
    for (const TOpcionDesarrollo& o : m_Opciones)
      if (o.iOpcion == iOpcion && o.iValor == iValor) return true;
    return false;
  }
  // A copy of the pairs in order.
  std::vector<TOpcionDesarrollo> Copia() const { return m_Opciones; }

 private:
  std::vector<TOpcionDesarrollo> m_Opciones;
  mutable int32_t m_iRecorridos = 0;
};
