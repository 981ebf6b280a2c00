#pragma once
// The world's deferred lists: a use count, a CLista of elements and the operations queued on it
// (put in, take out, empty), applied in queuing order at the start of the next tick, so that
// everything walking the list during a tick walks a stable list. Main thread only.
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "Base/Lista.h"

enum EOperacionDiferida : int32_t { OP_METER = 1, OP_SACAR = 2, OP_VACIAR = 3 };

// A queued operation: a heap block of its own, not a pool node.
template <class T>
struct TOperacionDiferida {
  TOperacionDiferida* pAnterior;
  TOperacionDiferida* pSiguiente;
  int32_t iOperacion;
  T pElemento;
};

template <class T>
class CListaDiferida {
 public:
  using Operacion = TOperacionDiferida<T>;

  CListaDiferida() { ReiniciaPendientes(); }
  ~CListaDiferida() {
    VaciaPendientes();
    m_Lista.Vacia();
  }
  CListaDiferida(const CListaDiferida&) = delete;
  CListaDiferida& operator=(const CListaDiferida&) = delete;

  // Queues an operation; false (nothing queued) while the pending list is walked or when no
  // block can be had.
  bool Encola(int32_t iOperacion, T pElemento) {
    if (m_iBloqueoPendientes != 0) return false;
    Operacion* p = new (std::nothrow) Operacion;
    if (!p) return false;
    p->iOperacion = iOperacion;
    p->pElemento = pElemento;
    p->pSiguiente = &m_Cabecera;
    p->pAnterior = m_Cabecera.pAnterior;
    m_Cabecera.pAnterior->pSiguiente = p;
    m_Cabecera.pAnterior = p;
    ++m_iNumPendientes;
    return true;
  }

  // Whether the element will be listed once the pending operations are applied: its presence,
  // then the last put-in or take-out queued for it (emptying does not change the answer).
  bool Contendra(T pElemento) {
    bool bPresente = EstaListado(pElemento);
    ++m_iBloqueoPendientes;
    for (Operacion* p = Primera(); p; p = Siguiente(p))
      if (p->pElemento == pElemento && p->iOperacion != OP_VACIAR) bPresente = p->iOperacion == OP_METER;
    --m_iBloqueoPendientes;
    return bPresente;
  }

  // Applies and frees every pending operation, first to last; nothing can be queued meanwhile.
  void AplicaPendientes() {
    ++m_iBloqueoPendientes;
    while (Operacion* p = Primera()) {
      Aplica(p->iOperacion, p->pElemento);
      Quita(p);
    }
    --m_iBloqueoPendientes;
  }

  // Frees every pending operation without applying it.
  void VaciaPendientes() {
    while (Operacion* p = Primera()) Quita(p);
  }

  // Withdraws the pending operations that name the element (one about to be destroyed).
  void RetiraPendientes(T pElemento) {
    for (Operacion* p = Primera(); p;) {
      Operacion* pSiguiente = Siguiente(p);
      if (p->pElemento == pElemento) Quita(p);
      p = pSiguiente;
    }
  }

  // The pending operations, first to last (null past the end).
  Operacion* Primera() const { return m_Cabecera.pSiguiente == &m_Cabecera ? nullptr : m_Cabecera.pSiguiente; }
  Operacion* Siguiente(const Operacion* p) const { return p->pSiguiente == &m_Cabecera ? nullptr : p->pSiguiente; }
  int32_t NumPendientes() const { return m_iNumPendientes; }
  // Walks of the pending list in progress (queuing is refused meanwhile).
  void BloqueaPendientes() { ++m_iBloqueoPendientes; }
  void DesbloqueaPendientes() { --m_iBloqueoPendientes; }

  int32_t m_iUso = 0;  // raised by CIteradorContenedor around each walk
  CLista<T> m_Lista;

