#pragma once
// The engine of a vehicle as the world hears it: the state it was asked for (start, idle, three
// gears, stopping, the inflatable boat's inflating, deflating and puncturing), the loop of each
// running state with its frequency glided between gears, the one-shot start and stop sounds, the
// three extra loops (turret, cannon tilt, skid) and a persistent logical sound that the senses
// hear. Where the world waits for a one-shot sound to end it waits the clip's length in ticks
// from its header, played or not. Embedded in its vehicle behaviour, configured from its
// GESTOR_ESTADOS node, run after the vehicle moved. Main thread only.
#include <cstdint>

class CBicho;
class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
struct EventoSonido;

// The vehicle types of TIPO ("WILLIS" 0 … "PATRULLERA" 8); -1 for any other text.
enum TTipoVehiculo : int32_t {
  TV_INVALIDO = -1,
  TV_WILLIS = 0,
  TV_CAMION = 1,
  TV_TANQUE = 2,
  TV_ZODIAC = 3,
  TV_CANION_ESTATICO = 4,
  TV_PATRULLERA = 8,
};
// Exact comparison; null or unknown gives TV_INVALIDO.
int32_t TipoVehiculoDeTexto(const char* szTexto);
// Four characters packed into 32 bits, the first in the top byte; an empty text gives 0.
uint32_t CodigoFli(const char* szTexto);

class GestorEstadosVehiculo {
 public:
  enum TEstado : int32_t {
    ST_INACTIVO = 0,
    ST_ARRANCANDO = 1,
    ST_RALENTI = 2,
    ST_MOVIENDOSE = 3,
    ST_MOVIENDOSE_RAPIDO = 4,
    ST_MOVIENDOSE_SUPER_RAPIDO = 5,
    ST_APAGANDO = 6,
    ST_INFLANDO = 7,
    ST_DESINFLANDO = 8,
    ST_PINCHANDO = 9,
  };
  static constexpr uint32_t STX_GIRATORRETA = 1, STX_INCLINACANION = 2, STX_DERRAPANDO = 4;
  // The frequency model's parameters, in their saved order (their keys have the same names).
  enum TParametro : int32_t {
    FREQ_MOV, FREQ_MOV_RAP, FREQ_MOV_SRAP, FREQ_FINAL_RAL_A_MOV, VEL_RAL_A_MOV, FREQ_FINAL_RAL_A_MOV_RAP,
    VEL_RAL_A_MOV_RAP, FREQ_FINAL_RAL_A_MOV_SRAP, VEL_RAL_A_MOV_SRAP, FREQ_FINAL_MOV_A_RAL, VEL_MOV_A_RAL,
    FREQ_FINAL_MOV_A_APAGANDO, VEL_MOV_A_APAGANDO, FREQ_FINAL_MOV_RAP_A_RAL, VEL_MOV_RAP_A_RAL,
    FREQ_FINAL_MOV_SRAP_A_RAL, VEL_MOV_SRAP_A_RAL, FREQ_FINAL_MOV_RAP_A_APAGANDO, VEL_MOV_RAP_A_APAGANDO,
    FREQ_FINAL_MOV_SRAP_A_APAGANDO, VEL_MOV_SRAP_A_APAGANDO, VEL_MOV_RAP_MOV, VEL_MOV_SRAP_MOV,
    VEL_MOV_SRAP_MOV_RAP, VEL_VOL_SLIDE, NUM_PARAMETROS
  };
  // The sound codes, in their saved order.
  enum TCodigo : int32_t {
    C_ARRANCAR, C_RALENTI, C_MOVIENDOSE, C_RAPIDO, C_SUPER_RAPIDO, C_APAGANDO, C_LOGICO, C_INFLAR, C_DESINFLAR,
    C_PINCHAR, C_TORRETA, C_DERRAPE, C_CANION, NUM_CODIGOS
  };
  static constexpr int32_t NUM_HISTORIAL = 10;
  static constexpr int32_t TAM_BLOQUE = 186;
  static const char* const kNombresParametros[NUM_PARAMETROS];

  GestorEstadosVehiculo() = default;
  virtual ~GestorEstadosVehiculo() { Libera(); }
  GestorEstadosVehiculo(const GestorEstadosVehiculo&) = delete;
  GestorEstadosVehiculo& operator=(const GestorEstadosVehiculo&) = delete;

