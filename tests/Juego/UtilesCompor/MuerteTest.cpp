// Death and health through a small behaviour that embeds the death part, as tick traces: life
// multipliers, damage modes, replaced and added impacts, the cable death, revival by level, the
// death sounds, the death turn and the corpse turning old.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../PruebaSectores.h"
#include "AnimacionPrueba.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "PathToolPrueba.h"
#include "Support/CapturaLog.h"
#include "Utils/ParametrosGlobales.h"

namespace VELTA_UNICO {

namespace {

using animacion_prueba::UnidadAnimada;

// The behaviour of a living unit reduced to its death part (key MUERTE).
struct ComporConMuerte : CComportamiento {
  CMuerte muerte;
  int32_t Init(const CMsb* p) override {
    CComportamiento::Init(p);
    return muerte.Init(p ? p->GetTagged("MUERTE") : nullptr);
  }
  int32_t Liga(CBicho* b) override {
    const int32_t r = CComportamiento::Liga(b);
    muerte.SetBicho(b);
    return r;
  }
  void Run() override { muerte.Run(); }
  void RecibeMensaje(int32_t i, intptr_t p) override {
    if (i == MSG_ERES_IMPACTADO)
      muerte.RecibeImpacto(reinterpret_cast<const TMensajeImpacto*>(p));
    else
      muerte.RecibeMensaje(i, p);
  }
};

struct IntendenciaGrabada : IIntendencia {
  std::vector<std::string> avisos;
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  int32_t NotificaImpacto(IBicho* a, IBicho* b, const TImpacto*) override {
    avisos.push_back(std::string("impacto ") + a->m_szToken + " " + b->m_szToken);
    return 7;
  }
  void NotificaMuerteBicho(IBicho* b) override { avisos.push_back(std::string("muerte ") + b->m_szToken); }
};

// "Parado" (20 frames) dies with its turn ending at frame 6; "Andar" (16) is the wound.
const char* kSecuencias =
    "[ .SEC MUERTO .USAR Parado .MARCAS_TIEMPO ( [ .NOMBRE FIN_GIRO_MUERTE .POS 6 ] ) ]"
    "[ .SEC MUERTO_QUIETO .USAR Parado ] [ .SEC HERIDO .USAR Andar ]";

const char* kParametros =
    "[ .DATOS_POR_NOMBRE ( (MULTIPLO_VIDA_ALEMANES_FACIL INT 1) (MULTIPLO_VIDA_ALEMANES_NORMAL INT 2)"
    " (MULTIPLO_VIDA_ALEMANES_DIFICIL INT 3) (MULTIPLO_VIDA_ALIADOS_FACIL INT 4)"
    " (MULTIPLO_VIDA_ALIADOS_NORMAL INT 5) (MULTIPLO_VIDA_ALIADOS_DIFICIL INT 6) ) ]";

// The logical states find their sequences by name through the components' slot.
TServiciosComponentes ConSecuencias() {
  TServiciosComponentes s = g_ServiciosComponentes;
  s.fnBuscaSecuencia = &FindGlobalSequence;
  return s;
}

struct Escena {
  UnidadAnimada u;
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  CParametrosGlobales parametros;
  test_support::ScopedGlobal<CParametrosGlobales> conParametros{g_pParametrosGlobales, &parametros};
  test_support::ScopedValue<TServiciosComponentes> conSecuencias{g_ServiciosComponentes, ConSecuencias()};
  IntendenciaGrabada intendencia;
  ComporConMuerte compor;
  CBicho atacante;

  explicit Escena(TBando eBando, int32_t iVida = 100, uint8_t uNivel = 1, const char* szSecuencias = kSecuencias)
      : u(szSecuencias) {
    mundo_prueba::Documento doc(kParametros);
    parametros.CargaDe(doc.Raiz());
    juego.SetDificultad(uNivel);
    u.m.mundo.m_pIntendencia = &intendencia;
    CBicho& b = u.bicho;
    b.m_eBando = b.m_eBandoInicial = eBando;
    b.m_iVidaInicial = b.m_iVida = iVida;
    b.m_pGEL = new GestorEstadosLogicos();
    b.m_pGEL->SetBicho(&b);
    atacante.SetToken("TIRADOR");
    compor.Init(nullptr);
    compor.Liga(&b);
  }
  ~Escena() { u.m.mundo.m_pIntendencia = nullptr; }
  CMuerte& muerte() { return compor.muerte; }
  CBicho& bicho() { return u.bicho; }

