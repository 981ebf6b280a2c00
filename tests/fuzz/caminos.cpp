// Saved path records: a selector byte (0 a search result, 1 a path, 2 a path follower, 3 a path
// tool), then the record. One that loads is saved, loaded again and saved again to the same bytes.
// Selector 4: two path tools of a mission's pool, loaded one after the other from the same bytes,
// as a saved game restores them into their slots (a slot claimed twice is refused).
// Rail routes over a world whose one route graph (scenario 0) has nodes 1 to 3 joined by edges
// 1 (1-2) and 2 (2-3), and whose one unit is "B": selector 8 a route path, 9 a route feeder (both
// round trips), 10 two route path tools of one pool loaded in a row, 11 the world's invasion-map
// block (tag, flag byte, the edges of a three-edge map, tag), 12 a RAILES_NUEVOS list as MSB text
// (read, labelled, searched from its first edge to its last), 13 a MAPA_INVASION record as MSB text
// (both passes, ticks, saved and read back).
// Selectors 14 and 15: a facade path tool, and two of the facade pool, the same way.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Tokenizador.h"
#include "Juego/GestorVentanas/CaminoSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/CaminoRutas.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Navegacion/RailPathFinder.h"
#include "Juego/Peaton/AlimentadorRuta.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "MundoUnBicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Juego/Navegacion/FachadaPathTool.h"
#include "Juego/Peaton/PathFollower.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/UtilesCompor/Path.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

