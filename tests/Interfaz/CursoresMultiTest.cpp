// The multiple-selection cursors: their table by id, and which selected unit gets which order
// (the whole selection, one unit directly, or one through its own sub-interface) over the mouse
// events and what lies under the pointer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "EngineGrafico/Camara.h"
#include "Interfaz/Cursores/CursoresMulti.h"
#include "Interfaz/CursoresLogicos.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Support/GlobalScope.h"
#include "Support/CapturaLog.h"
#include "fuzz/StreamBytes.h"

namespace VELTA_UNICO {

namespace {

struct TEnvio {
  TOrdenUsuario orden;
  CursorLogicoMulti::TVia eVia;
  IBicho* pBicho;
};
std::vector<TEnvio> g_Envios;

class CursoresMulti : public ::testing::Test {
 protected:
  void SetUp() override {
    CursorLogicoMulti::s_fnDestino = [](const TOrdenUsuario& o, CursorLogicoMulti::TVia eVia, IBicho* pBicho) {
      g_Envios.push_back({o, eVia, pBicho});
    };
    ASSERT_EQ(CreaCursoresLogicosMulti(), 0);
    tierra.m_uTipo = TIERRA;
    agua.m_uTipo = AGUA;
    tierra.m_uFlags = agua.m_uFlags = SECTOR_TRANSITABLE;
    for (CBicho* p : {&a, &b, &c}) p->m_Pos.pSector = &tierra;
  }
  void TearDown() override {
    for (CBicho* p : {&a, &b, &c}) p->m_pHabitaculoDentro = nullptr, p->m_pUsoHabitaculo = nullptr;
    LiberaCursoresLogicosMulti();
    CursorLogicoMulti::s_fnDestino = nullptr;
  }
  void Selecciona(std::initializer_list<CBicho*> bichos) {
    seleccion.Vacia();
    for (CBicho* p : bichos) seleccion.Anade(p);
  }
  std::vector<TEnvio> Click(int32_t iId, int32_t iCodigo, const TInfoPickVisor* pPick) {
    g_Envios.clear();
    TEventoInput ev;
    ev.iTipo = iCodigo;
    TEventoVisor e;
    e.pEvento = &ev;
    e.pPick = pPick;
    BuscaCursorLogicoMulti(iId)->EvVisor_ClickEnMundo(&e, &seleccion);
    return g_Envios;
  }
  TInfoPickVisor En(CSector* pSector) {
    TInfoPickVisor p;
    p.vMundo = {5.0f, 6.0f, 0.0f};
    p.pSector = pSector;
    return p;
  }

