// Captivity actions against a scripted path tool and a recording patrol: the arrest and what the
// patrol then asks (follow at a held speed, stop, go and face, the jail), the escape by a new order,
// the release, death; freeing a crowd prisoner; the saved forms and the patrol found again by token.
// Beside them, on the same squad member, the molotov throw and fish food given to a shoal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "AccionesConVoz.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AccionesCautiverio.h"
#include "Juego/Manejables/AccionesLanzar.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/PatrullaCaptora.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Lanzamiento.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "MundoGrabaFijos.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Turns and passing a door end at once.
struct MotorCautivo final : Motor {
  void Para() override {}
  // Reports success but leaves the unit's position alone, so a test that needs the unit to have
  // arrived must move it itself, as AlAlcance does.
  bool Transfer(CSector*, const TVector3&, uint32_t, bool, int32_t) override {
    m_eEstadoOrden = CUMPLIDO;
    return true;
  }
  // The angle is written straight into the unit, so a test can read from m_aAngulo whether a turn
  // was asked for and towards what.
  void Gira(uint32_t a, int32_t) override {
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
};

// A patrol that records what its prisoner tells it; its follow speed is a tenth of the path.
struct PatrullaPrueba final : Ente, IPatrullaCaptora {
  // With this plain rule a path of 30 asks for 3.0, so a test can pick path lengths that fall
  // below, inside or above the prisoner's own speed limits.
  float VelocidadSeguimiento(float d) override { return d / 10.0f; }
  // Each callback appends its word and a semicolon, so traza shows order and count as well as
  // kind; an empty trace means the patrol was told nothing.
  void DetenidoMuere(CBicho*) override { traza += "Muere;"; }
  void DetenidoEscapa(CBicho*) override { traza += "Escapa;"; }
  void DetenidoEncarcelado(CBicho*) override { traza += "Encarcelado;"; }
  std::string traza;
};

// Takes the place of another unit's behaviour and keeps what it is sent. The two vectors grow
// together, so params[i] belongs to mensajes[i].
struct Receptor final : CComportamiento {
  std::vector<int32_t> mensajes;
  std::vector<intptr_t> params;
  TLanzamiento lanzamiento{};  // the last throw record received
  int32_t* pUsos = nullptr;    // fish food: one use off per use message
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back(iMensaje);
    params.push_back(iParam);
    // The record is copied during the call, because params keeps only an address and the sender's
    // record need not outlive the message.
    if (iMensaje == MSG_TE_LANZO) lanzamiento = *reinterpret_cast<const TLanzamiento*>(iParam);
    if (iMensaje == MSG_USO_COMIDA_PECES && pUsos) --*pUsos;
  }
  int32_t Cuenta(int32_t iMensaje) const { return int32_t(std::count(mensajes.begin(), mensajes.end(), iMensaje)); }
};

using acciones_prueba::Crea;
using acciones_prueba::CreaQuieta;
using acciones_prueba::g_Voces;

// The names must match those in kAcciones, since the behaviour's text picks its actions by name
// and each row supplies the function that creates one.
TEntradaRegistro<CAcUsuario> g_Filas[] = {{"AUDetenido", &Crea<AUDetenido>},
                                          {"AULiberarChusma", &Crea<AULiberarChusma>},
                                          {"AULanzarMolotov", &Crea<AULanzarMolotov>},
                                          {"AUUsarComidaPeces", &Crea<AUUsarComidaPeces>},
                                          {"AUApostarse", &CreaQuieta}};
constexpr const char* kAcciones =
    ".ACCIONES ( ( AUDetenido [ ] ) ( AULiberarChusma [ ] ) ( AULanzarMolotov [ ] ) ( AUUsarComidaPeces [ ] ) "
    "( AUApostarse [ ] ) )";

// Set whenever a tool is created, so the tests can script the walks of the tool that the behaviour
// is using. It does not own the tool: DestruyePathTool deletes it.
PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }
// Always finds a place, 10 units west of the other unit and in its sector: for the prisoner at x
// 80 that is x 70.
bool BuscaAlLado(IBicho*, IBicho* pOtro, float, uint32_t, TVector3* pPos, CSector** ppSector) {
  auto* o = static_cast<CBicho*>(pOtro);
  *pPos = {o->m_Pos.vPos.x - 10.0f, o->m_Pos.vPos.y, o->m_Pos.vPos.z};
  *ppSector = o->m_Pos.pSector;
  return true;
}

