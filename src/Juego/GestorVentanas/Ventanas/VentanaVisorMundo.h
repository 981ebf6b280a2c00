#pragma once
// A world viewer. Only what the shell uses exists yet: its developer option pairs.
#include <cstdint>

#include "Juego/OpcionesDesarrollo.h"

class VentanaVisorMundo {
 public:
  // Appends one pair; nothing while the list is being walked.
  void AnadeOpcion(int32_t iOpcion, int32_t iValor) { m_Opciones.Anade(iOpcion, iValor); }
  const ListaOpcionesDesarrollo& GetOpciones() const { return m_Opciones; }

 private:
  ListaOpcionesDesarrollo m_Opciones;
};
