/*
 * Turns an hour of the day into palette tables and applies them to colours row by row. AjustaHora
 * picks two hour tables and a weight, blends them into eight curves and calls RecalculaTablas,
 * which bakes the curves into bytes. Transforma reads only those bytes, so a curve changed
 * directly has no effect until RecalculaTablas runs.
 */
#include "Main/DiaNoche.h"

#include <algorithm>
#include <cmath>


TransformacionDiaNoche g_TransformacionDiaNoche;

namespace {

// (value at t = 0.5, value at t = 1) in 1/256 units: output, red, green, blue.
struct TPar {
  float a, b;
};
struct TTablaHora {
  TPar salida, rojo, verde, azul;
};
constexpr TTablaHora kDia{{128, 256}, {128, 256}, {128, 256}, {128, 256}};
constexpr TTablaHora kNoche1{{128, 256}, {15, 103}, {36, 136}, {106, 213}};
constexpr TTablaHora kOcaso1{{96, 192}, {128, 256}, {91, 256}, {72, 256}};
constexpr TTablaHora kNoche2{{128, 256}, {134, 192}, {149, 256}, {118, 256}};

// RecalculaTablas adds 0..2 to ROJO1 and ROJO2, so each colour trio must stay consecutive and in
// this order.
enum : int { ROJO1, VERDE1, AZUL1, ROJO2, VERDE2, AZUL2, SALIDA1, SALIDA2 };

TPar Mezcla(const TPar& de, const TPar& a, float p) { return {de.a + p * (a.a - de.a), de.b + p * (a.b - de.b)}; }

void Pon(CurvaCuadratica& c, const TPar& p, float escala) { c.Init(0.5f, p.a / 256.0f, p.b / 256.0f, escala); }

// The negated test also sends NaN to 0, which a plain v <= 0 would let through to the cast.
uint8_t Recorta(float v) {
  if (!(v > 0.0f)) return 0;
  return v >= 255.0f ? 255 : uint8_t(v);
}

}  // namespace

void CurvaCuadratica::Init(float a, float b, float c, float escala) {
  // Solves x*a*a + y*a = b with x + y = c, so a must not be 0 or 1. For a = 0.5, b = 0.25, c = 1
  // it gives x = 1, y = 0.
  const float e = (c * a - b) / (a - a * a);
  x = e * escala;
  y = (c - e) * escala;
}

int32_t CurvaCuadratica::Evalua(float t) const {
  const float v = Valor(t);
  if (!(v > 0.0f)) return 0;
  return v >= 255.0f ? 255 : int32_t(v);
}

void TransformacionDiaNoche::AjustaHora(float fHora) {
  float h = std::fmod(fHora, 24.0f);
  if (h < 0) h += 24.0f;
  // c weighs set 1 and w set 2, from 0 (de) to 1 (a).
  const TTablaHora *de = &kNoche1, *a = &kDia;
  float c = 0, w = 0;
  if (h <= 7.0f || h >= 21.0f) {
    c = w = 0;
  } else if (h >= 9.0f && h <= 19.0f) {
    c = w = 1;
  } else if (h < 9.0f) {
    c = w = (h - 7.0f) / 2.0f;
  } else if (h <= 20.0f) {
    de = &kOcaso1, c = w = 20.0f - h;
  } else {
    // At 20.5 set 1 is halfway between night and dusk, while set 2 is already fully night.
    a = &kOcaso1, c = 21.0f - h, w = 0;
  }
  // The weight alone would repeat across segments (19.5 and 20.5 both weigh 0.5): the segment's
  // tables count too.
  if (c == m_fUltimoPeso && de == m_pUltimoDe && a == m_pUltimoA) return;
  // w needs no copy: c and the two tables determine it.
  m_fUltimoPeso = c;
  m_pUltimoDe = de, m_pUltimoA = a;
  Pon(m_aCurvas[SALIDA1], Mezcla(de->salida, a->salida, c), 255.0f);
  Pon(m_aCurvas[ROJO1], Mezcla(de->rojo, a->rojo, c), 1.0f);
  Pon(m_aCurvas[VERDE1], Mezcla(de->verde, a->verde, c), 1.0f);
  Pon(m_aCurvas[AZUL1], Mezcla(de->azul, a->azul, c), 1.0f);
  Pon(m_aCurvas[SALIDA2], Mezcla({128, 256}, kDia.salida, w), 255.0f);
  Pon(m_aCurvas[ROJO2], Mezcla(kNoche2.rojo, kDia.rojo, w), 1.0f);
  Pon(m_aCurvas[VERDE2], Mezcla(kNoche2.verde, kDia.verde, w), 1.0f);
  Pon(m_aCurvas[AZUL2], Mezcla(kNoche2.azul, kDia.azul, w), 1.0f);
  RecalculaTablas();
}

void TransformacionDiaNoche::RecalculaTablas() {
  for (int i = 0; i < 256; ++i) {
    const float t = float(i) / 256.0f;
    for (int k = 0; k < 3; ++k) {
      // The channel curve's result feeds the output curve, whose 255 scale makes it a byte. By
      // day, entry 255 becomes 254.
      m_aTablas[k][i] = Recorta(m_aCurvas[SALIDA1].Valor(m_aCurvas[ROJO1 + k].Valor(t)));
      m_aTablas[3 + k][i] = Recorta(m_aCurvas[SALIDA2].Valor(m_aCurvas[ROJO2 + k].Valor(t)));
    }
  }
  ++m_uSello;
}

void TransformacionDiaNoche::Transforma(uint32_t fila, uint32_t numFilas, uint8_t r, uint8_t g, uint8_t b,
                                        uint8_t& rOut, uint8_t& gOut, uint8_t& bOut) const {
  // One row alone takes set 1, and rows past the last take set 2, not a wrapped weight.
  const uint32_t v = numFilas > 1 ? std::min((fila & 0xFFFFFFu) * 256u / (numFilas - 1), 256u) : 0;
  const uint8_t entrada[3] = {r, g, b};
  uint8_t* salida[3] = {&rOut, &gOut, &bOut};
  // The weights add up to 256, hence the shift. Row 5 of 16 gives v = 85, so 100 and 200 mix to
  // 133.
  for (int k = 0; k < 3; ++k)
    *salida[k] = uint8_t((uint32_t(m_aTablas[3 + k][entrada[k]]) * v + uint32_t(m_aTablas[k][entrada[k]]) * (256u - v)) >> 8);
}
