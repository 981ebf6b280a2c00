/*
 * Checks that references linked to an object read null once that object dies. The target carries a
 * CListaRefs, and its destructor calls AnulaRefs, which clears the references still linked. A
 * reference enters the list through Set, Apunta or a copy, and leaves it when it is released,
 * repointed or destroyed. The tests watch both ends: Get and EstaEnlazada on the reference, Vacia
 * on the list.
 */
#include "Base/RefSegura.h"

#include <gtest/gtest.h>

#include <memory>

namespace VELTA_UNICO {

namespace {

struct Objetivo {
  int valor = 0;
  CListaRefs refs;
  // The destructor body runs before refs is itself destroyed, so the list can still be walked
  // here.
  ~Objetivo() { refs.AnulaRefs(); }
};

TEST(RefSegura, ReferencesReadNullOnceTheTargetDies) {
  auto objetivo = std::make_unique<Objetivo>();
  CRefSegura<Objetivo> a, b;
  a.Set(objetivo.get(), objetivo->refs);
  b = a;
  CRefSegura<Objetivo> c(b);
  EXPECT_EQ(c->valor, 0);
  EXPECT_EQ(a.Get(), objetivo.get());
  objetivo.reset();
  for (auto* r : {&a, &b, &c}) {
    EXPECT_EQ(r->Get(), nullptr);
    EXPECT_FALSE(r->EstaEnlazada());
    EXPECT_FALSE(*r);
  }
}

TEST(RefSegura, AReferenceLeavesItsTargetsListWhenDestroyedOrRepointed) {
  Objetivo primero, segundo;
  {
    auto temporal = std::make_unique<CRefSegura<Objetivo>>();
    temporal->Set(&primero, primero.refs);
  }  // destroyed: the list must not keep it
  EXPECT_TRUE(primero.refs.Vacia());

  CRefSegura<Objetivo> r;
  r.Set(&primero, primero.refs);
  r.Set(&segundo, segundo.refs);
  EXPECT_TRUE(primero.refs.Vacia());
  // r left this list when it was repointed, so clearing it must not touch r.
  primero.refs.AnulaRefs();
  EXPECT_EQ(r.Get(), &segundo);

  auto otro = std::make_unique<Objetivo>();
  auto ref = std::make_unique<CRefSegura<Objetivo>>();
  ref->Set(otro.get(), otro->refs);
  CRefSegura<Objetivo> copia;
  copia.Apunta(*ref);
  ref.reset();  // the copy must still be linked to the target, not to the freed reference
  EXPECT_FALSE(otro->refs.Vacia());
  otro.reset();
  EXPECT_EQ(copia.Get(), nullptr);
}

TEST(RefSegura, AssignmentCarriesTheExtraValueAndNullStaysNull) {
  Objetivo objetivo;
  CRefSegura<Objetivo> a, b;
  a.Set(&objetivo, objetivo.refs);
  a.SetExtra(77);
  b = a;
  EXPECT_EQ(b.GetExtra(), 77u);
  EXPECT_EQ(b.Get(), &objetivo);
  CRefSegura<Objetivo>& mismo = b;
  b = mismo;  // self-assignment keeps it
  EXPECT_EQ(b.Get(), &objetivo);
  CRefSegura<Objetivo> nula;
  b = nula;
  EXPECT_EQ(b.Get(), nullptr);
  EXPECT_FALSE(b.EstaEnlazada());
  a.Suelta();
  EXPECT_TRUE(objetivo.refs.Vacia());
  // A null target is not linked, so the list passed with it stays empty.
  a.Set(nullptr, objetivo.refs);
  EXPECT_TRUE(objetivo.refs.Vacia());
}

TEST(RefSegura, CopiedTargetStartsWithoutReferences) {
  Objetivo original;
  CRefSegura<Objetivo> r;
  r.Set(&original, original.refs);
  {
    // The copy gets its own empty list, so its destruction at the end of the block does not clear
    // r.
    Objetivo copia(original);
    EXPECT_TRUE(copia.refs.Vacia());
  }
  EXPECT_EQ(r.Get(), &original);
}

}  // namespace

}  // namespace VELTA_UNICO
