// The armed vehicles on a wide flat yard (0..1400 x 0..400 at height 0): the tank raising its
// cannon with the distance and firing once aimed and cooled down, its shell's flight, its rock,
// recoil and hatch timelines (the stage lengths and speeds that would divide by 0 included); the
// static gun kept in its angular sector and firing its own shot at the sequence's mark, then
// telling its gunner; the machine-gun burst's interval; the patrol boat's cooldown and pivot; the
// saved records read back to the same bytes, also mid-flight and mid-burst; two runs of a firing
// tank, gun and boat with the same world checksum tick by tick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "FijosPrueba.h"
#include "Base/MatematicaDet.h"
#include "Juego/Comportamientos/AsientosInterior.h"
#include "Juego/Comportamientos/ComporCanionEstatico.h"
#include "Juego/Comportamientos/ComporPatrullera.h"
#include "Juego/Comportamientos/ComporTanque.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace {

using E = GestorEstadosVehiculo;
using mundo_prueba::Documento;

// The shot support: every test answers as told, every shot is kept.
struct ApoyoGrabador final : IApoyoDisparo {
  struct Disparo {
    int32_t iTipo;
    TVector3 v;
  };
  // One switch answers all the shot tests. A test that turns it off has to turn it on again before
  // its next case, because the recorder is shared by the whole fixture.
  bool bPuede = true;
  std::vector<Disparo> disparos;
  bool PuedeDispararABicho(int32_t, CBicho*, CBicho*, int32_t) override { return bPuede; }
  bool PuedeDispararABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t) override { return bPuede; }
  bool PuedeDispararABichoADistancia(int32_t, CBicho*, CBicho*, int32_t) override { return bPuede; }
  bool PuedeDispararADummy(int32_t, CBicho*, CDummy*, int32_t) override { return bPuede; }
  bool PuedeDispararADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t) override { return bPuede; }
  bool PuedeDispararADummyADistancia(int32_t, CBicho*, CDummy*, int32_t) override { return bPuede; }
  bool PuedeDispararAPos(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return bPuede; }
  bool PuedeDispararAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return bPuede; }
  bool PuedeDispararAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return bPuede; }
  bool DisparaABicho(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return true; }
  bool DisparaABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return true; }
  bool DisparaABichoADistancia(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return true; }
  bool DisparaADummy(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return true; }
  bool DisparaADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return true; }
  bool DisparaADummyADistancia(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return true; }
  // This is the one call that records. The other firing calls report success and keep nothing, so
  // an empty disparos means no shot at a position, not that no shot of another kind was made.
  bool DisparaAPos(int32_t t, CBicho*, const TVector3& v, int32_t, int32_t, int32_t) override {
    disparos.push_back({t, v});
    return true;
  }
  bool DisparaAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return true; }
  bool DisparaAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return true; }
  bool DisparaAnonimoGranada(int32_t, const TVector3&, int32_t, int32_t, int32_t) override { return true; }
};

// The record of the unit that receives it.
struct Oyente : CComportamiento {
  std::vector<int32_t> mensajes;
  void RecibeMensaje(int32_t iMensaje, intptr_t) override { mensajes.push_back(iMensaje); }
};

// Six points on each side, 6 units apart along the hull and mirrored across y = 0. They stand in
// for the bones a tank model would give, so the tests need no model.
const TVector3 kIzq[6] = {{-15, 14, 4}, {-9, 14, 4}, {-3, 14, 4}, {3, 14, 4}, {9, 14, 4}, {15, 14, 4}};
const TVector3 kDer[6] = {{-15, -14, 4}, {-9, -14, 4}, {-3, -14, 4}, {3, -14, 4}, {9, -14, 4}, {15, -14, 4}};

const std::string kSonidosOrugas =
    " .FLI_LOGICO TANQ .FLI_ST_ARRANCAR TKAR .FLI_ST_RALENTI TKPN .FLI_ST_MOVIENDOSE TKMO "
    ".FLI_ST_MOVIENDOSERAPIDO TKMO .FLI_ST_APAGANDO TKPD .FLI_ST_EXTRA_GIRATORRETA TORR "
    ".FLI_ST_EXTRA_INCLINACANION TORR ";
// Built from kSonidosOrugas when the program starts, so it must stay below it: strings in the same
// file are initialised in the order they are written.
const std::string kEstados = "[ .TIPO TANQUE" + kSonidosOrugas + "]";

// The timeline tests work from these numbers: the shot's rock has stages ending at ticks 4, 8 and
// 16 and reaches 0.9 of its amplitude in the first, and the shell covers 20 units a tick.
const std::string kAnimTanque =
    ".EXPL_VEL_BALA 20 .T_ETAPA0_DISPARO 4 .T_ETAPA1_DISPARO 8 .T_ETAPA2_DISPARO 16 .TANTO_X_UNO_MAX_LONG 0.9 ";

