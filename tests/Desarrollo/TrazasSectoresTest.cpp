// The sector-map traces of a world viewer outside a running mission (the viewer tests' fake
// mission, a world holding a written sector map): the outlines of four sectors against a 64 x 48
// golden, the flag-only option that masks every sector out, the zone colours of a map without
// zones, and the cache refreshing only the records a height change marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Base/Memoria.h"
#include "Desarrollo/Trazas.h"
#include "Desarrollo/TrazasSectores.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/VisoresPrueba.h"
#include "Support/GlobalScope.h"
#include "veltatool/sectormap_writer.h"

namespace VELTA_UNICO {

namespace {

// The size of the surface the traces draw on. The fields below are laid around its centre, pixel
// (32, 24).
constexpr int kAncho = 64, kAlto = 48;

// The world point at height 0 under a viewer pixel (the 2D camera is affine).
struct Inversa {
  // `q0` is the projection of the world origin and `o` the viewer's own origin. The four
  // coefficients are the 2 x 2 matrix from world x and y to screen, and `det` is its determinant.
  TPunto2F q0, o;
  float ax, bx, ay, by, det, zoom;
  explicit Inversa(const VentanaVisorMundo& v) : o(v.GetOrigen()), zoom(v.GetZoom()) {
    const GECamara& c = *v.GetProyeccion();
    q0 = c.MundoAPantalla({0, 0, 0});
    // In an affine projection the image of a unit vector less the image of the origin is one
    // column of the matrix, so three projected points are enough.
    const TPunto2F qx = c.MundoAPantalla({1, 0, 0}), qy = c.MundoAPantalla({0, 1, 0});
    ax = qx.x - q0.x, bx = qy.x - q0.x, ay = qx.y - q0.y, by = qy.y - q0.y, det = ax * by - bx * ay;
  }
  // Undoes the zoom, the viewer origin and the projected world origin in that order, then solves
  // the 2 x 2 system by Cramer's rule. It needs a non-zero `det`, and the result holds for height
  // 0 only.
  TVector2 Mundo(float px, float py) const {
    const float u = px / zoom + o.x - q0.x, v = py / zoom + o.y - q0.y;
    return {(u * by - bx * v) / det, (ax * v - u * ay) / det};
  }
};

class TrazasSectoresFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mision.Construye(TInfoVisor{0, 400, 300, 0, 1}), 0);
    visor = mision.g->GetVisor(0);
    ASSERT_NE(visor, nullptr);
    ASSERT_NE(visor->GetRender(), nullptr);
    // Dibujo looks its trace up through GetTrazaMundo, so the sector traces are registered before
    // any test draws.
    RegistraTrazasSectores();
    ReiniciaFlagsTrazas();
    LiberaCacheTrazas();
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the cache, whose records point
    // at sectors, is emptied while the world still exists.
    LiberaCacheTrazas();
    ReiniciaFlagsTrazas();
  }
  // Four squares of 20 world units around the world point under pixel (32, 24), the right pair
  // raised by `fEscalon`, with the text of one more statement per sector.
  void Campo(float fEscalon = 0, const char* szExtra = "") {
    // The point is cut to whole units so that the vertices written as text are whole numbers. The
    // corner lies 20 units below it on each axis, which leaves the 40-unit field around the middle
    // of the surface.
    const TVector2 c = Inversa(*visor).Mundo(32, 24);
    const float x0 = float(int(c.x)) - 20, y0 = float(int(c.y)) - 20;
    std::string t = "MAPA CAMPO\n";
    // `i` steps along x and `j` along y, so the sectors are written as (0,0), (0,1), (1,0), (1,1).
    // Tests that index the sectors rely on this: 0 and 3 touch only at a corner.
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        const float x = x0 + 20.0f * float(i), y = y0 + 20.0f * float(j);
        t += "SECTOR\nFLAGS 0x1\nALTURA " + std::to_string(i == 1 ? fEscalon : 0.0f) + "\n" + szExtra;
        for (auto [a, b] : {std::pair{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}})
          t += "V " + std::to_string(a) + " " + std::to_string(b) + "\n";
        t += "FIN\n";
      }
    Carga(t);
  }
  // The square of `l` units whose lower left corner is (x, y) relative to the field's, with the
  // statements given.
  std::string Cuadrado(float x, float y, const std::string& szDentro, float l = 20) const {
    // Uses the same cut and offset as Campo, so (0, 0) is the corner where Campo would start, and
    // (20, 0) is its neighbour along x.
    const TVector2 c = Inversa(*visor).Mundo(32, 24);
    x += float(int(c.x)) - 20, y += float(int(c.y)) - 20;
    std::string t = "SECTOR\n" + szDentro;
    for (auto [a, b] : {std::pair{x, y}, {x + l, y}, {x + l, y + l}, {x, y + l}})
      t += "V " + std::to_string(a) + " " + std::to_string(b) + "\n";
    return t + "FIN\n";
  }
  // Takes the map through the real path: text to structure, structure to file bytes, bytes through
  // the game's loader. The asserts come before the world is touched, so a bad text leaves the
  // previous map in place.
  void Carga(const std::string& t) {
    sectormap::Mapa mapa;
    std::string error;
    ASSERT_TRUE(sectormap::lee_texto(t, mapa, error)) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(sectormap::escribe(mapa, bytes, error)) << error;
    CCargadorMapasSectores carga;
    ASSERT_EQ(carga.Prepara(1), 0);
    ASSERT_EQ(carga.LeeMemoria(bytes.data(), bytes.size(), "campo.sec", 0), 0);
    // The cache goes before the old maps are deleted, because its records hold pointers to their
    // sectors.
    LiberaCacheTrazas();
    delete mundo.m_pMapasSectores;
    mundo.m_pMapasSectores = carga.GetMapas();
    // Called only once the world points at the new maps.
    carga.PreparaMapas();
  }
  // What the trace drew: '.' background, 'c' cyan, 'r' red, 'g' green, 'y' the current's yellow,
  // 'w' white (texts), '?' any other colour.
  std::vector<std::string> Dibujo(int32_t iTraza) {
    prueba::SuperficiePrueba s(kAncho, kAlto);
    // Zero is the background, and the scan below skips it, so a pixel drawn in pure black would
    // read as '.'.
    s.llena(0);
    GEContextoGrafico ctx;
    ctx.Init(&s.s);
    GetTrazaMundo(iTraza)(0, ctx, *visor, iTraza);
    FinTrazasVisor(ctx, *visor);
    // The colours are converted by the same context that draws, so the comparison is between
    // pixels in the surface's own format.
    const std::pair<uint16_t, char> letras[] = {{ctx.RGBToPixel(0, 255, 255), 'c'},
                                                {ctx.RGBToPixel(255, 0, 0), 'r'},
                                                {ctx.RGBToPixel(0, 255, 0), 'g'},
                                                {ctx.RGBToPixel(255, 255, 70), 'y'},
                                                {ctx.RGBToPixel(255, 255, 255), 'w'}};
    std::vector<std::string> filas(kAlto, std::string(kAncho, '.'));
    colores_.clear();
    for (int y = 0; y < kAlto; ++y)
      for (int x = 0; x < kAncho; ++x) {
        const uint16_t c = s.at(x, y);
        if (!c) continue;
        char l = '?';
        for (const auto& [uColor, cLetra] : letras)
          if (uColor == c) l = cLetra;
        filas[size_t(y)][size_t(x)] = l;
        // Collects each colour once, in the order met. The letters turn every other colour into
        // '?', so a test that needs exact values reads this list.
        if (std::find(colores_.begin(), colores_.end(), c) == colores_.end()) colores_.push_back(c);
      }
    return filas;
  }

  // Member order matters here: the base is started, if nothing has done so yet, before the mission
  // and the world below are constructed.
  struct ConBase {
    ConBase() {
      if (!BaseIniciada()) InicializaBase();
    }
  } base;
  prueba::MisionVisores mision;
  CMundo mundo;
  // Declared after `mundo`, so it is destroyed first and the global stops naming the world before
  // the world goes.
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  VentanaVisorMundo* visor = nullptr;
  std::vector<uint16_t> colores_;  // the colours of the last drawing
};

