#pragma once
// Mouse input of the world viewers as the layers above see it: the record a viewer hands on for a
// mouse event, what the viewer can pick (units, world objects and dummies, handed over by the
// world, tested through their selection zones), and what the in-game interface, the mission
// editor and the developer traces receive. Two services structs, filled from src/Main:
//  - g_ServiciosPickVisor: the world's pickable things and their zone tests;
//  - g_ServiciosInterfazVisores: the interface's mouse operations, acceptance and selections,
//    the open editor's hook and the traces' copy of the pick.
#include <cstdint>

#include "EngineGrafico/Rect.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"

class GEContextoGrafico;
class GERenderEscena;
struct TEventoInput;

// Mouse event kinds a viewer handles (the input event codes 0x201 .. 0x20B).
enum : int32_t {
  EV_RATON_MUEVE = 513,
  EV_RATON_IZQ_PULSA = 514,
  EV_RATON_DER_PULSA = 516,
  EV_RATON_DER_SUELTA = 518,
  EV_RATON_RUEDA = 523,
};

// What a viewer hands to the interface for a mouse event.
struct TEventoVisor {
  const TEventoInput* pEvento = nullptr;
  uint32_t uFlags = 0;  // 1 Shift, 2 Ctrl, 4 Alt
  const TInfoPickVisor* pPick = nullptr;
};

// A pickable thing of a scenario as the world hands it over.
struct TCandidatoPick {
  enum : int32_t { BICHO = 0, OBJETO = 1, DUMMY = 2 };
  int32_t iTipo = BICHO;
  IBicho* pBicho = nullptr;             // the unit; for a dummy its owner
  IObjetoMundo* pObjeto = nullptr;  // the world object
  CDummy* pDummy = nullptr;
  TVector3 vPos{0, 0, 0};               // the unit's position (depth order)
};

struct TServiciosPickVisor {
  // Every candidate of a kind in the scenario, in list order: units of the selectable list,
  // objects of the world's object list, active dummies with an owner. The callback returns false
  // to stop.
  void (*fnRecorre)(int32_t iEscenario, int32_t iTipo, bool (*fn)(const TCandidatoPick& c, void* pContexto),
                    void* pContexto) = nullptr;
  // The candidates of a kind whose zone holds the camera point, in list order: fnRecorre's
  // candidates that fnZonaEnPunto accepts, in one walk with the zone tests inside it (a pick
  // does not pay a call a candidate). The callback returns false to stop.
  void (*fnRecorreEnPunto)(int32_t iEscenario, int32_t iTipo, const GECamara& camara, int32_t gx, int32_t gy,
                           bool (*fn)(const TCandidatoPick& c, void* pContexto), void* pContexto) = nullptr;
  // A unit's or dummy's selection zone holds the camera point (radius about its projected
  // reference point, shape, not hidden); for an object its screen test.
  bool (*fnZonaEnPunto)(const TCandidatoPick& c, const GECamara& camara, int32_t gx, int32_t gy) = nullptr;
  // An object's own selection zone holds the camera point (GetObjetoEnPunto).
  bool (*fnZonaObjeto)(const TCandidatoPick& c, const GECamara& camara, int32_t gx, int32_t gy) = nullptr;
  // An object's hit at the camera point: whether it was hit and the hit point.
  bool (*fnImpacto)(const TCandidatoPick& c, const GECamara& camara, int32_t gx, int32_t gy, TVector3& punto) = nullptr;
  // A unit's or dummy's zone is in a band: projected reference point inside (left and top
  // included), shape meeting the rectangle, not hidden.
  bool (*fnZonaEnRect)(const TCandidatoPick& c, const GECamara& camara, const TRect& r) = nullptr;
  // Tooltip text of a unit or an object; null when none.
  const char* (*fnTooltip)(const TCandidatoPick& c) = nullptr;
  // A crowd ally the player can use now.
  bool (*fnAliadoChusmaUsable)(const IBicho* pBicho) = nullptr;

  bool Completo() const;
};
extern TServiciosPickVisor g_ServiciosPickVisor;

struct TServiciosInterfazVisores {
  // The in-game interface (its active flag, the last pick and the scenario shown are
  // g_ServiciosMundoVisores' fnInterfazActiva, fnSetInfoRaton and fnSetEscenarioInterfaz).
  void (*fnRatonMueve)(const TEventoVisor& e) = nullptr;
  void (*fnEventoRaton)(const TEventoVisor& e) = nullptr;
  void (*fnRatonFueraVisores)() = nullptr;
  bool (*fnAceptaBicho)(const IBicho* pBicho) = nullptr;
  bool (*fnAceptaObjeto)(const IObjetoMundo* pObjeto) = nullptr;
  void (*fnSeleccionMultiple)(IBicho* const* apBichos, int32_t n) = nullptr;
  void (*fnSeleccionDesarrollo)(IBicho* const* apBichos, int32_t n) = nullptr;
  int32_t (*fnGetCursor)() = nullptr;
  // The mission editor, when open, receives each mouse record with the camera view number; it
  // draws over each viewer after the viewer's scene and traces (the viewer's drawing context,
  // renderer, camera view number and scenario index), and hears each scenario a viewer shows
  // (with its camera number and binary angles).
  bool (*fnEditorAbierto)() = nullptr;
  void (*fnEventoRatonEditor)(const TEventoVisor& e, int32_t iCamara) = nullptr;
  void (*fnDibujaEditor)(GEContextoGrafico& ctx, GERenderEscena* pRender, int32_t iCamara, int32_t iEscenario) = nullptr;
  void (*fnVistaEditor)(int32_t iEscenario, int32_t iCamara, uint32_t uRotacion, uint32_t uInclinacion) = nullptr;
  // Developer traces: the copy of the last pick and the wheel's notches.
  void (*fnCopiaPick)(const TInfoPickVisor& pick) = nullptr;
  void (*fnRuedaTrazas)(int32_t iMuescas) = nullptr;

  bool Completo() const;
};
extern TServiciosInterfazVisores g_ServiciosInterfazVisores;
