// The scene renderer: set-up, coordinates, the per-frame preparation and the 2D pass sequence.
#include "EngineGrafico/RenderEscena.h"

#include <algorithm>
#include <climits>
#include <new>
#include <string>

#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/Clima.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/FuenteBloques.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/RenderEscena_local.h"

namespace {

// Draw points this at the renderer before it dispatches and resets it to null afterwards, not to
// the earlier value. A Draw nested inside another would therefore leave the outer one without it.
// The pointer owns nothing.
GERenderEscena* g_pRenderEnDibujo = nullptr;

}  // namespace

namespace render_escena {

// Sections are found by the text of the name, so equal names share one section: the two "Fondo"
// steps, in PreparaDibujo and Draw2D, add to the same one. A new name is created under the root
// once and kept for later calls.
CSeccionPerfil* Seccion(const char* szNombre) {
  static CSeccionPerfil* raiz = nullptr;
  static std::vector<std::pair<std::string, CSeccionPerfil*>> secciones;
  // This test comes before the root is built, so a call made before the profiler starts caches
  // nothing and a later call can still create the sections.
  if (!g_Profiler.EstaInicializado()) return nullptr;
  if (!raiz) raiz = g_Profiler.NewRoot("Render Escena", false);
  for (auto& s : secciones)
    if (s.first == szNombre) return s.second;
  CSeccionPerfil* s = g_Profiler.NewSection(raiz, szNombre);
  secciones.emplace_back(szNombre, s);
  return s;
}

}  // namespace render_escena

using render_escena::PorEntidad;
using render_escena::Tramo;

GERenderEscena::GERenderEscena() = default;

// Libera returns at once without a scene and does not touch the two mask containers, so they are
// released here separately.
GERenderEscena::~GERenderEscena() {
  Libera();
  m_MascarasEntidad.Libera();
  m_aMascarasCandidatas.Libera();
}

GERenderEscena* GERenderEscena::GetRenderEnDibujo() { return g_pRenderEnDibujo; }
void GERenderEscena::SetRenderEnDibujo(GERenderEscena* pRender) { g_pRenderEnDibujo = pRender; }

// Can be called again, since Libera first drops what belonged to the previous scene. A null scene
// is accepted and leaves the renderer idle: PreparaDibujo and Draw return immediately. The result
// is 0 in every case.
int32_t GERenderEscena::Init(GEFondo3D* pEscena) {
  Libera();
  m_pEscena = pEscena;
  // This only records that cells can be used. The cache object itself is created later, in
  // SetVista.
  m_bUsaCache = pEscena && pEscena->m_pFuenteImagen && pEscena->m_pFuenteImagen->EstaInicializado();
  m_pVistaCamara = nullptr;
  m_pCamara3D = nullptr;
  SetCamara(0, 0x40000000u, {0, 0});
  m_fOrigenX = m_fOrigenY = 0;
  m_fZoom = m_fInvZoom = m_fEscala3D = m_fInvEscala3D = 1;
  m_iAncho = m_iAlto = 0;
  m_fAnchoCamara = m_fAltoCamara = 0;
  m_uFlags = FLAGS_INICIALES;
  m_MascarasEntidad.Init(CAPACIDAD_MASCARAS);
  m_aMascarasCandidatas.Init(CAPACIDAD_MASCARAS, CAPACIDAD_MASCARAS);
  // The weather objects are created only for flags already set at this point. The update and
  // drawing code tests both flag and pointer, so rain switched on later shows nothing until the
  // next Init.
  if (pEscena && pEscena->m_bLlueve) {
    m_pLluvia = std::make_unique<GELluvia>();
    m_pLluvia->Crea(pEscena->m_pClima, this, pEscena->m_iEscenario, DENSIDAD_CLIMA);
  }
  if (pEscena && pEscena->m_bNieva) {
    m_pNieve = std::make_unique<GENieve>();
    m_pNieve->Crea(pEscena->m_pClima, DENSIDAD_CLIMA);
  }
  return 0;
}

// The scene pointer marks whether there is anything to release, so a second call does nothing.
void GERenderEscena::Libera() {
  if (!m_pEscena) return;
  if (m_pCache) m_pCache->Libera();
  m_pCache.reset();
  m_Buffer3D.Libera();
  m_pEscena = nullptr;
  m_pLluvia.reset();
  m_pNieve.reset();
}

// Both view pointers are cleared here, so SetVista and SetVista3D must store theirs after calling
// this, not before.
void GERenderEscena::SetCamara(uint32_t uRotacion, uint32_t uInclinacion, const TVector2& vOffset) {
  m_iRotacion = uRotacion, m_iInclinacion = uInclinacion;
  m_fOffsetX = vOffset.x, m_fOffsetY = vOffset.y;
  m_Camara.InitXY(uRotacion, uInclinacion, vOffset);
  m_pVistaCamara = nullptr;
  m_pCamara3D = nullptr;
  // The 3D limit belongs to the camera: the next limit check computes it again.
  m_rLimite3D = {};
}

