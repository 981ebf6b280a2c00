// A German script soldier goes after a shooter lying low (calls the nearest sniper, runs past the
// place, looks to both sides) and follows footprints (walks their way, looks round, turns, plays
// the search). Each case runs on the scripted path tool and motor of the heard-reaction tests, on a
// real floor so that walks and lines are the game's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../PruebaSectores.h"
#include "AlemanOidoPrueba.h"
#include "Juego/Comportamientos/ConfigAleman.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"

namespace VELTA_UNICO {

namespace {

constexpr const char* kPuedeSalir = "[ ]";
constexpr const char* kQuieto = "[ .QUEDARSE_EN_EL_SITIO 1 ]";

// A unit that keeps the messages it is sent, and the place of a sniper's call.
struct BichoLlamado : CBicho {
  std::vector<int32_t> mensajes;
  TVector3 vLlamada = {0.0f, 0.0f, 0.0f};
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back(iMensaje);
    if (iMensaje == MSG_FRANCOTIRADOR_ACUDE_A_POS && iParam)
      vLlamada = reinterpret_cast<const TDescriptorPos*>(iParam)->vPos;
    return 0;
  }
};

// Floor 0..400 square, walkable; east of it (400..600) a block no one walks.
struct AlemanPisadas : AlemanOido {
  void SetUp() override {
    AlemanOido::SetUp();
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 400, 0) + prueba::Cuadrado(400, 0, 200, 0, "OCLUSOR"));
    ASSERT_TRUE(mapas);
    suelo = &mapas->GetMapa(0)->m_pSectores1[0];
    bicho.m_iEscenario = suelo->GetIndiceEscenario();
    bicho.m_Pos.pSector = suelo;
    for (BichoLlamado* b : {&tirador, &muerto, &asesino, &franco, &francoLejos}) {
      b->m_Pos.pSector = suelo;
      mundo.bichos.push_back(b);
    }
    tirador.SetToken("TIRADOR");
    tirador.m_Pos.vPos = {100, 160, 0};
    muerto.SetToken("MUERTO");
    muerto.m_Pos.vPos = {160, 100, 0};
    muerto.m_uFlagsBicho |= FL_BICHO_MUERTO;
    muerto.m_pAsesino = &asesino;
    muerto.m_iAuxMuerte = 1;
    asesino.SetToken("ASESINO");
    asesino.m_Pos.vPos = {300, 300, 0};
    franco.SetToken("FRANCO");
    franco.m_Pos.vPos = {300, 250, 0};
    francoLejos.SetToken("FRANCO_LEJOS");
    francoLejos.m_Pos.vPos = {0, 400, 0};
    for (CBicho* b : {&franco, &francoLejos}) b->m_uFlagsBicho |= FL_FRANCOTIRADOR_ALEMAN;
    for (CBicho* b : std::initializer_list<CBicho*>{&francoLejos, &franco, &bicho, &tirador})
      publicado.mundo.m_lBichos.m_Lista.Anade(b);
    ASSERT_EQ(gel.Init(nullptr), 0);
    gel.SetBicho(&tirador);
    tirador.m_pGEL = &gel;
    Postura(EL_TUMBADO);
  }
  void TearDown() override {
    publicado.mundo.m_lBichos.m_Lista.Vacia();
    tirador.m_pGEL = nullptr;
    AlemanOido::TearDown();
  }
  void Postura(int32_t e) {
    test_support::LogCapture log;
    gel.SetEstado(e, nullptr);
  }
  // A soldier at his post on the floor; in an invasion when asked (the flag comes from his record,
  // as a loaded game brings it).
  void Soldado(const char* szDatos, bool bInvasion = false) {
    EnPuesto(szDatos);
    bicho.m_Pos.pSector = suelo;
    if (!bInvasion) return;
    std::vector<uint8_t> d = Graba(*aleman);
    const char kTag[] = "ALES";
    const auto it = std::search(d.begin(), d.end(), kTag, kTag + 4);
    ASSERT_NE(it, d.end());
    // The flag word follows the tag, the published info (8 bytes) and the state words (32).
    const size_t iFlags = size_t(it - d.begin()) + 4 + 8 + 20 + 12;
    uint32_t u = 0;
    std::memcpy(&u, &d[iFlags], 4);
    u |= FA_INVASION;
    std::memcpy(&d[iFlags], &u, 4);
    Recarga(d);
    ASSERT_TRUE(aleman->Flags() & FA_INVASION);
  }
  // The soldier is replaced by one loaded from the record, as a loaded game brings him back.
  void Recarga(const std::vector<uint8_t>& d) {
    aleman->Desliga();
    aleman = std::make_unique<CAlemanScript>();
    StreamMemoria s;
    s.datos = d;
    ASSERT_EQ(aleman->grabacarga(false, &s), 0);
    aleman->PostCarga();
    bicho.m_pMotor = &motor;
    pt = g_pUltimaOido;
  }
  // The perception's head becomes a new event; the soldier takes it or not.
  bool Evento(const EventoPercepcion& ev) {
    CPercepcion& p = *aleman->Percepcion();
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
    return aleman->ReaccionaAEvento(false);
  }
  // A shot heard at (120, 120) naming `pNombrado`; the sound's emitter is the named unit unless
  // given (a German's shot names his target).
  bool Disparo(CBicho* pNombrado, CBicho* pEmisor = nullptr) {
    EventoPercepcion ev;
    ev.m_iId = EV_OIR_DISPARO;
    ev.m_Pos = {{120, 120, 0}, suelo};
    ev.m_pAsociado = pNombrado;
    ev.m_Reaccion.pBicho = pEmisor ? pEmisor : pNombrado;
    return Evento(ev);
  }
  bool Cadaver(int32_t iId = EV_VEB_CADAVER_RECIENTE) {
    EventoPercepcion ev;
    ev.m_iId = iId;
    ev.m_Target.SetBicho(&muerto);
    ev.m_Pos = muerto.m_Pos;
    return Evento(ev);
  }
  TPisadaEvento Huella(float fAngulo, TVector3 v = {100, 200, 0}) {
    TPisadaEvento h;
    h.pDueno = &tirador;
    h.fAngulo = fAngulo;
    h.iValor = 7;
    h.iNumero = 3;
    h.Pos = {v, suelo};
    return h;
  }
  bool VePisada(const TPisadaEvento& h) {
    EventoPercepcion ev;
    ev.m_iId = EV_VEB_PISADA;
    ev.m_Pisada = h;
    ev.m_Pos = h.Pos;
    return Evento(ev);
  }
  int32_t Sub() const { return Estados().eSubIndep; }
  bool En(int32_t eSti) const { return Estados().eGlobal == STG_INDEPENDIENTE && Estados().eIndep == eSti; }

  mundo_prueba::MundoPublicado publicado;
  std::unique_ptr<CMapasSectores> mapas;
  CSector* suelo = nullptr;
  GestorEstadosLogicos gel;
  BichoLlamado tirador, muerto, asesino, franco, francoLejos;
};

