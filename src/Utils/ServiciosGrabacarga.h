#pragma once
// What the saved-game reference primitives need of the subsystems that own the referenced
// objects: names, numbers and indices of objects, and the lookups that turn them back into
// objects on load. Those subsystems implement these interfaces; src/Main fills the slots at
// start-up (objects that answer for the running mission's world). A null slot writes null
// references and reads every reference back as null.
//
// Contracts: lookups never throw; an index, number or id out of range gives null; names are
// NUL-terminated texts owned by the object (a null name counts as empty).
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class Ente;
class CSector;
class CLadoSector;
class CListaPosPredef;
class FocoLogico;
class CCable;
class Fachada;
class CEntradaBicho;
class CObjetoNombrado;
class CRegistroBicho;
struct EventoSonido;
struct TNodoRuta;
class PathTool;
class CRuta;

// The game world (CMundo, its sector maps, its banks).
class IMundoGrabacarga {
 public:
  virtual ~IMundoGrabacarga() = default;

  // Case-insensitive token match; logs "ERR: No se ha encontrado el bicho con token: '%s'\n"
  // when none and `bInforma`.
  virtual CBicho* GetBicho(const char* szToken, bool bInforma) = 0;
  virtual const char* TokenBicho(const CBicho* pBicho) = 0;
  // Exact token match; logs "ERR: No se ha encontrado el ente con token: '%s'\n" when none.
  virtual Ente* GetEnte(const char* szToken, bool bInforma) = 0;
  virtual const char* TokenEnte(const Ente* pEnte) = 0;

  // False before the world has loaded its scenarios (no CMapasSectores).
  virtual bool HayMapasSectores() = 0;
  virtual int32_t NumeroSector(const CSector* pSector) = 0;
  // CMapasSectores::GetIndice of the sector's map, or -1.
  virtual int32_t IndiceMapaDeSector(const CSector* pSector) = 0;
  // Sector number n of map i (first group below its count, then the second group).
  virtual CSector* GetSector(int32_t iMapa, int32_t iNumero) = 0;
  virtual CSector* SectorDeLado(const CLadoSector* pLado) = 0;
  virtual int32_t IndiceLado(const CLadoSector* pLado) = 0;
  virtual CLadoSector* GetLado(CSector* pSector, int32_t iIndice) = 0;

  // The owners below are built with later parts of the world; until one is, its lookups find
  // nothing and its names are empty.

  // CBancoPosiciones::BuscaLista (case-insensitive).
  virtual CListaPosPredef* BuscaListaPosiciones(const char* /*szNombre*/) { return nullptr; }
  virtual const char* NombreListaPosiciones(const CListaPosPredef* /*pLista*/) { return ""; }
  // Case-insensitive.
  virtual FocoLogico* GetFoco(const char* /*szNombre*/) { return nullptr; }
  virtual const char* NombreFoco(const FocoLogico* /*pFoco*/) { return ""; }
  virtual CCable* GetCable(const char* /*szNombre*/) { return nullptr; }
  virtual const char* NombreCable(const CCable* /*pCable*/) { return ""; }
  virtual Fachada* GetFachada(int32_t /*iId*/) { return nullptr; }
  virtual int32_t IdFachada(const Fachada* /*pFachada*/) { return -1; }
  // The unit's entry in the unit list, with queued insertions and removals applied.
  virtual CEntradaBicho* GetEntradaBicho(CBicho* /*pBicho*/) { return nullptr; }
  virtual CBicho* BichoDeEntrada(const CEntradaBicho* /*pEntrada*/) { return nullptr; }
  // First object of the list of named objects with exactly this name.
  virtual CObjetoNombrado* GetObjetoNombrado(const char* /*szNombre*/) { return nullptr; }
  virtual const char* NombreObjetoNombrado(const CObjetoNombrado* /*pObjeto*/) { return ""; }
  // The record a unit holds, and the unit a record names as its owner (null when none).
  virtual CRegistroBicho* RegistroDeBicho(CBicho* /*pBicho*/) { return nullptr; }
  virtual CBicho* DuenoDeRegistro(const CRegistroBicho* /*pRegistro*/) { return nullptr; }
};

// Perception: the world's list of sound events.
class ISonidosGrabacarga {
 public:
  virtual ~ISonidosGrabacarga() = default;
  // -1 when the event is not in the list.
  virtual int32_t IndiceEventoSonido(const EventoSonido* pEvento) = 0;
  virtual EventoSonido* GetEventoSonido(int32_t iIndice) = 0;
};

// Navigation: route graphs (CGrafosRutas) and the fixed pool of path tools.
class INavegacionGrabacarga {
 public:
  virtual ~INavegacionGrabacarga() = default;
  // False when the mission has no route graphs.
  virtual bool HayGrafos() = 0;
  virtual int32_t IdNodo(const TNodoRuta* pNodo) = 0;
  // Index of the node's graph among the graphs, or -1 when it has none.
  virtual int32_t IndiceGrafoDeNodo(const TNodoRuta* pNodo) = 0;
  // Scenario index of the node's graph, or -1 when it has none.
  virtual int32_t EscenarioGrafoDeNodo(const TNodoRuta* pNodo) = 0;
  // CGrafoRuta::BuscaNodo in the graph of that index.
  virtual TNodoRuta* BuscaNodo(int32_t iGrafo, int32_t iId) = 0;
  // Whether CGrafosRutas::BuscaGrafo finds a graph for the scenario, and its node of that id.
  virtual bool HayGrafoEscenario(int32_t iEscenario) = 0;
  virtual TNodoRuta* BuscaNodoEscenario(int32_t iEscenario, int32_t iId) = 0;
  virtual int32_t IndicePathTool(const PathTool* pTool) = 0;
  virtual PathTool* GetPathTool(int32_t iIndice) = 0;
};

// Mission logic: the route bank.
class IRutasGrabacarga {
 public:
  virtual ~IRutasGrabacarga() = default;
  // CBancoRutas::BuscaRuta: exact name match.
  virtual CRuta* BuscaRuta(const char* szNombre) = 0;
  virtual const char* NombreRuta(const CRuta* pRuta) = 0;
};

// The services (not owned). Main thread only.
struct TServiciosGrabacarga {
  IMundoGrabacarga* pMundo = nullptr;
  ISonidosGrabacarga* pSonidos = nullptr;
  INavegacionGrabacarga* pNavegacion = nullptr;
  IRutasGrabacarga* pRutas = nullptr;

  bool Completo() const { return pMundo && pSonidos && pNavegacion && pRutas; }
};
extern TServiciosGrabacarga g_ServiciosGrabacarga;

// A position with its sector.
struct TDescriptorPos {
  TVector3 vPos;
  CSector* pSector;
};

// A path tool's route point, its fields in the order they are saved.
struct TPuntoCamino {
  uint32_t uCampo0;
  CSector* pSector;
  uint32_t uCampo1;
  uint32_t uCampo2;
  uint8_t byCampo3;
  uint32_t uCampo4;
  float afCampo5[3];
};

// The longer route point: the short one, then a sector side and two more fields.
struct TPuntoCaminoLado : TPuntoCamino {
  CLadoSector* pLado;
  uint32_t uCampo6;
  float afCampo7[3];
};
