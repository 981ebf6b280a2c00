// The unit traces of a viewer over 400 units (300 cylinders and 100 prisms, every unit in the
// selectable, visible, colliding and occluding lists), against their natural baseline in one run:
// - traces 9 to 14 (units by trace kind and the five lists) against projecting the same unit
//   points and volume outlines with GECamara::MundoAPantalla and drawing the same crosses,
//   cylinders and lines over the same lists by hand;
// - trace 19 (the tokens) against printing each token at its projected point.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Memoria.h"
#include "Base/Poligono2D.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/TrazasUnidades.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Superficie.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/ZonasAvisoAtropello.h"
#include "Juego/Unidades/Bicho.h"
#include "Platform/DebugOutput.h"
#include "Platform/DisplayBackend.h"
#include "Ratios.h"

namespace {

// The first 100 units by index get the prism and the other 300 the cylinder.
constexpr int kBichos = 400, kPrismas = 100;
constexpr int kAncho = 640, kAlto = 480;

// One world, camera and 640x480 offscreen surface for all four benchmarks, so both sides of a
// ratio draw the same units through the same view. The two volumes are members shared by every
// unit, which is why the units only point at them.
struct Escena {
  std::unique_ptr<platform::DisplayBackend> dd = platform::create_headless_display_backend();
  GESuperficieDD sup;
  GEContextoGrafico ctx;
  CMundo mundo;
  GECamara cam;
  Cilindro cilindro;
  Poligono prisma;
  std::vector<CBicho*> bichos;
  TParametrosVista vista{0, 0, 1};

  Escena() {
    platform::set_debug_output_sink([](std::string_view) {});
    InicializaBase();
    g_pMundo = &mundo;
    sup.CreaOffscreen(dd.get(), kAncho, kAlto, true, 16, 0xF800, 0x07E0, 0x001F);
    ctx.Init(&sup);
    cam.Init(det::angle_from_degrees(30), det::angle_from_degrees(45), {0, 0, 0});
    cilindro.Init(40, 8);
    CPoligono2D c;
    c.SetNumPuntos(4);
    // A 40 by 20 rectangle centred on the origin, so each prism turns about its unit's position.
    c[0] = {-20, -10}, c[1] = {-20, 10}, c[2] = {20, 10}, c[3] = {20, -10};
    prisma.InitDePuntos(30, c);
    // The fixed seed gives the same layout in every run of a build.
    std::mt19937 rng(1060);
    std::uniform_real_distribution<float> xy(0.0f, 600.0f);
    for (int i = 0; i < kBichos; ++i) {
      auto* b = new CBicho;
      // The longest token, UNIDAD399, takes 10 bytes with its terminator.
      char sz[16];
      std::snprintf(sz, sizeof sz, "UNIDAD%d", i);
      b->SetToken(sz);
      b->m_Pos = {{xy(rng), xy(rng), 0.0f}, nullptr};
      b->m_aAngulo = static_cast<uint32_t>(rng());
      // Kinds 0 to 5 in turn: 400 units leave 67 in each of kinds 0 to 3 and 66 in 4 and 5.
      b->m_iTipoTraza = i % 6;
      // The cast gives the conditional a common type, as the two volume classes do not convert to
      // each other.
      b->m_pVolColision = i < kPrismas ? static_cast<CVolumenColision*>(&prisma) : &cilindro;
      mundo.MeteBicho(b);
      mundo.MeteBichoEnListas(b, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_OCLU);
      bichos.push_back(b);
    }
    // The lists are deferred ones, so the loop's additions are applied here, before any benchmark
    // walks them.
    mundo.AplicaListasDiferidas();
    // The view on the units' middle.
    const TPunto2F m = cam.MundoAPantalla({300, 300, 0});
    // Takes half the surface off the projected middle, so world point (300, 300, 0) lands at about
    // pixel (320, 240).
    vista = {m.x - kAncho / 2.0f, m.y - kAlto / 2.0f, 1.0f};
  }
  // Members die in reverse order, the volumes before mundo, so the units let go of them first.
  ~Escena() {
    for (CBicho* b : bichos) b->m_pVolColision = nullptr;
    g_pMundo = nullptr;
  }
  TPasoTraza Paso() const { return TPasoTraza(TProyeccionTraza(&cam, vista), 0, 0); }