// A null view selects the default camera. The cell cache is created on the first call that finds
// it wanted and missing, and later view changes reuse it.
void GERenderEscena::SetVista(GEVistaFondo* pVista) {
  if (pVista) {
    if (m_pEscena) m_pEscena->PreparaVista(m_pEscena->GetIndiceCamara(pVista), true);
    SetCamara(pVista->m_uRotacion, pVista->m_uInclinacion, {pVista->m_fOffsetX, pVista->m_fOffsetY});
    m_pVistaCamara = pVista;
  } else {
    SetCamara(0, 0x40000000u, {0, 0});
  }
  if (m_bUsaCache && !m_pCache && m_pEscena) {
    // With nothrow, running out of memory gives null instead of an exception. That case and a
    // failed Init both switch the cache off, and DibujaFondo then draws the picture whole.
    m_pCache.reset(new (std::nothrow) GECacheFondo());
    if (!m_pCache || !m_pCache->Init(m_pEscena->m_pFuenteImagen, 1, 1, 1)) {
      m_pCache.reset();
      m_bUsaCache = false;
    }
  }
}

// Besides setting the camera, this discards the cell cache and stops its use. Going back through
// SetVista does not restore it, because m_bUsaCache is only turned on in Init.
void GERenderEscena::SetVista3D(GEVista3D* pVista) {
  if (pVista) {
    SetCamara(pVista->m_uRotacion, pVista->m_uInclinacion, {pVista->m_fOffsetX, pVista->m_fOffsetY});
    m_pCamara3D = pVista;
  } else {
    SetCamara(0, 0x40000000u, {0, 0});
  }
  if (m_pCache) m_pCache->Libera();
  m_pCache.reset();
  m_bUsaCache = false;
}

// s must not be zero, because its reciprocal is stored beside it. The limit was measured at the
// old scale, so it is emptied until RefrescaVista3D runs again.
void GERenderEscena::SetEscala3D(float s) {
  m_fEscala3D = s;
  m_fInvEscala3D = 1.0f / s;
  m_rLimite3D = {};
}

// The origin is in unzoomed screen units, so it is subtracted before the zoom is applied. A
// projected x of 300 with origin 100 and zoom 0.5 lands on viewport x 100.
TPunto2F GERenderEscena::MundoAVisor(const TVector3& p) const {
  const TPunto2F s = m_Camara.MundoAPantalla(p);
  return {(s.x - m_fOrigenX) * m_fZoom, (s.y - m_fOrigenY) * m_fZoom};
}

TVectorI2 GERenderEscena::MundoAVisorEntero(const TVector3& p) const {
  const TPunto2F s = MundoAVisor(p);
  return {TruncaPixel(s.x), TruncaPixel(s.y)};
}

// Reverses MundoAVisor, with the steps in the opposite order: 100 × 2 + 100 gives back 300. A
// pixel alone does not fix a world point, so the caller chooses the height z. m_fInvZoom must
// match m_fZoom.
TVector3 GERenderEscena::VisorAMundo(const TPunto2F& px, float z) const {
  return m_Camara.PantallaAMundo({px.x * m_fInvZoom + m_fOrigenX, px.y * m_fInvZoom + m_fOrigenY}, z);
}

TVector3 GERenderEscena::VisorAMundoEntero(const TVectorI2& px, float z) const {
  return VisorAMundo({float(px.x), float(px.y)}, z);
}

TVector3 GERenderEscena::GetPosCentro() const {
  return VisorAMundo({float(m_iAncho) * 0.5f, float(m_iAlto) * 0.5f}, 0);
}

// Places the origin half a camera extent before the projected point. The extent is in unzoomed
// units, like the origin, so the zoom is not needed. The result is not held inside GetRectLimite.
void GERenderEscena::Centra(const TVector3& p) {
  const TPunto2F s = m_Camara.MundoAPantalla(p);
  m_fOrigenX = s.x - m_fAnchoCamara * 0.5f;
  m_fOrigenY = s.y - m_fAltoCamara * 0.5f;
}

// Each edge is rounded outwards and the size is taken from the rounded edges, so partly visible
// pixels count. Origin 10.5 with width 100 gives x 10 and a far edge of 111, hence width 101;
// rounding the width alone would lose the last column.
TRectVista GERenderEscena::GetRectVisor() const {
  const int32_t x = SueloPixel(m_fOrigenX), y = SueloPixel(m_fOrigenY);
  return {x, y, TechoPixel(m_fOrigenX + m_fAnchoCamara) - x, TechoPixel(m_fOrigenY + m_fAltoCamara) - y};
}

