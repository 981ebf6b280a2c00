// Snow and rain layers: generation, ticks, scrolling and drawing.
#include "EngineGrafico/Clima.h"

#include <algorithm>
#include <cmath>

#include "EngineGrafico/Camara.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/ServiciosEfectos.h"

// Runs two particle layers in screen space, snow flakes and rain drops, over a scrolling view. In
// both, Crea seeds a random generator, SetArea fills an array sized by area over density,
// Actualiza moves the particles, SetCamara turns camera movement into a pixel delta, and Dibuja
// subtracts that delta, wraps and stores the positions, then plots pixels. These calls have no
// effect until Crea sets m_bInicializado. Rain also reads intensity and wind through the callbacks
// in g_ServiciosEfectos on each tick and reports splashes through them.
TServiciosEfectos g_ServiciosEfectos;

namespace {

constexpr uint32_t MODO_SUMA = 5;
constexpr uint32_t MODO_MEDIA = 3;

// Sideways sway in whole pixels, A within -12..12 and B within -16..16. The step is 2 pi / 64, so
// 256 entries hold four full turns and A runs on smoothly when the phase wraps from 255 to 0.
struct TablasNieve {
  int32_t A[256], B[256];
  TablasNieve() {
    for (int i = 0; i < 256; ++i) {
      A[i] = int32_t(std::trunc(12.17 * std::sin(double(i) * 0.09817477 + 0.29)));
      B[i] = int32_t(std::trunc(16.15 * std::sin(double(i) * 0.09817477 + 1.95)));
    }
  }
};
const TablasNieve& Tablas() {
  static const TablasNieve t;
  return t;
}

constexpr uint8_t kVelocidadesY[4] = {7, 9, 12, 13};
constexpr int8_t kVelocidadesX[7] = {-4, -3, -2, 0, 2, 3, 4};
// One row per tilt index, matching kVelocidadesX: index 3 is upright with no sideways speed, lower
// ones lean and move left, higher ones right.
constexpr int8_t kDesplazamientos[7][8] = {
    {0, 0, -1, -1, -2, -2, -3, -3}, {0, 0, -1, -1, -1, -2, -2, -2}, {0, 0, 0, 0, -1, -1, -1, -1},
    {0, 0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 1, 1, 1, 1},       {0, 0, 1, 1, 1, 2, 2, 2},
    {0, 0, 1, 1, 2, 2, 3, 3},
};
constexpr uint16_t kColores[12][8] = {
    {0x638F, 0x638F, 0x6C75, 0x638F, 0x6C75, 0xAE3C, 0xF7BE, 0x6C75},
    {0x3A49, 0x3A49, 0x5BF3, 0x4A8B, 0x5BD2, 0x9599, 0xAE3B, 0x5BD2},
    {0x638F, 0x638F, 0x6C75, 0x638F, 0x6C75, 0xAE3C, 0xF7BE, 0x6C75},
    {0x3A49, 0x3A49, 0x5BF3, 0x4A8B, 0x5BD1, 0x9599, 0xAE3B, 0x5BD2},
    {0x638F, 0x638F, 0x6C73, 0x638F, 0x6C73, 0xAE39, 0xE73C, 0x6C73},
    {0x3A49, 0x3A49, 0x5BF1, 0x4A8B, 0x5BD1, 0x9597, 0xAE37, 0x5BD1},
    {0x638F, 0x638F, 0x6C73, 0x638F, 0x6C73, 0xAE3A, 0xEF5D, 0x6C73},
    {0x3A49, 0x3A49, 0x5BF1, 0x4A8B, 0x5BD1, 0x9597, 0xAE39, 0x5BD1},
    {0x7BCF, 0x8430, 0x94B2, 0xAD55, 0xBDF7, 0xEF5D, 0xB5B6, 0xA514},
    {0x6B4D, 0x7BCF, 0x8430, 0x9CD3, 0xAD75, 0xDEFB, 0xA534, 0x9492},
    {0x5ACB, 0x6B4D, 0x7BCF, 0x8C71, 0xA514, 0xCE79, 0x94B2, 0x8410},
    {0x4A49, 0x5ACB, 0x6B4D, 0x7BEF, 0x9492, 0xBDF7, 0x8430, 0x738E},
};

uint32_t Sorteo(CAleatorio& a) { return uint32_t(a.NextRandom()); }

// Into 0..n-1 (the same as adding or subtracting n as often as needed).
int32_t Envuelve(int32_t v, int32_t n) { return n > 0 ? ((v % n) + n) % n : v; }
// Once: one addition or subtraction of n at most.
int32_t EnvuelveUnaVez(int32_t v, int32_t n) { return v < 0 ? v + n : v >= n ? v - n : v; }

// Camera movement since the last call, in pixels: from x 100 to 104 at zoom 2 gives dx = 8. An
// unmoved camera gives zero, so SetCamara belongs before each Dibuja; otherwise the old delta
// would be applied again.
void Delta(float x, float y, float zoom, float& ux, float& uy, float& dx, float& dy) {
  if (x != ux || y != uy) {
    dx = (x - ux) * zoom;
    dy = (y - uy) * zoom;
  } else {
    dx = dy = 0;
  }
  ux = x, uy = y;
}

}  // namespace

