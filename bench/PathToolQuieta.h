#pragma once
// A path tool that never walks, for benchmarks whose units stand still: the movement services
// create and destroy it through the two functions below.
#include <span>

#include "Juego/UtilesCompor/PathTool.h"

class PathToolQuieta final : public PathTool {
 public:
  int32_t Init() override { return 0; }
  int32_t SetBicho(CBicho*) override { return 0; }
  void QuitaBicho() override {}
  void Actualiza() override {}
  int32_t Mueve(CSector*, const TVector3&, float, int32_t, uint8_t, int32_t, float, uint8_t) override { return 1; }
  void Para() override {}
  void Frena() override {}
  int32_t GetEstado() const override { return PARADO; }
  float LongitudCamino(CSector*, const TVector3&, int32_t, int32_t, float) override { return SIN_CAMINO; }
  int32_t EligePunto(std::span<const TDescriptorPos>, float, int32_t, uint8_t, int32_t, float) override { return -1; }
  int32_t grabacarga(bool, CStreamGrabacarga*) override { return 0; }
};

inline PathTool* CreaPathToolQuieta() { return new PathToolQuieta; }
inline void DestruyePathToolQuieta(PathTool* p) { delete p; }
