#pragma once
// The record of a cable access (kind INFO_ESPECIAL_ACCESO_CABLE): the cable a unit climbs the
// access's post up to, the point it faces while it climbs, and the post as an occluder of its
// drawing.
// No behaviour publishes this kind: the record stays for the motor's cable orders, which read it
// from whatever unit does.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/IBicho.h"

class CCable;

// Beside the kinds of InfoEspecial.h, which lists those with a publisher.
constexpr int32_t INFO_ESPECIAL_ACCESO_CABLE = 19;

struct TInfoAccesoCable {
  CCable* pCable = nullptr;
  float fxEncarar = 0.0f, fyEncarar = 0.0f;  // faced while climbing the post
  TVector3 posOclusor = {0, 0, 0};
  int32_t iRadioOclusor = 0;
};

inline TInfoAccesoCable* InfoAccesoCableDe(const IBicho* pBicho) {
  if (!pBicho || pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_ACCESO_CABLE) return nullptr;
  return static_cast<TInfoAccesoCable*>(pBicho->m_pInfoEspecial);
}
