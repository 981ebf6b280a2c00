/*
 * Walks a unit along a CPath by giving its motor one order at a time. SetBicho and SetPath must
 * come before Comienza, which gives the first order or waits for the motor's current one;
 * Actualiza then polls the order's state and has Avanza give the next node, mode change or final
 * leg each time one is fulfilled. A door sector suspends that loop, and PasoDePuerta runs its own
 * numbered steps until the unit is through. Points, flags and indices worked out for one order are
 * kept in members and used by later ones, so the order of the passes matters. With the height
 * profile on, goals are raised to a line drawn over the path's high points. The whole progress can
 * be saved and loaded by grabacarga.
 */
#include "Juego/Peaton/PathFollower.h"

#include <bit>
#include <cmath>
#include <new>

#include "Base/ArrayDin.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/Path.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

bool EsSector(int32_t e) { return e == NODO_SECTOR || e == NODO_SECTOR_AUTOTRANSFERIDO; }

// Null for a missing sector or an index outside its sides, so callers must test the result or pass
// the null on.
CLadoSector* LadoIndice(const CSector* s, int32_t i) {
  return s && i >= 0 && uint32_t(i) < s->m_nLados ? &s->m_pLados[i] : nullptr;
}

// The approach point before a climbable side and the two climb points: the side's point, and
// where the unit stands on the higher floor.
void PuntosEncaramarse(const CLadoSector& lado, const TVector3& vCruce, TVector3* pAproximacion, TVector3* p1,
                       TVector3* p2) {
  // The normal is the side's vector turned a quarter to the left. A side along (4, 0) gives n =
  // (0, 1), so a crossing at (2, 0) is approached from (2, 12) and the climb ends at (2, -10). A
  // side of no length gives a zero normal, and all three points fall on the crossing.
  const float fLong = std::sqrt(lado.m_fDx * lado.m_fDx + lado.m_fDy * lado.m_fDy);
  const TVector2 n = fLong > 0 ? TVector2{-lado.m_fDy / fLong, lado.m_fDx / fLong} : TVector2{0, 0};  // inwards
  const CSector* s = lado.m_pSector;
  const CSector* v = lado.m_pVecino;
  const TVector2 a{vCruce.x + 12.0f * n.x, vCruce.y + 12.0f * n.y};
  *pAproximacion = {a.x, a.y, s ? s->GetAltura(a.x, a.y) : vCruce.z};
  *p1 = {vCruce.x, vCruce.y, s ? s->GetAltura(vCruce.x, vCruce.y) : vCruce.z};
  // The far point takes its height from the neighbour's floor, since it lies beyond the side; the
  // approach point uses the side's own sector.
  const TVector2 b{vCruce.x - 10.0f * n.x, vCruce.y - 10.0f * n.y};
  *p2 = {b.x, b.y, v ? v->GetAltura(b.x, b.y) : vCruce.z};
}

// The ladder access at a position of the sector's access list: the motor takes the access unit,
// never its position.
IBicho* AccesoEscalaDeIndice(const CSector* s, int32_t i) {
  // The index is counted down while walking the list, so one past the end gives null, as do a
  // negative index and a missing world or sector.
  CLista<IBicho*>* l = g_pMundo && s && i >= 0 ? g_pMundo->BuscaAccesosEscala(s) : nullptr;
  for (auto* n = l ? l->Primero() : nullptr; n; n = l->Siguiente(n), --i)
    if (i == 0) return n->m_Elemento;
  return nullptr;
}

// The sector door of a door sector.
CBicho* PuertaDeSectorBicho(const CSector* s) { return static_cast<CBicho*>(PuertaDeSector(s)); }
// The special record is cast only after its type tag matches; a unit with another kind of record
// gives null.
TInfoPuertaSector* InfoPuerta(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA_SECTOR
             ? static_cast<TInfoPuertaSector*>(p->m_pInfoEspecial)
             : nullptr;
}

}  // namespace

void PathFollower::Reinicia() {
  // The assignment below resets every member, the unit included, so the pointer is kept aside and
  // put back.
  CBicho* pBicho = m_pBicho;
  *this = PathFollower{};
  m_pBicho = pBicho;
}

int32_t PathFollower::SetBicho(CBicho* pBicho) {
  Reinicia();
  m_pBicho = pBicho;
  m_bInicializado = 1;
  return 0;
}

// The path is held by pointer and not copied, so it must outlive the walk. The mark 0xFFFFFFFF
// means that no transfer has been reserved yet, which makes the first search start at node 0.
void PathFollower::SetPath(CPath* pPath) {
  if (!m_bInicializado || !pPath) return;
  m_pPath = pPath;
  m_nTransfersRestantes = pPath->CuentaTransfers();
  m_uUltimoTransferReservado = 0xFFFFFFFFu;
}

// Running is bit 1, the two start flags are bits 2 and 4: running with the second flag gives 5.
uint32_t PathFollower::FlagsGoto() const {
  return (m_bCorrer ? 1u : 0u) | (m_bFlagGoto1 ? 2u : 0u) | (m_bFlagGoto2 ? 4u : 0u);
}

