/*
 * Checks the two actions that make a walking unit leave footprints: the logical one, which calls a
 * service, and the graphic one, which adds marks to the background of the scene. Both are bound to
 * a unit and prepared with PostInit, and then each Run compares the unit's position with the last
 * one kept. The unit, its sector and its motor are held by Andante, so a test can change speed,
 * flags or place between runs. The last test takes both actions through their saved records, where
 * the loaded state must survive the first PostInit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Huellas.h"
#include "Juego/FalsosMundo.h"
#include "Juego/Animacion/AccionesPisadas.h"
#include "Juego/Animacion/ServiciosAnimacionUnidades.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Support/GlobalScope.h"
#include "Juego/Unidades/StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

// The actions ask the motor for its speed, so a settable value lets a test stop the unit without
// running any real movement.
struct MotorConVelocidad : Motor {
  float GetVelocidadActual() const override { return fVelocidad; }
  float fVelocidad = 1.0f;
};

// Only scene 0 has a background; other indices answer null.
struct EscenariosConFondo : mundo_prueba::GestorEscenariosFalso {
  GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &fondo : nullptr; }
  GEFondo3D fondo;
};

// A walking unit on a sector that takes footprints, with an action bound to it.
struct Andante {
  Andante() {
    sector.m_uFlags = SECTOR_DEJAN_HUELLAS;
    bicho.m_Pos.pSector = &sector;
    bicho.m_pMotor = motor = new MotorConVelocidad;
    // A quarter of the 32-bit turn, 2^30 out of 2^32, which the logical action must hand on as 90
    // degrees.
    bicho.m_aAngulo = 1u << 30;
  }
  // The motor belongs to this struct. It is taken off the unit before the delete, because the unit
  // is destroyed afterwards and must not find a dangling pointer.
  ~Andante() { bicho.m_pMotor = nullptr, delete motor; }
  void Mueve(float dx, float dy) { bicho.m_Pos.vPos.x += dx, bicho.m_Pos.vPos.y += dy; }
  CSector sector;
  CBicho bicho;
  MotorConVelocidad* motor;
};

std::vector<int32_t> g_Pisadas;
// Stands in for the service and keeps just the number of each footprint, so a test can check both
// how many there were and their order.
int32_t Pisada(CBicho*, float fGrados, float fVida, int32_t iNumero) {
  EXPECT_FLOAT_EQ(fGrados, 90.0f);
  EXPECT_FLOAT_EQ(fVida, 150.0f);
  g_Pisadas.push_back(iNumero);
  return 0;
}

TEST(AccionesPisadas, LogicasCada60Unidades) {
  Andante a;
  test_support::ScopedValue conPisada{g_ServiciosAnimacionUnidades.fnDejaPisadaLogica, &Pisada};
  g_Pisadas.clear();
  Ac_DejarPisadasLogicas ac;
  ASSERT_EQ(ac.Init(nullptr), 0);
  EXPECT_EQ(ac.SetPropietario(&a.bicho), 0);
  EXPECT_EQ(ac.SetPropietario(&a.bicho), 0);  // the footprint classes always answer 0
  ac.PostInit();
  // 59 units leave nothing and one more does, so a distance of exactly 60 is enough.
  a.Mueve(59, 0);
  ac.Run();
  EXPECT_TRUE(g_Pisadas.empty());
  a.Mueve(1, 0);
  ac.Run();
  EXPECT_EQ(g_Pisadas, std::vector<int32_t>{0});
  // The place of the footprint becomes the start of the next 60 units.
  EXPECT_FLOAT_EQ(ac.m_vUltimaPos.x, 60.0f);
  // Standing still leaves nothing, even when moved far; the count goes on from the last one.
  a.motor->fVelocidad = 0;
  a.Mueve(500, 0);
  ac.Run();
  EXPECT_EQ(g_Pisadas.size(), 1u);
  a.motor->fVelocidad = 1;
  // The unit that leaves no footprints, a dying one and a sector without them leave nothing.
  for (uint32_t uFlag : {FL_BICHO_QUE_NO_DEJA_HUELLAS, FL_BICHO_MURIENDO}) {
    a.bicho.m_uFlagsBicho = uFlag;
    ac.Run();
  }
  a.bicho.m_uFlagsBicho = 0;
  a.sector.m_uFlags = 0;
  ac.Run();
  EXPECT_EQ(g_Pisadas.size(), 1u);
  a.sector.m_uFlags = SECTOR_DEJAN_HUELLAS;
  ac.Run();
  // Refused runs did not move the last position, so the next footprint comes at once without a
  // further step. The 500 units give one footprint and not eight, because a Run leaves one at
  // most.
  EXPECT_EQ(g_Pisadas, (std::vector<int32_t>{0, 1}));
}

TEST(AccionesPisadas, GraficasAlternanLadoCada20Unidades) {
  Andante a;
  EscenariosConFondo escenarios;
  // The list of marks has to be initialised before the action can add to it.
  ASSERT_EQ(escenarios.fondo.m_Huellas.Init(), 0);
  CMundo mundo;
  mundo.m_pGestorEscenarios = &escenarios;
  mundo.m_iTonoHuellas = 3;  // TONO_AZUL
  // The action reaches the background through the global world, which gets its previous value back
  // when the test ends.
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  Ac_DejarPisadasGraficas ac;
  ASSERT_EQ(ac.Init(nullptr), 0);
  ac.SetPropietario(&a.bicho);
  ac.PostInit();
  for (int i = 0; i < 9; ++i) {  // 45 units along +x: two marks
    a.Mueve(5, 0);
    ac.Run();
  }
  GEHuellas& h = escenarios.fondo.m_Huellas;
  ASSERT_EQ(h.GetNumHuellas(), 2);
  EXPECT_EQ(ac.m_iNumero, 2);
  // Of the 45 units, two spans of 20 are used up. The remaining 5 are kept towards the next mark,
  // so the spacing does not drift with the length of the steps.
  EXPECT_FLOAT_EQ(ac.m_fRecorrido, 5.0f);
  // The first (even) to the right of the path (-6 along the left normal), the second to the left.
  EXPECT_FLOAT_EQ(h.GetHuella(0)->m_vPos.x, 25.0f);
  EXPECT_FLOAT_EQ(h.GetHuella(0)->m_vPos.y, -6.0f);
  EXPECT_FLOAT_EQ(h.GetHuella(1)->m_vPos.y, 6.0f);
  EXPECT_EQ(h.GetHuella(0)->m_uTipo, 4u);
  EXPECT_EQ(h.GetHuella(0)->m_iVida, 200);
  // Swimming or dying: nothing, and the last position stays.
  a.bicho.m_eEstadoFisico = FST_NADANDO;
  a.Mueve(50, 0);
  ac.Run();
  EXPECT_EQ(h.GetNumHuellas(), 2);
  // The unit now stands at x = 95, but the position kept is still that of the last run on foot.
  EXPECT_FLOAT_EQ(ac.m_vUltimaPos.x, 45.0f);
  // The scenes belong to the test, so the world lets go of them before it is destroyed.
  mundo.m_pGestorEscenarios = nullptr;
}

TEST(AccionesPisadas, RegistrosIdaYVueltaYCortados) {
  Andante a;
  a.bicho.SetToken("SOLDADO1");
  TablaBichos tabla;
  tabla.Anota(&a.bicho);
  // Loading finds the unit through this table: b is never given an owner, yet it ends up pointing
  // at the same one.
  ScopedMundoGrabacarga conTabla(tabla);
  Ac_DejarPisadasGraficas ac;
  ac.Init(nullptr);
  ac.SetPropietario(&a.bicho);
  ac.m_iNumero = 7;
  ac.m_fRecorrido = 3.5f;
  ac.m_vUltimaPos = TVector3{1, 2, 3};
  ac.m_vUltimoPaso = TVector3{4, 5, 6};
  StreamMemoria s;
  ASSERT_EQ(ac.grabacarga(true, &s), 0);
  Ac_DejarPisadasGraficas b;
  ASSERT_EQ(b.grabacarga(false, &s), 0);
  // The load must consume the whole record, since whatever is saved next in the stream starts
  // right there.
  EXPECT_EQ(s.cursor, s.datos.size());
  EXPECT_EQ(b.m_pBicho, &a.bicho);
  EXPECT_EQ(b.m_iNumero, 7);
  EXPECT_FLOAT_EQ(b.m_vUltimoPaso.z, 6.0f);
  StreamMemoria otra;
  ASSERT_EQ(b.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos);
  // The graphic action's own fields are the last 36 bytes of the record, and the count lies 24
  // bytes into them.
  EXPECT_EQ(LeeU32(s.datos, s.datos.size() - 36 + 24), 7u);

  Ac_DejarPisadasLogicas l;
  l.Init(nullptr);
  l.SetPropietario(&a.bicho);
  l.m_iNumero = 3;
  StreamMemoria sl;
  ASSERT_EQ(l.grabacarga(true, &sl), 0);
  // Both records begin with the same common part for the same unit. The logical one then adds 16
  // bytes of its own where the graphic one adds 36.
  EXPECT_EQ(sl.datos.size(), s.datos.size() - 36 + 16);
  // The unit's post-load pass runs PostInit again: the loaded count and place hold, once.
  l.m_vUltimaPos = TVector3{7, 8, 9};
  StreamMemoria sl2;
  ASSERT_EQ(l.grabacarga(true, &sl2), 0);
  Ac_DejarPisadasLogicas cargada;
  ASSERT_EQ(cargada.grabacarga(false, &sl2), 0);
  // The unit is moved away from the saved place, so the checks can tell a kept position (7) from
  // one taken afresh from the unit (50).
  a.bicho.m_Pos.vPos = TVector3{50, 50, 0};
  cargada.PostInit();
  EXPECT_EQ(cargada.m_iNumero, 3);
  EXPECT_FLOAT_EQ(cargada.m_vUltimaPos.x, 7.0f);
  cargada.PostInit();
  EXPECT_EQ(cargada.m_iNumero, 0) << "a later PostInit starts afresh";
  EXPECT_FLOAT_EQ(cargada.m_vUltimaPos.x, 50.0f);
  for (StreamMemoria* p : {&s, &sl}) {
    StreamMemoria cortada;
    // The cut falls inside the class's own last field, after the common part has been read without
    // trouble.
    cortada.datos.assign(p->datos.begin(), p->datos.end() - 2);
    Ac_DejarPisadasGraficas g;
    Ac_DejarPisadasLogicas lg;
    EXPECT_EQ(p == &s ? g.grabacarga(false, &cortada) : lg.grabacarga(false, &cortada), 1);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
