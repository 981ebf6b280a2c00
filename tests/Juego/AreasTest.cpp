// The wall family and the hittable-wall descriptor: kinds and their zones, the descriptor's
// validity and record, the area's saved record (flags twice, zone by kind name).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "Base/Poligono2D.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/DescParedGolpeable.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "MundoPrueba.h"
#include "PruebaSectores.h"
#include "Support/CapturaLog.h"
#include "Unidades/StreamMemoria.h"
#include "Utils/Angulos.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

template <class Z>
ZonaSeleccion* Nueva() {
  return new Z();
}

TEntradaRegistro<ZonaSeleccion> g_FilasZonas[] = {
    {"Pared", &Nueva<ZonaPared>}, {"Valla", &Nueva<ZonaValla>}, {"Mampara", &Nueva<ZonaMampara>}};

// The zone kinds the areas make, installed for the test.
struct RegistroZonas {
  std::span<TEntradaRegistro<ZonaSeleccion>> anteriores = g_RegistroZonasSeleccion.GetFilas();
  RegistroZonas() {
    g_RegistroZonasSeleccion.SetFilas(g_FilasZonas);
    g_RegistroZonasSeleccion.IniciaPrototipos();
  }
  ~RegistroZonas() { g_RegistroZonasSeleccion.SetFilas(anteriores); }
};

struct Areas : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  GestorEscenariosFalso escenarios;
  RegistroZonas registro;

  void SetUp() override {
    Documento d("( [ .NOMBRE PATIO ] [ .NOMBRE CASA ] )");
    ASSERT_EQ(escenarios.Init(d.Raiz(), nullptr, "", 0), 0);
    w.m_pGestorEscenarios = &escenarios;
  }
  void TearDown() override { w.m_pGestorEscenarios = nullptr; }

  int32_t Lee(DescParedGolpeable& d, const char* szTexto) {
    Documento doc(szTexto);
    return d.Init(doc.Raiz());
  }
};

GECamara Camara() {
  GECamara c;
  c.Init(0, ANG_60, {0, 0, 0});
  return c;
}

TEST_F(Areas, HittableWallDescriptorValidity) {
  struct Caso {
    const char* szTexto;
    int32_t iResultado;
    int32_t iEscenario;
    bool bAviso;
  } casos[] = {
      {"[ .NOMBRE MURO .ESCENARIO CASA .BASEIZ ( 1 2 3 ) .BASEDER ( 4 5 6 ) .ALTURA 50 ]", 0, 1, false},
      {"[ .NOMBRE MURO .BASEIZ ( 1 2 3 ) .ALTURA 50 ]", 0, 0, false},  // no scenario: scenario 0
      {"[ .NOMBRE MURO .ESCENARIO CASA .ALTURA 0 ]", 1, 1, false},
      {"[ .NOMBRE MURO .ESCENARIO SOTANO .ALTURA 50 ]", 1, -1, true},
      {"[ .ESCENARIO CASA .ALTURA 50 ]", 1, 0, false},  // nameless: the scenario is not looked up
  };
  for (const Caso& k : casos) {
    test_support::LogCapture log;
    DescParedGolpeable d;
    EXPECT_EQ(Lee(d, k.szTexto), k.iResultado) << k.szTexto;
    EXPECT_EQ(d.m_bValido, k.iResultado == 0);
    EXPECT_EQ(d.m_iEscenario, k.iEscenario) << k.szTexto;
    EXPECT_EQ(log.contains("ERR: Fachada \"MURO\" con un escenario desconocido"), k.bAviso) << k.szTexto;
  }
  DescParedGolpeable d;
  ASSERT_EQ(Lee(d, casos[0].szTexto), 0);
  EXPECT_STREQ(d.GetNombre(), "MURO");
  TVector3 a{}, b{};
  d.GetPuntosBase(&a, &b);
  EXPECT_EQ(a.z, 3);
  EXPECT_EQ(b.x, 4);
  TVector2 a2{9, 9};
  d.GetPuntosBase2D(&a2, nullptr);  // an output missing writes nothing
  EXPECT_EQ(a2.x, 9);
  d.GetPuntosBase2D(&a2, nullptr);
  TVector2 b2{};
  d.GetPuntosBase2D(&a2, &b2);
  EXPECT_EQ(a2.y, 2);
  EXPECT_EQ(b2.y, 5);
  EXPECT_EQ(d.Init(nullptr), 1);
  EXPECT_EQ(d.GetNombre(), nullptr);
}