  // The GESTOR_ESTADOS node (may be null): 0, or 1 for a missing node, an invalid type, a missing
  // sound key, a sound out of the preloadable table or a failed preload.
  int32_t Init(const CMsb* pNodo);
  int32_t Liga(CBicho* pBicho) {
    m_pBicho = pBicho;
    return 0;
  }
  void Desliga() { m_pBicho = nullptr; }
  void SetEstado(int32_t eEstado);
  void ActivaExtra(uint32_t uExtra);
  void DesactivaExtra(uint32_t uExtra);
  bool TieneExtra(uint32_t uExtras) const { return (m_uExtras & uExtras) != 0; }
  // Once per tick, after the owner moved.
  void Run();
  bool ParadoORalenti() const { return m_eEstado == ST_INACTIVO || m_eEstado == ST_RALENTI; }
  int32_t GetEstado() const { return m_eEstado; }
  // Removes the logical sound and stops the main sound when initialised and bound; not initialised.
  void Libera();
  virtual void DebugInfo(DebugTraceList* pTraza) const;
  // 0, or 1 (not initialised) on a short or refused field. The loops' ids load as saved: the
  // physical sounds bring their loops back under them, and the next tick gives the main loop its
  // frequency again.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // The state's name as the history shows it.
  static const char* NombreEstado(int32_t eEstado);
  // The history, newest first (i < count).
  int32_t GetHistorial(int32_t i) const;
  int32_t GetNumHistorial() const { return m_nHistorial; }
  float GetFrecuencia() const { return m_fFrecuencia; }
  bool RampaEnCurso() const { return m_bRampa != 0; }
  int32_t GetBucleRampa() const { return m_iBucleRampa; }
  int32_t GetTipo() const { return m_eTipo; }
  uint32_t GetCodigo(int32_t i) const { return m_aCodigos[i]; }
  float GetParametro(int32_t i) const { return m_aParametros[i]; }
  bool SuenaPrincipal() const { return m_bSuenaPrincipal != 0; }
  // The main sound's id (a loop) or channel (a one-shot); 0 when none.
  uint32_t GetSonidoPrincipal() const { return m_uPrincipal; }
  // Ticks left of the one-shot sound the machine waits for.
  int32_t GetTicksSonido() const { return m_iTicksSonido; }

 private:
  void Registra(int32_t eEstado);
  void Toca(uint32_t uCodigo, bool bBucle);
  void ParaPrincipal();
  void ParaExtrasTorreta();
  void QuitaLogicoSiSolo();
  bool SuenaFisico(uint32_t uCodigo) const;
  void Rampa(float fObjetivo, float fPaso);
  // +fVel when the target lies at or above the current factor, else -fVel.
  float ConSentido(float fVel, float fObjetivo) const;
  bool AvanzaRampa();
  void AplicaFrecuencia();
  void Mueve();
  void ReanudaBucles();
  bool PrincipalTerminado() const { return m_iTicksSonido <= 0; }
  void DesdeArrancando(int32_t e);
  void DesdeRalenti(int32_t e);
  void DesdeMoviendose(int32_t e);
  void DesdeRapido(int32_t e, bool bSuper);
  int32_t LeeCodigos(const CMsb* pNodo);

  uint8_t m_bInicializado = 0;
  int32_t m_eEstado = ST_INACTIVO;
  int32_t m_iBucleRampa = 0;
  uint32_t m_uExtras = 0;
  int32_t m_eTipo = TV_INVALIDO;
  CBicho* m_pBicho = nullptr;
  uint8_t m_bSuenaPrincipal = 0, m_bSuenaTorreta = 0, m_bSuenaDerrape = 0, m_bSuenaCanion = 0;
  uint32_t m_uPrincipal = 0, m_uReserva = 0, m_uTorreta = 0, m_uDerrape = 0, m_uCanion = 0;
  EventoSonido* m_pLogico = nullptr;
  uint32_t m_aCodigos[NUM_CODIGOS] = {};
  float m_aParametros[NUM_PARAMETROS] = {};
  float m_fFrecuencia = 0.0f, m_fObjetivo = 0.0f, m_fPaso = 0.0f;
  uint8_t m_bRampa = 0;
  int32_t m_aHistorial[NUM_HISTORIAL] = {};
  int32_t m_iEscribeHistorial = 0;
  int32_t m_nHistorial = 0;
  uint8_t m_bSonidoInit = 0, m_bSonido = 0;
  // Kept in the first reserved word of the saved block: the one-shot sound's ticks still to run.
  int32_t m_iTicksSonido = 0;
  uint8_t m_bPrincipalEsBucle = 0;  // kept in the second reserved word of the saved block
  uint8_t m_bReanudar = 0;          // not saved: set by a load until the next tick
};
