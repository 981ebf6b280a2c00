#pragma once
// The weapon handler of a player-controlled squad member. It keeps no weapon list: the weapon is
// one of a fixed set of kinds, the ammunition is counted on the carried items, each shot goes at
// once through the shot support, and the animation is one of a fixed set of sequences per weapon
// and posture. The sub-machine gun fires a sweeping burst of eight shots on consecutive ticks.
// Owned by the squad member's behaviour; run once per tick from its run. Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Manejables/GestorDisparadorAliado.h"

class CComporUsuario;

class CGestorDisparadorAliado final : public IGestorDisparadorAliado {
 public:
  // Internal states.
  enum TEstadoInterno : int32_t {
    EI_INACTIVO = 0, EI_ENFUNDANDO = 1, EI_DESENFUNDANDO = 2, EI_DISPARANDO_DUMMY = 3, EI_DISPARANDO_BICHO = 4,
    EI_DISPARANDO_POSICION = 5
  };
  // Reload-tick slots, in the saved order.
  enum TRecarga : int32_t { RC_PISTOLA = 0, RC_ARPON, RC_METRALLETA, RC_RIFLE_CORTO, RC_BAZOOKA, RC_TIRACHINAS, NUM_RECARGAS };
  static constexpr int32_t DISPAROS_RAFAGA = 8;
  static constexpr int32_t MUNICION_ILIMITADA = 32000;

  CGestorDisparadorAliado() = default;
  ~CGestorDisparadorAliado() override { Desactiva(); }

  // ---- The behaviour's view ----
  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void QuitaBicho() override { m_pBicho = nullptr, m_pUsuario = nullptr; }
  void Desactiva();
  bool EstaInicializado() const { return m_bInicializado != 0; }
  void Run() override;
  bool EstaDesenfundada() const override { return m_bDesenfundada != 0; }
  void RellenaInfo(TInfoAliado* pInfo) const override;
  void DebugInfo(DebugTraceList* pTraza) const override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // ---- The user actions' orders ----
  int32_t SeleccionaArma(int32_t iTipoArma) override;
  int32_t SeleccionaPistola() override;
  int32_t RecuperaArmaMostrada() override;
  int32_t RecuperaArmaMostradaSinTests();
  bool ArmaDisponible() const override;
  int32_t GetArmaMostrada() const override { return m_iArmaMostrada; }
  int32_t Desenfunda() override;
  int32_t Enfunda();
  int32_t EnfundaCuandoPueda() override;
  int32_t Cancela() override;
  int32_t GetEstado() const override { return m_iEstadoOrden; }
  int32_t DisparaABicho(CBicho* pBlanco) override;
  int32_t DisparaADummy(CDummy* pBlanco) override;
  int32_t DisparaAPosicion(const TVector3& vPunto, CSector* pSector) override;
  bool PuedeDispararABicho(CBicho* pBlanco) const;
  bool PuedeDispararADummy(CDummy* pBlanco) const;
  bool PuedeDispararAPosicion(const TVector3& vPunto) const;

  // The reload ticks of a weapon kind for the handler's difficulty (0 for a kind without).
  int32_t TicksRecarga(int32_t iTipoArma) const;
  // Spends one round of the selected weapon; false when there is none.
  bool GastaMunicion();
  // The debug names of the weapon kinds, internal states and order states.
  static const char* NombreArma(int32_t iTipoArma);

  // ---- Fields, in the saved order ----
  int32_t m_iEstadoInterno = EI_INACTIVO;
  int32_t m_iEstadoOrden = ORDEN_INACTIVA;
  int32_t m_iArma = ARMA_NINGUNA;
  int32_t m_iArmaMostrada = ARMA_NINGUNA;
  TVector3 m_vPosObjetivo = {0.0f, 0.0f, 0.0f};
  uint8_t m_bInicializado = 0;
  uint8_t m_bDesenfundada = 0;
  uint8_t m_bSinTests = 0;          // skip the can-hit tests and the shots' range checks
  uint8_t m_bEnfundarCuandoPueda = 0;
  int32_t m_iSecuencia = -1;
  CBicho* m_pBicho = nullptr;
  CBicho* m_pBichoObjetivo = nullptr;
  CDummy* m_pDummyObjetivo = nullptr;
  CComporUsuario* m_pUsuario = nullptr;
  int32_t m_aiTicksRecarga[NUM_RECARGAS] = {};
  int32_t m_iCuentaRecarga = 0;
  uint8_t m_bRafaga = 0;
  int32_t m_iTicksSiguiente = 0;
  int32_t m_iDisparosRestantes = 0;
  uint32_t m_aAnguloRafaga = 0;
  uint32_t m_aPasoRafaga = 0;
  TVector3 m_vCentroRafaga = {0.0f, 0.0f, 0.0f};
  float m_fRadioRafaga = 0.0f;

 private:
  bool Ocupado() const { return m_iEstadoOrden == ORDEN_EJECUTANDO; }
  void LimpiaObjetivos();
  void LimpiaRafaga();
  void Reinicia();
  // Plays a sequence on the behaviour and, when its dummy is in use, on the dummy.
  void LanzaSecuencia(int32_t iSecuencia);
  void EmpiezaEnfundar();
  // Starts a shot of the kind `iEstado` at the stored target.
  int32_t EmpiezaDisparo(int32_t iEstado);
  void DisparaYa();
  void EmpiezaRafaga(const TVector3& vObjetivo);
  void PasoRafaga();
  void TerminaRafaga();
  bool MiraPorVentana() const;
  bool TieneArmaTipo(int32_t iTipoArma) const;
  int32_t GrabaCargaCampos(bool bGraba, CStreamGrabacarga* p);
  int32_t GrabaCargaRafaga(bool bGraba, CStreamGrabacarga* p);
  bool EstadoCargadoValido() const;
};

std::unique_ptr<IGestorDisparadorAliado> CreaGestorDisparadorAliado();
