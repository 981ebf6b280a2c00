/*
 * Finds a way for a unit between two points of the sector maps and writes it into a
 * CCaminoSectores. BuscaCamino first tries the straight walk (Directo). If that fails, it runs a
 * best-first search whose nodes are sectors, or areas of a sector, and the passages between them:
 * ladders, doors, fences, climbs and automatic transfers. TBusqueda expands the nodes, CosteArista
 * and EstimaRestante price them, and ConstruyeCaminoSectores turns the parent chain of the goal
 * node into the path. Pool, heap and per-sector lists live in the one global g_Buscador, so two
 * searches cannot run at the same time. Results are 0 for a path found and 1 for none.
 */
#include "Juego/Peaton/BuscaCamino.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "Base/ArrayDin.h"
#include "Base/Lista.h"
#include "Base/Log.h"
#include "Base/VariablesGenerales.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/UtilesCompor/Path.h"
#include "Utils/Geometria.h"

namespace {

// The pool, the open heap and, per sector number, the last node made for it (older ones of the
// same number chained behind it).
struct TEstadoBuscador {
  // Parents, heap entries and the per-sector chains are raw pointers into this vector, so it may
  // be resized between searches but not while one is running.
  std::vector<TNodoBusqueda> pool;
  std::vector<TNodoBusqueda*> abiertos;
  std::vector<TNodoBusqueda*> porSector;
  uint32_t nUsados = 0;
  // Stamp given to a node when it enters the heap or is moved in it. It runs on from one search to
  // the next, as only the comparison between two stamps matters.
  uint32_t uOrden = 0;
  // Greatest depth of a node that got a successor in the current search; the dump prints it. Both
  // search entry points set it back to 0.
  int32_t iProfundidadMax = 0;
  // Running number of failed searches, used to label the log lines; it is not reset per search.
  int32_t nFallos = 0;
  bool bFijo = false;  // sized by its owner: it does not grow by itself
};
TEstadoBuscador g_Buscador;

// Indexed directly by the node kind, so the order here must be that of the enum from NODO_SECTOR,
// as 0, to NODO_ENCARAMARSE.
const char* const kNombresNodo[] = {"NODO_SECTOR", "NODO_SECTOR_AUTOTRANSFERIDO", "NODO_ESCALA", "NODO_ACCESO_ESCALA",
                                    "NODO_TRANSFER", "NODO_PUERTA_SECTOR", "NODO_BARRA", "NODO_VALLA",
                                    "NODO_ENCARAMARSE"};
const char* NombreNodo(int32_t e) { return e >= NODO_SECTOR && e <= NODO_ENCARAMARSE ? kNombresNodo[e] : "?"; }

// What one search is asked for. BuscaCamino keeps it inside TBusqueda, where EsMeta may move the
// goal; Directo works on its own copy. The two areas stay -1, meaning the whole sector, until
// BuscaCamino fills them after the straight walk has failed.
struct TPeticion {
  IBicho* pBicho;
  int32_t iMovilidad;
  uint32_t uFlags;
  const TCondicionesSector* pPerfil;
  bool bFueraMapa;
  bool bAliado;
  TVector3 vIni, vFin;
  CSector* pSectorIni;
  CSector* pSectorFin;
  int32_t iAreaIni = -1, iAreaFin = -1;
};

float Dist2D(const TVector3& a, const TVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}
float Dist3D(const TVector3& a, const TVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
// A null side, or a jump of SIN_SALTO or more, counts as a jump of 0, so the costs that multiply
// it stay finite.
float Salto(const CLadoSector* l) { return l && l->m_fSalto < SIN_SALTO ? l->m_fSalto : 0.0f; }

CLadoSector* Lado(const CSector* s, int32_t i) {
  return s && i >= 0 && uint32_t(i) < s->m_nLados ? &s->m_pLados[i] : nullptr;
}
const TCruceValla* Valla(const CSector* s, int32_t i) {
  return s && s->m_pTransfers && i >= 0 && i < s->m_pTransfers->Num() ? &(*s->m_pTransfers)[i] : nullptr;
}
// A null sector counts as excluded, so a false result also tells the caller that the pointer can
// be followed.
bool Excluido(const CSector* s) { return !s || s->EsExcluidoBusqueda(); }

// ---- Areas and stretches ----

int32_t NumTramos(const CLadoSector* l) { return l && l->m_pTramos ? l->m_pTramos->Num() : 0; }
const TTramoPared* Tramo(const CLadoSector* l, int32_t t) {
  return t >= 0 && t < NumTramos(l) ? &(*l->m_pTramos)[t] : nullptr;
}
int32_t AreaDeTramo(const CLadoSector* l, int32_t t) {
  const TTramoPared* p = Tramo(l, t);
  return p ? p->iArea : -1;
}
// The twin's stretch over the same gap: twin lists run the other way. Without a stretch, the
// twin's first.
int32_t AreaEspejo(const CLadoSector& l, int32_t t) {
  // With three stretches on the twin, stretch 0 of this side faces 3 - 1 - 0 = 2 and stretch 2
  // faces 0. A missing twin or an empty list gives -1, the whole sector.
  const int32_t n = NumTramos(l.m_pGemelo);
  if (n == 0) return -1;
  return AreaDeTramo(l.m_pGemelo, t < 0 ? 0 : n - 1 - t);
}
int32_t AreaEn(const CSector* s, const TVector3& v) { return s ? s->GetIndiceArea({v.x, v.y}) : -1; }

// The sector's free area of that id, when the sector is cut into areas and has it.
bool TieneArea(const CSector* s, int32_t iArea) {
  if (!s || !s->HayBichosEsquivables() || !s->m_pAreas || iArea < 0) return false;
  for (int32_t i = 0; i < s->m_pAreas->Num(); ++i)
    if ((*s->m_pAreas)[i].m_iId == iArea) return true;
  return false;
}
// Visits go by area where the area is known, else by sector.
bool Visitado(const CSector* s, int32_t iArea) { return TieneArea(s, iArea) ? s->AreaVisitada(iArea) : s->Visitado(); }
// Must choose between area and sector by the same test as Visitado. Otherwise a mark would be set
// on one and looked for on the other, and the sector would be entered again.
void Marca(CSector* s, int32_t iArea) {
  if (TieneArea(s, iArea))
    s->MarcaArea(iArea);
  else
    s->MarcaVisitado();
}

// A side or one of its stretches.
struct TTrecho {
  TVector2 a, b;
  // The middle has z = 0, so it suits Dist2D; a caller that wants Dist3D has to fill in the height
  // first, as EstimaRestante does for a climb.
  TVector3 Medio() const { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f}; }
  float Longitud() const { return Distancia2D(a, b); }
};
TTrecho Trecho(const CLadoSector& l, int32_t t) {
  if (const TTramoPared* p = Tramo(&l, t)) return {{p->fX0, p->fY0}, {p->fX1, p->fY1}};
  return {*l.m_pPunto1, *l.m_pPunto2};
}

// ---- Ladders, accesses, doors ----

// The usable ladder on a side: fixed, with at most one end in another scenario.
const TInfoEscala* EscalaDeLado(const CLadoSector* l) {
  if (!l || !l->TieneEscala()) return nullptr;
  const TInfoEscala* e = InfoEscalaDe(l->m_pEscala);
  if (!e || e->bPortatil || (e->pSectorSubidaOtroEscenario && e->pSectorBajadaOtroEscenario)) return nullptr;
  return e;
}
// Where a ladder leaves a walker that arrived from the sector: its other-scenario end when it has
// one, else its other foot.
CSector* ExtremoEscala(const TInfoEscala& e, const CSector* pDesde, TVector3* pPunto) {
  if (e.pSectorSubidaOtroEscenario) {
    *pPunto = e.puntosubida;
    return e.pSectorSubidaOtroEscenario;
  }
  if (e.pSectorBajadaOtroEscenario) {
    *pPunto = e.puntobajada;
    return e.pSectorBajadaOtroEscenario;
  }
  if (pDesde == e.pSecBajo) {
    *pPunto = e.PuntoAlto;
    return e.pSecAlto;
  }
  *pPunto = e.PuntoBajo;
  return e.pSecBajo;
}

// The ladder access at the index of the sector's list and its ladder's record.
struct TAcceso {
  IBicho* pUnidad = nullptr;
  const TInfoEscala* pEscala = nullptr;
};
// Leaves pEscala null: ExtremoAcceso fills it. The ladder's height can therefore be read only
// after that call has returned a sector.
TAcceso AccesoDeSector(const CSector* s, int32_t i) {
  TAcceso a;
  a.pUnidad = g_pMundo ? g_pMundo->BuscaEscalaDeAcceso(s, i) : nullptr;
  return a;
}
// The access's far end: the foot the ladder leads to from it.
CSector* ExtremoAcceso(TAcceso& a, TVector3* pPunto) { return ExtremoDeAcceso(a.pUnidad, pPunto, &a.pEscala); }

// The transfer door of the sector when a unit of this request may use it.
const TInfoPuerta* PuertaUsable(const CSector* s, const TPeticion& p) {
  // A door that is crouch-only or for FL_BICHO_CANIJO units is refused when the request has no
  // unit, since there is nothing to show that it would fit. A locked door stops only a request
  // made with bAliado.
  IBicho* t = s ? s->m_pTransfer : nullptr;
  if (!t || t->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || !t->m_pInfoEspecial) return nullptr;
  const auto* d = static_cast<const TInfoPuerta*>(t->m_pInfoEspecial);
  if (!d->m_pSectorDestino || d->m_bBuscadorNoEncuentra || d->EstaBloqueada() || (d->m_bCerradaConLlave && p.bAliado))
    return nullptr;
  if (d->m_bSoloAgachado && !(p.pBicho && p.pBicho->m_eEstadoFisico == FST_AGACHADO)) return nullptr;
  if (d->m_bSoloCanijos && !(p.pBicho && (p.pBicho->m_uFlagsBicho & FL_BICHO_CANIJO))) return nullptr;
  return d;
}

// A sector that is no interior door, or whose door has no record, counts as not closed, and the
// step into it then goes through the normal passability test.
bool PuertaSectorCerrada(const CSector* s) {
  const TInfoPuertaSector* d = s && s->EsPuertaInterior() ? InfoPuertaSectorDe(PuertaDeSector(s)) : nullptr;
  return d && d->bAbierta == 0;
}

const TAutoTransfer* AutoTransfer(const CSector* s) {
  if (!s || !s->EsAutoTransfer() || !g_pMundo || !g_pMundo->m_pAutoTransfers) return nullptr;
  return static_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers)->BuscaDeSector(s);
}
// Two automatic transfers are interchangeable as goals when both lead to the same sector. A sector
// without a transfer record, or with no destination, never matches, not even itself.
bool MismoDestinoAuto(const CSector* a, const CSector* b) {
  const TAutoTransfer* ta = AutoTransfer(a);
  const TAutoTransfer* tb = AutoTransfer(b);
  return ta && tb && ta->pDestino && ta->pDestino == tb->pDestino;
}