// Writes the keys of a tank. The extra text goes inside the animation block and takes the place of
// kAnimTanque, so a caller that passes its own must give the shell speed and the stage lengths
// again. Changing a number here changes the results worked out in the tests, such as the cooldown
// of 10 ticks, the cannon speed of 1 and the recoil of 4.
std::string Tanque(const std::string& extra = kAnimTanque) {
  return ".COMIENZAARRANCADO 1 .TICKS_NUEVO_DISPARO 10 .VEL [ .NORMAL 2 .RAPIDA 4 .SUPER_RAPIDA 6 .GIRO 4 ] "
         ".TORRETA [ .GIROVEL 10 .GIROACEL 10 .UMBRAL_DISPARO 1 .CANIONVEL 1 .CANIONACEL 1 ] "
         ".TIPO_RECEPCION_IMPACTO ENERGIA .RECEPTOR_IMPACTOS [ .BLINDAJE 0 ] .GESTOR_ESTADOS " +
         kEstados +
         " .GESTOR_ANIMACIONES [ .TIPO TANQUE_PANZER .MODO LIBRE .MAX_ANG_LONG_DISPARO 3 "
         ".T_ETAPA2_AMP_INI_LONG 1 .T_2_ANG 0.5 .T_ETAPA0_RETROCESO_CANION 2 .T_ETAPA1_RETROCESO_CANION 6 "
         ".MAX_RETROCESO 4 .RETROCESO_TANTO_X_UNO_MAX 0.75 .PLANO0_FACTOR 1 .PLANO1_FACTOR 1 .PLANO2_FACTOR 1 "
         ".T0TAPA 2 .T1TAPA 4 .T2TAPA 6 .T3TAPA 8 .MAXTAPA 1 " +
         extra + "] .GESTOR_PASAJEROS [ .TIPO TANQUE ]";
}

struct Armados : fijos_prueba::Mundo {
  ApoyoGrabador apoyo;
  // Declared after apoyo on purpose: members are destroyed in reverse order, so the global stops
  // pointing at the recorder before the recorder goes.
  test_support::ScopedGlobal<IApoyoDisparo> conApoyo{g_pApoyoDisparo, &apoyo};
  TablaBichos tabla;
  std::unique_ptr<ScopedMundoGrabacarga> publicada;
  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    // The base world comes with its own sector map, which is deleted and replaced by the yard. The
    // release hands the new map to the world, which holds it by plain pointer.
    delete w.m_pMapasSectores;
    w.m_pMapasSectores = prueba::CargaTexto(prueba::Cuadrado(0, 0, 1400, 0)).release();
    ASSERT_TRUE(w.m_pMapasSectores);
    publicada = std::make_unique<ScopedMundoGrabacarga>(tabla);
    ASSERT_EQ(PathToolRutas::ReservaPool(PathToolRutas::CAPACIDAD_POOL), 0);
  }
  // Undoes the set-up in reverse: the explosions go while the world is whole, then the route pool
  // and the published table, and the base world last.
  void TearDown() override {
    w.DestruyeExplosiones();
    PathToolRutas::LiberaPool();
    publicada.reset();
    fijos_prueba::Mundo::TearDown();
  }
  // Makes a unit with a cabin read from the given text and a collision cylinder, and enters it in
  // the table so that saved records can refer to it. The cabin and the cylinder are handed to the
  // unit as plain pointers.
  CBicho* Vehiculo(const char* szToken, TVector3 v, const char* szCabina, uint32_t a = 0) {
    CBicho* b = Unidad(szToken, v, a);
    tabla.Anota(b);
    b->m_pHabitaculo = new CHabitaculo;
    Documento d(szCabina);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and this function has to
    // return the unit.
    EXPECT_EQ(b->m_pHabitaculo->Init(b, d.Raiz()), 0);
    auto* vol = new Cilindro;
    vol->Init(20, 20);
    b->m_pVolColision = vol;
    return b;
  }
  // A tank on the yard, bound (its model's bones given), started and idling.
  CBicho* t = nullptr;
  ComporTanque tanque;
  // The order matters: the keys are read first, the bones are given before Liga, and PostInit
  // comes before any tick. The tank then runs until it idles, with a limit of 200 ticks, so that
  // the tests start from a vehicle whose engine has finished starting.
  void PreparaTanque(const std::string& extra = kAnimTanque, TVector3 v = {100, 200, 0}) {
    t = Vehiculo("TANQUE", v, "[ .TIPO TANQUE .DATOS ( [ .FLAGS ( COND PINT ) ] [ .EXTERIOR 1 ] ) ]");
    t->m_iVida = t->m_iVidaInicial = 1000;
    Documento d("[ " + Tanque(extra) + " ]");
    ASSERT_EQ(tanque.Init(d.Raiz()), 0);
    tanque.Animacion()->LigaConHuesos(t, {0, 0, 22}, kIzq, kDer);
    t->m_pComportamiento = &tanque;
    ASSERT_EQ(tanque.Liga(t), 0);
    tanque.PostInit();
    for (int i = 0; i < 200 && tanque.Estados().GetEstado() != E::ST_RALENTI; ++i) tanque.Run();
    ASSERT_EQ(tanque.Estados().GetEstado(), E::ST_RALENTI);
  }
  // The message carries the address of a position that lives in this call, with no sector given,
  // so a receiver that needs the target later has to copy it while handling the message.
  static void Dispara(CComportamiento& c, int32_t iMensaje, TVector3 v) {
    const TDescriptorPos p{v, nullptr};
    c.RecibeMensaje(iMensaje, reinterpret_cast<intptr_t>(&p));
  }
  // Saves an object and returns its bytes. A failed save is reported but the bytes written so far
  // are still returned.
  template <class T>
  static std::vector<uint8_t> Graba(T& c) {
    StreamMemoria s;
    EXPECT_EQ(c.grabacarga(true, &s), 0);
    return s.datos;
  }
  // Saved, loaded into a fresh object and saved again: the same bytes.
  template <class T>
  static void IdaYVuelta(T& c, const char* szQue) {
    // The copy is default constructed and never bound to a unit, so loading and saving must both
    // work on the record alone. Comparing the bytes covers every saved field without naming any;
    // the remaining count catches a load that stops short.
    const std::vector<uint8_t> a = Graba(c);
    T d;
    StreamMemoria s;
    s.datos = a;
    ASSERT_EQ(d.grabacarga(false, &s), 0) << szQue;
    EXPECT_EQ(s.DameRestantes(), 0u) << szQue;
    EXPECT_EQ(Graba(d), a) << szQue;
  }
};

