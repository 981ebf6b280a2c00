// The scoped rifle and the flame-thrower against scripted shots, turns and sequences. The rifle:
// a shot from rest drawing first, the can-fire test and its refusals, the queued shot and a
// holster asked for during the draw, the pole (no facing, motor turns), aiming through a window,
// the eye height, the saved form. The flame-thrower: the flame's token and text (exact, parsed
// back), lighting after the draw, burning out after a release, one flame unit reused, no looping
// sound left after a holster, a stop, the fuel's end or the trigger's release, the window dummy,
// a name that cannot be written, and the saved form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../FalsosMundo.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "AccionesConVoz.h"
#include "ConAnimacion.h"
#include "MundoGrabaFijos.h"
#include "SemillasUsuario.h"
#include "Base/DebugTraceList.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Comportamientos/ComporArmas.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AccionesLanzallamas.h"
#include "Juego/Manejables/AccionesRifle.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InfoLanzallamas.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/InfoCargador.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"
#include "Utils/GrabaCarga.h"

namespace VELTA_UNICO {

namespace {

// Turns end at once; the pole's calls are counted.
struct MotorPoste final : Motor {
  // Drops the second argument and forwards, so both ways of ordering a turn share one counter.
  void Gira(uint32_t a, int32_t) override { Gira(a); }
  void Gira(uint32_t a) override {
    ++nGiros;
    ultimoGiro = a;
    // Writes the angle straight into the unit and reports the order as done, so an action waiting
    // for the turn finds it finished on its next tick.
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
  void Para() override {}
  void ApostateEnPoste() override { ++nApostate; }
  void DesapostateDePoste() override { ++nDesapostate; }
  int32_t nGiros = 0, nApostate = 0, nDesapostate = 0;
  uint32_t ultimoGiro = 0;
};

// Every shot test answers bPuede; every shot is written down as "kind:what".
struct ApoyoRifle final : IApoyoDisparo {
  std::vector<std::string> disparos;
  // One answer for all the can-shoot questions below. Tests set it to false to hold a shot back
  // while the rest of the action goes on.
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
  // The target's token is written down, so a test can tell which unit was shot and not only that a
  // shot happened.
  bool DisparaABicho(int32_t t, CBicho*, CBicho* p, int32_t, int32_t) override { return Anota(t, p->m_szToken); }
  // Writes a fixed word in place of the target. If the action picked this call where the distance
  // one is expected, the recorded text would differ.
  bool DisparaABichoDeOtroEscenario(int32_t t, CBicho*, CBicho*, int32_t, int32_t) override { return Anota(t, "otro"); }
  bool DisparaABichoADistancia(int32_t t, CBicho*, CBicho* p, int32_t, int32_t) override { return Anota(t, p->m_szToken); }
  bool DisparaADummy(int32_t t, CBicho*, CDummy*, int32_t, int32_t) override { return Anota(t, "dummy"); }
  bool DisparaADummyDeOtroEscenario(int32_t t, CBicho*, CDummy*, int32_t, int32_t) override { return Anota(t, "otro"); }
  bool DisparaADummyADistancia(int32_t t, CBicho*, CDummy*, int32_t, int32_t) override { return Anota(t, "dummy"); }
  bool DisparaAPos(int32_t t, CBicho*, const TVector3& v, int32_t, int32_t, int32_t) override {
    // Only the whole part of x is kept: a shot at (90, 40) is recorded as "90", so y is not
    // compared.
    return Anota(t, std::to_string(int(v.x)).c_str());
  }
  bool DisparaAPosDeOtroEscenario(int32_t t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override {
    return Anota(t, "otro");
  }
  bool DisparaAPosADistancia(int32_t t, CBicho*, const TVector3& v, int32_t, int32_t, int32_t) override {
    return Anota(t, std::to_string(int(v.x)).c_str());
  }
  bool DisparaAnonimoGranada(int32_t t, const TVector3&, int32_t, int32_t, int32_t) override { return Anota(t, "g"); }
  // Returns true, so each recorded shot counts as fired for the action that asked for it.
  bool Anota(int32_t t, const char* sz) {
    disparos.push_back(std::to_string(t) + ":" + sz);
    return true;
  }
};

using acciones_prueba::Crea;
using acciones_prueba::g_Voces;

// The actions that can be created by name. The two under test use their real classes, while
// AUApostarse is served by CreaQuieta.
TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUDispararRifle", &Crea<AUDispararRifle>},
    {"AULanzallamas", &Crea<AULanzallamas>},
    {"AUApostarse", &acciones_prueba::CreaQuieta},
};
// The unit under test receives these two actions, each with an empty block.
constexpr const char* kAcciones = ".ACCIONES ( ( AUDispararRifle [ ] ) ( AULanzallamas [ ] ) )";

CComportamiento* CreaComporLlama() { return new ComporLlama; }
// The flame's own text names ComporLlama as its behaviour, so that name must be registered before
// a flame can be lit.
TEntradaRegistro<CComportamiento> g_Comportamientos[] = {{"ComporLlama", &CreaComporLlama}};

PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

using R = AUDispararRifle;
using L = AULanzallamas;

// A world with one armed unit, two targets and its three items. It replaces global registries and
// the shooting support with its own members, so TearDown must put the earlier ones back before
// those members die.
struct FusilYLanzallamas : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  ServiciosAcciones servicios;
  // Taken when the fixture is built, before SetUp replaces the rows, so TearDown can restore them.
  std::span<TEntradaRegistro<CComportamiento>> comporAntes = g_RegistroComportamientos.GetFilas();
  ApoyoRifle apoyo;
  // Kept for the same reason: the global will point at a member of this fixture during the test.
  IApoyoDisparo* apoyoAntes = g_pApoyoDisparo;
  mundo_prueba::GestorEscenariosFalso escenarios;
  MotorPoste motor;
  Vista vista;
  CComporUsuario c;
  CBicho* b = nullptr;
  CBicho* blanco = nullptr;  // east of the unit: faced at angle 0
  CBicho* norte = nullptr;   // north of it: not faced
  CBicho* rifle = nullptr;
  CBicho* cargador = nullptr;
  CBicho* lanzallamas = nullptr;
  TInfoCargador balas{5, TInfoCargador::RIFLE};
  // The last three numbers shape the flame: 60 wide, 150 long and 40 high. The fuel starts at 100
  // and drops by one for each burning tick.
  TInfoLanzallamas combustible{100, 100, 60.0f, 150.0f, 40.0f};

