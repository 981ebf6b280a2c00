// One scripted run of a small window tree on a 64 x 48 frame: mouse moves and presses, an ALT hot
// key, twenty quiet frames, a slider drag and typing into a list row; what the root was told, who
// owns the tooltip and the frame drawn at the end.
#include <gtest/gtest.h>

#include "EngineGrafico/LibreriaGrafica.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaDeslizador.h"
#include "Juego/GestorVentanas/Ventanas/VentanaLista.h"
#include "VentanasPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// Plays one fixed sequence of events against a text button, a graphic button, a slider and a
// three-row list under one recording root. The steps depend on each other: the tooltip wait needs
// the mouse resting on the graphic button, and typing needs the row picked by the double click.
// Results are checked in three ways: state read right after a step, the ordered notices gathered
// by the root, and a final frame compared pixel by pixel.
const char* kGrafico = R"(palette P
0 0 0
100 100 100
end
graphic B P 0 0
1 1 1 1 1 1
1 . . . . 1
1 . . . . 1
1 . . . . 1
1 . . . . 1
1 1 1 1 1 1
end
)";

// Gives the same help text for any position, so the tooltip test depends only on which window the
// mouse rests on.
struct BotonConAyuda : VentanaBoton {
  const char* GetTooltip(int32_t, int32_t) override { return "12"; }
};

