// Faces (still and animated), 3D sequence pictures and the sequence control's queue of requests.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <vector>

#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/GraficoCache.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Base/Msb/GestorMsb.h"
#include "Support/GlobalScope.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/Secuencia3D.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalCara.h"
#include "VentanasPrueba.h"

namespace VELTA_UNICO {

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
    // The faces: CARACOMANDO with QUIETO (10 frames), HABLAR (4) and BASE (8), turning so that
    // each frame differs; two faces with names outside the id table (both the default id): the
    // first without HABLAR.
    fs::create_directories(raiz.dir / "DATA" / "ANIMS" / "ABI");
    const std::string cabeza =
        "version 1050\nmaterial 8 8 name Piel ramp 60 30 20 240 190 150\nbone Cabeza -1 0 0 0\n"
        "object Cara\nbox Cabeza 0 -2 -1 0 2 1 4\ntrack Gira\nframe 0 0 0 0 rot z 0\nframe 10 0 0 0 rot z 90\n";
    raiz.escribe("COMANDO.TXT", cabeza + "sequence QUIETO 10\nassign Cabeza Gira\nsequence HABLAR 4\nassign Cabeza Gira\n"
                                "sequence BASE 8\nassign Cabeza Gira\n");
    raiz.escribe("UNO.TXT", cabeza + "sequence QUIETO 10\nassign Cabeza Gira\n");
    raiz.escribe("DOS.TXT", cabeza + "sequence QUIETO 10\nassign Cabeza Gira\nsequence Hablar 4\nassign Cabeza Gira\n");
    EXPECT_TRUE(raiz.herramienta("abi COMANDO.TXT DATA/ANIMS/ABI/CARACOMANDO.ABI"));
    EXPECT_TRUE(raiz.herramienta("abi UNO.TXT DATA/ANIMS/ABI/CARAUNO.ABI"));
    EXPECT_TRUE(raiz.herramienta("abi DOS.TXT DATA/ANIMS/ABI/CARADOS.ABI"));
    EscribeLista(
        "[ .ID CARACOMANDO .GRL CaraComando .ABI CARACOMANDO ]\n"
        "[ .ID CARAESPIA .GRL CaraMuerto .ABI NOEXISTE ]\n"
        "[ .ID CARAUNO .ABI CARAUNO ]\n"
        "[ .ID CARADOS .GRL NOESTA .ABI CARADOS ]\n");
    msb.Init();
    recursos.Init();
    EXPECT_NE(recursos.AnadeLibreria("DATA\\INTERFAZ\\CONTROLES.GRL"), nullptr);
    servicios.e.pRecursos = &recursos;
    servicios.e.pRecursosCaras = &recursos;
    servicios.e.pSecuencias = &secuencias;
  }
  void EscribeLista(const std::string& entradas) const {
    raiz.escribe("DATA/ANIMS/SECUENCIAS3D.MSB", "[ .SECUENCIAS (\n" + entradas + ") ]\n");
  }
  CGestorMsb msb;
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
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

