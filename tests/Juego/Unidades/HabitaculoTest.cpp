// The cabin component: reading HABITACULO, choosing seats (driver, reservations, unlimited places),
// boarding and leaving with their messages, the published state, the side and the debug panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "Base/DebugTraceList.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Bits of the vehicle's first visibility word: bit 11 is expected with an allied passenger aboard,
// bit 13 once the cabin is destroyed.
constexpr uint32_t FV_HAB_ALIADO = 1u << 11, FV_HAB_DESTRUIDO = 1u << 13;

// A vehicle that records the passenger messages it receives (copied at once: they live on the
// cabin's stack).
struct Vehiculo : CBicho {
  std::vector<TMensajePasajeroEntrado> entradas;
  std::vector<TMensajePasajeroSalido> salidas;
  // The parameter carries the address of the message struct. CBicho's own handling is not called,
  // so these tests see what the cabin does by itself.
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje == MSG_PASAJERO_RECIENENTRADO) entradas.push_back(*reinterpret_cast<TMensajePasajeroEntrado*>(iParam));
    if (iMensaje == MSG_PASAJERO_RECIENSALIDO) salidas.push_back(*reinterpret_cast<TMensajePasajeroSalido*>(iParam));
    return 0;
  }
};

// Stands for an engine that is busy at all times, which is enough to make the cabin refuse
// boarding.
struct MotorOcupado : Motor {
  bool EstaOcupado() const override { return true; }
};

// The sample truck: three seats, seat 0 the driver's.
constexpr const char* kCamion =
    "[ .TIPO CAMION .FLAGS ( PERMITE_OIDO CHIVA_BANDO ) .ANG_DEFECTO_SALIDA 90"
    "  .DATOS ( [ .FLAGS ( COND ) ] [ .FLAGS ( PINT ) ] [ .ANGULODENTRO 180 ] ) ]";

// The cabin stays uninitialised until a test calls Init with its own record. The vehicle is German
// and the units are allied, so a change of side caused by a passenger can be seen.
struct Habitaculo : ::testing::Test {
  EntornoMundo entorno;
  Vehiculo v;
  CHabitaculo h;
  CBicho conductor, pasajero, tercero, cuarto;
  void SetUp() override {
    v.SetToken("CAMION1");
    v.m_eBando = v.m_eBandoInicial = ALEMAN;
    conductor.SetToken("CONDUCTOR");
    // The other units don't get this bit, so the conductor is the one that passes the truck's
    // driver test.
    conductor.m_uVehiculos = 0x1;  // TIERRA
    pasajero.SetToken("PASAJERO");
    tercero.SetToken("TERCERO");
    cuarto.SetToken("CUARTO");
    for (CBicho* p : {&conductor, &pasajero, &tercero, &cuarto}) p->m_eBando = ALIADO;
  }
  // The document dies on return, so the cabin must not depend on it afterwards. Returns what the
  // cabin's Init gives: 0 when it succeeds, 1 when the record is refused.
  int32_t Init(const char* szTexto) {
    Documento doc(szTexto);
    return h.Init(&v, doc.Raiz());
  }
};

