// A patrol along its routes, the invasion map and its group script: the ends of JUMP, EXIT and
// STOPPED routes, a stooping waypoint's one tick, the jail at a route's end, each step the
// invasion follower gives, and each soldier-order line of a script with an unknown one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PatrullaPrueba.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace patrulla_prueba;
using O = TOrdenPatrulla;
using P = CPatrullero;

std::string Punto(int32_t x, int32_t y) {
  return "( IR_A_PUNTO [ .ESC CUARTEL .XYZ ( " + std::to_string(x) + " " + std::to_string(y) + " 0 ) .MODO ANDANDO ] ) ";
}
std::string Ruta(const char* szNombre, const char* szTipo, const std::string& escalas) {
  return std::string("[ .NOMBRE ") + szNombre + " .TIPO " + szTipo + " .VEL 1.6 .ESCALAS ( " + escalas + ") ] ";
}
std::string Patrullaje(const char* szDefecto, const std::string& rutas) {
  return std::string(".PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO ") + szDefecto + " .RUTAS ( " + rutas + ") ] ]";
}

// The patrol's senses get a script launch: its follower's lines run from the next tick.
void PideScript(EntePatrulla& p) {
  EventoSentidos ev;
  ev.m_iTipo = EventoSentidos::MSG_EJECUTA_SCRIPT;
  ev.m_bValido = 1;
  p.GetSentidos().Inserta(ev);
}

// The world's invasion map is the map given, with its nodes A at (500, 500) and B at (700, 500).
std::pair<MI_Nodo*, MI_Nodo*> DosNodos(MundoPatrullas& w, MI_Mapa& mapa) {
  w.w.m_pMapaInvasion = &mapa;
  MI_Nodo* a = mapa.AnadeNodo("A", 1);
  MI_Nodo* b = mapa.AnadeNodo("B", 2);
  a->Pos = w.Pos(500, 500);
  b->Pos = w.Pos(700, 500);
  return {a, b};
}

// A prisoner that has always done what the patrol told it.
struct ComporPreso : CComportamiento {
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje == MSG_PATRULLA_QUERY_HAS_CUMPLIDO) *reinterpret_cast<uint8_t*>(iParam) = 1;
  }
};

struct PatrullaRuta : ::testing::Test {
  MundoPatrullas m;

  // What the director is sent to and the patrol's states, a line for each change, over n ticks in
  // which every walk ends.
  static std::string Recorre(MundoPatrullas& m, EntePatrulla* p, int32_t n) {
    std::string s, antes;
    for (int32_t t = 0; t < n; ++t) {
      m.Llegan();
      m.Tick();
      const P* d = p->GetPatrullero(0);
      std::string l = EntePatrulla::NombreEstado(p->GetEstado());
      if (d && d->GetOrden().Tipo == O::VE_A_PUNTO_EN_FORMACION)
        l += " " + std::to_string(int32_t(d->GetOrden().DescPos.vPos.x));
      if (l != antes) s += l + "\n";
      antes = l;
    }
    return s;
  }
};

