// The manual and objectives book: its file read into pages (quoted passages, key references,
// pictures), paging by keys, buttons and links, the two line layouts, leaving it, and the
// objectives page laid out from the player information.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "EngineGrafico/DatosPrueba.h"
#include "EngineGrafico/Fuente.h"
#include "Interfaz/Manual.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/Intendencia/Int_InfoJug.h"
#include "Juego/VentanasPrueba.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

constexpr int32_t VK_ESCAPE = 0x1B, VK_IZQUIERDA = 0x25, VK_DERECHA = 0x27;

// The book's services: an 8-pixel font, one known key, and the count of its leavings.
struct Entorno {
  static inline Entorno* s_p = nullptr;
  prueba::RaizPrueba raiz;
  prueba::ServiciosFalsos ventanas;
  std::unique_ptr<GEFuente> fuente;
  int32_t nSalidas = 0;
  test_support::ScopedValue<TServiciosInterfaz> servicios{g_ServiciosInterfaz, g_ServiciosInterfaz};

  Entorno() {
    s_p = this;
    std::filesystem::create_directories(raiz.dir / "DATA/INTERFAZ");
    EXPECT_TRUE(raiz.construye("font build", "builtin 0x20 0x7E\n", "letras.fnm"));
    fuente = FontFactory("letras.fnm");
    g_ServiciosInterfaz.fnFuenteManual = []() -> const GEFuente* { return s_p->fuente.get(); };
    g_ServiciosInterfaz.fnSalDelManual = [] { ++s_p->nSalidas; };
    g_ServiciosInterfaz.fnTeclaDeEvento = [](const char* sz, char* szTexto, int32_t n) {
      if (std::strcmp(sz, "QUICK_SAVE") != 0) return false;
      std::snprintf(szTexto, size_t(n), "KEY_F5");
      return true;
    };
  }
  ~Entorno() { s_p = nullptr; }
  void Texto(const std::string& s) const { raiz.escribe("DATA/INTERFAZ/MANUAL.TXT", s); }
};

TEventoInput Tecla(int32_t vk) { return TEventoInput{EVI_KEYDOWN, vk, 0, 0, 0, 0}; }
TEventoInput Raton(int32_t tipo, int32_t x, int32_t y) { return TEventoInput{tipo, x, y, 0, 0, 0}; }

const ElementoManualTexto* TextoDe(const PaginaManual& p, size_t i) {
  return i < p.Elementos().size() ? dynamic_cast<const ElementoManualTexto*>(p.Elementos()[i].get()) : nullptr;
}

// Page one: a centred text with loose words, a known and an unknown key, a passage that runs over
// two line ends (the second next line begins with its closing quote), and a picture; page two a
// linked text, ending with the file.
constexpr const char* kLibro =
    "UNO\r\n"
    "TEXTFMT ---- 0 1 sobran campos\r\n"
    "\"Pulsa\" sueltas #key QUICK_SAVE \" o\" #key NADA_DE_NADA \" para\r\n"
    "\r\n"
    "grabar la partida\r\n"
    "\"\r\n"
    "ENDTEXTFMT\r\n"
    "GFX ---- Dibujo OTRA.GRL 10 20\r\n"
    "TEXTFMT ---- 25 0\r\n"
    "\"Debajo\"\r\n"
    "ENDTEXTFMT\r\n"
    "ENDTOKEN\r\n"
    "\r\n"
    "DOS\r\n"
    "una linea que no cuenta\r\n"
    "TEXTFMT UNO 3 0\r\n"
    "\"Volver\"\r\n"
    "ENDTEXTFMT\r\n";

