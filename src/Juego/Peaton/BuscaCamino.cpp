#include "Juego/Peaton/BuscaCamino.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "Base/ArrayDin.h"
#include "Base/Log.h"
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
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"

namespace {

// The pool, the open heap and, per sector number, the last node made for it.
struct TEstadoBuscador {
  std::vector<TNodoBusqueda> pool;
  std::vector<TNodoBusqueda*> abiertos;
  std::vector<TNodoBusqueda*> porSector;
  uint32_t nUsados = 0;
  uint32_t uOrden = 0;
  int32_t iProfundidadMax = 0;
  int32_t nFallos = 0;
  bool bFijo = false;  // sized by its owner: it does not grow by itself
};
TEstadoBuscador g_Buscador;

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
};

float Dist2D(const TVector3& a, const TVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}
float Dist3D(const TVector3& a, const TVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
TVector3 Medio(const CLadoSector& l) {
  return {(l.m_pPunto1->x + l.m_pPunto2->x) * 0.5f, (l.m_pPunto1->y + l.m_pPunto2->y) * 0.5f,
          (l.m_fAltura1 + l.m_fAltura2) * 0.5f};
}
float Longitud(const CLadoSector& l) { return std::sqrt(l.m_fDx * l.m_fDx + l.m_fDy * l.m_fDy); }
float Salto(const CLadoSector* l) { return l && l->m_fSalto < SIN_SALTO ? l->m_fSalto : 0.0f; }

CLadoSector* Lado(const CSector* s, int32_t i) {
  return s && i >= 0 && uint32_t(i) < s->m_nLados ? &s->m_pLados[i] : nullptr;
}
const TCruceValla* Valla(const CSector* s, int32_t i) {
  return s && s->m_pTransfers && i >= 0 && i < s->m_pTransfers->Num() ? &(*s->m_pTransfers)[i] : nullptr;
}
bool Excluido(const CSector* s) { return !s || s->EsExcluidoBusqueda(); }

// The usable ladder on a side: fixed, with at most one end in another scenario.
const TInfoEscala* EscalaDeLado(const CLadoSector* l) {
  if (!l || !l->TieneEscala()) return nullptr;
  const TInfoEscala* e = InfoEscalaDe(l->m_pEscala);
  if (!e || e->bPortatil || (e->pSectorSubidaOtroEscenario && e->pSectorBajadaOtroEscenario)) return nullptr;
  return e;
}
// The end of a ladder away from the sector, and its point.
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

// The transfer door of the sector when a unit of this request may use it.
const TInfoPuerta* PuertaUsable(const CSector* s, const TPeticion& p) {
  IBicho* t = s ? s->m_pTransfer : nullptr;
  if (!t || t->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || !t->m_pInfoEspecial) return nullptr;
  const auto* d = static_cast<const TInfoPuerta*>(t->m_pInfoEspecial);
  if (!d->m_pSectorDestino || d->m_bBloqueada || (d->m_bCerradaConLlave && p.bAliado)) return nullptr;
  if (d->m_bSoloAgachado && !(p.pBicho && p.pBicho->m_eEstadoFisico == FST_AGACHADO)) return nullptr;
  if (d->m_bSoloCanijos && !(p.pBicho && (p.pBicho->m_uFlagsBicho & FL_BICHO_CANIJO))) return nullptr;
  return d;
}

// The sector door whose sector this is, when it is shut.
bool PuertaSectorCerrada(const CSector* s) {
  if (!s || !s->EsPuertaInterior()) return false;
  for (uint32_t i = 0; i < s->m_nLados; ++i) {
    IBicho* b = s->m_pLados[i].m_pEscala;
    if (b && b->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA_SECTOR && b->m_pInfoEspecial)
      return static_cast<const TInfoPuertaSector*>(b->m_pInfoEspecial)->bAbierta == 0;
  }
  return false;
}

const TAutoTransfer* AutoTransfer(const CSector* s) {
  if (!s || !s->EsAutoTransfer() || !g_pMundo || !g_pMundo->m_pAutoTransfers) return nullptr;
  return static_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers)->BuscaDeSector(s);
}

bool EsSectorBusqueda(int32_t e) { return e == NODO_SECTOR || e == NODO_SECTOR_AUTOTRANSFERIDO || e == NODO_PUERTA_SECTOR; }

