#pragma once
// The record a hiding place publishes (kinds INFO_ESPECIAL_ESCONDITE and _ESCONDITE_FOSA): how
// many fit and are inside, who may enter, and who entered lately (the place stays noticeable to
// the enemy while an entry is recent).
#include <cstdint>
#include <vector>

#include "Juego/GestorVentanas/IBicho.h"
#include "Utils/ServiciosGrabacarga.h"

struct TEntradaReciente {
  IBicho* pBicho;
  int32_t iTicks;  // ticks left, from 30
};

struct TInfoEscondite {
  static constexpr int32_t TICKS_RECIENTE = 30;
  static constexpr int32_t ESTADO_NADA = 0, ESTADO_VISIBLE = 1;

  int32_t nCuantosCaben = 1;  // CUANTOS_CABEN
  int32_t nCuantosHay = 0;
  uint8_t bSoloCanijos = 0;   // SOLO_CANIJOS: only units with FL_BICHO_CANIJO
  uint8_t bAgacharse = 0;     // AGACHARSE: the user actions crouch to enter
  std::vector<TEntradaReciente> recientes;
  int32_t iEstado = ESTADO_NADA;
};

// MSG_SACA_BICHO_DE_ESCONDITE's record: the unit and the screen point of the player's click in
// the active world viewer; MSG_SACA_BICHO_DE_ESCONDITE_EN_DESCPOS's: the unit, its place and angle.
struct TSacaDeEscondite {
  IBicho* pBicho;
  int32_t x, y;
};
struct TSacaDeEsconditeEnPos {
  IBicho* pBicho;
  TDescriptorPos pos;
  uint32_t aAngulo;
};

inline TInfoEscondite* InfoEsconditeDe(const IBicho* pBicho) {
  if (!pBicho || (pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_ESCONDITE &&
                  pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_ESCONDITE_FOSA))
    return nullptr;
  return static_cast<TInfoEscondite*>(pBicho->m_pInfoEspecial);
}
