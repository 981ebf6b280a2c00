// The thrown objects on a small world: what each does with the throw record, its flight and its
// landing (the grenade's burst by shot kind, the molotov's fire, the lures coming back into sight),
// and the fish food's use count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Lanzamiento.h"
#include "Juego/Unidades/Ventana.h"

namespace VELTA_UNICO {

namespace {

// Records the shots at a position; every test answers no.
struct ApoyoGranadas final : IApoyoDisparo {
  // One recorded shot. It does not say which call it came through; pTirador is null when that was
  // the anonymous grenade call.
  struct Disparo {
    int32_t iTipo;
    CBicho* pTirador;
    TVector3 v;
    int32_t iEscenario;
  };
  // Grows in call order and is not emptied between the cases of a loop, so a test that counts
  // shots case by case has to clear it itself.
  std::vector<Disparo> disparos;
  // Answers true, so the behaviour sees its shot as fired. The four overrides below that aim at a
  // position end here, and their last two integers are dropped.
  bool Apunta(int32_t t, CBicho* s, const TVector3& v, int32_t e) {
    disparos.push_back({t, s, v, e});
    return true;
  }
  bool PuedeDispararABicho(int32_t, CBicho*, CBicho*, int32_t) override { return false; }
  bool PuedeDispararABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t) override { return false; }
  bool PuedeDispararABichoADistancia(int32_t, CBicho*, CBicho*, int32_t) override { return false; }
  bool PuedeDispararADummy(int32_t, CBicho*, CDummy*, int32_t) override { return false; }
  bool PuedeDispararADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t) override { return false; }
  bool PuedeDispararADummyADistancia(int32_t, CBicho*, CDummy*, int32_t) override { return false; }
  bool PuedeDispararAPos(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return false; }
  bool PuedeDispararAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return false; }
  bool PuedeDispararAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return false; }
  // Shots at a unit or a dummy are refused and leave no record, so a grenade that fired at a unit
  // instead of at a spot would show up as a missing shot.
  bool DisparaABicho(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaABichoADistancia(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaADummy(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaADummyADistancia(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaAPos(int32_t t, CBicho* s, const TVector3& v, int32_t e, int32_t, int32_t) override {
    return Apunta(t, s, v, e);
  }
  bool DisparaAPosDeOtroEscenario(int32_t t, CBicho* s, const TVector3& v, int32_t e, int32_t, int32_t) override {
    return Apunta(t, s, v, e);
  }
  bool DisparaAPosADistancia(int32_t t, CBicho* s, const TVector3& v, int32_t e, int32_t, int32_t) override {
    return Apunta(t, s, v, e);
  }
  bool DisparaAnonimoGranada(int32_t t, const TVector3& v, int32_t e, int32_t, int32_t) override {
    return Apunta(t, nullptr, v, e);
  }
};

// Keeps the hits it takes.
struct Blanco final : CComportamiento {
  // Parallel lists: entry i of both comes from the same hit message.
  std::vector<int32_t> tipos;
  std::vector<IBicho*> origenes;
  // iParam is a pointer carried as an integer, and what it points to depends on the message, so
  // the number has to be checked before the cast.
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje != MSG_ERES_IMPACTADO) return;
    const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
    tipos.push_back(m->pImpacto->iTipo);
    origenes.push_back(m->pOrigen);
  }
};

// Both bits count together: EnListas wants the two of them set, so an object left in just one list
// reads as out of sight.
constexpr uint16_t kVuelo = FL_LISTA_SELE | FL_LISTA_VISI;

// apoyo has to be declared before conApoyo, which takes its address: members are built in order
// and destroyed in reverse, so the recorder outlives the holder that points to it.
struct Lanzables : fijos_prueba::Mundo {
  ApoyoGranadas apoyo;
  test_support::ScopedGlobal<IApoyoDisparo> conApoyo{g_pApoyoDisparo, &apoyo};
  CBicho* lanzador = nullptr;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    // The cases' distances are measured from this spot: a target at x = 310 is 300 units away, one
    // at x = 30 is 20.
    lanzador = Unidad("COMANDO", {10, 50, 0});
    // The expected shot kinds of the thrown grenades are the ALIADO ones, so they rest on this
    // side being set.
    lanzador->m_eBandoInicial = ALIADO;
    Mete(lanzador);
    lanzador->AseguraInventario();
  }
  // An object of the behaviour, in the world's selectable and visible lists, carried when asked.
  template <class T>
  CBicho* Objeto(T& c, const char* szToken, const std::string& claves = "", bool bLlevado = false) {
    // The object starts on the thrower's own position, so a throw is equally long measured from
    // either of them.
    CBicho* o = Unidad(szToken, lanzador->m_Pos.vPos);
    Mete(o);
    w.MeteBichoEnListas(o, kVuelo);
    // The deferred list work is flushed before the behaviour is prepared, so the object is already
    // listed when the test body goes on.
    w.AplicaListasDiferidas();
    // A non-fatal check, because ASSERT needs a function that returns void. After a failure the
    // object is still returned and the test carries on with it.
    EXPECT_EQ(Prepara(c, o, claves), 0);
    if (bLlevado) lanzador->MeteEnContenedor(o);
    return o;
  }
  // The throw record is a local, valid only while the message is handled, so a behaviour must copy
  // out what its flight needs. Its last field is the sector under the target point.
  void Lanza(CBicho* o, TVector3 v) {
    TLanzamiento l{lanzador, v.x, v.y, v.z, En(v.x, v.y)};
    o->RecibeMensaje(MSG_TE_LANZO, reinterpret_cast<intptr_t>(&l));
  }
  static bool EnListas(const CBicho* o) { return (o->m_uFlagsListas & kVuelo) == kVuelo; }
  static bool ADestruir(const CBicho* o) { return (o->m_uFlagsListas2 & FL_LISTAS2_A_DESTRUIR) != 0; }
};

