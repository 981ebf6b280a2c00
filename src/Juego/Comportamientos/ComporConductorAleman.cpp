/*
 * Runs a vehicle's driver: he patrols on rails, turns the turret to what he perceives, then fires
 * or looks for a while before resuming the patrol. The first Run picks up the vehicle and links
 * the patrol, the path tool and the turret watcher to it. Later ones update the perception, step
 * the state machine and then run those parts. Changes between the working states pass through
 * SaleDeEstado, which undoes what the old state had set up. A driver may also start as a ghost,
 * off the world's lists until his event arrives.
 */
#include "Juego/Comportamientos/ComporConductorAleman.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Comportamientos/VigiladorTorreta.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

// ---- The perception's new events ----

bool HayEventoPercepcion(const CPercepcion& p) {
  // A raised flag is not enough: the queue must also have a head to read.
  return (p.m_bCabezaNueva || p.m_bCambiado || p.m_bMasPendientes) && p.Cabeza();
}

// Returns a copy, so the caller's event does not depend on the queue afterwards; an empty queue
// gives a default event. Without bConsume the flags stay up and the same event is still reported
// as new.
EventoPercepcion TomaEventoPercepcion(CPercepcion& p, bool bConsume) {
  const EventoPercepcion* pCabeza = p.Cabeza();
  EventoPercepcion e = pCabeza ? *pCabeza : EventoPercepcion();
  if (bConsume) p.m_bCabezaNueva = p.m_bMasPendientes = 0;
  return e;
}

// Packs four letters into one number, first letter highest: "ABCD" gives 0x41424344. Null or empty
// text gives 0 without an error, and the callers treat 0 as having no event.
uint32_t EventoReaccionDeTexto(const char* sz) {
  if (!sz || !sz[0]) return 0;
  if (std::strlen(sz) != 4) {
    GLOG("ERR: ->%s<- no puede ser un evento de reaccion valido. Debe tener 4 letras.\n", sz);
    return 0;
  }
  // The uint8_t casts keep letters above 0x7F from being sign-extended over the other bytes.
  return uint32_t(uint8_t(sz[0])) << 24 | uint32_t(uint8_t(sz[1])) << 16 | uint32_t(uint8_t(sz[2])) << 8 |
         uint32_t(uint8_t(sz[3]));
}

// ---- The driver ----

ComporConductorAleman::ComporConductorAleman() = default;

ComporConductorAleman::~ComporConductorAleman() { Libera(); }

// The patrol and the watcher go first because the patrol holds a raw pointer to the path tool. The
// tool is stopped and then returned through its own Destruye, since no smart pointer owns it.
void ComporConductorAleman::Libera() {
  m_pPatrullaje.reset();
  m_pVigilador.reset();
  m_pPercepcion.reset();
  if (m_pPathTool) {
    m_pPathTool->Para();
    PathToolRutas::Destruye(&m_pPathTool);
  }
  m_pPathTool = nullptr;
}

void ComporConductorAleman::Desactiva() {
  if (!m_bActivo) return;
  Libera();
  CComportamiento::Desactiva();
}

int32_t ComporConductorAleman::Init(const CMsb* pMsb) {
  // Frees the parts of an earlier Init; the path tool is a raw pointer and would otherwise be lost
  // when Crea overwrites it.
  Libera();
  const int32_t r = CComportamiento::Init(pMsb);
  if (r != 0) {
    m_eEstado = ST_INIT_FALLIDO;
    return r;
  }
  m_pPatrullaje = std::make_unique<PatrullajeRail>();
  m_pPatrullaje->Init(pMsb ? pMsb->GetTagged("PATRULLAJE_RAIL") : nullptr);
  m_bFantasma = pMsb && pMsb->GetBoolDef("EMPIEZA_FANTASMA", false) ? 1 : 0;
  char sz[256] = {};
  if (pMsb) pMsb->GetStringDef("EVENTO_REACCION", sz, sizeof sz, "");
  m_uEventoReaccion = EventoReaccionDeTexto(sz);
  if (m_bFantasma && !sz[0]) GLOG("ERR: Se est\xe1 creando un conductor fantasma sin evento que lo active\n");
  m_bInicializado = 1;
  // Failing to get a path tool does not fail Init; the other methods test the pointer before using
  // it.
  if (PathToolRutas::Crea(&m_pPathTool) == 0 && m_pPathTool) m_pPathTool->Init();
  m_pVigilador = std::make_unique<CVigiladorTorreta>();
  m_pVigilador->Init();
  m_pPercepcion = std::make_unique<CPercepcion>();
  m_pPercepcion->Init();
  // The vehicle is not looked up yet; Arranca takes it from the creature on the first Run.
  m_eEstado = ST_NO_EMPEZADO;
  return 0;
}

