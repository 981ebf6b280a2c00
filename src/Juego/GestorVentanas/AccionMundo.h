#pragma once
// A short-lived object placed in the world on behalf of a unit (a splash, a puff): its owner,
// where it is and whether it still runs. Kinds derive from it and add what they show.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CSector;

class AccionMundo {
 public:
  virtual ~AccionMundo() = default;
  // Drops what was held, then keeps the three; 1 (nothing kept) when any is null.
  int32_t Init(CBicho* pBicho, const TVector3* pPos, CSector* pSector);
  // Clears the initialised flag; answers its old value.
  virtual bool Libera();

  CBicho* m_pBicho = nullptr;
  TVector3 m_vPos = {0, 0, 0};
  CSector* m_pSector = nullptr;
  bool m_bInicializado = false;
  uint8_t m_bActivo = 0;
  uint8_t m_bTerminado = 1;
};
