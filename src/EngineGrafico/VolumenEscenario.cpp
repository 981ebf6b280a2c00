/*
 * Keeps one heap-allocated comparable per camera view for a scenery volume, and draws the volume
 * as a wireframe. A comparable is made by projecting the volume from its position through a view's
 * camera, then stays in that view's slot until it is replaced or released. The slots own their
 * objects. The outline takes a comparable as an argument only to choose edge colours, so it can be
 * drawn without one.
 */
#include "EngineGrafico/VolumenEscenario.h"

#include <new>

#include "EngineGrafico/ContextoGrafico.h"

// Nulls the slots without deleting anything; LiberaComparables is the call that frees what they
// own.
void GEVolumenEscenario::LimpiaComparables() {
  for (GEComparable*& c : m_apComparables) c = nullptr;
}

void GEVolumenEscenario::LiberaComparables() {
  for (int v = 0; v < NUM_VISTAS; ++v) LiberaComparable(v);
}

void GEVolumenEscenario::LiberaComparable(int32_t v) {
  if (v < 0 || v >= NUM_VISTAS || !m_apComparables[v]) return;
  m_apComparables[v]->Libera();
  delete m_apComparables[v];
  m_apComparables[v] = nullptr;
}

int32_t GEVolumenEscenario::CreaComparable(const TRegistroVisor& visor, int32_t v) {
  if (v < 0 || v >= NUM_VISTAS) return 1;
  LiberaComparable(v);
  m_apComparables[v] = new (std::nothrow) GEComparable();
  if (!m_apComparables[v]) return 1;
  // The comparable stays in its slot whatever the projection returns, so AseguraComparable then
  // treats the view as filled.
  return m_Volumen.Proyecta(*m_apComparables[v], m_vPos, 0, visor, nullptr);
}

void GEVolumenEscenario::AseguraComparable(int32_t v, const TRegistroVisor& visor) {
  if (v >= 0 && v < NUM_VISTAS && !m_apComparables[v]) CreaComparable(visor, v);
}

void GEVolumenEscenario::DibujaContorno(GEContextoGrafico* ctx, const GEComparable* comp, const TRegistroVisor& visor,
                                        const TParametrosVista& vista) const {
  if (!ctx || !visor.pCamara) return;
  const GECamara& cam = *visor.pCamara;
  const float z = vista.zoom;
  // World point to view pixels: the view origin is subtracted before zooming. With zoom 2 and
  // origin x 100, screen x 110 lands at 20.
  auto pantalla = [&](const TVector3& p) {
    const TPunto2F s = cam.MundoAPantalla(p);
    return TPunto2F{z * (s.x - vista.x), z * (s.y - vista.y)};
  };
  const TPunto2F c = pantalla(m_vPos);
  const uint16_t gris = ctx->RGBToPixel(127, 127, 127);
  const uint16_t oscuro = uint16_t(gris & m_uColor), claro = uint16_t(ctx->RGBToPixel(255, 255, 255) & m_uColor);
  // Drop line from the base centre, as long as the projected height of m_vPos.z.
  ctx->LineaVertical(TruncaPixel(c.x), TruncaPixel(c.y), TruncaPixel(z * (-cam.m8 * m_vPos.z)), gris, 1);
  if (m_Volumen.GetTipo() == GEVolumen::TIPO_CILINDRO) {
    const float r = m_Volumen.m_fRadio;
    ctx->CilindroUnColor(TruncaPixel(c.x), TruncaPixel(c.y), TruncaPixel(z * r), TruncaPixel(-z * r * cam.m5),
                         TruncaPixel(-z * m_Volumen.m_fAltura * cam.m8), claro, 1);
    return;
  }
  const uint32_t n = m_Volumen.m_uNumPuntos;
  const float* pl = m_Volumen.m_afPlano;
  for (uint32_t j = 0; j < n; ++j) {
    const TVector2 a = m_Volumen.m_pPuntos[j], b = m_Volumen.m_pPuntos[(j + 1) % n];
    // Solves the plane equation for height above the base at a corner, so pl[2] must not be zero.
    // Plane (0, 0, 1, -50) gives m_vPos.z + 50.
    auto techo = [&](const TVector2& v) { return m_vPos.z - (pl[0] * v.x + pl[1] * v.y + pl[3]) / pl[2]; };
    const TPunto2F a0 = pantalla({m_vPos.x + a.x, m_vPos.y + a.y, m_vPos.z});
    const TPunto2F b0 = pantalla({m_vPos.x + b.x, m_vPos.y + b.y, m_vPos.z});
    const TPunto2F a1 = pantalla({m_vPos.x + a.x, m_vPos.y + a.y, techo(a)});
    const TPunto2F b1 = pantalla({m_vPos.x + b.x, m_vPos.y + b.y, techo(b)});
    // Without a comparable, or past its vertex count, the side takes the light colour.
    const bool detras = comp && comp->m_aAristas && j < comp->m_nVertices && comp->m_aAristas[j].B >= 0;
    const uint16_t color = detras ? oscuro : claro;
    ctx->Linea(TruncaPixel(a0.x), TruncaPixel(a0.y), TruncaPixel(b0.x), TruncaPixel(b0.y), color);
    ctx->Linea(TruncaPixel(a1.x), TruncaPixel(a1.y), TruncaPixel(b1.x), TruncaPixel(b1.y), color);
    ctx->Linea(TruncaPixel(a0.x), TruncaPixel(a0.y), TruncaPixel(a1.x), TruncaPixel(a1.y), color);
    ctx->Linea(TruncaPixel(b0.x), TruncaPixel(b0.y), TruncaPixel(b1.x), TruncaPixel(b1.y), color);
  }
}
