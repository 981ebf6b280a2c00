/*
 * Carries out three orders on fixtures of the map: opening or closing a sector door, working a
 * switch, and knocking on a door or breaking it down. An order starts a walk to the fixture, and
 * Run then polls the movement, sequence or motor status to advance the state. Doors and switches
 * are units themselves and are worked by sending them messages. Since a fixture can change during
 * the walk, the door actions check it again before acting. The endings go through Para, which
 * stops the movement and forgets the fixture.
 */
#include "Juego/Manejables/AccionesPuerta.h"

#include <iterator>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InfoInterruptor.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

using GM = GestorMovimiento;

// Meaningful only for verbs whose order carries a unit, so callers check the verb before they get
// here.
CBicho* BichoDeOrden(const TOrdenUsuario& orden) { return static_cast<CBicho*>(orden.u.pBicho); }

const char* NombreEstado(const char* const* aNombres, int32_t n, int32_t i, const char* szDesconocido) {
  return i >= 0 && i < n ? aNombres[i] : szDesconocido;
}

// The state word and the fixture of the three actions' saved forms; false on a short stream.
bool GrabaEstadoYBicho(bool bGraba, CStreamGrabacarga* p, int32_t* piEstado, CBicho** ppBicho) {
  // The state is written before the unit, and the unit is not touched if the state fails.
  return GrabaCargaCampo(p, bGraba, piEstado, 4) == 0 && GrabaCargaBicho(bGraba, ppBicho, p) == 0;
}

// A loaded state outside the class's table is refused whole.
int32_t RechazaEstado(const char* szClase, int32_t iEstado, uint8_t& bInicializado) {
  GLOG("ERR: %s: estado %d desconocido\n", szClase, iEstado);
  bInicializado = 0;
  return 1;
}

}  // namespace

// ---- Opening and closing a sector door ----

namespace {
// DebugInfo indexes this with the state, so the names must stay in the order of the state values.
constexpr const char* kNombresAbrir[] = {"inactivo", "yendo", "girando", "abriendo", "cerrando"};
}  // namespace

int32_t AUAbrirPuertaInterior::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVO;
  m_pPuerta = nullptr;
  m_bAbrir = 0;
  return CAcUsuario::Init(pNodo);
}

bool AUAbrirPuertaInterior::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  if (pOrden->eVerbo == V_DEJA_DE_IR) {
    Para(PARA_FIN);
    return true;
  }
  if (pOrden->eVerbo != V_ABRE_CIERRA_PUERTA_INTERIOR) return false;
  Empieza(*pOrden);
  return true;
}

void AUAbrirPuertaInterior::Empieza(const TOrdenUsuario& orden) {
  m_pPuerta = BichoDeOrden(orden);
  if (!m_pPuerta) return;
  const TInfoPuertaSector* pInfo = InfoPuertaSectorDe(m_pPuerta);
  if (!pInfo) {
    m_pPuerta = nullptr;
    Para(PARA_FIN);
    return;
  }
  // The goal is fixed when the order arrives, as the opposite of the door's present state: an open
  // door gives 0, close. PuertaSinCambiar later compares the door with this goal.
  m_bAbrir = pInfo->bAbierta ? 0 : 1;
  const TDescriptorPos puntos[2] = {pInfo->posP0, pInfo->posP1};
  // The door has an approach point at each end of this pair; a negative result means that neither
  // could be walked to.
  if (m_pUsuario->VeAlMejorPunto(puntos, orden.iSubtipo == 1) < 0) {
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->SetActuando(true);
  m_uEstado = YENDO;
}

// True while the door still needs the work ordered. For a closed door m_bAbrir is 1, and both
// sides of the comparison are true; if someone opens it meanwhile, the left side turns false and
// so does the result. A door without sector data also gives false.
bool AUAbrirPuertaInterior::PuertaSinCambiar() const {
  const TInfoPuertaSector* pInfo = InfoPuertaSectorDe(m_pPuerta);
  return pInfo && (pInfo->bAbierta == 0) == (m_bAbrir != 0);
}

void AUAbrirPuertaInterior::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  if (m_uEstado != YENDO && m_uEstado != GIRANDO) return;
  if (e == GM::FALLADO) {
    Para(PARA_FIN);
    return;
  }
  if (e != GM::CUMPLIDO) return;
  // First of two checks on the door: there is no point in turning to one that has already been
  // worked. The second comes after the turn, just before the message.
  if (m_uEstado == YENDO) {
    if (!PuertaSinCambiar()) {
      Para(PARA_FIN);
      return;
    }
    const TVector3& a = m_pBicho->m_Pos.vPos;
    const TVector3& b = m_pPuerta->m_Pos.vPos;
    // The heading is taken from the vector from unit to door: with the unit at (2, 3) and the door
    // at (5, 3) it is the angle of (3, 0).
    m_pUsuario->Gira(AnguloDeVector(b.x - a.x, b.y - a.y));
    m_uEstado = GIRANDO;
    return;
  }
  // Someone else may have worked the door meanwhile: then it gets nothing.
  if (PuertaSinCambiar())
    m_pPuerta->RecibeMensaje(m_bAbrir ? MSG_ABRE_PUERTASECTOR : MSG_CIERRA_PUERTASECTOR, 0);
  // Para forgets the door, so it can only follow the message.
  Para(PARA_FIN);
}

