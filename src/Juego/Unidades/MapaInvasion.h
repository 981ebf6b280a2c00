#pragma once
// The invasion map as the route follower reads it: named nodes with positions, and weighted
// edges between two nodes with a passable flag per direction and a kind.
// STAND-IN(subsystem 15): the least node and edge storage the follower needs; the map's reader,
// its world binding and its debug panel come with navigation.
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;
struct MI_Arista;

enum TTipoAristaInvasion : int32_t {
  ARISTA_NORMAL = 0,
  ARISTA_TRANSFER = 1,
  ARISTA_ALAMBRADA = 2,
  ARISTA_POSICIONES = 3,
  ARISTA_RUTA = 4,
};

struct MI_Nodo {
  char szNombre[32] = "";
  uint32_t uId = 0;
  TDescriptorPos Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  std::vector<MI_Arista*> aAristas;
};

// A place of a POSICIONES edge.
struct MI_Plaza {
  CBicho* pOcupante = nullptr;
};

struct MI_Arista {
  uint32_t uId = 0;
  char szNombre[32] = "";
  MI_Nodo* pNodos[2] = {nullptr, nullptr};
  uint8_t bPasable[2] = {1, 1};  // by direction: 0 from end 0 to end 1
  uint32_t uPeso = 0;
  int32_t eTipo = ARISTA_NORMAL;
  CBicho* pBichos[2] = {nullptr, nullptr};  // the transfer or fence unit at each end
  // The fence's record (ALAMBRADA): whether passing needs a free place, and whether one is.
  uint8_t bPideSitio = 0;
  uint8_t bSitioLibre = 0;
  std::vector<MI_Plaza> aPlazas;
  char szRuta[32] = "";
  uint8_t bUsada = 0;

  // The index of the far end seen from a node (0 or 1); -1 when the node is not an end.
  int32_t ExtremoOpuesto(const MI_Nodo* pNodo) const {
    if (pNodos[0] == pNodo) return 1;
    if (pNodos[1] == pNodo) return 0;
    return -1;
  }
  bool EsPasable(int32_t iSentido) const { return iSentido >= 0 && iSentido < 2 && bPasable[iSentido] != 0; }
};

class MI_Mapa {
 public:
  MI_Nodo* AnadeNodo(const char* szNombre, uint32_t uId);
  MI_Arista* AnadeArista(uint32_t uId, MI_Nodo* pA, MI_Nodo* pB, uint32_t uPeso, int32_t eTipo = ARISTA_NORMAL);
  MI_Nodo* GetNodo(const char* szNombre) const;
  MI_Nodo* GetPrimerNodo() const { return m_aNodos.empty() ? nullptr : m_aNodos.front().get(); }
  MI_Arista* GetArista(uint32_t uId) const;

 private:
  std::vector<std::unique_ptr<MI_Nodo>> m_aNodos;
  std::vector<std::unique_ptr<MI_Arista>> m_aAristas;
};