// The thresholds belong to the lower level number: exactly 0.66f gives 0 and exactly 0.33f gives
// 1. A zoom of 0.5 gives 1 and 0.25 gives 2.
int32_t GERenderEscena::NivelDetalle() const {
  if (m_fZoom >= 0.66f) return 0;
  return m_fZoom >= 0.33f ? 1 : 2;
}

// For scene type 2 this returns the stored limit, which is empty until RefrescaVista3D has run.
// For other types it is the image size of the catalogue level with zoom 0. An empty rectangle
// means the limit is unknown: no scene, view, catalogue or such level.
TRect GERenderEscena::GetRectLimite() const {
  if (!m_pEscena) return {};
  if (m_pEscena->GetTipo() == 2) return m_rLimite3D;
  const FuenteBloques* f = m_pEscena->m_pFuenteImagen;
  const TCatalogoImagenes* cat = f && m_pVistaCamara ? f->GetCatalogo(m_pEscena->m_iEscenario) : nullptr;
  if (!cat) return {};
  const int32_t v = m_pEscena->GetIndiceCamara(m_pVistaCamara);
  // The level is searched for by its uZoom, so its position in the catalogue does not matter. The
  // sizes are unsigned and are capped at INT32_MAX, as a larger one would turn negative in the
  // rectangle.
  for (uint32_t n = 0; n < cat->uNiveles; ++n) {
    const TNivelCatalogo* nivel = cat->Nivel(v, int32_t(n));
    if (nivel && nivel->uZoom == 0)
      return {0, 0, int32_t(std::min<uint32_t>(nivel->Imagen.uAncho, INT32_MAX)),
              int32_t(std::min<uint32_t>(nivel->Imagen.uAlto, INT32_MAX))};
  }
  return {};
}

// Must run after SetCamara and SetEscala3D, which both empty the limit it computes. Clearing first
// keeps a stale limit from surviving when the scene is not of type 2. An extent 1000 wide at scale
// 0.5 gives a limit 500 wide.
void GERenderEscena::RefrescaVista3D() {
  m_rLimite3D = {};
  if (!m_pEscena || m_pEscena->GetTipo() != 2) return;
  const TRect e = m_pEscena->Extension3D(m_Camara);
  const float s = m_fEscala3D;
  m_rLimite3D = {TruncaPixel(float(e.x) * s), TruncaPixel(float(e.y) * s), TruncaPixel(float(e.ancho) * s),
                 TruncaPixel(float(e.alto) * s)};
}

// Without a cache there are no cells to wait for, so the background counts as ready. TieneNivel
// follows the same rule and accepts any zoom then.
bool GERenderEscena::FondoListo() const {
  if (!m_pEscena) return false;
  if (!m_bUsaCache || !m_pCache) return true;
  return m_pCache->VistaCargada();
}

bool GERenderEscena::TieneNivel(uint32_t uZoom) const {
  if (!m_pEscena) return false;
  if (!m_bUsaCache || !m_pCache) return true;
  return m_pCache->TieneNivel(uZoom);
}

// A missing or inactive arc admits every rotation. Both ends of an active arc are included.
bool GERenderEscena::ArcoAdmite(const TArcoEscenaAdicional* a) const {
  if (!a || !a->bActivo) return true;
  if (a->uDesde <= a->uHasta) return a->uDesde <= m_iRotacion && m_iRotacion <= a->uHasta;
  // Here the arc passes through zero, so being beyond either end is enough. From 0xF0000000 to
  // 0x10000000, rotations 0xF8000000 and 0x08000000 are admitted and 0x80000000 is not.
  return m_iRotacion >= a->uDesde || m_iRotacion <= a->uHasta;
}