void AUAbrirPuertaInterior::Para(int32_t iModo) {
  if (m_pUsuario) {
    // A stop caused by an impact leaves the sequence playing; the other modes cut it.
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    m_pUsuario->ParaMovimiento();
    // A crouched unit keeps its acting mark; only one that is not crouched has it removed.
    if (!EstaAgachado(m_pBicho)) m_pUsuario->SetActuando(false);
  }
  m_pPuerta = nullptr;
  m_bAbrir = 0;
  m_uEstado = INACTIVO;
}

void AUAbrirPuertaInterior::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo) PonBitOrden(pInfo, BIT_PUERTA_SECTOR);
}

void AUAbrirPuertaInterior::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = "Estado: ";
  s += NombreEstado(kNombresAbrir, int32_t(std::size(kNombresAbrir)), m_uEstado, "desconocido");
  s += "\nAcci\xF3n: ";
  s += m_bAbrir ? "abrir" : "cerrar";
  s += "\n";
  pTraza->AddEntry("AcUsuario: ", "ID_AU_ABRIR_PUERTA_INTERIOR", s.c_str());
}

int32_t AUAbrirPuertaInterior::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVO, m_pPuerta = nullptr, m_bAbrir = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (!GrabaEstadoYBicho(bGraba, p, &m_uEstado, &m_pPuerta) || GrabaCargaCampo(p, bGraba, &m_bAbrir, 1) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // Saving ends here. A load must also bring a known state and a flag of 0 or 1, since the state
  // selects the branch in Run and the flag selects the message sent.
  if (bGraba || (m_uEstado >= INACTIVO && m_uEstado < NUM_ESTADOS && m_bAbrir <= 1)) return 0;
  const int32_t iEstado = m_uEstado;
  m_uEstado = INACTIVO;
  m_pPuerta = nullptr;
  return RechazaEstado("AUAbrirPuertaInterior", iEstado, m_bInicializado);
}

// ---- Switches ----

namespace {
constexpr const char* kNombresInterruptor[] = {"NULO", "INACTIVA", "GOTO_INTERRUPTOR", "ORIENTA", "ACTIVANDO"};
constexpr int32_t kManejoNormal = 2;

}  // namespace

// The switches' own name table.
int32_t AUUsarInterruptor::TipoPorNombre(const char* szNombre) { return TipoInterruptorPorNombre(szNombre); }

int32_t AUUsarInterruptor::Init(const CMsb* pNodo) {
  // NULO marks an action whose Init has not finished: if the base refuses, the state stays there,
  // and INACTIVA is set only at the end.
  m_uEstado = NULO;
  // Generic switches are accepted whatever the data says; each name in the INTERRUPTORES list adds
  // its bits to the mask. Without the list the mask is just TI_GENERICO.
  m_uTiposInterruptor = TI_GENERICO;
  m_pInterruptor = nullptr;
  if (CAcUsuario::Init(pNodo) != 0) return 1;
  const CMsb* pLista = pNodo ? pNodo->GetTagged("INTERRUPTORES") : nullptr;
  for (int32_t i = 0; pLista && i < pLista->GetNumIndexed(); ++i) {
    char szNombre[LONG_TOKEN_MSB] = {};
    if (const CMsb* p = pLista->GetIndexed(i)) p->GetToken(szNombre);
    const int32_t iTipo = TipoPorNombre(szNombre);
    // An unknown name is logged and skipped, so the rest of the list still counts.
    if (iTipo < 0)
      GLOG("ERR: AUUsarInterruptor: tipo de interruptor %s desconocido\n", szNombre);
    else
      m_uTiposInterruptor |= uint32_t(iTipo);
  }
  m_uEstado = INACTIVA;
  return 0;
}

