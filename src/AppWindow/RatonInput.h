#pragma once
// The mouse reader: a relative mode in which the pointer is driven by the mouse's raw motion,
// either as a virtual pointer held inside a clip rectangle or as pure motion with the pointer
// frozen. All positions are client coordinates of the main window.
#include <cstdint>

namespace platform {
class Window;
}

struct TRectangulo {
  int32_t x = 0, y = 0, ancho = 0, alto = 0;
};

class RatonInput {
 public:
  // `ventana` (may be null) is where the system pointer is put back when the mode ends.
  int32_t Init(platform::Window* ventana = nullptr);
  void Activa(int32_t x, int32_t y);
  void Desactiva();
  void SetClip(const TRectangulo& r);
  void Update();

  void GetMovimiento(int32_t& dx, int32_t& dy, int32_t& dz) const;
  void SetMovimiento(int32_t dx, int32_t dy, int32_t dz);
  // Reads the motion afresh, moves the virtual pointer by it inside the clip rectangle.
  void Avanza(int32_t& x, int32_t& y);

  void GetPosVirtual(int32_t& x, int32_t& y) const { x = m_iVirtualX; y = m_iVirtualY; }
  void GetPosGuardada(int32_t& x, int32_t& y) const { x = m_iGuardadaX; y = m_iGuardadaY; }
  void GetPosCongelada(int32_t& x, int32_t& y) const { x = m_iCongeladaX; y = m_iCongeladaY; }
  void SetPosCongelada(int32_t x, int32_t y) { m_iCongeladaX = x; m_iCongeladaY = y; }

  bool EstaActivo() const { return m_bActivo; }
  bool HayClip() const { return m_bClip; }

 private:
  bool m_bValido = false;
  bool m_bClip = false;
  int32_t m_iVirtualX = 0, m_iVirtualY = 0;
  int32_t m_iGuardadaX = 0, m_iGuardadaY = 0;
  int32_t m_iCongeladaX = 0, m_iCongeladaY = 0;
  TRectangulo m_Clip;
  bool m_bActivo = false;
  int32_t m_iDx = 0, m_iDy = 0, m_iDz = 0;
  platform::Window* m_pVentana = nullptr;
};

extern RatonInput* g_pRatonInput;
