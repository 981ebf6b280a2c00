// Polygon volumes against Shapely's answers (tools/fixtures/make_volume_oracle.py): overlap of
// two polygons, points inside, discs touching and segments crossing, for random convex shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Poligono2D.h"
#include "Juego/Mundo/VolumenColision.h"

namespace VELTA_UNICO {

namespace {

// Replays queries from a text fixture through the volume functions and compares the results with
// the answers stored on the same lines. Lee turns POLIGONO lines into polygons and keeps the other
// lines as raw text; a query names a polygon by its position in that list. The first test takes
// the yes/no queries, the second the CORTE and CORTECIRCULO ones, which compare crossing counts
// and parameters. Both keep counting mismatches after the tenth but stop printing them.
struct Oraculo {
  std::vector<std::unique_ptr<Poligono>> poligonos;
  std::vector<std::string> consultas;
};

Oraculo Lee() {
  Oraculo o;
  std::ifstream f(std::string(VELTA_FIXTURE_DIR) + "/volumenes/oraculo_volumenes.txt");
  for (std::string linea; std::getline(f, linea);) {
    if (linea.empty() || linea[0] == '#') continue;
    if (linea.rfind("POLIGONO", 0) != 0) {
      o.consultas.push_back(linea);
      continue;
    }
    std::istringstream s(linea.substr(8));
    uint32_t k = 0, n = 0;
    s >> k >> n;
    CPoligono2D c;
    c.SetNumPuntos(n);
    for (uint32_t i = 0; i < n; ++i) s >> c[i].x >> c[i].y;
    auto p = std::make_unique<Poligono>();
    EXPECT_EQ(p->InitDePuntos(10, c), 0) << linea;
    // Queries use k as an index into poligonos, so the number in the file must equal the position
    // the polygon is about to take.
    EXPECT_EQ(k, o.poligonos.size());
    o.poligonos.push_back(std::move(p));
  }
  return o;
}

TEST(OraculoVolumenes, PolygonVolumesAnswerAsShapelyDoes) {
  const Oraculo o = Lee();
  ASSERT_EQ(o.poligonos.size(), 30u);
  ASSERT_GT(o.consultas.size(), 2000u);
  const TVector3 cero{0, 0, 0};
  int fallos = 0;
  for (const std::string& c : o.consultas) {
    std::istringstream s(c);
    std::string tipo;
    size_t a = 0;
    int r = 0;
    bool b = false;
    s >> tipo;
    // The prefix test catches both CORTE and CORTECIRCULO; CRUCE does not match and is handled
    // below.
    if (tipo.rfind("CORTE", 0) == 0) continue;  // the crossing queries below
    s >> a;
    ASSERT_LT(a, o.poligonos.size()) << c;
    const Poligono& A = *o.poligonos[a];
    if (tipo == "SOLAPA") {
      size_t k = 0;
      s >> k >> r;
      ASSERT_LT(k, o.poligonos.size()) << c;
      b = VolumenesSolapan(A, cero, 0, *o.poligonos[k], cero, 0);
      // Overlap is symmetric.
      EXPECT_EQ(VolumenesSolapan(*o.poligonos[k], cero, 0, A, cero, 0), b) << c;
    } else if (tipo == "PUNTO") {
      float x, y;
      s >> x >> y >> r;
      b = PuntoEnVolumen({x, y}, A, cero, 0);
    } else if (tipo == "DISCO") {
      float x, y, R;
      s >> x >> y >> R >> r;
      b = CirculoTocaVolumen({x, y, 0}, R, A, cero, 0);
    } else if (tipo == "CRUCE") {
      float x0, y0, x1, y1;
      s >> x0 >> y0 >> x1 >> y1 >> r;
      b = SegmentoCruzaVolumen({x0, y0, 5}, {x1, y1, 5}, A, cero, 0);
    } else {
      ADD_FAILURE() << "unknown query: " << c;
      continue;
    }
    // A line with too few fields would otherwise be compared with a leftover or zero answer.
    ASSERT_FALSE(s.fail()) << c;
    if (b != (r != 0) && ++fallos <= 10) ADD_FAILURE() << c << " -> " << b;
  }
  EXPECT_EQ(fallos, 0);
}

// Crossing parameters agree within a hundredth of the segment (the circle is a fine polygon there).
TEST(OraculoVolumenes, SegmentCrossingsAreWhereShapelyFindsThem) {
  const Oraculo o = Lee();
  const TVector3 cero{0, 0, 0};
  int nPoligono = 0, nCirculo = 0, fallos = 0;
  for (const std::string& c : o.consultas) {
    std::istringstream s(c);
    std::string tipo;
    s >> tipo;
    float t[2] = {};
    TCruceArista aristas[2];
    int32_t k = 0;
    bool bPoligono = tipo == "CORTE";
    if (bPoligono) {
      size_t a = 0;
      float x0, y0, x1, y1;
      s >> a >> x0 >> y0 >> x1 >> y1;
      ASSERT_LT(a, o.poligonos.size()) << c;
      // The direction is the end minus the start, so t is a fraction of the segment: from x 2 to x
      // 6, t = 0.25 lies at x 3.
      k = CruceSegmentoVolumen({x0, y0}, {x1 - x0, y1 - y0}, *o.poligonos[a], cero, 0, t, aristas);
      ++nPoligono;
    } else if (tipo == "CORTECIRCULO") {
      float cx, cy, R, x0, y0, x1, y1;
      s >> cx >> cy >> R >> x0 >> y0 >> x1 >> y1;
      k = CruceSegmentoCirculo({cx, cy}, R, {x0, y0}, {x1 - x0, y1 - y0}, t);
      // The same circle as a cylinder placed at its centre must give the same count. Its
      // parameters go to t2 so that t still holds the circle function's values for the comparison
      // below.
      Cilindro cil;
      cil.Init(10, R);
      float t2[2] = {};
      EXPECT_EQ(CruceSegmentoVolumen({x0, y0}, {x1 - x0, y1 - y0}, cil, {cx, cy, 0}, 0, t2, aristas), k) << c;
      ++nCirculo;
    } else {
      continue;
    }
    int32_t kEsperado = -1;
    s >> kEsperado;
    bool bBien = k == kEsperado;
    // t and aristas hold two entries, so with three or more expected crossings just the count is
    // compared.
    for (int32_t i = 0; bBien && kEsperado < 3 && i < kEsperado; ++i) {
      float te = 0;
      int32_t e = -1;
      s >> te;
      if (bPoligono) s >> e;
      bBien = std::abs(t[i] - te) < 0.01f && (!bPoligono || aristas[i].iArista == e);
    }
    ASSERT_FALSE(s.fail()) << c;
    if (!bBien && ++fallos <= 10) ADD_FAILURE() << c << " -> " << k << " " << t[0] << " " << t[1];
  }
  // Without these minimums a fixture that lost its crossing queries would pass with nothing
  // compared.
  EXPECT_GT(nPoligono, 300);
  EXPECT_GT(nCirculo, 250);
  EXPECT_EQ(fallos, 0);
}

}  // namespace

}  // namespace VELTA_UNICO
