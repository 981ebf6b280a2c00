// The pedestrian motor on poles and cables: grabbing a pole, climbing it, posting on it, letting
// go and dying on it; getting onto a cable from below or over a pole's top, travelling along it
// and on along a linked cable, turning round, taking a pole from it, letting go onto the ground,
// beside it or into water, dying on it; a drainpipe taken hold of; saved mid-cable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Base/MatematicaDet.h"
#include "EntornoPeaton.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoAccesoCable.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Peaton/PathFollower.h"
#include "Juego/UtilesCompor/Path.h"
#include "Juego/Mundo/InfoPoste.h"
#include "Juego/Unidades/Ventana.h"
#include "Support/CapturaLog.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;
using M = MotorPeaton;

// Angles are 32-bit words in which the whole circle is 2^32, so adding and subtracting them wraps
// round by itself. The pole tests fix the sense: a unit at y 100 facing a pole at y 118 stands at
// Grados(90), so 0 looks along +x and 270 towards lower y.
uint32_t Grados(double g) { return det::angle_from_degrees(g); }
// 2^32 / 360 is 11930464.7, cut down to a whole number, so this tolerance is a hair under a true
// degree. An angle of Grados(90) + kGrado - 1 is still inside it.
constexpr uint32_t kGrado = 11930464;

// Open ground 400 x 400 at 0; optional extra sectors cut out of nothing (they lie beside it).
std::string Suelo() { return prueba::Cuadrado(0, 0, 400, 0); }

// Walkable ground west of x 150, a pond from 150 to 250, and a strip east of 250 whose flags vary.
std::string Charca(const std::string& flagsEste = "TRANSITABLE") {
  // The tests choose their case by x alone: a cable along y 100 from x 50 to x 350 passes over the
  // ground at x 100 and over the water, 20 lower, at x 200. Neighbouring sectors repeat the same
  // corner points along the edge they share.
  return "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 150 0\n V 150 400\n V 0 400\nFIN\n"
         "SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA -20\n V 150 0\n V 250 0\n V 250 400\n V 150 400\nFIN\n"
         "SECTOR\n FLAGS " +
         flagsEste + "\n ALTURA 0\n V 250 0\n V 400 0\n V 400 400\n V 250 400\nFIN\n";
}

// The world's scenario list and cables for a test: one scenario "PATIO"; cables read from MSB
// text into the world's list, then linked by name.
struct Cables {
  // Only a reference is kept, so the environment must be declared before this helper and outlive
  // it.
  EntornoPeaton& e;
  explicit Cables(EntornoPeaton& e) : e(e) {
    // The world receives this list as a plain pointer, and this struct has no destructor that
    // would release it. The name given below is the one TextoCable writes after .ESC, so the two
    // must be changed together.
    auto* g = new mundo_prueba::GestorEscenariosFalso();
    g->escenarios.resize(1);
    g->escenarios[0].sNombre = "PATIO";
    e.w.mundo.m_pGestorEscenarios = g;
  }
  // Reads one cable and appends it to the world's list, handing back the same pointer for the test
  // to use. The check on Init is an EXPECT because gtest's ASSERT macros cannot be used in a
  // function that returns a value; a cable that failed to read is therefore still added and
  // returned.
  CCable* Lee(const std::string& texto) {
    // The parsed document lives only for this call, while the cable stays in the world's list for
    // the rest of the test.
    mundo_prueba::Documento d(texto);
    auto* c = new CCable();
    EXPECT_EQ(c->Init(d.Raiz()), 0) << texto;
    e.w.mundo.m_lCables.Anade(c);
    return c;
  }
  // Call it after the last Lee. A cable may name one that is read later, as A does with .CABLE_FIN
  // B in the linked-cable test, so the links are resolved in a second pass when the list holds
  // both.
  void Liga() {
    auto& l = e.w.mundo.m_lCables;
    // The list holds untyped elements, hence the cast; it is right as long as nothing but a CCable
    // is put into m_lCables.
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) static_cast<CCable*>(n->m_Elemento)->PostInit();
  }
};

// A cable at height 100 (hanging units at 50) from (x0, y0) to (x1, y1).
std::string TextoCable(const char* szToken, float x0, float y0, float x1, float y1, const std::string& extra = "") {
  // A plain cable takes a little over 100 characters. snprintf never writes past the buffer, but
  // an extra text that pushed the result beyond 255 characters would lose its closing brackets and
  // no longer parse.
  char sz[256];
  // The order of the two nodes matters: travel with m_bCableReverse 0 runs from (x0, y0) to (x1,
  // y1), and with 1 the other way. Writing the eastern node first therefore turns round the
  // meaning of the flag in a test.
  std::snprintf(sz, sizeof sz,
                "[ .ESC PATIO .TOKEN %s %s .NODOS ( [ .POS ( %g %g 0 ) .ALTURA 100 ] [ .POS ( %g %g 0 ) .ALTURA 100 ] ) ]",
                szToken, extra.c_str(), double(x0), double(y0), double(x1), double(y1));
  return sz;
}

// A pole unit in the world's list while it lives.
struct Poste {
  // Needed by the destructor, which takes the unit off the world's list again; the environment has
  // to be declared before the pole so that it is destroyed after it.
  EntornoPeaton& e;
  CBicho b;
  TInfoPoste info{};
  // Builds the unit and its pole data as one object. The world's list points at b and b points at
  // info, so a Poste must stay where it was built: a copy would carry a pointer into the first
  // object and would not be on the list itself.
  Poste(EntornoPeaton& e, TVector3 v, uint32_t aAngulo, CCable* pCable = nullptr) : e(e) {
    b.SetToken("POSTE");
    b.m_Pos = {v, e.mapa->GetSector2D(v.x, v.y)};
    b.m_aAngulo = aAngulo;
    // The kind and the pointer form a pair: the kind tells a reader what m_pInfoEspecial points
    // to, so one must not be changed without the other.
    b.m_eTipoInfoEspecial = INFO_ESPECIAL_POSTE;
    b.m_pInfoEspecial = &info;
    // This height fixes the top of the climb: 150 less the unit's 50 and 20 more gives the z of 80
    // that the climbing test expects.
    info.fAltura = 150;
    info.iRadioOclusor = 6;
    info.posOclusor = v;
    // The angle is stored both here and in the unit; a unit holding the pole ends up turned to
    // this same angle.
    info.angulo = aAngulo;
    info.pCable = pCable;
    e.w.mundo.m_lBichos.m_Lista.Anade(&b);
  }
  // Without this the world's list would keep a pointer to a unit whose storage is gone, and the
  // next tick could walk over it.
  ~Poste() { e.Quita(b); }
};

// Hangs the walker from the cable: PasaCable and its ticks.
void Cuelga(EntornoPeaton& e, Peaton& p, CCable* c) {
  // Expects a unit standing near the cable over ground it may climb from; tests over a hole or
  // water hang the unit by hand instead. TicksHasta gives a count below its limit when the order
  // ended in time. An ASSERT that fails here leaves only this helper, not the calling test.
  p.m->PasaCable(c);
  ASSERT_LT(e.TicksHasta(*p.m, 60), 60);
  ASSERT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
  ASSERT_EQ(p.m->m_eActividad, ACTIVIDAD_PASANDO_CABLE);
}

// ---- Poles ----

TEST(PeatonPoste, AUnitGrabsClimbsToTheTopAndComesDownToTheGround) {
  struct Caso {
    uint32_t aUnidad;
    int32_t eTrasOrden;
  } casos[] = {
      {Grados(90), STIN_COGIENDO_POSTE},             // facing the pole's angle: grabbing at once
      {Grados(90) + kGrado - 1, STIN_COGIENDO_POSTE},  // within a degree
      {Grados(270), STIN_ENCARANDO_POSTE},
  };
  // Each case has its own world, so a pole or motor left by one cannot change the next. All start
  // 18 south of the pole and differ only in the angle they face.
  for (const Caso& c : casos) {
    EntornoPeaton e(Suelo());
    Poste poste(e, {100, 118, 0}, Grados(90));
    Peaton& p = e.Nuevo("U", {100, 100, 0}, c.aUnidad);
    M& m = *p.m;
    // The 1 asks for a climb up to the cable. This pole has none, so the motor clears the wish and
    // m_bHastaCable reads 0 below.
    m.TrepaPorPoste(&poste.b, 1);
    EXPECT_EQ(m.m_eEstadoInterno, c.eTrasOrden);
    EXPECT_EQ(m.m_bAgarrado, 1);
    EXPECT_EQ(m.m_bHastaCable, 0) << "a pole without a cable climbs only to its top";
    ASSERT_LT(e.TicksHasta(m, 60), 60);
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
    EXPECT_EQ(m.m_eEstadoInterno, STIN_TREPANDO_POSTE_DETENIDO);
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_TREPANDO_POSTE);
    EXPECT_EQ(p.b.m_eEstadoFisico, FST_TREPANDO);
    // An exact comparison on purpose: the unit that began nearly a degree off must also end on the
    // pole's own angle, not merely within the tolerance.
    EXPECT_EQ(p.b.m_aAngulo, Grados(90));
  }
  EntornoPeaton e(Suelo());
  Poste poste(e, {100, 118, 0}, Grados(90));
  Peaton& p = e.Nuevo("U", {100, 100, 0}, Grados(90));
  M& m = *p.m;
  m.TrepaPorPoste(&poste.b, 0);
  e.TicksHasta(m, 10);
  m.SubePoste(0);
  std::vector<float> z;
  // The height is noted after each tick for as long as the order runs; the limit of 100 keeps an
  // order that never ends from hanging the test. At 2 a tick, 80 of height takes 40 ticks, which
  // is the size checked below.
  for (int i = 0; m.GetEstadoOrden() == Motor::EJECUTANDO && i < 100; ++i) {
    e.Tick();
    z.push_back(p.b.m_Pos.vPos.z);
  }
  // The top: the pole's height less the unit's height (50) and 20.
  ASSERT_EQ(z.size(), 40u);
  EXPECT_EQ(z[0], 2.0f);
  EXPECT_EQ(z.back(), 80.0f);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_TREPANDO_POSTE_DETENIDO);
  // Up again from the top: done on the next tick without moving.
  m.SubePoste(0);
  // The order does not look at the height when it is given. It starts as any climb does, and the
  // next tick finds the unit at the top and completes it.
  EXPECT_EQ(m.GetEstadoOrden(), Motor::EJECUTANDO);
  e.Tick();
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 80.0f);
  // Coming down ends the hold on the pole as well: at z 0 the motor is back in the horizontal
  // activity and m_bAgarrado is cleared, with no separate order to let go.
  m.BajaPoste();
  ASSERT_LT(e.TicksHasta(m, 100), 100);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(m.m_bAgarrado, 0);
}

