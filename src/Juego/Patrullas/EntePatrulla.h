#pragma once
// The patrol ("EntePatrulla"): an entity that creates a sergeant (the director) and rows of soldiers
// at mission start, walks them along its route set in formation, and leads them through alarms,
// investigations, conflicts and arrests, the invasion and group-script lines. It decides; its
// soldiers (CPatrullero) only carry out one order each. What they see and hear reaches its own
// event queue (Sentidos), which sorts the perceptions by priority for a state machine of 74
// states. Arrested units join it as prisoners and are taken to its jail. Saved in "ENTE".
// Main thread only, inside the world's "Entes" step or its soldiers' ticks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Comportamientos/OrdenPatrulla.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Manejables/PatrullaCaptora.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Percepcion/EventoSentidos.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/SeguidorInvasion.h"
#include "Juego/Unidades/Target.h"
#include "Utils/Aleatorio.h"

class CBicho;
class CPatrullero;
class CSigueScript;
struct CEstadoScript;
class CAccionEscala;
class CEscalaRuta;
class CCampoGrabacarga;
class IPosicionPredefinida;
template <class T>
class CArrayDin;
template <class T>
struct TVisto;

// The patrol's states (the per-state tables index them).
enum TEstadoPatrulla : int32_t {
  EP_INICIO = 0, EP_EN_CASA, EP_FANTASMA, EP_MUERTA, EP_CONFLICTO_APUNTANDO, EP_CONFLICTO_DISPARANDO,
  EP_CONFLICTO_DETENIENDO, EP_REAGRUPANDO, EP_REAGRUPANDO_ENFUNDANDO, EP_DISTRAIDO, EP_CADAVER_YENDO,
  EP_CADAVER_EMPARRADOS, EP_CADAVER_ATENDIENDO, EP_PISADAS, EP_PISADAS_MIRANDO, EP_SONIDO_ENCARANDO,
  EP_SONIDO_EMPARRADOS, EP_SONIDO_YENDO, EP_SONIDO_MIRANDO, EP_GOLPE_ENCARANDO, EP_GOLPE_EMPARRADOS,
  EP_GOLPE_YENDO, EP_GOLPE_MIRANDO, EP_PASOS_YENDO, EP_PASOS_MIRANDO, EP_MOVIMIENTO_ENCARANDO,
  EP_MOVIMIENTO_EMPARRADOS, EP_SENUELO_YENDO, EP_SENUELO_EMPARRADOS, EP_SENUELO_BUSCANDO, EP_SENUELO_PATEANDO,
  EP_CIVIL_YENDO, EP_CIVIL_ECHANDO_BULLA, EP_ATONTADO_YENDO, EP_ATONTADO_ESPERANDO, EP_TABACO_YENDO,
  EP_TABACO_EMPARRADOS, EP_TABACO_COGIENDO, EP_PATRULLANDO_YENDO_A_PUNTO, EP_PATRULLANDO_ESPERANDO,
  EP_PATRULLANDO_ENCARANDO, EP_PATRULLANDO_TIRANDOSE, EP_PATRULLANDO_ARRODILLANDOSE, EP_PATRULLANDO_LEVANTANDOSE,
  EP_PATRULLANDO_TRANSFER, EP_PATRULLANDO_TRIGGER, EP_PATRULLANDO_ENLAZANDO, EP_ENCARCELANDO_YENDO,
  EP_ENCARCELANDO_ESPERANDO, EP_INVASION_DEJANDO_FANTASMA, EP_INVASION_YENDO, EP_INVASION_TRANSFER,
  EP_INVASION_TRANSFER_RESTO, EP_SCRIPT_YENDO, EP_SCRIPT_ESPERANDO, EP_SCRIPT_ESPERANDO_INFINITO,
  EP_SCRIPT_DISPARANDO_POS, EP_SCRIPT_IGNORANDO, EP_SCRIPT_FANTASMA, EP_SCRIPT_DEJANDO_FANTASMA, EP_SCRIPT_INVASION,
  EP_SCRIPT_VISIBILIDAD, EP_SCRIPT_RUTA_YENDO, EP_SCRIPT_RUTA_ESPERANDO, EP_SCRIPT_RUTA_ENCARANDO,
  EP_SCRIPT_RUTA_TIRANDOSE, EP_SCRIPT_RUTA_LEVANTANDOSE, EP_SCRIPT_RUTA_ARRODILLANDOSE, EP_SCRIPT_RUTA_TRANSFER,
  EP_SCRIPT_RUTA_TRIGGER, EP_SCRIPT_RUTA_ENLAZANDO, EP_SIN_PATRULLAJE_YENDO, EP_SIN_PATRULLAJE_REAGRUPANDO,
  EP_SIN_PATRULLAJE_ESPERANDO, NUM_ESTADOS_PATRULLA
};