  void SetUp() override {
    // The base goes first because the world and the unit helpers used below belong to it.
    fijos_prueba::Mundo::SetUp();
    g_Voces.clear();
    graba.m = this;
    servicios.Pon(&graba, CreaPathTool, DestruyePathTool, nullptr, g_Filas);
    g_RegistroComportamientos.SetFilas(g_Comportamientos);
    g_pApoyoDisparo = &apoyo;
    escenarios.escenarios.push_back({});
    escenarios.escenarios.back().sNombre = "PATIO";
    w.m_pGestorEscenarios = &escenarios;
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_pMotor = &motor;
    b->m_pVista = &vista;
    motor.m_pBicho = b;
    // Due east of the shooter at (50, 50), hence already faced at angle 0; a shot at it needs no
    // turn.
    blanco = Unidad("CENTINELA", {80, 50, 0});
    blanco->m_uFlagsCursor |= FL_CUR_DISPARABLE;
    norte = Unidad("NORTE", {50, 90, 0});
    norte->m_uFlagsCursor |= FL_CUR_DISPARABLE;
    for (CBicho* p : {b, blanco, norte}) Mete(p);
    // Lleva puts items into this unit's container, so the inventory has to exist before the first
    // call.
    b->AseguraInventario();
    rifle = Lleva("FUSIL", R::OBJETO_RIFLE, nullptr);
    cargador = Lleva("CARGADOR", R::OBJETO_CARGADOR, &balas);
    lanzallamas = Lleva("LANZALLAMAS", INFO_ESPECIAL_LANZALLAMAS, &combustible);
    // Done once the unit's side is set to ALIADO; TearDown empties the list again.
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();  // the start: mode 0 to normal play
    c.Run();  // the info record filled
  }
  void TearDown() override {
    // The behaviour lets go first, while the unit still has its motor and view. Those two are
    // members of the fixture, so the unit's pointers to them are cleared before the base takes the
    // world down.
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    b->m_pVista = nullptr;
    w.m_pGestorEscenarios = nullptr;
    VaciaListaAliados();
    g_pApoyoDisparo = apoyoAntes;
    g_RegistroComportamientos.SetFilas(comporAntes);
    servicios.Restaura();
    fijos_prueba::Mundo::TearDown();
  }
  // Creates an item at the unit's place, enters it in the world and then puts it in the unit's
  // container. The info pointer is stored as given, so what it points to must outlive the item's
  // use.
  CBicho* Lleva(const char* szToken, int32_t iTipo, void* pInfo) {
    CBicho* o = Unidad(szToken, b->m_Pos.vPos);
    o->m_eTipoInfoEspecial = iTipo;
    o->m_pInfoEspecial = pInfo;
    Mete(o);
    b->MeteEnContenedor(o);
    return o;
  }
  // Both actions stopped and everything a case may break put back, between the cases of a table.
  void Reinicia() {
    // Both actions stop before their data is refilled, so neither keeps a state reached with the
    // previous case's rounds, fuel or target.
    Rifle()->Para(PARA_FIN);
    Llamas()->Para(PARA_FIN);
    balas = {5, TInfoCargador::RIFLE};
    combustible = {100, 100, 60.0f, 150.0f, 40.0f};
    // Only one case takes the magazine out; the test avoids inserting it a second time after the
    // others.
    if (!b->ContieneTipo(R::OBJETO_CARGADOR)) b->MeteEnContenedor(cargador);
    blanco->m_uFlagsBicho &= ~FL_BICHO_MUERTO;
    blanco->m_uFlagsCursor |= FL_CUR_DISPARABLE;
    apoyo.bPuede = true;
    apoyo.disparos.clear();
    g_Voces.clear();
    b->m_aAngulo = 0;
    // The info record is filled during a tick, so without this one the next case would start from
    // the previous case's rounds and permissions.
    c.Run();
  }
  // The order travels by address inside the message parameter. Callers pass temporaries, which
  // live only until this call returns.
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  static TOrdenUsuario Orden(TVerbo v) {
    TOrdenUsuario o;
    o.eVerbo = v;
    return o;
  }
  static TOrdenUsuario ABicho(TVerbo v, CBicho* p) {
    TOrdenUsuario o = Orden(v);
    o.u.pBicho = p;
    return o;
  }
  TOrdenUsuario APos(TVerbo v, float x, float y) {
    TOrdenUsuario o = Orden(v);
    // A position is sent with its sector, looked up on the ground at height 0.
    o.u.pos = {{x, y, 0.0f}, En(x, y)};
    return o;
  }
  // The lookup by type number is what makes the cast right. Each call asks again, so no pointer is
  // kept in the fixture.
  R* Rifle() { return static_cast<R*>(c.BuscaAUPorTipo(R::TIPO)); }
  L* Llamas() { return static_cast<L*>(c.BuscaAUPorTipo(L::TIPO)); }
  // Joins the replies in order, so one comparison checks their content, order and number; an empty
  // string means silence.
  std::string Voces() const {
    std::string s;
    for (const std::string& v : g_Voces) s += v + ";";
    return s;
  }
  // Ticks until the action reaches the state or nMax ticks have passed, and runs none if it is
  // already there. It does not fail by itself, so callers check the state afterwards.
  template <class T>
  void Hasta(T* a, int32_t iEstado, int nMax = 40) {
    for (int i = 0; i < nMax && a->m_uEstado != iEstado; ++i) c.Run();
  }
  // The looping flame sounds now playing.
  int Llamas1() const {
    int n = 0;
    for (const auto& s : w.m_GestorSonidosFisicos.Continuos()) n += s->m_uFli == 0x4C4C4131u;  // "LLA1"
    return n;
  }
  // A usable window of the unit's map, with its sister beside it.
  TInfoVentana iv, ih;
  // Builds two windows that point at each other, the sister 5 units to the east. The pair's data
  // lives in two members of the fixture, so a second call in the same test relinks them to the new
  // windows.
  CBicho* Ventana(TVector3 v) {
    CBicho* h = Unidad("HERMANA", {v.x + 5, v.y, 0});
    CBicho* x = Unidad("VENTANA", v);
    x->m_eTipoInfoEspecial = h->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
    iv.m_pHermana = h;
    ih.m_pHermana = x;
    x->m_pInfoEspecial = &iv;
    h->m_pInfoEspecial = &ih;
    return x;
  }
};

// Builds one reply in the form Voces() uses, separator included, so several can be added together.
std::string Voz(int32_t iTipo, int32_t iRespuesta) { return std::to_string(iTipo) + ":" + std::to_string(iRespuesta) + ";"; }
// Builds the same "kind:what" text that Anota stores.
std::string Tiro(int32_t iTipo, const char* sz) { return std::to_string(iTipo) + ":" + sz; }

// ---- The rifle ----

TEST_F(FusilYLanzallamas, AShotFromRestDrawsWithoutReplyOrMarkAndFiresOnceTheDrawHasPlayed) {
  // These sequences make the draw and the shot last several ticks, so the states between can be
  // seen. Without them, as in other tests here, a draw is over on the next tick.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC DESENFUNDAR_FUSIL .USAR Andar ] [ .SEC DISPARAR_FUSIL .USAR Parado ]");
  R* a = Rifle();
  Da(ABicho(V_DISPARA_RIFLE_A_BICHO, blanco));
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(a->m_uEstado, R::DESENFUNDANDO);
  // The shot waits here as a kind of pending order, with the target kept apart, and is taken up
  // when the draw ends.
  EXPECT_EQ(a->m_uTrasDesenfundar, R::TRAS_BICHO);
  EXPECT_EQ(rifle->m_bEnUso, 0) << "a draw from a shot does not mark the rifle";
  EXPECT_EQ(Voces(), "") << "nor reply";
  EXPECT_TRUE(c.GetActuando());
  c.Run();
  EXPECT_EQ(c.GetInfo().m_uEstado & 0x28000u, R::FLAG_ACTIVA | R::FLAG_DESENFUNDANDO);
  EXPECT_TRUE(apoyo.disparos.empty()) << "not while the draw plays";
  // The target is already faced, so the action goes from the draw to the shot with no turning
  // state between.
  Hasta(a, R::DISPARANDO);
  ASSERT_EQ(a->m_uEstado, R::DISPARANDO);
  EXPECT_EQ(apoyo.disparos, std::vector<std::string>{Tiro(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO, "CENTINELA")});
  EXPECT_EQ(balas.iBalas, 4) << "one round per shot";
  EXPECT_EQ(a->m_uTrasDesenfundar, R::TRAS_NADA) << "the queued shot is carried out once";
  EXPECT_EQ(vista.m_fAlturaOjo, R::ALTURA_OJOS_APUNTANDO);
  // A second order while the shot's sequence plays is refused with a reply.
  Da(ABicho(V_DISPARA_RIFLE_A_BICHO, blanco));
  EXPECT_EQ(Voces(), Voz(R::TIPO, ESA_NEGACION));
  Hasta(a, R::QUIETO_APUNTANDO);
  EXPECT_EQ(a->m_uEstado, R::QUIETO_APUNTANDO);
  // The refused order was not queued either: still one shot after the sequence has ended.
  EXPECT_EQ(apoyo.disparos.size(), 1u);
  // The explicit draw marks the item and replies.
  a->Para(PARA_FIN);
  EXPECT_EQ(vista.m_fAlturaOjo, 0.0f) << "the height as it was when bound";
  Da(Orden(V_DESENFUNDA_RIFLE));
  EXPECT_EQ(rifle->m_bEnUso, 1);
  // The list was not cleared, so the refusal from the second shot order comes first and the start
  // of this draw second.
  EXPECT_EQ(Voces(), Voz(R::TIPO, ESA_NEGACION) + Voz(R::TIPO, ESA_EMPEZAR));
}

TEST_F(FusilYLanzallamas, TheCanFireTestHoldsTheShotWithoutReplyAndIsAskedAgainEveryTickWhileTurned) {
  // Each row breaks one condition of an otherwise valid shot. The lambdas capture nothing, so they
  // fit a plain function pointer and receive the fixture as an argument.
  const struct {
    const char* szCaso;
    void (*fnRompe)(FusilYLanzallamas&);
  } casos[] = {
      {"no magazine", [](FusilYLanzallamas& t) { t.b->SacaDeContenedor(t.cargador); }},
      {"an empty magazine", [](FusilYLanzallamas& t) { t.balas.iBalas = 0; }},
      {"a target that cannot be shot", [](FusilYLanzallamas& t) { t.blanco->m_uFlagsCursor &= ~FL_CUR_DISPARABLE; }},
      {"a dead target", [](FusilYLanzallamas& t) { t.blanco->m_uFlagsBicho |= FL_BICHO_MUERTO; }},
      {"the shooting support refuses", [](FusilYLanzallamas& t) { t.apoyo.bPuede = false; }},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    Reinicia();
    k.fnRompe(*this);
    c.Run();  // the info record as it is now
    R* a = Rifle();
    Da(ABicho(V_DISPARA_RIFLE_A_BICHO, blanco));
    // More ticks than the draw needs here, so a shot that was merely late would also be caught.
    for (int i = 0; i < 5; ++i) c.Run();
    EXPECT_EQ(a->m_uEstado, R::QUIETO_APUNTANDO) << "drawn, faced, never fired";
    EXPECT_TRUE(apoyo.disparos.empty());
    EXPECT_EQ(Voces(), "");
  }
  // Turned to a target out of the facing, the test is repeated each tick once the turn is over.
  Reinicia();
  R* a = Rifle();
  // The refusal keeps the action waiting after the turn, which is the only way to watch the test
  // being repeated.
  apoyo.bPuede = false;
  Da(Orden(V_DESENFUNDA_RIFLE));
  c.Run();
  ASSERT_EQ(a->m_uEstado, R::QUIETO_APUNTANDO);
  // The target stands due north while the unit looks east, so a turn must come first.
  Da(ABicho(V_DISPARA_RIFLE_A_BICHO, norte));
  EXPECT_EQ(a->m_uEstado, R::ENCARANDO_A_BICHO);
  for (int i = 0; i < 3; ++i) c.Run();
  EXPECT_EQ(a->m_uEstado, R::ENCARANDO_A_BICHO) << "the state stays until the shot starts";
  // No new order is given: lifting the refusal is enough for the next tick to fire.
  apoyo.bPuede = true;
  c.Run();
  EXPECT_EQ(a->m_uEstado, R::DISPARANDO);
  EXPECT_EQ(apoyo.disparos, std::vector<std::string>{Tiro(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO, "NORTE")});
}

TEST_F(FusilYLanzallamas, AHolsterDuringTheDrawHolstersRightAfterItWithoutTheQueuedShot) {
  // With a sequence for the draw, the holster order below arrives while the draw is still playing.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC DESENFUNDAR_FUSIL .USAR Andar ] [ .SEC ENFUNDAR_FUSIL .USAR Parado ]");
  R* a = Rifle();
  Da(APos(V_DISPARA_RIFLE_A_POSICION, 90, 50));
  EXPECT_EQ(a->m_uTrasDesenfundar, R::TRAS_POSICION);
  Da(Orden(V_ENFUNDA_ARMA));
  // The order is not refused or carried out at once; it is remembered and taken up when the draw
  // ends, ahead of the queued shot.
  EXPECT_EQ(a->m_bEnfundarTrasDesenfundar, 1);
  Hasta(a, R::ENFUNDANDO);
  ASSERT_EQ(a->m_uEstado, R::ENFUNDANDO);
  EXPECT_TRUE(apoyo.disparos.empty());
  Da(Orden(V_ENFUNDA_ARMA));  // nothing while holstering
  Hasta(a, R::INACTIVA);
  EXPECT_EQ(a->m_uEstado, R::INACTIVA);
  // Two holster orders give a single reply, so the one sent while holstering left no trace.
  EXPECT_EQ(Voces(), Voz(R::TIPO, ESA_ORDEN_CUMPLIDA));
  EXPECT_FALSE(c.GetActuando());
  EXPECT_EQ(a->m_PosBlanco.pSector, nullptr) << "the stop forgets the target";
  EXPECT_EQ(a->m_uTrasDesenfundar, R::TRAS_NADA);
}

TEST_F(FusilYLanzallamas, OnAPoleTheRifleFiresWithoutFacingAndTurnsByMotorOrder) {
  // FST_TREPANDO is the physical state of a unit on a pole, and must be set before the draw for
  // the motor to be told.
  b->m_eEstadoFisico = FST_TREPANDO;
  R* a = Rifle();
  Da(Orden(V_DESENFUNDA_RIFLE));
  EXPECT_EQ(motor.nApostate, 1);
  c.Run();
  ASSERT_EQ(a->m_uEstado, R::QUIETO_APUNTANDO);
  EXPECT_EQ(vista.m_fAlturaOjo, 0.0f) << "no aiming height on a pole";
  // Remembered so that the next check measures only turns caused by the shot.
  const int32_t nGiros = motor.nGiros;
  // The same northern target that needs a turn on the ground is fired at within the order itself.
  Da(ABicho(V_DISPARA_RIFLE_A_BICHO, norte));
  EXPECT_EQ(a->m_uEstado, R::DISPARANDO);
  EXPECT_EQ(motor.nGiros, nGiros) << "no turn";
  EXPECT_EQ(apoyo.disparos, std::vector<std::string>{Tiro(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO, "NORTE")});
  c.Run();
  ASSERT_EQ(a->m_uEstado, R::QUIETO_APUNTANDO);
  Da(APos(V_APUNTA_A_DIRECCION, 50, 80));
  // From (50, 50) to (50, 80) is 90 degrees. A full turn is 2^32, so a quarter is 2^30.
  EXPECT_EQ(motor.ultimoGiro, 1u << 30) << "north: a quarter turn, straight to the motor";
  EXPECT_EQ(a->m_uEstado, R::APUNTANDO_A_DIRECCION);
  c.Run();
  EXPECT_EQ(a->m_uEstado, R::QUIETO_APUNTANDO) << "the motor's turn is over";
  Da(Orden(V_ENFUNDA_ARMA));
  c.Run();
  // Matches the single call made at the draw: the pole is left when the holster ends.
  EXPECT_EQ(motor.nDesapostate, 1);
  EXPECT_EQ(a->m_uEstado, R::INACTIVA);
}

TEST_F(FusilYLanzallamas, AimingTurnsOnlyWhenNoShotIsQueued) {
  // Only the draw has a sequence, which leaves time to send an aiming order while the shot is
  // still queued.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC DESENFUNDAR_FUSIL .USAR Andar ]");
  R* a = Rifle();
  Da(ABicho(V_DISPARA_RIFLE_A_BICHO, blanco));
  const uint32_t aAntes = b->m_aAngulo;
  // Due north, so obeying this order would change the angle from 0.
  Da(APos(V_APUNTA_A_DIRECCION, 50, 90));
  c.Run();
  EXPECT_EQ(b->m_aAngulo, aAntes) << "the queued shot keeps the unit facing its target";
  Hasta(a, R::QUIETO_APUNTANDO);
  ASSERT_EQ(apoyo.disparos.size(), 1u);
  // The same order as before, now with nothing queued; only that difference explains the new
  // result.
  Da(APos(V_APUNTA_A_DIRECCION, 50, 90));
  EXPECT_EQ(a->m_uEstado, R::APUNTANDO_A_DIRECCION);
  for (int i = 0; i < 5; ++i) c.Run();
  EXPECT_NE(b->m_aAngulo, aAntes) << "once carried out, aiming turns the unit again";
}

TEST_F(FusilYLanzallamas, ThroughAWindowTheShotGoesAtADistanceAndTheViewStaysUntilTheSightIsTakenOut) {
  // Due east, between the shooter at x = 50 and the target at x = 80, so neither the window nor
  // the shot needs a turn.
  CBicho* v = Ventana({70, 50, 0});
  R* a = Rifle();
  Da(ABicho(V_METE_MIRA_EN_VENTANA, blanco));  // not a window: ignored
  EXPECT_EQ(a->m_uEstado, R::INACTIVA);
  Da(ABicho(V_METE_MIRA_EN_VENTANA, v));
  ASSERT_EQ(a->m_uEstado, R::DESENFUNDANDO);
  // The view is queued behind the draw in the same way as a shot.
  EXPECT_EQ(a->m_uTrasDesenfundar, R::TRAS_VENTANA);
  c.Run();
  ASSERT_EQ(a->m_uEstado, R::APUNTANDO_POR_VENTANA) << "the window lies ahead: the view opens";
  EXPECT_EQ(a->m_bPorVentana, 1);
  c.Run();
  EXPECT_EQ(c.GetInfo().m_pVentanaLejos, v);
  // The kind says another stage at a distance, while the token shows which support call was used:
  // the distance one writes the target's name, the other-stage one would write "otro".
  Da(ABicho(V_DISPARA_RIFLE_A_BICHO, blanco));
  EXPECT_EQ(apoyo.disparos,
            std::vector<std::string>{Tiro(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA, "CENTINELA")});
  c.Run();
  EXPECT_EQ(a->m_uEstado, R::APUNTANDO_POR_VENTANA) << "back to the window after the shot";
  Da(APos(V_DISPARA_RIFLE_A_POSICION, 90, 40));
  EXPECT_EQ(apoyo.disparos.back(), Tiro(ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA, "90"));
  // Lets the shot end, so that the panel below shows the window state again and not DISPARANDO.
  c.Run();
  DebugTraceList traza;
  traza.Init();
  a->DebugInfo(&traza);
  EXPECT_STREQ(traza.GetTexto(0), "AU_DISPARAR_RIFLE");
  EXPECT_STREQ(traza.GetBody(0), "Estado: APUNTANDO_POR_VENTANA \nVentana por la que apunto: VENTANA");
  Da(Orden(V_SACA_MIRA_DE_VENTANA));
  EXPECT_EQ(a->m_uEstado, R::QUIETO_APUNTANDO);
  EXPECT_EQ(a->m_bPorVentana, 0);
  EXPECT_EQ(a->m_pVentana, nullptr);
  // The action forgets the window at once, but the info record follows only on the next tick.
  c.Run();
  EXPECT_EQ(c.GetInfo().m_pVentanaLejos, nullptr);
}

TEST_F(FusilYLanzallamas, AWindowOutOfTheFacingIsTurnedToFirstExceptOnAPole) {
  // nTicksHastaVisor is read as yes or no: non-zero expects the turning state and one tick, zero
  // expects the view within the order.
  const struct {
    const char* szCaso;
    TEstadoFisico eEstado;
    int nTicksHastaVisor;
  } casos[] = {{"standing: turn, then the view", FST_ANDANDO, 1}, {"on a pole: the view at once", FST_TREPANDO, 0}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    Reinicia();
    b->m_eEstadoFisico = k.eEstado;
    // Each round makes a new pair of windows, and the check on m_pVentana makes sure the action
    // took the one just made.
    CBicho* v = Ventana({50, 80, 0});  // north: out of the facing
    R* a = Rifle();
    Da(Orden(V_DESENFUNDA_RIFLE));
    c.Run();
    ASSERT_EQ(a->m_uEstado, R::QUIETO_APUNTANDO);
    const int32_t nGiros = motor.nGiros;
    Da(ABicho(V_METE_MIRA_EN_VENTANA, v));
    if (k.nTicksHastaVisor) {
      EXPECT_EQ(a->m_uEstado, R::ENCARANDO_A_VENTANA);
      c.Run();
    } else {
      EXPECT_EQ(motor.nGiros, nGiros) << "no turn on a pole";
    }
    EXPECT_EQ(a->m_uEstado, R::APUNTANDO_POR_VENTANA);
    EXPECT_EQ(a->m_pVentana, v);
    a->Para(PARA_FIN);
    EXPECT_EQ(a->m_bPorVentana, 0) << "a stop closes the view";
    // Reinicia does not touch the physical state, so the round restores it itself.
    b->m_eEstadoFisico = FST_ANDANDO;
  }
}

TEST_F(FusilYLanzallamas, TheRifleAndItsRoundsAreInTheInfoRecord) {
  CBicho* otro = Lleva("CARGADOR2", R::OBJETO_CARGADOR, nullptr);
  TInfoCargador mas{7, TInfoCargador::RIFLE};
  otro->m_pInfoEspecial = &mas;
  // The record is rebuilt on a tick, so the second magazine's 7 rounds join the first one's 5 only
  // after this.
  c.Run();
  const TInfoAliado& i = c.GetInfo();
  EXPECT_TRUE(i.m_uPermisos[0] & (1u << R::BIT_RIFLE));
  EXPECT_TRUE(i.m_uPermisos[0] & (1u << R::BIT_CARGADOR));
  EXPECT_EQ(i.m_bListoFusilMira, 12) << "every magazine's rounds";
  // Both magazines stay in the container; only the rifle goes, which is enough to bring the count
  // to 0.
  b->SacaDeContenedor(rifle);
  c.Run();
  EXPECT_FALSE(c.GetInfo().m_uPermisos[0] & (1u << R::BIT_RIFLE));
  EXPECT_EQ(c.GetInfo().m_bListoFusilMira, 0) << "without the rifle no rounds count";
}

TEST_F(FusilYLanzallamas, AStopCrouchedLowersTheEyesAndAHitLeavesThemAsTheyAre) {
  R* a = Rifle();
  Da(Orden(V_DESENFUNDA_RIFLE));
  c.Run();
  ASSERT_EQ(vista.m_fAlturaOjo, R::ALTURA_OJOS_APUNTANDO);
  // The unit crouches after drawing, so the eye height chosen by the stop must come from its state
  // at that moment.
  b->m_eEstadoFisico = FST_AGACHADO;
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(vista.m_fAlturaOjo, R::ALTURA_OJOS_AGACHADO);
  EXPECT_EQ(rifle->m_bEnUso, 0);
  b->m_eEstadoFisico = FST_ANDANDO;
  Da(Orden(V_DESENFUNDA_RIFLE));
  c.Run();
  // Unlike the stop above, a hit ends the action without touching the eye height, which keeps its
  // aiming value.
  a->Para(PARA_IMPACTO);
  EXPECT_EQ(vista.m_fAlturaOjo, R::ALTURA_OJOS_APUNTANDO);
  EXPECT_EQ(a->m_uEstado, R::INACTIVA);
}

TEST_F(FusilYLanzallamas, TheRifleSavesItsStateQueueAndWindowAndRefusesBrokenBlocks) {
  CBicho* v = Ventana({70, 50, 0});
  R* a = Rifle();
  // The fields are set by hand, with values unlike the defaults, so that one lost on the way would
  // show.
  a->m_uEstado = R::ENCARANDO_A_DUMMY;
  a->m_uTrasDesenfundar = R::TRAS_BICHO;
  a->m_fAlturaOjos = 7.5f;
  a->m_bEnfundarTrasDesenfundar = 1;
  a->m_bPorVentana = 1;
  a->m_pVentana = v;
  a->m_pBichoBlanco = norte;
  a->m_PosBlanco = {{90, 40, 0}, En(90, 40)};
  StreamMemoria s1;
  ASSERT_EQ(a->grabacargaDatos(true, &s1), 0);
  R x;
  StreamMemoria lee;
  // Only the bytes are copied into a second stream, which is then read from its start.
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  // No byte left over means that the load reads exactly what the save wrote.
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(x.m_uEstado, R::ENCARANDO_A_DUMMY);
  EXPECT_EQ(x.m_uTrasDesenfundar, R::TRAS_BICHO);
  EXPECT_EQ(x.m_fAlturaOjos, 7.5f);
  EXPECT_EQ(x.m_bPorVentana, 1);
  EXPECT_EQ(x.m_pVentana, v);
  EXPECT_EQ(x.m_pBichoBlanco, norte);
  EXPECT_EQ(x.m_PosBlanco.pSector, En(90, 40));
  StreamMemoria s2;
  ASSERT_EQ(x.grabacargaDatos(true, &s2), 0);
  // Saving the loaded copy must give the same bytes. This also covers fields with no check of
  // their own above, such as m_bEnfundarTrasDesenfundar.
  EXPECT_EQ(s1.datos, s2.datos);
  // Tries each cut from 0 bytes to one short of the whole, so a missing end must be noticed
  // wherever it falls.
  for (size_t n = 0; n < s1.datos.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    R y;
    EXPECT_NE(y.grabacargaDatos(false, &corto), 0) << n;
  }
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  // Each row spoils one field of an otherwise valid block. The NaN comes in as an argument because
  // a lambda used as a function pointer cannot capture it.
  const struct {
    const char* szCaso;
    void (*fnRompe)(R&, float);
  } malos[] = {
      {"unknown state", [](R& r, float) { r.m_uEstado = 11; }},
      {"negative state", [](R& r, float) { r.m_uEstado = -1; }},
      {"unknown queued kind", [](R& r, float) { r.m_uTrasDesenfundar = 5; }},
      {"eye height not a number", [](R& r, float f) { r.m_fAlturaOjos = f; }},
      {"holster byte 2", [](R& r, float) { r.m_bEnfundarTrasDesenfundar = 2; }},
      {"window flag without a window", [](R& r, float) { r.m_pVentana = nullptr; }},
  };
  for (const auto& k : malos) {
    SCOPED_TRACE(k.szCaso);
    R m;
    m.m_bInicializado = 1;
    m.m_pBicho = b;
    m.m_uEstado = R::QUIETO_APUNTANDO;
    m.m_bPorVentana = 1;
    m.m_pVentana = v;
    k.fnRompe(m, fNaN);
    StreamMemoria s;
    // The save accepts the broken values; it is the load that checks them.
    ASSERT_EQ(m.grabacargaDatos(true, &s), 0);
    // The unit was lent by hand, so it is taken away before m is destroyed at the end of the
    // round.
    m.m_pBicho = nullptr;
    R y;
    test_support::LogCapture log;
    EXPECT_NE(y.grabacargaDatos(false, &s), 0);
    // A refused load must leave the action as if it had not been started.
    EXPECT_EQ(y.m_bInicializado, 0);
    EXPECT_EQ(y.m_uEstado, R::INACTIVA);
  }
}

// ---- The flame-thrower ----

TEST(TextoLlama, TheTokenTakesTheSuffixWithinThirtyTwoBytesAndTheTextIsExact) {
  // The token holds 32 bytes with its terminator: 29 letters, "_L" and the zero fill it exactly.
  // With 30 letters the owner's name loses its last one, and the suffix is kept whole.
  const std::string s29(29, 'A'), s30(30, 'B');
  const struct {
    std::string dueno, esperado;
  } tokens[] = {
      {"COMANDO", "COMANDO_L"},
      {s29, s29 + "_L"},
      {s30, s30.substr(0, 29) + "_L"},
      {"", "_L"},
  };
  for (const auto& k : tokens) EXPECT_EQ(TokenLlama(k.dueno.c_str()), k.esperado) << k.dueno;
  // The width is split evenly about y = 0, so 60 gives -30 and 30, and the length runs forward in
  // x from 0 to 150. The position is zero because the flame is moved to its shooter later.
  EXPECT_EQ(TextoLlama("COMANDO_L", 60.0f, 150.0f, 40.0f, "COMANDO"),
            "[ .TOKEN COMANDO_L .POS [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ] .VOLCOLISION ( Poligono [ .VERTICES ( "
            "( 0.000000 -30.000000 ) ( 0.000000 30.000000 ) ( 150.000000 30.000000 ) ( 150.000000 -30.000000 ) ) "
            ".ALTURA 40.000000 ] ) .COMPORTAMIENTO ( ComporLlama [ .LANZALLAMAS_DUENO COMANDO ] ) ] ");
}

TEST_F(FusilYLanzallamas, TheFlameTextParsesBackWithItsKeys) {
  // An odd width and a length with a fraction show that halves survive the text: 61 / 2 = 30.5.
  mundo_prueba::Documento d(TextoLlama("COMANDO_L", 61.0f, 150.5f, 40.0f, "COMANDO"));
  const CMsb* r = d.Raiz();
  ASSERT_TRUE(r);
  char sz[32] = {};
  r->GetStringDef("TOKEN", sz, sizeof sz, "");
  EXPECT_STREQ(sz, "COMANDO_L");
  // Index 0 of the list is the class name, so its block is at index 1; the behaviour below is read
  // the same way.
  const CMsb* pol = r->GetTagged("VOLCOLISION")->GetIndexed(1);
  EXPECT_FLOAT_EQ(pol->GetFloatDef("ALTURA", 0.0f), 40.0f);
  const CMsb* vs = pol->GetTagged("VERTICES");
  ASSERT_EQ(vs->GetNumIndexed(), 4);
  EXPECT_FLOAT_EQ(vs->GetIndexed(0)->GetIndexed(1)->GetFloat(), -30.5f);
  EXPECT_FLOAT_EQ(vs->GetIndexed(1)->GetIndexed(1)->GetFloat(), 30.5f);
  EXPECT_FLOAT_EQ(vs->GetIndexed(2)->GetIndexed(0)->GetFloat(), 150.5f);
  r->GetTagged("COMPORTAMIENTO")->GetIndexed(1)->GetStringDef("LANZALLAMAS_DUENO", sz, sizeof sz, "");
  EXPECT_STREQ(sz, "COMANDO");
}

TEST_F(FusilYLanzallamas, AFireOrderWhileHolsteredDrawsThenLightsAFlameThatFollowsTheShooter) {
  L* a = Llamas();
  Da(Orden(V_DISPARA_LANZALLAMAS));
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(a->m_uEstado, L::ST_DESENFUNDANDO);
  // Unlike a rifle drawn by a shot, the flame-thrower is marked in use by the fire order itself.
  EXPECT_EQ(lanzallamas->m_bEnUso, 1);
  c.Run();
  ASSERT_EQ(a->m_uEstado, L::ST_PREPARADO);
  ASSERT_EQ(a->m_bLlamaEncendida, 1);
  CBicho* llama = a->m_pLlama;
  ASSERT_TRUE(llama);
  EXPECT_EQ(w.GetBicho("COMANDO_L", false), llama);
  // Changes to the world's lists are deferred, so the flag can be read only after they have been
  // applied.
  w.AplicaListasDiferidas();
  EXPECT_TRUE(llama->m_uFlagsListas & FL_LISTA_CHOC);
  EXPECT_EQ(Llamas1(), 1);
  EXPECT_EQ(combustible.iCombustible, 99) << "the tick of the ignition burns too";
  // The unit is moved and turned by hand; the next tick must carry both changes over to the flame.
  b->m_Pos.vPos = {60, 55, 0};
  b->m_aAngulo = 12345;
  c.Run();
  EXPECT_EQ(llama->m_Pos.vPos.x, 60.0f);
  EXPECT_EQ(llama->m_Pos.vPos.y, 55.0f);
  EXPECT_EQ(llama->m_aAngulo, 12345u);
  EXPECT_TRUE(llama->m_uFlagsBicho & FL_BICHO_MOVIDO);
  EXPECT_EQ(combustible.iCombustible, 98);
  // The ignition tick and the one after it, which matches the fuel's fall from 100 to 98.
  EXPECT_EQ(a->m_uTicksEncendido, 2);
  c.Run();
  EXPECT_TRUE(c.GetInfo().m_uPermisos[0] & (1u << L::BIT_LANZALLAMAS));
  EXPECT_EQ(c.GetInfo().m_uEstado & 0x38000u, L::FLAG_ACTIVA);
}

TEST_F(FusilYLanzallamas, AReleaseShutsALongBurnAtOnceAndAShortOneWhenTheCounterPassesFifteen) {
  const struct {
    int nTicksEncendido;
    int nTicksHastaApagar;
  } casos[] = {
      // Both the release's count and the burning count run: a short burn passes 15 at twice the pace.
      {20, 1}, {15, 1}, {5, 6}, {1, 8}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nTicksEncendido);
    Reinicia();
    L* a = Llamas();
    Da(Orden(V_DISPARA_LANZALLAMAS));
    c.Run();
    ASSERT_EQ(a->m_bLlamaEncendida, 1);
    // Starts at 1 because the ignition tick has already been counted.
    for (int i = 1; i < k.nTicksEncendido; ++i) c.Run();
    ASSERT_EQ(a->m_uTicksEncendido, k.nTicksEncendido);
    Da(Orden(V_DEJA_DISPARAR_LANZALLAMAS));
    EXPECT_EQ(a->m_uEstado, L::ST_TERMINANDO_DE_DISPARAR);
    int n = 0;
    while (a->m_bLlamaEncendida && n < 30) c.Run(), ++n;
    // After the release each tick adds two, and the flame goes out once the count is above 15.
    // From 5, six ticks reach 17. From 1, seven ticks reach only 15, so an eighth is needed.
    EXPECT_EQ(n, k.nTicksHastaApagar);
    EXPECT_EQ(a->m_uEstado, L::ST_PREPARADO);
    EXPECT_EQ(a->m_uTicksEncendido, 0);
    EXPECT_EQ(Llamas1(), 0);
    w.AplicaListasDiferidas();
    // The flame unit still exists and is only taken off this list, ready for the next ignition.
    EXPECT_FALSE(a->m_pLlama->m_uFlagsListas & FL_LISTA_CHOC);
  }
}

TEST_F(FusilYLanzallamas, AReleaseWithTheFlameOutWaitsForAFireOrderAndASecondIgnitionReusesTheFlame) {
  L* a = Llamas();
  Da(Orden(V_DEJA_DISPARAR_LANZALLAMAS));
  EXPECT_EQ(a->m_uEstado, L::ST_INACTIVO) << "nothing to release while holstered";
  Da(Orden(V_DISPARA_LANZALLAMAS));
  c.Run();
  // Remembered to check later that the second ignition uses this same unit.
  CBicho* llama = a->m_pLlama;
  Da(Orden(V_DEJA_DISPARAR_LANZALLAMAS));
  Hasta(a, L::ST_PREPARADO);
  ASSERT_FALSE(a->m_bLlamaEncendida);
  Da(Orden(V_DEJA_DISPARAR_LANZALLAMAS));
  // Far more ticks than the limit of 15, so the counter must have restarted at least once for the
  // check below to hold.
  for (int i = 0; i < 40; ++i) c.Run();
  EXPECT_EQ(a->m_uEstado, L::ST_TERMINANDO_DE_DISPARAR);
  EXPECT_LE(a->m_uTicksEncendido, L::TICKS_TRAS_SOLTAR) << "the counter restarts each time it passes 15";
  // After a release the first fire order brings the action back to ST_PREPARADO; a second one
  // follows before the flame is checked as lit.
  Da(Orden(V_DISPARA_LANZALLAMAS));
  EXPECT_EQ(a->m_uEstado, L::ST_PREPARADO);
  Da(Orden(V_DISPARA_LANZALLAMAS));
  EXPECT_EQ(a->m_bLlamaEncendida, 1);
  EXPECT_EQ(a->m_pLlama, llama) << "one flame unit, made once";
  EXPECT_EQ(Llamas1(), 1);
}

TEST_F(FusilYLanzallamas, NoFlameSoundOutlivesAHolsterAStopTheFuelOrTheTrigger) {
  // The ways to put out a flame end in three states. Orders to put the weapon away go through the
  // holster, a hit or a default order ends the action at once, and an empty tank or a released
  // trigger leaves the weapon drawn.
  const struct {
    const char* szCaso;
    void (*fnApaga)(FusilYLanzallamas&);
    int32_t iEstadoFinal;
  } casos[] = {
      {"holster order", [](FusilYLanzallamas& t) { t.Da(Orden(V_ENFUNDA_LANZALLAMAS)); }, L::ST_ENFUNDANDO},
      {"a new order", [](FusilYLanzallamas& t) { t.Llamas()->Para(PARA_NUEVA_ORDEN); }, L::ST_ENFUNDANDO},
      {"a hit", [](FusilYLanzallamas& t) { t.Llamas()->Para(PARA_IMPACTO); }, L::ST_INACTIVO},
      {"a default order", [](FusilYLanzallamas& t) { t.Llamas()->Para(PARA_POR_DEFECTO); }, L::ST_INACTIVO},
      {"no fuel", [](FusilYLanzallamas& t) { t.combustible.iCombustible = 0, t.c.Run(); }, L::ST_PREPARADO},
      {"the trigger released",
       [](FusilYLanzallamas& t) { t.b->RecibeMensaje(MSG_SUELTA_GATILLO_LANZALLAMAS, 0), t.c.Run(); }, L::ST_PREPARADO},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    Reinicia();
    L* a = Llamas();
    Da(Orden(V_DISPARA_LANZALLAMAS));
    c.Run();
    ASSERT_EQ(Llamas1(), 1);
    k.fnApaga(*this);
    EXPECT_EQ(a->m_uEstado, k.iEstadoFinal);
    EXPECT_EQ(a->m_bLlamaEncendida, 0);
    EXPECT_EQ(Llamas1(), 0);
    // The flame leaves the list through the same deferred step by which it entered.
    w.AplicaListasDiferidas();
    EXPECT_FALSE(a->m_pLlama->m_uFlagsListas & FL_LISTA_CHOC);
  }
}

TEST_F(FusilYLanzallamas, WithoutFuelTheFireSequencePlaysButNothingBurns) {
  // The item is present but empty, which differs from the missing item tried at the end of this
  // test.
  combustible.iCombustible = 0;
  L* a = Llamas();
  Da(Orden(V_DISPARA_LANZALLAMAS));
  c.Run();
  EXPECT_EQ(a->m_uEstado, L::ST_PREPARADO);
  EXPECT_EQ(a->m_bLlamaEncendida, 0);
  // The flame unit is made at an ignition, so without fuel there is none at all.
  EXPECT_EQ(a->m_pLlama, nullptr);
  c.Run();
  EXPECT_FALSE(c.GetInfo().m_uPermisos[0] & (1u << L::BIT_LANZALLAMAS)) << "no bit for an empty flame-thrower";
  b->SacaDeContenedor(lanzallamas);
  a->Para(PARA_FIN);
  Da(Orden(V_DISPARA_LANZALLAMAS));
  EXPECT_EQ(a->m_uEstado, L::ST_INACTIVO) << "no item: nothing";
}

TEST_F(FusilYLanzallamas, ANewOrderAfterTheReleaseHolstersOnceTheFlameIsOut) {
  // Gives the holster some length, so that ST_ENFUNDANDO can be observed before the action ends.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC ENFUNDAR_LANZALLAMAS .USAR Parado ]");
  L* a = Llamas();
  Da(Orden(V_DISPARA_LANZALLAMAS));
  c.Run();
  Da(Orden(V_DEJA_DISPARAR_LANZALLAMAS));
  // The flame is still burning out after the release, so the stop only leaves a pending holster.
  // With the trigger held, the same stop holsters at once.
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(a->m_bEnfundarPendiente, 1);
  Hasta(a, L::ST_ENFUNDANDO);
  ASSERT_EQ(a->m_uEstado, L::ST_ENFUNDANDO);
  EXPECT_EQ(Llamas1(), 0);
  Hasta(a, L::ST_INACTIVO);
  EXPECT_EQ(a->m_uEstado, L::ST_INACTIVO) << "the action ends, so the new order can start";
  EXPECT_EQ(lanzallamas->m_bEnUso, 0);
}

TEST_F(FusilYLanzallamas, AtAWindowTheFlameStandsWhereTheDummyShowsTheShooter) {
  L* a = Llamas();
  CBicho* v = Ventana({70, 50, 0});
  CDummy dummy;
  // Away from the unit's own (50, 50) and 5 units up, so the flame's place shows which of the two
  // was followed.
  dummy.m_Pos = {{20, 30, 5}, En(20, 30)};
  dummy.m_aAnguloBase = 1000;
  dummy.m_aAnguloPropio = 234;
  b->m_pDummy = &dummy;
  // The test sets both pointers: the window being looked through and the dummy that shows the unit
  // there.
  b->m_pVentanaMirada = v;
  Da(Orden(V_DISPARA_LANZALLAMAS));
  c.Run();
  ASSERT_TRUE(a->m_pLlama);
  EXPECT_EQ(a->m_pLlama->m_Pos.vPos.x, dummy.m_Pos.vPos.x);
  EXPECT_EQ(a->m_pLlama->m_Pos.vPos.z, dummy.m_Pos.vPos.z);
  EXPECT_NE(a->m_pLlama->m_Pos.vPos.x, b->m_Pos.vPos.x) << "not the shooter's place";
  // The dummy's direction is its base angle plus its own: 1000 + 234 = 1234.
  EXPECT_EQ(a->m_pLlama->m_aAngulo, dummy.m_aAnguloBase + dummy.m_aAnguloPropio);
  // The flame is put out while the dummy still exists. It is a local object, so the unit's
  // pointers to it and to the window are cleared before the test returns.
  a->Para(PARA_IMPACTO);
  b->m_pVentanaMirada = nullptr;
  b->m_pDummy = nullptr;
}

TEST_F(FusilYLanzallamas, AnOwnerTokenTheTextCannotHoldMakesNoFlame) {
  // A parenthesis is part of the text format's own syntax, so a name holding one could not be read
  // back as a single word.
  std::strcpy(b->m_szToken, "COMAN(DO");
  L* a = Llamas();
  test_support::LogCapture log;
  Da(Orden(V_DISPARA_LANZALLAMAS));
  c.Run();
  EXPECT_EQ(a->m_pLlama, nullptr);
  EXPECT_EQ(a->m_bLlamaEncendida, 0);
  EXPECT_EQ(Llamas1(), 0);
  // The message quotes the flame's token, suffix included, which shows that the name is checked
  // after it has been composed.
  EXPECT_TRUE(log.contains("ERR: Nombre no valido en texto MSB (token de llama): 'COMAN(DO_L'"));
  std::strcpy(b->m_szToken, "COMANDO");
}

TEST_F(FusilYLanzallamas, ALoadedBurningFlameGetsItsSoundBackOnceAndBrokenBlocksAreRefused) {
  L* a = Llamas();
  Da(Orden(V_DISPARA_LANZALLAMAS));
  c.Run();
  ASSERT_TRUE(a->m_pLlama);
  todos.push_back(a->m_pLlama);  // found by token when loading
  StreamMemoria s1;
  ASSERT_EQ(a->grabacargaDatos(true, &s1), 0);
  L x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(x.m_uEstado, L::ST_PREPARADO);
  EXPECT_EQ(x.m_pLlama, a->m_pLlama);
  EXPECT_EQ(x.m_pLanzallamas, lanzallamas);
  EXPECT_EQ(x.m_bLlamaEncendida, 1);
  EXPECT_NE(a->m_hSonidoLlama, -1);
  EXPECT_EQ(x.m_hSonidoLlama, a->m_hSonidoLlama) << "the saved id names the sound a world's load brings back";
  EXPECT_EQ(x.m_uTicksEncendido, a->m_uTicksEncendido);
  x.PostCarga();
  // The copy holds the same sound id as the original, so starting the sound again would make two.
  EXPECT_EQ(Llamas1(), 1) << "found under its id, not started twice";
  a->m_hSonidoLlama = -1;  // the loaded copy owns the sound now
  // The copy was loaded without an owner. It gets the unit and its behaviour here so that Para can
  // work, and gives them back afterwards.
  x.m_pBicho = b;
  x.m_pUsuario = &c;
  x.Para(PARA_IMPACTO);
  EXPECT_EQ(Llamas1(), 0);
  x.m_pBicho = nullptr;
  x.m_pUsuario = nullptr;
  for (size_t n = 0; n < s1.datos.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    L y;
    EXPECT_NE(y.grabacargaDatos(false, &corto), 0) << n;
  }
  // Each row starts from a valid burning flame. The fields must also agree with each other: a lit
  // flame needs its unit, and a running action needs its item.
  const struct {
    const char* szCaso;
    void (*fnRompe)(L&);
  } malos[] = {
      {"unknown state", [](L& l) { l.m_uEstado = 6; }},
      {"holster byte 2", [](L& l) { l.m_bEnfundarPendiente = 2; }},
      {"fire-after-draw byte 2", [](L& l) { l.m_bDispararTrasDesenfundar = 2; }},
      {"burning without a flame", [](L& l) { l.m_pLlama = nullptr; }},
      {"negative lit time", [](L& l) { l.m_uTicksEncendido = -1; }},
      {"running without the item", [](L& l) { l.m_pLanzallamas = nullptr; }},
  };
  for (const auto& k : malos) {
    SCOPED_TRACE(k.szCaso);
    L m;
    m.m_bInicializado = 1;
    m.m_pBicho = b;
    m.m_uEstado = L::ST_PREPARADO;
    m.m_pLanzallamas = lanzallamas;
    m.m_pLlama = a->m_pLlama;
    m.m_bLlamaEncendida = 1;
    k.fnRompe(m);
    StreamMemoria s;
    ASSERT_EQ(m.grabacargaDatos(true, &s), 0);
    m.m_pBicho = nullptr;
    L y;
    test_support::LogCapture log;
    EXPECT_NE(y.grabacargaDatos(false, &s), 0);
    EXPECT_EQ(y.m_bInicializado, 0);
    EXPECT_EQ(y.m_uEstado, L::ST_INACTIVO);
  }
  // Undoes the push_back above, leaving the fixture's list as it was.
  todos.pop_back();
}

TEST_F(FusilYLanzallamas, TheFlameThrowersPanelShowsItsFuelAndLitTime) {
  L* a = Llamas();
  DebugTraceList t;
  t.Init();
  // Called before any order, so the first panel entry shows the action at rest; the later call
  // adds a second entry.
  a->DebugInfo(&t);
  Da(Orden(V_DISPARA_LANZALLAMAS));
  c.Run();
  a->DebugInfo(&t);
  EXPECT_STREQ(t.GetTexto(0), "AU_LANZALLAMAS");
  EXPECT_STREQ(t.GetBody(0), "Estado: ST_INACTIVO ") << "no fuel without the item";
  // One tick with the flame lit: one unit of fuel gone from 100 and a lit time of 1.
  EXPECT_STREQ(t.GetBody(1), "Estado: ST_PREPARADO \nCombustible = 99\n\nTiempo Encendido = 1\n");
}

TEST(SemillasFusilLanzallamas, WholeRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  // The number tells the expected result: 0 for a record that loads and saves again, 1 for one
  // that must be refused.
  const semillas_usuario::CasoSemilla kCasos[] = {
      {"rifle_por_ventana", 0},           {"rifle_en_cola", 0},
      {"rifle_estado_11", 1},             {"rifle_cola_5", 1},
      {"rifle_altura_nan", 1},            {"rifle_byte_2", 1},
      {"rifle_ventana_sin_ventana", 1},   {"rifle_cortado", 1},
      {"lanzallamas_quemando", 0},        {"lanzallamas_soltado", 0},
      {"lanzallamas_estado_6", 1},        {"lanzallamas_encendida_sin_llama", 1},
      {"lanzallamas_sin_objeto", 1},      {"lanzallamas_tiempo_negativo", 1},
      {"lanzallamas_byte_2", 1},          {"lanzallamas_cortado", 1}};
  semillas_usuario::Comprueba(g_Filas, kCasos, [](CComporUsuario& c, CBicho* pUno) {
    auto* r = static_cast<R*>(c.BuscaAUPorTipo(R::TIPO));
    auto* l = static_cast<L*>(c.BuscaAUPorTipo(L::TIPO));
    // Two good rifle records share this check, and the window flag tells them apart: one was saved
    // looking through a window, the other during a draw with a shot queued.
    if (r && r->m_bPorVentana) {
      EXPECT_EQ(r->m_uEstado, R::APUNTANDO_POR_VENTANA);
      EXPECT_EQ(r->m_pVentana, pUno);
      EXPECT_EQ(r->m_fAlturaOjos, 10.0f);
    } else if (r) {
      EXPECT_EQ(r->m_uEstado, R::DESENFUNDANDO);
      EXPECT_EQ(r->m_uTrasDesenfundar, R::TRAS_BICHO);
      EXPECT_EQ(r->m_pBichoBlanco, pUno);
    }
    // An idle flame-thrower is passed over, as it has no item or sound to compare.
    if (l && l->m_uEstado != L::ST_INACTIVO) {
      EXPECT_EQ(l->m_pLanzallamas, pUno);
      EXPECT_EQ(l->m_hSonidoLlama, 7) << "the saved id is kept: it names the sound the world brings back";
    }
  });
}

}  // namespace

}  // namespace VELTA_UNICO
