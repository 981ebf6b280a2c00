#pragma once
// For the interface tests: the window toolkit over the sample DATA tree (on a private install
// folder: what a test saves goes to an OUTPUT of its own).
#include <cstdint>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/VentanasPrueba.h"
#include "Support/RaizMuestra.h"

namespace prueba {

// The sample DATA tree (its file system and MSB manager), the mission's root window of a given
// size, and the graphics and sequences that fake services hand out (Enlaza). The globals are
// given back at the end; a derived harness closes what hangs from the windows first.
struct EscritorioPrueba {
  test_support::RaizMuestra instalacion;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  CGestorFicheros* pFicherosAntes = g_pGestorFicheros;
  CGestorMsb* pMsbAntes = g_pGestorMsb;
  CResourceLibrary recursos;
  GestorGeneralSecuencias3D secuencias;
  GestorVentanas g;
  Ventana* raiz = nullptr;

  EscritorioPrueba(int32_t iAncho, int32_t iAlto) {
    ficheros.Init(instalacion.Raiz().c_str());
    g_pGestorFicheros = &ficheros;
    msb.Init();
    g_pGestorMsb = &msb;
    recursos.Init();
    g.Init();
    raiz = new Ventana();
    const TRect r{0, 0, iAncho, iAlto};
    raiz->Init(0, "RAIZ JUEGO", &r);
    g.SetRaiz(raiz);
  }
  ~EscritorioPrueba() {
    g.Fin();
    g_pGestorMsb = pMsbAntes;
    g_pGestorFicheros = pFicherosAntes;
  }
  EscritorioPrueba(const EscritorioPrueba&) = delete;
  EscritorioPrueba& operator=(const EscritorioPrueba&) = delete;
  void Enlaza(ServiciosFalsos& s) {
    s.e.pRaizJuego = raiz;
    s.e.pRecursos = &recursos;
    s.e.pSecuencias = &secuencias;
  }
};

}  // namespace prueba
