// The perception's tick and queue.
#include "Juego/Percepcion/Percepcion.h"

#include <algorithm>

#include "Base/Log.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/GestorVentanas/InfoPista.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Percepcion/VistoPercepcion_local.h"

using namespace percepcion;

namespace {

// Turns one tick of a soldier's senses into at most one queued event. The tick starts from an
// empty candidate, takes what the reaction manager decided, and then lets sight, hearing and
// deferred events compete with what is already there. The surviving candidate is stripped of
// fields its kind does not use and may be held back by the easy-mode wait. It then goes either to
// the reaction manager, from which it may come back on a later tick, or into the queue. Queue
// changes that touch the head raise the flags that tell of a new head.
bool EsFisicoSinPercepcion(int32_t eEstado) {
  return eEstado == FST_ESCALANDO || eEstado == FST_COGIENDO_ESCALA || eEstado == FST_SOLTANDO_ESCALA;
}

}  // namespace

// Copies each sound's fields into a list of its own, in the ear's order, so the tick does not walk
// the ear's list while applying its rules. A null unit or one without an ear gives an empty list.
std::vector<TSonidoOido> percepcion::OidosDe(const CBicho* pBicho) {
  std::vector<TSonidoOido> oidos;
  const Oido* pOido = pBicho ? pBicho->m_pOido : nullptr;
  if (!pOido) return oidos;
  const CLista<EventoSonido*>& lista = pOido->GetOidos();
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) {
    const EventoSonido* e = n->m_Elemento;
    if (!e) continue;
    TSonidoOido s;
    s.iId = e->m_iId;
    s.uCodigo = e->m_uCodigo;
    s.iClaseOido = int32_t(e->m_uTipoOido);
    s.fRadio2 = e->m_fRadio2;
    s.iVida = e->m_iVida;
    s.Pos = {e->m_vPos, e->m_pSector};
    s.pEmisor = e->m_pEmisor;
    oidos.push_back(s);
  }
  return oidos;
}

int32_t TicksEsperaModoFacil() {
  static const CParametrosGlobales* s_pTabla = nullptr;
  static int32_t s_iTicks = 0;
  // The value is cached per table pointer: the name is looked up again only when
  // g_pParametrosGlobales points elsewhere, so a value edited inside the same table is not
  // noticed. While no table has ever been set, both pointers are null and 0 is returned without a
  // log line.
  if (s_pTabla == g_pParametrosGlobales) return s_iTicks;
  s_pTabla = g_pParametrosGlobales;
  const int32_t i = s_pTabla ? s_pTabla->FindDatoPorNombre("TICKS_ESPERA_VISTA_MODO_FACIL") : -1;
  s_iTicks = i >= 0 ? s_pTabla->GetDato(i).iValor : 0;
  if (i < 0) GLOG("ERR: Percepcion: falta TICKS_ESPERA_VISTA_MODO_FACIL, se espera 0 ticks\n");
  return s_iTicks;
}

// Leaves m_bInicializado alone; Init and grabacarga set it. The owner is dropped, so Liga must
// come after Init. Reaction pairs are forgotten without telling the manager; CancelaReacciones is
// the call that withdraws them.
void CPercepcion::Reset() {
  m_pBicho = nullptr;
  m_Evento = EventoPercepcion();
  m_EventoReserva = EventoPercepcion();
  m_bSinEsperaFacil = 0;
  std::fill(std::begin(m_abyAtiende), std::end(m_abyAtiende), uint8_t(1));
  m_TransfersVistos = m_PistasVistas = m_EsconditesVistos = TListaBichosPercepcion();
  m_aCadaveres.clear();
  m_iCapacidadCadaveres = 6, m_iCrecimientoCadaveres = 4;
  m_aCola.clear();
  m_bColaBloqueada = 0;
  m_iPrioridadMinima = 0;
  m_bAlarma = 0;
  m_bVistaActiva = m_bOidoActivo = m_bDiferidosActivos = 1;
  m_bIgnorandoSonidos = 0;
  m_iCuentaIgnorandoSonidos = -1;
  m_iUltimaPisada = 0;
  m_bVeATravesCobertura = 0;
  m_aDiferidos.clear();
  m_iCapacidadDiferidos = 6, m_iCrecimientoDiferidos = 4;
  m_pBichoIgnorado = nullptr;
  m_bCabezaNueva = m_bCambiado = m_bMasPendientes = 0;
  m_aReacciones.clear();
  m_byReaccion = 1;
  m_TargetEspera.Limpia();
  m_iCuentaEspera = 0;
  m_abyReservado[0] = m_abyReservado[1] = 0;
  std::fill(m_aReservado.begin(), m_aReservado.end(), uint8_t(0));
  m_bNuloPorEscala = 0;
}

