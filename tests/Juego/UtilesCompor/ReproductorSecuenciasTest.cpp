// The sequence player: the sound at the time mark, the end after the frame count, refused and
// stopped sequences.
#include <gtest/gtest.h>

#include "AnimacionPrueba.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Support/CapturaLog.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"

namespace VELTA_UNICO {

namespace {

using animacion_prueba::UnidadAnimada;

const char* kSecuencias =
    "[ .SEC QUIETO .USAR Parado .MARCAS_TIEMPO ( [ .NOMBRE PASO .POS 4 ] ) ] [ .SEC ANDAR .USAR Andar ]";

TEST(ReproductorSecuencia, SoundAtTheMarkOnceAndEndAfterTheFrames) {
  UnidadAnimada u(kSecuencias);
  CReproductorSecuencia r;
  ASSERT_EQ(r.Init(), 0);
  r.SetBicho(&u.bicho);
  r.LanzaConSonido(SEC_QUIETO, SECodigo("TOSE"), 50.0f);
  ASSERT_EQ(r.GetEstado(), CReproductorSecuencia::REPRODUCIENDO);
  ASSERT_EQ(r.GetTicksRestantes(), 20);
  for (int run = 1; run <= 21; ++run) {
    r.Run();
    // Frame 4 is reached by the fifth run; the 21st run of a 20-frame sequence ends it.
    EXPECT_EQ(u.sonidos.emitidos.size(), run >= 5 ? 1u : 0u) << run;
    EXPECT_EQ(r.GetEstado(), run == 21 ? CReproductorSecuencia::TERMINADA : CReproductorSecuencia::REPRODUCIENDO)
        << run;
  }
  EXPECT_EQ(r.GetTicksRestantes(), -1);
  r.Run();  // ended: nothing changes
  EXPECT_EQ(r.GetTicksRestantes(), -1);
  EXPECT_EQ(u.sonidos.emitidos, std::vector<uint32_t>{SECodigo("TOSE")});
}

TEST(ReproductorSecuencia, SoundAtOnceWithoutMarksRefusedAndStopped) {
  UnidadAnimada u(kSecuencias);
  CReproductorSecuencia r;
  r.Init();
  r.SetBicho(&u.bicho);
  r.LanzaConSonido(SEC_ANDAR, SECodigo("TOSE"), 1.0f);
  EXPECT_EQ(u.sonidos.emitidos.size(), 1u);  // during the call
  EXPECT_EQ(r.GetNumFrames(SEC_ANDAR), 16);
  for (int i = 0; i < 3; ++i) r.Run();
  EXPECT_TRUE(r.EnFrame(SEC_ANDAR, 3));
  r.Para();
  EXPECT_EQ(r.GetEstado(), CReproductorSecuencia::PARADA);
  const int32_t antes = r.GetTicksRestantes();
  r.Run();  // stopped: nothing changes
  EXPECT_EQ(r.GetTicksRestantes(), antes);
  EXPECT_EQ(u.sonidos.emitidos.size(), 1u);

  // A sequence the animation lacks ends at once, without a word.
  r.Lanza(SEC_CORRER);
  EXPECT_EQ(r.GetEstado(), CReproductorSecuencia::TERMINADA);
  EXPECT_EQ(r.GetSecuencia(), SEC_CORRER);
}

// The 3D-controller pass-through puts the sequence on the model at once, where starting it would
// blend from QUIETO for 6 ticks; the player's own state is left alone.
TEST(ReproductorSecuencia, TheControllerPassThroughPutsTheSequenceWithoutBlending) {
  test_ani::EntornoAni ani;
  ani.Escribe("UNO.ANI", "",
              "[ .SEC QUIETO .USAR Parado .TRANSICIONES [ .APARTICULARES ( [ .SEC ANDAR .TICKS 6 ] ) ] ]"
              "[ .SEC ANDAR .USAR Andar ]");
  struct Caso {
    bool bDirecta;
    bool bMezcla;
  };
  for (const Caso& c : {Caso{false, true}, Caso{true, false}}) {
    CBicho bicho;
    auto* a = new AnimadorSimple();
    bicho.m_pAnimador = a;
    ASSERT_EQ(a->InitAni(0, "UNO.ANI", 5, 20, false), 0);
    ASSERT_EQ(a->GetSecuencia(), SEC_QUIETO);
    CReproductorSecuencia r;
    r.Init();
    r.SetBicho(&bicho);
    if (c.bDirecta) {
      EXPECT_EQ(r.Anim_PonSecuenciaDirecta(SEC_ANDAR), 0);
      EXPECT_EQ(r.GetEstado(), CReproductorSecuencia::TERMINADA);
    } else {
      r.Lanza(SEC_ANDAR);
    }
    EXPECT_EQ(a->GetSecuencia(), SEC_ANDAR) << c.bDirecta;
    EXPECT_EQ(a->GetCtrlAnim()->GetIndiceSecuencia(), 1) << c.bDirecta;
    EXPECT_EQ(a->GetCtrlAnim()->EnMezcla(), c.bMezcla) << c.bDirecta;
  }
  // A sequence the definition lacks, or no unit: refused, nothing changes.
  CBicho bicho;
  auto* a = new AnimadorSimple();
  bicho.m_pAnimador = a;
  ASSERT_EQ(a->InitAni(0, "UNO.ANI", 5, 20, false), 0);
  CReproductorSecuencia r;
  r.Init();
  EXPECT_EQ(r.Anim_PonSecuenciaDirecta(SEC_ANDAR), 1);
  r.SetBicho(&bicho);
  test_support::LogCapture log;
  EXPECT_EQ(r.Anim_PonSecuenciaDirecta(SEC_CORRER), 1);
  EXPECT_EQ(a->GetSecuencia(), SEC_QUIETO);
}

}  // namespace

}  // namespace VELTA_UNICO
