#pragma once
// The record a sector door publishes (kind INFO_ESPECIAL_PUERTA_SECTOR): its lock and open state,
// the points on either side of it and its leaf's hinge and turn. The door behaviour fills it; the
// walkers, the user and script actions, the AI and the path finder read it by its fields. The two
// queries below answer where a unit stands before passing and where it lands after; their result
// slots live in the record. Main thread only.
#include <cstdint>

#include "Juego/GestorVentanas/IBicho.h"
#include "Utils/ServiciosGrabacarga.h"

struct TInfoPuertaSector {
  uint8_t bAbierta = 0;      // set when the opening ends, cleared when the closing starts
  uint8_t bBloqueada = 0;    // locked: the user actions refuse to open it
  uint8_t bForzable = 0;     // the lock can be forced
  uint8_t bNoPasaNadie = 0;  // barred by an associated sliding door (not saved)
  TDescriptorPos posP0 = {{0, 0, 0}, nullptr};  // 40 units on one side
  TDescriptorPos posP1 = {{0, 0, 0}, nullptr};  // 40 units on the other
  IBicho* pPuerta = nullptr;                    // the door unit
  void* pOclusor = nullptr;                     // the last leaf's occluder
  TVector3 ejeGiro = {0, 0, 0};                 // the first leaf's hinge
  TVector3 centro = {0, 0, 0};                  // the middle of the doorway
  TDescriptorPos posDetras = {{0, 0, 0}, nullptr};
  TDescriptorPos posDelante = {{0, 0, 0}, nullptr};
  uint32_t offsetAngulo = 0;  // the first leaf's turn from closed

  // Where the unit waits before passing: its own place when it is nearer the door than posP0 on
  // the same map, else posP0. Kept in posDelante.
  const TDescriptorPos& GetPuntoDelante(const IBicho* pBicho);
  // Where the unit lands beyond: posP1, or beside the open leaf on the unit's side of it, or the
  // unit's own place when it is already nearer. Kept in posDetras.
  const TDescriptorPos& GetPuntoDetras(const IBicho* pBicho);
};

// The sector-door record of a unit that publishes one; null otherwise.
inline TInfoPuertaSector* InfoPuertaSectorDe(const IBicho* pBicho) {
  if (!pBicho || pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA_SECTOR) return nullptr;
  return static_cast<TInfoPuertaSector*>(pBicho->m_pInfoEspecial);
}

// The sector door whose door sector this is: the occupant of one of its sides that publishes the
// record; null when none does.
IBicho* PuertaDeSector(const CSector* pSector);
// The point of the record on the sector's side of the door; null when neither lies in it.
const TVector3* PuntoDePuertaEn(const TInfoPuertaSector* pPuerta, const CSector* pSector);
