// A patrol's members and services: soldiers dying to the last, prisoners at the front, the
// formation's pace, the state history, the nearest prisoner, the debug panel, and the script
// variables that name units, bound again after a saved game is loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PatrullaPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Scripts/CjtoVarScript.h"
#include "Juego/Scripts/DatoScript.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace patrulla_prueba;
using E = EventoSentidos;

// A prisoner that keeps what its patrol tells it.
struct ComporPreso : CComportamiento {
  std::vector<int32_t> mensajes;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back(iMensaje);
    if (iMensaje == MSG_PATRULLA_QUERY_HAS_CUMPLIDO) *reinterpret_cast<uint8_t*>(iParam) = 1;
  }
};

struct PatrullaMiembros : ::testing::Test {
  MundoPatrullas m;
  CBicho* Preso(const char* szToken, float x, float y, ComporPreso** ppCompor = nullptr) {
    CBicho* b = m.Unidad(szToken, ALIADO, x, y);
    auto* c = new ComporPreso;
    b->m_pComportamiento = c;
    if (ppCompor) *ppCompor = c;
    return b;
  }
};

// Arrested units walk right behind the director: each new prisoner takes index 1 and is told it
// is held; the soldiers move back.
TEST_F(PatrullaMiembros, PrisonersWalkAtTheFront) {
  EntePatrulla* p = m.Patrulla("P", 1, 2, kEnCasa);
  CBicho* s0 = p->GetMiembro(1);
  ComporPreso* c1 = nullptr;
  CBicho* a = Preso("A", 480, 500, &c1);
  CBicho* b = Preso("B", 470, 500);
  ASSERT_TRUE(p->AnadeDetenido(a));
  ASSERT_TRUE(p->AnadeDetenido(b));
  ASSERT_EQ(p->GetCantBichos(), 5u);
  EXPECT_EQ(p->GetMiembro(1), b);
  EXPECT_EQ(p->GetMiembro(2), a);
  EXPECT_EQ(p->GetMiembro(3), s0);
  EXPECT_EQ(p->CuentaDetenidos(), 2u);
  EXPECT_EQ(p->CuentaSoldados(), 3u);
  ASSERT_FALSE(c1->mensajes.empty());
  EXPECT_EQ(c1->mensajes[0], MSG_PATRULLA_ESTAS_DETENIDO);
  EXPECT_FALSE(p->AnadeDetenido(a)) << "already held";
  // A prisoner who leaves (jailed, escaped or dead) closes the gap.
  p->QuitaDetenido(b);
  EXPECT_EQ(p->GetMiembro(1), a);
  EXPECT_EQ(p->GetCantBichos(), 4u);
}

// When the last soldier leaves, the prisoners stay members, are told to halt, and the patrol is
// dead.
TEST_F(PatrullaMiembros, WhenAllItsSoldiersDieThePatrolIsDeadAndItsPrisonersHalt) {
  EntePatrulla* p = m.Patrulla("P", 1, 1, kEnCasa);
  ComporPreso* c = nullptr;
  CBicho* preso = Preso("PRESO", 480, 500, &c);
  ASSERT_TRUE(p->AnadeDetenido(preso));
  CBicho* soldados[2] = {p->GetMiembro(0), p->GetMiembro(2)};
  soldados[1]->RecibeMensaje(MSG_CALAVERA, 0);
  EXPECT_EQ(p->GetCantBichos(), 2u);
  EXPECT_NE(p->GetEstado(), EP_MUERTA);
  c->mensajes.clear();
  p->QuitaBicho(m.Unidad("NADIE", ALEMAN, 0, 0));
  EXPECT_EQ(p->GetCantBichos(), 2u) << "a unit that is no member changes nothing";
  soldados[0]->RecibeMensaje(MSG_CALAVERA, 0);
  EXPECT_EQ(p->GetEstado(), EP_MUERTA);
  EXPECT_TRUE(p->EstaMuerta());
  ASSERT_EQ(p->GetCantBichos(), 1u);
  EXPECT_EQ(p->GetMiembro(0), preso);
  EXPECT_EQ(c->mensajes, std::vector<int32_t>{MSG_PATRULLA_DETENTE});
}

