#pragma once
// The create-by-name class registries: one per family of classes that mission data and saved
// games name by text (behaviours, motors, entities, areas...). A row pairs a class name with a
// factory; the registry turns a name into a new object and an object back into its class name
// (its exact dynamic type). Lookups are linear and exact (case-sensitive, nothing trimmed).
//
// The registries are declared here, at the world's rank, so that the world creates its entities
// and world objects by name; the row tables are installed at start-up (InicializaRegistros) by
// the program, and tests install their own. The objects made belong to the caller, who destroys
// them through the family's base class.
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
  void SetFilas(std::span<Entrada> filas) { m_Filas = filas; }
  std::span<Entrada> GetFilas() const { return m_Filas; }

  // A new object of the first row with exactly that name; null when none (nothing is logged).
  Base* CreaPorNombre(const char* szNombre) {
    if (!szNombre) return nullptr;
    for (Entrada& e : m_Filas) {
      if (std::strcmp(e.szNombre, szNombre) != 0) continue;
      Base* p = e.fnCrea();
      if (p) e.pTipo = &typeid(*p);
      return p;
    }
    return nullptr;
  }
  // The name of row i; null past the end.
  const char* GetNombre(uint32_t i) const { return i < m_Filas.size() ? m_Filas[i].szNombre : nullptr; }
  // The name of the first row whose class is the object's exact class; null when none.
  const char* GetNombreDeObjeto(const Base& objeto) const {
    const std::type_index tipo(typeid(objeto));
    for (const Entrada& e : m_Filas)
      if (e.pTipo && std::type_index(*e.pTipo) == tipo) return e.szNombre;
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
  std::span<Entrada> m_Filas;
};

class Ente;
class IObjetoMundo;

// The entities of the world's ENTES list.
extern TRegistroClases<Ente> g_RegistroEntes;
// The areas: the world objects made by class name ("MuroEscalable", "Valla", "Fachada",
// "ParedGolpeable"...).
extern TRegistroClases<IObjetoMundo> g_RegistroAreas;
