#pragma once
// The record a switch publishes (kind 68): its type, the pending use, its position, the viewer it
// opened on the first unit it controls and that viewer's countdown, and that unit. The switch
// behaviour fills it; the squad's switch action reads its type. The type names, compared without
// regard to case, are shared by the switch's mission data and the action's list of the types it
// can work. Main thread only.
#include <cstdint>

#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"

class CBicho;

// Switch types, single bits.
constexpr int32_t INTERRUPTOR_NULO = 0;
constexpr int32_t INTERRUPTOR_RUEDA = 1;
constexpr int32_t INTERRUPTOR_PALANCA = 2;
constexpr int32_t INTERRUPTOR_GENERICO = 4;

struct TInfoInterruptor {
  int32_t iTipo = INTERRUPTOR_NULO;
  uint32_t uUso = 0;         // bit 0: a use is pending
  uint8_t bEncendido = 0;    // ENCENDIDO: toggled by every use
  uint8_t bVisorAbierto = 0;
  int32_t iCuentaVisor = -1;  // ticks until the viewer closes; -1 while waiting for the use
  CBicho* pMostrado = nullptr;
};

// NULO, RUEDA, PALANCA or GENERICO; -1 for any other name.
inline int32_t TipoInterruptorPorNombre(const char* szNombre) {
  constexpr const char* kNombres[] = {"NULO", "RUEDA", "PALANCA", "GENERICO"};
  constexpr int32_t kValores[] = {INTERRUPTOR_NULO, INTERRUPTOR_RUEDA, INTERRUPTOR_PALANCA, INTERRUPTOR_GENERICO};
  for (int32_t i = 0; szNombre && i < 4; ++i)
    if (IgualesSinCaso(kNombres[i], szNombre)) return kValores[i];
  return -1;
}
// Any other name gives NULO.
inline int32_t BuscaTipoInterruptor(const char* szNombre) {
  const int32_t i = TipoInterruptorPorNombre(szNombre);
  return i < 0 ? INTERRUPTOR_NULO : i;
}

inline TInfoInterruptor* InfoInterruptorDe(const IBicho* p) {
  if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_INTERRUPTOR) return nullptr;
  return static_cast<TInfoInterruptor*>(p->m_pInfoEspecial);
}