TEST_F(Armados, TheTankAimed530AwayRaisesItsCannon8DegreesWaitsItsCooldownAndFiresOnce) {
  PreparaTanque();
  // An abort with no shot pending must be harmless; the order that follows is still accepted.
  tanque.RecibeMensaje(MSG_PILOTO_ABORTA_DISPARO, 0);
  Dispara(tanque, MSG_PILOTO_DISPARA_PUNTO, {630, 200, 0});
  // The tank stands at x = 100, so the target is 630 - 100 = 530 away, and 530 x 8 / 530 gives the
  // 8 degrees.
  EXPECT_NEAR(tanque.ElevacionPedida(), 8.0f, 1e-4f) << "530 x 8 / (600 - 70)";
  EXPECT_TRUE(tanque.Apuntando());
  int iTicks = 0;
  while (apoyo.disparos.empty() && iTicks < 100) tanque.Run(), ++iTicks;
  ASSERT_EQ(apoyo.disparos.size(), 1u);
  EXPECT_EQ(apoyo.disparos[0].iTipo, ALIADO_DISPARA_TANQUE_POS);
  EXPECT_NEAR(GestorGiros::Grados(tanque.Canion().m_aAngulo), 8.0, 1.1) << "within the cannon's tolerance";
  EXPECT_GT(iTicks, 5) << "the cannon rises 1 degree a tick";
  EXPECT_FALSE(tanque.Apuntando());
  EXPECT_TRUE(tanque.PeticionDisparo()) << "the fire request stays after the shot";
  EXPECT_EQ(tanque.EsperaDisparo(), 9) << "TICKS_NUEVO_DISPARO, already counting on the tick of the shot";
  // A new order during the cooldown aims at once but fires only when it is over.
  Dispara(tanque, MSG_PILOTO_DISPARA_PUNTO, {630, 200, 0});
  // The wait stood at 9 after the shot, so 5 more ticks leave 4 and no second shot can have gone
  // out. The 40 ticks that follow cover the rest of the wait and any aiming.
  for (int i = 0; i < 5; ++i) tanque.Run();
  EXPECT_EQ(apoyo.disparos.size(), 1u);
  for (int i = 0; i < 40; ++i) tanque.Run();
  EXPECT_EQ(apoyo.disparos.size(), 2u);
}

TEST_F(Armados, A600UnitShellAtSpeed20Lands30TicksAfterTheShot) {
  PreparaTanque();
  Dispara(tanque, MSG_PILOTO_DISPARA_PUNTO, {700, 200, 0});
  for (int i = 0; i < 100 && apoyo.disparos.empty(); ++i) tanque.Run();
  ASSERT_EQ(apoyo.disparos.size(), 1u);
  const CGestorAnimTanque& a = *tanque.Animacion();
  // 600 units at 20 a tick make 30 ticks of flight.
  EXPECT_EQ(a.TicksVuelo(), 30);
  EXPECT_TRUE(a.Disparando());
  const size_t nAntes = w.m_lExplosiones.Num();
  // The count starts after the tick in which the shot went out, so it measures the flight alone.
  int iTicks = 0;
  while (!a.ImpactoHecho() && iTicks < 100) tanque.Run(), ++iTicks;
  EXPECT_EQ(iTicks, 30) << "the firing tick of the shot counted as 0";
  // The landing itself makes the explosion, one and no more. The recorder standing in for the shot
  // support makes none, so it comes from the tank's animation manager.
  EXPECT_EQ(w.m_lExplosiones.Num(), nAntes + 1);
  EXPECT_NEAR(a.PuntoImpacto().x, 699.5f, 1e-3f) << "0.5 back towards the tank";
  EXPECT_TRUE(!a.Disparando() || a.Balanceo().iContador <= 31);
}

TEST_F(Armados, OrdersTheTankRefusesLeaveNoAim) {
  struct Caso {
    const char* szQue;
    std::string extra;  // keys of the tank
    TVector3 v;
    // The answer the recorder gives to the shot test in this case. szLog is a part of the expected
    // log text, or null when the case expects none in particular.
    bool bPuede;
    const char* szLog;
  };
  const Caso casos[] = {
      {"closer than the minimum distance", kAnimTanque, {150, 200, 0}, true, nullptr},
      {"refused by the shot test", kAnimTanque, {630, 200, 0}, false, "intenta disparar"},
      {"at the pivot itself", kAnimTanque, {100, 200, 0}, true, "no puede apuntar"},
  };
  for (const Caso& c : casos) {
    // A fresh tank and unit for each case, so an aim left by one order cannot be mistaken for the
    // result of the next.
    ComporTanque otro;
    Documento d("[ " + Tanque(c.extra) + " ]");
    ASSERT_EQ(otro.Init(d.Raiz()), 0);
    CBicho* u = Vehiculo(c.szQue, {100, 200, 0}, "[ .TIPO TANQUE .DATOS ( [ .FLAGS ( COND ) ] ) ]");
    otro.Animacion()->LigaConHuesos(u, {0, 0, 0}, kIzq, kDer);
    u->m_pComportamiento = &otro;
    ASSERT_EQ(otro.Liga(u), 0);
    // Sets the idling state directly instead of running the start. No tick is run in this test: an
    // order is accepted or refused while its message is handled.
    otro.Estados().SetEstado(E::ST_RALENTI);
    apoyo.bPuede = c.bPuede;
    prueba::CapturaLog log;
    Dispara(otro, MSG_PILOTO_DISPARA_PUNTO, c.v);
    EXPECT_FALSE(otro.Apuntando()) << c.szQue;
    if (c.szLog) { EXPECT_NE(log.text.find(c.szLog), std::string::npos) << c.szQue; }
    apoyo.bPuede = true;
  }
}

