// Faces (still and animated), 3D sequence pictures and the sequence control's queue of requests.
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineGrafico/Grafico.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/Secuencia3D.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalCara.h"
#include "VentanasPrueba.h"

namespace {

using namespace prueba;
namespace fs = std::filesystem;

// A scratch install directory with the sample controls' graphics and an animation file
// "DATA\CARAANIM\CARA.ABI", the mission's graphics loaded from it.
struct Caras {
  ServiciosFalsos servicios;
  RaizPrueba raiz;
  CResourceLibrary recursos;
  GestorGeneralSecuencias3D secuencias;
  Caras() {
    fs::create_directories(raiz.dir / "DATA" / "INTERFAZ");
    fs::create_directories(raiz.dir / "DATA" / "CARAANIM");
    fs::copy_file(fs::path(VELTA_RUN_DIR) / "DATA" / "INTERFAZ" / "CONTROLES.GRL",
                  raiz.dir / "DATA" / "INTERFAZ" / "CONTROLES.GRL");
    // One bone, one box, one looping sequence "BASE" of 8 frames.
    raiz.escribe("CARA.TXT",
                 "version 1050\nmaterial 8 8 name Piel ramp 60 30 20 240 190 150\nbone Cabeza -1 0 0 0\n"
                 "object Cara\nbox Cabeza 0 -2 -2 0 2 2 4\ntrack Base\nframe 0 0 0 0 rot x 0\nframe 8 0 0 0 rot x 0\n"
                 "sequence BASE 8\nassign Cabeza Base\n");
    EXPECT_TRUE(raiz.herramienta("abi CARA.TXT DATA/CARAANIM/CARA.ABI"));
    recursos.Init();
    EXPECT_NE(recursos.AnadeLibreria("DATA\\INTERFAZ\\CONTROLES.GRL"), nullptr);
    servicios.e.pRecursos = &recursos;
    servicios.e.pSecuencias = &secuencias;
  }
};

const uint16_t kRojo = Rgb(255, 0, 0);

// Non-black pixels of the canvas inside [x0, x1) x [y0, y1).
int32_t Pintados(Lienzo& l, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  int32_t n = 0;
  for (int32_t y = y0; y < y1; ++y)
    for (int32_t x = x0; x < x1; ++x) n += l.sup.at(x, y) != 0;
  return n;
}

TEST(CaraAnimada, TheHealthBarShowsItsLowerPart) {
  Caras c;
  CaraAnimada cara;
  cara.Init("CaraComando", "CaraMuerto", "");
  // The bar "VIDA" (2 x 5) at x + 54 on a face 5 high: a percentage shows its lower rows.
  struct Caso {
    int32_t vida;
    const char* columna;
  } casos[] = {{0, "....."}, {100, "RRRRR"}, {60, "..RRR"}, {19, "....."}, {20, "....R"}};
  for (const Caso& k : casos) {
    cara.m_nVida = k.vida;
    Lienzo l(60, 5);
    cara.Draw(l.ctx, 0, 0, 60, 5);
    std::string s;
    for (int32_t y = 0; y < 5; ++y) s += l.sup.at(54, y) == kRojo ? 'R' : '.';
    EXPECT_EQ(s, k.columna) << k.vida;
  }
}

TEST(CaraAnimada, AStillPortraitLightsUpWhenPressedTalkingOrUnderTheMouse) {
  Caras c;
  CaraAnimada cara;
  cara.Init("CaraComando", "CaraMuerto", "");
  EXPECT_EQ(cara.m_pDatosAnim, nullptr);
  struct Caso {
    bool pulsada, hablando, raton;
    uint32_t gris;
  } casos[] = {{false, false, false, 128}, {true, false, false, 230}, {false, true, false, 230},
               {false, false, true, 166},  {true, false, true, 230}};
  for (const Caso& k : casos) {
    cara.m_bPulsada = k.pulsada;
    cara.SetHablando(k.hablando);
    cara.m_bRaton = k.raton;
    Lienzo l(20, 10);
    cara.Draw(l.ctx, 0, 0, 20, 10);
    // The portrait's bottom row (grey 128) at (6, 3).
    EXPECT_EQ(l.sup.at(6, 3), l.ctx.RGBToPixel(k.gris, k.gris, k.gris)) << k.pulsada << k.hablando << k.raton;
  }
}

TEST(CaraAnimada, ADeadMemberShowsTheDeadPortraitEvenWithAnAnimation) {
  Caras c;
  CaraAnimada cara;
  cara.Init("CaraComando", "CaraMuerto", "CARA.ABI");
  ASSERT_NE(cara.m_pFotograma, nullptr) << "the first frame is rendered at once";
  Lienzo vivo(30, 20);
  cara.Draw(vivo.ctx, 0, 0, 30, 20);
  // The rendered box (4 pixels across seen from the side) centred at (15, 10).
  EXPECT_EQ(cara.m_pFotograma->m_uAncho, 4u);
  EXPECT_GT(Pintados(vivo, 13, 8, 17, 12), 8);
  cara.m_bVivo = 0;
  Lienzo muerto(30, 20);
  cara.Draw(muerto.ctx, 0, 0, 30, 20);
  EXPECT_EQ(muerto.sup.at(1, 0), kRojo) << "the dead portrait at the corner";
  EXPECT_EQ(Pintados(muerto, 13, 8, 17, 12), 0) << "no rendered frame";
  // Rendering follows the player's time: still at frame 0 going backwards, moving when talking.
  GEGrafico* antes = cara.m_pFotograma;
  cara.Renderiza(false);
  EXPECT_EQ(cara.m_pFotograma, antes);
  cara.SetHablando(true);
  cara.Renderiza(false);
  EXPECT_NE(cara.m_pFotograma, antes);
  // A file that does not load leaves the face still.
  CaraAnimada quieta;
  quieta.Init("CaraComando", "CaraMuerto", "NOEXISTE.ABI");
  EXPECT_EQ(quieta.m_pDatosAnim, nullptr);
  EXPECT_EQ(quieta.m_pFotograma, nullptr);
}

// --- 3D sequence pictures --------------------------------------------------------------------

TEST(Secuencia3D, FaceIdsCompareExactly) {
  struct Caso {
    const char* nombre;
    int32_t id;
  } casos[] = {{"CARAESPIA", 5},     {"caraespia", 10}, {"", 0},         {"CARAARTIFICIERO", 4},
               {"CARACALAVERA", 9}, {"CARA", 10},      {nullptr, 10}};
  for (const Caso& k : casos) EXPECT_EQ(GetIdCara(k.nombre), k.id) << (k.nombre ? k.nombre : "(null)");
}

TEST(Secuencia3D, LoadingLookingUpAndRendering) {
  Caras c;
  {
    Secuencia3D s;
    EXPECT_EQ(s.Init("", nullptr), 0);
    CapturaLog log;
    s.Render();
    EXPECT_NE(log.text.find("ERR: No se puede generar Render - 02"), std::string::npos);
    EXPECT_EQ(s.m_pGrafico, nullptr);
  }
  {
    Secuencia3D s;
    CapturaLog log;
    EXPECT_EQ(s.Init("NADA.ABI", "DATA\\CARAANIM\\"), 0);
    EXPECT_NE(log.text.find("ERR: No se encontro un ABI: NADA.ABI"), std::string::npos);
    EXPECT_NE(s.m_pDatos, nullptr);
    EXPECT_EQ(s.m_pReproductor, nullptr);
    EXPECT_EQ(s.BuscaSecuencia("BASE"), -1);
  }
  Secuencia3D s;
  ASSERT_EQ(s.Init("CARA.ABI", "DATA\\CARAANIM\\"), 0);
  ASSERT_NE(s.m_pReproductor, nullptr);
  EXPECT_EQ(s.BuscaSecuencia("base"), 0);
  EXPECT_EQ(s.BuscaSecuencia("QUIETO"), -1);
  s.Render();
  ASSERT_NE(s.m_pGrafico, nullptr);
  EXPECT_EQ(s.m_pGrafico->m_uAncho, 4u) << "the 4-unit box seen from the side";
  s.Libera();
  EXPECT_EQ(s.m_pGrafico, nullptr);
  EXPECT_FALSE(s.m_bIniciado);
}

// --- the sequence control's queue ------------------------------------------------------------

TEST(ElementoSecuencia3D, AReplacingRequestPlaysAtOnceAnOtherWaitsForTheEnd) {
  Caras c;
  ASSERT_EQ(c.secuencias.AnadeSecuencia("CARA.ABI", "DATA\\CARAANIM\\"), 0);
  ElementoSecuencia3D el;
  el.Init(0, 0);
  ASSERT_EQ(el.m_pGestor, &c.secuencias);
  Lienzo l(20, 20);
  el.Draw(l.ctx);  // nothing to play: nothing drawn
  EXPECT_EQ(l.sup.at(0, 0), 0);
  el.Encola(0, 1, 0, 0, false);
  ASSERT_NE(el.GetActual(), nullptr);
  EXPECT_EQ(el.GetActual()->iValor, 1) << "nothing playing: at once";
  el.Encola(0, 2, 0, 0, false);
  EXPECT_EQ(el.NumEnCola(), 1);
  for (int i = 0; i < 7; ++i) el.Draw(l.ctx);
  EXPECT_EQ(el.GetActual()->iValor, 1);
  EXPECT_GT(Pintados(l, 0, 0, 20, 20), 0) << "the frame is drawn";
  el.Draw(l.ctx);  // the eighth frame: played through
  EXPECT_EQ(el.GetActual()->iValor, 2);
  EXPECT_EQ(el.GetActual()->uContador, 0u);
  for (int i = 0; i < 8; ++i) el.Draw(l.ctx);
  EXPECT_EQ(el.GetActual()->iValor, 2) << "an unqueued sequence repeats";
  el.Encola2(0, 3, 0, 0, false, 4, 1, 0);
  EXPECT_EQ(el.NumEnCola(), 2);
  el.Encola(0, 5, 0, 0, true);
  EXPECT_EQ(el.GetActual()->iValor, 5) << "a replacing request empties the queue and plays";
  EXPECT_EQ(el.NumEnCola(), 0);
  // The control shows the sequence's picture between frames.
  EXPECT_NE(el.GraficoActual(), nullptr);
}

TEST(ControlTerminalSecuencia, Message212QueuesRequestsAndMakesItAvailable) {
  Caras c;
  c.secuencias.AnadeSecuencia("CARA.ABI", "DATA\\CARAANIM\\");
  LayoutInterfaz layout;
  CGestorMsb msb;
  msb.Init();
  CGestorMsb* antes = g_pGestorMsb;
  g_pGestorMsb = &msb;
  ASSERT_EQ(layout.CargaTexto("[ .A [ .ELEM CARASELECCIONADA .SIZE ( 16 16 ) .COORDS ( 0 0 ) ] ]"), 0);
  ControlTerminalSecuencia e;
  ASSERT_EQ(e.Init(&layout, 0, layout.GetRaiz()->GetTagged("A"), nullptr), 0);
  EXPECT_FALSE(e.m_bDisponible);
  TMensajeSecuencia3D m;
  m.iValor = 7;
  m.iValorSiguiente = 8;
  e.Mensaje(MENSAJE_SECUENCIA_3D, &m);
  EXPECT_TRUE(e.m_bDisponible);
  auto* v = static_cast<VentanaControlTerminalSecuencia*>(e.m_pVentana);
  ASSERT_NE(v->m_pElemento, nullptr);
  EXPECT_EQ(v->m_pElemento->GetActual()->iValor, 7);
  EXPECT_EQ(v->m_pElemento->NumEnCola(), 1);
  EXPECT_TRUE(v->m_uFlags & VentanaControlTerminal::FL_AREARECTANGULAR);
  // Anchored at its base while the manager's mode flag is set.
  c.secuencias.m_bModo = 1;
  Lienzo l(16, 16);
  v->Draw(l.ctx);
  EXPECT_EQ(v->m_pElemento->m_nX, 8);
  EXPECT_EQ(v->m_pElemento->m_nY, 1);
  e.Cierra();
  layout.Libera();
  g_pGestorMsb = antes;
}

}  // namespace
