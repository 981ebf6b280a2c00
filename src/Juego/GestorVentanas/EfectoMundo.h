#pragma once
// The base of a world effect: a short-lived visual event placed at a point of the world on
// behalf of a unit (the splash of a unit jumping into water). The world runs every effect of its
// list once per tick and deletes it as soon as it says it is finished.
//
// A derived effect's own initialisation calls CEfectoMundo::Init first and fails when it fails;
// Lanza starts it (running, not finished); Run does nothing while not running, otherwise
// advances one tick and, when over, stops, marks itself finished and releases what it made; its
// Cierra and destructor release what it holds while active and then call the base's. Creators
// allocate, initialise, Lanza, then hand it to the world (CMundo::MeteEfecto); a failed
// initialisation deletes it instead.
#include <cstdint>

#include "Base/Vectores.h"

class CSector;
class IBicho;

class CEfectoMundo {
 public:
  CEfectoMundo() = default;
  virtual ~CEfectoMundo() { m_bActivo = 0; }
  CEfectoMundo(const CEfectoMundo&) = delete;
  CEfectoMundo& operator=(const CEfectoMundo&) = delete;

  // Not active any longer; the previous value of m_bActivo.
  virtual uint8_t Cierra();
  virtual void Lanza() = 0;
  virtual void Run() = 0;

  // Closes first (through the virtual Cierra), resets, and takes the unit, the position and the
  // sector (references, never freed). 1, leaving the effect reset and inactive, when any is null.
  int32_t Init(IBicho* pBicho, const TVector3* pPosicion, CSector* pSector);

  uint8_t m_bActivo = 0;
  IBicho* m_pBicho = nullptr;
  TVector3 m_vPosicion = {0.0f, 0.0f, 0.0f};
  CSector* m_pSector = nullptr;
  uint8_t m_bEnMarcha = 0;
  uint8_t m_bTerminado = 0;
};
