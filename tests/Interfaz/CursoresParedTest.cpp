// The cursors of a member at a vertical structure: the wall he is pressed against, the rope
// ladder, hanging from what he looks out of, up and down a facade, the climbing iron on a facade's
// zone and out of it, and the cable's two ends on the screen.
#include <gtest/gtest.h>

#include <string>

#include "EngineGrafico/Camara.h"
#include "Interfaz/Cursores/CursoresPared.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/ZonaFachada.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/MundoPrueba.h"
#include "Juego/PruebaSectores.h"
#include "Utils/Angulos.h"
#include "Interfaz/CursoresPrueba.h"

namespace VELTA_UNICO {

using namespace cursores_prueba;

namespace {

class Pared : public CursoresPrueba {};

// Pressed against a wall: along a solid side, off it elsewhere; the right click leaves the wall
// without a place.
TEST_F(Pared, PressedAgainstAWallHeGoesAlongItOrLeavesIt) {
  CLadoSector lado{};
  lado.m_uFlags = LADO_SOLIDA;
  TInfoPickVisor pared = Suelo();
  pared.pLado = &lado;
  EXPECT_EQ(Cursor(67).GetCursorGrafico(&pared, &actor), 1);
  const auto v = Click(67, EVI_LBUTTONDBLCLK, &pared);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].orden.eVerbo, V_VES_SOBRE_PARED);
  EXPECT_EQ(v[0].orden.u.InfoPared.pPared, &lado);
  EXPECT_EQ(v[0].orden.iSubtipo, 0) << "no run";
  const TInfoPickVisor suelo = Suelo();
  EXPECT_EQ(Verbo(67, EVI_LBUTTONDOWN, &suelo), V_DESPEGATE_DE_PARED);
  const auto d = Click(67, EVI_RBUTTONUP, &suelo);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].orden.eVerbo, V_DESPEGATE_DE_PARED);
  EXPECT_EQ(d[0].orden.u.pos.pSector, nullptr) << "without a position";
  EXPECT_FALSE(Cursor(67).SaleConClickDerecho(&actor));
}

// The rope ladder: out of a window that can take it, or over a wall's edge whose twin allows one.
TEST_F(Pared, TheRopeLadderGoesOutOfAWindowOrOverAnEdge) {
  CSector abajo;
  abajo.m_uFlags = SECTOR_TRANSITABLE;
  TInfoVentana v;
  v.m_EscalaPie = {{0, 0, 0}, &abajo};
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  otro.m_pInfoEspecial = &v;
  const TInfoPickVisor ventana = Sobre(&otro), nada = Nada();
  EXPECT_EQ(Cursor(68).GetCursorGrafico(&nada, &actor), 134);
  EXPECT_EQ(Cursor(68).GetCursorGrafico(&ventana, &actor), 133);
  EXPECT_EQ(Verbo(68, EVI_LBUTTONDOWN, &ventana), V_SACA_ESCALA_POR_VENTANA);
  v.m_bPuedeDesenrollarEscala = 0;
  EXPECT_EQ(Verbo(68, EVI_LBUTTONDOWN, &ventana), V_NULO);
  // An edge: the side's sector walkable, its twin marked for a ladder.
  CLadoSector lado{}, gemelo{};
  sector.m_uFlags = SECTOR_TRANSITABLE;
  lado.m_pSector = &sector;
  lado.m_pGemelo = &gemelo;
  gemelo.m_uFlags = LADO_ESCALA_DESPLEGABLE;
  TInfoPickVisor borde = Suelo();
  borde.pLado = &lado;
  EXPECT_EQ(Cursor(68).GetCursorGrafico(&borde, &actor), 133);
  const auto d = Click(68, EVI_LBUTTONDBLCLK, &borde);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].orden.eVerbo, V_DEJA_ESCALA);
  EXPECT_EQ(d[0].orden.u.InfoPared.pPared, &lado);
  EXPECT_EQ(d[0].orden.iSubtipo, 1);
  gemelo.m_uFlags |= LADO_ESCALA;
  EXPECT_EQ(Cursor(68).GetCursorGrafico(&borde, &actor), 134) << "a ladder is there already";
  EXPECT_EQ(Verbo(68, EVI_RBUTTONUP, &borde), V_DEJA_DE_IR);
  otro.m_pInfoEspecial = nullptr;
}

