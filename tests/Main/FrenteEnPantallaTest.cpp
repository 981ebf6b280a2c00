// The front end as the player sees it, from the presented frames of the real program on a copy of
// the sample (headless): the main menu's animated backdrop covers the frame and its lights change;
// no page of the main menu, no credits picture, the score page and the help draw anything over the
// frame's outer margin (a text or box that ran past the 640 x 480 picture would be cut there); the
// session page's list panel stays left of its buttons; the score labels stand clear of the medals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "CopiaMuestra.h"
#include "EngineGrafico/BitmapRLE16.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/Grafico.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/Mision/PuntuacionMision.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Support/ScratchDir.h"
// Last: Xlib's macros (None, True...) would clash with the headers above.
#include "GuionRaton.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

constexpr int kAncho = 640, kAlto = 480;
constexpr int kMargen = 4;  // the frame's outer ring, that only the pictures' frame lines reach
// Any channel above this is drawn ink (texts, button edges); the frame lines and grounds, and the
// JPEG pictures' ringing about them, stay below.
constexpr int kTinta = 180;

struct Rgb {
  int r, g, b;
};
Rgb Color(uint16_t p) {
  const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}
uint16_t A565(int r, int g, int b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

struct Foto {
  std::vector<uint16_t> px;
  bool Leida() const { return px.size() == size_t(kAncho * kAlto); }
  uint16_t at(int x, int y) const { return px[size_t(y * kAncho + x)]; }
};

Foto Captura() {
  Foto f;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  if (d && !d->read_screen(kAncho, kAlto, f.px)) f.px.clear();
  return f;
}

// The ink in the frame's outer margin: "x,y" of the first such pixel, empty when none.
std::string TintaEnMargen(const Foto& f) {
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x) {
      if (x >= kMargen && x < kAncho - kMargen && y >= kMargen && y < kAlto - kMargen) continue;
      const Rgb c = Color(f.at(x, y));
      if (std::max({c.r, c.g, c.b}) > kTinta) return std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

PantallaMenus* Menus() {
  return g_pGestorAplicacion ? dynamic_cast<PantallaMenus*>(g_pGestorAplicacion->GetPantalla(ESTADO_MENUS_PRINCIPAL))
                             : nullptr;
}

// The picture's buttons that do not stand wholly inside the frame's inner ring: their labels are
// drawn in their pictures, so a label is whole only when its button is.
std::string BotonesFuera(const Ventana& pagina) {
  std::string fuera;
  for (int32_t h = 0; h < pagina.NumHijos(); ++h) {
    const auto* b = dynamic_cast<const VentanaBoton*>(pagina.GetHijo(h));
    if (!b) continue;
    const TRect& r = b->GetRect();
    if (r.x < kMargen || r.y < kMargen || r.x + r.ancho > kAncho - kMargen || r.y + r.alto > kAlto - kMargen)
      fuera += " " + std::to_string(r.x) + "," + std::to_string(r.y) + "+" + std::to_string(r.ancho) + "x" +
               std::to_string(r.alto);
  }
  return fuera;
}

// The missions page's saved-games button keeps its corner (483, 113), ends 7 columns short of the
// picture's edge, and its label's ink lies inside it, none right of it in its rows.
void BotonPartidasDentro(const Foto& f, const std::function<void(const std::string&)>& falla) {
  const auto* pg = dynamic_cast<const PaginaMisiones*>(Menus()->GetPagina(PAG_MISIONES));
  const VentanaBoton* b = pg ? pg->GetPartidas() : nullptr;
  if (!b) return falla("the missions page has no saved-games button");
  const TRect& r = b->GetRect();
  if (r.x != 483 || r.y != 113 || r.ancho != 150 || r.alto != 24)
    return falla("the saved-games button stands at " + std::to_string(r.x) + "," + std::to_string(r.y) + "+" +
                 std::to_string(r.ancho) + "x" + std::to_string(r.alto));
  int dentro = 0;
  for (int y = r.y; y < r.y + r.alto; ++y)
    for (int x = r.x; x < kAncho; ++x) {
      const Rgb c = Color(f.at(x, y));
      if (std::max({c.r, c.g, c.b}) <= kTinta) continue;
      if (x >= r.x + r.ancho) return falla("ink right of the saved-games button at " + std::to_string(x) + "," + std::to_string(y));
      ++dentro;
    }
  if (dentro == 0) falla("the saved-games button's label is not drawn");
}

guion_raton::Guion* g_pGuion = nullptr;

void PorFrame(int32_t) {
  guion_raton::Guion& g = *g_pGuion;
  if (g.bTerminado) return;
  if (g.Avanza(g_pGestorAplicacion && g_pGestorAplicacion->GetComandoPendiente())) PideFinPrograma();
}

bool Siempre() { return true; }

class FrenteEnPantalla : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    setenv("VELTA_QUIT_AFTER_FRAMES", "3000", 1);
    g_pGuion = &guion;
    g_pfnTrasFrame = PorFrame;
  }
  void TearDown() override {
    g_pfnTrasFrame = nullptr;
    g_pGuion = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  void Falla(const std::string& s) { guion.Falla(s); }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
  guion_raton::Guion guion;  // its steps, one a frame; no X display is asked for
};

TEST_F(FrenteEnPantalla, TheBackdropCoversTheMenuItsLightsChangeAndNoPageDrawsPastThePicture) {
  Foto antesLuces;
  std::vector<uint16_t> fondo;
  std::vector<TRect> luces;
  int paginas = 0, creditos = 0, partidas = 0;
  auto& p = guion.pasos;
  p.push_back({"the main menu",
               [] { return Menus() && Menus()->GetPagina() && Menus()->GetPagina() == Menus()->GetPagina(PAG_MENU_PRINCIPAL); },
               [&] {
                 antesLuces = Captura();
                 GEAnimacionRLE16 a;
                 if (a.CargaFichero("DATA\\VIDEO\\tst.arlc") != 0) return Falla("no backdrop animation");
                 const GEBitmap& b = a.GetFondo();
                 if (b.m_uAncho != kAncho || b.m_uAlto != kAlto) return Falla("the backdrop is not 640 x 480");
                 const auto* px = reinterpret_cast<const uint16_t*>(b.m_pPixeles);
                 fondo.assign(px, px + kAncho * kAlto);
                 for (uint32_t i = 0; GESecuenciaRLE16* s = a.GetSecuencia(i); ++i)
                   if (const GEBitmapRLE16* f = s->GetFrameActual())
                     luces.push_back(TRect{int32_t(s->GetOffsetX()), int32_t(s->GetOffsetY()), int32_t(f->m_uAncho),
                                           int32_t(f->m_uAlto)});
               }});
  // Ten frames on: the even sequences have advanced six frames, the odd ones five.
  for (int i = 0; i < 3; ++i) p.push_back({"ten frames on", Siempre, [] {}});
  p.push_back({"the backdrop", Siempre, [&] {
                 const Foto f = Captura();
                 if (!f.Leida() || !antesLuces.Leida() || fondo.empty()) return Falla("no frame read");
                 // Outside the buttons and the lights the frame is the backdrop's picture.
                 int iguales = 0, gris = 0;
                 for (int i = 0; i < kAncho * kAlto; ++i) {
                   iguales += f.px[size_t(i)] == fondo[size_t(i)];
                   gris += f.px[size_t(i)] == A565(64, 64, 64);
                 }
                 if (iguales < kAncho * kAlto * 9 / 10)
                   Falla("the backdrop does not cover the frame: " + std::to_string(iguales) + " pixels of it");
                 if (gris > 0) Falla("the grey fill shows");
                 if (luces.size() < 3) Falla("fewer than three lights");
                 int cambiadas = 0;
                 for (const TRect& r : luces) {
                   bool cambia = false;
                   for (int y = r.y; y < r.y + r.alto; ++y)
                     for (int x = r.x; x < r.x + r.ancho; ++x) cambia |= f.at(x, y) != antesLuces.at(x, y);
                   cambiadas += cambia;
                 }
                 if (cambiadas < 2) Falla("the lights do not change: " + std::to_string(cambiadas));
                 const std::string t = TintaEnMargen(f);
                 if (!t.empty()) Falla("the main page draws past the picture at " + t);
               }});
  // Every other page of the main menu, shown as its button would show it.
  for (int32_t i = 0; i < NUM_PAGINAS_MENU; ++i) {
    if (i == PAG_MENU_PRINCIPAL || i == PAG_CREDITOS || i == PAG_ESCRITORIO_TUTORIAL) continue;
    p.push_back({"a page", [] { return Menus() != nullptr; }, [i] {
                   if (PaginaMenu* pg = Menus()->GetPagina(i)) Menus()->SetPagina(pg);
                 }});
    p.push_back({"the page shown", Siempre, [&, i] {
                   if (!Menus()->GetPagina(i) || Menus()->GetPagina() != Menus()->GetPagina(i)) return;
                   ++paginas;
                   const Foto f = Captura();
                   const std::string t = TintaEnMargen(f);
                   if (!t.empty()) Falla(std::string(Menus()->GetPagina()->GetClase()) + " draws past the picture at " + t);
                   const std::string fuera = BotonesFuera(*Menus()->GetPagina());
                   if (!fuera.empty()) Falla(std::string(Menus()->GetPagina()->GetClase()) + " has buttons past the picture's inner ring:" + fuera);
                   if (i == PAG_MISIONES) {
                     ++partidas;
                     BotonPartidasDentro(f, [&](const std::string& s) { Falla(s); });
                   }
                   if (i != PAG_SESIONES_RED) return;
                   // The sessions' list panel (its dark fill) ends left of CREATE and REFRESH at x 482.
                   const uint16_t panel = A565(10, 14, 24);
                   for (int y = 111; y < 350; ++y)
                     for (int x = 482; x < kAncho; ++x)
                       if (f.at(x, y) == panel)
                         return Falla("the session panel lies under the buttons at " + std::to_string(x) + "," +
                                      std::to_string(y));
                 }});
  }
  // The credits, paged through with Right: each picture covers the frame, its text inside.
  p.push_back({"the credits", Siempre, [] { Menus()->SetPagina(Menus()->GetPagina(PAG_CREDITOS)); }});
  for (int i = 0; i < PaginaCreditos::NUM_IMAGENES; ++i) {
    p.push_back({"a credits picture", Siempre, [&, i] {
                   auto* c = dynamic_cast<PaginaCreditos*>(Menus()->GetPagina());
                   const GEGrafico* g = Menus()->GetGraficoFondo();
                   if (!c || c->GetIndice() != i || !g) return Falla("credits picture " + std::to_string(i) + " not shown");
                   if (g->m_uAncho != kAncho || g->m_uAlto != kAlto) return Falla(std::string(PaginaCreditos::NombreImagen(i)) + " is not 640 x 480");
                   const Foto f = Captura();
                   const auto* px = reinterpret_cast<const uint16_t*>(g->m_pPixeles);
                   int iguales = 0;
                   for (int k = 0; k < kAncho * kAlto; ++k) iguales += f.px[size_t(k)] == px[k];
                   if (iguales != kAncho * kAlto) Falla(std::string(PaginaCreditos::NombreImagen(i)) + " does not cover the frame");
                   const std::string t = TintaEnMargen(f);
                   if (!t.empty()) Falla(std::string(PaginaCreditos::NombreImagen(i)) + " has text past its edge at " + t);
                   ++creditos;
                   platform::inject::key(*g_pAppWindow->GetVentana(), platform::vk::RIGHT, true);
                   platform::inject::key(*g_pAppWindow->GetVentana(), platform::vk::RIGHT, false);
                 }});
  }
  // The score page with five medals in every row.
  p.push_back({"the score page", Siempre, [] { g_pGestorAplicacion->PideEstado(ESTADO_MENSAJE_INTENDENCIA); }});
  p.push_back({"its medals", [] { return g_pGestorAplicacion->GetEstado() == ESTADO_MENSAJE_INTENDENCIA; }, [] {
                 PuntuacionMision r;
                 r.iTicks = 25 * 3723;
                 r.iCuenta = 2;
                 r.aValoraciones = {5, 5, 5, 5, 5, 5};
                 static_cast<PantallaMensajeIntendencia*>(g_pGestorAplicacion->GetPantalla(ESTADO_MENSAJE_INTENDENCIA))
                     ->MuestraPuntuacion(4, &r);
               }});
  p.push_back({"the score page shown", Siempre, [&] {
                 const Foto f = Captura();
                 const std::string t = TintaEnMargen(f);
                 if (!t.empty()) Falla("the score page draws past the picture at " + t);
                 // The labels' ink (light grey) is nowhere in the medals' columns, x 223 to 431, from the
                 // first row's top to the last one's bottom; the medals there are drawn.
                 const uint16_t etiqueta = A565(236, 236, 236), medalla = A565(200, 120, 40);
                 int medallas = 0;
                 for (int y = 75; y < 379; ++y)
                   for (int x = 223; x < 431; ++x) {
                     if (f.at(x, y) == etiqueta)
                       return Falla("a label crosses the medals at " + std::to_string(x) + "," + std::to_string(y));
                     medallas += f.at(x, y) == medalla;
                   }
                 if (medallas < 30 * 14 * 6 * 5 / 2) Falla("the medals are not drawn: " + std::to_string(medallas));
               }});
  // The help screen's picture.
  p.push_back({"the help", Siempre, [] { g_pGestorAplicacion->PideEstado(ESTADO_AYUDA); }});
  p.push_back({"the help shown", [] { return g_pGestorAplicacion->GetEstado() == ESTADO_AYUDA; }, [&] {
                 const Foto f = Captura();
                 int negro = 0;
                 for (uint16_t px : f.px) negro += px == 0;
                 if (negro > kAncho * kAlto / 2) return Falla("the help picture is not shown");
                 const std::string t = TintaEnMargen(f);
                 if (!t.empty()) Falla("the help draws past its picture at " + t);
               }});
  EXPECT_EQ(WinMain("-NOCONSOLE -NoLimitedFps"), 0);
  for (const std::string& f : guion.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(guion.i, guion.pasos.size()) << "stopped before: " << guion.PasoPendiente();
  // Sixteen besides the main page and the credits; the two pages on which a network game forms go
  // back to the session list without a session.
  EXPECT_EQ(paginas, 14) << "the main menu's pages";
  EXPECT_EQ(creditos, PaginaCreditos::NUM_IMAGENES);
  EXPECT_EQ(partidas, 1) << "the missions page and its saved-games button are looked at";
}

}  // namespace

}  // namespace VELTA_UNICO
