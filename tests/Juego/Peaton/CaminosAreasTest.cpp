// The sector-graph search among avoidable colliders and over ladders: a gap a crate closes is not
// taken, two areas of one sector are two places, a stretch under 0.3 is no way through, a ladder
// access and both ends of a ladder a unit stands on are ways, the dump and the full pool's history.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EntornoPeaton.h"
#include "SalasChocables.h"
#include "Base/GestorFicheros.h"
#include "Base/VariablesGenerales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Peaton/BuscaCamino.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

using salas_prueba::Salas;

struct Resultado {
  // Starts as a failure, so a result that was never filled in cannot pass for a found way.
  int32_t iError = 1;
  std::vector<const CSector*> sectores;
  // These run parallel to the sectors: index i in all three vectors describes node i of the way.
  std::vector<int32_t> tipos, tramos;
  bool bDirecto = false;
};

Resultado Busca(CSector* si, TVector3 a, CSector* sf, TVector3 b, uint32_t uFlags = 0, IBicho* pBicho = nullptr) {
  CCaminoSectores c;
  c.Init();
  Resultado r;
  // Takes in what the search logs. The tests that check the log call the search themselves instead
  // of using this helper.
  prueba::CapturaLog log;
  r.iError = BuscaCamino(pBicho, si, a, sf, b, &c, 0, uFlags, nullptr, false);
  r.bDirecto = c.m_bDirecto != 0;
  // The nodes are copied out because the way itself is local to this function. After a failed
  // search none are read and the vectors stay empty.
  for (uint32_t i = 0; r.iError == 0 && i < c.m_nNodos; ++i) {
    r.sectores.push_back(c.m_pNodos[i].m_pSector);
    r.tipos.push_back(c.m_pNodos[i].m_eTipo);
    r.tramos.push_back(c.m_pNodos[i].m_iTramoConexion);
  }
  return r;
}
Resultado Busca(const Salas& s, TVector2 a, TVector2 b, uint32_t uFlags = 0) {
  // Both points lie on the floor at height 0, and each sector is looked up from its own point.
  return Busca(s.En(a.x, a.y), {a.x, a.y, 0}, s.En(b.x, b.y), {b.x, b.y, 0}, uFlags);
}
bool Pasa(const Resultado& r, const CSector* s) {
  for (const CSector* x : r.sectores)
    if (x == s) return true;
  return false;
}

TEST(CaminosAreas, ACrateAcrossTheNorthGapSendsTheWalkRoundBySouthAndItsRemovalOpensIt) {
  Salas s;
  ASSERT_TRUE(s.m);
  CSector* norte = s.En(150, 250);
  CSector* sur = s.En(150, 50);
  const Resultado libre = Busca(s, {50, 250}, {250, 250});
  ASSERT_EQ(libre.iError, 0);
  EXPECT_TRUE(libre.bDirecto) << "a free line through the north gap";
  // The crate spans x 140 to 160 and y 190 to 310, right across the gap, which leaves one free
  // area to its west and another to its east.
  salas_prueba::Chocable& caja = s.Caja(140, 190, 160, 310);
  ASSERT_TRUE(norte->HayBichosEsquivables());
  ASSERT_TRUE(norte->m_pAreas && norte->m_pAreas->Num() == 2) << "the crate cuts the gap in two";
  const Resultado r = Busca(s, {50, 250}, {250, 250});
  ASSERT_EQ(r.iError, 0);
  EXPECT_FALSE(r.bDirecto);
  EXPECT_FALSE(Pasa(r, norte)) << "the closed gap is not taken";
  EXPECT_TRUE(Pasa(r, sur));
  EXPECT_EQ(r.sectores.size(), 7u);
  s.Quita(caja);
  ASSERT_FALSE(norte->HayBichosEsquivables());
  // A slanted line this time: it falls 60 over 200, so it passes x 100 at y 265 and x 200 at y
  // 235, inside the gap that the crate had blocked.
  const Resultado otra = Busca(s, {50, 280}, {250, 220});
  ASSERT_EQ(otra.iError, 0);
  EXPECT_TRUE(otra.bDirecto);
}