// The guards of the rows that lead to these reactions: footprints for one who may leave and is
// not busy; a shot from someone lying low or crouching (in nothing) and a corpse killed by such a
// one, only in an invasion.
TEST_F(AlemanPisadas, EventRowsEnterTheHiddenShooterOrTheFootprints) {
  enum Que { PISADA, DISPARO, CADAVER };
  struct Caso {
    const char* szNombre;
    Que eQue;
    const char* szDatos;
    bool bInvasion, bOcupado;
    int32_t ePostura, iCausa;
    bool bEnCabina;
    int32_t eSti;  // STI_NULO: the soldier keeps his post; -1: anything but the hidden shooter
  };
  const Caso casos[] = {
      {"footprints", PISADA, kPuedeSalir, false, false, EL_NORMAL, 0, false, STI_ATENDIENDO_PISADAS},
      {"footprints, tied to his post", PISADA, kQuieto, false, false, EL_NORMAL, 0, false, STI_NULO},
      {"footprints, busy", PISADA, kPuedeSalir, false, true, EL_NORMAL, 0, false, STI_NULO},
      {"shot lying, invasion", DISPARO, kPuedeSalir, true, false, EL_TUMBADO, 0, false, STI_ATENDIENDO_ENEMIGO_AGACHADO},
      {"shot crouching, invasion", DISPARO, kPuedeSalir, true, false, EL_AGACHADO, 0, false,
       STI_ATENDIENDO_ENEMIGO_AGACHADO},
      {"shot crouching, invasion, tied", DISPARO, kQuieto, true, false, EL_AGACHADO, 0, false,
       STI_ATENDIENDO_ENEMIGO_AGACHADO},
      {"shot standing, invasion", DISPARO, kPuedeSalir, true, false, EL_NORMAL, 0, false, STI_ATENDIENDO_DISPARO},
      {"shot kneeling, invasion", DISPARO, kPuedeSalir, true, false, EL_ARRODILLADO, 0, false, STI_ATENDIENDO_DISPARO},
      {"shot lying in a cabin", DISPARO, kPuedeSalir, true, false, EL_TUMBADO, 0, true, STI_ATENDIENDO_DISPARO},
      {"shot lying, no invasion", DISPARO, kPuedeSalir, false, false, EL_TUMBADO, 0, false, STI_ATENDIENDO_DISPARO},
      {"shot lying, busy", DISPARO, kPuedeSalir, true, true, EL_TUMBADO, 0, false, STI_NULO},
      {"corpse of a crouching killer, invasion", CADAVER, kPuedeSalir, true, false, EL_NORMAL, 1, false,
       STI_ATENDIENDO_ENEMIGO_AGACHADO},
      {"corpse of a crouching killer, no invasion", CADAVER, kPuedeSalir, false, false, EL_NORMAL, 1, false, -1},
      {"corpse of a window killer, invasion", CADAVER, kPuedeSalir, true, false, EL_NORMAL, 2, false, -1},
      {"corpse of a crouching killer, busy", CADAVER, kPuedeSalir, true, true, EL_NORMAL, 1, false, STI_NULO},
  };
  CBicho cabina;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    Soldado(c.szDatos, c.bInvasion);
    Postura(c.ePostura);
    muerto.m_iAuxMuerte = c.iCausa;
    tirador.m_pHabitaculoDentro = c.bEnCabina ? &cabina : nullptr;
    if (c.bOcupado) aleman->Disparador()->m_uEstado = GestorDisparador::ST_EJECUTANDO;
    const bool bTomado = c.eQue == PISADA ? VePisada(Huella(90)) : c.eQue == DISPARO ? Disparo(&tirador) : Cadaver();
    if (c.eSti == STI_NULO) {
      EXPECT_FALSE(bTomado);
      EXPECT_TRUE(EnBase());
    } else if (c.eSti == -1) {
      EXPECT_FALSE(En(STI_ATENDIENDO_ENEMIGO_AGACHADO));
    } else if (c.eSti == STI_ATENDIENDO_ENEMIGO_AGACHADO && c.szDatos == kQuieto) {
      EXPECT_TRUE(bTomado);
      EXPECT_TRUE(EnBase()) << "entered and left at once";
    } else {
      EXPECT_TRUE(bTomado);
      EXPECT_TRUE(En(c.eSti));
    }
  }
  tirador.m_pHabitaculoDentro = nullptr;
}

