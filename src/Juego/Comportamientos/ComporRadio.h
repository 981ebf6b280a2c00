#pragma once
// A mission's radio (kind 58) and its code book (98). Each use of the radio plays one recorded
// message streamed from disk, drawn from the list of its current stage and user (the scripted
// ally DUVE has lists of his own); mission events move the stage on (the codes were found, the
// escape is over) and the radio raises two of its own (DUVE used it after the codes; a squad
// member used it after the escape). Picking the code book up raises the codes event.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Juego/Unidades/Comportamiento.h"
#include "Utils/Aleatorio.h"

class ComporRadio final : public CComportamiento {
 public:
  static constexpr int32_t NUM_ETAPAS = 5;
  static constexpr int32_t NUM_LISTAS = 2 * NUM_ETAPAS;
  static constexpr size_t MAX_NOMBRE = 12;  // characters of a sound name (13 bytes with its end)
  static constexpr uint32_t FL_CHUSMA_DUVE = 0x1;  // the character DUVE's crowd-role bit

  ~ComporRadio() override { ComporRadio::Desactiva(); }
  void Desactiva() override;
  // EVENTO_DUVE, EVENTO_ALIADO, EVENTO_CODIGOS, EVENTO_HUIDA; CONFIG_SONIDOS with DIRECTORIO and
  // the five stage groups, each with its ALIADOS and DUVE lists. 1, reported, on failure.
  int32_t Init(const CMsb* pMsb) override;
  // FU_RADIO; the generator is seeded from the unit's token.
  int32_t Liga(CBicho* pBicho) override;
  // The first tick subscribes to the codes and escape events.
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // The 105-byte block, the list sizes, the lists and the generator.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The names a use of the stage by that unit would play from (the list's recorded size caps it).
  size_t NombresUsables(int32_t iLista) const;

  uint32_t m_uEventoDuve = 0, m_uEventoAliado = 0, m_uEventoCodigos = 0, m_uEventoHuida = 0;
  // The stream facade's channel of the last message played (0 for none); the message is heard,
  // never waited for, so the world's checksum leaves it out.
  int32_t m_iCanal = 0;
  char m_szDirectorio[80] = {};
  int32_t m_iEtapa = 0;
  uint8_t m_bSuscrito = 0;
  std::array<std::vector<std::string>, NUM_LISTAS> m_aListas;
  std::array<uint32_t, NUM_LISTAS> m_auTamListas{};
  CAleatorio m_Aleatorio;
  bool m_bHayAleatorio = false;

 private:
  void Limpia();
  void Usa(CBicho* pUsuario);
  void Toca(CBicho* pUsuario);
};

class ComporCodigosRadio final : public CComportamiento {
 public:
  // EVENTO_CODIGOS; without one the book never moves the radio on (reported).
  int32_t Init(const CMsb* pMsb) override;
  // FC_GENERICO.
  int32_t Liga(CBicho* pBicho) override;
  // Picked up by an ally, it raises the codes event.
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // The spare word and the codes event.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  uint32_t m_uReservado = 0;
  uint32_t m_uEventoCodigos = 0;
};
