/*
 * Checks how the application window turns platform messages into calls on its input receiver, and
 * how closing, minimising and capture affect it. Events are injected into a real platform window,
 * pumped through it, and compared as text with what a recording receiver wrote down. Some messages
 * go straight to WndProc instead, where the return value or an edited structure matters. Pointer
 * movement takes a further step: the pump only delivers it, and Run, called once per frame,
 * reports it. The tests rely on the global window pointer, so just one window can be initialised
 * at a time.
 */
#include "AppWindow/AppWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppWindow/InputReceiver.h"
#include "EngineGrafico/Display.h"
#include "Platform/DebugOutput.h"
#include "Platform/Events.h"
#include "Platform/Window.h"
#include "Support/VentanaPrueba.h"

namespace VELTA_UNICO {

namespace {

namespace wm = platform::wm;

// Writes down every operation the window forwards.
struct Anotador : InputReceiver {
  std::vector<std::string> ops;
  // Returned by GetModo; the window asks it before sampling the pointer, and the playback test
  // sets it to 1.
  int32_t modo = 0;
  // Arguments left out are written as 0, which is why an operation without parameters reads
  // "Cerrar 0 0" in the expectations.
  void anota(const char* op, int a = 0, int b = 0) { ops.push_back(std::string(op) + " " + std::to_string(a) + " " + std::to_string(b)); }
  void Cerrar() override { anota("Cerrar"); }
  void CaptureChanged() override { anota("CaptureChanged"); }
  void MouseOut() override { anota("MouseOut"); }
  void KeyDown(int32_t vk, int32_t r) override { anota("KeyDown", vk, r); }
  void KeyUp(int32_t vk, int32_t r) override { anota("KeyUp", vk, r); }
  void Char(int32_t c, int32_t r) override { anota("Char", c, r); }
  void MouseMove(int32_t x, int32_t y) override { anota("MouseMove", x, y); }
  // Only x and the wheel delta are kept; y and the last argument are dropped.
  void MouseWheel(int32_t x, int32_t, int32_t d, int32_t) override { anota("MouseWheel", x, d); }
  void LButtonDown(int32_t x, int32_t y) override { anota("LButtonDown", x, y); }
  void MButtonDown(int32_t x, int32_t y) override { anota("MButtonDown", x, y); }
  void RButtonDown(int32_t x, int32_t y) override { anota("RButtonDown", x, y); }
  void LButtonUp(int32_t x, int32_t y) override { anota("LButtonUp", x, y); }
  void MButtonUp(int32_t x, int32_t y) override { anota("MButtonUp", x, y); }
  void RButtonUp(int32_t x, int32_t y) override { anota("RButtonUp", x, y); }
  void LButtonDblClk(int32_t x, int32_t y) override { anota("LButtonDblClk", x, y); }
  void MButtonDblClk(int32_t x, int32_t y) override { anota("MButtonDblClk", x, y); }
  void RButtonDblClk(int32_t x, int32_t y) override { anota("RButtonDblClk", x, y); }
  void JoyButtonDown(uint32_t c) override { anota("JoyButtonDown", static_cast<int>(c)); }
  void JoyButtonUp(uint32_t c) override { anota("JoyButtonUp", static_cast<int>(c)); }
  int32_t GetModo() const override { return modo; }
};

// Opens a window wired to the recorder for each test. The order of the members matters: gestor
// comes before prueba and so outlives the window that reports to it, and ventana is a reference
// into prueba, which must already exist.
class VentanaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(prueba.Abre(gestor));
    ASSERT_EQ(g_pAppWindow, &ventana);
    // Opening the window may itself produce operations; they are dropped so that each test starts
    // from an empty record.
    gestor.ops.clear();
  }
  std::vector<std::string> Bombea() {
    // Cleared before pumping, so the result holds this pump's operations alone. The list is not
    // cleared afterwards: a later Run appends to it.
    gestor.ops.clear();
    platform::pump_messages(w());
    return gestor.ops;
  }
  platform::Window& w() { return prueba.w(); }

  Anotador gestor;
  test_support::VentanaPrueba prueba;
  AppWindow& ventana = prueba.ventana;
};

TEST_F(VentanaFixture, ASecondInitIsRefused) {
  AppWindow otra;
  TModoVideo modo;
  // Result 3 is the refusal while another window is registered. The checks below make sure the
  // refused call left the first window, its display mode and the global pointer as they were.
  EXPECT_EQ(otra.Init("", 1, modo, &gestor), 3);
  EXPECT_EQ(otra.GetVentana(), nullptr);
  EXPECT_EQ(g_pAppWindow, &ventana);
  TModoVideo info;
  EXPECT_EQ(ventana.GetInfoDisplay(info), 0);
  EXPECT_EQ(info.uAncho, 640u);
  EXPECT_EQ(info.uBpp, 16u);
}

