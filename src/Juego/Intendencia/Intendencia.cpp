/*
 * Runs the logic of a mission: it builds the parts from the mission's data, ticks them, and passes
 * events, deaths, hits and sounds on to those concerned. Init must succeed first; otherwise
 * m_bInicializado stays 0 and the notifications do nothing. Calls that reach into the parts put
 * this object in s_pActiva for their duration, so code deep inside finds it through
 * IntendenciaActiva(). An event goes first to its subscribers, then to rules, player information,
 * script groups, mission variant and interludes. After a load, PostCarga must run to find the
 * subscribers again by name.
 */
#include "Juego/Intendencia/Intendencia.h"

#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/IncludeMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

namespace {
// Not owned; set only within the life of a CIntendenciaActiva, and null otherwise.
CIntendencia* s_pActiva = nullptr;

// The interlude viewer slot of the viewer manager.
constexpr int32_t VISOR_INTERLUDIO = 7;

IGruposScript* Grupos() { return g_pMundo ? g_pMundo->m_pGruposScript : nullptr; }
}  // namespace

CIntendencia* IntendenciaActiva() {
  if (s_pActiva) return s_pActiva;
  // Outside such a scope the world's own mission logic is used; the cast gives null when that is
  // absent or of another class.
  return g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
}

// Keeps the previous object and puts it back at the end, so scopes nest: an event raised during
// Run opens a second scope and leaves the first one standing. They must end in reverse order,
// which holds for local variables.
CIntendenciaActiva::CIntendenciaActiva(CIntendencia* p) : m_pAnterior(s_pActiva) { s_pActiva = p; }
CIntendenciaActiva::~CIntendenciaActiva() { s_pActiva = m_pAnterior; }

void CIntendencia::CreaPartes() {
  // m_pLocal is not made here: it exists only when the data has a LOCAL node that names a known
  // variant.
  m_pZonas = std::make_unique<CZonasIntendencia>();
  m_pScore = std::make_unique<CScoreIntendencia>();
  m_pFinalMision = std::make_unique<CFinalMision>();
  m_pReglas = std::make_unique<CListaReglas>();
  m_pFlags = std::make_unique<CFlagsIntendencia>();
  m_pInfoJug = std::make_unique<CIntInfoJug>();
}

void CIntendencia::Libera() {
  m_pFinalMision.reset(), m_pScore.reset(), m_pReglas.reset(), m_pFlags.reset(), m_pZonas.reset();
  m_pInfoJug.reset();
  m_pLocal.reset();
  m_ModoDemo = CModoDemo{};
  m_Reacciones.Libera();
  m_BancoRutas.Libera();
  m_EventosInterludio.clear();
  m_Suscripciones.clear();
  m_bSuscripcionesIniciadas = 0;
  m_szCodigoMision[0] = '\0';
  m_bPrimerTickHecho = 0;
  m_bInicializado = 0;
}

