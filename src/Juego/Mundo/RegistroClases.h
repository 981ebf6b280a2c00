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
    uint32_t h = 2166136261u;
    for (const char* c = szNombre; *c; ++c) h = (h ^ static_cast<uint8_t>(*c)) * 16777619u;
    Entrada*& pVisto = m_PorNombre[h % kHuecos];
    Entrada* pFila = pVisto && std::strcmp(pVisto->szNombre, szNombre) == 0 ? pVisto : nullptr;
    for (size_t i = 0; !pFila && i < m_Filas.size(); ++i)
      if (std::strcmp(m_Filas[i].szNombre, szNombre) == 0) pFila = pVisto = &m_Filas[i];
    if (!pFila) return nullptr;
    Base* p = pFila->fnCrea();
    if (p) pFila->pTipo = &typeid(*p);
    return p;
  }
  // The name of row i; null past the end.
  const char* GetNombre(uint32_t i) const { return i < m_Filas.size() ? m_Filas[i].szNombre : nullptr; }
  // The name of the first row whose class is the object's exact class; null when none.
  const char* GetNombreDeObjeto(const Base& objeto) const {
    const std::type_info& t = typeid(objeto);
    const Entrada*& pVisto = m_PorTipo[(reinterpret_cast<uintptr_t>(&t) >> 4) % kHuecos];
    if (pVisto && pVisto->pTipo == &t) return pVisto->szNombre;
    const std::type_index tipo(t);
    for (const Entrada& e : m_Filas)
      if (e.pTipo && std::type_index(*e.pTipo) == tipo) {
        // Only a row's own type_info is remembered: the check above compares addresses.
        if (e.pTipo == &t) pVisto = &e;
        return e.szNombre;
      }
    return nullptr;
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
  // is the first row that matched, and is checked again before it is used.
  static constexpr size_t kHuecos = 32;
  std::span<Entrada> m_Filas;
  std::array<Entrada*, kHuecos> m_PorNombre{};
  mutable std::array<const Entrada*, kHuecos> m_PorTipo{};
};

class Ente;
class IObjetoMundo;

// The entities of the world's ENTES list.
extern TRegistroClases<Ente> g_RegistroEntes;
// The areas: the world objects made by class name ("MuroEscalable", "Valla", "Fachada",
// "ParedGolpeable"...).
extern TRegistroClases<IObjetoMundo> g_RegistroAreas;
