#pragma once
// What the world viewers ask of the layers above them. Two structs:
//  - g_ServiciosVisores: the application, the platform, the preferences and the input mapping,
//    filled at start-up;
//  - g_ServiciosMundoVisores: the running mission, its world, its scenarios and its in-game
//    interface, filled by the world and the mission root.
// Every caller tests a slot before using it and does without when it is empty.
#include <cstdint>

#include "EngineGrafico/Rect.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"

class CSector;
class GECamara;
class GEContextoGrafico;
class IBicho;
class IEscenario;
class VentanaVisorMundo;
struct TPunto2F;

struct TServiciosVisores {
  // The screen size of the video mode in force.
  void (*fnTamPantalla)(int32_t& ancho, int32_t& alto) = nullptr;
  // A logical input command (JV key) is held.
  bool (*fnJVKeyActiva)(int32_t iJVKey) = nullptr;
  bool (*fnTieneFoco)() = nullptr;            // the main window has the keyboard focus
  bool (*fnPantallaCompleta)() = nullptr;     // the main window is full screen
  bool (*fnModoDesarrollo)() = nullptr;       // the application manager's developer mode
  bool (*fnGrabandoRolling)() = nullptr;      // a rolling demo is being recorded
  // A rolling demo's debug trace is kept (recording or playing back); a line for it.
  bool (*fnTrazaRolling)() = nullptr;
  void (*fnEscribeTrazaRolling)(const char* szLinea) = nullptr;
  // Preferences.
  bool (*fnEscritorioLibre)(TRect& r) = nullptr;  // ESCRITORIO_FORMATO_LIBRE
  bool (*fnMargenesUnlock)() = nullptr;
  bool (*fnZoomGuai)() = nullptr;
  bool (*fnCamaraVisor)() = nullptr;
  bool (*fnCargaDinamica)() = nullptr;  // CARGADINAMICA_MASKSVOL and GESTION_DINAMICA_VOLSCOMP
  // The global parameter SCROLLENMARGENES of the section VISORES.
  bool (*fnScrollEnMargenes)() = nullptr;
  // Platform: the clipboard and a pause of the main thread.
  void (*fnCopiaAlPortapapeles)(const char* szTexto) = nullptr;
  void (*fnDuerme)(uint32_t uMilisegundos) = nullptr;
  // The application manager's magnifier lens centred at (x, y) of the context.
  void (*fnDibujaLupa)(GEContextoGrafico& ctx, int32_t x, int32_t y) = nullptr;
  // The application manager draws the mouse cursor into the context.
  void (*fnDibujaCursorRaton)(GEContextoGrafico& ctx) = nullptr;
  // Developer tools: one trace of a viewer with its help line, the end of the viewer's trace
  // pass (the depth-sorted solids the traces collected); a trace flag bit.
  void (*fnDibujaTraza)(int32_t iId, int32_t iParametro, VentanaVisorMundo* pVisor, GEContextoGrafico& ctx) = nullptr;
  void (*fnFinTrazas)(VentanaVisorMundo* pVisor, GEContextoGrafico& ctx) = nullptr;
  void (*fnConmutaBitTraza)(int32_t iId, int32_t iBit) = nullptr;
  // The current mouse cursor hides the world cursor marker.
  bool (*fnCursorOcultaMarcaMundo)() = nullptr;

  bool Completo() const;
};
extern TServiciosVisores g_ServiciosVisores;

