// Mouse input of a world viewer over fake pickable things: picks in depth order with the
// interface's acceptance, the border clamp, bands of 4 camera units but not 3, modifier changes
// that end a band, the wheel, a horizontal camera that picks no floor, and the recorder that
// stands in for the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "AppWindow/EventoInput.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "RegistroInterfazVisores.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// The pickable things of scenario 0 and which of them lie under the point.
struct CosasPick {
  // Indexed by the iTipo constants. The fake walk hands out each list in stored order, which the
  // first-in-order expectations rely on.
  std::vector<TCandidatoPick> listas[3];
  std::set<const void*> bajoRaton;  // units, objects or dummies whose zone holds any point
  // Units the fake interface refuses; while this is empty it accepts every unit.
  std::set<const IBicho*> rechazados;
  // An object with no entry here has no hit, which is different from not being under the point.
  std::vector<std::pair<IObjetoMundo*, TVector3>> impactos;
  // A made-up address: the tests compare it and never look behind it.
  CSector* sector = reinterpret_cast<CSector*>(uintptr_t{0x40});
};
// The fake services are plain function pointers, so their lambdas cannot capture the fixture and
// reach its data through this pointer. It is valid between SetUp and TearDown.
CosasPick* g_pCosas = nullptr;

// The kind decides which pointer identifies a candidate, not which pointer is set: a dummy can
// carry a unit too, and then its key is still the dummy's address.
const void* Clave(const TCandidatoPick& c) {
  return c.iTipo == TCandidatoPick::OBJETO ? static_cast<const void*>(c.pObjeto)
         : c.iTipo == TCandidatoPick::DUMMY ? static_cast<const void*>(c.pDummy)
                                            : static_cast<const void*>(c.pBicho);
}

// Run twice: the zone tested a candidate at a time by the viewer, and in the world's own walk.
struct RatonVisor : ::testing::TestWithParam<bool> {
  MisionVisores mision;
  CosasPick cosas;
  // Both copies are taken when the fixture is constructed, before SetUp overwrites the global
  // tables, so TearDown can put the earlier services back.
  TServiciosPickVisor antesP = g_ServiciosPickVisor;
  TServiciosInterfazVisores antesI = g_ServiciosInterfazVisores;
  // A and B share x and y and differ by 50 in z, so their depths differ by the camera's z term
  // alone.
  BichoVisor a{"A", {100, 100, 0}}, b{"B", {100, 100, 50}}, c{"C", {300, 300, 0}};

