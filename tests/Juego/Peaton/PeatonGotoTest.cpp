// Walking, braking, turning, falling, candidate moves and avoidance of the pedestrian motor on
// small sector maps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Base/MatematicaDet.h"
#include "EntornoPeaton.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;
using M = MotorPeaton;

uint32_t Grados(double g) { return det::angle_from_degrees(g); }
float Dist2(const TVector3& a, const TVector3& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
std::string Suelo() { return prueba::Cuadrado(0, 0, 400, 0); }
std::string DosCuadrados() { return prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0); }

// ---- GotoVel ----

TEST(PeatonGoto, APointWithin2IsReachedAtOnceAndFartherOnesAreWalkedTo) {
  EntornoPeaton e(Suelo());
  for (float d : {1.9f, 2.1f}) {
    Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
    p.m->GotoVel({50 + d, 50, 0}, 1.6f, 0);
    if (d < 2.0f) {
      EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
      EXPECT_EQ(p.m->m_eEstadoInterno, STIN_PUNTOALCANZADO);
      EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.x, 50.0f);
    } else {
      EXPECT_EQ(p.m->GetEstadoOrden(), Motor::EJECUTANDO);
      EXPECT_EQ(p.m->m_eEstadoInterno, STIN_GOTOVEL);
      EXPECT_LE(e.TicksHasta(*p.m, 10), 3);
      EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
    }
  }
  Peaton& q = e.Nuevo("Q", {50, 50, 0}, 0);
  q.m->GotoVel({90, 50, 0}, -1.0f, 0);
  EXPECT_EQ(q.m->GetEstadoOrden(), Motor::FALLADO);
}

// A walk starts slowly (inertia blends the new step with the last), keeps along the facing, and
// stops within one step of the point; the history says so.
TEST(PeatonGoto, AWalkAcceleratesAlongItsFacingAndArrives) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  p.m->GotoVel({150, 50, 0}, 4.0f, 0);
  EXPECT_STREQ(p.m->m_Historial[p.m->m_iActualHistorial].szTexto, "GotoVel:\t\tx=150.0 y=50.0 z= 0.0 V=4.0 nCnF");
  std::vector<float> xs;
  while (p.m->GetEstadoOrden() == Motor::EJECUTANDO && xs.size() < 100) {
    e.Tick();
    xs.push_back(p.b.m_Pos.vPos.x);
  }
  ASSERT_GE(xs.size(), 3u);
  // Inertia blends the step's direction only: the facing gives it the speed times the cosine.
  EXPECT_NEAR(xs[0] - 50.0f, 4.0f, 1e-4f) << "the whole speed on the first step along the facing";
  EXPECT_NEAR(xs[1] - xs[0], 4.0f, 1e-4f);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_NEAR(xs.back(), 150.0f, 4.0f);
  EXPECT_EQ(p.m->m_Historial[p.m->m_iActualHistorial].eEstado, Motor::H_CUMPLIDA);
  e.Tick();
  EXPECT_EQ(p.m->m_eEstadoInterno, STIN_SIN_HACER_NADA) << "arrival rests one tick later";
  EXPECT_FLOAT_EQ(p.m->GetVelocidadActual(), 0.0f);
}

// A point 100 degrees off: a walker turns on the spot first; a runner turns as it runs (never
// backwards), unless the first leg of a path asks it to face first.
TEST(PeatonGoto, TheFacingDecision) {
  struct Caso {
    uint32_t uFlags;
    bool bAnimado;
    float fGrados;
    int32_t eEstado;
  } casos[] = {
      {0, false, 100, STIN_ENCARANDO_GOTOVEL},  // walking
      {1, false, 100, STIN_GOTOVEL},            // running
      {1 | 4, false, 100, STIN_ENCARANDO_GOTOVEL},  // running, facing first on a first leg
      {0, true, 60, STIN_ENCARANDO_GOTOVEL},    // the start-walking turn
      {2, true, 60, STIN_GOTOVEL},              // keep going: no start turn
      {0, false, 60, STIN_GOTOVEL},             // no start-walking turns to play
  };
  for (const Caso& c : casos) {
    EntornoPeaton e(Suelo());
    Peaton& p = e.Nuevo("U", {200, 200, 0}, 0, c.bAnimado);
    const TVector2 f = det::heading_vector(Grados(c.fGrados));
    p.m->GotoVel({200 + 100 * f.x, 200 + 100 * f.y, 0}, 6.0f, int32_t(c.uFlags));
    EXPECT_EQ(p.m->m_eEstadoInterno, c.eEstado) << c.uFlags << " " << c.fGrados;
    if (c.eEstado == STIN_GOTOVEL && (c.uFlags & 1)) {
      e.Tick();
      const TVector2 h = det::heading_vector(p.b.m_aAngulo);
      EXPECT_GE((p.b.m_Pos.vPos.x - 200.0f) * h.x + (p.b.m_Pos.vPos.y - 200.0f) * h.y, 0.0f) << "never backwards";
    }
    if (c.bAnimado && c.eEstado == STIN_ENCARANDO_GOTOVEL) {
      e.Tick();
      EXPECT_EQ(p.a->GetSecuencia(), SEC_COMIENZA_ANDAR_GIRO_90_IZQ);
    }
    EXPECT_LT(e.TicksHasta(*p.m, 300), 300);
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO) << c.uFlags << " " << c.fGrados;
  }
}