// ---- Open heap: smallest f first, the newest among equal f. ----

bool Antes(const TNodoBusqueda* a, const TNodoBusqueda* b) {
  const float fa = a->g + a->h, fb = b->g + b->h;
  return fa < fb || (fa == fb && a->uOrden > b->uOrden);
}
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
  n->iHeap = -1;
  return n;
}

void MarcaVisita(CSector* s, TNodoBusqueda* n) {
  s->MarcaVisitado();
  if (s->m_nIndice < g_Buscador.porSector.size()) g_Buscador.porSector[s->m_nIndice] = n;
}
// The open node of the sector, when the sector's last node is one.
TNodoBusqueda* AbiertoDeSector(const CSector* s) {
  if (s->m_nIndice >= g_Buscador.porSector.size()) return nullptr;
  TNodoBusqueda* n = g_Buscador.porSector[s->m_nIndice];
  if (!n || n->iHeap < 0 || n->nodo.m_pSector != s) return nullptr;
  return (n->nodo.m_eTipo == NODO_SECTOR || n->nodo.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO) ? n : nullptr;
}

TNodoBusqueda* NodoDelPool() {
  if (g_Buscador.nUsados >= g_Buscador.pool.size()) {
    GLOG("ERR: Pool lleno!\n");
    return nullptr;
  }
  TNodoBusqueda* n = &g_Buscador.pool[g_Buscador.nUsados++];
  *n = TNodoBusqueda{};
  n->nodo.m_iTramoConexion = -1;
  n->nodo.m_bCambioModo = 0;
  n->nodo.m_uTipoCambioModo = 0;
  n->nodo.m_vPuntoCambioModo = {0, 0, 0};
  n->nodo.m_uReservado = 0;
  return n;
}

struct TBusqueda {
  TPeticion p;

  TNodoBusqueda Candidato(const TNodoBusqueda& padre, int32_t eTipo, CSector* s, int32_t iIndice,
                          CLadoSector* pLadoEntrada) const {
    TNodoBusqueda n;
    n.nodo = {};
    n.nodo.m_eTipo = eTipo;
    n.nodo.m_pSector = s;
    n.nodo.m_iIndice = iIndice;
    n.nodo.m_iLadoConexion = pLadoEntrada && padre.nodo.m_pSector
                                 ? int32_t(pLadoEntrada - padre.nodo.m_pSector->m_pLados)
                                 : 0;
    n.nodo.m_iTramoConexion = -1;
    n.pPadre = const_cast<TNodoBusqueda*>(&padre);
    n.pLadoEntrada = pLadoEntrada;
    n.iProfundidad = padre.iProfundidad + 1;
    n.g = padre.g + CosteArista(padre, n, p.uFlags, p.vIni, p.vFin, p.pSectorFin);
    n.h = EstimaRestante(n, p.vFin, p.pSectorFin);
    return n;
  }

  // A new open node, or a cheaper way to a sector whose node is still open.
  void Mete(const TNodoBusqueda& c) {
    CSector* s = c.nodo.m_pSector;
    const bool bSector = c.nodo.m_eTipo == NODO_SECTOR || c.nodo.m_eTipo == NODO_PUERTA_SECTOR ||
                         c.nodo.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO;
    if (bSector && s->Visitado()) {
      TNodoBusqueda* o = AbiertoDeSector(s);
      if (o && c.g + c.h < o->g + o->h) {
        const int32_t iHeap = o->iHeap;
        const uint32_t uOrden = o->uOrden;
        *o = c;
        o->iHeap = iHeap;
        o->uOrden = uOrden;
        Reordena(o);
      }
      return;
    }
    TNodoBusqueda* n = NodoDelPool();
    if (!n) return;
    *n = c;
    if (n->pPadre && n->pPadre->iProfundidad > g_Buscador.iProfundidadMax)
      g_Buscador.iProfundidadMax = n->pPadre->iProfundidad;
    if (bSector) MarcaVisita(s, n);
    MeteEnHeap(n);
  }

  // A moved node goes to the place a new insertion would give it.
  static void Reordena(TNodoBusqueda* o) {
    o->uOrden = ++g_Buscador.uOrden;
    Sube(size_t(o->iHeap));
    Baja(size_t(o->iHeap));
  }

