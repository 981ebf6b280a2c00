// The world viewers' camera animations: travels and followings, stepped zooms and turns to the
// nearest allowed view, run through a viewer over the fake scenarios; the travel's saved record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Juego/GestorVentanas/Ventanas/AnimacionesCamara.h"
#include "Support/CapturaLog.h"
#include "Utils/StreamGrabacarga.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// Gives each test a fresh mission with one viewer. Animations owned by the viewer advance through
// Frame(); a ViajeCamara or GiroCamara declared in a test is not known to the viewer's frame and
// is stepped by calling its Run().
struct Animaciones : ::testing::Test {
  MisionVisores mision;
  void SetUp() override { ASSERT_EQ(mision.Construye(TInfoVisor{0, 400, 300, 0, 1}), 0); }
  VentanaVisorMundo& v() { return *mision.g->GetVisor(0); }
  void Frame() {
    v().InicioFrame();
    v().Run();
    v().FinFrame();
  }
  // Shows the 3D scenario at the angles (degrees).
  void Vista3D(float rot, float incl) {
    // SetVista takes the inclination before the rotation, in degrees; SetAngulos takes the
    // rotation first, in binary angles. Swapping either pair still compiles.
    const float p[3] = {1000, 700, 0};
    v().SetVista(1, p, -1, incl, rot, 1.0f, nullptr, true);
    v().SetAngulos(AnguloDeGrados(rot), AnguloDeGrados(incl));
  }
};

TEST(AngulosCamara, ConversionsAndDifferences) {
  // A full turn is 2^32 units, so 90 degrees are 2^30. One degree is 11930464.7 units and the
  // fraction is cut off.
  EXPECT_EQ(AnguloDeGrados(90), 0x40000000u);
  EXPECT_EQ(AnguloDeGrados(1), 11930464u);
  // Read as signed, 0xC0000000 is -2^30: the sign is dropped and the size of the difference
  // remains.
  EXPECT_FLOAT_EQ(GradosDeDiferencia(int32_t(0xC0000000u)), 90.0f);
  // The most negative difference counts as 2^31 - 1.
  EXPECT_FLOAT_EQ(GradosDeDiferencia(INT32_MIN), float(double(INT32_MAX) * 360.0 / 4294967296.0));
}

TEST_F(Animaciones, TravelAcceleratesAndArrivesInTheSeventhFrame) {
  // With the limits on, the picture fills the view and the centre could not move.
  v().m_bLimites = 0;
  const TPunto2F c0 = v().GetCentroCamara();
  ViajeCamara t;
  t.Init(&v(), c0.x + 100, c0.y, 4, 40);
  std::vector<float> pasos;
  std::vector<bool> fines;
  float x = c0.x;
  for (int i = 0; i < 7; ++i) {
    fines.push_back(t.Run());
    pasos.push_back(v().GetCentroCamara().x - x);
    x = v().GetCentroCamara().x;
  }
  // The speed grows by 4 a frame. Six frames cover 4 + 8 + 12 + 16 + 20 + 24 = 84 units, and the
  // 16 left are less than the next step of 28, so the seventh frame lands on the target. The
  // maximum of 40 is not reached.
  const std::vector<float> esperado = {4, 8, 12, 16, 20, 24, 16};
  EXPECT_EQ(pasos, esperado);
  EXPECT_EQ(fines, (std::vector<bool>{false, false, false, false, false, false, true}));
  EXPECT_EQ(t.m_fVelocidad, 0) << "arrival without a unit stops";

  ViajeCamara cerca;
  const TPunto2F c1 = v().GetCentroCamara();
  cerca.Init(&v(), c1.x + 2, c1.y + 1, 4, 40);
  EXPECT_TRUE(cerca.Run()) << "2.24 units away arrives at once";
  EXPECT_FLOAT_EQ(v().GetCentroCamara().x, c1.x + 2);
}

