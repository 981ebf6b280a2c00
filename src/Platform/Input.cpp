/*
 * Lists and opens joysticks through SDL and converts their state into JoystickReading. Each use
 * holds one acquisition of SDL's joystick subsystem: list_joysticks gives it back before
 * returning, while open_joystick passes it to the device object, whose destructor releases it.
 */
#include "Platform/Input.h"

#include "Platform/detail/SdlWindow.h"

namespace platform {
namespace {

// SDL hat bits to hundredths of a degree.
uint32_t pov_from_hat(Uint8 hat) {
  struct Row {
    Uint8 hat;
    uint32_t pov;
  };
  static constexpr Row kRows[] = {
      {SDL_HAT_UP, 0},         {SDL_HAT_RIGHTUP, 4500},  {SDL_HAT_RIGHT, 9000},
      {SDL_HAT_RIGHTDOWN, 13500}, {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500},
      {SDL_HAT_LEFT, 27000},   {SDL_HAT_LEFTUP, 31500},
  };
  for (const Row& r : kRows)
    if (r.hat == hat) return r.pov;
  // Covers the centred hat and impossible mixes such as up with down.
  return 0xFFFFFFFFu;
}

class SdlJoystick final : public JoystickDevice {
 public:
  explicit SdlJoystick(SDL_Joystick* joystick) : m_joystick(joystick) {}
  ~SdlJoystick() override {
    // The handle must be closed while the subsystem is still held.
    SDL_JoystickClose(m_joystick);
    sdl_release(SDL_INIT_JOYSTICK);
  }
  uint16_t vendor() const override { return SDL_JoystickGetVendor(m_joystick); }
  uint16_t product() const override { return SDL_JoystickGetProduct(m_joystick); }
  std::string name() const override {
    const char* n = SDL_JoystickName(m_joystick);
    return n ? n : "";
  }
  bool read(JoystickReading& out) override {
    // Refreshes the state itself, so a reading does not depend on the event pump.
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(m_joystick)) return false;
    // Axes and hats that the device lacks keep their centred defaults.
    out = JoystickReading{};
    const int axes = SDL_JoystickNumAxes(m_joystick);
    // Shifts -32768..32767 to 0..65535, so a resting 0 becomes 32768.
    for (int i = 0; i < 8 && i < axes; ++i) out.axes[i] = SDL_JoystickGetAxis(m_joystick, i) + 32768;
    const int hats = SDL_JoystickNumHats(m_joystick);
    for (int i = 0; i < 4 && i < hats; ++i) out.pov[i] = pov_from_hat(SDL_JoystickGetHat(m_joystick, i));
    const int buttons = SDL_JoystickNumButtons(m_joystick);
    // DirectInput marks a pressed button with the high bit, 0x80.
    for (int i = 0; i < 32 && i < buttons; ++i) out.buttons[i] = SDL_JoystickGetButton(m_joystick, i) ? 0x80 : 0;
    return true;
  }

 private:
  SDL_Joystick* m_joystick;
};

}  // namespace

std::vector<JoystickInfo> list_joysticks() {
  std::vector<JoystickInfo> out;
  if (!sdl_acquire(SDL_INIT_JOYSTICK)) return out;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    const char* name = SDL_JoystickNameForIndex(i);
    out.push_back({SDL_JoystickGetDeviceVendor(i), SDL_JoystickGetDeviceProduct(i), name ? name : ""});
  }
  sdl_release(SDL_INIT_JOYSTICK);
  return out;
}

std::unique_ptr<JoystickDevice> open_joystick(int index) {
  if (!sdl_acquire(SDL_INIT_JOYSTICK)) return nullptr;
  if (SDL_Joystick* j = SDL_JoystickOpen(index)) return std::make_unique<SdlJoystick>(j);
  // No device object took over the acquisition, so it is returned here.
  sdl_release(SDL_INIT_JOYSTICK);
  return nullptr;
}

}  // namespace platform
