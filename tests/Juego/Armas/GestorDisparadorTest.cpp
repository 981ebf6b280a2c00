// The soldier's shooter manager: a sniper rifle fires in the call that starts the shot and spends
// a round; close targets are fired at at once; blanks need no rounds; the manager's record comes
// back the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ArmasPrueba.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Contenedor.h"

namespace VELTA_UNICO {

namespace {

using namespace armas_prueba;

// Fixture with a German soldier whose container holds whatever Objeto puts into it. The tests that
// need items add them before Liga, so the manager finds them when it is bound. Each item's special
// info lives in the fixture, so a test can read or change the rounds behind the manager's back.
struct Disparador : ::testing::Test, MundoArmas {
  Unidad* soldado = nullptr;
  // One row per item in the order of the Objeto calls, with the rounds in the first cell. There is
  // room for four items per test. After a rifle and then a magazine, info[1][0] is the magazine's
  // rounds.
  int32_t info[4][2] = {};
  int n = 0;
  void SetUp() override {
    soldado = Nueva("SOLDADO", ALEMAN, {100, 100, 0});
    soldado->m_pContenedor = new CContenedor;
    soldado->m_pContenedor->Init(soldado);
  }
  void TearDown() override { soldado->m_pContenedor->Libera(); }
  Unidad* Objeto(const char* szToken, int32_t iTipo, int32_t iBalas = 0) {
    Unidad* u = Nueva(szToken, NEUTRAL, {100, 100, 0});
    u->m_eTipoInfoEspecial = iTipo;
    info[n][0] = iBalas;
    // The unit keeps a pointer to its row, not a copy, so rounds spent by a shot show up in info.
    // The n++ gives the next item a row of its own.
    u->m_pInfoEspecial = info[n++];
    EXPECT_EQ(soldado->m_pContenedor->MeteBicho(u), 0);
    return u;
  }
};

TEST_F(Disparador, ASniperRifleFiresAtOnceAndSpendsARound) {
  Objeto("RIFLEF", 14);
  Objeto("CARGADOR", TIPO_OBJETO_CARGADOR, 2);
  Unidad* blanco = Nueva("BLANCO", ALIADO, {400, 100, 0});
  GestorDisparador g;
  // Init without a node answers 1, yet the Liga that follows still binds the soldier and selects
  // the rifle.
  EXPECT_EQ(g.Init(nullptr), 1);
  g.Liga(soldado, "AleFrancot.ani", 0);
  // Kind 8 results from item type 14 carried by a German; the same number comes back in the saved
  // record test.
  EXPECT_EQ(g.GetTipoArma(), 8);
  EXPECT_STREQ(g.GetNombreArma(), "ARMA_ALEMAN_RIFLEF");
  // The call merely starts the drawing. The state stays at ST_EJEC_DESENFUNDA until a Run
  // completes it, and here one tick is enough.
  EXPECT_TRUE(g.DesenfundaSiHaceFalta());
  EXPECT_EQ(g.GetEstado(), GestorDisparador::ST_EJEC_DESENFUNDA);
  g.Run();
  EXPECT_EQ(g.GetEstado(), GestorDisparador::ST_CUMP_DESENFUNDA);
  EXPECT_FALSE(g.DesenfundaSiHaceFalta()) << "drawn already";
  ASSERT_TRUE(g.DisparaABicho(blanco));
  // An ASSERT, because the next check reads impactos[0] and must not run on an empty list.
  ASSERT_EQ(blanco->impactos.size(), 1u) << "fired in the same call";
  EXPECT_EQ(blanco->impactos[0].iTipo, 4);
  // The magazine was the second Objeto call, so its row is 1: it began with 2 rounds and 2 - 1 = 1
  // is left.
  EXPECT_EQ(info[1][0], 1) << "one round spent";
  // The impact has already reached the target, but the action still counts as running, so whoever
  // waits on the interface keeps waiting until later ticks finish it.
  EXPECT_EQ(g.Interfaz().GetEstado(), IGestorDisparador::ST_EJECUTANDO);
  // Ten ticks are enough for the action to end; the impact count is read again afterwards to show
  // that no tick fired a second time.
  for (int t = 0; t < 10; ++t) g.Run();
  EXPECT_EQ(g.GetEstado(), GestorDisparador::ST_CUMPLIDO);
  EXPECT_EQ(blanco->impactos.size(), 1u) << "one call fires once";
  g.Limpia();
}

// What the movement manager sees of each shooter state: only firing, holstering and drawing keep
// a walk waiting; done, holstered or drawn let it go on.
TEST_F(Disparador, TheMovementManagerSeesOnlyTheRunningStatesAsBusy) {
  struct Caso {
    uint32_t uPropio;
    int32_t iVisto;
  };
  // The manager and its interface have separate state enums. Three idle states of the manager
  // (nothing to do, holstered, drawn) all turn into the interface's ST_CUMPLIDO, while a failure
  // stays visible as ST_FALLADO.
  const Caso casos[] = {
      {GestorDisparador::ST_SIN_HACER_NADA, IGestorDisparador::ST_CUMPLIDO},
      {GestorDisparador::ST_EJECUTANDO, IGestorDisparador::ST_EJECUTANDO},
      {GestorDisparador::ST_CUMPLIDO, IGestorDisparador::ST_CUMPLIDO},
      {GestorDisparador::ST_EJEC_ENFUNDA, IGestorDisparador::ST_EJEC_ENFUNDA},
      {GestorDisparador::ST_CUMP_ENFUNDA, IGestorDisparador::ST_CUMPLIDO},
      {GestorDisparador::ST_EJEC_DESENFUNDA, IGestorDisparador::ST_EJEC_DESENFUNDA},
      {GestorDisparador::ST_CUMP_DESENFUNDA, IGestorDisparador::ST_CUMPLIDO},
      {GestorDisparador::ST_FALLADO, IGestorDisparador::ST_FALLADO},
  };
  GestorDisparador g;
  for (const Caso& c : casos) {
    // The state is written straight into a manager with no soldier bound, so the translation has
    // to depend on m_uEstado alone.
    g.m_uEstado = c.uPropio;
    EXPECT_EQ(g.Interfaz().GetEstado(), c.iVisto) << c.uPropio;
  }
}

TEST_F(Disparador, BlanksNeedNoRoundsAndNothingSelectedFiresNothing) {
  Unidad* blanco = Nueva("BLANCO", ALIADO, {150, 100, 0});
  GestorDisparador g;
  // The soldier carries nothing here, so binding selects no weapon: the kind is 0 and the shot is
  // refused even though the target stands just 50 units away.
  g.Liga(soldado, "AleFrancot.ani", 0);
  EXPECT_EQ(g.GetTipoArma(), 0);
  EXPECT_STREQ(g.GetNombreArma(), "NoSeleccionado");
  EXPECT_FALSE(g.DisparaABicho(blanco));
  EXPECT_FALSE(g.DisparaFogueo());
  // A true answer does not prove that a weapon is in hand, as the next check shows; code that must
  // know has to ask EstaDesenfundada.
  EXPECT_TRUE(g.DesenfundaSiHaceFalta()) << "nothing to draw still answers true";
  EXPECT_FALSE(g.EstaDesenfundada());
  g.Limpia();
}

// Run's shortcut for an idle shooter leaves it as the whole tick does, in every idle state and in
// each state one step away from idle (where the whole tick must run).
TEST_F(Disparador, TheIdleShortcutEndsWhereTheWholeTickDoes) {
  // One starting state: its name for failure messages, whether Ocioso must accept it, and a
  // function that puts a bound manager into it. The lambdas capture nothing, which is what lets
  // them convert to a plain function pointer.
  struct Caso {
    const char* nombre;
    bool bOcioso;
    void (*prepara)(GestorDisparador&);
  };
  // Five idle rows and seven that are not. Each of the latter differs from a ready manager by just
  // the fields its lambda sets, so a condition missing from Ocioso shows up under that row's name.
  const Caso casos[] = {
      {"ready, reloading", true, [](GestorDisparador& g) { g.m_Tiempos.m_uTemporizadorRecargando = 2; }},
      {"done", true, [](GestorDisparador& g) { g.m_uEstado = GestorDisparador::ST_CUMPLIDO; }},
      {"holstered", true, [](GestorDisparador& g) { g.m_uEstado = GestorDisparador::ST_CUMP_ENFUNDA; }},
      {"drawn", true, [](GestorDisparador& g) { g.m_uEstado = GestorDisparador::ST_CUMP_DESENFUNDA; }},
      {"failed", true, [](GestorDisparador& g) { g.m_uEstado = GestorDisparador::ST_FALLADO; }},
      {"drawing", false, [](GestorDisparador& g) { g.m_uEstado = GestorDisparador::ST_EJEC_DESENFUNDA; }},
      {"holstering", false,
       [](GestorDisparador& g) {
         g.m_uEstado = GestorDisparador::ST_EJEC_ENFUNDA;
         g.m_Anim.m_uAnimacion = GestorAnimDisparador::AN_ENFUNDAR;
         // Two ticks in total against the three that are run, so the comparison goes on past the
         // length of the animation.
         g.m_Anim.m_uTicksTotales = 2;
       }},
      {"firing", false, [](GestorDisparador& g) { g.m_uEstado = GestorDisparador::ST_EJECUTANDO; }},
      {"aiming", false,
       [](GestorDisparador& g) {
         g.m_Tiempos.m_uEstado = TiemposDisparador::ST_APUNTANDO;
         g.m_Tiempos.m_uTemporizadorApuntando = 1;
       }},
      {"animating", false,
       [](GestorDisparador& g) {
         g.m_Anim.m_uAnimacion = GestorAnimDisparador::AN_APUNTAR;
         g.m_Anim.m_uTicksTotales = 5;
       }},
      {"inventory changed", false, [](GestorDisparador& g) { g.m_bInventarioCambiado = 1; }},
      {"selected, nothing in hand", false, [](GestorDisparador& g) { g.m_bSeleccionada = 1; }},
  };
  // Flattens what a tick may change into one vector, so that a single comparison covers the
  // manager, the list's tick counter, the timers and the animation. A field that Run changes but
  // that is not listed here could differ unnoticed, so new tick state belongs in this list.
  auto huella = [](const GestorDisparador& g) {
    const TiemposDisparador& t = g.m_Tiempos;
    const GestorAnimDisparador& a = g.m_Anim;
    return std::vector<int64_t>{g.m_uEstado,
                                g.m_bSeleccionada,
                                g.m_bInventarioCambiado,
                                g.GetTipoArma(),
                                g.m_Lista.m_iTicks,
                                t.m_uEstado,
                                t.m_uTemporizadorRecargando,
                                t.m_uTemporizadorDisparando,
                                t.m_uTemporizadorApuntando,
                                t.m_uTemporizadorPredisparo,
                                a.m_uAnimacion,
                                a.m_uTicksAvanzados,
                                a.m_uTicksTotales};
  };
  for (const Caso& c : casos) {
    // Two managers on the same soldier, prepared alike: one takes the shortcut through Run, the
    // other is the reference that does the whole tick.
    GestorDisparador atajo, completo;
    for (GestorDisparador* g : {&atajo, &completo}) {
      g->Liga(soldado, "AleFrancot.ani", 0);
      // The state is set after Liga, so that nothing the binding does can overwrite it.
      c.prepara(*g);
    }
    // Checked before the first tick. Without it the comparison below would also pass if the
    // shortcut were not taken at all.
    EXPECT_EQ(atajo.Ocioso(), c.bOcioso) << c.nombre;
    for (int t = 0; t < 3; ++t) {
      atajo.Run();
      completo.RunCompleto();
      // Compared after each of the three ticks, so a failure names the first tick on which the two
      // part.
      EXPECT_EQ(huella(atajo), huella(completo)) << c.nombre << ", tick " << t;
    }
    atajo.Limpia();
    completo.Limpia();
  }
}

TEST_F(Disparador, SavedRecordComesBackTheSame) {
  EnMundo(soldado);
  Unidad* r = Objeto("RIFLEF", 14);
  Unidad* c = Objeto("CARGADOR", TIPO_OBJETO_CARGADOR, 5);
  EnMundo(r);
  EnMundo(c);
  mundo_prueba::Documento nodo("[ .DISPARADOR 1 ]");
  GestorDisparador g;
  ASSERT_EQ(g.Init(nodo.Raiz()), 0);
  g.Liga(soldado, "AleFrancot.ani", 0);
  // Puts a chosen pre-shot time into the timing part, which the loaded copy is then checked
  // against.
  g.SetTiempoPredisparoLargo();
  StreamMemoria s;
  ASSERT_EQ(g.grabacarga(true, &s), 0);
  GestorDisparador h;
  StreamMemoria e;
  e.datos = s.datos;
  // h is not bound with Liga, so the kind and the pre-shot time checked next can come from nothing
  // but the record.
  ASSERT_EQ(h.grabacarga(false, &e), 0);
  EXPECT_EQ(h.GetTipoArma(), 8);
  EXPECT_EQ(h.m_Tiempos.m_uTiempoPredisparo, TiemposDisparador::TM_LARGO);
  StreamMemoria s2;
  ASSERT_EQ(h.grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos);
  // The last byte is dropped and the cursor, moved by the earlier read, goes back to the start; a
  // record one byte short must be refused.
  e.datos.resize(e.datos.size() - 1);
  e.cursor = 0;
  GestorDisparador mal;
  EXPECT_EQ(mal.grabacarga(false, &e), 1);
  g.Limpia();
  h.Limpia();
}

// The manager's own debug entry (after the animation's and the timing's): the selection with its
// magazine, the target, its place, and whether it moves along the line of fire; one line each.
TEST_F(Disparador, DebugPanelNamesSelectionTargetAndPlace) {
  Objeto("RIFLEF", 14);
  Objeto("CARGADOR", TIPO_OBJETO_CARGADOR, 2);
  Unidad* blanco = Nueva("BLANCO", ALIADO, {400, 100, 0});
  blanco->m_iNumAtacantes = 2;
  GestorDisparador g;
  g.Liga(soldado, "AleFrancot.ani", 0);
  // The target is set by hand instead of by a shot, so the state stays at ST_SIN_HACER_NADA and
  // the magazine keeps its 2 rounds for the expected text.
  g.m_uTargetTipo = GestorDisparador::TT_BICHO;
  g.m_pBichoTarget = blanco;
  g.m_DescriptorPosTarget = blanco->m_Pos;
  DebugTraceList traza;
  traza.Init();
  g.DebugInfo(&traza);
  ASSERT_EQ(traza.GetNumEntradas(), 3);
  EXPECT_STREQ(traza.GetTitulo(2), "DISPARADOR:");
  EXPECT_STREQ(traza.GetTexto(1), "TiemposDisparador");
  EXPECT_STREQ(traza.GetTexto(2), "");
  // The sector number is taken from the target, since it depends on the test world; the rest of
  // the text is fixed down to the space after the state's name.
  const std::string esperado = std::string("\nm_bOk = false\nm_pBicho->GetToken() = SOLDADO\nm_uEstado = \"ST_SIN_HACER_NADA \"") +
                               "\nRIFLEF\npArmaSeleccionada->RequiereCargador() = true\npArmaSeleccionada->GetPrioridad() = 40" +
                               "\nCARGADOR\npCargadorGestionado->GetBalas() = 2\nTT_BICHO\nBLANCO\nNumAtacantes = 2\nSector " +
                               std::to_string(blanco->m_Pos.pSector->m_nIndice) +
                               "\nx = 400.000000, y = 100.000000, z = 0.000000" +
                               "\nTargetSeMueveEnLaDireccionALaQueApunto() = false\nm_bDebeHacerEfectoDeDisparoFogueo = false";
  EXPECT_EQ(std::string(traza.GetBody(2)), esperado);
  // An empty magazine, no target kind: the magazine line says so and nothing is said of a target.
  info[1][0] = 0;
  g.m_uTargetTipo = GestorDisparador::TT_NINGUNO;
  DebugTraceList otra;
  otra.Init();
  g.DebugInfo(&otra);
  const std::string cuerpo = otra.GetBody(2);
  // The three lines are searched for as one piece, which proves that no target line stands between
  // TT_NINGUNO and the blank-shot flag.
  EXPECT_NE(cuerpo.find("\nSin Cargador ( o cargador vacio )\nTT_NINGUNO\nm_bDebeHacerEfectoDeDisparoFogueo = false"),
            std::string::npos)
      << cuerpo;
  g.Limpia();
}

}  // namespace

}  // namespace VELTA_UNICO
