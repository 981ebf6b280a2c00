/*
 * Points the two global service tables of the viewers at one plain state struct, so a test changes
 * a field and the next callback sees it. The callbacks capture nothing and reach that state
 * through g_pMundoVisores, which is set only while a ServiciosVisoresFalsos lives, so one instance
 * may exist at a time. MisionVisores puts everything together in its constructor: graphics, window
 * manager with its root, backgrounds and the two scenarios. The test then adjusts the state and
 * calls Construye, which creates the viewer manager on top; that manager must go before the rest.
 */
#pragma once
// Test support for the world viewers: fake scenarios (a pre-drawn one whose views have an
// 800 x 600 picture, a real 3D one with a limit rectangle), fake world and application services,
// the viewer graphics built with veltatool, and a mission window manager to hang the viewers in.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Base/Poligono2D.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/CamaraVisor.h"
#include "Juego/GestorVentanas/Ventanas/FormatosVisores.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Utils/MemoryStream.h"
#include "Utils/StreamGrabacarga.h"
#include "VentanasPrueba.h"
#include "Support/FuenteFcde.h"

namespace prueba {

// A reading save stream over the bytes (through the file envelope, as a saved game is read).
inline int32_t CargaBytes(CStreamLecturaMemoria& r, const std::vector<uint8_t>& bytes) {
  // The envelope is the four-letter tag, the length in four bytes with the lowest first, and then
  // the data. For 300 bytes (0x12C) the length is written 2C 01 00 00.
  std::vector<uint8_t> fichero = {'S', 'A', 'V', 'T'};
  for (int i = 0; i < 4; ++i) fichero.push_back(static_cast<uint8_t>(bytes.size() >> (8 * i)));
  fichero.insert(fichero.end(), bytes.begin(), bytes.end());
  test_support::MemoryStream m(fichero);
  return r.CargaDeFichero(&m);
}

inline std::vector<uint8_t> Bytes(const CStreamEscrituraMemoria& w) {
  return std::vector<uint8_t>(w.DameDatos(), w.DameDatos() + w.DameTamano());
}

// A unit the viewers can point at.
class BichoVisor : public IBicho {
 public:
  // A token longer than m_szToken is cut, and still ends in a zero; fnBuscaBicho compares whole
  // tokens, so it would no longer be found by its long name.
  explicit BichoVisor(const char* token, TVector3 pos = {0, 0, 0}, int32_t escenario = 0) {
    std::snprintf(m_szToken, sizeof(m_szToken), "%s", token);
    m_Pos.vPos = pos;
    m_iEscenario = escenario;
  }
  int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
};

// The 320-byte colour description of a block source (any bytes do).
inline std::vector<uint8_t> DescripcionGris() { return std::vector<uint8_t>(CTablasColorYUV::TAM_DESCRIPCION, 128); }

// A picture record of w x h pixels without cells (the .CEL layout).
inline std::vector<uint8_t> ImagenVacia(uint32_t w, uint32_t h) {
  std::vector<uint8_t> r;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) r.push_back(uint8_t(v >> (8 * i)));
  };
  // The header is four 32-bit words, with the size in the second and third.
  u32(0), u32(w), u32(h), u32(0);
  // Cells are 64 pixels a side and a partial one counts as whole: 800 x 600 gives 13 x 10 = 130
  // entries. Each entry is two 0xFF bytes, which stand for no cell, so that record takes 16 + 260
  // = 276 bytes.
  const uint32_t celdas = ((w + 63) / 64) * ((h + 63) / 64);
  for (uint32_t i = 0; i < celdas; ++i) r.push_back(0xFF), r.push_back(0xFF);
  return r;
}

// Views of one picture each, of w x h pixels without cells.
inline veltatool::FcdeVistas VistasVacias(uint32_t vistas, uint32_t w, uint32_t h) {
  return veltatool::FcdeVistas(vistas, std::vector<std::vector<uint8_t>>{ImagenVacia(w, h)});
}

