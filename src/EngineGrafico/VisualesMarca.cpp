// Polygon, quadrilateral, marker and ring visuals.
#include "EngineGrafico/VisualesMarca.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "EngineGrafico/BitmapRLE16.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/PintorOndas.h"
#include "EngineGrafico/ServiciosEfectos.h"

namespace {

// Places flat polygons, pinned graphics and ripple rings in the world by projecting an anchor
// through the view's camera, keeping rectangles per view and drawing from them. Prepara has to run
// before Dibuja for a view. For the marker and the ring it fills the rectangle itself; for the
// polygon it only marks it as pending, and PreparaDibujo projects the vertices and replaces the
// mark. The ring has no pixels of its own: it borrows the painter from the shared effects
// services, resamples its output and encodes that as a run-length graphic for each frame drawn.
constexpr float CASI_IGUAL = 1.0f / 65536.0f;

// Null when no painter function is installed, so callers test the pointer before IsLoaded.
SoundWavePainter* Pintor() { return g_ServiciosEfectos.fnPintorOndas ? g_ServiciosEfectos.fnPintorOndas() : nullptr; }

bool Vista(int32_t v) { return v >= 0 && v < GEVisual::NUM_VISTAS; }

// Run-length image of a 16-bit picture: 0 is transparent, runs of at most 255 pixels. Sized by the
// worst case (every pixel its own run pair: 4 bytes per pixel, and one byte to close a row).
bool CodificaRLE16(GEBitmapRLE16& g, const std::vector<uint16_t>& px, uint32_t w, uint32_t h) {
  if (g.Crea(w, h, h * (4 * w + 4)) != 0) return false;
  uint8_t* base = g.m_pPixeles;
  uint32_t o = 0;
  for (uint32_t r = 0; r < h; ++r) {
    g.m_pFilas[r] = o;
    const uint16_t* fila = &px[size_t(r) * w];
    uint32_t c = 0;
    while (c < w) {
      // A transparent run longer than 255 is split by an empty solid run: 300 clear pixels are
      // written as 255, 0, 45.
      uint32_t t = 0;
      while (c + t < w && fila[c + t] == 0 && t < 255) ++t;
      base[o++] = uint8_t(t);
      c += t;
      // A row that ends in clear pixels stops after their count, with no solid count behind it; a
      // row that ends in solid pixels gets no closing byte.
      if (c >= w) break;
      uint32_t n = 0;
      while (c + n < w && fila[c + n] != 0 && n < 255) ++n;
      base[o++] = uint8_t(n);
      for (uint32_t k = 0; k < n; ++k) {
        // Each solid pixel is stored low byte first.
        base[o++] = uint8_t(fila[c + k] & 0xFF);
        base[o++] = uint8_t(fila[c + k] >> 8);
      }
      c += n;
    }
  }
  return true;
}

}  // namespace

// ---- Polygon and quadrilateral ----

int32_t GEVisualPoligono::Init(const TVector3* pVertices, uint32_t n, uint16_t uColor, int32_t iModo) {
  Libera();
  if (GEVisual::Init() != 0 || !pVertices || n == 0) return 1;
  m_pVertices.reset(new (std::nothrow) TVector3[n]);
  // One slice of n screen points per view, so preparing one view leaves the points of the others
  // alone.
  m_pProyectados.reset(new (std::nothrow) TPunto2F[size_t(n) * NUM_VISTAS]());
  if (!m_pVertices || !m_pProyectados) {
    Libera();
    m_uFlags = 0;
    return 1;
  }
  std::copy_n(pVertices, n, m_pVertices.get());
  m_uNum = n;
  m_uColor = uColor;
  m_iModo = iModo;
  m_iTipo = TIPO;
  return 0;
}

void GEVisualPoligono::Libera() {
  if (!EstaInicializado()) return;
  m_pVertices.reset();
  m_pProyectados.reset();
  m_uNum = 0;
  m_uFlags = 0;
}

