/*
 * Builds, drops and rebuilds a video mode on one device, and shows the back buffer through the
 * primary. m_ModoPedido is the mode wanted and m_ModoActual the one in force; Restore turns the
 * first into the second, and does nothing while a mode is already set. Changing mode therefore
 * means suspending first, then storing the new request, then calling Restore. m_bOcupado marks a
 * change in progress, so that calls arriving in the middle of it do not start another.
 */
#include "EngineGrafico/Display.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>

#include "Base/Log.h"
#include "Platform/DisplayBackend.h"

// Static, so the list is shared by all instances and EnumeraModos refills it from the start.
GEDisplay::TModoDriver GEDisplay::s_aModos[GEDisplay::kMaxModos];
uint32_t GEDisplay::s_nModos = 0;

namespace {

// Nesting depth of the log, three columns per level. Code that raises it has to lower it again on
// each way out.
int g_iNivelLog = 0;

void LogDisplay(const char* formato, ...) __attribute__((format(printf, 1, 2)));
void LogDisplay(const char* formato, ...) {
  char texto[500];
  va_list args;
  va_start(args, formato);
  std::vsnprintf(texto, sizeof texto, formato, args);
  va_end(args);
  GLOG("DDW: %*s%s\n", g_iNivelLog > 0 ? g_iNivelLog * 3 : 0, "", texto);
}

const char* Tipo(uint8_t full) { return full ? "Fullscreen" : "Windowed"; }

// Channel masks of the back buffer by bytes per pixel.
struct Mascaras {
  uint32_t r, g, b;
};
Mascaras MascarasPorBytes(uint32_t bytes) {
  if (bytes == 2) return {0xF800, 0x07E0, 0x001F};
  if (bytes == 3 || bytes == 4) return {0xFF0000, 0x00FF00, 0x0000FF};
  return {0, 0, 0};
}

}  // namespace

GEDisplay::GEDisplay() = default;

GEDisplay::~GEDisplay() { Libera(); }

int GEDisplay::Init(platform::Window* pVentana, const TModoVideo& modo) {
  m_pVentana = pVentana;
  return Init(
      [pVentana]() -> std::unique_ptr<platform::DisplayBackend> {
        return pVentana ? platform::create_sdl_display_backend(*pVentana) : platform::create_headless_display_backend();
      },
      modo);
}

int GEDisplay::Init(const FabricaDispositivo& fabrica, const TModoVideo& modo) {
  LogDisplay("Init(%dx%dx%d %s)", modo.uAncho, modo.uAlto, modo.uBpp, Tipo(modo.bFullScreen));
  ++g_iNivelLog;
  if (m_bInicializado) {
    // Libera clears the window pointer, which the other overload has just set, so it is carried
    // across the call.
    platform::Window* v = m_pVentana;
    Libera();
    m_pVentana = v;
  }
  m_ModoActual = TModoVideo{};
  m_ModoPedido = modo;
  // Stays 5 when the factory is empty or returns no device.
  int r = 5;
  m_pDD = fabrica ? fabrica() : nullptr;
  if (m_pDD) {
    EnumeraModos();
    LeeModoEscritorio();
    // Must be set before Restore, which otherwise returns 3 at once.
    m_bInicializado = true;
    r = Restore();
  }
  if (r == 0) {
    m_pDD->show_window(platform::WindowShow::kVisible);
    --g_iNivelLog;
    LogDisplay("Init was%s successful", "");
    return 0;
  }
  // A failed Init drops the device too, so the object ends up uninitialised and can be initialised
  // again.
  Libera();
  --g_iNivelLog;
  LogDisplay("Init was%s successful", " not");
  return r;
}

void GEDisplay::LiberaTodo() {
  if (m_pDD && m_bClipper) m_pDD->release_clipper();
  m_bClipper = false;
  m_BackBuffer.Libera();
  m_Primaria.Libera();
}

void GEDisplay::Libera() {
  if (m_bInicializado) {
    m_bOcupado = true;
    m_ModoActual = TModoVideo{};
    // The surfaces and the clipper were made on the device, so they are released while it still
    // exists.
    LiberaTodo();
    m_bOcupado = false;
    m_pDD.reset();
  }
  m_pDD.reset();
  m_pVentana = nullptr;
  m_bInicializado = false;
  m_bOcupado = false;
}

