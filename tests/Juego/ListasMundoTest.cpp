// The world's object lists: the deferred lists and their queued operations, the mutators of the
// unit, dummy and direct lists, the tick start that applies them, the deferred messages, the
// token registry, the world effect base and the class registries.
#include <gtest/gtest.h>

#include "EngineGrafico/EfectosEscena.h"
#include "Juego/Mundo/ListaDiferida.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "MundoPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// ---- CListaDiferida ----

TEST(ListaDiferida, WillHoldFollowsTheLastPutInOrTakeOut) {
  CListaDiferida<int*> l;
  int a = 0, b = 0;
  EXPECT_FALSE(l.Contendra(&a));
  // Contendra answers for the state after the queued operations, so it changes at once although
  // m_Lista isn't touched until AplicaPendientes.
  l.Encola(OP_METER, &a);
  EXPECT_TRUE(l.Contendra(&a));
  l.Encola(OP_SACAR, &a);
  EXPECT_FALSE(l.Contendra(&a));
  l.Encola(OP_METER, &a);
  l.Encola(OP_METER, &b);
  // Operations are applied in the order they were queued: a goes in, out and in again, then b goes
  // in, which leaves 2 elements.
  l.AplicaPendientes();
  EXPECT_EQ(l.m_Lista.Num(), 2);
  EXPECT_EQ(l.NumPendientes(), 0);
  // Emptying queued after a put-in empties the list, but the answer keeps the put-in until applied.
  int c = 0;
  l.Encola(OP_METER, &c);
  l.Encola(OP_VACIAR, nullptr);
  EXPECT_TRUE(l.Contendra(&c));
  EXPECT_TRUE(l.Contendra(&a));
  l.AplicaPendientes();
  EXPECT_EQ(l.m_Lista.Num(), 0);
  EXPECT_FALSE(l.Contendra(&c));
  // A take-out of an absent element and an unknown kind change nothing.
  l.Encola(OP_SACAR, &a);
  // A kind other than put in, take out and empty must be passed over and not fall into one of
  // them.
  l.Encola(7, &a);
  l.AplicaPendientes();
  EXPECT_EQ(l.m_Lista.Num(), 0);
}

TEST(ListaDiferida, PutInsReachingAWalkedListAreDropped) {
  CListaDiferida<int*> l;
  int a = 0, b = 0;
  l.Encola(OP_METER, &a);
  l.AplicaPendientes();
  l.Encola(OP_METER, &b);
  CIteradorContenedor<int*> it;
  // Starting the walk raises m_iUso to 1 and Termina lowers it to 0; a count above 0 is what marks
  // the list as being walked.
  it.Comienza(l);
  EXPECT_EQ(l.m_iUso, 1);
  // Applied in the middle of the walk, the put-in of b is thrown away, not kept for later:
  // afterwards the queue is empty and the list still holds only a.
  l.AplicaPendientes();
  it.Termina();
  EXPECT_EQ(l.m_iUso, 0);
  EXPECT_EQ(l.m_Lista.Num(), 1);
  EXPECT_EQ(l.NumPendientes(), 0);
}

