#pragma once
// The fuzz targets' smallest saved-game world: every non-empty unit token names its one unit,
// and there are no entities or sector maps.
#include "Juego/Unidades/Bicho.h"
#include "Utils/ServiciosGrabacarga.h"

class MundoUnBicho final : public IMundoGrabacarga {
 public:
  CBicho bicho;
  CBicho* GetBicho(const char* sz, bool) override { return sz && sz[0] ? &bicho : nullptr; }
  const char* TokenBicho(const CBicho* p) override { return p ? "B" : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return false; }
  int32_t NumeroSector(const CSector*) override { return -1; }
  int32_t IndiceMapaDeSector(const CSector*) override { return -1; }
  CSector* GetSector(int32_t, int32_t) override { return nullptr; }
  CSector* SectorDeLado(const CLadoSector*) override { return nullptr; }
  int32_t IndiceLado(const CLadoSector*) override { return -1; }
  CLadoSector* GetLado(CSector*, int32_t) override { return nullptr; }
};
