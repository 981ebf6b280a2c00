// The squad weapon handler: weapon selection, draw, shots through the shot support, the
// ammunition on the carried items, the sub-machine gun's sweeping burst and the saved layout.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/InfoCargador.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/RutasPrueba.h"
#include "Utils/ParametrosGlobales.h"

namespace VELTA_UNICO {

namespace {

using G = IGestorDisparadorAliado;
using H = CGestorDisparadorAliado;

// Records every shot with its kind, target point and range-check flag.
struct Disparo {
  // The support's shot kind, such as ALIADO_DISPARA_PISTOLA_BICHO, so a test can tell which weapon
  // fired and whether it aimed at a unit or a position.
  int32_t iTipo;
  TVector3 v;
  int32_t iComprueba;
};
// Stands in for the shot support, so no bullet or impact is made. The Puede methods all answer
// bPuede, and the Dispara methods all go through Anota, which reports success; a test therefore
// sees what the handler asked for, not what a shot would do.
struct ApoyoGrabador final : IApoyoDisparo {
  std::vector<Disparo> disparos;
  // Clear it to make the can-hit tests fail; it has no effect on the Dispara methods, which record
  // and succeed regardless.
  bool bPuede = true;
  bool PuedeDispararABicho(int32_t, CBicho*, CBicho*, int32_t) override { return bPuede; }
  bool PuedeDispararABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t) override { return bPuede; }
  bool PuedeDispararABichoADistancia(int32_t, CBicho*, CBicho*, int32_t) override { return bPuede; }
  bool PuedeDispararADummy(int32_t, CBicho*, CDummy*, int32_t) override { return bPuede; }
  bool PuedeDispararADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t) override { return bPuede; }
  bool PuedeDispararADummyADistancia(int32_t, CBicho*, CDummy*, int32_t) override { return bPuede; }
  bool PuedeDispararAPos(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return bPuede; }
  bool PuedeDispararAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return bPuede; }
  bool PuedeDispararAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return bPuede; }
  // The target's position is copied when the shot is fired, so moving the unit later doesn't
  // change the record.
  bool DisparaABicho(int32_t t, CBicho*, CBicho* p, int32_t, int32_t k) override { return Anota(t, p->m_Pos.vPos, k); }
  bool DisparaABichoDeOtroEscenario(int32_t t, CBicho*, CBicho* p, int32_t, int32_t k) override {
    return Anota(t, p->m_Pos.vPos, k);
  }
  bool DisparaABichoADistancia(int32_t t, CBicho*, CBicho* p, int32_t, int32_t k) override { return Anota(t, p->m_Pos.vPos, k); }
  // Shots at a dummy are logged at the origin, so their kind and flag can be checked but not their
  // point.
  bool DisparaADummy(int32_t t, CBicho*, CDummy*, int32_t, int32_t k) override { return Anota(t, {}, k); }
  bool DisparaADummyDeOtroEscenario(int32_t t, CBicho*, CDummy*, int32_t, int32_t k) override { return Anota(t, {}, k); }
  bool DisparaADummyADistancia(int32_t t, CBicho*, CDummy*, int32_t, int32_t k) override { return Anota(t, {}, k); }
  bool DisparaAPos(int32_t t, CBicho*, const TVector3& v, int32_t, int32_t, int32_t k) override { return Anota(t, v, k); }
  bool DisparaAPosDeOtroEscenario(int32_t t, CBicho*, const TVector3& v, int32_t, int32_t, int32_t k) override {
    return Anota(t, v, k);
  }
  bool DisparaAPosADistancia(int32_t t, CBicho*, const TVector3& v, int32_t, int32_t, int32_t k) override {
    return Anota(t, v, k);
  }
  bool DisparaAnonimoGranada(int32_t t, const TVector3& v, int32_t, int32_t, int32_t k) override { return Anota(t, v, k); }
  bool Anota(int32_t t, const TVector3& v, int32_t k) {
    disparos.push_back({t, v, k});
    return true;
  }
};

