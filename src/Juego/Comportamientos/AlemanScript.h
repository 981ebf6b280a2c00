#pragma once
// The behaviour of a scripted German soldier ("ComporAlemanScript"). It owns the soldier's
// watcher, shooter, death manager, perception, movement manager and sequence player, and runs one
// global state each tick: the start, the post or patrol, dead, out of play, or holstering before a
// pending state. Every change of global state goes through one protocol: leave the old state
// (which may ask to holster first), then enter the new one or store it as pending.
#include <cstdint>
#include <memory>
#include <string>

#include "Base/Lista.h"
#include "Base/Vectores.h"
#include "Utils/ServiciosGrabacarga.h"
#include "Juego/Comportamientos/ConfigAleman.h"
#include "Juego/Comportamientos/EstadosAleman.h"
#include "Juego/Comportamientos/EspecialesAleman.h"
#include "Juego/Armas/PosTargetIntuida.h"
#include "Juego/Comportamientos/ReaccionesCombate.h"
#include "Juego/Comportamientos/ReaccionesOido.h"
#include "Juego/Comportamientos/ReaccionesPisadas.h"
#include "Juego/Comportamientos/ReaccionesCadaver.h"
#include "Juego/Comportamientos/ReaccionesDormilon.h"
#include "Juego/Comportamientos/ReaccionesCiviles.h"
#include "Juego/Comportamientos/ReaccionesSenuelos.h"
#include "Juego/Unidades/Target.h"
#include "Juego/Unidades/Comportamiento.h"

class CAleatorio;
class CSeguidorInvasion;
struct TOperacionInvasion;
class CPosPredef;
class CRuta;
class CSigueScript;
struct CEstadoScript;
class CCampoGrabacarga;
class CMuerte;
class CPercepcion;
class CReproductorSecuencia;
class GestorDisparador;
class GestorMovimiento;
class IPosicionPredefinida;
class Vigilador;
struct EventoPercepcion;
class GEEntidadVisual;
struct TMensajeImpacto;
struct TReservaAleman;
class FocoLogico;
struct TPuntoEscape;
struct TRespuestaQueHaces;
struct EventoSonido;

// What the soldier publishes on its unit as InfoEspecial type 31.
struct TInfoAlemanScript {
  uint32_t m_uFlagsInfo = 0;  // bit 0: may leave its post; bit 1: holds a weapon
  int32_t m_iArmaInfo = 0;    // the selected weapon kind
};

class CAlemanScript final : public CComportamiento {
 public:
  // Leave modes of CambiaEstadoGlobal.
  static constexpr int32_t SALE_ENFUNDANDO = 0;      // holster whenever the weapon is out
  static constexpr int32_t SALE_SIN_ENFUNDAR = 1;    // never holster
  static constexpr int32_t SALE_ENFUNDA_INDEP = 4;   // holster only when leaving a reaction
  static constexpr int32_t SALE_ATADO = 17;          // never holster
  // The post check's tolerances: 5 units, 3 degrees as a binary angle.
  static constexpr float DIST2_EN_PUESTO = 25.0f;
  static constexpr uint32_t GIRO_EN_PUESTO = 35791394u;
  // The death manager's health word of a dead unit.
  static constexpr int32_t SALUD_MUERTO = 2;
  // The sight-class bit that draws the senses of patrols and crowds to a soldier who aims.
  static constexpr uint32_t VIS_ALEMAN_INTERES = 1u << 10;
  // The mission event that starts an invasion ("EVU1").
  static constexpr uint32_t EVENTO_INVASION = 0x45565531u;

  CAlemanScript();
  ~CAlemanScript() override;

  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override;
  void PostInit() override {}
  void DebugInfo(DebugTraceList* pTraza) override;
  // The panel's state text and the history's, newest first.
  std::string TextoPanel() const;
  std::string TextoHistorial() const;
  // The panel's "FlagsTarget:" lines of a unit's target-flag word.
  static std::string TextoFlagsTarget(uint32_t uFlags);
  // The "ALES" record. 0, or 1: a refused load leaves the behaviour inactive without sub-objects.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  // Reacting, holstering or put out of action.
  bool EstaFueraDeRutina() const;

  // ---- State protocol ----
  // Per-state cleanup before any new global state; mode bit 0 keeps the script's resume point,
  // bit 1 leaves the stunned and tied states' own cleanup out.
  void SaleDeEstadoGlobal(uint32_t uModo);
  // Leaves the global state; 1 when the weapon must be holstered before the new state.
  int32_t CambiaEstadoGlobal(int32_t iModo);
  void EnfundaYEntraEnPendiente();
  void EntraEnPendiente();
  void EstadoPorDefecto();
  // Leaves a reaction or script state: tied or stunned first when pending, else the default.
  void VuelveAEstadoBase();
  bool PuedeSalirDelSitio();
  bool PuedeSalirSegunFlags() const;
  // Turns the perception's current event into a reaction; true when one took over.
  bool ReaccionaAEvento(bool bNotifica);

  // ---- Independent reactions ----
  // What a reaction may be handed: a unit, a target, a position, the event it answers.
  struct TParamReaccion {
    CBicho* pBicho = nullptr;
    const TTarget* pTarget = nullptr;
    const TDescriptorPos* pPos = nullptr;
    const EventoPercepcion* pEvento = nullptr;
    CBicho* pLlamada = nullptr;  // a hidden shooter's: where the sniper is called instead of the place
  };
  // Flee-mode head control, and outside the independent machine its leave and clean slate.
  void PrologoReaccion();
  // Enters reaction eSti (its entry runs the global protocol); false when none took over.
  bool Reacciona(int32_t eSti, const TParamReaccion& param);
  void EntraSubEstadoIndep(int32_t eSubEstado);
  // The exit of the current reaction; 1 when the weapon must be holstered first.
  int32_t SalDeEstadoIndep(int32_t iModo);
  // Leaving a script state: the sequence its order left playing stops, the torturer's slap too.
  void SaleDeSecuenciaScript();
  void PonIcono(int32_t iIcono, int32_t iTicks);
  void QuitaIcono();
  bool EnMiEscenario(const TDescriptorPos& pos) const;
  // The kill order (MSG_MATA_AL_BICHO) and the distraction (MSG_TE_ESTOY_DISTRAYENDO).
  void EntraMata(CBicho* pBicho, bool bSigueScript);
  void EntraDistraido(CBicho* pDistractor);
  int32_t CuentaDistraccion() const { return m_iCuentaDistraccion; }
  int32_t PeticionDistraccion() const { return m_iPeticionDistraccion; }

