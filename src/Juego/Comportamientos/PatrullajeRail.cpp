/*
 * Walks a vehicle along its rail route one waypoint at a time. EjecutaEscalas starts the current
 * waypoint and sets the state that tells Run what to wait for; once that is done, Run steps to the
 * next waypoint and calls EjecutaEscalas again. The path tool and the turret controller do the
 * moving and turning, and Run polls their states. Init clears the borrowed pointers, so the
 * setters have to be called after it, and a successful Init leaves the patrol paused until the
 * first Continua.
 */
#include "Juego/Comportamientos/PatrullajeRail.h"

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/VigiladorTorreta.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Navegacion/RailPathFinder.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Habitaculo.h"

PatrullajeRail::PatrullajeRail() = default;
PatrullajeRail::~PatrullajeRail() = default;

void PatrullajeRail::Init(const CMsb* pNodo) {
  m_iTransito = 0;
  m_pVehiculo = nullptr;
  m_pPathTool = nullptr;
  m_pRec.reset();
  m_bPausado = 0;
  m_iEspera = 0;
  m_pVigilador = nullptr;
  m_bApuntando = 0;
  m_eEstado = ST_ERROR;
  if (pNodo) {
    const CMsb* pRec = pNodo->GetTagged("RECPATRULLA_RAIL");
    m_pRec = std::make_unique<RecPatrullaRail>();
    if (m_pRec->Init(pRec) == 0) {
      // Ready but paused, so Run does nothing until Continua sends the start message. If the route
      // set fails to load the state stays ST_ERROR, for which Run has no work.
      m_eEstado = ST_PREPARADO;
      m_bPausado = 1;
    }
  }
  m_eStatus = STS_INICIAL;
  m_bInicializado = 1;
}

const char* PatrullajeRail::NombreVehiculo() const { return m_pVehiculo ? m_pVehiculo->m_szToken : ""; }

void PatrullajeRail::Informa(int32_t iCodigo) {
  // The message carries the address of this local, so the receiver may use it only until
  // RecibeMensaje returns.
  int32_t v = iCodigo;
  if (m_pVehiculo) m_pVehiculo->RecibeMensaje(MSG_PILOTO_INFORMA, reinterpret_cast<intptr_t>(&v));
}

void PatrullajeRail::Siguiente() {
  if (m_pRec) m_pRec->SiguienteEscala();
}

void PatrullajeRail::ErrorTorreta() {
  GLOG("ERR: El vigilador torreta de %s ha fallado en el PatrullajeRail.\n", NombreVehiculo());
}

void PatrullajeRail::EncaraTorreta(const CEscalaRail& e) {
  // Without a controller nothing is ordered; Run then reads the turret as ST_CUMPLIDO, so a turret
  // waypoint ends on the next Run instead of blocking the route.
  if (!m_pVigilador) return;
  switch (e.m_eEncarado) {
    case CEscalaRail::ENC_MUNDO: m_pVigilador->GiraMundo(e.m_aAngulo, true); break;
    case CEscalaRail::ENC_PUNTO: m_pVigilador->ApuntaAPunto(e.m_vPunto, true); break;
    default: m_pVigilador->GiraLocal(e.m_aAngulo, true); break;
  }
}

