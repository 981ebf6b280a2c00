#pragma once
// State shared by the start-up, the loop and the services of the program.
#include <cstdint>
#include <memory>
#include <string>

class CSeccionPerfil;
struct TInfoSuperficie;
class ControlJoy;
class GEContextoGrafico;
class SoundDevice;
class SEGestorDatosSonido;
class SEGestorStatic;
class SEGestorStream;
class SonidoStream;

namespace platform {
class InstanceLock;
}

// The exit status of a headless run whose mission failed to start (scripts tell it from 0).
constexpr int32_t CODIGO_MISION_FALLIDA = 2;
// The exit status of a copy started while another one runs that did not answer its call.
constexpr int32_t CODIGO_OTRA_INSTANCIA = 3;

struct TEstadoPrograma {
  bool bPeticionFin = false;
  bool bPeticionCaptura = false;
  bool bCapturasRolling = false;
  std::string szPrefijoCapturas;
  int32_t iSerieCapturas = 0;
  int32_t iFrameCaptura = 0;
  int32_t iFrame = 0;
  bool bActualizandoCursor = false;
  bool bModoPruebas = false;  // "PruebasDolmat": the developer test loop

  // Frames after which the loop asks itself to quit (VELTA_QUIT_AFTER_FRAMES; 0: never). Lets a
  // headless run end by the same close path as a player's window close.
  int32_t iFramesHastaCierre = 0;
  // The program's exit status: 0, or CODIGO_MISION_FALLIDA when a headless run (one with a frame
  // limit) stopped because a mission failed to start.
  int32_t iCodigoSalida = 0;

  std::unique_ptr<platform::InstanceLock> pCerrojo;
  std::unique_ptr<ControlJoy> pControlJoy;  // g_pControlJoy points at it
  std::unique_ptr<SoundDevice> pSoundDevice;
  std::unique_ptr<SEGestorDatosSonido> pDatosSonido;
  std::unique_ptr<SEGestorStatic> pStatic;
  std::unique_ptr<SEGestorStream> pStream;
  std::unique_ptr<SonidoStream> pSonidoStream;
};

extern TEstadoPrograma g_Programa;

// Test machinery, as VELTA_QUIT_AFTER_FRAMES: when set, called after each frame has been drawn and
// presented, with the frame's number (1 for the first), so that a test may read what the display
// shows and queue input for the next frame. The program never sets it.
extern void (*g_pfnTrasFrame)(int32_t iFrame);

// Fills the window toolkit's services (g_ServiciosVentanas) from the application manager, the
// main window, the preferences, the input mapping and the running mission.

// Back to the state before start-up (releases what the previous run left).
void ReiniciaEstadoPrograma();
// The frame's captures: a requested screenshot and, while rolling captures are on, the next
// picture of the series.
void Capturas(const TInfoSuperficie* pInfo);

// Empties the window's message queue (the window-system manager sees each message first).
void BombeaVentana();
// The frame loop, until the window or the quit request ends it.
void BuclePrincipal();
// Fills g_ServiciosEscena (CableadoEscena.cpp).
// A rolling demo's WAV (its "WAVS" line or WAVE thing), once at the preferences' game-music volume.
void PlayWavRolling(const char* szFichero);
// The screenshot name "OUTPUT\CAPTURAS\CP%06d.BMP" with the first free number from 1.
std::string SiguienteCaptura();
// Test machinery, as VELTA_QUIT_AFTER_FRAMES (PruebaRed.cpp): with VELTA_RED_PRUEBA the program
// leads itself through the network pages; read at start-up, then one step before each frame runs.
void IniciaPruebaRed();
void PasoPruebaRed();
