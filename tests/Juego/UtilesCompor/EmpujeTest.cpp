// Pushing other units: one push per movement serial, units without motor and a still pose block;
// the walk follows the world's colliding list as it changes, and each world's own; the walk's
// pre-check passes over only units the motor's own test would not report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <span>
#include <vector>

#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/MotorObjeto.h"
#include "Juego/UtilesCompor/MotorOrugas.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

CSector* const kSector = reinterpret_cast<CSector*>(0x10);

// Collides with any unit less than one unit away along x.
struct MotorEmpujador final : Motor {
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* p) override { return ChocaCon(pose, p, p->m_Pos.vPos, 0); }
  bool ChocaCon(const TPoseMotor& pose, CBicho*, const TVector3& v, uint32_t) override {
    return std::fabs(pose.vPos.x - v.x) < 1.0f;
  }
};

// Moves by the impulse it was given.
struct MotorEmpujado final : Motor {
  void AnulaImpulso() override { vImpulso = {0, 0}; }
  void AplicaImpulso(const TImpulsoMotor* p) override { vImpulso = p->vImpulso; }
  TPoseMotor* GetPose() override {
    pose.vPos = m_pBicho->m_Pos.vPos;
    return &pose;
  }
  bool CalculaSiguientePose(TPoseMotor* p) override {
    p->vPos.x += vImpulso.x;
    return puede;
  }
  void SetPosicion(const TPoseMotor* p) override { m_pBicho->m_Pos.vPos = p->vPos; }
  TPoseMotor pose;
  TVector2 vImpulso = {0, 0};
  bool puede = true;
};

TEST(EmpujeMotor, PushesOncePerSerial) {
  mundo_prueba::EntornoMundo entorno;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
  Cilindro volumen;
  CBicho yo, otro, muro;
  yo.m_pVolColision = &volumen;
  yo.m_Pos = {{0, 0, 0}, kSector};
  CBicho* p = &yo;
  CBicho* po = &otro;
  MotorEmpujador m;
  m.Inicializa(p);
  MotorEmpujado mo;
  mo.Inicializa(po);
  otro.m_pMotor = &mo;
  ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(&yo));
  ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(&otro));

  TPoseMotor pose;
  pose.vPos = {0, 0, 0};
  pose.vVel = {2.0f, 0.0f};
  otro.m_Pos.vPos = {0.5f, 0, 0};
  Motor::s_uSerieMovimiento = 100;
  EXPECT_FALSE(m.ChocaYEmpuja(pose)) << "pushed clear";
  EXPECT_FLOAT_EQ(otro.m_Pos.vPos.x, 0.5f + 2.2f);
  EXPECT_EQ(m.m_uUltimaSerieEmpuje, 100u);
  otro.m_Pos.vPos = {0.5f, 0, 0};
  EXPECT_TRUE(m.ChocaYEmpuja(pose)) << "one push per serial";
  EXPECT_FLOAT_EQ(otro.m_Pos.vPos.x, 0.5f);
  Motor::s_uSerieMovimiento = 101;
  mo.puede = false;
  EXPECT_TRUE(m.ChocaYEmpuja(pose)) << "the other cannot move";
  Motor::s_uSerieMovimiento = 102;
  pose.vVel = {0, 0};
  mo.puede = true;
  EXPECT_TRUE(m.ChocaYEmpuja(pose)) << "a still pose pushes nobody";
  Motor::s_uSerieMovimiento = 103;
  pose.vVel = {2.0f, 0};
  otro.m_pMotor = nullptr;
  EXPECT_TRUE(m.ChocaYEmpuja(pose)) << "a unit without motor blocks";
  EXPECT_TRUE(m.ChocaConAlguien(pose));
  otro.m_Pos.vPos = {5.0f, 0, 0};
  EXPECT_FALSE(m.ChocaConAlguien(pose));
  EXPECT_FALSE(m.ChocaYEmpuja(pose));
  mundo.m_lBichosChoc.m_Lista.Vacia();
  yo.m_pVolColision = nullptr;
  Motor::ReiniciaSerieMovimiento();
}