TEST(PeatonPoste, OrdersOutsideTheirActivityFail) {
  EntornoPeaton e(Suelo());
  Poste poste(e, {100, 118, 0}, Grados(90));
  // A unit with no special kind set, to stand for something that can be pointed at but is no pole.
  CBicho otro;
  otro.SetToken("OTRO");
  Peaton& p = e.Nuevo("U", {100, 100, 0}, Grados(90));
  M& m = *p.m;
  // The orders are kept as closures over m and otro, so the table must not outlive them. The first
  // five need a unit already on a pole, the last two need a real pole to grab.
  const std::vector<std::pair<const char*, std::function<void()>>> enSuelo = {
      {"SubePoste", [&] { m.SubePoste(0); }},
      {"BajaPoste", [&] { m.BajaPoste(); }},
      {"SueltaPoste", [&] { m.SueltaPoste(); }},
      {"ApostateEnPoste", [&] { m.ApostateEnPoste(); }},
      {"DesapostateDePoste", [&] { m.DesapostateDePoste(); }},
      {"TrepaPorPoste null", [&] { m.TrepaPorPoste(nullptr, 0); }},
      {"TrepaPorPoste not a pole", [&] { m.TrepaPorPoste(&otro, 0); }},
  };
  // Every row starts from an idle motor in the horizontal activity, so that what one refused order
  // leaves behind cannot shape the next. The activity is checked again afterwards because a
  // refusal must not move the unit onto the pole.
  for (const auto& [sz, orden] : enSuelo) {
    m.PasaASinHacerNada();
    m.m_eActividad = ACTIVIDAD_HORIZONTAL;
    orden();
    EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << sz;
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL) << sz;
  }
  m.TrepaPorPoste(&poste.b, 0);
  // The ticks let the grab finish first, so the second order meets a unit that is properly on the
  // pole rather than one still taking hold. Its refusal must leave the unit there.
  e.TicksHasta(m, 10);
  m.TrepaPorPoste(&poste.b, 0);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "already on a pole";
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_TREPANDO_POSTE);
}

TEST(PeatonPoste, PostingKeepsTheHeightAndUnpostingNeedsWalkableGroundBehind) {
  // A ledge (not walkable) north of y 130: behind a unit facing south.
  EntornoPeaton e(
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 200 0\n V 200 130\n V 0 130\nFIN\n"
      "SECTOR\n FLAGS PLANO\n ALTURA 0\n V 0 130\n V 200 130\n V 200 200\n V 0 200\nFIN\n");
  Poste poste(e, {100, 118, 0}, Grados(90));
  Peaton& p = e.Nuevo("U", {100, 100, 0}, Grados(90));
  M& m = *p.m;
  m.TrepaPorPoste(&poste.b, 0);
  e.TicksHasta(m, 10);
  m.SubePoste(0);
  // Ten ticks at 2 each bring the unit to about 20, clear of both the ground and the top, before
  // Para stops the climb.
  for (int i = 0; i < 10; ++i) e.Tick();
  m.Para();
  // Noted rather than written as a number, since posting and unposting are only required to keep
  // the height, whatever it is.
  const float z = p.b.m_Pos.vPos.z;
  m.ApostateEnPoste();
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_TREPANDO_POSTE_APOSTADO);
  EXPECT_EQ(p.b.m_Pos.vPos.x, 100.0f);
  // Posting moves the unit 18 north, from the grab point at y 100 onto the pole's own axis at y
  // 118; unposting undoes that step along the unit's facing.
  EXPECT_EQ(p.b.m_Pos.vPos.y, 118.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.z, z);
  // Facing north, the point 18 behind is (100, 100): walkable.
  m.DesapostateDePoste();
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_TREPANDO_POSTE_DETENIDO);
  EXPECT_NEAR(p.b.m_Pos.vPos.y, 100.0f, 1e-3);
  EXPECT_EQ(p.b.m_Pos.vPos.z, z);
  // Facing south, the point behind lies on the ledge: refused, still posted.
  m.ApostateEnPoste();
  // The angle is forced by hand to get the refused case: 18 behind a unit at (100, 118) facing
  // south is (100, 136), past the edge of the walkable ground at y 130.
  p.b.m_aAngulo = Grados(270);
  m.DesapostateDePoste();
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_EQ(m.m_bApostado, 1);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 118.0f);
}

TEST(PeatonPoste, LettingGoFallsToTheGroundAndDyingOnThePoleEndsDead) {
  // Both ways off the pole share the set-up and the climb, so the difference in the end state
  // comes only from Muerete against SueltaPoste.
  for (bool bMuere : {false, true}) {
    EntornoPeaton e(Suelo());
    Poste poste(e, {100, 118, 0}, Grados(90));
    Peaton& p = e.Nuevo("U", {100, 100, 0}, Grados(90));
    M& m = *p.m;
    m.TrepaPorPoste(&poste.b, 0);
    e.TicksHasta(m, 10);
    m.SubePoste(0);
    for (int i = 0; i < 20; ++i) e.Tick();
    // Twenty ticks at 2 each. The exact height makes sure that the fall starts well above the
    // ground and that the climb has not yet reached its top at 80.
    ASSERT_EQ(p.b.m_Pos.vPos.z, 40.0f);
    if (bMuere) {
      m.Muerete();
      EXPECT_EQ(m.m_eEstadoInterno, STIN_TREPANDO_POSTE_MURIENDO);
      EXPECT_EQ(p.b.m_eEstadoFisico, FST_CAYENDO);
    } else {
      m.SueltaPoste();
      EXPECT_EQ(m.m_eEstadoInterno, STIN_CAYENDO);
      EXPECT_EQ(m.m_fVelZ, -1.0f);
      // The pole is dropped from the motor at the order itself, before the unit has fallen at all.
      EXPECT_EQ(m.m_pPoste, nullptr);
    }
    // A fixed number of ticks, well beyond the fall from 40, so that both branches reach the state
    // they stay in before it is checked.
    for (int i = 0; i < 60; ++i) e.Tick();
    EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f) << bMuere;
    EXPECT_EQ(m.m_eEstadoInterno, bMuere ? STIN_MUERTO : STIN_SIN_HACER_NADA) << bMuere;
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO) << bMuere;
  }
}

// ---- Cables ----

TEST(PeatonCable, GettingOnFromBelowHangsTheUnitFiftyBelowTheCable) {
  // The cable runs along +x. At angle 0 the unit already faces along it and hangs at once; at 180
  // it must first turn, which is a state of its own.
  for (uint32_t a : {0u, Grados(180)}) {
    EntornoPeaton e(Suelo());
    Cables cs(e);
    CCable* c = cs.Lee(TextoCable("C", 50, 100, 350, 100));
    Peaton& p = e.Nuevo("U", {100, 104, 0}, a);
    M& m = *p.m;
    m.PasaCable(c);
    EXPECT_EQ(m.m_eEstadoInterno, a == 0 ? STIN_COLGANDOSE_DE_CABLE : STIN_ENCARANDO_PASAR_CABLE);
    // x 100 is 50 from the first node and 250 from the last, so the unit is set to travel away
    // from the near end.
    EXPECT_EQ(m.m_bCableReverse, 0) << "nearer the first node: towards the last";
    ASSERT_LT(e.TicksHasta(m, 60), 60);
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
    EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CABLE_DETENIDO);
    EXPECT_EQ(p.b.m_eEstadoFisico, FST_PASANDO_CABLE);
    EXPECT_LE(peaton::AbsDif(p.b.m_aAngulo, 0u), kGrado);
    // The unit stood at y 104, beside the line; getting on pulls it across to the cable's own y.
    EXPECT_EQ(p.b.m_Pos.vPos.y, 100.0f) << "under the cable's line";
    EXPECT_EQ(p.b.m_Pos.vPos.z, 50.0f);
    EXPECT_EQ(c->GetNumColgados(), 1);
    EXPECT_EQ(m.GetCable(), c);
    EXPECT_TRUE(m.PuedeSoltarCable()) << "over walkable ground";
  }
  EntornoPeaton e(Suelo());
  Cables cs(e);
  Peaton& p = e.Nuevo("U", {100, 104, 0}, 0);
  // With no cable there is nothing to turn to, so the order fails when given, without a tick.
  p.m->PasaCable(nullptr);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO);
}

