// The patrol's conflict tick: 100 patrols of 12 soldiers and a sergeant, each loaded from its saved
// record in the firing state, each running one tick against 8 targets its senses hold (sorting the
// targets, choosing a soldier for each, keeping the fire of the others, giving the free soldiers
// the remaining targets), against a flat loop that reads the same inputs (the soldiers' flags,
// orders, seen-now bits, positions and scenarios, the targets' positions and scenarios), sorts
// alike and copies one order per choice. A soldier takes at most one target a tick and only its
// own tick frees it again, so each patrol's first conflict tick is the one measured: its soldiers'
// orders are new, and each soldier takes its order and sets about it (a figure). Then ten more
// conflict ticks of the same patrols, the soldiers' own ticks run between them untimed, against
// the flat loop's ten more ticks with its soldiers freed alike. Goal: at most 2x the flat loop
// that asks the soldiers' watchers and hands them the orders (see BM_BucleConSoldadosSostenido).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Comportamientos/OrdenPatrulla.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Percepcion/EventoSentidos.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/Aleatorio.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

#include "GrabacargaBench.h"
#include "MapaEscrito.h"
#include "MundoQuieto.h"
#include "Ratios.h"

namespace {

constexpr int kPatrullas = 100;
constexpr int kColumnas = 2, kFilas = 6;
constexpr int kMiembros = 1 + kColumnas * kFilas;
constexpr uint32_t kCapacidad = 2 * kColumnas * kFilas + 1;
constexpr int kTargets = 8;
constexpr int kTicksSostenidos = 10;

class EscritorMemoria final : public CStreamGrabacarga {
 public:
  int32_t Lee(void*, int32_t) override { return 1; }
  int32_t Escribe(const void* p, int32_t n) override {
    const auto* b = static_cast<const uint8_t*>(p);
    datos.insert(datos.end(), b, b + n);
    return 0;
  }
  size_t DameRestantes() const override { return 0; }
  std::vector<uint8_t> datos;
};

TVector3 PosMiembro(int i) { return {100.0f + 32.0f * float(i % kColumnas), 100.0f + 45.0f * float(i / kColumnas), 0.0f}; }
TVector3 PosTarget(int k) { return {400.0f + 37.0f * float(k), 60.0f + 90.0f * float((k * 5) % kTargets), 0.0f}; }

// A patrol's saved record in the firing state, its members named, written field by field with the
// game's primitives for the parts a new patrol holds empty.
std::vector<uint8_t> RegistroPatrulla(const char* szToken, CBicho* const* apMiembros) {
  EscritorMemoria s;
  Ente base;
  std::snprintf(base.m_szToken, sizeof base.m_szToken, "%s", szToken);
  base.m_bInicializado = 1;
  base.m_uFlags = Ente::FL_ENTE_ACTIVO;
  base.grabacarga(true, &s);
  CCampoGrabacarga c(true, &s);
  c.Etiqueta("ENTE", false);
  int32_t aEnteros[] = {EP_CONFLICTO_DISPARANDO, EntePatrulla::MODO_INDEPENDIENTE, EP_PATRULLANDO_YENDO_A_PUNTO, -1, 0};
  for (int32_t& i : aEnteros) c.I32(i);
  char sz[32] = {};
  for (int i = 0; i < 3; ++i) c.Bytes(sz, 32);
  uint8_t ab[4] = {0, 0, 1, 0};
  c.Bytes(ab, 4);
  uint32_t aBloque[] = {0, 0, 0, uint32_t(kColumnas), uint32_t(kMiembros), kCapacidad, 0};
  for (uint32_t& u : aBloque) c.U32(u);
  c.Bytes(sz, 32);
  std::vector<char> historial(EntePatrulla::NUM_HISTORIAL * EntePatrulla::TAM_HISTORIAL, 0);
  c.Bytes(historial.data(), int32_t(historial.size()));
  uint32_t aFin[] = {0, 0, 0, 1};  // history index, regrouping row; no route events, members listed
  for (uint32_t& u : aFin) c.U32(u);
  for (uint32_t i = 0; i < kCapacidad; ++i) {
    CBicho* p = i < uint32_t(kMiembros) ? apMiembros[i] : nullptr;
    GrabaCargaBicho(1, &p, &s);
  }
  CBicho* pNulo = nullptr;
  GrabaCargaBicho(1, &pNulo, &s);
  GrabaCargaBicho(1, &pNulo, &s);
  int32_t iTipo = 0;
  c.I32(iTipo);
  TDescriptorPos pos;
  GrabaCargaPosicion(1, &pos, &s);
  GrabaCargaBicho(1, &pNulo, &s);
  char szPlaza[32] = {};
  GrabaCargaToken(1, szPlaza, &s);
  c.Bytes(sz, 32);
  int32_t aRuta[] = {0, 1};
  for (int32_t& i : aRuta) c.I32(i);
  Sentidos sentidos;
  sentidos.Init();
  sentidos.grabacarga(true, &s);
  CRecPatrulla rutas;
  rutas.grabacarga(true, &s);
  for (int i = 0; i < 4; ++i) GrabaCargaPosicion(1, &pos, &s);
  EventoSentidos evento;
  evento.grabacarga(true, &s);
  CAleatorio aleatorio;
  aleatorio.grabacarga(1, &s);
  uint32_t aSeguidores[] = {0, 0, 0};
  for (uint32_t& u : aSeguidores) c.U32(u);
  c.Bytes(sz, 32);
  c.Etiqueta("ENTE", false);
  return s.datos;
}

// A patrol with its members, its soldiers bound to it, and its targets' units.
struct Patrulla {
  std::vector<std::unique_ptr<CBicho>> miembros;
  EntePatrulla ente;
};

// Everybody stands on one walkable sector of scenario 0.
struct Cuartel {
  MundoQuieto base;
  Unidades unidades;
  std::unique_ptr<CMapasSectores> mapas;
  CSector* pSector = nullptr;
  CFicheroMsb* pDoc = nullptr;
  std::vector<std::unique_ptr<CBicho>> targets;
  bool ok = true;