  CSector tierra, agua;
  CBicho a, b, c;
  TListaSeleccion seleccion;
};

TEST_F(CursoresMulti, TheTableByIdAndItsEmptySlots) {
  for (int32_t iId = 1; iId <= 8; ++iId) {
    ASSERT_NE(BuscaCursorLogicoMulti(iId), nullptr) << iId;
    EXPECT_TRUE(BuscaCursorLogicoMulti(iId)->EstaInicializado()) << iId;
  }
  EXPECT_EQ(BuscaCursorLogicoMulti(0), nullptr);
  for (int32_t iId : {9, -1}) {
    test_support::LogCapture log;
    EXPECT_EQ(BuscaCursorLogicoMulti(iId), nullptr);
    EXPECT_TRUE(log.contains("ERR: Se a intentado buscar un cursor l\xF3gico multi con un Id no v\xE1lido")) << iId;
  }
  EXPECT_EQ(RegistraCursorLogicoMulti(9, nullptr), 0);
  auto* pOtro = new CCursorMoverMulti;
  EXPECT_EQ(RegistraCursorLogicoMulti(2, pOtro), 0);
  EXPECT_EQ(BuscaCursorLogicoMulti(2), pOtro);
  auto* pFuera = new CCursorMoverMulti;
  EXPECT_EQ(RegistraCursorLogicoMulti(9, pFuera), 1);
  delete pFuera;
  LiberaCursoresLogicosMulti();
  EXPECT_EQ(BuscaCursorLogicoMulti(1), nullptr);
}

// The group move: on land each unit walks to its own place of the formation (runs on a double
// click); a mixed group of a swimmer and a walker orders nothing; swimmers swim on through water
// and get out on dry ground.
TEST_F(CursoresMulti, TheGroupMoveGoesByWhereTheUnitsStand) {
  const TInfoPickVisor suelo = En(&tierra), mar = En(&agua), nada = En(nullptr);
  Selecciona({&a, &b});
  auto envios = Click(1, EVI_LBUTTONDBLCLK, &suelo);
  ASSERT_EQ(envios.size(), 2u);
  for (const TEnvio& e : envios) {
    EXPECT_EQ(e.orden.eVerbo, V_VETE_A_PUNTO);
    EXPECT_EQ(e.orden.iSubtipo, 1);
    EXPECT_EQ(e.eVia, CursorLogicoMulti::DIRECTA);
  }
  EXPECT_NE(envios[0].pBicho, envios[1].pBicho);
  EXPECT_TRUE(Click(1, EVI_LBUTTONDOWN, &nada).empty());
  EXPECT_TRUE(Click(1, EVI_LBUTTONDOWN, nullptr).empty());
  EXPECT_TRUE(Click(1, EVI_MOUSEMOVE, &suelo).empty());
  envios = Click(1, EVI_RBUTTONUP, nullptr);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_DEJA_DE_IR);
  a.m_Pos.pSector = &agua;
  EXPECT_TRUE(Click(1, EVI_LBUTTONDOWN, &suelo).empty()) << "one swimmer and one walker";
  b.m_Pos.pSector = &agua;
  envios = Click(1, EVI_LBUTTONDOWN, &suelo);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_SAL_DEL_AGUA_EN_PUNTO) << "swimmers get out on dry ground";
  EXPECT_EQ(envios[0].orden.u.pos.pSector, &tierra);
  EXPECT_EQ(envios[0].eVia, CursorLogicoMulti::A_TODOS);
  envios = Click(1, EVI_LBUTTONDOWN, &mar);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_VETE_A_PUNTO) << "and swim on through water";
  EXPECT_FALSE(BuscaCursorLogicoMulti(1)->SaleConClickDerecho());
  tierra.m_uFlags |= SECTOR_AUTOTRANSFER;
  EXPECT_EQ(BuscaCursorLogicoMulti(1)->GetCursorGrafico(&suelo, &seleccion), 58);
  EXPECT_EQ(BuscaCursorLogicoMulti(1)->GetCursorGrafico(&mar, &seleccion), 0);
}

// Aboard a vehicle: the driver drives, a unit on foot walks, the passengers get nothing; a right
// click stops the driver and the walker.
TEST_F(CursoresMulti, TheDriverDrivesThePassengersWaitAndTheWalkerWalks) {
  CBicho camion;
  camion.m_pHabitaculo = new CHabitaculo;
  CUsoHabitaculo usoConductor, usoPasajero;
  usoConductor.m_bConduciendo = 1;
  CBicho conductor, pasajero;
  conductor.m_pHabitaculoDentro = pasajero.m_pHabitaculoDentro = &camion;
  conductor.m_pUsoHabitaculo = &usoConductor;
  pasajero.m_pUsoHabitaculo = &usoPasajero;
  Selecciona({&pasajero, &conductor, &a});
  const TInfoPickVisor suelo = En(&tierra);
  auto envios = Click(4, EVI_LBUTTONDOWN, &suelo);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].pBicho, &conductor);
  EXPECT_EQ(envios[0].orden.eVerbo, V_CONDUCE_A_PUNTO);
  EXPECT_EQ(envios[0].eVia, CursorLogicoMulti::DIRECTA);
  EXPECT_EQ(envios[1].pBicho, &a);
  EXPECT_EQ(envios[1].orden.eVerbo, V_VETE_A_PUNTO);
  envios = Click(4, EVI_RBUTTONUP, nullptr);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_DEJA_DE_CONDUCIR);
  EXPECT_EQ(envios[1].orden.eVerbo, V_DEJA_DE_IR);
  EXPECT_TRUE(Click(4, EVI_LBUTTONDOWN, nullptr).empty());
  // The graphic: 10 while every unit is aboard a cabin without bit 0, else 1.
  const CursorLogicoMulti* conducir = BuscaCursorLogicoMulti(4);
  EXPECT_EQ(conducir->GetCursorGrafico(&suelo, &seleccion), 1);
  Selecciona({&pasajero, &conductor});
  EXPECT_EQ(conducir->GetCursorGrafico(&suelo, &seleccion), 10);
  camion.m_pHabitaculo->m_uFlags = CHabitaculo::FH_CONDUCTOR_EN_0;
  EXPECT_EQ(conducir->GetCursorGrafico(&suelo, &seleccion), 1);
  EXPECT_FALSE(conducir->SaleConClickDerecho());
  EXPECT_FALSE(conducir->EsBichoValido(&c, &seleccion));
  c.m_uFlagsCursor = FL_CUR_MANEJABLE;
  EXPECT_TRUE(conducir->EsBichoValido(&c, &seleccion));
  conductor.m_pUsoHabitaculo = pasajero.m_pUsoHabitaculo = nullptr;
  conductor.m_pHabitaculoDentro = pasajero.m_pHabitaculoDentro = nullptr;
}