TEST(PeatonGoto, AGotoVelIntoTheNextSectorCreepsTowardsTheSideAndNeverArrives) {
  EntornoPeaton e(DosCuadrados());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  p.m->GotoVel({150, 50, 0}, 4.0f, 0);
  for (int i = 0; i < 200; ++i) e.Tick();
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::EJECUTANDO);
  EXPECT_LE(p.b.m_Pos.vPos.x, 100.0f) << "halving its way to the side";
  EXPECT_GT(p.b.m_Pos.vPos.x, 99.0f);
  EXPECT_EQ(p.b.m_Pos.pSector, e.mapa->GetSector2D(50, 50));
}

// ---- GotoBusc ----

TEST(PeatonGoto, ALegPassesThroughItsSide) {
  EntornoPeaton e(DosCuadrados());
  CSector* a = e.mapa->GetSector2D(50, 50);
  CSector* b = e.mapa->GetSector2D(150, 50);
  CLadoSector* l = a->GetLadoHacia(b);
  ASSERT_TRUE(l);
  // Within 2 of the side: across at once, 0.2 into the neighbour towards its centre.
  Peaton& p = e.Nuevo("U", {99, 50, 0}, 0);
  p.m->GotoBusc({100, 50, 0}, l, 2.0f, nullptr, 0);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.b.m_Pos.pSector, b);
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 100.2f, 1e-3f);
  // A side that does not leave the unit's sector fails.
  p.m->GotoBusc({100, 50, 0}, l, 2.0f, nullptr, 0);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO);
  // From afar: walked, then across.
  Peaton& q = e.Nuevo("Q", {40, 50, 0}, 0);
  const TVector3 siguiente{150, 90, 0};
  q.m->GotoBusc({100, 50, 0}, l, 3.0f, &siguiente, 0);
  EXPECT_EQ(q.m->m_eProxGiro, 1) << "the path turns left after the side";
  EXPECT_LT(e.TicksHasta(*q.m, 100), 100);
  EXPECT_EQ(q.m->GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(q.b.m_Pos.pSector, b);
  // Without a next point the next turn is straight on.
  Peaton& r = e.Nuevo("R", {40, 30, 0}, 0);
  r.m->m_eProxGiro = 2;
  r.m->GotoBusc({100, 30, 0}, l, 3.0f, nullptr, 0);
  EXPECT_EQ(r.m->m_eProxGiro, 0);
}

// ---- The side step ----

TEST(PeatonGoto, TheSideStepGoesSidewaysAndEndsWhenAStepWouldOvershoot) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  p.m->GotoVelSimple({50, 60, 0}, 1.5f);
  EXPECT_EQ(p.m->m_eEstadoInterno, STIN_ANDANDO_DE_LADO);
  EXPECT_EQ(p.m->m_bDeLadoIzquierda, 1) << "the point lies left of the facing";
  EXPECT_LT(e.TicksHasta(*p.m, 20), 20);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.x, 50.0f);
  EXPECT_NEAR(p.b.m_Pos.vPos.y, 62.0f, 1e-3f) << "the overshooting step is taken and ends the order";
  EXPECT_EQ(p.b.m_aAngulo, 0u);
  // The unit is left side-stepping: the go-to orders want the horizontal activity.
  e.Tick();
  EXPECT_EQ(p.m->m_eActividad, ACTIVIDAD_HORIZONTAL_DE_LADO);
  p.m->GotoVelSimple({50, 40, 0}, 1.5f);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO);
  // At speed 0 it never arrives by distance.
  Peaton& q = e.Nuevo("Q", {150, 50, 0}, 0);
  q.m->GotoVelSimple({150, 40, 0}, 0.0f);
  for (int i = 0; i < 20; ++i) e.Tick();
  EXPECT_EQ(q.m->GetEstadoOrden(), Motor::EJECUTANDO);
}