// The flight is the distance over 30, cut to whole ticks, and the burst comes one tick later: 300
// / 30 = 10 gives tick 11, while 20 / 30 gives 0 and so tick 1.
TEST_F(Lanzables, TheGrenadeBurstsOneTickPerThirtyUnitsAfterTheThrowByTheTargetsScenario) {
  const struct {
    const char* szCaso;
    TVector3 vDestino;
    int32_t iEscenarioLanzador;
    int32_t nTicks;  // the tick of the burst after the throw
    int32_t iTipoDisparo;
  } casos[] = {
      {"300 units: flight 10, burst on the 11th", {310, 50, 0}, 0, 11, ALIADO_DISPARA_GRANADA_POS},
      {"under 30 units: the first tick", {30, 50, 0}, 0, 1, ALIADO_DISPARA_GRANADA_POS},
      {"into another scenario", {310, 50, 0}, 1, 11, ALIADO_DISPARA_GRANADA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA},
  };
  int32_t n = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    ComporGranada c;
    // The cases share one world, so the running number keeps the grenades' tokens distinct.
    CBicho* g = Objeto(c, ("GRANADA" + std::to_string(++n)).c_str());
    EXPECT_EQ(g->m_eTipoInfoEspecial, INFO_ESPECIAL_GRANADA);
    // The special info is the address of the behaviour's trap field, not a trap. It is therefore
    // set even though the field itself is null.
    ASSERT_EQ(g->m_pInfoEspecial, &c.m_pTrampa);
    EXPECT_EQ(c.m_pTrampa, nullptr) << "no trap";
    // Moving the thrower alone makes the throw cross scenarios, since the target stays in scenario
    // 0. The flight time does not change, but the shot kind does. The end of the pass puts him
    // back for the next case.
    lanzador->m_iEscenario = k.iEscenarioLanzador;
    apoyo.disparos.clear();
    Lanza(g, k.vDestino);
    EXPECT_FALSE(EnListas(g));
    int32_t iTick = 0;
    // Stops at the first recorded shot, so iTick is the tick of the burst. A grenade that never
    // burst would leave 20, which no case expects.
    for (int32_t i = 1; i <= 20 && apoyo.disparos.empty(); ++i) c.Run(), iTick = i;
    EXPECT_EQ(iTick, k.nTicks);
    ASSERT_EQ(apoyo.disparos.size(), 1u);
    EXPECT_EQ(apoyo.disparos[0].iTipo, k.iTipoDisparo);
    EXPECT_EQ(apoyo.disparos[0].pTirador, lanzador);
    EXPECT_EQ(apoyo.disparos[0].v.x, k.vDestino.x);
    EXPECT_EQ(apoyo.disparos[0].iEscenario, 0) << "the target's scenario";
    EXPECT_TRUE(ADestruir(g));
    // The behaviour can still be run after its unit is marked for destruction, and that extra tick
    // must not fire again.
    c.Run();
    EXPECT_EQ(apoyo.disparos.size(), 1u) << "once";
    lanzador->m_iEscenario = 0;
  }
  // A grenade nobody threw never bursts.
  ComporGranada quieta;
  Objeto(quieta, "QUIETA");
  for (int32_t i = 0; i < 20; ++i) quieta.Run();
  // The one shot here is left over from the last case, as the list was not cleared after the loop.
  // A burst of this grenade would make it two.
  EXPECT_TRUE(apoyo.disparos.size() == 1u);
}