// --- 3D sequence pictures ---------------------------------------------------------------------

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
    CapturaLog log;
    EXPECT_EQ(s.Init("", nullptr), 1);
    s.Render();
    EXPECT_NE(log.text.find("ERR: No se puede generar Render - 02"), std::string::npos);
    EXPECT_EQ(s.m_pGrafico, nullptr);
    EXPECT_EQ(s.NumSecuencias(), 0);
    EXPECT_EQ(s.Reproduce(0, 0.0f), 0u);
  }
  {
    Secuencia3D s;
    CapturaLog log;
    EXPECT_EQ(s.Init("NADA.ABI", "DATA\\CARAANIM\\"), 1);
    EXPECT_NE(log.text.find("ERR: No se encontro un ABI: NADA.ABI"), std::string::npos);
    EXPECT_EQ(s.m_pReproductor, nullptr);
    EXPECT_EQ(s.BuscaSecuencia("BASE"), -1);
  }
  Secuencia3D s;
  ASSERT_EQ(s.Init("CARACOMANDO.ABI", "DATA\\ANIMS\\ABI\\"), 0);
  ASSERT_NE(s.m_pReproductor, nullptr);
  EXPECT_EQ(s.NumSecuencias(), 3);
  EXPECT_EQ(s.BuscaSecuencia("hablar"), 1);
  EXPECT_EQ(s.BuscaSecuencia("NADA"), -1);
  EXPECT_EQ(s.Reproduce(1, 2.0f), 4u);
  EXPECT_EQ(s.m_pReproductor->GetCursor().GetFrame(), 2.0f);
  EXPECT_EQ(s.Reproduce(3, 0.0f), 0u) << "no such sequence";
  // The current pose is rendered, not a later one: the same frame renders the same picture.
  s.Reproduce(0, 0.0f);
  s.Render();
  ASSERT_NE(s.m_pGrafico, nullptr);
  const uint32_t ancho0 = s.m_pGrafico->m_uAncho;
  std::unique_ptr<GEGrafico> tomado(s.QuitaGrafico());
  EXPECT_EQ(s.m_pGrafico, nullptr);
  s.Reproduce(0, 9.0f);
  s.Render();
  ASSERT_NE(s.m_pGrafico, nullptr);
  EXPECT_NE(s.m_pGrafico->m_uAncho, ancho0) << "turned 81 degrees at frame 9";
  s.Libera();
  EXPECT_EQ(s.m_pGrafico, nullptr);
  EXPECT_FALSE(s.m_bIniciado);
}

TEST(GestorGeneralSecuencias3D, ReadsEachFaceWithItsSequences) {
  Caras c;
  CapturaLog log;
  GestorGeneralSecuencias3D& g = c.secuencias;
  ASSERT_EQ(g.Init(), 0);
  EXPECT_TRUE(g.m_b3D);
  EXPECT_FALSE(g.m_bAdaptativo);
  ASSERT_EQ(g.NumEntradas(), 4);
  // One item per sequence of the animation, with its id, index, frames and picture.
  const auto& comando = g.GetEntrada(0)->Items;
  ASSERT_EQ(comando.size(), 3u);
  const uint32_t frames[] = {10, 4, 8};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(comando[i].iIdCara, 1);
    EXPECT_EQ(comando[i].iSecuencia, int32_t(i));
    EXPECT_EQ(comando[i].pControlador, comando[0].pControlador);
    EXPECT_EQ(comando[i].pGrafico, c.recursos.BuscaGrafico("CaraComando"));
    EXPECT_EQ(comando[i].uNumFrames, frames[i]);
    EXPECT_EQ(comando[i].nCacheados, 0);
  }
  ASSERT_NE(comando[0].pControlador, nullptr);
  EXPECT_TRUE(g.GetEntrada(1)->Items.empty()) << "the animation does not load";
  EXPECT_NE(log.text.find("ERR: No se pudo generar ABI"), std::string::npos);
  EXPECT_EQ(g.GetEntrada(2)->Items.at(0).iIdCara, 10) << "the id comes from the animation's name";
  EXPECT_EQ(g.GetEntrada(2)->Items.at(0).pGrafico, nullptr) << "no GRL";
  EXPECT_EQ(g.GetEntrada(3)->Items.at(1).pGrafico, nullptr) << "a GRL the library lacks";
  // Looking sequences up: case-insensitive, on to the next face with the id when one lacks it.
  struct Caso {
    int32_t id;
    const char* nombre;
    int32_t indice;
  } casos[] = {{1, "HABLAR", 1}, {1, "base", 2}, {1, "NADA", -1}, {10, "HABLAR", 1},
               {10, "QUIETO", 0}, {5, "QUIETO", -1}, {3, "QUIETO", -1}};
  for (const Caso& k : casos) EXPECT_EQ(g.BuscaSecuencia(k.id, k.nombre), k.indice) << k.id << k.nombre;
  g.Libera();
  EXPECT_EQ(g.NumEntradas(), 0);
  EXPECT_FALSE(g.m_bIniciado);
}

