// The facade path tool, its feeder and its pool.
#include "Juego/Navegacion/FachadaPathTool.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Gives null for a null unit as well as for a unit without a motor, so callers need a single
// check.
Motor* MotorDe(CBicho* p) { return p ? p->m_pMotor : nullptr; }

// The tools in use fill slots 0 to n-1 without holes, and each one's m_iSlot equals its index
// here; create, destroy and restore all keep this up. The slots vector holds plain pointers and
// has its full size from the start, so its size is the capacity and n the count. restaurado marks
// the slots that a loaded tool has claimed.
struct TPoolFachada {
  std::vector<FachadaPathTool*> slots;
  std::vector<uint8_t> restaurado;
  int32_t n = 0;
  bool bCreado = false;
};
TPoolFachada g_PoolFachada;

}  // namespace

// ---- The feeder ----

int32_t AlimentadorFachada::Init(CBicho* pBicho) {
  // The reset below wipes every field, the path pointer too, so the caller must call SetPath again
  // afterwards, as SetBicho does.
  if (!pBicho) return 1;
  *this = AlimentadorFachada{};
  m_pBicho = pBicho;
  m_bInicializado = 1;
  return 0;
}

// Gives the next order and goes straight on while the motor reports the last one as already
// fulfilled. With two points, m_iSiguiente goes 0, 1, 2 and the third order is the final one to
// the goal; a path without points gives that final order at once. Each round either advances the
// index or sets m_bOrdenFinalDada, so the loop ends.
void AlimentadorFachada::DaOrdenes() {
  Motor* m = MotorDe(m_pBicho);
  if (!m || !m_pCamino) return;
  do {
    const int32_t n = int32_t(m_pCamino->m_Puntos.size());
    if (m_iSiguiente < n) {
      const TPuntoCaminoFachada& p = m_pCamino->m_Puntos[size_t(m_iSiguiente++)];
      if (p.bEsquina)
        m->GotoBuscadorFachada(p.vAntesEsquina, p.pFachada, &p.vTrasEsquina);
      else
        m->GotoBuscadorFachada(p.vPosicion, p.pFachada, nullptr);
    } else {
      m->GotoFachada(m_pCamino->m_vObjetivo);
      m_bOrdenFinalDada = 1;
    }
  } while (!m_bOrdenFinalDada && m->GetEstadoOrden() == Motor::CUMPLIDO);
}

// Starts the path from its first point, also when another was being fed. For a dead unit, or one
// without a motor, nothing changes, not even the status.
void AlimentadorFachada::Comienza() {
  Motor* m = MotorDe(m_pBicho);
  if (!m || (m->m_uFlags & Motor::FL_MUERTO)) return;
  if (m_bAlimentando) {
    m_bAlimentando = m_bOrdenFinalDada = 0;
    m_iEstado = 0;
  }
  m_iSiguiente = 0;
  DaOrdenes();
  // Set even if the first order failed at once: the status copied below shows it, and the next
  // Actualiza ends the feeding.
  m_bAlimentando = 1;
  m_iEstado = m->GetEstadoOrden();
}

void AlimentadorFachada::Actualiza() {
  Motor* m = MotorDe(m_pBicho);
  if (!m) return;
  // The motor's status is read anew each round because DaOrdenes changes it. A running order ends
  // the loop at once, so most of the work happens only when an order has ended.
  for (int32_t e = m->GetEstadoOrden(); m_bAlimentando && e != Motor::EJECUTANDO; e = m->GetEstadoOrden()) {
    if (e == Motor::CUMPLIDO) {
      // The goal order itself is fulfilled: the feeding ends and the status below stays CUMPLIDO,
      // which is what the tool waits for.
      if (m_bOrdenFinalDada) {
        m_bAlimentando = m_bOrdenFinalDada = 0;
        break;
      }
      DaOrdenes();
    } else if (e == Motor::FALLADO) {
      // No further points are tried after a failure; clearing the flag ends the loop and leaves
      // FALLADO as the status.
      m_bAlimentando = 0;
    } else {
      break;
    }
  }
  m_iEstado = m->GetEstadoOrden();
}

void AlimentadorFachada::Para() {
  Motor* m = MotorDe(m_pBicho);
  // The motor is stopped only while this feeder is giving it orders, so an order from elsewhere is
  // not cut off.
  if (m_bAlimentando) {
    m_bAlimentando = 0;
    if (m) m->Para();
  }
  m_iEstado = 0;
}

