// The world's physical sounds against the sound engine's manual backend: attenuation and pan,
// the repeat gate on a manual clock, continuous sounds of hidden scenarios and along lines, and
// the saved block (round trip byte for byte, damaged blocks refused).
#include <gtest/gtest.h>

#include <cstring>

#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SonidoTestUtil.h"
#include "Base/Msb/GestorMsb.h"
#include "FalsosMundo.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/SonidosAmbiente.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Utils/StreamGrabacarga.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

namespace {

constexpr uint32_t PIST = SECodigo("PIST");  // 250 ms between starts
constexpr uint32_t FASE = SECodigo("FASE");  // one instance at a time
constexpr uint32_t LLV1 = SECodigo("LLV1");  // no limit
constexpr uint32_t NADA = SECodigo("NADA");  // no row

uint32_t g_uReloj = 1000;
int32_t g_iEscenario = 0;
bool g_bVisores = true;

struct SonidosFisicos : sonido_test::DeviceFixture {
  sonido_test::SoundFolder folder;
  SEGestorDatosSonido datos;
  SEGestorStatic st;
  GestorSonidosFisicos g;
  TServiciosSonidosFisicos guardados;
  std::unique_ptr<test_support::ScopedGlobal<SEGestorStatic>> conStatic;
  std::unique_ptr<test_support::ScopedGlobal<SEGestorDatosSonido>> conDatos;

