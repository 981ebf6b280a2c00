// The cabin's saved record: the field layout of a truck with a driver, a passenger and a
// reservation; a load that gives back seats, passengers linked to their seats and reservations and
// saves to the same bytes; broken fields and cut records refused with nothing left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Habitaculo.h"
#include "StreamMemoria.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Seat 0 the driver's with an entry for walking, seat 1 drawn and turned, seat 2 outside.
constexpr const char* kCamion =
    "[ .TIPO CAMION .FLAGS ( PERMITE_OIDO CHIVA_BANDO ) .ANG_DEFECTO_SALIDA 90 .POS_DEFECTO_SALIDA ( 10 0 0 )"
    "  .DATOS ( [ .FLAGS ( COND ) .ENTRADA ( [ .ESTADO_FISICO FST_ANDANDO ] ) ]"
    "           [ .FLAGS ( PINT ) .XYZ_DENTRO ( 1 2 3 ) .ANGULODENTRO 180 ]"
    "           [ .EXTERIOR [ .TIPO_REPRESENTACION VIGIA_CANION_ESTATICO .XYZ_FUERA ( 0 0 40 ) ] ] ) ]";

// Where the fields of that truck's record lie (owner "CAMION1", passengers "CONDUCTOR" and
// "PASAJERO", a reservation for "TERCERO").
constexpr size_t kTipo = 1 + 4 + 8, kNumAsientos = kTipo + 8, kPresencia = kNumAsientos + 4;
constexpr size_t kAsientos = kPresencia + 4, kTamAsiento = 1650;
constexpr size_t kPasajeros = kAsientos + 3 * kTamAsiento;
constexpr size_t kPasajero2 = kPasajeros + 4 + 1 + 1 + 4 + 4 + 10;
constexpr size_t kPintables = kPasajero2 + 1 + 1 + 4 + 4 + 9;
constexpr size_t kBando = kPintables + 1 + 4 + 4 + 12 + 12 + 4 + 4 + 6 + 2;
constexpr size_t kReservas = kBando + 4 + 3;
constexpr size_t kCierre = kReservas + 4 + 4 + 8 + 4 + 1;
constexpr size_t kFin = kCierre + 8;
// Within a seat.
constexpr size_t kExterior = 1620, kRepresentacion = 1621, kIndice = 1642, kUsado = 1648;

struct HabitaculoGraba : ::testing::Test {
  EntornoMundo entorno;
  CBicho v, conductor, pasajero, tercero;
  CHabitaculo h;
  TablaBichos tabla;
  ScopedMundoGrabacarga conTabla{tabla};
  void SetUp() override {
    v.SetToken("CAMION1");
    v.m_eBando = v.m_eBandoInicial = ALEMAN;
    conductor.SetToken("CONDUCTOR");
    conductor.m_uVehiculos = 0x1;
    pasajero.SetToken("PASAJERO");
    tercero.SetToken("TERCERO");
    for (CBicho* p : {&conductor, &pasajero, &tercero}) p->m_eBando = ALIADO;
    for (CBicho* p : {&v, &conductor, &pasajero, &tercero}) tabla.Anota(p);
    Documento doc(kCamion);
    ASSERT_EQ(h.Init(&v, doc.Raiz()), 0);
    ASSERT_NE(h.MeteBicho(&conductor, FST_ANDANDO), nullptr);
    ASSERT_NE(h.MeteBicho(&pasajero, FST_ANDANDO), nullptr);
    ASSERT_EQ(h.Reserva(&tercero, 2, 9), 0);
    h.GetAsiento(2)->bExteriorOcupado = 1;
    h.Run();
  }
  std::vector<uint8_t> Graba(CHabitaculo& x) {
    StreamMemoria s;
    EXPECT_EQ(x.GrabaCarga(1, &s), 0);
    return s.datos;
  }
  int32_t Carga(CHabitaculo& x, const std::vector<uint8_t>& bytes) {
    StreamMemoria s;
    s.datos = bytes;
    const int32_t r = x.GrabaCarga(0, &s);
    if (r == 0) {
      EXPECT_EQ(s.DameRestantes(), 0u);
    }
    return r;
  }
  static void Pon32(std::vector<uint8_t>& d, size_t i, uint32_t u) {
    for (int k = 0; k < 4; ++k) d[i + size_t(k)] = uint8_t(u >> (8 * k));
  }
  static void ExpectVacio(const CHabitaculo& x) {
    EXPECT_EQ(x.m_bInicializado, 0);
    EXPECT_EQ(x.GetNumAsientos(), 0);
    EXPECT_EQ(x.GetNumPasajeros(), 0);
    EXPECT_EQ(x.GetReservas().Num(), 0);
  }
};

