#pragma once
// The tank's animation manager: every tick it turns the tank's logical state into its model's
// pose: the two tracks' advance (or a half-track's steering and wheel roll), the hull's pitch and
// roll over the ground and under acceleration, each road wheel's height, the turret and the cannon
// with its recoil, the hull's rock when the cannon fires or a shell hits it, the hatch lid, a
// passenger leaning out of the hatch and those riding inside; it flies the tank's own shell to its
// impact and plays the destruction. Created and bound by the tank behaviour (or by a vehicle
// interior), which hands it the turret and cannon controllers and runs it. Main thread only.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/AnimacionPasajeros.h"
#include "Juego/Comportamientos/PiezasAnimVehiculo.h"

class CBicho;
class CMsb;
class CSector;
class CStreamGrabacarga;
class DebugTraceList;
class GestorGiros;
struct TPasajeroHabitaculo;

class CGestorAnimTanque : public IAnimacionPasajeros {
 public:
  enum TModo : int32_t { MODO_RAILES = 0, MODO_LIBRE = 1 };
  enum TTipo : int32_t { TANQUE_PANZER = 0, TANQUE_T18 = 1, TANQUE_SDK = 2 };
  static constexpr int32_t RUEDAS = 6;
  static constexpr int32_t TAM_BLOQUE_1 = 740;

  CGestorAnimTanque() = default;
  ~CGestorAnimTanque() override { m_bInicializado = 0; }

  // The GESTOR_ANIMACIONES node (null: every setting 0); never fails.
  int32_t Init(const CMsb* pNodo);
  void Reset();
  // 0 when bound: the turret bone (its absence is logged, the wheels are then not looked up) and
  // the kind's wheel bones, 1 when a wheel bone is missing. Nothing bound, 1: no unit, no 3D
  // controller.
  int32_t Liga(CBicho* pBicho);
  // The binding with the bones given (model space; the first four of each side for a half-track).
  void LigaConHuesos(CBicho* pBicho, const TVector3& vTorreta, const TVector3* aIzq, const TVector3* aDer);
  void Desliga();
  int32_t SetGiroTorreta(GestorGiros* p) { m_pTorreta = p; return 0; }
  int32_t SetGiroCanion(GestorGiros* p) { m_pCanion = p; return 0; }
  void SetMarcha(int32_t iMarcha) { m_iMarcha = iMarcha; }
  // The unit's position and heading become the last ones.
  void TomaPosicion();
  void Run();
  // The tick's track roll and ground fit alone (part of Run).
  void AjustaAlSuelo() {
    if (m_eTipo >= 0 && m_pBicho) PasoOrugas(), PasoSuelo();
  }
  // The firing sequence towards the point (its sector).
  void Dispara(const TVector3& vPunto, CSector* pSector);
  // The hull rocks from a shell fired at it from the origin.
  void RecibeCanonazo(const TVector3& vOrigen);
  void IniciaDestruccion();
  // The hatch opens and closes when an animated entry starts; the seated notice does nothing.
  void AbreTapa(bool bConductor, bool bAnimado);
  void AlEmpezarEntrada(bool bConduce, bool bAnimado) override { AbreTapa(bConduce, bAnimado); }
  void AlSentarPasajero(bool /*bAsientoConductor*/) override {}
  // A passenger leans out of the hatch (one at a time), and goes back in.
  void Asoma(TPasajeroHabitaculo* pEntrada);
  void Esconde();
  // After a load: the leaning-out passenger's entry found again in the cabin.
  void BuscaAsomado();
  bool EstaQuieto() const;
  // The muzzle in the world for the turret's absolute angle and the cannon's elevation.
  TVector3 PuntoBoca(uint32_t aTorretaAbsoluta, uint32_t aElevacion) const;
  void DebugInfo(DebugTraceList* pTraza) const;
  // Every field reset before a load; 0, or 1 (not initialised) on a short or refused field.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  bool EstaLigado() const { return m_pBicho != nullptr; }
  bool Disparando() const { return m_bDisparando != 0; }
  bool RecibiendoCanonazo() const { return m_bCanonazo != 0; }
  bool Explotando() const { return m_Explosion.bExplotando != 0; }
  bool Asomado() const { return m_bAsomado != 0; }
  CBicho* GetAsomado() const { return m_pAsomado; }
  const TVector3& HuesoTorreta() const { return m_vHuesoTorreta; }
  int32_t GetTipo() const { return m_eTipo; }
  int32_t GetModo() const { return m_eModo; }
  int32_t TicksVuelo() const { return m_iTicksVuelo; }
  bool ImpactoHecho() const { return m_bImpactoHecho != 0; }
  const TVector3& PuntoImpacto() const { return m_vPuntoImpacto; }
  const TBalanceoVehiculo& Balanceo() const { return m_Balanceo; }
  const TInclinacionInercial& Inercial() const { return m_Inercial; }
  float CabeceoTerreno() const { return m_fTerrenoLong; }
  float BalanceoTerreno() const { return m_fTerrenoTrans; }
  float AlturaCasco() const { return m_fAlturaCasco; }
  float AlturaRueda(int32_t iLado, int32_t i) const { return m_aAlturas[iLado][i]; }
  float Oruga(int32_t iLado) const { return m_aOruga[iLado]; }
  float Retroceso() const { return m_fRetroceso; }
  float PosTapa() const { return m_fPosTapa; }
  bool TapaActiva() const { return m_bTapaActiva != 0; }
  float FactorVolante() const { return m_fVolante; }
  float GiroRuedaDelantera() const { return m_fGiroDelantera; }

