// The route editor's editing in the game view on a small world: clicks at either end, doors,
// deletions, the submarine stretches, the CTRL and SHIFT depth keys, and what is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EditorMisiones/EdicionRutas.h"
#include "EditorMisiones/RutasModelo.h"
#include "EntornoRutasPrueba.h"

namespace VELTA_UNICO {

using rutas_prueba::EntornoPrueba;

namespace {

// PATIO: dry floor up to x 100, water beyond it over FONDO (floor -50, surface -5); CASA dry; a
// door of PATIO into CASA at (60 150).
EntornoPrueba Mundo() {
  EntornoPrueba e;
  e.Sector(0, 0, 0, 100, 200, EntornoPrueba::Suelo());
  InfoSectorRuta agua = EntornoPrueba::Suelo();
  agua.bAgua = agua.bAcuatico = true;
  // A dive from this water leads to scenario 2, so InsertDive on a point beyond x 100 finds FONDO
  // as the place for its underwater point.
  agua.iDestinoBuceo = 2;
  e.Sector(0, 100, 0, 300, 200, agua);
  e.Sector(1, 0, 0, 300, 300, EntornoPrueba::Suelo());
  InfoSectorRuta fondo = EntornoPrueba::Suelo(-50);
  fondo.bSubmarino = fondo.bAcuatico = true;
  e.Sector(2, 0, 0, 300, 200, fondo);
  // The surface of FONDO lies at -5 while the water of PATIO is at 0, so a dive point at (200 10
  // 0) gets its underwater partner at (200 10 -5).
  e.superficies[2] = -5;
  // In order: name, place, scenario 0, the exit on the far side at (60 20 0), scenario 1, and the
  // door's name over there. The overlay tests look for that exit.
  e.puertas.push_back({"PUERTA", {60, 150, 0}, 0, {60, 20, 0}, 1, "DENTRO"});
  return e;
}

CursorRutas En(const EntornoPrueba& e, const char* szEscenario, float x, float y, float z = 0) {
  CursorRutas c;
  c.vMundo = {x, y, z};
  // Viewer and camera coordinates equal the world's x and y, so distances in the tests can be read
  // straight from the numbers, without any projection.
  c.vCamara = c.vVisor = {x, y};
  c.iEscenarioVista = e.IndiceEscenario(szEscenario);
  c.escenarioVista = szEscenario;
  // The lookup needs the scenario number set above. It fills the sector and tells whether there is
  // one at that place; no key or button is held unless a test sets it.
  c.bSector = e.Sector(c.iEscenarioVista, c.vMundo, c.sector);
  return c;
}

// A click as the game view gives it: the pointer moves there, then the press.
void Clic(EdicionRutas& r, EntornoPrueba& e, const CursorRutas& c) {
  // The move settles which waypoint, door or segment is under the pointer. Without it the press
  // would act on what the previous position had found.
  r.OnMouseMove(c, e);
  r.OnLeftDown(c, e);
}

// Flattens the route into one string so that a single comparison checks order, place and flags.
// Each waypoint ends in a blank, the last one too: a dive point reads "PATIO(200 10 0)B " and its
// one-point stretch "FONDO(200 10 -5)sE ".
std::string Escalas(const EdicionRutas& r) {
  std::string s;
  for (const auto& w : r.Modelo().Escalas()) {
    char sz[96];
    std::snprintf(sz, sizeof sz, "%s%s(%g %g %g)%s%s%s ", w->iTipo == EditorWaypoint::TRANSFER ? "T:" : "", w->escenario.c_str(),
                  double(w->vPos.x), double(w->vPos.y), double(w->vPos.z), w->bSubmarino ? "s" : "", w->bBucea ? "B" : "",
                  w->bEmerge ? "E" : "");
    s += sz;
  }
  return s;
}

// Turns every drawing call into one line of text, so the tests can look for a mark by its kind,
// ends, number and colour.
class LienzoRegistro final : public LienzoRutas {
 public:
  std::vector<std::string> marcas;
  // Marks with a single place pass it as both ends, so all lines share the same layout.
  void Cuadrado(const TVector3& p, int32_t t, uint16_t c) override { Anota("cuadrado", p, p, t, c); }
  void Linea(const TVector3& a, const TVector3& b, uint16_t c) override { Anota("linea", a, b, 0, c); }
  void LineaPunteada(const TVector3& a, const TVector3& b, uint16_t c) override { Anota("punteada", a, b, 0, c); }
  void Estrella(const TVector3& p, int32_t n, float, float, uint16_t c, float) override { Anota("estrella", p, p, n, c); }
  // The angle goes in the number's slot, cut to a whole number, and the colour is written as 0.
  void FlechaAngulo(const TVector3& p, float g) override { Anota("flecha", p, p, int32_t(g), 0); }
  void Texto(const TVector3& p, uint16_t c, const char* sz) override { Anota(std::string("texto ") + sz, p, p, 0, c); }
  void TextoVisor(const TPunto2F& p, uint16_t c, const char* sz) override {
    Anota(std::string("textovisor ") + sz, {p.x, p.y, 0}, {p.x, p.y, 0}, 0, c);
  }
  void LineaVisor(const TPunto2F& a, const TPunto2F& b, uint16_t c) override { Anota("lineavisor", {a.x, a.y, 0}, {b.x, b.y, 0}, 0, c); }
  // Recorded under the same word as the world square, so a search for "cuadrado" finds either
  // kind; the viewer's points get z 0.
  void CuadradoVisor(const TPunto2F& p, int32_t t, uint16_t c) override { Anota("cuadrado", {p.x, p.y, 0}, {p.x, p.y, 0}, t, c); }
  // Matches any part of a line, so a test may give only the beginning of a mark, and a false
  // answer for a bare word means that no mark contains it.
  bool Tiene(const std::string& s) const {
    for (const std::string& m : marcas)
      if (m.find(s) != std::string::npos) return true;
    return false;
  }

