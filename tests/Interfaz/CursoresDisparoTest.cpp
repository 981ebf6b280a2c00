// The shooting cursors of the hand weapons and the weapon and explosive cursors: what the shot
// tests allow under the pointer chooses the graphic and the order, a dummy in the way blocks the
// point behind it, the harpoon never shoots at a point, and each cursor's right click.
#include <gtest/gtest.h>

#include <string>

#include "Interfaz/Cursores/CursoresArma.h"
#include "Interfaz/Cursores/CursoresDisparo.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Mundo/InfoTrampas.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/InfoVehiculo.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Interfaz/CursoresPrueba.h"

namespace VELTA_UNICO {

using namespace cursores_prueba;

namespace {

class Disparo : public CursoresPrueba {
 protected:
  void SetUp() override {
    CursoresPrueba::SetUp();
    info.m_bListoPistola = info.m_bListoFusilMira = info.m_bListoRifle = info.m_bListoAmetralladora = 1;
    info.m_bListoArpon = info.m_bListoBazooka = 1;
    Lleva(8), Lleva(10), Lleva(32 + 7);  // the scoped rifle and its cartridges, the rifle
    otro.m_uFlagsCursor = FL_CUR_DISPARABLE | FL_CUR_DUMMY_DISPARABLE;
    dummy.m_pBicho = &otro;
    dummy.m_Pos = {{40, 0, 0}, &sector};
  }

  // The pick: 0 nothing, 1 a point, 2 a unit on the point, 3 a dummy on the point.
  TInfoPickVisor Pick(int32_t iPick) {
    TInfoPickVisor p = iPick == 0 ? Nada() : Suelo();
    if (iPick == 2) p.pBicho = &otro;
    if (iPick == 3) p.pDummy = &dummy;
    return p;
  }

