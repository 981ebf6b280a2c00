#pragma once
// The component classes a unit owns that the later subsystems fill in. Each is the least the unit
// needs to own and release it: a default constructor and a virtual destructor, so that the unit
// destroys whatever derived class it was given. Their owners extend these classes in place.
#include <cstdint>

#include "Juego/Unidades/Contenedor.h"        // container (key CONTENEDOR)
#include "Juego/Unidades/EstadosLogicos.h"    // logical-state manager (key GEL)
#include "Juego/Unidades/Habitaculo.h"        // cabin (key HABITACULO)
#include "Juego/Unidades/ZonaSeleccion.h"  // selection zone (key ZONASELECCION)

class CBicho;


// STAND-IN(subsystem 16): hearing (key OIDO) and smell (key OLFATO).
class Oido {
 public:
  virtual ~Oido() = default;
};
class Olfato {
 public:
  virtual ~Olfato() = default;
};

// STAND-IN(subsystem 12): the 2D sprite animator (key ANIMADOR naming "Animador2d").
class Animador2d {
 public:
  virtual ~Animador2d() = default;
};

// STAND-IN(subsystem 13): use of vehicle cabins and seats (key USAHAB). It holds the passenger
// record of the cabin the unit boarded until the unit leaves.
class CUsoHabitaculo {
 public:
  virtual ~CUsoHabitaculo() = default;
  virtual void SetPasajero(TPasajeroHabitaculo* pPasajero) { m_pPasajero = pPasajero; }
  TPasajeroHabitaculo* GetPasajero() const { return m_pPasajero; }

 private:
  TPasajeroHabitaculo* m_pPasajero = nullptr;
};

// STAND-IN(subsystem 15): handling-point descriptor (key PUNTOMANEJO).
class CPuntoManejo {
 public:
  virtual ~CPuntoManejo() = default;
  uint32_t m_uPalabra0 = 0;  // non-zero: the descriptor holds a handling point
};

// STAND-IN(subsystem 18): the threat tally every initialised unit owns.
class CEncuesta {
 public:
  virtual ~CEncuesta() = default;
  // Whether some unit holds the owner as its target (cabins read it).
  virtual bool EresTargetDeAlguien() const { return false; }
};

// STAND-IN(subsystem 24): inventory grid (key MICUADRICULA).
class CCuadriculaInv {
 public:
  virtual ~CCuadriculaInv() = default;
};

// A unit's footprint in an inventory grid (key BICHOENCUAD): width, height, object-class index.
struct TInfoCuadricula {
  int32_t iAncho = 0;
  int32_t iAlto = 0;
  int32_t iClase = 0;
};

// The last door or transfer unit passed and the last sector passed; at most one is set.
struct TUltimoPaso {
  CBicho* pTransfer = nullptr;
  const void* pSector = nullptr;
};
