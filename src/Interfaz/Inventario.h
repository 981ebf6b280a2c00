#pragma once
// The inventory of the running mission (one per mission; the manual is Interfaz/Manual.h).
// STAND-IN(subsystem 24): an inventory that shows nothing.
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

extern Inventario* g_pInventario;
