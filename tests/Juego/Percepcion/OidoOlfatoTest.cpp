// Hearing and smell: what a unit hears and smells on the test world's maps (distances, maps,
// own noises, seats and carriers, windows, switching off), their panels and saved forms.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Rastros.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Ventana.h"
#include "SentidosPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace sentidos_prueba;

uint32_t C(const char* sz) { return CodigoSonidoLogico(sz); }

std::string Panel(auto& sentido) {
  DebugTraceList traza;
  traza.Init();
  EXPECT_TRUE(sentido.DebugInfo(&traza));
  return traza.GetNumEntradas() > 0 ? std::string(traza.GetBody(0)) : std::string();
}

struct Oyente : ::testing::Test {
  Mundo3 m;
  GestorSonidosLogicos& g = *m.sonidos;
  CBicho& aleman = m.Unidad("ALEMAN1", 0, 0, 0);
  Oido oido;

  void SetUp() override {
    oido.Init(&aleman);
    oido.Activa(true);
  }
  // Emitted now, audible after the next world step.
  void Suena(const char* sz, float x, float y, int32_t iMapa = 0, IBicho* pEmisor = nullptr) {
    ASSERT_TRUE(g.Emite(C(sz), m.P(x, y), m.Sector(iMapa, x, y), pEmisor));
  }
  int32_t Oye() {
    g.Run();
    oido.Run();
    return oido.GetOidos().Num();
  }
};

TEST_F(Oyente, DistanceIsInclusiveAndMapsKeepSoundsApart) {
  struct Caso {
    const char* szQue;
    float x, y;
    int32_t iMapa;
    int32_t nOidos;
  };
  const Caso kCasos[] = {
      {"at the radius", 600, 0, 0, 1},
      {"just past it", 600.01f, 0, 0, 0},
      {"diagonal inside", 420, 420, 0, 1},
      {"same place, other scenario", 0, 0, 1, 0},
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.szQue);
    Suena("DISP", c.x, c.y, c.iMapa);
    EXPECT_EQ(Oye(), c.nOidos);
    g.Run();  // let it die before the next case
  }
  // The copy carried into a resonant scenario is heard anywhere on that map.
  m.escenarios->aEscenarios[1].m_aiResonantes = {0};
  Suena("DISP", 0, 0, 1);
  aleman.m_Pos = {{1900, 1900, 0}, m.Sector(0, 1900, 1900)};
  EXPECT_EQ(Oye(), 1);
  EXPECT_TRUE(oido.GetOidos().Primero()->m_Elemento->EsGlobal());
}

TEST_F(Oyente, OwnNoisesAreNotHeardAndASeatedPassengerListensFromItsVehicle) {
  CBicho& camion = m.Unidad("CAMION", 0, 1000, 0);
  Suena("DISP", 0, 0, 0, &aleman);
  EXPECT_EQ(Oye(), 0);
  aleman.m_Pos = {{0, 0, 0}, nullptr};
  aleman.m_pHabitaculoDentro = &camion;
  Suena("DISP", 1500, 0);               // 500 from the truck, 1500 from where he was
  Suena("VVEH", 1000, 0, 0, &camion);   // the truck's own noise
  EXPECT_EQ(Oye(), 2);
  aleman.m_pHabitaculoDentro = nullptr;
  EXPECT_EQ(Oye(), 0) << "without a sector of his own or a vehicle nothing is heard";
}

// The window unit stands on the near side (1100); its record's far side (1200) is where the
// looking unit listens.
TEST_F(Oyente, ALookThroughAWindowHearsNearItsFarSide) {
  CBicho& ventana = m.Unidad("VENTANA", 0, 1100, 0);
  TInfoVentana info;
  info.m_vDestino = m.P(1200, 0);
  info.m_pSectorDestino = m.Sector(0, 1200, 0);
  ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ventana.m_pInfoEspecial = &info;
  Suena("PING", 1250, 0);  // radius 80: far from him and from the window unit, near the far side
  EXPECT_EQ(Oye(), 0);
  g.Run();
  aleman.m_pVentanaMirada = &ventana;
  Suena("PING", 1250, 0);
  EXPECT_EQ(Oye(), 1);
  g.Run();
  Suena("PING", 1150, 0);  // 50 from the window unit, 50 from the far side too: heard once
  EXPECT_EQ(Oye(), 1);
  g.Run();
  Suena("PING", 1020, 0);  // 80 from the window unit, beyond the radius from the far side
  EXPECT_EQ(Oye(), 0);
  aleman.m_pVentanaMirada = nullptr;
  ventana.m_pInfoEspecial = nullptr;
}

