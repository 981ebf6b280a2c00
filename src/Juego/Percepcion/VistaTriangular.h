#pragma once
// The triangular sight, the one class of the sight registry: its accessors over its own block.
// Ranges are kept squared and read back as square roots.
// STAND-IN(subsystem 16): looking, the derived geometry, initialisation and the saved block come
// with perception.
#include <cmath>

#include "Juego/Unidades/FamiliasBase.h"

class VistaTriangular : public Vista {
 public:
  VistaTriangular() { m_iTipo = 1; }
  ~VistaTriangular() override {
    if (m_bInicializado) Libera();
  }

  void SetAnguloCabeza(uint32_t aAngulo) override { m_aAnguloCabeza = aAngulo; }
  void SetAmplitud(uint32_t aAmplitud) override { m_aAmplitud = aAmplitud; }
  bool SetRangoMaximo(float fRango) override {
    m_fRangoMaximo2 = fRango * fRango;
    return RecalculaGeometria();
  }
  void SetRangoFijo(bool b) override { m_bRangoFijo = b ? 1 : 0; }
  void SetSubtipo(uint32_t uSubtipo) override {
    if (uSubtipo < 4) m_uSubtipo = uSubtipo;
  }
  void SetAmplitudObelisco(uint32_t aAmplitud) override { m_aAmplitudObelisco = aAmplitud; }
  void SetRangoPicoObelisco(float fRango) override { m_fRangoPicoObelisco2 = fRango * fRango; }
  uint32_t GetAnguloCabeza() const override { return m_aAnguloCabeza; }
  uint32_t GetInclinacionCabeza() const override { return m_aInclinacionCabeza; }
  uint32_t GetAmplitud() const override { return m_aAmplitud; }
  uint32_t GetAmplitudObelisco() const override { return m_aAmplitudObelisco; }
  float GetRangoMaximo() const override { return std::sqrt(m_fRangoMaximo2); }
  float GetRangoHorizontal() const override { return std::sqrt(m_fRangoHorizontal2); }
  float GetRangoPicoObelisco() const override { return std::sqrt(m_fRangoPicoObelisco2); }
  uint32_t GetSubtipo() const override { return m_uSubtipo; }
  bool EsNocturna() const override { return m_bNocturna != 0; }
  const TVector2* GetPuntoObelisco1() const override { return &m_vPuntoObelisco1; }
  const TVector2* GetPuntoObelisco2() const override { return &m_vPuntoObelisco2; }
  bool GetRangoFijo() const override { return m_bRangoFijo != 0; }

  // Its own two, after the sight's.
  virtual float GetRangoNocturno() const { return std::sqrt(m_fRangoNocturno2); }
  virtual float GetRangoAgachado() const {
    return GetRangoFijo() ? GetRangoHorizontal() : std::sqrt(m_fRangoAgachado2);
  }

  uint32_t m_aAmplitud = 0;
  uint32_t m_aAnguloCabeza = 0;
  uint32_t m_aInclinacionCabeza = 0;
  uint32_t m_aVelGiroCabeza = 0;
  TVector2 m_vPuntoObelisco1 = {0, 0};
  TVector2 m_vPuntoObelisco2 = {0, 0};
  uint32_t m_aAmplitudObelisco = 0;
  float m_fRangoPicoObelisco2 = 0.0f;
  uint32_t m_uSubtipo = 0;
  uint8_t m_byCalculado = 0;
  float m_fRangoMaximo2 = 0.0f;
  float m_fRangoHorizontal2 = 0.0f;
  float m_fRangoAgachado2 = 0.0f;
  float m_fRangoNocturno2 = 0.0f;
  uint8_t m_bRangoFijo = 0;
  uint8_t m_bNocturna = 0;

 private:
  // STAND-IN(subsystem 16): the view shape from the ranges; answers its byte.
  bool RecalculaGeometria() { return false; }
};
