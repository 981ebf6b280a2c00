// Facades: reading (geometry, connections, elements, flags, rectangles), the refusals, two joined
// facades sharing a group with their shared edge, and the saved record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Juego/Geometria/Cable.h"
#include "EngineGrafico/Camara.h"
#include "Base/Poligono2D.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Unidades/Registros.h"
#include "PruebaSectores.h"
#include "Juego/Geometria/ZonaFachada.h"
#include "Base/DebugTraceList.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/Ventana.h"
#include "MundoPrueba.h"
#include "Support/GlobalScope.h"
#include "Support/CapturaLog.h"
#include "Unidades/StreamMemoria.h"
#include "Utils/Angulos.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

struct Fachadas : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  TablaBichos tabla;

  void SetUp() override {
    auto* g = new GestorEscenariosFalso();
    g->escenarios.resize(1);
    g->escenarios[0].sNombre = "CASA";
    w.m_pGestorEscenarios = g;
  }
  Fachada* Lee(const std::string& texto, int32_t iEsperado = 0) {
    Documento d(texto);
    auto* f = new Fachada();
    EXPECT_EQ(f->Init(d.Raiz()), iEsperado) << texto;
    w.m_lFachadas.Anade(f);
    return f;
  }
};

// A: base (0 0 0)-(100 0 0), left 80 high, right 60 high, an intermediate point; joined on its
// right to B, which turns the corner: base (100 0 0)-(100 100 0), 70 high.
const std::string kA =
    "[ .ID 1 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 100 0 0 ) ] "
    ".LADOIZQ [ .ALTURAREAL 80 ] .LADODER [ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA 2 ] ) ] "
    ".PUNTOS_INTERMEDIOS ( ( 50 0 90 ) ) .FLAGS ( ESCALABLE escalable CRAMPEABLE ) "
    ".ELEMENTOS_SOBRE_FACHADA ( [ .ELEMENTO SALIDA1 .TIPO SALIDA .ARISTA 3 ] ) "
    ".RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 20 0 50 ) .INFERIOR_DERECHA ( 40 0 20 ) .BICHOS_ASOCIADOS ( VENTANA ) ] ) ]";
const std::string kB =
    "[ .ID 2 .ESC CASA .BASE [ .BASEIZQ ( 100 0 0 ) .BASEDER ( 100 100 0 ) ] "
    ".LADOIZQ [ .ALTURAREAL 70 .CONEXIONES ( [ .FACHADA 1 ] ) ] .LADODER [ .ALTURAREAL 70 ] .RECTANGULOS ( ) ]";

TEST_F(Fachadas, GeometryFlagsAndElements) {
  Fachada* a = Lee(kA);
  ASSERT_TRUE(a->EsValida());
  ASSERT_EQ(a->GetNumVertices(), 5);
  EXPECT_EQ(a->GetVertice(2).z, 60.0f);   // top of the right side
  EXPECT_EQ(a->GetVertice(3).z, 90.0f);   // the intermediate point
  EXPECT_EQ(a->GetVertice(4).z, 80.0f);   // top of the left side
  EXPECT_EQ(a->GetFlags(), Fachada::ESCALABLE | Fachada::CRAMPEABLE);  // case matters
  EXPECT_EQ(a->GetAnguloFuera(), 0xC0000000u);  // base along +x: outward is -y
  const TVector2 n = a->GetNormalFuera2D();
  EXPECT_FLOAT_EQ(n.y, -1.0f);
  ASSERT_NE(a->BuscaElementoArista(1), nullptr);  // ARISTA 3 is edge index 1
  EXPECT_EQ(a->BuscaElementoArista(1)->iTipo, Fachada::ELEM_SALIDA);
  EXPECT_FLOAT_EQ(a->GetAlturaBase(0.5f), 0.0f);
  // The rectangle waits for the map's compiling (the world's PostInit) to count.
  EXPECT_EQ(a->GetMapa()->GetRectangulos().size(), 0u);
  ASSERT_EQ(a->GetMapa()->Compila(), 0);
  ASSERT_EQ(a->GetMapa()->GetRectangulos().size(), 1u);
  // The pending unit VENTANA is tied at PostInit; a point inside the rectangle is not free face.
  const TVector3 dentro{30, 0, 30}, fuera{70, 0, 30}, arriba{70, 0, 200};
  EXPECT_FALSE(a->PuntoEnFachada(&dentro));
  EXPECT_TRUE(a->PuntoEnFachada(&fuera));
  EXPECT_FALSE(a->PuntoEnFachada(&arriba));
  EXPECT_FALSE(a->PuntoEnFachada(nullptr));
  TVector3 delante;
  a->PuntoDelante(fuera, delante);
  EXPECT_FLOAT_EQ(delante.y, -12.0f);
}