// The order and width of the fields are the saved format, so a change here makes older saves
// unreadable. The path pointer is not part of it: the owner sets it again after a load.
int32_t AlimentadorFachada::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  c.I32(m_iEstado);
  c.Byte(m_bAlimentando);
  c.Byte(m_bVelocidadPuesta);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0) return 1;
  // Four bytes that keep their place in the format; the value read is dropped.
  int32_t iSinUso = 0;
  c.F32(m_fVelocidad);
  c.I32(m_iSiguiente);
  c.I32(iSinUso);
  c.Byte(m_bOrdenFinalDada);
  if (!c.Bien()) return 1;
  // Only the lower bound of the point index can be checked here, since the path's size is known to
  // the owner, which checks the upper one.
  if (!bGraba && (m_iEstado < 0 || m_iEstado > 3 || m_iSiguiente < 0)) {
    GLOG("ERR: FachadaPathTool: alimentador con estado %d o punto %d fuera de rango\n", m_iEstado, m_iSiguiente);
    return 1;
  }
  return 0;
}

// ---- The tool ----

int32_t FachadaPathTool::Init() {
  m_pCamino.reset(new (std::nothrow) CCaminoFachada);
  m_pAlimentador.reset(new (std::nothrow) AlimentadorFachada);
  if (!m_pCamino || !m_pAlimentador) {
    Suelta();
    return 1;
  }
  m_pAlimentador->SetPath(m_pCamino.get());
  m_bInicializado = 1;
  return 0;
}

int32_t FachadaPathTool::SetBicho(CBicho* pBicho) {
  if (!m_bInicializado || !m_pAlimentador || m_pAlimentador->Init(pBicho) != 0) return 1;
  // The feeder's Init has just cleared its path pointer.
  m_pAlimentador->SetPath(m_pCamino.get());
  m_bAsignado = 1;
  return 0;
}

// With m_bInicializado at 0, planning, updating and stopping return early, so none of them reaches
// the freed parts. The pool fields stay, so the tool can still be destroyed through its slot.
void FachadaPathTool::Suelta() {
  m_pCamino.reset();
  m_pAlimentador.reset();
  m_bInicializado = 0;
}

int32_t FachadaPathTool::Planea(const TVector3& vObjetivo, Fachada* pFachada, float fVelocidad, bool bSalida) {
  CBicho* b = GetBicho();
  Motor* m = MotorDe(b);
  // Written as a negated comparison so that a NaN speed is refused along with zero and negative
  // ones.
  if (!m_bInicializado || !pFachada || !(fVelocidad > 0.0f) || !m || !m_pCamino) return 1;
  const int32_t e = b->m_eEstadoFisico;
  // An exit needs a unit settled on a facade; a plain move also accepts one that is changing
  // facade, which the next step settles.
  if (bSalida ? e != FST_ENFACHADA : e != FST_ENFACHADA && e != FST_CAMBIANDO_DE_FACHADA) return 1;
  if (!bSalida) {
    // A target on the facade the unit is registered on makes the change needless, so it is
    // cancelled; for any other facade it is completed first. This must come before the search,
    // which starts from the unit's position and facade.
    if (pFachada == b->m_pFachada)
      m->CancelaCambioDeFachada();
    else
      m->CompletaCambioDeFachada();
  }
  // The reachable target on the facade, and what the climb ends with there.
  TVector3 vMeta = vObjetivo;
  int32_t iTipo = FINAL_NINGUNO;
  const Fachada::TElemento* pElem = nullptr;
  // Sets the reachable point, the kind of exit and, where there is one, the facade element behind
  // it. The path is planned to vMeta, not to the point asked for.
  pFachada->AjustaPuntoSalida(b, vObjetivo, vMeta, iTipo, pElem);
  void* pParam = !pElem ? nullptr : iTipo == FINAL_VALLA ? static_cast<void*>(pElem->pValla)
                                  : iTipo == FINAL_CANALON ? static_cast<void*>(pElem->pCable)
                                                           : nullptr;
  // A fence or drainpipe carries a parameter and belongs to VeASalida. An exit over the top has
  // none, so it passes this test in both modes.
  if (!bSalida && pParam) return 1;
  // The opposite case: an exit was asked for, but the target offers neither the top nor a fence or
  // drainpipe.
  if (bSalida && iTipo != FINAL_ARRIBA && !pParam) return 1;
  // The tool has one path object, and the feeder points at the same one, so the old points go
  // before the search fills it again.
  m_pCamino->LiberaPuntos();
  if (FachadaPathFinder::BuscaCamino(b->m_Pos.vPos, b->m_pFachada, vMeta, pFachada, *m_pCamino) != 0 ||
      ExtiendeCaminoFachada(*m_pCamino) != 0)
    return 1;
  m_iTipoFinal = iTipo;
  m_pParamFinal = pParam;
  // An exit order from an earlier move may still be pending; left set, Actualiza would watch for
  // that exit and never feed the new path.
  m_bOrdenFinalDada = 0;
  m_pAlimentador->m_fVelocidad = fVelocidad;
  m_pAlimentador->m_bVelocidadPuesta = 1;
  m_pAlimentador->SetPath(m_pCamino.get());
  m_pAlimentador->Comienza();
  m_bEnMarcha = 1;
  m_iEstado = m_pAlimentador->m_iEstado;
  return 0;
}