  Cuartel() {
    sectormap::Mapa m;
    m.nombre = "CUARTEL";
    sectormap::Sector s;
    s.flags = 0x1;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1000.0f, 0.0f}, {1000.0f, 1000.0f}, {0.0f, 1000.0f}})
      s.vertices.push_back({x, y, 0});
    m.sectores.push_back(s);
    mapas = CargaMapaEscrito(m, "CUARTEL");
    pSector = mapas ? mapas->GetMapa(0)->GetSectorPorIndice(0) : nullptr;
    base.mundo.m_pMapasSectores = mapas.get();
    pDoc = base.msb.LoadText("[ .DISPARADOR [ ] ]");
    ok = pSector && pDoc && pDoc->EsValido();
    g_ServiciosGrabacarga.pMundo = &unidades;
    for (int k = 0; k < kTargets; ++k) {
      targets.push_back(std::make_unique<CBicho>());
      std::snprintf(targets.back()->m_szToken, sizeof targets.back()->m_szToken, "ALIADO%d", k);
      targets.back()->m_Pos = {PosTarget(k), pSector};
      targets.back()->m_iEscenario = 0;
      targets.back()->m_iVida = 100;
    }
  }
  ~Cuartel() {
    base.mundo.m_pMapasSectores = nullptr;
    g_ServiciosGrabacarga.pMundo = nullptr;
    if (pDoc) base.msb.Close(pDoc);
  }

  std::unique_ptr<Patrulla> Nueva(int n) {
    auto p = std::make_unique<Patrulla>();
    CBicho* apMiembros[kMiembros];
    for (int i = 0; i < kMiembros; ++i) {
      auto b = std::make_unique<CBicho>();
      if (i == 0)
        std::snprintf(b->m_szToken, sizeof b->m_szToken, "P%d_S", n);
      else
        std::snprintf(b->m_szToken, sizeof b->m_szToken, "P%d_%d_%d", n, (i - 1) / kColumnas, (i - 1) % kColumnas);
      b->m_Pos = {PosMiembro(i), pSector};
      b->m_iEscenario = 0;
      b->m_iVida = 100;
      auto* s = new CPatrullero;
      b->m_pComportamiento = s;
      if (s->Init(pDoc->GetRaiz()) != 0 || s->Liga(b.get()) != 0) return nullptr;
      b->m_eTipoInfoEspecial = INFO_ESPECIAL_SOLDADO_PATRULLA;
      unidades.porToken[b->m_szToken] = b.get();
      apMiembros[i] = b.get();
      p->miembros.push_back(std::move(b));
    }
    char szToken[32];
    std::snprintf(szToken, sizeof szToken, "P%d", n);
    const std::vector<uint8_t> r = RegistroPatrulla(szToken, apMiembros);
    LectorMemoria lector(r.data(), r.size());
    if (p->ente.grabacarga(false, &lector) != 0 || p->ente.GetCantBichos() != uint32_t(kMiembros)) return nullptr;
    return p;
  }
  void Olvida(const Patrulla& p) {
    for (const auto& b : p.miembros) unidades.porToken.erase(b->m_szToken);
  }
  void LlenaSentidos(Patrulla& p) {
    std::vector<TTarget>& v = p.ente.GetSentidos().m_aTargets;
    v.clear();
    for (int k = 0; k < kTargets; ++k) v.emplace_back(targets[size_t(k)].get(), targets[size_t(k)]->m_Pos);
  }
};

