#pragma once
// The base of the player's user actions and of the scripted allies' script actions, made by
// class name from their behaviours' ACCIONES lists. The defaults below are the contract every
// action that does not replace them keeps. Calling order: Init once, Liga, PostInit (or PostCarga
// after a load), then any number of runs (Comienza or ComienzaPorMensaje, Run each tick while
// EstaActiva, AceptaOrdenEnCurso for orders meanwhile, RellenaInfo each tick, Para at the end),
// Desliga. The squad behaviour calls Run and Para only on its running action. The bodies that
// reach the squad behaviour (hit handling, voice replies) live with it in Juego/Manejables.
#include <cstdint>

class CBicho;
class CComporUsuario;
class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
class IBicho;
struct TInfoAliado;
struct TOrdenUsuario;

// Stop modes handed to Para.
enum TModoParada : int32_t {
  PARA_IMPACTO = 0,       // a hit or death
  PARA_NUEVA_ORDEN = 1,   // a new order replaces the action
  PARA_POR_DEFECTO = 2,   // a new order for the default action
  PARA_TELETRANSPORTE = 3,
  PARA_CORRIENDO = 4,     // a run order forces its way through
  PARA_FIN = 5,           // the action ended by itself
};

// Voice-reply kinds.
enum TRespuestaVoz : int32_t {
  ESA_SELECCION = 0,
  ESA_MOVIMIENTO = 1,
  ESA_EMPEZAR = 2,
  ESA_NEGACION = 3,
  ESA_ORDEN_CUMPLIDA = 4,
  ESA_HERIDO = 5,
  ESA_MUERTO = 6,
  ESA_ESFUERZO = 7,
};

class CAcUsuario {
 public:
  CAcUsuario() = default;
  virtual ~CAcUsuario() { Limpia(); }
  CAcUsuario(const CAcUsuario&) = delete;
  CAcUsuario& operator=(const CAcUsuario&) = delete;

  virtual void Limpia() {
    m_bInicializado = 0;
    m_pBicho = nullptr;
    m_pUsuario = nullptr;
  }
  // The action's settings; the base reads none. 0 when initialised.
  virtual int32_t Init(const CMsb* pNodo);
  // 1 when either is null.
  virtual int32_t Liga(CBicho* pBicho, CComporUsuario* pUsuario);
  virtual int32_t Desliga() {
    m_pBicho = nullptr;
    m_pUsuario = nullptr;
    return 0;
  }
  virtual void Run() { LimpiaMarcaImpacto(); }
  // True when the running action takes the order itself.
  virtual bool AceptaOrdenEnCurso(const TOrdenUsuario* /*pOrden*/) { return false; }
  // True when handled; the base handles the hit message.
  virtual bool RecibeMensaje(int32_t iMensaje, intptr_t iParam);
  virtual void Comienza(const TOrdenUsuario* /*pOrden*/) {}
  virtual void ComienzaPorMensaje(int32_t /*iMensaje*/, intptr_t /*iParam*/) {}
  virtual void Para(int32_t /*iModo*/) {}
  virtual bool EstaActiva() const { return true; }
  // Whether a new order may stop the running action.
  virtual bool EsInterrumpible() const { return true; }
  // Whether a run order to a point may stop it when EsInterrumpible says no.
  virtual bool EsInterrumpibleCorriendo() const { return false; }
  // Whether the running action survives a teleport of its unit by order.
  virtual bool SobreviveTeletransporte() const { return false; }
  // Plays the voice reply of that kind for the unit, unless the action took a hit.
  virtual void TocaSonidoESA(IBicho* pBicho, int32_t iTipo);
  // The action's type id (1 to 84); 0 in the base.
  virtual int32_t GetTipo() const { return 0; }
  virtual void RellenaInfo(TInfoAliado* /*pInfo*/) {}
  virtual void DebugInfo(DebugTraceList* /*pTraza*/) {}
  // The whole action; on load the owner becomes the given behaviour. 0 on success.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream, CComporUsuario* pUsuario);
  // After a saved game was loaded; at the end of the world's initialisation.
  virtual int32_t PostCarga() { return 0; }
  virtual int32_t PostInit() { return 0; }
  // The action's saved data; the base part in the base.
  virtual int32_t grabacargaDatos(bool bGraba, CStreamGrabacarga* pStream);

