// The saved bodies of the world-object behaviours: the bytes of each, byte-identical round trips,
// the special info published on the unit, and cut bodies refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/ComporArmas.h"
#include "Juego/Comportamientos/ComporBombilla.h"
#include "Juego/Comportamientos/ComporEscala.h"
#include "Juego/Comportamientos/ComporFijos.h"
#include "Juego/Comportamientos/ComporSenuelo.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct B {
  Bytes b;
  B& u8(uint8_t v) { return b.push_back(v), *this; }
  B& i32(int32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(uint32_t(v) >> (8 * k)));
    return *this;
  }
  B& f32(float f) {
    int32_t v;
    std::memcpy(&v, &f, 4);
    return i32(v);
  }
  // An empty name is written as a lone NUL.
  B& str(const char* sz) {
    i32(int32_t(std::strlen(sz) + 1));
    for (const char* c = sz; *c; ++c) b.push_back(uint8_t(*c));
    return u8(0);
  }
  B& ceros(size_t n) { return b.insert(b.end(), n, 0), *this; }
  // The base part of an active behaviour owned by "YO".
  static B Base() { return B().u8(1).str("YO"); }
};

Bytes Graba(CComportamiento& c) {
  StreamMemoria s;
  EXPECT_EQ(c.grabacarga(true, &s), 0);
  return s.datos;
}

int32_t Carga(CComportamiento& c, const Bytes& b) {
  StreamMemoria s;
  s.datos = b;
  return c.grabacarga(false, &s);
}

struct Caso {
  const char* szClase;
  std::function<std::unique_ptr<CComportamiento>()> crea;
  // Sets the behaviour's fields after Init and Liga.
  std::function<void(CComportamiento&)> llena;
  Bytes esperado;
  int32_t iInfo;      // special info published after a read (0: none)
  bool bTrasFallo;    // also after a failing body
};

struct Objetos : ::testing::Test {
  TablaBichos mundo;
  ScopedMundoGrabacarga servicios{mundo};
  CBicho yo, otro;
  void SetUp() override {
    std::strcpy(yo.m_szToken, "YO");
    std::strcpy(otro.m_szToken, "OTRO");
    mundo.Anota(&yo);
    mundo.Anota(&otro);
  }
  std::vector<Caso> Casos() {
    std::vector<Caso> c;
    c.push_back({"ComporBazooka", [] { return std::make_unique<ComporBazooka>(); },
                 [](CComportamiento& x) { static_cast<ComporBazooka&>(x).m_iCohetes = 3; },
                 B::Base().i32(3).b, ComporBazooka::INFO_ESPECIAL, false});
    c.push_back({"ComporLanzallamas", [] { return std::make_unique<ComporLanzallamas>(); },
                 [](CComportamiento& x) { static_cast<ComporLanzallamas&>(x).m_Info.iCombustible = 42; },
                 B::Base().i32(42).i32(100).f32(60).f32(150).f32(60).b, ComporLanzallamas::INFO_ESPECIAL, false});
    c.push_back({"ComporLlama", [] { return std::make_unique<ComporLlama>(); },
                 [this](CComportamiento& x) { static_cast<ComporLlama&>(x).m_pDueno = &otro; },
                 B::Base().str("OTRO").b, 0, false});
    c.push_back({"ComporPisada", [] { return std::make_unique<ComporPisada>(); },
                 [this](CComportamiento& x) {
                   auto& p = static_cast<ComporPisada&>(x);
                   p.m_pDueno = &otro, p.m_fAngulo = 90.0f, p.m_iVida = 300, p.m_iNumero = 7;
                 },
                 B::Base().str("OTRO").f32(90).i32(300).i32(7).u8(0).b, ComporPisada::INFO_ESPECIAL, true});
    c.push_back({"ComporAccesoEscala", [] { return std::make_unique<ComporAccesoEscala>(); },
                 [this](CComportamiento& x) {
                   auto& a = static_cast<ComporAccesoEscala&>(x);
                   a.m_bArriba = 1, a.m_vPos = {1, 2, 3}, a.m_aAngulo = 0x40000000u, a.m_pEscala = &otro;
                 },
                 B::Base().u8(1).ceros(3).f32(1).f32(2).f32(3).i32(0x40000000).i32(-1).i32(-1).str("OTRO").b,
                 ComporAccesoEscala::INFO_ESPECIAL, true});
    c.push_back({"ComporPoste", [] { return std::make_unique<ComporPoste>(); },
                 [](CComportamiento& x) {
                   auto& p = static_cast<ComporPoste&>(x);
                   p.m_fAltura = 200, p.m_iRadioOclusor = 5, p.m_vPosOclusor = {1, 2, 3}, p.m_vPosBicho = {4, 5, 6};
                 },
                 B::Base().f32(200).i32(5).f32(1).f32(2).f32(3).ceros(4).i32(0).f32(4).f32(5).f32(6).b,
                 ComporPoste::INFO_ESPECIAL, true});
    c.push_back({"ComporPuertaGaraje", [] { return std::make_unique<ComporPuertaGaraje>(); },
                 [](CComportamiento& x) {
                   auto& g = static_cast<ComporPuertaGaraje&>(x);
                   g.m_bBajada = 1;
                   g.m_aRegistros[3].abyGuardado[43] = 9;
                   g.m_aRegistros[3].aiSinGuardar[1] = 77;  // not saved
                   g.m_abyReservado[75] = 5;
                 },
                 B::Base().i32(1).ceros(4 * 44 - 1).u8(9).ceros(75).u8(5).b, 0, false});
    c.push_back({"ComporBombilla", [] { return std::make_unique<ComporBombilla>(); },
                 [](CComportamiento& x) {
                   auto& l = static_cast<ComporBombilla&>(x);
                   l.m_bParpadeante = 1, l.m_bRompible = 1, l.m_iVelGiro = 4, l.m_iPasoParpadeo = 7;
                   l.m_iValorParpadeo = 2, l.m_vPosTarget = {1, 2, 3};
                 },
                 B::Base().u8(0).u8(1).u8(1).u8(0).u8(0).u8(1).ceros(2).i32(4).i32(7).i32(2).f32(64).ceros(8)
                     .f32(1).f32(2).f32(3).str("").b,
                 0, false});
    c.push_back({"ComporSenuelo", [] { return std::make_unique<ComporSenuelo>(); },
                 [](CComportamiento& x) {
                   auto& d = static_cast<ComporSenuelo&>(x);
                   d.m_abyEstado[1] = 1, d.m_abyReservado[7] = 3;
                 },
                 B::Base().u8(0).u8(1).ceros(7).u8(3).i32(-1).b, ComporSenuelo::INFO_ESPECIAL, false});
    return c;
  }
};

