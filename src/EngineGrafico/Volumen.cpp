// Volumes: set-up and projection into comparables.
#include "EngineGrafico/Volumen.h"

#include <algorithm>
#include <limits>
#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"

namespace {

// Sets up cylinder and prism volumes and projects them, for one camera view, into the screen shape
// and ground-frame geometry that depth ordering works on. The low bits of m_uFlags hold the type,
// and Proyecta picks the projection from them. SetPoligono only supplies zeroed points, so the
// caller has to fill them before projecting. Both projections test the clip rectangle before they
// replace the comparable's geometry, so after a rejection it may still hold an earlier result.
// PuntoDetras expects its point in the same camera-turned frame as the comparable.
struct Giro {
  float c, s;
};

Giro DeAnguloVolumen(uint32_t a) {
  Giro g;
  det::cos_sin_float(a, g.c, g.s);
  return g;
}

// The ground frame of the view: x' = x cos r + y sin r, y' = y cos r - x sin r.
TVector3 ASuelo(const TVector3& p, const GECamara& cam) {
  // m0 and m1 serve as the cosine and sine of the view's turn; z passes through, so heights stay
  // world heights.
  return {p.x * cam.m0 + p.y * cam.m1, p.y * cam.m0 - p.x * cam.m1, p.z};
}

TRectVista RectDe(float izq, float arriba, float der, float abajo) {
  const int32_t x = SueloPixel(izq), y = SueloPixel(arriba);
  // Subtracted in 64 bits because far-apart edges can exceed 32: from -2e9 to 2e9 the width of 4e9
  // is clamped to INT32_MAX.
  const int64_t w = int64_t(TechoPixel(der)) - x, h = int64_t(TechoPixel(abajo)) - y;
  return {x, y, int32_t(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX)),
          int32_t(std::clamp<int64_t>(h, INT32_MIN, INT32_MAX))};
}

void NormalizaPlano(float* p, uint32_t& uFlags) {
  if (p[0] != 0 || p[1] != 0) {
    uFlags |= GEVolumen::FLAG_INCLINADO;
    return;
  }
  uFlags &= ~GEVolumen::FLAG_INCLINADO;
  // A flat plane is scaled to c = 1, so the top's height is simply -d: (0, 0, 2, -20) becomes (0,
  // 0, 1, -10), a top at 10. The division must come before c is overwritten, and c must not be 0.
  p[3] = p[3] / p[2];
  p[2] = 1;
}

}  // namespace

void GEVolumen::SetCilindro(float fRadio, float fAltura) {
  m_pPuntos.reset();
  m_uNumPuntos = 0;
  // Replaces the whole flag word, so a priority has to be set again after this call.
  m_uFlags = TIPO_CILINDRO;
  m_fRadio = fRadio;
  m_fAltura = fAltura;
}

int32_t GEVolumen::SetPoligono(uint32_t n, const float* pPlano) {
  // ProyectaPrisma keeps its vertices in fixed arrays of MAX_VERTICES.
  if (n > MAX_VERTICES) {
    GLOG("ERR: Volumen de %u vertices: el maximo es %u\n", n, MAX_VERTICES);
    return 1;
  }
  if (GetTipo() != TIPO_PRISMA || m_uNumPuntos != n) {
    m_pPuntos.reset();
    m_uNumPuntos = 0;
    if (n > 0) {
      m_pPuntos.reset(new (std::nothrow) TVector2[n]());
      if (!m_pPuntos) {
        m_uFlags = 0;
        return 1;
      }
    }
    m_uNumPuntos = n;
  }
  m_uFlags = TIPO_PRISMA;
  // Comes after the flags are assigned, since SetPlano may set the slope flag that the assignment
  // clears.
  if (pPlano) SetPlano(pPlano[0], pPlano[1], pPlano[2], pPlano[3]);
  return 0;
}

void GEVolumen::SetPlano(float a, float b, float c, float d) {
  if (c == 0) {
    GLOG("ERR: Plano de volumen sin componente vertical (%g, %g, 0, %g): se conserva el anterior\n", double(a),
         double(b), double(d));
    return;
  }
  m_afPlano[0] = a, m_afPlano[1] = b, m_afPlano[2] = c, m_afPlano[3] = d;
  NormalizaPlano(m_afPlano, m_uFlags);
}

void GEVolumen::SetAltura(float h) {
  m_uFlags &= ~FLAG_INCLINADO;
  if (GetTipo() == TIPO_CILINDRO) {
    m_fAltura = h;
  } else if (GetTipo() == TIPO_PRISMA) {
    m_afPlano[0] = m_afPlano[1] = 0;
    m_afPlano[2] = 1;
    // The plane z - h = 0 puts the top h above the base.
    m_afPlano[3] = -h;
  }
}