TEST(PeatonCable, GoingToTheEndOrToAPointAlongTheCable) {
  struct Caso {
    const char* sz;
    bool bAlFinal;
    TVector3 v;
    float xFin;
  } casos[] = {
      {"GotoCable travels to the end whatever the point", true, {200, 150, 0}, 350},
      {"GotoPosCable stops at the projection", false, {200, 150, 0}, 200},
      {"a point beyond the end is clamped", false, {500, 90, 0}, 350},
  };
  for (const Caso& c : casos) {
    EntornoPeaton e(Suelo());
    Cables cs(e);
    // The cable lies along y 100, so a point's projection is simply its x held between 50 and 350:
    // (200, 150) gives 200, and (500, 90) gives 350.
    CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
    Peaton& p = e.Nuevo("U", {100, 100, 0}, 0);
    Cuelga(e, p, cable);
    M& m = *p.m;
    // The orders in this form take the address of the point as a word. The copy is local to the
    // turn of the loop and outlives its ticks, so the address stays good even if it is read after
    // the order.
    const TVector3 v = c.v;
    if (c.bAlFinal)
      m.GotoCable(reinterpret_cast<intptr_t>(&v));
    else
      m.GotoPosCable(reinterpret_cast<intptr_t>(&v));
    EXPECT_EQ(m.m_eEstadoInterno, c.bAlFinal ? STIN_PASANDO_CABLE : STIN_GOTOPOS_CABLE) << c.sz;
    // One tick on its own shows the travel speed, 100 to 102, before the rest is run to the end in
    // one go.
    e.Tick();
    EXPECT_EQ(p.b.m_Pos.vPos.x, 102.0f) << c.sz << ": 2 a tick";
    ASSERT_LT(e.TicksHasta(m, 200), 200) << c.sz;
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO) << c.sz;
    EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CABLE_DETENIDO) << c.sz;
    // The margin equals one tick's travel, as the stop may fall anywhere within the last step.
    EXPECT_NEAR(p.b.m_Pos.vPos.x, c.xFin, 2.0f) << c.sz;
    EXPECT_EQ(p.b.m_Pos.vPos.z, 50.0f) << c.sz;
  }
  // Already there: done at once.
  EntornoPeaton e(Suelo());
  Cables cs(e);
  CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  Peaton& p = e.Nuevo("U", {100, 100, 0}, 0);
  Cuelga(e, p, cable);
  // The same order through its TVector3 form. The projection is where the unit hangs, so the order
  // completes without starting to move.
  p.m->GotoPosCable(TVector3{100, 100, 0});
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.m->m_eEstadoInterno, STIN_PASANDO_CABLE_DETENIDO);
}

TEST(PeatonCable, APointBehindTurnsTheUnitRoundTenDegreesATickAlwaysTheSameWay) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  Peaton& p = e.Nuevo("U", {200, 100, 0}, 0);
  Cuelga(e, p, cable);
  M& m = *p.m;
  // The unit hangs at x 200 facing 0, so x 120 lies behind it: the direction flag flips when the
  // order is given, and the turn of 180 degrees comes before any travel.
  m.GotoPosCable(TVector3{120, 100, 0});
  EXPECT_EQ(m.m_eEstadoInterno, STIN_GIRANDO_EN_GOTOPOS_CABLE);
  EXPECT_EQ(m.m_bCableReverse, 1);
  std::vector<uint32_t> angulos;
  // The angle is taken after each tick of the turn, the last one included; the limit of 40 stops
  // the loop if the turn never ended.
  while (m.m_eEstadoInterno == STIN_GIRANDO_EN_GOTOPOS_CABLE && angulos.size() < 40) {
    e.Tick();
    angulos.push_back(p.b.m_aAngulo);
  }
  // Half a circle at ten degrees a tick is 18 ticks.
  ASSERT_EQ(angulos.size(), 18u);
  // 119304647 is 2^32 / 36, ten degrees. Subtracted from 0 in unsigned arithmetic it wraps to just
  // under the full circle, which shows that the turn goes downwards.
  EXPECT_EQ(angulos[0], 0u - 119304647u) << "negative: 350 degrees";
  // The differences are unsigned, so they hold across the wrap as well. The last step is left out
  // here, since the end of the turn is judged against the wanted angle on the next line.
  for (size_t i = 1; i + 1 < angulos.size(); ++i) EXPECT_EQ(angulos[i - 1] - angulos[i], 119304647u) << i;
  EXPECT_LE(peaton::AbsDif(angulos.back(), m.m_iAnguloDeseado), kGrado) << "within a degree: the turn ends";
  EXPECT_EQ(p.b.m_Pos.vPos.x, 200.0f) << "no travel while turning";
  ASSERT_LT(e.TicksHasta(m, 100), 100);
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 120.0f, 2.0f);
  // A new order over a turn finishes it at once.
  m.GotoPosCable(TVector3{300, 100, 0});
  ASSERT_EQ(m.m_eEstadoInterno, STIN_GIRANDO_EN_GOTOPOS_CABLE);
  e.Tick();
  // The unit had turned only ten degrees from 180. Without finishing the turn first, it would
  // travel along the cable while facing aside.
  m.GotoCable(TVector3{300, 100, 0});
  EXPECT_EQ(p.b.m_aAngulo, 0u);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CABLE);
}

TEST(PeatonCable, TravelGoesOnAlongALinkedCable) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  // A ends at (200, 100), and that is also B's last node, so the two cables meet there at a right
  // angle. A names B before B has been read, which is why Liga comes after both.
  CCable* a = cs.Lee(TextoCable("A", 50, 100, 200, 100, ".CABLE_FIN B"));
  // Entered at its last node: travel on it runs towards its first.
  CCable* b = cs.Lee(TextoCable("B", 200, 300, 200, 100));
  cs.Liga();
  Peaton& p = e.Nuevo("U", {100, 100, 0}, 0);
  Cuelga(e, p, a);
  M& m = *p.m;
  m.GotoCable(TVector3{300, 100, 0});
  ASSERT_LT(e.TicksHasta(m, 300), 300);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.GetCable(), b);
  // B was entered at its last node, so going on means running towards its first one: from y 100 up
  // to y 300, facing 90 degrees.
  EXPECT_EQ(m.m_bCableReverse, 1);
  EXPECT_NEAR(p.b.m_Pos.vPos.y, 300.0f, 2.0f);
  EXPECT_LE(peaton::AbsDif(p.b.m_aAngulo, Grados(90)), 1u);
  // The unit must change lists as it crosses over; being counted on both cables or on neither
  // would be wrong from the first tick on B.
  EXPECT_EQ(a->GetNumColgados(), 0);
  EXPECT_EQ(b->GetNumColgados(), 1);
}

// Walkable strips south of y 50 and north of y 150 with a hole (not walkable) between them.
std::string Hoyo() {
  // A cable along y 100 runs down the middle of the hole, 50 from either walkable strip, so
  // nothing directly under it can take a falling unit.
  return "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 400 0\n V 400 50\n V 0 50\nFIN\n"
         "SECTOR\n FLAGS PLANO\n ALTURA 0\n V 0 50\n V 400 50\n V 400 150\n V 0 150\nFIN\n"
         "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 150\n V 400 150\n V 400 400\n V 0 400\nFIN\n";
}

TEST(PeatonCable, LettingGoDropsOntoTheGroundBesideTheCableOrHeadFirstIntoWater) {
  struct Caso {
    const char* sz;
    std::string mapa;
    float x;
    int32_t eTrasOrden;
  } casos[] = {
      {"over walkable ground: straight down", Charca(), 100, STIN_CAYENDO_SAFE},
      {"over a hole: onto the first probe beside the cable", Hoyo(), 300, STIN_CAYENDO_SAFE},
      {"over water: a head-first jump", Charca(), 200, STIN_DETENIDO_CABLE_ANTES_SALTO},
  };
  for (const Caso& c : casos) {
    EntornoPeaton e(c.mapa);
    Cables cs(e);
    CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
    Peaton& p = e.Nuevo("U", {c.x, 100, 0}, 0);
    M& m = *p.m;
    // Hung directly: the ground under may refuse a climb onto it.
    p.b.m_Pos.vPos.z = 50;
    // Hanging by hand takes three things that must agree: the motor's cable, the cable's own list
    // of hanging units, and the internal state. The height of 50 set before is the one the cable
    // gives to hanging units.
    m.m_pCable = cable;
    cable->Cuelga(&p.b);
    m.SetEstadoInterno(STIN_PASANDO_CABLE_DETENIDO);
    m.SueltaCable(true);
    EXPECT_EQ(m.m_eEstadoInterno, c.eTrasOrden) << c.sz;
    // The unit leaves the cable's list as soon as it lets go, before it has fallen or jumped.
    EXPECT_EQ(cable->GetNumColgados(), 0) << c.sz;
    EXPECT_EQ(m.m_pCable, nullptr) << c.sz;
    // The water case ends in swimming rather than on the ground, so it has its own checks and
    // skips those below.
    if (c.eTrasOrden == STIN_DETENIDO_CABLE_ANTES_SALTO) {
      for (int i = 0; i < 5; ++i) e.Tick();
      EXPECT_EQ(m.m_eEstadoInterno, STIN_SALTANDO_AGUA_DESDE_CABLE) << "after 5 ticks";
      EXPECT_EQ(p.b.m_eEstadoFisico, FST_SALTANDO);
      // Waits for the swimming mode itself, not for the end of the order, and gives up after 120
      // ticks.
      for (int i = 0; i < 120 && m.m_eModoHorizontal != MH_NADANDO; ++i) e.Tick();
      EXPECT_EQ(m.m_eModoHorizontal, MH_NADANDO) << c.sz;
      continue;
    }
    ASSERT_LT(e.TicksHasta(m, 120), 120) << c.sz;
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO) << c.sz;
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL) << c.sz;
    EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f) << c.sz;
    // Picks out the first case by its x. There the fall must be straight down, so the position is
    // compared exactly.
    if (c.x == 100) {
      EXPECT_EQ(p.b.m_Pos.vPos.x, 100.0f) << c.sz;
      EXPECT_EQ(p.b.m_Pos.vPos.y, 100.0f) << c.sz;
    } else {
      // Over the hole the drop point must lie beyond y 150. This fixes the order in which the two
      // sides are tried, since both strips are equally far from the cable.
      EXPECT_GT(p.b.m_Pos.vPos.y, 150.0f) << c.sz << ": on the walkable side first probed";
      EXPECT_TRUE(p.b.m_Pos.pSector->EsTransitable()) << c.sz;
    }
  }
}