  void Impacta(int32_t iModo, int32_t iCantidad, int32_t iRetardo = 0, int32_t iTipo = 0,
               TVector3 vGolpe = {1.0f, 2.0f, 0.0f}) {
    TImpacto imp;
    imp.iTipo = iTipo;
    imp.iModo = iModo;
    imp.iCantidad = iCantidad;
    TMensajeImpacto m{&atacante, nullptr, &imp, vGolpe.x, vGolpe.y, vGolpe.z, nullptr, iRetardo};
    compor.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) compor.Run();
  }
};

TEST(Muerte, LifeIsScaledBySideAndLevel) {
  struct Caso {
    TBando eBando;
    int32_t iVida;
    uint8_t uNivel;
    int32_t iEsperada;
  };
  for (const Caso& c : {Caso{ALEMAN, 100, 0, 100}, Caso{ALEMAN, 100, 1, 200}, Caso{ALEMAN, 100, 2, 300},
                        Caso{ALIADO, 100, 0, 400}, Caso{ALIADO, 100, 2, 600}, Caso{ALIADO, 0, 1, 500},
                        Caso{ALEMAN, 0, 1, 200}, Caso{NEUTRAL, 100, 2, 100}, Caso{ALEMAN, 50, 7, 50}}) {
    Escena e(c.eBando, c.iVida, c.uNivel);
    EXPECT_EQ(e.bicho().m_iVidaInicial, c.iEsperada) << c.eBando << " " << c.iVida << " " << int(c.uNivel);
    EXPECT_EQ(e.bicho().m_iVida, c.iEsperada);
    EXPECT_EQ(e.muerte().GetSalud(), 0);
  }
}

TEST(Muerte, WoundAfterTheDelayThenBackToNormal) {
  Escena e(ALEMAN, 101, 0);  // the easy level keeps 101
  e.Impacta(1, 0, 2);        // half the initial life: 50
  EXPECT_EQ(e.intendencia.avisos, std::vector<std::string>{"impacto TIRADOR PRUEBA"});
  EXPECT_EQ(e.muerte().ConsultaEstadoOrden(), CMuerte::ST_EJECUTANDO);
  e.Ticks(2);
  EXPECT_EQ(e.bicho().m_iVida, 101);
  e.Ticks(1);  // the delay of 2 has run out
  EXPECT_EQ(e.bicho().m_iVida, 51);
  EXPECT_EQ(e.muerte().GetEstado(), CMuerte::ST_HERIDO);
  EXPECT_EQ(e.muerte().GetSalud(), 1);
  EXPECT_EQ(e.muerte().GetSecActual(), SEC_HERIDO);
  // The wound of 16 frames was counted once on the tick it started: 15 more, then normal.
  e.Ticks(15);
  EXPECT_EQ(e.muerte().GetEstado(), CMuerte::ST_HERIDO);
  e.Ticks(1);
  EXPECT_EQ(e.muerte().GetEstado(), CMuerte::ST_NORMAL);
  EXPECT_EQ(e.muerte().ConsultaEstadoOrden(), CMuerte::ST_CUMPLIDO);
  EXPECT_EQ(e.muerte().ConsultaEstadoOrden(), CMuerte::ST_SIN_HACER_NADA);
}

TEST(Muerte, ASecondImpactReplacesThroughRecibeImpactoAndAddsThroughAplicaImpacto) {
  {
    Escena e(ALEMAN, 100, 0);
    e.Impacta(0, 30, 5);
    e.Ticks(2);
    e.Impacta(0, 40, 5);  // from the current life again, and the delay restarts
    EXPECT_EQ(e.muerte().GetVidaTrasImpacto(), 60);
    EXPECT_EQ(e.muerte().GetTimerImpacto(), 5);
    e.Ticks(6);
    EXPECT_EQ(e.bicho().m_iVida, 60);
  }
  {
    Escena e(ALEMAN, 100, 0);
    TImpacto imp;
    imp.iCantidad = 30;
    TMensajeImpacto m{nullptr, nullptr, &imp, 0, 0, 0, nullptr, 3};
    for (int i = 0; i < 2; ++i) {
      int32_t iVida = 0, iModo = -1;
      e.muerte().CalculaDanio(&m, iVida, iModo);
      EXPECT_EQ(e.muerte().AplicaImpacto(&m, iVida, iModo), 0);  // no attacker: nobody told
    }
    EXPECT_EQ(e.muerte().GetVidaTrasImpacto(), 40);
    e.Ticks(4);
    EXPECT_EQ(e.bicho().m_iVida, 40);
    EXPECT_TRUE(e.intendencia.avisos.empty());
  }
}

TEST(Muerte, DeathModesByImpactAndPhysicalState) {
  Escena e(ALEMAN, 100, 0);
  struct Caso {
    int32_t iTipo;
    TEstadoFisico eFisico;
    uint32_t uVisibilidad;
    int32_t iModo;
  };
  for (const Caso& c : {Caso{3, FST_ANDANDO, 0, CMuerte::M_DEGOLLADO}, Caso{9, FST_NADANDO, 0, CMuerte::M_GESTIONADA_POR_MOTOR},
                        Caso{11, FST_ANDANDO, 0, CMuerte::M_CONGELADO}, Caso{0, FST_ENFACHADA, 0, CMuerte::M_ESCALANDO},
                        Caso{0, FST_TREPANDO, 0, CMuerte::M_EN_POSTE}, Caso{0, FST_EN_EXTERIOR_HABITACULO, 0, CMuerte::M_EN_HABITACULO},
                        Caso{0, FST_BUCEANDO, 0, CMuerte::M_BUCEANDO}, Caso{0, FST_ANDANDO, FV_ATONTADO, CMuerte::M_ATONTADO},
                        Caso{0, FST_ANDANDO, FV_ATADO_Y_AMORDAZADO, CMuerte::M_ATADO}, Caso{0, FST_AGACHADO, 0, CMuerte::M_NORMAL}}) {
    e.bicho().m_eEstadoFisico = c.eFisico;
    e.bicho().m_uFlagsVisibilidad[0] = c.uVisibilidad;
    TImpacto imp;
    imp.iTipo = c.iTipo;
    imp.iCantidad = 1;
    TMensajeImpacto m{nullptr, nullptr, &imp, 0, 0, 0, nullptr, 0};
    int32_t iVida = 0, iModo = -1;
    e.muerte().CalculaDanio(&m, iVida, iModo);
    EXPECT_EQ(iModo, c.iModo) << c.iTipo << " " << c.eFisico;
    EXPECT_EQ(iVida, 99);
  }
  // On a cable any hit kills.
  e.bicho().m_eEstadoFisico = FST_PASANDO_CABLE;
  e.bicho().m_uFlagsVisibilidad[0] = 0;
  e.Impacta(0, 1);
  EXPECT_EQ(e.muerte().GetModo(), CMuerte::M_EN_CABLE);
  e.Ticks(1);
  EXPECT_EQ(e.bicho().m_iVida, 0);
  EXPECT_EQ(e.muerte().GetEstado(), CMuerte::ST_MUERTO);  // no motor to wait for
  EXPECT_NE(e.bicho().m_uFlagsBicho & FL_BICHO_MUERTO, 0u);
}

TEST(Muerte, DeathTurnsAndTheCorpseTurnsOld) {
  Escena e(ALEMAN, 100, 1);
  e.Impacta(3, 0);
  EXPECT_EQ(e.bicho().m_pAsesino, &e.atacante);
  EXPECT_NE(e.bicho().m_uFlagsBicho & FL_BICHO_MURIENDO, 0u);
  EXPECT_FLOAT_EQ(e.bicho().m_PosMuerte.vPos.y, 2.0f);
  e.Ticks(1);
  ASSERT_EQ(e.muerte().GetEstado(), CMuerte::ST_MURIENDO);
  EXPECT_EQ(e.muerte().GetSecActual(), SEC_MUERTO);
  EXPECT_EQ(e.bicho().m_uFlagsVisibilidad[0], FV_CADAVER | (1u << 20));
  EXPECT_EQ(e.bicho().m_uFlagsCursor, 0x10u);
  // Mission tick 0 gives entry 0 (no turn); the turn lasts until the mark at frame 6.
  EXPECT_EQ(e.muerte().GetTimerGiro(), 6);
  EXPECT_EQ(e.muerte().GetGiroMientrasCae(), 0u);
  // Twenty frames counted from the tick the dying started, then dead.
  e.Ticks(19);
  EXPECT_EQ(e.muerte().GetEstado(), CMuerte::ST_MURIENDO);
  e.Ticks(1);
  ASSERT_EQ(e.muerte().GetEstado(), CMuerte::ST_MUERTO);
  EXPECT_EQ(e.bicho().m_iTipoTraza, 1);
  EXPECT_EQ(e.intendencia.avisos.back(), "muerte PRUEBA");
  // Without a sector the body cannot slide where its dying leaves it: no still pose is chosen.
  EXPECT_EQ(e.muerte().GetSecActual(), -1);
  // The tick it died counted the corpse timer once: 49 more are fresh, the 51st makes it old.
  for (int t = 2; t <= 50; ++t) {
    e.Ticks(1);
    ASSERT_EQ(e.bicho().m_uFlagsVisibilidad[0], FV_CADAVER | (1u << 20)) << t;
  }
  e.Ticks(1);
  EXPECT_EQ(e.bicho().m_uFlagsVisibilidad[0], FV_CADAVER | (1u << 21));
  EXPECT_EQ(e.muerte().GetSalud(), 2);
}

TEST(Muerte, TheTurnIsAtMostNinetyDegreesInFifteenDegreeSteps) {
  const uint32_t aQuince = 0x0AAAAAAA;
  for (uint32_t t = 0; t < 14; ++t) {
    const uint32_t a = CMuerte::GiroPorTick(t, 6);
    const uint32_t aTotal = a * 6;
    const uint32_t aAbs = t & 1 ? 0u - aTotal : aTotal;
    EXPECT_LE(aAbs, 0x40000000u) << t;
    // Entry t mod 7 of the 15-degree steps, less what the division by the ticks truncates.
    EXPECT_NEAR(double(aAbs), double(t % 7) * aQuince, 8.0) << t;
  }
  EXPECT_EQ(CMuerte::GiroPorTick(6, 6), 0x40000000u / 6);
  EXPECT_EQ(CMuerte::GiroPorTick(3, 1), 0u - 0x20000000u);
  EXPECT_EQ(CMuerte::GiroPorTick(5, 0), 0u);
}

TEST(Muerte, HealedOnTheEasyLevelOnly) {
  for (uint8_t uNivel : {uint8_t{0}, uint8_t{2}}) {
    Escena e(ALIADO, 100, uNivel);
    e.bicho().m_uFlagsVisibilidad[0] = 0x2;  // ALIADO
    e.Impacta(2, 0);
    e.Ticks(21);
    ASSERT_EQ(e.muerte().GetEstado(), CMuerte::ST_MUERTO);
    // The easy level never reports an ally's death.
    EXPECT_EQ(e.intendencia.avisos.back() == "muerte PRUEBA", uNivel != 0);
    e.compor.RecibeMensaje(MSG_YA_TE_HE_CURADO, 0);
    if (uNivel == 0) {
      EXPECT_EQ(e.muerte().GetEstado(), CMuerte::ST_NORMAL);
      EXPECT_EQ(e.bicho().m_uFlagsVisibilidad[0], 0x2u);
      EXPECT_EQ(e.bicho().m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO), 0u);
      EXPECT_EQ(e.bicho().m_iTipoTraza, 5);  // not a roster member
    } else {
      EXPECT_EQ(e.muerte().GetEstado(), CMuerte::ST_MUERTO);
    }
  }
}

