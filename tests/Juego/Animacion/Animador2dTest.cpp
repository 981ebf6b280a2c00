// The sprite animator: set-up from a unit's record and by code, its scene entity and lists, frame
// advance, sequence choice, scenario moves, and the saved record (round trip and refusals).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Base/BytesLE.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/FiltroColor.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/VisualFrames.h"
#include "EntornoSprites.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/MundoPrueba.h"
#include "Support/CapturaLog.h"
#include "fuzz/StreamBytes.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// The fake scenario manager with a real 3D scene for each of n scenarios.
struct GestorConEscenas : GestorEscenariosFalso {
  // Grows together with escenarios in the constructor, so one index names both the scenario and
  // its scene.
  std::vector<std::unique_ptr<GEFondo3D>> escenas;
  explicit GestorConEscenas(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      escenarios.push_back({});
      escenas.push_back(std::make_unique<GEFondo3D>());
      EXPECT_EQ(escenas.back()->Init3D(1), 0);
    }
  }
  // Valido guards the index before it becomes a size_t. The null answer is what makes scenarios 5
  // and 7 in the tests below count as having no scene.
  GEFondo3D* GetFondo(int32_t i) override { return Valido(i) ? escenas[size_t(i)].get() : nullptr; }
};

// Sprites over PUNTO.GRL in a world of two scenarios with scenes.
struct Entorno : EntornoSprites {
  MundoPublicado w;
  GestorConEscenas* pGestor = new GestorConEscenas(2);
  Entorno() {
    w.mundo.m_pGestorEscenarios = pGestor;
    // Quieto has no .LOOP and comes out cyclic, while .LOOP 0 makes Cinco stop at its end. The
    // frames of Cinco hold 1, 1, 2, 0 and 1 graphics, so the number shown tells frames 2 and 3
    // from the rest. The tests rely on these counts and on the order of the two sequences, indices
    // 0 and 1.
    Escribe("UNO.AN2",
            "[ .LIBRERIA PUNTO.GRL .SECUENCIAS ( [ .NOMBRE Quieto .FRAMES ( ( Punto ) ) ] "
            "[ .NOMBRE Cinco .LOOP 0 .FRAMES ( ( Punto ) ( Punto ) ( Punto Punto ) ( ) ( Punto ) ) ] ) ]");
    Escribe("MEDIO.AN2",
            "[ .LIBRERIA PUNTO.GRL .VELAVANCE 0.5 .SECUENCIAS ( [ .NOMBRE Tres .FRAMES ( ( Punto ) ( ) ( Punto ) ) ] ) ]");
    Escribe("RAPIDO.AN2",
            "[ .LIBRERIA PUNTO.GRL .VELAVANCE 3 .SECUENCIAS ( [ .NOMBRE Dos .LOOP 0 .FRAMES ( ( Punto ) ( Punto ) ) ] ) ]");
    Escribe("FONDO.AN2", "[ .LIBRERIA PUNTO.GRL .BITMAPS_FONDO 1 .SECUENCIAS ( [ .FRAMES ( ( Punto ) ) ] ) ]");
  }
  GEFondo3D& Escena(int32_t i) { return *pGestor->escenas[size_t(i)]; }
  // Adds up the three lists because an entity can sit in any of them, so zero means nothing was
  // left behind whichever list it went to.
  int32_t Entidades(int32_t i) {
    GEFondo3D& e = Escena(i);
    return e.m_lBichos.Num() + e.m_lPreferentes.Num() + e.m_lObjetosFondo.Num();
  }
};

// The number of graphics the visual shows (0 without any).
uint32_t GraficosVisibles(const Animador2d& a) {
  const GEVisualFrames* v = a.GetVisual();
  return v && v->m_pConjunto ? v->m_pConjunto->uNum : 0;
}

// Serializa writes when its first argument is 1 and reads when it is 0.
std::vector<uint8_t> Graba(Animador2d& a) {
  StreamBytes s;
  EXPECT_EQ(a.Serializa(1, &s), 0);
  return s.datos;
}