// Runs before Draw, which relies on the view index, scale and m_bFocos set here. The cache and
// scale steps run on every call, the entity preparation only when bPrimero is true.
void GERenderEscena::PreparaDibujo(int32_t v, bool bPrimero) {
  if (!m_pEscena) return;
  {
    Tramo setup("Draw Setup");
    Tramo fondo("Fondo");
    m_iVista = v;
    // Back to the unit scale on each call, so a 3D scale from an earlier call cannot remain. Only
    // a type 2 scene without a cache replaces it below.
    m_Escala = TRegistroEscala{0, 1, 1};
    m_bFocos = m_pEscena->m_iLuz == 1;
    if (m_bUsaCache && m_pCache && m_pCache->EstaInicializado()) {
      // A negative size would become a huge unsigned number, hence the floor at zero.
      m_pCache->Redimensiona(uint32_t(std::max(m_iAncho, 0)), uint32_t(std::max(m_iAlto, 0)), 0);
      if (m_pVistaCamara && m_pVistaCamara->EstaInicializada()) {
        if (m_pEscena->m_pFuenteImagen) m_pEscena->m_pFuenteImagen->PideBloques(m_pCache.get());
        m_pCache->SetVista(m_pEscena->m_iEscenario, m_pEscena->GetIndiceCamara(m_pVistaCamara), m_fZoom, false);
        m_pCache->Actualiza(m_fOrigenX, m_fOrigenY, true);
      }
    } else if (!m_bUsaCache && m_pEscena->GetTipo() == 2) {
      m_Escala = TRegistroEscala{0, m_fEscala3D, m_fInvEscala3D};
    }
  }
  if (!bPrimero) return;
  Tramo dinamicos("Dinamicos");
  const TRegistroVisor visor = GetRegistroVisor();
  auto prepara = [&](GEFondo3D& e) {
    for (auto* l : {&e.m_lObjetosFondo, &e.m_lQuesitos, &e.m_lPreferentes, &e.m_lBichos})
      PorEntidad(*l, [&](GEEntidadVisual& x) { x.Prepara(v, visor, m_Escala); });
    if (m_bFocos) PorEntidad(e.m_lEntidadesFocos, [&](GEEntidadVisual& x) { x.Prepara(v, visor, m_Escala); });
  };
  prepara(*m_pEscena);
  // The same arc test as in FundeListas, so that the entities of a scene merged there have been
  // prepared for this view.
  for (auto* n = m_pEscena->m_lEscenasAdicionales.Primero(); n; n = m_pEscena->m_lEscenasAdicionales.Siguiente(n))
    if (n->m_Elemento->pEscena && ArcoAdmite(n->m_Elemento->pRegistro)) prepara(*n->m_Elemento->pEscena);
}

// Needs a background view to obtain the index, so the weather stands still after SetVista3D, which
// leaves m_pVistaCamara null.
void GERenderEscena::ActualizaClima() {
  if (!m_pEscena || !m_pVistaCamara) return;
  const int32_t v = m_pEscena->GetIndiceCamara(m_pVistaCamara);
  if (m_pEscena->m_bLlueve && m_pLluvia) m_pLluvia->Actualiza(v);
  if (m_pEscena->m_bNieva && m_pNieve) m_pNieve->Actualiza(v);
}

// Null options mean the default ones. Types 0 and 1 take the 2D path, type 2 the 3D path, and any
// other type draws nothing.
void GERenderEscena::Draw(GEContextoGrafico* pContexto, const TOpcionesRender* pOpciones) {
  if (!pContexto || !m_pEscena) return;
  const TOpcionesRender opc = pOpciones ? *pOpciones : TOpcionesRender{};
  SetRenderEnDibujo(this);
  const uint32_t tipo = m_pEscena->GetTipo();
  if (tipo == 0 || tipo == 1) Draw2D(pContexto, opc);
  else if (tipo == 2) Draw3D(pContexto, opc);
  SetRenderEnDibujo(nullptr);
}

