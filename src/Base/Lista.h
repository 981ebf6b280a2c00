#pragma once
// CLista: circular doubly linked list of small values (as a rule pointers) that it does not own.
// The header is the sentinel node; nodes come from g_FSMANodos (or from the heap for lists built
// with EOrigenNodos::Heap). Appending and inserting before a node are refused while an iterator
// holds the list; insertion at the front and removal are not. CIteradorLista walks it either way
// and removes while walking.
#include <cstdint>
#include <new>
#include <type_traits>

struct CNodoListaBase {
  CNodoListaBase* m_pAnterior;
  CNodoListaBase* m_pSiguiente;
};

template <class T>
struct CNodoLista : CNodoListaBase {
  T m_Elemento;
};

// Size of one list node: the block size of g_FSMANodos.
constexpr int32_t TAM_NODO_LISTA = static_cast<int32_t>(sizeof(CNodoLista<void*>));

enum class EOrigenNodos : uint8_t { Pool, Heap };

namespace lista_detail {
void* PideNodo(EOrigenNodos origen);
void DevuelveNodo(void* pNodo, EOrigenNodos origen);
void AvisaListaRetenida();
bool PoolActivo();
}  // namespace lista_detail

template <class T>
class CIteradorLista;

template <class T>
class CLista {
  static_assert(std::is_trivially_copyable_v<T>, "CLista holds plain values (pointers, numbers)");
  static_assert(sizeof(CNodoLista<T>) <= sizeof(CNodoLista<void*>) && alignof(T) <= alignof(void*),
                "CLista elements must fit a pool node");

 public:
  using Nodo = CNodoLista<T>;

  explicit CLista(EOrigenNodos origen = EOrigenNodos::Pool) : m_Origen(origen) { Reinicia(); }
  ~CLista() { Vacia(); }
  // Takes the other's nodes (the other is left empty); lets arrays of records holding lists grow.
  CLista(CLista&& otra) noexcept : m_Origen(otra.m_Origen) {
    Reinicia();
    if (otra.m_iNum == 0) return;
    if (otra.m_iBloqueo != 0) lista_detail::AvisaListaRetenida();
    m_Cabecera = otra.m_Cabecera;
    m_Cabecera.m_pSiguiente->m_pAnterior = &m_Cabecera;
    m_Cabecera.m_pAnterior->m_pSiguiente = &m_Cabecera;
    m_iNum = otra.m_iNum;
    otra.Reinicia();
  }
  CLista(const CLista&) = delete;
  CLista& operator=(const CLista&) = delete;
  CLista& operator=(CLista&&) = delete;

  // Empties the list (its nodes go back where they came from) and clears the lock.
  void Init() { Vacia(); }
  // After LiberaBase the pool's nodes are gone with their arenas: there is nothing to give back
  // (this is what lists destroyed at exit meet).
  void Vacia() {
    if (m_Origen == EOrigenNodos::Pool && !lista_detail::PoolActivo()) {
      Reinicia();
      return;
    }
    CNodoListaBase* p = m_Cabecera.m_pSiguiente;
    while (p != &m_Cabecera) {
      CNodoListaBase* pSiguiente = p->m_pSiguiente;
      lista_detail::DevuelveNodo(p, m_Origen);
      p = pSiguiente;
    }
    Reinicia();
  }

  // Appends at the end; false while an iterator holds the list or when no node is available.
  bool Anade(T elemento) {
    if (m_iBloqueo != 0) return false;
    Nodo* pNodo = NuevoNodo(elemento);
    if (!pNodo) return false;
    Enlaza(pNodo, m_Cabecera.m_pAnterior, &m_Cabecera);
    return true;
  }
  // Inserts at the front; false only when no node is available.
  bool AnadeAlPrincipio(T elemento) {
    Nodo* pNodo = NuevoNodo(elemento);
    if (!pNodo) return false;
    Enlaza(pNodo, &m_Cabecera, m_Cabecera.m_pSiguiente);
    return true;
  }
  // Inserts before a node of this list (null: at the end); false while an iterator holds the list
  // or when no node is available.
  bool AnadeAntes(Nodo* pPosicion, T elemento) {
    if (m_iBloqueo != 0) return false;
    Nodo* pNodo = NuevoNodo(elemento);
    if (!pNodo) return false;
    CNodoListaBase* pDespues = pPosicion ? static_cast<CNodoListaBase*>(pPosicion) : &m_Cabecera;
    Enlaza(pNodo, pDespues->m_pAnterior, pDespues);
    return true;
  }
  // Unlinks and frees a node of this list; false for null.
  bool Borra(Nodo* pNodo) {
    if (!pNodo || static_cast<CNodoListaBase*>(pNodo) == &m_Cabecera) return false;
    Desenlaza(pNodo);
    return true;
  }
  // The first node, from the front, holding `elemento`; null when absent.
  Nodo* Busca(T elemento) const {
    for (CNodoListaBase* p = m_Cabecera.m_pSiguiente; p != &m_Cabecera; p = p->m_pSiguiente)
      if (static_cast<Nodo*>(p)->m_Elemento == elemento) return static_cast<Nodo*>(p);
    return nullptr;
  }
  bool BorraElemento(T elemento) { return Borra(Busca(elemento)); }

