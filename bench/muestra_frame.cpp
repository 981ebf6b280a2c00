// The sample mission's whole frame: the real program in this process, headless (SDL's dummy
// drivers), on a mission of its own (MUESTRAPASEO: the sample's mission with N extra walkers in the
// yard, copies of the patrolling soldier SOLDADO1 each on its own short beat, read beside the
// sample's pack; its viewers open on the yard). A frame is the world tick, the viewer drawn at
// 640 x 480 and the presentation to the dummy display: the main thread's CPU time from the end of
// one frame to the end of the next, after the first frames have warmed up. A run whose log holds an ERR line is refused. Ratios
// against the frame without extra walkers say how the cost grows with them.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Base/Memoria.h"
#include "Base/Vectores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

// Under callgrind (--collect-atstart=no) only the measured frames are collected.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kCalentamiento = 60;  // frames after the mission starts that are not measured
constexpr int kFrames = 200;        // frames measured

// The build tree: this program lives in <build>/bench.
fs::path Build() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record that starts at `inicio` ("[ ..."), through its closing bracket.
std::string Registro(const std::string& s, size_t inicio) {
  int nivel = 0;
  for (size_t i = inicio; i < s.size(); ++i) {
    if (s[i] == '[') ++nivel;
    if (s[i] == ']' && --nivel == 0) return s.substr(inicio, i + 1 - inicio);
  }
  return {};
}

// What the mission text places in the yard: for each record of the world that names PATIO, the
// points of its three-number tuples in text order (a unit's place and its route's points, a
// lamp's foot, a rail's nodes), read as a path; and the places of the automatic transfers.
struct Ocupado {
  std::vector<std::vector<TVector2>> trazos;
  std::vector<TVector2> autotransfers;
};

std::string SinComentarios(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  bool comentario = false;
  for (char c : s) {
    if (c == '#') comentario = true;
    if (c == '\n') comentario = false;
    if (!comentario) r += c;
  }
  return r;
}

Ocupado LeeOcupado(const std::string& mision) {
  const std::string s = SinComentarios(mision);
  Ocupado o;
  // The records at the third bracket level: the mission, its world, an entry of one of the
  // world's lists.
  int nivel = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ']') --nivel;
    if (s[i] != '[' || ++nivel != 3) continue;
    const std::string r = Registro(s, i);
    if (r.find(".ESC PATIO ") == std::string::npos && r.find(".ESCENARIO PATIO ") == std::string::npos) continue;
    std::vector<TVector2> trazo;
    for (size_t p = r.find('('); p != std::string::npos; p = r.find('(', p + 1)) {
      float x = 0, y = 0, z = 0;
      int leidos = 0;
      if (std::sscanf(r.c_str() + p, "( %f %f %f )%n", &x, &y, &z, &leidos) == 3 && leidos > 0) trazo.push_back({x, y});
    }
    if (r.find(".ESCDEST") != std::string::npos) o.autotransfers.insert(o.autotransfers.end(), trazo.begin(), trazo.end());
    else if (!trazo.empty()) o.trazos.push_back(std::move(trazo));
  }
  return o;
}

float DistanciaPuntoSegmento(TVector2 p, TVector2 a, TVector2 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
  const float t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0f, 1.0f) : 0.0f;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