TEST_F(Armados, TheRockRecoilAndHatchFollowTheirTimelinesAndStagesOfNoLengthDivideNothing) {
  PreparaTanque();
  CGestorAnimTanque& a = *tanque.Animacion();
  // The hatch: 0 before T0TAPA, opening to -1 by T1TAPA, open to T2TAPA, closed by T3TAPA.
  a.AbreTapa(true, true);
  // Values by tick, starting at 0, for stages ending at 2, 4, 6 and 8. Tick 3 is halfway through
  // the opening and gives -0.5, ticks 4 to 6 are fully open, tick 7 is halfway through the
  // closing, and tick 8 ends it.
  const float kTapa[] = {0, 0, -0.0f, -0.5f, -1, -1, -1, -0.5f, 0};
  for (float f : kTapa) {
    tanque.Run();
    EXPECT_NEAR(a.PosTapa(), f, 1e-6f);
  }
  EXPECT_FALSE(a.TapaActiva());
  // A shot: the rock reaches 0.9 of its amplitude at the end of stage 0 and comes back to 0 by
  // the end of stage 1; the recoil reaches 0.75 of its length at the end of its first stage.
  a.Dispara({500, 200, 0}, nullptr);
  // One entry for each tick, so the index is the tick of the timeline, and index 4 is the first
  // tick of stage 1.
  std::vector<float> cabeceo, retroceso;
  for (int i = 0; i < 20; ++i) {
    tanque.Run();
    cabeceo.push_back(a.Balanceo().fCabeceo);
    retroceso.push_back(a.Retroceso());
  }
  // The sign depends on which way the rock goes, so it is read from the manager and the expected
  // values are multiplied by it. Its size must be 1, since the whole movement falls along the
  // hull.
  const float fDir = a.Balanceo().fDirLong;
  EXPECT_NEAR(std::fabs(fDir), 1.0f, 1e-6f) << "turret straight ahead: the rock runs along the hull";
  EXPECT_NEAR(cabeceo[0], 0.0f, 1e-6f);
  // The amplitude is MAX_ANG_LONG_DISPARO, 3 degrees, so the value here is 0.9 x 3 = 2.7.
  EXPECT_NEAR(cabeceo[4], 0.9f * 3 * fDir, 1e-3f) << "stage 1 starts from 0.9 of the amplitude";
  // Stage 1 runs the curve backwards and one tick of it is left. The factor is the 4th root of 1 /
  // (1 - 0.9), about 1.778, and 1 - 1 / 1.778 is about 0.438, which makes 1.31 of the 3 degrees.
  EXPECT_NEAR(cabeceo[7], (1 - 1 / std::pow(std::pow(10.0f, 0.25f), 1)) * 3 * fDir, 1e-3f);
  EXPECT_NEAR(cabeceo[16], 0.0f, 1e-6f) << "past the last stage";
  // The recoil's first stage lasts 2 ticks and reaches 0.75, so its factor is the square root of 1
  // / (1 - 0.75), which is 2. After one tick the barrel is back by (1 - 1 / 2) x 4 = 2 units.
  EXPECT_NEAR(retroceso[1], (1 - 1 / std::pow(4.0f, 0.5f)) * 4, 1e-4f);
  EXPECT_NEAR(retroceso[2], 3.0f, 1e-4f) << "0.75 of MAX_RETROCESO at the end of the recoil";
  EXPECT_NEAR(retroceso[6], 0.0f, 1e-6f);
  // Stages of no length, a fraction of 1 and no shell speed: no rock, the shell lands at once.
  EXPECT_EQ(FactorEtapa(0.9f, 0), 1.0f);
  // A fraction of 1 would divide by 1 - 1 = 0, and one above 1 would take the root of a negative
  // number. The factor 1 is the neutral answer: 1 - 1 / 1 = 0, so such a stage moves nothing.
  EXPECT_EQ(FactorEtapa(1.0f, 5), 1.0f);
  EXPECT_EQ(FactorEtapa(2.0f, 5), 1.0f);
  ComporTanque otro;
  Documento d("[ " + Tanque(".EXPL_VEL_BALA 0 .T_ETAPA0_DISPARO 0 .T_ETAPA1_DISPARO 0 .T_ETAPA2_DISPARO 0 .TANTO_X_UNO_MAX_LONG 1 ") + " ]");
  ASSERT_EQ(otro.Init(d.Raiz()), 0);
  CBicho* u = Vehiculo("LENTO", {100, 100, 0}, "[ .TIPO TANQUE .DATOS ( [ .FLAGS ( COND ) ] ) ]");
  otro.Animacion()->LigaConHuesos(u, {0, 0, 0}, kIzq, kDer);
  ASSERT_EQ(otro.Liga(u), 0);
  otro.Animacion()->Dispara({500, 100, 0}, nullptr);
  // With no speed there is no distance to divide, so the flight counts as 0 ticks and the first
  // Run below already finds the shell landed.
  EXPECT_EQ(otro.Animacion()->TicksVuelo(), 0);
  otro.Animacion()->Run();
  EXPECT_TRUE(otro.Animacion()->ImpactoHecho());
  // A division by 0 would not stop the program with floats; it would leave an infinity or a NaN in
  // the pitch, and that is what this looks for.
  EXPECT_TRUE(std::isfinite(otro.Animacion()->Balanceo().fCabeceo));
}

