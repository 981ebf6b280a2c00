/*
 * Exercises GEDisplay through a fake device, checking the return codes, the current mode and the
 * stored request after each step. The fixture shares one record with the fake: a test sets failure
 * flags or desktop values there, calls the display, then reads back the counters and the window
 * rectangle. The fake consults the record on every call, so a flag changed after Init affects the
 * next operation. Two final tests use the headless backend instead and follow real pixels to the
 * front buffer.
 */
#include "EngineGrafico/Display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "Platform/DisplayBackend.h"

namespace VELTA_UNICO {

namespace {

// What the fake device was told, and which step must fail; outlives the device.
struct Registro {
  // Each flag makes one device call fail for as long as it is set, so a test can clear it and
  // retry on the same device.
  bool fallaCooperativo = false, fallaModo = false, fallaPrimaria = false, fallaSuperficie = false,
       fallaClipper = false, fallaVblank = false, fallaPresenta = false;
  uint32_t bitsSuperficie = 0;  // non-zero: surfaces come back with this depth whatever is asked
  // The last two values are taken off the work area when a windowed size is tested: 1024 - 8 =
  // 1016 and 768 - 30 = 738 is the largest that fits.
  platform::DesktopInfo escritorio{16, 0, 0, 1024, 768, 8, 30};
  std::vector<platform::DriverMode> modos;
  // clippers is a balance, not a total: it goes up on creation and down on release, so 0 at the
  // end rules out both a leak and a double release.
  int esperas = 0, presentaciones = 0, clippers = 0, restauraciones = 0;
  bool minimizada = false;
  // Last window rectangle. The fake also reports x and y as the window's position, so writing them
  // here acts as the user dragging the window.
  int32_t x = 0, y = 0, ancho = 0, alto = 0;
  // Once per surface: each new surface refuses locks until restore_surface clears the refusal.
  bool fallaLockUnaVez = false;
  std::shared_ptr<platform::DisplaySurface> ultimoFrente;
};

class FakeDisplay final : public platform::DisplayBackend {
 public:
  explicit FakeDisplay(std::shared_ptr<Registro> r) : r_(std::move(r)) {}
  std::vector<platform::DriverMode> modes() override { return r_->modos; }
  platform::DesktopInfo desktop() override { return r_->escritorio; }
  bool set_cooperative(bool) override { return !r_->fallaCooperativo; }
  // Accepts any size and leaves escritorio alone, so a primary created after a mode change still
  // has the desktop's size and depth.
  bool set_display_mode(uint32_t, uint32_t, uint32_t) override { return !r_->fallaModo; }
  void restore_display_mode() override {}
  std::shared_ptr<platform::DisplaySurface> create_primary() override {
    if (r_->fallaPrimaria) return nullptr;
    const uint32_t bits = r_->escritorio.bits_per_pixel;
    // Any desktop depth other than 32 yields a 5-6-5 primary.
    const platform::PixelFormat f = bits == 32 ? platform::PixelFormat{32, false, 0xFF0000, 0xFF00, 0xFF}
                                               : platform::kFormatRgb565;
    return std::make_shared<platform::DisplaySurface>(uint32_t(r_->escritorio.work_width),
                                                      uint32_t(r_->escritorio.work_height), f);
  }
  std::shared_ptr<platform::DisplaySurface> create_surface(uint32_t w, uint32_t h,
                                                           const platform::PixelFormat& f) override {
    if (r_->fallaSuperficie) return nullptr;
    platform::PixelFormat g = f;
    if (r_->bitsSuperficie) g = platform::PixelFormat{r_->bitsSuperficie, false, 0xFF0000, 0xFF00, 0xFF};
    auto s = std::make_shared<platform::DisplaySurface>(w, h, g);
    if (r_->fallaLockUnaVez) s->set_refuse_lock(true);
    return s;
  }
  bool restore_surface(platform::DisplaySurface& s) override {
    ++r_->restauraciones;
    s.set_refuse_lock(false);
    return true;
  }
  bool create_clipper() override {
    if (r_->fallaClipper) return false;
    ++r_->clippers;
    return true;
  }
  void release_clipper() override { --r_->clippers; }
  bool wait_vertical_blank() override {
    // Counted before the result is decided, so a failed wait shows up in esperas too; present
    // counts its calls the same way.
    ++r_->esperas;
    return !r_->fallaVblank;
  }
  bool present(const platform::DisplaySurface&, uint32_t, uint32_t) override {
    ++r_->presentaciones;
    return !r_->fallaPresenta;
  }
  bool upload(const platform::DisplaySurface&, uint32_t, uint32_t) override { return !r_->fallaPresenta; }
  void place_window(int32_t x, int32_t y, int32_t w, int32_t h, bool) override {
    r_->x = x, r_->y = y, r_->ancho = w, r_->alto = h;
  }
  void show_window(platform::WindowShow how) override {
    // kVisible leaves the flag untouched, so a later plain show cannot hide that the window was
    // minimized.
    if (how != platform::WindowShow::kVisible) r_->minimizada = how == platform::WindowShow::kMinimized;
  }
  void window_position(int32_t& x, int32_t& y) override { x = r_->x, y = r_->y; }
  void move_window(int32_t x, int32_t y) override { r_->x = x, r_->y = y; }

