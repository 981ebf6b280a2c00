#pragma once
// STAND-IN(subsystem 4): the least of the animation player and the model renderer that the
// interface's animated faces and 3D sequence pictures need: it plays a sequence of loaded .ABI
// data round its frames and renders a fixed 16 x 16 picture. The real player and the model
// visual replace all of this.
#include <cstdint>

class GEBitmap;
class GEDatosAnimacion3d;

class GEReproductorAnimacion {
 public:
  void SetDatos(GEDatosAnimacion3d* pDatos);
  // 0, or 1 for a sequence outside the table. A negative frame starts before the first one.
  int PlaySecuenciaIndice(int32_t iSecuencia, float fFrame, int32_t iAdelante);
  // Moves the time by fPaso frames forwards (or backwards), wrapping round the sequence.
  void Avanza(float fPaso);
  // Whether there is a model posed to render.
  bool TieneModelo() const;
  // Frames of the current sequence (0 without data).
  int32_t GetNumFrames() const;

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
