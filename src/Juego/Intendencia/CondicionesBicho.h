#pragma once
// The rule conditions about units, under their registry names: each names its unit by token and
// finds it at the mission logic's first run and again after a load; a unit not found leaves the
// test false.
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
  // BICHO: 0, or 1 when missing.
  int32_t LeeBicho(const CMsb* pRegistro);
};

// A unit in a sector (SECTOR: ESC, and NOMBRE or XYZ): its sector has the same number within
// its sector map.
class CondBichoEnSector : public CondicionDeBicho {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t InitPropio(const CMsb* pRegistro) override;
  void Evalua() override;

  CSector* m_pSector = nullptr;
  // The position record kept with the sector (zero after initialisation).
  uint8_t m_aEstado[16] = {};
};
class CondBichoMuerto : public CondicionDeBicho {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t InitPropio(const CMsb* pRegistro) override { return LeeBicho(pRegistro); }
  void Evalua() override;
};
// A unit in a mission-logic zone (ZONA).
class CondBichoEnZona : public CondicionDeBicho {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t InitPropio(const CMsb* pRegistro) override;
  void Evalua() override;

  int32_t m_iZona = -1;
};

// A unit held in another's container (BICHO_GRANDE).
class CondBichoEnBicho : public CondicionDeBicho {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t InitPropio(const CMsb* pRegistro) override;
  void Evalua() override;
  int32_t ResuelveReferencias() override;
  int32_t ResuelveReferenciasPostCarga() override;

  char m_szBichoGrande[32] = {};
  IBicho* m_pBichoGrande = nullptr;

 private:
  int32_t ResuelveGrande(const char* szError);
};

// Reads a sector record (ESC, and NOMBRE or XYZ; XYZ wins) into *ppSector. 0, or 1 with its
// messages when ESC is missing or no sector is found.
int32_t LeeSectorIntendencia(const CMsb* pRegistro, CSector** ppSector);