// The pace of a member behind the director: max(d - 50, 2) / (rows + 1).
TEST_F(PatrullaMiembros, TheFormationsPace) {
  EntePatrulla* una = m.Patrulla("U", 1, 2, kEnCasa);
  ASSERT_EQ(una->NumFilas(), 1u);
  EXPECT_FLOAT_EQ(una->VelocidadFormacion(250), 100.0f);
  EXPECT_FLOAT_EQ(una->VelocidadFormacion(10), 1.0f);
  EntePatrulla* tres = m.Patrulla("T", 3, 1, kEnCasa);
  ASSERT_EQ(tres->NumFilas(), 3u);
  EXPECT_FLOAT_EQ(tres->VelocidadFormacion(10), 0.5f);
  EXPECT_FLOAT_EQ(tres->VelocidadFormacion(90), 10.0f);
}

// The history gains a line only when the state changes; after 15 changes the oldest is gone.
TEST_F(PatrullaMiembros, TheHistoryRingKeepsTheLastFifteenStates) {
  EntePatrulla* p = m.Patrulla("P", 1, 1, kEnCasa);
  m.Tick();
  m.Tick();
  const std::string antes = p->TextoHistorial();
  for (int i = 0; i < 3; ++i) m.Tick();
  EXPECT_EQ(p->TextoHistorial(), antes) << "no change, no line";
  // A knock on a wall and the end of a script, in turn: a new state each tick.
  for (int i = 0; i < 20; ++i) {
    E e;
    e.m_iTipo = i % 2 ? E::MSG_FINALIZA_SCRIPT : E::OIGO_GOLPE_PARED;
    e.m_bValido = 1;
    e.m_Pos = m.Pos(600, 600);
    p->GetSentidos().Inserta(e);
    m.Tick();
  }
  m.Tick();
  std::string esperado;
  for (int i = 0; i < 15; ++i) esperado += i % 2 ? "Estado: AtendiendoGolpeEncarando\n" : "Estado: Reagrupando\n";
  EXPECT_EQ(p->TextoHistorial(), esperado);
}

// The prisoner nearest the director (squared distance, the last member of equals); none without
// prisoners.
TEST_F(PatrullaMiembros, TheNearestPrisoner) {
  EntePatrulla* p = m.Patrulla("P", 2, 2, kEnCasa);
  EXPECT_TRUE(p->DetenidoMasCercano().EstaVacio());
  CBicho* lejos = Preso("LEJOS", 560, 500);
  CBicho* cerca = Preso("CERCA", 530, 500);
  CBicho* igual = Preso("IGUAL", 500, 530);
  ASSERT_TRUE(p->AnadeDetenido(lejos));
  EXPECT_EQ(p->DetenidoMasCercano().GetBicho(), lejos);
  ASSERT_TRUE(p->AnadeDetenido(cerca));
  ASSERT_TRUE(p->AnadeDetenido(igual));  // index 1: CERCA, at the same distance, stands after it
  EXPECT_EQ(p->DetenidoMasCercano().GetBicho(), cerca);
}

// The panel: the patrol's text with its script follower's and script state's after it, the
// invasion follower's entry, the senses', the current event's and the history's.
TEST_F(PatrullaMiembros, ThePanelShowsThePatrolAndItsScriptFollower) {
  EntePatrulla* p = m.Patrulla("P", 1, 2, kEnCasa);
  m.Tick();
  DebugTraceList panel;
  panel.Init();
  p->DebugInfo(&panel);
  int32_t iEnte = -1, iHistorial = -1;
  for (int32_t i = 0; i < panel.GetNumEntradas(); ++i) {
    if (std::string(panel.GetTitulo(i)) == "Ente: ") iEnte = i;
    if (std::string(panel.GetTitulo(i)) == "Historial EntePatrulla: ") iHistorial = i;
  }
  ASSERT_GE(iEnte, 0);
  EXPECT_STREQ(panel.GetTexto(iEnte), "EntePatrulla");
  const std::string texto = panel.GetBody(iEnte);
  EXPECT_EQ(texto.substr(0, texto.find("SIGUE_PRUEBA")),
            "Estado general: Independiente\nEstado: EnCasa\nNerviosos: No\nPatrulleros: 3\nDetenidos: 0\n"
            "Ha terminado director: Si\nPatrulleros ocupados: 0\nPatrulleros libres: 3\n"
            "Posicion director: (500.000000, 500.000000, 0.000000/0)\nFilas/Columnas: 1/2\nFila a reorganizar: 1\n"
            "Patrullaje jodido: No\n");
  const size_t iSigue = texto.find("SIGUE_PRUEBA linea 0\n");
  const size_t iEstado = texto.find("STSCRIPT: ");
  ASSERT_NE(iSigue, std::string::npos) << texto;
  EXPECT_NE(iEstado, std::string::npos) << texto;
  EXPECT_GT(iEstado, iSigue) << "the follower's text before the script state's";
  ASSERT_GE(iHistorial, 0);
  EXPECT_STREQ(panel.GetBody(iHistorial), p->TextoHistorial().c_str());
}