// The molotov has no flight: the throw message itself takes it from the inventory, moves it to the
// target and lights it. Before that, and after its ticks run out, a collision hurts nobody.
TEST_F(Lanzables, TheMolotovBurnsAtTheTargetHittingWhatTouchesItThenGoes) {
  ComporMolotov c;
  CBicho* m = Objeto(c, "MOLOTOV", ".RETARDO 3", true);
  ASSERT_EQ(m->m_eTipoInfoEspecial, INFO_ESPECIAL_MOLOTOV);
  EXPECT_NE(m->m_uFlagsCogible & FC_ARMA, 0u);
  Blanco rBlanco;
  CBicho* soldado = Unidad("SOLDADO", {60, 50, 0});
  // The soldier's behaviour is replaced by the recorder, so hits sent to him end in its lists.
  soldado->m_pComportamiento = &rBlanco;
  // The collision message carries the address of a pointer to the unit, not the unit itself. This
  // variable serves all three collisions.
  IBicho* pChoque = soldado;
  // Not lit yet: touching it does nothing.
  m->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&pChoque));
  EXPECT_TRUE(rBlanco.tipos.empty());
  ASSERT_TRUE(lanzador->ContieneTipo(INFO_ESPECIAL_MOLOTOV));
  Lanza(m, {60, 50, 0});
  EXPECT_FALSE(lanzador->ContieneTipo(INFO_ESPECIAL_MOLOTOV));
  // No tick has run yet, so position and sector must already have been set together by the throw
  // message.
  EXPECT_EQ(m->m_Pos.vPos.x, 60.0f);
  EXPECT_EQ(m->m_Pos.pSector, En(60, 50));
  // Once burning it must no longer count as a weapon to pick up, the flag it had while carried.
  EXPECT_EQ(m->m_uFlagsCogible & FC_ARMA, 0u);
  m->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&pChoque));
  TImpacto esperado;
  // The expected kind is read from the table entry that the molotov names, so the test holds if
  // the entry's contents change.
  esperado.InitDeTabla(ComporMolotov::TIPO_IMPACTO);
  ASSERT_EQ(rBlanco.tipos.size(), 1u);
  EXPECT_EQ(rBlanco.tipos[0], esperado.iTipo);
  // The hit is put down to the molotov, not to the man who threw it.
  EXPECT_EQ(rBlanco.origenes[0], m);
  // RETARDO 3: the ticks read 3, 2, 1, then 0 takes it out of the world.
  for (int32_t i = 0; i < 3; ++i) c.Run();
  EXPECT_FALSE(ADestruir(m));
  c.Run();
  EXPECT_TRUE(ADestruir(m));
  m->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&pChoque));
  EXPECT_EQ(rBlanco.tipos.size(), 1u) << "burnt out";
}

// The cases fit 6 units a tick for the cigarettes, 60 units landing on tick 10, and 30 for the dog
// food, 300 units landing on tick 11. Throws of 5 and 20 units are too short for a whole tick of
// flight and land on the first one.
TEST_F(Lanzables, TheLuresComeBackIntoSightWhenTheyLand) {
  const struct {
    const char* szCaso;
    bool bTabaco;
    TVector3 vDestino;
    int32_t iTickAterriza;
  } casos[] = {
      {"cigarettes at 60 units land on the 10th tick", true, {70, 50, 0}, 10},
      {"cigarettes at 5 units still land, on the next tick", true, {15, 50, 0}, 1},
      {"dog food at 300 units lands on the 11th tick", false, {310, 50, 0}, 11},
      {"dog food under 30 units lands on the next tick", false, {30, 50, 0}, 1},
  };
  int32_t n = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    ComporTabaco t;
    ComporComidaPerro p;
    // Both behaviours exist in every pass, but one alone is bound to an object. Casting one arm to
    // the base makes the whole expression a reference, so nothing is copied or sliced.
    CComportamiento& c = k.bTabaco ? static_cast<CComportamiento&>(t) : p;
    const std::string token = "SENUELO" + std::to_string(++n);
    CBicho* o = k.bTabaco ? Objeto(t, token.c_str()) : Objeto(p, token.c_str());
    EXPECT_NE(o->m_uFlagsVisibilidad[0] & (k.bTabaco ? ComporTabaco::VIS_TABACO : ComporComidaPerro::VIS_COMIDA_PERRO),
              0u);
    o->SetVisible(false);  // the cigarettes' thrower hides them; the dog food hides itself
    Lanza(o, k.vDestino);
    EXPECT_FALSE(EnListas(o));
    EXPECT_FALSE(o->m_bVisible);
    // -1 stands for not landed. It keeps the loop going, and if it is still there afterwards the
    // tick check fails and the visibility check is skipped.
    int32_t iTick = -1;
    for (int32_t i = 1; i <= 20 && iTick < 0; ++i) {
      c.Run();
      if (EnListas(o)) iTick = i;
    }
    EXPECT_EQ(iTick, k.iTickAterriza);
    if (iTick > 0) {
      EXPECT_TRUE(o->m_bVisible);
    }
  }
}

