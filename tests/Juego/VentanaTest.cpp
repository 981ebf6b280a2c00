// The window base class and the window manager: layer order, mouse routing, the keyboard
// selection, ALT hot keys, capture, tooltips, visible lists and what deleting a window leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "VentanasPrueba.h"

// Compares the four fields. It stands at global scope, where TRect is named, because std::vector's
// own == finds an element's operator by argument-dependent lookup and would miss one placed in the
// test's anonymous namespace.
static bool operator==(const TRect& a, const TRect& b) {
  return a.x == b.x && a.y == b.y && a.ancho == b.ancho && a.alto == b.alto;
}

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// A manager with a 64 x 48 root window, the start of nearly all the tests here. Member order
// matters: servicios is built first and destroyed last, so the manager starts and ends while the
// fake services are still in place.
struct Arbol {
  ServiciosFalsos servicios;
  GestorVentanas g;
  VentanaRegistro* raiz = nullptr;
  Arbol() {
    g.Init();
    raiz = NuevaVentana("raiz", 0, TRect{0, 0, 64, 48});
    g.SetRaiz(raiz);
  }
  // Without padre the window goes under the root. The EXPECT matters because a refused window
  // would belong to nobody, as the caller only gets a plain pointer back.
  VentanaRegistro* Hijo(const char* nombre, int32_t capa, TRect r, Ventana* padre = nullptr) {
    VentanaRegistro* v = NuevaVentana(nombre, capa, r);
    EXPECT_TRUE((padre ? padre : raiz)->MeteHijo(v));
    return v;
  }
  std::vector<std::string> Orden(Ventana* p) const {
    std::vector<std::string> s;
    for (int32_t i = 0; i < p->NumHijos(); ++i) s.push_back(p->GetHijo(i)->GetNombre());
    return s;
  }
};

TEST(Ventana, ChildrenStayInLayerOrderAndEqualLayersKeepInsertionOrder) {
  Arbol a;
  a.Hijo("b", 5, {0, 0, 10, 10});
  a.Hijo("a", 1, {0, 0, 10, 10});
  a.Hijo("c", 5, {0, 0, 10, 10});
  a.Hijo("d", 3, {0, 0, 10, 10});
  // Inserted as b5, a1, c5, d3: the layers sort to 1, 3, 5, 5, and c stays behind b because it
  // came later.
  EXPECT_EQ(a.Orden(a.raiz), (std::vector<std::string>{"a", "d", "b", "c"}));
  // A click over both windows of layer 5 reaches the later one.
  EXPECT_STREQ(a.raiz->GetHijoEnPunto(5, 5)->GetNombre(), "c");
  Ventana* fondo = a.raiz->GetHijo(3);
  // Index 3 is c. It goes to the front of the list although its layer is still 5, so after this
  // call the list is no longer sorted by layer.
  a.raiz->PonAlFondo(fondo);
  EXPECT_EQ(a.Orden(a.raiz), (std::vector<std::string>{"c", "a", "d", "b"}));
}

TEST(Ventana, AnInsertionWhileTheChildListIsWalkedIsRefusedAndLeavesTheWindowAlone) {
  Arbol a;
  // Tries the insertion from inside Run, while the parent is walking its children. bMetida starts
  // true, so the first pass fails if Run never makes the attempt. pNueva is cleared so that one
  // attempt is made for each pointer set.
  struct Intrusa : VentanaRegistro {
    Ventana* pNueva = nullptr;
    bool bMetida = true;
    void Run() override {
      if (pNueva) bMetida = GetPadre()->MeteHijo(pNueva);
      pNueva = nullptr;
    }
  };
  auto* i = new Intrusa();
  i->Init(5, "intrusa", nullptr);
  ASSERT_TRUE(a.raiz->MeteHijo(i));
  a.Hijo("alta", 9, {0, 0, 1, 1});
  // At the end of the list and before a child of a higher layer: both refused.
  for (int32_t capa : {10, 1}) {
    // The children have layers 5 and 9, so layer 10 would go at the end and layer 1 at the front.
    // A refused window still belongs to the test, which is why a unique_ptr holds it; it is
    // destroyed at the end of each pass.
    std::unique_ptr<VentanaRegistro> nueva(NuevaVentana("nueva", capa, {}));
    i->pNueva = nueva.get();
    a.g.Run();
    EXPECT_FALSE(i->bMetida);
    EXPECT_EQ(nueva->GetPadre(), nullptr);
    EXPECT_FALSE(a.raiz->TieneHijo(nueva.get()));
  }
}