  void SetUp() override {
    ASSERT_EQ(mision.Construye(TInfoVisor{0, 400, 300, 0, 1}), 0);
    g_pCosas = &cosas;
    auto& s = g_ServiciosMundoVisores;
    s.fnInterfazActiva = [] { return true; };
    // The floor answers at the camera point itself with height 0, so a pick that asks for it
    // always gets a sector.
    s.fnPickSector = [](int32_t, const GECamara&, const TPunto2F& p, TVector3& punto, CSector** ps) {
      punto = {p.x, p.y, 0};
      *ps = g_pCosas->sector;
      return true;
    };
    auto& p = g_ServiciosPickVisor;
    // Emptied first, so that in the per-candidate run fnRecorreEnPunto keeps its default and the
    // viewer has to test each zone itself.
    p = {};
    // A callback that returns false ends the walk, and any scenario but 0 has no candidates.
    p.fnRecorre = [](int32_t e, int32_t t, bool (*fn)(const TCandidatoPick&, void*), void* ctx) {
      if (e != 0) return;
      for (const TCandidatoPick& c : g_pCosas->listas[t])
        if (!fn(c, ctx)) return;
    };
    p.fnZonaEnPunto = [](const TCandidatoPick& c, const GECamara&, int32_t, int32_t) {
      return g_pCosas->bajoRaton.count(Clave(c)) > 0;
    };
    // The world's walk with the zone inside: fnRecorre (which a case may replace) filtered.
    if (GetParam())
      p.fnRecorreEnPunto = [](int32_t e, int32_t t, const GECamara&, int32_t, int32_t,
                              bool (*fn)(const TCandidatoPick&, void*), void* ctx) {
        // fnRecorre passes on a single context pointer, so the callback and its own context travel
        // together. The struct lives on the stack, which is enough because the walk ends before
        // this lambda returns.
        struct Destino {
          bool (*fn)(const TCandidatoPick&, void*);
          void* ctx;
        } d{fn, ctx};
        g_ServiciosPickVisor.fnRecorre(
            e, t,
            [](const TCandidatoPick& c, void* q) {
              const Destino& d = *static_cast<const Destino*>(q);
              // A candidate outside the zone answers true, meaning "go on"; one inside passes on
              // the callback's own answer, so a request to stop still stops the walk.
              return g_pCosas->bajoRaton.count(Clave(c)) == 0 || d.fn(c, d.ctx);
            },
            &d);
      };
    // The point is written only on a hit; without one the caller's value stays as it was.
    p.fnImpacto = [](const TCandidatoPick& c, const GECamara&, int32_t, int32_t, TVector3& punto) {
      for (const auto& [o, q] : g_pCosas->impactos)
        if (o == c.pObjeto) return punto = q, true;
      return false;
    };
    // Tests the projected reference point, not the unit's outline. Left and top edges count as
    // inside, right and bottom do not: x 198 with width 4 holds 198 up to but not including 202.
    p.fnZonaEnRect = [](const TCandidatoPick& c, const GECamara& cam, const TRect& r) {
      const TPunto2F q = cam.MundoAPantalla(c.vPos);
      return q.x >= float(r.x) && q.y >= float(r.y) && q.x < float(r.x + r.ancho) && q.y < float(r.y + r.alto);
    };
    p.fnAliadoChusmaUsable = [](const IBicho*) { return false; };
    RegistroInterfazVisores::Borra();
    // Conecta fills every slot, so the unit filter below must be set after it or it would be
    // replaced by one that accepts everything.
    RegistroInterfazVisores::Conecta(g_ServiciosInterfazVisores);
    g_ServiciosInterfazVisores.fnAceptaBicho = [](const IBicho* x) { return g_pCosas->rechazados.count(x) == 0; };
    a.m_uFlagsCursor = b.m_uFlagsCursor = FL_CUR_MANEJABLE;
    cosas.listas[TCandidatoPick::BICHO] = {Unidad(a), Unidad(b), Unidad(c)};
  }
  void TearDown() override {
    // The services go back before the pointer is cleared, because the fake callbacks dereference
    // it without a check.
    g_ServiciosPickVisor = antesP;
    g_ServiciosInterfazVisores = antesI;
    g_pCosas = nullptr;
  }
  // Copies the position at the time of the call. A unit moved afterwards needs a new candidate, or
  // the walk would still report its old place.
  static TCandidatoPick Unidad(BichoVisor& x) {
    TCandidatoPick k;
    k.iTipo = TCandidatoPick::BICHO, k.pBicho = &x, k.vPos = x.m_Pos.vPos;
    return k;
  }
  VentanaVisorMundo& v() { return *mision.g->GetVisor(0); }
  // A mouse event at a camera point of the view (zoom 1).
  void Evento(int32_t tipo, float cx, float cy, uint32_t mod = 0, int32_t rueda = 0) {
    // Turns the camera point into window coordinates: take off the view's origin, add the corner
    // of the drawing area. No zoom factor is applied, so the result holds for zoom 1 alone.
    const TRect& r = v().GetRectDibujo();
    TEventoInput e;
    e.iTipo = tipo;
    e.a = r.x + det::to_int32(cx - v().GetOrigen().x);
    e.b = r.y + det::to_int32(cy - v().GetOrigen().y);
    e.c = rueda, e.uModificadores = mod;
    v().EventoRaton(0, e);
  }
  std::vector<std::string> Lineas() {
    const auto& l = RegistroInterfazVisores::Lineas();
    return {l.begin(), l.end()};
  }
};

TEST_P(RatonVisor, PicksTheUnitNearestTheEyeThatTheInterfaceAccepts) {
  cosas.bajoRaton = {&a, &b};
  const GECamara& cam = *v().GetProyeccion();
  // Depth along the view, where smaller is nearer. Computing it from the live camera lets the test
  // find out which unit is in front instead of assuming the sign of m5.
  auto prof = [&](const TVector3& p) { return cam.m5 * p.z - (cam.m3 * p.x + cam.m4 * p.y) + cam.tz; };
  IBicho* cerca = prof(a.m_Pos.vPos) < prof(b.m_Pos.vPos) ? static_cast<IBicho*>(&a) : &b;
  IBicho* lejos = cerca == &a ? static_cast<IBicho*>(&b) : &a;
  TInfoPickVisor pick;
  v().PickMundo(10, 10, pick);
  EXPECT_EQ(pick.pBicho, cerca);
  EXPECT_EQ(pick.pSector, cosas.sector);
  EXPECT_EQ(pick.pCamara, &cam);
  // With the front unit refused, the pick must go on to the one behind rather than come back
  // empty.
  cosas.rechazados = {cerca};
  v().PickMundo(10, 10, pick);
  EXPECT_EQ(pick.pBicho, lejos);
  g_ServiciosMundoVisores.fnInterfazActiva = [] { return false; };
  v().PickMundo(10, 10, pick);
  EXPECT_EQ(pick.pBicho, nullptr) << "no interface, no scans";
  EXPECT_EQ(pick.pSector, cosas.sector);
}

