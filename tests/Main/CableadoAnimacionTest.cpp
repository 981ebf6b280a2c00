// The animation services are filled at start-up and answer from the player's preferences.
#include <gtest/gtest.h>

#include "EngineGrafico/Animacion/ServiciosAnimacion.h"
#include "Juego/Mision/Preferencias.h"
#include "Main/Cableado_local.h"

namespace {

TEST(CableadoAnimacion, LlenaCadaServicioConLasPreferencias) {
  const TServiciosAnimacion antes = g_ServiciosAnimacion;
  g_ServiciosAnimacion = TServiciosAnimacion{};
  EXPECT_FALSE(g_ServiciosAnimacion.Completo());
  EXPECT_TRUE(CompresionAnimaciones());  // defaults of empty slots
  EXPECT_FALSE(EliminaMaterialesRedundantes());
  ConectaServiciosAnimacion();
  EXPECT_TRUE(g_ServiciosAnimacion.Completo());
  EXPECT_FALSE(HayMundoAnimacion());
  const GEFiltroColor *f1 = nullptr, *f2 = nullptr, *f3 = nullptr;
  FiltrosModelo(f1, f2, f3);
  EXPECT_EQ(f1, nullptr);
  Preferencias p;
  Preferencias* anterior = g_pPreferencias;
  g_pPreferencias = &p;
  p.m_bCompresionAnimaciones = false;
  p.m_bEliminaMaterialesRedundantes = true;
  EXPECT_FALSE(CompresionAnimaciones());
  EXPECT_TRUE(EliminaMaterialesRedundantes());
  g_pPreferencias = anterior;
  g_ServiciosAnimacion = antes;
}

}  // namespace
