#pragma once
// The record a barbed-wire fence publishes (kind INFO_ESPECIAL_ALAMBRADA): its two handling points
// first, read by the squad's wire cutter, then its waiting places, its cut state and the place
// German soldiers cut it from. The fence
// behaviour fills it. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "Juego/GestorVentanas/IBicho.h"
#include "Utils/ServiciosGrabacarga.h"

class IPosicionPredefinida;

// The record of a barbed-wire fence, in its order.
struct TInfoAlambrada {
  TDescriptorPos posA = {{0, 0, 0}, nullptr};  // handling points (POSA, POSB)
  TDescriptorPos posB = {{0, 0, 0}, nullptr};
  std::vector<std::array<char, 32>> nombresEspera;  // POSESPERA, the list's first name last
  std::vector<IPosicionPredefinida*> posEspera;      // matching positions; null when unknown
  int32_t nEspera = 0;
  uint8_t bVoyACortarte = 0;
  uint8_t bRota = 0;
  // Where a German soldier stands to cut it: handling point A (its data names no other place).
  TDescriptorPos PosicionCortarParaAleman = {{0, 0, 0}, nullptr};

  // The first waiting position of the POSESPERA order that nobody occupies; null when none.
  IPosicionPredefinida* GetPosEsperaLibre() const;
};

// The wire-fence record of a unit that publishes one; null otherwise.
inline TInfoAlambrada* InfoAlambradaDe(const IBicho* pBicho) {
  if (!pBicho || pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_ALAMBRADA) return nullptr;
  return static_cast<TInfoAlambrada*>(pBicho->m_pInfoEspecial);
}