  ApoyoPrueba apoyo;
  test_support::ScopedGlobal<IApoyoDisparo> conApoyo{g_pApoyoDisparo, &apoyo};
  CDummy dummy;
};

// Ids 6, 7, 8, 46 and 65 over picks and the shots their weapon can make there.
TEST_F(Disparo, HandWeaponsShootAtTheUnitTheDummyOrThePointTheirTestsAllow) {
  struct Caso {
    int32_t iId;
    int32_t iPick;
    bool bPuede;  // the weapon's shot test passes
    int32_t iCodigo;
    int32_t iGrafico;
    int32_t iVerbo;
    int32_t iSubtipo;
  };
  const Caso casos[] = {
      {6, 2, true, EVI_LBUTTONDOWN, 154, V_DISPARA_METRALLETA_A_BICHO, 0},
      {6, 3, true, EVI_LBUTTONDBLCLK, 154, V_DISPARA_METRALLETA_A_DUMMY, 1},
      {6, 1, true, EVI_LBUTTONDOWN, 154, V_DISPARA_METRALLETA_A_POSICION, 0},
      {6, 3, false, EVI_LBUTTONDOWN, 155, V_NULO, 0},  // the dummy blocks the point behind it
      {6, 1, false, EVI_LBUTTONDOWN, 155, V_NULO, 0},
      {6, 0, true, EVI_LBUTTONDOWN, 155, V_NULO, 0},
      {6, 2, true, EVI_RBUTTONUP, 154, V_NULO, 0},  // a right click sends nothing
      {7, 2, true, EVI_LBUTTONDOWN, 154, V_DISPARA_RIFLECORTO_A_BICHO, 0},
      {7, 1, true, EVI_LBUTTONDBLCLK, 154, V_DISPARA_RIFLECORTO_A_POSICION, 1},
      {8, 3, true, EVI_LBUTTONDOWN, 154, V_DISPARA_TIRACHINAS_A_DUMMY, 0},
      {8, 1, true, EVI_LBUTTONDOWN, 154, V_DISPARA_TIRACHINAS_A_POSICION, 0},
      {46, 2, true, EVI_LBUTTONDOWN, 154, V_DISPARA_BAZOOKA_A_BICHO, 0},
      {46, 1, true, EVI_LBUTTONDOWN, 154, V_DISPARA_BAZOOKA_A_POSICION, 0},
      {65, 2, true, EVI_LBUTTONDBLCLK, 154, V_DISPARA_ARPON_A_BICHO, 1},
      {65, 3, true, EVI_LBUTTONDOWN, 154, V_DISPARA_ARPON_A_DUMMY, 0},
      {65, 1, true, EVI_LBUTTONDOWN, 155, V_NULO, 0},  // the harpoon never at a point
  };
  for (const Caso& k : casos) {
    const std::string s = std::to_string(k.iId) + "/" + std::to_string(k.iPick) + "/" + std::to_string(k.iCodigo);
    apoyo.bTodos = k.bPuede;
    const TInfoPickVisor p = Pick(k.iPick);
    EXPECT_EQ(Cursor(k.iId).GetCursorGrafico(&p, &actor), k.iGrafico) << s;
    const auto v = Click(k.iId, k.iCodigo, &p);
    if (k.iVerbo == V_NULO) {
      EXPECT_TRUE(v.empty()) << s;
      continue;
    }
    ASSERT_EQ(v.size(), 1u) << s;
    EXPECT_EQ(v[0].orden.eVerbo, k.iVerbo) << s;
    EXPECT_EQ(v[0].orden.iSubtipo, k.iSubtipo) << s;
  }
  // Every weapon asks its own shot kind: the slingshot the pistol's, without a ready flag.
  apoyo.pedidos.clear();
  apoyo.bTodos = true;
  info.m_bListoPistola = 0;
  const TInfoPickVisor unidad = Pick(2);
  EXPECT_EQ(Cursor(8).GetCursorGrafico(&unidad, &actor), 154);
  EXPECT_EQ(apoyo.pedidos.front(), ALIADO_DISPARA_PISTOLA_BICHO);
  apoyo.pedidos.clear();
  Cursor(6).GetCursorGrafico(&unidad, &actor);
  EXPECT_EQ(apoyo.pedidos.front(), ALIADO_DISPARA_METRALLETA_BICHO);
}

// Aim-follow: with state bit 0x20000 a pointer move turns the member, not over a point the weapon
// cannot reach (the slingshot turns anyway, on its own map and looking out of no window).
TEST_F(Disparo, PointerMovesTurnTheAimOnlyWhereTheWeaponReaches) {
  const TInfoPickVisor punto = Pick(1);
  info.m_uEstado = 0x20000;
  apoyo.bTodos = false;
  EXPECT_TRUE(Mueve(6, &punto).empty());
  ASSERT_EQ(Mueve(8, &punto).size(), 1u);
  EXPECT_EQ(Envios()[0].orden.eVerbo, V_APUNTA_A_DIRECCION);
  EXPECT_EQ(Envios()[0].orden.u.pos.pSector, &sector);
  apoyo.bTodos = true;
  EXPECT_EQ(Mueve(46, &punto).size(), 1u);
  EXPECT_EQ(Mueve(45, &punto).size(), 1u) << "the flame-thrower in the member's scenario";
  EXPECT_TRUE(Mueve(36, &punto).empty()) << "the pistol of fixed shot kinds does not turn";
  info.m_uEstado = 0;
  EXPECT_TRUE(Mueve(6, &punto).empty()) << "without the aiming bit";
  // The right click ends the mode unless the record keeps the cursor (bit 0x8000).
  for (int32_t iId : {6, 7, 8, 46, 65}) {
    info.m_uEstado = 0x8000;
    EXPECT_FALSE(Cursor(iId).SaleConClickDerecho(&actor)) << iId;
    info.m_uEstado = 0;
    EXPECT_TRUE(Cursor(iId).SaleConClickDerecho(&actor)) << iId;
  }
  // A repeated Init says so and changes nothing.
  test_support::LogCapture log;
  EXPECT_EQ(static_cast<CCursorMetralletaSimple*>(BuscaCursorLogicoSimple(6))->Init(), 1);
  EXPECT_TRUE(log.contains("ERR: Cursor Logico Metralleta : No inicializado CursorLogicoSimple"));
}

// The flame burns from the press to the release: the release always lets the trigger go.
TEST_F(Disparo, TheFlameThrowerFiresOnThePressAndReleasesOnEveryLeftRelease) {
  const TInfoPickVisor punto = Pick(1), nada = Pick(0);
  EXPECT_EQ(Cursor(45).GetCursorGrafico(&nada, &actor), 80);
  EXPECT_EQ(Verbo(45, EVI_LBUTTONDOWN, &punto), V_DISPARA_LANZALLAMAS);
  EXPECT_EQ(Click(45, EVI_LBUTTONDBLCLK, &punto)[0].orden.iSubtipo, 0) << "no run";
  EXPECT_EQ(Verbo(45, EVI_LBUTTONDOWN, &nada), V_NULO);
  EXPECT_EQ(Verbo(45, EVI_LBUTTONUP, &nada), V_DEJA_DISPARAR_LANZALLAMAS);
  EXPECT_EQ(Verbo(45, EVI_RBUTTONUP, &punto), V_NULO);
  EXPECT_FALSE(Cursor(45).EsBichoValido(&otro, &actor)) << "a shootable unit is not its target";
}

// Id 36 and id 5: the fixed-kind pistol and the parameterised pistol (the rifle when loaded).
TEST_F(Disparo, ThePistolCursorsShootUnitsDummiesAndPoints) {
  apoyo.tipos = {ALIADO_DISPARA_PISTOLA_BICHO};
  const TInfoPickVisor unidad = Pick(2), punto = Pick(1), dummyPick = Pick(3);
  EXPECT_EQ(Cursor(36).GetCursorGrafico(&unidad, &actor), 3);
  EXPECT_EQ(Cursor(36).GetCursorGrafico(&punto, &actor), 4);
  EXPECT_EQ(Verbo(36, EVI_LBUTTONDBLCLK, &unidad), V_DISPARA_PISTOLA_A_BICHO);
  apoyo.tipos = {ALIADO_DISPARA_PISTOLA_POS};
  EXPECT_EQ(Verbo(36, EVI_LBUTTONDOWN, &punto), V_DISPARA_PISTOLA_A_POSICION);
  EXPECT_EQ(Verbo(36, EVI_LBUTTONDOWN, &unidad), V_NULO) << "a unit under the pointer: no point shot";
  // Id 5: the unit, then the dummy, then the point; the right click orders nothing.
  apoyo.bTodos = true;
  EXPECT_EQ(Cursor(5).GetCursorGrafico(&dummyPick, &actor), 154);
  EXPECT_EQ(Verbo(5, EVI_LBUTTONDOWN, &unidad), V_DISPARA_PISTOLA_A_BICHO);
  EXPECT_EQ(Verbo(5, EVI_LBUTTONDOWN, &dummyPick), V_DISPARA_PISTOLA_A_DUMMY);
  EXPECT_EQ(Verbo(5, EVI_LBUTTONDOWN, &punto), V_DISPARA_PISTOLA_A_POSICION);
  EXPECT_EQ(Click(5, EVI_LBUTTONDBLCLK, &punto)[0].orden.iSubtipo, 0);
  EXPECT_EQ(Verbo(5, EVI_RBUTTONUP, &punto), V_NULO);
  // A kind-2 pistol cursor fires the loaded rifle.
  RegistraCursorLogicoSimple(5, new CCursorPistolaSimple);
  static_cast<CCursorPistolaSimple*>(BuscaCursorLogicoSimple(5))->Init(155, 154, FL_CUR_DISPARABLE,
                                                                       V_DISPARA_PISTOLA_A_POSICION, 2);
  EXPECT_EQ(Verbo(5, EVI_LBUTTONDOWN, &unidad), V_DISPARA_RIFLE_A_BICHO);
  EXPECT_EQ(Verbo(5, EVI_LBUTTONDOWN, &dummyPick), V_DISPARA_RIFLE_A_DUMMY);
}

// The knife (9): a knife-able unit is stabbed, the ground walked to, the right click stops.
TEST_F(Disparo, TheKnifeStabsAKnifeableUnitAndWalksElsewhere) {
  const TInfoPickVisor unidad = Pick(2), punto = Pick(1), nada = Pick(0);
  EXPECT_EQ(Cursor(9).GetCursorGrafico(&unidad, &actor), 5);
  EXPECT_EQ(Verbo(9, EVI_LBUTTONDOWN, &unidad), V_VETE_A_PUNTO);
  otro.m_uFlagsCursor |= FL_CUR_ACUCHILLABLE;
  EXPECT_EQ(Cursor(9).GetCursorGrafico(&unidad, &actor), 6);
  const auto v = Click(9, EVI_LBUTTONDBLCLK, &unidad);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].orden.eVerbo, V_ACUCHILLA);
  EXPECT_EQ(v[0].orden.u.pBicho, &otro);
  EXPECT_EQ(v[0].orden.iSubtipo, 1);
  EXPECT_EQ(Verbo(9, EVI_LBUTTONDOWN, &punto), V_VETE_A_PUNTO);
  EXPECT_EQ(Verbo(9, EVI_LBUTTONDOWN, &nada), V_NULO);
  EXPECT_EQ(Verbo(9, EVI_RBUTTONUP, &nada), V_DEJA_DE_IR);
  info.m_uEstado = 0x80;
  EXPECT_FALSE(Cursor(9).SaleConClickDerecho(&actor)) << "not while he moves";
}

