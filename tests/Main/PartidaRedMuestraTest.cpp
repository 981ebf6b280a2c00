// Two copies of the program play the sample mission together over UDP on 127.0.0.1, each in a
// scratch copy of the sample, led through the network pages by VELTA_RED_PRUEBA: the first creates
// the session and takes COMANDO, the second joins, the first starts the co-operative game and
// orders COMANDO across the house. Their per-tick records (INFDBR.TXT, with the check pair folded
// from them) are the same for every tick both played. The second stops at tick 560: the
// first shows the lost-session notice for 100 frames and goes back to the main menu. What the
// first presented is checked: the co-operative page with both players and their colours (a golden
// frame), the yard as a single-player run draws it at the same tick, the notice, the main menu.
// A second pair, run inside children of this test binary, writes the world's checksum of every
// tick: the two worlds are equal tick by tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "CopiasRed.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

using copias_red::Copia;
using copias_red::CopiaMuestra;
using copias_red::Lee;
using copias_red::Puerto;
using copias_red::Registros;

// The joiner plays to a tick and leaves; the creator then shows the notice and goes to the menu.
// Both end themselves: the frame counts only stop a copy whose script went wrong, and the wait is
// as generous as a loaded machine needs.
constexpr const char* kVueltasUne = "VELTA_RED_PRUEBA_VUELTAS=560";
constexpr const char* kFramesTope = "40000";
constexpr int kSegundosCopia = 900;

// A 24-bit bottom-up BMP as RGB rows (empty when it is not one).
struct Imagen {
  int ancho = 0, alto = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[size_t(y * ancho + x)]; }
};
Imagen LeeBmp(const fs::path& p) {
  const std::string b = Lee(p);
  Imagen i;
  auto U32 = [&](size_t o) { return uint32_t(uint8_t(b[o])) | uint32_t(uint8_t(b[o + 1])) << 8 |
                                   uint32_t(uint8_t(b[o + 2])) << 16 | uint32_t(uint8_t(b[o + 3])) << 24; };
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || uint8_t(b[28]) != 24) return i;
  const uint32_t off = U32(10);
  i.ancho = int(U32(18));
  i.alto = int(U32(22));
  const size_t fila = (size_t(i.ancho) * 3 + 3) & ~size_t(3);
  if (b.size() < off + fila * size_t(i.alto)) return {};
  i.px.resize(size_t(i.ancho * i.alto));
  for (int y = 0; y < i.alto; ++y)
    for (int x = 0; x < i.ancho; ++x) {
      const size_t o = off + size_t(i.alto - 1 - y) * fila + size_t(x) * 3;
      i.px[size_t(y * i.ancho + x)] = uint32_t(uint8_t(b[o + 2])) << 16 | uint32_t(uint8_t(b[o + 1])) << 8 | uint8_t(b[o]);
    }
  return i;
}

// A region as a text grid: a legend of its colours (in the order they first appear), then one
// character a pixel.
std::string Rejilla(const Imagen& im, int x0, int y0, int ancho, int alto) {
  std::map<uint32_t, char> leyenda;
  std::string filas, cabecera;
  const std::string letras = ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int y = y0; y < y0 + alto; ++y) {
    for (int x = x0; x < x0 + ancho; ++x) {
      const uint32_t c = im.at(x, y);
      auto it = leyenda.find(c);
      if (it == leyenda.end()) {
        const char ch = leyenda.size() < letras.size() ? letras[leyenda.size()] : '#';
        it = leyenda.emplace(c, ch).first;
        char sz[16];
        std::snprintf(sz, sizeof sz, "%c %06x\n", ch, c);
        cabecera += sz;
      }
      filas += it->second;
    }
    filas += '\n';
  }
  return cabecera + "--\n" + filas;
}

void Dorado(const std::string& nombre, const std::string& visto) {
  const fs::path p = fs::path(VELTA_FIXTURE_DIR) / "red" / nombre;
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << visto;
  }
  EXPECT_EQ(visto, Lee(p)) << "the golden frame " << p << " (written again with VELTA_ESCRIBE_DORADOS=1)";
}

std::vector<fs::path> Capturas(const fs::path& dir) {
  std::vector<fs::path> v;
  for (int i = 1; fs::exists(dir / "OUTPUT" / "CAPTURAS" / ("CP" + std::string(6 - std::to_string(i).size(), '0') + std::to_string(i) + ".BMP")); ++i)
    v.push_back(dir / "OUTPUT" / "CAPTURAS" / ("CP" + std::string(6 - std::to_string(i).size(), '0') + std::to_string(i) + ".BMP"));
  return v;
}