void GEDisplay::EnumeraModos() {
  s_nModos = 0;
  if (!m_pDD) return;
  for (const platform::DriverMode& m : m_pDD->modes()) {
    if (s_nModos == kMaxModos) break;
    if (!m.has_size || m.format.palettised) continue;
    // The green mask tells the two 16-bit layouts apart: 0x03E0 has five bits, giving 16 + 5 - 6 =
    // 15, while 0x07E0 has six and gives 16.
    uint32_t bpp = m.format.bits;
    // A 5-5-5 mode is listed as 15 bits, a 5-6-5 one as 16.
    if (bpp == 16) bpp = 16 + static_cast<uint32_t>(std::popcount(m.format.green_mask)) - 6;
    s_aModos[s_nModos++] = TModoDriver{bpp, m.width, m.height};
  }
}

void GEDisplay::LeeModoEscritorio() {
  if (!m_pDD) return;
  const platform::DesktopInfo d = m_pDD->desktop();
  m_uBppEscritorio = d.bits_per_pixel;
  m_iAreaIzquierda = d.work_left;
  m_iAreaArriba = d.work_top;
  // The largest client area is the work area less the window frame: a work width of 1920 with a
  // frame of 16 leaves 1904.
  m_iMaxAnchoVentana = d.work_width - d.frame_width;
  m_iMaxAltoVentana = d.work_height - d.frame_height;
  LogDisplay("La resolucion del escritorio es %dx%dx%d", m_iMaxAnchoVentana, m_iMaxAltoVentana, m_uBppEscritorio);
}

// On failure the primary may already exist; Restore frees it through LiberaTodo.
int GEDisplay::CreaSuperficies() {
  if (m_Primaria.CreaPrimaria(m_pDD.get(), 0) != 0) return 9;
  const Mascaras m = MascarasPorBytes(m_ModoPedido.uBpp / 8);
  if (m_BackBuffer.CreaOffscreen(m_pDD.get(), m_ModoPedido.uAncho, m_ModoPedido.uAlto, true, m_ModoPedido.uBpp, m.r,
                                 m.g, m.b) != 0)
    return 11;
  return 0;
}

int GEDisplay::PreparaVentana() {
  if (!m_pDD) return 3;
  m_pDD->restore_display_mode();
  if (!m_pDD->set_cooperative(false)) return 8;
  return CreaSuperficies();
}

int GEDisplay::PreparaFullScreen() {
  if (!m_pDD) return 3;
  if (!m_pDD->set_cooperative(true)) return 8;
  if (!m_pDD->set_display_mode(m_ModoPedido.uAncho, m_ModoPedido.uAlto, m_ModoPedido.uBpp)) return 19;
  return CreaSuperficies();
}

int GEDisplay::Restore() {
  if (!m_bInicializado) return 3;
  // With a mode in force this is a successful no-op, so callers that want a rebuild run
  // SuspendeModo first, which sets the depth to 0.
  if (m_bOcupado || m_ModoActual.uBpp != 0) return 0;
  LogDisplay("Restore(): Setting up video mode %dx%dx%d %s", m_ModoPedido.uAncho, m_ModoPedido.uAlto, m_ModoPedido.uBpp,
             Tipo(m_ModoPedido.bFullScreen));
  ++g_iNivelLog;
  m_bOcupado = true;
  int r = m_ModoPedido.bFullScreen ? PreparaFullScreen() : PreparaVentana();
  if (r == 0) {
    if (m_pDD && m_bClipper) m_pDD->release_clipper();
    m_bClipper = false;
    if (!m_pDD || !m_Primaria.EstaCreada()) r = 3;
    else if (!m_pDD->create_clipper()) r = 12;
    else m_bClipper = true;
  }
  if (r == 0) {
    const TInfoSuperficie& i = m_BackBuffer.GetInfo();
    m_ModoActual = TModoVideo{i.uAncho, i.uAlto, i.uBytesPorPixel * 8, m_ModoPedido.bFullScreen};
    // The depth is read back from the surface made, not assumed: a request for 16 bits that yields
    // 4 bytes per pixel gives 32 and ends as 13.
    if (m_ModoActual.uBpp != m_ModoPedido.uBpp) r = 13;
    else m_bMismoFormato = m_Primaria.MismoFormato(m_BackBuffer);
  }
  if (r != 0) {
    LiberaTodo();
    m_ModoActual = TModoVideo{};
  }
  if (r == 13) {
    // The device cannot give this depth: stay without a mode until the next request.
    m_pDD->show_window(platform::WindowShow::kMinimized);
    r = 0;
  } else if (r != 0) {
    m_bOcupado = false;
    --g_iNivelLog;
    LogDisplay("Restore was%s successful", " not");
    return r;
  } else {
    m_pDD->show_window(platform::WindowShow::kNormal);
  }
  // The left edge is rounded down to a multiple of 4, plus 1: a work area starting at 70 puts the
  // window at 69.
  if (!m_ModoPedido.bFullScreen)
    m_pDD->place_window((m_iAreaIzquierda & ~3) + 1, m_iAreaArriba, static_cast<int32_t>(m_ModoPedido.uAncho),
                        static_cast<int32_t>(m_ModoPedido.uAlto), false);
  // Cleared only after the window calls above, so a Restore or Suspende they trigger returns
  // without acting.
  m_bOcupado = false;
  --g_iNivelLog;
  LogDisplay("Restore was%s successful", "");
  return 0;
}