TEST_F(VentanaFixture, TheLeftEdgeIsKeptOneModuloFour) {
  // The edge is rounded down to a multiple of four and one is added: 6 gives 4 + 1 = 5, and -6
  // gives -8 + 1 = -7. Zero is the exception and stays 0.
  const std::pair<int, int> casos[] = {{6, 5}, {8, 9}, {-6, -7}, {-1, -3}, {1, 1}, {0, 0}};
  for (auto [x, esperado] : casos) {
    platform::WindowPos pos;
    pos.x = x;
    // The structure travels as an address in the last parameter, and WndProc corrects x in place.
    const int64_t r = ventana.WndProc(wm::WINDOWPOSCHANGING, 0, reinterpret_cast<int64_t>(&pos));
    EXPECT_EQ(pos.x, esperado) << x;
    EXPECT_EQ(r, 0);
  }
  platform::WindowPos fija;
  fija.x = 6;
  // With this flag the position is not being changed, so x must stay 6 instead of becoming 5.
  fija.flags = wm::SWP_NOMOVE;
  ventana.WndProc(wm::WINDOWPOSCHANGING, 0, reinterpret_cast<int64_t>(&fija));
  EXPECT_EQ(fija.x, 6);
}

TEST_F(VentanaFixture, KeysAreForwardedAndOnlyAltF4ReachesTheDefaultProcedure) {
  platform::inject::key(w(), 0x73, true);  // F4 alone
  EXPECT_EQ(Bombea(), (std::vector<std::string>{"KeyDown 115 0"}));
  platform::inject::key(w(), 0x73, false);
  platform::inject::key(w(), 0x12, true);
  platform::inject::key(w(), 0x73, true);
  // 18 is Alt and 115 is F4. Both presses are still forwarded to the receiver, and the close
  // follows them; the second number is 0 for a press and 1 for a release.
  EXPECT_EQ(Bombea(), (std::vector<std::string>{"KeyUp 115 1", "KeyDown 18 0", "KeyDown 115 0", "Cerrar 0 0"}));
  EXPECT_EQ(ventana.WndProc(wm::KEYDOWN, 0x41, 0), 0);
}

TEST_F(VentanaFixture, CloseIsIgnoredWhileNotAllowed) {
  ventana.SetCierrePermitido(false);
  platform::inject::window_event(w(), platform::inject::WindowEvent::close);
  EXPECT_TRUE(Bombea().empty());
  TModoVideo info;
  ventana.GetInfoDisplay(info);
  // A colour depth of 0 is how a suspended display shows itself in these tests, so 16 means it is
  // still running.
  EXPECT_EQ(info.uBpp, 16u) << "nor is the display suspended";
  ventana.SetCierrePermitido(true);
  platform::inject::window_event(w(), platform::inject::WindowEvent::close);
  EXPECT_EQ(Bombea(), (std::vector<std::string>{"Cerrar 0 0"}));
  ventana.GetInfoDisplay(info);
  EXPECT_EQ(info.uBpp, 0u) << "closing suspends the display first";
}

TEST_F(VentanaFixture, MinimiseSuspendsAndRestoreBringsTheModeBack) {
  TModoVideo info;
  platform::inject::window_event(w(), platform::inject::WindowEvent::minimized);
  Bombea();
  ventana.GetInfoDisplay(info);
  EXPECT_EQ(info.uBpp, 0u);
  platform::inject::window_event(w(), platform::inject::WindowEvent::restored);
  Bombea();
  ventana.GetInfoDisplay(info);
  EXPECT_EQ(info.uBpp, 16u);
}

TEST_F(VentanaFixture, MouseMessagesCarryTheirPositionsAndWheelDelta) {
  platform::inject::button(w(), 0, true, 12, 34);
  platform::inject::button(w(), 2, false, 5, 6);
  platform::inject::wheel(w(), -1);
  // The two UTF-8 bytes C3 B1 are one character, U+00F1, and must arrive as a single Char with
  // code 241.
  platform::inject::text(w(), "\xC3\xB1");
  auto ops = Bombea();
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0], "LButtonDown 12 34");
  EXPECT_EQ(ops[1], "RButtonUp 5 6");
  EXPECT_EQ(ops[2].rfind("MouseWheel", 0), 0u);
  // One notch towards the user is -1 when injected and -120 in the message. The x position is left
  // unchecked.
  EXPECT_NE(ops[2].find(" -120"), std::string::npos);
  EXPECT_EQ(ops[3], "Char 241 0");
}