// A world with a squad shooter, a target 30 units away along x and a handler linked to the
// shooter. Tests put items in the shooter's inventory with Objeto, give an order to d and advance
// it with Run, then read the recorded shots and the items' counts.
struct DisparadorAliado : fijos_prueba::Mundo {
  ApoyoGrabador apoyo;
  // Declared after apoyo so that it is destroyed first: the global pointer is put back before the
  // recorder it points to goes away.
  test_support::ScopedGlobal<IApoyoDisparo> conApoyo{g_pApoyoDisparo, &apoyo};
  CBicho* tirador = nullptr;
  CBicho* blanco = nullptr;
  // The items keep bare pointers into these records. Each record is its own allocation, so the
  // pointers stay valid when the vector grows.
  std::vector<std::unique_ptr<int32_t[]>> registros;  // the items' records
  H d;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    tirador = Unidad("COMANDO", {50, 50, 0});
    tirador->m_eBandoInicial = ALIADO;
    blanco = Unidad("BLANCO", {80, 50, 0});
    for (CBicho* p : {tirador, blanco}) Mete(p);
    tirador->AseguraInventario();
    ASSERT_EQ(d.Init(nullptr), 0);
    d.Liga(tirador, nullptr);  // without behaviour every sequence ends at once
  }
  // A carried item of that kind whose record words are a and b.
  CBicho* Objeto(const char* szToken, int32_t iTipo, int32_t a, int32_t b = 0) {
    CBicho* p = Unidad(szToken, {50, 50, 0});
    p->m_eTipoInfoEspecial = iTipo;
    // Word 0 is the round count that Cuenta reads and shots lower. Word 1 matters for magazines,
    // where it names the weapon they serve, as TInfoCargador::BAZOOKA does.
    registros.push_back(std::make_unique<int32_t[]>(2));
    registros.back()[0] = a, registros.back()[1] = b;
    p->m_pInfoEspecial = registros.back().get();
    Mete(p);
    tirador->MeteEnContenedor(p);
    return p;
  }
  static int32_t Cuenta(const CBicho* p) { return static_cast<const int32_t*>(p->m_pInfoEspecial)[0]; }
  void Desenfunda(int32_t iArma) {
    // A fatal assertion leaves only this helper, not the test that called it, so after a failure
    // here the test goes on with a weapon that isn't drawn.
    ASSERT_EQ(d.SeleccionaArma(iArma), 0);
    ASSERT_EQ(d.Desenfunda(), 0);
    // One run is enough because no behaviour is linked and the drawing sequence ends at once.
    d.Run();
    ASSERT_EQ(d.GetEstado(), G::ORDEN_CUMPLIDA);
    ASSERT_TRUE(d.EstaDesenfundada());
  }
};

TEST_F(DisparadorAliado, SelectsOnlyCarriedWeaponsAndRefusesOrdersWhileBusy) {
  EXPECT_EQ(d.SeleccionaArma(G::ARMA_PISTOLA), 1) << "not carried";
  // Choosing ARMA_NINGUNA means dropping the current weapon, so it is refused while there is none.
  EXPECT_EQ(d.SeleccionaArma(G::ARMA_NINGUNA), 1) << "nothing selected to drop";
  EXPECT_EQ(d.SeleccionaArma(2), 1) << "kind 2 is not a squad weapon";
  Objeto("PISTOLA", INFO_ESPECIAL_PISTOLA, 5);
  ASSERT_EQ(d.SeleccionaArma(G::ARMA_PISTOLA), 0);
  EXPECT_EQ(d.GetArmaMostrada(), G::ARMA_PISTOLA);
  EXPECT_EQ(d.DisparaABicho(blanco), 1) << "holstered";
  ASSERT_EQ(d.Desenfunda(), 0);
  // Repeating the order during the draw is accepted, while the same call once the weapon is out
  // returns 1.
  EXPECT_EQ(d.Desenfunda(), 0) << "a draw under way";
  EXPECT_EQ(d.DisparaABicho(blanco), 1) << "refused while drawing";
  d.Run();
  EXPECT_EQ(d.GetEstado(), G::ORDEN_CUMPLIDA);
  EXPECT_EQ(d.Desenfunda(), 1) << "already drawn";
  // The weapon is drawn and the handler free by now, so the refusal can only come from the
  // support's can-hit answer.
  apoyo.bPuede = false;
  EXPECT_EQ(d.DisparaABicho(blanco), 1) << "the can-hit test fails";
  apoyo.bPuede = true;
  // The order is only noted here. The first run starts the holstering and the second completes it,
  // which is why the state is checked after each.
  ASSERT_EQ(d.EnfundaCuandoPueda(), 0);
  d.Run();
  EXPECT_EQ(d.GetEstado(), G::ORDEN_EJECUTANDO) << "holstering starts at the next run";
  d.Run();
  EXPECT_EQ(d.GetEstado(), G::ORDEN_CUMPLIDA);
  EXPECT_FALSE(d.EstaDesenfundada());
  EXPECT_EQ(d.m_iArma, G::ARMA_NINGUNA);
  EXPECT_EQ(d.GetArmaMostrada(), G::ARMA_PISTOLA) << "the interface still shows the last weapon";
  // The weapon shown outlives the selection, and this call selects it again from there: m_iArma
  // goes from none back to the pistol.
  EXPECT_EQ(d.RecuperaArmaMostrada(), 0);
  EXPECT_EQ(d.m_iArma, G::ARMA_PISTOLA);
  EXPECT_EQ(d.Cancela(), 0);
  EXPECT_EQ(d.Cancela(), 1) << "nothing selected";
}

