// The pad's target picker over the test world's yard with a real viewer: it steps through what the
// viewer shows of what lies in reach (a dummy by its head), the last candidate wrapping to the
// first; a unit in reach but off the view, or a yard the viewer does not show, is no candidate;
// confirming on a dummy gives the element's dummy verb with it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "AppWindow/ControlJoy.h"
#include "AppWindow/EventoInput.h"
#include "Base/MatematicaDet.h"
#include "CursoresPrueba.h"
#include "Interfaz/InterfazConsolas.h"
#include "Interfaz/SelectorObjetivo.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TablasConsola.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/UnidadesPrueba.h"
#include "Juego/VisoresPrueba.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// The middle of the yard's south part, where the viewer looks.
const TVector3 kCentro{320, 80, 0};

struct Selector : ::testing::Test {
  unidades_prueba::EntornoUnidades e;
  prueba::MisionVisores mision;
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  CSupraInterfaz supra;
  CInterfazConsolas consolas{supra};
  CSelectorObjetivo& sel = const_cast<CSelectorObjetivo&>(consolas.GetSelector());
  cursores_prueba::ApoyoPrueba apoyo;
  test_support::ScopedGlobal<IApoyoDisparo> conApoyo{g_pApoyoDisparo, &apoyo};
  test_support::ScopedGlobal<bool(const TVector3&, uint32_t, const TVector3&)> delante{
      g_ServiciosMundo.fnEnRegionFrontal, +[](const TVector3&, uint32_t, const TVector3&) { return true; }};
  GVentanasVisor* g = nullptr;
  TInfoAliado info;
  CBicho* aliado = nullptr;

  CSector* SectorEn(const TVector3& p) { return e.m.mundo.GetMapaSectores(0)->GetSector(p.x, p.y, p.z); }
  CBicho* Unidad(const char* szToken, const TVector3& p, uint32_t uFlagsCursor) {
    auto* b = new CBicho;
    b->SetToken(szToken);
    b->m_iVida = b->m_iVidaInicial = 100;
    b->m_uFlagsCursor = uFlagsCursor;
    b->m_Pos = {p, SectorEn(p)};
    b->m_iEscenario = 0;
    e.m.mundo.MeteBicho(b);
    e.m.mundo.MeteBichoEnListas(b, FL_LISTA_SELE);
    return b;
  }
  // The owner's dummy placed at p (the world owns it from then on).
  CDummy* Dummy(CBicho* pDueno, const TVector3& p) {
    auto* d = new CDummy;
    d->m_bInicializado = 1;
    d->m_pBicho = pDueno;
    d->m_Pos = {p, SectorEn(p)};
    EXPECT_NE(d->m_Pos.pSector, nullptr) << "a dummy stands in a sector of the yard";
    EXPECT_EQ(e.m.mundo.MeteDummy(d), 0);
    EXPECT_EQ(e.m.mundo.MeteDummyActivo(d), 0);
    return d;
  }
  void SetUp() override {
    IEscenario* patio = e.m.mundo.GetEscenario(0);
    ASSERT_NE(patio, nullptr);
    g_ServiciosMundoVisores.fnNumEscenarios = [] { return g_pMundo->GetNumEscenarios(); };
    g_ServiciosMundoVisores.fnGetEscenario = [](int32_t i) { return g_pMundo->GetEscenario(i); };
    // PATIO pre-drawn, seen from straight above with the yard's middle in the view's middle; CASA
    // in 3D.
    patio->m_iTipo = IEscenario::TIPO_2D;
    patio->m_pFondo = &mision.fondo2D;
    patio->m_bFondoCargado = 1;
    GEVistaFondo* v = mision.fondo2D.GetCamara(0);
    ASSERT_NE(v, nullptr);
    v->m_uRotacion = 0;
    v->m_uInclinacion = det::angle_from_degrees(90);
    v->m_fOffsetX = 400 - kCentro.x;
    v->m_fOffsetY = 300 + kCentro.y;
    IEscenario* casa = e.m.mundo.GetEscenario(1);
    casa->m_iTipo = IEscenario::TIPO_3D;
    casa->m_pFondo = &mision.fondo3D;
    casa->m_bFondoCargado = 1;
    info.m_bListoPistola = 1;
    aliado = Unidad("ALIADO", kCentro, 0);
    aliado->m_pInfoAliado = &info;
    apoyo.bTodos = true;
  }
  void TearDown() override {
    if (g) g->Fin();
    aliado->m_pInfoAliado = nullptr;
    e.m.mundo.GetEscenario(0)->m_pFondo = e.m.mundo.GetEscenario(1)->m_pFondo = nullptr;
  }
  VentanaVisorMundo* Mira(int32_t iEscenario, const TVector3& p) {
    g = juego.GetGVentanasVisor();
    if (g->EstaIniciado()) g->Fin();
    TInfoVisor vista{iEscenario, p.x, p.y, p.z, iEscenario == 0 ? 0 : -1};
    vista.fRotacion = 0, vista.fInclinacion = 45;
    EXPECT_EQ(g->Init(&vista), 0);
    return g->GetVisorActivo();
  }
  void Pad(int32_t iTipo, int32_t iBoton) {
    TEventoInput ev;
    ev.iTipo = iTipo;
    ev.a = iBoton;
    sel.EvPad(ev);
  }
};

