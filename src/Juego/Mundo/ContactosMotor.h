#pragma once
// What a unit's motor keeps of the contacts the world finds and what the world asks of it while
// it looks for them. The motor derives from it; the world reaches it through
// g_ServiciosMundo.fnContactosMotor, since the motor's class lives above the world.
// STAND-IN(subsystem 13): the lists' owner empties and reads them; the movement framework gives
// the queries their real answers and the state word its meaning.
#include <cstdint>
#include <vector>

#include "Juego/Mundo/Choque.h"

class CExplosion;
class IBicho;
class ZonasAvisoAtropello;

class CContactosMotor {
 public:
  virtual ~CContactosMotor() = default;

  // Appends the unit to the units touched this tick, unless its collision kind number is greater
  // than the own unit's.
  void AnadeChoque(IBicho* pOtro);
  // The same filter; appends a copy of the record to the second list.
  void AnadeChoqueRef(const TChoque* pChoque);
  // Empties both lists (the owner does it once it has read them).
  void VaciaChoques();
  // Forgets a unit that leaves the world.
  void QuitaBicho(const IBicho* pBicho);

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

  // The motor's own unit: the filter compares the collision kinds against it.
  const IBicho* m_pBichoContactos = nullptr;
  std::vector<IBicho*> m_aChoques;
  std::vector<TChoque> m_aChoquesRef;
  // Non-zero selects the record form for the contacts a dummy of this unit makes; 0 after a reset.
  uint32_t m_uEstadoChoques = 0;
  // The run-over warning zones, when the motor read ZONA_AVISO_ATROPELLO_DELANTE (not owned here).
  uint8_t m_bTieneZonasAviso = 0;
  ZonasAvisoAtropello* m_pZonaAviso = nullptr;

 private:
  bool Admite(const IBicho* pOtro) const;
};