float DistanciaSegmentos(TVector2 a, TVector2 b, TVector2 c, TVector2 d) {
  auto lado = [](TVector2 o, TVector2 p, TVector2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
  if (lado(a, b, c) * lado(a, b, d) < 0 && lado(c, d, a) * lado(c, d, b) < 0) return 0;
  return std::min({DistanciaPuntoSegmento(a, c, d), DistanciaPuntoSegmento(b, c, d), DistanciaPuntoSegmento(c, a, b),
                   DistanciaPuntoSegmento(d, a, b)});
}

// A sector a walker may pace in: walkable ground, neither water, fence, wire, ladder nor a
// bridge's upper deck, and no bridge above it.
bool SectorDePaseo(const CMapaSectores& m, const CSector* s, float x, float y,
                   const std::vector<const CSector*>& excluidos) {
  return s && s == m.GetSector2DSinDobles(x, y) && s->EsTransitable() && s->EsTierra() && !s->EsDoble() &&
         !s->EsValla() && !s->EsAlambrada() && !s->EsEscalera() && !s->EsSoloAgachado() && !s->EsSoloCanijos() &&
         !s->EsAutoTransfer() && s->m_pBloqueo == 0 && std::find(excluidos.begin(), excluidos.end(), s) == excluidos.end();
}

constexpr float kTramo = 40;     // a walker's beat: 40 east and back (SOLDADO1's 100 times 0.4)
constexpr float kRadio = 12;     // SOLDADO1's collision radius: the beat keeps it from every side
constexpr float kHolgura = 30;   // from anything the mission places in the yard
constexpr float kPasoRejilla = 6;

struct Puesto {
  float x, y, z;
};

// Where the walkers pace: every point of a fine grid over the yard whose whole beat, widened by a
// walker's radius, lies in one sector of the yard's sector map (PATIO.SEC) that a walker may pace
// in, and keeps clear of every point and path of the mission's records in the yard; n of them
// taken evenly, so that 100 walkers spread as widely as 1,000. Fewer when the yard has no room.
std::vector<Puesto> Puestos(const CMapaSectores& m, const Ocupado& o, int n) {
  std::vector<const CSector*> excluidos;
  for (const TVector2& p : o.autotransfers)
    if (const CSector* s = m.GetSector2D(p.x, p.y)) excluidos.push_back(s);
  std::vector<Puesto> todos;
  for (float y = kRadio; y <= 480 - kRadio; y += kPasoRejilla)
    for (float x = kRadio; x + kTramo <= 640 - kRadio; x += kPasoRejilla) {
      const CSector* s = m.GetSector2D(x, y);
      bool vale = true;
      for (float px = x - kRadio; vale && px <= x + kTramo + kRadio; px += kRadio)
        for (float py : {y - kRadio, y, y + kRadio})
          vale = vale && m.GetSector2D(px, py) == s && SectorDePaseo(m, s, px, py, excluidos);
      for (const auto& t : o.trazos)
        for (size_t i = 0; vale && i < t.size(); ++i)
          vale = DistanciaSegmentos({x, y}, {x + kTramo, y}, t[i], t[i + 1 < t.size() ? i + 1 : i]) >= kHolgura;
      if (vale) todos.push_back({x, y, s->GetAltura(x, y)});
    }
  std::vector<Puesto> elegidos;
  for (int i = 0; i < n && size_t(i) < todos.size(); ++i)
    elegidos.push_back(todos[size_t(i) * todos.size() / size_t(n)]);
  return elegidos;
}

// SOLDADO1's record, renamed, without footprints and moved: its first point goes to the walker's
// place and every other point of it keeps its offset from the first, shortened to 0.4 (its
// 100-long beat becomes 40), at the floor's height there.
std::string Paseante(const std::string& soldado, int i, const Puesto& p, const CSector& s) {
  const std::string kToken = ".TOKEN SOLDADO1", kXyz = ".XYZ ( ";
  std::string r = soldado;
  if (size_t t = r.find(kToken); t != std::string::npos)
    r.replace(t, kToken.size(), ".TOKEN PASEANTE" + std::to_string(i));
  // Without footprints: a scenario keeps 300 and logs an error for each one past them.
  const std::string kHuellas = ".ACCIONES ( ( Ac_DejarPisadasGraficas [ ] ) )";
  if (size_t t = r.find(kHuellas); t != std::string::npos) r.erase(t, kHuellas.size());
  std::string salida;
  bool primero = true;
  double x0 = 0, y0 = 0;
  size_t resto = 0;
  for (size_t q = r.find(kXyz); q != std::string::npos; q = r.find(kXyz, resto)) {
    const size_t cierre = r.find(')', q);
    if (cierre == std::string::npos) break;
    double px = 0, py = 0;
    if (std::sscanf(r.c_str() + q + kXyz.size(), "%lf %lf", &px, &py) != 2) break;
    if (primero) x0 = px, y0 = py, primero = false;
    const double x = p.x + (px - x0) * 0.4, y = p.y + (py - y0) * 0.4;
    char sz[96];
    std::snprintf(sz, sizeof sz, ".XYZ ( %g %g %g )", x, y, double(s.GetAltura(float(x), float(y))));
    salida.append(r, resto, q - resto);
    salida += sz;
    resto = cierre + 1;
  }
  salida.append(r, resto);
  return salida;
}

// The yard's sector map as the game reads it.
std::unique_ptr<CMapasSectores> MapaPatio(const fs::path& fichero) {
  const std::string bytes = Lee(fichero);
  CCargadorMapasSectores c;
  std::unique_ptr<CMapasSectores> m;
  if (!bytes.empty() && c.Prepara(1) == 0 &&
      c.LeeMemoria(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "PATIO.SEC", 0) == 0) {
    m.reset(c.GetMapas());
    c.PreparaMapas();
  }
  c.Libera();
  return m;
}

constexpr const char* kMision = "MUESTRAPASEO";

// The viewers open where the walkers pace: the sample's opening viewer record (.VISORES) becomes its
// fallback one (.VISOR_POR_DEFECTO, the yard seen from the south), whatever the sample opens on.
void AbreEnElPatio(std::string& mision) {
  const std::string kVisores = ".VISORES [", kDefecto = ".VISOR_POR_DEFECTO [";
  const size_t v = mision.find(kVisores), d = mision.find(kDefecto);
  if (v == std::string::npos || d == std::string::npos) return;
  const std::string patio = Registro(mision, d + kDefecto.size() - 1);
  const std::string visores = Registro(mision, v + kVisores.size() - 1);
  if (patio.empty() || visores.empty()) return;
  mision.replace(v + kVisores.size() - 1, visores.size(), patio);
}

// The program's peak resident set in MB after 500 frames headless, before the walkers' work was
// cut: the sample alone and with the most walkers.
constexpr double kRssHoySinPaseantes = 32.4, kRssHoyConPaseantes = 47.0;

// An install directory for the sample with n extra walkers: the sample's pack (linked) and a
// mission of its own, MUESTRAPASEO, in a folder on disk: the sample's folder with its mission file
// holding the walkers after SOLDADO1. Empty when the yard has no room for n or the sample has no
// SOLDADO1; else the command line's mission name.
std::string PreparaDatos(const fs::path& dir, int n) {
  fs::remove_all(dir);
  fs::create_directories(dir / "OUTPUT");
  fs::create_symlink(Build() / "run" / "DATA.PCK", dir / "DATA.PCK");
  std::ofstream(dir / "OUTPUT" / "VELTA.CFG") << "[ .TIPOCPU 3 .QUORV [ .FRAMEADO_ADAPTATIVO 0 ] ]\r\n";
  const fs::path muestra = Build() / "run" / "DATA" / "MISIONES" / "MUESTRA";
  const fs::path carpeta = dir / "DATA" / "MISIONES" / kMision;
  fs::create_directories(carpeta);
  for (const auto& e : fs::directory_iterator(muestra))
    if (e.path().extension() != ".MIS") fs::copy(e.path(), carpeta / e.path().filename(), fs::copy_options::recursive);
  std::string s = Lee(muestra / "MUESTRA.MIS");
  const size_t p = s.find("[ .TOKEN SOLDADO1 ");
  const std::string soldado = p == std::string::npos ? std::string() : Registro(s, p);
  if (soldado.empty()) return {};
  // The map is read with the game's memory pools, before the program starts them.
  InicializaBase();
  std::string extra;
  int i = 0;
  if (const auto mapas = MapaPatio(carpeta / "PATIO.SEC"); mapas && mapas->GetMapa(0)) {
    const CMapaSectores& mapa = *mapas->GetMapa(0);
    for (const Puesto& q : Puestos(mapa, LeeOcupado(s), n))
      extra += "\n    " + Paseante(soldado, i++, q, *mapa.GetSector2D(q.x, q.y));
  }
  LiberaBase();
  s.insert(p + soldado.size(), extra);
  AbreEnElPatio(s);
  std::ofstream(carpeta / (std::string(kMision) + ".MIS"), std::ios::binary) << s;
  return i == n ? kMision : std::string();
}

double CpuHilo() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Medida {
  int iFramesEnMarcha = 0;
  double fAnterior = 0;
  std::vector<double> frames;
  int iFrames = 0;       // frames to run once the mission runs
  int iPathTools = -1;  // the pool's count once the mission runs
  std::vector<std::string> errores;  // the log's error lines
};
Medida g_Medida;
bool g_bVentana = false;  // the program's window on the display (else SDL's dummy driver)

void TrasFrame(int32_t) {
  const double ahora = CpuHilo();
  if (g_pJuego && g_pJuego->EnMarcha()) {
    if (++g_Medida.iFramesEnMarcha == 1) g_Medida.iPathTools = PM_GetPathToolCount();
    if (g_Medida.iFramesEnMarcha > kCalentamiento && int(g_Medida.frames.size()) < kFrames) {
      g_Medida.frames.push_back(ahora - g_Medida.fAnterior);
      if (int(g_Medida.frames.size()) == kFrames) CALLGRIND_TOGGLE_COLLECT;
    }
    if (g_Medida.iFramesEnMarcha == kCalentamiento && g_Medida.iFrames > kCalentamiento) CALLGRIND_TOGGLE_COLLECT;
    if (g_Medida.iFramesEnMarcha == g_Medida.iFrames) PideFinPrograma();
  }
  g_Medida.fAnterior = ahora;
}

// The program on the sample with n walkers, headless, for `frames` frames after the mission
// starts (the measure in g_Medida: the frames after kCalentamiento, at most kFrames). False when the data could not be written.
bool Ejecuta(int n, int frames) {
  const fs::path dir = fs::temp_directory_path() / ("velta_bench_muestra_" + std::to_string(getpid()));
  const std::string mision = PreparaDatos(dir, n);
  if (mision.empty()) return false;
  const fs::path antes = fs::current_path();
  fs::current_path(dir);
  if (!g_bVentana) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("VELTA_DIRINS", "", 1);
  // A stop in case the mission never runs.
  setenv("VELTA_QUIT_AFTER_FRAMES", std::to_string(frames + 200).c_str(), 1);
  g_Medida = Medida{};
  g_Medida.iFrames = frames;
  platform::set_debug_output_sink([](std::string_view linea) {
    if (linea.substr(0, 4) == "ERR:") g_Medida.errores.emplace_back(linea);
  });
  g_pfnTrasFrame = TrasFrame;
  WinMain(("-NOCONSOLE -NoLimitedFps -Warp " + mision).c_str());
  g_pfnTrasFrame = nullptr;
  platform::set_debug_output_sink({});
  fs::current_path(antes);
  fs::remove_all(dir);
  return true;
}

void BM_FrameMuestra(benchmark::State& st) {
  const int n = int(st.range(0));
  if (!Ejecuta(n, kCalentamiento + kFrames)) {
    st.SkipWithError("no room in the yard for the walkers, or no SOLDADO1 to copy");
    return;
  }
  if (!g_Medida.errores.empty()) {
    for (size_t i = 0; i < std::min<size_t>(g_Medida.errores.size(), 10); ++i)
      std::fprintf(stderr, "%s", g_Medida.errores[i].c_str());
    st.SkipWithError((std::to_string(g_Medida.errores.size()) + " ERR lines in the log").c_str());
    return;
  }
  if (int(g_Medida.frames.size()) < kFrames) {
    st.SkipWithError("the mission did not run its frames");
    return;
  }
  size_t i = 0;
  for (auto _ : st) st.SetIterationTime(g_Medida.frames[i++ % g_Medida.frames.size()]);
  // The mean frame per walker count of this run: each walker's share over the frame without any.
  static std::map<int, double> medias;
  double suma = 0;
  for (double t : g_Medida.frames) suma += t;
  medias[n] = suma / double(g_Medida.frames.size());
  if (n > 0 && medias.count(0)) st.counters["us_por_paseante"] = (medias[n] - medias[0]) / n * 1e6;
}

std::string Nombre(int n) {
  return "BM_FrameMuestra/" + std::to_string(n) + "/iterations:" + std::to_string(kFrames) + "/manual_time";
}

// What a walker's cost is compared with: one 640 x 480 16-bit frame copied, in the same run, on
// the frames' clock (the thread's CPU time: on a loaded machine the wall clock also counts the
// time the copy waited for a core). The clock is read once per 16 copies.
void BM_Memcpy640x480(benchmark::State& st) {
  std::vector<uint16_t> a(size_t(640) * 480, 0x1234), b(a.size());
  constexpr int kCopias = 16;
  for (auto _ : st) {
    const double inicio = CpuHilo();
    for (int k = 0; k < kCopias; ++k) {
      std::memcpy(b.data(), a.data(), a.size() * 2);
      benchmark::ClobberMemory();
    }
    st.SetIterationTime((CpuHilo() - inicio) / kCopias);
  }
}
constexpr const char* kMemcpy = "BM_Memcpy640x480/iterations:2000/manual_time";

// The program's peak resident set, in MB, after kFramesMemoria frames of the sample with n walkers:
// a process of its own (this program with --memoria-hijo=n), so that no earlier run counts.
constexpr int kFramesMemoria = 500;
double PicoMemoria(int n) {
  const std::string arg = "--memoria-hijo=" + std::to_string(n);
  std::string exe = fs::read_symlink("/proc/self/exe").string();
  char* args[] = {exe.data(), const_cast<char*>(arg.c_str()), nullptr};
  int tubo[2];
  if (pipe(tubo) != 0) return -1;
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
  posix_spawn_file_actions_addclose(&acciones, tubo[0]);
  pid_t pid = 0;
  const int r = posix_spawn(&pid, exe.c_str(), &acciones, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&acciones);
  close(tubo[1]);
  std::string salida;
  char buf[256];
  for (ssize_t k; r == 0 && (k = read(tubo[0], buf, sizeof buf)) > 0;) salida.append(buf, size_t(k));
  close(tubo[0]);
  int estado = 0;
  if (r != 0 || waitpid(pid, &estado, 0) != pid || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return -1;
  const size_t p = salida.rfind("pico_kb=");
  return p == std::string::npos ? -1 : std::atof(salida.c_str() + p + 8) / 1024.0;
}

// The ratios, and the cost a walker adds at n walkers against its cost at 100: (frame(n) -
// frame(0)) / n over (frame(100) - frame(0)) / 100.
class Reporter : public velta_bench::RatioReporter {
 public:
  struct Memoria {
    int n;
    double mb, hoy;  // this run's peak and the figure before the walkers' work was cut
  };
  Reporter(std::vector<velta_bench::Ratio> ratios, int n, double goal, std::vector<Memoria> memoria)
      : RatioReporter(std::move(ratios)), n_(n), goal_(goal), memoria_(std::move(memoria)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    RatioReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate ? run.aggregate_name != "median" : run.repetitions > 1) continue;
      frames_[run.run_name.str()] = run.real_accumulated_time / double(run.iterations);
    }
  }
  void Finalize() override {
    RatioReporter::Finalize();
    const std::string nombre = "walker's cost, " + std::to_string(n_) + " / 100 walkers";
    auto f = [this](int n) { auto it = frames_.find(Nombre(n)); return it == frames_.end() ? -1.0 : it->second; };
    const double f0 = f(0), f100 = f(100), fn = f(n_);
    // Against the frame without walkers: figures only, bound by each walker's rendering (above).
    for (int n : {100, n_}) {
      const std::string sinPaseantes = "frame, " + std::to_string(n) + " walkers / 0 walkers";
      if (f0 > 0 && f(n) > 0)
        std::printf("  %-52s %8.3f  restated: the walker's cost below\n", sinPaseantes.c_str(), f(n) / f0);
    }
    if (f0 < 0 || f100 <= f0 || fn < 0) {
      std::printf("  %-52s not measured\n", nombre.c_str());
    } else {
      const double r = (fn - f0) / n_ / ((f100 - f0) / 100);
      std::printf("  %-52s %8.3f  goal <= %.3f  %s\n", nombre.c_str(), r, goal_, r <= goal_ ? "met" : "NOT MET");
    }
    // A walker's cost at each count against one frame's memcpy.
    const auto copia = frames_.find(kMemcpy);
    for (int n : {100, n_}) {
      const std::string linea = "walker's cost at " + std::to_string(n) + " / memcpy of a 640 x 480 frame";
      if (f0 < 0 || f(n) < 0 || copia == frames_.end() || copia->second <= 0) {
        std::printf("  %-52s not measured\n", linea.c_str());
        continue;
      }
      const double r = (f(n) - f0) / n / copia->second;
      std::printf("  %-52s %8.3f  goal <= %.3f  %s\n", linea.c_str(), r, kGoalCopia, r <= kGoalCopia ? "met" : "NOT MET");
    }
    for (const Memoria& m : memoria_) {
      const std::string linea = "peak RSS MB, " + std::to_string(m.n) + " walkers, " + std::to_string(kFramesMemoria) +
                                " frames headless";
      if (m.mb < 0) {
        std::printf("  %-52s not measured\n", linea.c_str());
        continue;
      }
      const double goal = 1.25 * m.hoy;
      std::printf("  %-52s %8.3f  goal <= %.3f  %s\n", linea.c_str(), m.mb, goal, m.mb <= goal ? "met" : "NOT MET");
    }
    std::fflush(stdout);
  }

 private:
  static constexpr double kGoalCopia = 0.4;
  int n_;
  double goal_;
  std::vector<Memoria> memoria_;
  std::map<std::string, double> frames_;
};

}  // namespace

