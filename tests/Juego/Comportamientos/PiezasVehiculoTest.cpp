// The vehicles' parts: the turning controller, the engine states and their sound lengths, the two
// damage receivers with their sharing among occupants, the patrol order record and the timed head
// icon. Each saved part goes through save, load and save again to the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"
#include "Juego/Comportamientos/IconoTemporal.h"
#include "Juego/Comportamientos/OrdenPatrulla.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

using mundo_prueba::Documento;
using E = GestorEstadosVehiculo;

// Degrees to the 32-bit angle the controller works in, where half a turn is 0x80000000. Going past
// a full turn is then plain unsigned wrap-around, with no range check.
uint32_t Grados(double g) { return det::angle_from_degrees(g); }

// Saves a part into a fresh stream and hands back its bytes, so that two saves can be compared
// whole. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
// value.
template <class T>
std::vector<uint8_t> Graba(T& t) {
  StreamMemoria s;
  EXPECT_EQ(t.grabacarga(true, &s), 0);
  return s.datos;
}

// ---- Turning controller ----

struct Giros : ::testing::Test {
  GestorGiros g;
  void SetUp() override {
    // The checks below pin the last three numbers: a top speed of 10 degrees per tick, an
    // acceleration of 2 and a tolerance of 1.
    g.Init(0);
    g.Configura(0, 10.0f, 2.0f, 1.0f);
  }
  void Corre(int n) {
    for (int i = 0; i < n; ++i) g.Run();
  }
};

TEST_F(Giros, ATargetAtTheToleranceStopsAtOnceWhileTheTurnEndsOnlyBelowIt) {
  // The controller stands at 0, so the distance to the target is exactly the tolerance, the one
  // value where "within" and "strictly within" differ.
  g.GiraA(Grados(1.0), true);
  EXPECT_EQ(g.m_eEstado, GestorGiros::ST_PARADO) << "GiraA stops within the tolerance, equality included";
  EXPECT_EQ(g.m_aDestino, 0u) << "the target is not stored";
  g.GiraA(Grados(30), true);
  EXPECT_EQ(g.m_eEstado, GestorGiros::ST_GIRANDO);
  EXPECT_EQ(g.m_aVelAngular, Grados(2)) << "the speed starts at the acceleration";
  // Forty ticks are ample for 30 degrees: even at the starting 2 degrees per tick the turn would
  // need about fifteen.
  Corre(40);
  EXPECT_EQ(g.m_eEstado, GestorGiros::ST_PARADO);
  EXPECT_LT(GestorGiros::Grados(GestorGiros::DiferenciaAbsoluta(g.m_aDestino, g.m_aAngulo)), 1.0)
      << "it stops only strictly within the tolerance, not snapped";
}

TEST_F(Giros, SpeedSettlesBetweenTheTopAndTopPlusOneAcceleration) {
  // 179 and not 180 keeps the positive way clearly the shorter one. Eight ticks at no more than 12
  // degrees cover at most 96, so the turn is still running when the speed is read.
  g.GiraA(Grados(179), true);
  Corre(8);
  EXPECT_GE(g.m_aVelAngular, Grados(10));
  EXPECT_LE(g.m_aVelAngular, Grados(12));
  EXPECT_EQ(g.GetVelAngularConSigno(), int32_t(g.m_aVelAngular));
}

TEST_F(Giros, RedirectingBackDeceleratesFirstThenRestartsFromTheAcceleration) {
  g.GiraA(Grados(170), true);
  // Six ticks at 2 to 12 degrees leave the angle between 12 and 72, so the short way back to 0 is
  // the negative one.
  Corre(6);
  const uint32_t aAntes = g.m_aAngulo;
  g.GiraA(Grados(0), true);
  EXPECT_EQ(g.m_bDecelerando, 1);
  // The sense switches to the new target at once, while the signed speed still follows the old
  // movement until the braking ends. Code that needs the real motion must read the signed speed,
  // not the sense.
  EXPECT_EQ(g.m_bSentido, GestorGiros::NEGATIVO);
  EXPECT_GT(g.GetVelAngularConSigno(), 0) << "still moving the old way";
  g.Run();
  // The unsigned difference cast to a signed number gives the direction of the movement even if
  // the angle has wrapped through 0.
  EXPECT_GT(int32_t(g.m_aAngulo - aAntes), 0) << "the part keeps turning the old way while it slows";
  Corre(20);
  EXPECT_EQ(g.m_bDecelerando, 0);
}

TEST_F(Giros, HalfATurnIsJustUnderHalfAndTheLongWayGoesRoundTheOtherSide) {
  // Exactly half a turn would not fit a positive int32_t, so the distance is held one unit lower.
  EXPECT_EQ(GestorGiros::DiferenciaAbsoluta(0x80000000u, 0), 0x7FFFFFFFu);
  // The target is 10 degrees ahead, so the longer way is the 350 degrees on the negative side.
  g.GiraA(Grados(10), false);
  EXPECT_EQ(g.m_bSentido, GestorGiros::NEGATIVO) << "with the flag clear the longer way";
  g.Para();
  EXPECT_EQ(g.m_eEstado, GestorGiros::ST_PARADO);
  const uint32_t v = g.m_aVelAngular;
  g.GiraA(Grados(40), true);
  EXPECT_EQ(g.m_aVelAngular, Grados(2)) << "after Para the speed restarts from the acceleration";
  (void)v;
}

