// Graphic, text and check-box buttons: what they tell their parent, their hit area and drawing.
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"

#include <gtest/gtest.h>

#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "VentanasPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// A 4 x 3 graphic whose left column is transparent; colour 1 is (100, 100, 100).
const char* kBoton = R"(palette P
0 0 0
100 100 100
end
graphic B P 0 0
. 1 1 1
. 1 1 1
. 1 1 1
end
)";

// The shared setup has a parent 16 x 8 window that records what its children tell it. Members are
// destroyed in reverse order, so the manager goes before the library that owns the graphics the
// buttons point to.
struct Entorno {
  ServiciosFalsos servicios;
  RaizPrueba raiz;
  GELibreriaGrafica lib;
  GestorVentanas g;
  VentanaRegistro* padre = nullptr;
  Entorno() {
    // The library has to be built before Carga can find it by name. EXPECT is used here because
    // gtest's ASSERT macros contain a return that a constructor does not accept.
    EXPECT_TRUE(raiz.construye("grl build", kBoton, "b.grl"));
    EXPECT_EQ(lib.Carga("b.grl"), 0);
    g.Init();
    padre = NuevaVentana("padre", 0, TRect{0, 0, 16, 8});
    g.SetRaiz(padre);
  }
  template <class T>
  T* Mete(T* v) {
    EXPECT_TRUE(padre->MeteHijo(v));
    return v;
  }
  // Keeps just the codes, in order of arrival; the sender and the data of each notice are dropped.
  std::vector<int32_t> Codigos() const {
    std::vector<int32_t> c;
    for (const auto& a : padre->avisos) c.push_back(a.iCodigo);
    return c;
  }
};

// A left press or double click sends 1 and a right one sends 2, while a move sends nothing. The
// hot key and Pulsa both count as a left press, which gives 1, 1, 2, 2, then 1, 1.
TEST(VentanaBoton, PressesReachTheParentAndTransparentPixelsDoNotTakeTheMouse) {
  Entorno e;
  auto* b = new VentanaBoton();
  b->Init(false, false);
  b->SetGrafico(e.lib.GetGrafico("B"));
  b->SetPos(2, 2);
  e.Mete(b);
  EXPECT_EQ(b->GetRect().ancho, 4);
  // The point is taken relative to the button: (2, 2) minus the position (2, 2) is column 0, the
  // transparent one, and x = 3 falls on column 1, which is solid.
  EXPECT_FALSE(b->Contiene(2, 2)) << "transparent column";
  EXPECT_TRUE(b->Contiene(3, 2));
  for (int32_t tipo : {EVI_LBUTTONDOWN, EVI_LBUTTONDBLCLK, EVI_RBUTTONDOWN, EVI_RBUTTONDBLCLK, EVI_MOUSEMOVE})
    e.g.EventoRaton(0, Raton(tipo, 3, 3));
  e.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 2, 3));  // on the transparent column: not the button
  b->TeclaRapida(0);
  b->Pulsa();
  EXPECT_EQ(e.Codigos(), (std::vector<int32_t>{1, 1, 2, 2, 1, 1}));
  // With the rectangular area set, the pixels no longer matter and the same point (2, 2) is a hit.
  b->m_bAreaRectangular = 1;
  EXPECT_TRUE(b->Contiene(2, 2));
  b->SetGrafico(nullptr);
  // The centre minus half the default size: 10 - 10 / 2 = 5.
  b->SetPosCentro(10, 10);
  EXPECT_EQ(b->GetRect().x, 5) << "10 x 10 without a graphic";
}

TEST(VentanaBoton, AnOverlayShowsItsGraphicOnlyUnderTheMouseAndAnAlwaysVisibleOneLightsUp) {
  Entorno e;
  // Highlighting shows as 100 turning into 140 in each channel. Magenta is what a button without a
  // graphic paints over its rectangle.
  const std::map<uint16_t, char> leyenda{{0, '.'}, {Rgb(100, 100, 100), 'g'}, {Rgb(140, 140, 140), 'G'},
                                         {Rgb(255, 0, 255), 'M'}};
  auto* overlay = new VentanaBoton();
  overlay->Init(false, false);
  overlay->SetGrafico(e.lib.GetGrafico("B"));
  overlay->SetPos(0, 0);
  e.Mete(overlay);
  auto* siempre = new VentanaBoton();
  siempre->Init(true, false);
  siempre->SetGrafico(e.lib.GetGrafico("B"));
  siempre->SetPos(5, 0);
  e.Mete(siempre);
  auto* sin = new VentanaBoton();
  sin->Init(true, false);
  sin->SetRect(TRect{10, 0, 2, 2});
  e.Mete(sin);
  Lienzo antes(13, 3);
  e.g.Draw(antes.ctx);
  EXPECT_EQ(antes.Rejilla(leyenda),
            "......ggg.MM.\n"
            "......ggg.MM.\n"
            "......ggg....\n");
  e.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 1, 1));
  e.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 7, 1));  // out of the overlay, into the other one
  // The move to x = 7 has left the overlay dark again, so it is lit by hand; both buttons are then
  // lit in a single picture. The overlay shows its plain colour (g) and the always visible one the
  // brighter G.
  overlay->RatonEntra();
  Lienzo despues(13, 3);
  e.g.Draw(despues.ctx);
  EXPECT_EQ(despues.Rejilla(leyenda),
            ".ggg..GGG.MM.\n"
            ".ggg..GGG.MM.\n"
            ".ggg..GGG....\n");
}