  void ExpandeSector(const TNodoBusqueda& n) {
    CSector* s = n.nodo.m_pSector;
    const bool bAuto = s->EsAutoTransfer();
    if (!bAuto) {
      for (uint32_t i = 0; i < s->m_nLados; ++i) ExpandeLado(n, int32_t(i));
    }
    if ((n.nodo.m_eTipo == NODO_SECTOR || n.nodo.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO) && bAuto) {
      const TAutoTransfer* t = AutoTransfer(s);
      if (t && t->pDestino && !t->pDestino->Visitado() && !Excluido(t->pDestino))
        Mete(Candidato(n, NODO_SECTOR_AUTOTRANSFERIDO, t->pDestino, 0, nullptr));
    }
    if (p.uFlags & BUSCA_PUERTAS) {
      const TInfoPuerta* d = PuertaUsable(s, p);
      if (d && !d->m_pSectorDestino->Visitado() && !Excluido(d->m_pSectorDestino))
        Mete(Candidato(n, NODO_TRANSFER, s, 0, nullptr));
    }
    if (!bAuto && (p.uFlags & BUSCA_VALLAS) && s->m_pTransfers) {
      for (int32_t i = 0; i < s->m_pTransfers->Num(); ++i) {
        const CSector* f = (*s->m_pTransfers)[i].pSectorAterrizaje;
        if (f && f->EsTransitable() && !f->EsAlambrada() && !f->EsSoloAgachado() && !f->Visitado() && !Excluido(f))
          Mete(Candidato(n, NODO_VALLA, s, i, nullptr));
      }
    }
  }

  void ExpandeLado(const TNodoBusqueda& n, int32_t i) {
    CSector* s = n.nodo.m_pSector;
    CLadoSector* l = &s->m_pLados[i];
    CSector* v = l->m_pVecino;
    if (p.uFlags & BUSCA_ESCALAS) {
      if (const TInfoEscala* e = EscalaDeLado(l)) {
        TVector3 q;
        const CSector* f = ExtremoEscala(*e, s, &q);
        if (f && !f->Visitado() && !Excluido(f)) Mete(Candidato(n, NODO_ESCALA, s, i, l));
      }
    }
    if ((p.uFlags & BUSCA_ENCARAMARSE) && l->EsEncaramable() && v && v->EsTransitable() && !v->Visitado() &&
        !Excluido(v))
      Mete(Candidato(n, NODO_ENCARAMARSE, s, i, l));
    if (!v || Excluido(v)) return;
    if (!v->EsTransitable() && !((p.uFlags & BUSCA_PUERTA_INTERIOR) && v->EsPuertaInterior())) return;
    const int32_t eTipo = PuertaSectorCerrada(v) ? NODO_PUERTA_SECTOR : NODO_SECTOR;
    if (eTipo == NODO_SECTOR && n.nodo.m_eTipo != NODO_PUERTA_SECTOR) {
      TNodoCamino de = n.nodo;
      de.m_iLadoConexion = i;
      TNodoCamino a = {};
      a.m_eTipo = NODO_SECTOR;
      a.m_pSector = v;
      if (!PasoTransitable(p.iMovilidad, &de, &a, p.pPerfil, v->EsPuertaInterior(), p.bFueraMapa) &&
          !(EsMovilidadAcuatica(p.iMovilidad) && EsPasoOrilla(&de, &a)))
        return;
    }
    Mete(Candidato(n, eTipo, v, 0, l));
  }

  void ExpandeEspecial(const TNodoBusqueda& n) {
    CSector* s = n.nodo.m_pSector;
    switch (n.nodo.m_eTipo) {
      case NODO_ESCALA: {
        const TInfoEscala* e = EscalaDeLado(Lado(s, n.nodo.m_iIndice));
        if (!e) return;
        TVector3 q;
        CSector* f = ExtremoEscala(*e, s, &q);
        if (f && !f->Visitado() && !Excluido(f)) Mete(Candidato(n, NODO_SECTOR, f, 0, nullptr));
        return;
      }
      case NODO_TRANSFER: {
        const TInfoPuerta* d = PuertaUsable(s, p);
        if (d && !d->m_pSectorDestino->Visitado()) Mete(Candidato(n, NODO_SECTOR, d->m_pSectorDestino, 0, nullptr));
        return;
      }
      case NODO_VALLA: {
        const TCruceValla* f = Valla(s, n.nodo.m_iIndice);
        if (f && f->pSectorAterrizaje && !f->pSectorAterrizaje->Visitado())
          Mete(Candidato(n, NODO_SECTOR, f->pSectorAterrizaje, 0, nullptr));
        return;
      }
      case NODO_ENCARAMARSE: {
        CLadoSector* l = Lado(s, n.nodo.m_iIndice);
        if (l && l->m_pVecino && !l->m_pVecino->Visitado()) Mete(Candidato(n, NODO_SECTOR, l->m_pVecino, 0, l));
        return;
      }
      default:
        return;
    }
  }

