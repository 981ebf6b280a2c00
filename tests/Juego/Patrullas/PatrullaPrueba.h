#pragma once
// A small world for the patrols' tests: one flat 2000-unit square of scenario CUARTEL, the classes
// the PATRULLE macro names as test rows (the real soldier behaviour, a motor that records its
// orders, a sight the test fills, the plain hearing, an animator without sequences), path tools
// the test scripts, a follower of script lines, and patrols made from their definitions. One
// tick runs the soldiers' behaviours, then the patrols, as the world's tick does.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../Comportamientos/SigueScriptPrueba.h"
#include "../MundoPrueba.h"
#include "../Mundo/ReferenciasMundo.h"
#include "../Percepcion/PercepcionPrueba.h"
#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporTraje.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/GlobalScope.h"

namespace patrulla_prueba {

inline std::vector<PathToolPrueba*>& Paths() {
  static std::vector<PathToolPrueba*> v;
  return v;
}

// The follower of the patrols' scripts: a list of lines, their numbers, flag, text and position.
struct LineaPatrulla {
  int32_t iTipo = 0;
  int32_t iNumero = 0;
  bool bFlag = false;
  const char* szCadena = nullptr;
};
class SigueScriptPatrulla final : public SigueScriptPrueba {
 public:
  bool AlFinal() const override { return i >= lineas.size(); }
  void SiguienteOrden(CEstadoScript*) override { ++i; }
  void FinScript(CEstadoScript* p) override {
    bTiene = false;
    ++nFines;
    if (p) p->m_bSigue = 0;
  }
  void Recontinua() override { ++nRecontinua; }
  void ActualizaPosMiembro() override { ++nActualiza; }
  int32_t GetTipoLineaActual() const override { return i < lineas.size() ? lineas[i].iTipo : -1; }
  int32_t LeeParamNumero(int32_t) override { return i < lineas.size() ? lineas[i].iNumero : 0; }
  bool LeeParamBool(int32_t) override { return i < lineas.size() && lineas[i].bFlag; }
  const char* LeeParamCadena(int32_t) override { return i < lineas.size() ? lineas[i].szCadena : nullptr; }
  bool LeeParamPos(int32_t, TDescriptorPos& p) override {
    p = pos;
    return pos.pSector != nullptr;
  }
  uint32_t FlagsReactividad() const override { return uFlags; }
  const char* GetNombreScript() const override { return "GUION_PRUEBA"; }
  void DebugInfo(char* sz, size_t n) const override { std::snprintf(sz, n, "SIGUE_PRUEBA linea %u\n", unsigned(i)); }

  std::vector<LineaPatrulla> lineas;
  size_t i = 0;
  int32_t nFines = 0, nRecontinua = 0, nActualiza = 0;
  uint32_t uFlags = REACTIVO_VER_ENEMIGOS | REACTIVO_OIR_SONIDOS;
  TDescriptorPos pos = {{0, 0, 0}, nullptr};
};
inline SigueScriptPatrulla*& UltimoSigue() {
  static SigueScriptPatrulla* p = nullptr;
  return p;
}

// A sight the test fills, whose head keeps the angle it is turned to.
struct VistaPatrulla : percepcion_prueba::VistaFija {
  uint32_t aCabeza = 0;
  void SetAnguloCabeza(uint32_t a) override { aCabeza = a; }
  uint32_t GetAnguloCabeza() const override { return aCabeza; }
};
struct AnimadorPatrulla : Animador {
  int32_t Init(const char*, CMsb*, int32_t, bool) override { return 0; }
};
struct ZonaPatrulla : ZonaSeleccion {
  int32_t Init(const CMsb*) override { return 0; }
};

template <class Base, class T>
Base* NuevoDe() {
  return new T();
}

inline TEntradaRegistro<CComportamiento> g_FilasComporPatrulla[] = {
    {"ComporPatrullero", NuevoDe<CComportamiento, CPatrullero>}, {"ComporTraje", NuevoDe<CComportamiento, ComporTraje>}};
inline TEntradaRegistro<Motor> g_FilasMotoresPatrulla[] = {{"MotorPeaton", NuevoDe<Motor, MotorOrdenes>}};
inline TEntradaRegistro<Vista> g_FilasVistasPatrulla[] = {{"VistaTriangular", NuevoDe<Vista, VistaPatrulla>}};
inline TEntradaRegistro<Oido> g_FilasOidosPatrulla[] = {{"Oido", NuevoDe<Oido, Oido>}};
inline TEntradaRegistro<Animador> g_FilasAnimadoresPatrulla[] = {{"AnimadorHumano", NuevoDe<Animador, AnimadorPatrulla>}};
inline TEntradaRegistro<ZonaSeleccion> g_FilasZonasPatrulla[] = {{"Cilindro", NuevoDe<ZonaSeleccion, ZonaPatrulla>}};
inline TEntradaRegistro<CVolumenColision> g_FilasVolumenesPatrulla[] = {{"Cilindro", NuevoDe<CVolumenColision, Cilindro>}};

template <class T>
class Filas {
 public:
  Filas(TRegistroClases<T>& r, std::span<TEntradaRegistro<T>> f) : m_r(r), m_Antes(r.GetFilas()) { r.SetFilas(f); }
  ~Filas() { m_r.SetFilas(m_Antes); }
  Filas(const Filas&) = delete;
  Filas& operator=(const Filas&) = delete;

