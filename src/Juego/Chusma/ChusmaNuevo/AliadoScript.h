#pragma once
// The behaviour of the mission's scripted allies ("ComporAliadoScript"): allied crowd members who
// follow the player's orders and their group script, prisoners waiting in their confinement zone,
// the missionary, the wounded DUVE and a few German-side crowd units. One global mode says what
// the unit does (its script, acting on its own, a player's order through a script action, or
// dead); the behaviour owns its parts, its class and cursor words, its weapon choice and the
// parapet it shelters behind. Saved as "CHUS". Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Chusma/ChusmaNuevo/SentidosChusma.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/RepartoObjetivos.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/Unidades/Target.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/Aleatorio.h"

class CAcScript;
class CCable;
class CLadoSector;
class CModelo3DMundo;
struct TMensajeImpacto;

// The record the unit points at while this behaviour drives it (the squad's form): five units, a
// sector side, a unit, a cable, 140 bytes, two positions and a word.
struct TEstadoAliado {
  CBicho* apBichos[5] = {};
  CLadoSector* pLado = nullptr;
  CBicho* pBicho = nullptr;
  CCable* pCable = nullptr;
  uint8_t abDatos[140] = {};
  TDescriptorPos aPos[2] = {{{0.0f, 0.0f, 0.0f}, nullptr}, {{0.0f, 0.0f, 0.0f}, nullptr}};
  uint32_t uPalabra = 0;
};

// The parapet: its rule and counters, the window watched from (rule 16), the 3D object and where
// it stands.
struct TParapeto {
  static constexpr uint32_t MODO_POR_MAPA = 0x10, MODO_POR_RUMBO = 0x20;
  uint32_t uModo = 0;  // bit 4 rule by sector map, bit 5 rule by bearing
  int32_t iContadorB = 0, iLimite = 0, iContadorA = 0;
  int32_t iCentro = 0, iMedioIzq = 0, iMedioDer = 0;  // degrees
  CBicho* pVentana = nullptr;
  int32_t iEscenario = 0;
  TVector3 vPos = {0.0f, 0.0f, 0.0f};
  uint32_t aAngulo = 0;
};