// The group's pistol (id 3): only units on foot with a pistol in their container and no scripted
// ally take part; they aim at the pointer in the same sector map; a right click fires nothing.
TEST_F(CursoresMulti, OnlyUnitsWithAPistolAimAtThePointer) {
  CBicho pistola, pistola2;
  pistola.m_eTipoInfoEspecial = pistola2.m_eTipoInfoEspecial = INFO_ESPECIAL_PISTOLA;
  for (auto [p, arma] : {std::pair{&a, &pistola}, std::pair{&b, &pistola2}}) {
    p->m_pContenedor = new CContenedor;
    ASSERT_EQ(p->m_pContenedor->Init(p), 0);
    ASSERT_EQ(p->m_pContenedor->MeteBicho(arma), 0);
  }
  b.m_eTipoInfoEspecial = INFO_ESPECIAL_ALIADO_SCRIPT;
  Selecciona({&a, &b, &c});
  EXPECT_TRUE(UnidadConArma(a, 1));
  EXPECT_FALSE(UnidadConArma(a, 2)) << "no rifle";
  EXPECT_FALSE(UnidadConArma(b, 1)) << "a scripted ally";
  EXPECT_FALSE(UnidadConArma(c, 1)) << "no container";
  const TInfoPickVisor suelo = En(&tierra);
  g_Envios.clear();
  TEventoVisor e;
  e.pPick = &suelo;
  const CursorLogicoMulti* cursor = BuscaCursorLogicoMulti(3);
  ASSERT_NE(cursor, nullptr);
  cursor->EvVisor_MueveEnMundo(&e, &seleccion);
  ASSERT_EQ(g_Envios.size(), 1u);
  EXPECT_EQ(g_Envios[0].pBicho, &a);
  EXPECT_EQ(g_Envios[0].orden.eVerbo, V_APUNTA_A_DIRECCION);
  EXPECT_EQ(g_Envios[0].eVia, CursorLogicoMulti::DIRECTA);
  a.m_eEstadoFisico = FST_NADANDO;
  EXPECT_FALSE(UnidadConArma(a, 1)) << "swimming";
  a.m_eEstadoFisico = FST_ANDANDO;
  CBicho ventana;
  a.m_pVentanaMirada = &ventana;
  EXPECT_FALSE(UnidadConArma(a, 1)) << "looking through a window";
  a.m_pVentanaMirada = nullptr;
  EXPECT_TRUE(Click(3, EVI_RBUTTONUP, &suelo).empty());
  EXPECT_TRUE(cursor->SaleConClickDerecho());
  EXPECT_TRUE(cursor->EsBichoValido(&pistola, &seleccion) == false);
  c.m_uFlagsCursor = FL_CUR_DISPARABLE;
  EXPECT_TRUE(cursor->EsBichoValido(&c, &seleccion));
  for (CBicho* p : {&a, &b}) p->m_pContenedor->Libera();
}