 private:
  std::shared_ptr<Registro> r_;
};

class Display : public ::testing::Test {
 protected:
  std::shared_ptr<Registro> reg = std::make_shared<Registro>();
  GEDisplay display;
  GEDisplay::FabricaDispositivo fabrica() {
    // The lambda holds its own reference to the current record. Capturing this would make a device
    // built later use whatever record reg had been replaced with.
    auto r = reg;
    return [r]() -> std::unique_ptr<platform::DisplayBackend> { return std::make_unique<FakeDisplay>(r); };
  }
  static TModoVideo Modo(uint32_t w, uint32_t h, bool full, uint32_t bpp = 16) {
    return TModoVideo{w, h, bpp, uint8_t(full)};
  }
  // Tests read uBpp == 0 in the result as "no mode set".
  TModoVideo Actual() {
    TModoVideo m;
    display.GetModoVideo(m);
    return m;
  }
};

}  // namespace

TEST_F(Display, CadaPasoQueFallaDaSuCodigoYNoDejaNada) {
  struct Caso {
    const char* paso;
    bool Registro::*fallo;
    bool full;
    int codigo;
  } casos[] = {
      {"cooperativo", &Registro::fallaCooperativo, false, 8}, {"cooperativo", &Registro::fallaCooperativo, true, 8},
      {"modo", &Registro::fallaModo, true, 19},               {"primaria", &Registro::fallaPrimaria, false, 9},
      {"primaria", &Registro::fallaPrimaria, true, 9},        {"superficie", &Registro::fallaSuperficie, false, 11},
      {"clipper", &Registro::fallaClipper, false, 12},
  };
  // The same display goes through every case, so each failed Init must also leave it fit for
  // another one.
  for (const Caso& c : casos) {
    reg = std::make_shared<Registro>();
    (*reg).*c.fallo = true;
    EXPECT_EQ(display.Init(fabrica(), Modo(640, 480, c.full)), c.codigo) << c.paso << " full " << c.full;
    EXPECT_FALSE(display.EstaInicializado()) << c.paso;
    EXPECT_EQ(reg->clippers, 0) << c.paso;
  }
  reg = std::make_shared<Registro>();
  // A factory that yields no device has its own code, 5; the calls after it find no device and
  // answer 3.
  EXPECT_EQ(display.Init([] { return std::unique_ptr<platform::DisplayBackend>(); }, Modo(640, 480, false)), 5);
  EXPECT_EQ(display.Restore(), 3);
  EXPECT_EQ(display.Suspende(), 3);
  EXPECT_EQ(display.TestVideoMode(Modo(640, 480, false)), 3);
}

TEST_F(Display, RestauracionFallidaGuardaLaPeticion) {
  ASSERT_EQ(display.Init(fabrica(), Modo(320, 240, false)), 0);
  EXPECT_EQ(Actual().uBpp, 16u);
  EXPECT_EQ(Actual().uAncho, 320u);
  EXPECT_EQ(display.Suspende(), 0);
  EXPECT_EQ(Actual().uBpp, 0u);
  EXPECT_FALSE(display.GetBackBuffer().EstaCreada());
  // The primary is created before this step fails, so Restore has to drop it again as well as
  // report 11.
  reg->fallaSuperficie = true;
  EXPECT_EQ(display.Restore(), 11);
  EXPECT_FALSE(display.GetPrimaria().EstaCreada());
  EXPECT_EQ(Actual().uBpp, 0u);
  EXPECT_EQ(display.GetModoPedido().uAncho, 320u);
  reg->fallaSuperficie = false;
  EXPECT_EQ(display.Restore(), 0);
  EXPECT_EQ(Actual().uAncho, 320u);
  EXPECT_EQ(display.Restore(), 0);  // a mode exists: nothing happens
  display.Libera();
  EXPECT_FALSE(display.EstaInicializado());
  EXPECT_EQ(reg->clippers, 0);
}

TEST_F(Display, ProfundidadDistintaDejaSinModoYMinimiza) {
  // The back buffer is asked for at 16 bits and comes back at 32. Init still returns 0 and keeps
  // the device, but leaves no mode.
  reg->bitsSuperficie = 32;
  EXPECT_EQ(display.Init(fabrica(), Modo(320, 240, false)), 0);
  EXPECT_TRUE(display.EstaInicializado());
  EXPECT_EQ(Actual().uBpp, 0u);
  EXPECT_TRUE(reg->minimizada);
  EXPECT_FALSE(display.GetBackBuffer().EstaCreada());
}

TEST_F(Display, VentanaEnElAreaDeTrabajo) {
  for (auto [izq, esperado] : {std::pair{0, 1}, {6, 5}}) {
    reg = std::make_shared<Registro>();
    reg->escritorio.work_left = izq;
    reg->escritorio.work_top = 20;
    ASSERT_EQ(display.Init(fabrica(), Modo(320, 240, false)), 0);
    EXPECT_EQ(reg->x, esperado);
    EXPECT_EQ(reg->y, 20);
    EXPECT_EQ(reg->ancho, 320);
    EXPECT_FALSE(reg->minimizada);
  }
  // The record of the last round is still in use, with its work area starting at x = 6: -50 is
  // pulled to 6, while y = 100 is already inside and stays.
  reg->x = -50, reg->y = 100;
  display.MantenEnAreaDeTrabajo();
  EXPECT_EQ(reg->x, 6);
  EXPECT_EQ(reg->y, 100);
}

TEST_F(Display, PantallaCompletaYModos) {
  // Of the 105 modes two are skipped below, leaving 103, yet the count checked after Init stops at
  // 100.
  for (int i = 0; i < 105; ++i)
    reg->modos.push_back(platform::DriverMode{uint32_t(100 + i), 100, platform::kFormatRgb565, true});
  reg->modos[1].format.green_mask = 0x03E0;  // 5-5-5: listed as 15 bits
  reg->modos[2].format = platform::PixelFormat{8, true, 0, 0, 0};  // not RGB: skipped
  reg->modos[3].has_size = false;                                    // skipped
  ASSERT_EQ(display.Init(fabrica(), Modo(100, 100, true)), 0);
  EXPECT_EQ(GEDisplay::s_nModos, 100u);
  // Same size, different depth: the 5-5-5 mode is refused at 16 bits and accepted at 15, so depth
  // is part of the match.
  EXPECT_EQ(display.TestVideoMode(Modo(101, 100, true)), 1);
  EXPECT_EQ(display.TestVideoMode(Modo(101, 100, true, 15)), 0);
  EXPECT_EQ(display.TestVideoMode(Modo(104, 100, true)), 0);
  EXPECT_EQ(display.TestVideoMode(Modo(205, 100, true)), 1);  // the 103rd driver mode was not recorded
  EXPECT_EQ(display.TestVideoMode(Modo(1016, 738, false)), 0);
  EXPECT_EQ(display.TestVideoMode(Modo(1017, 738, false)), 1);
  EXPECT_EQ(Actual().bFullScreen, 1);
  EXPECT_EQ(display.SetFullScreen(false), 0);
  EXPECT_EQ(Actual().bFullScreen, 0);
  EXPECT_EQ(Actual().uAncho, 100u);
  EXPECT_EQ(display.SetFullScreen(false), 0);
  display.Suspende();
  EXPECT_EQ(display.SetFullScreen(false), 0);  // no mode: clear flag already
  EXPECT_EQ(Actual().uBpp, 0u);
  EXPECT_EQ(display.SetModoVideo(Modo(200, 150, false)), 0);
  EXPECT_EQ(Actual().uAncho, 200u);
  // The switch fails after the old mode is gone, but the request already says full screen. Restore
  // therefore completes the switch, at 200 by 150, a size absent from the driver list.
  reg->fallaModo = true;
  EXPECT_EQ(display.SetFullScreen(true), 19);
  EXPECT_EQ(Actual().uBpp, 0u);
  EXPECT_EQ(display.GetModoPedido().bFullScreen, 1);
  reg->fallaModo = false;
  EXPECT_EQ(display.Restore(), 0);
  EXPECT_EQ(Actual().bFullScreen, 1);
  EXPECT_EQ(display.DisplayChange(), 0);
  EXPECT_EQ(Actual().uAncho, 200u);
}

TEST_F(Display, FlipEsperaYPresenta) {
  ASSERT_EQ(display.Init(fabrica(), Modo(16, 8, false)), 0);
  EXPECT_EQ(display.Flip(2), 0);
  EXPECT_EQ(reg->esperas, 2);
  EXPECT_EQ(display.Flip(0), 0);
  EXPECT_EQ(reg->esperas, 2);
  reg->fallaVblank = true;
  display.Flip(5);
  EXPECT_EQ(reg->esperas, 3);  // stops at the first failed wait
  // One present per Flip, including the one whose wait failed.
  EXPECT_EQ(reg->presentaciones, 3);
  reg->fallaPresenta = true;
  EXPECT_EQ(display.Presenta(), 1);
  // Repinta reports only whether there is a mode: 0 here although the present fails, 1 once
  // suspended. Flip without a mode returns 0.
  EXPECT_EQ(display.Repinta(), 0);
  display.Suspende();
  EXPECT_EQ(display.Flip(1), 0);  // no mode: nothing
  EXPECT_EQ(display.Repinta(), 1);
}

TEST_F(Display, PresentarCopiaElFrameAlFrente) {
  reg->escritorio.bits_per_pixel = 32;  // the primary differs: converted copy
  ASSERT_EQ(display.Init(fabrica(), Modo(4, 2, false)), 0);
  TInfoSuperficie* info = nullptr;
  ASSERT_EQ(display.LockBackBuffer(&info), 0);
  ASSERT_NE(info, nullptr);
  reinterpret_cast<uint16_t*>(info->pixels)[1] = 0xF800;
  display.UnlockBackBuffer(&info);
  EXPECT_EQ(info, nullptr);
  ASSERT_EQ(display.Flip(0), 0);
  uint32_t v;
  // Pixel 1 sits at byte 2 in the 16-bit back buffer and at byte 4 in the 32-bit primary.
  std::memcpy(&v, display.GetPrimaria().GetSuperficieDD()->data() + 4, 4);
  // The five red bits are shifted up without filling the low ones: 0xF800 gives 0xF8, not 0xFF.
  EXPECT_EQ(v, 0xF80000u);
  // A patch on the primary is shown as it is, without copying the back buffer over it.
  const int antes = reg->presentaciones;
  std::memset(display.GetPrimaria().GetSuperficieDD()->data(), 0xAB, 4);
  EXPECT_EQ(display.present_primary(), 0);
  EXPECT_EQ(reg->presentaciones, antes + 1);
  EXPECT_EQ(display.GetPrimaria().GetSuperficieDD()->data()[0], 0xAB);
  EXPECT_EQ(display.client_rect().ancho, 4);
  display.Suspende();
  EXPECT_EQ(display.present_primary(), 1);
}

TEST_F(Display, LockDelBackBuffer) {
  // A junk non-null value proves that a failed lock clears the caller's pointer.
  TInfoSuperficie* info = reinterpret_cast<TInfoSuperficie*>(1);
  EXPECT_EQ(display.LockBackBuffer(&info), 3);
  EXPECT_EQ(info, nullptr);
  // Must be set before Init, because the fake reads it when the surface is created.
  reg->fallaLockUnaVez = true;  // lost surface: restored and locked again
  ASSERT_EQ(display.Init(fabrica(), Modo(8, 8, false)), 0);
  EXPECT_EQ(display.LockBackBuffer(&info), 0);
  EXPECT_EQ(reg->restauraciones, 1);
  display.UnlockBackBuffer(&info);
  display.LiberaSuperficies();
  // 20 means a device without surfaces, as opposed to 3 for no device at all.
  EXPECT_EQ(display.LockBackBuffer(&info), 20);
  display.Libera();
  info = reinterpret_cast<TInfoSuperficie*>(1);
  display.UnlockBackBuffer(&info);
  EXPECT_EQ(info, nullptr);
}

TEST(DisplayHeadless, InitSinVentana) {
  GEDisplay d;
  // The cast selects the Window overload rather than the one taking a factory.
  ASSERT_EQ(d.Init(static_cast<platform::Window*>(nullptr), TModoVideo{640, 480, 16, 0}), 0);
  EXPECT_EQ(d.Flip(0), 0);
}

// A full-screen mode larger than the desktop still reaches the front buffer whole.
TEST(DisplayHeadless, PantallaCompletaMayorQueElEscritorioLlegaEntera) {
  GEDisplay d;
  ASSERT_EQ(d.Init([] { return platform::create_headless_display_backend(320, 200); }, TModoVideo{640, 480, 16, 1}), 0);
  TInfoSuperficie* info = nullptr;
  ASSERT_EQ(d.LockBackBuffer(&info), 0);
  // The largest value is 639 * 7 + 479 * 13 = 10700, so the mask never cuts, and the five points
  // checked below all have different values.
  const auto pixel = [](uint32_t x, uint32_t y) { return uint16_t((x * 7 + y * 13) & 0xFFFF); };
  for (uint32_t y = 0; y < 480; ++y)
    for (uint32_t x = 0; x < 640; ++x) { const uint16_t v = pixel(x, y); std::memcpy(info->pixels + y * info->pitch + x * 2, &v, 2); }
  d.UnlockBackBuffer(&info);
  ASSERT_EQ(d.Flip(0), 0);
  GESuperficieDD& frente = d.GetPrimaria();
  ASSERT_GE(frente.GetInfo().uAncho, 640u);
  ASSERT_GE(frente.GetInfo().uAlto, 480u);
  TInfoSuperficie* f = nullptr;
  ASSERT_EQ(frente.Lock(&f), 0);
  // All but the first point lie outside the 320 by 200 desktop, so a front buffer clipped to it
  // would fail.
  for (auto [x, y] : {std::pair{0u, 0u}, {639u, 0u}, {0u, 479u}, {639u, 479u}, {400u, 300u}}) {
    uint16_t v;
    std::memcpy(&v, f->pixels + y * f->pitch + x * 2, 2);
    EXPECT_EQ(v, pixel(x, y)) << x << "," << y;
  }
  frente.Unlock(&f);
}

}  // namespace VELTA_UNICO
