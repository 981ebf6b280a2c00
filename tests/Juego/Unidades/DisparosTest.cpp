/*
 * Checks the thin shooting wrappers, the list of shot kinds, and the loading of shot sounds with
 * its distance tables. A wrapper picks a kind and a variant and calls the support object behind
 * g_pApoyoDisparo; the fixture installs a recorder there, so a test calls a wrapper and compares
 * the one recorded call with a table row. The sound tests use no fixture and drive module-wide
 * state instead: a load sets the ready flag and the difficulty level, which the getters then
 * report.
 */
#include <gtest/gtest.h>

#include <string>

#include "Juego/Mundo/Dummy.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "ListasDoradas.h"

namespace VELTA_UNICO {

namespace {

// Records the last call the wrappers forwarded.
struct Llamada {
  // A short code for the variant: B, D or P for the target, a second letter O for another stage or
  // D for at a distance, and a leading f when the shot is fired and not just tested.
  std::string op;
  int32_t iTipo = -1;
  void* pTirador = nullptr;
  // Untyped because it holds either a CBicho or a CDummy; it stays null for shots at a point.
  void* pBlanco = nullptr;
  TVector3 vPunto = {0, 0, 0};
  // -99 means that the forwarded call carried no such argument, which keeps it apart from the -1
  // one wrapper passes as stage.
  int32_t iEscenario = -99, iClase = -99, iExtra = -99;
};

// Each override notes its variant code and arguments through one of four helpers, or directly for
// the anonymous grenade, and answers true. A wrapper's true result thus comes from here.
class ApoyoGrabador final : public IApoyoDisparo {
 public:
  Llamada u;
  // Replaces the whole record, so nothing of an earlier call is left. A test at an object has
  // neither stage nor extra value, hence the two -99.
  bool Test(const char* op, int32_t t, CBicho* s, void* b, int32_t c) {
    u = {op, t, s, b, {0, 0, 0}, -99, c, -99};
    return true;
  }
  // Shots at a point carry a stage number, since a bare position does not tell which stage it lies
  // on.
  bool TestPos(const char* op, int32_t t, CBicho* s, const TVector3& p, int32_t e, int32_t c) {
    u = {op, t, s, nullptr, p, e, c, -99};
    return true;
  }
  bool PuedeDispararABicho(int32_t t, CBicho* s, CBicho* b, int32_t c) override { return Test("B", t, s, b, c); }
  bool PuedeDispararABichoDeOtroEscenario(int32_t t, CBicho* s, CBicho* b, int32_t c) override {
    return Test("BO", t, s, b, c);
  }
  bool PuedeDispararABichoADistancia(int32_t t, CBicho* s, CBicho* b, int32_t c) override {
    return Test("BD", t, s, b, c);
  }
  bool PuedeDispararADummy(int32_t t, CBicho* s, CDummy* b, int32_t c) override { return Test("D", t, s, b, c); }
  bool PuedeDispararADummyDeOtroEscenario(int32_t t, CBicho* s, CDummy* b, int32_t c) override {
    return Test("DO", t, s, b, c);
  }
  bool PuedeDispararADummyADistancia(int32_t t, CBicho* s, CDummy* b, int32_t c) override {
    return Test("DD", t, s, b, c);
  }
  bool PuedeDispararAPos(int32_t t, CBicho* s, const TVector3& p, int32_t e, int32_t c) override {
    return TestPos("P", t, s, p, e, c);
  }
  bool PuedeDispararAPosDeOtroEscenario(int32_t t, CBicho* s, const TVector3& p, int32_t e, int32_t c) override {
    return TestPos("PO", t, s, p, e, c);
  }
  bool PuedeDispararAPosADistancia(int32_t t, CBicho* s, const TVector3& p, int32_t e, int32_t c) override {
    return TestPos("PD", t, s, p, e, c);
  }
  bool DisparaABicho(int32_t t, CBicho* s, CBicho* b, int32_t c, int32_t x) override { return Fuego("fB", t, s, b, c, x); }
  bool DisparaABichoDeOtroEscenario(int32_t t, CBicho* s, CBicho* b, int32_t c, int32_t x) override {
    return Fuego("fBO", t, s, b, c, x);
  }
  bool DisparaABichoADistancia(int32_t t, CBicho* s, CBicho* b, int32_t c, int32_t x) override {
    return Fuego("fBD", t, s, b, c, x);
  }
  bool DisparaADummy(int32_t t, CBicho* s, CDummy* b, int32_t c, int32_t x) override { return Fuego("fD", t, s, b, c, x); }
  bool DisparaADummyDeOtroEscenario(int32_t t, CBicho* s, CDummy* b, int32_t c, int32_t x) override {
    return Fuego("fDO", t, s, b, c, x);
  }
  bool DisparaADummyADistancia(int32_t t, CBicho* s, CDummy* b, int32_t c, int32_t x) override {
    return Fuego("fDD", t, s, b, c, x);
  }
  bool DisparaAPos(int32_t t, CBicho* s, const TVector3& p, int32_t e, int32_t c, int32_t x) override {
    return FuegoPos("fP", t, s, p, e, c, x);
  }
  bool DisparaAPosDeOtroEscenario(int32_t t, CBicho* s, const TVector3& p, int32_t e, int32_t c, int32_t x) override {
    return FuegoPos("fPO", t, s, p, e, c, x);
  }
  bool DisparaAPosADistancia(int32_t t, CBicho* s, const TVector3& p, int32_t e, int32_t c, int32_t x) override {
    return FuegoPos("fPD", t, s, p, e, c, x);
  }
  // This call has no shooter, so that field is null, and its last two integers go into the class
  // and extra fields.
  bool DisparaAnonimoGranada(int32_t t, const TVector3& p, int32_t e, int32_t a, int32_t b) override {
    u = {"fA", t, nullptr, nullptr, p, e, a, b};
    return true;
  }

