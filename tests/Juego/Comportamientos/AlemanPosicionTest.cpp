// The German script soldier's positioning states: hooking to a predefined position (walking there
// or from where he stands), what the end of the hook does to the script, and both positioning
// states entered only once the drawn weapon is holstered.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../MundoPrueba.h"
#include "../UtilesCompor/MundoMotorPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "SigueScriptPrueba.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// A follower whose every line is an endless wait; it counts the lines it was moved past.
class SigueScriptEsperas final : public SigueScriptPrueba {
 public:
  void SiguienteOrden(CEstadoScript*) override { ++nAvances; }
  void FinScript(CEstadoScript*) override { bTiene = false; }
  int32_t GetTipoLineaActual() const override { return TL_ESPERAR_INFINITO; }

  int32_t nAvances = 0;
};

SigueScriptEsperas* g_pSigueEsperas = nullptr;
PathToolPrueba* g_pPathPosicion = nullptr;

struct AlemanPosicion : ::testing::Test {
  void SetUp() override {
    anterior = g_ServiciosMovimiento;
    anteriorUnidades = g_ServiciosUnidades;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(g_pPathPosicion = new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return g_pSigueEsperas = new SigueScriptEsperas; };
    bicho.SetToken("ALEMAN1");
    bicho.m_pMotor = &motor;
    bicho.m_Pos = {{100, 100, 0}, &sector};
    bicho.m_aAngulo = 0x40000000u;
    bicho.m_iEscenario = -1;
    otro.SetToken("OTRO");
    std::snprintf(puesto.m_szNombre, sizeof puesto.m_szNombre, "PUESTO");
    puesto.m_Pos = {{300, 100, 0}, &sector};
  }
  void TearDown() override {
    Para();
    bicho.m_pMotor = nullptr;
    bicho.m_pPosPredef = nullptr;
    puesto.m_pOcupante = nullptr;
    g_ServiciosMovimiento = anterior;
    g_ServiciosUnidades = anteriorUnidades;
  }
  void Para() {
    if (aleman) aleman->Desliga();
    aleman.reset();
  }
  // A soldier at his post is handed a script and stands in its first line, an endless wait.
  void EnScriptEsperando() {
    Para();
    mundo_prueba::Documento doc("[ ]");
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    sigue = g_pSigueEsperas;
    pt = g_pPathPosicion;
    aleman->Run();
    for (int i = 0; i < 2; ++i) {
      motor.m_eEstadoOrden = Motor::CUMPLIDO;
      aleman->Run();
    }
    ASSERT_EQ(aleman->Estados().ePatrulla, STP_EN_PUNTO_PATRULLA);
    aleman->RecibeMensaje(MSG_EJECUTA_SCRIPT, 0);
    ASSERT_TRUE(EnScript(STS_ESPERANDO));
    ASSERT_EQ(sigue->nAvances, 0);
  }
  bool EnScript(int32_t eScript) const {
    return aleman->Estados().eGlobal == STG_SCRIPT && aleman->Estados().eScript == eScript;
  }
  // Ticks with the path and motor done until the soldier leaves the state (at most n ticks).
  void HastaSalirDe(int32_t eScript, int n = 12) {
    for (int t = 0; t < n && EnScript(eScript); ++t) {
      motor.m_eEstadoOrden = Motor::CUMPLIDO;
      pt->estados.push_back(PathTool::CUMPLIDO);
      aleman->Run();
    }
  }

  mundo_prueba::EntornoMundo entorno;
  TServiciosMovimiento anterior;
  TServiciosUnidades anteriorUnidades;
  CSector sector;
  CBicho bicho, otro;
  MotorOrdenes motor;
  CPosPredef puesto;
  std::unique_ptr<CAlemanScript> aleman;
  SigueScriptEsperas* sigue = nullptr;
  PathToolPrueba* pt = nullptr;
};

