#pragma once
// The base of a unit's actions (key ACCIONES), small components the unit runs every tick after
// its animator, made by class name ("Accion" is this class itself, beside the two footprint
// actions). The unit owns its actions and destroys them through this base, so the destructor is
// virtual.
#include <cstdint>

class CBicho;
class CMsb;
class CStreamGrabacarga;

class Accion {
 public:
  Accion() = default;
  virtual ~Accion() { m_bValido = 0; }
  Accion(const Accion&) = delete;
  Accion& operator=(const Accion&) = delete;

  // Releases, forgets the owner and marks the action initialised. 0 on success.
  virtual int32_t Init(const CMsb* pRegistro);
  // Answers the old initialised flag.
  virtual uint8_t Libera();
  // After the unit's initialisation and after a saved game was loaded.
  virtual void PostInit() {}
  // Every tick, after the unit's animator.
  virtual void Run() {}
  // 0, or 1 when an owner is already set (the owner is then kept).
  virtual int32_t SetPropietario(CBicho* pBicho);
  virtual void QuitaPropietario() { m_pBicho = nullptr; }
  virtual void Reservado(int32_t /*iValor*/) {}
  // The valid byte, then, when set, the owner by token (reading clears the owner first); a
  // failing owner reference clears the valid byte and answers 1, else 0.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bValido = 0;  // initialised
  CBicho* m_pBicho = nullptr;  // the owner; null until the unit binds the action
};