int32_t FachadaPathTool::VeAFachada(const TVector3& vObjetivo, Fachada* pFachada, float fVelocidad) {
  return Planea(vObjetivo, pFachada, fVelocidad, false);
}

int32_t FachadaPathTool::VeASalida(const TVector3& vObjetivo, Fachada* pFachada, float fVelocidad) {
  return Planea(vObjetivo, pFachada, fVelocidad, true);
}

// Works in two phases. While the path is being fed, the status is the feeder's; once the move is
// fulfilled and an exit is due, the exit is ordered and m_bOrdenFinalDada switches to watching the
// motor directly. Callers see EJECUTANDO across both, and CUMPLIDO only after the exit.
void FachadaPathTool::Actualiza() {
  if (!m_bInicializado || !m_pAlimentador) return;
  Motor* m = MotorDe(GetBicho());
  if (m_bOrdenFinalDada) {
    // A unit or motor that has gone counts as a failed exit, so the tool does not wait forever.
    const int32_t e = m ? m->GetEstadoOrden() : Motor::FALLADO;
    if (e == Motor::CUMPLIDO || e == Motor::FALLADO) {
      // Written to the feeder too, so that both statuses agree.
      m_pAlimentador->m_iEstado = e == Motor::CUMPLIDO ? CUMPLIDO : FALLADO;
      m_bOrdenFinalDada = 0;
      // Without this the motor's CUMPLIDO, read again on the next update, would order the same
      // exit a second time.
      m_iTipoFinal = FINAL_NINGUNO;
      m_pParamFinal = nullptr;
    } else {
      m_pAlimentador->m_iEstado = EJECUTANDO;
    }
    m_iEstado = m_pAlimentador->m_iEstado;
    return;
  }
  m_pAlimentador->Actualiza();
  m_iEstado = m_pAlimentador->m_iEstado;
  if (m_iEstado == EJECUTANDO) return;
  m_bEnMarcha = 0;
  // The top needs no parameter, while the other two kinds are ordered only if theirs is still set.
  if (m_iEstado == CUMPLIDO && m && (m_iTipoFinal == FINAL_ARRIBA || m_pParamFinal)) {
    m_bOrdenFinalDada = 1;
    if (m_iTipoFinal == FINAL_VALLA)
      m->EncaramateAVallaDesdeFachada(reinterpret_cast<intptr_t>(m_pParamFinal));
    else if (m_iTipoFinal == FINAL_CANALON)
      m->EncaramateACanalonDesdeFachada(reinterpret_cast<intptr_t>(m_pParamFinal));
    else
      m->SalDeFachadaPorArriba();
    // The move is done, its exit not yet: the tool runs until the exit's order ends.
    m_pAlimentador->m_iEstado = m_iEstado = EJECUTANDO;
  } else if (m_iEstado == FALLADO) {
    m_pParamFinal = nullptr;
  }
}

void FachadaPathTool::Para() {
  if (!m_bInicializado || !m_pAlimentador) return;
  m_pAlimentador->Para();
  m_iEstado = m_pAlimentador->m_iEstado;
  m_bEnMarcha = 0;
  if (m_pCamino) m_pCamino->LiberaPuntos();
  m_iTipoFinal = FINAL_NINGUNO;
  m_pParamFinal = nullptr;
}