// Start type 0 gives orders at once. Any other type leaves the first node to Actualiza, which
// gives it when the motor's present order is fulfilled; type 1 also brakes first.
void PathFollower::Comienza(int32_t iTipoInicio, uint32_t uFlagsInicio) {
  Motor* m = m_pBicho ? m_pBicho->m_pMotor : nullptr;
  if (!m || !m_pPath || (m->m_uFlags & Motor::FL_MUERTO)) return;
  m_bPerfil = (uFlagsInicio & INICIO_PERFIL) ? 1 : 0;
  if (m_bPerfil) {
    m_iIndicePerfil = 0;
    m_uHorizontePerfil = 1;
    if (!CalculaPerfil()) return;
    SetTramoPerfil(0);
    m_vInicioPerfil = m_pBicho->m_Pos.vPos;
  }
  // A walk still under way is dropped first. The unit may have been stopped at a door, where it is
  // made not pushable, so that is undone here.
  if (m_bSiguiendo) {
    m_bSiguiendo = m_bPasoPuerta = m_bUltimaOrdenDada = 0;
    m_eEstado = PARADO;
    m->SetApartable(true);
  }
  m_bFlagGoto1 = (uFlagsInicio & INICIO_BIT1_GOTO) ? 1 : 0;
  m_bCambiosModo = (uFlagsInicio & INICIO_CAMBIOS_MODO) ? 1 : 0;
  m_bFlagGoto2 = (uFlagsInicio & INICIO_BIT2_GOTO) ? 1 : 0;
  m_bPuertaSinEspera = (uFlagsInicio & INICIO_PUERTA_SIN_ESPERA) ? 1 : 0;
  m_uSiguienteNodo = 0;
  m_bCambioModoPendiente = 0;
  if (m_pPath->m_bPararPrimero) m->Para();
  if (iTipoInicio == 0) {
    m_bEsperando = 0;
    if (!m_bUltimaOrdenDada) {
      // An order can be fulfilled as soon as it is given; the next one then follows in the same
      // call. A door step ends the loop because it gives the motor no order to wait for.
      do {
        Avanza();
      } while (!m_bUltimaOrdenDada && !m_bPasoPuerta && m->GetEstadoOrden() == Motor::CUMPLIDO);
    }
  } else {
    if (iTipoInicio == 1) m->Frena();
    m_bEsperando = 1;
  }
  MapeaEstado();
  // Following goes on only while something is executing. A path completed or failed within this
  // call is reported through m_eEstado alone.
  m_bSiguiendo = m_eEstado == EJECUTANDO ? 1 : 0;
  if (!m_bSiguiendo) m_bUltimaOrdenDada = 0;
  // The old reservation goes before the new one is made, since the unit may still hold one from an
  // earlier walk.
  if (!m_bPuertaSinEspera) {
    QuitaReserva();
    ReservaSiguienteTransfer();
  }
}

void PathFollower::Avanza() {
  if (m_bPerfil) {
    // On reaching the horizon a new straight section starts from that point. With the horizon at
    // 3, the calls move the index 0, 1, 2, 3, and the next one opens a section at 3 before moving
    // to 4.
    if (m_iIndicePerfil == int32_t(m_uHorizontePerfil)) SetTramoPerfil(m_iIndicePerfil);
    if (m_iIndicePerfil + 1 < int32_t(m_Perfil.size())) ++m_iIndicePerfil;
  }
  // A pending change means the unit has just arrived at the change point. If the motor needs time
  // for it, the node waits until Actualiza sees the change fulfilled and calls again.
  if (m_bCambioModoPendiente) CambiaModo();
  if (m_bCambioModoEnMarcha) return;
  if (m_uSiguienteNodo < m_pPath->m_nNodos)
    SiguienteNodo();
  else
    TramoFinal();
}

void PathFollower::SiguienteNodo() {
  m_uNodoActual = m_uSiguienteNodo;
  // Nodo(k) is the node being left and m_Nodos[k] the one being entered. The kind of the one left
  // decides whether the unit walks or makes a transition.
  const TNodoPath& previo = m_pPath->Nodo(m_uSiguienteNodo);
  const TNodoPath& destino = m_pPath->m_Nodos[m_uSiguienteNodo];
  const TNodoPath* pDespues = m_uSiguienteNodo + 1 < m_pPath->m_nNodos ? &m_pPath->m_Nodos[m_uSiguienteNodo + 1] : nullptr;
  if (EsSector(previo.m_eTipo))
    AndaHastaNodo(previo, destino, pDespues);
  else
    PasaTransicion(previo, destino);
  // When the path ends in an auto-transfer sector, the order just given counts as the last one,
  // and no final leg to the destination follows.
  if (destino.m_pSector && destino.m_pSector->EsAutoTransfer()) {
    const TNodoPath& ultimo = m_pPath->Nodo(m_pPath->m_nNodos);
    m_bUltimaOrdenDada = (&ultimo == &destino) ? 1 : 0;
  }
  // A detour to a mode change point has already taken one off the index, so this increment leaves
  // it on the same node. At node 0 the unsigned value wraps down and comes back to 0.
  ++m_uSiguienteNodo;
}