// A unit's panel shows the facade it is on with the facade-map point of its position (along the
// base from the left base point, height above it).
TEST_F(Fachadas, TheUnitPanelShowsItsPointOnTheFacade) {
  Fachada* a = Lee(kA);
  Fachada* b = Lee(kB);
  TServiciosUnidades s = g_ServiciosUnidades;
  s.fnPosicionEnFachada = [](const Fachada* f, const CBicho* p, float& u, float& v) {
    return f ? f->PosicionEnMapa(p, u, v) : 1;
  };
  test_support::ScopedValue<TServiciosUnidades> conServicios{g_ServiciosUnidades, s};
  struct Caso {
    Fachada* pFachada;
    TVector3 pos;
    const char* szLinea;
  };
  const Caso casos[] = {
      {a, {30, -5, 20}, "Fachada Id 1 (Pos: |30.000|20.000|)"},
      {b, {105, 40, 7}, "Fachada Id 2 (Pos: |40.000|7.000|)"},
      {nullptr, {105, 40, 7}, "Fachada Id -1 (Pos: |0.000|0.000|)"},
  };
  for (const Caso& c : casos) {
    CBicho u;
    u.m_Pos.vPos = c.pos;
    u.m_pFachada = c.pFachada;
    DebugTraceList traza;
    traza.Init();
    u.DebugInfo(&traza);
    EXPECT_NE(std::string(traza.GetBody(0)).find(c.szLinea), std::string::npos) << c.szLinea << "\n" << traza.GetBody(0);
    u.m_pFachada = nullptr;
  }
  float x = -1, y = -1;
  EXPECT_EQ(a->PosicionEnMapa(nullptr, x, y), 1);
  EXPECT_EQ(x, -1.0f);
}

TEST_F(Fachadas, RefusedEntries) {
  struct Caso {
    const char* szTexto;
    const char* szLinea;
  };
  const Caso casos[] = {
      {"[ .ID 5 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 9 0 0 ) ] .LADOIZQ [ ] .LADODER [ ] ]", ""},
      {"[ .ID 6 .ESC CASA .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) ]", "Fachada :6 con puntos o conexiones erroneas"},
      {"[ .ID 7 .ESC CASA .BASE [ .BASEIZQ ( 5 5 0 ) .BASEDER ( 5 5 0 ) ] .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) ]",
       "Fachada :7 con puntos o conexiones erroneas"},
      {"[ .ID 8 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 9 0 0 ) ] .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) "
       ".ELEMENTOS_SOBRE_FACHADA ( [ .ELEMENTO X .TIPO PUERTA ] ) ]",
       "Fachada :8 con puntos o conexiones erroneas"},
      {"[ .ID 9 .ESC NINGUNO .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 9 0 0 ) ] .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) ]",
       "Fachada con Id 9 con un escenario desconocido"},
      {"[ .ID 10 .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 9 0 0 ) ] .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) ]", ""},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    Fachada* f = Lee(c.szTexto, 1);
    EXPECT_FALSE(f->EsValida());
    if (c.szLinea[0]) {
      EXPECT_TRUE(log.contains(c.szLinea)) << c.szTexto << "\n" << log.text;
    }
  }
  // An empty RECTANGULOS list is valid.
  Fachada* f = Lee("[ .ID 11 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 9 0 0 ) ] .LADOIZQ [ ] .LADODER [ ] "
                   ".RECTANGULOS ( ) ]");
  EXPECT_TRUE(f->EsValida());
  EXPECT_EQ(f->GetNumVertices(), 4);
}

