#pragma once
// A German script soldier at his post on a 400-unit square floor of a real sector map, with a body
// (a cylinder): for the reactions that walk up to units and trace lines over the floor.
#include <memory>
#include <string>

#include "../PruebaSectores.h"
#include "AlemanOidoPrueba.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/VolumenColision.h"

struct AlemanEnSuelo : AlemanOido {
  void SetUp() override {
    AlemanOido::SetUp();
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 400, 0));
    ASSERT_TRUE(mapas);
    suelo = &mapas->GetMapa(0)->m_pSectores1[0];
    bicho.m_iEscenario = suelo->GetIndiceEscenario();
    cuerpo.Init(60.0f, 12.0f);
    bicho.m_pVolColision = &cuerpo;
  }
  void TearDown() override {
    Para();
    bicho.m_pVolColision = nullptr;
    bicho.m_fRadioExtraManejo = 0.0f;
    AlemanOido::TearDown();
  }
  // He starts at his post with his data, standing at (100, 100) on the floor.
  void EnSuelo(const std::string& datos = "[ ]") {
    EnPuesto(datos);
    bicho.m_Pos = {{100, 100, 0}, suelo};
  }

  std::unique_ptr<CMapasSectores> mapas;
  CSector* suelo = nullptr;
  Cilindro cuerpo;
};
