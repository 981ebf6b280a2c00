#pragma once
// What a collision volume at a position covers of a sector map: floods from the sector of its
// position through the neighbours its shape reaches, checking or collecting the sectors, and the
// nearest border side around a cylinder. A flood starts a new sector pass of the map and queues
// the sectors it reaches in one fixed array sized for the largest map; main thread only.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Mundo/ArraySectores.h"

class CLadoSector;
class CMapaSectores;
class CPoligono2DAristas;
class CSector;
class CVolumenColision;
class Cilindro;

using TPredicadoSectorVolumen = bool (*)(const CSector*);

// The queue every flood uses: room for as many sectors as the largest map of the flooded map's
// set, taken when a larger map is first flooded and kept until freed. A sector enters it at most
// once per flood, so it never fills on a sound map; a push beyond its room is refused and logged.
class CColaInundacion {
 public:
  // Room for the map set of the sector's map (64 for a sector without map); false without it.
  bool Prepara(const CSector* pInicio);
  void Vacia() { m_nNum = 0; }
  // False, logged once per flood, when the queue is full.
  bool Mete(CSector* pSector);
  uint32_t Num() const { return m_nNum; }
  uint32_t Capacidad() const { return m_nCapacidad; }
  CSector* operator[](uint32_t i) const { return m_pElementos[i]; }
  // Frees the room (the world's teardown).
  void Libera();

 private:
  std::unique_ptr<CSector*[]> m_pElementos;
  uint32_t m_nCapacidad = 0;
  uint32_t m_nNum = 0;
  bool m_bAvisado = false;
};
CColaInundacion& ColaInundacion();

// ---- a shape against one sector ----
bool CirculoTocaSector(const CSector& s, const TVector2& c, float fRadio);
// Whether the circle meets a side; *pPasable turns false at the first touched side without
// neighbour or with a step above the limit (the scan stops there).
bool CirculoCruzaLadosSector(const CSector& s, const TVector2& c, float fRadio, float fLimite, bool* pPasable);
bool PoligonoTocaSector(const CSector& s, const CPoligono2DAristas& contorno);
bool PoligonoCruzaLadosSector(const CSector& s, const CPoligono2DAristas& contorno, float fLimite, bool* pPasable);
bool PoligonoSobreSector(const CSector& s, const CPoligono2DAristas& contorno, float fLimite, bool* pPasable);

// ---- floods ----
// Every covered sector satisfies the predicate and no touched side blocks.
bool VolumenSobreSectoresValidos(const CVolumenColision& v, const TVector3& vPos, CSector* pInicio, uint32_t aAngulo,
                                 TPredicadoSectorVolumen fnPredicado, float fLimite);
// Appends every covered sector, the start first; a point volume appends nothing.
void SectoresBajoVolumen(const CVolumenColision& v, const TVector3& vPos, CSector* pInicio, uint32_t aAngulo,
                         CArraySectores& sectores);
// The same with a step limit of 0.2; a blocking side empties the array and answers false.
bool SectoresBajoVolumenTransitables(const CVolumenColision& v, const TVector3& vPos, CSector* pInicio,
                                     uint32_t aAngulo, CArraySectores& sectores);
// The nearest side the cylinder touches that separates a sector satisfying the predicate from
// one that does not (or drops to a lower neighbour by at least the limit).
bool LadoFronteraMasCercano(const Cilindro& c, const TVector3& vPos, CSector* pInicio,
                            TPredicadoSectorVolumen fnPredicado, CLadoSector** ppLado, float fLimite);
