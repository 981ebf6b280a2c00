// The scripted ally's script actions under its order mode: which action takes a verb, a second
// order while one runs, braking, the ladder's climb, the radio, the posture table, the interior
// door, the action names, and every action's saved record round-tripping mid-action.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../Unidades/StreamMemoria.h"
#include "AccionesAliadoPrueba.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using acciones_prueba::Escena;
using acciones_prueba::MotorAcciones;
using acciones_prueba::Receptor;

// Each test gets its own scene: the Escena base swaps in the scripted services when the fixture is
// built and puts the previous ones back when it goes. Escena also holds the one motor and the
// `ruta` pointer, which later calls to Crea repoint to the newest ally's path tool.
struct AccionesScript : ::testing::Test, Escena {
  // A fixed ladder whose foot points lie at x 300 (top) and 320 (bottom).
  Receptor* Escalera() {
    Receptor* e = Objeto("ESCALERA", {310, 100, 0});
    // Wipes whatever a test wrote before, so the ladder starts from the default record with just
    // the two ends filled in.
    infoEscala = TInfoEscala{};
    infoEscala.PuntoAlto = {300, 100, 0};
    infoEscala.pSecAlto = Sector(300, 100);
    infoEscala.PuntoBajo = {320, 100, 0};
    infoEscala.pSecBajo = Sector(320, 100);
    e->m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
    // The unit points at the fixture's record instead of holding its own. A test can therefore
    // change the ladder in mid-order by writing to infoEscala, and a second Escalera() would share
    // and reset the same record.
    e->m_pInfoEspecial = &infoEscala;
    return e;
  }
  // A radio with its handling point.
  Receptor* Radio(const char* szToken, TVector3 v) {
    Receptor* r = Objeto(szToken, v);
    r->m_pPuntoManejo = new CPuntoManejo;
    r->m_pPuntoManejo->PorDefecto();
    auto* c = new Cilindro;
    c->Init(5.0f, 10.0f);
    r->m_pVolColision = c;
    return r;
  }
  TInfoEscala infoEscala{};
};

TEST_F(AccionesScript, AGoToEndsInStateZeroAndTheAllyFallsBackToIdleTheNextTick) {
  CAliadoScript& a = Crea();
  // The order is handled inside the message itself: mode, action, state and path request are all
  // checked before any tick has run.
  Orden(a, IrA(400, 100, true));
  ASSERT_EQ(a.GetModo(), CAliadoScript::MOD_EJECUTANDO_ORDEN);
  EXPECT_EQ(Tipo(a), ID_AS_GOTO);
  EXPECT_EQ(Estado(a), ASGoTo::ST_YENDO);
  EXPECT_TRUE(a.GetBicho()->m_bIniciativaPropia);
  ASSERT_EQ(ruta->pedidos.size(), 1u);
  EXPECT_FLOAT_EQ(ruta->pedidos[0].x, 400.0f);
  // A second go-to while going is the running action's: it goes on to the new point.
  Orden(a, IrA(200, 150));
  EXPECT_EQ(Tipo(a), ID_AS_GOTO);
  ASSERT_EQ(ruta->pedidos.size(), 2u);
  EXPECT_FLOAT_EQ(ruta->pedidos[1].x, 200.0f);
  // No path status has been scripted yet, so this tick must leave the action going. It shows that
  // the later end comes from Llega() and not from time passing.
  a.Run();
  EXPECT_EQ(Estado(a), ASGoTo::ST_YENDO);
  Llega();
  // The tick limit turns an action that never ends into a failed expectation instead of a hung
  // test. The same pattern is used in the other loops below.
  for (int i = 0; i < 3 && a.GetAccionActual(); ++i) a.Run();
  EXPECT_EQ(a.GetAccionActual(), nullptr);
  // The action object outlives its run: GetAccionActual() is already null, but BuscaAccion still
  // finds the object by id, so its final state can be read.
  const auto* g = dynamic_cast<const ASGoTo*>(a.BuscaAccion(ID_AS_GOTO));
  EXPECT_EQ(g->GetEstado(), ASGoTo::ST_NULO);
  EXPECT_FALSE(a.GetBicho()->m_bIniciativaPropia);
  // The idle mode is looked at after one further tick, because the ally's fall back to it is a
  // separate step from the end of the action.
  a.Run();
  EXPECT_EQ(a.GetModo(), CAliadoScript::MOD_INDEPENDIENTE);
  EXPECT_EQ(a.GetEstadoIndep(), CAliadoScript::STI_HACIENDO_NADA);
}

