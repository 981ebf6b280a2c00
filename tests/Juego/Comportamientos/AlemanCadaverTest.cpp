// A German script soldier and the units it finds lying down: a body (walked past, looked at, the
// killer looked for, the alarm raised once), the enemy it has just killed (looked at unless
// dragged away) and a stunned or tied comrade (freed and woken 69 ticks later). Each case runs on
// the scripted path tool and motor of the heard-reaction tests, in a published world with alarm
// zones and a logical-sound record; the saved record is taken in every sub-state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../PruebaSectores.h"
#include "AlemanOidoPrueba.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonasAlarma.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"

namespace VELTA_UNICO {

namespace {

// A unit that keeps the messages it receives, with their parameters.
struct BichoAtento : CBicho {
  std::vector<std::pair<int32_t, intptr_t>> mensajes;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.emplace_back(iMensaje, iParam);
    return 0;
  }
  bool Recibio(int32_t iMensaje) const {
    return std::any_of(mensajes.begin(), mensajes.end(), [&](const auto& m) { return m.first == iMensaje; });
  }
};

struct SonidosLogicos : ISonidosLogicos {
  std::vector<uint32_t> emitidos;
  int32_t Init() override { return 0; }
  void Run() override {}
  int32_t SetRadio(uint32_t, float) override { return 0; }
  bool Emite(uint32_t uFli, const TVector3&, CSector*, IBicho*) override {
    emitidos.push_back(uFli);
    return true;
  }
};

// A sight whose point test and one seen unit the case sets.
struct VistaPrueba : Vista {
  bool ve = false;
  CBicho* visto = nullptr;
  bool VePunto(const TVector3&) const override { return ve; }
  int32_t GetNumBichosVistos() const override { return visto ? 1 : 0; }
  IBicho* GetBichoVisto(int32_t) const override { return visto; }
};

// The game's sequence of that name (a unit without an animation ends it at once).
int32_t Secuencia(const char* sz) { return FindGlobalSequence(sz, false); }

constexpr const char* kPuedeSalir = "[ ]";
constexpr const char* kQuieto = "[ .QUEDARSE_EN_EL_SITIO 1 ]";
constexpr int32_t kTiempoCadaver = 3;

struct AlemanCadaver : AlemanOido {
  void SetUp() override {
    AlemanOido::SetUp();
    {
      test_support::LogCapture log;
      zonas.Init();
    }
    publicado.mundo.m_pGestorZonasAlarma = &zonas;
    publicado.mundo.m_pSonidosLogicos = &sonidos;
    bicho.m_eBando = ALEMAN;
    for (auto [p, sz] : {std::pair{&cadaver, "CADAVER"}, {&otro, "OTRO"}, {&companero, "COMPANERO"}}) {
      p->SetToken(sz);
      mundo.bichos.push_back(p);
    }
    cadaver.m_eBando = ALIADO;
    cadaver.m_uFlagsBicho |= FL_BICHO_MUERTO;
    cadaver.m_Pos = {{100, 200, 0}, nullptr};
    otro.m_eBando = ALEMAN;
    companero.m_eBando = ALEMAN;
    companero.m_Pos = {{100, 300, 0}, &sector};
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 1000, 0));
    ASSERT_TRUE(mapas);
    suelo = mapas->GetMapa(0)->GetSector2D(100, 100);
    ASSERT_TRUE(suelo);
  }
  void TearDown() override {
    Para();
    mundo.mapa = nullptr;
    bicho.m_Pos.pSector = nullptr;
    bicho.m_iEscenario = -1;
    publicado.mundo.m_pGestorZonasAlarma = nullptr;
    publicado.mundo.m_pSonidosLogicos = nullptr;
    publicado.mundo.m_lBichos.m_Lista.Vacia();
    bicho.m_pVista = nullptr;
    AlemanOido::TearDown();
  }
  // At its post, with TIEMPO_CADAVER 3; the body is in the perception's list, not yet attended.
  void Listo(const char* szDatos = kPuedeSalir) {
    EnPuesto(szDatos);
    const_cast<TConfigAleman&>(aleman->Config()).tiempos.iTiempoCadaver = kTiempoCadaver;
    publicado.mundo.m_GestorSonidosFisicos.Fin();  // the voices preloaded at the start would log nothing
    aleman->Percepcion()->m_aCadaveres.assign(1, TCadaverIgnorable{&cadaver, 0});
    pt->pedidos.clear();
    pt->velocidades.clear();
  }
  // The perception's head is a new event of this kind on the unit; the soldier takes it or not.
  bool Ve(int32_t iId, CBicho* p) {
    CPercepcion& per = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = iId;
    if (p) ev.m_Target.SetBicho(p);
    if (p) ev.m_Pos = p->m_Pos;
    per.m_aCola.assign(1, ev);
    per.m_bCabezaNueva = 1;
    return aleman->ReaccionaAEvento(false);
  }
  bool Atendido() const { return aleman->Percepcion()->m_aCadaveres.at(0).bAtendido != 0; }
  void Camina(bool bFalla) { pt->estados.push_back(bFalla ? PathTool::FALLADO : PathTool::CUMPLIDO); }
  int32_t Sub() const { return Estados().eSubIndep; }
  bool Alarma() const {
    return std::count(sonidos.emitidos.begin(), sonidos.emitidos.end(), SECodigo("ALAR")) > 0;
  }
  // Straight to the look-about: the walk past the body fails.
  void HastaMirarAlrededor() {
    ASSERT_TRUE(Ve(EV_VEB_CADAVER_RECIENTE, &cadaver));
    ASSERT_EQ(Sub(), SSTI_ATC_YENDO_HASTA_PX);
    Camina(true);
    ASSERT_GT(Hasta([&] { return Sub() == SSTI_ATC_MIRANDO_ALREDEDOR; }, 5), 0);
  }

  mundo_prueba::MundoPublicado publicado;
  CGestorZonasAlarma zonas;
  SonidosLogicos sonidos;
  BichoAtento cadaver, otro, companero;
  VistaPrueba vista;  // the soldier's sight in the cases that set it
  std::unique_ptr<CMapasSectores> mapas;  // a floor of one square, for the cases that walk on one
  CSector* suelo = nullptr;
  // The soldier stands on the floor, in its scenario, seeing his comrade.
  void EnSuelo() {
    mundo.mapa = mapas->GetMapa(0);
    bicho.m_Pos.pSector = suelo;
    bicho.m_iEscenario = suelo->GetIndiceEscenario();
    vista.visto = &companero;
    bicho.m_pVista = &vista;
  }
};