class EntePatrulla final : public Ente, public IPatrullaCaptora, public IPatrullaSentidos {
 public:
  // General modes (low four bits of m_uModo) and the route's lasting end.
  enum : uint32_t { MODO_NINGUNO = 0, MODO_INDEPENDIENTE = 1, MODO_INVADIENDO = 2, MODO_SCRIPT = 3 };
  static constexpr uint32_t MODO_PATRULLAJE_JODIDO = 0x80000000u;
  static constexpr int32_t NUM_HISTORIAL = 15;
  static constexpr int32_t TAM_HISTORIAL = 200;
  // NCOLUMNAS and NSOLDADOSCOLUMNA bounds; the most members a patrol holds.
  static constexpr int32_t MAX_COLUMNAS = 16;
  static constexpr int32_t MAX_SOLDADOS_COLUMNA = 16;
  static constexpr uint32_t MAX_CAPACIDAD = 2 * MAX_COLUMNAS * MAX_SOLDADOS_COLUMNA + 1;
  static constexpr float SEPARACION_COLUMNAS = 32.0f, SEPARACION_FILAS = 45.0f;
  static constexpr float VELOCIDAD_PROPIA = 100000000.0f;
  // The most route steps one tick takes, past the waypoints, before the patrol gives up for it.
  static constexpr int32_t PASOS_EXTRA_RUTA = 2;

  EntePatrulla();
  ~EntePatrulla() override;

  // ---- The entity ----
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t Init(const CMsb* pDefinicion) override;
  void Termina() override;
  void Run() override;
  void PostInit() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool EstaDestruido() const override { return EstaMuerta(); }
  const TDescriptorPos* GetPos() const override { return &GetPosDirector(); }
  IBicho* GetPrimerBicho() const override;

  // ---- The prisoners' patrol and the senses' owner ----
  float VelocidadSeguimiento(float fDistancia) override { return VelocidadFormacion(fDistancia); }
  void DetenidoMuere(CBicho* pDetenido) override { QuitaDetenido(pDetenido); }
  void DetenidoEscapa(CBicho* pDetenido) override { QuitaDetenido(pDetenido); }
  void DetenidoEncarcelado(CBicho* pDetenido) override { QuitaDetenido(pDetenido); }
  bool CabeTabaco(CBicho* pTabaco) override { return CabeEnDirector(pTabaco); }
  bool EsSoldadoPropio(const CBicho* pBicho) override { return EsPatrulleroPropio(pBicho); }

  // ---- Members and services ----
  CPatrullero* GetPatrullero(uint32_t i) const;
  CBicho* GetDetenido(uint32_t i) const;
  CBicho* GetMiembro(uint32_t i) const { return i < m_uCantBichos ? m_apBichos[i] : nullptr; }
  int32_t IndiceDe(const CBicho* pBicho) const;
  uint32_t CuentaDetenidos() const;
  uint32_t CuentaSoldados() const;
  uint32_t NumFilas() const;
  bool EsPatrulleroPropio(const CBicho* pBicho) const;
  bool CabeEnDirector(CBicho* pObjeto) const;
  bool EsUltimoEnFilaNueva(const CBicho* pBicho) const;
  float VelocidadFormacion(float fDistancia) const;
  float GetMedioAnchoFormacion() const { return float(m_uColumnas) * 32.0f * 0.5f + 1.0f; }
  const TDescriptorPos& GetPosDirector() const;
  uint32_t GetAnguloDirector() const;
  bool EstaMuerta() const { return m_eEstado == EP_MUERTA; }
  const char* GetNombreAnim(const CBicho* pBicho) const;
  TTarget DetenidoMasCercano() const;
  // The cursor flags the soldiers carry in the current state.
  uint32_t FlagsCursorEstado() const;
  void NotificaTarget(const TTarget& target);
  void AnadePercepciones(const CBicho* pSoldado);
  void QuitaBicho(CBicho* pBicho);
  // False (with a WAR line) when the patrol is full.
  bool AnadeDetenido(CBicho* pBicho);
  void QuitaDetenido(CBicho* pBicho);
  bool DebeDisparar() const;
  CPatrullero* MejorPatrulleroParaTarget(const TTarget& target) const;
  // The event dispatch; true when it took a new event.
  bool TrataEvento();
  void SetModo(uint32_t uModo);
  static const char* NombreEstado(int32_t eEstado);
  static TDescriptorPos PuntoRelativo(const TDescriptorPos& origen, uint32_t aAngulo, float fLateral, float fAtras);
  // The history ring, from the oldest line to the newest.
  std::string TextoHistorial() const;
  std::string TextoDebug() const;