  bool EsMeta(TNodoBusqueda& n) {
    if ((n.nodo.m_eTipo != NODO_SECTOR && n.nodo.m_eTipo != NODO_SECTOR_AUTOTRANSFERIDO) || !n.nodo.m_pSector)
      return false;
    const TAutoTransfer* a = AutoTransfer(n.nodo.m_pSector);
    const TAutoTransfer* b = AutoTransfer(p.pSectorFin);
    if (a && b && a->pDestino && a->pDestino == b->pDestino) {
      p.pSectorFin = n.nodo.m_pSector;
      p.vFin = n.nodo.m_pSector->m_vCentro;
      return true;
    }
    return n.nodo.m_pSector == p.pSectorFin;
  }
};

int32_t ConstruyeCaminoSectores(const TNodoBusqueda& meta, const TPeticion& p, CCaminoSectores* pCamino) {
  const int32_t n = meta.iProfundidad;
  if (pCamino->CreaNodos(n)) return 1;
  const TNodoBusqueda* siguiente = nullptr;
  int32_t i = n - 1;
  for (const TNodoBusqueda* q = &meta; q && i >= 0; q = q->pPadre, --i) {
    TNodoCamino& d = pCamino->m_pNodos[i];
    d = q->nodo;
    d.m_iPosicion = i;
    d.m_iLadoConexion = siguiente ? siguiente->nodo.m_iLadoConexion : 0;
    d.m_iTramoConexion = siguiente ? siguiente->nodo.m_iTramoConexion : -1;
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

void LogBusquedaFallida(const TPeticion& p) {
  ++g_Buscador.nFallos;
  GLOG("INF: <%d> Busqueda fallida desde (%.2f,%.2f,%.2f, sec = %d) hasta (%.2f, %.2f, %.2f, sec = %d%s) sizeof "
       "(pool) = %d\n",
       g_Buscador.nFallos, double(p.vIni.x), double(p.vIni.y), double(p.vIni.z), Numero(p.pSectorIni),
       double(p.vFin.x), double(p.vFin.y), double(p.vFin.z), Numero(p.pSectorFin),
       p.pSectorFin && !p.pSectorFin->EsTransitable() ? "NOTRANSITABLE" : "", int32_t(g_Buscador.nUsados));
}

bool NoEsAutoTransfer(const CSector* s) { return !s->EsAutoTransfer(); }

bool EnEscala(const IBicho* b) { return b && b->m_eEstadoFisico == FST_ESCALANDO; }

bool Directo(const TPeticion& p, CCaminoSectores* pCamino) {
  if (EnEscala(p.pBicho) || p.pSectorIni->m_pMapa != p.pSectorFin->m_pMapa) return false;
  CSector* pFinal = nullptr;
  TVector3 vPunto, vCruce;
  CLadoSector* pLado = nullptr;
  if (!TrazaLineaMovimientoFiltrada(p.vIni, p.vFin, p.pSectorIni, p.iMovilidad, NoEsAutoTransfer, &pFinal, &vPunto,
                                    &vCruce, p.pPerfil, &pLado, p.pBicho, p.bFueraMapa))
    return false;
  CTraceLine traza;
  if (traza.Inicia(p.vIni, p.vFin, p.pSectorIni) == 0) {
    while (traza.Avanza()) {
      if (!traza.m_pSector->EsTransitable() || traza.m_pSector->EsExcluidoBusqueda()) {
        traza.Libera();
        return false;
      }
    }
  }
  traza.Libera();
  pCamino->Vacia();
  pCamino->m_bDirecto = 1;
  pCamino->m_pSectorOrigen = p.pSectorIni;
  pCamino->m_pSectorDestino = p.pSectorFin;
  pCamino->m_vOrigen = p.vIni;
  pCamino->m_vDestino = p.vFin;
  pCamino->m_pBicho = p.pBicho;
  return true;
}

TPeticion Peticion(IBicho* pBicho, CSector* pSectorIni, const TVector3& vIni, CSector* pSectorFin,
                   const TVector3& vFin, int32_t iMovilidad, uint32_t uFlags, const TCondicionesSector* pPerfil,
                   bool bAliado) {
  const bool bFuera = (uFlags & BUSCA_FUERA_MAPA) || (pSectorIni && pSectorIni->EsFueraMapa());
  return {pBicho, iMovilidad, uFlags, pPerfil, bFuera, bAliado, vIni, vFin, pSectorIni, pSectorFin};
}

}  // namespace

int32_t ReservaPoolNodos(uint32_t nNodos) {
  LiberaPoolNodos();
  try {
    g_Buscador.pool.resize(nNodos);
    g_Buscador.abiertos.reserve(nNodos);
    g_Buscador.porSector.assign(nNodos, nullptr);
  } catch (const std::bad_alloc&) {
    LiberaPoolNodos();
    return 1;
  }
  g_Buscador.bFijo = true;
  return 0;
}

void LiberaPoolNodos() {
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
    const CLadoSector& salida = *a.pLadoEntrada;
    const TVector3 m = Medio(salida);
    const bool bInicio = de.pPadre == nullptr || !de.pLadoEntrada;
    const TVector3 e = bInicio ? vIni : Medio(*de.pLadoEntrada);
    float c = Dist2D(m, e);
    const float L = (Longitud(salida) + (bInicio ? 0.0f : Longitud(*de.pLadoEntrada))) * 0.5f;
    if (L > 125.0f) c *= 125.0f / L;
    if (uFlags & BUSCA_ALTURAS) c += 5.0f * Salto(&salida);
    return c;
  }
  if (eA == NODO_SECTOR_AUTOTRANSFERIDO && EsSectorBusqueda(eDe)) return 0.0f;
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
      else
        ExtremoEscala(*e, ss == e->pSecAlto ? e->pSecBajo : e->pSecAlto, &q);
      return Dist3D(ref, q) + e->Altura * 0.5f;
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
      return Dist2D(ref, Medio(*l)) + 2.5f * Salto(l);
    }
    default:
      return COSTE_INFINITO;
  }
}

