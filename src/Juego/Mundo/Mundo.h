#pragma once
// The world of the running mission (g_pMundo): it owns every unit, dummy, entity, particle,
// effect, bullet and explosion of the mission and the world objects, the sector maps of its
// scenarios and its services; it is built from the mission's MUNDO section (Init), advanced once
// per program tick (Run) and released whole (Libera, the destructor).
//
// Nothing leaves a list, and no unit is destroyed, while code walks the lists: units and dummies
// enter and leave their lists only through operations queued during a tick and applied at the
// start of the next one, units are destroyed only then, and the other lists refuse insertions
// while they are walked. Mutators answer 0 when they changed something and 1 when they refused;
// lookups answer null. Main thread only.
#include <cstdint>
#include <span>
#include <vector>

#include "Base/Lista.h"
#include "Base/Vectores.h"
#include "Juego/Mundo/CambiosSectores.h"
#include "Juego/Mundo/Comandos.h"  // the squad roster the world fills
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/SonidosAmbiente.h"
#include "Juego/Mundo/ListaDiferida.h"
#include "Juego/Mundo/MensajesDiferidos.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/ServiciosPendientes.h"
#include "Juego/Mundo/SectoresBichos.h"

class CBala;
class CBancoPosiciones;
class CCargadorMapasSectores;
class CChuminada;
class CDummy;
class CEfectoMundo;
class CExplosion;
class CLadoSector;
class CMapaSectores;
class CMapasSectores;
class CMsb;
class CRegistroTokens;
class CSector;
class CSeleccionVista;
class CStreamGrabacarga;
class CTestigo;
class CTrazaLaser;
class CZonaPuerta;
class CZonasPerdidasAlemanes;
class Ente;
class FocoLogico;
class GEAnimCache;
class GEEfecto;
class GEEfectoEscena;
class GEFondo3D;
class IAutoTransfers;
class IDetectorExplosion;
class IFarola;
class IBicho;
class ICable;
class IEscenario;
class IFachada;
class IGestorEscenarios;
class IGranadasPendientes;
class IGrafosRutas;
class IGruposScript;
class IIntendencia;
class IMapaInvasion;
class IObjetoMundo;
class IParedGolpeable;
class ISonidosLogicos;
class IVistaMostrada;
class CStreamGrabacarga;
namespace grabacarga_mundo {
class CContexto;
}

// A load table: the units (or entities) of a saved game by token, while its world section is
// read.
template <class T>
class CTablaCarga {
 public:
  struct TEntrada {
    T* pObjeto = nullptr;
    char szToken[32] = {};
  };

  ~CTablaCarga() { delete[] m_pEntradas; }
  // Frees a previous array and makes `n` empty entries. False without memory.
  bool Inicia(int32_t n);
  // The object of the last entry with exactly that token; null when none.
  T* Busca(const char* szToken) const;
  // Null when the index is not below the capacity.
  TEntrada* GetEntrada(int32_t i) const { return i >= 0 && i < m_iCapacidad ? &m_pEntradas[i] : nullptr; }
  // Stores a new object with its token in the next entry; false when the table is full.
  bool Anota(T* pObjeto, const char* szToken);

  uint8_t m_bReservada = 0;
  int32_t m_iCapacidad = 0;
  int32_t m_iNum = 0;
  TEntrada* m_pEntradas = nullptr;
};

// A door-sector change queued by a door and applied by the collision detector.
struct TCambioSectorPuerta {
  CSector* pSectorPuerta;
  CSector* pSectorSalida;
  uint32_t uFlagsPon;
  uint32_t uFlagsQuita;
};

// What a candidate picker of the interface appends for a fence or a facade: the target and its
// two access positions 12 units from it (each with its sector, when there is one). A fence's are
// its two sides, one of which may be marked as the chosen one; a facade's are the standing place
// of the fence on its top (0) and the climbing position at its base (1).
struct TDescriptorPos;

