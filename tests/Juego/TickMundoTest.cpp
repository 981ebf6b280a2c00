// The world tick: its fixed order of steps with their profiler sections, the bullet step, the
// sight display's gate, the rolling position trace, the drawing passes, and two runs of 500 ticks
// that give the same checksum at every tick.
#include <gtest/gtest.h>

#include <cstdio>

#include "MundoPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

constexpr const char* kCarpeta = "DATA\\MISIONES\\MUESTRA\\";

// The profiler measuring, under a "RUN GENERAL" section as the mission root opens it.
struct ProfilerEncendido {
  // Members are built before the constructor body and destroyed after the destructor body, so the
  // replaced services are in place for Init and Start as well as for Stop and Libera.
  test_support::ScopedValue<TServiciosProfiler> servicios{g_ServiciosProfiler, TServiciosProfiler{[] { return true; }}};
  CSeccionPerfil* pGeneral = nullptr;
  // The root must be published in m_Juego.pGeneral and started before the world ticks: the section
  // "Mundo::Run()" is expected as its child.
  ProfilerEncendido() {
    g_Profiler.Init();
    pGeneral = g_Profiler.NewRoot("RUN GENERAL", true);
    g_Profiler.m_Juego.pGeneral = pGeneral;
    g_Profiler.Start(pGeneral);
  }
  ~ProfilerEncendido() {
    g_Profiler.Stop(pGeneral);
    g_Profiler.Libera();
  }
};

// Copies the names into strings, so that EXPECT_EQ compares text and not pointers, and the result
// no longer depends on the sections.
std::vector<std::string> Nombres(const std::vector<CSeccionPerfil*>& v) {
  std::vector<std::string> out;
  for (const CSeccionPerfil* s : v) out.push_back(s->m_szNombre);
  return out;
}

// The order of the members matters: entorno takes the address of lineas, and destruction goes the
// other way, so the world dies while the environment and the log it writes to still exist.
struct TickMundo : ::testing::Test {
  std::vector<std::string> lineas;
  EntornoMundo entorno{&lineas};
  MundoPublicado m;
  CMundo& w = m.mundo;
  // The document lives only until this returns, so the ticks run without it. A failed ASSERT here
  // leaves just this function; the test body goes on.
  void Init(const std::string& t) {
    Documento doc(t);
    ASSERT_EQ(w.Init(doc.Raiz(), nullptr, kCarpeta), 0);
  }
};

