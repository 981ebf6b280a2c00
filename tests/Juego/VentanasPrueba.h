/*
 * Puts the window manager under a test's control and makes its effects readable. ServiciosFalsos
 * fills the global service table with functions that read and write one EstadoServicios, so a test
 * steers the manager by setting fields and checks it by reading them back. Input enters as events
 * from Raton and Tecla, the recording windows log the calls that reach them, and drawing goes to a
 * Lienzo that is compared as text. The fake services must be in place before the code under test
 * calls them and must outlive it.
 */
#pragma once
// Test support for the window toolkit: fake services of the application manager and the mission,
// a small surface read back as a text grid, a small font, a window that records what it is told,
// and input events.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "Base/GestorFicheros.h"
#include "EngineGrafico/DatosPrueba.h"
#include "Base/Memoria.h"
#include "Base/Msb/GestorMsb.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"

namespace prueba {

// The state behind the fake services (one at a time).
struct EstadoServicios {
  // The defaults are an ordinary state in which tooltips are drawn: screen state 1, the preference
  // on and no playback.
  bool bDentro = true;
  int32_t x = 0, y = 0;
  int32_t iEstado = 1;
  bool bCursorVisible = true;
  // Totals of calls, not the present state: a capture followed by a release leaves both at 1.
  int32_t nCapturas = 0, nLiberaciones = 0;
  bool bTooltips = true;
  bool bNoVioletas = false;
  bool bReproduciendo = false;
  bool bCaras3D = true;
  bool bAdaptativo = false;
  std::map<int32_t, const GEFuente*> fuentes;
  std::map<int32_t, std::string> nombresJVKey;
  Ventana* pRaizJuego = nullptr;
  CResourceLibrary* pRecursos = nullptr;
  CResourceLibrary* pRecursosCaras = nullptr;
  GestorGeneralSecuencias3D* pSecuencias = nullptr;
};
// The fake functions capture nothing and reach their state through this pointer without checking
// it. It is set only while a ServiciosFalsos lives.
inline EstadoServicios* g_pEstadoServicios = nullptr;

// Points g_ServiciosVentanas at an EstadoServicios for its lifetime.
struct ServiciosFalsos {
  EstadoServicios e;
  // Copied by its initializer before the constructor body changes the table, so it holds what the
  // destructor has to put back.
  TServiciosVentanas anterior = g_ServiciosVentanas;