TEST_F(Armados, AHitFromFarAwayRocksNothingButBlocksTheStillTestUntilItsTimelineEnds) {
  PreparaTanque();
  CGestorAnimTanque& a = *tanque.Animacion();
  TImpacto imp;
  imp.InitDeTabla(TImpacto::TIPO_EXPLOSION);
  TMensajeImpacto m{nullptr, nullptr, &imp, 100, 600, 0, nullptr, 0};
  // The impact is at (100, 600) and the tank at (100, 200). An amplitude of 0 still starts the
  // timeline, so the tank counts as not still although nothing moves.
  tanque.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_TRUE(a.RecibiendoCanonazo());
  EXPECT_EQ(a.Balanceo().fDirLong, 0.0f) << "400 units off: amplitude 0";
  EXPECT_FALSE(a.EstaQuieto());
  // The last stage of the rock ends at tick 16, so 30 ticks are enough for the timeline to finish.
  for (int i = 0; i < 30; ++i) tanque.Run();
  EXPECT_FALSE(a.RecibiendoCanonazo());
}

// ---- The static gun ----

struct Canion : Armados {
  CBicho* g = nullptr;
  CBicho* artillero = nullptr;
  Oyente oye;
  ComporCanionEstatico c;
  // Builds the gun at (400, 200) with the given heading and extra keys. No model is bound and no
  // gunner is aboard until Artillero is called. Each call creates another unit and points g at it,
  // while the behaviour c stays the same object, so a second call needs c to be renewed first.
  void Prepara(const std::string& claves, uint32_t aRumbo = 0) {
    g = Vehiculo("CANION", {400, 200, 0}, "[ .TIPO CANION_ESTATICO .DATOS ( [ .FLAGS ( COND ) ] ) ]", aRumbo);
    Documento d("[ .GIROVEL 1 .GIROACEL 1 .TICKS_NUEVO_DISPARO 5 " + claves +
                " .GESTOR_ANIMACIONES [ .EXPL_VEL_BALA 20 .RAFAGA_AMETRALLADORA_LONG_ARCO_DISPARO 100 "
                ".RAFAGA_AMETRALLADORA_VEL_GIRO 1 .RAFAGA_AMETRALLADORA_NUM_TICKS_ENTRE_BALAS 5 ] "
                ".GESTOR_PASAJEROS [ .TIPO CANION_ESTATICO ] .GESTOR_ESTADOS [ .TIPO CANION_ESTATICO .FLI_LOGICO CANI .FLI_ST_EXTRA_GIRATORRETA TORR "
                ".FLI_ST_EXTRA_INCLINACANION TORR ] ]");
    ASSERT_EQ(c.Init(d.Raiz()), 0);
    c.Animacion()->LigaSinModelo(g);
    g->m_pComportamiento = &c;
    ASSERT_EQ(c.Liga(g), 0);
  }
  // Seats a unit whose behaviour only keeps the messages it receives, so that a test can see what
  // the gun tells its gunner.
  void Artillero() {
    artillero = Unidad("ARTILLERO", {400, 200, 0});
    artillero->m_uVehiculos = 0x3;
    artillero->m_pComportamiento = &oye;
    ASSERT_NE(g->m_pHabitaculo->MeteBicho(artillero, FST_ANDANDO), nullptr);
  }
  // Sends one turn order and lets the gun finish it. The 400 ticks leave room for the longest way
  // round, and a gun that has reached its angle stays there for the rest.
  void Gira(float fGrados) {
    const uint32_t a = det::angle_from_degrees(fGrados);
    c.RecibeMensaje(MSG_COPILOTO_GIRA_CANION, reinterpret_cast<intptr_t>(&a));
    for (int i = 0; i < 400; ++i) c.Run();
  }
};

TEST_F(Canion, TheGunTurnsOnlyWithinItsSectorAndTheLongWayRoundTheForbiddenArc) {
  struct Caso {
    // Angles in degrees: the two limits, the heading at the start, the heading ordered and the one
    // expected at the end. With the left limit above the right the gun may turn between them; with
    // the left below the right, the arc between them is the forbidden one.
    float fIzq, fDer, fDesde, fOrden, fFinal;
    const char* szQue;
  };
  const Caso casos[] = {
      {45, -45, 0, 90, 45, "past the left edge: the left edge"},
      {45, -45, 0, -120, -45, "past the right edge: the right edge"},
      {45, -45, 0, 180, -45, "behind, as far from both: the right edge"},
      {-45, 45, 60, -60, -60, "inverted: outside the forbidden arc it stays"},
      {-45, 45, 60, 10, 45, "inverted: inside the forbidden arc, the nearer edge"},
  };
  for (const Caso& k : casos) {
    ComporCanionEstatico& cc = c;
    // The behaviour is a member of the fixture, so it is destroyed and built again in the same
    // place to begin each case with nothing left over. The reference and the fixture's own name
    // both go on naming the new object.
    cc.~ComporCanionEstatico();
    new (&cc) ComporCanionEstatico;
    Prepara(".LIMITE_ANGULAR 1 .LIMITE_IZQUIERDO " + std::to_string(k.fIzq) + " .LIMITE_DERECHO " +
                std::to_string(k.fDer),
            det::angle_from_degrees(k.fDesde));
    Gira(k.fOrden);
    // The tolerance of 1 degree matches the turning speed of the gun, which may stop just short of
    // the exact edge.
    EXPECT_NEAR(GestorGiros::Grados(g->m_aAngulo), k.fFinal, 1.0) << k.szQue;
  }
  // 60 to -60 with the forbidden arc -45..45 goes round through 180.
  c.~ComporCanionEstatico();
  new (&c) ComporCanionEstatico;
  Prepara(".LIMITE_ANGULAR 1 .LIMITE_IZQUIERDO -45 .LIMITE_DERECHO 45", det::angle_from_degrees(60));
  // From 60 to -60 the short way is 120 degrees through 0, straight across the forbidden arc, so
  // the answer is no. From 60 to 100 it is 40 degrees that never touch the arc.
  EXPECT_FALSE(c.CaminoCorto(det::angle_from_degrees(-60)));
  EXPECT_TRUE(c.CaminoCorto(det::angle_from_degrees(100)));
  const uint32_t a = det::angle_from_degrees(-60);
  c.RecibeMensaje(MSG_COPILOTO_GIRA_CANION, reinterpret_cast<intptr_t>(&a));
  bool bPorDetras = false;
  for (int i = 0; i < 400; ++i) {
    c.Run();
    // The final angle would be the same by either way, so the test watches the path: only a turn
    // through the back passes beyond 170 degrees.
    if (std::fabs(GestorGiros::Grados(g->m_aAngulo)) > 170) bPorDetras = true;
  }
  EXPECT_TRUE(bPorDetras);
}

