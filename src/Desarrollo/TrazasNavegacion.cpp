#include "Desarrollo/TrazasNavegacion.h"

#include <cmath>

#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/Unidades/Bicho.h"

namespace trazas_navegacion {

constexpr float kRadioColgado = 10.0f;

uint16_t ColorNavegacion(const GEContextoGrafico& ctx, int r, int g, int b) {
  return ctx.RGBToPixel(uint32_t(r), uint32_t(g), uint32_t(b));
}

// A square cell at height z, its edges in the grid traces' four colours and order.
void Celda(GEContextoGrafico& ctx, const TPasoTraza& paso, float x0, float y0, float s, float z) {
  const TVector3 q[4] = {{x0, y0, z}, {x0 + s, y0, z}, {x0 + s, y0 + s, z}, {x0, y0 + s, z}};
  const uint16_t c[4] = {ColorNavegacion(ctx, 144, 144, 255), ColorNavegacion(ctx, 32, 32, 255),
                         ColorNavegacion(ctx, 0, 0, 255), ColorNavegacion(ctx, 32, 32, 255)};
  for (int i = 0; i < 4; ++i) paso.proy.Linea(ctx, q[i], q[(i + 1) % 4], c[i]);
}

const CRejilla* Rejilla(int32_t iEscenario, bool bVisibles) {
  const CMapaSectores* m = g_pMundo->GetMapaSectores(iEscenario);
  return m ? (bVisibles ? &m->m_HashBichosVisibles : &m->m_HashBichos) : nullptr;
}

void TrazaRejilla(GEContextoGrafico& ctx, const TPasoTraza& paso, bool bVisibles) {
  const CMapaSectores* m = g_pMundo->GetMapaSectores(paso.iEscenario);
  const CRejilla* r = Rejilla(paso.iEscenario, bVisibles);
  if (!m || !r) return;
  const float s = float(1 << r->GetDesplazamiento()), z = m->m_fZMin;
  const uint16_t uLleno = ColorNavegacion(ctx, 64, 0, 0);
  for (int32_t j = 0; j < r->GetFilas(); ++j)
    for (int32_t i = 0; i < r->GetColumnas(); ++i) {
      const float x0 = r->GetMinX() + float(i) * s, y0 = r->GetMinY() + float(j) * s;
      Celda(ctx, paso, x0, y0, s, z);
      const CRejilla::TCelda* c = r->GetCelda(i, j);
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
  if (const CRejilla* a = v ? Rejilla(v->GetEscenario(), bVisibles) : nullptr)
    GEContextoGrafico::Printf(&ctx, 0, 15, ColorNavegacion(ctx, 255, 255, 255), 0,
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

float Dist(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Two anchors: the posts, their tops, and the line through the units hanging on it.
void CableDosAnclas(GEContextoGrafico& ctx, const TPasoTraza& paso, const CCable& c) {
  const CCable::TNodo &na = c.GetNodo(0), &nb = c.GetNodo(1);
  const TVector3 a{na.x, na.y, na.z}, b{nb.x, nb.y, nb.z};
  const TVector3 at{a.x, a.y, a.z + na.fAltura}, bt{b.x, b.y, b.z + nb.fAltura};
  const uint16_t uPoste = ColorNavegacion(ctx, 224, 160, 160), uBlanco = ColorNavegacion(ctx, 255, 255, 255);
  paso.proy.Linea(ctx, a, b, uPoste);
  paso.proy.Linea(ctx, a, at, uPoste);
  paso.proy.Linea(ctx, b, bt, uPoste);
  paso.proy.Linea(ctx, at, bt, ColorNavegacion(ctx, 192, 128, 128));
  const float fLargo = Dist(a, b);
  if (!(fLargo > 0)) return;  // no direction to hang anything along
  const float ux = (b.x - a.x) / fLargo, uy = (b.y - a.y) / fLargo;
  TVector3 actual = at;
  c.CadaColgado([&](const CBicho& u) {
    const CVolumenColision* v = u.m_pVolColision;
    const float d = v && v->m_eTipo == CVolumenColision::VOL_CILINDRO ? static_cast<const Cilindro*>(v)->m_fRadio
                                                                        : kRadioColgado;
    const float s = (bt.z - at.z) * d / fLargo, zTop = AlturaBicho(u);
    const TVector3& p = u.m_Pos.vPos;
    TVector3 cerca{p.x - ux * d, p.y - uy * d, zTop - s};
    if (Dist(cerca, b) > fLargo) cerca = {p.x, p.y, zTop};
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
  const uint16_t uPoste = ColorNavegacion(ctx, 224, 160, 160), uBlanco = ColorNavegacion(ctx, 255, 255, 255);
  const int32_t n = c.GetNumNodos();
  for (int32_t i = 0; i < n; ++i) {
    const CCable::TNodo& k = c.GetNodo(i);
    const TVector3 base{k.x, k.y, k.z}, top{k.x, k.y, k.z + k.fAltura};
    paso.proy.Linea(ctx, base, top, uPoste);
    if (i + 1 < n) {
      const CCable::TNodo& s = c.GetNodo(i + 1);
      paso.proy.Linea(ctx, top, {s.x, s.y, s.z + s.fAltura}, uBlanco);
    }
  }
}

void TrazaCables(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  CadaElemento(g_pMundo->m_lCables, [&](ICable* p) {
    const CCable* c = dynamic_cast<const CCable*>(p);
    if (!c || c->GetEscenario() != paso.iEscenario || c->GetNumNodos() < 2) return;
    // A cable of two anchors carries its hanging units; a longer one is a bar or gutter of posts.
    if (c->GetNumNodos() == 2)
      CableDosAnclas(ctx, paso, *c);
    else
      CableNodos(ctx, paso, *c);
  });
}

int32_t EscenarioDe(const CSector* s) { return s ? s->GetIndiceEscenario() : -1; }

// The paths of the pool's path tools that walk one: the start on its floor, each node's crossing
// while it stays in the viewer's scenario, then the destination.
void TrazaBuscacaminos(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const uint16_t uVerde = ColorNavegacion(ctx, 0, 255, 0), uBlanco = ColorNavegacion(ctx, 255, 255, 255);
  for (int32_t t = 0; t < PM_GetPathToolCount(); ++t) {
    const PathToolBuscador* pt = PM_GetPathTool(t);
    if (!pt || !pt->m_bAsignado || !pt->m_Path.m_bInicializado) continue;
    const CPath& p = pt->m_Path;
    const CSector* s0 = p.m_Inicio.m_pSector;
    if (!s0) continue;
    TVector3 previo{p.m_vInicio.x, p.m_vInicio.y, s0->GetAltura(p.m_vInicio.x, p.m_vInicio.y)};
    int32_t iPrevio = EscenarioDe(s0);
    if (iPrevio == paso.iEscenario) paso.proy.Cruz(ctx, previo, uVerde);
    for (uint32_t i = 1; i <= p.m_nNodos && i <= p.m_Nodos.size(); ++i) {
      const TNodoPath& n = p.Nodo(i);
      const int32_t e = EscenarioDe(n.m_pSector);
      if (e == iPrevio && e == paso.iEscenario) {
        paso.proy.Linea(ctx, previo, n.m_vPuntoCruce, uBlanco);
        paso.proy.Cruz(ctx, n.m_vPuntoCruce, uVerde);
      }
      previo = n.m_vPuntoCruce, iPrevio = e;
    }
    if (iPrevio == paso.iEscenario) {
      paso.proy.Linea(ctx, previo, p.m_vDestino, uBlanco);
      paso.proy.Cruz(ctx, p.m_vDestino, uVerde);
    }
  }
}

void Fila(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice) {
  DibujaTrazaNavegacion(iIndice, ctx, TPasoTraza(visor, iIndice));
}

}  // namespace trazas_navegacion

bool DibujaTrazaNavegacion(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso) {
  using namespace trazas_navegacion;
  if (!g_pMundo || !paso.proy.Valida()) return false;
  switch (iIndice) {
    case TRAZA_BUSCACAMINOS: TrazaBuscacaminos(ctx, paso); return true;
    case TRAZA_HASH_BICHOS: TrazaRejilla(ctx, paso, false); return true;
    case TRAZA_HASH_VISIBLES: TrazaRejilla(ctx, paso, true); return true;
    case TRAZA_HASH_GRID: TrazaHashGrid(ctx, paso); return true;
    case TRAZA_CABLES: TrazaCables(ctx, paso); return true;
    default: return false;
  }
}

void RegistraTrazasNavegacion() {
  using namespace trazas_navegacion;
  for (int32_t i : {TRAZA_BUSCACAMINOS, TRAZA_HASH_BICHOS, TRAZA_HASH_VISIBLES, TRAZA_HASH_GRID, TRAZA_CABLES}) RegistraTrazaMundo(i, Fila);
}