TEST(CaminosAreas, StartAndGoalInTwoAreasOfOneSectorAreTwoPlaces) {
  Salas s;
  s.Caja(140, 190, 160, 310);
  CSector* norte = s.En(150, 250);
  // The crate stands between x 140 and 160, so 120 and 180 fall on either side of it. If both
  // points shared an area, the search below would prove nothing.
  ASSERT_NE(norte->GetIndiceArea({120, 250}), norte->GetIndiceArea({180, 250}));
  const Resultado r = Busca(s, {120, 250}, {180, 250});
  ASSERT_EQ(r.iError, 0);
  // The detour of seven sectors from hall to hall, plus the north gap once at each end. It is
  // fatal because front and back need a vector that is not empty.
  ASSERT_EQ(r.sectores.size(), 9u) << "round by the halls and the south gap";
  EXPECT_EQ(r.sectores.front(), norte);
  EXPECT_EQ(r.sectores.back(), norte);
  EXPECT_TRUE(Pasa(r, s.En(150, 50)));
}

TEST(CaminosAreas, AStretchUnder0Point3IsNoWayThrough) {
  struct Caso {
    float y0;  // the crate against the west hall's side leaves y 200..y0 of it free
    bool bPorElNorte;
  } casos[] = {{200.2f, false}, {200.5f, true}};
  // The rooms are built anew for each case, so the crate of the previous one is gone.
  for (const Caso& c : casos) {
    Salas s;
    // The crate straddles x 100, the side shared by the west hall and the north gap. With y0 200.2
    // a stretch of 0.2 stays free, below the limit of 0.3; with 200.5 it is 0.5 and can be walked.
    s.Caja(90, c.y0, 110, 310);
    CLadoSector* l = s.En(50, 250)->GetLadoHacia(s.En(150, 250));
    // The side keeps one stretch in both cases, so the narrow one is there to be found and it is
    // the search that passes it over.
    ASSERT_TRUE(l && l->m_pTramos && l->m_pTramos->Num() == 1) << c.y0;
    const Resultado r = Busca(s, {50, 250}, {250, 250});
    ASSERT_EQ(r.iError, 0) << c.y0;
    EXPECT_EQ(Pasa(r, s.En(150, 250)), c.bPorElNorte) << c.y0;
    if (c.bPorElNorte) { EXPECT_EQ(r.tramos.front(), 0) << "the exit names the stretch"; }
  }
}

// A ladder unit with its record.
struct Escala {
  CBicho b;
  TInfoEscala info{};
  // With a null side the ladder has only its record and hangs on no wall, so it can be reached
  // only through an access unit. With a side, it is also placed on that side, and the way down
  // uses the twin.
  Escala(CSector* pBajo, const TVector3& vBajo, CSector* pAlto, const TVector3& vAlto, CLadoSector* pLado) {
    b.SetToken("ESCALA");
    b.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
    b.m_pInfoEspecial = &info;
    info.Altura = vAlto.z - vBajo.z;
    info.PuntoBajo = vBajo;
    info.PuntoAlto = vAlto;
    info.pSecBajo = pBajo;
    info.pSecAlto = pAlto;
    info.pParedSubida = pLado;
    info.pParedBajada = pLado ? pLado->m_pGemelo : nullptr;
    if (pLado) { EXPECT_TRUE(pLado->PonEscala(&b)); }
  }
  ~Escala() {
    // The side must let go of the ladder before the unit it was given is destroyed.
    if (info.pParedSubida) info.pParedSubida->QuitaEscala();
    // The record is declared after the unit and so is destroyed first; clearing the pointer keeps
    // the unit from outliving what it points to.
    b.m_pInfoEspecial = nullptr;
  }
};

