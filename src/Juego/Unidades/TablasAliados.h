#pragma once
// Fixed per-kind tables of the squad and the inventory: inventory object-class and grid-graphic
// names, the squad-type table (one row per squad role), the speeds and gait sounds of each role in
// each suit, and the squad-member information record the squad behaviour publishes on its unit.
// Rows are indexed by the roster's role index (0 none .. 9 crowd allies).
#include <cstdint>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CLadoSector;
class DebugTraceList;

constexpr int32_t NUM_CLASES_OBJETO = 67;    // 67: "none"
constexpr int32_t NUM_GRAFICOS_CUADRICULA = 2;  // 2: "none"

// Suit kinds (TInfoAliado::m_eTraje).
enum TTraje : int32_t {
  TRAJENIEVE = 0,
  TRAJEBUZO = 1,
  TRAJEPRESO = 2,
  VESTIDOTAMSIRA = 3,
  UNIFORME = 4,
  NINGUNTRAJE = 5,
};

// Speeds, in this order, in world units per tick; -1.0: not in that suit.
enum TVelocidadAliado : int32_t {
  VEL_ANDAR = 0,
  VEL_CORRER = 1,
  VEL_AGACHADO = 2,
  VEL_NADAR = 3,
  VEL_NADAR_RAPIDO = 4,
  VEL_BUCEAR = 5,
  VEL_BUCEAR_RAPIDO = 6,
  VEL_FACHADA = 7,
};
constexpr int32_t NUM_VELOCIDADES_ALIADO = 8;

// Gait sound codes, in this order (four-character logical sounds; 0 for silence).
enum TPasoAliado : int32_t {
  PASO_CORRER = 0,
  PASO_ANDAR = 1,
  PASO_NADAR = 2,
  PASO_NADAR_RAPIDO = 3,
  PASO_AGACHADO = 4,
};
constexpr int32_t NUM_PASOS_ALIADO = 5;

struct TCuadriculaAliado {
  int32_t iAncho = 0;
  int32_t iAlto = 0;
  int32_t iGrafico = NUM_GRAFICOS_CUADRICULA;
};

struct TTipoAliado {
  const char* szNombre;
  const char* szHTip;  // four-character tooltip id, null for none
  int32_t iVidaBase;
  float fOxigeno, fEsfuerzo, fResistenciaFrio, fCapacidad;
  TCuadriculaAliado cuadricula;
};

struct TVelocidadesAliado {
  char szNombre[32];
  float afVelocidad[NUM_VELOCIDADES_ALIADO];
};

// Codes as texts ("AN30"; null for silence; "ERR " marks a gait the suit does not allow).
struct TPasosAliado {
  const char* aszCodigo[NUM_PASOS_ALIADO];
  uint8_t bSigiloso;
};