// Hands the result back unchecked, since the refusal tests need the failure code. The stream gets
// its own copy of the bytes, so one record can be loaded many times.
int32_t Carga(Animador2d& a, const std::vector<uint8_t>& bytes) {
  StreamBytes s;
  s.datos = bytes;
  return a.Serializa(0, &s);
}

TEST(Animador2d, SetsUpFromAUnitRecordWithEitherVolume) {
  Entorno e;
  {
    Documento d("[ .ANI UNO.AN2 .VOL ( Cilindro [ .RADIO 6 .ALTURA 20 ] ) ]");
    // Lives only inside the block, so its destructor runs before the count that follows, which
    // must find scene 1 empty.
    Animador2d a;
    ASSERT_EQ(a.Init(1, d.Raiz()), 0);
    EXPECT_TRUE(a.EstaInicializado());
    GEEntidadVisual* ent = a.GetEntidad();
    ASSERT_TRUE(ent);
    EXPECT_TRUE(e.Escena(1).m_lBichos.Busca(ent));
    ASSERT_EQ(ent->GetNumVisuales(), 2u);
    EXPECT_EQ(ent->GetVisual(0), a.GetVisual());
    EXPECT_EQ(ent->m_Volumen.GetTipo(), GEVolumen::TIPO_CILINDRO);
    EXPECT_FLOAT_EQ(ent->m_Volumen.m_fRadio, 6.0f);
    EXPECT_FALSE(ent->EstaOculta());
    EXPECT_EQ(a.GetIndiceSecuencia(), 0);
    EXPECT_EQ(GraficosVisibles(a), 1u);
    EXPECT_EQ(a.GetVisual()->m_pConjunto->ppGraficos[0], e.librerias.GetLibreria("PUNTO.GRL")->GetGrafico("Punto"));
    ASSERT_TRUE(a.GetResaltado());
    EXPECT_EQ(a.GetNumSecuencias(), 2);
    EXPECT_STREQ(a.GetNombreSecuencia(1), "Cinco");
    EXPECT_EQ(a.GetNombreSecuencia(2), nullptr);
  }
  EXPECT_EQ(e.Entidades(1), 0);  // released with the animator
  Documento d("[ .ANI UNO.AN2 .VOL ( Poligono [ .VERTICES ( ( 0 0 ) ( 10 0 ) ( 10 5 ) ) .ALTURA 7 ] ) ]");
  Animador2d a;
  ASSERT_EQ(a.Init(0, d.Raiz()), 0);
  const GEVolumen& v = a.GetEntidad()->m_Volumen;
  EXPECT_EQ(v.GetTipo(), GEVolumen::TIPO_PRISMA);
  ASSERT_EQ(v.m_uNumPuntos, 3u);
  EXPECT_FLOAT_EQ(v.m_pPuntos[2].y, 5.0f);
  EXPECT_FLOAT_EQ(v.m_afPlano[3], -7.0f);  // the top plane z = 7
}