int32_t AUUsarInterruptor::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  CAcUsuario::Liga(pBicho, pUsuario);
  return 0;
}

bool AUUsarInterruptor::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden || pOrden->eVerbo != V_USA_INTERRUPTOR) return false;
  Empieza(BichoDeOrden(*pOrden), pOrden->iSubtipo == 1);
  return true;
}

void AUUsarInterruptor::Empieza(CBicho* pInterruptor, bool bCorrer) {
  if (!pInterruptor) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  m_pInterruptor = pInterruptor;
  // Already within handling range, the unit skips the walk and only has to turn, entering the
  // sequence of states at ORIENTA.
  if (m_pBicho->EstaEnRadioManejo(pInterruptor)) {
    m_pUsuario->GiraHaciaPos(pInterruptor->m_Pos.vPos);
    m_uEstado = ORIENTA;
    return;
  }
  // A nonzero result means the walk was refused: the unit answers with the denial sound and the
  // action ends.
  if (m_pUsuario->VeABicho(pInterruptor, kManejoNormal, bCorrer) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_pUsuario->SetActuando(true);
  m_uEstado = GOTO_INTERRUPTOR;
}

void AUUsarInterruptor::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case GOTO_INTERRUPTOR:
    case ORIENTA:
      // Walking and turning fail alike. The pointer is checked on completion because both steps
      // that follow use the switch.
      if (e == GM::FALLADO || (e == GM::CUMPLIDO && !m_pInterruptor)) {
        Para(PARA_FIN);
        return;
      }
      if (e != GM::CUMPLIDO) return;
      // The turn is a movement of its own. Returning here makes the next Run read the status of
      // the turn and not the finished walk's.
      if (m_uEstado == GOTO_INTERRUPTOR) {
        m_pUsuario->GiraHaciaPos(m_pInterruptor->m_Pos.vPos);
        m_uEstado = ORIENTA;
        return;
      }
      // The switch is told beforehand who is about to act; the message that works it comes only
      // from Para, once the sequence is over.
      m_pInterruptor->RecibeMensaje(MSG_VOY_A_ACTUAR, reinterpret_cast<intptr_t>(m_pBicho));
      m_uEstado = ACTIVANDO;
      return;
    case ACTIVANDO:
      // Only a playing sequence holds the action back, so if none was started the switch is worked
      // at the next Run.
      if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) return;
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      // The stop in ACTIVANDO works the switch; it is worked once.
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUUsarInterruptor::Para(int32_t iModo) {
  if (m_pUsuario) {
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    m_pUsuario->ParaMovimiento();
  }
  // The state and the pointer are still needed here, which is why they are reset below. Any stop
  // in ACTIVANDO sends this message, an interruption included; a stop while walking or turning
  // does not.
  if (m_uEstado == ACTIVANDO && m_pInterruptor)
    m_pInterruptor->RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(m_pBicho));
  if (m_pUsuario) m_pUsuario->SetActuando(false);
  m_pInterruptor = nullptr;
  m_uEstado = INACTIVA;
}

void AUUsarInterruptor::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo) return;
  PonBitOrden(pInfo, BIT_INTERRUPTOR);
  pInfo->m_uTiposInterruptor = m_uTiposInterruptor;
}

void AUUsarInterruptor::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const std::string s = std::string("Estado: ") +
                        NombreEstado(kNombresInterruptor, int32_t(std::size(kNombresInterruptor)), m_uEstado,
                                     "DESCONOCIDO!!!");
  pTraza->AddEntry("AcUsuario:", "AU_USAR_INTERRUPTOR", s.c_str());
}

