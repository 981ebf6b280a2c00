#pragma once
// The record a laid trip-wire publishes: the explosive loaded into it and the unit that has
// announced it will load one (both null for none). Its behaviour fills it; the squad's loading
// action reads it. Main thread only.
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"

struct TInfoTrampaCable {
  IBicho* pExplosivo = nullptr;
  IBicho* pReservadaPor = nullptr;
};

inline TInfoTrampaCable* InfoTrampaCableDe(const IBicho* p) {
  if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_TRAMPA_CABLE) return nullptr;
  return static_cast<TInfoTrampaCable*>(p->m_pInfoEspecial);
}
