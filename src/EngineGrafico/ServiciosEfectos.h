#pragma once
// What the effects, the weather, the lenses, the ring visuals and the video player ask of higher
// layers: the world's weather settings, its sector maps and decorations (rain splashes), the
// application manager's lenses, the mission's animation libraries, its sound-ring painter and the
// sound mixer. src/Main fills the slots (ConectaServiciosEfectos); every caller tests each slot for
// null and does without.
#include <cstdint>

#include "Base/Vectores.h"
#include "EngineGrafico/Camara.h"

class CClima;
class GELibreriaGrafica;
class GELupa;
class SoundWavePainter;
namespace platform {
class AudioMixer;
}

// The "ANIM_2D" decoration a rain drop starts where it lands. The values besides the scenario and
// the point belong to the decoration and pass through unchanged.
struct TDecoracionAnim2D {
  int32_t iEscenario = 0;
  TVector3 vPunto{0, 0, 0};
  float fA = 5.0f, fB = 1.0f;
  int32_t iC = 0;
  const char* szAnimacion = "GOTA.AN2";
  int32_t iD = 5;
};

struct TServiciosEfectos {
  // The weather settings of a scene: intensity (0..1) and wind (-1..1), read every tick.
  float (*fnIntensidadClima)(const CClima* pClima) = nullptr;
  float (*fnVientoClima)(const CClima* pClima) = nullptr;
  // The world point of the scenario's sector map under a camera-plane point; false when no map
  // exists or no sector is hit.
  bool (*fnPickSector)(int32_t iEscenario, const GECamara& camara, const TPunto2F& punto, TVector3& vMundo) = nullptr;
  // Creates the decoration and hands it to the world; false when it could not be made.
  bool (*fnMeteDecoracion)(const TDecoracionAnim2D& d) = nullptr;
  // The application manager's lenses: 0 the circular one, 1 the binocular one; null when none.
  GELupa* (*fnLupa)(int32_t iTipo) = nullptr;
  // The library "DATA\ANIMS\GRL\" + name of the mission's animation libraries, or null.
  GELibreriaGrafica* (*fnLibreriaAnimaciones)(const char* szNombre) = nullptr;
  // The running mission's sound-ring painter, null while "PINTARSONIDOS" is off or outside a mission.
  SoundWavePainter* (*fnPintorOndas)() = nullptr;
  // The sound device's mixer the videos play their sound through; null when the game is silent.
  platform::AudioMixer* (*fnMezclador)() = nullptr;

  bool Completo() const {
    return fnIntensidadClima && fnVientoClima && fnPickSector && fnMeteDecoracion && fnLupa &&
           fnLibreriaAnimaciones && fnPintorOndas && fnMezclador;
  }
};

extern TServiciosEfectos g_ServiciosEfectos;