  // ---- State (read by tests, tools and the panel) ----
  int32_t GetEstado() const { return m_eEstado; }
  uint32_t GetModo() const { return m_uModo; }
  int32_t GetEstadoBase() const { return m_eEstadoBase; }
  uint32_t GetCantBichos() const { return m_uCantBichos; }
  uint32_t GetCapacidad() const { return m_uCapacidad; }
  uint32_t GetColumnas() const { return m_uColumnas; }
  int32_t GetContador() const { return m_nContador; }
  bool GetNerviosos() const { return m_bNerviosos != 0; }
  bool GetDetiene() const { return m_bDetiene != 0; }
  bool GetSinFallos() const { return m_bSinFallos != 0; }
  uint32_t GetCantSenuelos() const { return m_uCantSenuelos; }
  uint32_t GetFilaReorganizar() const { return m_uFilaReorganizar; }
  int32_t GetZonaDeLlamada() const { return m_iZonaDeLlamada; }
  CBicho* GetCarcel() const { return m_pCarcel; }
  const TDescriptorPos& GetPosCarcel() const { return m_PosCarcel; }
  const TPosRuta& GetPosRuta() const { return m_PosRutaActual; }
  const EventoSentidos& GetEventoActual() const { return m_EventoActual; }
  const Sentidos& GetSentidos() const { return m_Sentidos; }
  Sentidos& GetSentidos() { return m_Sentidos; }
  const CRecPatrulla& GetRecPatrulla() const { return m_RecPatrulla; }
  const CSeguidorInvasion* GetSeguidorInvasion() const { return m_pInvasion.get(); }
  const TOperacionInvasion& GetPasoInvasion() const { return m_PasoInvasion; }
  CSigueScript* GetSigueScript() const { return m_pSigueScript.get(); }
  CEstadoScript* GetEstadoScript() const { return m_pEstadoScript.get(); }
  const CAleatorio& GetAleatorio() const { return m_Aleatorio; }
  const TDescriptorPos& GetPosCadaver() const { return m_PosCadaver; }

