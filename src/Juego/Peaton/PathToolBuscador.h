#pragma once
// The path tool of walking units: tests the goal against the unit's mobility, finds a straight
// walk or a route over the sector graph, builds the path and has its follower feed the motor.
// Tools live in one fixed pool per mission; changes of the world that spoil routes (sector flags,
// transfers, ladders) are forwarded to every pooled tool.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/GestorVentanas/CaminoSectores.h"
#include "Juego/Peaton/PathFollower.h"
#include "Juego/UtilesCompor/Path.h"
#include "Juego/UtilesCompor/PathTool.h"

class IBicho;

class PathToolBuscador final : public PathTool {
 public:
  int32_t Init() override;
  int32_t SetBicho(CBicho* pBicho) override;
  void QuitaBicho() override { m_bAsignado = 0; }
  void Actualiza() override;
  int32_t Mueve(CSector* pSector, const TVector3& vPos, float fVel, int32_t iMovilidad, uint8_t bCorrer,
                int32_t iFlags, float fSeparacion, uint8_t bLlegada) override;
  int32_t MueveSinBuscar(CSector* pSector, const TVector3& vPos, float fVel, int32_t iMovilidad, uint8_t bCorrer,
                         int32_t iFlags, float fSeparacion, uint8_t bLlegada) override {
    return MueveEnLineaRecta(pSector, vPos, fVel, iMovilidad, bCorrer, iFlags, fSeparacion, bLlegada, 1, 1);
  }
  int32_t MueveEnLineaRecta(CSector* pSector, const TVector3& vPos, float fVel, int32_t iMovilidad, uint8_t bCorrer,
                            int32_t iFlags, float fSeparacion, uint8_t bLlegada, uint8_t bFalloPara, uint8_t bOpcion);
  bool EnPasoEspecial() const override { return m_bInicializado && m_Seguidor.m_bTransicionDada; }
  void Para() override;
  void Frena() override;
  int32_t GetEstado() const override { return m_eEstado; }
  float LongitudCamino(CSector* pSector, const TVector3& vPos, int32_t iMovilidad, int32_t iFlags,
                       float fSeparacion) override;
  int32_t EligePunto(std::span<const TDescriptorPos> puntos, float fVel, int32_t iMovilidad, uint8_t bCorrer,
                     int32_t iFlags, float fSeparacion) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  // The panel "PATH TOOL: ", section "GENERAL": status, braking, tick count, whether the route has
  // stretches, whether a step that must not be interrupted runs.
  bool DebugInfo(DebugTraceList* pTraza) override;
  // Stopped, no route, the update counter at 0 and the last update at tick 1000, arrival asked;
  // the pool's bookkeeping and the unit stay.
  void Limpia() override;

  // Estimates without moving: prepare, one CalcPath per destination (an empty entry for a
  // destination without path), the shortest, then empty the list.
  void PreparaCalcPath(int32_t iMovilidad, float fVel, uint8_t bCorrer, uint32_t uFlags, float fSeparacion,
                       uint8_t bLlegada);
  int32_t CalcPath(CSector* pSector, const TVector3& vPos);
  const CPath* MejorCalcPath(int32_t* pIndice) const;
  void VaciaCalcPath();

  // Where a sector, door or ladder lies on the route: 1 behind, 2 on the current segment, 4 ahead,
  // 0 absent. The notices stop the route for 2 and 4 and report RUTA_ALTERADA.
  int32_t PosicionEnRuta(const CSector* pSector, const IBicho* pPuerta, const IBicho* pEscala) const;
  void AvisaFlagsSector(CSector* pSector, uint32_t uBits);
  void AvisaCambio(const CSector* pSector, const IBicho* pPuerta, const IBicho* pEscala);

  // The footprint size: a cylinder's radius, a polygon's largest |y|, -1 without vertices.
  static float TamanoHuella(const CBicho* pBicho);

  uint8_t m_bInicializado = 0;
  int32_t m_eEstado = PARADO;
  CCaminoSectores m_CaminoSectores;
  CPath m_Path;
  PathFollower m_Seguidor;
  int32_t m_iMovilidad = 0;
  uint8_t m_bAsignado = 0;
  uint8_t m_bLlegada = 1;
  uint8_t m_bPreparado = 0;
  std::vector<std::unique_ptr<CPath>> m_Candidatos;  // null: a destination without path
  uint8_t m_bCorrer = 0;
  uint8_t m_bFrenando = 0;
  uint32_t m_uFlagsEstimacion = 0;
  float m_fVelEstimacion = 0;
  float m_fVelReservada = 0;
  float m_fSeparacion = 0;
  TDescriptorPos m_Origen = {{0, 0, 0}, nullptr};
  int32_t m_iModoInicio = 0;
  uint8_t m_bLiberado = 0;
  uint8_t m_bEnPool = 0;
  int32_t m_iSlot = -1;
  uint8_t m_bRutaActiva = 0;
  uint8_t m_bReservado = 0;
  int32_t m_nTicks = 0;
  int32_t m_iUltimoTick = 1000;

 private:
  int32_t Falla(bool bPara);
  void Vacia();
  CBicho* Bicho() const { return m_Seguidor.m_pBicho; }
};

// The pool of a mission (capacity 400).
constexpr int32_t CAPACIDAD_POOL_PATHTOOLS = 400;
int32_t PM_InitPathToolPool(int32_t iCapacidad);
void PM_ReleasePathToolPool();
// 1 when out is null, the pool is full or there is no memory; else a new tool in the next slot.
int32_t PM_CreatePathTool(PathToolBuscador** ppTool);
// The last tool moves into the freed slot; a tool not in the pool is left alone.
void PM_DestroyPathTool(PathToolBuscador** ppTool);
int32_t PM_GetPathToolCount();
PathToolBuscador* PM_GetPathTool(int32_t iSlot);
// A loaded tool back into its saved slot: 1 when the slot is out of range or taken (logged).
int32_t PM_RestorePathTool(int32_t iSlot, PathToolBuscador* pTool);
void PM_NotifySectorFlagsChanged(CSector* pSector, uint32_t uBits);
void PM_NotifySectorChanged(CSector* pSector);
void PM_NotifyTransferChanged(IBicho* pPuerta);
void PM_NotifyLadderChanged(IBicho* pEscala);
// The movement services' form: a tool already initialised, or null.
PathTool* PM_CreaParaServicios();
void PM_DestruyeParaServicios(PathTool* pTool);
