#pragma once
// Effect fixtures: the sample FX library (data/FX/FX.TXT built by veltatool, with optional extra
// graphics) loaded as the program's FX resources, and a test effect that shows its emitters with
// the base squares.
#include <fstream>
#include <sstream>
#include <string>

#include "DatosPrueba.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/Efecto.h"
#include "EngineGrafico/RecursosFX.h"

namespace prueba {

inline std::string TextoFX() {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/data/FX/FX.TXT");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The FX library of the sample data (plus `extra` graphics at its end) as g_RecursosFX.
struct FXPrueba {
  RaizPrueba raiz;
  bool ok = false;
  explicit FXPrueba(const std::string& extra = "") {
    ReiniciaAleatorioEfectos();
    CapturaLog silencio;
    ok = raiz.construye("grl build", TextoFX() + extra, "fx.grl") && g_RecursosFX.Carga("fx.grl") == 0;
  }
  ~FXPrueba() { g_RecursosFX.Libera(); }
};

// An effect with the base preparation and squares.
struct EfectoBase : GEEfecto {
  void Prepara(int32_t v, const TRegistroVisor& visor, TRectVista& r) override { PreparaBase(v, visor, r); }
};

}  // namespace prueba
