#include "EngineGrafico/ListaPoligonos3D.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/ServiciosDesarrollo.h"

TServiciosDesarrollo g_ServiciosDesarrollo;

namespace {

// The eye stands this far from the world origin, and the distance to it is the sort key.
constexpr float RADIO_OJO = 50000.0f;
constexpr int32_t MAX_PUNTOS_RELLENO = 32;

float Longitud(const TVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

int32_t TruncaPoligono(float v) { return det::to_int32(double(v)); }

}  // namespace

int32_t CListaPoligonos3D::Init(const GECamara* pCamara, const TParametrosVista* pTransformacion, uint32_t uRotacion,
                                uint32_t uInclinacion) {
  Libera();
  m_pCamara = pCamara;
  m_pTransformacion = pTransformacion;
  m_uRotacion = uRotacion, m_uInclinacion = uInclinacion;
  m_apItems.reset(new (std::nothrow) std::unique_ptr<TPoligono3D>[CRECIMIENTO]);
  if (!m_apItems) return 1;
  m_iCapacidad = CRECIMIENTO;
  m_bInicializada = 1;
  return 0;
}

void CListaPoligonos3D::Libera() {
  m_apItems.reset();
  m_iCapacidad = m_iNum = 0;
  m_bInicializada = 0;
}

TPoligono3D* CListaPoligonos3D::Anade() {
  if (!m_bInicializada) return nullptr;
  // The array grows while one slot is still free: with 5000 slots, adding the 5000th item (m_iNum
  // 4999) makes it 10000. Only the owning pointers move, so item addresses handed out earlier stay
  // valid until Libera.
  if (m_iNum + 1 >= m_iCapacidad) {  // full: 5000 more slots, the items kept
    if (m_iCapacidad > INT32_MAX - CRECIMIENTO) return nullptr;
    std::unique_ptr<std::unique_ptr<TPoligono3D>[]> mas(new (std::nothrow) std::unique_ptr<TPoligono3D>[size_t(m_iCapacidad) + CRECIMIENTO]);
    if (!mas) return nullptr;
    for (int32_t i = 0; i < m_iNum; ++i) mas[i] = std::move(m_apItems[i]);
    m_apItems = std::move(mas);
    m_iCapacidad += CRECIMIENTO;
  }
  auto p = std::unique_ptr<TPoligono3D>(new (std::nothrow) TPoligono3D());
  if (!p) return nullptr;
  m_apItems[m_iNum] = std::move(p);
  return m_apItems[m_iNum++].get();
}

TPoligono3D* CListaPoligonos3D::AnadePoligono(int32_t iModo, bool bCaraOculta, int32_t n, uint32_t uColorRelleno,
                                              uint32_t uColorBorde, bool bSombreado) {
  if (n < 0) return nullptr;
  // Allocated before the item, so a failure here leaves no half-made entry in the list.
  std::unique_ptr<TVector3[]> v(new (std::nothrow) TVector3[size_t(std::max(n, 1))]());
  if (!v) return nullptr;
  TPoligono3D* p = Anade();
  if (!p) return nullptr;
  p->pVertices = std::move(v);
  p->nVertices = n;
  p->uColorRelleno = uColorRelleno, p->uColorBorde = uColorBorde;
  p->bSombreado = bSombreado ? 1 : 0;
  p->iModo = iModo;
  p->bCaraOculta = bCaraOculta ? 1 : 0;
  return p;
}

// Leaving nVertices at 0 is what makes Dibuja treat the item as an entity.
TPoligono3D* CListaPoligonos3D::AnadeObjeto(GEEntidadVisual* pEntidad) {
  TPoligono3D* p = Anade();
  if (p) p->pEntidad = pEntidad;
  return p;
}

uint16_t CListaPoligonos3D::ColorSombreado(const TPoligono3D& p, const GEContextoGrafico& ctx) {
  const uint32_t c = p.uColorRelleno;
  int32_t x[3] = {int32_t((c >> 11) & 0x1F) * 8, int32_t((c >> 5) & 0x3F) * 4, int32_t(c & 0x1F) * 8};
  if (p.bSombreado) {
    for (int32_t& X : x) {
      // A quarter lit by the facing, three quarters by the height.
      const int32_t luz = TruncaPoligono((p.fOrientacion + 1.0f) * float(X) / 4.0f * 0.5f);
      // For X = 248 the height part goes from 0 at z = -200 to its limit of 186 at z = 200; a
      // facing of 1 adds 62, which restores the full 248.
      const int32_t alto =
          std::clamp(TruncaPoligono((p.vCentro.z + 200.0f) * 0.75f * float(X) * 0.0025f), 0, TruncaPoligono(0.75f * float(X)));
      X = std::min(X, luz + alto);
    }
  }
  return ctx.RGBToPixel(uint32_t(x[0]), uint32_t(x[1]), uint32_t(x[2]));
}

void CListaPoligonos3D::Dibuja(GEContextoGrafico* ctx, void* pVisor, const TRectVista& rVisor,
                               const TRegistroVisor& info) {
  if (!ctx || !m_bInicializada || !m_pCamara || !m_pTransformacion) return;
  const double r = det::radians_from_angle(m_uRotacion - 0x40000000u), i = det::radians_from_angle(m_uInclinacion);
  m_vOjo = {RADIO_OJO * float(det::cos(r) * det::cos(i)), RADIO_OJO * float(det::sin(r) * det::cos(i)),
            RADIO_OJO * float(det::sin(i))};
  const TParametrosVista& t = *m_pTransformacion;
  for (int32_t k = 0; k < m_iNum; ++k) {
    TPoligono3D& p = *m_apItems[k];
    p.bVisible = 1;
    // Made on the first drawing and kept for later ones, while the points themselves are
    // recomputed each time. If the allocation fails, the polygon is still sorted but not drawn.
    if (p.nVertices > 0 && !p.pProyectados) p.pProyectados.reset(new (std::nothrow) TVector2[size_t(p.nVertices)]);
    TVector3 suma{0, 0, 0};
    for (int32_t j = 0; j < p.nVertices; ++j) {
      const TVector3& v = p.pVertices[j];
      if (p.pProyectados) {
        const TPunto2F s = m_pCamara->MundoAPantalla(v);
        p.pProyectados[j] = {(s.x - t.x) * t.zoom, (s.y - t.y) * t.zoom};
      }
      suma = {suma.x + v.x, suma.y + v.y, suma.z + v.z};
    }
    if (p.nVertices > 0) {
      const float n = float(p.nVertices);
      p.vCentro = {suma.x / n, suma.y / n, suma.z / n};
      p.fDistanciaOrigen = Longitud(p.vCentro);
    } else if (p.pEntidad) {
      const GEVolumen& vol = p.pEntidad->m_Volumen;
      p.vCentro = p.pEntidad->m_vPosVolumen;
      // The raised centre affects only the entity's place in the sort.
      if (vol.GetTipo() == GEVolumen::TIPO_CILINDRO) p.vCentro.z += vol.m_fAltura;
      else if (vol.GetTipo() == GEVolumen::TIPO_PRISMA) p.vCentro.z += 1.0f;
    }
    p.fDistancia = Longitud({p.vCentro.x - m_vOjo.x, p.vCentro.y - m_vOjo.y, p.vCentro.z - m_vOjo.z});
    if (p.nVertices > 2) {
      const TVector3 &a = p.pVertices[0], &b = p.pVertices[1], &c = p.pVertices[2];
      const TVector3 u{b.x - a.x, b.y - a.y, b.z - a.z}, w{c.x - b.x, c.y - b.y, c.z - b.z};
      TVector3 nrm{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
      const float l = Longitud(nrm);
      // Collinear points give a zero normal, which is left as it is and yields a facing of 0.
      if (l > 0.0f) nrm = {nrm.x / l, nrm.y / l, nrm.z / l};
      p.fOrientacion = (nrm.x + nrm.y + nrm.z) / std::sqrt(3.0f);
    }
  }
  // Farthest first: item i is swapped with every later item that lies farther.
  for (int32_t a = 0; a < m_iNum; ++a)
    for (int32_t b = a + 1; b < m_iNum; ++b)
      if (m_apItems[b]->fDistancia > m_apItems[a]->fDistancia) std::swap(m_apItems[a], m_apItems[b]);
  // The sort has exchanged the array's entries, so GetItem indices need not follow the order of
  // adding any more.
  for (int32_t k = 0; k < m_iNum; ++k) {
    TPoligono3D& p = *m_apItems[k];
    if (p.bCaraOculta && p.pProyectados && p.nVertices > 2) {
      const TVector2 *q = p.pProyectados.get();
      // Cross product of the first two screen edges: (0,0), (10,0), (10,10) gives 100 and is
      // hidden, while (0,0), (0,10), (10,10) gives -100 and stays. Values up to 0.1, nearly
      // edge-on, stay too.
      if ((q[2].y - q[1].y) * (q[1].x - q[0].x) - (q[1].y - q[0].y) * (q[2].x - q[1].x) > 0.1f) p.bVisible = 0;
    }
  }
  for (int32_t k = 0; k < m_iNum; ++k) {
    TPoligono3D& p = *m_apItems[k];
    if (!p.bVisible) continue;
    if (p.nVertices == 0) {
      if (p.pEntidad && g_ServiciosDesarrollo.fnDibujaEntidadEnVisor)
        g_ServiciosDesarrollo.fnDibujaEntidadEnVisor(pVisor, ctx, rVisor, info, p.pEntidad);
      continue;
    }
    if (!p.pProyectados) continue;
    // Polygons with more than 32 points, or fewer than 3, get only their edges.
    if (p.nVertices >= 3 && p.nVertices <= MAX_PUNTOS_RELLENO)
      ctx->PoligonoRelleno(uint32_t(p.nVertices), p.pProyectados.get(), ColorSombreado(p, *ctx), uint32_t(p.iModo));
    // The modulo closes the outline by joining the last vertex to the first.
    for (int32_t j = 0; p.bBorde && j < p.nVertices; ++j) {
      const TVector2 &a = p.pProyectados[j], &b = p.pProyectados[(j + 1) % p.nVertices];
      ctx->Linea(TruncaPoligono(a.x), TruncaPoligono(a.y), TruncaPoligono(b.x), TruncaPoligono(b.y), uint16_t(p.uColorBorde));
    }
  }
}
