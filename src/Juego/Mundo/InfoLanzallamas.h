#pragma once
// The record the flame-thrower publishes (kind INFO_ESPECIAL_LANZALLAMAS), in its order: its
// behaviour fills it; the squad's flame-thrower action reads the flame's size and uses the fuel up.
#include <cstdint>

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"

struct TInfoLanzallamas {
  int32_t iCombustible;          // left
  int32_t iCombustibleCargado;   // CANT_DE_COMBUSTIBLE
  float fAncho, fLargo, fAlto;   // the flame
};

// The unit's flame-thrower record; null when it publishes none.
inline TInfoLanzallamas* InfoLanzallamasDe(const IBicho* p) {
  if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_LANZALLAMAS) return nullptr;
  return static_cast<TInfoLanzallamas*>(p->m_pInfoEspecial);
}
