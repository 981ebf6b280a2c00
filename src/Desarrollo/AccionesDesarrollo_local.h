#pragma once
// The actions of the developer hot-key table (TeclasDesarrollo.cpp): each takes the mission root
// and the row's two parameters, checks the object it works on and does nothing without it.
#include <cstdint>

class CJuego;

namespace acciones_desarrollo {

// The developer dialogs the table opens by their tokens.
enum EDialogoDesarrollo : int32_t {
  DLG_LISTA_MISIONES,
  DLG_LISTA_BICHOS,
  DLG_LISTA_ENTES,
  DLG_DEVELOPER,
  DLG_DEBUG_GARED,
  DLG_VARIABLES,
  DLG_PLAY_ROLLING,
  DLG_REC_ROLLING,
  DLG_DEBUG_INTENDENCIA,
};
// The application manager's developer switches.
enum ESwitchDesarrollo : int32_t {
  SW_INVULNERABLE = 1,
  SW_INVULNERABLE_PROTAS = 2,
  SW_INVISIBLE = 3,
  SW_A_CUBIERTO = 4,
  SW_SIN_CHEQUEO_DISTANCIA = 5,
};
// The in-game interface's developer switches.
enum EInterfazDesarrollo : int32_t { INT_CONTORNOS, INT_TERMINAL, INT_TELETRANSPORTA };
// The viewer manager's switches (VIS_FORZAR_DIBUJO, VIS_ORIGEN_ENTERO) and the active viewer's.
enum EVisorDesarrollo : int32_t {
  VIS_FORZAR_DIBUJO,
  VIS_ORIGEN_ENTERO,
  VIS_LIMITES,
  VIS_RENDER,
  VIS_HUESOS,
  VIS_RENDER2,
  VIS_PINTA_DINAMICOS,
  VIS_DIBUJA_ESCENA,
  VIS_LIBRE,
  VIS_PINTA_FONDO,
};
enum EEscenarioDesarrollo : int32_t { ESC_SIGUIENTE, ESC_ANTERIOR, ESC_ULTIMO };

// The tokens of the dialogs, in the order of EDialogoDesarrollo.
const char* TokenDialogo(int32_t iDialogo);

void EditorMisiones(CJuego& juego, int32_t, int32_t);
void PasoAPaso(CJuego& juego, int32_t, int32_t);
void OtroPaso(CJuego& juego, int32_t, int32_t);
void AbreDialogo(CJuego& juego, int32_t iDialogo, int32_t);
void Switch(CJuego& juego, int32_t iSwitch, int32_t);
void LimitaFps(CJuego& juego, int32_t, int32_t);
void TrazaMundo(CJuego& juego, int32_t iTraza, int32_t);
void TrazaGlobal(CJuego& juego, int32_t iTraza, int32_t);
void Interfaz(CJuego& juego, int32_t iOperacion, int32_t);
void Portapapeles(CJuego& juego, int32_t, int32_t);
void DetalleEscenario(CJuego& juego, int32_t iNivel, int32_t);
void DetalleDinamicos(CJuego& juego, int32_t iNivel, int32_t);
void Visores(CJuego& juego, int32_t iSwitch, int32_t);
void Visor(CJuego& juego, int32_t iSwitch, int32_t);
void Herir(CJuego& juego, int32_t iTecla, int32_t);
void Briefing(CJuego& juego, int32_t, int32_t);
void TexturasAgua(CJuego& juego, int32_t, int32_t);
void Escenario(CJuego& juego, int32_t iCambio, int32_t);
void Captura(CJuego& juego, int32_t, int32_t);
void AtajoEscenarios(CJuego& juego, int32_t, int32_t);
void GeneraAtajo(CJuego& juego, int32_t, int32_t);
void CamaraCenital(CJuego& juego, int32_t, int32_t);
void MataAlemanes(CJuego& juego, int32_t, int32_t);
void MisionCompleta(CJuego& juego, int32_t, int32_t);
void EventoIntendencia(CJuego& juego, int32_t iCodigo, int32_t);
void MarcaRolling(CJuego& juego, int32_t, int32_t);
void BitTrazas(CJuego& juego, int32_t iBit, int32_t);
void TexturaRejilla(CJuego& juego, int32_t, int32_t);

// Whether a rolling demo plays back.
bool Reproduciendo();

}  // namespace acciones_desarrollo

using acciones_desarrollo::Reproduciendo;
