/*
 * Turns a request to go somewhere into a rail route and keeps a unit running along it, and manages
 * the pool the tools live in. A request stops the feeder, empties the old path, has RailPathFinder
 * fill it again and then starts the feeder on it; Actualiza copies the feeder's status back on
 * each tick. Init has to come before SetBicho, and SetBicho before any request. The pool is one
 * set of slots shared by the whole program, kept dense, with each tool storing its own slot
 * number.
 */
#include "Juego/Navegacion/PathToolRutas.h"

#include <algorithm>
#include <new>
#include <vector>

#include "Base/Log.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/CurvaArista.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/RailPathFinder.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Slots 0 to n-1 hold the tools and the rest are null; the tool in slot i has m_iSlot == i. Crea,
// Destruye and Repon all keep this true, and Destruye relies on it to recognise a tool.
struct TPoolRutas {
  std::vector<PathToolRutas*> slots;
  std::vector<uint8_t> repuesto;  // a loaded tool went back into the slot
  int32_t n = 0;
};
TPoolRutas g_PoolRutas;

// Where the unit stands on the rails; null when its motor is not a rail motor.
const TPosicionRail* PosicionRail(const CBicho* b) {
  // The cast yields null for a null motor too. The pointer returned leads into the motor itself,
  // so it must not outlive it.
  const auto* m = b ? dynamic_cast<const MotorRailes*>(b->m_pMotor) : nullptr;
  return m ? &m->m_PosRail : nullptr;
}

}  // namespace

// ---- The pool ----

int32_t PathToolRutas::ReservaPool(int32_t iCapacidad) {
  LiberaPool();
  if (iCapacidad <= 0) return 1;
  try {
    g_PoolRutas.slots.assign(size_t(iCapacidad), nullptr);
    g_PoolRutas.repuesto.assign(size_t(iCapacidad), 0);
  } catch (const std::bad_alloc&) {
    LiberaPool();
    return 1;
  }
  return 0;
}

void PathToolRutas::LiberaPool() {
  // Swapping with an empty vector gives the memory back, which clear() would not have to do. The
  // slots are plain pointers, so no tool is deleted here.
  std::vector<PathToolRutas*>().swap(g_PoolRutas.slots);
  std::vector<uint8_t>().swap(g_PoolRutas.repuesto);
  g_PoolRutas.n = 0;
}

// The tool comes back without path or feeder; until Init has run, SetBicho and the requests return
// 1.
int32_t PathToolRutas::Crea(PathToolRutas** ppTool) {
  if (!ppTool || g_PoolRutas.n >= int32_t(g_PoolRutas.slots.size())) return 1;
  auto* p = new (std::nothrow) PathToolRutas;
  if (!p) return 1;
  p->m_iSlot = g_PoolRutas.n;
  p->m_bEnPool = 1;
  g_PoolRutas.slots[size_t(g_PoolRutas.n++)] = p;
  *ppTool = p;
  return 0;
}

void PathToolRutas::Destruye(PathToolRutas** ppTool) {
  if (!ppTool || !*ppTool) return;
  PathToolRutas* p = *ppTool;
  const int32_t i = p->m_iSlot;
  // The slot must hold this very tool, so a tool from before a new ReservaPool cannot empty a slot
  // that now belongs to another.
  if (!p->m_bEnPool || i < 0 || i >= g_PoolRutas.n || g_PoolRutas.slots[size_t(i)] != p) return;
  PathToolRutas* ultimo = g_PoolRutas.slots[size_t(g_PoolRutas.n - 1)];
  // With A, B, C in the pool, destroying A puts C in slot 0, nulls slot 2 and leaves n at 2. When
  // the tool is itself the last one, the move changes nothing.
  g_PoolRutas.slots[size_t(i)] = ultimo;
  ultimo->m_iSlot = i;
  g_PoolRutas.slots[size_t(--g_PoolRutas.n)] = nullptr;
  // An empty pool starts the next load afresh.
  if (g_PoolRutas.n == 0) std::fill(g_PoolRutas.repuesto.begin(), g_PoolRutas.repuesto.end(), uint8_t(0));
  p->m_bEnPool = 0;
  delete p;
  *ppTool = nullptr;
}