TEST(Muerte, GermanSoundsAndTheSwimmingError) {
  CBicho b;
  b.m_eTipoInfoEspecial = 8;
  EXPECT_EQ(CMuerte::CodigoSonidoAleman(&b, true), SECodigo("AL11"));
  EXPECT_EQ(CMuerte::CodigoSonidoAleman(&b, false), SECodigo("AL14"));
  b.m_eTipoInfoEspecial = 75;
  EXPECT_EQ(CMuerte::CodigoSonidoAleman(&b, true), 0u);
  b.m_eTipoInfoEspecial = 0;
  b.m_uFlagsVisibilidad[0] = 1u << 22;  // PERRO
  EXPECT_EQ(CMuerte::CodigoSonidoAleman(&b, false), SECodigo("PER1"));
  b.m_uFlagsVisibilidad[0] = 0;
  EXPECT_EQ(CMuerte::CodigoSonidoAleman(&b, true), SECodigo("MUE1"));

  {
    // Killed by the knife: the AI hears the body, no death cry.
    Escena e(ALEMAN, 100, 1);
    e.Impacta(3, 0, 0, 3);
    e.Ticks(1);
    EXPECT_EQ(e.u.sonidos.emitidos, std::vector<uint32_t>{SECodigo("CACU")});
  }
  {
    test_support::LogCapture log;
    Escena e(ALEMAN, 100, 1);
    e.bicho().m_eEstadoFisico = FST_NADANDO;
    e.Impacta(3, 0);
    e.Ticks(1);
    EXPECT_TRUE(e.u.sonidos.emitidos.empty());
    EXPECT_TRUE(log.contains("ERR: Muerte: A\xFAn no est\xE1 contemplado"));
  }
}

