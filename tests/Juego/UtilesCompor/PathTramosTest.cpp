// Paths among avoidable colliders: the stretch a straight path crosses, gaps closed at one end by
// a barrel (either end) or a crate passed on the gap's side, a crossing no stretch holds, the
// transition points of ladders, ladder accesses and sector doors, the saved form with stretches
// byte for byte, and the path tool's panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../Peaton/EntornoPeaton.h"
#include "../Peaton/SalasChocables.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Peaton/BuscaCamino.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/UtilesCompor/Path.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using salas_prueba::Salas;

// The path the tool would build: searched, then pulled with the radius.
struct Ruta {
  // Construye reads the sector path held in c, so c stays beside the path pulled from it and the
  // tests can look at both results.
  CCaminoSectores c;
  CPath p;
  int32_t iError = 1;
  // Construye runs only on a search that returned 0, since it needs a found path in c. In both
  // steps 0 means success, so a test has to assert iError == 0 before it reads p; starting at 1
  // keeps an unfinished build from looking like a good one.
  Ruta(const Salas& s, TVector2 a, TVector2 b, float fRadio) {
    c.Init();
    prueba::CapturaLog log;
    iError = BuscaCamino(nullptr, s.En(a.x, a.y), {a.x, a.y, 0}, s.En(b.x, b.y), {b.x, b.y, 0}, &c, 0, 0, nullptr, false);
    if (iError == 0) iError = p.Construye(c, fRadio, 0, 0);
  }
  // The points walked: start, every crossing, goal.
  std::vector<TVector2> Puntos() const {
    // The start and the goal are kept outside the nodes, and crossings are numbered from 1 to
    // m_nNodos. The list therefore has m_nNodos + 2 points: two crossings give four points and
    // three legs.
    std::vector<TVector2> v{{p.m_vInicio.x, p.m_vInicio.y}};
    for (uint32_t i = 1; i <= p.m_nNodos; ++i) v.push_back({p.Nodo(i).m_vPuntoCruce.x, p.Nodo(i).m_vPuntoCruce.y});
    v.push_back({p.m_vDestino.x, p.m_vDestino.y});
    return v;
  }
};

// Projects c on the line through a and b and clamps the projection to the segment. With a (0,0), b
// (10,0) and c (13,4), t is 1.3, clamped to 1, and the distance is 5, measured from b. Equal end
// points make dd zero; t then stays 0 and the result is the distance to a, without a division by
// zero.
float DistanciaASegmento(const TVector2& c, const TVector2& a, const TVector2& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dd = dx * dx + dy * dy;
  float t = dd > 0 ? ((c.x - a.x) * dx + (c.y - a.y) * dy) / dd : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(a.x + t * dx - c.x, a.y + t * dy - c.y);
}

TEST(PathTramos, AStraightPathNamesTheStretchItCrosses) {
  // The barrel at (200, 50) with radius 15 covers y 35 to 65 of the side at x 200. What is left is
  // stretch 0 below it and stretch 1 above it, so a walk at y 20 gets 0 and one at y 80 gets 1.
  // Without a barrel the side has no stretches and the index is -1.
  struct Caso {
    float y;
    bool bBarril;
    int32_t iTramo;
  } casos[] = {{20, true, 0}, {80, true, 1}, {20, false, -1}};
  for (const Caso& c : casos) {
    Salas s;
    if (c.bBarril) s.Barril(200, 50, 15);
    // Radius 0 leaves the line where it is, so the stretch found depends on y alone.
    Ruta r(s, {150, c.y}, {250, c.y}, 0.0f);
    ASSERT_EQ(r.iError, 0) << c.y;
    ASSERT_TRUE(r.c.m_bDirecto);
    ASSERT_EQ(r.p.m_nNodos, 1u);
    EXPECT_EQ(r.p.Nodo(1).m_iTramoCruce, c.iTramo) << c.y;
    EXPECT_EQ(r.p.m_bHayTramos, c.iTramo != -1 ? 1 : 0) << c.y;
    // Sides are compared by address. The crossing names the side as seen from the sector being
    // left, not its twin in the sector being entered.
    EXPECT_EQ(r.p.Nodo(1).m_pLadoCruce, s.En(150, 50)->GetLadoHacia(s.En(250, 50)));
  }
}