TEST(Ventana, MouseRoutingEntersLeavesAndFollowsTheCapture) {
  Arbol a;
  VentanaRegistro* izq = a.Hijo("izq", 1, {0, 0, 10, 10});
  VentanaRegistro* dcha = a.Hijo("dcha", 1, {20, 0, 10, 10});
  a.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 5, 5));
  a.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 25, 5));
  // The number in a log line is the event's iTipo (513 for the move, 514 for the button) and the
  // one after "o" is the origin passed to the manager. The second move, at x = 25, takes the mouse
  // out of izq and into dcha.
  EXPECT_EQ(izq->log, (std::vector<std::string>{"izq entra", "izq raton 513 o0", "izq sale"}));
  EXPECT_EQ(dcha->log, (std::vector<std::string>{"dcha entra", "dcha raton 513 o0"}));
  a.g.Captura(izq);
  EXPECT_EQ(a.servicios.e.nCapturas, 1);
  a.g.EventoRaton(4, Raton(EVI_LBUTTONDOWN, 25, 5));
  EXPECT_EQ(izq->log.back(), "izq raton 514 o4") << "the captured window gets it wherever the mouse is";
  a.g.Captura(dcha);
  EXPECT_EQ(izq->log.back(), "izq pierde");
  // Passing the capture from izq to dcha tells the old holder but does not call the capture
  // service again. The count of releases likewise rises only when the last holder lets go.
  EXPECT_EQ(a.servicios.e.nCapturas, 1) << "the system capture is taken once";
  a.g.LiberaCaptura(izq);
  EXPECT_EQ(a.g.GetCapturada(), dcha) << "only the holder releases";
  a.g.LiberaCaptura(dcha);
  EXPECT_EQ(a.g.GetCapturada(), nullptr);
  EXPECT_EQ(a.servicios.e.nLiberaciones, 1);
  // Outside the root nothing is routed.
  const size_t n = dcha->log.size();
  a.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 100, 100));
  EXPECT_EQ(dcha->log.size(), n);
}

TEST(Ventana, AKeyboardSelectedChildIgnoresTheMouseUntilItMoves) {
  Arbol a;
  VentanaRegistro* uno = a.Hijo("uno", 1, {0, 0, 10, 10});
  // Selecting a child from code stands for a keyboard selection: it hides the cursor and holds
  // back mouse events, even a click right over the window, until a move has been seen.
  a.raiz->SetHijoActivo(uno);
  EXPECT_TRUE(uno->EstaActiva());
  EXPECT_FALSE(a.servicios.e.bCursorVisible);
  a.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 5, 5));
  a.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 5, 5));  // the first move itself is not routed
  EXPECT_TRUE(uno->log.empty());
  EXPECT_TRUE(a.g.RatonMovido());
  // The same click as before now gets through. It ends the selection, shows the cursor again and
  // enters the window before delivering the button, hence the order of the two log lines.
  a.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 5, 5));
  EXPECT_FALSE(uno->EstaActiva());
  EXPECT_TRUE(a.servicios.e.bCursorVisible);
  EXPECT_EQ(uno->log, (std::vector<std::string>{"uno entra", "uno raton 514 o0"}));
  // A window that is not a child is not made active.
  std::unique_ptr<VentanaRegistro> ajena(NuevaVentana("ajena", 0, {}));
  a.raiz->SetHijoActivo(ajena.get());
  EXPECT_EQ(a.raiz->GetHijoActivo(), nullptr);
}

