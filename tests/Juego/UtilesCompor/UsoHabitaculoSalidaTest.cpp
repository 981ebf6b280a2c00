// Cabin use with a real cabin: boarding and completing the entry, leaving by the exit search, the
// default exit and the pending animation exit, the obsolete forms and re-registration.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Records the states it is ordered into and the places it is asked about.
struct MotorPasajero final : Motor {
  bool SetModoEstadoFisico(uint32_t u, CBicho*) override {
    estados.push_back(int32_t(u));
    return true;
  }
  bool PuedeAdoptarEstadoFisicoEn(TEstadoFisico, intptr_t, CSector*) const override {
    ++nPreguntas;
    return bAcepta;
  }
  std::vector<int32_t> estados;
  bool bAcepta = true;
  mutable int nPreguntas = 0;
};

struct MotorVehiculo final : Motor {
  bool EstaOcupado() const override { return bOcupado; }
  float GetParamMovimiento() const override { return fParam; }
  bool bOcupado = false;
  float fParam = 0.0f;
};

struct Vehiculo : CBicho {
  std::vector<std::pair<int32_t, intptr_t>> mensajes;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back({iMensaje, iParam});
    return 0;
  }
};

struct Pasajero : CBicho {
  std::vector<int32_t> mensajes;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t) override {
    mensajes.push_back(iMensaje);
    return 0;
  }
};

struct UsoHab : ::testing::Test {
  EntornoMundo entorno;
  std::unique_ptr<CMapasSectores> mapas;
  Vehiculo v;
  MotorVehiculo mv;
  CHabitaculo h;
  Pasajero b;
  MotorPasajero m;
  CUsoHabitaculo u;
  Cilindro cilV, cilB;
  void SetUp() override {
    mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 20, 0));
    ASSERT_TRUE(mapas);
    CMapaSectores* mapa = mapas->GetMapa(0);
    cilV.Init(2, 1.5f);
    cilB.Init(1.8f, 0.3f);
    v.SetToken("CAMION1");
    v.m_eBando = v.m_eBandoInicial = ALIADO;
    v.m_Pos = {{10, 10, 0}, mapa->GetSector2D(10, 10)};
    v.m_pVolColision = &cilV;
    v.m_pMotor = &mv;
    v.m_pHabitaculo = &h;
    b.SetToken("SOLDADO");
    b.m_uVehiculos = 0x1;
    b.m_eEstadoFisico = FST_ANDANDO;
    b.m_Pos = {{4, 10, 0}, mapa->GetSector2D(4, 10)};
    b.m_pVolColision = &cilB;
    b.m_pMotor = &m;
    b.m_pUsoHabitaculo = &u;
    u.Init(&b, nullptr);
  }
  void TearDown() override {
    h.Libera();
    v.m_pHabitaculo = nullptr;
    v.m_pMotor = nullptr;
    v.m_pVolColision = nullptr;
    b.m_pMotor = nullptr;
    b.m_pVolColision = nullptr;
    b.m_pUsoHabitaculo = nullptr;
  }
  void Cabina(const char* szTexto) {
    Documento doc(szTexto);
    ASSERT_EQ(h.Init(&v, doc.Raiz()), 0);
  }
  void Sube() {
    ASSERT_TRUE(u.Entra(&v));
    b.m_eEstadoFisico = FST_ENHABITACULO;
    m.estados.clear();
  }
};

constexpr const char* kCamion = "[ .TIPO CAMION .DATOS ( [ .FLAGS ( COND ) ] [ .FLAGS ( PINT ) ] ) ]";

TEST_F(UsoHab, BoardingSeatsTheDriverAndTheEntryEndsSeated) {
  Cabina(kCamion);
  ASSERT_TRUE(u.Entra(&v));
  EXPECT_EQ(m.estados, std::vector<int32_t>{FST_ENTRANDO_HABITACULO});
  EXPECT_EQ(u.m_iDentro, 1);
  EXPECT_EQ(u.m_bConduciendo, 1) << "a unit that may drive a truck takes seat 0 and the wheel";
  ASSERT_NE(u.GetPasajero(), nullptr);
  EXPECT_EQ(u.Vehiculo(), &v);
  u.GetPasajero()->uEstado = 1;  // still entering
  EXPECT_EQ(u.TerminaDeEntrar(), u.GetPasajero());
  EXPECT_EQ(u.GetPasajero()->uEstado, 0);
  EXPECT_EQ(m.estados.back(), FST_ENHABITACULO);
}

