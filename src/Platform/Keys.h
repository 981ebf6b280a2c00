#pragma once
// Windows virtual-key codes, the numbering that flows into data (input mapping files, rolling
// demos, held-key sets), and the translation of SDL's keys into them.
#include <cstdint>

namespace platform {

namespace vk {
constexpr int LBUTTON = 0x01, RBUTTON = 0x02, MBUTTON = 0x04;
constexpr int BACK = 0x08, TAB = 0x09, RETURN = 0x0D, SHIFT = 0x10, CONTROL = 0x11, MENU = 0x12;
constexpr int PAUSE = 0x13, CAPITAL = 0x14, ESCAPE = 0x1B, SPACE = 0x20, PRIOR = 0x21, NEXT = 0x22;
constexpr int END = 0x23, HOME = 0x24, LEFT = 0x25, UP = 0x26, RIGHT = 0x27, DOWN = 0x28;
constexpr int SNAPSHOT = 0x2C, INSERT = 0x2D, DELETE_ = 0x2E;
constexpr int KEY_0 = 0x30, KEY_A = 0x41;
constexpr int LWIN = 0x5B, RWIN = 0x5C, APPS = 0x5D;
constexpr int NUMPAD0 = 0x60, MULTIPLY = 0x6A, ADD = 0x6B, SUBTRACT = 0x6D, DECIMAL = 0x6E, DIVIDE = 0x6F;
constexpr int F1 = 0x70, F4 = 0x73, F10 = 0x79, F11 = 0x7A, F12 = 0x7B;
constexpr int NUMLOCK = 0x90, SCROLL = 0x91;
constexpr int LSHIFT = 0xA0, RSHIFT = 0xA1, LCONTROL = 0xA2, RCONTROL = 0xA3, LMENU = 0xA4, RMENU = 0xA5;
constexpr int OEM_1 = 0xBA, OEM_PLUS = 0xBB, OEM_COMMA = 0xBC, OEM_MINUS = 0xBD, OEM_PERIOD = 0xBE;
constexpr int OEM_2 = 0xBF, OEM_3 = 0xC0, OEM_4 = 0xDB, OEM_5 = 0xDC, OEM_6 = 0xDD, OEM_7 = 0xDE;
constexpr int OEM_102 = 0xE2;
}  // namespace vk

// Layouts whose punctuation keys we number as Windows does. Letters follow any layout (they come
// from the keycode); the punctuation (OEM) keys take the table of the layout in use.
enum class KeyboardLayout { us, spanish };

// The layout in use: Spanish when the key right of L types an Ñ.
KeyboardLayout current_keyboard_layout();

// The virtual key of a key given as an SDL scancode and keycode (SDL_Scancode, SDL_Keycode values);
// 0 for keys Windows has no code for.
int virtual_key_from_sdl(int scancode, int keycode, KeyboardLayout layout);

// The SDL scancode of the key at which a US layout places `virtual_key` (0 when none);
// used to synthesise key events.
int sdl_scancode_from_virtual_key(int virtual_key);

// Folds a left/right specific code into the generic one Windows reports in key messages
// (VK_LSHIFT -> VK_SHIFT...); other codes pass unchanged.
int generic_virtual_key(int virtual_key);

// UTF-8 text to Windows-1252 bytes; characters without a Windows-1252 byte are dropped.
// Writes at most `capacity` bytes to `out` and returns how many.
int utf8_to_cp1252(const char* utf8, unsigned char* out, int capacity);

}  // namespace platform
