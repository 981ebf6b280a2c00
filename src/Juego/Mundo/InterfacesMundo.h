#pragma once
// What the world calls of the subsystems above it, declared at its own rank: the classes of those
// subsystems derive from these interfaces, and the world creates them through g_ServiciosMundo
// (ServiciosMundo.h) or, for world objects, by class name (RegistroClases.h). Each holds only
// what the world's initialisation, tick, passes, lookups and release call. Every object handed to
// the world is owned by it and destroyed through its virtual destructor, which releases it.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Base/Lista.h"
#include "Base/Vectores.h"

class Cilindro;
class GEFiltroColor;
class CStreamGrabacarga;
class CBicho;
class CExplosion;
class CDummy;
class CLadoSector;
class CMapasSectores;
class CSector;
class GEEntidadVisual;
class CMsb;
class CGrafoRuta;
class CRuta;
class Ente;
class GrupoScript;
class GEFondo3D;
class GECamara;
class ZonaSeleccion;
class IBicho;
struct TImpacto;
class IEscenario;
class CSector;
struct EventoSonido;
struct TVector3;

// The scenario manager of the mission (subsystem 9).
class IGestorEscenarios {
 public:
  virtual ~IGestorEscenarios() = default;
  // The world's sector maps (indexed by scenario), handed over before Init: the scenarios' keys
  // that name map zones are read against them. Not owned.
  virtual void SetMapasSectores(CMapasSectores* /*pMapas*/) {}
  // The sector lies in an alternative-shadow zone (ZONAS_SOMBRA_ALTERNATIVA) of scenario i.
  virtual bool EnZonaSombraAlternativa(int32_t /*i*/, const CSector* /*pSector*/) const { return false; }
  // Builds one scenario per entry of both lists (the mission's first; either may be null) with
  // the world's light mode. 0, or 1 after releasing what it built.
  virtual int32_t Init(const CMsb* pEscenarios, const CMsb* pEscenariosBase, const char* szCarpeta,
                       int32_t iModoLuz) = 0;
  virtual int32_t GetNumEscenarios() const = 0;
  // The scenario record (the viewers' view of it); null outside 0..count-1.
  virtual IEscenario* GetEscenario(int32_t i) = 0;
  // Names compare without regard to case; -1 for an unknown name, after the manager's own report.
  virtual int32_t GetIndice(const char* szNombre) = 0;
  // The scenarios' colour mode and its filter (null without one); sprite palettes follow them.
  virtual int32_t GetModoVisual() const { return 0; }
  virtual const GEFiltroColor* GetFiltro() const { return nullptr; }
  // Null outside 0..count-1.
  virtual const char* GetNombre(int32_t i) const = 0;
  // The scenario's background scene, or null.
  virtual GEFondo3D* GetFondo(int32_t i) = 0;
  // PAREDESSOLIDAS_FINALMUNDO and PAREDESSOLIDAS_GOLPEABLES; false for a bad index.
  virtual bool GetParedesSolidas(int32_t i, bool& bFinMundo, bool& bGolpeables) const = 0;
  virtual void Run() = 0;
  virtual void PreDibujado() = 0;
  virtual void PostDibujado() = 0;
  // The refresh request the next pre-draw reads (the backgrounds of the shown scenarios redone).
  virtual void SetRefrescoFondos(uint8_t bRefresco) = 0;
  // Every scenario's end-of-initialisation step, in index order.
  virtual void PostInitEscenarios() = 0;
  // DESTINOBUCEO and DESTINOSALIDABUCEO (-1 when none or for a bad index); the ZONASBUCEO entries
  // (sector-zone index and destination scenario).
  virtual int32_t GetDestinoBuceo(int32_t i) const = 0;
  virtual int32_t GetSalidaBuceo(int32_t i) const = 0;
  virtual int32_t GetNumZonasBuceo(int32_t i) const = 0;
  virtual int32_t GetZonaBuceo(int32_t i, int32_t k) const = 0;
  virtual int32_t GetDestinoZonaBuceo(int32_t i, int32_t k) const = 0;
  // The scenario's override of sight colour k (0..5, the order of the COLORVISTA keys); false
  // when it sets none.
  virtual bool GetColorVista(int32_t i, int32_t k, uint32_t& uColor) const = 0;
  // The object every scenario's 3D background receives when it loads; may be null.
  virtual void* GetDatosEscenarios() = 0;
  // The scenario's door and window lists, where the door and window units register themselves;
  // null when there is no such scenario.
  virtual std::vector<CBicho*>* GetPuertas(int32_t /*i*/) { return nullptr; }
  virtual std::vector<CBicho*>* GetVentanas(int32_t /*i*/) { return nullptr; }
  // A door (`bPuerta`) or window unit joins its scenario's list (once) or leaves it; nothing when
  // there is no such scenario.
  virtual void ApuntaTransfer(int32_t /*i*/, CBicho* /*pBicho*/, bool /*bPuerta*/) {}
  virtual void BorraTransfer(int32_t /*i*/, CBicho* /*pBicho*/, bool /*bPuerta*/) {}
  // A map change (destruction) of the scenario's background by name: its index, -1 when absent;
  // switching one on or off (the scenario remembers the ones on for the saved game).
  virtual int32_t GetCambioMapa(int32_t /*i*/, const char* /*szNombre*/) const { return -1; }
  virtual void ConmutaCambioMapa(int32_t /*i*/, int32_t /*iCambio*/, bool /*bActiva*/) {}
  // A named element of the scenario's 3D background: its index, -1 when absent; its state.
  virtual int32_t BuscaElementoFondo(int32_t i, const char* szNombre) = 0;
  virtual void SetEstadoElementoFondo(int32_t i, int32_t iElemento, int32_t iEstado) = 0;
  // Its record in the world's saved-game services block. 0 on success; an owner without a saved
  // form refuses (1), and the save or load fails naming it.
  virtual int32_t GrabaCarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }
};