TEST(Ventanas, AScriptedRunThroughASmallTree) {
  ServiciosFalsos servicios;
  RaizPrueba raiz;
  const GEFuente* fuente = FuenteCompartida();
  servicios.e.fuentes[14] = fuente;
  // The graphic is built from the text above into b.grl, which Carga then reads by the same name;
  // a failed build stops the test here.
  ASSERT_TRUE(raiz.construye("grl build", kGrafico, "b.grl"));
  // Declared before the window manager, so it is destroyed after it: the library is still there
  // while the button that uses its graphic goes away.
  GELibreriaGrafica lib;
  ASSERT_EQ(lib.Carga("b.grl"), 0);

  GestorVentanas g;
  g.Init();
  VentanaRegistro* r = NuevaVentana("raiz", 0, TRect{0, 0, 64, 48});
  g.SetRaiz(r);
  auto* texto = new VentanaBotonTexto();
  const TRect rTexto{2, 2, 12, 7};
  // The ampersand is not drawn: the frame shows a single glyph. It makes the 1 the hot key that
  // ALT + 1 uses below.
  texto->Init(fuente, 0xFFFF, Rgb(255, 0, 0), "&1", -1, &rTexto);
  r->MeteHijo(texto);
  auto* grafico = new BotonConAyuda();
  grafico->Init(true, false);
  grafico->SetGrafico(lib.GetGrafico("B"));
  // The 6 x 6 graphic covers x 44 to 49 and y 20 to 25, so the mouse at (44, 22) is on its painted
  // left column, not in the hollow middle.
  grafico->SetPos(44, 20);
  r->MeteHijo(grafico);
  auto* deslizador = new VentanaDeslizador();
  deslizador->Init(40, 8, 0, 4, 6);
  // The values run from 0 to 9, starting at 0, so the 5 read later can only come from the drag.
  deslizador->SetRango(0, 9, 0);
  deslizador->SetPos(2, 12);
  r->MeteHijo(deslizador);
  auto* lista = new VentanaLista();
  ASSERT_EQ(lista->Init(5, nullptr), 0);
  // A height of 15 holds the three rows of 5: they start at y 30, 35 and 40.
  lista->SetRect(TRect{2, 30, 60, 15});
  for (const char* t : {"1", "2", "3"}) {
    auto* f = new FilaListaTexto();
    f->Init(fuente, t, 4);
    lista->MeteFila(f);
  }
  r->MeteHijo(lista);

  // The position goes both to the fake services and into the event. The two must agree, or code
  // that asks for the mouse position would get a different one from the event's.
  auto raton = [&](int32_t tipo, int32_t x, int32_t y) {
    servicios.e.x = x;
    servicios.e.y = y;
    g.EventoRaton(0, Raton(tipo, x, y));
  };
  // Move, press and release over the text button make one click and give one notice, code 1, not
  // one per event.
  raton(EVI_MOUSEMOVE, 5, 4);
  raton(EVI_LBUTTONDOWN, 5, 4);
  raton(EVI_LBUTTONUP, 5, 4);
  raton(EVI_MOUSEMOVE, 44, 22);
  raton(EVI_RBUTTONDOWN, 44, 22);
  // The mouse is over the graphic button, so the second notice from the text button can only come
  // from the hot key.
  EXPECT_TRUE(g.EventoTeclado(0, Tecla(EVI_KEYDOWN, '1', MOD_ALT)));
  // The mouse must not move during these frames. The tooltip then belongs to the window under it,
  // although the last notice came from the text button.
  for (int i = 0; i < GestorVentanas::FRAMES_TOOLTIP; ++i) g.Run();
  EXPECT_EQ(g.GetDuenoTooltip(), grafico);
  EXPECT_STREQ(g.GetTooltip(), "12");
  // The slider: press its thumb, drag it 18 and then 20 pixels along the track, release.
  raton(EVI_LBUTTONDOWN, 3, 14);
  raton(EVI_MOUSEMOVE, 22, 14);
  raton(EVI_MOUSEMOVE, 24, 14);
  raton(EVI_LBUTTONUP, 24, 14);
  EXPECT_EQ(deslizador->GetValor(), 5);
  // The list: a double click on the second row's glyphs, then "45" typed into it.
  raton(EVI_LBUTTONDBLCLK, 8, 38);
  // Rows count from 0: y = 38 is 8 below the list's top, and 8 / 5 gives row 1.
  EXPECT_EQ(lista->m_nSeleccionada, 1);
  // Editing is switched on by hand and the keys go straight to the list, without passing through
  // the window manager.
  lista->Edita(true);
  int32_t r1 = 0;
  // r1 keeps only the last result, so the 1 expected below is the answer to key 13, Enter, which
  // ends the edit.
  for (const TEventoInput& e : {Tecla(EVI_CHAR, '4'), Tecla(EVI_CHAR, '5'), Tecla(EVI_KEYDOWN, 13)})
    r1 = lista->TeclaEdicion(e);
  EXPECT_EQ(r1, 1);
  lista->Edita(false);
  // The typed text replaces the old "2" and is not added to it. This has to be checked on the
  // string, since the digits in the frame are all drawn as the same 3 x 3 block and "45" would
  // look like any other pair.
  EXPECT_STREQ(lista->GetFila(1)->GetTexto(), "45");
  // The mouse back over the graphic button for the frame.
  raton(EVI_MOUSEMOVE, 44, 22);
  // The mouse left the button for the slider and the list. Setting the tooltip directly avoids
  // another run of quiet frames before drawing.
  g.SetTooltip("12", grafico);

  // Order matters as well as content. The slider's four mouse events give three notices, and the
  // list gives one for the double click and none for the typing.
  const std::vector<std::pair<Ventana*, int32_t>> esperados = {
      {texto, 1}, {grafico, 2}, {texto, 1}, {deslizador, 5}, {deslizador, 5}, {deslizador, 5}, {lista, 3}};
  // The sizes must match before the loop, which indexes both lists; a shorter list of notices
  // would be read past its end.
  ASSERT_EQ(r->avisos.size(), esperados.size());
  for (size_t i = 0; i < esperados.size(); ++i) {
    EXPECT_EQ(r->avisos[i].pHijo, esperados[i].first) << i;
    EXPECT_EQ(r->avisos[i].iCodigo, esperados[i].second) << i;
  }

  Lienzo l(64, 48);
  g.Draw(l.ctx);
  // The graphic's 100 grey is expected as 140, its lit shade with the mouse over it. The list's
  // text is bright red in the selected row and a darker red, 141, in the others.
  const std::map<uint16_t, char> leyenda{{0, '.'},
                                         {0xFFFF, 'W'},
                                         {Rgb(255, 0, 0), 'R'},
                                         {l.ctx.RGBToPixel(141, 0, 0), 'r'},
                                         {Rgb(0, 0, 255), 'U'},
                                         {Rgb(140, 140, 140), 'G'},
                                         {l.ctx.RGBToPixel(49, 62, 74), 'o'},
                                         {l.ctx.RGBToPixel(64, 64, 64), '#'}};
  // The text button's "1", the tooltip over the frame, the slider's thumb at 5, the lit graphic
  // button and the list with its second row selected and edited.
  EXPECT_EQ(l.Rejilla(leyenda),
            "................................................................\n"
            "................................................................\n"
            "................................................................\n"
            "........................................################........\n"
            ".......WWW..............................#oooooooooooooo#........\n"
            ".......WWW..............................#oooooooooooooo#........\n"
            ".......WWW..............................#oooooooooooooo#........\n"
            "........................................#oooWWWoWWWoooo#........\n"
            "........................................#oooWWWoWWWoooo#........\n"
            "........................................#oooWWWoWWWoooo#........\n"
            "........................................#oooooooooooooo#........\n"
            "........................................#oooooooooooooo#........\n"
            "........................................#oooooooooooooo#........\n"
            ".....................UUUU...............################........\n"
            ".....................U..U.......................................\n"
            ".....................U..U.......................................\n"
            ".....................U..U.......................................\n"
            ".....................U..U.......................................\n"
            ".....................UUUU.......................................\n"
            "................................................................\n"
            "............................................GGGGGG..............\n"
            "............................................G....G..............\n"
            "............................................G....G..............\n"
            "............................................G....G..............\n"
            "............................................G....G..............\n"
            "............................................GGGGGG..............\n"
            "................................................................\n"
            "................................................................\n"
            "................................................................\n"
            "................................................................\n"
            "......rrr.......................................................\n"
            "......rrr.......................................................\n"
            "......rrr.......................................................\n"
            "................................................................\n"
            "................................................................\n"
            "......RRR.RRR...................................................\n"
            "......RRR.RRR...................................................\n"
            "......RRR.RRR...................................................\n"
            "................................................................\n"
            "................................................................\n"
            "......rrr.......................................................\n"
            "......rrr.......................................................\n"
            "......rrr.......................................................\n"
            "................................................................\n"
            "................................................................\n"
            "................................................................\n"
            "................................................................\n"
            "................................................................\n");
}

}  // namespace

}  // namespace VELTA_UNICO