// A gap in the south gap's east side between two barrels (y 25 to 75): walked from a hall corner
// low and high, the string bends round the barrel of the near end, the crossing keeps the
// walker's radius from both and no leg cuts a barrel.
TEST(PathTramos, AGapClosedByACylinderAtEitherEndIsPassedOnTheGapsSide) {
  // The two heights mirror each other. At y 5 the straight line would run into the barrel covering
  // -5 to 25, at y 95 into the one covering 75 to 105, so neither walk can be direct and each has
  // to bend round a different barrel.
  for (float y : {5.0f, 95.0f}) {
    Salas s;
    s.Barril(200, 10, 15);
    s.Barril(200, 90, 15);
    Ruta r(s, {50, y}, {250, y}, 12.0f);
    ASSERT_EQ(r.iError, 0) << y;
    ASSERT_FALSE(r.c.m_bDirecto);
    ASSERT_EQ(r.p.m_nNodos, 2u) << "through the south gap";
    EXPECT_EQ(r.p.Nodo(2).m_iTramoCruce, 0) << "the gap between the barrels";
    EXPECT_TRUE(r.p.m_bHayTramos);
    const TVector3& x = r.p.Nodo(2).m_vPuntoCruce;
    EXPECT_NEAR(x.x, 200.0f, 1e-3f);
    // The free part runs from 25 to 75, and a radius of 12 narrows it to 37 to 63 for the
    // crossing. The small tolerance only absorbs float rounding.
    EXPECT_GE(x.y, 25.0f + 12.0f - 1e-3f) << y;
    EXPECT_LE(x.y, 75.0f - 12.0f + 1e-3f) << y;
    const std::vector<TVector2> v = r.Puntos();
    // The legs are held to the barrel's own radius of 15, not to 15 + 12: the walker's radius is
    // demanded at the crossing point, while a leg merely must not cut the barrel.
    for (size_t i = 0; i + 1 < v.size(); ++i)
      for (const TVector2 c : {TVector2{200, 10}, TVector2{200, 90}})
        EXPECT_GE(DistanciaASegmento(c, v[i], v[i + 1]), 15.0f - 1e-3f) << y << " leg " << i;
  }
}

TEST(PathTramos, AGapClosedByACrateIsPassedRoundItsCorner) {
  Salas s;
  // The crate straddles the side at x 200 and reaches up to y 25, so the stretch begins at 25.
  // With a radius of 6 the crossing may not lie below 31, although both ends of the walk are at y
  // 5.
  s.Caja(190, -10, 210, 25);
  Ruta r(s, {50, 5}, {250, 5}, 6.0f);
  ASSERT_EQ(r.iError, 0);
  ASSERT_EQ(r.p.m_nNodos, 2u);
  const TVector3& x = r.p.Nodo(2).m_vPuntoCruce;
  EXPECT_GE(x.y, 25.0f + 6.0f - 1e-3f) << "the walker's radius above the crate";
  // No leg goes through the crate.
  const std::vector<TVector2> v = r.Puntos();
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    // The step 1/64 is exact in binary, so t reaches 1 without drift and the end point of the leg
    // is tested as well.
    for (float t = 0; t <= 1.0f; t += 1.0f / 64) {
      const float px = v[i].x + t * (v[i + 1].x - v[i].x), py = v[i].y + t * (v[i + 1].y - v[i].y);
      // The box is taken in by 0.01 on its left, right and upper edges, so a leg that merely
      // touches the crate's corner is not counted as passing through it.
      EXPECT_FALSE(px > 190.01f && px < 209.99f && py > -10 && py < 24.99f) << "leg " << i << " at " << px << "," << py;
    }
  }
}