// The profile has the unit's place, each node's crossing and the destination, so 3 nodes give 5
// points. Distances add up along the ground, without the height differences. Running out of memory
// returns false, and Comienza then gives no order.
bool PathFollower::CalculaPerfil() {
  const uint32_t n = m_pPath->m_nNodos + 2;
  try {
    m_Perfil.resize(n);
  } catch (const std::bad_alloc&) {
    GLOG("ERR: PathFollower: sin memoria para el perfil de alturas (%u puntos)\n", n);
    return false;
  }
  TVector3 vAnterior = m_pBicho->m_Pos.vPos;
  m_Perfil[0] = {0.0f, vAnterior.z};
  for (uint32_t i = 1; i < n; ++i) {
    const TVector3& v = i + 1 < n ? m_pPath->m_Nodos[i - 1].m_vPuntoCruce : m_pPath->m_vDestino;
    const float dx = v.x - vAnterior.x, dy = v.y - vAnterior.y;
    m_Perfil[i] = {m_Perfil[i - 1].fDistancia + std::sqrt(dx * dx + dy * dy), v.z};
    vAnterior = v;
  }
  return true;
}

namespace {

// Two points at the same distance give a slope of 1000 instead of a division by zero.
float Pendiente(const TPuntoPerfil& a, const TPuntoPerfil& b) {
  const float dd = b.fDistancia - a.fDistancia;
  return dd == 0.0f ? 1000.0f : (b.fAltura - a.fAltura) / dd;
}

}  // namespace

void PathFollower::SetTramoPerfil(int32_t i) {
  const int32_t n = int32_t(m_Perfil.size());
  // The last point has nothing after it to aim at, so the section in force stays.
  if (i < 0 || i >= n - 1) return;
  const TPuntoPerfil& a = m_Perfil[size_t(i)];
  m_fAlturaPerfil = a.fAltura;
  m_fDistanciaPerfil = a.fDistancia;
  m_uHorizontePerfil = uint32_t(n - 1);
  m_fPendientePerfil = Pendiente(a, m_Perfil[size_t(n - 1)]);
  // The horizon: the later point seen under the largest elevation angle (the first of equals).
  double fMejor = 0;
  // From (0, 0) the points (10, 5), (20, 4) and (30, 12) are seen at about 27, 11 and 22 degrees.
  // The first becomes the horizon with slope 0.5, and the line to it clears the lower ground
  // behind it.
  for (int32_t j = i + 1; j < n; ++j) {
    const TPuntoPerfil& b = m_Perfil[size_t(j)];
    const double fAngulo =
        det::degrees_from_angle(det::angle_from_atan2(double(b.fAltura - a.fAltura), double(b.fDistancia - a.fDistancia)));
    // The first candidate is taken whatever its angle, because the starting value of fMejor is not
    // a real measurement.
    if (j == i + 1 || fAngulo > fMejor) {
      fMejor = fAngulo;
      m_uHorizontePerfil = uint32_t(j);
      m_fPendientePerfil = Pendiente(a, b);
    }
  }
}

// The height on the current section's line at the index's point. A section starting at distance 10
// and height 2 with slope 0.5 gives 2 + 6 * 0.5 = 5 at distance 16. The index is clamped to the
// profile's ends.
float PathFollower::GetAlturaPerfil() const {
  if (!m_bPerfil) return 0.0f;
  if (m_Perfil.empty()) return m_fAlturaPerfil;
  const int32_t i = m_iIndicePerfil < 0 ? 0 : (m_iIndicePerfil >= int32_t(m_Perfil.size()) ? int32_t(m_Perfil.size()) - 1 : m_iIndicePerfil);
  return m_fAlturaPerfil + (m_Perfil[size_t(i)].fDistancia - m_fDistanciaPerfil) * m_fPendientePerfil;
}

// The goal is never below the point itself: with a profile height of 5, a point at 3 is raised to
// 5, while one at 6 becomes 6.3.
TVector3 PathFollower::PuntoConPerfil(const TVector3& v) const {
  const float h = GetAlturaPerfil();
  return {v.x, v.y, h >= v.z ? h : v.z + 0.3f};
}

// The profile takes precedence: with it on, bEsquiva has no effect.
void PathFollower::GotoSimple(const TVector3& v, bool bEsquiva) {
  Motor* m = m_pBicho->m_pMotor;
  if (m_bPerfil)
    m->Goto3D(PuntoConPerfil(v), m_fVelocidad, intptr_t(FlagsGoto()));
  else if (bEsquiva)
    m->GotoVelEsq(v, m_fVelocidad, int32_t(FlagsGoto()));
  else
    m->GotoVel(v, m_fVelocidad, int32_t(FlagsGoto()));
}

