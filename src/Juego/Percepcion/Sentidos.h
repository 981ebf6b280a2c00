#pragma once
// The shared perception of a patrol: every tick its soldiers hand in what their senses produced,
// the patrol's messages and reported targets arrive too, and each becomes an EventoSentidos. The
// patrol's tick sorts them by priority, takes events from the head and empties the list down to
// one NINGUNO event. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Juego/Mundo/InfoPisada.h"
#include "Juego/Percepcion/EventoSentidos.h"
#include "Juego/Percepcion/SonidoOido.h"
#include "Juego/Unidades/Target.h"

class CBicho;
class CDummy;
class CStreamGrabacarga;
class DebugTraceList;
template <class T>
class CArrayDin;
template <class T>
struct TVisto;

// What the perception asks of the patrol that owns it (the patrol entity implements it).
class IPatrullaSentidos {
 public:
  virtual ~IPatrullaSentidos() = default;
  // Whether the tobacco fits in the inventory of the patrol's first soldier.
  virtual bool CabeTabaco(CBicho* pTabaco) = 0;
  virtual bool EsSoldadoPropio(const CBicho* pBicho) = 0;
};

// The freshest footprint a soldier's senses saw, so that he can follow a trail footprint by
// footprint: its record and place, whether one is held and whether it is new since last taken.
struct RastreadorPisadas {
  // Clears everything and marks the tracker initialised; Termina clears the mark.
  void Init();
  void Termina() { m_bInicializado = 0; }
  void Limpia() { *this = RastreadorPisadas(); }
  // A seen footprint unit: with an owner filter only that owner's count; while one is held only a
  // higher number is taken; while none is held a number other than 0 must pass the last number.
  void Anota(CBicho* pPisada);
  // The footprint unit taken whatever its number.
  void AnotaPisada(CBicho* pPisada);
  // The held record and place; the footprint is no longer new.
  void GetPisada(TInfoPisada* pInfo, TDescriptorPos* pPos);
  // The held footprint is let go; only newer ones are taken again.
  void Olvida();
  bool HayPisada() const { return m_bHay != 0; }
  bool HayNueva() const { return m_bNueva != 0; }
  // Only this unit's footprints count (null: anyone's).
  void SetDueno(CBicho* pDueno) { m_pSeguido = pDueno; }

  uint8_t m_bInicializado = 0;  // not saved: the senses' own initialised byte says it
  uint8_t m_bHay = 0;  // a footprint is held
  TInfoPisada m_Pisada;
  CBicho* m_pSeguido = nullptr;
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint8_t m_bNueva = 0;
  int32_t m_iUltimoNumero = 0;

 private:
  void Toma(CBicho* pPisada, const TInfoPisada& info);
};

// The patrol's sort of n priorities, highest first, each place moved with its priority: for each
// place in turn, every later one of strictly higher priority is swapped into it (an exchange sort,
// which does not keep equal priorities in their order).
void OrdenaPorIntercambio(int32_t* aiPrioridad, uint32_t* auLugar, size_t n);

class Sentidos {
 public:
  static constexpr int32_t PRIORIDAD_IGNORADA_MAXIMA = 17;

  void Init();
  void Fin();
  // Clears the ignore settings.
  void Reset();
  void SetPatrulla(IPatrullaSentidos* pPatrulla) { m_pPatrulla = pPatrulla; }

