#pragma once
// The rule conditions about units, under their registry names: each names its unit by token and
// finds it at the mission logic's first run and again after a load.
// STAND-IN(subsystem 23): their reading and evaluation come with the mission logic.
#include <cstdint>

#include "Juego/Unidades/ReglasBase.h"

class IBicho;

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

class CondBichoEnSector : public CondicionDeBicho {};
class CondBichoMuerto : public CondicionDeBicho {};
class CondBichoEnZona : public CondicionDeBicho {};

// A unit inside another (the big one).
class CondBichoEnBicho : public CondicionDeBicho {
 public:
  int32_t ResuelveReferencias() override;
  int32_t ResuelveReferenciasPostCarga() override;

  char m_szBichoGrande[32] = {};
  IBicho* m_pBichoGrande = nullptr;

 private:
  int32_t ResuelveGrande(const char* szError);
};