// Hanging from what he looks out of, by his state and abilities; the right click stops looking.
TEST_F(Pared, HangingFromWhatHeLooksOutOf) {
  const TInfoPickVisor suelo = Suelo();
  EXPECT_EQ(Verbo(59, EVI_LBUTTONDOWN, &suelo), V_NULO) << "he looks out of nothing";
  CBicho ventana, puerta;
  ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  info.m_pTransferEnUso = &ventana;
  EXPECT_EQ(Verbo(59, EVI_LBUTTONDOWN, &suelo), V_NULO) << "a window without the ability";
  info.m_uCapacidades = 0x100;
  EXPECT_EQ(Verbo(59, EVI_LBUTTONDOWN, &suelo), V_CUELATE_POR_TRANSFER_ASOMADO);
  actor.m_eEstadoFisico = FST_ENFACHADA;
  EXPECT_EQ(Verbo(59, EVI_LBUTTONDOWN, &suelo), V_CUELATE_POR_TRANSFER_ASOMADO_EN_PARED);
  EXPECT_EQ(Verbo(59, EVI_RBUTTONUP, &suelo), V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED);
  actor.m_eEstadoFisico = FST_PASANDO_CABLE;
  EXPECT_EQ(Verbo(59, EVI_LBUTTONDOWN, &suelo), V_CUELATE_POR_TRANSFER_ASOMADO_EN_CABLE);
  EXPECT_EQ(Verbo(59, EVI_RBUTTONUP, &suelo), V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_CABLE);
  actor.m_eEstadoFisico = FST_ANDANDO;
  info.m_uCapacidades = 0;
  info.m_pTransferEnUso = &puerta;
  const auto v = Click(59, EVI_LBUTTONDBLCLK, &suelo);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].orden.eVerbo, V_CUELATE_POR_TRANSFER_ASOMADO);
  EXPECT_EQ(v[0].orden.u.pBicho, &puerta);
  EXPECT_EQ(v[0].orden.iSubtipo, 0);
  EXPECT_EQ(Verbo(59, EVI_RBUTTONUP, &suelo), V_DEJA_DE_ASOMARTE);
  info.m_pTransferEnUso = nullptr;
}

// Up or down a facade by the pointer's screen y against the member's; level orders nothing.
TEST_F(Pared, TheFacadeClimbGoesTowardsThePointer) {
  GECamara camara;  // screen y is minus world y
  TInfoPickVisor p = Suelo();
  p.pCamara = &camara;
  actor.m_Pos.vPos = {0, 0, 0};
  const struct {
    float y;
    int32_t iGrafico, iVerbo;
  } casos[] = {{-5, 101, V_SUBE_POR_PARED}, {5, 102, V_BAJA_POR_PARED}, {0, 101, V_NULO}};
  for (const auto& k : casos) {
    p.fCamaraY = k.y;
    EXPECT_EQ(Cursor(60).GetCursorGrafico(&p, &actor), k.iGrafico) << k.y;
    EXPECT_EQ(Verbo(60, EVI_LBUTTONDOWN, &p), k.iVerbo) << k.y;
  }
  EXPECT_EQ(Verbo(60, EVI_RBUTTONUP, &p), V_DEJA_DE_TREPAR);
  p.pCamara = nullptr;
  EXPECT_EQ(Cursor(60).GetCursorGrafico(&p, &actor), 101);
  actor.m_pInfoAliado = nullptr;
  EXPECT_FALSE(Cursor(60).SaleConClickDerecho(&actor));
  actor.m_pInfoAliado = &info;
  EXPECT_TRUE(Cursor(60).SaleConClickDerecho(&actor));
}

// ---- the climbing iron on a facade ----

