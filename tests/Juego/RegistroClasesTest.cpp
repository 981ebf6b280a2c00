#include "Juego/Mundo/RegistroClases.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace VELTA_UNICO {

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

// Names given as characters with their length: each whole name finds its row, before and after it
// is remembered, and a class made from a row is named back with its length. A character changed
// anywhere, a prefix, one more character, or a NUL inside finds none.
TEST(RegistroClases, ANameWithItsLengthFindsOnlyItsWholeRow) {
  TEntradaRegistro<Base> filas[] = {
      {"Abcdefgh", [] { return static_cast<Base*>(new Clase<0>()); }},
      {"Abcdefgi", [] { return static_cast<Base*>(new Clase<1>()); }},
      {"MotorObjeto", [] { return static_cast<Base*>(new Clase<2>()); }},
      {"MotorObjetoX", [] { return static_cast<Base*>(new Clase<3>()); }},
      {"UnNombreDeVeinteLetr", [] { return static_cast<Base*>(new Clase<4>()); }},
      {"Abc", [] { return static_cast<Base*>(new Clase<5>()); }},
  };
  TRegistroClases<Base> r(filas);
  const auto esperada = [&](std::string_view s) -> TEntradaRegistro<Base>* {
    for (auto& f : filas)
      if (s == f.szNombre) return &f;
    return nullptr;
  };
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (int i = 0; i < 6; ++i) {
      const std::string nombre = filas[i].szNombre;
      const std::string texto = "##" + nombre + "##";
      auto* pFila = r.BuscaFila({texto.data() + 2, nombre.size()});
      ASSERT_EQ(pFila, &filas[i]) << nombre;
      std::unique_ptr<Base> p(r.CreaDeFila(*pFila));
      ASSERT_TRUE(p);
      EXPECT_EQ(p->Fila(), i);
      const std::string_view v = r.NombreDeObjeto(*p);
      EXPECT_EQ(v.data(), filas[i].szNombre);
      EXPECT_EQ(v.size(), nombre.size());
      for (const std::string_view v : {std::string_view(texto.data() + 2, nombre.size() - 1),
                                       std::string_view(texto.data() + 2, nombre.size() + 1)})
        EXPECT_EQ(r.BuscaFila(v), esperada(v)) << v;
      for (size_t k = 0; k < nombre.size(); ++k) {
        std::string otro = nombre;
        otro[k] = char(otro[k] ^ 0x20);
        EXPECT_EQ(r.BuscaFila(otro), nullptr) << otro;
        otro[k] = '\0';
        EXPECT_EQ(r.BuscaFila(otro), nullptr) << k;
      }
    }
  EXPECT_EQ(r.BuscaFila(""), nullptr);
  SinFila otra;
  EXPECT_EQ(r.NombreDeObjeto(otra).data(), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