// The colliding list's serial: the same while the list stays, a new one after any change, and
// never one of another world's (a reader keeps its copy of the units while the serial stays).
TEST(EmpujeMotor, TheCollidingListsSerialMarksEveryChange) {
  mundo_prueba::EntornoMundo entorno;
  CBicho a, b;
  CMundo uno, otro;
  const uint32_t s0 = uno.SerieChocables();
  EXPECT_NE(s0, 0u);
  EXPECT_EQ(uno.SerieChocables(), s0) << "no change";
  ASSERT_TRUE(uno.m_lBichosChoc.m_Lista.Anade(&a));
  const uint32_t s1 = uno.SerieChocables();
  EXPECT_NE(s1, s0) << "a unit added";
  ASSERT_TRUE(otro.m_lBichosChoc.m_Lista.Anade(&a));
  const uint32_t sOtro = otro.SerieChocables();
  EXPECT_NE(sOtro, s1) << "another world with the same units";
  EXPECT_EQ(uno.SerieChocables(), s1) << "asking another world changes nothing here";
  ASSERT_TRUE(uno.m_lBichosChoc.m_Lista.Anade(&b));
  ASSERT_TRUE(uno.m_lBichosChoc.m_Lista.BorraElemento(&b));
  const uint32_t s2 = uno.SerieChocables();
  EXPECT_NE(s2, s1) << "added and taken out between two readings";
  EXPECT_NE(s2, sOtro);
  uno.m_lBichosChoc.m_Lista.Vacia();
  otro.m_lBichosChoc.m_Lista.Vacia();
}

// The same list operations in a new world at the same address, and changes of the list between
// walks: every walk meets the units listed now, never the ones of before.
TEST(EmpujeMotor, TheWalkFollowsTheCurrentListOfTheCurrentWorld) {
  mundo_prueba::EntornoMundo entorno;
  Cilindro volumen;
  TPoseMotor pose;
  const struct {
    float xOtro;
    bool bChoca;
  } kMundos[] = {{0.5f, true}, {5.0f, false}, {0.2f, true}};
  for (const auto& c : kMundos) {
    CMundo mundo;
    test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
    // On the heap: a unit of an earlier world would be a freed block, not a reused slot.
    auto yo = std::make_unique<CBicho>(), otro = std::make_unique<CBicho>();
    yo->m_pVolColision = &volumen;
    yo->m_Pos = {{0, 0, 0}, kSector};
    otro->m_Pos = {{c.xOtro, 0, 0}, kSector};
    CBicho* p = yo.get();
    MotorEmpujador m;
    m.Inicializa(p);
    ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(yo.get()));
    ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(otro.get()));
    EXPECT_EQ(m.ChocaConAlguien(pose), c.bChoca) << c.xOtro;
    ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.BorraElemento(otro.get()));
    EXPECT_FALSE(m.ChocaConAlguien(pose)) << "left the list";
    ASSERT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(otro.get()));
    EXPECT_EQ(m.ChocaConAlguien(pose), c.bChoca) << "back in the list";
    mundo.m_lBichosChoc.m_Lista.Vacia();
    yo->m_pVolColision = nullptr;
  }
}

// ---- The walk's pre-check ----

// A volume: its kind, its height, the cylinder's radius or the box's half sides.
struct Vol {
  int32_t eTipo;
  float fAltura, fA = 0, fB = 0;
};
constexpr int32_t CIL = CVolumenColision::VOL_CILINDRO, PUNTO = CVolumenColision::VOL_PUNTO,
                  CAJA = CVolumenColision::VOL_POLIGONO;

CVolumenColision* NuevoVolumen(const Vol& v) {
  if (v.eTipo == CIL) {
    auto* c = new Cilindro;
    c->Init(v.fAltura, v.fA);
    return c;
  }
  if (v.eTipo == PUNTO) {
    auto* p = new Punto;
    p->m_fAltura = v.fAltura;
    p->m_bValido = 1;
    return p;
  }
  CPoligono2D c;
  c.SetNumPuntos(4);
  c[0] = {v.fA, v.fB}, c[1] = {v.fA, -v.fB}, c[2] = {-v.fA, -v.fB}, c[3] = {-v.fA, v.fB};
  auto* p = new Poligono;
  p->InitDePuntos(v.fAltura, c);
  return p;
}

