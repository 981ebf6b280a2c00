// The wall-stretch service's runs: collecting the colliders that moved and those connected to
// them through shared sectors, unregistering their sectors and registering them again.
#include "Juego/Mundo/TramosPared.h"

#include <algorithm>

#include "Base/ArrayDin.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"

namespace {

// The comparison is exact, with no tolerance. That lets the class force a registration by adding 1
// to the stored x: a collider still at 10 whose record says 11 counts as moved.
bool Movido(const TVector3& v, uint32_t a, const TVector3& vReg, uint32_t aReg) {
  return v.x != vReg.x || v.y != vReg.y || v.z != vReg.z || a != aReg;
}

const TVector3& PosicionDe(const CElementoChocable& c) { return c.GetPosicionConSector(); }

// Sectors without a map are skipped and each map goes in once, so NuevaPasadaMapas starts one pass
// per map.
void AnadeMapa(std::vector<CMapaSectores*>& mapas, const CSector* s) {
  if (s && s->m_pMapa && std::find(mapas.begin(), mapas.end(), s->m_pMapa) == mapas.end())
    mapas.push_back(s->m_pMapa);
}

}  // namespace

// Reset comes first because it releases the sectors and reserve of an earlier use. Recoge raises
// the run number before stamping, so the first run stamps colliders with 2.
int32_t CTramosPared::Init() {
  Reset();
  m_uGeneracion = 1;
  m_Cortes.reserve(200);
  m_SectoresConChocables.reserve(8);
  m_bInicializado = 1;
  return 0;
}

// The registered sectors are written to here, so they must still exist. Waiting units stay in
// m_Pendientes; only Fin empties that list without a run.
void CTramosPared::Reset() {
  for (CSector* s : m_SectoresConChocables) LiberaSector(s);
  m_SectoresConChocables.clear();
  LiberaReserva();
  m_Cortes.clear();
  m_nCortes = 0;
  m_bInicializado = 0;
}

void CTramosPared::Fin() {
  if (m_bInicializado) Reset();
  m_Pendientes.Vacia();
  m_SectoresNuevos.clear();
  m_Bichos.clear();
  m_Fijos.clear();
}

void CTramosPared::QuitaPendiente(IBicho* pBicho) {
  if (!pBicho) return;
  pBicho->m_vPosRegistrada.x += 1.0f;
  m_Pendientes.BorraElemento(pBicho);
}

void CTramosPared::MetePendiente(IBicho* pBicho) {
  if (!pBicho) return;
  pBicho->m_vPosRegistrada.x += 1.0f;
  // Recoge walks this list with the flag set, and nothing may be added under that walk. The search
  // keeps a unit from waiting twice.
  if (!m_bRecorriendoPendientes && !m_Pendientes.Busca(pBicho)) m_Pendientes.Anade(pBicho);
}

void CTramosPared::OlvidaBicho(IBicho* pBicho) {
  if (!pBicho) return;
  while (m_Pendientes.BorraElemento(pBicho)) {
  }
  for (CSector* s : pBicho->m_SectoresRegistrados) {
    // GuardaSector clears this flag, so a sector that appears twice in the unit's list is handled
    // once.
    if (!s->HayBichosEsquivables()) continue;
    // This must happen before GuardaSector, which empties the list. The shifted x makes the
    // remaining colliders fail the comparison in Movido, so the next run collects them even if
    // they stand still.
    if (s->m_pChocables)
      for (auto* n = s->m_pChocables->Primero(); n; n = s->m_pChocables->Siguiente(n)) {
        const CElementoChocable* e = n->m_Elemento;
        if (e->GetBicho() == pBicho) continue;
        if (IBicho* b = e->GetBicho()) b->m_vPosRegistrada.x += 1.0f;
        if (CChocableFijo* f = e->GetFijo()) f->m_vPosRegistrada.x += 1.0f;
      }
    GuardaSector(s);
    m_SectoresConChocables.erase(std::remove(m_SectoresConChocables.begin(), m_SectoresConChocables.end(), s),
                                 m_SectoresConChocables.end());
  }
  pBicho->m_SectoresRegistrados.clear();
}