struct TAproximacion {
  struct TAcceso {
    uint8_t bHay;
    TVector3 vPunto;
    CSector* pSector;
  };
  void* pObjetivo;
  TAcceso accesos[2];
  uint8_t bElegido[2];
};

// The light at a world point: lit flag, the shadow of a unit standing there (degrees, length) and
// the spotlight that lights it, or null.
struct TLuz {
  uint8_t bIluminado = 0;
  float fAnguloSombra = 0.0f;
  float fLongitudSombra = 0.0f;
  FocoLogico* pFoco = nullptr;
};

// What a logical spotlight is made from.
struct TDatosFoco {
  const char* szNombre = nullptr;
  uint8_t bConGrafico = 0;
  TVector3 vPos{0, 0, 0};
  TVector3 vTarget{0, 0, 0};
  float fRadio = 0.0f;
};

class CMundo {
 public:
  // The mission's light modes (m_iModoLuz).
  static constexpr int32_t MODO_LUZ_NORMAL = 0, MODO_LUZ_NOCHE = 1, MODO_LUZ_SEPIA = 2, MODO_LUZ_COLORIZE = 3;

  // The six sight colours, in the order of their COLORVISTA keys.
  enum EColorVista : int32_t {
    COLOR_ALEMAN_CERCA = 0,
    COLOR_ALEMAN_LEJOS,
    COLOR_ALEMAN_RANGO_FOCO,
    COLOR_ALIADO_CERCA,
    COLOR_ALIADO_LEJOS,
    COLOR_ALIADO_RANGO_FOCO,
    NUM_COLORES_VISTA
  };
  static constexpr int32_t NUM_TIPOS_EN_JUEGO = 99;

  CMundo();
  ~CMundo();
  CMundo(const CMundo&) = delete;
  CMundo& operator=(const CMundo&) = delete;

  // ---- Initialisation (MundoInit.cpp) ----
  // Builds the world from the mission's MUNDO record, the base file's MUNDO record (its
  // ESCENARIOS follow the mission's; may be null) and the mission folder (with its trailing
  // backslash). 0 (RET_OK), or 1 (RET_FAIL) with nothing left behind.
  int32_t Init(const CMsb* pMision, const CMsb* pBase, const char* szCarpeta);
  // The units of a BICHOS list (a parent: the units it carries) and the entities of an ENTES list.
  int32_t Init_Bichos(const CMsb* pLista, IBicho* pPadre);
  int32_t Init_Entes(const CMsb* pLista);
  int32_t Init_Bicho_Listas(const CMsb* pDefinicion, IBicho* pBicho);

  // ---- Mission geometry (MundoGeometria.cpp) ----
  int32_t CargaMapasSectores(const CMsb* pEscenarios, const CMsb* pEscenariosBase, const char* szPrefijo);
  bool LeeCables(const CMsb* pNodo);
  int32_t LeeFachadas(const CMsb* pNodo);
  bool LeeParedesGolpeables(const CMsb* pNodo);
  int32_t LeeGrafosRutas(const CMsb* pNodo);
  // Pairs the sister doors of TRANSFERS_HERMANOS. Never fails.
  int32_t LeeTransfersHermanos(const CMsb* pNodo);

  // ---- Tick (MundoRun.cpp) ----
  void Run();
  void PreDibujo();
  void PostDibujo();
  void SetRefrescoFondos(uint8_t bRefresco);

  // ---- Release (MundoLibera.cpp) ----
  void Libera();
  void ReiniciaCampos();

  // ---- The saved game's world section "MUND" (MundoGrabaCarga*.cpp) ----
  // Writes the section (bGraba) or reads it into this world, which is released first. 0 on
  // success; 1 on failure: a failed read logs the record that failed and leaves the world
  // released and not initialised. The after-load pass runs only after a good read.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);
  // Reads the section with the mission's MUNDO node at hand for what the save does not hold.
  int32_t CargaWithMis(const CMsb* pNodoMision, CStreamGrabacarga* pStream);