TEST(CaminosAreas, ALadderAccessTakesTheWalkToTheLaddersOtherFoot) {
  // The squares cover x 0 to 100 at height 0 and x 300 to 400 at height 100. They share no side,
  // so the ladder is the only link between them.
  peaton_prueba::EntornoPeaton e(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(300, 0, 100, 100));
  e.w.mundo.m_bInicializado = 1;
  e.w.mundo.m_SectoresBichos.Init();
  CSector* bajo = e.mapa->GetSector2D(50, 50);
  CSector* alto = e.mapa->GetSector2D(350, 50);
  Escala escala(bajo, {50, 95, 0}, alto, {305, 50, 100}, nullptr);
  CBicho acceso;
  acceso.SetToken("ACCESO");
  TInfoAccesoEscala info;
  info.m_bArriba = 0;
  // The access points to the ladder's unit, not to its record, and the search gets from there to
  // the sector at the other foot.
  info.m_pEscala = &escala.b;
  info.m_pSector = bajo;
  acceso.m_eTipoInfoEspecial = INFO_ESPECIAL_ACCESO_ESCALA;
  acceso.m_pInfoEspecial = &info;
  acceso.m_Pos = {{50, 90, 0}, bajo};
  ASSERT_TRUE(e.w.mundo.MeteAccesoEscala(bajo, &acceso));
  EXPECT_EQ(Busca(bajo, {20, 20, 0}, alto, {350, 50, 100}).iError, 1) << "without the ladder flag";
  const Resultado r = Busca(bajo, {20, 20, 0}, alto, {350, 50, 100}, BUSCA_ESCALAS);
  ASSERT_EQ(r.iError, 0);
  EXPECT_EQ(r.tipos, (std::vector<int32_t>{NODO_SECTOR, NODO_ACCESO_ESCALA, NODO_SECTOR}));
  EXPECT_EQ(r.sectores.back(), alto);
  acceso.m_pInfoEspecial = nullptr;
  e.w.mundo.m_SectoresBichos.Libera();
}

TEST(CaminosAreas, AUnitOnALadderIsRoutedDownAsWellAsUp) {
  peaton_prueba::EntornoPeaton e(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 100));
  CSector* bajo = e.mapa->GetSector2D(50, 50);
  CSector* alto = e.mapa->GetSector2D(150, 50);
  Escala escala(bajo, {95, 50, 0}, alto, {105, 50, 100}, bajo->GetLadoHacia(alto));
  peaton_prueba::Peaton& p = e.Nuevo("U", {95, 50, 0}, 0);
  // The ladder, the activity and the physical state are set together, so that the unit counts as
  // being on the ladder wherever the search looks.
  p.m->m_pEscala = &escala.b;
  p.m->m_eActividad = ACTIVIDAD_ESCALANDO;
  p.b.m_eEstadoFisico = FST_ESCALANDO;
  for (CSector* meta : {bajo, alto}) {
    const TVector3 v = meta == bajo ? TVector3{30, 50, 0} : TVector3{170, 50, 100};
    // The start is halfway up, at height 50, and its sector is the low one for both goals. The way
    // still opens with the ladder node and goes on to whichever end leads to the goal.
    const Resultado r = Busca(bajo, {95, 50, 50}, meta, v, BUSCA_ESCALAS, &p.b);
    ASSERT_EQ(r.iError, 0) << (meta == bajo ? "down" : "up");
    EXPECT_FALSE(r.bDirecto) << "a unit on a ladder never walks straight";
    EXPECT_EQ(r.tipos, (std::vector<int32_t>{NODO_ESCALA, NODO_SECTOR})) << (meta == bajo ? "down" : "up");
    EXPECT_EQ(r.sectores.back(), meta);
  }
}

// The developer variable DUMP_TO_CONSOLE on, as its file sets it.
struct ConVolcado {
  test_support::ScratchDir dir;
  CGestorFicheros files;
  CVariablesGenerales vars;
  // Declared after the objects they point to, so the globals get their old values back before the
  // file manager and the variables are destroyed. They are already in place when the constructor's
  // body loads the file.
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &files};
  test_support::ScopedGlobal<CVariablesGenerales> conVars{g_pVariablesGenerales, &vars};
  ConVolcado() {
    files.Init(dir.root().c_str());
    dir.write("DATA/VAR.DAT", "bool DUMP_TO_CONSOLE true\r\n");
    EXPECT_EQ(vars.Carga("DATA\\VAR.DAT"), 0);
  }
};