// The mission logic (subsystem 23).
class IIntendencia {
 public:
  virtual ~IIntendencia() = default;
  // Reads the INTENDENCIA node; the world does not use the result.
  virtual int32_t Init(const CMsb* pNodo) = 0;
  virtual void Run() = 0;
  // The reports of the units' death handling. An impact by a known attacker (the answer is
  // handed back to the impact's sender) and a unit's death.
  virtual int32_t NotificaImpacto(IBicho* /*pAtacante*/, IBicho* /*pBicho*/, const TImpacto* /*pImpacto*/) { return 0; }
  virtual void NotificaMuerteBicho(IBicho* /*pBicho*/) {}
  // What the units and the lower subsystems ask of the mission logic; the neutral answers are
  // those of a mission without one. A four-character event raised (the screen's answer); a
  // unit subscribed to an event (0, or 1 refused); a position a soldier cannot reach; a loud
  // logical sound (its kind and sector); one sighting of the squad; one saved-game load; the
  // route bank's first route of exactly that name (null when none).
  virtual uint8_t LanzaEvento(int32_t /*iCodigo*/) { return 0; }
  virtual int32_t SuscribeAEvento(int32_t /*iCodigo*/, IBicho* /*pBicho*/) { return 1; }
  virtual void NotificaPosicionALocal(IBicho* /*pBicho*/, intptr_t /*iInforme*/) {}
  virtual void NotificaSonido(int32_t /*iTipo*/, CSector* /*pSector*/) {}
  virtual void CuentaVecesVisto() {}
  virtual void CuentaCargaPartida() {}
  virtual CRuta* BuscaRuta(const char* /*szNombre*/) { return nullptr; }
  // The row of the mission zone of that name, without regard to case (-1 when none).
  virtual int32_t BuscaZona(const char* /*szNombre*/) { return -1; }
  // An entity subscribed to an event (it is sent MSG_TRIGGER as a unit is); 0, or 1 refused.
  virtual int32_t SuscribeEnteAEvento(int32_t /*iCodigo*/, Ente* /*pEnte*/) { return 1; }
  // The entities registered with a zone row (patrols that take arrests there), and those of the
  // first zone holding a sector (null when none or without zones).
  virtual void AnadeEnteAZona(int32_t /*iFila*/, Ente* /*pEnte*/) {}
  virtual void QuitaEnteDeZona(int32_t /*iFila*/, Ente* /*pEnte*/) {}
  virtual const CLista<void*>* EntesDeZonaDeSector(const CSector* /*pSector*/) { return nullptr; }
  // After a saved game was read, from the world's post-load pass.
  virtual void PostCarga() {}
  // Its record in the world's saved-game services block. 0 on success; an owner without a saved
  // form refuses (1), and the save or load fails naming it.
  virtual int32_t GrabaCarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }
};

