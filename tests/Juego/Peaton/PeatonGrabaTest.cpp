// The pedestrian motor's saved record: the records tools/fixtures/make_registros.py writes (apart
// from the game's writer) load and save back to the same bytes, in twenty states; what is off its
// lists or cut is refused, logged, leaving the motor released; the shark's record with its
// animation request still loads; a motor saved while it walks plays on as the unbroken one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "EntornoPeaton.h"
#include "Juego/UtilesCompor/MotorTiburon.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;
namespace fs = std::filesystem;

std::vector<uint8_t> Semilla(const std::string& carpeta, const std::string& nombre) {
  const fs::path p = fs::path(VELTA_SOURCE_DIR) / "tests/fuzz/corpus" / carpeta / (nombre + ".bin");
  std::ifstream in(p, std::ios::binary);
  EXPECT_TRUE(in) << p;
  return {std::istreambuf_iterator<char>(in), {}};
}

// The units the seeds name.
struct Unidades {
  CBicho soldado, jeep;
  TablaBichos t;
  Unidades() {
    soldado.SetToken("SOLDADO");
    jeep.SetToken("JEEP");
    t.Anota(&soldado);
    t.Anota(&jeep);
  }
};

// Loads the record after its selector byte and saves it again.
std::vector<uint8_t> CargaYGraba(Motor& m, const std::vector<uint8_t>& semilla, int32_t* pCarga) {
  StreamMemoria s;
  s.datos.assign(semilla.begin() + 1, semilla.end());
  *pCarga = m.grabacarga(false, &s);
  StreamMemoria t;
  if (*pCarga == 0) {
    EXPECT_EQ(m.grabacarga(true, &t), 0);
  }
  return t.datos;
}

TEST(PeatonGraba, TheWritersRecordsInTwentyStatesLoadAndSaveBackToTheSameBytes) {
  Unidades u;
  ScopedMundoGrabacarga g(u.t);
  const char* kEstados[] = {"0",   "111", "113", "26", "27", "28", "29",  "30",  "31",  "32",
                            "33",  "35",  "36",  "37", "21", "109", "110", "104", "107", "138"};
  for (const char* e : kEstados) {
    const std::vector<uint8_t> semilla = Semilla("registro_motor_peaton", std::string("estado_") + e);
    MotorPeaton m;
    int32_t r = 0;
    const std::vector<uint8_t> otra = CargaYGraba(m, semilla, &r);
    ASSERT_EQ(r, 0) << e;
    EXPECT_EQ(m.m_eEstadoInterno, std::stoi(e));
    EXPECT_EQ(otra, std::vector<uint8_t>(semilla.begin() + 1, semilla.end())) << "state " << e;
    EXPECT_EQ(m.m_peticion.pBicho, &u.soldado);
    EXPECT_EQ(m.m_lRodeo.Num(), 1);
  }
}

// The raw image and its runs: a load takes the runs over the image, so a value only the image
// holds (the door-breaking byte) survives and one the runs hold again wins.
TEST(PeatonGraba, TheRunsWinOverTheImage) {
  std::vector<uint8_t> semilla = Semilla("registro_motor_peaton", "peaton");
  const std::vector<uint8_t> base = Semilla("registro_motor_peaton", "sin_cuerpo");
  // After the common part: 4 + 4 + 4 + 1, seven empty unit references, the cable word, two sides,
  // the crossing tramo and six flags.
  const size_t iImagen = base.size() + 13 + 7 * 5 + 4 + 24 + 4 + 6;
  const size_t iRuns = iImagen + MotorPeaton::TAM_BLOQUE_CRUDO;
  semilla[iImagen + 28] = 1;       // m_bDerribandoPuerta, in the image only
  semilla[iImagen + 20] = 3;       // m_iEstilo in the image
  Unidades u;
  ScopedMundoGrabacarga g(u.t);
  MotorPeaton m;
  int32_t r = 0;
  CargaYGraba(m, semilla, &r);
  ASSERT_EQ(r, 0);
  EXPECT_EQ(m.m_bDerribandoPuerta, 1);
  EXPECT_EQ(m.m_iEstilo, 0) << "the run of the style says 0";
  (void)iRuns;
}