void GEDisplay::SuspendeModo() {
  m_bOcupado = true;
  // Keeps the mode in force as the next request, so Restore brings it back. When already
  // suspended, the earlier request is left alone.
  if (m_ModoActual.uBpp != 0) m_ModoPedido = m_ModoActual;
  LiberaTodo();
  m_ModoActual = TModoVideo{};
  m_bOcupado = false;
}

int GEDisplay::Suspende() {
  if (!m_bInicializado) return 3;
  if (m_bOcupado) return 0;
  SuspendeModo();
  return 0;
}

int GEDisplay::DisplayChange() {
  if (!m_bInicializado) return 3;
  if (m_bOcupado) return 0;
  LeeModoEscritorio();
  // Without a mode only the desktop figures are refreshed; the surfaces wait for a later Restore.
  if (m_ModoActual.uBpp == 0) return 0;
  SuspendeModo();
  return Restore();
}

int GEDisplay::SetFullScreen(bool bFull) {
  if (!m_bInicializado) return 3;
  if (bFull == (m_ModoActual.bFullScreen != 0)) return 0;
  const TModoVideo& base = m_ModoActual.uBpp != 0 ? m_ModoActual : m_ModoPedido;
  // A copy is needed because base may refer to m_ModoActual, which SuspendeModo clears.
  const TModoVideo nuevo{base.uAncho, base.uAlto, base.uBpp, static_cast<uint8_t>(bFull)};
  if (!m_bOcupado) {
    SuspendeModo();
    // After SuspendeModo the request describes the mode being left, so this undoes the display
    // mode only when leaving full screen.
    if (m_ModoPedido.bFullScreen) m_pDD->restore_display_mode();
    m_ModoPedido = nuevo;
  }
  return Restore();
}

int GEDisplay::SetModoVideo(const TModoVideo& modo) {
  if (!m_bInicializado) return 3;
  if (!m_bOcupado) SuspendeModo();
  if (m_ModoPedido.bFullScreen) m_pDD->restore_display_mode();
  // Stored after SuspendeModo, which would otherwise overwrite it with the old mode.
  m_ModoPedido = modo;
  return Restore();
}

int GEDisplay::TestVideoMode(const TModoVideo& m) {
  if (!m_bInicializado) return 3;
  bool valido;
  if (m.bFullScreen) {
    // Full screen needs an exact match, depth included: a 5-5-5 mode is listed as 15, so asking
    // for 16 does not find it.
    valido = std::any_of(s_aModos, s_aModos + s_nModos, [&](const TModoDriver& d) {
      return d.uAncho == m.uAncho && d.uAlto == m.uAlto && d.uBpp == m.uBpp;
    });
  } else {
    // Compared as signed 64-bit values, so a negative maximum rejects the size instead of turning
    // into a huge unsigned number. The requested depth plays no part for a window.
    valido = static_cast<int64_t>(m.uAncho) <= m_iMaxAnchoVentana &&
             static_cast<int64_t>(m.uAlto) <= m_iMaxAltoVentana && m_uBppEscritorio >= 8;
  }
  LogDisplay("TestVideoMode(): El modo de video %dx%dx%d %s%s es valido", m.uAncho, m.uAlto, m.uBpp,
             Tipo(m.bFullScreen), valido ? "" : " no");
  return valido ? 0 : 1;
}