// Deletes everything outright instead of filling the reserve as GuardaSector does, which is why it
// can be static. The list holds bare pointers, so its elements are deleted before it.
void CTramosPared::LiberaSector(CSector* pSector) {
  if (!pSector) return;
  if (pSector->m_pChocables) {
    for (auto* n = pSector->m_pChocables->Primero(); n; n = pSector->m_pChocables->Siguiente(n)) delete n->m_Elemento;
    delete pSector->m_pChocables;
    pSector->m_pChocables = nullptr;
  }
  delete pSector->m_pAreas;
  pSector->m_pAreas = nullptr;
  for (uint32_t i = 0; pSector->m_pLados && i < pSector->m_nLados; ++i) {
    delete pSector->m_pLados[i].m_pTramos;
    pSector->m_pLados[i].m_pTramos = nullptr;
  }
  pSector->m_uFlags &= ~SECTOR_HAY_BICHOS_ESQUIV;
}

// ---- the reserve ----

namespace {

// Gives back null when nothing is spare, and the caller then allocates.
template <class T>
T* TomaDe(std::vector<T*>& libres) {
  if (libres.empty()) return nullptr;
  T* p = libres.back();
  libres.pop_back();
  return p;
}

template <class T>
void VaciaArray(CArrayDin<T>& a) {
  while (a.Num() > 0) a.Borra(a.Num() - 1);
}

}  // namespace

void CTramosPared::GuardaAreas(CArrayDin<TAreaSector>& areas) {
  for (int32_t i = 0; i < areas.Num(); ++i) {
    TAreaSector& a = areas[i];
    const size_t n = static_cast<size_t>(a.m_nAristas);
    if (!a.m_pAristas || a.m_nAristas <= 0) continue;
    // Kept by length, however long: an area's edges are at most its sector's sides and stretches.
    if (m_AristasLibres.size() <= n) m_AristasLibres.resize(n + 1);
    m_AristasLibres[n].push_back(a.m_pAristas);
    // From here on the reserve alone holds the array; the area must not keep a second pointer to
    // it when it is erased.
    a.m_pAristas = nullptr;
  }
  VaciaArray(areas);
}

void CTramosPared::GuardaSector(CSector* pSector) {
  if (!pSector) return;
  if (CLista<CElementoChocable*>* l = pSector->m_pChocables) {
    // The elements are saved before the list is emptied, since the list nodes hold the only
    // pointers to them.
    for (auto* n = l->Primero(); n; n = l->Siguiente(n)) m_ChocablesLibres.push_back(n->m_Elemento);
    l->Vacia();
    m_ListasLibres.push_back(l);
    pSector->m_pChocables = nullptr;
  }
  if (CArrayDin<TAreaSector>* a = pSector->m_pAreas) {
    GuardaAreas(*a);
    m_AreasLibres.push_back(a);
    pSector->m_pAreas = nullptr;
  }
  for (uint32_t i = 0; pSector->m_pLados && i < pSector->m_nLados; ++i)
    if (CArrayDin<TTramoPared>* t = pSector->m_pLados[i].m_pTramos) {
      VaciaArray(*t);
      m_TramosLibres.push_back(t);
      pSector->m_pLados[i].m_pTramos = nullptr;
    }
  // With the flag down, MeteEnSector takes the sector as new and queues it for fresh areas.
  pSector->m_uFlags &= ~SECTOR_HAY_BICHOS_ESQUIV;
}

// A list from the reserve is already initialised and was emptied by GuardaSector, so only a new
// one needs Init.
CArrayDin<TTramoPared>* CTramosPared::NuevaListaTramos() {
  if (CArrayDin<TTramoPared>* p = TomaDe(m_TramosLibres)) return p;
  auto* p = new CArrayDin<TTramoPared>;
  p->Init(8, 4);
  return p;
}

CArrayDin<TAreaSector>* CTramosPared::NuevaListaAreas() {
  if (CArrayDin<TAreaSector>* p = TomaDe(m_AreasLibres)) return p;
  auto* p = new CArrayDin<TAreaSector>;
  p->Init(8, 4);
  return p;
}

CLista<CElementoChocable*>* CTramosPared::NuevaListaChocables() {
  if (CLista<CElementoChocable*>* p = TomaDe(m_ListasLibres)) return p;
  return new CLista<CElementoChocable*>(EOrigenNodos::Heap);
}

