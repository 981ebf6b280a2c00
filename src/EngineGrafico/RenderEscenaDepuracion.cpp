// The renderer's developer views: scenery volumes, the entities' depth order, the view's masks;
// and an entity's own marks.
#include <algorithm>
#include <cmath>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/ListaMascaras.h"
#include "EngineGrafico/MascaraGraficaDelta.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/RenderEscena_local.h"
#include "EngineGrafico/VolumenEscenario.h"

namespace {

int32_t Px(float v) { return TruncaPixel(v); }

}  // namespace

// Takes each volume's outline from the comparable stored for the current camera, or projects the
// volume afresh when no camera index is at hand, so it also works with no view shown.
void GERenderEscena::DibujaVolumenesEscenario(GEContextoGrafico* pContexto) {
  if (!pContexto || !m_pEscena) return;
  GEContextoGrafico sub;
  sub.InitSubContexto(*pContexto, TRect{0, 0, m_iAncho, m_iAlto});
  const TRegistroVisor visor = GetRegistroVisor();
  const TParametrosVista vista = GetParametrosVista();
  const int32_t c = m_pVistaCamara ? m_pEscena->GetIndiceCamara(m_pVistaCamara) : -1;
  // One scratch comparable serves every projected volume of the loop and is released once, after
  // it.
  GEComparable temporal;
  for (uint32_t k = 0; k < m_pEscena->m_uNumVolumenes; ++k) {
    GEVolumenEscenario& v = m_pEscena->m_aVolumenes[k];
    if (c >= 0) {
      // This must come before GetComparable, which reads the comparable of camera c; a null or
      // TIPO_NINGUNO result draws nothing.
      v.AseguraComparable(c, visor);
      const GEComparable* comp = v.GetComparable(c);
      if (comp && comp->GetTipo() != GEVolumen::TIPO_NINGUNO) v.DibujaContorno(&sub, comp, visor, vista);
    } else if (v.m_Volumen.Proyecta(temporal, v.m_vPos, 0, visor, nullptr) == 0) {
      v.DibujaContorno(&sub, &temporal, visor, vista);
    }
  }
  temporal.Libera();
}

void GERenderEscena::DibujaOrdenEntidades(GEContextoGrafico* pContexto) {
  if (!pContexto || !m_pEscena) return;
  GEContextoGrafico sub;
  sub.InitSubContexto(*pContexto, TRect{0, 0, m_iAncho, m_iAlto});
  const TRectVista rVisor = GetRectVisor();
  const TRegistroVisor visor = GetRegistroVisor();
  const TParametrosVista vista = GetParametrosVista();
  const uint16_t rojo = sub.RGBToPixel(255, 0, 0), verde = sub.RGBToPixel(0, 255, 0);
  Listas l;
  FundeListas(l);
  // Each list is sorted and numbered on its own, so the first creature and the first preferred
  // entity both show 0.
  for (CLista<GEEntidadVisual*>* lista : {l.pBichos, l.pPreferentes}) {
    TListaOrdenada orden = OrdenaLista(*lista, m_iVista, visor, &rVisor);
    int32_t n = 0;
    for (TNodoOrden* nodo = orden.pCabeza; nodo; nodo = nodo->pSiguiente, ++n) {
      GEEntidadVisual& e = *nodo->pEntidad;
      const TPunto2F p = MundoAVisor(e.m_vPosVolumen);
      e.DibujaVolumen(&sub, m_iVista, visor, vista);
      GEContextoGrafico::Printf(&sub, Px(p.x), Px(p.y) - 16, (e.m_uFlags & 8) ? verde : rojo, 0, "%d", n);
    }
  }
}

// Needs a camera view, since the mask groups belong to it. A group is filled and framed only when
// it overlaps the visible rectangle and its list can be set up.
void GERenderEscena::DibujaMascaras(GEContextoGrafico* pContexto) {
  if (!pContexto || !m_pEscena || !m_pVistaCamara) return;
  GEContextoGrafico sub;
  sub.InitSubContexto(*pContexto, TRect{0, 0, m_iAncho, m_iAlto});
  const TRectVista rVisor = GetRectVisor();
  const uint16_t blanco = sub.RGBToPixel(255, 255, 255);
  GEListaMascaras lista;
  for (uint32_t g = 0; g < m_pVistaCamara->GetNumGrupos(); ++g) {
    GEGrupoMascaras& grupo = *m_pVistaCamara->GetGrupo(g);
    const TRectVista& r = grupo.m_Rect;
    // The overlap test runs first, so the shared list is set up again only for groups that will be
    // drawn, sized to hold all their masks.
    if (!RectsSolapan(r, rVisor) || lista.Init(int32_t(grupo.GetNumMascaras())) != 0) continue;
    for (uint32_t k = 0; k < grupo.GetNumMascaras(); ++k) lista.Anade(grupo.GetMascara(k));
    lista.Prepara(r);
    // The group's rectangle is in camera-plane units: with r.x = 100, m_fOrigenX = 60 and zoom
    // 0.5, px is 20.
    const float px = (float(r.x) - m_fOrigenX) * m_fZoom, py = (float(r.y) - m_fOrigenY) * m_fZoom;
    sub.RellenaRectMascaraF(px, py, m_fZoom, TPunto{r.w, r.h}, blanco, &lista, 3);
    const int32_t x = SueloPixel(px), y = SueloPixel(py);
    // Rounding the far edge up and adding 1 makes the frame take in partly covered pixels: px =
    // 10.4, r.w = 21 and zoom 0.5 end at 20.9, so x = 10 and w = 21 - 10 + 1 = 12.
    const int32_t w = TechoPixel(px + m_fZoom * float(r.w)) - x + 1, h = TechoPixel(py + m_fZoom * float(r.h)) - y + 1;
    sub.Rectangulo(TRect{x, y, w, h}, blanco, 3);
  }
  lista.Libera();
}

