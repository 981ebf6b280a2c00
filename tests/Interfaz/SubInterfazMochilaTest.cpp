// A squad member's sub-interface over a world holding COMANDO: its items and terminal elements,
// the default cursor by what he does, the order batch with its replacing rule and playback, the
// backpack's button states by situation class, and the saved forms of the record and the
// sub-interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "Interfaz/ColaOrdenesAliado.h"
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/Cursores/CursoresMovimiento.h"
#include "Interfaz/CursoresLogicos.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Mundo/InfoSenuelo.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "fuzz/StreamBytes.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Exercises SubInterfazMochila and its order queue CColaOrdenesAliado on one unit, COMANDO, whose
// fields the tests set directly before asking for the cursor or the button table. The fixture
// builds the cursor and item tables, fills the ally list, then initialises the sub-interface from
// this record and ties the queue to it. Orders given by cursors come back through a global hook
// into DaOrden, which queues them while recording and drops them while playing. A derived fixture
// adds scenarios and the game root for the camera, free look and view-follow tests.
constexpr const char* kMochila = "[ .TOKEN COMANDO .ITEMS_BASICOS ( IT_AGACHARSE_S IT_EXAMINAR_S )"
                                 " .ITEMS ( IT_PISTOLA_S IT_GRANADA_S IT_DISFRAZSOLDADO_S IT_QUITAR_TRAJENIEVE_S ) ]";

// The hook installed in SetUp captures nothing, so it reaches the fixture's sub-interface through
// this pointer. It is set before the hook and cleared after it.
SubInterfazMochila* g_pDestino = nullptr;

// A cursor whose mode a right click ends (the grenade's own comes with the weapon cursors).
struct CursorSaleConDerecho final : CursorLogicoSimple {};

// Shared state for the tests: the published world with COMANDO in it, the ally record the tests
// edit, the sub-interface and its order queue. The unit's life and ally record are filled by hand,
// so a test changes a field and asks again to see the effect.
struct Mochila : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  TablaBichos referencias;  // the saved game finds COMANDO by token
  ScopedMundoGrabacarga servicio{referencias};
  CBicho* b = nullptr;
  TInfoAliado info;
  SubInterfazMochila s;
  CColaOrdenesAliado cola;
  // A deque, because Nodo hands out pointers into its documents: adding at the end leaves the
  // earlier elements where they are, while a vector could move them.
  std::deque<Documento> docs;

  void SetUp() override {
    // The tables come before s.Init, which makes the items by name from them and fails on a name
    // it cannot find.
    ASSERT_EQ(CreaCursoresLogicosSimples(), 0);
    ASSERT_EQ(CreaTablaItemsSimples(), 0);
    b = new CBicho;
    b->SetToken("COMANDO");
    b->m_iVida = b->m_iVidaInicial = 200;
    referencias.Anota(b);
    m.mundo.MeteBicho(b);
    m.mundo.AplicaListasDiferidas();
    // Filled before s.Init and cola.Init, which are given only the token COMANDO and have to find
    // the unit by it.
    RellenaListaAliados(m.mundo);
    b->m_pInfoAliado = &info;
    g_pDestino = &s;
    CursorLogicoSimple::s_fnDestino = [](const TOrdenUsuario& o, int32_t iDestino) { g_pDestino->DaOrden(o, iDestino); };
    ASSERT_EQ(s.Init(1, Nodo(kMochila)), 0);
    cola.Init("COMANDO");
    s.SetAliado(&cola);
  }
  void TearDown() override {
    CursorLogicoSimple::s_fnDestino = nullptr;
    g_pDestino = nullptr;
    // info is a member of the fixture and is destroyed before the world, so the unit must not go
    // on pointing at it.
    b->m_pInfoAliado = nullptr;
    VaciaListaAliados();
    LiberaCursoresLogicosSimples();
  }
  const CMsb* Nodo(const std::string& texto) {
    docs.emplace_back(texto);
    // Null when the text does not parse, so a bad literal reaches Init as a missing node.
    return docs.back().pDoc ? docs.back().pDoc->GetRaiz() : nullptr;
  }
  CursorLogicoItem* Item(const char* szNombre) const {
    for (const auto& i : s.GetItems())
      if (std::string(i->GetNombre()) == szNombre) return i.get();
    return nullptr;
  }
  // The button record of an element id (the item's graphic or a bar).
  TEstadoElemento Estado(int32_t iElemento) {
    int32_t n = 0;
    const TEstadoElemento* p = nullptr;
    s.GetEstadoBotones(n, p);
    for (int32_t i = 0; i < n; ++i)
      if (p[i].iTipo == iElemento) return p[i];
    ADD_FAILURE() << "no record for " << iElemento;
    return {};
  }
  // The name must belong to the record s was last initialised with, because Item gives null for
  // others and the result is used at once.
  bool Disponible(const char* szItem) { return Estado(Item(szItem)->GetGrafico()).bDisponible != 0; }
  static TOrdenUsuario Orden(TVerbo e, IBicho* p = nullptr) {
    TOrdenUsuario o;
    o.eVerbo = e;
    o.u.pBicho = p;
    return o;
  }
  // Equipment bits are spread over 32-bit words: bit 22 is in word 0, and bit 50 is bit 18 of word
  // 1.
  void Lleva(int32_t iBit) { info.m_uPermisos[iBit / 32] |= 1u << (iBit % 32); }
};

