// The inventory grid: first free places, the fit test with its one displaced object, the cells
// an entry covers, the list's failure, and the saved block.
#include <gtest/gtest.h>

#include <deque>

#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "StreamMemoria.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Objects of a footprint, freed with the fixture.
struct Cuadricula : ::testing::Test {
  std::deque<CBicho> objetos;
  CCuadriculaInv q;

  void SetUp() override { ASSERT_EQ(q.Init(nullptr, 4, 3, CCuadriculaInv::GRAFICO_CUADRIC), 0); }
  CBicho* Objeto(int32_t iAncho, int32_t iAlto) {
    CBicho& b = objetos.emplace_back();
    b.m_pInfoCuadricula = new TInfoCuadricula{iAncho, iAlto, 0};
    return &b;
  }
  std::pair<int32_t, int32_t> Sitio(const CBicho* p) const {
    const TInfoObjeto* e = q.Entrada(p);
    return e ? std::pair{e->iColumna, e->iFila} : std::pair{-9, -9};
  }
};

TEST_F(Cuadricula, ObjectsGoToTheFirstFreePlaceRowByRowAndAFullGridRefuses) {
  CBicho* a = Objeto(2, 1);
  CBicho* b = Objeto(2, 1);
  CBicho* c = Objeto(2, 1);
  for (CBicho* p : {a, b, c}) ASSERT_EQ(q.Anade(p), 0);
  EXPECT_EQ(Sitio(a), (std::pair{0, 0}));
  EXPECT_EQ(Sitio(b), (std::pair{2, 0}));
  EXPECT_EQ(Sitio(c), (std::pair{0, 1}));
  CBicho* grande = Objeto(3, 2);
  int32_t x = 77, y = 78;
  bool bGirado = true;
  EXPECT_FALSE(q.BuscaHueco(grande, x, y, bGirado));
  EXPECT_EQ(x, 77) << "the outputs are left alone";
  EXPECT_EQ(y, 78);
  EXPECT_TRUE(bGirado);
  EXPECT_EQ(q.Anade(grande), 1);
  EXPECT_FALSE(q.Contiene(grande));
}

// The fit test's table: a free place, one object in the way (the blocker), two, the object's own
// old place, past an edge, a negative cell, and the rotated footprint.
TEST_F(Cuadricula, TheFitTestAllowsOneObjectInTheWayAndNothingOffTheGrid) {
  CBicho* uno = Objeto(1, 1);
  CBicho* otro = Objeto(1, 1);
  CBicho* cuadrado = Objeto(2, 2);
  CBicho* largo = Objeto(3, 1);
  ASSERT_EQ(q.AnadeEn(uno, 1, 1, false), 0);
  ASSERT_EQ(q.AnadeEn(otro, 2, 2, false), 0);
  ASSERT_EQ(q.AnadeEn(cuadrado, 2, 0, false), 0);
  struct Caso {
    const char* szQue;
    CBicho* p;
    int32_t c, r;
    bool bGirado;
    bool bCabe;
    CBicho* pBloqueo;
  };
  const Caso casos[] = {
      {"a free cell", uno, 0, 0, false, true, nullptr},
      {"one object in the way", largo, 0, 2, false, true, otro},
      {"the square over the single one", cuadrado, 0, 0, false, true, uno},
      {"two objects in the way", cuadrado, 1, 1, false, false, nullptr},
      {"a cell on, over its own old place", cuadrado, 2, 1, false, true, otro},
      {"its own place", cuadrado, 2, 0, false, true, nullptr},
      {"the right column would be the width", largo, 2, 0, false, false, nullptr},
      {"a negative column", uno, -1, 0, false, false, nullptr},
      {"a negative row", uno, 0, -1, false, false, nullptr},
      {"rotated: one wide, three high", largo, 0, 0, true, true, nullptr},
      {"rotated past the bottom", largo, 0, 1, true, false, nullptr},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szQue);
    const TInfoObjeto* pBloqueo = q.Entrada(uno);
    EXPECT_EQ(q.CabeEn(k.p, k.c, k.r, k.bGirado, pBloqueo), k.bCabe);
    if (k.bCabe) { EXPECT_EQ(pBloqueo ? pBloqueo->pObjeto : nullptr, k.pBloqueo); }
  }
}

