#pragma once
// Captivity: an arrested squad member led by its patrol (follow, stop, go and face, the jail, the
// release), and freeing a prisoner of the crowd.
#include "Juego/Unidades/AcUsuario.h"

class IPatrullaCaptora;

class AUDetenido : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 12;
  enum TEstado : int32_t {
    INACTIVO = 0, OCIOSO, SIGUIENDO_PATRULLA, ENTRANDO_EN_CARCEL, YENDO_A_PUNTO_PARA_ENCARAR, ENCARANDO, NUM_ESTADOS
  };
  static constexpr float VELOCIDAD_MINIMA = 0.5f, VELOCIDAD_MAXIMA = 4.13f, VELOCIDAD_ENCARAR = 3.5f;
  static constexpr uint32_t FLAG2_DETENIBLE = 0x10;
  static constexpr int32_t TAM_TOKEN = 32;

  int32_t Init(const CMsb* pNodo) override;
  int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario) override;
  void Run() override;
  bool RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // The arrest: the parameter is the patrol entity.
  void ComienzaPorMensaje(int32_t iMensaje, intptr_t iParam) override;
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  bool EsInterrumpible() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t PostCarga() override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  // The follow speed for a path that long, held within the minimum and maximum.
  static float VelocidadAcotada(float fVelocidad);
  float VelocidadCarcel() const;

  int32_t m_iEstado = INACTIVO;
  uint32_t m_aEncarar = 0;
  IPatrullaCaptora* m_pPatrulla = nullptr;
  char m_szPatrulla[TAM_TOKEN] = {};

 private:
  void LimpiaCampos();
  // Others see the unit as an ally again, no longer as arrested.
  void DevuelveAliado();
};

class AULiberarChusma : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 79;
  enum TEstado : int32_t { INACTIVO = 0, YENDO, GIRANDO, LIBERANDO, NUM_ESTADOS };
  static constexpr uint32_t FLAG2_LIBERAR = 0x1;

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_iEstado != INACTIVO; }
  bool EsInterrumpible() const override { return m_iEstado != LIBERANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = INACTIVO;
  CBicho* m_pPrisionero = nullptr;

 private:
  void Empieza(const TOrdenUsuario* pOrden);
};