 private:
  TRegistroClases<T>& m_r;
  std::span<TEntradaRegistro<T>> m_Antes;
};

// The named values the patrols and their soldiers read, and the sample's COMPOR switches with the
// uniforms virtual (the uniform test turns them real).
constexpr const char* kParametrosPatrulla =
    "[ .RED [ .TICKS_COLCHON_RED_LOCAL 2 .TICKS_COLCHON_RED_REMOTA 4 ] .MOTOR_PEATON [ .ESQUIVAR_PEATONES 1 ] "
    ".GESTOR_APLICACION [ .MENSAJEMOMENTANEO 0 .INTERFAZ_CONSOLAS 0 .TIMERLANZARROLLINGDEMO 0 ] "
    ".TICKS_ARMAMENTO [ .PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_CORTO 2 .PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_MEDIO 4 "
    ".PISTOLA_NUM_TICKS_PREPARANDO_APUNTAR_T_LARGO 6 .RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_CORTO 3 "
    ".RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_MEDIO 6 .RIFLE_NUM_TICKS_PREPARANDO_APUNTAR_T_LARGO 9 "
    ".PISTOLA_NUM_TICKS_RECARGANDO 20 .RIFLE_NUM_TICKS_RECARGANDO 30 ] .VISORES [ .SCROLLENMARGENES 1 ] "
    ".SONIDOS_LOGICOS [ .INFO_RADIO ( ) ] "
    ".COMPOR [ .TEATRILLO 1 .ALEMANES_ESCANEAN 1 .ARMA_VIRTUAL 0 .UNIFORME_VIRTUAL 1 .ACUBIERTO 0 ] "
    ".DATOS_POR_NOMBRE ( (TPAT_CADAVER INT 20) (TPAT_TABACO INT 10) (TPAT_GOLPE_PARED INT 5) (TPAT_SENUELO INT 10) "
    "(TIEMPO_ESPERA_GMOV_FALLADO_INV INT 7) ) ]";

// A route of two points for a patrol that must not stay a ghost; it waits at home (EN_CASA).
constexpr const char* kEnCasa =
    ".EMPIEZA EN_CASA .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ( [ .NOMBRE R .TIPO PINGPONG "
    ".VEL 1.6 .ESCALAS ( ( IR_A_PUNTO [ .ESC CUARTEL .XYZ ( 500 500 0 ) .MODO ANDANDO ] ) "
    "( IR_A_PUNTO [ .ESC CUARTEL .XYZ ( 700 500 0 ) .MODO ANDANDO ] ) ) ] ) ] ]";

struct MundoPatrullas {
  // How near a soldier must come to a unit he walks to (its handling point's reach).
  static constexpr float kAlcance = 40.0f;
  mundo_prueba::EntornoMundo entorno;
  // Restored after the world has let go of its units' path tools.
  test_support::ScopedValue<TServiciosMovimiento> movimiento{g_ServiciosMovimiento, g_ServiciosMovimiento};
  test_support::ScopedValue<TServiciosUnidades> unidades{g_ServiciosUnidades, g_ServiciosUnidades};
  CMundo w;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &w};
  CJuego juego;
  test_support::ScopedGlobal<CJuego> conJuego{g_pJuego, &juego};
  grabacarga_prueba::MundoActual referencias;
  ScopedMundoGrabacarga servicios{referencias};
  Filas<CComportamiento> f1{g_RegistroComportamientos, g_FilasComporPatrulla};
  Filas<Motor> f2{g_RegistroMotores, g_FilasMotoresPatrulla};
  Filas<Vista> f3{g_RegistroVistas, g_FilasVistasPatrulla};
  Filas<Oido> f4{g_RegistroOidos, g_FilasOidosPatrulla};
  Filas<Animador> f5{g_RegistroAnimadores, g_FilasAnimadoresPatrulla};
  Filas<ZonaSeleccion> f6{g_RegistroZonasSeleccion, g_FilasZonasPatrulla};
  Filas<CVolumenColision> f7{g_RegistroVolumenes, g_FilasVolumenesPatrulla};
  std::vector<std::unique_ptr<EntePatrulla>> patrullas;

