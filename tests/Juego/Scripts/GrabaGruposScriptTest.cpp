// The script groups' saved form: a manager with two groups, waits, a pending reaction and queued
// launches saves, loads into a manager built from the same file and saves again to the same
// bytes; the Python-written seeds load or are refused as their layouts say; broken records
// (counts past the file's, past the limits or the bytes left, cuts) are refused with a line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Juego/Intendencia/Int_Utils.h"
#include "ScriptsPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace scripts_prueba;

// The fixed group file of tests/fuzz/grupos_script_grabado.cpp, whose seeds these are.
constexpr const char* kFichero =
    "[ .VARIABLES ( TDS_BOOL B TDS_MULTITIPO{} L ) .VAR_EVENTOS ( ( ALAR B ) )"
    "  .LISTA_GRUPOS ("
    "    [ .NOMBRE UNO .FLAGS_CONFIGURABLES_EP ( F ) .VARIABLES ( TDS_NUMERO N ) .MIEMBROS ( A B )"
    "      .SCRIPT_DE_GRUPO [ .ORDENES ( ! ON_GOTO A ( EVENTO ALAR ) ! ESPERAR_TIEMPO 5 ! : A ! ESPERAR_INFINITO ) ] ]"
    "    [ .NOMBRE DOS .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_CONDICION ( EVENTO PUER ) ) ] ] ) ]";