// World shared by the captivity tests: one squad member driven by a real CComporUsuario, with the
// motor, path tool, patrol and prisoner replaced by scripted or recording ones. A test sends
// messages or orders, advances with Tick or Run, then reads the action, the unit's flags and the
// traces.
struct Cautiverio : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  ServiciosAcciones servicios;
  MotorCautivo motor;
  CComporUsuario c;
  Receptor receptor;
  CBicho* b = nullptr;
  CBicho* preso = nullptr;  // a crowd prisoner east of the squad member
  CBicho* carcel = nullptr;  // the jail's door, west into the next room
  TInfoPuerta puerta;
  PatrullaPrueba* patrulla = nullptr;  // the world's

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    g_Voces.clear();
    graba.m = this;
    // The services go in before Prepara, which needs the rows of g_Filas to build the actions
    // named in kAcciones.
    servicios.Pon(&graba, CreaPathTool, DestruyePathTool, BuscaAlLado, g_Filas);
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    // Set by hand so that a test can see the arrest take this mark away and a release or escape
    // give it back.
    b->m_uFlagsVisibilidad[0] |= FV_ALIADO_DETECTABLE;
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    preso = Unidad("PRESO", {80, 50, 0});
    preso->m_pComportamiento = &receptor;
    preso->m_uFlagsCursor |= FL_CUR_ALIADO_CHUSMA_PRISIONERO;
    carcel = Unidad("CARCEL", {99, 50, 0});
    puerta.m_bTieneDestino = 1;
    // The door leads to a point far outside the squad member's room, so going to jail means
    // passing the door and not just reaching it.
    puerta.m_pSectorDestino = En(350, 50);
    puerta.m_vDestino = {350, 50, 0};
    puerta.m_pPropia = carcel;
    carcel->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
    carcel->m_pInfoEspecial = &puerta;
    for (CBicho* p : {b, preso, carcel}) Mete(p);
    patrulla = new PatrullaPrueba;
    // PostCarga looks the patrol up in the world by this token, so it must be the same text that
    // the save and load test expects.
    std::strcpy(patrulla->m_szToken, "PATRULLA_1");
    ASSERT_EQ(w.MeteEnte(patrulla), 0);
    // Runs once the units are in the world, because the list is filled from it. The jail test
    // empties the list for one case and fills it again.
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    // Orders and arrests are sent only after this tick, when the behaviour has left its starting
    // mode.
    c.Run();  // the start: mode 0 to normal play
    ASSERT_TRUE(g_pPathTool);
  }
  // The outlines, the door record and the motor are members of this fixture and not the units'
  // own, so the units drop their pointers to them before the base teardown disposes of the world.
  void TearDown() override {
    for (CBicho* p : todos) p->m_pVolColision = nullptr;
    carcel->m_pInfoEspecial = nullptr;
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    VaciaListaAliados();
    servicios.Restaura();
    fijos_prueba::Mundo::TearDown();
  }
  template <class T>
  T* Accion() {
    // The cast is unchecked. It holds because the search is by T's own TIPO and g_Filas creates
    // that same class for it.
    return static_cast<T*>(c.BuscaAUPorTipo(T::TIPO));
  }
  void Msg(int32_t iMensaje, const void* p) { c.RecibeMensaje(iMensaje, reinterpret_cast<intptr_t>(p)); }
  AUDetenido* Detiene() {
    // The message carries a bare address, so the patrol is turned into an Ente pointer first.
    // PatrullaPrueba has two bases, and the receiver must be given the address of the Ente part.
    Msg(MSG_PATRULLA_ESTAS_DETENIDO, static_cast<Ente*>(patrulla));
    return Accion<AUDetenido>();
  }
  bool HaCumplido() {
    // Starts at 7, which is neither yes nor no, so the result is true only if the action really
    // wrote a 1.
    uint8_t bRespuesta = 7;
    Msg(MSG_PATRULLA_QUERY_HAS_CUMPLIDO, &bRespuesta);
    return bRespuesta == 1;
  }
  // The next tick with the walk in hand ending so.
  void Tick(int32_t iEstadoCamino) {
    // Replaces whatever was left of the script, so the result given to one tick does not carry
    // over from an earlier one.
    g_pPathTool->estados = {iEstadoCamino};
    c.Run();
  }
  // Within reach of the other unit: both outlines, the unit half a unit from the other's centre.
  Cilindro cilYo, cilOtro;
  void AlAlcance(CBicho* o) {
    cilYo.Init(1.8f, 0.3f);
    cilOtro.Init(2, 1);
    b->m_pVolColision = &cilYo;
    o->m_pVolColision = &cilOtro;
    b->m_fRadioExtraManejo = 0.5f;
    // Puts the unit just west of the other: with the prisoner at x 80 it stands at x 79.4. Facing
    // the other then means facing east, angle 0.
    b->m_Pos.vPos = {o->m_Pos.vPos.x - 0.6f, o->m_Pos.vPos.y, o->m_Pos.vPos.z};
  }
  bool Visible(uint32_t uBit) const { return (b->m_uFlagsVisibilidad[0] & uBit) != 0; }
  // Joins the voices in the order they were spoken, so one string comparison checks which were
  // heard, how often and in what order.
  std::string Voces() const {
    std::string s;
    for (const std::string& v : g_Voces) s += v + ";";
    return s;
  }
};

// ---- Arrested ----