// A JUMP route goes on from its start; an EXIT one hands over to the default route; a STOPPED one
// sends the patrol to rest where its director stands, for good.
TEST_F(PatrullaRuta, TheEndsOfJumpExitAndStoppedRoutes) {
  struct Caso {
    const char* szCaso;
    std::string patrullaje;
    const char* szRecorrido;
  };
  const Caso casos[] = {
      {"JUMP", Patrullaje("R", Ruta("R", "JUMP", Punto(520, 500) + Punto(560, 500))),
       "PatrullandoYendoAPunto 520\nPatrullandoYendoAPunto 560\n"},
      {"EXIT", Patrullaje("D", Ruta("D", "LOOP", Punto(520, 500) + "( ENLAZAR_CON_RUTA [ .RUTA X ] ) ") +
                                   Ruta("X", "EXIT", Punto(600, 500))),
       "PatrullandoYendoAPunto 520\nPatrullandoEnlazandoConRuta\nPatrullandoYendoAPunto 600\n"
       "PatrullandoYendoAPunto 520\n"},
      {"STOPPED", Patrullaje("S", Ruta("S", "STOPPED", Punto(520, 500) + Punto(560, 500))),
       "PatrullandoYendoAPunto 520\nPatrullandoYendoAPunto 560\nSinPatrullajeYendoAPosReposo\n"
       "SinPatrullajeEsperandoInfinito\n"},
  };
  int32_t k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szCaso);
    EntePatrulla* p = m.Patrulla(("P" + std::to_string(k++)).c_str(), 0, 1, c.patrullaje);
    std::string r = Recorre(m, p, 30);
    // Regrouping at the start and between legs is not what is looked at here.
    std::string sin;
    for (size_t i = 0, j; i < r.size(); i = j + 1) {
      j = r.find('\n', i);
      const std::string l = r.substr(i, j - i);
      if (l.rfind("Reagrupando", 0) != 0 && l.rfind("SinPatrullajeReagrupando", 0) != 0) sin += l + "\n";
    }
    EXPECT_EQ(sin.substr(0, std::string(c.szRecorrido).size()), c.szRecorrido) << r;
    if (std::string(c.szCaso) == "JUMP") {
      // Back at the start the route goes on: the director walks its waypoints again.
      int32_t n = 0;
      for (const TVector3& v : MundoPatrullas::Path(p->GetMiembro(0))->pedidos) n += v.x == 560.0f;
      EXPECT_GE(n, 2);
      EXPECT_FALSE(p->GetModo() & EntePatrulla::MODO_PATRULLAJE_JODIDO);
    }
    if (std::string(c.szCaso) == "STOPPED") {
      EXPECT_TRUE(p->GetModo() & EntePatrulla::MODO_PATRULLAJE_JODIDO);
      EXPECT_EQ(p->GetEstado(), EP_SIN_PATRULLAJE_ESPERANDO);
    }
  }
}

// A stooping waypoint between two walks gives no order and costs one tick.
TEST_F(PatrullaRuta, AStoopingWaypointCostsOneTick) {
  auto ticksAlSegundo = [&](const char* szToken, const std::string& escalas) {
    EntePatrulla* p = m.Patrulla(szToken, 0, 1, Patrullaje("R", Ruta("R", "LOOP", escalas)));
    const P* d = p->GetPatrullero(0);
    int32_t t = 0;
    while (!(d->GetOrden().Tipo == O::VE_A_PUNTO_EN_FORMACION && d->GetOrden().DescPos.vPos.x == 520.0f) && t < 20)
      m.Llegan(), m.Tick(), ++t;
    const int32_t t0 = t;
    while (!(d->GetOrden().Tipo == O::VE_A_PUNTO_EN_FORMACION && d->GetOrden().DescPos.vPos.x == 560.0f) && t < 40)
      m.Llegan(), m.Tick(), ++t;
    return t - t0;
  };
  const int32_t nSin = ticksAlSegundo("A", Punto(520, 500) + Punto(560, 500));
  const int32_t nCon = ticksAlSegundo("B", Punto(520, 500) + "( ENCORVARSE [ ] ) " + Punto(560, 500));
  EXPECT_EQ(nCon, nSin + 1);
}