struct TServiciosMundoVisores {
  // Scenarios: their count, one by index (null out of range), an index by name (-1 unknown).
  int32_t (*fnNumEscenarios)() = nullptr;
  IEscenario* (*fnGetEscenario)(int32_t i) = nullptr;
  int32_t (*fnIndiceEscenario)(const char* szNombre) = nullptr;
  // The world: redo the background views of the shown scenarios at the next pre-draw.
  void (*fnRefrescoFondos)() = nullptr;
  // Picks the sector map of a scenario at a camera point; false when no sector is hit (the
  // point is then left alone).
  bool (*fnPickSector)(int32_t iEscenario, const GECamara& camara, const TPunto2F& p, TVector3& punto,
                       CSector** ppSector) = nullptr;
  int32_t (*fnEscenarioDeSector)(const CSector* pSector) = nullptr;
  // The squad roster (1..9) and the scripted allies flagged 0x40, with the scenario index each
  // stands in.
  IBicho* (*fnBichoComando)(int32_t i) = nullptr;
  void (*fnRecorreAliadosScript)(void (*fn)(IBicho* pBicho, void* pContexto), void* pContexto) = nullptr;
  // The height of a unit's collision volume (0 without one).
  float (*fnAlturaVolumen)(const IBicho* pBicho) = nullptr;
  // Each cable of the world, in list order.
  void (*fnRecorreCables)(void (*fn)(const TCableVisor& cable, void* pContexto), void* pContexto) = nullptr;
  // A unit by token (saved references); null when none.
  IBicho* (*fnBuscaBicho)(const char* szToken) = nullptr;
  // The physical-sound listener: the active viewer's camera, world rectangle and zoom.
  void (*fnSetOyente)(const GECamara& camara, const TRect& rMundo, float fZoom) = nullptr;
  // The scenario's view fitting for a position.
  void (*fnAjustaVista2D)(const TVector3& pos, CSector* pSector, float& fRotacion, float& fInclinacion) = nullptr;
  void (*fnAjustaVista3D)(const TVector3& pos, CSector* pSector, float fRotacion, float fInclinacion, float& fRotSal,
                          float& fInclSal) = nullptr;

  // The mission root.
  bool (*fnVistaPorDefecto)(TInfoVisor& vista) = nullptr;  // VISOR_POR_DEFECTO, false when absent
  bool (*fnPermiteControlCamara)() = nullptr;
  bool (*fnMenuAbierto)() = nullptr;
  bool (*fnJugandoMision)() = nullptr;
  bool (*fnModoAyuda)() = nullptr;
  bool (*fnEnModoDramatico)() = nullptr;
  void (*fnEntraModoDramatico)() = nullptr;
  void (*fnSaleModoDramatico)() = nullptr;
  void (*fnSetRectDramatico)(const TRect& r) = nullptr;
  void (*fnSetPuntoDramatico)(int32_t x, int32_t y, uint8_t bFlag) = nullptr;

  // The in-game interface.
  bool (*fnInterfazActiva)() = nullptr;
  void (*fnSetInfoRaton)(const TInfoPickVisor& pick) = nullptr;
  void (*fnSetEscenarioInterfaz)(int32_t iEscenario) = nullptr;
  // The squad member's interface record of a unit (null for other units), its name, the record
  // of a name (case-insensitive), the selected record and a record's angle offsets (binary).
  const void* (*fnRegistroBicho)(const IBicho* pBicho) = nullptr;
  const char* (*fnNombreRegistro)(const void* pRegistro) = nullptr;
  const void* (*fnRegistroPorNombre)(const char* szNombre) = nullptr;
  const void* (*fnRegistroSeleccionado)() = nullptr;
  void (*fnOffsetsRegistro)(const void* pRegistro, uint32_t& uRotacion, uint32_t& uInclinacion) = nullptr;
  bool (*fnControloAliado)(const IBicho* pBicho) = nullptr;
  bool (*fnInterfazConsolas)() = nullptr;
  // The point of a transfer unit (InfoEspecial 1 window: outside point; 2 door, 3 ladder: view
  // point; 55 ladder access: its ladder's point raised by its height offset) with its sector and
  // angle (binary); false for another type.
  bool (*fnPuntoTransfer)(const IBicho* pTransfer, int32_t& iTipo, TVector3& pos, CSector*& pSector,
                          uint32_t& uAngulo) = nullptr;
  // The transfer a unit is using (null when none).
  IBicho* (*fnTransferEnUso)(const IBicho* pBicho) = nullptr;
  // A German soldier's InfoEspecial flags byte and weapon id; false for another unit.
  bool (*fnInfoSoldado)(const IBicho* pBicho, uint8_t& uFlags, int32_t& iArma) = nullptr;
  // The unit's weapon name and manual pages; the picture screen of a file (its close comes back
  // to the inventory).
  const char* (*fnNombreArma)(int32_t iArma) = nullptr;
  void (*fnMuestraManual)(const char* szPagina) = nullptr;
  void (*fnMuestraImagen)(const char* szFichero) = nullptr;

  bool Completo() const;
};
extern TServiciosMundoVisores g_ServiciosMundoVisores;
