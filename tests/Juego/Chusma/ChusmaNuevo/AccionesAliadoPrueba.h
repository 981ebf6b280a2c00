#pragma once
// A scripted ally with the seven real script actions, in a square world: a path tool whose
// statuses the test scripts, a motor that records its ladder and turn orders, answers a scripted
// order status and teleports the last member made, an optional rifle with its clip, and helpers
// that give orders and run ticks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Armas/ArmasPrueba.h"
#include "../../UtilesCompor/PathToolPrueba.h"
#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Armas/ListaArmas.h"
#include "Juego/Comportamientos/TablasEstaticas.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosUnidades.h"

namespace acciones_prueba {

template <class T>
CAcScript* CreaAS() {
  return new T;
}

inline TEntradaRegistro<CAcScript> g_aAcciones[] = {
    {"ASGoTo", &CreaAS<ASGoTo>},
    {"ASUsarEscala", &CreaAS<ASUsarEscala>},
    {"ASUsarTransfer", &CreaAS<ASUsarTransfer>},
    {"ASCambiarPostura", &CreaAS<ASCambiarPostura>},
    {"ASGuia", &CreaAS<ASGuia>},
    {"ASUsarRadio", &CreaAS<ASUsarRadio>},
    {"ASAbrirPuertaInterior", &CreaAS<ASAbrirPuertaInterior>},
};

constexpr const char* kTodas =
    ".ACCIONES ( ( ASGoTo [ ] ) ( ASUsarEscala [ ] ) ( ASUsarTransfer [ ] ) ( ASCambiarPostura [ ] ) ( ASGuia [ ] ) "
    "( ASUsarRadio [ ] ) ( ASAbrirPuertaInterior [ ] ) )";

inline PathToolPrueba* g_pUltimaRuta = nullptr;

// Records the ladder orders and turns; its order status is the test's.
struct MotorAcciones final : Motor {
  void EscalaEscala(TInfoEscala*, int32_t) override { traza += "EscalaEscala;", m_eEstadoOrden = EJECUTANDO; }
  void EscalaDesdeAcceso(intptr_t) override { traza += "EscalaDesdeAcceso;", m_eEstadoOrden = EJECUTANDO; }
  void Sube() override { traza += "Sube;", m_eEstadoOrden = EJECUTANDO; }
  void Baja() override { traza += "Baja;", m_eEstadoOrden = EJECUTANDO; }
  void DejaDeEscalar() override { traza += "DejaDeEscalar;"; }
  void Para() override { traza += "Para;"; }
  void Autotransfer() override { traza += "Autotransfer;"; }
  void Gira(uint32_t, int32_t) override { traza += "Gira;", m_eEstadoOrden = estadoGira; }
  void Gira(uint32_t) override { traza += "Gira;", m_eEstadoOrden = estadoGira; }
  // A teleport puts the last crowd member made on the spot at once.
  bool Teleport(CSector* pSector, const TVector3& v, uint32_t a, bool) override {
    traza += "Teleport;";
    if (!pUnidad) return false;
    pUnidad->m_Pos = {v, pSector};
    pUnidad->m_aAngulo = a;
    return true;
  }
  void SetEstadoOrden(int32_t e) { m_eEstadoOrden = e; }
  CBicho* pUnidad = nullptr;
  std::string traza;
  int32_t estadoGira = CUMPLIDO;
};

// A crowd member's unit: its messages reach its behaviour.
struct Miembro : armas_prueba::Unidad {
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override { return CBicho::RecibeMensaje(iMensaje, iParam); }
};

// A unit that keeps the messages it receives.
struct Receptor : armas_prueba::Unidad {
  std::vector<std::pair<int32_t, intptr_t>> mensajes;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.emplace_back(iMensaje, iParam);
    return armas_prueba::Unidad::RecibeMensaje(iMensaje, iParam);
  }
};

