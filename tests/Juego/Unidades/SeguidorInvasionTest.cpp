#include <gtest/gtest.h>

#include <cstring>
#include <string>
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

TEST(SeguidorInvasion, SaveRoundTripKeepsTheEdgesAndRefusesOneTheMapLacks) {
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

// A follower saved at each point of its walk loads into a second copy of the map (its weights
// carried by the map's own record) with the same edges, directions and mark, saves back to the
// same bytes, and goes on choosing exactly as the one saved: standing at its start either way
// round, at a dead end turning back along the edge it came by, having taken that turn (current
// and next the same edge the same way), and having chosen at B.
TEST(SeguidorInvasion, ALoadedFollowerSavesTheSameBytesAndWalksOnAsTheOneSaved) {
  struct Caso {
    const char* szNodo;
    int32_t nElecciones;  // choices made, each but the last followed by its step
    bool bAvanzado;       // the last choice's step taken too
    int32_t iSentido, iSentidoSiguiente;
  };
  const Caso casos[] = {
      {"A", 0, false, 0, 0},  // at A, no choice yet (b -> a ends at A)
      {"B", 0, false, 1, 0},  // at B along the same edge the other way (a -> b ends at B)
      {"A", 1, false, 0, 1},  // A is a dead end: the next edge is the current one, backwards
      {"A", 1, true, 1, 1},   // that turn taken
      {"A", 2, false, 1, 0},  // then B - D chosen at B
      {"E", 2, false, 0, 0},  // from E back to B, then B - A, the lightest there
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.szNodo) + " after " + std::to_string(k.nElecciones) + (k.bAvanzado ? "+" : ""));
    MapaPrueba m, m2;
    CSeguidorInvasion s;
    ASSERT_EQ(s.Init(&m.mapa, k.szNodo), 0);
    TOperacionInvasion op;
    for (int32_t i = 0; i < k.nElecciones; ++i) {
      if (i) s.Avanza();
      s.CalculaOperacion(op);
    }
    if (k.bAvanzado) s.Avanza();
    EXPECT_EQ(s.GetSentido(), k.iSentido);
    EXPECT_EQ(s.GetSentidoSiguiente(), k.iSentidoSiguiente);
    StreamPrueba st;
    ASSERT_EQ(m.mapa.GrabaCarga(true, &st), 0);
    ASSERT_EQ(s.grabacarga(true, &st, &m.mapa), 0);
    ASSERT_EQ(m2.mapa.GrabaCarga(false, &st), 0);
    CSeguidorInvasion r;
    ASSERT_EQ(r.grabacarga(false, &st, &m2.mapa), 0);
    EXPECT_EQ(st.DameRestantes(), 0u);
    auto Id = [](const MI_Arista* a) { return a ? a->iId : -1; };
    EXPECT_EQ(Id(r.GetArista()), Id(s.GetArista()));
    EXPECT_EQ(Id(r.GetAristaSiguiente()), Id(s.GetAristaSiguiente()));
    EXPECT_EQ(r.GetSentido(), s.GetSentido());
    EXPECT_EQ(r.GetSentidoSiguiente(), s.GetSentidoSiguiente());
    EXPECT_TRUE(r.EstaInicializado());
    StreamPrueba a, b;
    ASSERT_EQ(s.grabacarga(true, &a, &m.mapa), 0);
    ASSERT_EQ(r.grabacarga(true, &b, &m2.mapa), 0);
    EXPECT_EQ(b.m_Datos, a.m_Datos);
    // Four more steps each: the same edges, ways and operations.
    for (int32_t i = 0; i < 4; ++i) {
      TOperacionInvasion o1, o2;
      if ((k.nElecciones && !k.bAvanzado) || i) s.Avanza(), r.Avanza();
      s.CalculaOperacion(o1);
      r.CalculaOperacion(o2);
      EXPECT_EQ(Id(r.GetArista()), Id(s.GetArista())) << "step " << i;
      EXPECT_EQ(Id(r.GetAristaSiguiente()), Id(s.GetAristaSiguiente())) << "step " << i;
      EXPECT_EQ(r.GetSentidoSiguiente(), s.GetSentidoSiguiente()) << "step " << i;
      EXPECT_EQ(o2.iTipo, o1.iTipo) << "step " << i;
      EXPECT_EQ(o2.Pos.vPos.x, o1.Pos.vPos.x) << "step " << i;
    }
  }
}

// A saved direction or mark past 1, or a next edge the map lacks, refuses the record with a line
// and leaves the loading follower as it stood.
TEST(SeguidorInvasion, ASavedFollowerWithABadDirectionMarkOrNextEdgeIsRefused) {
  struct Caso {
    size_t uByte;  // the byte overwritten: ids at 0 and 4, directions at 8 and 9, the mark at 10
    uint8_t byValor;
    const char* szLinea;
  };
  const Caso casos[] = {
      {8, 2, "ERR: Invasion: sentidos 2 y 1 o marca 1 fuera de 0..1 en el seguidor grabado\n"},
      {9, 0xFF, "ERR: Invasion: sentidos 0 y 255 o marca 1 fuera de 0..1 en el seguidor grabado\n"},
      {10, 2, "ERR: Invasion: sentidos 0 y 1 o marca 2 fuera de 0..1 en el seguidor grabado\n"},
      {4, 99, "ERR: Invasion: el seguidor grabado esta en la arista 10 o va a la 99, que el mapa no tiene\n"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.uByte);
    MapaPrueba m;
    CSeguidorInvasion s;
    ASSERT_EQ(s.Init(&m.mapa, "A"), 0);
    TOperacionInvasion op;
    s.CalculaOperacion(op);  // current b -> a, next a -> b
    StreamPrueba st;
    ASSERT_EQ(s.grabacarga(true, &st, &m.mapa), 0);
    ASSERT_EQ(st.m_Datos.size(), 11u);
    st.m_Datos[k.uByte] = k.byValor;
    CSeguidorInvasion r;
    ASSERT_EQ(r.Init(&m.mapa, "E"), 0);
    test_support::LogCapture log;
    EXPECT_EQ(r.grabacarga(false, &st, &m.mapa), 1);
    EXPECT_TRUE(log.contains(k.szLinea)) << log.text;
    EXPECT_EQ(r.GetArista(), m.be);
    EXPECT_EQ(r.GetAristaSiguiente(), nullptr);
    EXPECT_EQ(r.GetSentido(), 1);
  }
}

}  // namespace VELTA_UNICO