// A body met: the soldier walks 40 past it at 3.0, looks sideways 25 ticks, walks to 10 short of
// it, stares TIEMPO_CADAVER ticks and looks at it, looks about, then raises the alarm: an alarm zone
// where he stands, the body's alarm giver, "ALAR" heard, and back to his post.
TEST_F(AlemanCadaver, ABodyIsWalkedPastLookedAtAndTheAlarmRaised) {
  Listo();
  ASSERT_TRUE(Ve(EV_VEB_CADAVER_RECIENTE, &cadaver));
  ASSERT_EQ(Estados().eIndep, STI_ATENDIENDO_CADAVER);
  EXPECT_EQ(Sub(), SSTI_ATC_YENDO_HASTA_PX);
  EXPECT_TRUE(aleman->HayIcono());
  ASSERT_FALSE(pt->pedidos.empty());
  EXPECT_EQ(pt->pedidos.back().y, 240.0f);
  EXPECT_EQ(pt->velocidades.back(), 3.0f);
  EXPECT_FALSE(Atendido());
  Camina(false);
  ASSERT_GT(Hasta([&] { return aleman->Cadaver().bMirandoLados != 0; }, 5), 0);
  EXPECT_TRUE(Atendido()) << "reached: the perception raises it no more";
  EXPECT_EQ(Hasta([&] { return Sub() != SSTI_ATC_YENDO_HASTA_PX; }), 26) << "25 ticks sideways";
  ASSERT_EQ(Sub(), SSTI_ATC_YENDO_HASTA_CADAVER);
  EXPECT_EQ(pt->pedidos.back().y, 190.0f);
  EXPECT_EQ(pt->velocidades.back(), 3.0f);
  Camina(false);
  ASSERT_GT(Hasta([&] { return Sub() == SSTI_ATC_MIRANDO_CADAVER; }, 5), 0);
  EXPECT_FALSE(motor.apartable);
  EXPECT_EQ(aleman->Cadaver().iCuenta, kTiempoCadaver);
  EXPECT_EQ(Hasta([&] { return aleman->Reproductor()->GetSecuencia() == Secuencia("MIRAR_MUERTO"); }), kTiempoCadaver + 1);
  EXPECT_EQ(Hasta([&] { return Sub() != SSTI_ATC_MIRANDO_CADAVER; }), 1) << "a sequence without frames ends";
  ASSERT_EQ(Sub(), SSTI_ATC_MIRANDO_ALREDEDOR);
  EXPECT_TRUE(aleman->HayIcono());
  EXPECT_FALSE(Alarma());
  ASSERT_GT(Hasta([&] { return Sub() != SSTI_ATC_MIRANDO_ALREDEDOR; }), 0);
  ASSERT_EQ(Sub(), SSTI_ATC_DANDO_ALARMA);
  EXPECT_FALSE(aleman->HayIcono());
  EXPECT_TRUE(Alarma()) << "no time marks: shouted at once";
  EXPECT_EQ(cadaver.m_pBichoAux7, &bicho);
  EXPECT_TRUE(zonas.EstaEnZona(bicho.m_Pos.vPos, bicho.m_iEscenario));
  EXPECT_TRUE(zonas.EstaEnZona({100, 499, 0}, bicho.m_iEscenario)) << "radius 400";
  EXPECT_FALSE(zonas.EstaEnZona({100, 501, 0}, bicho.m_iEscenario));
  EXPECT_EQ(aleman->Reproductor()->GetSecuencia(), Secuencia("GRITAR_ALARMA"));
  Tick();
  EXPECT_TRUE(EnBase());
  EXPECT_TRUE(motor.apartable);
}

// The entry, by the body's side, its alarm giver and whether the soldier may leave: AL08 only for
// a comrade nobody raised the alarm for; his own alarm's body or a post he may not leave end it
// (the body marked attended).
TEST_F(AlemanCadaver, TheEntryShoutsOnlyForAComradeNobodyRaisedTheAlarmFor) {
  enum Dador { NADIE, OTRO_VIVO, OTRO_MUERTO, YO };
  struct Caso {
    TBando eBando;
    Dador eDador;
    const char* szDatos;
    bool bReacciona, bAL08, bAtendido;
  };
  const Caso casos[] = {
      {ALEMAN, NADIE, kPuedeSalir, true, true, false},
      {ALEMAN, OTRO_VIVO, kPuedeSalir, true, false, false},
      {ALEMAN, OTRO_MUERTO, kPuedeSalir, true, false, false},
      {ALEMAN, YO, kPuedeSalir, false, false, false},
      {ALEMAN, NADIE, kQuieto, false, true, true},
      {ALIADO, NADIE, kPuedeSalir, true, false, false},
      {ALIADO, NADIE, kQuieto, false, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.eBando << " giver " << c.eDador << " " << c.szDatos);
    Listo(c.szDatos);
    cadaver.m_eBando = c.eBando;
    otro.m_uFlagsBicho = c.eDador == OTRO_MUERTO ? FL_BICHO_MUERTO : 0;
    cadaver.m_pBichoAux7 = c.eDador == NADIE ? nullptr : c.eDador == YO ? &bicho : &otro;
    test_support::LogCapture log;
    ASSERT_TRUE(Ve(EV_VEB_CADAVER_ANTIGUO, &cadaver));
    EXPECT_EQ(log.contains("AL08"), c.bAL08);
    EXPECT_EQ(Atendido(), c.bAtendido);
    if (!c.bReacciona) {
      EXPECT_TRUE(EnBase());
      EXPECT_TRUE(pt->pedidos.empty()) << "no walk";
      continue;
    }
    EXPECT_EQ(Estados().eIndep, STI_ATENDIENDO_CADAVER);
    EXPECT_EQ(Sub(), SSTI_ATC_YENDO_HASTA_PX) << "no killer's place known";
  }
}