int32_t ComporConductorAleman::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  if (m_pPercepcion) m_pPercepcion->Liga(m_pBicho);
  return 0;
}

// The patrol's raw pointers to the path tool and the watcher are cleared, so it keeps no link to
// them while unbound.
void ComporConductorAleman::Desliga() {
  if (m_pPercepcion) {
    m_pPercepcion->Vacia();
    m_pPercepcion->Desliga();
  }
  if (m_pVigilador) m_pVigilador->Desliga();
  if (m_pPatrullaje) {
    m_pPatrullaje->SetPathTool(nullptr);
    m_pPatrullaje->SetVigiladorTorreta(nullptr);
  }
  CComportamiento::Desliga();
}

// The cursor flag and the visibility flag change together, so the vehicle cannot be a target for
// one and not for the other.
void ComporConductorAleman::MarcaVehiculo(bool bEnemigo) {
  if (!m_pVehiculo) return;
  if (bEnemigo) {
    m_pVehiculo->m_uFlagsCursor |= FL_CUR_DISPARABLE;
    m_pVehiculo->m_uFlagsVisibilidad[0] |= FV_TANKE_ALEMAN;
  } else {
    m_pVehiculo->m_uFlagsCursor &= ~FL_CUR_DISPARABLE;
    m_pVehiculo->m_uFlagsVisibilidad[0] &= ~FV_TANKE_ALEMAN;
  }
}

void ComporConductorAleman::SentidosActivos(bool bActivos) {
  if (m_pBicho->m_pVista) m_pBicho->m_pVista->Activa(bActivos);
  if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(bActivos);
}

// Links the parts to the vehicle the driver sits in, then enters either the ghost state or the
// patrol. The vehicle may be null, which is why its uses here are guarded.
void ComporConductorAleman::Arranca() {
  m_pVehiculo = m_pBicho->m_pHabitaculoDentro;
  if (m_pPathTool && m_pVehiculo) m_pPathTool->SetBicho(m_pVehiculo);
  m_pPatrullaje->SetVehiculo(m_pVehiculo);
  m_pPatrullaje->SetPathTool(m_pPathTool);
  if (m_pVehiculo && m_pVehiculo->m_pMotor)
    m_pVehiculo->m_pMotor->SetPosRailesAsoc(m_pVehiculo->m_Pos.vPos, m_pVehiculo->m_Pos.pSector, m_pVehiculo->m_aAngulo);
  m_pVigilador->Liga(m_pVehiculo, m_pBicho);
  m_pPatrullaje->SetVigiladorTorreta(m_pVigilador.get());
  if (m_pBicho->m_pVista) m_pBicho->m_pVista->m_auPuedeVer[0] |= VE_ALIADO | VE_HAB_ALIADO | VE_ALIADO_CHUSMA;
  // Recorded before the ghost branch: leaving ST_FANTASMA records no angle, yet VuelveAPatrullar
  // restores one.
  m_pVigilador->RecuerdaAngulo();
  if (m_bFantasma) {
    if (m_pVehiculo) {
      // The mask is kept so that SaleDeEstado can put the vehicle back into the lists it is taken
      // from here.
      m_uMascaraListas = m_pVehiculo->m_uFlagsListas;
      if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pVehiculo, uint8_t(m_uMascaraListas));
      m_pVehiculo->m_eColorLibreta = LIBRETA_INDEFINIDO;
    }
    SentidosActivos(false);
    m_eEstado = ST_FANTASMA;
    if (m_uEventoReaccion && g_pMundo && g_pMundo->m_pIntendencia)
      g_pMundo->m_pIntendencia->SuscribeAEvento(int32_t(m_uEventoReaccion), m_pBicho);
    return;
  }
  if (m_pVehiculo) m_pVehiculo->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  m_pVigilador->RestauraAngulo();
  m_eEstado = ST_PATRULLANDO;
  m_pPatrullaje->Continua();
  if (m_pVehiculo) m_pVehiculo->m_uFlagsVisibilidad[0] |= FV_TANKE_ALEMAN;
}