 private:
  // As Test, but firing carries one more integer, kept in iExtra.
  bool Fuego(const char* op, int32_t t, CBicho* s, void* b, int32_t c, int32_t x) {
    u = {op, t, s, b, {0, 0, 0}, -99, c, x};
    return true;
  }
  bool FuegoPos(const char* op, int32_t t, CBicho* s, const TVector3& p, int32_t e, int32_t c, int32_t x) {
    u = {op, t, s, nullptr, p, e, c, x};
    return true;
  }
};

// Owns the recorder and the targets, and keeps the global support pointer set just for the length
// of one test.
class Disparos : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pApoyoDisparo = &apoyo;
    // A value that appears as 3 in the table below, where a point wrapper without a stage
    // parameter takes the shooter's.
    tirador.m_iEscenario = 3;
  }
  // The recorder dies with the fixture, so the global must not keep pointing at it.
  void TearDown() override { g_pApoyoDisparo = nullptr; }

 public:
  // Public because the table's lambdas reach these members through a Disparos&, and the test's
  // derived class may not use protected members through a base reference.
  ApoyoGrabador apoyo;
  CBicho tirador, blanco;
  CDummy dummy;
  TVector3 punto = {1.0f, 2.0f, 3.0f};
};

}  // namespace

// The enumerators serve as indexes into the list of names, so a kind added or moved on one side
// shifts the later ones and breaks a match.
TEST(TiposDisparo, KindsMatchTheGoldenList) {
  const auto nombres = listas_doradas::Lee("tipos_disparo.txt");
  // An assertion, not an expectation: the lines below index the vector and would run past its end
  // if it were shorter.
  ASSERT_EQ(nombres.size(), static_cast<size_t>(NUM_TIPOS_DISPARO));
  EXPECT_EQ(nombres[0], "ALIADO_DISPARA_ARPON_BICHO");
  EXPECT_EQ(ANONIMO_DISPARA_GRANADA_POS, 73);
  EXPECT_EQ(nombres[ALIADOSCRIPT_DISPARA_RIFLE_BICHO], "ALIADOSCRIPT_DISPARA_RIFLE_BICHO");
  EXPECT_EQ(nombres[ALIADO_DISPARA_CANION_ESTATICO_POS], "ALIADO_DISPARA_CANION_ESTATICO_POS");
  EXPECT_EQ(nombres[ALIADO_LANZA_TABACO_POS], "ALIADO_LANZA_TABACO_POS");
}