TEST_F(TrazasSectoresFixture, OutlinesOfFourSectorsMatchTheGolden) {
  Campo(10.0f);
  // The right pair stands 10 units higher, drawn 7 pixels up: their common sides show the step
  // (green below, red above) where the lower floor meets the higher one.
  const std::vector<std::string> golden = {
      "................................................................",
      "................................................................",
      "................................................................",
      "................................rrrrrrrrrrrrrrrrrrrrr...........",
      "................................r...................r...........",
      "................................r...................r...........",
      "................................r...................r...........",
      "................................r...................r...........",
      "................................r...................r...........",
      "................................r...................r...........",
      "............rrrrrrrrrrrrrrrrrrrrg...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................grrrrrrrrrrrrrrrrrrrr...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............rrrrrrrrrrrrrrrrrrrrg...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................g...................r...........",
      "............r...................grrrrrrrrrrrrrrrrrrrr...........",
      "............r...................g...............................",
      "............r...................g...............................",
      "............r...................g...............................",
      "............r...................g...............................",
      "............r...................g...............................",
      "............r...................g...............................",
      "............r...................g...............................",
      "............rrrrrrrrrrrrrrrrrrrrg...............................",
      "................................................................",
      "................................................................",
      "................................................................",
      "................................................................",
      "................................................................",
      "................................................................",
      "................................................................",
      "................................................................",
      "................................................................",
      "................................................................",
      "................................................................",
  };
  // The whole drawing is compared, so one stray pixel fails it. A side of 20 units covers 20
  // columns but about 13 rows, since the camera foreshortens y.
  EXPECT_EQ(Dibujo(TRAZA_SECTORES), golden);
}

