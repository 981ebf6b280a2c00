// The multiple selection over a world of squad members and crowd allies: its items, the units
// entering and leaving, the default cursor by what the units do, the button tables, the teleport
// that moves a cabin with its crew once, the keyboard control of a selected crew, the followed
// unit and the saved form.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Interfaz/Cursores/CursorLogicoMulti.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/CursoresLogicos.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Interfaz/SubInterfazMultiple.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "SupraPrueba.h"
#include "fuzz/StreamBytes.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

struct TEntrega {
  std::string token;
  TVerbo eVerbo;
  IBicho* pUnion;
};
std::vector<TEntrega> g_Entregas;

constexpr const char* kInterfaz =
    "[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO ] ) ( MOCHILA [ .TOKEN ESPIA ] ) )"
    " .MULTIPLE [ .ITEMS_BASICOS ( IT_AGACHARSE_M IT_LEVANTARSE_M ) .ITEMS ( IT_PISTOLA_M IT_SALIR_M IT_TECLADOON_M"
    " IT_ATACAR_M IT_NO_ATACAR_M IT_AP_DEPIE_M ) ] ]";

struct Multiple : ::testing::Test {
  supra::Entorno e;
  EntornoMundo entorno;
  MundoPublicado m;
  TablaBichos referencias;
  ScopedMundoGrabacarga servicio{referencias};
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  CSupraInterfaz* s = nullptr;
  SubInterfazMultiple* mul = nullptr;
  std::deque<TInfoAliado> infos;
  CBicho *comando = nullptr, *espia = nullptr, *chusma = nullptr, *jeep = nullptr;

  CBicho* Unidad(const char* szToken) {
    auto* b = new CBicho;
    b->SetToken(szToken);
    b->m_iVida = b->m_iVidaInicial = 100;
    b->m_pInfoAliado = &infos.emplace_back();
    m.mundo.MeteBicho(b);
    referencias.Anota(b);
    return b;
  }
  void SetUp() override {
    ASSERT_EQ(CreaCursoresLogicosSimples(), 0);
    ASSERT_EQ(CreaCursoresLogicosMulti(), 0);
    ASSERT_EQ(CreaTablaItemsSimples(), 0);
    ASSERT_EQ(CreaTablaItemsMulti(), 0);
    RegistraSubInterfazMochila();
    RegistraSubInterfazMultiple();
    SubInterfaz::s_fnEntrega = [](IBicho* p, const TOrdenUsuario& o) {
      g_Entregas.push_back({p ? p->m_szToken : "", o.eVerbo, o.u.pBicho});
    };
    g_Entregas.clear();
    comando = Unidad("COMANDO");
    espia = Unidad("ESPIA");
    chusma = Unidad("PARTISANO");
    chusma->m_eTipoInfoEspecial = INFO_ESPECIAL_ALIADO_SCRIPT;
    chusma->m_uFlagsCursor = FL_CUR_ALIADO_CHUSMA;
    jeep = Unidad("JEEP");
    jeep->m_pInfoAliado = nullptr;
    m.mundo.AplicaListasDiferidas();
    RellenaListaAliados(m.mundo);
    auto p = std::make_unique<CSupraInterfaz>();
    s = p.get();
    ASSERT_EQ(s->Init(e.Nodo(kInterfaz)), 0);
    juego.SetSupraInterfaz(std::move(p));
    mul = dynamic_cast<SubInterfazMultiple*>(s->GetMultiple());
    ASSERT_NE(mul, nullptr);
  }
  void TearDown() override {
    juego.SetSupraInterfaz(nullptr);
    for (CBicho* b : {comando, espia, chusma, jeep}) {
      if (!b) continue;
      b->m_pInfoAliado = nullptr;
      b->m_pHabitaculoDentro = nullptr;
      delete b->m_pUsoHabitaculo;
      b->m_pUsoHabitaculo = nullptr;
    }
    SubInterfaz::s_fnEntrega = nullptr;
    ReiniciaFabricasSubInterfaz();
    VaciaListaAliados();
    LiberaCursoresLogicosMulti();
    LiberaCursoresLogicosSimples();
  }
  // Aboard the jeep (its cabin's flags), in the driver's seat or not.
  void Sube(CBicho* b, bool bConduce) {
    if (!jeep->m_pHabitaculo) {
      jeep->m_pHabitaculo = new CHabitaculo;
      jeep->m_pHabitaculo->m_iTipo = CHabitaculo::WILLIS;
    }
    b->m_pHabitaculoDentro = jeep;
    b->m_eEstadoFisico = FST_ENHABITACULO;
    if (!b->m_pUsoHabitaculo) b->m_pUsoHabitaculo = new CUsoHabitaculo;
    b->m_pUsoHabitaculo->m_bConduciendo = bConduce ? 1 : 0;
  }
  TEstadoElemento Boton(const char* szItem) {
    int32_t iGrafico = 0;
    for (const auto& i : mul->GetItems())
      if (std::string(i->GetNombre()) == szItem) iGrafico = i->GetGrafico();
    int32_t n = 0;
    const TEstadoElemento* p = nullptr;
    mul->GetEstadoBotones(n, p);
    for (int32_t k = 0; k < n; ++k)
      if (p[k].iTipo == iGrafico) return p[k];
    ADD_FAILURE() << "no record for " << szItem;
    return {};
  }
  std::vector<std::string> Entregas(TVerbo eVerbo) const {
    std::vector<std::string> v;
    for (const TEntrega& t : g_Entregas)
      if (t.eVerbo == eVerbo) v.push_back(t.token);
    return v;
  }
};