// Each tick's world checksum of a copy's SUMAS.TXT, by tick.
std::map<uint32_t, std::string> Sumas(const fs::path& dir) {
  std::map<uint32_t, std::string> r;
  std::ifstream in(dir / "SUMAS.TXT");
  uint32_t t = 0;
  std::string suma;
  while (in >> t >> suma) r[t] = suma;
  return r;
}

// Written by the child: the checksum after the frame that ran a tick.
std::FILE* g_pSumas = nullptr;
uint32_t g_uUltimaVuelta = ~0u;
void AnotaSuma(int32_t) {
  if (!g_pSumas || !g_pJuego || !g_pMundo || !g_pGestorAplicacion ||
      g_pGestorAplicacion->GetEstado() != ESTADO_JUEGO_RED || g_pJuego->GetTicks() == g_uUltimaVuelta)
    return;
  g_uUltimaVuelta = g_pJuego->GetTicks();
  std::fprintf(g_pSumas, "%u %016llx\n", g_uUltimaVuelta, static_cast<unsigned long long>(SumaMundo(*g_pMundo)));
  std::fflush(g_pSumas);
}

}  // namespace

// The child's side of the next test: the program in the folder the parent gave it.
TEST(PartidaRedMuestra, DISABLED_CopiaConSumas) {
  g_pSumas = std::fopen("SUMAS.TXT", "w");
  ASSERT_NE(g_pSumas, nullptr);
  g_pfnTrasFrame = AnotaSuma;
  EXPECT_EQ(WinMain("-NOCONSOLE"), 0);
  g_pfnTrasFrame = nullptr;
  std::fclose(g_pSumas);
  g_pSumas = nullptr;
}

// Two copies of the program as processes on 127.0.0.1 hold the same world, tick by tick.
TEST(PartidaRedMuestra, TwoCopiesHoldEqualWorldChecksumsTickByTick) {
  test_support::ScratchDir dirCrea("velta_red_sumas_crea_"), dirUne("velta_red_sumas_une_");
  CopiaMuestra(dirCrea.path);
  CopiaMuestra(dirUne.path);
  const std::string kSumas = "PartidaRedMuestra.DISABLED_CopiaConSumas";
  Copia crea{dirCrea.path, kSumas}, une{dirUne.path, kSumas};
  crea.Arranca({"VELTA_RED=127.0.0.1:0", "VELTA_RED_PRUEBA=crea"}, kFramesTope);
  const std::string puerto = Puerto(crea);
  ASSERT_FALSE(puerto.empty()) << crea.Log();
  une.Arranca({"VELTA_RED_PRUEBA=une:127.0.0.1:" + puerto, kVueltasUne}, kFramesTope);
  const bool bUneTermina = une.Espera(kSegundosCopia), bCreaTermina = crea.Espera(kSegundosCopia);
  une.Mata();
  crea.Mata();
  ASSERT_TRUE(bUneTermina) << "the joiner did not end within " << kSegundosCopia << " s\n" << une.Log();
  ASSERT_TRUE(bCreaTermina) << "the creator did not end within " << kSegundosCopia << " s\n" << crea.Log();
  EXPECT_EQ(une.iEstado, 0) << une.Log();
  EXPECT_EQ(crea.iEstado, 0) << crea.Log();
  const auto sumasCrea = Sumas(dirCrea.path), sumasUne = Sumas(dirUne.path);
  ASSERT_FALSE(sumasCrea.empty());
  int iIguales = 0;
  for (const auto& [t, suma] : sumasUne) {
    const auto it = sumasCrea.find(t);
    if (it == sumasCrea.end()) continue;  // a tick the other ran in a frame with another
    ASSERT_EQ(it->second, suma) << "the worlds part at tick " << t;
    ++iIguales;
  }
  EXPECT_GE(iIguales, 500);
  EXPECT_EQ(std::set<std::string>({sumasCrea.begin()->second, sumasCrea.rbegin()->second}).size(), 2u)
      << "the world moves";
}