TEST_F(HabitaculoGraba, TheFieldsLieWhereTheLayoutPutsThem) {
  const std::vector<uint8_t> d = Graba(h);
  ASSERT_EQ(d.size(), kFin);
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[5])), "CAMION1");
  EXPECT_EQ(LeeU32(d, kTipo), uint32_t(CHabitaculo::CAMION));
  EXPECT_EQ(LeeU32(d, kTipo + 4), 0x417u | CHabitaculo::FH_PERMITE_OIDO);
  EXPECT_EQ(LeeU32(d, kNumAsientos), 3u);
  EXPECT_EQ(LeeU32(d, kPresencia), 1u);
  // Seat 0: the walking entry slot present without sequence, padding zero; driver's and used.
  EXPECT_EQ(d[kAsientos + 8 * FST_ANDANDO], 1);
  EXPECT_EQ(d[kAsientos + 8 * FST_ANDANDO + 1], 0);
  EXPECT_EQ(LeeU32(d, kAsientos + 8 * FST_ANDANDO + 4), 0xFFFFFFFFu);
  EXPECT_EQ(d[kAsientos + 1647], 1) << "COND";
  EXPECT_EQ(d[kAsientos + kUsado], 1);
  EXPECT_EQ(d[kAsientos + kUsado + 1], 1) << "used by the driver";
  // Seat 1: its place inside, angle, index and drawn byte.
  const size_t a1 = kAsientos + kTamAsiento;
  EXPECT_EQ(LeeU32(d, a1 + 804), 0x3F800000u) << "x = 1.0";
  EXPECT_EQ(LeeU32(d, a1 + 816), 0x80000000u);
  EXPECT_EQ(LeeU32(d, a1 + kIndice), 1u);
  EXPECT_EQ(d[a1 + 1646], 1) << "PINT";
  // Seat 2: exterior, its kind and the occupied byte.
  const size_t a2 = kAsientos + 2 * kTamAsiento;
  EXPECT_EQ(d[a2 + kExterior], 1);
  EXPECT_EQ(LeeU32(d, a2 + kRepresentacion), uint32_t(EXT_VIGIA_CANION_ESTATICO));
  EXPECT_EQ(d[a2 + 1641], 1);
  // Passengers in boarding order: has-seat, state, seat, token.
  EXPECT_EQ(LeeU32(d, kPasajeros), 2u);
  EXPECT_EQ(d[kPasajeros + 4], 1);
  EXPECT_EQ(LeeU32(d, kPasajeros + 6), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[kPasajeros + 14])), "CONDUCTOR");
  EXPECT_EQ(LeeU32(d, kPasajero2 + 2), 1u);
  // The 55-byte block: default exit place and angle, CHIVA_BANDO, padding, last side, ready.
  EXPECT_EQ(LeeU32(d, kPintables + 1 + 8 + 12), 0x41200000u) << "exit x = 10.0";
  EXPECT_EQ(LeeU32(d, kPintables + 1 + 8 + 24 + 4), 0x40000000u);
  EXPECT_EQ(d[kPintables + 1 + 40], 1);
  EXPECT_EQ(d[kBando - 2] | d[kBando - 1], 0);
  EXPECT_EQ(LeeU32(d, kBando), uint32_t(ALIADO)) << "allied passengers aboard";
  EXPECT_EQ(d[kBando + 6], 1) << "ready";
  // One reservation, then boarding enabled, padding and the change counter.
  EXPECT_EQ(LeeU32(d, kReservas), 1u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[kReservas + 8])), "TERCERO");
  EXPECT_EQ(LeeU32(d, kCierre - 5), 2u);
  EXPECT_EQ(d[kCierre - 1], 9);
  EXPECT_EQ(d[kCierre], 1);
  EXPECT_EQ(LeeU32(d, kCierre + 4), 2u);
}