// Later steps paint over earlier ones, so the order decides what covers what: background, lights,
// marks on the ground, the entity lists, then the weather. The mask groups in view are gathered
// once, and each entity and footprint then picks its own from them.
void GERenderEscena::Draw2D(GEContextoGrafico* pContexto, const TOpcionesRender& opc) {
  const int32_t detalle = NivelDetalle();
  GEContextoGrafico sub;
  sub.InitSubContexto(*pContexto, TRect{0, 0, m_iAncho, m_iAlto});
  // The model settings are process-wide: without this, models here would be drawn with whatever
  // the last 3D scene's viewer left (another mission's, or the start-up values).
  PasaAjustesModelo();
  {
    Tramo t("Fondo");
    // The bitmap passed here matters only without the cell cache; with it, DibujaFondo draws from
    // the cache instead. When no background is drawn, the area is filled with 0 so that the old
    // contents do not show through.
    if (m_pVistaCamara && m_pVistaCamara->EstaInicializada() && !(opc.uFlags & TOpcionesRender::SIN_FONDO))
      DibujaFondo(sub, &m_pVistaCamara->m_BitmapAgua, 0, 0);
    else
      sub.RellenaRect(TRect{0, 0, m_iAncho, m_iAlto}, 0, 1);
  }
  const TRectVista rVisor = GetRectVisor();
  const TRegistroVisor visor = GetRegistroVisor();
  {
    Tramo t("Genera Lista Mascaras");
    while (m_aMascarasCandidatas.Num() > 0) m_aMascarasCandidatas.Libera(), m_aMascarasCandidatas.Init(CAPACIDAD_MASCARAS, CAPACIDAD_MASCARAS);
    // With SIN_MASCARAS the candidate list stays empty. That also leaves footprints unmasked,
    // since DibujaHuella has no mask flag and simply reads this list.
    if (!(opc.uFlags & TOpcionesRender::SIN_MASCARAS) && m_pVistaCamara)
      for (uint32_t g = 0; g < m_pVistaCamara->GetNumGrupos(); ++g) {
        GEGrupoMascaras* grupo = m_pVistaCamara->GetGrupo(g);
        if (!RectsSolapan(grupo->m_Rect, rVisor)) continue;
        // A negative index means that no entry could be added; the group is then left out for this
        // frame.
        const int32_t i = m_aMascarasCandidatas.Anade(1);
        if (i >= 0) m_aMascarasCandidatas[i] = grupo;
      }
  }
  // This leaves before the ground marks and the weather too, not just the entities.
  if (opc.uFlags & TOpcionesRender::SIN_ENTIDADES) return;
  Tramo t("Dinamicos OmniRender");
  // Must outlive the drawing below, because the list pointers may point into this object.
  Listas l;
  FundeListas(l);
  const bool mascaras = !(opc.uFlags & TOpcionesRender::SIN_MASCARAS);
  // Sorting applies only to the last two entity lists; the others are drawn in their own order.
  const bool ordenadas = !(opc.uFlags & TOpcionesRender::LISTA_SIN_ORDEN);
  {
    Tramo s("Fondo");
    DibujaLista(sub, visor, rVisor, *l.pFondo, false, mascaras, detalle);
  }
  if (m_bFocos) {
    Tramo s("Focos");
    DibujaLista(sub, visor, rVisor, *l.pFocos, false, mascaras, detalle);
  }
  {
    Tramo s("Pegotes Camara");
    // Decals and footprints come after the background and lights but before the remaining
    // entities, which can therefore stand over them.
    DibujaPegotes(sub);
  }
  {
    Tramo s("Huellas");
    DibujaHuellas(sub, visor);
  }
  {
    Tramo s("Quesitos");
    DibujaLista(sub, visor, rVisor, *l.pQuesitos, false, mascaras, detalle);
  }
  {
    Tramo s("Preferentes");
    DibujaLista(sub, visor, rVisor, *l.pPreferentes, ordenadas, mascaras, detalle);
  }
  {
    Tramo s("Bichos");
    DibujaLista(sub, visor, rVisor, *l.pBichos, ordenadas, mascaras, detalle);
  }
  {
    Tramo s("Efectos Atmosfericos");
    DibujaClima(sub);
  }
}

// Without additional scenes the pointers go straight to the scene's own lists and nothing is
// copied. Otherwise they point at lists inside l, so l must not be copied or moved once filled.
// Only entity pointers are gathered; the entities stay with their scenes.
void GERenderEscena::FundeListas(Listas& l) {
  GEFondo3D& e = *m_pEscena;
  if (e.m_lEscenasAdicionales.Num() == 0) {
    l.pBichos = &e.m_lBichos, l.pPreferentes = &e.m_lPreferentes, l.pQuesitos = &e.m_lQuesitos;
    l.pFocos = &e.m_lEntidadesFocos, l.pFondo = &e.m_lObjetosFondo;
    return;
  }
  l.pBichos = &l.bichos, l.pPreferentes = &l.preferentes, l.pQuesitos = &l.quesitos;
  l.pFocos = &l.focos, l.pFondo = &l.fondo;
  auto copia = [](CLista<GEEntidadVisual*>& desde, CLista<GEEntidadVisual*>& hacia, auto admite) {
    PorEntidad(desde, [&](GEEntidadVisual& x) {
      if (admite(x)) hacia.Anade(&x);
    });
  };
  auto todas = [](const GEEntidadVisual&) { return true; };
  copia(e.m_lBichos, l.bichos, todas);
  copia(e.m_lPreferentes, l.preferentes, todas);
  copia(e.m_lQuesitos, l.quesitos, todas);
  if (m_bFocos) copia(e.m_lEntidadesFocos, l.focos, todas);
  copia(e.m_lObjetosFondo, l.fondo, todas);
  // Additional scenes add to every list except the background objects. Their entities follow the
  // main scene's, which sets the drawing order wherever a list is not sorted.
  for (auto* n = e.m_lEscenasAdicionales.Primero(); n; n = e.m_lEscenasAdicionales.Siguiente(n)) {
    const TEscenaAdicional& a = *n->m_Elemento;
    if (!a.pEscena || !ArcoAdmite(a.pRegistro)) continue;
    // Keeps only entities whose visual position falls in the zone of the additional scene, or all
    // of them when no such service is installed. The quesitos and lights skip this test.
    auto contiene = [&a](const GEEntidadVisual& x) {
      return !g_ServiciosEscena.fnContienePunto || g_ServiciosEscena.fnContienePunto(a.pRegistro, x.m_vPosVisual);
    };
    copia(a.pEscena->m_lBichos, l.bichos, contiene);
    copia(a.pEscena->m_lPreferentes, l.preferentes, contiene);
    copia(a.pEscena->m_lQuesitos, l.quesitos, todas);
    if (m_bFocos) copia(a.pEscena->m_lEntidadesFocos, l.focos, todas);
  }
}

