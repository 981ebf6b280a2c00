/*
 * Drives an armed unit riding in a vehicle through a small state machine. Init builds the four
 * managers, Liga ties them to the unit, and the first Run turns ST_INICIO into ghost or watching
 * through Arranca. In a tick perception goes first, a sighted ally overrides the state's own step,
 * and the other managers run last so that orders given in the tick start in it. m_Target carries
 * the sighting from DisparaA to facing and shooting, while the lean-out counter lives in g_pMundo
 * and is shared between units.
 */
#include "Juego/Comportamientos/ComporCopilotoAleman.h"

#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Armas/AniIdentif.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/ComporConductorAleman.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ParametrosGlobales.h"

ComporCopilotoAleman::ComporCopilotoAleman() = default;

ComporCopilotoAleman::~ComporCopilotoAleman() { Libera(); }

const char* ComporCopilotoAleman::NombreEstado(int32_t e) {
  static const char* const k[] = {"ST_NULO", "ST_VIGILANDO", "ST_DISPARANDO", "ST_MIRANDO_ALREDEDOR",
                                  "ST_INICIO", "ST_INUTIL", "ST_FANTASMA", "ST_MUERTO"};
  return e >= 0 && e <= ST_MUERTO ? k[e] : "DESCONOCIDO";
}

const char* ComporCopilotoAleman::NombreSubEstado(int32_t e) {
  static const char* const k[] = {"SST_NULO", "SST_DIS_ENCARANDO", "SST_DIS_DISPARANDO"};
  return e >= 0 && e <= SST_DIS_DISPARANDO ? k[e] : "DESCONOCIDO";
}

// The watcher is dropped before the movement manager, whose raw pointer it was given in Liga or on
// load. After this, Run stops at its null checks until Init or a load builds the managers again.
void ComporCopilotoAleman::Libera() {
  m_pPercepcion.reset();
  m_pVigilador.reset();
  m_pGestorMovimiento.reset();
  m_pDisparador.reset();
}

void ComporCopilotoAleman::Desactiva() {
  if (!m_bActivo) return;
  Libera();
  CComportamiento::Desactiva();
}

// A failed base Init leaves the watcher and perception unbuilt, which keeps Run at its null
// checks, and ends in ST_INUTIL. A null pMsb is accepted: the unit is then no ghost and its
// managers get null settings.
int32_t ComporCopilotoAleman::Init(const CMsb* pMsb) {
  Libera();
  m_szAnimacion[0] = '\0';
  const int32_t r = CComportamiento::Init(pMsb);
  if (r == 0) {
    m_bFantasma = pMsb && pMsb->GetBoolDef("EMPIEZA_FANTASMA", false) ? 1 : 0;
    char sz[256] = {};
    if (pMsb) pMsb->GetStringDef("EVENTO_REACCION", sz, sizeof sz, "");
    m_uEventoReaccion = EventoReaccionDeTexto(sz);
    if (m_bFantasma && !sz[0]) GLOG("ERR: Se est\xe1 creando un COPILOTO fantasma sin evento que lo active\n");
    m_pVigilador = std::make_unique<Vigilador>();
    m_pVigilador->Init(nullptr);
    m_pPercepcion = std::make_unique<CPercepcion>();
    m_pPercepcion->Init();
  }
  m_pDisparador = std::make_unique<GestorDisparador>();
  m_pDisparador->Init(pMsb ? pMsb->GetTagged("DISPARADOR") : nullptr);
  m_pGestorMovimiento = std::make_unique<GestorMovimiento>();
  m_pGestorMovimiento->Init(pMsb ? pMsb->GetTagged("GESTOR_MOVIMIENTO") : nullptr);
  if (pMsb) pMsb->GetStringDef("ANIMACION", m_szAnimacion, TAM_ANIMACION, "");
  m_eEstado = r == 0 ? ST_INICIO : ST_INUTIL;
  return r;
}

// With m_bArmaVirtual set no weapon is created here: the trigger manager gets an object type
// worked out from the figure's name. Otherwise the weapon is created first and the type passed on
// stays 0.
void ComporCopilotoAleman::LigaArma() {
  int32_t iTipoObjeto = 0;
  bool bTieneArma = false;
  if (g_pParametrosGlobales && g_pParametrosGlobales->m_bArmaVirtual) {
    iTipoObjeto = AniIdentif_GetTipoObjetoArmaDeAni(m_pBicho, m_szAnimacion);
  } else {
    AniIdentif_CreaArmaDeAni(m_pBicho, m_szAnimacion, &bTieneArma);
  }
  m_pDisparador->Liga(m_pBicho, m_szAnimacion, iTipoObjeto);
}

