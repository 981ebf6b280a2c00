#pragma once
// The one display device: the video device (our platform backend), the primary surface (a
// front-buffer copy), the back buffer every frame is drawn into, and the clipper. It sets up a
// windowed or full-screen mode, tears it down and builds it again as the window asks, hands out
// the locked back buffer and presents finished frames. Main thread only.
//
// Results are 0 on success, else: 3 not initialised (or no device, or no primary for the
// clipper); 5 device not created; 8 cooperative level refused; 9 primary not created; 11 back
// buffer not created; 12 clipper refused; 13 back buffer of another depth (turned into "no mode,
// window minimised, 0" by Restore); 19 display mode refused; 20 lock without a back buffer.
#include <cstdint>
#include <functional>
#include <memory>

#include "EngineGrafico/Superficie.h"

namespace platform {
class DisplayBackend;
class Window;
}  // namespace platform

// A video mode; bits per pixel 0 means that no mode is in force.
struct TModoVideo {
  uint32_t uAncho = 0, uAlto = 0, uBpp = 0;
  uint8_t bFullScreen = 0;
};

class GEDisplay {
 public:
  using FabricaDispositivo = std::function<std::unique_ptr<platform::DisplayBackend>()>;

  GEDisplay();
  ~GEDisplay();
  GEDisplay(const GEDisplay&) = delete;
  GEDisplay& operator=(const GEDisplay&) = delete;

  // The SDL device on the window (headless when the window is null).
  int Init(platform::Window* pVentana, const TModoVideo& modo);
  // Any device (tests pass a fake one); a null device from the factory gives 5.
  int Init(const FabricaDispositivo& fabrica, const TModoVideo& modo);
  void Libera();
  int Restore();
  int Suspende();
  int DisplayChange();
  int SetFullScreen(bool bFullScreen);
  int SetModoVideo(const TModoVideo& modo);
  void GetModoVideo(TModoVideo& modo) const { modo = m_ModoActual; }
  // 0 usable, 1 not, 3 not initialised.
  int TestVideoMode(const TModoVideo& modo);
  int LockBackBuffer(TInfoSuperficie** ppInfo);
  void UnlockBackBuffer(TInfoSuperficie** ppInfo);
  int Flip(uint32_t numEsperas);
  int Presenta();
  int Repinta();
  int LiberaSuperficies();
  void EnumeraModos();
  void MantenEnAreaDeTrabajo();

  // Our stand-in for the screen: the primary is a front-buffer copy whose top-left pixel is the
  // window client area's, so the client rectangle "in screen coordinates" is {0, 0, width,
  // height} of the current mode. Whoever patches the primary between frames (the mouse cursor)
  // shows it with present_primary: 0, or 1 without a mode or when the device fails.
  TRect client_rect() const {
    return TRect{0, 0, static_cast<int32_t>(m_ModoActual.uAncho), static_cast<int32_t>(m_ModoActual.uAlto)};
  }
  int present_primary();

  GESuperficieDD& GetBackBuffer() { return m_BackBuffer; }
  // The video device surfaces are created on (null before Init).
  platform::DisplayBackend* GetDispositivo() const { return m_pDD.get(); }
  GESuperficieDD& GetPrimaria() { return m_Primaria; }
  bool EstaInicializado() const { return m_bInicializado; }
  const TModoVideo& GetModoPedido() const { return m_ModoPedido; }

  // Full-screen modes offered by the driver (at most 100), filled by Init.
  struct TModoDriver {
    uint32_t uBpp, uAncho, uAlto;
  };
  static constexpr uint32_t kMaxModos = 100;
  static TModoDriver s_aModos[kMaxModos];
  static uint32_t s_nModos;

 private:
  void LeeModoEscritorio();
  int PreparaVentana();
  int PreparaFullScreen();
  int CreaSuperficies();
  void LiberaTodo();  // clipper, back buffer and primary, in this order
  void SuspendeModo();

  bool m_bInicializado = false;
  bool m_bOcupado = false;
  TModoVideo m_ModoActual;
  uint32_t m_uBppEscritorio = 0;
  int32_t m_iAreaIzquierda = 0, m_iAreaArriba = 0;
  int32_t m_iMaxAnchoVentana = 0, m_iMaxAltoVentana = 0;
  TModoVideo m_ModoPedido;
  bool m_bMismoFormato = false;
  std::unique_ptr<platform::DisplayBackend> m_pDD;
  platform::Window* m_pVentana = nullptr;  // not owned
  GESuperficieDD m_Primaria;
  GESuperficieDD m_BackBuffer;
  bool m_bClipper = false;
};