float EstimaRestante(const TNodoBusqueda& n, const TVector3& vFin, const CSector* pSectorFin) {
  const CSector* s = n.nodo.m_pSector;
  if (!s || !pSectorFin) return COSTE_INFINITO;
  switch (n.nodo.m_eTipo) {
    case NODO_SECTOR:
    case NODO_SECTOR_AUTOTRANSFERIDO:
    case NODO_PUERTA_SECTOR: {
      if (!n.pLadoEntrada) return Dist3D(s->m_vCentro, vFin);
      const TVector3 m = Medio(*n.pLadoEntrada);
      if (s == pSectorFin) return Dist2D(m, vFin);
      return Dist2D(m, s->m_vCentro) + Dist2D(s->m_vCentro, vFin);
    }
    case NODO_ESCALA: {
      const TInfoEscala* e = EscalaDeLado(Lado(s, n.nodo.m_iIndice));
      if (!e) return COSTE_INFINITO;
      TVector3 q;
      ExtremoEscala(*e, s, &q);
      return Dist3D(q, pSectorFin->m_vCentro) + e->Altura * 0.5f;
    }
    case NODO_TRANSFER: {
      IBicho* t = s->m_pTransfer;
      if (!t || t->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || !t->m_pInfoEspecial) return COSTE_INFINITO;
      return Dist3D(static_cast<const TInfoPuerta*>(t->m_pInfoEspecial)->m_vDestino, pSectorFin->m_vCentro);
    }
    case NODO_VALLA: {
      const TCruceValla* f = Valla(s, n.nodo.m_iIndice);
      if (!f) return COSTE_INFINITO;
      const TVector3 meta = f->pSectorAterrizaje == pSectorFin ? vFin : pSectorFin->m_vCentro;
      return Dist3D(f->vDespegue, f->vAterrizaje) + Dist3D(f->vAterrizaje, meta);
    }
    case NODO_ENCARAMARSE: {
      const CLadoSector* l = Lado(s, n.nodo.m_iIndice);
      if (!l) return COSTE_INFINITO;
      TVector3 m = Medio(*l);
      m.z = pSectorFin->GetAltura(m.x, m.y);
      return Dist3D(m, pSectorFin->m_vCentro) + 2.5f * Salto(l);
    }
    default:
      return COSTE_INFINITO;
  }
}

