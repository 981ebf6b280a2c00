#pragma once
// What the in-game interface asks of the layers above it (the application manager, the input
// mapping, the network game, the display and the stream sounds). Filled by src/Main
// (CableadoInterfaz.cpp); every caller tests its slot and does without when it is empty. The
// held logical commands come from g_ServiciosVisores.fnJVKeyActiva.
#include <cstdint>

class GEContextoGrafico;
struct TDatosActualesJoy;
class GEFuente;
class GEGrafico;
struct TEventoInput;

struct TServiciosInterfaz {
  // Whether an input message carries the logical command.
  bool (*fnMensajeTieneJVKey)(int32_t iJVKey, const TEventoInput& e) = nullptr;
  // Whether this machine commands the squad member of that name (always outside a restricted
  // network game).
  bool (*fnControloAliado)(const char* szNombre) = nullptr;
  // The application manager: the in-game menu host (the network one in a network game), pause,
  // the help picture, full screen on or off, a video mode (width, height; 0 when switched).
  void (*fnIrAMenu)() = nullptr;
  void (*fnPausa)() = nullptr;
  void (*fnAyuda)() = nullptr;
  void (*fnPantallaCompleta)() = nullptr;
  int32_t (*fnCambiaModoVideo)(int32_t iAncho, int32_t iAlto) = nullptr;
  // The progress display: the processor-check mode word (1 and 2 while the check runs); a screen
  // drawn into the locked back buffer and presented at once (false when there is no back buffer
  // to lock); the window's waiting messages (input waits in the device queue for the next frame).
  int32_t (*fnModoChequeoCPU)() = nullptr;
  bool (*fnDibujaPantalla)(void (*fnDibujo)(GEContextoGrafico& ctx, int32_t iAncho, int32_t iAlto, void* p),
                           void* p) = nullptr;
  void (*fnBombeaVentana)() = nullptr;
  // Streamed sounds of the voice replies: a stream id (0 when nothing plays), stop, still playing.
  int32_t (*fnTocaStream)(const char* szFichero, float fVolumen) = nullptr;
  void (*fnParaStream)(int32_t iId) = nullptr;
  bool (*fnStreamSonando)(int32_t iId) = nullptr;
  // The graphic of a mouse-cursor number of the application's cursor table (null when none).
  const GEGrafico* (*fnGraficoCursor)(int32_t iNumero) = nullptr;
  // The manual and objectives book: its font (the notebook's), leaving it (back to the screen it
  // was opened from), and the name of the key the input mapping gives a logical event (false,
  // and nothing written, when the event is unknown or has no key).
  const GEFuente* (*fnFuenteManual)() = nullptr;
  void (*fnSalDelManual)() = nullptr;
  bool (*fnTeclaDeEvento)(const char* szEvento, char* szTexto, int32_t iTam) = nullptr;
  // The inventory screen: back to the game screen and to the inventory screen (the network one
  // in a network game).
  void (*fnVuelveAlJuego)() = nullptr;
  void (*fnVuelveAlInventario)() = nullptr;
  // The controller's pad state this frame (false, and nothing written, without one).
  bool (*fnDatosPad)(TDatosActualesJoy& datos) = nullptr;

  bool Completo() const {
    return fnMensajeTieneJVKey && fnControloAliado && fnIrAMenu && fnPausa && fnAyuda && fnPantallaCompleta &&
           fnCambiaModoVideo && fnModoChequeoCPU && fnDibujaPantalla && fnBombeaVentana && fnTocaStream &&
           fnParaStream && fnStreamSonando && fnGraficoCursor && fnFuenteManual && fnSalDelManual &&
           fnTeclaDeEvento && fnVuelveAlJuego && fnVuelveAlInventario && fnDatosPad;
  }
};
extern TServiciosInterfaz g_ServiciosInterfaz;
