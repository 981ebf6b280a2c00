// The crowd-ally sub-interface over a world with one scripted ally: its record, the attend order
// on every activation, the button table by what the ally can do, the default cursor and the
// saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/CursoresLogicos.h"
#include "Interfaz/SubInterfazChusma.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Interfaz/SubInterfazMultiple.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "SupraPrueba.h"
#include "fuzz/StreamBytes.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

std::vector<std::string> g_Atiende;

constexpr const char* kInterfaz =
    "[ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO ] )"
    " ( CHUSMA [ .TOKEN PARTISANO .ITEMS_BASICOS ( IT_AGACHARSE_S IT_LEVANTARSE_NORMAL_S )"
    " .ITEMS ( IT_SIGUEME_S IT_QUEDATE_S IT_AP_DEPIE_S IT_ATACAR_S IT_NO_ATACAR_S IT_EXAMINAR_S ) ] ) ) ]";

// The InfoAliado state bits the table reads: taking orders, posted at the ready, attacking.
constexpr uint32_t kTomaOrdenes = 0x400000, kApostable = 0x100000, kAtaca = 0x200000;

struct Chusma : ::testing::Test {
  supra::Entorno e;
  EntornoMundo entorno;
  MundoPublicado m;
  TablaBichos referencias;
  ScopedMundoGrabacarga servicio{referencias};
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  CSupraInterfaz* s = nullptr;
  SubInterfazChuma* chu = nullptr;
  std::deque<TInfoAliado> infos;
  CBicho *comando = nullptr, *partisano = nullptr;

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
    RegistraSubInterfazChusma();
    SubInterfaz::s_fnEntrega = [](IBicho* p, const TOrdenUsuario& o) {
      if (o.eVerbo == V_ATIENDE_USUARIO) g_Atiende.push_back(p ? p->m_szToken : "");
    };
    g_Atiende.clear();
    comando = Unidad("COMANDO");
    partisano = Unidad("PARTISANO");
    partisano->m_eTipoInfoEspecial = INFO_ESPECIAL_ALIADO_SCRIPT;
    partisano->m_uFlagsCursor = FL_CUR_ALIADO_CHUSMA;
    partisano->m_pInfoAliado->m_uEstado = kTomaOrdenes;
    m.mundo.AplicaListasDiferidas();
    RellenaListaAliados(m.mundo);
    auto p = std::make_unique<CSupraInterfaz>();
    s = p.get();
    ASSERT_EQ(s->Init(e.Nodo(kInterfaz)), 0);
    juego.SetSupraInterfaz(std::move(p));
    chu = dynamic_cast<SubInterfazChuma*>(s->GetChusma());
    ASSERT_NE(chu, nullptr) << "the CHUSMA row makes the crowd ally's own class";
  }
  void TearDown() override {
    juego.SetSupraInterfaz(nullptr);
    for (CBicho* b : {comando, partisano}) b->m_pInfoAliado = nullptr;
    SubInterfaz::s_fnEntrega = nullptr;
    ReiniciaFabricasSubInterfaz();
    VaciaListaAliados();
    LiberaCursoresLogicosMulti();
    LiberaCursoresLogicosSimples();
  }
  // The records of the button table, by item name ("BARRA" for the life bar); absent names are
  // missing from the map.
  std::map<std::string, TEstadoElemento> Botones() {
    std::map<std::string, TEstadoElemento> r;
    int32_t n = 0;
    const TEstadoElemento* p = nullptr;
    chu->GetEstadoBotones(n, p);
    for (int32_t k = 0; k < n; ++k) {
      if (p[k].iTipo == SubInterfazChuma::ELEM_BARRA_VIDA) r["BARRA"] = p[k];
      for (const auto& i : chu->GetItems())
        if (i->GetGrafico() == p[k].iTipo) r[i->GetNombre()] = p[k];
    }
    return r;
  }
};

TEST_F(Chusma, ARecordWithoutTokenIsRefusedAndLogged) {
  test_support::LogCapture log;
  SubInterfazChuma c;
  EXPECT_EQ(c.Init(3, e.Nodo("[ .ITEMS ( IT_ATACAR_S ) ]")), 1);
  EXPECT_FALSE(c.EstaInicializada());
  EXPECT_TRUE(log.contains("ERR: SubInterfazChuma: el registro CHUSMA no tiene TOKEN"));
  EXPECT_EQ(c.Init(3, e.Nodo("[ .TOKEN PARTISANO .ITEMS ( IT_NO_SUCH_S ) ]")), 1);
  EXPECT_TRUE(c.GetItems().empty());
  EXPECT_EQ(chu->GetItems().size(), 8u) << "the basic items first, then the others";
  EXPECT_STREQ(chu->GetItems()[0]->GetNombre(), "IT_AGACHARSE_S");
}