int GEDisplay::LockBackBuffer(TInfoSuperficie** pp) {
  *pp = nullptr;
  if (!m_bInicializado) return 3;
  if (!m_BackBuffer.EstaCreada()) return 20;
  const int r = m_BackBuffer.Lock(pp);
  if (r == 0) return 0;
  // One retry: if the surface can be restored, the second lock's result is final; if not, the
  // first error is returned.
  if (m_BackBuffer.Restaura(*m_pDD)) return m_BackBuffer.Lock(pp);
  return r;
}

void GEDisplay::UnlockBackBuffer(TInfoSuperficie** pp) {
  if (!m_bInicializado) {
    *pp = nullptr;
    return;
  }
  m_BackBuffer.Unlock(pp);
}

int GEDisplay::Flip(uint32_t numEsperas) {
  if (!m_bInicializado) return 3;
  // Having no mode is not an error here, so a frame loop can keep calling while the display is
  // suspended.
  if (m_ModoActual.uBpp == 0) return 0;
  for (uint32_t i = 0; i < numEsperas; ++i)
    if (!m_pDD->wait_vertical_blank()) break;
  if (m_ModoActual.bFullScreen && m_bMismoFormato) {
    if (!m_Primaria.EstaCreada()) return 1;
    Presenta();
    return 0;
  }
  return Presenta();
}

int GEDisplay::Presenta() {
  if (!m_Primaria.EstaCreada() || !m_BackBuffer.EstaCreada() || !m_pDD) return 1;
  const int32_t w = static_cast<int32_t>(m_ModoActual.uAncho), h = static_cast<int32_t>(m_ModoActual.uAlto);
  // The primary stands for the window's client area: the frame goes to its top-left corner,
  // converted when the formats differ.
  m_Primaria.Blit(0, 0, m_BackBuffer, 0, 0, w, h, m_bMismoFormato);
  const platform::DisplaySurface* frente = m_Primaria.GetSuperficieDD();
  return frente && m_pDD->present(*frente, m_ModoActual.uAncho, m_ModoActual.uAlto) ? 0 : 1;
}

// Shows the primary as it stands, without copying the back buffer, so pixels patched into it
// survive.
int GEDisplay::present_primary() {
  const platform::DisplaySurface* frente = m_Primaria.GetSuperficieDD();
  if (!m_bInicializado || m_ModoActual.uBpp == 0 || !frente || !m_Primaria.EstaCreada()) return 1;
  return m_pDD->present(*frente, m_ModoActual.uAncho, m_ModoActual.uAlto) ? 0 : 1;
}

// Goes through Presenta, which copies the back buffer over the primary again and so replaces
// anything patched there.
int GEDisplay::Repinta() {
  if (!m_Primaria.EstaCreada()) return 1;
  Presenta();
  return 0;
}

int GEDisplay::LiberaSuperficies() {
  if (m_bInicializado) {
    // Unlike SuspendeModo, this does not save the mode in force; a later Restore starts from the
    // last request.
    m_ModoActual = TModoVideo{};
    LiberaTodo();
  }
  m_bOcupado = false;
  return 0;
}

void GEDisplay::MantenEnAreaDeTrabajo() {
  if (!m_bInicializado || m_ModoActual.bFullScreen) return;
  LeeModoEscritorio();
  if (m_ModoActual.uBpp == 0) return;
  int32_t x = 0, y = 0;
  m_pDD->window_position(x, y);
  // Only the left and top edges are enforced: with a work area at (0, 0), a window at (-20, 50)
  // moves to (0, 50), and one past the right or bottom edge stays put.
  if (x < m_iAreaIzquierda || y < m_iAreaArriba)
    m_pDD->move_window(std::max(x, m_iAreaIzquierda), std::max(y, m_iAreaArriba));
}
