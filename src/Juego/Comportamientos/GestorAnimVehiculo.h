#pragma once
// The animation manager of trucks, jeeps and the inflatable boat: every tick it turns the
// vehicle's motion into its model's pose (steering, wheel roll, hull tilt with the ground and with
// acceleration, skids in fast curves), keeps the seated occupants on the tilted hull, times the
// boat rower's oar splashes, and plays the destruction. Created and bound by its vehicle
// behaviour, which gives it the gear every tick. Main thread only.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/AnimacionPasajeros.h"

class CBicho;
class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
class GestorEstadosVehiculo;

class CGestorAnimVehiculo final : public IAnimacionPasajeros {
 public:
  enum TModo : int32_t { MODO_RAILES = 0, MODO_LIBRE = 1 };
  enum TDerrape : int32_t {
    STD_SIN_DERRAPAR = 0,
    STD_DERRAPANDO = 1,
    STD_ESPERANDO_CORREGIR_ANGULO = 2,
    STD_INESTABILIDAD = 3,
  };
  // Wheels in the bones' order.
  enum { RUEDA_TI, RUEDA_DI, RUEDA_DD, RUEDA_TD, NUM_RUEDAS };
  static constexpr int32_t NUM_HISTORIAL = 10;
  static constexpr int32_t TAM_BLOQUE_1 = 320, TAM_BLOQUE_2 = 164, TAM_BLOQUE_3 = 124;

  CGestorAnimVehiculo() = default;
  ~CGestorAnimVehiculo() override = default;

  // 0, or 1 for a type the manager does not animate.
  int32_t Init(const CMsb* pNodo);
  // 0 when bound, and for a unit without an animator (left unbound: Run idles); 1 for no unit, a
  // manager bound already, no engine or a missing wheel bone.
  int32_t Liga(CBicho* pBicho, GestorEstadosVehiculo* pEstados);
  // The binding once the wheel bones are known (their model positions, rear-left, front-left,
  // front-right, rear-right); Liga finds them in the unit's model. 0.
  int32_t LigaConHuesos(CBicho* pBicho, GestorEstadosVehiculo* pEstados, const TVector3* aHuesos);
  void Desliga() { m_pBicho = nullptr; }
  void SetEstados(GestorEstadosVehiculo* p) { m_pEstados = p; }
  void SetMarcha(int32_t iMarcha) { m_iMarcha = iMarcha; }
  // The unit's position and heading become the previous ones.
  void TomaPosicionAnterior();
  void Run();
  // The tick's ground fit and tilt alone (part of Run for trucks and jeeps).
  void AjustaAlSuelo() { PasoInclinacion(); }
  bool EstaQuieto() const { return !m_bRampaLongitudinal && !m_bRampaTransversal && !m_bExplotando; }
  void Destruye();
  void AlEmpezarEntrada(bool bConduce, bool bAnimado) override;
  void AlSentarPasajero(bool bAsientoConductor) override;
  bool ParametrosPasajero(float* pf0, float* pf1) const override {
    GetParametrosPasajero(pf0, pf1);
    return true;
  }
  // The hull's total pitch and roll in radians.
  void GetParametrosPasajero(float* pfCabeceo, float* pfBalanceo) const;
  void DebugInfo(DebugTraceList* pTraza) const;
  // Every member is reset before a load; 0, or 1 (not initialised) on a short or refused field.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  bool EstaLigado() const { return m_pBicho != nullptr; }
  int32_t GetTipo() const { return m_eTipo; }
  float GetFactorVolante() const { return m_fFactorVolante; }
  float GetGiroRuedaDelantera() const { return m_fGiroRuedaDelantera; }
  uint32_t GetGiroRueda(int32_t i) const { return m_aGiroRuedas[i]; }
  float GetCabeceoTotal() const;
  float GetBalanceoTotal() const;
  float GetAlturaCasco() const { return m_fAlturaCasco; }
  float GetAlturaRueda(int32_t i) const { return m_aAlturaRuedas[i]; }
  int32_t GetEstadoDerrape() const { return m_eDerrape; }
  float GetAnguloDerrape() const { return m_fAnguloDerrape; }
  bool Explotando() const { return m_bExplotando != 0; }

