#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/AnimadorAnimal.h"
#include "Juego/Animacion/AnimadorHumano.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Animacion/TablaPosturas.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Support/CapturaLog.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using test_ani::EntornoAni;
using H = AnimadorHumano;

// Walking and running on the 16-frame "Andar", standing on the 20-frame "Parado"; SALTITO is a
// fire-and-forget free sequence; CORRER_HERIDO exists, ANDAR_HERIDO does not.
const char* kSecuencias =
    "[ .SEC QUIETO_DE_PIE .USAR Parado .CICLICA 1 ]"
    "[ .SEC QUIETO_EN_TIERRA .USAR Parado .CICLICA 1 ]"
    "[ .SEC ANDAR .USAR Andar .CICLICA 1 ]"
    "[ .SEC ANDAR_SIGILO .USAR Andar .CICLICA 1 .PASOAVANCEPORVALOR 32 ]"
    "[ .SEC ANDAR_HACIA_IZQ .USAR Andar .CICLICA 1 ]"
    "[ .SEC CORRER .USAR Andar .CICLICA 1 ]"
    "[ .SEC CORRER_HERIDO .USAR Andar ]"
    "[ .SEC BUCEAR .USAR Andar .CICLICA 1 ]"
    "[ .SEC SALTITO .USAR Parado .PONERYOLVIDAR 1 ]"
    "[ .SEC MUERTO .USAR Parado ]"
    "[ .SEC QUIETO_GIRO_90_DRH .USAR Andar ]"
    "[ .SEC QUIETO_GIRO_90_IZQ .USAR Andar ]";