TEST_F(Multiple, TheRecordMakesTheItemsBasicFirstAndAnUnknownNameFailsIt) {
  ASSERT_EQ(mul->GetItems().size(), 8u);
  EXPECT_STREQ(mul->GetItems()[0]->GetNombre(), "IT_AGACHARSE_M");
  EXPECT_STREQ(mul->GetItems()[2]->GetNombre(), "IT_PISTOLA_M");
  EXPECT_EQ(mul->ElementosTerminal().front(), IdElementoDeToken("AGACHARSEM"));
  EXPECT_NE(s->GetTerminal().BuscaControl(mul->GetDueno(), IdElementoDeToken("AGACHARSEM")), nullptr)
      << "the root made the item's button in the multiple selection's table";
  EXPECT_EQ(mul->GetIdCursor(), 1);
  EXPECT_STREQ(mul->GetNombre(), "MULTIPLE");
  supra::Entorno otro;
  SubInterfazMultiple sin, mala;
  EXPECT_EQ(sin.Init(4, otro.Nodo("[ .SUBINTERFACES ( ) ]")), 0) << "without a MULTIPLE record: no items";
  EXPECT_TRUE(sin.GetItems().empty());
  test_support::LogCapture log;
  EXPECT_EQ(mala.Init(4, otro.Nodo("[ .MULTIPLE [ .ITEMS ( IT_PISTOLA_M IT_VOLAR_M ) ] ]")), 1);
  EXPECT_FALSE(mala.EstaInicializada());
  EXPECT_TRUE(mala.GetItems().empty());
  EXPECT_TRUE(log.contains("IT_VOLAR_M"));
}