void PathFollower::AndaHastaNodo(const TNodoPath& previo, const TNodoPath& destino, const TNodoPath* pDespues) {
  Motor* m = m_pBicho->m_pMotor;
  const bool bEsquiva = previo.m_pSector && previo.m_pSector->HayBichosEsquivables();
  // The unit first goes to the change point inside the sector it is leaving. m_bCambioModoHecho,
  // set by CambiaModo, stops the second pass from sending it there again, and is cleared once the
  // crossing order is given.
  if (previo.m_bCambioModo && m_bCambiosModo && !m_bCambioModoHecho) {
    m_bCambioModoPendiente = 1;
    m_uTipoCambioModo = previo.m_uTipoCambioModo;
    GotoSimple(previo.m_vPuntoCambioModo, bEsquiva);
    // Cancels the increment SiguienteNodo makes on return, so the same node is tried again after
    // the change.
    --m_uSiguienteNodo;
    return;
  }
  m_bCambioModoPendiente = 0;
  if (destino.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO) {
    m->Autotransfer();
  } else if (destino.m_eTipo != NODO_SECTOR || destino.m_pSector == m_pBicho->m_Pos.pSector) {
    // For a climb the goal is the approach point, not the crossing. The two climb points are
    // stored now because PasaTransicion uses the second on the next pass.
    TVector3 v = destino.m_vPuntoCruce;
    if (destino.m_eTipo == NODO_ENCARAMARSE && destino.m_pLadoCruce)
      PuntosEncaramarse(*destino.m_pLadoCruce, destino.m_vPuntoCruce, &v, &m_vEncarame1, &m_vEncarame2);
    GotoSimple(v, bEsquiva);
  } else {
    // The motor is also told where the unit heads after the crossing: the next mode change point
    // if there is one, else the following node's crossing, else the destination.
    const TVector3* pSiguiente = &m_pPath->m_vDestino;
    if (destino.m_bCambioModo && m_bCambiosModo)
      pSiguiente = &destino.m_vPuntoCambioModo;
    else if (pDespues)
      pSiguiente = &pDespues->m_vPuntoCruce;
    if (m_bPerfil) {
      // The speed travels through an integer parameter as its raw bits, not as a rounded number:
      // 2.0 is passed as 0x40000000.
      if (destino.m_pLadoCruce)
        m->GotoBusc3D(PuntoConPerfil(destino.m_vPuntoCruce), reinterpret_cast<intptr_t>(destino.m_pLadoCruce),
                      intptr_t(std::bit_cast<uint32_t>(m_fVelocidad)), intptr_t(FlagsGoto()));
    } else if (bEsquiva)
      m->GotoBuscEsq(destino.m_vPuntoCruce, destino.m_pLadoCruce, m_fVelocidad, pSiguiente, FlagsGoto(),
                     destino.m_iTramoCruce);
    else
      m->GotoBusc(destino.m_vPuntoCruce, destino.m_pLadoCruce, m_fVelocidad, pSiguiente, FlagsGoto());
  }
  m_bCambioModoHecho = 0;
}

void PathFollower::PasaTransicion(const TNodoPath& previo, const TNodoPath& destino) {
  Motor* m = m_pBicho->m_pMotor;
  switch (previo.m_eTipo) {
    case NODO_ESCALA: {
      CLadoSector* l = LadoIndice(previo.m_pSector, previo.m_iIndice);
      // A non-zero position means getting onto the side's ladder. Zero means the unit is on one
      // already, and the sector it is bound for decides between up and down.
      if (previo.m_iPosicion != 0) {
        if (TInfoEscala* e = l ? InfoEscalaDe(l->m_pEscala) : nullptr) m->EscalaEscala(e, 1);
      } else if (const TInfoEscala* e = m->GetEscala()) {
        // A ladder without a high sector is compared by its low one.
        const CSector* pAlto = e->pSecAlto ? e->pSecAlto : e->pSecBajo;
        if (destino.m_pSector == pAlto)
          m->Sube();
        else
          m->Baja();
      }
      m_bTransicionDada = 1;
      return;
    }
    case NODO_ACCESO_ESCALA:
      m->EscalaDesdeAcceso(reinterpret_cast<intptr_t>(AccesoEscalaDeIndice(previo.m_pSector, previo.m_iIndice)));
      m_bTransicionDada = 1;
      return;
    case NODO_TRANSFER:
      if (previo.m_pSector && previo.m_pSector->m_pTransfer)
        m_pBicho->PasaPorTransfer(static_cast<CBicho*>(previo.m_pSector->m_pTransfer));
      // The transfer just used is no longer needed, so the reservation moves on to the next one in
      // the path.
      if (!m_bPuertaSinEspera) {
        QuitaReserva();
        ReservaSiguienteTransfer();
      }
      return;
    case NODO_PUERTA_SECTOR: {
      CBicho* p = PuertaDeSectorBicho(previo.m_pSector);
      if (!p) return;
      // Only the opening is asked for here. The motor gets no order; m_bPasoPuerta hands control
      // to PasoDePuerta, and the unit cannot be pushed aside while it waits.
      if (!m_bPuertaSinEspera) p->RecibeMensaje(MSG_ABRE_PUERTASECTOR, 0);
      m->SetApartable(false);
      m_bPasoPuerta = 1;
      m_iPasoPuerta = 1;
      m_pPuerta = p;
      return;
    }
    case NODO_VALLA: {
      // An index outside the sector's list leaves v null and no jump is ordered.
      const TCruceValla* v = previo.m_pSector && previo.m_pSector->m_pTransfers &&
                                     previo.m_iIndice >= 0 && previo.m_iIndice < previo.m_pSector->m_pTransfers->Num()
                                 ? &(*previo.m_pSector->m_pTransfers)[previo.m_iIndice]
                                 : nullptr;
      // The take-off and landing points are passed as addresses inside the sector's own list, not
      // as copies.
      if (v) m->SaltaVallaBuscador(intptr_t(v->pValla), intptr_t(&v->vDespegue), intptr_t(&v->vAterrizaje));
      m_bTransicionDada = 1;
      return;
    }
    case NODO_ENCARAMARSE: {
      CLadoSector* l = LadoIndice(previo.m_pSector, previo.m_iIndice);
      // m_vEncarame2 comes from the walk to the approach point, so this transition depends on
      // AndaHastaNodo having run just before. The pending flag makes Actualiza set the unit on the
      // upper floor when the climb ends.
      m->Encaramate(l, m_vEncarame2, 0, 0);
      m_bEncaramePendiente = 1;
      m_bTransicionDada = 1;
      return;
    }
    default:
      return;
  }
}

