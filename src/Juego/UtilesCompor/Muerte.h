#pragma once
// Health and death of a living unit, embedded by its behaviour: the life scaled by side and
// difficulty, impacts turned into damage and a death mode, the wounded, dying and dead states with
// their animations and sounds, the burning run, the death turn, the sliding body, the corpse that
// turns old, and the revival of a squad member on the easy level. The behaviour creates it from
// its MUERTE key, binds unit and movement manager, runs it once per tick and forwards
// MSG_ERES_IMPACTADO and the carry and heal messages to it. Main thread only.
#include <cstdint>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
class GestorMovimiento;
class IBicho;
struct TMensajeImpacto;

class CMuerte {
 public:
  enum TEstado : int32_t { ST_NORMAL = 0, ST_HERIDO = 1, ST_MURIENDO = 2, ST_MUERTO = 3 };
  enum TEstadoOrden : int32_t { ST_SIN_HACER_NADA = 1, ST_EJECUTANDO = 2, ST_CUMPLIDO = 3 };
  enum TModoMuerte : int32_t {
    M_NORMAL = 0, M_DEGOLLADO, M_ESCALANDO, M_EN_POSTE, M_EN_ESCALA, M_EN_CABLE, M_EN_CANALON, M_CAYENDO,
    M_SALTANDO, M_EN_HABITACULO, M_NADANDO, M_BUCEANDO, M_GESTIONADA_POR_MOTOR, M_QUEMADO, M_DEGLUTIDO,
    M_ATONTADO, M_ATADO, M_CONGELADO, NUM_MODOS_MUERTE
  };
  static constexpr int32_t TICKS_CADAVER_RECIENTE = 50;

  CMuerte() { Limpia(); }
  void Limpia();
  // The node is not read; preloads the wound and death sounds and activates. 0.
  int32_t Init(const CMsb* pNodo);
  // Init's values without the sounds and without activating.
  void Resetea();
  // Clears the active flag; answers its previous value.
  bool Desactiva();
  void Termina() {}
  bool EstaActivo() const { return m_bActivo != 0; }

  int32_t SetBicho(CBicho* pBicho);  // computes the unit's life; 0
  void QuitaBicho() { m_pBicho = nullptr; }
  int32_t SetGestorMovimiento(GestorMovimiento* pGestor) {
    m_pGestor = pGestor;
    return 0;
  }
  void QuitaGestorMovimiento() { m_pGestor = nullptr; }

  void Run();
  // Applies an impact; a second one before the first took effect replaces it. The mission
  // logic's answer when an attacker is known, else 0.
  int32_t RecibeImpacto(const TMensajeImpacto* pMensaje);
  // The life after the impact (from the pending life) and its death mode, changing nothing.
  void CalculaDanio(const TMensajeImpacto* pMensaje, int32_t& iVidaTras, int32_t& iModo) const;
  // Applies a life and mode computed before: impacts applied this way add up.
  int32_t AplicaImpacto(const TMensajeImpacto* pMensaje, int32_t iVidaTras, int32_t iModo);
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam);
  // The order state; unless executing it falls back to ST_SIN_HACER_NADA.
  int32_t ConsultaEstadoOrden();
  // 0 unhurt, 1 wounded, 2 dead.
  int32_t GetSalud() const;
  void DebugInfo(DebugTraceList* pTraza) const;
  // The saved record: active byte, unit, the ten state words, the two saved visibility words.
  // Loading resets first. 0, or 1 with the active byte cleared.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  int32_t GetEstado() const { return m_eEstado; }
  int32_t GetModo() const { return m_eModo; }
  int32_t GetTimerGiro() const { return m_iTimerGiro; }
  int32_t GetTimerAnim() const { return m_iTimerAnim; }
  int32_t GetTimerImpacto() const { return m_iTimerImpacto; }
  int32_t GetVidaTrasImpacto() const { return m_iVidaTrasImpacto; }
  int32_t GetTimerCadaver() const { return m_iTimerCadaver; }
  int32_t GetSecActual() const { return m_iSecActual; }
  uint32_t GetGiroMientrasCae() const { return m_aGiroMientrasCae; }

  // The death-turn angle of a tick count over the ticks up to the turn's end mark.
  static uint32_t GiroPorTick(uint32_t uTick, int32_t iTicksGiro);
  // The sequence of a state and mode: -1 none, -2 the logical state's own.
  static int32_t SecuenciaDeTabla(int32_t eEstado, int32_t iModo);
  // A German unit's wound or death sound code; 0 for none.
  static uint32_t CodigoSonidoAleman(const CBicho* pBicho, bool bMuerte);
  static const char* NombreModo(int32_t iModo);

 private:
  void SetEstado(int32_t eEstado);
  void EntraNormal();
  void EntraHerido();
  void EntraMuriendo();
  void EntraMuerto();
  void Revive();
  void PonSecuenciaEstado();
  void IniciaGiro();
  void TocaSonidos(bool bMuerte);
  void RegistraMuerte(const TMensajeImpacto* pMensaje);
  void IniciaHuida(const TMensajeImpacto* pMensaje);
  void RunMuriendo();
  void RunCadaver();
  void DesplazaCadaver();
  void Suelta();
  void Reanuda();
  void Retiene(bool bRetiene);
  void Quema(bool bQuemar);

  CBicho* m_pBicho = nullptr;
  GestorMovimiento* m_pGestor = nullptr;
  int32_t m_eEstado = ST_NORMAL;
  int32_t m_eEstadoOrden = ST_SIN_HACER_NADA;
  int32_t m_eModo = M_NORMAL;
  int32_t m_iTimerGiro = -1;
  int32_t m_iTimerAnim = -1;
  int32_t m_iTimerImpacto = -1;
  int32_t m_iVidaTrasImpacto = 0;
  int32_t m_iTimerCadaver = -1;
  int32_t m_iSecActual = -1;
  uint32_t m_aGiroMientrasCae = 0;
  uint32_t m_uVisibilidadGuardada[2] = {0, 0};
  uint8_t m_bActivo = 0;
  bool m_bHuyendo = false;  // a burning unit runs; its impact takes effect when the run ends
};