TEST_F(Cautiverio, TheArrestMarksTheUnitAsArrestedAndTheFollowSpeedIsHeld) {
  AUDetenido* a = Detiene();
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(a->m_iEstado, AUDetenido::OCIOSO);
  EXPECT_STREQ(a->m_szPatrulla, "PATRULLA_1");
  EXPECT_FALSE(Visible(FV_ALIADO_DETECTABLE)) << "others no longer see an ally";
  EXPECT_TRUE(Visible(FV_DETENIDO));
  EXPECT_TRUE(HaCumplido());
  // The patrol's speed is a tenth of the path; the prisoner holds it within 0.5 and 4.13.
  const struct {
    // Worked through: 2 / 10 = 0.2 is raised to 0.5, 30 / 10 = 3 passes unchanged, 41.3 / 10 is
    // exactly the upper limit, and 100 / 10 = 10 is cut to 4.13. With no path at all the upper
    // limit is used.
    float fCamino, fVelocidad;
  } casos[] = {{2.0f, 0.5f}, {30.0f, 3.0f}, {41.3f, 4.13f}, {100.0f, 4.13f}, {PathTool::SIN_CAMINO, 4.13f}};
  TDescriptorPos punto{{70, 60, 0}, S(0)};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.fCamino);
    g_pPathTool->longitud = k.fCamino;
    // Sent again while the previous walk is still in hand: a new point replaces the old one
    // without a stop between them, and the speed is worked out afresh.
    Msg(MSG_PATRULLA_VE_A_PUNTO, &punto);
    EXPECT_EQ(a->m_iEstado, AUDetenido::SIGUIENDO_PATRULLA);
    EXPECT_FALSE(HaCumplido());
    ASSERT_FALSE(g_pPathTool->velocidades.empty());
    EXPECT_FLOAT_EQ(g_pPathTool->velocidades.back(), k.fVelocidad);
  }
  // A failed walk also ends in idle; a stop answers at once.
  Tick(PathTool::FALLADO);
  EXPECT_EQ(a->m_iEstado, AUDetenido::OCIOSO);
  Msg(MSG_PATRULLA_VE_A_PUNTO, &punto);
  // No tick follows before the question below, so the stop has to take effect inside the message
  // itself.
  Msg(MSG_PATRULLA_DETENTE, nullptr);
  EXPECT_TRUE(HaCumplido());
  // Obeying, failing a walk and stopping are not endings, so none of them may reach the patrol as
  // an escape or a jailing.
  EXPECT_EQ(patrulla->traza, "");
}

TEST_F(Cautiverio, GoingToAPointAndFacingTurnsThereAtThreeAndAHalf) {
  AUDetenido* a = Detiene();
  const TPuntoYEncara punto{{{70, 60, 0}, S(0)}, 0x40000000u};
  Msg(MSG_PATRULLA_VE_A_PUNTO_Y_ENCARA, &punto);
  EXPECT_EQ(a->m_iEstado, AUDetenido::YENDO_A_PUNTO_PARA_ENCARAR);
  EXPECT_FLOAT_EQ(g_pPathTool->velocidades.back(), AUDetenido::VELOCIDAD_ENCARAR);
  // The walk and the turn are separate steps that take more than one tick. The limit of 5 makes a
  // stuck action fail the check below instead of looping for ever.
  for (int i = 0; i < 5 && a->m_iEstado != AUDetenido::OCIOSO; ++i) Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(a->m_iEstado, AUDetenido::OCIOSO);
  EXPECT_EQ(b->m_aAngulo, 0x40000000u);
  EXPECT_TRUE(HaCumplido());
  // A walk that fails gives up the facing.
  Msg(MSG_PATRULLA_VE_A_PUNTO_Y_ENCARA, &punto);
  // Clears the angle left by the first half; otherwise a turn wrongly made after the failed walk
  // would go unnoticed.
  b->m_aAngulo = 0;
  Tick(PathTool::FALLADO);
  EXPECT_EQ(a->m_iEstado, AUDetenido::OCIOSO);
  EXPECT_EQ(b->m_aAngulo, 0u);
}

