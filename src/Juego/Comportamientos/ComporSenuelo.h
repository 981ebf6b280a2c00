#pragma once
// A decoy: its two state bytes, published on its unit (InfoEspecial 5), and the logical sound it
// makes while lit ("DECO", which soldiers hear); a hit breaks it until it is picked up again. And
// the decoy's remote trigger (InfoEspecial 94), which passes the switching messages on to the
// decoy it names by token.
#include <cstdint>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoSenuelo.h"
#include "Juego/Unidades/Comportamiento.h"

struct EventoSonido;

class ComporSenuelo : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_SENUELO;
  enum TEstado : int32_t { ENCENDIDO = 0, APAGADO = 1, ROTO = 2 };
  // Its sound is loaded ahead.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The published record starts at the state bytes: broken, lit (TInfoSenuelo).
  uint8_t m_abyEstado[2] = {0, 0};
  // The state word and the looping physical sound's id, as saved: ids follow the world's
  // requests alone, and a load brings the sound back under the same id.
  uint8_t m_abyReservado[8] = {};
  EventoSonido* m_pSonido = nullptr;

 private:
  void PonEstado(int32_t iEstado);
  void Calla();
};

class ComporActivador : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_ACTIVADOR;
  // TOKEN_SENUELO: the decoy's token ("SENUELO" by default).
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  // A decoy placed after the trigger is found once the world is complete.
  void PostInit() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoActivador m_Info;
};