TEST_F(AccionesScript, StopGoingBrakesAnUprightAllyAndStopsACrouchedOneAtOnce) {
  CAliadoScript& a = Crea();
  Orden(a, IrA(400, 100));
  // An upright ally does not drop the action here. It asks the path tool to brake and stays
  // current in ST_FRENANDO until that tool reports done.
  Orden(a, Verbo(V_DEJA_DE_IR));
  EXPECT_EQ(Estado(a), ASGoTo::ST_FRENANDO);
  EXPECT_NE(ruta->traza.find("Frena;"), std::string::npos) << ruta->traza;
  // A go-to while braking is taken and ignored.
  const size_t nPedidos = ruta->pedidos.size();
  Orden(a, IrA(200, 100));
  EXPECT_EQ(Estado(a), ASGoTo::ST_FRENANDO);
  EXPECT_EQ(ruta->pedidos.size(), nPedidos);
  a.Run();
  EXPECT_EQ(Estado(a), ASGoTo::ST_FRENANDO) << "braking waits for the brake";
  Llega();
  for (int i = 0; i < 4 && a.GetAccionActual(); ++i) a.Run();
  EXPECT_EQ(a.GetAccionActual(), nullptr) << "the brake ends done";

  // From here `ruta` and the motor's unit belong to this second ally, so a Llega() would no longer
  // reach the first one.
  CAliadoScript& b = Crea("AGACHADO");
  GestorEstadosLogicos gel;
  gel.SetEstado(EL_AGACHADO, nullptr);
  // The crouch comes from the logical state manager, so it has to be in place before the stop
  // order, which picks between braking and ending at once.
  b.GetBicho()->m_pGEL = &gel;
  Orden(b, IrA(400, 100));
  ASSERT_EQ(Tipo(b), ID_AS_GOTO);
  Orden(b, Verbo(V_DEJA_DE_IR));
  // No tick runs between the stop order and this check, so the action must have ended within the
  // order itself.
  EXPECT_FALSE(b.BuscaAccion(ID_AS_GOTO)->EstaActiva());
  // The unit belongs to the scene and outlives this test body, while `gel` is a local. The pointer
  // is cleared so that teardown does not find it dangling.
  b.GetBicho()->m_pGEL = nullptr;
}

TEST_F(AccionesScript, AGoToNowhereIsRefusedAndNothingRuns) {
  CAliadoScript& a = Crea();
  TOrdenUsuario o = IrA(400, 100);
  // The coordinates stay those of a reachable point; the missing sector alone makes the order one
  // to nowhere.
  o.u.pos.pSector = nullptr;
  Orden(a, o);
  EXPECT_EQ(a.GetAccionActual(), nullptr);
  EXPECT_FALSE(a.BuscaAccion(ID_AS_GOTO)->EstaActiva());
}