TEST_F(Fachadas, TwoJoinedFacadesShareAGroupAndTheirEdge) {
  auto* ventana = new CBicho();
  ventana->SetToken("VENTANA");
  w.MeteBicho(ventana);
  tabla.Anota(ventana);
  Lee(kA);
  Lee(kB);
  Lee("[ .ID 3 .ESC CASA .BASE [ .BASEIZQ ( 0 50 0 ) .BASEDER ( 9 50 0 ) ] .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) ]");
  w.PasadaPostInit();
  auto* a = dynamic_cast<Fachada*>(w.GetFachada(1));
  auto* b = dynamic_cast<Fachada*>(w.GetFachada(2));
  auto* c = dynamic_cast<Fachada*>(w.GetFachada(3));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->m_iGrupo, b->m_iGrupo);
  EXPECT_NE(a->m_iGrupo, c->m_iGrupo);
  EXPECT_TRUE(a->EsVecinaDerecha(b));
  EXPECT_FALSE(b->EsVecinaDerecha(a));
  EXPECT_TRUE(b->EsConexion(a));
  const Fachada::TConexion* k = a->GetConexionDer(0);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->pVecina, b);
  EXPECT_EQ(k->vInferior.z, 0.0f);
  EXPECT_EQ(k->vSuperior.z, 60.0f);  // the lower of the two tops
  ASSERT_NE(k->pVuelta, nullptr);
  EXPECT_EQ(k->pVuelta->pVecina, a);
  EXPECT_FLOAT_EQ(k->du, 100.0f);
  ASSERT_EQ(a->GetMapa()->GetRectangulos()[0].bichos.size(), 1u);
  EXPECT_EQ(a->GetMapa()->GetRectangulos()[0].bichos[0], ventana);
}

TEST_F(Fachadas, AWindowTiedToItsFacadeGetsThePointsBelowTheSistersFrame) {
  Fachada* f = Lee(kA);
  CBicho a, b;
  a.SetToken("VA");
  b.SetToken("VB");
  Documento d("[ .MARCO_VENTANA [ .MARCO_P1 ( 20 0 60 ) .MARCO_P2 ( 40 0 60 ) .ALTURA_MARCO 30 ] ]");
  auto* va = new C_Ventana();
  auto* vb = new C_Ventana();
  va->Init(d.Raiz());
  vb->Init(d.Raiz());
  a.m_pComportamiento = va;
  b.m_pComportamiento = vb;
  va->Liga(&a);
  vb->Liga(&b);
  a.RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(&b));
  va->GetInfo().SetFachada(f);
  EXPECT_EQ(va->GetInfo().m_iFachada, 1);
  EXPECT_FLOAT_EQ(va->GetInfo().m_vPuntoFachada1.x, 30.0f);
  EXPECT_FLOAT_EQ(va->GetInfo().m_vPuntoFachada1.z, 30.1f);
  EXPECT_FLOAT_EQ(va->GetInfo().m_vPuntoFachada2.z, 60.0f - 44.29f);
}

TEST_F(Fachadas, SavedRecordRoundTripsAndCutCopiesAreRefused) {
  Lee(kA);
  Lee(kB);
  w.PasadaPostInit();
  auto* a = dynamic_cast<Fachada*>(w.GetFachada(1));
  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria st;
  ASSERT_EQ(a->grabacarga(true, &st), 0);
  const std::vector<uint8_t>& d = st.datos;
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(LeeU32(d, 1), static_cast<uint32_t>(Fachada::ESCALABLE | Fachada::CRAMPEABLE));
  EXPECT_EQ(LeeU32(d, 5), 1u);   // id
  EXPECT_EQ(LeeU32(d, 17), 5u);  // vertices
  EXPECT_EQ(LeeU32(d, 21), 1u);  // present
  Fachada leida;
  st.cursor = 0;
  ASSERT_EQ(leida.grabacarga(false, &st), 0);
  EXPECT_EQ(st.cursor, d.size());
  EXPECT_EQ(leida.GetNumVertices(), 5);
  EXPECT_EQ(leida.GetNumConexionesDer(), 1);
  EXPECT_EQ(leida.GetElemento(0).iTipo, Fachada::ELEM_SALIDA);
  StreamMemoria otra;
  ASSERT_EQ(leida.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, d);
  for (size_t n = 1; n < d.size(); n += 3) {
    StreamMemoria corto;
    corto.datos.assign(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(n));
    Fachada f;
    EXPECT_EQ(f.grabacarga(false, &corto), 1) << n;
    EXPECT_FALSE(f.EsValida());
  }
  // Fewer than four vertices is refused.
  std::vector<uint8_t> malo = d;
  malo[17] = 3;
  StreamMemoria sm;
  sm.datos = malo;
  Fachada f;
  test_support::LogCapture log;
  EXPECT_EQ(f.grabacarga(false, &sm), 1);
}