TEST_F(TrazasSectoresFixture, TheFlagOnlyOptionOfTheSolidsMasksEverySectorOut) {
  Campo();
  // Flips bit 0 on. The same call further down flips it back off, since this function toggles and
  // does not set.
  ConmutaBitTrazaMundo(TRAZA_SECTORES_3D, 0);
  for (const std::string& f : Dibujo(TRAZA_SECTORES_3D)) EXPECT_EQ(f, std::string(kAncho, '.'));
  ConmutaBitTrazaMundo(TRAZA_SECTORES_3D, 0);
  int n = 0;
  // Counts every pixel drawn. Without this second half, an empty drawing could just as well mean
  // that the field lies out of view.
  for (const std::string& f : Dibujo(TRAZA_SECTORES_3D)) n += int(std::count_if(f.begin(), f.end(), [](char c) { return c != '.'; }));
  EXPECT_GT(n, 0) << "without the flag the solids show";
}

TEST_F(TrazasSectoresFixture, AMapWithoutZonesShowsEverySectorInOneGrey) {
  Campo();
  // The rows returned are ignored. The call is made for the list of colours it leaves behind.
  Dibujo(TRAZA_ZONAS_SECTORES_3D);
  // With no colours the loop at the end would check nothing and still pass.
  ASSERT_FALSE(colores_.empty());
  // A single pixel is enough, as this context serves only to convert colours.
  prueba::SuperficiePrueba s(1, 1);
  GEContextoGrafico ctx;
  ctx.Init(&s.s);
  const uint16_t gris = ctx.RGBToPixel(64, 64, 64), borde = ctx.RGBToPixel(128, 0, 0);
  // The third colour allowed is the grey at half strength. The mask clears the lowest bit of each
  // 5-6-5 channel so that the shift cannot spill into the next one: 0x4208 becomes 0x2104.
  for (uint16_t c : colores_) EXPECT_TRUE(c == gris || c == borde || c == uint16_t((gris & 0xF7DE) >> 1)) << c;
}

TEST_F(TrazasSectoresFixture, AHeightChangeRecomputesOnlyTheSectorAndItsNeighbours) {
  // The sector's height change reaches the trace cache through this service slot, so the real
  // marking function is put there before the map is loaded.
  test_support::ScopedValue<void (*)(CMapaSectores*, CSector*)> conMarca(g_ServiciosMundo.fnMarcaSectorCambiado,
                                                                         MarcaSectorCambiado);
  Campo();
  // Builds the records first. Marking works on cached records, so the change has to come after
  // them.
  CacheTrazasSectores(0);
  const TCacheMapaTrazas* c = GetCacheTrazas(0);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->grupo1.size(), 4u);
  CSector* s0 = c->grupo1[0].pSector;
  s0->SetAlturaPlana(5.0f);
  std::vector<int> marcados;
  for (const TDatosTrazaSector& d : c->grupo1) marcados.push_back(d.bCambiado);
  // In Campo's order, sector 1 shares a side with sector 0 along y and sector 2 along x. Sector 3
  // meets it at a corner only and stays unmarked.
  EXPECT_EQ(marcados, (std::vector<int>{1, 1, 1, 0})) << "the sector and its two side neighbours";
  EXPECT_EQ(c->grupo1[0].anillos[0].p0.z, 0.0f) << "nothing recomputed before the next trace";
  // The second pass recomputes the marked records and clears their marks. `c` is read again
  // afterwards, so the refresh has to happen in the same cache.
  CacheTrazasSectores(0);
  for (const TDatosTrazaSector& d : c->grupo1) EXPECT_EQ(d.bCambiado, 0);
  for (const TAnilloTraza& r : c->grupo1[0].anillos) EXPECT_EQ(r.p0.z, 5.0f);
  bool bVeLaAltura = false;
  // The neighbour's own floor is still at 0, so a point at 5 in its rings can only come from the
  // raised floor on the other side of the shared edge.
  for (const TAnilloTraza& r : c->grupo1[1].anillos) bVeLaAltura |= r.p2.z == 5.0f;
  EXPECT_TRUE(bVeLaAltura) << "the neighbour's side sees the new floor across";
}

