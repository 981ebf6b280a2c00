/*
 * Turns the polygons of a view area into decal entities in the m_lQuesitos list of their
 * scenario's scene. CreaPegotes picks the scene from each polygon's sector and the colour from its
 * band and the unit's side. Pegote then builds the entity, its visual and its volume, all relative
 * to one anchor point. A polygon that cannot be built is dropped and the rest go on.
 */
#include "Juego/Percepcion/VisualizadorVista.h"

#include <memory>
#include <new>

#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/VisualesMarca.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/AreaVista.h"
#include "Juego/Unidades/Bicho.h"

namespace {

constexpr int32_t kModoSumaSaturada = 5;

// The colour slot of a band: near, far, lit-only; the allied slots follow the German ones.
int32_t ColorDeClase(uint32_t uClase, bool bAleman) {
  // Needs the three slots of a side to be consecutive: class 2 or more gives the base, 1 the base
  // + 1, and 0 the base + 2.
  const int32_t iBase = bAleman ? CMundo::COLOR_ALEMAN_CERCA : CMundo::COLOR_ALIADO_CERCA;
  return iBase + (uClase >= 2 ? 0 : uClase == 1 ? 1 : 2);
}

// Where the decal stands: the first point on a flat sector, else the (first) lowest point.
TVector3 Ancla(const TPoligonoVista& p) {
  if (p.pSector->EsPlano()) return p.av[0];
  uint32_t iMin = 0;
  for (uint32_t k = 1; k < p.nVertices; ++k)
    if (p.av[k].z < p.av[iMin].z) iMin = k;
  return p.av[iMin];
}

void Pegote(GEFondo3D& escena, const TPoligonoVista& p, uint16_t uColor) {
  const TVector3 ancla = Ancla(p);
  TVector3 av[TPoligonoVista::MAX_VERTICES];
  // Relative to the anchor, because the entity itself is placed there at the end; absolute points
  // would be offset twice.
  for (uint32_t k = 0; k < p.nVertices; ++k) av[k] = {p.av[k].x - ancla.x, p.av[k].y - ancla.y, p.av[k].z - ancla.z};
  GEEntidadVisual* e = escena.CreaEntidad(&escena.m_lQuesitos);
  if (!e) return;
  // The visual stays owned here until SetVisual accepts it. On any earlier failure it is freed on
  // return, and the entity is destroyed separately.
  std::unique_ptr<GEVisualPoligono> v(new (std::nothrow) GEVisualPoligono());
  if (e->Reset() != 0 || !v || v->Init(av, p.nVertices, uColor, kModoSumaSaturada) != 0 ||
      e->m_Volumen.SetPoligono(p.nVertices, nullptr) != 0 || !e->SetVisual(v.get(), 0)) {
    DestruyeEntidadVisual(&escena.m_lQuesitos, e);
    return;
  }
  v.release();
  // SetPoligono was given only the count, so the outline is filled in here, in the same relative
  // coordinates as the visual.
  for (uint32_t k = 0; k < p.nVertices; ++k) e->m_Volumen.m_pPuntos[k] = {av[k].x, av[k].y};
  const CSector& s = *p.pSector;
  // On a slope the last term is the ground's height over the anchor: ground at 12 under an anchor
  // at z 10 gives 2, and an anchor on the ground gives 0.
  if (s.EsPlano()) e->m_Volumen.SetAltura(0);
  else e->m_Volumen.SetPlano(s.m_fA, s.m_fB, -1.0f, s.GetAltura(ancla.x, ancla.y) - ancla.z);
  e->m_vPosVolumen = e->m_vPosVisual = ancla;
}

}  // namespace

void CVisualizadorVista::CreaPegotes(const CAreaVista& area, const CBicho& bicho) {
  if (!g_pMundo) return;
  const bool bAleman = bicho.m_eBando == ALEMAN;
  const auto& poligonos = area.GetPoligonos();
  for (int32_t i = 0; i < poligonos.Num(); ++i) {
    const TPoligonoVista& p = poligonos[i];
    if (p.EsVacio() || !p.pSector) continue;
    const int32_t iEscenario = p.pSector->GetIndiceEscenario();
    GEFondo3D* pEscena = g_pMundo->GetFondo(iEscenario);
    if (!pEscena) continue;
    Pegote(*pEscena, p, uint16_t(g_pMundo->GetColorVista(iEscenario, ColorDeClase(p.uClase, bAleman))));
  }
}
