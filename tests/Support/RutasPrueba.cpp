/*
 * Answers each path query with a VELTA_RUTA_ macro, which must be defined when this source is
 * compiled.
 */
#include "Support/RutasPrueba.h"

namespace velta::prueba {
const char* DirFuente() { return VELTA_RUTA_FUENTE; }
const char* DirEjecucion() { return VELTA_RUTA_EJECUCION; }
const char* DirFixtures() { return VELTA_RUTA_FIXTURES; }
const char* Herramienta() { return VELTA_RUTA_HERRAMIENTA; }
const char* Programa() { return VELTA_RUTA_PROGRAMA; }
}  // namespace velta::prueba