// At the end of its route a patrol holding a prisoner goes to its jail first; with its jail dead
// it carries on along the route.
TEST_F(PatrullaRuta, APatrolWithAPrisonerGoesToJailAtItsRoutesEnd) {
  for (const bool bCarcelViva : {true, false}) {
    SCOPED_TRACE(bCarcelViva ? "a living jail" : "a dead jail");
    const std::string t = bCarcelViva ? "V" : "M";
    CBicho* carcel = m.Unidad(("CARCEL" + t).c_str(), NEUTRAL, 900, 900);
    EntePatrulla* p = m.Patrulla(("P" + t).c_str(), 1, 1,
                                 ".DETIENE 1 .CARCEL CARCEL" + t + " " +
                                     Patrullaje("D", Ruta("D", "LOOP", Punto(520, 500) + "( ENLAZAR_CON_RUTA [ .RUTA X ] ) ") +
                                                         Ruta("X", "EXIT", Punto(600, 500))));
    if (!bCarcelViva) carcel->m_uFlagsBicho |= FL_BICHO_MUERTO;
    CBicho* preso = m.Unidad(("PRESO" + t).c_str(), ALIADO, 480, 500);
    preso->m_pComportamiento = new ComporPreso;
    ASSERT_TRUE(p->AnadeDetenido(preso));
    const std::string r = Recorre(m, p, 14);
    EXPECT_EQ(r.find("EncarcelandoYendo") != std::string::npos, bCarcelViva) << r;
    if (!bCarcelViva) {
      EXPECT_NE(r.find("PatrullandoYendoAPunto 600"), std::string::npos) << r;
    }
  }
}

// The invasion follower's steps, taken by a patrol the script sends along the map: a walk and a
// transfer are carried out, the other kinds are passed over (the follower has taken them), and a
// dead end waits TIEMPO_ESPERA_GMOV_FALLADO_INV (7) before the next step is asked for.
TEST_F(PatrullaRuta, EachKindOfInvasionStep) {
  struct Caso {
    const char* szCaso;
    int32_t eTipo;
    bool bSoloVuelta;  // a dead end
    int32_t eEstado;   // the patrol's state after the step
    int32_t eOrden;    // the director's order
  };
  const Caso casos[] = {
      {"a walk", ARISTA_NORMAL, false, EP_INVASION_YENDO, O::VE_A_PUNTO},
      {"a transfer", ARISTA_TRANSFER, false, EP_INVASION_TRANSFER, O::PASA_POR_TRANSFER},
      {"a fence: passed over", ARISTA_ALAMBRADA, false, EP_SCRIPT_INVASION, O::DEJA_LO_QUE_HACES},
      {"a place: passed over", ARISTA_POSICIONES, false, EP_SCRIPT_INVASION, O::DEJA_LO_QUE_HACES},
      {"a route: passed over", ARISTA_RUTA, false, EP_SCRIPT_INVASION, O::DEJA_LO_QUE_HACES},
      {"a dead end: the wait", ARISTA_NORMAL, true, EP_INVASION_YENDO, O::ESPERA},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szCaso);
    MundoPatrullas w;
    MI_Mapa mapa;
    const auto [a, b] = DosNodos(w, mapa);
    CBicho* puerta = w.Unidad("PUERTA", NEUTRAL, 600, 500);
    mundo_prueba::PosicionFalsa plaza;
    MI_Arista* e = mapa.AnadeArista(10, a, b, 0, c.eTipo);
    if (c.bSoloVuelta) e->uFlags = MI_Arista::FL_VUELTA;
    if (c.eTipo == ARISTA_TRANSFER) e->pBicho = puerta;
    if (c.eTipo == ARISTA_POSICIONES) e->aPosiciones = {&plaza};
    EntePatrulla* p = w.Patrulla("I", 1, 1, kEnCasa);
    SigueScriptPatrulla* s = UltimoSigue();
    w.Tick();
    s->lineas = {{TL_SEGUIR_MAPA_INVASION, 0, false, "A"}};
    PideScript(*p);
    test_support::LogCapture log;
    w.Tick();
    ASSERT_EQ(p->GetModo() & 0xF, EntePatrulla::MODO_INVADIENDO);
    w.Tick();
    EXPECT_EQ(p->GetEstado(), c.eEstado) << EntePatrulla::NombreEstado(p->GetEstado());
    EXPECT_EQ(p->GetPatrullero(0)->GetOrden().Tipo, c.eOrden) << TOrdenPatrulla::NombreTipo(p->GetPatrullero(0)->GetOrden().Tipo);
    if (c.eTipo == ARISTA_TRANSFER) {
      // Through it, the director walks on to the step's point and the soldiers follow him through.
      EXPECT_GT(w.Hasta([&] { return p->GetEstado() == EP_INVASION_TRANSFER_RESTO; }, 5), 0);
      EXPECT_EQ(p->GetPatrullero(0)->GetOrden().Tipo, O::VE_A_PUNTO);
      EXPECT_EQ(p->GetPatrullero(0)->GetOrden().DescPos.vPos.x, 700.0f);
      EXPECT_EQ(p->GetPatrullero(1)->GetOrden().Tipo, O::PASA_POR_TRANSFER);
    }
    if (c.bSoloVuelta) {
      EXPECT_EQ(p->GetPatrullero(0)->GetOrden().Tiempo, 7u);
      EXPECT_EQ(log.count("callejon sin salida"), 1u) << log.text;
      const char* szPaso = "SiguienteOperacion() es una funcion obsoleta";
      const size_t nPasos = log.count(szPaso);
      for (int t = 0; t < 7; ++t) w.Tick();
      EXPECT_EQ(log.count(szPaso), nPasos) << "not asked again while the director waits";
      w.Tick();
      EXPECT_EQ(log.count(szPaso), nPasos + 1) << "asked again once the wait is over";
    }
    w.w.m_pMapaInvasion = nullptr;
  }
}

