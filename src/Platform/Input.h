#pragma once
// The joystick: at most one, read in the DIJOYSTATE shape that the controllers expect.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One reading: axes X, Y, Z, Rx, Ry, Rz, slider 0, slider 1 from 0 to 65535 (centre 32767 or 32768);
// POV hats in hundredths of a degree clockwise from north, 0xFFFFFFFF when centred; 32 buttons.
struct JoystickReading {
  int32_t axes[8] = {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767};
  uint32_t pov[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  uint8_t buttons[32] = {};
};

class JoystickDevice {
 public:
  virtual ~JoystickDevice() = default;
  // USB vendor and product ids (0 when the device gives none).
  virtual uint16_t vendor() const = 0;
  virtual uint16_t product() const = 0;
  virtual std::string name() const = 0;
  // False once the device is gone (unplugged) or cannot be read.
  virtual bool read(JoystickReading& out) = 0;
};

// The attached joysticks, in the system's order.
struct JoystickInfo {
  uint16_t vendor = 0;
  uint16_t product = 0;
  std::string name;
};
std::vector<JoystickInfo> list_joysticks();

// Opens the joystick at `index` of list_joysticks(); null when it cannot be opened.
std::unique_ptr<JoystickDevice> open_joystick(int index);

}  // namespace platform