// Hooking with the go flag walks (or runs) to the position; when the hook ends, done or failed
// (then logged), the follower is advanced only with the continue flag, and the line the follower
// stands on is executed either way.
TEST_F(AlemanPosicion, TheHookEndsTheLineAdvancingTheFollowerOnlyWithTheContinueFlag) {
  struct Caso {
    const char* szQue;
    bool bCorrer, bContinuar, bOcupada;
    float fVelocidad;
  };
  const Caso casos[] = {
      {"walk, continue", false, true, false, 3.0f},
      {"run, no continue", true, false, false, 5.5f},
      {"taken position, continue", false, true, true, 3.0f},
      {"taken position, no continue", true, false, true, 5.5f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    test_support::LogCapture log;
    puesto.m_pOcupante = c.bOcupada ? &otro : nullptr;
    EnScriptEsperando();
    pt->pedidos.clear();
    pt->velocidades.clear();
    bicho.m_uFlagsCursor = 0;
    aleman->EnganchandoAPosicion_Entra(&puesto, 1, EL_NORMAL, c.bCorrer ? 1 : 0, c.bContinuar ? 1 : 0);
    if (!c.bOcupada) {
      ASSERT_TRUE(EnScript(STS_ENGANCHANDO_A_POSICION));
      EXPECT_EQ(aleman->Estados().eSubScript, 0);
      EXPECT_EQ(bicho.m_uFlagsCursor & (FL_CUR_DISPARABLE | FL_CUR_ACUCHILLABLE | FL_CUR_DISTRAIBLE),
                FL_CUR_DISPARABLE | FL_CUR_ACUCHILLABLE | FL_CUR_DISTRAIBLE);
      ASSERT_FALSE(pt->velocidades.empty());
      EXPECT_FLOAT_EQ(pt->velocidades.back(), c.fVelocidad);
      EXPECT_EQ(pt->pedidos.back().x, 300.0f) << "to the position";
      aleman->Run();
      EXPECT_TRUE(EnScript(STS_ENGANCHANDO_A_POSICION)) << "still walking";
    }
    HastaSalirDe(STS_ENGANCHANDO_A_POSICION);
    EXPECT_TRUE(EnScript(STS_ESPERANDO)) << "the follower's line was executed";
    EXPECT_EQ(sigue->nAvances, c.bContinuar ? 1 : 0);
    EXPECT_EQ(log.contains("ERR: ALEMAN1 no ha podido engancharse correctamente a una Posicion.\n"), c.bOcupada)
        << log.text;
    if (!c.bOcupada) { EXPECT_EQ(puesto.m_pOcupante, &bicho); }
    Para();
    puesto.m_pOcupante = nullptr;
    bicho.m_pPosPredef = nullptr;
  }
}

// Without the go flag the soldier hooks from where he stands: no walk is ordered.
TEST_F(AlemanPosicion, WithoutTheGoFlagTheSoldierHooksWhereHeStands) {
  EnScriptEsperando();
  pt->pedidos.clear();
  aleman->EnganchandoAPosicion_Entra(&puesto, 0, EL_NORMAL, 0, 1);
  ASSERT_TRUE(EnScript(STS_ENGANCHANDO_A_POSICION));
  EXPECT_EQ(aleman->Gestor()->m_iSecuencia, GestorMovimiento::ENGANCHAR_POS);
  HastaSalirDe(STS_ENGANCHANDO_A_POSICION);
  EXPECT_TRUE(pt->pedidos.empty()) << "no walk";
  EXPECT_TRUE(EnScript(STS_ESPERANDO));
  EXPECT_EQ(sigue->nAvances, 1);
}

// A soldier with his weapon drawn holsters first; the positioning state is entered once holstered,
// with the parameters of its order.
TEST_F(AlemanPosicion, ADrawnWeaponIsHolsteredBeforeEitherStateStarts) {
  for (int32_t eScript : {STS_YENDO_A_POSICION, STS_ENGANCHANDO_A_POSICION}) {
    SCOPED_TRACE(eScript);
    EnScriptEsperando();
    GestorDisparador& d = *aleman->Disparador();
    d.m_bSeleccionada = 1;
    d.Desenfunda();
    d.m_uEstado = GestorDisparador::ST_CUMP_DESENFUNDA;
    ASSERT_TRUE(d.EstaDesenfundada());
    pt->velocidades.clear();
    if (eScript == STS_YENDO_A_POSICION)
      aleman->YendoAPosicion_Entra({{300, 100, 0}, &sector}, EL_NORMAL, 1);
    else
      aleman->EnganchandoAPosicion_Entra(&puesto, 1, EL_NORMAL, 1, 0);
    EXPECT_EQ(aleman->Estados().eGlobal, STG_ENFUNDAR);
    EXPECT_FALSE(d.EstaDesenfundada());
    EXPECT_TRUE(pt->velocidades.empty()) << "no walk before holstering";
    d.m_uEstado = GestorDisparador::ST_CUMP_ENFUNDA;
    for (int t = 0; t < 3 && !EnScript(eScript); ++t) aleman->Run();
    ASSERT_TRUE(EnScript(eScript));
    ASSERT_FALSE(pt->velocidades.empty());
    EXPECT_FLOAT_EQ(pt->velocidades.back(), 5.5f) << "the pending order kept its run flag";
    EXPECT_EQ(pt->pedidos.back().x, 300.0f);
    HastaSalirDe(eScript);
    EXPECT_TRUE(EnScript(STS_ESPERANDO));
    EXPECT_EQ(sigue->nAvances, eScript == STS_YENDO_A_POSICION ? 1 : 0) << "the hook's continue flag was kept";
    Para();
    puesto.m_pOcupante = nullptr;
    bicho.m_pPosPredef = nullptr;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
