#pragma once
// The route editor's model of one patrol route: its waypoints in route order, each with the
// special orders carried out from it on, read from the route's ESCALAS list and written back whole.
// Everything it needs of the world (scenarios, sectors, doors, the water surface) comes through
// EntornoRutas, so that the same code runs in the editor and in tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Vectores.h"
#include "EngineGrafico/Camara.h"

class EditorNode;
class EditorListNode;

// What a sector of a scenario's map says about a point.
struct InfoSectorRuta {
  bool bTransitable = false, bPlano = false, bAgua = false, bSubmarino = false, bAcuatico = false;
  float fSuelo = 0;              // floor height at the point's (x, y)
  int32_t iEscenario = -1;       // the scenario whose map holds the sector
  int32_t iDestinoBuceo = -1;    // the scenario reached by diving there (-1 none)
};

// A door unit (or a window transfer) as the route editor reads it.
struct PuertaRuta {
  std::string token;
  TVector3 vPos{0, 0, 0};
  int32_t iEscenario = -1;
  TVector3 vDestino{0, 0, 0};
  int32_t iEscenarioDestino = -1;
  std::string hermana;  // the sister door's token; empty without one
};

class EntornoRutas {
 public:
  static constexpr float SIN_SUPERFICIE = -9999.0f;
  virtual ~EntornoRutas() = default;
  virtual int32_t IndiceEscenario(const char* szNombre) const = 0;
  // Null for an index that names no scenario.
  virtual const char* NombreEscenario(int32_t i) const = 0;
  virtual bool TieneMapa(int32_t iEscenario) const = 0;
  // The sector of the scenario's map holding p; false without the map or the sector.
  virtual bool Sector(int32_t iEscenario, const TVector3& p, InfoSectorRuta& s) const = 0;
  // The aquatic sector under (x, y) of the scenario's map.
  virtual bool SectorAcuatico(int32_t iEscenario, float x, float y, InfoSectorRuta& s) const = 0;
  // The scenario reached by surfacing from a submarine scenario; -1 when it is not one.
  virtual int32_t SalidaBuceo(int32_t iEscenario) const = 0;
  // The water-surface height of the scenario at p; SIN_SUPERFICIE without a sector there.
  virtual float Superficie(int32_t iEscenario, const TVector3& p) const = 0;
  // The door or window-transfer unit of the token (a miss is logged); false when none.
  virtual bool Puerta(const char* szToken, PuertaRuta& p) const = 0;
  // The door units of the scenario in the world's unit order.
  virtual std::vector<PuertaRuta> Puertas(int32_t iEscenario) const = 0;
  // A world point in the viewer's pixels, and the world point at height z under a camera point.
  virtual TPunto2F AVisor(const TVector3& p) const = 0;
  virtual TVector3 PantallaAMundo(const TPunto2F& s, float z) const = 0;
  // The game view moved to the point of the named scenario.
  virtual void VeA(const char* szEscenario, const TVector3& p) = 0;
  // An OK/Cancel question ("Atención"): true on OK; and a message ("Error", OK).
  virtual bool Confirma(const char* szTexto) = 0;
  virtual void Error(const char* szTexto) = 0;
};

// One special order of a waypoint. An element the editor does not know is kept as it was read
// (pCrudo) and written back as it stands.
struct EditorWaypointOrder {
  int32_t iAccion = -1;
  float fAngulo = 0;      // ANGULO, degrees (ENCARARSE)
  int32_t iTiempo = 0;    // TIEMPO (ESPERAR)
  std::string ruta;       // RUTA (ENLAZAR_CON_RUTA)
  std::string trigger;    // TRIGGER (LANZAR_TRIGGER)
  std::shared_ptr<const EditorNode> pCrudo;
};

struct EditorWaypoint {
  enum : int32_t { PUNTO = 0, TRANSFER = 1 };
  int32_t iTipo = PUNTO;
  int32_t iModo = 0;           // gait id; -1 keeps the loaded MODO text
  std::string modoCargado;
  float fVelocidad = 0;        // the speed of the segment arriving here; 0 none
  std::vector<EditorWaypointOrder> ordenes;
  TVector3 vPos{0, 0, 0};
  TVector3 vPosArrastre{0, 0, 0};
  std::string escenario;
  std::string puerta;          // IDA
  TVector3 vDestinoPuerta{0, 0, 0};
  std::string escenarioDestino;
  std::string puertaVuelta;    // VUELTA
  std::string eleccionEscenario;  // the door-transfer dialog's choice; never written
  bool bBucea = false, bEmerge = false, bSubmarino = false;
};

class ModeloRuta {
 public:
  enum : int32_t {
    IR_A_PUNTO = 0, IR_A_TRANSFER = 1, ESPERAR = 2, LEVANTARSE = 3, AGACHARSE = 4, ENCORVARSE = 5,
    ENCARARSE = 6, ARRODILLARSE = 7, BUCEAR = 8, EMERGER = 9, ENLAZAR_CON_RUTA = 10, LANZAR_TRIGGER = 11
  };
  static int32_t ActionId(const char* szNombre);
  static const char* ActionName(int32_t iId);
  static int32_t GaitId(const char* szNombre);
  static const char* GaitName(int32_t iId);

  // Reads ESCALAS (null: an empty route). The first element, when it is a point, moves the view.
  void Carga(const EditorNode* pEscalas, EntornoRutas& e);
  // The whole ESCALAS list of the model.
  std::unique_ptr<EditorListNode> Guarda(const EntornoRutas& e) const;

  std::vector<std::unique_ptr<EditorWaypoint>>& Escalas() { return m_Escalas; }
  const std::vector<std::unique_ptr<EditorWaypoint>>& Escalas() const { return m_Escalas; }
  int32_t Indice(const EditorWaypoint* w) const;
  EditorWaypoint* Primera() const { return m_Escalas.empty() ? nullptr : m_Escalas.front().get(); }
  EditorWaypoint* Ultima() const { return m_Escalas.empty() ? nullptr : m_Escalas.back().get(); }
  static bool HasOrder(const EditorWaypoint& w, int32_t iAccion);
  // Removes the first order of the action; whether there was one.
  static bool QuitaOrden(EditorWaypoint& w, int32_t iAccion);

  // The editing state the load sets.
  std::string escenarioPrimero, escenarioUltimo;  // the scenario of the next waypoint at each end
  bool bModoSubmarino = false;
  int32_t iEscenarioSubmarino = -1;
  float fProfundidad = 0;

 private:
  std::vector<std::unique_ptr<EditorWaypoint>> m_Escalas;
  // Elements before the first waypoint, kept as read.
  std::vector<std::shared_ptr<const EditorNode>> m_Preambulo;
};