TEST_F(AccionesScript, TheLadderIsReachedClimbedAndLeftAndCannotBeInterruptedWhileClimbing) {
  CAliadoScript& a = Crea();
  Receptor* e = Escalera();
  Orden(a, Verbo(V_USA_ESCALA, e));
  ASSERT_EQ(Tipo(a), ID_AS_USAR_ESCALA);
  EXPECT_EQ(Estado(a), ASUsarEscala::YENDO_A_ESCALA);
  // The ladder mark is 0 on the way and becomes 2 once the unit is climbing, as checked further
  // down.
  EXPECT_EQ(a.GetMarcasAcciones().uEscala, 0u);
  // Reached: it stands up, then takes the ladder.
  Llega();
  std::string estados;
  // Collects the state after each tick as one digit, so the check below can tell that state 2 was
  // passed through on the way to SUBIENDOSE and not skipped.
  for (int i = 0; i < 6 && Estado(a) != ASUsarEscala::SUBIENDOSE; ++i) {
    a.Run();
    estados += std::to_string(Estado(a));
  }
  EXPECT_NE(estados.find('2'), std::string::npos) << estados;
  ASSERT_EQ(Estado(a), ASUsarEscala::SUBIENDOSE);
  EXPECT_EQ(motor.traza, "EscalaEscala;");
  // EscalaEscala left the motor's status at EJECUTANDO, which holds the action in SUBIENDOSE.
  // Reporting CUMPLIDO lets the next tick order Sube, and that sets the status back to EJECUTANDO,
  // so the climb then waits in its turn.
  motor.SetEstadoOrden(Motor::CUMPLIDO);
  a.Run();
  ASSERT_EQ(Estado(a), ASUsarEscala::ESCALANDO);
  EXPECT_EQ(motor.traza, "EscalaEscala;Sube;");
  // The scripted motor records orders but does not touch the unit's physical state, so the test
  // has to set it by hand, here and again when the climb ends.
  a.GetBicho()->m_eEstadoFisico = FST_ESCALANDO;
  a.Run();
  EXPECT_EQ(a.GetMarcasAcciones().uEscala, 2u);
  EXPECT_FALSE(a.GetAccionActual()->EsInterrumpible());
  // Neither a go-to nor a radio order takes the ally off the ladder; climbing down is taken.
  Orden(a, IrA(100, 100));
  EXPECT_EQ(Tipo(a), ID_AS_USAR_ESCALA);
  // Baja is recorded without a tick in between, and it sets the motor's status to EJECUTANDO
  // again, which is why CUMPLIDO must be reported once more below.
  Orden(a, Verbo(V_BAJA_ESCALA));
  EXPECT_EQ(motor.traza, "EscalaEscala;Sube;Baja;");
  // At the top the motor is done and the unit walks again: the action ends by itself.
  motor.SetEstadoOrden(Motor::CUMPLIDO);
  a.GetBicho()->m_eEstadoFisico = FST_ANDANDO;
  a.Run();
  EXPECT_EQ(a.GetAccionActual(), nullptr);
  EXPECT_EQ(motor.traza.find("DejaDeEscalar"), std::string::npos) << "an end by itself never lets go";
}

TEST_F(AccionesScript, AFoldedPortableLadderIsGivenUpOnTheWay) {
  CAliadoScript& a = Crea();
  Receptor* e = Escalera();
  Orden(a, Verbo(V_USA_ESCALA, e));
  ASSERT_EQ(Tipo(a), ID_AS_USAR_ESCALA);
  // The order was accepted while the ladder was still usable. The change is made afterwards, so
  // the action has to look at the ladder's record again while it walks.
  infoEscala.bPortatil = 1;
  infoEscala.bUsable = 0;
  a.Run();
  a.Run();
  EXPECT_EQ(a.GetAccionActual(), nullptr);
}

TEST_F(AccionesScript, ARadioAheadIsUsedWithoutTurningAndOneBehindAfterATurn) {
  const struct Caso {
    const char* szQue;
    float xRadio;
    bool bGira;
  } casos[] = {{"ahead", 400, false}, {"behind", 20, true}};
  // Both passes run in the same scene, so the second ally and radio get tokens of their own, and
  // each pass reads the messages of its own radio.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    CAliadoScript& a = Crea(c.bGira ? "DETRAS" : "DELANTE");
    a.GetBicho()->m_aAngulo = 0;  // facing +x
    Receptor* r = Radio(c.bGira ? "RADIO_B" : "RADIO_A", {c.xRadio, 100, 0});
    Orden(a, Verbo(V_USA_RADIO, r));
    ASSERT_EQ(Tipo(a), ID_AS_USAR_RADIO);
    EXPECT_EQ(Estado(a), ASUsarRadio::YENDO_A_USAR_RADIO);
    // There: beside the radio, still facing +x.
    a.GetBicho()->m_Pos.vPos.x = c.xRadio - (c.bGira ? -12.0f : 12.0f);
    // The ally now stands at x 388 with the radio at 400 in front of it, or at x 32 with the radio
    // at 20 behind its back.
    Llega();
    // A turn costs no waiting here: the motor answers Gira with estadoGira, which starts as
    // CUMPLIDO.
    for (int i = 0; i < 8 && a.GetAccionActual(); ++i) a.Run();
    EXPECT_EQ(a.GetAccionActual(), nullptr);
    size_t nActua = 0;
    // Counts just the messages that carry this ally as parameter. Exactly one is wanted, so an
    // action that used the radio again on a later tick would fail.
    for (auto [m, p] : r->mensajes)
      if (m == MSG_ACTUASOBRE && p == reinterpret_cast<intptr_t>(a.GetBicho())) ++nActua;
    EXPECT_EQ(nActua, 1u);
  }
}