TEST_F(Mochila, TheRecordMakesTheItemsInFileOrderAndNamesTheTerminalElements) {
  ASSERT_EQ(s.GetItems().size(), 6u);
  EXPECT_STREQ(s.GetItems()[0]->GetNombre(), "IT_AGACHARSE_S") << "the basic list first";
  EXPECT_EQ(s.GetBicho(), b);
  EXPECT_EQ(s.GetTipoCara(), 1);
  EXPECT_EQ(s.GetFilaArma(), 1) << "the pistol's row";
  EXPECT_EQ(s.GetIdCursor(), 1) << "the walk cursor by default";
  // Seven fixed ids come first, then the graphic of each item in the order of the record.
  std::vector<int32_t> esperados = {117, 118, 119, 121, 120, 129, 130};
  for (const auto& i : s.GetItems()) esperados.push_back(i->GetGrafico());
  EXPECT_EQ(s.ElementosTerminal(), esperados);
  // A name outside the tables fails the whole record.
  test_support::LogCapture log;
  SubInterfazMochila mala;
  // IT_PISTOLA_S is a good name, yet it is dropped with the bad one: a record loads whole or not
  // at all.
  EXPECT_EQ(mala.Init(2, Nodo("[ .TOKEN COMANDO .ITEMS ( IT_PISTOLA_S IT_NO_EXISTE ) ]")), 1);
  EXPECT_TRUE(mala.GetItems().empty());
  EXPECT_FALSE(mala.EstaInicializada());
  EXPECT_TRUE(log.contains("IT_NO_EXISTE"));
}

TEST_F(Mochila, TheDefaultCursorFollowsWhatTheMemberDoes) {
  const struct {
    TEstadoFisico e;
    uint32_t uEstado, uCapacidades;
    bool bSensible;
    int32_t iId;
  } casos[] = {
      {FST_ANDANDO, 0, 0, false, 1},       {FST_ANDANDO, 0, 0, true, 2},          {FST_NADANDO, 0, 0, false, 15},
      {FST_ESCALANDO, 0, 0, false, 12},    {FST_PASANDO_CABLE, 0, 0, false, 30},  {FST_BUCEANDO, 0, 0, false, 19},
      {FST_BUCEANDO, 0, 0, true, 3},       {FST_ENFACHADA, 0, 0x800, false, 61}, {FST_ENFACHADA, 0, 0x1000, false, 60},
      {FST_ENFACHADA, 0, 0, false, 1},     {FST_ANDANDO, 0x200, 0, false, 59},    {FST_ANDANDO, 0x40000, 0, true, 1},
      {FST_TREPANDO, 0, 0, false, 12},     {FST_VOLANDO, 0, 0, false, 1},
  };
  // Each row sets the state, both words and the sensitive key again, so no row leans on the one
  // before. The key changes the cursor on foot (1 to 2) and under water (19 to 3), but with state
  // bit 0x40000 it is ignored and the cursor stays 1.
  for (const auto& c : casos) {
    b->m_eEstadoFisico = c.e;
    info.m_uEstado = c.uEstado;
    info.m_uCapacidades = c.uCapacidades;
    s.SetCursorSensible(c.bSensible, false, nullptr);
    s.EligeCursorPorDefecto();
    EXPECT_EQ(s.GetIdCursor(), c.iId) << "state " << c.e << " word " << c.uEstado;
  }
}

TEST_F(Mochila, LookingThroughATransferTheCursorAimsOrLeansOut) {
  CBicho ventana;
  const struct {
    bool bMira;
    uint32_t uEstado;
    bool bSensible, bArmas;
    int32_t iId;
  } casos[] = {
      {true, 0x1000, false, false, 29},        // aiming through the window
      {true, 0x1000 | 0x100, true, true, 29},  // aiming comes before leaning out
      {true, 0x100 | 0x40000000, true, false, 38},
      {true, 0x200, true, true, 4},            // the sensitive key before the weapons key
      {true, 0x400, false, true, 5},
      {true, 0x800, false, false, 59},
      {true, 0, false, false, 1},              // looking only: the start
      {true, 0, true, false, 2},
      {false, 0x1000, false, false, 1},        // the aim bit alone, looking through nothing
      {false, 0x100, true, false, 59},         // leaning out with no transfer kept
  };
  b->m_eEstadoFisico = FST_ANDANDO;
  // The rows fix the precedence. With both keys down, 0x1000 gives 29 even though 0x100 is set
  // too, and 0x200 gives the sensitive cursor 4 rather than the weapons one. Without a kept
  // transfer the aim bit counts for nothing, while 0x100 falls back to 59.
  for (const auto& c : casos) {
    b->m_pVentanaMirada = c.bMira ? &ventana : nullptr;
    info.m_uEstado = c.uEstado;
    s.SetCursorSensible(c.bSensible, false, nullptr);
    s.SetCursorArmas(c.bArmas, false, nullptr);
    EXPECT_EQ(s.IdCursorPorDefecto(), c.iId) << c.bMira << " " << std::hex << c.uEstado << " " << c.bSensible << c.bArmas;
  }
  // Through a door, a ladder or a ladder access the same.
  info.m_uEstado = 0x1000;
  // Cleared first, so that 29 can only come from the one pointer under test; the loop also puts
  // each pointer back to null before it tries the next.
  b->m_pVentanaMirada = nullptr;
  for (CBicho* CBicho::*p : {&CBicho::m_pPuertaMirada, &CBicho::m_pEscalaMirada, &CBicho::m_pAccesoEscalaMirado}) {
    b->*p = &ventana;
    EXPECT_EQ(s.IdCursorPorDefecto(), 29);
    b->*p = nullptr;
  }
}

