#pragma once
// What the world makes or asks of the subsystems above it: factories of the service objects of
// InterfacesMundo.h and of units, and the few calls its tick makes upwards. The program's wiring
// fills the slots at start-up; tests fill them with fakes. A factory answering null counts as an
// allocation that failed; every other empty slot is skipped.
#include <cstdint>

class ICable;
class IAutoTransfers;
class IBicho;
class IFachada;
class IGestorEscenarios;
class IGranadasPendientes;
class IGrafosRutas;
class IGruposScript;
class IIntendencia;
class IAnimador2d;
class IDetectorExplosion;
class IFarola;
class CContactosMotor;
class IMapaInvasion;
class IPosicionPredefinida;
class IParedGolpeable;
class ISonidosLogicos;
class IVistaMostrada;
class CMapaSectores;
class CMsb;
class CSector;
class CStreamGrabacarga;
struct TAproximacion;
struct TVector3;

struct TServiciosMundo {
  // A new, uninitialised unit (subsystem 10).
  IBicho* (*fnCreaBicho)() = nullptr;
  // Subsystem 9.
  IGestorEscenarios* (*fnCreaGestorEscenarios)() = nullptr;
  // Subsystem 11.
  ICable* (*fnCreaCable)() = nullptr;
  IFachada* (*fnCreaFachada)() = nullptr;
  IParedGolpeable* (*fnCreaParedGolpeable)() = nullptr;
  IAutoTransfers* (*fnCreaAutoTransfers)() = nullptr;
  IPosicionPredefinida* (*fnCreaPosicionPredefinida)() = nullptr;
  // Subsystem 12: street lamps and the 2D animators of decorations.
  IFarola* (*fnCreaFarola)() = nullptr;
  IAnimador2d* (*fnCreaAnimador2d)() = nullptr;
  // Subsystem 15.
  IGrafosRutas* (*fnCreaGrafosRutas)() = nullptr;
  IMapaInvasion* (*fnCreaMapaInvasion)() = nullptr;
  // The front-region tests of the interface's pickers: whether a point lies in the region in
  // front of a position and angle; the approach record (the target and its access positions 12
  // from it) of a fence unit or a facade within the reach in front.
  bool (*fnEnRegionFrontal)(const TVector3& vPos, uint32_t aAngulo, const TVector3& vPunto) = nullptr;
  bool (*fnAproximacionValla)(const TVector3& vPos, uint32_t aAngulo, float fAlcance, IBicho* pValla,
                              TAproximacion* pAproximacion) = nullptr;
  bool (*fnAproximacionFachada)(const TVector3& vPos, uint32_t aAngulo, float fAlcance, IFachada* pFachada,
                                TAproximacion* pAproximacion) = nullptr;
  // Subsystem 16.
  ISonidosLogicos* (*fnCreaSonidosLogicos)() = nullptr;
  IVistaMostrada* (*fnCreaVistaMostrada)() = nullptr;
  // Subsystem 18: the grenade queue; the crowd-parameter tables (weapons, vision, crowd types)
  // read from their document's root (0 when read, 1 otherwise or when loaded already), and freed;
  // the two blocks of the world's saved section that hold those tables ("PRCH") and the allies'
  // global vision groups ("VCHC"), each 0 or 1 on failure. Without them a save or load fails.
  IGranadasPendientes* (*fnCreaGranadasPendientes)() = nullptr;
  IDetectorExplosion* (*fnCreaDetectorExplosion)() = nullptr;
  int32_t (*fnLeeParametrosChusma)(const CMsb* pRaiz) = nullptr;
  void (*fnLiberaParametrosChusma)() = nullptr;
  int32_t (*fnGrabaCargaParametrosChusma)(bool bGraba, CStreamGrabacarga* pStream) = nullptr;
  int32_t (*fnGrabaCargaVistaGlobal)(bool bGraba, CStreamGrabacarga* pStream) = nullptr;
  // Subsystem 23.
  IIntendencia* (*fnCreaIntendencia)() = nullptr;
  IGruposScript* (*fnCreaGruposScript)() = nullptr;
  // Whether a door unit's record names its sister door (subsystem 10).
  bool (*fnPuertaTieneHermana)(const IBicho* pPuerta) = nullptr;
  // The vehicle whose cabin the unit sits in; null when none (subsystem 10).
  IBicho* (*fnHabitaculoDentro)(const IBicho* pBicho) = nullptr;
  // The name of a unit message (subsystem 10); null for an id without one.
  const char* (*fnNombreMensaje)(int32_t iMensaje) = nullptr;
  // The load-progress display (phase, step, percentage), and the step its file readers'
  // percentages belong to.
  void (*fnAvanzaProgreso)(int32_t iFase, int32_t iPaso, int32_t iPorcentaje) = nullptr;
  void (*fnSetSubpasoProgreso)(int32_t iPaso) = nullptr;
  // The mission's shared animation clocks advance one tick (nothing while they do not exist).
  void (*fnAvanzaRelojesAnimacion)() = nullptr;
  // The player's preference PERMITEVISTASALEMANES.
  bool (*fnPermiteVistasAlemanes)() = nullptr;
  // The rolling demo's position trace: whether it is on, and a line appended to it.
  bool (*fnTrazaRollingActiva)() = nullptr;
  void (*fnEscribeTrazaRolling)(const char* szLinea) = nullptr;
  // A unit's motor as the collision detector sees it (null without a motor), and the pedestrian
  // motor's order to step out of a closing door's sector.
  CContactosMotor* (*fnContactosMotor)(IBicho* pBicho) = nullptr;
  void (*fnSalteDeSectorPuerta)(IBicho* pBicho, CSector* pSalida) = nullptr;
  // A sector's floor heights were set (the developer traces' cached geometry follows it).
  void (*fnMarcaSectorCambiado)(CMapaSectores* pMapa, CSector* pSector) = nullptr;

  bool Completo() const;
};
extern TServiciosMundo g_ServiciosMundo;