// The hurt and death voice: a squad member or a scripted ally speaks it; an ally outside the roster
// (or any other non-German unit) has no voice: it is not asked for one (the interface would log
// an error line for a speaker without a voice).
struct InterfazVoces : ISupraInterfaz {
  std::vector<int32_t>* pVoces = nullptr;
  int32_t Construye(const CMsb*) override { return 0; }
  void Run() override {}
  bool EventoInput(const TEventoInput&) override { return false; }
  void EventoComando(const TEventoInput&) override {}
  void IrAMenu() override {}
  void Libera() override {}
  void TocaSonidoESA(IBicho*, int32_t iTipo) override { pVoces->push_back(iTipo); }
};

TEST(Muerte, OnlyAUnitWithAVoiceSpeaksWhenHurtOrKilled) {
  struct Caso {
    TBando eBando;
    int32_t iInfoEspecial;
    std::vector<int32_t> voces;
  };
  for (const Caso& c : {Caso{ALIADO, INFO_ESPECIAL_ALIADO_SCRIPT, {5, 6}}, Caso{ALIADO, 0, {}}, Caso{NEUTRAL, 0, {}}}) {
    test_support::LogCapture log;
    std::vector<int32_t> voces;
    Escena e(c.eBando, 100, 1);
    auto pInterfaz = std::make_unique<InterfazVoces>();
    pInterfaz->pVoces = &voces;
    e.juego.SetSupraInterfaz(std::move(pInterfaz));
    e.bicho().m_eTipoInfoEspecial = c.iInfoEspecial;
    e.Impacta(1, 0);  // wounded
    e.Ticks(1);
    EXPECT_EQ(e.muerte().GetEstado(), CMuerte::ST_HERIDO);
    e.Ticks(20);
    e.Impacta(3, 0);  // killed
    e.Ticks(1);
    EXPECT_EQ(voces, c.voces) << c.eBando << " " << c.iInfoEspecial;
  }
}