TEST_F(Habitaculo, TheTruckSeatsItsDriverAtZeroAndPublishesWhatIsLeft) {
  ASSERT_EQ(Init(kCamion), 0);
  EXPECT_EQ(h.GetTipo(), CHabitaculo::CAMION);
  EXPECT_EQ(h.GetFlags(), 0x417u | CHabitaculo::FH_PERMITE_OIDO);
  EXPECT_EQ(h.GetNumAsientos(), 3);
  EXPECT_EQ(h.m_bChivaBando, 1);
  // Angles are fractions of a full turn of 2^32: 90 degrees is a quarter, 0x40000000, and 180
  // degrees is half, 0x80000000.
  EXPECT_EQ(h.m_aAngDefectoSalida, 0x40000000u);
  EXPECT_EQ(h.GetAsiento(2)->aAnguloDentro, 0x80000000u);
  EXPECT_EQ(v.m_uFlagsUsable, FU_COND_TIERRA | FU_MONTA);
  EXPECT_TRUE(h.PuedeConducirlo(&conductor));
  EXPECT_FALSE(h.PuedeConducirlo(&pasajero));

  // The passenger boards while the whole truck is empty, so getting seat 1 shows that seat 0 is
  // held back for a driver and not merely taken.
  TPasajeroHabitaculo* p = h.MeteBicho(&pasajero, FST_ANDANDO);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->iAsiento, 1) << "a unit that may not drive gets seat 1";
  EXPECT_EQ(pasajero.m_pHabitaculoDentro, &v);
  p = h.MeteBicho(&conductor, FST_ANDANDO);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->iAsiento, 0);
  EXPECT_TRUE(h.TieneConductor());
  EXPECT_EQ(h.GetConductor(), p);
  EXPECT_EQ(v.m_uFlagsUsable & FU_COND_TIERRA, 0u) << "seat 0 is used";
  EXPECT_EQ(v.m_uFlagsUsable & FU_MONTA, FU_MONTA);
  ASSERT_NE(h.MeteBicho(&tercero, FST_ANDANDO), nullptr);
  EXPECT_EQ(v.m_uFlagsUsable & FU_MONTA, 0u) << "all three seats taken";
  // The refused fourth unit leaves no trace: passengers, change counter and entry messages all
  // stay at 3.
  EXPECT_EQ(h.MeteBicho(&cuarto, FST_ANDANDO), nullptr);
  EXPECT_EQ(h.GetNumPasajeros(), 3);
  EXPECT_EQ(h.CuentaPasajerosAliados(), 3);
  EXPECT_EQ(h.GetContadorCambios(), 3u);
  ASSERT_EQ(v.entradas.size(), 3u);
  EXPECT_EQ(v.entradas[0].eEstadoFisico, FST_ANDANDO);
  EXPECT_EQ(v.entradas[0].uValorReserva, 0);
  EXPECT_TRUE(v.m_uFlagsVisibilidad[0] & FV_HAB_ALIADO);
}

TEST_F(Habitaculo, ANestSeatsAnybodyFromZeroAndTestsTheLandBit) {
  // The passenger lacks the land bit and still gets seat 0. Being seated there and counting as the
  // driver are separate tests in a nest.
  ASSERT_EQ(Init("[ .TIPO NIDO_AMETRALLADORAS .DATOS ( [ .FLAGS ( COND ) ] [ ] ) ]"), 0);
  EXPECT_TRUE(h.PuedeConducirlo(&conductor));
  TPasajeroHabitaculo* p = h.MeteBicho(&pasajero, FST_ANDANDO);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->iAsiento, 0);
  EXPECT_FALSE(h.TieneConductor()) << "the one seated may not drive";
  // A lift's driver test on bit 18 never passes with the data's VEHICULOS names.
  CHabitaculo ascensor;
  Documento doc("[ .TIPO ASCENSOR .DATOS ( [ .FLAGS ( COND ) ] ) ]");
  ASSERT_EQ(ascensor.Init(&v, doc.Raiz()), 0);
  // 0xF fills bits 0 to 3, while bit 18 is 0x40000, so the test fails even with all four set.
  conductor.m_uVehiculos = 0xF;
  EXPECT_FALSE(ascensor.PuedeConducirlo(&conductor));
}

TEST_F(Habitaculo, AReservedSeatIsTakenAndTheReservationGoes) {
  ASSERT_EQ(Init(kCamion), 0);
  // Takes the unit, the seat and a value that is handed back in the entry message. The seats run
  // from 0 to 2, so 3 and -1 are refused, as is a null unit, and the refused calls leave this
  // reservation as it was.
  EXPECT_EQ(h.Reserva(&pasajero, 2, 9), 0);
  EXPECT_EQ(h.Reserva(&pasajero, 3, 1), 1) << "no seat 3";
  EXPECT_EQ(h.Reserva(nullptr, 1, 1), 1);
  EXPECT_EQ(h.Reserva(&pasajero, -1, 1), 1);
  TPasajeroHabitaculo* p = h.MeteBicho(&pasajero, FST_AGACHADO);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->iAsiento, 2) << "even though seat 1 is free";
  EXPECT_EQ(h.GetReservas().Num(), 0);
  ASSERT_EQ(v.entradas.size(), 1u);
  EXPECT_EQ(v.entradas[0].uValorReserva, 9);
  EXPECT_EQ(v.entradas[0].eEstadoFisico, FST_AGACHADO);
}