TEST(PeatonGraba, ValuesOffTheirListsAndCutsAreRefusedAndLeaveTheMotorReleased) {
  Unidades u;
  ScopedMundoGrabacarga g(u.t);
  struct Caso {
    const char* szSemilla;
    const char* szLinea;
  } casos[] = {
      {"estado_143", "estado interno 143"},      {"pausado_200", "estado pausado 200"},
      {"actividad_18", "actividad 18"},          {"pfsect_5", "PFSECT 5"},
      {"horizontal_6", "modo horizontal 6"},     {"tresd_2", "modo 3D 2"},
      {"ininterrumpible_7", "modo ininterrumpible 7"}, {"estatico_10", "modo estatico 10"},
      {"cambio_1", "modo de cambio 1"},          {"estilo_4", "estilo 4"},
      {"carga_6", "carga 6"},                    {"esquinas_enormes", "puntos no caben"},
      {"esquinas_ffffffff", "-1 puntos no caben"}, {"rodeo_enorme", "puntos no caben"},
      {"cortado_0", nullptr},                    {"cortado_300", nullptr},
      {"cortado_1100", nullptr},                 {"cortado_final", nullptr},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    MotorPeaton m;
    int32_t r = 0;
    CargaYGraba(m, Semilla("registro_motor_peaton", c.szSemilla), &r);
    EXPECT_EQ(r, 1) << c.szSemilla;
    EXPECT_FALSE(m.m_bInicializado) << c.szSemilla;
    if (c.szLinea) {
      EXPECT_NE(log.text.find(c.szLinea), std::string::npos) << c.szSemilla << "\n" << log.text;
    }
  }
  // Unknown units are null; the facade exit's unit is read by its kind.
  for (const char* sz : {"escala_desconocida", "cable_desconocido", "objetivo_valla", "objetivo_canalon",
                         "objetivo_arriba"}) {
    MotorPeaton m;
    int32_t r = 0;
    CargaYGraba(m, Semilla("registro_motor_peaton", sz), &r);
    EXPECT_EQ(r, 0) << sz;
  }
  MotorPeaton m;
  int32_t r = 0;
  CargaYGraba(m, Semilla("registro_motor_peaton", "sin_iniciar"), &r);
  EXPECT_EQ(r, 0);
  EXPECT_FALSE(m.m_bInicializado);
}

TEST(PeatonGraba, TheSharksRecordWithItsRequestStillLoads) {
  Unidades u;
  CBicho tiburon;
  tiburon.SetToken("TIBURON");
  u.t.Anota(&tiburon);
  ScopedMundoGrabacarga g(u.t);
  const std::vector<uint8_t> semilla = Semilla("registro_motor_vehiculo", "tiburon");
  MotorTiburon m;
  int32_t r = 0;
  const std::vector<uint8_t> otra = CargaYGraba(m, semilla, &r);
  ASSERT_EQ(r, 0);
  EXPECT_EQ(m.m_Peticion.pBicho, &tiburon);
  EXPECT_EQ(m.m_Peticion.iAvance, 41);
  EXPECT_EQ(otra, std::vector<uint8_t>(semilla.begin() + 1, semilla.end()));
}

// Saved while walking a detour and loaded into a fresh motor on the same unit: the next ticks go
// as the unbroken walk's.
TEST(PeatonGraba, AMotorSavedWhileWalkingPlaysOnAsTheUnbrokenOne) {
  EntornoPeaton e(prueba::Cuadrado(0, 0, 400, 0));
  e.Esquiva(true);
  Peaton& p = e.Nuevo("U", {50, 100, 0}, 0);
  e.Nuevo("QUIETO", {110, 100, 0}, 0);
  TablaBichos t;
  for (auto& q : e.peatones) t.Anota(&q->b);
  ScopedMundoGrabacarga g(t);
  e.Tick();
  p.m->GotoVel({250, 100, 0}, 3.0f, 1);
  for (int i = 0; i < 5; ++i) e.Tick();
  StreamMemoria s;
  ASSERT_EQ(p.m->grabacarga(true, &s), 0);
  const TDescriptorPos pos = p.b.m_Pos;
  const uint32_t a = p.b.m_aAngulo;
  std::vector<TVector3> seguido;
  for (int i = 0; i < 30; ++i) {
    e.Tick();
    seguido.push_back(p.b.m_Pos.vPos);
  }
  // Back where it was saved, with a loaded motor (sectors are not kept by this table: the
  // candidate's and the stop point's are found again from the unit).
  p.b.m_Pos = pos;
  p.b.m_aAngulo = a;
  auto* n = new MotorPeaton();
  ASSERT_EQ(n->grabacarga(false, &s), 0);
  n->m_ptActual.pSector = pos.pSector;
  delete p.m;
  p.m = n;
  p.b.m_pMotor = n;
  for (int i = 0; i < 30; ++i) {
    e.Tick();
    EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.x, seguido[size_t(i)].x) << i;
    EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.y, seguido[size_t(i)].y) << i;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