// The script groups (subsystem 23).
class IGruposScript {
 public:
  virtual ~IGruposScript() = default;
  // Reads the group-script section (null: none). 0 on success.
  virtual int32_t Lee(const CMsb* pSeccion) = 0;
  // The pass over the groups once a loaded file was closed.
  virtual void SegundaPasada() = 0;
  // Every active group runs.
  virtual void Run() = 0;
  // The mission logic's side: a group by name (null when none), a raised event handed to a
  // subscribed group, and the global variables bound to an event set.
  virtual GrupoScript* BuscaGrupo(const char* /*szNombre*/) { return nullptr; }
  virtual void EventoLanzado(GrupoScript* /*pGrupo*/, int32_t /*iCodigo*/) {}
  virtual void ActivaVarEventos(int32_t /*iCodigo*/) {}
  // Its record in the world's saved-game services block. 0 on success; an owner without a saved
  // form refuses (1), and the save or load fails naming it.
  virtual int32_t GrabaCarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }
};

// The logical-sound manager (subsystem 16).
class ISonidosLogicos {
 public:
  virtual ~ISonidosLogicos() = default;
  virtual int32_t Init() = 0;
  // Ages and expires the logical sound events.
  virtual void Run() = 0;
  // The radius of a code of the logical-sound table; 1 when the table lacks the code.
  virtual int32_t SetRadio(uint32_t uCodigo, float fRadio) = 0;
  // The world sound wrappers' calls; the neutral answers are a refusal.
  // A one-shot logical sound event; true when it was created.
  virtual bool Emite(uint32_t /*uFli*/, const TVector3& /*pos*/, CSector* /*pSector*/, IBicho* /*pEmisor*/) {
    return false;
  }
  // A persistent logical sound, a logical sound area (null on failure); removal (false: unknown).
  virtual EventoSonido* CreaContinuo(uint32_t /*uFli*/, const TVector3& /*pos*/, CSector* /*pSector*/,
                                      IBicho* /*pEmisor*/) {
    return nullptr;
  }
  virtual EventoSonido* CreaArea(uint32_t /*uCodigo*/, float /*fRadio*/, const TVector3& /*pos*/, int32_t /*i1*/,
                                  int32_t /*i2*/) {
    return nullptr;
  }
  virtual bool Borra(EventoSonido* /*pSonido*/) { return false; }
  // Moves a persistent logical sound with its emitter.
  virtual void Mueve(EventoSonido* /*pSonido*/, const TVector3& /*pos*/, CSector* /*pSector*/) {}
  // The radius of a code of the logical-sound table; -1 without a row.
  virtual float GetRadio(uint32_t /*uFli*/) const { return -1.0f; }
  // The audible events, in list order (what hearing reads); null when the manager keeps none.
  virtual const CLista<EventoSonido*>* GetActivos() const { return nullptr; }
  // An event's index in the active list (-1 when absent) and the event at an index (null).
  virtual int32_t IndiceDe(const EventoSonido* /*pEvento*/) const { return -1; }
  virtual EventoSonido* GetEvento(int32_t /*iIndice*/) const { return nullptr; }
  // Its record in the world's saved-game section: initialised byte, then (when set) its three
  // event lists and next event id. 0 on success. A manager that keeps no events saves itself as
  // not initialised (one byte 0) and refuses a record with events.
  virtual int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);
};