TEST(Muerte, DebugEntry) {
  Escena e(ALEMAN, 100, 1);
  EXPECT_STREQ(CMuerte::NombreModo(CMuerte::M_EN_ESCALA), "DESCONOCIDO");
  EXPECT_STREQ(CMuerte::NombreModo(CMuerte::M_DEGLUTIDO), "M_DEGLUTIDO");
  EXPECT_EQ(CMuerte::SecuenciaDeTabla(CMuerte::ST_MUERTO, CMuerte::M_ATADO), SEC_ATADO_MORIR_QUIETO);
  EXPECT_EQ(CMuerte::SecuenciaDeTabla(CMuerte::ST_HERIDO, CMuerte::M_DEGOLLADO), -1);
}

// ---- On a sector map: the burning run, the corpse's slide, carrying the body ----

// A 5 x 5 field of 100-unit squares at height 0; the listed (column, row) squares are walls.
std::unique_ptr<CMapasSectores> Campo(std::initializer_list<std::pair<int, int>> muros) {
  std::string texto;
  for (int fila = 0; fila < 5; ++fila)
    for (int col = 0; col < 5; ++col) {
      bool bMuro = false;
      for (const auto& [c, f] : muros) bMuro |= c == col && f == fila;
      texto += prueba::Cuadrado(col * 100.0f, fila * 100.0f, 100, 0, bMuro ? "OCLUSOR" : "TRANSITABLE");
    }
  return prueba::CargaTexto(texto);
}

PathToolPrueba* g_pRuta = nullptr;