TEST_F(TickMundo, StepsRunInTheirOrderInsideTheirSections) {
  Init(Fixture("MUNDO_PRUEBA.MSB"));
  ProfilerEncendido profiler;
  // Loading may have logged lines too; clearing them leaves those of one tick.
  lineas.clear();
  w.Run();
  const std::vector<std::string> esperadas = {
      "granadas.Run",
      "escenarios.Run [Gestor Escenarios]",
      "sonidos.Run [Sonidos Logicos]",
      "cable.Run CABLE1 [Ejecuta Cables]",
      "bicho.Run COMANDO [Bichos/RUN BICHOS]",
      "bicho.Run NOFACIL [Bichos/RUN BICHOS]",
      "bicho.Run CONDUCTOR [Bichos/RUN BICHOS]",
      "bicho.Run CAMION [Bichos/RUN BICHOS]",
      "ente.Run PATRULLA [Entes]",
      "ente.Run patrulla [Entes]",
      "grupos.Run [GruposScript]",
      "intendencia.Run [Intendencia]",
      "vista.Actualiza [Chivato]",
      "invasion.Run [MapaInvasion]",
  };
  // Whole lists are compared, so a missing, extra or swapped step fails. The brackets hold the
  // sections open at the call: "Bichos/RUN BICHOS" means the unit ran with both open, while
  // granadas.Run has none.
  EXPECT_EQ(lineas, esperadas);
  // Every step made its section, in the order of the steps.
  ASSERT_EQ(profiler.pGeneral->m_Hijos.size(), 1u);
  const CSeccionPerfil* pMundo = profiler.pGeneral->m_Hijos[0];
  EXPECT_STREQ(pMundo->m_szNombre, "Mundo::Run()");
  // Sections appear here also for steps that log no line in this world, such as "Balas", so this
  // list checks more of the order than the log does.
  EXPECT_EQ(Nombres(pMundo->m_Hijos),
            (std::vector<std::string>{"Gestor Escenarios", "Sonidos Logicos", "Sonidos Fisicos", "Rastros (Olfato)",
                                      "Ejecuta Cables", "Revisa Zonas Con Bichos", "Bichos", "Reaccion Alemanes",
                                      "Entes", "Particulas", "Balas", "Efectos", "GruposScript", "Intendencia",
                                      // the detector's own root section hangs from the tick's
                                      "SonidosAmbiente", "Zonas Puerta", "Detector Colisiones", "_Detector Colisiones_",
                                      "Actualiza Explosiones", "Chivato", "Dummy", "GestorHuellas",
                                      "DetectoresExplosion", "MapaInvasion", "Chuminadas", "Recalcula Tramos Pared",
                                      "TrazaLaser"}));
  // "RUN BICHOS" is a root and not a child of "Bichos", although the log shows it open inside that
  // section.
  const std::vector<std::string> raices = Nombres(g_Profiler.Raices());
  EXPECT_EQ(raices, (std::vector<std::string>{"RUN GENERAL", "Saca Mete Bichos Diferidos", "RUN BICHOS", "MEN. DIFERIDOS"}));
  EXPECT_EQ(g_Profiler.m_Juego.pMundo, pMundo);
  ASSERT_NE(g_Profiler.m_Juego.pRunBichos, nullptr);
  EXPECT_EQ(g_Profiler.m_Juego.pRunBichos->m_fEscala, 2.0f);
  EXPECT_TRUE(g_Profiler.m_Juego.pRunBichos->m_bBorraHijosAlReiniciar);
  ASSERT_NE(g_Profiler.m_Juego.pMensajes, nullptr);
  EXPECT_EQ(g_Profiler.m_Juego.pMensajes->m_iMaxHijos, 10);
  EXPECT_STREQ(g_Profiler.m_Juego.pBichos->m_szNombre, "Bichos");
  // A second tick makes no new section.
  const int32_t libres = g_Profiler.SeccionesLibres();
  w.Run();
  // The count of free sections is taken after the first tick; if it holds through the second, the
  // tick found its sections again instead of taking new ones.
  EXPECT_EQ(g_Profiler.SeccionesLibres(), libres);
  // A deferred message is delivered inside a section of its own under "MEN. DIFERIDOS".
  w.EncolaMensaje(w.GetBicho("COMANDO"), 40, 0x2A);
  w.Run();
  ASSERT_EQ(g_Profiler.m_Juego.pMensajes->m_Hijos.size(), 1u);
  // The name is made of the message's two numbers, the first in decimal and the second in
  // lower-case hexadecimal, and the receiver's token: 40 and 0x2A give "40 2a COMANDO".
  EXPECT_STREQ(g_Profiler.m_Juego.pMensajes->m_Hijos[0]->m_szNombre, "40 2a COMANDO");
  // Started but not measuring (the profiling flag off): the message is delivered with no section
  // and no name built for it.
  g_ServiciosProfiler.fnPerfilActivo = [] { return false; };
  w.EncolaMensaje(w.GetBicho("COMANDO"), 41, 0x2B);
  lineas.clear();
  w.Run();
  // Exactly one delivery, in the tick that follows the queueing: switching the measuring off must
  // neither lose the message nor repeat it.
  EXPECT_EQ(std::count(lineas.begin(), lineas.end(), "bicho.RecibeMensaje COMANDO 41"), 1);
  // The one child is still that of message 40, so message 41 left no section.
  ASSERT_EQ(g_Profiler.m_Juego.pMensajes->m_Hijos.size(), 1u);
  EXPECT_STREQ(g_Profiler.m_Juego.pMensajes->m_Hijos[0]->m_szNombre, "40 2a COMANDO");
}