// A unit beside the pose: its volume, its place relative to the pose and its angle.
struct Otro {
  Vol vol;
  TVector3 v;
  uint32_t a = 0;
};

// The motor under test, noting how often its test ran and the first unit it reported.
template <class M>
struct Anotado final : M {
  int nLlamadas = 0;
  CBicho* pPrimero = nullptr;
  bool ChocaConBicho(const TPoseMotor& pose, CBicho* p) override {
    ++nLlamadas;
    const bool b = M::ChocaConBicho(pose, p);
    if (b && !pPrimero) pPrimero = p;
    return b;
  }
};

// What a search left: its answer, the first unit reported, and every polygon's placed outline
// (position, angle, rebuilds), the state a save writes.
struct Resultado {
  bool bChoca = false;
  int iPrimero = -1;
  int nLlamadas = 0;
  std::vector<float> colocados;
  bool operator==(const Resultado& o) const {
    return bChoca == o.bChoca && iPrimero == o.iPrimero && colocados.size() == o.colocados.size() &&
           (colocados.empty() ||
            std::memcmp(colocados.data(), o.colocados.data(), colocados.size() * sizeof(float)) == 0);
  }
};

const TVector3 kCentro = {50, 50, 0};

// The owner at the pose with the others listed after it, searched through the walk
// (ChocaConAlguien) or by calling the motor's test for each unit in list order.
template <class M>
Resultado Busca(CMapaSectores* m, const Vol& yoVol, uint32_t aYo, std::span<const Otro> otros, bool bRecorrido) {
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
  std::vector<std::unique_ptr<CBicho>> bichos;
  for (size_t i = 0; i <= otros.size(); ++i) {
    auto b = std::make_unique<CBicho>();
    const TVector3 v = i ? TVector3{kCentro.x + otros[i - 1].v.x, kCentro.y + otros[i - 1].v.y, otros[i - 1].v.z}
                         : kCentro;
    b->m_Pos = {v, m->GetSector2D(v.x, v.y)};
    b->m_aAngulo = i ? otros[i - 1].a : aYo;
    b->m_pVolColision = NuevoVolumen(i ? otros[i - 1].vol : yoVol);
    b->m_eTipoColision = i ? 3 : 2;  // lighter units: both motors' kind filters let them through
    EXPECT_TRUE(mundo.m_lBichosChoc.m_Lista.Anade(b.get()));
    bichos.push_back(std::move(b));
  }
  Anotado<M> motor;
  EXPECT_EQ(motor.Init(nullptr, bichos[0].get()), 0);
  TPoseMotor pose;
  pose.vPos = kCentro;
  pose.pSector = bichos[0]->m_Pos.pSector;
  pose.aAngulo = aYo;
  Resultado r;
  if (bRecorrido) r.bChoca = motor.ChocaConAlguien(pose);
  for (size_t i = 1; !bRecorrido && i < bichos.size() && !r.bChoca; ++i) r.bChoca = motor.ChocaConBicho(pose, bichos[i].get());
  for (size_t i = 0; i < bichos.size(); ++i) {
    if (bichos[i].get() == motor.pPrimero) r.iPrimero = int(i);
    if (bichos[i]->m_pVolColision->m_eTipo != CAJA) continue;
    const auto& p = static_cast<const Poligono&>(*bichos[i]->m_pVolColision);
    r.colocados.insert(r.colocados.end(), {p.m_vPosColocado.x, p.m_vPosColocado.y, p.m_vPosColocado.z,
                                           float(p.m_aAnguloColocado), float(p.m_nReconstrucciones)});
  }
  r.nLlamadas = motor.nLlamadas;
  mundo.m_lBichosChoc.m_Lista.Vacia();
  return r;
}