TEST_F(Lanzables, ASoldierComingForTheCigarettesTakesThemOutOfOthersSight) {
  ComporTabaco c;
  CBicho* o = Objeto(c, "TABACO", ".NUMCIGARROS 7");
  CBicho* soldado = Unidad("SOLDADO", {60, 50, 0});
  // The unit points into the behaviour's own record, so whoever reads the unit's info sees the
  // count and the picker change without a message.
  ASSERT_EQ(o->m_pInfoEspecial, &c.m_Info);
  EXPECT_EQ(c.m_Info.iCigarros, 7);
  // Here the parameter is the unit pointer itself. The claim stores him and clears the tobacco's
  // visibility bit; giving up must undo both, or the pack would stay unseen.
  c.RecibeMensaje(MSG_VOY_A_RECOGERTE, reinterpret_cast<intptr_t>(soldado));
  EXPECT_EQ(c.m_Info.pRecogedor, soldado);
  EXPECT_EQ(o->m_uFlagsVisibilidad[0] & ComporTabaco::VIS_TABACO, 0u);
  c.RecibeMensaje(MSG_DEJO_DE_IR_A_RECOGERTE, 0);
  EXPECT_EQ(c.m_Info.pRecogedor, nullptr);
  EXPECT_NE(o->m_uFlagsVisibilidad[0] & ComporTabaco::VIS_TABACO, 0u);
}

TEST_F(Lanzables, AGrenadeLaidInATrapTellsTheOldTrapAndBurstsWhereItLiesOnTheTrapsOrder) {
  ComporGranada c;
  CBicho* g = Objeto(c, "GRANADA");
  fijos_prueba::Registro rVieja;
  CBicho* vieja = Unidad("TRAMPA_VIEJA", {20, 20, 0});
  vieja->m_pComportamiento = &rVieja;
  CBicho* nueva = Unidad("TRAMPA_NUEVA", {20, 20, 0});
  g->RecibeMensaje(MSG_TE_PONGO_EN_TRAMPA, reinterpret_cast<intptr_t>(vieja));
  g->RecibeMensaje(MSG_TE_PONGO_EN_TRAMPA, reinterpret_cast<intptr_t>(nueva));
  // The first laying has no earlier trap to tell. The second must tell the first, so that it does
  // not go on counting on a grenade it has lost; hence exactly one message, carrying the grenade.
  ASSERT_EQ(rVieja.mensajes.size(), 1u);
  EXPECT_EQ(rVieja.mensajes[0].first, MSG_TE_QUITO_BOMBA);
  EXPECT_EQ(rVieja.mensajes[0].second, reinterpret_cast<intptr_t>(g));
  // m_pInfoEspecial is the address of a CBicho* field, so it is cast to a pointer to a pointer and
  // read once.
  EXPECT_EQ(*static_cast<CBicho**>(g->m_pInfoEspecial), nueva) << "the record holds the trap";
  // Nobody threw this grenade, so the burst is the anonymous kind with a null shooter, at the
  // grenade's own position instead of a throw's target.
  g->RecibeMensaje(MSG_EXPLOTA_BOMBA_EXPLOTA, reinterpret_cast<intptr_t>(nueva));
  ASSERT_EQ(apoyo.disparos.size(), 1u);
  EXPECT_EQ(apoyo.disparos[0].iTipo, ANONIMO_DISPARA_GRANADA_POS);
  EXPECT_EQ(apoyo.disparos[0].pTirador, nullptr);
  EXPECT_EQ(apoyo.disparos[0].v.x, g->m_Pos.vPos.x);
  EXPECT_FALSE(EnListas(g));
  EXPECT_FALSE(g->m_bVisible);
  g->RecibeMensaje(MSG_TE_QUITO_DE_TRAMPA, 0);
  EXPECT_EQ(c.m_pTrampa, nullptr);
}