// Membership and take-outs answer for the list as it is, also after it was changed directly
// (walks removing nodes, direct appends, emptying) and with an element listed twice.
TEST(ListaDiferida, AnswersFollowDirectChangesOfTheList) {
  CListaDiferida<int*> l;
  int a = 0, b = 0, c = 0;
  // The list doesn't filter duplicates; a is put in twice and gets two nodes. Callers that need
  // each element once have to check before they queue.
  for (int* p : {&a, &b, &a}) l.Encola(OP_METER, p);
  l.AplicaPendientes();
  EXPECT_TRUE(l.Contendra(&b));
  EXPECT_FALSE(l.Contendra(&c));
  l.m_Lista.Anade(&c);
  EXPECT_TRUE(l.Contendra(&c));
  // The first of the two nodes of a goes: the list reads b, a, c.
  l.Encola(OP_SACAR, &a);
  l.AplicaPendientes();
  ASSERT_EQ(l.m_Lista.Num(), 3);
  EXPECT_EQ(l.m_Lista.Primero()->m_Elemento, &b);
  EXPECT_TRUE(l.Contendra(&a));
  {
    // BorraActual already moves on to the next node, so Siguiente belongs in the other branch
    // only; calling both would skip a node. The block destroys the iterator before the list is
    // changed again.
    CIteradorLista<int*> it;
    for (it.Comienza(l.m_Lista); !it.AlFinal();)
      if (it.Actual() == &b) it.BorraActual();
      else it.Siguiente();
  }
  EXPECT_FALSE(l.Contendra(&b));
  // The list reads a, c at this point, so this take-out works on the node added directly with
  // Anade and not through the queue.
  l.Encola(OP_SACAR, &c);
  l.AplicaPendientes();
  ASSERT_EQ(l.m_Lista.Num(), 1);
  EXPECT_EQ(l.m_Lista.Primero()->m_Elemento, &a);
  l.m_Lista.Vacia();
  EXPECT_FALSE(l.Contendra(&a));
  EXPECT_FALSE(l.Contendra(&c));
  // The list was emptied directly just before. In, out and in again must end with one node, not
  // two and not none.
  l.Encola(OP_METER, &b);
  l.Encola(OP_SACAR, &b);
  l.Encola(OP_METER, &b);
  l.AplicaPendientes();
  ASSERT_EQ(l.m_Lista.Num(), 1);
  EXPECT_TRUE(l.Contendra(&b));
}

// ---- Units ----

struct Mundo : ::testing::Test {
  // Declared before the world, so it is built first and destroyed last, and the world has its
  // surroundings for its whole life.
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  // Makes a heap unit with the given token. The tests hand it to the world with MeteBicho and
  // don't delete it, since the world destroys its units.
  BichoFalso* Nuevo(const char* szToken) {
    auto* p = new BichoFalso;
    p->CopiaToken(szToken);
    return p;
  }
  void Tick() { w.Run(); }
};

TEST_F(Mundo, PutInTwiceQueuesOnceAndAnswersOne) {
  BichoFalso* a = Nuevo("A");
  EXPECT_EQ(w.MeteBicho(a), 0);
  // The second call is refused before any tick has run, so the world has to know about units that
  // are still queued; one pending operation shows that nothing was queued twice.
  EXPECT_EQ(w.MeteBicho(a), 1);
  EXPECT_EQ(w.m_lBichos.NumPendientes(), 1);
  EXPECT_EQ(w.MeteBicho(nullptr), 1);
  Tick();
  EXPECT_EQ(w.m_lBichos.m_Lista.Num(), 1);
  EXPECT_EQ(a->m_uFlagsListas2, FL_LISTAS2_EN_MUNDO);
}

TEST_F(Mundo, PutInThenTakeOutInOneTickLeavesNothing) {
  BichoFalso* a = Nuevo("A");
  ASSERT_EQ(w.MeteBicho(a), 0);
  ASSERT_EQ(w.MeteBichoEnListas(a, FL_LISTA_EJEC | FL_LISTA_SELE), 0);
  // The unit isn't in any applied list yet. Taking it out must cancel the queued put-ins of the
  // world list and of both member lists, or they would be left with a pointer to a destroyed unit.
  EXPECT_EQ(w.SacaBicho(a), 0);
  EXPECT_EQ(w.SacaBicho(a), 1) << "a unit queued for destruction twice is listed once";
  EXPECT_EQ(w.m_lBichosABorrar.Num(), 1);
  // Read after the take-out and before the tick, so the drop by one shows that the unit is
  // destroyed by the tick and not by SacaBicho.
  const int vivos = Estado::s_iVivos;
  Tick();
  EXPECT_EQ(Estado::s_iVivos, vivos - 1);
  EXPECT_EQ(w.m_lBichos.m_Lista.Num(), 0);
  EXPECT_EQ(w.m_lBichosEjec.m_Lista.Num(), 0);
  EXPECT_EQ(w.m_lBichosSele.m_Lista.Num(), 0);
  EXPECT_EQ(w.m_lBichosABorrar.Num(), 0);
}