// A patrol started as a ghost keeps out of its lists until the invasion's start; then its
// members come back, it regroups and takes the map's first step.
TEST_F(PatrullaRuta, AGhostPatrolComesBackAtTheInvasionsStartAndSetsOffAlongTheMap) {
  MI_Mapa mapa;
  const auto [a, b] = DosNodos(m, mapa);
  mapa.AnadeArista(10, a, b, 0, ARISTA_NORMAL);
  EntePatrulla* p = m.Patrulla("G", 1, 1, std::string(".EMPIEZA FANTASMA .NODOINVASION A ") +
                                              Patrullaje("R", Ruta("R", "LOOP", Punto(520, 500))));
  const uint16_t uListas = p->GetMiembro(1)->m_uFlagsListas;
  m.Hasta([&] { return p->GetPatrullero(1)->GetEstado() == P::Fantasma; }, 5);
  EXPECT_EQ(p->GetEstado(), EP_FANTASMA);
  EXPECT_EQ(p->GetMiembro(1)->m_uFlagsListas, 0u);
  EventoSentidos ev;
  ev.m_iTipo = EventoSentidos::MSG_COMENZAD_INVASION;
  ev.m_bValido = 1;
  p->GetSentidos().Inserta(ev);
  std::vector<int32_t> estados;
  m.Hasta([&] {
    if (estados.empty() || estados.back() != p->GetEstado()) estados.push_back(p->GetEstado());
    return p->GetEstado() == EP_INVASION_YENDO;
  }, 30);
  EXPECT_EQ(estados, (std::vector<int32_t>{EP_INVASION_DEJANDO_FANTASMA, EP_REAGRUPANDO, EP_INVASION_YENDO}));
  EXPECT_EQ(p->GetModo() & 0xF, EntePatrulla::MODO_INVADIENDO);
  EXPECT_EQ(p->GetPatrullero(0)->GetOrden().DescPos.vPos.x, 700.0f) << "along the map's edge";
  m.w.AplicaListasDiferidas();
  EXPECT_EQ(p->GetMiembro(1)->m_uFlagsListas, uListas) << "back in its lists";
  m.w.m_pMapaInvasion = nullptr;
}