  // ---- End-of-Init and after-load passes (MundoPasadas.cpp) ----
  void NuevaPasadaFachadas();
  void PasadaPostInit();
  void PasadaPostCarga();

  // ---- Units and their lists (Mundo.cpp) ----
  int32_t MeteBicho(IBicho* pBicho);
  int32_t SacaBicho(IBicho* pBicho);
  int32_t MeteBichoEnListas(IBicho* pBicho, uint8_t uMascara, int32_t = 0);
  int32_t SacaBichoDeListas(IBicho* pBicho, uint8_t uMascara, int32_t = 0);
  int32_t MeteExplosivo(IBicho* pBicho);
  int32_t SacaExplosivo(IBicho* pBicho);
  int32_t MeteBichoCercania(IBicho* pBicho);
  int32_t SacaBichoCercania(IBicho* pBicho);
  int32_t MeteDummy(CDummy* pDummy);
  int32_t MeteDummyActivo(CDummy* pDummy);
  int32_t SacaDummy(CDummy* pDummy);
  int32_t MeteEnte(Ente* pEnte);
  // Queues the entity's deletion for the next tick start. 1 when null or queued already.
  int32_t SacaEnte(Ente* pEnte);
  // The objects handed over below belong to the world from the call on: one the list refuses is
  // deleted at once (the call then answers 1).
  int32_t MeteParticula(GEEfecto* pParticula);
  // A scene sprite effect (a muzzle's rays, an explosion) runs in the same step as the particles
  // and goes once its countdown reads 0.
  int32_t MeteParticula(GEEfectoEscena* pEfecto);
  int32_t MeteBala(CBala* pBala);
  int32_t MeteEfecto(CEfectoMundo* pEfecto);
  int32_t MeteChuminada(CChuminada* pChuminada);
  int32_t CreaExplosion(const TVector3& vPos, CSector* pSector, int32_t iTipo, IBicho* pAutor);
  // Delivered in the tick's step "MEN. DIFERIDOS". 1 when it could not be queued.
  int32_t EncolaMensaje(IBicho* pBicho, int32_t iMensaje, intptr_t iParam);
  void BorraBichosPendientes();
  void BorraEntesPendientes();
  void AplicaListasDiferidas();
  void DestruyeBichos();
  void DestruyeEntes();
  void DestruyeExplosiones();
  void DestruyeDummies();

  // ---- Lookups (MundoBusquedas.cpp) ----
  IBicho* GetBicho(const char* szToken, bool bInforma = true);
  Ente* GetEnte(const char* szToken, bool bInforma = true);
  // The entity of that token, else the unit: true when either was found (the other is null).
  bool GetBichoOEnte(const char* szToken, bool bInforma, IBicho** ppBicho, Ente** ppEnte);
  // The unit of that token, else (only then) the entity.
  void BuscaBichoOEnte(const char* szToken, IBicho** ppBicho, Ente** ppEnte);
  IObjetoMundo* GetObjetoMundo(const char* szToken, bool bInforma = true);
  CDummy* GetDummyPorToken(const char* szToken);
  CDummy* GetDummyDeBicho(const IBicho* pBicho);
  FocoLogico* GetFoco(const char* szNombre);
  CZonaPuerta* GetZonaPuerta(uint32_t uClave);
  CMapaSectores* GetMapaSectores(int32_t i) const;
  CMapaSectores* GetMapaSectoresPorNombre(const char* szEscenario);
  ICable* GetCable(const char* szNombre);
  IFachada* GetFachada(int32_t iId);
  IParedGolpeable* GetParedGolpeable(const char* szNombre);