// The two answers of a case for a motor: through the walk and the test itself, which must agree
// in everything, the walk calling the test no more often.
template <class M>
bool Compara(CMapaSectores* m, const Vol& yo, uint32_t aYo, std::span<const Otro> otros, const char* szCaso) {
  const Resultado a = Busca<M>(m, yo, aYo, otros, true), b = Busca<M>(m, yo, aYo, otros, false);
  EXPECT_TRUE(a == b) << szCaso << ": walk " << a.bChoca << " first " << a.iPrimero << ", test " << b.bChoca
                      << " first " << b.iPrimero;
  EXPECT_LE(a.nLlamadas, b.nLlamadas) << szCaso;
  return a.bChoca;
}

// Touching, just apart, negative and NaN radii, point volumes, polygon corners and heights, for a
// tank (the volumes' overlap) and an object (its pose inside the other's volume); a far unit
// whose volume has a cheap reach never reaches the motor's test.
TEST(EmpujeMotor, ThePreCheckPassesOverOnlyUnitsTheTestWouldNotReport) {
  mundo_prueba::EntornoMundo entorno;
  const auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0));
  ASSERT_TRUE(mapas);
  CMapaSectores* m = mapas->GetMapa(0);
  const float kApenas = std::nextafter(54.0f, 55.0f) - 50.0f;  // 50 + 4 and the float after it
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Vol kCil1{CIL, 2, 1}, kCil3{CIL, 2, 3};
  // The 4 x 2 box turned 45 degrees: its corner (2, 1) lies 0.3 from the pose along x.
  const uint32_t a45 = det::angle_from_degrees(45);
  const float c45 = std::cos(float(std::numbers::pi / 4));
  const TVector3 vEsquina45 = {0.3f - c45 * (2 - 1), -c45 * (2 + 1), 0};
  const struct {
    const char* szCaso;
    Vol yo;
    Otro otro;
    bool bTanque, bObjeto;
  } kCasos[] = {
      {"cylinders touching", kCil1, {kCil3, {4, 0, 0}}, true, false},
      {"cylinders just apart", kCil1, {kCil3, {kApenas, 0, 0}}, false, false},
      {"3-4-5 touching", {CIL, 2, 2}, {kCil3, {3, 4, 0}}, true, false},
      {"3-4-5 just apart", {CIL, 2, 2}, {kCil3, {3, kApenas, 0}}, false, false},
      {"inside the other, within its radius", kCil1, {kCil3, {2.5f, 0, 0}}, true, true},
      {"negative own radius, pose inside the other", {CIL, 2, -5}, {kCil3, {2.5f, 0, 0}}, false, true},
      {"negative radii overlap through their square", {CIL, 2, -5}, {{CIL, 2, -1}, {5.5f, 0, 0}}, true, false},
      {"NaN radius of the other", kCil1, {{CIL, 2, kNaN}, {1, 0, 0}}, false, false},
      {"a radius of -0 reaches as +0", {CIL, 2, -0.0f}, {kCil3, {3, 0, 0}}, true, true},
      {"the other's radius of -0, just apart", kCil3, {{CIL, 2, -0.0f}, {0, kApenas - 1, 0}}, false, false},
      {"NaN own radius, pose inside the other", {CIL, 2, kNaN}, {kCil3, {1, 0, 0}}, false, true},
      {"a point's test reaches 4", {CIL, 2, 0.5f}, {{PUNTO, 2}, {3.5f, 0, 0}}, false, true},
      {"beyond a point's reach", {CIL, 2, 0.5f}, {{PUNTO, 2}, {4.5f, 0, 0}}, false, false},
      {"two points touching", {PUNTO, 2}, {{PUNTO, 2}, {4, 0, 0}}, true, true},
      {"two points just apart", {PUNTO, 2}, {{PUNTO, 2}, {kApenas, 0, 0}}, false, false},
      {"a box's corner beyond its half sides", {CIL, 2, 0.5f}, {{CAJA, 2, 2, 1}, {-2.4f, -1, 0}}, true, false},
      {"a box's corner, the pose inside", {CIL, 2, 0.5f}, {{CAJA, 2, 2, 1}, {-1.9f, -0.9f, 0}}, true, true},
      {"a turned box's corner", {CIL, 2, 0.5f}, {{CAJA, 2, 2, 1}, vEsquina45, a45}, true, false},
      {"a far box is still placed", kCil1, {{CAJA, 2, 2, 1}, {30, 0, 0}}, false, false},
      {"an owning box is placed for a far cylinder", {CAJA, 2, 2, 1}, {kCil1, {30, 0, 0}}, false, false},
      {"heights apart", kCil1, {kCil3, {1, 0, 5}}, false, false},
      {"heights touching", kCil1, {kCil3, {1, 0, 2}}, true, true},
  };
  for (const auto& c : kCasos) {
    const Otro otros[] = {c.otro};
    EXPECT_EQ(Compara<MotorOrugas>(m, c.yo, 0, otros, c.szCaso), c.bTanque) << c.szCaso;
    EXPECT_EQ(Compara<MotorObjeto>(m, c.yo, 0, otros, c.szCaso), c.bObjeto) << c.szCaso;
  }
  // The pre-check at work: a cylinder just out of reach never reaches the test.
  const Otro lejos[] = {{kCil3, {kApenas, 0, 0}}, {{PUNTO, 2}, {0, -kApenas - 1, 0}}};
  EXPECT_EQ(Busca<MotorOrugas>(m, kCil1, 0, lejos, true).nLlamadas, 0);
  EXPECT_EQ(Busca<MotorObjeto>(m, kCil1, 0, lejos, true).nLlamadas, 0);
}