  int32_t Num() const { return m_iNum; }
  // Counts every link and unlink (emptying too): an unchanged count means the same nodes in the
  // same order. Writing a node's element in place does not count.
  uint32_t Cambios() const { return m_uCambios; }
  int32_t Bloqueo() const { return m_iBloqueo; }
  EOrigenNodos Origen() const { return m_Origen; }
  // First and last node, null when empty; Siguiente/Anterior give null past the ends.
  Nodo* Primero() const { return AsNodo(m_Cabecera.m_pSiguiente); }
  Nodo* Ultimo() const { return AsNodo(m_Cabecera.m_pAnterior); }
  Nodo* Siguiente(const Nodo* pNodo) const { return AsNodo(pNodo->m_pSiguiente); }
  Nodo* Anterior(const Nodo* pNodo) const { return AsNodo(pNodo->m_pAnterior); }

 private:
  friend class CIteradorLista<T>;

  void Reinicia() {
    ++m_uCambios;
    m_Cabecera.m_pAnterior = &m_Cabecera;
    m_Cabecera.m_pSiguiente = &m_Cabecera;
    m_iNum = 0;
    m_iBloqueo = 0;
  }
  Nodo* AsNodo(CNodoListaBase* p) const {
    return p == &m_Cabecera ? nullptr : static_cast<Nodo*>(p);
  }
  Nodo* NuevoNodo(T elemento) {
    void* pMemoria = lista_detail::PideNodo(m_Origen);
    if (!pMemoria) return nullptr;
    Nodo* pNodo = new (pMemoria) Nodo;
    pNodo->m_Elemento = elemento;
    return pNodo;
  }
  void Enlaza(Nodo* pNodo, CNodoListaBase* pAntes, CNodoListaBase* pDespues) {
    pNodo->m_pAnterior = pAntes;
    pNodo->m_pSiguiente = pDespues;
    pAntes->m_pSiguiente = pNodo;
    pDespues->m_pAnterior = pNodo;
    ++m_iNum;
    ++m_uCambios;
  }
  void Desenlaza(CNodoListaBase* pNodo) {
    pNodo->m_pAnterior->m_pSiguiente = pNodo->m_pSiguiente;
    pNodo->m_pSiguiente->m_pAnterior = pNodo->m_pAnterior;
    lista_detail::DevuelveNodo(pNodo, m_Origen);
    --m_iNum;
    ++m_uCambios;
  }

  CNodoListaBase m_Cabecera;  // m_pAnterior: last node, m_pSiguiente: first node
  int32_t m_iNum = 0;
  int32_t m_iBloqueo = 0;
  EOrigenNodos m_Origen;
  uint32_t m_uCambios = 0;
};

// Deletes every element (the list owns them), then empties the list.
template <class T>
void VaciaBorrando(CLista<T*>& lista) {
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) delete n->m_Elemento;
  lista.Vacia();
}

template <class T>
class CIteradorLista {
 public:
  CIteradorLista() = default;
  // An iterator left active releases its list's lock.
  ~CIteradorLista() { Termina(); }
  CIteradorLista(const CIteradorLista&) = delete;
  CIteradorLista& operator=(const CIteradorLista&) = delete;

  void Init() {
    Termina();
    m_bAlFinal = true;
    m_bReverso = false;
    m_pLista = nullptr;
    m_pActual = nullptr;
  }
  // Holds `lista` (raising its lock) and stands on its first node, or its last when backwards.
  void Comienza(CLista<T>& lista, bool bAdelante = true) {
    Termina();
    m_bReverso = !bAdelante;
    m_pLista = &lista;
    m_pActual = bAdelante ? lista.m_Cabecera.m_pSiguiente : lista.m_Cabecera.m_pAnterior;
    m_bAlFinal = m_pActual == &lista.m_Cabecera;
    ++lista.m_iBloqueo;
    m_bActivo = true;
  }
  void Siguiente() {
    if (m_bAlFinal) return;
    m_pActual = m_bReverso ? m_pActual->m_pAnterior : m_pActual->m_pSiguiente;
    m_bAlFinal = m_pActual == &m_pLista->m_Cabecera;
  }
  bool AlFinal() const { return m_bAlFinal; }
  // The current element; a value-initialised T at the end.
  T Actual() const { return m_bAlFinal ? T{} : static_cast<CNodoLista<T>*>(m_pActual)->m_Elemento; }
  CNodoLista<T>* NodoActual() const { return m_bAlFinal ? nullptr : static_cast<CNodoLista<T>*>(m_pActual); }
  // Removes the current node and moves on in the direction of iteration.
  void BorraActual() {
    if (m_bAlFinal || !m_pLista) return;
    CNodoListaBase* pBorrar = m_pActual;
    m_pActual = m_bReverso ? pBorrar->m_pAnterior : pBorrar->m_pSiguiente;
    m_bAlFinal = m_pActual == &m_pLista->m_Cabecera;
    m_pLista->Desenlaza(pBorrar);
  }
  // Releases the list's lock; every loop ends with it.
  void Termina() {
    if (!m_bActivo) return;
    if (m_pLista->m_iBloqueo > 0) --m_pLista->m_iBloqueo;
    m_bActivo = false;
  }

 private:
  bool m_bActivo = false;
  bool m_bAlFinal = true;
  bool m_bReverso = false;
  CLista<T>* m_pLista = nullptr;
  CNodoListaBase* m_pActual = nullptr;
};
