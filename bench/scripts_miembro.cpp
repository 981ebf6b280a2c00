// Member scripts: the followers' stop search against the same lines run from pre-decoded records,
// and the reading of a group file's member scripts against the MSB parse of the same file.
//
// Stop search: 300 followers of one 50-line script of FOR, IF/ELSE and SETVAR lines (six blocks
// of a two-round FOR around an IF on a variable, a wait, a jump back), each taken from its wait to
// the next one; the baseline runs the same 50 lines from records decoded once (opcode, variable
// indices, values, jump targets), with the same variables, jumps and step limit. Goal: at most 4x
// (the follower decodes each line's parameters through the line table at every step).
// Reading: a group file of 3,000 member-script lines holding 200 labels read by the manager
// (parse, the line table, linking) against the parse of the same text alone. Goal: at most 3x.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Msb/GestorMsb.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Platform/DebugOutput.h"
#include "Ratios.h"

namespace {

using velta_bench::Measure;

constexpr int kSeguidores = 300, kBloques = 6;

// 0 the label, 1 N's value, six blocks of seven lines, three SETVARs, the wait, the jump back, FIN.
std::string Ordenes() {
  std::string s = "! : INICIO ! SETVAR $N 3 ";
  for (int k = 0; k < kBloques; ++k)
    s += "! FOR $I 1 TO 2 ! IF ( $N > " + std::to_string(k) + " ) ! SETVAR $M $I ! ELSE ! SETVAR $M 0 ! ENDIF ! NEXT ";
  return s + "! SETVAR $M 1 ! SETVAR $M 2 ! SETVAR $M 3 ! ESPERAR_TIEMPO 1 ! GOTO INICIO ! FIN ";
}

struct Quieto {
  Quieto() { platform::set_debug_output_sink([](std::string_view) {}); }
};

struct Seguidores {
  Quieto quieto;
  CFicheroMsbTexto doc;
  GestorGruposScript gestor;
  std::vector<std::unique_ptr<CSigueScriptMiembro>> seguidores;
  CEstadoScript estado;
  Seguidores() {
    const std::string texto = "[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPTS ( [ .NOMBRE S .VARIABLES ( TDS_NUMERO N "
                              "TDS_NUMERO I TDS_NUMERO M ) .ORDENES ( " +
                              Ordenes() + ") ] ) .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ] ) ]";
    doc.Carga(texto.c_str());
    gestor.Init(doc.GetRaiz());
    GrupoScript* g = gestor.GetGrupo(0);
    const CScriptMiembro* s = g ? g->GetScript(0) : nullptr;
    for (int i = 0; s && i < kSeguidores; ++i) {
      seguidores.push_back(std::make_unique<CSigueScriptMiembro>());
      TPeticionScript p;
      p.pScript = s;
      p.pGrupo = g;
      p.iIdLanzamiento = i;
      seguidores.back()->Lanza(&p, &estado);
    }
  }
};

void BM_ParadasSeguidores(benchmark::State& state) {
  Seguidores m;
  if (m.seguidores.size() != size_t(kSeguidores) || m.seguidores[0]->GetLinea() != 47) {
    state.SkipWithError("the script was not read or does not stand at its wait");
    return;
  }
  for (auto _ : state) {
    for (auto& f : m.seguidores) f->SiguienteOrden(&m.estado);
    benchmark::DoNotOptimize(m.seguidores.back()->GetLinea());
  }
  if (m.seguidores[0]->GetLinea() != 47) state.SkipWithError("a follower left its wait");
}

// The same 50 lines decoded once: the follower's control flow on plain records.
enum EOp : uint8_t { ETIQUETA, SETVAR_K, SETVAR_V, FOR, NEXT, IF_MAYOR, ELSE, ENDIF, ESPERA, GOTO, FIN };
struct TLineaPlana {
  EOp op;
  int8_t iVar, iOtra;  // the variable set, and the one read (SETVAR_V) or the FOR's bound kept in iValor
  int32_t iValor;      // constant, FOR's start, IF's bound
  int32_t iHasta;      // FOR's end
  int32_t iSalto;      // FOR -> its NEXT, NEXT -> its FOR, IF -> after its ELSE, ELSE -> its ENDIF, GOTO
};

std::vector<TLineaPlana> Planas() {
  enum { N, I, M };
  std::vector<TLineaPlana> v{{ETIQUETA, 0, 0, 0, 0, 0}, {SETVAR_K, N, 0, 3, 0, 0}};
  for (int k = 0; k < kBloques; ++k) {
    const int32_t b = int32_t(v.size());
    v.push_back({FOR, I, 0, 1, 2, b + 6});
    v.push_back({IF_MAYOR, N, 0, k, 0, b + 4});
    v.push_back({SETVAR_V, M, I, 0, 0, 0});
    v.push_back({ELSE, 0, 0, 0, 0, b + 5});
    v.push_back({SETVAR_K, M, 0, 0, 0, 0});
    v.push_back({ENDIF, 0, 0, 0, 0, 0});
    v.push_back({NEXT, I, 0, 0, 0, b});
  }
  for (int32_t k = 1; k <= 3; ++k) v.push_back({SETVAR_K, M, 0, k, 0, 0});
  v.push_back({ESPERA, 0, 0, 1, 0, 0});
  v.push_back({GOTO, 0, 0, 0, 0, 0});
  v.push_back({FIN, 0, 0, 0, 0, 0});
  return v;
}

struct TSeguidorPlano {
  int32_t iLinea = 0;
  int32_t aVars[3] = {0, 0, 0};
};

// From the line after the wait to the next wait or the end, at most 4 x lines + 64 steps.
void SiguienteParadaPlana(const std::vector<TLineaPlana>& l, TSeguidorPlano& s) {
  const int32_t nMax = 4 * int32_t(l.size()) + 64;
  int32_t i = s.iLinea + 1;
  for (int32_t n = 0; n < nMax && i < int32_t(l.size()); ++n) {
    const TLineaPlana& x = l[size_t(i)];
    switch (x.op) {
      case ETIQUETA: case ENDIF: ++i; break;
      case SETVAR_K: s.aVars[x.iVar] = x.iValor, ++i; break;
      case SETVAR_V: s.aVars[x.iVar] = s.aVars[x.iOtra], ++i; break;
      case FOR: s.aVars[x.iVar] = x.iValor, i = x.iValor <= x.iHasta ? i + 1 : x.iSalto + 1; break;
      case NEXT: {
        const TLineaPlana& f = l[size_t(x.iSalto)];
        i = ++s.aVars[f.iVar] <= f.iHasta ? x.iSalto + 1 : i + 1;
        break;
      }
      case IF_MAYOR: i = s.aVars[x.iVar] > x.iValor ? i + 1 : x.iSalto + 1; break;
      case ELSE: i = x.iSalto + 1; break;
      case GOTO: i = x.iSalto; break;
      case ESPERA: case FIN: s.iLinea = i; return;
    }
  }
  s.iLinea = i;
}

void BM_ParadasPlanas(benchmark::State& state) {
  const std::vector<TLineaPlana> l = Planas();
  std::vector<TSeguidorPlano> seguidores(kSeguidores);
  for (TSeguidorPlano& s : seguidores) s.iLinea = -1, SiguienteParadaPlana(l, s);
  if (l.size() != 50u || seguidores[0].iLinea != 47) {
    state.SkipWithError("the plain lines do not match the script");
    return;
  }
  for (auto _ : state) {
    for (TSeguidorPlano& s : seguidores) SiguienteParadaPlana(l, s);
    benchmark::DoNotOptimize(seguidores.back().iLinea);
  }
}

// 3,000 member-script lines in 200 scripts of 15: each opens with a label, loops back to it and
// holds the other control lines of the search above.
const std::string& FicheroGrande() {
  static const std::string s = [] {
    std::string t = "[ .LISTA_GRUPOS ( [ .NOMBRE G .SCRIPTS ( ";
    for (int k = 0; k < 200; ++k) {
      t += "[ .NOMBRE S" + std::to_string(k) + " .VARIABLES ( TDS_NUMERO N TDS_NUMERO I ) .ORDENES ( ! : E" +
           std::to_string(k) +
           " ! SETVAR $N 3 ! FOR $I 1 TO 2 ! IF ( $N > 1 ) ! SETVAR $N $I ! ELSE ! SETVAR $N 0 ! ENDIF ! NEXT "
           "! ADDVAR $I 2 ! SET_ANGULO 90 ! ESPERAR_TIEMPO 5 ! ADDVAR $N 1 ! GLOG HOLA "
           "! GOTO E" + std::to_string(k) + " ) ] ";
    }
    return t + ") .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ] ) ]";
  }();
  return s;
}

void BM_LeeScripts(benchmark::State& state) {
  Quieto quieto;
  const std::string& texto = FicheroGrande();
  for (auto _ : state) {
    CFicheroMsbTexto doc;
    doc.Carga(texto.c_str());
    GestorGruposScript g;
    g.Init(doc.GetRaiz());
    const GrupoScript* p = g.GetGrupo(0);
    if (!p || !p->GetScript(199) || p->GetScript(199)->GetNumLineas() < 15) state.SkipWithError("not read");
    benchmark::DoNotOptimize(p);
  }
}

void BM_ParseMsb(benchmark::State& state) {
  Quieto quieto;
  const std::string& texto = FicheroGrande();
  for (auto _ : state) {
    CFicheroMsbTexto doc;
    doc.Carga(texto.c_str());
    if (!doc.EsValido()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(doc.GetRaiz());
  }
}

BENCHMARK(BM_ParadasSeguidores);
BENCHMARK(BM_ParadasPlanas);
BENCHMARK(BM_LeeScripts);
BENCHMARK(BM_ParseMsb);

}  // namespace

VELTA_BENCHMARK_MAIN({"Stop search, 300 followers of 50 FOR/IF/SETVAR lines / the same lines pre-decoded",
                      "BM_ParadasSeguidores", "BM_ParadasPlanas", Measure::Time, 4.0, false},
                     {"Group file of 3,000 member-script lines and 200 labels read / its MSB parse", "BM_LeeScripts",
                      "BM_ParseMsb", Measure::Time, 3.0, false})