int32_t PathToolRutas::Repon(int32_t iSlot, PathToolRutas* pTool) {
  if (!pTool || iSlot < 0 || iSlot >= int32_t(g_PoolRutas.slots.size())) {
    GLOG("ERR: PathToolRutas: casilla %d fuera del pool\n", iSlot);
    return 1;
  }
  // The mark tells a slot claimed by a loaded tool from one merely filled by Crea; without it, two
  // records naming the same slot would displace each other unnoticed.
  if (g_PoolRutas.repuesto[size_t(iSlot)]) {
    GLOG("ERR: PathToolRutas: casilla %d ya ocupada\n", iSlot);
    return 1;
  }
  g_PoolRutas.repuesto[size_t(iSlot)] = 1;
  // A slot past the tools made so far: the tool keeps the one its creation gave it.
  PathToolRutas* otro = iSlot < g_PoolRutas.n ? g_PoolRutas.slots[size_t(iSlot)] : nullptr;
  if (!otro || otro == pTool) return 0;
  // A tool made in slot 0 and saved in slot 2 goes to 2, and the one found there goes to 0.
  // Trading leaves no gap and no tool listed twice.
  const int32_t iMio = pTool->m_iSlot;
  g_PoolRutas.slots[size_t(iMio)] = otro;
  otro->m_iSlot = iMio;
  g_PoolRutas.slots[size_t(iSlot)] = pTool;
  pTool->m_iSlot = iSlot;
  return 0;
}

int32_t PathToolRutas::Cuenta() { return g_PoolRutas.n; }

PathToolRutas* PathToolRutas::Get(int32_t iSlot) {
  return iSlot >= 0 && iSlot < g_PoolRutas.n ? g_PoolRutas.slots[size_t(iSlot)] : nullptr;
}

// ---- A tool ----

void PathToolRutas::Libera() {
  if (m_pCamino) m_pCamino->Libera();
  if (m_pAlimentador) m_pAlimentador->Libera();
  m_pCamino.reset();
  m_pAlimentador.reset();
  m_bInicializado = 0;
}

int32_t PathToolRutas::Init() {
  // A second Init starts from nothing, so no old route or feeder survives it.
  Libera();
  m_pCamino.reset(new (std::nothrow) CaminoRutas);
  m_pAlimentador.reset(new (std::nothrow) AlimentadorRuta);
  if (!m_pCamino || !m_pAlimentador) {
    Libera();
    return 1;
  }
  m_pCamino->Reset();
  m_bAsignado = m_bEnMarcha = m_bPausado = 0;
  m_eEstado = AlimentadorRuta::PARADO;
  m_bInicializado = 1;
  return 0;
}

int32_t PathToolRutas::SetBicho(CBicho* pBicho) {
  if (!m_pAlimentador || m_pAlimentador->Init(pBicho) != 0) return 1;
  m_bAsignado = 1;
  return 0;
}

void PathToolRutas::ParaYVacia() {
  if (!m_pAlimentador || !m_pCamino) return;
  // The feeder was given a pointer to this path by SetRuta, so it stops before the path is emptied
  // under it.
  m_pAlimentador->Para();
  m_eEstado = m_pAlimentador->m_eEstado;
  m_bEnMarcha = 0;
  m_pCamino->Vacia();
}

// Callers check path and feeder first, as both are used here unchecked.
int32_t PathToolRutas::Busca(TAristaRuta* pDestino, float fParamDestino, const TVector3& vPos, CSector* pSector,
                             int32_t iFlags) {
  CBicho* b = m_pAlimentador->m_pBicho;
  const TPosicionRail* r = PosicionRail(b);
  // The null start edge makes the finder log the failure and return 1, so a unit without a rail
  // motor fails like any unreachable goal.
  if (!r) return RailPathFinder::BuscaCamino(nullptr, 0, 0, vPos, nullptr, pDestino, 0, vPos, pSector, nullptr, iFlags);
  return RailPathFinder::BuscaCamino(r->pArista, r->fParam, r->bSentido, b->m_Pos.vPos, b->m_Pos.pSector, pDestino,
                                     fParamDestino, vPos, pSector, m_pCamino.get(), iFlags);
}

int32_t PathToolRutas::Arranca(float fVel) {
  // Speed and route are set before Comienza, which sets the feeder going on them.
  m_pAlimentador->m_fVelocidad = fVel;
  m_pAlimentador->SetRuta(m_pCamino.get());
  m_pAlimentador->Comienza();
  m_bEnMarcha = 1;
  m_eEstado = m_pAlimentador->m_eEstado;
  return 0;
}

