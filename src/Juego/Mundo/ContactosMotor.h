#pragma once
// What the world hands a unit's motor while it looks for contacts, and what it reads of it. The
// motor derives from it and keeps the lists; the world reaches it through
// g_ServiciosMundo.fnContactosMotor, since the motor's class lives above the world. A unit whose
// motor keeps no lists ignores the hooks.
#include <cstdint>

class CExplosion;
class IBicho;
struct TChoque;
class ZonasAvisoAtropello;

class CContactosMotor {
 public:
  // Flag-word bit: the motor read its run-over warning zones and owns m_pZonaAviso.
  static constexpr uint32_t FL_ZONA_AVISO = 0x40;

  virtual ~CContactosMotor() = default;

  // A unit touching this one this tick.
  virtual void AnadeChoque(IBicho* /*pOtro*/) {}
  // A unit that ran into this one, with the detector's record of it.
  virtual void AnadeChoqueRef(const TChoque* /*pChoque*/) {}
  // A unit that leaves the world: no list may keep it.
  virtual void QuitaBicho(const IBicho* /*pBicho*/) {}

  // The unit exempted from pedestrian contacts.
  virtual IBicho* GetBichoIgnoradoEnChoques() const { return nullptr; }
  // Magnitude of the velocity.
  virtual float GetModuloVelocidad() const { return 0.0f; }
  // Speed along the heading, negative when reversing.
  virtual float GetVelocidadLineal() const { return 0.0f; }
  // An explosion reached the unit (0) or its dummy (1), after the unit got MSG_ERES_IMPACTADO.
  virtual void AnadeImpacto(const CExplosion* /*pExplosion*/, int32_t /*bPorDummy*/) {}
  // The two scent words a trail of the unit carries.
  virtual void GetDatosRastro(int32_t aiOlor[2]) const { aiOlor[0] = aiOlor[1] = 0; }

  // The motor's kind: non-zero puts the contacts a dummy of this unit makes into the run-over
  // form; 0 after a reset.
  int32_t m_iTipoMotor = 0;
  // The motor's flag word (FL_ZONA_AVISO here, the motor's own bits beside it).
  uint32_t m_uFlags = 0;
  // The run-over warning zones while FL_ZONA_AVISO is set.
  ZonasAvisoAtropello* m_pZonaAviso = nullptr;
};
