// The switch on a small world: the names it resolves once, what each use tells its units and does
// to its cables, the viewer on its first unit, and its saved lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FalsosMundo.h"
#include "../Unidades/StreamMemoria.h"
#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporInterruptor.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// A switch, two units that record what they are told, and one cable that can be electrified. Each
// test prepares c with its own keys, then calls PostInit to turn the names into pointers.
struct Interruptor : fijos_prueba::Mundo {
  fijos_prueba::Registro rLuz, rVapor;
  CBicho* luz = nullptr;
  CBicho* vapor = nullptr;
  CCable* cable = nullptr;
  ComporInterruptor c;
  CBicho* interruptor = nullptr;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    // The cable's data name the scenario PATIO, so the scenario must exist before the cable's
    // Init.
    auto* g = new mundo_prueba::GestorEscenariosFalso();
    g->escenarios.resize(1);
    g->escenarios[0].sNombre = "PATIO";
    w.m_pGestorEscenarios = g;
    // This token has exactly 31 characters, the longest that is kept whole.
    luz = Unidad("BOMBILLA_LARGA_DE_TREINTA_Y_UNO", {20, 20, 0});
    luz->m_pComportamiento = &rLuz;
    Mete(luz);
    vapor = Unidad("VAPOR", {20, 20, 0});
    vapor->m_pComportamiento = &rVapor;
    Mete(vapor);
    mundo_prueba::Documento d("[ .ESC PATIO .TOKEN CABLE_1 .ELECTRIFICABLE 1 .NODOS ( [ .POS ( 0 0 0 ) ] [ .POS ( 50 0 0 ) ] ) ]");
    cable = new CCable();
    ASSERT_EQ(cable->Init(d.Raiz()), 0);
    w.m_lCables.Anade(cable);
    interruptor = Unidad("INTERRUPTOR", {50, 50, 0});
    Mete(interruptor);
  }
  // Sends n uses and then runs one tick. The message only notes the use and Run does the toggling,
  // so three uses before one Run toggle once.
  void Usa(int n = 1) {
    for (int i = 0; i < n; ++i) interruptor->RecibeMensaje(MSG_ACTUASOBRE, 0);
    c.Run();
  }
  static std::vector<int32_t> Mensajes(const fijos_prueba::Registro& r) {
    std::vector<int32_t> v;
    for (const auto& m : r.mensajes) v.push_back(m.first);
    return v;
  }
};

// The position before the use decides. Starting at 1, a use sends MSG_APAGATE, electrifies the
// cable and leaves 0; the next sends MSG_ENCIENDETE, takes the current off and leaves 1.
TEST_F(Interruptor, EachUseTogglesItsUnitsAndCablesByThePositionItHad) {
  test_support::LogCapture log;
  ASSERT_EQ(Prepara(c, interruptor,
                    ".ENCENDIDO 1 .TIPO_INTERRUPTOR palanca "
                    ".TBICHOSACTIVABLES ( BOMBILLA_LARGA_DE_TREINTA_Y_UNO_MAS VAPOR NADIE ) .TCABLESACTIVABLES ( CABLE_1 )"),
            0);
  EXPECT_NE(log.text.find("ERR: Token Excede del tama"), std::string::npos) << "32 characters or more are cut";
  EXPECT_EQ(interruptor->m_eTipoInfoEspecial, INFO_ESPECIAL_INTERRUPTOR);
  ASSERT_EQ(InfoInterruptorDe(interruptor), &c.m_Info);
  EXPECT_EQ(c.m_Info.iTipo, INTERRUPTOR_PALANCA);
  EXPECT_NE(interruptor->m_uFlagsUsable & FU_INTERRUPTOR, 0u);
  c.PostInit();
  // The name in the data has 35 characters and is cut to 31, which drops _MAS and leaves the
  // lamp's token. NADIE matches no unit and leaves no null in the list.
  EXPECT_EQ(c.m_Bichos, (std::vector<CBicho*>{luz, vapor})) << "the cut token matches; an unknown one is dropped";
  EXPECT_EQ(c.m_Cables, (std::vector<CCable*>{cable}));
  Usa(3);
  EXPECT_EQ(Mensajes(rLuz), (std::vector<int32_t>{MSG_APAGATE})) << "several uses in one tick are one";
  EXPECT_EQ(Mensajes(rVapor), (std::vector<int32_t>{MSG_APAGATE}));
  EXPECT_TRUE(cable->EstaElectrificado());
  EXPECT_EQ(c.m_Info.bEncendido, 0);
  Usa();
  EXPECT_EQ(Mensajes(rLuz), (std::vector<int32_t>{MSG_APAGATE, MSG_ENCIENDETE}));
  EXPECT_FALSE(cable->EstaElectrificado());
  EXPECT_EQ(c.m_Info.bEncendido, 1);
  c.Run();
  EXPECT_EQ(rLuz.mensajes.size(), 2u) << "no use, no toggle";
}