TEST_F(DisparadorAliado, ShotsSpendTheFirstLoadedItemButNeverAnUnlimitedOne) {
  // The empty pistol goes in first on purpose: a search that stopped at the first item of the kind
  // would find 0 rounds and fire nothing. The shot has to pass over it and take TRES from 3 to 2.
  CBicho* vacia = Objeto("VACIA", INFO_ESPECIAL_PISTOLA, 0);
  CBicho* tres = Objeto("TRES", INFO_ESPECIAL_PISTOLA, 3);
  Desenfunda(G::ARMA_PISTOLA);
  ASSERT_EQ(d.DisparaABicho(blanco), 0);
  EXPECT_EQ(Cuenta(tres), 2);
  EXPECT_EQ(Cuenta(vacia), 0);
  ASSERT_EQ(apoyo.disparos.size(), 1u);
  EXPECT_EQ(apoyo.disparos[0].iTipo, ALIADO_DISPARA_PISTOLA_BICHO);
  EXPECT_EQ(apoyo.disparos[0].iComprueba, 1) << "the range check is on";
  // Finishes the first shot's order, since a new one is refused while another is under way.
  d.Run();
  CBicho* ilimitada = Objeto("ILIMITADA", INFO_ESPECIAL_PISTOLA, H::MUNICION_ILIMITADA);
  // The unlimited pistol was added last, yet it pays for this shot: TRES stays at 2 and the
  // unlimited count keeps its special value instead of dropping by one.
  ASSERT_EQ(d.DisparaAPosicion({10, 10, 0}, nullptr), 0);
  EXPECT_EQ(Cuenta(tres), 2) << "the unlimited item replaces it";
  EXPECT_EQ(Cuenta(ilimitada), H::MUNICION_ILIMITADA);
  EXPECT_EQ(apoyo.disparos.back().iTipo, ALIADO_DISPARA_PISTOLA_POS);
  // Without ammunition nothing is fired, yet the order runs to its end.
  tirador->SacaDeContenedor(ilimitada);
  // Records are in order of creation, so index 1 is TRES. With it at 0, VACIA already at 0 and the
  // unlimited pistol taken out, no pistol has a round left.
  registros[1][0] = 0;
  d.Run();
  const size_t n = apoyo.disparos.size();
  // An empty weapon isn't a refusal: the order returns 0 and ends as fulfilled, so a caller can't
  // learn from the result that no shot was fired.
  ASSERT_EQ(d.DisparaABicho(blanco), 0);
  EXPECT_EQ(apoyo.disparos.size(), n);
  d.Run();
  EXPECT_EQ(d.GetEstado(), G::ORDEN_CUMPLIDA);
}

TEST_F(DisparadorAliado, TheLastBazookaRocketTakesItsMagazineOutOfTheWorld) {
  Objeto("BAZOOKA", INFO_ESPECIAL_BAZOOKA, 1);
  // The bazooka's rounds are counted on the magazine. Its single rocket goes from 1 to 0 with the
  // shot, and at 0 the magazine leaves the inventory.
  CBicho* cargador = Objeto("CARGADOR", INFO_ESPECIAL_CARGADOR, 1, TInfoCargador::BAZOOKA);
  Desenfunda(G::ARMA_BAZOOKA);
  ASSERT_EQ(d.DisparaABicho(blanco), 0);
  EXPECT_EQ(apoyo.disparos.back().iTipo, ALIADO_DISPARA_BAZOOKA_BICHO);
  EXPECT_FALSE(tirador->m_pContenedor->ContieneTipo(INFO_ESPECIAL_CARGADOR));
  // The count can still be read after the magazine is gone because the record belongs to the
  // fixture.
  EXPECT_EQ(Cuenta(cargador), 0);
  d.Run();
  // The bazooka itself is still carried; the selection fails for want of a magazine.
  EXPECT_EQ(d.SeleccionaArma(G::ARMA_BAZOOKA), 1) << "no magazine left";
}