// The physical zones' pages: bit 0 moves one page of six and is consumed; 13 zones start their
// pages at 0, 6 and 12, then at 0 again.
TEST_F(TrazasSectoresFixture, ZonePagesMoveSixAtATimeAndWrapAfterTheLast) {
  std::string t = "MAPA ZONAS\n";
  for (int z = 0; z < 13; ++z) t += "ZONA Z" + std::to_string(z) + "\n";
  // The one sector belongs to the first zone of each page, so every page has something to draw.
  t += Cuadrado(0, 0, "FLAGS 0x1\nALTURA 0\nZONAS Z0 Z6 Z12\n");
  Carga(t);
  ConmutaBitTrazaMundo(TRAZA_ZONAS_SECTORES, 1);  // the physical zones
  PrimeraZonaFisica() = 0;
  // Pages advance by six: 0 to 6, 6 to 12, then 18 lies beyond the 13 zones and gives 0, and then
  // 6 again.
  for (int32_t iEsperada : {6, 12, 0, 6}) {
    // Drawing clears bit 0, so the flip sets it again on each round. If it were left set, this
    // call would switch it off and the page would stop moving.
    ConmutaBitTrazaMundo(TRAZA_ZONAS_SECTORES, 0);
    Dibujo(TRAZA_ZONAS_SECTORES);
    EXPECT_EQ(PrimeraZonaFisica(), iEsperada);
    EXPECT_EQ(FlagsTrazaMundo(TRAZA_ZONAS_SECTORES) & 1u, 0u) << "bit 0 is consumed";
  }
  Dibujo(TRAZA_ZONAS_SECTORES);
  EXPECT_EQ(PrimeraZonaFisica(), 6) << "without bit 0 the page stays";
}

// A zone without first-group sectors has its name printed over its second-group ones.
TEST_F(TrazasSectoresFixture, AZoneOnlyInTheSecondGroupIsNamedOverItsSecondGroupSectors) {
  // Bit 1 selects the physical zones, which is the view that prints the zone name looked for here.
  ConmutaBitTrazaMundo(TRAZA_ZONAS_SECTORES, 1);
  std::string t = "MAPA ZONAS\nZONA ARRIBA\n";
  t += Cuadrado(0, 0, "FLAGS 0x1\nALTURA 0\n");
  t += Cuadrado(20, 0, "FLAGS 0x1\nALTURA 0\n");
  // An 18-unit square at (21, 1) lies inside the second one with a margin of 1 unit. DOBLE puts it
  // in the second group, and it is the only sector that names the zone.
  t += Cuadrado(21, 1, "FLAGS 0x1 DOBLE\nALTURA 0\nZONAS ARRIBA\n", 18);
  Carga(t);
  PrimeraZonaFisica() = 0;
  const std::vector<std::string> f = Dibujo(TRAZA_ZONAS_SECTORES);
  // White text in the rows of the squares, left of the second-group square's centre and right of it.
  auto blancos = [&](int x0, int x1) {
    int n = 0;
    for (int y = 20; y < 40; ++y)
      for (int x = x0; x < x1; ++x) n += f[size_t(y)][size_t(x)] == 'w';
    return n;
  };
  // The field starts near column 12 and the inner square's centre is 21 + 9 = 30 units further,
  // near column 42. Splitting at 40 leaves the name wholly in the right part.
  EXPECT_EQ(blancos(0, 40), 0) << "nothing over the first-group squares";
  EXPECT_GT(blancos(40, kAncho), 0) << "the name from the second-group square's centre";
}

}  // namespace

}  // namespace VELTA_UNICO