  void SetUp() override {
    DeviceFixture::SetUp();
    folder.wav("SHRT.WAV", 200);
    folder.wav("LONG.WAV", 20000);
    folder.list("*PIST SHRT\r\n*FASE SHRT\r\n*LLV1 LONG\r\n*NADA SHRT\r\n*TRN1 SHRT\r\n*TRN2 SHRT\r\n*TRN3 SHRT\r\n");
    ASSERT_EQ(datos.Init("data\\sonidos\\", "data\\sonidos\\"), 0);
    ASSERT_EQ(st.Init(&dev, &datos, 16), 0);
    conStatic = std::make_unique<test_support::ScopedGlobal<SEGestorStatic>>(g_pGestorStatic, &st);
    conDatos = std::make_unique<test_support::ScopedGlobal<SEGestorDatosSonido>>(g_pGestorDatosSonido, &datos);
    guardados = g_ServiciosSonidosFisicos;
    g_uReloj = 1000, g_iEscenario = 0, g_bVisores = true;
    g_ServiciosSonidosFisicos.fnMilisegundos = [] { return g_uReloj; };
    g_ServiciosSonidosFisicos.fnEscenarioActivo = [](int32_t& i) {
      i = g_bVisores ? g_iEscenario : -1;
      return g_bVisores;
    };
    ReiniciaRepeticionFLI();
    ASSERT_EQ(g.Init(), 0);
    for (uint32_t f : {PIST, FASE, LLV1}) g.Precarga(f);
    // Identity projection on x and y: a view 200 x 100 centred at (100, 50).
    GECamara cam;
    cam.m6 = 0, cam.m7 = 1, cam.m8 = 0;
    g.SetOyente(cam, TRect{0, 0, 200, 100}, 1.0f);
  }
  void TearDown() override {
    g.Fin();
    conDatos.reset();
    conStatic.reset();
    g_ServiciosSonidosFisicos = guardados;
    ReiniciaRepeticionFLI();
    DeviceFixture::TearDown();
  }
  // The sound data of every channel plays out (the short sound lasts 100 frames).
  void Termina() {
    Advance(30000);
    st.Update();
  }
  const SESonidoStatic* Sonido(int32_t handle) {
    const uint32_t c = st.BuscaCanal(handle);
    return c < st.m_uCantCanales ? &st.Canal(c).m_Sonido : nullptr;
  }
};

TEST_F(SonidosFisicos, AttenuationAndPanFollowTheViewCentreAndZoom) {
  struct Caso {
    float zoom, dx, vol, pan;
  };
  const Caso casos[] = {
      {1.0f, 0, 1.0f, 0},           {1.0f, 400, 0.5f, 0.5f}, {1.0f, 801, 0, 0},
      {2.0f, 615.38f, 0.0f, 1.538f}, {2.0f, 100, 0.8375f, 0.25f}, {0.5f, 400, 0.5f, 0.25f},
  };
  for (const Caso& c : casos) {
    GECamara cam;
    g.SetOyente(cam, TRect{0, 0, 200, 100}, c.zoom);
    float v = 1.0f, pan = 9;
    g.Atenua(TPunto2F{100 + c.dx, 50}, v, pan);
    EXPECT_NEAR(v, c.vol, 1e-3) << c.zoom << " " << c.dx;
    EXPECT_NEAR(pan, c.pan, 1e-3) << c.zoom << " " << c.dx;
  }
  EXPECT_FLOAT_EQ(g.GetFactorZoom(), 0.5f);
}

TEST_F(SonidosFisicos, OneShotsAreGatedByVolumeScenarioAndTable) {
  EXPECT_NE(g.TocaEnPos(LLV1, {100, 50, 0}, 0, 1.0f, 0, "emisor"), 0);
  EXPECT_EQ(g.TocaEnPos(LLV1, {100, 50, 0}, 1, 1.0f, 0, nullptr), 0) << "another scenario";
  EXPECT_EQ(g.TocaEnPos(LLV1, {901, 50, 0}, 0, 1.0f, 0, nullptr), 0) << "beyond 800";
  EXPECT_EQ(g.Toca(NADA, 1.0f, 0, 0), 0) << "no row in the repeat table";
  EXPECT_EQ(g.Toca(LLV1, 0.09f, 0, 0), 0) << "under 0.1";
  g.SetOyente(GECamara{}, TRect{0, 0, 200, 100}, 0.5f);
  EXPECT_EQ(g.Toca(LLV1, 0.19f, 0, 0), 0) << "halved by the zoom factor";
  const int32_t h = g.Toca(LLV1, 0.5f, 0.3f, 0);
  ASSERT_NE(h, 0);
  EXPECT_FLOAT_EQ(Sonido(h)->m_fVolumen, 0.25f);
  test_support::LogCapture log;
  g.Toca(SECodigo("TRN1"), 1.0f, 0, 0);
  EXPECT_TRUE(log.contains("INF: El FLI TRN1 no est\xE1 precargado"));
}

// A sound played without being preloaded is reported once per code while the preloaded list
// stands, by every kind of start; a new list (the next mission's, or a loaded one) reports again.
TEST_F(SonidosFisicos, ANotPreloadedSoundIsReportedOncePerPreloadList) {
  const uint32_t TRN1 = SECodigo("TRN1"), TRN2 = SECodigo("TRN2");
  const TVector3 punto[] = {{100, 50, 0}};
  test_support::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    g.Toca(TRN1, 1.0f, 0, 0);
    g.TocaEnPos(TRN1, punto[0], 0, 1.0f, 0, nullptr);
    g.TocaContinuoEnLinea(TRN2, punto, 1, 0, 1.0f, 0);
    g.Run();
  }
  EXPECT_EQ(log.count("INF: El FLI TRN1 no est\xE1 precargado\n"), 1u);
  EXPECT_EQ(log.count("INF: El FLI TRN2 no est\xE1 precargado\n"), 1u);
  g.Toca(PIST, 1.0f, 0, 0);
  EXPECT_EQ(log.count("PIST no est"), 0u) << "preloaded";
  CStreamEscrituraMemoria w(4096, 4096);
  ASSERT_EQ(g.GrabaCarga(1, &w), 0);
  CStreamLecturaMemoria r;
  ASSERT_EQ(prueba::CargaBytes(r, prueba::Bytes(w)), 0);
  ASSERT_EQ(g.GrabaCarga(0, &r), 0);
  g.Toca(TRN1, 1.0f, 0, 0);
  EXPECT_EQ(log.count("TRN1 no est"), 2u) << "a load lists the preloads anew";
  ASSERT_EQ(g.Init(), 0);
  g.Toca(TRN1, 1.0f, 0, 0);
  g.Toca(TRN1, 1.0f, 0, 0);
  EXPECT_EQ(log.count("TRN1 no est"), 3u) << "the next mission's list";
}