// Every time the sub-interface becomes current its ally is told to attend, also when the same
// ally is clicked again; another crowd ally re-binds it.
TEST_F(Chusma, EveryActivationTellsTheAllyToAttend) {
  s->SeleccionaAliadoChusma(partisano);
  EXPECT_EQ(s->GetActual(), chu);
  EXPECT_EQ(chu->GetBicho(), partisano);
  s->SeleccionaAliadoChusma(partisano);
  EXPECT_EQ(g_Atiende, (std::vector<std::string>{"PARTISANO", "PARTISANO"}));
  chu->Desactiva();
  EXPECT_EQ(chu->GetBicho(), nullptr) << "deactivated, it forgets its ally";
}

// Dropping a unit from the crowd selection deselects it only when it is the selected crowd ally.
TEST_F(Chusma, DroppingTheSelectedCrowdAllyDeselectsItAndNoOtherUnit) {
  s->SeleccionaAliadoChusma(partisano);
  ISupraInterfaz* i = s;
  i->QuitaDeSeleccion(comando);
  EXPECT_EQ(s->GetActual(), chu);
  i->QuitaDeSeleccion(nullptr);
  EXPECT_EQ(s->GetActual(), chu);
  i->QuitaDeSeleccion(partisano);
  EXPECT_EQ(s->GetActual(), nullptr);
}

// The table by what the ally does: the life bar first while it can act; an attacking ally offers
// hold fire and not attack; a captive that can follow offers follow and stay and no posture; an
// ally at a window shows everything unavailable and loses its current item.
TEST_F(Chusma, TheButtonsFollowWhatTheAllyCanDo) {
  s->SeleccionaAliadoChusma(partisano);
  TInfoAliado& a = *partisano->m_pInfoAliado;
  struct Caso {
    const char* szQue;
    uint32_t uEstado, uCautivo;
    TEstadoFisico eFisico;
    std::vector<std::string> disponibles;
  } casos[] = {
      {"at the ready", kTomaOrdenes | kApostable, 0, FST_ANDANDO, {"IT_AGACHARSE_S", "IT_AP_DEPIE_S", "IT_ATACAR_S", "IT_EXAMINAR_S"}},
      {"attacking", kTomaOrdenes | kApostable | kAtaca, 0, FST_ANDANDO, {"IT_AGACHARSE_S", "IT_AP_DEPIE_S", "IT_NO_ATACAR_S", "IT_EXAMINAR_S"}},
      {"a captive", kTomaOrdenes | kApostable | kAtaca, 0x2, FST_AGACHADO,
       {"IT_LEVANTARSE_NORMAL_S", "IT_SIGUEME_S", "IT_QUEDATE_S", "IT_EXAMINAR_S"}},
      {"at a window", kTomaOrdenes | 0x100, 0, FST_ANDANDO, {}},
      {"taking no orders", 0, 0, FST_ANDANDO, {}},
  };
  for (const Caso& k : casos) {
    a.m_uEstado = k.uEstado;
    partisano->m_uFlagsChusma = k.uCautivo;
    partisano->m_eEstadoFisico = k.eFisico;
    std::vector<std::string> disponibles;
    const auto botones = Botones();
    for (const auto& [nombre, b] : botones)
      if (b.bDisponible && nombre != "BARRA") disponibles.push_back(nombre);
    std::sort(disponibles.begin(), disponibles.end());
    std::vector<std::string> esperados = k.disponibles;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(disponibles, esperados) << k.szQue;
    EXPECT_EQ(botones.count("BARRA"), k.disponibles.empty() ? 0u : 1u) << k.szQue;
  }
  // An item current, then the ally goes to a window: the item is let go at once.
  a.m_uEstado = kTomaOrdenes | kApostable;
  partisano->m_uFlagsChusma = 0;
  chu->ActivaCursorPorTecla(IdElementoDeToken("EXAMINAR"));
  ASSERT_NE(chu->GetItemActual(), nullptr);
  a.m_uEstado |= 0x100;
  Botones();
  EXPECT_EQ(chu->GetItemActual(), nullptr);
}

// A scripted ally's record is read from its behaviour, not from InfoAliado: it acts by the
// behaviour's state word, and while it climbs a ladder (crowd state word 2) it is held back with
// every item unavailable and its current item let go.
SubInterfazChuma::TEstadoChusma g_Guion;
const CBicho* g_pConGuion = nullptr;

