/*
 * Binds a stored name to a live world object and answers questions about it by branching on the
 * settled kind. Resuelve looks the name up, fills one of the two pointers and fixes m_iTipo; the
 * queries then read only the pointer that matches that kind. Until a lookup succeeds, or
 * CopiaBasica brings in a resolved reference, they give neutral answers: false, null, -1 or 0. No
 * query repeats the lookup, so the pointers are as current as the last Resuelve or copy.
 */
#include "Juego/Scripts/RefMiembro.h"

#include "Base/Texto.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// A world object that is not a CBicho gives null here, so Resuelve goes on to look among the
// entities.
CBicho* BichoDeToken(const char* sz) { return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, false)) : nullptr; }

}  // namespace

int32_t RefMiembro::Resuelve() {
  // Cleared before any exit, so a failed lookup leaves no pointer from an earlier one.
  m_pBicho = nullptr;
  m_pEnte = nullptr;
  if (!m_szNombre[0] || !g_pMundo) return 1;
  if (m_iTipo == SIN_RESOLVER) {
    if ((m_pBicho = BichoDeToken(m_szNombre))) {
      m_iTipo = BICHO;
      return 0;
    }
    // The kind settles as ENTE even if the entity is not found; later calls then search the
    // entities only.
    m_iTipo = ENTE;
    m_pEnte = g_pMundo->GetEnte(m_szNombre, true);
  } else if (m_iTipo == BICHO) {
    m_pBicho = dynamic_cast<CBicho*>(g_pMundo->GetBicho(m_szNombre, true));
  } else {
    m_pEnte = g_pMundo->GetEnte(m_szNombre, true);
  }
  return Objeto() ? 0 : 1;
}

const void* RefMiembro::Objeto() const {
  if (m_iTipo == BICHO) return m_pBicho;
  if (m_iTipo == ENTE) return m_pEnte;
  return nullptr;
}

bool RefMiembro::Muerto() const {
  if (m_iTipo == BICHO && m_pBicho) return (m_pBicho->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) != 0;
  if (m_iTipo == ENTE && m_pEnte) return m_pEnte->EstaDestruido();
  return false;
}

// An unresolved reference is neither Muerto nor VivoYApto, so one is not the negation of the
// other.
bool RefMiembro::VivoYApto() const {
  if (m_iTipo == BICHO && m_pBicho)
    return (m_pBicho->m_uFlagsBicho &
            (FL_BICHO_MUERTO | FL_BICHO_MURIENDO | FL_INUTILIZADO | FL_DESNUDO | FL_DESARMADO)) == 0;
  if (m_iTipo == ENTE && m_pEnte) return !m_pEnte->EstaDestruido();
  return false;
}

bool RefMiembro::Posicion(TVector3& v) const {
  if (m_iTipo == BICHO && m_pBicho) {
    v = m_pBicho->m_Pos.vPos;
    return true;
  }
  // An entity may have no position; v then keeps the caller's value.
  const TDescriptorPos* p = m_iTipo == ENTE && m_pEnte ? m_pEnte->GetPos() : nullptr;
  if (p) v = p->vPos;
  return p != nullptr;
}

CSector* RefMiembro::Sector() const {
  if (m_iTipo == BICHO && m_pBicho) return m_pBicho->m_Pos.pSector;
  const TDescriptorPos* p = m_iTipo == ENTE && m_pEnte ? m_pEnte->GetPos() : nullptr;
  return p ? p->pSector : nullptr;
}

int32_t RefMiembro::Escenario() const {
  if (m_iTipo == BICHO && m_pBicho) return m_pBicho->m_iEscenario;
  // An entity's scenario is taken from its first unit, so one without units gives -1.
  const IBicho* pPrimero = m_iTipo == ENTE && m_pEnte ? m_pEnte->GetPrimerBicho() : nullptr;
  return pPrimero ? pPrimero->m_iEscenario : -1;
}

IPosicionPredefinida* RefMiembro::PosPredef() const {
  return m_iTipo == BICHO && m_pBicho ? m_pBicho->GetPosPredef() : nullptr;
}

bool RefMiembro::Angulo(uint32_t& a) const {
  if (m_iTipo != BICHO || !m_pBicho) return false;
  a = m_pBicho->m_aAngulo;
  return true;
}

bool RefMiembro::EnZona(int32_t iZona) const {
  if (m_iTipo != BICHO || !m_pBicho || !g_pMundo) return false;
  auto* pInt = dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia);
  const CZonasIntendencia* pZonas = pInt ? pInt->GetZonas() : nullptr;
  return pZonas && pZonas->BichoEnZona(m_pBicho, iZona);
}

int32_t RefMiembro::EnviaMensaje(int32_t iMensaje, intptr_t iParam) const {
  if (m_iTipo == BICHO && m_pBicho) return m_pBicho->RecibeMensaje(iMensaje, iParam);
  if (m_iTipo == ENTE && m_pEnte) return m_pEnte->RecibeMensaje(iMensaje, iParam);
  return 0;
}

void RefMiembro::PideEstado() {
  // The address of m_pEstado travels as the message parameter for the member to write through;
  // clearing it first makes a member that does not answer read as null.
  m_pEstado = nullptr;
  EnviaMensaje(MSG_DAME_TU_STRUCT_ESTADO_SCRIPT, reinterpret_cast<intptr_t>(&m_pEstado));
}

// m_pEstado and m_pUltScriptFin of the target stay as they were.
void RefMiembro::CopiaBasica(const RefMiembro& otro) {
  m_pBicho = otro.m_pBicho;
  m_pEnte = otro.m_pEnte;
  CopiaCortada(m_szNombre, sizeof m_szNombre, otro.m_szNombre);
  m_iTipo = otro.m_iTipo;
}