TEST_F(DisparadorAliado, TheSlingshotHitsWithAMessageAndSpendsNothing) {
  fijos_prueba::Registro registro;
  blanco->m_pComportamiento = &registro;
  // With a null record, any attempt to read or lower a count would dereference null, so the test
  // also shows that this weapon skips the ammunition step.
  Objeto("TIRACHINAS", INFO_ESPECIAL_TIRACHINAS, 0)->m_pInfoEspecial = nullptr;  // it publishes no record
  Desenfunda(G::ARMA_TIRACHINAS);
  ASSERT_EQ(d.DisparaABicho(blanco), 0);
  EXPECT_TRUE(apoyo.disparos.empty());
  ASSERT_FALSE(registro.mensajes.empty());
  EXPECT_EQ(registro.mensajes.back().first, MSG_TE_METO_UN_CHINAZO);
  // The message's parameter is the shooter, which tells the target who hit it.
  EXPECT_EQ(registro.mensajes.back().second, reinterpret_cast<intptr_t>(tirador));
}

TEST_F(DisparadorAliado, ReloadTicksComeFromTheDifficultyAndAMissingNameReadsZero) {
  CParametrosGlobales parametros;
  {
    test_support::LogCapture log;
    // Two of the 18 reload names are given, which leaves the 16 that the error line counts.
    // Different values for easy and normal, 3 and 7, show which level was read.
    mundo_prueba::Documento doc("[ .DATOS_POR_NOMBRE ( (TRECARGAPISTOLAFACIL INT 3) (TRECARGAPISTOLANORMAL INT 7) ) ]");
    parametros.CargaDe(doc.Raiz());
  }
  test_support::ScopedGlobal<CParametrosGlobales> conParametros(g_pParametrosGlobales, &parametros);
  // The difficulty is global to the program, so it is kept here and put back below for the tests
  // that follow.
  const uint32_t uNivel = GetNivelDificultad();
  SetNivelDificultad(NORMAL);
  test_support::LogCapture log;
  // A new handler is needed: the fixture's d was initialised in SetUp, before these parameters
  // were published.
  H e;
  ASSERT_EQ(e.Init(nullptr), 0);
  EXPECT_EQ(e.TicksRecarga(G::ARMA_PISTOLA), 7);
  EXPECT_EQ(e.TicksRecarga(G::ARMA_METRALLETA), 0);
  EXPECT_NE(log.text.find("ERR: CGestorDisparadorAliado: faltan 16 tiempos de recarga (TRECARGAPISTOLADIFICIL...)"),
            std::string::npos);
  // The second search starts one character past the first ERR, so it fails if the missing names
  // are reported on more than one line.
  EXPECT_EQ(log.text.find("ERR", log.text.find("ERR") + 1), std::string::npos) << "one line";
  SetNivelDificultad(uNivel);
  // The countdown holds the order until it runs out.
  Objeto("PISTOLA", INFO_ESPECIAL_PISTOLA, 5);
  e.Liga(tirador, nullptr);
  ASSERT_EQ(e.SeleccionaArma(G::ARMA_PISTOLA), 0);
  ASSERT_EQ(e.Desenfunda(), 0);
  e.Run();
  ASSERT_EQ(e.DisparaABicho(blanco), 0);
  // The limit of 20 makes an order that never ends fail the count below instead of hanging the
  // test.
  int32_t n = 0;
  while (e.GetEstado() == G::ORDEN_EJECUTANDO && n < 20) e.Run(), ++n;
  EXPECT_EQ(n, 7);
}