struct Escena : armas_prueba::MundoArmas {
  Escena() {
    anterior = g_ServiciosMovimiento;
    anteriorUnidades = g_ServiciosUnidades;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(g_pUltimaRuta = new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
    filasAnteriores = g_RegistroAccionesScript.GetFilas();
    g_RegistroAccionesScript.SetFilas(g_aAcciones);
    InicializaTablaVerbosScript();
  }
  ~Escena() {
    for (CBicho* b : armados) b->m_pContenedor->Libera();
    for (auto& a : aliados) {
      if (CBicho* b = a->GetBicho()) b->m_pComportamiento = nullptr, b->m_pMotor = nullptr;
      a->Desliga();
    }
    aliados.clear();
    g_RegistroAccionesScript.SetFilas(filasAnteriores);
    g_ServiciosMovimiento = anterior;
    g_ServiciosUnidades = anteriorUnidades;
  }
  // A crowd member with all seven actions at (100, 100), bound and past its first tick.
  CAliadoScript& Crea(const char* szToken = "MILICIANO", const std::string& claves = kTodas, TBando eBando = ALIADO) {
    auto* p = new Miembro;
    std::snprintf(p->m_szToken, sizeof p->m_szToken, "%s", szToken);
    p->m_eBando = eBando;
    p->m_Pos = {{100, 100, 0}, Sector(100, 100)};
    auto* c = new Cilindro;
    c->Init(50.0f, 10.0f);
    p->m_pVolColision = c;
    p->m_iVidaInicial = p->m_iVida = 100;
    p->m_pMotor = &motor;
    motor.pUnidad = p;
    p->m_eEstadoFisico = FST_ANDANDO;
    if (iBalasArma > 0) Arma(*p);
    mundo_prueba::Documento doc("[ .DISPARADOR [ ] " + claves + " ]");
    aliados.push_back(std::make_unique<CAliadoScript>());
    CAliadoScript& a = *aliados.back();
    EXPECT_EQ(a.Init(doc.Raiz()), 0);
    EXPECT_EQ(a.Liga(p), 0);
    p->m_pComportamiento = &a;
    EXPECT_EQ(w.MeteBicho(p), 0);
    EXPECT_EQ(w.MeteBichoEnListas(p, FL_LISTA_CHOC), 0);
    w.AplicaListasDiferidas();
    ruta = g_pUltimaRuta;
    a.Run();
    return a;
  }
  // The ally's rifle (object kind 13) and a clip of iBalasArma rounds in its container; the
  // container is emptied before the world goes.
  void Arma(CBicho& b) {
    b.m_pContenedor = new CContenedor;
    b.m_pContenedor->Init(&b);
    const int32_t aTipos[2] = {13, TIPO_OBJETO_CARGADOR};
    infoArma[1][0] = iBalasArma;
    for (int32_t i = 0; i < 2; ++i) {
      armas_prueba::Unidad* u = Nueva(i == 0 ? "FUSIL" : "CARGADOR", NEUTRAL, b.m_Pos.vPos);
      u->m_eTipoInfoEspecial = aTipos[i];
      u->m_pInfoEspecial = infoArma[i];
      EnMundo(u);
      EXPECT_EQ(b.m_pContenedor->MeteBicho(u), 0);
    }
    armados.push_back(&b);
  }
  Receptor* Objeto(const char* szToken, TVector3 v) {
    auto u = std::make_unique<Receptor>();
    std::snprintf(u->m_szToken, sizeof u->m_szToken, "%s", szToken);
    u->m_eBando = NEUTRAL;
    u->m_Pos = {v, Sector(v.x, v.y)};
    Receptor* r = u.get();
    EXPECT_EQ(w.MeteBicho(u.release()), 0);
    w.AplicaListasDiferidas();
    return r;
  }
  static void Orden(CAliadoScript& a, const TOrdenUsuario& o) {
    a.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  }
  TOrdenUsuario IrA(float x, float y, bool bCorrer = false) {
    TOrdenUsuario o;
    o.eVerbo = V_VETE_A_PUNTO;
    o.iSubtipo = bCorrer ? 1 : 0;
    o.u.pos = {{x, y, 0}, Sector(x, y)};
    return o;
  }
  static TOrdenUsuario Verbo(TVerbo v, IBicho* pBicho = nullptr) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.u.pBicho = pBicho;
    return o;
  }
  // The running action's state, 0 without one.
  static int32_t Estado(const CAliadoScript& a) {
    const auto* p = dynamic_cast<const CAcScriptAliado*>(a.GetAccionActual());
    return p ? p->GetEstado() : 0;
  }
  static int32_t Tipo(const CAliadoScript& a) { return a.GetAccionActual() ? a.GetAccionActual()->GetTipo() : 0; }
  // The path finder answers done at its next update.
  void Llega() { ruta->estados = {PathTool::CUMPLIDO}; }
  void Falla() { ruta->estados = {PathTool::FALLADO}; }

  TServiciosMovimiento anterior;
  TServiciosUnidades anteriorUnidades;
  std::span<TEntradaRegistro<CAcScript>> filasAnteriores;
  std::vector<std::unique_ptr<CAliadoScript>> aliados;
  MotorAcciones motor;
  PathToolPrueba* ruta = nullptr;
  // Above 0, the next crowd member made carries a rifle and a clip of that many rounds.
  int32_t iBalasArma = 0;
  int32_t infoArma[2][2] = {};
  std::vector<CBicho*> armados;
};

}  // namespace acciones_prueba