TEST_F(TickMundo, DrawingPasses) {
  Init(Fixture("MUNDO_PRUEBA.MSB"));
  lineas.clear();
  w.PreDibujo();
  w.PostDibujo();
  w.SetRefrescoFondos(1);
  // Guards the index below: size() is unsigned, so size() - 2 on a shorter log would wrap to a
  // huge number.
  ASSERT_GE(lineas.size(), 3u);
  EXPECT_EQ(lineas.front(), "bicho.PreparaPintado COMANDO");
  EXPECT_EQ(lineas[lineas.size() - 2], "escenarios.PreDibujado");
  EXPECT_EQ(lineas.back(), "escenarios.PostDibujado");
  // SetRefrescoFondos leaves no line after "escenarios.PostDibujado", so its effect is read from
  // the fake. The static_cast has no run-time check and relies on the environment having installed
  // that type.
  EXPECT_EQ(static_cast<GestorEscenariosFalso*>(w.m_pGestorEscenarios)->bRefresco, 1);
}

TEST_F(TickMundo, WithoutTheGermansSightPreferenceTheDisplayIsLeftAlone) {
  Init(Fixture("MUNDO_PRUEBA.MSB"));
  // Set after Init, so that loading goes on as in the other tests and only the tick meets it.
  Estado::s_Fallos.insert("sin vistas alemanas");
  lineas.clear();
  w.Run();
  EXPECT_EQ(std::count(lineas.begin(), lineas.end(), "vista.Actualiza"), 0);
}

TEST_F(TickMundo, AWorldWithoutServicesTicks) {
  // One scenario and no units: the ticks have to cope with an empty unit list and leave it empty.
  Init("[ .ESCENARIOS ( [ .NOMBRE PATIO .SECTORES PATIO.SEC ] ) ]");
  for (int i = 0; i < 3; ++i) w.Run();
  EXPECT_EQ(w.m_lBichos.m_Lista.Num(), 0);
}

// ---- Bullets ----

struct BalasMundo : TickMundo {
  Cilindro cilindro;
  // The sector is looked up in the map of the unit's own scenario, so that position and scenario
  // agree. All units share the fixture's one cylinder, radius 5 and height 20.
  BichoFalso* Bicho(const char* szToken, int32_t iEscenario, TVector3 p) {
    auto* b = new BichoFalso;
    b->CopiaToken(szToken);
    b->m_iEscenario = iEscenario;
    b->m_Pos = {p, w.GetMapaSectores(iEscenario)->GetSector2D(p.x, p.y)};
    b->m_pVolColision = &cilindro;
    w.MeteBicho(b);
    w.MeteBichoEnListas(b, FL_LISTA_CHOC);
    return b;
  }
  // iTicks presets the launch counter: the tests expect a unit test with 1 and none with 2. A life
  // of 100 outlasts these tests unless one lowers it. The world deletes the bullet when it ends,
  // so the returned pointer is good only until then.
  BalaFalsa* Bala(TVector3 p, int32_t iTicks, int32_t iEscenario = 0) {
    auto* b = new BalaFalsa;
    b->m_vPos = p;
    b->m_pSector = w.GetMapaSectores(iEscenario)->GetSector2D(p.x, p.y);
    b->m_bTestImpacto = 1;
    b->m_bTerminada = 0;
    b->m_iTicksDesdeLanzamiento = iTicks;
    b->iVida = 100;
    w.MeteBala(b);
    return b;
  }
  void SetUp() override {
    Init("[ .ESCENARIOS ( [ .NOMBRE PATIO .SECTORES PATIO.SEC ] [ .NOMBRE CASA .SECTORES CASA.SEC ] ) ]");
    cilindro.m_fRadio = 5.0f;
    cilindro.m_fAltura = 20.0f;
  }
};

TEST_F(BalasMundo, TheUnitTestRunsOnTheBulletsFirstTickOnly) {
  // Both bullets stand 4 away from the unit, well within reach, so only their launch counters can
  // tell them apart.
  Bicho("BLANCO", 0, {100, 80, 0});
  BalaFalsa* primera = Bala({104, 80, 5}, 1);
  BalaFalsa* segunda = Bala({104, 80, 5}, 2);
  w.Run();
  EXPECT_EQ(primera->iImpactos, 1);
  EXPECT_EQ(segunda->iImpactos, 0) << "state word 2: no unit test";
  w.Run();
  EXPECT_EQ(primera->iImpactos, 1) << "tested once";
}