// A non-null t sends each entity to the 3D path, null to the 2D one. Hidden entities are skipped
// in both orders.
void GERenderEscena::DibujaLista(GEContextoGrafico& ctx, const TRegistroVisor& visor, const TRectVista& rVisor,
                                 CLista<GEEntidadVisual*>& lista, bool bOrdenada, bool bMascaras, int32_t iDetalle,
                                 GEBufferRender3D* t) {
  const auto dibuja = [&](GEEntidadVisual& e) {
    if (t) DibujaEntidad3D(ctx, *t, visor, bMascaras, e, iDetalle);
    else DibujaEntidad(rVisor, ctx, visor, bMascaras, e, iDetalle);
  };
  if (bOrdenada) {
    TListaOrdenada orden = OrdenaLista(lista, m_iVista, visor, &rVisor);
    if (orden.bValida) {
      for (TNodoOrden* n = orden.pCabeza; n; n = n->pSiguiente)
        if (!n->pEntidad->EstaOculta()) dibuja(*n->pEntidad);
      return;
    }
    // Without room to sort, the list is drawn in its own order.
  }
  // ProyectaEnVista has to be called here, and any result other than 0 drops the entity. The
  // sorted path makes no such call itself; it hands the same view and viewport to OrdenaLista.
  PorEntidad(lista, [&](GEEntidadVisual& e) {
    if (!e.EstaOculta() && e.ProyectaEnVista(m_iVista, visor, &rVisor) == 0) dibuja(e);
  });
}

// Draws one entity outside the lists and without masks. It uses the view index and scale left by
// the last PreparaDibujo.
void GERenderEscena::DibujaEntidadSuelta(GEContextoGrafico* pContexto, GEEntidadVisual& e) {
  if (pContexto && m_pEscena) DibujaEntidad(GetRectVisor(), *pContexto, GetRegistroVisor(), false, e, NivelDetalle());
}

// Prepares the entity, collects the masks that should cut it, draws it through them and empties
// the collection. Without masks it is drawn directly with a null mask set.
void GERenderEscena::DibujaEntidad(const TRectVista&, GEContextoGrafico& ctx, const TRegistroVisor& visor,
                                   bool bMascaras, GEEntidadVisual& e, int32_t iDetalle) {
  const TParametrosVista vista = GetParametrosVista();
  e.PreparaDibujo(&ctx, m_iVista, visor, vista, iDetalle, uint32_t(m_pEscena->m_iEscenario) != e.m_auDatosEntidad[4]);
  if (!bMascaras) {
    e.Dibuja(&ctx, m_iVista, visor, vista, nullptr);
    return;
  }
  if (m_pVistaCamara) {
    TRectVista r;
    e.GetRect(r, m_iVista);
    const int32_t c = m_pEscena->GetIndiceCamara(m_pVistaCamara);
    // A view index outside the array gives no comparable, and the entity is then drawn without
    // being cut by any mask.
    const GEComparable* propio =
        m_iVista >= 0 && m_iVista < GEVisual::NUM_VISTAS ? e.m_apComparables[m_iVista] : nullptr;
    for (int32_t i = 0; i < m_aMascarasCandidatas.Num(); ++i) {
      GEGrupoMascaras* g = m_aMascarasCandidatas[i];
      // The cheap rectangle test comes first, so volumes are only built and compared for groups
      // that touch the entity on the screen.
      if (!g->m_pVolumen || !RectsSolapan(g->m_Rect, r)) continue;
      g->m_pVolumen->AseguraComparable(c, visor);
      const GEComparable* suyo = g->m_pVolumen->GetComparable(c);
      // Only -1, taken here as the entity lying behind the volume, lets the group's masks through.
      // The order of the two arguments matters, and a missing comparable on either side means no
      // masking.
      if (!suyo || !propio || !GEComparable::Solapan(*propio, *suyo) || GEComparable::Compara(*propio, *suyo) != -1)
        continue;
      // A group's rectangle can touch the entity while some of its masks do not, so each mask is
      // tested too.
      for (uint32_t k = 0; k < g->GetNumMascaras(); ++k)
        if (RectsSolapan(g->GetMascara(k)->GetRect(), r)) m_MascarasEntidad.Anade(g->GetMascara(k));
    }
    if (m_MascarasEntidad.TieneMascaras()) m_MascarasEntidad.Prepara(r);
  }
  e.Dibuja(&ctx, m_iVista, visor, vista, &m_MascarasEntidad);
  // The collection is a member shared by all entities and footprints. Left full, it would cut the
  // next one with these masks.
  m_MascarasEntidad.Vacia();
}