TEST_F(Mochila, TheWeaponCursorNeedsTheWeaponsEquipmentAndItsRounds) {
  b->m_eEstadoFisico = FST_ANDANDO;
  s.SetCursorArmas(true, false, nullptr);
  // Called again after each change because the current cursor is a stored choice: adding the
  // pistol or its cartridges does not move it until the default is chosen anew.
  s.EligeCursorPorDefecto();
  EXPECT_EQ(s.GetIdCursor(), 1) << "no pistol carried";
  Lleva(6);
  s.EligeCursorPorDefecto();
  EXPECT_EQ(s.GetIdCursor(), 1) << "a pistol without cartridges";
  info.m_iBalasPistola = 3;
  s.EligeCursorPorDefecto();
  EXPECT_EQ(s.GetIdCursor(), 5) << "the pistol cursor";
  b->m_eEstadoFisico = FST_BUCEANDO;
  // 19 is also the plain diving cursor, so a missing weapon falls back to what his physical state
  // gives.
  EXPECT_EQ(s.IdCursorArma(), 19) << "diving without the harpoon";
}

TEST_F(Mochila, ChoosingAnItemMakesItsCursorCurrentAndARightReleaseLetsItGo) {
  Lleva(22);
  // Id 25 is the cursor the grenade item asks for. It has to be registered before the item is
  // activated, since an item without its cursor is not chosen. The object is left to the registry,
  // which TearDown empties.
  ASSERT_EQ(RegistraCursorLogicoSimple(25, new CursorSaleConDerecho), 0);
  CursorLogicoItem* g = Item("IT_GRANADA_S");
  // Items are activated by their graphic id, the same number that identifies their button in the
  // table.
  s.ActivaCursorPorTecla(g->GetGrafico());
  ASSERT_EQ(s.GetItemActual(), g);
  EXPECT_EQ(s.GetIdCursor(), g->GetIdCursor());
  EXPECT_EQ(s.GetFilaArma(), 10) << "the grenade's row";
  EXPECT_TRUE(Estado(g->GetGrafico()).bResaltado);
  // While he falls a right release is ignored entirely.
  TEventoInput suelta;
  suelta.iTipo = EVI_RBUTTONUP;
  TEventoVisor e;
  e.pEvento = &suelta;
  b->m_eEstadoFisico = FST_CAYENDO;
  s.EvVisor_ClickEnMundo(e);
  EXPECT_EQ(s.GetItemActual(), g);
  b->m_eEstadoFisico = FST_ANDANDO;
  // The very same event is sent again; only the physical state differs, so the first refusal came
  // from the fall.
  s.EvVisor_ClickEnMundo(e);
  EXPECT_EQ(s.GetItemActual(), nullptr);
  EXPECT_EQ(s.GetIdCursor(), 1);
}

// Without its cursor (the grenade's is taken out of the program's cursors here) an item would
// leave him with no cursor at all: every click lost, the right click that lets an item go too. It
// is not chosen; the walk cursor stays and takes the clicks.
TEST_F(Mochila, AnItemWhoseCursorTheProgramLacksIsNotChosen) {
  Lleva(22);
  // Emptying the registry removes the walk cursor as well, so it is put back by hand under id 1,
  // with its own Init, while 25 stays vacant.
  LiberaCursoresLogicosSimples();
  auto* pAndar = new CCursorAndarSimple;
  pAndar->Init();
  ASSERT_EQ(RegistraCursorLogicoSimple(1, pAndar), 0);
  ASSERT_EQ(BuscaCursorLogicoSimple(25), nullptr);
  test_support::LogCapture log;
  s.ActivaCursorPorTecla(Item("IT_GRANADA_S")->GetGrafico());
  EXPECT_EQ(s.GetItemActual(), nullptr);
  EXPECT_FALSE(Item("IT_GRANADA_S")->EstaSeleccionado());
  EXPECT_EQ(s.GetIdCursor(), 1);
  EXPECT_NE(BuscaCursorLogicoSimple(s.GetIdCursor()), nullptr);
  EXPECT_TRUE(log.contains("WAR: SubInterfazMochila: IT_GRANADA_S sin cursor (id 25): el item no se elige"));
  EXPECT_FALSE(Estado(Item("IT_GRANADA_S")->GetGrafico()).bResaltado);
}