TEST_F(Lanzables, APackSmokedDownLeavesItsHolderAndTheWorld) {
  ComporTabaco c;
  CBicho* o = Objeto(c, "TABACO", ".NUMCIGARROS 1", true);
  c.Run();
  EXPECT_TRUE(lanzador->ContieneTipo(INFO_ESPECIAL_TABACO));
  // One cigarette left keeps the pack through a tick. The count is set to 0 by hand, and the next
  // tick has to notice it, take the pack from the holder, hide it and mark it for destruction.
  c.m_Info.iCigarros = 0;
  c.Run();
  EXPECT_FALSE(lanzador->ContieneTipo(INFO_ESPECIAL_TABACO));
  EXPECT_FALSE(o->m_bVisible);
  EXPECT_TRUE(ADestruir(o));
}

TEST_F(Lanzables, CigarettesThrownThroughAWindowFlyFromItsFarSide) {
  ComporTabaco c;
  CBicho* o = Objeto(c, "TABACO", ".NUMCIGARROS 3");
  // The window the thrower looks through is in his scenario; its sister stands 54 units nearer.
  TInfoVentana info;
  CBicho* ventana = Unidad("VENTANA", {10, 50, 0});
  CBicho* hermana = Unidad("HERMANA", {64, 50, 0});
  // The info kind and the record are what make this plain unit a window; the record's m_pHermana
  // leads to the far side.
  ventana->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ventana->m_pInfoEspecial = &info;
  info.m_pHermana = hermana;
  lanzador->m_pVentanaMirada = ventana;
  // With the thrower in scenario 1 and the target in 0 the throw crosses scenarios. Its length
  // then counts from the sister: 70 - 64 = 6 units, one tick, where the thrower's own 60 units
  // would take ten.
  lanzador->m_iEscenario = 1;
  Lanza(o, {70, 50, 0});
  EXPECT_EQ(c.m_Info.iTiempoVuelo, 1) << "6 units from the far side";
  lanzador->m_iEscenario = 0;
  // info is a local of this test, so the thrower is parted from the window before it goes.
  lanzador->m_pVentanaMirada = nullptr;
}

TEST_F(Lanzables, DogFoodRotsAndItsLastBiteHidesIt) {
  ComporComidaPerro c;
  CBicho* o = Objeto(c, "COMIDA", ".NUMBOCADOS 2 .TIEMPOPUDRIRSE 5");
  ASSERT_EQ(o->m_pInfoEspecial, &c.m_Info);
  c.Run();
  EXPECT_EQ(c.m_Info.iTicksPodrirse, 4);
  c.RecibeMensaje(MSG_TE_METO_UN_BOCADO, 0);
  // Two bites were set: the first leaves one and the food stays in the lists, the second reaches 0
  // and takes it out.
  EXPECT_TRUE(EnListas(o));
  c.RecibeMensaje(MSG_TE_METO_UN_BOCADO, 0);
  EXPECT_EQ(c.m_Info.iBocados, 0);
  EXPECT_FALSE(EnListas(o));
  EXPECT_FALSE(o->m_bVisible);
  // Without keys it never runs out nor rots.
  ComporComidaPerro sin;
  Objeto(sin, "SIN");
  sin.Run();
  // -1 means without limit, and a tick must leave it alone instead of counting on to -2.
  EXPECT_EQ(sin.m_Info.iBocados, -1);
  EXPECT_EQ(sin.m_Info.iTicksPodrirse, -1);
}

// Three uses are sent in every case: 2 stops at 0 and does not go below, 5 leaves 2, and a written
// 0 means the same as no key at all, without limit.
TEST_F(Lanzables, FishFoodCountsItsUsesDownToZeroOrNeverWhenUnlimited) {
  const struct {
    const char* szClaves;
    int32_t iTrasTres;
  } casos[] = {{".NUM_USOS 2", 0}, {".NUM_USOS 5", 2}, {".NUM_USOS 0", ComporComidaPeces::USOS_ILIMITADOS},
               {"", ComporComidaPeces::USOS_ILIMITADOS}};
  int32_t n = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szClaves);
    ComporComidaPeces c;
    CBicho* o = Objeto(c, ("PECES" + std::to_string(++n)).c_str(), k.szClaves);
    // The unit's info is the address of the counter itself, a bare integer with no record around
    // it.
    ASSERT_EQ(o->m_pInfoEspecial, &c.m_iUsos);
    for (int32_t i = 0; i < 3; ++i) o->RecibeMensaje(MSG_USO_COMIDA_PECES, 0);
    EXPECT_EQ(c.m_iUsos, k.iTrasTres);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