int32_t GEVisualCuadrilatero::Init(const float (&a)[12], uint16_t uColor, int32_t iModo) {
  // Vertex i takes floats 3i to 3i + 2. The order matters, because PreparaDibujo judges the
  // winding by the first two vertices.
  const TVector3 v[4] = {{a[0], a[1], a[2]}, {a[3], a[4], a[5]}, {a[6], a[7], a[8]}, {a[9], a[10], a[11]}};
  return GEVisualPoligono::Init(v, 4, uColor, iModo);
}

bool GEVisualPoligono::Prepara(int32_t iVista, const TRegistroVisor&, const TVector3& vPos, uint32_t,
                               const TRegistroEscala& escala) {
  if (!Vista(iVista)) return false;
  m_fEscala = escala.fEscala, m_fInvEscala = escala.fInversa;
  m_vAncla = TVector3{vPos.x, vPos.y, vPos.z + Elevacion()};
  // Width -1 means "not projected yet". PreparaDibujo works only on this mark and Dibuja skips any
  // negative width.
  m_aRectVista[iVista].w = -1;
  if (!Cuadrilatero()) m_aRectEscalado[iVista].w = -1;
  return true;
}

bool GEVisualPoligono::PreparaDibujo(GEContextoGrafico*, int32_t iVista, const TRegistroVisor& visor,
                                     const TParametrosVista&, int32_t, bool) {
  // Projects at most once per Prepara: a second call finds a real width, which cannot be -1
  // because the right edge is never left of the left one.
  if (!Vista(iVista) || m_uNum == 0 || !visor.pCamara || m_aRectVista[iVista].w != -1) return false;
  TPunto2F* p = &m_pProyectados[size_t(iVista) * m_uNum];
  for (uint32_t i = 0; i < m_uNum; ++i) {
    const TVector3& v = m_pVertices[i];
    p[i] = visor.pCamara->MundoAPantalla(TVector3{m_vAncla.x + v.x, m_vAncla.y + v.y, m_vAncla.z + v.z});
  }
  // The quadrilateral keeps one winding whatever side the view sees it from.
  if (Cuadrilatero() && !(p[0].x > p[1].x)) std::reverse(p, p + m_uNum);
  float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
  for (uint32_t i = 1; i < m_uNum; ++i) {
    x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
    x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
  }
  // Rounded outwards so that partly covered pixels count: x from 10.2 to 14.6 gives a start of 10
  // and a width of 5.
  const int32_t rx = SueloPixel(x0), ry = SueloPixel(y0);
  const TRectVista r{rx, ry, TechoPixel(x1) - rx, TechoPixel(y1) - ry};
  m_aRectVista[iVista] = r;
  if (Cuadrilatero())
    m_aRectEscalado[iVista] = TRectVista{TruncaPixel(float(r.x) * m_fEscala), TruncaPixel(float(r.y) * m_fEscala),
                                         TruncaPixel(float(r.w) * m_fEscala), TruncaPixel(float(r.h) * m_fEscala)};
  else
    m_aRectEscalado[iVista] = r;
  return false;
}

void GEVisualPoligono::Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor&,
                              const TParametrosVista& vista, GEFuenteMascara* pMascara) {
  if (!pContexto || !Vista(iVista) || m_uNum == 0 || m_aRectVista[iVista].w < 0) return;
  const TPunto2F* p = &m_pProyectados[size_t(iVista) * m_uNum];
  std::vector<TVector2> puntos;
  puntos.reserve(m_uNum);
  for (uint32_t i = 0; i < m_uNum; ++i) {
    // The point is cut to a whole pixel before the zoom is applied, so the shape keeps the same
    // pixel corners at every zoom: x 10.7 with the view at 4 and zoom 2 gives (10 - 4) * 2 = 12.
    const TVector2 q{(float(TruncaPixel(p[i].x)) - vista.x) * vista.zoom, (float(TruncaPixel(p[i].y)) - vista.y) * vista.zoom};
    if (!puntos.empty() && std::fabs(q.x - puntos.back().x) <= CASI_IGUAL && std::fabs(q.y - puntos.back().y) <= CASI_IGUAL)
      continue;
    puntos.push_back(q);
  }
  // Neighbouring points that coincide were dropped above; with two or fewer left there is no area
  // to fill.
  if (puntos.size() <= 2) return;
  const uint32_t modo = uint32_t(m_iModo);
  if (pMascara) {
    const TRectVista& r = m_aRectEscalado[iVista];
    // The mask is placed by the scaled rectangle's corner, which for the quadrilateral differs
    // from the view rectangle whenever the scale is not 1.
    const TVector2 esquina{(float(r.x) - vista.x) * vista.zoom, (float(r.y) - vista.y) * vista.zoom};
    pContexto->PoligonoRellenoMascaraEscala(uint32_t(puntos.size()), puntos.data(), esquina, vista.zoom,
                                            uint16_t(m_uColor), pMascara, false, modo);
  } else {
    pContexto->PoligonoRelleno(uint32_t(puntos.size()), puntos.data(), uint16_t(m_uColor), modo);
  }
}

