// The walk along route edges on a graph of three nodes: a straight edge east, a quarter bend north,
// a degenerate edge and a manoeuvre edge. Chord advances within the window, stopping at the end or
// passing onto the next edge by the ratio of lengths, the search cap, the point with its sector and
// heading, and the nearest edge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../PruebaSectores.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Tokenizador.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/CurvaArista.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

const char* kGrafo =
    "[ .NODOS ( [ .ID 1 .POS ( 0 0 0 ) ] [ .ID 2 .POS ( 100 0 0 ) ] [ .ID 3 .POS ( 100 100 0 ) ] [ .ID 5 .POS ( 100 0 0 ) ] )"
    "  .ARISTAS ( [ .TIPO \"NORMAL\" .ID 10 .NODO0 1 .NODO1 2 .R1 ( 100 0 ) .R4 ( 100 0 ) ]"
    "             [ .TIPO \"NORMAL\" .ID 11 .NODO0 2 .NODO1 3 .R1 ( 150 0 ) .R4 ( 0 150 ) ]"
    "             [ .TIPO \"NORMAL\" .ID 12 .NODO0 2 .NODO1 5 ]"
    "             [ .TIPO \"NORMAL\" .ID 13 .MANIOBRAS 1 .NODO0 1 .NODO1 3 .R1 ( 0 100 ) .R4 ( 100 0 ) ] ) ]";

struct Curvas : ::testing::Test {
  CGrafoRuta g;
  TAristaRuta *recta = nullptr, *curva = nullptr, *nula = nullptr;
  void SetUp() override {
    CTokenizadorMsb t;
    t.Init(kGrafo, false);
    TErrorParser e;
    std::unique_ptr<CMsb> n(CGestorMsb::ParseValor(t, e, nullptr));
    ASSERT_TRUE(n);
    ASSERT_EQ(g.Lee(n.get(), 0), 0);
    recta = g.BuscaArista(10);
    curva = g.BuscaArista(11);
    nula = g.BuscaArista(12);
    ASSERT_TRUE(recta && curva && nula);
  }
  static float Cuerda2(const TAristaRuta* a, float s0, float s1) {
    CCurvaHermite c;
    DefineArista(*a, c);
    TVector2 p, q;
    c.EvaluaEn(s0, &p, nullptr);
    c.EvaluaEn(s1, &q, nullptr);
    return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
  }
};

TEST_F(Curvas, TheGraphLinksItsEdgesAndMeasuresThem) {
  EXPECT_NEAR(recta->fLongitud, 100.0f, 0.01f);
  EXPECT_GT(curva->fLongitud, 100.0f);
  EXPECT_EQ(recta->pNodo0, g.BuscaNodo(1));
  EXPECT_EQ(g.BuscaNodo(2)->aristas.size(), 3u);
  EXPECT_EQ(g.BuscaArista(99), nullptr);
  CGrafosRutas todos;
  todos.m_Grafos.push_back(std::make_unique<CGrafoRuta>());
  todos.m_Grafos.back()->m_iEscenario = 0;
  EXPECT_EQ(todos.BuscaGrafo(0), todos.m_Grafos.back().get());
  EXPECT_EQ(todos.BuscaGrafo(1), nullptr);
}