// A crowd ally is told to attend when it enters; units leave by QuitaBicho and by dying.
TEST_F(Multiple, UnitsEnterAndLeaveAndACrowdAllyIsToldToAttend) {
  EXPECT_EQ(mul->AnadeBicho(nullptr), 1);
  ASSERT_EQ(mul->AnadeBicho(comando), 0);
  ASSERT_EQ(mul->AnadeBicho(chusma), 0);
  EXPECT_EQ(mul->AnadeBicho(comando), 0) << "already in: kept once";
  EXPECT_EQ(mul->GetListaBichos()->Num(), 2);
  EXPECT_EQ(Entregas(V_ATIENDE_USUARIO), std::vector<std::string>{"PARTISANO"});
  EXPECT_TRUE(mul->Contiene(chusma));
  EXPECT_EQ(mul->QuitaBicho(espia), 1) << "not selected";
  EXPECT_EQ(mul->QuitaBicho(chusma), 0);
  EXPECT_FALSE(mul->Contiene(chusma));
  // The followed unit: the first that asks keeps it until it leaves the selection.
  ASSERT_EQ(mul->AnadeBicho(espia), 0);
  mul->SetBichoSeguido(comando, 0);
  mul->SetBichoSeguido(espia, 0);
  EXPECT_EQ(mul->GetBichoSeguido(), comando);
  mul->QuitaBicho(comando);
  EXPECT_EQ(mul->GetBichoSeguido(), nullptr);
  // The dead leave at the next button pass.
  espia->m_uFlagsBicho |= FL_BICHO_MUERTO;
  Boton("IT_AGACHARSE_M");
  EXPECT_EQ(mul->GetListaBichos()->Num(), 0);
}

TEST_F(Multiple, TheDefaultCursorFollowsWhatTheUnitsDo) {
  auto id = [&] { return mul->IdCursorPorDefecto(); };
  EXPECT_EQ(id(), 1) << "an empty selection";
  mul->m_bCursorSensible = 1;
  EXPECT_EQ(id(), 2);
  mul->m_bCursorSensible = 0;
  mul->m_bCursorArmas = 1;
  EXPECT_EQ(id(), 8) << "no unit is no squad member either";
  mul->AnadeBicho(chusma);
  EXPECT_EQ(id(), 8) << "crowd allies only: they watch";
  mul->AnadeBicho(comando);
  EXPECT_EQ(id(), 1) << "nobody free to shoot";
  comando->m_pInfoAliado->m_uPermisos[0] |= 1u << 6;
  EXPECT_EQ(id(), 3) << "the pistols";
  mul->m_bCursorArmas = 0;
  // Climbers on a ladder go up and down, and no item is offered.
  mul->QuitaBicho(chusma);
  comando->m_eEstadoFisico = FST_ESCALANDO;
  comando->m_pInfoAliado->m_eEstadoEscalar = 2;
  EXPECT_EQ(id(), 5);
  EXPECT_EQ(mul->TablaBotones(), SubInterfazMultiple::TABLA_NINGUNA);
  EXPECT_FALSE(Boton("IT_AGACHARSE_M").bDisponible);
  // A crew aboard a lift goes up and down; aboard a cabin with a driver's place, drives.
  comando->m_eEstadoFisico = FST_ANDANDO;
  Sube(comando, true);
  jeep->m_pHabitaculo->m_iTipo = CHabitaculo::ASCENSOR;
  EXPECT_EQ(id(), 5);
  jeep->m_pHabitaculo->m_iTipo = CHabitaculo::WILLIS;
  jeep->m_pHabitaculo->m_uFlags = CHabitaculo::FH_TIENE_CONDUCTOR;
  EXPECT_EQ(id(), 4);
  mul->EligeCursorPorDefecto();
  EXPECT_EQ(mul->GetCursor(), BuscaCursorLogicoMulti(4));
}