void GEEntidadVisual::DibujaVolumen(GEContextoGrafico* ctx, int32_t v, const TRegistroVisor& visor,
                                    const TParametrosVista& vista) const {
  if (!ctx || !visor.pCamara) return;
  const GECamara& cam = *visor.pCamara;
  const float z = vista.zoom;
  auto pantalla = [&](const TVector3& p) {
    const TPunto2F s = cam.MundoAPantalla(p);
    return TPunto2F{(s.x - vista.x) * z, (s.y - vista.y) * z};
  };
  const uint16_t depuracion = uint16_t(m_iColorDepuracion);
  const TPunto2F p = pantalla(m_vPosVisual);
  // The cross marks the drawing position and the marks below start from the volume position, so a
  // gap between the two shows. Its arms scale with the zoom.
  ctx->Linea(Px(p.x - 5 * z), Px(p.y - 5 * z), Px(p.x + 5 * z), Px(p.y + 5 * z), depuracion);
  ctx->Linea(Px(p.x - 5 * z), Px(p.y + 5 * z), Px(p.x + 5 * z), Px(p.y - 5 * z), depuracion);
  const TPunto2F q = pantalla(m_vPosVolumen);
  const uint16_t gris = ctx->RGBToPixel(127, 127, 127), blanco = ctx->RGBToPixel(255, 255, 255);
  // Height enters a point's row as m8 * z, so this offset leads to the row the same x and y would
  // have at height 0.
  ctx->LineaVertical(Px(q.x), Px(q.y), Px(-cam.m8 * z * m_vPosVolumen.z), gris, 1);
  // The heading is taken relative to the view's rotation; the line is 20 camera units long, its
  // vertical part scaled by m5 for the camera's tilt.
  const double rumbo = det::radians_from_angle(visor.uRotacion - m_iAngulo);
  ctx->Linea(Px(q.x), Px(q.y), Px(q.x + float(det::cos(rumbo)) * 20 * z),
             Px(q.y - float(det::sin(rumbo)) * cam.m5 * 20 * z), blanco);
  uint16_t color = depuracion;
  if (m_iClase == 1) color = ctx->RGBToPixel(255, 0, 0);
  else if (m_iClase == 2) color = ctx->RGBToPixel(0, 255, 0);
  else if (m_iClase == 0 && m_bEfectoActivo) color = ctx->RGBToPixel(0, 0, 255);
  // ANDing with the 127 grey clears the top bit of each colour channel, giving a shade of about
  // half strength.
  const uint16_t tenue = uint16_t(color & gris), brillante = uint16_t(color & blanco);
  const GEVolumen& vol = m_Volumen;
  if (vol.GetTipo() == GEVolumen::TIPO_CILINDRO) {
    const float r = vol.m_fRadio;
    ctx->CilindroUnColor(Px(q.x), Px(q.y), Px(r * z), Px(-r * z * cam.m5), Px(-vol.m_fAltura * z * cam.m8), brillante, 1);
    return;
  }
  if (vol.GetTipo() != GEVolumen::TIPO_PRISMA || vol.m_uNumPuntos == 0) return;
  // Without a comparable for this view, every edge of the prism is drawn in the dim shade.
  const GEComparable* comp = v >= 0 && v < NUM_VISTAS ? m_apComparables[v] : nullptr;
  const double a = det::radians_from_angle(m_iAngulo);
  const float ca = float(det::cos(a)), sa = float(det::sin(a));
  const float* pl = vol.m_afPlano;
  // Base or top corner j on screen. The top height solves the plane equation at the unrotated
  // local point: plane (0, 0, 1, -40) gives 40. A zero third coefficient gives height 0, which
  // also avoids the division.
  auto vertice = [&](uint32_t j, bool techo) {
    const TVector2 l = vol.m_pPuntos[j];
    const float alto = pl[2] != 0.0f ? -(pl[0] * l.x + pl[1] * l.y + pl[3]) / pl[2] : 0.0f;
    return pantalla({m_vPosVolumen.x + ca * l.x - sa * l.y, m_vPosVolumen.y + sa * l.x + ca * l.y,
                     m_vPosVolumen.z + (techo ? alto : 0.0f)});
  };
  const uint32_t n = vol.m_uNumPuntos;
  for (uint32_t j = 0; j < n; ++j) {
    const uint32_t k = (j + 1) % n;
    // Edge j of the comparable is matched to side j of the prism; the count check keeps the index
    // inside the comparable's own edges.
    const bool delante = comp && comp->m_aAristas && j < comp->m_nVertices && comp->m_aAristas[j].B < 0;
    const uint16_t c = delante ? brillante : tenue;
    const TPunto2F a0 = vertice(j, false), b0 = vertice(k, false), a1 = vertice(j, true), b1 = vertice(k, true);
    ctx->Linea(Px(a0.x), Px(a0.y), Px(b0.x), Px(b0.y), c);
    ctx->Linea(Px(a1.x), Px(a1.y), Px(b1.x), Px(b1.y), c);
    // Neighbouring sides share an upright, so each is drawn twice and the side drawn later sets
    // its colour.
    ctx->Linea(Px(a0.x), Px(a0.y), Px(a1.x), Px(a1.y), c);
    ctx->Linea(Px(b0.x), Px(b0.y), Px(b1.x), Px(b1.y), c);
  }
}
