// The world's fixtures: detectors, lamps, decorations, light mode and footprint tone read through
// Init (each refused item fails Init and leaves nothing alive), the decoration kinds and their end,
// door-zone keys, and the lighting of points under two overlapping spotlights against a reference
// model of the ellipses written here.
#include <gtest/gtest.h>

#include <cmath>

#include "Juego/Mundo/Chuminada.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/TrazasHuesos.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "MundoPrueba.h"
#include "Support/CapturaLog.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Scenario text goes in and world state comes out: the Fijos tests patch a copy of the fixture's
// text with ConClaves, let Init parse it into a CMundo, and then read the world's lists and modes
// or drive its create, update and delete calls. Fakes stand behind lamps and animators and keep
// the values they were given, and Estado::s_iVivos must fall back to 0 after a release or a
// refused load. ElipseRef is a separate double-precision model for the lighting grid. The last two
// tests skip the scenario text and work on a lone FocoLogico and on the global bone-trace store.
constexpr const char* kCarpeta = "DATA\\MISIONES\\MUESTRA\\";

// The test fixture with extra MUNDO keys (and, optionally, other scenario keys for CASA).
std::string ConClaves(const std::string& claves, const std::string& casa = "") {
  // The two anchors must be present in the fixture text word for word: find gives npos for a
  // missing one, and replace then throws out_of_range. The new keys go right after each anchor, so
  // claves lands beside .INFILTRACION and casa stays in the same record as .NOMBRE CASA.
  std::string t = Fixture("MUNDO_PRUEBA.MSB");
  const std::string fin = ".INFILTRACION 0";
  t.replace(t.find(fin), fin.size(), fin + "\n  " + claves);
  if (!casa.empty()) {
    const std::string esc = ".NOMBRE CASA .SECTORES CASA.SEC";
    t.replace(t.find(esc), esc.size(), esc + " " + casa);
  }
  return t;
}

template <class T>
int32_t Num(const CLista<T*>& l) {
  return l.Num();
}

// Member order matters here: entorno keeps the address of lineas, and w is bound to m.mundo, so
// lineas must come before entorno and m before w.
struct Fijos : ::testing::Test {
  std::vector<std::string> lineas;
  EntornoMundo entorno{&lineas};
  MundoPublicado m;
  CMundo& w = m.mundo;

  // The parsed document lives only for this call, so the checks that follow see the world after
  // its source text is gone.
  int32_t Init(const std::string& t) {
    Documento doc(t);
    return w.Init(doc.Raiz(), nullptr, kCarpeta);
  }
};

// F2 carries .CODIGO 2, the reader answer that drops one lamp without failing the load, so three
// lamps written here give two in the list.
constexpr const char* kClavesMuestra =
    ".DETECTORES_EXPlOSION ( [ .TOKEN D1 ] [ .TOKEN D2 ] )\n"
    ".FAROLAS ( [ .NOMBRE F1 ] [ .NOMBRE F2 .CODIGO 2 ] [ .NOMBRE F3 ] )\n"
    ".CHUMINADAS ( ( CHUMINADA [ ] ) ( ANIM_2D [ .ESC CASA .XYZ ( 1 2 3 ) .ANG 90 .AN2 GOTA.AN2 .RADIO 5 ] ) )\n"
    ".DATOS_LUZAMBIENTE [ .NOCTURNA 1 ]\n"
    ".HUELLAS [ .TONO_HUELLAS TONO_AZULADO ]\n";