TEST(PeatonCable, LettingGoWithNoGroundAnywhereWarnsAndFails) {
  // The whole ground is flat but not walkable, so neither the spot below nor one beside the cable
  // can take the unit.
  EntornoPeaton e(prueba::Cuadrado(0, 0, 400, 0, "PLANO"));
  Cables cs(e);
  CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  Peaton& p = e.Nuevo("U", {200, 100, 0}, 0);
  M& m = *p.m;
  p.b.m_Pos.vPos.z = 50;
  m.m_pCable = cable;
  cable->Cuelga(&p.b);
  m.SetEstadoInterno(STIN_PASANDO_CABLE_DETENIDO);
  EXPECT_FALSE(m.PuedeSoltarCable());
  // Starts capturing only now, so the text holds what the release writes and nothing from reading
  // the cable or placing the unit.
  test_support::LogCapture log;
  m.SueltaCable(false);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_TRUE(log.contains("WAR: Imposible soltar al bicho U de un cable.")) << log.text;
  // A refused release must change nothing: had the unit been taken off the list first, it would be
  // left at height 50 with no cable holding it.
  EXPECT_EQ(cable->GetNumColgados(), 1) << "still hanging";
  EXPECT_EQ(p.b.m_Pos.vPos.z, 50.0f);
  // While a turn defers failures, the refusal only waits.
  m.m_eActividad = ACTIVIDAD_PASANDO_CABLE;
  m.GotoPosCable(TVector3{100, 100, 0});
  ASSERT_EQ(m.m_eEstadoInterno, STIN_GIRANDO_EN_GOTOPOS_CABLE);
  m.SueltaCable(false);
  EXPECT_EQ(m.m_bFalloPendiente, 1);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_GIRANDO_EN_GOTOPOS_CABLE);
}

TEST(PeatonCable, APoleClimbedToItsCableAndAPoleTakenFromTheCable) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  // The pole 10 off the cable's line: grabbed where the line meets the circle of 18.
  Poste poste(e, {60, 90, 0}, Grados(90), cable);
  Peaton& p = e.Nuevo("U", {80, 80, 0}, Grados(90));
  M& m = *p.m;
  m.TrepaPorPoste(&poste.b, 1);
  EXPECT_EQ(m.m_bHastaCable, 1);
  // The pole is 10 from the line and is held at 18, so the grab point lies sqrt(324 - 100), about
  // 14.97, along the line from the pole: x 74.97 and y 100. The unit is put there by the order
  // itself, before any tick.
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 60.0f + std::sqrt(18.0f * 18.0f - 100.0f), 1e-3);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 100.0f);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::EJECUTANDO);
  ASSERT_LT(e.TicksHasta(m, 40), 40);
  // The flag of 1 carries the climb past the pole's top and over onto the cable, so the order ends
  // with the unit hanging at 50 and not stopped on the pole.
  m.SubePoste(1);
  ASSERT_LT(e.TicksHasta(m, 100), 100);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_COLGADO_CABLE_ULTIMO_FRAME);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_PASANDO_CABLE);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 50.0f);
  // x 74.97 is about 25 from the first node and 275 from the last. The unit comes off the pole
  // facing the near end, so the move to x 150 that follows has to turn it round.
  EXPECT_EQ(m.m_bCableReverse, 1) << "nearer the first node: facing it";
  EXPECT_LE(peaton::AbsDif(p.b.m_aAngulo, Grados(180)), 1u);
  EXPECT_EQ(m.m_bAgarrado, 0);
  EXPECT_EQ(cable->GetNumColgados(), 1);
  // Along a little, then back onto a pole.
  m.GotoPosCable(TVector3{150, 100, 0});
  e.TicksHasta(m, 100);
  // This pole is also 10 off the line, so the circle of 18 meets the cable at about x 145.03 and x
  // 174.97; the unit waits at about x 150, near the first of them.
  Poste otro(e, {160, 110, 0}, Grados(270));
  m.CogePosteDesdeCable(&otro.b);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_COGIENDO_POSTE_DESDE_CABLE);
  // The unit is off the cable's list from the moment it reaches for the pole, although the grab
  // itself still takes some ticks.
  EXPECT_EQ(cable->GetNumColgados(), 0);
  ASSERT_LT(e.TicksHasta(m, 40), 40);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_TREPANDO_POSTE_DETENIDO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_TREPANDO_POSTE);
  m.BajaPoste();
  ASSERT_LT(e.TicksHasta(m, 100), 100);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
}

TEST(PeatonCable, APoleFarFromTheCableCannotBeTakenNorClimbedToIt) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  // The pole stands 50 from the cable's line, and a circle of 18 round it never meets the line, so
  // there is no place from which to hold both.
  Poste lejos(e, {200, 150, 0}, Grados(90), cable);
  Peaton& p = e.Nuevo("U", {100, 100, 0}, 0);
  M& m = *p.m;
  m.TrepaPorPoste(&lejos.b, 1);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "no grab point on the cable";
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  // The same pole is tried again from the cable: the missing grab point must refuse the order in
  // both directions, and in this one the unit has to stay hanging.
  Cuelga(e, p, cable);
  m.CogePosteDesdeCable(&lejos.b);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_EQ(cable->GetNumColgados(), 1) << "still hanging";
}

TEST(PeatonCable, DyingOnTheCableFallsToTheGroundOrIntoTheWater) {
  // At x 100 the ground lies below and at x 200 the pond; everything else is the same in both
  // runs.
  for (float x : {100.0f, 200.0f}) {
    EntornoPeaton e(Charca());
    Cables cs(e);
    CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
    Peaton& p = e.Nuevo("U", {x, 100, 0}, 0);
    M& m = *p.m;
    p.b.m_Pos.vPos.z = 50;
    m.m_pCable = cable;
    cable->Cuelga(&p.b);
    m.SetEstadoInterno(STIN_PASANDO_CABLE_DETENIDO);
    m.Muerete();
    EXPECT_EQ(m.m_eEstadoInterno, STIN_COLGADO_CABLE_MURIENDO) << x;
    EXPECT_EQ(cable->GetNumColgados(), 1) << "the body stays on the cable's list";
    // Remembers whether the state was seen on any tick, because it need not be the one the motor
    // is in when the 60 ticks are over.
    bool bEnAgua = false;
    for (int i = 0; i < 60; ++i) {
      e.Tick();
      bEnAgua = bEnAgua || m.m_eEstadoInterno == STIN_MURIENDO_EN_AGUA;
    }
    const bool bAgua = x == 200.0f;
    EXPECT_EQ(bEnAgua, bAgua) << x << ": the body falls into the water and drifts there";
    // Only the body on land has a fixed end to check: dead, at height 0. For the one in the water
    // the test asks no more than that it got there.
    if (!bAgua) {
      EXPECT_EQ(m.m_eEstadoInterno, STIN_MUERTO) << x;
    }
    if (!bAgua) {
      EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
    }
  }
}

// ---- Drainpipes ----

TEST(PeatonCanalon, TakingHoldOfADrainpipeHangsTheUnitStill) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  // A drainpipe is a CCable too, here a very short one of 1 along y at height 100, so the hanging
  // height is again 50.
  CCable* canalon = cs.Lee(TextoCable("CANALON", 100, 100, 100, 101));
  Peaton& p = e.Nuevo("U", {100, 100, 0}, 0);
  M& m = *p.m;
  m.m_pCable = canalon;
  // The hold is entered directly by setting the state, its tick count and a running order. With 3
  // ticks to go, the order must end on the third and not one tick sooner or later.
  m.SetEstadoInterno(STIN_COLGANDOSE_DE_CANALON);
  m.m_iTicksEstado = 3;
  m.m_eEstadoOrden = Motor::EJECUTANDO;
  EXPECT_EQ(e.TicksHasta(m, 10), 3);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CANALON_DETENIDO);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_PASANDO_CANALON);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 50.0f);
  EXPECT_EQ(canalon->GetNumColgados(), 1);
  // Without its drainpipe (a load that lost it) the hold fails.
  m.m_pCable = nullptr;
  m.SetEstadoInterno(STIN_COLGANDOSE_DE_CANALON);
  m.m_iTicksEstado = 1;
  m.m_eEstadoOrden = Motor::EJECUTANDO;
  e.Tick();
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
}

// ---- Window jumps onto a cable or a drainpipe, and in from a cable ----

// A window at (100, 50) whose sister stands at (100, 150) facing south: a jump comes out there,
// facing north.
struct Ventanas {
  EntornoPeaton& e;
  CBicho w, h;
  TInfoVentana iw{}, ih{};
  // The two units and their window data point at one another, so the struct must not be copied or
  // moved. The windows are not put on the world's list; the orders receive their address directly,
  // and so no destructor is needed.
  explicit Ventanas(EntornoPeaton& e) : e(e) {
    w.SetToken("VENTANA");
    h.SetToken("HERMANA");
    w.m_Pos = {{100, 50, 0}, e.mapa->GetSector2D(100, 50)};
    h.m_Pos = {{100, 150, 0}, e.mapa->GetSector2D(100, 150)};
    h.m_aAngulo = Grados(270);
    w.m_eTipoInfoEspecial = h.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
    w.m_pInfoEspecial = &iw;
    h.m_pInfoEspecial = &ih;
    // The link goes both ways, so either window leads to the other.
    iw.m_pHermana = &h;
    ih.m_pHermana = &w;
    // The aim point counts only while this mark is set; one of the refusal cases clears the mark
    // and leaves the point as it is. It lies at y 200, 50 beyond the sister.
    iw.m_bTieneEmpiezaSalto = 1;
    iw.m_vEmpiezaSalto = {100, 200, 0};
  }
};

TEST(PeatonVentanaCable, AJumpThroughTheWindowTakesTheCableAtItsNearerEnd) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  // The nodes are written from east to west, with the first at x 300 and the last at x 120, so
  // that the nearer end is the last node.
  CCable* cable = cs.Lee(TextoCable("C", 300, 100, 120, 100));
  Ventanas v(e);
  v.iw.m_pCable = cable;
  Peaton& p = e.Nuevo("U", {100, 30, 0}, Grados(90));
  M& m = *p.m;
  m.SaltaTransferHastaCable(&v.w);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_SALTANDO_VENTANA_PRE_CABLE);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 200.0f) << "at the aim point, walked to from the sister";
  EXPECT_EQ(p.b.m_aAngulo, Grados(90));
  // Two ticks from the start of the jump to hanging still.
  EXPECT_EQ(e.TicksHasta(m, 10), 2);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CABLE_DETENIDO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_PASANDO_CABLE);
  // From the exit spot (100, 50) the last node (120, 100) is the nearer: travel runs towards the first.
  EXPECT_EQ(p.b.m_Pos.vPos.x, 120.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 50.0f);
  EXPECT_EQ(m.m_bCableReverse, 1);
  // Travel is reversed and still faces 0, because the first node is the eastern one: from x 120 to
  // x 300 is along +x.
  EXPECT_EQ(p.b.m_aAngulo, 0u);
  EXPECT_EQ(cable->GetNumColgados(), 1);
}

