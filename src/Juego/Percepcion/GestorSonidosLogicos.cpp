// The logical-sound manager: making events, resonant copies and the world step.
#include "Juego/Percepcion/GestorSonidosLogicos.h"

#include <new>

#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

namespace {
// Hearing kinds the mission logic's sound detectors take, and those that cross into resonant
// scenarios.
bool KindForMissionLogic(uint32_t uTipo) { return uTipo == 1 || uTipo == 2 || uTipo == 3 || uTipo == 5 || uTipo == 8; }
// Kind 8 is missing here although the mission logic takes it, so such a sound is notified once and
// never copied to other scenarios.
bool KindResonates(uint32_t uTipo) { return uTipo == 1 || uTipo == 2 || uTipo == 3 || uTipo == 5; }

CMapaSectores* ScenarioMap(int32_t iEscenario) {
  return g_pMundo && iEscenario >= 0 ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
}
}  // namespace

int32_t GestorSonidosLogicos::Init() {
  Fin();
  m_iSiguienteId = 0;
  m_bInicializado = 1;
  return 0;
}

// Each ring goes before its event, because only the event knows the ring's entity and scenario.
// Pointers that callers still hold to these events are invalid afterwards.
void GestorSonidosLogicos::VaciaLista(CLista<EventoSonido*>& lista) {
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) {
    n->m_Elemento->DestruyeOnda();
    delete n->m_Elemento;
  }
  lista.Vacia();
}

void GestorSonidosLogicos::Fin() {
  VaciaLista(m_lActivos);
  VaciaLista(m_lPendientes);
  VaciaLista(m_lMuriendo);
  m_bInicializado = 0;
}

// On success the pending list owns the event and the returned pointer is only borrowed. The
// emitter is left null for the caller to set.
EventoSonido* GestorSonidosLogicos::CreaEvento(const TSonidoLogico& fila, const TVector3& pos, CSector* pSector,
                                               int32_t iVida) {
  auto* p = new (std::nothrow) EventoSonido();
  if (!p) return nullptr;
  p->m_iId = m_iSiguienteId++;
  p->m_uCodigo = fila.uCodigo;
  p->m_uTipoOido = fila.uTipoOido;
  // Stored squared so that hearing can compare squared distances without a root: a radius of 10
  // becomes 100. The plain radius is kept below for the ring.
  p->m_fRadio2 = fila.fRadio * fila.fRadio;
  p->m_vPos = pos;
  p->m_pSector = pSector;
  p->m_iVida = iVida;
  p->m_bOnda = fila.bOnda ? 1 : 0;
  p->m_fRadio = fila.fRadio;
  if (!m_lPendientes.Anade(p)) {
    delete p;
    return nullptr;
  }
  return p;
}

EventoSonido* GestorSonidosLogicos::CopiaEvento(const EventoSonido& origen) {
  auto* p = new (std::nothrow) EventoSonido(origen);
  if (!p) return nullptr;
  p->m_iId = m_iSiguienteId++;
  // The ring fields came over with the copy and must be cleared, or two events would destroy the
  // same entity. The copy is in no list yet, so the caller has to add or delete it.
  p->m_iEscenarioOnda = -1;
  p->m_pEntidadOnda = nullptr;
  p->m_pVisualOnda = nullptr;
  return p;
}

void GestorSonidosLogicos::AvisaIntendencia(EventoSonido* pEvento) {
  if (g_pMundo && g_pMundo->m_pIntendencia && KindForMissionLogic(pEvento->m_uTipoOido))
    g_pMundo->m_pIntendencia->NotificaSonido(int32_t(pEvento->m_uTipoOido), pEvento->m_pSector);
}

bool GestorSonidosLogicos::Emite(uint32_t uFli, const TVector3& pos, CSector* pSector, IBicho* pEmisor) {
  const TSonidoLogico* pFila = BuscaSonidoLogico(uFli);
  if (!pFila) return false;
  EventoSonido* p = CreaEvento(*pFila, pos, pSector, pFila->iVida);
  if (!p) return false;
  // The emitter is set before the resonant copies are made, so they inherit it and the emitter
  // does not hear its own echo.
  p->m_pEmisor = static_cast<CBicho*>(pEmisor);
  AvisaIntendencia(p);
  if (KindResonates(p->m_uTipoOido)) EmiteResonancia(*p);
  return true;
}

void GestorSonidosLogicos::EmiteResonancia(const EventoSonido& ev) {
  if (!ev.m_pSector || !g_pMundo || !g_pMundo->m_pGestorEscenarios) return;
  auto* pEscenario = dynamic_cast<CEscenario*>(g_pMundo->GetEscenario(ev.m_pSector->GetIndiceEscenario()));
  if (!pEscenario) return;
  for (int32_t iResonante : pEscenario->m_aiResonantes) {
    CMapaSectores* pMapa = ScenarioMap(iResonante);
    // A map without sectors has no place for the copy.
    CSector* pPrimero = pMapa ? pMapa->GetSectorPorIndice(0) : nullptr;
    if (!pPrimero) continue;
    EventoSonido* p = CopiaEvento(ev);
    if (!p) return;
    // The centre of sector 0 is just a nominal place, since the global squared radius makes the
    // copy heard all over that map. m_fRadio keeps the original value, so a ring is still drawn at
    // the source's size.
    p->m_vPos = pPrimero->m_vCentro;
    p->m_pSector = pPrimero;
    p->m_fRadio2 = EventoSonido::RADIO2_GLOBAL;
    if (!m_lPendientes.Anade(p)) {
      delete p;
      return;
    }
    AvisaIntendencia(p);
  }
}