// Plain windows in between: their walks pass over subtrees with nothing to run or draw, and take
// them up again as soon as a button lights, a window arrives or a class of its own draws.
TEST(VentanaBoton, PlainWindowsStillRunAndDrawWhatChangesUnderThem) {
  Entorno e;
  const std::map<uint16_t, char> leyenda{{0, '.'}, {Rgb(100, 100, 100), 'g'}, {Rgb(140, 140, 140), 'G'},
                                         {Rgb(255, 0, 255), 'M'}};
  std::vector<std::string> log;
  // Logs before calling the base, so the log follows the order in which the walk enters the
  // windows.
  struct Registra : Ventana {
    std::vector<std::string>* log = nullptr;
    void Run() override {
      log->push_back(std::string(GetNombre()) + " run");
      Ventana::Run();
    }
    void Draw(GEContextoGrafico& ctx) override {
      log->push_back(std::string(GetNombre()) + " draw");
      Ventana::Draw(ctx);
    }
  };
  // Overrides Draw but not Run, so it adds a draw line to the log and no run line.
  struct BotonPropio : VentanaBoton {
    std::vector<std::string>* log = nullptr;
    void Draw(GEContextoGrafico& ctx) override {
      log->push_back("propio draw");
      VentanaBoton::Draw(ctx);
    }
  };
  auto registra = [&](const char* nombre, Ventana* padre) {
    auto* v = new Registra();
    v->log = &log;
    v->Init(0, nombre, nullptr);
    EXPECT_TRUE(padre->MeteHijo(v));
    return v;
  };
  auto* raiz = new Ventana();
  const TRect rr{0, 0, 16, 3};
  raiz->Init(0, "raiz", &rr);
  // The new root goes in before the old one is deleted, so the manager is never left holding a
  // deleted window. SetRaiz does not delete the root it replaces.
  e.g.SetRaiz(raiz);
  delete e.padre;
  e.padre = nullptr;
  auto* panel = new Ventana();
  panel->Init(0, "panel", &rr);
  raiz->MeteHijo(panel);
  VentanaBoton* botones[2];
  for (int32_t i = 0; i < 2; ++i) {
    botones[i] = new VentanaBoton();
    botones[i]->Init(false, false);
    botones[i]->SetGrafico(e.lib.GetGrafico("B"));
    // The buttons start at x = 0 and x = 5, and column 0 of each is transparent, so when lit they
    // fill columns 1 to 3 and 6 to 8.
    botones[i]->SetPos(5 * i, 0);
    panel->MeteHijo(botones[i]);
  }
  // One frame: the log is cleared first, so it holds this frame's calls alone, and a fresh canvas
  // keeps earlier pixels out of the result.
  auto marco = [&] {
    log.clear();
    e.g.Run();
    Lienzo l(10, 1);
    e.g.Draw(l.ctx);
    return l.Rejilla(leyenda);
  };
  EXPECT_EQ(marco(), "..........\n");
  e.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 1, 0));
  EXPECT_EQ(marco(), ".ggg......\n");
  e.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 7, 0));
  EXPECT_EQ(marco(), "......ggg.\n");
  // Inside the 16 x 3 root but outside both buttons, so the lit one goes dark.
  e.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 15, 2));
  EXPECT_EQ(marco(), "..........\n");
  EXPECT_TRUE(log.empty());
  // Arrivals deep under plain windows and under an unlit button, in walk order.
  registra("a", panel);
  registra("b", botones[1]);
  EXPECT_EQ(marco(), "..........\n");
  // The order is that of the tree, not of arrival: b hangs from the second button, which comes
  // before a among the panel's children. That button is unlit, yet its child still runs and draws.
  EXPECT_EQ(log, (std::vector<std::string>{"b run", "a run", "b draw", "a draw"}));
  auto* propio = new BotonPropio();
  propio->log = &log;
  propio->Init(false, false);
  propio->SetGrafico(e.lib.GetGrafico("B"));
  propio->SetPos(0, 0);
  botones[0]->MeteHijo(propio);
  marco();
  EXPECT_EQ(log, (std::vector<std::string>{"b run", "a run", "propio draw", "b draw", "a draw"}));
  // Leaving: nothing of them is called again.
  delete botones[1];
  delete propio;
  marco();
  // b left the walk together with the button it hung from.
  EXPECT_EQ(log, (std::vector<std::string>{"a run", "a draw"}));
  e.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 2, 0));
  EXPECT_EQ(marco(), ".ggg......\n");
}