// The base class lists outlines by raw pointer in m_aContornos, while contornos owns them. Both
// must keep the same entries: removing one from contornos alone leaves a dangling pointer in the
// list.
struct EscenarioPrueba : IEscenario {
  std::vector<std::unique_ptr<CPoligono2D>> contornos;
  std::vector<std::pair<const CSector*, TZonaCamara>> zonas;
  int32_t nPreDibujos = 0;
  bool GetZonaCamara(const CSector* s, TZonaCamara& z) const override {
    // The first entry for the sector wins, so a later one for the same sector is ignored. Without
    // a match z is left as the caller had it.
    for (const auto& [sector, zona] : zonas)
      if (sector == s) return z = zona, true;
    return false;
  }
  void PreDibuja() override { ++nPreDibujos; }
  void AnadeContorno(int32_t vista, std::vector<TVector2> puntos) {
    auto p = std::make_unique<CPoligono2D>();
    p->SetNumPuntos(uint32_t(puntos.size()));
    for (uint32_t i = 0; i < puntos.size(); ++i) (*p)[i] = puntos[i];
    // The raw pointer is taken before the move, after which p is null. It stays good when
    // contornos grows, because only the unique_ptr is moved and not the polygon.
    m_aContornos.push_back({vista, p.get()});
    contornos.push_back(std::move(p));
  }
};

// The state behind the fake world and application services.
struct MundoVisoresPrueba {
  // The position in this list is the scenario's number in fnGetEscenario and fnIndiceEscenario.
  // The pointers are not owned and must outlive their use.
  std::vector<EscenarioPrueba*> escenarios;
  // Ten entries to match the 0 to 9 that fnBichoComando accepts; a shorter list would be read past
  // its end.
  std::vector<IBicho*> comandos = std::vector<IBicho*>(10, nullptr);
  std::vector<IBicho*> aliados;
  std::vector<TCableVisor> cables;
  TInfoVisor porDefecto{-1};
  bool bPorDefecto = false;
  int32_t w = 800, h = 600;
  std::vector<int32_t> teclas;
  std::string portapapeles;
  // Requested sleeps are noted here in milliseconds and not waited for, so tests run at full speed
  // and can check the pauses.
  std::vector<uint32_t> esperas;
  bool bFoco = true, bPantallaCompleta = false, bMargenes = false;
  bool bControlCamara = true;
  TRect rLibre{};
  bool bLibre = false;
  int32_t nRefrescos = 0;
  // Also the switch for tracing: fnTrazaRolling answers true only when there is already a line
  // here, so a test that wants traces must put one in first.
  std::vector<std::string> trazas;
  std::vector<IBicho*> bichos;
  // Dramatic state of the mission root and the interface.
  bool bDramatico = false;
  TRect rDramatico{};
  // The address of an entry serves as the opaque record handed to the viewers. Adding entries may
  // move them all, so fill the list before a record is asked for or stored in pSeleccionado.
  std::vector<std::pair<const IBicho*, std::string>> registros;
  const void* pSeleccionado = nullptr;
};
inline MundoVisoresPrueba* g_pMundoVisores = nullptr;

// Fills both viewer services structs from a MundoVisoresPrueba for its lifetime.
struct ServiciosVisoresFalsos {
  MundoVisoresPrueba m;
  // Member initialisers run before the constructor's body, so both tables are saved here before
  // they are overwritten.
  TServiciosVisores antesV = g_ServiciosVisores;
  TServiciosMundoVisores antesM = g_ServiciosMundoVisores;