TEST_F(AccionesScript, PostureOrdersFollowTheTableAndAnOrderDuringAChangeIsIgnored) {
  // The two marks are FL_PREFERENTEMENTE_AGACHADO before and after the order. V_AGACHA_LEVANTA
  // depends on it: with the mark set it gives EL_NORMAL and clears it, without it EL_AGACHADO and
  // sets it. The other verbs have one row each, with a fixed target posture.
  const struct Caso {
    TVerbo eVerbo;
    bool bMarcaAntes;
    int32_t iEstado;
    bool bMarcaDespues;
  } casos[] = {
      {V_AGACHATE, false, EL_AGACHADO, true},          {V_LEVANTATE, true, EL_NORMAL, false},
      {V_PONTE_DEPIE, true, EL_NORMAL, false},         {V_AGACHA_LEVANTA, true, EL_NORMAL, false},
      {V_AGACHA_LEVANTA, false, EL_AGACHADO, true},    {V_TUMBATE, false, EL_TUMBADO, true},
      {V_ARRODILLATE, true, EL_ARRODILLADO, true},     {V_PARAPETATE_ABAJO, false, EL_PARAPETADO_ABAJO, false},
      {V_PARAPETATE_DE_PIE, true, EL_PARAPETADO_DE_PIE, false},
  };
  int i = 0;
  TMarcasAccionesScript marcas;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.eVerbo) + " " + std::to_string(c.bMarcaAntes));
    const std::string szToken = "P" + std::to_string(i++);
    CAliadoScript& a = Crea(szToken.c_str());
    CBicho* b = a.GetBicho();
    // Set before the order because the toggle verb reads it to choose its direction.
    if (c.bMarcaAntes) b->m_uFlagsBicho |= FL_PREFERENTEMENTE_AGACHADO;
    Orden(a, Verbo(c.eVerbo));
    ASSERT_EQ(Tipo(a), ID_AS_CAMBIAR_POSTURA);
    EXPECT_EQ(Estado(a), ASCambiarPostura::ST_CAMBIANDO_POSTURA);
    EXPECT_EQ((b->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO) != 0, c.bMarcaDespues);
    // The target posture and the sequence are already in the movement manager when the order
    // returns; no tick has run.
    EXPECT_EQ(a.GetGestorMovimiento().m_iPostura, c.iEstado);
    EXPECT_EQ(a.GetGestorMovimiento().m_iSecuencia, GestorMovimiento::CAMBIAR_POSTURA);
    if (a.GetAccionActual()) {
      a.BuscaAccion(ID_AS_CAMBIAR_POSTURA)->MarcaOrdenesPermitidas(marcas);
      EXPECT_TRUE(marcas.uPostura & 0x2000);
    }
  }
  // During a change another posture order is ignored and a go-to replaces the action.
  CAliadoScript& a = Crea("CAMBIANDO");
  Orden(a, Verbo(V_TUMBATE));
  ASSERT_EQ(Tipo(a), ID_AS_CAMBIAR_POSTURA);
  // Lying down has just set the mark, and V_LEVANTATE would clear it, as the second row of the
  // table shows. An unchanged mark therefore proves the order was ignored, which the action's type
  // alone could not, since both verbs run the same action.
  const uint32_t uMarca = a.GetBicho()->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO;
  Orden(a, Verbo(V_LEVANTATE));
  EXPECT_EQ(Tipo(a), ID_AS_CAMBIAR_POSTURA);
  EXPECT_EQ(a.GetBicho()->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO, uMarca);
  Orden(a, IrA(400, 100));
  EXPECT_EQ(Tipo(a), ID_AS_GOTO);
  EXPECT_FALSE(a.BuscaAccion(ID_AS_CAMBIAR_POSTURA)->EstaActiva());
}