TEST_F(Habitaculo, AHouseTakesAnyNumberWithoutSeats) {
  ASSERT_EQ(Init("[ .TIPO CASA .FLAGS ( TODOS_PINTABLES ) .DATOS ( ) ]"), 0);
  for (CBicho* p : {&conductor, &pasajero, &tercero, &cuarto}) {
    TPasajeroHabitaculo* r = h.MeteBicho(p, FST_ANDANDO);
    ASSERT_NE(r, nullptr);
    // A house passenger has no seat record, so code that walks the passengers must allow for a
    // null pAsiento.
    EXPECT_EQ(r->pAsiento, nullptr);
    EXPECT_EQ(p->m_bVisible, 1) << "TODOS_PINTABLES";
  }
  EXPECT_EQ(h.GetNumPasajeros(), 4);
  // With no seats, even index 0 is out of range for a reservation.
  EXPECT_EQ(h.Reserva(&pasajero, 0, 1), 1);
  EXPECT_TRUE(v.m_uFlagsUsable & FU_MONTA);
  EXPECT_EQ(h.GetConductor(), nullptr);
  EXPECT_FALSE(h.TieneConductor());
  CHabitaculo otra;
  // For a house the rule on seats is reversed: a single entry in DATOS makes Init fail, whereas a
  // truck fails when the list is missing or empty.
  Documento doc("[ .TIPO CASA .DATOS ( [ ] ) ]");
  EXPECT_EQ(otra.Init(&v, doc.Raiz()), 1);
  EXPECT_FALSE(otra.m_bInicializado);
}

TEST_F(Habitaculo, BadRecordsFailAndADriversCabinWithoutDriversSeatSeatsNobody) {
  for (const char* sz : {"[ .TIPO CAMION ]", "[ .TIPO CAMION .DATOS ( ) ]"}) {
    CHabitaculo x;
    Documento doc(sz);
    EXPECT_EQ(x.Init(&v, doc.Raiz()), 1) << sz;
    // Boarding a cabin whose Init failed gives null, so a caller has to check the result.
    EXPECT_EQ(x.MeteBicho(&pasajero, FST_ANDANDO), nullptr);
  }
  // Neither seat carries COND. Init still returns 0 but the cabin ends with no seats, so a 0 from
  // Init does not mean that anybody can board, not even a unit able to drive.
  ASSERT_EQ(Init("[ .TIPO WILLIS .DATOS ( [ .FLAGS ( PINT ) ] [ ] ) ]"), 0);
  EXPECT_EQ(h.GetNumAsientos(), 0);
  EXPECT_EQ(h.MeteBicho(&conductor, FST_ANDANDO), nullptr);
  // An unknown kind sets nothing.
  CHabitaculo x;
  Documento doc("[ .TIPO ZODIAK .DATOS ( [ ] ) ]");
  // The earlier Init calls used the same vehicle and may have left bits here. Clearing them first
  // makes the 0 below prove that the unknown kind published nothing.
  v.m_uFlagsUsable = 0;
  ASSERT_EQ(x.Init(&v, doc.Raiz()), 0);
  EXPECT_EQ(x.GetTipo(), CHabitaculo::TIPO_NINGUNO);
  EXPECT_EQ(v.m_uFlagsUsable, 0u);
}