Cuartel& ElCuartel() {
  static Cuartel c;
  return c;
}

void BM_TickConflicto(benchmark::State& state) {
  Cuartel& c = ElCuartel();
  if (!c.ok) return state.SkipWithError("the barracks did not load");
  int64_t nOrdenes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<Patrulla>> patrullas;
    for (int n = 0; n < kPatrullas; ++n) {
      patrullas.push_back(c.Nueva(n));
      if (!patrullas.back()) {
        state.ResumeTiming();
        return state.SkipWithError("a patrol did not load");
      }
      c.LlenaSentidos(*patrullas.back());
    }
    state.ResumeTiming();
    for (auto& p : patrullas) p->ente.Run();
    state.PauseTiming();
    for (auto& p : patrullas) {
      for (uint32_t i = 0; i < p->ente.GetCantBichos(); ++i)
        if (const CPatrullero* s = p->ente.GetPatrullero(i); s && s->GetOrden().Tipo == TOrdenPatrulla::DISPARA) ++nOrdenes;
      c.Olvida(*p);
    }
    patrullas.clear();
    state.ResumeTiming();
  }
  state.counters["ordenes_por_patrulla"] = double(nOrdenes) / double(state.iterations() * kPatrullas);
}
BENCHMARK(BM_TickConflicto)->Unit(benchmark::kMicrosecond);

// Ten more conflict ticks of the same patrols, the soldiers' own ticks (which free them for the
// next choice) run between them untimed; the orders are then the ones the soldiers hold.
void BM_TickConflictoSostenido(benchmark::State& state) {
  Cuartel& c = ElCuartel();
  if (!c.ok) return state.SkipWithError("the barracks did not load");
  int64_t nEnConflicto = 0;
  const auto soldados = [](Patrulla& p) {
    for (uint32_t i = 0; i < p.ente.GetCantBichos(); ++i)
      if (CPatrullero* s = p.ente.GetPatrullero(i)) s->Run();
  };
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<Patrulla>> patrullas;
    for (int n = 0; n < kPatrullas; ++n) {
      patrullas.push_back(c.Nueva(n));
      if (!patrullas.back()) {
        state.ResumeTiming();
        return state.SkipWithError("a patrol did not load");
      }
      c.LlenaSentidos(*patrullas.back());
      patrullas.back()->ente.Run();
      soldados(*patrullas.back());
    }
    for (int t = 0; t < kTicksSostenidos; ++t) {
      for (auto& p : patrullas) c.LlenaSentidos(*p);
      state.ResumeTiming();
      for (auto& p : patrullas) p->ente.Run();
      state.PauseTiming();
      for (auto& p : patrullas) soldados(*p);
    }
    for (auto& p : patrullas) {
      nEnConflicto += p->ente.GetEstado() == EP_CONFLICTO_DISPARANDO ? 1 : 0;
      c.Olvida(*p);
    }
    patrullas.clear();
    state.ResumeTiming();
  }
  state.counters["en_conflicto"] = double(nEnConflicto) / double(state.iterations() * kPatrullas);
}
BENCHMARK(BM_TickConflictoSostenido)->Unit(benchmark::kMicrosecond);

// The flat baseline's soldier and target: the same inputs as plain fields.
struct SoldadoPlano {
  uint32_t uFlags = 0;
  TOrdenPatrulla orden;
  bool abVeAhora[kTargets] = {};
  TVector3 vPos;
  int32_t iEscenario = 0;
  bool bInteresante = false;
};
struct TargetPlano {
  TTarget t;
  TVector3 vPos;
  int32_t iEscenario = 0;
  int iIndice = 0;
};