TEST_F(Mochila, RecordingKeepsOrdersWithTheReplacingRuleAndPlayingDropsNewOnes) {
  s.ActivaCursorPorTecla(SubInterfazMochila::ELEM_RECBATCH_MOCHILA);
  ASSERT_EQ(s.GetModoBatch(), SubInterfazMochila::BATCH_GRABANDO);
  EXPECT_TRUE(Estado(SubInterfazMochila::ELEM_RECBATCH_MOCHILA).bResaltado);
  EXPECT_FALSE(Estado(SubInterfazMochila::ELEM_PLAYBATCH_MOCHILA).bDisponible);
  // While recording, DaOrden puts the order in the queue. The queue goes stab, stab replaced, stab
  // and walk, then stab and crouch: four orders given, two kept.
  s.DaOrden(Orden(V_ACUCHILLA, b), 0);
  s.DaOrden(Orden(V_ACUCHILLA, b), 0);
  EXPECT_EQ(cola.GetCola().size(), 1u) << "the same target replaces";
  s.DaOrden(Orden(V_VETE_A_PUNTO), 0);
  s.DaOrden(Orden(V_AGACHATE), 0);
  ASSERT_EQ(cola.GetCola().size(), 2u) << "a crouch replaces whatever was last";
  EXPECT_EQ(cola.GetCola().back().eVerbo, V_AGACHATE);
  // The same button has two meanings: pressed while recording it only closes the batch, and a
  // second press is needed to play it.
  s.ActivaCursorPorTecla(SubInterfazMochila::ELEM_PLAYBATCH_MOCHILA);
  EXPECT_EQ(s.GetModoBatch(), SubInterfazMochila::BATCH_NO) << "PLAYBATCH ends the recording";
  EXPECT_FALSE(cola.EstaActiva());
  s.ActivaCursorPorTecla(SubInterfazMochila::ELEM_PLAYBATCH_MOCHILA);
  ASSERT_EQ(s.GetModoBatch(), SubInterfazMochila::BATCH_REPRODUCIENDO);
  EXPECT_TRUE(cola.EstaActiva());
  s.DaOrden(Orden(V_LEVANTATE), 0);
  EXPECT_EQ(cola.GetCola().size(), 2u) << "dropped while playing";
  // RECBATCH while playing only resets the mode: the record plays on.
  s.ActivaCursorPorTecla(SubInterfazMochila::ELEM_RECBATCH_MOCHILA);
  EXPECT_EQ(s.GetModoBatch(), SubInterfazMochila::BATCH_NO);
  // The mode and the queue's own active flag are separate: resetting the first leaves the second
  // set.
  EXPECT_TRUE(cola.EstaActiva());
}

TEST_F(Mochila, APlayingRecordGivesOneOrderPerIdleFrameAndStopsWhenEmpty) {
  cola.EncolaOrden(Orden(V_VETE_A_PUNTO));
  cola.EncolaOrden(Orden(V_ACUCHILLA, b));
  cola.Run();
  EXPECT_EQ(cola.GetCola().size(), 2u) << "not playing";
  cola.ActivaCola();
  // Death suspends playback without spending an order or switching the queue off, so the batch
  // goes on from the same order once the flag is cleared.
  b->m_uFlagsBicho |= FL_BICHO_MUERTO;
  cola.Run();
  EXPECT_EQ(cola.GetCola().size(), 2u) << "a dead member keeps his batch";
  b->m_uFlagsBicho &= ~FL_BICHO_MUERTO;
  cola.Run();
  EXPECT_EQ(cola.GetCola().size(), 1u);
  cola.Run();
  EXPECT_TRUE(cola.GetCola().empty());
  // The Run that gives out the last order leaves the queue active; the next one finds it empty and
  // stops it. Two orders therefore take three Runs.
  EXPECT_TRUE(cola.EstaActiva());
  cola.Run();
  EXPECT_FALSE(cola.EstaActiva()) << "stops once empty";
}

TEST_F(Mochila, ARecordWithOrdersOfSeveralKindsSavesLoadsAndSavesTheSameBytes) {
  cola.EncolaOrden(Orden(V_AGACHATE));
  cola.EncolaOrden(Orden(V_ACUCHILLA, b));
  TOrdenUsuario o = Orden(V_VETE_A_PUNTO);
  // The order's target is a union, so the position takes the place of the unit pointer that Orden
  // wrote, and the verb tells which of the two is meant.
  o.u.pos.vPos = {1.0f, 2.0f, 3.0f};
  o.iSubtipo = 1;
  cola.EncolaOrden(o);
  cola.ActivaCola();
  StreamBytes a;
  ASSERT_EQ(cola.grabacarga(true, &a), 0);
  CColaOrdenesAliado c2;
  ASSERT_EQ(c2.grabacarga(false, &a), 0);
  EXPECT_EQ(c2.GetBicho(), b);
  EXPECT_EQ(c2.GetTipoCara(), 1);
  EXPECT_TRUE(c2.EstaActiva());
  ASSERT_EQ(c2.GetCola().size(), 3u);
  EXPECT_EQ(c2.GetCola()[1].u.pBicho, b);
  StreamBytes d;
  ASSERT_EQ(c2.grabacarga(true, &d), 0);
  // Comparing a second save with the first covers the saved fields together, including ones that
  // have no check of their own above.
  EXPECT_EQ(d.datos, a.datos);
  // A count past the bytes left, or a cut order, frees the batch and clears the record.
  for (size_t corte : {a.datos.size() - 1, size_t(45)}) {
    StreamBytes r;
    r.datos.assign(a.datos.begin(), a.datos.begin() + long(corte));
    CColaOrdenesAliado c3;
    EXPECT_EQ(c3.grabacarga(false, &r), 1) << corte;
    EXPECT_FALSE(c3.EstaInicializada());
    EXPECT_TRUE(c3.GetCola().empty());
  }
}