TEST_F(AccionesScript, AnInteriorDoorAlreadyAsWantedWhenReachedEndsWithoutAMessage) {
  const struct Caso {
    const char* szQue;
    bool bCambiaAntes;
    int32_t iMensaje;
  } casos[] = {{"still closed: opened", false, MSG_ABRE_PUERTASECTOR}, {"opened meanwhile", true, 0}};
  int i = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    CAliadoScript& a = Crea(i == 0 ? "PORTERO_A" : "PORTERO_B");
    // The increment sits here, after the ally's token was chosen, so ally and door get the same
    // letter in each pass.
    Receptor* p = Objeto(i++ == 0 ? "PUERTA_A" : "PUERTA_B", {300, 150, 0});
    TInfoPuertaSector info;
    // The two points lie 20 to either side of the door, which stands at x 300.
    info.posP0 = {{280, 150, 0}, Sector(280, 150)};
    info.posP1 = {{320, 150, 0}, Sector(320, 150)};
    info.pPuerta = p;
    p->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR;
    p->m_pInfoEspecial = &info;
    Orden(a, Verbo(V_ABRE_CIERRA_PUERTA_INTERIOR, p));
    ASSERT_EQ(Tipo(a), ID_AS_ABRIR_PUERTA_INTERIOR);
    // The door changes after the order was taken and before the ally arrives, so the action must
    // check it again on arrival instead of trusting what it saw at the start.
    if (c.bCambiaAntes) info.bAbierta = 1;
    Llega();
    for (int k = 0; k < 8 && a.GetAccionActual(); ++k) a.Run();
    EXPECT_EQ(a.GetAccionActual(), nullptr);
    int32_t iVisto = 0;
    // Closing messages are caught as well, so an action that merely toggled the door would fail
    // the second case by shutting it. With neither message iVisto stays 0.
    for (auto [m, q] : p->mensajes)
      if (m == MSG_ABRE_PUERTASECTOR || m == MSG_CIERRA_PUERTASECTOR) iVisto = m;
    EXPECT_EQ(iVisto, c.iMensaje);
    // `info` dies at the end of this pass but the door unit stays in the world, so the link and
    // its type are taken away first.
    p->m_pInfoEspecial = nullptr;
    p->m_eTipoInfoEspecial = 0;
  }
}

TEST_F(AccionesScript, GuideOrdersTellTheUnitAndLeaveTheGuideInactive) {
  CAliadoScript& a = Crea();
  Receptor* r = Objeto("SEGUIDOR", {200, 100, 0});
  Orden(a, Verbo(V_MANDA_QUE_TE_SIGA, r));
  Orden(a, Verbo(V_MANDA_QUE_ESPERE, r));
  // Both messages are there without a tick: each guide order does its work while it is being
  // handled, and the first does not block the second.
  ASSERT_EQ(r->mensajes.size(), 2u);
  EXPECT_EQ(r->mensajes[0].first, MSG_SIGUEME);
  EXPECT_EQ(r->mensajes[1].first, MSG_QUEDATE_DONDE_ESTAS);
  EXPECT_FALSE(a.BuscaAccion(ID_AS_GUIA)->EstaActiva());
  EXPECT_EQ(a.GetAccionActual(), nullptr);
  EXPECT_TRUE(a.BuscaAccion(ID_AS_GUIA)->SigueAlTeletransportar());
}

TEST_F(AccionesScript, ActionNamesAndIds) {
  test_support::LogCapture log;
  EXPECT_STREQ(GetNombreAS(0), "");
  EXPECT_STREQ(GetNombreAS(7), "ASAbrirPuertaInterior");
  // Id 8 is one past the last action. The result is a null pointer plus an error line, so a caller
  // must test it before using it as a string.
  EXPECT_EQ(GetNombreAS(8), nullptr);
  EXPECT_TRUE(log.contains("ERR: El Id 8 no corresponde a ninguna AS conocida\n")) << log.text;
  // The lookup ignores case. An unknown token, as below, gives 0, which is no action's id, and
  // logs an error.
  EXPECT_EQ(BuscaIdASPorToken("asusarradio"), ID_AS_USAR_RADIO);
  EXPECT_EQ(BuscaIdASPorToken(""), 0);
  EXPECT_EQ(BuscaIdASPorToken("ASVolar"), 0);
  EXPECT_TRUE(log.contains("ERR: No se ha encontrado el Id de una AS token ASVolar\n")) << log.text;
}