// One facade of the house's lawn (the facade tests' A): base (0 0 0)-(100 0 0), an exit on its top,
// climbable by the iron; its area, the world's list and a camera from the front.
class Crampones : public CursoresPrueba {
 protected:
  void SetUp() override {
    CursoresPrueba::SetUp();
    anteriores = g_RegistroZonasSeleccion.GetFilas();
    g_RegistroZonasSeleccion.SetFilas(filas);
    auto* g = new mundo_prueba::GestorEscenariosFalso();
    g->escenarios.resize(1);
    g->escenarios[0].sNombre = "CASA";
    m.mundo.m_pGestorEscenarios = g;
    mapas = prueba::CargaTexto(prueba::Cuadrado(-50, -100, 200, 0));
    ASSERT_TRUE(mapas);
    m.mundo.m_pMapasSectores = mapas.get();
    mundo_prueba::Documento d(
        "[ .ID 1 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 100 0 0 ) ] .LADOIZQ [ .ALTURAREAL 80 ] "
        ".LADODER [ .ALTURAREAL 60 ] .PUNTOS_INTERMEDIOS ( ( 50 0 90 ) ) .FLAGS ( ESCALABLE CRAMPEABLE ) "
        ".ELEMENTOS_SOBRE_FACHADA ( [ .ELEMENTO SALIDA1 .TIPO SALIDA .ARISTA 3 ] ) .RECTANGULOS ( ) ]");
    fachada = new Fachada();
    ASSERT_EQ(fachada->Init(d.Raiz()), 0);
    m.mundo.m_lFachadas.Anade(fachada);
    ASSERT_EQ(area.InitConFachada(fachada), 0);
    camara.Init(0, ANG_60, {0, 0, 0});
    info.m_uPuedeUsar = FU_FACHADA;
    info.m_uCapacidades = 0x800;
    info.m_iFachadaActual = -1;
  }
  void TearDown() override {
    m.mundo.m_pMapasSectores = nullptr;
    g_RegistroZonasSeleccion.SetFilas(anteriores);
    CursoresPrueba::TearDown();
  }
  // The pointer over a world point of the face, with the area under it.
  TInfoPickVisor Sobre(const TVector3& v) {
    TInfoPickVisor p;
    const TVectorI2 s = camara.MundoAPantallaEntero(v);
    p.fCamaraX = float(s.x), p.fCamaraY = float(s.y);
    p.pCamara = &camara;
    p.pSector = mapas->GetMapa(0)->GetSector2D(v.x, -20);
    p.vMundo = {v.x, -20, 0};
    p.pObjeto = &area;
    return p;
  }

  static inline TEntradaRegistro<ZonaSeleccion> filas[] = {
      {"Fachada", [] { return static_cast<ZonaSeleccion*>(new ZonaFachada()); }}};
  std::span<TEntradaRegistro<ZonaSeleccion>> anteriores;
  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::MundoPublicado m;
  std::unique_ptr<CMapasSectores> mapas;
  Fachada* fachada = nullptr;
  AreaFachada area;
  GECamara camara;
};

