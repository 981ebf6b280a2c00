// The facade editor's editing and overlay against a plain oblique view: viewer pixel
// (x, y / 2 - z), so the face over a base along x shows its heights straight up the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EditorMisiones/EdicionFachadas.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Rect.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "Support/ArnesEditor.h"

namespace VELTA_UNICO {

namespace {

using Acc = EdicionFachadas::Accion;

// Scenario 0 has a flat floor at z = 0 over x, y in [-1000, 1000]; other scenarios have no map.
struct EntornoOblicuo final : EntornoFachadas {
  // dx and dy shift the whole picture in pixels. With both at 0, the world point (30, 0, 20) lands
  // on pixel (30, -20).
  TPunto2F AVisor(const TVector3& p) const override { return {p.x + dx, p.y * 0.5f - p.z + dy}; }
  // Inverse of AVisor for a chosen height z: a pixel fixes a ray, and z picks the point on it.
  // Pixel (30, -20) gives y = -40 at z = 0 and y = 0 at z = 20, so the ray meets the face y = 0 at
  // height 20.
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override {
    if (paralelo) return {s.x - dx, 0, z};  // every ray runs along y
    return {s.x - dx, (s.y - dy + z) * 2.0f, z};
  }
  // The limits are inclusive: x = 1000 still has floor. On false, h is left as the caller had it.
  bool Suelo(int32_t iEscenario, const TVector3& p, float& h) const override {
    if (iEscenario != 0 || std::abs(p.x) > 1000 || std::abs(p.y) > 1000) return false;
    h = 0;
    return true;
  }
  float dx = 0, dy = 0;
  bool paralelo = false;
};

// Each line and square drawn, with its colour.
struct LienzoRegistro final : LienzoFachadas {
  void Cuadrado(const TVector3& p, int32_t iTam, uint16_t c) override { cuadrados.push_back({p, p, c, iTam}); }
  void Linea(const TVector3& a, const TVector3& b, uint16_t c) override { lineas.push_back({a, b, c, 0}); }
  // Lines in viewer pixels come back to the face y = 0 (pixel (x, -z)).
  void LineaVisor(const TPunto2F& a, const TPunto2F& b, uint16_t c) override {
    // This undoes AVisor for y = 0 without subtracting dx and dy, so recorded positions match
    // world ones just while both are 0, as they are in the tests that use this canvas.
    lineas.push_back({{a.x, 0, -a.y}, {b.x, 0, -b.y}, c, 0});
  }
  void CuadradoVisor(const TPunto2F& p, int32_t t, uint16_t c) override { cuadrados.push_back({{p.x, 0, -p.y}, {}, c, t}); }
  void Texto(const TVector3&, uint16_t, const char* sz) override { textos.emplace_back(sz); }
  void TextoVisor(const TPunto2F&, uint16_t, const char* sz) override { pasos.emplace_back(sz); }
  void Circulo(const TVector3& c, float r, float, uint16_t col) override { circulos.push_back({c, c, col, int32_t(r)}); }
  // One record serves all three shapes. A square or circle has its position in a, and t holds the
  // square's size or the circle's radius cut to an integer; for lines t is 0.
  struct Marca {
    TVector3 a, b;
    uint16_t c;
    int32_t t;
  };
  std::vector<Marca> lineas, cuadrados, circulos;
  std::vector<std::string> textos, pasos;
};

// The cursor over a world point of the face y = 0 (or anywhere, by its viewer pixel).
CursorFachadas CursorEn(const EntornoOblicuo& e, const TVector3& p, bool bIzq = false) {
  CursorFachadas c;
  // The viewer and camera positions are the same pixel here, so these tests can't tell which of
  // the two the editor reads.
  c.vVisor = c.vCamara = e.AVisor(p);
  c.vMundo = p;
  c.bSector = true;
  c.iEscenarioSector = 0;
  c.bIzquierdo = bIzq;
  return c;
}

// Builds a finished facade straight in the model, without the creation clicks. The outline runs
// base left, base right, top right, roof points, top left, so roof points start at index 3 and
// must be passed from right to left. Tests keep the returned reference while adding more facades,
// so a facade's address has to stay stable.
EditorFacade& NuevaFachada(EdicionFachadas& ed, TVector3 izq, TVector3 der, float h, std::vector<TVector3> tejado = {}) {
  EditorFacade& f = ed.Modelo().Nueva();
  f.iEscenario = 0;
  f.vBaseIzq = izq;
  f.vBaseDer = der;
  const auto v = [](TVector3 p, uint8_t i, uint8_t bi, uint8_t bd) {
    EditorFacadeVertex r;
    r.x = p.x, r.y = p.y, r.z = p.z, r.bIntermedio = i, r.bBaseIzq = bi, r.bBaseDer = bd;
    return r;
  };
  f.contorno = {v(izq, 0, 1, 0), v(der, 0, 0, 1), v({der.x, der.y, der.z + h}, 0, 0, 0)};
  for (const TVector3& t : tejado) {
    f.contorno.push_back(v(t, 1, 0, 0));
    // dist is the horizontal distance from the left base point, with height left out: a roof point
    // at (30, 0, 70) over a left base at the origin gets 30. Moving a base point uses it to place
    // the roof points again.
    f.contorno.back().dist = std::hypot(t.x - izq.x, t.y - izq.y);
  }
  f.contorno.push_back(v({izq.x, izq.y, izq.z + h}, 0, 0, 0));
  return f;
}

// Press, moves and release of the left button.
void ArrastraCursor(EdicionFachadas& ed, const EntornoOblicuo& e, const TVector3& desde, const TVector3& hasta,
              bool bCtrl = false) {
  // The move with the button up comes first because a press acts on what the previous move found
  // under the cursor.
  ed.OnMouseMove(CursorEn(e, desde), e);
  CursorFachadas c = CursorEn(e, desde, true);
  ed.OnLeftDown(c, e);
  // Four moves at 1/4, 2/4, 3/4 and the full way, the last one exactly at hasta. bCtrl is set on
  // these moves alone, not on the press or the release.
  for (int i = 1; i <= 4; ++i) {
    const float t = float(i) / 4;
    c = CursorEn(e, {desde.x + (hasta.x - desde.x) * t, desde.y + (hasta.y - desde.y) * t, desde.z + (hasta.z - desde.z) * t}, true);
    c.bCtrl = bCtrl;
    ed.OnMouseMove(c, e);
  }
  ed.OnLeftUp(CursorEn(e, hasta), e);
}

}  // namespace

TEST(EdicionFachadas, ThePointOnTheFaceIsHeldWithinTheBaseAndAParallelRayGivesTheOrigin) {
  EntornoOblicuo e;
  const TVector3 a{0, 0, 0}, b{100, 0, 0};
  // The pixel is (30, -20), and of all the points on its ray the one on the face is at height 20.
  const TVector3 p = EdicionFachadas::PointOnFacadeFace(e.AVisor({30, 0, 20}), a, b, e);
  EXPECT_NEAR(p.x, 30, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-3);
  EXPECT_NEAR(p.z, 20, 1e-3);
  const TVector3 q = EdicionFachadas::PointOnFacadeFace(e.AVisor({140, 0, 20}), a, b, e);
  EXPECT_EQ(q.x, 100) << "beyond the right end: on the upright over BASEDER";
  EXPECT_NEAR(q.z, 20, 1e-3);
  const TVector3 z = EdicionFachadas::PointOnFacadeFace({5, 5}, a, a, e);
  EXPECT_TRUE(z.x == 0 && z.y == 0 && z.z == 0) << "a base of no length";
  // With paralelo set, changing z moves the ray's point in z alone. The face over a base along y
  // holds that direction, so there is no single crossing point and the result is the origin.
  e.paralelo = true;
  const TVector3 r = EdicionFachadas::PointOnFacadeFace({5, 5}, {0, 0, 0}, {0, 100, 0}, e);
  EXPECT_TRUE(r.x == 0 && r.y == 0 && r.z == 0);
}

TEST(EdicionFachadas, AFacadeIsCreatedByItsBasePointsHeightAndRoofPointsClickedRightToLeft) {
  EntornoOblicuo e;
  EdicionFachadas ed;
  CursorFachadas c = CursorEn(e, {0, 0, 0});
  c.bSector = false;
  // A click without a sector must not start a facade, so the state is checked along with the
  // returned action.
  EXPECT_EQ(ed.OnLeftDown(c, e), Acc::ninguna);
  EXPECT_EQ(ed.GetEstado(), EdicionFachadas::IDLE) << "no sector, no click";
  ed.OnLeftDown(CursorEn(e, {0, 0, 0}), e);
  EXPECT_EQ(ed.GetEstado(), EdicionFachadas::BASE_DERECHA);
  c = CursorEn(e, {100, 0, 0});
  c.iEscenarioSector = 1;
  ed.OnLeftDown(c, e);
  EXPECT_EQ(ed.GetEstado(), EdicionFachadas::BASE_DERECHA) << "another scenario is ignored";
  EXPECT_EQ(ed.OnLeftDown(CursorEn(e, {0, 0, 0}), e), Acc::mensajeBaseIgual) << "the same point twice";
  EXPECT_EQ(ed.GetEstado(), EdicionFachadas::BASE_DERECHA);
  ed.OnLeftDown(CursorEn(e, {100, 0, 0}), e);
  EXPECT_EQ(ed.GetEstado(), EdicionFachadas::ALTURA);
  // The height is taken from the cursor on the face over the new base: z = 60 here, whatever its
  // x. The click then fixes both top corners at once.
  ed.OnMouseMove(CursorEn(e, {50, 0, 60}), e);
  ed.OnLeftDown(CursorEn(e, {50, 0, 60}), e);
  EXPECT_EQ(ed.GetEstado(), EdicionFachadas::PUNTOS_TEJADO);
  ASSERT_EQ(ed.PuntosConstruccion().size(), 4u);
  EXPECT_NEAR(ed.PuntosConstruccion()[2].z, 60, 1e-3) << "top-right";
  EXPECT_NEAR(ed.PuntosConstruccion()[3].x, 0, 1e-3) << "top-left last";
  // Roof points go in before the top-left corner, so the outline stays in order around the facade:
  // 80 lands at index 3, 40 at index 4, and the corner moves to 5.
  ed.OnLeftDown(CursorEn(e, {80, 0, 70}), e);
  ed.OnLeftDown(CursorEn(e, {40, 0, 75}), e);
  // The right click closes the facade without adding a point: 4 corners plus 2 roof points make
  // the 6 expected below.
  ed.OnRightDown(CursorEn(e, {40, 0, 75}), e);
  EXPECT_EQ(ed.GetEstado(), EdicionFachadas::IDLE);
  ASSERT_EQ(ed.Modelo().Fachadas().size(), 1u);
  const EditorFacade& f = *ed.Modelo().Fachadas()[0];
  EXPECT_EQ(ed.GetActual(), &f);
  EXPECT_EQ(f.iId, 0);
  ASSERT_EQ(f.contorno.size(), 6u);
  EXPECT_NEAR(f.contorno[3].x, 80, 1e-3);
  EXPECT_NEAR(f.contorno[4].x, 40, 1e-3);
  EXPECT_NEAR(f.contorno[4].dist, 40, 1e-3);
  EXPECT_TRUE(f.contorno[3].bIntermedio && f.contorno[4].bIntermedio);
  EXPECT_TRUE(ed.PuntosConstruccion().empty());
}

TEST(EdicionFachadas, DragsMoveTopCornersUpRoofPointsOnTheFaceAndTheBaseWithItsRoofPoints) {
  EntornoOblicuo e;
  EdicionFachadas ed;
  EditorFacade& f = NuevaFachada(ed, {0, 0, 0}, {100, 0, 0}, 60, {{30, 0, 70}});
  // The element sits on edge 3, which starts at outline vertex 3, the roof point. Its end
  // positions are left empty here and get filled when the editor refreshes the elements.
  f.elementos.push_back({3, "VALLA", "", {}, {}});
  ArrastraCursor(ed, e, {100, 0, 60}, {130, 0, 80});
  EXPECT_EQ(f.contorno[2].x, 100) << "a top corner changes only its height";
  EXPECT_NEAR(f.contorno[2].z, 80, 1e-3);
  ArrastraCursor(ed, e, {30, 0, 70}, {150, 0, 65});
  EXPECT_EQ(f.contorno[3].x, 100) << "held over BASEDER";
  EXPECT_NEAR(f.contorno[3].z, 65, 1e-3);
  EXPECT_NEAR(f.elementos[0].vInicio.z, 65, 1e-3) << "elements follow their edges";
  ArrastraCursor(ed, e, {100, 0, 65}, {30, 0, 65});
  // Puts the roof point at exactly 30 whatever the drag left, so the next step starts from round
  // numbers.
  f.contorno[3].x = 30, f.contorno[3].dist = 30;
  ArrastraCursor(ed, e, {100, 0, 0}, {200, 0, 0});
  EXPECT_NEAR(f.vBaseDer.x, 200, 1e-3);
  EXPECT_NEAR(f.contorno[2].x, 200, 1e-3);
  // The point keeps its share of the base: 30 of 100 becomes 60 of 200. Its height is not scaled.
  EXPECT_NEAR(f.contorno[3].dist, 60, 1e-3) << "twice the base, twice the distance";
  EXPECT_NEAR(f.contorno[3].x, 60, 1e-3);
  EXPECT_NEAR(f.contorno[3].z, 65, 1e-3) << "at its old height";
}

TEST(EdicionFachadas, ABaseReleasedNearAnotherFacadesBaseJoinsThemOnceAndFarOrOffTheFloorItDoesNot) {
  struct Caso {
    float fDistancia;
    bool bUnida;
  };
  // The two distances bracket the reach of a join made by dragging: 5 is within it and 8 is not.
  for (const Caso& caso : {Caso{5, true}, Caso{8, false}}) {
    SCOPED_TRACE(caso.fDistancia);
    EntornoOblicuo e;
    EdicionFachadas ed;
    EditorFacade& a = NuevaFachada(ed, {0, 0, 0}, {100, 0, 0}, 60);
    EditorFacade& b = NuevaFachada(ed, {-200, 0, 0}, {-100, 0, 0}, 60);
    // a's left base is dragged onto b's outline, ending `fDistancia` from b's right base.
    const TVector3 fin{-100 - caso.fDistancia, 0, 0};
    ed.OnMouseMove(CursorEn(e, {0, 0, 0}), e);
    ed.OnLeftDown(CursorEn(e, {0, 0, 0}, true), e);
    ed.OnMouseMove(CursorEn(e, {fin.x, 0, 0}, true), e);
    // Both cases have a target, since -105 and -108 lie inside b's outline, which spans -200 to
    // -100. The distance to b's right base decides at the release whether a join is made, and the
    // target is cleared either way.
    EXPECT_EQ(ed.GetObjetivoUnion(), &b);
    EXPECT_EQ(ed.OnLeftUp(CursorEn(e, fin), e), Acc::ninguna);
    EXPECT_EQ(ed.GetObjetivoUnion(), nullptr);
    EXPECT_EQ(a.ladoIzq.conexiones.size(), caso.bUnida ? 1u : 0u);
    EXPECT_EQ(b.ladoDer.conexiones.size(), caso.bUnida ? 1u : 0u);
    // Side 0 is the left base and side 1 the right. After the 5 case the pair is already joined
    // and Join returns false; after the 8 case this is the first join, and it succeeds.
    EXPECT_TRUE(EdicionFachadas::Join(a, 0, b, 1, e) != caso.bUnida) << "a second join of the pair is refused";
  }
  EntornoOblicuo e;
  EdicionFachadas ed;
  NuevaFachada(ed, {0, 0, 0}, {100, 0, 0}, 60);
  EditorFacade& lejos = NuevaFachada(ed, {-200, 0, 0}, {-100, 0, 0}, 60);
  lejos.iEscenario = 3;  // no sector map
  ed.OnMouseMove(CursorEn(e, {0, 0, 0}), e);
  ed.OnLeftDown(CursorEn(e, {0, 0, 0}, true), e);
  ed.OnMouseMove(CursorEn(e, {-105, 0, 0}, true), e);
  // The distance of 5 would be near enough, as in the loop above, but Suelo has no floor for
  // scenario 3, so the release reports mensajeUnion.
  EXPECT_EQ(ed.OnLeftUp(CursorEn(e, {-105, 0, 0}), e), Acc::mensajeUnion);
}

TEST(EdicionFachadas, RectanglesAreStoredUpperLeftFirstAndSmallOnesAreDropped) {
  EntornoOblicuo e;
  EdicionFachadas ed;
  EditorFacade& f = NuevaFachada(ed, {0, 0, 0}, {100, 0, 0}, 60);
  ArrastraCursor(ed, e, {20, 0, 20}, {30, 0, 23});
  EXPECT_TRUE(f.rectangulos.empty()) << "10 wide, 3 high";
  // Dragged from lower right to upper left, so the corners have to be sorted before storing: the
  // upper left takes the smaller x and the larger z, (40, 50), and the lower right gets (70, 10).
  ArrastraCursor(ed, e, {70, 0, 10}, {40, 0, 50});
  ASSERT_EQ(f.rectangulos.size(), 1u);
  EXPECT_NEAR(f.rectangulos[0].vSuperiorIzquierda.x, 40, 1e-3);
  EXPECT_NEAR(f.rectangulos[0].vSuperiorIzquierda.z, 50, 1e-3);
  EXPECT_NEAR(f.rectangulos[0].vInferiorDerecha.x, 70, 1e-3);
  EXPECT_NEAR(f.rectangulos[0].vInferiorDerecha.z, 10, 1e-3);
  EXPECT_EQ(ed.GetEstado(), EdicionFachadas::IDLE);
  ed.OnMouseMove(CursorEn(e, {55, 0, 30}), e);
  EXPECT_EQ(ed.GetRectanguloHover(), 0);
  ed.OnRightDown(CursorEn(e, {55, 0, 30}), e);
  EXPECT_EQ(f.rectangulos[0].bBajo, 1) << "a right click on it sets BAJO";
  // OnLeftDouble takes no cursor, so it depends on the rectangle found by the last OnMouseMove.
  EXPECT_EQ(ed.OnLeftDouble(), Acc::asocia);
  // With a rectangle under the cursor, the key removes that rectangle and leaves the facade in
  // place.
  ed.OnKeyDown(EdicionFachadas::TECLA_SUPR, CursorEn(e, {55, 0, 30}), e);
  EXPECT_TRUE(f.rectangulos.empty());
}

TEST(EdicionFachadas, PickingPrefersVerticesSkipsFacadesSeenFromBehindAndFindsEdgesAndElements) {
  EntornoOblicuo e;
  EdicionFachadas ed;
  // Covers the same stretch of screen as f and comes before it in the model, so a pick that
  // ignored the facing would have a chance to return it.
  EditorFacade& detras = NuevaFachada(ed, {100, 0, 0}, {0, 0, 0}, 60);  // BASEIZQ projects to the right
  EditorFacade& f = NuevaFachada(ed, {0, 0, 0}, {100, 0, 0}, 60, {{50, 0, 80}});
  f.elementos.push_back({3, "CANALON", "X", {}, {}});
  f.RefrescaAristasElementos();
  struct Caso {
    TVector3 p;
    int32_t iVertice;
    bool bArista;
    int32_t iArista, iElemento;
    const char* szPaso;
  };
  // Edge i starts at vertex i. Edge 2 runs from (100, 60) to (50, 80) and edge 3 from there to (0,
  // 60), so their middles are at height 70 and the probes at 71 sit just above them. The last
  // probe is on the face, away from vertices and edges.
  const Caso casos[] = {
      {{2, 0, 3}, 0, false, -1, -1, "Si lo arrastra sobre la base de otra fachada, creara una conexion"},
      {{50, 0, 80}, 3, false, -1, -1, "Pulsando la tecla 'Supr' sobre este vertice lo borra"},
      {{100, 0, 62}, 2, false, -1, -1, nullptr},
      {{75, 0, 71}, -1, true, 2, -1, "Clic boton der. para editar los flags de la arista"},
      {{25, 0, 71}, -1, true, 3, 0, "pulsando el boton derecho del raton sobre la misma."},
      {{50, 0, 30}, -1, false, -1, -1, "Para ello pulse boton izdo. y arrastre el cursor"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.p.x);
    ed.OnMouseMove(CursorEn(e, c.p), e);
    EXPECT_EQ(ed.GetActual(), &f) << "never the one seen from behind";
    EXPECT_EQ(ed.GetVerticeHover(), c.iVertice);
    EXPECT_EQ(ed.GetAristaHover(), c.bArista);
    if (c.bArista) { EXPECT_EQ(ed.GetIndiceArista(), c.iArista); }
    EXPECT_EQ(ed.GetElementoHover(), c.iElemento);
    // TextosPaso fills three lines, any of which may be null. The table gives the second one, and
    // a null szPaso skips the check.
    const char* lineas[3];
    ed.TextosPaso(lineas);
    if (c.szPaso) { EXPECT_TRUE((lineas[1] && std::string(lineas[1]) == c.szPaso)) << (lineas[1] ? lineas[1] : "null"); }
  }
  ed.OnMouseMove(CursorEn(e, {500, 0, 30}), e);
  EXPECT_EQ(ed.GetActual(), nullptr);
  (void)detras;
}

TEST(EdicionFachadas, InsertingAndDeletingRoofPointsRenumberTheElementsAfterThem) {
  EntornoOblicuo e;
  EdicionFachadas ed;
  EditorFacade& f = NuevaFachada(ed, {0, 0, 0}, {100, 0, 0}, 60, {{50, 0, 70}});
  f.elementos.push_back({2, "VALLA", "A", {}, {}});
  // B is on edge 3, from the roof point at x = 50 to the top-left corner. It is the one whose
  // number has to change when a point is inserted ahead of it.
  f.elementos.push_back({3, "CANALON", "B", {}, {}});
  f.RefrescaAristasElementos();
  ed.OnMouseMove(CursorEn(e, {75, 0, 65}), e);
  ASSERT_TRUE(ed.GetAristaHover());
  ASSERT_EQ(ed.GetIndiceArista(), 2);
  // A click on edge 2 puts the new point at index 3. The old point 3 becomes 4, so B moves from
  // edge 3 to edge 4, while A stays on 2, which now ends at x = 75.
  ed.OnLeftDown(CursorEn(e, {75, 0, 65}), e);
  ASSERT_EQ(f.contorno.size(), 6u);
  EXPECT_NEAR(f.contorno[3].x, 75, 1e-3) << "right after the edge's start";
  EXPECT_EQ(f.elementos[0].iArista, 2);
  EXPECT_EQ(f.elementos[1].iArista, 4) << "the edge after the new point keeps its element";
  EXPECT_NEAR(f.elementos[1].vInicio.x, 50, 1e-3);
  // The new vertex has to be under the cursor before the key is pressed, so that the key deletes
  // this point and not the facade.
  ed.OnMouseMove(CursorEn(e, {75, 0, 65}), e);
  ed.OnKeyDown(EdicionFachadas::TECLA_SUPR, CursorEn(e, {75, 0, 65}), e);
  ASSERT_EQ(f.contorno.size(), 5u);
  EXPECT_EQ(f.elementos[1].iArista, 3);
  EXPECT_NEAR(f.elementos[1].vInicio.x, 50, 1e-3);
}

TEST(EdicionFachadas, DelRemovesElementsJoinsOrTheWholeFacadeAndClearsWhatPointedAtIt) {
  EntornoOblicuo e;
  EdicionFachadas ed;
  EditorFacade& a = NuevaFachada(ed, {0, 0, 0}, {100, 0, 0}, 60);
  EditorFacade& b = NuevaFachada(ed, {-100, 0, 0}, {0, 0, 0}, 60);
  // a's left base and b's right base share the origin, so each facade now lists the other on that
  // side.
  ASSERT_TRUE(EdicionFachadas::Join(a, 0, b, 1, e));
  a.elementos.push_back({2, "VALLA", "", {}, {}});
  a.RefrescaAristasElementos();
  ed.OnMouseMove(CursorEn(e, {50, 0, 60}), e);
  ed.OnKeyDown(EdicionFachadas::TECLA_SUPR, CursorEn(e, {50, 0, 60}), e);
  EXPECT_TRUE(a.elementos.empty()) << "the element first";
  // This is a's right base, which has no joins; the one on its left side must survive the key.
  ed.OnMouseMove(CursorEn(e, {100, 0, 0}), e);
  ed.OnKeyDown(EdicionFachadas::TECLA_SUPR, CursorEn(e, {100, 0, 0}), e);
  EXPECT_EQ(ed.Modelo().Fachadas().size(), 2u) << "a base vertex without joins drops nothing";
  EXPECT_EQ(a.ladoIzq.conexiones.size(), 1u);
  ed.OnMouseMove(CursorEn(e, {50, 0, 60}), e);
  ASSERT_TRUE(ed.GetAristaHover());
  ed.OnKeyDown(EdicionFachadas::TECLA_SUPR, CursorEn(e, {50, 0, 60}), e);
  // Facade a no longer exists from here on, so the test reads the remaining one through the model.
  ASSERT_EQ(ed.Modelo().Fachadas().size(), 1u) << "a roof edge without an element: the whole facade";
  EXPECT_TRUE(ed.Modelo().Fachadas()[0]->ladoDer.conexiones.empty()) << "the other side's join went with it";
  EXPECT_EQ(ed.GetActual(), nullptr);
  ed.OnKeyDown(EdicionFachadas::TECLA_SUPR, CursorEn(e, {500, 0, 0}), e);
  EXPECT_EQ(ed.Modelo().Fachadas().size(), 1u) << "nothing current, nothing deleted";
}

TEST(EdicionFachadas, TheOverlayColoursEachFacadeByItsStateAndLabelsItsFlagsAndJoins) {
  EntornoOblicuo e;
  EdicionFachadas ed;
  NuevaFachada(ed, {0, 0, 0}, {100, 0, 0}, 60);                        // white
  NuevaFachada(ed, {300, 0, 0}, {200, 0, 0}, 60);                      // grey: from behind
  NuevaFachada(ed, {400, 0, 0}, {500, 0, 0}, 60, {{480, 0, 90}, {450, 0, 30}, {420, 0, 90}});  // blue: a notch
  EditorFacade& actual = NuevaFachada(ed, {600, 0, 0}, {700, 0, 0}, 60);  // yellow
  actual.uFlags = EditorFacade::CRAMPEABLE | EditorFacade::BASE_INACCESIBLE;
  actual.bCrece = true;
  EditorFacade& unida = NuevaFachada(ed, {703, 0, 0}, {800, 0, 0}, 60);
  // The gap is 3 for unida (700 to 703) and 30 for lejana (700 to 730). The first is drawn as
  // rings and the second as lines.
  EdicionFachadas::Join(actual, 1, unida, 0, e);
  EditorFacade& lejana = NuevaFachada(ed, {730, 0, 0}, {800, 0, 0}, 60);
  EdicionFachadas::Join(actual, 1, lejana, 0, e);
  // The cursor inside its face makes this facade the current one, which turns it yellow and
  // selects the step text checked below.
  ed.OnMouseMove(CursorEn(e, {650, 0, 30}), e);
  LienzoRegistro l;
  ed.Dibuja(e, l, false);
  // A facade's colour is read from its base line: the first recorded line that starts at x with
  // both ends at height 0. The result 1 means no such line was drawn.
  const auto color = [&](float x) {
    for (const auto& m : l.lineas)
      if (m.a.x == x && m.a.z == 0 && m.b.z == 0) return m.c;
    return uint16_t(1);
  };
  EXPECT_EQ(color(0), EdicionFachadas::BLANCO);
  EXPECT_EQ(color(300), EdicionFachadas::GRIS);
  EXPECT_EQ(color(400), EdicionFachadas::AZUL);
  EXPECT_EQ(color(600), EdicionFachadas::AMARILLO);
  EXPECT_NE(std::find(l.textos.begin(), l.textos.end(), "[CR][BI][ZC]"), l.textos.end());
  ASSERT_EQ(l.pasos.size(), 3u);
  EXPECT_EQ(l.pasos[0], "Cree un rectangulo para definir zonas por donde no se puede pasar.");
  size_t anillos = 0, rojas = 0;
  for (const auto& c : l.circulos) anillos += c.c == EdicionFachadas::ROJO && c.t == 10;
  for (const auto& m : l.lineas) rojas += m.c == EdicionFachadas::ROJO && m.a.z == 0 && m.b.z == 0;
  EXPECT_EQ(anillos, 2u) << "3 apart, drawn from each side";
  EXPECT_EQ(rojas, 2u) << "30 apart, a line from each side";
}

// The convexity kept between frames follows the outline: a roof point moved into a notch and
// back, and a facade deleted so that the next one is drawn in its place.
TEST(EdicionFachadas, EachFramesColourFollowsTheOutlineAfterEditsAndDeletions) {
  EntornoOblicuo e;
  EdicionFachadas ed;
  NuevaFachada(ed, {0, 0, 0}, {100, 0, 0}, 60);
  // The outline is convex: the roof climbs from 60 through 80 to the peak of 90 at index 4 and
  // comes down the same way.
  EditorFacade& b = NuevaFachada(ed, {400, 0, 0}, {500, 0, 0}, 60, {{480, 0, 80}, {450, 0, 90}, {420, 0, 80}});
  const auto color = [&](float x) {
    LienzoRegistro l;
    ed.Dibuja(e, l, false);
    for (const auto& m : l.lineas)
      if (m.a.x == x && m.a.z == 0 && m.b.z == 0) return m.c;
    return uint16_t(1);
  };
  ASSERT_EQ(b.contorno.size(), 7u);
  EXPECT_EQ(color(400), EdicionFachadas::BLANCO);
  EXPECT_EQ(color(400), EdicionFachadas::BLANCO) << "the same frame again";
  // The vertex is written directly, with no call to the editor, so Dibuja has to notice the change
  // by itself. At 50 the point lies below its neighbours at 80.
  b.contorno[4].z = 50;  // the roof's peak dips: a notch
  EXPECT_EQ(color(400), EdicionFachadas::AZUL);
  b.contorno[4].z = 90;
  EXPECT_EQ(color(400), EdicionFachadas::BLANCO);
  // The notch is put back before the deletion, so that the facade taking first place differs from
  // the white one that was there. A result kept by position alone would give the wrong colour.
  b.contorno[4].z = 50;
  EXPECT_EQ(color(400), EdicionFachadas::AZUL);
  ed.OnMouseMove(CursorEn(e, {50, 0, 60}), e);
  ed.OnKeyDown(EdicionFachadas::TECLA_SUPR, CursorEn(e, {50, 0, 60}), e);
  ASSERT_EQ(ed.Modelo().Fachadas().size(), 1u);
  EXPECT_EQ(color(400), EdicionFachadas::AZUL) << "drawn first now, where the convex one was";
  EXPECT_EQ(color(0), uint16_t(1));
}

TEST(EdicionFachadas, StepTextsFollowTheCreationStates) {
  EntornoOblicuo e;
  EdicionFachadas ed;
  // Reads the first step line, with null turned into an empty string so that it can be compared.
  const auto primera = [&] {
    const char* l[3];
    ed.TextosPaso(l);
    return std::string(l[0] ? l[0] : "");
  };
  EXPECT_EQ(primera(), "Haga click en el mundo para definir el punto izquierdo de la base");
  ed.OnLeftDown(CursorEn(e, {0, 0, 0}), e);
  EXPECT_EQ(primera(), "Defina ahora el punto derecho de la base");
  ed.OnLeftDown(CursorEn(e, {100, 0, 0}), e);
  EXPECT_EQ(primera(), "Defina la altura de la fachada con el cursor. Terminar con boton izdo.");
  ed.OnLeftDown(CursorEn(e, {100, 0, 50}), e);
  EXPECT_EQ(primera(), "Defina los puntos intermedios de la fachada. Terminar con boton dcho.");
}

namespace {

// The overlay into a 64 x 48 RGB565 view, squares and lines as the editor's dialogs draw them.
struct LienzoPixeles final : LienzoFachadas {
  // The canvas keeps a reference to the view, so the view has to outlive it.
  explicit LienzoPixeles(const EntornoOblicuo& e) : ent(e) { ctx.Init(&sup.s); }
  void Cuadrado(const TVector3& p, int32_t t, uint16_t c) override {
    const TPunto2F s = ent.AVisor(p);
    // Centres the square on the pixel: the corner is half the size up and to the left, with
    // coordinates cut to integers.
    ctx.RellenaRect(TRect{int32_t(s.x) - t / 2, int32_t(s.y) - t / 2, t, t}, c, 1);
  }
  void Linea(const TVector3& a, const TVector3& b, uint16_t c) override { LineaVisor(ent.AVisor(a), ent.AVisor(b), c); }
  void LineaVisor(const TPunto2F& sa, const TPunto2F& sb, uint16_t c) override {
    ctx.Linea(int32_t(sa.x), int32_t(sa.y), int32_t(sb.x), int32_t(sb.y), c);
  }
  void CuadradoVisor(const TPunto2F& s, int32_t t, uint16_t c) override {
    ctx.RellenaRect(TRect{int32_t(s.x) - t / 2, int32_t(s.y) - t / 2, t, t}, c, 1);
  }
  // Labels and circles are left out, so the golden frames hold lines and squares alone.
  void Texto(const TVector3&, uint16_t, const char*) override {}
  void TextoVisor(const TPunto2F&, uint16_t, const char*) override {}
  void Circulo(const TVector3&, float, float, uint16_t) override {}
  std::string Rejilla() {
    std::vector<uint16_t> px;
    // Pixels are collected row by row from the top, the order the grid is built from.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) px.push_back(sup.at(x, y));
    return test_support::FrameGrid(px, 64, 48, 0, 0, 64, 48);
  }
  const EntornoOblicuo& ent;
  prueba::SuperficiePrueba sup{64, 48};
  GEContextoGrafico ctx;
};

}  // namespace

TEST(EdicionFachadas, GoldenFramesShowAFacadeInEachStateColourOverABlankView) {
  struct Caso {
    const char* szNombre;
    bool bDetras, bMuesca, bActual;
  };
  const Caso casos[] = {{"blanca", false, false, false},
                        {"amarilla", false, false, true},
                        {"gris", true, false, false},
                        {"azul", false, true, false}};
  std::string todo;
  for (const Caso& c : casos) {
    EntornoOblicuo e;
    // Moves the facade into the 64 x 48 view: its base goes from pixel (12, 40) to (52, 40), and
    // the top corners, 30 higher, are at row 10.
    e.dx = 12, e.dy = 40;
    EdicionFachadas ed;
    std::vector<TVector3> tejado;
    // The middle roof point at height 10 is lower than its neighbours at 30, which makes the
    // outline concave and the facade blue.
    if (c.bMuesca) tejado = {{30, 0, 30}, {20, 0, 10}, {10, 0, 30}};
    if (c.bDetras) NuevaFachada(ed, {40, 0, 0}, {0, 0, 0}, 30);
    else NuevaFachada(ed, {0, 0, 0}, {40, 0, 0}, 30, tejado);
    // For the yellow case the cursor is inside the face; in the others it is at x = 200, off the
    // facade, so nothing is current and the facade's own colour shows.
    ed.OnMouseMove(CursorEn(e, c.bActual ? TVector3{20, 0, 15} : TVector3{200, 0, 0}), e);
    LienzoPixeles l(e);
    ed.Dibuja(e, l, false);
    todo += std::string(c.szNombre) + "\n" + l.Rejilla();
  }
  // The four grids are compared as one text, so their names and their order in casos are part of
  // the fixture.
  test_support::ExpectGolden(todo, std::filesystem::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/fachadas_colores.txt");
}

}  // namespace VELTA_UNICO