class StreamBytes final : public CStreamGrabacarga {
 public:
  int32_t Lee(void* p, int32_t n) override {
    if (n < 0 || cursor + size_t(n) > datos.size()) {
      MarcaError();
      return 1;
    }
    std::memcpy(p, datos.data() + cursor, size_t(n));
    cursor += size_t(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    const auto* b = static_cast<const uint8_t*>(p);
    datos.insert(datos.end(), b, b + n);
    return 0;
  }
  size_t DameRestantes() const override { return datos.size() - cursor; }
  std::vector<uint8_t> datos;
  size_t cursor = 0;
};

struct Humano {
  explicit Humano(EntornoAni& e) {
    e.Escribe("HUMANO.ANI", "", kSecuencias);
    EXPECT_EQ(a.InitAni(0, "HUMANO.ANI", 5, 20, false), 0);
  }
  // One tick of a unit moving from its last position by (dx, dy, dz) and turning by da.
  void Tick(float dx = 0, float dy = 0, float dz = 0, int32_t da = 0) {
    x += dx, y += dy, z += dz;
    ang = int32_t(uint32_t(ang) + uint32_t(da));
    a.Actualiza(nullptr, ang, x, y, z, "SOLDADO1", false);
  }
  float x = 0, y = 0, z = 0;
  int32_t ang = 0;
  AnimadorHumano a;
};

TEST(AnimadorHumano, AndarAvanzaPorLaDistanciaYElPaso) {
  EntornoAni e;
  Humano h(e);
  EXPECT_EQ(h.a.m_iEstado, H::QUIETO);
  EXPECT_EQ(h.a.SetModoAvance(1), 1);
  EXPECT_EQ(h.a.GetSecuencia(), SEC_ANDAR);
  h.Tick(26, 0);  // the tick of the change does not advance
  const float f0 = h.a.GetFrame();
  // 26 units on a 16-frame walk without its own step: 26 / 52 x 16 = 8 frames.
  h.Tick(26, 0);
  EXPECT_FLOAT_EQ(h.a.GetFrame() - f0, 8.0f);
  // A turn of 36 degrees counts 5 units: 5 / 52 x 16.
  const float f1 = h.a.GetFrame();
  h.Tick(0, 0, 0, int32_t(det::angle_from_degrees(36)));
  EXPECT_NEAR(h.a.GetFrame() - f1, 5.0f / 52.0f * 16.0f, 1e-3);
  // The controller's scale lengthens the step.
  h.a.GetCtrlAnim()->SetEscala(2.0f);
  const float f2 = h.a.GetFrame();
  h.Tick(0, 13);
  EXPECT_FLOAT_EQ(h.a.GetFrame() - f2, 2.0f);
  // The sequence's own step wins where the table takes it (stealthy walk: step 32).
  h.a.GetCtrlAnim()->SetEscala(1.0f);
  h.a.SetModoAvance(21);
  EXPECT_EQ(h.a.GetSecuencia(), SEC_ANDAR_SIGILO);
  h.Tick(8, 0);
  const float f3 = h.a.GetFrame();
  h.Tick(8, 0);
  EXPECT_FLOAT_EQ(h.a.GetFrame() - f3, 4.0f);
}

TEST(AnimadorHumano, LosModosSinSecuenciaNoAvanzan) {
  EntornoAni e;
  Humano h(e);
  h.a.SetModoAvance(28);  // braking: AVANCE without a sequence
  EXPECT_EQ(h.a.m_iEstado, H::AVANCE);
  EXPECT_EQ(h.a.GetSecuencia(), SEC_QUIETO_DE_PIE);
  h.Tick();
  const float f = h.a.GetFrame();
  h.Tick(100, 0);
  EXPECT_EQ(h.a.GetFrame(), f);
}

TEST(AnimadorHumano, LaPrioridadDecideQuePeticionSeAplica) {
  EntornoAni e;
  Humano h(e);
  h.a.SetModoAvance(1);
  // A free sequence is stronger than walking: applied at once.
  h.a.SetSecLibre(SEC_SALTITO, -1.0f, 1.0f);
  EXPECT_EQ(h.a.m_iEstado, H::LIBRE);
  EXPECT_EQ(h.a.GetSecuencia(), SEC_SALTITO);
  // Walking while the free sequence plays: stored, not applied.
  h.a.SetModoAvance(22);
  EXPECT_EQ(h.a.m_iEstado, H::LIBRE);
  EXPECT_EQ(h.a.m_iPeticionAvance, 22);
  // The fire-and-forget sequence plays to its end; the same tick chooses the next state, whether
  // or not the frame is drawn.
  for (int i = 0; i < 40 && h.a.m_iEstado == H::LIBRE; ++i) h.Tick();
  EXPECT_EQ(h.a.m_iEstado, H::AVANCE);
  EXPECT_FALSE(h.a.m_bIndefinido);
  EXPECT_EQ(h.a.GetSecuencia(), SEC_CORRER);
  EXPECT_EQ(h.a.m_iPeticionLibre, -1);
}

TEST(AnimadorHumano, IndefinidoConPeticionMasFuerteAvisaYGuarda) {
  EntornoAni e;
  Humano h(e);
  h.a.SetSecLibre(SEC_SALTITO, -1.0f, 1.0f);
  h.a.SetSecHerido(SEC_MUERTO);  // from LIBRE: a static wound, logged
  ASSERT_EQ(h.a.m_iEstado, H::HERIDO);
  h.a.QuitaSecHerido();
  ASSERT_TRUE(h.a.m_bIndefinido);
  test_support::LogCapture log;
  EXPECT_EQ(h.a.SetModoAvance(1), 0);
  EXPECT_TRUE(log.contains("AVANCE (Indef)"));
  EXPECT_EQ(h.a.m_iPeticionAvance, 1);
  // The pending free sequence is taken up first.
  h.Tick();
  EXPECT_EQ(h.a.m_iEstado, H::LIBRE);
  EXPECT_EQ(h.a.GetSecuencia(), SEC_SALTITO);
}

TEST(AnimadorHumano, BucearLentoYRapidoSiguenLaMismaSecuencia) {
  EntornoAni e;
  Humano h(e);
  h.a.SetModoAvance(41);
  h.Tick(10, 0);
  h.Tick(10, 0);
  const float f = h.a.GetFrame();
  h.a.SetModoAvance(42);
  EXPECT_EQ(h.a.m_iAvanceActual, 42);
  EXPECT_EQ(h.a.GetFrame(), f);
  EXPECT_FALSE(h.a.GetCtrlAnim()->EnMezcla());
}

TEST(AnimadorHumano, GirosEligenLadoYCorrigenElAngulo) {
  EntornoAni e;
  Humano h(e);
  // -90 degrees: to the right, a quarter turn asked.
  h.a.SetModoGiro(1, 3u << 30);
  EXPECT_EQ(h.a.GetSecuencia(), SEC_QUIETO_GIRO_90_DRH);
  EXPECT_EQ(h.a.m_aAnguloGiro, 1 << 30);
  EXPECT_EQ(h.a.m_aGiroAnimacion, 1 << 30);
  // +45 degrees: to the left; the quarter-turn animation is drawn as the asked 45.
  h.a.SetModoGiro(1, det::angle_from_degrees(45));
  EXPECT_EQ(h.a.GetSecuencia(), SEC_QUIETO_GIRO_90_IZQ);
  h.Tick();
  for (int i = 0; i < 2; ++i) h.Tick(0, 0, 0, int32_t(det::angle_from_degrees(15)));
  // Two ticks of 15 degrees of a 45-degree turn: 16 / 45 x 15 frames each; the drawing angle is
  // corrected by -(90 - 45) x 30 / 45 (the whole turn would take off 45).
  EXPECT_NEAR(h.a.GetFrame(), 16.0f / 45.0f * 30.0f, 1e-3);
  EXPECT_NEAR(det::degrees_from_angle(uint32_t(h.a.m_aCorreccionGiro)), -30.0, 1e-3);
  // A turn of 0 degrees advances nothing.
  h.a.SetModoGiro(2, 0);
  h.Tick();
  const float f = h.a.GetFrame();
  h.Tick(0, 0, 0, int32_t(det::angle_from_degrees(10)));
  EXPECT_EQ(h.a.GetFrame(), f);
}

TEST(AnimadorHumano, HeridasPorClase) {
  EntornoAni e;
  struct Caso {
    int32_t iAvance;
    int32_t iClase;
    int32_t iSecuencia;
    bool bError;
  } casos[] = {
      {22, 3, SEC_CORRER_HERIDO, false},  // running, the definition has CORRER_HERIDO
      {1, 1, SEC_MUERTO, true},          // walking without ANDAR_HERIDO: the given one, logged
      {8, 1, SEC_MUERTO, true},          // sideways
      {30, 5, SEC_ARRASTRARSE, false},   // crawling: keeps moving, bleeds (no sequence change)
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iAvance);
    Humano h(e);
    h.a.SetModoAvance(c.iAvance);
    const int32_t iAntes = h.a.GetSecuencia();
    test_support::LogCapture log;
    h.a.SetSecHerido(SEC_MUERTO);
    EXPECT_EQ(h.a.m_iClaseHerido, c.iClase);
    EXPECT_EQ(log.contains("Intentando poner secuencia invalida de Herido"), c.bError);
    if (c.iClase == 5) {
      EXPECT_EQ(h.a.m_iEstado, H::AVANCE);
      EXPECT_TRUE(h.a.TieneSangreExtra());
      EXPECT_EQ(h.a.GetSecuencia(), iAntes);
    } else {
      EXPECT_EQ(h.a.m_iEstado, H::HERIDO);
      EXPECT_EQ(h.a.GetSecuencia(), c.iSecuencia);
      EXPECT_FLOAT_EQ(h.a.GetFrame(), 3.0f);
    }
  }
}