// Leaving has two steps. SacaBicho takes the unit off the passenger list and unlinks it from the
// seat, but bUsado stays at 1 until LiberaAsiento, so nobody else is given the seat in between.
TEST_F(Habitaculo, LeavingKeepsTheSeatUsedUntilItIsFreed) {
  ASSERT_EQ(Init(kCamion), 0);
  TPasajeroHabitaculo* p = h.MeteBicho(&pasajero, FST_ANDANDO);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(pasajero.m_bVisible, 1) << "seat 1 is drawn";
  // This unit never boarded, so there is nothing to take out and the call answers false.
  EXPECT_FALSE(h.SacaBicho(&cuarto, FST_ANDANDO, true));
  // A passenger whose state byte is set cannot leave.
  p->uEstado = 1;
  EXPECT_FALSE(h.SacaBicho(&pasajero, FST_ANDANDO, true));
  EXPECT_EQ(h.GetNumPasajeros(), 1);
  p->uEstado = 0;
  ASSERT_TRUE(h.SacaBicho(&pasajero, FST_ANDANDO, true));
  EXPECT_EQ(h.GetNumPasajeros(), 0);
  EXPECT_EQ(h.GetAsiento(1)->bUsado, 1);
  EXPECT_EQ(h.GetAsiento(1)->pPasajero, nullptr);
  ASSERT_EQ(v.salidas.size(), 1u);
  EXPECT_EQ(v.salidas[0].pBicho, &pasajero);
  EXPECT_EQ(v.salidas[0].iAsiento, 1);
  EXPECT_EQ(v.salidas[0].bUsable, 0) << "the truck has no sector: no exit is usable";
  EXPECT_EQ(v.salidas[0].aAngulo, 0x40000000u) << "the default exit angle";
  // The next unit skips the used seat until it is freed.
  EXPECT_EQ(h.MeteBicho(&tercero, FST_ANDANDO)->iAsiento, 2);
  // Freeing also clears the unit's link to the vehicle, which SacaBicho alone is not relied on to
  // do here.
  h.LiberaAsiento(&pasajero, 1);
  EXPECT_EQ(h.GetAsiento(1)->bUsado, 0);
  EXPECT_EQ(pasajero.m_pHabitaculoDentro, nullptr);
  // Seats outside 0 to 2 are ignored. The boarding that follows still finds seat 1 free and gets
  // it.
  h.LiberaAsiento(&pasajero, 7);
  h.LiberaAsiento(&pasajero, -1);
  EXPECT_EQ(h.MeteBicho(&cuarto, FST_ANDANDO)->iAsiento, 1);
}

TEST_F(Habitaculo, ExitPlacesNeedAStateInRangeAndBothPositionOutputs) {
  ASSERT_EQ(Init(kCamion), 0);
  TPasajeroHabitaculo* p = h.MeteBicho(&pasajero, FST_ANDANDO);
  ASSERT_NE(p, nullptr);
  // Placing the truck at x = 100 tells a computed position apart from the -1 the output starts
  // with.
  v.m_Pos.vPos = TVector3{100, 0, 0};
  bool bUsable = true;
  TVector3 vPos{-1, -1, -1};
  CSector* pSector = nullptr;
  uint32_t a = 7;
  // The outputs start with marker values, so an untouched one can be recognised. Position and
  // sector go together: with the sector pointer null, even the usable flag is left alone.
  h.CalculaSalida(p, FST_ANDANDO, &bUsable, &vPos, nullptr, &a, nullptr);
  EXPECT_EQ(vPos.x, -1.0f) << "a position without its sector computes nothing";
  EXPECT_TRUE(bUsable);
  // States 41 and 0 fall outside the accepted range, so the angle keeps its 7.
  h.CalculaSalida(p, 41, &bUsable, &vPos, &pSector, &a, nullptr);
  h.CalculaSalida(p, 0, &bUsable, &vPos, &pSector, &a, nullptr);
  EXPECT_EQ(a, 7u);
  // Without a sector the exit is reported as not usable, but angle and position are still filled
  // in: the default 90 degrees and the truck's own x. A caller must look at bUsable before using
  // them.
  h.CalculaSalida(p, FST_ANDANDO, &bUsable, &vPos, &pSector, &a, nullptr);
  EXPECT_FALSE(bUsable);
  EXPECT_EQ(a, 0x40000000u);
  EXPECT_EQ(vPos.x, 100.0f);
}

