// Enemy vehicles on their rails: 50 rail vehicles x 400 ticks, each following a route of sixteen
// SIGUE_ARISTA waypoints (four laps of its own four-edge loop) through its rail patrol follower,
// route path tool and rail motor, against the same rail motors fed directly with the same edge
// sequences: the steps the route feeder gave each motor (on to an edge from a node, on to a
// parameter), recorded once, given again as each step is carried out, each edge and node looked
// up in the graph by id. Goal: at most 1.5x. Both runs count the waypoints reached, which agree.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Tokenizador.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Navegacion/RailPathFinder.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "veltatool/sectormap_writer.h"

#include "MapaEscrito.h"
#include "MundoQuieto.h"
#include "Ratios.h"

namespace {

constexpr int kVehiculos = 50;
constexpr int kTicks = 400;
constexpr int kVueltas = 4;
constexpr float kRadio = 45.0f;
constexpr float kVelocidad = 2.0f;

std::unique_ptr<CMsb> Msb(const std::string& texto) {
  CTokenizadorMsb t;
  t.Init(texto.c_str(), false);
  TErrorParser e;
  return std::unique_ptr<CMsb>(CGestorMsb::ParseValor(t, e, nullptr));
}

int32_t IdArista(int v, int k) { return 4 * v + (k % 4) + 1; }

// Vehicle v's loop: four nodes round a centre (east, north, west, south), four edges joining them
// anticlockwise with tangents along the circle, so that each step from one edge to the next is smooth.
std::string Bucle(int v, std::string& aristas) {
  const float cx = 55.0f + 95.0f * float(v % 10), cy = 100.0f + 200.0f * float(v / 10);
  const float k = kRadio * 1.65f;
  const float px[4] = {cx + kRadio, cx, cx - kRadio, cx}, py[4] = {cy, cy + kRadio, cy, cy - kRadio};
  const float tx[4] = {0, -k, 0, k}, ty[4] = {k, 0, -k, 0};
  std::string nodos;
  for (int i = 0; i < 4; ++i) {
    char sz[256];
    std::snprintf(sz, sizeof sz, " [ .ID %d .POS ( %f %f 0 ) ]", 4 * v + i + 1, double(px[i]), double(py[i]));
    nodos += sz;
    const int j = (i + 1) % 4;
    std::snprintf(sz, sizeof sz, " [ .TIPO NORMAL .ID %d .NODO0 %d .NODO1 %d .R1 ( %f %f ) .R4 ( %f %f ) ]", IdArista(v, i),
                  4 * v + i + 1, 4 * v + j + 1, double(tx[i]), double(ty[i]), double(tx[j]), double(ty[j]));
    aristas += sz;
  }
  return nodos;
}

std::string RutaTexto(int v) {
  std::string s = "[ .RECPATRULLA_RAIL [ .RUTA_DEFECTO R .RUTAS ( [ .NOMBRE R .VEL_NORMAL " + std::to_string(kVelocidad) +
                  " .ESCALAS (";
  for (int k = 0; k < 4 * kVueltas; ++k)
    s += " ( SIGUE_ARISTA [ .ID_ARISTA " + std::to_string(IdArista(v, k)) + " .LAMBDA 1 ] )";
  return s + " ) ] ) ] ]";
}

struct Patio {
  MundoQuieto base;
  std::unique_ptr<CMapasSectores> mapas;
  CGrafosRutas grafos;
  CGrafoRuta* grafo = nullptr;
  std::vector<std::unique_ptr<CMsb>> rutas;
  std::unique_ptr<CMsb> motor = Msb("[ .VELANGULARMAX 4 ]");