TEST_F(Mundo, MemberListsTakeTheirBitsInOrder) {
  BichoFalso* a = Nuevo("A");
  EXPECT_EQ(w.MeteBichoEnListas(a, FL_LISTA_SELE), 1) << "not in the world";
  w.MeteBicho(a);
  EXPECT_EQ(w.MeteBichoEnListas(a, 4), 1) << "bit 4 has no list";
  EXPECT_EQ(a->m_uFlagsListas, 0);
  // An unknown bit is ignored when valid ones come with it, while alone it is an error: 0x7F
  // without 4 is 0x7B, six bits for the six lists checked below.
  EXPECT_EQ(w.MeteBichoEnListas(a, 0x7F), 0);
  EXPECT_EQ(a->m_uFlagsListas, 0x7B);
  EXPECT_EQ(w.MeteBichoEnListas(a, FL_LISTA_SELE), 1) << "already there";
  Tick();
  for (auto* l : {&w.m_lBichosSele, &w.m_lBichosVisi, &w.m_lBichosChoc, &w.m_lBichosOclu, &w.m_lBichosEsqu,
                  &w.m_lBichosEjec})
    EXPECT_EQ(l->m_Lista.Num(), 1);
  test_support::LogCapture log;
  EXPECT_EQ(w.SacaBichoDeListas(a, FL_LISTA_EJEC | FL_LISTA_SELE), 0);
  EXPECT_TRUE(log.text.empty()) << log.text;
  // Only the two bits taken out are cleared: 0x7B becomes 0x3A, and the other four lists keep the
  // unit.
  EXPECT_EQ(a->m_uFlagsListas, 0x3A);
  EXPECT_EQ(w.SacaBichoDeListas(a, FL_LISTA_SELE), 1);
  EXPECT_TRUE(log.contains("ERR: error al sacar al bicho:A de las listas de mundo\n"));
  Tick();
  EXPECT_EQ(w.m_lBichosSele.m_Lista.Num(), 0);
  EXPECT_EQ(w.m_lBichosEjec.m_Lista.Num(), 0);
  EXPECT_EQ(w.m_lBichosChoc.m_Lista.Num(), 1);
  // Never put into the world, so the take-out fails for it with the same message, whatever bits
  // are asked for.
  BichoFalso fuera;
  fuera.CopiaToken("FUERA");
  log.clear();
  EXPECT_EQ(w.SacaBichoDeListas(&fuera, 0x7F), 1);
  EXPECT_TRUE(log.contains("ERR: error al sacar al bicho:FUERA de las listas de mundo\n"));
  EXPECT_EQ(w.SacaBichoDeListas(nullptr, 1), 1);
}

// A unit removed during tick t still runs later in t and is destroyed at the start of t+1; a unit
// added during tick t first runs in t+1.
struct BichoQueQuita : BichoFalso {
  IBicho* pVictima = nullptr;
  IBicho* pNuevo = nullptr;
  void Run() override {
    // The base run comes first so that it is counted and noted before the world is changed.
    BichoFalso::Run();
    // std::exchange clears the pointer while passing it on, so the removal is asked for in one
    // tick only; a later run would otherwise pass a destroyed unit.
    if (pVictima) g_pMundo->SacaBicho(std::exchange(pVictima, nullptr));
    if (pNuevo) {
      // This order is required: MeteBichoEnListas refuses a unit that isn't in the world yet,
      // though being queued for it is enough.
      g_pMundo->MeteBicho(pNuevo);
      g_pMundo->MeteBichoEnListas(std::exchange(pNuevo, nullptr), FL_LISTA_EJEC);
    }
  }
};