TEST(PeatonVentanaCable, AJumpToACableWithoutTheCableOrTheAimPointIsRefused) {
  // Run 0 has the aim point but no cable, run 1 has the cable but no aim point, so each refusal
  // has a single cause.
  for (int k = 0; k < 2; ++k) {
    EntornoPeaton e2(Suelo());
    Cables cs2(e2);
    Ventanas v2(e2);
    v2.iw.m_pCable = k == 0 ? nullptr : cs2.Lee(TextoCable("C", 300, 100, 120, 100));
    v2.iw.m_bTieneEmpiezaSalto = k == 0 ? 1 : 0;
    Peaton& q = e2.Nuevo("U", {100, 30, 0}, 0);
    q.m->SaltaTransferHastaCable(&v2.w);
    EXPECT_EQ(q.m->GetEstadoOrden(), Motor::FALLADO) << k;
    // The jump puts the unit elsewhere at once when it is accepted, so an unchanged y shows that
    // the refusal came before the move.
    EXPECT_EQ(q.b.m_Pos.vPos.y, 30.0f) << k;
  }
}

TEST(PeatonVentanaCable, AJumpOntoTheDrainpipeHangsTheUnitThenLettingGoFalls) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  CCable* canalon = cs.Lee(TextoCable("CANALON", 200, 60, 200, 61));
  Ventanas v(e);
  v.iw.m_pCanalon = canalon;
  // The hold point is given at height 60, yet the unit ends at 50: its final height comes from the
  // drainpipe, 50 below its 100, and not from this point. The sector on the next line belongs to
  // the same point and must match it.
  v.iw.m_vPosCanalon = {200, 60, 60};
  v.iw.m_pSectorCanalon = e.mapa->GetSector2D(200, 60);
  Peaton& p = e.Nuevo("U", {100, 30, 0}, Grados(90));
  M& m = *p.m;
  m.SaltaTransferHastaCanalon(&v.w);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_SALTANDO_VENTANA);
  ASSERT_LT(e.TicksHasta(m, 20), 20);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CANALON_DETENIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.x, 200.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 60.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 50.0f);
  EXPECT_EQ(canalon->GetNumColgados(), 1);
  EXPECT_TRUE(m.PuedeSoltarCanalon());
  // Letting go takes effect over some ticks as an ordinary fall, and the drainpipe's list is empty
  // once the unit is down.
  m.SueltaCanalon();
  ASSERT_LT(e.TicksHasta(m, 40), 40);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
  EXPECT_EQ(canalon->GetNumColgados(), 0);
}

TEST(PeatonVentanaCable, FromTheCableInThroughTheWindowAtItsEnd) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  Ventanas v(e);
  Peaton& p = e.Nuevo("U", {100, 100, 0}, 0);
  Cuelga(e, p, cable);
  M& m = *p.m;
  test_support::LogCapture log;
  // The cable's ends are at x 50 and x 350 and the unit hangs at x 100, far enough from either to
  // be reported. The order still goes ahead.
  m.CuelatePorVentanaDesdeCable(&v.w);
  EXPECT_TRUE(log.contains("WAR: Cuidadin!! El bicho 'U' estaba un poco lejos")) << "far from the end: a warning only";
  EXPECT_EQ(m.m_eEstadoInterno, STIN_SALTANDO_VENTANA_DESDE_CABLE);
  EXPECT_EQ(e.TicksHasta(m, 10), 1);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  // The unit comes out at the window it was given, (100, 50), and not at the sister at (100, 150)
  // as in a jump through a window.
  EXPECT_EQ(p.b.m_Pos.vPos.x, 100.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 50.0f);
  EXPECT_EQ(cable->GetNumColgados(), 0);
  // A unit no longer on a cable is refused.
  m.CuelatePorVentanaDesdeCable(&v.w);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
}

TEST(PeatonVentanaCable, AnImpulsedJumpFliesOntoTheWindowsLandingPoint) {
  EntornoPeaton e(Suelo());
  Ventanas v(e);
  // The raised window gives the flight a height to lose: it starts at 60 - 20 = 40 and must come
  // down to the landing point at 0.
  v.w.m_Pos.vPos.z = 60;
  // Added to the uses already set, not written over them. The next test leaves this mark out and
  // gets the plain jump from the same order.
  v.iw.m_wUsos |= USO_SALTO_IMPULSO;
  v.iw.m_vAterrizaje = {100, 150, 0};
  v.iw.m_pSectorAterrizaje = e.mapa->GetSector2D(100, 150);
  Peaton& p = e.Nuevo("U", {100, 30, 0}, Grados(90));
  M& m = *p.m;
  m.SaltaPorTransferImpulsado(&v.w);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_SALTANDO_VENTANA_PRE_IMPULSADO);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 30.0f) << "the start sequence plays where the unit stands";
  e.Tick();
  // An ASSERT, since the flight values that follow mean nothing unless the motor has entered the
  // flying state on this tick.
  ASSERT_EQ(m.m_eEstadoInterno, STIN_SALTANDO_VENTANA_IMPULSADO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 40.0f) << "from the window, 20 lower";
  EXPECT_LE(peaton::AbsDif(p.b.m_aAngulo, Grados(90)), kGrado) << "facing the landing point";
  EXPECT_GT(m.m_fVelSalto, 0.2f);
  EXPECT_EQ(m.m_bSaltoRapido, 1);
  std::vector<float> z;
  // Takes heights only while the unit is in flight, up to 10 ticks; at least two are needed to see
  // that it is dropping.
  for (int i = 0; i < 10 && m.m_eEstadoInterno == STIN_SALTANDO_VENTANA_IMPULSADO; ++i) {
    e.Tick();
    z.push_back(p.b.m_Pos.vPos.z);
  }
  ASSERT_GE(z.size(), 2u);
  EXPECT_LT(z[1], z[0]) << "dropping";
  ASSERT_LT(e.TicksHasta(m, 60), 60);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.x, 100.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 150.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
}

TEST(PeatonVentanaCable, WithoutTheImpulseMarkTheJumpIsAPlainOneThatKeepsTheCable) {
  EntornoPeaton e2(Suelo());
  Cables cs(e2);
  CCable* c = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  Ventanas v2(e2);
  Peaton& q = e2.Nuevo("U", {100, 30, 0}, Grados(90));
  // The cable is put on the motor alone, without hanging the unit from it, just to have a value
  // that the plain jump must leave untouched.
  q.m->m_pCable = c;
  q.m->SaltaPorTransferImpulsado(&v2.w);
  EXPECT_EQ(q.m->m_eEstadoInterno, STIN_SALTANDO_VENTANA);
  EXPECT_EQ(q.b.m_Pos.vPos.y, 150.0f) << "at the sister window at once";
  EXPECT_EQ(q.m->m_pCable, c);
}

// ---- Walking pressed against a wall ----

TEST(PeatonPared, AUnitWalksSidewaysAlongTheWallAndRoundTheCorner) {
  EntornoPeaton e(prueba::Cuadrado(0, 0, 200, 0));
  CSector* s = e.mapa->GetSector2D(100, 100);
  CLadoSector* pNorte = nullptr;
  // All the sides are made solid so that they count as walls. The north one is found by both of
  // its points lying at y 200, a fair exact comparison because the corners are whole numbers in
  // the map text.
  for (uint32_t i = 0; i < s->m_nLados; ++i) {
    s->m_pLados[i].m_uFlags |= LADO_SOLIDA;
    if (s->m_pLados[i].m_pPunto1->y == 200 && s->m_pLados[i].m_pPunto2->y == 200) pNorte = &s->m_pLados[i];
  }
  ASSERT_NE(pNorte, nullptr);
  // Facing 270 puts the unit's back to the north wall. From (50, 180) it is still 20 away from it,
  // which is why the first order is refused.
  Peaton& p = e.Nuevo("U", {50, 180, 0}, Grados(270));
  M& m = *p.m;
  m.GotoPegadoPared(TVector3{150, 190, 0});
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "not against a wall yet";
  m.PegatePared(pNorte);
  ASSERT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  ASSERT_EQ(m.m_eActividad, ACTIVIDAD_PEGADO_PARED);
  // Kept to check that the walk slides along the wall: the distance to the wall that PegatePared
  // gave must not change by even a rounding step.
  const float yPared = p.b.m_Pos.vPos.y;
  EXPECT_NEAR(yPared, 200.0f, 0.2f);
  m.GotoPegadoPared(TVector3{150, 190, 0});
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PEGADO_PARED_ANDANDO);
  e.Tick();
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 51.0f, 1e-3) << "1 a tick";
  EXPECT_EQ(p.b.m_Pos.vPos.y, yPared) << "along the wall";
  ASSERT_LT(e.TicksHasta(m, 200), 200);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PEGADO_PARED_DETENIDO);
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 150.0f, 2.0f);
  // A point beyond the east wall: round the north-east corner and down that wall, stopping abreast
  // of it.
  m.GotoPegadoPared(TVector3{250, 50, 0});
  ASSERT_LT(e.TicksHasta(m, 300), 300);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 200.0f, 0.2f);
  EXPECT_NEAR(p.b.m_Pos.vPos.y, 50.0f, 2.0f);
  EXPECT_LE(peaton::AbsDif(p.b.m_aAngulo, Grados(180)), kGrado) << "the back to the east wall";
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_PEGADO_PARED);
}

// ---- Ladders entered from another scenario ----

