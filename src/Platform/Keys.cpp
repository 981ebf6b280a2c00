/*
 * Translates between SDL keys and Windows virtual-key codes, and turns UTF-8 text into
 * Windows-1252 bytes. Keys fall into three groups: letters follow what the key types, fixed keys
 * follow their position, and punctuation follows a table for the US or Spanish layout. The reverse
 * lookup searches the same tables from the other side, and 0 means no match in both directions.
 */
#include "Platform/Keys.h"

#include <SDL.h>

#include <array>

namespace platform {
namespace {

struct KeyRow {
  SDL_Scancode scancode;
  int vk;
};

// Keys at fixed positions whatever the layout.
constexpr KeyRow kPositional[] = {
    {SDL_SCANCODE_1, 0x31}, {SDL_SCANCODE_2, 0x32}, {SDL_SCANCODE_3, 0x33}, {SDL_SCANCODE_4, 0x34},
    {SDL_SCANCODE_5, 0x35}, {SDL_SCANCODE_6, 0x36}, {SDL_SCANCODE_7, 0x37}, {SDL_SCANCODE_8, 0x38},
    {SDL_SCANCODE_9, 0x39}, {SDL_SCANCODE_0, 0x30},
    {SDL_SCANCODE_RETURN, vk::RETURN}, {SDL_SCANCODE_ESCAPE, vk::ESCAPE}, {SDL_SCANCODE_BACKSPACE, vk::BACK},
    {SDL_SCANCODE_TAB, vk::TAB}, {SDL_SCANCODE_SPACE, vk::SPACE}, {SDL_SCANCODE_CAPSLOCK, vk::CAPITAL},
    {SDL_SCANCODE_F1, 0x70}, {SDL_SCANCODE_F2, 0x71}, {SDL_SCANCODE_F3, 0x72}, {SDL_SCANCODE_F4, 0x73},
    {SDL_SCANCODE_F5, 0x74}, {SDL_SCANCODE_F6, 0x75}, {SDL_SCANCODE_F7, 0x76}, {SDL_SCANCODE_F8, 0x77},
    {SDL_SCANCODE_F9, 0x78}, {SDL_SCANCODE_F10, 0x79}, {SDL_SCANCODE_F11, 0x7A}, {SDL_SCANCODE_F12, 0x7B},
    {SDL_SCANCODE_PRINTSCREEN, vk::SNAPSHOT}, {SDL_SCANCODE_SCROLLLOCK, vk::SCROLL},
    {SDL_SCANCODE_PAUSE, vk::PAUSE}, {SDL_SCANCODE_INSERT, vk::INSERT}, {SDL_SCANCODE_HOME, vk::HOME},
    {SDL_SCANCODE_PAGEUP, vk::PRIOR}, {SDL_SCANCODE_DELETE, vk::DELETE_}, {SDL_SCANCODE_END, vk::END},
    {SDL_SCANCODE_PAGEDOWN, vk::NEXT}, {SDL_SCANCODE_RIGHT, vk::RIGHT}, {SDL_SCANCODE_LEFT, vk::LEFT},
    {SDL_SCANCODE_DOWN, vk::DOWN}, {SDL_SCANCODE_UP, vk::UP}, {SDL_SCANCODE_NUMLOCKCLEAR, vk::NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, vk::DIVIDE}, {SDL_SCANCODE_KP_MULTIPLY, vk::MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, vk::SUBTRACT}, {SDL_SCANCODE_KP_PLUS, vk::ADD}, {SDL_SCANCODE_KP_ENTER, vk::RETURN},
    {SDL_SCANCODE_KP_1, 0x61}, {SDL_SCANCODE_KP_2, 0x62}, {SDL_SCANCODE_KP_3, 0x63}, {SDL_SCANCODE_KP_4, 0x64},
    {SDL_SCANCODE_KP_5, 0x65}, {SDL_SCANCODE_KP_6, 0x66}, {SDL_SCANCODE_KP_7, 0x67}, {SDL_SCANCODE_KP_8, 0x68},
    {SDL_SCANCODE_KP_9, 0x69}, {SDL_SCANCODE_KP_0, 0x60}, {SDL_SCANCODE_KP_PERIOD, vk::DECIMAL},
    {SDL_SCANCODE_APPLICATION, vk::APPS},
    {SDL_SCANCODE_LCTRL, vk::LCONTROL}, {SDL_SCANCODE_LSHIFT, vk::LSHIFT}, {SDL_SCANCODE_LALT, vk::LMENU},
    {SDL_SCANCODE_LGUI, vk::LWIN}, {SDL_SCANCODE_RCTRL, vk::RCONTROL}, {SDL_SCANCODE_RSHIFT, vk::RSHIFT},
    {SDL_SCANCODE_RALT, vk::RMENU}, {SDL_SCANCODE_RGUI, vk::RWIN},
};

// Punctuation keys: their codes follow the layout.
constexpr KeyRow kOemUs[] = {
    {SDL_SCANCODE_GRAVE, vk::OEM_3},      {SDL_SCANCODE_MINUS, vk::OEM_MINUS},
    {SDL_SCANCODE_EQUALS, vk::OEM_PLUS},  {SDL_SCANCODE_LEFTBRACKET, vk::OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, vk::OEM_6}, {SDL_SCANCODE_BACKSLASH, vk::OEM_5},
    {SDL_SCANCODE_NONUSHASH, vk::OEM_5},  {SDL_SCANCODE_SEMICOLON, vk::OEM_1},
    {SDL_SCANCODE_APOSTROPHE, vk::OEM_7}, {SDL_SCANCODE_COMMA, vk::OEM_COMMA},
    {SDL_SCANCODE_PERIOD, vk::OEM_PERIOD}, {SDL_SCANCODE_SLASH, vk::OEM_2},
    {SDL_SCANCODE_NONUSBACKSLASH, vk::OEM_102},
};

// Spanish: º left of 1, ' ¡ after 0, ` + after P, ñ ´ ç after L, - after the full stop.
constexpr KeyRow kOemSpanish[] = {
    {SDL_SCANCODE_GRAVE, vk::OEM_5},      {SDL_SCANCODE_MINUS, vk::OEM_4},
    {SDL_SCANCODE_EQUALS, vk::OEM_6},     {SDL_SCANCODE_LEFTBRACKET, vk::OEM_1},
    {SDL_SCANCODE_RIGHTBRACKET, vk::OEM_PLUS}, {SDL_SCANCODE_BACKSLASH, vk::OEM_2},
    {SDL_SCANCODE_NONUSHASH, vk::OEM_2},  {SDL_SCANCODE_SEMICOLON, vk::OEM_3},
    {SDL_SCANCODE_APOSTROPHE, vk::OEM_7}, {SDL_SCANCODE_COMMA, vk::OEM_COMMA},
    {SDL_SCANCODE_PERIOD, vk::OEM_PERIOD}, {SDL_SCANCODE_SLASH, vk::OEM_MINUS},
    {SDL_SCANCODE_NONUSBACKSLASH, vk::OEM_102},
};

// Keypad keys with Num Lock off type navigation keys, and Windows numbers them so.
struct NavRow {
  // Compared with the keycode, because a keypad key's scancode is the same whether Num Lock is on
  // or off.
  SDL_Keycode keycode;
  int vk;
};
constexpr NavRow kKeypadNavigation[] = {
    {SDLK_HOME, vk::HOME}, {SDLK_END, vk::END},       {SDLK_UP, vk::UP},         {SDLK_DOWN, vk::DOWN},
    {SDLK_LEFT, vk::LEFT}, {SDLK_RIGHT, vk::RIGHT},   {SDLK_PAGEUP, vk::PRIOR},  {SDLK_PAGEDOWN, vk::NEXT},
    {SDLK_INSERT, vk::INSERT}, {SDLK_DELETE, vk::DELETE_}, {SDLK_CLEAR, 0x0C},
};

// The first matching row wins; 0 means the table has none, which works because no row uses 0 as
// its code.
template <size_t N>
int find_vk(const KeyRow (&table)[N], int scancode) {
  for (const KeyRow& row : table)
    if (row.scancode == scancode) return row.vk;
  return 0;
}

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Gives the byte for a Unicode code point, or -1 when the code page lacks it.
int cp1252_from_code_point(uint32_t cp) {
  // These ranges have the same number in both: ñ, U+00F1, is byte 0xF1. Code points 0x80 to 0x9F
  // are control characters in Unicode and find no match.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // The index gives the byte: the euro sign is entry 0 and becomes 0x80, and U+2019 is entry 18
  // and becomes 0x92.
  for (size_t i = 0; i < kCp1252High.size(); ++i)
    if (kCp1252High[i] != 0 && kCp1252High[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

}  // namespace

KeyboardLayout current_keyboard_layout() {
  // The key to the right of L types ñ, 0xF1, on a Spanish layout. Anything else is treated as US.
  // SDL is asked on each call, so a change of layout takes effect with the next key.
  return SDL_GetKeyFromScancode(SDL_SCANCODE_SEMICOLON) == 0xF1 ? KeyboardLayout::spanish
                                                                 : KeyboardLayout::us;
}

int virtual_key_from_sdl(int scancode, int keycode, KeyboardLayout layout) {
  // The typed letter comes before the position, so on a French keyboard the key at the US Q
  // position, which types a, gives A.
  if (keycode >= 'a' && keycode <= 'z') return keycode - 'a' + vk::KEY_A;
  // A letter position whose key types no letter in this layout keeps its letter.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return scancode - SDL_SCANCODE_A + vk::KEY_A;
  // With Num Lock off, keypad 7 has the keycode for Home and gives vk::HOME. With it on, no row
  // matches and the positional table below gives 0x67.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD)
    for (const NavRow& row : kKeypadNavigation)
      if (row.keycode == keycode) return row.vk;
  if (int v = find_vk(kPositional, scancode)) return v;
  // A key found nowhere gives 0, which the event translation takes as a key to ignore.
  return layout == KeyboardLayout::spanish ? find_vk(kOemSpanish, scancode) : find_vk(kOemUs, scancode);
}

// Finds a key that would produce the code, for injected events. Letters give their US position.
int sdl_scancode_from_virtual_key(int virtual_key) {
  if (virtual_key >= vk::KEY_A && virtual_key <= vk::KEY_A + 25)
    return SDL_SCANCODE_A + (virtual_key - vk::KEY_A);
  switch (virtual_key) {  // generic codes stand for the left key
    case vk::SHIFT: return SDL_SCANCODE_LSHIFT;
    case vk::CONTROL: return SDL_SCANCODE_LCTRL;
    case vk::MENU: return SDL_SCANCODE_LALT;
    default: break;
  }
  // Where two keys share a code the earlier row wins: vk::RETURN gives the main Return key, not
  // the keypad's Enter.
  for (const KeyRow& row : kPositional)
    if (row.vk == virtual_key) return row.scancode;
  // Punctuation is looked up in the US table whatever the current layout.
  for (const KeyRow& row : kOemUs)
    if (row.vk == virtual_key) return row.scancode;
  return 0;
}

// Merges the left and right Shift, Ctrl and Alt codes; other codes, the two Windows keys included,
// pass through unchanged.
int generic_virtual_key(int virtual_key) {
  switch (virtual_key) {
    case vk::LSHIFT: case vk::RSHIFT: return vk::SHIFT;
    case vk::LCONTROL: case vk::RCONTROL: return vk::CONTROL;
    case vk::LMENU: case vk::RMENU: return vk::MENU;
    default: return virtual_key;
  }
}

// Returns the number of bytes written and adds no terminator. Characters that Windows-1252 lacks
// are left out, and the conversion stops once capacity is reached.
int utf8_to_cp1252(const char* utf8, unsigned char* out, int capacity) {
  int n = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p && n < capacity) {
    uint32_t cp;
    int extra;
    // The lead byte tells how many continuation bytes follow and supplies the top bits of the code
    // point.
    if (*p < 0x80) { cp = *p; extra = 0; }
    else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
    else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
    else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
    else { ++p; continue; }  // stray continuation byte
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      // The string's terminator is no continuation byte either, so a character cut short at the
      // end stops here instead of reading past it.
      if ((*p & 0xC0) != 0x80) { ok = false; break; }
      // Each continuation byte adds six bits: for ñ, C3 leaves 3 and B1 adds 0x31, giving 0xF1.
      cp = (cp << 6) | (*p & 0x3F);
    }
    // The broken character is dropped, and p stays on the byte that broke it, which is then
    // decoded as the start of the next one.
    if (!ok) continue;
    int byte = cp1252_from_code_point(cp);
    if (byte >= 0) out[n++] = static_cast<unsigned char>(byte);
  }
  return n;
}

}  // namespace platform
