// A unit built from its record: the complete record gives every field and component; each
// malformed record of tests/fixtures/bichos/REGISTROS.MSB gives its lines and result and leaves
// nothing behind; placement on the floor, nested units, the short set-up of code-made units.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../MundoPrueba.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Support/CapturaLog.h"
#include "UnidadesPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;
using namespace unidades_prueba;

// GoogleTest builds a new fixture for each test, so the records are parsed again each time. The
// document is a member because the record pointers handed to Init are looked up in it and must
// stay valid for the whole test.
struct BichoInit : ::testing::Test {
  EntornoUnidades entorno;
  Documento registros{LeeTexto(std::string(VELTA_FIXTURE_DIR) + "/bichos/REGISTROS.MSB")};
  const CMsb* Registro(const char* sz) { return registros.Raiz()->GetTagged(sz); }
};

TEST_F(BichoInit, TheCompleteRecordGivesEveryFieldAndComponent) {
  test_support::LogCapture log;
  CBicho b;
  // ASSERT rather than EXPECT, here and on the pointers below, because the lines after them
  // dereference what Init should have made.
  ASSERT_EQ(b.Init(Registro("COMPLETO"), nullptr), 0) << log.text;
  EXPECT_EQ(b.m_bInicializado, 1);
  EXPECT_STREQ(b.m_szToken, "SOLDADO1");
  EXPECT_EQ(b.m_iEscenario, 0);
  ASSERT_TRUE(b.m_Pos.pSector);
  // A full turn is 2^32, so 0x40000000 (2^30) is a quarter turn, 90 degrees.
  EXPECT_EQ(b.m_aAngulo, 0x40000000u);
  EXPECT_FLOAT_EQ(b.m_fRadioExtraManejo, 7.5f);
  ASSERT_TRUE(b.m_pVolColision);
  EXPECT_EQ(b.m_pVolColision->m_eTipo, CVolumenColision::VOL_CILINDRO);
  EXPECT_EQ(b.m_eTipoColision, COLISION_PEATON);
  EXPECT_TRUE(b.m_pVista && b.m_pAnimador && b.m_pMotor && b.m_pZonaSeleccion && b.m_pComportamiento);
  EXPECT_EQ(b.m_pComportamiento->GetBicho(), &b);
  EXPECT_EQ(b.m_ListaAcciones.Num(), 2);
  EXPECT_EQ(b.m_eColorLibreta, LIBRETA_ALEMAN);
  EXPECT_EQ(b.m_eBando, ALEMAN);
  EXPECT_EQ(b.m_eBandoInicial, ALEMAN);
  EXPECT_EQ(b.m_uVehiculos, 0x3u);
  EXPECT_EQ(b.m_uPuedeConducir, 0x11u);
  ASSERT_TRUE(b.m_pInfoCuadricula);
  EXPECT_EQ(b.m_pInfoCuadricula->iAncho, 2);
  EXPECT_EQ(b.m_pInfoCuadricula->iAlto, 3);
  EXPECT_EQ(b.m_pInfoCuadricula->iClase, 67);
  EXPECT_EQ(b.m_bIconoDeComportamiento, 1);
  EXPECT_EQ(b.m_iVida, 120);
  EXPECT_EQ(b.m_iVidaInicial, 120);
  EXPECT_EQ(b.m_iTipoTraza, 3);
  // The four characters are packed with the first in the highest byte: S 0x53, O 0x4F, L 0x4C, D
  // 0x44.
  EXPECT_EQ(b.m_uHTip, 0x534F4C44u);  // "SOLD"
  EXPECT_EQ(b.m_bTransferibleAAleman, 1);
  EXPECT_EQ(b.m_bTransferibleAChusma, 0);
  EXPECT_EQ(b.m_iPesoGramos, 2500);
  EXPECT_EQ(b.m_uFlagsFlasheo, FL_BICHO_FLASHEABLE | FL_BICHO_ENEMIGO_FLASHEABLE);
  ASSERT_TRUE(b.m_pszJpg);
  EXPECT_STREQ(b.m_pszJpg, "FOTO.JPG");
  EXPECT_TRUE(b.m_pEncuesta && b.m_pUltimoPaso);
  // The floor of the sector holds the unit (FLOTANDO not set).
  EXPECT_FLOAT_EQ(b.m_Pos.vPos.z, b.m_Pos.pSector->GetAltura(100, 80));
  EXPECT_NE(b.m_uFlagsBicho & FL_BICHO_MOVIDO, 0u);
  // Only error lines fail the test; a line marked WAR would pass.
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// One malformed record and what Init must do with it. A result of 0 means the unit is still built
// despite the defect, 1 that Init fails. The lines are fragments that must appear somewhere in the
// log, in no checked order; an empty list demands nothing of the log.
struct CasoMalformado {
  const char* szRegistro;
  int32_t iResultado;
  const char* szToken;
  std::vector<const char*> lineas;
};

TEST_F(BichoInit, MalformedRecordsLogTheirLinesAndLeaveNothingBehind) {
  // Not every defect is fatal. An empty zone, unknown classes and an overlong token still give 0,
  // the token being cut to its first 31 characters. A fault in a component gives 1 even where its
  // log line says the component was not necessary.
  const std::vector<CasoMalformado> casos = {
      {"SIN_TOKEN", 1, "DESCONOCIDO",
       {"WAR: No Encontrado Tag: TOKEN\n", "Token del bicho no encontrado\n", "ERR: No Encontrado Tag: TOKEN\n",
        "ERR: Se Produjo un error al cargar el bicho: DESCONOCIDO\n"}},
      {"SIN_POS", 1, "PERDIDO",
       {"WAR: No Encontrado Tag: POS\n", "ERR: No Encontrado Tag: POS\n",
        "ERR: Se Produjo un error al cargar el bicho: PERDIDO\n"}},
      {"POS_SIN_ESC", 1, "SINESC",
       {"No encuentro ESC (Escenario) dentro de un .POS\n", "ERR: Init_Posicion devolvio un RET_FAIL\n"}},
      {"ZONA_VACIA", 0, "CAJA",
       {"WAR: No Encontrado Index numero: 0\n",
        "WAR: El bicho CAJA no tiene definida zona de selecci\xF3n. Creando una cil\xEDndrica.\n"}},
      {"CLASES_DESCONOCIDAS", 0, "RARO", {}},
      {"ANIMADOR_DESCONOCIDO", 1, "SINANIM",
       {"ERR: BICHO: 'SINANIM' NO SE HA PODIDO CREAR EL ANIMADOR.",
        "ERR: Init_Animador devolvio un RET_FAIL aunque no era necesario\n"}},
      {"ACCION_SIN_REGISTRO", 1, "ACTOR",
       {"WAR: No Encontrado Index numero: 1\n", "ERR: Init_ListaAcciones devolvio RET_FAIL en bicho ACTOR\n",
        "ERR: Init_Acciones devolvio un RET_FAIL aunque no era necesario\n"}},
      {"VEHICULOS_NO_LISTA", 1, "COCHE", {"ERR: Init_Vehiculos devolvio un RET_FAIL aunque no era necesario\n"}},
      {"COMPOR_FALLA", 1, "MALO",
       {"ERR: pCom->Init devolvio un RET_FAIL\n", "ERR: Init_Comportamiento devolvio RET_FAIL en bicho MALO\n",
        "ERR: Init_Comportamiento devolvio un RET_FAIL aunque no era necesario\n"}},
      {"HABITACULO_SIN_DATOS", 1, "CASCO",
       {"ERR: Init_Habitaculo devolvio un RET_FAIL aunque no era necesario\n",
        "ERR: Se Produjo un error al cargar el bicho: CASCO\n"}},
      {"TOKEN_LARGO", 0, "UN_TOKEN_MUY_LARGO_DE_MAS_DE_TR",
       {"ERR: Token Excede del tama\xF1o UN_TOKEN_MUY_LARGO_DE_MAS_DE_TREINTA_Y_UNO \n"}},
  };
  for (const CasoMalformado& c : casos) {
    SCOPED_TRACE(c.szRegistro);
    test_support::LogCapture log;
    {
      // The inner block destroys the unit before the live objects are counted, while the log,
      // declared outside it, is still there for the messages.
      CBicho b;
      EXPECT_EQ(b.Init(Registro(c.szRegistro), nullptr), c.iResultado) << log.text;
      // The token outlives the release after a failure, so the unit can still be named; a record
      // without one leaves DESCONOCIDO.
      EXPECT_STREQ(b.m_szToken, c.szToken);
      for (const char* sz : c.lineas) EXPECT_TRUE(log.contains(sz)) << sz << "\n" << log.text;
      if (c.iResultado != 0) {
        // Released whole: no component survives the failure.
        EXPECT_EQ(b.m_bInicializado, 0);
        EXPECT_FALSE(b.m_pMotor || b.m_pVista || b.m_pComportamiento || b.m_pEncuesta || b.m_pUltimoPaso ||
                     b.m_pVolColision || b.m_pZonaSeleccion || b.m_pAnimador);
        EXPECT_EQ(b.m_ListaAcciones.Num(), 0);
      }
    }
    // Checked for successful records too: there it is the destructor that must have released the
    // components.
    EXPECT_EQ(Vivos(), 0);
  }
}

TEST_F(BichoInit, ContainerLogicalStatesAndCabinComeFromTheirKeys) {
  test_support::LogCapture log;
  {
    CBicho b;
    ASSERT_EQ(b.Init(Registro("COMPONENTES"), nullptr), 0) << log.text;
    // The three pointers are checked before the tick, which would otherwise pass without running
    // the cabin or the container.
    ASSERT_TRUE(b.m_pContenedor && b.m_pGEL && b.m_pHabitaculo);
    EXPECT_EQ(b.m_pContenedor->GetDueno(), &b);
    // One tick runs the cabin and the container with the unit.
    b.Run();
  }
  {
    CBicho b;  // SINMOCHILA: no container from CONTENEDOR
    ASSERT_EQ(b.Init(Registro("SIN_MOCHILA"), nullptr), 0) << log.text;
    EXPECT_FALSE(b.m_pContenedor);
  }
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

TEST_F(BichoInit, WithoutTokenNoComponentOfTheChainIsMade) {
  CBicho b;
  // The count is compared with its value before Init, so motors made earlier do not matter. The
  // token is needed before anything else: without it Init gives up before the motor.
  const int32_t nAntes = MotoresCreados();
  EXPECT_EQ(b.Init(Registro("SIN_TOKEN"), nullptr), 1);
  EXPECT_EQ(MotoresCreados(), nAntes);
  // POS was not read: the unit is wherever the floor search put the origin.
  EXPECT_NE(b.m_Pos.vPos.x, 100.0f);
}

TEST_F(BichoInit, UnknownClassesMakeNothingAndAnEmptyZoneIsTheDefaultCylinder) {
  CBicho raro;
  ASSERT_EQ(raro.Init(Registro("CLASES_DESCONOCIDAS"), nullptr), 0);
  // The pointers are joined with an or, so a single component made from an unknown class is enough
  // to fail. Init still returns 0: an unknown class is not an error.
  EXPECT_FALSE(raro.m_pVolColision || raro.m_pVista || raro.m_pMotor || raro.m_pZonaSeleccion ||
               raro.m_pComportamiento);
  CBicho caja;
  ASSERT_EQ(caja.Init(Registro("ZONA_VACIA"), nullptr), 0);
  ASSERT_TRUE(caja.m_pZonaSeleccion);
  // The environment records the zones created, and the last entry belongs to this unit, since the
  // one before it made no zone.
  EXPECT_EQ(entorno.zonas.back(), "cilindro 10 50");
}

TEST_F(BichoInit, ALifeTheBehaviourSetIsKept) {
  CBicho b;
  ASSERT_EQ(b.Init(Registro("COMPOR_PONE_VIDA"), nullptr), 0);
  // The behaviour sets the life during its own set-up, and no other step of Init may write over
  // it.
  EXPECT_EQ(b.m_iVida, 55);
}

TEST_F(BichoInit, MisplacedUnitsGoOntoAFloor) {
  test_support::LogCapture log;
  CBicho alto;
  ASSERT_EQ(alto.Init(Registro("MAL_COLOCADO"), nullptr), 0);
  ASSERT_TRUE(alto.m_Pos.pSector);
  // Only the height is corrected: the expected floor is the one at the record's own x 100, y 80.
  EXPECT_FLOAT_EQ(alto.m_Pos.vPos.z, alto.m_Pos.pSector->GetAltura(100, 80));
  EXPECT_TRUE(log.contains("ERR: El Bicho ALTO Esta inicializado en una posicion Erronea le modifique la Z"));
  CBicho fuera;
  ASSERT_EQ(fuera.Init(Registro("FUERA_DE_MAPA"), nullptr), 0);
  CMapaSectores* pMapa = entorno.m.mundo.GetMapaSectores(0);
  // With no floor at its x and y, the unit is moved to the first sector of its scenario, and the
  // log says so with a different line from the height correction.
  EXPECT_EQ(fuera.m_Pos.pSector, pMapa->GetSectorPorIndice(0));
  EXPECT_TRUE(log.contains("ERR: El Bicho FUERA Esta inicializado en una posicion Erronea lo muevo a"));
}

TEST_F(BichoInit, ANestedUnitTakesItsParentsPlaceAndAFailedOneFailsTheParent) {
  CBicho padre;
  ASSERT_EQ(padre.Init(Registro("COMPLETO"), nullptr), 0);
  // The child's record is taken out of PADRE and built under another, complete unit, so that the
  // inheritance of place is tested apart from the parent's own Init, which fails below.
  const CMsb* pHijo = Registro("PADRE")->GetTagged("BICHOS")->GetIndexed(0);
  CBicho hijo;
  ASSERT_EQ(hijo.Init(pHijo, &padre), 0);
  EXPECT_EQ(hijo.m_iEscenario, padre.m_iEscenario);
  EXPECT_FLOAT_EQ(hijo.m_Pos.vPos.x, padre.m_Pos.vPos.x);
  EXPECT_FLOAT_EQ(hijo.m_Pos.vPos.y, padre.m_Pos.vPos.y);
  EXPECT_EQ(hijo.m_Pos.pSector, padre.m_Pos.pSector);
  // The parent has neither cabin nor container: the world refuses its child, and the parent fails.
  test_support::LogCapture log;
  CBicho camioneta;
  EXPECT_EQ(camioneta.Init(Registro("PADRE"), nullptr), 1);
  EXPECT_TRUE(log.contains("ERR: g_pMundo->Init_Bichos devolvio un RET_FAIL aunque no era necesario\n")) << log.text;
}

TEST_F(BichoInit, InitAgainReleasesTheOldComponentsFirst) {
  CBicho b;
  ASSERT_EQ(b.Init(Registro("COMPLETO"), nullptr), 0);
  ASSERT_EQ(b.Init(Registro("COMPLETO"), nullptr), 0);
  // Two and not four: the first set of actions was released before the second was read.
  EXPECT_EQ(b.m_ListaAcciones.Num(), 2);
  // Released by hand so that the count can be checked while the unit is still in scope.
  b.Libera();
  EXPECT_EQ(Vivos(), 0);
}

TEST_F(BichoInit, InitConTokenOwnsTheDescriptorItIsGiven) {
  test_support::LogCapture log;
  CBicho lampara;
  // InitConToken takes over the descriptor whatever the outcome, so the test deletes none of them:
  // with a point the unit keeps it, without one it is freed and the unit's pointer stays null.
  auto* pConPunto = new CPuntoManejo();
  pConPunto->PorDefecto();
  ASSERT_EQ(lampara.InitConToken("LAMPARA", "NEUTRAL", "LAMP", pConPunto), 0);
  EXPECT_EQ(lampara.m_pPuntoManejo, pConPunto);
  EXPECT_EQ(lampara.m_uHTip, 0x4C414D50u);
  EXPECT_EQ(lampara.m_bInicializado, 1);
  EXPECT_TRUE(lampara.m_pEncuesta && lampara.m_pUltimoPaso);
  // A descriptor without a point is freed (ASan reports a leak otherwise).
  CBicho otra;
  ASSERT_EQ(otra.InitConToken("OTRA", "ALIADO", nullptr, new CPuntoManejo()), 0);
  EXPECT_EQ(otra.m_pPuntoManejo, nullptr);
  EXPECT_EQ(otra.m_eBando, ALIADO);
  // The unit was given a null tip, which packs to 0 instead of failing.
  EXPECT_EQ(otra.m_uHTip, 0u);
  // An unknown side leaves the unit uninitialised.
  CBicho mala;
  // Side names are matched with their case: ALIADO and NEUTRAL are accepted above, but lower-case
  // aleman is unknown and gives 1.
  EXPECT_EQ(mala.InitConToken("MALA", "aleman", "", new CPuntoManejo()), 1);
  EXPECT_EQ(mala.m_bInicializado, 0);
  CBicho nula;
  // A null token is logged as an error, yet the call still returns 0.
  EXPECT_EQ(nula.InitConToken(nullptr, "NEUTRAL", "", nullptr), 0);
  EXPECT_TRUE(log.contains("ERR: Token Nulo == NULL\n"));
}

}  // namespace

}  // namespace VELTA_UNICO