void CPercepcion::Init() {
  Reset();
  m_bInicializado = 1;
}

// Empties the lists but keeps the owner, the current candidate and the settings. Assigning fresh
// lists also puts their saved room and growth step back to the defaults.
void CPercepcion::Vacia() {
  m_aCola.clear();
  m_aReacciones.clear();
  m_TransfersVistos = m_PistasVistas = m_EsconditesVistos = TListaBichosPercepcion();
  m_aCadaveres.clear();
  m_aDiferidos.clear();
}

void CPercepcion::Fin() {
  if (!m_bInicializado) return;
  Vacia();
  m_bInicializado = 0;
}

bool CPercepcion::Atiende(int32_t iId) const {
  // The range test comes first because the id indexes the mask. An event whose priority equals the
  // minimum is still attended.
  return iId >= 0 && iId < NUM_EVENTOS_PERCEPCION && m_abyAtiende[iId] && PrioridadEventoPercepcion(iId) >= m_iPrioridadMinima;
}

// Both filters of Atiende are lifted; resetting the mask alone would leave low-priority events
// ignored.
void CPercepcion::AtiendeTodos() {
  std::fill(std::begin(m_abyAtiende), std::end(m_abyAtiende), uint8_t(1));
  m_iPrioridadMinima = 0;
}

void CPercepcion::IgnoraEventos(const int32_t* pIds) {
  // Ids out of range are skipped and reading goes on; only a 0 ends the list, so event 0 cannot be
  // ignored through here. Calls add up until AtiendeTodos or Reset.
  for (; pIds && *pIds; ++pIds)
    if (*pIds > 0 && *pIds < NUM_EVENTOS_PERCEPCION) m_abyAtiende[*pIds] = 0;
}

// Withdraws each registration from the manager before forgetting it. With no manager the pairs are
// simply dropped.
void CPercepcion::CancelaReacciones() {
  CGestorReacciones* g = g_pMundo ? g_pMundo->m_pGestorReacciones : nullptr;
  for (const CGestorReacciones::TRegistro& r : m_aReacciones)
    if (g) g->Retira(r.iGrupo, r.iSlot);
  m_aReacciones.clear();
}

// When the corpse is not listed, *pbAtendido is left untouched, so the caller must check the
// return value before using it.
bool CPercepcion::BuscaCadaver(const CBicho* p, uint8_t* pbAtendido) const {
  for (const TCadaverIgnorable& c : m_aCadaveres)
    if (c.pCadaver == p) {
      if (pbAtendido) *pbAtendido = c.bAtendido;
      return true;
    }
  return false;
}

void CPercepcion::MarcaCadaverAtendido(const CBicho* p) {
  for (TCadaverIgnorable& c : m_aCadaveres)
    if (c.pCadaver == p) c.bAtendido = 1;
}

// Looks for the unit in the auxiliary list of each transfer seen. Run empties the seen lists as it
// starts, so the answer holds for the current tick.
CBicho* CPercepcion::BuscaEnTransfersVistos(const CBicho* pBicho) const {
  for (CBicho* t : m_TransfersVistos.aBichos)
    for (auto* n = t->m_ListaAux.Primero(); n; n = t->m_ListaAux.Siguiente(n))
      if (n->m_Elemento == pBicho) return t;
  return nullptr;
}

CBicho* CPercepcion::BuscaEnPistasVistas(const CBicho* pBicho, int32_t iLimite) const {
  if (!pBicho || m_Evento.GetPrioridad() >= PrioridadEventoPercepcion(EV_LIMITE_BUSQUEDA_PISTAS)) return nullptr;
  for (CBicho* t : m_PistasVistas.aBichos) {
    // The type tag is what makes the cast to TInfoPista below valid, so it has to be tested first.
    if (!t || t->m_eTipoInfoEspecial != INFO_ESPECIAL_PISTA || !t->m_pInfoEspecial) continue;
    const auto* pInfo = static_cast<const TInfoPista*>(t->m_pInfoEspecial);
    const TBichoReciente* r = pInfo->BuscaReciente(pBicho);
    // The limit itself is excluded: with a limit of 10, an age of 9 qualifies and 10 does not.
    if (!r || r->iEdad >= iLimite) continue;
    if (pInfo->GetNumPuntos(r->iLado) == 0) {
      GLOG("ERR: Pista (%s) sin puntos\n", t->m_szToken);
      continue;
    }
    return t;
  }
  return nullptr;
}