// The end of the look-about, by the alarm zones near the soldier and the body's alarm giver: only
// the soldier who becomes the giver outside every zone shouts; a zone is added wherever none
// covered him; a diving soldier goes back without any of it.
TEST_F(AlemanCadaver, OnlyTheNewAlarmGiverOutsideEveryZoneShouts) {
  enum Dador { NADIE, OTRO_VIVO, OTRO_MUERTO };
  struct Caso {
    float fZona;  // distance of an earlier zone from the soldier; 0: none
    Dador eDador;
    bool bBuceando;
    bool bGrita;
    CBicho* AlarmGiver(BichoAtento& otro, CBicho& yo) const {
      return bBuceando ? (eDador == NADIE ? nullptr : &otro) : eDador == OTRO_VIVO ? &otro : &yo;
    }
  };
  const Caso casos[] = {
      {0, NADIE, false, true},        {399, NADIE, false, false},     {401, NADIE, false, true},
      {0, OTRO_VIVO, false, false},   {0, OTRO_MUERTO, false, true},  {399, OTRO_MUERTO, false, false},
      {0, NADIE, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "zone " << c.fZona << " giver " << c.eDador << " diving " << c.bBuceando);
    zonas.Fin();
    {
      test_support::LogCapture log;
      zonas.Init();
    }
    Listo();
    sonidos.emitidos.clear();
    if (c.fZona > 0) { ASSERT_TRUE(zonas.AnadeZona({100, 100 + c.fZona, 0}, bicho.m_iEscenario, 400.0f)); }
    otro.m_uFlagsBicho = c.eDador == OTRO_MUERTO ? FL_BICHO_MUERTO : 0;
    cadaver.m_pBichoAux7 = c.eDador == NADIE ? nullptr : &otro;
    HastaMirarAlrededor();
    bicho.m_eEstadoFisico = c.bBuceando ? FST_BUCEANDO : FST_ANDANDO;
    ASSERT_GT(Hasta([&] { return Sub() != SSTI_ATC_MIRANDO_ALREDEDOR || EnBase(); }), 0);
    EXPECT_EQ(Sub() == SSTI_ATC_DANDO_ALARMA, c.bGrita);
    EXPECT_EQ(EnBase(), !c.bGrita);
    EXPECT_EQ(Alarma(), c.bGrita);
    EXPECT_EQ(cadaver.m_pBichoAux7, c.AlarmGiver(otro, bicho));
    EXPECT_EQ(zonas.EstaEnZona(bicho.m_Pos.vPos, bicho.m_iEscenario), !c.bBuceando || (c.fZona > 0 && c.fZona <= 400));
    EXPECT_FALSE(aleman->HayIcono());
    bicho.m_eEstadoFisico = FST_ANDANDO;
  }
}

// A comrade's body with the killer's place known: the soldier runs to it watching that place; when
// the hidden place comes into sight he stops, faces it (the unit's heading set straight), and 5
// ticks later runs on to the body and stares at it.
TEST_F(AlemanCadaver, ForAComradeKilledFromAPlaceTheSoldierRunsWatchingIt) {
  bicho.m_pVista = &vista;
  Listo();
  cadaver.m_eBando = ALEMAN;
  cadaver.m_pBichoAux7 = &otro;
  cadaver.m_PosMuerte = {{0, 100, 0}, &sector};
  ASSERT_TRUE(Ve(EV_VEB_CADAVER_RECIENTE, &cadaver));
  ASSERT_EQ(Sub(), SSTI_ATC_YENDO_HASTA_ASESINO);
  EXPECT_EQ(pt->pedidos.back().y, 200.0f) << "to the body itself";
  EXPECT_EQ(pt->velocidades.back(), 5.5f);
  EXPECT_EQ(aleman->Cadaver().bVigilaAsesino, 1);
  ASSERT_EQ(aleman->Cadaver().bAsesinoOculto, 1) << "no free line from the soldier";
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(aleman->Cadaver().iCuentaEncarar, 0) << "not seen yet";
  vista.ve = true;
  const size_t nPedidos = pt->pedidos.size();
  Tick();
  EXPECT_EQ(aleman->Cadaver().iCuentaEncarar, 1);
  EXPECT_LT(DiferenciaAngular(bicho.m_aAngulo, 0x80000000u), 100u) << "facing the place straight";
  EXPECT_TRUE(bicho.m_uFlagsBicho & FL_BICHO_MOVIDO);
  EXPECT_TRUE(Atendido());
  EXPECT_EQ(Hasta([&] { return pt->pedidos.size() > nPedidos; }), 5);
  EXPECT_EQ(aleman->Cadaver().bAndaAAsesino, 1);
  EXPECT_EQ(pt->pedidos.back().y, 200.0f);
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(aleman->Cadaver().iCuentaEncarar, 0) << "faced once only";
  Camina(false);
  ASSERT_GT(Hasta([&] { return Sub() == SSTI_ATC_MIRANDO_CADAVER; }, 5), 0);
  EXPECT_FALSE(motor.apartable);

  // An allied body never sends him after the killer.
  Listo();
  cadaver.m_eBando = ALIADO;
  ASSERT_TRUE(Ve(EV_VEB_CADAVER_RECIENTE, &cadaver));
  EXPECT_EQ(Sub(), SSTI_ATC_YENDO_HASTA_PX);
  cadaver.m_PosMuerte = {{0, 0, 0}, nullptr};
  Para();
  bicho.m_pVista = nullptr;
}