TEST(PartidaRedMuestra, TwoCopiesPlayTheSampleInLockStepAndTheLostSessionEndsInTheMenu) {
  test_support::ScratchDir dirCrea("velta_red_crea_"), dirUne("velta_red_une_");
  CopiaMuestra(dirCrea.path);
  CopiaMuestra(dirUne.path);
  Copia crea{dirCrea.path}, une{dirUne.path};
  crea.Arranca({"VELTA_RED=127.0.0.1:0", "VELTA_RED_PRUEBA=crea"}, kFramesTope);
  const std::string puerto = Puerto(crea);
  ASSERT_FALSE(puerto.empty()) << crea.Log();
  une.Arranca({"VELTA_RED_PRUEBA=une:127.0.0.1:" + puerto, kVueltasUne}, kFramesTope);
  const bool bUneTermina = une.Espera(kSegundosCopia);
  const bool bCreaTermina = crea.Espera(kSegundosCopia);
  une.Mata();
  crea.Mata();
  ASSERT_TRUE(bUneTermina) << "the joiner did not end within " << kSegundosCopia << " s\n" << une.Log();
  ASSERT_TRUE(bCreaTermina) << "the creator did not end within " << kSegundosCopia << " s\n" << crea.Log();
  EXPECT_EQ(une.iEstado, 0);
  EXPECT_EQ(crea.iEstado, 0);
  const std::string logCrea = crea.Log(), logUne = une.Log();
  // Before the records are compared: a record file the disk cut short says so among these.
  for (const std::string* l : {&logCrea, &logUne}) {
    EXPECT_EQ(l->find("DES-SINCRONIZACION"), std::string::npos);
    // Every error line but the absent pack's (the copies open on the yard from the folder).
    std::istringstream lineas(*l);
    for (std::string linea; std::getline(lineas, linea);)
      if (linea.find("ERR:") != std::string::npos && linea.find("DATA.PCK") == std::string::npos) ADD_FAILURE() << linea;
  }

  // Lock step: every tick the second copy recorded, the first recorded alike.
  const auto regCrea = Registros(Lee(dirCrea.path / "OUTPUT" / "INFDBR.TXT"));
  const auto regUne = Registros(Lee(dirUne.path / "OUTPUT" / "INFDBR.TXT"));
  EXPECT_GE(regUne.size(), 500u) << logUne;
  // The joiner's records reach the tick it ended at, or its file was cut short (a full disk).
  std::smatch fin;
  ASSERT_TRUE(std::regex_search(logUne, fin, std::regex("prueba: fin en la vuelta ([0-9]+)"))) << logUne;
  ASSERT_FALSE(regUne.empty()) << logUne;
  ASSERT_GE(regUne.rbegin()->first + 10, std::stoi(fin[1]))
      << "the joiner played to tick " << fin[1] << " but its records stop at tick " << regUne.rbegin()->first
      << ": its record file was cut short (is the disk full?)";
  // The second copy may end a few ticks ahead: the first never received the orders of those.
  ASSERT_FALSE(regCrea.empty()) << logCrea;
  const auto ultimaCrea = regCrea.rbegin()->first;
  EXPECT_LE(regUne.rbegin()->first, ultimaCrea + 10);
  int iIguales = 0;
  for (const auto& [t, texto] : regUne) {
    if (t > ultimaCrea) break;
    const auto it = regCrea.find(t);
    ASSERT_NE(it, regCrea.end()) << "tick " << t;
    ASSERT_EQ(it->second, texto) << "the records part at tick " << t;
    ++iIguales;
  }
  EXPECT_GE(iIguales, 500);
  // The whole state, once in each copy's records: the patrol's entries and the script groups'.
  const auto conTodo = [](const std::map<int, std::string>& r) {
    int n = 0;
    for (const auto& [t, texto] : r)
      n += texto.find("ENTE PATRULLA_PATIO") != std::string::npos && texto.find("Ente: EntePatrulla") != std::string::npos &&
           texto.find("GRUPO SCRIPT: ESCUADRA") != std::string::npos;
    return n;
  };
  EXPECT_EQ(conTodo(regCrea), 1);
  EXPECT_EQ(conTodo(regUne), 1);
  // The creator's order reached COMANDO on both copies: his summary line moves.
  auto LineaComando = [](const std::string& r) {
    const size_t p = r.find("\nCOMANDO ");
    return p == std::string::npos ? std::string() : r.substr(p, r.find('\n', p + 1) - p);
  };
  ASSERT_TRUE(regUne.count(30));
  EXPECT_FALSE(LineaComando(regUne.at(30)).empty());
  EXPECT_NE(LineaComando(regUne.at(30)), LineaComando(regUne.rbegin()->second));
  // The second copy's end lost the session on the first: the notice, then the main menu.
  EXPECT_NE(logCrea.find("INF: SESION U PLAYER LOST\n"), std::string::npos);
  EXPECT_NE(logCrea.find("INF: -red- prueba: aviso mostrado 100 frames\n"), std::string::npos) << logCrea;
  EXPECT_NE(logCrea.find("INF: -red- prueba: menu principal\n"), std::string::npos);
  EXPECT_NE(logCrea.find("INF: Pagina de menu: PaginaMenuPrincipal\n", logCrea.find("SESION U PLAYER LOST")),
            std::string::npos);

  // What the first copy presented: the page, the yard, the notice, the menu.
  const std::vector<fs::path> capturas = Capturas(dirCrea.path);
  ASSERT_EQ(capturas.size(), 4u);
  const Imagen pagina = LeeBmp(capturas[0]), juego = LeeBmp(capturas[1]), aviso = LeeBmp(capturas[2]),
               menu = LeeBmp(capturas[3]);
  for (const Imagen* i : {&pagina, &juego, &aviso, &menu}) ASSERT_EQ(i->ancho, 640);
  // The players' rows with their colour squares, and the COMANDO face framed in the first's colour.
  Dorado("pagina_cooperativa_jugadores.txt", Rejilla(pagina, 53, 251, 160, 34));
  Dorado("pagina_cooperativa_aliado.txt", Rejilla(pagina, 40, 150, 96, 84));
  // The notice: the magenta box with its yellow text over the frozen game (RGB565 as the
  // screenshot writes it: 5 and 6 bits shifted up).
  constexpr uint32_t kMagenta = 0xF800F8, kAmarillo = 0xF8FC00;
  EXPECT_EQ(aviso.at(221, 191), kMagenta);
  EXPECT_EQ(aviso.at(418, 288), kMagenta);
  int iAmarillos = 0;
  for (int y = 215; y < 240; ++y)
    for (int x = 235; x < 410; ++x) iAmarillos += aviso.at(x, y) == kAmarillo;
  EXPECT_GT(iAmarillos, 50);
  EXPECT_EQ(aviso.at(100, 100), juego.at(100, 100)) << "the yard still shows around it";
  Dorado("menu_tras_sesion_perdida.txt", Rejilla(menu, 260, 180, 120, 250));

  // The yard as a single-player run of a fresh copy draws it at the same tick, but for the pond's
  // water, whose ripples follow the frames drawn (the network game's waiting frames among them),
  // not the ticks.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(logCrea, m, std::regex("captura juego en la vuelta ([0-9]+)")));
  const std::string vuelta = m[1];
  test_support::ScratchDir dirSolo("velta_red_solo_");
  CopiaMuestra(dirSolo.path);
  Copia solo{dirSolo.path};
  solo.Arranca({"VELTA_RED_PRUEBA=solo:" + vuelta}, "2000", "MUESTRA");
  ASSERT_TRUE(solo.Espera(300)) << solo.Log();
  EXPECT_EQ(solo.iEstado, 0);
  EXPECT_NE(solo.Log().find("captura juego en la vuelta " + vuelta + "\n"), std::string::npos) << solo.Log();
  const std::vector<fs::path> capturasSolo = Capturas(dirSolo.path);
  ASSERT_EQ(capturasSolo.size(), 1u);
  const Imagen jSolo = LeeBmp(capturasSolo[0]);
  ASSERT_EQ(jSolo.ancho, 640);
  int iDistintos = 0, x0 = 640, y0 = 480, x1 = -1, y1 = -1;
  for (int y = 0; y < 432; ++y)
    for (int x = 0; x < 640; ++x)
      if (jSolo.at(x, y) != juego.at(x, y)) {
        ++iDistintos;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  EXPECT_LT(iDistintos, 640 * 432 / 200) << "the yard of the network game at tick " << vuelta << " differs in " << x0
                                         << "," << y0 << " to " << x1 << "," << y1;
  EXPECT_TRUE(iDistintos == 0 || (x0 >= 140 && x1 <= 285 && y0 >= 325 && y1 <= 390))
      << "only the pond's water: " << x0 << "," << y0 << " to " << x1 << "," << y1;
}

}  // namespace VELTA_UNICO