// ---- Snow ----

const int32_t* GENieve::TablaA() { return Tablas().A; }
const int32_t* GENieve::TablaB() { return Tablas().B; }

void GENieve::Crea(CClima* pClima, uint32_t uDensidad) {
  Libera();
  m_fDeltaX = m_fDeltaY = 0;
  m_fUltimoX = m_fUltimoY = 0;
  m_pAleatorio = std::make_unique<CAleatorio>();
  // The fixed seed makes the flakes repeatable for the same sequence of calls, so adding or
  // reordering Sorteo calls changes the pattern.
  m_pAleatorio->SeedFromString("NIEVE");
  m_pClima = pClima;
  m_uDensidad = uDensidad;
  m_uAncho = m_uAlto = 0;
  // Builds the static tables now instead of during the first draw.
  Tablas();
  m_bInicializado = 1;
}

void GENieve::Libera() {
  if (!m_bInicializado) return;
  m_pCopos.reset();
  m_uNum = 0;
  m_pAleatorio.reset();
  m_bInicializado = 0;
}

void GENieve::SetArea(uint32_t uAncho, uint32_t uAlto) {
  // An unchanged size keeps the flakes where they are; Crea zeroes the size so that the first real
  // area generates them.
  if (!m_bInicializado || (uAncho == m_uAncho && uAlto == m_uAlto)) return;
  m_uAncho = uAncho, m_uAlto = uAlto;
  Genera();
}

void GENieve::Genera() {
  m_pCopos.reset();
  // The 64-bit product keeps large areas from overflowing. 640 x 480 at density 1000 gives 307
  // flakes; density 0 gives none.
  m_uNum = m_uDensidad ? uint32_t(uint64_t(m_uAncho) * m_uAlto / m_uDensidad) : 0;
  if (m_uNum == 0) return;
  m_pCopos = std::make_unique<TCopo[]>(m_uNum);
  CAleatorio& a = *m_pAleatorio;
  for (uint32_t i = 0; i < m_uNum; ++i) {
    TCopo& c = m_pCopos[i];
    // The range includes the width itself, which Envuelve folds to 0 when drawing.
    c.x = int16_t(Sorteo(a) % (m_uAncho + 1));
    c.y = int16_t(Sorteo(a) % (m_uAlto + 1));
    c.uFase = uint16_t(Sorteo(a) & 0xFF);
    c.bPequeno = uint8_t(Sorteo(a) & 1);
  }
}

void GENieve::SetCamara(float x, float y, float fZoom) {
  if (m_bInicializado) Delta(x, y, fZoom, m_fUltimoX, m_fUltimoY, m_fDeltaX, m_fDeltaY);
}

// Views 0 and 1 drift left, later ones right, and each flake falls 1 or 2 pixels per tick.
// Positions may leave the area here; Dibuja brings them back.
void GENieve::Actualiza(int32_t iVista) {
  if (!m_bInicializado) return;
  const int32_t paso = iVista < 2 ? -1 : 1;
  for (uint32_t i = 0; i < m_uNum; ++i) {
    TCopo& c = m_pCopos[i];
    c.uFase = uint16_t((c.uFase + 1) & 0xFF);
    c.x = int16_t(c.x + paso);
    c.y = int16_t(c.y + int32_t(Sorteo(*m_pAleatorio) & 1) + 1);
  }
}

