// Tag lookup in records of every size, as parsed into a document, parsed outside one and built
// by hand: small records are scanned, large ones use a hash index, and the answers must agree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/MsbTexto.h"
#include "Base/Msb/Tokenizador.h"
#include "MsbTestUtil.h"

namespace VELTA_UNICO {

namespace {

// n tags T0..T(n-1) holding their numbers, then "" (the tag of a lone point) and two tags that
// differ only in case.
std::vector<std::string> Tags(int n) {
  std::vector<std::string> tags;
  for (int i = 0; i < n; ++i) tags.push_back("T" + std::to_string(i));
  tags.insert(tags.end(), {"", "caso", "CASO"});
  return tags;
}

std::string Text(const std::vector<std::string>& tags) {
  std::string s = "[";
  for (size_t i = 0; i < tags.size(); ++i) s += " ." + tags[i] + " " + std::to_string(i);
  return s + " ]";
}

void ExpectLookups(const CMsb* record, const std::vector<std::string>& tags, const std::string& where) {
  ASSERT_TRUE(record) << where;
  for (size_t i = 0; i < tags.size(); ++i) {
    const CMsb* value = record->GetTagged(tags[i].c_str());
    ASSERT_TRUE(value) << where << " tag '" << tags[i] << "'";
    EXPECT_EQ(value->GetInt(), int32_t(i)) << where << " tag '" << tags[i] << "'";
  }
  for (const char* absent : {"t0", "T", "T0x", "Caso", "NOPE", " T0"})
    EXPECT_EQ(record->GetTagged(absent), nullptr) << where << " tag '" << absent << "'";
  EXPECT_EQ(record->GetTagged(nullptr), nullptr) << where;
}

TEST(MsbRegistrosGrandes, EveryFormAnswersTheSameTags) {
  CGestorMsb gestor;
  gestor.Init();
  for (int n : {1, 13, 14, 15, 100, 1000}) {  // records of 4 to 1003 entries
    const std::vector<std::string> tags = Tags(n);
    const std::string text = Text(tags);
    const std::string where = std::to_string(tags.size()) + " entries";

    msbtest::Doc doc(gestor.LoadText(text.c_str()), {&gestor});
    ASSERT_TRUE(doc) << where;
    ExpectLookups(doc->GetRaiz(), tags, where + ", document");

    CTokenizadorMsb t;
    t.Init(text.c_str(), false);
    TErrorParser e;
    std::unique_ptr<CMsb> alone(CGestorMsb::ParseValor(t, e, nullptr));
    ExpectLookups(alone.get(), tags, where + ", outside a document");

    CMsbTagsTexto built;
    for (size_t i = 0; i < tags.size(); ++i) {
      auto value = std::make_unique<CMsbValorTexto>();
      value->SetTexto(std::to_string(i).c_str());
      ASSERT_TRUE(built.Anade(tags[i].c_str(), std::move(value)));
    }
    EXPECT_FALSE(built.Anade(tags.back().c_str(), std::make_unique<CMsbValorTexto>())) << where;
    ExpectLookups(&built, tags, where + ", built");
    EXPECT_EQ(msbtest::Texto(&built), msbtest::Texto(doc->GetRaiz())) << where;
  }
}

TEST(MsbRegistrosGrandes, ARepeatedTagFailsTheDocumentAtAnySize) {
  CGestorMsb gestor;
  gestor.Init();
  for (int n : {3, 40, 500}) {
    std::vector<std::string> tags = Tags(n);
    tags.push_back(tags[n / 2]);
    msbtest::LogCapture log;
    // Nested in a list so that the failed record's children and tags are dropped mid-document.
    const std::string text = "( a [ .X 1 ] " + Text(tags) + " )";
    EXPECT_EQ(gestor.LoadText(text.c_str()), nullptr) << n;
    EXPECT_NE(log.text.find("Tag duplicado"), std::string::npos) << n;
  }
}

TEST(MsbRegistrosGrandes, ADocumentsNodesRefuseAdditions) {
  CGestorMsb gestor;
  gestor.Init();
  msbtest::Doc doc(gestor.LoadText("( [ .A 1 ] )"), {&gestor});
  ASSERT_TRUE(doc);
  auto* list = dynamic_cast<CMsbListaTexto*>(doc->GetRaiz());
  ASSERT_TRUE(list);
  auto* record = dynamic_cast<CMsbTagsTexto*>(list->GetIndexed(0));
  ASSERT_TRUE(record);
  msbtest::LogCapture log;
  EXPECT_FALSE(record->Anade("B", std::make_unique<CMsbValorTexto>()));
  list->Anade(std::make_unique<CMsbValorTexto>());
  EXPECT_EQ(record->GetTagged("B"), nullptr);
  EXPECT_EQ(list->GetNumIndexed(), 1);
  EXPECT_EQ(log.count("Anade en un"), 2u);
}

}  // namespace

}  // namespace VELTA_UNICO
