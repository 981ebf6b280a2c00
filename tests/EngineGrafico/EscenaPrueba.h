#pragma once
// Scene fixtures: the list node pool, a counting visual with a fixed rectangle, and entity builders.
#include <string>
#include <vector>

#include "Base/Lista.h"
#include "Base/Memoria.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/FuenteMascara.h"

namespace prueba {

struct PoolListas {
  PoolListas() { InicializaBase(); }
};

// A visual whose rectangle for every view is a fixed one (w = 0: nothing to draw); it counts its
// deletions and draws by calling `alDibujar`.
struct VisualPrueba : GEVisual {
  TRectVista rect{0, 0, 0, 0};
  int* borrados = nullptr;
  int32_t resaltado = -1;
  std::vector<std::string>* dibujos = nullptr;
  std::string nombre;
  GEFuenteMascara* ultimaMascara = nullptr;
  VisualPrueba() { Init(); }
  explicit VisualPrueba(TRectVista r, int* b = nullptr) : rect(r), borrados(b) { Init(); }
  ~VisualPrueba() override {
    if (borrados) ++*borrados;
  }
  int32_t SetResaltado(int32_t m) override { return resaltado = GEVisual::SetResaltado(m); }
  bool Prepara(int32_t v, const TRegistroVisor&, const TVector3&, uint32_t, const TRegistroEscala&) override {
    m_aRectVista[v] = m_aRectEscalado[v] = rect;
    return rect.w > 0;
  }
  void Dibuja(GEContextoGrafico*, int32_t, const TRegistroVisor&, const TParametrosVista&, GEFuenteMascara* m) override {
    ultimaMascara = m;
    if (dibujos) dibujos->push_back(nombre);
  }
};

inline TRegistroVisor Visor(const GECamara& c, uint32_t rot, uint32_t inc) { return {rot, inc, &c}; }

}  // namespace prueba