// A yard at 0 (y 0..100) below a terrace at 45 (y 100..200) with a ladder over the wall between
// them, and a far court (x 300..400) standing for the scenario the ladder's accesses lie in.
struct EscaleraConAccesos {
  EntornoPeaton& e;
  CBicho escalera, acceso;
  TInfoEscala info{};
  TInfoAccesoEscala infoAcceso{};
  // bArriba says which end of the ladder has its access in the far court. Only that end receives
  // the other scenario's sector and point; the other end is used in the ordinary way.
  EscaleraConAccesos(EntornoPeaton& e, bool bArriba) : e(e) {
    CSector* pBajo = e.mapa->GetSector2D(50, 50);
    CSector* pAlto = e.mapa->GetSector2D(50, 150);
    CSector* pFuera = e.mapa->GetSector2D(350, 50);
    escalera.SetToken("ESCALERA");
    escalera.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
    escalera.m_pInfoEspecial = &info;
    // Puts the ladder in a scenario of its own, apart from the unit's. The fence test sets this
    // back to 0 and clears the outside sector to have a ladder in the same scenario.
    escalera.m_iEscenario = 1;
    info.Altura = 45;
    info.PuntoBajo = {50, 88, 0};
    info.PuntoAlto = {50, 110, 45};
    info.pSecBajo = pBajo;
    info.pSecAlto = pAlto;
    // Looks for the yard's side that borders the terrace. The map must have the two sectors
    // sharing an edge: with none found, pParedSubida would stay null and the twin taken just after
    // would be read through it.
    for (uint32_t i = 0; i < pBajo->m_nLados; ++i)
      if (pBajo->m_pLados[i].m_pVecino == pAlto) info.pParedSubida = &pBajo->m_pLados[i];
    // The wall as seen from the terrace is the other half of the same edge, so going down uses the
    // twin of the side used for going up.
    info.pParedBajada = info.pParedSubida->m_pGemelo;
    (bArriba ? info.pSectorSubidaOtroEscenario : info.pSectorBajadaOtroEscenario) = pFuera;
    (bArriba ? info.puntosubida : info.puntobajada) = {350, 50, 0};
    acceso.SetToken("ACCESO");
    acceso.m_Pos = {{350, 50, 0}, pFuera};
    acceso.m_aAngulo = Grados(90);
    acceso.m_eTipoInfoEspecial = INFO_ESPECIAL_ACCESO_ESCALA;
    acceso.m_pInfoEspecial = &infoAcceso;
    infoAcceso.m_bArriba = bArriba ? 1 : 0;
    infoAcceso.m_pEscala = &escalera;
    // Both units have to be on the world's list: an access arrives at the motor as a bare word and
    // is accepted only if it is one of the world's units.
    e.w.mundo.m_lBichos.m_Lista.Anade(&escalera);
    e.w.mundo.m_lBichos.m_Lista.Anade(&acceso);
  }
  ~EscaleraConAccesos() {
    e.Quita(escalera);
    e.Quita(acceso);
  }
};

std::string PatioYTerraza() {
  // The first two sectors share the edge at y 100, where the wall of 45 stands. The third begins
  // at x 300 and touches neither, so it can be left only through the access.
  return "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V 100 100\n V 0 100\nFIN\n"
         "SECTOR\n FLAGS TRANSITABLE\n ALTURA 45\n V 0 100\n V 100 100\n V 100 200\n V 0 200\nFIN\n"
         "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 300 0\n V 400 0\n V 400 100\n V 300 100\nFIN\n";
}

TEST(PeatonEscalaAcceso, FromTheLowerAccessTheUnitGetsOnAndClimbsToTheTerrace) {
  EntornoPeaton e(PatioYTerraza());
  EscaleraConAccesos esc(e, false);
  Peaton& p = e.Nuevo("U", {340, 40, 0}, Grados(270));
  M& m = *p.m;
  // The order first moves the unit from (340, 40) to the access at (350, 50) and then has it turn
  // from 270 to the access's 90.
  m.EscalaDesdeAcceso(reinterpret_cast<intptr_t>(&esc.acceso));
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ENCARANDO_ACCESO_ESCALA) << "facing the access's angle first";
  EXPECT_EQ(p.b.m_Pos.vPos.x, 350.0f) << "placed at the access";
  // Runs up to the state of interest and no further, so that the passage from the court onto the
  // ladder can be checked on its own.
  for (int i = 0; i < 40 && m.m_eEstadoInterno != STIN_INCORPORANDOSE_ESCALAR_OTRO_ESCENARIO; ++i) e.Tick();
  ASSERT_EQ(m.m_eEstadoInterno, STIN_INCORPORANDOSE_ESCALAR_OTRO_ESCENARIO);
  ASSERT_LT(e.TicksHasta(m, 20), 20);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ESCALANDO_DETENIDO) << "stopped on the ladder, in its own scenario";
  EXPECT_EQ(p.b.m_Pos.vPos.x, 50.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 88.0f);
  // From below the access only brings the unit onto the ladder at its low point, (50, 88). The
  // climb of 45 needs an order of its own.
  m.Sube();
  ASSERT_LT(e.TicksHasta(m, 100), 100);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 45.0f);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  // The ladder counts the units going up, going down and stopped on it. The sum must come back to
  // 0, or the ladder would still seem occupied after the unit has left.
  EXPECT_EQ(esc.info.nSubiendo + esc.info.nBajando + esc.info.nParados, 0);
}

TEST(PeatonEscalaAcceso, FromTheUpperAccessTheUnitClimbsDownToTheYard) {
  EntornoPeaton e(PatioYTerraza());
  EscaleraConAccesos esc(e, true);
  Peaton& p = e.Nuevo("U", {350, 50, 0}, Grados(90));
  M& m = *p.m;
  // Unlike the way up, this one order covers it all: off the court, onto the ladder at its top,
  // and down to the low point at y 88. The unit already has the access's angle, so there is no
  // turn first.
  m.EscalaDesdeAcceso(reinterpret_cast<intptr_t>(&esc.acceso));
  EXPECT_EQ(m.m_eEstadoInterno, STIN_DESENCARAMANDOSE_ESCALAR_OTRO_ESCENARIO) << "facing it: on at once";
  ASSERT_LT(e.TicksHasta(m, 100), 100);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 88.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(esc.info.nSubiendo + esc.info.nBajando + esc.info.nParados, 0);
}

TEST(PeatonEscalaAcceso, AWordThatIsNoAccessFails) {
  EntornoPeaton e(PatioYTerraza());
  EscaleraConAccesos esc(e, false);
  Peaton& p = e.Nuevo("U", {350, 50, 0}, Grados(90));
  // The ladder itself, an index and nothing: none is an access of the world's units.
  for (intptr_t w : {reinterpret_cast<intptr_t>(&esc.escalera), intptr_t(3), intptr_t(0)}) {
    p.m->EscalaDesdeAcceso(w);
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO) << w;
    EXPECT_EQ(p.b.m_Pos.vPos.x, 350.0f);
  }
}

// A path through an access node: the follower finds the access at the node's index in the
// sector's access list and hands the motor that unit, which gets on the ladder.
TEST(PeatonEscalaAcceso, TheFollowerHandsTheMotorTheAccessAtTheNodesIndex) {
  EntornoPeaton e(PatioYTerraza());
  EscaleraConAccesos esc(e, false);
  CMundo& w = e.w.mundo;
  // The world here is not started in the usual way, so its flag and the table of units by sector
  // are set up by hand for the access lists, and taken down again at the end.
  w.m_bInicializado = 1;
  w.m_SectoresBichos.Init();
  CSector* pFuera = e.mapa->GetSector2D(350, 50);
  CBicho otro;  // the first access of the list, so that index 1 is the ladder's
  otro.SetToken("OTRO");
  ASSERT_TRUE(w.MeteAccesoEscala(pFuera, &otro));
  ASSERT_TRUE(w.MeteAccesoEscala(pFuera, &esc.acceso));
  Peaton& p = e.Nuevo("U", {350, 50, 0}, Grados(90));
  CPath path;
  path.Init();
  path.m_Nodos.resize(1);
  path.m_nNodos = 1;
  path.Nodo(0).m_eTipo = NODO_ACCESO_ESCALA;
  path.Nodo(0).m_pSector = pFuera;
  // Counts from 0 in the access list of the court, where the lines above put the other unit first
  // and the ladder's access second.
  path.Nodo(0).m_iIndice = 1;
  path.Nodo(1).m_eTipo = NODO_SECTOR;
  path.Nodo(1).m_pSector = e.mapa->GetSector2D(50, 150);
  path.m_vInicio = {350, 50, 0};
  path.m_vDestino = {50, 150, 45};
  PathFollower f;
  f.SetBicho(&p.b);
  f.SetPath(&path);
  // Starting the path already gives the motor its order, with no tick in between, so its state can
  // be checked at once.
  f.Comienza(0, 0);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::EJECUTANDO);
  EXPECT_EQ(p.m->m_eEstadoInterno, STIN_INCORPORANDOSE_ESCALAR_OTRO_ESCENARIO) << "facing it: on at once";
  EXPECT_EQ(InfoEscalaDe(p.m->m_pEscala), &esc.info);
  // Both accesses are taken out before the table is released and before the units, which are local
  // to the test, go out of scope.
  w.SacaAccesoEscala(pFuera, &esc.acceso);
  w.SacaAccesoEscala(pFuera, &otro);
  w.m_SectoresBichos.Libera();
  w.m_bInicializado = 0;
}