TEST_F(Habitaculo, TheSideFollowsAlliedPassengersAndChivaBandoKeepsIt) {
  ASSERT_EQ(Init(kCamion), 0);
  h.Run();
  EXPECT_EQ(v.m_eBando, ALEMAN);
  h.MeteBicho(&pasajero, FST_ANDANDO);
  // GetBando works the side out from those aboard; it takes a Run to write it to the vehicle. Code
  // that reads m_eBando between boarding and the next Run sees the old side.
  EXPECT_EQ(h.GetBando(), ALIADO);
  EXPECT_EQ(v.m_eBando, ALEMAN) << "GetBando does not store";
  h.Run();
  EXPECT_EQ(v.m_eBando, ALIADO);
  h.SacaBicho(&pasajero, FST_ANDANDO, false);
  h.Run();
  EXPECT_EQ(v.m_eBando, ALIADO) << "CHIVA_BANDO keeps the last side";
  // The same steps without CHIVA_BANDO, on a vehicle of its own so that the side left on the first
  // one can't interfere.
  CHabitaculo sinChiva;
  Vehiculo w;
  // The initial side has to be set too, since that is what the vehicle returns to when its last
  // ally leaves.
  w.m_eBando = w.m_eBandoInicial = ALEMAN;
  Documento doc("[ .TIPO CAMION .DATOS ( [ .FLAGS ( COND ) ] [ ] ) ]");
  ASSERT_EQ(sinChiva.Init(&w, doc.Raiz()), 0);
  sinChiva.MeteBicho(&tercero, FST_ANDANDO);
  sinChiva.Run();
  EXPECT_EQ(w.m_eBando, ALIADO);
  sinChiva.SacaBicho(&tercero, FST_ANDANDO, false);
  sinChiva.Run();
  EXPECT_EQ(w.m_eBando, ALEMAN) << "back to its initial side";
}

TEST_F(Habitaculo, ADestroyedOrBusyCabinRefusesBoardingButLetsPassengersOut) {
  ASSERT_EQ(Init(kCamion), 0);
  h.MeteBicho(&pasajero, FST_ANDANDO);
  // The engine is attached for one boarding and removed before Destruye, so each refusal has a
  // single cause.
  v.m_pMotor = new MotorOcupado;
  EXPECT_EQ(h.MeteBicho(&tercero, FST_ANDANDO), nullptr);
  delete v.m_pMotor;
  // Cleared because the engine has just been deleted and the vehicle is used again below.
  v.m_pMotor = nullptr;
  h.Destruye();
  EXPECT_TRUE(v.m_uFlagsVisibilidad[0] & FV_HAB_DESTRUIDO);
  // The allied passenger is still aboard at this point: destroying the cabin takes the bit away
  // without emptying it.
  EXPECT_FALSE(v.m_uFlagsVisibilidad[0] & FV_HAB_ALIADO);
  EXPECT_EQ(h.MeteBicho(&tercero, FST_ANDANDO), nullptr);
  EXPECT_TRUE(h.SacaBicho(&pasajero, FST_ANDANDO, false));
}

// Between ComienzaRecorrido and TerminaRecorrido the list may shrink through QuitaActual but may
// not grow through MeteBicho.
TEST_F(Habitaculo, ThePassengerWalkHoldsTheListAndQuitaActualFreesTheSeat) {
  ASSERT_EQ(Init(kCamion), 0);
  h.MeteBicho(&conductor, FST_ANDANDO);
  h.MeteBicho(&pasajero, FST_ANDANDO);
  h.ComienzaRecorrido();
  EXPECT_EQ(h.MeteBicho(&tercero, FST_ANDANDO), nullptr) << "boarding is refused during a walk";
  EXPECT_EQ(h.GetAsiento(2)->bUsado, 0) << "and the refused seat went back";
  // Keep the pointer before removing the record: QuitaActual takes it off the list without
  // deleting it, and the caller must do that.
  TPasajeroHabitaculo* pPrimero = h.Actual();
  ASSERT_NE(pPrimero, nullptr);
  EXPECT_EQ(pPrimero->pBicho, &conductor);
  h.QuitaActual();
  EXPECT_EQ(h.GetAsiento(0)->bUsado, 0);
  EXPECT_EQ(h.GetAsiento(0)->bUsadoPorConductor, 0);
  // Removing already moves the walk on to the next passenger. Calling Siguiente after QuitaActual
  // would skip the second one.
  EXPECT_EQ(h.Actual()->pBicho, &pasajero);
  h.Siguiente();
  EXPECT_TRUE(h.EsFin());
  h.TerminaRecorrido();
  delete pPrimero;  // the record stays with the caller
  EXPECT_EQ(h.GetNumPasajeros(), 1);
}