// ---- Stops ----

TEST(PeatonGoto, StopAndTheActivitiesThatCannotBeBrokenOff) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  p.m->GotoVel({150, 50, 0}, 2.0f, 0);
  e.Tick();
  p.m->Para();
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.m->m_eEstadoInterno, STIN_SIN_HACER_NADA);
  EXPECT_STREQ(p.m->m_Historial[p.m->m_iActualHistorial].szTexto, "Para:\t\t\t\t\t\t\t");
  const float x = p.b.m_Pos.vPos.x;
  e.Tick();
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.x, x);
  // On a drainpipe: the order stays and no entry is opened.
  p.m->GotoVel({150, 50, 0}, 2.0f, 0);
  p.m->m_eActividad = ACTIVIDAD_PASANDO_CANALON;
  const int32_t n = p.m->m_iSiguienteHistorial;
  p.m->Para();
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::EJECUTANDO);
  EXPECT_EQ(p.m->m_iSiguienteHistorial, n);
}

// ---- Candidates and collisions ----

TEST(PeatonCandidato, WalkersPassThroughWalkersButAVehicleBlocksThem) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  Peaton& otro = e.Nuevo("OTRO", {70, 50, 0}, 0);
  TPoseMotor c;
  c.vPos = {70, 50, 0};
  c.pSector = p.b.m_Pos.pSector;
  EXPECT_FALSE(p.m->Colisiona(c)) << "same collision type";
  otro.b.m_eTipoColision = TIPO_COLISION_VEHICULO;
  EXPECT_TRUE(p.m->Colisiona(c));
  EXPECT_EQ(p.m->m_pBichoBloqueante, &otro.b);
  // Walking into the vehicle fails the order.
  p.m->GotoVel({120, 50, 0}, 3.0f, 0);
  EXPECT_LT(e.TicksHasta(*p.m, 50), 50);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO);
  EXPECT_LT(p.b.m_Pos.vPos.x, 70.0f - 12.0f + 4.0f);
}

// The first unit of the colliding list that the candidate lands in blocks it; an entry of the
// list that is not a unit is passed over even where it is hit, and so is one far away.
TEST(PeatonCandidato, TheFirstUnitHitBlocksAndWhatIsNotAUnitIsPassedOver) {
  struct NoUnidad : IBicho {
    int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
    void DebugInfo(DebugTraceList*) override {}
  };
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  Peaton& lejos = e.Nuevo("LEJOS", {300, 300, 0}, 0);
  lejos.b.m_eTipoColision = TIPO_COLISION_VEHICULO;
  Cilindro vol;
  vol.Init(50.0f, 12.0f);
  NoUnidad cosa;
  cosa.m_Pos = {{70, 50, 0}, p.b.m_Pos.pSector};
  cosa.m_pVolColision = &vol;
  cosa.m_eTipoColision = TIPO_COLISION_VEHICULO;
  e.w.mundo.m_lBichosChoc.m_Lista.Anade(&cosa);
  Peaton& otro = e.Nuevo("OTRO", {70, 50, 0}, 0);
  otro.b.m_eTipoColision = TIPO_COLISION_VEHICULO;
  TPoseMotor c;
  c.vPos = {70, 50, 0};
  c.pSector = p.b.m_Pos.pSector;
  EXPECT_TRUE(p.m->Colisiona(c));
  EXPECT_EQ(p.m->m_pBichoBloqueante, &otro.b);
  otro.b.m_eTipoColision = TIPO_COLISION_PEATON;
  EXPECT_FALSE(p.m->Colisiona(c)) << "only what is not a unit is hit";
  EXPECT_EQ(p.m->m_pBichoBloqueante, nullptr);
  e.w.mundo.m_lBichosChoc.m_Lista.BorraElemento(&cosa);
  cosa.m_pVolColision = nullptr;
}