int32_t CIntendencia::Init(const CMsb* pNodo) {
  // A second Init starts from nothing, which also sets m_bInicializado to 0 while the parts are
  // being read.
  if (m_bInicializado) Libera();
  // Parts that ask for the active mission logic while they initialise get this object, whatever
  // the world points to.
  CIntendenciaActiva activa(this);
  CreaPartes();
  auto tag = [pNodo](const char* sz) { return pNodo ? pNodo->GetTagged(sz) : nullptr; };
  // The chain stops at the first part that fails, leaving the later ones created but not
  // initialised. Flags and zones come before the end of mission, whose Init receives both.
  bool bBien = m_pFlags->Init(tag("FLAGS")) == 0 && AplicaCambiosInicialesSectores(tag("CAMBIOS_INICIALES_SECTORES")) == 0 &&
               m_pZonas->Init(tag("ZONAS")) == 0 && m_pReglas->Init(tag("REGLAS")) == 0 &&
               m_ModoDemo.Init(tag("MODODEMO")) == 0 &&
               m_pFinalMision->Init(tag("FINMISION"), *m_pFlags, *m_pZonas) == 0 &&
               m_Reacciones.Init(tag("REACTS")) == 0 && m_pInfoJug->Init(tag("INFOJUG")) == 0;
  // A mission without a LOCAL node is valid and runs without a variant, but an unknown code makes
  // the whole Init fail.
  if (bBien && tag("LOCAL")) {
    const CMsb* pLocal = tag("LOCAL");
    char szCodigo[256] = {};
    pLocal->GetStringDef("MISION", szCodigo, sizeof szCodigo, "");
    if (CreaIntendenciaLocal(szCodigo) != 0) {
      GLOG("ERR: Intendencia: variante de mision desconocida: %s\n", m_szCodigoMision);
      bBien = false;
    } else {
      // The variant logs what it could not read and runs with the rest.
      m_pLocal->Init(pLocal);
    }
  }
  if (bBien) {
    m_BancoRutas.Init(tag("BANCORUTAS"));
    m_Suscripciones.clear();
    m_bSuscripcionesIniciadas = 1;
    // The result is ignored on purpose of the contract: the score's Init returns 0 even for broken
    // data, and the marks carry the trouble.
    m_pScore->Init(tag("SCORE"));
    bBien = IniciaEventosInterludio(tag("EVENTOS_INTERLUDIO"));
  }
  // Set last. Until here subscriptions are refused and LanzaEvento returns 0, so a part cannot
  // subscribe or raise events from its own Init.
  m_bInicializado = bBien ? 1 : 0;
  if (!bBien) GLOG("ERR: la intendencia de la mision no se ha podido inicializar: queda inerte\n");
  return bBien ? 0 : 1;
}

int32_t CIntendencia::AplicaCambiosInicialesSectores(const CMsb* pLista) {
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* p = pLista->GetIndexed(i);
    // A record is exactly sector, action and flag name. A null list is fine and changes nothing.
    const bool bTres = p && p->GetNumIndexed() == 3;
    ASSERTGLOG(bTres, "uno de los cambios de flags de sectores iniciales en intendencia (%d) no es correcto\n", int(i));
    if (!bTres) return 1;
    const CMsb* pFlag = p->GetIndexed(2);
    const uint32_t uBit = pFlag && pFlag->GetStringPtr() ? CSector::FlagPorNombre(pFlag->GetStringPtr(), true) : 0;
    CSector* pSector = nullptr;
    // Returning here or below keeps the changes already made by earlier records; nothing is rolled
    // back.
    if (Init_Sector_Limpia(p->GetIndexed(0), &pSector) || !pSector) return 1;
    const CMsb* pAccion = p->GetIndexed(1);
    const char* szAccion = pAccion && pAccion->GetStringPtr() ? pAccion->GetStringPtr() : "";
    bool bHecho = true;
    // The action is matched without regard to case; any word other than these two, or a missing
    // one, fails the mission's Init.
    if (IgualesSinCaso(szAccion, "DESACTIVAR")) {
      if (g_pMundo) g_pMundo->m_CambiosSectores.QuitaFlags(pSector, uBit);
    } else if (IgualesSinCaso(szAccion, "ACTIVAR")) {
      if (g_pMundo) g_pMundo->m_CambiosSectores.PonFlags(pSector, uBit);
    } else {
      bHecho = false;
    }
    ASSERTGLOG(bHecho,
               "error en el cambiador de flas de intendencia. Probablemente el par\xE1metro: %s no es correcto en el %d\n",
               szAccion, int(i));
    if (!bHecho) return 1;
  }
  return 0;
}

int32_t CIntendencia::CreaIntendenciaLocal(const char* szCodigo) {
  m_pLocal.reset();
  // The code is stored, cut to its buffer, before the lookup, so the error message in Init can
  // show it.
  CopiaCortada(m_szCodigoMision, sizeof m_szCodigoMision, szCodigo ? szCodigo : "");
  // The :: is needed: inside the class the bare name means this method, not the free function that
  // makes the variant.
  m_pLocal = ::CreaIntendenciaLocal(m_szCodigoMision);
  return m_pLocal ? 0 : 1;
}

