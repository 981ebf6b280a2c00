// The sample mission's units, built as real units from DATA\MISIONES\MUESTRA\MUNDO.MSB of the
// built DATA tree: the truck's cabin, the box with what it holds, the guard's logical state and
// dummy, the squad member's backpack and grid. Two runs of the same mission tick headless with
// the same per-tick world checksum, which covers the units.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/Fondo3D.h"

#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Support/CapturaLog.h"
#include "UnidadesPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace unidades_prueba;

// The sample's sprite unit (BANDERA) reads its 2D animation through the animation module and puts
// its entity in its scenario's scene: the fake scenario manager gets a 3D scene per scenario.
struct GestorEscenariosConEscenas : mundo_prueba::GestorEscenariosFalso {
  std::vector<std::unique_ptr<GEFondo3D>> escenas;
  int32_t Init(const CMsb* pLista, const CMsb* pBase, const char* szMision, int32_t iModoLuz) override {
    const int32_t r = mundo_prueba::GestorEscenariosFalso::Init(pLista, pBase, szMision, iModoLuz);
    for (size_t i = 0; i < escenarios.size(); ++i) {
      escenas.push_back(std::make_unique<GEFondo3D>());
      EXPECT_EQ(escenas.back()->Init3D(1), 0);
    }
    return r;
  }
  GEFondo3D* GetFondo(int32_t i) override { return Valido(i) ? escenas[size_t(i)].get() : nullptr; }
};

struct ConSprites {
  decltype(g_ServiciosMundo.fnCreaGestorEscenarios) fnAntes = g_ServiciosMundo.fnCreaGestorEscenarios;
  ConSprites() {
    Animador::IniciaModulo();
    g_ServiciosMundo.fnCreaGestorEscenarios = []() -> IGestorEscenarios* { return new GestorEscenariosConEscenas; };
  }
  ~ConSprites() {
    g_ServiciosMundo.fnCreaGestorEscenarios = fnAntes;
    Animador::LiberaModulo();
  }
  ConSprites(const ConSprites&) = delete;
  ConSprites& operator=(const ConSprites&) = delete;
};

struct Corrida {
  int32_t iInit = -1;
  std::string log;
  std::vector<uint64_t> sumas;
};

// The classes the sample's patrolling soldier names are the test's own here: this test is about
// components (it loads no figures and plans no paths); the program's test walks the patrol.
TEntradaRegistro<CComportamiento> g_ComporMuestra[] = {{"ComporPrueba", Nuevo<CComportamiento, ComporPrueba>},
                                                       {"ComporPatrullero", Nuevo<CComportamiento, ComporPrueba>}};
TEntradaRegistro<Motor> g_MotoresMuestra[] = {{"MotorPrueba", Nuevo<Motor, MotorPrueba>},
                                              {"MotorPeaton", Nuevo<Motor, MotorPrueba>},
                                              {"MotorRuedas", Nuevo<Motor, MotorPrueba>},
                                              {"MotorOrugas", Nuevo<Motor, MotorPrueba>},
                                              {"MotorZodiac", Nuevo<Motor, MotorPrueba>},
                                              {"MotorPuntos", Nuevo<Motor, MotorPrueba>},
                                              {"MotorMina", Nuevo<Motor, MotorPrueba>}};
TEntradaRegistro<Animador> g_AnimadoresMuestra[] = {{"AnimadorPrueba", Nuevo<Animador, AnimadorPrueba>},
                                                    {"AnimadorSimple", Nuevo<Animador, AnimadorPrueba>},
                                                    {"AnimadorHumano", Nuevo<Animador, AnimadorPrueba>},
                                                    {"AnimadorVehiculo", Nuevo<Animador, AnimadorPrueba>},
                                                    {"AnimadorVehiculoWillis", Nuevo<Animador, AnimadorPrueba>},
                                                    {"AnimadorVehiculoCamion", Nuevo<Animador, AnimadorPrueba>},
                                                    {"AnimadorVehiculoTanque", Nuevo<Animador, AnimadorPrueba>},
                                                    {"AnimadorArmaEstaticaCanion", Nuevo<Animador, AnimadorPrueba>},
                                                    {"AnimadorAnimalCaballo", Nuevo<Animador, AnimadorPrueba>}};
