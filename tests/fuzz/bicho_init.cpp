// Unit records fed to CBicho::Init in the world of the tests' MUNDO_PRUEBA fixture (the sample
// mission's sector maps) with the tests' fakes; every class name the rows know is made, nested
// units are real units (the explosives, lamps, switches, vents and radios among their behaviours).
// A unit that builds ticks once and is released. "ComporAlemanScript" is the
// real German script soldier (his keys, his movement manager's patrol and route set) over a scripted
// path tool; his weapon and uniform are virtual, so nothing he makes stays in the world.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporBombilla.h"
#include "Juego/Comportamientos/ComporBombillaMovil.h"
#include "Juego/Comportamientos/ComporExplosivos.h"
#include "Juego/Comportamientos/ComporInterruptor.h"
#include "Juego/Comportamientos/ComporMenores.h"
#include "Juego/Comportamientos/ComporRadio.h"
#include "Juego/Comportamientos/ComporVapor.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/FalsosMundo.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Juego/UtilesCompor/PathToolPrueba.h"
#include "Platform/DebugOutput.h"
#include "Utils/ParametrosGlobales.h"

namespace {

// Accepts any record without reading it, so a unit can be built without animation files.
struct AnimadorFuzz : Animador {
  int32_t Init(const char*, CMsb*, int32_t, bool) override { return 0; }
};
// Likewise succeeds whatever the record holds. It also stands in for the cylinder zones made
// through g_ServiciosUnidades.
struct ZonaFuzz : ZonaSeleccion {
  int32_t Init(const CMsb*) override { return 0; }
};
// Makes a T and returns it as its base B. Instances with the same B share one function type, which
// lets a table hold makers of different classes. The caller receives the new object.
template <class B, class T>
B* Nuevo() {
  return new T();
}
// Each row pairs a class name with its maker. A behaviour has to be listed here for an input to
// reach it by name through this registry.
TEntradaRegistro<CComportamiento> g_Compor[] = {{"Compor", Nuevo<CComportamiento, CComportamiento>},
                                                {"ComporAlemanScript", Nuevo<CComportamiento, CAlemanScript>},
                                                {"ComporBomba", Nuevo<CComportamiento, ComporBomba>},
                                                {"ComporMina", Nuevo<CComportamiento, ComporMina>},
                                                {"ComporBombilla", Nuevo<CComportamiento, ComporBombilla>},
                                                {"ComporBombillaMovil", Nuevo<CComportamiento, ComporBombillaMovil>},
                                                {"ComporInterruptor", Nuevo<CComportamiento, ComporInterruptor>},
                                                {"ComporVapor", Nuevo<CComportamiento, ComporVapor>},
                                                {"ComporRadio", Nuevo<CComportamiento, ComporRadio>},
                                                {"CCache", Nuevo<CComportamiento, CCache>}};
TEntradaRegistro<Motor> g_Motores[] = {{"Motor", Nuevo<Motor, Motor>}};
TEntradaRegistro<Vista> g_Vistas[] = {{"Vista", Nuevo<Vista, Vista>}};
TEntradaRegistro<Animador> g_Animadores[] = {{"Animador", Nuevo<Animador, AnimadorFuzz>}};
TEntradaRegistro<Accion> g_Acciones[] = {{"Accion", Nuevo<Accion, Accion>}};
TEntradaRegistro<ZonaSeleccion> g_Zonas[] = {{"Zona", Nuevo<ZonaSeleccion, ZonaFuzz>}};
// Three volume shapes share one base, so one input can mix them.
TEntradaRegistro<CVolumenColision> g_Volumenes[] = {{"Cilindro", Nuevo<CVolumenColision, Cilindro>},
                                                    {"Poligono", Nuevo<CVolumenColision, Poligono>},
                                                    {"Punto", Nuevo<CVolumenColision, Punto>}};

// Returns an empty string when the file cannot be opened; the set-up then depends on the document
// check to stop.
std::string LeeFixture() {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/mundo/MUNDO_PRUEBA.MSB", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// The first call builds the shared world. Each call then parses its input as text, builds one unit
// from the root and, if that works, runs it once. The world and the registries are kept from one
// input to the next, so what a unit leaves in them would be seen by later inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static CMundo mundo;
  static CParametrosGlobales parametros;
  // The order matters: file system and document manager first, then services and registries, and
  // the world last, since its Init may draw on all of them. A false result is kept, and later
  // inputs are then skipped.
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    g_ServiciosMundo = mundo_prueba::ServiciosFalsos();
    g_RegistroEntes.SetFilas(mundo_prueba::g_FilasEntesFalsos);
    g_RegistroAreas.SetFilas(mundo_prueba::g_FilasAreasFalsas);
    // Replaces the maker of one row by its index, so it depends on the order of g_FilasChuminadas.
    g_FilasChuminadas[3].fnCrea = [] { return static_cast<CChuminada*>(new mundo_prueba::HumoFalso); };
    g_RegistroComportamientos.SetFilas(g_Compor);
    g_RegistroMotores.SetFilas(g_Motores);
    g_RegistroVistas.SetFilas(g_Vistas);
    g_RegistroAnimadores.SetFilas(g_Animadores);
    g_RegistroAcciones.SetFilas(g_Acciones);
    g_RegistroZonasSeleccion.SetFilas(g_Zonas);
    g_RegistroVolumenes.SetFilas(g_Volumenes);
    // Set before any unit is built, so the virtual weapon and uniform apply from the first input
    // on.
    parametros.m_bArmaVirtual = true;
    parametros.m_bUniformeVirtual = true;
    g_pParametrosGlobales = &parametros;
    // The two hooks are a pair: what the first makes with new, the second must release with
    // delete.
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    // Both dimensions are ignored, as ZonaFuzz does no geometry of its own.
    g_ServiciosUnidades.fnCreaZonaCilindro = [](float, float) -> ZonaSeleccion* { return new ZonaFuzz(); };
    const std::string texto = LeeFixture();
    CFicheroMsb* pDoc = gestor.LoadText(texto.c_str());
    if (!pDoc || !pDoc->EsValido()) return false;
    // The global already points at the world while Init runs, so code called from there can reach
    // it.
    g_pMundo = &mundo;
    const bool bBien = mundo.Init(pDoc->GetRaiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\") == 0;
    gestor.Close(pDoc);
    // Swapped in only after the world is built. Until here units come from the fake services, and
    // from here on those nested in an input are real CBicho objects. Moving it above Init would
    // make the fixture's own units real too.
    g_ServiciosMundo.fnCreaBicho = []() -> IBicho* { return new CBicho(); };
    return bBien;
  }();
  if (!iniciado) return 0;
  // The raw input has no terminating zero and LoadText is given no length, so a std::string copy
  // supplies the end. A zero byte inside the input cuts the text short there.
  const std::string texto(reinterpret_cast<const char*>(data), size);
  CFicheroMsb* pDoc = gestor.LoadText(texto.c_str());
  if (pDoc && pDoc->EsValido()) {
    // b is destroyed at the end of this block, before its document is closed. Run is reached only
    // when Init returned 0; a unit that failed halfway goes straight to its destructor, so that
    // path is exercised too.
    CBicho b;
    if (b.Init(pDoc->GetRaiz(), nullptr) == 0) b.Run();
  }
  if (pDoc) gestor.Close(pDoc);
  return 0;
}