// The kinds that mean the unit is standing in m_pSector. For the other kinds m_pSector is the
// sector the passage is taken from, and m_iIndice tells which side, access or fence of it is
// meant.
bool EsSectorBusqueda(int32_t e) { return e == NODO_SECTOR || e == NODO_SECTOR_AUTOTRANSFERIDO || e == NODO_PUERTA_SECTOR; }

// ---- Open heap: smallest f first, the newest among equal f. ----

bool Antes(const TNodoBusqueda* a, const TNodoBusqueda* b) {
  // On equal f the later stamp wins, so among equally good ways the search goes on with the one it
  // has just extended instead of widening over all of them.
  const float fa = a->g + a->h, fb = b->g + b->h;
  return fa < fb || (fa == fb && a->uOrden > b->uOrden);
}
// Moves entry i towards the root while it comes before its parent: from 4 the parent is (4 - 1) /
// 2 = 1, and then 0. The iHeap of both swapped nodes is updated at each step, because Mete finds
// an open node's place through it.
void Sube(size_t i) {
  auto& h = g_Buscador.abiertos;
  while (i > 0) {
    const size_t p = (i - 1) / 2;
    if (!Antes(h[i], h[p])) break;
    std::swap(h[i], h[p]);
    h[i]->iHeap = int32_t(i);
    h[p]->iHeap = int32_t(p);
    i = p;
  }
}
// Moves entry i towards the leaves, swapping it with the better of its children 2i + 1 and 2i + 2,
// until neither comes before it. The size checks cover an entry with one child or none.
void Baja(size_t i) {
  auto& h = g_Buscador.abiertos;
  for (;;) {
    size_t m = i;
    const size_t l = 2 * i + 1, r = l + 1;
    if (l < h.size() && Antes(h[l], h[m])) m = l;
    if (r < h.size() && Antes(h[r], h[m])) m = r;
    if (m == i) return;
    std::swap(h[i], h[m]);
    h[i]->iHeap = int32_t(i);
    h[m]->iHeap = int32_t(m);
    i = m;
  }
}
void MeteEnHeap(TNodoBusqueda* n) {
  n->uOrden = ++g_Buscador.uOrden;
  n->iHeap = int32_t(g_Buscador.abiertos.size());
  g_Buscador.abiertos.push_back(n);
  Sube(size_t(n->iHeap));
}
TNodoBusqueda* SacaCabeza() {
  auto& h = g_Buscador.abiertos;
  if (h.empty()) return nullptr;
  TNodoBusqueda* n = h[0];
  h[0] = h.back();
  h[0]->iHeap = 0;
  h.pop_back();
  if (!h.empty()) Baja(0);
  // Set last on purpose: with a single entry h[0] is n itself, and the line that gives the new
  // head index 0 would otherwise leave n looking open. AbiertoDe takes a negative iHeap as closed.
  n->iHeap = -1;
  return n;
}

void AnotaEnSector(TNodoBusqueda* n) {
  const CSector* s = n->nodo.m_pSector;
  // A sector number beyond the table is simply not recorded. Such a sector is still searched, but
  // AbiertoDe cannot find its node, so a cheaper way to it found later is dropped.
  if (!s || s->m_nIndice >= g_Buscador.porSector.size()) return;
  n->pMismoSector = g_Buscador.porSector[s->m_nIndice];
  g_Buscador.porSector[s->m_nIndice] = n;
}
// The open node of kind 0 or 1 made for the sector and area.
TNodoBusqueda* AbiertoDe(const CSector* s, int32_t iArea) {
  if (s->m_nIndice >= g_Buscador.porSector.size()) return nullptr;
  // The pointer comparison is needed because sectors of two maps can share a number and hang on
  // the same chain. The newest node of this sector and area decides: if it is closed, or stands
  // for a closed door, there is nothing to improve and the result is null.
  for (TNodoBusqueda* n = g_Buscador.porSector[s->m_nIndice]; n; n = n->pMismoSector) {
    if (n->nodo.m_pSector != s || n->iArea != iArea) continue;
    if (n->iHeap < 0) return nullptr;
    return (n->nodo.m_eTipo == NODO_SECTOR || n->nodo.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO) ? n : nullptr;
  }
  return nullptr;
}