// The shooter lying low: the nearest sniper is called to the shooter, the soldier runs at 3.0 to
// 40 beyond him, crouching, his eyes on the shooter; done or failed, he looks to both sides for 200
// ticks and takes up his post.
TEST_F(AlemanPisadas, AHiddenShooterIsRunPastThenLookedForOnBothSides) {
  for (bool bFalla : {false, true}) {
    SCOPED_TRACE(bFalla);
    Soldado(kPuedeSalir, true);
    franco.mensajes.clear();
    francoLejos.mensajes.clear();
    ASSERT_TRUE(Disparo(&tirador));
    ASSERT_TRUE(En(STI_ATENDIENDO_ENEMIGO_AGACHADO));
    EXPECT_EQ(Sub(), SSTI_AEA_YENDO);
    EXPECT_EQ(aleman->Agachado().pBicho, &tirador);
    EXPECT_EQ(aleman->Agachado().pos.vPos.y, 160.0f) << "the shooter's place, not the shot's";
    ASSERT_EQ(franco.mensajes, std::vector<int32_t>{MSG_FRANCOTIRADOR_ACUDE_A_POS}) << "the nearer sniper";
    EXPECT_TRUE(francoLejos.mensajes.empty());
    EXPECT_EQ(franco.vLlamada.y, 160.0f);
    ASSERT_FALSE(pt->pedidos.empty());
    EXPECT_EQ(pt->velocidades.back(), 3.0f);
    EXPECT_NEAR(pt->pedidos.back().x, 100.0f, 1e-3f);
    EXPECT_NEAR(pt->pedidos.back().y, 200.0f, 1e-3f) << "40 beyond the place";
    EXPECT_EQ(aleman->Vigila()->GetEstadoEjecucion(), Vigilador::APROX_A_PUNTO_SIEMPRE);
    AcabaPaseo(bFalla);
    EXPECT_EQ(Sub(), SSTI_AEA_MIRANDO_ALREDEDOR);
    EXPECT_EQ(aleman->Agachado().iCuenta, 200);
    EXPECT_EQ(Hasta([&] { return EnBase(); }), 200);
  }
}

