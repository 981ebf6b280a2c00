// Selection zones under a fixed camera: the picking protocol (radius circle, exact test,
// occlusion by the scenery of the sector map), the kinds' shapes, their failures and saved records.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Base/Poligono2D.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Intendencia/ZonaSeleccionPuertas.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Unidades/Bicho.h"
#include "MundoPrueba.h"
#include "PruebaSectores.h"
#include "Utils/Angulos.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

struct StreamBytes : CStreamGrabacarga {
  std::vector<uint8_t> bytes;
  size_t cursor = 0;
  int32_t Lee(void* p, int32_t n) override {
    if (bytes.size() - cursor < size_t(n)) return MarcaError(), 1;
    std::memcpy(p, bytes.data() + cursor, size_t(n));
    cursor += size_t(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    bytes.insert(bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    return 0;
  }
  size_t DameRestantes() const override { return bytes.size() - cursor; }
};

// Rotation 0, inclination 60 degrees: sx = X, sy = -sin(60) Y - cos(60) Z.
GECamara Camara(uint32_t uRotacion = 0) {
  GECamara c;
  c.Init(uRotacion, ANG_60, {0, 0, 0});
  return c;
}

TEST(ZonasSeleccion, EsferaWithoutRadiusIsPickedWithinTwentyOfItsRaisedCentre) {
  ZonaSeleccion z;
  ASSERT_EQ(z.Init(nullptr), 0);
  EXPECT_EQ(z.m_iRadio, 20);
  z.SetPosicion({100, 100, 0}, 40);
  const GECamara cam = Camara();
  const TVectorI2 c = cam.MundoAPantallaEntero({100, 100, 20});
  EXPECT_EQ(z.GetCentroPantalla(cam).x, c.x);
  EXPECT_EQ(z.GetCentroPantalla(cam).y, c.y);
  struct Caso {
    int32_t dx, dy;
    bool picked;
  } casos[] = {{0, 0, true}, {20, 0, true}, {12, 16, true}, {21, 0, false}, {0, -21, false}, {15, 14, false}};
  for (const Caso& k : casos) EXPECT_EQ(z.PickPunto(cam, {c.x + k.dx, c.y + k.dy}), k.picked) << k.dx << "," << k.dy;
  // A fixed position ignores the owner's moves but keeps its height.
  z.m_bPosFija = 1;
  z.SetPosicion({0, 0, 0}, 10);
  EXPECT_EQ(z.m_vPos.x, 100);
  EXPECT_EQ(z.m_fAltura, 10);
}

TEST(ZonasSeleccion, CilindroIsItsHalfOpenScreenRectangle) {
  ZonaCilindro z;
  ASSERT_EQ(z.InitCilindro(10, 50), 0);
  EXPECT_EQ(z.m_iRadio, 26);  // sqrt(100 + 625)
  z.SetPosicion({0, 0, 0}, 0);
  const GECamara cam = Camara();
  // left -10, right 10, top floor(-10 sin 60 - 50 cos 60) = -34, bottom floor(10 sin 60) = 8.
  CPoligono2D c;
  z.GetContorno(cam, c);
  ASSERT_EQ(c.GetNumPuntos(), 4u);
  EXPECT_EQ(c[0].x, -10);
  EXPECT_EQ(c[0].y, -34);
  EXPECT_EQ(c[2].x, 10);
  EXPECT_EQ(c[2].y, 8);
  struct Caso {
    int32_t x, y;
    bool toca;
  } casos[] = {{-10, -34, true}, {9, 7, true}, {10, 0, false}, {0, 8, false}, {-11, 0, false}, {0, -35, false}};
  const TVectorI2 centro = z.GetCentroPantalla(cam);
  for (const Caso& k : casos) EXPECT_EQ(z.TocaPunto(cam, {k.x, k.y}, centro), k.toca) << k.x << "," << k.y;
  EXPECT_TRUE(z.TocaRectangulo(cam, {-10, 100, 1, 1}, centro) == false);
  EXPECT_TRUE(z.TocaRectangulo(cam, {-10, -34, 1, 1}, centro));   // equal corners meet
  EXPECT_FALSE(z.TocaRectangulo(cam, {10, -34, 5, 5}, centro));   // starts at the open right edge
  z.SetAltura(0);
  EXPECT_EQ(z.m_iRadio, 10);
}

TEST(ZonasSeleccion, CharcoWithoutRadiusLogsAndAcceptsOnlyItsFootPoint) {
  EntornoMundo entorno;
  Documento doc("[ .ZONA [ .OTRA 1 ] ]");
  prueba::CapturaLog log;
  ZonaCharco z;
  ASSERT_EQ(z.Init(doc.Raiz()->GetTagged("ZONA")), 0);
  EXPECT_TRUE(log.contains("ERR: falta el radio en una zona de selecci\xF3n de Charco\n"));
  EXPECT_EQ(log.count("No Encontrado Tag: RADIO"), 2);
  EXPECT_EQ(z.m_iRadio, 0);
  z.SetPosicion({30, 40, 0}, 0);
  const GECamara cam = Camara();
  const TVectorI2 pie = cam.MundoAPantallaEntero({30, 40, 0});
  const TPunto2F exacto = cam.MundoAPantalla({30, 40, 0});
  // The foot point lies on the circle of radius 0 only when the projection is integral.
  EXPECT_EQ(z.PickPunto(cam, pie), float(pie.x) == exacto.x && float(pie.y) == exacto.y);
  EXPECT_FALSE(z.PickPunto(cam, {pie.x + 1, pie.y}));
  // With a radius the ellipse has half-axes R and R sin i.
  z.InitCharco(20);
  z.SetPosicion({0, 0, 0}, 0);
  EXPECT_TRUE(z.PickPunto(cam, {19, 0}));
  EXPECT_TRUE(z.PickPunto(cam, {0, 17}));   // 20 sin 60 = 17.3
  EXPECT_FALSE(z.PickPunto(cam, {0, 18}));
}

TEST(ZonasSeleccion, Poly3dRectAndPolygonsAsTheKeysGiveThem) {
  EntornoMundo entorno;
  Documento doc(
      "[ .MAL [ .RECT [ .ANCHURA 0 .LONGITUD 10 ] ] .RECTA [ .VERTICES ( ( 0 0 ) ( 1 1 ) ( 2 2 ) ) ]"
      " .HORARIO [ .ALTURA 20 .VERTICES ( ( -10 -10 ) ( -10 10 ) ( 10 10 ) ( 10 -10 ) ) ]"
      " .ANTIHORARIO [ .ALTURA 20 .VERTICES ( ( -10 -10 ) ( 10 -10 ) ( 10 10 ) ( -10 10 ) ) ] ]");
  {
    prueba::CapturaLog log;
    ZonaPoly3d z;
    ASSERT_EQ(z.Init(doc.Raiz()->GetTagged("MAL")), 0);
    EXPECT_TRUE(log.contains("de una zona de seleccion de Poly3d esta mal"));
    ASSERT_EQ(z.m_Base.GetNumPuntos(), 4u);
    EXPECT_EQ(z.m_Base[0].x, -1);
    EXPECT_EQ(z.m_Base[2].y, 1);
  }
  {
    prueba::CapturaLog log;
    ZonaPoly3d z;
    EXPECT_NE(z.Init(doc.Raiz()->GetTagged("RECTA")), 0);
    EXPECT_TRUE(log.contains("***ERROR: Volumen de selecci\xF3n poly3d CONCAVO.\n"));
  }
  ZonaPoly3d h, a;
  ASSERT_EQ(h.Init(doc.Raiz()->GetTagged("HORARIO")), 0);
  ASSERT_EQ(a.Init(doc.Raiz()->GetTagged("ANTIHORARIO")), 0);
  EXPECT_EQ(h.m_iRadio, 17);  // sqrt(100 + 100 + 100)
  const GECamara cam = Camara(ANG_30);
  for (ZonaPoly3d* z : {&h, &a}) z->SetPosicion({50, 50, 0}, 0), z->SetAngulo(ANG_20);
  CPoligono2D ch, ca;
  h.GetContorno(cam, ch);
  a.GetContorno(cam, ca);
  ASSERT_EQ(ch.GetNumPuntos(), 6u);
  ASSERT_EQ(ca.GetNumPuntos(), 6u);
  for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(std::memcmp(&ch[k], &ca[k], sizeof(TVector2)), 0) << k;
  const TVectorI2 c = h.GetCentroPantalla(cam);
  EXPECT_TRUE(h.PickPunto(cam, cam.MundoAPantallaEntero({50, 50, 10})));
  EXPECT_FALSE(h.PickPunto(cam, {c.x + 16, c.y}));
  EXPECT_EQ(h.GetNumPuntosOclusion(), 8);
}

TEST(ZonasSeleccion, PolySapeloAbsoluteKeepsItsCentreAndLosesItsPolygonsOnLoad) {
  EntornoMundo entorno;
  Documento doc(
      "[ .Z [ .POLIGONOS ( [ .VERTICES ( ( 0 0 ) ( 10 0 ) ( 10 10 ) ) ] [ .VERTICES ( ( 0 0 ) ( 4 0 ) ( 4 4 ) ) ]"
      " [ .VERTICES ( ( 100 100 ) ( 110 100 ) ( 110 120 ) ( 100 120 ) ) ] ) ] ]");
  ZonaPolySapelo z;
  ASSERT_EQ(z.Init(doc.Raiz()->GetTagged("Z")), 0);
  ASSERT_EQ(z.m_nPoligonos, 3);
  EXPECT_EQ(z.m_bAbsoluto, 1);
  EXPECT_EQ(z.m_iCentroX, 105);
  EXPECT_EQ(z.m_iCentroY, 110);
  EXPECT_EQ(z.m_iRadio, 152);  // (0, 0) from (105, 110)
  z.SetPosicion({500, 500, 500}, 8);
  const GECamara cam = Camara();
  EXPECT_EQ(z.GetCentroPantalla(cam).x, 105);
  EXPECT_EQ(z.m_vPos.x, 0);
  CPoligono2D c;
  z.GetContorno(cam, c);
  ASSERT_EQ(c.GetNumPuntos(), 4u);
  EXPECT_EQ(c[2].y, 120);
  StreamBytes s;
  ASSERT_EQ(z.grabacarga(1, &s), 0);
  EXPECT_EQ(s.bytes.size(), 29u);
  ZonaPolySapelo l;
  ASSERT_EQ(l.grabacarga(0, &s), 0);
  EXPECT_EQ(l.m_iRadio, 152);
  EXPECT_EQ(l.m_nPoligonos, 0);
  l.GetContorno(cam, c);
  EXPECT_EQ(c.GetNumPuntos(), 0u);
}

// A 200 by 200 flat floor at height 0.
struct MapaPlano {
  EntornoMundo entorno;
  MundoPublicado m;
  std::unique_ptr<CMapasSectores> mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 200, 0));
  MapaPlano() { m.mundo.m_pMapasSectores = mapas.get(); }
  ~MapaPlano() { m.mundo.m_pMapasSectores = nullptr; }
};

