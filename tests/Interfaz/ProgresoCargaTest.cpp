// The load and save progress display: the weighted steps of each phase, the redraw threshold,
// what a screen shows, and the screens it does not draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/DatosPrueba.h"
#include "Interfaz/ProgresoCarga.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Juego/VentanasPrueba.h"

namespace VELTA_UNICO {

namespace {

using Dibujo = CProgresoCarga::TDibujo;

// A screen of the given size drawn into a test surface, the draws and pumps counted.
struct Pantalla {
  // The service lambdas below capture nothing, so they reach the current screen through this
  // static pointer. One Pantalla may live at a time: a second would take the pointer over, and its
  // destructor would leave it null for the first.
  static inline Pantalla* s_p = nullptr;
  int32_t w, h;
  prueba::SuperficiePrueba sup;
  int32_t nPresentadas = 0, nBombeos = 0, iModoCPU = 0;
  bool bHayBuffer = true;
  // Copied while members initialise, before the constructor body installs its lambdas, so the
  // destructor can put the earlier services back.
  TServiciosInterfaz antes = g_ServiciosInterfaz;
  Pantalla(int32_t ancho = 640, int32_t alto = 720) : w(ancho), h(alto), sup(uint32_t(ancho), uint32_t(alto)) {
    s_p = this;
    // A colour that is neither black nor in the test palette, so a pixel nobody drew can be told
    // from one filled with black.
    sup.llena(0x1234);
    g_ServiciosInterfaz.fnDibujaPantalla = [](void (*fn)(GEContextoGrafico&, int32_t, int32_t, void*), void* p) {
      if (!s_p->bHayBuffer) return false;
      GEContextoGrafico ctx;
      ctx.Init(&s_p->sup.s);
      fn(ctx, s_p->w, s_p->h, p);
      // Counted once the callback returns, whether or not it drew anything.
      ++s_p->nPresentadas;
      return true;
    };
    g_ServiciosInterfaz.fnBombeaVentana = [] { ++s_p->nBombeos; };
    g_ServiciosInterfaz.fnModoChequeoCPU = [] { return s_p->iModoCPU; };
  }
  ~Pantalla() {
    g_ServiciosInterfaz = antes;
    s_p = nullptr;
  }
};

// A SAVELOAD.GRL of tiny solid graphics: the picture 4 x 4 of colour 1, the bar 100 x 4 of
// colour 2, one-pixel sparks of colour 3, labels 2 x 2 (LOAD colour 4, SAVE colour 5); a
// graphic can be left out.
struct Libreria {
  prueba::RaizPrueba raiz;
  explicit Libreria(const std::string& sinGrafico = "") {
    std::filesystem::create_directories(raiz.dir / "DATA/INTERFAZ");
    auto caja = [&](const std::string& n, int w, int h, int c) {
      // Returning an empty string leaves the graphic out of the source text, so the library is
      // still built, just without that entry.
      if (n == sinGrafico) return std::string();
      std::string s = "graphic " + n + " P 0 0\n";
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) s += (x ? " " : "") + std::to_string(c);
        s += "\n";
      }
      return s + "end\n";
    };
    // Colours are numbered from 0 by line: black, grey, green, blue, red, yellow. The tests tell
    // the parts apart by these colours.
    std::string src = "palette P\n0 0 0\n80 80 80\n0 200 0\n0 0 200\n200 0 0\n200 200 0\nend\n";
    src += caja("DIBUJO", 4, 4, 1) + caja("BARRA", 100, 4, 2) + caja("LOAD", 2, 2, 4) + caja("SAVE", 2, 2, 5);
    for (int k = 1; k <= 9; ++k) src += caja("Chispa0" + std::to_string(k), 1, 1, 3);
    EXPECT_TRUE(raiz.construye("grl build", src, "DATA/INTERFAZ/SAVELOAD.GRL"));
  }
};

// The totals at which the display was redrawn, in order. A report that stays under the redraw
// threshold leaves no entry.
std::vector<int32_t> Totales(const CProgresoCarga& p) {
  std::vector<int32_t> v;
  for (const Dibujo& d : p.GetDibujos()) v.push_back(d.iTotal);
  return v;
}

TEST(ProgresoCarga, EachPhaseWeighsItsStepsAndASaveRunsPastTheWidth) {
  const int32_t pasos[CProgresoCarga::NUM_FASES] = {8, 10, 9};
  const int32_t sumas[CProgresoCarga::NUM_FASES] = {100, 100, 105};
  for (int32_t f = 0; f < CProgresoCarga::NUM_FASES; ++f) {
    int32_t s = 0;
    for (int32_t p = 0; p < pasos[f]; ++p) s += CProgresoCarga::PesoPaso(f, p);
    EXPECT_EQ(s, sumas[f]) << f;
    // One step past the end must weigh 0, which also pins the number of steps in each phase.
    EXPECT_EQ(CProgresoCarga::PesoPaso(f, pasos[f]), 0) << "past the table";
  }
  EXPECT_EQ(CProgresoCarga::PesoPaso(0, 7), 10) << "SUPRAINTERFAZ";
  EXPECT_EQ(CProgresoCarga::PesoPaso(3, 0), 0);
  EXPECT_EQ(CProgresoCarga::PesoPaso(0, -1), 0);
}