// The enemy the soldier killed: he runs to 10 short of it at 5.5; lying where it fell he looks at
// it (not to be pushed meanwhile) and then about; dragged away, or the run failed, he only looks
// about; one that may not leave marks it attended and stays.
TEST_F(AlemanCadaver, AVictimDraggedAwayIsLookedForNotLookedAt) {
  struct Caso {
    const char* szDatos;
    bool bArrastrado, bFalla;
    std::vector<int32_t> subestados;
  };
  const Caso casos[] = {
      {kPuedeSalir, false, false, {SSTI_ATV_YENDO_HASTA_CADAVER, SSTI_ATV_MIRANDO_MUERTO, SSTI_ATV_MIRANDO_ALREDEDOR}},
      {kPuedeSalir, true, false, {SSTI_ATV_YENDO_HASTA_CADAVER, SSTI_ATV_MIRANDO_ALREDEDOR}},
      {kPuedeSalir, false, true, {SSTI_ATV_YENDO_HASTA_CADAVER, SSTI_ATV_MIRANDO_ALREDEDOR}},
      {kQuieto, false, false, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.szDatos << " dragged " << c.bArrastrado << " fails " << c.bFalla);
    Listo(c.szDatos);
    cadaver.m_Pos = {{100, 200, 0}, nullptr};
    CAlemanScript::TParamReaccion param;
    param.pBicho = &cadaver;
    ASSERT_TRUE(aleman->Reacciona(STI_ATENDIENDO_VICTIMA, param));
    if (c.subestados.empty()) {
      EXPECT_TRUE(EnBase());
      EXPECT_TRUE(Atendido());
      EXPECT_TRUE(pt->pedidos.empty());
      continue;
    }
    EXPECT_EQ(Estados().eIndep, STI_ATENDIENDO_VICTIMA);
    EXPECT_EQ(pt->pedidos.back().y, 190.0f);
    EXPECT_EQ(pt->velocidades.back(), 5.5f);
    if (c.bArrastrado) cadaver.m_Pos.vPos.x += 1.0f;
    Camina(c.bFalla);
    std::vector<int32_t> vistos = {Sub()};
    bool bQuieto = false;
    for (int i = 0; i < 400 && !EnBase(); ++i) {
      Tick();
      if (Sub() == SSTI_ATV_MIRANDO_MUERTO) bQuieto = !motor.apartable;
      if (!EnBase() && Sub() != vistos.back()) vistos.push_back(Sub());
    }
    EXPECT_TRUE(EnBase());
    EXPECT_EQ(vistos, c.subestados);
    EXPECT_EQ(bQuieto, !c.bArrastrado && !c.bFalla);
    EXPECT_TRUE(motor.apartable);
  }
}

// A stunned or tied comrade, on a floor of one square: within reach and faced the soldier waits at
// once; within reach but not faced he turns to him first; farther off he goes to him. A tied one is
// freed ("LIBERAR"); 69 ticks after the wait began the comrade is woken with the soldier as
// parameter, unless he woke meanwhile.
TEST_F(AlemanCadaver, AComradeIsFreedAndWoken69TicksAfterTheWaitBegan) {
  EnSuelo();
  struct Caso {
    float fX, fY;  // the comrade's place; the soldier stands at (100, 100) facing +y
    uint32_t uFlags;
    int32_t iDespierta;  // tick of the wait at which he wakes by himself; -1 never
    bool bGira, bLibera, bDespertado;
  };
  const Caso casos[] = {
      {100, 105, FV_ATADO_Y_AMORDAZADO, -1, false, true, true},
      {100, 105, FV_ATONTADO, -1, false, false, true},
      {105, 100, FV_ATONTADO, -1, true, false, true},
      {100, 105, FV_ATONTADO, 30, false, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.fX << "," << c.fY << " flags " << c.uFlags << " wakes " << c.iDespierta);
    Listo();
    companero.mensajes.clear();
    companero.m_Pos = {{c.fX, c.fY, 0}, suelo};
    companero.m_uFlagsVisibilidad[0] = c.uFlags;
    ASSERT_TRUE(Ve(EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO, &companero));
    ASSERT_EQ(Estados().eIndep, STI_ATENDIENDO_ALEMAN_ATONTADO);
    EXPECT_EQ(aleman->Atontado().bAndando, 0) << "within reach";
    if (c.bGira) {
      ASSERT_EQ(Sub(), SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO);
      ASSERT_GT(Hasta([&] { return Sub() != SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO || EnBase(); }), 0);
    }
    ASSERT_EQ(Sub(), SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO);
    EXPECT_EQ(aleman->Reproductor()->GetSecuencia() == Secuencia("LIBERAR"), c.bLibera);
    EXPECT_FALSE(motor.apartable);
    EXPECT_NE(aleman->TextoPanel().find("Tiempo junto a Alem\xE1n Atontado: 69\n"), std::string::npos);
    int32_t iTicks = 0;
    while (!EnBase() && iTicks < 200) {
      ++iTicks;
      if (iTicks == c.iDespierta) companero.m_uFlagsVisibilidad[0] = 0;
      Tick();
    }
    EXPECT_EQ(iTicks, 69);
    EXPECT_EQ(companero.Recibio(MSG_DEJAS_DE_ESTAR_ATONTADO), c.bDespertado);
    if (c.bDespertado) { EXPECT_EQ(companero.mensajes.back().second, reinterpret_cast<intptr_t>(&bicho)); }
    EXPECT_TRUE(motor.apartable) << "pushable again";
  }

  // Farther off he goes to the comrade; a walk that fails ends the reaction, a comrade woken on
  // the way stops it and the soldier waits where he is.
  for (bool bDespierta : {false, true}) {
    SCOPED_TRACE(bDespierta);
    Listo();
    companero.mensajes.clear();
    companero.m_Pos = {{100, 300, 0}, suelo};
    companero.m_uFlagsVisibilidad[0] = FV_ATONTADO;
    ASSERT_TRUE(Ve(EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO, &companero));
    ASSERT_EQ(Sub(), SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO);
    EXPECT_EQ(aleman->Atontado().bAndando, 1);
    if (bDespierta) {
      companero.m_uFlagsVisibilidad[0] = 0;
      Tick();
      ASSERT_EQ(Sub(), SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO);
      EXPECT_EQ(Hasta([&] { return EnBase(); }), 69);
    } else {
      Camina(true);
      EXPECT_GT(Hasta([&] { return EnBase(); }, 5), 0) << "the walk failed";
    }
    EXPECT_TRUE(companero.mensajes.empty());
  }
  companero.m_Pos = {{100, 300, 0}, &sector};
}