  Patio() {
    sectormap::Mapa m;
    m.nombre = "PATIO";
    m.hash = sectormap::FormaHash::Has2;
    sectormap::Sector s;
    s.flags = 0x1;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1000.0f, 0.0f}, {1000.0f, 1000.0f}, {0.0f, 1000.0f}})
      s.vertices.push_back({x, y, 0});
    m.sectores.push_back(s);
    mapas = CargaMapaEscrito(m, "PATIO");
    if (!mapas) return;
    std::string nodos, aristas;
    for (int v = 0; v < kVehiculos; ++v) nodos += Bucle(v, aristas);
    auto n = Msb("( [ .ESCENARIO PATIO .NODOS (" + nodos + " ) .ARISTAS (" + aristas + " ) ] )");
    if (!n || grafos.Lee(n.get()) != 0 || grafos.m_Grafos.empty()) return;
    grafos.Prepara();
    grafo = grafos.m_Grafos[0].get();
    // The graph belongs to scenario 0, the map's.
    grafo->m_iEscenario = 0;
    for (TNodoRuta& nodo : grafo->m_Nodos) nodo.iEscenario = 0;
    base.mundo.m_pMapasSectores = mapas.get();
    base.mundo.m_pGrafosRutas = &grafos;
    for (int v = 0; v < kVehiculos; ++v) rutas.push_back(Msb(RutaTexto(v)));
  }
  ~Patio() {
    base.mundo.m_pMapasSectores = nullptr;
    base.mundo.m_pGrafosRutas = nullptr;
  }
};

Patio& ElPatio() {
  static Patio p;
  return p;
}

// A step the route feeder gives a rail motor: on to an edge from a node (a node id), or on to
// the parameter (node id -1).
struct Paso {
  int32_t iNodo = -1;
  int32_t iArista = -1;
  float fParam = 0.0f;
  float fVel = 0.0f;
};

// A rail motor that notes the steps it is given.
class MotorQueAnota final : public MotorRailes {
 public:
  std::vector<Paso>* pPasos = nullptr;
  void GotoRailesBuscador(intptr_t iNodo, intptr_t iArista, float fVel) override {
    if (pPasos)
      pPasos->push_back({reinterpret_cast<TNodoRuta*>(iNodo)->iId, reinterpret_cast<TAristaRuta*>(iArista)->iId, 0.0f, fVel});
    MotorRailes::GotoRailesBuscador(iNodo, iArista, fVel);
  }
  void GotoRailes(float fParam, float fVel) override {
    if (pPasos) pPasos->push_back({-1, -1, fParam, fVel});
    MotorRailes::GotoRailes(fParam, fVel);
  }
};

// A rail vehicle at the start of its loop's first edge, facing along it; its motor is the unit's.
std::unique_ptr<CBicho> Vehiculo(Patio& p, int v, std::vector<Paso>* pPasos = nullptr) {
  auto b = std::make_unique<CBicho>();
  std::snprintf(b->m_szToken, sizeof b->m_szToken, "VAGON%d", v);
  auto* m = new MotorQueAnota;
  m->pPasos = pPasos;
  b->m_pMotor = m;
  if (m->Init(p.motor.get(), b.get()) != 0) return nullptr;
  m->SetPosRailes(reinterpret_cast<intptr_t>(p.grafo->BuscaArista(IdArista(v, 0))), 0.0f, 1);
  return b;
}

struct Conducido {
  std::unique_ptr<CBicho> bicho;
  PathToolRutas* pTool = nullptr;
  PatrullajeRail patrulla;
};

bool Prepara(benchmark::State& state, Patio& p) {
  if (!p.grafo) {
    state.SkipWithError("the yard did not load");
    return false;
  }
  if (RailPathFinder::Reserva(RailPathFinder::CAPACIDAD_POOL) != 0 || PathToolRutas::ReservaPool(kVehiculos) != 0) {
    state.SkipWithError("no search nodes or path tools");
    return false;
  }
  return true;
}

void Suelta() {
  while (PathToolRutas::Cuenta() > 0) {
    PathToolRutas* t = PathToolRutas::Get(0);
    PathToolRutas::Destruye(&t);
  }
  PathToolRutas::LiberaPool();
  RailPathFinder::Libera();
}

using Flota = std::vector<std::unique_ptr<Conducido>>;

// The driven fleet; with pPasos, each motor notes its steps there. False when a vehicle cannot be made.
bool Arma(Patio& p, Flota& flota, std::vector<std::vector<Paso>>* pPasos) {
  for (int v = 0; v < kVehiculos; ++v) {
    auto c = std::make_unique<Conducido>();
    c->bicho = Vehiculo(p, v, pPasos ? &(*pPasos)[size_t(v)] : nullptr);
    if (!c->bicho || PathToolRutas::Crea(&c->pTool) != 0 || c->pTool->Init() != 0 || c->pTool->SetBicho(c->bicho.get()) != 0)
      return false;
    c->patrulla.Init(p.rutas[size_t(v)].get());
    c->patrulla.SetVehiculo(c->bicho.get());
    c->patrulla.SetPathTool(c->pTool);
    c->patrulla.Continua();
    flota.push_back(std::move(c));
  }
  return true;
}

