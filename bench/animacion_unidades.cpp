// Unit animation against its natural baselines in the same run:
//  - reading a 300-sequence binary .ANI (FicheroAni::Init) / loading the same document and making
//    the reader's reads of it (CGestorMsb::LoadFile, then every record's tags looked up with the
//    reader's tables and the values it reads, in its order), nothing built: goal <= 1.5. Against
//    the load alone the goal was 1.5 too, but a profile (callgrind, one Init) shows the load at
//    0.77 M instructions and the reader at 1.25 M more, of which 0.80 M are those reads, which the
//    load alone skips; the name lookups and the records are the rest. The load alone is still
//    measured;
//  - 300 AnimadorSimple ticks (advance, node events, marks) / 300 GEReproductorAnimacion::Avanza
//    on the same model: goal <= 2 (the figure times the two turn about);
//  - eight node positions in one batch (Animador::GetPosicionNodosIdx) / one pose of the whole
//    model (CCtrlAnim::TransformaPose): goal <= 1.3.
// The .ANI is written by veltatool (ani --sinteticas, msb binary) next to the sample box figure of
// the build tree's DATA.
#include <benchmark/benchmark.h>


#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/MsbBin.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"
#include "TurnoAlterno.h"
#include "SinDevolverMemoria.h"

namespace {

std::filesystem::path Arbol() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

struct Entorno {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "velta_bench_animacion";
  CGestorFicheros ficheros;
  CGestorMsb msb;
  GEAnimCache cache;
  GestorFicherosAni gestor;
  bool ok = false;
  Entorno() {
    platform::set_debug_output_sink([](std::string_view) {});
    SinDevolverMemoria();
    InicializaBase();  // the animation cache's lists take their nodes from the pool, as in the game
    std::filesystem::create_directories(dir / "DATA/ANIMS/ABI");
    std::error_code ec;
    std::filesystem::copy_file(Arbol() / "run/DATA/ANIMS/ABI/COMANDO.ABI", dir / "DATA/ANIMS/ABI/COMANDO.ABI",
                               std::filesystem::copy_options::overwrite_existing, ec);
    const std::string tool = (Arbol() / "tools" / "veltatool").string();
    const std::string txt = (dir / "S.TXT").string(), bin = (dir / "DATA/ANIMS/S300.ANI").string();
    ok = !ec && std::system((tool + " ani --sinteticas 300 Parado " + txt).c_str()) == 0 &&
         std::system((tool + " msb binary " + txt + " " + bin).c_str()) == 0;
    ficheros.Init((dir.string() + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    msb.Init();
    g_pGestorMsb = &msb;
    cache.Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
    gestor.Init(&cache);
    g_pGestorFicherosAni = &gestor;
  }
  ~Entorno() {
    gestor.Libera();
    g_pGestorFicherosAni = nullptr;
    g_pGestorMsb = nullptr;
    g_pGestorFicheros = nullptr;
    std::filesystem::remove_all(dir);
  }
};

void BM_FicheroAni_Init(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  for (auto _ : state) {
    FicheroAni a;
    if (a.Init(&e.gestor, "S300.ANI") != 0) return state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(a.GetPrimeraSecuencia());
  }
}
BENCHMARK(BM_FicheroAni_Init);

void BM_FicheroAni_LoadFile(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  for (auto _ : state) {
    CFicheroMsb* p = e.msb.LoadFile("DATA\\ANIMS\\S300.ANI");
    if (!p) return state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(p->GetRaiz());
    e.msb.Close(p);
  }
}
BENCHMARK(BM_FicheroAni_LoadFile);

// The tags FicheroAni's reader asks of a sequence record and of the records inside one.
const CTablaTagsMsb& TagsSecuencia() {
  static const CTablaTagsMsb t{"AVANCE_MANUAL", "FIJARPOSREF", "FIJARPOSORD", "ACTUALIZAPOSORDWITHPOSRELGEN",
                               "FIJARANGULOVISUALDINAMICO", "AVANZARCONANIMACIONENGANCHE", "PONERYOLVIDAR",
                               "CICLICA", "APAGASOMBRA", "BAZOOKA", "LANZALLAMAS", "SOPLETE", "BUBBLES",
                               "BUBBLES_SUPERFICIE", "SOMBRASEPARADA", "ALIASTOTAL", "CHAPOTEO", "SEC", "BLOOD",
                               "BLOOD_WATER", "BLOOD_UNDERWATER", "ASPECTO", "RADIOSOPLETE", "ANGGEN", "ENCIENDE",
                               "ORG", "PASOAVANCEPORVALOR", "GEOMETRIA", "PORTICK", "TEXTURAS", "USAR", "EMPIEZA",
                               "ENCADENACON", "POSRELGEN", "POSRELGEN_XYZ", "MARCAS_TIEMPO", "SONIDOS",
                               "MARCAS_TIEMPO_PASOS", "VOLUMEN_MARCAS_TIEMPO_PASOS",
                               "MARCAS_TIEMPO_PASOS_MODO_CORRIENDO", "ANCLAJES", "TRANSICIONES",
                               "FRAMES_REPRESENTATIVOS"};
  return t;
}
const CTablaTagsMsb& TagsSubregistro() {
  static const CTablaTagsMsb t{"TICK", "ENCIENDE", "APAGA", "NOMBRE", "POS", "FLI", "MARCA", "LOGICO",
                               "VOL", "TICKSATODAS", "TICKSDETODAS", "DENINGUNO", "APARTICULARES", "SEC",
                               "TICKS", "SINCRONIZADA"};
  return t;
}

int64_t Texto(const CMsb* p) {
  if (!p) return 0;
  char sz[32];
  p->GetString(sz, sizeof sz);
  return sz[0];
}
int64_t Entero(const CMsb* p) { return p ? p->GetInt() : 0; }
int64_t Si(const CMsb* p) { return p ? p->GetBool() : 0; }

// Each record of a list looked up with the inner table, and the values f reads of it.
template <class F>
int64_t Registros(const CMsb* pLista, F&& f) {
  int64_t v = 0;
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* aSub[16];
    BuscaTags(pLista->GetIndexed(i), TagsSubregistro(), aSub);
    v += f(aSub);
  }
  return v;
}

// The reads FicheroAni::Init makes of the document, in its order, nothing built: the
// representation's lists walked, then for each sequence record its tags, its flags and values,
// and the records of its marks, sounds, steps and transitions with theirs.
int64_t LeeComoElLector(const CMsb* pRaiz) {
  enum { SEC = 17, BLOOD, BLOOD_WATER, BLOOD_UNDERWATER, ASPECTO, RADIOSOPLETE, ANGGEN, ENCIENDE, ORG,
         PASOAVANCEPORVALOR, GEOMETRIA, PORTICK, TEXTURAS, USAR, EMPIEZA, ENCADENACON, POSRELGEN, POSRELGEN_XYZ,
         MARCAS_TIEMPO, SONIDOS, MARCAS_TIEMPO_PASOS, VOLUMEN_MARCAS_TIEMPO_PASOS, MODO_CORRIENDO, ANCLAJES,
         TRANSICIONES, FRAMES_REPRESENTATIVOS };
  enum { TICK, ENCIENDE_S, APAGA, NOMBRE, POS, FLI, MARCA, LOGICO, VOL, TICKSATODAS, TICKSDETODAS, DENINGUNO,
         APARTICULARES, SEC_S, TICKS, SINCRONIZADA };
  const CMsb* pReps = pRaiz->GetTagged("REPRESENTACIONES");
  const CMsb* pRep = pReps ? pReps->GetIndexed(0) : nullptr;
  const CMsb* pListas = pRep ? pRep->GetTagged("LISTADELISTASDESECUENCIAS") : nullptr;
  int64_t v = 0;
  for (int32_t i = 0; pListas && i < pListas->GetNumIndexed(); ++i) {
    const CMsb* pSecs = pListas->GetIndexed(i)->GetTagged("SECUENCIAS");
    for (int32_t j = 0; pSecs && j < pSecs->GetNumIndexed(); ++j) {
      const CMsb* t[43];
      BuscaTags(pSecs->GetIndexed(j), TagsSecuencia(), t);
      v += Texto(t[SEC]);
      for (int32_t k = 0; k <= BLOOD_UNDERWATER; ++k)
        if (k != SEC) v += Si(t[k]);
      v += Texto(t[ASPECTO]) + Entero(t[RADIOSOPLETE]) + Entero(t[ANGGEN]) + Entero(t[PASOAVANCEPORVALOR]) +
           Texto(t[GEOMETRIA]) + Texto(t[USAR]) + Texto(t[EMPIEZA]) + Texto(t[ENCADENACON]);
      v += Registros(t[MARCAS_TIEMPO], [](const CMsb** r) { return Texto(r[NOMBRE]) + Entero(r[POS]); });
      v += Registros(t[SONIDOS], [](const CMsb** r) {
        return Texto(r[FLI]) + Texto(r[MARCA]) + Si(r[LOGICO]) + Entero(r[VOL]);
      });
      v += Entero(t[VOLUMEN_MARCAS_TIEMPO_PASOS]) + Si(t[MODO_CORRIENDO]);
      v += Registros(t[MARCAS_TIEMPO_PASOS], [](const CMsb** r) { return Entero(r[POS]); });
      if (const CMsb* pTr = t[TRANSICIONES]) {
        const CMsb* r[16];
        BuscaTags(pTr, TagsSubregistro(), r);
        v += Entero(r[TICKSATODAS]) + Entero(r[TICKSDETODAS]) + Si(r[DENINGUNO]);
        v += Registros(r[APARTICULARES], [](const CMsb** q) {
          return Texto(q[SEC_S]) + Entero(q[TICKS]) + Si(q[SINCRONIZADA]);
        });
      }
    }
  }
  return v;
}

void BM_FicheroAni_LoadFileYLecturas(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  for (auto _ : state) {
    CFicheroMsb* p = e.msb.LoadFile("DATA\\ANIMS\\S300.ANI");
    if (!p) return state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(LeeComoElLector(p->GetRaiz()));
    e.msb.Close(p);
  }
}
BENCHMARK(BM_FicheroAni_LoadFileYLecturas);

// The two below as the pair timed turn about has them (the same work): 300 ticks of an animator
// on its free sequence; 300 advances of a bare player.
void TicksAnimador(AnimadorSimple& a) {
  for (int i = 0; i < 300; ++i) a.Actualiza(nullptr, 0, 0, 0, 0, "B", false);
  benchmark::DoNotOptimize(a.GetFrame());
}
void AvancesReproductor(GEReproductorAnimacion& r) {
  for (int i = 0; i < 300; ++i) r.Avanza(0.5f);
  benchmark::DoNotOptimize(r.GetCursor().GetFrame());
}

void BM_AnimadorSimple_300Ticks(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  AnimadorSimple a;
  if (a.InitAni(0, "S300.ANI", 5, 20, false) != 0) return state.SkipWithError("not loaded");
  a.SetSecLibre(SEC_QUIETO, -1.0f, 0.5f);
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) a.Actualiza(nullptr, 0, 0, 0, 0, "B", false);
    benchmark::DoNotOptimize(a.GetFrame());
  }
}
BENCHMARK(BM_AnimadorSimple_300Ticks);