TEST(Animador2d, RefusesBadRecordsAndLeavesNothingInTheScene) {
  Entorno e;
  struct Caso {
    const char* nombre;
    int32_t iEscenario;
    const char* texto;
  };
  // Each record spoils one thing, so a refusal can be put down to it. The volume type is matched
  // with its letter case, and scenario 5 lies outside the two that exist.
  const Caso casos[] = {
      {"animacion desconocida", 0, "[ .ANI NADA.AN2 .VOL ( Cilindro [ .RADIO 6 ] ) ]"},
      {"sin ANI", 0, "[ .VOL ( Cilindro [ .RADIO 6 ] ) ]"},
      {"sin VOL", 0, "[ .ANI UNO.AN2 ]"},
      {"tipo en minusculas", 0, "[ .ANI UNO.AN2 .VOL ( cilindro [ .RADIO 6 ] ) ]"},
      {"tipo desconocido", 0, "[ .ANI UNO.AN2 .VOL ( Caja [ .RADIO 6 ] ) ]"},
      {"poligono sin vertices", 0, "[ .ANI UNO.AN2 .VOL ( Poligono [ .ALTURA 6 ] ) ]"},
      {"escenario sin escena", 5, "[ .ANI UNO.AN2 .VOL ( Cilindro [ .RADIO 6 ] ) ]"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    test_support::LogCapture log;
    Documento d(c.texto);
    Animador2d a;
    EXPECT_EQ(a.Init(c.iEscenario, d.Raiz()), 1);
    EXPECT_FALSE(a.EstaInicializado());
    EXPECT_EQ(a.GetEntidad(), nullptr);
    // Counted while the refused animator is still alive, so it shows that Init itself left nothing
    // in the scene, not that the destructor took it out.
    EXPECT_EQ(e.Entidades(0), 0);
  }
}

TEST(Animador2d, AdvancesByTheAnimationSpeed) {
  Entorno e;
  struct Caso {
    const char* anim;
    const char* secuencia;
    int32_t ticks;
    std::vector<float> frames;  // after each tick
  };
  // The speed is added whole while the frame is below the last index, with no clamping. Three
  // frames at speed 0.5 reach index 2 on the fourth tick and go back to 0 on the fifth. Two frames
  // at speed 3 jump from 0 to 3, and the next tick leaves the frame there because the sequence
  // does not loop.
  const Caso casos[] = {
      {"UNO.AN2", "Quieto", 3, {0, 0, 0}},               // one frame: never advances nor wraps
      {"UNO.AN2", "Cinco", 6, {1, 2, 3, 4, 4, 4}},       // not looping: stops on its last frame
      {"MEDIO.AN2", "Tres", 6, {0.5f, 1, 1.5f, 2, 0, 0.5f}},  // looping at half speed
      {"RAPIDO.AN2", "Dos", 2, {3, 3}},                  // past the end: no graphic, no wrap
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.anim) + " " + c.secuencia);
    Animador2d a;
    ASSERT_EQ(a.InitCilindro(0, 5, 10, c.anim, 1), 0);
    ASSERT_EQ(a.SetSecuencia(c.secuencia, 0), 0);
    for (int32_t t = 0; t < c.ticks; ++t) {
      a.Actualiza();
      EXPECT_FLOAT_EQ(a.GetFrame(), c.frames[size_t(t)]) << "tick " << t;
    }
  }
  // Frames shown: graphics of frame trunc(frame); none past the sequence.
  Animador2d a;
  ASSERT_EQ(a.InitCilindro(0, 5, 10, "UNO.AN2", 1), 0);
  // 2.5 truncates to frame 2, which has two graphics. One tick at speed 1 gives 3.5, which
  // truncates to the empty frame 3.
  ASSERT_EQ(a.SetSecuencia("Cinco", 2.5f), 0);
  EXPECT_EQ(GraficosVisibles(a), 2u);
  a.Actualiza();
  EXPECT_EQ(GraficosVisibles(a), 0u);  // frame 3 is empty
  Animador2d r;
  ASSERT_EQ(r.InitCilindro(0, 5, 10, "RAPIDO.AN2", 1), 0);
  r.Actualiza();
  EXPECT_EQ(GraficosVisibles(r), 0u);
  EXPECT_FALSE(r.EsCiclica());
}

TEST(Animador2d, ChoosesSequencesByExactNameAndKeepsFramesPastTheEnd) {
  Entorno e;
  Animador2d a;
  ASSERT_EQ(a.InitCilindro(0, 5, 10, "UNO.AN2", 1), 0);
  EXPECT_TRUE(a.EsCiclica());
  EXPECT_EQ(a.SetSecuencia("cinco", 0), 1);  // letter case counts
  EXPECT_EQ(a.GetIndiceSecuencia(), 0);
  ASSERT_EQ(a.SetSecuencia("Cinco", 1), 0);
  EXPECT_EQ(a.GetIndiceSecuencia(), 1);
  EXPECT_EQ(a.GetNumFrames(), 5);
  EXPECT_FALSE(a.EsCiclica());
  EXPECT_FLOAT_EQ(a.GetFrame(), 1.0f);
  // The switch itself succeeds, so the frame can end up outside the new sequence: 1 is kept
  // although Quieto has only frame 0.
  ASSERT_EQ(a.SetSecuencia("Quieto", 5), 0);  // the start is past the one frame: frame kept
  EXPECT_FLOAT_EQ(a.GetFrame(), 1.0f);
  a.SetFrame(1);  // not below the count: nothing
  EXPECT_FLOAT_EQ(a.GetFrame(), 1.0f);
  a.SetFrame(0);
  EXPECT_FLOAT_EQ(a.GetFrame(), 0.0f);
}