// Random crowds of every kind, many of them placed exactly at the two volumes' reach, turned and
// raised: the walk and the test agree in answer, first unit reported and polygons' placed state.
TEST(EmpujeMotor, ThePreCheckAgreesWithTheTestOverRandomCrowds) {
  mundo_prueba::EntornoMundo entorno;
  const auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0));
  ASSERT_TRUE(mapas);
  CMapaSectores* m = mapas->GetMapa(0);
  std::mt19937 rng(58);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  auto vol = [&] {
    const float h = 4 * u(rng);
    switch (rng() % 8) {
      case 0:
        return Vol{PUNTO, h};
      case 1:
      case 2:
        return Vol{CAJA, h, 0.2f + 3 * u(rng), 0.2f + 3 * u(rng)};
      case 3:
        return Vol{CIL, h, -4 * u(rng)};
      default:
        return Vol{CIL, h, 5 * u(rng)};
    }
  };
  int nChoques = 0;
  for (int k = 0; k < 400; ++k) {
    const Vol yo = vol();
    const uint32_t aYo = rng();
    std::vector<Otro> otros(1 + rng() % 6);
    for (Otro& o : otros) {
      o.vol = vol();
      o.a = rng();
      const float z = rng() % 2 ? 0.0f : 6 * u(rng) - 3;
      const double ang = 2 * std::numbers::pi * u(rng);
      // Anywhere, within the two reaches, or at them (or a float either side).
      const float r = std::fabs(yo.eTipo == CIL ? yo.fA : 4.0f) + std::fabs(o.vol.eTipo == CIL ? o.vol.fA : 4.0f);
      float d = 20 * u(rng);
      switch (rng() % 4) {
        case 0:
          d = r * u(rng);
          break;
        case 1:
          d = rng() % 3 == 0 ? r : std::nextafter(r, rng() % 2 ? 0.0f : 100.0f);
          break;
        default:
          break;
      }
      o.v = {float(d * std::cos(ang)), float(d * std::sin(ang)), z};
    }
    nChoques += Compara<MotorOrugas>(m, yo, aYo, otros, "tank");
    nChoques += Compara<MotorObjeto>(m, yo, aYo, otros, "object");
  }
  EXPECT_GT(nChoques, 100) << "the crowds collide often enough to mean something";
  EXPECT_LT(nChoques, 700);
}

}  // namespace

}  // namespace VELTA_UNICO
