#pragma once
// A member script driving a player-controlled squad member for a scripted sequence. The squad
// member's behaviour owns one, binds it to its unit and launches it; from then on it reads the
// soldier-order lines of its own script follower and carries each out through the behaviour's
// movement and animation operations, one state at a time, until the script has no more lines
// (it then stays in state 0). Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Juego/Unidades/SigueScript.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CComporUsuario;
class CMsb;
class CPosPredef;
class CRuta;
class CStreamGrabacarga;
class DebugTraceList;
struct TPeticionScript;

class CUsuarioScript {
 public:
  enum TEstado : int32_t {
    NINGUNO = 0, ESPERANDO, YENDO_A_POSICION, YENDO_Y_ENGANCHANDO_POSICION, USANDO_RUTA, CAMBIANDO_ESTADO_LOGICO,
    GIRANDO, SECUENCIA_ANIMACION, SUBIENDO_POSTE, BAJANDO_POSTE, YENDO_A_POSTE, AGARRANDO_POSTE, NUM_ESTADOS
  };

  CUsuarioScript();
  virtual ~CUsuarioScript();
  CUsuarioScript(const CUsuarioScript&) = delete;
  CUsuarioScript& operator=(const CUsuarioScript&) = delete;

  // Makes a fresh follower; 1 when none can be made.
  virtual int32_t Init(const CMsb* pNodo);
  virtual void Termina();
  virtual void Run();
  // Binds the follower's member; 0 and both kept, or 1 without a follower or a unit.
  virtual int32_t Liga(CBicho* pBicho, CComporUsuario* pComportamiento);
  virtual CSigueScript* GetSigueScript() const { return m_pSigueScript.get(); }

  // Starts the script the request carries and takes its first line at once.
  void Lanza(TPeticionScript* pPeticion);
  void Para();
  // 0 when the state started, 1 when the behaviour refused it (the state is then unchanged).
  int32_t SetEstado(int32_t eEstado);
  // The follower: a presence word, then the follower's own saved form; a loaded follower is made
  // afresh first. 0, or 1.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  // The script's own progress: its state and pending state, waits, targets (position, predefined
  // position, route and pole by reference), the script state record and the line flags. The
  // squad behaviour keeps it after the follower so that a load resumes the line under way. 0, or 1
  // (the script then idle).
  int32_t GrabaCargaEstado(bool bGraba, CStreamGrabacarga* pStream);
  void DebugInfo(DebugTraceList* pTraza) const;

  static const char* NombreEstado(int32_t eEstado);
  int32_t GetEstado() const { return m_eEstado; }
  int32_t GetEstadoPendiente() const { return m_eEstadoPendiente; }
  int32_t GetEspera() const { return m_iEspera; }
  bool LineaHecha() const { return m_bLineaHecha != 0; }
  // The record a script group reads of its member (MSG_DAME_TU_STRUCT_ESTADO_SCRIPT).
  CEstadoScript* GetEstadoScript() { return &m_EstadoScript; }

 private:
  void SiguienteLinea();
  void EjecutaLinea(int32_t iTipo);
  void Sigue();
  void InfoEstado(char* sz, size_t n) const;

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  CComporUsuario* m_pUsuario = nullptr;
  int32_t m_eEstado = NINGUNO;
  int32_t m_eEstadoPendiente = NINGUNO;
  int32_t m_iEspera = 0;  // ticks; -1 for ever
  uint8_t m_bCorrer = 0;
  int32_t m_iEstadoLogico = 0;
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  CPosPredef* m_pPosPredef = nullptr;
  uint32_t m_aAngulo = 0;
  CEstadoScript m_EstadoScript;
  int32_t m_iSecuencia = -1;
  uint8_t m_bRepetir = 0;
  int32_t m_iFrames = 0;
  uint8_t m_bEsperaInfinita = 0;
  CRuta* m_pRuta = nullptr;
  std::unique_ptr<CSigueScript> m_pSigueScript;
  uint8_t m_bLineaEmpezada = 0;
  uint8_t m_bLineaHecha = 0;
  CBicho* m_pPoste = nullptr;
};
