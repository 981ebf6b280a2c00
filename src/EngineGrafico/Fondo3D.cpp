// The background scene: life, views, renderers, lights, entities and the per-frame work.
#include "EngineGrafico/Fondo3D.h"

#include <algorithm>
#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Foco.h"
#include "EngineGrafico/RenderEscena.h"
#include "Utils/Argumentos.h"

namespace {

void InformaProgreso(int32_t p) {
  if (g_ServiciosEscena.fnInformaProgresoCarga) g_ServiciosEscena.fnInformaProgresoCarga(p);
}

}  // namespace

// Ignored while the view has no geometry, so SetGeometria has to be called first.
void GEVista3D::SetCamara(uint32_t uRotacion, uint32_t uInclinacion, float fOffsetX, float fOffsetY) {
  if (!m_pGeometria) return;
  m_uRotacion = uRotacion, m_uInclinacion = uInclinacion;
  m_fOffsetX = fOffsetX, m_fOffsetY = fOffsetY;
  m_bCambiado = 1;
}

// Reading consumes the flag: after one true answer the next call gives false unless the camera was
// set again or bCambioVisor is true.
bool GEVista3D::Cambiado(bool bCambioVisor) {
  const bool r = m_bCambiado || bCambioVisor;
  m_bCambiado = 0;
  return r;
}

// Unlinks the entity before deleting it, so no list node is left pointing at freed memory. pLista
// must be the list that holds it; with a null list nothing is destroyed.
void DestruyeEntidadVisual(CLista<GEEntidadVisual*>* pLista, GEEntidadVisual* pEntidad) {
  if (!pLista || !pEntidad) return;
  pLista->BorraElemento(pEntidad);
  pEntidad->Libera();
  pEntidad->m_Volumen.Libera();
  delete pEntidad;
}

// Reset returns at once on a scene that is not loaded, and on a loaded one it frees just the views
// of m_Fichero and makes no call on m_Geometria, so the members are released here whatever the
// state.
GEFondo3D::~GEFondo3D() {
  Reset();
  m_Destrucciones.Libera();
  m_Pegotes.Libera();
  m_Huellas.Libera();
  m_Fichero.Libera();
  m_Geometria.Libera();
  m_Agua.Libera();
}

// Returns 0 or the error of the file steps. The order matters: the view count is needed for the
// progress figures and the preload, and m_uEstado changes only after loading, before the
// destructions are recalculated.
int32_t GEFondo3D::Init(const char* szFichero, int32_t iEscenario, const char* szAgua, const char* szDES,
                        FuenteBloques* pFuente, bool bCargaMascaras) {
  Reset();
  m_pFiltro = nullptr;
  m_uColorFondo = 0;
  m_pClima = nullptr;
  m_bNieva = m_bLlueve = 0;
  m_iEscenario = iEscenario;
  m_Huellas.Init();
  m_aVistas3D.reset();
  int32_t r = m_Fichero.Carga(this, szFichero, szAgua, szDES);
  if (r == 0) r = m_Fichero.CreaVistas();
  m_pFuenteImagen = pFuente;
  if (r != 0) return r;
  // With 4 views the reports are 100 / 5 = 20 here, then 40, 60, 80 and 100 as each view is done.
  InformaProgreso(int32_t(100 / (m_uNumVistas + 1)));
  // With this switch no view is loaded here; ActualizaVistas can load them later through
  // PreparaVista.
  if (!(g_pArgumentos && g_pArgumentos->FindSwitch("NoPreloadCam"))) {
    for (uint32_t i = 0; i < m_uNumVistas; ++i) {
      m_Fichero.CargaVista(int32_t(i), bCargaMascaras);
      InformaProgreso(int32_t((i * 100 + 200) / (m_uNumVistas + 1)));
    }
  }
  m_uEstado = ESTADO_PREDIBUJADO;
  // The preloaded views get their base state and the initially active destructions now that the
  // scene counts as pre-drawn (views loaded later get them in PreparaVista).
  for (uint32_t i = 0; i < m_uNumVistas; ++i) m_Destrucciones.RecalculaVista(int32_t(i));
  return 0;
}