int32_t BuscaCaminoDirecto(IBicho* pBicho, CSector* pSectorIni, const TVector3& vIni, CSector* pSectorFin,
                           const TVector3& vFin, CCaminoSectores* pCamino, int32_t iMovilidad, uint32_t uFlags,
                           const TCondicionesSector* pPerfil, bool bLog) {
  g_Buscador.iProfundidadMax = 0;
  if (!pSectorIni || !pSectorFin || !pCamino) return 1;
  const TPeticion p = Peticion(pBicho, pSectorIni, vIni, pSectorFin, vFin, iMovilidad, uFlags, pPerfil, false);
  if (Directo(p, pCamino)) return 0;
  if (bLog) LogBusquedaFallida(p);
  return 1;
}

int32_t BuscaCamino(IBicho* pBicho, CSector* pSectorIni, const TVector3& vIni, CSector* pSectorFin,
                    const TVector3& vFin, CCaminoSectores* pCamino, int32_t iMovilidad, uint32_t uFlags,
                    const TCondicionesSector* pPerfil, bool bAliado) {
  g_Buscador.iProfundidadMax = 0;
  TBusqueda b{Peticion(pBicho, pSectorIni, vIni, pSectorFin, vFin, iMovilidad, uFlags, pPerfil, bAliado)};
  if (!pSectorIni || !pSectorFin || !pCamino || !pSectorFin->EsTransitable()) {
    if (!pSectorIni || !pSectorFin) {
      GLOG("INF: <%d>Path no encontrado\n", g_Buscador.nFallos);
      return 1;
    }
    LogBusquedaFallida(b.p);
    return 1;
  }
  if (Directo(b.p, pCamino)) return 0;
  // A pool nobody sized holds twice the sectors of the largest map searched so far: it grows,
  // between searches, when a larger map comes.
  uint32_t nMapa = 0;
  for (const CSector* s : {pSectorIni, pSectorFin})
    if (const CMapaSectores* pMapa = s->m_pMapa) nMapa = std::max(nMapa, 2 * (pMapa->m_nSectores1 + pMapa->m_nSectores2));
  if (!g_Buscador.bFijo && g_Buscador.pool.size() < nMapa) {
    if (ReservaPoolNodos(nMapa)) return 1;
    g_Buscador.bFijo = false;
  }
  g_Buscador.nUsados = 0;
  g_Buscador.abiertos.clear();
  NuevaPasadaSectores(pSectorIni->m_pMapa);
  if (pSectorFin->m_pMapa != pSectorIni->m_pMapa) NuevaPasadaSectores(pSectorFin->m_pMapa);
  TNodoBusqueda* inicio = NodoDelPool();
  if (!inicio) return 1;
  inicio->nodo.m_eTipo = NODO_SECTOR;
  inicio->nodo.m_pSector = pSectorIni;
  inicio->iProfundidad = 1;
  const TInfoEscala* e = nullptr;
  if (EnEscala(pBicho) && pBicho->m_pMotor) e = static_cast<Motor*>(pBicho->m_pMotor)->GetEscala();
  if (e && e->pSecBajo && e->pParedSubida) {
    inicio->nodo.m_eTipo = NODO_ESCALA;
    inicio->nodo.m_pSector = e->pSecBajo;
    inicio->nodo.m_iIndice = int32_t(e->pParedSubida - e->pSecBajo->m_pLados);
  } else {
    MarcaVisita(pSectorIni, inicio);
  }
  MeteEnHeap(inicio);
  while (TNodoBusqueda* n = SacaCabeza()) {
    if (b.EsMeta(*n)) {
      if (ConstruyeCaminoSectores(*n, b.p, pCamino)) break;
      pCamino->m_bDesdeEscala =
          pBicho && (pBicho->m_eEstadoFisico == FST_COGIENDO_ESCALA || pBicho->m_eEstadoFisico == FST_SOLTANDO_ESCALA);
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
