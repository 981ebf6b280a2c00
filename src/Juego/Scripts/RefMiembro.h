#pragma once
// A member of a script group referred to by name: a unit of the world or an entity (a patrol).
// The same record is the value of a TDS_MIEMBRO datum and a selection's temporary reference;
// in a member list it also keeps the member's script state and its last finished script.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CScriptMiembro;
class CSector;
class Ente;
class IPosicionPredefinida;
struct CEstadoScript;

struct RefMiembro {
  enum : int32_t { SIN_RESOLVER = -1, BICHO = 0, ENTE = 1 };

  CBicho* m_pBicho = nullptr;
  Ente* m_pEnte = nullptr;
  char m_szNombre[32] = {};
  int32_t m_iTipo = SIN_RESOLVER;
  // As the member answered MSG_DAME_TU_STRUCT_ESTADO_SCRIPT (owned by the member); null until
  // asked and for a member that keeps none.
  CEstadoScript* m_pEstado = nullptr;
  const CScriptMiembro* m_pUltScriptFin = nullptr;

  // Finds the object by name: a unit first, then an entity (a resolved kind is looked up again
  // as that kind). 0 when one was found, 1 otherwise (an empty name too).
  int32_t Resuelve();
  // The unit of kind 0, the entity of kind 1; null otherwise. Identity only.
  const void* Objeto() const;
  bool EsObjeto(const void* pObjeto) const { return pObjeto && Objeto() == pObjeto; }
  // The same object as the other reference.
  bool MismoObjeto(const RefMiembro& otro) const { return EsObjeto(otro.Objeto()); }

  // A unit dead or dying, an entity destroyed; an unresolved reference is not dead.
  bool Muerto() const;
  // A unit neither dead, dying, disabled, undressed nor disarmed; an entity not destroyed.
  bool VivoYApto() const;
  // The member's position (false when it has none), sector and scenario (-1 when none).
  bool Posicion(TVector3& v) const;
  CSector* Sector() const;
  int32_t Escenario() const;
  // The predefined position the unit is hooked to; none for an entity.
  IPosicionPredefinida* PosPredef() const;
  // The unit's facing; false for an entity.
  bool Angulo(uint32_t& a) const;
  // The unit stands in mission zone iZona; never an entity.
  bool EnZona(int32_t iZona) const;
  // Sends a message to the unit or entity; 0 when there is none.
  int32_t EnviaMensaje(int32_t iMensaje, intptr_t iParam) const;
  // Clears the script state and asks the member for it.
  void PideEstado();
  // Only the first four fields (a temporary or datum reference).
  void CopiaBasica(const RefMiembro& otro);
};