// A ladder hung over the fence that tops a wall: up to 67.82 below the top, then over it; from the
// top, a jump over the fence onto the ladder, then down.
TEST(PeatonEscalaValla, ALadderHungOverAFenceIsClimbedOverItAndGotOnFromAboveByAJump) {
  for (bool bDesdeArriba : {false, true}) {
    EntornoPeaton e(
        "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V 100 100\n V 0 100\nFIN\n"
        "SECTOR\n FLAGS TRANSITABLE\n ALTURA 150\n V 0 100\n V 100 100\n V 100 200\n V 0 200\nFIN\n");
    EscaleraConAccesos esc(e, false);
    // Turns the shared ladder into one within a single scenario and fits it to the higher wall.
    // The height and the z of the high point must agree, both 150.
    esc.escalera.m_iEscenario = 0;
    esc.info.pSectorBajadaOtroEscenario = nullptr;
    esc.info.Altura = 150;
    esc.info.PuntoAlto = {50, 110, 150};
    esc.info.bSobreValla = 1;
    Peaton& p = e.Nuevo("U", bDesdeArriba ? TVector3{50, 130, 150} : TVector3{50, 80, 0},
                        bDesdeArriba ? Grados(270) : Grados(90));
    M& m = *p.m;
    // A single order carries the unit all the way in both directions, from the yard onto the
    // terrace or from the terrace down to the yard.
    m.EscalaEscala(&esc.info, 1);
    if (bDesdeArriba) {
      EXPECT_EQ(m.m_eEstadoInterno, STIN_DESENCARAMANDOSE_ESCALAR_POR_VALLA) << "facing out over the fence";
      EXPECT_EQ(p.b.m_eEstadoFisico, FST_SALTANDO_VALLA);
      EXPECT_EQ(m.m_iAnguloDeseado, Grados(90)) << "landing on the ladder facing the wall";
    }
    std::vector<float> z;
    for (int i = 0; i < 200 && m.GetEstadoOrden() == Motor::EJECUTANDO; ++i) {
      e.Tick();
      z.push_back(p.b.m_Pos.vPos.z);
    }
    EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO) << bDesdeArriba;
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL) << bDesdeArriba;
    if (bDesdeArriba) {
      // The jump over the fence is over within the first tick: the unit is then at 150 - 67.82 =
      // 82.18, already on the ladder.
      EXPECT_NEAR(z.front(), 150.0f - 67.82f, 1e-3) << "on the ladder below the fence top";
      EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f);
      EXPECT_EQ(p.b.m_Pos.vPos.y, 88.0f);
    } else {
      EXPECT_EQ(p.b.m_Pos.vPos.z, 150.0f) << "over the fence onto the top";
      EXPECT_EQ(p.b.m_Pos.vPos.y, 110.0f);
      float zMax = 0;
      // The last height is left out. It is the 150 reached by going over the fence and would hide
      // how far the climb itself went.
      for (size_t i = 0; i + 1 < z.size(); ++i) zMax = std::max(zMax, z[i]);
      // 82.18 less one climbing step of 2, so the highest point of the climb may fall short of the
      // limit by up to a tick.
      EXPECT_GE(zMax, 150.0f - 67.82f - 2.0f) << "the climb reaches 67.82 below the top";
    }
    EXPECT_EQ(esc.info.nSubiendo + esc.info.nBajando + esc.info.nParados, 0) << bDesdeArriba;
  }
}

// ---- Saved mid-cable ----

class TablaCables final : public IMundoGrabacarga {
 public:
  explicit TablaCables(EntornoPeaton& e) : m_e(e) {}
  // Units are found by their token among the environment's walkers only, so each walker in a test
  // that saves needs a token of its own. An unknown one gives null.
  CBicho* GetBicho(const char* sz, bool) override {
    for (auto& p : m_e.peatones)
      if (std::strcmp(p->b.m_szToken, sz) == 0) return &p->b;
    return nullptr;
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return true; }
  // A sector is saved as its place in the map's array, with -1 for none; GetSector turns the
  // number back into the pointer and must keep the same numbering.
  int32_t NumeroSector(const CSector* s) override { return s ? int32_t(s - m_e.mapa->m_pSectores1) : -1; }
  int32_t IndiceMapaDeSector(const CSector* s) override { return s ? 0 : -1; }
  CSector* GetSector(int32_t iMapa, int32_t n) override {
    // The two groups of sectors are numbered as one run that starts at m_pSectores1, so the second
    // group follows on from the first.
    const int32_t nTotal = int32_t(m_e.mapa->m_nSectores1 + m_e.mapa->m_nSectores2);
    return iMapa == 0 && n >= 0 && n < nTotal ? &m_e.mapa->m_pSectores1[n] : nullptr;
  }
  CSector* SectorDeLado(const CLadoSector* l) override { return l ? l->m_pSector : nullptr; }
  // A side is numbered within its own sector, so it can be found again only together with that
  // sector.
  int32_t IndiceLado(const CLadoSector* l) override { return l ? int32_t(l - l->m_pSector->m_pLados) : -1; }
  CLadoSector* GetLado(CSector* s, int32_t i) override {
    // The sign is tested before the cast: -1, the number for no side, would otherwise become a
    // huge unsigned value.
    return s && i >= 0 && uint32_t(i) < s->m_nLados ? &s->m_pLados[i] : nullptr;
  }
  CCable* GetCable(const char* sz) override { return static_cast<CCable*>(m_e.w.mundo.GetCable(sz)); }
  const char* NombreCable(const CCable* c) override { return c ? c->GetNombre() : ""; }

 private:
  EntornoPeaton& m_e;
};

TEST(PeatonGrabaCable, SavedMidCableAndMidTurnPlayOnAsTheUnbrokenRun) {
  struct Caso {
    const char* sz;
    TVector3 destino;
    int iAntes;
  } casos[] = {{"mid-cable", {300, 100, 0}, 10}, {"mid-turn", {60, 100, 0}, 5}};
  for (const Caso& c : casos) {
    EntornoPeaton e(Suelo());
    Cables cs(e);
    CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100, ".ELASTICIDAD 20"));
    Peaton& p = e.Nuevo("U", {100, 100, 0}, 0);
    Cuelga(e, p, cable);
    TablaCables t(e);
    ScopedMundoGrabacarga g(t);
    // GotoCable goes to an end of the cable, and the point decides which. With x 300 the unit
    // keeps its way and after 10 ticks is about 20 along; with x 60 it must turn round first, and
    // 5 ticks leave it well inside the 18 of the turn.
    p.m->GotoCable(c.destino);
    for (int i = 0; i < c.iAntes; ++i) e.Tick();
    const int32_t eEstado = p.m->m_eEstadoInterno;
    StreamMemoria s;
    ASSERT_EQ(p.m->grabacarga(true, &s), 0) << c.sz;
    const TDescriptorPos pos = p.b.m_Pos;
    const uint32_t a = p.b.m_aAngulo;
    std::vector<uint64_t> sumas;
    for (int i = 0; i < 40; ++i) {
      // A sum over the whole world is noted for each tick, so a difference in anything it covers
      // shows up, not just one in the position.
      e.Tick();
      sumas.push_back(SumaMundo(e.w.mundo));
    }
    // Back where it was saved, hanging as it was.
    cable->Descuelga(&p.b);
    cable->Cuelga(&p.b);
    p.b.m_Pos = pos;
    p.b.m_aAngulo = a;
    auto* n = new MotorPeaton();
    // The record is loaded while the first motor still exists and replaces it only afterwards.
    // Both the walker and its unit hold the motor's pointer, so both must be changed.
    ASSERT_EQ(n->grabacarga(false, &s), 0) << c.sz;
    EXPECT_EQ(n->m_eEstadoInterno, eEstado) << c.sz;
    EXPECT_EQ(n->m_pCable, cable) << c.sz;
    delete p.m;
    p.m = n;
    p.b.m_pMotor = n;
    for (int i = 0; i < 40; ++i) {
      e.Tick();
      // An ASSERT, because once one tick differs the later ones would differ too and only bury the
      // tick that matters.
      ASSERT_EQ(SumaMundo(e.w.mundo), sumas[size_t(i)]) << c.sz << " tick " << i;
    }
  }
}

// ---- Cable accesses ----

// A cable access unit in the world's list while it lives: its post's occluder is where it stands.
struct AccesoCable {
  // Kept for the destructor, so here too the environment must be the older object.
  EntornoPeaton& e;
  CBicho b;
  TInfoAccesoCable info{};
  AccesoCable(EntornoPeaton& e, TVector3 v, CCable* pCable, float fxEncarar, float fyEncarar) : e(e) {
    b.SetToken("ACCESO_CABLE");
    b.m_Pos = {v, e.mapa->GetSector2D(v.x, v.y)};
    b.m_eTipoInfoEspecial = INFO_ESPECIAL_ACCESO_CABLE;
    b.m_pInfoEspecial = &info;
    info.pCable = pCable;
    // The point the unit turns to before it grabs the post. With the access at (80, 100), a point
    // at (80, 200) means facing 90 degrees.
    info.fxEncarar = fxEncarar;
    info.fyEncarar = fyEncarar;
    info.posOclusor = v;
    info.iRadioOclusor = 6;
    e.w.mundo.m_lBichos.m_Lista.Anade(&b);
  }
  ~AccesoCable() { e.Quita(b); }
  // The access orders take a unit's address as a plain word, the same form in which a path hands
  // an access over.
  intptr_t Palabra() { return reinterpret_cast<intptr_t>(&b); }
};

// Up the access's post: facing its point, grabbing the post, climbing 2 a tick to the hanging
// height, then over onto the cable facing away from the node the unit started nearer to.
TEST(PeatonAccesoCable, ClimbingThePostFacesGrabsClimbsAndHangsFromTheCable) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  AccesoCable acceso(e, {80, 100, 0}, cable, 80, 200);
  Peaton& p = e.Nuevo("U", {80, 100, 0}, 0);
  M& m = *p.m;
  m.TrepaHastaCable(acceso.Palabra());
  EXPECT_EQ(m.m_eEstadoInterno, STIN_ENCARANDO_TREPAR_CABLE) << "a quarter turn to the access's point first";
  EXPECT_EQ(m.m_bAgarrado, 1);
  // x 80 is 30 from the first node and 270 from the last. While the unit climbs the flag points to
  // the near end, and it is turned to 0 when the unit goes over onto the cable.
  EXPECT_EQ(m.m_bCableReverse, 1) << "nearer the first node";
  std::vector<int32_t> estados;
  std::vector<float> alturas;
  for (int i = 0; i < 100 && m.GetEstadoOrden() == Motor::EJECUTANDO; ++i) {
    e.Tick();
    // Notes a state only when it changes, so the list gives the order of the stages without
    // depending on how many ticks each one takes.
    if (estados.empty() || estados.back() != m.m_eEstadoInterno) estados.push_back(m.m_eEstadoInterno);
    if (m.m_eEstadoInterno == STIN_TREPANDO_CABLE) alturas.push_back(p.b.m_Pos.vPos.z);
  }
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(estados, (std::vector<int32_t>{STIN_ENCARANDO_TREPAR_CABLE, STIN_COGIENDO_POSTE_PARA_TREPAR,
                                           STIN_TREPANDO_CABLE, STIN_SALTANDO_DE_POSTE_A_CABLE,
                                           STIN_COLGADO_CABLE_ULTIMO_FRAME}));
  ASSERT_GE(alturas.size(), 2u);
  EXPECT_EQ(alturas[1] - alturas[0], 2.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 50.0f) << "50 below the cable";
  EXPECT_EQ(m.m_bCableReverse, 0) << "away from the first node";
  // The difference is taken round the circle, so an angle just below 0 counts as close to it and
  // not as almost a full turn.
  EXPECT_LE(peaton::AbsDif(p.b.m_aAngulo, 0), 1u);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_PASANDO_CABLE);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_PASANDO_CABLE);
  EXPECT_EQ(m.m_bAgarrado, 0);
  EXPECT_EQ(cable->GetNumColgados(), 1);
}

