#pragma once
// Viewer centring on the selected unit: whether a unit counts as selected, the choice of camera
// angles from which a place is seen unoccluded, and the requests to the running mission's viewer
// manager that show it; also the picture-in-picture viewers on units. Angles are 32-bit binary
// angles. Only viewers change here, never the world. Without an active viewer or an interface
// every operation does nothing (false). Main thread only.
#include <cstdint>
#include <functional>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class IEscenario;
class ISubInterfaz;

// Whether the place is seen from a camera of that rotation and inclination: its sector exists and
// its map's camera-line test finds no occluder.
bool PosVisibleDesde(const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion);

// The dramatic viewers' search: 20-degree offsets 0, 0, +20, -20, ..., +160, -160 on the
// inclination, and for each the same on the rotation; the first visible pair is written out.
// Answers the number of pairs tested when one was found, else 0 (nothing written).
int32_t BuscaAngulosVisibles(const std::function<bool(uint32_t, uint32_t)>& fnVisible, uint32_t aRotacion,
                             uint32_t aInclinacion, uint32_t& aRotacionOut, uint32_t& aInclinacionOut);
bool BuscaAngulosVisibles(const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion, uint32_t& aRotacionOut,
                          uint32_t& aInclinacionOut);

// The scenario of a place (from its sector); null, with the lookup's warning, when missing.
IEscenario* EscenarioDePos(const TDescriptorPos& pos);
int32_t IndiceEscenarioDePos(const TDescriptorPos& pos);

// A 2D scenario's pre-drawn views from the last to the second: the first that sees the place
// gives both angles; when only the first view, or none, sees it, the angles stay.
void BuscaCamara2D(const TDescriptorPos& pos, uint32_t& aRotacion, uint32_t& aInclinacion);
// A 3D scenario's preferred pairs (degrees) in order: the first that sees the place is written
// out; when none does (or there are none, or the scenario is missing) the given angles are.
void BuscaAngulos3D(const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion, uint32_t& aRotacionOut,
                    uint32_t& aInclinacionOut);

// The far side of a transfer unit and its angle: a window's or door's destination (its preferred
// angle when it has one, else the destination angle + 90 degrees); a ladder's top point, sector
// and top angle; a ladder access's ladder unit, with that unit's facing. False for another unit
// or one without record.
bool GetLadoLejano(const CBicho* pTransfer, TDescriptorPos& pos, uint32_t& aAngulo);
// The place that stands for the unit on screen: the far side of the link it looks through
// (its own position when that lies in a 3D scenario), else the cabin's or carrying vehicle's
// position, else its own.
TDescriptorPos GetPosAMostrar(const CBicho* pBicho);

// --- Selection ---
bool EsBichoSeleccionado(CBicho* pBicho);
ISubInterfaz* GetSubInterfazDeBicho(const CBicho* pBicho);
ISubInterfaz* BuscaSubInterfazDeBicho(const CBicho* pBicho);
bool EsEscenarioDelVisor(const TDescriptorPos& pos);
bool EsEscenarioDelVisorBicho(const CBicho* pBicho);

// --- Showing places ---
// Shows the place with the angles when it is visible from them, keeping the anchor point at its
// window pixel; false (nothing shown) otherwise.
bool MuestraAnclado(const TVector3& vAncla, const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion);
// Anchored: MuestraAnclado first. Otherwise, or forced after a failed anchoring, the place centred
// with the angles whatever it shows; not forced and not visible shows nothing. Whether the place
// was visible.
bool MuestraConAngulos(const TVector3& vAncla, const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion,
                       bool bAnclado, bool bForzado);
// Shows a place (see the centring rules): from the current angles when they see it, else from the
// far side of a transfer unit, else from the angles the scenario offers. Whether a view was set.
bool MuestraPosicion(const TVector3& vAncla, const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aOrientacion,
                     const CBicho* pTransfer, bool bAnclado, bool bAjusta);

// --- Operations of the user actions and the interface ---
void CentraVisorEnBicho(CBicho* pBicho, int32_t iEscenarioPista);
void CentraVisorSiSeleccionado(CBicho* pBicho);
void MueveVisorAPosSiSeleccionado(CBicho* pBicho, const TVector3& vPunto);
void MueveVisorHaciaBichoSiSeleccionado(CBicho* pBicho, CBicho* pObjetivo);
// The views across the link the unit looks through (window, door, ladder, ladder access), with a
// second unit whose facing turns the view, and the views back from it.
void MuestraLadoLejanoDesdeVentana(CBicho* pBicho, const CBicho* pOtro);
void MuestraLadoLejanoDesdePuerta(CBicho* pBicho, const CBicho* pOtro);
void MuestraLadoLejanoDesdeEscala(CBicho* pBicho, const CBicho* pOtro);
void MuestraLadoLejanoDesdeAccesoEscala(CBicho* pBicho, const CBicho* pOtro);
void MuestraDesdeLadoLejanoVentana(CBicho* pBicho, const CBicho* pOtro);
void MuestraDesdeLadoLejanoPuerta(CBicho* pBicho, const CBicho* pOtro);
void MuestraDesdeLadoLejanoEscala(CBicho* pBicho, const CBicho* pOtro);
void MuestraDesdeLadoLejanoAccesoEscala(CBicho* pBicho, const CBicho* pOtro);
// A picture-in-picture viewer on the target (event kind 2, the unit as cause), then the centring
// on the target when it is selected; and the closing of those that show a unit.
void AbreVentanaDramaticaYCentra(CBicho* pBicho, CBicho* pObjetivo);
void CierraVentanasDramaticas(CBicho* pBicho);
// A picture-in-picture viewer of the kind on the target, the unit as cause.
void AbreVentanaDramatica(CBicho* pObjetivo, int32_t iTipo, CBicho* pCausa);
