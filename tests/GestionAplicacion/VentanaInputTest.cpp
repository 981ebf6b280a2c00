// From injected device events through the main window and the input-device manager to the
// records the application manager receives.
#include <gtest/gtest.h>

#include "AppWindow/AppWindow.h"
#include "EngineGrafico/Display.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "InputFixture.h"
#include "Platform/Events.h"
#include "Platform/Window.h"
#include "Support/GlobalScope.h"
#include "Support/VentanaPrueba.h"

namespace VELTA_UNICO {

namespace {

// Events injected into the platform window are pumped into the main window, passed to the
// input-device manager and dealt out to a host that stores them as records. A test injects a
// batch, calls Frame once and then reads the stored records and the manager's key and button
// state. Nothing injected shows up before Frame has run its three steps in order.
class VentanaInput : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    // A fatal failure inside Abre returns only from Abre; this macro makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(prueba.Abre(gestor));
  }
  void Frame() {
    platform::pump_messages(w());
    prueba.ventana.Run();
    gestor.Reparte();
  }
  platform::Window& w() { return prueba.w(); }
  test_support::VentanaPrueba prueba;
};

TEST_F(VentanaInput, ModifiersHeldKeysAndDoubleClicksComeFromTheEvents) {
  platform::inject::key(w(), 0x10, true);  // Shift
  platform::inject::key(w(), 'A', true);
  platform::inject::key(w(), 'A', true, true);
  platform::inject::button(w(), 0, true, 30, 40);
  platform::inject::button(w(), 0, false, 30, 40);
  platform::inject::button(w(), 0, true, 32, 41);
  Frame();
  // Three key events, three button events and the frame's pointer sample make 7.
  ASSERT_EQ(host.eventos.size(), 7u);
  EXPECT_EQ(host.eventos[1].iTipo, EVI_KEYDOWN);
  EXPECT_EQ(host.eventos[1].a, 'A');
  EXPECT_EQ(host.eventos[1].b, 0);
  EXPECT_EQ(host.eventos[1].uModificadores, MOD_SHIFT);
  EXPECT_EQ(host.eventos[2].b, 1) << "auto-repeat";
  EXPECT_EQ(host.eventos[3].iTipo, EVI_LBUTTONDOWN);
  EXPECT_EQ(host.eventos[5].iTipo, EVI_LBUTTONDBLCLK) << "same button, close in time and place";
  EXPECT_EQ(host.eventos[6].iTipo, EVI_MOUSEMOVE) << "the frame's pointer sample comes after the messages";
  EXPECT_TRUE(gestor.GetTeclas().TeclaPulsada(0x10));
  // The second press was not yet released, so bit 0 is still set.
  EXPECT_EQ(gestor.GetBotones().uBits, 1u);
  platform::inject::key(w(), 0x10, false);
  platform::inject::button(w(), 0, false, 32, 41);
  Frame();
  EXPECT_FALSE(gestor.GetTeclas().TeclaPulsada(0x10));
  EXPECT_EQ(gestor.GetBotones().uBits, 0u);
}

TEST_F(VentanaInput, TheCloseButtonRaisesTheQuitRequestAndCharactersArriveAsBytes) {
  // Static, so the lambda below can count without capturing.
  static int peticiones = 0;
  TServiciosVentana servicios;
  servicios.fnPideFinPrograma = [] { ++peticiones; };
  test_support::ScopedValue conServicios(g_ServiciosVentana, servicios);
  // Two UTF-8 bytes, C3 A7, become the one byte E7.
  platform::inject::text(w(), "\xC3\xA7");  // ç
  platform::inject::window_event(w(), platform::inject::WindowEvent::close);
  Frame();
  EXPECT_EQ(peticiones, 1);
  ASSERT_EQ(host.eventos.size(), 1u);
  EXPECT_EQ(host.eventos[0].iTipo, EVI_CHAR);
  EXPECT_EQ(host.eventos[0].a, 0xE7);
}

}  // namespace

}  // namespace VELTA_UNICO
