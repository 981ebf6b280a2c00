#pragma once
// Where the tests find the source tree, the built sample data, the fixtures, veltatool and velta.
// The paths live in one translation unit (RutasPrueba.cpp) so that the other test sources
// compile the same in every checkout and the compiler cache can share them.
namespace velta::prueba {
const char* DirFuente();
const char* DirEjecucion();
const char* DirFixtures();
const char* Herramienta();
// The program, velta, of the same build.
const char* Programa();
}  // namespace velta::prueba

#define VELTA_SOURCE_DIR (::velta::prueba::DirFuente())
#define VELTA_RUN_DIR (::velta::prueba::DirEjecucion())
#define VELTA_FIXTURE_DIR (::velta::prueba::DirFixtures())
#define VELTA_TOOL (::velta::prueba::Herramienta())
#define VELTA_PROGRAM (::velta::prueba::Programa())

// Each test source's own code lives in `namespace VELTA_UNICO`: in a unity batch the build gives
// every source its own name, so file-local helpers of the same name do not clash.
#ifndef VELTA_UNICO
#define VELTA_UNICO velta_unico
#endif
