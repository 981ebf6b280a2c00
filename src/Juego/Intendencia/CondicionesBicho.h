#pragma once
// The rule conditions about units, under their registry names: each names its unit by token and
// finds it at the mission logic's first run and again after a load.
// STAND-IN(subsystem 23): their reading and evaluation come with the mission logic.
#include <cstdint>

#include "Juego/Unidades/ReglasBase.h"

class IBicho;
class CSector;

// Not registered: the conditions below derive from it.
class CondicionDeBicho : public CCondicionIntendencia {
 public:
  // 0 when the unit was found; 1, with an ERR line, when no unit has the token.
  int32_t ResuelveReferencias() override { return ResuelveBicho(); }
  int32_t ResuelveReferenciasPostCarga() override { return ResuelveBicho(); }

  char m_szBicho[32] = {};
  IBicho* m_pBicho = nullptr;

 protected:
  int32_t ResuelveBicho();
};

// A unit in a sector (SECTOR).
class CondBichoEnSector : public CondicionDeBicho {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  CSector* m_pSector = nullptr;
  // The test's own state (its last word is 0 after initialisation).
  uint8_t m_aEstado[16] = {};
};
class CondBichoMuerto : public CondicionDeBicho {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
};
// A unit in a mission-logic zone (ZONA).
class CondBichoEnZona : public CondicionDeBicho {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iZona = -1;
};

// A unit inside another (the big one).
class CondBichoEnBicho : public CondicionDeBicho {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t ResuelveReferencias() override;
  int32_t ResuelveReferenciasPostCarga() override;

  char m_szBichoGrande[32] = {};
  IBicho* m_pBichoGrande = nullptr;

 private:
  int32_t ResuelveGrande(const char* szError);
};
