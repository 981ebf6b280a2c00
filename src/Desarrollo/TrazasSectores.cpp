/*
 * Draws the sector traces of a world viewer: outlines, numbers, 3D solids, zones and wall
 * stretches. The drawing functions read a cache that holds, for each sector, its side corners at
 * its own and its neighbour's height plus a bounding sphere. Building a TPasoSectores creates or
 * refreshes that cache before anything is drawn. The flat traces paint straight on the context,
 * while the solid 3D ones add polygons to a list shared by the pass, which FinTrazasVisor
 * completes with the entities, draws and destroys. The cache keeps raw sector pointers, so
 * LiberaCacheTrazas has to run before the world's sectors go away.
 */
#include "Desarrollo/TrazasSectores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "Base/ArrayDin.h"
#include "Base/MatematicaDet.h"
#include "Desarrollo/ProyeccionTrazas.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/ListaPoligonos3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Geometria/ZonasIntendencia.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TramosPared.h"

namespace {

// Heights closer than this count as equal, so AnadePared builds no sliver walls from tiny
// differences.
constexpr float kIgualAltura = 0.99f;
// Zones shown at a time. It is also the row count of the colour tables, so within one page no two
// rows share a colour.
constexpr int32_t kPaginaZonas = 6;

// The per-mission cache, one record per sector map of the world when it was built.
std::unique_ptr<std::vector<TCacheMapaTrazas>> g_pCache;

// The depth-sorted list of the viewer pass in progress, with the transform it keeps a pointer to.
struct TListaPasada {
  CListaPoligonos3D lista;
  // The list holds this member's address after Init, so a TListaPasada must stay where it is from
  // then on. Handing over the unique_ptr that owns it is fine, because the object itself does not
  // move.
  TParametrosVista vista{0, 0, 1};
};
std::unique_ptr<TListaPasada> g_pListaPasada;

// First row of the page shown by each zone mode. They last between passes and are shared by all
// viewers.
int32_t g_iPrimeraZonaIntendencia = 0, g_iPrimeraZonaFisica = 0;

uint16_t Color(const GEContextoGrafico& ctx, int r, int g, int b) { return ctx.RGBToPixel(uint32_t(r), uint32_t(g), uint32_t(b)); }

CMapaSectores* Mapa(int32_t iEscenario) { return g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr; }

// Fills the record from the live sector. For each side, p0 and p1 are its ends at this sector's
// height, and p2 and p3 the same ends at the neighbour's height. A 10 by 10 square at height 0
// with no neighbours gives centre (5, 5, 0) and radius of about 7.07.
void CalculaRegistro(TDatosTrazaSector& d) {
  const CSector& s = *d.pSector;
  d.bCambiado = 0;
  d.iNumLados = int32_t(s.m_nLados);
  d.anillos.assign(s.m_nLados, TAnilloTraza{});
  TVector3 suma{0, 0, 0};
  for (uint32_t i = 0; i < s.m_nLados; ++i) {
    const CLadoSector& l = s.m_pLados[i];
    const TPuntoSector a = *l.m_pPunto1, b = *l.m_pPunto2;
    TAnilloTraza& r = d.anillos[i];
    r.p0 = {a.x, a.y, s.GetAltura(a.x, a.y)};
    r.p1 = {b.x, b.y, s.GetAltura(b.x, b.y)};
    if (const CSector* v = l.m_pVecino) {
      r.p2 = {a.x, a.y, v->GetAltura(a.x, a.y)};
      r.p3 = {b.x, b.y, v->GetAltura(b.x, b.y)};
    } else {
      // With no neighbour both heights coincide, so the side has no step and the code that reads
      // the corners needs no special case.
      r.p2 = r.p0, r.p3 = r.p1;
    }
    suma = {suma.x + r.p0.x + r.p2.x, suma.y + r.p0.y + r.p2.y, suma.z + r.p0.z + r.p2.z};
  }
  // Each side added two points, p0 and p2, so four sides divide by 8. The minimum of 1 avoids a
  // division by zero: a sector without sides gets the origin as centre and radius 0.
  const float n = 2.0f * float(std::max<uint32_t>(s.m_nLados, 1));
  d.vCentro = {suma.x / n, suma.y / n, suma.z / n};
  float r2 = 0;
  auto mide = [&](const TVector3& p) {
    const float dx = p.x - d.vCentro.x, dy = p.y - d.vCentro.y, dz = p.z - d.vCentro.z;
    r2 = std::max(r2, dx * dx + dy * dy + dz * dz);
  };
  // The radius is measured over the same points that formed the centre, so it can only be computed
  // once the centre is known.
  for (const TAnilloTraza& r : d.anillos) mide(r.p0), mide(r.p2);
  d.fRadio = std::sqrt(r2);
}

// Record i describes pSectores[i]. MarcaSectorCambiado relies on this shared order to find a
// record from the sector's index in its group.
void CreaRegistros(std::vector<TDatosTrazaSector>& v, CSector* pSectores, uint32_t n) {
  v.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    v[i].pSector = &pSectores[i];
    CalculaRegistro(v[i]);
  }
}

