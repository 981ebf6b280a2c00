// The sample mission's own file through the mission editor's tree, on a copy of the sample data
// without DATA.PCK (it holds the whole tree and is read before the disk): written in the editor's
// layout it keeps its bytes when written again, the game reads it to the same values, and the
// program started on it runs the yard's patrol and presents the first frame as it does on the
// original; its mirror image, mirrored again, gives the original's values back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "Base/GestorFicheros.h"
#include "CopiaMuestra.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/Inversor.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMision = "DATA\\MISIONES\\MUESTRA\\MUESTRA.MIS";
constexpr int kAncho = 640, kAlto = 480;
constexpr int kTicksPatrulla = 260;

std::string LeeFichero(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the game's reader makes of a file of the copy: veltatool msb dump.
std::string Volcado(const fs::path& fichero) {
  const std::string cmd = std::string("'") + VELTA_TOOL + "' msb dump '" + fichero.string() + "' 2>&1";
  std::string salida;
  if (FILE* f = popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) salida.append(buf.data(), n);
    if (pclose(f) != 0) salida = "<veltatool failed> " + salida;
  }
  return salida;
}

// One run of the program: its first frame with the yard's picture loaded (the world held until
// then) and SOLDADO1 over the ticks after it.
struct TRecorrido {
  int32_t iArranque = -1, iResultado = -1, iFrames = 0;
  bool bFondoVisto = false, bHecho = false;
  std::vector<uint16_t> foto;
  std::vector<TVector3> posiciones;
  std::vector<uint32_t> angulos;
};
TRecorrido g_Recorrido;
bool (*g_fnAvanzaAntes)() = nullptr;

bool MundoRetenido() { return false; }

int32_t Arranque(CJuego& juego) {
  g_fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
  g_ServiciosMision.fnPuedeAvanzarMundo = MundoRetenido;
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Recorrido.iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  g_Recorrido.iArranque = g_Programa.iFrame;
  return g_Recorrido.iResultado;
}

void TrasFrame(int32_t) {
  if (g_Recorrido.iArranque < 0 || g_Recorrido.iResultado != 0 || g_Recorrido.bHecho) return;
  if (++g_Recorrido.iFrames > 3000) return PideFinPrograma();  // the picture never came
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr;
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  // The frame after the one that found the picture ready was drawn with all of it.
  if (!g_Recorrido.bFondoVisto) {
    g_Recorrido.bFondoVisto = r && r->FondoListo();
    return;
  }
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (!d || !d->read_screen(kAncho, kAlto, g_Recorrido.foto)) g_Recorrido.foto.clear();
  auto* p = g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho("SOLDADO1", false)) : nullptr;
  for (int t = 0; p && t < kTicksPatrulla; ++t) {
    g_pJuego->TickMundo();
    g_Recorrido.posiciones.push_back(p->m_Pos.vPos);
    g_Recorrido.angulos.push_back(p->m_aAngulo);
  }
  g_Recorrido.bHecho = true;
  PideFinPrograma();
}

