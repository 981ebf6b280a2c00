#pragma once
// STAND-IN(subsystem 4): the least of the .ABI animation data, its player and the model renderer
// that the interface's animated faces and 3D sequence pictures need. A file that opens counts as
// loaded (its contents are not read) and holds one looping sequence "BASE" of 8 frames; rendering
// gives a fixed 16 x 16 picture. The real data, player and renderer replace all of this.
#include <cstdint>

class GEBitmap;

class GEDatosAnimacion3d {
 public:
  static constexpr int32_t NUM_FRAMES = 8;

  uint8_t m_bCargado = 0;  // the loaded flag

  // 0 when the file opens through the file system; non-zero otherwise.
  int Carga(const char* szFichero);
  int Libera() {
    m_bCargado = 0;
    return 0;
  }
  int32_t GetNumSecuencias() const { return m_bCargado ? 1 : 0; }
  // Null outside the table.
  const char* GetNombreSecuencia(int32_t i) const { return i == 0 && m_bCargado ? "BASE" : nullptr; }
  int32_t GetNumFrames(int32_t i) const { return i == 0 && m_bCargado ? NUM_FRAMES : 0; }
};

class GEReproductorAnimacion {
 public:
  void SetDatos(GEDatosAnimacion3d* pDatos);
  // 0, or 1 for a sequence outside the table. A negative frame starts before the first one.
  int PlaySecuenciaIndice(int32_t iSecuencia, float fFrame, int32_t iAdelante);
  // Moves the time by fPaso frames forwards (or backwards), wrapping round the sequence.
  void Avanza(float fPaso);
  // Whether there is a model posed to render.
  bool TieneModelo() const { return m_pDatos && m_pDatos->m_bCargado; }

  GEDatosAnimacion3d* m_pDatos = nullptr;  // not owned
  float m_fTiempo = 0;
  int32_t m_iSecuencia = 0;
  const char* m_szSecuencia = nullptr;  // the current sequence's name
  int32_t m_iAdelante = 1;
};

// The size of the picture of the player's current frame (its render buffer).
void TamFotograma3D(const GEReproductorAnimacion& reproductor, int32_t& iAncho, int32_t& iAlto);
// Renders the player's current frame into a new 16-bit graphic the caller owns; null on failure.
GEBitmap* RenderizaFotograma3D(const GEReproductorAnimacion& reproductor);
