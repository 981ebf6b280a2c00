// What a unit offers the rest of the game on its own state: direct and staged moves, teleports,
// carrying links, transfer rules, looking through and passing transfers, predefined positions,
// visibility, a few queries and the replacement of its selection zone.
#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Rejilla.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Unidades/ZonaSeleccion.h"

namespace {

// Bit set on the unit's dummy while it looks through a transfer. Mira sets it on request;
// DejaDeMirar and Teleporta clear it.
constexpr uint32_t FL_DUMMY_MIRANDO = 0x8;
// The order state that PasaPorTransfer reads from the motor as a completed pass.
constexpr uint32_t kEstadoCumplido = 2;

// The type tag is checked before the cast, because m_pInfoEspecial carries no type of its own. A
// null unit, another type or an empty record all give null, so callers need test nothing but the
// result.
const TInfoVentana* InfoVentana(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<const TInfoVentana*>(p->m_pInfoEspecial)
                                                                : nullptr;
}
const TInfoPuerta* InfoPuerta(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA ? static_cast<const TInfoPuerta*>(p->m_pInfoEspecial)
                                                               : nullptr;
}

// Objects a live, free German keeps.
bool TipoRetenidoPorAleman(int32_t iTipo) {
  // The range takes in both ends: 12 and 16 are kept, 17 is not.
  return (iTipo >= 12 && iTipo <= 16) || iTipo == 36 || iTipo == 37 || iTipo == 57 || iTipo == 81;
}
// Free means alive and neither tied and gagged nor stunned; one of those flags is enough to lift
// the hold on the objects he carries.
bool AlemanLibre(const CBicho& b) {
  return b.m_eBando == ALEMAN && !b.EstaMuerto() &&
         !(b.m_uFlagsVisibilidad[0] & (FV_ATADO_Y_AMORDAZADO | FV_ATONTADO));
}

}  // namespace

// ---- Position ----

void CBicho::ActualizaAnimadorEscenario(int32_t iEscenario) {
  // A negative index keeps the current scenario: SetPosicion passes -1 when it has no sector.
  // m_iEscenario changes before the animators are called, since they are handed the new value.
  // m_Pos and m_aAngulo must be written before this method runs, for the same reason.
  if (iEscenario >= 0 && iEscenario != m_iEscenario) m_iEscenario = iEscenario;
  if (m_pAnimador) {
    m_pAnimador->CambiaEscenario(m_iEscenario, m_Pos.pSector);
    m_pAnimador->ActualizaEscenario(m_Pos.pSector);
  }
  if (m_pAnimador) m_pAnimador->ActualizaVisual(m_aAngulo, m_Pos.vPos.x, m_Pos.vPos.y, m_Pos.vPos.z, m_Pos.pSector,
                                                m_iEscenario);
  if (m_pAnimador2d) m_pAnimador2d->SetPosicion(m_Pos.vPos, m_iEscenario);
}

// Writes the place directly, without asking the motor or checking the landing. The scenario
// follows from the sector; with a null sector the unit keeps the scenario it had.
void CBicho::SetPosicion(const TVector3& vPos, CSector* pSector, uint32_t aAngulo) {
  m_Pos.vPos = vPos;
  m_Pos.pSector = pSector;
  m_aAngulo = aAngulo;
  m_uFlagsBicho |= FL_BICHO_MOVIDO;
  ActualizaAnimadorEscenario(pSector ? pSector->GetIndiceEscenario() : -1);
}

// The angle stays as it was, and the scenario is the caller's, not the one the sector belongs to.
void CBicho::SetPosicionEnEscenario(int32_t iEscenario, const TVector3& vPos, CSector* pSector) {
  m_Pos.vPos = vPos;
  m_Pos.pSector = pSector;
  m_uFlagsBicho |= FL_BICHO_MOVIDO;
  ActualizaAnimadorEscenario(iEscenario);
}

// Stages a move: the current position, the moved flag and the animators stay untouched. A second
// call before the first is applied replaces it.
void CBicho::SetPosicionPendiente(const TVector3& vPos, CSector* pSector, uint32_t aAngulo) {
  m_bPosPendiente = 1;
  m_vPosPendiente = vPos;
  m_pSectorPendiente = pSector;
  m_aAnguloPendiente = aAngulo;
}