// A patrol running a member script whose variable names a unit: saved and loaded into a fresh
// patrol, the variable names the same unit again once the loaded patrol is set up (PostInit).
TEST_F(PatrullaMiembros, AfterALoadTheScriptsUnitVariableNamesTheSameUnit) {
  g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
  g_ServiciosUnidades.fnCopiaPeticionScript = CopiaPeticionScript;
  CBicho* objetivo = m.Unidad("OBJETIVO", ALIADO, 700, 700);
  auto* grupos = new GestorGruposScript;
  m.w.m_pGruposScript = grupos;
  {
    mundo_prueba::Documento doc(
        "[ .LISTA_GRUPOS ( [ .NOMBRE G .MIEMBROS ( ) .SCRIPTS ( [ .NOMBRE S .PARAMETROS ( TDS_BICHO X ) "
        ".ORDENES ( ! ESPERAR_INFINITO ) ] ) .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ] ) ]");
    ASSERT_EQ(grupos->Init(doc.Raiz()), 0);
    grupos->PostCarga();
  }
  EntePatrulla* p = m.Patrulla("P", 1, 1, kEnCasa);
  m.Tick();
  // Launched with the unit as its parameter.
  ContenedorDatoScript parametros;
  mundo_prueba::Documento lista("( ( TDS_BICHO OBJETIVO ) )");
  ASSERT_EQ(parametros.Lee(lista.Raiz(), TDS_MULTITIPO, {"", "", 0}), 0);
  parametros.PostCarga();
  TPeticionScript peticion;
  peticion.pParametros = &parametros;
  peticion.pScript = grupos->GetGrupo(0)->GetScript(0);
  peticion.pGrupo = grupos->GetGrupo(0);
  peticion.iIdLanzamiento = 3;
  p->RecibeMensaje(MSG_EJECUTA_SCRIPT, reinterpret_cast<intptr_t>(&peticion));
  m.Tick();
  ASSERT_EQ(p->GetEstado(), EP_SCRIPT_ESPERANDO_INFINITO);
  auto variable = [](const EntePatrulla& e) -> const CDatoBicho* {
    const auto* s = dynamic_cast<const CSigueScriptMiembro*>(e.GetSigueScript());
    const CjtoVarScript* v = s ? s->Variables() : nullptr;
    const int32_t i = v ? v->BuscaIndice("X") : -1;
    const ContenedorDatoScript* c = i >= 0 ? v->GetDato(i) : nullptr;
    return c ? dynamic_cast<const CDatoBicho*>(c->GetDato()) : nullptr;
  };
  ASSERT_NE(variable(*p), nullptr);
  ASSERT_EQ(variable(*p)->m_pBicho, objetivo);
  StreamMemoria s;
  ASSERT_EQ(p->grabacarga(true, &s), 0);
  EntePatrulla cargada;
  test_support::LogCapture log;
  ASSERT_EQ(cargada.grabacarga(false, &s), 0) << log.text;
  ASSERT_NE(variable(cargada), nullptr);
  cargada.PostInit();
  EXPECT_EQ(variable(cargada)->m_pBicho, objetivo) << "bound again";
  StreamMemoria otra;
  ASSERT_EQ(cargada.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos) << "saved back byte for byte";
}

}  // namespace

}  // namespace VELTA_UNICO
