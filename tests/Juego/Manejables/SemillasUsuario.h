#pragma once
// The squad-behaviour fuzz seeds (tests/fuzz/corpus/registro_usuario, written apart by
// tools/fixtures/make_registros.py) loaded with a test's own action rows, against the one unit "B".
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Unidades/Registros.h"
#include "Support/CapturaLog.h"

namespace semillas_usuario {

struct CasoSemilla {
  const char* szNombre;
  int32_t iResultado;  // 0 loads, 1 is refused
};

// Each seed loads or is refused as its case says; a whole one, after the caller's check, saves,
// loads and saves again byte for byte.
inline void Comprueba(std::span<TEntradaRegistro<CAcUsuario>> filas, std::span<const CasoSemilla> casos,
                      void (*fnCompruebaCargado)(CComporUsuario&, CBicho*)) {
  const auto filasAntes = g_RegistroAccionesUsuario.GetFilas();
  const TServiciosManejables manAntes = g_ServiciosManejables;
  g_RegistroAccionesUsuario.SetFilas(filas);
  g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
  CBicho uno;
  uno.SetToken("B");
  TablaBichos tabla;
  tabla.Anota(&uno);
  ScopedMundoGrabacarga servicio(tabla);
  test_support::LogCapture log;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szNombre);
    StreamMemoria sem;
    std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_usuario/" + k.szNombre + ".bin",
                     std::ios::binary);
    sem.datos.assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(sem.datos.empty());
    CComporUsuario c;
    EXPECT_EQ(c.grabacarga(false, &sem) != 0, k.iResultado != 0);
    if (k.iResultado == 0) {
      EXPECT_EQ(sem.DameRestantes(), 0u);
      fnCompruebaCargado(c, &uno);
      StreamMemoria otra, tercera;
      ASSERT_EQ(c.grabacarga(true, &otra), 0);
      CComporUsuario d;
      ASSERT_EQ(d.grabacarga(false, &otra), 0);
      ASSERT_EQ(d.grabacarga(true, &tercera), 0);
      EXPECT_EQ(tercera.datos, otra.datos);
      d.Desliga();
    }
    c.Desliga();
  }
  g_ServiciosManejables = manAntes;
  g_RegistroAccionesUsuario.SetFilas(filasAntes);
}

}  // namespace semillas_usuario
