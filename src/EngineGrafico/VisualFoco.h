#pragma once
// GEVisualFoco: the pool of light of a light focus on the ground, a soft round spot stretched
// along the light's direction, blended into the picture: over the background picture with the
// light-spot polygons when the renderer being drawn has its background loaded, else added in.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Visual.h"

class GEPaleta;

class GEVisualFoco : public GEVisual {
 public:
  static constexpr int32_t TIPO = 2;
  static constexpr uint32_t LADO_TEXTURA = 256, LADO_MANCHA = 64;

  GEVisualFoco() = default;
  ~GEVisualFoco() override;

  // Base set-up, then the spot texture, its palette and material; active, kind 2. 0, or 1 (the
  // visual released) when memory runs out.
  int32_t Init(float fRadio);
  void Libera() override;
  void SetEstiramiento(float k);
  void SetRadio(float s);

  // Empties the view's rectangles and, when active, keeps the position and the direction. True.
  bool Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uDireccion,
               const TRegistroEscala& escala) override;
  // Projects the spot's four corners for the view and sets both rectangles to their bounding box.
  // False.
  bool PreparaDibujo(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor,
                     const TParametrosVista& vista, int32_t extra, bool flag) override;
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor, const TParametrosVista& vista,
              GEFuenteMascara* pMascara) override;

  bool EsActivo() const { return m_bActivo; }
  // The on byte, switched by the light that owns the visual.
  void SetActivo(bool b) { m_bActivo = b; }
  const GEMaterial* GetMaterial() const { return m_pMaterial.get(); }
  // Corner i (0..3) of a view as last projected.
  TVector2 GetEsquina(int32_t iVista, int32_t i) const { return m_aVistas[iVista].esquinas[i]; }

 private:
  struct Vista {
    TVector2 esquinas[4] = {};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
  };
  bool VistaValida(int32_t v) const { return v >= 0 && v < NUM_VISTAS; }

  bool m_bActivo = false;
  uint32_t m_uDireccion = 0;
  TVector3 m_vPos = {};
  float m_fEstiramiento = 0;
  float m_fRadio = 0;
  std::unique_ptr<GEMaterial> m_pMaterial;
  std::unique_ptr<GEPaleta> m_pPaleta;
  std::unique_ptr<uint8_t[]> m_pTexels;
  Vista m_aVistas[NUM_VISTAS];
};

// The spot's weight (0..32) at row a + 31 and column j of its 64 × 64 corner.
uint8_t PesoManchaFoco(int32_t a, int32_t j);