TEST(AnimadorHumano, LaMismaPartidaConYSinDibujo) {
  // The next state is chosen in the tick: drawing (ActualizaVisual) changes nothing of it.
  EntornoAni e;
  Humano dibujado(e), sinDibujo(e);
  auto ordenes = [](Humano& h, int t, bool bDibuja) {
    if (t == 2) h.a.SetSecLibre(SEC_SALTITO, -1.0f, 1.0f);
    if (t == 3) h.a.SetModoAvance(1);
    if (t == 20) h.a.SetModoAvance(0);
    h.Tick(t < 20 ? 5.0f : 0.0f, 0);
    if (bDibuja) h.a.ActualizaVisual(uint32_t(h.ang), h.x, h.y, h.z, nullptr, 0);
  };
  for (int t = 0; t < 30; ++t) {
    ordenes(dibujado, t, true);
    ordenes(sinDibujo, t, false);
    ASSERT_EQ(dibujado.a.m_iEstado, sinDibujo.a.m_iEstado) << t;
    ASSERT_EQ(dibujado.a.GetSecuencia(), sinDibujo.a.GetSecuencia()) << t;
    ASSERT_EQ(dibujado.a.GetFrame(), sinDibujo.a.GetFrame()) << t;
  }
  EXPECT_EQ(sinDibujo.a.m_iEstado, H::QUIETO);
}