// The heard list is rebuilt in place every tick: it holds exactly this tick's heard events, in
// the order of the active list, however long the last tick's list was.
TEST_F(Oyente, EachTickHearsExactlyThatTicksEventsInTheirOrder) {
  struct Tick {
    std::vector<std::pair<const char*, float>> sonidos;  // code and x; "DISP" reaches 600
    std::vector<float> oidos;                              // the x of each event heard
  };
  const Tick kTicks[] = {
      {{{"DISP", 10}, {"DISP", 900}, {"DISP", 20}, {"DISP", 30}}, {10, 20, 30}},
      {{{"DISP", 40}}, {40}},
      {{{"DISP", 950}, {"DISP", 50}, {"DISP", 60}}, {50, 60}},
      {{}, {}},
      {{{"DISP", 70}, {"DISP", 80}}, {70, 80}},
      {{{"DISP", 990}}, {}},
  };
  int32_t iTick = 0;
  for (const Tick& t : kTicks) {
    SCOPED_TRACE(iTick++);
    for (const auto& [sz, x] : t.sonidos) Suena(sz, x, 0);
    Oye();
    std::vector<float> oidos;
    for (auto* n = oido.GetOidos().Primero(); n; n = oido.GetOidos().Siguiente(n)) {
      const EventoSonido* ev = n->m_Elemento;
      EXPECT_NE(g.GetActivos()->Busca(const_cast<EventoSonido*>(ev)), nullptr) << "an event of this tick";
      oidos.push_back(ev->m_vPos.x);
    }
    EXPECT_EQ(oidos, t.oidos);
  }
}

TEST_F(Oyente, SwitchingOffAppliesAtTheNextRun) {
  Suena("ALAR", 0, 0);
  EXPECT_EQ(Oye(), 1);
  oido.Activa(false);
  EXPECT_EQ(oido.GetOidos().Num(), 1) << "the list of this tick stays";
  EXPECT_TRUE(oido.EstaActivo());
  oido.Run();
  EXPECT_EQ(oido.GetOidos().Num(), 0);
  EXPECT_FALSE(oido.EstaActivo());
  EXPECT_EQ(Panel(oido), "OidoActivo: NO\n");
}

TEST_F(Oyente, PanelListsWhatIsHeard) {
  Suena("DISP", 3, 4);
  Oye();
  EXPECT_EQ(Panel(oido), "OidoActivo: SI\nSonidos que oigo:\nTipo=1 Radio=600.0 Pos=3.000,4.000,0.000 Tim=0\n");
}

TEST_F(Oyente, SavedFormKeepsTheHeardEventsByIndex) {
  g.CreaContinuo(C("AN10"), m.P(50, 0), m.Sector(0, 50, 0), nullptr);
  Suena("DISP", 10, 0);
  EXPECT_EQ(Oye(), 2);
  const Bytes b = Graba(oido);
  Oido otro;
  ASSERT_EQ(Carga(otro, b), 0);
  EXPECT_EQ(otro.GetBicho(), &aleman);
  EXPECT_TRUE(otro.EstaActivo());
  ASSERT_EQ(otro.GetOidos().Num(), 2);
  EXPECT_EQ(Graba(otro), b);
  // A heard event gone from the active list loads as nothing heard.
  g.Run();
  Oido tarde;
  ASSERT_EQ(Carga(tarde, b), 0);
  EXPECT_EQ(tarde.GetOidos().Num(), 1);
  for (size_t n = 1; n < b.size(); ++n) {
    Oido roto;
    EXPECT_NE(Carga(roto, Bytes(b.begin(), b.begin() + long(n))), 0) << n;
    EXPECT_FALSE(roto.EstaInicializado());
    EXPECT_EQ(roto.GetOidos().Num(), 0);
  }
  Bytes enorme = b;
  const uint32_t uCuenta = 0x80000000u;
  std::memcpy(&enorme[b.size() - 12], &uCuenta, 4);
  Oido roto;
  EXPECT_NE(Carga(roto, enorme), 0);
}

struct Nariz : ::testing::Test {
  Mundo3 m;
  CBicho& perro = m.Unidad("PERRO", 0, 0, 0);
  CBicho& otro = m.Unidad("OTRO", 0, 500, 0);
  Olfato olfato;
  const int32_t aiOlor[2] = {0, 0};