TEST_F(Mundo, RemovalsAndInsertionsTakeEffectAtTheNextTickStart) {
  auto* a = new BichoQueQuita;
  a->CopiaToken("A");
  BichoFalso* b = Nuevo("B");
  BichoFalso* c = Nuevo("C");
  // The casts give both elements one type; a braced list of two different pointer types can't be
  // looped over.
  for (IBicho* p : {static_cast<IBicho*>(a), static_cast<IBicho*>(b)}) {
    w.MeteBicho(p);
    w.MeteBichoEnListas(p, FL_LISTA_EJEC);
  }
  Tick();
  a->pVictima = b;
  a->pNuevo = c;
  // In this tick a removes b and adds c. b has now run twice, once in each tick, and c not at all,
  // because the walked lists stay as they were until the next tick starts.
  Tick();
  EXPECT_EQ(b->iRuns, 2) << "removed during the tick, still run after the remover";
  EXPECT_EQ(c->iRuns, 0);
  EXPECT_EQ(w.GetBicho("B", false), b) << "destroyed only at the next tick start";
  std::vector<std::string> lineas;
  // Lines are recorded from here on only, so the list below holds the third tick alone: A and the
  // new C, without B.
  Estado::s_pLineas = &lineas;
  Tick();
  EXPECT_EQ(w.GetBicho("B", false), nullptr);
  EXPECT_EQ(c->iRuns, 1);
  EXPECT_EQ(lineas, (std::vector<std::string>{"bicho.Run A", "bicho.Run C"}));
  // The pointer is static and outlives this test, while the vector it points at is local, so it
  // has to be cleared before the test ends.
  Estado::s_pLineas = nullptr;
}

// The units' ticks run in list order, and each unit's next one is asked to fetch its parts just
// before the unit runs (a look-ahead of one; the one after it is only prefetched).
struct BichoAnticipado : BichoFalso {
  // Writes a line so that the otherwise invisible look-ahead shows up in the recorded order.
  void Anticipa() const override { Anota(std::string("bicho.Anticipa ") + m_szToken); }
};

TEST_F(Mundo, EachUnitAnticipatesTheNextOneBeforeItRuns) {
  for (const char* szToken : {"A", "B", "C"}) {
    auto* p = new BichoAnticipado;
    p->CopiaToken(szToken);
    w.MeteBicho(p);
    w.MeteBichoEnListas(p, FL_LISTA_EJEC);
  }
  Tick();  // the queued units join the lists
  std::vector<std::string> lineas;
  Estado::s_pLineas = &lineas;
  Tick();
  Estado::s_pLineas = nullptr;
  // A has no unit before it and so isn't anticipated, and C has none after it, so nothing is
  // announced before C runs.
  EXPECT_EQ(lineas, (std::vector<std::string>{"bicho.Anticipa B", "bicho.Run A", "bicho.Anticipa C", "bicho.Run B",
                                              "bicho.Run C"}));
}

// A destroyed unit takes its queued messages with it, and safe references to it read null.
TEST_F(Mundo, DestructionDropsMessagesAndSafeReferences) {
  BichoFalso* a = Nuevo("A");
  BichoFalso* b = Nuevo("B");
  w.MeteBicho(a);
  w.MeteBicho(b);
  Tick();
  CRefSegura<IBicho> ref;
  // The reference is tied to the unit's own list of references; that is how it can read null once
  // the unit is gone, where a plain pointer would dangle.
  ref.Set(a, a->m_ListaRefs);
  EXPECT_EQ(w.EncolaMensaje(a, 40, 7), 0);
  EXPECT_EQ(w.EncolaMensaje(b, 41, 8), 0);
  // The message for a is already queued. The tick destroys a at its start, before messages are
  // delivered, so message 40 must be dropped while message 41 still reaches b.
  w.SacaBicho(a);
  Tick();
  EXPECT_EQ(ref.Get(), nullptr);
  ASSERT_EQ(b->mensajes.size(), 1u);
  EXPECT_EQ(b->mensajes[0], (std::pair<int32_t, intptr_t>{41, 8}));
}

// ---- Dummies, entities, direct lists ----

