// The cursors of an action at a point: each one's point test and graphics, which events order and
// with what sub-kind, the throws' tests, the spy's distance limit and the trip-wire's two points.
#include <gtest/gtest.h>

#include <string>

#include "Base/Msb/Msb.h"
#include "Interfaz/Cursores/CursoresPosicion.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/MundoPrueba.h"
#include "Juego/PruebaSectores.h"
#include "Support/CapturaLog.h"
#include "Utils/ParametrosGlobales.h"
#include "Interfaz/CursoresPrueba.h"

namespace VELTA_UNICO {

using namespace cursores_prueba;

namespace {

class Posicion : public CursoresPrueba {};

// The table of the simple position cursors: a valid and an invalid point, and what each event
// sends on the valid one (V_NULO: nothing).
TEST_F(Posicion, EachPositionCursorOrdersOnItsValidPointsByItsEvents) {
  struct Caso {
    int32_t iId;
    uint32_t uFlagsValido;  // the sector's flags and kind for a valid point
    uint8_t uTipoValido;
    uint8_t uTipoNoValido;
    uint32_t uFlagsNoValido;
    int32_t iValido, iNoValido;
    int32_t iIzquierdo, iDoble, iSubtipoDoble, iDerecho;
    int32_t iIzquierdoNoValido;
  };
  constexpr uint32_t T = SECTOR_TRANSITABLE, E = SECTOR_ENTERRABLE;
  const Caso casos[] = {
      {78, T, TIERRA, AGUA, T, 162, 163, V_PON_SENUELO, V_PON_SENUELO, 1, V_DEJA_DE_IR, V_NULO},
      {77, T, TIERRA, AGUA, T, 160, 161, V_USA_MUNECO, V_NULO, 0, V_NULO, V_NULO},
      {71, T, NIEVE, SUBMARINO, T, 141, 142, V_PON_CEPO, V_PON_CEPO, 1, V_DEJA_DE_IR, V_NULO},
      {72, T | E, TIERRA, TIERRA, T, 143, 144, V_EXCAVA_TRAMPA_FOSO, V_EXCAVA_TRAMPA_FOSO, 1, V_DEJA_DE_IR,
       V_VETE_A_PUNTO},
      {56, T | E, TIERRA, TIERRA, T, 107, 108, V_ENTIERRATE, V_ENTIERRATE, 1, V_DEJA_DE_IR, V_VETE_A_PUNTO},
      {19, T, AGUA, TIERRA, T, 1, 1, V_BUCEA_A_PUNTO, V_BUCEA_A_PUNTO, 1, V_PARA_BUCEAR, V_NULO},
      {37, T, TIERRA, TIERRA, T, 20, 20, V_VIGILA_ZONA, V_VIGILA_ZONA, 0, V_VIGILA_COMO_ESTES, V_VIGILA_ZONA},
      {74, T, TIERRA, TIERRA, T, 151, 151, V_ORDENA_MIRAR, V_ORDENA_MIRAR, 0, V_NULO, V_ORDENA_MIRAR},
      {38, T, TIERRA, TIERRA, T, 67, 67, V_VIGILA_ZONA, V_NULO, 0, V_NULO, V_VIGILA_ZONA},
  };
  for (const Caso& k : casos) {
    const std::string s = std::to_string(k.iId);
    TInfoPickVisor p = Suelo();
    sector.m_uFlags = k.uFlagsValido, sector.m_uTipo = k.uTipoValido;
    EXPECT_EQ(Cursor(k.iId).GetCursorGrafico(&p, &actor), k.iValido) << s;
    EXPECT_EQ(Verbo(k.iId, EVI_LBUTTONDOWN, &p), k.iIzquierdo) << s;
    const auto d = Click(k.iId, EVI_LBUTTONDBLCLK, &p);
    ASSERT_EQ(d.size(), k.iDoble == V_NULO ? 0u : 1u) << s;
    if (!d.empty()) {
      EXPECT_EQ(d[0].orden.eVerbo, k.iDoble) << s;
      EXPECT_EQ(d[0].orden.iSubtipo, k.iSubtipoDoble) << s;
      EXPECT_EQ(d[0].orden.u.pos.pSector, &sector) << s;
      EXPECT_EQ(d[0].orden.u.pos.vPos.x, 12.0f) << s;
    }
    EXPECT_EQ(Verbo(k.iId, EVI_RBUTTONUP, &p), k.iDerecho) << s;
    sector.m_uFlags = k.uFlagsNoValido, sector.m_uTipo = k.uTipoNoValido;
    EXPECT_EQ(Cursor(k.iId).GetCursorGrafico(&p, &actor), k.iNoValido) << s;
    EXPECT_EQ(Verbo(k.iId, EVI_LBUTTONDOWN, &p), k.iIzquierdoNoValido) << s;
  }
  sector.m_uFlags = SECTOR_TRANSITABLE | SECTOR_ENTERRABLE, sector.m_uTipo = TIERRA;
  // Burying oneself, or the body carried.
  const TInfoPickVisor p = Suelo();
  actor.m_eEstadoFisico = FST_LLEVANDO_ALGO;
  EXPECT_EQ(Verbo(56, EVI_LBUTTONDOWN, &p), V_ENTIERRA_MUERTO);
  actor.m_eEstadoFisico = FST_ANDANDO;
  // The watch-turn cursor stops on the right press and turns the member with the pointer.
  EXPECT_EQ(Verbo(38, EVI_RBUTTONDOWN, &p), V_DEJA_DE_IR);
  ASSERT_EQ(Mueve(38, &p).size(), 1u);
  EXPECT_EQ(Envios()[0].orden.eVerbo, V_GIRA_HACIA_POSICION);
  // The doll reports every unit and zone under the pointer.
  EXPECT_TRUE(Cursor(77).EsBichoValido(&otro, &actor));
  EXPECT_TRUE(Cursor(77).EsZonaValida(nullptr, &actor));
  EXPECT_FALSE(Cursor(78).EsBichoValido(&otro, &actor));
  // Standard right-click rule for the decoy; always for the doll.
  info.m_uEstado = 0x80;
  EXPECT_FALSE(Cursor(78).SaleConClickDerecho(&actor));
  EXPECT_TRUE(Cursor(77).SaleConClickDerecho(&actor));
}

// Tobacco and dog food are thrown only when carried, onto walkable dry ground the throw reaches;
// the molotov by the grenade's reach on the member's own map.
TEST_F(Posicion, ThrowsNeedTheObjectTheGroundAndTheThrowsReach) {
  ApoyoPrueba apoyo;
  test_support::ScopedGlobal<IApoyoDisparo> conApoyo{g_pApoyoDisparo, &apoyo};
  apoyo.tipos = {ALIADO_LANZA_TABACO_POS, ALIADO_DISPARA_GRANADA_POS};
  sector.m_uFlags = SECTOR_TRANSITABLE;
  const TInfoPickVisor p = Suelo();
  CContenedor mochila;
  mochila.Init(&actor);
  actor.m_pContenedor = &mochila;
  EXPECT_EQ(Cursor(66).GetCursorGrafico(&p, &actor), 130) << "no tobacco carried";
  CBicho tabaco, comida, molotov;
  tabaco.m_eTipoInfoEspecial = INFO_ESPECIAL_TABACO;
  comida.m_eTipoInfoEspecial = INFO_ESPECIAL_COMIDA_PERRO;
  molotov.m_eTipoInfoEspecial = INFO_ESPECIAL_MOLOTOV;
  mochila.MeteBicho(&tabaco);
  mochila.MeteBicho(&comida);
  mochila.MeteBicho(&molotov);
  EXPECT_EQ(Cursor(66).GetCursorGrafico(&p, &actor), 129);
  EXPECT_EQ(Verbo(66, EVI_LBUTTONDOWN, &p), V_LANZARTABACO);
  EXPECT_EQ(Verbo(66, EVI_LBUTTONDBLCLK, &p), V_NULO);
  EXPECT_EQ(Verbo(66, EVI_RBUTTONUP, &p), V_NULO);
  EXPECT_EQ(Verbo(63, EVI_LBUTTONDOWN, &p), V_LANZARCOMIDAPERRO);
  EXPECT_EQ(Verbo(58, EVI_LBUTTONDOWN, &p), V_LANZA_MOLOTOV);
  sector.m_uTipo = AGUA;
  EXPECT_EQ(Cursor(66).GetCursorGrafico(&p, &actor), 130) << "not into water";
  EXPECT_EQ(Cursor(63).GetCursorGrafico(&p, &actor), 124);
  sector.m_uTipo = TIERRA;
  // Looking out of a transfer: the scenario seen beyond it and the other-scenario throw.
  CBicho ventana;
  info.m_pTransferEnUso = &ventana;
  EXPECT_EQ(Cursor(66).GetCursorGrafico(&p, &actor), 130) << "the point is not in the scenario seen";
  info.m_pTransferEnUso = nullptr;
  apoyo.tipos.clear();
  EXPECT_EQ(Cursor(58).GetCursorGrafico(&p, &actor), 118);
  mochila.Libera();
  actor.m_pContenedor = nullptr;
}

// The spy's go-to: the squared distance below MAXDISTANCIAORDENAR_2 (a point at the limit is
// out); without the parameter it is 0, said at its Init, and the spy sends nobody.
TEST_F(Posicion, TheSpysGoToKeepsWithinTheGlobalDistance) {
  const struct {
    const char* szDatos;
    uint32_t uLimite;
    bool bAviso;
  } casos[] = {{"[ .DATOS_POR_NOMBRE ( ( MAXDISTANCIAORDENAR_2 INT 400 ) ) ]", 400, false},
               {"[ .DATOS_POR_NOMBRE ( ( OTRO INT 1 ) ) ]", 0, true}};
  for (const auto& k : casos) {
    mundo_prueba::EntornoMundo entorno;
    entorno.Parametros(k.szDatos);
    CCursorVeAPuntoEspiaSimple espia;
    test_support::LogCapture log;
    ASSERT_EQ(espia.Init(), 0);
    EXPECT_EQ(espia.GetDistanciaMaxima2(), k.uLimite);
    EXPECT_EQ(log.contains("falta MAXDISTANCIAORDENAR_2"), k.bAviso);
    if (k.uLimite == 0) continue;
    RegistraCursorLogicoSimple(75, new CCursorVeAPuntoEspiaSimple);
    ASSERT_EQ(static_cast<CCursorVeAPuntoEspiaSimple*>(BuscaCursorLogicoSimple(75))->Init(), 0);
    TInfoPickVisor p = Suelo();
    p.vMundo = {19.0f, 5.0f, 0.0f};  // 361 + 25 = 386
    EXPECT_EQ(Cursor(75).GetCursorGrafico(&p, &actor), 152);
    EXPECT_EQ(Verbo(75, EVI_LBUTTONDBLCLK, &p), V_ORDENA_IR_A_PUNTO);
    p.vMundo = {20.0f, 0.0f, 0.0f};  // exactly 400
    EXPECT_EQ(Cursor(75).GetCursorGrafico(&p, &actor), 153);
    EXPECT_EQ(Verbo(75, EVI_LBUTTONDOWN, &p), V_NULO);
    EXPECT_EQ(Verbo(75, EVI_RBUTTONUP, &p), V_NULO);
  }
}

// The trip-wire: the first point is marked, the second one 20 to 255 away over open unwired
// ground lays it; a right release cancels even with no first point.
TEST_F(Posicion, TheTripWireIsLaidBetweenTwoPointsOfOpenGround) {
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 400, 0) +
                                  prueba::Cuadrado(400, 0, 100, 0, "TRANSITABLE ALAMBRADA"));
  ASSERT_TRUE(mapas);
  CSector* s = mapas->GetMapa(0)->GetSector2D(50, 50);
  actor.m_Pos = {{50, 50, 0}, s};
  TInfoPickVisor p;
  p.pSector = s, p.vMundo = {60, 50, 0};
  EXPECT_EQ(Cursor(73).GetCursorGrafico(&p, &actor), 147);
  EXPECT_EQ(Verbo(73, EVI_LBUTTONDOWN, &p), V_RECUERDA_PUNTO_TRAMPA_CABLE);
  info.m_uEstado = 0x10;
  info.m_PosPendiente = {{50, 50, 0}, s};
  const struct {
    float x;
    int32_t iGrafico;
  } puntos[] = {{65, 149}, {71, 148}, {304, 148}, {306, 149}};
  for (const auto& k : puntos) {
    p.vMundo = {k.x, 50, 0};
    p.pSector = mapas->GetMapa(0)->GetSector2D(k.x, 50);
    EXPECT_EQ(Cursor(73).GetCursorGrafico(&p, &actor), k.iGrafico) << k.x;
  }
  // Across the wired strip the wire is not laid.
  info.m_PosPendiente = {{380, 50, 0}, mapas->GetMapa(0)->GetSector2D(380, 50)};
  p.vMundo = {450, 50, 0};
  p.pSector = mapas->GetMapa(0)->GetSector2D(450, 50);
  EXPECT_EQ(Cursor(73).GetCursorGrafico(&p, &actor), 149);
  info.m_PosPendiente = {{50, 50, 0}, s};
  p.vMundo = {200, 50, 0};
  p.pSector = s;
  const auto d = Click(73, EVI_LBUTTONDBLCLK, &p);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].orden.eVerbo, V_TIENDE_TRAMPA_CABLE);
  EXPECT_EQ(d[0].orden.iSubtipo, 1);
  // Off every sector the cancel still goes, with the member's own place for its point.
  const TInfoPickVisor nada = Nada();
  info.m_uEstado = 0;
  const auto c = Click(73, EVI_RBUTTONUP, &nada);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].orden.eVerbo, V_ANULA_TENDER_TRAMPA_CABLE);
  EXPECT_EQ(c[0].orden.u.pos.pSector, s);
  EXPECT_EQ(Cursor(73).GetCursorGrafico(&nada, &actor), 149);
}

}  // namespace

}  // namespace VELTA_UNICO