TEST(Animador2d, MovesBetweenScenesAndLists) {
  Entorno e;
  Animador2d a;
  ASSERT_EQ(a.InitCilindro(0, 5, 10, "UNO.AN2", 1), 0);
  GEEntidadVisual* ent = a.GetEntidad();
  a.SetPosicion({10, 20, 3}, 0);  // the same scenario: only the place
  EXPECT_EQ(ent->m_vPosVisual.y, 20.0f);
  EXPECT_TRUE(e.Escena(0).m_lBichos.Busca(ent));
  a.SetPosicion({10, 20, 3}, 7);  // no such scene: stays
  EXPECT_EQ(a.GetEscenario(), 0);
  a.PasaAPreferente();
  EXPECT_TRUE(a.EsPreferente());
  EXPECT_TRUE(e.Escena(0).m_lPreferentes.Busca(ent));
  // The entity changes scene but not its kind of list: preferred in scene 0, it must turn up as
  // preferred in scene 1 and be gone from scene 0.
  a.SetPosicion({1, 2, 3}, 1);
  EXPECT_EQ(a.GetEscenario(), 1);
  EXPECT_TRUE(e.Escena(1).m_lPreferentes.Busca(ent));
  EXPECT_EQ(e.Entidades(0), 0);
  // The argument's type picks the overload. A float is in degrees and becomes a fraction of 2^32,
  // so 90 / 360 gives 0x40000000. An unsigned value, as in the round-trip test, is stored as it
  // is.
  a.SetPosicionAngulo({1, 2, 3}, 90.0f);  // the decorations' degrees
  EXPECT_EQ(ent->m_iAngulo, 0x40000000u);
  EXPECT_TRUE(a.SetVisible(false));
  EXPECT_TRUE(ent->EstaOculta());

  // A background animation lives in the background list and never becomes preferred.
  Animador2d f;
  ASSERT_EQ(f.InitCilindro(0, 5, 10, "FONDO.AN2", 1), 0);
  EXPECT_TRUE(e.Escena(0).m_lObjetosFondo.Busca(f.GetEntidad()));
  f.PasaAPreferente();
  EXPECT_FALSE(f.EsPreferente());
  f.SetPosicion({0, 0, 0}, 1);
  EXPECT_TRUE(e.Escena(1).m_lObjetosFondo.Busca(f.GetEntidad()));
}