// Undoes the effects of the current state. It switches on m_eEstado, so it must be called before
// the new state is assigned.
void ComporConductorAleman::SaleDeEstado() {
  switch (m_eEstado) {
    case ST_FANTASMA:
      if (m_pVehiculo) {
        if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pVehiculo, uint8_t(m_uMascaraListas));
        m_pVehiculo->m_eColorLibreta = LIBRETA_ALEMAN;
      }
      SentidosActivos(true);
      MarcaVehiculo(true);
      break;
    case ST_PATRULLANDO:
      m_pPatrullaje->Para();
      // The angle held on patrol is saved so that VuelveAPatrullar can bring the turret back to it
      // after a shot or a look.
      m_pVigilador->RecuerdaAngulo();
      break;
    case ST_INVESTIGANDO:
      if (m_pPercepcion) m_pPercepcion->m_abyAtiende[EV_OIR_EXPLOSION] = 1;
      break;
    default: break;
  }
}

void ComporConductorAleman::VuelveAPatrullar() {
  SaleDeEstado();
  m_pVigilador->RestauraAngulo();
  m_eEstado = ST_PATRULLANDO;
  m_pPatrullaje->Continua();
}

// Keeps the target's position as it was in the event; both the aim and the later shot use that
// copy, even if the target has moved since.
void ComporConductorAleman::DisparaA(const EventoPercepcion& e) {
  SaleDeEstado();
  m_eEstado = ST_DISPARANDO;
  m_Target.Vacia();
  m_Target.m_pBicho = e.m_Target.GetBicho();
  m_Target.m_PosBicho = e.m_Target.GetDescriptorPosBicho();
  m_eSubEstado = SST_APUNTANDO;
  m_pVigilador->ApuntaAPunto(m_Target.m_PosBicho.vPos, true);
}

// SaleDeEstado has to come first: when one investigation follows another it turns attention to
// explosions back on, and the line below must turn it off again.
void ComporConductorAleman::Investiga(const EventoPercepcion& e) {
  SaleDeEstado();
  m_eEstado = ST_INVESTIGANDO;
  m_Sonido = e.m_Reaccion;
  // A sound without a sector has no usable place, so the event's own position replaces it.
  if (!m_Sonido.Pos.pSector) m_Sonido.Pos = e.m_Pos;
  if (m_pPercepcion) m_pPercepcion->m_abyAtiende[EV_OIR_EXPLOSION] = 0;
  m_eSubEstado = SST_GIRANDO_A_MIRAR;
  m_pVigilador->ApuntaAPunto(m_Sonido.Pos.vPos, true);
}

// False means that the event was ignored and the state is unchanged, which lets the caller carry
// on or return to the patrol.
bool ComporConductorAleman::Reacciona(const EventoPercepcion& e) {
  switch (e.m_iId) {
    case EV_VEB_ALIADO:
    case EV_VEB_ALIADO_ESPERA: DisparaA(e); return true;
    case EV_OIR_EXPLOSION: Investiga(e); return true;
    default: return false;
  }
}

// Reads the event without consuming it, so its flags stay up for the next state.
bool ComporConductorAleman::AtiendeEvento() {
  if (!m_pPercepcion || !HayEventoPercepcion(*m_pPercepcion)) return false;
  return Reacciona(TomaEventoPercepcion(*m_pPercepcion, false));
}