TEST_F(Fijos, TheReadersFillEveryListAndTheReleaseFreesAll) {
  test_support::LogCapture log;
  ASSERT_EQ(Init(ConClaves(kClavesMuestra)), 0) << log.text;
  EXPECT_EQ(Num(w.m_lDetectoresExplosion), 2);
  // A lamp whose reader answers neither 0 nor 1 is refused alone.
  ASSERT_EQ(Num(w.m_lFarolas), 2);
  // Checking both ends of the list shows that F2 was the one dropped and that the file order of
  // the others is kept.
  EXPECT_EQ(static_cast<FarolaFalsa*>(w.m_lFarolas.Primero()->m_Elemento)->nombre, "F1");
  EXPECT_EQ(static_cast<FarolaFalsa*>(w.m_lFarolas.Ultimo()->m_Elemento)->nombre, "F3");
  ASSERT_EQ(Num(w.m_lChuminadas), 2);
  EXPECT_STREQ(GetNombreTipoChuminada(w.m_lChuminadas.Primero()->m_Elemento), "CHUMINADA");
  // The dynamic_cast is itself a check that the name ANIM_2D built this class; the ASSERT below
  // must precede any use of pAnim.
  auto* pAnim = dynamic_cast<CChuminadaAnim2D*>(w.m_lChuminadas.Ultimo()->m_Elemento);
  ASSERT_NE(pAnim, nullptr);
  auto* pAnimador = static_cast<Animador2dFalso*>(pAnim->m_pAnimador);
  // The record names its scenario as CASA, and the reader turns that name into index 1.
  EXPECT_EQ(pAnimador->iEscenario, 1);
  EXPECT_FLOAT_EQ(pAnimador->fRadio, 5.0f);
  EXPECT_FLOAT_EQ(pAnimador->vPos.z, 3.0f);
  EXPECT_EQ(w.m_iModoLuz, CMundo::MODO_LUZ_NOCHE);
  EXPECT_EQ(w.EsNocturno(), 1);
  EXPECT_EQ(w.m_iTonoHuellas, 4);
  EXPECT_FALSE(log.contains("ERR: Tipo de chuminada"));
  w.Libera();
  EXPECT_EQ(Estado::s_iVivos, 0);
  // Counts cannot be negative, so a sum of 0 proves that the three lists are all empty.
  EXPECT_EQ(Num(w.m_lChuminadas) + Num(w.m_lFarolas) + Num(w.m_lDetectoresExplosion), 0);
}

// The fixture's single world is loaded again for each row, so a row that left something behind
// would also spoil the next one. Several rows put a good item before the bad one: D1 is already
// built when D2 fails, and it must be freed too.
TEST_F(Fijos, EachRefusedItemFailsInitAndLeavesNothing) {
  // Two rows need care. A lamp answering 1 fails the whole Init, whereas the 2 used in
  // kClavesMuestra only skips that lamp. ARPON is one of the five kind names the program lists,
  // yet a scenario file that asks for it is refused as unknown. The lower-case anim_2d is refused
  // because names match by exact case.
  struct Caso {
    const char* szClaves;
    const char* szLinea;  // a line the refusal logs, or ""
  } casos[] = {
      {".DETECTORES_EXPlOSION ( [ .TOKEN D1 ] [ .TOKEN D2 .FALLA 1 ] )", ""},
      {".FAROLAS ( [ .NOMBRE F1 ] [ .NOMBRE F2 .CODIGO 1 ] )", ""},
      {".CHUMINADAS ( ( CHUMINADA [ ] ) ( anim_2d [ ] ) )", "ERR: Tipo de chuminada desconocido: anim_2d"},
      {".CHUMINADAS ( ( ANIM_2D [ .ESC CASA .ANG 0 ] ) )", "ERR: Chuminada ANIM_2D sin AN2"},
      {".CHUMINADAS ( ( ANIM_2D [ .ESC NINGUNO .ANG 0 .AN2 GOTA.AN2 ] ) )", ""},
      {".CHUMINADAS ( ( ARPON [ ] ) )", "ERR: Tipo de chuminada desconocido: ARPON"},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    EXPECT_EQ(Init(ConClaves(c.szClaves)), 1) << c.szClaves;
    // An empty szLinea marks a refusal for which no particular log line is required.
    if (c.szLinea[0]) {
      EXPECT_TRUE(log.contains(c.szLinea)) << log.text;
    }
    EXPECT_EQ(Estado::s_iVivos, 0) << c.szClaves;
    EXPECT_EQ(Num(w.m_lChuminadas) + Num(w.m_lFarolas) + Num(w.m_lDetectoresExplosion), 0);
  }
}