TEST_F(HabitaculoGraba, ALoadGivesBackSeatsLinkedPassengersAndReservationsAndTheSameBytes) {
  const std::vector<uint8_t> d = Graba(h);
  CHabitaculo x;
  ASSERT_EQ(Carga(x, d), 0);
  EXPECT_EQ(x.m_bInicializado, 1);
  EXPECT_EQ(x.m_pDueno, &v);
  EXPECT_EQ(x.GetTipo(), CHabitaculo::CAMION);
  ASSERT_EQ(x.GetNumAsientos(), 3);
  ASSERT_EQ(x.GetNumPasajeros(), 2);
  ASSERT_NE(x.GetConductor(), nullptr);
  EXPECT_EQ(x.GetConductor()->pBicho, &conductor);
  TPasajeroHabitaculo* p = x.BuscaPasajero(&pasajero);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->pAsiento, x.GetAsiento(1));
  EXPECT_EQ(x.GetAsiento(1)->pPasajero, p);
  EXPECT_EQ(x.GetAsiento(2)->pPasajero, nullptr);
  EXPECT_EQ(x.GetAsiento(2)->eRepresentacion, EXT_VIGIA_CANION_ESTATICO);
  EXPECT_EQ(x.m_aAngDefectoSalida, 0x40000000u);
  EXPECT_EQ(x.GetContadorCambios(), 2u);
  EXPECT_EQ(Graba(x), d);
  // The reservation still gives its seat and value to the unit that holds it.
  TPasajeroHabitaculo* pTercero = x.MeteBicho(&tercero, FST_ANDANDO);
  ASSERT_NE(pTercero, nullptr);
  EXPECT_EQ(pTercero->iAsiento, 2);
  EXPECT_EQ(x.GetReservas().Num(), 0);
  // Loading over a cabin in use replaces what it held.
  ASSERT_EQ(Carga(x, d), 0);
  EXPECT_EQ(x.GetNumPasajeros(), 2);
  EXPECT_EQ(Graba(x), d);
}

TEST_F(HabitaculoGraba, UninitialisedCabinsAndHousesWithoutSeats) {
  CHabitaculo vacia;
  EXPECT_EQ(Graba(vacia), std::vector<uint8_t>{0});
  CHabitaculo x;
  ASSERT_EQ(Carga(x, {0}), 0);
  ExpectVacio(x);
  // A house: unlimited places, no seat array, passengers without seat.
  CHabitaculo casa;
  Documento doc("[ .TIPO CASA .DATOS ( ) ]");
  ASSERT_EQ(casa.Init(&v, doc.Raiz()), 0);
  casa.MeteBicho(&pasajero, FST_ANDANDO);
  const std::vector<uint8_t> d = Graba(casa);
  EXPECT_EQ(LeeU32(d, kNumAsientos), 0u);
  EXPECT_EQ(LeeU32(d, kPresencia), 0u);
  ASSERT_EQ(Carga(x, d), 0);
  ASSERT_EQ(x.GetNumPasajeros(), 1);
  EXPECT_EQ(x.BuscaPasajero(&pasajero)->pAsiento, nullptr);
  EXPECT_EQ(Graba(x), d);
}