  // The baseline's projection: the camera, the view transform, truncation.
  TPixelTraza Pixel(const TVector3& p) const {
    // The view's corner comes off before the zoom: with vista.x at 10 and zoom 1, a screen x of
    // 330 gives pixel 320.
    const TPunto2F s = cam.MundoAPantalla(p);
    return {TruncaPixel((s.x - vista.x) * vista.zoom), TruncaPixel((s.y - vista.y) * vista.zoom)};
  }
  void Linea(const TVector3& a, const TVector3& b, uint16_t c) {
    const TPixelTraza p = Pixel(a), q = Pixel(b);
    ctx.Linea(p.x, p.y, q.x, q.y, c);
  }
  // One unit as the list traces draw it, written out: its cross, its volume and heading line.
  void DibujaDirecto(const CBicho& b, uint16_t uColor) {
    const TPixelTraza c = Pixel(b.m_Pos.vPos);
    // The arms are fixed in pixels: a centre at (320, 240) gives strokes from (315, 245) to (325,
    // 235) and from (325, 245) to (315, 235).
    ctx.Linea(c.x - 5, c.y + 5, c.x + 5, c.y - 5, uColor);
    ctx.Linea(c.x + 5, c.y + 5, c.x - 5, c.y - 5, uColor);
    const CVolumenColision& v = *b.m_pVolColision;
    const TVector3& o = b.m_Pos.vPos;
    if (v.m_eTipo == CVolumenColision::VOL_CILINDRO) {
      const float r = static_cast<const Cilindro&>(v).m_fRadio;
      // These lengths carry no zoom factor, unlike Pixel, and rely on the scene's zoom being 1.
      ctx.CilindroUnColor(c.x, c.y, TruncaPixel(r), TruncaPixel(-r * cam.m5), TruncaPixel(-v.m_fAltura * cam.m8),
                          uColor, 1);
      // The heading line runs three radii from the centre, 24 units for the radius of 8; prisms
      // get none.
      const TVector2 d = det::heading_vector(b.m_aAngulo);
      Linea(o, {o.x + 3 * r * d.x, o.y + 3 * r * d.y, o.z}, uColor);
      return;
    }
    // The scene has just two volume types, so whatever is not a cylinder can be cast to the prism.
    const Poligono& p = static_cast<const Poligono&>(v);
    CPoligono2D q;
    q.SetNumPuntos(p.m_Vertices.GetNumPuntos());
    // The outline is placed in a local copy, since the next unit needs the shared prism in its own
    // frame.
    ColocaPoligono(p.m_Vertices, q, {o.x, o.y}, b.m_aAngulo);
    const uint32_t n = q.GetNumPuntos();
    for (uint32_t i = 0; i < n; ++i) {
      // The remainder closes the outline: with four corners, corner 3 joins corner 0. Each corner
      // adds a base edge, a top edge and an upright, 12 lines a prism.
      const TVector2 a = q[i], e = q[(i + 1) % n];
      Linea({a.x, a.y, o.z}, {e.x, e.y, o.z}, uColor);
      Linea({a.x, a.y, o.z + p.m_fAltura}, {e.x, e.y, o.z + p.m_fAltura}, uColor);
      Linea({a.x, a.y, o.z}, {a.x, a.y, o.z + p.m_fAltura}, uColor);
    }
  }
};

// Built on the first call and kept until the program ends. Each benchmark calls it ahead of its
// loop, so the set-up is never timed.
Escena& LaEscena() {
  static Escena e;
  return e;
}

void BM_TrazasListas(benchmark::State& state) {
  Escena& e = LaEscena();
  // The camera and view stay put, so one step serves every iteration.
  const TPasoTraza paso = e.Paso();
  for (auto _ : state)
    for (int32_t i : {TRAZA_LISTA_BICHOS, TRAZA_CHOCABLES, TRAZA_SELECCIONABLES, TRAZA_VISIBLES, TRAZA_SENTENCIADOS,
                      TRAZA_OCLUSORES})
      DibujaTrazaUnidades(i, e.ctx, paso);
}
BENCHMARK(BM_TrazasListas)->Unit(benchmark::kMicrosecond);

void BM_ListasDirectas(benchmark::State& state) {
  Escena& e = LaEscena();
  CMundo& m = e.mundo;
  const uint16_t c = e.ctx.RGBToPixel(0, 0, 255);
  for (auto _ : state) {
    // Trace 9's walk, then the four non-empty lists.
    for (auto* n = m.m_lBichos.m_Lista.Primero(); n; n = m.m_lBichos.m_Lista.Siguiente(n))
      e.DibujaDirecto(*static_cast<CBicho*>(n->m_Elemento), c);
    // The sentenced list is left out because no unit was put in it. With the walk above, each
    // iteration draws 5 x 400 = 2,000 units. The downcast holds because the scene puts only CBicho
    // objects in these lists.
    for (CListaDiferida<IBicho*>* l : {&m.m_lBichosChoc, &m.m_lBichosSele, &m.m_lBichosVisi, &m.m_lBichosOclu})
      for (auto* n = l->m_Lista.Primero(); n; n = l->m_Lista.Siguiente(n))
        e.DibujaDirecto(*static_cast<CBicho*>(n->m_Elemento), c);
  }
}
BENCHMARK(BM_ListasDirectas)->Unit(benchmark::kMicrosecond);

void BM_TrazaTokens(benchmark::State& state) {
  Escena& e = LaEscena();
  const TPasoTraza paso = e.Paso();
  for (auto _ : state) DibujaTrazaUnidades(TRAZA_TOKEN_BICHOS, e.ctx, paso);
}
BENCHMARK(BM_TrazaTokens)->Unit(benchmark::kMicrosecond);

void BM_TokensDirectos(benchmark::State& state) {
  Escena& e = LaEscena();
  const uint16_t c = e.ctx.RGBToPixel(255, 255, 0);
  for (auto _ : state)
    for (CBicho* b : e.bichos) {
      // Projected inside the loop, so the baseline pays for 400 projections as well as 400 prints.
      const TPixelTraza p = e.Pixel(b->m_Pos.vPos);
      GEContextoGrafico::Printf(&e.ctx, p.x, p.y, c, 0, "%s", b->m_szToken);
    }
}
BENCHMARK(BM_TokensDirectos)->Unit(benchmark::kMicrosecond);

}  // namespace

// The benchmarks are named by strings, which must follow any renaming of the functions. The goal
// of 2.0 is on the first one's time over the second's: 900 against 500 microseconds is 1.8 and
// meets it.
VELTA_BENCHMARK_MAIN({"unit traces 9-14 over 400 units / the same drawing by hand", "BM_TrazasListas",
                      "BM_ListasDirectas", velta_bench::Measure::Time, 2.0, false},
                     {"token trace over 400 units / the tokens printed by hand", "BM_TrazaTokens", "BM_TokensDirectos",
                      velta_bench::Measure::Time, 2.0, false})
