// Logical sounds: the table, an event's way from pending to freed, persistent events, resonant
// copies, and the manager's saved form (round trip and refused records).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Juego/Percepcion/EventoSonido.h"
#include "SentidosPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace sentidos_prueba;

// The first letter lands in the highest byte of the code: "REAC" gives 0x52454143, since R is
// 0x52, E 0x45, A 0x41 and C 0x43.
uint32_t C(const char* sz) { return CodigoSonidoLogico(sz); }

// The list holds non-const pointers, so a const event needs the cast before it can be searched
// for.
bool Contiene(const CLista<EventoSonido*>& l, const EventoSonido* p) { return l.Busca(const_cast<EventoSonido*>(p)); }

TEST(TablaSonidosLogicos, RowsLookupsRadiiAndCodes) {
  EXPECT_EQ(C("REAC"), 0x52454143u);
  // Text that is not exactly four characters long, shorter or longer, gets the code of "____".
  // That code has no row, so looking it up yields null.
  EXPECT_EQ(C("ABC"), C("____"));
  EXPECT_EQ(C("ABCDE"), C("____"));
  EXPECT_EQ(BuscaSonidoLogico(C("____")), nullptr);
  EXPECT_EQ(BuscaSonidoLogico(C("EXB1")), nullptr);
  struct Fila {
    const char* sz;
    uint32_t uTipo;
    float fRadio;
    int32_t iVida;
    uint32_t bOnda;
  };
  // First, last and a few rows between (kinds, lives and rings of each sort).
  const Fila kFilas[] = {{"REAC", 0, 1e8f, -1, 0}, {"DECO", 6, 250, -1, 1}, {"DISP", 1, 600, 1, 0},
                         {"TANK", 2, 1600, 1, 0},  {"CACU", 12, 100, 1, 1}, {"AR10", 4, 75, -1, 1},
                         {"PCHU", 15, 600, -1, 0}, {"PUAL", 5, 800, -1, 0}};
  for (const Fila& f : kFilas) {
    SCOPED_TRACE(f.sz);
    const TSonidoLogico* p = BuscaSonidoLogico(C(f.sz));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->uTipoOido, f.uTipo);
    EXPECT_EQ(p->fRadio, f.fRadio);
    EXPECT_EQ(p->iVida, f.iVida);
    EXPECT_EQ(p->bOnda, f.bOnda);
  }
  EXPECT_EQ(g_SonidosLogicos[0].uCodigo, C("REAC"));
  EXPECT_EQ(g_SonidosLogicos[NUM_SONIDOS_LOGICOS - 1].uCodigo, C("PUAL"));
  for (const TSonidoLogico& f : g_SonidosLogicos) EXPECT_NE(f.uTipoOido, 10u);

  // An unknown code reads as radius -1. The setter returns 1 for an unknown code and 0 when it
  // changed a row.
  EXPECT_EQ(GetRadioSonidoLogicoTabla(C("EXB1")), -1.0f);
  EXPECT_EQ(FijaRadioSonidoLogico(C("EXB1"), 5), 1);
  EXPECT_EQ(FijaRadioSonidoLogico(C("DISP"), 650), 0);
  EXPECT_EQ(GetRadioSonidoLogicoTabla(C("DISP")), 650.0f);
  // The table is global and outlives this test, so 600 must be put back: other tests here expect
  // DISP at radius 600.
  EXPECT_EQ(FijaRadioSonidoLogico(C("DISP"), 600), 0);
}

// Members initialise in declaration order, and both g and patio are taken from m, so m has to stay
// first.
struct Sonidos : ::testing::Test {
  Mundo3 m;
  GestorSonidosLogicos& g = *m.sonidos;
  CSector* patio = m.Sector(0, 0, 0);

  // Emite reports only success, so a test picks up the new event at the tail of the pending list.
  // Null means nothing is pending.
  EventoSonido* UltimoPendiente() const {
    auto* n = g.Pendientes().Ultimo();
    return n ? n->m_Elemento : nullptr;
  }
};

