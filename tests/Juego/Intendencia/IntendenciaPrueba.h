/*
 * Swaps the process-wide rule registries, text tables, mission services and game pointer for test
 * ones, and puts them back when the test ends. A test places units with Bicho, turns a text into
 * the world's mission logic with Lee, then drives it with Ticks or direct calls. What the logic
 * reports through the services becomes lines in one trace, so a test can compare both content and
 * order. The callbacks reach that trace through a global pointer, which is set only while a
 * fixture lives.
 */
#pragma once
// Test support for the mission logic: a world with the sample's CASA scenario (its inside is the
// sector zone DENTRO) and fake units placed by position, the rule registries' real rows, the
// sample's text tables, a mission root, and the application manager's side recorded as a trace.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "Base/GestorStr.h"
#include "Juego/Intendencia/CondEvento.h"
#include "Juego/Intendencia/CondicionesBicho.h"
#include "Juego/Intendencia/CondicionesIntendencia.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Intendencia/OperCambiaFlagsSectores.h"
#include "Juego/Intendencia/OperacionesIntendencia.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Unidades/Registros.h"

namespace intendencia_prueba {

// Pairs the class name used in the INTENDENCIA text with a factory that makes a new T on each
// call.
template <class B, class T>
TEntradaRegistro<B> Fila(const char* sz) {
  return {sz, []() -> B* { return new T; }};
}

inline TEntradaRegistro<CCondicionIntendencia> g_Condiciones[] = {
    Fila<CCondicionIntendencia, CondBichoEnSector>("CondBichoEnSector"),
    Fila<CCondicionIntendencia, CondBichoMuerto>("CondBichoMuerto"),
    Fila<CCondicionIntendencia, CondFlagIntendencia>("CondFlagIntendencia"),
    Fila<CCondicionIntendencia, CondZonaConSoldados>("CondZonaConSoldados"),
    Fila<CCondicionIntendencia, CondBichoEnZona>("CondBichoEnZona"),
    Fila<CCondicionIntendencia, CondEvento>("CondEvento"),
    Fila<CCondicionIntendencia, CondBichoEnBicho>("CondBichoEnBicho"),
};
inline TEntradaRegistro<COperacionIntendencia> g_Operaciones[] = {
    Fila<COperacionIntendencia, OperCambiaFlagsSectores>("OperCambiaFlagsSectores"),
    Fila<COperacionIntendencia, OperCambiaFlagIntendencia>("OperCambiaFlagIntendencia"),
    Fila<COperacionIntendencia, OperMataBicho>("OperMataBicho"),
    Fila<COperacionIntendencia, OperLanzaEvento>("OperLanzaEvento"),
};

// What the application manager and the screens hear, in order.
inline std::vector<std::string>* g_pTraza = nullptr;
// Drops the line when no fixture is alive or its destructor has begun, so calls made during
// teardown are harmless.
inline void Anota(const std::string& s) {
  if (g_pTraza) g_pTraza->push_back(s);
}

// Starts from a copy of the current services, so the entries not replaced here keep their
// behaviour.
inline TServiciosMision ServiciosTraza() {
  TServiciosMision s = g_ServiciosMision;
  s.fnPantallaFinal = [](int32_t iTipo, const char* sz, int32_t iValor) {
    Anota("final " + std::to_string(iTipo) + " " + (sz ? sz : "") + " " + std::to_string(iValor));
  };
  s.fnNotificaEvento = [](int32_t iCodigo) -> uint8_t {
    Anota("pantalla " + TextoCodigo(iCodigo));
    // A distinctive answer: a LanzaEvento that returns 7 has asked the screen, while 0 means it
    // never got there.
    return 7;
  };
  s.fnLanzaInterludio = [](const char* sz, int32_t x, int32_t y) {
    Anota(std::string("interludio ") + sz + " " + std::to_string(x) + " " + std::to_string(y));
  };
  return s;
}

class MundoIntendencia : public ::testing::Test {
 protected:
  // The members are already built here, so the scoped globals point at the string tables before
  // Load fills them. Checks use EXPECT because gtest's ASSERT macros cannot be used in a
  // constructor.
  MundoIntendencia() {
    g_pTraza = &traza;
    registros_c = g_RegistroCondiciones.GetFilas();
    registros_o = g_RegistroOperaciones.GetFilas();
    g_RegistroCondiciones.SetFilas(g_Condiciones);
    g_RegistroOperaciones.SetFilas(g_Operaciones);
    strGlobal.Load("DATA\\STR\\GLOBAL.STR");
    strMision.Load("DATA\\MISIONES\\MUESTRA\\MUESTRA.STR");
    mundo_prueba::Documento doc("[ .ESCENARIOS ( [ .NOMBRE CASA .SECTORES CASA.SEC ] ) ]");
    EXPECT_EQ(m.mundo.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0);
  }
  ~MundoIntendencia() override {
    g_RegistroCondiciones.SetFilas(registros_c);
    g_RegistroOperaciones.SetFilas(registros_o);
    g_pTraza = nullptr;
  }

  // A fake unit of the side at (x, y) of CASA (100, 100 is the living room, inside DENTRO).
  mundo_prueba::BichoFalso* Bicho(const char* szToken, float x, float y, TBando eBando = ALIADO) {
    auto* b = new mundo_prueba::BichoFalso;
    b->CopiaToken(szToken);
    b->m_eBando = b->m_eBandoInicial = eBando;
    // Placed before it enters the world, so the world never holds it without a position.
    Mueve(b, x, y);
    m.mundo.MeteBicho(b);
    return b;
  }
  void Mueve(IBicho* b, float x, float y) {
    b->m_Pos.vPos = {x, y, 0};
    CMapaSectores* pMapa = m.mundo.GetMapaSectores(0);
    // Set along with the position, so a moved unit does not keep the sector of its old place.
    b->m_Pos.pSector = pMapa ? pMapa->GetSector2D(x, y) : nullptr;
  }
  // The world's mission logic read from an INTENDENCIA text.
  CIntendencia& Lee(const std::string& texto, int32_t iEsperado = 0) {
    // Ends the life of the previous logic: references from an earlier Lee, and anything taken from
    // them, dangle after this. The new one is installed before Init, so code that looks it up
    // through the world while reading finds it.
    delete m.mundo.m_pIntendencia;
    auto* p = new CIntendencia;
    m.mundo.m_pIntendencia = p;
    // The document dies when Lee returns, so the logic cannot rely on pointers into it.
    mundo_prueba::Documento doc(texto);
    EXPECT_EQ(p->Init(doc.Raiz()), iEsperado) << texto;
    return *p;
  }
  void Ticks(CIntendencia& i, int n) {
    for (int k = 0; k < n; ++k) i.Run();
  }

  // Declaration order matters from here on: members die in reverse, so each scoped global is
  // restored before the object it points to goes, and the trace goes last.
  std::vector<std::string> traza;
  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::MundoPublicado m;
  CGestorStr strGlobal, strMision;
  test_support::ScopedGlobal<CGestorStr> conGlobal{g_pGestorStr, &strGlobal};
  test_support::ScopedGlobal<CGestorStr> conMision{g_pGestorStrMision, &strMision};
  test_support::ScopedValue<TServiciosMision> servicios{g_ServiciosMision, ServiciosTraza()};
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  std::span<TEntradaRegistro<CCondicionIntendencia>> registros_c;
  std::span<TEntradaRegistro<COperacionIntendencia>> registros_o;
};

}  // namespace intendencia_prueba
