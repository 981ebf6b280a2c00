#pragma once
// Test support for searches and paths among avoidable colliders: two halls (x 0..100 and
// 200..300, y 0..300, squares of 100) joined by a south gap (100..200, 0..100) and a north gap
// (100..200, 200..300), with walls (sectors no unit walks) between the gaps and along the north;
// crates (polygon volumes) and barrels (cylinders) of the avoidable list, registered by the wall
// stretch service so that sectors get their stretches and free areas.
#include <memory>
#include <string>
#include <vector>

#include "../PruebaSectores.h"
#include "Base/Lista.h"
#include "Base/Poligono2D.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Mundo/VolumenColision.h"

namespace salas_prueba {

// A collider of the avoidable list at a point.
struct Chocable : prueba::BichoPrueba {
  std::unique_ptr<CVolumenColision> vol;
  Chocable(CSector* s, float x, float y, std::unique_ptr<CVolumenColision> v) : vol(std::move(v)) {
    m_Pos = {{x, y, 0}, s};
    m_pVolColision = vol.get();
    m_uFlagsListas = FL_LISTA_ESQU;
  }
  ~Chocable() override { m_pVolColision = nullptr; }
};

struct Salas {
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* m = nullptr;
  CLista<IBicho*> esqu{EOrigenNodos::Heap};
  CLista<CChocableFijo*> fijos{EOrigenNodos::Heap};
  std::vector<std::unique_ptr<Chocable>> chocables;
  CTramosPared tramos;

  Salas() {
    std::string t;
    for (int j = 0; j < 3; ++j) {
      t += prueba::Cuadrado(0, 100.0f * j, 100, 0) + prueba::Cuadrado(200, 100.0f * j, 100, 0);
      t += prueba::Cuadrado(100, 100.0f * j, 100, 0, j == 1 ? "OCLUSOR" : "TRANSITABLE");
      t += prueba::Cuadrado(100.0f * j, 300, 100, 0, "OCLUSOR");
    }
    mapas = prueba::CargaTexto(t);
    if (mapas) m = mapas->GetMapa(0);
    tramos.Init();
  }
  ~Salas() { tramos.Fin(); }
  CSector* En(float x, float y) const { return m->GetSector2D(x, y); }
  // A box crate from (x0, y0) to (x1, y1), or a barrel of radius r at (x, y); registered at once.
  Chocable& Caja(float x0, float y0, float x1, float y1) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    CPoligono2D c;
    c.SetNumPuntos(4);
    c[0] = {-hx, -hy}, c[1] = {-hx, hy}, c[2] = {hx, hy}, c[3] = {hx, -hy};
    auto p = std::make_unique<Poligono>();
    EXPECT_EQ(p->InitDePuntos(40, c), 0);
    return Mete(cx, cy, std::move(p));
  }
  Chocable& Barril(float x, float y, float r) {
    auto c = std::make_unique<Cilindro>();
    c->Init(40, r);
    return Mete(x, y, std::move(c));
  }
  Chocable& Mete(float x, float y, std::unique_ptr<CVolumenColision> v) {
    chocables.push_back(std::make_unique<Chocable>(En(x, y), x, y, std::move(v)));
    esqu.Anade(chocables.back().get());
    tramos.Recalcula(esqu, fijos);
    return *chocables.back();
  }
  // Takes the collider out and registers again.
  void Quita(Chocable& c) {
    esqu.BorraElemento(&c);
    c.m_uFlagsListas = 0;
    tramos.MetePendiente(&c);
    tramos.Recalcula(esqu, fijos);
  }
};

}  // namespace salas_prueba
