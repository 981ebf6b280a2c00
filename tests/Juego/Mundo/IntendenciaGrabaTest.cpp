// The mission logic's saved record as the stand-in mission logic writes it: state block, empty
// registrations, demo block, no reactions, the route bank with its routes' own records, no
// interlude events, the zones, and every other part absent. Records written from the field table
// load and are written back byte for byte; parts it cannot hold and broken records are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "BytesRegistro.h"
#include "Juego/Intendencia/IntendenciaSuplente.h"
#include "Support/CapturaLog.h"

namespace {


// A route: TOTAL_STOPPED routes have no waypoints; the others wait 25 ticks.
std::vector<uint8_t> Ruta(const std::string& nombre, int32_t tipo) {
  const bool bClave = nombre.size() == 4;
  uint32_t clave = 0;
  for (char ch : nombre) clave = bClave ? (clave << 8) | uint8_t(ch) : 0;
  const uint32_t w = tipo == 5 ? 0 : 1;
  Bytes b;
  b.u8(1).nombre("CRUT", 4).u32(uint32_t(tipo)).u32(w).f32(1.5f).nombre(nombre, 32).u8(bClave ? 1 : 0).u32(clave).u32(w);
  if (w) b.u8(1).nombre("CESC", 4).u32(6).u32(1).u32(6).u32(25).nombre("CESC", 4);
  b.nombre("CRUT", 4);
  return b.d;
}

struct Registro {
  std::string sCodigo;
  uint32_t nRegistros = 0, uReacciones = 0, nInterludios = 0, uPuntuacion = 0;
  std::vector<std::vector<uint8_t>> rutas;
  uint32_t nRutas = UINT32_MAX;  // the stored count when not the routes'
  bool bZonas = true;
  std::vector<uint8_t> Bytes_() const {
    Bytes b;
    b.u8(1).nombre(sCodigo, 32).u8(1);
    b.u8(1).u32(nRegistros);
    for (int k = 0; k < 5; ++k) b.u32(uint32_t(k));
    b.u32(uReacciones).u32(0).u32(0);
    b.u8(1).u32(nRutas == UINT32_MAX ? uint32_t(rutas.size()) : nRutas);
    for (const auto& r : rutas) b.d.insert(b.d.end(), r.begin(), r.end());
    b.u32(nInterludios);
    b.u32(bZonas ? 1 : 0);
    if (bZonas) {
      b.u8(1).u8(0).u8(0).u8(0).u32(1).u32(1);
      b.nombre("INTERIOR", 32).u32(1).u32(1).u32(1).u32(1).u32(0).u32(0);
    }
    return b.u32(uPuntuacion).u32(0).u32(0).u32(0).u32(0).d;
  }
};

int32_t Lee(CIntendenciaSuplente& i, const std::vector<uint8_t>& bytes) {
  StreamMemoria s;
  s.datos = bytes;
  return i.GrabaCarga(false, &s);
}

std::vector<uint8_t> Graba(CIntendenciaSuplente& i) {
  StreamMemoria s;
  EXPECT_EQ(i.GrabaCarga(true, &s), 0);
  return s.datos;
}

TEST(IntendenciaGraba, RecordsFromTheFieldTableRoundTrip) {
  Registro vacio;  // an empty route bank: its flag and u32 0
  Registro rutas;
  rutas.rutas = {Ruta("ABCD", 1), Ruta("RONDA_LARGA", 5)};
  for (const Registro& r : {vacio, rutas}) {
    CIntendenciaSuplente i;
    ASSERT_EQ(Lee(i, r.Bytes_()), 0);
    EXPECT_TRUE(i.m_bInicializado);
    EXPECT_TRUE(i.m_bPrimerTickHecho);
    ASSERT_EQ(i.m_Zonas.m_nFilas, 1u);
    EXPECT_STREQ(i.m_Zonas.GetFila(0)->m_szNombre, "INTERIOR");
    EXPECT_EQ(i.m_Zonas.GetEscenario(0, 0), 1);
    EXPECT_EQ(Graba(i), r.Bytes_());
  }
  CIntendenciaSuplente i;
  ASSERT_EQ(Lee(i, rutas.Bytes_()), 0);
  ASSERT_EQ(i.m_aRutas.size(), 2u);
  // A four-character name is a code, first character in the high byte; a longer one is not.
  EXPECT_TRUE(i.m_aRutas[0].bTieneClave);
  EXPECT_EQ(uint32_t(i.m_aRutas[0].iClave), 0x41424344u);
  EXPECT_FALSE(i.m_aRutas[1].bTieneClave);
  EXPECT_TRUE(i.m_aRutas[1].escalas.empty()) << "TOTAL_STOPPED: no waypoints";
}

// A fresh mission logic from the mission node saves and loads to the same bytes.
TEST(IntendenciaGraba, StartedMissionLogicRoundTrips) {
  CIntendenciaSuplente i;
  i.Init(nullptr);
  const std::vector<uint8_t> bytes = Graba(i);
  CIntendenciaSuplente j;
  ASSERT_EQ(Lee(j, bytes), 0);
  EXPECT_EQ(Graba(j), bytes);
}

TEST(IntendenciaGraba, PartsItCannotHoldAndBrokenRecordsAreRefused) {
  struct Caso {
    const char* nombre;
    std::vector<uint8_t> bytes;
    const char* parte;
  };
  auto con = [](auto cambio) {
    Registro r;
    cambio(r);
    return r.Bytes_();
  };
  std::vector<uint8_t> cortado = Registro{}.Bytes_();
  cortado.resize(cortado.size() - 30);
  const std::vector<Caso> casos = {
      {"a mission variant", con([](Registro& r) { r.sCodigo = "VERSUS"; }), "variante"},
      {"an event registration", con([](Registro& r) { r.nRegistros = 1; }), "registros de eventos"},
      {"reactions", con([](Registro& r) { r.uReacciones = 1; }), "reacciones"},
      {"routes past the bytes left", con([](Registro& r) { r.nRutas = 0x1000000; }), "banco de rutas"},
      {"a route with a bad type", con([](Registro& r) { r.rutas = {Ruta("X", 9)}; }), "ruta"},
      {"an interlude event", con([](Registro& r) { r.nInterludios = 1; }), "eventos de interludio"},
      {"a score", con([](Registro& r) { r.uPuntuacion = 1; }), "puntuacion"},
      {"cut in the zones", cortado, "zonas"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    test_support::LogCapture log;
    CIntendenciaSuplente i;
    EXPECT_EQ(Lee(i, c.bytes), 1);
    EXPECT_EQ(i.m_Zonas.m_nFilas, 0u);
    EXPECT_TRUE(i.m_aRutas.empty());
    EXPECT_TRUE(log.contains("intendencia")) << log.text;
    EXPECT_TRUE(log.contains(c.parte)) << log.text;
  }
  for (size_t n = 0; n < Registro{}.Bytes_().size(); ++n) {
    std::vector<uint8_t> b = Registro{}.Bytes_();
    b.resize(n);
    CIntendenciaSuplente i;
    EXPECT_EQ(Lee(i, b), 1) << n;
  }
}

}  // namespace

// The route bank of BANCORUTAS: routes in order, a route that fails to read left out; names are
// looked up exactly and the first of equal names answers. Without the record the bank is empty.
TEST(IntendenciaGraba, TheRouteBankReadsItsRoutesAndFindsThemByExactName) {
  mundo_prueba::EntornoMundo entorno;
  const std::string punto = "( IR_A_PUNTO [ .XYZ ( 5 0 0 ) .MODO ANDANDO ] )";
  mundo_prueba::Documento doc("[ .BANCORUTAS [ .RUTAS ( [ .NOMBRE NORTE .TIPO LOOP .ESCALAS ( " + punto +
                              " ) ] [ .NOMBRE VACIA .TIPO LOOP ] [ .NOMBRE NORTE .TIPO JUMP .ESCALAS ( " + punto +
                              " ) ] [ .NOMBRE norte .TIPO LOOP .ESCALAS ( " + punto + " ) ] ) ] ]");
  CIntendenciaSuplente i;
  {
    test_support::LogCapture log;
    i.Init(doc.Raiz());
    EXPECT_TRUE(log.contains("ERR: La Ruta VACIA se ha creado sin escalas."));
  }
  ASSERT_EQ(i.m_aRutas.size(), 3u);
  EXPECT_TRUE(i.m_bBancoRutas);
  struct Caso {
    const char* szNombre;
    int32_t iRuta;  // -1: none
  } casos[] = {{"NORTE", 0}, {"norte", 2}, {"Norte", -1}, {"VACIA", -1}, {"", -1}};
  for (const Caso& c : casos)
    EXPECT_EQ(i.BuscaRuta(c.szNombre), c.iRuta < 0 ? nullptr : &i.m_aRutas[size_t(c.iRuta)]) << c.szNombre;
  EXPECT_EQ(i.BuscaRuta(nullptr), nullptr);
  EXPECT_EQ(i.m_aRutas[0].eTipo, CRuta::LOOP);
  // The saved bank comes back with the same routes.
  CIntendenciaSuplente j;
  ASSERT_EQ(Lee(j, Graba(i)), 0);
  ASSERT_EQ(j.m_aRutas.size(), 3u);
  EXPECT_EQ(j.BuscaRuta("norte"), &j.m_aRutas[2]);
  CIntendenciaSuplente sin;
  sin.Init(nullptr);
  EXPECT_TRUE(sin.m_aRutas.empty());
  EXPECT_TRUE(sin.m_bBancoRutas);
}