// Returns 1 when memory fails, with m_uNumVistas untouched. At least one element is allocated, so
// n = 0 still leaves a non-null array, with a count of 0 that keeps the getters from reaching it.
int32_t GEFondo3D::CreaVistas3D(uint32_t n, bool bConCamaras) {
  m_aVistas3D.reset(new (std::nothrow) GEVista3D[std::max<uint32_t>(n, 1)]);
  if (!m_aVistas3D) return 1;
  if (bConCamaras) {
    m_aVistas.reset(new (std::nothrow) GEVistaFondo[std::max<uint32_t>(n, 1)]);
    if (!m_aVistas) {
      m_aVistas3D.reset();
      return 1;
    }
  }
  m_uNumVistas = n;
  for (uint32_t i = 0; i < n; ++i) {
    // View 0 has an inclination of its own; the rest share a full turn at 40 degrees. For n = 5,
    // views 1 to 4 get 0, 90, 180 and 270 degrees. With n = 1 the division by n - 1 is never
    // reached.
    uint32_t rot = 0, inc = 0x40000000u;
    if (i > 0) {
      rot = det::angle_from_degrees(double(i - 1) * 360.0 / double(n - 1));
      inc = det::angle_from_degrees(40.0);
    }
    GEVista3D& v = m_aVistas3D[i];
    // Must precede SetCamara, which does nothing on a view without geometry.
    v.SetGeometria(&m_Geometria);
    v.SetCamara(rot, inc, 0, 0);
    if (bConCamaras) {
      m_aVistas[i].Init(this, int32_t(i));
      m_aVistas[i].SetCamara(rot, inc, 0, 0);
    }
  }
  return 0;
}

// Sets up 3D views alone: with m_aVistas empty, GetCamara gives null, GetIndiceCamara gives -1 and
// CreaComparablesVista returns at once. The state is set last, so a failed step returns before the
// scene is marked as 3D.
int32_t GEFondo3D::Init3D(uint32_t n) {
  Reset();
  m_pFiltro = nullptr;
  m_uColorFondo = 0;
  m_pClima = nullptr;
  m_bNieva = m_bLlueve = 0;
  m_pFuenteImagen = nullptr;
  if (const int32_t r = m_Huellas.Init(); r != 0) return r;
  m_aVistas.reset();
  if (CreaVistas3D(n, false) != 0) return 1;
  m_aVolumenes.reset();
  m_uNumVolumenes = 0;
  m_uEstado = ESTADO_3D;
  return 0;
}

// Unlike Init3D, this also makes the camera views in m_aVistas, with the same angles as the 3D
// ones.
int32_t GEFondo3D::InitPrueba(uint32_t n) {
  Reset();
  m_pFiltro = nullptr;
  m_pClima = nullptr;
  m_pFuenteImagen = nullptr;
  m_Huellas.Init();
  if (CreaVistas3D(n, true) != 0) return 1;
  m_uEstado = ESTADO_PRUEBA;
  return 0;
}

// Adds a stage file to a scene that is already set up; on an unloaded scene it returns 1.
int32_t GEFondo3D::Carga(const char* szFichero) {
  if (!EstaCargado()) return 1;
  // Saved before the file steps for the minimum below: 5 own views with 3 cameras leave 3, and 5
  // with 8 cameras leave 5.
  const uint32_t uVistas = m_uNumVistas;
  if (m_Fichero.Carga(this, szFichero, nullptr, nullptr) != 0) return 1;
  const int32_t r = m_Fichero.CreaVistas();
  // The stage's camera views stand beside the scene's own 3D views: never more than those.
  m_uNumVistas = std::min(uVistas, m_Fichero.GetNumCamaras());
  return r;
}

// Takes the scene apart and marks it empty; a second call in a row finds nothing to do. The list
// of light entities is not swept directly: DestruyeFoco removes each light's entity along with the
// light.
void GEFondo3D::Reset() {
  if (!EstaCargado()) return;
  // Read before the teardown, because the last steps still depend on the type the scene had.
  const uint32_t tipo = GetTipo();
  m_pFiltro = nullptr;
  m_pFuenteImagen = nullptr;
  m_pClima = nullptr;
  m_Agua.Libera();
  if (m_Huellas.EstaInicializado()) m_Huellas.Libera();
  m_Destrucciones.Libera();
  DestruyeEntidades(m_lQuesitos);
  DestruyeEntidades(m_lBichos);
  DestruyeEntidades(m_lPreferentes);
  DestruyeEntidades(m_lObjetosFondo);
  while (auto* n = m_lRenders.Primero()) DestruyeRender(n->m_Elemento);
  while (auto* n = m_lFocos.Primero()) DestruyeFoco(n->m_Elemento);
  m_Fichero.LiberaVistas();
  while (auto* n = m_lEscenasAdicionales.Primero()) {
    // The record is reached through its node, so it is deleted before the node is removed. The
    // paired scene itself is left alone.
    delete n->m_Elemento;
    m_lEscenasAdicionales.Borra(n);
  }
  if (tipo == 0 || tipo == 2) {
    m_aVistas3D.reset();
    m_aVistas.reset();
    m_uNumVistas = 0;
  }
  m_uEstado = ESTADO_VACIO;
}