TEST_F(Chusma, AScriptedAllyClimbingALadderIsHeldBack) {
  g_pConGuion = partisano;
  test_support::ScopedValue conGuion(SubInterfazChuma::s_fnEstadoChusma,
                                     +[](const CBicho* b, SubInterfazChuma::TEstadoChusma& e) {
                                       if (b != g_pConGuion) return false;
                                       e = g_Guion;
                                       return true;
                                     });
  s->SeleccionaAliadoChusma(partisano);
  partisano->m_pInfoAliado->m_uEstado = 0;  // its InfoAliado alone would take no orders
  partisano->m_eEstadoFisico = FST_ANDANDO;
  const auto Disponibles = [&] {
    std::vector<std::string> v;
    for (const auto& [nombre, b] : Botones())
      if (b.bDisponible && nombre != "BARRA") v.push_back(nombre);
    std::sort(v.begin(), v.end());
    return v;
  };
  g_Guion = {kTomaOrdenes | kApostable | kAtaca, 0};
  EXPECT_EQ(Disponibles(), (std::vector<std::string>{"IT_AGACHARSE_S", "IT_AP_DEPIE_S", "IT_EXAMINAR_S", "IT_NO_ATACAR_S"}));
  EXPECT_TRUE(chu->PuedeActuar());
  chu->ActivaCursorPorTecla(IdElementoDeToken("EXAMINAR"));
  ASSERT_NE(chu->GetItemActual(), nullptr);
  g_Guion.iEstadoChusma = 2;
  EXPECT_FALSE(chu->PuedeActuar());
  EXPECT_EQ(Disponibles(), std::vector<std::string>{});
  EXPECT_EQ(Botones().count("BARRA"), 0u);
  EXPECT_EQ(chu->GetItemActual(), nullptr) << "a held-back ally lets its item go";
  g_Guion.iEstadoChusma = 1;
  EXPECT_TRUE(chu->PuedeActuar()) << "only the climbing word holds it back";
  g_pConGuion = nullptr;
}

// The life bar is the life in hundredths of the initial life; an ally that starts with none shows
// an empty bar rather than dividing by zero.
TEST_F(Chusma, TheLifeBarIsAPercentageAndEmptyWithoutInitialLife) {
  s->SeleccionaAliadoChusma(partisano);
  partisano->m_iVida = 37;
  EXPECT_EQ(Botones()["BARRA"].iValor, 37);
  partisano->m_iVidaInicial = 0;
  EXPECT_EQ(Botones()["BARRA"].iValor, 0);
}

// The saved form with an item current loads back the ally, the item and the cursor of its id and
// saves the same bytes; a cut form or an unknown current item fails the load.
TEST_F(Chusma, TheSavedFormLoadsBackItsAllyAndItemAndRefusesBrokenOnes) {
  s->SeleccionaAliadoChusma(partisano);
  partisano->m_pInfoAliado->m_uEstado = kTomaOrdenes | kApostable;
  chu->ActivaCursorPorTecla(IdElementoDeToken("EXAMINAR"));
  ASSERT_NE(chu->GetItemActual(), nullptr);
  StreamBytes a;
  ASSERT_EQ(chu->grabacarga(true, &a), 0);
  SubInterfazChuma b;
  ASSERT_EQ(b.grabacarga(false, &a), 0);
  EXPECT_EQ(b.GetBicho(), partisano);
  ASSERT_NE(b.GetItemActual(), nullptr);
  EXPECT_STREQ(b.GetItemActual()->GetNombre(), "IT_EXAMINAR_S");
  EXPECT_EQ(b.GetIdCursor(), chu->GetIdCursor());
  StreamBytes c;
  ASSERT_EQ(b.grabacarga(true, &c), 0);
  EXPECT_EQ(c.datos, a.datos);
  {
    StreamBytes r;
    r.datos = a.datos;
    r.datos[r.datos.size() - 4] = 77;
    test_support::LogCapture log;
    SubInterfazChuma x;
    EXPECT_EQ(x.grabacarga(false, &r), 1);
    EXPECT_FALSE(x.EstaInicializada());
    EXPECT_TRUE(log.contains("ERR: SubInterfazChuma"));
  }
  for (size_t n = 0; n < a.datos.size(); ++n) {
    StreamBytes r;
    r.datos.assign(a.datos.begin(), a.datos.begin() + std::ptrdiff_t(n));
    EXPECT_EQ(SubInterfazChuma().grabacarga(false, &r), 1) << "cut at " << n;
  }
}

// The interface's section saved with each kind of sub-interface current (a squad member, the
// multiple selection, the crowd ally) loads back that kind and saves the same bytes.
TEST_F(Chusma, TheInterfaceSavesAndLoadsWithEveryKindCurrent) {
  struct Caso {
    const char* szQue;
    std::function<void()> elige;
    int32_t iTipo;
  } casos[] = {
      {"a squad member", [&] { s->SeleccionaAliado(comando); }, CSupraInterfaz::TIPO_ALIADO},
      {"the multiple selection", [&] {
         IBicho* p[] = {comando, partisano};
         s->SeleccionaBichos(p, 2);
       }, CSupraInterfaz::TIPO_MULTIPLE},
      {"the crowd ally", [&] { s->SeleccionaAliadoChusma(partisano); }, CSupraInterfaz::TIPO_CHUSMA},
  };
  for (const Caso& k : casos) {
    s->Deselecciona();
    k.elige();
    ASSERT_EQ(s->GetTipoActual(), k.iTipo) << k.szQue;
    StreamBytes a;
    ASSERT_EQ(s->grabacarga(true, &a), 0) << k.szQue;
    CSupraInterfaz b;
    ASSERT_EQ(b.grabacarga(false, &a), 0) << k.szQue;
    EXPECT_EQ(b.GetTipoActual(), k.iTipo) << k.szQue;
    StreamBytes c;
    ASSERT_EQ(b.grabacarga(true, &c), 0) << k.szQue;
    EXPECT_EQ(c.datos, a.datos) << k.szQue;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