TEntradaRegistro<Accion> g_AccionesMuestra[] = {{"Ac_DejarPisadasGraficas", Nuevo<Accion, AccionPrueba>}};
// The sentry's senses are the program's own classes: they need nothing the test leaves out.
TEntradaRegistro<Vista> g_VistasMuestra[] = {{"VistaTriangular", Nuevo<Vista, VistaTriangular>}};
TEntradaRegistro<Oido> g_OidosMuestra[] = {{"Oido", Nuevo<Oido, Oido>}};
TEntradaRegistro<Olfato> g_OlfatosMuestra[] = {{"Olfato", Nuevo<Olfato, Olfato>}};

CBicho* Unidad(CMundo& mundo, const char* szToken) { return dynamic_cast<CBicho*>(mundo.GetBicho(szToken, false)); }

void CompruebaUnidades(CMundo& mundo) {
  // The patrolling soldier: its logical state and its footprint action.
  CBicho* pSoldado = Unidad(mundo, "SOLDADO1");
  ASSERT_TRUE(pSoldado && pSoldado->m_pGEL);
  EXPECT_EQ(pSoldado->m_ListaAcciones.Num(), 1);

  CBicho* pCamion = Unidad(mundo, "CAMION");
  ASSERT_TRUE(pCamion && pCamion->m_pHabitaculo);
  ASSERT_EQ(pCamion->m_pHabitaculo->GetNumAsientos(), 3);
  EXPECT_EQ(pCamion->m_pHabitaculo->GetAsiento(0)->bConductor, 1);
  EXPECT_EQ(pCamion->m_pHabitaculo->GetAsiento(2)->bConductor, 0);

  CBicho* pCaja = Unidad(mundo, "CAJA_MUNICION");
  CBicho* pRifle = Unidad(mundo, "RIFLE_CAJA");
  CBicho* pCargador = Unidad(mundo, "CARGADOR_CAJA");
  ASSERT_TRUE(pCaja && pRifle && pCargador);
  EXPECT_EQ(pCaja->CuentaContenido(), 2);
  for (CBicho* p : {pRifle, pCargador}) {
    EXPECT_EQ(p->m_pContenidoEn, pCaja) << p->m_szToken;
    EXPECT_EQ(p->m_bVisible, 0) << p->m_szToken;
    EXPECT_EQ(p->m_uFlagsListas & FL_LISTA_SELE, 0) << "a held unit leaves the world's lists";
  }
  ASSERT_TRUE(pRifle->m_pInfoCuadricula);
  EXPECT_EQ(pRifle->m_pInfoCuadricula->iAlto, 3);
  EXPECT_EQ(pRifle->m_pInfoCuadricula->iClase, GetIndiceClaseObjeto("CRIFLE"));

  CBicho* pCentinela = Unidad(mundo, "CENTINELA");
  ASSERT_TRUE(pCentinela);
  EXPECT_TRUE(pCentinela->m_pGEL);
  ASSERT_TRUE(pCentinela->m_pDummy);
  EXPECT_TRUE(pCentinela->m_pDummy->m_pVolColision) << "the dummy's own volume";
  EXPECT_EQ(pCentinela->m_eBando, ALEMAN);
  // Its sight (a 60-degree wedge), hearing and smell, switched on.
  ASSERT_TRUE(pCentinela->m_pVista && pCentinela->m_pOido && pCentinela->m_pOlfato);
  EXPECT_TRUE(pCentinela->m_pVista->EstaActiva());
  EXPECT_EQ(pCentinela->m_pVista->GetAmplitud(), det::angle_from_degrees(60.0));
  EXPECT_TRUE(pCentinela->m_pOido->EstaActivo());
  EXPECT_TRUE(pCentinela->m_pOlfato->EstaActivo());

  // The squad member's type (COMANDO) gives it a backpack, a 4 x 6 grid and its tooltip.
  CBicho* pComando = Unidad(mundo, "COMANDO");
  ASSERT_TRUE(pComando && pComando->m_pContenedor && pComando->m_pCuadricula);
  EXPECT_EQ(pComando->m_pCuadricula->GetAncho(), 4);
  EXPECT_EQ(pComando->m_pCuadricula->GetAlto(), 6);
  EXPECT_EQ(pComando->m_uHTip, GetHTipAliado("COMANDO"));
  EXPECT_NE(pComando->m_uHTip, 0u);
}

