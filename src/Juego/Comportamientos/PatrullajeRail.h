#pragma once
// Rail patrols of enemy vehicles: routes of waypoints ("escalas": drive along an edge to a point at
// a speed, wait, turn the turret, shoot at a point), a vehicle's set of named routes with a default
// one, and the follower that walks them, moving the vehicle through a route path tool, turning its
// turret through a turret controller and telling the vehicle's behaviour with the pilot messages.
// The driver behaviour owns the follower and starts, pauses and resumes it. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"

class CBicho;
class CMsb;
class CStreamGrabacarga;
class CVigiladorTorreta;
class PathToolRutas;
struct TAristaRuta;

class CEscalaRail {
 public:
  enum TTipo : int32_t { NULA = 0, SIGUE_ARISTA = 1, ESPERA = 2, ENCARA_TORRETA = 3, DISPARA = 4 };
  enum TVel : int32_t { VEL_NORMAL = 1, VEL_RAPIDA = 2, VEL_TURBO = 3 };
  enum TEncarado : int32_t { ENC_LOCAL = 1, ENC_MUNDO = 2, ENC_PUNTO = 3 };

  // A [kind, parameters] element of ESCALAS, on the graph of the route's scenario.
  void Init(const CMsb* pElemento, int32_t iEscenario, int32_t eVelDefecto);

  int32_t m_eTipo = NULA;
  TAristaRuta* m_pArista = nullptr;
  float m_fLambda = 0.0f;
  int32_t m_eVel = 0;
  uint8_t m_bEncaraTorreta = 0;
  uint32_t m_aAngulo = 0;
  TVector3 m_vPunto = {0, 0, 0};
  int32_t m_iTiempo = 0;
  int32_t m_eEncarado = 0;
  uint8_t m_bInicializado = 0;
  int32_t m_iEscenario = 0;

 private:
  void LeeEncarado(const CMsb* pParam);
  void Anula();
};

class CRutaRail {
 public:
  static constexpr int32_t TAM_NOMBRE = 32;

  void Init(const CMsb* pNodo);
  int32_t GetNumEscalas() const { return int32_t(m_Escalas.size()); }
  // The route's speed for a speed kind (1 to 3).
  float Velocidad(int32_t eVel) const;

  uint8_t m_bInicializado = 0;
  char m_szNombre[TAM_NOMBRE] = {};
  int32_t m_iEscenario = 0;
  uint32_t m_uReservado = 0;
  float m_afVel[3] = {1.0f, 2.0f, 3.0f};
  int32_t m_eVelDefecto = CEscalaRail::VEL_NORMAL;
  std::vector<CEscalaRail> m_Escalas;
};

class RecPatrullaRail {
 public:
  // 0, or 1 (logged) without a node or without routes.
  int32_t Init(const CMsb* pNodo);
  CEscalaRail* GetEscalaActual();
  bool RutaTerminada() const;
  // Index + 1, then past null waypoints.
  void SiguienteEscala();
  CRutaRail* BuscaRuta(const char* szNombre);

  uint8_t m_bInicializado = 0;
  std::vector<CRutaRail> m_Rutas;
  CRutaRail* m_pRutaDefecto = nullptr;
  int32_t m_iEscala = -1;
  CRutaRail* m_pRutaActual = nullptr;
};

class PatrullajeRail {
 public:
  enum TEstado : int32_t {
    ST_ERROR = 1, ST_TERMINADA = 2, ST_SIGUIENDO_ARISTA = 3, ST_ESPERANDO = 4, ST_GIRANDO_TORRETA = 5,
    ST_DISPARANDO = 6, ST_PREPARADO = 7
  };
  enum TStatus : int32_t { STS_INICIAL = 0, STS_TERMINADA = 3, STS_PAUSADA = 4 };
  static constexpr int32_t TRANSITO_ARISTA = 0x1, TRANSITO_TORRETA = 0x2;
  // Waypoints executed in one step at most: a route that loops through failing drives and zero
  // waits would never yield.
  static constexpr int32_t MAX_ESCALAS_POR_PASO = 256;

  PatrullajeRail();
  ~PatrullajeRail();
  PatrullajeRail(const PatrullajeRail&) = delete;
  PatrullajeRail& operator=(const PatrullajeRail&) = delete;

  // The driver's PATRULLAJE_RAIL node (null: no routes, state 1).
  void Init(const CMsb* pNodo);
  void SetVehiculo(CBicho* p) { m_pVehiculo = p; }
  void SetPathTool(PathToolRutas* p) { m_pPathTool = p; }
  void SetVigiladorTorreta(CVigiladorTorreta* p) { m_pVigilador = p; }
  void Run();
  void Para();
  void Continua();
  int32_t GetEstado() const { return m_eEstado; }
  int32_t GetStatus() const { return m_eStatus; }
  RecPatrullaRail* GetRecPatrulla() const { return m_pRec.get(); }

  // Initialised byte; when set state, status, transit flags, the vehicle, the route set behind a
  // presence word, paused, wait counter, aiming flag and target point. 0, or 1 (released).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  int32_t m_eEstado = ST_ERROR;
  int32_t m_eStatus = STS_INICIAL;
  int32_t m_iTransito = 0;
  CBicho* m_pVehiculo = nullptr;
  PathToolRutas* m_pPathTool = nullptr;  // not owned
  std::unique_ptr<RecPatrullaRail> m_pRec;
  uint8_t m_bPausado = 0;
  int32_t m_iEspera = 0;
  CVigiladorTorreta* m_pVigilador = nullptr;  // not owned
  uint8_t m_bApuntando = 0;
  TVector3 m_vObjetivo = {0, 0, 0};

 private:
  void EjecutaEscalas();
  void Siguiente();
  void Informa(int32_t iCodigo);
  void EncaraTorreta(const CEscalaRail& e);
  void ErrorTorreta();
  const char* NombreVehiculo() const;
};

// The saved records of a route set and a route.
int32_t GrabaCargaRecPatrullaRail(bool bGraba, RecPatrullaRail& r, CStreamGrabacarga* pStream);
int32_t GrabaCargaRutaRail(bool bGraba, CRutaRail& r, CStreamGrabacarga* pStream);
