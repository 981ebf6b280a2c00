#pragma once
// Safe references. Every object that may be referred to carries a CListaRefs and calls
// AnulaRefs from its destructor (the CListaRefs destructor does it too); every CRefSegura that
// pointed at it then reads null. A reference leaves its target's list when it is released,
// pointed elsewhere or destroyed, so no list ever keeps a dead reference.
#include <cstdint>

class CListaRefs;

// The link shared by a list's header (no target) and its references.
class CEnlaceRef {
 protected:
  CEnlaceRef() = default;
  ~CEnlaceRef() = default;
  CEnlaceRef(const CEnlaceRef&) = delete;
  CEnlaceRef& operator=(const CEnlaceRef&) = delete;

  void EnlazaTras(CEnlaceRef& previo);
  void Desenlaza();

  void* m_pObjetivo = nullptr;
  CEnlaceRef* m_pSiguiente = this;
  CEnlaceRef* m_pAnterior = this;

  friend class CListaRefs;
  friend class CRefSeguraBase;
};

class CListaRefs : private CEnlaceRef {
 public:
  CListaRefs() = default;
  ~CListaRefs() { AnulaRefs(); }
  // A copied or moved object starts with no references: they point at the original.
  CListaRefs(const CListaRefs&) : CEnlaceRef() {}
  CListaRefs& operator=(const CListaRefs&) { return *this; }

  // Empty (references still linked are cleared first).
  void Init() { AnulaRefs(); }
  // Clears and unlinks every reference to the owner.
  void AnulaRefs();
  bool Vacia() const { return m_pSiguiente == this; }

 private:
  friend class CRefSeguraBase;
};

// The untyped core of CRefSegura.
class CRefSeguraBase : private CEnlaceRef {
 public:
  // Leaves the target's list and clears the target.
  void Suelta();
  uint32_t GetExtra() const { return m_uExtra; }
  void SetExtra(uint32_t uExtra) { m_uExtra = uExtra; }
  bool EstaEnlazada() const { return m_pSiguiente != this; }

 protected:
  CRefSeguraBase() = default;
  ~CRefSeguraBase() { Suelta(); }
  CRefSeguraBase(const CRefSeguraBase& otra) : CEnlaceRef(), m_uExtra(otra.m_uExtra) { ApuntaBase(otra); }
  CRefSeguraBase& operator=(const CRefSeguraBase& otra);

  void SetBase(void* pObjetivo, CListaRefs* pLista);
  void ApuntaBase(const CRefSeguraBase& otra);
  void* Objetivo() const { return m_pObjetivo; }

 private:
  uint32_t m_uExtra = 0;
};

template <class T>
class CRefSegura : public CRefSeguraBase {
 public:
  CRefSegura() = default;
  CRefSegura(const CRefSegura&) = default;
  CRefSegura& operator=(const CRefSegura&) = default;

  // Points at `pObjetivo`, whose reference list is `lista` (ignored for null). A reference that
  // pointed elsewhere leaves that list first.
  void Set(T* pObjetivo, CListaRefs& lista) { SetBase(pObjetivo, &lista); }
  // Points where `otra` points (null stays null); the extra value is not copied.
  void Apunta(const CRefSegura& otra) { ApuntaBase(otra); }

  T* Get() const { return static_cast<T*>(Objetivo()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
};