class CAliadoScript final : public CComportamiento {
 public:
  enum TModo : uint32_t { MOD_NULO = 0, MOD_INICIO, MOD_SCRIPT, MOD_INDEPENDIENTE, MOD_EJECUTANDO_ORDEN, MOD_MUERTO };
  enum : uint32_t {
    STS_NULO = 0, STS_EJECUTANDO_LINEAS_SCRIPT = 1, STS_ESPERANDO = 2, STS_YENDO_A_POSICION = 3, STS_DISPARANDO = 4,
    STS_SIGUIENDO_RUTA = 5, STS_CAMBIANDO_DE_ESTADO_LOGICO = 6, STS_ANGULANDOSE = 7, STS_APOSTANDOSE = 8,
    STS_YENDO_ENGANCHANDOSE_A_POSICION = 9, STS_ENGANCHANDOSE_A_POSICION = 10, STS_VIGILANDO_ZONA = 11,
    SSTS_NULO = 0, SSTS_YAP_YENDO = 1, SSTS_YAP_GIRANDO = 2, SSTS_DIS_ASOMANDOSE = 3, SSTS_DIS_ENCARANDO = 4,
    SSTS_DIS_DISPARANDO = 5, SSTS_DIS_ENFUNDANDO = 6, SSTS_APO_YENDO_A_VENTANA = 7, SSTS_APO_ENCARANDOSE = 8,
    SSTS_APO_APOSTANDOSE = 9, SSTS_VIG_VIGILANDO = 10, SSTS_VIG_ESPERANDO = 11, SSTS_VIG_DESENFUNDANDO = 12,
    SSTS_VIG_DISPARANDO = 13, SSTS_VIG_ENFUNDANDO = 14,
    STI_NULO = 0, STI_HACIENDO_NADA = 1, STI_APOSTADO = 2, STI_APOSTADO_VENTANA = 3, STI_DISPARANDO = 4,
    STI_MISIONERO_ESPERANDO_A_QUE_ME_REGANEN = 5, STI_MISIONERO_SIENDO_REGANADO = 6,
    STI_MISIONERO_YENDO_A_PUNTO_DE_CONFINAMIENTO = 7, STI_MISIONERO_ESTANDO_EN_PUNTO_DE_CONFINAMIENTO = 8,
    STI_DUVE_RETORCIENDOSE_DE_DOLOR = 9, STI_DUVE_SIENDO_CURADO = 10, STI_MATANDO_A_BICHO = 11,
    STI_GIRA_HACIA_SONIDO = 13, STI_PRISIONERO = 14,
    SSTI_NULO = 0, SSTI_APO_CAMBIA_POSTURA = 1, SSTI_APO_ESPERA = 2, SSTI_APO_GIRA_POS_INICIAL = 3,
    SSTI_APO_DISPARA_DESENFUNDA = 4, SSTI_APO_ESPERA_FIN_DISPARO = 5, SSTI_APO_DISPARA_ESPERA_ENFUNDADO = 6,
    SSTI_APO_GIRA_HACIA_POS = 7, SSTI_APO_PAUSA_DESPUES_DISPARO_GIRO = 8, SSTI_APV_YENDO_A_VENTANA = 9,
    SSTI_APV_GIRANDO_HACIA_VENTANA = 10, SSTI_APV_CAMBIANDO_A_VENTANA_ABAJO = 11, SSTI_APV_DESENFUNDANDO = 12,
    SSTI_APV_ESPERANDO_A_CUBIERTO = 13, SSTI_APV_DE_CUBIERTO_A_DESCUBIERTO = 14, SSTI_APV_ESPERANDO_A_DESCUBIERTO = 15,
    SSTI_APV_DE_DESCUBIERTO_A_CUBIERTO = 16, SSTI_APV_GIRANDO = 17, SSTI_APV_ESPERAR_ANTES_DE_VOLVER_A_VENTANA = 18,
    SSTI_DIS_ENCARANDO = 19,
    SSTI_DIS_DISPARANDO = 20, SSTI_DIS_ESPERANDO_DESENFUNDADO = 21, SSTI_DIS_ENFUNDANDO = 22,
    SSTI_MAB_ENCARANDO = 23, SSTI_MAB_DISPARANDO = 24, SSTI_GHS_ESPERA_FIN_GIRO = 29, SSTI_GHS_BUSCA = 30,
    SSTI_GHS_FIN = 31, SSTI_PRI_INACTIVO = 32, SSTI_PRI_LIBERADO = 33, SSTI_PRI_BUSCA_AMIGOS = 34,
    SSTI_PRI_VE_A_LIBERAR_PRISIONERO = 35, SSTI_PRI_ESPERA_ANTES_DE_LIBERAR = 36,
    STE_NULO = 0, STE_EJECUTANDO_ORDEN_AS = 1,
  };
  enum TTipoChusmaAliado : uint32_t {
    TCH_INDEFINIDO = 0, TCH_ALEMAN = 1, TCH_ALIADO = 2, TCH_PRISIONERO = 4, TCH_PRISIONERO_LIBERADO = 5, TCH_DUVE = 6,
    TCH_MISIONERO = 7
  };
  // m_uFlags.
  enum : uint32_t {
    FL_ES_PRISIONERO = 1u << 0, FL_ARMADO = 1u << 1, FL_LIGA = 1u << 2, FL_EMPIEZA_ATADO = 1u << 3,
    FL_CONFINADO = 1u << 4, FL_ESPERA_EN_ZONA = 1u << 6, FL_CURSOR_OCULTO = 1u << 7, FL_LIBERANDO = 1u << 10,
    FL_REVISA_ARMAS = 1u << 11, FL_MODO_ATAQUE = 1u << 12, FL_ORDEN_RECIBIDA = 1u << 13,
    FL_SIN_PRIMERA_ORDEN = 1u << 14, FL_INVISIBLE = 1u << 15, FL_PARAMETRICO = 1u << 16,
    FL_VISTA_GLOBAL = 1u << 17, FL_REFRESCA_CLASES = 1u << 24, FL_DEJA_DE_SER_CONTROLABLE = 1u << 25,
    FL_AVISA_IMPACTO = 1u << 30, FL_IMPACTANDO = 1u << 31
  };
  // The flags RefrescaFlags acts on.
  static constexpr uint32_t FL_PENDIENTES =
      FL_DEJA_DE_SER_CONTROLABLE | FL_ORDEN_RECIBIDA | FL_REVISA_ARMAS | FL_REFRESCA_CLASES;
  // Sight classes (64-bit words).
  static constexpr uint64_t CL_SOLDADO = 1ull << 0, CL_ALIADO = 1ull << 1, CL_PATRULLERO = 1ull << 3,
                            CL_ALIADO_CHUSMA = 1ull << 14, CL_TANKE_ALEMAN = 1ull << 16, CL_MISIONERO = 1ull << 17,
                            CL_ALIADO_CHUSMA_PRISIONERO = 1ull << 31;
  // The unit's crowd-role bits and the status word's bits.
  static constexpr uint32_t ROL_DUVE = 1u << 0, ROL_MISIONERO = 1u << 1;
  static constexpr uint32_t EST_MOVIENDO = 1u << 7, EST_EN_HABITACULO = 1u << 8, EST_ARMADO = 1u << 20,
                            EST_ATAQUE = 1u << 21, EST_FUERA_HABITACULO = 1u << 22;

