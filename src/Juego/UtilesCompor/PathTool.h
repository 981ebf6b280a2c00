#pragma once
// What the movement framework calls of a unit's path tool (the path finder and follower that turn
// a destination into go-to orders on the unit's motor). The navigation layer implements it and
// hands tools out of its fixed pool through g_ServiciosMovimiento; tests use doubles.
#include <cstdint>
#include <span>

#include "Base/Vectores.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CSector;
class CStreamGrabacarga;
class DebugTraceList;
class IRecPatrulla;

class PathTool {
 public:
  enum TEstado : int32_t { PARADO = 0, EJECUTANDO = 1, CUMPLIDO = 2, FALLADO = 3, RUTA_ALTERADA = 4 };
  static constexpr float SIN_CAMINO = 100000000.0f;

  virtual ~PathTool() = default;
  // 0 on success.
  virtual int32_t Init() = 0;
  virtual int32_t SetBicho(CBicho* pBicho) = 0;
  virtual void QuitaBicho() = 0;
  // The per-tick update.
  virtual void Actualiza() = 0;
  // Finds a path to the point and starts following it; 0 when accepted.
  virtual int32_t Mueve(CSector* pSector, const TVector3& vPos, float fVel, int32_t iMovilidad, uint8_t bCorrer,
                        int32_t iFlags, float fSeparacion, uint8_t bLlegada) = 0;
  // The same request without a path search: straight for the point (a handling-point user
  // following a target that moved).
  virtual int32_t MueveSinBuscar(CSector* pSector, const TVector3& vPos, float fVel, int32_t iMovilidad,
                                 uint8_t bCorrer, int32_t iFlags, float fSeparacion, uint8_t bLlegada) {
    return Mueve(pSector, vPos, fVel, iMovilidad, bCorrer, iFlags, fSeparacion, bLlegada);
  }
  // Whether the follower is in the middle of a ladder, jump or transfer step.
  virtual bool EnPasoEspecial() const { return false; }
  // Stops, keeping the last status; Frena brakes to a halt first.
  virtual void Para() = 0;
  virtual void Frena() = 0;
  virtual int32_t GetEstado() const = 0;
  // The length of a path to the point, SIN_CAMINO when there is none; the unit does not move.
  virtual float LongitudCamino(CSector* pSector, const TVector3& vPos, int32_t iMovilidad, int32_t iFlags,
                               float fSeparacion) = 0;
  // Among several points, the one a path reaches (the shortest path wins); -1 when none can be
  // reached. The unit does not move.
  virtual int32_t EligePunto(std::span<const TDescriptorPos> puntos, float fVel, int32_t iMovilidad, uint8_t bCorrer,
                             int32_t iFlags, float fSeparacion) = 0;
  virtual bool DebugInfo(DebugTraceList* /*pTraza*/) { return false; }
  // Back to the idle state without releasing anything: only for a tool that holds no path (a new
  // one, or one about to be loaded).
  virtual void Limpia() {}
  // Its own saved record; 0 on success.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) = 0;
};

// Upward services of the movement framework, filled by the navigation layer at start-up.
struct TServiciosMovimiento {
  // Takes a tool from the fixed pool (null when none is left) and gives it back.
  PathTool* (*fnCreaPathTool)() = nullptr;
  void (*fnDestruyePathTool)(PathTool* pTool) = nullptr;
  // A new, empty route set for a patrol follower (the soldier AI's routes; owned by the caller).
  IRecPatrulla* (*fnCreaRecPatrulla)() = nullptr;
  // Raises a four-character mission event (a patrol waypoint's LANZAR_TRIGGER).
  void (*fnLanzaEvento)(int32_t iEvento) = nullptr;
  bool Completo() const { return fnCreaPathTool && fnDestruyePathTool && fnCreaRecPatrulla && fnLanzaEvento; }
};
extern TServiciosMovimiento g_ServiciosMovimiento;