void PathFollower::TramoFinal() {
  Motor* m = m_pBicho->m_pMotor;
  const TNodoPath& ultimo = m_pPath->Nodo(m_pPath->m_nNodos);
  const bool bEsquiva = m_pBicho->m_Pos.pSector && m_pBicho->m_Pos.pSector->HayBichosEsquivables();
  if (EsSector(ultimo.m_eTipo) && ultimo.m_bCambioModo && m_bCambiosModo && !m_bCambioModoPendiente &&
      !m_bCambioModoHecho) {
    GotoSimple(ultimo.m_vPuntoCambioModo, bEsquiva);
    m_bCambioModoPendiente = 1;
    m_uTipoCambioModo = ultimo.m_uTipoCambioModo;
    return;
  }
  // The last order is not marked as given, so the next pass returns here and walks to the
  // destination once the unit is in that sector.
  if (ultimo.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO && ultimo.m_pSector != m_pBicho->m_Pos.pSector) {
    m->Autotransfer();
    return;
  }
  GotoSimple(m_pPath->m_vDestino, bEsquiva);
  // With this set, the motor's next fulfilment ends the walk instead of asking for another node.
  m_bUltimaOrdenDada = 1;
  m_bCambioModoHecho = 0;
}

// Type 0 is swimming and type 1 is back on foot, crouched when the unit prefers it. The motor is
// called only if the physical state differs, but the change counts as done either way.
void PathFollower::CambiaModo() {
  Motor* m = m_pBicho->m_pMotor;
  if (m_uTipoCambioModo == 0) {
    if (m_pBicho->m_eEstadoFisico != FST_NADANDO) {
      // The walking speed is set aside here and restored by the change back to foot.
      m_fVelocidadGuardada = m_fVelocidad;
      m_fVelocidad = m_bCorrer ? 3.5f : 2.0f;
      m_bVelocidadFijada = 1;
      m->SetModoNadar();
    }
  } else if (m_uTipoCambioModo == 1) {
    const bool bAgachado = (m_pBicho->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO) != 0;
    if (bAgachado && m_pBicho->m_eEstadoFisico != FST_AGACHADO) {
      m_fVelocidad = m_fVelocidadGuardada;
      m_bVelocidadFijada = 1;
      m->SetModoAgachado();
    } else if (!bAgachado && m_pBicho->m_eEstadoFisico != FST_ANDANDO) {
      m_fVelocidad = m_fVelocidadGuardada;
      m_bVelocidadFijada = 1;
      m->SetModoAndar();
    }
  } else {
    m_bCambioModoPendiente = 0;
    return;
  }
  m_bCambioModoHecho = 1;
  m_bCambioModoEnMarcha = m->GetEstadoOrden() == Motor::EJECUTANDO ? 1 : 0;
  m_bCambioModoPendiente = 0;
}

void PathFollower::MapeaEstado() {
  // During a door the motor can be idle, waiting for it to open, so its own state must not be read
  // as a stop.
  if (m_bPasoPuerta) {
    m_eEstado = EJECUTANDO;
    return;
  }
  switch (m_pBicho->m_pMotor->GetEstadoOrden()) {
    case Motor::SIN_HACER_NADA:
      m_eEstado = PARADO;
      break;
    case Motor::EJECUTANDO:
      m_eEstado = EJECUTANDO;
      break;
    case Motor::CUMPLIDO:
      m_eEstado = CUMPLIDO;
      break;
    default:
      m_eEstado = FALLADO;
      QuitaReserva();
      break;
  }
}