bool CIntendencia::IniciaEventosInterludio(const CMsb* pLista) {
  m_EventosInterludio.clear();
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    TEventoInterludio e;
    // The result is not used: a faulty record has logged its problem and is kept with what it
    // could read.
    e.Init(pLista->GetIndexed(i));
    m_EventosInterludio.push_back(e);
  }
  return true;
}

void CIntendencia::Run() {
  if (!m_bInicializado) return;
  CIntendenciaActiva activa(this);
  // Put off until the first Run instead of being done in Init, and done once, with m_bInicializado
  // already set, so these calls can raise events and subscribe.
  if (!m_bPrimerTickHecho) {
    if (m_pReglas) m_pReglas->PrimerTick();
    if (m_pFinalMision) m_pFinalMision->PrimerTick();
    if (m_pLocal) m_pLocal->PrimerTick();
    m_bPrimerTickHecho = 1;
  }
  // The tick is counted before the rules run, so a mark asked for during this tick already
  // includes it.
  if (m_pScore) m_pScore->Tick();
  if (m_pReglas) m_pReglas->Run();
  // Runs after the rules, so it gets the flags and zones as the rules have left them in this tick.
  if (m_pFinalMision && m_pFlags && m_pZonas) m_pFinalMision->Run(*m_pFlags, *m_pZonas, m_ModoDemo);
  if (m_pLocal) m_pLocal->Tick();
}

uint8_t CIntendencia::LanzaEvento(int32_t iCodigo) {
  if (!m_bInicializado) return 0;
  CIntendenciaActiva activa(this);
  GLOG("INF: Intendencia: evento %s\n", TextoCodigo(iCodigo).c_str());
  // While this is above 0 the Suscribe methods refuse, since adding to the vector could move it
  // under the reference held by the loop. It is a counter and not a flag because a subscriber may
  // raise another event from its answer, and the inner walk must not lift the ban of the outer
  // one.
  ++m_nRecorridos;
  for (size_t i = 0; i < m_Suscripciones.size(); ++i) {
    const TSuscripcionEvento& s = m_Suscripciones[i];
    if (s.iEvento != iCodigo) continue;
    // A subscription whose target was not found after a load has a null pointer and is passed
    // over.
    if (s.iTipo == TSuscripcionEvento::BICHO && s.pBicho)
      s.pBicho->RecibeMensaje(MSG_TRIGGER, intptr_t(iCodigo));
    else if (s.iTipo == TSuscripcionEvento::GRUPO && s.pGrupo && Grupos())
      Grupos()->EventoLanzado(s.pGrupo, iCodigo);
    else if (s.iTipo == TSuscripcionEvento::ENTE && s.pEnte)
      s.pEnte->RecibeMensaje(MSG_TRIGGER, intptr_t(iCodigo));
  }
  // Lifted before the parts are told, so a rule or variant may subscribe in answer to an event,
  // unless an outer walk is still going on.
  --m_nRecorridos;
  if (m_pReglas) m_pReglas->Evento(iCodigo);
  if (m_pInfoJug) m_pInfoJug->Evento(iCodigo);
  if (IGruposScript* g = Grupos()) g->ActivaVarEventos(iCodigo);
  if (m_pLocal) m_pLocal->Evento(iCodigo);
  LanzaInterludiosDeEvento(iCodigo);
  // The caller gets the answer of the mission service, or 0 when no service is installed.
  return g_ServiciosMision.fnNotificaEvento ? g_ServiciosMision.fnNotificaEvento(iCodigo) : 0;
}

