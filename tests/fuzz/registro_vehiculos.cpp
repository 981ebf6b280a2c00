// The vehicles' saved records: the first byte picks the record (0 the turning controller, 1 the
// engine states, 2 and 3 the exact and energy damage receivers, 4 the wheeled animation manager,
// 5 the vehicle passengers manager, 6 to 12 the truck, jeep, inflatable boat, lift, elephant,
// horse and seat behaviours, 13 the published vehicle record, 14 to 19 the tank, the static gun and
// the patrol boat and their animation managers, 20 to 23 the vehicle interior, its driver's and
// gunner's seats and its hatch), the rest is its body. One that loads is saved again and must load
// again to the same bytes. The world knows the units "YO" and "OTRO".
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Juego/Comportamientos/AsientosInterior.h"
#include "Juego/Comportamientos/ComporAscensor.h"
#include "Juego/Comportamientos/ComporAsiento.h"
#include "Juego/Comportamientos/ComporCamion.h"
#include "Juego/Comportamientos/ComporCanionEstatico.h"
#include "Juego/Comportamientos/ComporMontura.h"
#include "Juego/Comportamientos/ComporPatrullera.h"
#include "Juego/Comportamientos/ComporTanque.h"
#include "Juego/Comportamientos/ComporZodiac.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Unidades/InfoVehiculo.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

struct Mundo {
  TablaBichos tabla;
  CBicho yo, otro;
  Mundo() {
    std::strcpy(yo.m_szToken, "YO");
    std::strcpy(otro.m_szToken, "OTRO");
    tabla.Anota(&yo);
    tabla.Anota(&otro);
    g_ServiciosGrabacarga.pMundo = &tabla;
    // The patrol boat takes its route path tool from the pool.
    PathToolRutas::ReservaPool(PathToolRutas::CAPACIDAD_POOL);
    platform::set_debug_output_sink([](std::string_view) {});
  }
};

// The record's two directions under one name: grabacarga (bool) or GrabaCarga (int).
template <class T>
int32_t GC(T& t, bool bGraba, CStreamGrabacarga* s) {
  if constexpr (requires { t.grabacarga(bGraba, s); })
    return t.grabacarga(bGraba, s);
  else
    return t.GrabaCarga(bGraba ? 1 : 0, s);
}

template <class T>
void Prueba(const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  T a;
  if (GC(a, false, &s) != 0) return;
  StreamBytes otra;
  if (GC(a, true, &otra) != 0) __builtin_trap();
  T b;
  if (GC(b, false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  GC(b, true, &tercera);
  if (tercera.datos != otra.datos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Mundo mundo;
  if (size < 1) return 0;
  const uint8_t* d = data + 1;
  const size_t n = size - 1;
  switch (data[0]) {
    case 0: Prueba<GestorGiros>(d, n); break;
    case 1: Prueba<GestorEstadosVehiculo>(d, n); break;
    case 2: Prueba<CGestorImpactosExacto>(d, n); break;
    case 3: Prueba<CGestorImpactosEnergia>(d, n); break;
    case 4: Prueba<CGestorAnimVehiculo>(d, n); break;
    case 5: Prueba<CGestorPasajerosVehiculo>(d, n); break;
    case 6: Prueba<CComporCamion>(d, n); break;
    case 7: Prueba<CComporWillis>(d, n); break;
    case 8: Prueba<CComporZodiac>(d, n); break;
    case 9: Prueba<CComporAscensor>(d, n); break;
    case 10: Prueba<CComporElefante>(d, n); break;
    case 11: Prueba<CComporCaballo>(d, n); break;
    case 12: Prueba<CComporAsiento>(d, n); break;
    case 13: Prueba<TInfoVehiculo>(d, n); break;
    case 14: Prueba<ComporTanque>(d, n); break;
    case 15: Prueba<CGestorAnimTanque>(d, n); break;
    case 16: Prueba<ComporCanionEstatico>(d, n); break;
    case 17: Prueba<CGestorAnimCanionEstatico>(d, n); break;
    case 18: Prueba<ComporPatrullera>(d, n); break;
    case 19: Prueba<CGestorAnimPatrullera>(d, n); break;
    case 20: Prueba<ComporInteriorVehiculo>(d, n); break;
    case 21: Prueba<ComporAsientoConductor>(d, n); break;
    case 22: Prueba<ComporAsientoArtillero>(d, n); break;
    case 23: Prueba<ComporEscotilla>(d, n); break;
    default: break;
  }
  return 0;
}
