#pragma once
// The triangular sight, the one class of the sight registry. Every other tick it looks (the units
// and dummies inside its shape and range with a clear line from its eye), on the ticks between it
// publishes what it saw by marking the seen units. Ranges are kept squared.
#include <cmath>
#include <cstdint>

#include "Juego/Unidades/FamiliasBase.h"

class CRejilla;

class VistaTriangular : public Vista {
 public:
  // Shapes: a wedge, a wedge behind a near fan, all directions; 3 sees nothing.
  enum TSubtipoVistaTriangular : uint32_t { QUESITO = 0, OBELISCO = 1, CIRCULAR = 2 };

  VistaTriangular() { m_iTipo = 1; }
  ~VistaTriangular() override {
    if (m_bInicializado) Libera();
  }

  // AMPLITUD and VELGIROCABEZA in degrees (60 and 2 by default; without a node 60 and 0); the
  // range 700, the fan 120 degrees out to 20; the tick phase from the owner's token.
  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  void PostInit() override;
  void Run() override;

  void SetAnguloCabeza(uint32_t aAngulo) override { m_aAnguloCabeza = aAngulo; }
  void MiraAPunto(const TVector3& vPunto) override;
  void GiraCabezaHacia(uint32_t aGiro, uint32_t aInclinacion) override;
  void SetAmplitud(uint32_t aAmplitud) override { m_aAmplitud = aAmplitud; }
  void SetRangoMaximo(float fRango) override {
    m_fRangoMaximo2 = fRango * fRango;
    CalculaRangos();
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
  // Within the near range (and, for the first, the shape) with a clear line to the point raised
  // by 10.
  bool VePunto(const TVector3& vPunto) const override;
  bool VePuntoCercano(const TVector3& vPunto) const override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  // The base's form, then the 144-byte block. 1 (not initialised) on any failure.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // Its own two, after the sight's.
  virtual float GetRangoNocturno() const { return std::sqrt(m_fRangoNocturno2); }
  virtual float GetRangoAgachado() const {
    return GetRangoFijo() ? GetRangoHorizontal() : std::sqrt(m_fRangoAgachado2);
  }

  // Whether the point lies inside the view shape as last computed, seen from the eye e.
  bool DentroForma(const TVector2& p, const TVector2& e) const;
  // The units of the eye's map grid under the search figure, visited column by column.
  void BuscaBichos(const TOjoVista& ojo);
  // One candidate: the kind, range, shape and line tests; a seen unit is marked and listed.
  void ExaminaBicho(const TOjoVista& ojo, IBicho* pCandidato);
  // The derived ranges from the maximum and the head's pitch.
  void CalculaRangos();
  // The wedge, the fan and the search figure around the eye.
  void CalculaGeometria(const TOjoVista& ojo);

  static constexpr int32_t TAM_BLOQUE = 144;
  static constexpr float RANGO_MAXIMO_INICIAL = 700.0f, RANGO_PICO_OBELISCO_INICIAL = 20.0f;

  uint32_t m_aAmplitud = 0;
  uint32_t m_aAnguloCabeza = 0;
  uint32_t m_aInclinacionCabeza = 0;
  uint32_t m_aVelGiroCabeza = 0;
  TVector2 m_vNormal1 = {0, 0}, m_vNormal2 = {0, 0};
  TVector2 m_vNormal3 = {0, 0}, m_vNormal4 = {0, 0};
  TVector2 m_vPuntoObelisco1 = {0, 0};
  TVector2 m_vPuntoObelisco2 = {0, 0};
  uint32_t m_aAmplitudObelisco = 0;
  float m_fRangoPicoObelisco2 = 0.0f;
  uint32_t m_uSubtipo = QUESITO;
  uint8_t m_byFase = 0;
  float m_fRangoMaximo2 = 0.0f;
  float m_fRangoHorizontal2 = 0.0f;
  float m_fRangoAgachado2 = 0.0f;
  float m_fRangoNocturno2 = 0.0f;
  uint8_t m_bRangoFijo = 0;
  uint8_t m_bNocturna = 0;
  // The search figure: a triangle (apex first) or a box (min x, max y, max x, min y).
  TVector2 m_avTriangulo[3] = {};
  float m_afCaja[4] = {};
  float m_fZOjo = 0.0f;

 private:
  void ResetTriangular();
  void Mira();
  void Publica();
  void BuscaBichosCelda(const TOjoVista& ojo, const CRejilla& r, int32_t iColumna, int32_t iFila);
  void BuscaDummies(const TOjoVista& ojo);
  // Squared distance and the far and near thresholds for a candidate.
  void RangosParaBicho(const TOjoVista& ojo, const CBicho& b, float& d2, float& fLejos, float& fCerca) const;
  bool VeBicho(const TOjoVista& ojo, const CBicho& b) const;
  bool VePuntoOjo(const TVector3& vPunto, CSector* pSector, const TOjoVista& ojo, uint8_t* pbyCerca,
                  bool bCorto) const;
  bool EstabaVisto(const CBicho* pBicho) const;
  bool CajaCubre() const;
  int32_t GrabaCargaBloque(bool bGraba, CStreamGrabacarga* pStream);
};
