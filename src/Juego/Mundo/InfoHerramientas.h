#pragma once
// The records of the things opened with a tool: the blow-torch (its charges and whether it has
// opened something), the locked box and the safe. Their behaviours fill them; the squad's tool
// actions read and change them. Main thread only.
#include <cstdint>

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"

struct TInfoSoplete {
  int32_t iCargas = 0;
  uint8_t bUsado = 0;
};

struct TInfoCaja {
  uint8_t bCerrada = 0;
};

struct TInfoCajaFuerte {
  uint8_t bAbierta = 0;
  uint8_t bAbriendo = 0;  // the opening sequence is still to be started
};

// A unit's record of that kind; null when the unit publishes none.
template <class T>
inline T* InfoDeTipo(const IBicho* pBicho, int32_t iTipo) {
  if (!pBicho || pBicho->m_eTipoInfoEspecial != iTipo) return nullptr;
  return static_cast<T*>(pBicho->m_pInfoEspecial);
}
inline TInfoSoplete* InfoSopleteDe(const IBicho* p) { return InfoDeTipo<TInfoSoplete>(p, INFO_ESPECIAL_SOPLETE); }
inline TInfoCaja* InfoCajaDe(const IBicho* p) { return InfoDeTipo<TInfoCaja>(p, INFO_ESPECIAL_CAJA); }
inline TInfoCajaFuerte* InfoCajaFuerteDe(const IBicho* p) {
  return InfoDeTipo<TInfoCajaFuerte>(p, INFO_ESPECIAL_CAJA_FUERTE);
}