// The cabin's notice after a load ends an entry already made: a passenger seated inside or out
// keeps the state the save gave him (a tank's co-pilot leans out of the hatch and ducks back in).
TEST_F(UsoHab, AnEntryEndedAgainLeavesASeatedPassengerAsHeIs) {
  Cabina("[ .TIPO TANQUE .DATOS ( [ .FLAGS ( COND ) ] [ .EXTERIOR 1 .XYZ_FUERA ( 0 0 34 ) ] ) ]");
  Sube();
  for (const auto& [eGuardado, szCaso] : {std::pair{FST_ENHABITACULO, "ducked inside"},
                                         std::pair{FST_EN_EXTERIOR_HABITACULO, "leaning out"}}) {
    b.m_eEstadoFisico = eGuardado;
    m.estados.clear();
    EXPECT_EQ(u.TerminaDeEntrar(), u.GetPasajero()) << szCaso;
    EXPECT_TRUE(m.estados.empty()) << szCaso << ": no state ordered";
  }
  // A unit still getting in is seated.
  b.m_eEstadoFisico = FST_ENTRANDO_HABITACULO;
  u.TerminaDeEntrar();
  ASSERT_EQ(m.estados.size(), 1u);
}

TEST_F(UsoHab, ABusyVehicleRefusesAndTheUnitKeepsItsState) {
  Cabina(kCamion);
  mv.bOcupado = true;
  EXPECT_FALSE(u.Entra(&v));
  EXPECT_EQ(m.estados, (std::vector<int32_t>{FST_ENTRANDO_HABITACULO, FST_ANDANDO}));
  EXPECT_EQ(u.m_iDentro, 0);
  EXPECT_EQ(u.GetPasajero(), nullptr);
  EXPECT_EQ(u.TerminaDeEntrar(), nullptr);
}

TEST_F(UsoHab, TheExitSearchPlacesTheUnitBesideTheVehicle) {
  // No exit sequence and no exit method: the search's first direction is the one from the centre
  // toward the seat (the origin here: angle 0), at 1.5 + 0.3 + 0.5 from the centre.
  Cabina(kCamion);
  v.m_aAngulo = det::angle_from_degrees(90);
  Sube();
  ASSERT_TRUE(u.Salir(1));
  EXPECT_EQ(m.estados, (std::vector<int32_t>{FST_SALIENDO_HABITACULO, FST_ANDANDO}));
  EXPECT_NEAR(b.m_Pos.vPos.x, 10.0f, 1e-4f);
  EXPECT_NEAR(b.m_Pos.vPos.y, 12.3f, 1e-4f);
  EXPECT_EQ(b.m_Pos.pSector, v.m_Pos.pSector);
  EXPECT_EQ(b.m_aAngulo, v.m_aAngulo);
  EXPECT_EQ(u.m_iDentro, 0);
  EXPECT_EQ(u.m_bConduciendo, 0);
  EXPECT_EQ(u.GetPasajero(), nullptr);
  EXPECT_EQ(h.GetNumPasajeros(), 0);
  EXPECT_EQ(u.m_eEstadoSalida, FST_ANDANDO);
  EXPECT_EQ(u.m_iMovilidadSalida, 0);
}

TEST_F(UsoHab, TheExitSearchGivesUpAfter121Directions) {
  Cabina(kCamion);
  Sube();
  m.bAcepta = false;
  EXPECT_FALSE(u.Salir(0));
  EXPECT_EQ(m.nPreguntas, 121) << "the untouched direction and 1 to 178 degrees each way in steps of 3";
  EXPECT_EQ(m.estados, (std::vector<int32_t>{FST_SALIENDO_HABITACULO, FST_ENHABITACULO}));
  EXPECT_EQ(u.m_iDentro, 1);
  EXPECT_EQ(h.GetNumPasajeros(), 1);
}

TEST_F(UsoHab, TheDefaultExitAndItsFallback) {
  // The default exit at 4 to the vehicle's right; out of the map it falls back to the search.
  struct Caso {
    const char* szCabina;
    float x, y;
  };
  const Caso casos[] = {
      {"[ .TIPO CAMION .FLAGS ( USA_SALIDA_DEFECTO ) .POS_DEFECTO_SALIDA ( 0 -4 0 ) .ANG_DEFECTO_SALIDA 90"
       "  .DATOS ( [ .FLAGS ( COND ) ] ) ]",
       10, 6},
      {"[ .TIPO CAMION .FLAGS ( USA_SALIDA_DEFECTO ) .POS_DEFECTO_SALIDA ( 0 -40 0 ) .DATOS ( [ .FLAGS ( COND ) ] ) ]",
       12.3f, 10},
      {"[ .TIPO CAMION .FLAGS ( USA_SALIDA_PUNTOMANEJO ) .DATOS ( [ .FLAGS ( COND ) ] ) ]", 12.3f, 10},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szCabina);
    h.Libera();
    Cabina(c.szCabina);
    Sube();
    ASSERT_TRUE(u.Salir(1));
    EXPECT_NEAR(b.m_Pos.vPos.x, c.x, 1e-4f);
    EXPECT_NEAR(b.m_Pos.vPos.y, c.y, 1e-4f);
  }
  EXPECT_EQ(b.m_aAngulo, 0u);
}