  CAliadoScript();
  ~CAliadoScript() override;

  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The "CHUS" section. 0, or 1 with the behaviour released and inactive.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // ---- Modes ----
  void SetModo(uint32_t uModo);
  void SalDeSubEstado();
  void SalDeEstado();
  void SalDeModo();
  void Reanuda();
  void PideReanudar() { m_bPideReanudar = 1; }
  void SetSinAccion(bool bFlashea);
  void SetFlagsSegunTipoChusma(uint32_t uTipo);
  void LeePosConfinamiento(const CMsb& nodo);
  void AplicaClases();
  void SeleccionaArmaPara(CBicho* pTarget);
  // Frees a prisoner: type 5, untied, classes refreshed.
  void LiberaPrisionero();

  // ---- Orders ----
  void OrdenUsuario(const TOrdenUsuario& orden);
  void DespachaOrden(const TOrdenUsuario& orden);
  // Leaves the current mode's states and starts the action in the order mode; whether it is
  // active afterwards (only then is it the current action).
  bool EmpiezaAccion(CAcScript* pAccion, const TOrdenUsuario& orden);
  // The order mode's tick: runs the current action, and when it has ended starts the pending
  // order's action or falls back to the default course.
  void RunEjecutandoOrden();
  void ResetEstadoEjecutandoOrden();
  void Teletransporta(const TOrdenUsuario& orden);
  std::unique_ptr<CAcScript> CreaAccion(int32_t iTipo) const;
  CAcScript* BuscaAccion(int32_t iTipo) const;
  CAcScript* BuscaAccionPorVerbo(const TOrdenUsuario& orden) const;
  // 1 (the action deleted) while the list is being walked.
  int32_t AnadeAccion(std::unique_ptr<CAcScript> pAccion);
  int32_t LigaAcciones(CBicho* pBicho);

  // ---- Independent mode ----
  // Reaction words of the fighting states.
  enum : uint32_t { REA_NADA = 1, REA_DISPARA = 4, REA_GIRA = 16, REA_LIBERANDO = 64, REA_PRISIONERO = 128 };
  void PonteQuieto();
  void Apostate(int32_t iEstadoLogico);
  // The window post: walk to the window, lean out of it and shoot from cover at what is held.
  void ApostateEnVentanaIndep(CBicho* pVentana, bool bCorrer);
  // During a window post: watch that point from the window.
  void VigilaDesdeVentana(const TDescriptorPos& pos);
  CBicho* GetVentanaIndep() const { return m_ap13[0]; }
  const TDescriptorPos& GetSitioVentana() const { return m_Pos13; }
  void AtacaBicho(const TTarget& target);
  void GiraHaciaSonido(const TDescriptorPos& pos);
  void EsperaRegano(CBicho* pReganador);
  void SiendoReganado(CBicho* pReganador);
  void VeAPuntoDeConfinamiento();
  void EstaEnPuntoDeConfinamiento();
  void Retuercete();
  void SiendoCurado();
  void MataABicho(CBicho* pVictima);
  void Aprisionate();
  void RunIndependiente();
  // Holding a target adds the ally to its unit's attackers and makes it the senses' current one.
  void SujetaTarget(const TTarget& target);
  void SueltaTarget();
  const TTarget& GetTargetSujeto() const { return m_Target15; }
  const TTarget& GetPrisioneroObjetivo() const { return m_Target18; }