TEST(ZonasSeleccion, AZoneBelowTheFloorPickedThroughItsPointsIsHidden) {
  MapaPlano mapa;
  ASSERT_TRUE(mapa.mapas);
  const GECamara cam = Camara();
  ZonaCilindro z;
  z.InitCilindro(10, 50);
  z.m_iEscenario = 0;
  z.SetPosicion({100, 100, 0}, 0);
  const TVectorI2 dentro = cam.MundoAPantallaEntero({100, 100, 25});
  EXPECT_FALSE(z.EstaOculta(cam));
  EXPECT_TRUE(z.PickPunto(cam, dentro));
  z.SetPosicion({100, 100, -80}, 0);
  EXPECT_TRUE(z.EstaOculta(cam));
  EXPECT_FALSE(z.PickPunto(cam, cam.MundoAPantallaEntero({100, 100, -55})));
  EXPECT_FALSE(z.PickRectangulo(cam, {-1000, -1000, 4000, 4000}));
  // A scenario without a sector map hides nothing.
  z.m_iEscenario = 3;
  EXPECT_FALSE(z.EstaOculta(cam));
}

// Two squares side by side: A (0..100) at hA, B (100..200) at the heights given per corner.
std::unique_ptr<CMapasSectores> MapaEscalon(float hA, float hB) {
  return prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, hA) + prueba::Cuadrado(100, 0, 100, hB));
}