TEST(Ventana, AltHotKeysPressTheirWindowAndOtherModifiersDoNot) {
  Arbol a;
  VentanaRegistro* padre = a.Hijo("padre", 1, {0, 0, 10, 10});
  // The hot key belongs to a grandchild of the root, so the lookup has to go deeper than the
  // root's own children.
  VentanaRegistro* hijo = a.Hijo("hijo", 1, {0, 0, 5, 5}, padre);
  hijo->SetTeclaRapida('X');
  struct Caso {
    int32_t tipo;
    uint32_t mods;
    int32_t flags;
    bool rapida;
  } casos[] = {{EVI_KEYDOWN, MOD_ALT, 0, true},           {EVI_KEYDOWN, MOD_ALT | MOD_SHIFT, 0, false},
               {EVI_KEYDOWN, MOD_ALT | MOD_CONTROL, 0, false}, {EVI_KEYDOWN, 0, 0, false},
               {EVI_KEYUP, MOD_ALT, 0, false},             {EVI_KEYDOWN, MOD_ALT, 1, false}};
  // Only the first row is a hot key: key down, ALT as the sole modifier and a zero in e.b. The
  // other rows each change one of these and must reach the root instead, which logs the key but
  // reports it unused, so usado is false.
  for (const Caso& c : casos) {
    hijo->log.clear();
    a.raiz->log.clear();
    TEventoInput e = Tecla(c.tipo, 'X', c.mods);
    e.b = c.flags;
    const bool usado = a.g.EventoTeclado(0, e);
    EXPECT_EQ(usado, c.rapida);
    EXPECT_EQ(hijo->log == std::vector<std::string>{"hijo rapida"}, c.rapida);
    EXPECT_EQ(a.raiz->log.empty(), c.rapida) << "a hot key is not passed to the root";
  }
  // A focus handler takes every key.
  a.g.SetFocoTeclado(padre);
  // padre leaves bUsaTeclas false and its handler returns false, yet the manager reports the key
  // as used. The same ALT+X would have pressed hijo without the focus, so the focus is looked at
  // before the hot keys. 88 is the code of 'X'.
  EXPECT_TRUE(a.g.EventoTeclado(0, Tecla(EVI_KEYDOWN, 'X', MOD_ALT)));
  EXPECT_EQ(padre->log.back(), "padre tecla 88");
}

TEST(Ventana, TooltipsAppearOnTheTwentiethQuietFrameAndSurviveEarlyMoves) {
  Arbol a;
  VentanaRegistro* v = a.Hijo("v", 1, {0, 0, 10, 10});
  VentanaRegistro* nieto = a.Hijo("nieto", 1, {0, 0, 5, 5}, v);
  nieto->szTooltip = "del nieto";
  v->szTooltip = "ayuda";
  // The position the mouse service reports and the one carried by an event are separate values, so
  // the test sets both to the same point. At 2, 2 the point lies over both v and nieto.
  a.servicios.e.x = a.servicios.e.y = 2;
  a.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 2, 2));
  for (int i = 0; i < 19; ++i) a.g.Run();
  EXPECT_EQ(a.g.GetTooltip(), nullptr);
  a.g.Run();
  ASSERT_STREQ(a.g.GetTooltip(), "ayuda") << "the root's direct child answers, not the grandchild";
  EXPECT_EQ(a.g.GetDuenoTooltip(), v);
  for (int i = 0; i < 4; ++i) a.g.Run();
  a.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 3, 3));
  EXPECT_STREQ(a.g.GetTooltip(), "ayuda") << "a move within five frames leaves it";
  // The tooltip outlived a move four frames after it appeared. Five more frames bring the next
  // move past the limit, and that move clears it although it repeats the coordinates 3, 3.
  for (int i = 0; i < 5; ++i) a.g.Run();
  a.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 3, 3));
  EXPECT_EQ(a.g.GetTooltip(), nullptr);
  // Only its owner (or nobody in particular) clears a tooltip.
  a.g.SetTooltip("fijo", v);
  a.g.SetTooltip(nullptr, nieto);
  EXPECT_STREQ(a.g.GetTooltip(), "fijo");
  a.g.SetTooltip(nullptr, v);
  EXPECT_EQ(a.g.GetTooltip(), nullptr);
}