  // ---- Shooting at an enemy and searching for it (STI_DISPARANDO) ----
  // The enemy reaction's choice by role: sniper, lookout, or shooting moving or in place.
  void AtiendeEnemigo(const TTarget& target);
  void Disparando_Entra(const TTarget& target);
  void Disparando_Run();
  void Disparando_Busca(bool bSinZona, bool bSinPrediccion);
  void Disparando_Encara();
  void Disparando_Dispara();
  void Disparando_Apunta();
  void Disparando_MiraAlrededor();
  void Disparando_BuscaFallado();
  void Disparando_SiguePista(CBicho* pPista);
  void Disparando_VeATransfer(CBicho* pTransfer);
  // The patrols registered with the target's mission zone are asked to arrest it.
  void PideDetencion(CBicho* pTarget);
  // The exit of the current sub-state, before going to the next.
  void Disparando_SalSubEstado(int32_t eSiguiente);
  // The notices a target unit keeps of who holds it as target, aims at it and shoots at it.
  void TomaDeTarget(CBicho* pBicho);
  void NotificaApuntando();
  void NotificaDisparando();
  void DejaDeTomarDeTarget();
  void DejaDeApuntar();
  void DejaDeDisparar();
  // Seen now by the watcher (or the lamp's owner); false for an empty target or while the
  // mission's invisibility is on.
  bool VeoTarget(const TTarget& target) const;
  // The unit's heading is within the degrees of the bearing to the target.
  bool EncaraTarget(const TTarget& target, float fGrados) const;
  // The selected weapon can still fire; otherwise the weapon change takes over and false.
  bool ArmaUtilizable();
  const TTarget& TargetDisparando() const { return m_TargetDisparando; }
  int32_t TicksSinVer() const { return m_iTicksSinVer; }
  int32_t CuentaApuntando() const { return m_iCuentaApuntando; }
  int32_t ZonaPerdida() const { return m_iZonaPerdida; }
  int32_t PuntoZonaPerdida() const { return m_iPuntoZona; }
  const CBicho* NotificadoTarget() const { return m_pNotificadoTeTomoDeTarget; }
  const CBicho* NotificadoApuntando() const { return m_pNotificadoTeEstoyApuntando; }
  const CBicho* NotificadoDisparando() const { return m_pNotificadoTeEstoyDisparando; }

  // ---- The easy-mode stare (STI_ATENDIENDO_ENEMIGO_FACIL) ----
  int32_t EnemigoFacil_Entra(const TTarget& target);
  int32_t EnemigoFacil_CambiaSubEstado(int32_t eSubEstado, bool bSaliendo);
  void EnemigoFacil_Run();
  void EnemigoFacil_Sal();
  int32_t EsperaFacil() const { return m_iEsperaFacil; }
  int32_t CalmaFacil() const { return m_iCalmaFacil; }
  // ---- Noises, explosions and shots heard ----
  void YendoASonido_Entra(const TInfoReaccion& sonido);
  void YendoASonido_Run();
  void YendoASonido_Sal();
  void YendoASonido_Encara();
  void EncarandoSonido_Entra(const TDescriptorPos& pos);
  void EncarandoSonido_Run();
  void AtiendeExplosion_Entra(const TInfoReaccion& sonido);
  void AtiendeExplosion_Run();
  void AtiendeExplosion_Sal();
  void AtiendeDisparo_Entra(const TDescriptorPos& pos);
  void AtiendeDisparo_Run();
  void AtiendeDisparo_Sal();
  // ---- A grenadier attacking a group in the open ----
  void GranaderoGrupo_EntraPos(const TDescriptorPos& pos);
  void GranaderoGrupo_EntraTarget(const TTarget& target);
  void GranaderoGrupo_Run();
  void GranaderoGrupo_Sal();
  void GranaderoGrupo_CambiaSubEstado(int32_t eSubEstado, bool bSaliendo);
  const TGranadero& Grupo() const { return m_Grupo; }
  // ---- A grenadier attacking enemies at a window ----
  void GranaderoVentana_EntraPos(const TDescriptorPos& pos);
  void GranaderoVentana_EntraTarget(const TTarget& target);
  void GranaderoVentana_Run();
  void GranaderoVentana_Sal();
  void GranaderoVentana_CambiaSubEstado(int32_t eSubEstado, bool bSaliendo);
  const TGranadero& Ventana() const { return m_Ventana; }
  // Windows: the interior unit of a window (null for any other unit); the window within 2 of a
  // place that a grenadier may pick; the interior nearest to the soldier, among those of the
  // window's scenario marked interesting; and the release of the windows near one.
  static CBicho* InteriorDeVentana(const CBicho* pBicho);
  static CBicho* BuscaVentanaEnPos(const TDescriptorPos& pos);
  CBicho* VentanaInteresanteMasCercana(const CBicho* pVentana) const;
  static void LiberaVentanasCercanas(const CBicho* pVentana);
  // A soldier fallen where he could see an open window within 200: that window and the windows of
  // its scenario that see it are worth a grenade, and the nearest grenadier is sent to it.
  static void AnunciaVentanasParaGranadero(const TDescriptorPos& posMuerte);
  // The marking half of it (also for a body found shot through a window): the found window's
  // interior, or null when no window qualifies.
  static CBicho* AnunciaVentanasInteresantes(const TDescriptorPos& pos);
  // ---- Heavy weapons: the static weapon's operator, the cannon gunner ----
  int32_t ConductorArmaEstatica_Entra();
  int32_t ConductorArmaEstatica_Run();
  void ConductorArmaEstatica_Sal();
  // True when the soldier gave up the weapon to react to an enemy.
  bool ConductorArmaEstatica_TrataEvento();
  void ArtilleroVolviendo_Entra();
  void ArtilleroVolviendo_Run();
  void ArtilleroEnCanon_Entra();
  void ArtilleroEnCanon_Run();
  void ArtilleroEnCanon_Sal();
  // Whether the weapon can take on the unit: 0 no unit, 2 closer than 150 to the weapon, 3 outside
  // its firing zone, 1 otherwise.
  int32_t ArmaEstaticaPuedeDisparar(const CBicho* pBicho) const;
  const TArmaEstatica& Arma() const { return m_Arma; }
  // ---- The lookout directing fire and the sniper sent to a place ----
  void DisparandoVigia_Entra(const TTarget& target);
  void DisparandoVigia_Run();
  void DisparandoVigia_Sal();
  void FrancotiradorGotoPos_Entra(const TDescriptorPos& pos);
  void FrancotiradorGotoPos_Run();
  void FrancotiradorGotoPos_Sal();
  const TVigia& Vigia() const { return m_Vigia; }
  const TFrancoGotoPos& FrancoGotoPos() const { return m_Franco; }
  // ---- A body come across, the enemy just killed, a stunned or tied comrade ----
  void Cadaver_Entra(CBicho* pCadaver, const TDescriptorPos& pos);
  void Cadaver_Run();
  void Cadaver_Sal();
  void Victima_Entra(CBicho* pVictima, const TDescriptorPos& pos);
  void Victima_Run();
  void Victima_Sal();
  void Atontado_Entra(CBicho* pCompanero, const TDescriptorPos& pos);
  void Atontado_Run();
  void Atontado_Sal();
  const TCadaver& Cadaver() const { return m_Cadaver; }
  const TVictima& Victima() const { return m_Victima; }
  const TAtontado& Atontado() const { return m_Atontado; }
  // The German grenadier nearest to the place (straight line), not dead nor dying; null when none.
  static CBicho* GranaderoMasCercano(const TVector3& v);
  // Seated in a cabin.
  bool Sentado() const;
  const TReaccionesOido& Oido() const { return m_Oido; }
  bool HayIcono() const { return m_bIcono != 0; }
  // ---- Firing in place (STI_DISPARANDO_QUIETO) and sniper fire (STI_DISPARANDO_FRANCOTIRADOR) ----
  void DisparandoQuieto_Entra(const TTarget& target);
  void DisparandoQuieto_Run();
  void DisparandoQuieto_Sal();
  void DisparandoFrancotirador_Entra(const TTarget& target);
  void DisparandoFrancotirador_Run();
  void DisparandoFrancotirador_Sal();
  // Places the sniper's swaying marker for this tick: amplitude 1 wanders widely, 0 rests on the
  // target's position iRetardo ticks ago.
  void PintaMarcaFrancotirador(float fAmplitud, int32_t iRetardo);
  void NotificaDisparandoA(CBicho* pBicho);
  // The answer to MSG_DIME_LO_QUE_HACES.
  void DimeLoQueHaces(TRespuestaQueHaces& r) const;
  const TTarget& Target() const { return m_Target; }
  int32_t TicksSubestadoIndep() const { return m_iTicksSubestadoIndep; }
  int32_t TicksApunte() const { return m_iTicksApunte; }
  bool SegundoDisparo() const { return m_bSegundoDisparo != 0; }
  int32_t HistTarget() const { return m_iHistTarget; }
  const TVector3& PosTargetHist(int32_t i) const { return m_PosTargetHist[i & 3]; }
  bool HayMarca() const { return m_bMarca != 0; }
  const TVector3& PosMarca() const { return m_vMarca; }
  // The marker's visual entity in the scene of its scenario; null while none is shown.
  const GEEntidadVisual* EntidadMarca() const { return m_pEntidadMarca; }