TEST_F(Cautiverio, TheJailEndsTheArrestOrMakesThePrisonerEscape) {
  const struct {
    const char* szCaso;
    // When false the jail message carries null, and the escape must happen inside the message,
    // since no tick is run for that row.
    bool bConCarcel;
    int32_t iCamino;
    const char* szTraza;
    const char* szLog;
    bool bEncarcelado;
    bool bSinPaso = false;  // not a listed squad member: no pace of his own in the squad's tables
  } casos[] = {
      {"unreachable", true, PathTool::FALLADO, "Escapa;", "ERR: No puedo ir a la carcel, paso del tema y me escapo", false},
      {"no jail", false, PathTool::CUMPLIDO, "Escapa;", "ERR: La carcel es NULL, me escapo.", false},
      {"reached", true, PathTool::CUMPLIDO, "Encarcelado;", nullptr, true},
      {"reached by one with no pace", true, PathTool::CUMPLIDO, "Encarcelado;", nullptr, true, true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    if (k.bSinPaso) VaciaListaAliados();
    // All rows share one behaviour, and a jailing leaves this flag set, so it is cleared before
    // the next arrest.
    c.m_uFlagsUsuario &= ~FL_ENCARCELADO;
    patrulla->traza.clear();
    // A row that reached the jail left the unit beside the door, at x 98.4, so each row starts
    // again from the same place.
    b->m_Pos = {{50, 50, 0}, S(0)};
    AUDetenido* a = Detiene();
    // Opened after the arrest, so the text searched below comes from the jail order and what
    // follows it.
    test_support::LogCapture log;
    Msg(MSG_PATRULLA_ENTRA_EN_CARCEL, k.bConCarcel ? carcel : nullptr);
    if (k.bConCarcel) {
      EXPECT_EQ(a->m_iEstado, AUDetenido::ENTRANDO_EN_CARCEL);
      // A prisoner walks at his own pace held within the escort's bounds (one with none, -1 in the
      // squad's tables, would be refused by his motor).
      ASSERT_FALSE(g_pPathTool->velocidades.empty());
      EXPECT_GE(g_pPathTool->velocidades.back(), AUDetenido::VELOCIDAD_MINIMA);
      EXPECT_LE(g_pPathTool->velocidades.back(), AUDetenido::VELOCIDAD_MAXIMA);
      // Only a walk that succeeds puts the unit at the door. The unreachable case must fail from
      // where it stands.
      if (k.iCamino == PathTool::CUMPLIDO) AlAlcance(carcel);
      for (int i = 0; i < 10 && a->EstaActiva(); ++i) Tick(k.iCamino);
    }
    EXPECT_FALSE(a->EstaActiva());
    EXPECT_EQ(patrulla->traza, k.szTraza);
    if (k.szLog) { EXPECT_TRUE(log.contains(k.szLog)) << log.text; }
    // The flag belongs to the behaviour and not to the action, so it is still there to read after
    // the arrest has ended.
    EXPECT_EQ((c.m_uFlagsUsuario & FL_ENCARCELADO) != 0, k.bEncarcelado);
    // The jailed stay arrested in the eyes of others; one that escaped is an ally again.
    EXPECT_EQ(Visible(FV_DETENIDO), k.bEncarcelado);
    EXPECT_EQ(Visible(FV_ALIADO_DETECTABLE), !k.bEncarcelado);
    // Both endings empty the token, so a later save of the idle action does not name a patrol it
    // no longer has.
    EXPECT_EQ(a->m_szPatrulla[0], '\0');
    if (k.bSinPaso) RellenaListaAliados(w);
  }
}

TEST_F(Cautiverio, AnOrderIsAnEscapeAReleaseFreesAndDeathIsReported) {
  // Any order: the prisoner escapes and does what it was told.
  AUDetenido* a = Detiene();
  TOrdenUsuario o;
  o.eVerbo = V_LIBERACHUSMA;
  o.u.pBicho = preso;
  c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  // The order is carried out on the tick: the arrest ends first, the patrol hears of it, and the
  // ordered action becomes the active one.
  c.Run();
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(patrulla->traza, "Escapa;");
  EXPECT_TRUE(Visible(FV_ALIADO_DETECTABLE));
  EXPECT_FALSE(Visible(FV_DETENIDO));
  EXPECT_EQ(c.GetAUActiva(), Accion<AULiberarChusma>());
  // Ends the freeing action, so the next arrest starts from a squad member with nothing in hand.
  Accion<AULiberarChusma>()->Para(PARA_FIN);

  // The patrol lets it go: an ally again.
  patrulla->traza.clear();
  a = Detiene();
  Msg(MSG_PATRULLA_DEJAS_DE_ESTAR_DETENIDO, nullptr);
  EXPECT_FALSE(a->EstaActiva());
  // A release reaches the patrol through the same callback as a jailing. What tells them apart is
  // the unit's marks: released it is an ally again, jailed it stays marked as arrested.
  EXPECT_EQ(patrulla->traza, "Encarcelado;");
  EXPECT_TRUE(Visible(FV_ALIADO_DETECTABLE));
  EXPECT_FALSE(Visible(FV_DETENIDO));

  // Killed while arrested: the patrol hears of the death and the marks stay.
  patrulla->traza.clear();
  a = Detiene();
  a->Para(PARA_IMPACTO);
  EXPECT_EQ(patrulla->traza, "Muere;");
  EXPECT_TRUE(Visible(FV_DETENIDO));
  // An action already over tells nobody.
  a->Para(PARA_NUEVA_ORDEN);
  // The trace was not cleared after the death, so a second report of any kind would show here as
  // an extra word.
  EXPECT_EQ(patrulla->traza, "Muere;");
}

TEST_F(Cautiverio, AnArrestWithoutAPatrolIsRefused) {
  // A plain Ente without the IPatrullaCaptora interface, so the action has nobody to report to. It
  // must be refused just as null is, with one log line each.
  Ente suelto;
  test_support::LogCapture log;
  Msg(MSG_PATRULLA_ESTAS_DETENIDO, &suelto);
  Msg(MSG_PATRULLA_ESTAS_DETENIDO, nullptr);
  EXPECT_FALSE(Accion<AUDetenido>()->EstaActiva());
  EXPECT_TRUE(Visible(FV_ALIADO_DETECTABLE));
  EXPECT_EQ(log.count("sin patrulla"), 2u) << log.text;
}

TEST_F(Cautiverio, OnlyAFreeUnitInAnArrestablePostureShowsTheArrestFlag) {
  AUDetenido* a = Accion<AUDetenido>();
  const struct {
    TEstadoFisico iEstadoFisico;
    bool bDetenido, bFlag;
  } casos[] = {{FST_ANDANDO, false, true},         {FST_TUMBADO, false, true},
               {FST_SALIENDO_HABITACULO, false, true}, {FST_PARAPETADO_ALTO, false, true},
               {FST_NADANDO, false, false},        {FST_ANDANDO, true, false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.iEstadoFisico);
    // This row has to stay last: nothing in the loop ends the arrest, so any row after it would
    // also run on an arrested unit.
    if (k.bDetenido) Detiene();
    b->m_eEstadoFisico = k.iEstadoFisico;
    TInfoAliado info{};
    // Called while the action is inactive in all but the last row, because the flag tells whether
    // an arrest could happen and not whether one is under way.
    a->RellenaInfo(&info);
    EXPECT_EQ((info.m_uFlags2 & AUDetenido::FLAG2_DETENIBLE) != 0, k.bFlag);
  }
}

TEST_F(Cautiverio, TheArrestRoundTripsAndFindsItsPatrolAgainByToken) {
  AUDetenido* a = Detiene();
  const TPuntoYEncara punto{{{70, 60, 0}, S(0)}, 0x12345678u};
  Msg(MSG_PATRULLA_VE_A_PUNTO_Y_ENCARA, &punto);
  StreamMemoria s1, s2;
  ASSERT_EQ(a->grabacargaDatos(true, &s1), 0);
  // The bytes of the base class are saved apart and subtracted, which leaves the action's own
  // part: 4 for the state, 4 for the angle and 32 for the token.
  EXPECT_EQ(s1.datos.size() - [&] {
    StreamMemoria base;
    a->CAcUsuario::grabacargaDatos(true, &base);
    return base.datos.size();
  }(), 40u) << "state, angle and a 32-byte token";
  StreamMemoria lee;
  lee.datos = s1.datos;
  // Loads over the same action. Only the token is in the record, so the pointer must be null until
  // PostCarga searches the world.
  ASSERT_EQ(a->grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(a->m_pPatrulla, nullptr) << "the patrol comes back after the load";
  EXPECT_EQ(a->m_aEncarar, 0x12345678u);
  a->PostCarga();
  // The action keeps the interface pointer, which need not have the same address as the Ente,
  // hence the cast before comparing.
  EXPECT_EQ(a->m_pPatrulla, static_cast<IPatrullaCaptora*>(patrulla));
  ASSERT_EQ(a->grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);

  // A token that names nothing any more: no patrol, and nobody told at the end.
  std::strcpy(a->m_szPatrulla, "PATRULLA_PERDIDA");
  {
    test_support::LogCapture log;
    a->PostCarga();
    EXPECT_TRUE(log.contains("PATRULLA_PERDIDA"));
  }
  EXPECT_EQ(a->m_pPatrulla, nullptr);
  patrulla->traza.clear();
  // With the pointer null the action must still end quietly, although the world does hold a patrol
  // under another token.
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(patrulla->traza, "");

  // Refused: a state past the last, a token that fills its 32 bytes without an end.
  const size_t nBase = s1.datos.size() - 40;
  auto malo = s1.datos;
  malo[nBase] = 6;
  auto sinFin = s1.datos;
  std::memset(sinFin.data() + nBase + 8, 'P', 32);
  for (const auto& datos : {malo, sinFin}) {
    StreamMemoria m;
    m.datos = datos;
    test_support::LogCapture log;
    EXPECT_NE(a->grabacargaDatos(false, &m), 0);
    // A refused load leaves the action uninitialised, inactive and with no token, so nothing half
    // read stays behind. The test raises the flag again for the next record.
    EXPECT_EQ(a->m_bInicializado, 0);
    EXPECT_EQ(a->m_iEstado, AUDetenido::INACTIVO);
    EXPECT_EQ(a->m_szPatrulla[0], '\0');
    a->m_bInicializado = 1;
  }
  // Cut short.
  StreamMemoria corto;
  // Five bytes less cuts into the token, leaving 27 of its 32, so the state and the angle are read
  // before the load fails.
  corto.datos.assign(s1.datos.begin(), s1.datos.end() - 5);
  EXPECT_NE(a->grabacargaDatos(false, &corto), 0);
  a->m_bInicializado = 1;
}

// ---- Freeing a crowd prisoner ----

TEST_F(Cautiverio, AFreedPrisonerIsToldOnceAfterTheWalkAndTheTurn) {
  auto* a = Accion<AULiberarChusma>();
  TOrdenUsuario o;
  o.eVerbo = V_LIBERACHUSMA;
  // The jail door has no prisoner mark among its cursor flags. The order is turned down with voice
  // 79:3 and no walk begins.
  o.u.pBicho = carcel;  // not a prisoner
  c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  c.Run();
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), "79:3;");
  g_Voces.clear();
  o.u.pBicho = preso;
  c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  c.Run();
  ASSERT_EQ(a->m_iEstado, AULiberarChusma::YENDO);
  EXPECT_TRUE(c.GetActuando());
  // Moved only after the order has begun, so the action first has to go through YENDO instead of
  // finding the prisoner already within reach.
  AlAlcance(preso);
  TInfoAliado info{};
  a->RellenaInfo(&info);
  // Compared with the whole constant and not with zero, so every bit in it has to be set.
  EXPECT_EQ(info.m_uFlags2 & AULiberarChusma::FLAG2_LIBERAR, AULiberarChusma::FLAG2_LIBERAR);
  for (int i = 0; i < 6 && a->EstaActiva(); ++i) Tick(PathTool::CUMPLIDO);
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(std::count(receptor.mensajes.begin(), receptor.mensajes.end(), MSG_TE_LIBERO), 1);
  EXPECT_EQ(b->m_aAngulo, 0u) << "faced east, towards the prisoner";
  // 79:2 comes with the accepted order and 79:4 with the freeing; the next test, where the
  // prisoner is not freed, hears only the first.
  EXPECT_EQ(Voces(), "79:2;79:4;");
  EXPECT_FALSE(c.GetActuando());
}

