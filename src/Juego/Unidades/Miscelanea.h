#pragma once
// The unit utilities: free functions every part of the game uses to ask geometric and practical
// questions about units (same map, distances, field of view, nearness of commandos, points around
// a unit, mines, the last door passed). They keep no state. Angles are 32-bit binary angles;
// squared distances between places that cannot be compared (a sector missing, different sector
// maps) are the far value 1e8. Main thread only.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/ServiciosGrabacarga.h"

class CDummy;
class CLadoSector;
class CSector;
struct TImpacto;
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
// Inline: the nearness tests call it for every pair of units they look at.
inline float DistanciaCuadradoBichos(const CBicho* a, const CBicho* b) {
  return a && b ? DistanciaCuadradoPos(a->m_Pos, b->m_Pos) : DISTANCIA_LEJANA;
}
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
// The door list of the world's scenario of that index: null without a scenario manager, null after
// the warning when the scenario is absent.
std::vector<CBicho*>* GetPuertasEscenario(int32_t iEscenario);
// The unit joins or leaves its scenario's door or window list (nothing without a scenario manager
// or scenario; a unit is listed once).
void ApuntaTransferEnEscenario(CBicho* pBicho, bool bPuerta);
void BorraTransferDeEscenario(CBicho* pBicho, bool bPuerta);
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

// The first held object of that InfoEspecial type, its in-use flag set to the mark; null when none.
CBicho* MarcaContenidoPorTipo(CBicho* pBicho, int32_t iTipo, bool bMarca);
// Spends a bullet of the clip the unit carries; the last one takes the clip out of the world.
// Nothing while the mission's invulnerability switches are on.
void GastaCargador(CBicho* pBicho);
// The squad member's speed for its physical state, from its suit's table; 0 (after the error
// line) for a state outside 1..40.
float GetVelocidadSegunEstado(const CBicho* pBicho, bool bRapido);

// ---- Nearness (MiscelaneaCercania.cpp) ----
// Movement lines (TrazaLineaMovimiento with the mobility flags) from the unit's place.
bool LineaMovimientoBloqueada(const CBicho* pBicho, const TVector3& vPunto, int32_t iFlags);
bool LineaMovimientoBloqueadaABicho(const CBicho* pBicho, const CBicho* pOtro, int32_t iFlags);
// Closer than the two cylinder radii plus 7, with a clear movement line from the first.
bool SeTocanYConLinea(const CBicho* a, const CBicho* b, int32_t iFlags);
bool EstaCercaYConLinea(const CBicho* a, const CBicho* b, int32_t iFlags, float fLimite2);
bool EstaCercaDePosYConLinea(const CBicho* a, const TDescriptorPos& pos, int32_t iFlags, float fLimite2);
// Whether a crowd ally may take an order now: a commando (not index 8) within 50000 squared, or
// the network and developer exemptions.
bool HayComandoCerca(const CBicho* pBicho);
// A unit of the world's crowd list in the same map within the distance; children (type 47) and
// marked units skipped on request.
bool HayChusmaCerca(const CBicho* pBicho, float fDistancia, bool bSinNinos, bool bSinMarcados);
bool HayChusmaCercaDePos(const TDescriptorPos& pos, float fDistancia, bool bSinNinos, bool bSinMarcados);
// An unmarked child (type 47 without the follower mark) of the world's crowd list in the same map
// within the distance: the only entry that holds an explosive back; the scripted allies never do.
bool HayNinoCerca(const CBicho* pBicho, float fDistancia);
// Whether the impact sets the mine or bomb off: of kind 1, 4, 6, 7 or 8, and no unmarked child
// within the explosive's radius plus 100.
bool ImpactoConChusmaCerca(const CBicho* pBicho, const TImpacto& impacto);
// The unit's dummy at the far side of the window, placed in the world; 1 when it cannot act.
int32_t PonDummy(CBicho* pBicho, const CBicho* pVentana);
// The dummy back out of the world; 1 without dummy.
int32_t QuitaDummy(CBicho* pBicho);
