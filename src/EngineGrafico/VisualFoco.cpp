/*
 * Builds a round spot texture with a small palette once, then projects it per view as a ground
 * quad and draws it as light. Prepara stores position and direction and empties the view's
 * rectangles; PreparaDibujo projects the corners and fills the rectangles again; Dibuja draws only
 * if the rectangle is not empty. That order matters within a view, since an inactive light is
 * skipped simply because its rectangles stay empty. Position and direction are shared by the
 * views, while corners and bounds are kept per view.
 */
#include "EngineGrafico/VisualFoco.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Paleta.h"

namespace {

// Texture coordinates of the corners: texels 1 to 63 of the spot, 16.16 held as floats.
constexpr float kTexMin = 65536.0f, kTexMax = 4128768.0f;

uint8_t Canal(float v) { return uint8_t(std::clamp(int32_t(v), 0, 255)); }

}  // namespace

// The distance to the centre (a = 0, j = 31) is taken in units of 32 texels: full weight below
// 0.75, none from 0.95, and a linear fall between. For a = 20, j = 51 the distance is 28.28, r is
// 0.884 and the weight is 10.
uint8_t PesoManchaFoco(int32_t a, int32_t j) {
  const float r = std::sqrt(float(a * a + (j - 31) * (j - 31))) / 32.0f;
  if (r >= 0.95f) return 0;
  if (r < 0.75f) return 32;
  return uint8_t(int32_t((0.95f - r) * 32.0f * 5.0000005f));
}

GEVisualFoco::~GEVisualFoco() { GEVisualFoco::Libera(); }

int32_t GEVisualFoco::Init(float fRadio) {
  GEVisual::Init();
  // The trailing parentheses zero the texture, so texels outside the 64 × 64 corner keep weight 0.
  m_pTexels.reset(new (std::nothrow) uint8_t[LADO_TEXTURA * LADO_TEXTURA]());
  m_pPaleta.reset(new (std::nothrow) GEPaleta);
  m_pMaterial.reset(new (std::nothrow) GEMaterial);
  if (!m_pTexels || !m_pPaleta || !m_pMaterial || m_pPaleta->Crea(256, 1) != 0) {
    GLOG("ERR: GEVisualFoco sin memoria para su textura\n");
    Libera();
    return 1;
  }
  for (int32_t a = -31; a <= 32; ++a)
    for (int32_t j = 0; j < int32_t(LADO_MANCHA); ++j) m_pTexels[(a + 31) * LADO_TEXTURA + j] = PesoManchaFoco(a, j);
  uint8_t* rgb = m_pPaleta->GetTripletes();
  // One palette entry per weight, 0 to 32: texel values index this ramp directly, from black up to
  // (89, 89, 44).
  for (int32_t i = 0; i <= 32; ++i) {
    const float f = float(i) / 32.0f;
    rgb[i * 3] = rgb[i * 3 + 1] = Canal(f * 89.6f);
    rgb[i * 3 + 2] = Canal(f * 44.8f);
  }
  m_pPaleta->CalculaFila(g_FormatoPixel565, 1.0f, 1.0f, 1.0f, 0, 0, -1);
  m_pMaterial->Init(LADO_TEXTURA, LADO_TEXTURA, m_pTexels.get(), m_pPaleta.get());
  m_bActivo = true;
  m_fRadio = fRadio;
  m_iTipo = TIPO;
  return 0;
}

void GEVisualFoco::Libera() {
  if (!EstaInicializado() && !m_pTexels && !m_pPaleta && !m_pMaterial) return;
  // The material goes first because it was given raw pointers to the palette and the texels.
  m_pMaterial.reset();
  m_pPaleta.reset();
  m_pTexels.reset();
  m_uFlags = 0;
}

void GEVisualFoco::SetEstiramiento(float k) {
  if (EstaInicializado()) m_fEstiramiento = k;
}

void GEVisualFoco::SetRadio(float s) {
  if (EstaInicializado()) m_fRadio = s;
}

bool GEVisualFoco::Prepara(int32_t v, const TRegistroVisor&, const TVector3& vPos, uint32_t uDireccion,
                           const TRegistroEscala&) {
  if (!VistaValida(v)) return true;
  m_aRectVista[v] = m_aRectEscalado[v] = TRectVista{};
  if (m_bActivo) m_uDireccion = uDireccion, m_vPos = vPos;
  return true;
}

