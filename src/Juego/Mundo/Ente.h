#pragma once
// An entity of the world's ENTES list: an object without a place in the world that runs each tick
// (patrol leaders and the like). Made by class name through g_RegistroEntes ("Ente" is this base
// class itself), owned by the world from the moment it enters its list.
// STAND-IN(subsystem 20): the base's own reading and tick; the entity classes derive from it.
#include <cstdint>

class CMsb;
class CStreamGrabacarga;
class IBicho;
struct TDescriptorPos;

class Ente {
 public:
  static constexpr uint8_t FL_ENTE_EN_MUNDO = 0x1;  // m_byFlags: listed in the world

  Ente() { m_szToken[0] = '\0'; }
  virtual ~Ente() = default;
  Ente(const Ente&) = delete;
  Ente& operator=(const Ente&) = delete;

  // Reads the entity from its definition. 0 on success.
  virtual int32_t Init(const CMsb* pDefinicion);
  // One tick; the world calls it while m_bActivo is set.
  virtual void Run() {}
  // End of the world's initialisation; after a saved game was loaded.
  virtual void PostInit() {}
  virtual void PostCarga() {}
  // Its own saved record. 0 on success.
  virtual int32_t grabacarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 0; }
  // What a script group asks of an entity among its members: a message (the script ones), its
  // destroyed state, its place and its first unit. The base is a member that never dies, has no
  // place and no units.
  virtual int32_t RecibeMensaje(int32_t /*iMensaje*/, intptr_t /*iParam*/) { return 0; }
  virtual bool EstaDestruido() const { return false; }
  virtual const TDescriptorPos* GetPos() const { return nullptr; }
  virtual IBicho* GetPrimerBicho() const { return nullptr; }

  char m_szToken[32];
  uint8_t m_byFlags = 0;
  uint8_t m_bActivo = 1;
};