int32_t ComporCopilotoAleman::Liga(CBicho* pBicho) {
  // The own checks stand before the base call, so a missing manager is refused without leaving the
  // base bound. m_pBicho is used once the base has accepted the unit.
  if (!pBicho || !m_pDisparador || !m_pGestorMovimiento || CComportamiento::Liga(pBicho) != 0) return 1;
  LigaArma();
  if (m_pPercepcion) m_pPercepcion->Liga(m_pBicho);
  m_pGestorMovimiento->SetBicho(m_pBicho);
  if (m_pVigilador) {
    m_pVigilador->SetBicho(m_pBicho);
    m_pVigilador->SetGestorMovimiento(m_pGestorMovimiento.get());
  }
  return 0;
}

void ComporCopilotoAleman::Desliga() {
  if (m_pPercepcion) {
    m_pPercepcion->Vacia();
    m_pPercepcion->Desliga();
  }
  if (m_pVigilador) {
    m_pVigilador->QuitaBicho();
    m_pVigilador->QuitaGestorMovimiento();
  }
  if (m_pDisparador) m_pDisparador->Desliga();
  CComportamiento::Desliga();
}

// Called from Run in ST_INICIO. Besides a load, this is where the class sets m_pVehiculo, so a
// later change of vehicle is not followed.
void ComporCopilotoAleman::Arranca() {
  m_pVehiculo = m_pBicho->m_pHabitaculoDentro;
  m_pVigilador->SetBicho(m_pBicho);
  // Set before the ghost branch, so a ghost's sight already has the ally bits when SaleDeFantasma
  // switches it on.
  if (m_pBicho->m_pVista) m_pBicho->m_pVista->m_auPuedeVer[0] |= VE_ALIADO | VE_ALIADO_CHUSMA;
  if (m_bFantasma) {
    if (m_pBicho->m_pVista) m_pBicho->m_pVista->Activa(false);
    if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(false);
    m_eEstado = ST_FANTASMA;
    // An event code of 0 means none: nothing is subscribed, and RecibeMensaje ignores triggers for
    // it.
    if (m_uEventoReaccion && g_pMundo && g_pMundo->m_pIntendencia)
      g_pMundo->m_pIntendencia->SuscribeAEvento(int32_t(m_uEventoReaccion), m_pBicho);
    return;
  }
  m_eEstado = ST_VIGILANDO;
  m_pVigilador->EscaneaPorDefecto();
}

// Must run before the caller overwrites m_eEstado, since it does nothing outside ST_FANTASMA. It
// marks the vehicle and turns the senses on, but leaves the new state to the caller: DisparaA sets
// ST_DISPARANDO, RecibeMensaje sets ST_VIGILANDO.
void ComporCopilotoAleman::SaleDeFantasma() {
  if (m_eEstado != ST_FANTASMA) return;
  if (m_pVehiculo) {
    m_pVehiculo->m_eColorLibreta = LIBRETA_ALEMAN;
    m_pVehiculo->m_uFlagsCursor |= FL_CUR_DISPARABLE;
    m_pVehiculo->m_uFlagsVisibilidad[0] |= FV_TANKE_ALEMAN;
  }
  if (m_pBicho->m_pVista) m_pBicho->m_pVista->Activa(true);
  if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(true);
}

// A fresh sighting in the middle of an attack also comes here, replaces the target and starts
// again from facing.
void ComporCopilotoAleman::DisparaA(const EventoPercepcion& e) {
  SaleDeFantasma();
  m_eEstado = ST_DISPARANDO;
  m_Target = e.m_Target;
  m_eSubEstado = SST_DIS_ENCARANDO;
  FijaEnTarget();
}

// Goes back to facing, also between shots. The watcher is given the target only if its position
// has a sector and its scenario is the unit's own or that of the unit's dummy; otherwise the
// watcher keeps its earlier order.
void ComporCopilotoAleman::FijaEnTarget() {
  m_eSubEstado = SST_DIS_ENCARANDO;
  const TDescriptorPos& pos = m_Target.GetDescriptorPos();
  const int32_t iEsc = m_Target.GetEscenario();
  const bool bMismo = iEsc == m_pBicho->m_iEscenario || (m_pBicho->m_pDummy && iEsc == m_pBicho->m_pDummy->GetIndiceEscenario());
  if (pos.pSector && bMismo) m_pVigilador->FijaEnTarget(&m_Target, 2);
}