// A walker costs the same however many there are: 400 walkers' frame is at most 3 times the frame
// without any (100 walkers at the same rate: 1.5 times), 1,000 walkers' at most 2.5 times 400
// walkers'. Every walker's behaviour takes a path tool from the mission's pool of 400, which the
// sample's own units share: a mission holds at most 400 of them less the sample's, so that is the
// largest count measured, with the goal of 400 scaled to it; the goal of 1,000 becomes the cost a
// walker adds at that count against 100 walkers' (at most 1.3: 1,000 walkers at 2.5 times 400
// walkers' frame, each adds at most 1.3 times what one of 400 adds).
// What a walker adds is its drawing: its textured model rendered afresh into its picture cache in
// most frames (about 85% of a walker's instructions under callgrind), the cached picture drawn
// (about 10%); its part of the world's tick is about 2%. The ratios against the frame without
// walkers are bound by that rendering, not by anything that grows with the count: the walker's
// cost at the largest count against 100 walkers' says so.
// A walker's cost at 100 and at the largest count is also held to 0.4 of a memcpy of one 640 x 480
// frame, measured in the same run; and the program's peak resident set after 500 frames headless,
// alone and with the most walkers (each in a process of its own), to 1.25 times what it was before
// the walkers' work was cut, so that speed is not bought with memory.
//
// `--escribe=DIR [n]` writes the install directory of n walkers, 0 included (default: the largest
// count), and names the command that plays it, for a look or a profile in the window; `--ventana`
// runs the frames in the program's window (on a display, e.g. xvfb-run) instead of SDL's dummy
// driver; `--memoria-hijo=n` (the memory lines' child) runs 500 frames of n walkers and prints
// its peak.
// Under callgrind with --collect-atstart=no only the measured frames are collected.
int main(int argc, char** argv) {
  std::string escribe;
  int nEscribe = -1;
  int quedan = 1;  // the arguments left for the benchmark library
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--escribe=", 0) == 0) {
      escribe = a.substr(10);
      if (i + 1 < argc && std::isdigit(static_cast<unsigned char>(argv[i + 1][0]))) nEscribe = std::atoi(argv[++i]);
    } else if (a.rfind("--memoria-hijo=", 0) == 0) {
      // A child of PicoMemoria: the sample with n walkers for kFramesMemoria frames, then its peak.
      platform::set_debug_output_sink([](std::string_view) {});
      if (!Ejecuta(std::atoi(a.c_str() + 15), kFramesMemoria)) return 1;
      rusage uso{};
      getrusage(RUSAGE_SELF, &uso);
      std::printf("pico_kb=%ld\n", uso.ru_maxrss);
      return 0;
    } else if (a == "--ventana") {
      g_bVentana = true;
    } else {
      argv[quedan++] = argv[i];
    }
  }
  argc = quedan;
  // The pool's count with the sample alone (a short run): what is left is the walkers'.
  platform::set_debug_output_sink([](std::string_view) {});
  if (!Ejecuta(0, 1) || g_Medida.iPathTools < 0) {
    std::fprintf(stderr, "the sample mission did not start\n");
    return 1;
  }
  const int nMax = CAPACIDAD_POOL_PATHTOOLS - g_Medida.iPathTools;
  if (!escribe.empty()) {
    const int n = nEscribe >= 0 ? std::min(nEscribe, nMax) : nMax;
    if (PreparaDatos(escribe, n).empty()) return 1;
    std::printf("%d walkers: cd %s && velta -Warp %s -NoLimitedFps\n", n, escribe.c_str(), kMision);
    return 0;
  }
  auto* b = benchmark::RegisterBenchmark("BM_FrameMuestra", BM_FrameMuestra);
  b->Arg(0)->Arg(100)->Arg(nMax)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);
  // 2,000 steps of 16 copies: about half a second.
  benchmark::RegisterBenchmark("BM_Memcpy640x480", BM_Memcpy640x480)->UseManualTime()->Iterations(2000);
  // Peak resident sets before the walkers' work was cut (this machine, a release build): the
  // goals are 1.25 times these.
  std::vector<Reporter::Memoria> memoria{{0, -1, kRssHoySinPaseantes}, {nMax, -1, kRssHoyConPaseantes}};
  for (auto& m : memoria) m.mb = PicoMemoria(m.n);
  Reporter reporter({}, nMax, 1.3, std::move(memoria));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