// A corpse left by a crouching killer: the sniper is called to the killer, the soldier runs past
// the corpse; one tied to his post marks the corpse attended and stays (a live shooter is not
// marked).
TEST_F(AlemanPisadas, ACorpseCallsTheSniperToItsKillerOrIsMarkedAttended) {
  Soldado(kPuedeSalir, true);
  asesino.m_Pos.vPos = {20, 380, 0};
  ASSERT_TRUE(Cadaver());
  ASSERT_TRUE(En(STI_ATENDIENDO_ENEMIGO_AGACHADO));
  EXPECT_EQ(aleman->Agachado().pLlamada, &asesino);
  EXPECT_EQ(francoLejos.mensajes, std::vector<int32_t>{MSG_FRANCOTIRADOR_ACUDE_A_POS}) << "nearest to the killer";
  EXPECT_TRUE(franco.mensajes.empty());
  EXPECT_EQ(francoLejos.vLlamada.y, 380.0f);
  EXPECT_NEAR(pt->pedidos.back().x, 200.0f, 1e-3f) << "40 beyond the corpse";

  for (bool bMuerto : {true, false}) {
    SCOPED_TRACE(bMuerto);
    Soldado(kQuieto, true);
    franco.mensajes.clear();
    francoLejos.mensajes.clear();
    CPercepcion& p = *aleman->Percepcion();
    p.m_aCadaveres.push_back({&muerto, 0});
    p.m_aCadaveres.push_back({&tirador, 0});
    if (bMuerto)
      ASSERT_TRUE(Cadaver());
    else
      ASSERT_TRUE(Disparo(&tirador));
    EXPECT_TRUE(EnBase());
    EXPECT_TRUE(pt->pedidos.empty()) << "no run";
    EXPECT_TRUE(franco.mensajes.empty() && francoLejos.mensajes.empty()) << "no sniper called";
    uint8_t bAtendido = 0;
    ASSERT_TRUE(p.BuscaCadaver(bMuerto ? static_cast<CBicho*>(&muerto) : &tirador, &bAtendido));
    EXPECT_EQ(bAtendido, bMuerto ? 1 : 0);
  }
}

// The place kept for a shooter lying low: his own when the soldier may leave or he is in the
// soldier's scenario, else the shot's.
TEST_F(AlemanPisadas, TheShootersPlaceIsHisOwnUnlessOutOfReachAndOutOfTheScenario) {
  struct Caso {
    const char* szDatos;
    bool bEnEscenario;
    float fY;
  };
  const Caso casos[] = {{kPuedeSalir, true, 160.0f}, {kPuedeSalir, false, 160.0f}, {kQuieto, true, 160.0f},
                        {kQuieto, false, 120.0f}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.szDatos << " in scenario " << c.bEnEscenario);
    Soldado(c.szDatos, true);
    tirador.m_Pos.pSector = c.bEnEscenario ? suelo : nullptr;
    ASSERT_TRUE(Disparo(&tirador));
    EXPECT_EQ(aleman->Agachado().pBicho, &tirador);
    EXPECT_EQ(aleman->Agachado().pos.vPos.y, c.fY);
  }
  tirador.m_Pos.pSector = suelo;
}