bool GEVisualFoco::PreparaDibujo(GEContextoGrafico*, int32_t v, const TRegistroVisor& visor,
                                 const TParametrosVista&, int32_t, bool) {
  if (!EstaInicializado() || !m_bActivo || !VistaValida(v) || !visor.pCamara) return false;
  GECamara camara;
  // The camera is turned by the light's direction and sits at the origin, so the corners project
  // as offsets from the spot's centre; c then moves them to the light's place.
  camara.Init(visor.uRotacion - m_uDireccion, visor.uInclinacion, TVector3{0, 0, 0});
  const TPunto2F c = visor.pCamara->MundoAPantalla(m_vPos);
  // The quad reaches s behind the centre and s * (1 + stretch) ahead: radius 100 and stretch 2
  // give -100 to 300 along the light and 100 to each side.
  const float s = m_fRadio, delante = s * m_fEstiramiento + s;
  const TVector3 esquinas[4] = {{-s, -s, 0}, {delante, -s, 0}, {delante, s, 0}, {-s, s, 0}};
  Vista& vista = m_aVistas[v];
  for (int i = 0; i < 4; ++i) {
    const TPunto2F p = camara.MundoAPantalla(esquinas[i]);
    vista.esquinas[i] = TVector2{p.x + c.x, p.y + c.y};
  }
  vista.minX = vista.maxX = vista.esquinas[0].x;
  vista.minY = vista.maxY = vista.esquinas[0].y;
  for (const TVector2& e : vista.esquinas) {
    vista.minX = std::min(vista.minX, e.x), vista.maxX = std::max(vista.maxX, e.x);
    vista.minY = std::min(vista.minY, e.y), vista.maxY = std::max(vista.maxY, e.y);
  }
  // Rounding outwards keeps the whole quad inside: 10.3 to 20.2 becomes x = 10, width 11.
  const int32_t x = int32_t(std::floor(vista.minX)), y = int32_t(std::floor(vista.minY));
  const TRectVista r{x, y, int32_t(std::ceil(vista.maxX)) - x, int32_t(std::ceil(vista.maxY)) - y};
  m_aRectVista[v] = m_aRectEscalado[v] = r;
  return false;
}

void GEVisualFoco::Dibuja(GEContextoGrafico* ctx, int32_t v, const TRegistroVisor&, const TParametrosVista& o,
                          GEFuenteMascara* mascara) {
  if (!ctx || !EstaInicializado() || !VistaValida(v) || m_aRectVista[v].w < 1) return;
  const Vista& vista = m_aVistas[v];
  TVector2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = TVector2{(vista.esquinas[i].x - o.x) * o.zoom, (vista.esquinas[i].y - o.y) * o.zoom};
  const TVector3 tex[4] = {{kTexMin, kTexMin, 1}, {kTexMax, kTexMin, 1}, {kTexMax, kTexMax, 1}, {kTexMin, kTexMax, 1}};
  GEMaterial* mat = m_pMaterial.get();
  // The background position of the spot's rectangle.
  const TVector2 fondo{float(m_aRectVista[v].x), float(m_aRectVista[v].y)};
  const bool conMascara = mascara && mascara->TieneMascaras();
  // Where the rectangle's corner shows in the viewer: the background copy and the mask (prepared
  // by the renderer on this rectangle) start there.
  const TVector2 origen{(fondo.x - o.x) * o.zoom, (fondo.y - o.y) * o.zoom};
  GERenderEscena* pintor = GERenderEscena::GetRenderEnDibujo();
  // With a loaded background the light polygons also receive the background position; zoom and
  // masks select among four variants.
  if (pintor && pintor->FondoCargado()) {
    if (o.zoom != 1.0f) {
      if (conMascara) ctx->PoligonoLuzEscalaMascara(4, p, tex, mat, pintor, fondo, origen, o.zoom, mascara);
      else ctx->PoligonoLuzEscala(4, p, tex, mat, pintor, fondo, origen, o.zoom);
    } else {
      if (conMascara) ctx->PoligonoLuzMascara(4, p, tex, mat, pintor, fondo, 0, mascara);
      else ctx->PoligonoLuz(4, p, tex, mat, pintor, fondo, 0);
    }
    return;
  }
  // Added into the picture; the mask sampled at the zoom.
  ctx->PoligonoTextura(4, p, tex, mat, origen, o.zoom, mascara, false, false, 5, 32);
}