// With a motor, a missing sector or a refusal returns false before the looking links, the moved
// flag or the behaviour are touched here. Without one the place is written directly and the call
// succeeds.
bool CBicho::Teleporta(const TVector3& vPos, const uint32_t& aAngulo, int32_t iEscenario, CSector* pSector) {
  bool bResultado = true;
  if (m_pMotor) {
    if (!pSector) return false;
    if (!m_pMotor->Teleport(pSector, vPos, aAngulo, false)) return false;
  } else {
    m_Pos.vPos = vPos;
    m_uFlagsBicho |= FL_BICHO_MOVIDO;
    // A null sector keeps the previous one, although position and angle have already changed.
    if (pSector) m_Pos.pSector = pSector;
    m_aAngulo = aAngulo;
    if (m_pHabitaculo) {
      GLOG("Bicho %s no tiene Motor y si habitaculo, Pasajeros movidos a pelo\n", m_szToken);
      const CLista<TPasajeroHabitaculo*>& l = m_pHabitaculo->GetPasajeros();
      // Passengers go to the same place and angle through their own Teleporta, so one with a motor
      // can still refuse; the answers are not collected. The test against this keeps a unit listed
      // among its own passengers from recursing without end.
      for (auto* n = l.Primero(); n; n = l.Siguiente(n))
        if (CBicho* p = n->m_Elemento->pBicho; p && p != this) p->Teleporta(vPos, aAngulo, iEscenario, pSector);
    }
  }
  if (m_pDummy) {
    // A teleported unit no longer stands at the transfer it was looking through, so the link is
    // dropped. The window branch also takes the dummy out of the world; for doors and ladders
    // clearing the flag and the links is enough.
    if (m_pVentanaMirada) {
      m_pDummy->m_uFlags &= ~FL_DUMMY_MIRANDO;
      m_pVentanaMirada = nullptr;
      if (g_pMundo) g_pMundo->SacaDummy(m_pDummy);
    } else if (m_pPuertaMirada || m_pEscalaMirada || m_pAccesoEscalaMirado) {
      m_pDummy->m_uFlags &= ~FL_DUMMY_MIRANDO;
      m_pPuertaMirada = m_pEscalaMirada = m_pAccesoEscalaMirado = nullptr;
    }
  }
  // The motor branch has not set this flag here, so it is set for both.
  m_uFlagsBicho |= FL_BICHO_MOVIDO;
  // With a motor the scenario is read from the sector the unit holds after the move; without one
  // the caller's index is used, as pSector may have been null.
  ActualizaAnimadorEscenario(m_pMotor ? (m_Pos.pSector ? m_Pos.pSector->GetIndiceEscenario() : -1) : iEscenario);
  // The behaviour is told last, when position, links and animators already show the new place.
  if (m_pComportamiento) m_pComportamiento->AlTeletransportar();
  return bResultado;
}

// Fills five 32-bit words: x, y, z, angle, scenario. The floats are copied bit for bit, so nothing
// is rounded on the way to SetPosicionCompleta. The answer is the size in bytes, 5 * 4 = 20, and
// the buffer must have room for it.
int32_t CBicho::GetPosicionCompleta(int32_t* pRegistro) const {
  std::memcpy(&pRegistro[0], &m_Pos.vPos.x, 4);
  std::memcpy(&pRegistro[1], &m_Pos.vPos.y, 4);
  std::memcpy(&pRegistro[2], &m_Pos.vPos.z, 4);
  pRegistro[3] = static_cast<int32_t>(m_aAngulo);
  pRegistro[4] = m_iEscenario;
  return 20;
}

// The sector under x, y in the scenario's map; a place off the map leaves the unit where it is.
void CBicho::SetPosicionCompleta(const int32_t* pRegistro) {
  TVector3 v;
  // Same word order as GetPosicionCompleta; the two must change together.
  std::memcpy(&v.x, &pRegistro[0], 4);
  std::memcpy(&v.y, &pRegistro[1], 4);
  std::memcpy(&v.z, &pRegistro[2], 4);
  const uint32_t aAngulo = static_cast<uint32_t>(pRegistro[3]);
  const int32_t iEscenario = pRegistro[4];
  const CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  CSector* pSector = pMapa ? pMapa->GetSector(v.x, v.y, v.z) : nullptr;
  if (!pSector) {
    GLOG("WAR: %s: sin sector en (%g %g %g) del escenario %d\n", m_szToken, double(v.x), double(v.y), double(v.z),
         iEscenario);
    return;
  }
  Teleporta(v, aAngulo, iEscenario, pSector);
}

