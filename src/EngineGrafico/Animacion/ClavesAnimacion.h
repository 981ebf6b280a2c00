#pragma once
// GEClavesAnimacion: the key store of one animation file. All tracks of the file keep their keys
// as contiguous runs in its four arrays (time bytes and values of positions and rotations), grown
// while the file is read and shrunk to their size afterwards.
#include <cstdint>

#include "Base/ArrayDin.h"
#include "EngineGrafico/Animacion/TablaPistas.h"

struct GEClavesAnimacion {
  static constexpr int32_t kCapacidad = 7000;
  static constexpr int32_t kCrecimiento = 2000;

  bool m_bValido = false;
  CArrayDin<uint8_t> m_TiemposPosicion;
  CArrayDin<uint8_t> m_TiemposRotacion;
  CArrayDin<TClavePosicion> m_Posiciones;
  CArrayDin<TClaveRotacion> m_Rotaciones;

  // The four arrays at their starting capacity. False without memory.
  bool Init();
  // Reserves n entries in a kind's time and value arrays: their common first index (the two
  // arrays grow together), or −1 without memory. n = 0 reserves nothing and answers the count.
  int32_t ReservaPosiciones(uint32_t n);
  int32_t ReservaRotaciones(uint32_t n);
  // Each array at exactly its used size.
  void Compacta();
  // Points the track's keys into the arrays (null for a kind without keys); false (pointers left
  // null) when its run does not lie inside them.
  bool Resuelve(GEPistaAnimacion& p) const;
  void Libera();
};
