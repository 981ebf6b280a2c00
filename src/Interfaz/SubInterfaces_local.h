#pragma once
// What the sub-interfaces of this folder share: the interface root they belong to, the selection
// flash, and the reading of item lists and unit words.
#include <cstdint>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/TablasAliados.h"

class CSupraInterfaz;

namespace subinterfaces {

// The highlight's fade of the selection flash, and its colour.
inline constexpr int32_t MODO_DESTELLO_SELECCION = 3;
inline constexpr uint8_t DESTELLO_R = 248, DESTELLO_G = 184, DESTELLO_B = 0;

// The running mission's interface root; null outside a mission.
CSupraInterfaz* Supra();

inline void Destella(CBicho* b) {
  if (!b) return;
  b->Anim_SetColorResaltado(DESTELLO_R, DESTELLO_G, DESTELLO_B);
  b->Anim_IniciaResaltado(MODO_DESTELLO_SELECCION, 0);
}

inline bool Muerto(const IBicho* b) { return b && (b->m_uFlagsBicho & FL_BICHO_MUERTO); }
inline bool EsChusma(const IBicho* b) { return b && b->m_eTipoInfoEspecial == INFO_ESPECIAL_ALIADO_SCRIPT; }
inline const TInfoAliado* Info(const IBicho* b) {
  const auto* c = dynamic_cast<const CBicho*>(b);
  return c ? c->m_pInfoAliado : nullptr;
}
inline bool Estado(const IBicho* b, uint32_t u) {
  const TInfoAliado* a = Info(b);
  return a && (a->m_uEstado & u);
}
// A bit of the member's equipment set (the pistol is bit 6).
inline bool Lleva(const IBicho* b, int32_t iBit) {
  const TInfoAliado* a = Info(b);
  return a && ((a->m_uPermisos[iBit / 32] >> (iBit % 32)) & 1u);
}
inline constexpr int32_t BIT_PISTOLA = 6;
// InfoAliado state bits the sub-interfaces read.
inline constexpr uint32_t EST_TECLADO_OFRECE = 0x20, EST_TECLADO_ACTIVO = 0x40, EST_ASOMADO_VENTANA = 0x100,
                          EST_APUNTANDO_VENTANA = 0x1000, EST_CAMBIANDO_POSTURA = 0x2000, EST_ATACA = 0x200000;

}  // namespace subinterfaces
