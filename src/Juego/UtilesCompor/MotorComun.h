#pragma once
// What the vehicle-type motors share beyond the motor base: the overlap of two units' collision
// volumes on one sector map, and the opening and close of a transfer order.
#include <cstdint>

#include "Juego/Unidades/Motor.h"

// Whether this unit's volume at the pose overlaps the other's at its given place: both need a sector
// on one sector map and a collision volume.
bool VolumenesChocan(const CBicho* pYo, const TPoseMotor& pose, const CBicho* pOtro, const TVector3& vPosOtro,
                     uint32_t aAnguloOtro);

// Opens the transfer's history entry and puts the pose at the place; the previous pose, when given,
// keeps the old one.
void ComienzaTransfer(Motor& motor, TPoseMotor& pose, TPoseMotor* pAnterior, CSector* pSector, const TVector3& v,
                      uint32_t aAngulo);
// Fulfils the entry and moves the unit there at once.
void CompletaTransfer(Motor& motor, CSector* pSector, const TVector3& v, uint32_t aAngulo);

// Puts the unit at the pose's place and sector (its animator told the scenario), clearing a pending
// place.
void ColocaSegunPose(CBicho* pBicho, const TPoseMotor& pose);
// Stands the unit's second visual (its animator's shadow drawn apart) on the floor of the unit's
// sector at (x, y); nothing without animator or sector.
void ColocaVisualSecundarioEnSuelo(CBicho* pBicho, float x, float y);
// Whether the side leads into a sector the rule accepts, walkable from the centre of the pose's
// sector to the centre of that one within the height limits.
bool LadoTransitableDesde(const TPoseMotor& pose, const CLadoSector* pLado, bool (*fnSector)(const CSector*),
                          float fSubida, float fBajada);
// Takes a requested speed held within +-fVelMax; a dead motor keeps the one it had.
void FijaVelocidadDeseada(bool bMuerto, float fVel, float fVelMax, float& fVelDeseada);
// The overlap of this unit's volume at the pose with a unit of the same or a heavier kind (a
// collision type value no higher than this unit's).
bool ChocaConIgualOMasPesado(Motor& motor, const TPoseMotor& pose, CBicho* pOtro);