CLadoSector* LadoHacia(CMapasSectores& mapas, float x, float y) {
  CSector* s = mapas.GetMapa(0)->GetSector2D(x, y);
  for (uint32_t i = 0; s && i < s->m_nLados; ++i)
    if (s->m_pLados[i].m_pVecino) return &s->m_pLados[i];
  return nullptr;
}

TEST(ZonasSeleccion, ParedFromASideAndNeverHidden) {
  auto mapas = MapaEscalon(45, 0);
  ASSERT_TRUE(mapas);
  CLadoSector* pLado = LadoHacia(*mapas, 50, 50);
  ASSERT_TRUE(pLado);
  ZonaPared z;
  ASSERT_EQ(z.InitPared(pLado), 0);
  EXPECT_EQ(z.m_vPos.x, 100);
  EXPECT_EQ(z.m_vPos.z, 22.5f);
  EXPECT_GT(z.m_iRadio, 50);
  EXPECT_EQ(z.GetNumPuntosOclusion(), 0);
  const GECamara cam = Camara();
  CPoligono2D c;
  z.GetContorno(cam, c);
  EXPECT_EQ(c.GetNumPuntos(), 4u);
  EXPECT_FALSE(z.EstaOculta(cam));
  // From the lower side the higher floor changes nothing: still valid (the strip on B's side is
  // the other zone's); a side without neighbour has no shape.
  ZonaPared sin;
  CLadoSector lado{};
  ASSERT_EQ(sin.InitPared(&lado), 0);
  EXPECT_EQ(sin.m_iRadio, 0);
  EXPECT_FALSE(sin.TocaPunto(cam, {0, 0}, {0, 0}));
}