// One unit order is good for two ticks: the first Run leaves the state as it was and the second
// stops it. An order that arrives before the second tick renews the turn.
TEST_F(Giros, AUnitTurnMovesTwoTicksAndARepeatEveryOtherTickKeepsTurning) {
  g.GiraUnitarioPositivo();
  EXPECT_EQ(g.m_eEstado, GestorGiros::ST_GIRANDO_UNITARIO);
  g.Run();
  EXPECT_EQ(g.m_eEstado, GestorGiros::ST_GIRANDO_UNITARIO);
  g.Run();
  EXPECT_EQ(g.m_eEstado, GestorGiros::ST_PARADO);
  const uint32_t a = g.m_aAngulo;
  for (int i = 0; i < 6; ++i) {
    // Each order comes one tick after the last, before that one has run out, so the controller
    // does not pass through the stopped state and its speed can build up.
    g.GiraUnitarioPositivo();
    g.Run();
  }
  EXPECT_EQ(g.m_eEstado, GestorGiros::ST_GIRANDO_UNITARIO) << "a command every tick keeps it turning";
  EXPECT_GT(g.m_aVelAngular, Grados(2)) << "and accelerating";
  // The plain comparison holds because the whole test turns far less than a full circle, so the
  // angle does not wrap.
  EXPECT_GT(g.m_aAngulo, a);
}

TEST_F(Giros, SaveLoadSaveIsByteIdenticalAndAClearedControllerSavesOneByte) {
  g.GiraA(Grados(90), true);
  Corre(3);
  StreamMemoria s;
  ASSERT_EQ(g.GrabaCarga(1, &s), 0);
  // A controller in use writes one leading byte and then its fixed block. A loader has to read
  // that byte first to know whether a block follows.
  ASSERT_EQ(s.datos.size(), 1u + GestorGiros::TAM_BLOQUE);
  GestorGiros h;
  // The load reads from the start of the stream just written and leaves its bytes in place, which
  // is why they can still be compared with the second save.
  ASSERT_EQ(h.GrabaCarga(0, &s), 0);
  StreamMemoria t;
  h.GrabaCarga(1, &t);
  EXPECT_EQ(t.datos, s.datos);
  EXPECT_EQ(h.m_aAngulo, g.m_aAngulo);
  // This one never gets an Init or a Configura, and its save is the leading byte alone.
  GestorGiros vacio;
  StreamMemoria u;
  vacio.GrabaCarga(1, &u);
  EXPECT_EQ(u.datos.size(), 1u);
  DebugTraceList panel;
  g.DebugInfo(&panel);
}

// ---- Engine states ----

constexpr const char* kJeep =
    "[ .TIPO WILLIS .FLAGS ( SONIDO ) .FLI_LOGICO CAMO .FLI_ST_ARRANCAR WLAR .FLI_ST_RALENTI WLPN "
    ".FLI_ST_MOVIENDOSE WLMO .FLI_ST_MOVIENDOSERAPIDO WLMO .FLI_ST_MOVIENDOSESRAPIDO WLMO .FLI_ST_APAGANDO WLPD "
    ".FREQ_MOV 1.2 .FREQ_MOV_RAP 1.4 .FREQ_MOV_SRAP 1.6 .FREQ_FINAL_RAL_A_MOV 1.5 .VEL_RAL_A_MOV 0.1 "
    ".FREQ_FINAL_MOV_A_RAL 0.9 .VEL_MOV_A_RAL 0.1 .FREQ_FINAL_MOV_A_APAGANDO 0.8 .VEL_MOV_A_APAGANDO 0.1 "
    ".VEL_MOV_RAP_MOV 0.05 ]";

// Cuts the first occurrence of a piece out of a description, to build the cases that lack one key.
// A piece that is not found leaves the text whole, so it must match the description letter by
// letter.
std::string Sin(const std::string& s, const std::string& quita) {
  std::string r = s;
  const size_t i = r.find(quita);
  if (i != std::string::npos) r.erase(i, quita.size());
  return r;
}

TEST(EstadosVehiculo, InitRefusesWhatTheTypeNeedsAndMapsTheTypes) {
  mundo_prueba::EntornoMundo entorno;
  struct Caso {
    std::string texto;
    int32_t r;
  } casos[] = {
      {kJeep, 0},
      {Sin(kJeep, ".TIPO WILLIS"), 1},                                // INDEFINIDO
      {Sin(kJeep, ".FLI_ST_MOVIENDOSESRAPIDO WLMO"), 1},              // a truck needs the super-fast loop
      {std::string(kJeep).replace(std::string(kJeep).find("WLAR"), 4, "ZZZZ"), 1},  // not preloadable
      {"[ .TIPO TANQUE .FLI_LOGICO CAMO .FLI_ST_ARRANCAR TKAR .FLI_ST_RALENTI TKPN .FLI_ST_MOVIENDOSE TKMO "
       ".FLI_ST_MOVIENDOSERAPIDO TKMO .FLI_ST_APAGANDO TKPD .FLI_ST_EXTRA_GIRATORRETA TORR "
       ".FLI_ST_EXTRA_INCLINACANION TORR ]",
       0},
      {"[ .TIPO ZODIAC .FLI_LOGICO CAMO .FLI_ST_INFLAR INFL .FLI_ST_DESINFLAR DINF .FLI_ST_PINCHAR PCHA ]", 0},
  };
  for (const Caso& c : casos) {
    Documento d(c.texto);
    // Each case gets its own engine, so that nothing read from one description can help the next
    // one pass.
    E e;
    EXPECT_EQ(e.Init(d.Raiz()), c.r) << c.texto;
  }
  E e;
  // A null node is refused with the same code as a bad description, not dereferenced.
  EXPECT_EQ(e.Init(nullptr), 1);
  EXPECT_EQ(TipoVehiculoDeTexto("PATRULLERA"), 8);
  EXPECT_EQ(TipoVehiculoDeTexto("patrullera"), -1) << "case matters";
  EXPECT_EQ(CodigoFli("WLAR"), SECodigo("WLAR"));
  EXPECT_EQ(CodigoFli(""), 0u);
  Documento d(kJeep);
  ASSERT_EQ(e.Init(d.Raiz()), 0);
  // The description names no skid sound, so this code does not come from its keys.
  EXPECT_EQ(e.GetCodigo(E::C_DERRAPE), SECodigo("DWIL")) << "the jeep's skid";
}