EventoSonido* GestorSonidosLogicos::CreaContinuo(uint32_t uFli, const TVector3& pos, CSector* pSector,
                                                 IBicho* pEmisor) {
  const TSonidoLogico* pFila = BuscaSonidoLogico(uFli);
  // Only rows with life -1 qualify, because the caller is expected to end the sound through Borra.
  // Unlike Emite, this neither notifies the mission logic nor makes resonant copies.
  if (!pFila || pFila->iVida != -1) return nullptr;
  EventoSonido* p = CreaEvento(*pFila, pos, pSector, -1);
  if (p) p->m_pEmisor = static_cast<CBicho*>(pEmisor);
  return p;
}

bool GestorSonidosLogicos::Borra(EventoSonido* pEvento) {
  // The lists are searched before the event is touched: a stale pointer is only compared.
  if (!pEvento || (!m_lActivos.Busca(pEvento) && !m_lPendientes.Busca(pEvento))) return false;
  // Only a mark: the event stays in its list until the next Run moves it to the dying one, so the
  // pointer is still valid on return.
  pEvento->m_bMuerto = 1;
  return true;
}

void GestorSonidosLogicos::Mueve(EventoSonido* pEvento, const TVector3& pos, CSector* pSector) {
  if (!pEvento || (!m_lActivos.Busca(pEvento) && !m_lPendientes.Busca(pEvento))) return;
  pEvento->m_vPos = pos;
  pEvento->m_pSector = pSector;
}

// Saved references count the active events, then the pending ones: a persistent event made in
// the tick before a save (its owner holds it) is found again after the load.
int32_t GestorSonidosLogicos::IndiceDe(const EventoSonido* pEvento) const {
  int32_t i = 0;
  for (const CLista<EventoSonido*>* l : {&m_lActivos, &m_lPendientes})
    for (auto* n = l->Primero(); n; n = l->Siguiente(n), ++i)
      if (n->m_Elemento == pEvento) return i;
  return -1;
}

// The inverse of IndiceDe, so both must walk the lists in the same order. With three active
// events, index 3 is the first pending one.
EventoSonido* GestorSonidosLogicos::GetEvento(int32_t iIndice) const {
  if (iIndice < 0) return nullptr;
  int32_t i = 0;
  for (const CLista<EventoSonido*>* l : {&m_lActivos, &m_lPendientes})
    for (auto* n = l->Primero(); n; n = l->Siguiente(n), ++i)
      if (i == iIndice) return n->m_Elemento;
  return nullptr;
}

void GestorSonidosLogicos::RunMuriendo() {
  for (auto* n = m_lMuriendo.Primero(); n;) {
    auto* pSiguiente = m_lMuriendo.Siguiente(n);
    EventoSonido* p = n->m_Elemento;
    // The age carries over from the active time. An event that was active for 5 ticks without its
    // ring being remade gets 14 more updates here, while one already at 19 or more is freed on its
    // first pass.
    if (p->m_iEdad < EventoSonido::FRAMES_ONDA) {
      p->Actualiza();
    } else {
      p->DestruyeOnda();
      delete p;
      m_lMuriendo.Borra(n);
    }
    n = pSiguiente;
  }
}

void GestorSonidosLogicos::RunPendientes() {
  for (auto* n = m_lPendientes.Primero(); n; n = m_lPendientes.Siguiente(n)) {
    EventoSonido* p = n->m_Elemento;
    // An event killed while still pending goes straight to the dying list, so it is never audible,
    // though its ring can still play.
    if (!(p->m_bMuerto ? m_lMuriendo : m_lActivos).Anade(p)) {
      delete p;
      continue;
    }
    p->CreaOnda();
  }
  // This drops only the nodes; the events now belong to the active or dying list.
  m_lPendientes.Vacia();
}

void GestorSonidosLogicos::RunActivos() {
  for (auto* n = m_lActivos.Primero(); n;) {
    auto* pSiguiente = m_lActivos.Siguiente(n);
    EventoSonido* p = n->m_Elemento;
    if (p->m_iVida != 0 && !p->m_bMuerto) {
      p->Actualiza();
      // A life of 3 gives three updates and reaches 0 on the third. The event remains in the
      // active list, and so audible, until the next Run retires it.
      if (p->m_iVida != -1) --p->m_iVida;
    } else if (m_lMuriendo.Anade(p)) {
      m_lActivos.Borra(n);
    }
    n = pSiguiente;
  }
}

void GestorSonidosLogicos::Run() {
  if (!m_bInicializado) return;
  // The order sets the timing: an event activated in this step also gets its first update and
  // loses its first tick of life here, while one retired in this step waits until the next for its
  // first dying update.
  RunMuriendo();
  RunPendientes();
  RunActivos();
}