// The heard shot's place follows the same rule: the shooter's own when he sits in nothing and the
// soldier may leave or he is in the soldier's scenario, else the shot's; walked to or stared at.
TEST_F(AlemanPisadas, AHeardShotIsAttendedAtTheShootersPlaceByTheSameRule) {
  struct Caso {
    const char* szNombre;
    const char* szDatos;
    bool bInvasion, bNombrado, bEnEscenario, bEnCabina;
    int32_t ePostura, eSub;
    float fY;  // 160 the shooter's place, 120 the shot's
    bool bNombraAlTirador = true;  // else the event names the shooter's target
  };
  const Caso casos[] = {
      {"may leave, shooter here", kPuedeSalir, false, true, true, false, EL_NORMAL, SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO,
       160.0f},
      {"may leave, shooter elsewhere", kPuedeSalir, false, true, false, false, EL_NORMAL,
       SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO, 160.0f},
      {"tied, shooter here", kQuieto, false, true, true, false, EL_NORMAL, SSTI_ATD_MIRANDO_FIJO, 160.0f},
      {"tied, shooter elsewhere", kQuieto, false, true, false, false, EL_NORMAL, SSTI_ATD_MIRANDO_FIJO, 120.0f},
      {"may leave, shooter in a cabin", kPuedeSalir, false, true, true, true, EL_NORMAL,
       SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO, 120.0f},
      {"may leave, no shooter named", kPuedeSalir, false, false, true, false, EL_NORMAL,
       SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO, 120.0f},
      {"tied, shooter standing, invasion", kQuieto, true, true, true, false, EL_NORMAL, SSTI_ATD_MIRANDO_FIJO, 160.0f},
      {"lying in a cabin, invasion", kPuedeSalir, true, true, true, true, EL_TUMBADO,
       SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO, 120.0f},
      {"may leave, a German's target named", kPuedeSalir, false, true, true, false, EL_NORMAL,
       SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO, 120.0f, false},
      {"a German's target named, invasion", kPuedeSalir, true, true, true, false, EL_TUMBADO,
       SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO, 120.0f, false},
  };
  CBicho cabina;
  CBicho suTirador;  // the German who fired at the named unit
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    Soldado(c.szDatos, c.bInvasion);
    Postura(c.ePostura);
    tirador.m_Pos.pSector = c.bEnEscenario ? suelo : nullptr;
    tirador.m_pHabitaculoDentro = c.bEnCabina ? &cabina : nullptr;
    pt->pedidos.clear();
    ASSERT_TRUE(Disparo(c.bNombrado ? &tirador : nullptr, c.bNombraAlTirador ? nullptr : &suTirador));
    ASSERT_TRUE(En(STI_ATENDIENDO_DISPARO));
    EXPECT_EQ(Sub(), c.eSub);
    EXPECT_EQ(aleman->Oido().posDisparo.vPos.y, c.fY);
    if (c.eSub == SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO) {
      ASSERT_FALSE(pt->pedidos.empty());
      EXPECT_EQ(pt->pedidos.back().y, c.fY) << "walked to";
    } else {
      EXPECT_TRUE(pt->pedidos.empty()) << "only stared at";
    }
  }
  tirador.m_Pos.pSector = suelo;
  tirador.m_pHabitaculoDentro = nullptr;
}

// The sniper called: living, marked, nearest in 3-D, the first of equals; none at all is no call.
TEST_F(AlemanPisadas, TheNearestLivingSniperIsCalled) {
  struct Caso {
    const char* szNombre;
    TVector3 vFranco, vLejos;
    uint32_t uMuerto;  // flags of the nearer one
    const CBicho* pEsperado;
  };
  const Caso casos[] = {
      {"nearer", {300, 250, 0}, {0, 400, 0}, 0, &franco},
      {"nearer only in 3-D", {110, 110, 200}, {0, 0, 0}, 0, &francoLejos},
      {"equal: the first in the list", {200, 200, 0}, {0, 0, 0}, 0, &francoLejos},
      {"the nearer is dead", {300, 250, 0}, {0, 400, 0}, FL_BICHO_MUERTO, &francoLejos},
      {"the nearer is dying", {300, 250, 0}, {0, 400, 0}, FL_BICHO_MURIENDO, &francoLejos},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    franco.m_Pos.vPos = c.vFranco;
    francoLejos.m_Pos.vPos = c.vLejos;
    franco.m_uFlagsBicho = FL_FRANCOTIRADOR_ALEMAN | c.uMuerto;
    EXPECT_EQ(CAlemanScript::FrancotiradorMasCercano({100, 100, 0}), c.pEsperado);
  }
  // No living sniper: no call, and the soldier still runs past the place.
  franco.m_uFlagsBicho = FL_FRANCOTIRADOR_ALEMAN | FL_BICHO_MUERTO;
  francoLejos.m_uFlagsBicho = 0;
  EXPECT_EQ(CAlemanScript::FrancotiradorMasCercano({100, 100, 0}), nullptr);
  Soldado(kPuedeSalir, true);
  franco.mensajes.clear();
  ASSERT_TRUE(Disparo(&tirador));
  EXPECT_TRUE(franco.mensajes.empty() && francoLejos.mensajes.empty());
  EXPECT_EQ(Sub(), SSTI_AEA_YENDO);
  EXPECT_FALSE(pt->pedidos.empty());
}