// Rotation 0, inclination 60: sx = X, sy = -sin(60) Y - Z / 2; facade A faces -y, towards it.
GECamara CamaraZona(uint32_t uRotacion = 0) {
  GECamara c;
  c.Init(uRotacion, ANG_60, {0, 0, 0});
  return c;
}

TEST_F(Fachadas, TheFachadaZonePicksFreeFaceFromTheFront) {
  Fachada* a = Lee(kA);
  ASSERT_EQ(a->GetMapa()->Compila(), 0);
  ZonaFachada z;
  ASSERT_EQ(z.InitFachada(a), 0);
  EXPECT_EQ(z.m_aiVertices[0], 0);  // the base and the right side are not in line
  EXPECT_EQ(z.m_aiVertices[2], 2);
  EXPECT_FLOAT_EQ(z.m_vPos.x, 50.0f);  // mean of (0, 100, 100, 50, 0)
  EXPECT_FLOAT_EQ(z.m_vPos.z, 46.0f);  // mean of (0, 0, 60, 90, 80)
  const GECamara cam = CamaraZona();
  struct Caso {
    TVector3 p;
    bool bToca;
  };
  const Caso casos[] = {
      {{70, 0, 30}, true},    // free face
      {{30, 0, 30}, false},   // inside the window's rectangle
      {{95, 0, 5}, true},     // near the right base corner
      {{70, 0, 150}, false},  // above the outline
      {{130, 0, 30}, false},  // beside it
  };
  for (const Caso& c : casos) {
    const TVectorI2 s = cam.MundoAPantallaEntero(c.p);
    EXPECT_EQ(z.PickPunto(cam, s), c.bToca) << c.p.x << " " << c.p.z;
  }
  const TVectorI2 s = cam.MundoAPantallaEntero({70, 0, 30});
  EXPECT_TRUE(z.TocaRectangulo(cam, {s.x - 2, s.y - 2, 4, 4}, s));
  EXPECT_TRUE(z.TocaRectangulo(cam, {-500, -500, 1000, 1000}, s));  // holds the whole outline
  CPoligono2D c;
  z.GetContorno(cam, c);
  ASSERT_EQ(c.GetNumPuntos(), 5u);
  EXPECT_FLOAT_EQ(c[3].y, cam.MundoAPantalla({50, 0, 90}).y);

  // From behind (half a turn): no outline, no click, no rectangle.
  const GECamara detras = CamaraZona(0x80000000u);
  z.GetContorno(detras, c);
  EXPECT_EQ(c.GetNumPuntos(), 0u);
  const TVectorI2 sd = detras.MundoAPantallaEntero({70, 0, 30});
  EXPECT_FALSE(z.TocaPunto(detras, sd, sd));
  EXPECT_FALSE(z.TocaRectangulo(detras, {-500, -500, 1000, 1000}, sd));

  // A facade that is not initialised gives no zone.
  Fachada mala;
  EXPECT_EQ(z.InitFachada(&mala), 1);
  EXPECT_EQ(z.InitFachada(nullptr), 1);
  EXPECT_EQ(z.m_bInicializada, 0);
}

TEST_F(Fachadas, ClicksUnderTheCursorAndOnTheUpperEdges) {
  // A's exit stands on edge 3 (from (50 0 90) to (0 0 80)); edge 2 ((100 0 60) to (50 0 90)) has none.
  Fachada* a = Lee(kA);
  ASSERT_EQ(a->GetMapa()->Compila(), 0);
  const GECamara cam = CamaraZona();
  struct Caso {
    TVector3 p;
    bool bBase, bSalida;
  };
  const Caso casos[] = {
      {{70, 0, 30}, true, false},   // free face, under the edge without element
      {{30, 0, 30}, false, true},   // the window's rectangle, under the exit's edge
      {{70, 0, 200}, false, false}, // above the face
      {{130, 0, 30}, false, false}, // beyond the base
  };
  for (const Caso& c : casos) {
    const TVectorI2 s = cam.MundoAPantallaEntero(c.p);
    TVector3 salida{-1, -1, -1};
    EXPECT_EQ(a->PuntoBaseBajoCursor(s, cam, &salida), c.bBase) << c.p.x << " " << c.p.z;
    if (c.bBase) {
      EXPECT_NEAR(salida.x, c.p.x, 1.0f);
      EXPECT_NEAR(salida.y, 0.0f, 1e-3f);
      EXPECT_NEAR(salida.z, c.p.z, 2.5f);  // the click was floored to whole screen units
    }
    EXPECT_EQ(a->HaySalidaArriba(s, cam), c.bSalida) << c.p.x;
    EXPECT_FALSE(a->HayVallaArriba(s, cam));
  }
  // Off every band: the point itself, or 12 in front along the outward normal (-y).
  TVector3 q{-1, -1, -1};
  a->ProyectaPunto({70, 0, 30}, q, false);
  EXPECT_EQ(q.y, 0.0f);
  EXPECT_EQ(q.z, 30.0f);
  a->ProyectaPunto({70, 0, 30}, q, true);
  EXPECT_FLOAT_EQ(q.x, 70.0f);
  EXPECT_FLOAT_EQ(q.y, -12.0f);
  Fachada* b = Lee(kB);  // no elements
  const TVectorI2 s = cam.MundoAPantallaEntero({100, 50, 30});
  EXPECT_FALSE(b->HaySalidaArriba(s, cam));
}