 private:
  void Anota(const std::string& q, const TVector3& a, const TVector3& b, int32_t n, uint16_t c) {
    char sz[160];
    std::snprintf(sz, sizeof sz, "%s (%g %g %g)-(%g %g %g) %d %04x", q.c_str(), double(a.x), double(a.y), double(a.z), double(b.x),
                  double(b.y), double(b.z), n, c);
    marcas.push_back(sz);
  }
};

}  // namespace

TEST(EdicionRutas, ClicksExtendTheLastEndOrWithReverseTheFirstAndTheRubberBandFollowsThatEnd) {
  EntornoPrueba e = Mundo();
  EdicionRutas r;
  Clic(r, e, En(e, "PATIO", 10, 10));
  Clic(r, e, En(e, "PATIO", 50, 10));
  Clic(r, e, En(e, "CASA", 50, 50));  // the other scenario: ignored
  // From here a click adds in front of the first waypoint: (10 80) ends up before (10 10), while
  // (50 10) stays last.
  r.SetAtras(true, e);
  Clic(r, e, En(e, "PATIO", 10, 80));
  EXPECT_EQ(Escalas(r), "PATIO(10 80 0) PATIO(10 10 0) PATIO(50 10 0) ");
  const CursorRutas c = En(e, "PATIO", 30, 190);
  // Moved without a press: the dotted line must lead to the pointer and the route must stay as it
  // is.
  r.OnMouseMove(c, e);
  LienzoRegistro l;
  r.Dibuja(c, e, l);
  EXPECT_TRUE(l.Tiene("punteada (10 80 0)-(30 190 0) 0 ffff")) << "from the first waypoint";
  EXPECT_TRUE(l.Tiene("lineavisor (10 80 0)-(10 10 0) 0 001f")) << "a segment without speed is blue";
  // A click over a waypoint adds nothing: it only starts dragging it.
  Clic(r, e, En(e, "PATIO", 12, 12));
  EXPECT_EQ(r.Modelo().Escalas().size(), 3u);
}

TEST(EdicionRutas, AClickOnADoorAddsADoorTransferAndTheNextClickBelongsToTheFarSide) {
  EntornoPrueba e = Mundo();
  EdicionRutas r;
  Clic(r, e, En(e, "PATIO", 10, 150));
  // Two units right of the door and one below it still counts as on it. The transfer takes the
  // door's own place, (60 150 0), and not the pointer's.
  Clic(r, e, En(e, "PATIO", 62, 151));
  ASSERT_EQ(r.Modelo().Escalas().size(), 2u);
  const EditorWaypoint& t = *r.Modelo().Ultima();
  EXPECT_EQ(t.iTipo, EditorWaypoint::TRANSFER);
  EXPECT_EQ(t.puerta, "PUERTA");
  // The name of the door on the far side, taken from the door's last field in Mundo.
  EXPECT_EQ(t.puertaVuelta, "DENTRO");
  EXPECT_EQ(t.escenarioDestino, "CASA");
  Clic(r, e, En(e, "PATIO", 20, 20));
  EXPECT_EQ(r.Modelo().Escalas().size(), 2u) << "the route goes on in CASA";
  Clic(r, e, En(e, "CASA", 60, 80));
  EXPECT_EQ(Escalas(r), "PATIO(10 150 0) T:PATIO(60 150 0) CASA(60 80 0) ");
  // DEL over a door transfer in the middle deletes nothing.
  const CursorRutas sobre = En(e, "PATIO", 60, 150);
  // The transfer now has a waypoint on either side, in PATIO and in CASA; taking it out would join
  // two scenarios with no door between them.
  r.OnMouseMove(sobre, e);
  r.OnKeyDown(EdicionRutas::TECLA_SUPR, e);
  EXPECT_EQ(r.Modelo().Escalas().size(), 3u);
}

TEST(EdicionRutas, DeletingAMiddlePointClearsTheSpeedBeforeItAndAClickOnASegmentInsertsWithItsSpeed) {
  EntornoPrueba e = Mundo();
  EdicionRutas r;
  for (float x : {10.0f, 50.0f, 90.0f}) Clic(r, e, En(e, "PATIO", x, 10));
  // A reference to the model's own list, so the indices below follow each insertion and deletion:
  // w[1] is x 50 now, x 30 after the click, and x 50 moves to w[2].
  auto& w = r.Modelo().Escalas();
  w[0]->fVelocidad = 2.5f;
  w[1]->fVelocidad = 1.5f;
  // Four units off the line y 10 and twenty from both of its ends, so the segment is hit and no
  // waypoint is.
  Clic(r, e, En(e, "PATIO", 30, 14));  // on the first segment
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[1]->vPos.x, 30.0f) << "at the pointer, between the segment's waypoints";
  EXPECT_EQ(w[1]->fVelocidad, 2.5f) << "the speed of the segment's first waypoint";
  r.OnMouseMove(En(e, "PATIO", 50, 10), e);
  r.OnKeyDown(EdicionRutas::TECLA_SUPR, e);
  EXPECT_EQ(Escalas(r), "PATIO(10 10 0) PATIO(30 14 0) PATIO(90 10 0) ");
  // The 2.5 it had taken over from the first waypoint is gone, because the point that followed it
  // was deleted.
  EXPECT_EQ(w[1]->fVelocidad, 0.0f);
  // Deleting the last one moves the view to the new last end.
  r.OnMouseMove(En(e, "PATIO", 90, 10), e);
  r.OnKeyDown(EdicionRutas::TECLA_SUPR, e);
  // The environment keeps each change of view in order, so the last entry is the one this deletion
  // caused.
  EXPECT_EQ(e.vistas.back(), "PATIO 30 14 0");
}