TEST_F(BalasMundo, ScenariosAndHeights) {
  // The units stand far enough apart for a bullet to reach no more than one. Touching counts as a
  // hit: BAJO's top is -20 + 20 = 0, the bullet's own z, and ALTO starts at 15, the bullet's top.
  // ENCIMA at 15.5 is just clear.
  Bicho("BAJO", 0, {100, 80, -20});       // its top (0) meets the bullet's z
  Bicho("ALTO", 0, {200, 80, 15});        // its z meets the bullet's top (0 + 15)
  Bicho("ENCIMA", 0, {300, 80, 15.5f});   // above the bullet's top
  Bicho("OTRO_ESCENARIO", 1, {100, 30, 0});
  BalaFalsa* a = Bala({100, 80, 0}, 1);
  BalaFalsa* b = Bala({200, 80, 0}, 1);
  BalaFalsa* c = Bala({300, 80, 0}, 1);
  BalaFalsa* d = Bala({100, 30, 0}, 1);  // same coordinates as a unit of the other scenario, none here
  // The last argument takes the sector from the map of scenario 1, which is all that sets this
  // bullet apart from d.
  BalaFalsa* e = Bala({100, 30, 0}, 1, 1);
  BalaFalsa* f = Bala({115, 80, 0}, 1);  // out of reach: 15 away, radius 10 + 5 touches
  // 15.5 away from BAJO, half a unit beyond the 15 that still touches.
  BalaFalsa* g = Bala({115.5f, 80, 0}, 1);
  w.Run();
  EXPECT_EQ(a->iImpactos, 1);
  EXPECT_EQ(b->iImpactos, 1);
  EXPECT_EQ(c->iImpactos, 0);
  EXPECT_EQ(d->iImpactos, 0);
  EXPECT_EQ(e->iImpactos, 1);
  EXPECT_EQ(f->iImpactos, 1);
  EXPECT_EQ(g->iImpactos, 0);
}

TEST_F(BalasMundo, FinishedBulletsAreDeleted) {
  BalaFalsa* b = Bala({100, 80, 0}, 2);
  b->iVida = 2;
  // Counted with the bullet already alive, so the final vivos - 1 shows that it was destroyed and
  // not merely taken off the list. After the second tick b must not be read.
  const int vivos = Estado::s_iVivos;
  w.Run();
  EXPECT_EQ(w.m_lBalas.Num(), 1);
  w.Run();
  EXPECT_EQ(w.m_lBalas.Num(), 0);
  EXPECT_EQ(Estado::s_iVivos, vivos - 1);
}

// ---- Rolling position trace ----

std::vector<std::string>* g_pTraza = nullptr;

TEST_F(TickMundo, RollingTraceLinesPerSquadMember) {
  Init(Fixture("MUNDO_PRUEBA.MSB"));
  std::vector<std::string> traza;
  // The callbacks below capture nothing, so they reach this local vector through the global, which
  // has to be cleared before the vector dies.
  g_pTraza = &traza;
  w.Run();
  EXPECT_TRUE(traza.empty()) << "no trace without a rolling demo";
  g_ServiciosMundo.fnTrazaRollingActiva = [] { return true; };
  g_ServiciosMundo.fnEscribeTrazaRolling = [](const char* sz) { g_pTraza->push_back(sz); };
  w.Run();
  // The fixture's squad members are COMANDO (slot 1) and CONDUCTOR (slot 3), in slot order.
  ASSERT_EQ(traza.size(), 2u);
  const char* kEsperados[2][2] = {{"COMANDO", "IdAliado::ID_COMANDO"}, {"CONDUCTOR", "IdAliado::ID_CONDUCTOR"}};
  for (size_t k = 0; k < 2; ++k) {
    const IBicho* c = w.GetBicho(kEsperados[k][0]);
    ASSERT_NE(c, nullptr);
    char esperada[128];
    // %25s aligns to the right: "IdAliado::ID_COMANDO" has 20 characters and gets five spaces in
    // front.
    std::snprintf(esperada, sizeof esperada, "%25s %5.2f %5.2f %5.2f\r\n", kEsperados[k][1],
                  static_cast<double>(c->m_Pos.vPos.x), static_cast<double>(c->m_Pos.vPos.y),
                  static_cast<double>(c->m_Pos.vPos.z));
    EXPECT_EQ(traza[k], esperada);
  }
  EXPECT_EQ(traza[0].substr(0, 25), "     IdAliado::ID_COMANDO");
  g_pTraza = nullptr;
}