void ConstruyeCache() {
  g_pCache = std::make_unique<std::vector<TCacheMapaTrazas>>();
  // The walk ends at the first scenario without a map, so position i in the cache is always
  // scenario i. The reference c is used only within its own turn, since the next emplace_back may
  // move the records.
  for (int32_t i = 0; CMapaSectores* m = Mapa(i); ++i) {
    TCacheMapaTrazas& c = g_pCache->emplace_back();
    CreaRegistros(c.grupo1, m->m_pSectores1, m->m_nSectores1);
    CreaRegistros(c.grupo2, m->m_pSectores2, m->m_nSectores2);
  }
}

// Gives null for a negative index, an index past the last cached map, or a cache not yet built. It
// never builds anything itself.
TCacheMapaTrazas* CacheDe(int32_t iEscenario) {
  if (!g_pCache || iEscenario < 0 || size_t(iEscenario) >= g_pCache->size()) return nullptr;
  return &(*g_pCache)[size_t(iEscenario)];
}

// What a sector trace draws through: the viewer's projection and the cached records of its map.
struct TPasoSectores {
  TProyeccionTraza proy;
  CMapaSectores* pMapa = nullptr;
  TCacheMapaTrazas* pCache = nullptr;
  explicit TPasoSectores(VentanaVisorMundo& visor) : proy(visor) {
    const int32_t e = visor.GetEscenario();
    // This must come before CacheDe: it creates the cache on first use and recomputes the marked
    // sectors, so the pointer taken below refers to up-to-date records.
    CacheTrazasSectores(e);
    pMapa = Mapa(e);
    pCache = CacheDe(e);
    // pCache doubles as the validity flag: an unusable projection or a missing map clears it too,
    // so one test in Valido covers all three conditions.
    if (!proy.Valida() || !pMapa) pCache = nullptr;
  }
  bool Valido() const { return pCache != nullptr; }
  // Call it only after Valido, as it dereferences pCache. It visits the whole first group and then
  // the second.
  template <class Fn>
  void CadaSector(Fn&& fn) {
    for (auto* g : {&pCache->grupo1, &pCache->grupo2})
      for (TDatosTrazaSector& d : *g) fn(d);
  }
};

// The bounding sphere of the cached record meets the context.
bool EnPantalla(const TProyeccionTraza& proy, const GEContextoGrafico& ctx, const TDatosTrazaSector& d) {
  const TPixelTraza c = proy.Pixel(d.vCentro);
  // The sphere is tested as a square of pixels around its projected centre. With radius 50 and
  // zoom 0.5 the margin is 25, so a centre at x = -20 is kept and one at x = -30 is skipped.
  const int32_t r = TruncaPixel(d.fRadio * proy.GetZoom());
  return -r <= c.x && c.x < ctx.GetAncho() + r && -r <= c.y && c.y < ctx.GetAlto() + r;
}

// Draws each side as a frame: cyan uprights joining the two heights, red for the higher edge and
// green for the lower. With heights 40 here and 10 in the neighbour, this sector's edge is red. A
// colour of 0 in uRelleno means no fill.
void TrazaSector(GEContextoGrafico& ctx, const TProyeccionTraza& proy, const TDatosTrazaSector& d, uint16_t uRelleno) {
  if (!EnPantalla(proy, ctx, d)) return;
  const uint16_t cian = Color(ctx, 0, 255, 255), rojo = Color(ctx, 255, 0, 0), verde = Color(ctx, 0, 255, 0);
  for (const TAnilloTraza& r : d.anillos) {
    proy.Linea(ctx, r.p0, r.p2, cian);
    proy.Linea(ctx, r.p1, r.p3, cian);
    // Only the start of the side is compared. At equal heights the own edge is green and the
    // neighbour's red, and the red one is drawn last, so a flat side shows red.
    const bool bArriba = r.p0.z > r.p2.z;
    proy.Linea(ctx, r.p0, r.p1, bArriba ? rojo : verde);
    proy.Linea(ctx, r.p2, r.p3, bArriba ? verde : rojo);
  }
  if (uRelleno) {
    std::vector<TVector2> p;
    // The starts of the sides, taken in order, form the outline at the sector's own height, so the
    // fill depends on the sides being stored in sequence around the sector.
    for (const TAnilloTraza& r : d.anillos) {
      const TPixelTraza q = proy.Pixel(r.p0);
      p.push_back({float(q.x), float(q.y)});
    }
    RellenaProyectado(ctx, p.data(), uint32_t(p.size()), uRelleno, 3);
  }
  TVector2 c{0, 0};
  d.pSector->GetCorriente(&c);
  // A sector without current gets no line. Otherwise the line runs from the reference point for 30
  // times the current vector: (0.5, 0) gives 15 units along x.
  if (c.x != 0 || c.y != 0) {
    const TVector3& ref = d.pSector->m_vCentro;
    proy.Linea(ctx, ref, {ref.x + 30.0f * c.x, ref.y + 30.0f * c.y, ref.z}, Color(ctx, 255, 255, 70));
  }
}

