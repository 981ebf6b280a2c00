#pragma once
// Reduction of the raw frames of an animation track (one full position and rotation per frame)
// to keys: a greedy forward scan keeps the frames that linear interpolation of positions, or
// spherical interpolation of rotations, between the kept neighbours cannot reproduce within a
// tolerance. The first and last frames are always kept. Runs once per track while a file loads.
#include <cstdint>

struct GEClavesAnimacion;
struct GEPistaAnimacion;

struct TFrameCrudo {
  float fTiempo = 0;  // frames
  uint32_t uFlags = 0;
  float p[3] = {};
  float q[4] = {};  // x, y, z, w
};

// Quantisation shared by the keys and the error tests: time byte (truncated, low 8 bits),
// positions × 256 and rotations × 32767, truncated toward zero, low 16 bits.
uint8_t CuantizaTiempo(float t);
int16_t CuantizaPosicion(float v);
int16_t CuantizaRotacion(float v);

// Keys of the kind from the frames into the track and the store (with bReduce off every frame is
// a key; F = 0 gives none). A frame whose test cannot be computed (equal times, a zero
// quaternion) is kept. False when the store cannot take the keys (the kind's count is then 0).
bool ReducePosiciones(const TFrameCrudo* frames, uint32_t F, float fTolerancia, bool bReduce, GEPistaAnimacion& pista,
                      GEClavesAnimacion& claves);
bool ReduceRotaciones(const TFrameCrudo* frames, uint32_t F, float fUmbral, bool bReduce, GEPistaAnimacion& pista,
                      GEClavesAnimacion& claves);