TEST_F(Mundo, DummiesNeedToBeInitialisedListedAndActive) {
  auto* d = new CDummy;
  EXPECT_EQ(w.MeteDummy(d), 1) << "not initialised";
  // A refused dummy still belongs to the caller, unlike a refused effect, which the world deletes
  // itself.
  delete d;
  d = new CDummy;
  // Set by hand in place of a real set-up; MeteDummy looks at this flag.
  d->m_bInicializado = 1;
  EXPECT_EQ(w.MeteDummyActivo(d), 1) << "not listed";
  EXPECT_EQ(w.MeteDummy(d), 0);
  EXPECT_EQ(w.MeteDummy(d), 1);
  EXPECT_EQ(w.SacaDummy(d), 1) << "never made active";
  EXPECT_EQ(w.MeteDummyActivo(d), 0);
  EXPECT_EQ(w.MeteDummyActivo(d), 1);
  Tick();
  EXPECT_EQ(w.m_lDummiesActivos.m_Lista.Num(), 1);
  // SacaDummy only ends the active state. The listed bit stays set, so the dummy remains in the
  // world and isn't destroyed, and the active list drops it at the next tick.
  EXPECT_EQ(w.SacaDummy(d), 0);
  // The dummy's own tick adds its lit bit; the world's bits are what this checks.
  EXPECT_EQ(d->m_uFlags & (CDummy::FL_DUMMY_ACTIVO | CDummy::FL_DUMMY_LISTADO), CDummy::FL_DUMMY_LISTADO);
  Tick();
  EXPECT_EQ(w.m_lDummiesActivos.m_Lista.Num(), 0);
  EXPECT_EQ(w.GetDummyDeBicho(nullptr), nullptr);
}

TEST_F(Mundo, EntitiesEnterAtOnceAndLeaveAtTheTickStart) {
  auto* e = new EnteFalso;
  EXPECT_EQ(w.MeteEnte(e), 0);
  EXPECT_EQ(w.MeteEnte(e), 1);
  // No tick has run yet: entities go straight into their list, where units are queued first.
  EXPECT_EQ(w.m_lEntes.Num(), 1);
  EXPECT_EQ(w.SacaEnte(e), 0);
  EXPECT_EQ(w.SacaEnte(e), 1);
  // Taken after both SacaEnte calls, so the count falls by one only if the tick destroys the
  // entity, and destroys it once.
  const int vivos = Estado::s_iVivos;
  Tick();
  EXPECT_EQ(w.m_lEntes.Num(), 0);
  EXPECT_EQ(Estado::s_iVivos, vivos - 1);
}

// What the list refuses (it is being walked) is deleted by the world, which answers 1.
struct EfectoQueCrea : EfectoFalso {
  // -1 means not tried yet. It keeps the effect from making another one in every run.
  int32_t iResultado = -1;
  void Run() override {
    EfectoFalso::Run();
    if (iResultado == -1) iResultado = g_pMundo->MeteEfecto(new EfectoFalso);
  }
};

TEST_F(Mundo, ObjectsTheListRefusesAreDeleted) {
  auto* e = new EfectoQueCrea;
  // Init and Lanza are skipped, so the running state is set by hand; left as finished, the effect
  // would go after its first run. Five ticks keep it alive past the checks.
  e->m_bTerminado = 0;
  e->m_bEnMarcha = 1;
  e->iTicks = 5;
  ASSERT_EQ(w.MeteEfecto(e), 0);
  // The creating effect is already counted, so an unchanged number after the tick means the second
  // effect was made and deleted again.
  const int vivos = Estado::s_iVivos;
  Tick();
  EXPECT_EQ(e->iResultado, 1);
  EXPECT_EQ(Estado::s_iVivos, vivos);
  EXPECT_EQ(w.m_lEfectos.Num(), 1);
  EXPECT_EQ(w.MeteEfecto(nullptr), 1);
  EXPECT_EQ(w.MeteBala(nullptr), 1);
  // Lives on the stack, so the explosive and proximity lists may only refer to it and never delete
  // it. Both are cleared again before it goes out of scope.
  BichoFalso x;
  EXPECT_EQ(w.MeteExplosivo(&x), 0);
  EXPECT_EQ(w.MeteExplosivo(&x), 1);
  EXPECT_EQ(w.SacaExplosivo(&x), 0);
  EXPECT_EQ(w.SacaExplosivo(&x), 1);
  EXPECT_EQ(w.MeteBichoCercania(&x), 0);
  EXPECT_EQ(w.SacaBichoCercania(&x), 0);
}

