#pragma once
// What the mission root asks of the developer tools, which live above it: the developer hot keys,
// the global traces drawn over the frame with the switch letters, the global traces' option bits
// and the sector traces' per-mission cache. The scenario shortcut window is reached through its
// interface. Filled by src/Main (CableadoDesarrollo.cpp); every caller tests its slot.
#include <cstdint>

class CJuego;
class GEContextoGrafico;
struct TEventoInput;

// The scenario shortcut window as the mission root drives it: once per frame, and freed with the
// mission.
class IAtajoEscenarios {
 public:
  virtual ~IAtajoEscenarios() = default;
  virtual void Run() = 0;
  virtual void Libera() = 0;
};

struct TServiciosDesarrolloMision {
  // A key event the mission's windows did not take: true when a row of the hot-key table fired.
  bool (*fnDespachaTeclas)(CJuego& juego, const TEventoInput& e) = nullptr;
  // After the world's post-draw: the global traces over the whole frame, then the letters of the
  // developer switches that are on.
  void (*fnDibujaTrazasGlobales)(CJuego& juego, GEContextoGrafico& ctx) = nullptr;
  // Bit (iBit & 31) of a global trace's option word.
  void (*fnConmutaBitTrazaGlobal)(int32_t iIndice, int32_t iBit) = nullptr;
  // The sector traces' geometry cache and the cursor pick record go with the mission.
  void (*fnLiberaCacheTrazas)() = nullptr;

  bool Completo() const { return fnDespachaTeclas && fnDibujaTrazasGlobales && fnConmutaBitTrazaGlobal && fnLiberaCacheTrazas; }
};

extern TServiciosDesarrolloMision g_ServiciosDesarrolloMision;