TEST_F(UsoHab, TheHandlingPointExitTakesTheStopOfTheMovementParameterFacingAwayFromTheVehicle) {
  // Lower stop 6 to the vehicle's right, upper 6 ahead; half way has none and the search decides.
  CPuntoManejo desc;
  desc.m_bInicializado = 1;
  desc.m_iTipo = CPuntoManejo::ASCENSOR;
  desc.m_vAbajo = {0, -6, 0};
  desc.m_vArriba = {6, 0, 0};
  v.m_pPuntoManejo = &desc;
  struct Caso {
    float fParam, x, y;
    uint32_t aAngulo;
  };
  const Caso casos[] = {{0.0f, 10, 4, 0xC0000000u}, {0.9f, 16, 10, 0u}, {0.5f, 12.3f, 10, 0u}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fParam);
    h.Libera();
    Cabina("[ .TIPO CAMION .FLAGS ( USA_SALIDA_PUNTOMANEJO ) .DATOS ( [ .FLAGS ( COND ) ] ) ]");
    mv.fParam = c.fParam;
    Sube();
    ASSERT_TRUE(u.Salir(1));
    EXPECT_NEAR(b.m_Pos.vPos.x, c.x, 1e-4f);
    EXPECT_NEAR(b.m_Pos.vPos.y, c.y, 1e-4f);
    EXPECT_EQ(b.m_aAngulo, c.aAngulo);
  }
  v.m_pPuntoManejo = nullptr;
}

TEST_F(UsoHab, APendingAnimationExitEndsWhereTheUnitStands) {
  Cabina(kCamion);
  Sube();
  b.m_Pos = {{7, 7, 0}, v.m_Pos.pSector};
  u.m_bSalidaPendiente = 1;
  u.m_eEstadoSalida = FST_AGACHADO;
  u.TerminaDeSalir();
  EXPECT_EQ(u.m_bSalidaPendiente, 0);
  EXPECT_EQ(u.m_iDentro, 0);
  EXPECT_EQ(m.estados, std::vector<int32_t>{FST_AGACHADO});
  EXPECT_EQ(b.m_Pos.vPos.x, 7.0f);
  m.estados.clear();
  u.TerminaDeSalir();
  EXPECT_TRUE(m.estados.empty()) << "nothing pending: only the animator is stopped";
}

TEST_F(UsoHab, ObsoleteFormsLogTheirReplacement) {
  Cabina(kCamion);
  Sube();
  test_support::LogCapture log;
  m.bAcepta = false;
  EXPECT_FALSE(u.Salir(TTipoMovilidad(0)));
  EXPECT_TRUE(log.contains("ERR: 'Salir (TTipoMovilidad)' usado. Usar en su lugar 'Salir (TTipoSalida TipoSalida)'\n"));
  EXPECT_EQ(u.m_eEstadoSalida, FST_ANDANDO) << "forwarded as exit kind 1";
  EXPECT_FALSE(u.Salir(FST_NADANDO, TTipoMovilidad(2)));
  EXPECT_TRUE(
      log.contains("ERR: 'Salir (TEstadoFisico, TTipoMovilidad)' usado. Usar en su lugar 'Salir (TTipoSalida TipoSalida)'\n"));
  EXPECT_EQ(u.m_eEstadoSalida, FST_NADANDO);
}

TEST_F(UsoHab, ReRegistrationAfterALoad) {
  Cabina(kCamion);
  Sube();
  // A load clears the record; the cabin gives it back.
  u.SetPasajero(nullptr);
  v.mensajes.clear();
  u.PostCarga();
  EXPECT_EQ(b.mensajes, std::vector<int32_t>{MSG_PASAJERO_RECIENENTRADO_POST_CARGA});
  ASSERT_NE(u.GetPasajero(), nullptr);
  ASSERT_EQ(v.mensajes.size(), 2u);
  EXPECT_EQ(v.mensajes[0].first, MSG_PASAJERO_RECIENENTRADO_POST_CARGA);
  EXPECT_EQ(v.mensajes[1].first, MSG_PILOTO_ARRANCAR);
  // A German vehicle is not started; after the set-up the vehicle hears POST_INIT.
  v.m_eBando = ALEMAN;
  v.mensajes.clear();
  u.PostInit();
  ASSERT_EQ(v.mensajes.size(), 1u);
  EXPECT_EQ(v.mensajes[0].first, MSG_PASAJERO_RECIENENTRADO_POST_INIT);
  // Not aboard: nothing.
  b.SetHabitaculoDentro(nullptr);
  v.mensajes.clear();
  u.PostCarga();
  EXPECT_TRUE(v.mensajes.empty());
}

}  // namespace

}  // namespace VELTA_UNICO