// ---- Deferred messages ----

struct BichoQueEncola : BichoFalso {
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    BichoFalso::RecibeMensaje(iMensaje, iParam);
    // Queues to itself in the middle of a delivery, which is the case the next test is about.
    if (iMensaje == 1) g_pMundo->EncolaMensaje(this, 2, 0);
    return 0;
  }
};

TEST_F(Mundo, MessagesQueuedWhileDeliveringWaitForTheNextTick) {
  auto* a = new BichoQueEncola;
  a->CopiaToken("A");
  w.MeteBicho(a);
  Tick();
  w.EncolaMensaje(a, 1, 0);
  w.EncolaMensaje(a, 3, static_cast<intptr_t>(0x123456789LL));
  Tick();
  // Message 2 was queued while 1 was being delivered, even before 3 went out, yet this tick
  // delivers only 1 and 3. Otherwise a unit that answers its own messages could keep one tick
  // going forever.
  ASSERT_EQ(a->mensajes.size(), 2u);
  EXPECT_EQ(a->mensajes[0].first, 1);
  EXPECT_EQ(a->mensajes[1].first, 3);
  EXPECT_EQ(a->mensajes[1].second, static_cast<intptr_t>(0x123456789LL)) << "parameters are pointer-wide";
  Tick();
  ASSERT_EQ(a->mensajes.size(), 3u);
  EXPECT_EQ(a->mensajes[2].first, 2);
}

// Messages queued by an earlier step of the tick (an entity's run here, the collision detector's
// contacts in the game) arrive in the same tick.
struct EnteQueEncola : EnteFalso {
  IBicho* pDestino = nullptr;
  // Needs pDestino set before the first tick, as it queues a message to it in every run.
  void Run() override { g_pMundo->EncolaMensaje(pDestino, 37, 0); }
};

TEST_F(Mundo, MessagesOfEarlierStepsArriveInTheSameTick) {
  BichoFalso* a = Nuevo("A");
  w.MeteBicho(a);
  auto* e = new EnteQueEncola;
  e->pDestino = a;
  w.MeteEnte(e);
  // One tick does it all: the queued unit joins the world, the entity runs and queues its message,
  // and the message is delivered afterwards.
  Tick();
  ASSERT_EQ(a->mensajes.size(), 1u);
  EXPECT_EQ(a->mensajes[0].first, 37);
}

// ---- Token registry ----

TEST(RegistroTokens, RunningNumbersPerBase) {
  CRegistroTokens r;
  r.Init();
  char t[32];
  for (const char* esperado : {"VALLA00000", "VALLA00001", "VALLA00002"}) {
    GeneraTokenUnico(&r, t, "VALLA");
    EXPECT_STREQ(t, esperado);
  }
  // Bases are compared with case, so "Valla" has a counter of its own and starts at 0 again.
  GeneraTokenUnico(&r, t, "Valla");
  EXPECT_STREQ(t, "Valla00000");
  test_support::LogCapture log;
  const std::string base30(30, 'B');
  GeneraTokenUnico(&r, t, base30.c_str());
  // The buffer holds 31 characters and the end mark. 30 letters and 5 digits make 35, so the token
  // is cut to the letters and one digit, while the logged text keeps all 35.
  EXPECT_EQ(std::string(t), (base30 + "00000").substr(0, 31));
  EXPECT_TRUE(log.contains("ERR: Token Excede del tama\xF1o " + base30 + "00000 \n"));
  // A null base is logged but still gives a token, numbered as if the base were empty.
  GeneraTokenUnico(&r, t, nullptr);
  EXPECT_STREQ(t, "00000");
  EXPECT_TRUE(log.contains("ERR: Token Nulo == NULL\n"));
  // One entry for each base, not for each token: the three VALLA calls share one, and the others
  // are Valla, the long base and the null one.
  EXPECT_EQ(r.m_Lista.Num(), 4);
  r.Init();
  EXPECT_EQ(r.m_Lista.Num(), 0);
  EXPECT_EQ(r.m_bInicializado, 1);
  r.Vacia();
  EXPECT_EQ(r.m_bInicializado, 0);
}