float Distancia2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// The soldier for the target: the lowest cost, the same terms as the patrol's, from the last one.
bool DaPlano(std::vector<SoldadoPlano>& s, const TargetPlano& t, int32_t iTipo) {
  SoldadoPlano* pMejor = nullptr;
  float fMejor = 100000000.0f;
  for (size_t i = s.size(); i-- > 0;) {
    SoldadoPlano& x = s[i];
    if (x.uFlags & CPatrullero::FL_TARGET_RECIEN_ASIGNADO) continue;
    float b = 0.0f;
    if (x.bInteresante && x.orden.Target.GetBicho() == t.t.GetBicho()) b = x.orden.Tipo == TOrdenPatrulla::DETEN ? -19000000.0f : -10000000.0f;
    if (x.uFlags & (CPatrullero::FL_CUMPLIDO | CPatrullero::FL_FALLADO)) b -= 4000000.0f;
    if (x.abVeAhora[t.iIndice]) b -= 2000000.0f;
    const float f = x.iEscenario != t.iEscenario ? b + 3000000.0f : Distancia2(x.vPos, t.vPos) + b - 3000000.0f;
    if (f < fMejor) fMejor = f, pMejor = &x;
  }
  if (!pMejor) return false;
  pMejor->orden = TOrdenPatrulla(iTipo, t.t);
  pMejor->uFlags |= CPatrullero::FL_TARGET_RECIEN_ASIGNADO;
  return true;
}

void TickPlano(std::vector<SoldadoPlano>& s, std::vector<TargetPlano>& v, const TVector3& vDirector, int32_t iEscenario) {
  const auto mejor = [&](const TargetPlano& a, const TargetPlano& b) {
    const bool bA = a.iEscenario == iEscenario, bB = b.iEscenario == iEscenario;
    if (bA != bB) return bA;
    return bA && Distancia2(a.vPos, vDirector) < Distancia2(b.vPos, vDirector);
  };
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j)
      if (mejor(v[j], v[i])) std::swap(v[i], v[j]);
  // Every target, then the soldiers' kept fire, then the free soldiers round the targets again.
  for (size_t i = 0; i < v.size() && i < s.size() - 1; ++i) DaPlano(s, v[i], TOrdenPatrulla::DISPARA);
  for (size_t i = s.size(); i-- > 0;) {
    SoldadoPlano& x = s[i];
    if ((x.uFlags & (CPatrullero::FL_TARGET_RECIEN_ASIGNADO | CPatrullero::FL_CUMPLIDO | CPatrullero::FL_FALLADO)) ||
        !x.bInteresante)
      continue;
    x.orden = TOrdenPatrulla(TOrdenPatrulla::DISPARA, x.orden.Target);
    x.uFlags |= CPatrullero::FL_TARGET_RECIEN_ASIGNADO;
  }
  uint32_t nLibres = 0;
  for (const SoldadoPlano& x : s) nLibres += (x.uFlags & CPatrullero::FL_TARGET_RECIEN_ASIGNADO) ? 0 : 1;
  for (uint32_t k = 0; k < nLibres; ++k) DaPlano(s, v[k % v.size()], TOrdenPatrulla::DISPARA);
}

void BM_BuclePlano(benchmark::State& state) {
  Cuartel& c = ElCuartel();
  if (!c.ok) return state.SkipWithError("the barracks did not load");
  int64_t nOrdenes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::vector<SoldadoPlano>> soldados(kPatrullas, std::vector<SoldadoPlano>(kMiembros));
    std::vector<std::vector<TargetPlano>> targets(kPatrullas);
    for (int n = 0; n < kPatrullas; ++n) {
      for (int i = 0; i < kMiembros; ++i) soldados[size_t(n)][size_t(i)].vPos = PosMiembro(i);
      for (int k = 0; k < kTargets; ++k) {
        TargetPlano t;
        t.t = TTarget(c.targets[size_t(k)].get(), c.targets[size_t(k)]->m_Pos);
        t.vPos = PosTarget(k);
        t.iIndice = k;
        targets[size_t(n)].push_back(t);
      }
    }
    state.ResumeTiming();
    for (int n = 0; n < kPatrullas; ++n) TickPlano(soldados[size_t(n)], targets[size_t(n)], PosMiembro(0), 0);
    state.PauseTiming();
    for (const auto& s : soldados)
      for (const SoldadoPlano& x : s) nOrdenes += x.orden.Tipo == TOrdenPatrulla::DISPARA ? 1 : 0;
    state.ResumeTiming();
  }
  state.counters["ordenes_por_patrulla"] = double(nOrdenes) / double(state.iterations() * kPatrullas);
}
BENCHMARK(BM_BuclePlano)->Unit(benchmark::kMicrosecond);