TEST(ZonasSeleccion, ParedWhoseFloorsCrossIsRefused) {
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) +
                                  "SECTOR\n FLAGS TRANSITABLE\n SUELO 0 1 -50\n V 100 0\n V 200 0\n"
                                  " V 200 100\n V 100 100\nFIN\n");
  ASSERT_TRUE(mapas);
  CLadoSector* pLado = LadoHacia(*mapas, 50, 50);
  ASSERT_TRUE(pLado);
  prueba::CapturaLog log;
  ZonaPared z;
  // Own floor 0; the neighbour's y - 50: lower at y = 0, higher at y = 100.
  EXPECT_EQ(z.InitPared(pLado), 1);
  EXPECT_TRUE(log.contains("partida en dos. Ignorando zona de muro"));
  EXPECT_EQ(z.m_bInicializada, 0);
}

TEST(ZonasSeleccion, MamparaOneSidedFromBehindCannotBePicked) {
  const GECamara cam = Camara();
  ZonaMampara una, dos;
  // A to B running towards -x: A projects to the right of B, so it is seen from behind.
  una.InitMampara({20, 0, 0}, {-20, 0, 0}, 30, false);
  dos.InitMampara({20, 0, 0}, {-20, 0, 0}, 30, true);
  const TVectorI2 p = cam.MundoAPantallaEntero({0, 0, 15});
  CPoligono2D c;
  una.GetContorno(cam, c);
  EXPECT_EQ(c.GetNumPuntos(), 0u);
  EXPECT_FALSE(una.PickPunto(cam, p));
  EXPECT_TRUE(una.TocaRectangulo(cam, {p.x - 2, p.y - 2, 4, 4}, p));
  EXPECT_TRUE(dos.PickPunto(cam, p));
  ZonaMampara frente;
  frente.InitMampara({-20, 0, 0}, {20, 0, 0}, 30, false);
  EXPECT_TRUE(frente.PickPunto(cam, p));
}

TEST(ZonasSeleccion, LinExtruWidthsAsTheKeysGiveThem) {
  EntornoMundo entorno;
  Documento doc(
      "[ .DER [ .ALTURA 40 .ANCHDER 5 ] .SIM [ .ALTURA 40 .ANCHURA 8 ] .SINANCHO [ .ALTURA 40 ]"
      " .SINALTO [ .ANCHURA 8 ] ]");
  ZonaLinExtru d, s;
  ASSERT_EQ(d.Init(doc.Raiz()->GetTagged("DER")), 0);
  EXPECT_EQ(d.m_fAnchoDer, 5);
  EXPECT_EQ(d.m_fAnchoIzq, 0);
  ASSERT_EQ(s.Init(doc.Raiz()->GetTagged("SIM")), 0);
  EXPECT_EQ(s.m_fAnchoDer, 8);
  EXPECT_EQ(s.m_fAnchoIzq, 8);
  EXPECT_EQ(s.m_iRadio, 21);  // sqrt(400 + 64)
  {
    prueba::CapturaLog log;
    ZonaLinExtru z;
    EXPECT_NE(z.Init(doc.Raiz()->GetTagged("SINANCHO")), 0);
    EXPECT_TRUE(log.contains("faltan par\xE1metro(s) de anchura"));
    EXPECT_NE(z.Init(doc.Raiz()->GetTagged("SINALTO")), 0);
    EXPECT_TRUE(log.contains("ERR: falta la altura en una zona de selecci\xF3n de LinExtru\n"));
  }
  // Facing +y with the camera looking along +y: the right width lies towards +x... on screen.
  const GECamara cam = Camara();
  uint32_t a = ANG_90;
  ZonaLinExtru o;
  o.InitLinExtru(40, 10, 10, 0, 0, &a, true);
  o.SetPosicion({0, 0, 0}, 0);
  const TVectorI2 p = cam.MundoAPantallaEntero({0, 0, 20});
  const bool visible = o.PickPunto(cam, p);
  o.SetAngulo(ANG_270);
  EXPECT_NE(o.PickPunto(cam, p), visible);  // one of the two facings is seen from behind
  EXPECT_TRUE(o.TocaRectangulo(cam, {p.x - 1, p.y - 1, 2, 2}, p));
}

