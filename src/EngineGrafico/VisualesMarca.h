#pragma once
// Small visuals that mark something in the world: a flat-coloured polygon of n world points, a
// flat-coloured quadrilateral, a graphic pinned to a world point at its pixel size, and the ripple
// ring that shows a zone's radius on the ground (drawn through the mission's sound-ring painter).
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EngineGrafico/Visual.h"

class GEGrafico;

class GEVisualPoligono : public GEVisual {
 public:
  static constexpr int32_t TIPO = 5;
  ~GEVisualPoligono() override { GEVisualPoligono::Libera(); }
  // n world offsets from the anchor. 0, or 1 when the base or an allocation fails.
  int32_t Init(const TVector3* pVertices, uint32_t n, uint16_t uColor, int32_t iModo);
  void Libera() override;
  bool Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
               const TRegistroEscala& escala) override;
  bool PreparaDibujo(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor,
                     const TParametrosVista& vista, int32_t iDetalle, bool bOtroEscenario) override;
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor, const TParametrosVista& vista,
              GEFuenteMascara* pMascara) override;

  const TPunto2F* GetProyectados(int32_t iVista) const { return &m_pProyectados[size_t(iVista) * m_uNum]; }

 protected:
  // Raised above the anchor by this much (the quadrilateral sits on it).
  virtual float Elevacion() const { return 5.0f; }
  virtual bool Cuadrilatero() const { return false; }

  std::unique_ptr<TVector3[]> m_pVertices;
  std::unique_ptr<TPunto2F[]> m_pProyectados;
  uint32_t m_uNum = 0;
  uint32_t m_uColor = 0;
  int32_t m_iModo = 1;
  TVector3 m_vAncla{0, 0, 0};
  float m_fEscala = 1, m_fInvEscala = 1;
};

class GEVisualCuadrilatero : public GEVisualPoligono {
 public:
  // Four vertices as 12 floats.
  int32_t Init(const float (&aVertices)[12], uint16_t uColor, int32_t iModo);

 protected:
  float Elevacion() const override { return 0.0f; }
  bool Cuadrilatero() const override { return true; }
};

class GEVisualMarca : public GEVisual {
 public:
  static constexpr int32_t TIPO = 7;
  // 1 when the graphic is null or the base fails, else 0. The graphic is not owned.
  int32_t Init(const GEGrafico* pGrafico);
  void Libera() override { m_uFlags = 0; }
  bool Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
               const TRegistroEscala& escala) override;
  bool PreparaDibujo(GEContextoGrafico*, int32_t, const TRegistroVisor&, const TParametrosVista&, int32_t,
                     bool) override {
    return true;
  }
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor, const TParametrosVista& vista,
              GEFuenteMascara* pMascara) override;

 private:
  const GEGrafico* m_pGrafico = nullptr;
  TVector3 m_vAncla{0, 0, 0};
  float m_fEscala = 1, m_fInvEscala = 1;
};

class GEVisualOnda : public GEVisual {
 public:
  static constexpr int32_t TIPO = 1;
  // Radius r in world units: 0, or 1 when r is not positive or the base fails.
  int32_t Init(float fRadio);
  void Libera() override { m_uFlags = 0; }
  bool Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
               const TRegistroEscala& escala) override;
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor, const TParametrosVista& vista,
              GEFuenteMascara* pMascara) override;

  // The ring's expansion stage (0..18), set by the owner.
  int32_t m_iFrame = 0;
  uint16_t GetAncho() const { return m_uAncho; }
  uint16_t GetAlto() const { return m_uAlto; }

 private:
  float m_fK = 0;
  float m_fUltimaEscala = 0;
  uint16_t m_uAncho = 0, m_uAlto = 0;
  TVector3 m_vAncla{0, 0, 0};
  float m_fEscala = 1, m_fInvEscala = 1;
};