// Getting on by the access: the unit is placed at the access, then hangs as from below.
TEST(PeatonAccesoCable, GettingOnByTheAccessHangsTheUnitWhereTheAccessStands) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  AccesoCable acceso(e, {200, 95, 0}, cable, 200, 100);
  Peaton& p = e.Nuevo("U", {30, 30, 0}, 0);
  M& m = *p.m;
  // The unit starts far off, at (30, 30). The order places it at (200, 95), and getting on then
  // draws it across the last 5 to the cable's line.
  m.PasaCablePorAcceso(acceso.Palabra());
  EXPECT_EQ(m.GetEstadoOrden(), Motor::EJECUTANDO);
  ASSERT_LT(e.TicksHasta(m, 60), 60);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CABLE_DETENIDO);
  EXPECT_EQ(p.b.m_Pos.vPos.x, 200.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.y, 100.0f);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 50.0f);
  EXPECT_EQ(cable->GetNumColgados(), 1);
}

// Refused, leaving the unit where it stands: a word that is no access of the world's units, an
// access without a cable, an access in no sector (getting on only), a unit whose volume is no
// cylinder, and a unit already off the ground.
TEST(PeatonAccesoCable, OrdersWithoutAUsableAccessOrOutsideTheirActivityFail) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  AccesoCable acceso(e, {200, 95, 0}, cable, 200, 100);
  AccesoCable sinCable(e, {220, 95, 0}, nullptr, 220, 100);
  AccesoCable fuera(e, {220, 95, 0}, cable, 220, 100);
  // Without a sector the unit cannot be placed at the access. Climbing the post does not place it
  // there, so the table asks only the getting-on order to refuse this one.
  fuera.b.m_Pos.pSector = nullptr;
  Poste poste(e, {60, 60, 0}, 0, cable);
  Peaton& p = e.Nuevo("U", {30, 30, 0}, 0);
  M& m = *p.m;
  const struct {
    const char* szCaso;
    intptr_t iAcceso;
    bool bTrepa, bPasa;  // which order refuses it
  } casos[] = {
      {"a pole", reinterpret_cast<intptr_t>(&poste.b), true, true},
      {"an index", 3, true, true},
      {"nothing", 0, true, true},
      {"no cable", sinCable.Palabra(), true, true},
      {"in no sector", fuera.Palabra(), false, true},
  };
  for (const auto& c : casos) {
    if (c.bPasa) {
      m.PasaCablePorAcceso(c.iAcceso);
      EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << c.szCaso;
    }
    if (c.bTrepa) {
      m.TrepaHastaCable(c.iAcceso);
      EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << c.szCaso;
    }
    // Getting on places the unit at the access when it is accepted, so an x still at 30 shows that
    // each refusal came before the move.
    EXPECT_EQ(p.b.m_Pos.vPos.x, 30.0f) << c.szCaso;
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL) << c.szCaso;
  }
  // A volume that is no cylinder.
  p.b.m_pVolColision->m_eTipo = CVolumenColision::VOL_PUNTO;
  m.PasaCablePorAcceso(acceso.Palabra());
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  m.TrepaHastaCable(acceso.Palabra());
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  p.b.m_pVolColision->m_eTipo = CVolumenColision::VOL_CILINDRO;
  // Already hanging from the cable.
  Cuelga(e, p, cable);
  // Both orders have the same form, a word in and nothing out, so they are run through member
  // pointers. They must be refused off the ground even with an access that is good in itself.
  for (auto orden : {&M::PasaCablePorAcceso, &M::TrepaHastaCable}) {
    (m.*orden)(acceso.Palabra());
    EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
    EXPECT_EQ(m.m_eActividad, ACTIVIDAD_PASANDO_CABLE);
  }
}


// The whole crossing: up the access's post, along the cable to its far end, and let go onto the
// ground below; the cable is left with no one hanging and the post's occluder is gone.
TEST(PeatonAccesoCable, UpThePostAlongTheCableAndDownAtTheFarEnd) {
  EntornoPeaton e(Suelo());
  Cables cs(e);
  CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
  AccesoCable acceso(e, {80, 100, 0}, cable, 80, 200);
  Peaton& p = e.Nuevo("U", {80, 100, 0}, Grados(90));
  M& m = *p.m;
  m.TrepaHastaCable(acceso.Palabra());
  ASSERT_LT(e.TicksHasta(m, 100), 100);
  ASSERT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  // The point is at x 340, but GotoCable does not stop abreast of it: it only gives the direction,
  // and the unit goes on to the node at x 350.
  m.GotoCable(TVector3{340, 100, 0});
  ASSERT_EQ(m.GetEstadoOrden(), Motor::EJECUTANDO);
  ASSERT_LT(e.TicksHasta(m, 300), 300);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eEstadoInterno, STIN_PASANDO_CABLE_DETENIDO);
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 350.0f, 2.0f) << "at the far node";
  EXPECT_EQ(p.b.m_Pos.vPos.z, 50.0f);
  // At the far node the ground below is walkable, so the unit drops straight down and keeps its x.
  m.SueltaCable(false);
  ASSERT_LT(e.TicksHasta(m, 100), 100);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(m.m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(p.b.m_Pos.vPos.z, 0.0f) << "on the ground under the cable";
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 350.0f, 2.0f);
  EXPECT_EQ(cable->GetNumColgados(), 0);
  EXPECT_EQ(m.m_pCable, nullptr);
  EXPECT_EQ(m.m_bAgarrado, 0);
}

// Saved while facing the post, grabbing it and climbing it: the loaded motor plays on tick by
// tick as the unbroken run.
TEST(PeatonAccesoCable, SavedOnTheWayUpThePostPlaysOnAsTheUnbrokenRun) {
  // The run's states, to save once in the middle of each.
  std::vector<int32_t> estados;
  {
    EntornoPeaton e(Suelo());
    Cables cs(e);
    CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
    AccesoCable acceso(e, {80, 100, 0}, cable, 80, 200);
    Peaton& p = e.Nuevo("U", {80, 100, 0}, 0);
    p.m->TrepaHastaCable(acceso.Palabra());
    for (int i = 0; i < 100 && p.m->GetEstadoOrden() == Motor::EJECUTANDO; ++i) {
      // The state is taken before the tick, so entry i is the state after i ticks. That is what
      // lets an index into this list serve below as a number of ticks to run.
      estados.push_back(p.m->m_eEstadoInterno);
      e.Tick();
    }
  }
  for (int32_t eEstado : {STIN_ENCARANDO_TREPAR_CABLE, STIN_COGIENDO_POSTE_PARA_TREPAR, STIN_TREPANDO_CABLE}) {
    const auto primero = std::find(estados.begin(), estados.end(), eEstado);
    ASSERT_NE(primero, estados.end()) << eEstado;
    const auto n = std::count(estados.begin(), estados.end(), eEstado);
    // First tick of the state plus half its length: a state that begins at entry 9 and fills 10
    // entries is saved after 14 ticks. This works because the second world is built just as the
    // first was and repeats it tick by tick.
    const int iAntes = int(primero - estados.begin() + n / 2);
    EntornoPeaton e(Suelo());
    Cables cs(e);
    CCable* cable = cs.Lee(TextoCable("C", 50, 100, 350, 100));
    AccesoCable acceso(e, {80, 100, 0}, cable, 80, 200);
    Peaton& p = e.Nuevo("U", {80, 100, 0}, 0);
    TablaCables t(e);
    ScopedMundoGrabacarga g(t);
    p.m->TrepaHastaCable(acceso.Palabra());
    for (int i = 0; i < iAntes; ++i) e.Tick();
    // Stops at once if the repeated run is not in the expected state, since the save would then be
    // testing another stage.
    ASSERT_EQ(p.m->m_eEstadoInterno, eEstado);
    StreamMemoria s;
    ASSERT_EQ(p.m->grabacarga(true, &s), 0) << eEstado;
    const TDescriptorPos pos = p.b.m_Pos;
    const uint32_t a = p.b.m_aAngulo;
    // The position, the angle and the physical state belong to the unit and not to the motor, so
    // the test notes them and puts them back itself.
    const auto eFisico = p.b.m_eEstadoFisico;
    std::vector<uint64_t> sumas;
    for (int i = 0; i < 60; ++i) {
      e.Tick();
      sumas.push_back(SumaMundo(e.w.mundo));
    }
    // Makes sure that the 60 ticks reach past the climb to the cable, so the comparison covers the
    // stages after the save as well.
    ASSERT_EQ(cable->GetNumColgados(), 1) << "the unbroken run ends hanging";
    // Back where it was saved, not yet hanging.
    cable->Descuelga(&p.b);
    p.b.m_Pos = pos;
    p.b.m_aAngulo = a;
    p.b.m_eEstadoFisico = eFisico;
    auto* n2 = new MotorPeaton();
    ASSERT_EQ(n2->grabacarga(false, &s), 0) << eEstado;
    EXPECT_EQ(n2->m_eEstadoInterno, eEstado);
    EXPECT_EQ(n2->m_pCable, cable);
    // The hold on the post comes back with the record; the test sets nothing for it by hand.
    EXPECT_EQ(n2->m_bAgarrado, 1);
    delete p.m;
    p.m = n2;
    p.b.m_pMotor = n2;
    for (int i = 0; i < 60; ++i) {
      e.Tick();
      ASSERT_EQ(SumaMundo(e.w.mundo), sumas[size_t(i)]) << eEstado << " tick " << i;
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