TEST(PeatonCandidato, TheSectorRulesByMode) {
  EntornoPeaton e(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0, "TRANSITABLE SOLO_CANIJOS"));
  M& m = *e.Nuevo("U", {50, 50, 0}, 0).m;
  CSector* tierra = e.mapa->GetSector2D(50, 50);
  CSector* canijos = e.mapa->GetSector2D(150, 50);
  const uint8_t uTipo = tierra->m_uTipo;
  struct Caso {
    int32_t ePF, eActividad;
    uint8_t uTipo;
    bool bPermitido;
  } casos[] = {
      {PFSECT_ANDANDO, ACTIVIDAD_HORIZONTAL, TIERRA, true},  {PFSECT_ANDANDO, ACTIVIDAD_HORIZONTAL, AGUA, false},
      {PFSECT_NADANDO, ACTIVIDAD_HORIZONTAL, TIERRA, false}, {PFSECT_NADANDO, ACTIVIDAD_HORIZONTAL, ORILLA, true},
      {PFSECT_BUCEANDO, ACTIVIDAD_3DFREE, SUBMARINO, true},  {PFSECT_AGACHADO, ACTIVIDAD_ESTATICA, AGUA, true},
  };
  for (const Caso& c : casos) {
    m.SetPFSECT(c.ePF);
    m.m_eActividad = c.eActividad;
    tierra->m_uTipo = c.uTipo;
    EXPECT_EQ(m.SectorPermitido(tierra), c.bPermitido) << c.ePF << " " << int(c.uTipo);
  }
  tierra->m_uTipo = uTipo;
  for (int32_t a : {ACTIVIDAD_HORIZONTAL, ACTIVIDAD_ESTATICA}) {
    m.m_eActividad = a;
    m.SetPFSECT(PFSECT_ANDANDO);
    EXPECT_FALSE(m.SectorPermitido(canijos)) << a;
    m.m_pBicho->m_uFlagsBicho |= FL_BICHO_CANIJO;
    EXPECT_TRUE(m.SectorPermitido(canijos)) << a;
    m.m_pBicho->m_uFlagsBicho &= ~FL_BICHO_CANIJO;
  }
}

// A unit that messages arrive to.
struct BichoImpactado : CBicho {
  int iImpactos = 0;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t p) override {
    if (iMensaje == MSG_ERES_IMPACTADO) ++iImpactos;
    return CBicho::RecibeMensaje(iMensaje, p);
  }
};

// A fast vehicle running a walker over: the message once, the order lost, the walker moved.
TEST(PeatonCandidato, AVehiclePushGivesTheImpactOnceAndFailsTheOrder) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  Peaton& v = e.Nuevo("JEEP", {52, 50, 0}, 0);
  v.b.m_eTipoColision = TIPO_COLISION_VEHICULO;
  static_cast<Cilindro*>(v.b.m_pVolColision)->m_fRadio = 20.0f;
  v.m->SetVelocidadDeseada(6.0f);
  p.m->GotoVel({150, 50, 0}, 2.0f, 0);
  p.m->AnadeContactoAtropello(&v.b);
  p.m->Run();
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO) << "pushed out of its way";
  EXPECT_EQ(p.m->m_pAtropellador, &v.b);
  EXPECT_TRUE(p.m->m_bEmpujadoEsteTick || p.m->m_iNumImpulsos == 0);
}

// Two units on the very same point: the lighter one is nudged along its token angle first.
TEST(PeatonCandidato, TwoUnitsOnOnePointSeparate) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  Peaton& v = e.Nuevo("V", {50, 50, 0}, 0);
  v.b.m_eTipoColision = TIPO_COLISION_VEHICULO;
  p.m->AnadeContactoAtropello(&v.b);
  p.m->Run();
  const TVector2 u = det::heading_vector(det::angle_from_degrees(1.0 * 'U' * 13.0));
  EXPECT_NEAR(p.b.m_Pos.vPos.x, 50.0f + u.x, 1e-3f);
  EXPECT_NEAR(p.b.m_Pos.vPos.y, 50.0f + u.y, 1e-3f);
}

// ---- Braking ----