TEST(Ventana, TheCursorComesFromTheMouseModeOrTheHoveredWindow) {
  Arbol a;
  VentanaRegistro* v = a.Hijo("v", 1, {0, 0, 10, 10});
  v->iCursor = 7;
  a.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 2, 2));
  EXPECT_EQ(a.g.GetCursor(), 7);
  struct Modo : ManejadorModoRaton {
    int32_t n = 0;
    void EventoRaton(int32_t, Ventana*, const TEventoInput&) override { ++n; }
    int32_t GetCursor() override { return 3; }
  } modo;
  // While a mode is set, its handler gets the event and v's log does not grow, so the last entry
  // is still the earlier move. Taking the mode away brings back cursor 7 with no new mouse event,
  // since v is still the hovered window.
  a.g.SetModoRaton(&modo);
  a.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 2, 2));
  EXPECT_EQ(modo.n, 1);
  EXPECT_EQ(v->log.back(), "v raton 513 o0") << "the mode takes every mouse event";
  EXPECT_EQ(a.g.GetCursor(), 3);
  a.g.SetModoRaton(nullptr);
  EXPECT_EQ(a.g.GetCursor(), 7);
}

// --- visible lists ---------------------------------------------------------------------------

std::vector<TRect> Rects(const Ventana* v) {
  std::vector<TRect> r;
  v->GetVisibles().ParaCada([&](const TRect& q) { r.push_back(q); });
  return r;
}

TEST(Ventana, SubtractingTheMiddleLeavesFourPiecesAndAddingBackMergesOnePairAtATime) {
  ListaRectVisibles l;
  l.MeteRect({0, 0, 30, 30});
  // The cut leaves full-height strips at the left and right, then the pieces above and below the
  // hole: 300 + 300 + 100 + 100 pixels, which is 900 less the 100 removed. The comparison depends
  // on this order.
  l.RestaRect({10, 10, 10, 10});
  std::vector<TRect> r;
  l.ParaCada([&](const TRect& q) { r.push_back(q); });
  EXPECT_EQ(r, (std::vector<TRect>{{0, 0, 10, 30}, {20, 0, 10, 30}, {10, 0, 10, 10}, {10, 20, 10, 10}}));
  l.MeteRect({10, 10, 10, 10});  // merges with the piece above
  // The returned square joins {10, 0, 10, 10} into {10, 0, 10, 20}, placed last. That could join
  // {10, 20, 10, 10} as well, but one call makes one merge, so four rectangles remain instead of
  // three.
  EXPECT_EQ(l.Num(), 4);
  r.clear();
  l.ParaCada([&](const TRect& q) { r.push_back(q); });
  EXPECT_EQ(r.back(), (TRect{10, 0, 10, 20}));
}

// Every pixel of a window's clip rectangle is visible exactly when no later sibling's opaque
// rectangle covers it, and the visible rectangles never overlap.
void CompruebaInvariante(const Ventana* padre, int32_t w, int32_t h) {
  for (int32_t i = 0; i < padre->NumHijos(); ++i) {
    auto* c = static_cast<VentanaRegistro*>(padre->GetHijo(i));
    // Windows without a clip rectangle are skipped here, but they can still cover others through
    // their opaque rectangle in the loop over later siblings.
    if (!c->bRecorte) continue;
    const std::vector<TRect> vis = Rects(c);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        bool esperado = RectValido(c->GetRect()) && PuntoEnRect(c->GetRect(), x, y);
        for (int32_t j = i + 1; j < padre->NumHijos() && esperado; ++j) {
          auto* s = static_cast<VentanaRegistro*>(padre->GetHijo(j));
          if (s->bOpaco && PuntoEnRect(s->rOpaco, x, y)) esperado = false;
        }
        const auto n = std::count_if(vis.begin(), vis.end(), [&](const TRect& r) { return PuntoEnRect(r, x, y); });
        // Counting, rather than looking for a first match, is what catches overlaps: a pixel held
        // by two visible rectangles gives 2 and fails. A failed ASSERT leaves only this function,
        // so the caller has to check HasFatalFailure.
        ASSERT_EQ(n, esperado ? 1 : 0) << c->GetNombre() << " at " << x << "," << y;
      }
  }
}

