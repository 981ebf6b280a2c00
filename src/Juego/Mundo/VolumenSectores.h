#pragma once
// What a collision volume at a position covers of a sector map: floods from the sector of its
// position through the neighbours its shape reaches, checking or collecting the sectors, and the
// nearest border side around a cylinder. A flood starts a new sector pass of the map; main
// thread only.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CLadoSector;
class CPoligono2DAristas;
class CSector;
class CVolumenColision;
class Cilindro;

using TPredicadoSectorVolumen = bool (*)(const CSector*);
using CArraySectores = std::vector<CSector*>;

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