TEST(ZonasSeleccion, EscalaBoxWhenRolledAndQuadWithUpperEndWhenUnrolled) {
  TInfoEscala info{};
  CBicho u;
  u.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA_PORTATIL;
  u.m_pInfoEspecial = &info;
  info.bPortatil = 1;
  info.bDesdeVentana = 1;
  info.Altura = 200;
  info.PuntoAlto = {0, 0, 200};
  EntornoMundo entorno;
  Documento doc("[ .E [ .SEMI_ANCHURA 10 ] .MAL [ .OTRA 1 ] ]");
  ZonaEscala z;
  {
    prueba::CapturaLog log;
    EXPECT_NE(z.Init(doc.Raiz()->GetTagged("MAL")), 0);
    EXPECT_TRUE(log.contains("ERR: falta la semi_anchura en una zona de selecci\xF3n de escalas\n"));
  }
  ASSERT_EQ(z.Init(doc.Raiz()->GetTagged("E")), 0);
  EXPECT_NE(z.InitEscala(nullptr), 0);
  // Rolled up: a 24 by 10 box at its foot.
  ASSERT_EQ(z.InitEscala(&u), 0);
  z.SetPosicion({0, 0, 0}, 0);
  const GECamara cam = Camara();
  CPoligono2D c;
  z.GetContorno(cam, c);
  ASSERT_EQ(c.GetNumPuntos(), 4u);
  EXPECT_EQ(c[1].x - c[0].x, 24);
  EXPECT_FALSE(z.TocaParteAlta(cam, {0, -5}));
  // Unrolled from a window facing -y (angle 270): its front faces the camera.
  info.bDesenrollada = 1;
  u.m_aAngulo = ANG_90;
  ASSERT_EQ(z.InitEscala(&u), 0);
  EXPECT_EQ(z.m_fAlturaEscala, 200);
  z.SetAngulo(ANG_90);
  z.GetContorno(cam, c);
  ASSERT_EQ(c.GetNumPuntos(), 4u);
  const TVectorI2 alto = cam.MundoAPantallaEntero({0, 0, 195}), bajo = cam.MundoAPantallaEntero({0, 0, 20});
  const bool frente = z.TocaPunto(cam, bajo, bajo);
  if (frente) {
    EXPECT_TRUE(z.TocaParteAlta(cam, alto));
    EXPECT_FALSE(z.TocaParteAlta(cam, bajo));
  }
  // The other way round only the landing at the top can be clicked.
  u.m_aAngulo = ANG_270;
  z.InitEscala(&u);
  EXPECT_NE(z.TocaPunto(cam, bajo, bajo), frente);
  // Wrong points of a ladder not from a window: asserted, kept usable, 1.
  info.bDesdeVentana = 0;
  info.PuntoAlto = {0, 0, 0};
  prueba::CapturaLog log;
  EXPECT_EQ(z.InitEscala(&u), 1);
  EXPECT_TRUE(log.contains("estan mal"));
  u.m_pInfoEspecial = nullptr;
  u.m_eTipoInfoEspecial = 0;
}

TEST(ZonasSeleccion, VallaWithoutFenceRecordHasNoRadius) {
  ZonaValla z;
  EXPECT_EQ(z.InitValla(nullptr), 0);
  EXPECT_EQ(z.m_iRadio, 0);
  EXPECT_FALSE(z.PickPunto(Camara(), {0, 0}));
}