// A burst at a target 1000 units ahead: l = 2 * 1100 * sin 3 degrees is above 30, so the step is
// atan2(15, sqrt(1100^2 - 15)); eight shots on the eight ticks after the order.
TEST_F(DisparadorAliado, TheSubMachineGunSweepsEightShotsAcrossTheTarget) {
  CBicho* metralleta = Objeto("METRALLETA", INFO_ESPECIAL_METRALLETA, 20);
  Desenfunda(G::ARMA_METRALLETA);
  const TVector3 vBlanco = {1050, 50, 0};
  ASSERT_EQ(d.DisparaAPosicion(vBlanco, nullptr), 0);
  EXPECT_TRUE(apoyo.disparos.empty()) << "the first shot comes in the next tick";
  // The shooter stands at x 50 and the sweep's centre 100 behind it, at -50, so the radius to x
  // 1050 is 1100. There l is about 115, well over 30, and the step comes to about 0.78 degrees.
  EXPECT_EQ(d.m_aPasoRafaga, det::angle_from_atan2(15.0, std::sqrt(1100.0 * 1100.0 - 15.0)));
  EXPECT_NEAR(det::degrees_from_angle(d.m_aPasoRafaga), 0.78, 0.01);
  EXPECT_FLOAT_EQ(d.m_fRadioRafaga, 1100.0f);
  // The size is checked after every run, which pins the pace at one shot per tick and not just the
  // total.
  for (int t = 0; t < H::DISPAROS_RAFAGA; ++t) {
    d.Run();
    ASSERT_EQ(apoyo.disparos.size(), size_t(t + 1));
  }
  EXPECT_EQ(Cuenta(metralleta), 20 - H::DISPAROS_RAFAGA);
  for (const Disparo& x : apoyo.disparos) {
    EXPECT_EQ(x.iTipo, ALIADO_DISPARA_METRALLETA_POS);
    // The target was given at height 0, but the shots of the sweep go out at height 50.
    EXPECT_FLOAT_EQ(x.v.z, 50.0f);
    EXPECT_NEAR(std::hypot(x.v.x + 50.0f, x.v.y - 50.0f), 1100.0f, 0.5f) << "on the circle round the moved centre";
  }
  // The sweep starts on the low y side of the target's line, y 50, and ends on the other, so the
  // burst crosses the target.
  EXPECT_LT(apoyo.disparos.front().v.y, 50.0f);
  EXPECT_GT(apoyo.disparos.back().v.y, 50.0f);
  // A single shot leaves ORDEN_CUMPLIDA behind it; code that waits for that state would miss the
  // end of a burst.
  EXPECT_EQ(d.GetEstado(), G::ORDEN_INACTIVA) << "a finished burst leaves the handler idle";
  EXPECT_EQ(d.m_bRafaga, 0);
  d.Run();
  EXPECT_EQ(apoyo.disparos.size(), size_t(H::DISPAROS_RAFAGA));
}

// Each of the eight shots lands on the point that tools/fixtures/make_perfiles_disparo.py computes
// apart for the same shooter, facing, window and target: the three step rules, a target off the
// facing, a sweep about the dummy through a window and a target on the centre itself.
TEST_F(DisparadorAliado, BurstsSweepAsComputedApart) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/disparos/barridos.txt");
  // Unlimited rounds keep the 48 shots of the six cases from running out of ammunition partway.
  Objeto("METRALLETA", INFO_ESPECIAL_METRALLETA, H::MUNICION_ILIMITADA);
  CBicho* ventana = Unidad("VENTANA", {0, 0, 0});
  CDummy dummy;
  int32_t nCasos = 0;
  for (std::string l; std::getline(in, l);) {
    if (l.empty()) continue;
    SCOPED_TRACE(l);
    std::istringstream s(l);
    TVector3 vTirador, vDummy, vObjetivo;
    uint32_t aRumbo = 0;
    int32_t bVentana = 0;
    // Each line holds the shooter's point, its facing, the window flag, the dummy's point and the
    // target. The eight expected points follow and are read from the same stream further down.
    s >> vTirador.x >> vTirador.y >> vTirador.z >> aRumbo >> bVentana >> vDummy.x >> vDummy.y >> vDummy.z >>
        vObjetivo.x >> vObjetivo.y >> vObjetivo.z;
    tirador->m_Pos.vPos = vTirador;
    tirador->m_aAngulo = aRumbo;
    dummy.m_Pos.vPos = vDummy;
    // Window and dummy are set or cleared together. With them the sweep turns about the dummy and
    // the shots take the kind for another scene.
    tirador->m_pVentanaMirada = bVentana ? ventana : nullptr;
    tirador->m_pDummy = bVentana ? &dummy : nullptr;
    apoyo.disparos.clear();
    // The weapon stays drawn from one case to the next, and drawing it again would be refused, so
    // this happens only when needed.
    if (!d.EstaDesenfundada()) Desenfunda(G::ARMA_METRALLETA);
    ASSERT_EQ(d.DisparaAPosicion(vObjetivo, nullptr), 0);
    while (d.m_bRafaga) d.Run();
    ASSERT_EQ(apoyo.disparos.size(), size_t(H::DISPAROS_RAFAGA));
    // The margin grows with the radius because an angular rounding error moves the point further
    // on a larger circle: at 1100 it is 0.006 + 0.011 = 0.017. Height doesn't depend on the angle
    // and keeps the fixed margin.
    const float fTolerancia = 0.006f + d.m_fRadioRafaga * 1e-5f;
    for (const Disparo& x : apoyo.disparos) {
      float fx, fy, fz;
      s >> fx >> fy >> fz;
      EXPECT_EQ(x.iTipo, bVentana ? ALIADO_DISPARA_METRALLETA_POS_DE_OTRO_ESCENARIO : ALIADO_DISPARA_METRALLETA_POS);
      EXPECT_NEAR(x.v.x, fx, fTolerancia);
      EXPECT_NEAR(x.v.y, fy, fTolerancia);
      EXPECT_NEAR(x.v.z, fz, 0.006f);
    }
    ++nCasos;
  }
  // The dummy is local to this test and the shooter is not, so the pointer must not outlast it.
  tirador->m_pVentanaMirada = nullptr;
  tirador->m_pDummy = nullptr;
  // If the fixture file couldn't be opened the loop would run zero times and check nothing; the
  // count turns that into a failure.
  EXPECT_EQ(nCasos, 6);
}