// With his weapon out the soldier holsters it before he goes to his victim or to a stunned comrade,
// then takes the reaction with what he was handed; a body he attends with the weapon still out.
TEST_F(AlemanCadaver, TheWeaponIsHolsteredBeforeTheVictimAndTheComradeNotBeforeABody) {
  struct Caso {
    int32_t eSti;
    bool bEnfunda;
    int32_t eSub;
  };
  const Caso casos[] = {{STI_ATENDIENDO_VICTIMA, true, SSTI_ATV_YENDO_HASTA_CADAVER},
                        {STI_ATENDIENDO_ALEMAN_ATONTADO, true, SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO},
                        {STI_ATENDIENDO_CADAVER, false, SSTI_ATC_YENDO_HASTA_PX}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.eSti);
    Listo();
    companero.m_uFlagsVisibilidad[0] = FV_ATONTADO;
    aleman->Disparador()->m_bDesenfundada = 1;
    CAlemanScript::TParamReaccion param;
    param.pBicho = c.eSti == STI_ATENDIENDO_ALEMAN_ATONTADO ? static_cast<CBicho*>(&companero) : &cadaver;
    ASSERT_TRUE(aleman->Reacciona(c.eSti, param));
    if (c.bEnfunda) {
      ASSERT_EQ(Estados().eGlobal, STG_ENFUNDAR);
      aleman->Disparador()->m_uEstado = GestorDisparador::ST_CUMP_ENFUNDA;
      Tick();
    }
    ASSERT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
    EXPECT_EQ(Estados().eIndep, c.eSti);
    EXPECT_EQ(Sub(), c.eSub);
    const CBicho* pTomado = c.eSti == STI_ATENDIENDO_VICTIMA          ? aleman->Victima().pBicho
                            : c.eSti == STI_ATENDIENDO_ALEMAN_ATONTADO ? aleman->Atontado().pBicho
                                                                       : aleman->Cadaver().pBicho;
    EXPECT_EQ(pTomado, param.pBicho);
  }
}

// The body rows of the event table and the stunned-comrade row, by the soldier's shooter and post:
// the reaction entered, and none for an empty target.
TEST_F(AlemanCadaver, EachBodyEventEntersItsReaction) {
  struct Caso {
    int32_t iId;
    const char* szDatos;
    bool bOcupado;
    int32_t eSti;  // STI_NULO: none taken
  };
  const Caso casos[] = {
      {EV_VEB_CADAVER_RECIENTE, kPuedeSalir, false, STI_ATENDIENDO_CADAVER},
      {EV_VEB_CADAVER_ANTIGUO, kPuedeSalir, false, STI_ATENDIENDO_CADAVER},
      {EV_VEB_CADAVER_RECIENTE_VISTO, kPuedeSalir, false, STI_ATENDIENDO_CADAVER},
      {EV_VEB_CADAVER_ANTIGUO_VISTO, kPuedeSalir, false, STI_ATENDIENDO_CADAVER},
      {EV_VEB_CADAVER_RECIENTE, kPuedeSalir, true, STI_NULO},
      {EV_VEB_CADAVER_ANTIGUO_VISTO, kPuedeSalir, true, STI_NULO},
      {EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO, kPuedeSalir, false, STI_ATENDIENDO_ALEMAN_ATONTADO},
      {EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO, kPuedeSalir, true, STI_NULO},
      {EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO, kQuieto, false, STI_NULO},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << NombreEventoPercepcion(c.iId) << " " << c.szDatos << " busy " << c.bOcupado);
    Listo(c.szDatos);
    if (c.bOcupado) aleman->Disparador()->m_uEstado = GestorDisparador::ST_EJECUTANDO;
    CBicho* p = c.iId == EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO ? static_cast<CBicho*>(&companero) : &cadaver;
    EXPECT_EQ(Ve(c.iId, p), c.eSti != STI_NULO);
    if (c.eSti == STI_NULO) {
      EXPECT_TRUE(EnBase());
    } else {
      EXPECT_EQ(Estados().eIndep, c.eSti);
    }
    Listo(c.szDatos);
    EXPECT_FALSE(Ve(c.iId, nullptr)) << "no unit named";
    EXPECT_TRUE(EnBase());
  }
}