void Marcha(Flota& flota) {
  for (int t = 0; t < kTicks; ++t)
    for (auto& c : flota) {
      c->bicho->m_pMotor->Run();
      c->pTool->Actualiza();
      c->patrulla.Run();
    }
}

// The waypoints reached; the tools go before the vehicles they drive.
int64_t Desarma(Flota& flota) {
  int64_t n = 0;
  for (auto& c : flota) {
    n += c->patrulla.GetRecPatrulla()->m_iEscala;
    c->patrulla.SetPathTool(nullptr);
    PathToolRutas::Destruye(&c->pTool);
  }
  flota.clear();
  return n;
}

void BM_VehiculosSiguenRutas(benchmark::State& state) {
  Patio& p = ElPatio();
  if (!Prepara(state, p)) return;
  int64_t nEscalas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Flota flota;
    if (!Arma(p, flota, nullptr)) {
      state.ResumeTiming();
      return state.SkipWithError("a vehicle could not be made");
    }
    state.ResumeTiming();
    Marcha(flota);
    state.PauseTiming();
    nEscalas += Desarma(flota);
    state.ResumeTiming();
  }
  state.counters["escalas_por_vehiculo"] = double(nEscalas) / double(state.iterations() * kVehiculos);
  Suelta();
}
BENCHMARK(BM_VehiculosSiguenRutas)->Unit(benchmark::kMillisecond);

// The baseline: each vehicle's motor given the steps its feeder gave it, the next as soon as the
// last one is carried out; a waypoint is reached when its parameter step is.
struct Directo {
  std::unique_ptr<CBicho> bicho;
  MotorRailes* motor = nullptr;
  const std::vector<Paso>* pPasos = nullptr;
  size_t iSiguiente = 0;
  int iEscalas = 0;

  void Alimenta(CGrafoRuta& g) {
    while (iSiguiente < pPasos->size() && (iSiguiente == 0 || motor->GetEstadoOrden() == Motor::CUMPLIDO)) {
      const Paso& q = (*pPasos)[iSiguiente++];
      if (q.iNodo >= 0) {
        motor->GotoRailesBuscador(reinterpret_cast<intptr_t>(g.BuscaNodo(q.iNodo)),
                                  reinterpret_cast<intptr_t>(g.BuscaArista(q.iArista)), q.fVel);
      } else {
        motor->GotoRailes(q.fParam, q.fVel);
        ++iEscalas;
      }
    }
  }
};

void BM_MotoresRailesDirectos(benchmark::State& state) {
  Patio& p = ElPatio();
  if (!Prepara(state, p)) return;
  // The steps, noted in a driven run.
  std::vector<std::vector<Paso>> pasos(kVehiculos);
  Flota anotada;
  if (!Arma(p, anotada, &pasos)) return state.SkipWithError("a vehicle could not be made");
  Marcha(anotada);
  Desarma(anotada);
  int64_t nEscalas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Directo> flota(kVehiculos);
    for (int v = 0; v < kVehiculos; ++v) {
      Directo& d = flota[size_t(v)];
      d.bicho = Vehiculo(p, v);
      if (!d.bicho) {
        state.ResumeTiming();
        return state.SkipWithError("a vehicle could not be made");
      }
      d.motor = static_cast<MotorRailes*>(d.bicho->m_pMotor);
      d.pPasos = &pasos[size_t(v)];
      d.Alimenta(*p.grafo);  // the first leg sets off before the ticks, as the follower's does
    }
    state.ResumeTiming();
    for (int t = 0; t < kTicks; ++t)
      for (Directo& d : flota) {
        d.motor->Run();
        d.Alimenta(*p.grafo);
      }
    state.PauseTiming();
    // Waypoint indices from 0, as the follower counts them.
    for (const Directo& d : flota) nEscalas += d.iEscalas - 1;
    flota.clear();
    state.ResumeTiming();
  }
  state.counters["escalas_por_vehiculo"] = double(nEscalas) / double(state.iterations() * kVehiculos);
  Suelta();
}
BENCHMARK(BM_MotoresRailesDirectos)->Unit(benchmark::kMillisecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"Rail vehicles following routes / the same motor steps fed directly", "BM_VehiculosSiguenRutas",
                      "BM_MotoresRailesDirectos", velta_bench::Measure::Time, 1.5, false})