TEST_F(Mochila, TheSubInterfaceSavesItsItemsAndCurrentItemAndLoadsThemBack) {
  Lleva(22);
  ASSERT_EQ(RegistraCursorLogicoSimple(25, new CursorSaleConDerecho), 0);
  s.ActivaCursorPorTecla(Item("IT_GRANADA_S")->GetGrafico());
  // Both values go past the limits, so what is saved is the clamped look, 224 and -79.
  s.MueveMirada(500, -500, false);
  StreamBytes a;
  ASSERT_EQ(s.grabacarga(true, &a), 0);
  SubInterfazMochila t;
  // t has had no Init: items, current item, weapon rows, cursor and look come from the saved form
  // alone.
  ASSERT_EQ(t.grabacarga(false, &a), 0);
  ASSERT_EQ(t.GetItems().size(), 6u);
  ASSERT_NE(t.GetItemActual(), nullptr);
  EXPECT_STREQ(t.GetItemActual()->GetNombre(), "IT_GRANADA_S");
  EXPECT_EQ(t.GetFilaArma(), 10);
  EXPECT_EQ(t.GetFilaPistola(), 1);
  EXPECT_EQ(t.GetIdCursor(), s.GetIdCursor());
  EXPECT_EQ(t.GetMiradaX(), 224);
  EXPECT_EQ(t.GetMiradaY(), -79);
  StreamBytes d;
  ASSERT_EQ(t.grabacarga(true, &d), 0);
  EXPECT_EQ(d.datos, a.datos);
  StreamBytes r;
  // Two bytes short at the end, after the items have been written, yet the load must leave no
  // items behind.
  r.datos.assign(a.datos.begin(), a.datos.end() - 2);
  SubInterfazMochila u;
  EXPECT_EQ(u.grabacarga(false, &r), 1);
  EXPECT_TRUE(u.GetItems().empty());
}

TEST_F(Mochila, TheFreeLookClampsAndTurnsAFifthOfADegreePerPixel) {
  s.MueveMirada(1000, 1000, false);
  EXPECT_EQ(s.GetMiradaX(), 224);
  EXPECT_EQ(s.GetMiradaY(), 39);
  uint32_t a = 0;
  s.GetGiroCamara(a);
  // A full turn is 2 to the 32nd and the camera turns against the look: 224 pixels at a fifth of a
  // degree are 44.8 degrees, so -534484819, which wraps to 3760482477. The step through int64_t is
  // needed because converting a negative double straight to an unsigned type is undefined.
  EXPECT_EQ(a, uint32_t(int64_t(-44.8 * 4294967296.0 / 360.0)));
  s.MueveMirada(-5, -5, true);
  EXPECT_EQ(s.GetMiradaX(), 0) << "a locked look stays centred";
}

TEST_F(Mochila, TheButtonsFollowTheSituationClass) {
  Lleva(6);
  Lleva(22);
  Lleva(14);
  info.m_eTraje = 0;
  b->m_eEstadoFisico = FST_ANDANDO;
  // The class sums up the physical state and the state word, and the buttons are judged by it:
  // here 3 on foot, 9 at a window and 8 diving.
  EXPECT_EQ(s.ClaseSituacion(), 3);
  EXPECT_FALSE(Disponible("IT_PISTOLA_S")) << "no cartridges";
  info.m_iBalasPistola = 5;
  EXPECT_TRUE(Disponible("IT_PISTOLA_S"));
  EXPECT_EQ(Estado(Item("IT_PISTOLA_S")->GetGrafico()).iCuenta, 5) << "the cartridges his weapon handler counts";
  // 32000 stands for no limit: the button stays a pistol button but its count reads -1 instead of
  // a number.
  info.m_iBalasPistola = 32000;
  EXPECT_EQ(Estado(Item("IT_PISTOLA_S")->GetGrafico()).iCuenta, -1) << "unlimited cartridges show no count";
  EXPECT_TRUE(Disponible("IT_GRANADA_S")) << "by its equipment bit";
  info.m_iNumGranadas = 3;
  EXPECT_EQ(Estado(Item("IT_GRANADA_S")->GetGrafico()).iCuenta, 3) << "the grenades he carries";
  EXPECT_TRUE(Disponible("IT_DISFRAZSOLDADO_S"));
  EXPECT_TRUE(Disponible("IT_AGACHARSE_S"));
  // Being seen blocks putting a disguise on but not taking one off, so the two items part ways on
  // the same flag.
  b->m_uFlagsBicho |= FL_BICHO_VISTO_POR_ALEMANES;
  EXPECT_FALSE(Disponible("IT_DISFRAZSOLDADO_S")) << "no disguise while seen";
  EXPECT_TRUE(Disponible("IT_QUITAR_TRAJENIEVE_S")) << "but the snow suit comes off";
  EXPECT_FALSE(Estado(SubInterfazMochila::ELEM_OXIGENO).bDisponible) << "on foot the oxygen bar waits";
  // At a window with bit 0x2 the grenade stays by the same bit; the crouch does not.
  info.m_uEstado = 0x100 | 0x2;
  EXPECT_EQ(s.ClaseSituacion(), 9);
  EXPECT_TRUE(Disponible("IT_GRANADA_S"));
  EXPECT_FALSE(Disponible("IT_AGACHARSE_S"));
  info.m_uEstado = 0;
  b->m_eEstadoFisico = FST_BUCEANDO;
  EXPECT_EQ(s.ClaseSituacion(), 8);
  EXPECT_TRUE(Estado(SubInterfazMochila::ELEM_OXIGENO).bDisponible) << "diving shows the oxygen";
}

