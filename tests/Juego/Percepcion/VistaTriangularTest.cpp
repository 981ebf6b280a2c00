// The triangular sight: what it sees on a sector map by day and night, its tick phases and
// publication, its switch, its lists, its panel and its saved form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Percepcion/VistaTriangular.h"

namespace VELTA_UNICO {

namespace {

using Bytes = std::vector<uint8_t>;
// A unit can be seen only if its visibility flags share a bit with the sight's m_auPuedeVer. Units
// carry this bit by default, and SetUp gives it to the sight.
constexpr uint32_t kAliado = 0x2;

// EXPECT is used because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one.
Bytes Graba(VistaTriangular& v) {
  StreamMemoria s;
  EXPECT_EQ(v.grabacarga(true, &s), 0);
  return s.datos;
}

int32_t Carga(VistaTriangular& v, const Bytes& b) {
  StreamMemoria s;
  s.datos = b;
  return v.grabacarga(false, &s);
}

// Ground from -1500 to 1700 each way in 400-wide squares (the lines y = 0 and y = -200 cross no
// corner); one square (500..900 x -300..100) is a wall when asked.
std::string Suelo(bool bMuro) {
  // Each axis takes eight squares, starting at -1500, -1100 and so on up to 1300. The wall is
  // chosen by exact comparison, so 500 and -300 must remain start values of that grid.
  std::string s;
  for (int x = -1500; x < 1700; x += 400)
    for (int y = -1500; y < 1700; y += 400)
      s += prueba::Cuadrado(float(x), float(y), 400, 0, bMuro && x == 500 && y == -300 ? "OCLUSOR" : "TRANSITABLE");
  return s;
}

struct Unidad {
  CBicho b;
  Unidad(const char* szToken, CMapaSectores* pMapa, float x, float y) {
    b.SetToken(szToken);
    auto* c = new Cilindro();
    c->Init(50.0f, 10.0f);
    b.m_pVolColision = c;
    b.m_uFlagsVisibilidad[0] = kAliado;
    Pon(pMapa, x, y);
  }
  // The sector is looked up again with each move, so position and sector cannot disagree.
  void Pon(CMapaSectores* pMapa, float x, float y) {
    b.m_Pos = {{x, y, 0.0f}, pMapa->GetSector(x, y, 0)};
  }
};

// Declaration order matters: mapa comes from mapas, servicios from mundo, and vigia needs mapa.
// Loading finds units by token among those noted in mundo, which is why SetUp and Otro note each
// one.
struct Mirada : ::testing::Test {
  std::unique_ptr<CMapasSectores> mapas = prueba::CargaTexto(Suelo(false));
  CMapaSectores* mapa = &mapas->m_pMapas[0];
  TablaBichos mundo;
  ScopedMundoGrabacarga servicios{mundo};
  Unidad vigia{"VIGIA", mapa, 0, 0};
  VistaTriangular v;
  // Units are held by pointer so that their addresses stay fixed when the vector grows. The world
  // table, the grid and references returned by Otro depend on that.
  std::vector<std::unique_ptr<Unidad>> otros;