// Each waypoint verb's orders and state, on the patrol's own route and on a route its script
// ordered; once they are carried out the patrol walks on to the next waypoint.
TEST_F(PatrullaRuta, EachWaypointVerbGivesItsOrdersOnTheRouteAndOnTheScriptsRoute) {
  struct Caso {
    const char* szEscala;
    int32_t eEstado, eEstadoScript;
    int32_t eDirector, eSoldado;  // the orders
  };
  const Caso casos[] = {
      {"( AGACHARSE [ ] ) ", EP_PATRULLANDO_TIRANDOSE, EP_SCRIPT_RUTA_TIRANDOSE, O::CAMBIA_POSTURA, O::CAMBIA_POSTURA},
      {"( LEVANTARSE [ ] ) ", EP_PATRULLANDO_LEVANTANDOSE, EP_SCRIPT_RUTA_LEVANTANDOSE, O::CAMBIA_POSTURA,
       O::CAMBIA_POSTURA},
      {"( ARRODILLARSE [ ] ) ", EP_PATRULLANDO_ARRODILLANDOSE, EP_SCRIPT_RUTA_ARRODILLANDOSE, O::CAMBIA_POSTURA,
       O::CAMBIA_POSTURA},
      {"( ESPERAR [ .TIEMPO 3 ] ) ", EP_PATRULLANDO_ESPERANDO, EP_SCRIPT_RUTA_ESPERANDO, O::ESPERA,
       O::DEJA_LO_QUE_HACES},
      {"( ENCARARSE [ .ANGULO 90 ] ) ", EP_PATRULLANDO_ENCARANDO, EP_SCRIPT_RUTA_ENCARANDO, O::ENCARA_ANGULO,
       O::ENCARA_ANGULO},
      {"( IR_A_TRANSFER [ .IDA PUERTA .VUELTA PUERTA .MODO ANDANDO ] ) ", EP_PATRULLANDO_TRANSFER,
       EP_SCRIPT_RUTA_TRANSFER, O::PASA_POR_TRANSFER, O::PASA_POR_TRANSFER},
      // The trigger and the link give the soldiers nothing new; the link's route starts at 560 too.
      {"( LANZAR_TRIGGER [ .TRIGGER EVU9 ] ) ", EP_PATRULLANDO_TRIGGER, EP_SCRIPT_RUTA_TRIGGER, O::ESPERA, -1},
      {"( ENLAZAR_CON_RUTA [ .RUTA X ] ) ", EP_PATRULLANDO_ENLAZANDO, EP_SCRIPT_RUTA_ENLAZANDO, O::ESPERA, -1},
  };
  struct Banco : IIntendencia {
    CRuta ruta;
    int32_t Init(const CMsb*) override { return 0; }
    void Run() override {}
    CRuta* BuscaRuta(const char* sz) override { return sz && std::string(sz) == "BANCO" ? &ruta : nullptr; }
  };
  int32_t k = 0;
  for (const Caso& c : casos) {
    for (const bool bScript : {false, true}) {
      SCOPED_TRACE(std::string(c.szEscala) + (bScript ? "on the script's route" : "on its route"));
      const std::string escalas = Punto(520, 500) + c.szEscala + Punto(560, 500);
      test_support::LogCapture log;
      MundoPatrullas w;
      w.Unidad("PUERTA", NEUTRAL, 540, 520);
      Banco banco;
      mundo_prueba::Documento doc(Ruta("BANCO", "LOOP", escalas));
      ASSERT_EQ(banco.ruta.Init(doc.Raiz()), 0);
      w.w.m_pIntendencia = &banco;
      const std::string sToken = "V" + std::to_string(k++);
      const std::string rutas = Patrullaje("R", Ruta("R", "LOOP", escalas) + Ruta("X", "LOOP", Punto(560, 500)));
      EntePatrulla* p = w.Patrulla(sToken.c_str(), 1, 1, bScript ? ".EMPIEZA EN_CASA " + rutas : rutas);
      if (bScript) {
        SigueScriptPatrulla* s = UltimoSigue();
        s->lineas = {{TL_USA_RUTA, 0, false, "BANCO"}, {TL_ESPERAR_INFINITO}};
        w.Tick();
        PideScript(*p);
      }
      const int32_t eEstado = bScript ? c.eEstadoScript : c.eEstado;
      ASSERT_GT(w.Hasta([&] { return p->GetEstado() == eEstado; }, 30), 0) << EntePatrulla::NombreEstado(eEstado);
      EXPECT_EQ(p->GetPatrullero(0)->GetOrden().Tipo, c.eDirector);
      if (c.eSoldado >= 0) {
        EXPECT_EQ(p->GetPatrullero(1)->GetOrden().Tipo, c.eSoldado);
      }
      const P* d = p->GetPatrullero(0);
      EXPECT_GT(w.Hasta([&] {
        return d->GetOrden().Tipo == O::VE_A_PUNTO_EN_FORMACION && d->GetOrden().DescPos.vPos.x == 560.0f;
      }, 30), 0) << "on to the next waypoint";
      EXPECT_EQ(log.count("ERR"), 0u) << log.text;
      w.w.m_pIntendencia = nullptr;
    }
  }
}