TEST(Animador2d, SavedRecordRoundTripsByteForByte) {
  Entorno e;
  const TVector2 puntos[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  Animador2d a;
  ASSERT_EQ(a.InitPoligono(1, 4, puntos, 9, "UNO.AN2", 5), 0);
  ASSERT_EQ(a.SetSecuencia("Cinco", 2), 0);
  // The u suffix matters: it selects the raw angle, here an eighth of a turn, instead of the one
  // in degrees.
  a.SetPosicionAngulo({30, 40, 2}, 0x20000000u);
  a.PasaAPreferente();
  a.SetVisible(false);
  a.SetColorResaltado(1, 2, 3);
  a.IniciaResaltado(CResaltado::MODO_FIJO, 0);
  const std::vector<uint8_t> bytes = Graba(a);
  EXPECT_EQ(bytes[0], 1);      // preferred
  EXPECT_EQ(LeeI32LE(bytes.data() + 5), 1);  // scenario
  EXPECT_EQ(LeeI32LE(bytes.data() + 9), 5);  // draw mode
  EXPECT_EQ(LeeI32LE(bytes.data() + 13), 1); // sequence index
  EXPECT_EQ(LeeI32LE(bytes.data() + 49), 4); // points
  // The four points follow the header at 8 bytes each, hence the 32, and the name field comes
  // after them.
  ASSERT_GE(bytes.size(), size_t(Animador2d::TAM_BLOQUE_CABECERA + 32 + Animador2d::TAM_NOMBRE + 4));

  Animador2d b;
  ASSERT_EQ(Carga(b, bytes), 0);
  // Saving the loaded animator again compares the whole record at once, including fields that have
  // no check of their own.
  EXPECT_EQ(Graba(b), bytes);
  ASSERT_TRUE(b.GetEntidad());
  EXPECT_TRUE(e.Escena(1).m_lPreferentes.Busca(b.GetEntidad()));
  EXPECT_TRUE(b.GetEntidad()->EstaOculta());
  EXPECT_EQ(b.GetEntidad()->m_Volumen.m_uNumPuntos, 4u);
  EXPECT_EQ(b.GetEntidad()->m_iAngulo, 0x20000000u);
  EXPECT_EQ(b.GetNumFrames(), 5);
  EXPECT_EQ(GraficosVisibles(b), 2u);
  EXPECT_EQ(b.GetResaltado()->m_iModo, CResaltado::MODO_FIJO);
  // The loaded animator has an entity of its own, so the highlight must be tied to that one and
  // not to the entity of the animator that was saved.
  EXPECT_EQ(b.GetResaltado()->m_pEntidad, b.GetEntidad());

  // A cylinder without highlight, and an animator never set up.
  Animador2d c;
  ASSERT_EQ(c.InitCilindro(0, 5, 10, "MEDIO.AN2", 1), 0);
  const std::vector<uint8_t> cil = Graba(c);
  Animador2d d;
  ASSERT_EQ(Carga(d, cil), 0);
  EXPECT_EQ(Graba(d), cil);
  Animador2d vacio, otro;
  const std::vector<uint8_t> nada = Graba(vacio);
  ASSERT_EQ(Carga(otro, nada), 0);
  EXPECT_FALSE(otro.EstaInicializado());
  EXPECT_EQ(Graba(otro), nada);
}

TEST(Animador2d, RefusesBrokenRecordsAndKeepsTheSceneClean) {
  Entorno e;
  const TVector2 puntos[] = {{0, 0}, {4, 0}, {4, 4}};
  Animador2d a;
  ASSERT_EQ(a.InitPoligono(0, 3, puntos, 9, "UNO.AN2", 1), 0);
  a.IniciaResaltado(CResaltado::MODO_FIJO, 0);
  const std::vector<uint8_t> bueno = Graba(a);
  // The animator a stays in scene 0 through the whole test, so the loads are compared with this
  // count and not with zero.
  const int32_t iAntes = e.Entidades(0);
  test_support::LogCapture log;
  for (size_t n = 0; n < bueno.size(); ++n) {
    Animador2d b;
    EXPECT_NE(Carga(b, std::vector<uint8_t>(bueno.begin(), bueno.begin() + long(n))), 0) << n;
    EXPECT_FALSE(b.EstaInicializado());
    EXPECT_EQ(e.Entidades(0), iAntes) << n;
  }
  // Works on a fresh copy, so the changes of different cases do not add up. It overwrites four
  // bytes, and pos must leave room for them.
  auto Cambia = [&](size_t pos, uint32_t v) {
    std::vector<uint8_t> m = bueno;
    PonU32LE(m.data() + pos, v);
    return m;
  };
  // The name comes after the header and the points, so the 3 has to match the number of points in
  // puntos.
  const size_t posNombre = Animador2d::TAM_BLOQUE_CABECERA + 3 * 8;
  std::vector<uint8_t> sinFin = bueno;
  std::memset(sinFin.data() + posNombre, 'A', Animador2d::TAM_NOMBRE);
  std::vector<uint8_t> otraAnim = bueno;
  // The 9 bytes are the 8 characters and their closing zero, which ends the name inside the field.
  std::memcpy(otraAnim.data() + posNombre, "NADA.AN2", 9);
  struct Caso {
    const char* nombre;
    std::vector<uint8_t> bytes;
  };
  // UNO.AN2 has two sequences, so index 2 is the first invalid one. The two spoiled counts are the
  // extremes of a signed 32-bit value: 0x7FFFFFFF is the largest, and 0x80000000 reads as the most
  // negative.
  const Caso casos[] = {
      {"secuencia en la cuenta", Cambia(13, 2)},
      {"secuencia negativa", Cambia(13, 0xFFFFFFFFu)},
      {"cuenta de puntos enorme", Cambia(49, 0x7FFFFFFF)},
      {"cuenta de puntos negativa", Cambia(49, 0x80000000u)},
      {"poligono sin puntos", Cambia(53, 0)},
      {"nombre sin terminar", sinFin},
      {"animacion desconocida", otraAnim},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Animador2d b;
    EXPECT_EQ(Carga(b, c.bytes), 1);
    EXPECT_FALSE(b.EstaInicializado());
    EXPECT_EQ(b.GetEntidad(), nullptr);
    EXPECT_EQ(e.Entidades(0), iAntes);
  }
}

}  // namespace