// The flat loop's ten more ticks: the soldiers freed between them untimed, each holding an
// interesting target once it was given one.
void BM_BuclePlanoSostenido(benchmark::State& state) {
  Cuartel& c = ElCuartel();
  if (!c.ok) return state.SkipWithError("the barracks did not load");
  const auto libera = [](std::vector<SoldadoPlano>& s) {
    for (SoldadoPlano& x : s) {
      x.uFlags &= ~CPatrullero::FL_TARGET_RECIEN_ASIGNADO;
      x.bInteresante = x.orden.Tipo == TOrdenPatrulla::DISPARA && x.orden.Target.GetBicho();
    }
  };
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::vector<SoldadoPlano>> soldados(kPatrullas, std::vector<SoldadoPlano>(kMiembros));
    std::vector<std::vector<TargetPlano>> targets(kPatrullas);
    for (int n = 0; n < kPatrullas; ++n) {
      for (int i = 0; i < kMiembros; ++i) soldados[size_t(n)][size_t(i)].vPos = PosMiembro(i);
      for (int k = 0; k < kTargets; ++k) {
        TargetPlano t;
        t.t = TTarget(c.targets[size_t(k)].get(), c.targets[size_t(k)]->m_Pos);
        t.vPos = PosTarget(k);
        t.iIndice = k;
        targets[size_t(n)].push_back(t);
      }
      TickPlano(soldados[size_t(n)], targets[size_t(n)], PosMiembro(0), 0);
      libera(soldados[size_t(n)]);
    }
    for (int t = 0; t < kTicksSostenidos; ++t) {
      state.ResumeTiming();
      for (int n = 0; n < kPatrullas; ++n) TickPlano(soldados[size_t(n)], targets[size_t(n)], PosMiembro(0), 0);
      state.PauseTiming();
      for (auto& s : soldados) libera(s);
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuclePlanoSostenido)->Unit(benchmark::kMicrosecond);

// The flat loop over the same patrols' soldiers, doing the two things a patrol cannot leave to
// plain fields: it asks each soldier's watcher whether he sees the target now, and it hands each
// choice to the soldier (who compares it with the order he holds, marks it given this tick and
// sets about it when it is new) instead of copying it. Positions, scenarios, the sort and the
// costs are the flat loop's. The soldiers' own ticks run between the ten untimed, as above.
bool DaSoldado(std::vector<SoldadoPlano>& s, const std::vector<CPatrullero*>& p, const TargetPlano& t, int32_t iTipo) {
  size_t iMejor = s.size();
  float fMejor = 100000000.0f;
  for (size_t i = s.size(); i-- > 0;) {
    const SoldadoPlano& x = s[i];
    const uint32_t uFlags = p[i]->GetFlags();
    if (uFlags & CPatrullero::FL_TARGET_RECIEN_ASIGNADO) continue;
    const TOrdenPatrulla& o = p[i]->GetOrden();
    float b = 0.0f;
    if (x.bInteresante && o.Target.GetBicho() == t.t.GetBicho()) b = o.Tipo == TOrdenPatrulla::DETEN ? -19000000.0f : -10000000.0f;
    if (uFlags & (CPatrullero::FL_CUMPLIDO | CPatrullero::FL_FALLADO)) b -= 4000000.0f;
    if (p[i]->GetVigilador().VeoTargetAhora(&t.t)) b -= 2000000.0f;
    const float f = x.iEscenario != t.iEscenario ? b + 3000000.0f : Distancia2(x.vPos, t.vPos) + b - 3000000.0f;
    if (f < fMejor) fMejor = f, iMejor = i;
  }
  if (iMejor == s.size()) return false;
  p[iMejor]->Orden(TOrdenPatrulla(iTipo, t.t));
  return true;
}

void TickConSoldados(std::vector<SoldadoPlano>& s, const std::vector<CPatrullero*>& p, std::vector<TargetPlano>& v,
                     const TVector3& vDirector, int32_t iEscenario) {
  const auto mejor = [&](const TargetPlano& a, const TargetPlano& b) {
    const bool bA = a.iEscenario == iEscenario, bB = b.iEscenario == iEscenario;
    if (bA != bB) return bA;
    return bA && Distancia2(a.vPos, vDirector) < Distancia2(b.vPos, vDirector);
  };
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j)
      if (mejor(v[j], v[i])) std::swap(v[i], v[j]);
  for (size_t i = 0; i < v.size() && i < s.size() - 1; ++i) DaSoldado(s, p, v[i], TOrdenPatrulla::DISPARA);
  for (size_t i = s.size(); i-- > 0;) {
    const uint32_t uFlags = p[i]->GetFlags();
    if ((uFlags & (CPatrullero::FL_TARGET_RECIEN_ASIGNADO | CPatrullero::FL_CUMPLIDO | CPatrullero::FL_FALLADO)) ||
        !s[i].bInteresante)
      continue;
    p[i]->Orden(TOrdenPatrulla(TOrdenPatrulla::DISPARA, p[i]->GetOrden().Target));
  }
  uint32_t nLibres = 0;
  for (size_t i = 0; i < s.size(); ++i) nLibres += (p[i]->GetFlags() & CPatrullero::FL_TARGET_RECIEN_ASIGNADO) ? 0 : 1;
  for (uint32_t k = 0; k < nLibres; ++k) DaSoldado(s, p, v[k % v.size()], TOrdenPatrulla::DISPARA);
}