// Compares with the last registered place and registers the new one, so asking has an effect:
// after one move the first call answers true and the second false. The comparison is exact, and a
// change of sector or scenario alone does not count.
bool CBicho::HaCambiadoDesdeRegistro() {
  const TVector3& v = m_Pos.vPos;
  if (v.x == m_vPosRegistrada.x && v.y == m_vPosRegistrada.y && v.z == m_vPosRegistrada.z &&
      m_aAngulo == m_aAnguloRegistrado)
    return false;
  m_vPosRegistrada = v;
  m_aAnguloRegistrado = m_aAngulo;
  return true;
}

// ---- Carrying, holding and seating ----

void CBicho::SetPortador(CBicho* pBicho) {
  // Flashing is stopped before the link changes, also when the link is being cleared with null.
  // SetContenidoEn and SetHabitaculoDentro follow the same order.
  m_iTicksFlasheo = 0;
  DejaDeFlashear();
  m_pPortador = pBicho;
}
// Counts on the sector the unit stands in at the time of the call. A unit that changes sector must
// be taken off the old one first, or DecMinasEnSector would lower the count of another sector.
void CBicho::IncMinasEnSector() {
  if (m_Pos.pSector) ++m_Pos.pSector->m_iMinas;
}
void CBicho::DecMinasEnSector() {
  if (m_Pos.pSector && m_Pos.pSector->m_iMinas > 0) --m_Pos.pSector->m_iMinas;
}
void CBicho::SetContenidoEn(CBicho* pBicho) {
  m_iTicksFlasheo = 0;
  DejaDeFlashear();
  m_pContenidoEn = pBicho;
}
void CBicho::SetHabitaculoDentro(CBicho* pBicho) {
  m_iTicksFlasheo = 0;
  DejaDeFlashear();
  m_pHabitaculoDentro = pBicho;
}
void CBicho::ActivaVista(bool bEncendida) {
  if (m_pVista) m_pVista->Activa(bEncendida);
}
void CBicho::ActivaOido(bool bEncendido) {
  if (m_pOido) m_pOido->Activa(bEncendido);
}

// The holder decides first, then the destination. An allied holder is bound by the two transfer
// flags, a free German keeps the listed types, and a box is refused as destination in every case.
// An object of type 36 held by a live German gives false; once he is tied up it passes on to the
// box test. pDestino must not be null.
bool CBicho::EsTransferibleA(const CBicho* pDestino) const {
  if (m_bEnUso) return false;
  const auto* pHolder = static_cast<const CBicho*>(m_pContenidoEn);
  if (pHolder && pHolder->m_eBando == ALIADO) {
    if (pDestino->m_eBando == ALEMAN && !m_bTransferibleAAleman) return false;
    if (pDestino->m_eBando == ALIADO && pDestino->m_eTipoInfoEspecial == INFO_ESPECIAL_ALIADO_SCRIPT && !m_bTransferibleAChusma)
      return false;
  } else if (pHolder && AlemanLibre(*pHolder) && TipoRetenidoPorAleman(m_eTipoInfoEspecial)) {
    return false;
  }
  return pDestino->m_eTipoInfoEspecial != INFO_ESPECIAL_CAJA;
}

// False without a holder, as there is nobody to take it from. A holder who is not a free German
// gives up anything; a free one gives up what is outside the kept types.
bool CBicho::PuedeQuitarseASuPortador() const {
  const auto* pHolder = static_cast<const CBicho*>(m_pContenidoEn);
  if (!pHolder) return false;
  if (!AlemanLibre(*pHolder)) return true;
  return !TipoRetenidoPorAleman(m_eTipoInfoEspecial);
}

// ---- Looking through transfers ----