// Each soldier-order line a patrol's script gives: the orders, the state entered and what ends
// the state; any other line is noted and passed over on the next tick.
TEST_F(PatrullaRuta, TheScriptLines) {
  struct Caso {
    LineaPatrulla linea;
    int32_t eEstado;
    int32_t eDirector;  // the director's order
    int32_t eSoldado;   // the other soldier's
    const char* szLog;
  };
  const Caso casos[] = {
      {{TL_ESPERAR_TIEMPO, 3}, EP_SCRIPT_ESPERANDO, O::ESPERA, O::DEJA_LO_QUE_HACES, nullptr},
      {{TL_ESPERAR_INFINITO}, EP_SCRIPT_ESPERANDO_INFINITO, O::ESPERA, O::DEJA_LO_QUE_HACES, nullptr},
      {{TL_IRAPOS, 0, true}, EP_SCRIPT_YENDO, O::VE_A_PUNTO, O::DEJA_LO_QUE_HACES, nullptr},
      {{TL_IRAPOSP}, EP_SCRIPT_YENDO, O::VE_A_PUNTO, O::DEJA_LO_QUE_HACES, nullptr},
      // The state's watcher order has every soldier look at his order's position: the one who only
      // stopped has none to look at.
      {{TL_DISPARA_POS}, EP_SCRIPT_DISPARANDO_POS, O::DISPARA_FOGUEO, O::DEJA_LO_QUE_HACES,
       "ERR: Vigilador de S12_0_0: Se ha intentado operar sobre una posicion con sector nulo\n"},
      {{TL_USA_RUTA, 0, false, "BANCO"}, EP_SCRIPT_RUTA_YENDO, O::VE_A_PUNTO_EN_FORMACION, O::DEJA_LO_QUE_HACES, nullptr},
      {{TL_SE_FANTASMA}, EP_SCRIPT_FANTASMA, O::SE_FANTASMA, O::SE_FANTASMA, nullptr},
      {{TL_NOSEAS_FANTASMA}, EP_SCRIPT_DEJANDO_FANTASMA, O::DEJA_DE_SER_FANTASMA, O::DEJA_DE_SER_FANTASMA, nullptr},
      {{TL_SEGUIR_MAPA_INVASION, 0, false, "A"}, EP_SCRIPT_INVASION, O::DEJA_LO_QUE_HACES, O::DEJA_LO_QUE_HACES, nullptr},
      {{TL_SET_INVISIBLE, 0, true}, EP_SCRIPT_VISIBILIDAD, O::HAZTE_INVISIBLE, O::HAZTE_INVISIBLE, nullptr},
      {{TL_SET_INVISIBLE, 0, false}, EP_SCRIPT_VISIBILIDAD, O::HAZTE_VISIBLE, O::HAZTE_VISIBLE, nullptr},
      {{TL_PONTE_A_ESCANEAR}, EP_EN_CASA, O::ESCANEA, O::ESCANEA, "ERR: Orden desconocida en Manda()\n"},
      {{TL_DEJA_DE_ESCANEAR}, EP_EN_CASA, O::DEJA_DE_ESCANEAR, O::DEJA_DE_ESCANEAR, "ERR: Orden desconocida en Manda()\n"},
      {{TL_ENGANCHA_POSICION}, EP_SCRIPT_IGNORANDO, O::DEJA_LO_QUE_HACES, O::DEJA_LO_QUE_HACES,
       "ERR: S12: Ignorando linea de script\n"},
  };
  // The route bank's route and the invasion map the lines name.
  struct Banco : IIntendencia {
    CRuta ruta;
    int32_t Init(const CMsb*) override { return 0; }
    void Run() override {}
    CRuta* BuscaRuta(const char* sz) override { return sz && std::string(sz) == "BANCO" ? &ruta : nullptr; }
  } banco;
  {
    mundo_prueba::Documento doc(Ruta("BANCO", "LOOP", Punto(800, 500) + Punto(820, 500)));
    ASSERT_EQ(banco.ruta.Init(doc.Raiz()), 0);
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(NombreLineaScript(c.linea.iTipo));
    MundoPatrullas w;
    w.w.m_pIntendencia = &banco;
    MI_Mapa mapa;
    w.w.m_pMapaInvasion = &mapa;
    MI_Nodo* a = mapa.AnadeNodo("A", 1);
    a->Pos = w.Pos(500, 500);
    mapa.AnadeArista(1, a, a, 0);
    EntePatrulla* p = w.Patrulla("S12", 1, 1, kEnCasa);
    SigueScriptPatrulla* s = UltimoSigue();
    s->pos = w.Pos(560, 520);
    s->lineas = {c.linea, {TL_ESPERAR_INFINITO}};
    w.Tick();
    PideScript(*p);
    test_support::LogCapture log;
    w.Tick();
    EXPECT_EQ(p->GetEstado(), c.eEstado) << EntePatrulla::NombreEstado(p->GetEstado());
    EXPECT_EQ(p->GetPatrullero(0)->GetOrden().Tipo, c.eDirector)
        << TOrdenPatrulla::NombreTipo(p->GetPatrullero(0)->GetOrden().Tipo);
    EXPECT_EQ(p->GetPatrullero(1)->GetOrden().Tipo, c.eSoldado)
        << TOrdenPatrulla::NombreTipo(p->GetPatrullero(1)->GetOrden().Tipo);
    EXPECT_EQ(s->i, 1u) << "the follower advanced";
    if (c.szLog) {
      EXPECT_GE(log.count(c.szLog), 1u) << log.text;
    }
    if (!c.szLog) {
      EXPECT_EQ(log.count("ERR"), 0u) << log.text;
    }
    w.w.m_pIntendencia = nullptr;
    w.w.m_pMapaInvasion = nullptr;
  }
}