TEST(CaminosAreas, TheDumpListsTheWayNodeByNodeWithItsStretches) {
  Salas s;
  // The barrel is centred on x 200, the side between the south gap and the east hall, so the
  // detour forced by the crate crosses a side cut into stretches.
  s.Barril(200, 50, 15);
  s.Caja(140, 190, 160, 310);
  ConVolcado v;
  CCaminoSectores c;
  c.Init();
  prueba::CapturaLog log;
  ASSERT_EQ(BuscaCamino(nullptr, s.En(50, 250), {50, 250, 0}, s.En(250, 250), {250, 250, 0}, &c, 0, 0, nullptr, false), 0);
  const std::string& t = log.text;
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // rule is the first thing logged.
  EXPECT_EQ(t.rfind("INF: -----------------------------------------------------------\n", 0), 0u) << t;
  EXPECT_NE(t.find("INF: 'Path' desde (50.000000, 250.000000, 0.000000) (Sec "), std::string::npos) << t;
  // Nodes count from 0, so 6 is the last of the seven sectors of the detour.
  EXPECT_NE(t.find("INF:    Nodo 6\n"), std::string::npos);
  EXPECT_EQ(t.find("INF:    Nodo 7\n"), std::string::npos);
  EXPECT_NE(t.find("INF:    Tipo NODO_SECTOR\n"), std::string::npos);
  EXPECT_NE(t.find("INF:    Pared conexion: "), std::string::npos);
  EXPECT_NE(t.find("INF:    Tramo conexion: "), std::string::npos) << "the south gap's side is cut by the barrel";
  // The log holds single-byte text, where FA is the accented u. The letters after each escape are
  // not hex digits, so the escape ends where it should.
  EXPECT_NE(t.find("INF: Max n\xFAmero de nodos en la b\xFAsqueda: "), std::string::npos);
  EXPECT_EQ(t.find("DIRECTO"), std::string::npos);
  // Emptied so that the direct way found below belongs to the second search alone.
  log.text.clear();
  ASSERT_EQ(BuscaCamino(nullptr, s.En(50, 50), {50, 50, 0}, s.En(50, 250), {50, 250, 0}, &c, 0, 0, nullptr, false), 0);
  EXPECT_NE(log.text.find("INF: Path DIRECTO!\n"), std::string::npos) << log.text;
}

TEST(CaminosAreas, AFullPoolShowsTheLast59NodesTakenNewestFirst) {
  // A corridor of 70 squares and a turn: the straight line leaves the map.
  std::string t;
  for (int i = 0; i < 70; ++i) t += prueba::Cuadrado(100.0f * i, 0, 100, 0);
  // The goal's square sits on top of the last one. The line to it rises from y 50 to 150 and
  // passes y 100 at x 3500, halfway along, where there is no floor above the corridor.
  t += prueba::Cuadrado(6900, 100, 100, 0);
  auto mapas = prueba::CargaTexto(t);
  CMapaSectores* m = mapas->GetMapa(0);
  ConVolcado v;
  // The way needs 71 sectors and the pool holds 65, so it runs out at node 64, well short of the
  // goal. The history of 59 then goes from 64 down to 6.
  ASSERT_EQ(ReservaPoolNodos(65), 0);
  CCaminoSectores c;
  c.Init();
  prueba::CapturaLog log;
  EXPECT_EQ(BuscaCamino(nullptr, m->GetSector2D(50, 50), {50, 50, 0}, m->GetSector2D(6950, 150), {6950, 150, 0}, &c, 0,
                        0, nullptr, false),
            1);
  const std::string& s = log.text;
  const size_t i = s.find("ERR: Pool lleno!\nErr: Historial del pool ...\n");
  ASSERT_NE(i, std::string::npos) << s;
  EXPECT_NE(s.find("Err: Nodo 64 . Tipo NODO_SECTOR Sector 64 Escenario "), std::string::npos) << "the newest first";
  EXPECT_NE(s.find("Err: Nodo 6 . Tipo NODO_SECTOR Sector 6 "), std::string::npos);
  EXPECT_EQ(s.find("Err: Nodo 5 . "), std::string::npos) << "59 of them";
  EXPECT_LT(s.find("Err: Nodo 64 "), s.find("Err: Nodo 63 "));
  EXPECT_NE(s.find("Err: Fin historial!\n"), std::string::npos);
  // Gives back the small pool, so that later searches are not held to 65 nodes.
  LiberaPoolNodos();
}

}  // namespace

}  // namespace VELTA_UNICO