// Draws the decals listed for the current view, unmasked and unsorted. Special views have none
// drawn.
void GERenderEscena::DibujaPegotes(GEContextoGrafico& ctx) {
  if (!m_pVistaCamara || m_pVistaCamara->m_bEspecial || !m_pEscena->m_Pegotes.m_bCargado) return;
  const int32_t v = m_pEscena->GetIndiceCamara(m_pVistaCamara);
  const GEPegotes& p = m_pEscena->m_Pegotes;
  for (int32_t i = 0; i < p.NumListaCamara(v); ++i) {
    const GEPegote* pegote = p.GetEntradaCamara(v, i)->pPegote;
    if (!pegote || !pegote->EsValido()) continue;
    // A decal stores two coordinates and is taken to lie at height 0.
    const TPunto2F px = MundoAVisor({pegote->m_afPos[0], pegote->m_afPos[1], 0});
    ctx.DibujaGraficoF(px.x, px.y, m_fZoom, pegote->GetGrafico(), 0, nullptr, 1, 32, nullptr, 0);
  }
}

// The footprint's bitmap is kept per view with the masks already applied, so the search below runs
// only when it is missing. With a scene filter active the bitmap is dropped each time and built
// again.
void GERenderEscena::DibujaHuella(GEContextoGrafico& ctx, const TRegistroVisor& visor, int32_t v, GEHuella& f) {
  if (m_pEscena->m_pFiltro) f.LiberaBitmap(v);
  if (!f.TieneBitmap(v)) {
    f.Proyecta(v, visor);
    // One ground point stands for the whole footprint: a group masks it when that point is behind
    // the group's volume, with no comparison of volumes as for entities.
    const TVector3 suelo = f.GetPuntoSuelo(m_Camara);
    const TRectVista r = f.GetRect(v);
    for (int32_t k = 0; k < m_aMascarasCandidatas.Num(); ++k) {
      GEGrupoMascaras* g = m_aMascarasCandidatas[k];
      if (!g->m_pVolumen || !RectsSolapan(g->m_Rect, r)) continue;
      g->m_pVolumen->AseguraComparable(v, visor);
      const GEComparable* c = g->m_pVolumen->GetComparable(v);
      if (!c || c->PuntoDetras(suelo) != 1) continue;
      for (uint32_t j = 0; j < g->GetNumMascaras(); ++j)
        if (RectsSolapan(g->GetMascara(j)->GetRect(), r)) m_MascarasEntidad.Anade(g->GetMascara(j));
    }
    if (m_MascarasEntidad.TieneMascaras()) m_MascarasEntidad.Prepara(r);
    f.CreaBitmap(v, &m_MascarasEntidad);
  }
  f.Dibuja(&ctx, v, GetParametrosVista(), visor);
  m_MascarasEntidad.Vacia();
}

// The footprints of the second list are drawn over those of the first, without sorting.
void GERenderEscena::DibujaHuellas(GEContextoGrafico& ctx, const TRegistroVisor& visor) {
  if (!m_pVistaCamara) return;
  const int32_t v = m_pEscena->GetIndiceCamara(m_pVistaCamara);
  GEHuellas& h = m_pEscena->m_Huellas;
  for (int32_t i = 0; i < h.GetNumHuellas(); ++i) DibujaHuella(ctx, visor, v, *h.GetHuella(i));
  for (int32_t i = 0; i < h.GetNumHuellasBitmap(); ++i) DibujaHuella(ctx, visor, v, *h.GetHuellaBitmap(i));
}

// Origin, zoom and area are handed over before each drawing, since they can change from frame to
// frame.
void GERenderEscena::DibujaClima(GEContextoGrafico& ctx) {
  if (!m_pVistaCamara) return;
  const int32_t v = m_pEscena->GetIndiceCamara(m_pVistaCamara);
  if (m_pEscena->m_bLlueve && m_pLluvia) {
    m_pLluvia->SetCamara(m_fOrigenX, m_fOrigenY, m_fZoom);
    m_pLluvia->SetArea(uint32_t(std::max(m_iAncho, 0)), uint32_t(std::max(m_iAlto, 0)));
    m_pLluvia->Dibuja(&ctx, v);
  }
  if (m_pEscena->m_bNieva && m_pNieve) {
    m_pNieve->SetCamara(m_fOrigenX, m_fOrigenY, m_fZoom);
    m_pNieve->SetArea(uint32_t(std::max(m_iAncho, 0)), uint32_t(std::max(m_iAlto, 0)));
    m_pNieve->Dibuja(&ctx, v);
  }
}