TEST_F(Sonidos, AOneShotIsHeardOneTickThenDiesAndIsFreedAfterItsRing) {
  ASSERT_TRUE(g.Emite(C("DISP"), m.P(1, 2, 3), patio, nullptr));  // tick T, while the units run
  EventoSonido* ev = UltimoPendiente();
  ASSERT_NE(ev, nullptr);
  EXPECT_EQ(ev->m_fRadio2, 600.0f * 600.0f);
  EXPECT_EQ(ev->m_iVida, 1);
  EXPECT_EQ(g.GetActivos()->Num(), 0);
  // The first step moves the event from pending to active and spends its single life, 1 to 0. It
  // stays audible for this tick even though its life already reads 0.
  g.Run();  // T+1
  EXPECT_TRUE(Contiene(*g.GetActivos(), ev));
  EXPECT_EQ(ev->m_iEdad, 1);
  EXPECT_EQ(ev->m_iVida, 0);
  EXPECT_EQ(g.IndiceDe(ev), 0);
  EXPECT_EQ(g.GetEvento(0), ev);
  // With life 0 at the start of the step, the event leaves the active list. IndiceDe searches only
  // active events, so it now gives -1.
  g.Run();  // T+2
  EXPECT_EQ(g.GetActivos()->Num(), 0);
  EXPECT_TRUE(Contiene(g.Muriendo(), ev));
  EXPECT_EQ(g.IndiceDe(ev), -1);
  // Eighteen more steps make twenty in all. The step after them frees the event, so from there
  // only the list's count is checked and ev is not touched.
  for (int t = 3; t <= 20; ++t) g.Run();
  EXPECT_EQ(g.Muriendo().Num(), 1) << "still dying at T+20";
  g.Run();  // T+21
  EXPECT_EQ(g.Muriendo().Num(), 0);
}

TEST_F(Sonidos, PersistentEventsLiveUntilRemovedAndUnknownCodesMakeNothing) {
  EXPECT_FALSE(g.Emite(C("EXB1"), m.P(0, 0), patio, nullptr));
  // DISP has a row, but its life is 1 and not -1, so it cannot be made continuous. Refused
  // requests queue nothing and use up no id.
  EXPECT_EQ(g.CreaContinuo(C("DISP"), m.P(0, 0), patio, nullptr), nullptr);
  EXPECT_EQ(g.CreaContinuo(C("EXB1"), m.P(0, 0), patio, nullptr), nullptr);
  EXPECT_EQ(g.Pendientes().Num(), 0);
  EXPECT_EQ(g.GetSiguienteId(), 0);

  EventoSonido* an = g.CreaContinuo(C("AN10"), m.P(0, 0), patio, nullptr);
  ASSERT_NE(an, nullptr);
  // Fifty steps take the age far beyond a one-shot's whole course, yet a life of -1 is not counted
  // down.
  for (int t = 0; t < 50; ++t) g.Run();
  EXPECT_TRUE(Contiene(*g.GetActivos(), an));
  EXPECT_EQ(an->m_iVida, -1);
  g.Mueve(an, m.P(7, 8), patio);
  EXPECT_EQ(an->m_vPos.x, 7.0f);
  EXPECT_TRUE(g.Borra(an));
  EXPECT_TRUE(Contiene(*g.GetActivos(), an)) << "removal applies at the next step";
  g.Run();
  EXPECT_FALSE(Contiene(*g.GetActivos(), an));
  g.Run();  // its age is past 18: freed at the first step after its removal
  EXPECT_EQ(g.Muriendo().Num(), 0);
  // This address belongs to a plain int, so Borra must search its lists by pointer value and not
  // read any field through the pointer.
  int iFalso = 0;
  EXPECT_FALSE(g.Borra(reinterpret_cast<EventoSonido*>(&iFalso))) << "an unknown event is only compared";
}

// The event goes straight from pending to dying without entering the active list. It is too young
// to be freed in that same step, so p can still be looked for.
TEST_F(Sonidos, AnEventKilledWhilePendingIsNeverAudible) {
  EventoSonido* p = g.CreaContinuo(C("AN20"), m.P(0, 0), patio, nullptr);
  ASSERT_TRUE(g.Borra(p));
  g.Run();
  EXPECT_EQ(g.GetActivos()->Num(), 0);
  EXPECT_TRUE(Contiene(g.Muriendo(), p));
}