struct Estados : ::testing::Test {
  mundo_prueba::EntornoMundo entorno;
  CBicho jeep;
  E e;
  void SetUp() override {
    std::strcpy(jeep.m_szToken, "JEEP");
    // The document dies at the end of SetUp, so Init has to take what it needs from it; the engine
    // runs on long afterwards.
    Documento d(kJeep);
    ASSERT_EQ(e.Init(d.Raiz()), 0);
    e.Liga(&jeep);
  }
  // GetHistorial(0) is the newest state, so walking the index down gives the states in the order
  // they were entered.
  std::vector<int32_t> Historial() const {
    std::vector<int32_t> v;
    for (int32_t i = e.GetNumHistorial() - 1; i >= 0; --i) v.push_back(e.GetHistorial(i));
    return v;
  }
};

TEST_F(Estados, MovingStraightFromOffRecordsTheStartThenTheGearAndWaitsForTheNextRamp) {
  e.SetEstado(E::ST_MOVIENDOSE);
  // The engine was off, and the jump to moving still passes through the start: the history shows
  // the start state between the two, though no tick has run.
  EXPECT_EQ(Historial(), (std::vector<int32_t>{E::ST_INACTIVO, E::ST_ARRANCANDO, E::ST_MOVIENDOSE}));
  EXPECT_FALSE(e.RampaEnCurso()) << "no loop starts until the next ramp";
  e.Run();
  EXPECT_EQ(e.GetEstado(), E::ST_MOVIENDOSE);
}

TEST_F(Estados, WithoutASoundListTheStartEndsOnTheNextTickAndTheIdleRampRisesToTheMovingLoop) {
  e.SetEstado(E::ST_ARRANCANDO);
  EXPECT_EQ(e.GetTicksSonido(), 0) << "no clip: its length is 0 ticks";
  e.Run();
  EXPECT_EQ(e.GetEstado(), E::ST_RALENTI);
  e.SetEstado(E::ST_MOVIENDOSE);
  EXPECT_TRUE(e.RampaEnCurso());
  EXPECT_EQ(e.GetBucleRampa(), 2) << "the idle loop rises first";
  std::vector<float> f;
  // The comma makes each pass run one tick and then note the frequency it left. The limit of ten
  // keeps a ramp that fails to end from hanging the test.
  for (int i = 0; i < 10 && e.RampaEnCurso(); ++i) e.Run(), f.push_back(e.GetFrecuencia());
  EXPECT_FALSE(e.RampaEnCurso());
  // The idle loop starts at 1.0 and VEL_RAL_A_MOV adds 0.1 per tick, so the first value noted is
  // 1.1. The last one is already the moving loop's 1.2, not the 1.5 the ramp was heading for.
  EXPECT_FLOAT_EQ(f.front(), 1.1f);
  EXPECT_FLOAT_EQ(e.GetFrecuencia(), 1.2f) << "the moving loop starts at FREQ_MOV once the ramp passed its target";
  EXPECT_EQ(f.size(), 5u) << "1.0 + 0.1 per tick in floats passes 1.5 on the fifth tick";
}

TEST_F(Estados, BackToIdleWhileRisingReversesTheRampAndStoppingFromMovingFallsFirst) {
  e.SetEstado(E::ST_ARRANCANDO);
  e.Run();
  e.SetEstado(E::ST_MOVIENDOSE);
  e.Run();
  e.Run();
  // Two ticks have brought the idle loop to 1.2. Asking for idle now has to bring it back to 1.0
  // from there, without ever reaching the moving loop.
  e.SetEstado(E::ST_RALENTI);
  EXPECT_TRUE(e.RampaEnCurso());
  for (int i = 0; i < 10 && e.RampaEnCurso(); ++i) e.Run();
  EXPECT_FLOAT_EQ(e.GetFrecuencia(), 1.0f);
  e.SetEstado(E::ST_MOVIENDOSE);
  for (int i = 0; i < 10 && e.RampaEnCurso(); ++i) e.Run();
  // The moving loop stands at 1.2 and falls by 0.1 per tick towards 0.8, so the shutdown takes
  // several ticks although its own sound lasts 0 ticks here.
  e.SetEstado(E::ST_APAGANDO);
  EXPECT_TRUE(e.RampaEnCurso()) << "the loop falls to FREQ_FINAL_MOV_A_APAGANDO first";
  int n = 0;
  while (e.GetEstado() == E::ST_APAGANDO && n < 20) e.Run(), ++n;
  EXPECT_EQ(e.GetEstado(), E::ST_INACTIVO);
  // More than one tick proves that the fall was waited for. Without the ramp, a shutdown sound of
  // no length would end on the first tick.
  EXPECT_GT(n, 1);
}

