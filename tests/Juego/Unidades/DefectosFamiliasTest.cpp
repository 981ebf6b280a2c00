/*
 * Pins the answers that base motors, views, animators, conditions, operations, user actions and
 * behaviours give when nothing overrides them, next to derived classes that answer differently.
 * The motor tests lean on a recorder template that overrides a few virtual slots: a test calls one
 * public method, then reads from the recorder's fields what was forwarded and in which order. A
 * table of lambdas drives one motor through the orders it must ignore. Objects are built inside
 * each test and many fields are written directly, so the tests share nothing but constants and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Juego/Animacion/AccionesPisadas.h"
#include "Juego/Comportamientos/ComporBotiquin.h"
#include "Juego/Intendencia/CondEvento.h"
#include "Juego/Manejables/AccionesPostura.h"
#include "Juego/Manejables/AccionesSenuelo.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/ReglasBase.h"
#include "Juego/UtilesCompor/MotoresVehiculo.h"

namespace VELTA_UNICO {

namespace {

// A non-null address that this code passes on and compares but does not dereference. It differs
// from the recorder's initial null pSector, so a match proves that the argument arrived.
CSector* const kSector = reinterpret_cast<CSector*>(0x10);
// The three components differ, so a check for y = 2 or z = 3 notices components that were swapped
// or left at the recorder's zeros.
const TVector3 kDestino = {1.0f, 2.0f, 3.0f};

// Records what reaches the motor slots that other slots forward to.
template <class Base>
struct MotorGrabador : Base {
  using Base::EmpiezaControlPorTeclado;
  using Base::Goto;
  using Base::SetVelocidadGiro;
  // Does not call the base and answers true, where a plain Motor answers false. A Teleport that
  // returns true with iLlamadas at 1 has therefore gone through this slot.
  bool Transfer(CSector* s, const TVector3& d, uint32_t a, bool b, int32_t i) override {
    iLlamadas++;
    pSector = s;
    vDestino = d;
    aAngulo = a;
    bArg = b;
    iUltimo = i;
    return true;
  }
  // Overriding this overload hides the base's float one, which the using-declaration above brings
  // back. Without it a call with 90.0f would convert to the integer 90 and land here, instead of
  // first becoming a binary angle.
  void SetVelocidadGiro(uint32_t a) override { aGiro = a; }
  // Logs the call and keeps the target without moving anything, so a test can see that
  // GotoVelocidad ends in a Goto.
  void Goto(const TVector3& d) override {
    sTrazas += "Goto;";
    vDestino = d;
  }
  // The long form that the short one ends in. The turn speed goes to aGiro, the same field
  // SetVelocidadGiro writes, so a later call to either replaces it. The answer is true while a
  // plain Motor's short form gives false, which shows the short form handing back this slot's
  // result.
  bool EmpiezaControlPorTeclado(uint32_t a, float v, float v1, float v2, intptr_t i) override {
    aGiro = a;
    fVels[0] = v;
    fVels[1] = v1;
    fVels[2] = v2;
    iUltimo = static_cast<int32_t>(i);
    return true;
  }
  // The key slots append a two-character mark each, so one string holds both which slots ran and
  // in what order.
  void TeclaAdelante() override { sTrazas += "Ad"; }
  void TeclaAtras() override { sTrazas += "At"; }
  void TeclaIzquierda() override { sTrazas += "Iz"; }
  void TeclaDerecha() override { sTrazas += "De"; }
  void TeclaArriba() override { sTrazas += "Ar"; }
  void TeclaAbajo() override { sTrazas += "Ab"; }
  void TeclaVelocidad1() override { sTrazas += "V1"; }
  void TeclaVelocidad2() override { sTrazas += "V2"; }
  int iLlamadas = 0;
  CSector* pSector = nullptr;
  TVector3 vDestino = {0, 0, 0};
  uint32_t aAngulo = 0, aGiro = 0;
  bool bArg = false;
  // Starts at -1, as fVels does, because the forwarding tests expect 0 here: a zero start could
  // not tell a forwarded 0 from a call that never came.
  int32_t iUltimo = -1;
  float fVels[3] = {-1, -1, -1};
  std::string sTrazas;
};

// Every order the base ignores, pedestrian manoeuvres and mode changes included.
const std::function<void(Motor&)> kOrdenesIgnoradas[] = {
    [](Motor& m) { m.SetVelocidadDeseada(5.0f); },
    [](Motor& m) { m.GotoVel(kDestino, 1.0f, 3); },
    [](Motor& m) { m.GotoBusc(kDestino, nullptr, 1.0f, nullptr, 4); },
    [](Motor& m) { m.GotoBuscEsq(kDestino, nullptr, 1.0f, nullptr, 4, -1); },
    [](Motor& m) { m.GotoVelocidad(kDestino, 1.0f, 0); },
    [](Motor& m) { m.GotoVelocidad(kDestino, 1.0f); },
    [](Motor& m) { m.GotoVelEsq(kDestino, 1.0f, 0); },
    [](Motor& m) { m.Goto(kDestino); },
    [](Motor& m) { m.Goto(kDestino, 2.0f); },
    [](Motor& m) { m.Goto3D(kDestino, 1.0f, 0); },
    [](Motor& m) { m.GotoRailes(0.5f, 1.0f); },
    [](Motor& m) { m.Para(); },
    [](Motor& m) { m.Frena(); },
    [](Motor& m) { m.EscalaEscala(nullptr, 1); },
    [](Motor& m) { m.Encaramate(nullptr, kDestino, 1, 2); },
    [](Motor& m) { m.IniciaDerriboPuerta(); },
    [](Motor& m) { m.TirateAgua(kDestino, kSector, 0); },
    [](Motor& m) { m.SueltaCable(true); },
    [](Motor& m) { m.ApostateEnEsquina(nullptr, 1, 2, 3, 4, 5); },
    [](Motor& m) { m.DesapostateDeEsquina(); },
    [](Motor& m) { m.GotoPuntoNum(3); },
    [](Motor& m) { m.Autotransfer(); },
    [](Motor& m) { m.AjustaModoAEstadoFisico(FST_AGACHADO); },
    [](Motor& m) { m.AplicaParamsPostura(4); },
    [](Motor& m) { m.RestauraParamsPostura(); },
    [](Motor& m) { m.SetBichoSinColision(nullptr); },
    [](Motor& m) { EXPECT_FALSE(m.SetModoNadar()); },
    [](Motor& m) { EXPECT_FALSE(m.SetModoAndar(kDestino, 0)); },
    [](Motor& m) { EXPECT_FALSE(m.SetModoEstadoFisico(2, nullptr)); },
    [](Motor& m) { m.SetTipoAndar(2); },
    [](Motor& m) { m.SetVelocidadGiro(uint32_t{7}); },
    [](Motor& m) { m.Gira(0x4000u, 1); },
    [](Motor& m) { m.Gira(0x4000u); },
    [](Motor& m) { m.GiraEnHab(0x4000u, 0); },
    [](Motor& m) { m.Pausa(); },
    [](Motor& m) { m.ReanudaOrdenAnterior(); },
    [](Motor& m) { EXPECT_FALSE(m.EmpiezaControlPorTeclado(1.0f, 2.0f, 3u)); },
    [](Motor& m) { EXPECT_EQ(m.Empujate(nullptr, 1.0f), 0); },
    [](Motor& m) { m.Resucita(); },
    [](Motor& m) { m.CadaverSoltado(); },
    [](Motor& m) { m.AplicaImpulso(nullptr); },
    [](Motor& m) { m.AplicaTeclasControl(0xFF); },
};

}  // namespace

// Runs the whole table on one motor, so an order that changes the state or the flags is caught at
// its own index, which the failure message prints. The lambdas for orders with a result also check
// that it is false or 0.
TEST(DefectosMotor, OrdersTheBaseDoesNotImplementLeaveItUntouched) {
  Motor m;
  // A new motor is in SIN_HACER_NADA, so a different state is set first; an order that reset the
  // motor would otherwise go unnoticed.
  m.m_eEstadoOrden = Motor::EJECUTANDO;
  m.m_uFlags = 0x21;
  for (size_t i = 0; i < std::size(kOrdenesIgnoradas); ++i) {
    kOrdenesIgnoradas[i](m);
    EXPECT_EQ(m.m_eEstadoOrden, Motor::EJECUTANDO) << i;
    EXPECT_EQ(m.m_uFlags, 0x21u) << i;
  }
  // Kept out of the table because it answers 1 where the orders there that are checked for a
  // result answer false or 0. It too must leave the state alone.
  EXPECT_EQ(m.DespegateDeFachada(), 1);
  EXPECT_EQ(m.m_eEstadoOrden, Motor::EJECUTANDO);
}

// Code that holds a Motor may ask these questions without knowing the derived type, so the base
// needs an answer for each: zero, null or false, with MotorAceptaOrdenes as the exception that
// says true.
TEST(DefectosMotor, QueriesAnswerTheNeutralValue) {
  // The second motor is there for the pointer comparison below: equal addresses from two objects
  // mean the vector is not a member of either.
  Motor m, otro;
  EXPECT_EQ(m.GetEstadoOrden(), Motor::SIN_HACER_NADA);
  EXPECT_FALSE(m.Transfer(kSector, kDestino, 5, true, 7));
  EXPECT_FALSE(m.Teleport(kSector, kDestino, 5, true));
  EXPECT_EQ(m.GetVelocidadActual(), 0.0f);
  // One shared zero vector for every motor.
  EXPECT_EQ(m.GetVectorVelocidad(), otro.GetVectorVelocidad());
  EXPECT_EQ(m.GetVectorVelocidad()->x, 0.0f);
  EXPECT_EQ(m.GetVectorVelocidad()->y, 0.0f);
  EXPECT_EQ(m.GetVectorVelocidadDeseada().x, 0.0f);
  EXPECT_EQ(m.GetVelocidadDeseada(), 0.0f);
  EXPECT_EQ(m.GetVelMax(), 0.0f);
  EXPECT_EQ(m.GetParamMovimiento(), 0.0f);
  EXPECT_EQ(m.GetAnguloDeseado(), 0u);
  EXPECT_EQ(m.GetVelocidadGiro(), 0u);
  EXPECT_EQ(m.GetAcumulador(), 0u);
  EXPECT_EQ(m.GetEscala(), nullptr);
  EXPECT_EQ(m.GetCable(), nullptr);
  EXPECT_EQ(m.GetSectorValido(TVector2{1, 2}, 0), nullptr);
  EXPECT_EQ(m.GetSectorValido(kDestino, 0), nullptr);
  EXPECT_EQ(m.GetPose(), nullptr);
  // Each lambda turns its query into a bool, comparing with zero where the method returns a
  // number, so that one loop can expect false from all of them.
  const std::function<bool(const Motor&)> kFalsas[] = {
      [](const Motor& x) { return x.PuedeAndar(); },
      [](const Motor& x) { return x.PuedeAdoptarEstadoFisico(FST_ANDANDO); },
      [](const Motor& x) { return x.PuedeAdoptarEstadoFisicoEn(FST_ANDANDO, 0, kSector); },
      [](const Motor& x) { return x.HaTerminadoDePalmar(); },
      [](const Motor& x) { return x.EstaSuspendido(); },
      [](const Motor& x) { return x.EstaCorriendo(); },
      [](const Motor& x) { return x.TengoIniciativaMovimiento(); },
      [](const Motor& x) { return x.PuedeSoltarCable(); },
      [](const Motor& x) { return x.EstaPausado(); },
      [](const Motor& x) { return x.DebePausarseSiHerido(); },
      [](const Motor& x) { return x.EstaEnSombra(); },
      [](const Motor& x) { return x.EsLadoTransitable(nullptr); },
      [](const Motor& x) { return x.EsPoseValidaVolumen(nullptr, kDestino, kSector, 0); },
      [](const Motor& x) { return x.EstaEncarado() != 0; },
      [](const Motor& x) { return x.RequiereDisparoDirecto(); },
      [](const Motor& x) { return x.AlarmaAnimal(); },
      [](const Motor& x) { return x.GetVelocidad() != 0.0f; },
  };
  for (size_t i = 0; i < std::size(kFalsas); ++i) EXPECT_FALSE(kFalsas[i](m)) << i;
  EXPECT_TRUE(m.MotorAceptaOrdenes());
  // Comes last because it changes the motor. The mask keeps the check to the dead flag, whatever
  // other bits are set.
  m.Muerete();
  EXPECT_EQ(m.m_uFlags & Motor::FL_MUERTO, Motor::FL_MUERTO);
}

// Overloads that convert or reorder their arguments and then call another virtual slot. The
// recorder stands at the receiving end, so the checks see the converted values.
TEST(DefectosMotor, ForwardingSlotsAndKeys) {
  MotorGrabador<Motor> m;
  // Degrees to a binary angle, truncated toward zero.
  const struct {
    // A full turn is 2^32, so 90 degrees is 0x40000000, and negative angles wrap: -90 gives
    // 0xC0000000. 1.5 degrees is about 17895697.07, cut to 17895697. For -1.5, truncation gives
    // -17895697 where rounding down would give -17895698. The zero case follows a non-zero one, so
    // a value left over in aGiro would show.
    float fGrados;
    uint32_t aEsperado;
  } casos[] = {{90.0f, 0x40000000u}, {180.0f, 0x80000000u}, {-90.0f, 0xC0000000u},
               {1.5f, 17895697u},    {-1.5f, uint32_t(-17895697)}, {0.0f, 0u}};
  for (const auto& c : casos) {
    m.SetVelocidadGiro(c.fGrados);
    EXPECT_EQ(m.aGiro, c.aEsperado) << c.fGrados;
  }
  // The short key-control form: turn speed first, no second speed key.
  EXPECT_TRUE(m.EmpiezaControlPorTeclado(1.5f, 2.5f, 77u));
  // The third argument, 77, arrives as the first one of the long form, the two speeds move one
  // place along, and the missing arguments are filled with 0.
  EXPECT_EQ(m.aGiro, 77u);
  EXPECT_EQ(m.fVels[0], 1.5f);
  EXPECT_EQ(m.fVels[1], 2.5f);
  EXPECT_EQ(m.fVels[2], 0.0f);
  EXPECT_EQ(m.iUltimo, 0);

  // One bit per key, from 0x01 for Ad up to 0x80 for V2. Opposite directions cancel: 0x03, 0x0C
  // and 0x30 call nothing. The speed keys run before the directions, so 0xC1 gives "V1V2Ad", and
  // 0xFF leaves just "V1V2" because all three pairs cancel. The two speed keys do not cancel each
  // other.
  const struct {
    uint8_t byControl;
    const char* szTeclas;
  } teclas[] = {{0x00, ""},       {0x01, "Ad"},   {0x02, "At"},       {0x03, ""},     {0x05, "AdIz"},
                {0x0C, ""},       {0x08, "De"},   {0x10, "Ar"},       {0x30, ""},     {0x20, "Ab"},
                {0x40, "V1"},     {0x80, "V2"},   {0xC1, "V1V2Ad"},   {0xFF, "V1V2"}, {0x2A, "AtDeAb"}};
  for (const auto& t : teclas) {
    // The trace accumulates over calls, so it has to be emptied before each byte is applied.
    m.sTrazas.clear();
    m.AplicaTeclasControl(t.byControl);
    EXPECT_EQ(m.sTrazas, t.szTeclas) << int(t.byControl);
  }

  // Ending keyboard control clears its own flag and keeps the others, here bit 1. The result tells
  // whether control was active, so a second call answers false and changes nothing that matters.
  m.m_uFlags = Motor::FL_CONTROL_TECLADO | 1;
  EXPECT_TRUE(m.TerminaControlPorTeclado());
  EXPECT_EQ(m.m_uFlags, 1u);
  EXPECT_FALSE(m.TerminaControlPorTeclado());
}

// Init returns 0 on success and 1 on refusal. The owner is what it insists on: a null first
// argument is accepted, a null CBicho is not, and the refused motor stays uninitialised and can be
// initialised later.
TEST(DefectosMotor, InitialisationBindsTheOwnerOrRefuses) {
  CBicho b;
  Motor m;
  EXPECT_EQ(m.Init(nullptr, nullptr), 1);
  EXPECT_FALSE(m.m_bInicializado);
  EXPECT_EQ(m.Init(nullptr, &b), 0);
  EXPECT_TRUE(m.m_bInicializado);
  EXPECT_EQ(m.m_pBicho, &b);
  m.Termina();
  EXPECT_FALSE(m.m_bInicializado);
}

namespace {

// Checks that T's Teleport is a single Transfer with the same sector, target, angle and flag, plus
// a final 0. The recorder overrides Transfer alone, so the Teleport that runs is T's own.
template <class T>
void TeleportEsTransferConCero() {
  MotorGrabador<T> m;
  EXPECT_TRUE(m.Teleport(kSector, kDestino, 0x1234, true));
  EXPECT_EQ(m.iLlamadas, 1);
  EXPECT_EQ(m.pSector, kSector);
  EXPECT_EQ(m.vDestino.y, 2.0f);
  EXPECT_EQ(m.aAngulo, 0x1234u);
  EXPECT_TRUE(m.bArg);
  EXPECT_EQ(m.iUltimo, 0);
}

}  // namespace

// Goes through the derived motors and the base answers they replace: teleport, turn speed, pause,
// velocity and movement parameter.
TEST(DefectosMotor, NamedMotorsReplaceTheirOperations) {
  TeleportEsTransferConCero<MotorOrugas>();
  TeleportEsTransferConCero<MotorRuedas>();
  TeleportEsTransferConCero<MotorZodiac>();
  TeleportEsTransferConCero<MotorObjeto>();
  TeleportEsTransferConCero<MotorAnimal>();
  // The point and mine motors keep the base's false teleport.
  MotorGrabador<MotorPuntos> puntos;
  // The recorder's Transfer would have answered true, so false together with a count of 0 shows
  // that Teleport did not try it.
  EXPECT_FALSE(puntos.Teleport(kSector, kDestino, 1, false));
  EXPECT_EQ(puntos.iLlamadas, 0);
  MotorGrabador<MotorMina> mina;
  EXPECT_FALSE(mina.Teleport(kSector, kDestino, 1, false));
  EXPECT_EQ(mina.iLlamadas, 0);

  // Turning speeds the motors start with; the object motor answers no desired speed.
  CBicho b;
  // The CBicho is declared before the motors initialised with it, so it is destroyed after them.
  // They need it while they work: the heading used further down is read from it.
  MotorRuedas ruedas;
  MotorObjeto objeto;
  ASSERT_EQ(ruedas.Init(nullptr, &b), 0);
  ASSERT_EQ(objeto.Init(nullptr, &b), 0);
  // 3 degrees is 3/360 of 2^32, about 35791394.13, truncated.
  EXPECT_EQ(ruedas.GetVelocidadGiro(), 35791394u);   // 3 degrees
  EXPECT_EQ(objeto.GetVelocidadGiro(), 0x20000000u);  // 45 degrees
  // The object motor stores the converted speed, unlike the base, which ignores it and answers 0.
  objeto.SetVelocidadGiro(90.0f);
  EXPECT_EQ(objeto.GetVelocidadGiro(), 0x40000000u);
  EXPECT_EQ(objeto.GetVelocidadDeseada(), 0.0f);

  // Paused in their own internal states.
  ruedas.m_iEstado = MotorOrugas::PAUSADO;
  objeto.m_iEstado = MotorObjeto::PAUSADO;
  EXPECT_TRUE(ruedas.EstaPausado());
  EXPECT_TRUE(objeto.EstaPausado());
  // Each family compares with its own PAUSADO, and the two constants have different values. The
  // wheeled motor uses the tracked one's states, but the object motor given that same constant is
  // not paused.
  objeto.m_iEstado = MotorOrugas::PAUSADO;
  EXPECT_FALSE(objeto.EstaPausado());

  // Speed of the velocity vector; the desired speed along the unit's heading.
  ruedas.m_vVelocidad = {3.0f, 4.0f};
  // The length of (3, 4) is 5. The pointer is now the motor's own field instead of the zero vector
  // the base motors share.
  EXPECT_EQ(ruedas.GetVelocidadActual(), 5.0f);
  EXPECT_EQ(ruedas.GetVectorVelocidad(), &ruedas.m_vVelocidad);
  // The maximum is raised first so that the desired speed of 2 lies within it.
  ruedas.m_fVelMax = 10.0f;
  ruedas.SetVelocidadDeseada(2.0f);
  // Set after the speed, so the vector must be worked out from the unit's heading at the time of
  // the call. A quarter turn points along y, giving (0, 2); the tolerance is there because a float
  // cosine of a quarter turn is not exactly 0.
  b.m_aAngulo = 0x40000000u;
  const TVector2 v = ruedas.GetVectorVelocidadDeseada();
  EXPECT_NEAR(v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(v.y, 2.0f, 1e-6f);

  puntos.m_fEscalaActual = 2.5f;
  EXPECT_EQ(puntos.GetParamMovimiento(), 2.5f);
}

// The limit works in both directions: with a maximum of 8, a request of 12 becomes 8 and -12
// becomes -8. In state 1 the request for 5 is dropped and the old 0.5 stays, yet Goto still runs
// with the target. State 2 accepts the request as state 0 does.
TEST(DefectosMotor, BoatGoesAtAClampedSpeedUnlessDead) {
  const struct {
    int32_t iEstado;
    float fPedida, fEsperada;
  } casos[] = {{0, 3.0f, 3.0f}, {0, 12.0f, 8.0f}, {0, -12.0f, -8.0f}, {1, 5.0f, 0.5f}, {2, -1.0f, -1.0f}};
  for (const auto& c : casos) {
    // A new recorder for each case, so the trace holds one Goto and the speed starts again from
    // 0.5.
    MotorGrabador<MotorZodiac> z;
    z.m_fVelMax = 8.0f;
    z.m_fVelDeseada = 0.5f;
    z.m_iEstado = c.iEstado;
    z.GotoVelocidad(kDestino, c.fPedida, 99);
    EXPECT_EQ(z.GetVelocidadDeseada(), c.fEsperada) << c.iEstado << " " << c.fPedida;
    EXPECT_EQ(z.sTrazas, "Goto;");
    EXPECT_EQ(z.vDestino.z, 3.0f);
  }
  MotorGrabador<MotorOrugas> o;
  o.m_fVelMax = 1.0f;
  o.GotoVelocidad(kDestino, 4.0f, 0);
  EXPECT_EQ(o.GetVelocidadDeseada(), 1.0f);
}

// The base view drops what its setters receive and answers zero, null or false. The triangular
// view stores the values, with rules of its own for the subtype, the ranges and the fixed range.
TEST(DefectosVista, BaseAndTriangularAccessors) {
  Vista base;
  base.SetSubtipo(2);
  base.SetAmplitud(5);
  base.SetRangoMaximo(10.0f);
  EXPECT_EQ(base.GetSubtipo(), 0u);
  EXPECT_EQ(base.GetAmplitud(), 0u);
  EXPECT_EQ(base.GetRangoMaximo(), 0.0f);
  EXPECT_EQ(base.GetPuntoObelisco1(), nullptr);
  EXPECT_FALSE(base.EsNocturna());
  EXPECT_FALSE(base.VePunto(kDestino));
  EXPECT_EQ(base.m_iTipo, 0);

  VistaTriangular v;
  EXPECT_EQ(v.m_iTipo, 1);
  v.SetSubtipo(3);
  // The first subtype sticks: after 3, setting 4 still reads 3.
  v.SetSubtipo(4);
  EXPECT_EQ(v.GetSubtipo(), 3u);
  v.SetAnguloCabeza(11);
  v.SetAmplitud(22);
  v.SetAmplitudObelisco(33);
  v.m_aInclinacionCabeza = 44;
  EXPECT_EQ(v.GetAnguloCabeza(), 11u);
  EXPECT_EQ(v.GetAmplitud(), 22u);
  EXPECT_EQ(v.GetAmplitudObelisco(), 33u);
  EXPECT_EQ(v.GetInclinacionCabeza(), 44u);
  // Ranges are kept squared.
  v.SetRangoMaximo(700.0f);
  // The setter squares, 700 to 490000, and the getter takes the root. Code that writes a range
  // field directly must therefore store the square, as the 9, 16 and 25 below do to read back as
  // 3, 4 and 5.
  EXPECT_EQ(v.m_fRangoMaximo2, 490000.0f);
  EXPECT_EQ(v.GetRangoMaximo(), 700.0f);
  v.SetRangoPicoObelisco(20.0f);
  EXPECT_EQ(v.m_fRangoPicoObelisco2, 400.0f);
  EXPECT_EQ(v.GetRangoPicoObelisco(), 20.0f);
  v.m_fRangoHorizontal2 = 9.0f;
  v.m_fRangoAgachado2 = 16.0f;
  v.m_fRangoNocturno2 = 25.0f;
  EXPECT_EQ(v.GetRangoHorizontal(), 3.0f);
  EXPECT_EQ(v.GetRangoNocturno(), 5.0f);
  EXPECT_EQ(v.GetRangoAgachado(), 4.0f);
  v.SetRangoFijo(true);
  EXPECT_TRUE(v.GetRangoFijo());
  // With the fixed range on, the crouched query answers the horizontal range, so it drops from 4
  // to 3 although the stored 16 has not changed.
  EXPECT_EQ(v.GetRangoAgachado(), 3.0f);
  EXPECT_EQ(v.GetPuntoObelisco1(), &v.m_vPuntoObelisco1);
  EXPECT_EQ(v.GetPuntoObelisco2(), &v.m_vPuntoObelisco2);
  v.m_bNocturna = 1;
  EXPECT_TRUE(v.EsNocturna());
}

// The setters run first so that the zero modes read afterwards also prove they stored nothing.
// Init accepts null here and just raises the flag that Libera lowers.
TEST(DefectosAnimador, BaseAnswers) {
  Animador a;
  a.SetSecHerido(3);
  a.SetSecLibre(1, 2.0f, 3.0f);
  a.SetModoGiro(1, 2);
  EXPECT_EQ(a.SetModoAvance(1), 0);
  EXPECT_EQ(a.GetModoAvance(), 0);
  EXPECT_EQ(a.GetModoHerido(), 0);
  EXPECT_FALSE(a.SoportaModoHerido(1));
  EXPECT_EQ(a.Init("UNO", nullptr, 0, true), 0);
  EXPECT_TRUE(a.m_bInicializado);
  a.Libera();
  EXPECT_FALSE(a.m_bInicializado);
}

// EscuchaEventos tells event conditions from the rest. CondEvento waits for one event number: with
// 7 set, event 6 leaves the arrived mark at 0 and event 7 raises it.
TEST(DefectosReglas, ConditionsListenOnlyWhenTheyAreEventConditions) {
  CCondicionIntendencia base;
  EXPECT_FALSE(base.EscuchaEventos());
  EXPECT_EQ(base.ResuelveReferencias(), 0);
  EXPECT_EQ(base.ResuelveReferenciasPostCarga(), 0);
  EXPECT_EQ(base.InitPropio(nullptr), 0);
  CondEvento ev;
  ev.m_iEvento = 7;
  EXPECT_TRUE(ev.EscuchaEventos());
  ev.EventoRecibido(6, 0);
  EXPECT_EQ(ev.m_bEventoLlegado, 0);
  ev.EventoRecibido(7, 0);
  EXPECT_EQ(ev.m_bEventoLlegado, 1);

  // An operation is valid between Init and Libera; both Init and the base Ejecuta return 0.
  COperacionIntendencia op;
  EXPECT_EQ(op.m_bValido, 0);
  EXPECT_EQ(op.Init(nullptr), 0);
  EXPECT_EQ(op.m_bValido, 1);
  EXPECT_EQ(op.Ejecuta(), 0);
  op.Libera();
  EXPECT_EQ(op.m_bValido, 0);
}

// The answers are asked through CAcUsuario pointers, so they come from each class's overrides. The
// three flags are independent: AUManejarSenuelo survives a teleport but cannot be interrupted
// while running.
TEST(DefectosAccionesUsuario, BaseAndNamedAnswers) {
  struct Caso {
    const char* szNombre;
    std::unique_ptr<CAcUsuario> p;
    bool bInterrumpible, bCorriendo, bSobrevive;
    int32_t iTipo;
  };
  Caso casos[] = {{"CAcUsuario", std::make_unique<CAcUsuario>(), true, false, false, 0},
                  {"AUCambiarPostura", std::make_unique<AUCambiarPostura>(), true, true, true, 33},
                  {"AUUsarMuneco", std::make_unique<AUUsarMuneco>(), false, false, false, 82},
                  {"AUManejarSenuelo", std::make_unique<AUManejarSenuelo>(), true, false, true, 8},
                  {"AUPonerSenuelo", std::make_unique<AUPonerSenuelo>(), true, false, false, 9}};
  // Taken by reference because the unique_ptr inside a case cannot be copied.
  for (const Caso& c : casos) {
    EXPECT_EQ(c.p->EsInterrumpible(), c.bInterrumpible) << c.szNombre;
    EXPECT_EQ(c.p->EsInterrumpibleCorriendo(), c.bCorriendo) << c.szNombre;
    EXPECT_EQ(c.p->SobreviveTeletransporte(), c.bSobrevive) << c.szNombre;
    EXPECT_EQ(c.p->GetTipo(), c.iTipo) << c.szNombre;
    EXPECT_EQ(c.p->PostCarga(), 0) << c.szNombre;
    EXPECT_EQ(c.p->PostInit(), 0) << c.szNombre;
  }
}

TEST(DefectosAcciones, FootprintActionsReleaseThroughTheBase) {
  std::unique_ptr<Accion> acciones[] = {std::make_unique<Ac_DejarPisadasLogicas>(),
                                        std::make_unique<Ac_DejarPisadasGraficas>()};
  for (auto& a : acciones) {
    // Raised by hand, since Init is not called here; otherwise the zero after Libera would prove
    // nothing.
    a->m_bValido = 1;
    a->Libera();
    EXPECT_EQ(a->m_bValido, 0);
  }
}

// GetUsos writes its outputs even when it answers false: the base turns the -1 into 0. The kit
// answers true, gives its doses and clears the bool.
TEST(DefectosComportamientos, FirstAidKitCountsItsDoses) {
  CComportamiento base;
  int32_t iUsos = -1;
  bool b = true;
  EXPECT_FALSE(base.GetUsos(&iUsos, &b));
  EXPECT_EQ(iUsos, 0);
  ComporBotiquin botiquin;
  botiquin.m_iDosis = 3;
  // Set again because the base call received the same variable; the false below must come from the
  // kit.
  b = true;
  EXPECT_TRUE(botiquin.GetUsos(&iUsos, &b));
  EXPECT_EQ(iUsos, 3);
  EXPECT_FALSE(b);
}

}  // namespace VELTA_UNICO