// The sight display (subsystem 16).
class IVistaMostrada {
 public:
  virtual ~IVistaMostrada() = default;
  virtual int32_t Init() = 0;
  // Shows the unit's field of view (null: none).
  virtual void SetBicho(IBicho* pBicho) = 0;
  // The unit whose field of view is shown, or null.
  virtual IBicho* GetBicho() const = 0;
  virtual void Actualiza() = 0;
};

// The invasion map (subsystem 15).
class IMapaInvasion {
 public:
  virtual ~IMapaInvasion() = default;
  // Reads the MAPA_INVASION node; the second pass binds it to the position bank. 0 on success.
  virtual int32_t Lee(const CMsb* pNodo) = 0;
  virtual int32_t SegundaPasada(const CMsb* pNodo) = 0;
  virtual void Run() = 0;
  // Its record in the world's saved-game services block. 0 on success; an owner without a saved
  // form refuses (1), and the save or load fails naming it.
  virtual int32_t GrabaCarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }
};

// The rail route graphs (subsystem 15).
class IGrafosRutas {
 public:
  virtual ~IGrafosRutas() = default;
  virtual int32_t Init() = 0;
  // Reads the RAILES_NUEVOS node. 0 on success.
  virtual int32_t Lee(const CMsb* pNodo) = 0;
  // Prepares every graph.
  virtual void Prepara() = 0;
  // The first graph of the scenario, or null.
  virtual CGrafoRuta* BuscaGrafo(int32_t /*iEscenario*/) { return nullptr; }
  // Its record in the world's saved section (the graphs themselves are read again from the
  // mission). 0 on success; an owner without a saved form refuses (1).
  virtual int32_t GrabaCarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }
};

// The pending grenade queue (subsystem 18): throws counting down to their explosion.
class IGranadasPendientes {
 public:
  virtual ~IGranadasPendientes() = default;
  // 1 when initialised already; else empties its list and answers 0.
  virtual int32_t Init() = 0;
  virtual void Run() = 0;
  // Its block in the world's saved section, after the presence word the world writes. Reading
  // empties the queue first; a failed read leaves it empty and not initialised. 0 on success.
  virtual int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) = 0;
};

// A cable of the world's list (subsystem 11).
class ICable {
 public:
  virtual ~ICable() = default;
  // Reads a CABLES entry; its result does not stop the world's reading.
  virtual int32_t Init(const CMsb* pEntrada) = 0;
  virtual void Run() = 0;
  virtual void PostInit() = 0;
  virtual void PostCarga() = 0;
  virtual const char* GetNombre() const = 0;
  // Its record in the world's saved-game services block. 0 on success; an owner without a saved
  // form refuses (1), and the save or load fails naming it.
  virtual int32_t grabacarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }
};

// A facade of the world's list (subsystem 11). A facade counts as visited in the current facade
// pass when its stamp equals the world's.
class IFachada {
 public:
  virtual ~IFachada() = default;
  // Reads a FACHADAS entry. 1 on failure.
  virtual int32_t Init(const CMsb* pEntrada) = 0;
  virtual int32_t GetId() const = 0;
  // The scenario it stands in.
  virtual int32_t GetIndiceEscenario() const = 0;
  // End of the world's initialisation: its associated units and fences.
  virtual void PostInit() = 0;
  // Links it to its contiguous facades.
  virtual void EnlazaContiguas() = 0;
  virtual void PostCarga() = 0;
  // Gives the group number to every facade reachable through its connections that is not
  // visited in the pass, marking each visited.
  virtual void PropagaGrupo(int32_t iGrupo, int32_t iPasada) = 0;
  // Its saved record (the world's unit-list block). 0 on success; a facade class without a saved
  // form refuses (1).
  virtual int32_t grabacarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }

  int32_t m_iPasada = 0;  // stamp of the last facade pass that visited it
  int32_t m_iGrupo = -1;
};