// Only an array of exactly n edges is reused, and it still holds its old contents; the caller has
// to write all n.
TAristaArea* CTramosPared::NuevasAristas(size_t n) {
  if (n < m_AristasLibres.size())
    if (TAristaArea* p = TomaDe(m_AristasLibres[n])) return p;
  return new TAristaArea[n];
}

void CTramosPared::LiberaReserva() {
  for (auto* p : m_ListasLibres) delete p;
  for (auto* p : m_ChocablesLibres) delete p;
  for (auto* p : m_TramosLibres) delete p;
  for (auto* p : m_AreasLibres) delete p;
  // These come from new[] in NuevasAristas, so they need delete[], unlike the single objects
  // above.
  for (auto& v : m_AristasLibres)
    for (auto* p : v) delete[] p;
  m_ListasLibres.clear();
  m_ChocablesLibres.clear();
  m_TramosLibres.clear();
  m_AreasLibres.clear();
  m_AristasLibres.clear();
}

// Looks only at the pairs in use, newest first. The pointer is good until AnadeCorte adds another
// pair, because m_Cortes may then move its storage.
std::vector<TCorteLado>* CTramosPared::ListaDeCortes(const CLadoSector* pLado) {
  for (size_t i = m_nCortes; i-- > 0;)
    if (m_Cortes[i].pLado == pLado) return &m_Cortes[i].cortes;
  return nullptr;
}

// ---- one run ----

void CTramosPared::Recalcula(const CLista<IBicho*>& esqu, const CLista<CChocableFijo*>& fijos) {
  if (!m_bInicializado) return;
  if (!Recoge(esqu, fijos)) {
    // Nothing moved; the run number still counts the run.
    return;
  }
  Expande();
  Desregistra();
  Registra();
}

// The stamp marks the unit as collected in this run. Callers test it first, which keeps every unit
// in m_Bichos at most once.
void CTramosPared::RecogeBicho(IBicho* pBicho) {
  pBicho->m_iMarcaPasada = static_cast<int32_t>(m_uGeneracion);
  m_Bichos.push_back(pBicho);
}

void CTramosPared::RecogeFijo(CChocableFijo* pFijo) {
  pFijo->m_iMarcaPasada = static_cast<int32_t>(m_uGeneracion);
  m_Fijos.push_back(pFijo);
}

// This can append to m_Bichos and m_Fijos, so a caller looping over them must go by index and fix
// its end beforehand.
void CTramosPared::RecogeDeSector(const CSector* pSector) {
  if (!pSector->m_pChocables) return;
  const int32_t iGen = static_cast<int32_t>(m_uGeneracion);
  for (auto* n = pSector->m_pChocables->Primero(); n; n = pSector->m_pChocables->Siguiente(n)) {
    const CElementoChocable* e = n->m_Elemento;
    if (IBicho* b = e->GetBicho()) {
      if (b->m_iMarcaPasada != iGen) RecogeBicho(b);
    } else if (CChocableFijo* f = e->GetFijo()) {
      if (f->m_iMarcaPasada != iGen) RecogeFijo(f);
    }
  }
}

// Collects the colliders registered where this one stands now; those at its old place are reached
// through its registered sectors in Expande. Without this, a sector it newly enters would keep its
// flag, and MeteEnSector would not queue it for new areas.
void CTramosPared::RecogeBajoVolumen(const CElementoChocable& c) {
  const CVolumenColision* v = c.GetVolColision();
  if (!v) return;
  const TVector3& vPos = PosicionDe(c);
  CSector* pSector = c.GetSector();
  if (!pSector && c.EsFijo() && c.GetFijo()->m_pMapa) {
    // An obstacle without sector: the first of its outline's points that lies in its map.
    CMapaSectores* pMapa = c.GetFijo()->m_pMapa;
    if (v->m_eTipo == CVolumenColision::VOL_POLIGONO) {
      const CPoligono2DAristas& o = static_cast<const Poligono*>(v)->EnPosicion(vPos, c.GetAngulo());
      for (uint32_t i = 0; !pSector && i < o.GetNumPuntos(); ++i) pSector = pMapa->GetSector2D(o[i].x, o[i].y);
    } else {
      pSector = pMapa->GetSector2D(vPos.x, vPos.y);
    }
  }
  if (!pSector) return;
  m_Cubiertos.Vacia();
  SectoresBajoVolumen(*v, vPos, pSector, c.GetAngulo(), m_Cubiertos);
  IteradorArraySectores it(m_Cubiertos);
  for (const CSector* s = it.Actual(); s; s = it.Siguiente()) RecogeDeSector(s);
}

