#pragma once
// The record a bomb (kinds 6 and 7), a land mine (40, 41) or a naval mine (46) publishes: its flag
// word, its blast radius and the unit tied to it (the trip-wire trap that sets a bomb or a land
// mine off; the naval mine's word stays null). Their behaviours fill it; the squad's actions, the
// traps and the detector read it. Main thread only.
#include <cstdint>

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"

class CBicho;

constexpr uint32_t EXPLOSIVO_EXPLOTADO = 0x1;
constexpr uint32_t EXPLOSIVO_ACTIVABLE = 0x2;  // a bomb without delay, a naval mine
constexpr uint32_t EXPLOSIVO_ACTIVADO = 0x4;   // armed
constexpr uint32_t MINA_SUBMARINA_DESATADA = 0x8;
constexpr uint32_t MINA_DETECTADA = 0x10;

struct TInfoExplosivo {
  uint32_t uFlags = 0;
  float fRadio = 0.0f;
  CBicho* pAsociado = nullptr;

  bool GetExplosionada() const { return (uFlags & EXPLOSIVO_EXPLOTADO) != 0; }
  bool GetActivable() const { return (uFlags & EXPLOSIVO_ACTIVABLE) != 0; }
  bool GetActivada() const { return (uFlags & EXPLOSIVO_ACTIVADO) != 0; }
  float GetRadio() const { return fRadio; }
};

inline bool EsTipoExplosivo(int32_t iTipo) {
  return iTipo == INFO_ESPECIAL_BOMBA_RETARDO || iTipo == INFO_ESPECIAL_BOMBA_ACTIVACION ||
         iTipo == INFO_ESPECIAL_MINA || iTipo == INFO_ESPECIAL_MINA_CONTRA_CARRO || iTipo == INFO_ESPECIAL_MINA_SUBMARINA;
}

inline TInfoExplosivo* InfoExplosivoDe(const IBicho* p) {
  if (!p || !EsTipoExplosivo(p->m_eTipoInfoEspecial)) return nullptr;
  return static_cast<TInfoExplosivo*>(p->m_pInfoEspecial);
}