// Covers a sample of wrappers, with at least one test and one shot for creature, dummy and point
// targets.
TEST_F(Disparos, EachWrapperForwardsItsKindVariantAndArguments) {
  struct Caso {
    // A plain function pointer, so the lambdas cannot capture and receive the fixture as their
    // argument.
    bool (*fn)(Disparos&);
    const char* op;
    int32_t iTipo, iEscenario, iClase, iExtra;
  };
  // Rows worth noting: the script wrappers take no class and send 8; the tank wrapper sends the 6
  // and lets 77 and 88 go; a point shot without a stage sends the shooter's 3, while those for
  // another stage send the 9 or 7 they were given; the anonymous grenade with a null second
  // argument sends stage -1.
  const Caso casos[] = {
      {[](Disparos& d) { return PuedeDispararPistolaBicho(&d.tirador, &d.blanco, 5); }, "B",
       ALIADO_DISPARA_PISTOLA_BICHO, -99, 5, -99},
      {[](Disparos& d) { return PuedeDispararScriptRifleBicho(&d.tirador, &d.blanco); }, "B",
       ALIADOSCRIPT_DISPARA_RIFLE_BICHO, -99, 8, -99},
      {[](Disparos& d) { return PuedeDispararTanqueBicho(&d.tirador, &d.blanco, 77, 88, 6); }, "B",
       ALIADO_DISPARA_TANQUE_BICHO, -99, 6, -99},
      {[](Disparos& d) { return PuedeDispararArponDummyDeOtroEscenario(&d.tirador, &d.dummy, 2); }, "DO",
       ALIADO_DISPARA_ARPON_DUMMY_DE_OTRO_ESCENARIO, -99, 2, -99},
      {[](Disparos& d) { return PuedeDispararCanionEstaticoPos(&d.tirador, d.punto, 4); }, "P",
       ALIADO_DISPARA_CANION_ESTATICO_POS, 3, 4, -99},
      {[](Disparos& d) { return PuedeLanzarTabacoPosDeOtroEscenario(&d.tirador, d.punto, 9, 1); }, "PO",
       ALIADO_LANZA_TABACO_POS_DE_OTRO_ESCENARIO, 9, 1, -99},
      {[](Disparos& d) { return PuedeDispararRifleMirillaPosDeOtroEscenarioADistancia(&d.tirador, d.punto, 7, 1); },
       "PD", ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA, 7, 1, -99},
      {[](Disparos& d) { return DisparaScriptPistolaBicho(&d.tirador, &d.blanco, 11); }, "fB",
       ALIADOSCRIPT_DISPARA_PISTOLA_BICHO, -99, 8, 11},
      {[](Disparos& d) { return DisparaPistolaFogueoPos(&d.tirador, d.punto, 2, 12); }, "fP",
       ALIADO_DISPARA_PISTOLA_FOGUEO_POS, 3, 2, 12},
      {[](Disparos& d) { return DisparaRifleMirillaDummyDeOtroEscenarioADistancia(&d.tirador, &d.dummy, 1, 13); },
       "fDD", ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO_A_DISTANCIA, -99, 1, 13},
      {[](Disparos& d) { return DisparaAnonimoGranadaPos(d.punto, nullptr, 21, 22); }, "fA",
       ANONIMO_DISPARA_GRANADA_POS, -1, 21, 22},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iTipo);
    // Emptied so that a wrapper that forwards nothing is compared with blanks, not with the
    // previous row's call.
    apoyo.u = {};
    EXPECT_TRUE(c.fn(*this));
    EXPECT_EQ(apoyo.u.op, c.op);
    EXPECT_EQ(apoyo.u.iTipo, c.iTipo);
    EXPECT_EQ(apoyo.u.iEscenario, c.iEscenario);
    EXPECT_EQ(apoyo.u.iClase, c.iClase);
    EXPECT_EQ(apoyo.u.iExtra, c.iExtra);
  }
  // With no support object installed a wrapper answers false instead of calling through the null
  // pointer.
  g_pApoyoDisparo = nullptr;
  EXPECT_FALSE(PuedeDispararPistolaBicho(&tirador, &blanco, 5));
}