TEST(Manual, TheFileGivesPagesWithTheirTextsKeysAndPictures) {
  Entorno e;
  e.Texto(kLibro);
  CManual m;
  ASSERT_EQ(m.Init(), 0);
  ASSERT_EQ(m.GetNumPaginas(), 3);
  EXPECT_EQ(m.GetPagina(0)->GetTitulo(), "UNO");
  EXPECT_EQ(m.GetPagina(1)->GetTitulo(), "DOS");
  EXPECT_EQ(m.GetPagina(2)->GetTitulo(), "OBJETIVOS") << "the objectives page closes the book";
  const PaginaManual& uno = *m.GetPagina(0);
  EXPECT_TRUE(uno.TieneGraficos());
  ASSERT_EQ(uno.Elementos().size(), 3u);
  ASSERT_NE(TextoDe(uno, 0), nullptr);
  EXPECT_EQ(TextoDe(uno, 0)->GetTexto(), "Pulsa KEY_F5 o NADA_DE_NADA para grabar la partida");
  auto* gfx = dynamic_cast<const ElementoManualGfx*>(uno.Elementos()[1].get());
  ASSERT_NE(gfx, nullptr);
  EXPECT_EQ(gfx->GetNombreGrafico(), "Dibujo");
  EXPECT_EQ(gfx->GetX(), 10);
  EXPECT_EQ(gfx->GetY(), 20);
  const PaginaManual& dos = *m.GetPagina(1);
  EXPECT_FALSE(dos.TieneGraficos());
  ASSERT_EQ(dos.Elementos().size(), 1u);
  EXPECT_TRUE(TextoDe(dos, 0)->TieneEnlace());
  EXPECT_EQ(TextoDe(dos, 0)->GetEnlace(), "UNO");
  EXPECT_EQ(TextoDe(dos, 0)->GetTexto(), "Volver");
  // Words fill lines of 140 pixels (17 letters of 8) and a word never breaks.
  EXPECT_EQ(TextoDe(uno, 0)->Lineas(e.fuente.get(), CManual::ANCHO_LINEA),
            (std::vector<std::string>{"Pulsa KEY_F5 o", "NADA_DE_NADA para", "grabar la partida"}));
  ElementoManualTexto largo("Supercalifragilisticoespialidoso y mas", 0, false);
  EXPECT_EQ(largo.Lineas(e.fuente.get(), CManual::ANCHO_LINEA),
            (std::vector<std::string>{"Supercalifragilisticoespialidoso", "y mas"}));
}

// A page with a picture has 23 lines (its text at line 25 has no place), one without 32.
TEST(Manual, ThePicturePageHasTheShortLayout) {
  Entorno e;
  e.Texto(kLibro);
  CManual m;
  ASSERT_EQ(m.Init(), 0);
  m.Entra();
  int32_t x = 0, y = 0;
  EXPECT_EQ(m.GetNumLineas(), 23);
  EXPECT_TRUE(m.PosLinea(22, x, y));
  EXPECT_EQ(x, 224);
  EXPECT_EQ(y, 277);
  EXPECT_FALSE(m.PosLinea(25, x, y));
  m.MuestraPagina(1);
  EXPECT_EQ(m.GetNumLineas(), 32);
  EXPECT_TRUE(m.PosLinea(25, x, y));
  EXPECT_EQ(y, 190);
  m.Sale();
}

TEST(Manual, KeysButtonsAndLinksTurnThePages) {
  Entorno e;
  e.Texto(kLibro);
  CManual m;
  ASSERT_EQ(m.Init(), 0);
  m.Entra();
  m.Evento(Tecla(VK_IZQUIERDA));
  EXPECT_EQ(m.GetPaginaActual(), 0) << "not below the first page";
  m.Evento(Tecla(VK_DERECHA));
  m.Evento(Tecla(VK_DERECHA));
  m.Evento(Tecla(VK_DERECHA));
  EXPECT_EQ(m.GetPaginaActual(), 2) << "not past the last page";
  m.BotonPulsado(CManual::BOTON_MENU_PRINCIPAL);
  EXPECT_EQ(m.GetPaginaActual(), 0);
  m.BotonPulsado(CManual::BOTON_MISION);
  EXPECT_EQ(m.GetPaginaActual(), 2);
  m.IrAPagina("DOS");
  EXPECT_EQ(m.GetPaginaActual(), 1);
  m.IrAPagina("dos");
  EXPECT_EQ(m.GetPaginaActual(), 0) << "titles match exactly; no match is the first page";
  m.IrAPagina(nullptr);
  EXPECT_EQ(m.GetPaginaActual(), 0);
  // Page two's link sits on line 3 (x 44, y 95): a press in its box (the 13 pixels above y) goes
  // to page one; the line above it does nothing.
  m.MuestraPagina(1);
  const TPunto o = m.GetOrigen();
  EXPECT_EQ(o.x, 0) << "no background: the book at the corner";
  m.Evento(Raton(EVI_MOUSEMOVE, o.x + 50, o.y + 75));
  EXPECT_EQ(m.GetLineaRaton(), 2);
  m.Evento(Raton(EVI_LBUTTONDOWN, o.x + 50, o.y + 75));
  EXPECT_EQ(m.GetPaginaActual(), 1);
  m.Evento(Raton(EVI_MOUSEMOVE, o.x + 50, o.y + 90));
  EXPECT_EQ(m.GetLineaRaton(), 3);
  m.Evento(Raton(EVI_LBUTTONDOWN, o.x + 50, o.y + 90));
  EXPECT_EQ(m.GetPaginaActual(), 0);
  m.RatonFuera();
  EXPECT_EQ(m.GetLineaRaton(), -1);
  // Escape and a right press leave the book.
  m.Evento(Tecla(VK_ESCAPE));
  m.Evento(Raton(EVI_RBUTTONDOWN, 5, 5));
  EXPECT_EQ(e.nSalidas, 2);
  m.Sale();
  EXPECT_FALSE(m.EstaActivo());
}