TEST_F(SonidosFisicos, RepeatGateSeparatesStartsWhileTheFirstStillSounds) {
  ASSERT_NE(g.Toca(PIST, 1.0f, 0, 0), 0);
  g_uReloj += 100;
  EXPECT_EQ(g.Toca(PIST, 1.0f, 0, 0), 0) << "100 ms after, still sounding";
  g_uReloj += 200;
  EXPECT_NE(g.Toca(PIST, 1.0f, 0, 0), 0) << "300 ms after the first";
  Termina();
  g.Run();
  EXPECT_NE(g.Toca(PIST, 1.0f, 0, 0), 0) << "ended and a tick ran: at once";

  ASSERT_NE(g.Toca(FASE, 1.0f, 0, 0), 0);
  g_uReloj += 100000;
  EXPECT_EQ(g.Toca(FASE, 1.0f, 0, 0), 0) << "one instance at a time";
  Termina();
  EXPECT_EQ(g.Toca(FASE, 1.0f, 0, 0), 0) << "ended, but no tick ran";
  g.Run();
  EXPECT_NE(g.Toca(FASE, 1.0f, 0, 0), 0);
  Termina();
  g.Run();
  const uint32_t id = g.TocaContinuo(FASE, 1.0f, 0, 0);
  EXPECT_EQ(id, 2u) << "ids start at 2";
  EXPECT_EQ(g.Toca(FASE, 1.0f, 0, 0), 0);
  g.Para(id);
  EXPECT_NE(g.Toca(FASE, 1.0f, 0, 0), 0) << "Para frees the row at once";
}

// The ids of continuous starts follow the requests alone: the same script on a manager with the
// sound engine and on one without (and on another clock) hands out the same ids, though with the
// engine the repeat gate keeps the second FASE and the second PIST silent. A silent start's id has
// nothing under it, and stopping it leaves the sounding one's row as it is.
TEST_F(SonidosFisicos, ContinuousIdsFollowTheRequestsWithSoundOrWithout) {
  const TVector3 linea[] = {{0, 0, 0}, {100, 0, 0}};
  auto guion = [&](GestorSonidosFisicos& gs) {
    std::vector<uint32_t> ids;
    ids.push_back(gs.TocaContinuo(FASE, 1.0f, 0, 0));
    gs.Run();
    ids.push_back(gs.TocaContinuo(FASE, 1.0f, 0, 0));
    ids.push_back(gs.TocaContinuoEnPos(PIST, {100, 50, 0}, 0, 1.0f, 0));
    gs.Run();
    g_uReloj += 100;
    ids.push_back(gs.TocaContinuoEnPos(PIST, {100, 50, 0}, 0, 1.0f, 0));
    ids.push_back(gs.TocaContinuoEnLinea(LLV1, linea, 2, 0, 1.0f, 0));
    ids.push_back(gs.TocaContinuo(NADA, 1.0f, 0, 0));
    return ids;
  };
  const std::vector<uint32_t> esperados{2, 3, 4, 5, 6, 0};
  ReiniciaRepeticionFLI();
  EXPECT_EQ(guion(g), esperados) << "with the sound engine";
  EXPECT_EQ(g.Continuos().size(), 3u) << "the second FASE and the second PIST are silent";
  g.Para(3);
  EXPECT_EQ(g.Toca(FASE, 1.0f, 0, 0), 0) << "stopping a silent id leaves the sounding FASE's row";
  conStatic.reset();
  ASSERT_EQ(g_pGestorStatic, nullptr);
  ReiniciaRepeticionFLI();
  g_uReloj = 123456789;
  GestorSonidosFisicos sin;
  ASSERT_EQ(sin.Init(), 0);
  EXPECT_EQ(guion(sin), esperados) << "without the sound engine";
  EXPECT_EQ(sin.Continuos().size(), 5u);
  sin.Fin();
}

TEST_F(SonidosFisicos, ContinuousSoundOfAHiddenScenarioRunsSilent) {
  const uint32_t id = g.TocaContinuoEnPos(LLV1, {100, 50, 0}, 1, 0.8f, 0);
  ASSERT_NE(id, 0u);
  const int32_t h = g.Continuos().back()->m_iHandle;
  EXPECT_FLOAT_EQ(Sonido(h)->m_fVolumen, 0.0f);
  g.Run();
  EXPECT_FLOAT_EQ(Sonido(h)->m_fVolumen, 0.0f);
  g_iEscenario = 1;
  g.Run();
  EXPECT_FLOAT_EQ(Sonido(h)->m_fVolumen, 0.8f) << "base volume kept from the start";
  g.SetVolumenContinuo(id, 0.5f);
  g.Run();
  EXPECT_FLOAT_EQ(Sonido(h)->m_fVolumen, 0.5f);
  g.ParaSonidoOCanal(id);
  EXPECT_TRUE(g.Continuos().empty());
  EXPECT_FALSE(st.Existe(h));
}