TEST(VentanaBotonTexto, TheHotKeyIsTheCharacterAfterTheFirstAmpersand) {
  ServiciosFalsos servicios;
  struct Caso {
    const char* texto;
    int32_t tecla;
    int32_t esperada;
  } casos[] = {{"Salir", -1, -1}, {"&Xenon", -1, 'X'}, {"so&lo&s", -1, 'l'},
               {"&Abc", 'Q', 'Q'}, {"fin&", -1, -1},   {nullptr, -1, -1}};
  // A code passed to Init wins over the text, and -1 asks for the marked character. That character
  // keeps its case ('l' stays lower case), and an ampersand at the very end marks nothing.
  for (const Caso& c : casos) {
    VentanaBotonTexto b;
    b.Init(nullptr, 0, 0, c.texto, c.tecla, nullptr);
    EXPECT_EQ(b.GetTeclaRapidaCodigo(), c.esperada) << (c.texto ? c.texto : "(null)");
  }
}

TEST(VentanaBotonTexto, ADisabledButtonIgnoresPressesButItsHotKeyStillPressesIt) {
  Entorno e;
  auto* b = new VentanaBotonTexto();
  const TRect r{0, 0, 10, 5};
  b->Init(nullptr, 0, 0, "&X", -1, &r);
  e.Mete(b);
  b->m_bHabilitado = 0;
  e.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 1, 1));
  e.g.EventoRaton(0, Raton(EVI_RBUTTONDOWN, 1, 1));
  EXPECT_TRUE(e.Codigos().empty());
  // The key event reports that it was taken, and the parent gets the same code 1 as for a left
  // press.
  EXPECT_TRUE(e.g.EventoTeclado(0, Tecla(EVI_KEYDOWN, 'X', MOD_ALT)));
  EXPECT_EQ(e.Codigos(), (std::vector<int32_t>{1}));
}

TEST(VentanaBotonTexto, TextIsCentredAndGreyedWhenDisabled) {
  Entorno e;
  const GEFuente* fuente = FuenteCompartida();
  auto* b = new VentanaBotonTexto();
  const TRect r{0, 0, 12, 5};
  b->Init(fuente, Rgb(255, 255, 255), Rgb(255, 0, 0), "1", -1, &r);
  e.Mete(b);
  Lienzo l(12, 5);
  e.g.Draw(l.ctx);
  const std::map<uint16_t, char> leyenda{{0, '.'}, {0xFFFF, 'W'}, {Rgb(255, 0, 0), 'R'}, {Rgb(32, 32, 32), 'g'},
                                         {Rgb(159, 159, 159), 'w'}};
  // Box 4 x 3 (advance with spacing) centred: x = 6 - 2 = 4, baseline = 2 - 1 + 3 = 4.
  EXPECT_EQ(l.Rejilla(leyenda),
            "............\n"
            "....WWW.....\n"
            "....WWW.....\n"
            "....WWW.....\n"
            "............\n");
  b->RatonEntra();
  Lienzo resaltado(12, 5);
  e.g.Draw(resaltado.ctx);
  // Each row is 12 characters plus a line break, so offset 13 is the start of row 1.
  EXPECT_EQ(resaltado.Rejilla(leyenda).substr(13, 12), "....RRR.....");
  b->m_bHabilitado = 0;
  Lienzo gris(12, 5);
  e.g.Draw(gris.ctx);
  // The mouse is still over the button, but disabled wins over the highlight and no red appears.
  // The text keeps its 3 x 3 cells, and a darker grey shows in the column to its right and the row
  // below.
  EXPECT_EQ(gris.Rejilla(leyenda),
            "............\n"
            "....wwwg....\n"
            "....wwwg....\n"
            "....wwwg....\n"
            "....gggg....\n");
}

TEST(VentanaCasilla, TheBoxTogglesBeforeTheParentIsTold) {
  Entorno e;
  // Reads the box at the very moment of the notice; looking after the event could not tell which
  // of the two came first. The cast holds because the check box is this parent's sole child.
  struct Padre : VentanaRegistro {
    std::vector<bool> vistas;
    void EventoHijo(Ventana* h, int32_t c, int32_t d) override {
      vistas.push_back(static_cast<VentanaCasilla*>(h)->m_bMarcada);
      VentanaRegistro::EventoHijo(h, c, d);
    }
  };
  auto* p = new Padre();
  const TRect rp{0, 0, 40, 20};
  p->Init(0, "p", &rp);
  e.g.SetRaiz(p);
  delete e.padre;
  // Codigos reads the notices through e.padre, so it must point to the new root.
  e.padre = p;
  auto* c = new VentanaCasilla();
  const TRect r{0, 0, 30, 20};
  c->Init(nullptr, 0, 0, "c", false, -1, &r);
  p->MeteHijo(c);
  e.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 1, 1));
  e.g.EventoRaton(0, Raton(EVI_RBUTTONDOWN, 1, 1));
  // Both mouse buttons toggle the box, left to true and right back to false, though their codes
  // differ.
  EXPECT_EQ(p->vistas, (std::vector<bool>{true, false}));
  EXPECT_EQ(e.Codigos(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(c->GetAncho(), 25) << "the text width (no font) plus the box";
}

}  // namespace

}  // namespace VELTA_UNICO