TEST_F(Areas, HittableWallRecordLayoutRoundTripAndCutCopies) {
  DescParedGolpeable d;
  ASSERT_EQ(Lee(d, "[ .NOMBRE AB .ESCENARIO CASA .BASEIZ ( 1 0 0 ) .BASEDER ( 0 2 0 ) .ALTURA 4 ]"), 0);
  StreamMemoria s;
  ASSERT_EQ(d.grabacarga(1, &s), 0);
  const std::vector<uint8_t> esperado = {
      0x01,                                    // valid
      0x01, 0, 0, 0, 0x03, 0, 0, 0, 'A', 'B', 0,  // name present, 3 bytes with the zero
      0x01, 0, 0, 0,                           // scenario 1
      0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0,  // left (1, 0, 0)
      0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0,   // right (0, 2, 0)
      0, 0, 0x80, 0x40};                       // height 4
  EXPECT_EQ(s.datos, esperado);
  DescParedGolpeable l;
  ASSERT_EQ(l.grabacarga(0, &s), 0);
  EXPECT_STREQ(l.GetNombre(), "AB");
  EXPECT_EQ(l.m_iEscenario, 1);
  EXPECT_EQ(l.m_vBaseDer.y, 2);
  EXPECT_EQ(l.m_fAltura, 4);
  // Every cut copy fails and leaves the descriptor not valid; a name longer than the bytes left
  // is refused before anything is allocated.
  for (size_t n = 1; n < esperado.size(); ++n) {
    StreamMemoria c;
    c.datos.assign(esperado.begin(), esperado.begin() + std::ptrdiff_t(n));
    DescParedGolpeable x;
    EXPECT_EQ(x.grabacarga(0, &c), 1) << n;
    EXPECT_EQ(x.m_bValido, 0);
  }
  StreamMemoria grande;
  grande.datos = esperado;
  grande.datos[5] = 0xFF, grande.datos[8] = 0x7F;
  test_support::LogCapture log;
  DescParedGolpeable x;
  EXPECT_EQ(x.grabacarga(0, &grande), 1);
  EXPECT_TRUE(log.contains("mayor que los datos que quedan"));
  // Not valid: a single byte.
  DescParedGolpeable vacio;
  StreamMemoria v;
  ASSERT_EQ(vacio.grabacarga(1, &v), 0);
  EXPECT_EQ(v.datos, std::vector<uint8_t>{0});
}

TEST_F(Areas, HittableWallAreaIsAOneSidedPanelNamedAfterItsDescriptor) {
  DescParedGolpeable d;
  ASSERT_EQ(Lee(d, "[ .NOMBRE GOLPE .ESCENARIO CASA .BASEIZ ( -20 0 0 ) .BASEDER ( 20 0 0 ) .ALTURA 30 ]"), 0);
  ParedGolpeable a;
  ASSERT_EQ(a.InitConPared(&d), 0);
  EXPECT_STREQ(a.m_szToken, "GOLPE");
  EXPECT_EQ(a.GetIndiceEscenario(), 1);
  EXPECT_TRUE(a.m_uFlags & Area::FL_PARED_GOLPEABLE);
  EXPECT_EQ(a.m_iTipo, Area::TIPO_AREA);
  const GECamara cam = Camara();
  const TVectorI2 p = cam.MundoAPantallaEntero({0, 0, 15});
  EXPECT_TRUE(a.TocaPuntoPantalla(cam, p.x, p.y));
  EXPECT_FALSE(a.TocaPuntoPantalla(cam, p.x + 200, p.y));
  TVector3 v{};
  CSector* pSector = reinterpret_cast<CSector*>(&v);
  EXPECT_TRUE(a.GetPosicion(p, cam, v, &pSector));
  EXPECT_EQ(v.z, 15);
  EXPECT_EQ(pSector, nullptr);
  // An invalid descriptor makes no area.
  DescParedGolpeable malo;
  Lee(malo, "[ .NOMBRE X .ALTURA 0 ]");
  ParedGolpeable b;
  EXPECT_EQ(b.InitConPared(&malo), 1);
  EXPECT_EQ(b.m_bValida, 0);
}

// Two squares side by side, A (0..100) at floor 45 and B (100..200) at 0: A's side towards B.
CLadoSector* LadoHaciaB(CMapasSectores& mapas) {
  CSector* s = mapas.GetMapa(0)->GetSector2D(50, 50);
  for (uint32_t i = 0; s && i < s->m_nLados; ++i)
    if (s->m_pLados[i].m_pVecino) return &s->m_pLados[i];
  return nullptr;
}

