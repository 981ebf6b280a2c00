// Node positions of a unit's model: the batch by names and by indices against the controller's own
// pose evaluation, unknown names and indices outside the pose mask, the single forms on the
// current sequence and frame, the turned form, and an animator without controller.
#include <gtest/gtest.h>

#include "EngineGrafico/EstadoModelo3D.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/ErroresAnimacion.h"

namespace VELTA_UNICO {

namespace {

// The box figure on "Andar" (16 frames, looping), at frame 5.
struct Nodos : ::testing::Test {
  test_ani::EntornoAni ani;
  AnimadorSimple a;
  Nodos() {
    ani.Escribe("UNO.ANI", "", "[ .SEC QUIETO .USAR Andar .CICLICA 1 ]");
    EXPECT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
    a.SetFrame(5.0f);
  }
  // What the controller's pose evaluation gives for node n at the frame.
  TVector3 Pose(int32_t n, float fFrame) const {
    GEDatosRenderModelo d;
    EXPECT_TRUE(a.GetCtrlAnim()->TransformaPose(a.GetCtrlAnim()->GetIndiceSecuencia(), fFrame, 1, ~uint64_t(0), d, 0));
    const float* v = d.GetPoses()[n].m_vMundo;
    return {v[0], v[1], v[2]};
  }
};

void EsperaIgual(const TVector3& a, const TVector3& b) {
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.y, b.y);
  EXPECT_FLOAT_EQ(a.z, b.z);
}

TEST_F(Nodos, LoteComoLaPoseYUnNombreDesconocidoNoImpideLosDemas) {
  const int32_t iCabeza = a.GetFicheroAni()->GetNodo("Cabeza", false);
  const int32_t iBrazo = a.GetFicheroAni()->GetNodo("BrazoD", false);
  ASSERT_GE(iCabeza, 0);
  ASSERT_GE(iBrazo, 0);
  const TVector3 cabeza = Pose(iCabeza, 3.5f), brazo = Pose(iBrazo, 3.5f);
  EXPECT_NE(cabeza.z, 0.0f);
  const int32_t iSec = a.GetCtrlAnim()->GetIndiceSecuencia();
  const char* nombres[3] = {"Cabeza", "NoExiste", "BrazoD"};
  TVector3 pos[3] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
  EXPECT_EQ(a.GetPosicionNodos(3, nombres, pos, iSec, 3.5f, true), 1);
  EsperaIgual(pos[0], cabeza);
  EsperaIgual(pos[1], {0, 0, 0});
  EsperaIgual(pos[2], brazo);
  // The unknown name is reported as a missing node.
  bool bAnotado = false;
  for (auto* n = g_pErroresAnimacion->Primero(); n; n = g_pErroresAnimacion->Siguiente(n))
    bAnotado |= n->m_Elemento->uTipo == ERRANIM_NODO_NO_ENCONTRADO && std::string(n->m_Elemento->szNombre) == "NoExiste";
  EXPECT_TRUE(bAnotado);
  const char* buenos[2] = {"Cabeza", "BrazoD"};
  EXPECT_EQ(a.GetPosicionNodos(2, buenos, pos, iSec, 3.5f, true), 0);
  EXPECT_EQ(a.GetPosicionNodos(0, buenos, pos, iSec, 3.5f, true), 1);
  // Indices outside the pose mask, or past the skeleton, give the origin and 1.
  for (int32_t n : {-1, 64, 1000, a.GetFicheroAni()->GetNumNodos()}) {
    SCOPED_TRACE(n);
    const int32_t idx[2] = {iCabeza, n};
    TVector3 p[2] = {{9, 9, 9}, {9, 9, 9}};
    EXPECT_EQ(a.GetPosicionNodosIdx(2, idx, p, iSec, 3.5f, true), 1);
    EsperaIgual(p[0], cabeza);
    EsperaIgual(p[1], {0, 0, 0});
  }
}

TEST_F(Nodos, UnNodoEnElFrameActualYGirado) {
  const TVector3 cabeza = Pose(a.GetFicheroAni()->GetNodo("Cabeza", false), 5.0f);
  bool bEncontrado = false;
  EsperaIgual(a.GetPosicionNodo("Cabeza", &bEncontrado), cabeza);
  EXPECT_TRUE(bEncontrado);
  EsperaIgual(a.GetPosicionNodo("NoExiste", &bEncontrado), {0, 0, 0});
  EXPECT_FALSE(bEncontrado);
  EsperaIgual(a.GetPosicionNodoIdx(-1, &bEncontrado), {0, 0, 0});
  EXPECT_FALSE(bEncontrado);
  // A quarter turn: (x, y) becomes (-y, x); the offset is turned with the node, z is not.
  a.m_aAngulo = 0x40000000;
  const TVector3 d{1, 2, 3};
  const TVector3 g = a.GetPosicionNodoGirada("Cabeza", &d);
  EXPECT_NEAR(g.x, -(cabeza.y + 2), 1e-4);
  EXPECT_NEAR(g.y, cabeza.x + 1, 1e-4);
  EXPECT_FLOAT_EQ(g.z, cabeza.z + 3);
  // Unknown: only the turned offset.
  const TVector3 h = a.GetPosicionNodoGirada("NoExiste", &d);
  EXPECT_NEAR(h.x, -2, 1e-6);
  EXPECT_NEAR(h.y, 1, 1e-6);
}

TEST(PosicionNodos, SinControladorNadaCambia) {
  AnimadorSimple a;
  const int32_t idx[1] = {0};
  TVector3 p[1] = {{9, 9, 9}};
  EXPECT_EQ(a.GetPosicionNodosIdx(1, idx, p, 0, 0, false), 0);
  EXPECT_EQ(p[0].x, 9.0f);
  bool bEncontrado = true;
  EsperaIgual(a.GetPosicionNodo("Cabeza", &bEncontrado), {0, 0, 0});
  EXPECT_FALSE(bEncontrado);
}

}  // namespace

}  // namespace VELTA_UNICO