TEST(Ventana, RandomInsertsRemovalsAndMovesKeepEveryVisibleList) {
  Arbol a;
  // The fixed seed repeats the same sequence from run to run, so a failing step can be reproduced.
  std::mt19937 rnd(1234);
  auto aleatorio = [&](int32_t n) { return int32_t(rnd() % uint32_t(n)); };
  // Positions reach 23, 19 and sizes 16 x 14, so no rectangle passes x = 39 or y = 33. The 48 x 40
  // grid checked after each step therefore holds them whole.
  auto rect = [&] { return TRect{aleatorio(24), aleatorio(20), 1 + aleatorio(16), 1 + aleatorio(14)}; };
  std::vector<std::unique_ptr<VentanaRegistro>> fuera;
  for (int paso = 0; paso < 300; ++paso) {
    const int32_t op = aleatorio(4);
    // Forcing an insertion below two children means the other branches have a child to pick and
    // never ask for a random number modulo zero.
    if (op == 0 || a.raiz->NumHijos() < 2) {
      auto* v = NuevaVentana("v", aleatorio(4), rect());
      // The flags and the opaque rectangle are set before MeteHijo, so the insertion already sees
      // their final values.
      v->bRecorte = aleatorio(2);
      v->bOpaco = aleatorio(2);
      v->rOpaco = rect();
      a.raiz->MeteHijo(v);
    } else if (op == 1) {
      auto* v = static_cast<VentanaRegistro*>(a.raiz->GetHijo(aleatorio(a.raiz->NumHijos())));
      a.raiz->SacaHijo(v);
      // A removed window belongs to the caller. Keeping them all until the end of the test leaves
      // them alive through the later steps.
      fuera.emplace_back(v);
    } else if (op == 2) {
      auto* v = static_cast<VentanaRegistro*>(a.raiz->GetHijo(aleatorio(a.raiz->NumHijos())));
      // Writing rOpaco tells nobody, so it must come before SetRect, the call that gives the tree
      // its chance to rebuild the visible lists.
      v->rOpaco = rect();
      v->SetRect(rect());
    } else {
      // Deletes the child while it is still in the tree, so its destructor has to unhook it and
      // give back the area it covered.
      delete a.raiz->GetHijo(aleatorio(a.raiz->NumHijos()));
    }
    CompruebaInvariante(a.raiz, 48, 40);
    if (HasFatalFailure()) return;
  }
}

// --- nothing stale ---------------------------------------------------------------------------

TEST(Ventana, DeletingOrRemovingWindowsLeavesNothingThatPointsAtThem) {
  // The cases are: delete the leaf, delete the branch above it, take the branch out alive, and
  // take out the whole root. hoja holds the capture and the focus while rama owns the tooltip, so
  // case 0 leaves the tooltip's owner in place.
  for (int caso = 0; caso < 4; ++caso) {
    Arbol a;
    VentanaRegistro* rama = a.Hijo("rama", 1, {0, 0, 20, 20});
    VentanaRegistro* hoja = a.Hijo("hoja", 1, {0, 0, 10, 10}, rama);
    a.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 5, 5));  // both hovered
    a.raiz->SetHijoActivo(rama);
    a.g.Captura(hoja);
    a.g.SetFocoTeclado(hoja);
    a.g.SetTooltip("t", rama);
    std::unique_ptr<VentanaRegistro> sacada;
    switch (caso) {
      case 0: delete hoja; break;
      case 1: delete rama; break;
      case 2:
        a.raiz->SacaHijo(rama);
        sacada.reset(rama);
        break;
      // Once the manager has let go of the root, the test must delete it. sacada is declared after
      // a, so the window goes before the manager does.
      default: a.g.SetRaiz(nullptr); sacada.reset(a.raiz); break;
    }
    EXPECT_EQ(a.g.GetCapturada(), nullptr) << caso;
    EXPECT_EQ(a.g.GetFocoTeclado(), nullptr) << caso;
    EXPECT_EQ(a.servicios.e.nLiberaciones, 1) << caso;
    if (caso != 0) {
      EXPECT_EQ(a.g.GetDuenoTooltip(), nullptr) << caso;
    }
    if (caso == 1 || caso == 2) {
      EXPECT_EQ(a.raiz->GetHijoActivo(), nullptr) << caso;
      EXPECT_EQ(a.raiz->GetHijoRaton(), nullptr) << caso;
    } else if (caso == 0) {
      EXPECT_EQ(rama->GetHijoRaton(), nullptr);
    }
    // Routing, running and drawing touch only what is left (ASan watches).
    a.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 5, 5));
    a.g.EventoTeclado(0, Tecla(EVI_KEYDOWN, 'A'));
    a.g.Run();
    if (sacada) {
      EXPECT_EQ(sacada->GetGestor(), nullptr) << "a window out of the tree keeps no manager";
      // The manager must be cleared in the children too, not only in the window taken out.
      for (int32_t i = 0; i < sacada->NumHijos(); ++i) EXPECT_EQ(sacada->GetHijo(i)->GetGestor(), nullptr);
    }
  }
}

