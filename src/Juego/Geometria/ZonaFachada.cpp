/*
 * Gives a facade a shape that the mouse can hit. InitFachada keeps the facade pointer, picks three
 * vertex indices that tell which way the face looks and derives centre and radius from the
 * vertices. The screen queries all go through Poligono, which reads the facade again and projects
 * it, so an invalid or back-facing one yields an empty outline and no hit. TocaPunto then returns
 * from the screen to the world to ask the facade about one exact point.
 */
#include "Juego/Geometria/ZonaFachada.h"

#include <algorithm>
#include <cmath>

#include "Base/Poligono2D.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Geometria/Fachada.h"
#include "Utils/Geometria.h"
#include "Utils/GrabaCarga.h"

namespace {
// The unit direction from a to b; zero for coincident points.
TVector3 Unitario(const TVector3& a, const TVector3& b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
  const double l = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (!(l > 0.0)) return {0, 0, 0};
  return {float(dx / l), float(dy / l), float(dz / l)};
}

// acos(u.w) is 0 exactly when the dot product reaches 1.
bool Paralelos(const TVector3& u, const TVector3& w) { return u.x * w.x + u.y * w.y + u.z * w.z >= 1.0f; }
}  // namespace

void ZonaFachada::LimpiaPropia() {
  m_pFachada = nullptr;
  m_aiVertices[0] = m_aiVertices[1] = m_aiVertices[2] = 0;
}

int32_t ZonaFachada::InitFachada(Fachada* pFachada) {
  Libera();
  if (!pFachada || !pFachada->EsValida() || pFachada->GetNumVertices() < 3) return 1;
  LimpiaPropia();
  m_pFachada = pFachada;
  const int32_t n = pFachada->GetNumVertices();
  m_aiVertices[0] = 0, m_aiVertices[1] = 1, m_aiVertices[2] = 2;
  // Takes the first corner where two consecutive edges change direction. With (0,0,0), (1,0,0),
  // (2,0,0), (2,0,3) the first pair of edges has product 1 and is skipped; the next has 0, so
  // vertices 1, 2, 3 are kept. If no pair qualifies, 0, 1, 2 stay.
  for (int32_t j = 0; j < n; ++j) {
    const int32_t j1 = (j + 1) % n, j2 = (j1 + 1) % n;
    const TVector3 u = Unitario(pFachada->GetVertice(j), pFachada->GetVertice(j1));
    const TVector3 w = Unitario(pFachada->GetVertice(j1), pFachada->GetVertice(j2));
    if (Paralelos(u, w)) continue;
    m_aiVertices[0] = j, m_aiVertices[1] = j1, m_aiVertices[2] = j2;
    break;
  }
  double cx = 0, cy = 0, cz = 0;
  for (int32_t k = 0; k < n; ++k) {
    const TVector3& v = pFachada->GetVertice(k);
    cx += v.x, cy += v.y, cz += v.z;
  }
  const TVector3 c{float(cx / n), float(cy / n), float(cz / n)};
  double m = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    const TVector3& v = pFachada->GetVertice(k);
    const double dx = v.x - c.x, dy = v.y - c.y, dz = v.z - c.z;
    m = std::max(m, dx * dx + dy * dy + dz * dz);
  }
  ResetBase();
  m_iRadio = zona_sel::RaizEntera(m);
  m_bInicializada = 1;
  SetPosicion(c, 0.0f);
  return 0;
}

bool ZonaFachada::Poligono(const GECamara& camara, CPoligono2D& poligono) const {
  poligono.Libera();
  const Fachada* f = m_pFachada;
  if (!f || !f->EsValida() || f->GetNumVertices() < 3) return false;
  const int32_t n = f->GetNumVertices();
  // The indices can come from a loaded game, so they are checked against the present vertex count.
  for (int32_t i : m_aiVertices)
    if (i < 0 || i >= n) return false;
  const float fSube = f->GetZonaSelCrece() ? 100.0f : 0.0f;
  auto proyecta = [&](int32_t k) {
    const TVector3& v = f->GetVertice(k);
    return camara.MundoAPantalla({v.x, v.y, k >= 2 ? v.z + fSube : v.z});
  };
  // From the front the first chosen vertex lies left of the third; edge-on, with equal x, counts
  // as not seen.
  if (!(proyecta(m_aiVertices[0]).x < proyecta(m_aiVertices[2]).x)) return false;
  poligono.SetNumPuntos(uint32_t(n));
  for (int32_t k = 0; k < n; ++k) {
    const TPunto2F p = proyecta(k);
    poligono[uint32_t(k)] = {p.x, p.y};
  }
  return true;
}

void ZonaFachada::GetContorno(const GECamara& camara, CPoligono2D& contorno) { Poligono(camara, contorno); }

bool ZonaFachada::TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2&) {
  CPoligono2D c;
  return Poligono(camara, c) && zona_sel::PoligonoTocaRectangulo(c, rect);
}

bool ZonaFachada::TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2&) {
  CPoligono2D c;
  if (!Poligono(camara, c) || !c.PuntoDentro({float(punto.x), float(punto.y)})) return false;
  // The view ray from +100 to -100, its ground track against the base.
  const TPunto2F s{float(punto.x), float(punto.y)};
  const TVector3 p1 = camara.PantallaAMundo(s, 100.0f), p2 = camara.PantallaAMundo(s, -100.0f);
  TVector2 izq{0, 0}, der{0, 0}, cruce{0, 0};
  m_pFachada->GetPuntosBase2D(&izq, &der);
  // The lines' crossing is wanted even beyond the segments (a click high on the face meets the
  // base line past the ray's lower end); NaN stays when they are parallel.
  float u = std::nanf(""), t = 0;
  CorteSegmentos2D(izq, der, {p1.x, p1.y}, {p2.x, p2.y}, u, t, &cruce);
  if (std::isnan(u)) return false;
  TVector3 bi{0, 0, 0}, bd{0, 0, 0};
  m_pFachada->GetPuntosBase(&bi, &bd);
  // t runs from 0 at height 100 to 1 at -100, so t = 0.25 gives 100 - 50 = 50. A crossing outside
  // the base (u below 0 or above 1) is replaced by the nearer base end, height included.
  TVector3 sonda{cruce.x, cruce.y, p1.z - t * 200.0f};
  if (u < 0.0f) sonda = bi;
  else if (u > 1.0f) sonda = bd;
  return m_pFachada->PuntoEnFachada(&sonda);
}

// Saving and loading share this order: the facade reference, then the 12 bytes of the three
// indices.
int32_t ZonaFachada::GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (GrabaCargaFachadaRef(bGraba, &m_pFachada, pStream) != 0) return 1;
  return GrabaCargaCampo(pStream, bGraba, m_aiVertices, 12);
}
