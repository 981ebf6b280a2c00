#pragma once
// The objects a squad member throws or uses up: the hand grenade, the molotov, the pack of
// cigarettes, dog food and fish food. A thrower hands them MSG_TE_LANZO with a TLanzamiento; from
// there each does its own flight, landing and effect.
#include <cstdint>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Utils/ServiciosGrabacarga.h"

struct EventoSonido;
struct TLanzamiento;

// Where a throw goes and who threw it; the flight ticks left (-1 before a throw and after landing).
struct TVueloLanzado {
  CBicho* pLanzador = nullptr;
  TDescriptorPos destino = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t iTicks = -1;
};

// The straight distance from the thrower to the target times the factor, truncated; 0 without a
// thrower.
int32_t TicksDeVuelo(const TLanzamiento& l, float fFactor);

// The hand grenade (kind 38, FC_ARMA). Thrown, it leaves the selectable and visible lists and
// bursts at the target one tick per 30 units later, then leaves the world. Its published record is
// the trip-wire trap it is laid in (null without one); the trap's blow-up order bursts it where it
// lies.
class ComporGranada final : public CComportamiento {
 public:
  static constexpr float FACTOR_VUELO = 0.033333335f;
  int32_t Liga(CBicho* pBicho) override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The thrower, the target, the flight ticks, the trap.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TVueloLanzado m_Vuelo;
  CBicho* m_pTrampa = nullptr;

 private:
  void Revienta();
};

// The molotov (kind 56, FC_ARMA, no record). Thrown, it lies at the target at once, burns for
// RETARDO ticks (90 by default) hitting every unit that collides with it with an impact of kind
// 13, then leaves the world.
class ComporMolotov final : public CComportamiento {
 public:
  static constexpr int32_t RETARDO_DEFECTO = 90;
  static constexpr int32_t TIPO_IMPACTO = 13;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // The thrower, the lit byte, the burn ticks left, the target.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TVueloLanzado m_Vuelo;  // its ticks stay -1: a molotov does not fly
  uint8_t m_bEncendido = 0;
  int32_t m_iRetardo = RETARDO_DEFECTO;
};

// The published record of the cigarettes, in its order.
struct TInfoTabaco {
  int32_t iCigarros = 0;
  CBicho* pRecogedor = nullptr;  // the unit that said it comes to take them
  int32_t iTiempoVuelo = 0;
};

// A pack of cigarettes (kind 20, FC_TABACO, visibility kind TABACO): a lure. Thrown, it is out of
// the selectable and visible lists for one tick per 6 units (from the window the thrower looks
// through, when he throws into another scenario), then lands at the target where soldiers see it.
// A pack smoked down to none leaves its holder and the world.
class ComporTabaco final : public CComportamiento {
 public:
  static constexpr float FACTOR_VUELO = 0.16666667f;
  static constexpr uint32_t VIS_TABACO = 1u << 24;
  // NUMCIGARROS (0 by default).
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The count, the fetching unit, the flight ticks.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoTabaco m_Info;
};

// The published record of dog food, in its order.
struct TInfoComidaPerro {
  int32_t iBocados = -1;         // NUMBOCADOS; -1 never runs out
  int32_t iTicksPodrirse = -1;   // TIEMPOPUDRIRSE, counted down every tick; -1 never rots
  int32_t iTicksVuelo = -1;      // until a thrown portion lands; -1 when not flying
};

// Dog food (kind 59, FC_GENERICO, visibility kind COMIDA_PERRO). Thrown, it is hidden and out of
// the selectable and visible lists for one tick per 30 units, then lies at the target. Out of any
// container it gives off its scent ("PCHU") until it rots or is eaten up; guard dogs take one bite
// a meal.
class ComporComidaPerro final : public CComportamiento {
 public:
  static constexpr float FACTOR_VUELO = 0.033333335f;
  static constexpr uint32_t VIS_COMIDA_PERRO = 1u << 23;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void PostInit() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The bites, the rot countdown, the scent (an index; none is -1), the flight ticks.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoComidaPerro m_Info;
  EventoSonido* m_pOlor = nullptr;  // the scent while it is given off

 private:
  void CreaOlor();
  void QuitaOlor();
};

// Fish food (kind 60, FC_GENERICO): its record is the uses left (NUM_USOS; below 1 means
// unlimited, kept as -13579 and never counted down).
class ComporComidaPeces final : public CComportamiento {
 public:
  static constexpr int32_t USOS_ILIMITADOS = -13579;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iUsos = USOS_ILIMITADOS;
};