// A polygon of the pass's list through the given points.
void AnadePoligono(CListaPoligonos3D& lista, int32_t iModo, bool bSombreado, std::initializer_list<TVector3> puntos,
                   uint16_t uRelleno, uint16_t uBorde, bool bBorde) {
  TPoligono3D* p = lista.AnadePoligono(iModo, false, int32_t(puntos.size()), uRelleno, uBorde, bSombreado);
  // When the list gives no polygon, this one is left out and the rest of the trace goes on.
  if (!p) return;
  int32_t i = 0;
  for (const TVector3& v : puntos) p->pVertices[i++] = v;
  p->bBorde = bBorde ? 1 : 0;
}

// The test is strict: 10 and 10.5 are equal, 10 and 11 are not.
bool Igual(float a, float b) { return std::fabs(a - b) < kIgualAltura; }

// The step wall between a side's two heights at its start (a0, b0) and its end (a1, b1): four
// corners when both ends differ, three when one does, nothing when neither does.
void AnadePared(CListaPoligonos3D& lista, int32_t iModo, bool bSombreado, const TVector3& a0, const TVector3& a1,
                const TVector3& b0, const TVector3& b1, uint16_t uRelleno, uint16_t uBorde) {
  // Each end is judged separately because sloping floors can meet at one end only. With heights 0
  // and 30 at the start and 0 and 0 at the end, the result is the triangle a0, b0, a1.
  const bool bInicio = !Igual(a0.z, b0.z), bFin = !Igual(a1.z, b1.z);
  if (bInicio && bFin) AnadePoligono(lista, iModo, bSombreado, {a0, a1, b1, b0}, uRelleno, uBorde, true);
  else if (bInicio) AnadePoligono(lista, iModo, bSombreado, {a0, b0, a1}, uRelleno, uBorde, true);
  else if (bFin) AnadePoligono(lista, iModo, bSombreado, {a1, b1, a0}, uRelleno, uBorde, true);
}

// Averages two 5-6-5 pixels in one operation. The mask clears the lowest bit of each channel, so
// the halving cannot spill a bit into the channel below: 0xF800 and 0x07E0 become 0xF000 and
// 0x07C0, which average to 0x7BE0.
uint16_t Mezcla(uint16_t a, uint16_t b) { return uint16_t(((a & 0xF7DE) + (b & 0xF7DE)) >> 1); }

// Rule 2: the blend of the palette colours of every zone the sector belongs to.
uint16_t ColorZonas(const GEContextoGrafico& ctx, const CMapaSectores& m, const CSector& s, bool& bBorde) {
  static constexpr int kPaleta[12][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {191, 0, 0}, {0, 191, 0}, {0, 0, 191},
                                         {127, 0, 0}, {0, 127, 0}, {0, 0, 127}, {64, 0, 0},  {0, 64, 0},  {0, 0, 64}};
  bool bHay = false;
  uint16_t c = 0;
  // The limit is the smaller of the map's zone count and MAX_ZONAS, so EnZona is not asked about a
  // zone number beyond that maximum.
  for (uint32_t z = 0; z < m.m_nZonas && z < uint32_t(CSector::MAX_ZONAS); ++z) {
    if (!s.EnZona(z)) continue;
    const int* k = kPaleta[z % 12];
    const uint16_t cz = Color(ctx, k[0], k[1], k[2]);
    // The first zone sets the colour and each later one is averaged with the result so far, so
    // later zones weigh more: with three zones the shares are a quarter, a quarter and a half.
    c = bHay ? Mezcla(c, cz) : cz;
    bHay = true;
  }
  // Only a sector outside every zone keeps its border; it is painted dark grey.
  bBorde = !bHay;
  return bHay ? c : Color(ctx, 64, 64, 64);
}

uint16_t ColorTipo(const GEContextoGrafico& ctx, const CSector& s) {
  // This test comes first, so a sector that cannot be walked is near black whatever its type.
  if (!s.EsTransitable()) return Color(ctx, 16, 16, 16);
  switch (s.m_uTipo) {
    case TIERRA: return Color(ctx, 255, 128, 0);
    case NIEVE: return Color(ctx, 255, 255, 255);
    case AGUA: return Color(ctx, 0, 0, 255);
    case ORILLA: return Color(ctx, 15, 135, 255);
    case SUBMARINO: return Color(ctx, 16, 96, 112);
    default: return Color(ctx, 255, 0, 0);
  }
}

struct TOpciones3D {
  int32_t iModo = 1;
  bool bSombreado = true;
  // 1 colours by ground type and 2 by zones; with any other value uColor is used as it is.
  int32_t iRegla = 1;
  uint16_t uColor = 0;
  bool bParedes = true;
  // Sectors with at least one of these flag bits are painted green. At 0 no sector matches, so
  // together with bSoloResaltados nothing is added.
  uint16_t uMascara = 0;
  bool bSoloResaltados = false;
};