// The items' table: on foot the general one (crouching offered, and pressed while some unit
// keeps low), aboard the vehicle one, and nothing while a unit changes posture; the crowd
// allies' attack items go by whether they attack.
TEST_F(Multiple, TheButtonsFollowTheTablesOfWhatSomeUnitCanDo) {
  mul->AnadeBicho(comando);
  mul->AnadeBicho(espia);
  EXPECT_EQ(mul->TablaBotones(), SubInterfazMultiple::TABLA_GENERAL);
  EXPECT_TRUE(Boton("IT_AGACHARSE_M").bDisponible);
  EXPECT_FALSE(Boton("IT_AGACHARSE_M").bResaltado);
  EXPECT_FALSE(Boton("IT_LEVANTARSE_M").bDisponible);
  EXPECT_FALSE(Boton("IT_SALIR_M").bDisponible);
  espia->m_uFlagsBicho |= FL_PREFERENTEMENTE_AGACHADO;
  EXPECT_TRUE(Boton("IT_AGACHARSE_M").bResaltado) << "some unit keeps low";
  EXPECT_TRUE(Boton("IT_LEVANTARSE_M").bDisponible);
  EXPECT_FALSE(Boton("IT_PISTOLA_M").bDisponible);
  comando->m_pInfoAliado->m_uPermisos[0] |= 1u << 6;
  EXPECT_TRUE(Boton("IT_PISTOLA_M").bDisponible);
  comando->m_pInfoAliado->m_uEstado = 0x1000;
  EXPECT_FALSE(Boton("IT_PISTOLA_M").bDisponible) << "aiming through a window";
  comando->m_pInfoAliado->m_uEstado = 0x2000;
  EXPECT_EQ(mul->TablaBotones(), SubInterfazMultiple::TABLA_NINGUNA) << "changing posture";
  comando->m_pInfoAliado->m_uEstado = 0;
  Sube(comando, true);
  Sube(espia, false);
  EXPECT_EQ(mul->TablaBotones(), SubInterfazMultiple::TABLA_VEHICULO);
  EXPECT_TRUE(Boton("IT_SALIR_M").bDisponible);
  EXPECT_FALSE(Boton("IT_TECLADOON_M").bDisponible);
  espia->m_pInfoAliado->m_uEstado = 0x20;
  EXPECT_TRUE(Boton("IT_TECLADOON_M").bDisponible);
  // Crowd allies.
  mul->AnadeBicho(chusma);
  EXPECT_TRUE(Boton("IT_ATACAR_M").bDisponible);
  EXPECT_FALSE(Boton("IT_NO_ATACAR_M").bDisponible);
  chusma->m_pInfoAliado->m_uEstado = 0x200000;
  EXPECT_FALSE(Boton("IT_ATACAR_M").bDisponible);
  EXPECT_TRUE(Boton("IT_NO_ATACAR_M").bDisponible);
}

// A teleport of three units, two of them aboard the same boat: the first of the two and the third.
TEST_F(Multiple, ATeleportSkipsTheSecondOfACabinsCrew) {
  for (CBicho* b : {comando, espia, chusma}) mul->AnadeBicho(b);
  Sube(comando, false);
  Sube(espia, false);
  g_Entregas.clear();
  TOrdenUsuario o;
  o.eVerbo = V_TELETRANSPORTATE_A_PUNTO;
  mul->DaOrden(o, 0);
  EXPECT_EQ(Entregas(V_TELETRANSPORTATE_A_PUNTO), (std::vector<std::string>{"COMANDO", "PARTISANO"}));
  o.eVerbo = V_AGACHATE;
  mul->DaOrden(o, 0);
  EXPECT_EQ(Entregas(V_AGACHATE), (std::vector<std::string>{"COMANDO", "ESPIA", "PARTISANO"}));
}