TEST(PathTramos, ACrossingIsKeptOffTheElementEndingItsStretchAndOneNoStretchHoldsIsLeft) {
  Salas s;
  s.Barril(200, 50, 15);
  const CLadoSector* l = s.En(150, 50)->GetLadoHacia(s.En(250, 50));
  // Two stretches must exist before the calls below mean anything: one up to y 35 and one from 65.
  // The null checks come first, so a missing side ends the test instead of being dereferenced.
  ASSERT_TRUE(l && l->m_pTramos && l->m_pTramos->Num() == 2);
  TVector2 p{200, 66};
  AlejaDeExtremos(*l, &p, 12.0f, 0);
  EXPECT_NEAR(p.y, 65.0f + 12.0f, 1e-2f) << "the barrel's edge at 65 counts as a wall";
  // In the stretch from 65 to 100 a radius of 12 leaves 77 to 88. 85 is already inside, so the
  // point has to come back untouched, which is why the comparison is exact here.
  TVector2 q{200, 85};
  AlejaDeExtremos(*l, &q, 12.0f, 0);
  EXPECT_EQ(q.y, 85.0f) << "the radius from the barrel and from the wall beyond the other end";
  TVector2 w{200, 90};
  AlejaDeExtremos(*l, &w, 12.0f, 0);
  EXPECT_NEAR(w.y, 88.0f, 1e-3f) << "the radius from the wall at the other end";
  prueba::CapturaLog log;
  // 50 lies inside the barrel's 35 to 65, where no stretch holds it. The point is left as it was
  // and the error line is the only sign of it. The log capture starts just before this call, so
  // the line cannot come from the calls above.
  TVector2 dentro{200, 50};
  AlejaDeExtremos(*l, &dentro, 12.0f, 0);
  EXPECT_EQ(dentro.y, 50.0f);
  EXPECT_NE(log.text.find("ERR: No encontrado el tramo asociado a un punto de la pared\n"), std::string::npos);
}

