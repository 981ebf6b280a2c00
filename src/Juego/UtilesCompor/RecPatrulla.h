#pragma once
// The route set of a patrol (RECPATRULLA) as the patrol follower reads it. The routes and their
// waypoints belong to the soldier AI; the follower sees one route position (route, waypoint
// index, direction) kept inside the set, and the current waypoint as a plain record. The set is
// made through g_ServiciosMovimiento.fnCreaRecPatrulla.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CMsb;
class CRuta;
class CSector;
class CStreamGrabacarga;

// Waypoint action kinds.
enum TVerboEscala : int32_t {
  VE_NULA = 0, VE_IR_A_PUNTO, VE_AGACHARSE, VE_LEVANTARSE, VE_ENCORVARSE, VE_ARRODILLARSE, VE_ESPERAR,
  VE_ENCARARSE, VE_IR_A_TRANSFER, VE_BUCEAR, VE_EMERGER, VE_LANZAR_TRIGGER, VE_ENLAZAR_CON_RUTA
};
// Gait of a movement waypoint (MODO).
enum TModoEscala : int32_t { ME_ANDANDO = 0, ME_CORRIENDO = 1, ME_AGACHADO = 2, ME_ENCORVADO = 3 };

struct TEscalaPatrulla {
  int32_t eVerbo = VE_NULA;
  int32_t eModo = ME_ANDANDO;
  TVector3 vPos = {0, 0, 0};
  CSector* pSector = nullptr;
  float fVel = 0.0f;
  int32_t iTiempo = 0;
  uint32_t aAngulo = 0;
  CBicho* pTransfer = nullptr;  // the transfer to use in the position's direction
  int32_t iEvento = 0;          // four-character event code
  char szRuta[32] = {};
};

class IRecPatrulla {
 public:
  // Results of AvanzaEscala.
  enum TAvance : int32_t { AV_ESCALA = 0, AV_SALTO = 1, AV_SALIDA = 2, AV_PARADA = 3 };

  virtual ~IRecPatrulla() = default;
  // Reads the set and puts the position at the start of the default route; 0 on success.
  virtual int32_t Init(const CMsb* pNodo) = 0;
  virtual void Libera() = 0;
  virtual int32_t NumRutas() const = 0;
  // The number of waypoints of the position's route.
  virtual int32_t NumEscalas() const = 0;
  // The position back at the start of the default route; 1 when there is none.
  virtual int32_t PosRutaPorDefecto() = 0;
  virtual int32_t AvanzaEscala() = 0;
  virtual void InvierteSentido() = 0;
  // The waypoint at the position; null before the first one or past the end.
  virtual const TEscalaPatrulla* GetEscala() = 0;
  // 0 when the position moved to the start of another route; 1 when nothing changed.
  virtual int32_t SeleccionaRutaPorNombre(const char* szNombre) = 0;
  virtual int32_t SeleccionaRutaPorClave(int32_t iClave) = 0;
  // The position at the start of a route that may come from outside the set (the mission's route
  // bank); the set then finds it again there after a load.
  virtual void SetRuta(CRuta* pRuta) = 0;
  // Whether the position's route has a waypoint with an action.
  virtual bool RutaTieneAcciones() const = 0;
  // The position's route name; null when there is none.
  virtual const char* NombreRuta() const = 0;
  // The position's waypoint index and direction, for the saved record; setting refuses (1) an
  // index outside -1..count or a direction other than +1/-1.
  virtual void GetPosicion(int32_t* piEscala, int32_t* piSentido) const = 0;
  virtual int32_t SetPosicion(int32_t iEscala, int32_t iSentido) = 0;
  // The set's own record and that of the position's route (by name); 0 on success.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) = 0;
  virtual int32_t GrabaCargaRuta(bool bGraba, CStreamGrabacarga* pStream) = 0;
};
