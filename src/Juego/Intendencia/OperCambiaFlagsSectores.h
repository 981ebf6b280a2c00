#pragma once
// The rule operation that sets and then clears flags of a list of sectors.
#include <cstdint>
#include <vector>

#include "Juego/Unidades/ReglasBase.h"

class CSector;

class OperCambiaFlagsSectores : public COperacionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  // SECTORES, FLAGSPARAACTIVAR, FLAGSPARABORRAR; 1 without sectors or without bits.
  int32_t Init(const CMsb* pRegistro) override;
  int32_t Ejecuta() override;
  // Frees the sector table when initialised.
  ~OperCambiaFlagsSectores() override {
    if (m_bValido) m_Sectores.clear();
  }

  int32_t m_iFlagsParaActivar = 0;
  int32_t m_iFlagsParaBorrar = 0;
  std::vector<CSector*> m_Sectores;
};