bool CTramosPared::Recoge(const CLista<IBicho*>& esqu, const CLista<CChocableFijo*>& fijos) {
  ++m_uGeneracion;
  const int32_t iGen = static_cast<int32_t>(m_uGeneracion);
  m_Bichos.clear();
  m_Fijos.clear();
  for (auto* n = esqu.Primero(); n; n = esqu.Siguiente(n)) {
    IBicho* b = n->m_Elemento;
    if (b->m_iMarcaPasada != iGen && Movido(b->m_Pos.vPos, b->m_aAngulo, b->m_vPosRegistrada, b->m_aAnguloRegistrado))
      RecogeBicho(b);
  }
  m_bRecorriendoPendientes = true;
  for (auto* n = m_Pendientes.Primero(); n; n = m_Pendientes.Siguiente(n))
    if (n->m_Elemento->m_iMarcaPasada != iGen) RecogeBicho(n->m_Elemento);
  m_bRecorriendoPendientes = false;
  // The end is fixed here because the loop appends. Units pulled in by it are not walked by
  // volume; Expande follows their registered sectors instead.
  const size_t nSemillas = m_Bichos.size();
  for (size_t i = 0; i < nSemillas; ++i) RecogeBajoVolumen(CElementoChocable(m_Bichos[i]));

  // Units may already have pulled in some obstacles. With 2 of those and 3 that moved, only
  // indices 2 to 4 are walked below.
  const size_t iPrimerFijo = m_Fijos.size();
  for (auto* n = fijos.Primero(); n; n = fijos.Siguiente(n)) {
    CChocableFijo* f = n->m_Elemento;
    const CElementoChocable c(f);
    if (f->EsEsquivable() && f->m_iMarcaPasada != iGen &&
        Movido(PosicionDe(c), f->m_aAngulo, f->m_vPosRegistrada, f->m_aAnguloRegistrado))
      RecogeFijo(f);
  }
  const size_t iFinFijos = m_Fijos.size();
  for (size_t i = iPrimerFijo; i < iFinFijos; ++i) RecogeBajoVolumen(CElementoChocable(m_Fijos[i]));
  return !m_Bichos.empty() || !m_Fijos.empty();
}

void CTramosPared::NuevaPasadaMapas(bool bLados) {
  for (CMapaSectores* m : m_Mapas) {
    if (bLados)
      m->NuevaPasadaLados();
    else
      NuevaPasadaSectores(m);
  }
}

// Spreads the collection until it is closed: if A moved and shares a sector with B, and B shares
// another with C, then A brings in B and the next round brings in C. It ends because a collider is
// collected once and a sector visited once per run.
void CTramosPared::Expande() {
  m_Mapas.clear();
  for (const CSector* s : m_SectoresConChocables) AnadeMapa(m_Mapas, s);
  for (IBicho* b : m_Bichos) AnadeMapa(m_Mapas, b->m_Pos.pSector);
  for (CChocableFijo* f : m_Fijos) AnadeMapa(m_Mapas, CElementoChocable(f).GetSector());
  // The marks set after this also tell Desregistra which sectors to release, so no other sector
  // pass may start on these maps before it has run.
  NuevaPasadaMapas(false);
  auto visita = [this](const std::vector<CSector*>& sectores) {
    for (CSector* s : sectores)
      if (!s->Visitado()) {
        s->MarcaVisitado();
        RecogeDeSector(s);
      }
  };
  size_t iBichos = 0, iFijos = 0;
  while (iBichos < m_Bichos.size() || iFijos < m_Fijos.size()) {
    // visita appends to both vectors, so each round covers only what was there at its start and
    // leaves the additions to the next.
    const size_t nBichos = m_Bichos.size(), nFijos = m_Fijos.size();
    for (size_t i = iBichos; i < nBichos; ++i) visita(m_Bichos[i]->m_SectoresRegistrados);
    for (size_t i = iFijos; i < nFijos; ++i) visita(m_Fijos[i]->m_SectoresRegistrados);
    iBichos = nBichos;
    iFijos = nFijos;
  }
}

