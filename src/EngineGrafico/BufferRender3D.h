#pragma once
// GEBufferRender3D: the off-screen target of a real 3D background: a colour buffer (the geometry
// drawn with the selected palette row), an optional second colour buffer (drawn with the other
// row) and a 16-bit depth buffer (0xFFFF where nothing was drawn), all of the drawn rectangle's
// size. Depth is scaled to 0..65499 over [zmin, zmax]; smaller is nearer.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Rect.h"

class GEMascaraProfundidad;
struct TRectVista;

class GEBufferRender3D {
 public:
  static constexpr uint16_t kProfundidadLejana = 65500;  // what lies beyond zmax

  GEBufferRender3D();
  ~GEBufferRender3D();
  GEBufferRender3D(const GEBufferRender3D&) = delete;
  GEBufferRender3D& operator=(const GEBufferRender3D&) = delete;

  // Frees the old buffers, keeps the values and allocates buffers of r's size (the stored
  // rectangle is r × escala, truncated). filasCamara: the camera's x row, y row and the negated
  // view direction. A zero depth range counts as 1. 0, or 1 with everything freed.
  int32_t Prepara(const float filasCamara[9], const TRect& r, bool segundo, float zmin, float zmax, float ratio,
                  float invRatio, float escala);
  // Frees every buffer; nothing when not prepared.
  void Libera();

  // The depth value of a point at camera depth dP (in the drawing's zoomed units) against this
  // target: kProfundidadLejana at or beyond zmax, else (dP − zmin) × depth scale truncated and
  // clamped to 0..kProfundidadLejana.
  uint16_t ProfundidadDe(float dP) const;

  // The depth mask of an entity drawn over this target: set up on the depth buffer with the
  // target's origin, slopes and scale factor, reference depth `iProfundidad` (see ProfundidadDe)
  // and base row `iFilaBase` (counted from the top of r), then prepared on r (camera-plane units
  // at the draw's zoom). Null when the target is not prepared. The mask belongs to the target
  // and stays valid until the next GetGrafico, Prepara or Libera.
  GEMascaraProfundidad* GetGrafico(const TRectVista& r, int32_t iFilaBase, int32_t iProfundidad);

  bool EstaPreparado() const { return m_bPreparado; }
  bool TieneSegundo() const { return m_pColor2 != nullptr; }
  GEBitmap& GetColor() { return m_Color; }
  GEBitmap* GetSegundo() { return m_pColor2.get(); }
  GEBitmap& GetProfundidad() { return m_Z; }
  // Row y of the colour, second colour or depth buffer (y < height).
  static uint16_t* Fila(GEBitmap& b, uint32_t y) {
    return reinterpret_cast<uint16_t*>(b.m_pPixeles + b.m_pFilas[y]);
  }

  bool m_bPreparado = false;
  TRect m_Rect;  // the drawn rectangle × the scale factor
  float m_fPendienteArriba = 0;
  float m_fPendienteAbajo = 0;
  float m_fEscalaZ = 0;
  float m_fZMin = 0, m_fZMax = 0;
  float m_fFactorEscala = 1;
  float m_fOrigenX = 0, m_fOrigenY = 0;  // buffer position of camera-plane (0, 0) at the draw's zoom
  float m_aFilasCamara[9] = {};

 private:
  GEBitmap m_Color;
  std::unique_ptr<GEBitmap> m_pColor2;
  GEBitmap m_Z;
  std::unique_ptr<GEMascaraProfundidad> m_pMascara;
};
