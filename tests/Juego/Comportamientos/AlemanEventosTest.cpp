// A German script soldier's answer to the perception's current event: every kind from 0 to 41 (and
// past it) with the guards its row asks for (a busy shooter, a dead target, leaving the post, a
// ready grenadier, the invasion mode), the times-seen count of the notify flag, the next event
// left after a reaction, and the question put to a stripped comrade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "AlemanOidoPrueba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"

namespace VELTA_UNICO {

namespace {

// A unit that answers where it lost its uniform as a stripped soldier does: asked, and answered
// with its place when `bContesta`.
struct BichoDesnudo : CBicho {
  using Pregunta = TDondeDesnudo;
  std::vector<Pregunta> preguntas;  // as received
  bool bContesta = false;
  TDescriptorPos lugar = {{40, 50, 0}, nullptr};
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje != MSG_DIME_DONDE_TE_DESPELOTARON || !iParam) return 0;
    auto* p = reinterpret_cast<Pregunta*>(iParam);
    preguntas.push_back(*p);
    p->uEstado = TDondeDesnudo::PREGUNTADO;
    if (bContesta) {
      p->uEstado |= TDondeDesnudo::CONTESTADO;
      p->Pos = lugar;
      p->iVeces = 1;
    }
    return 0;
  }
};

struct IntendenciaCuenta : IIntendencia {
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  void CuentaVecesVisto() override { ++nVisto; }
  int32_t nVisto = 0;
};

enum : uint32_t {
  OCUPADO = 1u << 0,     // the shooter is running an order
  MUERTO = 1u << 1,      // the event's unit is dead
  QUIETO = 1u << 2,      // the soldier must keep his post
  GRANADERO = 1u << 3,   // a grenadier with one grenade
  INVASION = 1u << 4,    // in invasion mode
  SIN_TARGET = 1u << 5,  // the event names nobody
};

struct AlemanEventos : AlemanOido {
  void SetUp() override {
    AlemanOido::SetUp();
    otro.SetToken("OTRO");
    otro.m_Pos = {{130, 100, 0}, &sector};
    mundo.bichos.push_back(&otro);
    publicado.mundo.m_pIntendencia = &intendencia;
  }
  void TearDown() override {
    publicado.mundo.m_pIntendencia = nullptr;
    bicho.m_uFlagsBicho = 0;
    AlemanOido::TearDown();
  }
  // At his post with these conditions.
  void Soldado(uint32_t uCaso) {
    const char* szDatos = uCaso & GRANADERO ? "[ .NUM_GRANADAS 1 ]" : uCaso & QUIETO ? "[ .QUEDARSE_EN_EL_SITIO 1 ]" : "[ ]";
    bicho.m_uFlagsBicho = uCaso & GRANADERO ? FL_GRANADERO_ALEMAN : 0u;
    EnPuesto(szDatos);
    if (uCaso & INVASION) {
      // The flag word follows the record's tag, the published info (8 bytes) and the state words.
      std::vector<uint8_t> d = Graba(*aleman);
      const char kTag[] = "ALES";
      const auto it = std::search(d.begin(), d.end(), kTag, kTag + 4);
      ASSERT_NE(it, d.end());
      const size_t iFlags = size_t(it - d.begin()) + 4 + 8 + 20 + 12;
      uint32_t u = 0;
      std::memcpy(&u, &d[iFlags], 4);
      u |= FA_INVASION;
      std::memcpy(&d[iFlags], &u, 4);
      aleman->Desliga();
      aleman = std::make_unique<CAlemanScript>();
      StreamMemoria s;
      s.datos = d;
      ASSERT_EQ(aleman->grabacarga(false, &s), 0);
      aleman->PostCarga();
      bicho.m_pMotor = &motor;
      pt = g_pUltimaOido;
      ASSERT_TRUE(aleman->Flags() & FA_INVASION);
      ASSERT_EQ(Estados().eGlobal, STG_PATRULLANDO);
    }
    if (uCaso & OCUPADO) aleman->Disparador()->m_uEstado = GestorDisparador::ST_EJECUTANDO;
    otro.m_uFlagsBicho = uCaso & MUERTO ? FL_BICHO_MUERTO : 0u;
  }
  // The perception's head is a new event of this kind on `p` and at its place.
  void Pon(int32_t iId, CBicho* p) {
    CPercepcion& per = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = iId;
    if (p) {
      ev.m_Target.SetBicho(p);
      ev.m_Pos = p->m_Pos;
    } else {
      ev.m_Pos = otro.m_Pos;
    }
    ev.m_Reaccion.Pos = ev.m_Pos;
    ev.m_Reaccion.pBicho = &emisor;
    per.m_aCola.assign(1, ev);
    per.m_bCabezaNueva = 1;
  }