  // ---- Queries, registers and placement (MundoConsultas.cpp) ----
  IEscenario* GetEscenario(int32_t i);
  int32_t GetIndiceEscenario(const char* szNombre);
  const char* GetNombreEscenario(int32_t i);
  int32_t GetNumEscenarios() const;
  // The scenario's 3D scene; null without scenario manager or for a bad index.
  GEFondo3D* GetFondo(int32_t iEscenario) const;
  // The scenario background's map change (destruction) of that name; -1 when none or without a
  // scenario manager. Applying switches it on (bActiva) or off.
  int32_t GetIndiceCambioMapa(int32_t iEscenario, const char* szNombre) const;
  void AplicaCambioMapa(int32_t iEscenario, int32_t iCambio, bool bActiva);
  int32_t GetEscenarioSalidaBuceo(int32_t i);
  int32_t GetEscenarioDestinoBuceo(const CSector* pSector);
  void* GetDatosEscenarios();
  // The sight colour k of a scenario: its own when it sets it, else the world's.
  uint32_t GetColorVista(int32_t iEscenario, int32_t k);
  uint32_t GetColorVistaAlemanCerca(int32_t i) { return GetColorVista(i, COLOR_ALEMAN_CERCA); }
  uint32_t GetColorVistaAlemanLejos(int32_t i) { return GetColorVista(i, COLOR_ALEMAN_LEJOS); }
  uint32_t GetColorVistaAlemanRangoFoco(int32_t i) { return GetColorVista(i, COLOR_ALEMAN_RANGO_FOCO); }
  uint32_t GetColorVistaAliadoCerca(int32_t i) { return GetColorVista(i, COLOR_ALIADO_CERCA); }
  uint32_t GetColorVistaAliadoLejos(int32_t i) { return GetColorVista(i, COLOR_ALIADO_LEJOS); }
  uint32_t GetColorVistaAliadoRangoFoco(int32_t i) { return GetColorVista(i, COLOR_ALIADO_RANGO_FOCO); }
  int32_t BuscaElementoFondo(int32_t iEscenario, const char* szNombre);
  void SetEstadoElementoFondo(int32_t iEscenario, int32_t iElemento, int32_t iEstado);
  void SetEstadoElementoFondoPorNombre(int32_t iEscenario, const char* szNombre, int32_t iEstado);
  int32_t MeteEnListaEscenario(IBicho* pBicho);
  int32_t SacaDeListaEscenario(IBicho* pBicho);
  IBicho* BuscaEnListaEscenario(const CSector* pSector);
  bool MeteAccesoEscala(CSector* pSector, IBicho* pBicho);
  bool SacaAccesoEscala(CSector* pSector, IBicho* pBicho);
  CLista<IBicho*>* BuscaAccesosEscala(const CSector* pSector);
  // The access at position i of the sector's list; null when there is none.
  IBicho* BuscaEscalaDeAcceso(const CSector* pSector, int32_t i);
  void AnadeVolumenPuerta(void* pVolumen);
  void QuitaVolumenPuerta(void* pVolumen);
  int32_t MeteAliadoScript(IBicho* pBicho);
  int32_t SacaAliadoScript(IBicho* pBicho);
  void MarcaTiposEnJuego();
  void MarcaTipoEnJuego(int32_t iTipo);
  bool TipoEnJuego(int32_t iTipo) const;
  // The kinds whose special-object page was shown once (first pick-ups); not saved: they only
  // keep the page from showing twice.
  void MarcaObjetoEspecialMostrado(int32_t iTipo);
  bool ObjetoEspecialMostrado(int32_t iTipo) const;
  int32_t PuntoDespliegueEscala(const CLadoSector* pLado, const TVector3& vPosBicho, TVector3* pPos, CSector** ppSector,
                                uint32_t* pAngulo);
  int32_t PuntoUsoEscala(IBicho* pBicho, TVector3* pPos, CSector** ppSector, uint32_t* pAngulo);
  int32_t PuntoFrenteALado(const CLadoSector* pLado, const TVector3& vPunto, float fDistancia, TVector3* pPos);
  int32_t ReposicionaEscalaEnLado(const CLadoSector* pLado, IBicho* pBicho, IBicho* pEscala);
  int32_t ReposicionaEscalaEnVentana(IBicho* pBicho, IBicho* pVentana, IBicho* pEscala);
  int32_t EnrollaEscala(IBicho* pEscala, IBicho* pBicho);
  // Where a unit goes to take an unrolled rope ladder: the place the ladder's record keeps for it
  // rolled up; non-zero when the unit is no such ladder or the place has no sector.
  int32_t GetPuntoEscalaDesenrollable(const IBicho* pEscala, TVector3* pPunto, CSector** ppSector,
                                      uint32_t* pAngulo) const;
  void BuscaBichosCercanos(CLista<IBicho*>& lista, IBicho* pBicho, float fRadio, uint32_t uMascaraCursor,
                           uint32_t uMascaraUsable, uint32_t uMascaraCogible);
  void BuscaDummiesCercanos(CLista<CDummy*>& lista, IBicho* pBicho, float fRadio);
  // The fences and facades within reach in front of the position and angle, with their approach
  // records.
  void BuscaVallasCercanas(std::vector<TAproximacion>& lista, const TVector3& vPos, const CSector* pSector,
                           uint32_t aAngulo, float fAlcance);
  void BuscaFachadasCercanas(std::vector<TAproximacion>& lista, const TVector3& vPos, const CSector* pSector,
                             uint32_t aAngulo, float fAlcance);
  void BuscaEnDireccion(CLista<IBicho*>& bichos, CLista<CDummy*>& dummies, const TVector3& vPunto,
                        const CSector* pSector, uint32_t aDireccion, uint32_t uMascaraCursor);