TEST_F(Cautiverio, APrisonerFreedByOthersDuringTheApproachEndsTheActionSilently) {
  auto* a = Accion<AULiberarChusma>();
  TOrdenUsuario o;
  o.eVerbo = V_LIBERACHUSMA;
  o.u.pBicho = preso;
  c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  c.Run();
  ASSERT_EQ(a->m_iEstado, AULiberarChusma::YENDO);
  // The mark goes after the order was accepted, so the action must look at it again on arrival and
  // not rely on its first check.
  preso->m_uFlagsCursor &= ~FL_CUR_ALIADO_CHUSMA_PRISIONERO;
  AlAlcance(preso);
  for (int i = 0; i < 6 && a->EstaActiva(); ++i) Tick(PathTool::CUMPLIDO);
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_TRUE(receptor.mensajes.empty());
  EXPECT_EQ(Voces(), "79:2;");
}

TEST_F(Cautiverio, TheFreeingRoundTripsAndRefusesAStateWithoutPrisoner) {
  // A loose action, linked by hand to the unit and the behaviour, so it can be put in any state
  // without disturbing the behaviour's own one.
  AULiberarChusma l;
  l.m_bInicializado = 1;
  l.Liga(b, &c);
  l.m_iEstado = AULiberarChusma::LIBERANDO, l.m_pPrisionero = preso;
  StreamMemoria s1, s2;
  ASSERT_EQ(l.grabacargaDatos(true, &s1), 0);
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(l.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(l.m_pPrisionero, preso);
  ASSERT_EQ(l.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  for (int32_t iEstado : {4, -1}) {
    // Saving writes the state as it stands and only loading checks it, so the action itself can
    // produce the bad record.
    l.m_iEstado = iEstado;
    StreamMemoria malo;
    ASSERT_EQ(l.grabacargaDatos(true, &malo), 0);
    test_support::LogCapture log;
    EXPECT_NE(l.grabacargaDatos(false, &malo), 0);
    EXPECT_EQ(l.m_bInicializado, 0);
    l.m_bInicializado = 1;
  }
  l.Desliga();
}

}  // namespace

namespace {

// ---- Throwing ----

struct Lanzar : Cautiverio {
  Receptor rMolotov, rComida, rBanco;
  CBicho* molotov = nullptr;
  CBicho* banco = nullptr;  // a fish shoal
  void SetUp() override {
    Cautiverio::SetUp();
    b->AseguraInventario();
    molotov = Unidad("MOLOTOV", {50, 50, 0});
    molotov->m_eTipoInfoEspecial = INFO_ESPECIAL_MOLOTOV;
    molotov->m_pComportamiento = &rMolotov;
    banco = Unidad("BANCO", {60, 60, 0});
    banco->m_pComportamiento = &rBanco;
    for (CBicho* p : {molotov, banco}) Mete(p);
    b->MeteEnContenedor(molotov);
  }
  // Sends the order without running a tick, so a test can look at the state the order leaves and
  // then count ticks from zero.
  void LanzaA(TVector3 v) {
    TOrdenUsuario o;
    o.eVerbo = V_LANZA_MOLOTOV;
    o.u.pos = {v, En(v.x, v.y)};
    c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  }
  // Ticks until the molotov gets its throw record (at most 100): their number, -1 when it never does.
  int32_t TicksHastaLanzar() {
    for (int32_t i = 1; i <= 100; ++i) {
      Tick(PathTool::CUMPLIDO);
      if (rMolotov.Cuenta(MSG_TE_LANZO) > 0) return i;
    }
    return -1;
  }
};

TEST_F(Lanzar, TheMolotovLeavesTheHandSixtyTicksAfterItsThrowStartsPlusTheTurn) {
  auto* a = Accion<AULanzarMolotov>();
  const struct {
    const char* szCaso;
    TVector3 vDestino;
    // Ahead needs no turn and takes the 60 ticks of the throw. Behind, the test motor finishes the
    // turn at once but it still costs one tick: 1 + 60 = 61.
    int32_t iEstadoInicial, nTicks;
  } casos[] = {{"ahead", {90, 50, 0}, AULanzarMolotov::LANZANDO, 60},
               {"behind: turn first", {10, 50, 0}, AULanzarMolotov::GIRANDO, 61}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    // The throw behind leaves the unit turned, so the angle is set before each row to fix which
    // target needs a turn.
    b->m_aAngulo = 0;  // facing east
    // The recorder does not take the molotov out of the inventory when thrown, so the same one
    // serves for the next row once its messages are forgotten.
    rMolotov.mensajes.clear();
    g_Voces.clear();
    LanzaA(k.vDestino);
    ASSERT_EQ(a->m_iEstado, k.iEstadoInicial);
    // Held as in use from the moment the order is accepted, even while turning, and let go once
    // the throw is over.
    EXPECT_EQ(molotov->m_bEnUso, 1);
    TInfoAliado info{};
    a->RellenaInfo(&info);
    // Command bit 32: the second word's first bit.
    EXPECT_EQ((info.m_uPermisos[1] & 1u) != 0, k.iEstadoInicial != AULanzarMolotov::LANZANDO);
    EXPECT_EQ(TicksHastaLanzar(), k.nTicks);
    EXPECT_FALSE(a->EstaActiva());
    EXPECT_EQ(rMolotov.lanzamiento.pLanzador, b);
    EXPECT_EQ(rMolotov.lanzamiento.x, k.vDestino.x);
    EXPECT_EQ(rMolotov.lanzamiento.pSector, En(k.vDestino.x, k.vDestino.y));
    EXPECT_EQ(Voces(), "59:2;59:4;");
    EXPECT_EQ(molotov->m_bEnUso, 0);
  }
}

TEST_F(Lanzar, AStoppedMolotovThrowKeepsTheMolotovAndWithoutOneTheOrderIsDropped) {
  auto* a = Accion<AULanzarMolotov>();
  LanzaA({90, 50, 0});
  c.Run();
  ASSERT_EQ(a->m_iEstado, AULanzarMolotov::LANZANDO);
  // Refusing to be interrupted does not block a direct Para: the next lines stop the throw and
  // must find the molotov unthrown, still carried and free for use.
  EXPECT_FALSE(a->EsInterrumpible());
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(rMolotov.Cuenta(MSG_TE_LANZO), 0) << "not thrown";
  EXPECT_TRUE(b->ContieneTipo(INFO_ESPECIAL_MOLOTOV));
  EXPECT_EQ(molotov->m_bEnUso, 0);
  // Without a molotov nothing starts and nothing is said.
  b->SacaDeContenedor(molotov);
  g_Voces.clear();
  LanzaA({90, 50, 0});
  c.Run();
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), "");
}