GEVistaFondo* GEFondo3D::GetCamara(uint32_t i) {
  if (!EstaCargado() || !m_aVistas || i >= m_uNumVistas) return nullptr;
  return &m_aVistas[i];
}

// Works on byte addresses, so a pointer into the middle of a view also finds it: an offset of 2 *
// sizeof(GEVistaFondo) + 8 gives 2. The address just past the last view gives -1.
int32_t GEFondo3D::GetIndiceCamara(const void* pVista) const {
  if (!EstaCargado() || !pVista || !m_aVistas) return -1;
  const auto* p = static_cast<const uint8_t*>(pVista);
  const auto* ini = reinterpret_cast<const uint8_t*>(m_aVistas.get());
  if (p < ini || p >= ini + sizeof(GEVistaFondo) * m_uNumVistas) return -1;
  return int32_t(size_t(p - ini) / sizeof(GEVistaFondo));
}

GEVista3D* GEFondo3D::GetVista3D(uint32_t i) {
  if (!EstaCargado() || !m_aVistas3D || i >= m_uNumVistas) return nullptr;
  return &m_aVistas3D[i];
}

int32_t GEFondo3D::PreparaVista(int32_t i, bool bMascaras) {
  const TCamaraFondo* c = m_Fichero.GetCamara(uint32_t(i));
  // Sampled before CargaVista, which may change these flags. A view that already had its image and
  // masks skips the recalculation.
  const bool yaCargada = c && c->bMascarasCargadas && c->bVistaCargada;
  const int32_t r = m_Fichero.CargaVista(i, bMascaras);
  if (r == 0 && !yaCargada) m_Destrucciones.RecalculaVista(i);
  return r;
}

// Bit i of uMascara marks view i as wanted: a mask of 5 keeps views 0 and 2. Wanted views are
// loaded and given comparables as the flags allow; the others lose their masks with bCarga and
// their comparables with bLibera.
void GEFondo3D::ActualizaVistas(uint32_t uMascara, bool bCarga, bool bLibera, bool bConstruye) {
  for (uint32_t i = 0; i < m_uNumVistas && i < MAX_VISTAS; ++i) {
    TCamaraFondo* c = m_Fichero.GetCamara(i);
    if (!c) continue;
    if (uMascara & (1u << i)) {
      if (bCarga) PreparaVista(int32_t(i), true);
      if (!c->bComparablesGestionados && bConstruye) CreaComparablesVista(int32_t(i));
      // Set whether or not bConstruye was given, so a later call does not build for this view
      // until the flag has been cleared.
      c->bComparablesGestionados = 1;
      continue;
    }
    if (bCarga) m_Fichero.DescargaMascaras(int32_t(i));
    if (bLibera && c->bComparablesGestionados) {
      c->bComparablesGestionados = 0;
      for (uint32_t k = 0; k < m_uNumVolumenes; ++k) m_aVolumenes[k].LiberaComparable(int32_t(i));
    }
  }
}

// Clearing the flag together with the comparables lets ActualizaVistas build them again when the
// view is next wanted.
void GEFondo3D::LiberaComparablesVista(int32_t i) {
  TCamaraFondo* c = m_Fichero.GetCamara(uint32_t(i));
  if (!c) return;
  if (c->bComparablesGestionados) {
    c->bComparablesGestionados = 0;
    for (uint32_t k = 0; k < m_uNumVolumenes; ++k) m_aVolumenes[k].LiberaComparable(i);
  }
  if (c->bMascarasCargadas) m_Fichero.DescargaMascaras(i);
}

void GEFondo3D::CreaComparablesVista(int32_t i) {
  if (!m_aVistas || i < 0 || uint32_t(i) >= m_uNumVistas) return;
  const GEVistaFondo& v = m_aVistas[i];
  GECamara cam;
  cam.InitXY(v.m_uRotacion, v.m_uInclinacion, {v.m_fOffsetX, v.m_fOffsetY});
  // The record points at the local camera, so it is valid only during this call.
  const TRegistroVisor visor{v.m_uRotacion, v.m_uInclinacion, &cam};
  for (uint32_t k = 0; k < m_uNumVolumenes; ++k) {
    m_aVolumenes[k].CreaComparable(visor, i);
    const GEComparable* c = m_aVolumenes[k].GetComparable(i);
    // A volume without a usable comparable is logged and the loop goes on to the next one.
    if (!c || c->GetTipo() == GEVolumen::TIPO_NINGUNO)
      GLOG("INF: Volumen escenario %d no genera un comparable valido en la vista %d\n", int32_t(k), i);
  }
}

