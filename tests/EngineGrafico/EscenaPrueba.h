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

#include "EngineGrafico/ContextoGrafico.h"

namespace prueba {

// A visual that fills its rectangle with one colour, through the mask source when it has masks
// (pixels of any mask value but 0 keep what is under them). The rectangle is placed at the entity's projected
// position plus an offset.
struct VisualRelleno : GEVisual {
  uint16_t color;
  int32_t dx, dy, w, h;
  int32_t ultimoDetalle = -1;
  VisualRelleno(uint16_t c, int32_t dx_, int32_t dy_, int32_t w_, int32_t h_) : color(c), dx(dx_), dy(dy_), w(w_), h(h_) {
    Init();
  }
  bool Prepara(int32_t v, const TRegistroVisor& visor, const TVector3& p, uint32_t, const TRegistroEscala&) override {
    const TVectorI2 s = visor.pCamara->MundoAPantallaEntero(p);
    m_aRectVista[v] = m_aRectEscalado[v] = TRectVista{s.x + dx, s.y + dy, w, h};
    return true;
  }
  bool PreparaDibujo(GEContextoGrafico*, int32_t, const TRegistroVisor&, const TParametrosVista&, int32_t d,
                     bool) override {
    ultimoDetalle = d;
    return true;
  }
  void Dibuja(GEContextoGrafico* ctx, int32_t v, const TRegistroVisor&, const TParametrosVista& o,
              GEFuenteMascara* m) override {
    const TRectVista& r = m_aRectVista[v];
    const int32_t x = int32_t((float(r.x) - o.x) * o.zoom), y = int32_t((float(r.y) - o.y) * o.zoom);
    std::vector<uint8_t> fila(size_t(r.w), 0);
    for (int32_t j = 0; j < r.h; ++j) {
      if (m && m->TieneMascaras()) m->DibujaFila(j, 0, r.w, fila.data(), 0);
      for (int32_t i = 0; i < r.w; ++i)
        if (fila[size_t(i)] == 0) ctx->PutPixel(x + i, y + j, color, 1);
    }
  }
};

}  // namespace prueba