namespace {
// Ties a transfer type to the member that holds its link and to its error text, so that one pair
// of functions serves the four kinds.
struct TMirada {
  int32_t iTipo;
  CBicho* CBicho::*pLink;
  const char* szError;
};
// The order counts twice: the wrappers below pick their row by index, and GetTransferEnUso answers
// the first link set in this order.
constexpr TMirada kMiradas[4] = {
    {INFO_ESPECIAL_VENTANA, &CBicho::m_pVentanaMirada,
     "ERR: %s: Intenta mirar por un transfer nulo, sin InfoEspecial o que no es una ventana\n"},
    {INFO_ESPECIAL_PUERTA, &CBicho::m_pPuertaMirada,
     "ERR: %s: Intenta mirar por un transfer nulo, sin InfoEspecial o que no es una puerta\n"},
    {INFO_ESPECIAL_ESCALA, &CBicho::m_pEscalaMirada,
     "ERR: %s: Intenta mirar por un transfer nulo, sin InfoEspecial o que no es una Escala\n"},
    {INFO_ESPECIAL_ACCESO_ESCALA, &CBicho::m_pAccesoEscalaMirado,
     "ERR: %s: Intenta mirar por un transfer nulo, sin InfoEspecial o que no es un Acceso Escala\n"},
};

// A transfer that is null, has no record or is of the wrong type is logged and changes nothing, so
// an earlier link stays. bMarca decides about the dummy's flag alone; the link is set either way.
void Mira(CBicho& b, const TMirada& m, CBicho* pTransfer, bool bMarca) {
  if (!pTransfer || !pTransfer->m_pInfoEspecial || pTransfer->m_eTipoInfoEspecial != m.iTipo) {
    GLOG(m.szError, b.m_szToken);
    return;
  }
  if (bMarca && b.m_pDummy) b.m_pDummy->m_uFlags |= FL_DUMMY_MIRANDO;
  b.*m.pLink = pTransfer;
}
// Clears the flag whether or not Mira was asked to set it, and without looking at the other three
// links.
void DejaDeMirar(CBicho& b, const TMirada& m) {
  if (b.m_pDummy) b.m_pDummy->m_uFlags &= ~FL_DUMMY_MIRANDO;
  b.*m.pLink = nullptr;
}
}  // namespace

// Row 0 is the window: "Transfer" in this name does not cover doors or ladders.
void CBicho::MiraPorTransfer(CBicho* p, bool b) { Mira(*this, kMiradas[0], p, b); }
void CBicho::MiraPorPuerta(CBicho* p, bool b) { Mira(*this, kMiradas[1], p, b); }
void CBicho::MiraPorEscala(CBicho* p, bool b) { Mira(*this, kMiradas[2], p, b); }
void CBicho::MiraPorAccesoEscala(CBicho* p, bool b) { Mira(*this, kMiradas[3], p, b); }
void CBicho::DejaDeMirarPorTransfer() { DejaDeMirar(*this, kMiradas[0]); }
void CBicho::DejaDeMirarPorPuerta() { DejaDeMirar(*this, kMiradas[1]); }
void CBicho::DejaDeMirarPorEscala() { DejaDeMirar(*this, kMiradas[2]); }
void CBicho::DejaDeMirarPorAccesoEscala() { DejaDeMirar(*this, kMiradas[3]); }

// On false, pos and aAngulo keep what the caller had in them.
bool CBicho::GetPosMiraTransfer(TDescriptorPos& pos, uint32_t& aAngulo) const {
  const TInfoVentana* v = InfoVentana(m_pVentanaMirada);
  if (!v) return false;
  pos = {v->m_vDestino, v->m_pSectorDestino};
  aAngulo = static_cast<uint32_t>(v->m_iAnguloDestino);
  return true;
}

// A unit that looks through no window sees its own scenario, so the answer can be used without
// asking first whether it is looking.
int32_t CBicho::GetEscenarioMirado() const {
  const TInfoVentana* v = InfoVentana(m_pVentanaMirada);
  return v ? v->m_iEscenarioDestino : m_iEscenario;
}

int32_t CBicho::GetEscenarioMiradoPuerta() const {
  const TInfoPuerta* p = InfoPuerta(m_pPuertaMirada);
  return p ? p->m_iEscenarioDestino : m_iEscenario;
}

namespace {
int32_t EscenarioDeSector(const CSector* pSector, int32_t iPorDefecto) {
  return pSector ? pSector->GetIndiceEscenario() : iPorDefecto;
}
}  // namespace

int32_t CBicho::GetEscenarioMiradoEscala() const {
  const TInfoEscala* e = InfoEscalaDe(m_pEscalaMirada);
  if (!e) return m_iEscenario;
  // The climb sector in the other scenario goes first; a ladder without it answers with its upper
  // sector. With neither, the unit's own scenario is given.
  return EscenarioDeSector(e->pSectorSubidaOtroEscenario ? e->pSectorSubidaOtroEscenario : e->pSecAlto, m_iEscenario);
}