// The unit's own m_pEscondite must be among the hideouts seen this tick and still carry one of the
// two hideout tags.
CBicho* CPercepcion::BuscaEnEsconditesVistos(const CBicho* pBicho) const {
  if (!pBicho || !pBicho->m_pEscondite) return nullptr;
  for (CBicho* e : m_EsconditesVistos.aBichos)
    if (e == pBicho->m_pEscondite &&
        (e->m_eTipoInfoEspecial == INFO_ESPECIAL_ESCONDITE || e->m_eTipoInfoEspecial == INFO_ESPECIAL_ESCONDITE_FOSA))
      return e;
  return nullptr;
}

void CPercepcion::QuitaCabeza() {
  if (m_aCola.empty()) return;
  m_aCola.erase(m_aCola.begin());
  // The event that moves up is not marked as new, so if it is volatile the next event with another
  // id can push it out in Encola.
  m_bCabezaNueva = 0;
  m_bMasPendientes = m_aCola.empty() ? 0 : 1;
}

void CPercepcion::Run() { Run(OidosDe(m_pBicho)); }

void CPercepcion::Run(const std::vector<TSonidoOido>& oidos) {
  m_bCambiado = 0;
  m_Evento = EventoPercepcion();
  m_bAlarma = 0;
  m_TransfersVistos.aBichos.clear();
  m_PistasVistas.aBichos.clear();
  m_EsconditesVistos.aBichos.clear();
  // The candidate, the flags and the seen lists are cleared before this exit, so a dead or
  // climbing unit shows nothing stale. Its queue and its pending reactions are kept.
  if (!m_pBicho || m_pBicho->EstaMuerto() || EsFisicoSinPercepcion(m_pBicho->m_eEstadoFisico)) return;
  // Has to come before the senses: it overwrites the candidate without comparing priorities and
  // would wipe out anything seen or heard earlier in the tick.
  RecogeReacciones();
  if (m_bVistaActiva) {
    MiraBichos();
    MiraDummies();
    MiraFoco();
  }
  if (m_bOidoActivo) Escucha(oidos);
  if (m_bDiferidosActivos) AtiendeDiferidos();
  CompletaEvento();
  if (!m_bSinEsperaFacil && GetNivelDificultad() == 0) EsperaModoFacil();
  if (m_Evento.m_iId == EV_NULO) return;
  const TFilaEventoPercepcion* f = FilaEventoPercepcion(m_Evento.m_iId);
  // A derived event first goes to the manager. The flag marks one that has already come back from
  // there; without the test it would be sent round again and never reach the queue.
  if (f->bDerivado && !m_Evento.m_bDeGestorReacciones) {
    DerivaAReaccion();
    m_Evento = EventoPercepcion();
    return;
  }
  Encola(m_Evento);
}

// Asks the manager about each pair registered earlier and turns a positive answer into the
// candidate. If several react, the last one wins, since each overwrites m_Evento.
void CPercepcion::RecogeReacciones() {
  CGestorReacciones* g = g_pMundo ? g_pMundo->m_pGestorReacciones : nullptr;
  for (const CGestorReacciones::TRegistro& r : m_aReacciones) {
    // A pair from a saved game may name a group or slot the manager no longer has.
    const bool bValido = g && r.iGrupo >= 0 && size_t(r.iGrupo) < g->m_aGrupos.size() && g->m_aGrupos[size_t(r.iGrupo)] &&
                         r.iSlot >= 0 && size_t(r.iSlot) < g->m_aGrupos[size_t(r.iGrupo)]->m_aUnidades.size();
    if (!bValido) {
      if (g) GLOG("ERR: Percepcion: reaccion (%d, %d) fuera de rango, descartada\n", r.iGrupo, r.iSlot);
      continue;
    }
    TReaccion pedida;
    if (g->Estado(r.iGrupo, r.iSlot, &pedida) == CGestorReacciones::ESTADO_REACCIONA) {
      EventoPercepcion e;
      // Type 2 is the blow and 1 the shot, the same numbers DerivaAReaccion writes.
      e.m_iId = pedida.m_iTipo == 2 ? EV_OIR_GOLPE : EV_OIR_DISPARO;
      e.m_iInteres = INTERES_SONIDO;
      e.m_Pos = pedida.m_Pos;
      e.m_Reaccion = pedida.m_Info;
      e.m_pAsociado = static_cast<CBicho*>(pedida.m_pBicho);
      e.m_bDeGestorReacciones = 1;
      m_Evento = e;
    }
    // Withdrawn whatever the answer was, so a registration is asked about only once.
    g->Retira(r.iGrupo, r.iSlot);
  }
  m_aReacciones.clear();
}