// ---- Marker ----

int32_t GEVisualMarca::Init(const GEGrafico* pGrafico) {
  if (!pGrafico || GEVisual::Init() != 0) return 1;
  // Only the pointer is kept, so the graphic must outlive this visual's use of it.
  m_pGrafico = pGrafico;
  m_iTipo = TIPO;
  return 0;
}

bool GEVisualMarca::Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t,
                            const TRegistroEscala& escala) {
  if (!Vista(iVista) || !m_pGrafico || !visor.pCamara) return false;
  m_fEscala = escala.fEscala, m_fInvEscala = escala.fInversa;
  m_vAncla = vPos;
  const TPunto2F p = visor.pCamara->MundoAPantalla(vPos);
  // The hot spot is subtracted to get the top left corner, so that the graphic's hot spot lands on
  // the projected point.
  m_aRectVista[iVista] = TRectVista{SueloPixel(p.x - float(m_pGrafico->m_iHotX)), SueloPixel(p.y - float(m_pGrafico->m_iHotY)),
                                    int32_t(m_pGrafico->m_uAncho), int32_t(m_pGrafico->m_uAlto)};
  m_aRectEscalado[iVista] = m_aRectVista[iVista];
  return true;
}

void GEVisualMarca::Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor&,
                           const TParametrosVista& vista, GEFuenteMascara* pMascara) {
  if (!pContexto || !Vista(iVista) || !m_pGrafico) return;
  const TRectVista& r = m_aRectVista[iVista];
  if (r.w == 0) return;
  // The hot spot is added back before zooming, so the zoom moves the pinned point and not the
  // corner: corner 90, hot spot 10, view 50 and zoom 2 give (100 - 50) * 2 = 100.
  const int32_t x = SueloPixel((float(r.x + m_pGrafico->m_iHotX) - vista.x) * vista.zoom);
  const int32_t y = SueloPixel((float(r.y + m_pGrafico->m_iHotY) - vista.y) * vista.zoom);
  const bool masc = pMascara && pMascara->TieneMascaras();
  pContexto->DibujaGrafico(x, y, m_pGrafico, 0, nullptr, 1, 32, masc ? pMascara : nullptr, 0);
}

// ---- Ring ----

int32_t GEVisualOnda::Init(float fRadio) {
  // Written as a negated test so that a NaN radius is refused too.
  if (!(fRadio > 0) || GEVisual::Init() != 0) return 1;
  m_iTipo = TIPO;
  // Without a loaded painter this still returns 0, but the sizes are not set; on a new ring they
  // stay 0 and Prepara then refuses to show it.
  if (SoundWavePainter* p = Pintor(); p && p->IsLoaded()) {
    const float w = float(p->GetAncho()), h = float(p->GetAlto());
    // Ring pixels per painter pixel. Radius 100 with a painter 50 wide and 25 high gives a factor
    // of 2, a width of 200 and a height of 100.
    m_fK = 2 * fRadio / (2 * w);
    m_uAncho = uint16_t(std::clamp(SueloPixel(2 * fRadio), 0, 65535));
    m_uAlto = uint16_t(std::clamp(SueloPixel(2 * h * m_fK), 0, 65535));
    // Starts the zoom jump test in Dibuja at zoom 1, so a first frame near that zoom is not
    // skipped.
    m_fUltimaEscala = m_fK;
  }
  return 0;
}