TEST_F(SonidosFisicos, LineIsHeardFromItsNearestPoint) {
  // View centre (100, 50). First segment far above, second passes below the centre.
  const TVector3 linea[] = {{0, -500, 0}, {0, 100, 0}, {300, 100, 0}, {300, 400, 0}};
  float v = 1, pan = 0;
  TPunto2F e{};
  g.PuntoEscucha(linea, 4, v, pan, e);
  EXPECT_FLOAT_EQ(e.x, 100.0f);
  EXPECT_FLOAT_EQ(e.y, 100.0f);
  EXPECT_NEAR(v, 1 - 50 * 0.00125f, 1e-5);
  const TVector3 lejos[] = {{500, 50, 0}, {900, 50, 0}};
  v = 1;
  g.PuntoEscucha(lejos, 2, v, pan, e);
  EXPECT_FLOAT_EQ(e.x, 500.0f) << "beyond an end: that end";
  v = 1;
  g.PuntoEscucha(nullptr, 0, v, pan, e);
  EXPECT_EQ(v, 0.0f);
}

// Offsets in a block with the three preloaded FLIs: the header is 89 bytes, the preloads 16, the
// count of continuous sounds 4.
constexpr size_t kPrimerContinuo = 89 + 16 + 4;

struct Bloque : SonidosFisicos {
  std::vector<uint8_t> Graba(GestorSonidosFisicos& gs) {
    CStreamEscrituraMemoria w(4096, 4096);
    EXPECT_EQ(gs.GrabaCarga(1, &w), 0);
    return prueba::Bytes(w);
  }
  int32_t Carga(GestorSonidosFisicos& gs, const std::vector<uint8_t>& b) {
    CStreamLecturaMemoria r;
    EXPECT_EQ(prueba::CargaBytes(r, b), 0);
    return gs.GrabaCarga(0, &r);
  }
};

TEST_F(Bloque, EmptyBlockHoldsTheRepeatTableBetweenMarkers) {
  const auto b = Graba(g);
  // Header, the three preloaded FLIs, no continuous sound, the table, no stream, the marker.
  ASSERT_EQ(b.size(), 1u + 12 + 16 + 8 + 4 + 48 + (4 + 3 * 4) + 4 + 4 + 235 * 20 + 4 + 4);
  EXPECT_EQ(std::memcmp(b.data() + 37, "GEST", 4), 0);
  EXPECT_EQ(std::memcmp(b.data() + b.size() - 4, "GEST", 4), 0);
}

TEST_F(Bloque, RoundTripsByteForByte) {
  const TVector3 linea[] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
  ASSERT_NE(g.TocaContinuoEnLinea(LLV1, linea, 3, 0, 0.7f, 3), 0u);
  ASSERT_NE(g.TocaContinuo(PIST, 0.4f, 0.1f, 0), 0u);
  g.Run();
  const auto b = Graba(g);
  GestorSonidosFisicos otro;
  ASSERT_EQ(Carga(otro, b), 0);
  ASSERT_EQ(otro.Continuos().size(), 2u);
  EXPECT_EQ(otro.Continuos()[0]->m_Puntos.size(), 3u);
  EXPECT_TRUE(st.Existe(otro.Continuos()[0]->m_iHandle)) << "its channel restarted";
  // The channels restarted under new handles; the handles are written 0, so the same bytes.
  for (size_t off : {kPrimerContinuo + 4, kPrimerContinuo + 48 + 4 + 36 + 4})
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + long(off), b.begin() + long(off) + 4), std::vector<uint8_t>(4, 0));
  EXPECT_EQ(Graba(otro), b);
  otro.Fin();
}

// A load lists the saved codes as they stood (duplicates too), whatever was preloaded before it
// in the same load; preloading a listed code again, as a load does after the block, adds nothing.
TEST_F(Bloque, ALoadKeepsTheSavedPreloadList) {
  g.Precarga(PIST);
  const std::vector<uint32_t> lista{PIST, FASE, LLV1};
  EXPECT_EQ(g.Precargados(), lista);
  auto b = Graba(g);
  const uint32_t repetido[] = {PIST, PIST, LLV1};
  auto conRepetidos = b;
  std::memcpy(conRepetidos.data() + 89 + 4, repetido, sizeof repetido);
  struct Caso {
    const std::vector<uint8_t>& bytes;
    std::vector<uint32_t> lista;
  };
  for (const Caso& c : {Caso{b, lista}, Caso{conRepetidos, {PIST, PIST, LLV1}}}) {
    GestorSonidosFisicos otro;
    ASSERT_EQ(otro.Init(), 0);
    otro.Precarga(FASE);
    ASSERT_EQ(Carga(otro, c.bytes), 0);
    EXPECT_EQ(otro.Precargados(), c.lista);
    for (uint32_t f : c.lista) otro.Precarga(f);
    EXPECT_EQ(Graba(otro), c.bytes);
    otro.Fin();
  }
}

