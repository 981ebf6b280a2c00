#pragma once
// Watching: the squad member stands or crouches with a drawn weapon, keeps its head on the
// nearest enemy its sight lists and fires at it. It is the member's default action.
#include <memory>

#include "Juego/Unidades/AcUsuario.h"

class CDummy;
class Vigilador;

class AUApostarse : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 83;
  enum TEstado : int32_t {
    AP_GIRANDO = 0, AP_CAMBIANDO_POSTURA, AP_VIGILANDO, AP_ENFUNDANDO, AP_SIN_MUNICION, AP_ESPERANDO_DISPARO,
    AP_INACTIVO, NUM_ESTADOS
  };
  static constexpr uint32_t FLAG2_APOSTARSE = 0x4000, FLAG_APOSTADO = 0x40000000, FLAG_EN_VENTANA = 0x100;
  // The kinds a watching member looks for: SOLDADO, PATRULLERO, METRALLERO, MORSA; and tanks only.
  static constexpr uint32_t TIPOS_ENEMIGOS = 0x10000019, TIPO_TANQUE = 0x10000;

  AUApostarse();
  ~AUApostarse() override;
  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  int32_t Desliga() override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != AP_INACTIVO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  int32_t PostCarga() override;
  int32_t PostInit() override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // Whether a weapon can be had (the last one or a pistol); sets what the sight looks for.
  bool PuedeApostarse();

  int32_t m_uEstado = AP_INACTIVO;
  CBicho* m_pObjetivo = nullptr;
  CDummy* m_pDummyObjetivo = nullptr;
  std::unique_ptr<Vigilador> m_pVigilador;

 private:
  void PonPostura(int32_t iPostura);
  void VigilaEnVentana();
  void Vigila();
  void EligeObjetivo();
  void ApagaVista();
  void AnadeTiposEnemigos();
  void Rechaza();
  int32_t TipoArma() const;
};