  mundo_prueba::MundoPublicado publicado;
  IntendenciaCuenta intendencia;
  BichoDesnudo otro;
};

// The event table: each kind with the guards of its row, the reaction entered (STI_NULO: none, the
// call answers false and the soldier stays at his post). Kinds whose reaction comes with a later
// state (17, 18, 19, 20, 25, 26 and 30) are offered and refused for now.
TEST_F(AlemanEventos, EachKindEntersItsReactionBehindItsGuards) {
  struct Caso {
    int32_t iId;
    uint32_t uCaso;
    int32_t eSti;
  };
  std::vector<Caso> casos = {
      {EV_NULO, 0, STI_NULO},
      {EV_VEB_GRUPO_ALIADOS, GRANADERO, STI_GRANADERO_ATACA_GRUPO},
      {EV_VEB_GRUPO_ALIADOS, 0, STI_NULO},
      {EV_VEB_GRUPO_ALIADOS, GRANADERO | OCUPADO, STI_NULO},
      {EV_VEB_VENTANA_GRANADERO, GRANADERO, STI_GRANADERO_ATACA_ENEMIGO_VENTANA},
      {EV_VEB_VENTANA_GRANADERO, 0, STI_NULO},
      {EV_VED_ALIADO, 0, STI_DISPARANDO},
      {EV_VED_ALIADO, OCUPADO, STI_NULO},
      {EV_VED_ALIADO, SIN_TARGET, STI_NULO},
      {EV_VEB_HAB_ALIADO, 0, STI_DISPARANDO},
      {EV_VEB_HAB_ALIADO, MUERTO, STI_DISPARANDO},  // no dead guard on this row
      {EV_VEB_HAB_ALIADO, OCUPADO, STI_NULO},
      {EV_VEB_ALIADO_ESPERA, 0, STI_ATENDIENDO_ENEMIGO_FACIL},
      {EV_VED_ALIADO_ESPERA, 0, STI_ATENDIENDO_ENEMIGO_FACIL},
      {EV_VEB_ALIADO_ESPERA, INVASION, STI_DISPARANDO},
      {EV_VED_ALIADO_ESPERA, INVASION, STI_DISPARANDO},
      {EV_VEB_ALIADO_ESPERA, OCUPADO, STI_NULO},
      {EV_VEB_ALIADO_ESPERA, MUERTO, STI_NULO},
      {EV_GOTO_POS, 0, STI_NULO},  // not a sniper (the sniper's walk: AlemanVigiaTest)
      {EV_GRANADA_A_VENTANA, GRANADERO, STI_GRANADERO_ATACA_ENEMIGO_VENTANA},
      {EV_GRANADA_A_VENTANA, GRANADERO | OCUPADO, STI_NULO},
      {EV_GRANADA_A_VENTANA, 0, STI_NULO},
      {EV_GRANADA_A_GRUPO, GRANADERO, STI_GRANADERO_ATACA_GRUPO},
      {EV_GRANADA_A_GRUPO, 0, STI_NULO},
      {EV_OIR_DISPARO, 0, STI_ATENDIENDO_DISPARO},
      {EV_OIR_DISPARO, OCUPADO, STI_NULO},
      {EV_OIR_EXPLOSION, 0, STI_ATENDIENDO_EXPLOSION},
      {EV_OIR_ALARMA, 0, STI_ATENDIENDO_EXPLOSION},
      {EV_OIR_ALARMA, OCUPADO, STI_NULO},
      {EV_OIR_MOVIMIENTO_PERSONA, 0, STI_ATENDIENDO_ENCARANDO_SONIDO},
      {EV_OIR_MOVIMIENTO_PERSONA, OCUPADO, STI_NULO},
      {EV_OIR_CAER_CUERPO, 0, STI_ATENDIENDO_ENCARANDO_SONIDO},
      {EV_OIR_CAER_CUERPO, OCUPADO, STI_ATENDIENDO_ENCARANDO_SONIDO},  // even while busy
      {EV_OIR_CAER_CUERPO, INVASION, STI_NULO},
      {EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO, 0, STI_ATENDIENDO_ALEMAN_ATONTADO},
      {EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO, QUIETO, STI_NULO},
      {EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO, OCUPADO, STI_NULO},
      {EV_VEB_TIO_EN_PELOTAS, 0, STI_NULO},  // asked, not answered (below)
      {EV_OIR_GOLPE, 0, STI_ATENDIENDO_YENDO_A_SONIDO},
      {EV_OIR_GOLPE, OCUPADO, STI_NULO},
      {EV_VEB_PISADA, OCUPADO, STI_NULO},
      {EV_VEB_PISADA, QUIETO, STI_NULO},
  };
  // Seen enemies: shot at moving, or in place when he must keep his post.
  for (int32_t iId : {EV_VEB_ALIADO, EV_COL_ALIADO, EV_VEB_TIBURON, EV_VEB_MORSA_AGRESIVA, EV_VEB_ALEMAN_DISP,
                      EV_VEB_ALEMAN_HERIDO, EV_VEB_ALEMAN_APUN}) {
    casos.push_back({iId, 0, STI_DISPARANDO});
    casos.push_back({iId, QUIETO, STI_DISPARANDO_QUIETO});
    casos.push_back({iId, OCUPADO, STI_NULO});
    casos.push_back({iId, MUERTO, STI_NULO});
  }
  for (int32_t iId :
       {EV_VEB_CADAVER_RECIENTE, EV_VEB_CADAVER_ANTIGUO, EV_VEB_CADAVER_RECIENTE_VISTO, EV_VEB_CADAVER_ANTIGUO_VISTO}) {
    casos.push_back({iId, MUERTO, STI_ATENDIENDO_CADAVER});
    casos.push_back({iId, MUERTO | OCUPADO, STI_NULO});
    casos.push_back({iId, SIN_TARGET, STI_NULO});
  }
  // Never reacted to, and those past the table.
  for (int32_t iId : std::initializer_list<int32_t>{EV_LIMITE_BUSQUEDA_PISTAS, EV_VED_ALEMAN_DISP, EV_VED_ALEMAN_HERIDO, EV_VED_ALEMAN_APUN,
                      EV_OIR_MUERTO_VISTO, EV_VEB_HAB_ALIADO_VACIO, NUM_EVENTOS_PERCEPCION, NUM_EVENTOS_PERCEPCION + 1})
    casos.push_back({iId, 0, STI_NULO});
  // The civilians and the lures (AlemanCivilesTest, AlemanSenuelosTest); the decoy heard and the
  // telling here name no place nor child, so their reactions end at once.
  for (const Caso& c : std::initializer_list<Caso>{{EV_VEB_CHIVATAZO, OCUPADO, STI_NULO},
                                                  {EV_VEB_MISIONERO, 0, STI_ATENDIENDO_MISIONERO},
                                                  {EV_VEB_MISIONERO, OCUPADO, STI_NULO},
                                                  {EV_VEB_NINO, 0, STI_ATENDIENDO_NINO_VISTO},
                                                  {EV_VEB_NINO, QUIETO, STI_NULO},
                                                  {EV_VEB_PERRO, 0, STI_ATENDIENDO_PERRO},
                                                  {EV_VEB_PERRO, OCUPADO, STI_NULO},
                                                  {EV_VEB_TABACO, 0, STI_ATENDIENDO_TABACO},
                                                  {EV_VEB_TABACO, QUIETO, STI_NULO},
                                                  {EV_OIR_SENUELO, OCUPADO, STI_NULO}})
    casos.push_back(c);
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.iId << " " << NombreEventoPercepcion(c.iId) << " case " << c.uCaso);
    Soldado(c.uCaso);
    Pon(c.iId, c.uCaso & SIN_TARGET ? nullptr : &otro);
    EXPECT_EQ(aleman->ReaccionaAEvento(false), c.eSti != STI_NULO);
    EXPECT_EQ(aleman->Percepcion()->m_bCabezaNueva, 0) << "taken, whatever came of it";
    if (c.eSti == STI_NULO) {
      EXPECT_TRUE(EnBase());
    } else {
      EXPECT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
      EXPECT_EQ(Estados().eIndep, c.eSti);
    }
  }
}