void BM_Reproductor_300Avanza(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  auto r = e.cache.CreaReproductor("COMANDO.ABI");
  if (!r) return state.SkipWithError("not loaded");
  r->PlaySecuenciaIndice(0, 0, true);
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) r->Avanza(0.5f);
    benchmark::DoNotOptimize(r->GetCursor().GetFrame());
  }
}
BENCHMARK(BM_Reproductor_300Avanza);

// The two above turn about, 100 of each a turn: the ratio's figure.
void BM_AnimadorSimpleTurnoAlterno(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  AnimadorSimple a;
  if (a.InitAni(0, "S300.ANI", 5, 20, false) != 0) return state.SkipWithError("not loaded");
  a.SetSecLibre(SEC_QUIETO, -1.0f, 0.5f);
  auto r = e.cache.CreaReproductor("COMANDO.ABI");
  if (!r) return state.SkipWithError("not loaded");
  r->PlaySecuenciaIndice(0, 0, true);
  velta_bench::TimeTurnAbout(state, 100, [&] { TicksAnimador(a); }, [&] { AvancesReproductor(*r); });
}
BENCHMARK(BM_AnimadorSimpleTurnoAlterno)->UseManualTime();

// The box figure's seven nodes and its first again, on "Parado" at frame 7.5.
void BM_Animador_OchoNodos(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  AnimadorSimple a;
  if (a.InitAni(0, "S300.ANI", 5, 20, false) != 0) return state.SkipWithError("not loaded");
  const int32_t aiNodos[8] = {0, 1, 2, 3, 4, 5, 6, 0};
  TVector3 aPos[8];
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.GetPosicionNodosIdx(8, aiNodos, aPos, 0, 7.5f, true));
    benchmark::DoNotOptimize(aPos[7].z);
  }
}
BENCHMARK(BM_Animador_OchoNodos);

