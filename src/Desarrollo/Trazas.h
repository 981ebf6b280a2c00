#pragma once
// Developer trace overlays. A trace is known by its index in one of two tables: the 48 world
// traces, which each world viewer draws into its own rectangle right after its scene through its
// camera (its list of entries lives in the viewer), and the 13 global traces, which the mission
// root draws over the whole frame (its list is the mission root's option list). Every index owns
// a 32-bit word of option bits shared by all viewers and missions, and may have a help line that
// is printed while ALT is held. The families of traces register their drawing operations here;
// an index without one draws nothing. Nothing drawn here feeds the world. Main thread only.
#include <cstdint>

class CJuego;
class GEContextoGrafico;
class VentanaVisorMundo;

constexpr int32_t NUM_TRAZAS_MUNDO = 48;
constexpr int32_t NUM_TRAZAS_GLOBALES = 13;

// A world trace draws (its entry's data word, the viewer's drawing context, the viewer, its own
// index); a global trace (data word, the frame's context, index).
using FnTrazaMundo = void (*)(int32_t iDato, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice);
using FnTrazaGlobal = void (*)(int32_t iDato, GEContextoGrafico& ctx, int32_t iIndice);

// The drawing operation of an index (null: nothing); an index out of range is refused (false).
bool RegistraTrazaMundo(int32_t iIndice, FnTrazaMundo fn);
bool RegistraTrazaGlobal(int32_t iIndice, FnTrazaGlobal fn);
FnTrazaMundo GetTrazaMundo(int32_t iIndice);
FnTrazaGlobal GetTrazaGlobal(int32_t iIndice);

// The help texts of the catalogue (null for an index without one or out of range).
const char* AyudaTrazaMundo(int32_t iIndice);
const char* AyudaTrazaGlobal(int32_t iIndice);

// The option words, zero at start and never saved. The "Modif flags trazas" keys flip a bit of
// every listed trace: bit (iBit & 31) of the index's word; an index out of range is ignored.
extern uint32_t g_aFlagsTrazasMundo[NUM_TRAZAS_MUNDO];
extern uint32_t g_aFlagsTrazasGlobales[NUM_TRAZAS_GLOBALES];
void ConmutaBitTrazaMundo(int32_t iIndice, int32_t iBit);
void ConmutaBitTrazaGlobal(int32_t iIndice, int32_t iBit);
uint32_t FlagsTrazaMundo(int32_t iIndice);
uint32_t FlagsTrazaGlobal(int32_t iIndice);
// Clears every option word (tests start from the program's start state).
void ReiniciaFlagsTrazas();

// The signed pixel offset of the next help line: 0 after each viewer's pass, 20 less per line.
extern int32_t g_iOffsetAyudaTrazas;

// One entry of a viewer's pass: its trace, then its help line.
void DibujaTrazaMundo(GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice, int32_t iDato);
void DibujaAyudaTrazaMundo(GEContextoGrafico& ctx, int32_t iIndice);
void DibujaTrazaGlobal(GEContextoGrafico& ctx, int32_t iIndice, int32_t iDato);
void DibujaAyudaTrazaGlobal(GEContextoGrafico& ctx, int32_t iIndice);
// Closes a viewer's pass: the help offset back to 0, then the depth-sorted solids that the 3D
// sector traces collected, with the scene's entities among them.
void FinTrazasVisor(GEContextoGrafico& ctx, VentanaVisorMundo& visor);
// The mission root's global list over the whole frame, oldest entry first (the list cannot grow
// meanwhile), each with its help line.
void DibujaTrazasGlobales(CJuego& juego, GEContextoGrafico& ctx);

// What the help lines and the traces placed from the bottom or the right read: the screen size of
// the video mode in force, and whether ALT is held (the input mapping's tracked key).
void TamPantallaTrazas(int32_t& iAncho, int32_t& iAlto);
bool AltPulsado();