TEST(EdicionRutas, ADiveInTheMiddleMakesAOnePointStretchAndDeletingPastASurfaceGoesBackUnderwater) {
  EntornoPrueba e = Mundo();
  EdicionRutas r;
  for (float x : {150.0f, 200.0f, 250.0f}) Clic(r, e, En(e, "PATIO", x, 10));
  auto& w = r.Modelo().Escalas();
  // The route goes on in PATIO at x 250, so the new underwater point has to be both the beginning
  // and the end of the stretch: it is marked submarine and surfacing at once.
  r.InsertDive(*w[1], e);
  r.InsertDive(*w[1], e);  // once only
  EXPECT_EQ(Escalas(r), "PATIO(150 10 0) PATIO(200 10 0)B FONDO(200 10 -5)sE PATIO(250 10 0) ");
  // Each comparison adds 0 or 1. The flag alone could not show that the second InsertDive added no
  // second order.
  int bucear = 0;
  for (const EditorWaypointOrder& o : w[1]->ordenes) bucear += o.iAccion == ModeloRuta::BUCEAR;
  EXPECT_EQ(bucear, 1);
  ASSERT_EQ(w[2]->ordenes.size(), 1u);
  EXPECT_EQ(w[2]->ordenes[0].iAccion, ModeloRuta::EMERGER);
  EXPECT_EQ(e.vistas.back(), "FONDO 200 10 -5");
  // The last waypoint follows the surface point: deleting it takes the surfacing back.
  r.OnMouseMove(En(e, "PATIO", 250, 10), e);
  r.OnKeyDown(EdicionRutas::TECLA_SUPR, e);
  EXPECT_EQ(Escalas(r), "PATIO(150 10 0) PATIO(200 10 0)B FONDO(200 10 -5)s ");
  EXPECT_TRUE(w[2]->ordenes.empty());
  // With the surfacing gone the route ends underwater, and the model's mode, scenario number and
  // name must all say so, or the next click would be taken for one on the surface.
  EXPECT_TRUE(r.Modelo().bModoSubmarino);
  EXPECT_EQ(r.Modelo().iEscenarioSubmarino, 2);
  EXPECT_EQ(r.Modelo().escenarioUltimo, "FONDO");
  // Deleting the dive point, after the question, takes its stretch with it.
  r.OnMouseMove(En(e, "PATIO", 200, 10), e);
  // The answer the environment gives to the question: first Cancel, then, further down, accept.
  e.bRespuesta = false;
  r.OnKeyDown(EdicionRutas::TECLA_SUPR, e);
  EXPECT_EQ(w.size(), 3u) << "Cancel keeps everything";
  e.bRespuesta = true;
  r.OnMouseMove(En(e, "PATIO", 200, 10), e);
  r.OnKeyDown(EdicionRutas::TECLA_SUPR, e);
  EXPECT_EQ(Escalas(r), "PATIO(150 10 0) ");
  // One question for each DEL on the dive point; deleting the plain last waypoint before them
  // asked nothing.
  EXPECT_EQ(e.preguntas.size(), 2u);
}