// The saved record of each kind with data, as typed from its layout.
TEST(ZonasSeleccion, SavedRecordsRoundTripWithTheirLayouts) {
  ZonaCilindro c;
  c.InitCilindro(10, 50);
  c.m_iEscenario = 2;
  c.SetPosicion({1, 2, 3}, 4);
  c.SetAngulo(0x01020304);
  StreamBytes s;
  ASSERT_EQ(c.grabacarga(1, &s), 0);
  const std::vector<uint8_t> esperado = {
      0x01, 0x1A, 0, 0, 0, 0x02, 0, 0, 0, 0x00, 0, 0, 0,     // init, radius 26, scenario 2, not fixed, pad
      0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,        // x 1, y 2
      0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40,        // z 3, height 4
      0x04, 0x03, 0x02, 0x01,                                // angle
      0x00, 0x00, 0x20, 0x41, 0x00, 0x00, 0x48, 0x42};       // R 10, H 50
  EXPECT_EQ(s.bytes, esperado);
  ZonaCilindro l;
  ASSERT_EQ(l.grabacarga(0, &s), 0);
  EXPECT_EQ(l.m_iRadio, 26);
  EXPECT_EQ(l.m_fAlturaCilindro, 50);
  EXPECT_EQ(l.m_aAngulo, 0x01020304u);
  // A cut record fails and leaves the zone not initialised.
  StreamBytes corto;
  corto.bytes.assign(esperado.begin(), esperado.end() - 3);
  ZonaCilindro m;
  EXPECT_EQ(m.grabacarga(0, &corto), 1);
  EXPECT_EQ(m.m_bInicializada, 0);
  // An uninitialised zone is one byte.
  ZonaSeleccion vacia;
  StreamBytes v;
  ASSERT_EQ(vacia.grabacarga(1, &v), 0);
  EXPECT_EQ(v.bytes, std::vector<uint8_t>{0});

  ZonaMampara mp;
  mp.InitMampara({1, 2, 3}, {4, 5, 6}, 7, true);
  ZonaLinExtru le;
  uint32_t a = ANG_45;
  le.InitLinExtru(40, 5, 6, 1, 2, &a, true);
  ZonaCharco ch;
  ch.InitCharco(33);
  struct Caso {
    ZonaSeleccion* z;
    ZonaSeleccion* copia;
    size_t tam;
  };
  ZonaMampara mp2;
  ZonaLinExtru le2;
  ZonaCharco ch2;
  for (const Caso& k : {Caso{&mp, &mp2, 29u + 29u}, Caso{&le, &le2, 29u + 28u}, Caso{&ch, &ch2, 29u + 4u}}) {
    StreamBytes b;
    ASSERT_EQ(k.z->grabacarga(1, &b), 0);
    EXPECT_EQ(b.bytes.size(), k.tam);
    ASSERT_EQ(k.copia->grabacarga(0, &b), 0);
    StreamBytes b2;
    ASSERT_EQ(k.copia->grabacarga(1, &b2), 0);
    EXPECT_EQ(b.bytes, b2.bytes);
  }
}

// The door zone reads its height and ends, and computes its width, centre and radius once; a
// missing key or ends at one point fail.
TEST(ZonasSeleccion, PuertasReadsItsLeafAndRefusesMissingKeysAndAZeroWidth) {
  EntornoMundo entorno;
  Documento doc(
      "[ .BIEN [ .ALTURA 90 .P1 ( 0 0 0 ) .P2 ( 40 0 0 ) .DOBLE 1 .OCULTAR_INVERTIDO 1 ] "
      ".SINALTURA [ .P1 ( 0 0 0 ) .P2 ( 40 0 0 ) ] .SINP1 [ .ALTURA 90 .P2 ( 40 0 0 ) ] "
      ".SINP2 [ .ALTURA 90 .P1 ( 0 0 0 ) ] .PUNTO [ .ALTURA 90 .P1 ( 5 5 0 ) .P2 ( 5 5 0 ) ] ]");
  ZonaSeleccionPuertas z;
  ASSERT_EQ(z.Init(doc.Raiz()->GetTagged("BIEN")), 0);
  EXPECT_EQ(z.m_bInicializada, 1);
  EXPECT_EQ(z.m_bDoble, 1);
  EXPECT_EQ(z.m_bOcultarInvertido, 1);
  EXPECT_EQ(z.m_fAnchura, 40.0f);
  EXPECT_EQ(z.m_fAlturaPuerta, 90.0f);
  // The box of the closed door and its leaf a quarter open: x 0..40, y 0..40, z 0..90.
  EXPECT_EQ(z.m_vCentro.x, 20.0f);
  EXPECT_EQ(z.m_vCentro.y, 20.0f);
  EXPECT_EQ(z.m_vCentro.z, 45.0f);
  EXPECT_EQ(z.m_iRadio, 53);  // sqrt(400 + 400 + 2025)
  // The leaves turning a quarter keep the centre and radius.
  z.SetAngulosHojas(0x40000000u, 0x40000000u);
  EXPECT_EQ(z.m_vCentro.x, 20.0f);
  EXPECT_EQ(z.m_iRadio, 53);
  StreamBytes b;
  ASSERT_EQ(z.grabacarga(1, &b), 0);
  ZonaSeleccionPuertas l;
  ASSERT_EQ(l.grabacarga(0, &b), 0);
  StreamBytes b2;
  ASSERT_EQ(l.grabacarga(1, &b2), 0);
  EXPECT_EQ(b.bytes, b2.bytes);
  EXPECT_EQ(l.m_aAnguloHoja1, 0x40000000u);

  struct Caso {
    const char* szClave;
    std::vector<const char*> lineas;
    int32_t nTags;
  };
  const char* kAnchura = "ERR: faltan par\xE1metro(s) de anchura en una zona de selecci\xF3n de Puertas\n";
  const Caso casos[] = {
      {"SINALTURA", {"ERR: falta la altura en una zona de selecci\xF3n de Puertas\n", kAnchura}, 2},
      {"SINP1", {"WAR: No Encontrado Tag: P1\n", "ERR: No Encontrado Tag: P1\n", kAnchura}, 2},
      {"SINP2", {"WAR: No Encontrado Tag: P2\n", "ERR: No Encontrado Tag: P2\n"}, 2},
      {"PUNTO", {kAnchura}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szClave);
    prueba::CapturaLog log;
    ZonaSeleccionPuertas m;
    EXPECT_NE(m.Init(doc.Raiz()->GetTagged(c.szClave)), 0);
    EXPECT_EQ(m.m_bInicializada, 0);
    for (const char* sz : c.lineas) EXPECT_TRUE(log.contains(sz)) << log.text;
    EXPECT_EQ(log.count("No Encontrado Tag: "), c.nTags) << log.text;
  }
  // A failed read leaves nothing of an earlier one.
  ASSERT_NE(z.Init(doc.Raiz()->GetTagged("SINP2")), 0);
  EXPECT_EQ(z.m_bDoble, 0);
  EXPECT_EQ(z.m_fAlturaPuerta, 90.0f) << "read before the failure";
}