  MundoPatrullas() {
    entorno.Parametros(kParametrosPatrulla);
    w.m_pMapasSectores = prueba::CargaTexto(prueba::Cuadrado(0, 0, 2000, 0)).release();
    auto* escenarios = mundo_prueba::Crea<IGestorEscenarios, mundo_prueba::GestorEscenariosFalso>("escenarios");
    static_cast<mundo_prueba::GestorEscenariosFalso*>(escenarios)->escenarios.push_back({});
    static_cast<mundo_prueba::GestorEscenariosFalso*>(escenarios)->escenarios[0].sNombre = "CUARTEL";
    w.m_pGestorEscenarios = escenarios;
    w.m_pGeneradorTokens = new CRegistroTokens;
    w.m_pGeneradorTokens->Init();
    Paths().clear();
    g_ServiciosMovimiento.fnCreaPathTool = [] {
      Paths().push_back(new PathToolPrueba);
      return static_cast<PathTool*>(Paths().back());
    };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) {
      auto& v = Paths();
      for (auto& q : v)
        if (q == p) q = nullptr;
      delete p;
    };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return UltimoSigue() = new SigueScriptPatrulla; };
    // A dead soldier's pool of blood.
    g_ServiciosUnidades.fnCreaZonaCharco = [](int32_t) -> ZonaSeleccion* { return new ZonaPatrulla(); };
    g_ServiciosMundo.fnCreaBicho = []() -> IBicho* { return new CBicho(); };
  }
  ~MundoPatrullas() { patrullas.clear(); }
  MundoPatrullas(const MundoPatrullas&) = delete;
  MundoPatrullas& operator=(const MundoPatrullas&) = delete;

  CSector* Sector(float x, float y) const { return w.GetMapaSectores(0)->GetSector2D(x, y); }
  TDescriptorPos Pos(float x, float y) const { return {{x, y, 0}, Sector(x, y)}; }

  // A patrol of 1 + filas x columnas soldiers at (x, y) facing east, made from its definition
  // (the keys given are added) and bound as the world binds it.
  EntePatrulla* Patrulla(const char* szToken, int32_t iFilas, int32_t iColumnas, const std::string& claves = "",
                         float x = 500, float y = 500) {
    char sz[512];
    std::snprintf(sz, sizeof sz,
                  "[ .TOKEN %s .XYZ ( %g %g 0 ) .ESC CUARTEL .ANGULO 0 .NCOLUMNAS %d .NSOLDADOSCOLUMNA %d "
                  ".ANIMSARGENTO ALEMET.ANI .ANIMSOLDADO ALEMET.ANI ",
                  szToken, double(x), double(y), iColumnas, iFilas);
    const std::string texto = std::string(sz) + claves + " ]";
    mundo_prueba::Documento doc(texto);
    auto p = std::make_unique<EntePatrulla>();
    EXPECT_EQ(p->Init(doc.Raiz()), 0) << texto;
    w.AplicaListasDiferidas();
    for (uint32_t i = 0; i < p->GetCantBichos(); ++i)
      if (CBicho* b = p->GetMiembro(i)) {
        b->PostInit();
        b->m_fRadioExtraManejo = kAlcance;
      }
    p->PostInit();
    patrullas.push_back(std::move(p));
    return patrullas.back().get();
  }
  // A unit of the world (which owns it) at a place, with its side and its visibility kinds.
  CBicho* Unidad(const char* szToken, TBando eBando, float x, float y, uint32_t uVisto = 0) {
    auto* b = new CBicho;
    b->SetToken(szToken);
    b->m_eBando = eBando;
    b->m_Pos = Pos(x, y);
    b->m_iEscenario = 0;
    b->m_uFlagsVisibilidad[0] = uVisto;
    auto* c = new Cilindro;
    c->Init(50.0f, 12.0f);
    b->m_pVolColision = c;
    EXPECT_EQ(w.MeteBicho(b), 0);
    w.AplicaListasDiferidas();
    return b;
  }

  static CPatrullero* Soldado(const EntePatrulla* p, uint32_t i) { return p->GetPatrullero(i); }
  static PathToolPrueba* Path(const CBicho* b) {
    for (PathToolPrueba* pt : Paths())
      if (pt && pt->bicho == b) return pt;
    return nullptr;
  }
  static MotorOrdenes* MotorDe(const CBicho* b) { return b ? dynamic_cast<MotorOrdenes*>(b->m_pMotor) : nullptr; }
  static VistaPatrulla* VistaDe(const CBicho* b) { return b ? dynamic_cast<VistaPatrulla*>(b->m_pVista) : nullptr; }

  // One tick: every turn a motor was given has ended; the soldiers, then the patrols.
  void Tick() {
    for (auto& p : patrullas)
      for (uint32_t i = 0; i < p->GetCantBichos(); ++i)
        if (CBicho* b = p->GetMiembro(i)) {
          if (MotorOrdenes* m = MotorDe(b)) m->m_eEstadoOrden = Motor::CUMPLIDO;
          if (p->GetPatrullero(i)) b->m_pComportamiento->Run();
        }
    for (auto& p : patrullas) p->Run();
    w.AplicaListasDiferidas();
    juego.TickMundo();
  }
  // Every walk under way ends: done at the point asked for, or failed.
  void Llegan(bool bFallan = false) {
    for (PathToolPrueba* pt : Paths())
      if (pt && pt->estado == PathTool::EJECUTANDO && pt->estados.empty()) {
        if (!bFallan && pt->bicho && !pt->pedidos.empty()) pt->bicho->m_Pos.vPos = pt->pedidos.back();
        pt->estados.push_back(bFallan ? PathTool::FALLADO : PathTool::CUMPLIDO);
      }
  }
  // Ticks, each ending every walk, until the test holds; the ticks it took, or -1 after n.
  int32_t Hasta(const std::function<bool()>& fn, int32_t n = 200, bool bLlegan = true) {
    for (int32_t t = 1; t <= n; ++t) {
      if (bLlegan) Llegan();
      Tick();
      if (fn()) return t;
    }
    return -1;
  }
};

// A patrol of its sergeant alone, at home at (500, 500): his unit, behaviour and path tool.
struct SargentoSolo : ::testing::Test {
  MundoPatrullas m;
  EntePatrulla* p = m.Patrulla("P", 0, 1, kEnCasa);
  CBicho* b = p->GetMiembro(0);
  CPatrullero* s = p->GetPatrullero(0);
  PathToolPrueba* pt = MundoPatrullas::Path(b);
};

}  // namespace patrulla_prueba
