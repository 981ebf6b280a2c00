#pragma once
// The invasion map: a mission-wide graph along which scripted enemy soldiers invade. Nodes are
// named world positions; an edge joins two nodes and says how a soldier gets from one to the other
// (walk, pass a door or window, cross a fence, take one of a set of predefined positions, follow a
// patrol route). Each edge carries a use weight that soldiers raise to the top when they take it
// and that decays by one a tick, so that soldiers arriving at a node spread over the edges used
// least recently. Read from MUNDO's MAPA_INVASION in two passes (the second once the units and the
// position bank exist), ticked by the world, saved with it (weights, flags, routes and kinds).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Mundo/InterfacesMundo.h"
#include "Utils/ServiciosGrabacarga.h"

class CMsb;
class DebugTraceList;
class IBicho;
class IPosicionPredefinida;
struct MI_Arista;

enum TTipoAristaInvasion : int32_t {
  ARISTA_NORMAL = 0,
  ARISTA_TRANSFER = 1,
  ARISTA_ALAMBRADA = 2,
  ARISTA_POSICIONES = 3,
  ARISTA_RUTA = 4,
};

struct MI_Nodo {
  TDescriptorPos Pos = {{0.0f, 0.0f, 0.0f}, nullptr};  // POS and the sector found at it
  int32_t iId = -1;
  std::string sToken;
  std::vector<MI_Arista*> aAristas;  // the edges that touch it, in reading order
};

// Direction 0 goes from pNodos[0] (NODO_A) to pNodos[1] (NODO_B), direction 1 back.
struct MI_Arista {
  static constexpr uint32_t FL_IDA = 0x1;
  static constexpr uint32_t FL_VUELTA = 0x2;
  static constexpr uint32_t FL_ALAMBRADA_IDA = 0x4;
  static constexpr uint32_t FL_ALAMBRADA_VUELTA = 0x8;
  static constexpr uint32_t PESO_MAXIMO = 1024;

  uint32_t uFlags = 0;  // permission of direction d in bit d, its fence crossing in bit 2 + d
  int32_t iId = -1;
  MI_Nodo* pNodos[2] = {nullptr, nullptr};
  IBicho* pBicho = nullptr;  // the door, window or fence of a TRANSFER or ALAMBRADA edge
  char szRuta[32] = "";
  uint32_t uPeso = 0;
  std::string sToken;
  int32_t eTipo = ARISTA_NORMAL;
  std::vector<IPosicionPredefinida*> aPosiciones;  // POSICIONES: null where a name was not found

  MI_Nodo* NodoDestino(int32_t iSentido) const { return pNodos[iSentido == 0 ? 1 : 0]; }
  // The direction of travel when leaving that node.
  int32_t Sentido(const MI_Nodo* pNodo) const { return pNodos[0] == pNodo ? 0 : 1; }
  // The index of the far end seen from a node (0 or 1); -1 when the node is not an end.
  int32_t ExtremoOpuesto(const MI_Nodo* pNodo) const {
    if (pNodos[0] == pNodo) return 1;
    if (pNodos[1] == pNodo) return 0;
    return -1;
  }
  // Allowed that way, and not blocked by an intact fence unless the way crosses it.
  bool Transitable(int32_t iSentido) const;
  // The unit passed going that way: a door's sister when going back (null, with an error, for a
  // door without one).
  IBicho* GetTransfer(int32_t iSentido) const;
  // Looking at an edge wears its weight down by one; the weight after that.
  uint32_t GastaPeso() {
    if (uPeso) --uPeso;
    return uPeso;
  }
  void MarcaUsada() { uPeso = PESO_MAXIMO; }
};

class MI_Mapa final : public IMapaInvasion {
 public:
  // The first pass: nodes and their edges, linked by id. Every bad node or edge is logged; 1 when
  // any was (the map is then not initialised).
  int32_t Lee(const CMsb* pNodo) override;
  // The second pass: each edge's kind, unit, positions and route from its record; a problem turns
  // the edge into a NORMAL one with a logged line. Always 0.
  int32_t SegundaPasada(const CMsb* pNodo) override;
  // The decay of a tick.
  void Run() override;
  // Per edge from the last to the first: route (32 bytes), weight, flags, kind and position count.
  // Reading refuses (logged) a weight past the top, flags or a kind out of range; the route keeps
  // its final zero. Nodes, tokens, units and positions come from the mission file.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void Libera();
  // "Mapa Invasion:": each edge's index and weight, from the last down to 0.
  void DebugInfo(DebugTraceList* pTraza) const;

  // Exact comparison; of several nodes with the token, the last.
  MI_Nodo* BuscaNodoPorToken(const char* szToken) const;
  MI_Arista* BuscaAristaPorId(int32_t iId) const;
  MI_Nodo* GetNodo(uint32_t i) const { return i < m_aNodos.size() ? m_aNodos[i].get() : nullptr; }
  MI_Arista* GetArista(uint32_t i) const { return i < m_aAristas.size() ? m_aAristas[i].get() : nullptr; }
  MI_Nodo* GetPrimerNodo() const { return GetNodo(0); }
  uint32_t NumNodos() const { return uint32_t(m_aNodos.size()); }
  uint32_t NumAristas() const { return uint32_t(m_aAristas.size()); }
  bool EstaInicializado() const { return m_bInicializado != 0; }

  // Builds a map by hand (tools and tests): a node, and an edge allowed both ways.
  MI_Nodo* AnadeNodo(const char* szToken, int32_t iId);
  MI_Arista* AnadeArista(int32_t iId, MI_Nodo* pA, MI_Nodo* pB, uint32_t uPeso, int32_t eTipo = ARISTA_NORMAL);

 private:
  bool LeeNodo(MI_Nodo& n, const CMsb* p);
  bool LeeArista(MI_Arista& a, const CMsb* p);
  void LeeTipo(MI_Arista& a, const CMsb* p);
  bool LeePosiciones(MI_Arista& a, const CMsb* pLista);

  std::vector<std::unique_ptr<MI_Arista>> m_aAristas;
  std::vector<std::unique_ptr<MI_Nodo>> m_aNodos;
  uint8_t m_bInicializado = 0;
};