// Meant to be called repeatedly; each call handles one door step, or as many nodes as the motor
// fulfils at once.
void PathFollower::Actualiza() {
  if (!m_bInicializado || !m_pBicho || !m_pBicho->m_pMotor || !m_pPath) return;
  Motor* m = m_pBicho->m_pMotor;
  if (m_bPasoPuerta) {
    PasoDePuerta();
    return;
  }
  if (m_bSiguiendo) {
    for (int32_t e = m->GetEstadoOrden(); m_bSiguiendo && !m_bPasoPuerta && e != Motor::EJECUTANDO;
         e = m->GetEstadoOrden()) {
      if (e == Motor::CUMPLIDO) {
        m_bTransicionDada = m_bCambioModoEnMarcha = m_bEsperando = 0;
        if (m_bUltimaOrdenDada) {
          m_bSiguiendo = m_bUltimaOrdenDada = 0;
          break;
        }
        // The climb is over, so the unit is set at the stored point on the higher floor before any
        // new order. Without a sector there it keeps its place.
        if (m_bEncaramePendiente) {
          CSector* s = m_pBicho->m_Pos.pSector;
          CSector* d = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(m_pBicho->m_Pos.vPos, m_vEncarame2.x,
                                                                     m_vEncarame2.y, m_vEncarame2.z, s)
                                       : nullptr;
          if (d) m_pBicho->m_Pos = {m_vEncarame2, d};
          m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
          m_bEncaramePendiente = 0;
        }
        // Kept to detect a pass that changed nothing: neither the node, nor the pending mode
        // change, nor a door or last order.
        const uint32_t uAntes = m_uSiguienteNodo;
        const uint8_t bPendiente = m_bCambioModoPendiente;
        Avanza();
        // A feed pass whose order the motor did not take would loop for ever: it fails.
        if (m->GetEstadoOrden() == Motor::CUMPLIDO && uAntes == m_uSiguienteNodo && !m_bUltimaOrdenDada &&
            bPendiente == m_bCambioModoPendiente && !m_bPasoPuerta) {
          GLOG("ERR: PathFollower: el motor no toma la orden del nodo %u\n", m_uSiguienteNodo);
          m_bSiguiendo = m_bUltimaOrdenDada = m_bEsperando = 0;
          m_eEstado = FALLADO;
          QuitaReserva();
          return;
        }
      } else if (e == Motor::FALLADO) {
        m_bTransicionDada = m_bSiguiendo = m_bUltimaOrdenDada = m_bEsperando = 0;
        QuitaReserva();
      } else {
        break;
      }
    }
    MapeaEstado();
    return;
  }
  // This is the wait after Frena: the walk is no longer followed, but the state stays executing
  // until the motor has finished braking.
  if (m_eEstado == EJECUTANDO && m_bEsperando) {
    const int32_t e = m->GetEstadoOrden();
    if (e == Motor::CUMPLIDO) {
      m_eEstado = CUMPLIDO;
      m_bTransicionDada = 0;
    } else if (e == Motor::FALLADO) {
      m_eEstado = FALLADO;
      QuitaReserva();
    }
  }
}

void PathFollower::Para() {
  if (!m_bSiguiendo || !m_pBicho || !m_pBicho->m_pMotor) return;
  m_bSiguiendo = m_bPasoPuerta = m_bUltimaOrdenDada = 0;
  m_pBicho->m_pMotor->Para();
  m_pBicho->m_pMotor->SetApartable(true);
  m_eEstado = PARADO;
}

// Unlike Para, the state does not become stopped at once; Actualiza reports it fulfilled when the
// braking order ends.
void PathFollower::Frena() {
  if (!m_bSiguiendo || !m_pBicho || !m_pBicho->m_pMotor) return;
  m_bSiguiendo = m_bPasoPuerta = m_bUltimaOrdenDada = 0;
  m_pBicho->m_pMotor->Frena();
  m_pBicho->m_pMotor->SetApartable(true);
  m_eEstado = EJECUTANDO;
  m_bEsperando = 1;
}

// The door is given only while the unit waits for it to open (step 1) and just after passing it
// (step 5), not while crossing.
CBicho* PathFollower::GetPuertaActual() const {
  return m_bPasoPuerta && (m_iPasoPuerta == 1 || m_iPasoPuerta == 5) ? m_pPuerta : nullptr;
}

// The reservation is the unit's record of the transfer it is about to use: the door finds the
// unit in its zone by it and opens (intent 1, passing).
void PathFollower::QuitaReserva() {
  if (m_pBicho) m_pBicho->QuitaTransferAUsar();
}

// Each call searches on from the last one reserved. With transfers at nodes 2 and 5, the first
// call takes 2, the second starts at 3 and takes 5, and a third returns at once because none
// remain. The limit includes m_nNodos, which Nodo accepts as the path's last node.
void PathFollower::ReservaSiguienteTransfer() {
  if (m_nTransfersRestantes <= 0 || !m_pPath) return;
  const uint32_t uDesde = m_uUltimoTransferReservado == 0xFFFFFFFFu ? 0 : m_uUltimoTransferReservado + 1;
  for (uint32_t i = uDesde; i <= m_pPath->m_nNodos; ++i) {
    const TNodoPath& n = m_pPath->Nodo(i);
    if (n.m_eTipo != NODO_TRANSFER) continue;
    // A sector that lost its door keeps the node but names no transfer.
    if (m_pBicho && n.m_pSector && n.m_pSector->m_pTransfer)
      m_pBicho->SetTransferAUsar(static_cast<CBicho*>(n.m_pSector->m_pTransfer), CBicho::USO_TRANSFER_PASAR);
    m_uUltimoTransferReservado = i;
    break;
  }
  --m_nTransfersRestantes;
}

void PathFollower::FallaPuerta() {
  m_bPasoPuerta = 0;
  m_bSiguiendo = m_bUltimaOrdenDada = m_bEsperando = 0;
  QuitaReserva();
  m_eEstado = FALLADO;
}