bool FachadaPathTool::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  static const char* const kEstados[] = {"PARADO", "EJECUTANDO", "CUMPLIDO", "FALLADO"};
  char sz[64];
  // The range test guards the index into the name table.
  std::snprintf(sz, sizeof sz, "Estado:    %s\n", m_iEstado >= 0 && m_iEstado <= 3 ? kEstados[m_iEstado] : "UNKNOWN");
  pTraza->AddEntry("FACHADA PATH TOOL: ", "GENERAL", sz);
  return true;
}

// An uninitialised tool is one zero byte in the save. Otherwise the fields come first, then path
// and feeder, each after a presence word, then the reference of the exit. A load checks the values
// before using them and puts the pointers between the parts back at the end.
int32_t FachadaPathTool::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  const auto falla = [this]() {
    Suelta();
    m_iTipoFinal = FINAL_NINGUNO;
    m_pParamFinal = nullptr;
    return 1;
  };
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  if (!m_bInicializado) return 0;
  // Filler bytes that keep the fields at their places in the format.
  uint8_t relleno[3] = {0, 0, 0};
  c.Byte(m_bAsignado);
  c.Bytes(relleno, 2);
  c.I32(m_iEstado);
  // Read into locals, because the tool being loaded already has a slot of its own: FPT_Restore
  // needs that current number to exchange the two tools.
  uint8_t bEnPool = m_bEnPool;
  int32_t iSlot = m_iSlot;
  c.Byte(bEnPool);
  c.Bytes(relleno, 3);
  c.I32(iSlot);
  c.Byte(m_bEnMarcha);
  c.Byte(m_bOrdenFinalDada);
  c.I32(m_iTipoFinal);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    if (m_iEstado < PARADO || m_iEstado > FALLADO || m_iTipoFinal < FINAL_NINGUNO || m_iTipoFinal > FINAL_ARRIBA) {
      GLOG("ERR: FachadaPathTool: estado %d o salida final %d fuera de rango\n", m_iEstado, m_iTipoFinal);
      return falla();
    }
    // The loaded tool need not have gone through Init; parts it already has are reused.
    if (!m_pCamino) m_pCamino.reset(new (std::nothrow) CCaminoFachada);
    if (!m_pAlimentador) m_pAlimentador.reset(new (std::nothrow) AlimentadorFachada);
    if (!m_pCamino || !m_pAlimentador) return falla();
  }
  for (int32_t iParte = 0; iParte < 2; ++iParte) {
    uint32_t uHay = 1;
    c.U32(uHay);
    if (!c.Bien()) return falla();
    if (!uHay) {
      GLOG("ERR: FachadaPathTool: sin %s\n", iParte == 0 ? "camino" : "alimentador");
      return falla();
    }
    if (iParte == 0 ? m_pCamino->grabacarga(bGraba, pStream) != 0 : m_pAlimentador->grabacarga(bGraba, pStream) != 0)
      return falla();
  }
  // The pointer itself is not saved but a reference to the unit or cable, chosen by the kind, so
  // m_iTipoFinal must have been read and checked by now.
  if (m_iTipoFinal == FINAL_VALLA) {
    CBicho* p = static_cast<CBicho*>(m_pParamFinal);
    if (GrabaCargaBicho(bGraba, &p, pStream) != 0) return falla();
    m_pParamFinal = p;
  } else if (m_iTipoFinal == FINAL_CANALON) {
    CCable* p = static_cast<CCable*>(m_pParamFinal);
    if (GrabaCargaCableRef(bGraba, &p, pStream) != 0) return falla();
    m_pParamFinal = p;
  } else if (!bGraba) {
    m_pParamFinal = nullptr;
  }
  if (!bGraba) {
    // An index equal to the number of points is valid: it means only the goal order is left or
    // already given. With 3 points, 3 is accepted and 4 refused.
    if (m_pAlimentador->m_iSiguiente > int32_t(m_pCamino->m_Puntos.size())) {
      GLOG("ERR: FachadaPathTool: punto %d de un camino de %u\n", m_pAlimentador->m_iSiguiente,
           m_pCamino->GetNumPuntos());
      return falla();
    }
    m_pAlimentador->SetPath(m_pCamino.get());
    // Both the saved tool and this one must belong to a pool; a tool made outside it loads without
    // taking a slot.
    if (bEnPool && m_bEnPool && FPT_Restore(iSlot, this) != 0) return falla();
  }
  return 0;
}

// ---- The pool ----

