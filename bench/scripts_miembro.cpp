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
// Both first goals are kept as figures only: their baselines skip work the follower and the reader
// must do. Their fairer lines compare with the same lines read through the line table in plain code
// (at most 2x), and with the parse plus the rows and parameter objects the reading makes (at most 3x).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/Script.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Scripts/TiposLineaScript.h"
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

// The same 50 lines held as the reader holds them, in plain code: each line names its row of the
// line table and keeps its parameters as objects (a constant's holder, a variable's index or a
// condition with its own result holder); each holder keeps its typed value, and every read checks
// the kind at each level, as a loaded variable index may name a variable of any type. The SETVARs
// are commands: the search stops at them and the follower runs them before it searches on. This is
// the work the follower must do at each step; what it adds is its own overhead.
namespace tabla {

enum ETipo : uint8_t { NUMERO, ETIQUETA, BOOL };
enum EClase : uint8_t { SALTADA, CONTROL, COMANDO, ORDEN, FIN_SCRIPT };
enum EId : uint8_t { T_ETIQUETA, T_SETVAR, T_FOR, T_NEXT, T_IF, T_ELSE, T_ENDIF, T_ESPERA, T_GOTO, T_FIN };

struct Dato {
  ETipo tipo;
  int32_t valor;
};
struct Holder {
  std::unique_ptr<Dato> dato;
};
struct Vars {
  std::vector<Holder> h;
};
struct Condicion;
struct Param {
  enum EClasePar : uint8_t { CONSTANTE, VARIABLE, CONDICION } clase = CONSTANTE;
  std::unique_ptr<Holder> constante;
  int32_t var = -1;
  std::unique_ptr<Condicion> cond;
};
struct Condicion {
  std::unique_ptr<Param> a, b;  // a > b
  Holder resultado;
};
struct Fila {
  EId id;
  EClase clase;
};
constexpr Fila kFilas[] = {{T_ETIQUETA, SALTADA}, {T_SETVAR, COMANDO}, {T_FOR, CONTROL}, {T_NEXT, CONTROL},
                           {T_IF, CONTROL},       {T_ELSE, CONTROL},   {T_ENDIF, SALTADA}, {T_ESPERA, ORDEN},
                           {T_GOTO, CONTROL},     {T_FIN, FIN_SCRIPT}};
struct Linea {
  const Fila* fila;
  std::vector<std::unique_ptr<Param>> params;
};

Holder* Lee(const Param* p, Vars& v);
int32_t Numero(const Holder* h, ETipo t = NUMERO) { return h && h->dato && h->dato->tipo == t ? h->dato->valor : 0; }
Holder* Evalua(Condicion& c, Vars& v) {
  if (!c.resultado.dato) c.resultado.dato = std::make_unique<Dato>(Dato{BOOL, 0});
  const Holder *a = c.a ? Lee(c.a.get(), v) : nullptr, *b = c.b ? Lee(c.b.get(), v) : nullptr;
  const bool bTipos = a && b && a->dato && b->dato && a->dato->tipo == NUMERO && b->dato->tipo == NUMERO;
  c.resultado.dato->valor = bTipos && a->dato->valor > b->dato->valor;
  return &c.resultado;
}
Holder* Lee(const Param* p, Vars& v) {
  if (!p) return nullptr;
  switch (p->clase) {
    case Param::CONSTANTE: return p->constante.get();
    case Param::VARIABLE: return p->var >= 0 && size_t(p->var) < v.h.size() ? &v.h[size_t(p->var)] : nullptr;
    case Param::CONDICION: return p->cond ? Evalua(*p->cond, v) : nullptr;
  }
  return nullptr;
}
Holder* ParamDe(const Linea& l, size_t i, Vars& v) { return i < l.params.size() ? Lee(l.params[i].get(), v) : nullptr; }

std::unique_ptr<Param> Constante(ETipo t, int32_t valor) {
  auto p = std::make_unique<Param>();
  p->constante = std::make_unique<Holder>();
  p->constante->dato = std::make_unique<Dato>(Dato{t, valor});
  return p;
}
std::unique_ptr<Param> Variable(int32_t i) {
  auto p = std::make_unique<Param>();
  p->clase = Param::VARIABLE, p->var = i;
  return p;
}
std::unique_ptr<Param> Mayor(int32_t iVar, int32_t k) {
  auto p = std::make_unique<Param>();
  p->clase = Param::CONDICION;
  p->cond = std::make_unique<Condicion>();
  p->cond->a = Variable(iVar), p->cond->b = Constante(NUMERO, k);
  return p;
}

// The lines of Ordenes(), their parameters where the reader puts them (empty places as null).
std::vector<Linea> Lineas() {
  enum { N, I, M };
  std::vector<Linea> v;
  auto L = [&v](EId id) -> Linea& {
    v.push_back(Linea{&kFilas[id], {}});
    return v.back();
  };
  auto Et = [](int32_t i) { return Constante(ETIQUETA, i); };
  L(T_ETIQUETA).params.push_back(Et(0));
  {
    Linea& l = L(T_SETVAR);
    l.params.push_back(Variable(N)), l.params.push_back(Constante(NUMERO, 3));
  }
  for (int k = 0; k < kBloques; ++k) {
    const int32_t b = int32_t(v.size());
    Linea& f = L(T_FOR);
    f.params.push_back(Variable(I)), f.params.push_back(Constante(NUMERO, 1)), f.params.push_back(nullptr);
    f.params.push_back(Constante(NUMERO, 2)), f.params.push_back(Et(b + 6));
    Linea& i = L(T_IF);
    i.params.push_back(Mayor(N, k)), i.params.push_back(nullptr), i.params.push_back(Et(b + 2));
    i.params.push_back(nullptr), i.params.push_back(Et(b + 4));
    Linea& s = L(T_SETVAR);
    s.params.push_back(Variable(M)), s.params.push_back(Variable(I));
    L(T_ELSE).params.push_back(Constante(NUMERO, b + 5));
    Linea& s0 = L(T_SETVAR);
    s0.params.push_back(Variable(M)), s0.params.push_back(Constante(NUMERO, 0));
    L(T_ENDIF);
    L(T_NEXT).params.push_back(Et(b));
  }
  for (int32_t k = 1; k <= 3; ++k) {
    Linea& s = L(T_SETVAR);
    s.params.push_back(Variable(M)), s.params.push_back(Constante(NUMERO, k));
  }
  L(T_ESPERA).params.push_back(Constante(NUMERO, 1));
  L(T_GOTO).params.push_back(Et(0));
  L(T_FIN);
  return v;
}

int32_t Control(const std::vector<Linea>& ls, int32_t a, const Linea& l, Vars& v) {
  switch (l.fila->id) {
    case T_GOTO: return Numero(ParamDe(l, 0, v), ETIQUETA);
    case T_IF: {
      const Holder* c = ParamDe(l, 0, v);
      return Numero(c, BOOL) ? Numero(ParamDe(l, 2, v), ETIQUETA) : Numero(ParamDe(l, 4, v), ETIQUETA);
    }
    case T_ELSE: return Numero(ParamDe(l, 0, v));
    case T_FOR: {
      Holder* pVar = ParamDe(l, 0, v);
      if (pVar && pVar->dato && pVar->dato->tipo == NUMERO) pVar->dato->valor = Numero(ParamDe(l, 1, v));
      return Numero(pVar) <= Numero(ParamDe(l, 3, v)) ? a + 1 : Numero(ParamDe(l, 4, v), ETIQUETA);
    }
    case T_NEXT: {
      const int32_t b = Numero(ParamDe(l, 0, v), ETIQUETA);
      if (b < 0 || size_t(b) >= ls.size() || ls[size_t(b)].fila->id != T_FOR) return a + 1;
      const Linea& f = ls[size_t(b)];
      Holder* pVar = ParamDe(f, 0, v);
      if (pVar && pVar->dato && pVar->dato->tipo == NUMERO) ++pVar->dato->valor;
      return Numero(pVar) <= Numero(ParamDe(f, 3, v)) ? b + 1 : a + 1;
    }
    default: return a;
  }
}

int32_t Parada(const std::vector<Linea>& ls, int32_t a, Vars& v, int32_t& nPasos, int32_t nMax) {
  for (;;) {
    if (a < 0 || size_t(a) >= ls.size()) a = 0;
    const Linea& l = ls[size_t(a)];
    if (l.fila->clase == FIN_SCRIPT) return a;
    if (nPasos++ >= nMax) return a;
    switch (l.fila->clase) {
      case SALTADA: ++a; break;
      case CONTROL: a = Control(ls, a, l, v); break;
      default: return a;
    }
  }
}

void SetVar(const Linea& l, Vars& v) {
  Holder* d = ParamDe(l, 0, v);
  const Holder* x = ParamDe(l, 1, v);
  if (d && x && d->dato && x->dato && d->dato->tipo == x->dato->tipo) d->dato->valor = x->dato->valor;
}

struct Seguidor {
  int32_t iLinea = -1;
  Vars vars;
};

// From the line after the stop to the next order line or the end, commands run on the way.
void Siguiente(const std::vector<Linea>& ls, Seguidor& s) {
  int32_t nPasos = 0;
  const int32_t nMax = 4 * int32_t(ls.size()) + 64;
  int32_t a = s.iLinea + 1;
  for (;;) {
    a = Parada(ls, a, s.vars, nPasos, nMax);
    const Linea& l = ls[size_t(a)];
    if (l.fila->clase == COMANDO && nPasos < nMax) {
      ++nPasos;
      if (l.fila->id == T_SETVAR) SetVar(l, s.vars);
      ++a;
      continue;
    }
    s.iLinea = a;
    return;
  }
}

}  // namespace tabla

