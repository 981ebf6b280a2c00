#pragma once
// What the main window and the input controllers report to: the input-device manager's operations.
// The manager lives in a higher library and derives from this; the window keeps a pointer to it.
#include <cstdint>

class InputReceiver {
 public:
  virtual ~InputReceiver() = default;
  virtual void Cerrar() = 0;  // the window asks to close: the program's quit request
  virtual void CaptureChanged() = 0;
  virtual void MouseOut() = 0;
  virtual void KeyDown(int32_t vk, int32_t repeticion) = 0;
  virtual void KeyUp(int32_t vk, int32_t repeticion) = 0;
  virtual void Char(int32_t caracter, int32_t repeticion) = 0;
  virtual void MouseMove(int32_t x, int32_t y) = 0;
  virtual void MouseWheel(int32_t x, int32_t y, int32_t delta, int32_t unidad) = 0;
  virtual void LButtonDown(int32_t x, int32_t y) = 0;
  virtual void MButtonDown(int32_t x, int32_t y) = 0;
  virtual void RButtonDown(int32_t x, int32_t y) = 0;
  virtual void LButtonUp(int32_t x, int32_t y) = 0;
  virtual void MButtonUp(int32_t x, int32_t y) = 0;
  virtual void RButtonUp(int32_t x, int32_t y) = 0;
  virtual void LButtonDblClk(int32_t x, int32_t y) = 0;
  virtual void MButtonDblClk(int32_t x, int32_t y) = 0;
  virtual void RButtonDblClk(int32_t x, int32_t y) = 0;
  virtual void JoyButtonDown(uint32_t codigo) = 0;
  virtual void JoyButtonUp(uint32_t codigo) = 0;
  // Mode of rolling demos: 0 none, 1 playing back, 2 recording.
  virtual int32_t GetModo() const = 0;
};
