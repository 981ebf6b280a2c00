// Bullets: whom each side may hit, one unit at most, seven ticks without sprite, the amount
// override, and their saved record, which goes and comes back byte for byte and refuses what no
// bullet can hold.
#include <gtest/gtest.h>

#include <memory>

#include "ArmasPrueba.h"
#include "Juego/Mundo/Bala.h"

namespace VELTA_UNICO {

namespace {

using namespace armas_prueba;

struct Balas : ::testing::Test, MundoArmas {
  // A bullet of the shooter's side at the point, listed and launched; null when Init failed.
  CBala* Lanza(Unidad* pTirador, TVector3 v, bool bSinTest = false, bool bCantidad = false, int32_t iCantidad = 0) {
    CBala* b = CreaBala(pTirador);
    if (!b) return nullptr;
    if (b->Init(pTirador, &v, Sector(v.x, v.y), 1, false, true, false, bCantidad, iCantidad) != 0) {
      delete b;
      return nullptr;
    }
    EXPECT_EQ(w.MeteBala(b), 0);
    b->Lanza(bSinTest);
    return b;
  }
};

// (The world's step that tests the units on the tick after the launch is TickMundoTest's.)
TEST_F(Balas, TestOnTheFirstRunHitOnceAndLastSevenTicks) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  Unidad* e1 = Nueva("E1", ALEMAN, {205, 100, 0});
  Unidad* e2 = Nueva("E2", ALEMAN, {195, 100, 0});
  CBala* b = Lanza(a, {200, 100, 0});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->m_bTestImpacto, 1);
  EXPECT_EQ(b->m_bTerminada, 0);
  b->Run();
  EXPECT_EQ(b->m_iTicksDesdeLanzamiento, 1) << "the world tests the units at 1";
  b->Impacta(e1);
  b->Impacta(e2);
  ASSERT_EQ(e1->impactos.size(), 1u);
  EXPECT_TRUE(e2->impactos.empty()) << "one unit at most";
  EXPECT_EQ(e1->impactos[0].iTipo, 1);
  EXPECT_EQ(e1->impactos[0].iCantidad, 34);
  EXPECT_EQ(e1->impactos[0].pOrigen, a);
  for (int t = 2; t <= 6; ++t) b->Run();
  EXPECT_EQ(b->m_bTerminada, 0);
  b->Run();  // the seventh
  EXPECT_EQ(b->m_bTerminada, 1);
  EXPECT_EQ(b->m_bVolando, 0);
}

TEST_F(Balas, SidesBlanksAndTheAmountOverride) {
  Unidad* aleman = Nueva("ALEMAN", ALEMAN, {100, 100, 0});
  Unidad* neutro = Nueva("NEUTRO", NEUTRAL, {100, 100, 0});
  Unidad* aliado = Nueva("ALIADO", ALIADO, {300, 100, 0});
  BalaAliada ba;
  BalaAlemana bg;
  BalaNeutral bn;
  EXPECT_TRUE(ba.PuedeImpactarA(aleman) && ba.PuedeImpactarA(neutro) && !ba.PuedeImpactarA(aliado));
  EXPECT_TRUE(bg.PuedeImpactarA(aliado) && bg.PuedeImpactarA(neutro) && !bg.PuedeImpactarA(aleman));
  EXPECT_TRUE(bn.PuedeImpactarA(aleman) && !bn.PuedeImpactarA(neutro) && !bn.PuedeImpactarA(aliado));
  CBala* b = Lanza(aleman, {300, 100, 0}, false, true, 51);
  ASSERT_TRUE(b);
  b->Impacta(aliado);
  ASSERT_EQ(aliado->impactos.size(), 1u);
  EXPECT_EQ(aliado->impactos[0].iCantidad, 51);
  CBala* fogueo = Lanza(aleman, {300, 100, 0}, true);
  ASSERT_TRUE(fogueo);
  EXPECT_EQ(fogueo->m_bTestImpacto, 0) << "a blank tests nobody";
}

TEST_F(Balas, InitRefusesWithoutShooterSectorOrSceneForItsSprite) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  BalaAliada b;
  TVector3 v{200, 100, 0};
  EXPECT_EQ(b.Init(nullptr, &v, Sector(200, 100), 1, false, false, false, false, 0), 1);
  EXPECT_EQ(b.Init(a, &v, nullptr, 1, false, false, false, false, 0), 1);
  EXPECT_EQ(b.Init(a, nullptr, Sector(200, 100), 1, false, false, false, false, 0), 1);
  EXPECT_EQ(b.Init(a, &v, Sector(200, 100), 1, true, false, false, false, 0), 1) << "a window shot needs a dummy";
  EXPECT_EQ(b.Init(a, &v, Sector(200, 100), 1, false, false, true, false, 0), 1) << "no scene for the sprite";
  EXPECT_EQ(b.Init(a, &v, Sector(200, 100), 1, false, false, false, false, 0), 0);
  EXPECT_EQ(b.m_iEscenario, 0);
  EXPECT_EQ(b.m_bTerminada, 1) << "finished until launched";
}

std::vector<uint8_t> Graba(CBala& b) {
  StreamMemoria s;
  EXPECT_EQ(b.grabacarga(true, &s), 0);
  return s.datos;
}

TEST_F(Balas, SavedRecordComesBackByteForByteAndRefusesBadFields) {
  Unidad* a = Nueva("ALIADO", ALIADO, {100, 100, 0});
  EnMundo(a);
  CBala* b = Lanza(a, {200, 100, 0}, false, true, 7);
  ASSERT_TRUE(b);
  b->Run();
  const std::vector<uint8_t> bytes = Graba(*b);
  BalaAliada c;
  StreamMemoria s;
  s.datos = bytes;
  ASSERT_EQ(c.grabacarga(false, &s), 0);
  EXPECT_EQ(Graba(c), bytes);
  EXPECT_EQ(c.m_pTirador, a);
  EXPECT_EQ(c.m_iTicksDesdeLanzamiento, 1);
  EXPECT_EQ(c.m_uTicksRestantes, 6u);
  // Cut short, a flag of 2, a row off the table: refused, nothing active.
  for (size_t corte : {size_t(0), size_t(5), bytes.size() - 1}) {
    StreamMemoria r;
    r.datos.assign(bytes.begin(), bytes.begin() + std::ptrdiff_t(corte));
    BalaAliada d;
    EXPECT_EQ(d.grabacarga(false, &r), 1) << corte;
    EXPECT_EQ(d.m_bActiva, 0);
  }
  // An impact row off the table, or more ticks left than a bullet with its sprite lives.
  for (auto [iByte, uValor] : {std::pair{size_t(8), uint8_t(21)}, std::pair{size_t(4), uint8_t(15)}}) {
    std::vector<uint8_t> mal = bytes;
    mal[bytes.size() - iByte] = uValor;
    StreamMemoria r;
    r.datos = mal;
    BalaAliada d;
    EXPECT_EQ(d.grabacarga(false, &r), 1) << iByte;
  }
  std::vector<uint8_t> largo = bytes;
  largo[bytes.size() - 4] = uint8_t(CBala::TICKS_VIDA_CON_SPRITE);
  StreamMemoria r;
  r.datos = largo;
  BalaAliada d;
  EXPECT_EQ(d.grabacarga(false, &r), 0) << "a bullet saved with its sprite's life";
}

}  // namespace

}  // namespace VELTA_UNICO