  // ---- A hidden shooter (STI_ATENDIENDO_ENEMIGO_AGACHADO) and footprints (STI_ATENDIENDO_PISADAS) ----
  // The place names the shooter (or a corpse) and where; the sniper is called to pLlamada's
  // position when given.
  void EnemigoAgachado_Entra(CBicho* pBicho, const TDescriptorPos& pos, CBicho* pLlamada);
  void EnemigoAgachado_Run();
  void EnemigoAgachado_Sal();
  void Pisadas_Entra(const TPisadaEvento& pisada);
  void Pisadas_Run();
  void Pisadas_Sal();
  // The German sniper alive nearest to the point (3-D; the first of equals), or none.
  static CBicho* FrancotiradorMasCercano(const TVector3& v);
  // Where the footprints send the soldier: 10 ahead of them, or just past where a walk that way stops.
  static TDescriptorPos DestinoPisadas(const TPisadaEvento& pisada);
  const TEnemigoAgachado& Agachado() const { return m_Agachado; }
  const TPisadaEvento& Pisada() const { return m_Pisada; }

  // ---- The sleeper (STI_ALEMAN_DORMILON_DURMIENDO) and the point visits (STI_ALEMAN_IR_PUNTOS) ----
  // The sleeper goes to its bed, sleeps blind until a sound wakes it, goes where it came from and
  // looks round. The visits walk to each point in order and look round there.
  void Dormilon_Entra();
  void Dormilon_Run();
  void Dormilon_Sal();
  void IrPuntos_Entra();
  void IrPuntos_Run();
  void IrPuntos_Sal();
  // The points the visits go to, in order.
  void AnadePuntoVisita(const TDescriptorPos& pos) { m_IrPuntos.lPuntos.push_back(pos); }
  const TDormilon& Dormilon() const { return m_Dormilon; }
  // A cabin holding an enemy: faced, fired at while it is seen occupied, then checked or looked
  // about. An empty enemy vehicle: walked to, searched, and walked round, looking out from two
  // corners.
  void AtendiendoHab_Entra(const TCabinaAtendida& cabina);
  void AtendiendoHab_Run();
  void AtendiendoHabVacio_Entra(const TCabinaAtendida& cabina);
  void AtendiendoHabVacio_Run();
  void AtendiendoHabVacio_Sal();
  // The look point 30 beyond corner i of the list, turned -135 degrees from the edge that comes
  // into it, and the facing from the vehicle's position to the corner. False when the look point
  // has no sector.
  bool PuntoDeEsquina(int32_t i, TDescriptorPos& punto, uint32_t& aMirada) const;
  const TCabinaAtendida& Hab() const { return m_Hab; }
  const TRodeoVehiculo& Rodeo() const { return m_Rodeo; }
  // The civilians: a child telling of an enemy is listened to and sent away, and the enemy is
  // gone after; a child wandering about and the missionary are walked up to, given a talking-to
  // and sent to their confinement points.
  void AtendiendoNino_Entra(CBicho* pNino, const TCivilAtendido& chivatazo);
  void AtendiendoNino_Run();
  void AtendiendoNino_Sal();
  void NinoVisto_Entra(const TCivilAtendido& nino);
  void NinoVisto_Run();
  void NinoVisto_Sal();
  void Misionero_Entra(const TCivilAtendido& misionero);
  void Misionero_Run();
  void Misionero_Sal();
  const TReaccionesCiviles& Civiles() const { return m_Civiles; }
  // The lures: the tobacco walked to, picked up and smoked; the dog stared at while in sight; a
  // decoy turned to, walked past, stared at, searched round and kicked the third time.
  void Tabaco_Entra(CBicho* pTabaco);
  void Tabaco_Run();
  void Tabaco_Fuma();
  void Tabaco_Sal();
  void Perro_Entra(const TTarget& perro);
  void Perro_Run();
  void Perro_Sal();
  void Senuelo_Entra(const TInfoReaccion& sonido);
  void Senuelo_Run();
  void Senuelo_Busca();
  void Senuelo_Patea();
  void Senuelo_Sal();
  // A decoy heard there is ignored: he ignores decoys now, or it is the last one's place.
  bool IgnoraSenuelo(const TDescriptorPos& pos) const;
  const TTabacoAtendido& Tabaco() const { return m_Tabaco; }
  const TSenueloAtendido& SenueloAtendido() const { return m_Senuelo; }
  const TIrPuntos& IrPuntos() const { return m_IrPuntos; }