// The last nodes taken from a full pool, newest first, under DUMP_TO_CONSOLE.
void HistorialPool() {
  GLOG("Err: Historial del pool ...\n");
  const uint32_t n = g_Buscador.nUsados;
  // Prints 59 nodes, from n - 1 down to n - 59. With fewer than 60 in use only the heading and
  // closing lines come out.
  if (n >= 60)
    for (uint32_t k = 0; k < 59; ++k) {
      const uint32_t i = n - 1 - k;
      const TNodoCamino& c = g_Buscador.pool[i].nodo;
      GLOG("Err: Nodo %d . Tipo %s Sector %d Escenario %d \n", int32_t(i), NombreNodo(c.m_eTipo),
           c.m_pSector ? int32_t(c.m_pSector->m_nIndice) : -1, c.m_pSector ? c.m_pSector->GetIndiceEscenario() : -1);
    }
  GLOG("Err: Fin historial!\n");
}

// Takes the next slot and resets it, as it may still hold a node of an earlier search. A full pool
// gives null: Mete then drops that successor and the search goes on with the nodes already open.
TNodoBusqueda* NodoDelPool() {
  if (g_Buscador.nUsados >= g_Buscador.pool.size()) {
    GLOG("ERR: Pool lleno!\n");
    if (GetVarBool("DUMP_TO_CONSOLE")) HistorialPool();
    return nullptr;
  }
  TNodoBusqueda* n = &g_Buscador.pool[g_Buscador.nUsados++];
  *n = TNodoBusqueda{};
  n->nodo = TNodoCamino{};
  n->nodo.m_iTramoConexion = -1;
  return n;
}

struct TBusqueda {
  TPeticion p;

  // A successor of `padre`: entered over side pLado (tramo iTramo) of the parent's sector, or
  // made by the parent's special passage.
  TNodoBusqueda Candidato(const TNodoBusqueda& padre, int32_t eTipo, CSector* s, int32_t iIndice, CLadoSector* pLado,
                          int32_t iTramo, int32_t iArea) const {
    TNodoBusqueda n;
    n.nodo = {};
    n.nodo.m_eTipo = eTipo;
    n.nodo.m_pSector = s;
    n.nodo.m_iIndice = iIndice;
    // The side's index within the parent's sector, by pointer difference, so pLado must belong to
    // that sector's array. The child carries it until ConstruyeCaminoSectores hands it back to the
    // parent. Without a side it is 0.
    n.nodo.m_iLadoConexion = pLado && padre.nodo.m_pSector ? int32_t(pLado - padre.nodo.m_pSector->m_pLados) : 0;
    n.nodo.m_iTramoConexion = iTramo;
    n.pPadre = const_cast<TNodoBusqueda*>(&padre);
    n.pLadoEntrada = pLado;
    n.iTramoEntrada = iTramo;
    n.iArea = iArea;
    n.iProfundidad = padre.iProfundidad + 1;
    // Kind, sector, index, side and stretch have to be set before this point, since both cost
    // functions read them from n.
    n.g = padre.g + CosteArista(padre, n, p.uFlags, p.vIni, p.vFin, p.pSectorFin);
    n.h = EstimaRestante(n, p.vFin, p.pSectorFin);
    return n;
  }

  // A new open node; for a sector already visited (by area), a cheaper way to its node while it
  // is still open, else nothing.
  void Mete(const TNodoBusqueda& c) {
    CSector* s = c.nodo.m_pSector;
    const bool bSector = EsSectorBusqueda(c.nodo.m_eTipo);
    if (bSector && Visitado(s, c.iArea)) {
      TNodoBusqueda* o = AbiertoDe(s, c.iArea);
      // Compares the whole f and not just g, because the estimate depends on the side of entry:
      // with g 100 and h 50 an open node gives way to one with g 110 and h 30. An open node has no
      // successors yet, so replacing its parent and depth disturbs nothing else.
      if (o && c.g + c.h < o->g + o->h) {
        const int32_t iHeap = o->iHeap;
        const uint32_t uOrden = o->uOrden;
        TNodoBusqueda* pMismo = o->pMismoSector;
        *o = c;
        // The copy has overwritten the node's place in the heap and its link in the sector chain.
        // Both belong to the slot and not to the candidate, so they are put back before Reordena
        // uses them.
        o->iHeap = iHeap;
        o->uOrden = uOrden;
        o->pMismoSector = pMismo;
        Reordena(o);
      }
      return;
    }
    TNodoBusqueda* n = NodoDelPool();
    if (!n) return;
    *n = c;
    if (n->pPadre && n->pPadre->iProfundidad > g_Buscador.iProfundidadMax)
      g_Buscador.iProfundidadMax = n->pPadre->iProfundidad;
    if (bSector) {
      // Marked on insertion, not on expansion, so a second way into the same sector meets the mark
      // and competes with the open node instead of adding another. It comes after the pool check:
      // a sector whose node was dropped stays unvisited.
      Marca(s, n->iArea);
      AnotaEnSector(n);
    }
    MeteEnHeap(n);
  }

  // A moved node goes to the place a new insertion would give it.
  static void Reordena(TNodoBusqueda* o) {
    o->uOrden = ++g_Buscador.uOrden;
    Sube(size_t(o->iHeap));
    // Sube may have changed iHeap, so it is read again here. At most one of the two calls moves
    // the node.
    Baja(size_t(o->iHeap));
  }

  // A NODO_SECTOR for a passage's far end, unless its sector (area) was visited or is excluded.
  void MeteExtremo(const TNodoBusqueda& n, CSector* f, int32_t iArea) {
    // A far end already visited is left out here, so a passage never improves the cost of an open
    // sector node; only the step across a side, through SucesorSector, can do that.
    if (f && !Excluido(f) && !Visitado(f, iArea)) Mete(Candidato(n, NODO_SECTOR, f, 0, nullptr, -1, iArea));
  }

  // A node of an area only leaves it through its own stretches; -1 stands for the whole sector.
  static bool PorAreas(const TNodoBusqueda& n) { return n.nodo.m_pSector->HayBichosEsquivables() && n.iArea != -1; }