TEST_F(Sonidos, LoudSoundsAreCopiedGlobalIntoResonantScenarios) {
  m.escenarios->aEscenarios[0].m_aiResonantes = {1, 2};
  ASSERT_TRUE(g.Emite(C("DISP"), m.P(10, 20), patio, nullptr));
  // One event plus one copy for each resonant scenario: 1 + 2 = 3, with the emitted event first
  // and the copies behind it in list order.
  ASSERT_EQ(g.Pendientes().Num(), 3);
  auto* n = g.Pendientes().Primero();
  const EventoSonido& original = *n->m_Elemento;
  EXPECT_FALSE(original.EsGlobal());
  // Here k serves as both scenario number and id offset, which works only because the resonant
  // list is exactly {1, 2}. Each copy sits at the centre of sector 0 of its scenario's map, not at
  // the emitting point.
  for (int32_t k = 1; k <= 2; ++k) {
    n = g.Pendientes().Siguiente(n);
    const EventoSonido& copia = *n->m_Elemento;
    CSector* pPrimero = m.mundo.GetMapaSectores(k)->GetSectorPorIndice(0);
    EXPECT_EQ(copia.m_pSector, pPrimero);
    EXPECT_EQ(copia.m_vPos.x, pPrimero->m_vCentro.x);
    EXPECT_TRUE(copia.EsGlobal());
    EXPECT_EQ(copia.m_fRadio, 600.0f);
    EXPECT_EQ(copia.m_iId, original.m_iId + k);
  }
  // Quiet kinds stay in their scenario; a resonant scenario without a map gets no copy.
  EXPECT_TRUE(g.Emite(C("SAHI"), m.P(0, 0), patio, nullptr));
  EXPECT_EQ(g.Pendientes().Num(), 4);
  m.escenarios->aEscenarios[0].m_aiResonantes = {7};
  EXPECT_TRUE(g.Emite(C("ALAR"), m.P(0, 0), patio, nullptr));
  EXPECT_EQ(g.Pendientes().Num(), 5);
}

TEST_F(Sonidos, TheSavedFormRoundTripsAllThreeLists) {
  CBicho& emisor = m.Unidad("EMISOR", 0, 0, 0);
  g.Emite(C("DISP"), m.P(1, 2, 3), patio, &emisor);
  g.CreaContinuo(C("AN10"), m.P(4, 5, 6), patio, nullptr);
  // Two steps use up DISP's single life, while AN10 remains active. CACU has to be emitted after
  // them to be saved as pending, which leaves one event in each list.
  g.Run();
  g.Run();  // DISP dying, AN10 active
  g.Emite(C("CACU"), m.P(7, 8, 9), m.Sector(1, 0, 0), nullptr);  // pending, with a ring flag
  const Bytes b = Graba(g);

  GestorSonidosLogicos otro;
  ASSERT_EQ(Carga(otro, b), 0);
  EXPECT_EQ(otro.GetActivos()->Num(), 1);
  EXPECT_EQ(otro.Pendientes().Num(), 1);
  EXPECT_EQ(otro.Muriendo().Num(), 1);
  EXPECT_EQ(otro.GetSiguienteId(), g.GetSiguienteId());
  const EventoSonido& disp = *otro.Muriendo().Primero()->m_Elemento;
  EXPECT_EQ(disp.m_pEmisor, &emisor);
  EXPECT_EQ(disp.m_pSector, patio);
  EXPECT_EQ(otro.Pendientes().Primero()->m_Elemento->m_pSector, m.Sector(1, 0, 0));
  // Saving the loaded manager again and comparing bytes also covers saved fields that are not
  // checked one by one above.
  EXPECT_EQ(Graba(otro), b);

  GestorSonidosLogicos nuevo;
  EXPECT_EQ(Graba(nuevo), Bytes{0});
}

TEST_F(Sonidos, BrokenRecordsAreRefusedAndLeaveNothing) {
  g.Emite(C("CACU"), m.P(1, 2, 3), patio, nullptr);
  g.CreaContinuo(C("AN10"), m.P(4, 5, 6), patio, nullptr);
  g.Run();
  const Bytes b = Graba(g);
  // Each proper prefix of at least one byte is tried, so a cut inside any field must be refused
  // with all three lists left empty.
  for (size_t n = 1; n < b.size(); ++n) {
    GestorSonidosLogicos otro;
    EXPECT_NE(Carga(otro, Bytes(b.begin(), b.begin() + long(n))), 0) << n;
    EXPECT_FALSE(otro.EstaInicializado());
    EXPECT_EQ(otro.GetActivos()->Num() + otro.Pendientes().Num() + otro.Muriendo().Num(), 0);
  }
  // As signed 32-bit counts these are -2147483648 and -1. They overwrite the four bytes right
  // after the leading initialised byte.
  for (uint32_t uCuenta : {0x80000000u, 0xFFFFFFFFu}) {
    Bytes roto = b;
    std::memcpy(&roto[1], &uCuenta, 4);
    GestorSonidosLogicos otro;
    EXPECT_NE(Carga(otro, roto), 0);
    EXPECT_FALSE(otro.EstaInicializado());
  }
}

}  // namespace

}  // namespace VELTA_UNICO