// Ladders, ladder accesses and sector doors: where the unit gets on and off.
TEST(PathTramos, TransitionPointsOfLaddersAccessesAndSectorDoors) {
  // The squares form two separate pairs. The first two touch at x 100, with floors at 0 and 100,
  // and carry the ladder; the last two touch at x 400 on one level and carry the sector door. The
  // hole from 200 to 300 keeps the pairs from sharing a side.
  peaton_prueba::EntornoPeaton e(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 100) +
                                 prueba::Cuadrado(300, 0, 100, 0) + prueba::Cuadrado(400, 0, 100, 0));
  e.w.mundo.m_bInicializado = 1;
  // The registry has to be ready before the ladder access is entered in it, and is released at the
  // end of the test.
  e.w.mundo.m_SectoresBichos.Init();
  CSector* bajo = e.mapa->GetSector2D(50, 50);
  CSector* alto = e.mapa->GetSector2D(150, 50);
  CSector* oeste = e.mapa->GetSector2D(350, 50);
  CSector* este = e.mapa->GetSector2D(450, 50);
  CLadoSector* pared = bajo->GetLadoHacia(alto);
  CBicho escala;
  escala.SetToken("ESCALA");
  TInfoEscala ie{};
  ie.PuntoBajo = {95, 50, 0};
  ie.PuntoAlto = {105, 50, 100};
  ie.pSecBajo = bajo;
  ie.pSecAlto = alto;
  // The way up uses the lower sector's side and the way down its twin, which is the same wall seen
  // from the upper sector.
  ie.pParedSubida = pared;
  ie.pParedBajada = pared->m_pGemelo;
  escala.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
  escala.m_pInfoEspecial = &ie;
  ASSERT_TRUE(pared->PonEscala(&escala));
  CBicho acceso;
  acceso.SetToken("ACCESO");
  TInfoAccesoEscala ia;
  // This is the upper access of the ladder, so leaving it leads to the foot: the table expects
  // PuntoBajo in the low sector, although the access itself stands at (360, 20) in the west room.
  ia.m_bArriba = 1;
  ia.m_pEscala = &escala;
  acceso.m_eTipoInfoEspecial = INFO_ESPECIAL_ACCESO_ESCALA;
  acceso.m_pInfoEspecial = &ia;
  acceso.m_Pos = {{360, 20, 0}, oeste};
  ASSERT_TRUE(e.w.mundo.MeteAccesoEscala(oeste, &acceso));
  // A sector door standing on the side between the west and east rooms (the east one its door
  // sector).
  CBicho puerta;
  puerta.SetToken("PUERTA_SECTOR");
  TInfoPuertaSector ip;
  ip.posP0 = {{390, 50, 0}, oeste};
  ip.posP1 = {{410, 50, 0}, este};
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR;
  puerta.m_pInfoEspecial = &ip;
  CLadoSector* umbral = este->GetLadoHacia(oeste);
  ASSERT_TRUE(umbral->PonPuertaSector(&puerta));
  // The flag makes the east room the door sector, and the door nodes in the table name that room.
  // The door hangs on its side towards the west room.
  este->m_uFlags |= SECTOR_PUERTA_INTERIOR;

  // The remaining fields of the node are zeroed by the braces, so the table spells out just the
  // three that vary.
  const auto nodo = [](int32_t eTipo, CSector* s, int32_t iIndice) {
    TNodoCamino n{};
    n.m_eTipo = eTipo;
    n.m_pSector = s;
    n.m_iIndice = iIndice;
    return n;
  };
  // A ladder node names its wall by sector and side index, so the index is taken as the offset
  // into the sector's own array of sides.
  const int32_t iPared = int32_t(pared - bajo->m_pLados);
  // With bSaliendo false the sector is the one the unit comes from and the point is where it gets
  // on; with true it is the sector entered and the point is where it gets off. bHay false is the
  // expected refusal, as for access index 1 when only one access was entered.
  struct Caso {
    const char* nombre;
    TNodoCamino transicion, sector;
    bool bSaliendo, bHay;
    TVector3 punto;
    CSector* pSector;
  } casos[] = {
      {"onto the ladder from below", nodo(NODO_ESCALA, bajo, iPared), nodo(NODO_SECTOR, bajo, 0), false, true, ie.PuntoBajo, bajo},
      {"off the ladder on top", nodo(NODO_ESCALA, bajo, iPared), nodo(NODO_SECTOR, alto, 0), true, true, ie.PuntoAlto, alto},
      {"at the access", nodo(NODO_ACCESO_ESCALA, oeste, 0), nodo(NODO_SECTOR, oeste, 0), false, true, {360, 20, 0}, oeste},
      {"down the upper access to the foot", nodo(NODO_ACCESO_ESCALA, oeste, 0), nodo(NODO_SECTOR, bajo, 0), true, true,
       ie.PuntoBajo, bajo},
      {"no access at that index", nodo(NODO_ACCESO_ESCALA, oeste, 1), nodo(NODO_SECTOR, oeste, 0), false, false, {}, nullptr},
      {"before the sector door", nodo(NODO_PUERTA_SECTOR, este, 0), nodo(NODO_SECTOR, oeste, 0), false, true, ip.posP0.vPos,
       oeste},
      {"beyond it", nodo(NODO_PUERTA_SECTOR, este, 0), nodo(NODO_SECTOR, este, 0), true, true, ip.posP1.vPos, este},
      {"a sector on neither side", nodo(NODO_PUERTA_SECTOR, este, 0), nodo(NODO_SECTOR, bajo, 0), true, false, {}, nullptr},
  };
  for (const Caso& c : casos) {
    // The starting values match none of the expected points, so a call that returns true without
    // filling its outputs shows up.
    TVector3 v{-1, -1, -1};
    CSector* s = nullptr;
    EXPECT_EQ(PuntoDeTransicion(c.transicion, c.sector, c.bSaliendo, &v, &s), c.bHay) << c.nombre;
    if (!c.bHay) continue;
    EXPECT_EQ(s, c.pSector) << c.nombre;
    EXPECT_EQ(v.x, c.punto.x) << c.nombre;
    EXPECT_EQ(v.y, c.punto.y) << c.nombre;
    EXPECT_EQ(v.z, c.punto.z) << c.nombre;
  }
  // The environment was declared first and is destroyed last, after the units on the stack. The
  // door and the ladder are taken off its sides so that these don't outlive them.
  umbral->QuitaPuertaSector();
  pared->QuitaEscala();
  // The info records are locals too, and each is declared after its unit, so it is destroyed
  // before it. Clearing the pointers means no unit is destroyed while still pointing at a dead
  // record.
  acceso.m_pInfoEspecial = escala.m_pInfoEspecial = puerta.m_pInfoEspecial = nullptr;
  e.w.mundo.m_SectoresBichos.Libera();
}