// The leaves under the camera (sx = X, sy = -sin 60 Y - cos 60 Z): the first hinged at P1, the
// second at P2; a single door ignores where the second would be; the outline is the first leaf
// and the screen position the centre, truncated.
TEST(ZonasSeleccion, PuertasIsHitOnItsLeavesAsTheyTurn) {
  EntornoMundo entorno;
  Documento doc(
      "[ .SIMPLE [ .ALTURA 90 .P1 ( 0 0 0 ) .P2 ( 40 0 0 ) ] .DOBLE [ .ALTURA 90 .P1 ( 0 0 0 ) .P2 ( 40 0 0 ) "
      ".DOBLE 1 ] ]");
  ZonaSeleccionPuertas simple, doble;
  ASSERT_EQ(simple.Init(doc.Raiz()->GetTagged("SIMPLE")), 0);
  ASSERT_EQ(doble.Init(doc.Raiz()->GetTagged("DOBLE")), 0);
  const GECamara cam = Camara();
  // The first leaf along +x, the second from P2 on along +x too (x 40 .. 80 on screen).
  for (ZonaSeleccionPuertas* z : {&simple, &doble}) z->SetAngulosHojas(0, 0);
  struct Caso {
    TVectorI2 punto;
    bool bSimple, bDoble;
  } casos[] = {{{20, -20}, true, true},  {{60, -20}, false, true}, {{20, 10}, false, false},
               {{-20, -20}, false, false}, {{100, -20}, false, false}};
  for (const Caso& c : casos) {
    EXPECT_EQ(simple.TocaPunto(cam, c.punto, {0, 0}), c.bSimple) << c.punto.x << "," << c.punto.y;
    EXPECT_EQ(doble.TocaPunto(cam, c.punto, {0, 0}), c.bDoble) << c.punto.x << "," << c.punto.y;
  }
  EXPECT_FALSE(simple.TocaRectangulo(cam, {55, -30, 10, 10}, {0, 0}));
  EXPECT_TRUE(doble.TocaRectangulo(cam, {55, -30, 10, 10}, {0, 0}));
  EXPECT_TRUE(simple.TocaRectangulo(cam, {-5, -100, 10, 200}, {0, 0})) << "across the hinge";
  // Turned half a turn the first leaf lies on -x.
  simple.SetAngulosHojas(0x80000000u, 0);
  EXPECT_TRUE(simple.TocaPunto(cam, {-20, -20}, {0, 0}));
  EXPECT_FALSE(simple.TocaPunto(cam, {20, -20}, {0, 0}));
  CPoligono2D c;
  simple.GetContorno(cam, c);
  ASSERT_EQ(c.GetNumPuntos(), 4u);
  const TPunto2F esquinas[4] = {cam.MundoAPantalla({0, 0, 0}), cam.MundoAPantalla({-40, 0, 0}),
                                cam.MundoAPantalla({-40, 0, 90}), cam.MundoAPantalla({0, 0, 90})};
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(c[k].x, esquinas[k].x, 1e-3f) << k;
    EXPECT_NEAR(c[k].y, esquinas[k].y, 1e-3f) << k;
  }
  // Centre (20, 20, 45): sy = -17.32 - 22.5 = -39.82, truncated to -39 (not floored to -40).
  const TVectorI2 p = simple.GetCentroPantalla(cam);
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, -39);
  // Picking goes through the radius circle about that point, then the leaves.
  simple.SetAngulosHojas(0, 0);
  EXPECT_TRUE(simple.PickPunto(cam, {20, -20}));
  EXPECT_FALSE(simple.PickPunto(cam, {20, 10}));
}