// The body rows call the grenadiers first: a comrade shot through a window marks the windows in
// sight of the body as worth a grenade (as at a death: the nearest open one within 200 and those
// that see it, each through its interior) and sends the nearest living grenadier at the interior
// of the killer's window (a ready grenadier attacks it himself); one killed by a group sends him at
// the body's place. The body's cause words are cleared; the soldier then attends the body.
TEST_F(AlemanCadaver, TheBodyRowsCallTheGrenadiersFirst) {
  // VENTANA, the killer's window, 150 from the body on the floor, its interior APOSTADO; LADO sees
  // it from 300 to the side, its interior LADO_DENTRO.
  BichoAtento ventana, apostado, lado, ladoDentro, cerca, lejos, muerto;
  TInfoVentana infoVentana, infoApostado, infoLado, infoLadoDentro;
  for (auto [p, sz, x, y, s] :
       {std::tuple{&ventana, "VENTANA", 100.0f, 350.0f, suelo}, {&apostado, "APOSTADO", 100.0f, 410.0f, &sector},
        {&lado, "LADO", 400.0f, 350.0f, suelo}, {&ladoDentro, "LADO_DENTRO", 400.0f, 410.0f, &sector},
        {&cerca, "GRANADERO_CERCA", 100.0f, 350.0f, &sector}, {&lejos, "GRANADERO_LEJOS", 100.0f, 900.0f, &sector},
        {&muerto, "GRANADERO_MUERTO", 100.0f, 400.0f, &sector}}) {
    p->SetToken(sz);
    p->m_Pos = {{x, y, 0}, s};
    publicado.mundo.m_lBichos.m_Lista.Anade(p);
  }
  for (auto [v, i, h] : {std::tuple{&ventana, &infoVentana, &apostado}, {&apostado, &infoApostado, &ventana},
                         {&lado, &infoLado, &ladoDentro}, {&ladoDentro, &infoLadoDentro, &lado}}) {
    v->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
    v->m_pInfoEspecial = i;
    i->m_pHermana = h;
  }
  for (BichoAtento* p : {&cerca, &lejos, &muerto}) {
    p->m_eBando = ALEMAN;
    p->m_uFlagsBicho |= FL_GRANADERO_ALEMAN;
  }
  muerto.m_uFlagsBicho |= FL_BICHO_MUERTO;
  struct Caso {
    int32_t iCausa;
    TBando eBando;
    bool bGranadero;
    bool bEnSuelo;  // the body lies on the floor (else out of every map: no window in sight)
    int32_t eSti;
    int32_t iMensaje;  // what the nearest grenadier is sent; 0 nothing
  };
  const Caso casos[] = {
      {2, ALEMAN, false, true, STI_ATENDIENDO_CADAVER, MSG_GRANADERO_ATACA_ENEMIGO_EN_VENTANA},
      {2, ALEMAN, true, true, STI_GRANADERO_ATACA_ENEMIGO_VENTANA, 0},
      {2, ALEMAN, false, false, STI_ATENDIENDO_CADAVER, MSG_GRANADERO_ATACA_ENEMIGO_EN_VENTANA},
      {4, ALEMAN, false, true, STI_ATENDIENDO_CADAVER, MSG_GRANADERO_ATACA_GRUPO_ENEMIGO},
      {4, ALEMAN, true, true, STI_GRANADERO_ATACA_GRUPO, 0},
      {4, ALIADO, false, true, STI_ATENDIENDO_CADAVER, 0},
      {0, ALEMAN, false, true, STI_ATENDIENDO_CADAVER, 0},
  };
  const std::vector<std::pair<int32_t, intptr_t>> nada, interesante = {{MSG_VENTANA_ERES_INTERESANTE_PARA_GRANADERO, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "cause " << c.iCausa << " side " << c.eBando << " grenadier " << c.bGranadero
                                    << " on the floor " << c.bEnSuelo);
    Listo(c.bGranadero ? "[ .NUM_GRANADAS 1 ]" : kPuedeSalir);
    if (c.bGranadero) bicho.m_uFlagsBicho |= FL_GRANADERO_ALEMAN;
    for (BichoAtento* p : {&ventana, &apostado, &lado, &ladoDentro, &cerca, &lejos, &muerto}) p->mensajes.clear();
    cadaver.m_eBando = c.eBando;
    cadaver.m_Pos = {{100, 200, 0}, c.bEnSuelo ? suelo : nullptr};
    cadaver.m_pBichoAux7 = &otro;
    cadaver.m_iAuxMuerte = c.iCausa;
    cadaver.m_pBichoAux2 = c.iCausa == 2 ? &ventana : nullptr;
    cadaver.m_pAsesino = &otro;
    ASSERT_TRUE(Ve(EV_VEB_CADAVER_RECIENTE, &cadaver));
    EXPECT_EQ(Estados().eIndep, c.eSti);
    const bool bMarca = c.iCausa == 2 && c.bEnSuelo;
    EXPECT_EQ(apostado.mensajes, bMarca ? interesante : nada) << "the killer's window, nearest the body";
    EXPECT_EQ(ladoDentro.mensajes, bMarca ? interesante : nada) << "a window that sees it";
    for (BichoAtento* p : {&ventana, &lado}) EXPECT_EQ(p->mensajes, nada) << "the interior is told, not the window";
    EXPECT_TRUE(lejos.mensajes.empty());
    EXPECT_TRUE(muerto.mensajes.empty()) << "a dead grenadier is never called";
    if (c.iMensaje) {
      ASSERT_EQ(cerca.mensajes.size(), 1u) << "called once, by the body's row";
      EXPECT_EQ(cerca.mensajes[0].first, c.iMensaje);
      const auto* pos = reinterpret_cast<const TDescriptorPos*>(cerca.mensajes[0].second);
      EXPECT_EQ(pos->vPos.y, c.iCausa == 2 ? 410.0f : 200.0f) << "the window's interior, or the body's place";
    } else {
      EXPECT_TRUE(cerca.mensajes.empty());
    }
    if (c.eSti == STI_GRANADERO_ATACA_ENEMIGO_VENTANA) { EXPECT_EQ(aleman->Ventana().pos.vPos.y, 410.0f); }
    if (c.eSti == STI_GRANADERO_ATACA_GRUPO) { EXPECT_EQ(aleman->Grupo().pos.vPos.y, 200.0f); }
    if (c.iCausa == 2 || (c.iCausa == 4 && c.eBando == ALEMAN)) {
      EXPECT_EQ(cadaver.m_iAuxMuerte, 0);
      EXPECT_EQ(cadaver.m_pBichoAux2, nullptr);
    }
    bicho.m_uFlagsBicho &= ~FL_GRANADERO_ALEMAN;
  }
  cadaver.m_iAuxMuerte = 0;
  cadaver.m_pAsesino = nullptr;
  cadaver.m_Pos = {{100, 200, 0}, nullptr};
  publicado.mundo.m_lBichos.m_Lista.Vacia();
  for (BichoAtento* p : {&ventana, &apostado, &lado, &ladoDentro}) p->m_pInfoEspecial = nullptr;
}