int32_t CBicho::GetEscenarioMiradoAccesoEscala() const {
  const TInfoAccesoEscala* a = InfoAccesoEscalaDe(m_pAccesoEscalaMirado);
  // The scenario is the one where the access's ladder unit stands; an access without ladder gives
  // the unit's own.
  return a && a->m_pEscala ? EscenarioDeSector(a->m_pEscala->m_Pos.pSector, m_iEscenario) : m_iEscenario;
}

// Should several links be set, the window wins over the door, the door over the ladder and the
// ladder over its access.
CBicho* CBicho::GetTransferEnUso() const {
  for (const TMirada& m : kMiradas)
    if (CBicho* p = this->*m.pLink) return p;
  return nullptr;
}

// Angles are 32-bit and wrap on overflow, so adding 0xC0000000 turns by 270 degrees, the same as
// 90 back: a preferred angle of 0x40000000 gives 0. The window is asked before the door. Looking
// through a ladder or its access gives false and leaves aAngulo alone.
bool CBicho::GetAnguloCentrarVisor(uint32_t& aAngulo) const {
  if (const TInfoVentana* v = InfoVentana(m_pVentanaMirada)) {
    if (v->m_bTieneMejorAngulo) {
      aAngulo = static_cast<uint32_t>(v->m_iMejorAngulo) + 0xC0000000u;
    } else {
      GLOG("ERR: Ventana %s no tiene angulo preferente para centrar visor, asumo el de la ventana + 180deg\n",
           m_pVentanaMirada->m_szToken);
      // Half a turn from the destination angle: 0x40000000 becomes 0xC0000000.
      aAngulo = static_cast<uint32_t>(v->m_iAnguloDestino) + 0x80000000u;
    }
    return true;
  }
  if (const TInfoPuerta* p = InfoPuerta(m_pPuertaMirada)) {
    if (p->m_bTieneMejorAngulo) {
      aAngulo = static_cast<uint32_t>(p->m_iMejorAngulo) + 0xC0000000u;
    } else {
      GLOG("ERR: Puerta %s no tiene angulo preferente para centrar visor, asumo el de la puerta + 180deg\n",
           m_pPuertaMirada->m_szToken);
      aAngulo = static_cast<uint32_t>(p->m_iAnguloDestino) + 0x80000000u;
    }
    return true;
  }
  return false;
}

// Windows and doors carry their own destination. A ladder, another unit or null returns false
// here, before pTransfer is dereferenced further down.
bool CBicho::PasaPorTransfer(CBicho* pTransfer) {
  TDescriptorPos destino{{0, 0, 0}, nullptr};
  uint32_t aAngulo = 0;
  if (const TInfoVentana* v = InfoVentana(pTransfer)) {
    destino = {v->m_vDestino, v->m_pSectorDestino};
    aAngulo = static_cast<uint32_t>(v->m_iAnguloDestino);
  } else if (const TInfoPuerta* p = InfoPuerta(pTransfer)) {
    destino = {p->m_vDestino, p->m_pSectorDestino};
    aAngulo = static_cast<uint32_t>(p->m_iAnguloDestino);
  } else {
    return false;
  }
  // A destination without sector is refused: nothing would hold the unit there.
  if (!destino.pSector) return false;
  // Recorded before the motor answers, so a refused landing also leaves this transfer as the last
  // one passed.
  if (m_pUltimoPaso) *m_pUltimoPaso = {pTransfer, nullptr};
  bool bHecho = true;
  if (m_pMotor) {
    // Every caller has the landing checked: a refused one fails the motor's order.
    m_pMotor->Transfer(destino.pSector, destino.vPos, aAngulo, true, 0);
    // The outcome is taken from the order's state right after the call.
    bHecho = static_cast<uint32_t>(m_pMotor->GetEstadoOrden()) == kEstadoCumplido;
  } else {
    // Without a motor nothing checks the landing, and bHecho stays true.
    SetPosicion(destino.vPos, destino.pSector, aAngulo);
  }
  // Sent for allied units whatever bHecho holds, with the passing unit's pointer as the parameter.
  if (m_eBando == ALIADO) pTransfer->RecibeMensaje(MSG_TRANSFER_USADO, reinterpret_cast<intptr_t>(this));
  return bHecho;
}

// ---- Death positions ----

