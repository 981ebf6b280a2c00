#pragma once
// The patrol route follower ("Patrullaje"): turns the waypoints of the unit's route set into
// orders for its movement manager, one waypoint at a time, watching the manager's status each
// tick. The manager owns it, creates it from the behaviour's PATRULLAJE node and runs it after its
// own stepping.
#include <cstdint>
#include <memory>
#include <string>

class CBicho;
class CMsb;
class CRuta;
class CStreamGrabacarga;
class DebugTraceList;
class GestorMovimiento;
class IRecPatrulla;

class Patrullaje {
 public:
  enum TEstado : int32_t {
    ST_NO_FUNCIONA = 0, ST_PAUSA, ST_STOPPED, ST_EXIT, ST_INICIO, ST_YENDO_A_PUNTO, ST_ESPERANDO,
    ST_CAMBIANDO_POSTURA, ST_ENCARANDO, ST_TRANSFER, ST_SUMERGIENDO, ST_EMERGIENDO, ST_LANZANDO_TRIGGER,
    ST_ENLAZANDO_CON_RUTA
  };
  enum TEstadoEjecucion : int32_t { STE_EJECUTANDO = 1, STE_CUMPLIDO = 2, STE_FALLADO = 3, STE_PAUSADO = 4 };
  static constexpr int32_t FLAGS_CAMINO_DEFECTO = 43;
  static constexpr int32_t MOVILIDAD_DEFECTO = 7;

  Patrullaje();
  ~Patrullaje();
  Patrullaje(const Patrullaje&) = delete;
  Patrullaje& operator=(const Patrullaje&) = delete;

  // Reads the route set from the node's RECPATRULLA child; always 0 (a failed set leaves state 0).
  int32_t Init(const CMsb* pNodo);
  void Libera();
  void SetBicho(CBicho* p) { m_pBicho = p; }
  void QuitaBicho() { m_pBicho = nullptr; }
  void SetGestor(GestorMovimiento* p) { m_pGestor = p; }
  void QuitaGestor() { m_pGestor = nullptr; }

  void Run();
  void Para();
  void Sigue();
  // Selects a route by its four-character code; 1 (state 0) when nothing usable was selected.
  int32_t SetRutaPorClave(int32_t iClave);
  // Puts the position at the start of that route; 1 (state 0) when it has no waypoint with an action.
  int32_t SetRuta(CRuta* pRuta);
  int32_t GetEstado() const;
  static const char* NombreEstado(int32_t eEstado);
  std::string TextoDebug() const;
  bool DebugInfo(DebugTraceList* pTraza);
  // The route of the position by name (the rest is written by the manager); 0 on success.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Gives the order of the waypoint at the route position; false for an empty waypoint.
  bool ComienzaEscala();
  // Moves on along the route until a waypoint gave an order or the route ended.
  void Avanza();

  uint8_t m_bInicializado = 0;
  std::unique_ptr<IRecPatrulla> m_pRecPatrulla;
  int32_t m_eEstado = ST_NO_FUNCIONA;
  int32_t m_iFlagsCamino = FLAGS_CAMINO_DEFECTO;
  int32_t m_iMovilidad = MOVILIDAD_DEFECTO;
  CBicho* m_pBicho = nullptr;
  GestorMovimiento* m_pGestor = nullptr;
};