// Which side is near is judged from where the unit stands, so this must run before it goes
// through. The points and sides found here serve all the later steps.
bool PathFollower::SeparaDePuerta() {
  const TInfoPuertaSector* info = InfoPuerta(m_pPuerta);
  if (!info) return false;
  const TVector3& u = m_pBicho->m_Pos.vPos;
  auto d2 = [&](const TVector3& p) {
    return (p.x - u.x) * (p.x - u.x) + (p.y - u.y) * (p.y - u.y) + (p.z - u.z) * (p.z - u.z);
  };
  // Squared distances are enough for a comparison; on a tie posP1 counts as the near one.
  const bool bPrimeroCerca = d2(info->posP0.vPos) < d2(info->posP1.vPos);
  const TDescriptorPos& cerca = bPrimeroCerca ? info->posP0 : info->posP1;
  const TDescriptorPos& lejos = bPrimeroCerca ? info->posP1 : info->posP0;
  m_vPuertaCerca = cerca.vPos;
  m_vPuertaLejos = lejos.vPos;
  CSector* pSectorPuerta = m_pPuerta->m_Pos.pSector;
  m_pLadoPuertaCerca = cerca.pSector ? cerca.pSector->GetLadoHacia(pSectorPuerta) : nullptr;
  m_pLadoPuertaLejos = pSectorPuerta ? pSectorPuerta->GetLadoHacia(lejos.pSector) : nullptr;
  if (!m_pLadoPuertaCerca || !m_pLadoPuertaLejos) return false;
  // Finds where the line from near to far crosses a side, as a fraction t of the side. From (0, 0)
  // to (10, 0), a side starting at (4, -2) with vector (0, 8) gives t = 20 / 80 = 0.25, the point
  // (4, 0). A parallel side uses its middle, and t is held within the side.
  auto cruce = [&](const CLadoSector& l, const CSector* s) {
    const TVector2 a{m_vPuertaCerca.x, m_vPuertaCerca.y};
    const float dx = m_vPuertaLejos.x - a.x, dy = m_vPuertaLejos.y - a.y;
    const TVector2& p = *l.m_pPunto1;
    const float den = dx * l.m_fDy - dy * l.m_fDx;
    float t = std::fabs(den) < 1e-9f ? 0.5f : ((p.x - a.x) * dy - (p.y - a.y) * dx) / den;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float x = p.x + t * l.m_fDx, y = p.y + t * l.m_fDy;
    return TVector3{x, y, s ? s->GetAltura(x, y) : 0.0f};
  };
  m_vPuertaAproximacion = cruce(*m_pLadoPuertaCerca, m_pLadoPuertaCerca->m_pSector);
  m_vPuertaSalida = cruce(*m_pLadoPuertaLejos, pSectorPuerta);
  return true;
}

// Step 1 waits for the door, 2 reaches the near side, 3 crosses to the far side, 4 walks to the
// far point and 5 finishes. A failed order in steps 2 to 4 fails the whole walk.
void PathFollower::PasoDePuerta() {
  Motor* m = m_pBicho->m_pMotor;
  const int32_t e = m->GetEstadoOrden();
  switch (m_iPasoPuerta) {
    case 1: {
      const TInfoPuertaSector* info = InfoPuerta(m_pPuerta);
      // Nothing is ordered until the door's record says it is open, unless the walk was started
      // without waiting.
      if (!m_bPuertaSinEspera && info && !info->bAbierta) return;
      if (!SeparaDePuerta()) return FallaPuerta();
      m_iPasoPuerta = 2;
      m->SetApartable(true);
      if (m_bPuertaSinEspera)
        m->GotoVel(m_vPuertaAproximacion, m_fVelocidad, int32_t(FlagsGoto()));
      else
        m->GotoBusc(m_vPuertaAproximacion, m_pLadoPuertaCerca, m_fVelocidad, &m_vPuertaSalida, FlagsGoto());
      m_bTransicionDada = 0;
      return;
    }
    case 2:
      if (e == Motor::FALLADO) return FallaPuerta();
      if (e != Motor::CUMPLIDO && !m_bPuertaSinEspera) return;
      // Without waiting, the approach need not be finished: the unit is placed directly at the
      // exit point, in the sector beyond the door, and step 3 is skipped.
      if (m_bPuertaSinEspera) {
        m_iPasoPuerta = 4;
        if (m_pLadoPuertaLejos) m_pBicho->SetPosicion(m_vPuertaSalida, m_pLadoPuertaLejos->m_pVecino, m_pBicho->m_aAngulo);
        m->GotoVel(m_vPuertaLejos, m_fVelocidad, int32_t(FlagsGoto()));
      } else {
        m_iPasoPuerta = 3;
        m->GotoBusc(m_vPuertaSalida, m_pLadoPuertaLejos, m_fVelocidad, &m_vPuertaLejos, FlagsGoto());
      }
      return;
    case 3:
      if (e == Motor::FALLADO) return FallaPuerta();
      if (e != Motor::CUMPLIDO) return;
      m_iPasoPuerta = 4;
      m->GotoVel(m_vPuertaLejos, m_fVelocidad, int32_t(FlagsGoto()));
      return;
    case 4:
      if (e == Motor::FALLADO) return FallaPuerta();
      if (e != Motor::CUMPLIDO) return;
      // Step 5 lasts until the next update, which is when GetPuertaActual names the door again.
      m->SetApartable(false);
      m_iPasoPuerta = 5;
      return;
    default:
      // Following is still on, so the next update sees the motor's fulfilled order and goes on to
      // the node after the door.
      m_bPasoPuerta = 0;
      m->SetApartable(true);
      return;
  }
}