TEST_F(HabitaculoGraba, BrokenFieldsAreRefusedNamingTheField) {
  const std::vector<uint8_t> bueno = Graba(h);
  struct Caso {
    size_t i;
    uint32_t u;
    int iBytes;
    const char* szCampo;
  };
  const Caso casos[] = {
      {0, 2, 1, "inicializado"},
      {kTipo, 10, 4, "tipo"},
      {kTipo, uint32_t(-2), 4, "tipo"},
      {kNumAsientos, uint32_t(-1), 4, "numero de asientos"},
      {kNumAsientos, 0x7FFFFFFF, 4, "numero de asientos"},
      {kPresencia, 2, 4, "presencia de asientos"},
      {kPresencia, 0, 4, "presencia de asientos"},
      {kAsientos + 8, 2, 1, "asiento"},
      {kAsientos + kTamAsiento + kExterior, 3, 1, "asiento"},
      {kAsientos + 2 * kTamAsiento + kRepresentacion, 3, 4, "asiento"},
      {kAsientos + kUsado, 7, 1, "asiento"},
      {kPasajeros, 0x10000000, 4, "numero de pasajeros"},
      {kPasajeros, uint32_t(-1), 4, "numero de pasajeros"},
      {kPasajeros + 4, 2, 1, "pasajero con asiento"},
      {kPasajeros + 6, 3, 4, "asiento del pasajero"},
      {kPasajero2 + 2, uint32_t(-1), 4, "asiento del pasajero"},
      {kPintables, 5, 1, "estado"},
      {kPintables + 1 + 40, 2, 1, "opcion"},
      {kBando, 3, 4, "ultimo bando"},
      {kBando + 5, 4, 1, "estado"},
      {kReservas, 0x20000000, 4, "numero de reservas"},
      {kCierre - 5, 3, 4, "asiento reservado"},
      {kCierre, 2, 1, "permite entrar"},
  };
  for (const Caso& k : casos) {
    std::vector<uint8_t> d = bueno;
    if (k.iBytes == 1) d[k.i] = uint8_t(k.u); else Pon32(d, k.i, k.u);
    test_support::LogCapture log;
    CHabitaculo x;
    EXPECT_NE(Carga(x, d), 0) << k.szCampo << " at " << k.i;
    EXPECT_TRUE(log.contains(std::string(k.szCampo) + " fuera de rango")) << k.i << ": " << log.text;
    ExpectVacio(x);
  }
}

// A passenger or reservation naming no unit is dropped with a log line; the rest loads. An owner
// naming no unit refuses the record.
TEST_F(HabitaculoGraba, ReferencesToNoUnitAreDroppedWithALogLine) {
  const std::vector<uint8_t> d = Graba(h);
  {
    // But a cabin must have its unit.
    tabla.bichos = {&conductor, &pasajero, &tercero};
    test_support::LogCapture log;
    CHabitaculo x;
    EXPECT_NE(Carga(x, d), 0);
    EXPECT_TRUE(log.contains("su dueno no es ningun bicho"));
    ExpectVacio(x);
  }
  tabla.bichos = {&v, &conductor};
  test_support::LogCapture log;
  CHabitaculo x;
  ASSERT_EQ(Carga(x, d), 0);
  EXPECT_EQ(x.GetNumPasajeros(), 1);
  EXPECT_EQ(x.GetReservas().Num(), 0);
  EXPECT_TRUE(log.contains("un pasajero sin bicho se descarta"));
  EXPECT_TRUE(log.contains("una reserva sin bicho se descarta"));
}

TEST_F(HabitaculoGraba, ARecordCutAnywhereFailsAndLeavesNothing) {
  const std::vector<uint8_t> d = Graba(h);
  test_support::LogCapture log;
  for (size_t n = 0; n < d.size(); ++n) {
    CHabitaculo x;
    ASSERT_NE(Carga(x, std::vector<uint8_t>(d.begin(), d.begin() + std::ptrdiff_t(n))), 0) << n;
    ExpectVacio(x);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