// The grenade (25): at a point, through a window, into a trip-wire trap the member may load.
TEST_F(Disparo, TheGrenadeThrowsAtAPointThroughAWindowOrIntoATrap) {
  CContenedor mochila;
  actor.m_pContenedor = &mochila;
  mochila.Init(&actor);
  CBicho granada;
  granada.m_eTipoInfoEspecial = INFO_ESPECIAL_GRANADA;
  const TInfoPickVisor punto = Pick(1);
  apoyo.bTodos = true;
  EXPECT_EQ(Cursor(25).GetCursorGrafico(&punto, &actor), 48) << "no grenade carried";
  mochila.MeteBicho(&granada);
  EXPECT_EQ(Cursor(25).GetCursorGrafico(&punto, &actor), 47);
  EXPECT_EQ(Verbo(25, EVI_LBUTTONDOWN, &punto), V_LANZA_GRANADA);
  // A window with a far side: graphic 49, thrown through it.
  TInfoVentana v;
  v.m_bTieneDestino = 1;
  CBicho ventana;
  ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ventana.m_pInfoEspecial = &v;
  const TInfoPickVisor sobreVentana = Sobre(&ventana);
  EXPECT_EQ(Cursor(25).GetCursorGrafico(&sobreVentana, &actor), 49);
  EXPECT_EQ(Verbo(25, EVI_LBUTTONDOWN, &sobreVentana), V_LANZA_GRANADA_POR_VENTANA);
  // A locked door is no target.
  TInfoPuerta d;
  d.m_bCerradaConLlave = 1;
  CBicho puerta;
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  puerta.m_pInfoEspecial = &d;
  EXPECT_FALSE(Cursor(25).EsBichoValido(&puerta, &actor));
  // A trip-wire trap nobody else has claimed takes the grenade; one claimed by another does not.
  TInfoTrampaCable t;
  CBicho trampa;
  trampa.m_eTipoInfoEspecial = INFO_ESPECIAL_TRAMPA_CABLE;
  trampa.m_pInfoEspecial = &t;
  const TInfoPickVisor sobreTrampa = Sobre(&trampa);
  apoyo.bTodos = false;
  EXPECT_EQ(Cursor(25).GetCursorGrafico(&sobreTrampa, &actor), 150);
  const auto c = Click(25, EVI_LBUTTONDOWN, &sobreTrampa);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].orden.eVerbo, V_CARGA_EXPLOSIVO_EN_TRAMPA_CABLE);
  EXPECT_EQ(c[0].orden.u.dosBichosPos.apBicho[0], &granada);
  EXPECT_EQ(c[0].orden.u.dosBichosPos.apBicho[1], &trampa);
  t.pReservadaPor = &otro;
  EXPECT_FALSE(Cursor(25).EsBichoValido(&trampa, &actor));
  EXPECT_EQ(Verbo(25, EVI_RBUTTONUP, &punto), V_DEJA_DE_IR);
  mochila.Libera();
  actor.m_pContenedor = nullptr;
}