TEST_F(Objetos, EachBodyHasItsBytesRoundTripsAndPublishesItsRecord) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.szClase);
    auto a = c.crea();
    ASSERT_EQ(a->Init(nullptr), 0);
    ASSERT_EQ(a->Liga(&yo), 0);
    c.llena(*a);
    const Bytes b = Graba(*a);
    EXPECT_EQ(b, c.esperado);
    yo.m_eTipoInfoEspecial = 0;
    yo.m_pInfoEspecial = nullptr;
    auto w = c.crea();
    ASSERT_EQ(Carga(*w, b), 0);
    EXPECT_TRUE(w->EstaActivo());
    EXPECT_EQ(w->GetBicho(), &yo);
    EXPECT_EQ(yo.m_eTipoInfoEspecial, c.iInfo) << "published after the read, without a new Liga";
    if (c.iInfo) {
      EXPECT_NE(yo.m_pInfoEspecial, nullptr);
    }
    EXPECT_EQ(Graba(*w), b) << "byte-identical";
  }
}

TEST_F(Objetos, AnInactiveBehaviourIsOneZeroByteAndCutBodiesAreRefused) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.szClase);
    auto a = c.crea();
    EXPECT_EQ(Graba(*a), Bytes{0});
    EXPECT_EQ(Carga(*a, Bytes{0}), 0);
    EXPECT_FALSE(a->EstaActivo());
    for (size_t n = 1; n < c.esperado.size(); ++n) {
      yo.m_eTipoInfoEspecial = 0;
      auto w = c.crea();
      ASSERT_EQ(w->Init(nullptr), 0);
      EXPECT_EQ(Carga(*w, Bytes(c.esperado.begin(), c.esperado.begin() + std::ptrdiff_t(n))), 1) << n;
      EXPECT_FALSE(w->EstaActivo()) << n;
      // Past the base part, the rows that say so publish even on failure.
      if (n >= B::Base().b.size()) {
        EXPECT_EQ(yo.m_eTipoInfoEspecial, c.bTrasFallo ? c.iInfo : 0) << n;
      }
    }
  }
}

// The garage door's unsaved words come back as a fresh door's, the bazooka publishes on writing
// too, a blink step past 7 and an access whose ladder is not in the world fail.
TEST_F(Objetos, UnsavedWordsTakeInitialValuesAndAnAccessNeedsItsLadder) {
  ComporPuertaGaraje g;
  ASSERT_EQ(g.Init(nullptr), 0);
  ASSERT_EQ(g.Liga(&yo), 0);
  g.m_aRegistros[0].aiSinGuardar[0] = 12;
  const Bytes b = Graba(g);
  ASSERT_EQ(Carga(g, b), 0);
  EXPECT_EQ(g.m_aRegistros[0].aiSinGuardar[0], 0);

  ComporBazooka z;
  ASSERT_EQ(z.Init(nullptr), 0);
  ASSERT_EQ(z.Liga(&yo), 0);
  yo.m_eTipoInfoEspecial = 0;
  Graba(z);
  EXPECT_EQ(yo.m_eTipoInfoEspecial, ComporBazooka::INFO_ESPECIAL);
  ComporLanzallamas l;
  ASSERT_EQ(l.Init(nullptr), 0);
  ASSERT_EQ(l.Liga(&yo), 0);
  yo.m_eTipoInfoEspecial = 0;
  Graba(l);
  EXPECT_EQ(yo.m_eTipoInfoEspecial, 0) << "the flame-thrower publishes on reading only";

  ComporBombilla luz;
  Bytes paso8 = B::Base().ceros(12).i32(8).ceros(28).str("").b;
  EXPECT_EQ(Carga(luz, paso8), 1) << "a blink step past 7";
  EXPECT_FALSE(luz.EstaActivo());

  Bytes a = B::Base().u8(0).ceros(19).i32(-1).i32(-1).str("NADIE").b;
  ComporAccesoEscala acc;
  EXPECT_EQ(Carga(acc, a), 1);
  EXPECT_FALSE(acc.EstaActivo());
}

}  // namespace
