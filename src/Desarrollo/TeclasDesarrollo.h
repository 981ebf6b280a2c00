#pragma once
// The developer hot keys: a fixed table of 128 key combinations that switch the developer
// switches, run the game step by step, toggle the trace overlays, open the developer dialogs, the
// mission editor and the scenario shortcut window, raise test events, take screenshots and change
// viewer settings. Only in developer mode (one row also without it); developer mode comes on with
// the preferences' ESPECIAL or when the developer key sequence completes, and stays on. The table's
// listing is the global trace "Ayuda Trazas". Main thread, inside the mission root's input
// routing and drawing.
#include <cstddef>
#include <cstdint>

class CJuego;
class GEContextoGrafico;
struct TEventoInput;

constexpr int32_t CANT_TECLAS_DESARROLLO = 128;
// The global trace of the table's listing.
constexpr int32_t TRAZA_AYUDA_TECLAS = 7;

using FnAccionTecla = void (*)(CJuego& juego, int32_t iParam1, int32_t iParam2);

struct TTeclaDesarrollo {
  uint32_t m_uModificadores;      // exactly these held: 1 SHIFT, 2 CTRL, 4 ALT
  int32_t m_iTecla;               // the virtual-key code
  const char* m_pszDescripcion;   // what the listing shows
  FnAccionTecla m_pfnAccion;
  int32_t m_iParam1;              // the action's argument, -1 when it takes none
  int32_t m_iParam2;              // -1 in every row
  uint8_t m_bRepite;              // also fires on auto-repeated key-downs
  uint8_t m_bSiempre;             // also fires outside developer mode
};

extern const TTeclaDesarrollo g_aTeclasDesarrollo[CANT_TECLAS_DESARROLLO];

// The dispatcher of a key event the mission's windows did not take: every row whose key and
// exact modifiers match fires, in table order (a key-up only for the print-screen key, an
// auto-repeat only for the rows that repeat); true when one fired. Key releases feed the
// developer key sequence.
bool DespachaTeclasDesarrollo(CJuego& juego, const TEventoInput& e);
// The printable name of a row's combination ("ALT+CTRL+SHIFT+" and the key), always terminated.
void NombreTeclaDesarrollo(const TTeclaDesarrollo& tecla, char* szBuffer, size_t uTam);
// The listing's two orders of the rows (by modifiers and key code, and by description without
// regard to case), stable; built on the listing's first draw.
void OrdenaTeclasDesarrollo();
const int32_t* OrdenTeclasPorTecla();
const int32_t* OrdenTeclasPorNombre();
// Global trace 7: the listing, alphabetical unless bit 0 of its option word is set.
void DibujaAyudaTeclas(int32_t iDato, GEContextoGrafico& ctx, int32_t iIndice);
// The wheel over a viewer while the listing shows: a page of lines less one per notch, towards
// the beginning for positive notches; the first listed row stays within 0..127.
void DesplazaAyudaTeclas(int32_t iMuescas);
int32_t& PrimeraTeclaListada();
// After the global traces: one red letter per application-manager switch that is on, when the
// preferences' INVULNERABLEINVISIBLE is set, no rolling demo plays and no briefing shows.
void DibujaLetrasSwitches(CJuego& juego, GEContextoGrafico& ctx);

// What the table's actions ask of the program above the developer tools: a screenshot at the end
// of the next drawn frame, and the water test textures of the active viewer's background
// reloaded. Filled by src/Main.
struct TServiciosTeclasDesarrollo {
  void (*fnPideCaptura)() = nullptr;
  void (*fnRecargaTexturasAgua)() = nullptr;
  bool Completo() const { return fnPideCaptura && fnRecargaTexturasAgua; }
};
extern TServiciosTeclasDesarrollo g_ServiciosTeclasDesarrollo;

// The developer key sequence's matcher back to its start (tests).
void ReiniciaSecuenciaDesarrollo();
