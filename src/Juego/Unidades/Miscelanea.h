#pragma once
// The unit utilities: free functions every part of the game uses to ask geometric and practical
// questions about units (same map, distances, field of view, nearness of commandos, points around
// a unit, mines, the last door passed). They keep no state. Angles are 32-bit binary angles;
// squared distances between places that cannot be compared (a sector missing, different sector
// maps) are the far value 1e8. Main thread only.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CDummy;
class CLadoSector;
class CSector;
class IEscenario;
struct TTarget;

// |b - a| of the signed 32-bit difference; 0x80000000 gives 0x7FFFFFFF.
uint32_t DiferenciaAngular(uint32_t a, uint32_t b);
// The direction of (dx, dy) as a binary angle.
uint32_t AnguloDeVector(float dx, float dy);
// Whether the direction from the viewer (the unit, or its dummy beyond the window it looks
// through) to the point differs from the viewer's facing by less than the half-angle.
bool EstaEnAnguloDeVisionPunto(const CBicho* pBicho, const TVector2& punto, float fSemiAnguloGrados);
bool EstaEnAnguloDeVision(const CBicho* pBicho, const CBicho* pOtro, float fSemiAnguloGrados);
bool EstaEnAnguloDeVisionTarget(const CBicho* pBicho, const TTarget& target, float fSemiAnguloGrados);
bool EstaEnAnguloDeVisionDummy(const CBicho* pBicho, const CDummy* pDummy, float fSemiAnguloGrados);
bool EstaEnAnguloBinario(const CBicho* pBicho, const TVector2& punto, uint32_t aSemiAngulo);
// The unit's motor turns towards the other unit; false without motor or units.
bool GiraHaciaBicho(CBicho* pBicho, const CBicho* pOtro);

bool BichoEnMismoMapaQuePos(const CBicho* pBicho, const TDescriptorPos& pos);
bool DummyEnMismoMapaQueBicho(const CDummy* pDummy, const CBicho* pBicho);
bool DummyEnMismoMapaQuePos(const CDummy* pDummy, const TDescriptorPos& pos);
// Same map and at most 5 apart.
bool MismaPosicion(const TDescriptorPos& a, const TDescriptorPos& b);
float DistanciaCuadradoBichos(const CBicho* a, const CBicho* b);
float DistanciaCuadradoBichoPos(const CBicho* pBicho, const TDescriptorPos& pos);
// The squared distance when below r² + 5000 (r the target's InfoEspecial radius), else 1e8.
float DistanciaCuadradoEnRadio(const CBicho* pBicho, const CBicho* pTarget);

// A roster unit of index 1..9 (8 only when asked), other than this one and in its scenario,
// within the squared distance; the second form skips the given unit instead of index 8.
bool HayComandoAMenosDe(const CBicho* pBicho, float fDistancia2, bool bIncluye8);
bool HayOtroComandoAMenosDe(const CBicho* pBicho, float fDistancia2, const CBicho* pIgnorado);

// The point d away from p along a + b (walked from p; one unit short of where the walk stops).
TDescriptorPos PuntoEnDireccion(const TDescriptorPos& p, uint32_t a, float d, uint32_t b);
// The point d away from p, directly away from q, walked the same way.
TDescriptorPos PuntoAlejado(const TVector3& q, const TDescriptorPos& p, float d);

// The world's scenario of that index; null (after the warning) when absent. The 2D form answers
// only 2D scenarios.
IEscenario* GetDescriptorEscenario(int32_t iEscenario);
IEscenario* GetDescriptorEscenario2D(int32_t iEscenario);
// The destination scenario of a window or door; -1 otherwise.
int32_t GetEscenarioDestinoTransfer(const CBicho* pBicho);

bool EsMinaArmada(const CBicho* pBicho);
bool EsMinaSubmarinaActiva(const CBicho* pBicho);

// The record of the last door or sector passed.
void SetUltimoSectorPasado(CBicho* pBicho, CSector* pSector);
void SetUltimaPuertaPasada(CBicho* pBicho, CBicho* pPuerta);
CBicho* GetUltimaPuertaPasada(const CBicho* pBicho);
// The first side of the sector whose neighbour is the other; null when none.
CLadoSector* BuscaLadoHaciaSector(const CSector* pSector, const CSector* pOtro);
