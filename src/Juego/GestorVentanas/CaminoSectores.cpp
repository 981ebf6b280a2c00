/*
 * Manages the node array of a path through sectors, and builds the flag conditions that decide
 * which sectors suit a unit. The path owns its array: CreaNodos replaces it, while Vacia, Libera
 * and the destructor free it.
 */
#include "Juego/GestorVentanas/CaminoSectores.h"

#include <new>

#include "Juego/GestorVentanas/IBicho.h"

namespace {
constexpr uint32_t FLAG_SECTOR_ALAMBRADA = 0x800;
constexpr uint32_t FLAG_SECTOR_SOLO_CANIJOS = 0x1000;
}  // namespace

CCaminoSectores::CCaminoSectores() : m_bInicializado(0), m_vOrigen{0, 0, 0}, m_vDestino{0, 0, 0} {
  Limpia();
}

CCaminoSectores::~CCaminoSectores() { LiberaNodos(); }

int32_t CCaminoSectores::Init() {
  Libera();
  Limpia();
  m_bInicializado = 1;
  return 0;
}

void CCaminoSectores::Libera() {
  if (!m_bInicializado) return;
  LiberaNodos();
  m_bInicializado = 0;
}

// Forgets the node pointer without freeing it, so an array still held must go through LiberaNodos
// first.
void CCaminoSectores::Limpia() {
  m_nNodos = 0;
  m_pSectorOrigen = nullptr;
  m_pSectorDestino = nullptr;
  m_pBicho = nullptr;
  m_pNodos = nullptr;
  m_bDirecto = 0;
  m_bDesdeEscala = 0;
}

void CCaminoSectores::LiberaNodos() {
  delete[] m_pNodos;
  m_pNodos = nullptr;
}

void CCaminoSectores::Vacia() {
  LiberaNodos();
  Limpia();
}

int32_t CCaminoSectores::CreaNodos(int32_t n) {
  // The old path goes even if creation then fails, and the end sectors and unit are cleared too,
  // so callers set those afterwards.
  Vacia();
  if (n <= 0) return 1;
  TNodoCamino* pNodos = new (std::nothrow) TNodoCamino[static_cast<uint32_t>(n)];
  if (!pNodos) return 1;
  for (int32_t i = 0; i < n; ++i) {
    pNodos[i].m_pSector = nullptr;
    pNodos[i].m_iTramoConexion = -1;
    pNodos[i].m_bCambioModo = 0;
  }
  m_pNodos = pNodos;
  m_nNodos = static_cast<uint32_t>(n);
  return 0;
}

void TCondicionesSector::Ajusta(uint32_t uBit, TAjuste eAjuste) {
  // Records every bit ever adjusted, including ignored ones. For a repeated bit the last call
  // wins.
  m_uMencionados |= uBit;
  switch (eAjuste) {
    case DEBE_ESTAR:
      m_uValores |= uBit;
      m_uConsiderados |= uBit;
      break;
    case NO_DEBE_ESTAR:
      m_uValores &= ~uBit;
      m_uConsiderados |= uBit;
      break;
    case IGNORADO:
      // The bit in m_uValores is left as it was, as it no longer counts.
      m_uConsiderados &= ~uBit;
      break;
  }
  ++m_iAjustes;
}

TCondicionesSector* FijaCondicionesBicho(const IBicho* pBicho, TCondicionesSector* pCondiciones) {
  if (!pBicho || !pCondiciones || !pBicho->m_pMotor) return pCondiciones;
  // The ability alone is not enough: the unit must also be crouched, so the conditions need
  // rebuilding when its posture changes.
  const bool bCruzaAlambrada = (pBicho->GetFlagsMotor() & FL_MOTOR_ATRAVIESA_ALAMBRADAS) != 0 &&
                               pBicho->m_eEstadoFisico == FST_AGACHADO;
  // IGNORADO admits sectors with or without the flag; DEBE_ESTAR would confine an able unit to
  // flagged ones.
  pCondiciones->Ajusta(FLAG_SECTOR_ALAMBRADA,
                       bCruzaAlambrada ? TCondicionesSector::IGNORADO : TCondicionesSector::NO_DEBE_ESTAR);
  const bool bCanijo = (pBicho->m_uFlagsBicho & FL_BICHO_CANIJO) != 0;
  pCondiciones->Ajusta(FLAG_SECTOR_SOLO_CANIJOS,
                       bCanijo ? TCondicionesSector::IGNORADO : TCondicionesSector::NO_DEBE_ESTAR);
  return pCondiciones;
}