  // ---- Post and patrol ----
  void VuelveAOrigen(bool bSoloGirar);
  void EntraEnPuntoPatrulla() { EntraEnPatrulla(STP_EN_PUNTO_PATRULLA, false); }
  void EntraEnPatrullaje() { EntraEnPatrulla(STP_EN_PATRULLAJE, false); }
  void EntraQuietoEnSitio() { EntraEnPatrulla(STP_QUIETO_EN_SITIO, false); }
  void RunPatrulla();

  // ---- Script orders ----
  // Carries out the follower's current line; immediate lines run on in the same call.
  void EjecutaOrdenScript();
  void SiguienteOrdenScript();
  void EntraEnEstadoScript(int32_t eScript, int32_t eSubScript);
  void SetSubEstadoScript(int32_t eSubScript);
  void AplicaFlagsReactividad();
  void RunScript();
  // Starts the follower's script, or resumes it where a reaction interrupted it.
  void IniciaScript();
  // The sniper's weapon switch of his script's special-mode line (MODO_FRANCOTIRADOR): his rifle
  // when it can fire, else back to his pistol.
  void CambiaArmaFranco();
  int32_t YendoAPosicion_Entra(const TDescriptorPos& pos, int32_t iEstadoLogico, uint8_t bCorrer);
  int32_t EnganchandoAPosicion_Entra(CPosPredef* pPos, uint8_t bIr, int32_t iEstadoLogico, uint8_t bCorrer,
                                     uint8_t bContinuar);
  CSigueScript* SigueScript() const { return m_pSigueScript.get(); }
  const CEstadoScript* EstadoScript() const { return m_pEstadoScript.get(); }
  bool ReejecutarLinea() const { return m_bReejecutarLinea != 0; }
  int32_t TicksEspera() const { return m_iTicksEspera; }
  uint32_t FlagsListasGuardados() const { return m_uFlagsListasGuardados; }

  // ---- Read by the tests, the debug panel and the world checksum ----
  const TEstadosAleman& Estados() const { return m_Estados; }
  const CHistorialAleman& Historial() const { return m_Historial; }
  const TInfoAlemanScript& Info() const { return m_Info; }
  const TConfigAleman& Config() const { return m_Config; }
  uint32_t Flags() const { return m_uFlags; }
  int32_t Nervioso() const { return m_iNervioso; }
  int32_t TicksNervioso() const { return m_iTicksNervioso; }
  const TVector3& ObjetivoLinterna() const { return m_vObjetivoLinterna; }
  float FaseLinterna() const { return m_fFaseLinterna; }
  const FocoLogico* FocoLinterna() const { return m_pFocoLinterna; }
  GestorMovimiento* Gestor() const { return m_pGestorMovimiento.get(); }
  GestorDisparador* Disparador() const { return m_pDisparador.get(); }
  CMuerte* Muerte() const { return m_pMuerte.get(); }
  CPercepcion* Percepcion() const { return m_pPercepcion.get(); }
  CReproductorSecuencia* Reproductor() const { return m_pReproductor.get(); }
  IPosicionPredefinida* PosPredefInicial() const { return m_pPosPredefInicial; }