void ComporConductorAleman::Run() {
  // The watcher is used below without a test: Init creates it along with the patrol, and a load
  // that lacks either one is refused.
  if (!m_bActivo || !m_pBicho || !m_pPatrullaje) return;
  if (m_pPercepcion) m_pPercepcion->Run();
  const bool bHayEvento = m_pPercepcion && HayEventoPercepcion(*m_pPercepcion);
  switch (m_eEstado) {
    case ST_NO_EMPEZADO: Arranca(); break;
    case ST_PATRULLANDO:
      // The event is consumed even when Reacciona ignores it, so it does not come back on each
      // Run.
      if (bHayEvento) Reacciona(TomaEventoPercepcion(*m_pPercepcion, true));
      break;
    case ST_DISPARANDO: {
      const int32_t e = m_pVigilador->GetEstado();
      // A failed turn also ends the aiming; whether to fire depends on EstaApuntando alone.
      if (m_eSubEstado == SST_APUNTANDO && (e == CVigiladorTorreta::ST_CUMPLIDO || e == CVigiladorTorreta::ST_FALLADO)) {
        if (m_pVigilador->EstaApuntando(m_Target.m_pBicho)) {
          m_eSubEstado = SST_DISPARANDO;
          // The message carries the address of this local copy, valid only during the call.
          TVector3 v = m_Target.m_PosBicho.vPos;
          if (m_pVehiculo) m_pVehiculo->RecibeMensaje(MSG_PILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&v));
        } else if (!AtiendeEvento()) {
          VuelveAPatrullar();
        }
      } else if (m_eSubEstado == SST_DISPARANDO && !VehiculoDisparando(m_pVehiculo)) {
        // Once the vehicle has finished firing, a waiting event takes precedence over going back
        // to the patrol.
        if (!AtiendeEvento()) VuelveAPatrullar();
      }
      break;
    }
    case ST_INVESTIGANDO:
      // An event that causes no reaction falls through, so it does not hold up the look.
      if (bHayEvento && Reacciona(TomaEventoPercepcion(*m_pPercepcion, true))) break;
      if (m_eSubEstado == SST_GIRANDO_A_MIRAR) {
        const int32_t e = m_pVigilador->GetEstado();
        if (e == CVigiladorTorreta::ST_CUMPLIDO || e == CVigiladorTorreta::ST_FALLADO) {
          m_eSubEstado = SST_MIRANDO;
          m_iCuentaMirando = TICKS_MIRANDO;
        }
      } else if (m_eSubEstado == SST_MIRANDO) {
        // Tested before the decrement: a count of 2 goes to 1, then to 0, and the patrol resumes
        // on the third pass. The last decrement does not matter, since the count is reloaded when
        // the next look begins.
        if (m_iCuentaMirando <= 0) VuelveAPatrullar();
        --m_iCuentaMirando;
      }
      break;
    default: break;
  }
  // These run in every state. The path tool is updated before the patrol that uses it.
  if (m_pPathTool) m_pPathTool->Actualiza();
  m_pPatrullaje->Run();
  m_pVigilador->Run();
}

// The trigger counts only for a ghost and only with his own event code; VuelveAPatrullar then
// returns the vehicle to the lists and starts the patrol.
void ComporConductorAleman::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bActivo || !m_pBicho) return;
  if (iMensaje == MSG_ERES_IMPACTADO) {
    Impacto(iParam);
  } else if (iMensaje == MSG_TRIGGER && m_eEstado == ST_FANTASMA && m_uEventoReaccion &&
             uint32_t(iParam) == m_uEventoReaccion) {
    VuelveAPatrullar();
  }
}

// Mode 0 subtracts life, so 30 less a hit of 50 leaves -20 and he dies; modes 2 and 3 kill
// whatever life is left, and other modes do nothing. Ghosts and the dead ignore hits, so Muere
// runs once.
void ComporConductorAleman::Impacto(intptr_t iParam) {
  const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
  if (m_eEstado == ST_FANTASMA || m_eEstado == ST_MUERTO || !m || !m->pImpacto) return;
  switch (m->pImpacto->iModo) {
    case 0:
      m_pBicho->m_iVida -= m->pImpacto->iCantidad;
      if (m_pBicho->m_iVida <= 0) Muere();
      break;
    case 2:
    case 3: Muere(); break;
    default: break;
  }
}