TEST(ProgresoCarga, LoadingAMissionDrawsAtTenThenInJumpsAboveFourAndFullAtTheClose) {
  Libreria lib;
  Pantalla pantalla;
  CProgresoCarga p;
  p.Init();
  p.Inicia(0);
  p.SetPaso(0, 0);
  p.SetPaso(0, 1);
  // Step 2 weighs 10, so the totals run 16, 17 and on to 25. At 19 the gap from the 15 last drawn
  // is exactly 4, which is not enough; 20 is drawn.
  for (int32_t pc : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}) p.SetPaso(0, 2, pc);
  p.SetPaso(0, 7, 30);
  // Read before the close, which takes the total to 100. It shows that the total moves on even
  // when the redraw is skipped.
  const int32_t iAntesDelFin = p.GetTotal();
  p.Fin();
  // Opening (0), step 0 done (10), step 1 (15), then step 2 moves 1 point a report: drawn when
  // more than 4 past the last drawn (20, 25), step 7 at 30 % (25 + 3 = 28: not drawn), the close.
  EXPECT_EQ(Totales(p), (std::vector<int32_t>{0, 10, 15, 20, 25, 100}));
  EXPECT_EQ(iAntesDelFin, 28);
  EXPECT_EQ(pantalla.nPresentadas, 6);
  EXPECT_EQ(pantalla.nBombeos, 6) << "every redraw pumps the window's messages";
  EXPECT_FALSE(p.EstaActivo());
  EXPECT_EQ(p.GetFase(), -1);
}

TEST(ProgresoCarga, SkippedStepsCountOnlyAtTheCloseAndOtherPhasesAreIgnored) {
  Libreria lib;
  Pantalla pantalla;
  CProgresoCarga p;
  p.Init();
  p.Inicia(1);
  p.SetPaso(1, 0);
  EXPECT_EQ(p.GetTotal(), 5);
  p.SetPaso(1, 3, 0);
  EXPECT_EQ(p.GetTotal(), 5) << "only step 0's weight: steps 1 and 2 were never reported";
  p.SetPaso(0, 4, 100);
  p.SetPaso(2, 4, 100);
  EXPECT_EQ(p.GetPaso(), 3) << "another phase's reports change nothing";
  p.SetPorcentaje(100);
  EXPECT_EQ(p.GetTotal(), 5) << "no step is preselected";
  // Unlike SetPaso, this does choose the step that later percentages apply to. 60 % of step 3 adds
  // 15, in line with a weight of 25.
  p.SetSubpaso(3);
  p.SetPorcentaje(60);
  EXPECT_EQ(p.GetTotal(), 5 + 15);
  p.Fin();
  const size_t n = p.GetDibujos().size();
  EXPECT_EQ(p.GetDibujos().back().iTotal, 100);
  p.SetPorcentaje(50);
  p.SetPaso(1, 4);
  EXPECT_EQ(p.GetDibujos().size(), n) << "after the close nothing is reported";
}

TEST(ProgresoCarga, TheBarTheSparkAndTheLabelLieAtTheirPlacesInThePicture) {
  struct Caso {
    int32_t iFase, iPaso, iPorcentaje;
    uint16_t uEtiqueta;
  } casos[] = {{0, 0, 0, prueba::Rgb(200, 0, 0)},      // 0 %: the spark still 20 pixels in
               {0, 4, 100, prueba::Rgb(200, 0, 0)},    // steps 0 to 4: 80 %
               {2, 2, 100, prueba::Rgb(200, 200, 0)}};  // saving (55 %): the SAVE label
  for (const Caso& c : casos) {
    Libreria lib;
    Pantalla pantalla;
    CProgresoCarga p;
    p.Init();
    p.Inicia(c.iFase);
    // The earlier steps are reported without a percentage, which counts them as complete. If they
    // were skipped, their weight would be missing from the total.
    for (int32_t k = 0; k < c.iPaso; ++k) p.SetPaso(c.iFase, k);
    p.SetPaso(c.iFase, c.iPaso, c.iPorcentaje);
    // The bar graphic is 100 pixels wide, so the total is also its visible width: 80 % shows 80
    // pixels.
    const int32_t m = 100 * p.GetTotal() / 100;
    // The 4 x 4 picture is centred on 640 x 720, which puts its corner at (318, 358). The bar at
    // (494, 705) and the label at (443, 663) are offsets from that corner and here fall outside
    // the tiny picture, on black.
    const int32_t x0 = 320 - 2, y0 = 360 - 2, xb = x0 + 176, yb = y0 + 347;
    EXPECT_EQ(pantalla.sup.at(x0, y0), prueba::Rgb(80, 80, 80)) << "the picture";
    EXPECT_EQ(pantalla.sup.at(5, 5), 0) << "the bands outside the picture are filled black";
    // This scans the bar's top row. The one-pixel spark lies two rows lower, so it cannot disturb
    // the green test.
    for (int32_t x = xb; x < xb + 100; ++x) {
      const bool bEnBarra = x < xb + m;
      const uint16_t u = pantalla.sup.at(x, yb);
      EXPECT_EQ(u == prueba::Rgb(0, 200, 0), bEnBarra) << "fase " << c.iFase << " total " << p.GetTotal() << " x " << x;
    }
    // The spark follows the end of the bar but never sits less than 20 pixels in: at 0 % it is at
    // x 514, at 80 % at 574.
    const int32_t xc = xb + std::max(m, 20), yc = yb + 2;
    // The low five bits of a 16-bit pixel are its blue part, which is 0 in both the green bar and
    // the black behind it.
    EXPECT_NE(pantalla.sup.at(xc, yc) & 0x1F, 0) << "the spark adds blue at " << xc;
    EXPECT_EQ(pantalla.sup.at(x0 + 125, y0 + 305), c.uEtiqueta);
  }
}