Corrida Corre() {
  Corrida r;
  test_support::LogCapture log;
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile("DATA\\MISIONES\\MUESTRA\\MUNDO.MSB");
  EXPECT_TRUE(pDoc && pDoc->EsValido());
  if (!pDoc) return r;
  {
    CMundo mundo;
    test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
    r.iInit = mundo.Init(pDoc->GetRaiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\");
    if (r.iInit == 0) {
      CompruebaUnidades(mundo);
      for (int t = 0; t < 100; ++t) {
        mundo.Run();
        mundo.PreDibujo();
        mundo.PostDibujo();
        r.sumas.push_back(mundo_prueba::SumaMundo(mundo));
      }
      // Still held after ticking: the box's contents follow it.
      if (CBicho* pRifle = Unidad(mundo, "RIFLE_CAJA")) {
        EXPECT_EQ(pRifle->m_Pos.vPos.x, 80.0f);
      }
    }
  }
  g_pGestorMsb->Close(pDoc);
  r.log = log.text;
  return r;
}

TEST(MuestraUnidades, TheSampleUnitsAreBuiltWithTheirComponentsAndTwoRunsKeepTheChecksum) {
  EntornoUnidades e;
  ConSprites sprites;
  FilasInstaladas<CComportamiento> compor{g_RegistroComportamientos, g_ComporMuestra};
  FilasInstaladas<Motor> motores{g_RegistroMotores, g_MotoresMuestra};
  FilasInstaladas<Animador> animadores{g_RegistroAnimadores, g_AnimadoresMuestra};
  FilasInstaladas<Accion> acciones{g_RegistroAcciones, g_AccionesMuestra};
  FilasInstaladas<Vista> vistas{g_RegistroVistas, g_VistasMuestra};
  FilasInstaladas<Oido> oidos{g_RegistroOidos, g_OidosMuestra};
  FilasInstaladas<Olfato> olfatos{g_RegistroOlfatos, g_OlfatosMuestra};
  const Corrida a = Corre();
  ASSERT_EQ(a.iInit, 0) << a.log;
  EXPECT_EQ(a.log.find("ERR"), std::string::npos) << a.log;
  const Corrida b = Corre();
  ASSERT_EQ(b.iInit, 0) << b.log;
  ASSERT_EQ(a.sumas.size(), 100u);
  EXPECT_EQ(a.sumas, b.sumas);
}

// The sample's door pair with the program's door behaviour: a walker on the lawn that declares it
// comes to pass PUERTA_FUERA is found in the door's zone by the collision detector, and both doors
// start opening in the next tick. The sample's doors have no leaf models, so they then wait closed.
TEST(MuestraUnidades, AWalkerDeclaringPassageStartsTheSampleDoorPair) {
  EntornoUnidades e;
  ConSprites sprites;
  TEntradaRegistro<CComportamiento> compor[] = {{"ComporPuerta", Nuevo<CComportamiento, C_Puerta>},
                                               {"ComporVentana", Nuevo<CComportamiento, C_Ventana>},
                                               {"ComporPatrullero", Nuevo<CComportamiento, ComporPrueba>}};
  FilasInstaladas<CComportamiento> filasCompor{g_RegistroComportamientos, compor};
  // The world checks the sister pairs with the program's door test.
  auto* const fnHermanaAntes = g_ServiciosMundo.fnPuertaTieneHermana;
  g_ServiciosMundo.fnPuertaTieneHermana = PuertaTieneHermana;
  FilasInstaladas<Motor> motores{g_RegistroMotores, g_MotoresMuestra};
  FilasInstaladas<Animador> animadores{g_RegistroAnimadores, g_AnimadoresMuestra};
  FilasInstaladas<Accion> acciones{g_RegistroAcciones, g_AccionesMuestra};
  FilasInstaladas<Vista> vistas{g_RegistroVistas, g_VistasMuestra};
  FilasInstaladas<Oido> oidos{g_RegistroOidos, g_OidosMuestra};
  FilasInstaladas<Olfato> olfatos{g_RegistroOlfatos, g_OlfatosMuestra};
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile("DATA\\MISIONES\\MUESTRA\\MUNDO.MSB");
  ASSERT_TRUE(pDoc && pDoc->EsValido());
  {
    CMundo mundo;
    test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
    test_support::LogCapture log;
    ASSERT_EQ(mundo.Init(pDoc->GetRaiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0) << log.text;
    CBicho* pFuera = Unidad(mundo, "PUERTA_FUERA");
    CBicho* pDentro = Unidad(mundo, "PUERTA_DENTRO");
    ASSERT_TRUE(pFuera && pDentro);
    auto* cFuera = dynamic_cast<C_Puerta*>(pFuera->m_pComportamiento);
    auto* cDentro = dynamic_cast<C_Puerta*>(pDentro->m_pComportamiento);
    ASSERT_TRUE(cFuera && cDentro);
    EXPECT_EQ(cFuera->GetInfo().m_pHermana, pDentro);
    // The house lists its front door pair, the gate pair behind it and its window.
    ASSERT_NE(GetPuertasEscenario(pFuera->m_iEscenario), nullptr);
    EXPECT_EQ(*GetPuertasEscenario(pFuera->m_iEscenario),
              (std::vector<CBicho*>{pFuera, pDentro, Unidad(mundo, "PORTILLO_ESTE"), Unidad(mundo, "PORTILLO_OESTE")}));
    EXPECT_EQ(*mundo.m_pGestorEscenarios->GetVentanas(pFuera->m_iEscenario),
              std::vector<CBicho*>{Unidad(mundo, "VENTANA_SALON")});
    mundo.Run();
    EXPECT_EQ(cFuera->GetEstado(), C_Puerta::CERRADA);

    auto* pVisitante = new CBicho();
    pVisitante->SetToken("VISITANTE");
    pVisitante->m_iEscenario = pFuera->m_iEscenario;
    pVisitante->m_Pos = {{pFuera->m_Pos.vPos.x + 5, pFuera->m_Pos.vPos.y - 10, pFuera->m_Pos.vPos.z}, pFuera->m_Pos.pSector};
    auto* pCil = new Cilindro();
    pCil->Init(40.0f, 8.0f);
    pVisitante->m_pVolColision = pCil;
    pVisitante->m_pMotor = new MotorPrueba();
    pVisitante->m_eTipoColision = TIPO_COLISION_PEATON;
    ASSERT_EQ(mundo.MeteBicho(pVisitante), 0);
    mundo.MeteBichoEnListas(pVisitante, FL_LISTA_CHOC, 1);
    mundo.AplicaListasDiferidas();
    pVisitante->m_pTransferAUsar = pFuera;
    pVisitante->m_iTransferAUsar = 1;
    for (int t = 0; t < 3; ++t) mundo.Run();
    EXPECT_EQ(cFuera->GetEstado(), C_Puerta::MOVIENDOSE);
    EXPECT_EQ(cDentro->GetEstado(), C_Puerta::MOVIENDOSE);
    EXPECT_EQ(cFuera->GetInfo().m_bCerrada, 1);
  }
  g_pGestorMsb->Close(pDoc);
  g_ServiciosMundo.fnPuertaTieneHermana = fnHermanaAntes;
}

}  // namespace

}  // namespace VELTA_UNICO
