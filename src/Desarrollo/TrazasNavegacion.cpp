/*
 * Draws the navigation traces of a world viewer, one drawing function for each trace index.
 * RegistraTrazasNavegacion enters Fila under each index; when called, Fila wraps the viewer in a
 * TPasoTraza and hands it to DibujaTrazaNavegacion, which picks the drawing function. That
 * dispatcher checks g_pMundo and the projection once, and the functions below it use both without
 * asking again. They match what they draw against paso.iEscenario, since a path, link or cable may
 * belong to another scenario than the viewer's. The one state kept between frames is
 * g_pCacheRailes, which TrazaGrafo fills and LiberaCacheRailes frees.
 */
#include "Desarrollo/TrazasNavegacion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "Base/Texto.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Navegacion/CurvaHermite.h"
#include "Juego/Navegacion/FachadaPathFinder.h"
#include "Juego/Navegacion/FachadaPathTool.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/MapaInvasion.h"

namespace trazas_navegacion {

// Half-length along the cable given to a hanging unit that has no volume or whose volume is not a
// cylinder.
constexpr float kRadioColgado = 10.0f;

// A square cell at height z, its edges in the grid traces' four colours and order.
void Celda(GEContextoGrafico& ctx, const TPasoTraza& paso, float x0, float y0, float s, float z) {
  // The corners go round the square, so each edge joins q[i] to q[(i + 1) % 4] and the last one, 3
  // to 0, closes it.
  const TVector3 q[4] = {{x0, y0, z}, {x0 + s, y0, z}, {x0 + s, y0 + s, z}, {x0, y0 + s, z}};
  const uint16_t c[4] = {ColorTraza(ctx, 144, 144, 255), ColorTraza(ctx, 32, 32, 255), ColorTraza(ctx, 0, 0, 255),
                         ColorTraza(ctx, 32, 32, 255)};
  for (int i = 0; i < 4; ++i) paso.proy.Linea(ctx, q[i], q[(i + 1) % 4], c[i]);
}

// Null when the scenario has no sector map. The result points into that map, so it must not be
// kept beyond it.
const CRejilla* Rejilla(int32_t iEscenario, bool bVisibles) {
  const CMapaSectores* m = g_pMundo->GetMapaSectores(iEscenario);
  return m ? (bVisibles ? &m->m_HashBichosVisibles : &m->m_HashBichos) : nullptr;
}

void TrazaRejilla(GEContextoGrafico& ctx, const TPasoTraza& paso, bool bVisibles) {
  const CMapaSectores* m = g_pMundo->GetMapaSectores(paso.iEscenario);
  const CRejilla* r = Rejilla(paso.iEscenario, bVisibles);
  if (!m || !r) return;
  // The cell side is a power of two: a shift of 6 gives cells of 64 units. The whole grid is drawn
  // flat at the map's lowest height.
  const float s = float(1 << r->GetDesplazamiento()), z = m->m_fZMin;
  const uint16_t uLleno = ColorTraza(ctx, 64, 0, 0);
  for (int32_t j = 0; j < r->GetFilas(); ++j)
    for (int32_t i = 0; i < r->GetColumnas(); ++i) {
      const float x0 = r->GetMinX() + float(i) * s, y0 = r->GetMinY() + float(j) * s;
      Celda(ctx, paso, x0, y0, s, z);
      const CRejilla::TCelda* c = r->GetCelda(i, j);
      // An empty cell keeps its outline only; a single unit or dummy is enough to have it filled.
      if (!c || (c->bichos.n == 0 && c->dummies.n == 0)) continue;
      const TPixelTraza p[4] = {paso.proy.Pixel({x0, y0, z}), paso.proy.Pixel({x0 + s, y0, z}),
                                paso.proy.Pixel({x0 + s, y0 + s, z}), paso.proy.Pixel({x0, y0 + s, z})};
      TVector2 v[4];
      for (int k = 0; k < 4; ++k) v[k] = {float(p[k].x), float(p[k].y)};
      ctx.PoligonoRelleno(4, v, uLleno, 3);
      // The other winding, since the fill draws only one.
      const TVector2 w[4] = {v[3], v[2], v[1], v[0]};
      ctx.PoligonoRelleno(4, w, uLleno, 3);
    }
  // The counts of the active viewer's scenario.
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  const VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr;
  // The text comes from the active viewer and not from the one being drawn, so the two can differ
  // in scenario. Without an active viewer or its map no counts are printed.
  if (const CRejilla* a = v ? Rejilla(v->GetEscenario(), bVisibles) : nullptr)
    GEContextoGrafico::Printf(&ctx, 0, 15, ColorTraza(ctx, 255, 255, 255), 0,
                              "NumBichos:         %d\nNumDummys:         %d\nNum Celdas Usadas: %d", a->GetNumBichos(),
                              a->GetNumDummies(), a->GetNumOcupadas());
}

void TrazaHashGrid(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const CMapaSectores* m = g_pMundo->GetMapaSectores(paso.iEscenario);
  if (!m) return;
  const CRejillaSectores& r = m->m_HashSectores;
  const float s = CRejillaSectores::LadoCelda();
  for (int32_t j = 0; j < r.GetFilas(); ++j)
    for (int32_t i = 0; i < r.GetColumnas(); ++i) Celda(ctx, paso, r.EsquinaX(i), r.EsquinaY(j), s, m->m_fZMin);
}

float AlturaBicho(const CBicho& b) { return b.m_Pos.vPos.z + (b.m_pVolColision ? b.m_pVolColision->m_fAltura : 0.0f); }

// Horizontal distance: z is left out, so positions along a sloping cable compare by their place on
// the ground.
float Dist(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Two anchors: the posts, their tops, and the line through the units hanging on it.
void CableDosAnclas(GEContextoGrafico& ctx, const TPasoTraza& paso, const CCable& c) {
  // Reads nodes 0 and 1 without a check; TrazaCables calls this only for a cable of exactly two
  // nodes.
  const CCable::TNodo &na = c.GetNodo(0), &nb = c.GetNodo(1);
  const TVector3 a{na.x, na.y, na.z}, b{nb.x, nb.y, nb.z};
  const TVector3 at{a.x, a.y, a.z + na.fAltura}, bt{b.x, b.y, b.z + nb.fAltura};
  const uint16_t uPoste = ColorTraza(ctx, 224, 160, 160), uBlanco = ColorTraza(ctx, 255, 255, 255);
  paso.proy.Linea(ctx, a, b, uPoste);
  paso.proy.Linea(ctx, a, at, uPoste);
  paso.proy.Linea(ctx, b, bt, uPoste);
  paso.proy.Linea(ctx, at, bt, ColorTraza(ctx, 192, 128, 128));
  // Anchors one above the other give length 0. Their posts and the straight top line are drawn by
  // then, and the return below avoids dividing by zero.
  const float fLargo = Dist(a, b);
  if (!(fLargo > 0)) return;  // no direction to hang anything along
  const float ux = (b.x - a.x) / fLargo, uy = (b.y - a.y) / fLargo;
  // The end of the white line drawn so far. It starts at the first post's top, each hanging unit
  // moves it on, and the last stretch joins it to the second post's top.
  TVector3 actual = at;
  c.CadaColgado([&](const CBicho& u) {
    const CVolumenColision* v = u.m_pVolColision;
    const float d =
        v && v->m_eTipo == CVolumenColision::VOL_CILINDRO ? static_cast<const Cilindro*>(v)->m_fRadio : kRadioColgado;
    // The cable's rise over the distance d. With tops at 100 and 140, a length of 200 and d = 10
    // it is 40 * 10 / 200 = 2, so the near point lies 2 below the unit's top and the far point 2
    // above it.
    const float s = (bt.z - at.z) * d / fLargo, zTop = AlturaBicho(u);
    const TVector3& p = u.m_Pos.vPos;
    TVector3 cerca{p.x - ux * d, p.y - uy * d, zTop - s};
    // Farther from b than the whole length means that the near point fell outside anchor a, so the
    // point above the unit itself takes its place. The far point gets the same test against a.
    if (Dist(cerca, b) > fLargo) cerca = {p.x, p.y, zTop};
    // When this unit overlaps the previous one, its near point lies behind the line's end. It is
    // then skipped, and the line goes straight to the far point.
    if (Dist(cerca, a) > Dist(actual, a)) {
      paso.proy.Linea(ctx, actual, cerca, uBlanco);
      actual = cerca;
    }
    TVector3 lejos{p.x + ux * d, p.y + uy * d, zTop + s};
    if (Dist(lejos, a) > fLargo) lejos = {p.x, p.y, zTop};
    paso.proy.Linea(ctx, actual, lejos, uBlanco);
    actual = lejos;
  });
  paso.proy.Linea(ctx, actual, bt, uBlanco);
}

void CableNodos(GEContextoGrafico& ctx, const TPasoTraza& paso, const CCable& c) {
  const uint16_t uPoste = ColorTraza(ctx, 224, 160, 160), uBlanco = ColorTraza(ctx, 255, 255, 255);
  const int32_t n = c.GetNumNodos();
  for (int32_t i = 0; i < n; ++i) {
    const CCable::TNodo& k = c.GetNodo(i);
    const TVector3 base{k.x, k.y, k.z}, top{k.x, k.y, k.z + k.fAltura};
    paso.proy.Linea(ctx, base, top, uPoste);
    // The last post has no span after it, so n nodes give n posts and n - 1 spans.
    if (i + 1 < n) {
      const CCable::TNodo& s = c.GetNodo(i + 1);
      paso.proy.Linea(ctx, top, {s.x, s.y, s.z + s.fAltura}, uBlanco);
    }
  }
}

void TrazaCables(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  CadaElemento(g_pMundo->m_lCables, [&](ICable* p) {
    const CCable* c = dynamic_cast<const CCable*>(p);
    // Skipping cables with fewer than two nodes also keeps the node reads of CableDosAnclas in
    // range.
    if (!c || c->GetEscenario() != paso.iEscenario || c->GetNumNodos() < 2) return;
    // A cable of two anchors carries its hanging units; a longer one is a bar or gutter of posts.
    if (c->GetNumNodos() == 2)
      CableDosAnclas(ctx, paso, *c);
    else
      CableNodos(ctx, paso, *c);
  });
}

int32_t EscenarioDe(const CSector* s) { return s ? s->GetIndiceEscenario() : -1; }

// Steps per edge curve. PuntosArista adds the starting point, so they give 65 and 17 points.
constexpr int32_t kPasosRail = 64, kPasosRuta = 16;
std::vector<TVector3> PuntosArista(const TAristaRuta& a, const CMapaSectores* m, int32_t nPasos);

// Starts at the second point, so a list of none or one draws nothing.
void Polilinea(GEContextoGrafico& ctx, const TPasoTraza& paso, const std::vector<TVector3>& v, uint16_t uColor) {
  for (size_t k = 1; k < v.size(); ++k) paso.proy.Linea(ctx, v[k - 1], v[k], uColor);
}

// The route-graph paths: each step but the last as its edge's curve.
void TrazaCaminosRutas(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const uint16_t uBlanco = ColorTraza(ctx, 255, 255, 255);
  const CMapaSectores* m = g_pMundo->GetMapaSectores(paso.iEscenario);
  for (int32_t t = 0; t < PathToolRutas::Cuenta(); ++t) {
    const PathToolRutas* pt = PathToolRutas::Get(t);
    const CaminoRutas* c = pt && pt->m_bAsignado ? pt->GetCamino() : nullptr;
    if (!c || !c->m_bInicializado || c->m_iEscenario != paso.iEscenario) continue;
    // Written as i + 1 < count because the count is unsigned: count - 1 would wrap round for a
    // path without edges. With three edges, 0 and 1 are drawn.
    for (uint32_t i = 0; i + 1 < c->NumAristas(); ++i) {
      const TAristaRuta* a = c->GetArista(i);
      if (!a || !a->pNodo1) continue;
      const std::vector<TVector3> v = PuntosArista(*a, m, kPasosRuta);
      Polilinea(ctx, paso, v, uBlanco);
      // The curve's last point has the height of the floor found there, which may differ from the
      // node's own, so a short line joins them.
      if (!v.empty()) paso.proy.Linea(ctx, v.back(), a->pNodo1->vPos, uBlanco);
    }
  }
}

// The facade paths: start, each connection (a corner's two points), goal.
void TrazaCaminosFachada(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const uint16_t uBlanco = ColorTraza(ctx, 255, 255, 255), uVerde = ColorTraza(ctx, 0, 255, 0);
  for (int32_t t = 0; t < FPT_Count(); ++t) {
    const FachadaPathTool* pt = FPT_Get(t);
    const CCaminoFachada* c = pt && pt->m_bAsignado ? pt->m_pCamino.get() : nullptr;
    const CBicho* b = pt ? pt->GetBicho() : nullptr;
    // The scenario is taken from the unit that owns the path tool, so a path whose tool has no
    // unit is not drawn.
    if (!c || !c->m_bInicializado || !b || b->m_iEscenario != paso.iEscenario) continue;
    TVector3 previo = c->m_vInicio;
    paso.proy.Cruz(ctx, previo, uVerde);
    // Draws from the previous point to p and makes p the previous one, so it has to be called in
    // path order.
    auto paso_a = [&](const TVector3& p) {
      paso.proy.Linea(ctx, previo, p, uBlanco);
      paso.proy.Cruz(ctx, p, uVerde);
      previo = p;
    };
    for (const TPuntoCaminoFachada& p : c->m_Puntos) {
      if (p.bEsquina) {
        paso_a(p.vAntesEsquina);
        paso_a(p.vTrasEsquina);
      } else {
        paso_a(p.vPosicion);
      }
    }
    paso_a(c->m_vObjetivo);
  }
}

// The paths of the pool's path tools that walk one: the start on its floor, each node's crossing
// while it stays in the viewer's scenario, then the destination.
void TrazaBuscacaminos(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const uint16_t uVerde = ColorTraza(ctx, 0, 255, 0), uBlanco = ColorTraza(ctx, 255, 255, 255);
  for (int32_t t = 0; t < PM_GetPathToolCount(); ++t) {
    const PathToolBuscador* pt = PM_GetPathTool(t);
    if (!pt || !pt->m_bAsignado || !pt->m_Path.m_bInicializado) continue;
    const CPath& p = pt->m_Path;
    const CSector* s0 = p.m_Inicio.m_pSector;
    // The start's height is read from its sector's floor, so a path whose start has no sector is
    // left out whole.
    if (!s0) continue;
    TVector3 previo{p.m_vInicio.x, p.m_vInicio.y, s0->GetAltura(p.m_vInicio.x, p.m_vInicio.y)};
    int32_t iPrevio = EscenarioDe(s0);
    if (iPrevio == paso.iEscenario) paso.proy.Cruz(ctx, previo, uVerde);
    // Path nodes are numbered from 1. The loop stops at the smaller of the path's own count and
    // the size of the stored list.
    for (uint32_t i = 1; i <= p.m_nNodos && i <= p.m_Nodos.size(); ++i) {
      const TNodoPath& n = p.Nodo(i);
      const int32_t e = EscenarioDe(n.m_pSector);
      // A leg is drawn only when both its ends are in the viewer's scenario. If the start and
      // three nodes lie in scenarios 0, 0, 1, 1, a viewer of 0 gets the first leg alone, and a
      // viewer of 1 the leg between the last two nodes and the one to the destination.
      if (e == iPrevio && e == paso.iEscenario) {
        paso.proy.Linea(ctx, previo, n.m_vPuntoCruce, uBlanco);
        paso.proy.Cruz(ctx, n.m_vPuntoCruce, uVerde);
      }
      // Moves on even when nothing was drawn, so that the next leg is judged by its real
      // predecessor.
      previo = n.m_vPuntoCruce, iPrevio = e;
    }
    if (iPrevio == paso.iEscenario) {
      paso.proy.Linea(ctx, previo, p.m_vDestino, uBlanco);
      paso.proy.Cruz(ctx, p.m_vDestino, uVerde);
    }
  }
  TrazaCaminosRutas(ctx, paso);
  TrazaCaminosFachada(ctx, paso);
}

// A link's end: its node, or, when the node lies in another scenario, the link's door (its own
// place: the sister door is what a unit walking the link reaches, and the map reports a missing
// one each time it is asked, which a trace drawn every frame must not do).
bool Extremo(const MI_Arista& a, int32_t k, int32_t iEscenario, TVector3& p) {
  // k is 0 or 1, the link's two ends. When the result is false p is left unwritten, so the caller
  // must not use it.
  const MI_Nodo* n = a.pNodos[k];
  if (n && EscenarioDe(n->Pos.pSector) == iEscenario) {
    p = n->Pos.vPos;
    return true;
  }
  if (!a.pBicho || a.pBicho->m_iEscenario != iEscenario) return false;
  p = a.pBicho->m_Pos.vPos;
  return true;
}

void TrazaMapaInvasiones(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const MI_Mapa* m = dynamic_cast<const MI_Mapa*>(g_pMundo->m_pMapaInvasion);
  if (!m) return;
  // Counts down on an unsigned index: the test comes before the decrement, so the body still runs
  // for 0 and the loop then ends.
  for (uint32_t i = m->NumAristas(); i-- > 0;) {
    const MI_Arista* a = m->GetArista(i);
    TVector3 p0, p1;
    if (!a || !Extremo(*a, 0, paso.iEscenario, p0) || !Extremo(*a, 1, paso.iEscenario, p1)) continue;
    // A weight past the map's most is drawn as the most.
    const uint32_t w = std::min(a->uPeso, MI_Arista::PESO_MAXIMO);
    // Light links are white and heavy ones red: weight 0 gives t = 255, half the maximum about
    // 128, the maximum 0.
    const int t = 255 - int(w * 255 / MI_Arista::PESO_MAXIMO);
    const uint16_t uColor = ColorTraza(ctx, 255, t, t);
    paso.proy.Linea(ctx, p0, p1, uColor);
    if (a->eTipo == ARISTA_POSICIONES)
      for (const IPosicionPredefinida* ip : a->aPosiciones) {
        const CPosPredef* pp = dynamic_cast<const CPosPredef*>(ip);
        if (pp && pp->GetIndiceEscenario() == paso.iEscenario)
          paso.proy.Linea(ctx, p1, pp->m_Pos.vPos, ColorTraza(ctx, 0, 250, 100));
      }
    const TPixelTraza c = paso.proy.Pixel({(p0.x + p1.x) / 2, (p0.y + p1.y) / 2, (p0.z + p1.z) / 2});
    // Prints the link's real weight, not the capped one that chose the colour.
    GEContextoGrafico::Printf(&ctx, c.x, c.y, uColor, 0, "%d", int(a->uPeso));
  }
  for (uint32_t i = 0; i < m->NumNodos(); ++i) {
    const MI_Nodo* n = m->GetNodo(i);
    if (!n || n->sToken.empty()) continue;
    const TPixelTraza c = paso.proy.Pixel(n->Pos.vPos);
    GEContextoGrafico::Printf(&ctx, c.x, c.y, ColorTraza(ctx, 255, 0, 0), 0, "%s", n->sToken.c_str());
  }
}

// The curve points of the first rail graph, kept between frames: built for a mission (its name)
// from a tick on, and built again when the mission is another or its ticks went back (restarted
// or loaded).
struct TCacheRailes {
  int64_t iTick = -1;
  char szMision[32] = {};
  // True from a rebuild until TrazaGrafo has gone through all the edges once; while it is set the
  // points are computed instead of reused.
  bool bLlenar = false;
  // One list per edge, at the edge's own index in the graph's m_Aristas.
  std::vector<std::vector<TVector3>> puntos;
};
std::unique_ptr<TCacheRailes> g_pCacheRailes;

// The edge's curve, each point on the floor of the sector reached from the previous one.
std::vector<TVector3> PuntosArista(const TAristaRuta& a, const CMapaSectores* m, int32_t nPasos) {
  // Stays empty when the edge lacks a node; otherwise it gets nPasos + 1 points, the first being
  // node 0's own position.
  std::vector<TVector3> v;
  if (!a.pNodo0 || !a.pNodo1) return v;
  CCurvaHermite c;
  c.Init(1.0f);
  const TVector3 &p0 = a.pNodo0->vPos, &p1 = a.pNodo1->vPos;
  c.Define({p0.x, p0.y}, {p1.x, p1.y}, a.vR1, a.vR4);
  TVector3 previo = p0;
  CSector* s = m ? m->GetSector2D(p0.x, p0.y) : nullptr;
  v.push_back(p0);
  for (int32_t k = 1; k <= nPasos; ++k) {
    TVector2 q{0, 0};
    c.EvaluaEn(float(k) / float(nPasos), &q, nullptr);
    // Each search starts from the previous point and its sector, so the points have to be computed
    // in order from node 0.
    if (m) s = m->BuscaSectorDesde(previo, q.x, q.y, previo.z, s);
    // Where no sector is found the point keeps the previous height; without a map the whole curve
    // stays at node 0's height.
    const TVector3 punto{q.x, q.y, s ? s->GetAltura(q.x, q.y) : previo.z};
    v.push_back(punto);
    previo = punto;
  }
  return v;
}

void CacheRailesAlDia(const CGrafoRuta& g) {
  const int64_t iTick = g_pJuego ? int64_t(g_pJuego->GetTicks()) : 0;
  TCacheRailes* c = g_pCacheRailes.get();
  // Compares at most 31 characters, as many as the copy below keeps, so a longer mission name
  // still matches its shortened copy and does not cause a rebuild every frame.
  if (!c || iTick < c->iTick || !IgualesSinCasoN(c->szMision, g_pMundo->m_szMision, sizeof c->szMision - 1)) {
    g_pCacheRailes = std::make_unique<TCacheRailes>();
    // The assignment above destroyed the old cache, so c has to be read again before it is used.
    c = g_pCacheRailes.get();
    c->iTick = iTick;
    std::snprintf(c->szMision, sizeof c->szMision, "%.31s", g_pMundo->m_szMision);
    c->puntos.resize(g.m_Aristas.size());
    c->bLlenar = true;
  }
}

// The far edges are excluded: a width of 800 accepts x from 0 to 799.
bool Dentro(const GEContextoGrafico& ctx, const TPixelTraza& p) {
  return p.x >= 0 && p.y >= 0 && p.x < ctx.GetAncho() && p.y < ctx.GetAlto();
}

void TrazaGrafo(GEContextoGrafico& ctx, const TPasoTraza& paso, const CGrafoRuta& g, bool bPrimero) {
  const CMapaSectores* m = g_pMundo->GetMapaSectores(g.m_iEscenario);
  const uint16_t uRojo = ColorTraza(ctx, 255, 0, 0), uBlanco = ColorTraza(ctx, 255, 255, 255);
  // Dividing by the zoom keeps the node circles at about 4 pixels on screen: the radius is 2 world
  // units at zoom 2 and 8 at zoom 0.5. A zoom of 0 would divide by zero, so it takes the plain 4.
  const float fRadio = paso.proy.GetZoom() != 0 ? 4.0f / paso.proy.GetZoom() : 4.0f;
  // Has to come before the pointer is taken, since a rebuild replaces the cache object.
  if (bPrimero) CacheRailesAlDia(g);
  TCacheRailes* c = bPrimero ? g_pCacheRailes.get() : nullptr;
  for (size_t i = 0; i < g.m_Aristas.size(); ++i) {
    const TAristaRuta& a = g.m_Aristas[i];
    if (!a.pNodo0 || !a.pNodo1) continue;
    for (const TNodoRuta* n : {a.pNodo0, a.pNodo1}) {
      paso.proy.Circulo(ctx, n->vPos, fRadio, 20, uRojo);
      const TPixelTraza p = paso.proy.Pixel(n->vPos);
      GEContextoGrafico::Printf(&ctx, p.x, p.y, uBlanco, 0, "%d\n", n->iId);
    }
    std::vector<TVector3> propios;
    if (c && c->bLlenar) c->puntos[i] = PuntosArista(a, m, kPasosRail);
    // Both branches are lvalues, so v refers to the kept list or to propios without another copy.
    // propios is declared outside the expression so that it lives as long as v.
    const std::vector<TVector3>& v = c ? c->puntos[i] : (propios = PuntosArista(a, m, kPasosRail));
    for (size_t k = 1; k < v.size(); ++k) {
      const TPixelTraza p = paso.proy.Pixel(v[k - 1]), q = paso.proy.Pixel(v[k]);
      // From the cache only what lies inside the viewer.
      if (c && !(Dentro(ctx, p) && Dentro(ctx, q))) continue;
      ctx.Linea(p.x, p.y, q.x, q.y, uBlanco);
    }
    if (!v.empty()) {
      const TPixelTraza p = paso.proy.Pixel(v.back()), q = paso.proy.Pixel(a.pNodo1->vPos);
      if (!c || (Dentro(ctx, p) && Dentro(ctx, q))) ctx.Linea(p.x, p.y, q.x, q.y, uBlanco);
    }
    // Point 32 of the 65 is the middle of the curve, where the edge's number goes. The size test
    // also covers an edge whose list is empty.
    if (v.size() > size_t(kPasosRail / 2)) {
      const TPixelTraza p = paso.proy.Pixel(v[size_t(kPasosRail / 2)]);
      GEContextoGrafico::Printf(&ctx, p.x, p.y, uRojo, 0, "%d\n", a.iId);
      if (c && a.EsManiobra())
        GEContextoGrafico::Printf(&ctx, p.x, p.y + 15, ColorTraza(ctx, 0, 255, 0), 0, "Maniobra:%d\n", a.iComponente);
    }
  }
  // Cleared only after the loop: clearing it at the first edge would leave the later lists empty
  // until the next rebuild.
  if (c) c->bLlenar = false;
}

void TrazaRailes(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const CGrafosRutas* r = dynamic_cast<const CGrafosRutas*>(g_pMundo->m_pGrafosRutas);
  if (!r) return;
  for (size_t i = 0; i < r->m_Grafos.size(); ++i) {
    const CGrafoRuta* g = r->m_Grafos[i].get();
    // The cache belongs to graph 0 of the whole list, not to the first one in this scenario. When
    // graph 0 lies elsewhere, the graphs drawn here compute their curves every frame.
    if (g && g->m_iEscenario == paso.iEscenario) TrazaGrafo(ctx, paso, *g, i == 0);
  }
}

void Fila(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice) {
  DibujaTrazaNavegacion(iIndice, ctx, TPasoTraza(visor, iIndice));
}

}  // namespace trazas_navegacion

bool DibujaTrazaNavegacion(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso) {
  using namespace trazas_navegacion;
  // So false can also mean that there is no world or no valid projection, even for an index of
  // this family.
  if (!g_pMundo || !paso.proy.Valida()) return false;
  switch (iIndice) {
    case TRAZA_BUSCACAMINOS:
      TrazaBuscacaminos(ctx, paso);
      return true;
    case TRAZA_HASH_BICHOS:
      TrazaRejilla(ctx, paso, false);
      return true;
    case TRAZA_HASH_VISIBLES:
      TrazaRejilla(ctx, paso, true);
      return true;
    case TRAZA_HASH_GRID:
      TrazaHashGrid(ctx, paso);
      return true;
    case TRAZA_CABLES:
      TrazaCables(ctx, paso);
      return true;
    case TRAZA_MAPA_INVASIONES:
      TrazaMapaInvasiones(ctx, paso);
      return true;
    case TRAZA_RAILES:
      TrazaRailes(ctx, paso);
      return true;
    default:
      return false;
  }
}

// The next drawing of the first rail graph builds the cache again.
void LiberaCacheRailes() { trazas_navegacion::g_pCacheRailes.reset(); }
int64_t TickCacheRailes() { return trazas_navegacion::g_pCacheRailes ? trazas_navegacion::g_pCacheRailes->iTick : -1; }

void RegistraTrazasNavegacion() {
  using namespace trazas_navegacion;
  // These are the indices that the switch in DibujaTrazaNavegacion handles; one added here without
  // a case there would be registered but draw nothing.
  for (int32_t i : {TRAZA_BUSCACAMINOS, TRAZA_HASH_BICHOS, TRAZA_HASH_VISIBLES, TRAZA_HASH_GRID, TRAZA_CABLES,
                    TRAZA_MAPA_INVASIONES, TRAZA_RAILES})
    RegistraTrazaMundo(i, Fila);
}
