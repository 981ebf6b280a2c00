/*
 * Lets tests run real CBicho units with small counted parts in place of the game's classes.
 * Building an EntornoUnidades loads the world, swaps each class registry's rows for the ones here
 * and installs the fake services; destroying it puts the rows and services back. While units tick,
 * the fake parts append to one shared phase log, which shows the order in which they ran. The
 * counters, the log and the fakes' answers are global, so only one environment should live at a
 * time.
 */
#pragma once
// Test support for real units: the world of MUNDO_PRUEBA.MSB published as g_pMundo, the class rows
// the unit records name (counted, so that a leak or a double release shows), units made as
// CBicho by the world, and the units' upward services as recording fakes.
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Support/GlobalScope.h"

namespace unidades_prueba {

// A static inside an inline function is one object for the whole program, so every test source
// that includes this header shares the count.
inline int& VivosRef() {
  static int n = 0;
  return n;
}
inline int Vivos() { return VivosRef(); }
// This count only grows, so a test should compare it with the value it read beforehand.
inline int& MotoresCreadosRef() {
  static int n = 0;
  return n;
}
inline int MotoresCreados() { return MotoresCreadosRef(); }
// The phases a tick ran, in order ("motor TOKEN", "vista TOKEN", "compor TOKEN"...).
inline std::vector<std::string>& Fases() {
  static std::vector<std::string> v;
  return v;
}

// Copying is deleted because a copy that skipped the counting constructor would still lower the
// count when destroyed.
struct Contado {
  Contado() { ++VivosRef(); }
  ~Contado() { --VivosRef(); }
  Contado(const Contado&) = delete;
  Contado& operator=(const Contado&) = delete;
};

inline const char* TokenDe(const CBicho* p) { return p ? p->m_szToken : "?"; }

// A behaviour that fails with FALLA, sets the life with VIDA and records its tick and messages.
struct ComporPrueba : CComportamiento, Contado {
  int32_t iVida = 0;
  std::vector<std::pair<int32_t, intptr_t>> mensajes;
  void (*fnRun)(ComporPrueba&) = nullptr;
  int32_t Init(const CMsb* p) override {
    CComportamiento::Init(p);
    // The life is stored even when FALLA makes Init fail; a null record gives life 0 and succeeds.
    iVida = p ? p->GetIntDef("VIDA", 0) : 0;
    return p && p->GetIntDef("FALLA", 0) ? 1 : 0;
  }
  int32_t Liga(CBicho* pBicho) override {
    const int32_t r = CComportamiento::Liga(pBicho);
    // Applied after the base has bound the unit, and only when positive, so a record without VIDA
    // leaves the unit's life as it was.
    if (iVida > 0) pBicho->m_iVida = pBicho->m_iVidaInicial = iVida;
    return r;
  }
  void Run() override {
    // The phase is logged before fnRun is called, so entries the hook adds come after it.
    Fases().push_back(std::string("compor ") + TokenDe(m_pBicho));
    if (fnRun) fnRun(*this);
  }
  void RecibeMensaje(int32_t i, intptr_t p) override {
    // The log keeps only the message number; its parameter is found in mensajes.
    Fases().push_back(std::string("mensaje ") + TokenDe(m_pBicho) + " " + std::to_string(i));
    mensajes.push_back({i, p});
  }
};
struct MotorPrueba : Motor, Contado {
  MotorPrueba() { ++MotoresCreadosRef(); }
  void Run() override { Fases().push_back(std::string("motor ") + TokenDe(m_pBicho)); }
};
struct VistaPrueba : Vista, Contado {
  void Run() override { Fases().push_back(std::string("vista ") + TokenDe(m_pBicho)); }
};
struct AnimadorPrueba : Animador, Contado {
  int32_t Init(const char*, CMsb*, int32_t, bool) override { return 0; }
};
struct AccionPrueba : Accion, Contado {};
struct ZonaPrueba : ZonaSeleccion, Contado {
  int32_t Init(const CMsb*) override { return 0; }
};

// Each instance has the same signature for a given Base, which is what lets a registry row store
// it as a plain function pointer. The caller owns the new object.
template <class Base, class T>
Base* Nuevo() {
  return new T();
}

inline TEntradaRegistro<CComportamiento> g_FilasCompor[] = {{"ComporPrueba", Nuevo<CComportamiento, ComporPrueba>}};
inline TEntradaRegistro<Motor> g_FilasMotores[] = {{"MotorPrueba", Nuevo<Motor, MotorPrueba>}};
inline TEntradaRegistro<Vista> g_FilasVistas[] = {{"VistaPrueba", Nuevo<Vista, VistaPrueba>}};
inline TEntradaRegistro<Animador> g_FilasAnimadores[] = {{"AnimadorPrueba", Nuevo<Animador, AnimadorPrueba>}};
inline TEntradaRegistro<Accion> g_FilasAcciones[] = {{"AccionPrueba", Nuevo<Accion, AccionPrueba>}};
inline TEntradaRegistro<ZonaSeleccion> g_FilasZonas[] = {{"ZonaPrueba", Nuevo<ZonaSeleccion, ZonaPrueba>}};
// The volume is the real Cilindro, not a counted fake, so it does not appear in Vivos().
inline TEntradaRegistro<CVolumenColision> g_FilasVolumenes[] = {{"Cilindro", Nuevo<CVolumenColision, Cilindro>}};

// Installs a registry's rows for the test's life.
template <class T>
class FilasInstaladas {
 public:
  // The old rows are saved in the initializer list, before the body replaces them. Only spans are
  // kept, so both row arrays must outlive this object.
  FilasInstaladas(TRegistroClases<T>& r, std::span<TEntradaRegistro<T>> filas) : m_r(r), m_Antes(r.GetFilas()) {
    r.SetFilas(filas);
  }
  ~FilasInstaladas() { m_r.SetFilas(m_Antes); }
  FilasInstaladas(const FilasInstaladas&) = delete;
  FilasInstaladas& operator=(const FilasInstaladas&) = delete;

