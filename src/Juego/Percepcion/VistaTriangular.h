#pragma once
// The triangular sight, the one class of the sight registry: its accessors over its own block,
// its initialisation and its saved body. Ranges are kept squared and read back as square roots.
// STAND-IN(subsystem 16): looking and the derived geometry come with perception.
#include <cmath>
#include <cstdint>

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

  // Switches the sense on (bit 0 set, switched-off byte cleared) or off (that byte set).
  void Activa(bool bEncendida) override;
  bool EstaEncendida() const { return (m_uFlags & 1u) != 0 && !m_abyEstado[3]; }
  // Before a load: off, the state bytes as after a construction, no owner, no lists.
  void ResetCarga();
  // The two unit lists, then the two dummy lists: each a count, then units by token and dummies
  // by their units' tokens behind a presence word. Reading replaces the lists; a unit or dummy
  // that is not in the world fails (logged). 0 on success, 1 on failure.
  int32_t GrabaCargaListas(bool bGraba, CStreamGrabacarga* pStream);

  // AMPLITUD and VELGIROCABEZA in degrees (60 and 2 by default); the near range 20 and the
  // maximum range 700.
  int32_t Init(CMsb* pNodo, CBicho* pBicho) override;
  // The sense's part, the owner, the lists, then the 144-byte block. A failing reference or a
  // short body releases the sight and clears its valid byte.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static constexpr int32_t TAM_BLOQUE = 144;
  static constexpr float RANGO_CERCANO_INICIAL = 20.0f, RANGO_MAXIMO_INICIAL = 700.0f;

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
  // STAND-IN(subsystem 16): the sense's saved state and its second unit and dummy lists belong
  // to the sight's base and move there with perception: a word after the flag word, four state
  // bytes (the fourth set while switched off), a word, and 8 bytes.
  uint32_t m_uPalabraEstado = 0;
  uint8_t m_abyEstado[4] = {129, 0, 0, 0};
  uint32_t m_uPalabraEstado2 = 0;
  uint8_t m_abyReservado[8] = {};
  CLista<IBicho*> m_lBichosVistosAntes;
  CLista<CDummy*> m_lDummiesVistosAntes;
  // The saved block as last read: the stretches perception owns come back unchanged.
  uint8_t m_abyBloque[TAM_BLOQUE] = {};

 private:
  void ResetTriangular();
  void VaciaListas();
  // The base's lists of what is seen now, filled by a load.
  CLista<IBicho*>& BichosVistos() { return const_cast<CLista<IBicho*>&>(GetBichosVistos()); }
  CLista<CDummy*>& DummiesVistos() { return const_cast<CLista<CDummy*>&>(GetDummiesVistos()); }
  int32_t GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* pStream);
  // STAND-IN(subsystem 16): the view shape from the ranges; answers its byte.
  bool RecalculaGeometria() { return false; }
};
