#include "Juego/Mundo/RegistroClases.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace {

struct Base {
  virtual ~Base() = default;
  virtual int Fila() const = 0;
};
template <int N>
struct Clase final : Base {
  int Fila() const override { return N; }
};
struct SinFila final : Base {
  int Fila() const override { return -1; }
};

constexpr int kFilas = 100;
const std::array<std::string, kFilas> kNombres = [] {
  std::array<std::string, kFilas> a;
  for (int i = 0; i < kFilas; ++i) a[size_t(i)] = "Clase" + std::to_string(i);
  return a;
}();

template <int... I>
std::array<TEntradaRegistro<Base>, kFilas> Filas(std::integer_sequence<int, I...>) {
  return {TEntradaRegistro<Base>{kNombres[I].c_str(), [] { return static_cast<Base*>(new Clase<I>()); }}...};
}

// A hundred rows (more than the registry remembers), asked in turns: every name makes its own
// row's class and every object is named after its row, the first and the later times alike.
TEST(RegistroClases, ManyNamesAskedInTurnsAnswerTheirOwnRows) {
  auto filas = Filas(std::make_integer_sequence<int, kFilas>{});
  TRegistroClases<Base> r(filas);
  for (int vuelta = 0; vuelta < 3; ++vuelta)
    for (int i = 0; i < kFilas; ++i) {
      const int k = (i * 37 + vuelta) % kFilas;
      std::unique_ptr<Base> p(r.CreaPorNombre(kNombres[size_t(k)].c_str()));
      ASSERT_TRUE(p) << k;
      EXPECT_EQ(p->Fila(), k);
      ASSERT_NE(r.GetNombreDeObjeto(*p), nullptr) << k;
      EXPECT_EQ(std::string(r.GetNombreDeObjeto(*p)), kNombres[size_t(k)]);
    }
  SinFila otra;
  EXPECT_EQ(r.GetNombreDeObjeto(otra), nullptr);
  EXPECT_EQ(r.CreaPorNombre("Clase"), nullptr) << "a prefix of a name";
  EXPECT_EQ(r.CreaPorNombre("Clase10x"), nullptr);
  EXPECT_EQ(r.CreaPorNombre("clase1"), nullptr);
  EXPECT_EQ(r.CreaPorNombre(nullptr), nullptr);
}

// Equal names: the first row, before and after it was found; a class of two rows is named after
// the first. A new row table is answered from its own rows.
TEST(RegistroClases, TheFirstRowWinsAndANewTableIsAskedAfresh) {
  TEntradaRegistro<Base> filas[] = {
      {"A", [] { return static_cast<Base*>(new Clase<1>()); }},
      {"B", [] { return static_cast<Base*>(new Clase<2>()); }},
      {"A", [] { return static_cast<Base*>(new Clase<3>()); }},
      {"C", [] { return static_cast<Base*>(new Clase<2>()); }},
  };
  TRegistroClases<Base> r(filas);
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    std::unique_ptr<Base> a(r.CreaPorNombre("A")), c(r.CreaPorNombre("C")), b(r.CreaPorNombre("B"));
    EXPECT_EQ(a->Fila(), 1);
    EXPECT_STREQ(r.GetNombreDeObjeto(*c), "B");
    EXPECT_STREQ(r.GetNombreDeObjeto(*b), "B");
  }
  TEntradaRegistro<Base> otras[] = {
      {"B", [] { return static_cast<Base*>(new Clase<7>()); }},
      {"A", [] { return static_cast<Base*>(new Clase<2>()); }},
  };
  r.SetFilas(otras);
  std::unique_ptr<Base> a(r.CreaPorNombre("A")), b(r.CreaPorNombre("B"));
  EXPECT_EQ(a->Fila(), 2);
  EXPECT_EQ(b->Fila(), 7);
  EXPECT_STREQ(r.GetNombreDeObjeto(*a), "A");
  EXPECT_EQ(r.CreaPorNombre("C"), nullptr);
  Clase<1> vieja;
  EXPECT_EQ(r.GetNombreDeObjeto(vieja), nullptr) << "a class of the old table only";
}

}  // namespace