// Off the facade the iron climbs onto it from its zone (the base and the top's exit); on it, a
// click on its zone moves across it, and a click under the top's exit leaves it.
TEST_F(Crampones, TheClimbingIronClimbsOntoTheFacadeMovesAcrossItAndLeavesIt) {
  TInfoPickVisor p = Sobre({70, 0, 30});
  EXPECT_TRUE(Cursor(61).EsZonaValida(&area, &actor));
  EXPECT_EQ(Cursor(61).GetCursorGrafico(&p, &actor), 0) << "a zone it takes";
  const auto v = Click(61, EVI_LBUTTONDOWN, &p);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].orden.eVerbo, V_TREPA_PARED);
  EXPECT_EQ(v[0].orden.u.InfoAccesoAFachada.pFachada, fachada);
  EXPECT_NE(v[0].orden.u.InfoAccesoAFachada.pos2.pSector, nullptr) << "the base's standing point";
  EXPECT_NEAR(v[0].orden.u.InfoAccesoAFachada.pos2.vPos.y, -12.0f, 0.01f);
  // The sensitive cursor fills the same climb.
  const auto s = Click(2, EVI_LBUTTONDOWN, &p);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].orden.eVerbo, V_TREPA_PARED);
  EXPECT_EQ(std::memcmp(&s[0].orden.u, &v[0].orden.u, sizeof s[0].orden.u), 0);
  // Without the ability for this facade's kind it is no zone of his.
  info.m_uCapacidades = 0;
  EXPECT_FALSE(Cursor(61).EsZonaValida(&area, &actor));
  info.m_uCapacidades = 0x800;
  // On the facade: across it, and out by its top.
  actor.m_eEstadoFisico = FST_ENFACHADA;
  info.m_iFachadaActual = 1;
  const auto m2 = Click(61, EVI_LBUTTONDBLCLK, &p);
  ASSERT_EQ(m2.size(), 1u);
  EXPECT_EQ(m2[0].orden.eVerbo, V_MUEVETE_POR_PARED);
  EXPECT_EQ(m2[0].orden.u.InfoMoversePorFachada.pFachada, fachada);
  EXPECT_EQ(m2[0].orden.iSubtipo, 1);
  TInfoPickVisor salida = Sobre({30, 0, 30});  // under the top edge with the exit
  salida.pObjeto = nullptr;
  EXPECT_EQ(Cursor(61).GetCursorGrafico(&salida, &actor), 145);
  const auto x = Click(61, EVI_LBUTTONDOWN, &salida);
  ASSERT_EQ(x.size(), 1u);
  EXPECT_EQ(x[0].orden.eVerbo, V_SAL_DE_FACHADA);
  EXPECT_EQ(x[0].orden.u.InfoMoversePorFachada.pFachada, fachada);
  EXPECT_EQ(x[0].orden.u.InfoMoversePorFachada.pos.pSector, nullptr);
  EXPECT_EQ(Verbo(61, EVI_RBUTTONUP, &salida), V_DEJA_DE_TREPAR);
}

// The cable: towards the end on the pointer's side on the screen, whatever the cable's direction;
// a pole at one of its ends takes him; nothing without a cable or off his scenario.
TEST_F(Crampones, OnACableHeGoesTowardsTheEndOnThePointersSide) {
  CCable cable;
  {
    mundo_prueba::Documento doc("[ .TOKEN CABLE1 .ESC CASA .NODOS ( [ .POS ( 100 -20 50 ) ] [ .POS ( -40 -20 50 ) ] ) ]");
    ASSERT_EQ(cable.Init(doc.Raiz()), 0);
  }
  ASSERT_EQ(cable.GetNumNodos(), 2);
  actor.m_iEscenario = 0;
  actor.m_Pos.vPos = {30, -20, 50};
  TInfoPickVisor p = Sobre({30, 0, 30});
  p.pObjeto = nullptr;
  EXPECT_TRUE(Click(30, EVI_LBUTTONDOWN, &p).empty()) << "no cable";
  info.m_pCableColgado = &cable;
  // The first node lies right of the last on the screen: right goes to the start.
  const float xUnidad = camara.MundoAPantalla(actor.m_Pos.vPos).x;
  p.fCamaraX = xUnidad + 10;
  EXPECT_EQ(Verbo(30, EVI_LBUTTONDOWN, &p), V_GOTO_INICIO_CABLE);
  p.fCamaraX = xUnidad - 10;
  EXPECT_EQ(Verbo(30, EVI_LBUTTONDBLCLK, &p), V_GOTO_FIN_CABLE);
  EXPECT_EQ(Verbo(30, EVI_RBUTTONUP, &p), V_DEJA_CABLE);
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_POSTE;
  TInfoPickVisor poste = p;
  poste.pBicho = &otro;
  EXPECT_EQ(Cursor(30).GetCursorGrafico(&poste, &actor), 46);
  EXPECT_EQ(Verbo(30, EVI_LBUTTONDOWN, &poste), V_USA_POSTE_CON_CABLE);
  EXPECT_EQ(Cursor(30).GetCursorGrafico(&p, &actor), 45);
  actor.m_iEscenario = 3;
  EXPECT_TRUE(Click(30, EVI_LBUTTONDOWN, &p).empty()) << "the pointer off his scenario";
  info.m_pCableColgado = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