  // ---- Fixtures: detectors, lamps, spotlights, door zones, decorations (MundoFijos.cpp) ----
  // A missing node reads as empty. 0, or 1 at the first refused item (lamps: the lamp reader's
  // last code).
  int32_t LeeDetectoresExplosion(const CMsb* pNodo);
  int32_t LeeFarolas(const CMsb* pNodo);
  int32_t LeeChuminadas(const CMsb* pNodo);
  // Null when it could not be made or listed.
  FocoLogico* CreaFoco(const TDatosFoco& datos, int32_t iEscenario);
  int32_t BorraFoco(FocoLogico* pFoco);
  // Key = the number of door zones listed; null when its volume cannot be made.
  CZonaPuerta* CreaZonaPuerta(int32_t iEscenario, const TVector3& vPos, float fRadio, float fAltura);
  // A smoke decoration: the smoke's set-up result, 1 when it was not made or listed.
  int32_t CreaHumo(int32_t iEscenario, const TVector3& vPos, float fTamano, int32_t iA, int32_t iB, int32_t iC);
  void BorraChuminada(CChuminada* pChuminada);
  void ActualizaZonasPuerta();
  void ActualizaChuminadas();
  void DestruyeDetectores();
  void DestruyeFarolas();
  void DestruyeFocos();
  void DestruyeZonasPuerta();
  void DestruyeChuminadas();

  // ---- Light mode, footprint tone and lighting (MundoLuz.cpp) ----
  int32_t LeeLuzAmbiente(const CMsb* pNodo);
  int32_t LeeTonoHuellas(const CMsb* pNodo);
  int32_t EsNocturno() const;
  // Whether the point is lit; the spotlight that lights it (or null) into the optional output.
  bool EstaIluminado(const TVector3& vPunto, int32_t iEscenario, FocoLogico** ppFoco = nullptr);
  void GetLuz(const TVector3& vPunto, int32_t iEscenario, TLuz& luz);

  // ---- Floating zones and exit points (MundoZonas.cpp) ----
  // 0, or 1 when a zone could not be read, placed or filled.
  int32_t LeeZonasFlotantes(const CMsb* pNodo);
  // Always 0: a bad exit point is reported and keeps a null sector.
  int32_t LeeExitPoints(const CMsb* pNodo);