TEST_P(RatonVisor, ObjectsKeepTheFirstUntilANearerHitAndDummiesTheFirstInOrder) {
  // Invented addresses again, used as identities; their order in the lists is what the
  // expectations depend on.
  auto* o1 = reinterpret_cast<IObjetoMundo*>(uintptr_t{0x100});
  auto* o2 = reinterpret_cast<IObjetoMundo*>(uintptr_t{0x200});
  auto* o3 = reinterpret_cast<IObjetoMundo*>(uintptr_t{0x300});
  auto* d1 = reinterpret_cast<CDummy*>(uintptr_t{0x1000});
  auto* d2 = reinterpret_cast<CDummy*>(uintptr_t{0x2000});
  for (auto* o : {o1, o2, o3}) {
    TCandidatoPick k;
    k.iTipo = TCandidatoPick::OBJETO, k.pObjeto = o;
    cosas.listas[TCandidatoPick::OBJETO].push_back(k);
  }
  for (auto* d : {d1, d2}) {
    TCandidatoPick k;
    k.iTipo = TCandidatoPick::DUMMY, k.pDummy = d, k.pBicho = &c;
    cosas.listas[TCandidatoPick::DUMMY].push_back(k);
  }
  const GECamara& cam = *v().GetProyeccion();
  // o1 has no hit: the first hit replaces it; of two hits the nearer one stays.
  const TVector3 pCerca{0, 0, 0}, pLejos{0, 0, 0};
  // Both points are the origin despite their names, so the depths tie. A later hit has to be
  // strictly nearer to replace an earlier one, and o2 stays.
  cosas.impactos = {{o2, pCerca}, {o3, pLejos}};
  cosas.bajoRaton = {o1, o2, o3, d1, d2};
  TInfoPickVisor pick;
  v().PickMundo(10, 10, pick);
  EXPECT_EQ(pick.pObjeto, o2) << "equal depths keep the earlier hit";
  cosas.impactos = {{o2, {0, 0, 0}}, {o3, {0, 0, 0}}};
  const float d0 = cam.m5 * 0 - 0 + cam.tz;
  // At height 0 the depth becomes tz - 10 * (m3 * m3 + m4 * m4), below the origin's tz unless both
  // factors are 0; the assertion after it rules that case out.
  const TVector3 mas{cam.m3 * 10, cam.m4 * 10, 0};  // larger m3 x + m4 y: a smaller depth
  cosas.impactos[1].second = mas;
  ASSERT_LT(cam.m5 * mas.z - (cam.m3 * mas.x + cam.m4 * mas.y) + cam.tz, d0);
  v().PickMundo(10, 10, pick);
  EXPECT_EQ(pick.pObjeto, o3);
  EXPECT_EQ(pick.pDummy, d1);
  cosas.bajoRaton = {o1, d2};
  v().PickMundo(10, 10, pick);
  EXPECT_EQ(pick.pObjeto, o1) << "a first candidate without a hit is still taken";
  EXPECT_EQ(pick.pDummy, d2);
}

TEST_P(RatonVisor, APointOnTheBorderIsClampedToTheDrawingArea) {
  const TRect& r = v().GetRectDibujo();
  TInfoPickVisor pick;
  // The first column of the area counts as inside and maps exactly to the view's origin.
  EXPECT_TRUE(v().Pick(&pick, r.x, r.y + 5));
  EXPECT_FLOAT_EQ(pick.fCamaraX, v().GetOrigen().x);
  // The answer is false, yet the pick is still filled in, with x held at the right edge. The next
  // check relies on that.
  EXPECT_FALSE(v().Pick(&pick, r.x + r.ancho + 50, r.y + 5)) << "outside the window";
  EXPECT_FLOAT_EQ(pick.fCamaraX, v().GetOrigen().x + float(r.ancho) / v().GetZoom());
}

