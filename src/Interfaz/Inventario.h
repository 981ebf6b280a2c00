#pragma once
// The inventory and the manual of the running mission (one of each per mission).
// STAND-IN(subsystem 24): an inventory and manual that show nothing.
#include <cstdint>

class GEContextoGrafico;
struct TEventoInput;
struct TModoVideo;

class Inventario {
 public:
  int32_t Init() { m_bInicializado = true; return 0; }
  bool EstaInicializado() const { return m_bInicializado; }
  void CambioModoVideo(const TModoVideo&) {}
  void Run() {}
  void Draw(GEContextoGrafico&) {}
  void EventoInput(const TEventoInput&) {}
  int32_t GetCursor() const { return 0; }

 private:
  bool m_bInicializado = false;
};

class Manual {
 public:
  int32_t Init() { m_bInicializado = true; return 0; }
  bool EstaInicializado() const { return m_bInicializado; }
  void CambioModoVideo(const TModoVideo&) {}
  void Run() {}
  void Draw(GEContextoGrafico&) {}
  void EventoInput(const TEventoInput&) {}
  void RatonFuera() {}
  void CapturaCambiada() {}
  void Entra() { m_bMostrado = true; }
  void Sale() { m_bMostrado = false; }
  bool Mostrado() const { return m_bMostrado; }

 private:
  bool m_bInicializado = false;
  bool m_bMostrado = false;
};

extern Inventario* g_pInventario;
extern Manual* g_pManual;