// The sectors of one map, map index 0 and the sector's number; sides by their index.
class TablaMapa final : public IMundoGrabacarga {
 public:
  explicit TablaMapa(CMapaSectores* m) : m_pMapa(m) {}
  CBicho* GetBicho(const char*, bool) override { return nullptr; }
  const char* TokenBicho(const CBicho*) override { return ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return true; }
  int32_t NumeroSector(const CSector* s) override { return s ? int32_t(s->m_nIndice) : -1; }
  int32_t IndiceMapaDeSector(const CSector* s) override { return s ? 0 : -1; }
  CSector* GetSector(int32_t iMapa, int32_t i) override {
    // An unknown map or an index out of range gives null instead of reading past the map's
    // sectors.
    return iMapa == 0 && i >= 0 && uint32_t(i) < m_pMapa->GetNumSectores() ? m_pMapa->GetSectorPorIndice(uint32_t(i))
                                                                            : nullptr;
  }
  CSector* SectorDeLado(const CLadoSector* l) override { return l ? l->m_pSector : nullptr; }
  // The offset from the owning sector's first side is the inverse of GetLado, so a side saved by
  // sector and index comes back as the same address.
  int32_t IndiceLado(const CLadoSector* l) override { return l ? int32_t(l - l->m_pSector->m_pLados) : -1; }
  CLadoSector* GetLado(CSector* s, int32_t i) override {
    return s && i >= 0 && uint32_t(i) < s->m_nLados ? &s->m_pLados[i] : nullptr;
  }

 private:
  CMapaSectores* m_pMapa;
};

// The bytes of the saved form, field by field as the record gives them.
struct Bytes {
  std::vector<uint8_t> d;
  void U8(uint8_t v) { d.push_back(v); }
  void I32(int32_t v) {
    // Lowest byte first, whatever the machine's own order: 1 becomes 01 00 00 00 and -1 four bytes
    // FF. Going through uint32_t keeps the sign out of the shift.
    for (int k = 0; k < 4; ++k) d.push_back(uint8_t(uint32_t(v) >> (8 * k)));
  }
  void F(float f) {
    uint32_t u;
    // The float's bit pattern is copied, not its value converted: 1.0f is written as 00 00 80 3F.
    std::memcpy(&u, &f, 4);
    I32(int32_t(u));
  }
  void V(const TVector3& v) { F(v.x), F(v.y), F(v.z); }
  // The sector's number comes first and the map index second; a null sector is -1 twice, eight
  // bytes FF.
  void Sector(const CSector* s) { I32(s ? int32_t(s->m_nIndice) : -1), I32(s ? 0 : -1); }
  void Nodo(const TNodoPath& n) {
    // One node takes 37 bytes: 4 for the type, 8 for the sector, 4 and 4 for the two indices, 1
    // for the flag, 4 for the change type and 12 for its point.
    I32(n.m_eTipo), Sector(n.m_pSector), I32(n.m_iIndice), I32(n.m_iLadoConexion), U8(n.m_bCambioModo);
    I32(int32_t(n.m_uTipoCambioModo)), V(n.m_vPuntoCambioModo);
  }
};