TEST_P(RatonVisor, BandsOfFourUnitsSelectAndOfThreeGoToTheInterface) {
  // A stands under the view's point (200, 150), B and C elsewhere.
  const TPunto2F o = v().GetOrigen();
  a.m_Pos.vPos = v().GetProyeccion()->PantallaAMundo({o.x + 200.5f, o.y + 150.5f}, 0);
  // B stands 60 camera units to the right of A, beyond even the widest band below, which is 10
  // units.
  b.m_Pos.vPos = v().GetProyeccion()->PantallaAMundo({o.x + 260.5f, o.y + 150.5f}, 0);
  // Rebuilt because the candidates made in SetUp still hold the old positions.
  cosas.listas[TCandidatoPick::BICHO] = {Unidad(a), Unidad(b), Unidad(c)};
  const TPunto2F qa = v().GetProyeccion()->MundoAPantalla(a.m_Pos.vPos);
  // Starting 2 units before A's whole coordinate lets a band of 4 just enclose it: for 200.5 the
  // start is 198 and the band covers 198 to 202.
  const float x0 = std::floor(qa.x) - 2, y0 = std::floor(qa.y) - 2;
  Evento(EVI_RBUTTONDOWN, x0, y0);
  EXPECT_TRUE(v().m_bArrastreSeleccion);
  EXPECT_EQ(v().GetGestor()->GetCapturada(), &v());
  // The end corner follows the pointer, but 3 units on each side are too few for a selection, so
  // the release is passed on as an ordinary mouse event.
  Evento(EVI_MOUSEMOVE, x0 + 3, y0 + 3);
  EXPECT_FLOAT_EQ(v().m_fArrastreFinX, x0 + 3);
  Evento(EVI_RBUTTONUP, x0 + 3, y0 + 3);
  EXPECT_FALSE(v().m_bArrastreSeleccion);
  EXPECT_EQ(v().GetGestor()->GetCapturada(), nullptr);
  EXPECT_EQ(Lineas().back().rfind("Raton 518", 0), 0u) << Lineas().back();

  RegistroInterfazVisores::Borra();
  Evento(EVI_RBUTTONDOWN, x0, y0);
  // No move is sent in between: the release itself has to supply the end corner.
  Evento(EVI_RBUTTONUP, x0 + 4, y0 + 4);
  ASSERT_FALSE(Lineas().empty());
  EXPECT_EQ(Lineas().back(), "Seleccion 1") << "only A's reference point is inside";

  // Shift+Alt: every unit, to the developer selection.
  RegistroInterfazVisores::Borra();
  Evento(EVI_RBUTTONDOWN, x0, y0, MOD_SHIFT | MOD_ALT);
  EXPECT_TRUE(v().m_bArrastreTodos);
  Evento(EVI_RBUTTONUP, x0 + 10, y0 + 10, MOD_SHIFT | MOD_ALT);
  EXPECT_EQ(Lineas().back(), "Desarrollo 1");
  EXPECT_FALSE(v().m_bArrastreTodos) << "losing the capture ends it";
}

TEST_P(RatonVisor, ModifiersStartNoBandOrEndIt) {
  Evento(EVI_RBUTTONDOWN, 50, 50, MOD_CONTROL);
  EXPECT_FALSE(v().m_bArrastreSeleccion || v().m_bArrastreTodos);
  EXPECT_EQ(Lineas().back().rfind("Raton 516 2", 0), 0u) << "Ctrl still reaches the interface";
  Evento(EVI_RBUTTONUP, 50, 50, MOD_CONTROL);

  Evento(EVI_RBUTTONDOWN, 50, 50);
  ASSERT_TRUE(v().m_bArrastreSeleccion);
  // Shift pressed during the drag ends the band for good. The release at 90 is 40 units from the
  // start and without modifiers, yet it selects nothing.
  Evento(EVI_MOUSEMOVE, 70, 70, MOD_SHIFT);
  EXPECT_FALSE(v().m_bArrastreSeleccion);
  RegistroInterfazVisores::Borra();
  Evento(EVI_RBUTTONUP, 90, 90);
  EXPECT_EQ(Lineas(), std::vector<std::string>{"Raton 518 0 90.0 90.0"}) << "no selection";

  v().m_bArrastreTodos = 1;
  // The band over all units needs exactly Shift and Alt; Ctrl added to them ends it.
  v().ActualizaArrastre(MOD_SHIFT | MOD_ALT | MOD_CONTROL);
  EXPECT_FALSE(v().m_bArrastreTodos);
}

