#pragma once
// The mission's score: casualties, hits and damage by side, sightings, time and loads, and a mark
// from 1 to 5 of five of them against the mission's bounds for the difficulty level, weighted by
// the global parameters PONDERACION_*. 255 is a mark that cannot be computed.
#include <array>
#include <cstdint>

class CMsb;
class IBicho;
struct TImpacto;
struct PuntuacionMision;

class CScoreIntendencia {
 public:
  static constexpr uint8_t NOTA_INVALIDA = 255;
  static constexpr int32_t TAM_GRABADO = 145;
  // The five bound pairs, in saved order.
  enum : int32_t { TIEMPO_EMPLEADO = 0, DANO_RECIBIDO, BAJAS, BAJAS_SIN_DISPARO, VECES_VISTO, NUM_PARES };

  // Never fails: missing or broken data is logged and makes the marks 255.
  int32_t Init(const CMsb* pLista);
  void Tick() { Suma(m_iTicks); }
  void MuerteBicho(const IBicho* pBicho);
  void Impacto(const IBicho* pTirador, const IBicho* pBlanco, const TImpacto* pImpacto);
  void CuentaVisto() { Suma(m_iVecesVisto); }
  void CuentaCarga() { Suma(m_iCargas); }
  void FinPeriodoSinDisparo() { m_bPeriodoSinDisparo = 0; }
  // The side class of a unit: 0 allies, 1 scripted allies, 2 Germans, 3 neutrals.
  static int32_t Clase(const IBicho* pBicho);
  static uint8_t NotaParcial(int32_t iA, int32_t iB, int32_t iValor);
  // The five partial marks: damage received, enemy casualties, casualties without shooting,
  // times seen, time used.
  uint8_t NotaDano() const;
  uint8_t NotaBajas() const;
  uint8_t NotaSinDisparo() const;
  uint8_t NotaVisto() const;
  uint8_t NotaTiempo() const;
  uint8_t Nota() const;
  void GetTiempo(int32_t& iHoras, int32_t& iMinutos, int32_t& iSegundos) const;
  // The score page's view of it.
  void Rellena(PuntuacionMision& p) const;
  // 145 bytes.
  void GrabaCarga(class CCampoGrabacarga& c);

  uint8_t m_bInicializado = 0;
  uint8_t m_bPeriodoSinDisparo = 1;
  int32_t m_iAlemanesSinDisparo = 0;
  int32_t m_iImpactosSilenciosos = 0;
  int32_t m_iVecesVisto = 0;
  int32_t m_iTicks = 0;
  int32_t m_iCargas = 0;
  std::array<int32_t, 4> m_aiMuertes{}, m_aiImpactosRecibidos{}, m_aiImpactosDados{}, m_aiDanoRecibido{},
      m_aiDanoDado{};
  std::array<std::array<int32_t, 2>, NUM_PARES> m_aPares{};
  uint8_t m_bError = 0;

 private:
  // Counters stop at their largest value.
  static void Suma(int32_t& i) {
    if (i < INT32_MAX) ++i;
  }
};