 private:
  void Aplica(int32_t iOperacion, T pElemento) {
    const bool bCopia = CopiaVigente();
    switch (iOperacion) {
      case OP_METER:
        // Refused while the list is walked or without a node: dropped.
        if (m_Lista.Anade(pElemento) && bCopia && !AnadeACopia(pElemento, m_Lista.Ultimo())) return;
        break;
      case OP_SACAR:
        if (!bCopia) {
          m_Lista.BorraElemento(pElemento);
          return;
        }
        // The first node holding it, found in the copy.
        if (auto it = std::find(m_CopiaElementos.begin(), m_CopiaElementos.end(), pElemento);
            it != m_CopiaElementos.end()) {
          const size_t i = size_t(it - m_CopiaElementos.begin());
          m_Lista.Borra(m_CopiaNodos[i]);
          m_CopiaElementos.erase(it);
          m_CopiaNodos.erase(m_CopiaNodos.begin() + std::ptrdiff_t(i));
        }
        break;
      case OP_VACIAR:
        m_Lista.Vacia();
        if (bCopia) m_CopiaElementos.clear(), m_CopiaNodos.clear();
        break;
      default:
        break;
    }
    // The copy followed the change.
    if (bCopia) m_uCambiosCopia = m_Lista.Cambios();
  }

  // The list's elements and nodes in order, kept beside it so that membership tests and
  // removals scan an array instead of walking the nodes; valid while the list's change count is
  // the one recorded (anything else touching the list makes it stale, and it is taken again).
  bool CopiaVigente() const { return m_bCopia && m_uCambiosCopia == m_Lista.Cambios(); }
  bool AnadeACopia(T pElemento, typename CLista<T>::Nodo* pNodo) {
    try {
      m_CopiaElementos.push_back(pElemento);
      m_CopiaNodos.push_back(pNodo);
      return true;
    } catch (const std::bad_alloc&) {
      m_bCopia = false;
      return false;
    }
  }
  bool TomaCopia() {
    m_bCopia = false;
    m_CopiaElementos.clear();
    m_CopiaNodos.clear();
    for (auto* n = m_Lista.Primero(); n; n = m_Lista.Siguiente(n))
      if (!AnadeACopia(n->m_Elemento, n)) return false;
    m_bCopia = true;
    m_uCambiosCopia = m_Lista.Cambios();
    return true;
  }
  bool EstaListado(T pElemento) {
    if (!CopiaVigente() && !TomaCopia()) return m_Lista.Busca(pElemento) != nullptr;
    return std::find(m_CopiaElementos.begin(), m_CopiaElementos.end(), pElemento) != m_CopiaElementos.end();
  }
  void Quita(Operacion* p) {
    p->pAnterior->pSiguiente = p->pSiguiente;
    p->pSiguiente->pAnterior = p->pAnterior;
    delete p;
    --m_iNumPendientes;
  }
  void ReiniciaPendientes() {
    m_Cabecera.pAnterior = m_Cabecera.pSiguiente = &m_Cabecera;
    m_Cabecera.iOperacion = 0;
    m_Cabecera.pElemento = T{};
  }

  std::vector<T> m_CopiaElementos;
  std::vector<typename CLista<T>::Nodo*> m_CopiaNodos;
  uint32_t m_uCambiosCopia = 0;
  bool m_bCopia = false;
  Operacion m_Cabecera;  // sentinel of the pending operations
  int32_t m_iNumPendientes = 0;
  int32_t m_iBloqueoPendientes = 0;
};

// Walks a deferred list's elements with both its use count and its list's lock raised.
template <class T>
class CIteradorContenedor {
 public:
  CIteradorContenedor() = default;
  ~CIteradorContenedor() { Termina(); }
  CIteradorContenedor(const CIteradorContenedor&) = delete;
  CIteradorContenedor& operator=(const CIteradorContenedor&) = delete;

  void Comienza(CListaDiferida<T>& lista, bool bAdelante = true) {
    Termina();
    m_pLista = &lista;
    ++lista.m_iUso;
    m_It.Comienza(lista.m_Lista, bAdelante);
  }
  bool AlFinal() const { return m_It.AlFinal(); }
  T Actual() const { return m_It.Actual(); }
  CNodoLista<T>* NodoActual() const { return m_It.NodoActual(); }
  void Siguiente() { m_It.Siguiente(); }
  void Termina() {
    if (!m_pLista) return;
    m_It.Termina();
    --m_pLista->m_iUso;
    m_pLista = nullptr;
  }

 private:
  CListaDiferida<T>* m_pLista = nullptr;
  CIteradorLista<T> m_It;
};
