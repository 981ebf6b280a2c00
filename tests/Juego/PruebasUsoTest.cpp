// The transfer-use and weapon predicates as tables: shot kinds by weapon and mode, windows with
// and without sisters, looking, squeezing and aiming through windows, facades.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FalsosMundo.h"
#include "MundoPrueba.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Ventana.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Answers every shot test true and remembers the last one.
struct ApoyoSi final : IApoyoDisparo {
  // The code of the last question asked: B, D or P for unit, dummy or position, followed by O for
  // another scenario or D for a distance shot. "BD" is thus a unit at a distance. The tests read
  // it to learn which question the predicate chose.
  std::string sOp;
  int32_t iTipo = -1;
  // Always answers true, so a false result from a predicate was decided before the shot test was
  // asked.
  bool Anota(const char* op, int32_t t) {
    sOp = op, iTipo = t;
    return true;
  }
  bool PuedeDispararABicho(int32_t t, CBicho*, CBicho*, int32_t) override { return Anota("B", t); }
  bool PuedeDispararABichoDeOtroEscenario(int32_t t, CBicho*, CBicho*, int32_t) override { return Anota("BO", t); }
  bool PuedeDispararABichoADistancia(int32_t t, CBicho*, CBicho*, int32_t) override { return Anota("BD", t); }
  bool PuedeDispararADummy(int32_t t, CBicho*, CDummy*, int32_t) override { return Anota("D", t); }
  bool PuedeDispararADummyDeOtroEscenario(int32_t t, CBicho*, CDummy*, int32_t) override { return Anota("DO", t); }
  bool PuedeDispararADummyADistancia(int32_t t, CBicho*, CDummy*, int32_t) override { return Anota("DD", t); }
  bool PuedeDispararAPos(int32_t t, CBicho*, const TVector3&, int32_t, int32_t) override { return Anota("P", t); }
  bool PuedeDispararAPosDeOtroEscenario(int32_t t, CBicho*, const TVector3&, int32_t, int32_t) override {
    return Anota("PO", t);
  }
  bool PuedeDispararAPosADistancia(int32_t t, CBicho*, const TVector3&, int32_t, int32_t) override {
    return Anota("PD", t);
  }
  // The firing calls do nothing and report failure; only the questions above matter to these
  // predicates.
  bool DisparaABicho(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaABichoADistancia(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaADummy(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaADummyADistancia(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaAPos(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
  bool DisparaAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override {
    return false;
  }
  bool DisparaAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
  bool DisparaAnonimoGranada(int32_t, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
};

// Two sector maps (A: scenario 0, 2D; B: scenario 1, 3D) and a third one of nobody.
struct Escena {
  // The scene is wired by address: the units point at the sectors and info records of the same
  // object, and the world points at the scenario list. It must therefore stay where it was built
  // and not be copied.
  mundo_prueba::MundoPublicado m;
  mundo_prueba::GestorEscenariosFalso escenarios;
  CSector a, b, c;
  ApoyoSi apoyo;
  test_support::ScopedGlobal<IApoyoDisparo> conApoyo{g_pApoyoDisparo, &apoyo};
  CBicho tirador, blanco, ventana, hermana;
  TInfoAliado info;
  TInfoVentana iv, ih;

  Escena() {
    for (int i = 0; i < 2; ++i) escenarios.escenarios.emplace_back();
    // Scenario 0 keeps the default type and scenario 1 becomes 3D, so a test changes the kind of
    // scenario just by changing m_iEscenario.
    escenarios.escenarios[1].registro.m_iTipo = IEscenario::TIPO_3D;
    m.mundo.m_pGestorEscenarios = &escenarios;
    // Each sector's own address serves as its map pointer. That gives three distinct non-null
    // values to compare, but no real map stands behind them, so code under test must not
    // dereference them.
    a.m_pMapa = reinterpret_cast<CMapaSectores*>(&a);
    b.m_pMapa = reinterpret_cast<CMapaSectores*>(&b);
    c.m_pMapa = reinterpret_cast<CMapaSectores*>(&c);
    tirador.m_Pos = {{0, 0, 0}, &a};
    tirador.m_pInfoAliado = &info;
    blanco.m_Pos = {{10, 0, 0}, &a};
    blanco.m_uFlagsCursor = 0x2;  // FL_CUR_DISPARABLE
    ventana.SetToken("VENTANA1");
    ventana.m_Pos = {{5, 0, 0}, &a};
    ventana.m_eTipoInfoEspecial = hermana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
    ventana.m_pInfoEspecial = &iv;
    hermana.m_pInfoEspecial = &ih;
    // The sister has the same coordinates on map b and in scenario 1. The two records point at
    // each other, so the pair can be followed from either side.
    hermana.m_Pos = {{5, 0, 0}, &b};
    hermana.m_iEscenario = 1;
    iv.m_pHermana = &hermana;
    ih.m_pHermana = &ventana;
    iv.m_wUsos = USO_MIRAR | USO_PASAR | USO_SALTAR;
    // Only the pistol is ready; a test that uses another weapon has to set that weapon's flag
    // itself.
    info.m_bListoPistola = 1;
  }
  // The scenario list is declared after the world and so is destroyed before it. Clearing the
  // pointer keeps the world from holding a dead address while it is torn down.
  ~Escena() { m.mundo.m_pGestorEscenarios = nullptr; }
};

TEST(PruebasUso, ShotKindsByWeaponAndMode) {
  struct Caso {
    // Target 0 is a unit, 1 a dummy and 2 a position. Mode 1 is a shot in the same scenario, 2 one
    // into another scenario and 3 one from a distance. A kind of -1 means the weapon has no such
    // shot.
    int32_t iArma, iBlanco, iModo, iTipo;
  };
  // Weapons 1 and 8 share the pistol kinds. Among these rows only weapon 2 has a kind for mode 3;
  // pistol and weapon 5 give -1 there. Weapons 6 and 9 and mode 0 give -1 as well.
  for (const Caso& k : {Caso{1, 0, 1, ALIADO_DISPARA_PISTOLA_BICHO}, Caso{1, 2, 2, ALIADO_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO},
                        Caso{1, 0, 3, -1}, Caso{8, 1, 2, ALIADO_DISPARA_PISTOLA_DUMMY_DE_OTRO_ESCENARIO}, Caso{8, 0, 3, -1},
                        Caso{2, 0, 3, ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA},
                        Caso{2, 1, 1, ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY}, Caso{3, 2, 1, ALIADO_DISPARA_RIFLE_POS},
                        Caso{4, 0, 2, ALIADO_DISPARA_METRALLETA_BICHO_DE_OTRO_ESCENARIO}, Caso{5, 2, 3, -1},
                        Caso{7, 1, 1, ALIADO_DISPARA_BAZOOKA_DUMMY}, Caso{6, 0, 1, -1}, Caso{9, 0, 1, -1}, Caso{1, 0, 0, -1}})
    EXPECT_EQ(TipoDisparoArma(k.iArma, k.iBlanco, k.iModo), k.iTipo) << k.iArma << " " << k.iBlanco << " " << k.iModo;
}

TEST(PruebasUso, ReadyFlagsPermissionsAndWindows) {
  Escena e;
  EXPECT_TRUE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA));
  EXPECT_EQ(e.apoyo.sOp, "B");
  e.info.m_bListoPistola = 0;
  EXPECT_FALSE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA));
  // The same pistol shot, asked without the ready flag, passes even though the flag has just been
  // cleared.
  EXPECT_TRUE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA_SIN_LISTO));

