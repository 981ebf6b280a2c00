// The animation cursor: the ends of a sequence (stop, loop, bounce, links both ways), chains and
// cycles of links, and the playing operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/Animacion/CursorAnimacion.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"

namespace VELTA_UNICO {

namespace {

// In the tables below 0 stands for a sequence that neither loops nor bounces.
constexpr uint32_t L = GESecuenciaAnimacion::FLAG_LOOP, R = GESecuenciaAnimacion::FLAG_REBOTE;

// One row of a test table; siguiente and anterior are indices into the same table, and −1 means no
// link.
struct Sec {
  uint32_t n, flags;
  int32_t siguiente, anterior;
};

// A table of sequences "S0", "S1", ... with the given counts, flags and links.
void Llena(GETablaSecuencias& t, const std::vector<Sec>& s) {
  // The records have to exist before the loop dereferences what GetSecuencia returns.
  t.Asigna(uint32_t(s.size()));
  for (uint32_t i = 0; i < s.size(); ++i) {
    GESecuenciaAnimacion& q = *t.GetSecuencia(i);
    std::snprintf(q.m_szNombre, sizeof q.m_szNombre, "S%u", i);
    q.m_uNumFrames = s[i].n, q.m_uFlags = s[i].flags;
    q.m_iSiguiente = s[i].siguiente, q.m_iAnterior = s[i].anterior;
  }
}

TEST(CursorAnimacion, FinalesDeSecuencia) {
  struct Caso {
    const char* nombre;
    // A chain uses up the step sequence by sequence: "cadena larga" has 8.5 + 10 = 18.5, less 10,
    // 4 and 3 frames, which leaves 1.5 in sequence 3.
    std::vector<Sec> tabla;
    int32_t inicial;
    float frame;
    bool adelante;
    float paso;
    int32_t secuencia;  // after the step
    float esperado;
    // The direction turns round only in the bounce cases; cambiado is set when the step ends in
    // another sequence.
    bool adelanteDespues, cambiado;
  } const casos[] = {
      {"parada al final", {{10, 0, -1, -1}}, 0, 8.5f, true, 3, 0, 9.0f, true, false},
      {"loop", {{10, L, -1, -1}}, 0, 8.5f, true, 3, 0, 1.5f, true, false},
      {"rebote", {{10, R, -1, -1}}, 0, 8.5f, true, 3, 0, 7.5f, false, false},
      {"enlace siguiente", {{10, 0, 1, -1}, {4, 0, -1, -1}}, 0, 8.5f, true, 3, 1, 1.5f, true, true},
      {"enlace que gana al loop", {{10, L, 1, -1}, {4, 0, -1, -1}}, 0, 8.5f, true, 3, 1, 1.5f, true, true},
      {"cadena larga", {{10, 0, 1, -1}, {4, 0, 2, -1}, {3, 0, 3, -1}, {10, 0, -1, -1}}, 0, 8.5f, true, 10, 3, 1.5f, true, true},
      {"enlace fuera de la tabla", {{10, 0, -1, -1}, {4, 0, 7, -1}}, 1, 3.5f, true, 2, 0, 1.5f, true, true},
      {"atras en rango", {{10, 0, -1, -1}}, 0, 0.5f, false, 1, 0, -0.5f, false, false},
      {"atras parada", {{10, 0, -1, -1}}, 0, -0.5f, false, 1, 0, 0.0f, false, false},
      {"atras loop", {{10, L, -1, -1}}, 0, 0.5f, false, 2, 0, 8.5f, false, false},
      {"atras rebote", {{10, R, -1, -1}}, 0, 0.5f, false, 2, 0, 1.5f, true, false},
      {"atras enlace anterior", {{10, 0, -1, -1}, {4, 0, -1, 0}}, 1, 0.5f, false, 2, 0, 8.5f, false, true},
      {"atras cadena", {{10, 0, -1, -1}, {4, 0, -1, 0}, {3, 0, -1, 1}}, 2, 0.5f, false, 6, 0, 8.5f, false, true},
      {"sin frames", {{0, L, -1, -1}}, 0, 0.0f, true, 5, 0, 0.0f, true, false},
      {"paso nulo devuelve al rango", {{10, 0, -1, -1}}, 0, 12.0f, true, 0, 0, 9.0f, true, false},
      {"muchas vueltas de loop", {{10, L, -1, -1}}, 0, 0.0f, false, 1e9f, 0, 0.0f, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    GETablaSecuencias t;
    Llena(t, c.tabla);
    GECursorAnimacion k;
    k.Init(&t);
    ASSERT_EQ(k.PlaySecuenciaIndice(c.inicial, c.frame, c.adelante), 0);
    k.Avanza(c.paso);
    EXPECT_EQ(k.GetIndice(), c.secuencia);
    // Exact comparison works because the expected frames are multiples of 0.5, which a float holds
    // without rounding.
    EXPECT_EQ(k.GetFrame(), c.esperado);
    EXPECT_EQ(k.EsAdelante() == 1, c.adelanteDespues);
    EXPECT_EQ(k.HaCambiado() == 1, c.cambiado);
    EXPECT_TRUE(k.EnRango());
    k.Avanza(0);
    EXPECT_EQ(k.HaCambiado(), 0);  // the next step clears it
  }
}

// AlPrincipio and AlFinal are relative to the playing direction, so the same frame can be either
// one.
TEST(CursorAnimacion, ParadaAlFinalYAlPrincipio) {
  GETablaSecuencias t;
  Llena(t, {{10, 0, -1, -1}, {6, 0, -1, -1}});
  GECursorAnimacion k;
  k.Init(&t);
  EXPECT_EQ(k.AlPrincipio(), 1);
  k.PlaySecuenciaIndice(0, 8.5f, true);
  k.Avanza(3);
  EXPECT_EQ(k.GetFrame(), 9.0f);
  EXPECT_EQ(k.AlFinal(), 1);
  // Another step at the stop must neither move the frame nor wrap it.
  k.Avanza(3);
  EXPECT_EQ(k.GetFrame(), 9.0f);
  // A frame of −1 when playing backwards asks for the last frame: 6 frames give 5.
  EXPECT_EQ(k.PlaySecuenciaIndice(1, -1.0f, false), 0);
  EXPECT_EQ(k.GetFrame(), 5.0f);
  EXPECT_EQ(k.EsAdelante(), 0);
  EXPECT_EQ(k.AlPrincipio(), 1);
  EXPECT_EQ(k.AlFinal(), 0);
  // Frame 5 was the start of backwards play; turning the direction round makes it the end without
  // moving it.
  k.SetAdelante(true);
  EXPECT_EQ(k.AlFinal(), 1);
  // The table has indices 0 and 1. A refused index returns 1 and leaves the cursor on the sequence
  // it had.
  EXPECT_EQ(k.PlaySecuenciaIndice(2, 0, true), 1);
  EXPECT_EQ(k.PlaySecuenciaIndice(-1, 0, true), 1);
  EXPECT_EQ(k.GetIndice(), 1);  // unchanged
  EXPECT_EQ(k.GetNumFrames(), 6u);
  EXPECT_STREQ(k.GetNombre(), "S1");
  prueba::CapturaLog log;
  // Names are matched without regard to case: "s0" finds "S0".
  EXPECT_EQ(k.PlaySecuenciaNombre("s0", 2.5f, true), 0);
  EXPECT_EQ(k.GetIndice(), 0);
  EXPECT_EQ(k.GetFrame(), 2.5f);
  EXPECT_EQ(k.PlaySecuenciaNombre("Nada", 0, true), 1);
  EXPECT_NE(log.text.find("ERR: el .ABI no tiene la secuencia: Nada \n"), std::string::npos);
  GETablaSecuencias vacia;
  GECursorAnimacion v;
  // With an empty table the cursor has no sequence: the index is −1, the name is null, and a step
  // leaves the frame at 0.
  v.Init(&vacia);
  EXPECT_EQ(v.GetNombre(), nullptr);
  EXPECT_EQ(v.GetIndice(), -1);
  EXPECT_EQ(v.GetNumFrames(), 0u);
  v.Avanza(4);
  EXPECT_EQ(v.GetFrame(), 0.0f);
}

// Five sequences linked in a ring both ways (0 → 1 → 2 → 3 → 4 → 0): a step of a million frames
// comes down to its remainder round the ring (150 frames) at once.
TEST(CursorAnimacion, CicloDeCincoEnlaces) {
  GETablaSecuencias t;
  // The lengths add up to 150. The remainder of 100 going forwards is used up by 10 + 20 + 30 +
  // 40, hence frame 0 of sequence 4. Going backwards, 100 frames take 50 from sequence 4 and 40
  // from sequence 3, and the last 10 end at frame 30 − 10 = 20 of sequence 2.
  Llena(t, {{10, 0, 1, 4}, {20, 0, 2, 0}, {30, 0, 3, 1}, {40, 0, 4, 2}, {50, 0, 0, 3}});
  GECursorAnimacion k;
  k.Init(&t);
  k.Avanza(1e6f);  // 1e6 = 6666 × 150 + 100: the start of sequence 4
  EXPECT_EQ(k.GetIndice(), 4);
  EXPECT_EQ(k.GetFrame(), 0.0f);
  EXPECT_EQ(k.HaCambiado(), 1);
  k.PlaySecuenciaIndice(0, 0.0f, false);
  k.Avanza(1e6f);  // −1e6 = −6667 × 150 + 50: backwards 100 frames before sequence 0's start
  EXPECT_EQ(k.GetIndice(), 2);
  EXPECT_EQ(k.GetFrame(), 20.0f);
  EXPECT_EQ(k.EsAdelante(), 0);
  // A sequence linked to itself.
  GETablaSecuencias u;
  Llena(u, {{7, 0, 0, 0}});
  GECursorAnimacion a;
  a.Init(&u);
  a.Avanza(1e7f + 3);
  // 10000003 is below 2^24, so the float is exact and the expected remainder is exactly 6.
  EXPECT_EQ(a.GetFrame(), std::fmod(1e7f + 3, 7.0f));
}

TEST(CursorAnimacion, PasosNoFinitosSeRechazan) {
  GETablaSecuencias t;
  Llena(t, {{10, L, -1, -1}});
  GECursorAnimacion k;
  k.Init(&t);
  k.PlaySecuenciaIndice(0, 3.25f, true);
  for (float paso : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                     -std::numeric_limits<float>::infinity()}) {
    // A rejected step leaves the frame as it was; a NaN let through would stay in every later sum.
    k.Avanza(paso);
    EXPECT_EQ(k.GetFrame(), 3.25f);
  }
  // A frame given from outside that lies far out comes back into range on the next step.
  k.PlaySecuenciaIndice(0, 1e30f, true);
  k.Avanza(0);
  EXPECT_TRUE(k.EnRango());
  k.PlaySecuenciaIndice(0, -1e30f, true);
  k.Avanza(0);
  EXPECT_TRUE(k.EnRango());
}

}  // namespace

}  // namespace VELTA_UNICO
