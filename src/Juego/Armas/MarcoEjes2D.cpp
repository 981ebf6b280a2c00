/*
 * Converts between world coordinates and map pixels, and separately looks up manual page names by
 * command id. Init must run before the two conversions, which share the origin, scale and matrix
 * it stores. The page lookup uses none of that state.
 */
#include "Juego/Armas/MarcoEjes2D.h"

#include <climits>
#include <cmath>

void CMarcoEjes2D::Init(int32_t n, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  m_iX0 = x0;
  m_iY0 = y0;
  const float dx = float(x1) - float(x0), dy = float(y1) - float(y0);
  const float l = std::sqrt(dx * dx + dy * dy);
  // Guards both divisions below. The origin is already stored, so MundoAMapa then answers (x0, y0)
  // for finite input.
  if (n <= 0 || l == 0.0f) {
    m_fEscala = 0.0f;
    m_afMatriz[0] = m_afMatriz[1] = m_afMatriz[2] = m_afMatriz[3] = 0.0f;
    return;
  }
  m_fEscala = l / float(n);
  const float ux = dx / l, uy = dy / l;
  // World +x runs along the segment and world y is mirrored. This matrix is its own inverse, so
  // MapaAMundo reuses it unchanged and only divides by the scale. With n = 10 and (100, 50)-(120,
  // 50), the scale is 2 and world (3, 4) gives pixel (106, 42).
  m_afMatriz[0] = ux;
  m_afMatriz[1] = uy;
  m_afMatriz[2] = uy;
  m_afMatriz[3] = -ux;
}

void CMarcoEjes2D::MundoAMapa(float x, float y, int32_t* px, int32_t* py) const {
  const float a = (m_afMatriz[0] * x + m_afMatriz[1] * y) * m_fEscala;
  const float b = (m_afMatriz[2] * x + m_afMatriz[3] * y) * m_fEscala;
  // The offset is cut towards zero before the origin is added, so a round trip can lose up to a
  // pixel per axis.
  if (px) *px = int32_t(std::trunc(a)) + m_iX0;
  if (py) *py = int32_t(std::trunc(b)) + m_iY0;
}

TVector3 CMarcoEjes2D::MapaAMundo(int32_t px, int32_t py) const {
  if (m_fEscala == 0.0f) return {0.0f, 0.0f, 0.0f};
  const float dx = float(px - m_iX0), dy = float(py - m_iY0);
  return {(m_afMatriz[0] * dx + m_afMatriz[1] * dy) / m_fEscala, (m_afMatriz[2] * dx + m_afMatriz[3] * dy) / m_fEscala,
          0.0f};
}

namespace {

struct TPagina {
  int32_t iId;
  const char* szNombre;
};
// Order is free, but the INT32_MAX entry must stay last: Busca has no other bound.
constexpr TPagina kPorComando[] = {
    {46, "CIZALLAS"}, {45, "BOTIQUIN"}, {43, "DETECTOR_DE_MINAS"}, {73, "ESCALA_PORTATIL"}, {64, "GANZUA"},
    {52, "PRISMATICOS"}, {135, "RATA"}, {17, "SENYUELO"}, {18, "SENYUELO"}, {19, "SENYUELO"}, {47, "SOPLETE"},
    {42, "TABACO"}, {25, "UNIFORME_ALEMAN"}, {44, "VEHICULO"}, {1, "PISTOLA"}, {51, "BAZOOKA"},
    {14, "BOMBA_ACTIVABLE"}, {15, "BOMBA_ACTIVABLE"}, {5, "CUCHILLO"}, {41, "GRANADA"}, {3, "RIFLE_CORTO"},
    {22, "RIFLE_CORTO"}, {21, "RIFLE_FRANCOTIRADOR"}, {2, "METRALLETA"}, {54, "MINA_ANTIPERSONAL"},
    {55, "MINA_ANTITANQUE"}, {66, "ENTERRARSE"}, {67, "ATAR_&_AMORDAZAR"}, {33, "BUCEAR"}, {138, "APOSTARSE"},
    {7, "AGACHARSE_LEVANTARSE"}, {8, "AGACHARSE_LEVANTARSE"}, {9, "AGACHARSE_LEVANTARSE"},
    {10, "AGACHARSE_LEVANTARSE"}, {11, "AGACHARSE_LEVANTARSE"}, {12, "AGACHARSE_LEVANTARSE"}, {85, "CAMARA"},
    {35, "EXAMINAR"}, {86, "MAPA"}, {36, "SELECCION_DE_VORSTELAN"}, {122, "SELECCION_DE_VORSTELAN"},
    {123, "SELECCION_DE_VORSTELAN"}, {124, "SELECCION_DE_VORSTELAN"}, {INT32_MAX, nullptr},
};

const char* Busca(const TPagina* p, int32_t iId) {
  for (; p->iId != INT32_MAX; ++p)
    if (p->iId == iId) return p->szNombre;
  return nullptr;
}

}  // namespace

const char* GetNombrePaginaManualPorComando(int32_t iComando) { return Busca(kPorComando, iComando); }