TEST_F(Interruptor, AnUnknownTypeIsNoneAndASwitchWithoutNamesOnlyToggles) {
  test_support::LogCapture log;
  ASSERT_EQ(Prepara(c, interruptor, ".TIPO_INTERRUPTOR BOTON"), 0);
  EXPECT_EQ(c.m_Info.iTipo, INTERRUPTOR_NULO);
  c.PostInit();
  EXPECT_NE(log.text.find("El interruptor de Token INTERRUPTOR no tiene elementos activables."), std::string::npos);
  Usa();
  // Without .ENCENDIDO the switch starts off, so one use leaves it on.
  EXPECT_EQ(c.m_Info.bEncendido, 1);
  ComporInterruptor d;
  mundo_prueba::Documento doc("[ ]");
  ASSERT_EQ(d.Init(doc.Raiz()), 0);
  // A missing type and an unknown one differ: the first gives the generic switch, the second none.
  EXPECT_EQ(d.m_Info.iTipo, INTERRUPTOR_GENERICO);
}

TEST_F(Interruptor, AViewerOnTheFirstUnitStaysUntilTwentyFiveTicksAfterTheUse) {
  ASSERT_EQ(Prepara(c, interruptor, ".TBICHOSACTIVABLES ( VAPOR )"), 0);
  c.PostInit();
  interruptor->RecibeMensaje(MSG_VOY_A_ACTUAR, 0);
  EXPECT_EQ(c.m_Info.bVisorAbierto, 1);
  EXPECT_EQ(c.m_Info.pMostrado, vapor);
  // -1 means the countdown has not begun, so the hundred ticks below do not close the viewer.
  EXPECT_EQ(c.m_Info.iCuentaVisor, -1);
  for (int32_t t = 0; t < 100; ++t) c.Run();
  EXPECT_EQ(c.m_Info.bVisorAbierto, 1) << "open while the use does not come";
  Usa();
  // The Run inside Usa takes the use and starts the count. The 24 runs of this loop leave the
  // viewer open, and the next one, the 25th, closes it.
  for (int32_t t = 1; t < ComporInterruptor::TICKS_VISOR; ++t) c.Run();
  EXPECT_EQ(c.m_Info.bVisorAbierto, 1);
  c.Run();
  EXPECT_EQ(c.m_Info.bVisorAbierto, 0);
  EXPECT_EQ(c.m_Info.pMostrado, nullptr);
}

TEST_F(Interruptor, ItsSavedListsAreTheOnesItHadAndCountsPastTheBytesAreRefused) {
  TablaBichos tabla;
  ScopedMundoGrabacarga servicios{tabla};
  tabla.Anota(interruptor);
  tabla.Anota(vapor);
  ASSERT_EQ(Prepara(c, interruptor, ".TBICHOSACTIVABLES ( VAPOR )"), 0);
  c.PostInit();
  // A use still waiting for its Run is saved too, so the record is taken with one pending.
  c.m_Info.uUso = 1;
  StreamMemoria s;
  ASSERT_EQ(c.grabacarga(true, &s), 0);
  ComporInterruptor d;
  interruptor->m_pComportamiento = &d;
  StreamMemoria e;
  e.datos = s.datos;
  ASSERT_EQ(d.grabacarga(false, &e), 0);
  EXPECT_EQ(d.m_Bichos, (std::vector<CBicho*>{vapor}));
  // The record carries the resolved units, not their names, so the loaded switch needs no PostInit
  // to find them.
  EXPECT_TRUE(d.m_NombresBichos.empty());
  // Loading fills the switch; PostCarga then points the unit's special info at the loaded object.
  d.PostCarga();
  EXPECT_EQ(interruptor->m_pInfoEspecial, &d.m_Info);
  StreamMemoria f;
  ASSERT_EQ(d.grabacarga(true, &f), 0);
  EXPECT_EQ(f.datos, s.datos);
  // The units' count: four bytes before the one reference and the cables' count.
  StreamMemoria g;
  g.datos = s.datos;
  // Counted from the end: 4 bytes of cable count, 4 + 6 of the reference to VAPOR, and the 4 of
  // the units' count itself. Setting its highest byte to 0x7F turns 1 into 0x7F000001, over two
  // thousand million units, which the load must refuse.
  const size_t iCuenta = g.datos.size() - 4 - (4 + 6) - 4;
  g.datos[iCuenta + 3] = 0x7F;
  ComporInterruptor h;
  EXPECT_EQ(h.grabacarga(false, &g), 1);
  // d dies with this test body while the unit lasts until TearDown, so the unit is given back the
  // fixture's own behaviour.
  interruptor->m_pComportamiento = &c;
}

}  // namespace

}  // namespace VELTA_UNICO