// The rows fix the priority between light keys that appear together: sepia beats night (mode 2),
// and a full colour beats sepia (mode 3). A .COLORIZE with two numbers instead of three does not
// count, so the row with ( 10 20 ) stays at night, mode 1. Tone names match by exact case, and an
// unknown or absent name gives tone 0 without failing Init.
TEST_F(Fijos, LightModeAndFootprintTone) {
  struct Caso {
    const char* szClaves;
    int32_t iModo, iTono;
  } casos[] = {
      {"", 0, 0},
      {".DATOS_LUZAMBIENTE [ .NOCTURNA 1 .VIRADO_SEPIA 1 ]", 2, 0},
      {".DATOS_LUZAMBIENTE [ .NOCTURNA 1 .COLORIZE ( 10 20 ) ]", 1, 0},
      {".DATOS_LUZAMBIENTE [ .VIRADO_SEPIA 1 .COLORIZE ( 10 20 30 ) ]", 3, 0},
      {".DATOS_LUZAMBIENTE [ .NOCTURNA 0 ]", 0, 0},
      {".HUELLAS [ .TONO_HUELLAS TONO_NEGRO ]", 0, 1},
      {".HUELLAS [ .TONO_HUELLAS TONO_AZUL ]", 0, 3},
      {".HUELLAS [ .TONO_HUELLAS tono_gris ]", 0, 0},
      {".HUELLAS [ ]", 0, 0},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(Init(ConClaves(c.szClaves)), 0) << c.szClaves;
    EXPECT_EQ(w.m_iModoLuz, c.iModo) << c.szClaves;
    EXPECT_EQ(w.m_iTonoHuellas, c.iTono) << c.szClaves;
    if (c.iModo == 3) {
      // The third number of ( 10 20 30 ) proves that the whole triple was read, not only that the
      // mode was chosen.
      EXPECT_EQ(w.m_byColorize[2], 30);
    }
    w.Libera();
  }
}

TEST_F(Fijos, DecorationKindsByExactNameAndTheirSavedBytes) {
  EXPECT_EQ(GetNumTiposChuminada(), 5);
  const char* nombres[] = {"CHUMINADA", "ANIM_2D", "ANIM_SIMPLE", "HUMO", "ARPON"};
  // The index order is part of what is tested: 0 to 4 map to these names, and the first index past
  // the end gives a null name.
  for (int32_t i = 0; i < 5; ++i) EXPECT_STREQ(GetNombreTipoChuminadaPorIndice(i), nombres[i]);
  EXPECT_EQ(GetNombreTipoChuminadaPorIndice(5), nullptr);
  EXPECT_EQ(CreaChuminada("Anim_2D"), nullptr);
  // An object made by CreaChuminada belongs to the caller until a world takes it, hence the
  // unique_ptr here and the raw pointers where MeteChuminada follows.
  std::unique_ptr<CChuminada> p(CreaChuminada("CHUMINADA"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->m_bActivo, 0);
  EXPECT_FALSE(p->EstaTerminada());
  for (uint8_t bActivo : {0, 1}) {
    p->m_bActivo = bActivo;
    CStreamEscrituraMemoria s(64, 64);
    ASSERT_EQ(p->GrabaCarga(1, &s), 0);
    // The saved size depends on the state: an inactive decoration takes one byte and an active one
    // takes a second byte. A reader has to follow the same rule or it loses its place in the
    // stream.
    EXPECT_EQ(s.DameTamano(), bActivo ? 2u : 1u);
  }
}

// GOTA.AN2 plays once and CICLO.AN2 repeats. Three updates bring the splash to frame 3, its last,
// with both decorations still listed; the fourth update deletes it. The loop survives twenty more.
TEST_F(Fijos, AOneShotSplashIsDeletedTheTickAfterItsLastFrame) {
  ASSERT_EQ(Init(ConClaves("")), 0);
  auto* pGota = static_cast<CChuminadaAnim2D*>(CreaChuminada("ANIM_2D"));
  ASSERT_EQ(pGota->InitAnim(0, {1, 2, 0}, 0, 5.0f, 1.0f, 0.0f, "GOTA.AN2", 5), 0);
  auto* pCiclo = static_cast<CChuminadaAnim2D*>(CreaChuminada("ANIM_2D"));
  ASSERT_EQ(pCiclo->InitAnim(0, {1, 2, 0}, 0, 5.0f, 1.0f, 0.0f, "CICLO.AN2", 5), 0);
  ASSERT_EQ(w.MeteChuminada(pGota), 0);
  ASSERT_EQ(w.MeteChuminada(pCiclo), 0);
  for (int tick = 1; tick <= 3; ++tick) {
    w.ActualizaChuminadas();
    EXPECT_EQ(Num(w.m_lChuminadas), 2) << tick;
  }
  // This read must come before the fourth update, which deletes pGota. After that the pointer is
  // dangling, and the test only looks at pCiclo.
  EXPECT_FLOAT_EQ(static_cast<Animador2dFalso*>(pGota->m_pAnimador)->fFrame, 3.0f);  // the fourth frame
  w.ActualizaChuminadas();
  ASSERT_EQ(Num(w.m_lChuminadas), 1);
  EXPECT_EQ(w.m_lChuminadas.Primero()->m_Elemento, pCiclo);
  for (int tick = 0; tick < 20; ++tick) w.ActualizaChuminadas();
  EXPECT_EQ(Num(w.m_lChuminadas), 1);
  w.BorraChuminada(pCiclo);
  EXPECT_EQ(Num(w.m_lChuminadas), 0);
}

TEST_F(Fijos, SmokeIsListedUnlessItsSetUpFails) {
  ASSERT_EQ(Init(ConClaves("")), 0);
  EXPECT_EQ(w.CreaHumo(0, {1, 2, 0}, 30, 0, 1, 60), 0);
  EXPECT_EQ(Num(w.m_lChuminadas), 1);
  EXPECT_STREQ(GetNombreTipoChuminada(w.m_lChuminadas.Primero()->m_Elemento), "HUMO");
  // With the failure named "humo" set, the second call must return 1 and leave the count at 1, so
  // a decoration that could not be set up never enters the list.
  Estado::s_Fallos.insert("humo");
  EXPECT_EQ(w.CreaHumo(0, {1, 2, 0}, 30, 0, 1, 60), 1);
  EXPECT_EQ(Num(w.m_lChuminadas), 1);
}

// A new zone takes the current list count as its key: 0, then 1. The failed third attempt adds
// nothing to the list, so the next zone still gets 2 and the keys have no gap.
TEST_F(Fijos, DoorZoneKeysFollowTheListCount) {
  ASSERT_EQ(Init(ConClaves("")), 0);
  CZonaPuerta* a = w.CreaZonaPuerta(0, {100, 80, 0}, 10, 20);
  CZonaPuerta* b = w.CreaZonaPuerta(0, {110, 80, 0}, 10, 20);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->m_uClave, 0u);
  EXPECT_EQ(b->m_uClave, 1u);
  EXPECT_FLOAT_EQ(static_cast<Cilindro*>(a->m_pVolumen)->m_fRadio, 10.0f);
  FallaReservaMundoTras(1);  // the zone is made, its volume is not
  EXPECT_EQ(w.CreaZonaPuerta(0, {120, 80, 0}, 10, 20), nullptr);
  // -1 switches the forced failure off again; without it the creation below would not be a normal
  // one.
  FallaReservaMundoTras(-1);
  CZonaPuerta* c = w.CreaZonaPuerta(0, {120, 80, 0}, 10, 20);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->m_uClave, 2u);
  EXPECT_EQ(w.GetZonaPuerta(2), c);
}

