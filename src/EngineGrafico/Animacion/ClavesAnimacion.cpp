/*
 * Keeps time bytes and values in parallel arrays and hands out runs of them by offset. The order
 * of use is Init, then reservations while tracks are read, then Compacta, and Resuelve last,
 * because growing or shrinking an array can move its storage and leave earlier pointers dangling.
 */
#include "EngineGrafico/Animacion/ClavesAnimacion.h"

namespace {

template <class T>
int32_t ReservaPar(CArrayDin<uint8_t>& tiempos, CArrayDin<T>& valores, uint32_t n) {
  if (n == 0) return tiempos.Num();
  if (n > uint32_t(INT32_MAX)) return -1;
  const int32_t a = tiempos.Anade(int32_t(n));
  if (a < 0) return -1;
  const int32_t b = valores.Anade(int32_t(n));
  // A track has a single offset per kind for both times and values, so the two runs must start at
  // the same index.
  return b == a ? a : -1;
}

}  // namespace

bool GEClavesAnimacion::Init() {
  m_bValido = m_TiemposPosicion.Init(kCapacidad, kCrecimiento) && m_TiemposRotacion.Init(kCapacidad, kCrecimiento) &&
              m_Posiciones.Init(kCapacidad, kCrecimiento) && m_Rotaciones.Init(kCapacidad, kCrecimiento);
  if (!m_bValido) Libera();
  return m_bValido;
}

int32_t GEClavesAnimacion::ReservaPosiciones(uint32_t n) { return ReservaPar(m_TiemposPosicion, m_Posiciones, n); }

int32_t GEClavesAnimacion::ReservaRotaciones(uint32_t n) { return ReservaPar(m_TiemposRotacion, m_Rotaciones, n); }

void GEClavesAnimacion::Compacta() {
  m_TiemposPosicion.Compacta();
  m_TiemposRotacion.Compacta();
  m_Posiciones.Compacta();
  m_Rotaciones.Compacta();
}

bool GEClavesAnimacion::Resuelve(GEPistaAnimacion& p) const {
  p.m_pTiemposPosicion = p.m_pTiemposRotacion = nullptr;
  p.m_pPosiciones = nullptr;
  p.m_pRotaciones = nullptr;
  const uint64_t np = p.m_uNumPosiciones, nr = p.m_uNumRotaciones;
  // The sums are made in 64 bits so that a large offset cannot wrap past the check. A run of 5 at
  // offset 10 needs at least 15 entries in both arrays. Both kinds are checked before any pointer
  // is set.
  if (np && (p.m_uOffPosiciones + np > uint64_t(m_TiemposPosicion.Num()) || p.m_uOffPosiciones + np > uint64_t(m_Posiciones.Num())))
    return false;
  if (nr && (p.m_uOffRotaciones + nr > uint64_t(m_TiemposRotacion.Num()) || p.m_uOffRotaciones + nr > uint64_t(m_Rotaciones.Num())))
    return false;
  if (np) {
    p.m_pTiemposPosicion = m_TiemposPosicion.Datos() + p.m_uOffPosiciones;
    p.m_pPosiciones = m_Posiciones.Datos() + p.m_uOffPosiciones;
  }
  if (nr) {
    p.m_pTiemposRotacion = m_TiemposRotacion.Datos() + p.m_uOffRotaciones;
    p.m_pRotaciones = m_Rotaciones.Datos() + p.m_uOffRotaciones;
  }
  return true;
}

void GEClavesAnimacion::Libera() {
  m_TiemposPosicion.Libera();
  m_TiemposRotacion.Libera();
  m_Posiciones.Libera();
  m_Rotaciones.Libera();
  m_bValido = false;
}
