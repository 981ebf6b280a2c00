#pragma once
// A mask source for drawer tests: derived fixtures answer DibujaFila; the source has masks only
// once activated.
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Visual.h"

namespace prueba {

struct FuenteMascaraPrueba : GEFuenteMascara {
  bool activa = false;
  void Activa() { activa = true; }
  bool TieneMascaras() const override { return activa; }
  int32_t Prepara(const TRectVista&) override { return 0; }
  int32_t DibujaFilaEscalada(int32_t, int32_t, int32_t, uint8_t*, float) override { return 1; }
  GEFuenteMascara* Recorta(const TRectVista&, int32_t) override { return nullptr; }
  void Destruye(GEFuenteMascara*) override {}
};

}  // namespace prueba
