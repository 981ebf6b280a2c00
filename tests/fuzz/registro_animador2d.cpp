// The saved sprite animator over the one-graphic library "Punto" and the animation UNO.AN2 (two
// sequences), without a world: an initialised record is read whole and then refused for want of a
// scene, an uninitialised one loads and must save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Animacion/Animacion2d.h"
#include "Juego/Unidades/Animador2d.h"
#include "Platform/DebugOutput.h"
#include "fuzz/LibreriaPunto.h"
#include "fuzz/StreamBytes.h"

namespace {

bool EscribeDatos(const std::filesystem::path& raiz) {
  if (!EscribeLibreriaPunto(raiz)) return false;
  std::ofstream(raiz / "DATA" / "ANIMS" / "UNO.AN2")
      << "[ .LIBRERIA PUNTO.GRL .SECUENCIAS ( [ .NOMBRE A .FRAMES ( ( Punto ) ) ] [ .NOMBRE B .FRAMES ( ( ) ) ] ) ]";
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGestorFicheros ficheros;
  static CGestorMsb gestor;
  static GestorLibreriasAnim librerias;
  static GestorAnimaciones2d animaciones;
  static const bool iniciado = [] {
    platform::set_debug_output_sink([](std::string_view) {});
    if (InicializaBase() != 0) return false;
    const auto raiz = std::filesystem::temp_directory_path() / "velta_fuzz_animador2d";
    if (!EscribeDatos(raiz)) return false;
    ficheros.Init((raiz.string() + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    gestor.Init();
    g_pGestorMsb = &gestor;
    librerias.Init();
    g_pGestorLibreriasAnim = &librerias;
    animaciones.Init();
    g_pGestorAnimaciones2d = &animaciones;
    return true;
  }();
  if (!iniciado) return 0;
  StreamBytes entrada;
  entrada.datos.assign(data, data + size);
  Animador2d a;
  if (a.Serializa(0, &entrada) != 0) {
    if (a.EstaInicializado() || a.GetEntidad()) __builtin_trap();
    return 0;
  }
  StreamBytes salida;
  if (a.Serializa(1, &salida) != 0) __builtin_trap();
  Animador2d otro;
  StreamBytes vuelta;
  vuelta.datos = salida.datos;
  if (otro.Serializa(0, &vuelta) != 0) __builtin_trap();
  StreamBytes segunda;
  if (otro.Serializa(1, &segunda) != 0 || segunda.datos != salida.datos) __builtin_trap();
  return 0;
}