// The crew of a keyboard-driven jeep: the whole crew selected starts the control once, through
// the driver's own sub-interface; losing the driver ends it once; the full crew again starts it.
TEST_F(Multiple, ASelectedCrewDrivesByKeysStartedAndEndedOnce) {
  Sube(comando, true);
  Sube(espia, false);
  jeep->m_pHabitaculo->m_uFlags = 0x1 | 0x400;
  mul->AnadeBicho(espia);
  EXPECT_TRUE(Entregas(V_EMPIEZA_CONTROL_POR_TECLADO).empty()) << "a passenger alone has no driver";
  mul->AnadeBicho(comando);
  EXPECT_EQ(Entregas(V_EMPIEZA_CONTROL_POR_TECLADO), std::vector<std::string>{"COMANDO"});
  EXPECT_EQ(g_Entregas.back().pUnion, jeep);
  EXPECT_TRUE(mul->EstaEnControlPorTeclado());
  mul->AnadeBicho(espia);
  EXPECT_EQ(Entregas(V_EMPIEZA_CONTROL_POR_TECLADO).size(), 1u);
  mul->QuitaBicho(comando);
  EXPECT_EQ(Entregas(V_TERMINA_CONTROL_POR_TECLADO), std::vector<std::string>{"COMANDO"});
  EXPECT_FALSE(mul->EstaEnControlPorTeclado());
  espia->m_eEstadoFisico = FST_ANDANDO;
  espia->m_pHabitaculoDentro = nullptr;  // a unit on foot: no crew, nothing more to end
  EXPECT_EQ(Entregas(V_TERMINA_CONTROL_POR_TECLADO).size(), 1u);
  Sube(espia, false);
  mul->AnadeBicho(comando);
  EXPECT_EQ(Entregas(V_EMPIEZA_CONTROL_POR_TECLADO).size(), 2u);
}

// The saved form with an item current loads back that item and the cursor of its id, and saves
// the same bytes; broken counts and indices fail the load.
TEST_F(Multiple, TheSavedFormLoadsBackItsItemAndCursorAndRefusesBrokenCounts) {
  mul->AnadeBicho(comando);
  mul->AnadeBicho(espia);
  mul->SetBichoSeguido(espia, 0);
  mul->ActivaCursorPorTecla(IdElementoDeToken("PISTOLA"));
  ASSERT_NE(mul->GetItemActual(), nullptr);
  EXPECT_EQ(mul->GetIdCursor(), 3);
  StreamBytes a;
  ASSERT_EQ(mul->grabacarga(true, &a), 0);
  SubInterfazMultiple b;
  ASSERT_EQ(b.grabacarga(false, &a), 0);
  ASSERT_NE(b.GetItemActual(), nullptr);
  EXPECT_STREQ(b.GetItemActual()->GetNombre(), "IT_PISTOLA_M");
  EXPECT_EQ(b.GetCursor(), BuscaCursorLogicoMulti(3));
  EXPECT_EQ(b.GetListaBichos()->Num(), 2);
  EXPECT_EQ(b.GetBichoSeguido(), espia);
  StreamBytes c;
  ASSERT_EQ(b.grabacarga(true, &c), 0);
  EXPECT_EQ(c.datos, a.datos);
  // The selection's count sits after the base part and the cursor's eight bytes.
  const size_t iCuenta = SubInterfaz::TAM_GRABADO + 8;
  struct Caso {
    const char* szQue;
    size_t uPos;
    std::vector<uint8_t> bytes;
  } casos[] = {{"eleven units", iCuenta, {11, 0, 0, 0}},
               {"a count past the bytes", iCuenta, {0xFF, 0xFF, 0, 0}},
               {"a cursor id of 9", iCuenta - 4, {9, 0, 0, 0}},
               {"an unknown current item", a.datos.size() - 4, {77, 0, 0, 0}}};
  for (const Caso& k : casos) {
    StreamBytes r;
    r.datos = a.datos;
    std::copy(k.bytes.begin(), k.bytes.end(), r.datos.begin() + std::ptrdiff_t(k.uPos));
    test_support::LogCapture log;
    SubInterfazMultiple x;
    EXPECT_EQ(x.grabacarga(false, &r), 1) << k.szQue;
    EXPECT_FALSE(x.EstaInicializada()) << k.szQue;
    EXPECT_TRUE(x.GetItems().empty()) << k.szQue;
    EXPECT_TRUE(log.contains("ERR: SubInterfazMultiple")) << k.szQue;
  }
  for (size_t n = 0; n < a.datos.size(); ++n) {
    StreamBytes r;
    r.datos.assign(a.datos.begin(), a.datos.begin() + std::ptrdiff_t(n));
    EXPECT_EQ(SubInterfazMultiple().grabacarga(false, &r), 1) << "cut at " << n;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