// With the cache and a background view, the picture comes from the cells and the water is added to
// it; otherwise pImagen is drawn scaled. Both paths end by filling what the picture leaves
// uncovered.
void GERenderEscena::DibujaFondo(GEContextoGrafico& ctx, GEGrafico* pImagen, float ox, float oy) {
  const bool cache = m_bUsaCache && m_pCache;
  float z = m_fZoom;
  if (!cache && m_pEscena->GetTipo() == 2) z *= m_fEscala3D;
  // The viewport position of the picture's corner. With origin 100, no offset and z 0.5 it is -50,
  // so the picture starts 50 pixels left of the view.
  const float X0 = -(m_fOrigenX + ox) * z, Y0 = -(m_fOrigenY + oy) * z;
  const uint16_t colorFondo = uint16_t(m_pEscena->m_uColorFondo);
  const TRect todo{0, 0, ctx.GetAncho(), ctx.GetAlto()};
  if (cache && m_pVistaCamara) {
    GECacheFondo& c = *m_pCache;
    const bool filtro = m_pEscena->m_pFiltro != nullptr;
    GEMascaraAgua& agua = m_pVistaCamara->m_MascaraAgua;
    if (agua.TieneDatos()) {
      float ax = X0, ay = Y0;
      {
        Tramo t("Calc Water");
        agua.SeleccionaPaleta(filtro ? 1 : 0);
        // Only the water is shifted; the cells stay at X0, Y0. With cache scale 0.5, zoom 0.5 and
        // enlargement 1, d is 0.5 + 0.5 = 1; with zoom 0.4 and an enlargement other than 1 it is
        // 0.625 - 0.5 = 0.125.
        if (c.GetEscala() < 1.0f) {
          const float d = c.GetEscala() * 0.5f / m_fZoom + (c.GetAumento() != 1.0f ? -0.5f : 0.5f);
          ax += d, ay += d;
        }
        agua.PreparaRegion(m_fOrigenX, m_fOrigenY, m_fAnchoCamara, m_fAltoCamara);
      }
      // In the mixed case the water is drawn twice, in modes 2 and 5, with the cells blended in
      // between, so these three calls must keep their order. Otherwise the cells go first and the
      // water over them.
      if (m_uFlags & FLAG_FONDO_MEZCLADO) {
        ctx.DibujaGraficoF(ax, ay, m_fZoom, &agua, 0, nullptr, 2, 32, nullptr, 0);
        c.DibujaMezcla(&ctx, X0, Y0, filtro);
        ctx.DibujaGraficoF(ax, ay, m_fZoom, &agua, 0, nullptr, 5, 32, nullptr, 0);
      } else {
        {
          Tramo t("YUV");
          c.Dibuja(&ctx, X0, Y0, filtro);
        }
        Tramo t("Water");
        ctx.DibujaGraficoF(ax, ay, m_fZoom, &agua, 0, nullptr, 1, 32, nullptr, 0);
      }
    } else {
      Tramo t("YUV");
      c.Dibuja(&ctx, X0, Y0, filtro);
    }
    const float m = c.GetAumento();
    // Both edges are rounded down before subtracting, so the size agrees with the rounded
    // position. X0 -50.5 and a scaled width of 100 give edges -51 and 49, hence width 100.
    const int32_t x = SueloPixel(X0), y = SueloPixel(Y0);
    const TRect dentro{x, y, SueloPixel(X0 + float(c.GetAnchoImagen()) * m) - x,
                       SueloPixel(Y0 + float(c.GetAltoImagen()) * m) - y};
    ctx.RellenaFuera(dentro, colorFondo, 1);
    return;
  }
  // Without the cell cache the picture is drawn whole, scaled, and the bands around it filled.
  if (!pImagen || pImagen->m_uAncho == 0) {
    // With no picture to draw, the background colour covers the whole area.
    ctx.RellenaRect(todo, colorFondo, 1);
    return;
  }
  // Only the visible part of the picture is prepared, rounded outwards as in GetRectVisor.
  const int32_t rx = SueloPixel(m_fOrigenX), ry = SueloPixel(m_fOrigenY);
  pImagen->PreparaZona(rx, ry, TechoPixel(m_fOrigenX + m_fAnchoCamara) - rx, TechoPixel(m_fOrigenY + m_fAltoCamara) - ry);
  const uint32_t modo = (m_uFlags & FLAG_FONDO_MEZCLADO) ? 4 : 1;
  ctx.DibujaGraficoF(X0, Y0, z, pImagen, 0, nullptr, modo, 32, nullptr, 0);
  const int32_t x = SueloPixel(X0), y = SueloPixel(Y0);
  // The width goes through a 16.16 scale: z 0.5 becomes 32768, and 32768 × 1001 >> 16 gives 500.
  // At z 1 a picture 32768 wide already exceeds 32 bits, hence the 64-bit product and the clamp
  // before narrowing.
  const int64_t w = (int64_t(SueloPixel(z * 65536.0f)) * int64_t(pImagen->m_uAncho)) >> 16;
  const int32_t h = SueloPixel(Y0 + z * float(pImagen->m_uAlto)) - y;
  ctx.RellenaFuera(TRect{x, y, int32_t(std::clamp<int64_t>(w, 0, INT32_MAX)), h}, colorFondo, 1);
}