  void ExpandeSector(TNodoBusqueda& n) {
    CSector* s = n.nodo.m_pSector;
    Marca(s, n.iArea);
    // An automatic transfer sector takes the unit away at once, so its sides, ladders and fences
    // are not tried. It is left through its transfer, or through a door if it has a usable one.
    const bool bAuto = s->EsAutoTransfer();
    const bool bAreas = PorAreas(n);
    if (!bAuto)
      for (uint32_t i = 0; i < s->m_nLados; ++i) ExpandeLado(n, int32_t(i));
    if (!bAuto && !s->HayBichosEsquivables() && (p.uFlags & BUSCA_ESCALAS) && g_pMundo)
      if (CLista<IBicho*>* l = g_pMundo->BuscaAccesosEscala(s)) {
        int32_t k = 0;
        // k is the position in the list and is what AccesoDeSector looks up again when the node is
        // expanded, so it has to advance for skipped entries too.
        for (auto* q = l->Primero(); q; q = l->Siguiente(q), ++k) {
          TVector3 v;
          TAcceso c = AccesoDeSector(s, k);
          const CSector* f = ExtremoAcceso(c, &v);
          if (f && !Excluido(f) && !Visitado(f, AreaEn(f, v)))
            Mete(Candidato(n, NODO_ACCESO_ESCALA, s, k, nullptr, -1, -1));
        }
      }
    if ((n.nodo.m_eTipo == NODO_SECTOR || n.nodo.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO) && bAuto &&
        (!bAreas || AreaEn(s, p.vIni) == n.iArea)) {
      const TAutoTransfer* t = AutoTransfer(s);
      if (t && t->pDestino) {
        const int32_t a = AreaEn(t->pDestino, t->vPosDest);
        if (!Excluido(t->pDestino) && !Visitado(t->pDestino, a))
          Mete(Candidato(n, NODO_SECTOR_AUTOTRANSFERIDO, t->pDestino, 0, nullptr, -1, a));
      }
    }
    if (p.uFlags & BUSCA_PUERTAS) {
      const TInfoPuerta* d = PuertaUsable(s, p);
      // In a sector cut into areas the door belongs to the area it stands in, and only the node of
      // that area may use it. PuertaUsable has already made sure that m_pTransfer is not null.
      if (d && (!bAreas || AreaEn(s, s->m_pTransfer->m_Pos.vPos) == n.iArea) && !Excluido(d->m_pSectorDestino) &&
          !Visitado(d->m_pSectorDestino, AreaEn(d->m_pSectorDestino, d->m_vDestino)))
        Mete(Candidato(n, NODO_TRANSFER, s, 0, nullptr, -1, -1));
    }
    if (!bAuto && (p.uFlags & BUSCA_VALLAS) && s->m_pTransfers) {
      for (int32_t i = 0; i < s->m_pTransfers->Num(); ++i) {
        const TCruceValla& v = (*s->m_pTransfers)[i];
        // The landing sector must be usable standing up and free of wire, besides the usual tests.
        // The node keeps the fence's index, from which Valla reads it again for the costs and for
        // the landing.
        const CSector* f = v.pSectorAterrizaje;
        if (f && f->EsTransitable() && !f->EsAlambrada() && !f->EsSoloAgachado() && !Excluido(f) &&
            !Visitado(f, AreaEn(f, v.vAterrizaje)))
          Mete(Candidato(n, NODO_VALLA, s, i, nullptr, -1, -1));
      }
    }
  }

  void ExpandeLado(const TNodoBusqueda& n, int32_t i) {
    CSector* s = n.nodo.m_pSector;
    CLadoSector* l = &s->m_pLados[i];
    CSector* v = l->m_pVecino;
    const bool bAreas = PorAreas(n);
    // Ladders and climbs are tied to the side's first stretch: from a node of an area they can be
    // used only if that stretch is its own. A node for the whole sector has no such limit.
    const bool bPrimerTramoPropio = !bAreas || AreaDeTramo(l, 0) == n.iArea;
    // Ladder and climb come before the test for a neighbour, because a side can carry a ladder
    // without having a sector behind it to walk into.
    if ((p.uFlags & BUSCA_ESCALAS) && bPrimerTramoPropio)
      if (const TInfoEscala* e = EscalaDeLado(l)) {
        const bool bSube = s == e->pSecBajo;
        CSector* f = bSube ? e->pSecAlto : e->pSecBajo;
        const TVector3& q = bSube ? e->PuntoAlto : e->PuntoBajo;
        const CLadoSector* pOtroLado = bSube ? e->pParedBajada : e->pParedSubida;
        const int32_t a = f && f->HayBichosEsquivables() ? AreaDeTramo(pOtroLado, 0) : -1;
        // When the far sector is cut into areas, the foot of the ladder there must lie in one of
        // them; -1 means that the spot is taken, and the ladder is not offered.
        const bool bLibre = !f || !f->HayBichosEsquivables() || f->GetIndiceArea({q.x, q.y}) != -1;
        if (f && !Visitado(f, a) && !Excluido(f) && bLibre) Mete(Candidato(n, NODO_ESCALA, s, i, l, -1, -1));
      }
    if ((p.uFlags & BUSCA_ENCARAMARSE) && bPrimerTramoPropio && l->EsEncaramable() && v && v->EsTransitable() &&
        !Excluido(v) && !Visitado(v, AreaEspejo(*l, 0)))
      Mete(Candidato(n, NODO_ENCARAMARSE, s, i, l, -1, -1));
    if (!v || Excluido(v)) return;
    if (!v->EsTransitable() && !((p.uFlags & BUSCA_PUERTA_INTERIOR) && v->EsPuertaInterior())) return;
    if (!bAreas) return SucesorSector(n, i, -1);
    const int32_t nTramos = NumTramos(l);
    const TTramoPared* t0 = Tramo(l, 0);
    // A side is undivided when a single stretch matches its two ends exactly: for a side from
    // (0,0) to (100,0), a stretch ending at (60,0) makes it divided. The first test also protects
    // t0, which is null when there are no stretches.
    const bool bDividido = nTramos != 1 || t0->fX0 != l->m_pPunto1->x || t0->fY0 != l->m_pPunto1->y ||
                           t0->fX1 != l->m_pPunto2->x || t0->fY1 != l->m_pPunto2->y;
    if (!bDividido) {
      if (s->EsPuertaInterior() || t0->iArea == n.iArea) SucesorSector(n, i, -1);
      return;
    }
    // A door side without stretches has no area to compare, so the door's own point on this side
    // tells which area it is reached from. Leaving the door sector itself needs no such check.
    if (nTramos == 0 && (p.uFlags & BUSCA_PUERTA_INTERIOR) && (s->EsPuertaInterior() || v->EsPuertaInterior())) {
      const TVector3* q = PuntoDePuertaEn(InfoPuertaSectorDe(PuertaDeSector(s->EsPuertaInterior() ? s : v)), s);
      if (s->EsPuertaInterior() || (q && AreaEn(s, *q) == n.iArea)) SucesorSector(n, i, -1);
      return;
    }
    // Gives one successor per stretch of this node's area, since the stretches may open onto
    // different areas of the neighbour. Lengths are compared squared, and gaps that are too short
    // are passed over.
    for (int32_t t = 0; t < nTramos; ++t) {
      const TTramoPared& tr = (*l->m_pTramos)[t];
      const float dx = tr.fX1 - tr.fX0, dy = tr.fY1 - tr.fY0;
      if (tr.iArea == n.iArea && dx * dx + dy * dy >= LONGITUD2_MINIMA_TRAMO) SucesorSector(n, i, t);
    }
  }