TEST_F(Estados, AZeroStepRampNeverEndsAndTheHistoryKeepsTenStates) {
  // Init accepts a description without this key, and the step is then 0.
  Documento d(Sin(kJeep, ".VEL_RAL_A_MOV 0.1"));
  ASSERT_EQ(e.Init(d.Raiz()), 0);
  e.Liga(&jeep);
  e.SetEstado(E::ST_ARRANCANDO);
  e.Run();
  e.SetEstado(E::ST_MOVIENDOSE);
  // Fifty ticks are ten times what the same ramp needs with its step of 0.1.
  for (int i = 0; i < 50; ++i) e.Run();
  EXPECT_TRUE(e.RampaEnCurso()) << "a step of 0 never ends";
  // Twelve changes overrun the ten places of the history, so the oldest states must drop out. The
  // last pass has i = 11, which is odd, so the newest entry is the plain moving state.
  for (int i = 0; i < 12; ++i) e.SetEstado(i % 2 ? E::ST_MOVIENDOSE : E::ST_MOVIENDOSE_RAPIDO);
  EXPECT_EQ(e.GetNumHistorial(), E::NUM_HISTORIAL);
  EXPECT_EQ(e.GetHistorial(0), E::ST_MOVIENDOSE);
}

TEST_F(Estados, OffKeepsTheExtraBitsSoTheSameExtraWaitsForItsClear) {
  e.ActivaExtra(E::STX_DERRAPANDO);
  // A number far beyond the known extras must leave the bit set just before untouched.
  e.ActivaExtra(99);
  EXPECT_TRUE(e.TieneExtra(E::STX_DERRAPANDO));
  // Switching off does not clear the extra. Only the explicit DesactivaExtra below does, so a
  // caller who stops the engine still has to end its extras.
  e.SetEstado(E::ST_INACTIVO);
  EXPECT_TRUE(e.TieneExtra(E::STX_DERRAPANDO));
  e.DesactivaExtra(E::STX_DERRAPANDO);
  EXPECT_FALSE(e.TieneExtra(E::STX_DERRAPANDO));
  DebugTraceList panel;
  e.DebugInfo(&panel);
}

TEST_F(Estados, ASaveMidRampLoadsAndRunsOnLikeTheUnbrokenEngine) {
  TablaBichos tabla;
  // The engine is bound to the jeep, so the table that knows this unit is published before the
  // first save and stays so until the last load.
  tabla.Anota(&jeep);
  ScopedMundoGrabacarga publicado(tabla);
  e.SetEstado(E::ST_ARRANCANDO);
  e.Run();
  e.SetEstado(E::ST_MOVIENDOSE);
  // One tick into the ramp the frequency is 1.1, so the save has to carry a ramp half done and not
  // just a state.
  e.Run();
  const std::vector<uint8_t> d = Graba(e);
  E otro;
  StreamMemoria s;
  s.datos = d;
  ASSERT_EQ(otro.grabacarga(false, &s), 0);
  // Nothing is left over: a load that reads fewer bytes than the save wrote would shift each part
  // stored after it.
  EXPECT_EQ(s.DameRestantes(), 0u);
  EXPECT_EQ(Graba(otro), d) << "save, load, save";
  // Four ticks of the ramp remain, so eight also cover its end and the change to the moving loop
  // in both engines.
  for (int i = 0; i < 8; ++i) {
    e.Run();
    otro.Run();
    EXPECT_EQ(otro.GetFrecuencia(), e.GetFrecuencia()) << i;
    EXPECT_EQ(otro.GetEstado(), e.GetEstado());
  }
  // A state or history index out of range refuses the record.
  for (size_t i : {size_t(1), d.size() - 186 + 176}) {
    std::vector<uint8_t> m = d;
    // The history has ten places, 0 to 9, so 10 is the first index past its end. The second
    // offset, d.size() - 186 + 176, is the tenth byte from the end of the record.
    m[i] = 10;
    StreamMemoria r;
    r.datos = m;
    E roto;
    EXPECT_EQ(roto.grabacarga(false, &r), 1) << i;
  }
}

// The clip's length in ticks at 25 per second, read here from the WAV's own chunks.
int32_t TicksDeWav(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  // The extra brackets round the first iterator keep the line from being read as a function
  // declaration. A file that cannot be opened gives an empty string.
  const std::string w((std::istreambuf_iterator<char>(f)), {});
  // WAV fields are little-endian. Each char goes through uint8_t first, since a signed char of
  // 0x80 or more would otherwise spread its sign over the higher bytes.
  auto u32 = [&](size_t i) { return uint32_t(uint8_t(w[i])) | uint32_t(uint8_t(w[i + 1])) << 8 |
                                    uint32_t(uint8_t(w[i + 2])) << 16 | uint32_t(uint8_t(w[i + 3])) << 24; };
  auto u16 = [&](size_t i) { return uint32_t(uint8_t(w[i])) | uint32_t(uint8_t(w[i + 1])) << 8; };
  uint32_t uCanales = 0, uFrec = 0, uBits = 0, uDatos = 0;
  // The chunks begin after the 12 bytes of RIFF, size and WAVE. Each has a 4-byte name and a
  // 4-byte size, so the step is 8 plus the size.
  for (size_t i = 12; i + 8 <= w.size(); i += 8 + u32(i + 4)) {
    // The chunk's content starts at i + 8: the format tag takes two bytes, then come the channels
    // at i + 10, the rate at i + 12 and the bits per sample at i + 22.
    if (w.compare(i, 4, "fmt ") == 0) uCanales = u16(i + 10), uFrec = u32(i + 12), uBits = u16(i + 22);
    if (w.compare(i, 4, "data") == 0) uDatos = u32(i + 4);
  }
  const uint64_t b = uint64_t(uFrec) * uCanales * (uBits / 8);
  // Rounds up, so that a last part of a tick counts as a whole one: 1000 bytes at 22050 bytes per
  // second are 1.13 ticks and give 2. With no format found the divisor is 0 and the result is -1.
  return b ? int32_t((uint64_t(uDatos) * 25 + b - 1) / b) : -1;
}