// SaleDeEstado runs while the old state is still set, which stops a patrol in progress. The
// vehicle then loses its enemy marks, and sight is switched off and emptied so that nothing stays
// seen.
void ComporConductorAleman::Muere() {
  SaleDeEstado();
  m_eEstado = ST_MUERTO;
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MUERTO;
  MarcaVehiculo(false);
  if (Vista* v = m_pBicho->m_pVista) {
    v->m_uFlags &= ~Vista::FL_VISTA_ACTIVA;
    v->VaciaVistos();
  }
  if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(false);
}

// ---- Saved game ----

int32_t ComporConductorAleman::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    m_pPatrullaje.reset();
    m_pVigilador.reset();
    m_pPercepcion.reset();
    m_pPathTool = nullptr;
  }
  if (CComportamiento::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bActivo) return 0;
  const int32_t g = bGraba ? 1 : 0;
  // Leaves the driver without parts and inactive, so Run and RecibeMensaje return at once
  // afterwards.
  const auto falla = [&] {
    GLOG("ERR: ComporConductorAleman: registro guardado no valido\n");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_eEstado), c.I32(m_eSubEstado);
  if (!c.Bien() || m_eEstado < ST_NO_EMPEZADO || m_eEstado > ST_MUERTO || m_eSubEstado < 0 || m_eSubEstado > SST_MIRANDO)
    return falla();
  if (GrabaCargaBicho(g, &m_pVehiculo, pStream) != 0) return falla();
  // The 16-bit mask travels as 32 bits, and a larger value is refused instead of being cut down.
  uint32_t uMascara = m_uMascaraListas;
  CCampoGrabacarga d(bGraba, pStream);
  d.Byte(m_bFantasma), d.U32(m_uEventoReaccion), d.U32(uMascara), d.U32(m_uSinUso);
  if (!d.Bien() || uMascara > 0xFFFF) return falla();
  m_uMascaraListas = uint16_t(uMascara);
  if (GrabaCargaBicho(g, &m_Target.m_pBicho, pStream) != 0 || GrabaCargaPosicion(g, &m_Target.m_PosBicho, pStream) != 0 ||
      !GrabaCargaReaccion(bGraba, m_Sonido, pStream))
    return falla();
  CCampoGrabacarga e(bGraba, pStream);
  e.I32(m_iCuentaMirando);
  // Each part is preceded by a presence flag: saving writes whether it exists, loading reads the
  // flag and creates the part before reading its body. The order is patrol, watcher, path tool,
  // perception, and must be the same in both directions.
  uint32_t uHay = m_pPatrullaje ? 1 : 0;
  e.U32(uHay);
  if (!e.Bien()) return falla();
  if (!bGraba && uHay) m_pPatrullaje = std::make_unique<PatrullajeRail>();
  if (m_pPatrullaje && m_pPatrullaje->grabacarga(bGraba, pStream) != 0) return falla();
  uHay = m_pVigilador ? 1 : 0;
  e.U32(uHay);
  if (!e.Bien()) return falla();
  if (!bGraba && uHay) m_pVigilador = std::make_unique<CVigiladorTorreta>();
  if (m_pVigilador && m_pVigilador->grabacarga(bGraba, pStream) != 0) return falla();
  uHay = m_pPathTool ? 1 : 0;
  e.U32(uHay);
  if (!e.Bien()) return falla();
  if (!bGraba && uHay && PathToolRutas::Crea(&m_pPathTool) != 0) return falla();
  if (m_pPathTool && m_pPathTool->grabacarga(bGraba, pStream) != 0) return falla();
  uHay = m_pPercepcion ? 1 : 0;
  e.U32(uHay);
  if (!e.Bien()) return falla();
  if (!bGraba && uHay) m_pPercepcion = std::make_unique<CPercepcion>();
  if (m_pPercepcion && m_pPercepcion->grabacarga(bGraba, pStream) != 0) return falla();
  if (!bGraba) {
    m_bInicializado = 1;
    if (m_pPercepcion) m_pPercepcion->Liga(m_pBicho);
    // The patrol's links point to objects just created by this load, so they are set again here.
    if (m_pPatrullaje) {
      m_pPatrullaje->SetPathTool(m_pPathTool);
      m_pPatrullaje->SetVigiladorTorreta(m_pVigilador.get());
    }
    if (!m_pPatrullaje || !m_pVigilador) return falla();
  }
  return 0;
}