// Two units in front of the knife's holder are stepped through by their angle from his facing,
// the last wrapping to the first; the confirm button stabs the chosen one.
TEST_F(Selector, TheUnitsInViewAreSteppedByTheirAngleAndConfirmedOn) {
  CBicho* izquierda = Unidad("IZQUIERDA", {kCentro.x + 20, kCentro.y + 20, 0}, FL_CUR_ACUCHILLABLE);
  CBicho* derecha = Unidad("DERECHA", {kCentro.x + 10, kCentro.y - 20, 0}, FL_CUR_ACUCHILLABLE);
  e.m.mundo.AplicaListasDiferidas();
  ASSERT_NE(Mira(0, kCentro), nullptr);
  ASSERT_TRUE(sel.Abre(IdElementoDeToken("CUCHILLO"), aliado));
  ASSERT_EQ(sel.GetCandidatos().size(), 2u);
  EXPECT_EQ(sel.GetCandidatos()[0].blanco.pBicho, izquierda) << "the smaller angle from the facing first";
  EXPECT_EQ(sel.GetObjetivo(), derecha) << "the nearest";
  Pad(EVI_JOYDOWN, BOTON_CURSOR_R);
  EXPECT_EQ(sel.GetObjetivo(), izquierda) << "next after the last is the first";
  const TOrdenUsuario o = sel.OrdenConfirmada();
  EXPECT_EQ(o.eVerbo, V_ACUCHILLA);
  EXPECT_EQ(o.u.pBicho, izquierda);
}

// In reach for a pistol: a soldier off the view is no candidate; a soldier's dummy at a window in
// view is one, seen by its head, and confirming on it gives the pistol's dummy verb with it.
TEST_F(Selector, ADummyInViewIsACandidateAndAUnitOffTheViewIsNot) {
  const TVector3 fuera{kCentro.x + 700, kCentro.y, 0}, ventana{kCentro.x + 40, kCentro.y + 10, 0};
  CBicho* lejos = Unidad("LEJOS", fuera, FL_CUR_DISPARABLE);
  CBicho* asomado = Unidad("ASOMADO", {kCentro.x + 40, kCentro.y + 600, 0}, FL_CUR_DISPARABLE | FL_CUR_DUMMY_DISPARABLE);
  CDummy* d = Dummy(asomado, ventana);
  e.m.mundo.AplicaListasDiferidas();
  VentanaVisorMundo* v = Mira(0, kCentro);
  ASSERT_NE(v, nullptr);
  ASSERT_FALSE(v->EsVisible(fuera)) << "the test's premise";
  ASSERT_FALSE(v->EsVisible(asomado->m_Pos.vPos));
  ASSERT_TRUE(v->EsVisible(CSelectorObjetivo::PuntoVisible(*d)));
  EXPECT_FLOAT_EQ(CSelectorObjetivo::PuntoVisible(*d).z, ventana.z + CSelectorObjetivo::ALTURA_CABEZA_DUMMY)
      << "no height of its own: 50 above its feet";
  ASSERT_TRUE(sel.Abre(IdElementoDeToken("PISTOLA"), aliado));
  ASSERT_EQ(sel.GetCandidatos().size(), 1u);
  EXPECT_EQ(sel.GetCandidatos()[0].blanco.pDummy, d);
  EXPECT_NE(sel.GetCandidatos()[0].blanco.pBicho, lejos);
  EXPECT_EQ(sel.GetEstado(), CSelectorObjetivo::ELIGIENDO);
  EXPECT_EQ(sel.GetDummyObjetivo(), d);
  const TOrdenUsuario o = sel.OrdenConfirmada();
  EXPECT_EQ(o.eVerbo, V_DISPARA_PISTOLA_A_DUMMY);
  EXPECT_EQ(o.u.pDummy, d);
  // The knife takes no dummy, and the unit off the view is none of its candidates either.
  sel.Cierra();
  lejos->m_uFlagsCursor |= FL_CUR_ACUCHILLABLE;
  EXPECT_FALSE(sel.Abre(IdElementoDeToken("CUCHILLO"), aliado));
  // A dead owner's dummy is no target.
  asomado->m_uFlagsBicho |= FL_BICHO_MUERTO;
  ASSERT_TRUE(sel.Abre(IdElementoDeToken("PISTOLA"), aliado));
  EXPECT_TRUE(sel.GetCandidatos().empty());
  EXPECT_EQ(sel.GetEstado(), CSelectorObjetivo::PUNTERO) << "a shot with nothing to aim at: the free pointer";
}

// The viewer shows the house: nothing of the yard is in view, however near.
TEST_F(Selector, NothingIsInViewWhileTheViewerShowsAnotherScenario) {
  Unidad("CERCA", {kCentro.x + 20, kCentro.y, 0}, FL_CUR_ACUCHILLABLE | FL_CUR_DISPARABLE);
  e.m.mundo.AplicaListasDiferidas();
  ASSERT_NE(Mira(1, {20, 20, 0}), nullptr);
  EXPECT_FALSE(sel.Abre(IdElementoDeToken("CUCHILLO"), aliado)) << "a hand weapon gives up";
  ASSERT_TRUE(sel.Abre(IdElementoDeToken("PISTOLA"), aliado));
  EXPECT_TRUE(sel.GetCandidatos().empty());
  EXPECT_EQ(sel.GetEstado(), CSelectorObjetivo::PUNTERO);
  ASSERT_NE(Mira(0, kCentro), nullptr);
  EXPECT_TRUE(sel.Abre(IdElementoDeToken("CUCHILLO"), aliado)) << "the yard in view";
}

}  // namespace

}  // namespace VELTA_UNICO
