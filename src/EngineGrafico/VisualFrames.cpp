// The frame visual: graphic choice by viewing direction, projection of its anchor, drawing.
#include "EngineGrafico/VisualFrames.h"

#include <algorithm>
#include <cmath>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/FuenteMascara.h"

namespace {

constexpr double PI = 3.14159265358979323846;
// Binary angles divide a full turn into 2^32 units, so 0x40000000 is 90 degrees.
constexpr double GRADOS_POR_UNIDAD = 180.0 / 2147483648.0;
constexpr uint8_t CODIGO_OCULTO_FRAMES = 2;

// NaN becomes 0 in both helpers, since converting it to an integer is undefined; the limit also
// leaves room to add a hot spot later.
constexpr double LIMITE = 1073741824.0;  // coordinates are pinned inside the 32-bit range

// Floor and truncation of camera-plane values as integers.
int32_t SueloFrames(float v) { return v == v ? int32_t(std::clamp(std::floor(double(v)), -LIMITE, LIMITE)) : 0; }
// Rounds towards zero, so -2.5 gives -2 where SueloFrames gives -3; used for sizes.
int32_t TruncaFrames(float v) { return v == v ? int32_t(std::clamp(std::trunc(double(v)), -LIMITE, LIMITE)) : 0; }

}  // namespace

int32_t GEVisualFrames::Init() {
  Libera();
  if (GEVisual::Init() != 0) return 1;
  m_uFlagsDibujo = 1;
  m_pGrafico = nullptr;
  m_pConjunto = nullptr;
  m_uFila = m_uOffsetResaltado = 0;
  m_vOffset = TVector3{0, 0, 0};
  for (uint32_t& e : m_auElegido) e = 0;
  m_iTipo = TIPO;
  return 0;
}

// The graphic and the set belong to others, so they are only forgotten here.
void GEVisualFrames::Libera() {
  if (!EstaInicializado()) return;
  m_pGrafico = nullptr;
  m_pConjunto = nullptr;
  m_uFlags = 0;
}

// A set that is not empty wins over the single graphic. The choice is checked against the current
// count because the set may have been replaced by a smaller one since Prepara; a stale index gives
// null.
const GEGrafico* GEVisualFrames::GetGraficoVista(int32_t v) const {
  if (m_pConjunto && m_pConjunto->uNum > 0)
    return m_auElegido[v & 7] < m_pConjunto->uNum ? m_pConjunto->ppGraficos[m_auElegido[v & 7]] : nullptr;
  return m_pGrafico;
}

bool GEVisualFrames::Prepara(int32_t v, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
                             const TRegistroEscala& escala) {
  if (v < 0 || v >= NUM_VISTAS) return false;
  TRectVista& r = m_aRectVista[v];
  if (!m_pGrafico && !m_pConjunto) {
    r.w = 0;
    return false;
  }
  m_fZoom = escala.fInversa;
  m_iAngulo = int32_t(uAngulo);
  m_vPos = vPos;
  if (m_pConjunto && m_pConjunto->uNum > 0) {
    // Unsigned arithmetic lets the angles wrap around a full turn. With no offset or rotation, an
    // entity angle of 0x40000000 gives -90, corrected to 270 degrees; eight graphics make sectors
    // of 45, so graphic 6 is chosen.
    const uint32_t d = uint32_t(m_iOffsetAngulo) - uAngulo + visor.uRotacion;
    double grados = double(int32_t(d)) * GRADOS_POR_UNIDAD;
    if (grados < 0) grados += 360.0;
    const double sector = 360.0 / double(m_pConjunto->uNum);
    m_auElegido[v] = uint32_t(int64_t(grados / sector)) % m_pConjunto->uNum;
  }
  const GEGrafico* g = GetGraficoVista(v);
  if (!g || !visor.pCamara) {
    // Width 0 makes Dibuja skip this view.
    r.w = 0;
    return false;
  }
  // The offset turns with the entity: (10, 0) at a quarter turn moves the anchor by (0, 10), while
  // its height is added unturned.
  const double a = double(m_iAngulo) * PI / 2147483648.0;
  const float c = float(std::cos(a)), s = float(std::sin(a));
  const TVector3 ancla{vPos.x + c * m_vOffset.x - s * m_vOffset.y, vPos.y + s * m_vOffset.x + c * m_vOffset.y,
                       vPos.z + m_vOffset.z};
  const TPunto2F p = visor.pCamara->MundoAPantalla(ancla);
  const float x = p.x - float(g->m_iHotX), y = p.y - float(g->m_iHotY);
  r = TRectVista{SueloFrames(x), SueloFrames(y), int32_t(g->m_uAncho), int32_t(g->m_uAlto)};
  // fInversa is inverted back into the scale: 0.5 gives a factor of 2, so a 40-pixel width becomes
  // 80.
  const float f = 1.0f / m_fZoom;
  m_aRectEscalado[v] = TRectVista{SueloFrames(x * f), SueloFrames(y * f), TruncaFrames(float(g->m_uAncho) * f),
                                  TruncaFrames(float(g->m_uAlto) * f)};
  return true;
}