TEST_F(Lanzar, FishFoodWithOneUseLeftIsUsedAndLeavesTheWorldInOneTick) {
  auto* a = Accion<AUUsarComidaPeces>();
  int32_t iUsos = 2;
  CBicho* comida = Unidad("COMIDA", {50, 50, 0});
  comida->m_eTipoInfoEspecial = INFO_ESPECIAL_COMIDA_PECES;
  // The item's special info points at a local counter, and the recorder lowers that same counter
  // when it gets the use message, so the action sees the new number of uses as soon as it has sent
  // it.
  comida->m_pInfoEspecial = &iUsos;
  comida->m_pComportamiento = &rComida;
  rComida.pUsos = &iUsos;
  Mete(comida);
  b->MeteEnContenedor(comida);
  TOrdenUsuario o;
  o.eVerbo = V_USARCOMIDAPECES;
  o.u.pBicho = banco;
  const struct {
    // From 2 uses the first order leaves 1 and the food stays in the inventory; the second leaves
    // 0 and the food is taken out.
    int32_t iUsosDespues;
    bool bEnInventario;
  } pasos[] = {{1, true}, {0, false}};
  for (const auto& k : pasos) {
    SCOPED_TRACE(k.iUsosDespues);
    c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
    c.Run();
    c.Run();
    EXPECT_FALSE(a->EstaActiva());
    EXPECT_EQ(iUsos, k.iUsosDespues);
    EXPECT_EQ(b->ContieneTipo(INFO_ESPECIAL_COMIDA_PECES), k.bEnInventario);
  }
  EXPECT_EQ(rBanco.Cuenta(MSG_PECES_VENID_A_COMER), 2);
  // The shoal is called with the squad member as parameter, not with the food.
  EXPECT_EQ(rBanco.params.back(), reinterpret_cast<intptr_t>(b));
  // Used up: the order does nothing.
  c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  c.Run();
  c.Run();
  EXPECT_EQ(rBanco.Cuenta(MSG_PECES_VENID_A_COMER), 2);
  // The spent food leaves the world through the deferred lists, so they are applied here. Then the
  // pointer to the local counter is dropped before the counter goes out of scope.
  w.AplicaListasDiferidas();
  comida->m_pInfoEspecial = nullptr;
}

