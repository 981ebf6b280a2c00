#pragma once
// The result of one sector-graph path search for one unit, and the sector-flag conditions a path
// request carries. The path tool owns one CCaminoSectores and reuses it for every search; the
// path finders fill it and the path follower reads it.
#include <cstdint>

#include "Base/Vectores.h"

class CSector;
class CStreamGrabacarga;
class IBicho;

// Node kinds of a path.
enum TTipoNodo : int32_t {
  NODO_SECTOR = 0,
  NODO_SECTOR_AUTOTRANSFERIDO = 1,
  NODO_ESCALA = 2,
  NODO_ACCESO_ESCALA = 3,
  NODO_TRANSFER = 4,
  NODO_PUERTA_SECTOR = 5,
  NODO_BARRA = 6,
  NODO_VALLA = 7,
  NODO_ENCARAMARSE = 8,
};

// One node of a found path; the search writes every node whole.
struct TNodoCamino {
  int32_t m_eTipo;              // TTipoNodo
  CSector* m_pSector;           // may be null
  uint32_t m_uReservado;        // unused by the search and the follower
  int32_t m_iIndice;            // side, ladder access or fence index of the node's sector
  int32_t m_iLadoConexion;      // index of the side through which the path leaves the node
  int32_t m_iTramoConexion;     // wall stretch of that side; -1 when none
  int32_t m_iPosicion;          // position of the node in the path
  uint8_t m_bCambioModo;        // set by the path construction where walking and swimming switch
  uint32_t m_uTipoCambioModo;
  TVector3 m_vPuntoCambioModo;
};

class CCaminoSectores {
 public:
  CCaminoSectores();
  // Frees the node array (also when the record was not initialised).
  ~CCaminoSectores();
  CCaminoSectores(const CCaminoSectores&) = delete;
  CCaminoSectores& operator=(const CCaminoSectores&) = delete;

  // Libera, the reset of Limpia, then initialised. Always 0.
  int32_t Init();
  // Only when initialised: frees the nodes and clears the initialised byte.
  void Libera();
  // Count 0, sectors, unit and nodes null, both flags 0; frees nothing.
  void Limpia();
  // Frees the node array; the count stays.
  void LiberaNodos();
  // Frees the node array, then the reset of Limpia.
  void Vacia();
  // Frees the nodes, resets, allocates n nodes (sector null, stretch -1, mode change 0).
  // 0 on success; 1 when n <= 0 or no memory (the path is then empty).
  int32_t CreaNodos(int32_t n);
  // The saved form; a load failure empties the result and clears initialised. 0 on success.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado;
  uint32_t m_nNodos;
  CSector* m_pSectorOrigen;
  CSector* m_pSectorDestino;
  IBicho* m_pBicho;
  TNodoCamino* m_pNodos;  // owned
  TVector3 m_vOrigen;
  TVector3 m_vDestino;
  uint8_t m_bDirecto;      // 1: straight from m_vOrigen to m_vDestino, no nodes
  uint8_t m_bDesdeEscala;  // 1: searched while taking or leaving a ladder
};

// The sector-flag conditions of a path request. A setting names one flag bit: it must be set,
// must be clear, or is ignored. The walkability test adds the defaults of the unit's mobility
// type only for the bits no setting has named.
struct TCondicionesSector {
  enum TAjuste : int32_t { DEBE_ESTAR = 0, NO_DEBE_ESTAR = 1, IGNORADO = 2 };

  uint32_t m_uMencionados = 0;   // every bit a setting has named
  uint32_t m_uValores = 0;       // for a considered bit: 1 must be set, 0 must be clear
  uint32_t m_uConsiderados = 0;  // the named bits that are tested
  int32_t m_iAjustes = 0;        // number of settings made

  void Ajusta(uint32_t uBit, TAjuste eAjuste);
  // Whether a sector flag word meets every considered bit.
  bool Cumple(uint32_t uFlags) const { return ((uFlags ^ m_uValores) & m_uConsiderados) == 0; }
};

// Writes the unit's two conditions into the set: barbed wire (0x800) is ignored for a crouching
// unit whose motor may cross it, else must be clear; small-units-only (0x1000) is ignored for a
// unit flagged FL_BICHO_CANIJO, else must be clear. Nothing without unit, set or motor.
TCondicionesSector* FijaCondicionesBicho(const IBicho* pBicho, TCondicionesSector* pCondiciones);
