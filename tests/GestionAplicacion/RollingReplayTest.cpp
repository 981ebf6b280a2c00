// Record, then replay: input from injected device events drives a stand-in mission whose state
// hash per tick depends on everything it is given; the replay of the recording must give the
// same events and the same hash on every tick.
#include "AppWindow/AppWindow.h"
#include "EngineGrafico/Display.h"
#include "GestionAplicacion/EstadoTeclas.h"
#include "Platform/Events.h"
#include "Platform/Window.h"
#include "RollingFixture.h"
#include "Support/VentanaPrueba.h"

namespace VELTA_UNICO {

namespace {

// A mission stand-in: folds each tick's held keys and buttons, relative motion (while it asks for
// the relative mode) and input events into a running hash.
struct MisionFalsa {
  uint64_t hash = 1469598103934665603ull;
  int32_t tick = 0;
  std::vector<uint64_t> hashes;
  std::vector<std::vector<std::string>> eventos;
  std::vector<std::string> pendientes;

  void Mezcla(int64_t v) {
    hash ^= static_cast<uint64_t>(v);
    hash *= 1099511628211ull;
  }
  void Recibe(const TEventoInput& e) {
    pendientes.push_back(std::to_string(e.iTipo) + " " + std::to_string(e.a) + " " + std::to_string(e.b) + " " +
                         std::to_string(e.uModificadores) + " " + std::to_string(e.iClase));
  }
  static bool QuiereRelativo(int32_t t) { return t >= 20 && t < 30; }
  void Tick(const GestorDispositivosInput& g, RatonInput& raton) {
    Mezcla(tick);
    Mezcla(g.GetTeclas().GetBits());
    Mezcla(g.GetBotones().uBits);
    if (raton.EstaActivo()) {
      int32_t dx, dy, dz;
      raton.GetMovimiento(dx, dy, dz);
      Mezcla(dx * 7 + dy * 13 + dz);
    }
    for (const std::string& s : pendientes)
      for (char c : s) Mezcla(c);
    hashes.push_back(hash);
    eventos.push_back(pendientes);
    pendientes.clear();
    ++tick;
    // The coupling the game screen does after the mission's run.
    if (QuiereRelativo(tick) && !raton.EstaActivo()) raton.Activa(100, 100);
    if (!QuiereRelativo(tick) && raton.EstaActivo()) raton.Desactiva();
  }
};

class RollingReplay : public RollingFixture {
 protected:
  void SetUp() override {
    RollingFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(prueba.Abre(gestor));
  }
  void TearDown() override {
    prueba.ventana.Libera();
    RollingFixture::TearDown();
  }
  platform::Window& w() { return prueba.w(); }

  // One frame of the recording: the script's device input for frame f, then the dispatch and the tick.
  void FrameGrabado(int32_t f, MisionFalsa& m) {
    const int32_t held0 = EstadoTeclas::GetTecla(0), held3 = EstadoTeclas::GetTecla(3);
    switch (f) {
      case 5: platform::inject::key(w(), held0, true); break;
      case 6: platform::inject::key(w(), 'A', true); break;
      case 7: platform::inject::key(w(), 'A', true, true); break;
      case 8: platform::inject::key(w(), 'A', false); break;
      case 12: platform::inject::button(w(), 0, true, 30, 40); break;
      case 13: platform::inject::button(w(), 0, false, 30, 40); break;
      case 14:
        platform::inject::button(w(), 0, true, 31, 41);
        platform::inject::button(w(), 0, false, 31, 41);
        platform::inject::button(w(), 0, true, 31, 41);
        break;
      case 15: platform::inject::button(w(), 0, false, 31, 41); break;
      case 18: platform::inject::key(w(), held0, false); break;
      case 19: platform::inject::key(w(), held3, true); break;
      case 25: platform::inject::button(w(), 2, true, 0, 0); break;
      case 27: platform::inject::button(w(), 2, false, 0, 0); break;
      case 33: platform::inject::key(w(), held3, false); break;
      case 40: platform::inject::motion(w(), 200, 150); break;
      case 46: platform::inject::key(w(), 'B', true); break;
      case 47: platform::inject::key(w(), 'B', false); break;
      default: break;
    }
    // What the reader would have read from the device this frame.
    if (raton.EstaActivo()) raton.SetMovimiento(f, -f, f % 3 == 0 ? 120 : 0);
    platform::pump_messages(w());
    prueba.ventana.Run();
    gestor.Reparte();
    m.Tick(gestor, raton);
  }

  test_support::VentanaPrueba prueba;
};

TEST_F(RollingReplay, TheReplayDeliversTheSameEventsAndHashesOnEveryTick) {
  constexpr int32_t kFrames = 60;
  MisionFalsa grabada;
  host.alRecibir = [&](const TEventoInput& e) { grabada.Recibe(e); };
  ASSERT_EQ(gestor.IniciaGrabacion([&](RollingRecorder&) {
    return grabadorReal.Inicia("MISIONES\\M1", "M1", "OUTPUT\\DEMO.ROL", 1, 1, false);
  }),
            0);
  for (int32_t f = 0; f < kFrames; ++f) FrameGrabado(f, grabada);
  gestor.ParaGrabacion();
  raton.Desactiva();
  const std::string demo = Lee("OUTPUT/DEMO.ROL");
  ASSERT_NE(demo.find("GEMO"), std::string::npos);
  ASSERT_NE(demo.find("SMOB 1"), std::string::npos);
  ASSERT_NE(demo.find("B1DC"), std::string::npos);
  ASSERT_NE(demo.find("#### 10"), std::string::npos);

  for (int vez = 0; vez < 2; ++vez) {
    MisionFalsa repetida;
    host.alRecibir = [&](const TEventoInput& e) { repetida.Recibe(e); };
    raton.SetMovimiento(0, 0, 0);
    ASSERT_EQ(gestor.IniciaReproduccion([&](RollingPlayer&) { return player.Inicia("DEMO.ROL", "", false, false); }), 0);
    for (int32_t f = 0; f < kFrames; ++f) {
      gestor.Reparte();
      repetida.Tick(gestor, raton);
    }
    for (int32_t t = 0; t < kFrames; ++t) {
      EXPECT_EQ(repetida.eventos[size_t(t)], grabada.eventos[size_t(t)]) << "replay " << vez << " tick " << t;
      EXPECT_EQ(repetida.hashes[size_t(t)], grabada.hashes[size_t(t)]) << "replay " << vez << " tick " << t;
    }
    for (int i = 0; i < 20 && gestor.GetModo() == MODO_REPRODUCIENDO; ++i) gestor.Reparte();
    EXPECT_EQ(gestor.GetModo(), MODO_NORMAL) << "the playback ends by itself";
    raton.Desactiva();
  }
}

}  // namespace

}  // namespace VELTA_UNICO