TEST(AnimadorHumano, TablasDeTransicion) {
  EntornoAni e;
  Humano h(e);
  CCtrlAnim* c = h.a.GetCtrlAnim();
  // The blend of a transition of n ticks: running on the tick of the change (which does not
  // advance), then for n - 1 more ticks; over on the nth.
  const auto MezclaDe = [&](int32_t n, float dx) {
    EXPECT_TRUE(c->EnMezcla());
    h.Tick(dx, 0);
    EXPECT_EQ(c->GetContadorMezcla(), 0) << "the tick of the change";
    for (int32_t t = 1; t < n; ++t) {
      h.Tick(dx, 0);
      EXPECT_TRUE(c->EnMezcla()) << t;
      EXPECT_EQ(c->GetContadorMezcla(), t);
    }
    h.Tick(dx, 0);
    EXPECT_FALSE(c->EnMezcla()) << "over after " << n << " ticks";
  };
  // Standing to walking: 5 ticks, not synchronised: the walk starts at its first frame whatever
  // the phase of the standing sequence.
  for (int i = 0; i < 4; ++i) h.Tick();
  ASSERT_GT(h.a.GetFrame(), 0.0f);
  h.a.SetModoAvance(1);
  EXPECT_EQ(h.a.GetFrame(), 0.0f);
  MezclaDe(5, 13);
  // Walking to running: 3 ticks, synchronised: the run (16 frames, as the walk) starts at the
  // walk's frame.
  h.Tick(13, 0);
  const float fAndar = h.a.GetFrame();
  ASSERT_GT(fAndar, 0.0f);
  h.a.SetModoAvance(22);
  EXPECT_EQ(h.a.GetSecuencia(), SEC_CORRER);
  EXPECT_FLOAT_EQ(h.a.GetFrame(), fAndar);
  MezclaDe(3, 13);
  // Back to walking for the hop below.
  h.a.SetModoAvance(1);
  // Walking to a fire-and-forget hop: given with 0 ticks, so no blend.
  h.a.SetSecLibre(SEC_SALTITO, -1.0f, 1.0f);
  EXPECT_FALSE(h.a.GetCtrlAnim()->EnMezcla());
  // No table from a turn: the definition decides (nothing here).
  Humano g(e);
  g.a.SetModoGiro(1, det::angle_from_degrees(90));
  g.Tick();
  g.a.SetModoGiro(0, 0);
  g.a.SetModoAvance(1);
  EXPECT_FALSE(g.a.GetCtrlAnim()->EnMezcla());
}

TEST(AnimadorHumano, NombresYDebug) {
  EXPECT_STREQ(H::NombreEstado(2, true), "GIRO   (Indef)");
  EXPECT_STREQ(H::NombreEstado(5, false), "DESCONOCIDO");
  EXPECT_STREQ(H::NombreModoAvance(14), "DESCONOCIDO");
  EXPECT_STREQ(H::NombreModoAvance(49), "MOV_POR_FACHADA_HACIA_IZQUIERDA");
  EXPECT_STREQ(H::NombreModoQuieto(29), "POSTE");
  EXPECT_STREQ(H::NombreModoGiro(20), "DESCONOCIDO");
  EXPECT_EQ(H::ClaseHeridoDeAvance(45), -1);
  EXPECT_EQ(H::ClaseHeridoDeAvance(31), 5);
}

TEST(AnimadorHumano, RegistroIdaYVueltaYRegistrosMalos) {
  EntornoAni e;
  Humano h(e);
  h.a.SetModoAvance(22);
  h.Tick(10, 0);
  h.a.SetSecLibre(SEC_SALTITO, 2.0f, 1.5f);
  h.Tick();
  StreamBytes s;
  ASSERT_EQ(h.a.grabacarga(true, &s), 0);
  AnimadorHumano b;
  ASSERT_EQ(b.grabacarga(false, &s), 0);
  EXPECT_EQ(s.cursor, s.datos.size());
  EXPECT_EQ(b.m_iEstado, H::LIBRE);
  EXPECT_EQ(b.m_iPeticionAvance, 22);
  EXPECT_EQ(b.m_fVelocidadLibre, 1.5f);
  StreamBytes otra;
  ASSERT_EQ(b.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos);
  // The class's block is the last 68 bytes: state at +0, advance request at +36, turn at +28.
  const size_t iBloque = s.datos.size() - H::TAM_BLOQUE_GRABADO;
  struct Mala {
    size_t iOffset;
    int32_t iValor;
  } malas[] = {{0, 5}, {36, 50}, {28, 20}, {40, 30}, {20, NUM_SECUENCIAS_GLOBALES}, {12, 6}};
  for (const Mala& m : malas) {
    SCOPED_TRACE(m.iOffset);
    StreamBytes r;
    r.datos = s.datos;
    std::memcpy(&r.datos[iBloque + m.iOffset], &m.iValor, 4);
    AnimadorHumano c;
    test_support::LogCapture log;
    EXPECT_EQ(c.grabacarga(false, &r), 1);
    EXPECT_FALSE(c.m_bInicializado);
    EXPECT_TRUE(log.contains("AnimadorHumano: registro grabado no valido"));
  }
  StreamBytes cortado;
  cortado.datos.assign(s.datos.begin(), s.datos.end() - 3);
  AnimadorHumano c;
  EXPECT_EQ(c.grabacarga(false, &cortado), 1);
  EXPECT_EQ(c.m_iEstado, H::QUIETO);
}