TEST_F(Bloque, DamagedBlocksAreRefusedCleanly) {
  const TVector3 linea[] = {{0, 0, 0}, {100, 0, 0}};
  g.TocaContinuoEnLinea(LLV1, linea, 2, 0, 0.7f, 0);
  const auto b = Graba(g);
  test_support::LogCapture log;
  for (size_t n = 1; n < b.size(); n += 7) {
    GestorSonidosFisicos otro;
    EXPECT_EQ(Carga(otro, std::vector<uint8_t>(b.begin(), b.begin() + long(n))), 1) << n;
    EXPECT_FALSE(otro.Iniciado());
    EXPECT_TRUE(otro.Continuos().empty());
  }
  // A point count far beyond the bytes left.
  auto malo = b;
  const int32_t enorme = 0x10000000;
  std::memcpy(malo.data() + kPrimerContinuo + 24, &enorme, 4);
  GestorSonidosFisicos otro;
  EXPECT_EQ(Carga(otro, malo), 1);
  EXPECT_TRUE(log.contains("cuenta de puntos"));
}

// Ambient sounds of a world with two scenarios, PATIO (0) and CASA (1).
struct Ambiente : SonidosFisicos {
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &mundo};
  CGestorMsb msb;
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  CSonidosAmbiente amb;

  void SetUp() override {
    SonidosFisicos::SetUp();
    msb.Init();
    auto* e = new mundo_prueba::GestorEscenariosFalso();
    e->escenarios.resize(2);
    e->escenarios[0].sNombre = "PATIO";
    e->escenarios[1].sNombre = "CASA";
    mundo.m_pGestorEscenarios = e;
    ASSERT_EQ(mundo.m_GestorSonidosFisicos.Init(), 0);
    GECamara cam;
    cam.m7 = 1;
    mundo.m_GestorSonidosFisicos.SetOyente(cam, TRect{0, 0, 200, 100}, 1.0f);
  }
  void TearDown() override {
    mundo.m_GestorSonidosFisicos.Fin();
    SonidosFisicos::TearDown();
  }
  void Lee(const char* szTexto) {
    CFicheroMsb* doc = msb.LoadText(szTexto);
    ASSERT_TRUE(doc && doc->EsValido());
    ASSERT_EQ(amb.Init(doc->GetRaiz()->GetTagged("SONIDOSAMBIENTE")), 0);
    msb.Close(doc);
  }
  size_t Continuos() { return mundo.m_GestorSonidosFisicos.Continuos().size(); }
};

