#pragma once
// GEVisualSilueta: the visual (kind 8) that draws a one-pixel outline round the image of a 3D model
// visual, added onto the frame (draw mode 5), optionally with a colour band that sweeps down the
// figure. The model visual rebuilds the outline of each view from its image; the owner places this
// visual in a slot of the same entity, sets its colour and animates the band.
#include <cstdint>
#include <memory>

#include "EngineGrafico/GraficoCache.h"
#include "EngineGrafico/Visual.h"

class GEVisualSilueta : public GEVisual {
 public:
  static constexpr int32_t TIPO = 8;
  // Band modes: one colour dimmed by a level, or a band sweeping down; any other: black.
  static constexpr int32_t BANDA_UNIFORME = 0, BANDA_BARRIDO = 1;

  GEVisualSilueta() = default;
  ~GEVisualSilueta() override;

  // Releases, base set-up, the band mode, draw mode 5, band row 0, dim level 0, no outline built;
  // anti-aliasing from the global parameter SILUETAS_CON_ALIAS (off without it). 0; kind 8.
  int32_t Init(int32_t iModoBanda);
  void Libera() override;
  void SetColor(uint8_t r, uint8_t g, uint8_t b);
  // Where the owner stops the band: 128 before any outline, else the tallest outline + 32.
  int32_t GetLimiteFilas() const { return m_iMasAlta <= 0 ? 128 : m_iMasAlta + 32; }
  // Builds view v's outline from a model image (runs of the cached run-length form: only its
  // solid pixels count as the figure); `bNivelCompleto` replaces the full-level flag. The runs
  // flag is kept for the callers' sake: sources are always 16-bit run-length.
  void ConstruyeContorno(int32_t iVista, const GEGraficoCache* pFuente, bool bRuns16, bool bNivelCompleto);

  bool Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
               const TRegistroEscala& escala) override;
  bool PreparaDibujo(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor,
                     const TParametrosVista& vista, int32_t iDetalle, bool bOtroEscenario) override;
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor, const TParametrosVista& vista,
              GEFuenteMascara* pMascara) override;

  const GEGraficoCache* GetContorno(int32_t iVista) const;

  // One dimming step: each channel one unit down, stopping at 0.
  static uint16_t Atenua(uint16_t color);

  float m_fEscala = 1, m_fInvEscala = 1;
  int32_t m_iModoBanda = BANDA_UNIFORME;
  bool m_bAntialias = false;
  bool m_bNivelCompleto = false;  // outlines built and drawn at level 0
  bool m_bUsaMascaras = false;    // cut by the scenery masks
  // Drawn only where the scenery hides the figure (the masks turned inside out): the outline of
  // a unit behind a wall or under a roof. Nothing is drawn without masks.
  bool m_bSoloOculta = false;
  int32_t m_iFilaBanda = 0;       // band mode: the brightest row (counted from the bottom)
  int32_t m_iMasAlta = -1;        // the most rows of an outline built so far
  int32_t m_iNivelAtenuacion = 0; // uniform mode: 31 full colour, lower dimmer, above 31 black
  uint16_t m_uColor = 0;
  int32_t m_aNivelVista[NUM_VISTAS] = {};
  int32_t m_iModoDibujo = 5;
  TVector3 m_vPos{0, 0, 0};

 private:
  uint16_t ColorInicial(int32_t filas) const;

  std::unique_ptr<GEGraficoCache> m_apContornos[NUM_VISTAS];
};