TEST_F(Animaciones, TravelBlockedByTheLimitsEndsAndWaitDelaysIt) {
  // The whole 800 x 600 picture is shown at zoom 1: nothing can move.
  const TPunto2F c0 = v().GetCentroCamara();
  ViajeCamara t;
  t.Init(&v(), c0.x + 100, c0.y, 4, 40);
  // A travel that the limits hold in place reports its end, so its owner is not left running it
  // for ever.
  EXPECT_TRUE(t.Run());
  EXPECT_EQ(v().GetCentroCamara().x, c0.x);

  v().m_bLimites = 0;
  ViajeCamara w;
  w.Init(&v(), c0.x + 100, c0.y, 4, 40);
  w.Espera();
  // The wait starts at 10 and loses one a run. Nine runs leave it at 1; the tenth brings it to 0
  // and already takes the first step of 4.
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(w.Run());
  EXPECT_EQ(v().GetCentroCamara().x, c0.x) << "ten frames of wait";
  EXPECT_FALSE(w.Run());
  EXPECT_EQ(v().GetCentroCamara().x, c0.x + 4);
}

TEST_F(Animaciones, ScrollingCancelsATravelButOnlyDelaysAFollowing) {
  v().m_bLimites = 0;
  v().ViajaAPunto({600, 300}, 4, 40);
  ASSERT_NE(v().GetViaje(), nullptr);
  v().ViajaAPunto({650, 300}, 4, 40);
  EXPECT_EQ(v().GetViaje()->m_fDestX, 650) << "a new target only moves the target";
  // The scroll is requested here and cancels the travel when the frame runs.
  v().ScrollDerecha(12);
  Frame();
  EXPECT_EQ(v().GetViaje(), nullptr);

  BichoVisor b("B1", {100, 100, 0});
  v().SigueBicho(&b, true, 4, 40);
  ASSERT_NE(v().GetViaje(), nullptr);
  EXPECT_TRUE(v().m_bSigueBicho && v().m_bSeguimientoFijo);
  v().ScrollDerecha(12);
  Frame();
  ASSERT_NE(v().GetViaje(), nullptr);
  EXPECT_EQ(v().GetViaje()->m_nEspera, 9) << "told to wait 10 frames, this frame's run counted one";
  v().SigueBicho(nullptr, false, 4, 40);
  EXPECT_NE(v().GetViaje(), nullptr) << "a null unit changes nothing";
}

TEST_F(Animaciones, AVanishedFollowedUnitEndsTheFollowing) {
  v().m_bLimites = 0;
  auto b = std::make_unique<BichoVisor>("B1", TVector3{100, 100, 0});
  v().SigueBicho(b.get(), true, 4, 40);
  Frame();
  ASSERT_NE(v().GetViaje(), nullptr);
  EXPECT_TRUE(v().GetViaje()->EsSeguimiento());
  // The unit dies while it is being followed. The next frame has to drop the travel and both
  // following flags, or the viewer would go on chasing a destroyed object.
  b.reset();
  Frame();
  EXPECT_EQ(v().GetViaje(), nullptr);
  EXPECT_FALSE(v().m_bSigueBicho);
  EXPECT_FALSE(v().m_bSeguimientoFijo);
}

TEST_F(Animaciones, AFollowedUnitInAnotherScenarioTakesTheViewerThere) {
  BichoVisor b("B1", {1000, 700, 0}, 1);
  mision.m.bichos = {&b};
  v().SigueBicho(&b, true, 4, 40);
  // The first frame is spent on changing to the unit's scenario; the travel is expected back only
  // after the second.
  Frame();
  EXPECT_EQ(v().GetEscenario(), 1);
  Frame();
  ASSERT_NE(v().GetViaje(), nullptr) << "the following resumes the next frame";
  EXPECT_EQ(v().GetViaje()->GetBicho(), &b);
  EXPECT_TRUE(v().m_bSeguimientoFijo);
}