TEST(Ventana, AWindowDeletedByItsSiblingDuringTheRunIsSkipped) {
  Arbol a;
  struct Verdugo : VentanaRegistro {
    Ventana* pVictima = nullptr;
    void Run() override {
      // Both windows have layer 1 and the executioner was inserted first, so it runs before its
      // victim and deletes the very window the walk would visit next. Clearing the pointer makes
      // the delete in the second Run a harmless no-op.
      delete pVictima;
      pVictima = nullptr;
    }
  };
  auto* v = new Verdugo();
  v->Init(1, "verdugo", nullptr);
  a.raiz->MeteHijo(v);
  struct Contador : VentanaRegistro {
    int* n;
    void Run() override { ++*n; }
  };
  int n = 0;
  auto* victima = new Contador();
  victima->n = &n;
  victima->Init(1, "victima", nullptr);
  a.raiz->MeteHijo(victima);
  v->pVictima = victima;
  a.g.Run();
  EXPECT_EQ(n, 0);
  EXPECT_EQ(a.raiz->NumHijos(), 1);
  a.g.Run();
}

TEST(Ventana, TheTooltipGoesAboveTheCursorWhenItDoesNotFitBelowAndLeftAtTheRightEdge) {
  Arbol a;
  const GEFuente* fuente = FuenteCompartida();
  // The fake service returns null for font numbers not in this map, so the tooltip's font has to
  // be entered under 14.
  a.servicios.e.fuentes[14] = fuente;
  Lienzo l(64, 48);
  a.servicios.e.x = 60;
  a.servicios.e.y = 40;
  a.g.SetTooltip("12", nullptr);
  a.g.Draw(l.ctx);
  // The colours go through the context's own conversion, so the legend matches the pixel format of
  // the surface.
  const std::map<uint16_t, char> leyenda{
      {0, '.'}, {l.ctx.RGBToPixel(49, 62, 74), 'o'}, {l.ctx.RGBToPixel(64, 64, 64), '#'}, {0xFFFF, 'W'}};
  // "12" (8 x 3) grown by 4 does not fit at y + 66: it goes to y - 12; of its 16 columns from
  // x = 56 only 8 show, so it moves 8 to the left with its text.
  EXPECT_EQ(l.Parte(leyenda, 46, 20, 63, 32),
            "..................\n"
            "..################\n"
            "..#oooooooooooooo#\n"
            "..#oooooooooooooo#\n"
            "..#oooooooooooooo#\n"
            "..#oooWWWoWWWoooo#\n"
            "..#oooWWWoWWWoooo#\n"
            "..#oooWWWoWWWoooo#\n"
            "..#oooooooooooooo#\n"
            "..#oooooooooooooo#\n"
            "..#oooooooooooooo#\n"
            "..################\n"
            "..................\n");
  // Not drawn on a briefing screen, with the preference off, or during a demo's playback.
  for (int caso = 0; caso < 3; ++caso) {
    Lienzo otro(64, 48);
    // Each pass turns off one condition and leaves the other two as they must be for drawing. The
    // tooltip set earlier is still there, so an empty surface is due to that condition alone.
    a.servicios.e.iEstado = caso == 0 ? 10 : 1;
    a.servicios.e.bTooltips = caso != 1;
    a.servicios.e.bReproduciendo = caso == 2;
    a.g.Draw(otro.ctx);
    // The legend knows only 0, so a pixel drawn in another colour reads back as '?' and is found
    // here.
    EXPECT_EQ(otro.Rejilla({{0, '.'}}).find_first_not_of(".\n"), std::string::npos) << caso;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
