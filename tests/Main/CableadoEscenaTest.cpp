// Start-up fills every scene service slot, and the preferences reach the scene through them.
#include <gtest/gtest.h>

#include "EngineGrafico/ServiciosEscena.h"
#include "Interfaz/ProgresoCarga.h"
#include "Juego/Mision/Preferencias.h"
#include "Main/Cableado_local.h"

TEST(CableadoEscena, FillsEverySlotAndReadsThePreferences) {
  g_ServiciosEscena = TServiciosEscena{};
  EXPECT_FALSE(g_ServiciosEscena.Completo());
  ConectaServiciosEscena();
  ASSERT_TRUE(g_ServiciosEscena.Completo());
  Preferencias prefs;
  Preferencias* anterior = g_pPreferencias;
  g_pPreferencias = &prefs;
  EXPECT_FALSE(g_ServiciosEscena.fnGestionDinamicaVolsComp());
  prefs.m_bAvisaLimiteMascaras = true;
  EXPECT_TRUE(g_ServiciosEscena.fnAvisaLimiteMascaras());
  g_pPreferencias = anterior;
  CProgresoCarga progreso;
  CProgresoCarga* p0 = g_pProgresoCarga;
  g_pProgresoCarga = &progreso;
  g_ServiciosEscena.fnInformaProgresoCarga(75);
  EXPECT_EQ(progreso.GetPorcentaje(), 75);
  g_pProgresoCarga = p0;
  g_ServiciosEscena = TServiciosEscena{};
}