  ServiciosVisoresFalsos() {
    g_pMundoVisores = &m;
    TServiciosVisores& v = g_ServiciosVisores;
    // Cleared first, so a hook that is not set below is empty and does not keep a value from an
    // earlier user of the table.
    v = {};
    v.fnTamPantalla = [](int32_t& w, int32_t& h) { w = g_pMundoVisores->w, h = g_pMundoVisores->h; };
    v.fnJVKeyActiva = [](int32_t k) {
      for (int32_t t : g_pMundoVisores->teclas)
        if (t == k) return true;
      return false;
    };
    v.fnTieneFoco = [] { return g_pMundoVisores->bFoco; };
    v.fnPantallaCompleta = [] { return g_pMundoVisores->bPantallaCompleta; };
    v.fnModoDesarrollo = [] { return false; };
    v.fnGrabandoRolling = [] { return false; };
    v.fnTrazaRolling = [] { return !g_pMundoVisores->trazas.empty(); };
    v.fnEscribeTrazaRolling = [](const char* s) { g_pMundoVisores->trazas.push_back(s); };
    v.fnEscritorioLibre = [](TRect& r) {
      r = g_pMundoVisores->rLibre;
      return g_pMundoVisores->bLibre;
    };
    v.fnMargenesUnlock = [] { return false; };
    v.fnZoomGuai = [] { return false; };
    v.fnCamaraVisor = [] { return true; };
    v.fnCargaDinamica = [] { return false; };
    v.fnScrollEnMargenes = [] { return g_pMundoVisores->bMargenes; };
    v.fnCopiaAlPortapapeles = [](const char* s) { g_pMundoVisores->portapapeles = s; };
    v.fnDuerme = [](uint32_t ms) { g_pMundoVisores->esperas.push_back(ms); };
    TServiciosMundoVisores& s = g_ServiciosMundoVisores;
    s = {};
    s.fnNumEscenarios = [] { return int32_t(g_pMundoVisores->escenarios.size()); };
    s.fnGetEscenario = [](int32_t i) -> IEscenario* {
      // An index out of range, negative ones included, gives null and not an error.
      return i >= 0 && i < int32_t(g_pMundoVisores->escenarios.size()) ? g_pMundoVisores->escenarios[size_t(i)]
                                                                         : nullptr;
    };
    s.fnIndiceEscenario = [](const char* n) {
      for (size_t i = 0; i < g_pMundoVisores->escenarios.size(); ++i)
        if (std::strcmp(g_pMundoVisores->escenarios[i]->m_szNombre, n) == 0) return int32_t(i);
      return -1;
    };
    s.fnRefrescoFondos = [] { ++g_pMundoVisores->nRefrescos; };
    s.fnBichoComando = [](int32_t i) -> IBicho* { return i >= 0 && i < 10 ? g_pMundoVisores->comandos[size_t(i)] : nullptr; };
    s.fnRecorreAliadosScript = [](void (*fn)(IBicho*, void*), void* c) {
      for (IBicho* b : g_pMundoVisores->aliados) fn(b, c);
    };
    s.fnAlturaVolumen = [](const IBicho*) { return 20.0f; };
    s.fnRecorreCables = [](void (*fn)(const TCableVisor&, void*), void* c) {
      for (const TCableVisor& k : g_pMundoVisores->cables) fn(k, c);
    };
    s.fnBuscaBicho = [](const char* t) -> IBicho* {
      for (IBicho* b : g_pMundoVisores->bichos)
        if (std::strcmp(b->m_szToken, t) == 0) return b;
      return nullptr;
    };
    // The view is written even when the answer is false, so the caller's value is replaced in both
    // cases.
    s.fnVistaPorDefecto = [](TInfoVisor& i) {
      i = g_pMundoVisores->porDefecto;
      return g_pMundoVisores->bPorDefecto;
    };
    s.fnPermiteControlCamara = [] { return g_pMundoVisores->bControlCamara; };
    s.fnJugandoMision = [] { return true; };
    s.fnEnModoDramatico = [] { return g_pMundoVisores->bDramatico; };
    s.fnEntraModoDramatico = [] { g_pMundoVisores->bDramatico = true; };
    s.fnSaleModoDramatico = [] { g_pMundoVisores->bDramatico = false; };
    s.fnSetRectDramatico = [](const TRect& r) { g_pMundoVisores->rDramatico = r; };
    s.fnRegistroBicho = [](const IBicho* b) -> const void* {
      for (const auto& r : g_pMundoVisores->registros)
        if (r.first == b) return &r;
      return nullptr;
    };
    s.fnNombreRegistro = [](const void* r) {
      // The cast must name exactly the element type of registros, since the pointer comes back as
      // void.
      return static_cast<const std::pair<const IBicho*, std::string>*>(r)->second.c_str();
    };
    s.fnRegistroPorNombre = [](const char* n) -> const void* {
      for (const auto& r : g_pMundoVisores->registros)
        if (r.second == n) return &r;
      return nullptr;
    };
    s.fnRegistroSeleccionado = [] { return g_pMundoVisores->pSeleccionado; };
  }
  ~ServiciosVisoresFalsos() {
    g_ServiciosVisores = antesV;
    g_ServiciosMundoVisores = antesM;
    // Goes to null and not to a former value, which is why two instances must not overlap.
    g_pMundoVisores = nullptr;
  }
  // A copy would leave the global pointer on the original's state, and its destructor would write
  // the tables back a second time.
  ServiciosVisoresFalsos(const ServiciosVisoresFalsos&) = delete;
  ServiciosVisoresFalsos& operator=(const ServiciosVisoresFalsos&) = delete;
};

