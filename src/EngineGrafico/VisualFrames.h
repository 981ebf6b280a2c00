#pragma once
// GEVisualFrames: the visual that shows one graphic, or one of a set chosen by the direction from
// which each view sees it (sprites of effects, explosions, world objects, 2D-animated units).
#include <cstdint>

#include "EngineGrafico/Visual.h"

class GEGrafico;

// A preparer of run-length graphics (its own per-view data) that an owner may give a frame visual;
// the visual only hands it the graphic chosen for each view and ignores the answer.
class GEPreparadorGrafico {
 public:
  virtual ~GEPreparadorGrafico() = default;
  virtual int32_t Prepara(int32_t iVista, const GEGrafico* pGrafico, uint32_t uSinPaleta, int32_t iFlag) = 0;
};

// n graphics; graphic i faces the direction sector i of 360 / n degrees. Not owned.
struct TConjuntoGraficos {
  uint32_t uNum;
  const GEGrafico* const* ppGraficos;
};

class GEVisualFrames : public GEVisual {
 public:
  static constexpr int32_t TIPO = 6;
  static constexpr uint32_t FLAG_MASCARA_CENTRO = 0x100;  // mask only when the centre is hidden

  ~GEVisualFrames() override { GEVisualFrames::Libera(); }
  // Releases, then base set-up, draw mode 1, no graphics, kind 6. 0 (1 when the base fails).
  int32_t Init();
  void Libera() override;
  bool Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
               const TRegistroEscala& escala) override;
  bool PreparaDibujo(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor,
                     const TParametrosVista& vista, int32_t iDetalle, bool bOtroEscenario) override;
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor, const TParametrosVista& vista,
              GEFuenteMascara* pMascara) override;

  // The graphic chosen for a view at its last preparation (or the single one); null when none.
  const GEGrafico* GetGraficoVista(int32_t iVista) const;
  uint32_t GetElegido(int32_t iVista) const { return m_auElegido[iVista & 7]; }

  float m_fZoom = 1.0f;
  GEPreparadorGrafico* m_pPreparador = nullptr;  // not owned
  int32_t m_iAngulo = 0;
  TVector3 m_vPos{0, 0, 0};
  int32_t m_iOffsetAngulo = 0;
  TVector3 m_vOffset{0, 0, 0};
  uint32_t m_uFlagsDibujo = 1;
  uint32_t m_uFila = 0;
  uint32_t m_uOffsetResaltado = 0;
  const GEGrafico* m_pGrafico = nullptr;          // not owned
  const TConjuntoGraficos* m_pConjunto = nullptr;  // not owned

 private:
  uint32_t m_auElegido[NUM_VISTAS] = {};
};