// The renderer joins the list only after a successful Init, so the per-frame loops never meet a
// half-made one. The scene owns it until DestruyeRender.
GERenderEscena* GEFondo3D::CreaRender() {
  auto* r = new (std::nothrow) GERenderEscena();
  if (!r) return nullptr;
  if (r->Init(this) != 0 || !m_lRenders.Anade(r)) {
    delete r;
    return nullptr;
  }
  return r;
}

void GEFondo3D::DestruyeRender(GERenderEscena* pRender) {
  if (!pRender) return;
  m_lRenders.BorraElemento(pRender);
  delete pRender;
}

GEFoco* GEFondo3D::CreaFoco() {
  auto* f = new (std::nothrow) GEFoco();
  if (!f) return nullptr;
  // SetEscena returns false for a non-null scene, so its result is no sign of failure here.
  f->SetEscena(this);
  if (!m_lFocos.Anade(f)) {
    f->Libera();
    delete f;
    return nullptr;
  }
  return f;
}

// Libera takes the light's entity out of this scene's list and clears its scene pointer, so the
// destructor's own Libera finds nothing left to destroy.
void GEFondo3D::DestruyeFoco(GEFoco* pFoco) {
  if (!pFoco) return;
  m_lFocos.BorraElemento(pFoco);
  pFoco->Libera();
  delete pFoco;
}

bool GEFondo3D::TieneRenderActivo() const {
  for (auto* n = m_lRenders.Primero(); n; n = m_lRenders.Siguiente(n))
    if (!(n->m_Elemento->m_uFlags & GERenderEscena::FLAG_DESACTIVADO)) return true;
  return false;
}

// The new entity belongs to the list it is put in and must later be destroyed through that same
// list or moved with Mueve. It starts with the scene's light level.
GEEntidadVisual* GEFondo3D::CreaEntidad(CLista<GEEntidadVisual*>* pLista) {
  if (!pLista) return nullptr;
  auto* e = new (std::nothrow) GEEntidadVisual();
  if (!e) return nullptr;
  if (e->Reset() != 0 || !pLista->Anade(e)) {
    delete e;
    return nullptr;
  }
  e->m_iLuz = m_iLuz;
  return e;
}

// Takes the first node afresh each time, because destroying an entity removes its node and a saved
// one would dangle.
void GEFondo3D::DestruyeEntidades(CLista<GEEntidadVisual*>& lista) {
  while (auto* n = lista.Primero()) DestruyeEntidadVisual(&lista, n->m_Elemento);
}

int32_t GEFondo3D::Mueve(CLista<GEEntidadVisual*>& desde, CLista<GEEntidadVisual*>& hacia, GEEntidadVisual* e,
                         int32_t iLuz) {
  if (!e) return 1;
  // Both tests come before anything is unlinked, so an entity that is not in the source list or a
  // locked target list changes nothing.
  auto* nodo = desde.Busca(e);
  if (!nodo || hacia.Bloqueo() != 0) return 1;
  desde.Borra(nodo);
  e->m_iLuz = iLuz;
  if (!hacia.Anade(e)) {
    desde.Anade(e);  // no node for it: it stays where it was
    return 1;
  }
  return 0;
}

// The entity takes the light level of the scene it enters, and 1 is returned when there is no such
// scene.
int32_t GEFondo3D::MueveEntidad(GEFondo3D* pOtra, GEEntidadVisual* e) {
  return pOtra ? Mueve(m_lBichos, pOtra->m_lBichos, e, pOtra->m_iLuz) : 1;
}
int32_t GEFondo3D::MueveEntidadPreferente(GEFondo3D* pOtra, GEEntidadVisual* e) {
  return pOtra ? Mueve(m_lPreferentes, pOtra->m_lPreferentes, e, pOtra->m_iLuz) : 1;
}
int32_t GEFondo3D::MueveObjetoFondo(GEFondo3D* pOtra, GEEntidadVisual* e) {
  return pOtra ? Mueve(m_lObjetosFondo, pOtra->m_lObjetosFondo, e, pOtra->m_iLuz) : 1;
}
// Stays within this scene, so the entity's own light level is passed back unchanged.
int32_t GEFondo3D::PasaEntidadAPreferentes(GEEntidadVisual* e) {
  return e ? Mueve(m_lBichos, m_lPreferentes, e, e->m_iLuz) : 1;
}

