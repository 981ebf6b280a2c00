/*
 * Keeps the held state of a fixed set of keys as bits of one word, so that a whole frame's keys
 * can be copied or stored as a number.
 */
#include "GestionAplicacion/EstadoTeclas.h"

namespace {
// VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_CONTROL, VK_SHIFT, VK_MENU, VK_SPACE, VK_ADD, VK_SUBTRACT,
// VK_MULTIPLY, VK_DIVIDE, VK_HOME, VK_END, VK_F10, VK_F11, VK_RETURN, VK_TAB.
constexpr int32_t kTeclas[EstadoTeclas::CANT_TECLAS] = {0x26, 0x28, 0x25, 0x27, 0x11, 0x10, 0x12, 0x20, 0x6B,
                                                        0x6D, 0x6A, 0x6F, 0x24, 0x23, 0x79, 0x7A, 0x0D, 0x09};
}  // namespace

int32_t EstadoTeclas::Init() {
  m_bValido = true;
  m_uBits = 0;
  return 0;
}

int32_t EstadoTeclas::GetTecla(int32_t fila) {
  if (fila < 0 || fila >= CANT_TECLAS) return 0;
  return kTeclas[fila];
}

void EstadoTeclas::SetTecla(int32_t vk, bool pulsada) {
  for (int32_t i = 0; i < CANT_TECLAS; ++i) {
    if (kTeclas[i] != vk) continue;
    // Row 0 (VK_UP) uses bit 1, value 2, and row 17 (VK_TAB) bit 18. TeclaPulsada must use the
    // same shift.
    const uint32_t bit = 1u << (i + 1);
    m_uBits = pulsada ? (m_uBits | bit) : (m_uBits & ~bit);
  }
}

bool EstadoTeclas::TeclaPulsada(int32_t vk) const {
  for (int32_t i = 0; i < CANT_TECLAS; ++i)
    if (kTeclas[i] == vk && (m_uBits & (1u << (i + 1)))) return true;
  return false;
}