void CPercepcion::DerivaAReaccion() {
  CGestorReacciones* g = g_pMundo ? g_pMundo->m_pGestorReacciones : nullptr;
  // With no manager the event is lost, because Run clears the candidate after this call.
  if (!g) return;
  const bool bDisparo = m_Evento.m_iId == EV_OIR_DISPARO;
  TReaccion r;
  r.m_iTipo = bDisparo ? 1 : 2;
  r.m_Pos = m_Evento.m_Pos;
  r.m_uTick = g_pJuego ? g_pJuego->GetTicks() : 0;
  // A shot names its unit in m_pAsociado, other derived events in the reaction data.
  r.m_pBicho = bDisparo ? m_Evento.m_pAsociado : static_cast<CBicho*>(m_Evento.m_Reaccion.pBicho);
  r.m_iClave = static_cast<int32_t>(m_Evento.m_Reaccion.uPalabra);
  r.m_Info = m_Evento.m_Reaccion;
  const CGestorReacciones::TRegistro par = g->Registra(m_pBicho, m_byReaccion, r, bDisparo ? 3 : 1);
  if (bDisparo || m_aReacciones.empty()) m_aReacciones.push_back(par);
}

void CPercepcion::AtiendeDiferidos() {
  for (const EventoPercepcion& d : m_aDiferidos) {
    // Ties go to the deferred event, but one with the candidate's own id never replaces it.
    // Winners and losers alike are dropped at the end, so a deferred event gets one chance.
    const bool bGana = Atiende(d.m_iId) && d.m_iId != m_Evento.m_iId && !d.m_bReemplazable &&
                       d.GetPrioridad() >= m_Evento.GetPrioridad();
    if (bGana) {
      Reemplaza(d);
    } else if (d.m_iId == EV_VEB_CHIVATAZO && d.m_pAsociado) {
      d.m_pAsociado->RecibeMensaje(MSG_VE_A_PUNTO_DE_CONFINAMIENTO, 0);
    }
  }
  m_aDiferidos.clear();
}

// Takes the interest from the event's table row and clears the fields that interest does not use,
// so that leftovers do not travel into the queue. The row is read unchecked, also for EV_NULO, so
// every id that can be a candidate needs one.
void CPercepcion::CompletaEvento() {
  EventoPercepcion& e = m_Evento;
  e.m_iInteres = FilaEventoPercepcion(e.m_iId)->iInteres;
  switch (e.m_iInteres) {
    case INTERES_TARGET:
    case INTERES_DUMMY:
      e.m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
      e.m_Pisada = TPisadaEvento();
      e.m_Reaccion = TInfoReaccion();
      // The tip-off keeps its associate, which AtiendeDiferidos relies on for such events.
      if (e.m_iId != EV_VEB_CHIVATAZO) e.m_pAsociado = nullptr;
      break;
    case INTERES_SONIDO:
      e.m_Pisada = TPisadaEvento();
      break;
    case INTERES_PISADA:
      e.m_Target.Limpia();
      e.m_Reaccion = TInfoReaccion();
      e.m_pAsociado = nullptr;
      break;
    default:
      break;
  }
}

// Replaces the sight of an ally with its waiting version until the wait has run out. With a limit
// of 3, the first tick stores the target, the next three raise the count to 3, and the fifth lets
// the real event through. Any tick with another candidate, or none, starts it over.
void CPercepcion::EsperaModoFacil() {
  const bool bBicho = m_Evento.m_iId == EV_VEB_ALIADO, bDummy = m_Evento.m_iId == EV_VED_ALIADO;
  if (!bBicho && !bDummy) {
    m_TargetEspera.Limpia();
    m_iCuentaEspera = 0;
    return;
  }
  const bool bMismo = !m_TargetEspera.EstaVacio() && m_TargetEspera == m_Evento.m_Target;
  if (m_TargetEspera.EstaVacio()) {
    m_TargetEspera = m_Evento.m_Target;
    m_iCuentaEspera = 0;
    m_Evento.m_iId = bBicho ? EV_VEB_ALIADO_ESPERA : EV_VED_ALIADO_ESPERA;
    return;
  }
  // A change of target does not restart the count; the wait already served carries over to the new
  // one.
  if (!bMismo) m_TargetEspera = m_Evento.m_Target;
  if (m_iCuentaEspera < TicksEsperaModoFacil()) {
    m_Evento.m_iId = bBicho ? EV_VEB_ALIADO_ESPERA : EV_VED_ALIADO_ESPERA;
    ++m_iCuentaEspera;
  }
}