// A crew of one vehicle (id 6): drivers drive and units on foot walk to the same point, passengers
// wait; the graphic needs the whole crew aboard one vehicle with a driver; the saved form.
TEST_F(CursoresMulti, TheVehicleCrewCursorDrivesAndWalksToOnePoint) {
  CBicho camion;
  CUsoHabitaculo usoConductor;
  usoConductor.m_bConduciendo = 1;
  CBicho conductor, pasajero;
  conductor.m_pHabitaculoDentro = pasajero.m_pHabitaculoDentro = &camion;
  conductor.m_pUsoHabitaculo = &usoConductor;
  Selecciona({&pasajero, &conductor, &a});
  const TInfoPickVisor suelo = En(&tierra);
  const CursorLogicoMulti* vehiculo = BuscaCursorLogicoMulti(6);
  ASSERT_NE(vehiculo, nullptr);
  auto envios = Click(6, EVI_LBUTTONDBLCLK, &suelo);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].pBicho, &conductor);
  EXPECT_EQ(envios[0].orden.eVerbo, V_CONDUCE_A_PUNTO);
  EXPECT_EQ(envios[0].orden.iSubtipo, 1);
  EXPECT_EQ(envios[1].orden.eVerbo, V_VETE_A_PUNTO);
  EXPECT_EQ(envios[1].orden.u.pos.vPos.x, envios[0].orden.u.pos.vPos.x);
  envios = Click(6, EVI_RBUTTONUP, nullptr);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_DEJA_DE_CONDUCIR);
  EXPECT_EQ(envios[1].orden.eVerbo, V_DEJA_DE_IR);
  EXPECT_EQ(vehiculo->GetCursorGrafico(&suelo, &seleccion), 1) << "one unit on foot";
  Selecciona({&pasajero, &conductor});
  EXPECT_EQ(vehiculo->GetCursorGrafico(&suelo, &seleccion), 10);
  conductor.m_pUsoHabitaculo = nullptr;
  EXPECT_EQ(vehiculo->GetCursorGrafico(&suelo, &seleccion), 1) << "nobody drives";
  EXPECT_TRUE(vehiculo->SaleConClickDerecho());
  CCursorVehiculoMulti copia;
  StreamBytes bytes;
  ASSERT_EQ(const_cast<CursorLogicoMulti*>(vehiculo)->grabacarga(true, &bytes), 0);
  EXPECT_EQ(bytes.datos.size(), 1u + 16u + 1u);
  ASSERT_EQ(copia.grabacarga(false, &bytes), 0);
  EXPECT_TRUE(copia.SaleConClickDerecho());
  conductor.m_pHabitaculoDentro = pasajero.m_pHabitaculoDentro = nullptr;
}

// Up and down: each climbing unit goes its own way through its own sub-interface; a right click
// pauses the whole selection; a double click orders nothing.
TEST_F(CursoresMulti, EachClimberGoesUpOrDownThroughItsOwnSubInterface) {
  GECamara camara;  // screen y is minus world y
  TInfoPickVisor pick = En(&tierra);
  pick.pCamara = &camara;
  pick.fCamaraY = -10.0f;  // above both
  a.m_eEstadoFisico = FST_ESCALANDO;
  b.m_eEstadoFisico = FST_TREPANDO;
  c.m_eEstadoFisico = FST_ANDANDO;
  Selecciona({&a, &b, &c});
  auto envios = Click(5, EVI_LBUTTONDOWN, &pick);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].pBicho, &a);
  EXPECT_EQ(envios[0].orden.eVerbo, V_SUBE_ESCALA);
  EXPECT_EQ(envios[0].eVia, CursorLogicoMulti::POR_SU_SUBINTERFAZ);
  EXPECT_EQ(envios[1].pBicho, &b);
  EXPECT_EQ(envios[1].orden.eVerbo, V_SUBE_POSTE);
  b.m_Pos.vPos.y = 20.0f;  // drawn at screen y -20, above the pointer
  envios = Click(5, EVI_LBUTTONDOWN, &pick);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[1].orden.eVerbo, V_BAJA_POSTE);
  EXPECT_TRUE(Click(5, EVI_LBUTTONDBLCLK, &pick).empty());
  envios = Click(5, EVI_RBUTTONUP, &pick);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_PAUSA_ESCALADA);
  EXPECT_EQ(envios[0].eVia, CursorLogicoMulti::A_TODOS);
  // The graphic reads the first unit only, on a lift with a record.
  const CursorLogicoMulti* subir = BuscaCursorLogicoMulti(5);
  EXPECT_EQ(subir->GetCursorGrafico(&pick, &seleccion), 0);
  CBicho ascensor;
  ascensor.m_pHabitaculo = new CHabitaculo;
  ascensor.m_pHabitaculo->m_iTipo = CHabitaculo::ASCENSOR;
  uint8_t ab[3] = {0, 0, 1};
  ascensor.m_pInfoEspecial = ab;
  b.m_pHabitaculoDentro = &ascensor;
  EXPECT_EQ(subir->GetCursorGrafico(&pick, &seleccion), 0) << "only the first unit counts";
  a.m_pHabitaculoDentro = &ascensor;
  EXPECT_EQ(subir->GetCursorGrafico(&pick, &seleccion), 102);
  ascensor.m_pInfoEspecial = nullptr;
}

