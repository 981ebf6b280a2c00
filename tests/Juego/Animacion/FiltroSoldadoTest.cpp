#include <gtest/gtest.h>

#include <cstring>

#include "EngineGrafico/ControladorHuesos.h"
#include "Juego/Animacion/FiltroSoldado.h"
#include "Juego/Unidades/StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

using F = CFiltroAnimadorSoldado;

bool Encendido(const F& f, uint32_t b) { return (f.m_pControlador->m_uMascara >> b) & 1u; }
GEControladorCuerpo::TSlot& Slot(F& f, uint32_t b) { return *f.m_pControlador->GetSlotHueso(b); }

TEST(FiltroSoldado, ApuntarPorAnguloYPorPuntoCompartenElEstado) {
  F f;
  ASSERT_EQ(f.Init(nullptr), 0);
  f.MiraAngulo(true, 1 << 30);  // 90 degrees
  EXPECT_TRUE(Encendido(f, F::HUESO_APUNTA));
  EXPECT_NEAR(Slot(f, F::HUESO_APUNTA).fAnguloZ, -1.5707963f, 1e-6);
  // Switching the point form off stops aiming; the angle stays in the mask.
  f.MiraPunto(false, nullptr);
  EXPECT_FALSE(Encendido(f, F::HUESO_APUNTA));
  EXPECT_FALSE(f.m_bApuntando);
  EXPECT_TRUE(f.m_uMascara & F::ANGULO);
  // The lock switches aiming off and keeps it off; clearing it does not switch it on again.
  const TVector3 p{1, 2, 3};
  f.MiraPunto(true, &p);
  EXPECT_TRUE(Encendido(f, F::HUESO_APUNTA));
  f.SetMiradaBloqueada(true);
  EXPECT_FALSE(Encendido(f, F::HUESO_APUNTA));
  f.MiraAngulo(true, 5);
  EXPECT_FALSE(f.m_bApuntando);
  f.SetMiradaBloqueada(false);
  EXPECT_FALSE(f.m_bApuntando);
}

TEST(FiltroSoldado, LosTresModosDeInclinacionSeExcluyen) {
  F f;
  f.Init(nullptr);
  f.SetInclinacionTramos(0.2f, 0.5f);
  EXPECT_TRUE(Encendido(f, F::HUESO_TRAMO1) && Encendido(f, F::HUESO_TRAMO2));
  EXPECT_FALSE(Encendido(f, F::HUESO_RAIZ));
  EXPECT_FLOAT_EQ(Slot(f, F::HUESO_TRAMO2).fAnguloY, 0.3f);
  f.SetInclinacion(0);  // clears every lean and leaves the root off
  EXPECT_FALSE(Encendido(f, F::HUESO_RAIZ) || Encendido(f, F::HUESO_TRAMO1) || Encendido(f, F::HUESO_TRAMO2));
  EXPECT_EQ(f.m_uMascara & (F::TRAMOS | F::INCLINACION), F::INCLINACION);
  f.SetInclinacion(0.1f);
  EXPECT_TRUE(Encendido(f, F::HUESO_RAIZ));
  EXPECT_FLOAT_EQ(Slot(f, F::HUESO_RAIZ).fAnguloY, 0.1f);
  f.SetSuspensionCuerpo(0.3f, 0.4f);
  EXPECT_FLOAT_EQ(Slot(f, F::HUESO_RAIZ).fAnguloX, 0.4f);
  EXPECT_FLOAT_EQ(Slot(f, F::HUESO_RAIZ).fAnguloY, 0.3f);
  EXPECT_EQ(f.m_uMascara & (F::INCLINACION | F::SUSPENSION), F::SUSPENSION);
}

TEST(FiltroSoldado, PivoteYRegistro) {
  F f;
  f.Init(nullptr);
  f.SetAnguloPivoteCuerpo(1 << 29);  // before the pivot: kept, the bone is not turned
  EXPECT_EQ(Slot(f, F::HUESO_RAIZ).fAnguloZ, 0.0f);
  f.SetPivoteCuerpo(nullptr);  // ignored
  EXPECT_FALSE(f.m_uMascara & F::PIVOTE);
  const TVector3 piv{4, 5, 6};
  f.SetPivoteCuerpo(&piv);
  f.MiraAngulo(true, -(1 << 29));
  f.SetSuspensionCuerpo(0.25f, -0.5f);
  StreamMemoria s;
  ASSERT_EQ(f.grabacarga(true, &s), 0);
  EXPECT_EQ(s.datos.size(), 1u + F::TAM_BLOQUE_GRABADO);
  F g;
  ASSERT_EQ(g.grabacarga(false, &s), 0);
  ASSERT_TRUE(g.m_pControlador);
  EXPECT_TRUE(Encendido(g, F::HUESO_APUNTA));
  EXPECT_FLOAT_EQ(Slot(g, F::HUESO_APUNTA).fAnguloZ, Slot(f, F::HUESO_APUNTA).fAnguloZ);
  EXPECT_FLOAT_EQ(Slot(g, F::HUESO_RAIZ).fAnguloX, -0.5f);
  EXPECT_TRUE(Slot(g, F::HUESO_RAIZ).bGiroPivote);
  // The pivot set later than its angle: the load turns the bone.
  EXPECT_NEAR(Slot(g, F::HUESO_RAIZ).fAnguloZ, 0.7853982f, 1e-6);
  StreamMemoria otra;
  ASSERT_EQ(g.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos);
  StreamMemoria cortada;
  cortada.datos.assign(s.datos.begin(), s.datos.begin() + 30);
  F h;
  EXPECT_EQ(h.grabacarga(false, &cortada), 1);
  EXPECT_FALSE(h.m_bInicializado);
}

}  // namespace

}  // namespace VELTA_UNICO