// One routine both saves and loads, so the sequence of fields is the format and must stay the same
// in both directions. It returns 0 on success and 1 on failure. The path pointer is not among the
// fields and has to be set separately.
int32_t PathFollower::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Reinicia();
  CCampoGrabacarga c(bGraba, pStream);
  // A failure leaves the follower uninitialised, so that SetPath and Actualiza do nothing until
  // SetBicho is called again.
  auto falla = [&]() {
    Reinicia();
    m_bInicializado = 0;
    return 1;
  };
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  if (!m_bInicializado) return 0;
  c.I32(m_eEstado);
  c.Byte(m_bSiguiendo);
  c.Byte(m_bVelocidadFijada);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pBicho, pStream)) return falla();
  if (!bGraba && (m_eEstado < PARADO || m_eEstado > RUTA_ALTERADA)) {
    GLOG("ERR: PathFollower: estado %d fuera de 0..4\n", m_eEstado);
    return falla();
  }
  uint8_t relleno[4] = {};
  c.F32(m_fVelocidad);
  c.F32(m_fVelocidadGuardada);
  c.Byte(m_bCorrer);
  c.Bytes(relleno, 3);
  c.U32(m_uSiguienteNodo);
  c.U32(m_uNodoActual);
  c.Byte(m_bUltimaOrdenDada);
  c.Byte(m_bCambioModoPendiente);
  c.Byte(m_bCambioModoEnMarcha);
  c.Byte(m_bCambioModoHecho);
  c.U32(m_uTipoCambioModo);
  c.Byte(m_bEsperando);
  c.Byte(m_bFlagGoto1);
  c.Byte(m_bCambiosModo);
  c.Byte(m_bFlagGoto2);
  c.Byte(m_bPuertaSinEspera);
  c.Byte(m_bPerfil);
  c.Bytes(relleno, 2);
  c.I32(m_nTransfersRestantes);
  c.U32(m_uUltimoTransferReservado);
  c.Byte(m_bPasoPuerta);
  c.Bytes(relleno, 3);
  c.I32(m_iPasoPuerta);
  c.Byte(m_bTransicionDada);
  c.Vector(m_vEncarame1);
  c.Vector(m_vEncarame2);
  c.Byte(m_bEncaramePendiente);
  c.Bytes(relleno, 3);
  uint32_t uSinUso = 0;
  c.F32(m_fAlturaPerfil);
  c.F32(m_fDistanciaPerfil);
  c.F32(m_fPendientePerfil);
  c.U32(uSinUso);
  c.Vector(m_vInicioPerfil);
  uint32_t uTamPerfil = uint32_t(m_Perfil.size());
  // The point count and this presence mark are separate fields; on loading, a zero mark overrides
  // the count.
  uint32_t uPresencia = m_Perfil.empty() ? 0 : 1;
  c.U32(uTamPerfil);
  c.U32(uPresencia);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    if (!uPresencia) uTamPerfil = 0;
    // The count is checked against the bytes left, 8 for each point's two floats, before any
    // memory is asked for.
    if (uTamPerfil > 0x7FFFFFFFu || !c.CuentaCabe(int32_t(uTamPerfil), 8)) {
      GLOG("ERR: PathFollower: perfil de alturas de %u puntos con %zu bytes restantes\n", uTamPerfil, c.Restantes());
      return falla();
    }
    try {
      m_Perfil.resize(uTamPerfil);
    } catch (const std::bad_alloc&) {
      return falla();
    }
  }
  for (TPuntoPerfil& p : m_Perfil) {
    c.F32(p.fDistancia);
    c.F32(p.fAltura);
  }
  c.U32(m_uHorizontePerfil);
  c.I32(m_iIndicePerfil);
  if (!c.Bien()) return falla();
  // Both indices are used later to address the profile, so values outside it are refused here.
  if (!bGraba && !m_Perfil.empty() &&
      (m_uHorizontePerfil >= m_Perfil.size() || m_iIndicePerfil < 0 || size_t(m_iIndicePerfil) >= m_Perfil.size())) {
    GLOG("ERR: PathFollower: horizonte %u o indice %d fuera del perfil de %zu puntos\n", m_uHorizontePerfil,
         m_iIndicePerfil, m_Perfil.size());
    return falla();
  }
  if (!c.Bien() || GrabaCargaLadoSectorRef(bGraba, &m_pLadoPuertaCerca, pStream) ||
      GrabaCargaLadoSectorRef(bGraba, &m_pLadoPuertaLejos, pStream))
    return falla();
  c.Vector(m_vPuertaAproximacion);
  c.Vector(m_vPuertaSalida);
  c.Vector(m_vPuertaCerca);
  c.Vector(m_vPuertaLejos);
  if (!c.Bien()) return falla();
  // The step must be checked before the next test, which uses it to decide whether a door
  // reference follows in the stream.
  if (!bGraba && (m_iPasoPuerta < 0 || m_iPasoPuerta > 5)) {
    GLOG("ERR: PathFollower: paso de puerta %d fuera de 0..5\n", m_iPasoPuerta);
    return falla();
  }
  if (m_iPasoPuerta >= 1 && m_iPasoPuerta <= 5 && GrabaCargaBicho(bGraba, &m_pPuerta, pStream)) return falla();
  return 0;
}