// Works as a pair with AvanzaClases, which moves class 1 on to 2; class 0 stays out of both.
// Classes 0, 1, 2 become 0, 1, 1 here and 0, 2, 2 after AvanzaClases.
void GEFondo3D::ReiniciaClases() {
  for (auto* l : {&m_lBichos, &m_lPreferentes})
    for (auto* n = l->Primero(); n; n = l->Siguiente(n))
      if (n->m_Elemento->m_iClase != 0) n->m_Elemento->m_iClase = 1;
}

void GEFondo3D::AvanzaClases() {
  for (auto* l : {&m_lBichos, &m_lPreferentes})
    for (auto* n = l->Primero(); n; n = l->Siguiente(n))
      if (n->m_Elemento->m_iClase == 1) n->m_Elemento->m_iClase = 2;
}

void GEFondo3D::Actualiza() {
  // These entities last one update: whatever was added since the previous call is destroyed here.
  DestruyeEntidades(m_lQuesitos);
  m_Agua.Actualiza();
  ++m_uFrame;
  if (m_pClima && g_ServiciosEscena.fnActualizaClima) g_ServiciosEscena.fnActualizaClima(m_pClima);
  // Views already advanced in this call. Two renderers sharing a view would otherwise step its
  // water twice and make it run at double speed. The count test keeps the array within MAX_VISTAS.
  const GEVistaFondo* avanzadas[MAX_VISTAS];
  uint32_t nAvanzadas = 0;
  for (auto* n = m_lRenders.Primero(); n; n = m_lRenders.Siguiente(n)) {
    GERenderEscena* r = n->m_Elemento;
    GEVistaFondo* v = r->m_pVistaCamara;
    if (!(r->m_uFlags & GERenderEscena::FLAG_DESACTIVADO) && v &&
        std::find(avanzadas, avanzadas + nAvanzadas, v) == avanzadas + nAvanzadas && nAvanzadas < MAX_VISTAS) {
      avanzadas[nAvanzadas++] = v;
      if (v->m_MascaraAgua.TieneDatos()) v->m_MascaraAgua.Avanza();
      if (v->m_BitmapAgua.TieneDatos()) v->m_BitmapAgua.Avanza();
    }
    // Outside the test above, so disabled renderers and those without a camera view also update
    // their weather.
    r->ActualizaClima();
  }
}

// Gives each active renderer the index of its view in aVistas, adding views not yet listed;
// entries already there on entry count too, and the array needs room for MAX_VISTAS. From an empty
// list, renderers on views A, B, A get 0, 1, 0, and the last is told its view is not new.
void GEFondo3D::PreparaRenders(const void** aVistas, int32_t& iNumVistas) {
  bool primero = true;
  for (auto* n = m_lRenders.Primero(); n; n = m_lRenders.Siguiente(n)) {
    GERenderEscena* r = n->m_Elemento;
    if (r->m_uFlags & GERenderEscena::FLAG_DESACTIVADO) continue;
    // The entities' comparables are invalidated once, before the first active renderer prepares;
    // doing it for each renderer would discard what earlier ones had worked out. With no active
    // renderer nothing is touched.
    if (primero) {
      for (auto* l : {&m_lBichos, &m_lObjetosFondo, &m_lPreferentes, &m_lEntidadesFocos, &m_lQuesitos})
        for (auto* e = l->Primero(); e; e = l->Siguiente(e)) e->m_Elemento->m_uComparablesValidos = 0;
      primero = false;
    }
    const void* vista = r->m_pVistaCamara ? static_cast<const void*>(r->m_pVistaCamara)
                                          : static_cast<const void*>(r->m_pCamara3D);
    int32_t k = 0;
    while (k < iNumVistas && aVistas[k] != vista) ++k;
    bool nueva = false;
    if (k == iNumVistas) {
      if (iNumVistas >= int32_t(MAX_VISTAS)) {
        GLOG("ERR: Mas de %u vistas distintas en un frame\n", MAX_VISTAS);
        // This renderer is not prepared, but later ones may still share a view already listed.
        continue;
      }
      aVistas[iNumVistas++] = vista;
      nueva = true;
    }
    r->PreparaDibujo(k, nueva);
  }
}