namespace {

using namespace mundo_prueba;

// The scenarios' colour mode and a filter that tints everything blue.
struct GestorConModo : GestorEscenariosFalso {
  int32_t iModo = 0;
  GEFiltroColor filtro;
  GestorConModo() { filtro.InitTinte(0, 0, 255, GEFiltroColor::TIPO_TINTE); }
  int32_t GetModoVisual() const override { return iModo; }
  // Only mode 0 has no filter. Mode 4 offers one too, yet its palettes must stay with one row, so
  // the mode decides and not the mere presence of a filter.
  const GEFiltroColor* GetFiltro() const override { return iModo ? &filtro : nullptr; }
};

TEST(Animacion2d, ColourModesOneToThreeGiveSpritePalettesAFilteredRow) {
  for (int32_t iModo : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(iModo);
    EntornoSprites e;
    MundoPublicado w;
    auto* pGestor = new GestorConModo();
    // Set before the animation is asked for, because the palette must already have its rows when
    // GetAnimacion2d returns.
    pGestor->iModo = iModo;
    w.mundo.m_pGestorEscenarios = pGestor;
    e.Escribe("UNO.AN2", "[ .LIBRERIA PUNTO.GRL .SECUENCIAS ( [ .FRAMES ( ( Punto ) ) ] ) ]");
    const Animacion2d* a = e.animaciones.GetAnimacion2d("UNO.AN2");
    ASSERT_TRUE(a);
    GEPaleta* p = a->GetSecuencia(0).GetFrame(0)->ppGraficos[0]->m_pPaleta;
    ASSERT_TRUE(p);
    const bool bFiltrada = iModo >= 1 && iModo <= 3;
    ASSERT_EQ(p->GetNumFilas(), bFiltrada ? 2u : 1u);
    if (!bFiltrada) continue;
    EXPECT_EQ(p->GetTransformacion(), nullptr);
    // A one-row palette with the same triplets, three bytes per colour, gives the unfiltered
    // colours that row 0 must still hold.
    GEPaleta plana;
    ASSERT_EQ(plana.Crea(p->GetNumColores(), 1), 0);
    std::memcpy(plana.GetTripletes(), p->GetTripletes(), 3 * size_t(p->GetNumColores()));
    plana.CalculaFila(g_FormatoPixel565, 1, 1, 1, 0, 0, -1);
    bool bAlgunColor = false;
    for (uint32_t c = 0; c < p->GetNumColores(); ++c) {
      EXPECT_EQ(p->GetFila(0)[c], plana.GetFila(0)[c]) << c;
      // In the 565 format red and green take the bits of 0xFFE0 and blue the low five, 0x001F. A
      // pure green 0x07E0 would fail here, while 0x001F passes.
      EXPECT_EQ(p->GetFila(1)[c] & 0xFFE0u, 0u) << c;  // blue only
      // Without a colour that has some red or green, the blue-only check would pass on an
      // unfiltered row as well.
      bAlgunColor |= (plana.GetFila(0)[c] & 0xFFE0u) != 0;
    }
    EXPECT_TRUE(bAlgunColor) << "the library has a colour that is not blue";
  }
}

}  // namespace

}  // namespace VELTA_UNICO