  // ---- Script mode ----
  void EjecutaLineasScript();
  void SiguienteLineaScript();
  void RunScript();
  // A script tick with nothing to do: no line in hand and nobody found by the senses.
  bool ScriptOcioso() const { return m_uEstadoScript == STS_NULO && !m_Sentidos.Encontrado(); }
  uint32_t GetSubEstadoScript() const { return m_uSubEstadoScript; }
  CSigueScript* GetSigueScript() const { return m_pSigueScript.get(); }
  // To continue: the next line in script mode, else idle.
  void Continua();

  // ---- Movement, posture and sequences (the ally's own managers) ----
  // Go orders: 0 when accepted, non-zero when refused at once. Running needs posture mode 0.
  int32_t IrAPunto(const TDescriptorPos& pos, bool bCorrer, int32_t iModoPostura);
  int32_t VeABicho(CBicho* pBicho, bool bCorrer, int32_t iModoPostura, int32_t iTipoManejo);
  int32_t IrAUnoDePuntos(std::span<const TDescriptorPos> puntos, bool bCorrer, int32_t* piElegido,
                         int32_t iModoPostura);
  int32_t PasaPorTransfer(CBicho* pTransfer, bool bCorrer, int32_t iModoPostura);
  void GiraHaciaPos(const TVector3& v);
  // Upright, or crouched (never prone).
  void PonDePie(bool bDePie);
  void CambiaPostura(int32_t iEstadoLogico, CBicho* pObjeto);
  void ParaMovimiento();
  void FrenaMovimiento();
  void PausaMovimiento();
  void ReanudaMovimiento();
  bool MovimientoActivo() const;
  // 1 running, 2 done, 3 paused, 4 failed, 5 route altered.
  int32_t GetEstadoMovimiento() const;
  void ParaSecuencia();
  void LanzaSecuencia(int32_t iSecuencia);
  // With the follower mark, every child in the world is told the ally went through the transfer.
  void AvisaNinosTransfer(CBicho* pTransfer);
  // 5 lying or crouched, the state itself at half height or a window, else 0.
  int32_t GetModoMovimiento() const;
  float GetVelocidad(bool bCorrer) const;
  int32_t GetTipoPaso() const;
  int32_t GetFlagsMovimiento() const;
  // The marks the actions add to the published record, rebuilt each tick.
  const TMarcasAccionesScript& GetMarcasAcciones() const { return m_MarcasAcciones; }

  // ---- Parapet ----
  // Takes cover in a posture facing the unit's angle: rule by bearing, limit 3, 85 degrees aside.
  void PonParapetoPostura();
  void PonParapetoVentana(CBicho* pVentana);
  void QuitaParapeto();
  // Whether the parapet takes this hit.
  bool ParapetoAbsorbe(const TMensajeImpacto& m);