  // The scoped rifle needs permission bits 8 and 10; with a far window it shoots from a distance.
  e.info.m_bListoFusilMira = 1;
  e.info.m_pVentanaLejos = &e.ventana;
  e.blanco.m_Pos = {{50, 0, 0}, &e.b};
  EXPECT_FALSE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_RIFLE_MIRILLA));
  // 0x500 is 0x100 plus 0x400, which are bits 8 and 10 together.
  e.info.m_uPermisos[0] = 0x500;
  EXPECT_TRUE(PuedeUsarMirilla(&e.tirador));
  EXPECT_TRUE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_RIFLE_MIRILLA));
  // The distance question is asked, yet the kind passed to it also names the other scenario,
  // because one kind covers both.
  EXPECT_EQ(e.apoyo.sOp, "BD");
  EXPECT_EQ(e.apoyo.iTipo, ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA);

  // Looking through the near window at the sister's map: the other-scenario kinds; a third map: none.
  e.info.m_pVentanaLejos = nullptr;
  e.info.m_pVentanaCerca = &e.ventana;
  e.tirador.m_pVentanaMirada = &e.ventana;
  // The target stands on map b, the map of the sister of the window being looked through, and that
  // gives mode 2.
  EXPECT_EQ(ModoDisparoBicho(&e.tirador, &e.blanco), 2);
  EXPECT_TRUE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA_SIN_LISTO));
  EXPECT_EQ(e.apoyo.iTipo, ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO);
  test_support::LogCapture log;
  // Map c belongs to neither window, so the shot is refused. The sister does exist, so this must
  // not log the error that is expected further down.
  e.blanco.m_Pos = {{50, 0, 0}, &e.c};
  EXPECT_FALSE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA_SIN_LISTO));
  EXPECT_EQ(log.count("no tiene hermana"), 0u);
  e.iv.m_pHermana = nullptr;
  EXPECT_FALSE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA_SIN_LISTO));
  EXPECT_TRUE(log.contains("ERR: Miscelanea: La ventana VENTANA1 no tiene hermana"));
  // The position has no sector, so there is no map to compare; the answer must be a plain refusal.
  EXPECT_FALSE(PuedeDispararArmaAPos({{1, 1, 1}, nullptr}, &e.tirador, ARMA_PISTOLA_SIN_LISTO));
}