// The committed trace of the yard's patrol: SOLDADO1's position and angle at each tick.
struct TPaso {
  float x = 0, y = 0;
  uint32_t aAngulo = 0;
};
std::vector<TPaso> TrazaPatrulla() {
  std::ifstream f(fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/peatones/muestra_traza.txt");
  std::vector<TPaso> v;
  std::string linea;
  while (std::getline(f, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    TPaso paso;
    size_t t = 0;
    if (std::sscanf(linea.c_str(), "%zu | %f %f %x", &t, &paso.x, &paso.y, &paso.aAngulo) != 4 || t != v.size()) break;
    v.push_back(paso);
  }
  return v;
}

// A dump with every block's entries in the order of their keys: the mirror moves exchanged keys to
// the end of their blocks, which changes no value the game reads by key.
void OrdenaEntradas(EditorNode& n) {
  if (auto* b = dynamic_cast<EditorBlockNode*>(&n)) {
    EditorEntryList& e = b->GetEntries();
    std::stable_sort(e.begin(), e.end(), [](const EditorEntry& x, const EditorEntry& y) { return x.m_Clave < y.m_Clave; });
    for (EditorEntry& x : e) OrdenaEntradas(*x.m_pValor);
  } else if (auto* l = dynamic_cast<EditorListNode*>(&n)) {
    for (const auto& h : l->GetChildren()) OrdenaEntradas(*h);
  }
}
std::string PorClaves(const std::string& volcado) {
  std::unique_ptr<EditorNode> p = ReadEditorTree(volcado.c_str());
  if (!p) return "<unread> " + volcado;
  OrdenaEntradas(*p);
  return WriteEditorTree(*p);
}

// The written texts of the entries of "MUNDO" named, as the editor writes them.
std::string Entradas(EditorNode& raiz, std::initializer_list<const char*> claves) {
  std::string s;
  EditorNode* pMundo = raiz.GetByKey("MUNDO");
  for (const char* szClave : claves) {
    s += std::string(".") + szClave + "\n";
    EditorNode* p = pMundo ? pMundo->GetByKey(szClave) : nullptr;
    s += p ? WriteEditorTree(*p) + "\n" : "(none)\n";
  }
  return s;
}

class DocumentoEditorMuestra : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    // The first frame compared is the yard's (the pack, which holds the whole tree and is read
    // first, goes with it).
    AbreEnElPatio(dir);
    ficheros.Init((dir.string() + "/").c_str());
    setenv("VELTA_QUIT_AFTER_FRAMES", "4000", 1);
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    CJuego::s_pfnArranquePrueba = nullptr;
    if (g_fnAvanzaAntes) g_ServiciosMision.fnPuedeAvanzarMundo = g_fnAvanzaAntes;
    g_fnAvanzaAntes = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  // The program on the copy as it stands.
  TRecorrido Ejecuta() {
    g_Recorrido = TRecorrido{};
    ReiniciaAleatorioEfectos();  // the water's phases come from it, as in a fresh process
    CJuego::s_pfnArranquePrueba = Arranque;
    g_pfnTrasFrame = TrasFrame;
    EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps -Warp MUESTRA"), 0);
    g_pfnTrasFrame = nullptr;
    CJuego::s_pfnArranquePrueba = nullptr;
    if (g_fnAvanzaAntes) g_ServiciosMision.fnPuedeAvanzarMundo = g_fnAvanzaAntes;
    g_fnAvanzaAntes = nullptr;
    return g_Recorrido;
  }

  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
  CGestorFicheros ficheros;
  const fs::path mision = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.MIS";
};

}  // namespace

