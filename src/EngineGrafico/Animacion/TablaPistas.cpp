// Sampling of the bone tracks of a sequence.
#include "EngineGrafico/Animacion/TablaPistas.h"

#include <new>

#include "EngineGrafico/Quaternion.h"

namespace {

constexpr float kEscalaRotacionPista = 1.0f / 32767.0f;
constexpr float kEscalaPosicionPista = 1.0f / 256.0f;

// Which keys a sample reads: one key (b < 0, taken as stored), two keys and a weight, or none (a < 0).
struct Tramo {
  int32_t a = -1, b = -1;
  float w = 0;
};

float Peso(float num, float den) { return den != 0.0f ? num / den : 0.0f; }

// The keys around frame t. With bLoop the last key is left out (it stands for the loop's end) and
// the search wraps: before the first key from the last considered one taken L frames earlier,
// after the last considered key to the first one taken L frames later.
Tramo Busca(const uint8_t* tiempos, uint32_t n, float t, float L, bool bLoop) {
  Tramo r;
  const uint32_t lim = bLoop ? n - 1 : n;
  int32_t antes = -1, despues = -1;
  for (uint32_t i = 0; i < lim && (antes < 0 || despues < 0); ++i) {
    const float ti = float(tiempos[i]);
    if (ti <= t) {
      if (antes < 0 || ti > float(tiempos[antes])) antes = int32_t(i);
    } else if (despues < 0) {
      despues = int32_t(i);
    }
  }
  if (antes >= 0 && despues >= 0) {
    const float ta = tiempos[antes], tb = tiempos[despues];
    r = Tramo{antes, despues, Peso(t - ta, tb - ta)};
  } else if (despues >= 0) {
    if (!bLoop) return Tramo{despues, -1, 0};
    const int32_t G = int32_t(lim) - 1;
    const float tg = float(tiempos[G]) - L;
    r = Tramo{G, despues, Peso(t - tg, float(tiempos[despues]) - tg)};
  } else if (antes >= 0) {
    if (!bLoop) return Tramo{antes, -1, 0};
    const float ta = tiempos[antes];
    r = Tramo{antes, 0, Peso(t - ta, L + float(tiempos[0]) - ta)};
  }
  return r;
}

GEQuaternion Rotacion(const TClaveRotacion& k) {
  return GEQuaternion{float(k.x) * kEscalaRotacionPista, float(k.y) * kEscalaRotacionPista, float(k.z) * kEscalaRotacionPista,
                      float(k.w) * kEscalaRotacionPista};
}

}  // namespace

int32_t GETablaPistas::SetNumHuesos(uint32_t n) {
  m_pPistas.reset(new (std::nothrow) const GEPistaAnimacion*[n ? n : 1]());
  m_uNumHuesos = n;
  return m_pPistas ? 0 : 1;
}

void GETablaPistas::MuestreaRotacion(uint32_t hueso, float t, float L, bool bLoop, float& x, float& y, float& z,
                                     float& w) const {
  x = y = z = 0, w = 1.0f;
  const GEPistaAnimacion* p = GetPista(hueso);
  if (!p || p->m_uNumRotaciones == 0 || !p->m_pRotaciones || !p->m_pTiemposRotacion) return;
  const Tramo k = Busca(p->m_pTiemposRotacion, p->m_uNumRotaciones, t, L, bLoop);
  if (k.a < 0) return;
  GEQuaternion q = Rotacion(p->m_pRotaciones[k.a]);
  if (k.b >= 0) q = GEQuaternion::Interpola(q, Rotacion(p->m_pRotaciones[k.b]), k.w);
  x = q.x, y = q.y, z = q.z, w = q.w;
}

void GETablaPistas::MuestreaPosicion(uint32_t hueso, float t, float L, bool bLoop, float& x, float& y, float& z) const {
  x = y = z = 0;
  const GEPistaAnimacion* p = GetPista(hueso);
  if (!p || p->m_uNumPosiciones == 0 || !p->m_pPosiciones || !p->m_pTiemposPosicion) return;
  const Tramo k = Busca(p->m_pTiemposPosicion, p->m_uNumPosiciones, t, L, bLoop);
  if (k.a < 0) return;
  const TClavePosicion& a = p->m_pPosiciones[k.a];
  const float ax = float(a.x) * kEscalaPosicionPista, ay = float(a.y) * kEscalaPosicionPista, az = float(a.z) * kEscalaPosicionPista;
  if (k.b < 0) {
    x = ax, y = ay, z = az;
    return;
  }
  const TClavePosicion& b = p->m_pPosiciones[k.b];
  const float bx = float(b.x) * kEscalaPosicionPista, by = float(b.y) * kEscalaPosicionPista, bz = float(b.z) * kEscalaPosicionPista;
  const float w = k.w;
  x = ax * (1.0f - w) + bx * w;
  y = ay * (1.0f - w) + by * w;
  z = az * (1.0f - w) + bz * w;
}
