#pragma once
// The watcher: where a computer-controlled unit looks. It owns the head direction relative to the
// body, drives the unit's sight (direction, cone amplitude, length, kind) and asks the movement
// manager to turn the body when the head alone cannot reach. Behaviours embed one, give it orders
// (fix on a point or target, scan, look to the sides, look around, approach, free the head) and
// run it once per tick. Angles are 32-bit binary angles. Main thread only.
#include <cstdint>

#include "Juego/Unidades/Target.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
class GestorMovimiento;
class Vista;

class Vigilador {
 public:
  enum TEstado : int32_t {
    PREPARANDO_FIJANDO_EN_TARGET = 1, PREPARANDO_FIJANDO_EN_BICHO = 2, PREPARANDO_FIJANDO_EN_PUNTO = 3,
    PREPARANDO_ENCARANDO = 4, MIRANDO_LADOS = 5, MIRANDO_ALREDEDOR = 6, ESCANEANDO = 7, APROX_A_PUNTO_SIEMPRE = 8,
    FIJANDO_EN_TARGET = 11, FIJANDO_EN_BICHO = 12, FIJANDO_EN_PUNTO = 13, ENCARANDO = 14,
    CUMPLIDO_MIRAR_ALREDEDOR = 15, CUMPLIDO_MIRAR_LADOS = 16, HACIENDO_NADA = 17,
    FALLADO_FIJANDO_EN_TARGET = 20, FALLADO_FIJANDO_EN_PUNTO = 21, FALLADO_FIJANDO_EN_BICHO = 22,
    FALLADO_ENCARANDO = 23
  };
  // Range requests: which sight range to apply once the eyes are on the point.
  static constexpr int32_t RANGO_TIPO_CORTO = 0x2, RANGO_TIPO_LARGO = 0x4, RANGO_LONG_LARGA = 0x10,
                           RANGO_LONG_CORTA = 0x20, RANGO_AMPL_LARGA = 0x80, RANGO_AMPL_CORTA = 0x100;
  static constexpr uint32_t PASO_BARRIDO = 0x2222222;  // 3 degrees

  // The eleven settings words (sight kinds, amplitudes, maximum sweep, sweep step, lengths).
  struct TConfiguracion {
    uint32_t uTipoNormal, uTipoCorto, uTipoLargo;
    uint32_t aAmplCorta, aAmplNormal, aAmplLarga;
    uint32_t aMaxBarrido;
    uint32_t aPasoBarrido;
    float fLongCorta, fLongNormal, fLongLarga;
  };

  Vigilador() = default;

  // Clears the state and reads the VIGILADOR record (null: the defaults). 0.
  int32_t Init(const CMsb* pRegistro);
  void Termina() { m_bInicializado = false; }
  int32_t SetBicho(CBicho* pBicho);
  void QuitaBicho() { m_pBicho = nullptr; }
  void SetGestorMovimiento(GestorMovimiento* p) { m_pGestor = p; }
  void QuitaGestorMovimiento() { m_pGestor = nullptr; }
  void ControlaVista();
  uint32_t GetFlagsVista() const;
  void Suspende();
  bool EstaSuspendido() const { return m_bSuspendido; }
  void Reanuda();
  // 0 preparing, 1 doing or done, 2 failed or idle.
  int32_t GetEstado() const;
  int32_t GetEstadoEjecucion() const { return m_eEstado; }
  bool EstaPreparando() const { return m_eEstado >= 1 && m_eEstado <= 8; }
  bool NoEstaPreparando() const { return !EstaPreparando(); }
  bool VeoTargetAhora(const TTarget* pTarget) const;
  void GetConfiguracion(TConfiguracion& c) const { c = m_Config; }
  void SetConfiguracion(const TConfiguracion& c);
  void SetCompartirUltimoVisto(bool b, const TTarget* pCompartido) {
    m_bCompartirUltimoVisto = b;
    m_pCompartido = pCompartido;
  }
  void DebugInfo(DebugTraceList* pTraza) const;
  // The saved record: active byte, unit, watched point, target, the configuration (44 bytes) and
  // the head's state (46 bytes). Loading resets first. 0, or 1 with the active byte cleared.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Orders.
  void FijaEnPunto(const TDescriptorPos& pos, int32_t iRango);
  void FijaEnTarget(const TTarget* pTarget, int32_t iRango);
  void FijaEnTargetMismoEscenario(const TTarget* pTarget, int32_t iRango);
  void Escanea(uint32_t aExtremoA, uint32_t aExtremoB, uint32_t aPaso);
  void EscaneaPorDefecto();
  void MiraALosLados(int32_t iVeces);
  void MiraAlrededor();
  void AproximaAPunto(const TDescriptorPos& pos, int32_t iRango);
  void Encara(const TDescriptorPos& pos);
  void SetCabezaLibre();
  void Reset();
  void EncararDeFrente();
  void Para();
  void SetVistaNormal();
  void SetVistaLarga();
  void SetVistaCorta();

  void Run();

  uint32_t GetAnguloCabeza() const { return m_aCabeza; }
  uint32_t GetAnguloDeseado() const { return m_aDeseado; }
  int32_t GetComposicionLugar() const { return m_iComposicion; }
  int32_t GetVecesEnLado() const { return m_iVecesEnLado; }
  const TConfiguracion& Configuracion() const { return m_Config; }

  // Degrees (single precision, from the data) and a direction (dx, dy) as binary angles.
  static uint32_t GradosABinario(float fGrados);
  static uint32_t AnguloDireccion(float dx, float dy);

 private:
  Vista* GetVista() const;
  void CambiaEstado(int32_t eEstado);
  void RangoNormal();
  void AplicaRango();
  void SueltaVista();
  bool PuntoUsable(const TDescriptorPos& pos, int32_t eFallo);
  bool PosEnMiEscenario(const TDescriptorPos& pos) const;
  void CalculaDeseado(const TDescriptorPos& pos, bool bForzar);
  void GiraCuerpo();
  // A relative body turn: the cabin order when seated in a vehicle, else the plain one.
  void GiraRelativo(uint32_t aAngulo);
  bool PasoCabeza();
  void RunLados();
  void RunAlrededor();
  void RunTarget(bool bPreparando);
  void AplicaCabeza();
  int32_t CalculaComposicion() const;
  void PonLados(int32_t iVeces);

  bool m_bInicializado = false;
  CBicho* m_pBicho = nullptr;
  GestorMovimiento* m_pGestor = nullptr;
  TTarget m_Target;
  TDescriptorPos m_Punto = {{0.0f, 0.0f, 0.0f}, nullptr};
  TConfiguracion m_Config{1, 0, 1, 0, 0, 0, 0, PASO_BARRIDO, 0.0f, 0.0f, 0.0f};
  int32_t m_eEstado = HACIENDO_NADA;
  int32_t m_iTimer = 0;
  int32_t m_iVecesEnLado = 0;
  uint32_t m_aCabeza = 0;
  uint32_t m_aDeseado = 0;
  uint32_t m_aPaso = 0;
  uint32_t m_aExtremoA = 0, m_aExtremoB = 0;
  int32_t m_iPasoAlrededor = 0;
  int32_t m_iComposicion = 0;
  int32_t m_iRango = 0;
  bool m_bSuspendido = false;
  bool m_bGiroVentana = false;
  bool m_bCompartirUltimoVisto = false;
  const TTarget* m_pCompartido = nullptr;
};