TEST_P(RatonVisor, WheelNotchesOtherOriginsAndLeaving) {
  // A turn of 240 is reported as 2, so one notch is 120.
  Evento(EVI_MOUSEWHEEL, 50, 50, 0, 240);
  EXPECT_EQ(Lineas().back(), "Rueda 2");
  const size_t n = Lineas().size();
  TEventoInput e;
  e.iTipo = EVI_LBUTTONDOWN;
  v().EventoRaton(1, e);
  EXPECT_EQ(Lineas().size(), n) << "not from the mission's input path";
  Evento(EVI_LBUTTONDBLCLK, 50, 50);
  EXPECT_EQ(Lineas().back().rfind("Raton 520", 0), 0u);
  v().RatonSale();
  EXPECT_EQ(Lineas().back(), "Fuera");
  EXPECT_FALSE(v().m_bRatonDentro);
}

TEST_P(RatonVisor, AHorizontalCameraPicksNoFloorButUnits) {
  const float p[3] = {1000, 700, 0};
  v().SetVista(1, p, -1, 0.0f, 0.0f, 1.0f, nullptr, true);
  ASSERT_TRUE(CamaraHorizontal(*v().GetProyeccion()));
  // Unlike the walk from SetUp, this one ignores the scenario number, so the lists are served
  // whichever one the viewer asks for.
  g_ServiciosPickVisor.fnRecorre = [](int32_t, int32_t t, bool (*fn)(const TCandidatoPick&, void*), void* ctx) {
    for (const TCandidatoPick& c : g_pCosas->listas[t])
      if (!fn(c, ctx)) return;
  };
  cosas.bajoRaton = {&c};
  TInfoPickVisor pick;
  v().PickMundo(10, 10, pick);
  // The fake floor service would still answer with a sector, so the empty result comes from the
  // viewer's own handling of a horizontal camera.
  EXPECT_EQ(pick.pSector, nullptr);
  EXPECT_EQ(pick.vMundo.x, 0);
  EXPECT_EQ(pick.vMundo.z, 0);
  EXPECT_EQ(pick.pBicho, &c);
}

TEST_P(RatonVisor, QuestionsOfTheWindowManager) {
  g_ServiciosPickVisor.fnTooltip = [](const TCandidatoPick& c) -> const char* {
    return c.iTipo == TCandidatoPick::BICHO ? c.pBicho->m_szToken : "objeto";
  };
  cosas.bajoRaton = {&c};
  const TRect& r = v().GetRectDibujo();
  EXPECT_STREQ(v().GetTooltip(r.x + 5, r.y + 5), "C");
  EXPECT_EQ(v().GetObjetoEnPunto(r.x + 5, r.y + 5).pBicho, &c);
  cosas.bajoRaton.clear();
  EXPECT_EQ(v().GetTooltip(r.x + 5, r.y + 5), nullptr);
  // This question takes no coordinates and uses the stored mouse position, set here by hand
  // because no move event was sent.
  v().m_nRatonX = r.x + 5, v().m_nRatonY = r.y + 5;
  EXPECT_EQ(v().GetBichoBajoRaton(), nullptr);
  cosas.bajoRaton = {&a, &b};
  EXPECT_EQ(v().GetBichoBajoRaton(), &a) << "the first in list order, no depth";
  EXPECT_EQ(v().GetCursor(), 0);
}

INSTANTIATE_TEST_SUITE_P(Zonas, RatonVisor, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "EnLote" : "PorCandidato"; });

TEST(RectArrastre, SmallerCornerAndTruncatedSides) {
  // The corners come in mixed order. The sides are 10.7 - 3.1 = 7.6 and 9.9 - 5.2 = 4.7, cut to 7
  // and 4, where rounding would give 8 and 5.
  const TRect r = VentanaVisorMundo::RectArrastre(10.7f, 5.2f, 3.1f, 9.9f);
  EXPECT_EQ(r.x, 3);
  EXPECT_EQ(r.y, 5);
  EXPECT_EQ(r.ancho, 7);
  EXPECT_EQ(r.alto, 4);
}

}  // namespace

}  // namespace VELTA_UNICO