  // ---- Climbable walls and fence crossings (MundoVallas.cpp) ----
  // A MuroEscalable world object per climbable side pair between sectors. 0.
  int32_t CreaMurosEscalables();
  // The jump records of every fence unit; one fence's: 1 when the unit is not a fence.
  void CreaAccesosVallas();
  int32_t CreaAccesoValla(IBicho* pValla);
  // The take-off and landing points of a fence jump from one side; false when either is missing.
  bool CalculaSaltoValla(IBicho* pValla, TVector3* pDespegue, CSector** ppDespegue, TVector3* pAterrizaje,
                         CSector** ppAterrizaje, int32_t iLado);

  // ---- Sight display aids (MundoTestigo.cpp, MundoRayosVista.cpp); each does nothing without
  // its member ----
  void MuestraTestigo(const TVector3& vPos, CSector* pSector);
  void AnadeCandidatoTestigo(IBicho* pBicho);
  void MuestraVistaDe(IBicho* pBicho);
  void MuestraVistaPrioritariaDe(IBicho* pBicho);
  void ApagaVistaMostrada();
  void OcultaTestigo();
  void QuitaBichoVistaMostrada(IBicho* pBicho);
  void SetUsaListaVistaMostrada(uint8_t bUsa);
  // The marker's position and sector when it is active; its active byte.
  uint8_t GetTestigo(TVector3* pPos, CSector** ppSector) const;
  // The "TrazaLaser" step: ribbons from every enemy eye to the player units and dummies it sees.
  void DibujaRayosVista();

  // ---- Contacts: the collision detector's world operations (MundoContactos.cpp) ----
  void VaciaRejillasColision();
  // A door closing queues the change of its sector; 1 while the queue is walked or out of memory.
  int32_t EncolaCambioSectorPuerta(CSector* pPuerta, CSector* pSalida, uint32_t uFlagsPon, uint32_t uFlagsQuita);
  // The exit sector of the first queued change of that door sector, or null.
  CSector* BuscaCambioSectorPuerta(const CSector* pPuerta) const;
  // Every queued change in order (flags cleared, then set), the queue emptied.
  void AplicaCambiosSectorPuerta();
  // A unit about to be destroyed leaves the contact registers (door zones, motor contacts, the
  // detector's arrays).
  void QuitaBichoDeContactos(IBicho* pBicho);

  // ---- The world's readers of later parts (MundoPendiente.cpp) ----
  void RevisaZonasConBichos();
  void ActualizaExplosiones();