// Save, load into a fresh ally, save again: the same bytes; the running action comes back
// running, except the ladder's, which is saved without its state.
TEST_F(AccionesScript, EverySectionRoundTripsMidAction) {
  const struct Caso {
    const char* szToken;
    int32_t iTipo;
    bool bSigueActiva;
  } casos[] = {
      {"IDA", ID_AS_GOTO, true},          {"SUBE", ID_AS_USAR_ESCALA, false}, {"POSTURA", ID_AS_CAMBIAR_POSTURA, true},
      {"RADISTA", ID_AS_USAR_RADIO, true},  {"PORTA", ID_AS_ABRIR_PUERTA_INTERIOR, true},
  };
  // The targets are made once, before the loop, and must stay in the world through every load,
  // because a loaded record has to find its units again.
  Receptor* e = Escalera();
  Receptor* r = Radio("RADIO", {400, 100, 0});
  Receptor* p = Objeto("PUERTA", {300, 150, 0});
  TInfoPuertaSector info;
  info.posP0 = {{280, 150, 0}, Sector(280, 150)};
  info.posP1 = {{320, 150, 0}, Sector(320, 150)};
  p->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR;
  p->m_pInfoEspecial = &info;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szToken);
    CAliadoScript& a = Crea(c.szToken);
    switch (c.iTipo) {
      case ID_AS_GOTO: Orden(a, IrA(400, 100)); break;
      case ID_AS_USAR_ESCALA: Orden(a, Verbo(V_USA_ESCALA, e)); break;
      case ID_AS_CAMBIAR_POSTURA: Orden(a, Verbo(V_AGACHATE)); break;
      case ID_AS_USAR_RADIO: Orden(a, Verbo(V_USA_RADIO, r)); break;
      default: Orden(a, Verbo(V_ABRE_CIERRA_PUERTA_INTERIOR, p)); break;
    }
    ASSERT_EQ(Tipo(a), c.iTipo);
    StreamMemoria uno;
    // Saved straight after the order, with no tick run, so the action is caught in its first
    // running state.
    ASSERT_EQ(a.grabacarga(true, &uno), 0);
    // Gets neither Init nor Liga: its actions, their state and its unit all have to come out of
    // the record.
    CAliadoScript b;
    StreamMemoria lee;
    lee.datos = uno.datos;
    ASSERT_EQ(b.grabacarga(false, &lee), 0);
    // The load must use up every byte. A shortfall means that it reads fewer fields than the save
    // writes.
    EXPECT_EQ(lee.cursor, uno.datos.size());
    CAcScript* pCargada = b.BuscaAccion(c.iTipo);
    ASSERT_NE(pCargada, nullptr);
    EXPECT_EQ(pCargada->EstaActiva(), c.bSigueActiva);
    // The behaviour link goes to the ally that did the loading, while the unit link goes back to
    // the very unit the first ally drives.
    EXPECT_EQ(pCargada->m_pComportamiento, &b);
    EXPECT_EQ(pCargada->m_pBicho, a.GetBicho());
    StreamMemoria dos;
    ASSERT_EQ(b.grabacarga(true, &dos), 0);
    // The ladder's action comes back ended, so its second record is not held to the same bytes;
    // saving it without an error is enough.
    if (c.bSigueActiva) {
      EXPECT_EQ(dos.datos, uno.datos);
    }
    // The load tied this local ally to a unit that is still the first ally's, so it lets go before
    // it is destroyed.
    b.Desliga();
  }
  p->m_pInfoEspecial = nullptr;
}