// The explosives (48 to 51): a mine is laid anywhere dry, a bomb needs one carried with its
// record and not within its blast radius of a scripted ally; water refuses; a trap is loaded even
// without an explosive of the kind (a null object).
TEST_F(Disparo, ExplosivesAreLaidOnDryGroundOrLoadedIntoATrap) {
  CContenedor mochila;
  actor.m_pContenedor = &mochila;
  mochila.Init(&actor);
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  CBicho aliado;
  aliado.m_Pos = {{12, 94, 0}, &sector};  // 60 from the point
  ASSERT_EQ(mundo.MeteAliadoScript(&aliado), 0);
  TInfoPickVisor punto = Pick(1);
  EXPECT_EQ(Cursor(50).GetCursorGrafico(&punto, &actor), 89);
  EXPECT_EQ(Verbo(50, EVI_LBUTTONDOWN, &punto), V_PON_MINA_EN_POSICION);
  EXPECT_EQ(Cursor(48).GetCursorGrafico(&punto, &actor), 86) << "no remote bomb carried";
  CBicho bomba;
  bomba.m_eTipoInfoEspecial = INFO_ESPECIAL_BOMBA_ACTIVACION;
  mochila.MeteBicho(&bomba);
  EXPECT_EQ(Cursor(48).GetCursorGrafico(&punto, &actor), 86) << "a bomb without its record gives no radius";
  TInfoExplosivo explosivo;
  explosivo.fRadio = 80.0f;
  bomba.m_pInfoEspecial = &explosivo;
  EXPECT_EQ(Cursor(48).GetCursorGrafico(&punto, &actor), 86) << "the ally stands within the blast";
  EXPECT_EQ(Verbo(48, EVI_LBUTTONDOWN, &punto), V_NULO);
  explosivo.fRadio = 50.0f;
  EXPECT_EQ(Cursor(48).GetCursorGrafico(&punto, &actor), 85);
  const auto v = Click(48, EVI_LBUTTONDBLCLK, &punto);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].orden.eVerbo, V_PON_BOMBA_ACT_EN_POSICION);
  EXPECT_EQ(v[0].orden.iSubtipo, 1);
  sector.m_uTipo = AGUA;
  EXPECT_EQ(Cursor(51).GetCursorGrafico(&punto, &actor), 92);
  sector.m_uTipo = TIERRA;
  TInfoTrampaCable t;
  CBicho trampa;
  trampa.m_eTipoInfoEspecial = INFO_ESPECIAL_TRAMPA_CABLE;
  trampa.m_pInfoEspecial = &t;
  const TInfoPickVisor sobreTrampa = Sobre(&trampa);
  EXPECT_EQ(Cursor(49).GetCursorGrafico(&sobreTrampa, &actor), 150);
  const auto c = Click(49, EVI_LBUTTONDOWN, &sobreTrampa);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].orden.eVerbo, V_CARGA_EXPLOSIVO_EN_TRAMPA_CABLE);
  EXPECT_EQ(c[0].orden.u.dosBichosPos.apBicho[0], nullptr) << "no time bomb carried";
  EXPECT_EQ(Verbo(49, EVI_RBUTTONUP, &punto), V_DEJA_DE_IR);
  mochila.Libera();
  actor.m_pContenedor = nullptr;
}