// A target on the moved centre gives a negative radicand, clamped to 0: the step is a right angle.
TEST_F(DisparadorAliado, ABurstAtItsOwnCentreClampsTheRadicand) {
  Objeto("METRALLETA", INFO_ESPECIAL_METRALLETA, H::MUNICION_ILIMITADA);
  Desenfunda(G::ARMA_METRALLETA);
  // The centre is 100 behind the shooter, at x -50, so this target is at distance 0. Without the
  // clamp the square root would give NaN and spoil the step; with it, atan2(10, 0) gives 90
  // degrees.
  ASSERT_EQ(d.DisparaAPosicion({-50, 50, 0}, nullptr), 0);
  EXPECT_EQ(d.m_aPasoRafaga, det::angle_from_atan2(10.0, 0.0));
  EXPECT_FLOAT_EQ(d.m_fRadioRafaga, 0.0f);
}

TEST_F(DisparadorAliado, TheInterfaceRecordSumsTheCarriedRoundsCappedAt32000) {
  // 31990 + 20 = 32010, just over the limit, so the record must show 32000.
  Objeto("P1", INFO_ESPECIAL_PISTOLA, 31990);
  Objeto("P2", INFO_ESPECIAL_PISTOLA, 20);
  Objeto("RIFLE", INFO_ESPECIAL_RIFLE, 4);
  // Magazines aren't added up as pistol rounds are: 2 and 5 give 5, not 7. The rifle magazine's 9
  // must show up neither there nor in the rifle's own 4.
  Objeto("C1", INFO_ESPECIAL_CARGADOR, 2, TInfoCargador::BAZOOKA);
  Objeto("C2", INFO_ESPECIAL_CARGADOR, 5, TInfoCargador::BAZOOKA);
  Objeto("C3", INFO_ESPECIAL_CARGADOR, 9, TInfoCargador::RIFLE);
  ASSERT_EQ(d.SeleccionaArma(G::ARMA_PISTOLA), 0);
  // No run follows, so the record is filled in the middle of the draw, with the drawing bit set.
  ASSERT_EQ(d.Desenfunda(), 0);
  TInfoAliado i;
  d.RellenaInfo(&i);
  EXPECT_EQ(i.m_iBalasPistola, 32000);
  EXPECT_EQ(i.m_iBalasRifleCorto, 4);
  EXPECT_EQ(i.m_iBalasMetralleta, 0);
  EXPECT_EQ(i.m_iCargadoresBazooka, 5) << "the last bazooka magazine's count";
  EXPECT_TRUE(i.m_uEstado & (1u << 15)) << "drawing";
  EXPECT_TRUE(i.m_uEstado & (1u << 24)) << "pistol";
  EXPECT_EQ(i.m_iArmaSeleccionada, G::ARMA_PISTOLA);
}