int32_t PathToolRutas::VeAPos(CSector* pSector, const TVector3& vPos, float fVel, int32_t iFlags) {
  if (!m_pAlimentador || !m_pCamino) return 1;
  // The old route ends before the new one is looked for, so a failed request leaves the unit
  // stopped.
  ParaYVacia();
  const TPosicionRail* r = PosicionRail(m_pAlimentador->m_pBicho);
  const TAristaRuta* pActual = r ? r->pArista : nullptr;
  const bool bManiobra = pActual && pActual->EsManiobra();
  IGrafosRutas* pGrafos = g_pMundo ? g_pMundo->m_pGrafosRutas : nullptr;
  CGrafoRuta* pGrafo = pSector && pGrafos ? pGrafos->BuscaGrafo(pSector->GetIndiceEscenario()) : nullptr;
  TAristaRuta* pDestino = nullptr;
  float fParam = 0.0f;
  uint8_t bAlineada = 0;
  // On a manoeuvre edge of group 3 the look-up gets 2 and 3; on a plain edge, or with no rail
  // position, it gets 1 and -1.
  if (BuscaAristaCercana(vPos, 0, pGrafo, &pDestino, &fParam, &bAlineada, bManiobra ? 2 : 1,
                         bManiobra ? pActual->iComponente : -1) != 0)
    return 1;
  if (Busca(pDestino, fParam, vPos, pSector, iFlags) != 0) return 1;
  // Out of the manoeuvre group after all: the nearest plain edge instead.
  if (bManiobra && m_pCamino->SaleDeComponente()) {
    if (BuscaAristaCercana(vPos, 0, pGrafo, &pDestino, &fParam, &bAlineada, 1, -1) != 0) return 1;
    if (Busca(pDestino, fParam, vPos, pSector, iFlags) != 0) return 1;
  }
  return Arranca(fVel);
}

int32_t PathToolRutas::VeAArista(TAristaRuta* pArista, float fParam, float fVel, int32_t iFlags) {
  // An unlinked edge is refused before the stop, so the current route goes on; later failures come
  // after it.
  if (!m_pAlimentador || !m_pCamino || !pArista || !pArista->pNodo0 || !pArista->pNodo1) return 1;
  ParaYVacia();
  TVector3 vPunto;
  CSector* pSector = nullptr;
  // The search needs a world position and a sector, which the edge and its parameter are turned
  // into here.
  if (PuntoEnArista(pArista, fParam, 1, &vPunto, &pSector, nullptr) != 0) return 1;
  if (Busca(pArista, fParam, vPunto, pSector, iFlags) != 0) return 1;
  return Arranca(fVel);
}

void PathToolRutas::Actualiza() {
  if (!m_pAlimentador) return;
  m_pAlimentador->Actualiza();
  m_eEstado = m_pAlimentador->m_eEstado;
  // Once the mark is cleared, Pausa and Reanuda return without touching the feeder.
  if (m_eEstado != AlimentadorRuta::EJECUTANDO) m_bEnMarcha = 0;
}

void PathToolRutas::Para() { ParaYVacia(); }

void PathToolRutas::Pausa() {
  if (!m_bEnMarcha || m_bPausado || !m_pAlimentador) return;
  m_pAlimentador->Pausa();
  m_bPausado = 1;
}

void PathToolRutas::Reanuda() {
  if (!m_bEnMarcha || !m_bPausado || !m_pAlimentador) return;
  m_pAlimentador->Reanuda();
  m_bPausado = 0;
}

int32_t PathToolRutas::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // Used for saving as well as loading: a failed save also releases path and feeder.
  auto falla = [this]() {
    Libera();
    return 1;
  };
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  if (!m_bInicializado) return 0;
  c.Byte(m_bAsignado);
  c.I32(m_eEstado);
  if (!c.Bien()) return falla();
  if (!bGraba && (m_eEstado < AlimentadorRuta::PARADO || m_eEstado > AlimentadorRuta::FALLADO)) {
    GLOG("ERR: PathToolRutas: estado %d fuera de rango\n", m_eEstado);
    return falla();
  }
  // Loading reads into a fresh pair, so nothing of an earlier route mixes with the record.
  if (!bGraba) {
    m_pCamino.reset(new (std::nothrow) CaminoRutas);
    m_pAlimentador.reset(new (std::nothrow) AlimentadorRuta);
    if (!m_pCamino || !m_pAlimentador) return falla();
  }
  uint32_t uHay = m_pCamino ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien() || !uHay || m_pCamino->grabacarga(bGraba, pStream)) return falla();
  uHay = m_pAlimentador ? 1 : 0;
  c.U32(uHay);
  if (!c.Bien() || !uHay || m_pAlimentador->grabacarga(bGraba, pStream)) return falla();
  // Read into copies, because Repon still needs the tool's present slot to make the trade.
  uint8_t bEnPool = m_bEnPool;
  int32_t iSlot = m_iSlot;
  c.Byte(bEnPool);
  c.I32(iSlot);
  c.Byte(m_bEnMarcha);
  c.Byte(m_bPausado);
  if (!c.Bien()) return falla();
  if (bGraba) return 0;
  m_pAlimentador->SetRuta(m_pCamino.get());
  // The slot is restored only when both the saved tool and this one belong to the pool.
  if (bEnPool && m_bEnPool && Repon(iSlot, this) != 0) return falla();
  return 0;
}
