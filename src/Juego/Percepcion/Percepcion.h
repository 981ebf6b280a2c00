#pragma once
// The perception of a scripted soldier: once a tick it turns what the unit saw and heard, what it
// was told and what the reaction groups decided into one candidate event, and keeps a queue of
// pending events ordered by priority whose head is what the behaviour reacts to. Owned by the
// behaviour. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Juego/Mundo/Reacciones.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/SonidoOido.h"

class CBicho;
class CDummy;
class CStreamGrabacarga;
class DebugTraceList;

// A kept list of units with the room and growth step it is saved with.
struct TListaBichosPercepcion {
  std::vector<CBicho*> aBichos;
  int32_t iCapacidad = 8, iCrecimiento = 4;
};

struct TCadaverIgnorable {
  CBicho* pCadaver = nullptr;
  uint8_t bAtendido = 0;
};

class CPercepcion {
 public:
  static constexpr int32_t TAM_RESERVADO = 4050;

  void Init();
  void Fin();
  void Vacia();
  void Reset();
  void Liga(CBicho* pBicho) { m_pBicho = pBicho; }
  void Desliga() { m_pBicho = nullptr; }

  // The tick: the owner's senses (the heard list given, or the owner's own).
  void Run();
  void Run(const std::vector<TSonidoOido>& oidos);

  void AtiendeTodos();
  // Ids ending with 0.
  void IgnoraEventos(const int32_t* pIds);
  void IgnoraBicho(CBicho* pBicho, bool bIgnora) { m_pBichoIgnorado = bIgnora ? pBicho : nullptr; }
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam);
  void VeAliado(const TTarget& target);
  void CancelaReacciones();
  bool BuscaCadaver(const CBicho* pCadaver, uint8_t* pbAtendido) const;
  void MarcaCadaverAtendido(const CBicho* pCadaver);
  CBicho* BuscaEnTransfersVistos(const CBicho* pBicho) const;
  // The first seen trail the unit crossed less than the limit's ticks ago; searched only while
  // the candidate ranks below EV_LIMITE_BUSQUEDA_PISTAS. A trail without points on the unit's
  // side is logged and skipped.
  CBicho* BuscaEnPistasVistas(const CBicho* pBicho, int32_t iLimite) const;
  CBicho* BuscaEnEsconditesVistos(const CBicho* pBicho) const;

  // The queue's head, or null; the behaviour removes it when its reaction ends.
  const EventoPercepcion* Cabeza() const { return m_aCola.empty() ? nullptr : &m_aCola.front(); }
  void QuitaCabeza();
  bool Atiende(int32_t iId) const;

  void DebugInfo(DebugTraceList* pTraza) const;
  // The panel's text, as the owner's own panel shows it.
  std::string TextoDebug() const;
  // Reset runs first on load; a failure releases the lists and leaves it not initialised.
  // 0, or 1 on failure.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Same kind / same interest, as the queue compares a new event N with a queued one Q.
  static bool MismoGrupo(const EventoPercepcion& n, const EventoPercepcion& q);
  static bool MismoInteres(const EventoPercepcion& n, const EventoPercepcion& q);

  uint8_t m_bInicializado = 0;
  CBicho* m_pBicho = nullptr;
  EventoPercepcion m_Evento;
  EventoPercepcion m_EventoReserva;
  uint8_t m_bSinEsperaFacil = 0;
  uint8_t m_abyAtiende[NUM_EVENTOS_PERCEPCION] = {};
  TListaBichosPercepcion m_TransfersVistos, m_PistasVistas, m_EsconditesVistos;
  std::vector<TCadaverIgnorable> m_aCadaveres;
  int32_t m_iCapacidadCadaveres = 6, m_iCrecimientoCadaveres = 4;
  std::vector<EventoPercepcion> m_aCola;
  uint8_t m_bColaBloqueada = 0;
  int32_t m_iPrioridadMinima = 0;
  uint8_t m_bAlarma = 0;
  uint8_t m_bVistaActiva = 1, m_bOidoActivo = 1, m_bDiferidosActivos = 1;
  uint8_t m_bIgnorandoSonidos = 0;
  int32_t m_iCuentaIgnorandoSonidos = -1;
  int32_t m_iUltimaPisada = 0;
  uint8_t m_bVeATravesCobertura = 0;
  std::vector<EventoPercepcion> m_aDiferidos;
  int32_t m_iCapacidadDiferidos = 6, m_iCrecimientoDiferidos = 4;
  CBicho* m_pBichoIgnorado = nullptr;
  uint8_t m_bCabezaNueva = 0;
  uint8_t m_bCambiado = 0;
  uint8_t m_bMasPendientes = 0;
  std::vector<CGestorReacciones::TRegistro> m_aReacciones;
  uint8_t m_byReaccion = 1;
  TTarget m_TargetEspera;
  int32_t m_iCuentaEspera = 0;
  uint8_t m_abyReservado[2] = {};
  std::vector<uint8_t> m_aReservado = std::vector<uint8_t>(TAM_RESERVADO);
  uint8_t m_bNuloPorEscala = 0;

 private:
  // Gathering.
  void RecogeReacciones();
  void MiraBichos();
  void MiraDummies();
  void MiraFoco();
  void Escucha(const std::vector<TSonidoOido>& oidos);
  void AtiendeDiferidos();
  void CompletaEvento();
  void EsperaModoFacil();
  void DerivaAReaccion();
  void Encola(const EventoPercepcion& n);
  // The rules.
  bool Propone(int32_t iId, bool bSonido);
  void Reemplaza(const EventoPercepcion& nuevo);
  void ClasificaBicho(CBicho* p);
  void ReglaAliado(CBicho* p);
  void ReglaCadaver(CBicho* p, int32_t iPrimero, int32_t iVisto);
  void ReglaAleman(CBicho* p);
  void ReglaPisada(CBicho* p);
  void ReglaTarget(int32_t iId, CBicho* p, bool bDesempate);
  void EscuchaSonido(const TSonidoOido& s);
  float DistanciaA(const TDescriptorPos& pos) const;
  float DistanciaInteres(const EventoPercepcion& e) const;
  TDescriptorPos PuntoDeVista() const;
  bool Cubierto(const CBicho* p) const;
};

// The easy-difficulty wait in ticks (global parameter TICKS_ESPERA_VISTA_MODO_FACIL); 0, logged
// once, when the parameter is missing.
int32_t TicksEsperaModoFacil();