TEST_F(Curvas, AdvancesTable) {
  enum { RECTA, CURVA, NULA, NINGUNA };
  const struct {
    const char* szCaso;
    int iArista, iSiguiente;
    bool bDesdeNodo0, bAdelante;
    float fVel, fInicio;
    bool bPasa;
    float fEsperado;  // the parameter reached; below 0: check the chord instead
  } casos[] = {
      {"forward along the straight edge", RECTA, NINGUNA, true, true, 10, 0.0f, false, -1},
      {"backward", RECTA, NINGUNA, true, false, 10, 0.5f, false, -1},
      {"around the bend", CURVA, NINGUNA, true, true, 10, 0.2f, false, -1},
      {"the end of the rails is nearer than a step", RECTA, NINGUNA, true, true, 10, 0.98f, false, 1.0f},
      {"the start of the rails, backwards", RECTA, NINGUNA, true, false, 10, 0.03f, false, 0.0f},
      {"a next edge of length 0 entered at its first node", RECTA, NULA, true, true, 5, 0.95f, true, 0.0f},
      {"a next edge of length 0 entered at its second node", RECTA, NULA, false, true, 5, 0.95f, true, 1.0f},
  };
  TAristaRuta* aristas[] = {recta, curva, nula, nullptr};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    float s = c.fInicio;
    TAvanceArista av;
    ASSERT_TRUE(AvanzaEnArista(aristas[c.iArista], aristas[c.iSiguiente], c.bDesdeNodo0, c.bAdelante, c.fVel, 4.0f, &s,
                               &av));
    EXPECT_EQ(av.bPasaSiguiente, c.bPasa);
    EXPECT_LT(g_nIteracionesAvance, ITERACIONES_MAX);
    if (c.fEsperado >= 0.0f)
      EXPECT_EQ(s, c.fEsperado);
    else
      EXPECT_NEAR(Cuerda2(aristas[c.iArista], c.fInicio, s), c.fVel * c.fVel, 0.01f);
    EXPECT_GT(av.fIncremento, 0.0f);
  }
}

TEST_F(Curvas, PassingTheNodeGoesOnByTheRatioOfLengths) {
  float s = 0.95f;
  TAvanceArista av;
  ASSERT_TRUE(AvanzaEnArista(recta, curva, true, true, 10.0f, 4.0f, &s, &av));
  EXPECT_TRUE(av.bPasaSiguiente);
  // 0.95 + increment - 1 of the straight edge, scaled by 100 / the bend's length.
  EXPECT_NEAR(s, (0.95f + av.fIncremento - 1.0f) * recta->fLongitud / curva->fLongitud, 1e-5f);
  // Backwards off the start of the bend onto the straight edge, entered at its second node.
  float t = 0.03f;
  ASSERT_TRUE(AvanzaEnArista(curva, recta, false, false, 10.0f, 4.0f, &t, &av));
  EXPECT_TRUE(av.bPasaSiguiente);
  EXPECT_NEAR(t, 1.0f - (av.fIncremento - 0.03f) * curva->fLongitud / recta->fLongitud, 1e-5f);
}

TEST_F(Curvas, RefusedInputsAndTheSearchCap) {
  const struct {
    const char* szCaso;
    TAristaRuta* pArista;
    float fVel, fLimite, fParam;
  } malos[] = {{"no edge", nullptr, 5, 4, 0.5f},
               {"parameter past 1", recta, 5, 4, 1.5f},
               {"zero speed", recta, 0, 4, 0.5f},
               {"zero angular limit", recta, 5, 0, 0.5f},
               {"negative angular limit", recta, 5, -1, 0.5f}};
  for (const auto& m : malos) {
    SCOPED_TRACE(m.szCaso);
    float s = m.fParam;
    TAvanceArista av;
    EXPECT_FALSE(AvanzaEnArista(m.pArista, nullptr, true, true, m.fVel, m.fLimite, &s, &av));
    EXPECT_EQ(s, m.fParam);
  }
  // Every point of the zero-length edge is the same: no chord ever fits, the search stops.
  float s = 0.5f;
  TAvanceArista av;
  ASSERT_TRUE(AvanzaEnArista(nula, nula, true, true, 5.0f, 4.0f, &s, &av));
  EXPECT_EQ(g_nIteracionesAvance, ITERACIONES_MAX);
  EXPECT_GE(s, 0.0f);
  EXPECT_LE(s, 1.0f);
}