TEST(EdicionRutas, CtrlLowersAnUnderwaterWaypointToTheFloorShiftRaisesItToTheSurfaceAndADropAboveItLandsOnIt) {
  EntornoPrueba e = Mundo();
  EdicionRutas r;
  // Sets the underwater state by hand instead of diving, which lets the test choose the starting
  // depth.
  r.Modelo().bModoSubmarino = true;
  r.Modelo().iEscenarioSubmarino = 2;
  r.Modelo().fProfundidad = -46;
  Clic(r, e, En(e, "FONDO", 100, 50, -30));
  // The height comes from the model's depth, -46, and not from the -30 of the pointer.
  ASSERT_EQ(Escalas(r), "FONDO(100 50 -46)s ");
  EditorWaypoint& w = *r.Modelo().Primera();
  CursorRutas c = En(e, "FONDO", 100, 50, -30);
  r.OnMouseMove(c, e);
  c.bCtrl = true;
  // Each Poll with the key held moves the waypoint a step. Only 4 units separate -46 from the
  // floor at -50, so the later calls must leave it there.
  for (int i = 0; i < 10; ++i) r.Poll(c, e);
  EXPECT_EQ(w.vPos.z, -50.0f) << "stops at the floor";
  c.bCtrl = false;
  c.bShift = true;
  // From -50 to -5 there are 45 units to climb, hence many more calls than on the way down.
  for (int i = 0; i < 60; ++i) r.Poll(c, e);
  EXPECT_EQ(w.vPos.z, -5.0f) << "stops at the surface";
  // The model's depth follows the waypoint, and new underwater points are placed at that depth.
  EXPECT_EQ(r.Modelo().fProfundidad, -5.0f);
  // Put above the surface by hand, as a drag could leave it; releasing the button must bring both
  // the place and the drag position back to -5.
  w.vPos.z = 12;
  r.OnLeftUp(e);
  EXPECT_EQ(w.vPos.z, -5.0f);
  EXPECT_EQ(w.vPosArrastre.z, -5.0f);
}

