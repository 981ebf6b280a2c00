#pragma once
// The record a pole publishes (kind INFO_ESPECIAL_POSTE): its height, the occluding point that
// hides units behind it, its facing when bound and the cable that runs from it.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/IBicho.h"

class CCable;

struct TInfoPoste {
  float fAltura = 0.0f;             // ALTURA
  int32_t iRadioOclusor = 0;        // RADIO_POSTE_OCLUSOR
  TVector3 posOclusor = {0, 0, 0};  // POSICION_POSTE_OCLUSOR
  uint32_t angulo = 0;              // the unit's facing when bound
  CCable* pCable = nullptr;         // CABLE, found when the world is complete
  uint8_t bTienePosBicho = 0;       // POSICION_BICHO was given
  TVector3 posBicho = {0, 0, 0};    // POSICION_BICHO
  char szCable[32] = {};            // CABLE
};

inline TInfoPoste* InfoPosteDe(const IBicho* pBicho) {
  if (!pBicho || pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_POSTE) return nullptr;
  return static_cast<TInfoPoste*>(pBicho->m_pInfoEspecial);
}
