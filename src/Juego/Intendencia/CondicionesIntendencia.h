#pragma once
// The rule conditions on mission flags and on the soldiers in a mission zone, under their
// registry names, with the fields their saved part keeps.
#include <cstdint>

#include "Juego/Unidades/ReglasBase.h"

// True while a mission flag holds the activating value.
class CondFlagIntendencia : public CCondicionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t InitPropio(const CMsb* pRegistro) override;
  void Evalua() override;
  int32_t m_iFlag = -1;       // NOMBREFLAG's index
  uint8_t m_bValorActiva = 1;  // VALORQUEMEACTIVA
};

// True while a mission zone holds a soldier of a side.
class CondZonaConSoldados : public CCondicionIntendencia {
 public:
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t InitPropio(const CMsb* pRegistro) override;
  void Evalua() override;
  int32_t m_iZona = -1;  // ZONA's index
  uint8_t m_bBando = 0;  // BANDO: 1 "ALEMANES", 0 "ALIADOS"
};
