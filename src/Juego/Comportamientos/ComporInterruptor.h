#pragma once
// A switch (kind 68) that squad members use: each use toggles it, telling every unit on its list
// to switch off or on (MSG_APAGATE, MSG_ENCIENDETE: lights, steam vents, fences...) and making
// every cable on its list live or dead. When somebody is about to use it while the first unit it
// controls is out of view, a picture-in-picture viewer shows that unit until 25 ticks after the
// use.
#include <cstdint>
#include <string>
#include <vector>

#include "Juego/Mundo/InfoInterruptor.h"
#include "Juego/Unidades/Comportamiento.h"

class CCable;

class ComporInterruptor final : public CComportamiento {
 public:
  static constexpr int32_t TICKS_VISOR = 25;
  // ENCENDIDO, TIPO_INTERRUPTOR (GENERICO when absent), TBICHOSACTIVABLES, TCABLESACTIVABLES. A
  // failed base initialisation answers 1 and leaves the switch inactive.
  int32_t Init(const CMsb* pMsb) override;
  // FU_INTERRUPTOR; refused while inactive.
  int32_t Liga(CBicho* pBicho) override;
  // The names become the units and cables they name (those found), once.
  void PostInit() override;
  void PostCarga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The record's fields, then the units and the cables by reference.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoInterruptor m_Info;
  std::vector<CBicho*> m_Bichos;
  std::vector<CCable*> m_Cables;
  std::vector<std::string> m_NombresBichos, m_NombresCables;

 private:
  void Limpia();
  void Conmuta();
};