// Saved in every sub-state of the three reactions, the record loads with the same fields, writes
// back byte for byte, and both soldiers go on alike.
TEST_F(AlemanCadaver, ASaveInEverySubStateGoesOnAlike) {
  enum Via { CADAVER, ASESINO, VICTIMA, COMPANERO };
  struct Caso {
    Via eVia;
    int32_t eSub;
    bool bFalla;
  };
  const Caso casos[] = {
      {CADAVER, SSTI_ATC_YENDO_HASTA_PX, false},     {CADAVER, SSTI_ATC_YENDO_HASTA_CADAVER, false},
      {CADAVER, SSTI_ATC_MIRANDO_CADAVER, false},    {CADAVER, SSTI_ATC_MIRANDO_ALREDEDOR, true},
      {CADAVER, SSTI_ATC_DANDO_ALARMA, true},        {ASESINO, SSTI_ATC_YENDO_HASTA_ASESINO, false},
      {VICTIMA, SSTI_ATV_YENDO_HASTA_CADAVER, false}, {VICTIMA, SSTI_ATV_MIRANDO_MUERTO, false},
      {VICTIMA, SSTI_ATV_MIRANDO_ALREDEDOR, true},   {COMPANERO, SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO, false},
      {COMPANERO, SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.eSub);
    bicho.m_pVista = c.eVia == ASESINO ? &vista : nullptr;
    vista.ve = false;
    if (c.eVia == COMPANERO) {
      EnSuelo();
      // Within reach: facing him he waits at once, side-on he turns first.
      const bool bGira = c.eSub == SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO;
      companero.m_Pos = {{bGira ? 105.0f : 100.0f, bGira ? 100.0f : 105.0f, 0}, suelo};
    }
    Listo();
    cadaver.m_pBichoAux7 = nullptr;
    cadaver.m_eBando = c.eVia == ASESINO ? ALEMAN : ALIADO;
    cadaver.m_PosMuerte = {{0, 100, 0}, c.eVia == ASESINO ? &sector : nullptr};
    companero.m_uFlagsVisibilidad[0] = FV_ATADO_Y_AMORDAZADO;
    if (c.eVia == VICTIMA) {
      CAlemanScript::TParamReaccion param;
      param.pBicho = &cadaver;
      ASSERT_TRUE(aleman->Reacciona(STI_ATENDIENDO_VICTIMA, param));
    } else {
      ASSERT_TRUE(Ve(c.eVia == COMPANERO ? EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO : EV_VEB_CADAVER_RECIENTE,
                     c.eVia == COMPANERO ? static_cast<CBicho*>(&companero) : &cadaver));
    }
    for (int i = 0; i < 400 && Sub() != c.eSub; ++i) {
      if (aleman->Gestor()->GetEstado() == GestorMovimiento::EJECUTANDO) Camina(c.bFalla);
      Tick();
    }
    ASSERT_EQ(Sub(), c.eSub);
    if (c.eVia == ASESINO) {
      vista.ve = true;
      Tick();
      ASSERT_EQ(aleman->Cadaver().iCuentaEncarar, 1);
    } else if (c.eSub != SSTI_ATC_DANDO_ALARMA && c.eSub != SSTI_ATV_MIRANDO_MUERTO) {
      Tick();
    }
    pt->estados.clear();  // the loaded soldier's walks start without scripted statuses too
    const std::vector<uint8_t> datos = Graba(*aleman);
    CAlemanScript cargado;
    RecargaAles(datos, cargado);
    const TCadaver &a = aleman->Cadaver(), &b = cargado.Cadaver();
    EXPECT_EQ(b.pBicho, a.pBicho);
    EXPECT_EQ(b.pos.vPos.y, a.pos.vPos.y);
    EXPECT_EQ(b.iCuenta, a.iCuenta);
    EXPECT_EQ(b.bMirandoLados, a.bMirandoLados);
    EXPECT_EQ(b.bVigilaAsesino, a.bVigilaAsesino);
    EXPECT_EQ(b.bAsesinoOculto, a.bAsesinoOculto);
    EXPECT_EQ(b.bAndaAAsesino, a.bAndaAAsesino);
    EXPECT_EQ(b.iCuentaEncarar, a.iCuentaEncarar);
    EXPECT_EQ(cargado.Victima().pBicho, aleman->Victima().pBicho);
    EXPECT_EQ(cargado.Victima().pos.vPos.y, aleman->Victima().pos.vPos.y);
    EXPECT_EQ(cargado.Atontado().pBicho, aleman->Atontado().pBicho);
    EXPECT_EQ(cargado.Atontado().pos.vPos.y, aleman->Atontado().pos.vPos.y);
    EXPECT_EQ(cargado.Atontado().iCuenta, aleman->Atontado().iCuenta);
    EXPECT_EQ(cargado.Atontado().bAndando, aleman->Atontado().bAndando);
    // Both drive the one unit: each finds the motor's last order done. While the reaction goes on
    // the two records stay equal.
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    aleman->Run();
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    cargado.Run();
    EXPECT_EQ(cargado.Estados().eGlobal, Estados().eGlobal);
    EXPECT_EQ(cargado.Estados().eIndep, Estados().eIndep);
    EXPECT_EQ(cargado.Estados().eSubIndep, Estados().eSubIndep);
    if (Estados().eGlobal == STG_INDEPENDIENTE) { EXPECT_EQ(Graba(cargado), Graba(*aleman)); }
    cargado.Desliga();
  }
  cadaver.m_PosMuerte = {{0, 0, 0}, nullptr};
  Para();
  bicho.m_pVista = nullptr;
}