TEST_F(Animaciones, SteppedZoomInFromOneInADemo) {
  g_ServiciosVisores.fnGrabandoRolling = [] { return true; };
  ASSERT_FLOAT_EQ(v().GetZoom(), 1.0f);
  v().ZoomIn(0);
  ASSERT_NE(v().GetAcercaZoom(), nullptr);
  EXPECT_FLOAT_EQ(v().GetAcercaZoom()->m_fZoom, 1.0f);
  EXPECT_FLOAT_EQ(v().GetAcercaZoom()->GetZoomFinal(), 1.4f);
  // 1.0522^6 is about 1.357 and a seventh factor would pass 1.4, so six steps fit below the final
  // zoom.
  EXPECT_EQ(v().GetAcercaZoom()->m_nPasos, 6);
  std::vector<float> zooms;
  float z = 1.0f;
  for (int i = 0; i < 6; ++i) {
    Frame();
    z *= 1.0522f;
    EXPECT_FLOAT_EQ(v().GetZoom(), z) << i;
    EXPECT_EQ(v().m_bEsperaFondo, 0);
  }
  // The seventh frame sets the final zoom exactly, without multiplying again.
  Frame();
  EXPECT_FLOAT_EQ(v().GetZoom(), 1.4f);
  // With the frame above, these five make the six on the final zoom; the animation is gone after
  // the thirteenth frame in all.
  for (int i = 0; i < 5; ++i) {
    Frame();
    EXPECT_NE(v().GetAcercaZoom(), nullptr) << "six frames on the final zoom";
  }
  Frame();
  EXPECT_EQ(v().GetAcercaZoom(), nullptr);
  EXPECT_FLOAT_EQ(v().GetZoom(), 1.4f);
}

TEST_F(Animaciones, SteppedZoomStartsWhereTheZoomStandsAndZoomOutStepsOneLevel) {
  struct Caso {
    int32_t clase;
    float z;
    float inicio;
    int32_t pasos;
  };
  // From 1.2 the normal class starts at 1.0 x 1.0522^4, the fast one has no step left.
  const Caso casos[] = {{0, 1.2f, 1.0f * 1.0522f * 1.0522f * 1.0522f * 1.0522f, 2}, {2, 1.2f, 1.4f, 0}};
  for (const Caso& c : casos) {
    // Clears the stepped zoom left by the previous case, which would otherwise still be there when
    // this one starts.
    v().ParaCamara();
    v().m_bLimites = 0;
    v().SetZoom(c.z);
    v().m_bLimites = 1;
    v().ZoomIn(c.clase);
    ASSERT_NE(v().GetAcercaZoom(), nullptr);
    // 1.0522^3 is about 1.165 and 1.0522^4 about 1.226, so the start is the first step not below
    // 1.2, and two of the six steps remain.
    EXPECT_FLOAT_EQ(v().GetAcercaZoom()->m_fZoom, c.inicio) << c.clase;
    EXPECT_EQ(v().GetAcercaZoom()->m_nPasos, c.pasos) << c.clase;
    v().ZoomOut(c.clase);
    EXPECT_EQ(v().GetAlejaZoom(), nullptr) << "nothing while a stepped zoom exists";
  }
  v().ParaCamara();
  EXPECT_EQ(v().GetAcercaZoom(), nullptr);
  v().SetZoom(1.4f);
  v().ZoomOut(0);
  ASSERT_NE(v().GetAlejaZoom(), nullptr);
  EXPECT_FLOAT_EQ(v().GetAlejaZoom()->GetZoomFinal(), 1.0f);
  EXPECT_FLOAT_EQ(v().GetAlejaZoom()->m_fZoom, 1.4f);

  v().ParaCamara();
  v().SetZoom(4.0f);
  v().ZoomIn(0);
  // No level follows 4.0, so ZoomIn creates no animation at all.
  EXPECT_FLOAT_EQ(v().GetZoom(), 4.0f) << "the controller keeps 4.0";
  EXPECT_EQ(v().GetAcercaZoom(), nullptr);
}

TEST_F(Animaciones, TurnChoosesTheNearestViewOrTheNextOne) {
  struct Caso {
    float rot, incl;
    float rotDestino;
  };
  // A camera already on a view goes to the next one: 0 gives 90, and 270 wraps to 0. One off a
  // view goes to the nearest: 100 gives 90. The last case also has its inclination brought from 60
  // to 40.
  const Caso casos[] = {{0, 40, 90}, {100, 40, 90}, {270, 40, 0}, {200, 60, 180}};
  for (const Caso& c : casos) {
    Vista3D(c.rot, c.incl);
    GiroCamara g;
    g.Init(&v(), 1, 10);
    EXPECT_EQ(g.m_nRotacionDestino, AnguloDeGrados(c.rotDestino)) << c.rot;
    EXPECT_EQ(g.m_nInclinacionDestino, AnguloDeGrados(40)) << c.rot;
  }
}