  // The step across side i (stretch t, -1 for none) of n's sector into its neighbour.
  void SucesorSector(const TNodoBusqueda& n, int32_t i, int32_t t) {
    CSector* s = n.nodo.m_pSector;
    CLadoSector* l = &s->m_pLados[i];
    CSector* v = l->m_pVecino;
    const int32_t eTipo = PuertaSectorCerrada(v) ? NODO_PUERTA_SECTOR : NODO_SECTOR;
    // The passability test is left out when entering a closed door sector and when leaving one, so
    // the path may run through a door that has yet to be opened.
    if (eTipo == NODO_SECTOR && n.nodo.m_eTipo != NODO_PUERTA_SECTOR) {
      // A copy is needed because the node's own m_iLadoConexion is a side of its parent's sector,
      // whereas here it must be the side now being crossed.
      TNodoCamino de = n.nodo;
      de.m_iLadoConexion = i;
      de.m_iTramoConexion = t;
      TNodoCamino a = {};
      a.m_eTipo = NODO_SECTOR;
      a.m_pSector = v;
      if (!PasoTransitable(p.iMovilidad, &de, &a, p.pPerfil, v->EsPuertaInterior(), p.bFueraMapa) &&
          !(EsMovilidadAcuatica(p.iMovilidad) && EsPasoOrilla(&de, &a)))
        return;
    }
    int32_t iArea = AreaEspejo(*l, t);
    // Coming out of a door without stretches there is no facing stretch to read the area from, so
    // the door's point on the far side gives it; with no such point it is -1, the whole sector.
    if (s->EsPuertaInterior() && NumTramos(l) == 0) {
      const TVector3* q = PuntoDePuertaEn(InfoPuertaSectorDe(PuertaDeSector(s)), v);
      iArea = q ? AreaEn(v, *q) : -1;
    }
    Mete(Candidato(n, eTipo, v, 0, l, t, iArea));
  }

  // A passage node leads to a sector node at its far end, so each passage takes two steps of the
  // search, and its price is shared between them by CosteArista. If the passage can no longer be
  // read, the node gives no successors.
  void ExpandeEspecial(const TNodoBusqueda& n) {
    CSector* s = n.nodo.m_pSector;
    switch (n.nodo.m_eTipo) {
      case NODO_ESCALA: {
        const TInfoEscala* e = EscalaDeLado(Lado(s, n.nodo.m_iIndice));
        if (!e) return;
        // Both ends: a unit already on the ladder may go down as well as up.
        if (e->pSectorSubidaOtroEscenario)
          MeteExtremo(n, e->pSectorSubidaOtroEscenario, AreaEn(e->pSectorSubidaOtroEscenario, e->puntosubida));
        else
          MeteExtremo(n, e->pSecAlto, AreaDeTramo(e->pParedBajada, NumTramos(e->pParedBajada) - 1));
        if (e->pSectorBajadaOtroEscenario)
          MeteExtremo(n, e->pSectorBajadaOtroEscenario, AreaEn(e->pSectorBajadaOtroEscenario, e->puntobajada));
        else
          MeteExtremo(n, e->pSecBajo, AreaDeTramo(e->pParedSubida, NumTramos(e->pParedSubida) - 1));
        return;
      }
      case NODO_ACCESO_ESCALA: {
        TVector3 v;
        TAcceso c = AccesoDeSector(s, n.nodo.m_iIndice);
        CSector* f = ExtremoAcceso(c, &v);
        MeteExtremo(n, f, AreaEn(f, v));
        return;
      }
      case NODO_TRANSFER: {
        const TInfoPuerta* d = PuertaUsable(s, p);
        if (d) MeteExtremo(n, d->m_pSectorDestino, AreaEn(d->m_pSectorDestino, d->m_vDestino));
        return;
      }
      case NODO_VALLA: {
        const TCruceValla* f = Valla(s, n.nodo.m_iIndice);
        if (f) MeteExtremo(n, f->pSectorAterrizaje, AreaEn(f->pSectorAterrizaje, f->vAterrizaje));
        return;
      }
      case NODO_ENCARAMARSE: {
        CLadoSector* l = Lado(s, n.nodo.m_iIndice);
        // Passes the side as the side of entry, unlike the other passages, so the next step is
        // measured from that side.
        if (l && l->m_pVecino && !Visitado(l->m_pVecino, AreaEspejo(*l, 0)))
          Mete(Candidato(n, NODO_SECTOR, l->m_pVecino, 0, l, -1, AreaEspejo(*l, 0)));
        return;
      }
      default:
        return;
    }
  }

  // Asked when a node leaves the heap, not when it enters, so a cheaper way to the goal can still
  // replace an open one.
  bool EsMeta(TNodoBusqueda& n) {
    if ((n.nodo.m_eTipo != NODO_SECTOR && n.nodo.m_eTipo != NODO_SECTOR_AUTOTRANSFERIDO) || !n.nodo.m_pSector)
      return false;
    if (MismoDestinoAuto(n.nodo.m_pSector, p.pSectorFin)) {
      // Any transfer with the goal's destination will do. The goal is moved to that sector's
      // centre, even when it is the requested sector, and ConstruyeCaminoSectores reports the
      // moved goal as the path's destination.
      p.pSectorFin = n.nodo.m_pSector;
      p.vFin = n.nodo.m_pSector->m_vCentro;
      return true;
    }
    return n.nodo.m_pSector == p.pSectorFin && (p.iAreaFin == -1 || n.iArea == p.iAreaFin);
  }
};

int32_t ConstruyeCaminoSectores(const TNodoBusqueda& meta, const TPeticion& p, CCaminoSectores* pCamino) {
  // The start has depth 1, so the goal's depth is the number of nodes. The loop fills the array
  // from the back: with depth 3 the goal goes to 2, its parent to 1 and the start to 0.
  const int32_t n = meta.iProfundidad;
  if (pCamino->CreaNodos(n)) return 1;
  const TNodoBusqueda* siguiente = nullptr;
  int32_t i = n - 1;
  for (const TNodoBusqueda* q = &meta; q && i >= 0; q = q->pPadre, --i) {
    TNodoCamino& d = pCamino->m_pNodos[i];
    d = q->nodo;
    d.m_iPosicion = i;
    // The search keeps the crossed side in the node entered, while the path wants it in the node
    // left, so it is taken from the successor. The last node has none and gets side 0 and stretch
    // -1.
    d.m_iLadoConexion = siguiente ? siguiente->nodo.m_iLadoConexion : 0;
    d.m_iTramoConexion = siguiente ? siguiente->iTramoEntrada : -1;
    siguiente = q;
  }
  pCamino->m_pSectorOrigen = p.pSectorIni;
  pCamino->m_pSectorDestino = p.pSectorFin;
  pCamino->m_vOrigen = p.vIni;
  pCamino->m_vDestino = p.vFin;
  pCamino->m_pBicho = p.pBicho;
  pCamino->m_bDirecto = 0;
  return 0;
}

int32_t Numero(const CSector* s) { return s ? int32_t(s->m_nIndice) : -1; }
const char* NombreMapa(const CSector* s) { return s && s->m_pMapa ? s->m_pMapa->m_szNombre : "NULL"; }

void LogBusquedaFallida(const TPeticion& p) {
  ++g_Buscador.nFallos;
  GLOG("INF: <%d> Busqueda fallida desde (%.2f,%.2f,%.2f, sec = %d) hasta (%.2f, %.2f, %.2f, sec = %d%s) sizeof "
       "(pool) = %d\n",
       g_Buscador.nFallos, double(p.vIni.x), double(p.vIni.y), double(p.vIni.z), Numero(p.pSectorIni),
       double(p.vFin.x), double(p.vFin.y), double(p.vFin.z), Numero(p.pSectorFin),
       p.pSectorFin && !p.pSectorFin->EsTransitable() ? "NOTRANSITABLE" : "", int32_t(g_Buscador.nUsados));
  GLOG("INF: busqueda fallida.  desde esc: %s  hasta esc: %s\n", NombreMapa(p.pSectorIni), NombreMapa(p.pSectorFin));
}