std::vector<uint8_t> Semilla(const char* szNombre) {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/grupos_script_grabado/" + szNombre + ".bin",
                   std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class GrabaGrupos : public MundoGrupos {
 protected:
  GrabaGrupos() {
    Miembro("A");
    Miembro("B", 120, 100);
  }
  // A manager built as a saved game's load builds it (the file again, no bindings), with the
  // member script the first group's reader would have added.
  std::unique_ptr<GestorGruposScript> ParaCargar() {
    auto g = std::make_unique<GestorGruposScript>();
    EXPECT_EQ(g->InitDesdeMsb(doc.Raiz(), true), 0);
    if (GrupoScript* p = g->GetGrupo(0)) Script(*p, "S");
    return g;
  }
  std::vector<uint8_t> Graba(GestorGruposScript& g) {
    StreamMemoria s;
    EXPECT_EQ(g.GrabaCarga(true, &s), 0);
    return s.datos;
  }
  int32_t Carga(GestorGruposScript& g, const std::vector<uint8_t>& d) {
    StreamMemoria s;
    s.datos = d;
    const int32_t r = g.GrabaCarga(false, &s);
    if (r == 0) { EXPECT_EQ(s.DameRestantes(), 0u); }
    return r;
  }
  mundo_prueba::Documento doc{kFichero};
};

TEST_F(GrabaGrupos, AManagerWithWaitsReactionsAndLaunchesSavesLoadsAndSavesTheSameBytes) {
  GestorGruposScript& g = Grupos(kFichero);
  Script(*g.GetGrupo(0), "S");
  ContenedorDatoScript* pLista = g.GetVariablesGlobales().GetDato(1);
  for (int32_t n : {3, 4}) {
    ContenedorDatoScript e;
    e.CreaTipo(TDS_NUMERO);
    static_cast<CDatoNumero*>(e.GetDato())->m_iValor = n;
    pLista->SetElemento(e, pLista->GetLista()->GetNum());
  }
  Ticks(g, 2);
  for (int i = 0; i < 2; ++i) {
    TLanzamientoPendiente l;
    l.iScript = 0;
    l.miembro = *g.GetGrupo(0)->GetMiembros().GetMiembro(i);
    EXPECT_EQ(g.GetGrupo(0)->EncolaLanzamiento(std::move(l)), i + 1);
  }
  const std::vector<uint8_t> primera = Graba(g);
  auto cargado = ParaCargar();
  ASSERT_EQ(Carga(*cargado, primera), 0);
  cargado->PostCarga();
  const GrupoScript& uno = *cargado->GetGrupo(0);
  EXPECT_TRUE(uno.m_bEsperando);
  EXPECT_EQ(uno.m_iTimer, 4);
  EXPECT_EQ(uno.m_nOn, 1);
  EXPECT_EQ(uno.NumLanzamientosPendientes(), 2);
  EXPECT_EQ(uno.GetMiembros().GetMiembro(1)->m_pBicho, dynamic_cast<CBicho*>(m.mundo.GetBicho("B")));
  EXPECT_EQ(cargado->GetEnlaces().size(), 1u);
  // The loaded manager saves the bytes it was loaded from.
  EXPECT_EQ(Graba(*cargado), primera);
  // The loaded groups play on: the launches go out, the reaction and the condition wait hear
  // their events.
  delete m.mundo.m_pGruposScript;
  m.mundo.m_pGruposScript = cargado.release();
  auto& gestor = *static_cast<GestorGruposScript*>(m.mundo.m_pGruposScript);
  auto* a = static_cast<BichoGrupo*>(dynamic_cast<CBicho*>(m.mundo.GetBicho("A")));
  a->mensajes.clear();
  gestor.Run();
  EXPECT_EQ(a->mensajes, (std::vector<std::string>{"estado", "lanza S -1"}));
  gestor.EventoLanzado(gestor.GetGrupo(1), CodigoEvento("PUER"));
  EXPECT_FALSE(gestor.GetGrupo(1)->m_bEsperando);
  gestor.EventoLanzado(gestor.GetGrupo(0), CodigoEvento("ALAR"));
  gestor.Run();
  EXPECT_EQ(gestor.GetGrupo(0)->m_nOn, 0);
  EXPECT_FALSE(gestor.GetGrupo(0)->m_bEsperando);
}

TEST_F(GrabaGrupos, PythonWrittenRecordsLoadOrAreRefused) {
  struct Caso {
    const char* szSemilla;
    bool bCarga;
    const char* szLog;
  };
  const Caso casos[] = {
      {"entero", true, nullptr},
      {"sin_pendientes", true, nullptr},
      {"sin_esperas", true, nullptr},
      {"pila_tres", true, nullptr},
      {"listas_anidadas", true, nullptr},
      {"once_on", false, "11 ON_"},
      {"on_en_linea_de_espera", false, "el ON_ guardado nombra la linea 1, que no es ON_GOTO ni ON_GOSUB"},
      {"grupos_de_mas", false, "y 3 grupos; el fichero tiene 2 grupos"},
      {"enlaces_enormes", false, "2147483647 enlaces de eventos"},
      {"capacidad_menor", false, "2 miembros con capacidad 1"},
      {"miembros_enormes", false, "2147483647 miembros"},
      {"listas_demasiado_anidadas", false, "listas anidadas m\xE1s de 8 niveles"},
      {"pila_de_once", false, "y 11 en la pila"},
      {"pila_fuera_del_script", false, "la pila nombra la linea 9 de 5"},
      {"pila_vieja_tras_la_profundidad", true, nullptr},
      {"temporizador_minimo_esperando", false, "el temporizador en -2147483648 mientras espera"},
      {"temporizador_menos_uno_esperando", false, "el temporizador en -1 mientras espera"},
      {"temporizador_menos_uno_sin_espera", true, nullptr},
      {"temporizador_menos_dos_sin_espera", false, "el temporizador en -2\n"},
      {"contador_disparos_distinto", false, "contador de disparos 9 (el fichero da 0)"},
      {"script_que_no_hay", false, "lanzamiento pendiente del script 4 (hay 1)"},
      {"variables_de_mas", false, "2 variables guardadas y el fichero declara 1"},
      {"tipo_cambiado", false, "se guard\xF3 como TDS_BOOL y se declara TDS_NUMERO"},
      {"cortado_cabeza", false, nullptr},
      {"cortado_globales", false, nullptr},
      {"cortado_grupo", false, nullptr},
      {"cortado_final", false, nullptr},
  };
  for (const Caso& k : casos) {
    const std::vector<uint8_t> d = Semilla(k.szSemilla);
    ASSERT_FALSE(d.empty()) << k.szSemilla;
    test_support::LogCapture log;
    auto g = ParaCargar();
    EXPECT_EQ(Carga(*g, d) == 0, k.bCarga) << k.szSemilla << "\n" << log.text;
    if (k.szLog) { EXPECT_TRUE(log.contains(k.szLog)) << k.szSemilla << "\n" << log.text; }
    if (!k.bCarga) continue;
    const std::vector<uint8_t> otra = Graba(*g);
    auto h = ParaCargar();
    ASSERT_EQ(Carga(*h, otra), 0) << k.szSemilla;
    EXPECT_EQ(Graba(*h), otra) << k.szSemilla;
  }
  // Every cut of a whole record is refused.
  const std::vector<uint8_t> entero = Semilla("entero");
  for (size_t n = 0; n < entero.size(); n += 7) {
    auto g = ParaCargar();
    EXPECT_NE(Carga(*g, std::vector<uint8_t>(entero.begin(), entero.begin() + std::ptrdiff_t(n))), 0) << n;
  }
}

TEST_F(GrabaGrupos, ARecordOfAManagerWithoutTheFilesGroupsIsRefused) {
  GestorGruposScript sinGrupos;
  ASSERT_EQ(sinGrupos.InitDesdeMsb(nullptr, true), 0);
  test_support::LogCapture log;
  EXPECT_NE(Carga(sinGrupos, Semilla("entero")), 0);
  EXPECT_TRUE(log.contains("y 2 grupos; el fichero tiene 0 grupos")) << log.text;
  // An empty manager's record is the 16 bytes it always was.
  GestorGruposScript vacio;
  vacio.Init(nullptr);
  EXPECT_EQ(Graba(vacio), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace

}  // namespace VELTA_UNICO