TEST_F(Lanzar, TheThrowsRoundTripAndRefuseBadStates) {
  AULanzarMolotov m;
  AUUsarComidaPeces f;
  m.m_iEstado = AULanzarMolotov::LANZANDO, m.m_iCuenta = 17, m.m_Destino = {{90, 50, 0}, S(0)};
  f.m_iEstado = AUUsarComidaPeces::USANDO, f.m_pBanco = banco;
  const struct {
    CAcUsuario* a;
    // Points at the one field to spoil, so a single loop can test the state and the count of the
    // same action in separate rows.
    int32_t* pCampo;
    std::vector<int32_t> malos;
  } casos[] = {{&m, &m.m_iEstado, {3, -1}}, {&m, &m.m_iCuenta, {61, -1}}, {&f, &f.m_iEstado, {2}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.a->GetTipo());
    k.a->m_bInicializado = 1;
    k.a->Liga(b, &c);
    StreamMemoria s1, s2;
    ASSERT_EQ(k.a->grabacargaDatos(true, &s1), 0);
    StreamMemoria lee;
    lee.datos = s1.datos;
    ASSERT_EQ(k.a->grabacargaDatos(false, &lee), 0);
    EXPECT_EQ(lee.DameRestantes(), 0u);
    ASSERT_EQ(k.a->grabacargaDatos(true, &s2), 0);
    EXPECT_EQ(s1.datos, s2.datos);
    const int32_t iBueno = *k.pCampo;
    for (int32_t iMalo : k.malos) {
      *k.pCampo = iMalo;
      StreamMemoria malo;
      ASSERT_EQ(k.a->grabacargaDatos(true, &malo), 0);
      test_support::LogCapture log;
      EXPECT_NE(k.a->grabacargaDatos(false, &malo), 0);
      EXPECT_EQ(k.a->m_bInicializado, 0);
      k.a->m_bInicializado = 1;
      StreamMemoria otra;
      otra.datos = s1.datos;
      // The good record is loaded again after each refusal, since a failed load may have reset
      // other fields besides the spoiled one.
      ASSERT_EQ(k.a->grabacargaDatos(false, &otra), 0);
      *k.pCampo = iBueno;
    }
    k.a->Desliga();
  }
}

}  // namespace

