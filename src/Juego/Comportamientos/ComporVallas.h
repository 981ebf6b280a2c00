#pragma once
// Fences. ComporValla publishes a jumpable fence's geometry (TInfoValla, kind 4) and can be
// knocked down. ComporVallaElectrificable blocks its sector until it is cut, and may carry
// current that sparks and shocks; ComporAlambrada marks its sector as barbed wire until it is cut
// or a vehicle runs into it. Both wires publish kind 32 with their own record.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Utils/Aleatorio.h"
#include "Utils/ServiciosGrabacarga.h"

class Animador2d;
class CGrupoEfectos;
class IPosicionPredefinida;

class ComporValla : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_VALLA;
  static constexpr int32_t TAM_BLOQUE = 46;

  // POSINI, POSFIN, ESC, ALTURA, HOLGURADERECHA, HOLGURAIZQUIERDA, HACIADERECHA, HACIAIZQUIERDA,
  // ABI. 1 when ESC names no scenario or POSINI lies in no sector of it.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  // MSG_TE_HAN_TIRADO, and MSG_IMPACTO_ANGULAR of kind 8 or 9, knock it down.
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoValla m_Info;
};

// The record of an electrifiable fence, in its order.
struct TInfoVallaElectrica {
  TDescriptorPos posLadoA = {{0, 0, 0}, nullptr};  // where a unit stands to cut it
  TDescriptorPos posLadoB = {{0, 0, 0}, nullptr};
  uint8_t bVoyACortarte = 0;
  uint8_t bCortada = 0;
  uint8_t bElectrica = 0;
  uint8_t bElectrificada = 0;
};

class ComporVallaElectrificable : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_ALAMBRADA;
  static constexpr int32_t NUM_CHISPAS = 5, NUM_ARCOS_CALAMBRE = 17;
  static constexpr int32_t TICKS_APAGADA = 3;
  static constexpr int32_t FILA_IMPACTO_CALAMBRE = 10;
  // The arcs' effect kind and the two groups' radius and height; a spark's speed.
  static constexpr int32_t TIPO_EFECTO_ARCO = 4;
  static constexpr float RADIO_CHISPAS = 30.0f, ALTURA_CHISPAS = 90.0f;
  static constexpr float RADIO_CALAMBRE = 32.0f, ALTURA_CALAMBRE = 55.0f;
  static constexpr float VELOCIDAD_CHISPA = 3.5f;

  // A spark's blink: its arc alternately off for 3 ticks and on for T.
  struct TParpadeo {
    int32_t iArco;
    uint8_t bEncendida;
    int32_t iTicksApagada, iTicksEncendida, iTicksRestantes;
  };
  // A shock's arc and its ticks left.
  struct TArcoCalambre {
    int32_t iArco;
    int32_t iTicksRestantes;
    uint8_t bHecho;
  };

  ComporVallaElectrificable();
  ~ComporVallaElectrificable() override;
  // ESC (index), POS_A, POS_B, ELECTRICA, ELECTRIFICADA, ANCHO, ANIM. 1 for an unknown scenario.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desactiva() override;
  void PostInit() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoVallaElectrica m_Info;
  TVector3 m_vPosA = {0, 0, 0}, m_vPosB = {0, 0, 0};
  float m_fAncho = 0.0f;
  char m_szAnim[40] = {};
  CAleatorio m_Aleatorio;
  std::vector<TParpadeo> m_Chispas;      // while the sparks run
  std::vector<TArcoCalambre> m_Calambre;  // while a shock runs
  std::unique_ptr<Animador2d> m_pAnimador;
  // What the arcs draw: a slot per spark and per shock arc (view state, null without a scene).
  std::unique_ptr<CGrupoEfectos> m_pChispas, m_pCalambre;

 private:
  void Limpia();
  void IniciaChispas();
  void Calambre(CBicho* pActor);
  void Corta();
  void Parpadea(bool bSinCorriente);
  void RunCalambre();
  uint8_t m_bChispasParadas = 0;  // the sparks' slots stopped while the current is off
};

class ComporAlambrada : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_ALAMBRADA;
  // The colliding units of these collision kinds and lighter ones break the wire.
  static constexpr int32_t COLISION_MAXIMA_ROMPE = 3;

  // ESC (index), POSA, POSB (required), POSESPERA. 1 when a point is missing or in no sector.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desactiva() override;
  void PostInit() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoAlambrada m_Info;

 private:
  void Rompe();
  const char* Token() const;
};