TEST_F(DocumentoEditorMuestra, TheSampleMissionWrittenByTheEditorKeepsItsValuesAndPlaysAsTheOriginal) {
  const std::string original = LeeFichero(mision);
  const std::string volcadoOriginal = Volcado(mision);
  ASSERT_EQ(volcadoOriginal.find("veltatool failed"), std::string::npos) << volcadoOriginal;
  {
    test_support::ScopedGlobal<CGestorFicheros> conFicheros(g_pGestorFicheros, &ficheros);
    test_support::LogCapture log;
    std::unique_ptr<EditorNode> raiz = LoadEditorTree(kMision);
    ASSERT_TRUE(raiz) << log.text;
    ASSERT_TRUE(SaveEditorTree(*raiz, "DATA\\MISIONES\\MUESTRA\\ESCRITA1.MIS")) << log.text;
    std::unique_ptr<EditorNode> otra = LoadEditorTree("DATA\\MISIONES\\MUESTRA\\ESCRITA1.MIS");
    ASSERT_TRUE(otra) << log.text;
    ASSERT_TRUE(SaveEditorTree(*otra, "DATA\\MISIONES\\MUESTRA\\ESCRITA2.MIS")) << log.text;
    EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  }
  const std::string escrita = LeeFichero(mision.parent_path() / "ESCRITA1.MIS");
  EXPECT_EQ(LeeFichero(mision.parent_path() / "ESCRITA2.MIS"), escrita) << "written twice, the same bytes";
  EXPECT_NE(escrita, original) << "the editor's layout differs from the source's";
  EXPECT_NE(escrita.find("# Every viewer opens on the house's lawn at COMANDO"), std::string::npos) << "its comments are kept";
  EXPECT_EQ(Volcado(mision.parent_path() / "ESCRITA1.MIS"), volcadoOriginal) << "the game reads the same values";

  const TRecorrido deOriginal = Ejecuta();
  fs::copy_file(mision.parent_path() / "ESCRITA1.MIS", mision, fs::copy_options::overwrite_existing);
  const TRecorrido deEscrita = Ejecuta();
  for (const TRecorrido* r : {&deOriginal, &deEscrita}) {
    ASSERT_EQ(r->iResultado, 0) << "the mission starts";
    ASSERT_EQ(r->foto.size(), size_t(kAncho * kAlto)) << "a frame was presented with the yard's picture";
    ASSERT_EQ(r->posiciones.size(), size_t(kTicksPatrulla)) << "SOLDADO1 is in the world";
  }
  EXPECT_TRUE(deEscrita.foto == deOriginal.foto) << "the same first frame";
  const size_t negros = size_t(std::count(deEscrita.foto.begin(), deEscrita.foto.end(), uint16_t{0}));
  EXPECT_LT(negros, deEscrita.foto.size() / 4) << "the yard is drawn";
  const std::vector<TPaso> traza = TrazaPatrulla();
  ASSERT_EQ(traza.size(), size_t(kTicksPatrulla));
  for (size_t t = 0; t < traza.size(); ++t) {
    EXPECT_NEAR(deEscrita.posiciones[t].x, traza[t].x, 2e-3f) << t;
    EXPECT_NEAR(deEscrita.posiciones[t].y, traza[t].y, 2e-3f) << t;
    EXPECT_EQ(deEscrita.angulos[t], traza[t].aAngulo) << t;
    EXPECT_EQ(deEscrita.posiciones[t].x, deOriginal.posiciones[t].x) << t;
    EXPECT_EQ(deEscrita.angulos[t], deOriginal.angulos[t]) << t;
  }
}

TEST_F(DocumentoEditorMuestra, TheSampleMirroredMatchesItsGoldenAndMirroredAgainGivesItsValuesBack) {
  test_support::ScopedGlobal<CGestorFicheros> conFicheros(g_pGestorFicheros, &ficheros);
  test_support::LogCapture log;
  // The sample names its group-script file (whose header comment the editor keeps): both are
  // mirrored.
  ASSERT_TRUE(MirrorMission(kMision)) << log.text;
  EXPECT_TRUE(fs::exists(mision.parent_path() / "MUESTRA_Inv.GSC"));
  const fs::path invertida = mision.parent_path() / "MUESTRA_Inv.MIS";
  ASSERT_TRUE(fs::exists(invertida));
  std::unique_ptr<EditorNode> raiz = LoadEditorTree("DATA\\MISIONES\\MUESTRA\\MUESTRA_Inv.MIS");
  ASSERT_TRUE(raiz) << log.text;
  const std::string actual = Entradas(*raiz, {"ESCENARIOS", "FACHADAS"});
  const fs::path golden = fs::path(VELTA_SOURCE_DIR) / "tests/fixtures/editor/muestra_invertida.txt";
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(golden, std::ios::binary) << actual;
  EXPECT_EQ(actual, LeeFichero(golden));
  // The game reads the mirrored file; mirrored once more it reads to the original's values.
  const std::string volcado = Volcado(invertida);
  EXPECT_EQ(volcado.find("veltatool failed"), std::string::npos) << volcado;
  EXPECT_NE(volcado, Volcado(mision));
  ASSERT_TRUE(MirrorFile("DATA\\MISIONES\\MUESTRA\\MUESTRA_Inv.MIS")) << log.text;
  EXPECT_EQ(PorClaves(Volcado(mision.parent_path() / "MUESTRA_Inv_Inv.MIS")), PorClaves(Volcado(mision)));
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

}  // namespace VELTA_UNICO