// Scripted allies turn toward the pointer on every move and watch the clicked point, when they
// stand in its scenario; other units get nothing.
TEST_F(CursoresMulti, ScriptedAlliesTurnOnEveryMoveAndWatchTheClickedPoint) {
  a.m_eTipoInfoEspecial = b.m_eTipoInfoEspecial = INFO_ESPECIAL_ALIADO_SCRIPT;
  // The test's ground belongs to no scenario set: its scenario index is -1.
  ASSERT_EQ(tierra.GetIndiceEscenario(), -1);
  a.m_iEscenario = c.m_iEscenario = -1;
  b.m_iEscenario = 3;
  Selecciona({&a, &b, &c});
  const TInfoPickVisor suelo = En(&tierra);
  TEventoInput ev;
  ev.iTipo = EVI_MOUSEMOVE;
  TEventoVisor e;
  e.pEvento = &ev;
  e.pPick = &suelo;
  g_Envios.clear();
  for (int i = 0; i < 2; ++i) BuscaCursorLogicoMulti(8)->EvVisor_MueveEnMundo(&e, &seleccion);
  ASSERT_EQ(g_Envios.size(), 2u);
  EXPECT_EQ(g_Envios[0].orden.eVerbo, V_GIRA_HACIA_POSICION);
  EXPECT_EQ(g_Envios[0].eVia, CursorLogicoMulti::A_TODOS);
  const auto envios = Click(8, EVI_LBUTTONDBLCLK, &suelo);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].pBicho, &a);
  EXPECT_EQ(envios[0].orden.eVerbo, V_VIGILA_ZONA);
  EXPECT_EQ(envios[0].orden.iSubtipo, 0) << "no run flag";
  EXPECT_TRUE(Click(8, EVI_RBUTTONUP, &suelo).empty());
  EXPECT_EQ(BuscaCursorLogicoMulti(8)->GetCursorGrafico(&suelo, &seleccion), 67);
}