TEST(EdicionRutas, TheOverlayMarksDoorsWaypointsSpeedsFacingsAndTheDiveCrossing) {
  EntornoPrueba e = Mundo();
  EdicionRutas r;
  for (float x : {150.0f, 200.0f}) Clic(r, e, En(e, "PATIO", x, 10));
  auto& w = r.Modelo().Escalas();
  // Only the second waypoint has a speed, and the segment expected in green with its label is the
  // one that arrives at it from x 150.
  w[1]->fVelocidad = 2.3f;
  EditorWaypointOrder o;
  o.iAccion = ModeloRuta::ENCARARSE;
  o.fAngulo = 90;
  w[0]->ordenes.push_back(o);
  r.InsertDive(*w[1], e);
  const CursorRutas c = En(e, "PATIO", 200, 11);
  r.OnMouseMove(c, e);
  // The dive left a second waypoint at the same x and y, in FONDO. With PATIO in view the hover
  // must be the one on the surface.
  ASSERT_EQ(r.GetHover(), w[1].get());
  LienzoRegistro l;
  r.Dibuja(c, e, l);
  EXPECT_TRUE(l.Tiene("cuadrado (60 150 0)-(60 150 0) 8 03e8")) << "the door";
  EXPECT_TRUE(l.Tiene("texto PUERTA (60 150 0)"));
  EXPECT_TRUE(l.Tiene("lineavisor (150 10 0)-(200 10 0) 0 07e0")) << "a segment with speed is green";
  // The label sits halfway along the segment: (150 + 200) / 2 = 175.
  EXPECT_TRUE(l.Tiene("textovisor \t950Vel: \t9902.3 (175 10 0)"));
  EXPECT_TRUE(l.Tiene("punteada (200 10 0)-(200 10 -5) 0 ffe0")) << "the dive crossing";
  EXPECT_TRUE(l.Tiene("estrella (200 10 -5)-(200 10 -5) 8 ffe0"));
  EXPECT_TRUE(l.Tiene("cuadrado (200 10 0)-(200 10 0) 8 07d0")) << "the hovered waypoint";
  EXPECT_TRUE(l.Tiene("flecha (150 10 0)-(150 10 0) 90"));
  // The waypoint is at y 10, so 15 below is 25 and the tip is 8 further down, at 33. Only the
  // beginning of the line is given, which leaves its other end open.
  EXPECT_TRUE(l.Tiene("lineavisor (200 33 0)")) << "the triangle points down from 15 below the waypoint";
}