// The door zone's record: the base record, then 60 bytes at their offsets; the padding is written
// as zero and ignored on load; a cut record leaves the zone not initialised.
TEST(ZonasSeleccion, PuertasSavesItsSixtyBytesAtTheirOffsets) {
  ZonaSeleccionPuertas z;
  ASSERT_EQ(z.InitRadio(53), 0);
  z.m_bDoble = 1;
  z.m_vP1 = {10, 20, 0};
  z.m_vP2 = {50, 20, 0};
  z.m_vCentro = {30, 40, 45};
  z.m_aAnguloHoja1 = 0x01020304;
  z.m_aAnguloHoja2 = 0x40000000;
  z.m_bOcultarInvertido = 1;
  z.m_fAnchura = 40;
  z.m_fAlturaPuerta = 90;
  StreamBytes s;
  ASSERT_EQ(z.grabacarga(1, &s), 0);
  ASSERT_EQ(s.bytes.size(), 29u + 60u);
  const auto palabra = [&](size_t o) {
    uint32_t u;
    std::memcpy(&u, &s.bytes[o], 4);
    return u;
  };
  const auto real = [&](size_t o) {
    float f;
    std::memcpy(&f, &s.bytes[o], 4);
    return f;
  };
  EXPECT_EQ(s.bytes[29], 1);
  EXPECT_EQ(s.bytes[30] | s.bytes[31] | s.bytes[32], 0);
  const float esperados[9] = {10, 20, 0, 50, 20, 0, 30, 40, 45};  // P1, P2, centre
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(real(33 + 4 * i), esperados[i]) << i;
  EXPECT_EQ(palabra(69), 0x01020304u);
  EXPECT_EQ(palabra(73), 0x40000000u);
  EXPECT_EQ(s.bytes[77], 1);
  EXPECT_EQ(s.bytes[78] | s.bytes[79] | s.bytes[80], 0);
  EXPECT_EQ(real(81), 40.0f);
  EXPECT_EQ(real(85), 90.0f);

  // Padding that is not zero loads the same fields and saves as zero again.
  StreamBytes sucio;
  sucio.bytes = s.bytes;
  sucio.bytes[30] = sucio.bytes[79] = 0xEE;
  ZonaSeleccionPuertas l;
  ASSERT_EQ(l.grabacarga(0, &sucio), 0);
  EXPECT_EQ(l.m_iRadio, 53);
  EXPECT_EQ(l.m_bDoble, 1);
  EXPECT_EQ(l.m_vP2.x, 50.0f);
  EXPECT_EQ(l.m_vCentro.z, 45.0f);
  EXPECT_EQ(l.m_aAnguloHoja2, 0x40000000u);
  EXPECT_EQ(l.m_bOcultarInvertido, 1);
  EXPECT_EQ(l.m_fAlturaPuerta, 90.0f);
  StreamBytes otra;
  ASSERT_EQ(l.grabacarga(1, &otra), 0);
  EXPECT_EQ(otra.bytes, s.bytes);

  // A record cut inside the door's data fails; a later load clears what an earlier one left.
  for (size_t corte : {30u, 70u, 88u}) {
    StreamBytes corto;
    corto.bytes.assign(s.bytes.begin(), s.bytes.begin() + corte);
    EXPECT_EQ(l.grabacarga(0, &corto), 1) << corte;
    EXPECT_EQ(l.m_bInicializada, 0) << corte;
  }
  StreamBytes vacia;
  vacia.bytes = {0};
  ASSERT_EQ(l.grabacarga(0, &vacia), 0);
  EXPECT_EQ(l.m_bDoble, 0);
  EXPECT_EQ(l.m_fAnchura, 0.0f);
  EXPECT_EQ(l.m_vP1.x, 0.0f);
}

}  // namespace

}  // namespace VELTA_UNICO