  void SetUp() override {
    m.mundo.m_Rastros.Init();
    olfato.Init(&perro, Olfato::RADIO_DEFECTO);
    olfato.Activa(true);
  }
  void Rastro(IBicho* pDe, float x, float y, float z = 0, int32_t iMapa = 0, int32_t iVida = 100) {
    ASSERT_TRUE(m.mundo.m_Rastros.Crea(pDe, m.P(x, y, z), m.Sector(iMapa, x, y), aiOlor, iVida));
  }
  int32_t Huele() {
    m.mundo.m_Rastros.Run();
    olfato.Run();
    return olfato.GetNumOlidos();
  }
};

TEST_F(Nariz, ThreeDimensionalInclusiveRadiusOwnTrailsAndOtherMaps) {
  Rastro(&otro, 30, 40);           // exactly 50
  Rastro(&otro, 0, 30, 40.01f);    // just past 50, above
  Rastro(&perro, 1, 1);            // his own
  Rastro(&otro, 0, 0, 0, 1);       // another scenario
  EXPECT_EQ(Huele(), 1);
  EXPECT_EQ(olfato.GetOlido(0)->m_vPos.x, 30.0f);
}

TEST_F(Nariz, ACarriedUnitSmellsFromItsCarrierAndStillSkipsOnlyItsOwnTrails) {
  CBicho& camion = m.Unidad("CAMION", 0, 1000, 0);
  perro.m_Pos.pSector = nullptr;
  perro.m_pHabitaculoDentro = &camion;
  Rastro(&camion, 1010, 0);
  Rastro(&perro, 1000, 10);
  Rastro(&otro, 10, 0);
  EXPECT_EQ(Huele(), 1);
  EXPECT_EQ(olfato.GetOlido(0)->m_vPos.x, 1010.0f);
  perro.m_pHabitaculoDentro = nullptr;
  EXPECT_EQ(Huele(), 0);
}

TEST_F(Nariz, SwitchedOffKeepsItsListWhichForgetsRemovedTrails) {
  Rastro(&otro, 10, 0, 0, 0, 2);
  EXPECT_EQ(Huele(), 1);
  olfato.Activa(false);
  EXPECT_EQ(Panel(olfato), "Olfato Activo: NO\n");
  for (int t = 0; t < 3; ++t) Huele();
  EXPECT_EQ(m.mundo.m_Rastros.m_lVivos.Num(), 0);
  ASSERT_EQ(olfato.GetNumOlidos(), 1) << "the last list is kept while off";
  EXPECT_EQ(olfato.GetOlido(0), nullptr) << "but never names a trail that is gone";
}

TEST_F(Nariz, PanelPrintsLivesAndEternalTrails) {
  Rastro(&otro, 10, 0, 0, 0, CRastro::VIDA_ETERNA);
  Rastro(&otro, 0, 10, 0, 0, 30);
  Huele();
  EXPECT_EQ(Panel(olfato),
            "Olfato Activo: SI\nRastros que huelo:\n"
            "Pos=10.000,0.000,0.000     Vida: RASTRO_VIDA_INFINITA\n"
            "Pos=0.000,10.000,0.000     Vida: 29 Ticks\n");
}

TEST_F(Nariz, SavedFormRoundTripsAndRefusesBrokenRecords) {
  const Bytes b = Graba(olfato);
  ASSERT_EQ(b.size(), 1u + 16u + 4u + 6u);  // byte, block, the owner's token string
  Olfato otra;
  ASSERT_EQ(Carga(otra, b), 0);
  EXPECT_TRUE(otra.EstaActivo());
  EXPECT_EQ(otra.GetRadio(), 50.0f);
  EXPECT_EQ(Graba(otra), b);
  for (size_t n = 1; n < b.size(); ++n) {
    Olfato rota;
    EXPECT_NE(Carga(rota, Bytes(b.begin(), b.begin() + long(n))), 0) << n;
    EXPECT_FALSE(rota.EstaInicializado());
  }
  Bytes nan = b;
  const uint32_t uNan = 0x7FC00000u;
  std::memcpy(&nan[9], &uNan, 4);
  Olfato rota;
  EXPECT_NE(Carga(rota, nan), 0);
  Olfato nueva;
  EXPECT_EQ(Graba(nueva), Bytes{0});
}

}  // namespace

}  // namespace VELTA_UNICO