// ---- Animals ----

using A = AnimadorAnimal;

const char* kSecuenciasAnimal =
    "[ .SEC QUIETO_DE_PIE .USAR Parado .CICLICA 1 ]"
    "[ .SEC ANDAR .USAR Andar .CICLICA 1 ]"
    "[ .SEC CORRER .USAR Andar .CICLICA 1 ]"
    "[ .SEC SALTITO .USAR Parado .PONERYOLVIDAR 1 ]";

struct Animal {
  explicit Animal(EntornoAni& e) {
    e.Escribe("ANIMAL.ANI", "", kSecuenciasAnimal);
    EXPECT_EQ(a.InitAni(0, "ANIMAL.ANI", 5, 20, false), 0);
  }
  void Tick(float dx = 0, int32_t da = 0) {
    x += dx;
    ang = int32_t(uint32_t(ang) + uint32_t(da));
    a.Actualiza(nullptr, ang, x, 0, 0, "ELEFANTE1", false);
  }
  float x = 0;
  int32_t ang = 0;
  AnimadorAnimalElefante a;
};

TEST(AnimadorAnimal, AvanceYParadaMezclanPorSuTabla) {
  EntornoAni e;
  Animal an(e);
  an.a.SetModoAvanceAnimal(4);
  EXPECT_EQ(an.a.GetSecuencia(), SEC_CORRER);
  an.Tick(10);
  // 80 units of step for running straight ahead: 40 / 80 x 16 frames.
  const float f = an.a.GetFrame();
  an.Tick(40);
  EXPECT_FLOAT_EQ(an.a.GetFrame() - f, 8.0f);
  an.a.SetModoAvanceAnimal(1);  // running to walking: 5 ticks, synchronised
  EXPECT_TRUE(an.a.GetCtrlAnim()->EnMezcla());
  an.Tick(10);
  an.a.SetModoAvanceAnimal(2);  // sideways: step 60
  an.Tick(10);
  const float f2 = an.a.GetFrame();
  an.Tick(30);
  EXPECT_FLOAT_EQ(std::fmod(an.a.GetFrame() - f2 + 16.0f, 16.0f), 8.0f);  // the walk loops
  an.a.SetModoAvanceAnimal(0);
  an.a.SetModoGiroAnimal(0, 0);
  an.a.SetModoQuietoAnimal(1);
  EXPECT_EQ(an.a.m_iEstado, A::QUIETO);
  EXPECT_EQ(an.a.GetSecuencia(), SEC_QUIETO_DE_PIE);
}

TEST(AnimadorAnimal, LibreSiempreYEsperaTrasElFinal) {
  EntornoAni e;
  Animal an(e);
  an.a.SetModoAvanceAnimal(1);
  an.a.SetSecLibre(SEC_SALTITO, -1.0f, 1.0f);
  EXPECT_EQ(an.a.m_iEstado, A::LIBRE);
  for (int i = 0; i < 25; ++i) an.Tick();
  EXPECT_TRUE(an.a.m_bIndefinido);
  EXPECT_EQ(an.a.m_iEstado, A::LIBRE);  // waits for the next request
  an.a.SetSecLibre(SEC_SALTITO, -1.0f, 1.0f);
  an.a.QuitaSecLibre();
  an.a.SetSecLibre(SEC_SALTITO, -1.0f, 1.0f);
  // Undefined after a free sequence with the free request still pending: walking is refused.
  an.a.m_bIndefinido = true;
  test_support::LogCapture log;
  an.a.SetModoAvanceAnimal(1);
  EXPECT_TRUE(log.contains("AVANCE (Indef)"));
  EXPECT_EQ(an.a.m_iEstado, A::LIBRE);
}