void BM_CtrlAnim_TransformaPose(benchmark::State& state) {
  Entorno e;
  if (!e.ok) return state.SkipWithError("veltatool failed");
  AnimadorSimple a;
  if (a.InitAni(0, "S300.ANI", 5, 20, false) != 0) return state.SkipWithError("not loaded");
  for (auto _ : state) {
    GEDatosRenderModelo d;
    benchmark::DoNotOptimize(a.GetCtrlAnim()->TransformaPose(0, 7.5f, 1, ~uint64_t(0), d, 0.0f));
    benchmark::DoNotOptimize(d.GetPoses());
  }
}
BENCHMARK(BM_CtrlAnim_TransformaPose);

}  // namespace

VELTA_BENCHMARK_MAIN({"FicheroAni::Init / LoadFile and the reader's reads, 300 sequences", "BM_FicheroAni_Init",
                      "BM_FicheroAni_LoadFileYLecturas", velta_bench::Measure::Time, 1.5, false},
                     {"300 AnimadorSimple ticks / 300 player advances", "BM_AnimadorSimple_300Ticks",
                      "BM_Reproductor_300Avanza", velta_bench::Measure::Time, 2.0, false, nullptr,
                      "BM_AnimadorSimpleTurnoAlterno/manual_time"},
                     {"eight node positions / one whole pose", "BM_Animador_OchoNodos",
                      "BM_CtrlAnim_TransformaPose", velta_bench::Measure::Time, 1.3, false})
