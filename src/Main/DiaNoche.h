#pragma once
// The developer test harness's day/night palette transformation: an hour of the day blends fixed
// tables of quadratic curves into two sets of 256-entry channel tables; a palette row between the
// first (set 1) and the last (set 2) mixes the two by its place. Main thread only.
#include <cstdint>

#include "EngineGrafico/Paleta.h"

// f(t) = x t^2 + y t over [0, 1].
struct CurvaCuadratica {
  float x = 0, y = 0;
  // The curve with f(a) = b * escala and f(1) = c * escala.
  void Init(float a, float b, float c, float escala);
  float Valor(float t) const { return x * t * t + y * t; }
  // f(t) truncated and kept to 0..255.
  int32_t Evalua(float t) const;
};

class TransformacionDiaNoche final : public GETransformacionPaleta {
 public:
  TransformacionDiaNoche() { m_uSello = 1; }
  // The tables of an hour (taken modulo 24); nothing when its set-1 weight and blended tables are
  // the last applied.
  void AjustaHora(float fHora);
  void RecalculaTablas();
  void Transforma(uint32_t fila, uint32_t numFilas, uint8_t r, uint8_t g, uint8_t b, uint8_t& rOut, uint8_t& gOut,
                  uint8_t& bOut) const override;

  // Curves: red, green, blue of set 1, the same of set 2, then set 1's and set 2's output.
  CurvaCuadratica m_aCurvas[8];
  uint8_t m_aTablas[6][256] = {};  // red, green, blue of set 1, then of set 2
  float m_fUltimoPeso = -1.0f;
  const void* m_pUltimoDe = nullptr;
  const void* m_pUltimoA = nullptr;
};

extern TransformacionDiaNoche g_TransformacionDiaNoche;