TEST(EstadosVehiculoSonido, TheStartSoundLastsItsClipsLengthInTicksPlayedOrNot) {
  mundo_prueba::EntornoMundo entorno;
  SEGestorDatosSonido lista;
  lista.SetDirectorio("DATA\\SONIDOS\\");
  lista.Registra(SECodigo("WLAR"), {"BRIEFING"});
  test_support::ScopedGlobal<SEGestorDatosSonido> publicada(g_pGestorDatosSonido, &lista);
  const int32_t nTicks = TicksDeWav(std::string(VELTA_RUN_DIR) + "/DATA/SONIDOS/BRIEFING.WAV");
  // This rules out the -1 of an unreadable file, and also lengths of 0 and 1, with which the final
  // count could not tell a timed start from one that ends on its first tick.
  ASSERT_GT(nTicks, 1);
  EXPECT_EQ(TicksSonido(SECodigo("WLAR"), 25), nTicks);
  EXPECT_EQ(TicksSonido(SECodigo("WLAR"), 0), 0);
  EXPECT_EQ(TicksSonido(SECodigo("ZZZZ"), 25), 0) << "a code the list lacks lasts nothing";
  CBicho jeep;
  E e;
  Documento d(kJeep);
  ASSERT_EQ(e.Init(d.Raiz()), 0);
  e.Liga(&jeep);
  e.SetEstado(E::ST_ARRANCANDO);
  int n = 0;
  while (e.GetEstado() == E::ST_ARRANCANDO && n < 10000) e.Run(), ++n;
  EXPECT_EQ(n, nTicks) << "the idle loop takes over when the clip's ticks have run, with no sound played";
}

// ---- Damage receivers ----

struct Cabina : ::testing::Test {
  mundo_prueba::EntornoMundo entorno;
  // An occupant's behaviour that notes each message and takes the damage itself. The tests can
  // therefore check both what the receiver sent and what it cost the occupant.
  struct Herido : CComportamiento {
    CBicho* pYo = nullptr;
    std::vector<int32_t> mensajes;
    void RecibeMensaje(int32_t i, intptr_t p) override {
      mensajes.push_back(i);
      if (i != MSG_ERES_IMPACTADO) return;
      const TImpacto* t = reinterpret_cast<const TMensajeImpacto*>(p)->pImpacto;
      // Mode 0 carries an amount to subtract; in the other modes a hit kills outright.
      pYo->m_iVida = t->iModo == 0 ? pYo->m_iVida - t->iCantidad : 0;
    }
  };
  CBicho vehiculo, conductor, uno, dos;
  Herido hc, h1, h2;
  CHabitaculo h;
  void SetUp() override {
    vehiculo.m_bInicializado = 1;
    vehiculo.m_iVida = vehiculo.m_iVidaInicial = 100;
    // Three seats, the first marked for the driver.
    Documento d("[ .TIPO CAMION .FLAGS ( ) .DATOS ( [ .FLAGS ( COND ) ] [ ] [ ] ) ]");
    ASSERT_EQ(h.Init(&vehiculo, d.Raiz()), 0);
    vehiculo.m_pHabitaculo = &h;
  }
  // Members are destroyed in reverse order, so the cabin and the behaviours go before the units
  // that point at them. The links have to be cut while both ends still exist.
  void TearDown() override {
    vehiculo.m_pHabitaculo = nullptr;
    for (CBicho* b : {&conductor, &uno, &dos}) b->m_pComportamiento = nullptr;
  }
  // Life and behaviour are set before boarding, so the unit is complete when the cabin takes it.
  // The ASSERT leaves only this helper; the calling test runs on.
  void Sube(CBicho& b, Herido& c, int32_t iVida) {
    b.m_iVida = iVida;
    c.pYo = &b;
    b.m_pComportamiento = &c;
    ASSERT_NE(h.MeteBicho(&b, FST_ANDANDO), nullptr);
  }
};