// Adds the floor and step walls of one sector to the list. The context serves only for the screen
// test and the colours; nothing is painted until the list is drawn.
void TrazaSector3D(CListaPoligonos3D& lista, const TOpciones3D& o, GEContextoGrafico& ctx, const TProyeccionTraza& proy,
                   const CMapaSectores& m, const TDatosTrazaSector& d) {
  if (!EnPantalla(proy, ctx, d)) return;
  const CSector& s = *d.pSector;
  bool bBorde = true;
  uint16_t c = o.uColor;
  if (o.iRegla == 1) c = ColorTipo(ctx, s);
  else if (o.iRegla == 2) c = ColorZonas(ctx, m, s, bBorde);
  // The highlight replaces the colour chosen by the rule, and one matching bit is enough. The
  // early return also skips the walls of a sector that is not highlighted.
  if (o.uMascara & s.m_uFlags) c = Color(ctx, 0, 255, 0);
  else if (o.bSoloResaltados) return;
  // Fewer than three sides enclose no area, so there is neither floor nor wall to add.
  if (d.iNumLados < 3) return;
  TPoligono3D* p = lista.AnadePoligono(o.iModo, false, d.iNumLados, c, Color(ctx, 128, 0, 0), o.bSombreado);
  if (p) {
    for (int32_t i = 0; i < d.iNumLados; ++i) p->pVertices[i] = d.anillos[size_t(i)].p0;
    p->bBorde = bBorde ? 1 : 0;
  }
  if (!o.bParedes) return;
  for (int32_t i = 0; i < d.iNumLados; ++i) {
    const CSector* v = s.m_pLados[i].m_pVecino;
    // A step belongs to two sectors, so only the one with the lower index adds it: between sectors
    // 4 and 9 it is 4. This avoids two coincident walls. Sides without a neighbour have no step.
    if (!v || v->m_nIndice <= s.m_nIndice) continue;
    const TAnilloTraza& r = d.anillos[size_t(i)];
    AnadePared(lista, o.iModo, o.bSombreado, r.p0, r.p1, r.p2, r.p3, Color(ctx, 160, 160, 160), Color(ctx, 64, 0, 0));
  }
}

// Shows an occluder as a block: the sector's outline laid flat at fAltura as a lid, with walls
// from its floor up to that height. Unlike TrazaSector3D it makes no screen test.
void TrazaSectorOclusor(CListaPoligonos3D& lista, const TOpciones3D& o, float fAltura, GEContextoGrafico& ctx,
                        const TDatosTrazaSector& d) {
  if (d.iNumLados < 3) return;
  TPoligono3D* p = lista.AnadePoligono(o.iModo, false, d.iNumLados, Color(ctx, 50, 100, 50), Color(ctx, 128, 0, 0),
                                       o.bSombreado);
  if (p)
    for (int32_t i = 0; i < d.iNumLados; ++i) {
      const TVector3& a = d.anillos[size_t(i)].p0;
      p->pVertices[i] = {a.x, a.y, fAltura};
    }
  if (!o.bParedes) return;
  const CSector& s = *d.pSector;
  for (int32_t i = 0; i < d.iNumLados; ++i) {
    const CSector* v = s.m_pLados[i].m_pVecino;
    // Between two adjoining occluders the wall would lie inside the joined block, so walls are
    // raised only towards sectors that do not occlude and where there is no neighbour.
    if (v && v->EsOclusor()) continue;
    const TAnilloTraza& r = d.anillos[size_t(i)];
    AnadePared(lista, o.iModo, o.bSombreado, r.p0, r.p1, {r.p0.x, r.p0.y, fAltura}, {r.p1.x, r.p1.y, fAltura},
               Color(ctx, 25, 50, 25), Color(ctx, 64, 0, 0));
  }
}

// The pass's list, created by its first 3D sector trace with the viewer's camera and angles.
CListaPoligonos3D* ListaDePasada(VentanaVisorMundo& visor) {
  // Later traces of the pass add to the same list, which keeps the camera of the first one.
  // FinTrazasVisor therefore has to close each viewer's pass before another viewer starts drawing.
  if (g_pListaPasada) return &g_pListaPasada->lista;
  if (!visor.GetRender()) return nullptr;
  g_pListaPasada.reset(new (std::nothrow) TListaPasada());
  if (!g_pListaPasada) return nullptr;
  // The transform is filled in before Init receives its address.
  g_pListaPasada->vista = {visor.GetOrigen().x, visor.GetOrigen().y, visor.GetZoom()};
  // A failed allocation leaves the list empty: nothing is drawn and nothing else fails.
  g_pListaPasada->lista.Init(visor.GetProyeccion(), &g_pListaPasada->vista, visor.GetAnguloCamara(),
                             visor.GetInclinacionCamara());
  return &g_pListaPasada->lista;
}

