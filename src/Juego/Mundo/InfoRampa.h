#pragma once
// The record a ramp or drawbridge publishes (kind INFO_ESPECIAL_RAMPA): its state, the sides and
// sectors it reconnects, and the heights of its two moving corners.
#include <cstdint>

#include "Juego/GestorVentanas/IBicho.h"

class CLadoSector;
class CSector;

struct TInfoRampa {
  static constexpr int32_t ARRIBA = 0, ABAJO = 1, SUBIENDO = 2, BAJANDO = 3;

  int32_t iEstado = ARRIBA;
  CLadoSector* pLadoConexion = nullptr;  // the connection sector's side facing the ramp
  CLadoSector* pLadoRampa = nullptr;     // the ramp sector's side facing the connection
  CSector* pSecEncima = nullptr;         // the ramp sector (POS_ENCIMA)
  CSector* pSecDebajo = nullptr;         // under the raised ramp (POS_DEBAJO)
  CSector* pSecConexion = nullptr;       // POS_CONEXION
  CSector* pSecPlataforma = nullptr;     // POS_PLATAFORMA
  float fEscalon = 0.0f;                 // pLadoRampa's step height at the start
  float pasoSubida[2] = {0, 0};          // per tick while rising
  float pasoBajada[2] = {0, 0};          // per tick while lowering
  float alturas[2] = {0, 0};             // the two moving corners now
  float alturasAbajo[2] = {0, 0};        // lowered
  float alturasArriba[2] = {0, 0};       // raised
  int32_t iLado = 0, iLadoAnterior = 0, iLadoSiguiente = 0;
  int32_t nTicksSubida = 0, nTicksBajada = 0, nTicks = 0;
};

inline TInfoRampa* InfoRampaDe(const IBicho* pBicho) {
  if (!pBicho || pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_RAMPA) return nullptr;
  return static_cast<TInfoRampa*>(pBicho->m_pInfoEspecial);
}