// The counts his actions publish in the record: the sniper rifle's cartridges, the syringe's
// doses with the ampoules as its charge, the bottle's drinks as its picture, and the worn
// uniform's rank that keeps him from putting the same disguise on again.
TEST_F(Mochila, TheRifleSyringeBottleAndDisguiseFollowTheRecord) {
  // A second sub-interface with a record of its own, bound to the same unit and queue. Estado
  // reads only s, hence the local lookup that pairs buttons with the items of t.
  SubInterfazMochila t;
  ASSERT_EQ(t.Init(1, Nodo("[ .TOKEN COMANDO .ITEMS ( IT_RIFLE_S IT_JERINGUILLA_S IT_EMBORRACHAR_S"
                           " IT_DISFRAZSOLDADO_S IT_DISFRAZCABO_S ) ]")),
            0);
  t.SetAliado(&cola);
  const auto Boton = [&](const char* szItem) {
    int32_t n = 0;
    const TEstadoElemento* p = nullptr;
    t.GetEstadoBotones(n, p);
    for (const auto& i : t.GetItems())
      for (int32_t k = 0; k < n; ++k)
        if (std::string(i->GetNombre()) == szItem && p[k].iTipo == i->GetGrafico()) return p[k];
    ADD_FAILURE() << szItem;
    return TEstadoElemento{};
  };
  b->m_eEstadoFisico = FST_ANDANDO;
  for (int32_t iBit : {8, 30, 13, 14, 16}) Lleva(iBit);
  EXPECT_FALSE(Boton("IT_RIFLE_S").bDisponible) << "no cartridges";
  EXPECT_FALSE(Boton("IT_JERINGUILLA_S").bDisponible) << "no doses and no ampoules";
  // Whatever its prefix says, the field holds a number: the 4 comes back as the rifle's count.
  info.m_bListoFusilMira = 4;
  info.m_iAmpollas = 2;
  EXPECT_TRUE(Boton("IT_RIFLE_S").bDisponible);
  EXPECT_EQ(Boton("IT_RIFLE_S").iCuenta, 4);
  EXPECT_TRUE(Boton("IT_JERINGUILLA_S").bDisponible) << "an empty syringe with ampoules to refill it";
  EXPECT_EQ(Boton("IT_JERINGUILLA_S").iCuenta, 0);
  // Two ampoules give 1 here, so the value marks that there is a charge and is not their number.
  EXPECT_EQ(Boton("IT_JERINGUILLA_S").iValor, 1);
  info.m_eTraje = 3;  // the bottle goes with its own suit
  struct Caso {
    int32_t iTragos, iValor;
  } tragos[] = {{0, -1}, {1, 2}, {2, 1}, {3, 0}, {4, -1}};
  // From one to three drinks the picture is 3 minus the drinks: 1 gives 2, 2 gives 1, 3 gives 0.
  // Outside that range, at 0 and at 4, there is no picture and the value is -1.
  for (const Caso& k : tragos) {
    info.m_iTragosBotella = k.iTragos;
    EXPECT_EQ(Boton("IT_EMBORRACHAR_S").iValor, k.iValor) << k.iTragos << " drinks";
  }
  info.m_eTraje = NINGUNTRAJE;
  EXPECT_TRUE(Boton("IT_DISFRAZSOLDADO_S").bDisponible);
  // The worn rank is compared with the item's own: rank 1 rules out the soldier's uniform and
  // leaves the corporal's on offer.
  info.m_eRangoTraje = 1;
  EXPECT_FALSE(Boton("IT_DISFRAZSOLDADO_S").bDisponible) << "already in a soldier's uniform";
  EXPECT_TRUE(Boton("IT_DISFRAZCABO_S").bDisponible);
  t.Libera();
}