  // ---- Queries ----
  uint32_t GetModo() const { return m_uModo; }
  const CReproductorSecuencia& Reproductor() const { return m_Reproductor; }
  uint32_t GetTipoChusma() const { return m_uTipoChusma; }
  uint32_t GetFlags() const { return m_uFlags; }
  uint32_t GetEstadoIndep() const { return m_auTrabajo[4]; }
  uint32_t GetSubEstadoIndep() const { return m_auTrabajo[5]; }
  uint32_t GetEstadoScript() const { return m_uEstadoScript; }
  uint32_t GetEstadoOrden() const { return m_uEstadoOrden; }
  uint32_t GetPalabraEstado() const { return m_uPalabraEstado; }
  uint64_t GetClasesVisto() const { return m_uClasesVisto; }
  uint64_t GetClasesBuscadas() const { return m_uClasesBuscadas; }
  uint32_t GetFlagsCursor() const { return m_uFlagsCursor; }
  // How far the posture lets the ally be seen from while posted or watching; 0 otherwise.
  float GetValorVista() const;
  const TParapeto& GetParapeto() const { return m_Parapeto; }
  // The crowd machines set their own parapets (a window's, a posture's) through it.
  TParapeto& Parapeto() { return m_Parapeto; }
  bool ParapetoRoto() const { return m_bParapetoRoto != 0; }
  bool HayObjetoParapeto() const { return m_pObjParapeto != nullptr; }
  const CModelo3DMundo* GetObjetoParapeto() const { return m_pObjParapeto.get(); }
  const char* GetTipoParametrico() const { return m_szTipoParametrico; }
  const char* GetAnimInicial() const { return m_szAnimInicial; }
  const TOrdenUsuario& GetOrdenPendiente() const { return m_OrdenPendiente; }
  CAcScript* GetAccionActual() const { return m_pAccionActual; }
  size_t NumAcciones() const { return m_aAcciones.size(); }
  const CAcScript* GetAccion(size_t i) const { return m_aAcciones[i].get(); }
  TSolicitudReparto* GetVistaGlobal() { return (m_uFlags & FL_VISTA_GLOBAL) ? &m_VistaGlobal : nullptr; }
  int32_t GetGrupoVistaGlobal() const { return m_iGrupoVistaGlobal; }
  // Whether the player may take the ally in hand now.
  bool EsUsable() const;
  const GestorDisparador& GetDisparador() const { return m_Disparador; }
  const CMuerte& GetMuerte() const { return m_Muerte; }
  const Vigilador& GetVigilador() const { return m_Vigilador; }
  const GestorMovimiento& GetGestorMovimiento() const { return m_GestorMovimiento; }
  const C_SentidosChusma& GetSentidos() const { return m_Sentidos; }