TEST(ProgresoCarga, MissingGraphicsSkipTheirPartsAndAMissingLibraryDrawsNothing) {
  {
    Libreria lib("BARRA");
    Pantalla pantalla;
    CProgresoCarga p;
    p.Init();
    p.Inicia(0);
    p.SetPaso(0, 0);
    EXPECT_EQ(pantalla.nPresentadas, 2);
    EXPECT_EQ(pantalla.sup.at(320 - 2 + 176, 360 - 2 + 347), 0) << "no bar";
    EXPECT_EQ(pantalla.sup.at(320 - 2 + 125, 360 - 2 + 305), prueba::Rgb(200, 0, 0)) << "the label is still drawn";
  }
  {
    Libreria lib("DIBUJO");
    Pantalla pantalla;
    CProgresoCarga p;
    p.Init();
    // The spark frame is shared by all displays and carries over from earlier tests, so the check
    // compares with the value read here. It runs from 1 to 9 and then wraps: 9 % 9 + 1 is 1.
    const int32_t iChispa = CProgresoCarga::GetFrameChispa();
    p.Inicia(0);
    EXPECT_EQ(pantalla.nPresentadas, 1) << "the frame is still presented";
    EXPECT_EQ(pantalla.sup.at(320 - 2 + 125, 360 - 2 + 305), 0x1234) << "but nothing is drawn";
    EXPECT_EQ(CProgresoCarga::GetFrameChispa(), iChispa % 9 + 1) << "and the spark frame advances";
  }
  {
    prueba::RaizPrueba vacia;
    Pantalla pantalla;
    CProgresoCarga p;
    p.Init();
    p.Inicia(0);
    p.SetPaso(0, 0);
    p.Fin();
    EXPECT_EQ(pantalla.nPresentadas, 0);
    EXPECT_EQ(pantalla.nBombeos, 0) << "no library: no message is pumped either";
  }
}

TEST(ProgresoCarga, DemoPlaybackDrawsNothingAndTheProcessorCheckShowsTextOnBlack) {
  Libreria lib;
  prueba::ServiciosFalsos ventanas;
  ventanas.e.fuentes[14] = prueba::FuenteCompartida();
  {
    // The inner block ends this screen's life before the next one is made, because both use the
    // same static pointer and services.
    Pantalla pantalla;
    ventanas.e.bReproduciendo = true;
    CProgresoCarga p;
    p.Init();
    p.Inicia(1);
    p.SetPaso(1, 0);
    p.Fin();
    EXPECT_EQ(pantalla.nPresentadas, 0);
    EXPECT_TRUE(p.GetDibujos().empty());
    ventanas.e.bReproduciendo = false;
  }
  Pantalla pantalla(200, 100);
  pantalla.iModoCPU = 2;
  CProgresoCarga p;
  p.Init();
  p.Inicia(0);
  EXPECT_EQ(pantalla.nPresentadas, 1);
  EXPECT_EQ(pantalla.nBombeos, 0) << "the check pumps nothing";
  int32_t nBlancos = 0, nOtros = 0;
  for (int32_t y = 0; y < 100; ++y)
    for (int32_t x = 0; x < 200; ++x) {
      const uint16_t u = pantalla.sup.at(x, y);
      if (u == 0xFFFF) ++nBlancos;
      else if (u != 0) ++nOtros;
    }
  EXPECT_GT(nBlancos, 0) << "the MPER text";
  // The surface began as 0x1234, so finding no other colour also proves that the whole screen was
  // cleared.
  EXPECT_EQ(nOtros, 0) << "on black";
}

}  // namespace

}  // namespace VELTA_UNICO
