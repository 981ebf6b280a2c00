#pragma once
// The event tags of rolling demos and their input event types.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "AppWindow/EventoInput.h"

struct TTagRolling {
  const char* szTag;
  int32_t iTipo;
};

inline constexpr TTagRolling kTagsRolling[] = {
    {"KYDN", EVI_KEYDOWN},       {"KYUP", EVI_KEYUP},         {"CHAR", EVI_CHAR},
    {"MMOV", EVI_MOUSEMOVE},     {"BOT1", EVI_LBUTTONDOWN},   {"BOT2", EVI_RBUTTONDOWN},
    {"B1RE", EVI_LBUTTONUP},     {"B2RE", EVI_RBUTTONUP},     {"B1DC", EVI_LBUTTONDBLCLK},
    {"B2DC", EVI_RBUTTONDBLCLK},
};

// Null for a type that is not recorded.
inline const char* TagDeTipoRolling(int32_t iTipo) {
  for (const TTagRolling& t : kTagsRolling)
    if (t.iTipo == iTipo) return t.szTag;
  return nullptr;
}

// 0 for a line that is not an event.
inline int32_t TipoDeTagRolling(std::string_view linea) {
  if (linea.size() < 4) return 0;
  for (const TTagRolling& t : kTagsRolling)
    if (linea.substr(0, 4) == t.szTag) return t.iTipo;
  return 0;
}