// A door transfer is drawn on both sides: its star in the scenario it leaves, and on the far side a
// dotted line from the door's exit to the next waypoint, or to the pointer while it ends the route.
TEST(EdicionRutas, TheOverlayDrawsADoorTransferOnBothSides) {
  EntornoPrueba e = Mundo();
  EdicionRutas r;
  Clic(r, e, En(e, "PATIO", 10, 150));
  Clic(r, e, En(e, "PATIO", 62, 151));
  ASSERT_EQ(r.Modelo().Ultima()->iTipo, EditorWaypoint::TRANSFER);
  {
    // A new canvas for each drawing, since marks pile up and an older one would upset the checks
    // that something is absent.
    LienzoRegistro l;
    // No move is sent first: Dibuja takes the end of the dotted line from the cursor it is given.
    r.Dibuja(En(e, "CASA", 30, 40), e, l);
    EXPECT_TRUE(l.Tiene("punteada (60 20 0)-(30 40 0) 0 ffe0")) << "the last waypoint: to the pointer";
  }
  Clic(r, e, En(e, "CASA", 60, 80));
  ASSERT_EQ(r.Modelo().Escalas().size(), 3u);
  {
    LienzoRegistro l;
    r.Dibuja(En(e, "CASA", 30, 40), e, l);
    EXPECT_TRUE(l.Tiene("punteada (60 20 0)-(60 80 0) 0 ffe0")) << "to the next waypoint";
    EXPECT_FALSE(l.Tiene("estrella")) << "the transfer's own scenario is not shown";
  }
  {
    LienzoRegistro l;
    r.Dibuja(En(e, "PATIO", 200, 190), e, l);
    EXPECT_TRUE(l.Tiene("estrella (60 150 0)-(60 150 0) 5 ffff"));
    EXPECT_FALSE(l.Tiene("punteada (60 20 0)")) << "the far side is not shown";
  }
}

// The overlay shows only the waypoints of the shown scenario, whatever the names' length: names
// that differ in one byte (first, middle or last; each length from one byte past sixteen) are
// told apart, and equal ones match. Each waypoint of the other name would draw a square too.
TEST(EdicionRutas, TheOverlayShowsOnlyWaypointsWhoseScenarioNameMatchesByteForByte) {
  struct Caso {
    const char* szVista;
    const char* szOtro;
  };
  const Caso casos[] = {
      {"P", "Q"},
      {"CAS", "CAT"},
      {"CASA", "CASO"},
      {"PATIO", "PATIA"},
      {"PATIO", "QATIO"},
      {"PATIO", "PAXIO"},
      {"JARDIN1", "JARDIN2"},
      {"ESCENA08", "ESCENA09"},
      {"ESCENA08", "FSCENA08"},
      {"ESCENARIO", "ESCEXARIO"},
      {"SOTANO_NORTE_12", "SOTANO_NORXE_12"},
      {"SOTANO_NORTE_123", "SOTANO_NORTE_124"},
      {"SOTANO_NORTE_123", "SOTANO_NORTE_123X"},
      {"SOTANO_NORTE_1234", "SOTANO_NORTE_1235"},
      {"SOTANO_NORTE_1234", "SOTANO_NORTE_123"},
  };
  for (const Caso& k : casos) {
    EntornoPrueba e = Mundo();
    EdicionRutas r;
    // The two names alternate: x 10, 30 and 50 belong to the shown scenario, 20, 40 and 60 to the
    // other. No two neighbours share a name, so no segment may be drawn.
    for (int i = 0; i < 6; ++i) {
      // Added straight to the model, because clicks would need scenarios with these names in the
      // small world.
      auto w = std::make_unique<EditorWaypoint>();
      w->vPos = {float(10 + 10 * i), 10, 0};
      w->escenario = i % 2 ? k.szOtro : k.szVista;
      r.Modelo().Escalas().push_back(std::move(w));
    }
    CursorRutas c;
    // Only the name is set. The scenario number stays at its default, and the door of PATIO, which
    // would add a square of its own, must not join the count.
    c.escenarioVista = k.szVista;
    LienzoRegistro l;
    r.Dibuja(c, e, l);
    int nCuadrados = 0;
    // Looking from position 0 accepts only lines that begin with the word.
    for (const std::string& m : l.marcas) nCuadrados += m.rfind("cuadrado", 0) == 0;
    EXPECT_EQ(nCuadrados, 3) << k.szVista << " against " << k.szOtro;
    EXPECT_FALSE(l.Tiene("lineavisor")) << k.szVista << " against " << k.szOtro << ": no two shown waypoints in a row";
    EXPECT_TRUE(l.Tiene("cuadrado (50 10 0)")) << k.szVista;
    EXPECT_FALSE(l.Tiene("cuadrado (60 10 0)")) << k.szOtro;
  }
}

}  // namespace VELTA_UNICO
