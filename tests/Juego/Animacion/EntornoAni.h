#pragma once
// The animation tests' install folder: the sample box figure of the built DATA tree (bones Pelvis,
// Torso, Cabeza, PiernaI, PiernaD, BrazoI, BrazoD; object "Comando"; materials Uniforme, Piel,
// Pantalon; sequences "Parado" of 20 frames and "Andar" of 16), the .ANI texts a test writes, a
// 3D animation cache, the definition cache and the mission's problem log.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace test_ani {

inline std::string LeeFichero(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct EntornoAni {
  EntornoAni() {
    dir.write("DATA/ANIMS/ABI/COMANDO.ABI", LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/ANIMS/ABI/COMANDO.ABI"));
    ficheros.Init(dir.root().c_str());
    msb.Init();
    cache.Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
    gestor.Init(&cache);
    IniciaErroresAnimacion();
  }
  ~EntornoAni() {
    gestor.Libera();
    cache.Libera();
    LiberaErroresAnimacion();
  }
  // A representation of the box figure with these extra keys and sequence records.
  void Escribe(const std::string& nombre, const std::string& claves, const std::string& secuencias) const {
    dir.write("DATA/ANIMS/" + nombre, "[ .REPRESENTACIONES ( [ .FIGRAF COMANDO.ABI .FILTRO NINGUNO .BAJO_DETALLE 0 " +
                                          claves + " .LISTADELISTASDESECUENCIAS ( [ .SECUENCIAS ( " + secuencias +
                                          " ) ] ) ] ) ]");
  }
  FicheroAni* Carga(const std::string& claves, const std::string& secuencias) {
    Escribe("PRUEBA.ANI", claves, secuencias);
    return gestor.GetAni("PRUEBA.ANI");
  }

  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  GEAnimCache cache;
  GestorFicherosAni gestor;
  test_support::ScopedGlobal<GestorFicherosAni> conGestor{g_pGestorFicherosAni, &gestor};
};

}  // namespace test_ani
