// The world's contact passes reach a unit's motor through the contact base: the units touching
// it, the vehicles that ran into it and the blasts that reached it land in the motor's own lists,
// with the motor's kind filter; its next step empties them, and a unit leaving the world leaves them.
#include <gtest/gtest.h>

#include <span>

#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Motor.h"
#include "UnidadesPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace unidades_prueba;

constexpr TFilaExplosion kTabla[] = {{0, 0, 0, 0, 0}, {10.0f, 60.0f, 5, 20.0f, 8}};

struct ContactosMotorMundo : ::testing::Test {
  EntornoUnidades e;
  CMundo& w = e.m.mundo;
  test_support::ScopedValue<std::span<const TFilaExplosion>> tabla{g_TablaExplosiones, std::span(kTabla)};

  void SetUp() override {
    // As the program wires it: the unit's motor is its contact lists.
    g_ServiciosMundo.fnContactosMotor = [](IBicho* b) -> CContactosMotor* { return b->m_pMotor; };
    if (!w.m_pDetectorColisiones) {
      w.m_pDetectorColisiones = new CDetectorColisiones;
      ASSERT_EQ(w.m_pDetectorColisiones->Init(), 0);
    }
  }
  // A colliding unit of the yard with a cylinder of radius 10 and height 50 and a base motor.
  CBicho* Nuevo(const char* szToken, int32_t iTipoColision, float x, float y) {
    auto* p = new CBicho;
    p->SetToken(szToken);
    p->m_eTipoColision = iTipoColision;
    p->m_Pos.vPos = {x, y, 0};
    p->m_Pos.pSector = w.GetMapaSectores(0)->GetSector2D(x, y);
    EXPECT_TRUE(p->m_Pos.pSector) << szToken;
    auto* c = new Cilindro;
    c->Init(50, 10);
    p->m_pVolColision = c;
    auto* m = new Motor;
    CBicho* pDueno = p;
    EXPECT_EQ(m->Inicializa(pDueno), 0);
    p->m_pMotor = m;
    EXPECT_EQ(w.MeteBicho(p), 0);
    EXPECT_EQ(w.MeteBichoEnListas(p, FL_LISTA_CHOC), 0);
    w.AplicaListasDiferidas();
    return p;
  }
};

TEST_F(ContactosMotorMundo, TheDetectorsContactsLandInTheMotorsLists) {
  CBicho* a = Nuevo("A", TIPO_COLISION_PEATON, 40, 40);
  CBicho* b = Nuevo("B", TIPO_COLISION_PEATON, 55, 40);      // within a pedestrian's reach of A
  CBicho* v = Nuevo("V", TIPO_COLISION_VEHICULO, 40, 58);    // a vehicle overlapping A
  CBicho* o = Nuevo("O", 5, 24, 40);                         // another kind overlapping A
  v->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  o->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  w.m_pDetectorColisiones->Run();
  const Motor& ma = *a->m_pMotor;
  // Two pedestrians this close are found by both scans: each motor hears of the other twice.
  EXPECT_EQ(ma.m_Contactos, (std::vector<CBicho*>{b, b}));
  EXPECT_EQ(b->m_pMotor->m_Contactos, (std::vector<CBicho*>{a, a}));
  // The vehicle ran into A: a run-over contact; the heavier-numbered kind is ignored.
  ASSERT_EQ(ma.m_Atropellos.size(), 1u);
  EXPECT_EQ(ma.m_Atropellos[0].pBicho, v);
  EXPECT_EQ(ma.m_Atropellos[0].bPresente, 1);
  // The vehicle keeps nothing of a pedestrian (a lighter kind); the other kind keeps A and V.
  EXPECT_TRUE(v->m_pMotor->m_Contactos.empty());
  EXPECT_EQ(o->m_pMotor->m_Contactos, std::vector<CBicho*>{a});
  // The motor's step reads and empties them.
  a->m_pMotor->Run();
  EXPECT_TRUE(ma.m_Contactos.empty());
  EXPECT_TRUE(ma.m_Atropellos.empty());
}

TEST_F(ContactosMotorMundo, BlastsBecomeImpactsAndALeavingUnitLeavesTheLists) {
  CBicho* a = Nuevo("A", TIPO_COLISION_PEATON, 40, 40);
  CBicho* b = Nuevo("B", TIPO_COLISION_PEATON, 55, 40);
  ASSERT_EQ(w.CreaExplosion({40, 50, 0}, a->m_Pos.pSector, 1, b), 0);
  w.ActualizaExplosiones();
  const Motor& ma = *a->m_pMotor;
  ASSERT_FALSE(ma.m_Impactos.empty());
  const TImpactoMotor& i = ma.m_Impactos[0];
  EXPECT_EQ(i.bPorDummy, 0);
  EXPECT_EQ(i.vCentro.y, 50.0f);
  EXPECT_EQ(i.pSector, a->m_Pos.pSector);
  EXPECT_EQ(i.pCausante, b);
  EXPECT_EQ(i.iPalabra, 5);
  EXPECT_EQ(i.iPalabra2, 1);
  w.m_pDetectorColisiones->Run();
  ASSERT_EQ(ma.m_Contactos, (std::vector<CBicho*>{b, b}));
  w.SacaBicho(b);
  w.BorraBichosPendientes();
  EXPECT_TRUE(ma.m_Contactos.empty());
  for (const TImpactoMotor& im : ma.m_Impactos) EXPECT_EQ(im.pCausante, nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