// What ends each script state: a wait counts down for the director only, "DISPARA_POS" waits for
// the director and "SE_FANTASMA" for every member, an ignored line is left on the next tick, and
// the end of the script regroups the patrol on its own again.
TEST_F(PatrullaRuta, WhatEndsEachScriptState) {
  EntePatrulla* p = m.Patrulla("P", 1, 1, kEnCasa);
  SigueScriptPatrulla* s = UltimoSigue();
  s->pos = m.Pos(560, 520);
  s->lineas = {{TL_ESPERAR_TIEMPO, 2}, {TL_DISPARA_POS}, {TL_SE_FANTASMA}, {TL_ENGANCHA_POSICION}};
  m.Tick();
  PideScript(*p);
  std::vector<int32_t> estados;
  for (int32_t t = 0; t < 30 && p->GetEstado() != EP_REAGRUPANDO; ++t) {
    m.Llegan();
    m.Tick();
    if (estados.empty() || estados.back() != p->GetEstado()) estados.push_back(p->GetEstado());
  }
  EXPECT_EQ(estados, (std::vector<int32_t>{EP_SCRIPT_ESPERANDO, EP_SCRIPT_DISPARANDO_POS, EP_SCRIPT_FANTASMA,
                                           EP_SCRIPT_IGNORANDO, EP_REAGRUPANDO}));
  EXPECT_EQ(s->nFines, 1);
  EXPECT_EQ(p->GetModo() & 0xF, EntePatrulla::MODO_INDEPENDIENTE);
}

}  // namespace

}  // namespace VELTA_UNICO