TEST(PathTramos, TheSavedFormKeepsTheStretchesByteForByte) {
  Salas s;
  s.Barril(200, 10, 15);
  s.Barril(200, 90, 15);
  Ruta r(s, {50, 5}, {250, 5}, 12.0f);
  ASSERT_EQ(r.iError, 0);
  ASSERT_EQ(r.p.m_nNodos, 2u);
  TablaMapa t(s.m);
  // The table has to be in force before the first save, because sectors and sides go into the
  // record as numbers and are turned back into pointers on loading.
  ScopedMundoGrabacarga g(t);
  StreamMemoria m;
  ASSERT_EQ(r.p.grabacarga(true, &m), 0);
  Bytes b;
  // The expected record is built by hand: 1 byte, 37 for the start node, 24 for the two end
  // points, 8 for two integers, 65 for each of the two crossings and 3 at the end, 203 in all. A
  // field added, dropped or moved in grabacarga has to be matched here.
  b.U8(1);
  b.Nodo(r.p.m_Inicio);
  b.V(r.p.m_vInicio), b.V(r.p.m_vDestino);
  b.I32(2), b.I32(1);
  for (uint32_t i = 1; i <= 2; ++i) {
    const TNodoPath& n = r.p.Nodo(i);
    b.Nodo(n);
    // The crossing side is stored as its sector and its index there; without a side all three
    // integers are -1.
    b.Sector(n.m_pLadoCruce ? n.m_pLadoCruce->m_pSector : nullptr);
    b.I32(n.m_pLadoCruce ? int32_t(n.m_pLadoCruce - n.m_pLadoCruce->m_pSector->m_pLados) : -1);
    b.I32(n.m_iTramoCruce), b.V(n.m_vPuntoCruce);
  }
  b.U8(r.p.m_bPararPrimero), b.U8(1), b.U8(0);
  EXPECT_EQ(m.datos, b.d);
  CPath cargado;
  ASSERT_EQ(cargado.grabacarga(false, &m), 0);
  EXPECT_EQ(cargado.m_bHayTramos, 1);
  EXPECT_EQ(cargado.Nodo(2).m_iTramoCruce, 0);
  // Saving and loading go through the same map, so the side must come back as the very same object
  // and addresses can be compared.
  EXPECT_EQ(cargado.Nodo(2).m_pLadoCruce, r.p.Nodo(2).m_pLadoCruce);
  StreamMemoria otra;
  // Saving the loaded path again covers the fields that are not compared one by one above.
  ASSERT_EQ(cargado.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, m.datos);
}

TEST(PathTramos, ThePathToolsPanelShowsStatusBrakingTickAndStretches) {
  Salas s;
  s.Barril(200, 10, 15);
  s.Barril(200, 90, 15);
  PathToolBuscador pt;
  ASSERT_EQ(pt.Init(), 0);
  DebugTraceList l;
  l.Init();
  ASSERT_TRUE(pt.DebugInfo(&l));
  ASSERT_EQ(l.GetNumEntradas(), 1);
  EXPECT_STREQ(l.GetTitulo(0), "PATH TOOL: ");
  EXPECT_STREQ(l.GetTexto(0), "GENERAL");
  // Each value starts after 34 characters, the width of the longest label and its space. The
  // accented letter is the single byte F3; the hex escape ends there because the n after it is no
  // hex digit.
  EXPECT_STREQ(l.GetBody(0),
               "Estado:                           PARADO\nFrenando:                         NO\nTick:                    "
               "         0\nRuta con tramos:                  NO HAY RUTA\nEjecutando operaci\xF3n inalterable: NO\n");
  // 9 is a state the panel has no name for, which must give UNKNOWN and not a read outside the
  // names.
  pt.m_eEstado = 9;
  pt.m_bRutaActiva = 1;
  pt.m_bFrenando = 1;
  pt.m_nTicks = 7;
  Ruta r(s, {50, 5}, {250, 5}, 12.0f);
  ASSERT_EQ(r.iError, 0);
  // Just the stretch flag is copied. Together with the active route it turns the line from NO HAY
  // RUTA into SI.
  pt.m_Path.m_bHayTramos = r.p.m_bHayTramos;
  // The list is emptied first, so that entry 0 is the new panel and not the one checked above.
  l.Init();
  pt.DebugInfo(&l);
  EXPECT_STREQ(l.GetBody(0),
               "Estado:                           UNKNOWN\nFrenando:                         SI\nTick:                   "
               "          7\nRuta con tramos:                  SI\nEjecutando operaci\xF3n inalterable: NO\n");
}

}  // namespace

}  // namespace VELTA_UNICO
