#pragma once
// A decoy: its two state bytes, published on its unit (InfoEspecial 5), and the logical sound it
// makes.
// STAND-IN(subsystem 22): setting the decoy off and its sound come with the world-object
// behaviours; this holds the published record and the saved body.
#include <cstdint>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Comportamiento.h"

struct EventoSonido;

class ComporSenuelo : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_SENUELO;
  int32_t Liga(CBicho* pBicho) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The published record starts at the state bytes.
  uint8_t m_abyEstado[2] = {0, 0};
  uint8_t m_abyReservado[8] = {};
  EventoSonido* m_pSonido = nullptr;
};