TEST_F(Fachadas, TheFacadeAreaGivesTheGoToAndTheClimbingStartPoints) {
  static TEntradaRegistro<ZonaSeleccion> filas[] = {{"Fachada", [] { return static_cast<ZonaSeleccion*>(new ZonaFachada()); }}};
  const auto anteriores = g_RegistroZonasSeleccion.GetFilas();
  g_RegistroZonasSeleccion.SetFilas(filas);
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(-50, -100, 200, 0));
  ASSERT_TRUE(mapas);
  w.m_pMapasSectores = mapas.get();
  Fachada* a = Lee(kA);
  AreaFachada area;
  ASSERT_EQ(area.InitConFachada(a), 0);
  EXPECT_EQ(area.m_iTipo, Area::TIPO_FACHADA);
  EXPECT_TRUE(area.m_uFlags & Area::FL_FACHADA);
  EXPECT_EQ(area.GetFachada(), a);
  const GECamara cam = CamaraZona();
  struct Caso {
    TVector3 p;
    float x;  // both points stand 12 in front of the face (y -12)
  } casos[] = {{{70, 0, 30}, 70}, {{130, 0, 30}, 100}, {{-30, 0, 30}, 0}};
  for (const Caso& k : casos) {
    const TVectorI2 s = cam.MundoAPantallaEntero(k.p);
    TVector3 v{};
    CSector* pSector = nullptr;
    ASSERT_TRUE(area.GetPosicion(s, cam, v, &pSector)) << k.p.x;
    EXPECT_NEAR(v.x, k.x, 1.0f);
    EXPECT_NEAR(v.y, -12.0f, 1e-3f);
    EXPECT_GE(v.z, 0.0f);
    EXPECT_NE(pSector, nullptr);
    pSector = nullptr;
    ASSERT_TRUE(area.PuntoInicioEscalada(s, cam, v, &pSector)) << k.p.x;
    EXPECT_NEAR(v.x, k.x, 1.0f);
    EXPECT_NEAR(v.y, -12.0f, 1e-3f);
    EXPECT_EQ(v.z, 0.0f);  // on the lawn's floor
    EXPECT_NE(pSector, nullptr);
  }
  // An unreachable base still gives the point, but no climbing start; no map, no point.
  Fachada* c = Lee("[ .ID 3 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 100 0 0 ) ] .LADOIZQ [ .ALTURAREAL 80 ] "
                   ".LADODER [ .ALTURAREAL 60 ] .FLAGS ( BASE_INACCESIBLE ) .RECTANGULOS ( ) ]");
  AreaFachada inaccesible;
  ASSERT_EQ(inaccesible.InitConFachada(c), 0);
  const TVectorI2 s = cam.MundoAPantallaEntero({70, 0, 30});
  TVector3 v{};
  EXPECT_FALSE(inaccesible.PuntoInicioEscalada(s, cam, v, nullptr));
  EXPECT_NEAR(v.x, 70.0f, 1.0f);
  w.m_pMapasSectores = nullptr;
  EXPECT_FALSE(area.GetPosicion(s, cam, v, nullptr));
  test_support::LogCapture log;
  AreaFachada nula;
  EXPECT_EQ(nula.InitFachada(nullptr), 1);
  EXPECT_TRUE(log.contains("pFachada"));
  g_RegistroZonasSeleccion.SetFilas(anteriores);
}