// Without its files the book holds the objectives page alone, at the corner, and its buttons
// have no graphics; it is made all the same.
TEST(Manual, WithoutItsFilesTheBookIsTheObjectivesPage) {
  Entorno e;
  test_support::LogCapture log;
  CManual m;
  ASSERT_EQ(m.Init(), 0);
  EXPECT_EQ(m.GetNumPaginas(), 1);
  EXPECT_EQ(m.GetPagina(0)->GetTitulo(), "OBJETIVOS");
  EXPECT_EQ(m.GetFondo(), nullptr);
  for (int32_t i = 0; i < CManual::NUM_BOTONES; ++i) EXPECT_EQ(m.GetBoton(i)->GetGrafico(), nullptr);
  EXPECT_TRUE(log.contains("MANUAL.TXT")) << log.text;
}

// The objectives page: titles at lines 0 and 16; each shown objective from line 1 takes
// (width / 120) + 1 lines beside its box and is left out from line 15 on (those after it too);
// clues from line 17 take (width / 140) + 1; hidden infos take nothing; an achieved objective
// gets its tick.
TEST(Manual, TheObjectivesPageLaysOutTheShownInfos) {
  Entorno e;
  CManual m;
  ASSERT_EQ(m.Init(), 0);
  m.Entra();
  CIntInfoJug info;
  auto Info = [&](int32_t tipo, bool visible, bool conseguido, size_t letras) {
    CIntInfoJug::TInfo i;
    i.iTipo = tipo;
    i.bVisible = visible;
    i.bConseguido = conseguido;
    i.sTexto = std::string(letras, 'a');
    for (size_t k = 7; k < letras; k += 8) i.sTexto[k] = ' ';  // words of 7 letters
    info.m_Infos.push_back(i);
  };
  const int32_t O = CIntInfoJug::TI_OBJETIVO, P = CIntInfoJug::TI_PISTA;
  Info(O, true, true, 10);    // 80 px: line 1, ticked
  Info(O, true, false, 40);   // 320 px: lines 2 to 4
  Info(O, false, false, 40);  // hidden
  Info(P, true, false, 20);   // 160 px: lines 17, 18
  Info(O, true, false, 100);  // 800 px: lines 5 to 11
  Info(O, true, false, 30);   // 240 px: lines 12 to 14
  Info(O, true, false, 5);    // line 15: left out
  Info(P, true, false, 5);    // line 19
  Info(O, true, false, 5);    // line 16: left out
  PaginaObjetivos p;
  p.Llena(m, &info);
  std::vector<int32_t> lineas;
  std::vector<std::string> graficos;
  for (const auto& el : p.Elementos()) {
    if (auto* t = dynamic_cast<const ElementoManualTexto*>(el.get())) lineas.push_back(t->GetPrimeraLinea());
    if (auto* g = dynamic_cast<const ElementoManualGfx*>(el.get()))
      graficos.push_back(g->GetNombreGrafico() + "@" + std::to_string(g->GetX()) + "," + std::to_string(g->GetY()));
  }
  EXPECT_EQ(lineas, (std::vector<int32_t>{0, 16, 1, 2, 17, 5, 12, 19}));
  // Boxes 19 pixels above their line's y (lines 1, 2, 5, 12: y 65, 80, 123, 224), the tick 3 to
  // the right and 30 above.
  EXPECT_EQ(graficos, (std::vector<std::string>{"NoOk@44,46", "Ok@47,35", "NoOk@44,61", "NoOk@44,104", "NoOk@44,205"}));
  p.Desactiva();
  EXPECT_TRUE(p.Elementos().empty());
  m.Sale();
}

}  // namespace

}  // namespace VELTA_UNICO