TEST_F(Mochila, APlayingBatchShowsNothingAndLetsTheCurrentItemGoUnlessHeld) {
  Lleva(22);
  ASSERT_EQ(RegistraCursorLogicoSimple(25, new CursorSaleConDerecho), 0);
  b->m_eEstadoFisico = FST_ANDANDO;
  for (const bool bRetiene : {true, false}) {
    // On the second pass the grenade is still current from the first, so this also shows that
    // choosing the current item again does not let it go.
    s.ActivaCursorPorTecla(Item("IT_GRANADA_S")->GetGrafico());
    ASSERT_NE(s.GetItemActual(), nullptr);
    info.m_uEstado = bRetiene ? 0x4000 | 0x10000 : 0x4000;
    EXPECT_EQ(s.ClaseSituacion(), 1);
    EXPECT_FALSE(Disponible("IT_GRANADA_S"));
    // Checked after the button table has been asked for, since building it can release the item.
    // Bit 0x10000 is what holds it.
    EXPECT_EQ(s.GetItemActual() != nullptr, bRetiene);
  }
  info.m_uEstado = 0;
  s.ActivaCursorPorTecla(SubInterfazMochila::ELEM_PLAYBATCH_MOCHILA);
  // The state word is clear now, so the class comes from the playback mode alone: bit 0x4000 and a
  // playing batch are two ways into class 1.
  EXPECT_EQ(s.ClaseSituacion(), 1);
  EXPECT_TRUE(Estado(SubInterfazMochila::ELEM_PLAYBATCH_MOCHILA).bResaltado);
  EXPECT_FALSE(Estado(SubInterfazMochila::ELEM_RECBATCH_MOCHILA).bDisponible);
}

TEST_F(Mochila, AStateOutsideTheClassesLogsAndShowsEverythingUnavailable) {
  Lleva(22);
  b->m_eEstadoFisico = FST_VOLANDO;
  // Bit 22 is carried, so the grenade is refused for the state alone, and the table is still built
  // rather than left out.
  test_support::LogCapture log;
  EXPECT_FALSE(Disponible("IT_GRANADA_S"));
  EXPECT_TRUE(log.contains("ERR: SubInterfazMochila: COMANDO sin InfoAliado o estado fisico"));
}

// The decoy's two items go by the trigger he carries and whether its decoy sounds.
TEST_F(Mochila, TheDecoyItemsFollowTheCarriedTriggerAndItsDecoy) {
  ASSERT_EQ(s.Init(1, Nodo("[ .TOKEN COMANDO .ITEMS_BASICOS ( ) .ITEMS ( IT_SENUELOON_S IT_SENUELOOFF_S ) ]")), 0);
  b->m_eEstadoFisico = FST_ANDANDO;
  Lleva(50);
  info.m_uEstado = 0x4;
  EXPECT_FALSE(Disponible("IT_SENUELOON_S")) << "no trigger carried";
  EXPECT_FALSE(Disponible("IT_SENUELOOFF_S"));
  CBicho activador, senuelo;
  TInfoActivador a;
  TInfoSenuelo d;
  activador.m_eTipoInfoEspecial = INFO_ESPECIAL_ACTIVADOR;
  activador.m_pInfoEspecial = &a;
  senuelo.m_eTipoInfoEspecial = INFO_ESPECIAL_SENUELO;
  senuelo.m_pInfoEspecial = &d;
  b->m_pContenedor = new CContenedor;
  b->m_pContenedor->Init(b);
  ASSERT_EQ(b->m_pContenedor->MeteBicho(&activador), 0);
  EXPECT_TRUE(Disponible("IT_SENUELOON_S")) << "a trigger without its decoy reads as a silent one";
  EXPECT_FALSE(Disponible("IT_SENUELOOFF_S"));
  a.pSenuelo = &senuelo;
  EXPECT_TRUE(Disponible("IT_SENUELOON_S"));
  // With the decoy sounding the pair swaps, though the state word still holds 0x4 only. Switching
  // off is thus offered either by a sounding decoy or, as below, by bit 0x8 with a silent one.
  d.bEncendido = 1;
  EXPECT_FALSE(Disponible("IT_SENUELOON_S"));
  EXPECT_TRUE(Disponible("IT_SENUELOOFF_S"));
  d.bEncendido = 0;
  info.m_uEstado = 0x8;
  EXPECT_FALSE(Disponible("IT_SENUELOON_S")) << "state bit 0x4 is needed to switch on";
  EXPECT_TRUE(Disponible("IT_SENUELOOFF_S")) << "state bit 0x8 offers switching off";
  info.m_uPermisos[50 / 32] = 0;
  EXPECT_FALSE(Disponible("IT_SENUELOOFF_S")) << "equipment bit 50";
  // The trigger is a local of the test while the container belongs to the unit, which lives on, so
  // it is taken out before it goes out of scope.
  b->m_pContenedor->QuitaBicho(&activador);
}

// The member's scenarios: PATIO (0) with two camera views, CASA (1) with none.
struct MochilaEscenarios : Mochila {
  GestorEscenariosFalso escenarios;
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};

  // The scenarios must be in place before the base SetUp, because s.Init there already reads the
  // member's scenario to choose the kept camera angles.
  void SetUp() override {
    escenarios.escenarios.resize(2);
    escenarios.escenarios[0].registro.m_aCamaras = {{30.0f, 55.0f}, {120.0f, 40.0f}};
    m.mundo.m_pGestorEscenarios = &escenarios;
    Mochila::SetUp();
  }
  void TearDown() override {
    Mochila::TearDown();
    // The world belongs to the base fixture and outlives this list of scenarios, so it must not
    // keep the pointer.
    m.mundo.m_pGestorEscenarios = nullptr;
  }
};