TEST_F(Cabina, ExactHitsCountByKindAndTheFirstMatchingEntry) {
  Documento d(
      "[ .FLAGS ( ) .CONFIGURACION ( ( RIFLE 3 ) ( EXPLOSION_GRANADA 1 ) ( RIFLE 1 ) ( EXPLOSION_BAZOOKA 2 ) ) ]");
  CGestorImpactosExacto g;
  ASSERT_EQ(g.Init(d.Raiz()), 0);
  g.SetBicho(&vehiculo);
  ASSERT_EQ(g.Entradas().size(), 4u);
  EXPECT_STREQ(CGestorImpactosExacto::NombreEntrada(g.Entradas()[3]), "Unknown") << "the bazooka's panel name";
  auto impacta = [&](int32_t iFila, int32_t iOrigen) {
    TImpacto t;
    t.InitDeTablaConOrigen(iFila, iOrigen);
    // The message points at the local impact, so both are valid only during the call.
    TMensajeImpacto m{nullptr, nullptr, &t, 0, 0, 0, nullptr, 0};
    g.RecibeImpacto(m);
  };
  // No entry names the pistol, so this hit must not count towards any limit.
  impacta(TImpacto::TIPO_PISTOLA, 0);
  impacta(TImpacto::TIPO_RIFLE_MIRILLA, 0);
  impacta(TImpacto::TIPO_RIFLE_MIRILLA, 0);
  EXPECT_FALSE(g.EstaDestruido()) << "two rifle hits and a pistol";
  // The second RIFLE entry has a limit of 1. Had it counted too, the first rifle hit would already
  // have destroyed the vehicle.
  EXPECT_EQ(g.Entradas()[2].iRecibidos, 0) << "only the first entry of a name counts";
  impacta(TImpacto::TIPO_EXPLOSION, 3);
  EXPECT_FALSE(g.EstaDestruido()) << "a bomb is not a grenade";
  impacta(TImpacto::TIPO_RIFLE_MIRILLA, 0);
  EXPECT_TRUE(g.EstaDestruido());
  // This receiver counts hits instead of subtracting them, yet destruction still has to bring the
  // vehicle's life to 0.
  EXPECT_EQ(vehiculo.m_iVida, 0);
  // A message without an impact must be survived, even by a receiver already destroyed.
  g.RecibeImpacto(TMensajeImpacto{nullptr, nullptr, nullptr, 0, 0, 0, nullptr, 0});
  // The saved record round trips.
  TablaBichos tabla;
  tabla.Anota(&vehiculo);
  ScopedMundoGrabacarga publicado(tabla);
  StreamMemoria s;
  ASSERT_EQ(g.GrabaCarga(1, &s), 0);
  CGestorImpactosExacto c;
  StreamMemoria r;
  r.datos = s.datos;
  ASSERT_EQ(c.GrabaCarga(0, &r), 0);
  StreamMemoria t;
  c.GrabaCarga(1, &t);
  EXPECT_EQ(t.datos, s.datos);
  EXPECT_TRUE(c.EstaDestruido());
  Documento sinLista("[ .FLAGS ( ) ]");
  EXPECT_EQ(c.Init(sinLista.Raiz()), 1) << "no CONFIGURACION";
}

TEST_F(Cabina, OneGrenadeDestroysAtOnceAndTheOccupantsAreToldAndKilled) {
  Sube(conductor, hc, 50);
  Sube(uno, h1, 50);
  Documento d("[ .FLAGS ( ) .CONFIGURACION ( ( RIFLE 3 ) ( EXPLOSION_GRANADA 1 ) ) ]");
  CGestorImpactosExacto g;
  ASSERT_EQ(g.Init(d.Raiz()), 0);
  g.SetBicho(&vehiculo);
  TImpacto t;
  t.InitDeTablaConOrigen(TImpacto::TIPO_EXPLOSION, 4);
  g.RecibeImpacto({nullptr, nullptr, &t, 0, 0, 0, nullptr, 0});
  EXPECT_TRUE(g.EstaDestruido());
  // front() pins the order: the news of the destruction reaches an occupant before any other
  // message.
  for (const Herido* c : {&hc, &h1}) EXPECT_EQ(c->mensajes.front(), MSG_HABITACULO_DESTRUIDO);
  EXPECT_EQ(conductor.m_iVida, 0);
  EXPECT_EQ(uno.m_iVida, 0);
}

TEST_F(Cabina, EnergyArmourAbsorbsOrSubtractsAndSharesAmongTheOccupants) {
  Documento d("[ .FLAGS ( REPARTE_IMPACTO ) .BLINDAJE 10 ]");
  CGestorImpactosEnergia g;
  ASSERT_EQ(g.Init(d.Raiz()), 0);
  g.SetBicho(&vehiculo);
  TImpacto t;
  t.InitDeTabla(TImpacto::TIPO_RIFLE);
  // Exactly the armour's 10, the limit case: nothing gets through.
  t.SetCantidad(10);
  g.RecibeImpacto({nullptr, nullptr, &t, 0, 0, 0, nullptr, 0});
  EXPECT_EQ(vehiculo.m_iVida, 100) << "the armour takes an amount it equals";
  t.SetCantidad(50);
  g.RecibeImpacto({nullptr, nullptr, &t, 0, 0, 0, nullptr, 0});
  EXPECT_EQ(vehiculo.m_iVida, 60) << "no occupants: nothing shared, 40 lost";
  // Three aboard and 100 against armour 10: 30 each; the driver too only when he has more than 30.
  conductor.m_uVehiculos = 1;  // may drive by land: he takes the driver's seat
  Sube(conductor, hc, 25);
  Sube(uno, h1, 100);
  Sube(dos, h2, 100);
  ASSERT_TRUE(h.GetConductor() && h.GetConductor()->pBicho == &conductor);
  // The hit costs 90, more than the 60 left, so the life is raised to keep destruction out of the
  // sharing check.
  vehiculo.m_iVida = 1000;
  t.SetCantidad(100);
  g.RecibeImpacto({nullptr, nullptr, &t, 0, 0, 0, nullptr, 0});
  // 100 less 10 of armour leaves 90, and 90 / 3 = 30 for each. The vehicle still loses the full
  // 90, so sharing spreads the damage to the occupants without sparing it.
  EXPECT_EQ(uno.m_iVida, 70);
  EXPECT_EQ(dos.m_iVida, 70);
  EXPECT_EQ(conductor.m_iVida, 25) << "not the last counted and not above the share";
  EXPECT_EQ(vehiculo.m_iVida, 910);
  // 1000 - 10 = 990 is more than the 910 left. The occupants may fall below 0 here, hence the
  // looser check on their life.
  t.SetCantidad(1000);
  g.RecibeImpacto({nullptr, nullptr, &t, 0, 0, 0, nullptr, 0});
  EXPECT_TRUE(g.EstaDestruido());
  for (const CBicho* b : {&conductor, &uno, &dos}) EXPECT_LE(b->m_iVida, 0) << "destroyed: the occupants are killed";
}