template <class T>
void IdaYVuelta(const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  T a;
  if (a.grabacarga(false, &s) != 0) return;
  StreamBytes otra;
  if (a.grabacarga(true, &otra) != 0) __builtin_trap();
  T b;
  if (b.grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  b.grabacarga(true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
}

void DosEnPool(const uint8_t* data, size_t size) {
  if (PM_InitPathToolPool(CAPACIDAD_POOL_PATHTOOLS)) return;
  PathToolBuscador* a = nullptr;
  PathToolBuscador* b = nullptr;
  if (PM_CreatePathTool(&a) == 0 && PM_CreatePathTool(&b) == 0) {
    StreamBytes s;
    s.datos.assign(data, data + size);
    if (a->grabacarga(false, &s) == 0) b->grabacarga(false, &s);
    // Every slot still holds one tool and each tool knows its slot.
    for (int32_t i = 0; i < PM_GetPathToolCount(); ++i)
      if (PM_GetPathTool(i)->m_iSlot != i) __builtin_trap();
  }
  PM_DestroyPathTool(&b);
  PM_DestroyPathTool(&a);
  PM_ReleasePathToolPool();
}

// ---- Rail routes ----

std::unique_ptr<CMsb> Msb(const std::string& texto) {
  CTokenizadorMsb t;
  t.Init(texto.c_str(), false);
  TErrorParser e;
  return std::unique_ptr<CMsb>(CGestorMsb::ParseValor(t, e, nullptr));
}

// Route-graph nodes of saved references, from the target's graphs.
class NavegacionFuzz final : public INavegacionGrabacarga {
 public:
  CGrafosRutas* grafos = nullptr;
  bool HayGrafos() override { return true; }
  int32_t IdNodo(const TNodoRuta* n) override { return n ? n->iId : -1; }
  int32_t IndiceGrafoDeNodo(const TNodoRuta* n) override { return n ? grafos->IndiceDeGrafo(n->pGrafo) : -1; }
  int32_t EscenarioGrafoDeNodo(const TNodoRuta* n) override { return n && n->pGrafo ? n->pGrafo->m_iEscenario : -1; }
  TNodoRuta* BuscaNodo(int32_t iGrafo, int32_t iId) override {
    return iGrafo >= 0 && size_t(iGrafo) < grafos->m_Grafos.size() ? grafos->m_Grafos[size_t(iGrafo)]->BuscaNodo(iId) : nullptr;
  }
  bool HayGrafoEscenario(int32_t i) override { return grafos->BuscaGrafo(i) != nullptr; }
  TNodoRuta* BuscaNodoEscenario(int32_t i, int32_t iId) override {
    CGrafoRuta* g = grafos->BuscaGrafo(i);
    return g ? g->BuscaNodo(iId) : nullptr;
  }
  int32_t IndicePathTool(const PathTool*) override { return -1; }
  PathTool* GetPathTool(int32_t) override { return nullptr; }
};

// The world of the rail selectors, made once and kept.
struct MundoRutasFuzz {
  CMundo* pMundo = new CMundo;
  CGrafosRutas grafos;
  NavegacionFuzz navegacion;
  MundoUnBicho unidades;
  MI_Mapa mapa;
  MundoRutasFuzz() {
    auto n = Msb("( [ .NODOS ( [ .ID 1 ] [ .ID 2 .POS ( 100 0 0 ) ] [ .ID 3 .POS ( 200 0 0 ) ] )"
                 "    .ARISTAS ( [ .TIPO NORMAL .ID 1 .NODO0 1 .NODO1 2 .R1 ( 100 0 ) .R4 ( 100 0 ) ]"
                 "               [ .TIPO NORMAL .ID 2 .NODO0 2 .NODO1 3 .R1 ( 100 0 ) .R4 ( 100 0 ) ] ) ] )");
    grafos.Lee(n.get());
    grafos.m_Grafos[0]->m_iEscenario = 0;
    for (TNodoRuta& nodo : grafos.m_Grafos[0]->m_Nodos) nodo.iEscenario = 0;
    pMundo->m_pGrafosRutas = &grafos;
    navegacion.grafos = &grafos;
    std::strcpy(unidades.bicho.m_szToken, "B");
    MI_Nodo* a = mapa.AnadeNodo("A", 1);
    MI_Nodo* b = mapa.AnadeNodo("B", 2);
    mapa.AnadeArista(1, a, b, 0);
    mapa.AnadeArista(2, b, a, 0);
    mapa.AnadeArista(3, a, b, 0, ARISTA_RUTA);
  }
  void Publica() {
    g_pMundo = pMundo;
    g_ServiciosGrabacarga.pNavegacion = &navegacion;
    g_ServiciosGrabacarga.pMundo = &unidades;
  }
  static void Retira() {
    g_pMundo = nullptr;
    g_ServiciosGrabacarga.pNavegacion = nullptr;
    g_ServiciosGrabacarga.pMundo = nullptr;
  }
};

void DosRutasEnPool(const uint8_t* data, size_t size) {
  if (PathToolRutas::ReservaPool(PathToolRutas::CAPACIDAD_POOL)) return;
  PathToolRutas* a = nullptr;
  PathToolRutas* b = nullptr;
  if (PathToolRutas::Crea(&a) == 0 && PathToolRutas::Crea(&b) == 0) {
    StreamBytes s;
    s.datos.assign(data, data + size);
    if (a->grabacarga(false, &s) == 0) b->grabacarga(false, &s);
    for (int32_t i = 0; i < PathToolRutas::Cuenta(); ++i)
      if (PathToolRutas::Get(i)->m_iSlot != i) __builtin_trap();
    for (PathToolRutas* t : {a, b})
      if (t->m_bInicializado && t->GetAlimentador()->m_pRuta != t->GetCamino()) __builtin_trap();
  }
  PathToolRutas::Destruye(&b);
  PathToolRutas::Destruye(&a);
  PathToolRutas::LiberaPool();
}

void BloqueInvasion(MI_Mapa& mapa, const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  CCampoGrabacarga c(false, &s);
  uint8_t bFlag = 0;
  if (!c.Etiqueta("MAPA") || (c.Byte(bFlag), !c.Bien()) || mapa.GrabaCarga(false, &s) != 0 || !c.Etiqueta("MAPA")) return;
  for (uint32_t i = 0; i < mapa.NumAristas(); ++i)
    if (mapa.GetArista(i)->uPeso > MI_Arista::PESO_MAXIMO || mapa.GetArista(i)->szRuta[31] != 0) __builtin_trap();
}

void RailesTexto(const uint8_t* data, size_t size) {
  auto n = Msb(std::string(reinterpret_cast<const char*>(data), size));
  CGrafosRutas g;
  if (!n || g.Lee(n.get()) != 0) return;
  g.Prepara();
  if (RailPathFinder::Reserva(RailPathFinder::CAPACIDAD_POOL)) return;
  for (const auto& grafo : g.m_Grafos) {
    if (grafo->m_Aristas.empty()) continue;
    TAristaRuta* pInicio = &grafo->m_Aristas.front();
    TAristaRuta* pFin = &grafo->m_Aristas.back();
    CaminoRutas c;
    const TVector3 p{0, 0, 0};
    RailPathFinder::BuscaCamino(pInicio, 0.5f, 1, p, nullptr, pFin, 0.5f, p, nullptr, &c, 0);
  }
  RailPathFinder::Libera();
}

void InvasionTexto(const uint8_t* data, size_t size) {
  auto n = Msb(std::string(reinterpret_cast<const char*>(data), size));
  if (!n) return;
  MI_Mapa m;
  m.Lee(n.get());
  m.SegundaPasada(n.get());
  m.Run();
  StreamBytes s;
  if (m.GrabaCarga(true, &s) != 0 || m.GrabaCarga(false, &s) != 0) __builtin_trap();
}

void Rutas(uint8_t uSelector, const uint8_t* data, size_t size) {
  static MundoRutasFuzz* pMundo = new MundoRutasFuzz;
  pMundo->Publica();
  switch (uSelector) {
    case 8:
      IdaYVuelta<CaminoRutas>(data, size);
      break;
    case 9:
      IdaYVuelta<AlimentadorRuta>(data, size);
      break;
    case 10:
      DosRutasEnPool(data, size);
      break;
    case 11:
      BloqueInvasion(pMundo->mapa, data, size);
      break;
    case 12:
      RailesTexto(data, size);
      break;
    default:
      InvasionTexto(data, size);
      break;
  }
  MundoRutasFuzz::Retira();
}

void DosEnPoolFachadas(const uint8_t* data, size_t size) {
  if (FPT_InitPool(CAPACIDAD_POOL_FACHADAPATHTOOLS)) return;
  FachadaPathTool* a = nullptr;
  FachadaPathTool* b = nullptr;
  if (FPT_Create(&a) == 0 && FPT_Create(&b) == 0) {
    StreamBytes s;
    s.datos.assign(data, data + size);
    if (a->grabacarga(false, &s) == 0) b->grabacarga(false, &s);
    for (int32_t i = 0; i < FPT_Count(); ++i)
      if (FPT_Get(i)->m_iSlot != i) __builtin_trap();
  }
  FPT_Destroy(&b);
  FPT_Destroy(&a);
  FPT_ReleasePool();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    return true;
  }();
  (void)iniciado;
  if (size < 1) return 0;
  if (data[0] == 4) {
    DosEnPool(data + 1, size - 1);
    return 0;
  }
  if (data[0] >= 8 && data[0] <= 13) {
    Rutas(data[0], data + 1, size - 1);
    return 0;
  }
  if (data[0] == 14) {
    IdaYVuelta<FachadaPathTool>(data + 1, size - 1);
    return 0;
  }
  if (data[0] == 15) {
    DosEnPoolFachadas(data + 1, size - 1);
    return 0;
  }
  switch (data[0] & 3) {
    case 0:
      IdaYVuelta<CCaminoSectores>(data + 1, size - 1);
      break;
    case 1:
      IdaYVuelta<CPath>(data + 1, size - 1);
      break;
    case 2:
      IdaYVuelta<PathFollower>(data + 1, size - 1);
      break;
    default:
      IdaYVuelta<PathToolBuscador>(data + 1, size - 1);
      break;
  }
  return 0;
}