TEST(PruebasUso, LookingSqueezingAndAimingThroughWindows) {
  Escena e;
  CBicho aliado;
  TInfoAliado ia;
  aliado.m_pInfoAliado = &ia;
  aliado.m_Pos = {{0, 0, 0}, &e.a};
  EXPECT_TRUE(PuedeMirarPorVentana(&e.ventana, &aliado));
  aliado.m_eTipoInfoEspecial = 29;  // a scripted ally in a 2D scenario
  EXPECT_FALSE(PuedeMirarPorVentana(&e.ventana, &aliado));
  // Only the window's scenario number changes, its position stays on map a: the 2D or 3D test goes
  // by the window's scenario.
  e.ventana.m_iEscenario = 1;  // the same window in a 3D scenario
  EXPECT_TRUE(PuedeMirarPorVentana(&e.ventana, &aliado));
  e.ventana.m_iEscenario = 0;
  aliado.m_eTipoInfoEspecial = 0;
  e.iv.m_bBloqueada = 1;
  EXPECT_FALSE(PuedeMirarPorVentana(&e.ventana, &aliado));
  e.iv.m_bBloqueada = 0;

  // Squeezing needs this capability bit as well as the window's own m_bColarse.
  ia.m_uCapacidades = 0x100;
  e.iv.m_bColarse = 1;
  e.iv.m_iFachada = 7;
  // The window lies on facade 7, and the member hangs on that same facade, so it is within reach.
  // Further down the member walks with no facade (-1) and the same window is refused.
  ia.m_iFachadaActual = 7;
  aliado.m_eEstadoFisico = FST_ENFACHADA;
  EXPECT_TRUE(PuedeColarsePorVentana(&e.ventana, &aliado));
  ia.m_iFachadaActual = -1;
  aliado.m_eEstadoFisico = FST_ANDANDO;
  EXPECT_FALSE(PuedeColarsePorVentana(&e.ventana, &aliado));

  // Aiming through a window: the 2D requirement is skipped while the unit aims.
  e.ventana.m_iEscenario = 1;
  EXPECT_FALSE(PuedeUsarTransfer(&e.ventana, &aliado, false));
  // This state bit marks the unit as aiming and lifts the 2D requirement. Adding 0x800000 below
  // takes the permission away again although the aiming bit is still set.
  ia.m_uEstado = 0x1000;
  EXPECT_TRUE(PuedeUsarTransfer(&e.ventana, &aliado, false));
  ia.m_uEstado |= 0x800000;
  EXPECT_FALSE(PuedeUsarTransfer(&e.ventana, &aliado, false));
  // Without an ally record both predicates must answer false before reading any of its fields.
  aliado.m_pInfoAliado = nullptr;
  EXPECT_FALSE(PuedeUsarTransfer(&e.ventana, &aliado, false));
  EXPECT_FALSE(PuedeMirarPorVentana(&e.ventana, &aliado));
  EXPECT_FALSE(PuedeMirarPorVentana(nullptr, &aliado));
}

TEST(PruebasUso, WallsAndFacadeAreas) {
  CBicho aliado;
  TInfoAliado ia;
  aliado.m_pInfoAliado = &ia;
  AreaFachada sinFachada;
  // An area that was never tied to a facade is refused.
  EXPECT_FALSE(PuedeUsarAreaFachada(&sinFachada, &aliado));
  MuroEscalable muro;
  EXPECT_FALSE(PuedeEscalarMuro(&muro, &aliado));
  ia.m_uPuedeUsar = 0x200;
  EXPECT_TRUE(PuedeEscalarMuro(&muro, &aliado));
  // The member may climb walls by now, so this refusal comes from the kind of area: a facade area
  // is not a wall.
  EXPECT_FALSE(PuedeEscalarMuro(&sinFachada, &aliado));
}