// ---- Lighting ----

// The ellipses of a spotlight, computed apart.
struct ElipseRef {
  // (cx, cy) is the centre and (ux, uy) the unit direction of the long axis on the ground. a is
  // the inner semi-major axis, c the distance from centre to focus, and aExt the outer semi-major
  // axis. Both ellipses share the same foci.
  double cx, cy, ux, uy, a, c, aExt;
  ElipseRef(TVector3 p, TVector3 t, double r) {
    const double dx = t.x - p.x, dy = t.y - p.y, dz = t.z - p.z;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz), g = std::hypot(dx, dy);
    // A target straight below the light gives g = 0, and the axis then falls back to x instead of
    // dividing by zero.
    ux = g > 0 ? dx / g : 1.0, uy = g > 0 ? dy / g : 0.0;
    // For f1 below, d = 141.42 and r = 20 give a = 20 + 1414.2 = 1434.2. The centre moves a - r
    // beyond the target, so the near tip is r behind it, at x = 80, and the outer tip is 40
    // further back, at x = 40.
    a = r + d * r * 0.5, c = std::sqrt(a * a - r * r), aExt = a + 40;
    cx = t.x + (a - r) * ux, cy = t.y + (a - r) * uy;
  }
  // Sum of the distances to the foci minus the diameter of the ellipse of semi-major s.
  double Exceso(double x, double y, double s) const {
    // Zero or less means inside or on the edge, since the two distances add up to 2s on the
    // ellipse itself.
    const double fx1 = cx + c * ux, fy1 = cy + c * uy, fx2 = cx - c * ux, fy2 = cy - c * uy;
    return std::hypot(x - fx1, y - fy1) + std::hypot(x - fx2, y - fy2) - 2 * s;
  }
};

