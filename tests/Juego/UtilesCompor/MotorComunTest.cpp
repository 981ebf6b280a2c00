// The motor's common state: order history, debug panel, contact rule, key control and the saved
// common record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"

namespace VELTA_UNICO {

namespace {

struct MotorPrueba : Motor {
  void TeclaAdelante() override { s += "Ad"; }
  void TeclaAtras() override { s += "At"; }
  void TeclaVelocidad1() override { s += "V1"; }
  void TeclaVelocidad2() override { s += "V2"; }
  // Overriding this overload hides the base's float one by name, so the using line below brings it
  // back. A call with degrees then runs the base conversion, which ends here with the converted
  // angle.
  void SetVelocidadGiro(uint32_t a) override { aGiro = a; }
  using Motor::SetVelocidadGiro;
  std::string s;
  uint32_t aGiro = 0;
};

std::string Linea(const char* szTexto, const char* szEstado) { return std::string(szTexto) + szEstado; }

// What the panel prints for a slot that holds no text; the state name and a line end follow it.
const std::string kVacia = "<none>--------<none>\t\t\t\t";
const std::string kCabecera =
    "\n\n --- H I S T O R I A L   O R D E N E S   M O T O R  (Arriba la mas nueva) ---\n ORDEN \t\t "
    "PARAMETROS\t\tFINALIZACION\n";

TEST(MotorComun, InicializaLeavesTheDefaults) {
  CBicho b;
  CBicho* p = &b;
  MotorPrueba m;
  // Dirty flags on purpose: the zero expected below must come from Inicializa clearing them, not
  // from a fresh object.
  m.m_uFlags = 0xFF;
  ASSERT_EQ(m.Inicializa(p), 0);
  EXPECT_TRUE(m.m_bInicializado);
  EXPECT_EQ(m.m_pBicho, &b);
  EXPECT_EQ(m.m_uFlags, 0u);
  EXPECT_EQ(m.m_uUltimaSerieEmpuje, 69u);
  EXPECT_FLOAT_EQ(m.m_fAlturaEscalon, 0.000001f);
  EXPECT_FLOAT_EQ(m.m_fAlturaBajada, 0.000001f);
  EXPECT_EQ(m.m_iSiguienteHistorial, 0);
  // The current slot starts at the last of the fifteen, one behind slot 0, so the first order
  // lands in slot 0 and the ring is already consistent.
  EXPECT_EQ(m.m_iActualHistorial, 14);
  CBicho* nulo = nullptr;
  MotorPrueba n;
  // A null owner is refused with 1 and the motor stays uninitialised.
  EXPECT_EQ(n.Inicializa(nulo), 1);
  EXPECT_FALSE(n.m_bInicializado);
}

TEST(MotorComun, PanelListsTheHistoryNewestFirst) {
  CBicho b;
  CBicho* p = &b;
  MotorPrueba m;
  m.Inicializa(p);
  std::string esperado = "Estado: SIN_HACER_NADA" + kCabecera;
  for (int i = 0; i < 15; ++i) esperado += Linea(kVacia.c_str(), "<none>\n");
  esperado += "Tengo Iniciativa Movimiento: NO\n. Motor Inactivo.\n";
  EXPECT_EQ(m.TextoDebug(), esperado);

  m.ComienzaOrdenHistorial("Para:\t\t\t\t\t\t\t");
  // Order state and history are separate: setting the state by hand changes the heading to
  // CUMPLIDO, while the entry below still reads COMENZADA because CumpleOrdenHistorial was not
  // called.
  m.m_eEstadoOrden = Motor::CUMPLIDO;
  m.m_uFlags |= Motor::FL_ACTIVO;
  // The panel walks back from the current slot: slot 0 with the new order, then slot 14. Starting
  // an order marks the previously current slot as interrupted, even though slot 14 held no text.
  // With the 13 untouched slots that makes 1 + 1 + 13 = 15 lines.
  esperado = "Estado: CUMPLIDO" + kCabecera + Linea("Para:\t\t\t\t\t\t\t", "COMENZADA\n") +
             Linea(kVacia.c_str(), "INTERRUMPIDA\n");
  for (int i = 0; i < 13; ++i) esperado += Linea(kVacia.c_str(), "<none>\n");
  esperado += "Tengo Iniciativa Movimiento: NO\n. Motor Activo.\n";
  EXPECT_EQ(m.TextoDebug(), esperado);

  DebugTraceList traza;
  traza.Init();
  EXPECT_TRUE(m.DebugInfo(&traza));
  ASSERT_EQ(traza.GetNumEntradas(), 1);
  EXPECT_STREQ(traza.GetTitulo(0), "MOTOR: General");
}

TEST(MotorComun, SixteenOrdersOverwriteTheFirst) {
  CBicho b;
  CBicho* p = &b;
  MotorPrueba m;
  m.Inicializa(p);
  for (int i = 0; i < 16; ++i) {
    m.ComienzaOrdenHistorial(("Orden" + std::to_string(i)).c_str());
    // Closing an order acts on the current entry. Orders 7 and 9 are closed before the next one
    // starts, and that start must not turn their final state into an interruption.
    if (i == 7) m.CumpleOrdenHistorial();
    if (i == 9) m.FallaOrdenHistorial();
  }
  // Order i goes to slot i modulo 15, so Orden15 wraps to slot 0 and replaces Orden0. Slot 1 still
  // holds Orden1, interrupted when Orden2 began, and is the next to be overwritten.
  EXPECT_STREQ(m.m_Historial[0].szTexto, "Orden15");
  EXPECT_EQ(m.m_Historial[0].eEstado, Motor::H_COMENZADA);
  EXPECT_EQ(m.m_Historial[1].eEstado, Motor::H_INTERRUMPIDA);
  EXPECT_EQ(m.m_Historial[7].eEstado, Motor::H_CUMPLIDA);
  EXPECT_EQ(m.m_Historial[9].eEstado, Motor::H_FALLADA);
  EXPECT_EQ(m.m_iSiguienteHistorial, 1);
  // A text longer than 199 characters is cut.
  m.ComienzaOrdenHistorial(std::string(300, 'x').c_str());
  EXPECT_EQ(std::string(m.m_Historial[1].szTexto).size(), 199u);
}

TEST(MotorComun, ContactsOnlyFromSameOrHeavierKinds) {
  CBicho peaton, otro;
  CBicho* p = &peaton;
  peaton.m_eTipoColision = COLISION_PEATON;
  MotorPrueba m;
  m.Inicializa(p);
  const struct {
    int32_t eTipo;
    bool bAnotado;
  } kCasos[] = {{COLISION_CONSTRUCCION, true}, {COLISION_VEHICULO, true}, {COLISION_PEATON, true},
                {COLISION_OTRA, false},        {COLISION_ATRAVESABLE, false}, {COLISION_SIN_CLAVE, false}};
  for (const auto& c : kCasos) {
    // Notes pile up until the lists are emptied, so both are cleared by hand to let each kind be
    // counted alone.
    m.m_Contactos.clear();
    m.m_Atropellos.clear();
    otro.m_eTipoColision = c.eTipo;
    m.AnadeContacto(&otro);
    m.AnadeContactoAtropello(&otro);
    EXPECT_EQ(m.m_Contactos.size(), c.bAnotado ? 1u : 0u) << c.eTipo;
    EXPECT_EQ(m.m_Atropellos.size(), c.bAnotado ? 1u : 0u) << c.eTipo;
  }
  m.AnadePuerta(&otro);
  m.AnadeImpacto(TImpactoMotor{}, true);
  EXPECT_EQ(m.m_Impactos.at(0).bPorDummy, 1);
  // The base Run empties these lists, so a contact, door or impact has to be read before the
  // motor's next base Run.
  m.Run();
  EXPECT_TRUE(m.m_Contactos.empty());
  EXPECT_TRUE(m.m_Puertas.empty());
  EXPECT_TRUE(m.m_Impactos.empty());
}

TEST(MotorComun, KeysAndKeyControlMark) {
  const struct {
    // Forward and back together (0x03) cancel out and call neither handler. 0xC1 is both gear bits
    // plus forward, and the gears are reported before the direction, so a handler for the
    // direction can already rely on the chosen speed.
    uint8_t byTeclas;
    const char* szLlamadas;
  } kCasos[] = {{0x03, ""}, {0xC1, "V1V2Ad"}, {0x02, "At"}, {0x01, "Ad"}};
  for (const auto& c : kCasos) {
    MotorPrueba m;
    m.AplicaTeclasControl(c.byTeclas);
    EXPECT_EQ(m.s, c.szLlamadas) << int(c.byTeclas);
  }
  MotorPrueba m;
  // The mark is exclusive: a second claim fails until TerminaControlPorTeclado releases it.
  EXPECT_TRUE(m.MarcaControlPorTeclado());
  EXPECT_FALSE(m.MarcaControlPorTeclado());
  EXPECT_TRUE(m.TerminaControlPorTeclado());
  EXPECT_TRUE(m.MarcaControlPorTeclado());
  m.SetVelocidadGiro(1.5f);
  // A full turn is 2^32 units, so 1.5 degrees is 1.5 / 360 * 2^32 = 17895697.07, cut to 17895697.
  // The negative case is cut toward zero as well and then wraps into the unsigned word.
  EXPECT_EQ(m.aGiro, 17895697u);
  m.SetVelocidadGiro(-1.5f);
  EXPECT_EQ(m.aGiro, uint32_t(-17895697));
  m.SetVelocidadGiro(270.0f);  // past half a turn: the low 32 bits
  EXPECT_EQ(m.aGiro, uint32_t(uint64_t(3) << 30));
}

TEST(MotorComun, UninitialisedMotorSavesOneByte) {
  MotorPrueba m;
  StreamMemoria s;
  // The leading byte says whether the motor was started. When it is 0 nothing follows, so loading
  // succeeds without looking up an owner.
  ASSERT_EQ(m.grabacarga(true, &s), 0);
  EXPECT_EQ(s.datos, std::vector<uint8_t>{0});
  MotorPrueba n;
  EXPECT_EQ(n.grabacarga(false, &s), 0);
  EXPECT_FALSE(n.m_bInicializado);
}

// A motor holds no history until one is written; until then it reads as fifteen zero entries,
// and the checksum, the panel and the saved record see exactly what they see of a motor whose
// entries were written as zeros.
TEST(MotorComun, AHistoryNeverWrittenIsSeenAsZeroEntriesEverywhere) {
  MotorPrueba perezoso, ceros;
  EXPECT_FALSE(perezoso.m_Historial.Hecho());
  // Escribe is what creates the storage; reading through the index operator leaves Hecho false.
  std::memset(ceros.m_Historial.Escribe(), 0, sizeof(Motor::TEntradaHistorial) * Motor::NUM_HISTORIAL);
  ASSERT_TRUE(ceros.m_Historial.Hecho());
  for (int32_t i = 0; i < Motor::NUM_HISTORIAL; ++i) {
    EXPECT_EQ(perezoso.m_Historial[i].eEstado, 0) << i;
    EXPECT_EQ(std::memcmp(perezoso.m_Historial[i].szTexto, ceros.m_Historial[i].szTexto, Motor::TAM_TEXTO_HISTORIAL),
              0)
        << i;
  }
  // The world's checksum, with each motor in turn on the same unit.
  const auto suma = [](Motor& m) {
    // Each motor gets a fresh world and a unit with the same token, so the motor is the one thing
    // that can make the two sums differ.
    mundo_prueba::EntornoMundo entorno;
    mundo_prueba::MundoPublicado w;
    auto* b = new CBicho;
    b->SetToken("UNIDAD");
    b->m_pMotor = &m;
    w.mundo.m_lBichos.m_Lista.Anade(b);
    const uint64_t h = mundo_prueba::SumaMundo(w.mundo);
    // The motor belongs to the test and outlives this local world, so it is detached before the
    // world is torn down.
    b->m_pMotor = nullptr;
    return h;
  };
  EXPECT_EQ(suma(perezoso), suma(ceros));
  EXPECT_EQ(perezoso.TextoDebug(), ceros.TextoDebug());
  // Neither the checksum nor the panel may create the history as a side effect of reading it.
  EXPECT_FALSE(perezoso.m_Historial.Hecho());
  // Not started, neither saves its history; loading that record writes none.
  StreamMemoria s;
  ASSERT_EQ(perezoso.grabacarga(true, &s), 0);
  MotorPrueba leido;
  ASSERT_EQ(leido.grabacarga(false, &s), 0);
  EXPECT_FALSE(leido.m_Historial.Hecho());
  // Marked started without one (no start does that; a record can only hold one), both save the
  // same fifteen zero entries.
  perezoso.m_bInicializado = ceros.m_bInicializado = true;
  StreamMemoria a, b;
  ASSERT_EQ(perezoso.grabacarga(true, &a), 0);
  ASSERT_EQ(ceros.grabacarga(true, &b), 0);
  EXPECT_EQ(a.datos, b.datos);
  // The history is followed by 2 words and a byte, then the empty lists' three counts and the
  // zone word.
  ASSERT_GT(a.datos.size(), 3060u + 9 + 16);
  // Counted back from the end, so the length of the owner's name at the front does not matter: 16
  // bytes are four words, 9 are two words and a byte, and 3060 is 15 entries of 204 bytes.
  const size_t kInicioHistorial = a.datos.size() - 16 - 9 - 3060;
  EXPECT_TRUE(std::all_of(a.datos.begin() + long(kInicioHistorial), a.datos.begin() + long(kInicioHistorial + 3060),
                          [](uint8_t v) { return v == 0; }));
}

TEST(MotorComun, RecordRoundTripsByteIdentical) {
  CBicho b, otro;
  b.SetToken("SOLDADO");
  otro.SetToken("JEEP");
  b.m_eTipoColision = COLISION_PEATON;
  otro.m_eTipoColision = COLISION_VEHICULO;
  TablaBichos tabla;
  tabla.Anota(&b);
  tabla.Anota(&otro);
  // Units are saved by token, so the table must be published before the save and stay so through
  // the load that turns the tokens back into pointers.
  ScopedMundoGrabacarga servicio(tabla);
  CBicho* p = &b;
  MotorPrueba m;
  m.Inicializa(p);
  m.ComienzaOrdenHistorial("Goto:\t\tx= 1.0 y= 2.0 z= 0.0\t\t");
  m.CumpleOrdenHistorial();
  m.m_eEstadoOrden = Motor::CUMPLIDO;
  m.m_uFlags = Motor::FL_ACTIVO | 0x100;
  m.AnadeContacto(&otro);
  m.AnadeContactoAtropello(&otro);
  TImpactoMotor im;
  im.fRadio = 5.0f;
  im.vCentro = {1, 2, 3};
  m.AnadeImpacto(im, false);
  StreamMemoria s;
  ASSERT_EQ(m.grabacarga(true, &s), 0);
  // byte, owner "SOLDADO" (4 + 8), 5 words, history, 2 words, byte, then the lists and zone word.
  const size_t kHistorial = 1 + 12 + 20;
  // Here 33 + 3060 + 9 + 13 + 26 + 33 + 4 = 3178 bytes. Each contact list names "JEEP" as a 4-byte
  // length plus 5 characters with the terminator.
  EXPECT_EQ(s.datos.size(), kHistorial + 3060 + 9 + (4 + 9) + (4 + 1 + 9 + 12) + (4 + 1 + 20 + 8) + 4);
  MotorPrueba n;
  ASSERT_EQ(n.grabacarga(false, &s), 0);
  EXPECT_EQ(n.m_pBicho, &b);
  ASSERT_EQ(n.m_Contactos.size(), 1u);
  EXPECT_EQ(n.m_Contactos[0], &otro);
  EXPECT_EQ(n.m_Atropellos.at(0).pBicho, &otro);
  EXPECT_EQ(n.m_uUltimaSerieEmpuje, 69u);
  StreamMemoria t;
  // Saving the loaded motor again also compares the fields that no expectation above names.
  ASSERT_EQ(n.grabacarga(true, &t), 0);
  EXPECT_EQ(t.datos, s.datos);
}

TEST(MotorComun, BrokenRecordsAreRefused) {
  CBicho b;
  b.SetToken("SOLDADO");
  TablaBichos tabla;
  tabla.Anota(&b);
  ScopedMundoGrabacarga servicio(tabla);
  CBicho* p = &b;
  MotorPrueba m;
  m.Inicializa(p);
  StreamMemoria s;
  ASSERT_EQ(m.grabacarga(true, &s), 0);
  const size_t kInicioHistorial = 1 + 12 + 20;
  const size_t kSiguiente = kInicioHistorial + 3060;
  // The saved motor has empty lists, so the word right after the history's trailing 9 bytes is the
  // contact count.
  const size_t kContactos = kSiguiente + 9;
  // Overwrites one 32-bit word in place, low byte first as the record stores it.
  auto Escribe = [](std::vector<uint8_t>& d, size_t i, uint32_t v) {
    for (int k = 0; k < 4; ++k) d[i + size_t(k)] = uint8_t(v >> (8 * k));
  };
  struct Caso {
    const char* szNombre;
    std::function<void(std::vector<uint8_t>&)> fnRompe;
  };
  // Each case breaks one rule: slot indices lie in 0 to 14, a text ends within its 200 bytes, a
  // count is neither negative nor more than the data can hold, the zone word is 0, and the record
  // is complete. Cutting 2 bytes leaves half a zone word.
  const Caso kCasos[] = {
      {"siguiente 15", [&](std::vector<uint8_t>& d) { Escribe(d, kSiguiente, 15); }},
      {"actual -1", [&](std::vector<uint8_t>& d) { Escribe(d, kSiguiente + 4, 0xFFFFFFFF); }},
      {"texto sin fin", [&](std::vector<uint8_t>& d) { std::fill_n(d.begin() + long(kInicioHistorial), 200, 'x'); }},
      {"contactos enormes", [&](std::vector<uint8_t>& d) { Escribe(d, kContactos, 0x7FFFFFFF); }},
      {"contactos negativos", [&](std::vector<uint8_t>& d) { Escribe(d, kContactos, 0xFFFFFFFF); }},
      {"zona", [&](std::vector<uint8_t>& d) { Escribe(d, d.size() - 4, 1); }},
      {"cortado", [&](std::vector<uint8_t>& d) { d.resize(d.size() - 2); }},
  };
  for (const Caso& c : kCasos) {
    StreamMemoria roto;
    roto.datos = s.datos;
    c.fnRompe(roto.datos);
    MotorPrueba n;
    // Refusal must leave nothing half loaded: the motor is not marked started and holds no
    // contacts, even when the broken field comes late in the record.
    EXPECT_EQ(n.grabacarga(false, &roto), 1) << c.szNombre;
    EXPECT_FALSE(n.m_bInicializado) << c.szNombre;
    EXPECT_TRUE(n.m_Contactos.empty()) << c.szNombre;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