// With the notify flag a reaction to the squad seen (kinds 1, 2, 4, 5 and 6) counts one more
// sighting in the mission's score; other kinds, a refused event or no flag count nothing.
TEST_F(AlemanEventos, TheNotifyFlagCountsTheSquadSeen) {
  struct Caso {
    int32_t iId;
    uint32_t uCaso;
    bool bNotifica;
    int32_t nVisto;
  };
  const Caso casos[] = {
      {EV_VEB_ALIADO, 0, true, 1},       {EV_VED_ALIADO, 0, true, 1},         {EV_COL_ALIADO, 0, true, 1},
      {EV_VEB_HAB_ALIADO, 0, true, 1},   {EV_VEB_GRUPO_ALIADOS, GRANADERO, true, 1},
      {EV_VEB_ALIADO, 0, false, 0},      {EV_VEB_ALIADO, OCUPADO, true, 0},   {EV_VEB_TIBURON, 0, true, 0},
      {EV_VEB_ALIADO_ESPERA, 0, true, 0}, {EV_OIR_DISPARO, 0, true, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << NombreEventoPercepcion(c.iId) << " notify " << c.bNotifica);
    Soldado(c.uCaso);
    intendencia.nVisto = 0;
    Pon(c.iId, &otro);
    aleman->ReaccionaAEvento(c.bNotifica);
    EXPECT_EQ(intendencia.nVisto, c.nVisto);
  }
}

