// The 3D model visual: the image cache per view, rendering the tree of visuals into the shared
// model buffer, the rectangles and the drawing of the cached image.
#include "EngineGrafico/VisualModelo3D.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/CacheImagenes3D.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/GeometriaFondo.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Modelo3D.h"
#include "EngineGrafico/ServiciosEscena.h"
#include "EngineGrafico/VisualModelo3D_local.h"
#include "EngineGrafico/VisualSilueta.h"

// Named, not file-local: the drawing's member struct (of a class with external linkage) holds one.
namespace visual_modelo3d {
// The work data every model visual renders through, kept while one is set up.
struct TRanura {
  // PosaYProyecta fills a slot and Rasteriza reads it back in the same rendering; the next
  // rendering overwrites it.
  GEDatosRenderModelo datos;
  GEProyeccionModelo3D proy, sombra;
  // Whether the object and the shadow were projected successfully; Rasteriza skips the part whose
  // flag is false.
  bool bObjeto = false, bSombra = false;
  const GEVisualModelo3D* pVisual = nullptr;
};
// One slot per visual of the largest allowed tree, and a single buffer into which the whole tree
// is rasterized, so only one tree can be rendered at a time.
struct TTrabajo {
  TRanura aRanuras[GEVisualModelo3D::MAX_ARBOL];
  GEBufferModelo3D buffer;
};
}  // namespace visual_modelo3d