  void SetUp() override {
    ASSERT_EQ(v.Init(nullptr, &vigia.b), 0);
    v.m_auPuedeVer[0] = kAliado;
    mundo.Anota(&vigia.b);
  }
  Unidad& Otro(float x, float y, const char* szToken = "OTRO") {
    otros.push_back(std::make_unique<Unidad>(szToken, mapa, x, y));
    mundo.Anota(&otros.back()->b);
    return *otros.back();
  }
  // One look: the grid filled as the world does it, the phase set so that this run looks.
  void Mira() {
    // Pon does not touch the grid, so it is emptied and refilled before each look. Otherwise moved
    // units would still be filed under their old place.
    CRejilla& r = mapa->m_HashBichosVisibles;
    r.Limpia();
    r.InsertaBicho(&vigia.b);
    for (auto& u : otros) r.InsertaBicho(&u->b);
    v.m_byFase = 0;
    v.Run();
  }
  // Phase 1 makes the run publish the lists already gathered, without looking again.
  void Publica() {
    v.m_byFase = 1;
    v.Run();
  }
  // The near flag is written only when the unit is found; otherwise the caller's value is left
  // alone.
  bool Ve(const CBicho& b, uint8_t* pbyCerca = nullptr) const {
    for (int32_t i = 0; i < v.GetVistos()->Num(); ++i)
      if ((*v.GetVistos())[i].ref.Get() == &b) {
        if (pbyCerca) *pbyCerca = (*v.GetVistos())[i].byCerca;
        return true;
      }
    return false;
  }
};

// A point at a distance and a bearing (degrees off the heading +x).
TVector2 A(float d, float grados) {
  // Positive bearings turn towards +y: 600 at 40 degrees is about (460, 386).
  const double r = grados * 3.14159265358979 / 180.0;
  return {float(d * std::cos(r)), float(d * std::sin(r))};
}

TEST_F(Mirada, RangesByDayAndNightPostureLightAndPitch) {
  struct Caso {
    const char* szQue;
    float d, grados;
    TEstadoFisico estado;
    uint32_t uFlags;
    bool bNoche;
    uint32_t aInclinacion;
    bool bVisto;
    uint8_t byCerca;
  };
  const uint32_t k60 = det::angle_from_degrees(60.0), k90 = det::angle_from_degrees(90.0);
  // Distances come in pairs around each limit. By day 340 in and 360 out fits 700 halved for
  // crouching; at night 460 and 470 fit two thirds of 700, about 467, and 230 and 240 fit both
  // cuts together, about 233. A 60 degree pitch scales by its cosine, 0.5, and the near limit
  // shrinks too, so 340 is then seen but not near.
  const Caso casos[] = {
      {"standing 600 ahead", 600, 0, FST_ANDANDO, 0, false, 0, true, 0},
      {"standing 300 ahead is near", 300, 0, FST_ANDANDO, 0, false, 0, true, 1},
      {"600 at 40 degrees off", 600, 40, FST_ANDANDO, 0, false, 0, false, 0},
      {"600 at 25 degrees off", 600, 25, FST_ANDANDO, 0, false, 0, true, 0},
      {"beyond 700", 710, 0, FST_ANDANDO, 0, false, 0, false, 0},
      {"crouched at 340", 340, 0, FST_AGACHADO, 0, false, 0, true, 1},
      {"crouched at 360", 360, 0, FST_AGACHADO, 0, false, 0, false, 0},
      {"small for sight at 360", 360, 0, FST_ANDANDO, FL_CANIJO_PARA_VISTA, false, 0, false, 0},
      {"night standing 460", 460, 0, FST_ANDANDO, 0, true, 0, true, 0},
      {"night standing 470", 470, 0, FST_ANDANDO, 0, true, 0, false, 0},
      {"night lit at 690", 690, 0, FST_ANDANDO, FL_BICHO_ILUMINADO, true, 0, true, 0},
      {"night crouched 230", 230, 0, FST_AGACHADO, 0, true, 0, true, 1},
      {"night crouched 240", 240, 0, FST_AGACHADO, 0, true, 0, false, 0},
      {"pitch 60 halves the range: 340", 340, 0, FST_ANDANDO, 0, false, k60, true, 0},
      {"pitch 60 halves the range: 360", 360, 0, FST_ANDANDO, 0, false, k60, false, 0},
      {"pitch 90 sees nothing", 10, 0, FST_ANDANDO, 0, false, k90, false, 0},
  };
  Unidad& o = Otro(0, 0);
  for (const Caso& c : casos) {
    const TVector2 p = A(c.d, c.grados);
    o.Pon(mapa, p.x, p.y);
    o.b.m_eEstadoFisico = c.estado;
    // Overwriting the flags also clears the seen mark left by the previous case, so the check on
    // it below proves that this look set it.
    o.b.m_uFlagsBicho = c.uFlags;
    v.m_bNocturna = c.bNoche ? 1 : 0;
    v.m_aInclinacionCabeza = c.aInclinacion;
    // A remembered unit is seen up to 1050 instead of 700, so without this the 710 case would
    // wrongly count as in sight after the 600 one.
    v.VaciaVistos();  // the previous list then holds nothing of the unit
    Mira();
    // 9 is neither near nor far, so a flag that was not filled in cannot pass as a valid one.
    uint8_t byCerca = 9;
    EXPECT_EQ(Ve(o.b, &byCerca), c.bVisto) << c.szQue;
    if (c.bVisto) {
      EXPECT_EQ(byCerca, c.byCerca) << c.szQue;
      EXPECT_TRUE(o.b.m_uFlagsBicho & FL_BICHO_VISTO_AUX) << c.szQue;
    }
  }
}

TEST_F(Mirada, AUnitOnceSeenStaysInSightOneAndAHalfTimesFurther) {
  Unidad& o = Otro(690, 0);
  Mira();
  ASSERT_TRUE(Ve(o.b));
  // The limit for a unit in the previous list is 700 * 1.5 = 1050: 800 and 1040 are kept, and 1060
  // is lost. Each successful look renews the memory, and one miss ends it.
  for (float x : {800.0f, 1040.0f}) {
    o.Pon(mapa, x, 0);
    Mira();
    EXPECT_TRUE(Ve(o.b)) << x;
  }
  o.Pon(mapa, 1060, 0);
  Mira();
  EXPECT_FALSE(Ve(o.b));
  o.Pon(mapa, 1040, 0);
  Mira();
  EXPECT_FALSE(Ve(o.b)) << "lost, it needs the normal range again";
}

TEST_F(Mirada, ShapesKindsWallsAndTheOwner) {
  Unidad& detras = Otro(-300, 0, "DETRAS");
  Unidad& delante = Otro(300, 0, "DELANTE");
  Mira();
  EXPECT_TRUE(Ve(delante.b));
  EXPECT_FALSE(Ve(detras.b));
  EXPECT_FALSE(Ve(vigia.b)) << "never itself";
  // The circular shape ignores bearing, so the unit 300 behind comes into sight.
  v.SetSubtipo(VistaTriangular::CIRCULAR);
  Mira();
  EXPECT_TRUE(Ve(detras.b));
  v.SetSubtipo(3);
  v.SetSubtipo(4);
  EXPECT_EQ(v.GetSubtipo(), 3u) << "4 is ignored";
  Mira();
  EXPECT_EQ(v.GetVistos()->Num(), 0) << "subtype 3 sees nothing";
  v.SetSubtipo(VistaTriangular::QUESITO);
  // 0x1 and the units' 0x2 have no bit in common, so a unit straight ahead at 300 stays unseen.
  v.m_auPuedeVer[0] = 0x1;
  Mira();
  EXPECT_FALSE(Ve(delante.b)) << "no shared kind";

  // A wall square between the eye and a unit hides it.
  auto conMuro = prueba::CargaTexto(Suelo(true));
  CMapaSectores* m = &conMuro->m_pMapas[0];
  vigia.Pon(m, 0, -200);
  delante.Pon(m, 300, -200);
  detras.Pon(m, 1000, -200);
  // Mira fills the grid of mapa, so it must point at the walled map while the units stand there.
  mapa = m;
  v.m_auPuedeVer[0] = kAliado;
  // With a range of 1200 the unit at 1000 is within reach, so only the wall from x 500 to 900 can
  // hide it. The unit at 300 stands in front of the wall.
  v.SetRangoMaximo(1200.0f);
  Mira();
  EXPECT_TRUE(Ve(delante.b));
  EXPECT_FALSE(Ve(detras.b)) << "behind the wall";
  // The walled map is local and is destroyed at the end of this test. The units go back to the
  // fixture's map first so that they keep no pointer into its sectors.
  mapa = &mapas->m_pMapas[0];
  for (Unidad* u : {&vigia, &delante, &detras}) u->Pon(mapa, 0, 0);
}

TEST_F(Mirada, AnObeliskSeesItsNearFanAndTheStripBeyond) {
  v.SetSubtipo(VistaTriangular::OBELISCO);
  // Zero amplitude leaves the near fan and the strip to do the seeing. (15, 8) is 17 away, inside
  // the default peak range of 20; at 500 ahead, 5 off the axis is in the strip and 60 is not.
  v.SetAmplitud(0);
  Unidad& cerca = Otro(15, 8, "FAN");
  Unidad& franja = Otro(500, 5, "FRANJA");
  Unidad& fuera = Otro(500, 60, "FUERA");
  Mira();
  EXPECT_TRUE(Ve(cerca.b));
  EXPECT_TRUE(Ve(franja.b));
  EXPECT_FALSE(Ve(fuera.b));
}

// Units whose tokens differ in parity look on alternate ticks; a look marks at once, the tick
// after publishes (marks again) and moves entries of other scenarios to the previous list.
TEST_F(Mirada, PhasesAlternateAndPublicationMarksOrMoves) {
  VistaTriangular par, impar;
  CBicho a, b;
  a.SetToken("AB");  // 0*'A' + 1*'B' = 66, even
  b.SetToken("AC");  // 67, odd
  ASSERT_EQ(par.Init(nullptr, &a), 0);
  ASSERT_EQ(impar.Init(nullptr, &b), 0);
  EXPECT_EQ(par.m_byFase, 1);
  EXPECT_EQ(impar.m_byFase, 0);

  Unidad& o = Otro(300, 0);
  mapa->m_HashBichosVisibles.Limpia();
  mapa->m_HashBichosVisibles.InsertaBicho(&o.b);
  // Each run flips the phase, so from here plain Run calls alternate: publish, look, publish.
  v.m_byFase = 1;
  v.Run();  // a publication of nothing
  EXPECT_EQ(v.GetVistos()->Num(), 0);
  v.Run();  // a look
  ASSERT_TRUE(Ve(o.b));
  // The look has already set the mark. Clearing it shows that publication sets it again by itself.
  o.b.m_uFlagsBicho &= ~FL_BICHO_VISTO_AUX;
  v.Run();  // publication
  EXPECT_TRUE(o.b.m_uFlagsBicho & FL_BICHO_VISTO_AUX);
  EXPECT_TRUE(Ve(o.b));
  o.b.m_iEscenario = 1;
  // The last run published, so the next would be a look. Publica forces the phase in order to test
  // what publication does with a unit in another scenario.
  Publica();
  EXPECT_FALSE(Ve(o.b));
  ASSERT_EQ(v.GetVistosAntes()->Num(), 1);
  EXPECT_EQ((*v.GetVistosAntes())[0].ref.Get(), &o.b);
}

TEST_F(Mirada, SwitchingOffWaitsForTheNextLookAndTheListsGrowByFour) {
  v.SetSubtipo(VistaTriangular::CIRCULAR);
  // The units run from x 100 to 340, all within range. The list must keep them in the order they
  // were put in the grid.
  for (int i = 0; i < 13; ++i) Otro(100.0f + 20.0f * float(i), 50.0f, ("U" + std::to_string(i)).c_str());
  Mira();
  ASSERT_EQ(v.GetVistos()->Num(), 13);
  EXPECT_EQ(v.GetVistos()->Capacidad(), 16) << "8, then 12, then 16";
  for (int i = 0; i < 13; ++i) EXPECT_EQ((*v.GetVistos())[i].ref.Get(), &otros[size_t(i)]->b);

  // Activa only records the request. The next look applies it, emptying both lists; a publication
  // in between changes nothing.
  v.Activa(false);
  EXPECT_TRUE(v.EstaActiva());
  Publica();
  EXPECT_EQ(v.GetNumBichosVistos(), 13) << "still reported until the next look";
  Mira();
  EXPECT_FALSE(v.EstaActiva());
  EXPECT_EQ(v.GetNumBichosVistos(), 0);
  EXPECT_EQ(v.GetVistosAntes()->Num(), 0);
  DebugTraceList t;
  t.Init();
  ASSERT_TRUE(v.DebugInfo(&t));
  EXPECT_EQ(std::string(t.GetTitulo(0)), "VISTA: General");
  // rfind starting at position 0 can match only at the very beginning, so this is a prefix test.
  EXPECT_EQ(std::string(t.GetBody(0)).rfind("VistaActiva: NO\n", 0), 0u);
  Mira();
  EXPECT_EQ(v.GetNumBichosVistos(), 0) << "an inactive sight does not look";
  // Switching on also waits for the next look, but that same look already sees, so one Mira is
  // enough to find all 13.
  v.Activa(true);
  Mira();
  EXPECT_EQ(v.GetNumBichosVistos(), 13);
}

TEST_F(Mirada, ADestroyedTargetReadsNullAndIsMovedOutAtPublication) {
  Otro(300, 0);
  Mira();
  ASSERT_EQ(v.GetNumBichosVistos(), 1);
  // Destroying the unit does not remove its entry; the reference just reads null. The entry stays
  // in the current list until publication moves it to the previous one, still null.
  otros.clear();
  EXPECT_EQ(v.GetBichoVisto(0), nullptr);
  Publica();
  EXPECT_EQ(v.GetNumBichosVistos(), 0);
  ASSERT_EQ(v.GetVistosAntes()->Num(), 1);
  EXPECT_EQ((*v.GetVistosAntes())[0].ref.Get(), nullptr);
}

TEST_F(Mirada, ThePanelsNameTheSeenAndTheKinds) {
  Otro(300, 0, "CERCANO");
  Otro(600, 0, "LEJANO");
  // Five bits are set, 0x1, 0x2, 0x8, 0x10 and 0x10000000, and the panel lists five kinds.
  v.m_auPuedeVer[0] = 0x10000019 | kAliado;
  v.m_fAlturaOjo = 80.0f;
  Mira();
  DebugTraceList t;
  t.Init();
  ASSERT_TRUE(v.DebugInfo(&t));
  ASSERT_EQ(t.GetNumEntradas(), 2);
  // The literal is split after \xED because a hex escape takes in all the hex digits that follow,
  // and the "a" is one.
  EXPECT_EQ(std::string(t.GetBody(0)),
            "VistaActiva: SI\nBichos que estoy viendo:\nCERCANO\t Cerca\nLEJANO\t Lejos\nAsomados que ver\xED" "a:\n"
            "Flags que puedo ver:\nSOLDADO\nALIADO\nPATRULLERO\nMETRALLERO\nMORSA\nMirandoPorPeriscopio.\n");
  EXPECT_EQ(std::string(t.GetTitulo(1)), "VISTA: Triangular");
  EXPECT_NE(std::string(t.GetBody(1)).find("Subtipo de Vista Triangular: QUESITO\n"), std::string::npos);
  EXPECT_NE(std::string(t.GetBody(1)).find("Rango Maximo     : 700.000000\n"), std::string::npos);
}

TEST_F(Mirada, TheHeadTurnsTowardsAPointByItsSpeed) {
  Mira();  // the ranges come with the first look
  // The point lies at +90 degrees, but one call turns the head by at most the speed: 0 to 2.
  // Aiming at -90 then brings it back from 2 to 0.
  v.m_aVelGiroCabeza = det::angle_from_degrees(2.0);
  v.MiraAPunto({0, 100, 0});
  EXPECT_EQ(v.GetAnguloCabeza(), det::angle_from_degrees(2.0));
  v.MiraAPunto({0, -100, 0});
  EXPECT_EQ(v.GetAnguloCabeza(), 0u);
  // With 180 degrees allowed per call, the head stops exactly at -90 instead of overshooting.
  v.m_aVelGiroCabeza = det::angle_from_degrees(180.0);
  v.MiraAPunto({0, -100, 0});
  EXPECT_EQ(v.GetAnguloCabeza(), det::angle_from_degrees(-90.0));
  EXPECT_TRUE(v.VePuntoCercano({100, 0, 0}));
  EXPECT_FALSE(v.VePuntoCercano({400, 0, 0})) << "beyond the near range";
}

// ---- Saved form ----

// 1 initialised + 16 state + 8 kinds + owner "VIGIA" (4 + 6) + four empty lists (16).
constexpr size_t kInicioBloque = 1 + 16 + 8 + 10 + 16;

TEST_F(Mirada, AFreshSightSavesOneZeroByteAndInitialisationGivesTheDefaults) {
  VistaTriangular nueva;
  EXPECT_EQ(Graba(nueva), Bytes{0});
  VistaTriangular w;
  // A non-default value is planted so that the read has something to reset, even though the body
  // is a single zero byte.
  w.m_aAmplitud = 5;
  EXPECT_EQ(Carga(w, Bytes{0}), 0);
  EXPECT_FALSE(w.m_bInicializado);
  EXPECT_EQ(w.m_aAmplitud, 0u) << "a read resets first";

  EXPECT_EQ(v.m_iTipo, 1);
  EXPECT_TRUE(v.EstaActiva());
  // 0x2AAAAAAA is a sixth of 2^32 and 0x55555555 a third: 60 and 120 degrees when 2^32 is a full
  // turn.
  EXPECT_EQ(v.GetAmplitud(), 0x2AAAAAAAu);
  EXPECT_EQ(v.GetAmplitudObelisco(), 0x55555555u);
  EXPECT_FLOAT_EQ(v.GetRangoMaximo(), 700.0f);
  EXPECT_FLOAT_EQ(v.GetRangoPicoObelisco(), 20.0f);
  EXPECT_EQ(v.m_aVelGiroCabeza, 0u) << "no node: no head speed";
  v.m_auPuedeVer[0] = 0;
  const Bytes b = Graba(v);
  // The block starts at byte 51, 1 + 16 + 8 + 10 + 16, which holds only while the lists are empty
  // and the owner's token has five letters.
  ASSERT_EQ(b.size(), kInicioBloque + VistaTriangular::TAM_BLOQUE);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(LeeU32(b, 1), 1u) << "active";
  EXPECT_EQ(LeeU32(b, 5), 1u) << "kind";
  EXPECT_EQ(b[9], 129) << "trace colour";
  // Byte 25 is 1 + 16 + 8. The length counts the terminator, so "VIGIA" gives 6.
  EXPECT_EQ(LeeU32(b, 25), 6u) << "the owner's token length";
  EXPECT_EQ(LeeU32(b, kInicioBloque + 0), 0x2AAAAAAAu);
  EXPECT_EQ(LeeU32(b, kInicioBloque + 64), 0x55555555u);
  // Padding must be written as zeros; stray memory there would break the byte-for-byte comparison
  // of two saves.
  for (size_t i : {77u, 78u, 79u, 98u, 99u}) EXPECT_EQ(b[kInicioBloque + i], 0) << "padding at " << i;
}

TEST_F(Mirada, ASightRoundTripsWithItsListsAndDropsUnitsThatAreGone) {
  Unidad& cerca = Otro(300, 0, "CERCA");
  Unidad& lejos = Otro(600, 0, "LEJOS");
  Mira();
  // The second look moves the first one's entries to the previous list and finds the units again,
  // so both saved lists hold two.
  Mira();  // both now in the current and the previous lists
  v.SetRangoFijo(true);
  const Bytes b = Graba(v);

  VistaTriangular w;
  ASSERT_EQ(Carga(w, b), 0);
  EXPECT_TRUE(w.m_bInicializado);
  EXPECT_EQ(w.m_pBicho, &vigia.b);
  EXPECT_TRUE(w.GetRangoFijo());
  ASSERT_EQ(w.GetVistos()->Num(), 2);
  EXPECT_EQ((*w.GetVistos())[0].ref.Get(), &cerca.b);
  EXPECT_EQ((*w.GetVistos())[0].byCerca, 1);
  EXPECT_EQ((*w.GetVistos())[1].byCerca, 0);
  EXPECT_EQ((*w.GetVistos())[1].pos.vPos.x, 600.0f);
  EXPECT_EQ(w.GetVistosAntes()->Num(), 2);
  EXPECT_EQ(Graba(w), b) << "byte-identical";

  // An entry whose token finds no unit is dropped and the load still succeeds. An unknown owner,
  // by contrast, makes the whole body refused.
  std::strcpy(lejos.b.m_szToken, "OTRO_NOMBRE");  // the saved token now names nobody
  VistaTriangular x;
  ASSERT_EQ(Carga(x, b), 0);
  ASSERT_EQ(x.GetVistos()->Num(), 1);
  EXPECT_EQ((*x.GetVistos())[0].ref.Get(), &cerca.b);
}

// Each bad body is refused and leaves the sight not initialised with empty lists.
TEST_F(Mirada, BadBodiesAreRefusedAndLeaveTheSightUninitialised) {
  Otro(300, 0, "OTRO");
  Mira();
  Mira();
  const Bytes buena = Graba(v);
  // This comes to 69: the first list's count is at byte 35, its four bytes are followed by one
  // entry of 30, and then comes the second count. It relies on the token "OTRO", five bytes with
  // its terminator, and on exactly one unit seen.
  const size_t iSegunda = 1 + 16 + 8 + 10 + 4 + (4 + 5 + 1 + 12 + 8);  // the previous list's count
  struct Caso {
    const char* szQue;
    Bytes b;
  };
  std::vector<Caso> casos;
  // Each case starts from a copy of the good body and changes one 32-bit value, low byte first, so
  // a refusal can have only that cause.
  auto pon32 = [&](const char* sz, size_t i, uint32_t u) {
    Bytes b = buena;
    for (int k = 0; k < 4; ++k) b[i + size_t(k)] = uint8_t(u >> (8 * k));
    casos.push_back({sz, b});
  };
  // 0x58585858 is four letters X, which turn the owner "VIGIA" into "XXXXA", a token no unit has.
  pon32("unknown owner", 1 + 16 + 8 + 4, 0x58585858);
  pon32("count 2^31", iSegunda, 0x80000000u);
  pon32("count -1", iSegunda, 0xFFFFFFFFu);
  pon32("count past the bytes", iSegunda, 40);
  const size_t iBloque = buena.size() - VistaTriangular::TAM_BLOQUE;
  pon32("subtype 4", iBloque + 72, 4);
  // 0x7FC00000 is a NaN and 0xBF800000 is -1. NaN needs its own case because it compares false
  // with everything, so a plain "less than zero" test would let it through.
  pon32("NaN range", iBloque + 80, 0x7FC00000u);
  pon32("negative range", iBloque + 84, 0xBF800000u);
  // The cuts fall in the state, the kinds, the second list's count and the block, and the final
  // one drops just the last byte.
  for (size_t n : {size_t{5}, size_t{20}, iSegunda + 2, iBloque + 10, buena.size() - 1})
    casos.push_back({"cut", Bytes(buena.begin(), buena.begin() + std::ptrdiff_t(n))});
  for (const Caso& c : casos) {
    VistaTriangular w;
    EXPECT_EQ(Carga(w, c.b), 1) << c.szQue;
    EXPECT_FALSE(w.m_bInicializado) << c.szQue;
    EXPECT_EQ(w.GetNumBichosVistos(), 0) << c.szQue;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
