#pragma once
// A shoal of fish ("ComporBancoPeces"): one unit stands for the whole shoal, drawn as small groups
// of fish (multi-fish) that move inside a volume around the shoal's centre. The shoal swims round
// its bank route, flees from units that come near and, called with fish food, swims to the caller
// and whirls around him for a while before going back to its route. It moves its unit itself,
// after a line test through the water. The multi-fish models are only drawn: they advance while
// their scenario is shown and feed no logic, saved game or checksum. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Utils/Aleatorio.h"

class CModelo3DMundo;
class CSector;

class ComporBancoPeces final : public CComportamiento {
 public:
  enum TEstado : int32_t { ST_SIGUIENDO_RUTA = 0, ST_HUYENDO, ST_COMIENDO, ST_PRIMER_RUN, ST_NULO };
  enum TEstadoBanco : int32_t { STB_INACTIVO = 0, STB_SIGUIENDO_RUTA, STB_YENDO_A_POSICION, STB_NULO = 4 };
  enum TEstadoMultipeces : int32_t { STM_INACTIVO = 0, STM_LINEA_RECTA, STM_REMOLINO, STM_NULO };
  enum TEstadoVolumen : int32_t { ST_MOVV_NORMAL = 0, ST_MOVV_EXPANDIENDO, ST_MOVV_CONTRAYENDO, ST_MOVV_NULO };
  static constexpr int32_t MAX_MULTIPECES = 64;
  static constexpr int32_t MAX_PUNTOS_RUTA = 256;
  static constexpr int32_t TIEMPO_COMIENDO_DEFECTO = 100;  // the sample's value
  static constexpr float RADIO2_AMENAZA = 40000.0f, RADIO2_AMENAZA_CERCANA = 10000.0f;
  static constexpr float DISTANCIA_HUIDA = 150.0f;
  static constexpr int32_t TICKS_IGNORANDO_EN_HUIDA = 100;
  // The models' drawn size: both factors of CModelo3DMundo::SetEscala.
  static constexpr float ESCALA_MODELOS = 10.0f;

  struct TMultiPez {
    TVector3 vPos{0, 0, 0}, vPosAnterior{0, 0, 0};
    uint32_t aRumbo = 0, aCambioRumbo = 0;
    int32_t iFase = 0;
    TVector3 vDesp{0, 0, 0}, vVelDesp{0, 0, 0};
    int32_t iCuentaDeambula = 0;
    TVector3 vDespRemolino{0, 0, 0};
    float fRadioRemolino = 0.0f;
    uint32_t aVelRemolino = 0, aAnguloRemolino = 0;
    float fLambdaRemolino = 0.0f, fIncLambdaRemLin = 0.0f;
  };
  struct TTramo {
    int32_t iInicio = 0, iFin = 0;
    float fInvLongitud = 0.0f;
    uint32_t aRumbo = 0;
  };

  ComporBancoPeces();
  ~ComporBancoPeces() override;
  void Desactiva() override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t GetEstado() const { return m_eEstado; }
  int32_t GetEstadoBanco() const { return m_eEstadoBanco; }
  int32_t GetEstadoMultipeces() const { return m_eEstadoMultipeces; }
  int32_t GetTramoActual() const { return m_iTramoActual; }
  int32_t GetTiempoComiendo() const { return m_iTiempoRestanteComiendo; }
  const TVector3& GetPosBanco() const { return m_v3PosBanco; }
  const std::vector<TMultiPez>& MultiPeces() const { return m_MultiPez; }
  const std::vector<TTramo>& Tramos() const { return m_Tramos; }
  size_t NumModelos() const { return m_Modelos.size(); }
  const CModelo3DMundo* Modelo(size_t i) const { return i < m_Modelos.size() ? m_Modelos[i].get() : nullptr; }
  const CAleatorio& Aleatorio() const { return m_Aleatorio; }

  // One whirl step of the multi-fish, public for the benchmark.
  void PasoRemolino();

 private:
  struct TLinea;
  void Libera();
  void Limpia();
  float Fraccion();
  bool LineaAgua(const TVector3& a, const TVector3& b, CSector* pSector, TLinea* pLinea) const;
  void PrimerRun();
  void VuelveARuta();
  int32_t TramoMasCercano() const;
  void Avanza(const TVector3& vObjetivo, float fVel, bool bSuave);
  void PasoRuta();
  void IniciaMovimiento(const TVector3& vObjetivo, float fVel, bool bObstaculos, bool bAcelera, bool bDecelera);
  void PasoYendo();
  void Huye(const TVector3& vAmenaza, const TVector2& vVelAmenaza, bool bCerca);
  void PasoComiendo();
  void PasoDeambula();
  void PasoMultipeces();
  void Confirma();
  void ActualizaModelos();
  std::unique_ptr<CModelo3DMundo> CreaModelo(size_t i) const;
  bool GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* p);

  std::vector<TMultiPez> m_MultiPez;
  std::vector<std::unique_ptr<CModelo3DMundo>> m_Modelos;  // view state, one per multi-fish
  int32_t m_nMultiPeces = 1;
  char m_szRuta[32] = {};
  std::vector<TVector3> m_Puntos;
  std::vector<TTramo> m_Tramos;
  int32_t m_iTramoActual = 0;
  float m_fProgresoTramo = 0.0f;
  TVector3 m_v3PosBanco{0, 0, 0};
  TVector3 m_vReservado{0, 0, 0};
  float m_fVelRuta = 1.0f, m_fVelHuida = 5.0f, m_fVelComiendo = 4.0f;
  TVector3 m_vVelocidad{0, 0, 0};
  uint32_t m_aRumbo = 0;
  CAleatorio m_Aleatorio;
  uint8_t m_bRecursos = 0;
  CBicho* m_pLlamador = nullptr;
  int32_t m_nTraza_Indice_Rotacion_Huida = 0;
  int32_t m_eEstado = ST_NULO;
  int32_t m_iTiempoRestanteComiendo = 0;
  uint8_t m_bYendoAComida = 0, m_bEnComida = 0;
  int32_t m_iCuentaReaproximacion = 0;
  int32_t m_nTiempoIgnorandoBichosEnHuida = 0;
  int32_t m_iTicksComiendo = TIEMPO_COMIENDO_DEFECTO;
  int32_t m_eEstadoBanco = STB_NULO;
  TVector3 m_vInicioYendo{0, 0, 0}, m_vFinYendo{0, 0, 0};
  float m_fLambda_YendoAPosicion = 0.0f, m_fInvDistancia = 0.0f, m_fVelYendo = 0.0f;
  uint8_t m_bAceleraSuavementeAlSalir_YendoAPosicion = 0, m_bDeceleraSuavementeAlLlegar_YendoAPosicion = 0;
  uint8_t m_bCumplido_STB_YENDO_A_POSICION = 0, m_bAlcanzado = 0, m_bYendoAPosicion_SuperaParedes = 0;
  TVector3 m_vObjetivoFinal{0, 0, 0};
  uint8_t m_bDeceleraGuardado = 0;
  int32_t m_eEstadoMultipeces = STM_NULO;
  int32_t m_aiReservados[2] = {0, 0};
  float m_fFactorEntradaRemolino = 1.0f, m_fFactorSalidaRemolino = 1.0f;
  int32_t m_eEstadoVolumen = ST_MOVV_NULO;
  float m_fVolumenOcupado = 100.0f, m_fVolumenActual = 100.0f;
};