  ServiciosFalsos() {
    if (!BaseIniciada()) InicializaBase();
    g_pEstadoServicios = &e;
    // The table is changed in place: an entry not assigned below keeps its earlier value.
    TServiciosVentanas& s = g_ServiciosVentanas;
    s.fnRatonDentro = [] { return g_pEstadoServicios->bDentro; };
    s.fnPosRaton = [](int32_t& x, int32_t& y) {
      x = g_pEstadoServicios->x;
      y = g_pEstadoServicios->y;
    };
    s.fnEstadoPantalla = [] { return g_pEstadoServicios->iEstado; };
    s.fnSetCursorVisible = [](bool b) { g_pEstadoServicios->bCursorVisible = b; };
    s.fnCapturaRaton = [] { ++g_pEstadoServicios->nCapturas; };
    s.fnLiberaRaton = [] { ++g_pEstadoServicios->nLiberaciones; };
    s.fnFuente = [](int32_t n) -> const GEFuente* {
      auto it = g_pEstadoServicios->fuentes.find(n);
      return it == g_pEstadoServicios->fuentes.end() ? nullptr : it->second;
    };
    s.fnTooltipsActivos = [] { return g_pEstadoServicios->bTooltips; };
    s.fnNoVioletas = [] { return g_pEstadoServicios->bNoVioletas; };
    s.fnReproduciendoRolling = [] { return g_pEstadoServicios->bReproduciendo; };
    s.fnCaras3D = [] { return g_pEstadoServicios->bCaras3D; };
    s.fnFrameadoAdaptativo = [] { return g_pEstadoServicios->bAdaptativo; };
    s.fnNombreJVKey = [](int32_t k, char* sz, int32_t n) {
      auto it = g_pEstadoServicios->nombresJVKey.find(k);
      // snprintf cuts a long name to n - 1 characters and still ends it with a zero. An unknown
      // key gives an empty text.
      std::snprintf(sz, size_t(n), "%s", it == g_pEstadoServicios->nombresJVKey.end() ? "" : it->second.c_str());
    };
    s.fnBuscaJVKey = [](const char* sz, const char*) -> int32_t {
      // Looks for the exact name in ascending key order, so of two keys with the same name the
      // lower one wins. The second argument is ignored, and 255 is the answer when nothing
      // matches.
      for (const auto& [k, v] : g_pEstadoServicios->nombresJVKey)
        if (v == sz) return k;
      return 255;
    };
    s.fnRaizJuego = [] { return g_pEstadoServicios->pRaizJuego; };
    s.fnRecursosJuego = [] { return g_pEstadoServicios->pRecursos; };
    s.fnRecursosCaras = [] { return g_pEstadoServicios->pRecursosCaras; };
    s.fnSecuencias3D = [] { return g_pEstadoServicios->pSecuencias; };
  }
  // Clears the state pointer whatever it was before. With two of these nested, the outer one's
  // functions would be left with a null pointer, hence one at a time.
  ~ServiciosFalsos() {
    g_ServiciosVentanas = anterior;
    g_pEstadoServicios = nullptr;
  }
  // A copy's destructor would restore the table while the original was still in use.
  ServiciosFalsos(const ServiciosFalsos&) = delete;
  ServiciosFalsos& operator=(const ServiciosFalsos&) = delete;
};

inline TEventoInput Raton(int32_t tipo, int32_t x, int32_t y) { return TEventoInput{tipo, x, y, 0, 0, 0}; }
// The key code goes in the field that VentanaRegistro logs as e.a, so 'X' shows up as 88.
inline TEventoInput Tecla(int32_t tipo, int32_t codigo, uint32_t mods = 0) {
  return TEventoInput{tipo, codigo, 0, 0, mods, 0};
}

// A surface read back as rows of characters, one per pixel, from a colour legend ('?' for a
// colour the legend lacks).
struct Lienzo {
  SuperficiePrueba sup;
  GEContextoGrafico ctx;
  int32_t w, h;
  Lienzo(int32_t ancho, int32_t alto) : sup(uint32_t(ancho), uint32_t(alto)), w(ancho), h(alto) {
    // The context is given the address of this object's own surface, so sup is declared before ctx
    // and a Lienzo should stay where it was built.
    ctx.Init(&sup.s);
    // Pixels nobody draws stay 0, which the legends show as '.'.
    sup.llena(0);
  }
  std::string Rejilla(const std::map<uint16_t, char>& leyenda) {
    std::string s;
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        auto it = leyenda.find(sup.at(x, y));
        s += it == leyenda.end() ? '?' : it->second;
      }
      s += '\n';
    }
    return s;
  }
  // A part of the grid (rows y0..y1, columns x0..x1 inclusive).
  std::string Parte(const std::map<uint16_t, char>& leyenda, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const std::string todo = Rejilla(leyenda);
    std::string s;
    // A row takes w + 1 characters because of its line break. On a 64-wide surface, column 46 of
    // row 20 is at 20 * 65 + 46 = 1346, and columns 46 to 63 are 18 characters. The limits must
    // lie inside the surface: a larger x1 would take in the line break.
    for (int32_t y = y0; y <= y1; ++y) s += todo.substr(size_t(y) * size_t(w + 1) + size_t(x0), size_t(x1 - x0 + 1)) + '\n';
    return s;
  }
};

