/*
 * Answers the movement calls with fixed values and changes nothing in them, so estado moves only
 * through grabacarga or a direct write to the public field.
 */
#pragma once
// A path tool for the fuzz targets whose saved record is its status word alone.
#include "Juego/UtilesCompor/PathTool.h"
#include "Utils/CampoGrabacarga.h"

class PathToolFuzz final : public PathTool {
 public:
  int32_t Init() override { return 0; }
  int32_t SetBicho(CBicho*) override { return 0; }
  void QuitaBicho() override {}
  void Actualiza() override {}
  int32_t Mueve(CSector*, const TVector3&, float, int32_t, uint8_t, int32_t, float, uint8_t) override { return 0; }
  void Para() override {}
  void Frena() override {}
  int32_t GetEstado() const override { return estado; }
  float LongitudCamino(CSector*, const TVector3&, int32_t, int32_t, float) override { return SIN_CAMINO; }
  int32_t EligePunto(std::span<const TDescriptorPos>, float, int32_t, uint8_t, int32_t, float) override { return -1; }
  // One routine serves both directions, chosen by bGraba, so saving and loading cannot differ in
  // layout. Returns 1 when the field did not go through.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override {
    CCampoGrabacarga c(bGraba, p);
    c.I32(estado);
    return c.Bien() ? 0 : 1;
  }
  int32_t estado = 0;
};
