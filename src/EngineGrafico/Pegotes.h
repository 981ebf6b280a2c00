#pragma once
// Decals of a pre-drawn background and map destructions, both read from the scenario's .DES file.
// STAND-IN(subsystem 5): neither is read yet; the stores stay not loaded and draw nothing.
#include <cstdint>

#include "Base/Vectores.h"

class CStream;
class GEGrafico;

// The .DES file's header after "FDES" and "0100": eight u32.
struct TCabeceraDES {
  uint32_t uOffsetPegotes = 0, uOffsetDestrucciones = 0, uOffsetListasVista = 0, uOffsetActivas = 0;
  uint32_t uOffsetOcultas = 0, uVistas = 0, uPegotes = 0, uDestrucciones = 0;
};

class GEPegote {
 public:
  const GEGrafico* GetGrafico() const { return nullptr; }
  TVector3 m_vPos{0, 0, 0};
};

class GEPegotes {
 public:
  // Reads the decals and the embedded library (the stream stands at byte 40). 0 or a failure code.
  int32_t Carga(CStream*, const TCabeceraDES&) { return 0; }
  void Libera() { m_bCargado = false; }
  // The decals listed for camera view v.
  uint32_t NumListaCamara(int32_t) const { return 0; }
  const GEPegote* GetPegoteListaCamara(int32_t, uint32_t) const { return nullptr; }

  bool m_bCargado = false;
};

class GEDestrucciones {
 public:
  int32_t Carga(CStream*, const TCabeceraDES&) { return 0; }
  void Libera() {}
  bool EstaCargado() const { return false; }
  // Applies the active destructions to a view that has just been loaded.
  void RecalculaVista(int32_t) {}
  // Whether view v's mask values were turned into group/mask ids, and the turning.
  bool VistaConvertida(int32_t) const { return true; }
  void ConvierteMascarasVista(int32_t, const uint32_t*, uint32_t) {}
};