// The halving search alone, the reference the faster search is compared with: increment and step
// 0.1, the step halved on each overshoot and on the first rise after a fall, the next edge entered by
// the ratio of lengths, the end clamped.
struct TReferencia {
  float fParam;
  bool bPasa;
};
TReferencia AvanceDeReferencia(const TAristaRuta& a, const TAristaRuta* pSig, bool bDesdeNodo0, bool bAdelante,
                               float fVel, float fParam) {
  CCurvaHermite c, sig;
  DefineArista(a, c);
  const bool bHaySig = pSig && DefineArista(*pSig, sig);
  TVector2 p0, q;
  c.EvaluaEn(fParam, &p0, nullptr);
  const float fObjetivo = fVel * fVel;
  float fInc = 0.1f, fPaso = 0.1f;
  bool bBajado = false;
  for (int n = 0; n < 1000; ++n) {
    float s = bAdelante ? fParam + fInc : fParam - fInc;
    bool bPasa = false, bTope = false;
    if (s >= 0.0f && s <= 1.0f) {
      c.EvaluaEn(s, &q, nullptr);
    } else if (bHaySig) {
      const float t = (s > 1.0f ? s - 1.0f : -s) * a.fLongitud / pSig->fLongitud;
      s = bDesdeNodo0 ? t : 1.0f - t;
      bPasa = true;
      sig.EvaluaEn(s, &q, nullptr);
    } else {
      s = s > 1.0f ? 1.0f : 0.0f;
      bTope = true;
      c.EvaluaEn(s, &q, nullptr);
    }
    const float d2 = (p0.x - q.x) * (p0.x - q.x) + (p0.y - q.y) * (p0.y - q.y);
    if (std::fabs(d2 - fObjetivo) <= 0.01f || (bTope && d2 < fObjetivo)) return {s, bPasa};
    if (d2 > fObjetivo) {
      fPaso *= 0.5f;
      fInc -= fPaso;
      bBajado = true;
    } else {
      if (bBajado) fPaso *= 0.5f;
      fInc += fPaso;
      bBajado = false;
    }
  }
  return {-1.0f, false};
}

// Advances over whole edges (a straight one, the bend, a hairpin 60 across, an S), speeds from a
// crawl to a fifth of the edge, both ways, with and without a next edge: the same edge reached, the
// chord inside the window, and the same place along the rails as the reference.
TEST_F(Curvas, AdvancesMatchTheHalvingSearch) {
  TNodoRuta n[4];
  n[0].vPos = {0, 0, 0};
  n[1].vPos = {0, 60, 0};
  n[2].vPos = {0, 0, 0};
  n[3].vPos = {200, 50, 0};
  TAristaRuta horquilla, ese;
  horquilla.pNodo0 = &n[0], horquilla.pNodo1 = &n[1], horquilla.vR1 = {400, 0}, horquilla.vR4 = {-400, 0};
  ese.pNodo0 = &n[2], ese.pNodo1 = &n[3], ese.vR1 = {0, 300}, ese.vR4 = {0, 300};
  horquilla.fLongitud = LongitudArista(horquilla);
  ese.fLongitud = LongitudArista(ese);
  // Each edge alone, and the straight edge going on into the bend at its second node.
  const struct {
    const TAristaRuta *pArista, *pSig;
  } tramos[] = {{recta, nullptr}, {recta, curva}, {curva, nullptr}, {&horquilla, nullptr}, {&ese, nullptr}};
  int nComparados = 0, nTotalIntentos = 0;
  for (const auto& tramo : tramos)
    for (bool bAdelante : {true, false}) {
      const TAristaRuta *a = tramo.pArista, *pSig = bAdelante ? tramo.pSig : nullptr;
      for (float fVel : {0.3f, 1.0f, 3.0f, 7.5f, 20.0f})
        for (int i = 0; i <= 40; ++i) {
          const float fInicio = float(i) / 40.0f;
          SCOPED_TRACE(::testing::Message() << "edge " << a->fLongitud << " next " << (pSig != nullptr) << " forward "
                                            << bAdelante << " speed " << fVel << " from " << fInicio);
          const TReferencia r = AvanceDeReferencia(*a, pSig, true, bAdelante, fVel, fInicio);
          ASSERT_GE(r.fParam, 0.0f) << "the reference always ends";
          float s = fInicio;
          TAvanceArista av;
          ASSERT_TRUE(AvanzaEnArista(a, pSig, true, bAdelante, fVel, 4.0f, &s, &av));
          nTotalIntentos += g_nIteracionesAvance;
          ++nComparados;
          ASSERT_EQ(av.bPasaSiguiente, r.bPasa);
          const TAristaRuta* pDonde = av.bPasaSiguiente ? pSig : a;
          if (r.fParam == 0.0f || r.fParam == 1.0f) {
            EXPECT_EQ(s, r.fParam);
          } else if (!av.bPasaSiguiente) {
            EXPECT_NEAR(Cuerda2(a, fInicio, s), fVel * fVel, 0.01f);
          }
          // Both chords lie in the window, so the two places are at most its width apart.
          CCurvaHermite c;
          DefineArista(*pDonde, c);
          TVector2 p, q;
          c.EvaluaEn(s, &p, nullptr);
          c.EvaluaEn(r.fParam, &q, nullptr);
          EXPECT_LE(std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y)), 0.01f / fVel + 1e-3f);
        }
    }
  // The faster search has to earn its place: well under two tries an advance.
  EXPECT_LT(double(nTotalIntentos) / nComparados, 2.0);
}