// From a start facing east towards a diagonal point, and along each axis (where a velocity
// component is zero throughout): the slide covers the last stretch and stops on the point.
TEST(PeatonFrenada, ARunAt6RunsOutOverAboutFiftyFiveUnits) {
  struct Caso {
    TVector3 inicio, destino;
    double fGrados;
  } const kCasos[] = {{{50, 50, 0}, {50 + 150 * 0.6f, 50 + 150 * 0.8f, 0}, 0},
                      {{50, 200, 0}, {200, 200, 0}, 0},
                      {{200, 50, 0}, {200, 200, 0}, 90},
                      {{350, 200, 0}, {200, 200, 0}, 180}};
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(testing::Message() << c.destino.x << " " << c.destino.y);
    EntornoPeaton e(prueba::Cuadrado(0, 0, 400, 0));
    Peaton& p = e.Nuevo("U", c.inicio, Grados(c.fGrados), true);
    const TVector3& destino = c.destino;
    p.m->GotoVel(destino, 6.0f, 1);
    int t = 0, tFrenada = -1;
    bool bSecuenciaFrenada = false;
    TVector3 vInicio{0, 0, 0};
    for (; t < 200 && p.m->GetEstadoOrden() == Motor::EJECUTANDO; ++t) {
      e.Tick();
      if (tFrenada < 0 && p.m->m_eEstadoInterno == STIN_FRENANDO_FINGOTOVEL) tFrenada = t, vInicio = p.b.m_Pos.vPos;
      bSecuenciaFrenada = bSecuenciaFrenada || p.a->GetSecuencia() == SEC_CORRER_FRENADA;
    }
    ASSERT_GE(tFrenada, 0) << "a run-out";
    EXPECT_LE(t - tFrenada, 21);
    EXPECT_GE(t - tFrenada, 5) << "it slides";
    EXPECT_TRUE(bSecuenciaFrenada) << "the run-out plays CORRER_FRENADA";
    const float d = std::sqrt(Dist2(vInicio, destino));
    EXPECT_LE(d, 55.0f + 6.0f);
    EXPECT_NEAR(std::sqrt(Dist2(p.b.m_Pos.vPos, destino)), 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(p.m->GetVelocidadActual(), 0.0f);
  }
}

TEST(PeatonFrenada, NoRunOutBelowItsSpeedWithoutItsSequenceOrWhenKeepingGoing) {
  struct Caso {
    float fVel;
    bool bAnimado;
    uint32_t uFlags;
  } casos[] = {{5.0f, true, 1}, {6.0f, false, 1}, {6.0f, true, 1 | 2}};
  for (const Caso& c : casos) {
    EntornoPeaton e(Suelo());
    Peaton& p = e.Nuevo("U", {50, 50, 0}, 0, c.bAnimado);
    p.m->GotoVel({50 + 150 * 0.6f, 50 + 150 * 0.8f, 0}, c.fVel, int32_t(c.uFlags));
    bool bFrena = false;
    for (int t = 0; t < 200 && p.m->GetEstadoOrden() == Motor::EJECUTANDO; ++t) {
      e.Tick();
      bFrena = bFrena || p.m->m_eEstadoInterno == STIN_FRENANDO_FINGOTOVEL;
    }
    EXPECT_FALSE(bFrena) << c.fVel << " " << c.bAnimado << " " << c.uFlags;
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
  }
}

// Braking by order in front of a wall: the run-out ends on the stop point short of the wall.
TEST(PeatonFrenada, BrakingTowardsAWallStopsInFrontOfIt) {
  EntornoPeaton e(prueba::Cuadrado(0, 0, 100, 0));
  Peaton& p = e.Nuevo("U", {20, 20, 0}, Grados(45), true);
  p.m->m_vVelocidad = {4.5f, 4.5f};
  p.m->m_bCorriendo = 1;
  p.m->Frena();
  EXPECT_EQ(p.m->m_eEstadoInterno, STIN_FRENANDO);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::EJECUTANDO);
  EXPECT_LT(e.TicksHasta(*p.m, 40), 25);
  EXPECT_LT(p.b.m_Pos.vPos.x, 100.0f);
  EXPECT_LT(p.b.m_Pos.vPos.y, 100.0f);
  EXPECT_GT(p.b.m_Pos.vPos.x, 50.0f);
  // A walker's brake is a plain stop.
  p.m->GotoVel({20, 20, 0}, 1.0f, 0);
  e.Tick();
  p.m->Frena();
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
}

// ---- Turning ----