namespace {

using visual_modelo3d::TRanura;
using visual_modelo3d::TTrabajo;

constexpr int32_t kMaxNivel = 8;
// Allocated by the first Renderiza and freed when the last set-up visual is released.
std::unique_ptr<TTrabajo> s_pTrabajo;
uint32_t s_uInicializados = 0;

// Saturates instead of wrapping, so an extreme position or size stays at the end of the 32-bit
// range.
int32_t Entero(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The depth of a world point as the 3D pass takes it.
float ProfundidadCamara(const GECamara& c, const TVector3& p) { return -c.m3 * p.x - c.m4 * p.y + c.m5 * p.z + c.tz; }

}  // namespace

// One rendering of a tree: the view, the level's factor, the snapped position and the bounds.
struct GEVisualModelo3D::TDibujo {
  const TRegistroVisor& visor;
  TTrabajo& trabajo;
  // Scene scale divided by 2^level: scale 1 at level 2 renders at 0.25.
  float k;
  // The root's screen position snapped to the level's grid; children are placed relative to it
  // too.
  float px, py;
  TLimitesModelo limites;
  bool bVolumen = false;  // the root's bounding volume was computed for this drawing
  TVolumenProyectado volumen;
  TCamaraGeometria camRaiz;
};

// What a view keeps between draws when the per-view cache is on: a capture of the place where the
// image was last drawn and the viewer origin it belongs to.
struct GEVisualModelo3D::TGuardado {
  GEBitmap bitmap;
  bool bOrigen = false;
  float ox = 0, oy = 0;
  TRect lugar{0, 0, 0, 0};
};

uint32_t GEVisualModelo3D::GetNumInicializados() { return s_uInicializados; }

GEVisualModelo3D::GEVisualModelo3D() = default;

GEVisualModelo3D::~GEVisualModelo3D() { GEVisualModelo3D::Libera(); }

// Any earlier set-up is released first, so tree links, effect and captures start afresh.
// m_bContado ensures that a visual counts once in the total that keeps the shared work data alive.
int32_t GEVisualModelo3D::Init() {
  Libera();
  if (GEVisual::Init() != 0) return 1;
  // The elements come from the cache, so the pointers are cleared before the cache is emptied or
  // destroyed.
  for (GEImagenCache3D*& e : m_apElementos) e = nullptr;
  const bool mismoCache = m_iModoEfecto == EFECTO_NINGUNO && m_aParametrosCache[0] == MAXIMO_DEFECTO &&
                          m_aParametrosCache[1] == 0;
  if (m_pCache) {
    m_pCache->Libera();
    if (!mismoCache) m_pCache.reset();
  }
  m_iModoEfecto = EFECTO_NINGUNO;
  m_aParametrosCache[0] = MAXIMO_DEFECTO, m_aParametrosCache[1] = 0;
  m_uNumHijos = 0;
  for (GEVisualModelo3D*& h : m_apHijos) h = nullptr;
  m_iTamArbol = 1;
  m_pPadre = nullptr;
  m_pReproductor = nullptr;
  m_pControlador = nullptr;
  m_pGuardados.reset();
  m_iResaltado = 0;
  m_bMotionBlur = false;
  if (!m_bContado) {
    m_bContado = true;
    ++s_uInicializados;
  }
  m_iTipo = TIPO;
  return 0;
}

void GEVisualModelo3D::Libera() {
  if (!EstaInicializado()) return;
  m_uNumHijos = 0;
  m_pPadre = nullptr;
  for (GEImagenCache3D*& e : m_apElementos) e = nullptr;
  if (m_pCache) m_pCache->Libera();
  m_pCache.reset();
  m_pGuardados.reset();
  m_uFlags &= ~FLAG_INICIALIZADO;
  if (m_bContado) {
    m_bContado = false;
    // The last visual to go takes the shared work data with it; a later rendering allocates it
    // again.
    if (--s_uInicializados == 0) s_pTrabajo.reset();
  }
}

// ---- tree ----

void GEVisualModelo3D::AjustaArbol(int32_t iDelta) {
  // Each visual stores the size of its own subtree, so a change below must be added to every
  // ancestor; the root's value is the size of the whole tree.
  for (GEVisualModelo3D* p = this; p; p = p->m_pPadre) p->m_iTamArbol += iDelta;
}

bool GEVisualModelo3D::AnadeHijo(GEVisualModelo3D* pHijo) {
  // A visual that already has a parent is refused, so it can appear in only one child list.
  if (!EstaInicializado() || !pHijo || m_uNumHijos >= MAX_ARBOL || pHijo->m_pPadre) return false;
  const GEVisualModelo3D* raiz = this;
  for (const GEVisualModelo3D* p = this; p; p = p->m_pPadre) {
    if (p == pHijo) return false;  // a cycle
    raiz = p;
  }
  // Every visual of a tree takes one of the eight shared work slots.
  if (uint32_t(raiz->m_iTamArbol) + uint32_t(pHijo->m_iTamArbol) > MAX_ARBOL) return false;
  pHijo->m_pPadre = this;
  m_apHijos[m_uNumHijos++] = pHijo;
  AjustaArbol(pHijo->m_iTamArbol);
  return true;
}

bool GEVisualModelo3D::QuitaHijo(GEVisualModelo3D* pHijo) {
  for (uint32_t i = 0; i < m_uNumHijos; ++i) {
    if (m_apHijos[i] != pHijo) continue;
    // The last child fills the gap, which keeps the list dense but changes the order in which
    // children are walked.
    m_apHijos[i] = m_apHijos[--m_uNumHijos];
    m_apHijos[m_uNumHijos] = nullptr;
    pHijo->m_pPadre = nullptr;
    AjustaArbol(-pHijo->m_iTamArbol);
    return true;
  }
  return false;
}

// ---- effects and the cache ----

bool GEVisualModelo3D::CambiaEfecto(int32_t iModo, int32_t a, int32_t b) {
  if (!EstaInicializado()) return false;
  // Images made under the old effect are dropped in any case; the cache object itself survives
  // only if the mode and both parameters are unchanged. Otherwise it is destroyed, and
  // PreparaDibujo calls GECacheImagenes3D::Crea before it looks for an image again.
  for (GEImagenCache3D*& e : m_apElementos) e = nullptr;
  if (m_pCache) {
    m_pCache->Libera();
    if (iModo != m_iModoEfecto || a != m_aParametrosCache[0] || b != m_aParametrosCache[1]) m_pCache.reset();
  }
  m_iModoEfecto = iModo;
  m_aParametrosCache[0] = a, m_aParametrosCache[1] = b;
  return true;
}

// Goes back to the same mode and parameters that Init sets.
bool GEVisualModelo3D::QuitaEfecto() { return CambiaEfecto(EFECTO_NINGUNO, MAXIMO_DEFECTO, 0); }
bool GEVisualModelo3D::PonEfecto(uint32_t a, uint32_t b) { return CambiaEfecto(EFECTO_PRIMERO, int32_t(a), int32_t(b)); }
bool GEVisualModelo3D::PonEfectoAlterno(uint32_t a, uint32_t b) {
  return CambiaEfecto(EFECTO_ALTERNO, int32_t(a), int32_t(b));
}

void GEVisualModelo3D::CreaCacheVistas() {
  // If the allocation fails the pointer stays null and DibujaImagen draws without captures.
  if (EstaInicializado() && !m_pGuardados) m_pGuardados.reset(new (std::nothrow) TGuardado[NUM_VISTAS]);
}

void GEVisualModelo3D::LiberaCacheVistas() { m_pGuardados.reset(); }

// Gives up the view's share of an image; the last user frees the picture. An element whose key is
// no longer valid is left alone, without touching its count. The index is not checked here, so
// callers must pass a valid view.
void GEVisualModelo3D::SueltaElemento(int32_t v) {
  GEImagenCache3D* e = m_apElementos[v];
  m_apElementos[v] = nullptr;
  if (e && e->ClaveValida() && --e->m_iUsos <= 0) e->LiberaImagen();
}

const GEGraficoCache* GEVisualModelo3D::GetImagen(int32_t v) const {
  if (v < 0 || v >= NUM_VISTAS || !m_apElementos[v] || !m_apElementos[v]->m_Imagen.TieneDatos()) return nullptr;
  return &m_apElementos[v]->m_Imagen;
}

// ---- per view ----

bool GEVisualModelo3D::Prepara(int32_t v, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
                               const TRegistroEscala& escala) {
  if (!EstaInicializado() || v < 0 || v >= NUM_VISTAS) return false;
  m_fEscala = escala.fEscala;
  m_fInvEscala = escala.fInversa;
  m_vPos = vPos;
  m_iAngulo = int32_t(uAngulo);
  // With the scale's flag set, the view lets go of its image, so the next PreparaDibujo has to ask
  // the cache again; until then GetRect answers false.
  if (escala.bFlag) SueltaElemento(v);
  if (m_pContornoOculto) m_pContornoOculto->Prepara(v, visor, vPos, uAngulo, escala);
  return true;
}

// Stored numbers are not enough: the element must still hold a valid key, otherwise the rectangle
// belongs to an image the view no longer has.
bool GEVisualModelo3D::GetRect(TRectVista& rect, int32_t v) const {
  if (v < 0 || v >= NUM_VISTAS || !m_apElementos[v] || !m_apElementos[v]->ClaveValida() || m_aRectVista[v].w <= 0)
    return false;
  rect = m_aRectVista[v];
  return true;
}

bool GEVisualModelo3D::GetRectEscalado(TRectVista& rect, int32_t v) const {
  if (v < 0 || v >= NUM_VISTAS || !m_apElementos[v] || !m_apElementos[v]->ClaveValida() || m_aRectEscalado[v].w <= 0)
    return false;
  rect = m_aRectEscalado[v];
  return true;
}

// An image of level t has each pixel standing for 2^t, so hot spot and size are multiplied back.
// With px = 200, scale 2, inverse 0.5, t = 1, hot spot 20 and width 50, the scaled rectangle
// starts at 400 - 40 = 360 with width 100, and the view's at 200 - 10 * 2 = 180 with width 50. The
// view's element must not be null.
void GEVisualModelo3D::CalculaRects(int32_t v, float px, float py, int32_t t) {
  const GEGraficoCache& g = m_apElementos[v]->m_Imagen;
  if (!g.TieneDatos()) {
    m_aRectVista[v].w = m_aRectEscalado[v].w = 0;
    return;
  }
  const int64_t f = int64_t(1) << t, hx = g.m_iHotX, hy = g.m_iHotY, w = g.m_uAncho, h = g.m_uAlto;
  const float s = m_fEscala, is = m_fInvEscala;
  m_aRectEscalado[v] = TRectVista{Entero(det::to_int32(px * s) - hx * f), Entero(det::to_int32(py * s) - hy * f),
                                  Entero(w * f), Entero(h * f)};
  m_aRectVista[v] = TRectVista{Entero(int64_t(px) - det::to_int32(float(hx) * is) * f),
                               Entero(int64_t(py) - det::to_int32(float(hy) * is) * f),
                               Entero(det::to_int32(float(w) * is) * f), Entero(det::to_int32(float(h) * is) * f)};
}

bool GEVisualModelo3D::PreparaDibujo(GEContextoGrafico* pContexto, int32_t v, const TRegistroVisor& visor,
                                     const TParametrosVista& vista, int32_t iDetalle, bool bOtroEscenario) {
  // Only the root of a tree prepares an image; children are rendered into it.
  if (!EstaInicializado() || m_pPadre || !m_pReproductor || v < 0 || v >= NUM_VISTAS || !visor.pCamara) return false;
  GEEstadoModelo3D& e = m_pReproductor->GetEstado();
  if (e.m_iObjeto == -1 && e.m_iObjetoSombra == -1) {
    m_aRectVista[v].w = m_aRectEscalado[v].w = 0;
    return false;
  }
  const TPunto2F pantalla = visor.pCamara->MundoAPantalla(m_vPos);
  const float profundidad = ProfundidadCamara(*visor.pCamara, m_vPos);
  GECacheImagenes3D::Crea(*this);
  if (!m_apElementos[v] && m_pCache) {
    TPeticionImagen3D p;
    // The perspective flag is the one flag of the visual that changes its picture.
    p.bFlagVisual = m_bFlag2 != 0;
    p.iAngulo = m_iAngulo;
    p.aAngulosVista[0] = int32_t(visor.uRotacion), p.aAngulosVista[1] = int32_t(visor.uInclinacion);
    p.pEstado = &e;
    p.pReproductor = m_pReproductor;
    p.pControlador = m_pControlador;
    // Only the remainder left by SueloPixel enters the request, not the whole position, so the
    // same pose at another whole-pixel place makes the same request.
    p.aFraccion[0] = pantalla.x - float(SueloPixel(pantalla.x));
    p.aFraccion[1] = pantalla.y - float(SueloPixel(pantalla.y));
    p.aFraccion[2] = profundidad - float(SueloPixel(profundidad));
    p.iNivel = iDetalle;
    p.bOtroEscenario = bOtroEscenario;
    m_apElementos[v] = m_pCache->Busca(p);
  }
  GEImagenCache3D* el = m_apElementos[v];
  // With no element the rectangles are emptied, which stops Dibuja, yet the answer is true, unlike
  // a rendering that fails.
  if (!el) {
    m_aRectVista[v].w = m_aRectEscalado[v].w = 0;
    return true;
  }
  if (el->m_iNivel != iDetalle) el->SetNivel(iDetalle);
  const int32_t t = std::clamp(el->m_iNivel, 0, kMaxNivel);
  m_aNivelVista[v] = t;
  // Clears the low t bits so the position falls on the level's grid: at t = 2, 203 becomes 200 and
  // -5 becomes -8, always downwards.
  const int32_t mascara = ~((1 << t) - 1);
  const float px = float(SueloPixel(pantalla.x) & mascara), py = float(SueloPixel(pantalla.y) & mascara);
  // A ready image is reused as it is; rendering happens only for an element not yet filled.
  if (!el->m_bListo)
    Renderiza(*el, visor, pantalla, px, py, t, el->UsaControlador() ? m_pControlador : nullptr);
  if (el->m_bListo) CalculaRects(v, px, py, t);
  else m_aRectVista[v].w = m_aRectEscalado[v].w = 0;
  // Outlines are built from the finished image, so they must follow the rendering; the hidden
  // outline also needs its contour before its own PreparaDibujo.
  if (m_pSilueta && el->m_bListo) m_pSilueta->ConstruyeContorno(v, &el->m_Imagen, true, m_pSilueta->m_bNivelCompleto);
  if (m_pContornoOculto && el->m_bListo) {
    m_pContornoOculto->ConstruyeContorno(v, &el->m_Imagen, true, false);
    m_pContornoOculto->PreparaDibujo(pContexto, v, visor, vista, iDetalle, bOtroEscenario);
  }
  return el->m_bListo;
}

void GEVisualModelo3D::SetContornoOculto(bool bActivo, uint8_t r, uint8_t g, uint8_t b) {
  if (!bActivo) {
    m_pContornoOculto.reset();
    return;
  }
  // Created on the first activation; later calls only change the colour. If its Init fails the
  // visual stays without an outline.
  if (!m_pContornoOculto) {
    auto c = std::make_unique<GEVisualSilueta>();
    if (c->Init(GEVisualSilueta::BANDA_UNIFORME) != 0) return;
    c->m_iNivelAtenuacion = 31;  // the colour itself
    c->m_bSoloOculta = true;
    m_pContornoOculto = std::move(c);
  }
  m_pContornoOculto->SetColor(r, g, b);
}

// ---- rendering ----

void GEVisualModelo3D::PosaYProyecta(TDibujo& d, uint32_t& slot, GEControladorHuesos* pControlador) {
  // First walk of the tree, parents before children, each visual taking the next slot. It poses
  // and projects every model and gathers the bounds; nothing is rasterized yet.
  if (slot >= MAX_ARBOL) return;
  TRanura& r = d.trabajo.aRanuras[slot];
  r.bObjeto = r.bSombra = false;
  r.pVisual = this;
  GEModelo3D* m = m_pReproductor ? m_pReproductor->GetModelo() : nullptr;
  if (m) {
    GEEstadoModelo3D& e = m_pReproductor->GetEstado();
    const float escala = e.m_fEscala;
    // The state's scale is changed only for this pose and put back below; leaving in between would
    // make the factor pile up with each rendering.
    e.m_fEscala *= d.k;
    const TPunto2F s = d.visor.pCamara->MundoAPantalla(m_vPos);
    GECamara camara;
    // The view is turned by the model's own angle, and the translation is its distance from the
    // snapped root position in image pixels: 203.5 against 200 at k = 0.5 gives 1.75.
    camara.Init(d.visor.uRotacion - uint32_t(m_iAngulo), d.visor.uInclinacion,
                TVector3{(s.x - d.px) * d.k, (s.y - d.py) * d.k, 0});
    const TCamaraGeometria cam = CamaraGeometria(camara);
    if (slot == 0) d.camRaiz = cam;
    if (m->TransformaMallas(&e, r.datos, pControlador, e.m_iObjeto) == 0) {
      if (GEModelo3D::Ajustes().bTrazaEsqueleto) TrazaEsqueleto(*m, r.datos, m_vPos, uint32_t(m_iAngulo), d.k);
      // Renderiza and Dibuja both stop while this byte is set, so a successful pose clears it.
      m_bFlag1 = 0;
      TVector3 ojo{0, 0, 0};
      // The first words of the entity's data hold the bits of the eye vector's floats; memcpy
      // takes them over without converting the numbers.
      std::memcpy(&ojo, m_auDatosEntidad, sizeof ojo);
      if (e.m_iObjeto != -1)
        r.bObjeto = m->Proyecta(&e, r.datos, r.proy, e.m_iObjeto, cam, 0, false, &ojo, m_bFlag2 != 0, &m_vPosOjo) == 0;
      if (e.m_iObjetoSombra != -1)
        r.bSombra = m->Proyecta(&e, r.datos, r.sombra, e.m_iObjetoSombra, cam, uint32_t(m_iAngulo), true, nullptr, false,
                                nullptr) == 0;
    }
    e.m_fEscala = escala;
    TLimitesModelo propios;
    if (r.bObjeto) propios.Une(r.proy);
    if (r.bSombra) propios.Une(r.sombra);
    // The root sets the bounds, widened by its bounding volume if there is one; children only
    // extend them.
    if (slot == 0) {
      d.limites = propios;
      if (d.bVolumen) d.limites.Une(d.volumen.vMin, d.volumen.vMax);
    } else if (propios.bHay) {
      d.limites.Une(propios.vMin, propios.vMax);
    }
  }
  ++slot;
  for (uint32_t i = 0; i < m_uNumHijos; ++i) {
    GEVisualModelo3D* h = m_apHijos[i];
    // Hidden children take no slot, and their own children are skipped too; Rasteriza must skip
    // exactly the same ones.
    if (h->m_bOculto) continue;
    h->SetResaltado(m_iResaltado);
    // A child uses its own controller only if its parent was given one, so a null at the root
    // turns controllers off for the whole tree.
    h->PosaYProyecta(d, slot, pControlador ? h->m_pControlador : nullptr);
  }
}

// Second walk, in the same order as PosaYProyecta so that each visual finds its own slot. It is
// separate because depth is computed against the bounds of the whole tree, known only when the
// first walk has ended.
void GEVisualModelo3D::Rasteriza(TDibujo& d, uint32_t& slot, GEControladorHuesos* pControlador) {
  if (slot >= MAX_ARBOL) return;
  TRanura& r = d.trabajo.aRanuras[slot];
  GEModelo3D* m = m_pReproductor ? m_pReproductor->GetModelo() : nullptr;
  if (m && (r.bObjeto || r.bSombra)) {
    const GEEstadoModelo3D& e = m_pReproductor->GetEstado();
    if (r.bObjeto) m->CalculaProfundidad(d.limites.vMin, d.limites.vMax, &e, r.datos, r.proy, e.m_iObjeto);
    // An object index of -1 or a null shadow leaves out the part that was not projected.
    m->Rasteriza(uint32_t(m_iResaltado), &e, r.proy, r.bSombra ? &r.sombra : nullptr, d.trabajo.buffer,
                 r.bObjeto ? e.m_iObjeto : -1, r.bSombra ? e.m_iObjetoSombra : -1, pControlador);
  }
  ++slot;
  for (uint32_t i = 0; i < m_uNumHijos; ++i)
    if (!m_apHijos[i]->m_bOculto) m_apHijos[i]->Rasteriza(d, slot, pControlador ? m_apHijos[i]->m_pControlador : nullptr);
}

// Fills a cache element: optional bounding volume, pose and projection of the tree, buffer sized
// to the bounds, rasterization, then conversion to a run-length image. Every early return leaves
// the element not ready, so PreparaDibujo empties the rectangles and a later call tries again.
void GEVisualModelo3D::Renderiza(GEImagenCache3D& el, const TRegistroVisor& visor, const TPunto2F& pantalla, float px,
                                 float py, int32_t t, GEControladorHuesos* pControlador) {
  if (!s_pTrabajo) s_pTrabajo.reset(new (std::nothrow) TTrabajo);
  if (!s_pTrabajo) return;
  TDibujo d{visor, *s_pTrabajo, m_fEscala / float(1 << t), px, py, {}, false, {}, {}};
  const GEEstadoModelo3D& e = m_pReproductor->GetEstado();
  const TVector3 centro{pantalla.x, pantalla.y, ProfundidadCamara(*visor.pCamara, m_vPos)};
  if (e.m_bEsferaLimite || e.m_bCuadroLimite) {
    d.volumen = ProyectaVolumen(e, *visor.pCamara, centro, d.k, GEModelo3D::Ajustes().bColorPlano);
    if (!d.volumen.bVisible) return;  // a ground quad that faces away hides the model
    d.bVolumen = true;
  }
  uint32_t slot = 0;
  PosaYProyecta(d, slot, pControlador);
  if (m_bFlag1 || !d.limites.bHay) return;
  GEBufferModelo3D& b = d.trabajo.buffer;
  if (PreparaBufferModelo3D(d.limites.vMin.x, d.limites.vMin.y, d.limites.vMax.x, d.limites.vMax.y, b, true) != 0) return;
  // The slot count starts over so that the second walk reads what the first one wrote.
  slot = 0;
  Rasteriza(d, slot, pControlador);
  if (d.bVolumen) EscribeHuella(b, d.volumen, d.limites, d.camRaiz, GEModelo3D::Ajustes().bColorPlano);
  ++m_uNumRenderizados;
  const GEEstadoModelo3D& raiz = m_pReproductor->GetEstado();
  // The conversion level is lowered by t because the picture was rendered 2^t times smaller.
  b.ConvierteRLE(&el.m_Imagen, raiz.m_iNivelConversion - t);
  // An image that came out without data does not count as ready.
  el.m_bListo = el.m_Imagen.TieneDatos();
}

// ---- drawing ----

void GEVisualModelo3D::Dibuja(GEContextoGrafico* ctx, int32_t v, const TRegistroVisor& visor,
                              const TParametrosVista& vista, GEFuenteMascara* pMascara) {
  if (!ctx || !EstaInicializado() || m_pPadre || v < 0 || v >= NUM_VISTAS || m_aRectVista[v].w < 1 || m_bFlag1) return;
  if (!GetImagen(v)) return;
  DibujaImagen(ctx, v, vista, pMascara);
  // The hidden outline reads the masks over its own rectangle, a little wider than the image's.
  TRectVista r;
  if (!m_pContornoOculto || !pMascara || !pMascara->TieneMascaras() || !m_pContornoOculto->GetRectEscalado(r, v))
    return;
  // The cropped mask is made only for this drawing and has to be handed back to the mask that
  // created it.
  GEFuenteMascara* parte = pMascara->Recorta(r, 0);
  m_pContornoOculto->Dibuja(ctx, v, visor, vista, parte);
  pMascara->Destruye(parte);
}

void GEVisualModelo3D::DibujaImagen(GEContextoGrafico* ctx, int32_t v, const TParametrosVista& vista,
                                    GEFuenteMascara* pMascara) {
  const GEGraficoCache* g = GetImagen(v);
  const int32_t t = m_aNivelVista[v];
  const float f = float(1 << t), is = m_fInvEscala;
  const TRectVista& r = m_aRectVista[v];
  // Undoes CalculaRects with the same rounding, giving the anchor back exactly: hot spot 20 at
  // inverse 0.5 and t = 1 is 20, plus 180 makes 200. Viewer origin and zoom are applied
  // afterwards.
  const float x = (float(det::to_int32(float(g->m_iHotX) * is)) * f + float(r.x) - vista.x) * vista.zoom;
  const float y = (float(det::to_int32(float(g->m_iHotY) * is)) * f + float(r.y) - vista.y) * vista.zoom;
  const float escala = is * vista.zoom * f;
  if (!m_pGuardados) {
    ctx->DibujaGraficoF(x, y, escala, g, 0, nullptr, 1, 0, pMascara, 0);
    return;
  }
  TGuardado& s = m_pGuardados[v];
  // On the first draw, or when the viewer has moved, the capture no longer matches the screen: it
  // is dropped and only the new origin is noted. Capturing starts with the next draw at the same
  // origin.
  if (!s.bOrigen || s.ox != vista.x || s.oy != vista.y) {
    ctx->DibujaGraficoF(x, y, escala, g, 0, nullptr, 1, 0, pMascara, 0);
    s.bOrigen = true, s.ox = vista.x, s.oy = vista.y;
    s.bitmap.Libera();
    return;
  }
  // The capture was taken after the previous draw, so it shows the model as it was then; it is
  // laid down first and the new image goes over it.
  if (s.bitmap.m_uAncho != 0) ctx->DibujaGrafico(s.lugar.x, s.lugar.y, &s.bitmap, 0, nullptr, 4, 32, nullptr, 0);
  s.bitmap.Libera();
  ctx->DibujaGraficoF(x, y, escala, g, 0, nullptr, 1, 0, pMascara, 0);
  GEContextoGrafico::GetRectGrafico(x, y, escala, g, s.lugar);
  // Must come after the drawing, so that the capture contains the image just drawn; an empty
  // rectangle is not captured.
  if (s.lugar.ancho > 0 && s.lugar.alto > 0 && s.bitmap.Crea(uint32_t(s.lugar.ancho), uint32_t(s.lugar.alto), 16) == 0)
    ctx->CapturaRect(&s.bitmap, s.lugar);
}