// An event is taken once; the next one left in the queue when a reaction dropped its head (the
// more-pending mark) is taken as a new one.
TEST_F(AlemanEventos, TheNextEventLeftAfterAReactionIsTaken) {
  Soldado(0);
  CPercepcion& per = *aleman->Percepcion();
  EventoPercepcion ev;
  ev.m_iId = EV_OIR_GOLPE;
  ev.m_Pos = alli;
  ev.m_Reaccion.Pos = alli;
  per.m_aCola.assign(1, ev);
  per.m_bCabezaNueva = 0;
  per.m_bMasPendientes = 0;
  EXPECT_FALSE(aleman->ReaccionaAEvento(false)) << "neither in hand nor new";
  per.m_bMasPendientes = 1;
  EXPECT_TRUE(aleman->ReaccionaAEvento(false));
  EXPECT_EQ(Estados().eIndep, STI_ATENDIENDO_YENDO_A_SONIDO);
  EXPECT_EQ(per.m_bMasPendientes, 0);
  EXPECT_EQ(per.m_bCabezaNueva, 0);
  EXPECT_FALSE(aleman->ReaccionaAEvento(false)) << "taken once";
}

// A stripped comrade seen is asked where he lost his uniform (a record naming the soldier, every
// other word 0) only when the soldier may leave his post; an answer (asked and answered) is taken
// to the visiting state, which is still to come: the soldier stays at his post.
TEST_F(AlemanEventos, AStrippedComradeIsAskedWhereHeWasStripped) {
  struct Caso {
    uint32_t uCaso;
    bool bContesta;
    bool bPregunta;
  };
  const Caso casos[] = {{0, false, true}, {0, true, true}, {OCUPADO, false, true}, {QUIETO, true, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "case " << c.uCaso << " answers " << c.bContesta);
    Soldado(c.uCaso);
    otro.preguntas.clear();
    otro.bContesta = c.bContesta;
    Pon(EV_VEB_TIO_EN_PELOTAS, &otro);
    // An answer sends him to visit the place; no answer leaves him at his post.
    const bool bVisita = c.bPregunta && c.bContesta;
    EXPECT_EQ(aleman->ReaccionaAEvento(false), bVisita);
    ASSERT_EQ(otro.preguntas.size(), c.bPregunta ? 1u : 0u);
    if (c.bPregunta) {
      const auto& p = otro.preguntas[0];
      EXPECT_EQ(p.pPreguntador, &bicho);
      EXPECT_EQ(p.iVeces, 0);
      EXPECT_EQ(p.Pos.pSector, nullptr);
      EXPECT_EQ(p.Pos.vPos.x, 0.0f);
      EXPECT_EQ(p.uEstado, 0u);
    }
    if (!bVisita) {
      EXPECT_TRUE(EnBase());
      continue;
    }
    EXPECT_EQ(Estados().eIndep, STI_ALEMAN_IR_PUNTOS);
    ASSERT_EQ(aleman->IrPuntos().lPuntos.size(), 1u);
    EXPECT_EQ(aleman->IrPuntos().lPuntos[0].vPos.x, otro.lugar.vPos.x);
  }
  Soldado(0);
  otro.preguntas.clear();
  Pon(EV_VEB_TIO_EN_PELOTAS, nullptr);
  EXPECT_FALSE(aleman->ReaccionaAEvento(false));
  EXPECT_TRUE(otro.preguntas.empty()) << "nobody named, nobody asked";
}

}  // namespace

}  // namespace VELTA_UNICO