TEST_F(Animaciones, TurnStepsArriveWithinThreeDegreesOrSnapBeforeArriving) {
  Vista3D(88, 40);
  GiroCamara g;
  g.Init(&v(), 5, 5);
  ASSERT_EQ(g.m_nRotacionDestino, AnguloDeGrados(90));
  EXPECT_TRUE(g.Run()) << "two degrees arrive at once";
  EXPECT_EQ(v().GetAnguloCamara(), AnguloDeGrados(90));

  Vista3D(94, 40);
  GiroCamara h;
  h.Init(&v(), 5, 5);
  ASSERT_EQ(h.m_nRotacionDestino, AnguloDeGrados(90));
  // The angle is already on the target, but Run() reports the arrival one call later. Code that
  // waits for true sees one more frame than the movement takes.
  EXPECT_FALSE(h.Run()) << "four degrees with speed 5 snap to the target";
  EXPECT_EQ(v().GetAnguloCamara(), AnguloDeGrados(90));
  EXPECT_TRUE(h.Run());

  Vista3D(0, 40);
  v().IniciaGiro(1, 10);
  // Ten frames at 1 to 10 degrees add up to 55, three more at 10 reach 85, the fourteenth snaps
  // over the last 5 and the fifteenth arrives. The bound of 100 keeps a turn that never ends from
  // hanging the test.
  int frames = 0;
  while (v().GetGiro() && frames < 100) Frame(), ++frames;
  EXPECT_EQ(v().GetAnguloCamara(), AnguloDeGrados(90));
  EXPECT_EQ(frames, 15) << "speeds 1, 2 .. 10, then 10 a frame, a snap and the arrival";
}

// Adds saving and loading of a single travel. Both helpers use EXPECT because gtest's ASSERT needs
// a function returning void; Carga hands back the result so that tests can also expect a failure.
struct RegistroViaje : Animaciones {
  std::vector<uint8_t> Graba(ViajeCamara& t) {
    CStreamEscrituraMemoria w(256, 256);
    EXPECT_EQ(t.grabacarga(true, &w, &v()), 0);
    return Bytes(w);
  }
  int32_t Carga(ViajeCamara& t, const std::vector<uint8_t>& bytes) {
    CStreamLecturaMemoria r;
    EXPECT_EQ(CargaBytes(r, bytes), 0);
    return t.grabacarga(false, &r, &v());
  }
};

TEST_F(RegistroViaje, RoundTripsAndAnUnresolvedUnitFailsTheLoad) {
  BichoVisor b("SOLDADO7", {100, 100, 0});
  mision.m.bichos = {&b};
  ViajeCamara t;
  t.InitBicho(&v(), &b, 4, 40);
  // The wait and the speed get values of their own so that a field lost in the record would show
  // up in the comparison.
  t.Espera();
  t.m_fVelocidad = 12;
  const std::vector<uint8_t> a = Graba(t);
  ViajeCamara u;
  ASSERT_EQ(Carga(u, a), 0);
  EXPECT_EQ(u.GetBicho(), &b);
  EXPECT_EQ(u.m_pVisor, &v());
  EXPECT_EQ(u.m_nEspera, 10);
  EXPECT_EQ(Graba(u), a);

  ViajeCamara punto;
  punto.Init(&v(), 10, 20, 4, 40);
  const std::vector<uint8_t> p = Graba(punto);
  ViajeCamara q;
  ASSERT_EQ(Carga(q, p), 0);
  EXPECT_FALSE(q.EsSeguimiento());
  EXPECT_EQ(Graba(q), p);

  // The record names its unit and loading looks for it in the mission. With the list empty the
  // name cannot be resolved, so the load fails and the travel stays not started.
  mision.m.bichos.clear();
  test_support::LogCapture log;
  ViajeCamara perdido;
  EXPECT_EQ(Carga(perdido, a), 1);
  EXPECT_EQ(perdido.m_bIniciada, 0);
  EXPECT_TRUE(log.contains("SOLDADO7"));

  const std::vector<uint8_t> corto(a.begin(), a.end() - 3);
  ViajeCamara truncado;
  // The unit is back in the list, so this failure comes from the three missing bytes and not from
  // the name.
  mision.m.bichos = {&b};
  EXPECT_EQ(Carga(truncado, corto), 1);
  EXPECT_EQ(truncado.m_bIniciada, 0);
}

