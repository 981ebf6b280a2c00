#pragma once
// The path tool of rail-bound units: a request to go to a position, or to a point of a route
// edge, is planned over the scenario's route graph by the rail path finder into a route path, and
// the route feeder has the unit's rail motor follow it. The tools come from a fixed pool per
// mission (20 by default), sized at the mission's start and before a load. Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Navegacion/CaminoRutas.h"
#include "Juego/Peaton/AlimentadorRuta.h"

class CBicho;
class CSector;
class CStreamGrabacarga;
struct TAristaRuta;

class PathToolRutas {
 public:
  static constexpr int32_t CAPACIDAD_POOL = 20;

  // ---- The pool ----
  // A new slot array of that capacity (the tools of the old one are forgotten); 1 when it cannot be
  // had or the capacity is not positive.
  static int32_t ReservaPool(int32_t iCapacidad);
  static void LiberaPool();
  // A new tool in the next slot; 1 when out is null, the pool is full or there is no memory.
  static int32_t Crea(PathToolRutas** ppTool);
  // The last tool moves into the freed slot, the tool is released and freed and the pointer
  // cleared; a tool not in the pool is left alone.
  static void Destruye(PathToolRutas** ppTool);
  // A loaded tool back into its saved slot (it trades places with the tool there): 1, logged, when
  // the slot lies outside the pool or a loaded tool took it already.
  static int32_t Repon(int32_t iSlot, PathToolRutas* pTool);
  static int32_t Cuenta();
  static PathToolRutas* Get(int32_t iSlot);

  // ---- A tool ----
  ~PathToolRutas() { Libera(); }
  // Releases what it held and makes an empty route path and a feeder. 0, or 1 (nothing held).
  int32_t Init();
  // Binds the feeder to the unit. 0, or 1 when the tool holds no feeder.
  int32_t SetBicho(CBicho* pBicho);
  void QuitaBicho() { m_bAsignado = 0; }
  // To the route-graph point nearest the position (a unit on a manoeuvre edge first within its
  // manoeuvre group). 0 when a route was found and the unit set off on it.
  int32_t VeAPos(CSector* pSector, const TVector3& vPos, float fVel, int32_t iFlags);
  // To the point of the edge at the parameter. 0 when a route was found and the unit set off.
  int32_t VeAArista(TAristaRuta* pArista, float fParam, float fVel, int32_t iFlags);
  // The feeder's tick; the status follows it.
  void Actualiza();
  void Para();
  void Pausa();
  void Reanuda();
  void Libera();
  int32_t GetEstado() const { return m_eEstado; }
  const CaminoRutas* GetCamino() const { return m_pCamino.get(); }
  const AlimentadorRuta* GetAlimentador() const { return m_pAlimentador.get(); }
  // Initialised byte; when set the bound byte, the status, a presence word and the route path, a
  // presence word and the feeder, the pool byte and slot, running and paused. Reading binds the
  // feeder to the read route and puts the tool back into its saved slot; a failure (logged)
  // releases route path and feeder and clears the initialised mark. 0, or 1.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  uint8_t m_bAsignado = 0;
  int32_t m_eEstado = AlimentadorRuta::PARADO;
  std::unique_ptr<CaminoRutas> m_pCamino;
  std::unique_ptr<AlimentadorRuta> m_pAlimentador;
  uint8_t m_bEnPool = 0;
  int32_t m_iSlot = -1;
  uint8_t m_bEnMarcha = 0;
  uint8_t m_bPausado = 0;

 private:
  // Stops the feeder, copies its status and empties the route path.
  void ParaYVacia();
  // The feeder set off on the found route at that speed. 0.
  int32_t Arranca(float fVel);
  int32_t Busca(TAristaRuta* pDestino, float fParamDestino, const TVector3& vPos, CSector* pSector, int32_t iFlags);
};
