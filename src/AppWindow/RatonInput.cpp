/*
 * Turns the raw motion of the global input device into either a per-update delta or a virtual
 * pointer held inside a rectangle. Activation saves a position and starts relative mode;
 * deactivation ends it and puts the system pointer back there. Update and Avanza both draw on the
 * motion since the last read, so what one takes the other no longer sees.
 */
#include "AppWindow/RatonInput.h"

#include <algorithm>

#include "AppWindow/InputDevice.h"
#include "Platform/Events.h"

RatonInput* g_pRatonInput = nullptr;

namespace {
void LeeRaton(int32_t& dx, int32_t& dy, int32_t& dz) {
  dx = dy = dz = 0;
  if (g_pInputDevice) g_pInputDevice->LeeRaton(dx, dy, dz);
}
}  // namespace

int32_t RatonInput::Init(platform::Window* ventana) {
  m_pVentana = ventana;
  m_bActivo = false;
  m_bClip = false;
  m_iVirtualX = m_iVirtualY = 0;
  m_iGuardadaX = m_iGuardadaY = 0;
  m_bValido = true;
  return 0;
}

void RatonInput::Activa(int32_t x, int32_t y) {
  m_bActivo = true;
  // Activation drops the clip flag, so SetClip has to come after it for HayClip to be true.
  m_bClip = false;
  m_iGuardadaX = x;
  m_iGuardadaY = y;
  if (g_pInputDevice) g_pInputDevice->AdquiereRaton();
}

void RatonInput::Desactiva() {
  m_bActivo = false;
  if (g_pInputDevice) g_pInputDevice->LiberaRaton();
  if (m_pVentana) platform::warp_pointer(*m_pVentana, m_iGuardadaX, m_iGuardadaY);
}

void RatonInput::SetClip(const TRectangulo& r) {
  m_bClip = true;
  m_Clip = r;
  // With x 10 and ancho 100 the pointer starts at 60, and Avanza then keeps it within 10..109.
  m_iVirtualX = r.x + r.ancho / 2;
  m_iVirtualY = r.y + r.alto / 2;
}

void RatonInput::Update() {
  if (m_bActivo)
    LeeRaton(m_iDx, m_iDy, m_iDz);
  else
    m_iDx = m_iDy = m_iDz = 0;
}

void RatonInput::GetMovimiento(int32_t& dx, int32_t& dy, int32_t& dz) const {
  dx = m_iDx;
  dy = m_iDy;
  dz = m_iDz;
}

void RatonInput::SetMovimiento(int32_t dx, int32_t dy, int32_t dz) {
  m_iDx = dx;
  m_iDy = dy;
  m_iDz = dz;
}

void RatonInput::Avanza(int32_t& x, int32_t& y) {
  int32_t dx, dy, dz;
  LeeRaton(dx, dy, dz);
  // An empty rectangle keeps the pointer at its corner rather than past it.
  const int32_t maxX = std::max(m_Clip.x, m_Clip.x + m_Clip.ancho - 1);
  const int32_t maxY = std::max(m_Clip.y, m_Clip.y + m_Clip.alto - 1);
  m_iVirtualX = std::clamp(m_iVirtualX + dx, m_Clip.x, maxX);
  m_iVirtualY = std::clamp(m_iVirtualY + dy, m_Clip.y, maxY);
  x = m_iVirtualX;
  y = m_iVirtualY;
}
