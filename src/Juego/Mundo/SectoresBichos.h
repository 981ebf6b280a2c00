#pragma once
// Three registries of the world that attach units to the sector map: transfers (doors, windows)
// to the sector they stand in, ladders to the wall side they hang on, and ladder access points
// listed by their sector. When a transfer or a ladder goes away the path tools are told.
#include <cstdint>

#include "Base/Lista.h"

class CSector;
class IBicho;
class CStreamGrabacarga;

class CTransfers {
 public:
  void Init();
  void Libera();
  // Registers the unit as its sector's transfer; false without sector, when the sector already
  // has one or while the list is being walked.
  bool Mete(IBicho* pBicho);
  // Unregisters it (clearing its sector's transfer); whether it was listed.
  bool Saca(IBicho* pBicho);
  // Writes nothing; after a load it reattaches every listed unit to its sector.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  CLista<IBicho*> m_Lista;
};

class CEscalas {
 public:
  void Init();
  void Libera();
  // Lists the ladder (once) and hangs it on the first side of its record and that side's twin; false for
  // null, without record, not initialised, or when either side is occupied.
  bool Activa(IBicho* pEscala);
  // Unhangs the ladder from both sides and unlists it; whether it was detached.
  bool Desactiva(IBicho* pEscala);

  uint8_t m_bInicializado = 0;
  CLista<IBicho*> m_Lista;
};

class CSectoresBichos {
 public:
  struct TEntrada {
    CSector* pSector;
    CLista<IBicho*> bichos;
  };

  ~CSectoresBichos() { Libera(); }
  void Init();
  void Libera();
  // Sectors match by their number and scenario. A unit whose token is already listed in the
  // sector is kept once. False when refused.
  bool Mete(CSector* pSector, IBicho* pBicho);
  // Removes the first unit with the same token; the entry stays.
  bool Saca(CSector* pSector, IBicho* pBicho);
  CLista<IBicho*>* Lista(const CSector* pSector);

  uint8_t m_bInicializado = 0;
  CLista<TEntrada*> m_Lista;

 private:
  TEntrada* Busca(const CSector* pSector);
};