void GENieve::Dibuja(GEContextoGrafico* pContexto, int32_t) {
  if (!m_bInicializado || !pContexto || m_uNum == 0) return;
  const int32_t dx = TruncaPixel(m_fDeltaX), dy = TruncaPixel(m_fDeltaY);
  const int32_t w = int32_t(m_uAncho), h = int32_t(m_uAlto);
  const int32_t* A = Tablas().A;
  const int32_t* B = Tablas().B;
  for (uint32_t i = 0; i < m_uNum; ++i) {
    TCopo& c = m_pCopos[i];
    const int32_t x = Envuelve(c.x - dx, w), y = Envuelve(c.y - dy, h);
    // Only the scrolled and wrapped position is stored. The sway is added afresh at each draw, so
    // it never accumulates.
    c.x = int16_t(x), c.y = int16_t(y);
    const uint32_t f = c.uFase & 0xFF;
    if (c.bPequeno) {
      pContexto->PutPixel(EnvuelveUnaVez(x + A[f], w), y, 0x8410, MODO_SUMA);
      continue;
    }
    // Large flakes add a second, slower sway. At phase 0 the offsets are 3 and 15, so x = 100 is
    // plotted at 118 if that is inside the width.
    const int32_t px = EnvuelveUnaVez(x + A[f] + B[f * 3 / 5], w), py = EnvuelveUnaVez(y + 1, h);
    pContexto->PutPixel(px, py, 0xC618, MODO_SUMA);
    pContexto->PutPixel(px - 1, py, 0x3186, MODO_SUMA);
    pContexto->PutPixel(px + 1, py, 0x3186, MODO_SUMA);
    pContexto->PutPixel(px, py - 1, 0x3186, MODO_SUMA);
    pContexto->PutPixel(px, py + 1, 0x3186, MODO_SUMA);
  }
}

// ---- Rain ----

uint16_t GELluvia::Color(uint32_t c, uint32_t j) { return kColores[c % 12][j & 7]; }

void GELluvia::Crea(CClima* pClima, GERenderEscena* pRender, int32_t iEscenario, uint32_t uDensidad) {
  Libera();
  m_fDeltaX = m_fDeltaY = 0;
  m_fUltimoX = m_fUltimoY = 0;
  m_pAleatorio = std::make_unique<CAleatorio>();
  m_pAleatorio->SeedFromString("LLUVIA");
  m_pClima = pClima;
  m_pRender = pRender;
  m_iEscenario = iEscenario;
  m_uDensidad = uDensidad;
  m_uAncho = m_uAlto = 0;
  m_fIntensidad = 0;
  m_iObjetivo = 48;
  m_fAcumulador = 0.2f;
  m_bInicializado = 1;
}

void GELluvia::Libera() {
  if (!m_bInicializado) return;
  m_pGotas.reset();
  m_uNum = m_uActivas = 0;
  m_pAleatorio.reset();
  m_bInicializado = 0;
}

void GELluvia::SetArea(uint32_t uAncho, uint32_t uAlto) {
  if (!m_bInicializado || (uAncho == m_uAncho && uAlto == m_uAlto)) return;
  m_uAncho = uAncho, m_uAlto = uAlto;
  Genera();
}

void GELluvia::Genera() {
  m_pGotas.reset();
  m_uNum = m_uDensidad ? uint32_t(uint64_t(m_uAncho) * m_uAlto / m_uDensidad) : 0;
  // Uses the last intensity, which is 0 after Crea, so no drop is active until Actualiza reads the
  // callbacks.
  m_uActivas = uint32_t(float(m_uNum) * m_fIntensidad);
  if (m_uNum == 0) return;
  m_pGotas = std::make_unique<TGota[]>(m_uNum);
  CAleatorio& a = *m_pAleatorio;
  for (uint32_t i = 0; i < m_uNum; ++i) {
    TGota& g = m_pGotas[i];
    g.uColores = uint8_t(Sorteo(a) % 12);
    g.iVelX = 0;
    g.iInclinacion = 48;
    g.uVelY = kVelocidadesY[Sorteo(a) & 3];
    g.x = int16_t(Sorteo(a) % (m_uAncho + 1));
    g.y = int16_t(Sorteo(a) % (m_uAlto + 1));
  }
}

void GELluvia::SetCamara(float x, float y, float fZoom) {
  if (m_bInicializado) Delta(x, y, fZoom, m_fUltimoX, m_fUltimoY, m_fDeltaX, m_fDeltaY);
}

// Tilt runs 0..96 with 48 upright, and sixteen units make one index. Even views mirror it: tilt 96
// gives index 6 in an odd view and 0 in an even one.
int32_t GELluvia::IndiceInclinacion(const TGota& g, int32_t iVista) const {
  const int32_t s = g.iInclinacion >> 4;
  return std::clamp((iVista & 1) ? s : 6 - s, 0, 6);
}