TEST_F(RegistroViaje, AViewerWithAFollowingSavesAndLoadsIt) {
  BichoVisor b("SOLDADO7", {100, 100, 0});
  mision.m.bichos = {&b};
  v().SigueBicho(&b, true, 4, 40);
  CStreamEscrituraMemoria w(4096, 4096);
  ASSERT_EQ(mision.g->grabacarga(true, &w), 0);
  const std::vector<uint8_t> a = Bytes(w);
  // From here v() must not be used, since it reads the group destroyed on this line.
  mision.g.reset();
  GVentanasVisor copia;
  copia.SetGestorVentanas(&mision.gv);
  CStreamLecturaMemoria r;
  ASSERT_EQ(CargaBytes(r, a), 0);
  ASSERT_EQ(copia.grabacarga(false, &r), 0);
  ASSERT_NE(copia.GetVisor(0)->GetViaje(), nullptr);
  EXPECT_EQ(copia.GetVisor(0)->GetViaje()->GetBicho(), &b);
  CStreamEscrituraMemoria w2(4096, 4096);
  ASSERT_EQ(copia.grabacarga(true, &w2), 0);
  // Saving the copy again and comparing bytes covers the whole record, including fields that the
  // test does not read one by one.
  EXPECT_EQ(Bytes(w2), a);
}

TEST_F(RegistroViaje, ShortViewRoundTripsAndRestoresTheView) {
  v().m_bLimites = 0;
  v().SetZoom(2.0f);
  v().CentraCamaraPunto({300, 200});
  TVistaCorta vc;
  v().GetVistaCorta(vc);
  CStreamEscrituraMemoria w(64, 64);
  ASSERT_EQ(GrabaCargaVistaCorta(true, &w, vc), 0);
  const std::vector<uint8_t> a = Bytes(w);
  ASSERT_EQ(a.size(), 28u);
  TVistaCorta leida;
  {
    CStreamLecturaMemoria r;
    ASSERT_EQ(CargaBytes(r, a), 0);
    ASSERT_EQ(GrabaCargaVistaCorta(false, &r, leida), 0);
  }
  EXPECT_EQ(std::memcmp(&leida, &vc, sizeof vc), 0);
  // Moves the zoom away from the saved 2.0, so that the checks below prove that SetVistaCorta
  // restores it.
  v().SetZoom(1.0f);
  v().SetVistaCorta(leida);
  EXPECT_FLOAT_EQ(v().GetZoom(), 2.0f);
  EXPECT_FLOAT_EQ(v().GetOrigen().x, vc.fOrigenX);
  EXPECT_FLOAT_EQ(v().GetOrigen().y, vc.fOrigenY);

  auto malo = a;
  const float cero = 0;
  // The record keeps its 28 bytes, but a zero in the float at offset 16 is refused, with a line in
  // the log.
  std::memcpy(malo.data() + 16, &cero, 4);
  test_support::LogCapture log;
  CStreamLecturaMemoria r;
  ASSERT_EQ(CargaBytes(r, malo), 0);
  EXPECT_EQ(GrabaCargaVistaCorta(false, &r, leida), 1);
  EXPECT_TRUE(log.contains("vista corta"));
  CStreamLecturaMemoria r2;
  // Only 20 of the 28 bytes: a cut record fails as well.
  ASSERT_EQ(CargaBytes(r2, std::vector<uint8_t>(a.begin(), a.begin() + 20)), 0);
  EXPECT_EQ(GrabaCargaVistaCorta(false, &r2, leida), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