TEST_F(Habitaculo, DebugPanel) {
  ASSERT_EQ(Init(kCamion), 0);
  h.MeteBicho(&conductor, FST_ANDANDO);
  // Gives the panel a reservation to print. The unit has not boarded, so the passenger count stays
  // at 1.
  h.Reserva(&pasajero, 2, 0);
  DebugTraceList traza;
  traza.Init();
  h.DebugInfo(&traza);
  EXPECT_STREQ(traza.GetTitulo(0), "HABITACULO: ");
  EXPECT_STREQ(traza.GetTexto(0), "GENERAL");
  const std::string s = traza.GetBody(0);
  // Searching backwards from position 0 can match just at the start, so this tests a prefix. The
  // escape is one byte, the Latin-1 accented u, and it ends before the m because m is not a hex
  // digit.
  EXPECT_EQ(s.rfind("N\xFAmero de pasajeros:    1\nTiene conductor:        SI\nReservas...\nBicho: PASAJERO\n       asiento 2\n", 0), 0u) << s;
  EXPECT_NE(s.find("Asiento 0...\n     Pintable:              NO\n     Asiento conductor:     SI\n     Usado:                 SI\n"
                   "     Usado por conductor:   SI\n     Pasajero:              \"CONDUCTOR\"\n"),
            std::string::npos);
  EXPECT_NE(s.find("Asiento 2...\n"), std::string::npos);
}

// Boarding keeps the senses the cabin allows; leaving switches both on again.
TEST_F(Habitaculo, BoardingKeepsOnlyTheSensesTheCabinAllows) {
  const struct {
    const char* szFlags;
    bool bVista, bOido;
  } casos[] = {
      {"", false, false},
      {"PERMITE_OIDO", false, true},
      {"PERMITE_VISTA", true, false},
      {"PERMITE_VISTA PERMITE_OIDO", true, true},
  };
  // Each case gets a new cabin and unit, so no switch state carries over. A house needs no seats,
  // which leaves the sense flags as the one thing that varies.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szFlags);
    CHabitaculo cab;
    const std::string sTexto =
        std::string("[ .TIPO CASA .FLAGS ( TODOS_PINTABLES ") + c.szFlags + " ) .DATOS ( ) ]";
    Documento doc(sTexto.c_str());
    ASSERT_EQ(cab.Init(&v, doc.Raiz()), 0);
    CBicho b;
    b.SetToken("OYENTE");
    auto* pVista = new Vista;  // off, with no switch-off asked
    auto* pOido = new Oido;
    // Both senses must be attached before boarding, since that is when the cabin switches them.
    b.m_pVista = pVista;
    b.m_pOido = pOido;
    ASSERT_NE(cab.MeteBicho(&b, FST_ANDANDO), nullptr);
    // Switched on at once, or asked to switch off at its next look.
    EXPECT_EQ(pVista->EstaActiva(), c.bVista);
    // The request is the opposite of the permission: 0 if the cabin allows sight, 1 if it doesn't.
    EXPECT_EQ(pVista->m_bApagar, c.bVista ? 0 : 1);
    EXPECT_EQ(pOido->EstaActivo(), c.bOido);
    ASSERT_TRUE(cab.SacaBicho(&b, FST_ANDANDO, false));
    // Leaving ignores the cabin's flags: in the first case neither sense was allowed inside, and
    // both are on outside, with the pending switch-off withdrawn.
    EXPECT_TRUE(pVista->EstaActiva());
    EXPECT_EQ(pVista->m_bApagar, 0);
    EXPECT_TRUE(pOido->EstaActivo());
  }
  // Without sense components nothing is switched (and nothing breaks).
  ASSERT_EQ(Init(kCamion), 0);
  ASSERT_NE(h.MeteBicho(&pasajero, FST_ANDANDO), nullptr);
  ASSERT_TRUE(h.SacaBicho(&pasajero, FST_ANDANDO, false));
}

}  // namespace

}  // namespace VELTA_UNICO