TEST_F(Fijos, LightingUnderTwoOverlappingSpotlightsMatchesTheReference) {
  ASSERT_EQ(Init(ConClaves(".DATOS_LUZAMBIENTE [ .NOCTURNA 1 ]", ".NOCTURNO 1 .SOMBRA ( 90 1.5 )")), 0);
  TDatosFoco f1{"F1", 0, {0, 0, 100}, {100, 0, 0}, 20};
  TDatosFoco f2{"F2", 0, {200, 60, 100}, {130, 20, 0}, 25};
  FocoLogico* a = w.CreaFoco(f1, 1);
  FocoLogico* b = w.CreaFoco(f2, 1);
  ASSERT_TRUE(a && b);
  a->Enciende(1);
  b->Enciende(1);
  // The focus was created as "F2", so this lookup also shows that case does not matter in focus
  // names.
  EXPECT_EQ(w.GetFoco("f2"), b);
  const ElipseRef ra(f1.vPos, f1.vTarget, 20), rb(f2.vPos, f2.vTarget, 25);
  int iluminados = 0, penumbra = 0;
  for (int x = -20; x <= 260; x += 4)
    for (int y = -60; y <= 100; y += 4) {
      const double ea = ra.Exceso(x, y, ra.a), eb = rb.Exceso(x, y, rb.a);
      const double eaExt = ra.Exceso(x, y, ra.aExt), ebExt = rb.Exceso(x, y, rb.aExt);
      // Points almost on an edge are skipped, because float rounding in the tested code could put
      // them on the other side from this double model.
      if (std::fabs(ea) < 1e-2 || std::fabs(eb) < 1e-2 || std::fabs(eaExt) < 1e-2 || std::fabs(ebExt) < 1e-2)
        continue;
      const TVector3 p{float(x), float(y), 0};
      const bool bRef = ea <= 0 || eb <= 0;
      FocoLogico* pFoco = nullptr;
      EXPECT_EQ(w.EstaIluminado(p, 1, &pFoco), bRef) << x << "," << y;
      // Where both inner ellipses cover a point, the focus created first is the one reported.
      EXPECT_EQ(pFoco, !bRef ? nullptr : ea <= 0 ? a : b) << x << "," << y;
      TLuz luz;
      w.GetLuz(p, 1, luz);
      EXPECT_EQ(luz.bIluminado != 0, bRef) << x << "," << y;
      // An inner ellipse outranks an outer one. Where a point lies only in the outer ring of a but
      // inside b, the answer is b; where it lies in both outer rings, the first focus, a, is kept.
      const FocoLogico* pEsperado = eaExt <= 0 ? (ea <= 0 || eb > 0 || ebExt > 0 ? a : b) : ebExt <= 0 ? b : nullptr;
      if (bRef && eaExt <= 0 && ea > 0) pEsperado = b;  // lit by the later one: it is the last examined
      EXPECT_EQ(luz.pFoco, pEsperado) << x << "," << y;
      if (!pEsperado) {
        // Beyond both outer ellipses the shadow is the scenario's own, the ( 90 1.5 ) written in
        // .SOMBRA.
        EXPECT_FLOAT_EQ(luz.fAnguloSombra, 90.0f);
        EXPECT_FLOAT_EQ(luz.fLongitudSombra, 1.5f);
      }
      EXPECT_LE(luz.fLongitudSombra, 2.0f);
      iluminados += bRef;
      penumbra += !bRef && pEsperado;
    }
  // These floors keep the loop from passing on a grid that hardly touches the light or its ring.
  EXPECT_GT(iluminados, 20);
  EXPECT_GT(penumbra, 20);
  // Scenario 0 is not night: lit everywhere in night mode; nothing is lit in sepia or colorize.
  EXPECT_TRUE(w.EstaIluminado({-500, -500, 0}, 0));
  TLuz luz;
  w.GetLuz({-500, -500, 0}, 0, luz);
  EXPECT_EQ(luz.bIluminado, 1);
  w.m_iModoLuz = CMundo::MODO_LUZ_SEPIA;
  EXPECT_FALSE(w.EstaIluminado({100, 0, 0}, 1));
  EXPECT_FALSE(w.EstaIluminado({-500, -500, 0}, 0));
  EXPECT_EQ(w.BorraFoco(a), 0);
  EXPECT_EQ(w.GetFoco("F1"), nullptr);
}