void PatrullajeRail::EjecutaEscalas() {
  if (!m_pRec) return;
  // Waypoints that fail or leave nothing to wait for are passed over within the same call; the
  // loop returns as soon as one gives Run something to watch.
  for (int32_t iPasos = 0; !m_pRec->RutaTerminada(); ++iPasos) {
    if (iPasos >= MAX_ESCALAS_POR_PASO) {
      GLOG("WAR: El patrullaje de railes de %s no avanza: se para.\n", NombreVehiculo());
      Para();
      return;
    }
    CEscalaRail* e = m_pRec->GetEscalaActual();
    if (!e) {
      Siguiente();
      continue;
    }
    switch (e->m_eTipo) {
      case CEscalaRail::SIGUE_ARISTA: {
        const float fVel = m_pRec->m_pRutaActual->Velocidad(e->m_eVel);
        if (!m_pPathTool || m_pPathTool->VeAArista(e->m_pArista, e->m_fLambda, fVel, RailPathFinder::FLAG_CUALQUIER_PARAMETRO) != 0) {
          GLOG("ERR: El Vehiculo %s ha fallado al seguir la arista %d.\n", NombreVehiculo(),
               e->m_pArista ? e->m_pArista->iId : -1);
          Siguiente();
          continue;
        }
        // Speeds 1 to 3 go out as codes 0 to 2, so VEL_TURBO is sent as 2. Code 3 is what a wait
        // and the end of the route send.
        Informa(e->m_eVel - 1);
        if (e->m_bEncaraTorreta) {
          EncaraTorreta(*e);
          // Drive and turret run side by side, each with its own bit, and the waypoint ends only
          // when Run has cleared both.
          m_iTransito |= TRANSITO_TORRETA;
        }
        m_iTransito |= TRANSITO_ARISTA;
        m_eEstado = ST_SIGUIENDO_ARISTA;
        return;
      }
      case CEscalaRail::ESPERA:
        Informa(3);
        m_iEspera = e->m_iTiempo;
        m_eEstado = ST_ESPERANDO;
        return;
      case CEscalaRail::ENCARA_TORRETA:
        EncaraTorreta(*e);
        m_eEstado = ST_GIRANDO_TORRETA;
        return;
      case CEscalaRail::DISPARA:
        m_vObjetivo = e->m_vPunto;
        // A shot has two phases: while this flag is set Run waits for the turret, then it sends
        // the fire message and waits until the vehicle stops firing.
        m_bApuntando = 1;
        if (m_pVigilador) m_pVigilador->ApuntaAPunto(m_vObjetivo, true);
        m_eEstado = ST_DISPARANDO;
        return;
      default: Siguiente(); break;
    }
  }
  Informa(3);
  m_eStatus = STS_TERMINADA;
  m_eEstado = ST_TERMINADA;
}

void PatrullajeRail::Run() {
  if (m_bPausado) return;
  // Read once before the switch, so a turret order given by EjecutaEscalas during this call is
  // judged only on the next Run.
  const int32_t eTorreta = m_pVigilador ? m_pVigilador->GetEstado() : CVigiladorTorreta::ST_CUMPLIDO;
  switch (m_eEstado) {
    case ST_SIGUIENDO_ARISTA:
      if (m_iTransito & TRANSITO_ARISTA) {
        const int32_t e = m_pPathTool ? m_pPathTool->GetEstado() : AlimentadorRuta::FALLADO;
        if (e == AlimentadorRuta::CUMPLIDO) {
          m_iTransito &= ~TRANSITO_ARISTA;
        } else if (e == AlimentadorRuta::FALLADO) {
          GLOG("ERR: El patrullaje de railes de %s ha fallado cuando seguia una arista.\n", NombreVehiculo());
          // A failed drive is logged and then counts as finished, so the patrol goes on to the
          // next waypoint.
          m_iTransito &= ~TRANSITO_ARISTA;
        }
      }
      if (m_iTransito & TRANSITO_TORRETA) {
        if (eTorreta == CVigiladorTorreta::ST_CUMPLIDO) {
          m_iTransito &= ~TRANSITO_TORRETA;
        } else if (eTorreta == CVigiladorTorreta::ST_FALLADO) {
          ErrorTorreta();
          m_iTransito &= ~TRANSITO_TORRETA;
        }
      }
      if (m_iTransito == 0) {
        Siguiente();
        EjecutaEscalas();
      }
      break;
    case ST_ESPERANDO:
      // A wait of 3 that follows a finished edge takes three runs to count down to 0, and the
      // fourth moves on.
      if (m_iEspera <= 0) {
        Siguiente();
        EjecutaEscalas();
      }
      --m_iEspera;
      break;
    case ST_GIRANDO_TORRETA:
      if (eTorreta == CVigiladorTorreta::ST_CUMPLIDO || eTorreta == CVigiladorTorreta::ST_FALLADO) {
        if (eTorreta == CVigiladorTorreta::ST_FALLADO) ErrorTorreta();
        Siguiente();
        EjecutaEscalas();
      }
      break;
    case ST_DISPARANDO:
      if (m_bApuntando) {
        if (eTorreta == CVigiladorTorreta::ST_CUMPLIDO || eTorreta == CVigiladorTorreta::ST_FALLADO) {
          if (eTorreta == CVigiladorTorreta::ST_FALLADO) ErrorTorreta();
          m_bApuntando = 0;
          TVector3 v = m_vObjetivo;
          if (m_pVehiculo) m_pVehiculo->RecibeMensaje(MSG_PILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&v));
        }
      } else if (!VehiculoDisparando(m_pVehiculo)) {
        Siguiente();
        EjecutaEscalas();
      }
      break;
    default: break;
  }
}

