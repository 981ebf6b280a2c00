#pragma once
// One named group of script-driven units, an entry of the group-script file's LISTA_GRUPOS. It
// owns its members, its member scripts, its own script (SCRIPT_DE_GRUPO), its variables chained
// to the global ones and a word of public state flags. Every world tick it sends the launches
// its members queued, runs its script (waits, jumps, ON_ reactions) and keeps its predefined
// flag. The mission logic hands it the events it subscribed to. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Scripts/CjtoVarScript.h"
#include "Juego/Scripts/ListaMiembrosGrupo.h"
#include "Juego/Scripts/ScriptDeGrupo.h"

class CBicho;
class CMsb;
class CriterioSelBicho;
class CScriptMiembro;
class CStreamGrabacarga;
class DebugTraceList;
class GestorGruposScript;

// One launch a member script queued for the group's next tick.
struct TLanzamientoPendiente {
  int32_t iScript = 0;
  RefMiembro miembro;
  uint8_t bMantenerAnterior = 0;
  std::unique_ptr<ContenedorDatoScript> pParametros;  // not saved
};

// The parameter of MSG_EJECUTA_SCRIPT.
struct TPeticionScript {
  const CScriptMiembro* pScript = nullptr;
  GrupoScript* pGrupo = nullptr;
  ContenedorDatoScript* pParametros = nullptr;
  int32_t iIdLanzamiento = -1;
  uint8_t bAceptado = 0;
  uint8_t bMantenerAnterior = 0;
  uint8_t bATodaCosta = 0;
};
// A copy of a request with its own copy of the parameters, for a member that takes it up after
// the sender's call (a patrol's event queue); null for a null request.
std::shared_ptr<const void> CopiaPeticionScript(const void* pPeticion);

class GrupoScript {
 public:
  enum : int32_t { ESPERA_NINGUNA = -1, ESPERA_TIEMPO = 0, ESPERA_TIEMPO_INFINITO = 1, ESPERA_CONDICION = 2 };
  static constexpr int32_t MAX_ON = 10;
  static constexpr int32_t MAX_FLAGS_CONFIGURABLES = 19;

  explicit GrupoScript(GestorGruposScript* pGestor);
  ~GrupoScript();
  GrupoScript(const GrupoScript&) = delete;
  GrupoScript& operator=(const GrupoScript&) = delete;

  // First phase: name, configurable flags, variables. 0, or 1 (logged).
  int32_t InitNombre(const CMsb* pNodo, int32_t iNumero);
  // Second phase: killer group, members (unless loading), member scripts, the group's script,
  // predefined flags. Always 0; a failure leaves the group not functional.
  int32_t InitResto(const CMsb* pNodo, bool bCargando);
  // What needs the world's units: scripts, lines, members, variables.
  void PostCargaBichos();
  void SuscribeEventos();
  void Run();
  void EventoLanzado(int32_t iCodigo);

  // Queues a launch for the next tick; the queue's new length, or -1 when refused (the group is
  // not functional, or its queue is being sent).
  int32_t EncolaLanzamiento(TLanzamientoPendiente&& lanzamiento);
  // Sends one launch request (frees the parameters); whether the member accepted.
  bool LanzaScriptEnMiembro(int32_t iScript, const RefMiembro* pMiembro, int32_t iIdLanzamiento, bool bMantener,
                            std::unique_ptr<ContenedorDatoScript> pParametros);

  // The member-script reader hands each script it read to its group, in order.
  void AnadeScript(std::unique_ptr<CScriptMiembro> pScript);
  int32_t BuscaIndiceScript(const char* szNombre) const;
  const CScriptMiembro* BuscaScript(const char* szNombre) const;
  const CScriptMiembro* GetScript(int32_t i) const;
  int32_t GetIndiceDeScript(const CScriptMiembro* p) const;
  uint32_t GetMascaraFlagConfigurable(const char* szNombre) const;

