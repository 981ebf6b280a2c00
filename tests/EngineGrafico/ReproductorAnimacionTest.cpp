// The animation player: starting sequences, cross-fades (lengths, modes, weights), phases, chained
// sequences and posing at a given frame.
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"

#include <gtest/gtest.h>

#include "AnimacionPrueba.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "EngineGrafico/Esqueleto.h"

namespace VELTA_UNICO {

namespace {

using animprueba::CargaAbi;
using prueba::RaizPrueba;

// Sequences of 10, 30 (looping once set up), 21, 0 and 4 frames over a two-bone model.
const char* const kSecuencias = R"(
version 1050
material 4 4 name Rojo color 0 200 0 0 fill 0
bone Base -1 0 0 0
bone Brazo Base 0 0 10
object Cuerpo
box Base 0   -3 -3 0   3 3 10
box Brazo 0  -2 -2 10  2 2 20
track T0
frame 0 0 0 0 rot z 0
frame 9 0 0 0 rot z 90
sequence Diez 10
assign Base T0
sequence Treinta 30
assign Base T0
sequence Veintiuno 21
sequence Cero 0
sequence Cuatro 4
)";

struct Datos {
  RaizPrueba raiz;
  GEDatosAnimacion3d d;
  GEReproductorAnimacion r;
  Datos() {
    EXPECT_EQ(CargaAbi(raiz, d, kSecuencias), 0);
    // The loader clears loop bits; the owner of the data sets them.
    EXPECT_TRUE(d.GetTablaSecuencias().SetLoop(1, true));
    r.SetDatos(&d);
  }
  const GEEstadoModelo3D& e() const { return r.GetEstado(); }
};

TEST(ReproductorAnimacion, SetDatosYPlaySecuencia) {
  Datos x;
  EXPECT_TRUE(x.r.EstaAsignado());
  EXPECT_EQ(x.r.GetModelo(), x.d.GetModelo());
  EXPECT_EQ(x.e().m_pPistasActual, x.d.GetTablaPistas(0));
  EXPECT_EQ(x.e().m_fPesoMezcla, 0.0f);
  EXPECT_EQ(x.e().m_iObjeto, 0) << "the model's defaults";
  ASSERT_EQ(x.r.PlaySecuenciaIndice(1, 3.0f, true), 0);
  EXPECT_EQ(x.e().m_pPistasActual, x.d.GetTablaPistas(1));
  EXPECT_EQ(x.e().m_fFrameActual, 3.0f);
  EXPECT_EQ(x.e().m_fNumFramesActual, 30.0f);
  EXPECT_EQ(x.e().m_uFlagsPose, 1u) << "the loop bit of the current sequence";
  // An index past the table answers 1 and changes nothing.
  EXPECT_EQ(x.r.PlaySecuenciaIndice(5, 0.0f, true), 1);
  EXPECT_EQ(x.r.GetCursor().GetIndice(), 1);
  EXPECT_EQ(x.e().m_pPistasActual, x.d.GetTablaPistas(1));
  // By name, without regard to case; an unknown name plays sequence 0.
  x.r.PlaySecuencia("veintiuno", -1.0f, true);
  EXPECT_EQ(x.r.GetCursor().GetIndice(), 2);
  EXPECT_EQ(x.e().m_uFlagsPose, 0u);
  x.r.PlaySecuencia("NoExiste", 2.0f, true);
  EXPECT_EQ(x.r.GetCursor().GetIndice(), 0);
  EXPECT_EQ(x.e().m_fFrameActual, 2.0f);
  // Reset forgets the data and frees nothing.
  x.r.Reset();
  EXPECT_FALSE(x.r.EstaAsignado());
  EXPECT_EQ(x.r.GetDatos(), nullptr);
  EXPECT_TRUE(x.d.EsValido());
}

TEST(ReproductorAnimacion, MezclaDeTresPasos) {
  Datos x;
  x.r.PlaySecuenciaIndice(0, 4.0f, true);
  EXPECT_EQ(x.r.PlayConMezcla(1, 3, GEReproductorAnimacion::MEZCLA_AVANZA, 0.0f, true), 0);
  EXPECT_TRUE(x.r.EstaMezclando());
  EXPECT_EQ(x.e().m_pPistasMezcla, x.d.GetTablaPistas(0));
  EXPECT_EQ(x.e().m_fFrameMezcla, 4.0f);
  EXPECT_EQ(x.e().m_pPistasActual, x.d.GetTablaPistas(1));
  EXPECT_EQ(x.e().m_uFlagsPose, 1u) << "current loops, blended does not";
  EXPECT_EQ(x.e().m_fPesoMezcla, 0.0f);
  const float pesos[] = {0.0f, 1.0f / 3.0f};
  for (float p : pesos) {
    x.r.AvanzaMezcla();
    EXPECT_EQ(x.e().m_fPesoMezcla, p);
    EXPECT_TRUE(x.r.EstaMezclando());
  }
  x.r.AvanzaMezcla();
  EXPECT_FALSE(x.r.EstaMezclando());
  EXPECT_EQ(x.e().m_fPesoMezcla, 0.0f);
  EXPECT_EQ(x.e().m_pPistasMezcla, nullptr);
  // The cross-fade never touches the cursors.
  EXPECT_EQ(x.r.GetCursor().GetIndice(), 1);
  EXPECT_EQ(x.r.GetCursor().GetFrame(), 0.0f);
  // Length 0 or index −1 start plainly.
  EXPECT_EQ(x.r.PlayConMezcla(2, 0, 0, 1.0f, true), 0);
  EXPECT_FALSE(x.r.EstaMezclando());
  EXPECT_EQ(x.r.GetCursor().GetIndice(), 2);
  EXPECT_EQ(x.r.PlayConMezclaNombre("nada", 5, 0, 1.0f, true), 1);
  EXPECT_FALSE(x.r.EstaMezclando());
  // A plain start ends a blend.
  x.r.PlayConMezcla(1, 4, 0, 0.0f, true);
  x.r.PlaySecuenciaIndice(0, 0.0f, true);
  EXPECT_FALSE(x.r.EstaMezclando());
  EXPECT_EQ(x.e().m_pPistasMezcla, nullptr);
}

TEST(ReproductorAnimacion, ModosDeMezcla) {
  struct Caso {
    int32_t modo;
    float frameNueva, mezclaTrasAvanzar;
  } casos[] = {{GEReproductorAnimacion::MEZCLA_AVANZA, 2.0f, 7.0f},
               {GEReproductorAnimacion::MEZCLA_CONGELADA, 2.0f, 5.0f},
               // From frame 5 of 10 into 30 frames: the same phase, frame 15.
               {GEReproductorAnimacion::MEZCLA_SINCRONIZADA, 15.0f, 7.0f}};
  for (const Caso& c : casos) {
    Datos x;
    x.r.PlaySecuenciaIndice(0, 5.0f, true);
    x.r.PlayConMezcla(1, 8, c.modo, 2.0f, true);
    EXPECT_EQ(x.r.GetCursor().GetFrame(), c.frameNueva) << c.modo;
    x.r.Avanza(2.0f);
    EXPECT_EQ(x.e().m_fFrameActual, c.frameNueva + 2.0f) << c.modo;
    EXPECT_EQ(x.e().m_fFrameMezcla, c.mezclaTrasAvanzar) << c.modo;
  }
  // A synchronised start from a sequence without frames begins at frame 0.
  Datos x;
  x.r.PlaySecuenciaIndice(3, 0.0f, true);
  x.r.PlayConMezcla(1, 8, GEReproductorAnimacion::MEZCLA_SINCRONIZADA, 9.0f, true);
  EXPECT_EQ(x.r.GetCursor().GetFrame(), 0.0f);
}

TEST(ReproductorAnimacion, FaseYFrame) {
  Datos x;
  x.r.PlaySecuenciaIndice(2, 0.0f, true);
  x.r.SetFase(0.5f);
  EXPECT_EQ(x.r.GetCursor().GetFrame(), 10.0f);
  EXPECT_EQ(x.e().m_fFrameActual, 10.0f);
  x.r.SetFrame(7.0f);
  EXPECT_EQ(x.r.GetCursor().GetFrame(), 7.0f);
  EXPECT_EQ(x.e().m_fFrameActual, 7.0f);
  // Past the end of a sequence that does not loop the frame stays on its last one.
  x.r.SetFrame(40.0f);
  EXPECT_EQ(x.e().m_fFrameActual, 20.0f);
  // A synchronised blend moves both cursors to the phase.
  x.r.PlaySecuenciaIndice(0, 0.0f, true);
  x.r.PlayConMezcla(2, 5, GEReproductorAnimacion::MEZCLA_SINCRONIZADA, 0.0f, true);
  x.r.SetFase(0.5f);
  EXPECT_EQ(x.e().m_fFrameActual, 10.0f);
  EXPECT_EQ(x.e().m_fFrameMezcla, 4.5f);
}

// A chained sequence change inside Avanza refreshes the tracks, loop bit and frame count at once.
TEST(ReproductorAnimacion, CambioEncadenadoEnAvanza) {
  Datos x;
  ASSERT_TRUE(x.d.GetTablaSecuencias().EncadenaSiguiente(4, 1));
  x.r.PlaySecuenciaIndice(4, 3.0f, true);
  EXPECT_EQ(x.e().m_uFlagsPose, 0u);
  x.r.Avanza(2.0f);
  EXPECT_EQ(x.r.GetCursor().GetIndice(), 1);
  EXPECT_EQ(x.e().m_pPistasActual, x.d.GetTablaPistas(1));
  EXPECT_EQ(x.e().m_fNumFramesActual, 30.0f);
  EXPECT_EQ(x.e().m_fFrameActual, 1.0f);
  EXPECT_EQ(x.e().m_uFlagsPose, 1u);
}

TEST(ReproductorAnimacion, TransformaFrameNoTocaLosCursores) {
  Datos x;
  x.r.PlaySecuenciaIndice(1, 6.0f, true);
  GEDatosRenderModelo datos;
  ASSERT_TRUE(x.r.TransformaFrame(0, 9.0f, 0, ~0u, ~0u, datos, nullptr, 0));
  EXPECT_EQ(x.r.GetCursor().GetIndice(), 1);
  EXPECT_EQ(x.r.GetCursor().GetFrame(), 6.0f);
  ASSERT_EQ(datos.GetNumHuesos(), 2u);
  // Frame 9 of "Diez" turns the base by 90 degrees: its x axis becomes y.
  const float* m = datos.GetPoses()[0].m_aMatriz;
  EXPECT_NEAR(m[0], 0.0f, 1e-3);
  EXPECT_NEAR(std::fabs(m[1]), 1.0f, 1e-3);
  GEReproductorAnimacion suelto;
  EXPECT_FALSE(suelto.TransformaFrame(0, 0.0f, 0, ~0u, ~0u, datos, nullptr, 0));
}

}  // namespace

}  // namespace VELTA_UNICO