// A jump needs one aid the member has and the window offers: each bit with and without what
// hangs at the window; the plain jump (0x4) needs nothing. A small-only window or door takes
// small units only, whatever the way through.
TEST(PruebasUso, JumpAidsAndSmallOnlyWindows) {
  Escena e;
  CBicho aliado;
  TInfoAliado ia;
  aliado.m_pInfoAliado = &ia;
  aliado.m_Pos = {{0, 0, 0}, &e.a};
  // The general permission to jump stays on for the whole table, so each row depends on the aid
  // bits alone.
  ia.m_uPuedeUsar = FU_TRANSFER_SALTAR;
  CCable cable, canalon;
  CBicho escala;
  struct Caso {
    const char* nombre;
    uint8_t uAyuda;
    bool bColgado;  // what the aid needs hangs at the window
    bool bSalta;
  };
  const Caso casos[] = {
      {"facade, on one", 0x1, true, true},   {"facade, on none", 0x1, false, false},
      {"cable", 0x2, true, true},            {"no cable", 0x2, false, false},
      {"drainpipe", 0x8, true, true},        {"no drainpipe", 0x8, false, false},
      {"ladder", 0x10, true, true},          {"no ladder", 0x10, false, false},
      {"plain jump", 0x4, false, true},      {"no aid", 0, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ia.m_uAyudasSalto = c.uAyuda;
    // All four attachments are set again in each row, so nothing stays from the row before. Only
    // the one that matches the aid bit can be present: for 0x2 with bColgado the cable hangs and
    // the facade is -1.
    e.iv.m_iFachada = c.bColgado && c.uAyuda == 0x1 ? 7 : -1;
    e.iv.m_pCable = c.bColgado && c.uAyuda == 0x2 ? &cable : nullptr;
    e.iv.m_pCanalon = c.bColgado && c.uAyuda == 0x8 ? &canalon : nullptr;
    e.iv.m_pEscala = c.bColgado && c.uAyuda == 0x10 ? &escala : nullptr;
    EXPECT_EQ(PuedeSaltarPorVentana(&e.ventana, &aliado), c.bSalta);
  }
  // Without help: the ladder-aid bit, and neither a cable nor a ladder at the window.
  e.iv.m_iFachada = -1;
  e.iv.m_pCable = e.iv.m_pCanalon = nullptr;
  e.iv.m_pEscala = nullptr;
  // The same state as the "no ladder" row, where PuedeSaltarPorVentana says no. The jump without
  // help is its counterpart: it takes the ladder bit precisely when no ladder hangs there.
  ia.m_uAyudasSalto = 0x10;
  EXPECT_TRUE(PuedeSaltarSinAyuda(&e.ventana, &aliado));
  e.iv.m_pCable = &cable;
  EXPECT_FALSE(PuedeSaltarSinAyuda(&e.ventana, &aliado));
  // The cable goes before the ladder comes, so each refusal has a single cause.
  e.iv.m_pCable = nullptr;
  e.iv.m_pEscala = &escala;
  EXPECT_FALSE(PuedeSaltarSinAyuda(&e.ventana, &aliado));
  e.iv.m_pEscala = nullptr;
  ia.m_uPuedeUsar = 0;
  EXPECT_FALSE(PuedeSaltarSinAyuda(&e.ventana, &aliado)) << "the member cannot jump";
  ia.m_uPuedeUsar = FU_TRANSFER_SALTAR;

  // Small-only: the jump, the squeeze and the door, each with and without the small mark.
  ia.m_uAyudasSalto = 0x4;
  ia.m_uCapacidades = 0x100;
  e.iv.m_bColarse = 1;
  e.iv.m_bSoloCanijos = 1;
  CBicho puerta;
  TInfoPuerta ip;
  ip.m_bSoloCanijos = 1;
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  puerta.m_pInfoEspecial = &ip;
  puerta.m_Pos = {{2, 0, 0}, &e.a};
  for (bool bCanijo : {false, true}) {
    SCOPED_TRACE(bCanijo ? "small" : "not small");
    aliado.m_uFlagsBicho = bCanijo ? FL_BICHO_CANIJO : 0;
    EXPECT_EQ(PuedeSaltarPorVentana(&e.ventana, &aliado), bCanijo);
    EXPECT_EQ(PuedeColarsePorVentana(&e.ventana, &aliado), bCanijo);
    EXPECT_EQ(PuedeCruzarPuerta(&puerta, &aliado), bCanijo);
    EXPECT_FALSE(PuedeSaltarSinAyuda(&e.ventana, &aliado)) << "never through a small-only window";
  }
}

// Doors: a blocked, sealed or locked door, an occupied member or one using a transfer. Ladders:
// a live one of its kind with a height (a fixed ladder), an access that leads to its ladder.
TEST(PruebasUso, DoorsAndLadders) {
  Escena e;
  CBicho aliado, puerta, escala, acceso;
  TInfoAliado ia;
  aliado.m_pInfoAliado = &ia;
  aliado.m_Pos = {{0, 0, 0}, &e.a};
  TInfoPuerta ip;
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  puerta.m_pInfoEspecial = &ip;
  puerta.m_Pos = {{2, 0, 0}, &e.a};
  // Only its address is used: a non-null m_pOcupacion is what makes the member busy.
  int iOcupado = 0;
  struct CasoPuerta {
    const char* nombre;
    std::function<void()> cambia;
    // PuedePasarPorPuerta looks at the member's state but lets a locked door through.
    // PuedeCruzarPuerta stops at the lock but accepts a busy member. The rows for the lock, the
    // busy member and the window look keep the two apart.
    bool bPasa, bCruza;
  };
  const CasoPuerta puertas[] = {
      {"usable", [] {}, true, true},
      {"blocked", [&] { ip.m_bBloqueada = 1; }, false, false},
      {"sealed", [&] { ip.m_bSellada = 1; }, false, false},
      {"locked", [&] { ip.m_bCerradaConLlave = 1; }, true, false},
      {"the member is busy", [&] { ia.m_pOcupacion = &iOcupado; }, false, true},
      {"the member looks through a window", [&] { aliado.m_pVentanaMirada = &e.ventana; }, false, true},
      {"a dead door", [&] { puerta.m_uFlagsBicho = FL_BICHO_MUERTO; }, false, false},
      {"another map", [&] { puerta.m_Pos.pSector = &e.b; }, false, false},
  };
  for (const CasoPuerta& c : puertas) {
    SCOPED_TRACE(c.nombre);
    // Every field a row may change goes back to the usable state before cambia runs, so each row
    // tests one change. The record is assigned in place, which keeps the door's pointer to it
    // valid.
    ip = TInfoPuerta{};
    ia.m_pOcupacion = nullptr;
    aliado.m_pVentanaMirada = nullptr;
    puerta.m_uFlagsBicho = 0;
    puerta.m_Pos.pSector = &e.a;
    c.cambia();
    EXPECT_EQ(PuedePasarPorPuerta(&puerta, &aliado), c.bPasa);
    EXPECT_EQ(PuedeCruzarPuerta(&puerta, &aliado), c.bCruza);
  }
  aliado.m_pVentanaMirada = nullptr;

  TInfoEscala ie{};
  escala.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
  escala.m_pInfoEspecial = &ie;
  escala.m_Pos = {{3, 0, 0}, &e.a};
  ie.Altura = 40;
  EXPECT_TRUE(PuedeUsarEscala(&escala, &aliado));
  EXPECT_TRUE(PuedeSubirEscala(&escala, &aliado));
  ie.Altura = 0;
  EXPECT_FALSE(PuedeUsarEscala(&escala, &aliado)) << "no height";
  EXPECT_TRUE(PuedeSubirEscala(&escala, &aliado)) << "climbing asks only for its record";
  ie.Altura = 40;
  // The record and its height of 40 stay as they were; only the type tag changes, so the tag alone
  // causes the refusal.
  escala.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA_PORTATIL;
  EXPECT_FALSE(PuedeUsarEscala(&escala, &aliado)) << "a rope ladder is not a fixed one";
  escala.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
  escala.m_uFlagsBicho = FL_BICHO_MURIENDO;
  EXPECT_FALSE(PuedeUsarEscala(&escala, &aliado));
  escala.m_uFlagsBicho = 0;
  aliado.m_pEscalaMirada = &escala;
  EXPECT_FALSE(PuedeUsarEscala(&escala, &aliado)) << "already using a transfer";
  aliado.m_pEscalaMirada = nullptr;
  // From here on the ladder stands on map b while the member stays on map a.
  escala.m_Pos.pSector = &e.b;
  EXPECT_TRUE(PuedeUsarEscala(&escala, &aliado)) << "no map test";
  EXPECT_FALSE(PuedeSubirEscala(&escala, &aliado)) << "the map test";

  TInfoAccesoEscala ia2;
  acceso.m_eTipoInfoEspecial = INFO_ESPECIAL_ACCESO_ESCALA;
  acceso.m_pInfoEspecial = &ia2;
  acceso.m_Pos = {{4, 0, 0}, &e.a};
  EXPECT_FALSE(PuedeUsarAccesoEscala(&acceso, &aliado)) << "it leads to no ladder";
  EXPECT_TRUE(PuedeSubirAccesoEscala(&acceso, &aliado));
  // The ladder is still on map b, so the access is accepted for leading to a ladder, whatever map
  // that ladder is on.
  ia2.m_pEscala = &escala;
  EXPECT_TRUE(PuedeUsarAccesoEscala(&acceso, &aliado));
  aliado.m_pInfoAliado = nullptr;
  EXPECT_TRUE(PuedeUsarAccesoEscala(&acceso, &aliado)) << "any unit";
  EXPECT_FALSE(PuedeSubirAccesoEscala(&acceso, &aliado)) << "climbing needs the ally record";
}

// A facade's flags: crampons (0x4) with the matching capability, else climbable (0x2) with the
// other; a member on another facade is refused.
TEST(PruebasUso, FacadeFlags) {
  mundo_prueba::EntornoMundo entorno;
  Escena e;
  // The documents below name CASA in their .ESC field, so the facade finds its scenario by this
  // name.
  e.escenarios.escenarios[0].sNombre = "CASA";
  CBicho aliado;
  TInfoAliado ia;
  aliado.m_pInfoAliado = &ia;
  ia.m_uPuedeUsar = FU_FACHADA;
  struct Caso {
    const char* szFlags;
    uint32_t uCapacidades;
    int32_t iFachadaActual;
    bool bUsa;
  };
  // 0x800 goes with CRAMPEABLE and 0x1000 with ESCALABLE. With no flag, even both capabilities
  // (0x1800) are not enough. A member on facade 9 is refused, but one already on facade 3, the ID
  // in the document, may go on. The last row lacks 0x800 and gets through by the climbable flag.
  const Caso casos[] = {
      {"CRAMPEABLE", 0x800, -1, true},   {"CRAMPEABLE", 0x1000, -1, false}, {"ESCALABLE", 0x1000, -1, true},
      {"ESCALABLE", 0x800, -1, false},   {"", 0x1800, -1, false},           {"ESCALABLE", 0x1000, 9, false},
      {"ESCALABLE", 0x1000, 3, true},    {"CRAMPEABLE ESCALABLE", 0x1000, -1, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.szFlags) + " " + std::to_string(c.uCapacidades) + " " + std::to_string(c.iFachadaActual));
    // A complete facade record, 100 wide and 80 high at both sides, in which only the flags differ
    // from row to row. A new Fachada reads it each time, so no flags carry over.
    mundo_prueba::Documento d(std::string("[ .ID 3 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 100 0 0 ) ] "
                                          ".LADOIZQ [ .ALTURAREAL 80 ] .LADODER [ .ALTURAREAL 80 ] .FLAGS ( ") +
                              c.szFlags + " ) .RECTANGULOS ( ) ]");
    Fachada f;
    // Stops the test here if the record does not load, since the answers below would say nothing
    // about the flags.
    ASSERT_EQ(f.Init(d.Raiz()), 0);
    ia.m_uCapacidades = c.uCapacidades;
    ia.m_iFachadaActual = c.iFachadaActual;
    EXPECT_EQ(PuedeUsarFachada(&f, &aliado), c.bUsa);
  }
  // The capability is still 0x1000 from the last row, and with ESCALABLE and no current facade
  // that combination was accepted above. The missing facade permission is therefore the only
  // reason to refuse.
  ia.m_uPuedeUsar = 0;
  ia.m_iFachadaActual = -1;
  mundo_prueba::Documento d(
      "[ .ID 3 .ESC CASA .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 100 0 0 ) ] .LADOIZQ [ .ALTURAREAL 80 ] "
      ".LADODER [ .ALTURAREAL 80 ] .FLAGS ( ESCALABLE ) .RECTANGULOS ( ) ]");
  Fachada f;
  ASSERT_EQ(f.Init(d.Raiz()), 0);
  EXPECT_FALSE(PuedeUsarFachada(&f, &aliado)) << "the member cannot use facades";
}

}  // namespace

}  // namespace VELTA_UNICO