TEST_F(Areas, ClimbableWallOnASideAndAFenceFromItsUnit) {
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 45) + prueba::Cuadrado(100, 0, 100, 0));
  ASSERT_TRUE(mapas);
  CLadoSector* pLado = LadoHaciaB(*mapas);
  ASSERT_TRUE(pLado);
  MuroEscalable muro;
  ASSERT_EQ(muro.InitConLado(1, pLado), 0);
  EXPECT_EQ(muro.m_iTipo, Area::TIPO_MURO_ESCALABLE);
  EXPECT_TRUE(muro.m_uFlags & Area::FL_ESCALABLE);
  EXPECT_EQ(muro.GetIndiceEscenario(), 1);
  ASSERT_NE(dynamic_cast<ZonaPared*>(muro.m_pZona.get()), nullptr);
  EXPECT_EQ(muro.m_pZona->m_iEscenario, 1);

  CBicho valla;
  TInfoValla info = [] {
    TInfoValla v;
    v.posIni = {105, 0, 0}, v.posFin = {105, 100, 0};
    v.bHaciaDerecha = v.bHaciaIzquierda = 1;
    return v;
  }();
  valla.m_eTipoInfoEspecial = INFO_ESPECIAL_VALLA;
  valla.m_pInfoEspecial = &info;
  Valla area;
  ASSERT_EQ(area.InitConValla(0, &valla), 0);
  EXPECT_EQ(area.m_iTipo, Area::TIPO_VALLA);
  EXPECT_TRUE(area.m_uFlags & Area::FL_VALLA);
  EXPECT_EQ(area.GetInfoValla(), &info);
  valla.m_pInfoEspecial = nullptr;
  valla.m_eTipoInfoEspecial = 0;
  // A unit that is no fence still gets a zone, without record.
  Valla otra;
  ASSERT_EQ(otra.InitConValla(0, &valla), 0);
  EXPECT_EQ(otra.GetInfoValla(), nullptr);
  EXPECT_EQ(otra.m_pZona->m_iRadio, 0);
}

TEST_F(Areas, AClickOnAWallGivesAStandingPointOnEachFloor) {
  // A raised square (floor 45) west of a low one; a 5-unit strip of low floor east of that.
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 45) + prueba::Cuadrado(100, 0, 100, 0) +
                                  prueba::Cuadrado(0, 100, 100, 45) + "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 100 100\n V 105 100\n V 105 200\n V 100 200\nFIN\n");
  ASSERT_TRUE(mapas);
  mapas->GetMapa(0)->PreparaParedes();  // the drop flags
  const GECamara camara = Camara();
  CSector* pAlto = mapas->GetMapa(0)->GetSector2D(50, 50);
  CSector* pBajo = mapas->GetMapa(0)->GetSector2D(150, 50);
  struct Caso {
    TVector2 vAlto;  // a point of the raised sector next to the wall
    float fBajoX;    // where the lower point lands in x
  } casos[] = {{{50, 50}, 112.2f}, {{50, 150}, 104.8f}};
  for (const Caso& k : casos) {
    CSector* s = mapas->GetMapa(0)->GetSector2D(k.vAlto.x, k.vAlto.y);
    ASSERT_TRUE(s);
    CLadoSector* pLado = nullptr;
    for (uint32_t i = 0; i < s->m_nLados; ++i)
      if (s->m_pLados[i].m_pVecino && s->m_pLados[i].m_pPunto1->x == 100 && s->m_pLados[i].m_pPunto2->x == 100)
        pLado = &s->m_pLados[i];
    ASSERT_TRUE(pLado);
    Muro muro;
    ASSERT_EQ(muro.InitConLado(0, pLado), 0);
    // Click where the wall's top edge shows at y = vAlto.y.
    const TVectorI2 clic = camara.MundoAPantallaEntero({100, k.vAlto.y, 45});
    TVector3 vArriba{}, vAbajo{};
    CSector *pArriba = nullptr, *pAbajo = nullptr;
    ASSERT_TRUE(muro.PuntosAmbosLados(clic, camara, vArriba, &pArriba, vAbajo, &pAbajo));
    EXPECT_EQ(pArriba, s);
    EXPECT_NEAR(vArriba.x, 89.8f, 0.3f);
    EXPECT_NEAR(vArriba.y, k.vAlto.y, 1.5f);
    EXPECT_EQ(vArriba.z, 45);
    ASSERT_TRUE(pAbajo);
    EXPECT_TRUE(pAbajo->ContienePunto2D({vAbajo.x, vAbajo.y})) << "kept inside the lower sector";
    EXPECT_NEAR(vAbajo.x, k.fBajoX, 0.3f);
    EXPECT_EQ(vAbajo.z, 0);
  }
  EXPECT_NE(pAlto, pBajo);
  Muro vacio;
  TVector3 a{}, b{};
  EXPECT_FALSE(vacio.PuntosAmbosLados({0, 0}, camara, a, nullptr, b, nullptr));
}