 private:
  void Limpia();
  void CreaSubobjetos(const CMsb* pMsb);
  void LigaArma();
  void LigaUniforme();
  void LigaSubobjetos();
  void CalculaInfo();
  void PublicaInfo();
  void RunEstadoGlobal();
  void MarcaMovimientoYDisparo();
  void MarcaRangoYArma();
  void RunSubobjetos();
  void RunInicio();
  void RunGolpeado();
  void EntraEnMuerto();
  void MueveLinterna();
  void AnotaHistorial();
  void Impactado(const TMensajeImpacto* pMensaje);
  void Trigger(uint32_t uCodigo);
  void RunIndep();
  void SuscribeAEvento(uint32_t uCodigo);
  void AsociaFoco();
  // A spotlight soldier's lamp is told to follow the target.
  void FocoSigueTarget(const TTarget& target);
  void FueraDeJuego();
  bool EntraEnReaccion(int32_t eSti, int32_t iModo);
  void SalDeReaccion(bool bSigueScript);
  void RunMata();
  void RunDistraido();
  void Distraccion(CBicho* pDistractor);
  // Faces a heard place in the soldier's scenario; false when it lies elsewhere.
  bool EncaraSonido(const TDescriptorPos& pos);
  bool DespachaEvento(const EventoPercepcion& ev);
  bool ReaccionEnemigoVisto(const TParamReaccion& param);
  bool ReaccionTiradorAgachado(CBicho* pTirador, const TDescriptorPos& lugar);
  bool ReaccionAsesinoAgachado(CBicho* pCadaver);
  bool ReaccionEnemigoEnVentana(const EventoPercepcion& ev, const TParamReaccion& param);
  bool GranaderoListo() const;
  // The footprints' sub-state exit: the interest bit off; leaving the search, its icon and animation.
  void Pisadas_SalSubEstado();
  // The corpse rows of the event table: the killer's window or group gets the grenadiers first.
  bool ReaccionCadaver(const TParamReaccion& param);
  // Corpse steps: leaving the current sub-state for the next, the look-about, the alarm, the run
  // for the killer; the victim's and the comrade's sub-state exits and the comrade's wait.
  void Cadaver_SalSubEstado();
  void Cadaver_SubEstado(int32_t eSubEstado);
  void Cadaver_MiraAlrededor();
  // The sleeper's and the visits' sub-state switches: the exit step of the current sub-state when
  // asked, the common switch, then the entry of the new one.
  void Dormilon_EntraSubEstado(int32_t eSubEstado, bool bSalActual);
  void Dormilon_SalSubEstado();
  bool Dormilon_Despierta();
  void IrPuntos_EntraSubEstado(int32_t eSubEstado, bool bSalActual);
  void IrPuntos_SalSubEstado();
  void AtendiendoHab_SalSubEstado();
  void AtendiendoHab_Encara();
  void AtendiendoHab_Dispara();
  void AtendiendoHab_Deja();
  // Takes the perception's new head event, when there is one, into `ev`.
  bool TomaEventoHab(EventoPercepcion& ev);
  void IgnoraEventoHab(const EventoPercepcion& ev) const;
  void AtendiendoNino_Avisa();
  void NinoVisto_SalSubEstado();
  void Misionero_Charla(bool bPara);
  void Misionero_Despide();
  void Misionero_Encara();
  CBicho* Senuelo() const;
  void Senuelo_SalSubEstado();
  void Senuelo_Anda(float fMas);
  // The events of both cabin reactions: a seen enemy, another cabin, an empty vehicle. True when
  // the reaction was handed over.
  bool ReaccionHabComun(const EventoPercepcion& ev, bool bVacio);
  void AtendiendoHabVacio_Rodea();
  void AtendiendoHabVacio_RodeaRun();
  bool AtendiendoHabVacio_AEsquina(int32_t iPaso);
  void Cadaver_Alarma();
  void Cadaver_VaPorAsesino();
  void Cadaver_Llega(int32_t eMovimiento);
  void Victima_SubEstado(int32_t eSubEstado);
  void Atontado_SubEstado(int32_t eSubEstado);
  void Atontado_Espera();
  // Heavy weapons: the turning rule (turn the weapon when more than 5 degrees off, else aligned),
  // the turn order, boarding the weapon, and the operator's change of sub-state.
  void GiraHacia(const TVector3& v);
  void GiraArma(uint32_t aAngulo);
  void EntraEnArma();
  void ConductorArmaEstatica_CambiaSubEstado(int32_t eSubEstado);
  // The weapon a gunner or operator starts seated in, or an error line.
  void TomaArmaInicial();
  // The lookout's watch lost: sub-state 81 for 30 ticks, or the base state when the enemy cannot
  // be faced.
  void DisparandoVigia_Pierde();
  // The lookout's gunner and cannon zone, by name.
  void BuscaArtilleroYZona();
  bool PuedeSalirYAvisa();
  // STI_DISPARANDO's steps.
  bool Disparando_Prepara();
  void Disparando_TrasEspera();
  void Disparando_FiltraEventos(bool& bSigue, bool& bPasa);
  void Disparando_CambiaATarget(const EventoPercepcion& ev);
  void Disparando_RefrescaTarget(const TTarget& target);
  bool Disparando_PuntoZona();
  bool Disparando_PuntoPista();
  int32_t Disparando_Anda(const TDescriptorPos& pos);
  void Disparando_Tira();
  void Disparando_RunSubEstado();
  void Disparando_Sal();
  // STI_DISPARANDO_QUIETO's and STI_DISPARANDO_FRANCOTIRADOR's steps.
  void Quieto_Entra(int32_t eSti, const TTarget& target);
  void Quieto_SubEstado(int32_t eSubEstado);
  void Quieto_SalSubEstado(int32_t eSiguiente);
  void Quieto_Apunta();
  void Quieto_Mira();
  void Quieto_Dispara();
  void Quieto_Tira();
  bool Quieto_Eventos();
  void Franco_Apunta();
  void Franco_Pistola();
  void Franco_RunApunte();
  void QuitaMarcaFrancotirador();
  void ColocaEntidadMarca();
  void QuitaEntidadMarca();

