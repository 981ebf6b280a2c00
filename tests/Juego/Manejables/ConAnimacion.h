#pragma once
// A unit whose animation has the given sequences (the test's box figure: "Parado" 20 frames,
// "Andar" 16), for as long as this lives.
#include <memory>
#include <string>

#include "../Animacion/EntornoAni.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace acciones_prueba {

struct ConAnimacion {
  test_ani::EntornoAni ani;
  std::unique_ptr<Animador> animador = std::make_unique<Animador>();
  CBicho* pBicho;
  ConAnimacion(CBicho* p, const std::string& secuencias) : pBicho(p) {
    animador->m_pFicheroAni = ani.Carga("", secuencias);
    p->m_pAnimador = animador.get();
  }
  ~ConAnimacion() { pBicho->m_pAnimador = nullptr; }
  ConAnimacion(const ConAnimacion&) = delete;
  ConAnimacion& operator=(const ConAnimacion&) = delete;
};

}  // namespace acciones_prueba