// Packs 5 bits of red, 6 of green and 5 of blue, dropping the low bits: 49, 62, 74 becomes 6, 15,
// 9, that is 0x31E9. Components must be at most 255 or they spill into the next field.
inline uint16_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A digit font: "0".."9", "A", "B", "X" and "_" of 3 x 3 full pixels, line height 5, offset 3.
inline std::unique_ptr<GEFuente> FuentePequena(RaizPrueba& raiz) {
  std::string src = "spacing 1\nlineheight 5\n";
  for (const char* c : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "X", "_"})
    src += std::string("glyph ") + c + " 3\n2 2 2\n2 2 2\n2 2 2\nend\n";
  // A failed build is reported but does not stop the function, so the load below is tried
  // regardless.
  EXPECT_TRUE(raiz.construye("font build", src, "pequena.fnm"));
  return FontFactory("pequena.fnm");
}

// The same font, built once for the whole test program (read only).
inline const GEFuente* FuenteCompartida() {
  // A local static is built on the first call and lives until the program ends, so callers must
  // not delete the font. The temporary root is gone by the time the font is used.
  static const std::unique_ptr<GEFuente> f = [] {
    RaizPrueba raiz;
    return FuentePequena(raiz);
  }();
  return f.get();
}

// A window that records the reports of its children and what it was told.
class VentanaRegistro : public Ventana {
 public:
  struct Aviso {
    Ventana* pHijo;
    int32_t iCodigo;
  };
  std::vector<Aviso> avisos;
  std::vector<std::string> log;
  const char* szTooltip = nullptr;
  // These fields are simply what GetRectOpaco and GetRectRecorte answer. rOpaco need not lie
  // within the window's own rectangle, and changing a field does not notify the tree.
  bool bOpaco = false, bRecorte = false;
  TRect rOpaco{};
  int32_t iCursor = 0;
  bool bUsaTeclas = false;

  void EventoHijo(Ventana* h, int32_t iCodigo, int32_t) override { avisos.push_back({h, iCodigo}); }
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override {
    log.push_back(std::string(GetNombre() ? GetNombre() : "?") + " raton " + std::to_string(e.iTipo) + " o" +
                  std::to_string(iOrigen));
    // The base handler still runs after the entry is logged, so recording does not replace the
    // normal behaviour. RatonSale does the same, whereas RatonEntra, TeclaRapida and PierdeCaptura
    // only log.
    Ventana::EventoRaton(iOrigen, e);
  }
  bool EventoTeclado(int32_t, const TEventoInput& e) override {
    log.push_back(std::string(GetNombre() ? GetNombre() : "?") + " tecla " + std::to_string(e.a));
    return bUsaTeclas;
  }
  void RatonEntra() override { log.push_back(std::string(GetNombre() ? GetNombre() : "?") + " entra"); }
  void RatonSale() override {
    log.push_back(std::string(GetNombre() ? GetNombre() : "?") + " sale");
    Ventana::RatonSale();
  }
  void TeclaRapida(int32_t) override { log.push_back(std::string(GetNombre() ? GetNombre() : "?") + " rapida"); }
  void PierdeCaptura() override { log.push_back(std::string(GetNombre() ? GetNombre() : "?") + " pierde"); }
  const char* GetTooltip(int32_t, int32_t) override { return szTooltip; }
  // 0 stands for no cursor of its own and leaves the choice to the base class.
  int32_t GetCursor() override { return iCursor ? iCursor : Ventana::GetCursor(); }
  bool GetRectOpaco(TRect& r) override {
    r = rOpaco;
    return bOpaco;
  }
  bool GetRectRecorte(TRect& r) override {
    r = GetRect();
    return bRecorte;
  }
};

// The window comes back with no owner. Put it into a tree with MeteHijo or SetRaiz, or hold it in
// a unique_ptr if it is to stay outside.
inline VentanaRegistro* NuevaVentana(const char* nombre, int32_t capa, TRect r) {
  auto* v = new VentanaRegistro();
  v->Init(capa, nombre, &r);
  return v;
}

}  // namespace prueba