TEST_F(Curvas, PointSectorHeadingAndTheNearestEdge) {
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(-50, -50, 200, 4));
  ASSERT_TRUE(mapas);
  CMundo w;
  test_support::ScopedGlobal<CMundo> publica(g_pMundo, &w);
  w.m_pMapasSectores = mapas.get();
  TVector3 p;
  CSector* pSector = nullptr;
  uint32_t aRumbo = 0;
  ASSERT_EQ(PuntoEnArista(recta, 0.25f, 1, &p, &pSector, &aRumbo), 0);
  EXPECT_NEAR(p.x, 25.0f, 1e-4f);
  EXPECT_EQ(p.z, 4.0f) << "the floor's height";
  EXPECT_EQ(pSector, mapas->GetMapa(0)->GetSector2D(25, 0));
  EXPECT_EQ(aRumbo, 0u);
  ASSERT_EQ(PuntoEnArista(curva, 1.0f, 0, &p, &pSector, &aRumbo), 0);
  EXPECT_EQ(aRumbo, det::angle_from_degrees(270)) << "the bend ends heading north; sentido 0 reverses it";
  EXPECT_EQ(PuntoEnArista(nullptr, 0.5f, 1, &p, &pSector, &aRumbo), 1);
  w.m_pMapasSectores = nullptr;
  EXPECT_EQ(PuntoEnArista(recta, 0.5f, 1, &p, &pSector, &aRumbo), 1) << "no sector under the node";

  const struct {
    const char* szCaso;
    TVector3 vPos;
    double dRumbo;
    int32_t iFiltro;
    int32_t iArista;
    uint8_t bSentido;
  } casos[] = {
      {"beside the straight edge, facing along it", {40, 3, 0}, 10, 1, 10, 1},
      {"beside it, facing back", {40, 3, 0}, 200, 1, 10, 0},
      {"near the bend's end", {101, 95, 0}, 90, 1, 11, 1},
      {"the manoeuvre edge is skipped", {2, 60, 0}, 90, 1, 10, 1},
      {"unless every edge is taken", {2, 60, 0}, 90, 0, 13, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szCaso);
    TAristaRuta* pArista = nullptr;
    float s = -1.0f;
    uint8_t bSentido = 9;
    ASSERT_EQ(BuscaAristaCercana(c.vPos, det::angle_from_degrees(c.dRumbo), &g, &pArista, &s, &bSentido, c.iFiltro, 0),
              0);
    ASSERT_TRUE(pArista);
    EXPECT_EQ(pArista->iId, c.iArista);
    EXPECT_EQ(bSentido, c.bSentido);
    EXPECT_GE(s, 0.0f);
    EXPECT_LE(s, 1.0f);
  }
  TAristaRuta* pArista = nullptr;
  float s = 0;
  uint8_t b = 0;
  EXPECT_EQ(BuscaAristaCercana({0, 0, 0}, 0, nullptr, &pArista, &s, &b, 0, 0), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