TEST_F(Cuadricula, CellsAreCoveredByTheStoredFootprintInInsertionOrder) {
  CBicho* vertical = Objeto(1, 2);
  CBicho* encima = Objeto(1, 1);
  ASSERT_EQ(q.AnadeEn(vertical, 3, 1, true), 0);  // rotated: still covered as stored
  ASSERT_EQ(q.AnadeEn(encima, 3, 2, false), 0);    // overlapping, as after a swap
  EXPECT_EQ(q.ObjetoEn(3, 1)->pObjeto, vertical);
  EXPECT_EQ(q.ObjetoEn(3, 2)->pObjeto, vertical) << "the first entry that covers it";
  EXPECT_EQ(q.ObjetoEnExcepto(3, 2, vertical)->pObjeto, encima);
  EXPECT_EQ(q.ObjetoEn(2, 1), nullptr);
  EXPECT_EQ(q.ObjetoEn(3, 0), nullptr);
  // Moving and removing act on the object's first entry; an absent object changes nothing.
  q.Mueve(encima, 0, 0, false);
  EXPECT_EQ(q.ObjetoEn(0, 0)->pObjeto, encima);
  CBicho* ausente = Objeto(1, 1);
  q.Mueve(ausente, 1, 1, false);
  q.Quita(ausente);
  EXPECT_EQ(q.GetEntradas().Num(), 2);
  q.Quita(vertical);
  EXPECT_EQ(q.ObjetoEn(3, 1), nullptr);
  EXPECT_EQ(q.GetEntradas().Num(), 1);
}

TEST_F(Cuadricula, AnEntryALockedListRefusesIsLoggedAndNotKept) {
  CBicho* p = Objeto(1, 1);
  CIteradorLista<TInfoObjeto*> it;
  it.Comienza(const_cast<CLista<TInfoObjeto*>&>(q.GetEntradas()));
  test_support::LogCapture log;
  EXPECT_EQ(q.Anade(p), 1);
  EXPECT_EQ(q.AnadeEn(p, 0, 0, false), 1);
  EXPECT_TRUE(log.contains("ERR: Error al insertar un TInfoObjeto en la lista miembro de CCuadriculaInv"));
  it.Init();
  EXPECT_EQ(q.Anade(p), 0);
  // Reset forgets the size and the graphic; the entries stay until emptied.
  q.Reset();
  EXPECT_EQ(q.GetAncho(), 0);
  EXPECT_EQ(q.GetGrafico(), CCuadriculaInv::GRAFICO_NINGUNO);
  q.Vacia();
  EXPECT_EQ(q.GetEntradas().Num(), 0);
}

// The saved block keeps its layout: valid byte, size, graphic, owner, count, then per entry the
// cell, the rotated byte as written and the object; a count past the stream's bytes is refused.
TEST_F(Cuadricula, TheSavedBlockKeepsItsLayoutAndACountPastTheBytesIsRefused) {
  CCuadriculaInv vacia;
  ASSERT_EQ(vacia.Init(nullptr, 5, 2, CCuadriculaInv::GRAFICO_CUADPERR), 0);
  StreamMemoria s;
  ASSERT_EQ(vacia.grabacarga(true, &s), 0);
  ASSERT_GE(s.datos.size(), 1u + 12 + 4);
  EXPECT_EQ(s.datos[0], 1);
  EXPECT_EQ(LeeU32(s.datos, 1), 5u);
  EXPECT_EQ(LeeU32(s.datos, 9), uint32_t(CCuadriculaInv::GRAFICO_CUADPERR));
  EXPECT_EQ(LeeU32(s.datos, s.datos.size() - 4), 0u) << "the count ends the block";
  CCuadriculaInv leida;
  s.cursor = 0;
  ASSERT_EQ(leida.grabacarga(false, &s), 0);
  EXPECT_EQ(leida.GetAncho(), 5);
  EXPECT_EQ(leida.GetGrafico(), CCuadriculaInv::GRAFICO_CUADPERR);
  EXPECT_TRUE(leida.EstaInicializada());
  // The same block with a count of 1000 and no entries.
  std::vector<uint8_t> roto = s.datos;
  roto[roto.size() - 4] = 0xE8, roto[roto.size() - 3] = 0x03;
  StreamMemoria r;
  r.datos = roto;
  test_support::LogCapture log;
  EXPECT_NE(leida.grabacarga(false, &r), 0);
  EXPECT_TRUE(log.contains("ERR: Cuadricula: 1000 objetos y solo quedan 0 bytes"));
  EXPECT_EQ(leida.GetEntradas().Num(), 0);
}

}  // namespace

}  // namespace VELTA_UNICO