// Called once a tick by a watching co-pilot, so the count rises faster the more of them watch:
// from 0, two reach CUENTA_ASOMA (50) after 25 ticks. The message goes to the vehicle of the one
// whose call hits 50 or 100, and at 100 the count starts over. Steps of one are what let the
// equality tests catch both values.
void ComporCopilotoAleman::Asoma() {
  if (!g_pMundo) return;
  const int32_t i = ++g_pMundo->m_iContadorAsomaCopilotos;
  if (i == CUENTA_ASOMA) {
    if (m_pVehiculo) m_pVehiculo->RecibeMensaje(MSG_COPILOTO_ASOMA, 0);
  } else if (i == CUENTA_ESCONDE) {
    if (m_pVehiculo) m_pVehiculo->RecibeMensaje(MSG_COPILOTO_ESCONDE, 0);
    g_pMundo->m_iContadorAsomaCopilotos = 0;
  }
}

void ComporCopilotoAleman::Run() {
  if (!m_bActivo || !m_pBicho || !m_pVigilador || !m_pPercepcion || !m_pDisparador || !m_pGestorMovimiento) return;
  m_pPercepcion->Run();
  bool bDisparo = false;
  if (HayEventoPercepcion(*m_pPercepcion)) {
    const EventoPercepcion e = TomaEventoPercepcion(*m_pPercepcion, true);
    if (e.m_iId == EV_VEB_ALIADO && m_eEstado != ST_MUERTO) {
      DisparaA(e);
      bDisparo = true;
    }
  }
  if (!bDisparo) {
    // Read before the watcher's Run below, so an order given in this tick is first judged in the
    // next one.
    const int32_t eVig = m_pVigilador->GetEstado();
    const bool bGiroAcabado = eVig == 1 || eVig == 2;
    switch (m_eEstado) {
      case ST_VIGILANDO: Asoma(); break;
      case ST_DISPARANDO:
        if (m_eSubEstado == SST_DIS_ENCARANDO && bGiroAcabado) {
          if (m_pVigilador->VeoTargetAhora(&m_Target)) {
            m_Target.ActualizaPosiciones();
            m_eSubEstado = SST_DIS_DISPARANDO;
            m_pDisparador->DisparaATarget(m_Target);
          } else {
            m_eEstado = ST_MIRANDO_ALREDEDOR;
            m_pVigilador->MiraAlrededor();
          }
        } else if (m_eSubEstado == SST_DIS_DISPARANDO && (m_pDisparador->GetEstado() == GestorDisparador::ST_CUMPLIDO ||
                                                         m_pDisparador->GetEstado() == GestorDisparador::ST_FALLADO)) {
          // A shot that was completed and one that failed both lead back to facing, so face, check
          // and fire repeat until VeoTargetAhora says no.
          FijaEnTarget();
        }
        break;
      case ST_MIRANDO_ALREDEDOR:
        if (bGiroAcabado) {
          m_eEstado = ST_VIGILANDO;
          m_pVigilador->EscaneaPorDefecto();
        }
        break;
      case ST_INICIO: Arranca(); break;
      default: break;
    }
  }
  // These run in the ghost and dead states too, where the switch above does nothing.
  m_pVigilador->Run();
  m_pDisparador->Run();
  m_pGestorMovimiento->Run();
}

// iParam depends on the message: a pointer to a TMensajeImpacto for a hit, the event code for a
// trigger. Triggers count only for a ghost and only when the code equals m_uEventoReaccion.
void ComporCopilotoAleman::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bActivo || !m_pBicho) return;
  if (iMensaje == MSG_ERES_IMPACTADO) {
    Impacto(iParam);
  } else if (iMensaje == MSG_TRIGGER && m_eEstado == ST_FANTASMA && m_uEventoReaccion &&
             uint32_t(iParam) == m_uEventoReaccion) {
    SaleDeFantasma();
    m_eEstado = ST_VIGILANDO;
    if (m_pVigilador) m_pVigilador->EscaneaPorDefecto();
  }
}

// Mode 0 takes life and kills at 0 or below: 30 life survives a hit of 10 with 20 left, while 40
// would leave -10 and kill. Modes 2 and 3 kill outright, other modes do nothing. Ghosts are
// immune, and the test for ST_MUERTO keeps a death from being handled twice.
void ComporCopilotoAleman::Impacto(intptr_t iParam) {
  const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
  if (m_eEstado == ST_FANTASMA || m_eEstado == ST_MUERTO || !m || !m->pImpacto) return;
  bool bMuere = false;
  switch (m->pImpacto->iModo) {
    case 0:
      m_pBicho->m_iVida -= m->pImpacto->iCantidad;
      bMuere = m_pBicho->m_iVida <= 0;
      break;
    case 2:
    case 3: bMuere = true; break;
    default: break;
  }
  if (!bMuere) return;
  m_eEstado = ST_MUERTO;
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MUERTO;
  if (m_pVehiculo) {
    m_pVehiculo->m_uFlagsCursor &= ~FL_CUR_DISPARABLE;
    m_pVehiculo->m_uFlagsVisibilidad[0] &= ~FV_TANKE_ALEMAN;
  }
  if (Vista* v = m_pBicho->m_pVista) {
    v->m_uFlags &= ~Vista::FL_VISTA_ACTIVA;
    v->VaciaVistos();
  }
  if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(false);
}

