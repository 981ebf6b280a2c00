/*
 * Tests the path from a raw joystick reading to game input, along with the virtual mouse pointer
 * and the on-screen traces. A fake device feeds readings to InputDevice, which the controllers
 * reach through a global pointer; the PC controller turns changes into button codes, and the
 * console one converts the reading to a pad layout first. Controllers compare each reading with
 * the previous one, so tests make one Update to set the baseline, alter the shared reading, and
 * update again. The factory and review functions choose between the two controllers and fall back
 * to the PC one when no supported pad is present.
 */
#include "AppWindow/ControlJoy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppWindow/InputDevice.h"
#include "AppWindow/RatonInput.h"
#include "AppWindow/InputReceiver.h"
#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Platform/Events.h"
#include "Platform/Input.h"
#include "Platform/Window.h"
#include "Support/CapturaLog.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/SuperficiePrueba.h"

namespace VELTA_UNICO {

namespace {

using test_support::LogCapture;

// Reads through pointers to the fixture's fields, so a test can change the reading or pull the
// plug after InputDevice has taken ownership of the object. A false result from read stands for an
// unplugged device.
struct FakeJoystick : platform::JoystickDevice {
  uint16_t v, p;
  bool* conectado;
  platform::JoystickReading* lectura;
  FakeJoystick(uint16_t vendor, uint16_t product, bool* c, platform::JoystickReading* l)
      : v(vendor), p(product), conectado(c), lectura(l) {}
  uint16_t vendor() const override { return v; }
  uint16_t product() const override { return p; }
  std::string name() const override { return "fake pad"; }
  bool read(platform::JoystickReading& out) override {
    if (!*conectado) return false;
    out = *lectura;
    return true;
  }
};

// Records the joystick events a controller reports.
struct Receptor : InputReceiver {
  std::vector<std::string> ev;
  void Cerrar() override {}
  void CaptureChanged() override {}
  void MouseOut() override {}
  void KeyDown(int32_t, int32_t) override {}
  void KeyUp(int32_t, int32_t) override {}
  void Char(int32_t, int32_t) override {}
  void MouseMove(int32_t, int32_t) override {}
  void MouseWheel(int32_t, int32_t, int32_t, int32_t) override {}
  void LButtonDown(int32_t, int32_t) override {}
  void MButtonDown(int32_t, int32_t) override {}
  void RButtonDown(int32_t, int32_t) override {}
  void LButtonUp(int32_t, int32_t) override {}
  void MButtonUp(int32_t, int32_t) override {}
  void RButtonUp(int32_t, int32_t) override {}
  void LButtonDblClk(int32_t, int32_t) override {}
  void MButtonDblClk(int32_t, int32_t) override {}
  void RButtonDblClk(int32_t, int32_t) override {}
  // Events are kept as D or U followed by the code in upper-case hexadecimal without a prefix, so
  // code 0x10020 pressed becomes "D10020".
  void JoyButtonDown(uint32_t c) override { ev.push_back("D" + hex(c)); }
  void JoyButtonUp(uint32_t c) override { ev.push_back("U" + hex(c)); }
  int32_t GetModo() const override { return 0; }
  static std::string hex(uint32_t c) {
    char b[16];
    std::snprintf(b, sizeof(b), "%X", c);
    return b;
  }
};

class JoyFixture : public ::testing::Test {
 protected:
  void SetUp() override { g_pInputDevice = &device; }
  void TearDown() override {
    // The device is declared first and so destroyed last. Releasing it here happens while
    // conectado and lectura, which the fake points to, still exist.
    device.Libera();
    g_pInputDevice = nullptr;
  }
  void Conecta(uint16_t vendor, uint16_t product) {
    // InitCon also answers 0 for a pad that is then not accepted, so success here does not mean
    // that HayJoystick is true. Calling it again within a test replaces the joystick.
    ASSERT_EQ(device.InitCon(std::make_unique<FakeJoystick>(vendor, product, &conectado, &lectura)), 0);
  }
  InputDevice device;
  bool conectado = true;
  platform::JoystickReading lectura;
  Receptor receptor;
};

TEST_F(JoyFixture, OnlyKnownPadsAreOpened) {
  struct Caso {
    uint16_t vendor, product;
    int32_t tipo;
    const char* nombre;
  };
  // A pair of zeros counts as an anonymous joystick and is opened as type 4; an unlisted non-zero
  // pair, as in the last row, gives no joystick at all.
  const Caso casos[] = {{0x0433, 0x1102, 0, "Gamepad cutre de CH Products"},
                        {0x045E, 0x0028, 1, "Cosa rara de Mocosoft"},
                        {0x047D, 0x4006, 2, "Eliminator Shock de Gravis"},
                        {0x22BA, 0x0002, 3, "Pad Azulito transparente de ELECOM"},
                        {0, 0, 4, "Joystick anonimo"},
                        {0x045E, 0x028E, JOY_NINGUNO, "NINGUNO"}};
  for (const auto& c : casos) {
    LogCapture log;
    Conecta(c.vendor, c.product);
    EXPECT_EQ(device.GetTipoJoystick(), c.tipo);
    EXPECT_EQ(device.HayJoystick(), c.tipo != JOY_NINGUNO);
    EXPECT_STREQ(InputDevice::NombreTipo(device.GetTipoJoystick()), c.nombre);
    if (c.tipo != JOY_NINGUNO) {
      EXPECT_NE(log.text.find(std::string("INF: Encontrado Joystick: ") + c.nombre), std::string::npos);
    }
  }
}

TEST_F(JoyFixture, AnUnpluggedJoystickMeansNoJoystickFromThenOn) {
  Conecta(0, 0);
  TDatosCrudosJoy d;
  EXPECT_EQ(device.LeeJoystick(d), 0);
  conectado = false;
  LogCapture log;
  EXPECT_EQ(device.LeeJoystick(d), 1);
  EXPECT_NE(log.text.find("CEBOLLON: no debes sacar el joystick mientras juegas"), std::string::npos);
  EXPECT_FALSE(device.HayJoystick());
  // Plugging it back in changes nothing: the device was given up at the failed read, and only a
  // new InitCon brings one back.
  conectado = true;
  EXPECT_EQ(device.LeeJoystick(d), 1);
}

TEST_F(JoyFixture, PcAxesAreNormalisedWithTheirEnds) {
  const TRangosEjes r{0, 32767, 65535};
  struct Caso {
    int32_t v, norm, mask;
  };
  // The rows pin both thresholds: 0x3FFE is still low and 0x3FFF is not, 0xBFFF is still neutral
  // and 0xC000 is high. Readings outside the range are clamped first, so -500 becomes 0 and 70000
  // becomes 65535.
  const Caso casos[] = {{0, 0, DIR_BAJO}, {65535, 65535, DIR_ALTO}, {32767, 32767, 0},
                        {0x3FFE, 0x3FFE, DIR_BAJO}, {0x3FFF, 0x3FFF, 0}, {0xBFFF, 0xBFFF, 0},
                        {0xC000, 0xC000, DIR_ALTO}, {-500, 0, DIR_BAJO}, {70000, 65535, DIR_ALTO}};
  for (const auto& c : casos) {
    TDatosCrudosJoy crudo{};
    // All bits set means a centred hat. The zeroed structure would otherwise mean a hat held up,
    // since 0 is an angle.
    for (auto& p : crudo.rgdwPOV) p = 0xFFFFFFFFu;
    crudo.lX = c.v;
    TEstadoJoyPC e;
    ControlJoyInterfazPC::Procesa(crudo, r, e);
    EXPECT_EQ(e.aEjes[0], c.norm) << c.v;
    EXPECT_EQ(e.aDirEjes[0], c.mask) << c.v;
  }
}

TEST(ControlJoyPC, PovValuesGiveDirectionMasks) {
  // Angles are hundredths of a degree, clockwise from up. The mask has 1 for up, 2 for right, 4
  // for down and 8 for left, so 4500 gives 1 + 2 = 3 and 31500 gives 8 + 1 = 9.
  const std::pair<uint32_t, int32_t> casos[] = {{0, 1},     {4500, 3},  {9000, 2},  {13500, 6}, {18000, 4},
                                                {22500, 12}, {27000, 8}, {31500, 9}, {0xFFFFFFFFu, 0}};
  for (auto [pov, mask] : casos) EXPECT_EQ(ControlJoyInterfazPC::MascaraPOV(pov), mask) << pov;
  LogCapture log;
  // An angle outside the eight known ones counts as centred and is logged.
  EXPECT_EQ(ControlJoyInterfazPC::MascaraPOV(1234), 0);
  EXPECT_NE(log.text.find("valor no reconocido (1234) de un POV"), std::string::npos);
}

TEST_F(JoyFixture, PcControllerReportsChangesInItsOrder) {
  Conecta(0, 0);
  ControlJoyInterfazPC pc(&receptor);
  pc.Update();
  EXPECT_TRUE(receptor.ev.empty()) << "the first reading only sets the previous state";
  // Three changes before one Update show the reporting order: buttons first, then the hat, then
  // the axes. The hat at 4500 produces two events, 10020 for up and 10022 for right.
  lectura.pov[0] = 4500;
  lectura.buttons[3] = 0x80;
  lectura.axes[4] = 0;  // Ry low shares its code with slider 0's low end
  pc.Update();
  EXPECT_EQ(receptor.ev, (std::vector<std::string>{"D10003", "D10020", "D10022", "D10038"}));
  EXPECT_TRUE(pc.GetBotonStatusIN(0x10020));
  EXPECT_TRUE(pc.GetBotonStatusIN(0x10022));
  EXPECT_FALSE(pc.GetBotonStatusIN(0x10021));
  EXPECT_TRUE(pc.GetBotonStatusIN(0x10003));
  EXPECT_TRUE(pc.GetBotonStatusIN(0x10038));
  EXPECT_FALSE(pc.GetBotonStatusIN(0x10039));
  EXPECT_FALSE(pc.GetBotonStatusIN(0x1003C));
  // A code outside the joystick range is answered with false.
  EXPECT_FALSE(pc.GetBotonStatusIN(5));
  receptor.ev.clear();
  // The hat turns from up-right to right, mask 3 to mask 2. Right is held in both readings, so
  // only the release of up is reported.
  lectura.pov[0] = 9000;
  pc.Update();
  EXPECT_EQ(receptor.ev, (std::vector<std::string>{"U10020"}));
  receptor.ev.clear();
  lectura.axes[6] = 0;  // slider 0 low while Ry is still low: reported again by the slider
  // Both axes change before the same Update. Axis 4 returns to the centre and sends the release,
  // then axis 6 goes low and sends a press with the same code, so the order in which axes are
  // visited decides the last event.
  lectura.axes[4] = 32767;
  pc.Update();
  EXPECT_EQ(receptor.ev, (std::vector<std::string>{"U10038", "D10038"}));
}

TEST_F(JoyFixture, PcControllerWithoutJoystickIsSilentAndNothingIsHeld) {
  ControlJoyInterfazPC pc(&receptor);
  pc.Update();
  pc.Update();
  EXPECT_TRUE(receptor.ev.empty());
  // With no joystick opened, every code in this span must read as not held.
  for (uint32_t c = 0x10000; c < 0x1003C; ++c) EXPECT_FALSE(pc.GetBotonStatusIN(c));
}

TEST(ControlJoyPC, RangesThatCannotDivideFallBackToTheFullRange) {
  ControlJoyInterfazPC pc;
  const int32_t buenos[] = {100, 200, 300};
  EXPECT_EQ(pc.SetRangos(buenos, 3), 0);
  EXPECT_EQ(pc.GetRangos().Max, 300);
  // Out of order but without equal neighbours, so the divisions by their differences still work:
  // the call returns 1 yet keeps the values. A result of 1 therefore does not by itself mean that
  // they were discarded.
  const int32_t desordenados[] = {100, 400, 300};
  EXPECT_EQ(pc.SetRangos(desordenados, 3), 1);
  EXPECT_EQ(pc.GetRangos().Med, 400) << "values that still divide are kept";
  // Equal values would make those differences zero, so the full range of 0 to 65535 replaces them.
  const int32_t iguales[] = {5, 5, 5};
  EXPECT_EQ(pc.SetRangos(iguales, 3), 1);
  EXPECT_EQ(pc.GetRangos().Min, 0);
  EXPECT_EQ(pc.GetRangos().Max, 65535);
  // Three values are needed; a count of two is refused.
  EXPECT_EQ(pc.SetRangos(buenos, 2), 1);
}

TEST(ControlJoyPC, InitReadsTheRangesOfTheSampleMapping) {
  CGestorFicheros ficheros;
  ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
  CGestorMsb msb;
  msb.Init();
  // Init finds the mapping through these globals. They point at locals of this test and must be
  // cleared before it ends, or later tests would use dead objects.
  g_pGestorFicheros = &ficheros;
  g_pGestorMsb = &msb;
  ControlJoyInterfazPC pc;
  EXPECT_EQ(pc.Init(), 0);
  EXPECT_EQ(pc.GetRangos().Min, 0);
  EXPECT_EQ(pc.GetRangos().Med, 32767);
  EXPECT_EQ(pc.GetRangos().Max, 65535);
  // Pointing the file manager at a folder that does not exist makes the same Init fail, and the
  // controller must still be left with a usable range.
  ficheros.Init("/nonexistent/");
  LogCapture log;
  EXPECT_EQ(pc.Init(), 1);
  EXPECT_NE(log.text.find("no se ha podido cargar el fichero de configuracion del controlador de Joystick"),
            std::string::npos);
  EXPECT_EQ(pc.GetRangos().Max, 65535);
  g_pGestorFicheros = nullptr;
  g_pGestorMsb = nullptr;
}

TEST(ControlJoyConsolas, AnalogStickOfType2) {
  // The two halves are scaled separately around 32511. At the lower limit, 3200, the result is
  // -126 and anything below it is -127; at the upper limit, 55000, it is 127 and anything above it
  // is 128.
  const std::pair<int32_t, int32_t> casos[] = {{32511, 0},  {3200, -126}, {3199, -127}, {55000, 127},
                                               {55001, 128}, {0, -127},    {65535, 128}};
  for (auto [v, s] : casos) EXPECT_EQ(ControlJoyInterfazConsolas::ValorAnalogico(v, 3200, 32511, 55000), s) << v;
}

TEST(ControlJoyConsolas, PadTables) {
  TDatosCrudosJoy c{};
  for (auto& p : c.rgdwPOV) p = 0xFFFFFFFFu;
  c.lX = c.lY = 32767;
  TDatosActualesJoy pad;
  // Type 0: button 5 turns the stick into the cursor keys.
  c.rgbButtons[5] = 0x80;
  c.lY = 0;
  // With button 5 held, a stick fully up becomes the up key and the axis itself stays at 0.
  ControlJoyInterfazConsolas::Convierte(0, c, pad);
  EXPECT_EQ(pad.aBotones[BOTON_CURSOR_U], 1);
  EXPECT_EQ(pad.iEjeY, 0);
  // The same lY of 0 now reaches the axis as -128. The pad structure is reused, so this also
  // checks that the earlier cursor key is cleared by the new conversion.
  c.rgbButtons[5] = 0;
  c.rgbButtons[7] = 0x80;
  c.lX = 0xFFFF;
  ControlJoyInterfazConsolas::Convierte(0, c, pad);
  EXPECT_EQ(pad.aBotones[BOTON_CURSOR_U], 0);
  EXPECT_EQ(pad.iEjeX, 128);
  EXPECT_EQ(pad.iEjeY, -128);
  // Type 1: POV sectors.
  TDatosCrudosJoy c1{};
  for (auto& p : c1.rgdwPOV) p = 0xFFFFFFFFu;
  c1.rgdwPOV[0] = 4500;
  ControlJoyInterfazConsolas::Convierte(1, c1, pad);
  // The hat drives the stick here: up-right gives half deflection on both axes, with up negative.
  EXPECT_EQ(pad.iEjeX, 64);
  EXPECT_EQ(pad.iEjeY, -64);
  // Button 7 sends the hat to the cursor keys instead. The angle 13500 lies between right and
  // down, so both keys are set and the axis returns to 0.
  c1.rgbButtons[7] = 1;
  c1.rgdwPOV[0] = 13500;
  ControlJoyInterfazConsolas::Convierte(1, c1, pad);
  EXPECT_EQ(pad.aBotones[BOTON_CURSOR_R], 1);
  EXPECT_EQ(pad.aBotones[BOTON_CURSOR_D], 1);
  EXPECT_EQ(pad.aBotones[BOTON_CURSOR_U], 0);
  EXPECT_EQ(pad.iEjeX, 0);
  // Type 3: buttons and hat.
  TDatosCrudosJoy c3{};
  c3.rgbButtons[0] = 1;
  c3.rgbButtons[9] = 1;  // not the central button on this pad
  c3.rgdwPOV[0] = 31500;
  // On this type a reading of 49280 must come out as 0 and 65000 as the full 128.
  c3.lX = 49280;
  c3.lY = 65000;
  ControlJoyInterfazConsolas::Convierte(3, c3, pad);
  EXPECT_EQ(pad.aBotones[BOTON_A], 1);
  EXPECT_EQ(pad.aBotones[BOTON_CENTRAL], 0);
  EXPECT_EQ(pad.aBotones[BOTON_CURSOR_U], 1);
  EXPECT_EQ(pad.aBotones[BOTON_CURSOR_L], 1);
  EXPECT_EQ(pad.iEjeX, 0);
  EXPECT_EQ(pad.iEjeY, 128);
}

TEST_F(JoyFixture, ConsoleControllerReportsButtonsAndKeepsAHistory) {
  Conecta(0x047D, 0x4006);  // type 2
  ControlJoyInterfazConsolas pad(&receptor);
  ASSERT_EQ(pad.Init(), 0);
  pad.Update();
  lectura.buttons[3] = 1;  // Y
  lectura.axes[0] = 3200;
  pad.Update();
  // Console codes are positions in the pad layout, not raw button numbers: raw button 3 is Y on
  // this pad and is reported as 0. The stick movement adds no event and shows only in the current
  // data.
  EXPECT_EQ(receptor.ev, (std::vector<std::string>{"D0"}));
  ASSERT_NE(pad.GetDatosActualesJoystickIC(), nullptr);
  EXPECT_EQ(pad.GetDatosActualesJoystickIC()->iEjeX, -126);
  lectura.buttons[3] = 0;
  pad.Update();
  EXPECT_EQ(pad.GetCantLineas(), 2);
  EXPECT_STREQ(pad.GetLinea(0), "BOTON_Y  UP");
  EXPECT_STREQ(pad.GetLinea(1), "BOTON_Y  DOWN");
}

TEST_F(JoyFixture, ConsoleInterfaceWithoutAKnownPadFallsBackToThePc) {
  Conecta(0, 0);  // anonymous: not a pad the console interface knows
  // The flag goes in as the wish and comes back as the outcome: the factory sets it to false when
  // it has to create the PC controller. That is why it is set again before the second attempt.
  bool consolas = true;
  auto c = CreaControlJoy(consolas, &receptor);
  EXPECT_FALSE(consolas);
  EXPECT_NE(dynamic_cast<ControlJoyInterfazPC*>(c.get()), nullptr);
  ControlJoyInterfazConsolas directo(&receptor);
  // Built directly, without the factory, the console controller has no fallback and simply fails
  // its Init.
  EXPECT_EQ(directo.Init(), 1);
  Conecta(0x22BA, 0x0002);
  consolas = true;
  c = CreaControlJoy(consolas, &receptor);
  EXPECT_TRUE(consolas);
  EXPECT_NE(dynamic_cast<ControlJoyInterfazConsolas*>(c.get()), nullptr);
  LogCapture log;
  ControlJoyInterfazPC pc;
  // Only the console controller has pad data. The PC one answers null and logs the name of the
  // call.
  EXPECT_EQ(pc.GetDatosActualesJoystickIC(), nullptr);
  EXPECT_NE(log.text.find("'GetDatosActualesJoystickIC'"), std::string::npos);
}

TEST(RatonInputTest, TheVirtualPointerStaysInsideTheClipRectangle) {
  auto window = platform::Window::create({"Vorstelan 2", 640, 480, false});
  ASSERT_NE(window, nullptr);
  platform::pump_messages(*window);
  InputDevice device;
  device.InitCon(nullptr);
  g_pInputDevice = &device;
  RatonInput raton;
  raton.Init(window.get());
  raton.Activa(50, 60);
  // The rectangle is left, top, width and height, and setting it puts the pointer in its middle:
  // 100 + 201 / 2 = 200 and 50 + 101 / 2 = 100, in whole numbers.
  raton.SetClip(TRectangulo{100, 50, 201, 101});
  int32_t x, y;
  raton.GetPosVirtual(x, y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
  // The last two arguments are the relative movement. 200 - 500 would be -300, so x stops at the
  // left edge, 100, and y does not change.
  platform::inject::motion(*window, 0, 0, -500, 0);
  platform::pump_messages(*window);
  raton.Avanza(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  // The far edges are the last points inside: 100 + 201 - 1 = 300 and 50 + 101 - 1 = 150.
  platform::inject::motion(*window, 0, 0, 1000, 1000);
  platform::pump_messages(*window);
  raton.Avanza(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 150);
  // The pointer already sits in the corner, yet GetMovimiento must give 3 and 4: it reports
  // movement, not change of position. The earlier movements were used up by Avanza and do not add
  // to it.
  platform::inject::motion(*window, 0, 0, 3, 4);
  platform::pump_messages(*window);
  raton.Update();
  int32_t dx, dy, dz;
  raton.GetMovimiento(dx, dy, dz);
  EXPECT_EQ(dx, 3);
  EXPECT_EQ(dy, 4);
  raton.Desactiva();
  EXPECT_FALSE(raton.EstaActivo());
  // An inactive mouse must report no movement, rather than repeating the last one.
  raton.Update();
  raton.GetMovimiento(dx, dy, dz);
  EXPECT_EQ(dx, 0);
  g_pInputDevice = nullptr;
}

}  // namespace

namespace {

// Whether anything was drawn in rows [y0, y1).
bool HayTinta(prueba::SuperficiePrueba& s, int y0, int y1, int x0 = 0, int x1 = 640) {
  // Any non-zero pixel counts and the columns run over [x0, x1), so the surface has to be filled
  // with 0 before each drawing that is checked.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (s.at(x, y) != 0) return true;
  return false;
}

TEST_F(JoyFixture, TheJoystickPanelShowsTheReadingAndThePressedButtons) {
  prueba::SuperficiePrueba sup(640, 480);
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  device.DrawTrazas(&ctx);
  EXPECT_TRUE(HayTinta(sup, 0, 16));
  EXPECT_FALSE(HayTinta(sup, 16, 480)) << "without a joystick only the title";
  Conecta(0, 0);
  lectura.buttons[2] = 1;
  // Wiped before redrawing; otherwise ink from the previous panel would satisfy the checks.
  sup.llena(0);
  device.DrawTrazas(&ctx);
  EXPECT_TRUE(HayTinta(sup, 25, 41));
  EXPECT_TRUE(HayTinta(sup, 125, 141, 150, 180)) << "button 2 at x 150";
  EXPECT_FALSE(HayTinta(sup, 125, 141, 180, 640));
  conectado = false;
  sup.llena(0);
  // The drawing takes its own reading, so it discovers the missing joystick by itself and shows
  // one line of text instead of the panel.
  device.DrawTrazas(&ctx);
  EXPECT_TRUE(HayTinta(sup, 20, 36));
  EXPECT_FALSE(HayTinta(sup, 40, 480));
}

TEST_F(JoyFixture, ThePadTraceFadesAfterItsTimer) {
  Conecta(0x047D, 0x4006);
  ControlJoyInterfazConsolas pad(&receptor);
  pad.Init();
  pad.Update();
  lectura.buttons[1] = 1;
  pad.Update();
  prueba::SuperficiePrueba sup(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  sup.llena(0);
  pad.DrawTrazasIC(&ctx);
  EXPECT_TRUE(HayTinta(sup, 400, 416));
  // One drawing above and 48 here make 49, and the line must still be there; the fiftieth, below,
  // removes it. The timer counts calls to the drawing, not time.
  for (int i = 0; i < 48; ++i) pad.DrawTrazasIC(&ctx);
  EXPECT_EQ(pad.GetCantLineas(), 1);
  pad.DrawTrazasIC(&ctx);
  EXPECT_EQ(pad.GetCantLineas(), 0) << "fifty frames after the last line";
}

}  // namespace

namespace {

TEST_F(JoyFixture, AConsolePadUnpluggedWhilePlayingGivesWayToThePc) {
  Conecta(0x22BA, 0x0002);
  bool consolas = true;
  auto c = CreaControlJoy(consolas, &receptor);
  ASSERT_TRUE(consolas);
  // The global has to follow whichever controller is current. RevisaControlJoy must update it
  // along with c when it replaces the object, or it would be left pointing at a destroyed one.
  g_pControlJoy = c.get();
  c->Init();
  RevisaControlJoy(c, consolas, &receptor);
  EXPECT_EQ(g_pControlJoy, c.get()) << "the pad is still there";
  conectado = false;
  LogCapture log;
  // The loss is noticed by the failed read inside Update, so an Update must come before
  // RevisaControlJoy can act on it.
  c->Update();
  EXPECT_NE(log.text.find("CEBOLLON"), std::string::npos);
  RevisaControlJoy(c, consolas, &receptor);
  EXPECT_FALSE(consolas);
  EXPECT_NE(dynamic_cast<ControlJoyInterfazPC*>(c.get()), nullptr);
  EXPECT_EQ(g_pControlJoy, c.get());
  c->Update();
  EXPECT_FALSE(c->GetBotonStatusIN(0x10000));
  // Cleared before c goes out of scope and destroys the controller.
  g_pControlJoy = nullptr;
}

}  // namespace

// The developer's console trace asks for the pad's drawing every frame: without a console
// controller the refusal is logged once, not once a frame.
TEST(ControlJoySinConsola, TheTraceRefusalIsLoggedOnce) {
  // Implements only what it needs to be created, so the call below reaches the base class's
  // DrawTrazasIC. That one only logs its refusal here, which lets the test pass a null context.
  struct JoySinConsola : ControlJoy {
    int32_t Init() override { return 0; }
    void Update() override {}
  } joy;
  test_support::LogCapture log;
  for (int i = 0; i < 5; ++i) joy.DrawTrazasIC(nullptr);
  EXPECT_EQ(log.count("'DrawTrazasIC'"), 1u) << log.text;
}

}  // namespace VELTA_UNICO