// The order of arguments matters: a replaceable queued event groups with anything, while the same
// flag on the new one is not looked at.
bool CPercepcion::MismoGrupo(const EventoPercepcion& n, const EventoPercepcion& q) {
  if (n.m_iId == q.m_iId || q.m_bReemplazable) return true;
  const TFilaEventoPercepcion *fn = FilaEventoPercepcion(n.m_iId), *fq = FilaEventoPercepcion(q.m_iId);
  if (fn && fq && fn->wPrincipal && fq->wPrincipal) return true;
  const bool bGranadero = (n.m_iId == EV_VEB_VENTANA_GRANADERO && q.m_iId == EV_GRANADA_A_VENTANA) ||
                          (n.m_iId == EV_GRANADA_A_VENTANA && q.m_iId == EV_VEB_VENTANA_GRANADERO);
  // The grenadier pair matches only on exactly equal coordinates and the same sector; points that
  // are merely close count as different.
  return bGranadero && n.m_Pos.vPos.x == q.m_Pos.vPos.x && n.m_Pos.vPos.y == q.m_Pos.vPos.y &&
         n.m_Pos.vPos.z == q.m_Pos.vPos.z && n.m_Pos.pSector == q.m_Pos.pSector;
}

bool CPercepcion::MismoInteres(const EventoPercepcion& n, const EventoPercepcion& q) {
  if (n.m_iId != q.m_iId) return false;
  const auto MismoPunto = [](const TDescriptorPos& a, const TDescriptorPos& b) {
    return a.vPos.x == b.vPos.x && a.vPos.y == b.vPos.y && a.vPos.z == b.vPos.z && a.pSector == b.pSector;
  };
  switch (FilaEventoPercepcion(n.m_iId)->iInteres) {
    case INTERES_TARGET:
      return n.m_Target.GetBicho() == q.m_Target.GetBicho();
    case INTERES_DUMMY:
      return n.m_Target.m_pDummy == q.m_Target.m_pDummy;
    case INTERES_POSICION:
      return MismoPunto(n.m_Pos, q.m_Pos);
    case INTERES_SONIDO:
      return n.m_Reaccion.aiDatos[0] == q.m_Reaccion.aiDatos[0] && n.m_Reaccion.pBicho == q.m_Reaccion.pBicho;
    case INTERES_PISADA:
      return n.m_Pisada.pDueno == q.m_Pisada.pDueno && n.m_Pisada.iNumero == q.m_Pisada.iNumero;
    // Without an interest to compare, sharing the id is enough.
    default:
      return true;
  }
}

void CPercepcion::Encola(const EventoPercepcion& n) {
  const auto MarcaCabeza = [&] { m_bCabezaNueva = m_bCambiado = 1; };
  if (!m_aCola.empty()) {
    const EventoPercepcion& h = m_aCola.front();
    // A volatile head gives way to a different event, but not while it is still marked as new.
    if (FilaEventoPercepcion(h.m_iId)->bVolatil && h.m_iId != n.m_iId && !m_bCabezaNueva) m_aCola.erase(m_aCola.begin());
  }
  const EventoPercepcion vacio;
  const EventoPercepcion& e = m_aCola.empty() ? vacio : m_aCola.front();
  if (MismoGrupo(n, e) || MismoInteres(n, e)) {
    // Within a group a different id must strictly outrank the head; a tie keeps the old event. The
    // same id replaces it with the fresher data.
    if (n.m_iId != e.m_iId && !e.m_bReemplazable && n.GetPrioridad() <= e.GetPrioridad()) return;
    if (m_aCola.empty())
      m_aCola.push_back(n);
    else
      m_aCola.front() = n;
    MarcaCabeza();
    return;
  }
  if (m_aCola.empty()) {
    // The lock is tested only on this path, so a queue that already holds something takes events
    // even when locked.
    if (m_bColaBloqueada) return;
    m_aCola.push_back(n);
    MarcaCabeza();
    return;
  }
  // Finds the first entry the new event may displace. With priorities 9, 6, 4 and an ungrouped new
  // 6, the 9 and the old 6 are passed and it goes before the 4, giving 9, 6, 6, 4: equals stay in
  // order of arrival.
  for (size_t i = 0; i < m_aCola.size(); ++i) {
    const EventoPercepcion& x = m_aCola[i];
    if (n.m_iId != x.m_iId && !x.m_bReemplazable && n.GetPrioridad() <= x.GetPrioridad()) continue;
    if (MismoGrupo(n, x))
      m_aCola[i] = n;
    else
      m_aCola.insert(m_aCola.begin() + std::ptrdiff_t(i), n);
    if (i == 0) MarcaCabeza();
    return;
  }
  // Reached when no entry gives way; the head is unchanged, so no flag is raised.
  m_aCola.push_back(n);
}