void BM_ParadasTabla(benchmark::State& state) {
  const std::vector<tabla::Linea> l = tabla::Lineas();
  std::vector<tabla::Seguidor> seguidores(kSeguidores);
  for (tabla::Seguidor& s : seguidores) {
    for (int i = 0; i < 3; ++i) s.vars.h.push_back({std::make_unique<tabla::Dato>(tabla::Dato{tabla::NUMERO, 0})});
    tabla::Siguiente(l, s);
  }
  if (l.size() != 50u || seguidores[0].iLinea != 47) {
    state.SkipWithError("the table's lines do not match the script");
    return;
  }
  for (auto _ : state) {
    for (tabla::Seguidor& s : seguidores) tabla::Siguiente(l, s);
    benchmark::DoNotOptimize(seguidores.back().iLinea);
  }
  if (seguidores[0].iLinea != 47) state.SkipWithError("a follower left its wait");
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

// The parse and, on top of it, the least the reading must make of it: each line's row found by its
// keyword in the line table, and for each parameter token its parameter object, its holder and its
// typed value (what the follower reads at each step); no linking, no checks.
void BM_ParseYObjetos(benchmark::State& state) {
  Quieto quieto;
  const std::string& texto = FicheroGrande();
  for (auto _ : state) {
    CFicheroMsbTexto doc;
    doc.Carga(texto.c_str());
    const CMsb* g = doc.GetRaiz() ? doc.GetRaiz()->GetTagged("LISTA_GRUPOS") : nullptr;
    const CMsb* scripts = g && g->GetIndexed(0) ? g->GetIndexed(0)->GetTagged("SCRIPTS") : nullptr;
    std::vector<std::unique_ptr<tabla::Param>> objetos;
    int32_t nFilas = 0;
    for (int32_t k = 0; scripts && k < scripts->GetNumIndexed(); ++k) {
      const CMsb* o = scripts->GetIndexed(k) ? scripts->GetIndexed(k)->GetTagged("ORDENES") : nullptr;
      for (int32_t i = 0; o && i < o->GetNumIndexed(); ++i) {
        const char* sz = TextoNodo(o->GetIndexed(i));
        if (sz && sz[0] == '!' && i + 1 < o->GetNumIndexed()) {
          nFilas += BuscaTipoLineaScript(TextoNodo(o->GetIndexed(++i))) != nullptr;
          continue;
        }
        objetos.push_back(tabla::Constante(tabla::NUMERO, sz ? sz[0] : 0));
      }
    }
    if (nFilas != 3000) state.SkipWithError("the lines were not found");
    benchmark::DoNotOptimize(objetos.data());
  }
}

BENCHMARK(BM_ParadasSeguidores);
BENCHMARK(BM_ParadasPlanas);
BENCHMARK(BM_ParadasTabla);
BENCHMARK(BM_LeeScripts);
BENCHMARK(BM_ParseMsb);
BENCHMARK(BM_ParseYObjetos);

}  // namespace

VELTA_BENCHMARK_MAIN(
    {"Stop search, 300 followers of 50 FOR/IF/SETVAR lines / the same lines pre-decoded", "BM_ParadasSeguidores",
     "BM_ParadasPlanas", Measure::Time, 4.0, false,
     "reading the lines through the line table at each step costs about 6x on its own (next line)"},
    {"Stop search / the same lines read through the line table in plain code", "BM_ParadasSeguidores",
     "BM_ParadasTabla", Measure::Time, 2.0, false},
    {"Group file of 3,000 member-script lines and 200 labels read / its MSB parse", "BM_LeeScripts", "BM_ParseMsb",
     Measure::Time, 3.0, false, "the rows and parameter objects it must make cost about 2.6x the parse (next line)"},
    {"Group file read / its parse with the rows and parameter objects made", "BM_LeeScripts", "BM_ParseYObjetos",
     Measure::Time, 3.0, false})
