#pragma once
// What the window toolkit asks of the layers above it: the application manager, the input
// mapping and the running mission (g_ServiciosVentanas), and the world and its viewers for the
// mini-map (g_ServiciosMiniMapa). The program's wiring fills them at start-up; every caller tests
// a slot before using it and does without when it is empty.
#include <cstddef>
#include <cstdint>

class CResourceLibrary;
class GEFuente;
class GestorGeneralSecuencias3D;
class Ventana;

struct TServiciosVentanas {
  // The application manager.
  bool (*fnRatonDentro)() = nullptr;  // the mouse is inside the application window's client area
  void (*fnPosRaton)(int32_t& x, int32_t& y) = nullptr;  // in frame coordinates
  int32_t (*fnEstadoPantalla)() = nullptr;                // the screen state in force
  void (*fnSetCursorVisible)(bool bVisible) = nullptr;
  void (*fnCapturaRaton)() = nullptr;  // the system mouse capture of the main window
  void (*fnLiberaRaton)() = nullptr;
  // The program-lifetime fonts "DATA\FONTS\Font_<n>.fnm" for n = 14, 8 and 6; null otherwise.
  const GEFuente* (*fnFuente)(int32_t iTamano) = nullptr;
  bool (*fnTooltipsActivos)() = nullptr;        // the preference TOOLTIP
  bool (*fnNoVioletas)() = nullptr;             // the preference NOVIOLETAS
  bool (*fnReproduciendoRolling)() = nullptr;  // a rolling demo is being played back
  bool (*fnCaras3D)() = nullptr;                // the preference CARAS3D
  bool (*fnFrameadoAdaptativo)() = nullptr;     // the preference FRAMEADO_ADAPTATIVO
  // Input mapping: the name of the key bound to a JV key (empty when none), and the index of a
  // JV key by name (255 when unknown; szFuente names the asker in the messages).
  void (*fnNombreJVKey)(int32_t iJVKey, char* szTexto, int32_t iTam) = nullptr;
  int32_t (*fnBuscaJVKey)(const char* szNombre, const char* szFuente) = nullptr;
  // The running mission: its root window "RAIZ JUEGO", its terminal graphics, its faces graphics
  // and its 3D sequence manager (null without a mission).
  Ventana* (*fnRaizJuego)() = nullptr;
  CResourceLibrary* (*fnRecursosJuego)() = nullptr;
  CResourceLibrary* (*fnRecursosCaras)() = nullptr;
  GestorGeneralSecuencias3D* (*fnSecuencias3D)() = nullptr;

  bool Completo() const;
};
extern TServiciosVentanas g_ServiciosVentanas;

// One unit as the mini-map sees it.
struct TBichoMapa {
  float x = 0, y = 0;
  int32_t iEscenario = -1;
  bool bEnMapas = false;  // active, not carried or contained, not removed
  int32_t iTipoMapa = 0;  // 0 no dot, 1..6
  int32_t iBando = 0;     // side value 0, 1 or 2
};

struct TServiciosMiniMapa {
  // The active viewer's view centre and visible size in world units; false without one.
  bool (*fnCentroYTamActivo)(float centro[2], float tam[2]) = nullptr;
  // Centres the active viewer on a world point of a scenario.
  void (*fnCentraEnEscenario)(const float punto[3], int32_t iEscenario) = nullptr;
  // Whether a world exists; the index of a scenario by name (-1 when unknown).
  bool (*fnHayMundo)() = nullptr;
  int32_t (*fnIndiceEscenario)(const char* szNombre) = nullptr;
  // Each unit of the world's list of all units, in list order, handed in blocks of one or more
  // (the map's dots are worked out a block at a time, not a call per unit).
  void (*fnRecorreBichos)(void (*fn)(const TBichoMapa* aBichos, size_t uNum, void* pContexto),
                          void* pContexto) = nullptr;
  // The floor height under (x, y) seen from z in the first sector map; false without sector maps
  // or without a sector there.
  bool (*fnAlturaSuelo)(float x, float y, float z, float& fAltura) = nullptr;
  // The running mission's flag word (bit 1: units of map kind 5 blink).
  uint32_t (*fnFlagsJuego)() = nullptr;

  bool Completo() const;
};
extern TServiciosMiniMapa g_ServiciosMiniMapa;
