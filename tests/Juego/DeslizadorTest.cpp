// The slider (thumb position, dragging, paging, labels) and the draggable window.
#include "Juego/GestorVentanas/Ventanas/VentanaDeslizador.h"

#include <gtest/gtest.h>

#include "VentanasPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// A slider 110 wide with a 10-pixel thumb: the track starts at x = 5 and is 100 long.
struct Deslizador {
  ServiciosFalsos servicios;
  GestorVentanas g;
  VentanaRegistro* padre = nullptr;
  VentanaDeslizador* d = nullptr;
  // The slider sits at (0, 10) in its parent and is 20 high, so it covers rows 10 to 29 and the
  // mouse events sent at y = 20 hit it.
  Deslizador(int32_t minimo, int32_t maximo, int32_t valor) {
    g.Init();
    padre = NuevaVentana("padre", 0, TRect{0, 0, 200, 40});
    g.SetRaiz(padre);
    d = new VentanaDeslizador();
    d->Init(110, 20, 0, 10, 6);
    d->SetRango(minimo, maximo, valor);
    d->SetPos(0, 10);
    padre->MeteHijo(d);
  }
  // The free function needs its namespace here, because this member has the same name and hides
  // it.
  void Raton(int32_t tipo, int32_t x) { g.EventoRaton(0, prueba::Raton(tipo, x, 20)); }
  // Presses the thumb and drags it to `dx` pixels past the track's start.
  void Arrastra(int32_t dx) {
    // One pixel inside the thumb's left edge; a press further left would page instead of starting
    // a drag.
    Raton(EVI_LBUTTONDOWN, d->m_rPomo.x + 1);
    Raton(EVI_MOUSEMOVE, 5 + dx);
  }
};

TEST(VentanaDeslizador, TheThumbFollowsTheValueFromTheMinimum) {
  // The minimum -5 shows that the thumb follows value minus minimum: there value 0 puts it at x =
  // 50, while with minimum 0 it is at x = 0.
  for (int32_t minimo : {0, -5}) {
    Deslizador s(minimo, minimo + 10, minimo);
    for (int32_t v = 0; v <= 10; ++v) {
      s.d->SetValor(minimo + v);
      EXPECT_EQ(s.d->m_rPomo.x, 10 * v) << minimo << " " << v;
    }
    EXPECT_EQ(s.d->m_rPomo.y, 7);
    s.d->SetValor(minimo + 99);
    EXPECT_EQ(s.d->GetValor(), minimo + 10) << "clamped";
  }
}

TEST(VentanaDeslizador, DraggingRoundsUpOnlyAboveOneHalf) {
  struct Caso {
    int32_t minimo, dx, valor;
  } casos[] = {{0, 55, 5}, {0, 56, 6}, {0, 0, 0}, {0, 100, 10}, {0, 300, 10}, {0, -40, 0},
               {-5, 55, 0}, {-5, 56, 1}, {-5, 0, -5}, {-5, 100, 5}};
  // Ten units over 100 pixels make 10 pixels a unit: 55 is 5.5 units and gives 5, 56 is 5.6 and
  // gives 6. With minimum -5 the same drags give 0 and 1.
  for (const Caso& c : casos) {
    Deslizador s(c.minimo, c.minimo + 10, c.minimo + 5);
    s.Arrastra(c.dx);
    EXPECT_EQ(s.d->GetValor(), c.valor) << c.minimo << " " << c.dx;
    // The capture keeps the drag alive outside the window: dx = 300 puts the mouse at x = 305,
    // past the 200-wide parent, and the value stops at the maximum.
    EXPECT_EQ(s.g.GetCapturada(), s.d);
    s.Raton(EVI_LBUTTONUP, 0);
    EXPECT_EQ(s.g.GetCapturada(), nullptr);
    EXPECT_FALSE(s.d->m_bArrastrando);
    ASSERT_FALSE(s.padre->avisos.empty());
    EXPECT_EQ(s.padre->avisos.back().iCodigo, 5) << "the drag's end is reported";
  }
}

TEST(VentanaDeslizador, PressesBesideTheThumbPageByAFifthOfTheRangeAtLeastOne) {
  struct Caso {
    int32_t minimo, maximo, valor;
    bool izquierda;
    int32_t esperado;
  } casos[] = {{0, 3, 2, true, 1}, {0, 3, 2, false, 3}, {0, 100, 50, true, 30}, {0, 100, 90, false, 100},
               {-5, 5, -4, true, -5}, {0, 0, 0, false, 0}};
  // The page is the range divided by 5 in integers, at least 1. Range 3 gives 1, so 2 becomes 1 or
  // 3; range 100 gives 20, so 50 becomes 30 and 90 stops at 100; range 10 gives 2, so -4 stops at
  // -5.
  for (const Caso& c : casos) {
    Deslizador s(c.minimo, c.maximo, c.valor);
    s.Raton(EVI_LBUTTONDOWN, c.izquierda ? s.d->m_rPomo.x - 1 : s.d->m_rPomo.x + s.d->m_rPomo.ancho);
    EXPECT_EQ(s.d->GetValor(), c.esperado) << c.minimo << ".." << c.maximo << " " << c.valor;
    ASSERT_EQ(s.padre->avisos.size(), 1u);
    EXPECT_EQ(s.padre->avisos[0].iCodigo, 5);
  }
}

