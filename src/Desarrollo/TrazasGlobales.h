#pragma once
// The global traces, drawn once over the whole frame: frame rate and version (0), the panel of what
// lies under the mouse (1), the allocator's statistics (2), the profiler's bars (3), the
// physical-sound manager (4), the test grid texture's square size (5), the network driver (6),
// the input device manager, mapping and controller (9 to 11) and the difficulty (12). The cursor pick record the panel shows is the last pick of a
// world viewer; what it points at is checked against the world before it is read, since a unit
// may be gone before the mouse moves again.
#include <cstdint>
#include <string>

#include "Base/Vectores.h"

class CDummy;
class CLadoSector;
class CSector;
class GEContextoGrafico;
class IBicho;
class IObjetoMundo;
struct TInfoPickVisor;

enum : int32_t {
  TRAZA_FPS = 0,
  TRAZA_CURSOR_MUNDO = 1,
  TRAZA_MEMORIA = 2,
  TRAZA_TIEMPOS = 3,
  TRAZA_SONIDOS_FISICOS = 4,
  TRAZA_TEXTURA_REJILLA = 5,
  TRAZA_RED = 6,
  TRAZA_INPUT_DEVICE = 9,
  TRAZA_MAPEADOR_INPUT = 10,
  TRAZA_JOYSTICK = 11,
  TRAZA_GENERAL_JUEGO = 12,
};

struct PickCursorTrazas {
  float fMapaX = 0, fMapaY = 0;
  TVector3 vMundo{0, 0, 0};
  CSector* pSector = nullptr;
  IBicho* pBicho = nullptr;
  IObjetoMundo* pArea = nullptr;
  CDummy* pDummy = nullptr;
  CLadoSector* pLado = nullptr;
};

// The program's one record: each pick of a world viewer overwrites it; the mission's end clears it.
PickCursorTrazas& GetPickCursorTrazas();
void CopiaPickTrazas(const TInfoPickVisor& pick);
void LimpiaPickTrazas();

// The panel's text for a record (what it points at read only when the world still holds it).
std::string TextoPanelCursor(const PickCursorTrazas& pick);
// The sector's three texts: its number; " TIENE..." with its transfer and ladder; transit, flags
// and kind.
struct TTextosSector {
  std::string sNumero, sTiene, sFlags;
};
TTextosSector TextosSector(const CSector& s);
// A side's text: its sectors, group and flags, and its ladder.
std::string TextoLado(const CLadoSector& l);

// Draws the global trace of that index; false for an index without a drawing here.
bool DibujaTrazaGlobalFamilia(int32_t iIndice, GEContextoGrafico& ctx);

// Puts the global traces into the global-trace table.
void RegistraTrazasGlobales();