TEST_F(Canion, ACannonFiresItsShotAtTheMarkAndTellsItsGunnerWhenTheFiringIsOver) {
  Prepara(".TIPO_EXACTO canion_ligero .LIMITE_ANGULAR 1 .LIMITE_IZQUIERDO 45 .LIMITE_DERECHO -45");
  EXPECT_EQ(c.Info().GetTipo(), TInfoVehiculo::CANION_LIGERO) << "the type's name in any case";
  Artillero();
  // A point in direction 180 lies outside the sector.
  Dispara(c, MSG_COPILOTO_DISPARA_PUNTO, {200, 200, 0});
  EXPECT_EQ(c.GetEstado(), ComporCanionEstatico::ST_VOID);
  // Seen from the gun the point is 300 along x and 50 along y, about 9.5 degrees, well within the
  // 45 on either side.
  Dispara(c, MSG_COPILOTO_DISPARA_PUNTO, {700, 250, 0});
  EXPECT_EQ(c.GetEstado(), ComporCanionEstatico::ST_PREPARANDO_DISPARO);
  // The state returns to ST_VOID when the whole firing is over, and the limit of 100 ticks stops a
  // gun that never finishes. The shot, the message to the gunner and the landing are all checked
  // after that.
  int i = 0;
  while (c.GetEstado() != ComporCanionEstatico::ST_VOID && i < 100) c.Run(), ++i;
  ASSERT_EQ(apoyo.disparos.size(), 1u);
  EXPECT_EQ(apoyo.disparos[0].iTipo, ALIADO_DISPARA_CANION_ESTATICO_LIGERO_POS_NO_SND_LOG) << "a neutral gun";
  ASSERT_FALSE(oye.mensajes.empty());
  EXPECT_EQ(oye.mensajes.back(), MSG_DISPARO_TERMINADO);
  EXPECT_TRUE(c.Animacion()->ImpactoHecho());
}

// The burst's bullets, counted where they are made.
struct BalasContadas {
  // The hook is a plain function with no object behind it, so it finds the list through this
  // static pointer. Two of these objects alive at once would share it, and the later one would
  // take all the bullets.
  static inline std::vector<TVector3>* pBalas = nullptr;
  static bool Cuenta(CBicho&, const TVector3& v, CSector*) {
    pBalas->push_back(v);
    return true;
  }
  std::vector<TVector3> balas;
  // Placed after balas so that it is destroyed first: the game's function is no longer replaced
  // when the list goes.
  test_support::ScopedGlobal<bool(CBicho&, const TVector3&, CSector*)> hook{g_fnBalaRafaga, Cuenta};
  BalasContadas() { pBalas = &balas; }
};

TEST_F(Canion, ABurstAt133UnitsFiresEvery12TicksAndSkipsGroundFarFromTheTarget) {
  Prepara(".TIPO_EXACTO CANION_METRALLETA");
  BalasContadas cuenta;
  // The impact point lies 0.5 nearer: 132.5 units; 5 x 266 / 132.5 gives 10.
  c.Animacion()->Dispara({533, 200, 0}, nullptr, CGestorAnimCanionEstatico::METRALLETA);
  // Holds the ticks in which the list of bullets grew, which gives the spacing between shots
  // without asking the gun.
  std::vector<int> ticks;
  for (int i = 0; i < 50; ++i) {
    const size_t n = cuenta.balas.size();
    c.Animacion()->Run();
    if (cuenta.balas.size() > n) ticks.push_back(i);
  }
  EXPECT_EQ(c.Animacion()->Rafaga().iIntervalo, 10);
  ASSERT_GE(ticks.size(), 3u);
  EXPECT_EQ(ticks[0], 1) << "the first bullet goes on the burst's first tick";
  // The bullets are 12 ticks apart although the interval is 10, so the spacing seen is two ticks
  // longer than the stored value.
  EXPECT_EQ(ticks[1] - ticks[0], 12);
  EXPECT_EQ(ticks[2] - ticks[1], 12);
  // The sweep runs from one side of the target to the other.
  EXPECT_GT(cuenta.balas[0].y, 200.0f);
  EXPECT_LT(cuenta.balas[2].y, cuenta.balas[0].y);
  // A target at the gun itself has no burst.
  c.Animacion()->Dispara({400, 200, 0}, nullptr, CGestorAnimCanionEstatico::METRALLETA);
  // With no distance there is nothing to divide the interval by, so the order ends with the
  // manager idle.
  c.Animacion()->Run();
  EXPECT_EQ(c.Animacion()->GetEstado(), CGestorAnimCanionEstatico::ST_SIN_HACER_NADA);
}