 private:
  // ---- Configuration and run (EntePatrulla.cpp) ----
  void Limpia();
  void LiberaRegistros();
  CBicho* CreaPatrullero(const char* szToken, int32_t iEscenario, const TDescriptorPos& pos, float fAngulo,
                         const char* szAnim);
  bool CreaSoldados(uint32_t uFilas, int32_t iEscenario, float fAngulo);
  void LeeEventosRuta(const CMsb* pLista);
  void LeeCarcel(const CMsb* pDef);
  bool CreaScript();
  void Arranca();
  void RunEstado();
  // ---- Event dispatch (EntePatrullaEventos.cpp) ----
  bool TrataUnEvento();
  void UmbralIgual();
  void UmbralMayor();
  TTarget TargetDeEvento() const;
  void EmpiezaConflicto();
  bool EmpiezaGuion();
  // ---- States (EntePatrullaEstados.cpp) ----
  void Entra(int32_t eEstado);
  void AplicaVigilanciaEstado();
  bool HaTerminado(uint32_t i);
  bool HanTerminadoTodos();
  void Tranquiliza();
  void Reagrupa();
  void OrdenFormacion(const TOrdenPatrulla& o);
  void ReorganizaFila();
  TDescriptorPos PosHuecoFormacion(uint32_t uFila, uint32_t uColumna) const;
  void TrasReagrupar();
  bool VaACarcel();
  TDescriptorPos AjustaPuntoAlcanzable(const TDescriptorPos& punto, const TDescriptorPos& ref) const;
  void OrdenATodos(const TOrdenPatrulla& o);
  void OrdenASoldados(const TOrdenPatrulla& o);
  void OrdenABicho(uint32_t i, const TOrdenPatrulla& o);
  bool OrdenAPatrullero(uint32_t i, const TOrdenPatrulla& o);
  void OrdenAHueco(uint32_t uFila, uint32_t uColumna, const TOrdenPatrulla& o);
  bool OrdenADetenido(uint32_t i, const TOrdenPatrulla& o);
  void OrdenDirector(const TOrdenPatrulla& o) { OrdenAPatrullero(0, o); }
  bool HayDirector() const;
  void RunEncarcelandoYendo();
  void RunEncarcelandoEsperando();
  void RunSinPatrullaje();
  // ---- Distractions and investigations (EntePatrullaInvestiga.cpp) ----
  void InterrumpeScript();
  void AtiendeCadaver();
  void RodeaPunto(const TOrdenPatrulla& o);
  void Rodea(const TDescriptorPos& p, const TOrdenPatrulla& o);
  void EmpiezaInvestigacion(int32_t iTipo);
  void RunInvestigacion();
  // ---- Route, invasion and script (EntePatrullaRuta.cpp) ----
  int32_t PasosRuta() const;
  int32_t SiguienteEscala(int32_t& iPasos);
  void SiguienteEscalaPatrulla();
  void SiguienteEscalaScript();
  void ActuaEscala(bool bScript);
  void VeAEscala(bool bScript);
  void VeAPosReposo();
  void EnlazaConRuta(const char* szRuta);
  void CambiaRuta(uint32_t uCodigo);
  void PasoInvasion();
  void SiguienteLineaScript();
  void FinDeScript();
  void RunRuta();
  void RunInvasion();
  void RunScript();
  void MarcaSigue(bool bSigue);
  // ---- Conflict (EntePatrullaConflicto.cpp) ----
  void RunConflicto();
  void OrdenaTargets();
  void ReparteApuntar();
  void ReparteDetener();
  void ReparteDisparar();
  void MantieneDisparos();
  void ReparteDispararLibres();
  void Reparte(int32_t iTipo, bool bConRetardo);
  bool DaTarget(const TTarget& t, const TOrdenPatrulla& o);
  TTarget ActualizaTarget(const TTarget& t) const;
  uint32_t SoldadosLibres() const;
  void EnfundaYReagrupa();
  // ---- Members and services (EntePatrullaMiembros.cpp) ----
  void QuitaMiembro(CBicho* pBicho);
  void ApuntaHistorial();
  // ---- Saved form (EntePatrullaGraba.cpp) ----
  bool GrabaCargaBloque(CCampoGrabacarga& c);
  bool GrabaCargaPunteros(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaFinal(bool bGraba, CStreamGrabacarga* pStream);
  void TrasCarga();

  std::vector<CBicho*> m_apBichos;  // m_uCapacidad + 1 entries; 0 is the director
  Sentidos m_Sentidos;
  CRecPatrulla m_RecPatrulla;
  CEscalaRuta* m_pAccionEscala = nullptr;  // the waypoint being executed
  TOperacionInvasion m_PasoInvasion;
  std::vector<uint32_t> m_aEventosRuta;
  CBicho* m_pCarcel = nullptr;
  CBicho* m_pDistractor = nullptr;
  TDescriptorPos m_PosAuxiliar = {{0.0f, 0.0f, 0.0f}, nullptr};
  TDescriptorPos m_PosCarcel = {{0.0f, 0.0f, 0.0f}, nullptr};
  TDescriptorPos m_PosReposo = {{0.0f, 0.0f, 0.0f}, nullptr};
  TDescriptorPos m_PosCadaver = {{0.0f, 0.0f, 0.0f}, nullptr};
  std::unique_ptr<CSeguidorInvasion> m_pInvasion;
  std::unique_ptr<CSigueScript> m_pSigueScript;
  std::unique_ptr<CEstadoScript> m_pEstadoScript;
  TPosRuta m_PosRutaActual;
  EventoSentidos m_EventoActual;
  CAleatorio m_Aleatorio;
  // The saved block, in its order.
  int32_t m_eEstado = EP_INICIO;
  uint32_t m_uModo = MODO_NINGUNO;
  int32_t m_eEstadoBase = EP_FANTASMA;
  int32_t m_iZonaDeLlamada = -1;
  int32_t m_nContador = 0;
  char m_szNodoInvasion[32] = {};
  char m_szAnimSargento[32] = {};
  char m_szAnimSoldado[32] = {};
  uint8_t m_bDetiene = 0;
  uint8_t m_bScriptInterrumpido = 0;
  uint8_t m_bSinFallos = 0;
  uint8_t m_bNerviosos = 0;
  uint32_t m_uCantEventosRuta = 0;
  uint32_t m_uReservadoPatrulla = 0;
  int32_t m_iAnguloReposo = 0;
  uint32_t m_uColumnas = 1;
  uint32_t m_uCantBichos = 0;
  uint32_t m_uCapacidad = 0;
  uint32_t m_uCantSenuelos = 0;
  char m_szZonaDeLlamada[32] = {};
  char m_aszHistorial[NUM_HISTORIAL][TAM_HISTORIAL] = {};
  uint32_t m_uIndHistorial = 0;
  uint32_t m_uFilaReorganizar = 0;
  // The conflict's sort keys, a scratch of each tick (not saved).
  struct TClaveTarget {
    bool bMismoEscenario;
    float fDistancia2;
  };
  std::vector<TClaveTarget> m_ClavesTargets;
};