  // ---- Members ----
  CTramosPared* m_pTramosPared = nullptr;
  IIntendencia* m_pIntendencia = nullptr;
  CZonasPerdidasAlemanes* m_pZonasPerdidasAlemanes = nullptr;
  CGestorZonasAlarma* m_pGestorZonasAlarma = nullptr;
  IGranadasPendientes* m_pLanzadorGranadas = nullptr;
  CLista<TCambioSectorPuerta*> m_lCambiosSectorPuerta{EOrigenNodos::Heap};  // owned records
  CTablaCarga<IBicho>* m_pTablaCargaBichos = nullptr;
  CTablaCarga<Ente>* m_pTablaCargaEntes = nullptr;
  uint32_t m_aMitadAnguloInteresantes = 0;
  uint32_t m_auColorVista[NUM_COLORES_VISTA];
  char m_szMision[260] = {};
  ISonidosLogicos* m_pSonidosLogicos = nullptr;
  GestorSonidosFisicos m_GestorSonidosFisicos;
  CEscalas m_Escalas;
  CSectoresBichos m_SectoresBichos;
  CTransfers m_Transfers;
  CDetectorColisiones* m_pDetectorColisiones = nullptr;
  // The developer switch that keeps vehicles from warning anyone (set by the mission root).
  uint8_t m_bInvisible = 0;
  CambiosSectores m_CambiosSectores;
  CRegistroTokens* m_pGeneradorTokens = nullptr;
  CSeleccionVista* m_pSeleccionVista = nullptr;
  CSonidosAmbiente* m_pSonidosAmbiente = nullptr;
  IGruposScript* m_pGruposScript = nullptr;
  CGestorReacciones* m_pGestorReacciones = nullptr;
  const CMsb* m_pNodoMisionCarga = nullptr;
  uint8_t m_bInicializado = 0;
  CMensajesDiferidos m_MensajesDiferidos;
  CListaDiferida<IBicho*> m_lBichos;
  CListaDiferida<IBicho*> m_lBichosSele;
  CListaDiferida<IBicho*> m_lBichosVisi;
  CListaDiferida<IBicho*> m_lBichosChoc;
  // The colliding list's serial, taken again whenever the list changed and unique across worlds:
  // a reader may keep what it derives from the list while the serial stays.
  uint32_t SerieChocables();
  uint32_t m_uCambiosChocables = 0;  // the list's change count when taken
  uint32_t m_uSerieChocables = 0;    // 0: never taken
  CListaDiferida<IBicho*> m_lBichosOclu;
  CListaDiferida<IBicho*> m_lBichosEsqu;
  CListaDiferida<IBicho*> m_lBichosEjec;
  CListaDiferida<CDummy*> m_lDummies;
  CListaDiferida<CDummy*> m_lDummiesActivos;
  CLista<IBicho*> m_lBichosABorrar;
  CLista<Ente*> m_lEntes;
  CLista<Ente*> m_lEntesABorrar;
  CLista<IObjetoMundo*> m_lObjetosMundo;
  CLista<GEEfecto*> m_lParticulas;
  CLista<GEEfectoEscena*> m_lEfectosEscena;
  CLista<CEfectoMundo*> m_lEfectos;
  CLista<ICable*> m_lCables;
  CLista<IFachada*> m_lFachadas;
  CLista<IParedGolpeable*> m_lParedesGolpeables;
  CLista<CBala*> m_lBalas;
  CLista<CExplosion*> m_lExplosiones;
  int32_t m_iPasadaFachadas = 1;
  CLista<IBicho*> m_lExplosivos;
  CLista<IBicho*> m_lAliadosScript;
  CLista<IBicho*> m_lBichosCercania;
  uint8_t m_abTiposEnJuego[NUM_TIPOS_EN_JUEGO] = {};
  uint8_t m_abObjetosEspecialesMostrados[NUM_TIPOS_EN_JUEGO] = {};
  CLista<IDetectorExplosion*> m_lDetectoresExplosion;
  CLista<IFarola*> m_lFarolas;
  CLista<FocoLogico*> m_lFocos;
  int32_t m_iModoLuz = 0;
  uint8_t m_byColorize[3] = {};
  CLista<CZonaPuerta*> m_lZonasPuerta;
  CLista<CChuminada*> m_lChuminadas;
  // The fixed obstacles (door leaves and the like) their owners enter and take out; not owned.
  CLista<CChocableFijo*> m_lChocablesFijos{EOrigenNodos::Heap};
  IAutoTransfers* m_pAutoTransfers = nullptr;
  CMapasSectores* m_pMapasSectores = nullptr;
  IGrafosRutas* m_pGrafosRutas = nullptr;
  IGestorEscenarios* m_pGestorEscenarios = nullptr;
  GEAnimCache* m_pCacheAnimaciones = nullptr;
  CBancoPosiciones* m_pBancoPosiciones = nullptr;
  IVistaMostrada* m_pVistaMostrada = nullptr;
  CTrazaLaser* m_pTrazaLaser = nullptr;
  CTestigo* m_pTestigo = nullptr;
  int32_t m_iTonoHuellas = 0;
  // Counters the behaviours share within one mission: the names made for unnamed rail routes,
  // and the co-pilots' lean-out rhythm (saved with each co-pilot).
  uint32_t m_uRutasRailSinNombre = 0;
  int32_t m_iContadorAsomaCopilotos = 0;
  uint8_t m_bPintarAliasPiesEnOrilla = 1;
  uint8_t m_bInfiltracion = 1;
  int32_t m_bEnCombate = 0;
  IMapaInvasion* m_pMapaInvasion = nullptr;
  uint32_t m_uNumListasEscenario = 0;
  CLista<IBicho*>* m_pListasEscenario = nullptr;
  CLista<void*> m_lVolumenesPuerta{EOrigenNodos::Heap};
  TDescriptorPos* m_pExitPoints = nullptr;  // owned array
  int32_t m_iNumExitPoints = 0;
  CRastros m_Rastros;