// A hittable wall of the world's list (subsystem 11).
class IParedGolpeable {
 public:
  virtual ~IParedGolpeable() = default;
  // Reads a PAREDES_GOLPEABLES entry. 1 on failure.
  virtual int32_t Init(const CMsb* pEntrada) = 0;
  // Its name; null when it has none.
  virtual const char* GetNombre() const = 0;
  // Its record in the world's saved-game services block. 0 on success; an owner without a saved
  // form refuses (1), and the save or load fails naming it.
  virtual int32_t grabacarga(int32_t /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }
};

// A world object made by class name (an area: climbable wall, fence, facade area, hittable wall).
class IObjetoMundo {
 public:
  IObjetoMundo() { m_szToken[0] = '\0'; }
  virtual ~IObjetoMundo() = default;
  IObjetoMundo(const IObjetoMundo&) = delete;
  IObjetoMundo& operator=(const IObjetoMundo&) = delete;

  // The scenario it stands in; -1 when none.
  virtual int32_t GetIndiceEscenario() const { return -1; }
  // The facade area's and the hittable wall's set-ups. 0 on success.
  virtual int32_t InitConFachada(IFachada* /*pFachada*/) { return 1; }
  virtual int32_t InitConPared(IParedGolpeable* /*pPared*/) { return 1; }
  // The climbable wall's set-up on a side of the scenario's map. 0 on success.
  virtual int32_t InitConLado(int32_t /*iEscenario*/, CLadoSector* /*pLado*/) { return 1; }
  // The fence area's set-up from a fence unit. 0 on success.
  virtual int32_t InitConValla(int32_t /*iEscenario*/, IBicho* /*pValla*/) { return 1; }
  virtual void Libera() {}
  // Its own saved record after its class name. 0 on success; a class without one refuses (1).
  virtual int32_t grabacarga(int32_t /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }

  // What the world viewers' picks ask, in camera units: whether the point lies on the object as
  // that camera sees it; the object's hit at the point with the world point it gives; its
  // tooltip text; its selection zone. Neutral for an object without a shape.
  virtual bool EnPantalla(const TVectorI2& /*punto*/, const GECamara& /*camara*/) { return false; }
  virtual bool Impacto(const TVectorI2& /*punto*/, const GECamara& /*camara*/, TVector3& /*vPunto*/) { return false; }
  virtual const char* GetTooltip() const { return nullptr; }
  virtual ZonaSeleccion* GetZonaSeleccion() const { return nullptr; }

  char m_szToken[32];
};

// An explosion detector of DETECTORES_EXPlOSION (subsystem 18).
class IDetectorExplosion {
 public:
  virtual ~IDetectorExplosion() = default;
  // Reads one item; 0 once read (and marked initialised).
  virtual int32_t Lee(const CMsb* pItem) = 0;
  virtual void Libera() = 0;
  // Its per-tick operation.
  virtual void Run() {}
  // An explosion of the world this tick: the detector tests whether it reaches it.
  virtual void AvisaExplosion(const CExplosion* /*pExplosion*/) {}
  // Its record in the world's second services stretch. 0 on success; an owner without a saved
  // form refuses (1), and the save or load fails naming it.
  virtual int32_t grabacarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }
};

// What knocks a lamp over: kind (9 a vehicle at full speed, 8 an explosion at half), direction
// from the blow as a binary angle, speed (an explosion's growth); an explosion also gives its
// kind and the value 2.
struct TImpactoFarola {
  int32_t iTipo;
  uint32_t aAngulo;
  float fVelocidad;
  int32_t iTipoExplosion = 0;
  int32_t iValor = 0;
};

// A street lamp of FAROLAS (subsystem 12).
class IFarola {
 public:
  virtual ~IFarola() = default;
  // Reads one item: 0 when read; 1 stops the world's reading, other values only refuse this lamp.
  virtual int32_t Lee(const CMsb* pItem) = 0;
  virtual void Libera() = 0;
  // What vehicles and explosions test; a lamp without a cylinder is never hit.
  virtual uint8_t EstaCaida() const { return 0; }
  virtual int32_t GetEscenario() const { return -1; }
  virtual TVector3 GetPosicion() const { return {0.0f, 0.0f, 0.0f}; }
  virtual const Cilindro* GetCilindro() const { return nullptr; }
  // Falls unless it has fallen already.
  virtual void Impacta(const TImpactoFarola& /*impacto*/) {}
  // The saved record (the world's lamp list). 0, or 1.
  virtual int32_t grabacarga(int32_t /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }
};