// The group's sensitive cursor (id 2) over targets that every unit, some unit or no unit can use.
TEST_F(CursoresMulti, TheGroupsSensitiveCursorUsesWhatEveryUnitCanUse) {
  TInfoAliado ia, ib;
  ia.m_uPuedeUsar = ib.m_uPuedeUsar = FU_TRANSFER_PASAR | FU_ESCALA;
  a.m_pInfoAliado = &ia, b.m_pInfoAliado = &ib;
  a.m_Pos.vPos = {0, 0, 0}, b.m_Pos.vPos = {50, 0, 0};
  Selecciona({&a, &b});
  const auto* cursor = dynamic_cast<const CCursorSensibleMulti*>(BuscaCursorLogicoMulti(2));
  ASSERT_NE(cursor, nullptr);
  CBicho puerta, escala, interior;
  TInfoPuerta ip;
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA, puerta.m_pInfoEspecial = &ip;
  puerta.m_uFlagsUsable = FU_TRANSFER_PASAR;
  escala.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA, escala.m_uFlagsUsable = FU_ESCALA;
  TInfoPuertaSector ips;
  interior.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR, interior.m_pInfoEspecial = &ips;
  interior.m_uFlagsUsable = FU_PUERTA_SECTOR;
  interior.m_Pos.vPos = {40, 0, 0};
  TInfoPickVisor pick = En(&tierra);
  // A door both can pass: the whole selection uses it, running on a double click.
  pick.pBicho = &puerta;
  EXPECT_TRUE(cursor->EsBichoValido(&puerta, &seleccion));
  EXPECT_EQ(cursor->GetCursorGrafico(&pick, &seleccion), 55);
  auto envios = Click(2, EVI_LBUTTONDBLCLK, &pick);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_USA_TRANSFER);
  EXPECT_EQ(envios[0].orden.u.pBicho, &puerta);
  EXPECT_EQ(envios[0].orden.iSubtipo, 1);
  EXPECT_EQ(envios[0].eVia, CursorLogicoMulti::A_TODOS);
  // Locked with a key: the closed-door graphic and no order.
  ip.m_bCerradaConLlave = 1;
  EXPECT_EQ(cursor->GetCursorGrafico(&pick, &seleccion), 56);
  EXPECT_TRUE(Click(2, EVI_LBUTTONDOWN, &pick).empty());
  ip.m_bCerradaConLlave = 0;
  // A ladder: every unit climbs it.
  pick.pBicho = &escala;
  envios = Click(2, EVI_LBUTTONDOWN, &pick);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_USA_ESCALA);
  // One unit that cannot pass doors: the door is no target and the click walks the group there.
  ib.m_uPuedeUsar = FU_ESCALA;
  pick.pBicho = &puerta;
  EXPECT_FALSE(cursor->EsBichoValido(&puerta, &seleccion));
  EXPECT_EQ(cursor->GetCursorGrafico(&pick, &seleccion), 1);
  envios = Click(2, EVI_LBUTTONDOWN, &pick);
  ASSERT_EQ(envios.size(), 2u) << "one order per unit, from the formation";
  EXPECT_EQ(envios[0].orden.eVerbo, V_VETE_A_PUNTO);
  EXPECT_EQ(envios[0].orden.u.pos.pSector, &tierra);
  // An interior door is opened by the nearest unit alone, unless locked.
  ia.m_uPuedeUsar = ib.m_uPuedeUsar = FU_PUERTA_SECTOR;
  pick.pBicho = &interior;
  envios = Click(2, EVI_LBUTTONDOWN, &pick);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_ABRE_CIERRA_PUERTA_INTERIOR);
  EXPECT_EQ(envios[0].pBicho, &b) << "b stands nearer the door";
  EXPECT_EQ(envios[0].eVia, CursorLogicoMulti::DIRECTA);
  ips.bNoPasaNadie = 1;
  EXPECT_TRUE(Click(2, EVI_LBUTTONDOWN, &pick).empty());
  // The right release stops the whole selection.
  envios = Click(2, EVI_RBUTTONUP, nullptr);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_DEJA_DE_IR);
  EXPECT_EQ(envios[0].eVia, CursorLogicoMulti::A_TODOS);
  EXPECT_TRUE(cursor->SaleConClickDerecho());
  a.m_pInfoAliado = b.m_pInfoAliado = nullptr;
}

// A vehicle is boarded by the group through its driving words when the use words do not meet; a
// German aboard hides the cabin's kind; swimmers swim to water.
TEST_F(CursoresMulti, TheGroupsSensitiveCursorBoardsWhatEveryUnitCanDriveAndSwimsWhenAllCan) {
  TInfoAliado ia, ib;
  a.m_pInfoAliado = &ia, b.m_pInfoAliado = &ib;
  a.m_uPuedeConducir = b.m_uPuedeConducir = 0x2;
  Selecciona({&a, &b});
  const auto* cursor = dynamic_cast<const CCursorSensibleMulti*>(BuscaCursorLogicoMulti(2));
  ASSERT_NE(cursor, nullptr);
  CBicho lancha, aleman;
  lancha.m_pHabitaculo = new CHabitaculo;
  lancha.m_pHabitaculo->m_iTipo = CHabitaculo::ZODIAC;
  lancha.m_uConducibleComo = 0x2;
  TInfoPickVisor pick = En(&tierra);
  pick.pBicho = &lancha;
  EXPECT_TRUE(cursor->EsBichoValido(&lancha, &seleccion));
  EXPECT_EQ(cursor->GetCursorGrafico(&pick, &seleccion), 61);
  EXPECT_TRUE(Click(2, EVI_LBUTTONDOWN, &pick).empty()) << "a cabin without a driver's place is not boarded";
  lancha.m_pHabitaculo->m_uFlags = CHabitaculo::FH_CONDUCTOR_EN_0;
  auto envios = Click(2, EVI_LBUTTONDOWN, &pick);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_MONTA_VEHICULO);
  EXPECT_EQ(envios[0].orden.u.pBicho, &lancha);
  aleman.m_eBando = ALEMAN;
  TPasajeroHabitaculo pasajero;
  pasajero.pBicho = &aleman;
  auto& pasajeros = const_cast<CLista<TPasajeroHabitaculo*>&>(lancha.m_pHabitaculo->GetPasajeros());
  ASSERT_TRUE(pasajeros.Anade(&pasajero));
  EXPECT_EQ(cursor->GetCursorGrafico(&pick, &seleccion), 60) << "Germans aboard";
  pasajeros.BorraElemento(&pasajero);
  b.m_uPuedeConducir = 0x1;
  EXPECT_FALSE(cursor->EsBichoValido(&lancha, &seleccion));
  // Water: 24 and a swim order when every unit can swim; a walk when one cannot.
  const TInfoPickVisor mar = En(&agua);
  ia.m_uCapacidades = ib.m_uCapacidades = 0x4;
  EXPECT_EQ(cursor->GetCursorGrafico(&mar, &seleccion), 24);
  envios = Click(2, EVI_LBUTTONDOWN, &mar);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_NADA_A_PUNTO);
  ib.m_uCapacidades = 0;
  EXPECT_EQ(cursor->GetCursorGrafico(&mar, &seleccion), 1);
  envios = Click(2, EVI_LBUTTONDOWN, &mar);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_VETE_A_PUNTO);
  a.m_pInfoAliado = b.m_pInfoAliado = nullptr;
  // The saved form: the byte, six words and the right-click byte, read back the same.
  StreamBytes bytes;
  ASSERT_EQ(BuscaCursorLogicoMulti(2)->grabacarga(true, &bytes), 0);
  EXPECT_EQ(bytes.datos.size(), 1u + 24u + 1u);
  CCursorSensibleMulti copia;
  ASSERT_EQ(copia.grabacarga(false, &bytes), 0);
  StreamBytes otra;
  ASSERT_EQ(copia.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, bytes.datos);
  StreamBytes corta;
  corta.datos.assign(bytes.datos.begin(), bytes.datos.end() - 1);
  EXPECT_EQ(CCursorSensibleMulti().grabacarga(false, &corta), 1);
}

