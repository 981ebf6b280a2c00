// The interface item tables: the names by global index (immediate, cursor, weapon rows), the
// searches by name and by saved id with their kind and order, and the bad index's message.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Interfaz/CursoresLogicos.h"
#include "Interfaz/TablasItems.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Both tables are built again before each test, so no test depends on what an earlier one left in
// them.
class TablasItems : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreaTablaItemsSimples(), 0);
    ASSERT_EQ(CreaTablaItemsMulti(), 0);
  }
};

TEST_F(TablasItems, NamesByGlobalIndexAndTheBadIndex) {
  ASSERT_EQ(GetNumItemsSimples(), 88);
  ASSERT_EQ(GetNumItemsMulti(), 12);
  // The probes sit on both sides of the joints between kinds: immediate rows 0 to 39, cursor rows
  // 40 to 77 and weapon rows 78 to 87. A row added to one kind shifts the global indices of the
  // kinds after it.
  const struct {
    int32_t i;
    const char* sz;
  } simples[] = {{0, "IT_AGACHARSE_S"}, {39, "IT_APOSTAR_NOMAS_S"}, {40, "IT_CUCHILLO_S"},
                 {77, "IT_MUNECO_S"},   {78, "IT_PISTOLA_S"},      {87, "IT_TIRACHINAS_S"}};
  for (const auto& k : simples) EXPECT_STREQ(GetItemSimpleStr(k.i), k.sz) << k.i;
  EXPECT_STREQ(GetItemMultiStr(0), "IT_AGACHARSE_M");
  EXPECT_STREQ(GetItemMultiStr(11), "IT_PISTOLA_M");
  // 88 is the first index past the end. The capture is made inside the loop, so the message for 88
  // cannot satisfy the check for -1.
  for (int32_t i : {88, -1}) {
    test_support::LogCapture log;
    EXPECT_EQ(GetItemSimpleStr(i), nullptr);
    // The accented letters are written as single-byte escapes, so the comparison does not depend
    // on the encoding of this source file.
    EXPECT_TRUE(log.contains("ERR: Se ha pasado un \xEDndice no v\xE1lido a la funci\xF3n GetItemSimpleStr()\n")) << i;
  }
  test_support::LogCapture log;
  EXPECT_EQ(GetItemMultiStr(12), nullptr);
  EXPECT_TRUE(log.contains("ERR: Se ha pasado un \xEDndice no v\xE1lido a la funci\xF3n GetItemMultiStr()\n"));
  // Building again starts from empty tables.
  ASSERT_EQ(CreaTablaItemsSimples(), 0);
  // Without emptying first, the second build would give 176 rows.
  EXPECT_EQ(GetNumItemsSimples(), 88);
}

// Every name and every saved id is unique within its set, so that each search has one answer.
TEST_F(TablasItems, NamesAndIdsAreUniqueWithinASet) {
  // The functions travel as pointers so that the same checks run over both sets.
  struct Conjunto {
    int32_t n;
    const char* (*fnNombre)(int32_t);
    const TFilaItem* (*fnPorId)(int32_t, TTipoFilaItem*);
  };
  for (const Conjunto& c : {Conjunto{GetNumItemsSimples(), &GetItemSimpleStr, &BuscaItemSimplePorId},
                            Conjunto{GetNumItemsMulti(), &GetItemMultiStr, &BuscaItemMultiPorId}}) {
    const auto [n, fnNombre, fnPorId] = c;
    // The sets are new for each table because an id may appear once in each: 1 is the pistol in
    // both.
    std::set<std::string> nombres;
    std::set<int32_t> ids;
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_TRUE(nombres.insert(fnNombre(i)).second) << fnNombre(i);
      // The simple table is tried first and the multi one only when it has no match.
      const TFilaItem* f = BuscaItemSimple(fnNombre(i)) ? BuscaItemSimple(fnNombre(i)) : BuscaItemMulti(fnNombre(i));
      ASSERT_NE(f, nullptr) << fnNombre(i);
      EXPECT_TRUE(ids.insert(f->iId).second) << f->szNombre;
      // The search by id must give the very same row, not an equal copy.
      EXPECT_EQ(fnPorId(f->iId, nullptr), f);
    }
  }
}

TEST_F(TablasItems, SearchesGiveTheRowAndItsKind) {
  const struct {
    const char* szNombre;
    TTipoFilaItem eTipo;
    int32_t iId, iGrafico, iCursor;
    TVerbo eVerbo, eSoltar;
  } casos[] = {
      {"it_agacharse_s", ITEM_INMEDIATO, 3, 7, -1, V_AGACHATE, V_NULO},
      {"IT_PINTALABIOS_S", ITEM_CURSOR, 28, 30, 18, V_NULO, V_DEJA_DE_DISTRAER},
      {"IT_CUCHILLO_S", ITEM_CURSOR, 2, 5, 9, V_NULO, V_NULO},
      {"IT_SUMERGIR_S", ITEM_ARMA, 31, 33, 19, V_SUMERGETE, V_NULO},
      {"IT_PISTOLA_S", ITEM_ARMA, 1, 1, 5, V_DESENFUNDA_PISTOLA, V_ENFUNDA_ARMA},
  };
  // The first name is in lower case, so the search has to ignore case. For the cursor and weapon
  // rows eTipo starts with a different kind, so the check passes only if the search writes it.
  for (const auto& k : casos) {
    TTipoFilaItem eTipo = ITEM_INMEDIATO;
    const TFilaItem* f = BuscaItemSimple(k.szNombre, &eTipo);
    ASSERT_NE(f, nullptr) << k.szNombre;
    EXPECT_EQ(eTipo, k.eTipo) << k.szNombre;
    EXPECT_EQ(f->iId, k.iId) << k.szNombre;
    EXPECT_EQ(f->iGrafico, k.iGrafico) << k.szNombre;
    EXPECT_EQ(f->iCursor, k.iCursor) << k.szNombre;
    EXPECT_EQ(f->eVerbo, k.eVerbo) << k.szNombre;
    EXPECT_EQ(f->eVerboSoltar, k.eSoltar) << k.szNombre;
    EXPECT_EQ(BuscaItemSimplePorId(k.iId), f);
  }
  TTipoFilaItem eTipo = ITEM_INMEDIATO;
  const TFilaItem* pPistola = BuscaItemMulti("IT_PISTOLA_M", &eTipo);
  ASSERT_NE(pPistola, nullptr);
  EXPECT_EQ(eTipo, ITEM_ARMA);
  // The multi pistol shares id 1 with the simple one but has cursor 3 instead of 5, so a saved id
  // means nothing without its set.
  EXPECT_EQ(pPistola->iCursor, 3);
  EXPECT_EQ(BuscaItemMultiPorId(1), pPistola);
  // The capture starts here so that it covers just the searches that must fail in silence, unlike
  // a bad index, which logs.
  test_support::LogCapture log;
  EXPECT_EQ(BuscaItemSimple("IT_NADA_S"), nullptr);
  EXPECT_EQ(BuscaItemSimple(nullptr), nullptr);
  EXPECT_EQ(BuscaItemSimple("IT_AGACHARSE_M"), nullptr) << "the sets are apart";
  EXPECT_EQ(BuscaItemSimplePorId(95), nullptr);
  EXPECT_TRUE(log.text.empty()) << "no match is no error";
}

}  // namespace

}  // namespace VELTA_UNICO