TEST(GestorGeneralSecuencias3D, StillFacesWithout3D) {
  Caras c;
  c.servicios.e.bCaras3D = false;
  c.servicios.e.bAdaptativo = true;
  GestorGeneralSecuencias3D& g = c.secuencias;
  ASSERT_EQ(g.Init(), 0);
  EXPECT_FALSE(g.m_b3D);
  EXPECT_FALSE(g.m_bAdaptativo) << "adaptive only with 3D faces";
  ASSERT_EQ(g.NumEntradas(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    ASSERT_EQ(g.GetEntrada(i)->Items.size(), 1u);
    EXPECT_EQ(g.GetEntrada(i)->Items[0].pControlador, nullptr);
    EXPECT_EQ(g.GetEntrada(i)->Items[0].uNumFrames, 1u);
  }
  EXPECT_EQ(g.GetEntrada(1)->Items[0].iIdCara, 5) << "the id of ID";
  EXPECT_EQ(g.BuscaSecuencia(1, "NADA"), 0);
  // Every request of a known face gets its one picture, whatever the sequence.
  for (int32_t sec : {0, 7, -3}) {
    TPeticionSecuencia3D r;
    r.iSecuencia = 1;
    r.iValor = sec;
    r.uContador = 4;
    EXPECT_EQ(g.GetFrame(r), c.recursos.BuscaGrafico("CaraComando"));
    EXPECT_EQ(r.uContador, 5u);
  }
}

TEST(GestorGeneralSecuencias3D, UnknownFacesAndSequencesFindNothing) {
  Caras c;
  GestorGeneralSecuencias3D& g = c.secuencias;
  ASSERT_EQ(g.Init(), 0);
  // Each face id is logged once (asked every frame, it would bury the log), again after Init.
  struct Caso {
    int32_t id, sec;
    bool bLog;
  } casos[] = {{5, 0, true}, {2, 0, true}, {1, 3, true}, {1, -1, false}, {10, 2, true}, {5, 0, false}};
  for (const Caso& k : casos) {
    CapturaLog log;
    TPeticionSecuencia3D r;
    r.iSecuencia = k.id;
    r.iValor = k.sec;
    r.uContador = 2;
    EXPECT_EQ(g.GetFrame(r), nullptr) << k.id << " " << k.sec;
    EXPECT_EQ(r.uContador, 2u);
    EXPECT_EQ(log.text.find("ERR: Se pidio un frame de una secuencia 3D que no introducida: ID_SEC") != std::string::npos,
              k.bLog)
        << k.id << " " << k.sec;
    if (k.bLog) { EXPECT_TRUE(log.text.find("File: src/Juego/") != std::string::npos) << "named from the project's root: " << log.text; }
  }
  {
    // A missing face asked every frame for 100 frames: one line, named from the project's root.
    ASSERT_EQ(g.Init(), 0);
    CapturaLog log;
    for (int frame = 0; frame < 100; ++frame) {
      TPeticionSecuencia3D r;
      r.iSecuencia = 7;
      EXPECT_EQ(g.GetFrame(r), nullptr);
    }
    size_t nLineas = 0;
    for (size_t at = log.text.find("ERR: ASSERTGLOG"); at != std::string::npos; at = log.text.find("ERR: ASSERTGLOG", at + 1))
      ++nLineas;
    EXPECT_EQ(nLineas, 1u) << "one record, not one a frame: " << log.text;
    EXPECT_EQ(log.text.find("File: /"), std::string::npos) << log.text;
    EXPECT_NE(log.text.find("File: src/"), std::string::npos) << log.text;
  }
  {
    ASSERT_EQ(g.Init(), 0);
    CapturaLog log;
    TPeticionSecuencia3D r;
    r.iSecuencia = 5;
    EXPECT_EQ(g.GetFrame(r), nullptr);
    EXPECT_NE(log.text.find("no introducida"), std::string::npos) << "a new mission logs it again";
  }
  // The second face of id 10 answers for index 1, which the first lacks.
  TPeticionSecuencia3D r;
  r.iSecuencia = 10;
  r.iValor = 1;
  EXPECT_NE(g.GetFrame(r), nullptr);
  EXPECT_EQ(g.GetEntrada(3)->Items[0].pControlador->m_pReproductor->GetCursor().GetIndice(), 1);
}

TEST(GestorGeneralSecuencias3D, ASequenceShowsEachFrameThenRestarts) {
  Caras c;
  GestorGeneralSecuencias3D& g = c.secuencias;
  ASSERT_EQ(g.Init(), 0);
  const Secuencia3D* ctl = g.GetEntrada(0)->Items[0].pControlador;
  for (uint8_t bCache : {0, 1}) {
    TPeticionSecuencia3D r;
    r.iSecuencia = 1;
    r.iValor = 0;  // QUIETO, 10 frames
    r.bFlag = bCache;
    std::vector<GEGrafico*> vistos;
    for (uint32_t i = 0; i <= 10; ++i) {
      ASSERT_EQ(r.uContador, i);
      GEGrafico* p = g.GetFrame(r);
      ASSERT_NE(p, nullptr);
      // The last counter is rendered wherever the player puts it.
      if (i < 10) {
        EXPECT_EQ(ctl->m_pReproductor->GetCursor().GetFrame(), float(i)) << "rendered at the counter";
      }
      if (bCache) vistos.push_back(p);
    }
    EXPECT_EQ(r.uContador, 0u) << "frame 10 shown once, then 0";
    if (!bCache) {
      EXPECT_EQ(g.GetEntrada(0)->Items[0].nCacheados, 0);
      continue;
    }
    EXPECT_EQ(g.GetEntrada(0)->Items[0].nCacheados, 11);
    // The second cycle comes from the cache: the same pictures, no render.
    for (uint32_t i = 0; i <= 10; ++i) EXPECT_EQ(g.GetFrame(r), vistos[i]);
    EXPECT_EQ(g.GetEntrada(0)->Items[0].nCacheados, 11);
  }
}

TEST(GestorGeneralSecuencias3D, AdaptiveFramingRendersEveryOtherRequest) {
  Caras c;
  c.servicios.e.bAdaptativo = true;
  GestorGeneralSecuencias3D& g = c.secuencias;
  ASSERT_EQ(g.Init(), 0);
  ASSERT_TRUE(g.m_bAdaptativo);
  const Secuencia3D* ctl = g.GetEntrada(0)->Items[0].pControlador;
  TPeticionSecuencia3D r;
  r.iSecuencia = 1;
  r.iValor = 1;  // HABLAR, 4 frames
  r.bFlag = 1;
  const char* esperado = "P.P.P0";  // picture, none, ...; then back to 0 after counter 4
  std::string visto;
  for (int32_t i = 0; i < 5; ++i) {
    const uint32_t antes = r.uContador;
    GEGrafico* p = g.GetFrame(r);
    visto += p ? 'P' : '.';
    if (p && antes < 4) {
      EXPECT_EQ(ctl->m_pReproductor->GetCursor().GetFrame(), float(antes)) << "rendered at 2k";
    }
  }
  visto += char('0' + r.uContador);
  EXPECT_EQ(visto, esperado);
  const auto& item = g.GetEntrada(0)->Items[1];
  EXPECT_EQ(item.nCacheados, 3) << "counters 0, 2, 4 at positions 0, 1, 2";
  r.uContador = 2;
  EXPECT_EQ(g.GetFrame(r), (*item.pCache)[1].get());
}

TEST(GestorGeneralSecuencias3D, BadListsAreRefusedWithALogLine) {
  struct Caso {
    const char* texto;  // null: no file
    int32_t resultado;
    const char* linea;
    int32_t entradas;
  } casos[] = {
      {nullptr, 1, "ERR: DATA\\ANIMS\\SECUENCIAS3D.MSB: no se pudo leer", 0},
      {"[ .OTRA ( ) ]", 1, "ERR: DATA\\ANIMS\\SECUENCIAS3D.MSB: falta la lista SECUENCIAS", 0},
      {"[ .SECUENCIAS ( [ .ID CARACOMANDO .ABI CARACOMANDO", 1, "no se pudo leer", 0},
      {"[ .SECUENCIAS ( [ .ID CARACOMANDO .ABI "
       "CARACOMANDOCARACOMANDOCARACOMANDOCARACOMANDOCARACOMANDOCARACOMANDOCARACOMANDO ] ) ]",
       0, "ERR: SECUENCIAS3D: ABI de mas de 63 caracteres", 1},
      {"[ .SECUENCIAS ( ) ]", 0, "", 0},
  };
  for (const Caso& k : casos) {
    Caras c;
    fs::remove(c.raiz.dir / "DATA" / "ANIMS" / "SECUENCIAS3D.MSB");
    if (k.texto) c.raiz.escribe("DATA/ANIMS/SECUENCIAS3D.MSB", k.texto);
    CapturaLog log;
    EXPECT_EQ(c.secuencias.Init(), k.resultado) << (k.texto ? k.texto : "(none)");
    EXPECT_NE(log.text.find(k.linea), std::string::npos) << log.text;
    ASSERT_EQ(c.secuencias.NumEntradas(), k.entradas);
    if (k.entradas) {
      EXPECT_TRUE(c.secuencias.GetEntrada(0)->Items.empty());
    }
  }
}

TEST(GestorGeneralSecuencias3D, VerbIds) {
  struct Caso {
    int32_t verbo;
    bool valido;
  } casos[] = {{-1, false}, {0, true}, {133, true}, {266, true}, {267, false}, {INT32_MIN, false}};
  for (const Caso& k : casos) EXPECT_EQ(EsVerboValido(k.verbo), k.valido) << k.verbo;
}

// --- the sequence control's queue ------------------------------------------------------------

TEST(ElementoSecuencia3D, AReplacingRequestPlaysAtOnceAnOtherWaitsForTheEnd) {
  Caras c;
  ASSERT_EQ(c.secuencias.Init(), 0);
  ElementoSecuencia3D el;
  el.Init(10, 19);  // the face stands on its control's point: its base, in the middle
  ASSERT_EQ(el.m_pGestor, &c.secuencias);
  Lienzo l(20, 20);
  el.Draw(l.ctx);  // nothing to play: nothing drawn
  EXPECT_EQ(l.sup.at(0, 0), 0);
  el.Encola(1, 1, 0, 0, false);  // HABLAR: counters 0 to 4
  ASSERT_NE(el.GetActual(), nullptr);
  EXPECT_EQ(el.GetActual()->iValor, 1) << "nothing playing: at once";
  el.Encola(1, 2, 0, 0, false);
  EXPECT_EQ(el.NumEnCola(), 1);
  for (int i = 0; i < 4; ++i) el.Draw(l.ctx);
  EXPECT_EQ(el.GetActual()->iValor, 1);
  EXPECT_GT(Pintados(l, 0, 0, 20, 20), 0) << "the frame is drawn";
  el.Draw(l.ctx);  // the fifth frame: played through
  EXPECT_EQ(el.GetActual()->iValor, 2);
  EXPECT_EQ(el.GetActual()->uContador, 0u);
  for (int i = 0; i < 9; ++i) el.Draw(l.ctx);
  EXPECT_EQ(el.GetActual()->iValor, 2) << "an unqueued sequence repeats";
  el.Encola2(1, 0, 0, 0, false, 1, 1, 0);
  EXPECT_EQ(el.NumEnCola(), 2);
  el.Encola(1, 0, 0, 0, true);
  EXPECT_EQ(el.GetActual()->iValor, 0) << "a replacing request empties the queue and plays";
  EXPECT_EQ(el.NumEnCola(), 0);
  // A frame the manager does not give keeps the last picture on screen.
  GEGrafico* ultimo = el.m_pUltimo;
  ASSERT_NE(ultimo, nullptr);
  el.Encola(7, 0, 0, 0, true);
  el.Draw(l.ctx);
  EXPECT_EQ(el.m_pGrafico, ultimo);
}

// Two controls playing one face without caching share the face's rendered picture. With adaptive
// framing every other frame re-shows the last picture, and the hit test reads it between frames:
// the other control's render must not have freed it.
TEST(ElementoSecuencia3D, TwoControlsOnOneUncachedFaceNeverShowAFreedPicture) {
  Caras c;
  c.servicios.e.bAdaptativo = true;
  ASSERT_EQ(c.secuencias.Init(), 0);
  ASSERT_TRUE(c.secuencias.m_bAdaptativo);
  ElementoSecuencia3D a, b;
  a.Init(20, 39);  // the face stands on its control's point
  b.Init(20, 39);
  a.Encola(1, 0, 0, 0, true);  // QUIETO, not cached
  b.Encola(1, 2, 0, 0, true);  // BASE of the same face, not cached
  Lienzo la(40, 40), lb(40, 40);
  for (int32_t i = 0; i < 12; ++i) {
    a.Draw(la.ctx);
    b.Draw(lb.ctx);
    ASSERT_NE(a.m_pGrafico, nullptr) << i;
    ASSERT_NE(b.m_pGrafico, nullptr) << i;
    // Both show the face's one picture, alive and readable.
    EXPECT_EQ(a.m_pGrafico, b.m_pGrafico) << i;
    EXPECT_EQ(a.m_pGrafico->m_uTipo, GEGraficoCache::TIPO) << i;
    uint32_t opacos = 0;
    for (uint32_t y = 0; y < a.m_pGrafico->m_uAlto; ++y)
      for (uint32_t x = 0; x < a.m_pGrafico->m_uAncho; ++x) opacos += !a.m_pGrafico->EsTransparente(x, y);
    EXPECT_GT(opacos, 0u) << i;
  }
  EXPECT_GT(Pintados(la, 0, 0, 40, 40), 0);
  // A cached request takes the picture away into the face's cache; the control still showing it
  // keeps a live picture, and the next uncached render makes a new one.
  GEGrafico* antes = a.m_pUltimo;
  TPeticionSecuencia3D r;
  r.iSecuencia = 1;
  r.iValor = 1;
  r.bFlag = 1;
  ASSERT_EQ(c.secuencias.GetFrame(r), antes);
  EXPECT_EQ(c.secuencias.GetEntrada(0)->Items[1].nCacheados, 1);
  EXPECT_EQ(a.m_pUltimo->m_uTipo, GEGraficoCache::TIPO);
  a.Draw(la.ctx);
  a.Draw(la.ctx);
  EXPECT_NE(a.m_pUltimo, antes);
}

TEST(ControlTerminalSecuencia, Message212QueuesRequestsAndMakesItAvailable) {
  Caras c;
  ASSERT_EQ(c.secuencias.Init(), 0);
  LayoutInterfaz layout;
  ASSERT_EQ(layout.CargaTexto("[ .A [ .ELEM CARASELECCIONADA .SIZE ( 16 16 ) .COORDS ( 0 0 ) ] ]"), 0);
  ControlTerminalSecuencia e;
  ASSERT_EQ(e.Init(&layout, 0, layout.GetRaiz()->GetTagged("A"), nullptr), 0);
  EXPECT_FALSE(e.m_bDisponible);
  TMensajeSecuencia3D m;
  m.iSecuencia = 1;
  m.iValor = 0;
  m.iValorSiguiente = 1;
  e.Mensaje(MENSAJE_SECUENCIA_3D, &m);
  EXPECT_TRUE(e.m_bDisponible);
  auto* v = static_cast<VentanaControlTerminalSecuencia*>(e.m_pVentana);
  ASSERT_NE(v->m_pElemento, nullptr);
  EXPECT_EQ(v->m_pElemento->GetActual()->iValor, 0);
  EXPECT_EQ(v->m_pElemento->NumEnCola(), 1);
  EXPECT_TRUE(v->m_uFlags & VentanaControlTerminal::FL_AREARECTANGULAR);
  EXPECT_FALSE(v->EsOpacoEn(1, 1)) << "nothing drawn yet";
  // Anchored at its base with 3D faces, at the corner with still ones.
  Lienzo l(16, 16);
  v->Draw(l.ctx);
  EXPECT_EQ(v->m_pElemento->m_nX, 8);
  EXPECT_EQ(v->m_pElemento->m_nY, 1);
  EXPECT_NE(v->m_pElemento->m_pGrafico, nullptr);
  c.secuencias.m_b3D = 0;
  v->Draw(l.ctx);
  EXPECT_EQ(v->m_pElemento->m_nX, 0);
  EXPECT_EQ(v->m_pElemento->m_nY, 0);
  e.Cierra();
  layout.Libera();
}

}  // namespace

}  // namespace VELTA_UNICO