bool NoEsAutoTransfer(const CSector* s) { return !s->EsAutoTransfer(); }
bool NoEsAutoTransferNiFuera(const CSector* s) { return !s->EsAutoTransfer() && !s->EsFueraMapa(); }

bool EnEscala(const IBicho* b) { return b && b->m_eEstadoFisico == FST_ESCALANDO; }

// Step 2 of the straight walk: a line stopped at a low side between two automatic-transfer
// sectors that lead where the goal's does ends at that side, just inside the sector beyond.
bool MetaEnAutoTransfer(TPeticion& p, const CLadoSector* pLado) {
  if (!pLado || !pLado->m_pVecino) return false;
  const TParamsMovilidad* m = GetParamsMovilidad(p.iMovilidad);
  // The limit depends on the direction: fBajada for going down over the side, fSubida otherwise. A
  // jump equal to the limit is already too much.
  const float fLimite = pLado->EsBajada() ? m->fBajada : m->fSubida;
  CSector* pMas = pLado->m_pVecino;
  if (!(Salto(pLado) < fLimite) || !MismoDestinoAuto(p.pSectorFin, pMas)) return false;
  TVector2 c;
  if (!InterseccionSegmentos2D(*pLado->m_pPunto1, *pLado->m_pPunto2, {p.vIni.x, p.vIni.y},
                               {p.vFin.x - p.vIni.x, p.vFin.y - p.vIni.y}, &c))
    return false;
  // The height is read at the crossing and in the near sector, before AcercaAlCentro moves the
  // point into the next one. The request is written only after every test has passed.
  const float z = pLado->m_pSector->GetAltura(c.x, c.y);
  pMas->AcercaAlCentro(c);
  p.vFin = {c.x, c.y, z};
  p.pSectorFin = pMas;
  return true;
}

// The request is a copy: a goal moved for a walk that then fails is not the search's.
bool Directo(TPeticion p, CCaminoSectores* pCamino, bool bMueveMeta) {
  // A unit on a ladder cannot set off walking, and a line has no meaning between two maps; both
  // cases are left to the node search.
  if (EnEscala(p.pBicho) || p.pSectorIni->m_pMapa != p.pSectorFin->m_pMapa) return false;
  CSector* pFinal = nullptr;
  TVector3 vPunto, vCruce;
  CLadoSector* pLado = nullptr;
  const TPredicadoSector fnFiltro = p.bFueraMapa ? NoEsAutoTransfer : NoEsAutoTransferNiFuera;
  if (!TrazaLineaMovimientoFiltrada(p.vIni, p.vFin, p.pSectorIni, p.iMovilidad, fnFiltro, &pFinal, &vPunto, &vCruce,
                                    p.pPerfil, &pLado, p.pBicho, bMueveMeta && p.bFueraMapa) &&
      !(bMueveMeta && MetaEnAutoTransfer(p, pLado)))
    return false;
  if ((p.uFlags & BUSCA_ALTURAS) && !SegmentoSinSubidas(p.vIni, p.vFin, p.pSectorIni, 35.0f)) return false;
  CTraceLine traza;
  // The movement trace does not settle whether the sectors on the way may be used for searching,
  // so the line is walked again sector by sector. It runs to p.vFin as it now stands, which
  // MetaEnAutoTransfer may have moved.
  if (traza.Inicia(p.vIni, p.vFin, p.pSectorIni) == 0) {
    while (traza.Avanza()) {
      if (!traza.m_pSector->EsTransitable() || traza.m_pSector->EsExcluidoBusqueda()) {
        traza.Libera();
        return false;
      }
    }
  }
  traza.Libera();
  // A direct path has no nodes: it is just origin, destination and the m_bDirecto mark. The
  // caller's path is not touched before this point, so a failed walk leaves it as it was.
  pCamino->Vacia();
  pCamino->m_bDirecto = 1;
  pCamino->m_pSectorOrigen = p.pSectorIni;
  pCamino->m_pSectorDestino = p.pSectorFin;
  pCamino->m_vOrigen = p.vIni;
  pCamino->m_vDestino = p.vFin;
  pCamino->m_pBicho = p.pBicho;
  if (GetVarBool("DUMP_TO_CONSOLE")) VuelcaCaminoSectores(*pCamino);
  return true;
}

TPeticion Peticion(IBicho* pBicho, CSector* pSectorIni, const TVector3& vIni, CSector* pSectorFin,
                   const TVector3& vFin, int32_t iMovilidad, uint32_t uFlags, const TCondicionesSector* pPerfil,
                   bool bAliado) {
  const bool bFuera = (uFlags & BUSCA_FUERA_MAPA) || (pSectorIni && pSectorIni->EsFueraMapa());
  // Filled in the order in which TPeticion declares its members. The two points and the two
  // sectors have equal types, so swapping either pair would still compile.
  return {pBicho, iMovilidad, uFlags, pPerfil, bFuera, bAliado, vIni, vFin, pSectorIni, pSectorFin};
}

void LineaSeparadora() { GLOG("INF: -----------------------------------------------------------\n"); }

}  // namespace

int32_t ReservaPoolNodos(uint32_t nNodos) {
  LiberaPoolNodos();
  try {
    // All three get the same size. Each node enters the heap at most once, so with this reserve it
    // never has to reallocate; the table by sector covers the numbers below nNodos.
    g_Buscador.pool.resize(nNodos);
    g_Buscador.abiertos.reserve(nNodos);
    g_Buscador.porSector.assign(nNodos, nullptr);
  } catch (const std::bad_alloc&) {
    LiberaPoolNodos();
    return 1;
  }
  // Set after LiberaPoolNodos has cleared it. From now on BuscaCamino keeps this size, however
  // large the map.
  g_Buscador.bFijo = true;
  return 0;
}

void LiberaPoolNodos() {
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<TNodoBusqueda>().swap(g_Buscador.pool);
  std::vector<TNodoBusqueda*>().swap(g_Buscador.abiertos);
  std::vector<TNodoBusqueda*>().swap(g_Buscador.porSector);
  g_Buscador.nUsados = 0;
  g_Buscador.bFijo = false;
}

uint32_t CapacidadPoolBuscador() { return uint32_t(g_Buscador.pool.size()); }
uint32_t UsadosPoolBuscador() { return g_Buscador.nUsados; }