void DibujaLista(CListaPoligonos3D& lista, GEContextoGrafico& ctx, VentanaVisorMundo& visor) {
  GERenderEscena* r = visor.GetRender();
  if (!r) return;
  lista.Dibuja(&ctx, &visor, r->GetRectVisor(), r->GetRegistroVisor());
}

// Every entity of the viewer's scene that is shown and stands in its rectangle joins the solids.
void AnadeEntidades(CListaPoligonos3D& lista, VentanaVisorMundo& visor) {
  GERenderEscena* r = visor.GetRender();
  GEFondo3D* f = r ? r->m_pEscena : nullptr;
  if (!f) return;
  const TRectVista rect = r->GetRectVisor();
  for (CLista<GEEntidadVisual*>* l : {&f->m_lObjetosFondo, &f->m_lBichos, &f->m_lPreferentes})
    for (auto* n = l->Primero(); n; n = l->Siguiente(n)) {
      // Null entries and hidden entities are discarded before the rectangle test.
      GEEntidadVisual* e = n->m_Elemento;
      if (e && !e->EstaOculta() && e->EnVisor(rect, r->m_Camara)) lista.AnadeObjeto(e);
    }
}

// The name of a zone over its sectors of one group: they are outlined and filled with the page
// row's colour; the name is printed once over the mean of their reference points.
void TrazaZona(GEContextoGrafico& ctx, const TProyeccionTraza& proy, const std::vector<TDatosTrazaSector>& grupo,
               int32_t iZona, int32_t iFila, bool& bNombreEscrito, const char* szNombre) {
  static constexpr int kColores[kPaginaZonas][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                                    {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
  // A negative zone number means nothing to draw here. It has to be stopped before the cast to
  // unsigned below, which would turn it into a huge index.
  if (iZona < 0) return;
  // The double remainder keeps the index between 0 and 5 even for a negative row: row 7 gives 1
  // and row -1 gives 5.
  const int* k = kColores[((iFila % kPaginaZonas) + kPaginaZonas) % kPaginaZonas];
  const uint16_t c = Color(ctx, k[0], k[1], k[2]);
  TVector3 suma{0, 0, 0};
  int32_t n = 0;
  for (const TDatosTrazaSector& d : grupo) {
    if (!d.pSector->EnZona(uint32_t(iZona))) continue;
    TrazaSector(ctx, proy, d, c);
    const TVector3& ref = d.pSector->m_vCentro;
    suma = {suma.x + ref.x, suma.y + ref.y, suma.z + ref.z};
    ++n;
  }
  // The caller passes the same flag for both groups, so the name goes over the first group that
  // has sectors in the zone, and its position averages that group alone. The test on n also
  // protects the division below.
  if (bNombreEscrito || n == 0 || !szNombre) return;
  const TPixelTraza p = proy.Pixel({suma.x / float(n), suma.y / float(n), suma.z / float(n)});
  GEContextoGrafico::Printf(&ctx, p.x, p.y, Color(ctx, 255, 255, 255), 0, "%s", szNombre);
  bNombreEscrito = true;
}

// Moves on one page and wraps to the start past the end. With 14 rows the first row goes 0, 6, 12
// and back to 0; with no rows it is always 0.
int32_t Avanza(int32_t iPrimera, int32_t iTotal) {
  const int32_t i = iPrimera + kPaginaZonas;
  return i >= iTotal ? 0 : i;
}

// The dynamic_cast gives null when there is no mission object or it is of another class, and the
// trace then has no rows.
CZonasIntendencia* ZonasMision() {
  auto* i = g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
  return i ? i->GetZonas() : nullptr;
}

void ZonasIntendencia(GEContextoGrafico& ctx, TPasoSectores& paso, int32_t iEscenario, bool bAvanza) {
  const CZonasIntendencia* z = ZonasMision();
  // The count is limited before the conversion so that it cannot turn negative.
  const int32_t nFilas = z ? int32_t(std::min<uint32_t>(z->m_nFilas, INT32_MAX)) : 0;
  int32_t& iPrimera = g_iPrimeraZonaIntendencia;
  if (bAvanza) iPrimera = Avanza(iPrimera, nFilas);
  for (int32_t f = iPrimera; z && f < nFilas && f < iPrimera + kPaginaZonas; ++f) {
    const ZonaIntendencia& fila = z->m_pFilas[f];
    for (uint32_t k = 0; k < fila.m_nParejas; ++k) {
      // A row holds pairs of scenario and zone in two parallel arrays; only those of the viewer's
      // scenario are drawn.
      if (fila.m_piEscenarios[k] != iEscenario) continue;
      // The flag starts afresh for each pair, so a row with two zones in this scenario shows its
      // name over each of them.
      bool bEscrito = false;
      TrazaZona(ctx, paso.proy, paso.pCache->grupo1, fila.m_piZonas[k], f, bEscrito, fila.m_szNombre);
      TrazaZona(ctx, paso.proy, paso.pCache->grupo2, fila.m_piZonas[k], f, bEscrito, fila.m_szNombre);
    }
  }
  GEContextoGrafico::Printf(&ctx, 500, 0, 0xFFFF, 0, "Zonas Intendencia");
}

void ZonasFisicas(GEContextoGrafico& ctx, TPasoSectores& paso, int32_t iEscenario, bool bAvanza) {
  const CMapaSectores& m = *paso.pMapa;
  const int32_t nZonas = int32_t(std::min<uint32_t>(m.m_nZonas, INT32_MAX));
  int32_t& iPrimera = g_iPrimeraZonaFisica;
  if (bAvanza) iPrimera = Avanza(iPrimera, nZonas);
  for (int32_t z = iPrimera; z < nZonas && z < iPrimera + kPaginaZonas; ++z) {
    bool bEscrito = false;
    const char* szNombre = m.GetZona(uint32_t(z))->m_szNombre;
    // The zone number also serves as the row, so a zone's colour is its number modulo 6, the same
    // rule applied to the positions below.
    TrazaZona(ctx, paso.proy, paso.pCache->grupo1, z, z, bEscrito, szNombre);
    TrazaZona(ctx, paso.proy, paso.pCache->grupo2, z, z, bEscrito, szNombre);
  }
  // These must match the colours in TrazaZona, since a shared colour is what ties a position to
  // its target zone.
  static constexpr int kColores[kPaginaZonas][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                                    {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
  const CBancoPosiciones* b = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
  for (auto* n = b ? b->m_lPosiciones.Primero() : nullptr; n; n = b->m_lPosiciones.Siguiente(n)) {
    const auto* p = dynamic_cast<const CPosPredef*>(n->m_Elemento);
    if (!p || !p->m_szZonaTarget[0] || p->GetIndiceEscenario() != iEscenario) continue;
    const int32_t l = m.BuscaZona(p->m_szZonaTarget);
    // Only positions whose target zone is on the visible page are drawn. A negative search result
    // falls below the first row and is dropped here too.
    if (l < iPrimera || l >= iPrimera + kPaginaZonas) continue;
    const int* k = kColores[l % kPaginaZonas];
    const uint16_t c = Color(ctx, k[0], k[1], k[2]);
    const TVector3& v = p->m_Pos.vPos;
    // The circle marks the position and the line, 20 times the heading vector, shows which way it
    // faces.
    paso.proy.Circulo(ctx, v, 10.0f, 20, c);
    const TVector2 d = det::heading_vector(uint32_t(p->m_aAngulo));
    paso.proy.Linea(ctx, v, {v.x + 20.0f * d.x, v.y + 20.0f * d.y, v.z}, c);
  }
  GEContextoGrafico::Printf(&ctx, 500, 0, 0xFFFF, 0, "Zonas 'Fisicas'");
}

}  // namespace

// The first call builds the records of every map, which are then all current. Later calls
// recompute only the marked sectors of the given map.
void CacheTrazasSectores(int32_t iEscenario) {
  if (!g_pMundo) return;
  if (!g_pCache) {
    ConstruyeCache();
    return;
  }
  TCacheMapaTrazas* c = CacheDe(iEscenario);
  // The map's own mark spares walking all its records on each trace when nothing has changed.
  if (!c || !c->bCambiado) return;
  c->bCambiado = 0;
  for (auto* g : {&c->grupo1, &c->grupo2})
    for (TDatosTrazaSector& d : *g)
      if (d.bCambiado) CalculaRegistro(d);
}

// Marks a record for recomputing at the next trace of its map. Before the cache exists there is
// nothing to mark, as the build reads the live sectors. Only this sector's record is marked:
// neighbours copy its height into their p2 and p3, so they need a call of their own.
void MarcaSectorCambiado(CMapaSectores* pMapa, CSector* pSector) {
  if (!g_pCache || !pMapa || !pSector || !g_pMundo) return;
  for (size_t i = 0; i < g_pCache->size(); ++i) {
    if (Mapa(int32_t(i)) != pMapa) continue;
    TCacheMapaTrazas& c = (*g_pCache)[i];
    std::vector<TDatosTrazaSector>& g = pSector->EsDoble() ? c.grupo2 : c.grupo1;
    const uint32_t k = pMapa->IndiceEnGrupo(pSector);
    // The record must point back to this very sector; if the index leads elsewhere, nothing is
    // marked.
    if (k >= g.size() || g[k].pSector != pSector) return;
    // Both marks are needed: without the map's one CacheTrazasSectores would return before
    // reaching the record.
    g[k].bCambiado = 1;
    c.bCambiado = 1;
    return;
  }
}

// Run it while the sectors still exist or right as they go, and before any further trace. The next
// trace rebuilds the cache from the current world.
void LiberaCacheTrazas() {
  g_pCache.reset();
  g_pListaPasada.reset();
}

// Gives the records as they stand, without building or refreshing them, and null if there are
// none. The pointer is valid until the cache is released.
const TCacheMapaTrazas* GetCacheTrazas(int32_t iEscenario) { return CacheDe(iEscenario); }

CListaPoligonos3D* GetListaPoligonosTrazas() { return g_pListaPasada ? &g_pListaPasada->lista : nullptr; }

// The reference lets a caller set the page directly. The value must not be negative, because zone
// rows are indexed from it.
int32_t& PrimeraZonaIntendencia() { return g_iPrimeraZonaIntendencia; }
int32_t& PrimeraZonaFisica() { return g_iPrimeraZonaFisica; }

void TrazaSectores(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t) {
  TPasoSectores paso(visor);
  if (paso.Valido()) paso.CadaSector([&](const TDatosTrazaSector& d) { TrazaSector(ctx, paso.proy, d, 0); });
}

void TrazaIdSectores(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t) {
  TPasoSectores paso(visor);
  if (!paso.Valido()) return;
  const uint16_t rojo = Color(ctx, 255, 0, 0);
  paso.CadaSector([&](const TDatosTrazaSector& d) {
    if (!EnPantalla(paso.proy, ctx, d)) return;
    const TPixelTraza p = paso.proy.Pixel(d.pSector->m_vCentro);
    GEContextoGrafico::Printf(&ctx, p.x, p.y, rojo, 0, "%d", int32_t(d.pSector->m_nIndice));
  });
}

// Prints a legend for each active flag of the trace and returns the union of their sector masks.
// Bit i + 1 switches on entry i, as bit 0 is used by TrazaSectores3D. Flags of 6 set bits 1 and 2,
// so the result is 0x2000 | 0x0400 = 0x2400.
uint16_t LeyendaFlagsSector(GEContextoGrafico& ctx, int32_t iIndiceTraza) {
  struct TLeyenda {
    const char* szTexto;
    int32_t y;
    uint16_t uMascara;
  };
  static constexpr TLeyenda kLeyendas[] = {{"VALLA", 50, 0x2000},
                                           {"HUELLAS", 70, 0x0400},
                                           {"AGACHADO", 90, 0x0020},
                                           {"ENTERRABLE", 110, 0x0100},
                                           {"ESCALERAS", 130, 0x0200}};
  int32_t w = 0, h = 0;
  TamPantallaTrazas(w, h);
  const uint32_t uFlags = FlagsTrazaMundo(iIndiceTraza);
  uint16_t uMascara = 0;
  for (size_t i = 0; i < std::size(kLeyendas); ++i) {
    if (!(uFlags & (1u << (i + 1)))) continue;
    GEContextoGrafico::Printf(&ctx, w - 100, kLeyendas[i].y, 0xFFFF, 0, "%s", kLeyendas[i].szTexto);
    uMascara |= kLeyendas[i].uMascara;
  }
  return uMascara;
}

void TrazaSectores3D(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice) {
  TOpciones3D o;
  o.uMascara = LeyendaFlagsSector(ctx, iIndice);
  // Bit 0 leaves only the highlighted sectors, so it needs at least one legend active to show
  // anything.
  o.bSoloResaltados = (FlagsTrazaMundo(iIndice) & 1u) != 0;
  // "Sectores 3D Solidos" copies shaded solids; "Sectores 3D Alias" blends flat ones.
  o.iModo = iIndice == TRAZA_SECTORES_3D ? 1 : 3;
  o.bSombreado = iIndice == TRAZA_SECTORES_3D;
  CListaPoligonos3D* lista = ListaDePasada(visor);
  TPasoSectores paso(visor);
  if (!lista || !paso.Valido()) return;
  paso.CadaSector([&](const TDatosTrazaSector& d) { TrazaSector3D(*lista, o, ctx, paso.proy, *paso.pMapa, d); });
}

void TrazaSectoresOclusores(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t) {
  CListaPoligonos3D* lista = ListaDePasada(visor);
  TPasoSectores paso(visor);
  if (!lista || !paso.Valido()) return;
  TOpciones3D o;
  o.iModo = 3, o.bSombreado = false;
  // The lid lies 100 units above the map's top height, so all the blocks end at one level: a top
  // of 250 gives 350.
  const float fAltura = paso.pMapa->m_fZMax + 100.0f;
  paso.CadaSector([&](const TDatosTrazaSector& d) {
    if (d.pSector->EsOclusor()) TrazaSectorOclusor(*lista, o, fAltura, ctx, d);
  });
}

void TrazaZonasSectores(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice) {
  // Bit 0 acts once: it is cleared as the page moves on.
  const bool bAvanza = (FlagsTrazaMundo(iIndice) & 1u) != 0;
  // The call toggles the bit, so it is made only when the bit is set.
  if (bAvanza) ConmutaBitTrazaMundo(iIndice, 0);
  const bool bFisicas = (FlagsTrazaMundo(iIndice) & 2u) != 0;
  TPasoSectores paso(visor);
  // Without a usable map only the title is printed, and the page stays where it was although bit 0
  // has been cleared.
  if (!paso.Valido()) {
    GEContextoGrafico::Printf(&ctx, 500, 0, 0xFFFF, 0, bFisicas ? "Zonas 'Fisicas'" : "Zonas Intendencia");
    return;
  }
  if (bFisicas) ZonasFisicas(ctx, paso, visor.GetEscenario(), bAvanza);
  else ZonasIntendencia(ctx, paso, visor.GetEscenario(), bAvanza);
}

void TrazaZonasSectores3D(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t) {
  TPasoSectores paso(visor);
  if (!paso.Valido()) return;
  // This trace uses a list of its own and draws it at once, so its polygons are not sorted with
  // the shared list or the entities. The transform lives in the same local object and lasts until
  // the drawing is done.
  TListaPasada propia;
  propia.vista = {visor.GetOrigen().x, visor.GetOrigen().y, visor.GetZoom()};
  if (propia.lista.Init(visor.GetProyeccion(), &propia.vista, visor.GetAnguloCamara(), visor.GetInclinacionCamara()) != 0)
    return;
  TOpciones3D o;
  o.iModo = 3, o.bSombreado = false, o.iRegla = 2;
  paso.CadaSector([&](const TDatosTrazaSector& d) { TrazaSector3D(propia.lista, o, ctx, paso.proy, *paso.pMapa, d); });
  DibujaLista(propia.lista, ctx, visor);
}

void TrazaTramosParedes(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t) {
  TPasoSectores paso(visor);
  if (!paso.Valido()) return;
  const uint16_t blanco = Color(ctx, 255, 255, 255), magenta = Color(ctx, 255, 0, 255);
  paso.CadaSector([&](const TDatosTrazaSector& d) {
    const CSector& s = *d.pSector;
    for (uint32_t i = 0; i < s.m_nLados; ++i) {
      const CArrayDin<TTramoPared>* t = s.m_pLados[i].m_pTramos;
      // A side without stretches is drawn whole in magenta, using the cached corners; the others
      // show each stretch in white with its area number.
      if (!t || t->Num() == 0) {
        const TAnilloTraza& r = d.anillos[i];
        paso.proy.Linea(ctx, r.p0, r.p1, magenta);
        continue;
      }
      for (int32_t k = 0; k < t->Num(); ++k) {
        const TTramoPared& tp = (*t)[k];
        // The stretch stores only x and y, so its heights come from the sector at each end.
        const TVector3 a{tp.fX0, tp.fY0, s.GetAltura(tp.fX0, tp.fY0)}, b{tp.fX1, tp.fY1, s.GetAltura(tp.fX1, tp.fY1)};
        paso.proy.Linea(ctx, a, b, blanco);
        // 5 units to the left of the stretch's middle, across it.
        const float dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
        // The direction turned a quarter to the left: from (0, 0) to (10, 0) the normal is (0, 1)
        // and the label lands at (5, 5). A stretch of zero length gets no offset instead of a
        // division by zero.
        const float nx = l > 0 ? -dy / l : 0, ny = l > 0 ? dx / l : 0;
        const TVector3 m{(a.x + b.x) * 0.5f + 5.0f * nx, (a.y + b.y) * 0.5f + 5.0f * ny, (a.z + b.z) * 0.5f};
        const TPixelTraza p = paso.proy.Pixel(m);
        GEContextoGrafico::Printf(&ctx, p.x, p.y, blanco, 0, "%d\n", tp.iArea);
      }
    }
  });
}

// Closes a viewer's pass and has to run after all its traces, since this is where the shared 3D
// list is finally drawn.
void FinTrazasVisor(GEContextoGrafico& ctx, VentanaVisorMundo& visor) {
  g_iOffsetAyudaTrazas = 0;
  if (!g_pListaPasada) return;
  // Taking the list out of the global leaves it null, so the next pass creates one with its own
  // camera. The list is destroyed on leaving this function.
  std::unique_ptr<TListaPasada> pasada = std::move(g_pListaPasada);
  // The entities join before drawing so that they are depth-sorted together with the sector
  // solids.
  if (visor.GetEscenarioPtr()) AnadeEntidades(pasada->lista, visor);
  DibujaLista(pasada->lista, ctx, visor);
}

void RegistraTrazasSectores() {
  RegistraTrazaMundo(TRAZA_SECTORES, TrazaSectores);
  RegistraTrazaMundo(TRAZA_ID_SECTORES, TrazaIdSectores);
  RegistraTrazaMundo(TRAZA_SECTORES_3D, TrazaSectores3D);
  // Both 3D traces share one function, which tells them apart by the index it receives.
  RegistraTrazaMundo(TRAZA_SECTORES_3D_ALIAS, TrazaSectores3D);
  RegistraTrazaMundo(TRAZA_SECTORES_OCLUSORES, TrazaSectoresOclusores);
  RegistraTrazaMundo(TRAZA_ZONAS_SECTORES, TrazaZonasSectores);
  RegistraTrazaMundo(TRAZA_ZONAS_SECTORES_3D, TrazaZonasSectores3D);
  RegistraTrazaMundo(TRAZA_TRAMOS_PAREDES, TrazaTramosParedes);
}
