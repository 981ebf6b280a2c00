#pragma once
// The German soldier in the driver's seat of a vehicle, usually a tank ("ComporConductorAleman"):
// it drives the vehicle along its rail routes and watches through its own senses; a sighting
// stops the vehicle, turns the turret to the target and fires once if it ends on target; an
// explosion heard stops it to look there for 20 ticks. A ghost driver keeps its vehicle out of
// the world until its four-character mission event. It dies from hits, and its vehicle then stops
// and is no longer a target. Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Mundo/Reacciones.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Target.h"

class CPercepcion;
class CVigiladorTorreta;
class PathToolRutas;
class PatrullajeRail;
struct EventoPercepcion;

class ComporConductorAleman final : public CComportamiento {
 public:
  enum TEstado : int32_t {
    ST_NO_EMPEZADO = 1, ST_INIT_FALLIDO = 2, ST_FANTASMA = 3, ST_PATRULLANDO = 4, ST_DISPARANDO = 5,
    ST_INVESTIGANDO = 6, ST_MUERTO = 7
  };
  enum TSubEstado : int32_t { SST_APUNTANDO = 1, SST_DISPARANDO = 2, SST_GIRANDO_A_MIRAR = 3, SST_MIRANDO = 4 };
  static constexpr int32_t TICKS_MIRANDO = 20;
  static constexpr uint32_t VE_ALIADO = 0x2, VE_HAB_ALIADO = 0x800, VE_ALIADO_CHUSMA = 0x4000;
  static constexpr uint32_t FV_TANKE_ALEMAN = 0x10000;

  ComporConductorAleman();
  ~ComporConductorAleman() override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // PATRULLAJE_RAIL, EMPIEZA_FANTASMA, EVENTO_REACCION. 0, or the base's error (state 2).
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  // The base part, states, vehicle, ghost fields, target, heard sound, look counter, and the
  // follower, turret controller, path tool and perception, each behind a presence word.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  PatrullajeRail* GetPatrullaje() const { return m_pPatrullaje.get(); }
  CVigiladorTorreta* GetVigilador() const { return m_pVigilador.get(); }
  CPercepcion* GetPercepcion() const { return m_pPercepcion.get(); }
  PathToolRutas* GetPathTool() const { return m_pPathTool; }

  uint8_t m_bInicializado = 0;
  int32_t m_eEstado = ST_INIT_FALLIDO;
  int32_t m_eSubEstado = 0;
  CBicho* m_pVehiculo = nullptr;
  uint8_t m_bFantasma = 0;
  uint32_t m_uEventoReaccion = 0;
  uint16_t m_uMascaraListas = 0;
  uint32_t m_uSinUso = 0;
  TTarget m_Target;
  TInfoReaccion m_Sonido;
  int32_t m_iCuentaMirando = 0;

 private:
  void Libera();
  void Arranca();
  void SaleDeEstado();
  void VuelveAPatrullar();
  void DisparaA(const EventoPercepcion& e);
  void Investiga(const EventoPercepcion& e);
  // Acts on a new event of the perception (taken, not consumed); true when it did.
  bool AtiendeEvento();
  // Shoots at or investigates the event; false for other kinds.
  bool Reacciona(const EventoPercepcion& e);
  void Impacto(intptr_t iParam);
  void Muere();
  void MarcaVehiculo(bool bEnemigo);
  void SentidosActivos(bool bActivos);

  PathToolRutas* m_pPathTool = nullptr;  // from the tools' pool, given back on release
  std::unique_ptr<PatrullajeRail> m_pPatrullaje;
  std::unique_ptr<CVigiladorTorreta> m_pVigilador;
  std::unique_ptr<CPercepcion> m_pPercepcion;
};

// The perception's new events as the vehicle drivers read them: whether one is waiting, and a copy
// of the first (empty when none), consuming it when asked.
bool HayEventoPercepcion(const CPercepcion& p);
EventoPercepcion TomaEventoPercepcion(CPercepcion& p, bool bConsume);
// A four-character event name packed with its first character in the most significant byte; 0
// (logged) for a text of another length, 0 for an empty one.
uint32_t EventoReaccionDeTexto(const char* sz);