TEST(FocoLogico, CircleWhenTargetIsThePositionAndShadowRules) {
  FocoLogico f;
  {
    test_support::LogCapture log;
    f.Init("", 0);
    EXPECT_EQ(f.m_bInicializado, 0);
    EXPECT_TRUE(log.contains("ERR: Foco l\xF3gico inicializado sin nombre.\n"));
  }
  f.Init("UNO_DE_MAS_DE_TREINTA_Y_UN_CARACTERES_XX", 0);
  // The name given has 40 characters; 31 are kept.
  EXPECT_EQ(std::strlen(f.m_szNombre), 31u);
  f.SetPosiciones(0, {10, 10, 0}, {10, 10, 0}, 20);
  f.Enciende(1);
  f.CalculaElipses();
  // With target and position equal, d = 0, so a = r = 20 and the foci meet (element 2 is 0). The
  // outer circle has radius 20 + 40 = 60, which puts the edges tested below at x = 30 and x = 70.
  EXPECT_FLOAT_EQ(f.m_afElipseInterior[0], 20.0f);
  EXPECT_FLOAT_EQ(f.m_afElipseInterior[2], 0.0f);
  EXPECT_FLOAT_EQ(f.m_afElipseExterior[1], 60.0f);
  EXPECT_TRUE(f.EnElipseInterior({29.9f, 10, 0}));
  EXPECT_FALSE(f.EnElipseInterior({30.1f, 10, 0}));
  EXPECT_TRUE(f.EnElipseExterior({69.9f, 10, 0}));
  EXPECT_FALSE(f.EnElipseInterior({10, 10, 0.5f}));  // above the light
  float ang = 0, len = 0;
  f.Sombra({10, 10, 0}, ang, len, false);  // right below it
  EXPECT_FLOAT_EQ(len, 2.0f);
  // On the outer ellipse the blend gives the scenario's shadow, on the inner one the focus's. Here
  // a = 20 + 50 x 20 / 2 = 520: the ellipses reach back to x = -20 and x = -60 from the target.
  f.SetPosiciones(0, {0, 0, 50}, {0, 0, 0}, 20);
  // Sombra reads ang and len as the scenario's shadow and writes the blended one back, so both are
  // set again before each call.
  ang = 90, len = 1.5f;
  f.Sombra({-60, 0, 0}, ang, len, true);
  EXPECT_NEAR(ang, 90.0f, 0.05);
  EXPECT_NEAR(len, 1.5f, 1e-3);
  ang = 90, len = 1.5f;
  f.Sombra({-20, 0, 0}, ang, len, true);
  // The shadow points away from the light, and 180 and -180 are the same direction, hence the
  // fabs. Its length is ground distance over light height, 20 / 50 = 0.4.
  EXPECT_NEAR(std::fabs(ang), 180.0f, 0.05);
  EXPECT_NEAR(len, 20.0f / 50.0f, 1e-3);
  char sz[4096];
  f.GetInfoDebug(sz, sizeof sz);
  EXPECT_NE(std::strstr(sz, "Iluminando: SI"), nullptr);
  EXPECT_NE(std::strstr(sz, "<FIN INFODEBUG FOCOLOGICO>\n"), nullptr);
}

}  // namespace

namespace {

TEST(TrazasHuesos, FiveHundredPerFrameThenRefused) {
  // The trace store is global, so the test releases it first to be sure of starting without a
  // block.
  LiberaTrazasHuesos();
  EXPECT_EQ(MeteTrazaHueso(TTrazaHueso{{1, 2, 3}, {4, 5, 6}, 1, 0}), 1);  // no block: capacity 0
  ASSERT_EQ(IniciaTrazasHuesos(), 0);
  for (int32_t i = 0; i < MAX_TRAZAS_HUESOS; ++i)
    ASSERT_EQ(MeteTrazaHueso(TTrazaHueso{{float(i), 0, 0}, {0, 0, 0}, 2, 1}), 0);
  EXPECT_EQ(MeteTrazaHueso(TTrazaHueso{{-1, 0, 0}, {0, 0, 0}, 2, 1}), 1);
  EXPECT_EQ(GetNumTrazasHuesos(), MAX_TRAZAS_HUESOS);
  EXPECT_FLOAT_EQ(GetTrazaHueso(499)->a[0], 499.0f);
  EXPECT_EQ(GetTrazaHueso(MAX_TRAZAS_HUESOS), nullptr);
  CMundo w;
  w.PreDibujo();  // the world's pre-draw empties it
  EXPECT_EQ(GetNumTrazasHuesos(), 0);
  // Reads are bounded by the current count and not by the capacity: after the emptying even index
  // 0 gives null.
  EXPECT_EQ(GetTrazaHueso(0), nullptr);
  LiberaTrazasHuesos();
}

}  // namespace

}  // namespace VELTA_UNICO