 private:
  using CContextoGC = grabacarga_mundo::CContexto;
  int32_t GrabaSeccion(CStreamGrabacarga* pStream);
  int32_t CargaSeccion(CStreamGrabacarga* pStream);
  void EntregaCargados();
  bool GrabaCargaCuerpo(CContextoGC& g);
  bool GrabaCargaNombres(CContextoGC& g);
  bool GrabaCargaLuz(CContextoGC& g);
  bool GrabaCargaListas(CContextoGC& g);
  bool GrabaCargaFachadas(CContextoGC& g);
  bool GrabaCargaObjetosMundo(CContextoGC& g);
  bool GrabaCargaDummies(CContextoGC& g);
  bool GrabaCargaBichos(CContextoGC& g);
  bool GrabaCargaEntes(CContextoGC& g);
  bool GrabaCargaListasServicio(CContextoGC& g);
  bool GrabaCargaAccesosEscala(CContextoGC& g);
  bool GrabaCargaCambiosSectores(CContextoGC& g);
  bool GrabaCargaCierre(CContextoGC& g);
  bool GrabaCargaCambiosPuerta(CContextoGC& g);
  bool GrabaCargaExplosiones(CContextoGC& g);
  bool GrabaCargaChuminadas(CContextoGC& g);
  bool GrabaCargaRestoServicios(CContextoGC& g);
  bool GrabaCargaMisav(CContextoGC& g);
  bool GrabaCargaMisavCuerpo(CContextoGC& g);
  bool GrabaCargaMapas(CContextoGC& g);
  bool GrabaCargaMapaInvasion(CContextoGC& g);
  bool GrabaCargaFocos(CContextoGC& g);
  bool ReconstruyeServiciosCarga();
  // What a load reads again from the mission node (none without a node).
  const CMsb* NodoMisionCarga(const char* szTag) const;
  bool LeeZonasMision();
  bool LeeZonasPerdidasYSalidas();
  bool GrabaCargaBalas(CContextoGC& g);
  bool GrabaCargaListasEscenario(CContextoGC& g);
  bool GrabaCargaSegundaParte(CContextoGC& g);

  bool LeeEscenariosMapas(const CMsb* pNodo, CCargadorMapasSectores& cargador, uint32_t& uMapa,
                          const char* szPrefijo);
  int32_t Init_Bicho(const CMsb* pLista, int32_t i, IBicho* pPadre, bool& bFallo);
  void DestruyeBichoRecienCreado(IBicho* pBicho);
  int32_t LeeParametrosGlobales();
  void LeeColoresVista(const CMsb* pMision);
  int32_t Init_GestorEscenarios(const CMsb* pEscenarios, const CMsb* pEscenariosBase);
  int32_t Init_GruposScript(const CMsb* pMision);
  int32_t CreaListasEscenario();
  bool IncluyeBicho(CListaDiferida<IBicho*>& lista, IBicho* pBicho);
  int32_t PuntoJuntoALado(const CLadoSector* pLado, const TVector3& vDesde, TVector3* pPos, CSector** ppSector,
                          uint32_t* pAngulo);
  void RunBalas();
  void ImpactaBichosConBala(CBala* pBala, std::span<IBicho* const> vChoc);
  void TrazaRolling();
  bool EscenarioNocturno(int32_t iEscenario);
};

extern CMundo* g_pMundo;