TEST_F(VentanaFixture, OnlyACaptureLostToSomethingElseIsReported) {
  ventana.SetCapture();
  // Giving up the capture voluntarily must report nothing, whereas losing it with the focus,
  // below, must.
  EXPECT_TRUE(ventana.ReleaseCapture());
  EXPECT_TRUE(gestor.ops.empty());
  ventana.SetCapture();
  platform::inject::window_event(w(), platform::inject::WindowEvent::focus_lost);
  EXPECT_EQ(Bombea(), (std::vector<std::string>{"CaptureChanged 0 0"}));
}

TEST_F(VentanaFixture, ThePerFrameSampleReportsMovesAndOneMouseOut) {
  platform::inject::motion(w(), 100, 200);
  Bombea();
  ventana.Run();
  ventana.Run();
  // Run was called twice for one movement; the second call found the same position and stayed
  // silent. The exact match also shows that the pump added no report of its own.
  EXPECT_EQ(gestor.ops, (std::vector<std::string>{"MouseMove 100 200"})) << "no move, no report";
  platform::inject::window_event(w(), platform::inject::WindowEvent::leave);
  Bombea();
  ventana.Run();
  ventana.Run();
  EXPECT_EQ(gestor.ops, (std::vector<std::string>{"MouseOut 0 0"}));
  platform::inject::motion(w(), 101, 200);
  Bombea();
  ventana.Run();
  EXPECT_EQ(gestor.ops, (std::vector<std::string>{"MouseMove 101 200"}));
}

TEST_F(VentanaFixture, ACapturedPointerIsFollowedOutsideTheClientArea) {
  ventana.SetCapture();
  platform::inject::motion(w(), -20, 700);
  Bombea();
  ventana.Run();
  EXPECT_EQ(gestor.ops, (std::vector<std::string>{"MouseMove -20 700"}));
  // The pointer has not moved since the last sample. Only the capture made its outside position
  // reportable, so the next Run treats it as having left.
  ventana.ReleaseCapture();
  gestor.ops.clear();
  ventana.Run();
  EXPECT_EQ(gestor.ops, (std::vector<std::string>{"MouseOut 0 0"})) << "outside the client area without capture";
}

TEST_F(VentanaFixture, NothingIsSampledDuringPlayback) {
  gestor.modo = 1;
  platform::inject::motion(w(), 10, 10);
  Bombea();
  ventana.Run();
  EXPECT_TRUE(gestor.ops.empty());
}

TEST(AppWindowLibera, ClearsTheGlobalAndTheWindow) {
  Anotador g;
  {
    AppWindow v;
    TModoVideo modo;
    modo.uAncho = 320;
    modo.uAlto = 200;
    modo.uBpp = 16;
    ASSERT_EQ(v.Init("", 1, modo, &g), 0);
    // Released explicitly inside the block, so the destructor then runs on a window already let
    // go; the check after the block covers that second step.
    v.Libera();
    EXPECT_EQ(g_pAppWindow, nullptr);
    EXPECT_EQ(v.GetVentana(), nullptr);
    EXPECT_EQ(v.GetGestor(), nullptr);
  }
  EXPECT_EQ(g_pAppWindow, nullptr);
}

}  // namespace

namespace {

TEST_F(VentanaFixture, AWindowedModeLetsTheScreenSaverRunAndStaysWhenDeactivated) {
  int cierres = 0;
  for (const auto& op : gestor.ops) cierres += op.rfind("Cerrar", 0) == 0;
  ventana.WndProc(wm::SYSCOMMAND, wm::SC_SCREENSAVE, 0);
  // Losing activation leaves a windowed display at 16 bits, unlike minimising, which suspends it.
  ventana.WndProc(wm::ACTIVATE, wm::WA_INACTIVE, 0);
  TModoVideo info;
  ventana.GetInfoDisplay(info);
  EXPECT_EQ(info.uBpp, 16u);
  // The close reaches the receiver within this call, as nothing is pumped before the check.
  ventana.WndProc(wm::SYSCOMMAND, wm::SC_CLOSE, 0);
  EXPECT_EQ(gestor.ops.back(), "Cerrar 0 0") << "other system commands go to the default procedure";
  EXPECT_EQ(cierres, 0);
}

}  // namespace

}  // namespace VELTA_UNICO