  void AnadeBicho(CBicho* pBicho) { m_Miembros.AnadeBicho(pBicho); }
  void QuitaBicho(CBicho* pBicho) { m_Miembros.QuitaBicho(pBicho); }
  bool EsMiembroBicho(const CBicho* pBicho) const { return m_Miembros.EsMiembroBicho(pBicho); }
  bool EsMiembro(const RefMiembro& ref) const { return m_Miembros.EsMiembro(ref); }
  RefMiembro* MiembroMasCercanoAMiembro(const RefMiembro& ref) const;

  std::string DebugTexto() const;
  void DebugInfo(DebugTraceList* pLista) const;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  void Libera();

  const char* GetNombre() const { return m_szNombre; }
  GestorGruposScript* GetGestor() const { return m_pGestor; }
  ListaMiembrosGrupo& GetMiembros() { return m_Miembros; }
  const ListaMiembrosGrupo& GetMiembros() const { return m_Miembros; }
  CjtoVarScript& GetVariables() { return m_Variables; }
  const ScriptDeGrupo& GetScriptDeGrupo() const { return m_ScriptDeGrupo; }
  uint32_t GetFlagsEstadoPublico() const { return m_uFlagsEstadoPublico; }
  void ActivaFlags(uint32_t u) { m_uFlagsEstadoPublico |= u; }
  void DesactivaFlags(uint32_t u) { m_uFlagsEstadoPublico &= ~u; }
  bool EsFuncional() const { return !m_bNoFuncional; }
  int32_t NumLanzamientosPendientes() const { return int32_t(m_Pendientes.size()); }

  uint8_t m_bInicializado = 0;
  uint8_t m_bPrimeraFase = 0;
  uint8_t m_bIniciado = 0;
  uint8_t m_bEsperando = 0;
  uint8_t m_bTerminado = 0;
  uint8_t m_bNoFuncional = 0;
  uint8_t m_bLineaPosicionada = 0;
  uint8_t m_bRefrescarEstados = 0;
  char m_szNombre[32] = {};
  int32_t m_iLineaActual = 0;
  int32_t m_nOn = 0;
  int32_t m_iNumero = 0;
  int32_t m_iTimer = 0;
  int32_t m_iContadorDisparos = 0;
  uint32_t m_uFlagsEstadoPublico = 0;
  uint32_t m_uFlagsPredefinidos = 0;
  int32_t m_eMotivoEspera = ESPERA_NINGUNA;

 private:
  struct TOnPendiente {
    int32_t iLinea = -1;
    const CCondicionScript* pCondicion = nullptr;  // the line's
  };
  // One step of the group's script; false when it started a wait, ended or was cut.
  bool EjecutaLinea();
  // LANZAR_SCRIPT and FINALIZAR_SCRIPT lines.
  bool LanzaEnSeleccion(const CriterioSelBicho& c, int32_t iScript, int32_t iLinea);
  void LanzaDeLinea(const LineaScriptDeGrupo& l, int32_t iLinea);
  void FinalizaDeLinea(const LineaScriptDeGrupo& l);
  void AcabaEspera() { m_bEsperando = 0, m_eMotivoEspera = ESPERA_NINGUNA; }
  void EvaluaOn();
  void LanzaPendientes();
  void NoFuncional(const char* szPorque);
  bool GrabaCargaPendientes(bool bGraba, CStreamGrabacarga* pStream);

  GestorGruposScript* m_pGestor;
  std::vector<TLanzamientoPendiente> m_Pendientes;
  int32_t m_nRecorriendoPendientes = 0;
  ListaMiembrosGrupo m_Miembros;
  ScriptDeGrupo m_ScriptDeGrupo;
  std::vector<std::unique_ptr<CScriptMiembro>> m_Scripts;
  GrupoScript* m_pGrupoAsesino = nullptr;
  const CCondicionScript* m_pCondicionEspera = nullptr;
  TOnPendiente m_aOn[MAX_ON];
  std::vector<std::string> m_FlagsConfigurables;
  CjtoVarScript m_Variables;
};