int32_t FPT_InitPool(int32_t iCapacidad) {
  FPT_ReleasePool();
  if (iCapacidad <= 0) return 1;
  try {
    // Full size at once, so creating a tool later never makes the vectors grow. If either
    // allocation fails, bCreado stays false and FPT_Create refuses.
    g_PoolFachada.slots.assign(size_t(iCapacidad), nullptr);
    g_PoolFachada.restaurado.assign(size_t(iCapacidad), 0);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  g_PoolFachada.n = 0;
  g_PoolFachada.bCreado = true;
  return 0;
}

void FPT_ReleasePool() {
  // Swapping with an empty vector gives the memory back, which clear would not do.
  std::vector<FachadaPathTool*>().swap(g_PoolFachada.slots);
  std::vector<uint8_t>().swap(g_PoolFachada.restaurado);
  g_PoolFachada.n = 0;
  g_PoolFachada.bCreado = false;
}

// A new tool takes slot n, the first one free, which keeps the used slots together. The caller
// must still call Init and SetBicho.
int32_t FPT_Create(FachadaPathTool** ppTool) {
  if (!g_PoolFachada.bCreado || !ppTool || g_PoolFachada.n >= int32_t(g_PoolFachada.slots.size())) return 1;
  auto* p = new (std::nothrow) FachadaPathTool;
  if (!p) return 1;
  p->m_iSlot = g_PoolFachada.n;
  p->m_bEnPool = 1;
  g_PoolFachada.slots[size_t(g_PoolFachada.n++)] = p;
  *ppTool = p;
  return 0;
}

void FPT_Destroy(FachadaPathTool** ppTool) {
  if (!ppTool || !*ppTool) return;
  FachadaPathTool* p = *ppTool;
  const int32_t i = p->m_iSlot;
  auto& pool = g_PoolFachada;
  // The slot must point back at this very tool; otherwise the number could belong to another one.
  if (!p->m_bEnPool || i < 0 || i >= pool.n || pool.slots[size_t(i)] != p) return;
  // With tools in slots 0, 1 and 2, destroying slot 0 moves the tool of slot 2 there and leaves n
  // at 2. If the tool is itself the last, it is written over itself and then cleared. Slot numbers
  // can therefore change while a tool lives.
  FachadaPathTool* ultimo = pool.slots[size_t(pool.n - 1)];
  pool.slots[size_t(i)] = ultimo;
  ultimo->m_iSlot = i;
  pool.slots[size_t(--pool.n)] = nullptr;
  // With no tools left, a later load may claim the slots afresh.
  if (pool.n == 0) std::fill(pool.restaurado.begin(), pool.restaurado.end(), uint8_t(0));
  p->m_bEnPool = 0;
  delete p;
  *ppTool = nullptr;
}

// A loaded tool sits in the slot its creation gave it; it changes place with the tool in its saved
// slot, unless that one was itself restored there.
int32_t FPT_Restore(int32_t iSlot, FachadaPathTool* pTool) {
  auto& pool = g_PoolFachada;
  if (!pTool || iSlot < 0 || iSlot >= int32_t(pool.slots.size())) {
    GLOG("ERR: FachadaPathTool: casilla %d fuera del pool\n", iSlot);
    return 1;
  }
  if (pool.restaurado[size_t(iSlot)]) {
    GLOG("ERR: FachadaPathTool: casilla %d ya ocupada\n", iSlot);
    return 1;
  }
  FachadaPathTool* otro = iSlot < pool.n ? pool.slots[size_t(iSlot)] : nullptr;
  // No tool sits in the saved slot, so there is nothing to change places with; the tool keeps its
  // own slot and the load still succeeds.
  if (!otro) return 0;
  const int32_t iMio = pTool->m_iSlot;
  if (iMio < 0 || iMio >= pool.n || pool.slots[size_t(iMio)] != pTool) return 0;
  // For example, a tool in slot 1 saved in slot 2 moves to 2, and the tool of slot 2 goes to 1. If
  // both numbers are equal, the exchange changes nothing, but the slot is still marked as claimed.
  pool.slots[size_t(iMio)] = otro;
  otro->m_iSlot = iMio;
  pool.slots[size_t(iSlot)] = pTool;
  pTool->m_iSlot = iSlot;
  pool.restaurado[size_t(iSlot)] = 1;
  return 0;
}

int32_t FPT_Count() { return g_PoolFachada.n; }

// Testing against n, not the capacity, means that a number in range gives a tool.
FachadaPathTool* FPT_Get(int32_t iSlot) {
  return iSlot >= 0 && iSlot < g_PoolFachada.n ? g_PoolFachada.slots[size_t(iSlot)] : nullptr;
}