// Shot tests that pass for the shooters in a set, and remember each kind and shooter asked.
struct ApoyoPorTirador final : IApoyoDisparo {
  std::set<const CBicho*> pueden;
  std::vector<std::pair<int32_t, const CBicho*>> pedidos;
  bool Anota(int32_t t, const CBicho* p) {
    pedidos.emplace_back(t, p);
    return pueden.count(p) != 0;
  }
  bool PuedeDispararABicho(int32_t t, CBicho* p, CBicho*, int32_t) override { return Anota(t, p); }
  bool PuedeDispararABichoDeOtroEscenario(int32_t t, CBicho* p, CBicho*, int32_t) override { return Anota(t, p); }
  bool PuedeDispararABichoADistancia(int32_t t, CBicho* p, CBicho*, int32_t) override { return Anota(t, p); }
  bool PuedeDispararADummy(int32_t t, CBicho* p, CDummy*, int32_t) override { return Anota(t, p); }
  bool PuedeDispararADummyDeOtroEscenario(int32_t t, CBicho* p, CDummy*, int32_t) override { return Anota(t, p); }
  bool PuedeDispararADummyADistancia(int32_t t, CBicho* p, CDummy*, int32_t) override { return Anota(t, p); }
  bool PuedeDispararAPos(int32_t t, CBicho* p, const TVector3&, int32_t, int32_t) override { return Anota(t, p); }
  bool PuedeDispararAPosDeOtroEscenario(int32_t t, CBicho* p, const TVector3&, int32_t, int32_t) override {
    return Anota(t, p);
  }
  bool PuedeDispararAPosADistancia(int32_t t, CBicho* p, const TVector3&, int32_t, int32_t) override {
    return Anota(t, p);
  }
  bool DisparaABicho(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaABichoADistancia(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaADummy(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaADummyADistancia(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaAPos(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
  bool DisparaAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override {
    return false;
  }
  bool DisparaAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
  bool DisparaAnonimoGranada(int32_t, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
};

// The gunners (id 7): a unit manning a static gun fires it, a unit on foot its pistol, each only
// when its shot test passes; a right release takes the gunner out of his seat and stops the driver.
TEST_F(CursoresMulti, GunnersFireTheirGunAndUnitsOnFootTheirPistols) {
  ApoyoPorTirador apoyo;
  test_support::ScopedGlobal<IApoyoDisparo> conApoyo{g_pApoyoDisparo, &apoyo};
  CBicho nido, camion, blanco;
  nido.m_pHabitaculo = new CHabitaculo;
  nido.m_pHabitaculo->m_iTipo = CHabitaculo::NIDO_AMETRALLADORAS;
  camion.m_pHabitaculo = new CHabitaculo;
  CUsoHabitaculo usoConductor;
  usoConductor.m_bConduciendo = 1;
  a.m_pHabitaculoDentro = &nido;
  b.m_pHabitaculoDentro = &camion;
  b.m_pUsoHabitaculo = &usoConductor;
  EXPECT_TRUE(ManejaArmaEstatica(a));
  EXPECT_FALSE(ManejaArmaEstatica(b));
  Selecciona({&a, &b, &c});
  const CursorLogicoMulti* cursor = BuscaCursorLogicoMulti(7);
  ASSERT_NE(cursor, nullptr);
  TInfoPickVisor pick = En(&tierra);
  pick.pBicho = &blanco;
  // The gun and c can hit: a fires the gun, c the pistol, the driver nothing.
  apoyo.pueden = {&nido, &c};
  auto envios = Click(7, EVI_LBUTTONDBLCLK, &pick);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].pBicho, &a);
  EXPECT_EQ(envios[0].orden.eVerbo, V_VEHICULO_DISPARA_BICHO);
  EXPECT_EQ(envios[0].orden.u.pBicho, &blanco);
  EXPECT_EQ(envios[0].orden.iSubtipo, 1);
  EXPECT_EQ(envios[1].pBicho, &c);
  EXPECT_EQ(envios[1].orden.eVerbo, V_DISPARA_PISTOLA_A_BICHO);
  EXPECT_EQ(envios[1].eVia, CursorLogicoMulti::DIRECTA);
  ASSERT_FALSE(apoyo.pedidos.empty());
  EXPECT_EQ(apoyo.pedidos[0], (std::pair<int32_t, const CBicho*>{ALIADO_DISPARA_TANQUE_BICHO, &nido}))
      << "the gun's test is asked from the gun";
  // Only the gun can hit: c gets nothing.
  apoyo.pueden = {&nido};
  envios = Click(7, EVI_LBUTTONDOWN, &pick);
  ASSERT_EQ(envios.size(), 1u);
  EXPECT_EQ(envios[0].pBicho, &a);
  // At a point: the gun's position shot and the pistol's.
  apoyo.pueden = {&nido, &c};
  pick.pBicho = nullptr;
  envios = Click(7, EVI_LBUTTONDOWN, &pick);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_VEHICULO_DISPARA_POSICION);
  EXPECT_EQ(envios[0].orden.u.pos.pSector, &tierra);
  EXPECT_EQ(envios[1].orden.eVerbo, V_DISPARA_PISTOLA_A_POSICION);
  // Nothing under the pointer: no order.
  EXPECT_TRUE(Click(7, EVI_LBUTTONDOWN, nullptr).empty());
  envios = Click(7, EVI_RBUTTONUP, nullptr);
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].orden.eVerbo, V_SAL_DE_ASIENTO_ARTILLERO);
  EXPECT_EQ(envios[1].orden.eVerbo, V_DEJA_DE_CONDUCIR);
  // The graphic: 20 while the whole selection is aboard one gun that one of them mans.
  EXPECT_EQ(cursor->GetCursorGrafico(&pick, &seleccion), 1);
  b.m_pHabitaculoDentro = &nido;
  Selecciona({&a, &b});
  EXPECT_EQ(cursor->GetCursorGrafico(&pick, &seleccion), 20);
  EXPECT_TRUE(cursor->SaleConClickDerecho());
  EXPECT_FALSE(cursor->EsBichoValido(&blanco, &seleccion));
  blanco.m_uFlagsCursor = FL_CUR_DISPARABLE;
  EXPECT_TRUE(cursor->EsBichoValido(&blanco, &seleccion));
  StreamBytes bytes;
  ASSERT_EQ(const_cast<CursorLogicoMulti*>(cursor)->grabacarga(true, &bytes), 0);
  EXPECT_EQ(bytes.datos.size(), 1u + 4u + 1u);
  CCursorArtilleroMulti copia;
  ASSERT_EQ(copia.grabacarga(false, &bytes), 0);
  EXPECT_TRUE(copia.SaleConClickDerecho());
  b.m_pUsoHabitaculo = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