TEST(AnimadorAnimal, GiroDe10Grados) {
  EntornoAni e;
  Animal an(e);
  an.a.SetModoGiroAnimal(1, det::angle_from_degrees(10));
  EXPECT_EQ(an.a.GetSecuencia(), SEC_ANDAR);
  EXPECT_EQ(an.a.m_aGiroAnimacion, A::GIRO_ANIMACION);
  an.Tick();
  an.Tick(0, int32_t(det::angle_from_degrees(5)));
  EXPECT_NEAR(an.a.GetFrame(), 16.0f / 10.0f * 5.0f, 1e-3);
  // The 22-degree animation is drawn as 10: half the turn done, corrected by -(22 - 10) / 2.
  EXPECT_NEAR(det::degrees_from_angle(uint32_t(an.a.m_aCorreccionGiro)), -6.0, 1e-3);
}

TEST(AnimadorAnimal, RegistroIdaYVueltaYRegistrosMalos) {
  EntornoAni e;
  Animal an(e);
  an.a.SetModoAvanceAnimal(5);
  an.Tick(10);
  StreamBytes s;
  ASSERT_EQ(an.a.grabacarga(true, &s), 0);
  AnimadorAnimalElefante b;
  ASSERT_EQ(b.grabacarga(false, &s), 0);
  EXPECT_EQ(b.m_iAvanceActual, 5);
  StreamBytes otra;
  ASSERT_EQ(b.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos);
  const size_t iBloque = s.datos.size() - A::TAM_BLOQUE_GRABADO;
  for (auto [iOffset, iValor] : {std::pair{0, 4}, {32, 8}, {20, 3}, {36, 2}}) {
    StreamBytes r;
    r.datos = s.datos;
    std::memcpy(&r.datos[iBloque + size_t(iOffset)], &iValor, 4);
    AnimadorAnimal c;
    test_support::LogCapture log;
    EXPECT_EQ(c.grabacarga(false, &r), 1) << iOffset;
    EXPECT_FALSE(c.m_bInicializado);
  }
}

}  // namespace

namespace {

// The sample soldier of the built DATA tree: walks by its speed and crouches with the posture
// change's transition.
TEST(AnimadorHumano, SoldadoDeMuestra) {
  CGestorFicheros ficheros;
  ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
  CGestorMsb msb;
  msb.Init();
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  GEAnimCache cache;
  cache.Init("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
  GestorFicherosAni gestor;
  gestor.Init(&cache);
  test_support::ScopedGlobal<GestorFicherosAni> conGestor{g_pGestorFicherosAni, &gestor};
  IniciaErroresAnimacion();
  {
    AnimadorHumano a;
    ASSERT_EQ(a.InitAni(0, "SOLDADO.ANI", 12, 50, false), 0);
    EXPECT_EQ(a.GetSecuencia(), SEC_QUIETO_DE_PIE);
    a.SetModoAvance(22);
    EXPECT_EQ(a.GetSecuencia(), SEC_CORRER);
    a.Actualiza(nullptr, 0, 0, 0, 0, "SOLDADO1", false);
    const float f = a.GetFrame();
    a.Actualiza(nullptr, 0, 24, 0, 0, "SOLDADO1", false);
    EXPECT_NEAR(a.GetFrame() - f, 24.0f / 96.0f * 12.0f, 1e-4);  // its own step of 96 on a 12-frame run
    a.SetModoAvance(0);
    a.SetModoQuieto(1);
    const int32_t iTransicion = GetTransicionPostura(FST_ANDANDO, FST_AGACHADO);
    ASSERT_EQ(iTransicion, SEC_DE_PIE_A_EN_TIERRA);
    a.SetSecLibre(iTransicion, -1.0f, 1.0f);
    a.SetModoQuieto(5);
    EXPECT_EQ(a.GetSecuencia(), SEC_DE_PIE_A_EN_TIERRA);
    for (int i = 0; i < 12; ++i) a.Actualiza(nullptr, 0, 24, 0, 0, "SOLDADO1", false);
    EXPECT_EQ(a.m_iEstado, H::QUIETO);
    EXPECT_EQ(a.GetSecuencia(), SEC_QUIETO_EN_TIERRA);
  }
  gestor.Libera();
  cache.Libera();
  LiberaErroresAnimacion();
}

}  // namespace

}  // namespace VELTA_UNICO