TEST_F(Fachadas, ZonaSelCreceRaisesTheUpperOutlineAndTheZoneRoundTrips) {
  Fachada* f = Lee("[ .ID 4 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 100 0 0 ) ] .LADOIZQ [ .ALTURAREAL 50 ] "
                   ".LADODER [ .ALTURAREAL 50 ] .ZONASELCRECE 1 .RECTANGULOS ( ) ]");
  ASSERT_TRUE(f->GetZonaSelCrece());
  ZonaFachada z;
  ASSERT_EQ(z.InitFachada(f), 0);
  const GECamara cam = CamaraZona();
  CPoligono2D c;
  z.GetContorno(cam, c);
  ASSERT_EQ(c.GetNumPuntos(), 4u);
  EXPECT_FLOAT_EQ(c[1].y, cam.MundoAPantalla({100, 0, 0}).y);    // base corners stay
  EXPECT_FLOAT_EQ(c[2].y, cam.MundoAPantalla({100, 0, 150}).y);  // tops 100 higher
  EXPECT_FLOAT_EQ(c[3].y, cam.MundoAPantalla({0, 0, 150}).y);
  // Inside the raised outline but above the face: the probe is not on the face.
  const TVectorI2 s = cam.MundoAPantallaEntero({50, 0, 120});
  EXPECT_FALSE(z.TocaPunto(cam, s, s));
  EXPECT_TRUE(z.TocaRectangulo(cam, {s.x - 1, s.y - 1, 2, 2}, s));

  tabla.fachadas.push_back(f);
  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria st;
  ASSERT_EQ(z.grabacarga(1, &st), 0);
  const size_t n = st.datos.size();
  ASSERT_GE(n, 16u);
  EXPECT_EQ(LeeU32(st.datos, n - 16), 4u);  // the facade's id, then the three vertices
  EXPECT_EQ(LeeU32(st.datos, n - 12), 0u);
  EXPECT_EQ(LeeU32(st.datos, n - 4), 2u);
  ZonaFachada leida;
  st.cursor = 0;
  ASSERT_EQ(leida.grabacarga(0, &st), 0);
  EXPECT_EQ(leida.m_pFachada, f);
  EXPECT_EQ(leida.m_iRadio, z.m_iRadio);
  EXPECT_EQ(leida.m_aiVertices[2], 2);
  // An id no facade has is refused and leaves the zone not initialised.
  st.datos[n - 16] = 9;
  st.cursor = 0;
  ZonaFachada otra;
  EXPECT_EQ(otra.grabacarga(0, &st), 1);
  EXPECT_EQ(otra.m_bInicializada, 0);
}

}  // namespace

namespace {

// The sample mission's world with the program's facades and cables: both read without an error,
// the two facades of the house share a group, both cables are valid.
TEST(MundoMuestraFachadas, TheSampleFacadesAndCablesRead) {
  EntornoMundo entorno;
  g_ServiciosMundo.fnCreaFachada = []() -> IFachada* { return new Fachada(); };
  g_ServiciosMundo.fnCreaCable = []() -> ICable* { return new CCable(); };
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile("DATA\\MISIONES\\MUESTRA\\MUNDO.MSB");
  ASSERT_TRUE(pDoc && pDoc->EsValido());
  test_support::LogCapture log;
  {
    CMundo mundo;
    test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
    ASSERT_EQ(mundo.Init(pDoc->GetRaiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0) << log.text;
    auto* a = dynamic_cast<Fachada*>(mundo.GetFachada(1));
    auto* b = dynamic_cast<Fachada*>(mundo.GetFachada(2));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->EsValida() && b->EsValida());
    EXPECT_EQ(a->m_iGrupo, b->m_iGrupo);
    EXPECT_TRUE(b->EsVecinaDerecha(a));
    auto* c1 = dynamic_cast<CCable*>(mundo.GetCable("CABLE_PATIO"));
    auto* c2 = dynamic_cast<CCable*>(mundo.GetCable("CABLE_CASA"));
    ASSERT_TRUE(c1 && c2);
    EXPECT_TRUE(c1->EsValido() && c2->EsValido());
    EXPECT_EQ(c2->GetNumNodos(), 3);
  }
  g_pGestorMsb->Close(pDoc);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