TEST(RegistroTokens, FinOnANeverInitialisedRegistryLeavesItsList) {
  CRegistroTokens r;
  char t[32];
  GeneraTokenUnico(&r, t, "X");
  // Fin does nothing without an earlier Init, although tokens can be generated without it.
  // LiberaEntradas doesn't look at the flag and frees the entries.
  r.Fin();
  EXPECT_EQ(r.m_Lista.Num(), 1);
  r.LiberaEntradas();
  EXPECT_EQ(r.m_Lista.Num(), 0);
}

// ---- World effect base ----

TEST(EfectoMundo, InitNeedsUnitPositionAndSector) {
  EfectoFalso e;
  BichoFalso b;
  CSector s;
  const TVector3 p{1, 2, 3};
  EXPECT_EQ(e.Cierra(), 0);
  // The check comes before anything is stored: the unit and the position are valid here, yet
  // neither is kept because the sector is missing.
  EXPECT_EQ(e.Init(&b, &p, nullptr), 1);
  EXPECT_EQ(e.m_bActivo, 0);
  EXPECT_EQ(e.m_pBicho, nullptr);
  EXPECT_EQ(e.m_vPosicion.x, 0.0f);
  EXPECT_EQ(e.m_bTerminado, 1);
  EXPECT_EQ(e.Init(&b, &p, &s), 0);
  EXPECT_EQ(e.m_bActivo, 1);
  EXPECT_EQ(e.m_bTerminado, 1) << "finished until launched";
  EXPECT_EQ(e.m_vPosicion.z, 3.0f);
  e.Lanza();
  EXPECT_EQ(e.m_bEnMarcha, 1);
  EXPECT_EQ(e.Init(&b, &p, &s), 0) << "a second Init closes the effect first";
  EXPECT_EQ(e.m_bEnMarcha, 0);
  // Cierra answers 1 only when there was an active effect to close, so a second call is harmless
  // and gives 0.
  EXPECT_EQ(e.Cierra(), 1);
  EXPECT_EQ(e.Cierra(), 0);
}

TEST_F(Mundo, EffectsNeverLaunchedAndParticlesWithoutEmittersGoAfterTheirFirstRun) {
  std::vector<std::string> lineas;
  Estado::s_pLineas = &lineas;
  BichoFalso b;
  CSector s;
  const TVector3 p{0, 0, 0};
  auto* e = new EfectoFalso;
  ASSERT_EQ(e->Init(&b, &p, &s), 0);
  w.MeteEfecto(e);
  auto* lanzado = new EfectoFalso;
  lanzado->Init(&b, &p, &s);
  // This effect runs in both ticks and the one never launched only in the first, since it counts
  // as finished from Init on. Together that makes the 3 recorded runs.
  lanzado->iTicks = 2;
  lanzado->Lanza();
  w.MeteEfecto(lanzado);
  w.MeteParticula(new ParticulaFalsa);
  Tick();
  EXPECT_EQ(w.m_lEfectos.Num(), 1);
  EXPECT_EQ(w.m_lParticulas.Num(), 0);
  Tick();
  EXPECT_EQ(w.m_lEfectos.Num(), 0);
  EXPECT_EQ(std::count(lineas.begin(), lineas.end(), "efecto.Run"), 3);
  Estado::s_pLineas = nullptr;
}