// The squad-member information record, owned by the squad behaviour.
struct TInfoAliado {
  void* m_pOcupacion;
  CBicho* m_pVentanaCerca;
  CBicho* m_pVentanaLejos;
  void* m_pOcupacion2;
  void* m_pCableColgado;
  int32_t m_eEstadoEscalar;  // 0 ESC_NADA, 1 ESC_MURO, 2 ESC_ESCALA
  uint32_t m_uPermisos[2];
  uint32_t m_uPuedeUsar;
  float m_fOxigeno, m_fEsfuerzo, m_fResistenciaFrio;
  float m_fAux;
  uint32_t m_uEstado;
  uint8_t m_uAyudasSalto;
  uint32_t m_uCapacidades;
  int32_t m_iAux2;
  int32_t m_bListoFusilMira;
  int32_t m_iFachadaActual;
  int32_t m_bListoPistola, m_bListoBazooka, m_bListoRifle, m_bListoAmetralladora, m_bListoArpon;
  int32_t m_eTraje;
  // The squad behaviour's own part: the unit it sticks to, the wall it is pressed against, a unit
  // whose presence exposes it; the object-class word of the command set, the hit word (0x20: hit
  // mark) and the second flag word; the distracted unit's word and position.
  CBicho* m_pPegadoA;
  CLadoSector* m_pPared;
  CBicho* m_pExposicion;
  uint32_t m_uClasesObjeto;
  uint32_t m_uGolpe;
  uint32_t m_uFlags2;
  int32_t m_iPalabraDistraido;
  TDescriptorPos m_PosDistraido;
  // The transfer the member looks through, while the look action holds it.
  CBicho* m_pTransferEnUso;
  // The worn suit's rank (0 none, 1 soldier, 2 corporal, 3 officer), beside its kind in m_eTraje.
  int32_t m_eRangoTraje;
  // The switch kinds the member can operate; rebuilt every tick, so not saved.
  uint32_t m_uTiposInterruptor;
  // A point the member has marked and the interface shows while it waits for the next one (main
  // flag 0x10): the trip-wire's first point. Rebuilt every tick, so not saved.
  TDescriptorPos m_PosPendiente;
  // Carried time bombs, remote bombs, mines and anti-tank mines, and the carried torch's charges.
  // Rebuilt every tick, so not saved.
  int32_t m_iBombasRetardo, m_iBombasActivacion, m_iMinas, m_iMinasContraCarro;
  int32_t m_iCargasSoplete;
  // The grenades the member carries. Rebuilt every tick, so not saved.
  int32_t m_iNumGranadas;
  // The weapon handler's counts: bullets of the pistol, short rifle and sub-machine gun, the
  // harpoons (each capped at 32000), the last bazooka magazine's rockets, and the weapon kind the
  // interface shows. Rebuilt every tick, so not saved.
  int32_t m_iBalasPistola, m_iBalasRifleCorto, m_iBalasMetralleta, m_iArpones, m_iCargadoresBazooka;
  int32_t m_iArmaSeleccionada;
  // The syringe's doses and the ampoules carried to refill it, and the drinks left in the first
  // bottle that has any. Rebuilt every tick, so not saved.
  int32_t m_iDosisJeringuilla, m_iAmpollas, m_iTragosBotella;

  TInfoAliado() { Reset(); }
  void Reset();
  void DebugInfo(DebugTraceList* pTraza) const;
};

// Inventory object classes and grid graphics; names compared without case.
const char* GetNombreClaseObjeto(int32_t i);
int32_t GetIndiceClaseObjeto(const char* szNombre);
const char* GetNombreGraficoCuadricula(int32_t i);
int32_t GetIndiceGraficoCuadricula(const char* szNombre);

// The squad-type row of a role index (row 0 outside 0..9), of a unit and of a token.
const TTipoAliado& GetTipoAliado(int32_t iIndice);
const TTipoAliado& GetTipoAliado(const CBicho* pBicho);
const TTipoAliado& GetTipoAliado(const char* szToken);
uint32_t GetHTipAliado(const CBicho* pBicho);
uint32_t GetHTipAliado(const char* szToken);
int32_t GetVidaBaseAliado(const CBicho* pBicho);
int32_t GetVidaBaseAliado(const char* szToken);
float GetOxigenoAliado(const CBicho* pBicho);
float GetOxigenoAliado(const char* szToken);
float GetEsfuerzoAliado(const CBicho* pBicho);
float GetEsfuerzoAliado(const char* szToken);
float GetResistenciaFrioAliado(const CBicho* pBicho);
float GetResistenciaFrioAliado(const char* szToken);
float GetCapacidadAliado(const CBicho* pBicho);
float GetCapacidadAliado(const char* szToken);
TCuadriculaAliado GetCuadriculaAliado(const CBicho* pBicho);
TCuadriculaAliado GetCuadriculaAliado(const char* szToken);

// The suit tables: rows of a suit (NINGUNTRAJE's outside 0..5).
const TVelocidadesAliado& GetFilaVelocidades(int32_t eTraje, int32_t iIndice);
const TPasosAliado& GetFilaPasos(int32_t eTraje, int32_t iIndice);
// By unit: the unit's suit (its squad-member record's; NINGUNTRAJE without one) at its role.
// Gait codes come packed as four big-endian characters (0 for silence).
float GetVelocidadAliado(const CBicho* pBicho, int32_t iVelocidad);
uint32_t GetPasoAliado(const CBicho* pBicho, int32_t iPaso);
uint8_t GetSigilosoAliado(const CBicho* pBicho);
// By token: the suit of the roster unit bound to that role, NINGUNTRAJE when none is bound.
float GetVelocidadAliado(const char* szToken, int32_t iVelocidad);
uint8_t GetSigilosoAliado(const char* szToken);

// Whether an interface action code has a permission bit; when it has, b gets that bit of pInfo.
bool TieneParaAccion(int32_t iCodigo, const TInfoAliado* pInfo, bool& b);