// Where footprints send the soldier: 10 ahead in their direction (any angle, wrapped), at their
// height and in the sector the walk ends in; into the block, one unit past where the walk stops.
TEST_F(AlemanPisadas, FootprintsPointTenAheadOrJustPastAWall) {
  struct Caso {
    float fAngulo;
    TVector3 v, vEsperado;
  };
  const Caso casos[] = {
      {0.0f, {100, 200, 0}, {110, 200, 0}},   {90.0f, {100, 200, 0}, {100, 210, 0}},
      {180.0f, {100, 200, 0}, {90, 200, 0}},  {-90.0f, {100, 200, 0}, {100, 190, 0}},
      {270.0f, {100, 200, 0}, {100, 190, 0}}, {450.0f, {100, 200, 0}, {100, 210, 0}},
      {0.0f, {395, 200, 0}, {400.8f, 200, 0}},  // the walk stops 0.2 short of the block's side
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.fAngulo << " from x " << c.v.x);
    const TDescriptorPos d = CAlemanScript::DestinoPisadas(Huella(c.fAngulo, c.v));
    EXPECT_NEAR(d.vPos.x, c.vEsperado.x, 1e-3f);
    EXPECT_NEAR(d.vPos.y, c.vEsperado.y, 1e-3f);
    EXPECT_EQ(d.vPos.z, 0.0f);
    EXPECT_EQ(d.pSector, suelo);
  }
  // A footprint without a sector: no sector to walk to (the walk that follows fails).
  TPisadaEvento h = Huella(0.0f);
  h.Pos.pSector = nullptr;
  EXPECT_EQ(CAlemanScript::DestinoPisadas(h).pSector, nullptr);
}

// Footprints: walk at 5.5 where they point, look round, turn their way, play the search with the
// searching icon, then the post; a failed walk ends at once; a failed turn still searches.
TEST_F(AlemanPisadas, FootprintsAreWalkedLookedRoundTurnedToAndSearched) {
  Soldado(kPuedeSalir);
  ASSERT_TRUE(VePisada(Huella(90)));
  ASSERT_TRUE(En(STI_ATENDIENDO_PISADAS));
  EXPECT_EQ(Sub(), SSTI_ATP_YENDO_HASTA_PISADA);
  EXPECT_EQ(aleman->Pisada().pDueno, &tirador);
  EXPECT_EQ(pt->velocidades.back(), 5.5f);
  EXPECT_NEAR(pt->pedidos.back().y, 210.0f, 1e-3f);
  AcabaPaseo(false);
  EXPECT_EQ(Sub(), SSTI_ATP_MIRANDO_LADOS);
  EXPECT_EQ(aleman->Vigila()->GetEstadoEjecucion(), Vigilador::MIRANDO_ALREDEDOR);
  motor.traza.clear();
  ASSERT_GT(Hasta([&] { return Sub() != SSTI_ATP_MIRANDO_LADOS; }), 0);
  EXPECT_EQ(Sub(), SSTI_ATP_ENCARANDO);
  EXPECT_NE(motor.traza.find("Gira(1073741824,0)"), std::string::npos) << motor.traza;
  ASSERT_GT(Hasta([&] { return Sub() != SSTI_ATP_ENCARANDO; }), 0);
  EXPECT_EQ(Sub(), SSTI_ATP_BUSCANDO);
  EXPECT_EQ(bicho.m_uFlagsCursor & 0xEu, 0xEu);
  // The search sequence is not in the unit's animation: it ends at once.
  EXPECT_EQ(Hasta([&] { return EnBase(); }, 3), 1);

  Soldado(kPuedeSalir);
  ASSERT_TRUE(VePisada(Huella(90)));
  pt->estados.push_back(PathTool::FALLADO);
  EXPECT_EQ(Hasta([&] { return !En(STI_ATENDIENDO_PISADAS); }, 4), 2) << "a failed walk ends the reaction";
  EXPECT_TRUE(EnBase());

  Soldado(kPuedeSalir);
  ASSERT_TRUE(VePisada(Huella(90)));
  AcabaPaseo(false);
  ASSERT_GT(Hasta([&] { return Sub() != SSTI_ATP_MIRANDO_LADOS; }), 0);
  ASSERT_EQ(Sub(), SSTI_ATP_ENCARANDO);
  for (int i = 0; i < 4 && Sub() == SSTI_ATP_ENCARANDO; ++i) {
    motor.m_eEstadoOrden = Motor::FALLADO;
    aleman->Run();
  }
  EXPECT_EQ(Sub(), SSTI_ATP_BUSCANDO) << "a failed turn still searches";
}

