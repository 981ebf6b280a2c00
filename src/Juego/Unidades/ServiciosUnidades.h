#pragma once
// What the unit asks of the layers above it (world geometry objects and the mission root): the
// program's wiring fills the slots at start-up, tests fill them with fakes. An empty slot answers
// the neutral value given beside it.
#include <cstdint>
#include <memory>

class CBicho;
class CSigueScript;
class CSector;
class Fachada;
class IResaltadoModelo;
class ZonaSeleccion;
struct TVector3;

struct TServiciosUnidades {
  // Selection zones of fixed size made by kind: a cylinder, a prism from an MSB vertex text, a
  // puddle. Null when the zone could not be made (its Init failing still answers the zone for the
  // prism, as the unit keeps it whatever it answers).
  ZonaSeleccion* (*fnCreaZonaCilindro)(float fRadio, float fAltura) = nullptr;
  ZonaSeleccion* (*fnCreaZonaPoligono)(float fAltura, const char* szVertices) = nullptr;
  ZonaSeleccion* (*fnCreaZonaCharco)(int32_t iRadio) = nullptr;
  // The clear-line test between two units' ends (empty: false).
  bool (*fnLineaDespejada)(const TVector3& vDesde, CSector* pDesde, const TVector3& vHasta, CBicho* pA,
                           CBicho* pB) = nullptr;
  // Whether the mission logic's zone of that row holds the unit's sector (empty: false).
  bool (*fnBichoEnZonaIntendencia)(const CBicho* pBicho, int32_t iFila) = nullptr;
  // Whether the sector lies in that row of the mission logic's zones.
  bool (*fnSectorEnZonaIntendencia)(const CSector* pSector, int32_t iFila) = nullptr;
  // The mission root's state the tick reads: sight and smell pause (the in-game menu is open),
  // and the highlight word (bits 0x1, 0x2, 0x4). Empty: 0.
  bool (*fnSentidosEnPausa)() = nullptr;
  int32_t (*fnPalabraResaltado)() = nullptr;
  // The network game: true in one, with this machine's side and whether it is a versus game
  // (empty: no network game).
  bool (*fnPartidaRed)(int32_t& iBandoLocal, bool& bVersus) = nullptr;
  // A new highlight for a world model's entity, owned by the caller (empty: models have none).
  IResaltadoModelo* (*fnCreaResaltado)() = nullptr;
  // The facade-map coordinates of the unit on the facade: 0, or 1 when there are none (empty: 1).
  int32_t (*fnPosicionEnFachada)(const Fachada* pFachada, const CBicho* pBicho, float& u, float& v) = nullptr;
  // A new script follower, owned by the caller (empty: the unit has none).
  CSigueScript* (*fnCreaSigueScript)() = nullptr;
  // A copy of a script launch request (MSG_EJECUTA_SCRIPT's record, with its own parameters) that
  // outlives the sender's call; the follower's Lanza takes it (empty: no copy is made).
  std::shared_ptr<const void> (*fnCopiaPeticionScript)(const void* pPeticion) = nullptr;

  bool Completo() const;
};
extern TServiciosUnidades g_ServiciosUnidades;