TEST_F(DisparadorAliado, ASaveMidBurstLoadsAndFinishesTheSameShots) {
  Objeto("METRALLETA", INFO_ESPECIAL_METRALLETA, 30);
  Desenfunda(G::ARMA_METRALLETA);
  ASSERT_EQ(d.DisparaABicho(blanco), 0);
  // Three runs fire three of the eight shots, which leaves five for each handler after the save.
  d.Run(), d.Run(), d.Run();
  TablaBichos tabla;
  // The record refers to units, so each has to be in the published table for the load to turn the
  // references back into the same pointers.
  for (CBicho* b : todos) tabla.Anota(b);
  ScopedMundoGrabacarga publicada(tabla);
  StreamMemoria s1;
  ASSERT_EQ(d.grabacarga(true, &s1), 0);
  EXPECT_EQ(LeeU32(s1.datos, 0), uint32_t(H::EI_DISPARANDO_BICHO));
  EXPECT_EQ(LeeU32(s1.datos, 4), uint32_t(G::ORDEN_CUMPLIDA)) << "no reload ticks: the order is done while the burst goes on";
  EXPECT_EQ(LeeU32(s1.datos, 8), uint32_t(G::ARMA_METRALLETA));
  H x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacarga(false, &lee), 0);
  // Nothing left over means that the load reads exactly as many bytes as the save wrote.
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(x.m_pBicho, tirador);
  EXPECT_EQ(x.m_pBichoObjetivo, blanco);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacarga(true, &s2), 0);
  // Saving the loaded handler again compares the whole record at once, including fields that this
  // test doesn't look at by name.
  EXPECT_EQ(s1.datos, s2.datos);
  const std::vector<Disparo> antes = apoyo.disparos;
  while (d.m_bRafaga) d.Run();
  const std::vector<Disparo> seguidos(apoyo.disparos.begin() + antes.size(), apoyo.disparos.end());
  // The log goes back to its state at the save, so both tails begin at the same index. Both
  // handlers spend from the same gun: 30 - 3 - 5 - 5 leaves 17, so the second one doesn't run
  // short.
  apoyo.disparos = antes;
  while (x.m_bRafaga) x.Run();
  const std::vector<Disparo> cargados(apoyo.disparos.begin() + antes.size(), apoyo.disparos.end());
  ASSERT_EQ(seguidos.size(), 5u);
  ASSERT_EQ(cargados.size(), seguidos.size());
  for (size_t i = 0; i < seguidos.size(); ++i) {
    // Exact equality is intended: the loaded burst must repeat the same arithmetic, not merely
    // come close.
    EXPECT_EQ(cargados[i].v.x, seguidos[i].v.x);
    EXPECT_EQ(cargados[i].v.y, seguidos[i].v.y);
  }
  // A damaged state word is refused with an ERR line and leaves the handler idle.
  for (size_t i : {size_t{0}, size_t{4}, size_t{8}, size_t{12}}) {
    SCOPED_TRACE(i);
    StreamMemoria malo;
    malo.datos = s1.datos;
    // Only one byte changes in each round, in one of the first four words, so each of them has to
    // be checked on its own.
    malo.datos[i] = 0x7f;
    test_support::LogCapture log;
    H y;
    EXPECT_NE(y.grabacarga(false, &malo), 0);
    EXPECT_NE(log.text.find("ERR: "), std::string::npos);
    EXPECT_EQ(y.GetEstado(), G::ORDEN_INACTIVA);
  }
}

TEST_F(DisparadorAliado, DebugPanelNamesItsStates) {
  DebugTraceList traza;
  traza.Init();
  // 9 is a state that the panel has no name for, so the body must fall back to its unknown-state
  // text.
  d.m_iEstadoInterno = 9;
  d.DebugInfo(&traza);
  ASSERT_EQ(traza.GetNumEntradas(), 1);
  EXPECT_STREQ(traza.GetTitulo(0), "CGestorDisparadorAliado: ");
  EXPECT_STREQ(traza.GetTexto(0), "GENERAL");
  EXPECT_NE(std::string(traza.GetBody(0)).find("Arma : Ninguna\nDesenfundada? : No\n"), std::string::npos);
  // The literal is split after the escape because D is a hex digit and would otherwise be read as
  // part of it.
  EXPECT_NE(std::string(traza.GetBody(0)).find("Estado Interno: \xA1" "Desconocido, avisad a QOV!"), std::string::npos);
}

}  // namespace

}  // namespace VELTA_UNICO
