#pragma once
// Reads a mission's sector-map files, one per scenario, into a new set of maps. A failed file
// discards every map read so far; the set goes to the world only once every scenario's map is
// read.
//
// The file (little-endian): hash flag (1: a hash section follows the sectors), version 1, zone
// count Z and Z 32-byte names, the 32-byte map name, point count P, side count L, sector count S,
// second-group count S2; P points (x, y floats); L 20-byte side records (start point, two unused
// words, neighbour sector or -1, flags); S sectors, each a 72-byte record and its N side numbers;
// then optionally "HASH" or "HAS2" (with its reference count R), an unused word, columns C, rows W
// and W x C cells, each a count k and k sector numbers.
#include <cstddef>
#include <cstdint>

class CMapaSectores;
class CMapasSectores;

class CCargadorMapasSectores {
 public:
  CCargadorMapasSectores() = default;
  ~CCargadorMapasSectores() { Libera(); }
  CCargadorMapasSectores(const CCargadorMapasSectores&) = delete;
  CCargadorMapasSectores& operator=(const CCargadorMapasSectores&) = delete;

  // Discards what it holds and makes n empty maps (one per scenario). Non-zero on failure and for
  // n = 0.
  int32_t Prepara(uint32_t n);
  // Reads map k from the file (through the file system); the two flags are the scenario's
  // PAREDESSOLIDAS_FINALMUNDO and PAREDESSOLIDAS_GOLPEABLES, kept for the solid-wall pass. 0 on
  // success; 1 on any failure (logged), after which every later call answers 1.
  int32_t LeeFichero(const char* szRuta, uint32_t k, bool bParedesFinMundo = false, bool bParedesGolpeables = false);
  // The same from the file's bytes; `szRuta` names them in the log and in the map.
  int32_t LeeMemoria(const uint8_t* pDatos, size_t nTam, const char* szRuta, uint32_t k,
                     bool bParedesFinMundo = false, bool bParedesGolpeables = false);
  // The set once every map is read without failure (the caller owns it from then on: the loader
  // no longer frees it); null otherwise.
  CMapasSectores* GetMapas() const;
  // Marks the sectors covered by second-group sectors in every map of the set.
  void PreparaMapas();
  // Frees the maps it still owns.
  void Libera();

 private:
  int32_t Falla();
  bool LeeMapa(const uint8_t* pDatos, size_t nTam, const char* szRuta, CMapaSectores& mapa);

  CMapasSectores* m_pConjunto = nullptr;
  CMapaSectores* m_pMapas = nullptr;  // until the set takes them
  uint32_t m_nMapas = 0;
  uint32_t m_nLeidos = 0;
  bool m_bFallo = false;
  bool m_bEntregado = false;
};