// ---- Determinism ----

// A unit that takes others out of the world and puts new ones in, by its own random generator.
struct BichoAgitador : BichoFalso {
  int iNuevos = 0;
  // One number is drawn per tick and the first matching test wins: 14 adds a unit, 22 removes one,
  // 10 queues a message to itself, and 77, divisible by both 7 and 11, adds.
  void Run() override {
    BichoFalso::Run();
    const int32_t r = aleatorio.NextRandom();
    if (r % 7 == 0) {
      auto* b = new BichoFalso;
      // The running number makes each token new, and the generator is seeded from the token, so
      // the added unit draws the same numbers in both runs.
      b->CopiaToken(("NUEVO" + std::to_string(iNuevos++)).c_str());
      b->aleatorio.SeedFromString(b->m_szToken);
      g_pMundo->MeteBicho(b);
      g_pMundo->MeteBichoEnListas(b, FL_LISTA_EJEC | FL_LISTA_SELE);
    } else if (r % 11 == 0) {
      // Takes out the first unit in the list that is not this one, which is still inside its own
      // Run. The loop must end right after SacaBicho, since n may no longer be a node of the list
      // to step on from.
      CLista<IBicho*>& l = g_pMundo->m_lBichosEjec.m_Lista;
      for (auto* n = l.Primero(); n; n = l.Siguiente(n))
        if (n->m_Elemento != this) {
          g_pMundo->SacaBicho(n->m_Elemento);
          break;
        }
    } else if (r % 5 == 0) {
      g_pMundo->EncolaMensaje(this, r % 100, r);
    }
  }
};

struct Corrida {
  std::vector<uint64_t> sumas;
  std::vector<std::string> traza;
};
Corrida* g_pCorrida = nullptr;

// Plays one complete run in a world of its own, made current through g_pMundo, and returns one
// checksum per tick plus the trace. That world is gone on return, so nothing carries over to the
// next run through it.
Corrida Corre(const std::string& texto) {
  Corrida c;
  g_pCorrida = &c;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> pub(g_pMundo, &mundo);
  Documento doc(texto);
  // EXPECT and not ASSERT, because a fatal assertion can only return from a void function.
  EXPECT_EQ(mundo.Init(doc.Raiz(), nullptr, kCarpeta), 0);
  g_ServiciosMundo.fnTrazaRollingActiva = [] { return true; };
  g_ServiciosMundo.fnEscribeTrazaRolling = [](const char* sz) { g_pCorrida->traza.push_back(sz); };
  auto* a = new BichoAgitador;
  a->CopiaToken("AGITADOR");
  a->aleatorio.SeedFromString("AGITADOR");
  mundo.MeteBicho(a);
  mundo.MeteBichoEnListas(a, FL_LISTA_EJEC);
  for (int t = 0; t < 500; ++t) {
    mundo.Run();
    c.sumas.push_back(SumaMundo(mundo));
  }
  g_pCorrida = nullptr;
  return c;
}

TEST_F(TickMundo, TwoRunsOf500TicksAgreeAtEveryTick) {
  const std::string texto = Fixture("MUNDO_PRUEBA.MSB");
  const Corrida a = Corre(texto);
  const Corrida b = Corre(texto);
  ASSERT_EQ(a.sumas.size(), 500u);
  // Stops at the first tick that differs, the one that tells where the runs part.
  for (size_t t = 0; t < a.sumas.size(); ++t) ASSERT_EQ(a.sumas[t], b.sumas[t]) << "diverged at tick " << t;
  EXPECT_EQ(a.traza, b.traza);
  // Two empty traces would also be equal, and so would checksums that never change; this line and
  // the next rule that out.
  EXPECT_FALSE(a.traza.empty());
  EXPECT_NE(a.sumas.front(), a.sumas.back());
  // Both local worlds are destroyed by now, so units added or removed along the way must have been
  // freed as well.
  EXPECT_EQ(Estado::s_iVivos, 0);
}

}  // namespace

}  // namespace VELTA_UNICO