int32_t AUUsarInterruptor::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // The type mask falls back to generic only for the case that the load stops early; otherwise the
  // saved mask replaces it.
  if (!bGraba) m_uEstado = INACTIVA, m_uTiposInterruptor = TI_GENERICO, m_pInterruptor = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_uEstado, 4) != 0 || GrabaCargaCampo(p, bGraba, &m_uTiposInterruptor, 4) != 0 ||
      GrabaCargaBicho(bGraba, &m_pInterruptor, p) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // From GOTO_INTERRUPTOR onwards a state makes sense only with its switch, so a load that brings
  // such a state without one is refused.
  const bool bConInterruptor = m_uEstado < GOTO_INTERRUPTOR || m_pInterruptor;
  if (bGraba || (m_uEstado >= NULO && m_uEstado < NUM_ESTADOS && bConInterruptor)) return 0;
  const int32_t iEstado = m_uEstado;
  m_uEstado = INACTIVA;
  m_pInterruptor = nullptr;
  return RechazaEstado("AUUsarInterruptor", iEstado, m_bInicializado);
}

// ---- Knocking on a door or breaking it down ----

namespace {
constexpr const char* kNombresDerribar[] = {"inactivo", "yendo", "girando", "golpeando", "derribando", "cumplido"};
}  // namespace

// True only for a break-down whose motor order still runs. A knock gives the motor no order, so it
// never waits on this.
bool AUDerribarPuerta::MotorDerribando() const {
  return m_bDerribar && m_pBicho && m_pBicho->m_pMotor && m_pBicho->m_pMotor->GetEstadoOrden() == Motor::EJECUTANDO;
}

// The kind of special data is checked before the cast, because the pointer alone does not tell
// what it points to. The door must be closed and not yet broken down; Empieza, Run and Golpea all
// apply this same test.
bool AUDerribarPuerta::EsDerribable(const CBicho* pPuerta) {
  if (!pPuerta || pPuerta->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || !pPuerta->m_pInfoEspecial) return false;
  const auto* pInfo = static_cast<const TInfoPuerta*>(pPuerta->m_pInfoEspecial);
  return pInfo->m_bCerrada && !pInfo->m_bDerribada;
}

int32_t AUDerribarPuerta::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVO;
  m_pPuerta = nullptr;
  m_bDerribar = 0;
  return CAcUsuario::Init(pNodo);
}

bool AUDerribarPuerta::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  if (pOrden->eVerbo == V_DEJA_DE_IR) {
    Para(PARA_FIN);
    return true;
  }
  if (pOrden->eVerbo != V_DERRIBAR_PUERTA) return false;
  Empieza(*pOrden);
  return true;
}

void AUDerribarPuerta::Empieza(const TOrdenUsuario& orden) {
  m_pPuerta = BichoDeOrden(orden);
  if (!EsDerribable(m_pPuerta)) return;
  const bool bCorrer = orden.iSubtipo == 1;
  // The target is the door's own position, unlike the sector door with its two approach points.
  if (m_pUsuario->VeAPunto(m_pPuerta->m_Pos.vPos, m_pPuerta->m_Pos.pSector, bCorrer) != 0) {
    Para(PARA_FIN);
    return;
  }
  // Only a run breaks the door: the door finds the unit's intent when it comes near.
  m_bDerribar = bCorrer ? 1 : 0;
  if (m_bDerribar) m_pBicho->SetTransferAUsar(m_pPuerta, USO_DERRIBAR);
  m_pUsuario->SetActuando(true);
  m_uEstado = YENDO;
}

// The blow falls after the sequence, by which time the door may have been opened or broken, so it
// is tested once more. Both variants emit a logical sound at the unit's position, but only a
// break-down sends the door a message.
void AUDerribarPuerta::Golpea() {
  if (!EsDerribable(m_pPuerta)) {
    Para(PARA_FIN);
    return;
  }
  const TDescriptorPos& pos = m_pBicho->m_Pos;
  if (m_bDerribar) {
    EmiteSonidoLogico(SECodigo("DPDE"), pos.vPos, pos.pSector, m_pBicho);
    m_pPuerta->RecibeMensaje(MSG_TE_DERRIBO, 0);
  } else {
    EmiteSonidoLogico(SECodigo("DPIN"), pos.vPos, pos.pSector, m_pBicho);
  }
  m_uEstado = CUMPLIDO;
}