// ---- The patrol boat ----

TEST_F(Armados, TheBoatsFireOrderStartsTheCooldownEvenWhenTheBoatMovesAndItsPivotScalesByTheHeading) {
  CBicho* b = Vehiculo("LANCHA", {300, 200, 0}, "[ .TIPO PATRULLERA .DATOS ( [ .FLAGS ( COND ) ] ) ]",
                       det::angle_from_degrees(90));
  ComporPatrullera p;
  Documento d("[ .TICKS_NUEVO_DISPARO 8 .VEL [ .NORMAL 2 ] .TORRETA [ .GIROVEL 20 .GIROACEL 20 ] "
              ".TIPO_RECEPCION_IMPACTO ENERGIA .RECEPTOR_IMPACTOS [ ] .GESTOR_ESTADOS [ .TIPO PATRULLERA" + kSonidosOrugas +
              "] "
              ".GESTOR_ANIMACIONES [ .RAFAGA_AMETRALLADORA_LONG_ARCO_DISPARO 30 .RAFAGA_AMETRALLADORA_VEL_GIRO 1 "
              ".RAFAGA_AMETRALLADORA_NUM_TICKS_ENTRE_BALAS 2 ] .GESTOR_PASAJEROS [ .TIPO PATRULLERA ] ]");
  ASSERT_EQ(p.Init(d.Raiz()), 0);
  // The bone is 10 ahead of the boat's centre and 5 up. At heading 90 the 10 is multiplied by cos
  // 90 = 0, so the pivot's x stays at the boat's own 300.
  p.Animacion()->LigaConHueso(b, {10, 0, 5});
  b->m_pComportamiento = &p;
  ASSERT_EQ(p.Liga(b), 0);
  const TVector3 piv = p.Animacion()->Pivote();
  EXPECT_NEAR(piv.x, 300.0f, 1e-4f) << "heading 90: the bone's x scaled by cos 90";
  EXPECT_NEAR(piv.z, 5.0f, 1e-6f);
  Dispara(p, MSG_PILOTO_DISPARA_PUNTO, {300, 400, 0});
  EXPECT_EQ(p.GetDisparo(), ComporPatrullera::DISPARO_PREPARANDO);
  // The wait is set by the order and not by the shot, so an abandoned shot costs the full 8 ticks
  // as well.
  EXPECT_EQ(p.EsperaDisparo(), 8);
  b->m_Pos.vPos.x += 5;  // moved before the turret was aimed
  for (int i = 0; i < 5; ++i) p.Run();
  EXPECT_EQ(p.GetDisparo(), ComporPatrullera::DISPARO_NADA) << "the shot is abandoned";
  EXPECT_TRUE(apoyo.disparos.empty());
  Dispara(p, MSG_PILOTO_DISPARA_PUNTO, {300, 400, 0});
  // 5 of the 8 ticks have passed, so 3 are left and the order is refused. The 5 ticks after this
  // finish the wait.
  EXPECT_EQ(p.GetDisparo(), ComporPatrullera::DISPARO_NADA) << "the cooldown still runs";
  for (int i = 0; i < 5; ++i) p.Run();
  // The boat now stands at x = 305, so this target lies straight along its heading of 90, and the
  // boat keeps still this time so the shot goes out.
  Dispara(p, MSG_PILOTO_DISPARA_PUNTO, {305, 400, 0});
  for (int i = 0; i < 10 && apoyo.disparos.empty(); ++i) p.Run();
  ASSERT_EQ(apoyo.disparos.size(), 1u);
  EXPECT_EQ(apoyo.disparos[0].iTipo, ALIADO_DISPARA_METRALLETA_PATRULLERA_POS);
  // Saved right after the shot, while the burst and the wait are still under way, so the counters
  // in the record are not all at rest.
  IdaYVuelta(p, "the boat firing");
}

// ---- Saved records and determinism ----

TEST_F(Canion, TheGunAndTheTankSaveAndLoadToTheSameBytesMidBurstAndMidFlight) {
  Prepara(".TIPO_EXACTO CANION_METRALLETA .LIMITE_ANGULAR 1 .LIMITE_IZQUIERDO 45 .LIMITE_DERECHO -45");
  // Goes straight to the animation manager, past the gun's orders, sector and wait, since all that
  // matters here is a burst in progress.
  c.Animacion()->Dispara({533, 200, 0}, nullptr, CGestorAnimCanionEstatico::METRALLETA);
  for (int i = 0; i < 5; ++i) c.Run();
  ASSERT_EQ(c.Animacion()->GetEstado(), CGestorAnimCanionEstatico::ST_DISPARANDO);
  IdaYVuelta(c, "the gun mid-burst");
  PreparaTanque();
  Dispara(tanque, MSG_PILOTO_DISPARA_PUNTO, {600, 200, 0});
  for (int i = 0; i < 100 && apoyo.disparos.empty(); ++i) tanque.Run();
  ASSERT_EQ(apoyo.disparos.size(), 1u);
  for (int i = 0; i < 5; ++i) tanque.Run();
  // The target is 500 away, which is 25 ticks of flight, so 5 ticks after the shot the shell is
  // still in the air. The check makes sure the record is not saved after the landing.
  ASSERT_FALSE(tanque.Animacion()->ImpactoHecho());
  IdaYVuelta(tanque, "the tank mid-flight");
  IdaYVuelta(*tanque.Animacion(), "the tank's animation manager");
}

