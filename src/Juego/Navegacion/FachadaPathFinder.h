#pragma once
// Planned moves over chains of facades. The finder searches the facade graph (facades joined by
// their connections) by A* over a fixed pool of nodes; the found chain is then laid out flat,
// facade after facade, in the facade maps' coordinates, and a straight line pulled through the
// connections gives each one its climbing position (two at a corner, one before turning it and one
// after). One search at a time, main thread only.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CStreamGrabacarga;
class Fachada;

// One facade entered by the path: how the climber gets onto it.
struct TPuntoCaminoFachada {
  Fachada* pFachada = nullptr;
  uint8_t bEsquina = 0;                        // the connection turns by more than 30 degrees
  TVector3 vAntesEsquina{0, 0, 0};             // last position on the facade left
  TVector3 vTrasEsquina{0, 0, 0};              // first position on the facade entered
  TVector3 vPosicion{0, 0, 0};                 // the position at a connection that does not turn
};

class CCaminoFachada {
 public:
  // Room for n points (each cleared); false when out of memory.
  bool Reserva(uint32_t n);
  // The points freed; the rest is kept.
  void LiberaPuntos() { m_Puntos.clear(); }
  uint32_t GetNumPuntos() const { return static_cast<uint32_t>(m_Puntos.size()); }
  // The saved form (after the owner's presence word): initialised, scenario, start facade, start
  // and goal points, the point count, a presence word, and per point its facade and 40 bytes.
  // A load refuses counts past the bytes left. 0 on success.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  int32_t m_iEscenario = -1;
  Fachada* m_pInicio = nullptr;
  TVector3 m_vInicio{0, 0, 0};    // where the unit stood when planned
  TVector3 m_vObjetivo{0, 0, 0};  // the target on the goal facade
  std::vector<TPuntoCaminoFachada> m_Puntos;
};

// The mission's facade search nodes.
constexpr int32_t CAPACIDAD_NODOS_FACHADAS = 100;

class FachadaPathFinder {
 public:
  // The search pool (the mission's 100 nodes) and the layout's work array; the finder works only
  // when both exist. 1 when out of memory (the mission's start then fails).
  static int32_t Reserva(int32_t iCapacidad);
  static void Libera();
  static bool Activo();
  // The chain of facades from the start facade to the goal facade into the path: 0 found, 1 not.
  static int32_t BuscaCamino(const TVector3& vInicio, Fachada* pInicio, const TVector3& vObjetivo, Fachada* pObjetivo,
                             CCaminoFachada& camino);
  // The number of nodes the last search took from the pool (for tests and the trace).
  static int32_t NodosUsados();
};

// The climbing positions of the path's connections: 0, or 1 when two consecutive facades of the
// path have no connection (or out of memory).
int32_t ExtiendeCaminoFachada(CCaminoFachada& camino);