// A predefined position of BANCOPOSICIONES (subsystem 11).
class IPosicionPredefinida {
 public:
  IPosicionPredefinida() { m_szNombre[0] = '\0'; }
  virtual ~IPosicionPredefinida() = default;
  IPosicionPredefinida(const IPosicionPredefinida&) = delete;
  IPosicionPredefinida& operator=(const IPosicionPredefinida&) = delete;

  // Reads one entry (NOMBRE, ANGULO, ZONA_TARGET and its position); sets the name when it has
  // one. 0 on success.
  virtual int32_t Lee(const CMsb* pEntrada) = 0;
  // Re-links after a load; the end-of-Init step.
  virtual void PostCarga() {}
  virtual void PostInit() {}
  // Occupation by a unit (the unit's hooking wrappers call these): reserve on the way, occupy
  // fully after a reservation, occupy at once, leave. The occupant, null when free.
  virtual void Reserva(IBicho* /*pBicho*/) {}
  virtual void OcupaCompleta(IBicho* /*pBicho*/) {}
  virtual void Ocupa(IBicho* /*pBicho*/) {}
  virtual void Desocupa(IBicho* /*pBicho*/) {}
  virtual IBicho* GetOcupante() const { return nullptr; }
  // The saved record (the position bank's entries). 0, or 1.
  virtual int32_t grabacarga(int32_t /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 1; }

  uint8_t m_bTieneNombre = 0;
  char m_szNombre[32];
};

// The automatic transfers (subsystem 11).
class IAutoTransfers {
 public:
  virtual ~IAutoTransfers() = default;
  // Reads AUTOTRANSFERS (null: none). 0 on success.
  virtual int32_t Lee(const CMsb* pNodo) = 0;
  // Its records in the saved game, after the world's flag byte: a count, then per record the
  // origin and destination sector references and the destination scenario, position and angle.
  // Reading replaces what it held. 0 on success.
  virtual int32_t GrabaCargaRegistros(bool bGraba, CStreamGrabacarga* pStream) = 0;
};

// A unit's sight as the world's sight rays and witness marker use it (subsystem 16). The ray
// entities it drew are its own: the world hands each new one over (with the scenario whose scene
// holds it) and the sight destroys those still in their scene when it drops them, also on its
// destruction.
class IVista {
 public:
  IVista() = default;
  virtual ~IVista() { QuitaRayos(); }
  IVista(const IVista&) = delete;
  IVista& operator=(const IVista&) = delete;

  // The ray colour, three 8-bit components.
  virtual void GetColorRayos(uint8_t& r, uint8_t& g, uint8_t& b) const = 0;
  // The units and dummies it sees now, by index below the count; an entry whose target was
  // destroyed reads null.
  virtual int32_t GetNumBichosVistos() const = 0;
  virtual IBicho* GetBichoVisto(int32_t i) const = 0;
  virtual int32_t GetNumDummiesVistos() const = 0;
  virtual CDummy* GetDummyVisto(int32_t i) const = 0;
  // The eye's position and sector (null when the eye has none).
  virtual void GetOjo(TVector3& vOjo, CSector*& pSector) const = 0;

  // Takes an entity of the scenario's scene (its unit list) as one of its rays; false when it
  // cannot be recorded (the caller destroys it then).
  bool AnadeRayo(int32_t iEscenario, GEEntidadVisual* pEntidad);
  // Destroys every ray it drew that its scene still holds.
  void QuitaRayos();
  size_t GetNumRayos() const { return m_aRayos.size(); }

 private:
  struct TRayo {
    int32_t iEscenario;
    GEEntidadVisual* pEntidad;
  };
  std::vector<TRayo> m_aRayos;
};
