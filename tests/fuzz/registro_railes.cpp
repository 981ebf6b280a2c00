// The rail patrols' and rail drivers' saved records, and their MSB routes. The first byte picks:
// 0 a route-graph route set, 1 a rail route set, 2 a rail route, 3 a rail follower, 4 a turret
// controller, 5 to 8 the rail driver, the German driver, the patrol-boat driver and the German
// co-pilot; the rest is the record. One that loads is saved, released, loaded again and saved
// again to the same bytes. 9: a driver's PATRULLAJE_RAIL record as MSB text, read and walked with
// a few resumes and ticks; 10: a RUTAS list as MSB text, read and started. The world has one route
// graph (scenario 0: nodes 1 to 3, edges 1 and 2) and one unit "B".
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/Tokenizador.h"
#include "Juego/Comportamientos/ComporConductorAleman.h"
#include "Juego/Comportamientos/ComporConductorPatrullera.h"
#include "Juego/Comportamientos/ComporConductorRailes.h"
#include "Juego/Comportamientos/ComporCopilotoAleman.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Comportamientos/RutasGrafo.h"
#include "Juego/Comportamientos/VigiladorTorreta.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "MundoUnBicho.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

std::unique_ptr<CMsb> MsbRailes(const std::string& texto) {
  CTokenizadorMsb t;
  t.Init(texto.c_str(), false);
  TErrorParser e;
  return std::unique_ptr<CMsb>(CGestorMsb::ParseValor(t, e, nullptr));
}

struct MundoRailes {
  CMundo* pMundo = new CMundo;
  CGrafosRutas grafos;
  MundoUnBicho unidades;
  MundoRailes() {
    auto n = MsbRailes("( [ .NODOS ( [ .ID 1 ] [ .ID 2 .POS ( 100 0 0 ) ] [ .ID 3 .POS ( 200 0 0 ) ] )"
                       "    .ARISTAS ( [ .TIPO NORMAL .ID 1 .NODO0 1 .NODO1 2 .R1 ( 100 0 ) .R4 ( 100 0 ) ]"
                       "               [ .TIPO NORMAL .ID 2 .NODO0 2 .NODO1 3 .R1 ( 100 0 ) .R4 ( 100 0 ) ] ) ] )");
    grafos.Lee(n.get());
    grafos.m_Grafos[0]->m_iEscenario = 0;
    for (TNodoRuta& nodo : grafos.m_Grafos[0]->m_Nodos) nodo.iEscenario = 0;
    pMundo->m_pGrafosRutas = &grafos;
    std::strcpy(unidades.bicho.m_szToken, "B");
    g_pMundo = pMundo;
    g_ServiciosGrabacarga.pMundo = &unidades;
    platform::set_debug_output_sink([](std::string_view) {});
  }
};

template <class T>
int32_t GC(T& t, bool bGraba, CStreamGrabacarga* s) {
  if constexpr (std::is_same_v<T, RecPatrullaRail>)
    return GrabaCargaRecPatrullaRail(bGraba, t, s);
  else if constexpr (std::is_same_v<T, CRutaRail>)
    return GrabaCargaRutaRail(bGraba, t, s);
  else
    return t.grabacarga(bGraba, s);
}

// The first object is released before the second loads: a path tool goes back into its slot.
template <class T>
void Prueba(const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  auto a = std::make_unique<T>();
  if (GC(*a, false, &s) != 0) return;
  StreamBytes otra;
  if (GC(*a, true, &otra) != 0) __builtin_trap();
  a.reset();
  auto b = std::make_unique<T>();
  if (GC(*b, false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  GC(*b, true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
}

void PatrullajeTexto(const uint8_t* data, size_t size) {
  auto n = MsbRailes(std::string(reinterpret_cast<const char*>(data), size));
  PatrullajeRail p;
  p.Init(n.get());
  for (int i = 0; i < 4; ++i) {
    p.Continua();
    p.Run();
    p.Para();
  }
  if (p.GetRecPatrulla() && p.GetRecPatrulla()->m_pRutaActual &&
      p.GetRecPatrulla()->m_iEscala > p.GetRecPatrulla()->m_pRutaActual->GetNumEscalas())
    __builtin_trap();
}

void RutasTexto(const uint8_t* data, size_t size) {
  auto n = MsbRailes(std::string(reinterpret_cast<const char*>(data), size));
  RutasGrafo r;
  if (r.Init(n.get()) != 0) return;
  for (int32_t i = 0; i < r.GetNumRutas(); ++i) {
    r.SigueRuta(i);
    r.Run();
  }
  r.Para();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MundoRailes mundo;
  if (size < 1) return 0;
  if (PathToolRutas::ReservaPool(PathToolRutas::CAPACIDAD_POOL) != 0) return 0;
  const uint8_t* d = data + 1;
  const size_t n = size - 1;
  switch (data[0]) {
    case 0: Prueba<RutasGrafo>(d, n); break;
    case 1: Prueba<RecPatrullaRail>(d, n); break;
    case 2: Prueba<CRutaRail>(d, n); break;
    case 3: Prueba<PatrullajeRail>(d, n); break;
    case 4: Prueba<CVigiladorTorreta>(d, n); break;
    case 5: Prueba<CComporConductorRailes>(d, n); break;
    case 6: Prueba<ComporConductorAleman>(d, n); break;
    case 7: Prueba<ComporConductorPatrullera>(d, n); break;
    case 8: Prueba<ComporCopilotoAleman>(d, n); break;
    case 9: PatrullajeTexto(d, n); break;
    case 10: RutasTexto(d, n); break;
    default: break;
  }
  PathToolRutas::LiberaPool();
  return 0;
}
