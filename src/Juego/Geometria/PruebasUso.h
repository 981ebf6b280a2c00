#pragma once
// What the player's user actions and the interface's cursors ask before offering an order: which
// shot a squad member's weapon makes at a unit, dummy or point (and through which window), and
// whether it may look, pass, jump, squeeze or aim through a window, pass a door, use a ladder or
// ladder access, enter a window from a cable, climb a wall or use a facade. They read the
// published transfer records, the ally info and the shot tests, and change nothing.
#include <cstdint>

#include "Base/Vectores.h"
#include "Utils/ServiciosGrabacarga.h"

class Area;
class CBicho;
class CCable;
class CDummy;
class CSector;
class Fachada;

// Weapons of the shooting tests: 1 pistol, 2 scoped rifle, 3 rifle, 4 machine gun, 5 harpoon,
// 7 bazooka, 8 pistol without its ready flag; others answer false.
enum TArmaPrueba : int32_t {
  ARMA_PISTOLA = 1, ARMA_RIFLE_MIRILLA = 2, ARMA_RIFLE = 3, ARMA_METRALLETA = 4, ARMA_ARPON = 5,
  ARMA_BAZOOKA = 7, ARMA_PISTOLA_SIN_LISTO = 8
};

// The shooting mode: 0 no shot, 1 within the scenario, 2 into another, 3 long-distance into another.
int32_t ModoDisparoBicho(const CBicho* pTirador, const CBicho* pBlanco);
int32_t ModoDisparoPos(const CBicho* pTirador, const TDescriptorPos& pos);
int32_t ModoDisparoDummy(const CBicho* pTirador, const CDummy* pDummy);
// The kind of shot a weapon makes in a mode at a target kind (0 unit, 1 dummy, 2 position);
// -1 when it makes none.
int32_t TipoDisparoArma(int32_t iArma, int32_t iBlanco, int32_t iModo);

bool PuedeDispararArmaABicho(CBicho* pBlanco, CBicho* pTirador, int32_t iArma);
bool PuedeDispararArmaADummy(CDummy* pDummy, CBicho* pTirador, int32_t iArma);
bool PuedeDispararArmaAPos(const TDescriptorPos& pos, CBicho* pTirador, int32_t iArma);
bool PuedeDispararArmaAPunto(const TVector3& vPunto, CSector* pSector, CBicho* pTirador, int32_t iArma);
// The window's sister, or null after logging it.
CBicho* GetHermanaVentana(const CBicho* pVentana);
bool PuedeUsarMirilla(const CBicho* pBicho);

bool PuedeMirarPorVentana(const CBicho* pVentana, const CBicho* pBicho);
bool PuedePasarPorPuerta(const CBicho* pPuerta, const CBicho* pBicho);
bool PuedeUsarEscala(const CBicho* pEscala, const CBicho* pBicho);
bool PuedeUsarAccesoEscala(const CBicho* pAcceso, const CBicho* pBicho);
bool EsVentanaDeCable(const CBicho* pVentana, const CCable* pCable, const CBicho* pBicho);
bool PuedeUsarVentanaHacia3D(const CBicho* pVentana, const CBicho* pBicho);
bool PuedeSaltarPorVentana(const CBicho* pVentana, const CBicho* pBicho);
bool PuedeSaltarSinAyuda(const CBicho* pVentana, const CBicho* pBicho);
// The window allows an impulse jump and leads to no cable and no ladder; the squad member can do it.
bool PuedeSaltarConImpulso(const CBicho* pVentana, const CBicho* pBicho);
bool PuedeColarsePorVentana(const CBicho* pVentana, const CBicho* pBicho);
bool PuedeCruzarPuerta(const CBicho* pPuerta, const CBicho* pBicho);
bool PuedeSubirEscala(const CBicho* pEscala, const CBicho* pBicho);
bool PuedeSubirAccesoEscala(const CBicho* pAcceso, const CBicho* pBicho);
bool PuedeEntrarDesdeCable(const CBicho* pVentana, const CBicho* pBicho);
bool PuedeUsarTransfer(CBicho* pVentana, CBicho* pBicho, bool bPruebaDisparo);
bool PuedeApuntarPorVentana3D(CBicho* pVentana, CBicho* pBicho, bool bPruebaDisparo);

bool PuedeEscalarMuro(const Area* pArea, const CBicho* pBicho);
bool PuedeUsarAreaFachada(const Area* pArea, const CBicho* pBicho);
bool PuedeUsarFachada(const Fachada* pFachada, const CBicho* pBicho);