TEST(PeatonGiro, TurnsAtFourOrFifteenDegreesATick) {
  struct Caso {
    double fGrados;
    int32_t iVel;
    int iTicks;
  } casos[] = {{0.5, 1, 0}, {2, 1, 1}, {2, 0, 1}, {180, 1, 45}, {180, 0, 12}, {-90, 0, 6}};
  for (const Caso& c : casos) {
    EntornoPeaton e(Suelo());
    Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
    p.m->Gira(Grados(c.fGrados), c.iVel);
    EXPECT_EQ(e.TicksHasta(*p.m, 100), c.iTicks) << c.fGrados << " " << c.iVel;
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
    // The turn ends within a degree of the angle (whole steps, not snapped to it).
    if (c.iTicks > 0) {
      EXPECT_LT(std::abs(int32_t(p.b.m_aAngulo - Grados(c.fGrados))), int32_t(Grados(1))) << c.fGrados;
    }
  }
  EntornoPeaton e(Suelo());
  M& m = *e.Nuevo("U", {50, 50, 0}, 0).m;
  m.GiraEnHabHastaEncararPunto(nullptr, 0);
  EXPECT_STREQ(m.m_Historial[m.m_iActualHistorial].szTexto,
               "GiraEnHabHastaEncararPunto: Punto -1.000, -1.000, -1.000");
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  m.m_eActividad = ACTIVIDAD_PASANDO_CABLE;
  m.Gira(Grados(90), 0);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO) << "not on a cable";
}

// ---- Falls ----

// A fall is no order: the ticks until the unit has landed and got up.
int TicksDeCaida(EntornoPeaton& e, const MotorPeaton& m) {
  int n = 0;
  for (; (m.m_eEstadoInterno == STIN_CAYENDO || m.m_eEstadoInterno == STIN_INCORPORANDOSE_CAIDA) && n < 100; ++n)
    e.Tick();
  return n;
}

TEST(PeatonCaida, AFallFrom30LandsOnTheSixthTickAndGetsUp) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0, true);
  p.b.m_Pos.vPos.z = 30.0f;
  p.m->m_vVelocidad = {1.0f, 0.0f};
  p.m->PasaACayendo();
  std::vector<float> z, dx;
  float x = p.b.m_Pos.vPos.x;
  for (int i = 0; i < 6; ++i) {
    e.Tick();
    z.push_back(p.b.m_Pos.vPos.z);
    dx.push_back(p.b.m_Pos.vPos.x - x);
    x = p.b.m_Pos.vPos.x;
  }
  EXPECT_EQ(z, (std::vector<float>{30, 27, 21, 12, 0, 0}));
  EXPECT_NEAR(dx[0], 0.8f, 1e-5f);
  EXPECT_NEAR(dx[1], 0.64f, 1e-5f) << "damped 0.8 a tick";
  EXPECT_EQ(p.m->m_eEstadoInterno, STIN_INCORPORANDOSE_CAIDA);
  EXPECT_LT(TicksDeCaida(e, *p.m), 100);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO) << "getting up ends as an arrival";
  e.Tick();
  EXPECT_EQ(p.m->m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_ANDANDO);
}

TEST(PeatonCaida, LandingOnACrouchOnlySectorGetsUpCrouched) {
  EntornoPeaton e(prueba::Cuadrado(0, 0, 100, 0, "TRANSITABLE SOLOAGACHADO"));
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  p.b.m_Pos.vPos.z = 6.0f;
  p.m->PasaACayendo();
  EXPECT_LT(TicksDeCaida(e, *p.m), 100);
  e.Tick();
  EXPECT_EQ(p.b.m_eEstadoFisico, FST_AGACHADO);
}

// ---- Timed states ----

// Every timed state of this motor entered with its timer at 0 ends on its next tick.
TEST(PeatonEstados, ATimedStateEnteredAtZeroEndsOnItsNextTick) {
  for (int32_t eEstado : {STIN_CAMBIANDO_MODO, STIN_INCORPORANDOSE_CAIDA}) {
    EntornoPeaton e(Suelo());
    M& m = *e.Nuevo("U", {50, 50, 0}, 0).m;
    m.m_eModoEstadoFisico = FST_ANDANDO;
    m.SetEstadoInterno(eEstado);
    m.m_iTicksEstado = 0;
    m.m_eEstadoOrden = Motor::EJECUTANDO;
    e.Tick();
    EXPECT_NE(m.m_eEstadoInterno, eEstado) << eEstado;
    EXPECT_EQ(m.m_iTicksEstado, 0u) << "no wrap";
  }
}

