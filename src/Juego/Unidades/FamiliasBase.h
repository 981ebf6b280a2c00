#pragma once
// The family bases a unit holds and calls: motor, sight and animator. The unit destroys them
// through these bases; their operations come with their subsystems.
#include <cstdint>

#include "Base/Vectores.h"

class CSector;

// Motor of a unit (key MOTOR). An order a motor does not implement is ignored, a query it does not
// answer says false or zero.
class Motor {
 public:
  enum TEstadoOrden : int32_t { SIN_HACER_NADA = 0, EJECUTANDO = 1, CUMPLIDO = 2, FALLADO = 3 };

  virtual ~Motor() = default;
  virtual int32_t GetEstadoOrden() const { return m_eEstadoOrden; }
  // Leaves the facade; 1 in a motor that cannot climb.
  virtual int32_t DespegateDeFachada() { return 1; }
  // Moves the unit to the sector, point and angle; true when moved.
  virtual bool Transfer(CSector* /*pSector*/, const TVector3& /*vDestino*/, uint32_t /*aAngulo*/, bool /*b*/,
                        int32_t /*i*/) {
    return false;
  }
  virtual bool Teleport(CSector* /*pSector*/, const TVector3& /*vDestino*/, uint32_t /*aAngulo*/, bool /*b*/) {
    return false;
  }
  // The turning speed for key and pad control, in degrees per tick (converted to a binary angle
  // through 64 bits: 90 gives 2^30) or as a binary angle.
  virtual void SetVelocidadGiro(float fGrados);
  virtual void SetVelocidadGiro(uint32_t /*aPorTick*/) {}

  int32_t m_eEstadoOrden = SIN_HACER_NADA;
};

// Sight of a unit (key VISTA).
class Vista {
 public:
  virtual ~Vista() = default;
  // The sight's kind, 0 to 3; other values are ignored.
  virtual void SetTipo(uint32_t /*uTipo*/) {}
  virtual uint32_t GetTipo() const { return 0; }
};

// Animator of a unit (key ANIMADOR).
class Animador {
 public:
  virtual ~Animador() = default;
};

// STAND-IN(subsystem 12): the animation filter of a model kind, reached through the animator.
class FiltroAnimador {
 public:
  virtual ~FiltroAnimador() = default;
};
