#pragma once
// The base of the player's user actions and of the scripted allies' script actions, made by
// class name from their behaviours' ACCIONES lists. The defaults below are the contract every
// action that does not replace them keeps; the actions come with their subsystems.
#include <cstdint>

class CBicho;
class CComportamiento;
class CStreamGrabacarga;

class CAcUsuario {
 public:
  CAcUsuario() = default;
  virtual ~CAcUsuario() = default;
  CAcUsuario(const CAcUsuario&) = delete;
  CAcUsuario& operator=(const CAcUsuario&) = delete;

  // Whether a new order may stop the running action.
  virtual bool EsInterrumpible() const { return true; }
  // Whether a run order to a point may stop it when EsInterrumpible says no.
  virtual bool EsInterrumpibleCorriendo() const { return false; }
  // Whether the running action survives a teleport of its unit.
  virtual bool SobreviveTeletransporte() const { return false; }
  // The action's type id (1 to 84); 0 in the base.
  virtual int32_t GetTipo() const { return 0; }
  // After a saved game was loaded; at the end of the world's initialisation.
  virtual int32_t PostCarga() { return 0; }
  virtual int32_t PostInit() { return 0; }
  // The action's saved data; the base part in the base.
  virtual int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bActiva = 0;
  CBicho* m_pBicho = nullptr;
  CComportamiento* m_pComportamiento = nullptr;
  uint8_t m_byEstado = 0;
};

// STAND-IN(subsystem 20): the scripted allies' action base, until their actions exist.
class CAcScript {
 public:
  CAcScript() = default;
  virtual ~CAcScript() = default;
  CAcScript(const CAcScript&) = delete;
  CAcScript& operator=(const CAcScript&) = delete;
};