void BM_BucleConSoldadosSostenido(benchmark::State& state) {
  Cuartel& c = ElCuartel();
  if (!c.ok) return state.SkipWithError("the barracks did not load");
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<Patrulla>> patrullas;
    std::vector<std::vector<SoldadoPlano>> soldados(kPatrullas, std::vector<SoldadoPlano>(kMiembros));
    std::vector<std::vector<CPatrullero*>> patrulleros(kPatrullas);
    std::vector<std::vector<TargetPlano>> targets(kPatrullas);
    for (int n = 0; n < kPatrullas; ++n) {
      patrullas.push_back(c.Nueva(n));
      if (!patrullas.back()) {
        state.ResumeTiming();
        return state.SkipWithError("a patrol did not load");
      }
      Patrulla& pa = *patrullas.back();
      for (int i = 0; i < kMiembros; ++i) {
        soldados[size_t(n)][size_t(i)].vPos = PosMiembro(i);
        patrulleros[size_t(n)].push_back(pa.ente.GetPatrullero(uint32_t(i)));
        if (!patrulleros[size_t(n)].back()) {
          state.ResumeTiming();
          return state.SkipWithError("a member is no soldier");
        }
      }
      for (int k = 0; k < kTargets; ++k) {
        TargetPlano t;
        t.t = TTarget(c.targets[size_t(k)].get(), c.targets[size_t(k)]->m_Pos);
        t.vPos = PosTarget(k);
        t.iIndice = k;
        targets[size_t(n)].push_back(t);
      }
      TickConSoldados(soldados[size_t(n)], patrulleros[size_t(n)], targets[size_t(n)], PosMiembro(0), 0);
      for (CPatrullero* x : patrulleros[size_t(n)]) x->Run();
    }
    const auto interesantes = [&] {
      for (size_t n = 0; n < soldados.size(); ++n)
        for (size_t i = 0; i < soldados[n].size(); ++i) soldados[n][i].bInteresante = patrulleros[n][i]->TieneTargetInteresante();
    };
    interesantes();
    for (int t = 0; t < kTicksSostenidos; ++t) {
      state.ResumeTiming();
      for (int n = 0; n < kPatrullas; ++n)
        TickConSoldados(soldados[size_t(n)], patrulleros[size_t(n)], targets[size_t(n)], PosMiembro(0), 0);
      state.PauseTiming();
      for (auto& v : patrulleros)
        for (CPatrullero* x : v) x->Run();
      interesantes();
    }
    for (auto& p : patrullas) c.Olvida(*p);
    patrullas.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BucleConSoldadosSostenido)->Unit(benchmark::kMicrosecond);

}  // namespace

VELTA_BENCHMARK_MAIN({"Conflict ticks / flat loop over the same inputs", "BM_TickConflictoSostenido",
                      "BM_BuclePlanoSostenido", velta_bench::Measure::Time, 2.0, false,
                      "a figure: the flat loop asks no watcher and hands no order to a soldier"},
                     {"Conflict ticks / flat loop asking the watchers, handing the orders", "BM_TickConflictoSostenido",
                      "BM_BucleConSoldadosSostenido", velta_bench::Measure::Time, 2.0, false},
                     {"First conflict tick / flat loop (the soldiers set about new orders)", "BM_TickConflicto",
                      "BM_BuclePlano", velta_bench::Measure::Time, 2.0, false, "a figure: new orders are carried out"})