TEST(VentanaDeslizador, ADisabledSliderIgnoresTheMouseButIsDrawn) {
  Deslizador s(0, 10, 3);
  s.d->m_bHabilitado = 0;
  s.Raton(EVI_LBUTTONDOWN, s.d->m_rPomo.x + 1);
  s.Raton(EVI_MOUSEMOVE, 90);
  s.Raton(EVI_RBUTTONDOWN, 50);
  EXPECT_EQ(s.d->GetValor(), 3);
  EXPECT_TRUE(s.padre->avisos.empty());
  Lienzo l(200, 40);
  s.g.Draw(l.ctx);
  // Value 3 puts the thumb at x = 30, and its top row is 10 + 7 = 17.
  EXPECT_EQ(l.sup.at(30, 17), Rgb(0, 0, 255)) << "the thumb's outline";
  s.d->m_bHabilitado = 1;
  s.Raton(EVI_RBUTTONDOWN, 50);
  EXPECT_EQ(s.padre->avisos.back().iCodigo, 6);
}

TEST(VentanaDeslizador, TheLabelOfTheValueIsDrawnUnderTheSlider) {
  Deslizador s(-1, 2, 0);
  const GEFuente* fuente = FuenteCompartida();
  const uint32_t ids[] = {1, 2, 3};
  s.d->SetTextos(ids, 3, fuente, 0xFFFF);
  auto vacio = [](Lienzo& l) {
    for (int32_t y = 31; y < l.h; ++y)
      for (int32_t x = 0; x < l.w; ++x)
        if (l.sup.at(x, y) != 0) return false;
    return true;
  };
  Lienzo sinTextos(200, 50);
  s.g.Draw(sinTextos.ctx);
  EXPECT_TRUE(vacio(sinTextos)) << "without a text table the labels are null";
  s.d->m_aszTextos[0] = "1";
  s.d->m_aszTextos[1] = "2";
  s.d->SetValor(-1);
  Lienzo negativo(200, 50);
  s.g.Draw(negativo.ctx);
  EXPECT_TRUE(vacio(negativo)) << "a value below zero has no label";
  // The value itself is the index, so 1 picks entry 1. Counting from the minimum -1 would pick
  // entry 2, still null, and draw nothing.
  s.d->SetValor(1);
  Lienzo uno(200, 50);
  s.g.Draw(uno.ctx);
  // Centred under the 110-wide slider: x = 55 - 4 / 2, base line 10 + 20 + 5 + 10.
  EXPECT_EQ(uno.Parte({{0, '.'}, {0xFFFF, 'W'}}, 52, 41, 56, 45), ".....\n.WWW.\n.WWW.\n.WWW.\n.....\n");
}

TEST(VentanaArrastrable, ItFollowsTheMouseAndGoesBackWhenTheCaptureIsLost) {
  ServiciosFalsos servicios;
  GestorVentanas g;
  g.Init();
  auto* raiz = NuevaVentana("raiz", 0, TRect{0, 0, 100, 100});
  g.SetRaiz(raiz);
  auto* v = new VentanaArrastrable();
  const TRect r{10, 10, 20, 20};
  v->Init("v", &r);
  raiz->MeteHijo(v);
  // The press at (15, 12) grips the window 5 right of and 2 below its corner; the move to (45, 52)
  // keeps that offset and gives (40, 50).
  g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 15, 12));
  EXPECT_EQ(v->GetCursorArrastre(), 11);
  g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 45, 52));
  EXPECT_EQ(v->GetRect().x, 40);
  EXPECT_EQ(v->GetRect().y, 50);
  g.EventoRaton(0, Raton(EVI_LBUTTONUP, 45, 52));
  EXPECT_EQ(v->GetCursorArrastre(), 0);
  EXPECT_EQ(g.GetCapturada(), nullptr);
  EXPECT_EQ(v->GetRect().x, 40) << "a finished drag stays";
  g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 45, 52));
  g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 60, 60));
  // The move to (60, 60) asks for (55, 58); losing the capture returns the window to where this
  // drag began, (40, 50), not to its first place (10, 10).
  g.AnulaCaptura();
  EXPECT_EQ(v->GetRect().x, 40);
  EXPECT_EQ(v->GetRect().y, 50);
  EXPECT_EQ(v->GetCursorArrastre(), 0);
}

}  // namespace

}  // namespace VELTA_UNICO