namespace {

// ---- Seeds ----

TEST(SemillasCautiverio, WholeRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  // The registry and the services are global, so their former contents are kept here and put back
  // at the end for the tests that follow.
  const auto filasAntes = g_RegistroAccionesUsuario.GetFilas();
  const TServiciosManejables manAntes = g_ServiciosManejables;
  g_RegistroAccionesUsuario.SetFilas(g_Filas);
  g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
  CBicho uno;
  uno.SetToken("B");
  TablaBichos tabla;
  // The table holds this one unit, so B is the only token that a record can turn into a unit.
  tabla.Anota(&uno);
  ScopedMundoGrabacarga servicio(tabla);
  test_support::LogCapture log;
  const struct {
    const char* szNombre;
    bool bCarga;
  } kCasos[] = {{"detenido", true},          {"detenido_estado_6", false},       {"detenido_token_sin_fin", false},
                {"detenido_cortado", false}, {"liberando_chusma", true},         {"liberar_chusma_estado_4", false},
                {"liberar_chusma_sin_preso", false}};
  for (const auto& k : kCasos) {
    SCOPED_TRACE(k.szNombre);
    StreamMemoria sem;
    std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_usuario/" + k.szNombre + ".bin",
                     std::ios::binary);
    sem.datos.assign(std::istreambuf_iterator<char>(in), {});
    // A seed that is absent reads as no data, which the loader could refuse just like a broken
    // one; this check keeps such a row from passing by accident.
    ASSERT_FALSE(sem.datos.empty());
    CComporUsuario c;
    EXPECT_EQ(c.grabacarga(false, &sem) == 0, k.bCarga);
    if (k.bCarga) {
      EXPECT_EQ(sem.DameRestantes(), 0u);
      // Compares the second save with the third and not with the seed, so the seed need only load
      // completely, while a record saved by the code must come back byte for byte.
      StreamMemoria otra, tercera;
      ASSERT_EQ(c.grabacarga(true, &otra), 0);
      CComporUsuario d;
      ASSERT_EQ(d.grabacarga(false, &otra), 0);
      ASSERT_EQ(d.grabacarga(true, &tercera), 0);
      EXPECT_EQ(tercera.datos, otra.datos);
      d.Desliga();
    }
    c.Desliga();
  }
  g_ServiciosManejables = manAntes;
  g_RegistroAccionesUsuario.SetFilas(filasAntes);
}

}  // namespace

}  // namespace VELTA_UNICO