void GELluvia::Actualiza(int32_t iVista) {
  if (!m_bInicializado) return;
  const TServiciosEfectos& sv = g_ServiciosEfectos;
  // Outside data: the settings are held to their ranges.
  const float intensidad = sv.fnIntensidadClima && m_pClima ? sv.fnIntensidadClima(m_pClima) : 0.0f;
  const float viento = sv.fnVientoClima && m_pClima ? sv.fnVientoClima(m_pClima) : 0.0f;
  // The self-comparison turns NaN into 0, since std::clamp would let it through. A NaN reaching
  // m_fAcumulador would keep the splash loop below from ending.
  m_fIntensidad = intensidad == intensidad ? std::clamp(intensidad, 0.0f, 1.0f) : 0.0f;
  const float v = viento == viento ? std::clamp(viento, -1.0f, 1.0f) : 0.0f;
  // Wind -1..1 maps to tilt 0..96. Wind 0.5 gives 72, which an upright drop reaches in four ticks
  // at 6 units each.
  m_iObjetivo = TruncaPixel((v + 1.0f) * 48.0f);
  m_uActivas = uint32_t(float(m_uNum) * m_fIntensidad);
  if (m_uActivas == 0) return;
  CAleatorio& a = *m_pAleatorio;
  for (uint32_t i = 0; i < m_uActivas; ++i) {
    TGota& g = m_pGotas[i];
    if (g.iInclinacion < m_iObjetivo) g.iInclinacion = int16_t(std::min<int32_t>(g.iInclinacion + 6, m_iObjetivo));
    else if (g.iInclinacion > m_iObjetivo) g.iInclinacion = int16_t(std::max<int32_t>(g.iInclinacion - 6, m_iObjetivo));
    g.iVelX = kVelocidadesX[IndiceInclinacion(g, iVista)];
    // The random part adds -2..1 to the sideways speed, and the line below adds 0..4 to the fall.
    g.x = int16_t(g.x + g.iVelX + int32_t(Sorteo(a) & 3) - 2);
    g.y = int16_t(g.y + g.uVelY + int32_t(Sorteo(a) % 5));
  }
  if (m_uActivas < uint32_t(MIN_GOTAS_SALPICADURA)) return;
  // Each 0.2 spent pays for one splash attempt, so full intensity makes about five per tick and
  // half intensity about three. The remainder carries over to the next tick.
  m_fAcumulador -= m_fIntensidad * 0.8f + 0.2f;
  while (!(m_fAcumulador > 0)) {
    m_fAcumulador += 0.2f;
    TGota& g = m_pGotas[Sorteo(a) % m_uActivas];
    if (!m_pRender || !sv.fnPickSector) continue;
    const GERenderEscena& r = *m_pRender;
    // Converts the drop's screen position to scene coordinates: x = 200 with inverse zoom 0.5 and
    // origin 1000 gives 1100.
    const TPunto2F p{float(g.x) * r.m_fInvZoom + r.m_fOrigenX, float(g.y) * r.m_fInvZoom + r.m_fOrigenY};
    TDecoracionAnim2D d;
    d.iEscenario = m_iEscenario;
    // A failed pick uses up the attempt but leaves the drop falling; a successful one sends it
    // back to the top.
    if (!sv.fnPickSector(m_iEscenario, r.m_Camara, p, d.vPunto)) continue;
    if (sv.fnMeteDecoracion) sv.fnMeteDecoracion(d);
    g.y = 0;
  }
}

void GELluvia::Dibuja(GEContextoGrafico* pContexto, int32_t iVista) {
  if (!m_bInicializado || !pContexto || m_uActivas == 0) return;
  const int32_t dx = TruncaPixel(m_fDeltaX), dy = TruncaPixel(m_fDeltaY);
  const int32_t w = int32_t(m_uAncho), h = int32_t(m_uAlto);
  for (uint32_t i = 0; i < m_uActivas && i < m_uNum; ++i) {
    TGota& g = m_pGotas[i];
    const int32_t x = Envuelve(g.x - dx, w), y = Envuelve(g.y - dy, h);
    g.x = int16_t(x), g.y = int16_t(y);
    const int8_t* off = kDesplazamientos[IndiceInclinacion(g, iVista)];
    const uint16_t* col = kColores[g.uColores % 12];
    // The streak covers the seven pixels below the stored position. Only that position is wrapped,
    // so the streak's own coordinates can pass the area's edge.
    for (int32_t j = 1; j <= 7; ++j) pContexto->PutPixel(x + off[j - 1], y + j, col[j - 1], MODO_MEDIA);
  }
}