// An emitter's record: what each key gives and what its absence leaves.
TEST_F(Ambiente, AnEmittersKeysAndTheirDefaults) {
  Lee("[ .SONIDOSAMBIENTE ( [ .ESC PATIO ] [ .ESC PATIO .FLISONIDO LLV1 .VOL 0.5 .RETARDOS ( 7 3 ) .CONTINUO 1 "
      ".OMNIPRESENTE 1 .XYZ ( ( 1 2 3 ) ) ] ) ]");
  ASSERT_EQ(amb.m_aPorEscenario.size(), 2u);
  ASSERT_EQ(amb.m_aPorEscenario[0].size(), 2u);
  const TSonidoAmbiente& vacio = amb.m_aPorEscenario[0][0];
  EXPECT_EQ(vacio.m_bValido, 1);
  EXPECT_EQ(vacio.m_iCuenta, 0) << "no RETARDOS: no wait before the first play";
  EXPECT_EQ(vacio.m_nRetardos, 0);
  EXPECT_EQ(vacio.m_fVolumen, 0.75f) << "no VOL";
  EXPECT_EQ(vacio.m_uFli, 0u);
  EXPECT_EQ(vacio.m_nPuntos, 0);
  EXPECT_EQ(vacio.m_bContinuo | vacio.m_bOmnipresente | vacio.m_bArrancado, 0);
  const TSonidoAmbiente& lleno = amb.m_aPorEscenario[0][1];
  EXPECT_EQ(lleno.m_iCuenta, 7) << "the first delay";
  EXPECT_EQ(lleno.m_Retardos, (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(lleno.m_fVolumen, 0.5f);
  EXPECT_EQ(lleno.m_uFli, LLV1);
  EXPECT_EQ(lleno.m_bContinuo, 1);
  EXPECT_EQ(lleno.m_bOmnipresente, 1);
  ASSERT_EQ(lleno.m_nPuntos, 1);
  EXPECT_EQ(lleno.m_Puntos[0].z, 3.0f);
  EXPECT_EQ(lleno.m_bArrancado, 0);
}

TEST_F(Ambiente, LoopsFollowTheShownScenarioAndRepeatsCountTheirDelays) {
  Lee("[ .SONIDOSAMBIENTE ( [ .ESC PATIO .FLISONIDO LLV1 .CONTINUO 1 .XYZ ( ( 0 50 0 ) ( 200 50 0 ) ) ]"
      " [ .ESC CASA .FLISONIDO PIST .OMNIPRESENTE 1 .RETARDOS ( 2 1 ) ]"
      " [ .ESC NINGUNO .FLISONIDO PIST .CONTINUO 1 ] [ .ESC CASA .FLISONIDO FASE ] ) ]");
  ASSERT_EQ(amb.m_aPorEscenario.size(), 2u);
  EXPECT_EQ(amb.m_aPorEscenario[0].size(), 1u);
  EXPECT_EQ(amb.m_aPorEscenario[1].size(), 2u) << "the entry of an unknown scenario is not read";
  g_bVisores = false;
  amb.Run();
  EXPECT_EQ(Continuos(), 0u) << "no active viewer: nothing runs";
  g_bVisores = true, g_iEscenario = 0;
  amb.Run();
  ASSERT_EQ(Continuos(), 1u);
  amb.Run();
  EXPECT_EQ(Continuos(), 1u) << "a loop starts once";
  // CASA: its repeating sound plays after 2 ticks, then after 1; the loop of PATIO stops.
  g_iEscenario = 1;
  std::vector<bool> suena;
  for (int i = 0; i < 4; ++i) {
    const bool antes = st.SuenaFli(PIST);
    amb.Run();
    suena.push_back(!antes && st.SuenaFli(PIST));
    Termina();
    mundo.m_GestorSonidosFisicos.Run();
  }
  EXPECT_EQ(Continuos(), 0u);
  EXPECT_EQ(suena, (std::vector<bool>{false, true, true, false}));
  g_iEscenario = 0;
  amb.Run();
  EXPECT_EQ(Continuos(), 1u) << "PATIO's loop starts again";
}

TEST_F(Ambiente, SavedRecordRoundTripsAndRefusesDamage) {
  Lee("[ .SONIDOSAMBIENTE ( [ .ESC PATIO .FLISONIDO LLV1 .CONTINUO 1 .XYZ ( ( 0 50 0 ) ( 200 50 0 ) ) ]"
      " [ .ESC CASA .FLISONIDO PIST .OMNIPRESENTE 1 .RETARDOS ( 2 1 3 ) ] ) ]");
  g_iEscenario = 1;
  for (int i = 0; i < 4; ++i) amb.Run();
  CStreamEscrituraMemoria w(512, 512);
  ASSERT_EQ(GrabaCargaSonidosAmbiente(true, &w, amb), 0);
  const auto b = prueba::Bytes(w);
  // Header, presence, group PATIO (1 sound: 36 + 4 + 4 + 2 x 12), group CASA (36 + 4 + 3 x 4 + 4).
  ASSERT_EQ(b.size(), 12u + 4 + (8 + 36 + 4 + 4 + 24) + (8 + 36 + 4 + 12 + 4));
  CSonidosAmbiente c;
  auto carga = [&](CSonidosAmbiente& x, const std::vector<uint8_t>& bytes) {
    CStreamLecturaMemoria r;
    EXPECT_EQ(prueba::CargaBytes(r, bytes), 0);
    return GrabaCargaSonidosAmbiente(false, &r, x);
  };
  ASSERT_EQ(carga(c, b), 0);
  EXPECT_EQ(c.m_bArrancado, 1) << "the started byte stays as saved";
  EXPECT_TRUE(c.m_bRecienCargado) << "the next tick starts afresh";
  EXPECT_EQ(c.m_aPorEscenario[1][0].m_iRetardo, amb.m_aPorEscenario[1][0].m_iRetardo);
  EXPECT_EQ(c.m_aPorEscenario[0][0].m_Puntos.size(), 2u);
  CStreamEscrituraMemoria w2(512, 512);
  ASSERT_EQ(GrabaCargaSonidosAmbiente(true, &w2, c), 0);
  EXPECT_EQ(prueba::Bytes(w2), b);

  struct Dano {
    size_t offset;
    int32_t valor;
    const char* log;
  };
  const size_t sonidoCasa = 12 + 4 + (8 + 36 + 4 + 4 + 24) + 8;
  const Dano danos[] = {
      {8, 1000000, "escenarios"},                  // scenario count beyond the bytes left
      {12 + 4, 5000, "sonidos"},                   // PATIO's sound count
      {sonidoCasa + 24, 4, "cuentas invalidas"},   // CASA's delay index past its 3 delays
      {sonidoCasa + 20, 70000, "retardos"},        // delay count beyond the bytes left
      {sonidoCasa + 16, 0, "cuentas invalidas"},   // a sound of another scenario's group
  };
  for (const Dano& d : danos) {
    auto malo = b;
    std::memcpy(malo.data() + d.offset, &d.valor, 4);
    test_support::LogCapture log;
    CSonidosAmbiente x;
    EXPECT_EQ(carga(x, malo), 1) << d.log;
    EXPECT_TRUE(log.contains(d.log)) << d.log << ": " << log.text;
  }
  CSonidosAmbiente corto;
  EXPECT_EQ(carga(corto, std::vector<uint8_t>(b.begin(), b.end() - 5)), 1);
}

// The first tick after a load neither stops nor restarts a loop, even when another scenario is
// shown, and the load leaves the started byte as it was saved.
TEST_F(Ambiente, TheFirstTickAfterALoadLeavesTheLoopsAlone) {
  Lee("[ .SONIDOSAMBIENTE ( [ .ESC PATIO .FLISONIDO LLV1 .CONTINUO 1 .XYZ ( ( 0 50 0 ) ( 200 50 0 ) ) ]"
      " [ .ESC CASA .FLISONIDO LLV1 .CONTINUO 1 .OMNIPRESENTE 1 ] ) ]");
  g_iEscenario = 0;
  amb.Run();
  ASSERT_EQ(Continuos(), 1u);
  CStreamEscrituraMemoria w(512, 512);
  ASSERT_EQ(GrabaCargaSonidosAmbiente(true, &w, amb), 0);
  CStreamLecturaMemoria r;
  ASSERT_EQ(prueba::CargaBytes(r, prueba::Bytes(w)), 0);
  CSonidosAmbiente c;
  ASSERT_EQ(GrabaCargaSonidosAmbiente(false, &r, c), 0);
  g_iEscenario = 1;
  c.Run();
  EXPECT_EQ(Continuos(), 2u) << "PATIO's loop goes on; CASA's starts on its first tick";
  EXPECT_FALSE(c.m_bRecienCargado);
  EXPECT_EQ(c.m_iEscenarioActual, 1);
  // The unbroken object stops PATIO's loop on the same tick.
  amb.Run();
  EXPECT_EQ(Continuos(), 2u);
  EXPECT_EQ(amb.m_aPorEscenario[0][0].m_hContinuo, 0u);
}

TEST_F(Ambiente, StormTimelineRainFadeAndThunderSteps) {
  bool briefing = false;
  static bool* s_pBriefing = nullptr;
  s_pBriefing = &briefing;
  g_ServiciosClima.fnEnBriefing = [] { return *s_pBriefing; };
  CEfectoAtmosferico e;
  ASSERT_EQ(e.Init(1), 0);
  e.SetModo(CEfectoAtmosferico::MODO_LLUVIA);
  e.Activa();
  g_iEscenario = 0;  // not shown: the thunder of tick 1500 is lost
  int32_t truenos = 0;
  for (int32_t t = 1; t < 1500; ++t) e.Run();
  e.Run();
  EXPECT_FALSE(st.SuenaFli(SECodigo("TRN1")));
  g_iEscenario = 1;
  for (int32_t t = 1501; t <= 2750; ++t) {
    e.Run();
    if (st.SuenaFli(SECodigo("TRN2"))) ++truenos, Termina(), mundo.m_GestorSonidosFisicos.Run();
  }
  EXPECT_EQ(truenos, 1) << "the clap of tick 2750";
  briefing = true;
  e.Run();
  EXPECT_EQ(e.m_nTicks, 2750) << "nothing runs in the briefing";
  briefing = false;
  while (e.m_nTicks < CEfectoAtmosferico::TICK_LLUVIA) e.Run();
  ASSERT_EQ(Continuos(), 1u) << "the rain starts at tick 5250";
  const int32_t h = mundo.m_GestorSonidosFisicos.Continuos()[0]->m_iHandle;
  EXPECT_NEAR(mundo.m_GestorSonidosFisicos.Continuos()[0]->m_fVolumen, 0.25f * (0.3f * e.m_CicloLento.m_fValor + 0.7f), 1e-5);
  while (e.m_nTicks < CEfectoAtmosferico::TICK_LLUVIA_PLENA) e.Run();
  EXPECT_NEAR(mundo.m_GestorSonidosFisicos.Continuos()[0]->m_fVolumen, 0.3f * e.m_CicloLento.m_fValor + 0.7f, 1e-5);
  // The slow cycle steps every 600 ticks: next indexes 2, 3, 4 are silent, 5 plays TRN2.
  Termina();  // the clap of tick 5000 has ended
  std::vector<int32_t> pasos;
  for (int32_t k = 0; k < 600 * 4 + 10; ++k) {
    const int32_t antes = e.m_CicloLento.m_iSiguiente;
    e.Run();
    if (e.m_CicloLento.m_iSiguiente == antes) continue;
    pasos.push_back(st.SuenaFli(SECodigo("TRN2")) ? 2 : 0);
    Termina();
    mundo.m_GestorSonidosFisicos.Run();
  }
  EXPECT_EQ(pasos, (std::vector<int32_t>{0, 0, 0, 2}));
  EXPECT_TRUE(st.Existe(h));
  e.Desactiva();
  e.Run();
  EXPECT_EQ(Continuos(), 0u) << "turned off: the rain stops";
  g_ServiciosClima.fnEnBriefing = nullptr;
}

TEST(EfectoAtmosferico, SavedRecordRoundTripsAndRefusesBadIndices) {
  CEfectoAtmosferico e;
  e.Init(3);
  e.SetModo(CEfectoAtmosferico::MODO_NIEVE);
  e.Activa();
  for (int i = 0; i < 1000; ++i) e.Run();
  CStreamEscrituraMemoria w(256, 256);
  ASSERT_EQ(e.GrabaCarga(1, &w), 0);
  const auto b = prueba::Bytes(w);
  ASSERT_EQ(b.size(), 1u + 16 + 1 + 32);
  CEfectoAtmosferico c;
  {
    CStreamLecturaMemoria r;
    ASSERT_EQ(prueba::CargaBytes(r, b), 0);
    ASSERT_EQ(c.GrabaCarga(0, &r), 0);
  }
  EXPECT_EQ(c.m_nTicks, 1000);
  EXPECT_FLOAT_EQ(c.m_CicloLento.m_fValor, e.m_CicloLento.m_fValor);
  auto malo = b;
  const int32_t fuera = 40;
  std::memcpy(malo.data() + 18, &fuera, 4);  // the slow cycle's next index
  test_support::LogCapture log;
  CStreamLecturaMemoria r;
  ASSERT_EQ(prueba::CargaBytes(r, malo), 0);
  EXPECT_EQ(c.GrabaCarga(0, &r), 1);
  EXPECT_TRUE(log.contains("indices de ciclo fuera de tabla"));
}

TEST(EnvoltoriosSonido, AnswerNothingWithoutAWorld) {
  EXPECT_EQ(TocaSonidoPlano(SECodigo("PIST"), 1.0f, 0), 0);
  EXPECT_EQ(TocaSonido(SECodigo("PIST"), {0, 0, 0}, 0, nullptr, 1.0f), 0);
  EXPECT_EQ(TocaSonidoContinuoPlano(SECodigo("PIST"), 1.0f, 0), 0u);
  EXPECT_FALSE(EmiteSonidoLogicoYFisico(SECodigo("PIST"), {0, 0, 0}, nullptr, nullptr, 1.0f));
  EXPECT_EQ(GetRadioSonidoLogico(SECodigo("PIST")), -1.0f);
  ParaSonido(2);
  EXPECT_TRUE(TieneRepeticionFLI(SECodigo("AL14")));
  EXPECT_FALSE(TieneRepeticionFLI(SECodigo("NADA")));
}

}  // namespace

}  // namespace VELTA_UNICO