TEST_F(MochilaEscenarios, TheKeptAnglesStartAtTheFirstCameraViewOfTheMembersScenario) {
  const struct {
    int32_t iEscenario;
    float fRotacion, fInclinacion;
  } casos[] = {{0, 30.0f, 55.0f}, {1, 0.0f, 40.0f}};
  // PATIO gives its first view, 30 and 55, and not the second. CASA has no views and gets the
  // fallback, 0 and 40. The angles are picked in Init, hence a fresh object for each scenario.
  for (const auto& c : casos) {
    b->m_iEscenario = c.iEscenario;
    SubInterfazMochila t;
    ASSERT_EQ(t.Init(2, Nodo(kMochila)), 0);
    const TCamaraEscenario* k = t.GetCamaraGuardada();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->fRotacion, c.fRotacion) << "scenario " << c.iEscenario;
    EXPECT_EQ(k->fInclinacion, c.fInclinacion) << "scenario " << c.iEscenario;
    EXPECT_EQ(t.GetUltimoEscenario(), c.iEscenario);
  }
}

TEST_F(MochilaEscenarios, TheFreeLookMovesOnlyWhileTheRootsSwitchIsOnAndNotHeld) {
  const struct {
    uint8_t bLibre, bRetenida;
    bool bInfo;
    int32_t x, y;
  } casos[] = {
      {1, 0, true, 224, -30}, {0, 0, true, 0, 0}, {1, 1, true, 0, 0}, {1, 0, false, 0, 0},
  };
  for (const auto& c : casos) {
    // Starts the look off centre, so that a 0 afterwards proves a return to the centre. In the
    // first row the movement is added to it: 10 + 300 is clamped to 224, and 10 - 40 gives -30.
    s.MueveMirada(10, 10, false);
    juego.SetMiradaLibre(c.bLibre);
    juego.SetMiradaRetenida(c.bRetenida);
    juego.SetMovimientoRaton(300, -40);
    b->m_pInfoAliado = c.bInfo ? &info : nullptr;
    s.Run();
    EXPECT_EQ(s.GetMiradaX(), c.x) << int(c.bLibre) << int(c.bRetenida) << c.bInfo;
    EXPECT_EQ(s.GetMiradaY(), c.y) << int(c.bLibre) << int(c.bRetenida) << c.bInfo;
    s.MueveMirada(-1000, 1000, true);
  }
  b->m_pInfoAliado = &info;
  // A second frame adds its movement to the first one's, within the limits.
  juego.SetMiradaLibre(1);
  juego.SetMiradaRetenida(0);
  juego.SetMovimientoRaton(-100, 100);
  s.Run();
  // The mouse movement stays set between frames: from the centre, x goes to -100 and then -200,
  // while y reaches its limit of 39 in the first frame and stays there.
  s.Run();
  EXPECT_EQ(s.GetMiradaX(), -200);
  EXPECT_EQ(s.GetMiradaY(), 39);
}

TEST_F(MochilaEscenarios, TheViewFollowKeepsTheScenarioIndexUntilTheMemberHasPassedSomething) {
  ASSERT_EQ(s.GetUltimoEscenario(), 0);
  b->m_iEscenario = 1;
  s.Run();
  // The member is already in scenario 1, but the index follows a recorded passage and not his
  // position.
  EXPECT_EQ(s.GetUltimoEscenario(), 0) << "no passage record";
  b->m_pUltimoPaso = new TUltimoPaso();
  s.Run();
  EXPECT_EQ(s.GetUltimoEscenario(), 0) << "an empty passage record";
  // Through a door of PATIO into CASA: no viewer shows PATIO, so nothing moves, but the member's
  // index is kept and the armed byte stays.
  CBicho puerta;
  TInfoPuerta ip;
  ip.m_iEscenarioDestino = 1;
  puerta.m_iEscenario = 0;
  puerta.m_pInfoEspecial = &ip;
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  b->m_pUltimoPaso->pTransfer = &puerta;
  s.Run();
  EXPECT_EQ(s.GetUltimoEscenario(), 1);
  EXPECT_EQ(s.GetSeguirVista(), 1);
  // The door's record is destroyed before the door, so it is detached first.
  puerta.m_pInfoEspecial = nullptr;
}

TEST_F(MochilaEscenarios, LeavingAfterASelectionKeepsTheCameraOnlyWhenAsked) {
  s.Desactiva();
  EXPECT_EQ(s.GetCamaraGuardada()->fRotacion, 30.0f) << "no request: the start view stays";
  s.PideGuardarCamara();
  s.Desactiva();
  // The request serves one deactivation and is used up even when there was no viewer to take the
  // angles from.
  EXPECT_EQ(s.m_bGuardarCamara, 0) << "the request is cleared";
  EXPECT_EQ(s.GetCamaraGuardada()->fRotacion, 30.0f) << "without a viewer nothing is kept";
}

}  // namespace

}  // namespace VELTA_UNICO