// Follows one good load, one that fails near the end and one more good load, to show what a
// failure changes: the ready flag goes down, the level stays.
TEST(SonidosDisparo, AFailedPreloadLeavesTheFlagClearAndTheLevelUnchanged) {
  // Static so that the lambda can use them without a capture and still convert to a plain function
  // pointer.
  static int s_iPedidos = 0;
  static int s_iFallaEn = -1;
  static std::string s_Codigos;
  auto precarga = [](uint32_t uFli) -> int32_t {
    // Unpacks the code from its highest byte down, which puts its four letters in reading order.
    for (int i = 24; i >= 0; i -= 8) s_Codigos += static_cast<char>((uFli >> i) & 0xFF);
    // Compares the number before the increment, so s_iFallaEn counts from 0, and the -1 matches no
    // request.
    return s_iPedidos++ == s_iFallaEn ? 1 : 0;
  };
  s_iPedidos = 0;
  ASSERT_EQ(PrecargaSonidosDisparo(precarga, 1), 0);
  EXPECT_TRUE(SonidosDisparoListos());
  EXPECT_EQ(s_iPedidos, 20);
  // Twenty codes of four letters in the order requested. Repeats such as PING are requested again
  // each time, not skipped.
  EXPECT_EQ(s_Codigos, "PISTPINGDMELPINGDMETDTNKDTNKDRFLDRFSPINGEXGRPIS2DRFLDMELPISTPINGDRFLPINGARPNRS2E");
  EXPECT_EQ(GetNivelDificultadDisparos(), 1);
  s_iPedidos = 0;
  s_iFallaEn = 18;  // "ARPN"
  // The earlier load had raised the flag and set level 1. The failure lowers the flag, but level 2
  // is not taken over.
  EXPECT_EQ(PrecargaSonidosDisparo(precarga, 2), 1);
  EXPECT_FALSE(SonidosDisparoListos());
  EXPECT_EQ(GetNivelDificultadDisparos(), 1);
  s_iFallaEn = -1;
  ASSERT_EQ(PrecargaSonidosDisparo(precarga, 0), 0);
  LiberaSonidosDisparo();
  EXPECT_FALSE(SonidosDisparoListos());
}

// Loads each level in turn, because the level is set by loading, and expects the same distances on
// all three.
TEST(SonidosDisparo, DistanceTablesOnEveryLevel) {
  auto ok = [](uint32_t) -> int32_t { return 0; };
  for (int32_t nivel = 0; nivel < 3; ++nivel) {
    ASSERT_EQ(PrecargaSonidosDisparo(ok, nivel), 0);
    EXPECT_EQ(GetDistCanionLigero(0), 600.0f);
    EXPECT_EQ(GetDistCanion(0), 600.0f);
    EXPECT_EQ(GetDistCanionEstatico(7), 1200.0f);
    EXPECT_EQ(GetDistCanionMetralleta(0), 400.0f);
    // Index 7 still gives 1200 in the static cannon's table; index 8 must give 0 in all six
    // instead of reading beyond the table.
    for (auto* fn : {GetDistCanion, GetDistCanionEstatico, GetDistCanionLigero, GetDistCanionAntiaereo,
                     GetDistCanionMetralleta, GetDistTabla6})
      EXPECT_EQ(fn(8), 0.0f);
  }
  // The first argument chooses the table and the second the entry: kind 2 gives the 400 seen above
  // for GetDistCanionMetralleta(0), and kind 4, which has no table, gives 0.
  EXPECT_EQ(GetDistCanionDeTipo(0, 0), 1200.0f);
  EXPECT_EQ(GetDistCanionDeTipo(2, 0), 400.0f);
  EXPECT_EQ(GetDistCanionDeTipo(3, 0), 1200.0f);
  EXPECT_EQ(GetDistCanionDeTipo(4, 0), 0.0f);
  EXPECT_STREQ(SonidoArpon, "ROSA");
  EXPECT_EQ(ValorBalaAleman(), 51);
}

}  // namespace VELTA_UNICO