  void EntraEnPatrulla(int32_t eEstado, bool bSoloGirar);
  void FijaCabeza();
  void ComprobarPuesto();
  bool EnPuesto(const TVector3& vPuesto) const;
  bool GrabaCargaCampos(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaHistorial(CCampoGrabacarga& c);
  bool GrabaCargaEsquinas(CCampoGrabacarga& c);
  bool GrabaCargaEventosRuta(CCampoGrabacarga& c);
  bool GrabaCargaSubobjetos(bool bGraba, CStreamGrabacarga* pStream);
  bool SubobjetosCompletos() const;

  // Published status and the state words.
  TInfoAlemanScript m_Info;
  TEstadosAleman m_Estados;
  // The rest of what every tick reads, beside the state words in the object's first lines: a
  // soldier's tick otherwise misses a line for each.
  uint32_t m_uFlags = 0;
  // Nervousness.
  int32_t m_iNervioso = 0;
  int32_t m_iTicksNervioso = 0;
  // Overhead icon.
  uint8_t m_bIcono = 0;
  uint8_t m_bIconoFijo = 0;
  int32_t m_iTicksIcono = 0;
  uint8_t m_bComportamientoHuida = 0;
  uint8_t m_bComportamientoInvasion = 0;
  // Sub-objects.
  std::unique_ptr<Vigilador> m_pVigilador;
  std::unique_ptr<GestorDisparador> m_pDisparador;
  std::unique_ptr<CMuerte> m_pMuerte;
  std::unique_ptr<GestorMovimiento> m_pGestorMovimiento;
  std::unique_ptr<CReproductorSecuencia> m_pReproductor;
  std::unique_ptr<CPercepcion> m_pPercepcion;
  // The post: where and how the unit stood when bound, or its predefined position.
  TDescriptorPos m_PosInicial = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint32_t m_uAnguloInicial = 0;
  int32_t m_iEscenarioInicial = 0;
  IPosicionPredefinida* m_pPosPredefInicial = nullptr;
  // The script follower, whose flags the tick reads while a script runs.
  std::unique_ptr<CSigueScript> m_pSigueScript;
  // Configuration from Init: its first words (what the tick reads of it) right after the post and
  // the follower, in the object's first 192 bytes with the rest of what every tick reads.
  TConfigAleman m_Config;
  // The special states' data, its per-tick weapons check first.
  TEspecialesAleman m_Esp;
  // The state history, its last entry's words first.
  CHistorialAleman m_Historial;
  // The draws of the reactions and the walk back's flag: past what every tick reads.
  std::unique_ptr<CAleatorio> m_pAleatorio;
  uint8_t m_bVolviendoAndando = 0;
  uint8_t m_bEscanear = 1;
  int32_t m_iArmaInicial = 0;
  // The state entered once the weapon is holstered.
  int32_t m_ePendienteGlobal = STG_NULO;
  int32_t m_ePendientePatrulla = 0;
  uint8_t m_bPendienteSoloGirar = 0;
  // Hit and death.
  CBicho* m_pOrigenGolpe = nullptr;
  // Where the hit came from, and the shooter's dummy record for a shot through a window (its
  // unit part stays empty; the unit above is then null).
  TDescriptorPos m_PosOrigenGolpe = {{0.0f, 0.0f, 0.0f}, nullptr};
  TTarget m_DummyGolpe;
  TDescriptorPos m_PosMuerte = {{0.0f, 0.0f, 0.0f}, nullptr};
  // Lamp.
  uint8_t m_bLinternaEncendida = 0;
  float m_fFaseLinterna = 0.0f;
  TVector3 m_vFuenteLinterna = {0.0f, 0.0f, 0.0f};
  TVector3 m_vObjetivoLinterna = {0.0f, 0.0f, 0.0f};
  // The world's light of the lamp, named by the unit's token (found again by name after a load).
  FocoLogico* m_pFocoLinterna = nullptr;
  // Units that stalk it.
  CBicho* m_pAcechador = nullptr;
  // The kill order: its unit (or none), where to fire, whether the script goes on afterwards.
  CBicho* m_pBichoMata = nullptr;
  TDescriptorPos m_PosMata = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint8_t m_bSigueScriptMata = 0;
  uint8_t m_bMataSinBicho = 0;
  // The distraction: who distracts, the ticks left, and a place to look at (1) or go to (2).
  TTarget m_TargetDistraccion;
  int32_t m_iCuentaDistraccion = 0;
  TDescriptorPos m_PosPeticion = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t m_iPeticionDistraccion = 0;
  int32_t m_ePendienteIndep = 0;
  // STI_DISPARANDO: the target and where it seems to head, the ticks since it was last seen, the
  // aim countdown, sub-state 8's wait, the waits for a posture change and for the draw, the trail
  // followed (its side and next point), the transfer followed, the lost zone searched and its
  // next point, and the units given a notice.
  TTarget m_TargetDisparando;
  PosTargetIntuida m_Intuida;
  int32_t m_iTicksSinVer = 0;
  int32_t m_iCuentaApuntando = 0;
  int32_t m_iEsperaFallado = 0;
  uint8_t m_bEsperaPostura = 0;
  uint8_t m_bEsperaDesenfunda = 0;
  CBicho* m_pPista = nullptr;
  int32_t m_iLadoPista = 0;
  int32_t m_iPuntoPista = 0;
  CBicho* m_pTransferSeguido = nullptr;
  int32_t m_iZonaPerdida = 0;
  int32_t m_iPuntoZona = 0;
  CBicho* m_pNotificadoTeTomoDeTarget = nullptr;
  CBicho* m_pNotificadoTeEstoyApuntando = nullptr;
  CBicho* m_pNotificadoTeEstoyDisparando = nullptr;
  // STI_ATENDIENDO_ENEMIGO_FACIL: the enemy stared at, the flashing countdown, the ticks left
  // without events, and the sight's display bytes it keeps while it shows its own.
  TTarget m_TargetFacil;
  int32_t m_iEsperaFacil = 0;
  int32_t m_iCalmaFacil = 0;
  uint8_t m_abyVistaFacil[3] = {129, 0, 0};
  TReaccionesOido m_Oido;
  TCadaver m_Cadaver;
  TVictima m_Victima;
  TAtontado m_Atontado;
  TGranadero m_Grupo;
  TGranadero m_Ventana;
  TArmaEstatica m_Arma;
  TVigia m_Vigia;
  TFrancoGotoPos m_Franco;
  TEnemigoAgachado m_Agachado;
  TPisadaEvento m_Pisada;
  TDormilon m_Dormilon;
  TIrPuntos m_IrPuntos;
  TCabinaAtendida m_Hab, m_HabVacio;
  TTarget m_TargetHab;
  uint8_t m_bEsperaEnfundarHab = 0;
  TRodeoVehiculo m_Rodeo;
  TReaccionesCiviles m_Civiles;
  TTabacoAtendido m_Tabaco;
  TPerroAtendido m_Perro;
  TSenueloAtendido m_Senuelo;
  // STI_DISPARANDO_QUIETO and STI_DISPARANDO_FRANCOTIRADOR: the target, the sub-state countdown,
  // the sniper's aim countdown and first-shot mark, the ring of the target's last positions and
  // its write index; the marker's phase and placement are drawn only, never saved.
  TTarget m_Target;
  int32_t m_iTicksSubestadoIndep = 0;
  int32_t m_iTicksApunte = 0;
  uint8_t m_bSegundoDisparo = 0;
  TVector3 m_PosTargetHist[4] = {};
  int32_t m_iHistTarget = 0;
  float m_fFaseMarca = 0.0f;
  uint8_t m_bMarca = 0;
  TVector3 m_vMarca = {0.0f, 0.0f, 0.0f};
  int32_t m_iEscenarioMarca = -1;
  GEEntidadVisual* m_pEntidadMarca = nullptr;  // drawn only, not saved
  int32_t m_iEscenarioEntidadMarca = -1;
  // The hook order's predefined position, by name, and the saved fields that no state reads.
  char m_szPosEnganche[32] = {};
  std::unique_ptr<TReservaAleman> m_pReserva;

  // ---- Script orders ----
  // Leaves the current state (mode iModo) and enters script state eScript from the members
  // that hold its parameters, or leaves it pending behind the holster.
  void OrdenScript(int32_t eScript, int32_t iModo);
  void ArrancaEstadoScript(int32_t eScript);
  // The current line; true when it was immediate and the follower must go on.
  bool EjecutaLineaScript();
  bool LineaEspera(int32_t iTicks);
  bool LineaPostura(int32_t iEstadoLogico);
  bool LineaAnimacion();
  bool LineaModoEspecial();
  void SeFantasma();
  void NoSeasFantasma();
  // A sniper goes back to his pistol and his normal view (flee mode, invasion perception).
  void FrancoAPistola();
  void YendoAPosicion_Run();
  void EnganchandoAPosicion_Run();
  void RecontinuaScript();
  void LimpiaScript();
  void RehaceScript();
  std::unique_ptr<CEstadoScript> m_pEstadoScript;
  uint8_t m_bReejecutarLinea = 0;
  // Within one call of the line loop (never saved): its depth, and a state entered by a line that
  // already asked for the next one, which the loop then takes instead of recursing.
  int32_t m_iProfundidadLineas = 0;
  uint8_t m_bSiguienteEnLinea = 0;
  int32_t m_ePendienteScript = 0;
  int32_t m_iTicksEspera = 0;
  uint8_t m_bEsperaInfinita = 0;
  CRuta* m_pRuta = nullptr;
  uint32_t m_uEstadoLogicoPedido = 0;
  uint32_t m_angEncarar = 0;
  int32_t m_iContadorFantasma = 0;
  int32_t m_iFramesAnimacion = 0;
  uint8_t m_bPararAnimacionAlFinal = 0;
  const char* m_pszAnimacion = nullptr;
  uint32_t m_uFlagsListasGuardados = 0;
  uint8_t m_bFrancoConRifle = 0;
  // Going to a position: where, in which logical state, running.
  TDescriptorPos m_PosIrA = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t m_iEstadoLogicoIrA = 0;
  uint8_t m_bCorrerIrA = 0;
  // Hooking to a predefined position (its name is m_szPosEnganche).
  CPosPredef* m_pPosEnganchar = nullptr;
  uint8_t m_bIrAEnganchar = 0;
  uint8_t m_bCorrerEnganchar = 0;
  uint8_t m_bContinuarEnganchar = 0;
  int32_t m_iEstadoLogicoEnganchar = 0;

  // ---- Long script orders: firing at a position or member, posting at a window, watching the
  // hooked position's zone ----
 public:
  void EntraDisparandoPos(const TDescriptorPos& pos, CBicho* pTarget);
  void EntraApostandose(uint32_t uEstadoLogico, CBicho* pVentana);
  void EntraVigilandoZona(int32_t iTicks);
  // The look-out with binoculars for iTicks (-1: without end).
  void EntraVigia(int32_t iTicks);
  // The watcher's sight: 0 the normal record, 1 to 3 the special one (look-out, sniper, diver).
  void CambiaVista(int32_t iModo);
  const Vigilador* Vigila() const { return m_pVigilador.get(); }
  // The torturer's victim (found by its token at the start) and the countdown of his slaps.
  const CBicho* Torturado() const { return m_pTorturado; }
  int32_t ContadorTortura() const { return m_iContadorTortura; }
  // The hooked predefined position has a target zone with someone inside.
  bool ZonaVigiladaOcupada() const;
  int32_t DisparosFogueo() const { return m_iDisparosFogueo; }
  int32_t TicksVigilar() const { return m_iTicksVigilar; }
  const CBicho* VentanaOcupada() const { return m_pVentanaOcupada; }
  // The sequence name of the script's animation line (the script's own text).
  const char* AnimacionScript() const { return m_pszAnimacion; }

 private:
  bool LineaDisparaPos();
  bool LineaDisparaMata();
  bool LineaVentana(uint32_t uEstadoLogico);
  bool LineaVigilaZona();
  // The entry and tick of the long orders' states; false for any other state.
  bool ArrancaOrdenLarga(int32_t eScript);
  bool RunOrdenLarga();
  // The cleanup of leaving a long order's state.
  void SaleDeOrdenLarga();
  void Run_STS_DISPARANDO_POS();
  void Run_STS_APOSTANDOSE();
  void Run_STS_VIGILANDO_ZONA();
  void Run_STS_VIGIA_MIRANDO_POR_PRISMATICOS();
  void RunTorturador();
  void BuscaTorturado();
  void DisparoEncara();
  void ZonaSubEstado(int32_t eSub, bool bEscanea);
  int32_t Sorteo(int32_t a, int32_t b);
  TDescriptorPos m_PosDisparo = {{0.0f, 0.0f, 0.0f}, nullptr};
  CBicho* m_pBichoDisparo = nullptr;
  CBicho* m_pVentana = nullptr;
  TDescriptorPos m_PosVentana = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint32_t m_uEstadoLogicoVentana = 0;
  CBicho* m_pVentanaOcupada = nullptr;
  uint8_t m_bVigilarSiempre = 0;
  int32_t m_iTicksVigilar = 0;
  int32_t m_iTicksSubestado = 0;
  int32_t m_iDisparosFogueo = 0;
  int32_t m_iTicksVigia = 0;
  uint8_t m_bVigiaInfinito = 0;
  CBicho* m_pTorturado = nullptr;
  int32_t m_iContadorTortura = 0;
  int32_t m_iBofetada = 0;  // 1 after "TORTURAR_2", 0 after "TORTURAR_1"

  // ---- What happens to the soldier: stunned, cable trap, tied, fleeing, pushed, weapon change,
  // pit trap ----
 public:
  void EntraAtontado();
  // A comrade's wake-up (MSG_DEJAS_DE_ESTAR_ATONTADO) in a stunned, trapped or tied state.
  void DespiertaAtontado();
  void EntraTrampaCable();
  void PasoTrampaCable(int32_t iPaso);
  void EntraAtado();
  void PasoAtado(int32_t iPaso);
  // Flees without uniform or weapon to the world's first exit point that takes the order.
  void Huye();
  void HuyeDeZonaDeAtropello(const TPuntoEscape& zona);
  void EntraCambiandoArma();
  void EntraTrampaFoso(CBicho* pFoso, bool bMuere);
  const TEspecialesAleman& Especiales() const { return m_Esp; }

 private:
  // The messages of these states; false for any other message.
  bool RecibeMensajeEspecial(int32_t iMensaje, intptr_t iParam);
  // The tick of global states 9 to 16.
  void RunEspecial();
  // SaleDeEstadoGlobal's cleanup of these states (mode bit 1 leaves the stunned and tied ones out).
  void SaleDeEspecial(uint32_t uModo);
  void RunAtontado();
  void RunTrampaCable();
  void RunAtado();
  void RunHuyendo();
  void RunHuyendoDeZona();
  void RunCambiandoArma();
  void RunTrampaFoso();
  void RunEmpujado();
  // MSG_TE_COJO_PARA_* and MSG_DEJO_DE_*: carried or dragged, and put down.
  void Llevado(int32_t iMensaje, CBicho* pPortador);
  // Stunned or tied without uniform or weapon.
  bool DebeHuir() const;
  // ---- Stripped of his uniform; the messages of his uniform, weapons and death ----
 public:
  // MSG_TE_QUITO_UNIFORME: the stripped figure, where it happened, nobody told yet.
  void QuitaUniforme();
  // The comrades told where he was stripped, the place, and how many were told (at most 3).
  const CLista<CBicho*>& Avisados() const { return m_lstAvisados; }
  const TDescriptorPos& PosDesnudo() const { return m_PosDesnudo; }
  int32_t VecesAvisado() const { return m_iVecesAvisado; }
  bool SonidoContinuo() const { return m_bSonidoContinuo != 0; }
  // The hit source while the hit lasts: the unit and where the hit came from, or the shooter's
  // dummy record (a shot through a window).
  const CBicho* OrigenGolpe() const { return m_pOrigenGolpe; }
  const TDescriptorPos& PosOrigenGolpe() const { return m_PosOrigenGolpe; }
  const TTarget& DummyGolpe() const { return m_DummyGolpe; }

 private:
  // MSG_TE_QUITO_BICHO: a uniform strips him, a weapon leaves his choice.
  void QuitaBicho(CBicho* pObjeto);
  void DimeDondeTeDespelotaron(TDondeDesnudo& r);
  // A comrade who woke or freed him is counted as told (not while the list is walked).
  void AnotaAvisado(CBicho* pBicho);
  // Put down while stripped: the place is where he lies now, nobody told yet.
  void DesnudoSoltado();
  // MSG_CALAVERA: what he holds on to in the world is let go.
  void Calavera();
  void SueltaBomba(CBicho* pObjeto);
  // MSG_QUE_HACES and MSG_A_QUIEN_DISPARAS.
  const TTarget* TargetQueDispara() const;
  void QueHaces(TRespuestaQueHaces& r) const;
  void AQuienDisparas(TTarget& r) const;
  // Run's weapon check after a weapon was taken.
  void RevisaArmas();
  bool GrabaCargaAvisados(CCampoGrabacarga& c, CStreamGrabacarga* pStream);
  void LimpiaDesnudo();
  CLista<CBicho*> m_lstAvisados;
  TDescriptorPos m_PosDesnudo = {{0.0f, 0.0f, 0.0f}, nullptr};
  int32_t m_iVecesAvisado = 0;
  // The logical sound "SQPL" a hit of kind 13 leaves at him while the hit lasts.
  uint8_t m_bSonidoContinuo = 0;
  EventoSonido* m_pSonidoContinuo = nullptr;
  // A script was started while fleeing.
  uint8_t m_bHuidaEnScript = 0;
  // ---- Cutting a wire fence (CORTA_ALAMBRADA) ----
 public:
  // Walks to the fence's cutting place and cuts it, or waits at one of its waiting places while
  // somebody else cuts it.
  void EntraCortandoAlambrada(CBicho* pAlambrada);
  const CBicho* Alambrada() const { return m_pAlambrada; }
  bool YendoACortar() const { return m_bYendoACortar != 0; }
  int32_t FramesCorte() const { return m_iFramesCorte; }

 private:
  bool LineaCortaAlambrada();
  void VeACortarAlambrada();
  void EsperaAlambrada();
  void Run_STS_CORTANDO_ALAMBRADA();
  // The entry (wait while somebody cuts it, else go and cut) and the leave (a cutter that stops
  // tells the fence).
  void ArrancaCorteAlambrada();
  void SaleDeCorteAlambrada();
  CBicho* m_pAlambrada = nullptr;
  uint8_t m_bYendoACortar = 0;
  int32_t m_iFramesCorte = 0;
  // ---- Invading along the mission's invasion map (STG_INVASION) ----
 public:
  // Kind 1 hides him until the start ("EVU1"), 2 resumes the current step, 3 asks for a new one.
  void EntraEnInvasion(int32_t iTipo);
  void ComienzaInvasion();
  // The step of the record; with bAvanza, the follower proposes the next one first.
  void EjecutaSiguienteOperacion(bool bAvanza);
  // Starts the follower on the world's map at the node (1 without a map).
  int32_t IniciaSeguidorInvasion(const char* szNodo);
  const CSeguidorInvasion* Invasion() const { return m_pInvasion.get(); }
  const TOperacionInvasion* DatosInvasion() const { return m_pDatosInvasion.get(); }
  const CBicho* AlambradaInvasion() const { return m_pAlambradaInvasion; }
  int32_t EsperaInvasion() const { return m_iEsperaInvasion; }

 private:
  void RunInvasion();
  void SalDeInvasion();
  void PreparaInvasion();
  void SalSubEstadoInvasion();
  void SubEstadoInvasion(int32_t eSubEstado);
  void EsperaFalloInvasion();
  void VeAPuntoInvasion();
  void VeACortarInvasion();
  void VeAPlazaInvasion();
  void EngancharAlambradaInvasion();
  void AvisaFalloPuntoInvasion(const char* szComo);
  std::unique_ptr<CSeguidorInvasion> m_pInvasion;
  std::unique_ptr<TOperacionInvasion> m_pDatosInvasion;
  CBicho* m_pAlambradaInvasion = nullptr;
  int32_t m_iEsperaInvasion = 0;
  uint8_t m_bReintentaInvasion = 0;  // not saved: a loaded soldier asks again when his state does
  int32_t m_iPendienteInvasion = 0;
};