 private:
  void Limpia();
  void LeeConfig(const CMsb* pMsb);
  int32_t LeeAcciones(const CMsb* pMsb);
  int32_t AplicaTipoParametrico();
  void EntraIndep(uint32_t uEstado, uint32_t uSubEstado);
  void RunInicio();
  void SetSubIndep(uint32_t uSubEstado);
  uint32_t Reaccion(bool bPrisionero);
  void RunApostado();
  void RunApostadoVentana();
  // The posture's sight value: from the logical state, or 0.
  void PonValorVista(bool bDelEstado);
  // Whether the target zone of the predefined position the unit is hooked to has enemies in it.
  bool HayEnemigosEnZona() const;
  void SetSubVigila(uint32_t uSubEstado);
  void PausaVigila();
  void RunVigilaZona();
  void SetSubVentana(uint32_t uSubEstado);
  void DescubreEnVentana();
  void RunDisparando();
  void RunGiraHaciaSonido();
  void RunPrisionero();
  void RunMataABicho();
  void RunDuve();
  void ResetEstadoIndependiente(uint32_t uEstado);
  void ResetSubEstadoIndependiente(uint32_t uSubEstado);
  void DisparaSiLoVe(uint32_t uSiguiente);
  void EmpiezaLinea(int32_t iTipo);
  void DisparaEnScript(const TDescriptorPos& pos, CBicho* pObjetivo);
  void RunDisparoScript();
  void RunModo();
  int32_t RefrescaFlags();
  void PublicaEstado();
  void Impacto(const TMensajeImpacto& m);
  void SalDeVistaGlobal();
  void CreaObjetoParapeto();
  void Filtra(uint32_t uMascara, bool bMuestra);
  bool GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* p, bool& bFallo);
  bool GrabaCargaSubobjetos(bool bGraba, CStreamGrabacarga* p);
  bool GrabaCargaAcciones(bool bGraba, CStreamGrabacarga* p);

  // What every tick reads and writes, first in the object (next to the base's members) and in few
  // cache lines: a crowd's tick otherwise misses a line per flag. Saved in the section's order
  // like the rest.
  uint32_t m_uModo = MOD_NULO;
  uint32_t m_uFlags = 0;
  uint32_t m_uEstadoScript = 0, m_uSubEstadoScript = 0;
  uint32_t m_uPalabraEstado = 0;
  uint8_t m_bPideReanudar = 0;
  TMarcasAccionesScript m_MarcasAcciones;
  std::vector<std::unique_ptr<CAcScript>> m_aAcciones;  // each tick marks the orders they allow
  std::unique_ptr<CModelo3DMundo> m_pObjParapeto;

  // Owned parts.
  std::unique_ptr<CSigueScript> m_pSigueScript;
  CMuerte m_Muerte;
  C_SentidosChusma m_Sentidos;
  GestorDisparador m_Disparador;
  CReproductorSecuencia m_Reproductor;
  Vigilador m_Vigilador;
  GestorMovimiento m_GestorMovimiento;
  CAleatorio m_Aleatorio;
  CAcScript* m_pAccionActual = nullptr;
  int32_t m_iRecorriendoAcciones = 0;
  TOrdenUsuario m_OrdenPendiente;

  // The saved members, in the section's order.
  char m_szAnimInicial[32] = {};
  float m_fAltura = 0.0f;
  TEstadoAliado m_Estado;
  uint32_t m_uTrabajo7 = 0;
  uint8_t m_bFlasheando = 0;
  TDescriptorPos m_PosAtacante = {{0.0f, 0.0f, 0.0f}, nullptr};
  CBicho* m_pAtacante = nullptr;
  CEstadoScript m_EstadoScript;
  uint8_t m_bScriptInterrumpido = 0, m_bNoRecontinuar = 0;
  // Working data of the crowd machines.
  uint8_t m_b13a = 0;
  uint32_t m_au13[2] = {0, 0};
  uint8_t m_b13b = 0;
  TDescriptorPos m_Pos13 = {{0.0f, 0.0f, 0.0f}, nullptr};
  CBicho* m_ap13[2] = {nullptr, nullptr};
  uint32_t m_auTrabajo[10] = {};  // [4] and [5]: the independent state and sub-state
  TTarget m_Target15;
  TDescriptorPos m_Pos15a = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint32_t m_au15[2] = {0, 0};
  TDescriptorPos m_Pos15b = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint32_t m_u15 = 0;
  TTarget m_Target16a;
  CBicho* m_p16 = nullptr;
  TTarget m_Target16b;
  uint32_t m_au17[3] = {0, 0, 0};
  CBicho* m_p17 = nullptr;
  uint32_t m_u17 = 0;
  TDescriptorPos m_Pos17 = {{0.0f, 0.0f, 0.0f}, nullptr};
  TTarget m_Target17;
  uint32_t m_au18[3] = {0, 0, 0};
  TDescriptorPos m_Pos18 = {{0.0f, 0.0f, 0.0f}, nullptr};
  TTarget m_Target18;
  TTarget m_Target19;
  uint8_t m_b20 = 0;
  uint32_t m_uEstadoOrden = 0, m_uSubEstadoOrden = 0;
  char m_szPosPredefInicial[32] = {};
  int32_t m_iPosturaInicial = -1;
  TDescriptorPos m_PosConfinamiento = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint8_t m_bBazooka = 0;
  uint64_t m_uClasesVisto = 0;
  uint32_t m_uTipoChusma = TCH_INDEFINIDO;
  char m_szTipoParametrico[32] = {};
  TSolicitudReparto m_VistaGlobal;
  CBicho* m_p32 = nullptr;
  TTarget m_Target32;
  uint32_t m_u33 = 0;
  int32_t m_iGrupoVistaGlobal = 0;
  uint64_t m_uClasesBuscadas = 0;
  uint32_t m_uFlagsCursor = 0;
  int32_t m_iZonaConfinamiento = -1;
  uint32_t m_u35 = 0;
  uint32_t m_uEventoCuracion = 0;
  TParapeto m_Parapeto;
  uint8_t m_bParapetoRoto = 0;
};

// The scripted ally driving the unit, or null.
CAliadoScript* AliadoScriptDe(const IBicho* pBicho);