void CBicho::SetPosicionesMuerte(const TDescriptorPos& pos, const TDescriptorPos& posVentana) {
  m_PosMuerte = pos;
  m_PosVentanaMuerte = posVentana;
}
// A death position counts as set when it has a sector. Otherwise the window one is returned, which
// may lack a sector too, so callers must check. The reference follows later calls to
// SetPosicionesMuerte.
const TDescriptorPos& CBicho::GetPosMuerte() const { return m_PosMuerte.pSector ? m_PosMuerte : m_PosVentanaMuerte; }
int32_t CBicho::GetEscenarioMuerte() const {
  if (m_PosMuerte.pSector) return m_PosMuerte.pSector->GetIndiceEscenario();
  if (m_PosVentanaMuerte.pSector) return m_PosVentanaMuerte.pSector->GetIndiceEscenario();
  // No scenario: neither position has a sector.
  return -1;
}

// ---- Predefined positions ----

bool CBicho::EngancharAPosPredef(IPosicionPredefinida* pPos) {
  // Any occupant refuses the request, this unit included. A refusal leaves the position the unit
  // already had.
  if (!pPos || pPos->GetOcupante()) return false;
  m_pPosPredef = pPos;
  pPos->Reserva(this);
  return true;
}
// Skips the occupancy test of EngancharAPosPredef. Null just drops the link and does not tell the
// old position; Desenganchar does.
void CBicho::EngancharForzado(IPosicionPredefinida* pPos) {
  m_pPosPredef = pPos;
  if (pPos) pPos->Reserva(this);
}
void CBicho::OcupaCompletaPosPredef() {
  if (m_pPosPredef) m_pPosPredef->OcupaCompleta(this);
}
void CBicho::OcupaPosPredef() {
  if (m_pPosPredef) m_pPosPredef->Ocupa(this);
}
void CBicho::Desenganchar() {
  // The position is told while the link still exists. Calling this again, or with no position,
  // does nothing.
  if (m_pPosPredef) m_pPosPredef->Desocupa(this);
  m_pPosPredef = nullptr;
}

// ---- Visibility ----

void CBicho::ActualizaVisible() {
  // A unit shows when both flags are set, and the animators are called on a change alone. From
  // visible, SetVisibleAlemanes(false) takes the result from 1 to 0 and hides it; a
  // SetVisible(false) after that leaves 0 and calls nothing.
  const uint8_t bAntes = m_bVisibleEfectivo;
  m_bVisibleEfectivo = (m_bVisible && m_bVisibleAlemanes) ? 1 : 0;
  if (m_pAnimador && bAntes != m_bVisibleEfectivo) m_pAnimador->SetVisible(m_bVisibleEfectivo != 0);
  if (m_pAnimador2d && bAntes != m_bVisibleEfectivo) m_pAnimador2d->SetVisible(m_bVisibleEfectivo != 0);
}
void CBicho::SetVisible(bool b) {
  m_bVisible = b ? 1 : 0;
  ActualizaVisible();
}
void CBicho::SetVisibleAlemanes(bool b) {
  m_bVisibleAlemanes = b ? 1 : 0;
  ActualizaVisible();
}

// Hidden units are skipped, so their animators keep the last place they were given.
void CBicho::PreparaPintado() {
  if (m_bVisibleEfectivo && m_pAnimador)
    m_pAnimador->ActualizaVisual(m_aAngulo, m_Pos.vPos.x, m_Pos.vPos.y, m_Pos.vPos.z, m_Pos.pSector, m_iEscenario);
  if (m_bVisibleEfectivo && m_pAnimador2d) m_pAnimador2d->SetPosicionAngulo(m_Pos.vPos, m_aAngulo);
}

IVista* CBicho::GetVistaActiva() {
  // Sight counts when it is initialised, switched on and of type 1, and the unit is neither dead
  // nor using an internal sight. Callers must expect null.
  if (!m_pVista || !m_pVista->m_bInicializado || !m_pVista->EstaActiva() || m_pVista->m_iTipo != 1 ||
      (m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_CON_VISTA_INTERNA)))
    return nullptr;
  return m_pVista;
}

bool CBicho::VeBicho(const IBicho* pOtro) {
  if (m_pVista) {
    for (int32_t i = 0; i < m_pVista->GetNumBichosVistos(); ++i)
      if (m_pVista->GetBichoVisto(i) == pOtro) return true;
  }
  // Failing its own sight, a unit tied to a searchlight also sees what that light falls on. Flag
  // and pointer are both required.
  return (m_uFlagsBicho & FL_ASOCIADO_A_FOCO) && m_pFoco && m_pFoco->EstaIluminado(pOtro, nullptr);
}