// With the weapon out, footprints wait for it to be holstered and are then followed with the record
// kept; the hidden shooter (who may be shot at) is entered at once, weapon out.
TEST_F(AlemanPisadas, FootprintsWaitForTheHolsterTheHiddenShooterDoesNot) {
  Soldado(kPuedeSalir);
  aleman->Disparador()->m_bDesenfundada = 1;
  ASSERT_TRUE(VePisada(Huella(180)));
  ASSERT_EQ(Estados().eGlobal, STG_ENFUNDAR);
  EXPECT_TRUE(pt->pedidos.empty());
  aleman->Disparador()->m_uEstado = GestorDisparador::ST_CUMP_ENFUNDA;
  aleman->Percepcion()->m_bCabezaNueva = 0;
  Tick();
  ASSERT_TRUE(En(STI_ATENDIENDO_PISADAS));
  EXPECT_EQ(Sub(), SSTI_ATP_YENDO_HASTA_PISADA);
  EXPECT_EQ(aleman->Pisada().fAngulo, 180.0f);
  ASSERT_FALSE(pt->pedidos.empty());
  EXPECT_NEAR(pt->pedidos.back().x, 90.0f, 1e-3f);

  Soldado(kPuedeSalir, true);
  aleman->Disparador()->m_bDesenfundada = 1;
  ASSERT_TRUE(Disparo(&tirador));
  EXPECT_TRUE(En(STI_ATENDIENDO_ENEMIGO_AGACHADO));
  EXPECT_EQ(Sub(), SSTI_AEA_YENDO);
}

// Leaving either reaction for another takes its icon down and frees the head; the search's player
// is stopped.
TEST_F(AlemanPisadas, LeavingForAnotherReactionCleansUp) {
  Soldado(kPuedeSalir, true);
  ASSERT_TRUE(Disparo(&tirador));
  EXPECT_TRUE(bicho.m_uFlagsCursor & 0x8u) << "distractible";
  EventoPercepcion ev;
  ev.m_iId = EV_OIR_EXPLOSION;
  ev.m_Reaccion.Pos = ev.m_Pos = {{100, 120, 0}, suelo};
  ASSERT_TRUE(Evento(ev));
  EXPECT_TRUE(En(STI_ATENDIENDO_EXPLOSION));

  Soldado(kPuedeSalir);
  ASSERT_TRUE(VePisada(Huella(90)));
  AcabaPaseo(false);
  ASSERT_GT(Hasta([&] { return Sub() == SSTI_ATP_ENCARANDO; }), 0);
  ASSERT_TRUE(Evento(ev));
  EXPECT_TRUE(En(STI_ATENDIENDO_EXPLOSION));
}

// A save in each sub-state loads and saves back byte for byte, with the reaction's fields.
TEST_F(AlemanPisadas, ASaveInEachSubStateRoundTrips) {
  const auto Comprueba = [&](const char* szDonde) {
    SCOPED_TRACE(szDonde);
    const std::vector<uint8_t> datos = Graba(*aleman);
    CAlemanScript cargado;
    RecargaAles(datos, cargado);
    EXPECT_EQ(cargado.Estados().eIndep, Estados().eIndep);
    EXPECT_EQ(cargado.Estados().eSubIndep, Sub());
    const TEnemigoAgachado &a = cargado.Agachado(), &b = aleman->Agachado();
    EXPECT_EQ(a.pBicho, b.pBicho);
    EXPECT_EQ(a.pLlamada, b.pLlamada);
    EXPECT_EQ(a.pos.vPos.y, b.pos.vPos.y);
    EXPECT_EQ(a.iCuenta, b.iCuenta);
    const TPisadaEvento &p = cargado.Pisada(), &q = aleman->Pisada();
    EXPECT_EQ(p.pDueno, q.pDueno);
    EXPECT_EQ(p.fAngulo, q.fAngulo);
    EXPECT_EQ(p.iValor, q.iValor);
    EXPECT_EQ(p.iNumero, q.iNumero);
    EXPECT_EQ(p.Pos.vPos.y, q.Pos.vPos.y);
    cargado.Desliga();
    bicho.m_pMotor = &motor;
  };
  Soldado(kPuedeSalir, true);
  ASSERT_TRUE(Cadaver());
  Comprueba("33");
  AcabaPaseo(false);
  for (int i = 0; i < 17; ++i) Tick();
  Comprueba("34");
  Soldado(kPuedeSalir);
  ASSERT_TRUE(VePisada(Huella(135)));
  Comprueba("53");
  AcabaPaseo(false);
  Comprueba("54");
  ASSERT_GT(Hasta([&] { return Sub() == SSTI_ATP_ENCARANDO; }), 0);
  Comprueba("55");
}

