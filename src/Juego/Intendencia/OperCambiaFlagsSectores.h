#pragma once
// The rule operation that sets and clears flags of a table of sectors.
// STAND-IN(subsystem 23): its reading and execution come with the mission logic.
#include <cstdint>
#include <vector>

#include "Juego/Unidades/ReglasBase.h"

class CSector;

class OperCambiaFlagsSectores : public COperacionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  // Frees the sector table when initialised.
  ~OperCambiaFlagsSectores() override {
    if (m_bValido) m_Sectores.clear();
  }

  int32_t m_iFlagsParaActivar = 0;
  int32_t m_iFlagsParaBorrar = 0;
  std::vector<CSector*> m_Sectores;
};