bool GEVisualOnda::Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t,
                           const TRegistroEscala& escala) {
  if (!Vista(iVista)) return false;
  m_fEscala = escala.fEscala, m_fInvEscala = escala.fInversa;
  // Emptied before the checks, so that a refused ring leaves a zero rectangle that Dibuja passes
  // over.
  m_aRectVista[iVista] = TRectVista{0, 0, 0, 0};
  m_aRectEscalado[iVista] = TRectVista{0, 0, 0, 0};
  m_vAncla = vPos;
  SoundWavePainter* pintor = Pintor();
  if (!visor.pCamara || !pintor || !pintor->IsLoaded() || m_uAncho == 0 || m_uAlto == 0) return false;
  const TPunto2F p = visor.pCamara->MundoAPantalla(vPos);
  const float x = p.x - float(m_uAncho / 2), y = p.y - float(m_uAlto / 2), s = m_fEscala;
  m_aRectVista[iVista] = TRectVista{SueloPixel(x), SueloPixel(y), m_uAncho, m_uAlto};
  m_aRectEscalado[iVista] = TRectVista{SueloPixel(x * s), SueloPixel(y * s), TruncaPixel(float(m_uAncho) * s),
                                       TruncaPixel(float(m_uAlto) * s)};
  return true;
}

void GEVisualOnda::Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor&,
                          const TParametrosVista& vista, GEFuenteMascara* pMascara) {
  if (!pContexto || !Vista(iVista)) return;
  const TRectVista& r = m_aRectVista[iVista];
  SoundWavePainter* pintor = Pintor();
  if (r.w <= 0 || r.h <= 0 || !pintor || !pintor->IsLoaded() || !(m_fK > 0)) return;
  const float v = vista.zoom * m_fK;
  // A jump of the zoom skips one frame: the painter's grab would not match the ring.
  const bool dibuja = std::fabs(v - m_fUltimaEscala) < 0.05f;
  // Stored before the test, so only the frame of the jump is lost: with factor 2, going from zoom
  // 1 to 1.5 moves the value from 2 to 3 and skips once, and the next frame at 1.5 draws.
  m_fUltimaEscala = v;
  if (!dibuja) return;
  // Adds the same integer half width that Prepara took off, which brings back the ring's centre
  // even for odd sizes.
  const float cx = vista.zoom * (float(r.x + m_uAncho / 2) - vista.x);
  const float cy = vista.zoom * (float(r.y + m_uAlto / 2) - vista.y);
  // Paint has to come before Output, whose bitmap is sampled below.
  pintor->Paint(pContexto, SueloPixel(cx), SueloPixel(cy), m_iFrame, v);
  const GEBitmap* b = pintor->Output();
  if (!b || b->m_uAncho == 0) return;
  const uint32_t w = m_uAncho, h = m_uAlto;
  // Source step in 16.16 fixed point. Factor 2 gives 32768, so ring column 5 reads source column
  // 2; the clamps below keep rounding from reading past the last row or column. The zoom is left
  // out here because DibujaGraficoF receives it.
  const uint32_t paso = uint32_t(TruncaPixel(65536.0f / m_fK));
  std::vector<uint16_t> px(size_t(w) * h);
  for (uint32_t y = 0; y < h; ++y) {
    const uint32_t fy = std::min<uint32_t>(uint32_t((uint64_t(y) * paso) >> 16), b->m_uAlto - 1);
    const uint16_t* src = reinterpret_cast<const uint16_t*>(b->m_pPixeles + b->m_pFilas[fy]);
    for (uint32_t x = 0; x < w; ++x)
      px[size_t(y) * w + x] = src[std::min<uint32_t>(uint32_t((uint64_t(x) * paso) >> 16), b->m_uAncho - 1)];
  }
  GEBitmapRLE16 g;
  if (!CodificaRLE16(g, px, w, h)) return;
  // The hot spot is the middle of the image, to match the centre passed as the drawing position.
  g.m_iHotX = int32_t(w / 2), g.m_iHotY = int32_t(h / 2);
  const bool masc = pMascara && pMascara->TieneMascaras();
  pContexto->DibujaGraficoF(cx, cy, vista.zoom, &g, 0, nullptr, 1, 32, masc ? pMascara : nullptr, 0);
}
