#pragma once
// The family bases a unit holds and calls: motor, sight and animator. The unit destroys them
// through these bases; their operations come with their subsystems.
#include <cstdint>

// Motor of a unit (key MOTOR).
class Motor {
 public:
  virtual ~Motor() = default;
};

// Sight of a unit (key VISTA).
class Vista {
 public:
  virtual ~Vista() = default;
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