 private:
  TRegistroClases<T>& m_r;
  std::span<TEntradaRegistro<T>> m_Antes;
};

// What the fakes of the units' services were asked, and what they answer.
struct EstadoServicios {
  static inline std::vector<std::string>* pZonas = nullptr;
  static inline bool bPausa = false;
  static inline int32_t iResaltado = 0;
  static inline bool bLinea = true;
};

inline TServiciosUnidades ServiciosUnidadesFalsos() {
  TServiciosUnidades s;
  s.fnCreaZonaCilindro = [](float r, float h) -> ZonaSeleccion* {
    // Sizes are cut to whole numbers in the log: radius 2.7 and height 1 give "cilindro 2 1".
    if (EstadoServicios::pZonas)
      EstadoServicios::pZonas->push_back("cilindro " + std::to_string(int(r)) + " " + std::to_string(int(h)));
    return new ZonaPrueba();
  };
  s.fnCreaZonaPoligono = [](float, const char* sz) -> ZonaSeleccion* {
    if (EstadoServicios::pZonas) EstadoServicios::pZonas->push_back(std::string("poligono ") + sz);
    // The outline name NADA yields no zone, which gives tests a way to exercise a failed creation;
    // the request is logged all the same.
    return std::strcmp(sz, "NADA") == 0 ? nullptr : new ZonaPrueba();
  };
  s.fnCreaZonaCharco = [](int32_t) -> ZonaSeleccion* { return new ZonaPrueba(); };
  s.fnLineaDespejada = [](const TVector3&, CSector*, const TVector3&, CBicho*, CBicho*) { return EstadoServicios::bLinea; };
  s.fnBichoEnZonaIntendencia = [](const CBicho*, int32_t) { return false; };
  s.fnSectorEnZonaIntendencia = [](const CSector*, int32_t) { return false; };
  s.fnSentidosEnPausa = [] { return EstadoServicios::bPausa; };
  s.fnPalabraResaltado = [] { return EstadoServicios::iResaltado; };
  return s;
}

// The world of MUNDO_PRUEBA.MSB (scenarios PATIO and CASA with the sample maps), its units made
// as CBicho from here on, the rows and the services above.
struct EntornoUnidades {
  // Members are destroyed in reverse order, so the registry rows and then the services are
  // restored before the world m goes, and entorno goes last. Reordering these members changes that
  // sequence.
  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::MundoPublicado m;
  std::vector<std::string> zonas;
  test_support::ScopedValue<TServiciosUnidades> servicios{g_ServiciosUnidades, ServiciosUnidadesFalsos()};
  FilasInstaladas<CComportamiento> f1{g_RegistroComportamientos, g_FilasCompor};
  FilasInstaladas<Motor> f2{g_RegistroMotores, g_FilasMotores};
  FilasInstaladas<Vista> f3{g_RegistroVistas, g_FilasVistas};
  FilasInstaladas<Animador> f4{g_RegistroAnimadores, g_FilasAnimadores};
  FilasInstaladas<Accion> f5{g_RegistroAcciones, g_FilasAcciones};
  FilasInstaladas<ZonaSeleccion> f6{g_RegistroZonasSeleccion, g_FilasZonas};
  FilasInstaladas<CVolumenColision> f7{g_RegistroVolumenes, g_FilasVolumenes};

  EntornoUnidades() {
    mundo_prueba::Documento doc(mundo_prueba::Fixture("MUNDO_PRUEBA.MSB"));
    // EXPECT is used because the fatal ASSERT macros return from the function, which a constructor
    // does not allow. The unit factory is replaced only after this call, so Init itself still runs
    // with the earlier one.
    EXPECT_EQ(m.mundo.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0);
    g_ServiciosMundo.fnCreaBicho = []() -> IBicho* { return new CBicho(); };
    EstadoServicios::pZonas = &zonas;
    // These statics survive from test to test, so each environment resets them and clears the
    // phase log.
    EstadoServicios::bPausa = false;
    EstadoServicios::iResaltado = 0;
    EstadoServicios::bLinea = true;
    Fases().clear();
  }
  // zonas dies with this object; with the pointer null, the fakes still create zones but record
  // nothing.
  ~EntornoUnidades() { EstadoServicios::pZonas = nullptr; }
  EntornoUnidades(const EntornoUnidades&) = delete;
  EntornoUnidades& operator=(const EntornoUnidades&) = delete;
};

}  // namespace unidades_prueba
