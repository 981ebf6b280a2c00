#pragma once
// The logical state of a soldier-like unit (key GEL): the posture the game logic reasons with and,
// in the window states, the window unit it leans out of. The movement manager changes it in two
// steps (a pending state applied or undone); user actions set it at once. Shooting and the death
// handling ask it for their sequences by state and weapon kind. Main thread only.
#include <cstdint>

class CBicho;
class CStreamGrabacarga;
class CMsb;
class DebugTraceList;
struct TInfoVentana;

enum TEstadoLogico : int32_t {
  EL_NORMAL = 0,
  EL_ARRODILLADO = 1,
  EL_TUMBADO = 2,
  EL_VENTANA_ABAJO = 3,
  EL_VENTANA_LATERAL = 4,
  EL_AGACHADO = 5,
  EL_PARAPETADO_ABAJO = 6,
  EL_PARAPETADO_LATERAL = 7,
  EL_PARAPETADO_DE_PIE = 8,
  EL_MEDIA_ALTURA = 9,
  EL_VIGILANDO_VENTANA = 10,
  EL_BUSCANDO_EN_VENTANA = 11,
};
constexpr int32_t NUM_ESTADOS_LOGICOS = 12;
constexpr int32_t NUM_TIPOS_ARMA_GEL = 14;  // weapon kinds 1..14

class GestorEstadosLogicos {
 public:
  GestorEstadosLogicos() = default;
  ~GestorEstadosLogicos() = default;

  // The record's content is not read. 0.
  int32_t Init(const CMsb* pRegistro);
  void SetBicho(CBicho* pBicho) { m_pBicho = pBicho; }
  CBicho* GetBicho() const { return m_pBicho; }
  void Reset();
  void Termina() { m_bInicializado = false; }
  void Libera() {}

  void SetEstadoPendiente(int32_t eEstado, CBicho* pVentana);
  void AplicaEstadoPendiente();
  void DeshazEstadoPendiente();
  void SetEstado(int32_t eEstado, CBicho* pVentana);
  int32_t GetEstado() const { return m_eEstado; }
  int32_t GetEstadoPendiente() const { return m_eEstadoPendiente; }
  CBicho* GetVentana() const { return m_pVentana; }
  CBicho* GetVentanaPendiente() const { return m_pVentanaPendiente; }

  bool EnVentana() const { return EsEstadoVentana(m_eEstado); }
  static bool EsEstadoVentana(int32_t eEstado);
  // How far the posture lets the unit be seen from (lower hides better); -1 outside the states.
  static float GetValorVista(int32_t eEstado);
  float GetValorVista() const { return GetValorVista(m_eEstado); }
  static bool EsEstadoVentanaPorId(int32_t iId);
  // The window record of the current window unit in a window state (InfoEspecial type 1 only).
  TInfoVentana* GetRegistroVentana() const;

  void SetTipoArma(int32_t iTipo) {
    if (iTipo != 0) m_iTipoArma = iTipo;
  }
  int32_t GetTipoArma() const { return m_iTipoArma; }
  int32_t GetSecuenciaApuntar() const;
  int32_t GetSecuenciaDisparar() const;
  int32_t GetSecuenciaVolver() const;
  int32_t GetSecuenciaApuntarVentana() const;
  int32_t GetSecuenciaDispararVentana() const;
  int32_t GetSecuenciaVolverVentana() const;
  int32_t GetSecuenciaHerido() const;
  int32_t GetSecuenciaMuerte() const;
  static int32_t GetSecuenciaMuertoQuieto(int32_t iSecuenciaMuriendo);
  float GetAltura() const;
  void CreaZonaCharco();

  void DebugInfo(DebugTraceList* pTraza);
  // Valid byte, owner, current, pending, weapon kind, current and pending window.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  bool m_bInicializado = false;

 private:
  CBicho* m_pBicho = nullptr;
  int32_t m_eEstado = EL_NORMAL;
  int32_t m_eEstadoPendiente = EL_NORMAL;
  CBicho* m_pVentana = nullptr;
  CBicho* m_pVentanaPendiente = nullptr;
  int32_t m_iTipoArma = 0;
};

// The id whose data name equals the name exactly; -1 when none.
int32_t GetEstadoLogicoPorNombre(const char* szNombre);
// Reads ESTADO_LOGICO of the record (or the record's own text); an unknown name stores -1, logs
// and answers 1; a missing record or key answers 0 and leaves the id alone.
int32_t LeeEstadoLogico(const CMsb* pRegistro, int32_t* pId, bool bEsValor, const char* szContexto);
// The data name ("INVALIDO" outside 0..11), the debug name ("DESCONOCIDO"), the motor posture code
// (41), the height and the crowd height (-1.0).
const char* NombreEstadoLogico(int32_t iId);
const char* NombreDebugEstadoLogico(int32_t iId);
int32_t PosturaMotorDeEstado(int32_t iId);
float AlturaEstadoLogico(int32_t iId);
float AlturaChusmaEstadoLogico(int32_t iId);