bool CBicho::VeADummy(const CDummy* pDummy) const {
  if (!m_pVista || !pDummy) return false;
  for (int32_t i = 0; i < m_pVista->GetNumDummiesVistos(); ++i)
    if (m_pVista->GetDummyVisto(i) == pDummy) return true;
  return false;
}

// ---- Queries ----

bool CBicho::EstaEnRadioManejo(const IBicho* pOtro) const {
  // The unit itself must have a cylinder, because the three distance functions below measure from
  // one.
  if (!pOtro || !m_pVolColision || !pOtro->m_pVolColision || m_pVolColision->m_eTipo != CVolumenColision::VOL_CILINDRO) return false;
  // Measured to the other's outline (its radius, or a polygon turned as it stands): measured to its
  // centre, a walker standing at the side of anything wider than its reach would never get to it.
  const Cilindro& yo = *static_cast<const Cilindro*>(m_pVolColision);
  const CVolumenColision& otro = *pOtro->m_pVolColision;
  const TVector3& vOtro = pOtro->m_Pos.vPos;
  float d2;
  switch (otro.m_eTipo) {
    case CVolumenColision::VOL_CILINDRO:
      d2 = DistanciaCilindros2(yo, m_Pos.vPos, static_cast<const Cilindro&>(otro), vOtro);
      break;
    case CVolumenColision::VOL_POLIGONO:
      d2 = DistanciaCilindroPoligono2(yo, m_Pos.vPos, static_cast<const Poligono&>(otro), vOtro, pOtro->m_aAngulo);
      break;
    case CVolumenColision::VOL_PUNTO:
      d2 = DistanciaCilindroVolumen2(yo, m_Pos.vPos, otro, vOtro);
      break;
    default:
      return false;
  }
  // Both sides are squared, which saves a root. The limit itself is in reach: with a radius of 30,
  // a d2 of 900 still counts.
  return d2 <= m_fRadioExtraManejo * m_fRadioExtraManejo;
}

float CBicho::GetPorcentajeVida() const {
  // A unit without initial life has none left to count.
  if (m_iVidaInicial == 0) return 0.0f;
  // The conversion comes before the division: 30 of 40 gives 75, where whole numbers would give 0.
  // Life above the initial value gives more than 100.
  return float(m_iVida) / float(m_iVidaInicial) * 100.0f;
}

bool CBicho::EstaEnZonaIntendencia(int32_t iFila) const {
  // The test is a service that may not be installed; without it no unit is in the zone.
  return g_ServiciosUnidades.fnBichoEnZonaIntendencia && g_ServiciosUnidades.fnBichoEnZonaIntendencia(this, iFila);
}

bool CBicho::HayGrupoDeMiBando() const {
  if (EstaMuerto() || !g_pMundo) return false;
  int32_t n = 0;
  const CLista<IBicho*>& l = g_pMundo->m_lBichos.m_Lista;
  for (auto* nodo = l.Primero(); nodo; nodo = l.Siguiente(nodo)) {
    const auto* b = static_cast<const CBicho*>(nodo->m_Elemento);
    if (b->m_iEscenario != m_iEscenario || b->m_eBando != m_eBando) continue;
    const float dx = b->m_Pos.vPos.x - m_Pos.vPos.x, dy = b->m_Pos.vPos.y - m_Pos.vPos.y,
                dz = b->m_Pos.vPos.z - m_Pos.vPos.z;
    // 10000 is 100 squared, so the radius is 100 units, edge included. The counter rises for units
    // that pass the distance test, and the unit finds itself in the list at distance 0: itself and
    // one companion make 2, which is not enough, and a second companion makes 3.
    if (dx * dx + dy * dy + dz * dz <= 10000.0f && ++n > 2) return true;
  }
  return false;
}