float CosteArista(const TNodoBusqueda& de, const TNodoBusqueda& a, uint32_t uFlags, const TVector3& vIni,
                  const TVector3& vFin, const CSector* pSectorFin) {
  const int32_t eDe = de.nodo.m_eTipo, eA = a.nodo.m_eTipo;
  if (EsSectorBusqueda(eDe) && (eA == NODO_SECTOR || eA == NODO_PUERTA_SECTOR) && a.pLadoEntrada) {
    const TTrecho salida = Trecho(*a.pLadoEntrada, a.iTramoEntrada);
    const bool bInicio = de.pPadre == nullptr || !de.pLadoEntrada;
    const TTrecho entrada =
        bInicio ? TTrecho{{vIni.x, vIni.y}, {vIni.x, vIni.y}} : Trecho(*de.pLadoEntrada, de.iTramoEntrada);
    // Walking through a sector costs the distance between the middles of the sides of entry and
    // exit; from the start node it is measured from vIni, a stretch of length 0.
    float c = Dist2D(salida.Medio(), entrada.Medio());
    const float L = (salida.Longitud() + (bInicio ? 0.0f : entrada.Longitud())) * 0.5f;
    // Wide sides make the middles a poor measure, so the distance shrinks once their mean length
    // passes 125. With a distance of 200 and sides of 300 and 200, L is 250 and the cost 200 * 125
    // / 250 = 100.
    if (L > 125.0f) c *= 125.0f / L;
    if (uFlags & BUSCA_ALTURAS) c += 5.0f * Salto(a.pLadoEntrada);
    return c;
  }
  if (eA == NODO_SECTOR_AUTOTRANSFERIDO && EsSectorBusqueda(eDe)) return 0.0f;
  // From here one of the two nodes is a passage. bEntra tells whether this is the step onto it or
  // the step off it, and the cost is measured between the sector's centre and the matching end.
  const bool bEntra = !EsSectorBusqueda(eA);
  const TNodoBusqueda& especial = bEntra ? a : de;
  const TNodoBusqueda& sector = bEntra ? de : a;
  const CSector* ss = sector.nodo.m_pSector;
  const CSector* se = especial.nodo.m_pSector;
  if (!ss || !se) return COSTE_INFINITO;
  const TVector3 ref = ss->m_vCentro;
  switch (especial.nodo.m_eTipo) {
    case NODO_ESCALA: {
      const TInfoEscala* e = EscalaDeLado(Lado(se, especial.nodo.m_iIndice));
      if (!e) return COSTE_INFINITO;
      TVector3 q;
      if (bEntra)
        q = (e->pSectorSubidaOtroEscenario || (!e->pSectorBajadaOtroEscenario && ss == e->pSecBajo)) ? e->PuntoBajo
                                                                                                       : e->PuntoAlto;
      else if (e->pSectorSubidaOtroEscenario)
        q = e->puntosubida;
      else if (e->pSectorBajadaOtroEscenario)
        q = e->puntobajada;
      else
        q = ss == e->pSecAlto ? e->PuntoAlto : e->PuntoBajo;
      // Half the height is charged on getting on and half on getting off: a ladder of 300 adds 150
      // twice.
      return Dist3D(ref, q) + e->Altura * 0.5f;
    }
    case NODO_ACCESO_ESCALA: {
      TAcceso c = AccesoDeSector(se, especial.nodo.m_iIndice);
      TVector3 q;
      if (!ExtremoAcceso(c, &q)) return COSTE_INFINITO;
      return Dist3D(ref, bEntra ? c.pUnidad->m_Pos.vPos : q) + c.pEscala->Altura * 0.5f;
    }
    case NODO_TRANSFER: {
      IBicho* t = se->m_pTransfer;
      if (!t) return COSTE_INFINITO;
      if (bEntra) return Dist2D(ref, t->m_Pos.vPos);
      if (t->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || !t->m_pInfoEspecial) return COSTE_INFINITO;
      return Dist2D(ref, static_cast<const TInfoPuerta*>(t->m_pInfoEspecial)->m_vDestino);
    }
    case NODO_VALLA: {
      const TCruceValla* f = Valla(se, especial.nodo.m_iIndice);
      if (!f) return COSTE_INFINITO;
      const TVector3 r = ss == pSectorFin ? vFin : ref;
      return Dist2D(r, bEntra ? f->vDespegue : f->vAterrizaje);
    }
    case NODO_ENCARAMARSE: {
      const CLadoSector* l = Lado(se, especial.nodo.m_iIndice);
      if (!l) return COSTE_INFINITO;
      // Like the ladder's height, the jump is split over the two steps. Together they make 5 per
      // unit, the same rate that BUSCA_ALTURAS adds to a walked step: a jump of 40 costs 100 +
      // 100.
      return Dist2D(ref, Trecho(*l, -1).Medio()) + 2.5f * Salto(l);
    }
    default:
      return COSTE_INFINITO;
  }
}

// The estimate passes through the sector's centre and can exceed the real way: from (0,0) by a
// centre at (50,50) to (100,0) it gives about 141 instead of 100. The first goal taken from the
// heap is therefore a good path, not necessarily the cheapest.
float EstimaRestante(const TNodoBusqueda& n, const TVector3& vFin, const CSector* pSectorFin) {
  const CSector* s = n.nodo.m_pSector;
  if (!s || !pSectorFin) return COSTE_INFINITO;
  switch (n.nodo.m_eTipo) {
    case NODO_SECTOR:
    case NODO_SECTOR_AUTOTRANSFERIDO:
    case NODO_PUERTA_SECTOR: {
      if (!n.pLadoEntrada) return Dist3D(s->m_vCentro, vFin);
      const TVector3 m = Trecho(*n.pLadoEntrada, n.iTramoEntrada).Medio();
      if (s == pSectorFin) return Dist2D(m, vFin);
      return Dist2D(m, s->m_vCentro) + Dist2D(s->m_vCentro, vFin);
    }
    case NODO_ESCALA: {
      const TInfoEscala* e = EscalaDeLado(Lado(s, n.nodo.m_iIndice));
      if (!e) return COSTE_INFINITO;
      TVector3 q;
      ExtremoEscala(*e, s, &q);
      // Measured from the far end of the ladder, plus the half of its height that the step off it
      // will charge.
      return Dist3D(q, pSectorFin->m_vCentro) + e->Altura * 0.5f;
    }
    case NODO_ACCESO_ESCALA: {
      TAcceso c = AccesoDeSector(s, n.nodo.m_iIndice);
      TVector3 q;
      if (!ExtremoAcceso(c, &q)) return COSTE_INFINITO;
      return Dist3D(q, pSectorFin->m_vCentro) + c.pEscala->Altura * 0.5f;
    }
    case NODO_TRANSFER: {
      IBicho* t = s->m_pTransfer;
      if (!t || t->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || !t->m_pInfoEspecial) return COSTE_INFINITO;
      return Dist3D(static_cast<const TInfoPuerta*>(t->m_pInfoEspecial)->m_vDestino, pSectorFin->m_vCentro);
    }
    case NODO_VALLA: {
      const TCruceValla* f = Valla(s, n.nodo.m_iIndice);
      if (!f) return COSTE_INFINITO;
      // The exact goal point is used when the fence lands in the goal's sector; otherwise the
      // centre of that sector stands for it.
      const TVector3 meta = f->pSectorAterrizaje == pSectorFin ? vFin : pSectorFin->m_vCentro;
      return Dist3D(f->vDespegue, f->vAterrizaje) + Dist3D(f->vAterrizaje, meta);
    }
    case NODO_ENCARAMARSE: {
      const CLadoSector* l = Lado(s, n.nodo.m_iIndice);
      if (!l) return COSTE_INFINITO;
      TVector3 m = Trecho(*l, -1).Medio();
      m.z = pSectorFin->GetAltura(m.x, m.y);
      return Dist3D(m, pSectorFin->m_vCentro) + 2.5f * Salto(l);
    }
    default:
      return COSTE_INFINITO;
  }
}