// The graphic libraries the viewers load, built into the scratch root.
inline void ConstruyeGraficosVisores(RaizPrueba& raiz) {
  fs::create_directories(raiz.dir / "DATA" / "INTERFAZ");
  // Pixels in the graphics are indices into these three colours: 1 is white and 2 is green.
  const std::string paleta = "palette P\n0 0 0\n255 255 255\n0 255 0\nend\n";
  EXPECT_TRUE(raiz.construye("grl build", paleta + "graphic Cursor P 1 1\n1 1 1\n1 . 1\n1 1 1\nend\n",
                             "DATA/INTERFAZ/CURMUNDO.GRL"));
  EXPECT_TRUE(raiz.construye("grl build",
                             paleta + "graphic FondoInfoPrismaticos P 0 0\n1 1 1 1\n1 1 1 1\nend\n"
                                      "graphic BarraVidaInfoPrismaticos P 0 0\n2 2 2 2\nend\n",
                             "DATA/INTERFAZ/InfoPrismaticos.grl"));
  EXPECT_TRUE(raiz.construye("grl build", paleta + "graphic PRISMATICOS P 0 0\n1 . 1\nend\n",
                             "DATA/INTERFAZ/PRISMATICOS.GRL"));
}

// A mission: the window manager with its root, the fake services and the scenarios.
struct MisionVisores {
  // Members are destroyed in reverse order, so the scenarios and backgrounds go before the window
  // manager, and the services and scratch root go last. Keep m after visores, and fuente after
  // fcde, because they are references into them.
  RaizPrueba raiz;
  ServiciosFalsos ventanas;
  ServiciosVisoresFalsos visores;
  MundoVisoresPrueba& m = visores.m;
  GestorVentanas gv;
  test_support::FuenteFcde fcde;
  FuenteBloquesDinamica& fuente = fcde.fuente;
  GEFondo3D fondo2D, fondo3D;
  EscenarioPrueba esc2D, esc3D;
  std::unique_ptr<GVentanasVisor> g;

  MisionVisores() {
    InicializaFormatosVisores();
    ConstruyeGraficosVisores(raiz);
    gv.Init();
    auto* r = new Ventana();
    const TRect rr{0, 0, 800, 600};
    r->Init(0, "RAIZ JUEGO", &rr);
    gv.SetRaiz(r);
    ventanas.e.pRaizJuego = r;
    // EXPECT and not ASSERT, here and below, because ASSERT returns from the function and a
    // constructor cannot do that. The 3 views match InitPrueba(3), and the default camera 1 is one
    // of them.
    EXPECT_TRUE(fcde.Registra(0, DescripcionGris(), VistasVacias(3, 800, 600)));
    EXPECT_EQ(fondo2D.InitPrueba(3), 0);
    fondo2D.m_pFuenteImagen = &fuente;
    fondo2D.m_iEscenario = 0;
    std::snprintf(esc2D.m_szNombre, 32, "EXTERIOR");
    esc2D.m_iTipo = IEscenario::TIPO_2D;
    esc2D.m_pFondo = &fondo2D;
    esc2D.m_bFondoCargado = 1;
    esc2D.m_iCamaraDefecto = 1;
    EXPECT_EQ(fondo3D.Init3D(5), 0);
    fondo3D.m_iEscenario = 1;
    fondo3D.m_rExtension3D = {0, 0, 2000, 1500};
    std::snprintf(esc3D.m_szNombre, 32, "CASA");
    esc3D.m_iTipo = IEscenario::TIPO_3D;
    esc3D.m_pFondo = &fondo3D;
    esc3D.m_bFondoCargado = 1;
    // The order gives the numbers: the 2D scenario is 0 and the 3D one is 1, the same values
    // stored in the m_iEscenario of their backgrounds.
    m.escenarios = {&esc2D, &esc3D};
  }
  // The viewers are released while the window manager, the scenarios and the fake services are all
  // still alive.
  ~MisionVisores() { g.reset(); }

  // Builds the manager on the view; 0 on success.
  int32_t Construye(const TInfoVisor& vista) {
    // A second call builds the new manager before the old one is destroyed. The window manager
    // must be set before Init, and g stays set even if Init fails, so check the result.
    g = std::make_unique<GVentanasVisor>();
    g->SetGestorVentanas(&gv);
    return g->Init(&vista);
  }
};

}  // namespace prueba