int32_t CIntendencia::SuscribeAEvento(int32_t iCodigo, IBicho* pBicho) {
  // Returns 1 and stores nothing when refused; the caller has to try again later. Repeated
  // subscriptions are not filtered, and each one brings its own message.
  if (!m_bInicializado || m_nRecorridos > 0 || !pBicho) return 1;
  TSuscripcionEvento s;
  s.iEvento = iCodigo, s.iTipo = TSuscripcionEvento::BICHO, s.pBicho = pBicho;
  // The name is kept next to the pointer because PostCarga finds the unit by it.
  CopiaCortada(s.szNombre, sizeof s.szNombre, pBicho->m_szToken);
  m_Suscripciones.push_back(s);
  return 0;
}

int32_t CIntendencia::SuscribeEnteAEvento(int32_t iCodigo, Ente* pEnte) {
  if (!m_bInicializado || m_nRecorridos > 0 || !pEnte) return 1;
  TSuscripcionEvento s;
  s.iEvento = iCodigo, s.iTipo = TSuscripcionEvento::ENTE, s.pEnte = pEnte;
  CopiaCortada(s.szNombre, sizeof s.szNombre, pEnte->m_szToken);
  m_Suscripciones.push_back(s);
  return 0;
}

const CLista<void*>* CIntendencia::EntesDeZonaDeSector(const CSector* pSector) {
  // Null covers three cases: no zones, no sector, or a sector that belongs to no matching zone.
  const int32_t iFila = m_pZonas && pSector ? m_pZonas->BuscaZonaDeSector(pSector, 1) : -1;
  return iFila >= 0 ? m_pZonas->GetListaEntes(iFila) : nullptr;
}

int32_t CIntendencia::SuscribeGrupoAEvento(int32_t iCodigo, GrupoScript* pGrupo, const char* szNombre) {
  if (!m_bInicializado || m_nRecorridos > 0 || !pGrupo) return 1;
  TSuscripcionEvento s;
  s.iEvento = iCodigo, s.iTipo = TSuscripcionEvento::GRUPO, s.pGrupo = pGrupo;
  // The group's name comes from the caller and must be the one BuscaGrupo knows, as it is the only
  // link to the group after a load.
  CopiaCortada(s.szNombre, sizeof s.szNombre, szNombre ? szNombre : "");
  m_Suscripciones.push_back(s);
  return 0;
}

bool CIntendencia::GrupoSuscritoAEvento(int32_t iCodigo, const GrupoScript* pGrupo) const {
  for (const TSuscripcionEvento& s : m_Suscripciones)
    if (s.iTipo == TSuscripcionEvento::GRUPO && s.iEvento == iCodigo && s.pGrupo == pGrupo) return true;
  return false;
}

void CIntendencia::NotificaMuerteBicho(IBicho* pBicho) {
  if (!m_bInicializado) return;
  CIntendenciaActiva activa(this);
  // Rules work with CBicho, so a unit of another class reaches them as null; the other parts take
  // the general interface.
  if (m_pReglas) m_pReglas->MuerteBicho(dynamic_cast<CBicho*>(pBicho));
  if (m_pFinalMision) m_pFinalMision->MuerteBicho(pBicho);
  if (m_pScore) m_pScore->MuerteBicho(pBicho);
  if (m_pLocal) m_pLocal->MuerteBicho(pBicho);
}

int32_t CIntendencia::NotificaImpacto(IBicho* pAtacante, IBicho* pBicho, const TImpacto* pImpacto) {
  if (!m_bInicializado) return 0;
  if (m_pScore) m_pScore->Impacto(pAtacante, pBicho, pImpacto);
  return 0;
}

void CIntendencia::NotificaPosicionALocal(IBicho* pBicho, intptr_t iInforme) {
  if (!m_bInicializado || !m_pLocal) return;
  CIntendenciaActiva activa(this);
  m_pLocal->PosicionBicho(pBicho, iInforme);
}