void GEVolumen::SetPrioridad(int32_t p) {
  // Both bits are cleared first, so the two priorities are never set together.
  m_uFlags &= ~(PRIORIDAD_DELANTE | PRIORIDAD_DETRAS);
  if (p == 1) m_uFlags |= PRIORIDAD_DELANTE;
  if (p == -1) m_uFlags |= PRIORIDAD_DETRAS;
}

void GEVolumen::Libera() {
  m_pPuntos.reset();
  m_uNumPuntos = 0;
  m_uFlags = 0;
}

int32_t GEVolumen::Proyecta(GEComparable& comp, const TVector3& pos, uint32_t uAngulo, const TRegistroVisor& visor,
                            const TRectVista* pClip) const {
  // Reset before any early return, so a rejected volume also leaves the mark at 0.
  comp.m_iMarca = 0;
  if (!visor.pCamara) return 1;
  switch (GetTipo()) {
    case TIPO_NINGUNO:
      return 1;
    case TIPO_CILINDRO:
      return ProyectaCilindro(comp, pos, visor, pClip);
    default:
      return ProyectaPrisma(comp, pos, uAngulo, visor, pClip);
  }
}

int32_t GEVolumen::ProyectaCilindro(GEComparable& comp, const TVector3& pos, const TRegistroVisor& visor,
                                    const TRectVista* pClip) const {
  const GECamara& cam = *visor.pCamara;
  const TPunto2F s = cam.MundoAPantalla(pos);
  const float izq = s.x - m_fRadio, der = s.x + m_fRadio;
  // Screen y grows downwards, so m5 and m8 have to be negative for the top to come out above: with
  // -0.5 and -0.8, radius 10, height 20 and centre 100, the span is 79 to 105.
  const float arriba = s.y + m_fRadio * cam.m5 + cam.m8 * m_fAltura, abajo = s.y - m_fRadio * cam.m5;
  const TRectVista r = RectDe(izq, arriba, der, abajo);
  if (r.w == 0) return 1;
  if (pClip && !RectsSolapan(r, *pClip)) return 1;
  comp.m_aAristas.reset();  // a former prism's edges; the silhouette's storage is reused
  comp.m_nVertices = 0;
  comp.m_vPos = ASuelo(pos, cam);
  comp.m_fRadio = m_fRadio;
  comp.m_Plano[0] = comp.m_Plano[1] = 0;
  comp.m_Plano[2] = 1;
  // Here the top is an absolute height: a base at 5 and a height of 20 give d = -25.
  comp.m_Plano[3] = -(pos.z + m_fAltura);
  comp.m_uFlags = TIPO_CILINDRO | (m_uFlags & (PRIORIDAD_DELANTE | PRIORIDAD_DETRAS));
  comp.m_Rect = r;
  if (comp.m_Contorno.SetNumPuntos(4) == 0) {
    comp.m_Contorno.SetPunto(0, izq, arriba);
    comp.m_Contorno.SetPunto(1, izq, abajo);
    comp.m_Contorno.SetPunto(2, der, abajo);
    comp.m_Contorno.SetPunto(3, der, arriba);
    comp.m_Contorno.CalculaAristas();
  }
  return 0;
}