TEST_F(Cabina, TheExactReceiverSharesOnlyAmountsAndCountsHitsOfOtherModes) {
  Sube(conductor, hc, 100);
  Sube(uno, h1, 100);
  Documento d("[ .FLAGS ( REPARTE_IMPACTO ) .CONFIGURACION ( ( METRALLETA 5 ) ( CANION 5 ) ) ]");
  CGestorImpactosExacto g;
  ASSERT_EQ(g.Init(d.Raiz()), 0);
  g.SetBicho(&vehiculo);
  TImpacto t;
  t.InitDeTabla(TImpacto::TIPO_TANQUE);  // damage mode 2
  g.RecibeImpacto({nullptr, nullptr, &t, 0, 0, 0, nullptr, 0});
  EXPECT_TRUE(h1.mensajes.empty()) << "no amount, nothing shared";
  EXPECT_EQ(g.Entradas()[1].iRecibidos, 1);
  t.InitDeTabla(TImpacto::TIPO_METRALLETA);
  g.RecibeImpacto({nullptr, nullptr, &t, 0, 0, 0, nullptr, 0});
  // 75 / 2 = 37.5 goes up to 38, where a plain integer division would give 37. Armour plays no
  // part in this receiver.
  EXPECT_EQ(uno.m_iVida, 100 - 38) << "75 over two occupants, rounded";
  EXPECT_EQ(conductor.m_iVida, 100 - 38);
  DebugTraceList panel;
  g.DebugInfo(&panel);
}

// ---- Patrol orders and the head icon ----

TEST(OrdenPatrulla, ConstructorsSetTheirFieldsAndTheDebugTextNamesThem) {
  const TOrdenPatrulla sola(TOrdenPatrulla::ENFUNDA);
  EXPECT_EQ(sola.Postura, TOrdenPatrulla::SIN_POSTURA);
  char sz[600];
  sola.TextoDebug(sz, int32_t(sizeof sz));
  EXPECT_NE(std::strstr(sz, "Tipo: ENFUNDA\n"), nullptr);
  // SIN_POSTURA prints as the largest 32-bit unsigned number. The newline in the searched text
  // matters: without it a longer number with the same beginning would also match.
  EXPECT_NE(std::strstr(sz, "Postura: 4294967295\n"), nullptr);
  EXPECT_NE(std::strstr(sz, "Angulo: 0.000000\n"), nullptr);
  EXPECT_NE(std::strstr(sz, "Bicho: NINGUNO\nTarget: Nada Nadie (0.000000 0.000000 0.000000/-1)\n"), nullptr);
  // 40 names no order type, and the text has to say so instead of reading past the names.
  TOrdenPatrulla fuera(40);
  fuera.TextoDebug(sz, int32_t(sizeof sz));
  EXPECT_NE(std::strstr(sz, "Tipo: DESCONOCIDO\n"), nullptr);
  const TDescriptorPos p{{1, 2, 3}, nullptr};
  const TOrdenPatrulla ve(TOrdenPatrulla::VE_A_PUNTO_Y_ENCARA, p, Grados(90), 1.5f, true, 2u);
  EXPECT_EQ(ve.Angulo, Grados(90));
  EXPECT_EQ(ve.Velocidad, 1.5f);
  EXPECT_EQ(ve.Corriendo, 1);
  EXPECT_EQ(ve.Postura, 2u);
  ve.TextoDebug(sz, int32_t(sizeof sz));
  EXPECT_NE(std::strstr(sz, "Corriendo: Si\nPostura: 2\nTiempo: 0\nAngulo: 90.000000\n"), nullptr);
  EXPECT_NE(std::strstr(sz, "DescPos: (1.000000, 2.000000, 3.000000/-1)"), nullptr);
  CBicho b;
  std::strcpy(b.m_szToken, "SOLDADO");
  TTarget t;
  t.SetBicho(&b);
  const TOrdenPatrulla espera(TOrdenPatrulla::APUNTA_CON_RETARDO, t, 12u);
  EXPECT_EQ(espera.Tiempo, 12u);
  espera.TextoDebug(sz, int32_t(sizeof sz));
  EXPECT_NE(std::strstr(sz, "Target: Bicho SOLDADO"), nullptr);
  // TTiempo and TPostura wrap a plain number, so that the constructor for a time and the one for a
  // posture cannot be mixed up.
  EXPECT_EQ(TOrdenPatrulla(TOrdenPatrulla::ESPERA, TOrdenPatrulla::TTiempo{5}).Tiempo, 5u);
  EXPECT_EQ(TOrdenPatrulla(TOrdenPatrulla::CAMBIA_POSTURA, TOrdenPatrulla::TPostura{3}).Postura, 3u);
  EXPECT_EQ(TOrdenPatrulla(TOrdenPatrulla::PATEA, &b).Bicho, &b);
  DebugTraceList panel;
  panel.Init();
  ve.DebugInfo(&panel);
  ASSERT_EQ(panel.GetNumEntradas(), 1);
  EXPECT_STREQ(panel.GetTitulo(0), "Orden: ");
  ve.TextoDebug(sz, int32_t(sizeof sz));
  EXPECT_STREQ(panel.GetBody(0), sz) << "the panel holds the debug text";
  EXPECT_NE(std::strstr(panel.GetBody(0), "Tipo: VE_A_PUNTO_Y_ENCARA\n"), nullptr);
}