  // One soldier's senses of this tick: the seen units and dummies (last to first), the heard
  // sounds (in order).
  void RecogeSentidos(const CArrayDin<TVisto<CBicho>>* pVistos, const CArrayDin<TVisto<CDummy>>* pDummies,
                      const std::vector<TSonidoOido>& oidos);
  // The same from a unit's sight and hearing, each only when asked.
  void RecogeDeBicho(const CBicho* pBicho, bool bVista, bool bOido);
  void VeTarget(const TTarget& target);
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam);

  // The patrol's tick: sort, take from the head, empty.
  void Ordena();
  EventoSentidos SacaEvento();
  void Vacia();

  void IgnoraTipo(int32_t iTipo, bool bIgnora);
  void SetPrioridadIgnorada(uint32_t n);
  void IgnoraBicho(CBicho* pBicho);
  void IgnoraEvento(const EventoSentidos& e);
  bool EstaEnCola(const EventoSentidos& e) const;
  // False when refused (the list is locked while it is walked).
  bool Inserta(const EventoSentidos& e);
  bool TipoActivo(int32_t iTipo) const;

  void DebugInfo(DebugTraceList* pTraza) const;
  // Reset runs first on load; a failed load clears the tracker and leaves it not initialised.
  // 0, or 1 on failure.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  const std::vector<EventoSentidos>& GetEventos() const { return m_aEventos; }
  const std::vector<TTarget>& GetTargets() const { return m_aTargets; }

  uint8_t m_bInicializado = 0;
  uint8_t m_bBloqueada = 0;  // the event list is being walked
  std::vector<EventoSentidos> m_aEventos;
  std::vector<TTarget> m_aTargets;
  std::vector<EventoSentidos> m_aIgnorados;
  RastreadorPisadas m_Rastreador;
  IPatrullaSentidos* m_pPatrulla = nullptr;
  std::vector<CBicho*> m_aCadaveresConocidos;
  std::vector<CBicho*> m_aBichosIgnorados;
  uint32_t m_uPrioridadIgnorada = 0;
  uint8_t m_abyIgnora[EventoSentidos::NUM_TIPOS] = {};
  uint8_t m_bPreguntando = 0;  // inside the interesting-German step (not saved)

  // Classification (public for the patrol's own producers).
  EventoSentidos ClasificaBicho(CBicho* pBicho, const TDescriptorPos& pos);
  EventoSentidos ClasificaDummy(CDummy* pDummy, const TDescriptorPos& pos);
  EventoSentidos ClasificaSonido(const TSonidoOido& s);
  EventoSentidos ClasificaMensaje(int32_t iMensaje, intptr_t iParam);

 private:
  bool EsIgnorado(const CBicho* pBicho) const;
  bool EsConocido(const CBicho* pCadaver) const;
  void InsertaSiNuevo(const EventoSentidos& e);
  void VeBicho(CBicho* pBicho, const TDescriptorPos& pos);
  void ClasificaTarget(const TTarget& target);
  void AlemanInteresante(CBicho* pAleman);
  void QuitaIgnorados();
  void AnadeTargets();
  void AnadeTarget(const TTarget& t);
  bool GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* pStream);

  // The sort's working storage (kept between ticks, never saved): the priorities and the events'
  // places, side by side, and the events in their new order.
  std::vector<int32_t> m_aiPrioridades;
  std::vector<uint32_t> m_auLugares;
  std::vector<EventoSentidos> m_aOrdenados;
};

// The parameter of MSG_DIME_LO_QUE_HACES: the asked unit fills the answer (1/2 aiming, 3/4
// shooting, 5/6 wounded; odd names the unit target, even the dummy target) and both targets.
struct TRespuestaQueHaces {
  int32_t iRespuesta = 0;
  TTarget TargetBicho;
  TTarget TargetDummy;
  const TTarget& Target() const { return iRespuesta % 2 ? TargetBicho : TargetDummy; }
};

// The parameter of MSG_NECESITO_QUE_DETENGAS_ALIADO: the unit to arrest and the answer, which a
// patrol that takes the arrest sets to null or to that unit (any other value: not taken).
struct TPeticionDetencion {
  CBicho* pTarget = nullptr;
  CBicho* pRespuesta = nullptr;
};

// The parameter of MSG_TE_ESTOY_DICIENDO_LA_POSICION_DE_UN_ALIADO: the informer and the ally.
struct TChivatazo {
  CBicho* pInformador = nullptr;
  TTarget Target;
};

// Degrees to a binary angle (2^32 / 360 units a degree), wrapped; never undefined for any float.
uint32_t GradosABinario(float fGrados);