void ComporCopilotoAleman::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char szNombre[48] = "";
  const CBicho* pBlanco = m_Target.GetBicho();
  // The target's token is shown just while attacking; in other states m_Target may still hold the
  // last one.
  if (m_eEstado == ST_DISPARANDO && (m_eSubEstado == SST_DIS_ENCARANDO || m_eSubEstado == SST_DIS_DISPARANDO) && pBlanco)
    std::snprintf(szNombre, sizeof szNombre, "(%s)", pBlanco->m_szToken);
  char szEstado[96], szSub[96];
  std::snprintf(szEstado, sizeof szEstado, "%s: %s %s", "Estado", NombreEstado(m_eEstado), szNombre);
  std::snprintf(szSub, sizeof szSub, "%s: %s %s", "SubEstado", NombreSubEstado(m_eSubEstado), "");
  const std::string sSentidos = m_pPercepcion ? m_pPercepcion->TextoDebug() : std::string();
  std::string s(szEstado);
  s += " \n";
  s += szSub;
  s += " \n";
  s += sSentidos;
  s += "\n---------------- SENTIDOS ----------------------\n";
  pTraza->AddEntry("COMPORTAMIENTO: ", "Aleman Script", s.c_str());
  if (m_pGestorMovimiento) m_pGestorMovimiento->DebugInfo(pTraza);
  if (m_pDisparador) m_pDisparador->DebugInfo(pTraza);
  if (m_pVigilador) m_pVigilador->DebugInfo(pTraza);
}

// One code path writes and reads, so the order of the fields below is the record's layout. A load
// first drops the managers, which leaves it to the record's presence words to decide what exists
// afterwards.
int32_t ComporCopilotoAleman::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    Libera();
    m_szAnimacion[0] = '\0';
  }
  if (CComportamiento::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bActivo) return 0;
  const int32_t g = bGraba ? 1 : 0;
  const auto falla = [&] {
    GLOG("ERR: ComporCopilotoAleman: registro guardado no valido\n");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_eEstado), c.I32(m_eSubEstado), c.Byte(m_bFantasma), c.U32(m_uEventoReaccion);
  c.Bytes(m_szAnimacion, TAM_ANIMACION);
  m_szAnimacion[TAM_ANIMACION - 1] = '\0';
  if (!c.Bien() || m_eEstado < ST_NULO || m_eEstado > ST_MUERTO || m_eSubEstado < SST_NULO ||
      m_eSubEstado > SST_DIS_DISPARANDO)
    return falla();
  if (GrabaCargaBicho(g, &m_pVehiculo, pStream) != 0 || m_Target.grabacarga(bGraba, pStream) != 0) return falla();
  uint32_t uHay = m_pGestorMovimiento ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien()) return falla();
  // On load the object must exist before its own data can be read; uHay tells whether that data
  // follows. The next three managers repeat this pattern.
  if (!bGraba && uHay) m_pGestorMovimiento = std::make_unique<GestorMovimiento>();
  if (m_pGestorMovimiento && m_pGestorMovimiento->grabacarga(pStream, bGraba) != 0) return falla();
  uHay = m_pDisparador ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien()) return falla();
  if (!bGraba && uHay) m_pDisparador = std::make_unique<GestorDisparador>();
  if (m_pDisparador && m_pDisparador->grabacarga(bGraba, pStream) != 0) return falla();
  uHay = m_pVigilador ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien()) return falla();
  if (!bGraba && uHay) m_pVigilador = std::make_unique<Vigilador>();
  if (m_pVigilador && m_pVigilador->grabacarga(bGraba, pStream) != 0) return falla();
  uHay = m_pPercepcion ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien()) return falla();
  if (!bGraba && uHay) m_pPercepcion = std::make_unique<CPercepcion>();
  if (m_pPercepcion && m_pPercepcion->grabacarga(bGraba, pStream) != 0) return falla();
  int32_t iAsoma = g_pMundo ? g_pMundo->m_iContadorAsomaCopilotos : 0;
  c.I32(iAsoma);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    if (g_pMundo) g_pMundo->m_iContadorAsomaCopilotos = iAsoma;
    // Links are set again once both ends exist: the watcher borrows the movement manager made in
    // this load, and perception is bound to the restored unit.
    if (m_pVigilador) m_pVigilador->SetGestorMovimiento(m_pGestorMovimiento.get());
    if (m_pPercepcion) m_pPercepcion->Liga(m_pBicho);
  }
  return 0;
}