  // Clears the hit mark once the owner has settled the hit.
  void LimpiaMarcaImpacto();

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  CComporUsuario* m_pUsuario = nullptr;
  uint8_t m_bMarcaImpacto = 0;
};

// The marks the scripted ally's actions add to the record it publishes: the order-mark word, the
// posture word and the ladder word.
struct TMarcasAccionesScript {
  uint32_t uOrdenes = 0;
  uint32_t uPostura = 0;
  uint32_t uEscala = 0;
};

// The base of the scripted allies' script actions, made by class name from the ally's ACCIONES
// list. Calling order: Init, Liga, then any number of runs (Comienza, Run each tick while
// EstaActiva, AceptaOrdenEnCurso for orders meanwhile, Para at the end). The bodies that reach the
// ally live with it in Juego/Chusma/ChusmaNuevo.
class CComportamiento;

class CAcScript {
 public:
  CAcScript() = default;
  virtual ~CAcScript() {
    if (m_bInicializado) m_bInicializado = 0;
  }
  CAcScript(const CAcScript&) = delete;
  CAcScript& operator=(const CAcScript&) = delete;

  // Marks the action initialised with no unit; 0.
  virtual int32_t Init(const CMsb* pMsb);
  virtual void Termina() { m_bInicializado = 0; }
  virtual bool EstaInicializada() const { return m_bInicializado != 0; }
  // Stores the unit and the behaviour driving it now; 0.
  virtual int32_t Liga(CBicho* pBicho);
  virtual void Desliga();
  // Per tick while active; every action starts by clearing the hit mark here.
  virtual void Run() { m_bMarcaImpacto = 0; }
  // True when consumed; the base passes a hit on to the ally once.
  virtual bool RecibeMensaje(int32_t iMensaje, intptr_t iParam);
  // An order offered while the action runs: true when it takes it.
  virtual bool AceptaOrdenEnCurso(const TOrdenUsuario& /*orden*/) { return false; }
  virtual void Comienza(const TOrdenUsuario& /*orden*/) {}
  virtual void ComienzaPorMensaje(int32_t /*iMensaje*/, intptr_t /*iParam*/) {}
  // iModo: PARA_NUEVA_ORDEN, PARA_TELETRANSPORTE or PARA_FIN.
  virtual void Para(int32_t /*iModo*/) {}
  virtual bool EstaActiva() const { return false; }
  // Whether a new order of another action may stop it.
  virtual bool EsInterrumpible() const { return false; }
  // Whether a go-to order may stop it when EsInterrumpible says no.
  virtual bool EsInterrumpibleCorriendo() const { return false; }
  // The voice reply, unless the action passed a hit on since its last tick.
  virtual void TocaSonidoESA(IBicho* pBicho, int32_t iTipo);
  // Whether the action keeps running when its unit is teleported by order.
  virtual bool SigueAlTeletransportar() const { return false; }
  // The action's type id (1 to 7); 0 in the base.
  virtual int32_t GetTipo() const { return 0; }
  virtual void MarcaOrdenesPermitidas(TMarcasAccionesScript& /*marcas*/) {}
  // The base part: the initialised byte, then the unit by token and the hit mark. 0, or 1 when a
  // field fails or the unit cannot be found (the action is then uninitialised).
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  // grabacarga; on load the behaviour link becomes the given behaviour.
  int32_t grabacargaConComportamiento(bool bGraba, CStreamGrabacarga* pStream, CComportamiento* pComportamiento);
  virtual void DebugInfo(DebugTraceList* /*pTraza*/) {}

  void SetComportamiento(CComportamiento* p) { m_pComportamiento = p; }

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  CComportamiento* m_pComportamiento = nullptr;
  uint8_t m_bMarcaImpacto = 0;
};