bool GEVisualFrames::PreparaDibujo(GEContextoGrafico*, int32_t v, const TRegistroVisor&, const TParametrosVista&,
                                   int32_t, bool) {
  const GEGrafico* g = GetGraficoVista(v);
  if (m_pPreparador && g && (g->m_uTipo & 0xF) == 2)
    m_pPreparador->Prepara(v, g, (g->m_uTipo >> 4) & 1, 1);
  return true;
}

void GEVisualFrames::Dibuja(GEContextoGrafico* ctx, int32_t v, const TRegistroVisor&, const TParametrosVista& vista,
                            GEFuenteMascara* pMascara) {
  if (!ctx || v < 0 || v >= NUM_VISTAS) return;
  const GEGrafico* g = GetGraficoVista(v);
  const TRectVista& r = m_aRectVista[v];
  if (!g || r.w == 0) return;
  // Adding the hot spot back gives the anchor, so zoom acts around it: left edge 100, hot spot 20,
  // viewer at 50 and zoom 2 give 140.
  const float x = (float(r.x + g->m_iHotX) - vista.x) * vista.zoom;
  const float y = (float(r.y + g->m_iHotY) - vista.y) * vista.zoom;
  const uint32_t fila = m_uFila + (m_iResaltado != 0 ? m_uOffsetResaltado : 0);
  const uint32_t modo = m_uFlagsDibujo & 0xF;
  if (!pMascara || !pMascara->TieneMascaras()) {
    ctx->DibujaGraficoF(x, y, vista.zoom, g, fila, nullptr, modo, 32, nullptr, 0);
    return;
  }
  // Three mask pixels around the middle decide for the whole graphic; at width 40 they are columns
  // 19 to 21. Unless all three are hidden it is drawn without the mask, and a row that cannot be
  // read counts as not hidden.
  if (m_uFlagsDibujo & FLAG_MASCARA_CENTRO) {
    uint8_t centro[GEFuenteMascara::TAM_BUFFER_FILA] = {};
    const bool sinFila = pMascara->DibujaFila(int32_t(g->m_uAlto / 2), int32_t(g->m_uAncho / 2) - 1, 3, centro, 0) != 0;
    const bool oculto = !sinFila && centro[0] == CODIGO_OCULTO_FRAMES && centro[1] == CODIGO_OCULTO_FRAMES && centro[2] == CODIGO_OCULTO_FRAMES;
    if (!oculto) {
      ctx->DibujaGraficoF(x, y, vista.zoom, g, fila, nullptr, modo, 0, nullptr, 0);
      return;
    }
  }
  ctx->DibujaGraficoF(x, y, vista.zoom, g, fila, nullptr, modo, 0, pMascara, 0);
}