TEST_F(Areas, KindNamesComeFromTheTextTable) {
  // Without a text table every kind answers null; the base and the plain wall always do.
  Area base;
  Muro muro;
  EXPECT_EQ(base.GetNombre(), nullptr);
  EXPECT_EQ(muro.GetNombre(), nullptr);
  EXPECT_EQ(MuroEscalable().m_iTipo, Area::TIPO_MURO_ESCALABLE);
  EXPECT_EQ(MuroEncaramable().m_iTipo, Area::TIPO_MURO_ENCARAMABLE);
}

TEST_F(Areas, SavedRecordKeepsTheFlagsTwiceAndTheZoneByKindName) {
  Area sin;
  sin.Init(2);
  sin.m_uFlags = 0x12345678u, sin.m_uFlags2 = 7;
  std::snprintf(sin.m_szToken, sizeof sin.m_szToken, "A1");
  StreamMemoria s;
  ASSERT_EQ(sin.grabacarga(1, &s), 0);
  const std::vector<uint8_t> esperado = {
      0x01,                                            // valid
      1, 0, 0, 0, 0,                                   // no zone: an empty kind name
      0x78, 0x56, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12,  // the flags, twice
      7, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,              // flags2, scenario 2, kind 0
      3, 0, 0, 0, 'A', '1', 0};                        // the token
  EXPECT_EQ(s.datos, esperado);
  Area l;
  ASSERT_EQ(l.grabacarga(0, &s), 0);
  EXPECT_EQ(s.DameRestantes(), 0u);  // both copies of the flags consumed
  EXPECT_EQ(l.m_pZona, nullptr);
  EXPECT_EQ(l.m_uFlags, 0x12345678u);
  EXPECT_EQ(l.GetIndiceEscenario(), 2);
  EXPECT_STREQ(l.m_szToken, "A1");

  // With a zone: its kind name and its own record, loaded back into a zone of that kind.
  DescParedGolpeable d;
  ASSERT_EQ(Lee(d, "[ .NOMBRE GOLPE .BASEIZ ( -20 0 0 ) .BASEDER ( 20 0 0 ) .ALTURA 30 ]"), 0);
  ParedGolpeable p;
  ASSERT_EQ(p.InitConPared(&d), 0);
  StreamMemoria sp;
  ASSERT_EQ(p.grabacarga(1, &sp), 0);
  ParedGolpeable q;
  ASSERT_EQ(q.grabacarga(0, &sp), 0);
  auto* z = dynamic_cast<ZonaMampara*>(q.m_pZona.get());
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->m_fAlturaPanel, 30);
  EXPECT_STREQ(q.m_szToken, "GOLPE");
  StreamMemoria sq;
  ASSERT_EQ(q.grabacarga(1, &sq), 0);
  EXPECT_EQ(sq.datos, sp.datos);
  // Cut copies and an unknown kind name fail and leave the area released.
  for (size_t n = 1; n < sp.datos.size(); n += 3) {
    StreamMemoria c;
    c.datos.assign(sp.datos.begin(), sp.datos.begin() + std::ptrdiff_t(n));
    ParedGolpeable x;
    EXPECT_NE(x.grabacarga(0, &c), 0) << n;
    EXPECT_EQ(x.m_bValida, 0);
    EXPECT_EQ(x.m_pZona, nullptr);
  }
  StreamMemoria desconocida;
  desconocida.datos = sp.datos;
  desconocida.datos[5] = 'X';  // "Mampara" becomes "Xampara"
  ParedGolpeable x;
  EXPECT_NE(x.grabacarga(0, &desconocida), 0);
  EXPECT_EQ(x.m_pZona, nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