// The death part with a movement manager whose path tool a test scripts, the unit on a field.
struct EscenaEnCampo : Escena {
  std::unique_ptr<CMapasSectores> mapas;
  TServiciosMovimiento serviciosAnteriores = g_ServiciosMovimiento;
  MotorOrdenes motor;
  GestorMovimiento gestor;
  PathToolPrueba* ruta = nullptr;

  EscenaEnCampo(std::unique_ptr<CMapasSectores> m, TVector3 vPos, const char* szSecuencias = kSecuencias)
      : Escena(ALEMAN, 100, 1, szSecuencias), mapas(std::move(m)) {
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(g_pRuta = new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    CBicho& b = bicho();
    b.m_pMotor = &motor;
    EXPECT_EQ(gestor.Init(nullptr), 0);
    EXPECT_EQ(gestor.SetBicho(&b), 0);
    ruta = g_pRuta;
    muerte().SetGestorMovimiento(&gestor);
    b.m_Pos = {vPos, mapas->GetMapa(0)->GetSector2D(vPos.x, vPos.y)};
  }
  ~EscenaEnCampo() {
    muerte().QuitaGestorMovimiento();
    gestor.Termina();
    gestor.Libera();
    bicho().m_pMotor = nullptr;
    g_ServiciosMovimiento = serviciosAnteriores;
  }
};

// The burning unit runs 150 units away from the shot: straight back when that is clear, else the
// first clear direction of the fan, else as far as the best blocked direction gets.
TEST(MuerteEnCampo, TheBurningRunPicksItsDirection) {
  const struct Caso {
    const char* szNombre;
    std::initializer_list<std::pair<int, int>> muros;
    TVector3 vUnidad, vDisparo, vDestino;
  } kCasos[] = {
      {"straight back", {}, {250, 250, 0}, {250, 200, 0}, {250, 400, 0}},
      {"back and its neighbours blocked: 120 degrees", {{2, 3}}, {250, 250, 0}, {250, 200, 0}, {379.9f, 325, 0}},
      {"walled in: the farthest stop", {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}},
       {220, 240, 0}, {220, 190, 0}, {300, 286.2f, 0}},
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.szNombre);
    EscenaEnCampo e(Campo(c.muros), c.vUnidad);
    e.Impacta(2, 0, 0, 13, c.vDisparo);
    EXPECT_EQ(e.muerte().GetModo(), CMuerte::M_QUEMADO);
    ASSERT_EQ(e.ruta->pedidos.size(), 1u);
    EXPECT_NEAR(e.ruta->pedidos[0].x, c.vDestino.x, 0.5f);
    EXPECT_NEAR(e.ruta->pedidos[0].y, c.vDestino.y, 0.5f);
    EXPECT_FLOAT_EQ(e.ruta->velocidades[0], 5.5f);
  }
}

TEST(MuerteEnCampo, TheBurnTakesEffectWhenTheRunEnds) {
  EscenaEnCampo e(Campo({}), {250, 250, 0});
  const int32_t iVidaInicial = e.bicho().m_iVida;
  e.Impacta(2, 0, 0, 13, {250, 200, 0});
  // The behaviour steps its movement manager, then the death part.
  e.ruta->estados = {PathTool::EJECUTANDO, PathTool::EJECUTANDO, PathTool::CUMPLIDO};
  for (int i = 0; i < 2; ++i) {
    e.gestor.Run();
    e.Ticks(1);
    ASSERT_EQ(e.gestor.GetEstado(), GestorMovimiento::EJECUTANDO) << i;
    EXPECT_EQ(e.bicho().m_iVida, iVidaInicial) << i;
  }
  e.gestor.Run();
  e.Ticks(1);
  ASSERT_EQ(e.gestor.GetEstado(), GestorMovimiento::CUMPLIDO);
  EXPECT_EQ(e.bicho().m_iVida, 0);
  EXPECT_EQ(e.muerte().GetEstado(), CMuerte::ST_MURIENDO);
}

TEST(MuerteEnCampo, AShotFromTheUnitsOwnPlaceGivesNoRun) {
  EscenaEnCampo e(Campo({}), {250, 250, 0});
  const int32_t iVidaInicial = e.bicho().m_iVida;
  e.Impacta(0, 10, 3, 13, {250, 250, 0});
  EXPECT_TRUE(e.ruta->pedidos.empty());
  EXPECT_EQ(e.muerte().GetTimerImpacto(), 3);  // it takes effect like any impact
  e.Ticks(4);
  EXPECT_EQ(e.bicho().m_iVida, iVidaInicial - 10);
}

