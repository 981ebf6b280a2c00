#pragma once
// The squad's explosives work: laying bombs and mines at a point, setting off the remote bombs
// and defusing an armed mine; sweeping for mines with the detector; and defusing a naval mine
// while diving. The explosives themselves arm, count down and blow up on the messages sent here.
#include "Juego/Unidades/AcUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;

// Squared distance at which the unit detects the explosive: 1e8 when either lacks a sector, the
// sectors lie on different maps, or the distance reaches the explosive's radius (the second word
// of its record) squared plus 5000.
float DistanciaCuadradaDeteccion(const CBicho* pBicho, const CBicho* pOtro);

class AUManejarExplosivos : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 48;
  // Command bits while the matching kind is carried, and while a remote bomb can be set off.
  static constexpr int32_t BIT_BOMBA_RETARDO = 1;
  static constexpr int32_t BIT_BOMBA_ACTIVACION = 2;
  static constexpr int32_t BIT_DETONAR = 3;
  static constexpr int32_t BIT_MINA = 27;
  static constexpr int32_t BIT_MINA_CONTRA_CARRO = 28;
  enum TEstado : int32_t {
    INACTIVA = 0,
    YENDO_A_DESACTIVAR = 1,
    ENCARANDO_A_EXPLOSIVO = 2,
    YENDO_A_PONER = 3,
    GIRANDO_PARA_PONER_EXPLOSIVO = 4,
    PONIENDO_EXPLOSIVO = 5,
    DESACTIVANDO = 6,
    DESACTIVADO = 7,
    FRENANDO = 8,
    NUM_ESTADOS
  };

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  CBicho* m_pExplosivo = nullptr;
  uint8_t m_bSoltado = 0;
  uint8_t m_bDesactivado = 0;

 private:
  void LimpiaCampos();
  void Limpieza(bool bParaSecuencia);
  void Suelta();
  void TerminaSoltar();
  void TerminaDesactivar();
  void MomentoSoltar();
  void Desactiva();
  void Pon(const TOrdenUsuario* pOrden, int32_t iTipo);
  void ActivaBombas();
  int32_t SecuenciaPoner() const;
};

class AUDetectarExplosivos : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 27;
  static constexpr int32_t BIT_DETECTOR = 25;
  static constexpr uint32_t VARIANTE_DETECTOR = 2;  // the walk with the detector
  enum TEstado : int32_t {
    INACTIVA = 0,
    QUIETO = 1,
    YENDO_A_PUNTO = 2,
    LEVANTANDOSE_PARA_DETECTAR = 3,
    SACANDO_DETECTOR = 4,
    SACANDO_PARA_ANDAR = 5,
    GUARDANDO_DETECTOR = 6,
    NUM_ESTADOS
  };

  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVA; }
  bool SobreviveTeletransporte() const override { return true; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVA;
  float m_fDeteccion = 0.0f;  // squared detection radius of the detector
  TDescriptorPos m_Destino{};
  uint8_t m_bCorrer = 0;

 private:
  bool TomaDetector();
  void Barre();
  void AndaConDetector();
};

class AUDesactivarMinaMarina : public CAcUsuario {
 public:
  static constexpr int32_t TIPO = 52;
  static constexpr int32_t BIT_BUCEANDO = 83;
  enum TEstado : int32_t { INACTIVO = 0, YENDO = 1, GIRANDO = 2, DESACTIVANDO = 3, NUM_ESTADOS };

  void Limpia() override;
  int32_t Init(const CMsb* pNodo) override;
  void Run() override;
  bool AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) override;
  void Comienza(const TOrdenUsuario* pOrden) override { AceptaOrdenEnCurso(pOrden); }
  void Para(int32_t iModo) override;
  bool EstaActiva() const override { return m_uEstado != INACTIVO; }
  bool EsInterrumpible() const override { return m_uEstado != DESACTIVANDO; }
  int32_t GetTipo() const override { return TIPO; }
  void RellenaInfo(TInfoAliado* pInfo) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_uEstado = INACTIVO;
  CBicho* m_pMina = nullptr;
  uint8_t m_bAvisada = 0;  // the mine was told to hold still

 private:
  void LimpiaCampos();
};