// Every collider in a visited sector has been collected by Expande, so emptying the sector loses
// none that Registra should put back.
void CTramosPared::Desregistra() {
  for (IBicho* b : m_Bichos) b->m_SectoresRegistrados.clear();
  for (CChocableFijo* f : m_Fijos) f->m_SectoresRegistrados.clear();
  size_t nQuedan = 0;
  for (CSector* s : m_SectoresConChocables) {
    if (s->Visitado())
      GuardaSector(s);
    else
      m_SectoresConChocables[nQuedan++] = s;
  }
  m_SectoresConChocables.resize(nQuedan);
}

// All colliders are registered before any stretch is built, because a side's stretches depend on
// the crossings of all of them. Areas come last, as they are made from the stretches.
void CTramosPared::Registra() {
  // Recoge has collected every waiting unit and Desregistra has released its sectors, so none
  // needs to wait longer.
  m_Pendientes.Vacia();
  for (size_t i = 0; i < m_nCortes; ++i) m_Cortes[i].cortes.clear();
  m_nCortes = 0;
  m_SectoresNuevos.clear();
  NuevaPasadaMapas(true);
  auto registra = [this](const CElementoChocable& c, TVector3& vReg, uint32_t& aReg) {
    m_Chocable = c;
    // Each collider gets its own sector pass, since Visitado here means that this collider is
    // already registered in the sector. It overwrites the marks of Expande, which are no longer
    // needed.
    if (CSector* s = c.GetSector()) NuevaPasadaSectores(s->m_pMapa);
    RegistraChocable();
    // Recorded even when the collider registered nothing, so it is not collected again as moved
    // until it really changes.
    vReg = PosicionDe(c);
    aReg = c.GetAngulo();
  };
  for (IBicho* b : m_Bichos)
    if (b->m_uFlagsListas & FL_LISTA_ESQU) registra(CElementoChocable(b), b->m_vPosRegistrada, b->m_aAnguloRegistrado);
  for (CChocableFijo* f : m_Fijos)
    if (f->EsEsquivable()) registra(CElementoChocable(f), f->m_vPosRegistrada, f->m_aAnguloRegistrado);
  m_Chocable = CElementoChocable();
  for (size_t i = 0; i < m_nCortes; ++i) ConstruyeTramos(*m_Cortes[i].pLado, m_Cortes[i].cortes);
  for (CSector* s : m_SectoresNuevos) {
    // NumeraAreas leaves the sector's stretches in m_Ciclo and ConstruyeAreas reads them from
    // there, so the two must run as a pair for each sector.
    NumeraAreas(*s);
    ConstruyeAreas(*s);
    m_SectoresConChocables.push_back(s);
  }
}

void CTramosPared::RegistraChocable() {
  const CVolumenColision* v = m_Chocable.GetVolColision();
  if (!v || !m_Chocable.GetSector()) return;
  if (v->m_eTipo == CVolumenColision::VOL_CILINDRO)
    RegistraCilindro();
  else if (v->m_eTipo == CVolumenColision::VOL_POLIGONO)
    RegistraPoligono();
}

// The caller has to mark the sector as visited first; nothing here stops the same collider from
// being added twice.
void CTramosPared::MeteEnSector(CSector* pSector) {
  if (!pSector->HayBichosEsquivables()) {
    pSector->m_uFlags |= SECTOR_HAY_BICHOS_ESQUIV;
    m_SectoresNuevos.push_back(pSector);
  }
  if (!pSector->m_pChocables) pSector->m_pChocables = NuevaListaChocables();
  CElementoChocable* e = nullptr;
  if (!m_ChocablesLibres.empty()) {
    e = m_ChocablesLibres.back();
    m_ChocablesLibres.pop_back();
    *e = m_Chocable;
  } else {
    e = new CElementoChocable(m_Chocable);
  }
  // An element the list did not take goes back to the reserve, so it is not lost.
  if (!pSector->m_pChocables->Anade(e)) m_ChocablesLibres.push_back(e);
  if (IBicho* b = m_Chocable.GetBicho()) b->m_SectoresRegistrados.push_back(pSector);
  if (CChocableFijo* f = m_Chocable.GetFijo()) f->m_SectoresRegistrados.push_back(pSector);
}
