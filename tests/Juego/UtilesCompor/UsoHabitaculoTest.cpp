// Cabin use: exit kinds, refusals without a usable cabin, debug panel and the saved record.
#include <gtest/gtest.h>

#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Motor.h"

namespace VELTA_UNICO {

namespace {

// Checks the cabin user without a real cabin: the table of exit kinds, the states ordered when
// boarding or leaving is refused, the debug text and the saved record. MotorEstados accepts every
// state order and keeps them in sequence, so a test sees both an order and the one that takes it
// back.
struct MotorEstados final : Motor {
  bool SetModoEstadoFisico(uint32_t u, CBicho*) override {
    estados.push_back(int32_t(u));
    return true;
  }
  std::vector<int32_t> estados;
};

TEST(UsoHabitaculo, ExitKindsAndRefusals) {
  const int32_t kEsperado[4][2] = {{FST_AGACHADO, 3}, {FST_ANDANDO, 0}, {FST_NADANDO, 2}, {FST_BUCEANDO, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(CUsoHabitaculo::kTiposSalida[i].iTipo, i);
    EXPECT_EQ(CUsoHabitaculo::kTiposSalida[i].eEstado, kEsperado[i][0]);
    EXPECT_EQ(CUsoHabitaculo::kTiposSalida[i].iMovilidad, kEsperado[i][1]);
  }
  CBicho b;
  MotorEstados m;
  b.m_pMotor = &m;
  b.m_eEstadoFisico = FST_AGACHADO;
  CUsoHabitaculo u;
  EXPECT_EQ(u.Init(&b, nullptr), 0);
  EXPECT_FALSE(u.Salir(4));
  EXPECT_FALSE(u.Salir(-1));
  EXPECT_TRUE(m.estados.empty()) << "an unknown kind changes nothing";
  // Kind 1 exists but the unit is in no cabin: the leaving state is ordered first, then the
  // earlier state, FST_AGACHADO, is ordered back.
  EXPECT_FALSE(u.Salir(1));
  EXPECT_EQ(m.estados, (std::vector<int32_t>{FST_SALIENDO_HABITACULO, FST_AGACHADO}));
  m.estados.clear();
  CBicho vehiculo;
  EXPECT_FALSE(u.Entra(&vehiculo));
  EXPECT_EQ(m.estados, std::vector<int32_t>{FST_AGACHADO});
  EXPECT_EQ(u.m_iDentro, 0);
  // The motor is a local destroyed before the unit, so the unit must let go of it.
  b.m_pMotor = nullptr;

  DebugTraceList traza;
  traza.Init();
  u.m_bConduciendo = 1;
  ASSERT_TRUE(u.DebugInfo(&traza));
  EXPECT_STREQ(traza.GetTitulo(0), "USAHAB: ");
  EXPECT_STREQ(traza.GetTexto(0), "GENERAL");
  EXPECT_STREQ(traza.GetBody(0), "Esta conduciendo: SI\nEsta dentro de alguien: NO\n");
}

TEST(UsoHabitaculo, RecordRoundTripsAndRefusesOutOfRangeExits) {
  CBicho b;
  b.SetToken("SOLDADO");
  TablaBichos tabla;
  tabla.Anota(&b);
  ScopedMundoGrabacarga servicio(tabla);
  CUsoHabitaculo u;
  u.Init(&b, nullptr);
  u.Marca();
  u.m_iMascaraListas = 0x0B;
  u.m_bConduciendo = 1;
  u.m_eEstadoSalida = FST_NADANDO;
  u.m_iMovilidadSalida = 2;
  u.m_iDentro = 1;
  StreamMemoria s;
  ASSERT_EQ(u.grabacarga(true, &s), 0);
  EXPECT_EQ(s.datos.size(), 1u + 1 + 12 + 4 + 1 + 1 + 12);
  CUsoHabitaculo v;
  ASSERT_EQ(v.grabacarga(false, &s), 0);
  EXPECT_EQ(v.m_pBicho, &b);
  EXPECT_EQ(v.m_iDentro, 1);
  EXPECT_EQ(v.m_bConduciendo, 1);
  StreamMemoria t;
  ASSERT_EQ(v.grabacarga(true, &t), 0);
  EXPECT_EQ(t.datos, s.datos);

  // This gives 20, where the exit state starts in the 32-byte record; the exit mobility follows at
  // 24.
  const size_t kEstado = 1 + 1 + 12 + 4 + 2;
  const struct {
    size_t iOffset;
    uint8_t byValor;
  } kCasos[] = {{kEstado, 41}, {kEstado, 0xFF}, {kEstado + 4, 12}};
  for (const auto& c : kCasos) {
    StreamMemoria roto;
    roto.datos = s.datos;
    roto.datos[c.iOffset] = c.byValor;
    // With the top byte set too, the little-endian value is 0xFF0000FF, negative as int32_t; 0xFF
    // alone would be 255, merely too large like 41.
    if (c.byValor == 0xFF) roto.datos[c.iOffset + 3] = 0xFF;
    CUsoHabitaculo w;
    EXPECT_EQ(w.grabacarga(false, &roto), 1) << c.iOffset << " " << int(c.byValor);
    EXPECT_FALSE(w.m_bInicializado);
  }
  StreamMemoria corto;
  // Leaves 30 of the 32 bytes, so the cut falls inside the last group of fields.
  corto.datos.assign(s.datos.begin(), s.datos.end() - 2);
  CUsoHabitaculo w;
  EXPECT_EQ(w.grabacarga(false, &corto), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
