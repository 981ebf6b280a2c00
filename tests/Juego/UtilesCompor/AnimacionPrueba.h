#pragma once
// A unit whose animator reads a test .ANI of the box figure ("Parado" 20 frames, "Andar" 16),
// and a published world whose logical sounds are recorded.
#include <string>
#include <vector>

#include "../Animacion/EntornoAni.h"
#include "../MundoPrueba.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace animacion_prueba {

struct SonidosGrabados : ISonidosLogicos {
  std::vector<uint32_t> emitidos;
  int32_t Init() override { return 0; }
  void Run() override {}
  int32_t SetRadio(uint32_t, float) override { return 0; }
  bool Emite(uint32_t uFli, const TVector3&, CSector*, IBicho*) override {
    emitidos.push_back(uFli);
    return true;
  }
};

struct UnidadAnimada {
  test_ani::EntornoAni ani;
  mundo_prueba::MundoPublicado m;
  SonidosGrabados sonidos;
  CBicho bicho;

  explicit UnidadAnimada(const std::string& secuencias) {
    m.mundo.m_pSonidosLogicos = &sonidos;
    auto* a = new Animador();
    a->m_pFicheroAni = ani.Carga("", secuencias);
    bicho.m_pAnimador = a;
    bicho.SetToken("PRUEBA");
  }
  ~UnidadAnimada() { m.mundo.m_pSonidosLogicos = nullptr; }
  UnidadAnimada(const UnidadAnimada&) = delete;
  UnidadAnimada& operator=(const UnidadAnimada&) = delete;
};

}  // namespace animacion_prueba