// The gunner (13) fires the vehicle's gun, the static gun (20) by its kind's shot test and stops
// on the right press; the rifle (16) puts its sight into a window and takes it out.
TEST_F(Disparo, GunsFireByTheirGunsTestsAndTheRifleSightGoesIntoAWindow) {
  CBicho canion;
  canion.m_pHabitaculo = new CHabitaculo;
  canion.m_pHabitaculo->m_iTipo = CHabitaculo::CANION_ESTATICO;
  TInfoVehiculo iv;
  iv.SetTipo(5);
  canion.m_eTipoInfoEspecial = INFO_ESPECIAL_VEHICULO;
  canion.m_pInfoEspecial = &iv;
  actor.m_pHabitaculoDentro = &canion;
  const TInfoPickVisor punto = Pick(1), unidad = Pick(2);
  apoyo.tipos = {ALIADO_DISPARA_CANION_ESTATICO_LIGERO_POS};
  EXPECT_EQ(Cursor(20).GetCursorGrafico(&punto, &actor), 20);
  EXPECT_EQ(Verbo(20, EVI_LBUTTONDOWN, &unidad), V_ARMA_ESTATICA_DISPARA_BICHO);
  EXPECT_EQ(Verbo(20, EVI_LBUTTONDOWN, &punto), V_ARMA_ESTATICA_DISPARA_POSICION);
  EXPECT_EQ(Verbo(20, EVI_RBUTTONDOWN, &punto), V_DEJA_DE_IR);
  EXPECT_EQ(Verbo(20, EVI_RBUTTONUP, &punto), V_NULO);
  apoyo.tipos = {ALIADO_DISPARA_TANQUE_POS};
  EXPECT_EQ(Cursor(20).GetCursorGrafico(&punto, &actor), 21);
  EXPECT_EQ(Verbo(13, EVI_LBUTTONDOWN, &punto), V_VEHICULO_DISPARA_POSICION);
  EXPECT_EQ(Verbo(13, EVI_LBUTTONDOWN, &unidad), V_NULO) << "the gun cannot reach the unit";
  EXPECT_EQ(Verbo(13, EVI_RBUTTONUP, &punto), V_SAL_DE_ASIENTO_ARTILLERO);
  EXPECT_TRUE(Cursor(13).SaleConClickDerecho(&actor)) << "manning a static gun";
  actor.m_pHabitaculoDentro = nullptr;
  canion.m_pInfoEspecial = nullptr;
  // The rifle: a unit it can hit, the right click without a sight in a window sends nothing.
  apoyo.bTodos = true;
  EXPECT_EQ(Cursor(16).GetCursorGrafico(&unidad, &actor), 25);
  EXPECT_EQ(Verbo(16, EVI_LBUTTONDOWN, &unidad), V_DISPARA_RIFLE_A_BICHO);
  EXPECT_EQ(Verbo(16, EVI_RBUTTONUP, &unidad), V_NULO);
  CBicho ventana;
  info.m_pVentanaCerca = &ventana;
  EXPECT_EQ(Verbo(16, EVI_RBUTTONUP, &unidad), V_SACA_MIRA_DE_VENTANA);
  EXPECT_FALSE(Cursor(16).SaleConClickDerecho(&actor)) << "a window sight is set";
  info.m_pVentanaCerca = nullptr;
  // Aiming from a window (29): the left press only, the right release leaves the window.
  EXPECT_EQ(Verbo(29, EVI_LBUTTONDOWN, &unidad), V_DISPVENTANA_A_BICHO);
  EXPECT_EQ(Verbo(29, EVI_LBUTTONDBLCLK, &unidad), V_NULO);
  EXPECT_EQ(Verbo(29, EVI_RBUTTONUP, &unidad), V_DEJA_DE_APUNTAR_POR_TRANSFER);
}

}  // namespace

}  // namespace VELTA_UNICO