// Orders are equal field by field: copies built apart compare equal, and an order that differs in
// any one field (a target by its unit or by the positions it keeps) does not.
TEST(OrdenPatrulla, EqualityComparesEveryField) {
  CBicho uno, otro;
  std::strcpy(uno.m_szToken, "UNO");
  std::strcpy(otro.m_szToken, "OTRO");
  // Builds the order from scratch on each call, so that equality cannot come from comparing an
  // object with itself. The fields this constructor does not take are filled in afterwards.
  const auto Base = [&] {
    TTarget t;
    t.SetBicho(&uno);
    TOrdenPatrulla o(TOrdenPatrulla::VE_A_TARGET, t, 1.5f, true, 2u, TDescriptorPos{{1, 2, 3}, nullptr});
    o.Angulo = Grados(30);
    o.Tiempo = 7;
    o.Bicho = &uno;
    return o;
  };
  EXPECT_EQ(Base(), Base()) << "built apart";
  EXPECT_FALSE(Base() != Base());
  const struct {
    const char* szCampo;
    // A plain function pointer takes only lambdas that capture nothing, so the second unit comes
    // in as a parameter. The made-up sector pointer in the table is there to be compared, not
    // followed.
    void (*fnCambia)(TOrdenPatrulla&, CBicho&);
  } casos[] = {
      {"Tipo", [](TOrdenPatrulla& o, CBicho&) { o.Tipo = TOrdenPatrulla::VE_A_PUNTO; }},
      {"Angulo", [](TOrdenPatrulla& o, CBicho&) { o.Angulo += 1; }},
      {"Tiempo", [](TOrdenPatrulla& o, CBicho&) { o.Tiempo = 8; }},
      {"Postura", [](TOrdenPatrulla& o, CBicho&) { o.Postura = TOrdenPatrulla::SIN_POSTURA; }},
      {"DescPos.z", [](TOrdenPatrulla& o, CBicho&) { o.DescPos.vPos.z = 4; }},
      {"DescPos.pSector", [](TOrdenPatrulla& o, CBicho&) { o.DescPos.pSector = reinterpret_cast<CSector*>(&o); }},
      {"Velocidad", [](TOrdenPatrulla& o, CBicho&) { o.Velocidad = 2.5f; }},
      {"Corriendo", [](TOrdenPatrulla& o, CBicho&) { o.Corriendo = 0; }},
      {"Bicho", [](TOrdenPatrulla& o, CBicho& b) { o.Bicho = &b; }},
      {"Target", [](TOrdenPatrulla& o, CBicho& b) { o.Target.SetBicho(&b); }},
      {"Target's position", [](TOrdenPatrulla& o, CBicho&) { o.Target.m_PosBicho.vPos.x += 1; }},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCampo);
    TOrdenPatrulla o = Base();
    k.fnCambia(o, otro);
    // Both operators and both orders of the operands are tried, so a comparison that skips a field
    // or looks at one side only is caught.
    EXPECT_NE(o, Base());
    EXPECT_NE(Base(), o);
    EXPECT_FALSE(o == Base());
  }
}

// Adds nothing: the icon only needs the unit to have some behaviour.
struct IconoComportamiento : CComportamiento {};

TEST(IconoTemporal, AnIconStaysTenRunsGoesOnTheEleventhAndNeedsABehaviour) {
  CBicho b;
  CIconoTemporal i;
  i.Init();
  i.Liga(&b);
  i.Pon(1);
  EXPECT_EQ(i.m_iContador, 0) << "a unit without a behaviour gets no icon";
  IconoComportamiento c;
  b.m_pComportamiento = &c;
  // The counter is still 0 from the refused Pon, so this tick takes it to -1. An idle counter
  // therefore lies below 0, not at it.
  i.Run();
  EXPECT_EQ(i.m_iContador, -1) << "the first run removes the icon once and keeps falling";
  i.Pon(2);
  EXPECT_EQ(i.m_iContador, 10);
  // Ten ticks take the counter from 10 to 0, and the icon goes on the tick after that.
  for (int k = 0; k < 10; ++k) i.Run();
  EXPECT_EQ(i.m_iContador, 0);
  i.Pon(3);
  EXPECT_EQ(i.m_iContador, 10) << "a second icon restarts the countdown";
  // The behaviour is declared after the unit and dies first, so the unit must let go of it here.
  b.m_pComportamiento = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
