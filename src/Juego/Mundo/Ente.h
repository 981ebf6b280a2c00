#pragma once
// An entity of the world's ENTES list: an object without a place in the world that runs each tick
// (patrol leaders and the like). Made by class name through g_RegistroEntes ("Ente" is this base
// class itself, which does nothing per tick), owned by the world from the moment it enters its
// list. It answers unit messages and saves itself in the "ENTE" record; destroying it nulls every
// safe reference to it.
#include <cstdint>

#include "Juego/GestorVentanas/IBicho.h"

class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
class IBicho;
struct TDescriptorPos;

class Ente : public CObjetoReferenciable {
 public:
  static constexpr uint8_t FL_ENTE_EN_MUNDO = 0x1;  // m_byFlags: listed in the world
  static constexpr uint32_t FL_ENTE_ACTIVO = 0x1;   // m_uFlags: set by Init; the world runs it

  Ente() = default;
  ~Ente() override { m_bInicializado = 0; }

  int32_t RecibeMensaje(int32_t /*iMensaje*/, intptr_t /*iParam*/) override { return 0; }
  void DebugInfo(DebugTraceList* /*pTraza*/) override {}
  // Reads TOKEN and TIPO (Termina first); 0, or 1 without TOKEN (the token is then "DESCONOCIDO").
  virtual int32_t Init(const CMsb* pDefinicion);
  // Releases what Init built.
  virtual void Termina() { m_bInicializado = 0; }
  // One tick; the world calls it while FL_ENTE_ACTIVO is set.
  virtual void Run() {}
  // End of the world's initialisation, and again after a saved game was loaded.
  virtual void PostInit() {}
  virtual void PostCarga() { PostInit(); }
  // The "ENTE" record. 0 on success; a token that cannot be moved clears the initialised byte (1).
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  // What a script group asks of an entity among its members: its destroyed state, its place and
  // its first unit. The base is a member that never dies, has no place and no units.
  virtual bool EstaDestruido() const { return false; }
  virtual const TDescriptorPos* GetPos() const { return nullptr; }
  virtual IBicho* GetPrimerBicho() const { return nullptr; }

  bool EstaActivo() const { return (m_uFlags & FL_ENTE_ACTIVO) != 0; }

  int32_t m_iTipo = 0;
  uint8_t m_bInicializado = 0;
  uint16_t m_uReservado = 0;
  uint32_t m_uFlags = 0;
  uint8_t m_byFlags = 0;  // the world's list membership, not saved
};