// ---- Avoidance ----

TEST(PeatonEsquiva, ARunnerGoesRoundAStandingUnitWhenAvoidanceIsOn) {
  for (bool bEsquiva : {false, true}) {
    EntornoPeaton e(Suelo());
    e.Esquiva(bEsquiva);
    Peaton& p = e.Nuevo("CORRE", {50, 100, 0}, 0);
    Peaton& quieto = e.Nuevo("QUIETO", {110, 100, 0}, 0);
    e.Tick();
    p.m->GotoVel({250, 100, 0}, 3.0f, 1);
    EXPECT_EQ(p.m->m_lRodeo.Num(), bEsquiva ? 2 : 1);
    if (bEsquiva) {
      const TVector3& r = p.m->m_lRodeo.Ultimo();
      EXPECT_NEAR(std::fabs(r.y - 100.0f), 12.0f + 12.0f + 1.0f, 1e-3f) << "beside the standing unit's disc";
    }
    float fMin = 1e9f;
    for (int i = 0; i < 120 && p.m->GetEstadoOrden() == Motor::EJECUTANDO; ++i) {
      e.Tick();
      fMin = std::min(fMin, std::sqrt(Dist2(p.b.m_Pos.vPos, quieto.b.m_Pos.vPos)));
    }
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
    if (bEsquiva)
      EXPECT_GT(fMin, 12.0f) << "kept off the standing unit";
    else
      EXPECT_LT(fMin, 2.0f) << "straight through it";
  }
}

TEST(PeatonEsquiva, TheUnitStandingOnThePointIsNotAvoided) {
  EntornoPeaton e(Suelo());
  e.Esquiva(true);
  Peaton& p = e.Nuevo("U", {50, 100, 0}, 0);
  Peaton& q = e.Nuevo("Q", {150, 100, 0}, 0);
  e.Tick();
  p.m->GotoVel({150, 100, 0}, 2.0f, 0);
  EXPECT_EQ(p.m->m_pOcupanteDestino, &q.b);
  EXPECT_EQ(p.m->m_lRodeo.Num(), 1);
}

TEST(PeatonEsquiva, AnAvoidingGoToIntoAVolumeFailsWithItsLine) {
  EntornoPeaton e(Suelo());
  M& m = *e.Nuevo("U", {50, 100, 0}, 0).m;
  // A vehicle registered in the sector as an avoidable element.
  Peaton& v = e.Nuevo("JEEP", {150, 100, 0}, 0);
  CSector* s = e.mapa->GetSector2D(50, 100);
  CLista<CElementoChocable*> lista;
  CElementoChocable elemento(&v.b);
  lista.Anade(&elemento);
  s->m_pChocables = &lista;
  struct Quita {
    CSector* s;
    CLista<CElementoChocable*>& l;
    ~Quita() {
      l.Vacia();
      s->m_pChocables = nullptr;
    }
  } quita{s, lista};
  test_support::LogCapture log;
  m.GotoVelEsq({150, 100, 0}, 2.0f, 0);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::FALLADO);
  EXPECT_NE(log.text.find("ERR: Se ha mandado a un bicho (U) un GotoVelEsq/GotoBuscadorEsq a una posicion "
                          "(150.00,100.00,0.00) dentro de un vehiculo o un volumen esquivable.\n"),
            std::string::npos);
  // Beyond it, the walk goes round it by a corner.
  log.text.clear();
  m.GotoVelEsq({250, 100, 0}, 2.0f, 0);
  EXPECT_EQ(m.GetEstadoOrden(), Motor::EJECUTANDO) << log.text;
  // Each round takes the side point square to the line walked, until the line to the last misses
  // the jeep: the order's point, then corners closing in on the tangent point.
  ASSERT_GE(m.m_lEsquinas.Num(), 2);
  EXPECT_LE(m.m_lEsquinas.Num(), 4);
  const TVector3 c = m.m_lEsquinas.Ultimo();
  EXPECT_NEAR(std::sqrt(Dist2(c, {150, 100, 0})), 12.0f, 0.01f);
  float t[2];
  EXPECT_EQ(CruceSegmentoCirculo({150, 100}, 11.9f, {50, 100}, {c.x - 50, c.y - 100}, t), CRUCE_NINGUNO);
}

