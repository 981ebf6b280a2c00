#pragma once
// A unit's dummy: a second body of the unit in the world (a silhouette left behind, a leg of a
// ladder...), owned by the world from the moment it enters the dummy list. The world reads the
// fields below and calls the virtual operations.
// STAND-IN(subsystem 10): the least dummy the world lists, ticks and releases.
#include <cstdint>

#include "Base/RefSegura.h"
#include "Utils/ServiciosGrabacarga.h"

class IBicho;
class CVolumenColision;
class ZonaSeleccion;

class CDummy {
 public:
  static constexpr uint32_t FL_DUMMY_ACTIVO = 0x1;   // in the active-dummy list
  static constexpr uint32_t FL_DUMMY_LISTADO = 0x2;  // in the dummy list

  CDummy() = default;
  virtual ~CDummy() { m_ListaRefs.AnulaRefs(); }
  CDummy(const CDummy&) = delete;
  CDummy& operator=(const CDummy&) = delete;

  virtual void Run() {}
  // Hands the animator the dummy's position, before the viewers draw.
  virtual void PreDibujo() {}
  virtual void Libera() { m_bInicializado = 0; }
  virtual void PostInit() {}
  virtual void PostCarga() {}
  // The scenario of the dummy's sector; -1 without one.
  virtual int32_t GetIndiceEscenario() const;

  CListaRefs m_ListaRefs;
  uint8_t m_bInicializado = 0;
  uint32_t m_uFlags = 0;
  IBicho* m_pBicho = nullptr;  // the owner
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  CVolumenColision* m_pVolColision = nullptr;  // not owned by the world
  ZonaSeleccion* m_pZonaSeleccion = nullptr;   // its selection zone, not owned by the world
  uint32_t m_aAnguloBase = 0;
  uint32_t m_aAnguloPropio = 0;
};
