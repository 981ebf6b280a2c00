/*
 * Builds a scratch install folder on disk, then starts the file and MSB managers and the two
 * sprite caches over it, with a global bound to each.
 */
#pragma once
// The sprite tests' install folder: the one-graphic library "Punto" as DATA\ANIMS\GRL\PUNTO.GRL,
// the 2D animation texts a test writes and the mission's two sprite caches.
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Animacion/Animacion2d.h"
#include "Juego/PruebaSectores.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

struct EntornoSprites {
  EntornoSprites() {
    const std::vector<uint8_t> grl = prueba::LeeHex(std::string(VELTA_FIXTURE_DIR) + "/grl/punto.grl.hex");
    // Building the string from iterators keeps zero bytes in the graphic, which a C string would
    // cut at.
    dir.write("DATA/ANIMS/GRL/PUNTO.GRL", std::string(grl.begin(), grl.end()));
    ficheros.Init(dir.root().c_str());
    msb.Init();
    librerias.Init();
    animaciones.Init();
  }
  void Escribe(const std::string& nombre, const std::string& texto) const { dir.write("DATA/ANIMS/" + nombre, texto); }

  // Declaration order matters: members are built top down before the constructor body, so the
  // globals are bound when the Init calls run, and destruction goes in reverse, caches before
  // managers.
  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  GestorLibreriasAnim librerias;
  GestorAnimaciones2d animaciones;
  test_support::ScopedGlobal<GestorLibreriasAnim> conLibrerias{g_pGestorLibreriasAnim, &librerias};
  test_support::ScopedGlobal<GestorAnimaciones2d> conAnimaciones{g_pGestorAnimaciones2d, &animaciones};
};