 private:
  void PasoVolante();
  void PasoOrugas();
  void PasoRuedasSdk();
  void PasoSuelo();
  void PasoDisparo();
  void PasoCanonazo();
  void ColocaAsomado(bool bTodo);
  void ColocaOcupantes();
  void PosaModelo();
  void PasoTapa();
  void Impacto();
  int32_t NumRuedas() const { return m_eTipo == TANQUE_SDK ? 4 : RUEDAS; }
  float AnguloTorreta() const;
  float AnguloCanion() const;
  bool Campos(bool bGraba, CStreamGrabacarga* s);

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  GestorGiros* m_pTorreta = nullptr;
  GestorGiros* m_pCanion = nullptr;
  // The first block, in its saved order.
  int32_t m_eModo = MODO_RAILES;
  int32_t m_eTipo = -1;
  uint8_t m_bDisparando = 0, m_bCanonazo = 0;
  int32_t m_iMarcha = 0;
  float m_fRuedasRadio = 0, m_fAvanceLineal = 0, m_fAvanceAngular = 0, m_fMaxAnguloVelMin = 0, m_fMaxAnguloVelMax = 0;
  TVector3 m_aRuedas[2][RUEDAS] = {};  // left, right; model space
  float m_aAlturas[2][RUEDAS] = {};
  uint8_t m_aSinUso[48] = {};
  float m_fGiroDelantera = 0;
  float m_fVolanteVelMin = 0, m_fVolanteVelMax = 0, m_fVolanteAcel = 0;
  uint8_t m_bRampaVolante = 0;
  float m_fPasoVolante = 0, m_fObjetivoVolante = 0;
  TInclinacionInercial m_Inercial;
  float m_fTerrenoLong = 0, m_fTerrenoTrans = 0, m_fAlturaCasco = 0;
  int32_t m_iPalabraSinUso = 0;
  float m_aPlano[3] = {};  // PLANO0_FACTOR .. PLANO2_FACTOR
  float m_fMaxDifAltura = 0;
  float m_fAnchuraIz = 0, m_fAnchuraDer = 0, m_fLarguraDetras = 0, m_fLarguraDelante = 0;
  float m_fVolante = 0.5f;
  uint32_t m_aGiroRuedas[2][RUEDAS] = {};
  float m_aOruga[2] = {};
  TBalanceoVehiculo m_Balanceo;
  float m_fHolgura = 0;
  int32_t m_iEtapa0Retroceso = 0, m_iEtapa1Retroceso = 0;
  float m_fMaxRetroceso = 0, m_fRetrocesoTanto = 0;
  float m_fRetroceso = 0, m_fFactorRetroceso = 1, m_fPendienteRetroceso = 0;
  int32_t m_nBrazos = 0;
  float m_fVelBala = 0;
  int32_t m_iTicksVuelo = 0;
  uint8_t m_bImpactoHecho = 1, m_bHacerExplosion = 0;
  TVector3 m_vPuntoImpacto{0, 0, 0};
  int32_t m_aTapa[4] = {};  // T0TAPA .. T3TAPA
  float m_fMaxTapa = 0;
  uint8_t m_bTapaActiva = 0;
  int32_t m_iContadorTapa = 0;
  float m_fPosTapa = 0;
  TVector3 m_vHuesoTorreta{0, 0, 0};
  uint8_t m_bAsomado = 0;
  TMovimientoVehiculo m_Mov;
  // Saved apart.
  CSector* m_pSectorImpacto = nullptr;
  CBicho* m_pAsomado = nullptr;
  TPasajeroHabitaculo* m_pEntradaAsomado = nullptr;  // not saved: found again after a load
  TExplosionVehiculo m_Explosion;
};