// The fuzzers' seeds, written apart from the game: each loads and saves back byte for byte; the
// broken ones are refused.
TEST_F(Armados, TheSeedsLoadAndSaveBackByteForByteAndTheBrokenOnesAreRefused) {
  // The seeds refer to units by these names, so both must be in the table before anything is
  // loaded.
  for (const char* sz : {"YO", "OTRO"}) tabla.Anota(Unidad(sz, {50, 50, 0}));
  auto lee = [](const std::string& sz) {
    std::ifstream f(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_vehiculos/" + sz + ".bin",
                    std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), {});
    // Without this check a missing file would give no bytes, the load would fail, and every broken
    // seed would seem to be refused as it should.
    EXPECT_FALSE(d.empty()) << sz;
    if (!d.empty()) d.erase(d.begin());  // the class byte
    return d;
  };
  // A good seed must load, use all its bytes and save back the same ones. A broken one must simply
  // make the load answer something other than 0; what it leaves in the object is not examined.
  auto prueba = [&](auto& c, const std::string& sz, bool bBien) {
    StreamMemoria s;
    s.datos = lee(sz);
    const int32_t r = c.grabacarga(false, &s);
    if (!bBien) {
      EXPECT_NE(r, 0) << sz;
      return;
    }
    ASSERT_EQ(r, 0) << sz;
    EXPECT_EQ(s.DameRestantes(), 0u) << sz;
    StreamMemoria t;
    ASSERT_EQ(c.grabacarga(true, &t), 0) << sz;
    EXPECT_EQ(t.datos, s.datos) << sz;
  };
  // Takes a function that makes the object, not the object itself, so each seed is loaded into a
  // new one and a load that stopped halfway cannot affect the next.
  auto con = [&](auto fabrica, std::initializer_list<const char*> buenas, std::initializer_list<const char*> malas) {
    for (const char* sz : buenas) {
      auto c = fabrica();
      prueba(*c, sz, true);
    }
    for (const char* sz : malas) {
      auto c = fabrica();
      prueba(*c, sz, false);
    }
  };
  con([] { return std::make_unique<ComporTanque>(); }, {"tanque"},
      {"tanque_marcha_3", "tanque_estado_guardado_10", "tanque_impactos_7"});
  con([] { return std::make_unique<CGestorAnimTanque>(); }, {"anim_tanque"},
      {"anim_tanque_modo_2", "anim_tanque_tipo_3", "anim_tanque_etapa_2", "anim_tanque_nan", "anim_tanque_sec_614",
       "anim_tanque_asomado_sin_bicho"});
  con([] { return std::make_unique<ComporCanionEstatico>(); }, {"canion"}, {"canion_estado_3", "canion_tipo_4"});
  con([] { return std::make_unique<CGestorAnimCanionEstatico>(); }, {"anim_canion"},
      {"anim_canion_estado_3", "anim_canion_sec_614"});
  con([] { return std::make_unique<ComporPatrullera>(); }, {"patrullera"},
      {"patrullera_disparo_3", "patrullera_sin_torreta"});
  con([] { return std::make_unique<CGestorAnimPatrullera>(); }, {"anim_patrullera"}, {"anim_patrullera_modo_2"});
  con([] { return std::make_unique<ComporInteriorVehiculo>(); }, {"interior"},
      {"interior_cuenta_enorme", "interior_cuentas_distintas", "interior_estado_4", "interior_ocupante_desconocido"});
  con([] { return std::make_unique<ComporAsientoConductor>(); }, {"asiento_conductor"}, {"asiento_estado_5"});
  con([] { return std::make_unique<ComporAsientoArtillero>(); }, {"asiento_artillero"}, {});
  con([] { return std::make_unique<ComporEscotilla>(); }, {"escotilla"}, {"escotilla_estado_4"});
}

// Two worlds running a firing tank, gun and boat for 1,000 ticks give the same checksum at every
// tick.
TEST(VehiculosArmadosDeterminismo, TwoRunsOfAFiringTankGunAndBoatHaveEqualChecksums) {
  auto corre = [](std::vector<uint64_t>& sumas) {
    // The fixture is used here as a plain object, twice in one test. Its TestBody is pure virtual
    // in the test library, so it needs an empty one before it can be created, and SetUp and
    // TearDown have to be called by hand.
    struct Mundo : Canion {
      void TestBody() override {}
    } m;
    m.SetUp();
    m.PreparaTanque();
    m.Prepara(".TIPO_EXACTO CANION_PESADO");
    // The vehicles are entered in the world so that its own Run moves them, in the order the game
    // uses, instead of the test calling each behaviour.
    m.Mete(m.t);
    m.Mete(m.g);
    for (int i = 0; i < 1000; ++i) {
      // New orders come every 100 ticks with targets taken from the tick number alone, so both
      // runs get the same ones. The tank aims at x = 400, 500 and 600 in turn, and the gun at y =
      // 100 and 200.
      if (i % 100 == 0) {
        Armados::Dispara(m.tanque, MSG_PILOTO_DISPARA_PUNTO, {400.0f + float(i % 300), 350, 0});
        Armados::Dispara(m.c, MSG_COPILOTO_DISPARA_PUNTO, {700, 200.0f + float(i % 200) - 100, 0});
      }
      m.w.Run();
      sumas.push_back(SumaMundo(m.w));
    }
    // The pool and the globals are put back before the second run, which must start from the same
    // state as the first.
    m.TearDown();
  };
  std::vector<uint64_t> a, b;
  corre(a);
  corre(b);
  // Two empty or shortened lists would also be equal, so the length is checked first.
  ASSERT_EQ(a.size(), 1000u);
  EXPECT_EQ(a, b);
}

}  // namespace

}  // namespace VELTA_UNICO
