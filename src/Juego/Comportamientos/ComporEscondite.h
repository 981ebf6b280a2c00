#pragma once
// Hiding places: a plain one (ComporEscondite, kind 52), which also passes the hits it takes on
// to the units inside, and a pit (ComporEsconditeFosa, kind 65). Both keep the hidden units in a
// CGestorEscondidos, limit how many fit and who fits, and stay noticeable to the enemy (in the
// world's visible list) for 30 ticks after somebody entered.
#include <cstdint>

#include "Juego/Comportamientos/GestorPasajeros.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoEscondite.h"
#include "Juego/Unidades/Comportamiento.h"

class ComporEsconditeBase : public CComportamiento {
 public:
  // SOLO_CANIJOS, AGACHARSE, CUANTOS_CABEN.
  int32_t Init(const CMsb* pMsb) override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // 0, or 1 when refused (full, too big, or already inside).
  int32_t Mete(CBicho* pBicho);
  int32_t Saca(CBicho* pBicho, const TDescriptorPos& pos, uint32_t aAngulo);

  TInfoEscondite m_Info;
  CGestorEscondidos m_Escondidos;

 protected:
  explicit ComporEsconditeBase(bool bFosa) : m_bFosa(bFosa) {}
  int32_t Tipo() const { return m_bFosa ? INFO_ESPECIAL_ESCONDITE_FOSA : INFO_ESPECIAL_ESCONDITE; }
  void Publica();
  void Oculta();
  bool EnListaVisible() const;
  virtual void Impacto(intptr_t /*iParam*/) {}

  const bool m_bFosa;
};

class ComporEscondite final : public ComporEsconditeBase {
 public:
  ComporEscondite() : ComporEsconditeBase(false) {}
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;

 private:
  void Impacto(intptr_t iParam) override;
};

class ComporEsconditeFosa final : public ComporEsconditeBase {
 public:
  ComporEsconditeFosa() : ComporEsconditeBase(true) {}
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
};
