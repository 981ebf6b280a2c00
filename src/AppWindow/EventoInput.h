#pragma once
// The input event record: what the input event queue hands out once per frame and what rolling
// demos record and replay.
#include <cstdint>

// Event codes (type).
enum : int32_t {
  EVI_KEYDOWN = 0x101,
  EVI_KEYUP = 0x102,
  EVI_CHAR = 0x103,
  EVI_MOUSEMOVE = 0x201,
  EVI_LBUTTONDOWN = 0x202,
  EVI_MBUTTONDOWN = 0x203,
  EVI_RBUTTONDOWN = 0x204,
  EVI_LBUTTONUP = 0x205,
  EVI_RBUTTONUP = 0x206,
  EVI_MBUTTONUP = 0x207,
  EVI_LBUTTONDBLCLK = 0x208,
  EVI_MBUTTONDBLCLK = 0x209,
  EVI_RBUTTONDBLCLK = 0x20A,
  EVI_MOUSEWHEEL = 0x20B,
  EVI_JOYDOWN = 0x401,
  EVI_JOYUP = 0x402,
  EVI_MENSAJE_JVKEYS = 0x801,
  EVI_BIT_RATON = 0x200,  // every pointer event has it
};

// Kinds of record.
enum : int32_t { TEI_EVENTO = 0, TEI_CAPTURE_CHANGED = 1, TEI_MOUSE_OUT = 2 };

// Modifier bits.
enum : uint32_t { MOD_SHIFT = 1, MOD_CONTROL = 2, MOD_ALT = 4 };

struct TEventoInput {
  int32_t iTipo = 0;
  int32_t a = 0;  // pointer x (sign-extended 16 bits), virtual key, character or joystick event code
  int32_t b = 0;  // pointer y; for keys and characters the repeat flag in the low byte
  int32_t c = 0;  // wheel delta, a multiple of 120
  uint32_t uModificadores = 0;
  int32_t iClase = TEI_EVENTO;
};

// A held-button set: bit 1 left, 2 middle, 4 right.
struct TEstadoBotones {
  bool bValido = false;
  uint32_t uBits = 0;
};
