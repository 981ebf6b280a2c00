/*
 * Holds the animated icons as independent rows, each with its own tick counter and current index.
 * Init resolves names to graphics through the caller's function, Avanza moves the indexes, and the
 * getters only read. The rows keep plain pointers and Libera just drops them, so the graphics must
 * outlive their use here.
 */
#include "Juego/Animacion/TablaIconosEstado.h"

#include <cstdio>
#include <string>

TablaIconosEstado* g_pTablaIconosEstado = nullptr;

namespace {

// Goes up and back down without repeating either end, so the wrap from the last entry to the first
// is smooth.
constexpr const char* kSeleccion[] = {"Seleccion01", "Seleccion02", "Seleccion03",
                                      "Seleccion04", "Seleccion03", "Seleccion02"};

// The names of a row, in cycling order.
std::vector<std::string> NombresFila(int32_t iFila) {
  std::vector<std::string> a;
  auto Serie = [&a](const char* szBase, int32_t n) {
    // Numbering starts at 00: a series of 16 ends in "Durmiendo15".
    for (int32_t i = 0; i < n; ++i) {
      char sz[32];
      std::snprintf(sz, sizeof sz, "%s%02d", szBase, int(i));
      a.emplace_back(sz);
    }
  };
  switch (iFila) {
    case 0:
    case 1: a.assign(std::begin(kSeleccion), std::end(kSeleccion)); break;
    case 2: a.emplace_back("Admira"); break;
    case 3: a.emplace_back("Expinterrog"); break;
    case 4: a.emplace_back("Sorpresa"); break;
    case 5: Serie("Durmiendo", 16); break;
    case 6: Serie("atolondrao", 9); break;
    // Row 7 gives "1" and row 26 gives "20".
    default: a.push_back(std::to_string(iFila - TablaIconosEstado::FILA_PRIMER_NUMERO + 1)); break;
  }
  return a;
}

}  // namespace

void TablaIconosEstado::Init(FnBuscaGrafico fnBusca) {
  Libera();
  for (int32_t i = 0; i < NUM_FILAS; ++i) {
    TFila& f = m_aFilas[i];
    f = TFila{};
    for (const std::string& s : NombresFila(i)) f.aGraficos.push_back(fnBusca ? fnBusca(s.c_str()) : nullptr);
    f.iParametro = i == 6 ? 5 : 1;
  }
  m_bInicializada = true;
}

void TablaIconosEstado::Libera() {
  for (TFila& f : m_aFilas) f = TFila{};
  m_bInicializada = false;
}

void TablaIconosEstado::Avanza() {
  for (TFila& f : m_aFilas) {
    // With a period of 2, the first tick stops here and the second moves the index.
    if (++f.iContador < f.iPeriodo) continue;
    f.iContador = 0;
    // An empty row also returns to index 0 here.
    if (++f.iIndice >= int32_t(f.aGraficos.size())) f.iIndice = 0;
  }
}

const GEGrafico* TablaIconosEstado::GetGrafico(int32_t iFila) const {
  if (iFila < 0 || iFila >= NUM_FILAS) return nullptr;
  const TFila& f = m_aFilas[iFila];
  return f.iIndice < int32_t(f.aGraficos.size()) ? f.aGraficos[size_t(f.iIndice)] : nullptr;
}

int32_t TablaIconosEstado::GetParametro(int32_t iFila) const {
  return iFila < 0 || iFila >= NUM_FILAS ? 0 : m_aFilas[iFila].iParametro;
}

int32_t TablaIconosEstado::GetNumGraficos(int32_t iFila) const {
  return iFila < 0 || iFila >= NUM_FILAS ? 0 : int32_t(m_aFilas[iFila].aGraficos.size());
}
