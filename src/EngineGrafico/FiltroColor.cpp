/*
 * Turns colours into filtered ones through curves or a tint, and works out the darker and lighter
 * shades of a colour. InitCurvas or InitTinte sets a filter up; until then Aplica leaves colours
 * as they are. GETablaFiltro runs a ready filter once over the possible channel values or sums and
 * stores the answers, so a later change to the filter needs a new Crea.
 */
#include "EngineGrafico/FiltroColor.h"

#include <algorithm>
#include <cmath>
#include <new>

GEFiltroColor g_FiltroEscenario, g_FiltroEscenarioOscurecido, g_FiltroOscurecedor;

namespace {

float Satura(float v) { return std::clamp(v, 0.0f, 255.0f); }

// Truncated toward zero; NaN gives 0 and values beyond the range stop at its ends.
int32_t TruncaCanal(float v) {
  // NaN is the one value unequal to itself. Casting it, or a float outside the int32_t range, is
  // undefined, so these tests come before the cast.
  if (!(v == v)) return 0;
  if (v >= 2147483520.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return int32_t(v);
}

}  // namespace

const GESombreadoPaleta g_SombreadoPaleta;

bool GEFiltroColor::InitCurvas(int32_t n, int32_t iTipo) {
  Libera();
  m_bPreparado = 1;
  m_iTipo = iTipo;
  if (n > 0) {
    m_aCurvas.reset(new (std::nothrow) TCurvaFiltro[size_t(n)]());
    if (m_aCurvas) m_nCurvas = n;
  }
  return true;
}

bool GEFiltroColor::InitTinte(uint8_t c0, uint8_t c1, uint8_t c2, int32_t iTipo) {
  Libera();
  m_bPreparado = 1;
  m_iTipo = iTipo;
  m_aTinte[0] = c0, m_aTinte[1] = c1, m_aTinte[2] = c2;
  return true;
}

void GEFiltroColor::Libera() {
  if (m_bPreparado) m_aCurvas.reset();
  m_nCurvas = 0;
  m_bPreparado = 0;
}

float GEFiltroColor::EvaluaCurva(const TCurvaFiltro& c, float v) {
  const int32_t n = std::min(c.nPuntos, TCurvaFiltro::MAX_PUNTOS);
  const float suelo = std::floor(v);
  for (int32_t i = 1; i < n; ++i) {
    // Takes the first segment whose right end reaches floor(v), even a little beyond it: with
    // points (0, 0) and (100, 200), 50 gives 100 and 100.5 gives 201, but 101 is past the last
    // point and stays 101.
    if (float(c.aX[i]) < suelo) continue;
    const float x0 = c.aX[i - 1], x1 = c.aX[i], y0 = c.aY[i - 1], y1 = c.aY[i];
    if (x1 == x0) return Satura(y1);
    return Satura((v - x0) / (x1 - x0) * (y1 - y0) + y0);
  }
  return Satura(v);
}

void GEFiltroColor::Aplica(int32_t& c0, int32_t& c1, int32_t& c2, float a) const {
  if (!m_bPreparado) return;
  float c[3] = {float(c0), float(c1), float(c2)};
  const float s = c[0] + c[1] + c[2];
  // Curves run in order, each on the result of the one before. With conIntensidad the intensity
  // enters at each curve, so two curves on a channel apply it twice and a channel without a curve
  // is not scaled.
  auto curvas = [&](bool conIntensidad) {
    for (int32_t k = 0; k < m_nCurvas; ++k)
      for (int32_t j = 0; j < 3; ++j)
        if (m_aCurvas[k].uCanales & (1u << j)) {
          const float y = EvaluaCurva(m_aCurvas[k], c[j]);
          c[j] = conIntensidad ? a * y : y;
        }
  };
  switch (m_iTipo) {
    case TIPO_CURVAS:
      curvas(true);
      break;
    case TIPO_GRIS_CURVAS:
      c[0] = c[1] = c[2] = s * a * 0.33333334f;
      curvas(false);
      break;
    case TIPO_COLOREA: {
      // The factor is 2 / 765, so f runs from 0 to 2. Channels 255, 255, 0 give 1.333: with a tint
      // of 100 and intensity 1 that is 0.333 * 255 + 0.667 * 100, written back as 151.
      const float f = s * 0.0026143792f;
      for (int32_t j = 0; j < 3; ++j) {
        if (f > 1.0f) {
          const float f2 = 2.0f - f;
          c[j] = Satura(a * ((1.0f - f2) * 255.0f + f2 * float(m_aTinte[j])));
        } else {
          c[j] = Satura(a * f * float(m_aTinte[j]));
        }
      }
      break;
    }
    case TIPO_TINTE: {
      const float f = s * 0.0013071896f;
      for (int32_t j = 0; j < 3; ++j) c[j] = Satura(a * f * float(m_aTinte[j]));
      break;
    }
    default:
      return;
  }
  c0 = TruncaCanal(c[0]), c1 = TruncaCanal(c[1]), c2 = TruncaCanal(c[2]);
}

bool GETablaFiltro::Crea(const GEFiltroColor& f, float a) {
  m_aTabla.reset();
  const bool porCanal = f.m_iTipo == GEFiltroColor::TIPO_CURVAS;
  const bool porSuma = f.m_iTipo >= GEFiltroColor::TIPO_GRIS_CURVAS && f.m_iTipo <= GEFiltroColor::TIPO_TINTE;
  if (!f.EstaPreparado() || (!porCanal && !porSuma)) return true;  // colours pass unchanged
  m_bPorSuma = porSuma;
  m_aTabla.reset(new (std::nothrow) int32_t[porSuma ? NUM_SUMAS * 3 : 3 * 256]);
  if (!m_aTabla) return false;
  if (!porSuma) {
    for (int32_t v = 0; v < 256; ++v) {
      int32_t c[3] = {v, v, v};
      f.Aplica(c[0], c[1], c[2], a);
      for (int32_t j = 0; j < 3; ++j) m_aTabla[j * 256 + v] = c[j];
    }
    return true;
  }
  for (int32_t s = 0; s < NUM_SUMAS; ++s) {
    // Any three channels of this sum: the sum of whole floats below 2^24 is exact.
    int32_t c[3];
    // A sum of 300 becomes 255, 45, 0.
    c[0] = std::min(s, 255), c[1] = std::min(s - c[0], 255), c[2] = s - c[0] - c[1];
    f.Aplica(c[0], c[1], c[2], a);
    for (int32_t j = 0; j < 3; ++j) m_aTabla[s * 3 + j] = c[j];
  }
  return true;
}

void GESombreadoPaleta::Calcula(uint32_t l, uint32_t L, const uint8_t (&color)[3], uint8_t (&out)[3]) const {
  // At 32 levels the middle is 16: a channel of 100 gives 100 * 8 * 16 / 256 = 50 at level 8 and
  // (100 * 8 * 16 + 8 * 4096) / 256 = 178 at level 24.
  const int64_t m = int64_t(L / 2), nivel = int64_t(l), niveles = int64_t(L);
  for (int j = 0; j < 3; ++j) {
    const int64_t c = color[j];
    int64_t v = c;
    if (nivel > m) v = (c * (niveles - nivel) * 16 + (nivel - m) * 4096) >> 8;
    else if (nivel < m) v = (c * nivel * m) >> 8;
    out[j] = uint8_t(std::clamp<int64_t>(v, 0, 255));
  }
}
