#pragma once
// A world viewer. Only what the shell uses exists yet: its developer option pairs.
// STAND-IN(subsystem 7): only the developer option pairs of a viewer.
#include <cstdint>

#include "Juego/GestorVentanas/Ventanas/OpcionesDesarrollo.h"

class VentanaVisorMundo {
 public:
  // Appends one pair; nothing while the list is being walked.
  void AnadeOpcion(int32_t iOpcion, int32_t iValor) { m_Opciones.Anade(iOpcion, iValor); }
  const ListaOpcionesDesarrollo& GetOpciones() const { return m_Opciones; }

 private:
  ListaOpcionesDesarrollo m_Opciones;
};