void AUDerribarPuerta::Run() {
  CAcUsuario::Run();
  // The movement manager forgets the unit's declared transfer when a walk starts and when it is
  // stopped: the intent to break the door is declared again after each, so that the door still
  // finds it in its zone when the blow comes.
  const auto declara = [this] {
    if (m_bDerribar && m_pPuerta) m_pBicho->SetTransferAUsar(m_pPuerta, USO_DERRIBAR);
  };
  // Covers a walk that has just started, which would otherwise leave the unit without its declared
  // intent.
  if (m_uEstado == YENDO || m_uEstado == GIRANDO) declara();
  switch (m_uEstado) {
    case YENDO:
    case GIRANDO: {
      const int32_t e = m_pUsuario->GetEstadoMovimiento();
      if (e != GM::CUMPLIDO && e != GM::FALLADO) return;
      // Arriving at a door that is no longer closed, or is already down, ends the action just as a
      // failed walk does.
      if (e == GM::FALLADO || !EsDerribable(m_pPuerta)) {
        Para(PARA_FIN);
        return;
      }
      m_pUsuario->ParaMovimiento();
      // Has to follow ParaMovimiento, which drops the declaration.
      declara();
      m_uEstado = m_bDerribar ? DERRIBANDO : GOLPEANDO;
      // Breaking down, the motor turns to the door and goes through it once it falls.
      if (m_bDerribar && m_pBicho->m_pMotor) m_pBicho->m_pMotor->DerribaPuerta(m_pPuerta);
      return;
    }
    case GOLPEANDO:
    case DERRIBANDO:
      // With no sequence playing, the blow comes at the next Run. Golpea then moves on to
      // CUMPLIDO, so it is struck once.
      if (m_pUsuario->GetEstadoSecuencia() != CReproductorSecuencia::REPRODUCIENDO) Golpea();
      return;
    case CUMPLIDO:
      // After a knock this ends at once; after a break-down the action stays active until the
      // motor has finished its order.
      if (!MotorDerribando()) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUDerribarPuerta::Para(int32_t iModo) {
  if (m_pUsuario) {
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    m_pUsuario->ParaMovimiento();
    if (!EstaAgachado(m_pBicho)) m_pUsuario->SetActuando(false);
  }
  // Only a break-down declared a transfer, so only then is it withdrawn. The test reads
  // m_bDerribar and must come before its reset.
  if (m_bDerribar && m_pBicho) m_pBicho->QuitaTransferAUsar();
  m_pPuerta = nullptr;
  m_bDerribar = 0;
  m_uEstado = INACTIVO;
}

void AUDerribarPuerta::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo) return;
  pInfo->m_uFlags2 |= FLAG2_DERRIBAR;
  // The cursor's break-down test reads the capability word: without it no door is offered.
  pInfo->m_uCapacidades |= FLAG2_DERRIBAR;
}

void AUDerribarPuerta::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = "Estado: ";
  s += NombreEstado(kNombresDerribar, int32_t(std::size(kNombresDerribar)), m_uEstado, "desconocido");
  s += "\nAcci\xF3n: ";
  s += m_bDerribar ? "Derribar" : "Golpear";
  s += "\n";
  pTraza->AddEntry("AcUsuario: ", "ID_AU_DERRIBAR_PUERTA", s.c_str());
}

int32_t AUDerribarPuerta::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVO, m_pPuerta = nullptr, m_bDerribar = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (!GrabaEstadoYBicho(bGraba, p, &m_uEstado, &m_pPuerta) || GrabaCargaCampo(p, bGraba, &m_bDerribar, 1) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // An idle action may lack a door, but every other state needs one, so a loaded active state
  // whose door is missing is refused.
  const bool bConPuerta = m_uEstado == INACTIVO || m_pPuerta;
  if (bGraba || (m_uEstado >= INACTIVO && m_uEstado < NUM_ESTADOS && m_bDerribar <= 1 && bConPuerta)) return 0;
  const int32_t iEstado = m_uEstado;
  m_uEstado = INACTIVO;
  m_pPuerta = nullptr;
  return RechazaEstado("AUDerribarPuerta", iEstado, m_bInicializado);
}
