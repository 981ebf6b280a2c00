// A saved in-game interface section "SUPR": the interface (its terminal rebuilt from the sample's
// INTERFAZ.MSB) loads it or refuses it; one that loads is saved again, and that save must load and
// save to the same bytes.
#include <cstdint>
#include <string_view>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "DatosMuestra.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "StreamBytes.h"

namespace {

// The sample DATA tree, a mission root window and the terminal's graphics, kept for the run.
struct Entorno {
  CGestorFicheros ficheros;
  CGestorMsb msb;
  CResourceLibrary recursos;
  GestorGeneralSecuencias3D secuencias;
  GestorVentanas g;
  Entorno() {
    AbreDatosMuestra(ficheros);
    msb.Init();
    g_pGestorMsb = &msb;
    recursos.Init();
    g.Init();
    auto* raiz = new Ventana();
    const TRect r{0, 0, 640, 480};
    raiz->Init(0, "RAIZ JUEGO", &r);
    g.SetRaiz(raiz);
    TServiciosVentanas& s = g_ServiciosVentanas;
    s.fnBuscaJVKey = [](const char*, const char*) { return int32_t{255}; };
    s.fnRaizJuego = [] { return Instancia().g.GetRaiz(); };
    s.fnRecursosJuego = [] { return &Instancia().recursos; };
    s.fnSecuencias3D = [] { return &Instancia().secuencias; };
  }
  static Entorno& Instancia() {
    static Entorno e;
    return e;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Entorno::Instancia();
  StreamBytes s;
  s.datos.assign(data, data + size);
  CSupraInterfaz a;
  if (a.grabacarga(false, &s) != 0) return 0;
  StreamBytes otra;
  if (a.grabacarga(true, &otra) != 0) __builtin_trap();
  CSupraInterfaz b;
  if (b.grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  if (b.grabacarga(true, &tercera) != 0 || tercera.datos != otra.datos) __builtin_trap();
  return 0;
}
