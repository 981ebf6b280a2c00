#pragma once
// The two mask sources of a scene: the list of view masks that lie in front of the entity being
// drawn (pre-drawn backgrounds) and the depth mask read from a 3D render target's depth buffer.
#include <cstdint>
#include <memory>

#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Visual.h"

class GEMascaraGraficaDelta;

class GEListaMascaras : public GEFuenteMascara {
 public:
  static constexpr int32_t TIPO = 1;

  GEListaMascaras() = default;
  ~GEListaMascaras() override { Libera(); }

  // Set-up with room for n masks. 0, or 1 when the array cannot be had (the list is released).
  int32_t Init(int32_t n);
  void Libera() override;
  // Forgets the masks (the list stays set up).
  void Vacia();
  // 0 added; 2 not added: the mask is inactive, or the list is full (then the optional warning).
  int32_t Anade(GEMascaraGraficaDelta* pMascara);

  int32_t Prepara(const TRectVista& rect) override;
  int32_t DibujaFila(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, int32_t nivel) override;
  int32_t DibujaFilaEscalada(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, float escala) override;
  bool TieneMascaras() const override { return EstaPreparada() && m_iNum > 0; }
  int32_t GetTipo() const override { return TIPO; }
  GEFuenteMascara* Recorta(const TRectVista& rect, int32_t profundidad) override;
  void Destruye(GEFuenteMascara* pFuente) override { delete pFuente; }

  int32_t GetNum() const { return m_iNum; }
  int32_t GetCapacidad() const { return m_iCapacidad; }
  GEMascaraGraficaDelta* GetMascara(int32_t i) const { return i >= 0 && i < m_iNum ? m_apMascaras[i] : nullptr; }

 private:
  std::unique_ptr<GEMascaraGraficaDelta*[]> m_apMascaras;
  int32_t m_iNum = 0;
  int32_t m_iCapacidad = 0;
};

// The depth buffer a depth mask reads (not owned): 16-bit depths, row after row.
struct TBufferProfundidad {
  const uint16_t* pDatos = nullptr;
  int32_t iAncho = 0, iAlto = 0;
};

class GEMascaraProfundidad : public GEFuenteMascara {
 public:
  static constexpr int32_t TIPO = 2;

  // Stores everything. 0 when set up, 1 without depth data.
  int32_t Init(const TBufferProfundidad& buffer, int32_t iOrigenX, int32_t iOrigenY, int32_t iReferencia,
               float fEscala, int32_t iFilaBase, int32_t iPendienteArriba, int32_t iPendienteAbajo);
  int32_t Prepara(const TRectVista& rect) override;
  int32_t DibujaFila(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, int32_t nivel) override;
  int32_t DibujaFilaEscalada(int32_t fila, int32_t x, int32_t cuenta, uint8_t* out, float escala) override;
  bool TieneMascaras() const override { return true; }
  float GetEscala() const override { return m_fEscala; }
  int32_t GetTipo() const override { return TIPO; }
  GEFuenteMascara* Recorta(const TRectVista& rect, int32_t profundidad) override;
  void Destruye(GEFuenteMascara* pFuente) override { delete pFuente; }

  TBufferProfundidad m_Buffer;
  int32_t m_iX = 0, m_iY = 0, m_iW = 0, m_iH = 0;  // the target rectangle in the depth buffer
  int32_t m_iOrigenX = 0, m_iOrigenY = 0;
  float m_fEscala = 1, m_fInvEscala = 1;
  int32_t m_iReferencia = 0;
  int32_t m_iFilaBase = 0;
  int32_t m_iPendienteArriba = 0, m_iPendienteAbajo = 0;
  float m_fEscalaProfundidad = 0, m_fZMin = 0;  // the render target's, kept for the caller

 private:
  // The depth below which a pixel of target row `filaRel` (counted at full size) is hidden.
  int64_t Umbral(int64_t filaRel) const;
};
