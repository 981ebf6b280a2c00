// The saved bodies of the triangular sight, the world-object behaviours and a squad member's script: the first byte picks
// the class, the rest is its body. One that loads is saved again and must load again to the same
// bytes. The world knows the units "YO" and "OTRO" (with a dummy) and the collision volumes'
// classes (the doors' occluders name theirs).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>

#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"
#include "Juego/Comportamientos/ComporArmas.h"
#include "Juego/Comportamientos/ComporBancoPeces.h"
#include "Juego/Comportamientos/ComporBrosko.h"
#include "Juego/Comportamientos/ComporCocodrilo.h"
#include "Juego/Comportamientos/ComporDoberman.h"
#include "Juego/Comportamientos/ComporMuneco.h"
#include "Juego/Comportamientos/ComporNino.h"
#include "Juego/Comportamientos/ComporPolares.h"
#include "Juego/Comportamientos/ComporTiburon.h"
#include "Juego/Comportamientos/ComporBombilla.h"
#include "Juego/Comportamientos/ComporBotella.h"
#include "Juego/Comportamientos/ComporEscala.h"
#include "Juego/Comportamientos/ComporEscondite.h"
#include "Juego/Comportamientos/ComporExplosivos.h"
#include "Juego/Comportamientos/ComporExplotables.h"
#include "Juego/Comportamientos/ComporMinaSubmarina.h"
#include "Juego/Comportamientos/ComporBotiquin.h"
#include "Juego/Comportamientos/ComporCajas.h"
#include "Juego/Comportamientos/ComporMenores.h"
#include "Juego/Comportamientos/ComporBombillaMovil.h"
#include "Juego/Comportamientos/ComporInterruptor.h"
#include "Juego/Comportamientos/ComporRadio.h"
#include "Juego/Comportamientos/ComporVapor.h"
#include "Juego/Comportamientos/ComporTraje.h"
#include "Juego/Comportamientos/ComporHerramientas.h"
#include "Juego/Comportamientos/ComporTrampas.h"
#include "Juego/Comportamientos/ComporFijos.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/Comportamientos/ComporPoste.h"
#include "Juego/Comportamientos/ComporPuertaCorrediza.h"
#include "Juego/Comportamientos/ComporPuertaGaraje.h"
#include "Juego/Comportamientos/ComporPuertaSector.h"
#include "Juego/Comportamientos/ComporRampa.h"
#include "Juego/Comportamientos/ComporSenuelo.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Manejables/UsuarioScript.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Platform/DebugOutput.h"
#include "StreamBytes.h"

