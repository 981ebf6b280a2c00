#pragma once
// The facade path tool of a climbing unit: plans a move over facades (FachadaPathFinder), has its
// feeder give the unit's motor the facade go-to orders one by one, and ends with the special exit
// the target asks for (onto a fence, onto a drainpipe, over the top). Tools live in one pool of 10
// per mission. Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Navegacion/FachadaPathFinder.h"

class CBicho;
class CStreamGrabacarga;
class DebugTraceList;
class Fachada;

// Feeds the motor the points of a facade path: a GotoBuscadorFachada per facade entered (round a
// corner with its two positions), then GotoFachada to the goal.
class AlimentadorFachada {
 public:
  // The motor's order status (SIN_HACER_NADA 0, EJECUTANDO 1, CUMPLIDO 2, FALLADO 3).
  int32_t Init(CBicho* pBicho);
  void SetPath(CCaminoFachada* pCamino) { m_pCamino = pCamino; }
  void Comienza();
  void Actualiza();
  void Para();
  // The saved form (after the owner's presence word). 0 on success.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  int32_t m_iEstado = 0;
  uint8_t m_bAlimentando = 0;
  uint8_t m_bVelocidadPuesta = 0;
  CBicho* m_pBicho = nullptr;
  CCaminoFachada* m_pCamino = nullptr;  // the tool's
  float m_fVelocidad = 0;                // kept and saved; the orders climb at the motor's speed
  int32_t m_iSiguiente = 0;
  uint8_t m_bOrdenFinalDada = 0;

 private:
  // Orders until one is running, the final one is given or one fails.
  void DaOrdenes();
};

class FachadaPathTool {
 public:
  enum : int32_t { PARADO = 0, EJECUTANDO = 1, CUMPLIDO = 2, FALLADO = 3 };
  enum : int32_t { FINAL_NINGUNO = 0, FINAL_VALLA = 1, FINAL_CANALON = 2, FINAL_ARRIBA = 3 };

  virtual ~FachadaPathTool() = default;
  // The panel "FACHADA PATH TOOL: ", section GENERAL, with the status.
  virtual bool DebugInfo(DebugTraceList* pTraza);

  // The path and the feeder; 1 on failure.
  int32_t Init();
  int32_t SetBicho(CBicho* pBicho);
  CBicho* GetBicho() const { return m_pAlimentador ? m_pAlimentador->m_pBicho : nullptr; }
  // A move to the point on facade F at the speed (v > 0): 0 when started. The unit must be on a
  // facade (or changing facade: the change is settled first); a target whose exit is a fence or
  // a drainpipe is refused.
  int32_t VeAFachada(const TVector3& vObjetivo, Fachada* pFachada, float fVelocidad);
  // The same towards a target with a special exit, which the tool orders once the unit is there
  // (the tool runs until that order ends); the unit must be on a facade. 0 when started.
  int32_t VeASalida(const TVector3& vObjetivo, Fachada* pFachada, float fVelocidad);
  void Actualiza();
  void Para();
  int32_t GetEstado() const { return m_iEstado; }
  // The saved form; a loaded tool goes back into its pool slot. 0 on success; a failure releases
  // the parts.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  uint8_t m_bAsignado = 0;
  int32_t m_iEstado = PARADO;
  std::unique_ptr<CCaminoFachada> m_pCamino;
  std::unique_ptr<AlimentadorFachada> m_pAlimentador;
  uint8_t m_bEnPool = 0;
  int32_t m_iSlot = -1;
  uint8_t m_bEnMarcha = 0;
  uint8_t m_bOrdenFinalDada = 0;
  int32_t m_iTipoFinal = FINAL_NINGUNO;
  void* m_pParamFinal = nullptr;  // the fence unit (kind 1) or the drainpipe (kind 2)

 private:
  int32_t Planea(const TVector3& vObjetivo, Fachada* pFachada, float fVelocidad, bool bSalida);
  void Suelta();
};

// The pool of a mission (capacity 10).
constexpr int32_t CAPACIDAD_POOL_FACHADAPATHTOOLS = 10;
// 1 for capacity 0 or out of memory.
int32_t FPT_InitPool(int32_t iCapacidad);
void FPT_ReleasePool();
// 1 when the pool is not created, out is null, it is full or out of memory.
int32_t FPT_Create(FachadaPathTool** ppTool);
// The last tool moves into the freed slot; a tool not in the pool is left alone.
void FPT_Destroy(FachadaPathTool** ppTool);
// A loaded tool back into its saved slot: 1 (logged) when the slot lies outside the pool or was
// claimed already.
int32_t FPT_Restore(int32_t iSlot, FachadaPathTool* pTool);
int32_t FPT_Count();
FachadaPathTool* FPT_Get(int32_t iSlot);