// A scene sprite effect with a countdown of its own, counting its deletions.
struct EfectoEscenaFalso : GEEfectoEscena {
  // Shared by all objects of the type, so the test sets it back to 0 before it starts counting.
  static inline int s_iBorrados = 0;
  explicit EfectoEscenaFalso(int32_t iCuenta) { m_iCuenta = iCuenta; }
  ~EfectoEscenaFalso() override { ++s_iBorrados; }
};

TEST_F(Mundo, SceneEffectsRunWithTheParticlesUntilTheirCountdownEnds) {
  EfectoEscenaFalso::s_iBorrados = 0;
  w.MeteParticula(new EfectoEscenaFalso(2));
  w.MeteParticula(new EfectoEscenaFalso(3));
  // The cast picks the overload for scene effects; a bare nullptr wouldn't say which kind is
  // meant.
  EXPECT_EQ(w.MeteParticula(static_cast<GEEfectoEscena*>(nullptr)), 1);
  Tick();
  EXPECT_EQ(w.m_lEfectosEscena.Num(), 2);
  Tick();
  // After two ticks the countdown of 2 has reached 0 and that effect is deleted, while the one of
  // 3 still has 1 left and is there for Libera to delete.
  EXPECT_EQ(w.m_lEfectosEscena.Num(), 1) << "the first reads 0 after its second tick";
  EXPECT_EQ(EfectoEscenaFalso::s_iBorrados, 1);
  // The rest goes with the world.
  w.Libera();
  EXPECT_EQ(w.m_lEfectosEscena.Num(), 0);
  EXPECT_EQ(EfectoEscenaFalso::s_iBorrados, 2);
}

// ---- Class registries ----

struct Base {
  // Makes the type polymorphic, which the dynamic_cast below needs, and lets the unique_ptr delete
  // a Dos through a Base pointer.
  virtual ~Base() = default;
};
struct Uno : Base {};
struct Dos : Base {};
struct DosDerivada : Dos {};

TEST(RegistroClases, NamesAndClassesDetermineEachOther) {
  // The casts make both lambdas return Base*, so that each fits the same creator type of the
  // table.
  TEntradaRegistro<Base> filas[] = {{"Uno", [] { return static_cast<Base*>(new Uno); }},
                                    {"Dos", [] { return static_cast<Base*>(new Dos); }}};
  TRegistroClases<Base> r;
  r.SetFilas(filas);
  EXPECT_EQ(r.GetNumClases(), 2u);
  EXPECT_STREQ(r.GetNombre(1), "Dos");
  EXPECT_EQ(r.GetNombre(2), nullptr);
  // Becomes the largest uint32_t, so a caller's "not found" of -1 also ends in a null name and not
  // in a read outside the table.
  EXPECT_EQ(r.GetNombre(static_cast<uint32_t>(-1)), nullptr);
  Dos hecho;
  EXPECT_EQ(r.GetNombreDeObjeto(hecho), nullptr) << "no identity before any object was made";
  // Names must match exactly: a different case, a trailing blank, an empty name and an unknown one
  // all create nothing.
  for (const char* szMal : {"dos", "Dos ", "", "Tres"}) EXPECT_EQ(r.CreaPorNombre(szMal), nullptr) << szMal;
  std::unique_ptr<Base> p(r.CreaPorNombre("Dos"));
  ASSERT_TRUE(p);
  EXPECT_NE(dynamic_cast<Dos*>(p.get()), nullptr);
  // Gives every registered class its identity at once, so Uno gets its name below although no Uno
  // was ever created by name.
  r.IniciaPrototipos();
  EXPECT_STREQ(r.GetNombreDeObjeto(hecho), "Dos");
  EXPECT_STREQ(r.GetNombreDeObjeto(Uno{}), "Uno");
  // The exact class is compared, so an object of a derived class isn't reported under the name of
  // its registered base Dos.
  EXPECT_EQ(r.GetNombreDeObjeto(DosDerivada{}), nullptr) << "an unregistered derived class has no name";
}

}  // namespace

}  // namespace VELTA_UNICO