namespace {

// Gives each class a plain function of the same type, so that a table can hold its address; the
// new object belongs to the caller.
template <class Base, class T>
Base* Crea() {
  return new T;
}

// The names a saved record can use for a collision volume, each with the function that makes it.
// The rows have static storage, so they outlive the SetFilas call that hands them to the registry.
TEntradaRegistro<CVolumenColision> g_Volumenes[] = {
    {"Cilindro", &Crea<CVolumenColision, Cilindro>},
    {"Punto", &Crea<CVolumenColision, Punto>},
    {"Poligono", &Crea<CVolumenColision, Poligono>},
};

// The surroundings the records are loaded in, shared by all inputs. The constructor puts addresses
// of its members into globals and into each other, so the object must stay where it was built: a
// copy would still point into the first one, and destroying it would leave the globals dangling.
struct Mundo {
  TablaBichos tabla;
  CBicho yo, otro;
  CDummy dummy;
  Mundo() {
    std::strcpy(yo.m_szToken, "YO");
    std::strcpy(otro.m_szToken, "OTRO");
    tabla.Anota(&yo);
    tabla.Anota(&otro);
    // The link is set both ways, so either end can be reached from the other; YO is given no dummy
    // here.
    dummy.m_pBicho = &otro;
    otro.m_pDummy = &dummy;
    g_ServiciosGrabacarga.pMundo = &tabla;
    // Each call makes a new follower, so the objects loaded do not share one.
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
    // The rows go in first, since IniciaPrototipos takes no table and has to work from what the
    // registry already holds.
    g_RegistroVolumenes.SetFilas(g_Volumenes);
    g_RegistroVolumenes.IniciaPrototipos();
    platform::set_debug_output_sink([](std::string_view) {});
  }
};

template <class T>
void Prueba(const uint8_t* data, size_t size) {
  StreamBytes s;
  s.datos.assign(data, data + size);
  T a;
  // Refusal is a valid answer to arbitrary bytes, so there is no trap here. What follows works on
  // a record that a itself wrote, where a refusal does trap.
  if (a.grabacarga(false, &s) != 0) return;
  StreamBytes otra;
  if (a.grabacarga(true, &otra) != 0) __builtin_trap();
  T b;
  if (b.grabacarga(false, &otra) != 0) __builtin_trap();
  StreamBytes tercera;
  b.grabacarga(true, &tercera);
  // Comparing the two saves, and not the input, allows for spare bytes after the body. It catches
  // a field that is saved but not restored, when its value in a differs from the one b starts
  // with.
  if (tercera.datos != otra.datos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and never deleted, so the pointers left in the globals hold until the
  // process ends.
  static Mundo* mundo = new Mundo;
  (void)mundo;
  if (size < 1) return 0;
  using F = void (*)(const uint8_t*, size_t);
  // The index is the selector, so the order is part of the input format: an entry put in the
  // middle would give each later one a new number. New classes go at the end. The 75 entries are 0
  // to 74; byte 23 runs ComporGranada and 74 ASAbrirPuertaInterior.
  static constexpr F kClases[] = {
      Prueba<VistaTriangular>,    Prueba<ComporBazooka>,       Prueba<ComporLanzallamas>,
      Prueba<ComporLlama>,        Prueba<ComporPisada>,        Prueba<ComporAccesoEscala>,
      Prueba<ComporPoste>,        Prueba<ComporPuertaGaraje>,  Prueba<ComporBombilla>,
      Prueba<ComporSenuelo>,      Prueba<ComporPistola>,       Prueba<ComporCargador>,
      Prueba<ComporEscala>,       Prueba<ComporPuertaSector>,  Prueba<ComporPuertaCorrediza>,
      Prueba<ComporEscondite>,    Prueba<ComporEsconditeFosa>, Prueba<ComporValla>,
      Prueba<ComporVallaElectrificable>, Prueba<ComporAlambrada>, Prueba<ComporRampa>,
      Prueba<ComporRifleFranco>,  Prueba<ComporActivador>,
      // The thrown objects and the bottle.
      Prueba<ComporGranada>,      Prueba<ComporMolotov>,       Prueba<ComporTabaco>,
      Prueba<ComporComidaPerro>,  Prueba<ComporComidaPeces>,   Prueba<ComporBotella>,
      // The explosives, traps, carried items and switched fixtures (29 onwards).
      Prueba<ComporBomba>,        Prueba<ComporMina>,          Prueba<ComporMinaContraCarro>,
      Prueba<ComporMinaSubmarina>, Prueba<ComporExplotable>,   Prueba<ComporBarril>,
      Prueba<ComporCepo>,         Prueba<ComporTrampaFoso>,    Prueba<ComporCableTrampa>,
      Prueba<ComporTrampaCable>,  Prueba<ComporBotiquin>,      Prueba<ComporSoplete>,
      Prueba<ComporJeringuilla>,  Prueba<ComporDetector>,      Prueba<ComporSilbato>,
      Prueba<ComporCaja>,         Prueba<ComporCajaDelOro>,    Prueba<ComporMochila>,
      Prueba<ComporTraje>,        Prueba<ComporRebote>,        Prueba<ComporCajaFuerte>,
      Prueba<ComporTrampolin>,    Prueba<ComporArmario>,       Prueba<CCache>,
      Prueba<ComporRadio>,        Prueba<ComporCodigosRadio>,  Prueba<ComporInterruptor>,
      Prueba<ComporBombillaMovil>, Prueba<ComporVapor>,
      // The animals (58 onwards).
      Prueba<ComporDoberman>,     Prueba<ComporTiburon>,       Prueba<ComporBrosko>,
      Prueba<ComporBancoPeces>,   Prueba<ComporMorsa>,         Prueba<ComporPinguino>,
      Prueba<ComporMuneco>,       Prueba<ComporCocodrilo>,
      // The child (66) and a squad member's script of orders (67).
      Prueba<CComporNino>,        Prueba<CUsuarioScript>,
      // The scripted allies' script actions (68 onwards).
      Prueba<ASGoTo>,             Prueba<ASUsarEscala>,        Prueba<ASUsarTransfer>,
      Prueba<ASCambiarPostura>,   Prueba<ASGuia>,              Prueba<ASUsarRadio>,
      Prueba<ASAbrirPuertaInterior>};
  if (data[0] >= std::size(kClases)) return 0;
  // An input of one byte gives size 0, an empty body that the class may refuse or load like any
  // other.
  kClases[data[0]](data + 1, size - 1);
  return 0;
}