// The record writer's seeds taken in each sub-state of the three reactions: each loads with its
// state and the fields of its reaction (the unit lying there is "A", at (100, 200)), and saves back
// to the same bytes.
TEST_F(AlemanOido, TheBodySeedsLoadInTheirSubStates) {
  CBicho soldado, a;
  soldado.SetToken("SOLDADO");
  a.SetToken("A");
  mundo.bichos = {&soldado, &a};
  enum Campo { CADAVER, VICTIMA, ATONTADO };
  struct Caso {
    const char* szSemilla;
    int32_t eSti, eSub;
    Campo eCampo;
    int32_t iCuenta;  // the body's or the comrade's wait counter
    uint8_t abyBytes[5];  // looking sideways, watching, hidden, walking to the killer; the comrade's walking
    int32_t iEncarar;
  };
  const Caso casos[] = {
      {"cadaver_atc_yendo_px", STI_ATENDIENDO_CADAVER, SSTI_ATC_YENDO_HASTA_PX, CADAVER, 0, {0, 0, 0, 0, 0}, 0},
      {"cadaver_atc_yendo_px_lados", STI_ATENDIENDO_CADAVER, SSTI_ATC_YENDO_HASTA_PX, CADAVER, 12, {1, 0, 0, 0, 0}, 0},
      {"cadaver_atc_yendo_cadaver", STI_ATENDIENDO_CADAVER, SSTI_ATC_YENDO_HASTA_CADAVER, CADAVER, -1, {1, 0, 0, 0, 0}, 0},
      {"cadaver_atc_mirando_cadaver", STI_ATENDIENDO_CADAVER, SSTI_ATC_MIRANDO_CADAVER, CADAVER, 40, {1, 0, 0, 0, 0}, 0},
      {"cadaver_atc_mirando_alrededor", STI_ATENDIENDO_CADAVER, SSTI_ATC_MIRANDO_ALREDEDOR, CADAVER, -2, {1, 0, 0, 0, 0}, 0},
      {"cadaver_atc_dando_alarma", STI_ATENDIENDO_CADAVER, SSTI_ATC_DANDO_ALARMA, CADAVER, -2, {1, 0, 0, 0, 0}, 0},
      {"cadaver_atc_yendo_asesino", STI_ATENDIENDO_CADAVER, SSTI_ATC_YENDO_HASTA_ASESINO, CADAVER, 0, {0, 1, 1, 0, 0}, 0},
      {"cadaver_atc_encarando_asesino", STI_ATENDIENDO_CADAVER, SSTI_ATC_YENDO_HASTA_ASESINO, CADAVER, 0, {0, 1, 1, 0, 0}, 3},
      {"cadaver_atc_corriendo_tras_encarar", STI_ATENDIENDO_CADAVER, SSTI_ATC_YENDO_HASTA_ASESINO, CADAVER, 0,
       {0, 1, 1, 1, 0}, 0},
      {"cadaver_atv_yendo", STI_ATENDIENDO_VICTIMA, SSTI_ATV_YENDO_HASTA_CADAVER, VICTIMA, 0, {}, 0},
      {"cadaver_atv_mirando_muerto", STI_ATENDIENDO_VICTIMA, SSTI_ATV_MIRANDO_MUERTO, VICTIMA, 0, {}, 0},
      {"cadaver_atv_mirando_alrededor", STI_ATENDIENDO_VICTIMA, SSTI_ATV_MIRANDO_ALREDEDOR, VICTIMA, 0, {}, 0},
      {"cadaver_ata_yendo", STI_ATENDIENDO_ALEMAN_ATONTADO, SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO, ATONTADO, 0,
       {0, 0, 0, 0, 1}, 0},
      {"cadaver_ata_girando", STI_ATENDIENDO_ALEMAN_ATONTADO, SSTI_ATA_YENDO_HASTA_ALEMAN_ATONTADO, ATONTADO, 0, {}, 0},
      {"cadaver_ata_esperando", STI_ATENDIENDO_ALEMAN_ATONTADO, SSTI_ATA_ESPERANDO_JUNTO_ALEMAN_ATONTADO, ATONTADO, 40,
       {}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    CAlemanScript cargado;
    ASSERT_NO_FATAL_FAILURE(CargaSemillaAles(c.szSemilla, cargado));
    EXPECT_EQ(cargado.Estados().eGlobal, STG_INDEPENDIENTE);
    EXPECT_EQ(cargado.Estados().eIndep, c.eSti);
    EXPECT_EQ(cargado.Estados().eSubIndep, c.eSub);
    const TCadaver& k = cargado.Cadaver();
    const TVictima& v = cargado.Victima();
    const TAtontado& t = cargado.Atontado();
    EXPECT_EQ(k.pBicho, c.eCampo == CADAVER ? &a : nullptr);
    EXPECT_EQ(v.pBicho, c.eCampo == VICTIMA ? &a : nullptr);
    EXPECT_EQ(t.pBicho, c.eCampo == ATONTADO ? &a : nullptr);
    const float fY = c.eCampo == CADAVER ? k.pos.vPos.y : c.eCampo == VICTIMA ? v.pos.vPos.y : t.pos.vPos.y;
    EXPECT_EQ(fY, 200.0f);
    EXPECT_EQ(c.eCampo == ATONTADO ? t.iCuenta : k.iCuenta, c.iCuenta);
    EXPECT_EQ(k.bMirandoLados, c.abyBytes[0]);
    EXPECT_EQ(k.bVigilaAsesino, c.abyBytes[1]);
    EXPECT_EQ(k.bAsesinoOculto, c.abyBytes[2]);
    EXPECT_EQ(k.bAndaAAsesino, c.abyBytes[3]);
    EXPECT_EQ(t.bAndando, c.abyBytes[4]);
    EXPECT_EQ(k.iCuentaEncarar, c.iEncarar);
    cargado.Desliga();
  }
}

}  // namespace

}  // namespace VELTA_UNICO