// The records written apart from the game (tools/fixtures/make_registros.py, the registro_objetos
// seeds, class byte 67 + the action's id): the whole ones load and save again to their own bytes,
// a target no unit of the world has loads as none; cut ones, unknown owners, states past an
// action's table, yes/no bytes of 2 and marks other than "ACSC" are refused and leave the action
// ended.
TEST(AccionesScriptGrabadas, TheRecordsWrittenApartLoadAndSaveToTheirOwnBytes) {
  CBicho yo, otro;
  std::strcpy(yo.m_szToken, "YO");
  std::strcpy(otro.m_szToken, "OTRO");
  TablaBichos tabla;
  tabla.Anota(&yo);
  tabla.Anota(&otro);
  // While this is in scope, units are looked up in the table, so YO and OTRO are the tokens a
  // record can resolve.
  ScopedMundoGrabacarga conTabla(tabla);
  // Gives a fresh action for every seed, so nothing left by an earlier load, above all a refused
  // one, can affect the next.
  auto Crea = [](int32_t iTipo) -> std::unique_ptr<CAcScript> {
    switch (iTipo) {
      case ID_AS_GOTO: return std::make_unique<ASGoTo>();
      case ID_AS_USAR_ESCALA: return std::make_unique<ASUsarEscala>();
      case ID_AS_USAR_TRANSFER: return std::make_unique<ASUsarTransfer>();
      case ID_AS_CAMBIAR_POSTURA: return std::make_unique<ASCambiarPostura>();
      case ID_AS_GUIA: return std::make_unique<ASGuia>();
      case ID_AS_USAR_RADIO: return std::make_unique<ASUsarRadio>();
      default: return std::make_unique<ASAbrirPuertaInterior>();
    }
  };
  const std::vector<std::string> enteras = {"inactiva", "en_curso", "sin_iniciar"};
  const std::vector<std::string> sinObjetivo = {"objetivo_desconocido"};
  const std::vector<std::string> rotas = {"cortada", "bicho_desconocido", "estado_1", "estado_2",
                               "estado_3", "estado_4", "estado_5", "iniciada_2", "por_acceso_2", "marca_mala",
                               "segunda_marca_mala"};
  int iVistas = 0;
  for (int32_t iTipo = ID_AS_GOTO; iTipo <= ID_AS_ABRIR_PUERTA_INTERIOR; ++iTipo)
    for (const auto* lista : {&enteras, &sinObjetivo, &rotas})
      for (const std::string& sCaso : *lista) {
        const std::string sNombre = "as_" + std::to_string(iTipo) + "_" + sCaso;
        std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_objetos/" + sNombre + ".bin",
                         std::ios::binary);
        const std::vector<uint8_t> semilla{std::istreambuf_iterator<char>(in), {}};
        // Not every case exists for every action, and a file that cannot be opened reads as empty.
        // Such names are skipped here, and the total at the end catches a seed that has gone
        // missing.
        if (semilla.empty()) continue;
        SCOPED_TRACE(sNombre);
        ++iVistas;
        // The class byte is 67 plus the id, so 74 for ASAbrirPuertaInterior with id 7. It is not
        // part of the action's own record and is cut off before loading.
        ASSERT_EQ(semilla[0], 67 + iTipo);
        const std::vector<uint8_t> cuerpo(semilla.begin() + 1, semilla.end());
        std::unique_ptr<CAcScript> a = Crea(iTipo);
        StreamMemoria lee;
        lee.datos = cuerpo;
        test_support::LogCapture log;
        const int32_t r = a->grabacarga(false, &lee);
        if (lista == &rotas) {
          EXPECT_EQ(r, 1);
          EXPECT_FALSE(a->EstaInicializada());
          continue;
        }
        ASSERT_EQ(r, 0) << log.text;
        StreamMemoria graba;
        ASSERT_EQ(a->grabacarga(true, &graba), 0);
        if (lista == &enteras) { EXPECT_EQ(graba.datos, cuerpo); }
        else EXPECT_NE(graba.datos, cuerpo) << "saved without the target";
      }
  // Whole, idle and uninitialised of each; cut and with an unknown owner of each; six states past a
  // table, four unknown targets, the two bytes of 2 and the two marks.
  EXPECT_EQ(iVistas, 7 * 3 + 7 * 2 + 6 + 4 + 2 + 2) << "every seed of the seven actions";
}

TEST_F(AccionesScript, AnActionWhoseUnitCannotBeFoundOnLoadRefusesItsRecord) {
  CAliadoScript& a = Crea();
  ASGoTo g;
  // This action is set up and bound by hand, outside any ally, so its record can be saved and
  // loaded alone.
  g.Init(nullptr);
  g.Liga(a.GetBicho());
  StreamMemoria s;
  ASSERT_EQ(g.grabacarga(true, &s), 0);
  // Another token in place of the unit's.
  std::vector<uint8_t> v = s.datos;
  // Changing one letter keeps the token's length, so the record stays well formed and only the
  // search for the unit fails. Writing the bound as i + 9 <= size avoids an unsigned wrap when the
  // record is shorter than the token.
  for (size_t i = 0; i + 9 <= v.size(); ++i)
    if (std::memcmp(&v[i], "MILICIANO", 9) == 0) v[i] = 'X';
  ASGoTo h;
  StreamMemoria lee;
  lee.datos = v;
  EXPECT_EQ(h.grabacarga(false, &lee), 1);
  EXPECT_FALSE(h.EstaInicializada());
}

}  // namespace

}  // namespace VELTA_UNICO