bool CBicho::AlgunAlemanConLinea() {
  if (!m_Pos.pSector || !m_Pos.pSector->m_pMapa || !g_ServiciosUnidades.fnLineaDespejada) return false;
  // The 256-unit grid, 10 cells about this unit's cell, clamped to the grid.
  const CRejilla& r = m_Pos.pSector->m_pMapa->m_HashBichosVisibles;
  TVector3 vOjo = m_Pos.vPos;
  // The line starts at the top of the collision volume and ends at the other unit's position.
  // Without a volume it starts at the unit's own position.
  if (m_pVolColision) vOjo.z += m_pVolColision->m_fAltura;
  const CRejilla::TPosCelda c = r.CeldaDePunto(m_Pos.vPos.x, m_Pos.vPos.y);
  bool bHay = false;
  // From row 4 the search runs from 0 to 14, or to 11 in a grid of 12 rows. bHay stands in the
  // three loop conditions, so the first clear line ends the whole search and spares the remaining
  // line tests.
  for (int32_t f = std::max(0, c.iFila - 10); f <= std::min(r.GetFilas() - 1, c.iFila + 10) && !bHay; ++f)
    for (int32_t k = std::max(0, c.iColumna - 10); k <= std::min(r.GetColumnas() - 1, c.iColumna + 10) && !bHay; ++k) {
      const CRejilla::TCelda* pCelda = r.GetCelda(k, f);
      for (int32_t i = 0; pCelda && i < pCelda->bichos.n && !bHay; ++i) {
        auto* b = static_cast<CBicho*>(pCelda->bichos.pDatos[i]);
        if (b == this || b->m_eBando != ALEMAN) continue;
        bHay = g_ServiciosUnidades.fnLineaDespejada(vOjo, m_Pos.pSector, b->m_Pos.vPos, this, b);
      }
    }
  return bHay;
}

// ---- Selection zones, animator, behaviour ----

void CBicho::SetZonaCilindro(float fRadio, float fAltura) {
  // The old zone goes first, so a failed creation leaves the unit without one, unlike
  // SetZonaPoligono. The pointer is cleared because a missing service would otherwise leave it on
  // freed memory.
  delete m_pZonaSeleccion;
  m_pZonaSeleccion = nullptr;
  if (g_ServiciosUnidades.fnCreaZonaCilindro) m_pZonaSeleccion = g_ServiciosUnidades.fnCreaZonaCilindro(fRadio, fAltura);
  if (!m_pZonaSeleccion) GLOG("ERR: El Init de una zona de seleccion devolvio RET_FAIL en bicho %s\n", m_szToken);
}

void CBicho::SetZonaPoligono(float fAltura, const char* szVertices) {
  ZonaSeleccion* p =
      g_ServiciosUnidades.fnCreaZonaPoligono ? g_ServiciosUnidades.fnCreaZonaPoligono(fAltura, szVertices) : nullptr;
  // A zone that cannot be made leaves the old one in place.
  if (!p) {
    GLOG("ERR: Al crear la zona de seleccion de %s.\n", m_szToken);
    return;
  }
  // Deleted once the new zone exists; the unit owns the zone it holds.
  delete m_pZonaSeleccion;
  m_pZonaSeleccion = p;
}

// As with the cylinder, a failure leaves the unit without a zone.
void CBicho::SetZonaCharco(int32_t iRadio) {
  delete m_pZonaSeleccion;
  m_pZonaSeleccion = g_ServiciosUnidades.fnCreaZonaCharco ? g_ServiciosUnidades.fnCreaZonaCharco(iRadio) : nullptr;
  if (!m_pZonaSeleccion) GLOG("ERR: Al intentar crear zona de seleccion charco con %s\n", m_szToken);
}

void CBicho::SetAnimador(Animador* pAnimador) {
  // Handing over the current animator again must not delete it. Null for a unit that has no
  // m_pAnimador also returns here, so its 2D animator survives. Otherwise the unit takes ownership
  // of what it is given.
  if (pAnimador == m_pAnimador) return;
  delete m_pAnimador;
  delete m_pAnimador2d;  // a unit has at most one of the two
  m_pAnimador2d = nullptr;
  m_pAnimador = pAnimador;
}

// Null answers 1 and keeps the current behaviour. The pointer is set before Liga runs and stays
// set whatever Liga answers.
int32_t CBicho::SetComportamiento(CComportamiento* pCom) {
  if (!pCom) return 1;
  m_pComportamiento = pCom;
  return pCom->Liga(this);
}

// Without a sector nothing happens; the counter never goes below 0.
void CBicho::IncContadorSector() {
  if (m_Pos.pSector) ++m_Pos.pSector->m_iContadorBichos;
}
// Lowers the sector the unit stands in now, so it must run before a change of sector to match its
// increment.
void CBicho::DecContadorSector() {
  if (m_Pos.pSector && m_Pos.pSector->m_iContadorBichos > 0) --m_Pos.pSector->m_iContadorBichos;
}
