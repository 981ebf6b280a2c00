#pragma once
// The passes over a freshly read sector map that derive its walls from the sides: twin sides and
// the steps between them (climbable and downward sides), the sides a rope ladder can be unrolled
// from, and the sectors covered by second-group sectors.
#include <cstdint>
#include <vector>

class CSector;
class CLadoSector;
class CMapaSectores;

// Links every side with a neighbour to the neighbour's side over the same two points reversed,
// copies ESCALABLE between twins and computes each side's step. When pEscalones is given, every side
// that may end with a step over 60 and a twin (the only ones a ladder can be unrolled from) is added.
void CompruebaParedesGemelas(CSector* pSectores, uint32_t nSectores, std::vector<CLadoSector*>* pEscalones = nullptr);
// The step to the twin (differences under 0.2 count 0; 1e8 without twin), ENCARAMABLE (both
// sectors walkable land, steps of one sign between 40 and 50, no SIN_ENCARAMAR) and BAJADA.
void CalculaAlturaPared(CLadoSector* pLado);
// ESCALA_DESPLEGABLE on sides at least 24 long over a drop of more than 60 at both ends: of every
// sector, or only of those of the given sides that lie in these sectors (the lists of both
// CompruebaParedesGemelas passes).
void CalculaParedesEscalaDesplegable(CSector* pSectores, uint32_t nSectores);
void CalculaParedesEscalaDesplegable(CSector* pSectores, uint32_t nSectores, const std::vector<CLadoSector*>& escalones);
// CUBIERTO on every sector under a second-group sector.
void MarcaSectoresDeAreas(CMapaSectores* pMapa);