// Loaded where he was saved, the soldier goes on from there: the look to both sides keeps its
// count, the turn to the footprints ends in the search.
TEST_F(AlemanPisadas, ALoadedSoldierGoesOnWhereHeWasSaved) {
  Soldado(kPuedeSalir, true);
  ASSERT_TRUE(Disparo(&tirador));
  AcabaPaseo(false);
  ASSERT_EQ(Sub(), SSTI_AEA_MIRANDO_ALREDEDOR);
  for (int i = 0; i < 50; ++i) Tick();
  ASSERT_EQ(aleman->Agachado().iCuenta, 150);
  Recarga(Graba(*aleman));
  ASSERT_TRUE(En(STI_ATENDIENDO_ENEMIGO_AGACHADO));
  EXPECT_EQ(Hasta([&] { return EnBase(); }), 150);

  Soldado(kPuedeSalir);
  ASSERT_TRUE(VePisada(Huella(90)));
  AcabaPaseo(false);
  ASSERT_GT(Hasta([&] { return Sub() == SSTI_ATP_ENCARANDO; }), 0);
  Recarga(Graba(*aleman));
  ASSERT_TRUE(En(STI_ATENDIENDO_PISADAS));
  EXPECT_EQ(aleman->Pisada().fAngulo, 90.0f);
  EXPECT_GT(Hasta([&] { return Sub() == SSTI_ATP_BUSCANDO; }, 5), 0);
  EXPECT_GT(Hasta([&] { return EnBase(); }, 3), 0);
}

// The corpus seeds of these reactions load in their state and save back byte for byte.
TEST_F(AlemanPisadas, TheCorpusSeedsLoadInTheirState) {
  CBicho soldado, a;
  soldado.SetToken("SOLDADO");
  a.SetToken("A");
  mundo.bichos = {&soldado, &a};
  struct Caso {
    const char* szSemilla;
    int32_t eSti, eSub, iCuenta;
  };
  const Caso casos[] = {
      {"aea_yendo", STI_ATENDIENDO_ENEMIGO_AGACHADO, SSTI_AEA_YENDO, 0},
      {"aea_mirando_alrededor", STI_ATENDIENDO_ENEMIGO_AGACHADO, SSTI_AEA_MIRANDO_ALREDEDOR, 120},
      {"atp_yendo", STI_ATENDIENDO_PISADAS, SSTI_ATP_YENDO_HASTA_PISADA, 0},
      {"atp_mirando_lados", STI_ATENDIENDO_PISADAS, SSTI_ATP_MIRANDO_LADOS, 0},
      {"atp_encarando", STI_ATENDIENDO_PISADAS, SSTI_ATP_ENCARANDO, 0},
      {"atp_buscando", STI_ATENDIENDO_PISADAS, SSTI_ATP_BUSCANDO, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    CAlemanScript cargado;
    ASSERT_NO_FATAL_FAILURE(CargaSemillaAles(std::string("pisadas_") + c.szSemilla, cargado));
    EXPECT_EQ(cargado.Estados().eGlobal, STG_INDEPENDIENTE);
    EXPECT_EQ(cargado.Estados().eIndep, c.eSti);
    EXPECT_EQ(cargado.Estados().eSubIndep, c.eSub);
    if (c.eSti == STI_ATENDIENDO_ENEMIGO_AGACHADO) {
      EXPECT_EQ(cargado.Agachado().pBicho, &a);
      EXPECT_EQ(cargado.Agachado().pLlamada, &a);
      EXPECT_EQ(cargado.Agachado().pos.vPos.x, 300.0f);
      EXPECT_EQ(cargado.Agachado().iCuenta, c.iCuenta);
    } else {
      EXPECT_EQ(cargado.Pisada().pDueno, &a);
      EXPECT_EQ(cargado.Pisada().fAngulo, 90.0f);
      EXPECT_EQ(cargado.Pisada().iNumero, 3);
      EXPECT_EQ(cargado.Pisada().Pos.vPos.x, 300.0f);
    }
    cargado.Desliga();
  }
}

}  // namespace

}  // namespace VELTA_UNICO
