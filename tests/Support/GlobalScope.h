#pragma once
// Points a program-wide pointer (g_pGestorFicheros, g_pJuego, ...) at a test's object for the
// scope and gives the pointer back its previous value afterwards, so that no test leaves a
// dangling global behind for the next one.
//   test_support::ScopedGlobal fs(g_pGestorFicheros, &ficheros);
#include <type_traits>
#include <utility>

namespace test_support {

template <class T>
class ScopedGlobal {
 public:
  ScopedGlobal(T*& global, std::type_identity_t<T>* value) : m_global(global), m_saved(std::exchange(global, value)) {}
  ~ScopedGlobal() { m_global = m_saved; }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

 private:
  T*& m_global;
  T* m_saved;
};

// The same for a global held by value (a services struct): replaced for the scope, then restored.
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& global, std::type_identity_t<T> value) : m_global(global), m_saved(std::exchange(global, std::move(value))) {}
  ~ScopedValue() { m_global = std::move(m_saved); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& m_global;
  T m_saved;
};

}  // namespace test_support
