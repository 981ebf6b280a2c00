#pragma once
// The base of a unit's actions (key ACCIONES), made by class name ("Accion" is this class itself,
// beside the two footprint actions). The unit owns its actions and destroys them through this
// base, so the destructor is virtual.
#include <cstdint>

class CBicho;
class CStreamGrabacarga;

class Accion {
 public:
  Accion() = default;
  virtual ~Accion() = default;
  Accion(const Accion&) = delete;
  Accion& operator=(const Accion&) = delete;

  // The valid byte, then, when set, the owner by token (reading clears the owner first); a
  // failing owner reference clears the valid byte and answers 1, else 0.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  // Frees the action's resources (not virtual: each class releases through its destructor).
  void Libera() { m_bValido = 0; }

  uint8_t m_bValido = 0;
  CBicho* m_pBicho = nullptr;
};