// ---- The path tool over the real motor ----

TEST(PeatonGoto, ThePathToolPassesTheRunFlagAndReportsWhatTheMotorDoes) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  PathToolBuscador pt;
  ASSERT_EQ(pt.Init(), 0);
  EXPECT_EQ(pt.Mueve(p.b.m_Pos.pSector, {90, 50, 0}, 2.0f, 7, 0, 43, 0.0f, 1), 1) << "no unit";
  ASSERT_EQ(pt.SetBicho(&p.b), 0);
  ASSERT_EQ(pt.Mueve(p.b.m_Pos.pSector, {90, 50, 0}, 2.0f, 7, 1, 43, 0.0f, 1), 0);
  EXPECT_TRUE(p.m->m_bCorriendo);
  for (int i = 0; i < 100 && pt.GetEstado() == PathTool::EJECUTANDO; ++i) {
    e.Tick();
    pt.Actualiza();
  }
  EXPECT_EQ(pt.GetEstado(), PathTool::CUMPLIDO);
}

}  // namespace

namespace {

// The first order before any tick: the standing pose of the motor's start is the animator's
// still request, so the walk starts without a still request of nothing.
TEST(PeatonArranque, AGoToAsTheFirstOrderStartsTheWalkWithoutAnAnimatorError) {
  EntornoPeaton e(Suelo());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0, true);
  test_support::LogCapture log;
  p.m->GotoVel({150, 50, 0}, 1.6f, 0);
  for (int i = 0; i < 3; ++i) e.Tick();
  EXPECT_FALSE(log.contains("ERR:")) << log.text;
}
}  // namespace

namespace {

// A vault ordered in the tick a walk arrives, before the arrival's still pose: after a turn
// towards the fence the animator still has a still pose to fall back to between the vault's
// sequences, so no still request of nothing is logged.
TEST(PeatonArranque, AVaultOrderedTheTickAWalkArrivesPlaysWithoutAnAnimatorError) {
  struct Caso {
    TVector3 vInicio;
    uint32_t aAngulo;
  } casos[] = {
      {{170, 100, 0}, det::angle_from_degrees(90)},  // walks north, turns east to vault
      {{100, 130, 0}, 0},                            // walks east, vaults straight on
  };
  for (const Caso& c : casos) {
    for (int iFlags : {0, 1}) {
      EntornoPeaton e(prueba::Cuadrado(0, 0, 400, 0));
      e.ani.Escribe("HUMANO.ANI", "",
                    std::string(kSecuenciasPeaton) + "[ .SEC SALTO_BARANDA_T1 .USAR Andar .PONERYOLVIDAR 1 ]"
                                                     "[ .SEC SALTO_BARANDA_T2 .USAR Andar .PONERYOLVIDAR 1 ]");
      e.bAniEscrito = true;
      TInfoValla info;
      info.posIni = {200, 0, 0};
      info.posFin = {200, 400, 0};
      info.fAltura = 10;
      info.bHaciaDerecha = 1;
      CBicho valla;
      valla.m_eTipoInfoEspecial = INFO_ESPECIAL_VALLA;
      valla.m_pInfoEspecial = &info;
      Peaton& p = e.Nuevo("U", c.vInicio, c.aAngulo, true);
      test_support::LogCapture log;
      const TVector3 despegue{170, 130, 0}, aterrizaje{230, 130, 0};
      p.m->GotoVel(despegue, 1.6f, iFlags);
      EXPECT_LT(e.TicksHasta(*p.m, 200), 200);
      ASSERT_EQ(p.m->m_eEstadoInterno, STIN_PUNTOALCANZADO);
      p.m->SaltaVallaBuscador(reinterpret_cast<intptr_t>(&valla), reinterpret_cast<intptr_t>(&despegue),
                              reinterpret_cast<intptr_t>(&aterrizaje));
      EXPECT_LT(e.TicksHasta(*p.m, 200), 200);
      for (int n = 0; n < 5; ++n) e.Tick();
      EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
      EXPECT_GT(p.b.m_Pos.vPos.x, 190.0f) << "over the fence";
      EXPECT_FALSE(log.contains("Quieto")) << c.aAngulo << " " << iFlags << "\n" << log.text;
      valla.m_pInfoEspecial = nullptr;
      valla.m_eTipoInfoEspecial = 0;
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
