#pragma once
// What squad members carry in their arms or keep in the inventory: the box (kind 44), which can
// be forced open and blows up when shot while it holds something, the gold box (80), the cipher
// machine (86), which turns with its carrier, the grenade crate (63), the backpack (82) of one
// squad member, and the documents (the cipher documents 90, the password 91, the invasion map).
#include <cstdint>

#include "Juego/Mundo/InfoHerramientas.h"
#include "Juego/Unidades/Comportamiento.h"

// A box carried in the arms: the gold box, and the plain box below.
class ComporCajaDelOro : public CComportamiento {
 public:
  ComporCajaDelOro() = default;
  int32_t Liga(CBicho* pBicho) override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // The carrier.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  CBicho* m_pPortador = nullptr;

 protected:
  bool Lleva(int32_t iMensaje, intptr_t iParam);
  int32_t GrabaCargaPortador(bool bGraba, CStreamGrabacarga* pStream, const char* szClase, int32_t iTipo, void* pInfo);
};

class ComporCaja final : public ComporCajaDelOro {
 public:
  // CERRADA (true by default).
  int32_t Init(const CMsb* pMsb) override;
  // FC_TRANSPORTABLE, FL_CUR_DISPARABLE, bit 29 of the usable-as word; FL_CUR_EXAMINABLE once open.
  int32_t Liga(CBicho* pBicho) override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // A blow-up held back by the world's explosions being walked comes on the next tick.
  void Run() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The carrier, closed.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoCaja m_Info{1};
  // Not saved: a blown-up box has left every list; a pending blow-up comes in its own tick.
  uint8_t m_bExplotada = 0;
  uint8_t m_bPendiente = 0;

 private:
  void Explota();
};

class ComporEnigma final : public CComportamiento {
 public:
  int32_t Liga(CBicho* pBicho) override;
  // While carried it faces as its carrier does.
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
};

// Kinds that save nothing of their own: the crate, the documents, the invasion map.
class ComporDocumento : public CComportamiento {
 public:
  ComporDocumento(int32_t iTipo, uint32_t uCogible) : m_iTipo(iTipo), m_uCogible(uCogible) {}
  int32_t Liga(CBicho* pBicho) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  int32_t m_iTipo;
  uint32_t m_uCogible;
};
class ComporCajaGranadas final : public ComporDocumento {
 public:
  ComporCajaGranadas() : ComporDocumento(INFO_ESPECIAL_CAJA_GRANADAS, FC_SIN_NOMBRE) {}
};
class ComporDocsEnigma final : public ComporDocumento {
 public:
  ComporDocsEnigma() : ComporDocumento(INFO_ESPECIAL_DOCS_ENIGMA, FC_GENERICO) {}
};
class ComporSantoYSena final : public ComporDocumento {
 public:
  ComporSantoYSena() : ComporDocumento(INFO_ESPECIAL_SANTO_Y_SENA, FC_GENERICO) {}
};
// The invasion map publishes no kind.
class ComporMapaInv final : public ComporDocumento {
 public:
  ComporMapaInv() : ComporDocumento(INFO_ESPECIAL_NINGUNO, FC_GENERICO) {}
  void DebugInfo(DebugTraceList* pTraza) override;
};

// The backpack's record, in its order.
struct TInfoMochila {
  int32_t AliadoPropietario = 0;  // the owner's roster index (IdAliado::ID_NULO when none)
  char TokenPropietario[100] = {};
};

class ComporMochila final : public CComportamiento {
 public:
  // PROPIETARIO's default: a token no unit has; such a backpack belongs to nobody.
  static constexpr const char* SIN_PROPIETARIO = "#SIN_PROPIETARIO#";
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoMochila m_InfoMochila;
};