// Once a geometry is loaded this returns 0 without looking at szFichero; another file needs
// LiberaGeometria first.
int32_t GEFondo3D::CargaGeometria(const char* szFichero) {
  if (m_Geometria.EstaCargada()) return 0;
  return m_Geometria.Carga(szFichero, m_pFiltro, 1.0f);
}

void GEFondo3D::LiberaGeometria() {
  // Any renderer in the list keeps the geometry, even a disabled one.
  if (m_lRenders.Num() == 0) m_Geometria.Libera();
}

// Draws for type 2 alone; otherwise nothing is drawn and the type number is returned.
int32_t GEFondo3D::Dibuja3D(const GECamara& c, const TRect& clip, bool bSegundo, GEBufferRender3D& t, float fZoom,
                            float fEscala) {
  if (GetTipo() != 2) return int32_t(GetTipo());
  TCamaraGeometria cam;
  const float filas[9] = {c.m0, c.m1, c.m2, c.m3, c.m4, c.m5, c.m6, c.m7, c.m8};
  std::copy(filas, filas + 9, cam.m);
  cam.tx = c.tx, cam.ty = c.ty, cam.tz = c.tz;
  // Just the presence of a filter is passed on; the filter itself goes to the geometry in
  // CargaGeometria. The background colour keeps its low 16 bits.
  return m_Geometria.Dibuja(cam, t, clip, m_pFiltro != nullptr, bSegundo, fZoom, fEscala, uint16_t(m_uColorFondo));
}

TRect GEFondo3D::Extension3D(const GECamara& c) const {
  if (GetTipo() != 2) return {};
  TCamaraGeometria cam;
  const float filas[9] = {c.m0, c.m1, c.m2, c.m3, c.m4, c.m5, c.m6, c.m7, c.m8};
  std::copy(filas, filas + 9, cam.m);
  cam.tx = c.tx, cam.ty = c.ty, cam.tz = c.tz;
  TRect r;
  // When the geometry cannot give an extent, the stored m_rExtension3D stands in.
  return m_Geometria.Extension(cam, r) ? r : m_rExtension3D;
}

// The caller names the blocks to hide and the geometry keeps those to show, hence the inversion: 5
// clears bits 0 and 2 and sets the rest. The stamp grows only on a real change, so repeating a
// mask does not look like new geometry.
void GEFondo3D::SetBloquesCortados(uint64_t uBloques) {
  if (m_Geometria.GetBloquesVisibles() == ~uBloques) return;
  m_Geometria.SetBloquesVisibles(~uBloques);
  ++m_uSelloGeometria;
}

// Keeps the pointer, not a copy, so the filter must outlive its use here. Init and Reset clear it,
// so it has to be set after them.
void GEFondo3D::SetFiltro(const GEFiltroColor* pFiltro) {
  m_pFiltro = pFiltro;
  if (m_Agua.EstaCargado()) m_Agua.AplicaFiltro(pFiltro);
}

void GEFondo3D::SetParametrosAgua(int32_t iVista, const char* szMalla, float a, float b) {
  if (EstaCargado()) m_Agua.SetParametrosMalla(iVista, szMalla, a, b);
}

void GEFondo3D::SetClima(CClima* pClima) {
  m_pClima = pClima;
  const int32_t tipo = pClima && g_ServiciosEscena.fnTipoClima ? g_ServiciosEscena.fnTipoClima(pClima) : 0;
  // The flags are set here and not cleared: type 1 followed by type 2 leaves both on, and so does
  // a null weather after them. Init and Init3D clear them.
  if (tipo == 1) m_bNieva = 1;
  if (tipo == 2) m_bLlueve = 1;
}

// The pairing goes one way, into this scene's list. Adding a scene twice returns true but keeps
// the first pRegistro. Reset frees the records.
bool GEFondo3D::AnadeEscenaAdicional(GEFondo3D* pOtra, const TArcoEscenaAdicional* pRegistro) {
  if (!pOtra || !EstaCargado() || !pOtra->EstaCargado()) return false;
  for (auto* n = m_lEscenasAdicionales.Primero(); n; n = m_lEscenasAdicionales.Siguiente(n))
    if (n->m_Elemento->pEscena == pOtra) return true;
  auto* par = new (std::nothrow) TEscenaAdicional{pOtra, pRegistro};
  if (!par) return false;
  if (!m_lEscenasAdicionales.Anade(par)) {
    delete par;
    return false;
  }
  return true;
}