// The dying sequence leaves the body 30 units ahead: it slides there on open ground, stays where
// it fell when that place is a wall, and a carried body never slides.
TEST(MuerteEnCampo, TheCorpseSlidesWhereItsDyingLeavesIt) {
  const char* kDesliza =
      "[ .SEC MUERTO .USAR Parado .POSRELGEN ( 0 30 0 ) ] [ .SEC MUERTO_QUIETO .USAR Parado ]";
  const struct Caso {
    const char* szNombre;
    float x;
    bool bLlevado;
    float xFinal;
    int32_t iSecFinal;
  } kCasos[] = {
      {"open ground", 150, false, 180, SEC_MUERTO_QUIETO},
      {"into a wall", 180, false, 180, -1},
      {"carried", 150, true, 150, SEC_MUERTO_QUIETO},
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.szNombre);
    EscenaEnCampo e(Campo({{2, 0}}), {c.x, 50, 0}, kDesliza);
    e.bicho().m_pMotor = nullptr;  // placed directly, as a body without a motor
    CBicho portador;
    if (c.bLlevado) e.bicho().m_pPortador = &portador;
    e.Impacta(2, 0);
    e.Ticks(22);
    ASSERT_EQ(e.muerte().GetEstado(), CMuerte::ST_MUERTO);
    EXPECT_FLOAT_EQ(e.bicho().m_Pos.vPos.x, c.xFinal);
    EXPECT_EQ(e.muerte().GetSecActual(), c.iSecFinal);
    e.bicho().m_pPortador = nullptr;
  }
}

// Picking the body up hangs its animator on the carrier's and forgets where it was killed from;
// putting it down plays the still pose and tells the motor. A lying body keeps its image (the
// static cache), dropped while it is carried.
TEST(MuerteEnCampo, CarryingAndDroppingTheBody) {
  EscenaEnCampo e(Campo({}), {150, 50, 0});
  e.Impacta(2, 0);
  e.Ticks(22);
  ASSERT_EQ(e.muerte().GetEstado(), CMuerte::ST_MUERTO);
  CBicho& b = e.bicho();
  EXPECT_TRUE(b.m_pAnimador->m_bCacheEstatico);
  EXPECT_EQ(b.m_pAnimador->m_iValorCacheEstatico, 175);
  b.m_iAuxMuerte = 4;
  ASSERT_NE(b.m_PosMuerte.vPos.x, 0.0f);
  CBicho portador;
  portador.m_aAngulo = 0x30000000u;
  e.compor.RecibeMensaje(MSG_TE_COJO_PARA_LLEVARTE, reinterpret_cast<intptr_t>(&portador));
  EXPECT_EQ(b.m_pAnimador->m_pEnganchadoA, &portador);
  EXPECT_FALSE(b.m_pAnimador->m_bCacheEstatico);
  EXPECT_EQ(b.m_PosMuerte.vPos.x, 0.0f);
  EXPECT_EQ(b.m_PosVentanaMuerte.vPos.x, 0.0f);
  EXPECT_EQ(b.m_iAuxMuerte, 0);
  b.m_pPortador = &portador;
  b.m_uFlagsBicho &= ~FL_BICHO_MOVIDO;
  e.Ticks(1);
  EXPECT_EQ(b.m_aAngulo, portador.m_aAngulo);  // the carried body follows its carrier's turn
  EXPECT_NE(b.m_uFlagsBicho & FL_BICHO_MOVIDO, 0u);
  b.m_pPortador = nullptr;
  e.compor.RecibeMensaje(MSG_DEJO_DE_LLEVARTE, 0);
  EXPECT_EQ(b.m_pAnimador->m_pEnganchadoA, nullptr);
  EXPECT_EQ(b.m_pAnimador->GetSecuencia(), SEC_MUERTO_QUIETO);
  EXPECT_TRUE(b.m_pAnimador->m_bCacheEstatico);
  EXPECT_NE(e.motor.traza.find("Soltado;"), std::string::npos) << e.motor.traza;
}

}  // namespace

}  // namespace VELTA_UNICO