void CIntendencia::NotificaSonido(int32_t iTipo, CSector* pSector) {
  if (!m_bInicializado) return;
  // Only these kinds reach the reactions. Kind 8 has to stay among them, because reactions marked
  // SOLOEXPLO answer to nothing else.
  if (iTipo != 1 && iTipo != 2 && iTipo != 3 && iTipo != 5 && iTipo != 8) return;
  CIntendenciaActiva activa(this);
  m_Reacciones.Sonido(iTipo, pSector);
}

void CIntendencia::CuentaVecesVisto() {
  if (m_bInicializado && m_pScore) m_pScore->CuentaVisto();
}

void CIntendencia::CuentaCargaPartida() {
  if (m_bInicializado && m_pScore) m_pScore->CuentaCarga();
}

void CIntendencia::PostCarga() {
  if (!m_bInicializado) return;
  CIntendenciaActiva activa(this);
  for (TSuscripcionEvento& s : m_Suscripciones) {
    // Pointers from before the load may refer to objects that are gone, so they are cleared first;
    // a name that isn't found then leaves null, which LanzaEvento skips.
    s.pBicho = nullptr, s.pGrupo = nullptr, s.pEnte = nullptr;
    if (s.iTipo == TSuscripcionEvento::BICHO)
      s.pBicho = g_pMundo ? g_pMundo->GetBicho(s.szNombre, true) : nullptr;
    else if (s.iTipo == TSuscripcionEvento::ENTE)
      s.pEnte = g_pMundo ? g_pMundo->GetEnte(s.szNombre, true) : nullptr;
    else if (IGruposScript* g = Grupos())
      s.pGrupo = g->BuscaGrupo(s.szNombre);
  }
  if (m_pLocal) m_pLocal->PostCarga();
  if (m_pFinalMision) m_pFinalMision->PostCarga();
  if (m_pReglas) m_pReglas->PostCarga();
}

void CIntendencia::LanzaInterludiosDeEvento(int32_t iCodigo) {
  for (const TEventoInterludio& e : m_EventosInterludio) {
    if (e.iEvento != iCodigo) continue;
    GLOG("INF: Intendencia: interludio %s del evento %s\n", e.szFichero, TextoCodigo(iCodigo).c_str());
    // The viewer gets its format and view before the interlude is launched. Without a game or a
    // viewer the interlude is launched all the same.
    if (GVentanasVisor* v = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr) {
      v->SetFormato(0, true, TRect{});
      // The inclination goes in ahead of the angle, the reverse of their order in the record.
      if (VentanaVisorMundo* p = v->GetVisor(VISOR_INTERLUDIO))
        p->SetVista(e.iEscenario, e.afPosCamara, e.iCamara, e.fInclinacion, e.fAngulo, e.fZoom, nullptr, true);
    }
    if (g_ServiciosMision.fnLanzaInterludio) g_ServiciosMision.fnLanzaInterludio(e.szFichero, e.aiPosVentana[0], e.aiPosVentana[1]);
    // One event plays one interlude: the first record with its code, in data order. Later records
    // with the same code are not reached.
    return;
  }
}

void CIntendencia::DebugInfo(DebugTraceList* pLista) const {
  // A mission logic that failed to initialise may hold half-read parts, so it lists nothing.
  if (!pLista || !m_bInicializado) return;
  if (m_pFinalMision) pLista->AddEntry("FINAL MISION", "", m_pFinalMision->DebugTexto().c_str());
  if (m_pFlags) pLista->AddEntry("FLAGS", "", m_pFlags->DebugTexto().c_str());
  if (m_pReglas) pLista->AddEntry("LISTA REGLAS", "", m_pReglas->DebugTexto().c_str());
  if (m_pInfoJug) pLista->AddEntry("INFOJUG", "", m_pInfoJug->DebugTexto().c_str());
  if (m_pLocal) m_pLocal->DebugInfo(pLista);
}

bool CIntendencia::DamePuntuacion(PuntuacionMision& puntuacion) const {
  // On false the caller's structure is left untouched, so it must not be shown as a result.
  if (!m_bInicializado || !m_pScore) return false;
  m_pScore->Rellena(puntuacion);
  return true;
}