void PatrullajeRail::Para() {
  if (m_bPausado) return;
  // Only the work in progress is stopped; the state and the waypoint index stay, because Continua
  // uses them to decide how to resume.
  switch (m_eEstado) {
    case ST_SIGUIENDO_ARISTA:
      if ((m_iTransito & TRANSITO_ARISTA) && m_pPathTool) m_pPathTool->Para();
      if ((m_iTransito & TRANSITO_TORRETA) && m_pVigilador) m_pVigilador->Para();
      m_iTransito = 0;
      break;
    case ST_ESPERANDO: m_iEspera = 0; break;
    case ST_DISPARANDO:
      // Once aiming is over it is the vehicle's own firing that has to be aborted, not the
      // turret's turn.
      if (!m_bApuntando) {
        if (VehiculoDisparando(m_pVehiculo) && m_pVehiculo) m_pVehiculo->RecibeMensaje(MSG_PILOTO_ABORTA_DISPARO, 0);
      } else if (m_pVigilador) {
        m_pVigilador->Para();
      }
      break;
    case ST_GIRANDO_TORRETA:
      if (m_pVigilador) m_pVigilador->Para();
      break;
    default: break;
  }
  m_bPausado = 1;
  m_eStatus = STS_PAUSADA;
}

void PatrullajeRail::Continua() {
  if (!m_bPausado) return;
  switch (m_eEstado) {
    case ST_PREPARADO: {
      const CHabitaculo* h = m_pVehiculo ? m_pVehiculo->m_pHabitaculo : nullptr;
      const auto* n = h ? h->GetPasajeros().Primero() : nullptr;
      CBicho* pPrimero = n && n->m_Elemento ? n->m_Elemento->pBicho : nullptr;
      if (m_pVehiculo) m_pVehiculo->RecibeMensaje(MSG_PILOTO_ARRANCAR, reinterpret_cast<intptr_t>(pPrimero));
      // Cleared before EjecutaEscalas because that call can reach its cap and call Para, which
      // returns at once while the patrol is paused; clearing it afterwards would undo that pause.
      m_bPausado = 0;
      Siguiente();
      EjecutaEscalas();
      break;
    }
    case ST_ESPERANDO:
      m_bPausado = 0;
      // An interrupted wait is not resumed: Para has zeroed the counter, and the patrol moves to
      // the next waypoint.
      Siguiente();
      EjecutaEscalas();
      break;
    case ST_SIGUIENDO_ARISTA:
    case ST_GIRANDO_TORRETA:
    case ST_DISPARANDO:
      m_bPausado = 0;
      // The index has not moved, so the interrupted waypoint starts over: the edge is ordered
      // again, or the turret is turned or aimed again.
      EjecutaEscalas();
      break;
    default: m_bPausado = 0; break;
  }
}
