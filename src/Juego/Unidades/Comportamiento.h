#pragma once
// The base of every behaviour. A unit owns at most one; the system calls, in order: creation by
// class name, Init with the unit's COMPORTAMIENTO record, Liga with the unit, PostInit (or
// PostCarga after a load), then Run every tick and RecibeMensaje for every message; on demand the
// teleport, weight, icon, uses and debug hooks; grabacarga inside the unit's component block; and
// destruction when the unit releases its components. Main thread only.
#include <cstdint>

#include "Base/BloquesReservados.h"

class CBicho;
class CMsb;
class CStreamGrabacarga;
class DebugTraceList;

class CComportamiento : public ConBloquesReservados {
 public:
  CComportamiento() = default;
  virtual ~CComportamiento() { m_bActivo = 0; }
  CComportamiento(const CComportamiento&) = delete;
  CComportamiento& operator=(const CComportamiento&) = delete;

  virtual void Desactiva() {
    if (m_bActivo) m_bActivo = 0;
  }
  virtual void Run() {}
  // The parameter is pointer-wide: some messages carry a record on the sender's side.
  virtual void RecibeMensaje(int32_t /*iMensaje*/, intptr_t /*iParam*/) {}
  // Reads the behaviour's settings (element 1 of the unit's COMPORTAMIENTO key). 0 on success.
  virtual int32_t Init(const CMsb* pMsb);
  // Active again, without owner. 0.
  virtual int32_t Reset();
  // Sets the owner once: 1 and nothing changed while one is set, else 0.
  virtual int32_t Liga(CBicho* pBicho);
  virtual void Desliga() { m_pBicho = nullptr; }
  virtual void PostCarga() {}
  virtual void PostInit() {}
  virtual void AlTeletransportar() {}
  // An object of that weight entered or left the unit's container.
  virtual void AnadePeso(int32_t /*iGramos*/) {}
  virtual void QuitaPeso(int32_t /*iGramos*/) {}
  virtual void DebugInfo(DebugTraceList* pTraza);
  // A flash on the graphics the behaviour draws for its unit (a sector door's leaves); nothing in
  // the base.
  virtual void FlasheaModelos(uint8_t /*r*/, uint8_t /*g*/, uint8_t /*b*/, int32_t /*iModo*/) {}
  virtual void DejaDeFlashearModelos() {}
  // The unit's acting byte: a squad member's user actions set it while they carry out an order;
  // false for every other behaviour.
  virtual bool EstaActuando() const { return false; }
  // The inventory icon's name (writes an empty name in the base).
  virtual void GetNombreIcono(char* szNombre);
  // The uses left for the inventory display; false when the behaviour counts none.
  virtual bool GetUsos(int32_t* piUsos, bool* pb);
  // The active byte and, when set, the owner by token; reading fails (1, inactive) when the owner
  // cannot be found. Derived classes call it first.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  CBicho* GetBicho() const { return m_pBicho; }
  bool EstaActivo() const { return m_bActivo != 0; }

 protected:
  // Derived loaders: clear the owner; the hook run when restoring the owner failed.
  void LimpiaBicho() { m_pBicho = nullptr; }
  void Libera() {}

  CBicho* m_pBicho = nullptr;
  uint8_t m_bActivo = 0;
};