void VuelcaCaminoSectores(const CCaminoSectores& c) {
  LineaSeparadora();
  if (c.m_pBicho) GLOG("INF: Bicho %s\n", c.m_pBicho->m_szToken);
  const auto esc = [](const CSector* s) { return s ? s->GetIndiceEscenario() : -1; };
  GLOG("INF: 'Path' desde (%f, %f, %f) (Sec %d Esc %d) hasta (%f, %f, %f) (Sec %d Esc %d)\n", double(c.m_vOrigen.x),
       double(c.m_vOrigen.y), double(c.m_vOrigen.z), Numero(c.m_pSectorOrigen), esc(c.m_pSectorOrigen),
       double(c.m_vDestino.x), double(c.m_vDestino.y), double(c.m_vDestino.z), Numero(c.m_pSectorDestino),
       esc(c.m_pSectorDestino));
  if (c.m_bDirecto) GLOG("INF: Path DIRECTO!\n");
  for (uint32_t i = 0; c.m_pNodos && i < c.m_nNodos; ++i) {
    const TNodoCamino& n = c.m_pNodos[i];
    GLOG("INF:    -----------\n");
    GLOG("INF:    Nodo %d\n", int32_t(i));
    GLOG("INF:    Tipo %s\n", NombreNodo(n.m_eTipo));
    if (n.m_pSector)
      GLOG("INF:    Sector %d (Esc %d)\n", Numero(n.m_pSector), esc(n.m_pSector));
    else
      GLOG("INF:    Sector NULL\n");
    if (n.m_eTipo != NODO_SECTOR) continue;
    GLOG("INF:    Pared conexion: %d\n", n.m_iLadoConexion);
    if (n.m_iTramoConexion != -1) GLOG("INF:    Tramo conexion: %d\n", n.m_iTramoConexion);
  }
  // A hexadecimal escape runs on over any hex digits behind it; here the letters m and s end both
  // of them. A rewording that puts a letter from a to f there would change the character.
  GLOG("INF: Max n\xFAmero de nodos en la b\xFAsqueda: %d\n", g_Buscador.iProfundidadMax);
  LineaSeparadora();
}

int32_t BuscaCaminoDirecto(IBicho* pBicho, CSector* pSectorIni, const TVector3& vIni, CSector* pSectorFin,
                           const TVector3& vFin, CCaminoSectores* pCamino, int32_t iMovilidad, uint32_t uFlags,
                           const TCondicionesSector* pPerfil, bool bLog) {
  g_Buscador.iProfundidadMax = 0;
  if (!pSectorIni || !pSectorFin || !pCamino || !pSectorFin->EsTransitable()) return 1;
  // Passes false for bAliado, as a straight walk uses no doors. Directo is also told not to move
  // the goal, so a path found here ends exactly at vFin.
  const TPeticion p = Peticion(pBicho, pSectorIni, vIni, pSectorFin, vFin, iMovilidad, uFlags, pPerfil, false);
  if (Directo(p, pCamino, false)) return 0;
  if (bLog) LogBusquedaFallida(p);
  return 1;
}

int32_t BuscaCamino(IBicho* pBicho, CSector* pSectorIni, const TVector3& vIni, CSector* pSectorFin,
                    const TVector3& vFin, CCaminoSectores* pCamino, int32_t iMovilidad, uint32_t uFlags,
                    const TCondicionesSector* pPerfil, bool bAliado) {
  g_Buscador.iProfundidadMax = 0;
  // Built before the null checks, which is possible because Peticion accepts a null start sector.
  TBusqueda b{Peticion(pBicho, pSectorIni, vIni, pSectorFin, vFin, iMovilidad, uFlags, pPerfil, bAliado)};
  if (!pSectorIni || !pSectorFin || !pCamino || !pSectorFin->EsTransitable()) {
    if (!pSectorIni || !pSectorFin) {
      // A missing sector is logged with the current failure number but does not raise it; the
      // failures that go through LogBusquedaFallida do.
      GLOG("INF: <%d>Path no encontrado\n", g_Buscador.nFallos);
      return 1;
    }
    LogBusquedaFallida(b.p);
    return 1;
  }
  if (Directo(b.p, pCamino, true)) return 0;
  // A pool nobody sized holds twice the sectors of the largest map searched so far: it grows,
  // between searches, when a larger map comes.
  uint32_t nMapa = 0;
  // Takes the larger of the two maps, not their sum: 300 and 100 sectors in the two counts of one
  // map ask for 800 nodes.
  for (const CSector* s : {pSectorIni, pSectorFin})
    if (const CMapaSectores* pMapa = s->m_pMapa) nMapa = std::max(nMapa, 2 * (pMapa->m_nSectores1 + pMapa->m_nSectores2));
  if (!g_Buscador.bFijo && g_Buscador.pool.size() < nMapa) {
    if (ReservaPoolNodos(nMapa)) return 1;
    // ReservaPoolNodos marks the pool as sized by its owner; that is undone here so that a larger
    // map can still make it grow.
    g_Buscador.bFijo = false;
  }
  g_Buscador.nUsados = 0;
  g_Buscador.abiertos.clear();
  std::fill(g_Buscador.porSector.begin(), g_Buscador.porSector.end(), nullptr);
  // Starts a new round of visit marks, which has to come before the start sector is marked. A goal
  // on another map needs its own round.
  NuevaPasadaSectores(pSectorIni->m_pMapa);
  if (pSectorFin->m_pMapa != pSectorIni->m_pMapa) NuevaPasadaSectores(pSectorFin->m_pMapa);
  b.p.iAreaIni = AreaEn(pSectorIni, vIni);
  b.p.iAreaFin = AreaEn(pSectorFin, vFin);
  TNodoBusqueda* inicio = NodoDelPool();
  if (!inicio) return 1;
  inicio->nodo.m_eTipo = NODO_SECTOR;
  inicio->nodo.m_pSector = pSectorIni;
  inicio->iProfundidad = 1;
  inicio->iArea = b.p.iAreaIni;
  const TInfoEscala* e = nullptr;
  if (EnEscala(pBicho) && pBicho->m_pMotor) e = static_cast<Motor*>(pBicho->m_pMotor)->GetEscala();
  if (e && e->pSecBajo && e->pParedSubida) {
    // A unit on a ladder starts from a ladder node at the lower sector and the side going up.
    // Nothing is marked as visited, so both ends are offered. The path's origin remains
    // pSectorIni.
    inicio->nodo.m_eTipo = NODO_ESCALA;
    inicio->nodo.m_pSector = e->pSecBajo;
    inicio->nodo.m_iIndice = int32_t(e->pParedSubida - e->pSecBajo->m_pLados);
  } else {
    Marca(pSectorIni, inicio->iArea);
    AnotaEnSector(inicio);
  }
  // The start is alone in the heap, so it is taken first whatever its f and needs no estimate.
  MeteEnHeap(inicio);
  while (TNodoBusqueda* n = SacaCabeza()) {
    if (b.EsMeta(*n)) {
      // If the path's nodes cannot be created the search ends as a failure, with the log line and
      // result 1.
      if (ConstruyeCaminoSectores(*n, b.p, pCamino)) break;
      pCamino->m_bDesdeEscala =
          pBicho && (pBicho->m_eEstadoFisico == FST_COGIENDO_ESCALA || pBicho->m_eEstadoFisico == FST_SOLTANDO_ESCALA);
      if (GetVarBool("DUMP_TO_CONSOLE")) VuelcaCaminoSectores(*pCamino);
      return 0;
    }
    if (n->nodo.m_eTipo == NODO_BARRA) break;
    if (EsSectorBusqueda(n->nodo.m_eTipo))
      b.ExpandeSector(*n);
    else
      b.ExpandeEspecial(*n);
  }
  LogBusquedaFallida(b.p);
  return 1;
}