 private:
  void Reset();
  void Movimiento();
  void PasoVolante();
  void PasoRuedas();
  void PasoInclinacion();
  void PasoDerrape();
  void PasoRemo();
  void ColocaOcupantes();
  void PosaModelo();
  void CambiaDerrape(int32_t e);
  void PonDerrapeEnModelos(bool bQuita);
  CBicho* Conductor() const;
  bool GrabaCargaBloques(bool bGraba, CStreamGrabacarga* s);

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  GestorEstadosVehiculo* m_pEstados = nullptr;
  int32_t m_eModo = MODO_RAILES;
  int32_t m_eTipo = -1;
  int32_t m_iMarcha = 0;
  uint8_t m_bFlagSinUso = 0;
  uint8_t m_bExplotando = 0;
  TVector3 m_vHuesoTorreta{0, 0, 0};
  float m_fRuedasRadio = 0, m_fMaxAnguloVelMin = 0, m_fMaxAnguloVelMax = 0, m_fAvanceLineal = 0, m_fAvanceAngular = 0;
  TVector3 m_aHuesos[NUM_RUEDAS] = {};
  float m_aAlturaRuedas[NUM_RUEDAS] = {};
  float m_fGiroRuedaDelantera = 0;
  float m_fVolanteVelMin = 0, m_fVolanteVelMax = 0, m_fVolanteAcel = 0;
  uint8_t m_bRampaVolante = 0;
  float m_fPasoVolante = 0, m_fObjetivoVolante = 0;
  float m_fLongitudinalDefecto = 0, m_fTransversalDefecto = 0;
  int32_t m_nBrazosExplosion = 0;
  float m_fMaxLongitudinal = 0, m_fMaxTransversal = 0, m_fAcelLongitudinal = 0, m_fAcelTransversal = 0;
  float m_fFactorLongitudinal = 0, m_fFactorTransversal = 0;
  uint8_t m_bRampaLongitudinal = 0, m_bRampaTransversal = 0;
  float m_fPasoLongitudinal = 0, m_fPasoTransversal = 0, m_fObjetivoLongitudinal = 0, m_fObjetivoTransversal = 0;
  float m_fInercialLongitudinal = 0, m_fInercialTransversal = 0;
  float m_fTerrenoLongitudinal = 0, m_fTerrenoTransversal = 0;
  float m_fAlturaCasco = 0;
  int32_t m_iPalabraSinUso = 0;
  float m_fAnchuraIz = 0, m_fAnchuraDer = 0, m_fLarguraDetras = 0, m_fLarguraDelante = 0;
  float m_fFactorVolante = 0.5f;
  uint32_t m_aGiroRuedas[NUM_RUEDAS] = {};
  TVector3 m_vPosAnterior{0, 0, 0};
  uint32_t m_aRumboAnterior = 0;
  TVector3 m_vMovimiento{0, 0, 0};
  float m_fModulo = 0, m_fVelConSigno = 0;
  uint32_t m_aGiroTick = 0;
  TVector2 m_vMovimientoAnterior{0, 0};
  float m_fVelLateral = 0, m_fVelAvance = 0, m_fAcelLateral = 0, m_fAcelAvance = 0;
  // The second block.
  char m_szAniExplotando[100] = {};
  uint8_t m_bCambiarAni = 0;
  int32_t m_iSecExplotando = -1;
  int32_t m_nFramesExplosion = 0;
  int32_t m_aMarcasRemo[4] = {};  // "SONIDO_REMAR" forward, backward, "CHAPUZON_REMO" forward, backward
  float m_aPosRelGen[2][3] = {};  // forward and backward sequence: angle, distance, height
  uint8_t m_aMarcaTocada[2] = {};
  int32_t m_aFrameTocado[2] = {};
  // The third block.
  int32_t m_aHistorialDerrape[NUM_HISTORIAL] = {};
  int32_t m_iEscribeDerrape = 0, m_nHistorialDerrape = 0, m_nCambiosDerrape = 0;
  uint8_t m_bDerrape = 0;
  int32_t m_eDerrape = STD_SIN_DERRAPAR;
  TVector3 m_vEjeIzquierda{0, 0, 0}, m_vEjeDerecha{0, 0, 0};
  int32_t m_iUmbralPrederrape = 0, m_iTicksParoDerrape = 0;
  float m_fMaxAnguloDerrape = 0, m_fVelDerrape = 0, m_fCorreccionNormal = 0, m_fCorreccionRapida = 0;
  uint8_t m_bDerrapeIzquierda = 0;
  int32_t m_iContadorDerrapeInicial = 0, m_iContadorDerrape = 0;
  float m_fAnguloDerrape = 0;
};
