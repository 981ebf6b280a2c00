/*
 * Takes the place of the interface by logging the mouse events and selections it receives as text
 * lines. Conecta points the table's entries at lambdas without captures, which format through
 * Linea and store through Anota in one static list shared by all users.
 */
#include "Juego/GestorVentanas/Ventanas/RegistroInterfazVisores.h"

#include <cstdio>

#include "AppWindow/EventoInput.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"

namespace {
std::string Linea(const char* szQue, const TEventoVisor& e) {
  char b[96];
  // A missing event or pick is written as zeros. A left press with Ctrl at (10, 20.5) reads "Raton
  // 514 2 10.0 20.5".
  const int32_t tipo = e.pEvento ? e.pEvento->iTipo : 0;
  const float x = e.pPick ? e.pPick->fCamaraX : 0, y = e.pPick ? e.pPick->fCamaraY : 0;
  std::snprintf(b, sizeof(b), "%s %d %u %.1f %.1f", szQue, tipo, e.uFlags, double(x), double(y));
  return b;
}
}  // namespace

void RegistroInterfazVisores::Anota(std::string linea) {
  // The oldest lines are dropped first once MAX_LINEAS is exceeded.
  s_lLineas.push_back(std::move(linea));
  while (s_lLineas.size() > MAX_LINEAS) s_lLineas.pop_front();
}

void RegistroInterfazVisores::Conecta(TServiciosInterfazVisores& s) {
  s.fnRatonMueve = [](const TEventoVisor& e) { Anota(Linea("Mueve", e)); };
  s.fnEventoRaton = [](const TEventoVisor& e) { Anota(Linea("Raton", e)); };
  s.fnRatonFueraVisores = [] { Anota("Fuera"); };
  s.fnAceptaBicho = [](const IBicho*) { return true; };
  s.fnAceptaObjeto = [](const ObjetoGeometrico*) { return true; };
  s.fnSeleccionMultiple = [](IBicho* const*, int32_t n) { Anota("Seleccion " + std::to_string(n)); };
  s.fnSeleccionDesarrollo = [](IBicho* const*, int32_t n) { Anota("Desarrollo " + std::to_string(n)); };
  s.fnGetCursor = [] { return int32_t{0}; };
  s.fnEditorAbierto = [] { return false; };
  s.fnEventoRatonEditor = [](const TEventoVisor& e, int32_t) { Anota(Linea("Editor", e)); };
  s.fnCopiaPick = [](const TInfoPickVisor&) {};
  s.fnRuedaTrazas = [](int32_t n) { Anota("Rueda " + std::to_string(n)); };
}
