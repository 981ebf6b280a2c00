#pragma once
// The create-by-name class registries: one per family of classes that mission data and saved
// games name by text (behaviours, motors, entities, areas...). A row pairs a class name with a
// factory; the registry turns a name into a new object and an object back into its class name
// (its exact dynamic type). Lookups are exact (case-sensitive, nothing trimmed): linear the first
// time, then from a small table of the rows found (a load names the same few classes thousands
// of times).
//
// The registries are declared here, at the world's rank, so that the world creates its entities
// and world objects by name; the row tables are installed at start-up (InicializaRegistros) by
// the program, and tests install their own. The objects made belong to the caller, who destroys
// them through the family's base class.
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <typeindex>
#include <typeinfo>

template <class Base>
struct TEntradaRegistro {
  const char* szNombre;
  Base* (*fnCrea)();
  const std::type_info* pTipo = nullptr;  // the exact class the factory makes; empty until known
};

template <class Base>
class TRegistroClases {
 public:
  using Entrada = TEntradaRegistro<Base>;

  TRegistroClases() = default;
  explicit TRegistroClases(std::span<Entrada> filas) : m_Filas(filas) {}

  // The row table (kept, not copied: it lives as long as the registry uses it).
  void SetFilas(std::span<Entrada> filas) {
    m_Filas = filas;
    m_PorNombre.fill(nullptr);
    m_PorTipo.fill(nullptr);
  }
  std::span<Entrada> GetFilas() const { return m_Filas; }

  // A new object of the first row with exactly that name; null when none (nothing is logged).
  Base* CreaPorNombre(const char* szNombre) {
    if (!szNombre) return nullptr;
    Entrada* pFila = BuscaFila(szNombre);
    return pFila ? CreaDeFila(*pFila) : nullptr;
  }
  // The first row whose name is exactly those characters (a NUL among them matches no row);
  // null when none.
  Entrada* BuscaFila(std::string_view nombre) {
    const size_t h = Hueco(nombre);
    Entrada*& pVisto = m_PorNombre[h];
    if (pVisto && m_LongPorNombre[h] == nombre.size() && Iguales(pVisto->szNombre, nombre.data(), nombre.size()))
      return pVisto;
    for (Entrada& e : m_Filas)
      if (std::string_view(e.szNombre) == nombre) {
        pVisto = &e;
        m_LongPorNombre[h] = nombre.size();
        return &e;
      }
    return nullptr;
  }
  // A new object of the row's class (a row of this registry's table); null when the factory
  // gives none.
  Base* CreaDeFila(Entrada& fila) {
    Base* p = fila.fnCrea();
    if (p) fila.pTipo = &typeid(*p);
    return p;
  }
  // The name of row i; null past the end.
  const char* GetNombre(uint32_t i) const { return i < m_Filas.size() ? m_Filas[i].szNombre : nullptr; }
  // The name of the first row whose class is the object's exact class; null when none.
  const char* GetNombreDeObjeto(const Base& objeto) const { return NombreDeObjeto(objeto).data(); }
  // The same name with its length (a null view when none); the view ends at the name's NUL.
  std::string_view NombreDeObjeto(const Base& objeto) const {
    const std::type_info& t = typeid(objeto);
    const size_t h = (reinterpret_cast<uintptr_t>(&t) >> 4) % kHuecos;
    const Entrada*& pVisto = m_PorTipo[h];
    if (pVisto && pVisto->pTipo == &t) return {pVisto->szNombre, m_LongPorTipo[h]};
    const std::type_index tipo(t);
    for (const Entrada& e : m_Filas)
      if (e.pTipo && std::type_index(*e.pTipo) == tipo) {
        const std::string_view nombre(e.szNombre);
        // Only a row's own type_info is remembered: the check above compares addresses.
        if (e.pTipo == &t) {
          pVisto = &e;
          m_LongPorTipo[h] = nombre.size();
        }
        return nombre;
      }
    return {};
  }
  uint32_t GetNumClases() const { return static_cast<uint32_t>(m_Filas.size()); }
  // Makes one object per row to learn its class, and destroys it again.
  void IniciaPrototipos() {
    for (Entrada& e : m_Filas) {
      Base* p = e.fnCrea();
      if (!p) continue;
      e.pTipo = &typeid(*p);
      delete p;
    }
  }

 private:
  // Rows found before, by a hash of the name and by the address of the class's type_info; each
  // is the first row that matched, kept with its name's length, and is checked again before it
  // is used.
  static constexpr size_t kHuecos = 32;
  // The name's slot from its length and its first and last eight characters (no walk over it).
  static size_t Hueco(std::string_view s) {
    const size_t n = s.size();
    uint64_t a = 0, b = n;
    if (n >= 8) {
      std::memcpy(&a, s.data(), 8);
      std::memcpy(&b, s.data() + n - 8, 8);
    } else if (n) {
      std::memcpy(&a, s.data(), n);
    }
    const uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull) ^ n) * 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h >> 59);
  }
  static_assert(kHuecos == 32, "Hueco keeps the hash's top five bits");
  // n bytes alike; names of 8 to 16 as two overlapping words (a call costs more than they do).
  static bool Iguales(const char* a, const char* b, size_t n) {
    if (n < 8 || n > 16) return std::memcmp(a, b, n) == 0;
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + n - 8, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  std::span<Entrada> m_Filas;
  std::array<Entrada*, kHuecos> m_PorNombre{};
  std::array<size_t, kHuecos> m_LongPorNombre{};
  mutable std::array<const Entrada*, kHuecos> m_PorTipo{};
  mutable std::array<size_t, kHuecos> m_LongPorTipo{};
};

class Ente;
class IObjetoMundo;

// The entities of the world's ENTES list.
extern TRegistroClases<Ente> g_RegistroEntes;
// The areas: the world objects made by class name ("MuroEscalable", "Valla", "Fachada",
// "ParedGolpeable"...).
extern TRegistroClases<IObjetoMundo> g_RegistroAreas;
