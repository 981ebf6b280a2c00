#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Juego/Unidades/SeguidorInvasion.h"
#include "Support/CapturaLog.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

// A byte buffer written and then read back.
class StreamPrueba final : public CStreamGrabacarga {
 public:
  int32_t Lee(void* p, int32_t n) override {
    if (m_uCursor + static_cast<size_t>(n) > m_Datos.size()) return 1;
    std::memcpy(p, m_Datos.data() + m_uCursor, static_cast<size_t>(n));
    m_uCursor += static_cast<size_t>(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    const auto* b = static_cast<const uint8_t*>(p);
    m_Datos.insert(m_Datos.end(), b, b + n);
    return 0;
  }
  size_t DameRestantes() const override { return m_Datos.size() - m_uCursor; }
  std::vector<uint8_t> m_Datos;
  size_t m_uCursor = 0;
};

// A - B, B - C (weight 5), B - D (weight 3), B - E (weight 3): from A the follower should take
// B - D (lightest, first of equals).
struct MapaPrueba {
  MI_Mapa mapa;
  MI_Nodo* a = mapa.AnadeNodo("A", 1);
  MI_Nodo* b = mapa.AnadeNodo("B", 2);
  MI_Nodo* c = mapa.AnadeNodo("C", 3);
  MI_Nodo* d = mapa.AnadeNodo("D", 4);
  MI_Nodo* e = mapa.AnadeNodo("E", 5);
  MI_Arista* ab = mapa.AnadeArista(10, b, a, 1);
  MI_Arista* bc = mapa.AnadeArista(11, b, c, 5);
  MI_Arista* bd = mapa.AnadeArista(12, b, d, 3);
  MI_Arista* be = mapa.AnadeArista(13, e, b, 3);
};

}  // namespace

TEST(SeguidorInvasion, TakesTheLightestUsableEdgeFirstOfEquals) {
  MapaPrueba m;
  m.d->Pos.vPos = {7.0f, 8.0f, 9.0f};
  CSeguidorInvasion s;
  // Standing at A as if arrived along A's first edge (b -> a: direction 0 ends at A).
  ASSERT_EQ(s.Init(&m.mapa, "A"), 0);
  EXPECT_EQ(s.GetArista(), m.ab);
  EXPECT_EQ(s.GetSentido(), 0);
  TOperacionInvasion op;
  s.CalculaOperacion(op);  // only A - B leaves A: the follower turns back along it
  EXPECT_EQ(s.GetAristaSiguiente(), m.ab);
  EXPECT_EQ(s.GetSentidoSiguiente(), 1);
  EXPECT_EQ(op.iTipo, 1);
  s.Avanza();
  s.CalculaOperacion(op);
  EXPECT_EQ(s.GetAristaSiguiente(), m.bd);
  EXPECT_EQ(op.Pos.vPos.x, 7.0f);
  EXPECT_EQ(m.bd->uPeso, MI_Arista::PESO_MAXIMO) << "the chosen edge is marked used";
  // A weight with the top bit set is large as an unsigned number.
  m.bc->uPeso = 0x80000000u;
  m.bd->uPeso = 0x7FFFFFFFu;
  CSeguidorInvasion s2;
  ASSERT_EQ(s2.Init(&m.mapa, "A"), 0);
  s2.CalculaOperacion(op);
  s2.Avanza();
  s2.CalculaOperacion(op);
  EXPECT_EQ(s2.GetAristaSiguiente(), m.be);  // 3 < 0x7FFFFFFF < 0x80000000
  EXPECT_EQ(s2.GetSentidoSiguiente(), 1);
}

TEST(SeguidorInvasion, DeadEndReportsAndSetsTheEdgeBackWhenNotPassableBackwards) {
  MapaPrueba m;
  m.ab->uFlags &= ~MI_Arista::FL_VUELTA;  // a -> b closed
  CSeguidorInvasion s;
  ASSERT_EQ(s.Init(&m.mapa, "A"), 0);
  test_support::LogCapture log;
  TOperacionInvasion op;
  s.CalculaOperacion(op);
  EXPECT_EQ(op.iTipo, 0);
  EXPECT_TRUE(log.contains("ERR: Invasion: He encontrado un callejon sin salida en la arista 10\n"));
  EXPECT_EQ(s.GetAristaSiguiente(), m.ab);
  EXPECT_EQ(s.GetSentidoSiguiente(), 1);
}

TEST(SeguidorInvasion, InitRefusalsAndUnknownNode) {
  MI_Mapa vacio;
  CSeguidorInvasion s;
  EXPECT_EQ(s.Init(&vacio, "A"), 1);
  EXPECT_FALSE(s.EstaInicializado());
  MapaPrueba m;
  test_support::LogCapture log;
  EXPECT_EQ(s.Init(&m.mapa, "NINGUNO"), 0);
  EXPECT_TRUE(log.contains("WAR: Invasion: No existe el nodo inicial, asumo que es el primero\n"));
  s.Reset();
  EXPECT_TRUE(s.EstaInicializado());
  TOperacionInvasion op;
  s.CalculaOperacion(op);  // no edges: nothing, no crash
  EXPECT_EQ(op.iTipo, 0);
}

TEST(SeguidorInvasion, SaveRoundTripWithNoNextEdgeAndDerivedDirections) {
  MapaPrueba m;
  CSeguidorInvasion s;
  ASSERT_EQ(s.Init(&m.mapa, "A"), 0);
  StreamPrueba st;
  ASSERT_EQ(s.grabacarga(true, &st, &m.mapa), 0);  // next edge: none (-1)
  CSeguidorInvasion r;
  ASSERT_EQ(r.grabacarga(false, &st, &m.mapa), 0);
  EXPECT_EQ(r.GetArista(), m.ab);
  EXPECT_EQ(r.GetAristaSiguiente(), nullptr);

  TOperacionInvasion op;
  s.CalculaOperacion(op);
  s.Avanza();
  s.CalculaOperacion(op);  // current a -> b, next b -> d
  StreamPrueba st2;
  ASSERT_EQ(s.grabacarga(true, &st2, &m.mapa), 0);
  CSeguidorInvasion r2;
  ASSERT_EQ(r2.grabacarga(false, &st2, &m.mapa), 0);
  EXPECT_EQ(r2.GetArista(), m.ab);
  EXPECT_EQ(r2.GetSentido(), 1);
  EXPECT_EQ(r2.GetAristaSiguiente(), m.bd);
  EXPECT_EQ(r2.GetSentidoSiguiente(), 0);

  MI_Mapa otro;
  StreamPrueba st3;
  ASSERT_EQ(s.grabacarga(true, &st3, &m.mapa), 0);
  CSeguidorInvasion r3;
  EXPECT_EQ(r3.grabacarga(false, &st3, &otro), 1);  // the current edge is not in that map
}

}  // namespace VELTA_UNICO