int32_t GEVolumen::ProyectaPrisma(GEComparable& comp, const TVector3& pos, uint32_t uAngulo,
                                  const TRegistroVisor& visor, const TRectVista* pClip) const {
  const float a = m_afPlano[0], b = m_afPlano[1], c = m_afPlano[2], d = m_afPlano[3];
  if (d > 0.0001f) return 1;  // the top lies below the base
  const uint32_t n = std::min(m_uNumPuntos, MAX_VERTICES);
  const bool inclinado = (m_uFlags & FLAG_INCLINADO) != 0;
  const GECamara& cam = *visor.pCamara;
  const Giro g = DeAnguloVolumen(uAngulo);
  TPunto2F base[MAX_VERTICES];
  float techoY[MAX_VERTICES], alturas[MAX_VERTICES];
  uint32_t iIzq = 0, iDer = 0;
  float minArriba = std::numeric_limits<float>::infinity(), maxAbajo = -std::numeric_limits<float>::infinity();
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 v = m_pPuntos[i];
    const TVector3 w{pos.x + g.c * v.x - g.s * v.y, pos.y + g.s * v.x + g.c * v.y, pos.z};
    base[i] = cam.MundoAPantalla(w);
    // Height above the base, solved from the plane with the unturned vertex because the plane is
    // in the volume's own frame: a = 0.5, b = 0, c = 1, d = -10 at x = 4 gives 8.
    alturas[i] = inclinado ? -(d + b * v.y + a * v.x) / c : -d;
    techoY[i] = base[i].y + alturas[i] * cam.m8;
    if (base[i].x < base[iIzq].x) iIzq = i;
    if (base[i].x > base[iDer].x) iDer = i;
    minArriba = std::min(minArriba, techoY[i]);
    maxAbajo = std::max(maxAbajo, base[i].y);
  }
  if (n == 0) return 1;
  const TRectVista r = RectDe(base[iIzq].x, minArriba, base[iDer].x, maxAbajo);
  if (r.w == 0) return 1;
  if (pClip && !RectsSolapan(r, *pClip)) return 1;

  // Edge storage is reused while the vertex count stays the same.
  if (comp.GetTipo() != TIPO_PRISMA || comp.m_nVertices != n || !comp.m_aAristas) {
    comp.Libera();
    comp.m_aAristas.reset(new (std::nothrow) TLineaArista[n]());
    if (!comp.m_aAristas) return 1;
    comp.m_nVertices = n;
  }
  const TVector3 p = ASuelo(pos, cam);
  const Giro dg = DeAnguloVolumen(uAngulo - visor.uRotacion);
  comp.m_vPos = p;
  if (inclinado) {
    const float a2 = dg.c * a - dg.s * b, b2 = dg.c * b + dg.s * a;
    comp.m_Plano[0] = a2, comp.m_Plano[1] = b2, comp.m_Plano[2] = c;
    // Shifts the turned plane to pass through the top above the volume's origin: slope 0.5 along
    // x, c = 1, d = -10 and position (100, 0, 5) give -65, which is zero at height 15.
    comp.m_Plano[3] = -((p.z - d / c) * c + p.y * b2 + p.x * a2);
  } else {
    comp.m_Plano[0] = comp.m_Plano[1] = 0, comp.m_Plano[2] = 1, comp.m_Plano[3] = d - p.z;
  }
  comp.m_uFlags = TIPO_PRISMA;
  NormalizaPlano(comp.m_Plano, comp.m_uFlags);
  comp.m_Rect = r;

  // Silhouette: the base from the leftmost to the rightmost vertex, then the top back round.
  if (comp.m_Contorno.SetNumPuntos(n + 2) == 0) {
    // The leftmost and rightmost vertices appear in both passes, hence n + 2 points: with four
    // vertices, left 0 and right 2, the base gives 0, 1, 2 and the top 2, 3, 0. Rising indices
    // must follow the near side from left to right.
    uint32_t k = 0;
    for (uint32_t i = iIzq;; i = (i + 1) % n) {
      comp.m_Contorno.SetPunto(k++, base[i].x, base[i].y);
      if (i == iDer) break;
    }
    for (uint32_t i = iDer, paso = 0;; i = (i + 1) % n, ++paso) {
      comp.m_Contorno.SetPunto(k++, base[i].x, techoY[i]);
      // The step test lets the walk leave its start when the leftmost and rightmost vertex are the
      // same one.
      if (paso > 0 && i == iIzq) break;
    }
    comp.m_Contorno.CalculaAristas();
  }

  TVector2 suelo[MAX_VERTICES];
  uint32_t gIzq = 0, gDer = 0;
  float techo = -100000.0f;
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 v = m_pPuntos[i];
    suelo[i] = {p.x + dg.c * v.x - dg.s * v.y, p.y + dg.s * v.x + dg.c * v.y};
    if (suelo[i].x < suelo[gIzq].x) gIzq = i;
    if (suelo[i].x > suelo[gDer].x) gDer = i;
    techo = std::max(techo, alturas[i]);
  }
  for (uint32_t j = 0; j < n; ++j) {
    const TVector2 u = suelo[j], v = suelo[(j + 1) % n];
    TLineaArista& e = comp.m_aAristas[j];
    // The line is zero along the edge and its sign tells the side: from (0, 0) to (10, 0), the
    // point (5, 3) gives -30 and (5, -3) gives 30.
    e.A = v.y - u.y;
    e.B = u.x - v.x;
    e.C = -(e.A * u.x + e.B * u.y);
  }
  comp.m_vIzquierdo = suelo[gIzq];
  comp.m_vDerecho = suelo[gDer];
  // Set only for a sloped top, as its highest vertex; a flat top is read from the plane.
  comp.m_fTecho = inclinado ? p.z + techo : 0;
  return 0;
}

void GEComparable::Libera() {
  m_aAristas.reset();
  m_nVertices = 0;
  m_Contorno.Libera();
  m_uFlags = 0;
}

int32_t GEComparable::PuntoDetras(const TVector3& q) const {
  if (GetTipo() == GEVolumen::TIPO_NINGUNO) return 0;
  // With a flat top at 15 and the base at 5, z = 20 gives -1, z = 3 gives 1 and z = 10 gives 0;
  // points exactly on either level also give 0. The prism's or cylinder's outline is not tested.
  if (EsInclinado() ? ValorPlano(q.x, q.y, q.z) > 0 : q.z > -m_Plano[3]) return -1;
  if (q.z < m_vPos.z) return 1;
  return 0;
}
